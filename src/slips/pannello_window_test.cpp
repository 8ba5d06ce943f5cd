// The main window's slip panel and its calibration panel: controls bound to the model, the
// calibration through the settings of the current user, a slip printed into a PDF file and
// through the tests' print queue, and pictures of both panels.
#include "pannello_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPageLayout>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QThread>
#include <QToolButton>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "cartella_temporanea.h"
#include "dialogs.h"
#include "hgrid.h"
#include "pitture_di_prova.h"
#include "schede_test_util.h"
#include "stampante_qt.h"
#include "stampante_spia.h"

using namespace schede;
using testsupport::CartellaTemporanea;

namespace {

constexpr const char* kChiave = "SOFTWARE\\Calvento\\Bramisto\\Stampa";

class Pannello : public ::testing::Test {
  protected:
    Pannello() {
        QSettings(QStringLiteral("Calvento"), QStringLiteral("Bramisto")).clear();
        parent.resize(837, 608);
        p = new PannelloSchedina(&parent);
    }
    // As the main window's creation and File "&Stampa" do.
    void avvia() {
        p->GetRegVal(kChiave);
        p->riempiGrigliaNumeri();
    }
    void calibra(const CalibrazionePannello& c) {
        QSettings s(QStringLiteral("Calvento"), QStringLiteral("Bramisto"));
        s.beginGroup(QStringLiteral("Stampa"));
        for (const ValoreTaratura& v : kValoriTaratura)
            s.setValue(QString::fromLatin1(v.nome), c.*v.globale);
    }
    void gioca() {
        for (int n : {1, 24, 90}) p->StaNumGri->cellClicked((n - 1) / 10, (n - 1) % 10);
        p->CheckListRuote->item(0)->setCheckState(Qt::Checked);
        p->cbxNazionale->setChecked(true);
        p->CurrencyEdit[1]->setValue(0.95);
        p->CurrencyEdit[7]->setValue(1.05);
    }
    static QSettings impostazioni() {
        return QSettings(QStringLiteral("Calvento"), QStringLiteral("Bramisto"));
    }

    plat::DialogsRecorder rec;
    QWidget parent;
    PannelloSchedina* p;
};

// The defaults for the printer as it is set up now.
CalibrazionePannello predefinitaDi(QPrinter& printer) {
    return taraturaPredefinita(StampanteQt(printer).capacita());
}

// A calibration under which the slip fits an A4 page at 600 dpi.
const CalibrazionePannello kCalibrata{3900, 600, 300, 103, 60, 1700, 1900};

// The discs expected for the play of gioca(), as corners in printer pixels.
std::vector<std::pair<int, int>> attesi(const CalibrazionePannello& c) {
    const int O = c.NumOOrg, V = c.NumVOrg, DO = c.NumODif, DV = c.NumVDif, I = c.ImpG1;
    std::vector<std::pair<int, int>> a = {
        {O, V},         {O - 2 * DO, V + 3 * DV}, {O - 8 * DO, V + 9 * DV},
        {O, c.RuoVOrg}, {O - 12 * DO, c.RuoVOrg}, {O, I + 10 * DV}};   // total 2.00
    for (int k : {12, 13, 17}) a.push_back({O - 2 * DO, I + k * DV});  // Ambo 0.95
    for (int k : {11, 17}) a.push_back({O - 10 * DO, I + k * DV});     // 3° estratto 1.05
    return a;
}

// The discs of a PDF page rendered at `dpi`, the printable area starting at (offX, offY)
// millimetres: each expected disc found within 1.5 pixels, and no other black below the
// caption's band.
void controllaPdf(const std::string& pdf, const std::string& base, double offX, double offY,
                  int dpi, int printerDpi, const CalibrazionePannello& c) {
    ASSERT_EQ(std::system(("pdftoppm -r " + std::to_string(dpi) + " -gray -singlefile '" + pdf +
                           "' '" + base + "'")
                              .c_str()),
              0);
    int w = 0, h = 0;
    std::vector<uint8_t> black = schedetest::leggiPgm(base + ".pgm", w, h);
    ASSERT_FALSE(black.empty());
    const double k = static_cast<double>(dpi) / printerDpi;  // rendered per printer pixel
    const double ox = offX / 25.4 * dpi, oy = offY / 25.4 * dpi;
    std::vector<schedetest::Macchia> marks;
    for (const auto& m : schedetest::macchie(black, w, h))
        if (m.cy > oy + (c.NumVOrg - 2 * c.NumVDif) * k) marks.push_back(m);
    const auto expected = attesi(c);
    ASSERT_EQ(marks.size(), expected.size());
    for (auto [x, y] : expected) {
        const double cx = ox + (x + c.NumGDim / 2.0) * k, cy = oy + (y + c.NumGDim / 2.0) * k;
        bool found = false;
        for (const auto& m : marks)
            if (std::fabs(m.cx - cx) <= 1.5 && std::fabs(m.cy - cy) <= 1.5) found = true;
        EXPECT_TRUE(found) << x << ", " << y;
    }
}

}  // namespace

