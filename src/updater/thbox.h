#pragma once
// The control file's block cipher: a keyed 256 x 256 Latin square of bytes. Each byte is
// replaced through the square in a column chosen by a neighbouring byte, in two chained passes
// over each block of 1024 bytes.
#include <array>
#include <cstdint>
#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace upd {

using Bytes = std::vector<uint8_t>;

// The key and the cipher's fixed constants. They must equal the values the control files were
// enciphered with; they come from the settings and are never shown or logged.
struct CipherSettings {
    std::string key = "73649280";
    int expansionOffset = 3;  // A, below 64
    int expansionMask = 4;    // M, below 64
    int initialAddend = 13;   // a byte
    int columnOffset = 7;     // B, below 64
    int lastByteMask = 0x5A;  // X, a byte
};

inline constexpr int kBlockSize = 1024;
inline constexpr int kEmpty = 1024;  // an empty cell of the work table

// Work table of the square while it is built.
struct TTempArray {
    std::array<std::array<uint16_t, 256>, 256> T;
};

class THBox {
  public:
    enum class Mode { KeyDerived };

    explicit THBox(const CipherSettings& settings = {});

    // Expands the key to `length` bytes, builds the square and returns true.
    bool Init(Mode mode, bool verify, const Bytes& key, int length);
    Bytes ExpandKey(const Bytes& key, int length) const;
    static uint8_t Checksum(const Bytes& bytes);
    void BuildSquare();
    void BuildFirstColumn(TTempArray& t);
    void FillColumns(TTempArray& t);

    Bytes DecodeBlock(Bytes block) const;
    Bytes EncodeBlock(Bytes block) const;
    // Deciphers `count` bytes of in into out, block by block; returns the bytes read.
    std::size_t DecodeStream(std::istream& in, std::ostream& out, std::size_t count) const;
    std::size_t EncodeStream(std::istream& in, std::ostream& out, std::size_t count) const;
    // The same on whole buffers.
    std::string Decode(std::string_view data) const;
    std::string Encode(std::string_view data) const;

    uint8_t F(int x, int y) const { return square_[x][y]; }
    uint8_t I(int v, int y) const { return inverse_[v][y]; }
    const Bytes& expandedKey() const { return key_; }
    uint8_t checksum() const { return checksum_; }
    bool ready() const { return ready_; }

    // The cipher as the updater sets it up: the key of the settings expanded to 32 bytes.
    static std::unique_ptr<THBox> forControlFile(const CipherSettings& settings);

  private:
    std::size_t stream(std::istream& in, std::ostream& out, std::size_t count, bool decode) const;

    CipherSettings settings_;
    Bytes key_;
    uint8_t checksum_ = 0;
    std::array<std::array<uint8_t, 256>, 256> square_{};
    std::array<std::array<uint8_t, 256>, 256> inverse_{};
    bool ready_ = false;
};

}  // namespace upd
