#pragma once
// The technique window: one draw of the archive, the two parameters, and the result of the
// chosen equal-distance technique (Tecnica) in the history grid and a summary grid. The main
// window sets Tecnica and shows the window modally; every show starts again from the last draw.
#include <QDialog>
#include <memory>
#include <string>

#include "metodi.h"
#include "pagine_html.h"
#include "report.h"
#include "report_cells.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QFrame;
class UpDown;
namespace plat {
class HGrid;
}

class TForm2 : public QDialog {
    Q_OBJECT
  public:
    explicit TForm2(const arch::Archivio& archivio, QWidget* parent = nullptr);
    ~TForm2() override;

    // The technique code the window runs: "Ciclo1", "CicloA" .. "CicloD"; set before showing.
    std::string Tecnica;
    void setTecnica(const std::string& code) { Tecnica = code; }

    // Handlers.
    void FormCreate();
    void FormShow();
    void CicloUpdate(int Ind);
    void btnCiFirstClick();
    void btnCiPrevClick();
    void btnCiNextClick();
    void btnCiLastClick();
    void Button1Click();
    void Esporta();
    // Any selection in the history grid writes the detail page of the best record.
    void Grid1SelectCell(int col, int row);
    void btnStampaClick();
    // The report's value and data-band events while the history grid is printed: answered by
    // the window's cell-table host from the history grid.
    void frReport1GetValue(const std::string& ParName, std::string& ParValue);
    void frReport1DataSetWork(const std::string& BandName, int& RecordCount,
                              plat::DataSetOperation Operation);

    // The detail page of each technique for row HtmRiga of the working table; a missing folder
    // or a failed write ends with the standard error box.
    void HtmCiclo1(int HtmRiga);
    void HtmCicloA(int HtmRiga);
    void HtmCicloB(int HtmRiga);
    void HtmCicloC(int HtmRiga);
    void HtmCicloD(int HtmRiga);
    void FormKeyPress(int key);

    // The analysed draw, and the parameters as the last computation read them.
    int CiEst = 0;
    int Quanti = 35;
    int Quante = 7;
    // The history-grid row the report is printing.
    int StaX = 0;
    // The report of the history grid ("StaDiff.frf"), answered by the cell-table host.
    plat::Report frReport1;

    const metodi::Metodi& engine() const { return *engine_; }
    // The hidden working table: row 1 the best record of the last computation.
    const metodi::TabellaLavoro& Grid1() const { return engine_->Grid1(); }
    plat::HGrid* Grid2() const { return grid2_; }
    plat::HGrid* Grid0() const { return grid0_; }
    plat::HGrid* Grid3() const { return grid3_; }
    QLineEdit* ci0a() const { return ci0a_; }
    QLineEdit* ci0b() const { return ci0b_; }
    // Box 5·(w−1)+p shows wheel w, position p (1..55).
    QLineEdit* ci(int n) const { return ci_[n]; }
    QLineEdit* Edit1() const { return edit1_; }
    QLineEdit* Edit2() const { return edit2_; }
    UpDown* UpDown1() const { return upDown1_; }
    UpDown* UpDown2() const { return upDown2_; }
    QToolButton* btnCiFirst() const { return nav_[0]; }
    QToolButton* btnCiPrev() const { return nav_[1]; }
    QToolButton* btnCiNext() const { return nav_[2]; }
    QToolButton* btnCiLast() const { return nav_[3]; }
    QPushButton* Button1() const { return button1_; }
    QPushButton* btnStampa() const { return btnStampa_; }

  protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    void CercaCiclo(metodi::Tecnica t);
    void azzeraGriglie();
    void svuotaRiepilogo(plat::HGrid* g);
    void mostra(metodi::Griglie&& g, metodi::Tecnica t);
    void scriviHtm(metodi::Tecnica t, int HtmRiga);
    void dichiaraStampa();
    void cellaScelta(int col, int row);

    const arch::Archivio& a_;
    std::unique_ptr<metodi::Metodi> engine_;
    QFrame* panel96_;
    QFrame* panel4_;
    QLineEdit* ci0a_;
    QLineEdit* ci0b_;
    QLineEdit* ci_[56] = {};
    QToolButton* nav_[4];
    QLineEdit* edit1_;
    QLineEdit* edit2_;
    UpDown* upDown1_;
    UpDown* upDown2_;
    QPushButton* button1_;
    QPushButton* btnStampa_;
    plat::HGrid* grid2_;
    plat::HGrid* grid0_;
    plat::HGrid* grid3_;
    plat::CellReportHost stampa_;
    // True while the window itself refills or empties the history grid: the current cell it
    // moves to then is no selection of the user.
    bool riempiendo_ = false;
    // A mouse press on the history grid is under way: the cell it makes current is written
    // once, by the press itself.
    bool premuto_ = false;
};