TEST_F(Pannello, StartUpWritesTheDefaultsAndTheCreationFillsTheGrid) {
    EXPECT_FALSE(p->isVisible());
    EXPECT_EQ(p->objectName(), "Panel75");
    avvia();
    // The defaults of the panel's printer, marked as no calibration of the user's.
    const CalibrazionePannello def = predefinitaDi(p->printer());
    EXPECT_GT(def.NumGDim, 0);
    QSettings s = impostazioni();
    for (const ValoreTaratura& v : kValoriTaratura)
        EXPECT_EQ(s.value(QStringLiteral("Stampa/") + v.nome).toInt(), def.*v.globale) << v.nome;
    EXPECT_EQ(s.value("Stampa/TaraturaRegistrata").toInt(), 0);
    EXPECT_EQ(p->model().cal, def);
    EXPECT_EQ(p->EditS[1]->text(), QString::number(def.NumOOrg));
    EXPECT_EQ(p->EditS[5]->text(), QString::number(def.NumGDim));
    EXPECT_EQ(p->EditS[8]->text(), QString::number(def.ImpG1));
    EXPECT_EQ(p->StaNumGri->cell(0, 0), "1");
    EXPECT_EQ(p->StaNumGri->cell(9, 8), "90");
    EXPECT_EQ(p->StaNumGri->cell(3, 2), "24");
    parent.show();
    p->StampaProcedi();
    EXPECT_TRUE(p->isVisible());
    EXPECT_FALSE(p->Panel74->isVisible());
    EXPECT_EQ(p->pos(), QPoint(4, 140));
    EXPECT_LE(p->geometry().bottom(), 608);
}

TEST_F(Pannello, SettingsRoundTripAndAMissingValueTakesItsDefault) {
    calibra({11, 22, 33, 44, 55, 66, 77});
    impostazioni().remove(QStringLiteral("Stampa/DimeGlobNumeri"));
    impostazioni().setValue(QStringLiteral("Stampa/OrigGruppo1"), QStringLiteral("sette"));
    avvia();
    const CalibrazionePannello def = predefinitaDi(p->printer());
    EXPECT_EQ(p->model().cal, (CalibrazionePannello{11, 22, 33, 44, def.NumGDim, 66, def.ImpG1}));
    EXPECT_FALSE(impostazioni().contains(QStringLiteral("Stampa/DimeGlobNumeri")))
        << "a key that exists is not rewritten";
    parent.show();
    p->StampaProcedi();
    p->BitBtn15->click();
    EXPECT_TRUE(p->Panel74->isVisible());
    p->frecce[1][0]->click();
    p->frecce[5][1]->click();
    p->frecce[3][0]->click();
    EXPECT_EQ(p->EditS[1]->text(), "12");
    EXPECT_EQ(p->EditS[5]->text(), QString::number(def.NumGDim - 1));
    EXPECT_EQ(p->EditS[3]->text(), "23");
    EXPECT_EQ(p->EditS[7]->text(), "67");
    EXPECT_EQ(p->EditS[8]->text(), QString::number(def.ImpG1 + 1));
    p->btnStampaReg->click();
    const CalibrazionePannello saved{12, 23, 33, 44, def.NumGDim - 1, 67, def.ImpG1 + 1};
    EXPECT_EQ(p->model().cal, saved);
    EXPECT_EQ(impostazioni().value(QStringLiteral("Stampa/DimeGlobNumeri")).toInt(),
              def.NumGDim - 1);
    EXPECT_EQ(impostazioni().value(QStringLiteral("Stampa/TaraturaRegistrata")).toInt(), 1);
    // Read back by the next run.
    auto* again = new PannelloSchedina(&parent);
    again->GetRegVal(kChiave);
    EXPECT_EQ(again->model().cal, saved);
    EXPECT_EQ(again->EditS[4]->text(), "44");
    p->BitBtn16->click();
    EXPECT_FALSE(p->Panel74->isVisible());
    EXPECT_TRUE(p->isVisible());
}

