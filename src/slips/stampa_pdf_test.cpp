// The marks at the printer's true scale: a slip and the test slip of the print manager, and the
// slip and the test print of the main window's panel, printed through Qt into PDF files at 300,
// 600 and 1200 dpi and rendered by pdftoppm at the same resolution. Every disc is found, and
// its centre lies within 0.06 mm of where the millimetres of the layout put it.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPageLayout>
#include <QPrinter>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>
#include <sstream>

#include "dialogs.h"
#include "pannello_model.h"
#include "schede_test_util.h"
#include "stampa.h"
#include "stampante_qt.h"

using namespace schede;

namespace {

constexpr double kTolleranzaMM = 0.06;
constexpr int kRisoluzioni[] = {300, 600, 1200};
// The printable area of the A4 sheet starts 10 mm from its left edge and 15 mm from its top.
constexpr double kMargineSx = 10, kMargineSup = 15;

bool conPdftoppm() {
    return std::system("pdftoppm -v >/dev/null 2>&1") == 0;
}

void prepara(QPrinter& p, const std::string& pdf, int dpi,
             QMarginsF margini = QMarginsF(kMargineSx, kMargineSup, 10, 10)) {
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(QString::fromStdString(pdf));
    p.setResolution(dpi);
    p.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, margini,
                                QPageLayout::Millimeter));
}

// A point on the paper, in millimetres from its top-left corner.
struct Punto {
    double x, y;
};

// The discs of the first `w` × `h` mm of the page rendered at `dpi`. A rendered pixel i covers
// [i, i + 1) pixels of the page, so a disc's centre lies half a pixel past the mean of its
// pixels' indices. The runs within `testo` (mm) are letters and are left out.
std::vector<Punto> dischi(const std::string& pdf, int dpi, double w, double h,
                          std::optional<QRectF> testo = std::nullopt) {
    const std::string base = pdf.substr(0, pdf.size() - 4) + "-r" + std::to_string(dpi);
    const int W = static_cast<int>(w / 25.4 * dpi), H = static_cast<int>(h / 25.4 * dpi);
    const std::string cmd = "pdftoppm -r " + std::to_string(dpi) +
                            " -gray -singlefile -x 0 -y 0 -W " + std::to_string(W) + " -H " +
                            std::to_string(H) + " '" + pdf + "' '" + base + "'";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
    int pw = 0, ph = 0;
    std::vector<uint8_t> black = schedetest::leggiPgm(base + ".pgm", pw, ph);
    EXPECT_EQ(pw, W);
    std::vector<Punto> out;
    const double mm = 25.4 / dpi;
    for (const auto& m : schedetest::macchie(black, pw, ph)) {
        if (testo && testo->contains(QRectF(m.minX * mm, m.minY * mm, (m.maxX - m.minX) * mm,
                                            (m.maxY - m.minY) * mm)))
            continue;
        out.push_back({(m.cx + 0.5) * mm, (m.cy + 0.5) * mm});
    }
    return out;
}

