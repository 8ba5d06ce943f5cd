/*
 * Implements the keyed byte cipher declared in thbox.h. Init expands the key, takes its byte-sum
 * checksum and builds a 256 x 256 square whose column 0 is a key-driven permutation of 0..255.
 * Each other column is that permutation rotated by a distinct amount, which makes the square
 * Latin, and an inverse table records, for each column, the row that holds each value. DecodeBlock
 * and EncodeBlock chain look-ups through neighbouring bytes, the checksum and lastByteMask, and
 * stream applies them to each chunk of up to 1024 bytes independently. Init must run before any
 * coding, and an empty key or a search that passes the bound throws plat::RuntimeError.
 */
#include "thbox.h"

#include <sstream>

#include "errors.h"

namespace upd {

namespace {

// The searches end for every key met in practice; a bound keeps a pathological setting from
// hanging the program.
constexpr long long kSearchLimit = 1LL << 26;

// Raised for an empty key and when either search runs past kSearchLimit.
[[noreturn]] void setupFailed() {
    throw plat::RuntimeError("Impossibile preparare la decodifica del file Quarzana.GLL");
}

}  // namespace

THBox::THBox(const CipherSettings& settings) : settings_(settings) {}

// The mode and verify arguments are ignored. ExpandKey runs before BuildSquare, so on a fresh
// object it reads the zero-filled square, and on a second Init it reads the previous key's square.
// The checksum comes from the expanded key and feeds both FillColumns and every block.
bool THBox::Init(Mode, bool, const Bytes& key, int length) {
    key_ = ExpandKey(key, length);
    checksum_ = Checksum(key_);
    BuildSquare();
    ready_ = true;
    return true;
}

// A length of 16 or less means 16. A key already L bytes long is returned unchanged; any other
// key, shorter or longer, is remixed byte by byte. With the test settings on a fresh object, for
// example, i = 4 takes a = k[4] = 57 and b = k[(7 | 4) % 8] = k[7] = 48, giving (57*48 + 4) & 0xFF
// = 180.
Bytes THBox::ExpandKey(const Bytes& k, int length) const {
    std::size_t L = length <= 16 ? 16 : static_cast<std::size_t>(length);
    std::size_t m = k.size();
    if (m == 0) setupFailed();
    if (m == L) return k;
    const std::size_t A = static_cast<std::size_t>(settings_.expansionOffset);
    const std::size_t M = static_cast<std::size_t>(settings_.expansionMask);
    Bytes K(L);
    for (std::size_t i = 0; i < L; ++i) {
        unsigned a = k[i % m];
        unsigned b = k[((i + A) | M) % m];
        K[i] = static_cast<uint8_t>(square_[i % 256][a] ^ ((a * b + i) & 0xFF));
    }
    return K;
}

// The sum wraps modulo 256: {200, 100, 1} gives 301, which is 45.
uint8_t THBox::Checksum(const Bytes& bytes) {
    unsigned s = 0;
    for (uint8_t b : bytes) s += b;
    return static_cast<uint8_t>(s);
}

// Builds a running byte sum s, to which each step adds key bytes from the end down to index j,
// each with the addend a. j rotates through the key, so the steps add tails of different lengths.
// A value of s not yet placed fills the next row of column 0; a repeat bumps the addend instead.
// The loop ends when all 256 values are placed, so column 0 is a permutation.
void THBox::BuildFirstColumn(TTempArray& t) {
    const std::size_t n = key_.size();
    uint8_t s = 0;
    uint8_t a = static_cast<uint8_t>(settings_.initialAddend);
    std::size_t j = 0;
    int p = 0;
    bool placed[256] = {false};
    for (long long guard = 0; p < 256; ++guard) {
        if (guard > kSearchLimit) setupFailed();
        for (std::size_t idx = n; idx-- > j;) s = static_cast<uint8_t>(s + key_[idx] + a);
        j = (j + 1) % n;
        if (!placed[s]) {
            placed[s] = true;
            t.T[p][0] = s;
            ++p;
        } else {
            a = static_cast<uint8_t>(a + 1);
        }
    }
}

// For each rotation r from 1 to 255, a counter that is never reset produces candidate columns in
// 1..255 until an unused one turns up. That column gets column 0 rotated up by r, so all 255
// columns are filled, each with a different rotation.
void THBox::FillColumns(TTempArray& t) {
    const std::size_t n = key_.size();
    const std::size_t B = static_cast<std::size_t>(settings_.columnOffset);
    long long counter = 0;
    for (int r = 1; r <= 255; ++r) {
        int col;
        do {
            if (++counter > kSearchLimit) setupFailed();
            std::size_t tt = static_cast<std::size_t>(counter);
            col = static_cast<int>((key_[(r + B + tt) % n] + tt + checksum_) % 255) + 1;
        } while (t.T[0][col] != kEmpty);
        for (int x = 0; x < 256; ++x) t.T[x][col] = t.T[(r + x) % 256][0];
    }
}

void THBox::BuildSquare() {
    // The work table is 128 KiB of uint16_t, so it is allocated on the heap rather than the stack.
    auto t = std::make_unique<TTempArray>();
    for (auto& row : t->T) row.fill(kEmpty);
    BuildFirstColumn(*t);
    FillColumns(*t);
    for (int x = 0; x < 256; ++x)
        for (int y = 0; y < 256; ++y) {
            square_[x][y] = static_cast<uint8_t>(t->T[x][y]);
            // Each column is a permutation, so inverse_[v][y] is the one row x with square_[x][y]
            // == v.
            inverse_[square_[x][y]][y] = static_cast<uint8_t>(x);
        }
}

// A block of one byte goes only through column c. Longer blocks take four passes: a forward pass,
// the last byte through column c ^ X, a backward pass, and then the first byte through column c.
Bytes THBox::DecodeBlock(Bytes b) const {
    const std::size_t r = b.size();
    const uint8_t c = checksum_;
    if (r == 0) return b;
    if (r == 1) {
        b[0] = inverse_[b[0]][c];
        return b;
    }
    // Each byte uses its right neighbour before that neighbour changes, so the last byte is
    // untouched by this pass.
    for (std::size_t j = 0; j + 1 < r; ++j) b[j] = inverse_[b[j]][b[j + 1]];
    b[r - 1] = inverse_[b[r - 1]][c ^ static_cast<uint8_t>(settings_.lastByteMask)];
    // The loop runs from r - 1 down to 1, each step using the forward-pass value of the left
    // neighbour. Byte 0 is left for the final look-up.
    for (std::size_t i = r - 1; i >= 1; --i) b[i] = inverse_[b[i]][b[i - 1]];
    b[0] = inverse_[b[0]][c];
    return b;
}

Bytes THBox::EncodeBlock(Bytes b) const {
    const std::size_t r = b.size();
    const uint8_t c = checksum_;
    if (r == 0) return b;
    if (r == 1) {
        b[0] = square_[b[0]][c];
        return b;
    }
    // The decoding's passes undone in the opposite order.
    b[0] = square_[b[0]][c];
    // Byte i - 1 already holds its forward-pass value here, which is the column the decoding used.
    for (std::size_t i = 1; i < r; ++i) b[i] = square_[b[i]][b[i - 1]];
    b[r - 1] = square_[b[r - 1]][c ^ static_cast<uint8_t>(settings_.lastByteMask)];
    // j runs from r - 2 down to 0. Byte j + 1 has already been restored, matching the original
    // right neighbour that the decoding's forward pass used.
    for (std::size_t j = r - 1; j-- > 0;) b[j] = square_[b[j]][b[j + 1]];
    return b;
}

// Each chunk is coded on its own, so byte 1024 starts a fresh block. A count of 0 returns 0
// without reading.
std::size_t THBox::stream(std::istream& in, std::ostream& out, std::size_t count,
                          bool decode) const {
    std::size_t total = 0;
    Bytes block;
    while (total < count) {
        std::size_t want = std::min<std::size_t>(kBlockSize, count - total);
        block.resize(want);
        in.read(reinterpret_cast<char*>(block.data()), static_cast<std::streamsize>(want));
        std::size_t got = static_cast<std::size_t>(in.gcount());
        // An empty read would otherwise write nothing while still adding to the count, so the loop
        // stops there.
        if (got == 0) break;
        block.resize(got);
        Bytes done = decode ? DecodeBlock(std::move(block)) : EncodeBlock(std::move(block));
        out.write(reinterpret_cast<const char*>(done.data()),
                  static_cast<std::streamsize>(done.size()));
        total += got;
        // A short read means the input ran out, so the total can be below count.
        if (got < want) break;
    }
    return total;
}

std::size_t THBox::DecodeStream(std::istream& in, std::ostream& out, std::size_t count) const {
    return stream(in, out, count, true);
}

std::size_t THBox::EncodeStream(std::istream& in, std::ostream& out, std::size_t count) const {
    return stream(in, out, count, false);
}

std::string THBox::Decode(std::string_view data) const {
    std::istringstream in{std::string(data)};
    std::ostringstream out;
    DecodeStream(in, out, data.size());
    return out.str();
}

std::string THBox::Encode(std::string_view data) const {
    std::istringstream in{std::string(data)};
    std::ostringstream out;
    EncodeStream(in, out, data.size());
    return out.str();
}

// Init always returns true here. An empty key in the settings throws from ExpandKey.
std::unique_ptr<THBox> THBox::forControlFile(const CipherSettings& settings) {
    auto box = std::make_unique<THBox>(settings);
    Bytes key(settings.key.begin(), settings.key.end());
    box->Init(Mode::KeyDerived, false, key, 32);
    return box;
}

}  // namespace upd