TEST_F(Pannello, ArrowsMoveTheGuideMarkers) {
    avvia();
    parent.show();
    p->StampaProcedi();
    p->BitBtn15Click();
    const QPoint first = p->marcatori[mPrimoNumero]->pos();
    const QPoint wheels = p->marcatori[mRuote]->pos();
    const QPoint far = p->marcatori[mColonnaLontana]->pos();
    p->frecce[1][0]->click();
    p->frecce[7][1]->click();
    p->frecce[2][0]->click();
    EXPECT_EQ(p->marcatori[mPrimoNumero]->pos(), first + QPoint(1, 0));
    EXPECT_EQ(p->marcatori[mRuote]->pos(), wheels + QPoint(1, -1));
    EXPECT_EQ(p->marcatori[mColonnaLontana]->pos(), far);
    for (QLabel* m : p->marcatori) EXPECT_TRUE(QRect(0, 0, 540, 464).contains(m->pos()));
    // Far past the picture's edges they wait at them, whole.
    for (int k = 0; k < 40; ++k) p->UpDownClick(1, true, 64);
    for (int k = 0; k < 40; ++k) p->UpDownClick(3, false, 64);
    for (QLabel* m : p->marcatori) {
        EXPECT_TRUE(QRect(0, 0, 540, 464).contains(m->geometry())) << m->pos().x();
        EXPECT_EQ(m->x(), 540 - m->width());
    }
    EXPECT_EQ(p->marcatori[mPrimoNumero]->y(), 0);
}

TEST_F(Pannello, NumbersAmountsAndWheelsThroughTheControls) {
    avvia();
    parent.show();
    parent.activateWindow();
    QApplication::processEvents();
    p->StampaProcedi();
    p->StaNumGri->cellClicked(2, 3);  // row 2, column 3: 24
    EXPECT_EQ(p->StaNumGri->cellColour(3, 2), plat::clAqua);
    EXPECT_TRUE(p->model().aStaNum[24]);
    p->StaNumGri->cellClicked(2, 3);
    EXPECT_EQ(p->StaNumGri->cellColour(3, 2), plat::clWhite);
    for (int n = 1; n <= 11; ++n) p->StaNumGri->cellClicked((n - 1) / 10, (n - 1) % 10);
    EXPECT_TRUE(rec.records.empty());
    p->StaNumGri->cellClicked(1, 1);  // 12
    EXPECT_EQ(rec.lastMessage(), "troppi numeri!");
    EXPECT_EQ(p->StaNumGri->cellColour(1, 1), plat::clWhite);
    EXPECT_EQ(p->model().nStaNum, 11);

    // Amounts: either separator, the Estratto capped at 200, Enter totals and moves on.
    p->CurrencyEdit[0]->setFocus();
    p->CurrencyEdit[0]->findChild<QLineEdit*>()->selectAll();
    for (QChar ch : QStringLiteral("1.5")) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(p->CurrencyEdit[0], &press);
    }
    EXPECT_DOUBLE_EQ(p->CurrencyEdit[0]->value(), 1.5);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(p->CurrencyEdit[0], &enter);
    EXPECT_DOUBLE_EQ(p->CurrTotale->value(), 1.5);
    EXPECT_EQ(p->CurrencyEdit[0]->text(), QString::fromUtf8("1,50 €"));
    EXPECT_EQ(QApplication::focusWidget(), p->CurrencyEdit[1]);
    p->CurrencyEdit[9]->setFocus();
    QApplication::sendEvent(p->CurrencyEdit[9], &enter);
    EXPECT_EQ(QApplication::focusWidget(), p->btnStampaEsegue);
    p->CurrencyEdit[0]->setValue(250);
    EXPECT_DOUBLE_EQ(p->CurrencyEdit[0]->value(), 200);

    p->CheckListRuote->item(3)->setCheckState(Qt::Checked);
    p->cbxTutte->setChecked(true);
    p->btnStampaEsegue->click();
    EXPECT_EQ(rec.lastMessage(),
              "Attenzione.\r\nNon e' possibile indicare 'Tutte' \r\nassieme alle singole ruote.");
    EXPECT_DOUBLE_EQ(p->CurrTotale->value(), 200);
    p->btnAzzeraRuote->click();
    p->btnAzzeraImporti->click();
    p->btnAzzeraNumeri->click();
    EXPECT_FALSE(p->cbxTutte->isChecked());
    EXPECT_EQ(p->CheckListRuote->item(3)->checkState(), Qt::Unchecked);
    EXPECT_DOUBLE_EQ(p->CurrencyEdit[0]->value(), 0);
    EXPECT_EQ(p->model().nStaNum, 0);
    EXPECT_EQ(p->StaNumGri->cellColour(0, 0), plat::clWhite);
    p->BitBtn3->click();
    EXPECT_FALSE(p->isVisible());
}

