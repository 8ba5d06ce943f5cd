// The rotating-series window under the offscreen platform: its controls bound to the model, a
// computation through its button, the detail panel, Esc; screenshots for a look.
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

#include "dialogs.h"
#include "hgrid.h"
#include "tsv_import.h"

namespace {

arch::GiorniEstrazione giorni() {
    arch::GiorniEstrazione g;
    g.aEsGiorni[3] = g.aEsGiorni[5] = g.aEsGiorni[7] = true;
    return g;
}

class Finestra : public ::testing::Test {
  protected:
    void SetUp() override {
        static int argc = 1;
        static char arg0[] = "series_window_test";
        static char* argv[] = {arg0, nullptr};
        if (!qApp) new QApplication(argc, argv);
        w = std::make_unique<TForm6>(arch::archivioReale(), g, "");
        w->show();
        QApplication::processEvents();
    }
    // A screenshot beside the test, when SERIE_SCREENSHOTS names a folder.
    void foto(const std::string& nome) {
        if (const char* d = std::getenv("SERIE_SCREENSHOTS"))
            w->grab().save(QString::fromStdString(std::string(d) + "/" + nome + ".png"));
    }
    arch::GiorniEstrazione g = giorni();
    plat::DialogsRecorder dialogs;
    std::unique_ptr<TForm6> w;
};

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
    QApplication::sendEvent(w->Grid2(), &esc);
    QApplication::processEvents();
    EXPECT_FALSE(w->isVisible());
}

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
        EXPECT_EQ(w->Grid1()->rowCount(), c.ruota == 12 ? 56 : 6) << c.nome;
        EXPECT_EQ(w->btnDettagli()->isEnabled(), c.ruota != 12) << c.nome;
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
    w->btnDettaglClick();
    QApplication::processEvents();
    foto("dettaglio_11_ruote");
}

TEST_F(Finestra, CombinazioneNonPrevistaETutti) {
    w->Ruota(13)->click();
    w->btnCalcolClick();
    EXPECT_EQ(dialogs.lastMessage(), "Le condizioni impostate \r\nnon sono previste.");
    EXPECT_FALSE(w->PanelEla()->isVisible());
    EXPECT_EQ(w->Ruota(13)->styleSheet(), "color: red;");
    EXPECT_EQ(w->Ruota(1)->styleSheet(), "color: green;");
    w->CheckBoxAll()->click();  // unticked: every month unticked
    for (int m = 1; m <= 12; ++m) EXPECT_FALSE(w->CheckBox(m)->isChecked());
    w->hide();
    w->show();
    QApplication::processEvents();
    for (int m = 1; m <= 12; ++m) EXPECT_TRUE(w->CheckBox(m)->isChecked());
    EXPECT_EQ(w->Ruota(1)->styleSheet(), "color: red;");
    EXPECT_EQ(w->Ruota(13)->styleSheet(), "color: green;");
}

}  // namespace
