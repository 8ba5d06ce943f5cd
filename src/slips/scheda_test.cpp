/*
 * Checks the slip drawing by recording every disc drawn on a Registro canvas and comparing centres
 * and radii. Print positions at 600 dpi are matched against millimetre arithmetic within one
 * pixel, and preview positions exactly at 3 px/mm. Cases cover number boxes and spacing
 * calibration, every amount, position and option box, the grid row filter, the correction of
 * amount fields, the calibration sheet and its restoring of the state, printer and preview
 * densities, and calibration arrows and steps. Each test builds its own StatoScheda, mostly from
 * vuoto, with a DisegnoScheda bound to it.
 */
#include "scheda.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "schede_test_util.h"

using namespace schede;
using schedetest::Registro;

namespace {

constexpr double k600 = 600 / 25.4;  // pixels per mm at 600 dpi

// Builds 11 columns and 2 rows, with row 0 left empty. Row 1 holds 1 in column 0 and the given
// texts in columns 1, 2, …, so an empty list gives a data row with no numbers.
plat::CellTable griglia(std::vector<std::string> cells) {
    plat::CellTable g;
    g.resize(11, 2);
    g.at(0, 1).text = "1";
    for (std::size_t k = 0; k < cells.size(); ++k) g.at(static_cast<int>(k) + 1, 1).text = cells[k];
    return g;
}

// A state with no wheel checked, so only what a test sets is marked.
StatoScheda vuoto() {
    StatoScheda s;
    // StatoScheda starts with the kTutte box checked; this clears it.
    s.ruote[kTutte] = false;
    return s;
}

}  // namespace

TEST(Scheda, NumberOneInPrintAndPreview) {
    StatoScheda s = vuoto();
    DisegnoScheda d(s);
    d.pxStampa = {fisso(k600), fisso(k600)};
    Registro print(2400, 4800), preview(300, 612);
    d.DrawNumero(1, print, true);
    d.DrawNumero(1, preview, false);
    ASSERT_EQ(print.dischi.size(), 1u);
    // The expected centre assumes default margins of 7.40 mm and 23.4 mm plus number 1's 0.20 slip
    // units. The radius assumes the default 1.90 mm diameter.
    EXPECT_NEAR(print.dischi[0].cx, (7.40 + 6.42 * 0.20) * k600, 1);
    EXPECT_NEAR(print.dischi[0].cy, (23.4 + 4.35 * 0.20) * k600, 1);
    EXPECT_EQ(print.dischi[0].r, LRound(1.90 * 0.5 * fisso(k600)));
    ASSERT_EQ(preview.dischi.size(), 1u);
    // The origin is rounded to a pixel before the offset is added: within one pixel.
    EXPECT_NEAR(preview.dischi[0].cx, (7.4 + 1.284) * 3, 1);
    EXPECT_NEAR(preview.dischi[0].cy, (25.5 + 0.87) * 3, 1);
    EXPECT_EQ(preview.dischi[0].cx, 26);
    EXPECT_EQ(preview.dischi[0].cy, 80);
    EXPECT_EQ(preview.dischi[0].r, 3);  // LRound(0.95 * 3)
}

TEST(Scheda, ColumnSpacingMovesNumbersInPrintOnly) {
    struct {
        const char* distanzaCol;
        const char* distanzaRighe;
        int num;
        // dxMM and dyMM are the expected print shifts: the spacing excess in hundredths of a unit,
        // times the column or row index, times the unit size. For example, number 45 is column 4,
        // so 5,1 moves it −0.04 × 6.42 mm. Both comma and dot are read as the decimal separator.
        double dxMM, dyMM;
    } cases[] = {
        {"7,10", "4,35", 10, 9 * 0.01 * 6.42, 0},  // 0.5778 mm
        {"7.10", "4,35", 1, 0, 0},                 // column 0 never moves
        {"6,1", "5,35", 90, 0, 8 * 0.01 * 4.35},
        {"5,1", "4,35", 45, -4 * 0.01 * 6.42, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.num);
        StatoScheda base = vuoto(), moved = vuoto();
        moved.calibrazione.edt_DistanzaCol = c.distanzaCol;
        moved.calibrazione.edt_DistanzaRighe = c.distanzaRighe;
        DisegnoScheda a(base), b(moved);
        a.pxStampa = b.pxStampa = {fisso(k600), fisso(k600)};
        Registro pa(2400, 4800), pb(2400, 4800), va(300, 612), vb(300, 612);
        a.DrawNumero(c.num, pa, true);
        b.DrawNumero(c.num, pb, true);
        a.DrawNumero(c.num, va, false);
        b.DrawNumero(c.num, vb, false);
        EXPECT_NEAR(pb.dischi[0].cx - pa.dischi[0].cx, c.dxMM * k600, 1);
        EXPECT_NEAR(pb.dischi[0].cy - pa.dischi[0].cy, c.dyMM * k600, 1);
        // Preview offsets are always zero, so the changed calibration must leave the preview discs
        // identical.
        EXPECT_EQ(va.dischi, vb.dischi);
    }
}

