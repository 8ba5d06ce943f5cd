/*
 * Unit tests for THBox, run against a fixed copy of the cipher settings. They check key expansion
 * and the checksum, the square's Latin and rotation structure and its inverse, and reference
 * values worked out by a separate model. They also trace the look-ups for blocks of one and two
 * bytes, check that coding round-trips at lengths around the 1024-byte block, and check that
 * streams are split into independent blocks. Changing the key, changing a constant or using an
 * empty key must each change the result or throw.
 */
#include "thbox.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "errors.h"

namespace {

using upd::Bytes;
using upd::THBox;

// Fixed here so that the tests do not move with the program's defaults.
upd::CipherSettings settings() {
    upd::CipherSettings s;
    s.key = "73649280";
    s.expansionOffset = 3;
    s.expansionMask = 4;
    s.initialAddend = 13;
    s.columnOffset = 7;
    s.lastByteMask = 0x5A;
    return s;
}

std::string randomBytes(std::size_t n, unsigned seed) {
    std::mt19937 g(seed);
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>(g() & 0xFF);
    return s;
}

// Valid only because a new object's square is all zeros, so the square term of the expansion xors
// in nothing.
TEST(THBox, KeyExpansionOfANewObjectUsesTheProductTermOnly) {
    // K[i] = k[i mod 8] * k[((i + 3) or 4) mod 8] + i, modulo 256, with "73649280" = 55 51 54 52
    // 57 50 56 48: K[0] = 55*48 = 2640 -> 80; K[1] = 51*57 + 1 = 2908 -> 92;
    // K[2] = 54*50 + 2 = 2702 -> 142; K[3] = 52*56 + 3 = 2915 -> 99.
    THBox box(settings());
    Bytes key{'7', '3', '6', '4', '9', '2', '8', '0'};
    Bytes k = box.ExpandKey(key, 32);
    ASSERT_EQ(k.size(), 32u);
    EXPECT_EQ(k[0], 80);
    EXPECT_EQ(k[1], 92);
    EXPECT_EQ(k[2], 142);
    EXPECT_EQ(k[3], 99);
}

// A 16-byte key asked for at length 4 is kept, because lengths up to 16 become 16. A 3-byte key is
// stretched to 16 or 17.
TEST(THBox, KeyAsLongAsTheWantedLengthIsKeptAndShortLengthsBecomeSixteen) {
    THBox box(settings());
    Bytes key32(32);
    for (int i = 0; i < 32; ++i) key32[static_cast<std::size_t>(i)] = static_cast<uint8_t>(i * 9);
    EXPECT_EQ(box.ExpandKey(key32, 32), key32);
    Bytes key16(key32.begin(), key32.begin() + 16);
    EXPECT_EQ(box.ExpandKey(key16, 4), key16);
    EXPECT_EQ(box.ExpandKey(Bytes{1, 2, 3}, 4).size(), 16u);
    EXPECT_EQ(box.ExpandKey(Bytes{1, 2, 3}, 16).size(), 16u);
    EXPECT_EQ(box.ExpandKey(Bytes{1, 2, 3}, 17).size(), 17u);
    EXPECT_EQ(THBox::Checksum({200, 100, 1}), 45);
    EXPECT_EQ(THBox::Checksum({}), 0);
}

// The keys cover a single byte, repeated bytes and a key longer than 32 bytes, so both stretching
// and shortening are exercised.
TEST(THBox, SquareIsALatinSquareAndTheInverseUndoesIt) {
    for (const char* key :
         {"73649280", "00000000", "1", "12345678", "a much longer key than thirty-two bytes!"}) {
        upd::CipherSettings s = settings();
        s.key = key;
        auto box = THBox::forControlFile(s);
        ASSERT_TRUE(box->ready());
        EXPECT_EQ(box->checksum(), THBox::Checksum(box->expandedKey()));
        for (int a = 0; a < 256; ++a) {
            bool inRow[256] = {false}, inCol[256] = {false};
            for (int b = 0; b < 256; ++b) {
                inRow[box->F(a, b)] = true;
                inCol[box->F(b, a)] = true;
                ASSERT_EQ(box->I(box->F(a, b), b), a);
            }
            for (int v = 0; v < 256; ++v) ASSERT_TRUE(inRow[v] && inCol[v]) << key;
        }
        // Every column is the first one rotated.
        for (int y = 1; y < 256; ++y) {
            int shift = -1;
            for (int r = 0; r < 256; ++r)
                if (box->F(0, y) == box->F(r, 0)) shift = r;
            for (int x = 0; x < 256; ++x) ASSERT_EQ(box->F(x, y), box->F((x + shift) % 256, 0));
        }
    }
}

TEST(THBox, SquareAndBlockMatchAModelOfTheAlgorithmWorkedOutApart) {
    // Values of a separate model of the set-up for the fixed key and constants: the checksum,
    // the start of the first column, the first columns chosen by the column search (the one of
    // step r holds the first column rotated by r) and a block of eight bytes deciphered.
    auto box = THBox::forControlFile(settings());
    EXPECT_EQ(box->checksum(), 84);
    const int first[8] = {244, 139, 185, 76, 111, 209, 255, 42};
    for (int x = 0; x < 8; ++x) EXPECT_EQ(box->F(x, 0), first[x]) << x;
    const int chosen[4] = {186, 194, 135, 232};
    for (int r = 1; r <= 4; ++r) EXPECT_EQ(box->F(0, chosen[r - 1]), first[r]) << r;
    // Column 186 was chosen for rotation 1, so its row 5 equals row 6 of column 0, which is 255.
    EXPECT_EQ(box->F(5, 186), 255);
    const int row0[8] = {244, 120, 89, 240, 80, 114, 38, 178};
    for (int y = 0; y < 8; ++y) EXPECT_EQ(box->F(0, y), row0[y]) << y;
    EXPECT_EQ(box->DecodeBlock({0x51, 0x75, 0x61, 0x72, 0x7A, 0x61, 0x6E, 0x61}),
              (Bytes{163, 240, 4, 69, 156, 3, 142, 187}));
    // A one-byte block is just I(200, c), as the next test spells out.
    EXPECT_EQ(box->DecodeBlock({200}), Bytes{171});
}

TEST(THBox, BlocksOfOneAndTwoBytesFollowTheLookUps) {
    auto box = THBox::forControlFile(settings());
    const uint8_t c = box->checksum();
    EXPECT_EQ(box->DecodeBlock({200}), Bytes{box->I(200, c)});
    // Two bytes: forward pass, last byte through c xor X, backward pass, first byte through c.
    uint8_t e0 = 17, e1 = 250;
    // These are the four passes of DecodeBlock for r = 2, written out by hand with X = 0x5A.
    uint8_t f0 = box->I(e0, e1);
    uint8_t f1 = box->I(e1, c ^ 0x5A);
    uint8_t d1 = box->I(f1, f0);
    uint8_t d0 = box->I(f0, c);
    EXPECT_EQ(box->DecodeBlock({e0, e1}), (Bytes{d0, d1}));
    EXPECT_TRUE(box->DecodeBlock({}).empty());
}

// The lengths fall around the 1024-byte block edge. Encoding and decoding are both bijections, so
// decoding then encoding must also give back the input.
TEST(THBox, DecipherUndoesEncipherForAnyLength) {
    auto box = THBox::forControlFile(settings());
    for (std::size_t n : {0u, 1u, 2u, 3u, 1023u, 1024u, 1025u, 2048u, 5000u}) {
        for (unsigned seed = 1; seed <= 3; ++seed) {
            std::string x = randomBytes(n, seed * 7919 + static_cast<unsigned>(n));
            std::string e = box->Encode(x);
            ASSERT_EQ(e.size(), x.size());
            EXPECT_EQ(box->Decode(e), x) << n;
            EXPECT_EQ(box->Encode(box->Decode(x)), x) << n;
            // Only inputs of 16 bytes or more are required to change.
            if (n >= 16) {
                EXPECT_NE(e, x);
            }
        }
    }
}

// With 1025 bytes the second block holds one byte, so that byte goes only through the checksum
// column.
TEST(THBox, StreamsAreCutIntoIndependentBlocksOf1024) {
    auto box = THBox::forControlFile(settings());
    std::string data = randomBytes(1025, 42);
    std::string plain = box->Decode(data);
    ASSERT_EQ(plain.size(), 1025u);
    EXPECT_EQ(plain.substr(0, 1024), box->Decode(data.substr(0, 1024)));
    EXPECT_EQ(static_cast<uint8_t>(plain[1024]),
              box->I(static_cast<uint8_t>(data[1024]), box->checksum()));

    std::istringstream in(data);
    std::ostringstream out;
    // The count is larger than the data, so the stream stops at the short read and reports 1025.
    EXPECT_EQ(box->DecodeStream(in, out, 100000), 1025u);  // a short input ends the stream
    EXPECT_EQ(out.str(), plain);
    std::istringstream in2(data);
    std::ostringstream out2;
    EXPECT_EQ(box->DecodeStream(in2, out2, 10), 10u);
    EXPECT_EQ(out2.str(), box->Decode(data.substr(0, 10)));
}

TEST(THBox, OtherKeysOrConstantsGiveOtherText) {
    std::string text = "http://127.0.0.1/estratti.zip\r\nestratti.dbf\r\nsegreta\r\n\r\nQIM\r\n";
    auto box = THBox::forControlFile(settings());
    std::string enc = box->Encode(text);
    upd::CipherSettings other = settings();
    other.key = "12345678";
    EXPECT_NE(THBox::forControlFile(other)->Decode(enc), text);
    other = settings();
    other.lastByteMask = 0x5B;
    EXPECT_NE(THBox::forControlFile(other)->Decode(enc), text);
    upd::CipherSettings empty = settings();
    empty.key.clear();
    // The empty key reaches ExpandKey with m == 0 and throws.
    EXPECT_THROW(THBox::forControlFile(empty), plat::RuntimeError);
}

}  // namespace
