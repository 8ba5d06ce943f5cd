#pragma once
// The rotating-series engine: the current delay, longest delay and 90-draw frequency of every
// number and pair on every wheel, the month filter of the draws, the next draw of a forecast,
// and the seven progression searches with their result, work and detail grids. Plain C++: the
// rotating-series window reads its controls and calls this.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "archivio.h"
#include "cells.h"
#include "giorni.h"
#include "text.h"

namespace serie {

inline constexpr int kNumeri = 90;
inline constexpr int kUndiciRuote = 12;  // wheel toggle 12: each wheel in turn
inline constexpr int kTutte = 13;        // wheel toggle 13: all wheels together
inline constexpr int kCicliPrevisione = 5;
inline constexpr int kColonneGrid1 = 9;
inline constexpr int kColonneGrid2 = 8;

enum class Ricerca {
    CalcolaAmbate,
    CalcolaAmbi1,
    CalcolaAmbi2,
    CalcolaFreq1,
    CalcolaFreq2,
    CalcolaFreq3,
    CalcolaFreq4,
};
inline constexpr int kRicerche = 7;
std::string_view nomeRicerca(Ricerca r);
std::optional<Ricerca> ricercaDaNome(std::string_view nome);
// Measured by streak of cycles with a hit (else by delay).
bool perFrequenza(Ricerca r);
// Carrying two numbers (else one).
bool dueNumeri(Ricerca r);
// Searching all wheels together ("tutte" only).
bool soloTutte(Ricerca r);

enum class Analisi { ritardo, frequenza };
enum class Disposizione { unNumero, dueNumeri };
enum class Combinazioni { Ambate, Ambi };

// The window's dispatch table: the search for its choices; none for a combination it lacks.
std::optional<Ricerca> sceltaRicerca(Analisi a, Disposizione d, Combinazioni c, bool tutte);

enum class Passo { nessuno, ambate, ambi };
// The statistics pass to run before a search. The pair pass runs under "11 ruote" as well, so
// that the forecast's pair columns show the chosen draw's values.
Passo passoStatistiche(Ricerca r);

// What a search leaves for the window.
struct Esito {
    plat::CellTable Grid1;     // headings, then five forecast rows per wheel; at least 2 rows
    plat::CellTable GridPass;  // the detail rows as walked, newest first; row 0 empty
    plat::CellTable Grid2;     // headings, then the detail rows oldest first; at least 2 rows
    bool UnaSola = true;
    bool dettagli = true;         // "Dettaglio esiti" enabled
    std::vector<int> senzaSerie;  // wheels (1..11, or kTutte) on which no series qualified
};

// The grids as a computation clears them: headings and one empty row.
plat::CellTable grid1Vuota(bool frequenza = false);
plat::CellTable grid2Vuota(bool frequenza = false);
plat::CellTable gridPassVuota();

// The message for the wheels on which no series qualified.
std::string messaggioNessunaSerie(const std::vector<int>& ruote);

class Serie {
  public:
    Serie(const arch::Archivio& a, const arch::GiorniEstrazione& g);
    ~Serie();
    Serie(const Serie&) = delete;
    Serie& operator=(const Serie&) = delete;

    // The admitted months 1..12 and whether any is admitted.
    bool nSrMesi[13] = {};
    bool bMesi = false;

    // The twelve month boxes (index 1..12; index 0 unused).
    void SelezioneEstrazioni(const std::array<bool, 13>& mesi);
    // Whether draw NumEstra counts under the month filter. Its date is read in the archive's
    // own day/month/year form; an unreadable date throws the conversion error.
    bool ControlloEstrazioni(int NumEstra) const;

    // The single-number and pair passes for draw c (c below 1 leaves the entries 0). A draw
    // after the archive's last throws "Range check error".
    void RitFreAmbate(int c);
    void RitFreAmbi(int c);

    // [n 1..90][m 0..90][w 1..11]: m = 0 the number n, else the pair {n, m}. Range-checked.
    int32_t aSrRit(int n, int m, int w) const;
    int32_t aSrMax(int n, int m, int w) const;
    int32_t aSrFre(int n, int m, int w) const;

    // Moves a date and its draw number within the year on to the next draw. With no draw
    // weekday marked the next day is taken, as the archive window proposes it.
    void NuovaEstra(plat::Date& NuovaData, int& NuovoConc) const;
    static void range190(int& numero);

    // The search r at draw c with cycles of nCiclo draws, on the wheel toggle `ruota` (1..11,
    // kUndiciRuote or kTutte). The statistics columns read the tables as the passes left them.
    // The wheel-by-wheel searches refuse kTutte ("Range check error"); the all-wheels ones do
    // nothing unless it is chosen. A cycle below 1 or a draw outside the archive throws "Range
    // check error"; an unreadable date or draw number of c the conversion error.
    Esito Calcola(Ricerca r, int c, int nCiclo, int ruota);

    struct Tavole;

  private:
    const arch::Archivio& a_;
    const arch::GiorniEstrazione& g_;
    std::unique_ptr<Tavole> t_;
};

// The detail page "dettaglio1.htm": its bytes (Windows-1252, CR LF) for the wheel text W, the
// cycle text C, the detail grid and the series' distance.
std::string paginaDettaglio(const std::string& ruota, const std::string& ciclo,
                            const plat::CellTable& Grid2, const std::string& distanza);
// Writes the page into the web-page folder; throws RuntimeError when it cannot.
void Dettaglio1(const std::string& ruota, const std::string& ciclo, const plat::CellTable& Grid2,
                const std::string& distanza);

}  // namespace serie
