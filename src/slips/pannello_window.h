#pragma once
// The main window's quick slip panel (`Panel75`) and, over it, its calibration panel
// (`Panel74`, "Taratura"): numbers picked on a picture of the slip, amounts per bet, wheels,
// and one slip printed with marks in printer pixels. A child of the main window, which opens
// it from File "&Stampa" and hides it on Esc.
#include <QElapsedTimer>
#include <QFrame>
#include <QPrinter>
#include <array>
#include <memory>

#include "pannello_model.h"

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTimer;
class QToolButton;

namespace plat {
class HGrid;
}

class PannelloSchedina : public QFrame {
    Q_OBJECT
  public:
    explicit PannelloSchedina(QWidget* parent = nullptr);
    ~PannelloSchedina() override;

    schede::PannelloModel& model() { return *model_; }
    // Made at its first use: finding the printers is slow, and most runs print nothing here.
    QPrinter& printer();

    // The main window's creation steps: the calibration read from the registry key and shown
    // in the calibration fields, then the numbers 1 to 90 in the grid.
    void GetRegVal(const std::string& RegProgKey);
    void riempiGrigliaNumeri();

    // Handlers.
    void StampaProcedi();
    void StaNumGriSelectCell(int col, int row);
    void CurrencyEditClick();
    // Enter in an amount field: the total, then the next field (from the last, "Stampa").
    void CurrencyEditKeyDown(int field, int key);
    void btnStampaEsegueClick();
    void AzzeraNumeri();
    void AzzeraRuote();
    void AzzeraImporti();
    void BitBtn15Click();  // "Taratura"
    void BitBtn3Click();   // "Chiudi" of the slip panel
    void BitBtn16Click();  // "Chiudi" of the calibration panel
    void btnStampaRegClick();
    void btnStampaTarClick();
    // UpDownS1Click .. UpDownS8Click: the arrows of field EditS<campo>; `passi` steps at once
    // while an arrow is held.
    void UpDownClick(int campo, bool su, int passi = 1);

    plat::HGrid* StaNumGri;
    std::array<plat::HGrid*, 4> griglieMute{};  // systems, multiples, wheels, amounts
    QDoubleSpinBox* CurrencyEdit[schede::kCampiImporto] = {};
    QDoubleSpinBox* CurrTotale;
    QListWidget* CheckListRuote;
    QCheckBox* cbxTutte;
    QCheckBox* cbxNazionale;
    QPushButton* btnStampaEsegue;
    QPushButton* BitBtn15;
    QPushButton* btnAzzeraNumeri;
    QPushButton* btnAzzeraRuote;
    QPushButton* btnAzzeraImporti;
    QPushButton* BitBtn3;

    QFrame* Panel74;
    QLineEdit* EditS[9] = {};        // EditS1 .. EditS8 by their number; 6 is not used
    QToolButton* frecce[9][2] = {};  // [campo][0 up, 1 down]
    std::array<QLabel*, schede::kMarcatori> marcatori{};
    QPushButton* BitBtn16;
    QPushButton* btnStampaReg;
    QPushButton* btnStampaTar;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void costruisciPannello();
    void costruisciTaratura();
    void leggiControlli();
    void mostraControlli();
    void mostraTaratura();
    // An arrow held down repeats, further at each repeat the longer it is held; a click steps
    // once.
    void frecciaPremuta(int campo, bool su);
    void frecciaRipetuta();
    void frecciaRilasciata(int campo, bool su);
    // The total of the amount fields as they are now, shown.
    void aggiornaTotale();

    std::unique_ptr<schede::RegistroUtente> registro_;
    std::unique_ptr<schede::PannelloModel> model_;
    std::unique_ptr<QPrinter> printer_;
    bool binding_ = false;
    QTimer* ripetizione_ = nullptr;
    QElapsedTimer tenuta_;
    int campoTenuto_ = 0;
    bool suTenuto_ = false;
    bool ripetuta_ = false;
};
