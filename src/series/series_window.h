#pragma once
// The rotating-series window: the draw, the months, the cycle, the measure, one or two numbers,
// ambata or ambo and the wheels; the forecast rows of the best series and, in the detail panel,
// the draws behind it. The controls are bound to SerieModel, which does the work.
#include <QDialog>
#include <array>

#include "report.h"
#include "serie_model.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class QFrame;
class UpDown;
namespace plat {
class HGrid;
class VociModel;
}  // namespace plat

class TForm6 : public QDialog {
    Q_OBJECT
  public:
    TForm6(const arch::Archivio& archivio, const arch::GiorniEstrazione& giorni,
           const std::string& ThisDir, QWidget* parent = nullptr);
    ~TForm6() override;

    // Handlers.
    void FormShow();
    void FormKeyPress(int key);
    void RuotaButtonClick(int toggle);
    void CheckBoxAllClick();
    void btnCalcolClick();
    void btnDettaglClick();
    void btnDetChiudiClick();
    void btnDetHtmlClick();
    void btnStampaClick();
    void btnDetStampaClick();
    // "modi rep": the designer on the result report's template.
    void Button1Click();

    serie::SerieModel& model() { return m_; }
    QComboBox* ComboBox1() const { return comboBox1_; }
    QLineEdit* Edit1() const { return edit1_; }
    QCheckBox* CheckBox(int mese) const { return mesi_[static_cast<std::size_t>(mese)]; }
    QCheckBox* CheckBoxAll() const { return tutti_; }
    QRadioButton* GroupAnalisi(int i) const { return analisi_[static_cast<std::size_t>(i)]; }
    QRadioButton* GroupDispo(int i) const { return dispo_[static_cast<std::size_t>(i)]; }
    QRadioButton* GroupCombi(int i) const { return combi_[static_cast<std::size_t>(i)]; }
    QToolButton* Ruota(int toggle) const { return ruote_[static_cast<std::size_t>(toggle)]; }
    QPushButton* btnDettagli() const { return btnDettagli_; }
    QPushButton* Button1() const { return button1_; }
    QFrame* Panel1() const { return panel1_; }
    QLabel* PanelEla() const { return panelEla_; }
    plat::HGrid* Grid1() const { return grid1_; }
    plat::HGrid* Grid2() const { return grid2_; }
    plat::HGrid* Tempi() const { return tempi_; }

    plat::Report frReport1;  // the result grid's printout
    plat::Report frReport2;  // the detail grid's printout

  protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

  private:
    // Controls to model, and model to controls.
    void leggi();
    void mostraStato();

    const arch::Archivio& a_;
    serie::SerieModel m_;
    std::array<QCheckBox*, 13> mesi_{};
    QCheckBox* tutti_ = nullptr;
    QComboBox* comboBox1_ = nullptr;
    QLineEdit* edit1_ = nullptr;
    UpDown* upDown9_ = nullptr;
    std::array<QRadioButton*, 2> analisi_{}, dispo_{}, combi_{};
    std::array<QToolButton*, 14> ruote_{};
    plat::HGrid* tempi_ = nullptr;
    QPushButton* btnCalcola_ = nullptr;
    QPushButton* btnDettagli_ = nullptr;
    QPushButton* btnStampa_ = nullptr;
    QPushButton* button1_ = nullptr;
    plat::HGrid* grid1_ = nullptr;
    QFrame* panel1_ = nullptr;
    plat::HGrid* grid2_ = nullptr;
    QLabel* panelEla_ = nullptr;
    plat::VociModel* voci_ = nullptr;  // the draws of ComboBox1
    bool rileggiVoci_ = true;
};
