#pragma once
// What the main window's slip panel and its calibration panel "Taratura" do, without their
// widgets: the numbers picked on the slip, the amounts per bet, the wheels, the checks before
// printing, the print of one slip in printer pixels, the seven calibration values with their
// arrows and guide markers, the test print and the calibration's registry values. The window
// binds its controls to it and supplies the printer.
#include <array>
#include <climits>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>

#include "importi.h"
#include "pannello_scheda.h"
#include "stampa.h"

namespace schede {

// The settings of the current user under a registry key; the window side stores them.
class RegistroUtente {
  public:
    virtual ~RegistroUtente() = default;
    virtual bool esiste(const std::string& key) const = 0;
    // Nothing when the value is missing or is not a whole number.
    virtual std::optional<int> leggi(const std::string& key, const std::string& name) const = 0;
    virtual void scrivi(const std::string& key, const std::string& name, int value) = 0;
};

// The seven registry values in the order they are read and written, with the calibration
// field (EditS1 .. EditS8) that shows each and the hint of its arrows.
struct ValoreTaratura {
    const char* nome;
    int CalibrazionePannello::*globale;
    int campo;
    const char* suggerimento;
};
inline constexpr ValoreTaratura kValoriTaratura[7] = {
    {"OrigOrizNumeri", &CalibrazionePannello::NumOOrg, 1,
     "Sposta in orizzontale la prima colonna a destra della scheda"},
    {"OrigVertNumeri", &CalibrazionePannello::NumVOrg, 3, "Sposta in verticale la prima riga"},
    {"DiffOrizNumeri", &CalibrazionePannello::NumODif, 2,
     "Cambia la distanza in orizzontale tra i numeri"},
    {"DiffVertNumeri", &CalibrazionePannello::NumVDif, 4,
     "Cambia la distanza in verticale tra i numeri"},
    {"DimeGlobNumeri", &CalibrazionePannello::NumGDim, 5, "Larghezza marcatori"},
    {"OrigVertRuote", &CalibrazionePannello::RuoVOrg, 7,
     "Sposta in verticale la colonna delle ruote"},
    {"OrigGruppo1", &CalibrazionePannello::ImpG1, 8,
     "Sposta in verticale la colonna degli importi"},
};

// The guide markers over the calibration picture, in screen pixels.
enum Marcatore {
    mPrimoNumero,
    mSecondaRiga,
    mColonnaLontana,  // the far number column
    mColonnaSistemi,
    mColonnaMultipli,
    mRuote,
    mPrimoImporto,
    mTutte,
    mNazionale,
    mDidascalia,
    kMarcatori
};
struct PuntoSchermo {
    int x = 0, y = 0;
    bool operator==(const PuntoSchermo&) const = default;
};

// The amount fields: Estratto to Cinquina, then the five positions of the estratto determinato.
inline constexpr int kCampiImporto = 10;
inline constexpr Importo kMassimoEstratto = 200 * kEuro;

class PannelloModel {
  public:
    static constexpr const char* kTroppiNumeri = "troppi numeri!";
    static constexpr const char* kTitoloScheda = "Scheda n. 1";
    static constexpr const char* kTitoloProva = "Stampa di prova";
    // The registry value beside the seven that says whose they are: 1 when "Registra" wrote
    // them, 0 for the defaults written at start-up.
    static constexpr const char* kMarcaTaratura = "TaraturaRegistrata";
    static constexpr const char* kDomandaChiudi =
        "Le modifiche alla taratura non sono state né provate né registrate.\r\nRegistrarle "
        "prima di chiudere?";
    // Held down, an arrow steps further the longer it is held, as a spin box does: the steps of
    // one repeat `ms` milliseconds after it was pressed.
    static int passiTenuta(int64_t ms);
    // A slip whose marks would fall off the printable area is not printed: how many fall off,
    // past which edges, and which way "Taratura" must move them.
    static std::string messaggioFuoriScheda(const FuoriArea& f);
    // The test print prints the marks on the printable area; then the same of the others, for
    // the arrows of the calibration panel.
    static std::string messaggioFuoriProva(const FuoriArea& f);

    explicit PannelloModel(RegistroUtente& registro) : registro_(registro) {}

