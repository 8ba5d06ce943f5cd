#pragma once
// "Controlla Vincite": the combinations of the page checked against the numbers the user
// clicks. It binds its controls to ControllaVincite.
#include <QDialog>
#include <memory>

#include "controlla_vincite.h"

class QLabel;
class QPushButton;
namespace plat {
class HGrid;
}

class TfrmCtrlVinci : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmCtrlVinci(QWidget* parent = nullptr);
    ~TfrmCtrlVinci() override;

    // Shows the dialog modally on a copy of the combination grid. Returns the modal result.
    int Execute(const plat::CellTable& sistema);
    // Sets the dialog up as Execute does, without showing it.
    void prepara(const plat::CellTable& sistema);
    schede::ControllaVincite& model() { return *model_; }

    // Handlers.
    void sgr_NumClick(int row, int col);
    void btnVerificaVinciteClick();
    void btnCancellaClick();
    // The mouse released over a cell of the combination grid.
    void sgr_SistemaMouseUp(int row, int col);

    plat::HGrid* sgr_Sistema;
    plat::HGrid* sgr_Num;
    QLabel* pnlSistema;
    QLabel* lblEstrazione;
    QPushButton* btnVerificaVincite;
    QPushButton* btnCancella;
    QPushButton* btnChiudi;

  protected:
    bool eventFilter(QObject* obj, QEvent* e) override;

  private:
    void mostra();
    std::unique_ptr<schede::ControllaVincite> model_;
};
