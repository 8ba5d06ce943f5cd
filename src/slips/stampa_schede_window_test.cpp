#include "stampa_schede_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QTimer>

#include "dialogs.h"
#include "hgrid.h"
#include "schede_test_util.h"

using namespace schede;
using schedetest::ora;
using schedetest::scrivi;
using schedetest::TempDir;

namespace {

// Pixels that are exactly black: the marks; the blank slip is printed in red.
int neri(const QImage& img) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if ((img.pixel(x, y) & 0xFFFFFF) == 0) ++n;
    return n;
}

class Finestra : public ::testing::Test {
  protected:
    TempDir dir;
    plat::DialogsRecorder rec;
};

}  // namespace

TEST_F(Finestra, ShowsTheLibraryAndThePreviewOfTheFirstSystem) {
    scrivi(dir, "ambi.csv", "Ambi per Roma\r\n5;17;23\r\n44;58;61;79\r\n", ora(2024, 5, 1, 10, 0));
    scrivi(dir, "vecchio.csv", "1;2\r\n", ora(2024, 1, 1, 10, 0));
    TfrmStampaSchede w(dir.str());
    EXPECT_EQ(w.windowTitle(), "Gestione Stampa Schedine");
    EXPECT_EQ(w.size(), QSize(1015, 681));
    EXPECT_EQ(w.sgr_ListaSistemi->cell(0, 0), "Descrizione Sistema");
    EXPECT_EQ(w.sgr_ListaSistemi->cell(0, 1), "Ambi per Roma");
    EXPECT_EQ(w.sgr_ListaSistemi->cell(1, 1), "2");
    EXPECT_EQ(w.sgr_ListaSistemi->cell(0, 2), "vecchio");
    EXPECT_EQ(w.sgr_Sistema->cell(0, 0), "n.");
    EXPECT_EQ(w.sgr_Sistema->cell(3, 1), "23");
    EXPECT_EQ(w.edt_MargineSx->text(), "7,40");
    EXPECT_TRUE(w.cbxRuota[kTutte]->isChecked());

    const QImage& preview = w.anteprima();
    EXPECT_EQ(preview.size(), QSize(300, 612));
    int oneDisc = neri(preview) / 4;  // three numbers and "Tutte"
    EXPECT_GT(oneDisc, 20);

    // The option fields redraw at once and are corrected by the redraw.
    w.edt_Importi[0]->setText("0,4");
    EXPECT_EQ(w.edt_Importi[0]->text(), "0,35");
    EXPECT_EQ(w.edt_Importo->text(), "0,35");
    EXPECT_EQ(neri(w.anteprima()), oneDisc * 7);
    w.UpD_EstrattoClick(0, true);
    EXPECT_EQ(w.edt_Importi[0]->text(), "0,50");
    w.UpD_Importo10Click(true);
    EXPECT_EQ(w.Edt_Importo10->text(), "1,00");

    QDir().mkpath(QStringLiteral(REPO_BUILD_DIR));
    w.grab().save(QStringLiteral(REPO_BUILD_DIR "/stampa_schede.png"));

    // Selecting a row of the combination grid redraws once the timer runs.
    w.sgr_SistemaSelectCell(2);
    EXPECT_TRUE(w.timer()->isActive());
    w.model().TimerTick(QDateTime::currentMSecsSinceEpoch() + 1000);
    EXPECT_FALSE(w.model().timerAttivo);

    w.sgr_ListaSistemiSelectCell(2);
    EXPECT_EQ(w.sgr_Sistema->cell(1, 1), "1");
    EXPECT_FALSE(w.pnlPagine->isVisibleTo(&w));
}

TEST_F(Finestra, CalibrationArrowsAndChecksBeforePrinting) {
    TfrmStampaSchede w(dir.str());
    w.calibraClick(CampoCalibrazione::MargineSx, true);
    EXPECT_EQ(w.edt_MargineSx->text(), "7,45");
    // The calibration sheet: 90 numbers among the marks, and the choices as they were.
    EXPECT_TRUE(w.cbxRuota[kTutte]->isChecked());
    EXPECT_FALSE(w.cbxRuota[1]->isChecked());
    EXPECT_FALSE(w.cbx5Minuti->isChecked());

    rec.clear();
    w.edt_Importi[1]->setText("0,07");  // corrected to 0.05 by the redraw
    w.edt_Importi[0]->setText("0,50");
    w.btnStampaSistemaClick();
    ASSERT_EQ(rec.messages().size(), 1u);
    EXPECT_EQ(rec.lastMessage().rfind("Il Totale non è valido", 0), 0u);
}

TEST_F(Finestra, PrintsTheChosenSlipIntoAPdf) {
    scrivi(dir, "s.csv", "1;2;3\r\n10;20;30\r\n45;89;90\r\n");
    TfrmStampaSchede w(dir.str());
    std::string pdf = dir.file("uscita.pdf");
    w.printer().setOutputFormat(QPrinter::PdfFormat);
    w.printer().setOutputFileName(QString::fromStdString(pdf));
    int asked = 0;
    w.model().tipoStampa = [&](int righe) -> std::optional<SceltaStampa> {
        asked = righe;
        return SceltaStampa{0, 2, 2, true};
    };
    w.edt_Importi[0]->setText("1");
    rec.printAnswers = {true};
    w.btnStampaSistemaClick();
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(rec.lastMessage(), "Schede inviate alla stampante : 1");
    EXPECT_GT(plat::readFileBytes(pdf).size(), 500u);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