TEST_F(Pannello, PrintsTheSlipIntoAPdfAtThePrintersPixels) {
    if (std::system("pdftoppm -v >/dev/null 2>&1") != 0) GTEST_SKIP() << "pdftoppm missing";
    calibra(kCalibrata);
    avvia();
    parent.show();
    p->StampaProcedi();
    CartellaTemporanea dir;
    const std::string pdf = dir.file("scheda.pdf");
    p->printer().setOutputFormat(QPrinter::PdfFormat);
    p->printer().setOutputFileName(QString::fromStdString(pdf));
    p->printer().setResolution(600);
    p->printer().setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                           QMarginsF(10, 15, 10, 10), QPageLayout::Millimeter));
    gioca();
    p->btnStampaEsegue->click();
    ASSERT_EQ(rec.records.size(), 1u);
    EXPECT_EQ(rec.records[0].kind, plat::DialogsRecorder::Record::Print);
    EXPECT_EQ(rec.records[0].printer, &p->printer());
    ASSERT_TRUE(std::filesystem::exists(pdf));
    controllaPdf(pdf, dir.file("pagina"), 10, 15, 150, 600, kCalibrata);
}

// A calibration of the user's that puts marks off the page (the values earlier versions wrote,
// saved with "Registra"): the slip is refused and says why; "Stampa di prova" prints what falls
// on the page and counts the rest, without sending the user to "Taratura", where they are.
TEST_F(Pannello, MarksOffThePageRefuseTheSlipAndTheTestPrintShowsWhereTheMarksLand) {
    if (std::system("pdftoppm -v >/dev/null 2>&1") != 0) GTEST_SKIP() << "pdftoppm missing";
    calibra(kTaraturaPrecedente);
    impostazioni().setValue(QStringLiteral("Stampa/TaraturaRegistrata"), 1);
    avvia();
    parent.show();
    p->StampaProcedi();
    CartellaTemporanea dir;
    const std::string pdf = dir.file("scheda.pdf");
    p->printer().setOutputFormat(QPrinter::PdfFormat);
    p->printer().setOutputFileName(QString::fromStdString(pdf));
    p->printer().setResolution(600);
    p->printer().setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                           QMarginsF(10, 15, 10, 10), QPageLayout::Millimeter));
    gioca();
    p->btnStampaEsegue->click();
    EXPECT_EQ(rec.lastMessage().rfind("Attenzione.\r\nLa scheda non viene stampata: ", 0), 0u)
        << rec.lastMessage();
    EXPECT_NE(rec.lastMessage().find("oltre il bordo sinistro"), std::string::npos);
    EXPECT_NE(rec.lastMessage().find("\"Taratura\""), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(pdf));

    p->BitBtn15->click();
    rec.clear();
    p->btnStampaTar->click();
    ASSERT_TRUE(std::filesystem::exists(pdf));
    const std::string msg = rec.lastMessage();
    EXPECT_EQ(msg.rfind("Stampa di prova: ", 0), 0u) << msg;
    EXPECT_NE(msg.find(" segni su 318 cadono fuori dall'area stampabile della stampante ("),
              std::string::npos)
        << msg;
    EXPECT_EQ(msg.find("Taratura"), std::string::npos) << msg;
    EXPECT_EQ(rec.records.back().message.icon, plat::Icon::Warning);
    // The page holds black where the first number's mark falls.
    const std::string base = dir.file("prova");
    ASSERT_EQ(
        std::system(("pdftoppm -r 50 -gray -singlefile '" + pdf + "' '" + base + "'").c_str()), 0);
    int w = 0, h = 0;
    std::vector<uint8_t> black = schedetest::leggiPgm(base + ".pgm", w, h);
    ASSERT_FALSE(black.empty());
    const CalibrazionePannello def = kTaraturaPrecedente;
    const QPointF o = p->printer().pageRect(QPrinter::DevicePixel).topLeft();
    const int x = static_cast<int>((o.x() + def.NumOOrg + def.NumGDim / 2.0) * 50 / 600);
    const int y = static_cast<int>((o.y() + def.NumVOrg + def.NumGDim / 2.0) * 50 / 600);
    EXPECT_TRUE(black[static_cast<std::size_t>(y) * w + x]);

    rec.clear();
    rec.printAnswers = {false};
    p->BitBtn16Click();
    p->btnStampaEsegueClick();
    EXPECT_TRUE(rec.messages().empty()) << "cancelled: nothing happens";
}

