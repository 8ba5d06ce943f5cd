#pragma once
// The update run behind the button "Aggiorna  Estrazioni": decipher the control file, download
// the zip it names, unpack it with its password, convert the downloaded table into the format
// it selects, delete the downloaded files. Plain C++; the window implements AggiornamentoView.
#include <string>

#include "archivi.h"
#include "controllo.h"
#include "http_get.h"
#include "thbox.h"

namespace upd {

// What the run needs of the window.
class AggiornamentoView {
  public:
    virtual ~AggiornamentoView() = default;
    virtual void setFlashing(bool on) = 0;  // the blinking label shown and blinking, or hidden
    virtual void setStatusBarVisible(bool visible) = 0;
    virtual void setProgressBarVisible(bool visible) = 0;
    virtual void setButtonEnabled(bool enabled) = 0;
    virtual void processEvents() = 0;
    virtual void beep() = 0;
    // ChiudiAlDisegno was set: the window closes at its next repaint.
    virtual void closeAtNextPaint() = 0;
};

inline constexpr const char* kControlFile = "Quarzana.GLL";
// The last lines of the error box that ends a run: the button stays disabled until a new start.
inline constexpr const char* kRiprova =
    "Per riprovare l'aggiornamento occorre chiudere verdanil e avviarlo di nuovo.";

class Aggiornamento {
  public:
    Aggiornamento(Archivi& archivi, AggiornamentoView& view) : archivi_(archivi), view_(view) {}

    CipherSettings cipher;
    plat::HttpOptions http;

    // The run; an error it does not handle leaves by RuntimeError for the standard error box,
    // in Italian and saying how to try again, with the button still disabled.
    void run();

    // The wrong-password handler: a beep and the warning, once per run.
    void VCLUnZip1BadPassword();

    // Asks a transfer under way to stop (the window is being closed).
    void abortTransfer() { abort_ = true; }

    bool ChiudiAlDisegno = false;
    bool trasferimento = false;
    bool fallito = false;
    bool passwordSegnalata = false;
    std::string nomeDownload;

  private:
    void esegui();
    void fineTrasferimento();
    std::string cartella() const { return archivi_.CartellaProgramma; }

    Archivi& archivi_;
    AggiornamentoView& view_;
    bool abort_ = false;
};

}  // namespace upd