// Each expected centre has its own disc within the tolerance, and there is no other disc.
void controlla(const std::vector<Punto>& trovati, std::vector<Punto> attesi) {
    // Marks drawn twice at one place (the test slip's) are one disc.
    std::sort(attesi.begin(), attesi.end(),
              [](Punto a, Punto b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    attesi.erase(std::unique(attesi.begin(), attesi.end(),
                             [](Punto a, Punto b) {
                                 return std::fabs(a.x - b.x) < 1e-9 && std::fabs(a.y - b.y) < 1e-9;
                             }),
                 attesi.end());
    ASSERT_EQ(trovati.size(), attesi.size());
    std::vector<bool> usato(trovati.size(), false);
    double peggiore = 0;
    for (const Punto& e : attesi) {
        std::size_t best = trovati.size();
        double bestD = 1e9;
        for (std::size_t k = 0; k < trovati.size(); ++k) {
            double d = std::max(std::fabs(trovati[k].x - e.x), std::fabs(trovati[k].y - e.y));
            if (!usato[k] && d < bestD) {
                bestD = d;
                best = k;
            }
        }
        ASSERT_LT(best, trovati.size());
        usato[best] = true;
        peggiore = std::max(peggiore, bestD);
        EXPECT_LE(bestD, kTolleranzaMM)
            << "disc expected at " << e.x << ", " << e.y << " mm, found at " << trovati[best].x
            << ", " << trovati[best].y;
    }
    std::cout << "    worst distance " << peggiore << " mm\n";
}

// The print manager's slip: numbers with both spacing corrections, wheels, amounts, a
// position, Ambetto, Abbonamento, Giocate Multiple, 10eLotto.
StatoScheda statoScheda() {
    StatoScheda s = schedetest::statoDiProva();
    s.calibrazione.edt_MargineSx = "9,15";
    s.calibrazione.edt_MargineSup = "20,05";
    s.calibrazione.edt_DistanzaCol = "7,10";
    s.calibrazione.edt_DistanzaRighe = "4,85";
    return s;
}

const auto& kNumeri = schedetest::kNumeriDiProva;

// The slip's boxes worked out from its table in millimetres, apart from the drawing code.
Punto mm(double origX, double origY, double X, double Y) {
    return {origX + 6.42 * X, origY + 4.35 * Y};
}

std::vector<Punto> attesiScheda() {
    const double ox = 9.15, oy = 20.05, dc = 0.01, dr = 0.005;
    std::vector<Punto> a;
    for (int n : kNumeri) {
        int c = (n - 1) % 10, r = (n - 1) / 10;
        a.push_back(mm(ox, oy, 0.20 + 1.08 * c + c * dc, 0.20 + 1.58 * r + r * dr));
    }
    for (double y : {0.10, 8.30, 13.05}) a.push_back(mm(ox, oy, 13.06, y));
    for (double x : {9.62, 10.50}) a.push_back(mm(ox, oy, x, 24.74));          // Estratto 1.50
    for (double x : {11.38, 12.25, 13.12}) a.push_back(mm(ox, oy, x, 18.61));  // Ambo 0.35
    a.push_back(mm(ox, oy, 9.62, 26.15));                                      // position 3
    a.push_back(mm(ox, oy, 8.74, 27.68));                                      // Ambetto 2
    a.push_back(mm(ox, oy, 8.22, 30.30));                                      // Abbonamento 3
    a.push_back(mm(ox, oy, 9.44, 32.50));                                      // Giocate Multiple 5
    a.push_back(mm(ox, oy, 10.70, 34.86));                                     // Estrazione Lotto
    a.push_back(mm(ox, oy, 8.22, 36.10));                                      // stake 2
    return a;
}

// The test slip of the default calibration: every number, every wheel and "Tutte", the three
// draw kinds and the six stakes of 10eLotto.
std::vector<Punto> attesiProva() {
    const double ox = 7.40, oy = 23.4;
    std::vector<Punto> a;
    for (int n = 1; n <= 90; ++n) {
        int c = (n - 1) % 10, r = (n - 1) / 10;
        a.push_back(mm(ox, oy, 0.20 + 1.08 * c, 0.20 + 1.58 * r));
    }
    for (double y : {0.10, 1.20, 2.40, 3.60, 4.80, 6.00, 7.10, 8.30, 9.50, 10.70, 11.90, 13.05})
        a.push_back(mm(ox, oy, 13.06, y));
    for (double x : {8.22, 10.70, 13.215}) a.push_back(mm(ox, oy, x, 34.86));
    for (double x : {6.92, 8.22, 9.44, 10.70, 11.95, 13.215}) a.push_back(mm(ox, oy, x, 36.10));
    return a;
}

plat::CellTable griglia() {
    plat::CellTable g;
    g.resize(11, 2);
    g.at(0, 1).text = "1";
    for (int k = 0; k < 10; ++k) g.at(k + 1, 1).text = std::to_string(kNumeri[k]);
    return g;
}

class Scala : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        if (!conPdftoppm()) GTEST_SKIP() << "pdftoppm missing";
    }
    schedetest::CartellaTemporanea dir;
    plat::DialogsRecorder rec;
};

}  // namespace

TEST_P(Scala, PrintManagerSlip) {
    const int dpi = GetParam();
    QPrinter printer(QPrinter::HighResolution);
    const std::string pdf = dir.file("scheda.pdf");
    prepara(printer, pdf, dpi);
    StampanteQt stampante(printer);
    StatoScheda s = statoScheda();
    DisegnoScheda d(s);
    ASSERT_EQ(StampaSchede(stampante, d, s.calibrazione, griglia(), 1, 1, false), 1);
    // Printed to a file, the slip has a file of its own.
    controlla(dischi(dir.file("scheda-1.pdf"), dpi, 120, 240), attesiScheda());
}