// A fresh installation, and one that an earlier version left with its start-up values: the
// defaults of the printer chosen give a clean test print, every mark and the caption on the
// page, and then the slip prints.
TEST_F(Pannello, FromAFreshInstallationTheTestPrintIsCleanAndTheSlipPrints) {
    if (std::system("pdftoppm -v >/dev/null 2>&1") != 0) GTEST_SKIP() << "pdftoppm missing";
    for (bool precedente : {false, true}) {
        SCOPED_TRACE(precedente ? "earlier start-up values" : "no key");
        QSettings(QStringLiteral("Calvento"), QStringLiteral("Bramisto")).clear();
        if (precedente) calibra(kTaraturaPrecedente);
        delete p;
        p = new PannelloSchedina(&parent);
        avvia();
        parent.show();
        p->StampaProcedi();
        CartellaTemporanea dir;
        const std::string prova = dir.file("prova.pdf"), scheda = dir.file("scheda.pdf");
        // Another resolution than the one the defaults were first worked out for.
        p->printer().setOutputFormat(QPrinter::PdfFormat);
        p->printer().setResolution(300);
        p->printer().setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                               QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter));
        p->printer().setOutputFileName(QString::fromStdString(prova));
        p->BitBtn15->click();
        rec.clear();
        p->btnStampaTar->click();
        EXPECT_TRUE(rec.messages().empty()) << rec.lastMessage();
        const CalibrazionePannello def = predefinitaDi(p->printer());
        EXPECT_EQ(p->model().cal, def);
        EXPECT_EQ(p->EditS[5]->text(), QString::number(def.NumGDim));
        ASSERT_TRUE(std::filesystem::exists(prova));
        // 318 discs, and the caption's letters above them.
        ASSERT_EQ(std::system(("pdftoppm -r 300 -gray -singlefile '" + prova + "' '" +
                               dir.file("prova") + "'")
                                  .c_str()),
                  0);
        int w = 0, h = 0;
        const auto black = schedetest::leggiPgm(dir.file("prova") + ".pgm", w, h);
        int dischi = 0, lettere = 0;
        const double oy = 5 / 25.4 * 300;
        for (const auto& m : schedetest::macchie(black, w, h))
            (m.cy > oy + def.NumVOrg - def.NumVDif ? dischi : lettere) += 1;
        EXPECT_EQ(dischi, 318);
        EXPECT_GE(lettere, 8) << "\"Scheda n. 1\"";
        if (!precedente)
            std::filesystem::copy_file(prova, std::string(SHOT_DIR) + "/pannello_prova.pdf",
                                       std::filesystem::copy_options::overwrite_existing);
        p->BitBtn16->click();
        EXPECT_FALSE(p->Panel74->isVisible());
        p->printer().setOutputFileName(QString::fromStdString(scheda));
        gioca();
        rec.clear();
        p->btnStampaEsegue->click();
        EXPECT_TRUE(rec.messages().empty()) << rec.lastMessage();
        EXPECT_TRUE(std::filesystem::exists(scheda));
        // The earlier values stay in the registry until "Registra".
        if (precedente) {
            EXPECT_EQ(impostazioni().value("Stampa/DimeGlobNumeri").toInt(), 1609);
        }
    }
}

