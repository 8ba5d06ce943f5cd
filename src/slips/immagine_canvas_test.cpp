// The marks in pixels: the slip drawn for print at 600 dpi on its 1-bit picture, the preview,
// and a slip printed into a PDF file, have black discs centred where the slip coordinates put
// them and nothing else black.
#include "immagine_canvas.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPageLayout>
#include <QPrinter>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

#include "schede_test_util.h"
#include "stampa.h"
#include "stampante_qt.h"

using namespace schede;
using schedetest::Macchia;
using schedetest::macchie;

namespace {

std::vector<uint8_t> neri(const QImage& img) {
    std::vector<uint8_t> out(static_cast<std::size_t>(img.width()) * img.height(), 0);
    for (int y = 0; y < img.height(); ++y) {
        if (img.format() == QImage::Format_Mono) {
            const uchar* line = img.constScanLine(y);
            for (int b = 0; b < (img.width() + 7) / 8; ++b) {
                if (!line[b]) continue;
                for (int k = 0; k < 8 && b * 8 + k < img.width(); ++k)
                    if (line[b] & (0x80 >> k))
                        out[static_cast<std::size_t>(y) * img.width() + b * 8 + k] = 1;
            }
        } else {
            for (int x = 0; x < img.width(); ++x)
                if (qGray(img.pixel(x, y)) < 128)
                    out[static_cast<std::size_t>(y) * img.width() + x] = 1;
        }
    }
    return out;
}

// A mark expected in slip units.
struct Atteso {
    double X, Y;
};

StatoScheda stato() {
    return schedetest::statoDiProva();
}

const std::vector<int> kNumeri(std::begin(schedetest::kNumeriDiProva),
                               std::end(schedetest::kNumeriDiProva));

plat::CellTable griglia() {
    plat::CellTable g;
    g.resize(11, 2);
    g.at(0, 1).text = "1";
    for (std::size_t k = 0; k < kNumeri.size(); ++k)
        g.at(static_cast<int>(k) + 1, 1).text = std::to_string(kNumeri[k]);
    return g;
}

// Worked out from the slip's table, apart from the drawing code: numbers with the spacing
// corrections dc, dr (slip units per column and row), wheels, amount boxes, options.
std::vector<Atteso> attesi(double dc, double dr) {
    std::vector<Atteso> a;
    for (int n : kNumeri) {
        int c = (n - 1) % 10, r = (n - 1) / 10;
        a.push_back({0.20 + 1.08 * c + c * dc, 0.20 + 1.58 * r + r * dr});
    }
    for (double y : {0.10, 8.30, 13.05}) a.push_back({13.06, y});
    a.push_back({9.62, 24.74});  // Estratto 1.50 on the estratto determinato row
    a.push_back({10.50, 24.74});
    for (double x : {11.38, 12.25, 13.12}) a.push_back({x, 18.61});  // Ambo 0.35
    a.push_back({9.62, 26.15});                                      // position 3
    a.push_back({8.74, 27.68});                                      // Ambetto 2
    a.push_back({8.22, 30.30});                                      // Abbonamento 3
    a.push_back({9.44, 32.50});                                      // Giocate Multiple 5
    a.push_back({10.70, 34.86});                                     // Estrazione Lotto
    a.push_back({8.22, 36.10});                                      // stake 2
    return a;
}

// Every black run is one disc of radius r centred within `tol` pixels (each way) of one expected
// mark, every expected mark has its disc. Pixel i covers [i, i + 1), so a disc's centre lies
// half a pixel past the mean of its pixels' indices.
void controllaDischi(const std::vector<Macchia>& found, const std::vector<Atteso>& expected,
                     double origX, double origY, double pxX, double pxY, double r, double tol,
                     double sizeTol = 1.0) {
    ASSERT_EQ(found.size(), expected.size());
    std::vector<bool> used(found.size(), false);
    for (const Atteso& e : expected) {
        double x = (origX + 6.42 * e.X) * pxX, y = (origY + 4.35 * e.Y) * pxY;
        bool ok = false;
        for (std::size_t k = 0; k < found.size(); ++k) {
            if (used[k] || std::fabs(found[k].cx + 0.5 - x) > tol ||
                std::fabs(found[k].cy + 0.5 - y) > tol)
                continue;
            used[k] = ok = true;
            EXPECT_NEAR(found[k].maxX - found[k].minX + 1, 2 * r, sizeTol);
            EXPECT_NEAR(found[k].area, M_PI * r * r, 0.15 * M_PI * r * r + 4);
            break;
        }
        EXPECT_TRUE(ok) << "no disc at " << e.X << ", " << e.Y << " (" << x << ", " << y << ")";
    }
}

}  // namespace