TEST_P(Scala, PrintManagerTestSlip) {
    const int dpi = GetParam();
    QPrinter printer(QPrinter::HighResolution);
    const std::string pdf = dir.file("prova.pdf");
    prepara(printer, pdf, dpi);
    StampanteQt stampante(printer);
    StatoScheda s;
    DisegnoScheda d(s);
    StampaProva(stampante, d, s.calibrazione);
    controlla(dischi(pdf, dpi, 120, 240), attesiProva());
}

namespace {

struct RegistroVuoto : RegistroUtente {
    bool esiste(const std::string&) const override { return false; }
    std::optional<int> leggi(const std::string&, const std::string&) const override {
        return std::nullopt;
    }
    void scrivi(const std::string&, const std::string&, int) override {}
};

// A calibration of the panel that fits the printable area, in pixels of `dpi`.
CalibrazionePannello calibrazione(int dpi) {
    CalibrazionePannello c{3900, 600, 300, 103, 60, 1700, 1900};
    for (const ValoreTaratura& v : kValoriTaratura) c.*v.globale = c.*v.globale * dpi / 600;
    return c;
}

// Where the printable area starts on the paper, in mm, as the printer gives it: Qt keeps the
// margins in whole points, so the 10 and 15 mm asked are 28 and 43 points.
Punto origine(const QPrinter& p, double sx = kMargineSx, double sup = kMargineSup) {
    const QMarginsF m = p.pageLayout().margins(QPageLayout::Point);
    EXPECT_NEAR(m.left() * 25.4 / 72, sx, 0.2);
    EXPECT_NEAR(m.top() * 25.4 / 72, sup, 0.2);
    return {m.left() * 25.4 / 72, m.top() * 25.4 / 72};
}

// Where the caption "Scheda n. 1" of a print lies on the paper, in mm, with room around it.
QRectF rettangoloDidascalia(const SegniPannello& s, int dpi, Punto o) {
    const double px = 25.4 / dpi;
    return QRectF(o.x + static_cast<double>(s.posDidascalia.x) * px - 0.5,
                  o.y + static_cast<double>(s.posDidascalia.y) * px - 0.5, 40,
                  2 * pixelDidascalia(dpi) * px + 1);
}

// Where the panel's marks go: each bounding box from (x, y) to (x + NumGDim, y + NumGDim)
// pixels of the printable area.
std::vector<Punto> attesiPannello(const SegniPannello& s, const CalibrazionePannello& c, int dpi,
                                  Punto o) {
    std::vector<Punto> a;
    const double mm = 25.4 / dpi, r = c.NumGDim / 2.0;
    for (const PuntoPixel& p : s.segni)
        a.push_back(
            {o.x + (static_cast<double>(p.x) + r) * mm, o.y + (static_cast<double>(p.y) + r) * mm});
    return a;
}

}  // namespace

TEST_P(Scala, PanelSlipAndTestPrint) {
    const int dpi = GetParam();
    QPrinter printer(QPrinter::HighResolution);
    RegistroVuoto reg;
    PannelloModel m(reg);
    m.stampante = [&]() -> std::unique_ptr<Stampante> {
        return std::make_unique<StampanteQt>(printer);
    };
    const CalibrazionePannello c = calibrazione(dpi);
    m.cal = c;
    m.mostraCalibrazione();
    m.StampaProcedi();
    for (int n : {1, 24, 90}) m.StaNumGriSelectCell((n - 1) % 10, (n - 1) / 10);
    m.CheckListRuote[0] = m.CheckListRuote[9] = true;
    m.Nazionale = true;
    m.importi[1] = kEuro * 95 / 100;   // Ambo
    m.importi[7] = kEuro * 105 / 100;  // 3° estratto
    {
        SCOPED_TRACE("slip");
        const std::string pdf = dir.file("pannello.pdf");
        prepara(printer, pdf, dpi);
        m.btnStampaEsegueClick();
        ASSERT_TRUE(rec.messages().empty()) << rec.lastMessage();
        GiocataPannello g;
        for (int n : {1, 24, 90}) g.aStaNum[n] = true;
        g.ruote[0] = g.ruote[9] = true;
        g.Nazionale = true;
        for (int k = 0; k < kCaselleTotale; ++k) g.aStaTot[k] = m.aStaTot[k];
        for (int k = 0; k < kCaselleGiocata; ++k)
            for (int j = 0; j < kColonneGiocata; ++j) g.aStaImp[k][j] = m.aStaImp[k][j];
        SegniPannello segni = segniScheda(c, g);
        const Punto o = origine(printer);
        controlla(dischi(pdf, dpi, 200, 240, rettangoloDidascalia(segni, dpi, o)),
                  attesiPannello(segni, c, dpi, o));
    }
    {
        SCOPED_TRACE("test print");
        const std::string pdf = dir.file("pannello-prova.pdf");
        prepara(printer, pdf, dpi);
        m.btnStampaTarClick();
        ASSERT_TRUE(rec.messages().empty()) << rec.lastMessage();
        const Punto o = origine(printer);
        controlla(dischi(pdf, dpi, 200, 240, rettangoloDidascalia(segniProva(c), dpi, o)),
                  attesiPannello(segniProva(c), c, dpi, o));
    }
}

