#pragma once
// The spy-numbers window "Numeri Spia": the spies picked on the number grid, one wheel, a draw
// range and the draws to look at after each spy draw; the numbers ranked by how often they came
// out then, the candidates with the base of a five-number system, its columns under
// "Riduzione", the printout through "StaSpia2.frf" and the hand-over to the play-slip print
// manager. The model holds the state; the window binds the controls.
#include <QDialog>
#include <array>

#include "report.h"
#include "spia_model.h"
#include "voci_estrazioni.h"

class QButtonGroup;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class QToolButton;
class UpDown;
namespace plat {
class HGrid;
class VociModel;
}  // namespace plat

class TForm12 : public QDialog {
    Q_OBJECT
  public:
    explicit TForm12(const arch::Archivio& archivio, QWidget* parent = nullptr);
    ~TForm12() override;

    spia::SpiaModel& model() { return model_; }

    // Handlers.
    void FormCreate();
    void FormShow();
    void FormKeyPress(int key);
    void SceNumSelectCell(int col, int row);
    void Office97Button1Click();
    void btnRuota1Click(int w);
    void ComboBox1Change();
    void ComboBox2Change();
    void UpDown9Click();
    void btnElaNumeriClick();
    void RadioRidu2Click(int index);
    void GridSistSelectCell(int col, int row);
    void btnStaSchedClick();
    void btnStampaClick();

    plat::HGrid* SceNum() const { return sceNum_; }
    QPushButton* Office97Button1() const { return cancella_; }
    QComboBox* ComboBox1() const { return comboBox1_; }
    QComboBox* ComboBox2() const { return comboBox2_; }
    QLineEdit* Edit1() const { return edit1_; }
    UpDown* UpDown9() const { return upDown9_; }
    QToolButton* btnRuota(int w) const { return ruote_[static_cast<std::size_t>(w)]; }
    QPushButton* btnElaNumeri() const { return btnElaNumeri_; }
    QPushButton* btnStaSched() const { return btnStaSched_; }
    QPushButton* btnStampa() const { return btnStampa_; }
    plat::HGrid* GridNum() const { return gridNum_; }
    plat::HGrid* GridSist() const { return gridSist_; }
    QLabel* Label5() const { return label5_; }
    QLabel* Label9() const { return label9_; }
    QRadioButton* RadioRidu2(int item) const { return ridu_[static_cast<std::size_t>(item)]; }
    // The columns, read cell by cell from the model: eight thousand rows stay cheap.
    QTableView* SistGrid() const { return sistGrid_; }
    plat::Report& report() { return frReport1; }

  protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

  private:
    void leggi();
    void mostraSpie();
    void mostraRuote();
    void mostraRisultati();
    void mostraRiduzione();

    spia::SpiaModel model_;
    plat::Report frReport1;
    plat::HGrid* sceNum_;
    QPushButton* cancella_;
    QComboBox* comboBox1_;
    QComboBox* comboBox2_;
    arch::VociEstrazioni estrazioni_;
    plat::VociModel* voci_;
    QLineEdit* edit1_;
    UpDown* upDown9_;
    std::array<QToolButton*, 12> ruote_{};
    QPushButton* btnElaNumeri_;
    QPushButton* btnStaSched_;
    QPushButton* btnStampa_;
    plat::HGrid* gridNum_;
    plat::HGrid* gridSist_;
    QLabel* label5_;
    QLabel* label9_;
    QGroupBox* radioRidu2_;
    QButtonGroup* gruppoRidu_;
    std::array<QRadioButton*, 4> ridu_{};
    class GrigliaColonne;
    QTableView* sistGrid_;
    GrigliaColonne* colonne_;
    QFrame* panel29_;
    QGroupBox* radioDispo2_;
    QPushButton* button1_;
};
