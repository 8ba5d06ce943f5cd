/*
 * Checks the control-file reader: line splitting as the runtime does it, five-field reading with
 * padding, in-memory deciphering, a fixed enciphered file that pins the default key and constants,
 * scheme prefixing and the download name.
 */
#include "controllo.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

TEST(Controllo, LinesEndAsTheRuntimeReadsThemAndAreTrimmed) {
    // The lone CR between c and d ends a line, and the empty line before the final CR LF is kept
    // as "", while the final terminator adds nothing.
    EXPECT_EQ(upd::righeTesto("a\r\n b \nc\rd\r\n\r\n"),
              (std::vector<std::string>{"a", "b", "c", "d", ""}));
    EXPECT_EQ(upd::righeTesto("\tuno  "), (std::vector<std::string>{"uno"}));
    EXPECT_TRUE(upd::righeTesto("").empty());
}

TEST(Controllo, FiveLinesMissingOnesEmptyLaterOnesIgnored) {
    upd::Controllo c =
        upd::leggiControllo(" www.x.it/e.zip \r\nestratti.dbf\r\n pw \r\nx\r\n QIM \r\nmore\r\n");
    EXPECT_EQ(c.indirizzo, "www.x.it/e.zip");
    EXPECT_EQ(c.fileDati, "estratti.dbf");
    EXPECT_EQ(c.password, "pw");
    EXPECT_EQ(c.nonUsata, "x");
    EXPECT_EQ(c.formato, "QIM");
    // Four lines fill the first four fields, and the padding to five leaves formato empty.
    upd::Controllo four = upd::leggiControllo("a\r\nb\r\nc\r\nd\r\n");
    EXPECT_EQ(four.formato, "");
    upd::Controllo none = upd::leggiControllo("");
    EXPECT_EQ(none.indirizzo, "");
    EXPECT_EQ(none.formato, "");
}

TEST(Controllo, DecipheredInMemoryWithTheKey) {
    upd::CipherSettings s;
    std::string text = "http://h/e.zip\r\nestratti.dbf\r\npass word\r\n\r\nVUD1\r\n";
    upd::Controllo c = upd::decifraControllo(upd::THBox::forControlFile(s)->Encode(text), s);
    EXPECT_EQ(c.password, "pass word");
    EXPECT_EQ(c.formato, "VUD1");
    // Empty cipher input still yields a whole Controllo of empty fields.
    EXPECT_EQ(upd::decifraControllo("", s).formato, "");
}

TEST(Controllo, AFixedControlFilePinsTheDefaultKeyAndConstants) {
    // Enciphered once with the defaults; two blocks, the second of 80 bytes.
    std::ifstream in(std::string(REPO_DIR) + "/src/updater/testdata/Quarzana.GLL",
                     std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    std::string enc = ss.str();
    // ASSERT ends the test here if the file is missing or of another size, before any byte
    // comparison.
    ASSERT_EQ(enc.size(), 1104u);
    std::string plain =
        "http://127.0.0.1:8080/archivio/estratti.dbf.zip\r\nestratti.dbf\r\nChiave zip "
        "2026!\r\nriga non usata\r\nQIM\r\n" +
        std::string(1000, '-') + "\r\n";
    // The empty braces take CipherSettings' defaults, so any change to the default key or
    // constants breaks this exact match.
    EXPECT_EQ(upd::THBox::forControlFile({})->Decode(enc), plain);
    upd::Controllo c = upd::decifraControllo(enc, {});
    EXPECT_EQ(c.indirizzo, "http://127.0.0.1:8080/archivio/estratti.dbf.zip");
    EXPECT_EQ(c.fileDati, "estratti.dbf");
    EXPECT_EQ(c.password, "Chiave zip 2026!");
    EXPECT_EQ(c.nonUsata, "riga non usata");
    EXPECT_EQ(c.formato, "QIM");
}

TEST(Controllo, SchemeIsAddedOnlyWhenMissing) {
    struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"www.x.it/a.zip", "http://www.x.it/a.zip"},
        {"http://www.x.it/a.zip", "http://www.x.it/a.zip"},
        {"HTTP://WWW.X.IT/a.zip", "HTTP://WWW.X.IT/a.zip"},
        {"https://x.it/a.zip", "https://x.it/a.zip"},
        {"Https://x.it/a.zip", "Https://x.it/a.zip"},
        {"127.0.0.1:8080/a.zip", "http://127.0.0.1:8080/a.zip"},
        {"localhost:8080/a.zip", "http://localhost:8080/a.zip"},
        {"", "http://"},
    };
    // Streaming the input names the failing case in the message.
    for (const auto& c : cases) EXPECT_EQ(upd::conSchema(c.in), c.out) << c.in;
}

TEST(Controllo, DownloadNameIsWhatFollowsTheLastSlash) {
    EXPECT_EQ(upd::RicavaNomeFile("http://x.it/dir/estratti.zip"), "estratti.zip");
    EXPECT_EQ(upd::RicavaNomeFile("http://x.it/dir/"), "");
    EXPECT_EQ(upd::RicavaNomeFile("estratti.zip"), "estratti.zip");
    // Percent escapes are kept as they are; only the last slash decides the cut.
    EXPECT_EQ(upd::RicavaNomeFile("http://x.it/a/..%2F..%2Fb"), "..%2F..%2Fb");
}

}  // namespace
