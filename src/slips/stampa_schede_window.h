#pragma once
// The play-slip print manager "Gestione Stampa Schedine": the slip preview, the options panel
// and the library of systems. It binds its controls to StampaSchedeModel.
#include <QDialog>
#include <QImage>
#include <QPrinter>
#include <memory>

#include "immagine_canvas.h"
#include "stampa_schede_model.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;
class QToolButton;
class QWidget;
namespace plat {
class HGrid;
}

class TfrmStampaSchede : public QDialog {
    Q_OBJECT
  public:
    // `dir`: the program folder, where the systems files and "Lotto.ini" live.
    explicit TfrmStampaSchede(const std::string& dir, QWidget* parent = nullptr);
    ~TfrmStampaSchede() override;

    schede::StampaSchedeModel& model() { return *model_; }

    // Handlers.
    void sgr_ListaSistemiSelectCell(int row);
    void sgr_SistemaSelectCell(int row);
    void spd_FirstClick(schede::LibreriaSistemi::Pagina which);
    void btn_ModNomeClick();
    void btn_CancellaClick();
    void btnStampaSistemaClick();
    void btnStampaProvaClick();
    void btnSostituisciNumeriClick();
    void btnVerificaVinciteClick();
    void btnAiutoClick();
    void UpD_EstrattoClick(int field, bool su);  // 0..4 the bets, 5 the Ambetto
    void UpD_Importo10Click(bool su);
    void calibraClick(schede::CampoCalibrazione campo, bool aumenta);
    // The hand-over: settings written and read back, the list reloaded.
    void LoadCsv();

    // The preview as last drawn.
    const QImage& anteprima() const { return overlay_.image(); }
    QTimer* timer() const { return timer_; }
    QPrinter& printer() { return printer_; }

    plat::HGrid* sgr_ListaSistemi;
    plat::HGrid* sgr_Sistema;
    QLabel* lblPagina;
    QWidget* pnlPagine;
    QLineEdit* edt_MargineSx;
    QLineEdit* edt_MargineSup;
    QLineEdit* edt_DistanzaCol;
    QLineEdit* edt_DistanzaRighe;
    QLineEdit* edt_DiamSegni;
    QCheckBox* cbxRuota[schede::kTutte + 1] = {};
    QLineEdit* edt_Importi[6] = {};  // Estratto, Ambo, Terno, Quaterna, Cinquina, Ambetto
    QLineEdit* edt_Importo;
    QCheckBox* cbx_E[6] = {};
    QCheckBox* cbxAmbetto;
    QCheckBox* cbxAbbonamento;
    QLineEdit* edt_Nabbona;
    QCheckBox* cbxMultiple;
    QLineEdit* edt_nMultiple;
    QCheckBox* cbxEstrazioneLotto;
    QCheckBox* cbxEstrazioneImmediata;
    QCheckBox* cbx5Minuti;
    QLineEdit* Edt_Importo10;
    QPushButton* btnStampaSistema;
    QPushButton* btnStampaProva;
    QPushButton* btnAiuto;
    QPushButton* btnVerificaVincite;
    QPushButton* btnSostituisciNumeri;

  protected:
    bool eventFilter(QObject* obj, QEvent* e) override;

  private:
    void costruisci();
    QWidget* pannelloCalibrazione(QWidget* parent);
    QWidget* pannelloImporti(QWidget* parent);
    void leggiControlli();
    void mostraControlli();
    void mostraLibreria();
    void opzioneCambiata();
    void mostraAnteprima();

    std::unique_ptr<schede::StampaSchedeModel> model_;
    QImage blank_;
    schede::ImmagineCanvas overlay_;
    QLabel* lblAnteprima_;
    QTimer* timer_;
    QPrinter printer_{QPrinter::HighResolution};
    std::unique_ptr<QDialog> progresso_;
    QProgressBar* barra_ = nullptr;
    bool binding_ = false;
};
