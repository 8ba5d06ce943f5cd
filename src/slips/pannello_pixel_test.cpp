// The slip of the main window's panel in pixels: drawn at the printer's resolution on a 1-bit
// page, each mark is a black disc centred where the layout puts it, the caption is the only
// other black, and a step of the calibration moves the discs by its pixels.
#include <gtest/gtest.h>

#include <cmath>

#include "immagine_canvas.h"
#include "pannello_model.h"
#include "schede_test_util.h"

using namespace schede;
using schedetest::Macchia;

namespace {

std::vector<uint8_t> neri(const QImage& img) {
    std::vector<uint8_t> out(static_cast<std::size_t>(img.width()) * img.height(), 0);
    for (int y = 0; y < img.height(); ++y) {
        const uchar* line = img.constScanLine(y);
        for (int x = 0; x < img.width(); ++x)
            if (line[x >> 3] & (0x80 >> (x & 7)))
                out[static_cast<std::size_t>(y) * img.width() + x] = 1;
    }
    return out;
}

// A page at 600 dpi, as large as the marks need (A4 is 4760 × 6776 without its margins).
constexpr int kW = 4200, kH = 4000;

struct Scena {
    CalibrazionePannello cal{3900, 600, 300, 103, 60, 1700, 1900};
    GiocataPannello g;
    Scena() {
        for (int n : {1, 10, 45, 81, 90}) g.aStaNum[n] = true;
        g.ruote[2] = g.ruote[9] = true;
        g.Nazionale = true;
        scomponiImporto(199 * kEuro + kEuro / 2, kCaselleTotale, g.aStaTot);
        bool ambo[kCaselleGiocata];
        scomponiImporto(kEuro * 95 / 100, kCaselleGiocata, ambo);
        for (int k = 0; k < kCaselleGiocata; ++k) g.aStaImp[k][1] = ambo[k];
    }
};

// Draws the slip and returns its black runs outside the caption, checking that those inside
// it are the caption's letters only.
std::vector<Macchia> disegna(const Scena& s, QRect& didascalia) {
    ImmagineCanvas page(ImmagineCanvas::immagineMono(kW, kH));
    SegniPannello segni = segniScheda(s.cal, s.g);
    EXPECT_TRUE(dentroArea(segni, s.cal, kW, kH));
    disegnaSegni(page, segni, s.cal, 600);
    const int px = pixelDidascalia(600);
    didascalia = QRect(static_cast<int>(segni.posDidascalia.x),
                       static_cast<int>(segni.posDidascalia.y), 8 * px, 2 * px);
    std::vector<Macchia> fuori;
    int lettere = 0;
    for (const Macchia& m : schedetest::macchie(neri(page.image()), kW, kH)) {
        if (didascalia.contains(QRect(QPoint(m.minX, m.minY), QPoint(m.maxX, m.maxY))))
            ++lettere;
        else
            fuori.push_back(m);
    }
    EXPECT_GE(lettere, 8) << "the caption \"Scheda n. 1\" is written";
    return fuori;
}

void controlla(const std::vector<Macchia>& found, const std::vector<PuntoPixel>& expected, int d) {
    ASSERT_EQ(found.size(), expected.size());
    std::vector<bool> used(found.size(), false);
    const double r = d / 2.0;
    for (const PuntoPixel& e : expected) {
        const double cx = static_cast<double>(e.x) + r, cy = static_cast<double>(e.y) + r;
        bool ok = false;
        for (std::size_t k = 0; k < found.size() && !ok; ++k) {
            // Pixel i covers [i, i + 1): the disc's middle is half a pixel past its mean index.
            if (used[k] || std::fabs(found[k].cx + 0.5 - cx) > 0.5 ||
                std::fabs(found[k].cy + 0.5 - cy) > 0.5)
                continue;
            used[k] = ok = true;
            EXPECT_NEAR(found[k].maxX - found[k].minX + 1, d, 1.0);
            EXPECT_NEAR(found[k].maxY - found[k].minY + 1, d, 1.0);
            EXPECT_NEAR(found[k].area, M_PI * r * r, 0.05 * M_PI * r * r);
        }
        EXPECT_TRUE(ok) << "no disc at " << e.x << ", " << e.y;
    }
}

// Expected corners, worked out from the layout table by hand.
std::vector<PuntoPixel> attesi(int O, int V, int DO, int DV, int R, int I) {
    std::vector<PuntoPixel> a = {
        {O, V},                    // 1
        {O, V + 9 * DV},           // 10
        {O - 4 * DO, V + 4 * DV},  // 45
        {O - 8 * DO, V},           // 81
        {O - 8 * DO, V + 9 * DV},  // 90
        {O - 2 * DO, R},           // Firenze
        {O - 9 * DO, R},           // Venezia
        {O - 12 * DO, R},          // Nazionale
    };
    // 199.50 on the total: 100, 50, 40, 5, 4, 0.50 (boxes 1, 2, 3, 7, 8, 12).
    for (int k : {1, 2, 3, 7, 8, 12}) a.push_back({O, I + k * DV});
    // Ambo 0.95: 0.50, 0.40, 0.05 (boxes 12, 13, 17) in column 1.
    for (int k : {12, 13, 17}) a.push_back({O - 2 * DO, I + k * DV});
    return a;
}

}  // namespace

TEST(PixelPannello, SlipAt600DpiHasItsDiscsWhereTheLayoutPutsThem) {
    Scena s;
    QRect caption;
    controlla(disegna(s, caption), attesi(3900, 600, 300, 103, 1700, 1900), 60);
    EXPECT_EQ(caption.topLeft(), QPoint(3900 - 12 * 300, 600 - 4 * 103));
}

TEST(PixelPannello, CalibrationStepsMoveTheDiscsByTheirPixels) {
    struct Caso {
        const char* nome;
        int dO, dV, dDO, dDV, dD, dR, dI;
    } casi[] = {
        {"first column 25 right", 25, 0, 0, 0, 0, 0, 0},
        {"first row 12 down, wheels and amounts along", 0, 12, 0, 0, 0, 12, 12},
        {"columns 3 apart more", 0, 0, 3, 0, 0, 0, 0},
        {"rows 5 apart more", 0, 0, 0, 5, 0, 0, 0},
        {"marks 20 wider", 0, 0, 0, 0, 20, 0, 0},
        {"wheels 40 up", 0, 0, 0, 0, 0, -40, 0},
        {"amounts 33 down", 0, 0, 0, 0, 0, 0, 33},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Scena s;
        s.cal = {3900 + c.dO, 600 + c.dV,  300 + c.dDO, 103 + c.dDV,
                 60 + c.dD,   1700 + c.dR, 1900 + c.dI};
        QRect caption;
        controlla(
            disegna(s, caption),
            attesi(3900 + c.dO, 600 + c.dV, 300 + c.dDO, 103 + c.dDV, 1700 + c.dR, 1900 + c.dI),
            60 + c.dD);
    }
}
