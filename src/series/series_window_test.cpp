// The rotating-series window under the offscreen platform: its controls bound to the model, a
// computation through its button, the detail panel, Esc, the two printouts and "modi rep";
// screenshots and PDFs for a look.
#include "series_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>

#include "cartella_temporanea.h"
#include "dialogs.h"
#include "hgrid.h"
#include "qt_dialogs.h"
#include "report.h"
#include "report_designer.h"
#include "text.h"
#include "tsv_import.h"

namespace {

namespace fs = std::filesystem;
using serie::SerieModel;

// Sets the Tuesday, Thursday and Saturday flags as the test utilities do, without setting
// TotGiorni.
arch::GiorniEstrazione giorni() {
    arch::GiorniEstrazione g;
    g.aEsGiorni[3] = g.aEsGiorni[5] = g.aEsGiorni[7] = true;
    return g;
}

class Finestra : public ::testing::Test {
  protected:
    void SetUp() override {
        // QApplication keeps its argc and argv for its whole life, so they are static, and it is
        // created only once per process because qApp outlives each test.
        static int argc = 1;
        static char arg0[] = "series_window_test";
        static char* argv[] = {arg0, nullptr};
        if (!qApp) new QApplication(argc, argv);
        // Every window of this fixture uses the real archive and an empty folder.
        w = std::make_unique<TForm6>(arch::archivioReale(), g, "");
        // A program-requested show, so showEvent runs FormShow before the first check.
        w->show();
        QApplication::processEvents();
    }
    // A screenshot beside the test, when SERIE_SCREENSHOTS names a folder.
    void foto(const std::string& nome) {
        if (const char* d = std::getenv("SERIE_SCREENSHOTS"))
            w->grab().save(QString::fromStdString(std::string(d) + "/" + nome + ".png"));
    }
    arch::GiorniEstrazione g = giorni();
    // Tests read its records to learn which messages the window produced and check that none
    // appeared where none is expected.
    plat::DialogsRecorder dialogs;
    std::unique_ptr<TForm6> w;
};

// The opening state: last draw selected, the first option in each group, all months ticked and
// only Bari selected; then a default computation and its detail.
TEST_F(Finestra, ComparsaECalcoloPredefinito) {
    EXPECT_EQ(w->windowTitle(), "Serie rotanti");
    EXPECT_EQ(w->size(), QSize(566, 459));
    EXPECT_EQ(w->ComboBox1()->count(), arch::archivioReale().TotEst);
    EXPECT_EQ(w->ComboBox1()->currentIndex(), arch::archivioReale().TotEst - 1);
    EXPECT_TRUE(w->GroupAnalisi(0)->isChecked());
    EXPECT_TRUE(w->GroupDispo(0)->isChecked());
    EXPECT_TRUE(w->GroupCombi(0)->isChecked());
    EXPECT_TRUE(w->CheckBoxAll()->isChecked());
    EXPECT_EQ(w->Ruota(1)->styleSheet(), "color: red;");
    EXPECT_EQ(w->Ruota(2)->styleSheet(), "color: green;");
    EXPECT_FALSE(w->Button1()->isVisible());
    w->findChild<QPushButton*>("btnCalcola")->click();
    QApplication::processEvents();
    EXPECT_TRUE(dialogs.records.empty()) << dialogs.lastMessage();
    // The header row plus the forecast rows for a single wheel.
    EXPECT_EQ(w->Grid1()->rowCount(), 6);
    EXPECT_TRUE(w->Grid1()->cell(0, 1).startsWith("Bari:  "));
    EXPECT_FALSE(w->Tempi()->cell(0, 1).isEmpty());
    EXPECT_FALSE(w->PanelEla()->isVisible());
    foto("ritardo_un_numero");
    w->btnDettaglClick();
    EXPECT_TRUE(w->Panel1()->isVisible());
    EXPECT_GE(w->Grid2()->rowCount(), 2);
    foto("dettaglio");
    // Esc closes the window also while the detail panel is shown.
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Sent to a grid inside the detail panel, not to the dialog itself.
    QApplication::sendEvent(w->Grid2(), &esc);
    QApplication::processEvents();
    EXPECT_FALSE(w->isVisible());
}

// The cases run one after another on a single window, so each starts from the settings the
// previous one left; the 11-wheel case also uses a cycle of 3.
TEST_F(Finestra, OgniTipoDiRicerca) {
    const struct {
        const char* nome;
        int analisi, dispo, combi, ruota;
    } casi[] = {
        {"frequenza_un_numero", 1, 0, 0, 1},   {"ritardo_due_numeri", 0, 1, 0, 5},
        {"ritardo_ambo_tutte", 0, 1, 1, 13},   {"frequenza_ambo", 1, 1, 1, 8},
        {"frequenza_ambo_tutte", 1, 1, 1, 13}, {"frequenza_due_numeri_11_ruote", 1, 1, 0, 12},
    };
    for (const auto& c : casi) {
        w->GroupAnalisi(c.analisi)->setChecked(true);
        w->GroupDispo(c.dispo)->setChecked(true);
        w->GroupCombi(c.combi)->setChecked(true);
        w->Ruota(c.ruota)->click();
        w->Edit1()->setText(c.ruota == 12 ? "3" : "1");
        w->btnCalcolClick();
        QApplication::processEvents();
        EXPECT_TRUE(dialogs.records.empty()) << c.nome << ": " << dialogs.lastMessage();
        // The 11-wheel search fills many more rows and leaves the detail button disabled.
        EXPECT_EQ(w->Grid1()->rowCount(), c.ruota == 12 ? 56 : 6) << c.nome;
        EXPECT_EQ(w->btnDettagli()->isEnabled(), c.ruota != 12) << c.nome;
        // The last column's header follows the chosen measure.
        EXPECT_EQ(w->Grid1()->cell(8, 0), c.analisi ? "Freq." : "Ritardo") << c.nome;
        foto(c.nome);
        if (c.ruota == 13) {
            // The hit rows name the wheel of the ambo.
            w->btnDettaglClick();
            EXPECT_TRUE(w->Grid2()->cell(0, 1).contains(":")) << c.nome;
            foto(std::string(c.nome) + "_dettaglio");
            w->btnDetChiudiClick();
            EXPECT_FALSE(w->Panel1()->isVisible());
        }
    }
    // After the loop the 11-wheel result is loaded; calling the handler directly goes around the
    // disabled button.
    w->btnDettaglClick();
    QApplication::processEvents();
    foto("dettaglio_11_ruote");
}

// Wheel 13 with the default settings is not a combination the model handles, and the message names
// it.
TEST_F(Finestra, CombinazioneNonPrevistaETutti) {
    w->Ruota(13)->click();
    w->btnCalcolClick();
    EXPECT_EQ(dialogs.lastMessage(), "Le condizioni impostate \r\nnon sono previste.");
    EXPECT_FALSE(w->PanelEla()->isVisible());
    // Clicking wheel 13 moved the selection to it, so Bari turns green.
    EXPECT_EQ(w->Ruota(13)->styleSheet(), "color: red;");
    EXPECT_EQ(w->Ruota(1)->styleSheet(), "color: green;");
    w->CheckBoxAll()->click();  // unticked: every month unticked
    for (int m = 1; m <= 12; ++m) EXPECT_FALSE(w->CheckBox(m)->isChecked());
    w->hide();
    // The new show runs FormShow, which ticks all the months again and selects Bari again, as the
    // checks below expect.
    w->show();
    QApplication::processEvents();
    for (int m = 1; m <= 12; ++m) EXPECT_TRUE(w->CheckBox(m)->isChecked());
    EXPECT_EQ(w->Ruota(1)->styleSheet(), "color: red;");
    EXPECT_EQ(w->Ruota(13)->styleSheet(), "color: green;");
}

// Every box of a computation opens with the busy panel already hidden, so that it is not left
// drawn behind the box.
TEST_F(Finestra, IlPannelloOccupatoSpariscePrimaDiOgniAvviso) {
    // Records, at each message, whether the busy panel is visible at that moment.
    struct Osservatore : plat::DialogsRecorder {
        QWidget* pannello = nullptr;
        std::vector<bool> visibile;
        plat::Button message(const plat::MessageRequest& r) override {
            visibile.push_back(pannello->isVisible());
            return DialogsRecorder::message(r);
        }
    };
    const struct {
        const char* caso;
        int ruota, estrazione;
        const char* ciclo;
        const char* avviso;
    } casi[] = {
        {"combinazione non prevista", 13, -1, "1",
         "Le condizioni impostate \r\nnon sono previste."},
        {"nessuna serie", 11, 0, "1", "Nessuna serie trovata sulla ruota Nazionale."},
        {"errore di conversione", 1, -1, "abc", "'abc' is not a valid integer value"},
    };
    for (const auto& c : casi) {
        // A fresh recorder for each case, so exactly one message is expected from it.
        Osservatore o;
        o.pannello = w->PanelEla();
        w->Ruota(c.ruota)->click();
        // A value of -1 keeps the current draw; 0 selects the oldest draw, for which the Nazionale
        // wheel has no series.
        if (c.estrazione >= 0) w->ComboBox1()->setCurrentIndex(c.estrazione);
        w->Edit1()->setText(c.ciclo);
        w->btnCalcolClick();
        ASSERT_EQ(o.visibile.size(), 1u) << c.caso;
        EXPECT_FALSE(o.visibile[0]) << c.caso;
        EXPECT_NE(o.lastMessage().find(c.avviso), std::string::npos)
            << c.caso << ": " << o.lastMessage();
        EXPECT_FALSE(w->PanelEla()->isVisible()) << c.caso;
    }
}

// The window working in a folder of its own that holds the two templates.
class StampaFinestra : public Finestra {
  protected:
    // The folder and its copied templates exist before the base SetUp builds the window.
    void SetUp() override {
        dir_ = std::make_unique<testsupport::CartellaTemporanea>(
            "stampa_serie", testsupport::CartellaTemporanea::Entra::Si);
        dir_->copiaDaInstallazione(SerieModel::kModelloRisultati);
        dir_->copiaDaInstallazione(SerieModel::kModelloDettaglio);
        Finestra::SetUp();
    }
    void TearDown() override {
        // The window goes before the folder it works in.
        w.reset();
        dir_.reset();
    }
    // The records of "Band2" of a prepared report, each as the texts of its objects by name.
    static std::vector<std::map<std::string, std::string>> righe(const plat::PreparedReport& r) {
        std::vector<std::map<std::string, std::string>> out;
        for (const plat::PreparedPage& p : r.pages)
            for (const plat::PlacedBand& b : p.bands) {
                if (b.name != "Band2") continue;
                std::map<std::string, std::string> v;
                for (const plat::PlacedObject& o : p.objects)
                    if (o.object.band == "Band2" && o.object.top >= b.top - 1e-6 &&
                        o.object.top < b.top + b.height - 1e-6)
                        v[o.object.name] = o.object.text;
                out.push_back(std::move(v));
            }
        return out;
    }
    // A PDF of the report beside the screenshots, when SERIE_SCREENSHOTS names a folder.
    void pdf(plat::Report& r, const std::string& nome) {
        if (const char* d = std::getenv("SERIE_SCREENSHOTS")) {
            EXPECT_TRUE(r.exportPdf(std::string(d) + "/" + nome + ".pdf"));
        }
    }
    std::unique_ptr<testsupport::CartellaTemporanea> dir_;
    plat::ReportRecorder report;
};

TEST_F(StampaFinestra, StampaSuCartaEDettagliInAnteprima) {
    w->btnStampaClick();
    // Printing before any computation gives this message and opens no preview.
    EXPECT_EQ(dialogs.lastMessage(), "Per stampare occorre calcolare la previsione.");
    EXPECT_TRUE(report.previews.empty());
    dialogs.clear();

    const struct {
        int analisi, dispo, ruota;
        const char* nome;
    } casi[] = {{0, 0, 1, "ritardo_un_numero"},
                {1, 1, 13, "frequenza_ambo_tutte"},
                {0, 1, 12, "ritardo_due_numeri_11_ruote"}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        w->GroupAnalisi(c.analisi)->setChecked(true);
        w->GroupDispo(c.dispo)->setChecked(true);
        w->GroupCombi(c.ruota == 13 ? 1 : 0)->setChecked(true);
        w->Ruota(c.ruota)->click();
        w->btnCalcolClick();
        ASSERT_TRUE(dialogs.records.empty()) << dialogs.lastMessage();

        w->findChild<QPushButton*>("btnStampa")->click();
        ASSERT_EQ(report.previews.size(), 1u);
        const auto risultati = righe(report.previews[0]);
        // One Band2 record for each result row, without the header.
        ASSERT_EQ(static_cast<int>(risultati.size()), w->Grid1()->rowCount() - 1);
        // Object Memo2<col> carries column col of the grid, for columns 0 to 8.
        for (int r = 1; r < w->Grid1()->rowCount(); ++r)
            for (int col = 0; col <= 8; ++col)
                EXPECT_EQ(
                    risultati[static_cast<std::size_t>(r - 1)].at("Memo2" + std::to_string(col)),
                    plat::us(w->Grid1()->cell(col, r)));
        pdf(w->frReport1, std::string("stampa_") + c.nome);

        w->btnDettaglClick();
        w->findChild<QPushButton*>("btnDetStampa")->click();
        ASSERT_EQ(report.previews.size(), 2u);
        const auto dettaglio = righe(report.previews[1]);
        ASSERT_EQ(static_cast<int>(dettaglio.size()), w->Grid2()->rowCount() - 1);
        EXPECT_EQ(dettaglio[0].at("Memo20"), plat::us(w->Grid2()->cell(0, 1)));
        pdf(w->frReport2, std::string("dettaglio_") + c.nome);
        w->btnDetChiudiClick();
        EXPECT_TRUE(dialogs.records.empty()) << dialogs.lastMessage();
        // Cleared so that the next case again finds its previews at indexes 0 and 1.
        report.previews.clear();
    }
}

TEST_F(StampaFinestra, ModelloMancanteUnErroreENessunaAnteprima) {
    fs::remove(dir_->file(SerieModel::kModelloDettaglio));
    w->btnCalcolClick();
    w->btnDetStampaClick();
    ASSERT_EQ(dialogs.records.size(), 1u);
    // An rfind at position 0 checks that the message begins with this text.
    EXPECT_EQ(dialogs.lastMessage().rfind("Impossibile caricare il modello di stampa "
                                          "\"StaSerieDet.frf\"",
                                          0),
              0u)
        << dialogs.lastMessage();
    EXPECT_TRUE(report.previews.empty());
    // The result printout is not touched by it.
    w->btnStampaClick();
    EXPECT_EQ(report.previews.size(), 1u);
}

TEST_F(StampaFinestra, ModiRepApreIlDesignerSulModelloDeiRisultati) {
    EXPECT_FALSE(w->Button1()->isVisible());
    // With the marker file in its folder, a new window shows "modi rep".
    plat::writeFileBytes(dir_->file(SerieModel::kMarcatore), "");
    auto nuova = std::make_unique<TForm6>(arch::archivioReale(), g, dir_->cartella());
    w = std::move(nuova);
    w->show();
    QApplication::processEvents();
    ASSERT_TRUE(w->Button1()->isVisible());
    // Before any printout the designer opens empty.
    w->Button1()->click();
    ASSERT_EQ(report.designs.size(), 1u);
    // No template has been loaded yet, so the designer gets an empty name.
    EXPECT_EQ(report.designs[0], "");
    w->btnCalcolClick();
    // The failed or detail loads go to frReport2 only, so frReport1 still holds the result
    // template when the designer opens.
    w->btnDetStampaClick();
    w->btnStampaClick();
    w->btnDetStampaClick();
    w->Button1()->click();
    ASSERT_EQ(report.designs.size(), 2u);
    EXPECT_EQ(fs::path(report.designs[1]).filename(), SerieModel::kModelloRisultati);
    EXPECT_TRUE(dialogs.records.empty()) << dialogs.lastMessage();
    // The designer itself on both templates, for a look.
    if (const char* d = std::getenv("SERIE_SCREENSHOTS"))
        for (const char* nome : {SerieModel::kModelloRisultati, SerieModel::kModelloDettaglio}) {
            plat::ReportDesigner designer;
            ASSERT_TRUE(designer.openFile(dir_->file(nome)));
            designer.selectItem("Memo21");
            designer.show();
            QApplication::processEvents();
            designer.grab().save(
                QString::fromStdString(std::string(d) + "/designer_" + nome + ".png"));
        }
}

}  // namespace