    // The registry key of the calibration; nothing is read or written while it is empty.
    std::string RegProgKey;
    // The calibration in use (the globals) and the seven fields of "Taratura" (EditS1 ..
    // EditS8 by their number; 6 is not used) with the upper limits of their arrows.
    CalibrazionePannello cal;
    int EditS[9] = {};
    int maxS[9] = {};
    std::array<PuntoSchermo, kMarcatori> marcatori{};
    // The farthest a marker is shown at: its picture's size less its own. Markers follow the
    // values wherever they go, but are shown on the picture, at its edge when past it.
    PuntoSchermo limiteMarcatori{INT_MAX, INT_MAX};
    PuntoSchermo marcatoreVisibile(int k) const;

    // Whether the calibration in use is the user's: stored by "Registra" (or by an earlier
    // version with values of the user's own). While it is not, the defaults of the printer
    // chosen for each print are used, as long as nobody changed them.
    bool registrata = false;
    // The defaults last worked out for a printer.
    std::optional<CalibrazionePannello> predefinita;
    // The calibration last read, test-printed or saved with "Registra": fields that differ from
    // it are changes "Chiudi" asks about.
    CalibrazionePannello confermata;

    // The slip panel.
    bool aStaNum[91] = {};
    int nStaNum = 0;
    Importo importi[kCampiImporto] = {};  // CurrencyEdit1 .. CurrencyEdit10
    Importo CurrTotale = 0;
    bool CheckListRuote[10] = {};  // Bari .. Venezia
    bool Tutte = false;
    bool Nazionale = false;
    // The boxes of the last print: the total's and those of each bet column.
    bool aStaTot[kCaselleTotale] = {};
    bool aStaImp[kCaselleGiocata][kColonneGiocata] = {};

    // The printer; its print dialog is shown before anything is printed.
    std::function<std::unique_ptr<Stampante>()> stampante;

    // Reads the seven values (writing the defaults first when the key is missing); a value
    // that is missing or unreadable takes its default. The defaults are those of the current
    // printer (taraturaPredefinita).
    void GetRegVal();
    void PutRegDef();
    void PutRegVal();
    // The globals into the seven fields.
    void mostraCalibrazione();

    // Opening the slip panel: no numbers, wheels or amounts; the arrows' limits.
    void StampaProcedi();
    // A cell of the number grid: number row × 10 + col + 1.
    void StaNumGriSelectCell(int col, int row);
    // The total, from the ten amount fields as they are now.
    void CurrencyEditClick();
    void AzzeraNumeri();
    void AzzeraRuote();
    void AzzeraImporti();

    // The first check that fails before printing, with its message.
    std::optional<std::string> controlla() const;
    // "Stampa": the checks, the print dialog, one slip.
    void btnStampaEsegueClick();

    // "Taratura": the globals into the fields.
    void BitBtn15Click();
    // The arrows of a field (EditS1 .. EditS8): the up arrow adds 1, the down arrow takes 1
    // off, within 0 and the field's limit; the guide markers follow. `passi` steps at once for
    // an arrow held down.
    void UpDownClick(int campo, bool su, int passi = 1);
    // "Registra": the fields into the globals and the registry.
    void btnStampaRegClick();
    // Fields changed since the calibration was last read, test-printed or saved.
    bool modificheInSospeso() const;
    // "Chiudi" of "Taratura": whether the panel closes. Changes neither test-printed nor saved
    // are asked about first: "Sì" saves them, "No" drops them, "Annulla" stays.
    bool BitBtn16Click();
    // "Stampa di prova": the fields into the globals, then the test print.
    void btnStampaTarClick();
    void ProvaStampa();

  private:
    CapacitaStampante capacitaAttuale() const;
    CalibrazionePannello campi() const;
    void leggiCampi();
    void conferma();
    // While no calibration is stored and the defaults are in use: those of this printer.
    void predefinitaPer(const CapacitaStampante& caps);
    void unPasso(int campo, bool su);
    void calcolaCaselle();
    void muovi(std::initializer_list<int> quali, int dx, int dy);
    // One print job of these marks on the page.
    void stampa(Stampante& printer, const CapacitaStampante& caps, const SegniPannello& segni,
                const std::string& title);

    RegistroUtente& registro_;
    std::array<PuntoSchermo, kMarcatori> marcatoriConfermati_{};
};

}  // namespace schede