// A page whose printable area starts 6 mm from the paper's left edge and ends 21 mm from its
// right: the right margin plays no part in where the marks go. At 300 and 600 dpi: the whole
// page at 1200 takes long to search.
class PaginaDisuguale : public Scala {};

// A fresh installation's test print and slip: measured from the left margin.
TEST_P(PaginaDisuguale, PanelDefaultsFromTheLeftMarginOfAnUnevenPage) {
    const int dpi = GetParam();
    constexpr double sx = 6, sup = 9;
    QPrinter printer(QPrinter::HighResolution);
    RegistroVuoto reg;
    PannelloModel m(reg);
    m.stampante = [&]() -> std::unique_ptr<Stampante> {
        return std::make_unique<StampanteQt>(printer);
    };
    m.RegProgKey = "prova";
    const QMarginsF margini(sx, sup, 21, 12);
    prepara(printer, dir.file("x.pdf"), dpi, margini);
    m.GetRegVal();
    m.mostraCalibrazione();
    m.StampaProcedi();
    const CalibrazionePannello c = m.cal;
    ASSERT_EQ(c, taraturaPredefinita(StampanteQt(printer).capacita()));
    {
        SCOPED_TRACE("test print");
        const std::string pdf = dir.file("predefinita-prova.pdf");
        prepara(printer, pdf, dpi, margini);
        m.btnStampaTarClick();
        ASSERT_TRUE(rec.messages().empty()) << rec.lastMessage();
        const Punto o = origine(printer, sx, sup);
        controlla(dischi(pdf, dpi, 205, 280, rettangoloDidascalia(segniProva(c), dpi, o)),
                  attesiPannello(segniProva(c), c, dpi, o));
    }
    {
        SCOPED_TRACE("slip");
        const std::string pdf = dir.file("predefinita-scheda.pdf");
        prepara(printer, pdf, dpi, margini);
        for (int n : {1, 10, 81, 90}) m.StaNumGriSelectCell((n - 1) % 10, (n - 1) / 10);
        m.CheckListRuote[0] = m.Nazionale = true;
        m.importi[0] = kEuro / 2;
        m.btnStampaEsegueClick();
        ASSERT_TRUE(rec.messages().empty()) << rec.lastMessage();
        GiocataPannello g;
        for (int n : {1, 10, 81, 90}) g.aStaNum[n] = true;
        g.ruote[0] = g.Nazionale = true;
        g.aStaTot[12] = true;     // 0.50 on the total
        g.aStaImp[12][0] = true;  // and on the Estratto
        const SegniPannello segni = segniScheda(c, g);
        const Punto o = origine(printer, sx, sup);
        controlla(dischi(pdf, dpi, 205, 280, rettangoloDidascalia(segni, dpi, o)),
                  attesiPannello(segni, c, dpi, o));
    }
}