TEST(Scheda, AmountsPositionsAndOptionsMarkTheirBoxes) {
    // Expected marks in slip units, compared through the preview (3 pixels per mm).
    auto at = [](double X, double Y) {
        // Mirrors posizione's preview path: the origin is rounded to a whole pixel first, then the
        // offset is added and rounded again. The radius is 3, from the default diameter.
        return Registro::Disco{static_cast<int>(LRound(6.42 * 3 * X + LRound(7.4 * 3))),
                               static_cast<int>(LRound(4.35 * 3 * Y + LRound(25.5 * 3))), 3};
    };
    struct Caso {
        const char* nome;
        void (*set)(StatoScheda&);
        std::vector<std::pair<double, double>> marks;
    };
    // Expected boxes follow the blank slip's captions. Terno 4 is 3 + 1 at 7.82 and 9.62, and
    // cinquina 1,50 is 1 + ,50 at 9.62 and 10.50. A value of 4 matches no Abbonamento, Multiple or
    // stake entry. A value of 9 is Abbonamento's fourth column, 10.70, and stake 10 is the fifth,
    // 11.95.
    Caso cases[] = {
        {"estratto 0.35",
         [](StatoScheda& s) { s.importi.edt_Estratto = "0,35"; },
         {{11.38, 17.06}, {12.25, 17.06}, {13.12, 17.06}}},
        {"estratto determinato",
         [](StatoScheda& s) {
             s.importi.edt_Estratto = "1";
             // A checked position moves the Estratto to the determinate row 24.74 and adds that
             // position's box on row 26.15.
             s.importi.cbx_E[2] = true;
         },
         {{9.62, 24.74}, {7.82, 26.15}}},
        {"amount 0 and a position",
         [](StatoScheda& s) { s.importi.cbx_E[5] = true; },
         {{13.12, 26.15}}},
        {"ambo terno quaterna cinquina",
         [](StatoScheda& s) {
             s.importi.edt_Ambo = "200";
             s.importi.edt_Terno = "4";
             s.importi.edt_Quaterna = "0,05";
             s.importi.edt_Cinquina = "1,50";
         },
         {{2.50, 18.61},
          {7.82, 20.16},
          {9.62, 20.16},
          {13.12, 21.71},
          {9.62, 23.24},
          {10.50, 23.24}}},
        {"ambetto unchecked", [](StatoScheda& s) { s.importi.edt_ImpAmbetto = "2"; }, {}},
        {"ambetto",
         [](StatoScheda& s) {
             s.importi.cbxAmbetto = true;
             s.importi.edt_ImpAmbetto = "2";
         },
         {{8.74, 27.68}}},
        {"abbonamento 4",
         [](StatoScheda& s) {
             s.importi.cbxAbbonamento = true;
             s.importi.edt_Nabbona = "4";
         },
         {}},
        {"abbonamento 9",
         [](StatoScheda& s) {
             s.importi.cbxAbbonamento = true;
             s.importi.edt_Nabbona = "9";
         },
         {{10.70, 30.30}}},
        {"multiple 4",
         [](StatoScheda& s) {
             s.importi.cbxMultiple = true;
             s.importi.edt_nMultiple = "4";
         },
         {}},
        {"multiple 20",
         [](StatoScheda& s) {
             s.importi.cbxMultiple = true;
             s.importi.edt_nMultiple = "20";
         },
         {{13.215, 32.50}}},
        {"10elotto",
         [](StatoScheda& s) {
             s.lotto10.cbx5Minuti = true;
             s.lotto10.cbxEstrazioneImmediata = true;
             s.lotto10.Edt_Importo10 = "10";
         },
         {{8.22, 34.86}, {13.215, 34.86}, {11.95, 36.10}}},
        {"stake 4", [](StatoScheda& s) { s.lotto10.Edt_Importo10 = "4"; }, {}},
        {"wheels",
         [](StatoScheda& s) { s.ruote[1] = s.ruote[11] = s.ruote[kTutte] = true; },
         {{13.06, 0.10}, {13.06, 13.05}, {13.06, 11.90}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nome);
        StatoScheda s = vuoto();
        c.set(s);
        DisegnoScheda d(s);
        Registro preview(300, 612);
        // Row 1 of a grid with no numbers, so only what a case sets is drawn.
        d.DrawSegni(1, griglia({}), preview, false);
        // Multisets ignore drawing order but still count a box marked twice.
        std::multiset<Registro::Disco> got(preview.dischi.begin(), preview.dischi.end()), want;
        for (auto [X, Y] : c.marks) want.insert(at(X, Y));
        EXPECT_EQ(got, want);
    }
}

TEST(Scheda, RowNumbersMarkedFromTheGrid) {
    StatoScheda s = vuoto();
    DisegnoScheda d(s);
    Registro r(300, 612);
    // 0, x and -3 read below 1 and are skipped. 95 passes the cell check, but DrawNumero rejects
    // it. With no wheel or amount set, exactly three discs are drawn.
    d.DrawSegni(1, griglia({"5", "0", "x", "12", "-3", "95", "90"}), r, false);
    ASSERT_EQ(r.dischi.size(), 3u);
    Registro expected(300, 612);
    for (int n : {5, 12, 90}) d.DrawNumero(n, expected, false);
    EXPECT_EQ(r.dischi, expected.dischi);

    Registro none(300, 612);
    // Row 0 and row 2, which equals rowCount, lie outside the data rows and draw nothing at all.
    d.DrawSegni(0, griglia({"5"}), none, false);
    d.DrawSegni(2, griglia({"5"}), none, false);
    EXPECT_TRUE(none.dischi.empty());
}

TEST(Scheda, DrawingCorrectsTheAmountFields) {
    StatoScheda s = vuoto();
    s.importi.edt_Estratto = "0,4";
    s.importi.edt_Ambo = "0,43";
    DisegnoScheda d(s);
    Registro r(300, 612);
    d.DrawImporti(r, false);
    // Drawing writes the corrected values back into the state, and the total field follows them.
    EXPECT_EQ(s.importi.edt_Estratto, "0,35");
    EXPECT_EQ(s.importi.edt_Ambo, "0,00");
    EXPECT_EQ(s.importi.edt_Importo, "0,35");
}

TEST(Scheda, CalibrationSheetMarksEverythingAndRestoresTheChoices) {
    StatoScheda s;
    s.ruote[kTutte] = false;
    s.ruote[3] = true;
    s.importi.edt_Estratto = "0,4";  // corrected while drawn, restored after
    s.importi.cbxAbbonamento = true;
    s.importi.edt_Nabbona = "2";
    s.lotto10.Edt_Importo10 = "4";
    s.lotto10.cbxEstrazioneLotto = true;
    StatoScheda before = s;
    DisegnoScheda d(s);
    Registro r(300, 612);
    d.DrawCalibra(r, false);
    EXPECT_FALSE(d.calibraInCorso);
    EXPECT_TRUE(std::equal(std::begin(s.ruote), std::end(s.ruote), std::begin(before.ruote)));
    // The Estratto was corrected while drawing yet compares equal, so the restore covers the
    // amounts.
    EXPECT_EQ(s.importi, before.importi);
    EXPECT_EQ(s.lotto10, before.lotto10);
    EXPECT_EQ(s.calibrazione, before.calibrazione);

    // A set is used because each of the six DrawImporti passes redraws the same amounts, options
    // and draw kinds.
    std::set<Registro::Disco> distinct(r.dischi.begin(), r.dischi.end());
    // 90 numbers, 12 wheels, 3 draw kinds, 6 stakes, the Estratto's 3 boxes, 1 Abbonamento.
    EXPECT_EQ(distinct.size(), 90u + 12 + 3 + 6 + 3 + 1);
}

TEST(Scheda, PrinterDensitiesAndPageInfo) {
    CapacitaStampante c;
    c.physicalWidth = 4960;
    c.physicalHeight = 7016;
    c.offsetX = 100;
    c.offsetY = 120;
    c.resX = c.resY = 600;
    c.horzRes = 4760;
    c.vertRes = 6776;
    // These millimetre sizes agree with 600 dpi; the table below varies them to show the densities
    // ignore them.
    c.horzSizeMM = 4760 * 25.4 / 600;
    c.vertSizeMM = 6776 * 25.4 / 600;
    Densita px = PixelsPerMM(c);
    EXPECT_DOUBLE_EQ(px.pxX, 23.622);
    EXPECT_DOUBLE_EQ(px.pxY, 23.622);
    // The printable area in pixels and in millimetres, from two page sizes rounded apart, give
    // 23.6129 and 23.6290: the densities are the resolution's all the same.
    struct {
        int resX, resY;
        double horzSizeMM, vertSizeMM, pxX, pxY;
    } casi[] = {
        {600, 600, 4760 / 23.6129, 6776 / 23.6290, 23.622, 23.622},
        {300, 300, 2380 / 11.8158, 3388 / 11.8, 11.811, 11.811},
        {1200, 1200, 9520 / 47.2, 13552 / 47.3, 47.2441, 47.2441},
        {600, 300, 0, 0, 23.622, 11.811},  // no size in millimetres at all
    };
    for (const auto& k : casi) {
        SCOPED_TRACE(k.resX);
        CapacitaStampante d = c;
        d.resX = k.resX;
        d.resY = k.resY;
        d.horzSizeMM = k.horzSizeMM;
        d.vertSizeMM = k.vertSizeMM;
        EXPECT_DOUBLE_EQ(PixelsPerMM(d).pxX, k.pxX);
        EXPECT_DOUBLE_EQ(PixelsPerMM(d).pxY, k.pxY);
    }
    TPageInfo p = pageInfo(c);
    EXPECT_EQ(p.width, 4960);
    EXPECT_EQ(p.offsetY, 120);
    EXPECT_EQ(p.resX, 600);
    // An all-default capability, with zero resolution, gives zero densities.
    EXPECT_EQ(PixelsPerMM(CapacitaStampante{}).pxX, 0);

    Densita preview = densitaAnteprima(300, 612);
    // 300 / 100 and (612 + 3) / 205 both come out exactly 3.
    EXPECT_DOUBLE_EQ(preview.pxX, 3);
    EXPECT_DOUBLE_EQ(preview.pxY, 3);
    EXPECT_EQ(LRound(2.5), 3);
    EXPECT_EQ(LRound(2.4999), 2);
    // −0.4 + 0.5 is 0.1, which truncates to 0.
    EXPECT_EQ(LRound(-0.4), 0);
}

TEST(Scheda, CalibrationArrows) {
    Densita px{3, 3};
    using C = CampoCalibrazione;
    struct {
        C campo;
        bool up;
        double v;
        std::optional<FrecciaCalibrazione> arrow;
    } cases[] = {
        {C::MargineSx, true, 7.40, FrecciaCalibrazione{260, 70, 240, 70, clGreen}},
        {C::MargineSx, false, 7.45, FrecciaCalibrazione{30, 70, 65, 70, clGreen}},
        {C::MargineSup, true, 23.47, FrecciaCalibrazione{22, 80, 22, 107, clGreen}},
        {C::MargineSup, false, 23.4, FrecciaCalibrazione{22, 65, 22, 40, clGreen}},
        {C::DistanzaCol, true, 6.1, FrecciaCalibrazione{24, 70, 40, 70, clPurple}},
        {C::DistanzaRighe, false, 4.35, FrecciaCalibrazione{22, 72, 22, 83, clPurple}},
        {C::DiamSegni, true, 1.9, std::nullopt},
    };
    // Expected ends follow k, the hundredths mod 20: 7.45 gives 5 (x 65), 23.47 gives 7 (y 107),
    // and 7.40 and 23.4 give 0. The spacings use the value in preview pixels less 2: 6.1 ends at
    // 40 and 4.35 at 83.
    for (const auto& c : cases) {
        auto a = frecciaCalibrazione(c.campo, c.up, c.v, px);
        ASSERT_EQ(a.has_value(), c.arrow.has_value());
        if (!a) continue;
        EXPECT_EQ((std::array{a->x1, a->y1, a->x2, a->y2}),
                  (std::array{c.arrow->x1, c.arrow->y1, c.arrow->x2, c.arrow->y2}));
        EXPECT_EQ(a->colour, c.arrow->colour);
    }
    // Steps of 0.05 accept either separator and always write a comma. Unreadable text starts from
    // zero.
    EXPECT_EQ(passoCalibrazione("7,40", true), "7,45");
    EXPECT_EQ(passoCalibrazione("7.40", false), "7,35");
    EXPECT_EQ(passoCalibrazione("x", false), "-0,05");
    EXPECT_EQ(passoCalibrazione("23,4", true), "23,45");
}
