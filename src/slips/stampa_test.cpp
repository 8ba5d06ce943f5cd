/*
 * Tests the printing of slips through a fake printer that records each job's title, file, position
 * and drawn picture: one job per slip, its caption, its size in device pixels at 23.622 per
 * millimetre, the margins' effect, the per-slip file names and the message that lists them. They
 * also cover error handling, where a failed draw throws, still ends its job and keeps the
 * printer's file, and the test calibration slip and page information queries.
 */
#include "stampa.h"

#include <gtest/gtest.h>

#include "errors.h"
#include "schede_test_util.h"

using namespace schede;
using schedetest::Registro;
using schedetest::StampanteFinta;

namespace {

// A three-slip system: rows 1 to 3 hold the numbers in columns 1 to 3 and, in column 0, the slip's
// number within the whole system (101 to 103). Titles and file names take that number.
plat::CellTable sistema() {
    plat::CellTable g;
    g.resize(11, 4);
    const char* rows[3][3] = {{"1", "2", "3"}, {"10", "20", "30"}, {"45", "89", "90"}};
    for (int r = 1; r <= 3; ++r) {
        g.at(0, r).text = plat::intToStr(100 + r);  // numbers within the whole system
        for (int c = 0; c < 3; ++c) g.at(c + 1, r).text = rows[r - 1][c];
    }
    return g;
}

}  // namespace

