#pragma once
// "Modifica Numeri": the numbers in play chosen again on the 1 to 90 grid. It binds its
// controls to ModificaNumeri.
#include <QDialog>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "modifica_numeri.h"

class QLabel;
class QPushButton;
class QTimer;
namespace plat {
class HGrid;
}

class TfrmModNum : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmModNum(QWidget* parent = nullptr);
    ~TfrmModNum() override;

    // Shows the dialog modally on the numbers in play `tslNumSost`; on OK `tslNum` receives the
    // replacement list. Returns the modal result.
    int Execute(int MaxNum, int NSchede, std::vector<std::string>& tslNum,
                const std::vector<std::string>& tslNumSost);
    // Sets the dialog up as Execute does, without showing it.
    void prepara(int MaxNum, int NSchede, const std::vector<std::string>& tslNumSost);
    schede::ModificaNumeri& model() { return *model_; }

    // Handlers.
    void sgr_NumClick(int row, int col);
    void btnCancellaClick();
    void btnCasualiClick();

    plat::HGrid* sgr_Num;
    QLabel* lbd_Info;
    QLabel* lbd_Selezionati;
    QPushButton* btnSostituisci;
    QPushButton* btnAnnulla;
    QPushButton* btnCancella;
    QPushButton* btnCasuali;
    QTimer* timer;

  private:
    void mostra();
    std::unique_ptr<schede::ModificaNumeri> model_;
    uint64_t seme_;
};
