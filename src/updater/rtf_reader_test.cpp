#include "rtf_reader.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using upd::RtfParagraph;
using upd::RtfRun;

TEST(RtfReader, KeepsParagraphsBoldItalicAndCodePageCharacters) {
    std::string rtf =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss "
        "Arial;}}{\\colortbl;\\red255\\green0\\blue0;}"
        "{\\*\\generator Writer;}\\pard\\f0\\fs20 Novit\\'e0: \\b grassetto\\b0  e {\\i "
        "corsivo}\\par\n"
        "Costo \\'80 5\\line seconda riga\\par "
        "\\plain{\\b\\i entrambi} \\u8364?\\par}";
    auto p = upd::leggiRtf(rtf);
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[0].runs, (std::vector<RtfRun>{{"Novità: ", false, false},
                                              {"grassetto", true, false},
                                              {" e ", false, false},
                                              {"corsivo", false, true}}));
    EXPECT_EQ(p[1].runs, (std::vector<RtfRun>{{"Costo € 5\nseconda riga", false, false}}));
    EXPECT_EQ(p[2].runs, (std::vector<RtfRun>{{"entrambi", true, true}, {" €", false, false}}));
}

TEST(RtfReader, EscapesAndSkippedDestinations) {
    auto p = upd::leggiRtf(
        "{\\rtf1 a\\{b\\}c\\\\d\\~e{\\*\\unknown hidden}{\\info{\\title "
        "T}}\\uc2\\u233\\'e9\\'e9!}");
    ASSERT_EQ(p.size(), 1u);
    ASSERT_EQ(p[0].runs.size(), 1u);
    EXPECT_EQ(p[0].runs[0].text,
              "a{b}c\\d\xC2\xA0"
              "eé!");
}

TEST(RtfReader, PlainTextIsReadAsItIs) {
    auto p = upd::leggiRtf("prima riga\r\nseconda \xe8\r\n");
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[1].runs[0].text, "seconda è");
    EXPECT_EQ(upd::leggiRtf("").size(), 1u);
}

TEST(RtfReader, GarbageNeverCrashes) {
    std::mt19937 g(7);
    const char alphabet[] = "{}\\'abpru0123456789 -*;\r\n\x80\xff";
    for (int n = 0; n < 300; ++n) {
        std::string s = "{\\rtf1 ";
        int len = static_cast<int>(g() % 400);
        for (int i = 0; i < len; ++i) s += alphabet[g() % (sizeof alphabet - 1)];
        (void)upd::leggiRtf(s);
    }
    (void)upd::leggiRtf("{\\rtf1 " + std::string(100000, '{') + "deep" + std::string(10, '}'));
    (void)upd::leggiRtf("{\\rtf1 \\u-9999999999999 \\'");
    (void)upd::leggiRtf("{\\rtf1 \\");
}

}  // namespace
