#pragma once
// The decade-totals window "Totali per decine": the chosen draw and count, the sintetica grid of
// all wheels and the analitica grid of one wheel. The model holds the state; the window binds
// the controls and paints. Every show computes the sintetica view of the last draw.
#include <QDialog>

#include "decine_model.h"
#include "report.h"

class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QTableView;
class UpDown;
namespace plat {
class HGrid;
class VociModel;
}  // namespace plat

class TForm3 : public QDialog {
    Q_OBJECT
  public:
    explicit TForm3(const arch::Archivio& archivio, const std::string& thisDir = {},
                    QWidget* parent = nullptr);
    ~TForm3() override;

    decine::DecineModel& model() { return model_; }

    // Handlers.
    void FormShow();
    void btnSinteticaClick();
    void RuotaButtonClick(int w);
    void Grid1FixedCellClick(int row);
    void ComboBox1Change();
    void UpDown1Changing();
    void UpDown1Click();
    void btnHtmlClick();
    // "Stampa su carta": the active view's printout in the preview.
    void btnStampaClick();
    // "modi rep": the designer on the sintetica template.
    void Button1Click();

    plat::Report frReport1;  // the sintetica printout
    plat::Report frReport2;  // the analitica printout

    QComboBox* ComboBox1() const { return comboBox1_; }
    QComboBox* ComboBox2() const { return comboBox2_; }
    QLineEdit* Edit1() const { return edit1_; }
    UpDown* UpDown1() const { return upDown1_; }
    QPushButton* btnSintetica() const { return btnSintetica_; }
    QPushButton* btnStampa() const { return btnStampa_; }
    QPushButton* btnHtml() const { return btnHtml_; }
    QPushButton* Button1() const { return button1_; }
    QPushButton* ruotaButton(int w) const { return ruote_[w]; }
    QFrame* Panel1() const { return panel1_; }
    QFrame* Panel2() const { return panel2_; }
    plat::HGrid* Grid1() const { return grid1_; }
    QTableView* Grid2() const { return grid2_; }

  protected:
    void showEvent(QShowEvent* e) override;

  private:
    class GrigliaAnalitica;
    void leggiControlli();
    void mostra();

    decine::DecineModel model_;
    QComboBox* comboBox1_;
    plat::VociModel* voci_;  // the draws' dates of ComboBox1
    bool rileggiVoci_ = true;
    QComboBox* comboBox2_;
    QLineEdit* edit1_;
    UpDown* upDown1_;
    QPushButton* btnSintetica_;
    QPushButton* btnStampa_;
    QPushButton* btnHtml_;
    QPushButton* button1_;
    QFrame* panel82_;
    QPushButton* ruote_[arch::kRuote + 1] = {};
    QFrame* panel1_;
    QFrame* panel2_;
    plat::HGrid* grid1_;
    QTableView* grid2_;
    GrigliaAnalitica* griglia2_;
    bool aggiorna_ = false;  // true while the window fills its controls
};