// Held down, an arrow steps further the longer it is held; a click steps one pixel.
TEST_F(Pannello, AHeldArrowSpeedsUpAndAClickStepsOnce) {
    avvia();
    parent.show();
    p->StampaProcedi();
    p->BitBtn15->click();
    QToolButton* su = p->frecce[1][0];
    const int prima = p->EditS[1]->text().toInt();
    su->click();
    EXPECT_EQ(p->EditS[1]->text().toInt(), prima + 1);
    // Each repeat changes the field once: more pixels than repeats is the speeding up.
    int ripetizioni = 0;
    QObject::connect(p->EditS[1], &QLineEdit::textChanged, [&] { ++ripetizioni; });
    QTest::mousePress(su, Qt::LeftButton);
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 2500) QTest::qWait(20);
    QTest::mouseRelease(su, Qt::LeftButton);
    const int dopo = p->EditS[1]->text().toInt();
    EXPECT_GT(ripetizioni, 0);
    EXPECT_GT(dopo - (prima + 1), ripetizioni);
    // Let go, it stops; a click is one pixel again.
    QTest::qWait(200);
    EXPECT_EQ(p->EditS[1]->text().toInt(), dopo);
    su->click();
    EXPECT_EQ(p->EditS[1]->text().toInt(), dopo + 1);
}

// "Chiudi" of "Taratura" with a change neither test-printed nor saved: "Annulla" stays, "No"
// drops it, "Sì" saves it; either way the panel closes.
TEST_F(Pannello, ChiudiAsksAboutChangesNeitherTestPrintedNorSaved) {
    calibra(kCalibrata);
    avvia();
    parent.show();
    p->StampaProcedi();
    p->BitBtn15->click();
    p->frecce[2][0]->click();
    rec.answers = {plat::Button::Cancel};
    p->BitBtn16->click();
    ASSERT_EQ(rec.messages(), std::vector<std::string>{PannelloModel::kDomandaChiudi});
    EXPECT_TRUE(p->Panel74->isVisible());
    EXPECT_EQ(p->EditS[2]->text(), "301");
    rec.answers = {plat::Button::No};
    p->BitBtn16->click();
    EXPECT_FALSE(p->Panel74->isVisible());
    p->BitBtn15->click();
    EXPECT_EQ(p->EditS[2]->text(), "300");
    p->frecce[2][0]->click();
    rec.answers = {plat::Button::Yes};
    p->BitBtn16->click();
    EXPECT_FALSE(p->Panel74->isVisible());
    EXPECT_EQ(impostazioni().value("Stampa/DiffOrizNumeri").toInt(), 301);
    EXPECT_EQ(rec.messages().size(), 3u);
}

// The total follows the amounts as they are typed, left with Tab or set.
TEST_F(Pannello, TheTotalFollowsEveryChangeOfAnAmount) {
    avvia();
    parent.show();
    parent.activateWindow();
    QApplication::processEvents();
    p->StampaProcedi();
    auto scrivi = [&](int field, const QString& text) {
        p->CurrencyEdit[field]->setFocus();
        p->CurrencyEdit[field]->findChild<QLineEdit*>()->selectAll();
        for (QChar ch : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(p->CurrencyEdit[field], &press);
        }
    };
    scrivi(1, QStringLiteral("2,5"));
    EXPECT_DOUBLE_EQ(p->CurrTotale->value(), 2.5) << "while typing, without Enter";
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(p->CurrencyEdit[1], &tab);
    EXPECT_DOUBLE_EQ(p->CurrTotale->value(), 2.5);
    scrivi(6, QStringLiteral("1.5"));
    EXPECT_DOUBLE_EQ(p->CurrTotale->value(), 4);
    p->CurrencyEdit[9]->setValue(0.5);
    EXPECT_DOUBLE_EQ(p->CurrTotale->value(), 4.5);
    p->btnAzzeraImporti->click();
    EXPECT_DOUBLE_EQ(p->CurrTotale->value(), 0);
    // The checks use the same sum.
    scrivi(0, QStringLiteral("0,25"));
    p->btnStampaEsegue->click();
    EXPECT_EQ(rec.lastMessage(), "Attenzione.\r\nLa giocata minima e' 50 centesimi.");
    EXPECT_DOUBLE_EQ(p->CurrTotale->value(), 0.25);
}