TEST(PixelScheda, PrintAt600DpiOnTheOneBitPicture) {
    struct {
        const char* distanzaCol;
        const char* distanzaRighe;
        const char* margineSx;
        const char* margineSup;
    } cases[] = {
        {"6,1", "4,35", "7,40", "23,4"},
        {"7,10", "4,85", "9.15", "20,05"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distanzaCol);
        StatoScheda s = stato();
        s.calibrazione.edt_DistanzaCol = c.distanzaCol;
        s.calibrazione.edt_DistanzaRighe = c.distanzaRighe;
        s.calibrazione.edt_MargineSx = c.margineSx;
        s.calibrazione.edt_MargineSup = c.margineSup;
        DisegnoScheda d(s);
        Densita px{fisso(600 / 25.4), fisso(600 / 25.4)};
        d.pxStampa = px;
        FoglioScheda f = foglioScheda(s.calibrazione, px);
        ImmagineCanvas pic(ImmagineCanvas::immagineMono(f.width, f.height));
        d.DrawSegni(1, griglia(), pic, true);
        ASSERT_EQ(pic.image().format(), QImage::Format_Mono);
        auto found = macchie(neri(pic.image()), f.width, f.height);
        double dc = (valoreMM(c.distanzaCol) - 6.10) / 100,
               dr = (valoreMM(c.distanzaRighe) - 4.35) / 100;
        controllaDischi(found, attesi(dc, dr), valoreMM(c.margineSx), valoreMM(c.margineSup),
                        600 / 25.4, 600 / 25.4, 0.95 * 600 / 25.4, 1.0);
    }
}

TEST(PixelScheda, PreviewOnTheBlankSlipPicture) {
    StatoScheda s = stato();
    s.calibrazione.edt_DistanzaCol = "7,10";  // print only
    s.calibrazione.edt_MargineSx = "12";      // print only
    DisegnoScheda d(s);
    QImage blank(300, 612, QImage::Format_RGB32);
    blank.fill(Qt::white);
    ImmagineCanvas overlay(blank);
    d.DrawSegni(1, griglia(), overlay, false);
    auto found = macchie(neri(overlay.image()), 300, 612);
    controllaDischi(found, attesi(0, 0), 7.4, 25.5, 3, 3, 3, 1.0);
}

TEST(PixelScheda, SlipNumberCaptionAndArrowsStayInTheirPlace) {
    StatoScheda s;
    s.ruote[kTutte] = false;
    DisegnoScheda d(s);
    Densita px{fisso(600 / 25.4), fisso(600 / 25.4)};
    FoglioScheda f = foglioScheda(s.calibrazione, px);
    ImmagineCanvas pic(ImmagineCanvas::immagineMono(f.width, f.height));
    Didascalia t = didascaliaScheda(f);
    pic.text(t.x, t.y, "Scheda n°12", t.pixels, true);
    auto found = macchie(neri(pic.image()), f.width, f.height);
    ASSERT_FALSE(found.empty());
    for (const auto& m : found) {
        EXPECT_GE(m.minX, t.x);
        EXPECT_GE(m.minY, t.y);
        EXPECT_LE(m.maxY, t.y + 2 * t.pixels);
    }

    QImage blank(300, 612, QImage::Format_RGB32);
    blank.fill(Qt::white);
    ImmagineCanvas overlay(blank);
    DrawArrow(overlay, 260, 70, 240, 70, clGreen);
    EXPECT_EQ(overlay.image().pixel(250, 70), qRgb(0, 0x80, 0));
    EXPECT_EQ(overlay.image().pixel(241, 70), qRgb(0, 0x80, 0));
    EXPECT_EQ(overlay.image().pixel(245, 72), qRgb(0, 0x80, 0));  // the head
    EXPECT_EQ(overlay.image().pixel(255, 73), qRgb(255, 255, 255));
}

