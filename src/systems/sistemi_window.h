#pragma once
// The systems window "Sistemistica": the reduced systems of the folder "sistemi", filled with
// the numbers of one wheel ranked by frequency or delay or with the user's own numbers, each
// column verified on the wheel, printed through "StaSis1.frf" or handed to the play-slip print
// manager. The model holds the state; the window binds the controls.
#include <QDialog>
#include <array>
#include <functional>

#include "report.h"
#include "report_cells.h"
#include "sistemi_model.h"
#include "voci_estrazioni.h"

class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;
namespace plat {
class HGrid;
class VociModel;
}  // namespace plat

class TForm11 : public QDialog {
    Q_OBJECT
  public:
    explicit TForm11(const arch::Archivio& archivio, QWidget* parent = nullptr,
                     sistemi::SistemiModel::Avvisi avvisi = sistemi::SistemiModel::Avvisi::Mostra);
    ~TForm11() override;

    sistemi::SistemiModel& model() { return model_; }

    // Handlers.
    void FormCreate();
    void FormShow();
    void FormKeyPress(int key);
    void Grid1SelectCell(int col, int row);
    void btnRuota1Click(int w);
    void ComboBox1Change();
    void btnAnaFreClick();
    void btnAnaRitClick();
    void btnAnaPerClick();
    void BitBtnCancellaClick();
    void BitBtnAnnullaClick();
    void BitBtnOkClick();
    void Grid2SelectCell(int col, int row);
    void Grid2FixedCellClick(int col);
    void btnCartaClick();
    void btnSchedeClick();

    QComboBox* ComboBox1() const { return comboBox1_; }
    QToolButton* btnRuota(int w) const { return ruote_[static_cast<std::size_t>(w)]; }
    plat::HGrid* Grid1() const { return grid1_; }
    // The result grid, read cell by cell from the model: ten thousand rows stay cheap.
    QTableView* Grid2() const { return grid2_; }
    plat::HGrid* GriRit() const { return griRit_; }
    plat::HGrid* GriFre() const { return griFre_; }
    QPushButton* btnAnaFre() const { return btnAnaFre_; }
    QPushButton* btnAnaRit() const { return btnAnaRit_; }
    QPushButton* btnAnaPer() const { return btnAnaPer_; }
    QFrame* PanelNumeri() const { return panelNumeri_; }
    // Field n01 .. n90 (1..90).
    QLineEdit* n(int i) const { return numeri_[static_cast<std::size_t>(i)]; }
    QPushButton* BitBtnOk() const { return ok_; }
    plat::Report& report() { return frReport1; }
    plat::CellReportHost& host() { return stampa_; }

  protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    void leggiCampi();
    void mostra();
    void mostraRisultati();
    void mostraFuoco();

    sistemi::SistemiModel model_;
    arch::VociEstrazioni estrazioni_;
    plat::VociModel* voci_;
    plat::Report frReport1;
    plat::CellReportHost stampa_;
    QComboBox* comboBox1_;
    std::array<QToolButton*, 12> ruote_{};
    plat::HGrid* grid1_;
    class GrigliaRisultati;
    QTableView* grid2_;
    GrigliaRisultati* griglia2_;
    plat::HGrid* griRit_;
    plat::HGrid* griFre_;
    QPushButton* btnAnaFre_;
    QPushButton* btnAnaRit_;
    QPushButton* btnAnaPer_;
    QPushButton* btnCarta_;
    QPushButton* btnSchede_;
    QFrame* panelNumeri_;
    std::array<QLineEdit*, 91> numeri_{};
    QPushButton* ok_;
    bool premuto_ = false;
    bool tastoLista_ = false;  // a key pressed in the list of systems is being handled
};
