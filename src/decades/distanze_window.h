#pragma once
// The distances window "Distanze": one draw of the archive, the grid of the 45 distances to
// choose five from, and the wheel pairs holding number pairs at each chosen distance. The model
// holds the state; the window binds the controls. Keys are seen by the window before its
// controls: every key empties the result.
#include <QDialog>

#include "distanze_model.h"
#include "report.h"

class QLineEdit;
class QPushButton;
class QToolButton;
namespace plat {
class HGrid;
}

class TForm4 : public QDialog {
    Q_OBJECT
  public:
    explicit TForm4(const arch::Archivio& archivio, QWidget* parent = nullptr);
    ~TForm4() override;

    distanze::DistanzeModel& model() { return model_; }

    // Handlers.
    void FormShow();
    void CicloUpdate(int Ind);
    void btnCiFirstClick();
    void btnCiPrevClick();
    void btnCiNextClick();
    void btnCiLastClick();
    void NumGriSelectCell(int col, int row);
    void Button1Click();
    void btnStampaClick();
    plat::Report frReport1;

    // A key as the window previews it (Qt key code).
    void FormKeyDown(int key);

    QLineEdit* ci0a() const { return ci0a_; }
    QLineEdit* ci0b() const { return ci0b_; }
    // Box 5·(w−1)+p shows wheel w, position p (1..55).
    QLineEdit* ci(int n) const { return ci_[n]; }
    QToolButton* btnCiFirst() const { return nav_[0]; }
    QToolButton* btnCiPrev() const { return nav_[1]; }
    QToolButton* btnCiNext() const { return nav_[2]; }
    QToolButton* btnCiLast() const { return nav_[3]; }
    plat::HGrid* NumGri() const { return numGri_; }
    QPushButton* button1() const { return button1_; }
    QPushButton* btnStampa() const { return btnStampa_; }
    plat::HGrid* Grid0() const { return grid0_; }

  protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    void mostra();

    distanze::DistanzeModel model_;
    QLineEdit* ci0a_;
    QLineEdit* ci0b_;
    QLineEdit* ci_[56] = {};
    QToolButton* nav_[4];
    plat::HGrid* numGri_;
    QPushButton* button1_;
    QPushButton* btnStampa_;
    plat::HGrid* grid0_;
};