// The printer's picture keeps black at index 0, the form a PDF keeps as 1 bit: every drawing
// leaves on it the black pixels it leaves on the white-black picture, clipped at the edges too.
TEST(PixelScheda, ThePrintersPictureTakesTheSameMarks) {
    const struct {
        const char* what;
        std::function<void(Canvas&)> draw;
    } cases[] = {
        {"discs across bytes and edges",
         [](Canvas& c) {
             c.ellipse(3, 4, 40, 41);
             c.ellipse(70, 10, 73, 13);
             c.ellipse(-9, 120, 9, 138);
             c.ellipse(190, -5, 215, 20);
         }},
        {"lines",
         [](Canvas& c) {
             c.line(0, 0, 200, 150, clBlack);
             c.line(5, 90, 199, 90, clGreen);
         }},
        {"polygon",
         [](Canvas& c) {
             c.polygon({{10, 10}, {120, 40}, {30, 140}}, clPurple);
         }},
        {"text", [](Canvas& c) { c.text(20, 60, "Scheda n°7", 24, true); }},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        ImmagineCanvas mono(ImmagineCanvas::immagineMono(203, 151));
        ImmagineCanvas stampa(ImmagineCanvas::immagineStampa(203, 151));
        EXPECT_EQ(stampa.image().format(), QImage::Format_Mono);
        EXPECT_EQ(stampa.image().colorTable(), (QList<QRgb>{qRgb(0, 0, 0), qRgb(255, 255, 255)}));
        k.draw(mono);
        k.draw(stampa);
        int black = 0, different = 0;
        for (int y = 0; y < 151; ++y)
            for (int x = 0; x < 203; ++x) {
                black += mono.image().pixel(x, y) == qRgb(0, 0, 0);
                different += mono.image().pixel(x, y) != stampa.image().pixel(x, y);
            }
        EXPECT_GT(black, 20);
        EXPECT_EQ(different, 0);
    }
}

TEST(PixelScheda, SlipPrintedIntoAPdfFile) {
    if (std::system("pdftoppm -v >/dev/null 2>&1") != 0) GTEST_SKIP() << "pdftoppm missing";
    schedetest::CartellaTemporanea dir;
    std::string pdf = dir.file("scheda.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf));
    printer.setResolution(600);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(10, 15, 10, 10), QPageLayout::Millimeter));
    StampanteQt stampante(printer);
    CapacitaStampante caps = stampante.capacita();
    EXPECT_EQ(caps.resX, 600);
    // The PDF page keeps its margins in whole points.
    EXPECT_NEAR(caps.offsetX, 10 / 25.4 * 600, 5);
    EXPECT_NEAR(caps.offsetY, 15 / 25.4 * 600, 5);

    StatoScheda s = stato();
    DisegnoScheda d(s);
    ASSERT_EQ(StampaSchede(stampante, d, s.calibrazione, griglia(), 1, 1, false), 1);
    // Printed to a file, the slip has a file of its own.
    pdf = dir.file("scheda-1.pdf");
    std::string base = dir.file("pagina");
    ASSERT_EQ(
        std::system(("pdftoppm -r 150 -gray -singlefile '" + pdf + "' '" + base + "'").c_str()), 0);
    int w = 0, h = 0;
    std::vector<uint8_t> black = schedetest::leggiPgm(base + ".pgm", w, h);
    ASSERT_FALSE(black.empty());
    EXPECT_NEAR(w, 210 / 25.4 * 150, 2);
    // Measured from the paper's corner although the printable area starts inside the margins.
    auto found = macchie(black, w, h);
    controllaDischi(found, attesi(0, 0), 7.40, 23.4, 150 / 25.4, 150 / 25.4, 0.95 * 150 / 25.4, 1.5,
                    2.0);
}

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
