/*
 * Tests for upd::leggiRtf, one per feature: paragraphs with bold, italic and code-page characters;
 * colours and font sizes; escapes and skipped destinations; the plain-text fallback; and
 * robustness against random or malformed input. Each test feeds a literal document and compares
 * the returned paragraphs and runs field by field through RtfRun's defaulted ==. Adjacent text
 * with the same formatting is expected to merge into one run. The random inputs use a fixed seed,
 * so a failure repeats on every run.
 */
#include "rtf_reader.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using upd::RtfParagraph;
using upd::RtfRun;

TEST(RtfReader, KeepsParagraphsBoldItalicAndCodePageCharacters) {
    // The font table, the colour table and the {\* generator} group give no text. The space after
    // a control word such as \b0 ends the word and is dropped, so "\b0  e" keeps one space, as in
    // " e ". The code-page escapes \'e0 and \'80 are read as Windows-1252 and stored as UTF-8 "à"
    // and "€".
    std::string rtf =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss "
        "Arial;}}{\\colortbl;\\red255\\green0\\blue0;}"
        "{\\*\\generator Writer;}\\pard\\f0\\fs20 Novit\\'e0: \\b grassetto\\b0  e {\\i "
        "corsivo}\\par\n"
        "Costo \\'80 5\\line seconda riga\\par "
        "\\plain{\\b\\i entrambi} \\u8364?\\par}";
    // Three \par give three paragraphs. The closing brace after the last \par adds none.
    auto p = upd::leggiRtf(rtf);
    ASSERT_EQ(p.size(), 3u);
    // \fs20 sets 10 points up to \plain.
    EXPECT_EQ(p[0].runs, (std::vector<RtfRun>{{"Novità: ", false, false, {}, 20},
                                              {"grassetto", true, false, {}, 20},
                                              {" e ", false, false, {}, 20},
                                              {"corsivo", false, true, {}, 20}}));
    // \line adds "\n" inside the run rather than starting a paragraph. The text before and after
    // it has the same formatting, so it stays one run.
    EXPECT_EQ(p[1].runs, (std::vector<RtfRun>{{"Costo € 5\nseconda riga", false, false, {}, 20}}));
    EXPECT_EQ(p[2].runs,
              (std::vector<RtfRun>{{"entrambi", true, true, {}, 0}, {" €", false, false, {}, 0}}));
}

// Colours come from the colour table by their index (\cf0 and an entry without components are
// the usual colour), sizes from \fs in half points; groups restore both, \plain clears both.
TEST(RtfReader, ColoursAndFontSizes) {
    // Index 0 of the table is the empty first entry. \blue255 alone gives 0x0000FF with the other
    // components zero. \cf9 points past the table, so " fuori" takes the usual colour and merges
    // with " solito".
    const std::string rtf =
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}"
        "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green128\\blue0;\\blue255;}"
        "\\fs28 grande {\\cf1 rosso {\\fs16\\cf2 verde}} normale\\cf3  blu\\cf0  solito"
        "\\cf9  fuori\\par"
        "\\cf1\\fs40 tutto\\plain  niente\\fs0  zero\\fs99999  enorme\\par}";
    auto p = upd::leggiRtf(rtf);
    ASSERT_EQ(p.size(), 2u);
    const std::optional<uint32_t> rosso = 0xFF0000, verde = 0x008000, blu = 0x0000FF;
    EXPECT_EQ(p[0].runs, (std::vector<RtfRun>{{"grande ", false, false, {}, 28},
                                              {"rosso ", false, false, rosso, 28},
                                              {"verde", false, false, verde, 16},
                                              {" normale", false, false, {}, 28},
                                              {" blu", false, false, blu, 28},
                                              {" solito fuori", false, false, {}, 28}}));
    // After \plain, the test expects neither \fs0 nor the out-of-range \fs99999 to set a size, so
    // the last three pieces form one run of size 0.
    EXPECT_EQ(p[1].runs, (std::vector<RtfRun>{{"tutto", false, false, rosso, 40},
                                              {" niente zero enorme", false, false, {}, 0}}));
    // The colour table itself is no text; a run of garbage in it is passed over.
    auto q = upd::leggiRtf("{\\rtf1{\\colortbl\\red999;x;;}\\cf0 a\\cf-1 b}");
    // Here \red999 is expected to give full red, 0xFF0000. Because that entry has a component,
    // \cf0 takes it; "x" and the empty entries add no text, and \cf-1 gives the usual colour.
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0].runs,
              (std::vector<RtfRun>{{"a", false, false, 0xFF0000, 0}, {"b", false, false, {}, 0}}));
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
    // Input without the rich-text opening is split at CRLF. The trailing CRLF adds no third
    // paragraph, and the single byte 0xE8 is read as Windows-1252 "è".
    auto p = upd::leggiRtf("prima riga\r\nseconda \xe8\r\n");
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[1].runs[0].text, "seconda è");
    // Empty input still gives one paragraph, which the window relies on when it shows an
    // unreadable page.
    EXPECT_EQ(upd::leggiRtf("").size(), 1u);
}

// Passes if leggiRtf neither crashes nor throws, since an uncaught exception fails the test.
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