// The print manager's slip on the same page: placed from the paper's corner, whatever the
// margins.
TEST_P(PaginaDisuguale, PrintManagerSlipOnAnUnevenPage) {
    const int dpi = GetParam();
    QPrinter printer(QPrinter::HighResolution);
    prepara(printer, dir.file("scheda.pdf"), dpi, QMarginsF(6, 9, 21, 12));
    StampanteQt stampante(printer);
    StatoScheda s = statoScheda();
    DisegnoScheda d(s);
    ASSERT_EQ(StampaSchede(stampante, d, s.calibrazione, griglia(), 1, 1, false), 1);
    controlla(dischi(dir.file("scheda-1.pdf"), dpi, 120, 240), attesiScheda());
}

INSTANTIATE_TEST_SUITE_P(Dpi, Scala, ::testing::ValuesIn(kRisoluzioni),
                         [](const auto& info) { return std::to_string(info.param); });
INSTANTIATE_TEST_SUITE_P(Dpi, PaginaDisuguale, ::testing::Values(300, 600),
                         [](const auto& info) { return std::to_string(info.param); });

namespace {

struct Immagine {
    std::string type, color;
    int width = 0, height = 0, comp = 0, bpc = 0;
};

// The pictures of a PDF file as pdfimages lists them.
std::vector<Immagine> immagini(const std::string& pdf) {
    std::vector<Immagine> out;
    FILE* f = popen(("pdfimages -list '" + pdf + "' 2>/dev/null").c_str(), "r");
    if (!f) return out;
    char line[512];
    for (int n = 0; std::fgets(line, sizeof line, f); ++n) {
        if (n < 2) continue;  // the heading and its rule
        std::istringstream in(line);
        int page = 0, num = 0;
        Immagine i;
        if (in >> page >> num >> i.type >> i.width >> i.height >> i.color >> i.comp >> i.bpc)
            out.push_back(i);
    }
    pclose(f);
    return out;
}

}  // namespace

// Each job hands the printer one picture, which the PDF keeps as it is, one bit of gray per
// pixel, as large as the slip from the paper's corner (the panel's: its printable area). Turned
// into colour it would be 24 times as large, converted and compressed at every slip.
TEST(Lavoro, EachJobIsOneOneBitPicture) {
    if (std::system("pdfimages -v >/dev/null 2>&1") != 0) GTEST_SKIP() << "pdfimages missing";
    schedetest::CartellaTemporanea dir;
    plat::DialogsRecorder rec;
    constexpr int dpi = 600;
    const Densita px{fisso(dpi / 25.4), fisso(dpi / 25.4)};
    QPrinter printer(QPrinter::HighResolution);
    StampanteQt stampante(printer);
    StatoScheda s = statoScheda();
    DisegnoScheda d(s);
    StatoScheda prova;
    DisegnoScheda dProva(prova);
    RegistroVuoto reg;
    PannelloModel m(reg);
    m.stampante = [&]() -> std::unique_ptr<Stampante> {
        return std::make_unique<StampanteQt>(printer);
    };
    m.cal = calibrazione(dpi);
    m.mostraCalibrazione();
    const FoglioScheda foglio = foglioScheda(s.calibrazione, px);
    const FoglioScheda foglioProva = foglioScheda(prova.calibrazione, px);
    const struct {
        const char* what;
        const char* file;     // the file the printer is given
        const char* written;  // the file the job writes
        std::function<void()> print;
        QSize size;
    } cases[] = {
        {"slip",
         "scheda.pdf",
         "scheda-1.pdf",
         [&] { StampaSchede(stampante, d, s.calibrazione, griglia(), 1, 1, true); },
         {foglio.width, foglio.height}},
        {"test slip",
         "prova.pdf",
         "prova.pdf",
         [&] { StampaProva(stampante, dProva, prova.calibrazione); },
         {foglioProva.width, foglioProva.height}},
        {"panel's test print", "pannello.pdf", "pannello.pdf", [&] { m.btnStampaTarClick(); }, {}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        prepara(printer, dir.file(k.file), dpi);
        QSize size = k.size;
        if (size.isEmpty()) {
            const CapacitaStampante c = stampante.capacita();
            size = {c.horzRes, c.vertRes};
        }
        k.print();
        ASSERT_TRUE(rec.messages().empty()) << rec.lastMessage();
        const std::vector<Immagine> found = immagini(dir.file(k.written));
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].type, "image");
        EXPECT_EQ(found[0].color, "gray");
        EXPECT_EQ(found[0].comp, 1);
        EXPECT_EQ(found[0].bpc, 1);
        EXPECT_EQ(QSize(found[0].width, found[0].height), size);
    }
}
