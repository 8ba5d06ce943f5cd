#pragma once
// What the archive window does, without its widgets: the browse and edit states, the proposal of
// a new draw's date and number, the scanning of pasted text, the checks of typed numbers and the
// rewrites of the archive set. The window binds its controls to it.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "archivio.h"
#include "giorni.h"
#include "text.h"

namespace arch {

// The texts shown by the window for one draw: number, date and the 55 number fields.
struct Vista {
    std::string conc;
    std::string data;
    std::string num[kRuote + 1][kPos + 1];
};

// Pasted numbers: the first complete line (five numbers, each followed by a blank) fills
// Nazionale, the next ones Bari to Venezia, a twelfth Nazionale again. A number for a thirteenth
// wheel throws "Range check error".
struct Incollati {
    std::string num[kRuote + 1][kPos + 1];
    bool preso[kRuote + 1][kPos + 1] = {};
    bool completi() const;
};
Incollati scandisciIncolla(const std::vector<std::string>& righe);

// A field that stops a confirmation, with the message that says why.
struct ErroreNumeri {
    int w = 0;
    int p = 0;
    std::string testo;
};
// Checks the 55 fields before anything is written: each a whole number 1..90 without repeats
// within its wheel, or a whole wheel left blank (or all zeros) for a wheel without a draw. On
// success `out` holds the texts to store ("0" for a wheel without a draw).
std::optional<ErroreNumeri> controllaNumeri(const Vista& v, std::string out[kRuote + 1][kPos + 1]);

// "Ruota di Bari" .. "Ruota Nazionale", as the messages name a wheel.
std::string nomeRuotaMessaggio(int w);

class ArchivioModel {
  public:
    enum class Stato { Consulta, Modifica, Cancella };
    enum class Esito { Fatto, Rifiutato, Fallito };

    ArchivioModel(Archivio& a, const GiorniEstrazione& g);

    // The date dialog: opens on NewDate and returns the date confirmed. Without it the proposed
    // date is taken as it is.
    std::function<plat::Date()> chiediData;
    // Ends the program (the answer Yes to the question after seven additions).
    std::function<void()> chiudiProgramma;

    std::string Azione;
    int nQuanteEstrazioni = 0;
    plat::Date cheData{};
    Stato stato = Stato::Consulta;
    bool aggiunta = false;  // an addition is pending: "Modifica data estrazione?" is shown

    Archivio& archivio() { return a_; }

    // Reloads the archive set (creation, every show) and returns to the browse state.
    void carica();
    // The texts of draw ind; also sets LastConc and LastDate from the last draw.
    Vista EditUpdate(int ind);

    void Primo();
    void Precedente();
    void Seguente();
    void Ultimo();

    // "Aggiungi": false when the addition did not start.
    bool Aggiungi();
    // "Copia incolla" of the given clipboard text: Fatto when the draw was filled.
    Esito CopiaIncolla(std::string_view testo);
    // "Modifica": false when no draw is shown.
    bool Modifica();
    // "Modifica data estrazione?": the date dialog again on the chosen date.
    void ModificaData();
    // "Ok" with the fields as shown. Rifiutato with `errore` set when a field was refused;
    // Fallito when the rewrite failed (the tables are back as the files hold them and the edit
    // stays pending).
    Esito Ok(const Vista& campi, ErroreNumeri* errore = nullptr);
    // "No": reload and show again the draw shown before.
    void No();
    // "Cancella": after the question; Fatto when the draw was removed. `prima` runs when the
    // question is about to be asked, so the window can show the deletion state.
    Esito Cancella(const std::function<void()>& prima = {});
    // "&Close".
    void Close();
    // Esc or the close box: true when the window may close. A pending edit whose fields differ
    // from the stored draw (for an addition, any number written) is not dropped unasked: Yes
    // confirms it first (and the window stays when it is refused or the rewrite fails, with
    // `errore` set for a refused field), No drops it, Cancel keeps it open.
    bool PuoChiudere(const Vista& campi, ErroreNumeri* errore = nullptr);
    // Whether the fields of a pending edit hold anything the stored draw does not.
    bool campiCambiati(const Vista& campi) const;

    // The six-line question asked from the eighth addition on.
    static std::string domandaSetteEstrazioni();

  private:
    bool inizioAggiunta();
    void proponiData();
    void scegliData();
    bool rifiutaSeNonCaricato();
    void ricaricaSegnalando();

    Archivio& a_;
    const GiorniEstrazione& g_;
};

}  // namespace arch
