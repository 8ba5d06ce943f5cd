#pragma once
// What the print manager window "Gestione Stampa Schedine" does, without its widgets: the
// library of systems, the options panel, the preview redraws (at once or deferred by 500 ms),
// the calibration arrows, the checks and the printing of a system or of the test slip. The
// window binds its controls to it and supplies the preview picture and the printer.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "canvas.h"
#include "importi.h"
#include "libreria.h"
#include "lotto_ini.h"
#include "scheda.h"
#include "stampa.h"

namespace schede {

// The choices of "Scelta Tipo Stampa".
struct SceltaStampa {
    int Tipo = 0;  // 0 slips, 1 listing
    int nScheda1 = 1;
    int nScheda2 = 1;
    bool bTitolo = true;
};

// The progress window of printing.
struct ProgressoStampa {
    std::function<void(int maximum)> mostra;
    std::function<void(const std::string&)> caption;
    std::function<void()> step;
    std::function<void()> nascondi;
};

class StampaSchedeModel {
  public:
    static constexpr int64_t kRitardoMs = 500;

    // Creation: the settings of "Lotto.ini" of `dir`, then the list of systems.
    explicit StampaSchedeModel(const std::string& dir);
    // Destruction writes the settings back.
    ~StampaSchedeModel();
    StampaSchedeModel(const StampaSchedeModel&) = delete;
    StampaSchedeModel& operator=(const StampaSchedeModel&) = delete;

    // Writes "Lotto.ini" (throws when it cannot).
    void salvaImpostazioni();
    // The hand-over of a system: settings written, read back, the list and first system again.
    void ricarica();

    ImpostazioniLotto impostazioni;
    StatoScheda stato;
    DisegnoScheda disegno{stato};
    LibreriaSistemi libreria;

    // The preview: the overlay picture, how it is reset to the blank slip and shown again.
    Canvas* anteprima = nullptr;
    std::function<void()> azzeraAnteprima;
    std::function<void()> aggiornaAnteprima;

    // The printer chosen in the print dialog, and the dialog "Scelta Tipo Stampa" (nothing
    // when it is not confirmed); the number given is the rows of the current page.
    std::function<std::unique_ptr<Stampante>()> stampante;
    std::function<std::optional<SceltaStampa>(int righe)> tipoStampa;
    ProgressoStampa progresso;
    // "Modifica Numeri" on the numbers in play: the replacement list, nothing when not
    // confirmed. "Controlla Vincite" on the combination grid.
    std::function<std::optional<std::vector<std::string>>(
        int MaxNum, int NSchede, const std::vector<std::string>& tslNumSost)>
        modificaNumeri;
    std::function<void(const plat::CellTable&)> controllaVincite;
    // The shell's "open" of a document of the program folder.
    std::function<bool(const std::string&)> apri;

    // The row of the combination grid the preview shows.
    int rigaSistema = 1;
    bool timerAttivo = false;

    void Ridisegna();
    // A check box of the options panel clicked, or an amount or option field changed.
    void opzioneCambiata() { Ridisegna(); }
    void sgr_SistemaSelectCell(int row, int64_t nowMs);
    void TimerTick(int64_t nowMs);

    // Arrows of the five bet amounts and of the Ambetto.
    void UpD_EstrattoClick(std::string& field, bool su);
    void UpD_Importo10Click(bool su);
    void calibraClick(CampoCalibrazione campo, bool aumenta);

    // "Stampa Sistema": the field that takes the focus when a check fails.
    std::optional<CampoImporto> btnStampaSistemaClick();
    // "Stampa schedina di prova".
    void btnStampaProvaClick();
    // "Sostituisci Numeri": the numbers of the page replaced and the systems file rewritten.
    void btnSostituisciNumeriClick();
    void btnVerificaVinciteClick();
    void btnAiutoClick();
    // "Stampa Tabulato": the listing of the page written beside its systems file and opened.
    void StampaTabulato();

  private:
    void leggiImpostazioni();
    std::string& campoCalibrazione(CampoCalibrazione campo);
    int64_t ultimaSelezione_ = 0;
    std::string dir_;
};

}  // namespace schede