// Through the print queue of the tests' own CUPS server (scripts/test starts it).
TEST_F(Pannello, PrintsTheSlipThroughAPrintQueue) {
    const char* queue = std::getenv("MEROLAN_TEST_PRINTER");
    const char* out = std::getenv("MEROLAN_TEST_PDF_DIR");
    if (!queue || !out) GTEST_SKIP() << "no print queue of the tests";
    namespace fs = std::filesystem;
    p->printer().setPrinterName(QString::fromUtf8(queue));
    ASSERT_TRUE(p->printer().isValid());
    // The calibration in pixels of the queue's resolution.
    const int dpi = p->printer().resolution();
    CalibrazionePannello c = kCalibrata;
    for (const ValoreTaratura& v : kValoriTaratura) c.*v.globale = c.*v.globale * dpi / 600;
    calibra(c);
    avvia();
    parent.show();
    p->StampaProcedi();
    gioca();
    auto start = fs::file_time_type::clock::now() - std::chrono::seconds(1);
    p->btnStampaEsegueClick();
    EXPECT_TRUE(rec.messages().empty());
    std::string pdf;
    for (int wait = 0; wait < 600 && pdf.empty(); ++wait) {
        QThread::msleep(100);
        for (const auto& e : fs::directory_iterator(out))
            if (e.path().filename().string().starts_with("Scheda_n") &&
                fs::last_write_time(e.path()) >= start && fs::file_size(e.path()) > 0)
                pdf = e.path().string();
    }
    ASSERT_FALSE(pdf.empty());
    QThread::msleep(500);  // the file complete
    CartellaTemporanea dir;
    const QRectF paper = p->printer().paperRect(QPrinter::Millimeter);
    const QRectF page = p->printer().pageRect(QPrinter::Millimeter);
    controllaPdf(pdf, dir.file("coda"), page.left() - paper.left(), page.top() - paper.top(), 150,
                 dpi, c);
    // A copy to look at.
    std::filesystem::copy_file(pdf, std::string(SHOT_DIR) + "/pannello_coda.pdf",
                               std::filesystem::copy_options::overwrite_existing);
}

// Pictures of both panels, to look at.
TEST_F(Pannello, ScreenshotsOfBothPanels) {
    avvia();
    parent.show();
    p->StampaProcedi();
    for (int n : {3, 17, 45, 88}) p->StaNumGri->cellClicked((n - 1) / 10, (n - 1) % 10);
    p->CurrencyEdit[1]->setValue(1);
    p->CurrencyEditClick();
    p->CheckListRuote->item(7)->setCheckState(Qt::Checked);
    QApplication::processEvents();
    EXPECT_TRUE(p->grab().save(QString::fromUtf8(SHOT_DIR "/pannello_schedina.png")));
    p->BitBtn15Click();
    QApplication::processEvents();
    EXPECT_TRUE(p->grab().save(QString::fromUtf8(SHOT_DIR "/pannello_taratura.png")));
}

// A print holds the event loop while it renders: the main window has first painted what was
// pending, the part the print dialog covered, so that no ghost of the dialog stays on the
// screen while the slip or the test print is made.
TEST_F(Pannello, TheWindowIsRepaintedBeforeAPrintRenders) {
    calibra(kCalibrata);
    avvia();
    parent.show();
    p->StampaProcedi();
    QApplication::processEvents();
    CartellaTemporanea dir;
    p->printer().setOutputFormat(QPrinter::PdfFormat);
    p->printer().setOutputFileName(QString::fromStdString(dir.file("scheda.pdf")));
    p->printer().setResolution(600);
    p->printer().setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                           QMarginsF(10, 15, 10, 10), QPageLayout::Millimeter));
    gioca();
    const struct {
        const char* what;
        QPushButton* button;
    } cases[] = {{"Stampa", p->btnStampaEsegue}, {"Stampa di prova", p->btnStampaTar}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        if (k.button == p->btnStampaTar) p->BitBtn15Click();
        QApplication::processEvents();
        testsupport::Pitture pitture;
        parent.update();
        bool visto = false;
        p->model().stampante = [&]() -> std::unique_ptr<Stampante> {
            auto s = std::make_unique<schedetest::StampanteSpia>(p->printer());
            s->primo = [&] {
                visto = true;
                EXPECT_TRUE(pitture.dipinta(&parent));
            };
            return s;
        };
        rec.clear();
        rec.printAnswers = {true};
        k.button->click();
        EXPECT_TRUE(visto);
    }
}

int main(int argc, char** argv) {
    // Settings written by the tests stay in a folder of their own.
    CartellaTemporanea config("pannello_config");
    setenv("XDG_CONFIG_HOME", config.str().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