TEST(Stampa, SlipsChosenOneJobEach) {
    struct {
        int from, to;
        bool titolo;
        std::vector<std::string> titles;
    } cases[] = {
        {1, 3, true, {"Scheda 101", "Scheda 102", "Scheda 103"}},
        {2, 2, true, {"Scheda 102"}},
        {3, 2, true, {}},  // a first slip after the last prints nothing
        {2, 3, false, {"Scheda 102", "Scheda 103"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from * 10 + c.to);
        StatoScheda s;
        DisegnoScheda d(s);
        StampanteFinta p;
        std::vector<std::string> captions;
        int steps = 0;
        int sent =
            StampaSchede(p, d, s.calibrazione, sistema(), c.from, c.to, c.titolo,
                         {[&](const std::string& t) { captions.push_back(t); }, [&] { ++steps; }});
        EXPECT_EQ(sent, static_cast<int>(c.titles.size()));
        EXPECT_EQ(steps, sent);
        ASSERT_EQ(p.jobs.size(), c.titles.size());
        for (std::size_t k = 0; k < p.jobs.size(); ++k) {
            const auto& job = p.jobs[k];
            EXPECT_EQ(job.title, c.titles[k]);
            // Captions count by position in the range, starting at from, while titles use the
            // system's own numbers.
            EXPECT_EQ(captions[k], "Scheda " + plat::intToStr(c.from + static_cast<int>(k)));
            EXPECT_TRUE(job.ended);
            EXPECT_EQ(job.x, -100);
            EXPECT_EQ(job.y, -120);
            // 100 mm at 23.622 pixels per millimetre is 2362.2, which rounds to 2362.
            EXPECT_EQ(job.picture.w, 2362);  // LRound(100 * 23.622)
            EXPECT_EQ(job.picture.h, 4843);  // LRound(205 * 23.622)
            // Three numbers, "Tutte", no amount.
            EXPECT_EQ(job.picture.dischi.size(), 4u);
            if (c.titolo) {
                ASSERT_EQ(job.picture.scritte.size(), 1u);
                const auto& t = job.picture.scritte[0];
                // substr(7) drops "Scheda ", so "Scheda 102" gives the caption "Scheda n°102".
                EXPECT_EQ(t.text, "Scheda n°" + c.titles[k].substr(7));
                EXPECT_EQ(t.x, 1181);  // 50 mm
                EXPECT_EQ(t.y, 141);   // 6 mm
                EXPECT_TRUE(t.bold);
                // 14 points is 14 / 72 * 25.4 ≈ 4.94 mm, about 116.7 pixels, rounded to 117.
                EXPECT_EQ(t.pixels, LRound(14.0 / 72 * 25.4 * 23.622));
            } else {
                EXPECT_TRUE(job.picture.scritte.empty());
            }
        }
    }
}

TEST(Stampa, SlipsToAFileOneFileEach) {
    struct {
        int from, to;
        std::vector<std::string> files;
    } cases[] = {
        {1, 3, {"/out/sistema-101.pdf", "/out/sistema-102.pdf", "/out/sistema-103.pdf"}},
        {2, 2, {"/out/sistema-102.pdf"}},
        {3, 2, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from * 10 + c.to);
        StatoScheda s;
        DisegnoScheda d(s);
        StampanteFinta p;
        p.uscita = "/out/sistema.pdf";
        std::vector<std::string> files;
        // The system number goes before the extension of the printer's chosen file, so
        // /out/sistema.pdf becomes /out/sistema-101.pdf and so on.
        EXPECT_EQ(StampaSchede(p, d, s.calibrazione, sistema(), c.from, c.to, true, {}, &files),
                  static_cast<int>(c.files.size()));
        EXPECT_EQ(files, c.files);
        std::vector<std::string> jobFiles;
        for (const auto& j : p.jobs) jobFiles.push_back(j.file);
        EXPECT_EQ(jobFiles, c.files) << "one job per slip, each into its own file";
        EXPECT_EQ(p.uscita, "/out/sistema.pdf") << "the file chosen stays the printer's";
    }
    // To a printer: one job per slip as before, and no files.
    StatoScheda s;
    DisegnoScheda d(s);
    StampanteFinta p;
    std::vector<std::string> files;
    EXPECT_EQ(StampaSchede(p, d, s.calibrazione, sistema(), 1, 3, true, {}, &files), 3);
    EXPECT_TRUE(files.empty());
    ASSERT_EQ(p.jobs.size(), 3u);
    EXPECT_EQ(p.jobs[2].file, "");
    // A printer error keeps the file chosen too, and lists only the slips written.
    StampanteFinta broken;
    broken.uscita = "/out/sistema.pdf";
    // The draw fails on the first slip, so no file is listed.
    broken.failDraw = true;
    files.clear();
    EXPECT_THROW(StampaSchede(broken, d, s.calibrazione, sistema(), 1, 3, true, {}, &files),
                 plat::RuntimeError);
    EXPECT_TRUE(files.empty());
    EXPECT_EQ(broken.uscita, "/out/sistema.pdf");
}

TEST(Stampa, FileOfEachSlipAndWhereTheyAre) {
    struct {
        const char* path;
        const char* file;
    } cases[] = {
        {"/home/u/sistema.pdf", "/home/u/sistema-7.pdf"},
        {"/home/u/sistema", "/home/u/sistema-7"},
        {"/home/u.v/sistema", "/home/u.v/sistema-7"},
        {"/home/u/sistema.2024.pdf", "/home/u/sistema.2024-7.pdf"},
        {"/home/u/.pdf", "/home/u/.pdf-7"},
        {"sistema.ps", "sistema-7.ps"},
    };
    for (const auto& c : cases) EXPECT_EQ(fileScheda(c.path, "7"), c.file) << c.path;

    EXPECT_EQ(descriviFileSchede({}), "");
    EXPECT_EQ(descriviFileSchede({"/home/u/s-2.pdf"}), "La scheda è nel file \"/home/u/s-2.pdf\".");
    EXPECT_EQ(descriviFileSchede({"/home/u/s-1.pdf", "/home/u/s-2.pdf", "/home/u/s-3.pdf"}),
              "Una scheda per file, con il suo numero prima dell'estensione, nella cartella "
              "\"/home/u\": da \"s-1.pdf\" a \"s-3.pdf\".");
}

TEST(Stampa, MarginsShiftThePictureAndTheMarks) {
    StatoScheda s;
    s.calibrazione.edt_MargineSx = "8,40";
    // The left margin uses a comma and the top margin a dot; both are read as decimals.
    s.calibrazione.edt_MargineSup = "21.4";
    DisegnoScheda d(s);
    StampanteFinta p;
    StampaSchede(p, d, s.calibrazione, sistema(), 1, 1, true);
    ASSERT_EQ(p.jobs.size(), 1u);
    const Registro& pic = p.jobs[0].picture;
    // The picture grows 1 mm with the left margin (7.40 to 8.40) and shrinks 2 mm with the top one
    // (23.4 to 21.4).
    EXPECT_EQ(pic.w, LRound(101 * 23.622));
    EXPECT_EQ(pic.h, LRound(203 * 23.622));
    EXPECT_EQ(pic.scritte[0].x, static_cast<int>(51 * 23.622));
    EXPECT_EQ(pic.scritte[0].y, static_cast<int>(4 * 23.622));
    // Number 1 from the paper's corner.
    EXPECT_NEAR(pic.dischi[0].cx, (8.40 + 6.42 * 0.20) * 23.622, 1);
    // Number 1 is at unit (0.20, 0.20), so cx ≈ (8.40 + 1.284) * 23.622 ≈ 228.8.
    EXPECT_NEAR(pic.dischi[0].cy, (21.4 + 4.35 * 0.20) * 23.622, 1);
}

TEST(Stampa, PrinterErrorEndsTheJobAndStops) {
    StatoScheda s;
    DisegnoScheda d(s);
    StampanteFinta p;
    p.failDraw = true;
    EXPECT_THROW(StampaSchede(p, d, s.calibrazione, sistema(), 1, 3, true), plat::RuntimeError);
    // The failed draw ends its job and no later slip is started.
    ASSERT_EQ(p.jobs.size(), 1u);
    EXPECT_TRUE(p.jobs[0].ended);
}

TEST(Stampa, TestSlipAndPageInfo) {
    StatoScheda s;
    DisegnoScheda d(s);
    StampanteFinta p;
    StampaProva(p, d, s.calibrazione);
    ASSERT_EQ(p.jobs.size(), 1u);
    EXPECT_EQ(p.jobs[0].title, "Scheda di prova calibrazione");
    EXPECT_TRUE(p.jobs[0].picture.scritte.empty());
    // 90 numbers, 12 more discs and four for each of six groups: 126 in all.
    EXPECT_EQ(p.jobs[0].picture.dischi.size(), 90u + 12 + 6 * (3 + 1));
    EXPECT_EQ(s.ruote[1], false);

    TPageInfo info;
    GetPageinfo(p, info, 2);
    // An index of -1 selects no printer, so only index 2 is recorded.
    GetPageinfo(p, info, -1);
    EXPECT_EQ(p.selected, std::vector<int>{2});
    EXPECT_EQ(info.height, 7016);
    EXPECT_EQ(info.offsetX, 100);
}
