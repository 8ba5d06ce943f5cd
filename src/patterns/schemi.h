#pragma once
// The four pattern techniques of the Tecniche menu ("Differenze", "Ambata e Terno", "Differenze
// consecutive", "18 Cinquine"): each rule walks a range of draws and records its occurrences in
// the shared occurrence table; the verification replays every occurrence over the draws that
// followed it and gives the rows of the result grid and the totals. Plain C++: the windows read
// their controls and call this.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "archivio.h"
#include "cells.h"

namespace schemi {

enum class Regola { Differenze, AmbataTerno, DifferenzeConsecutive, Cinquine18 };

inline constexpr Regola kRegole[] = {Regola::Differenze, Regola::AmbataTerno,
                                     Regola::DifferenzeConsecutive, Regola::Cinquine18};

inline constexpr int kMaxTecTro = 100000;  // rows of the occurrence table
inline constexpr int kColTecTro = 12;
inline constexpr int kDistanze = 45;
inline constexpr int kCinquine = 18;

// The window's caption: "Differenze", "Ambata e Terno", "Differenze consecutive", "18 Cinquine".
std::string_view caption(Regola r);
// The name used on command lines: "Differenze", "AmbataTerno", "DifferenzeConsecutive",
// "18Cinquine".
std::string_view nome(Regola r);
std::optional<Regola> regolaDaNome(std::string_view name);
// Candidates of the parameter: distances 1..45, or quintuplets 1..18.
int candidati(Regola r);
// The default first draw lies this many draws before the last.
int distanzaPrima(Regola r);
// The report template of the window.
std::string_view modello(Regola r);

// The window's options, as its controls hold them.
struct Opzioni {
    int parametro = 0;          // the chosen distance or quintuplet; 0 when none is chosen
    int prima = 0, ultima = 0;  // first and last draw of the range
    bool posizione[6] = {false, true, true, true, true, true};           // "1°".."5°"
    bool ruoteConsecutive = false;                                       // "Ruote consecutive" "Si"
    bool ambata = true, ambo = true, terno = true;                       // "Verifica esito"
    bool ripetuti = true;                                                // "Estratti ripetuti" "Si"
    bool dimensione[7] = {false, false, false, true, true, true, true};  // "3".."6"
};

// A control whose state stops a search, with the message that says why.
struct Errore {
    std::string campo;
    std::string testo;
    bool operator==(const Errore&) const = default;
};

namespace msg {
inline constexpr const char* Differenza = "Attenzione: occorre indicare la differenza cercata.";
inline constexpr const char* Cinquina = "Attenzione: occorre indicare solo la cinquina cercata.";
inline constexpr const char* Posizione = "Attenzione: occorre indicare almeno una posizione.";
inline constexpr const char* Esito = "Attenzione: occorre indicare un esito cercato.";
inline constexpr const char* Combinazione =
    "Attenzione: occorre indicare almeno una combinazione da cercare.";
inline constexpr const char* Stampa = "Per stampare occorre calcolare la previsione.";
// The occurrence table would overflow: the search stops rather than write past it.
inline constexpr const char* Pieno =
    "Attenzione: trovate più di 100000 combinazioni; ridurre l'intervallo delle estrazioni.";
// "html" of "18 Cinquine" before a search of its own.
inline constexpr const char* Pagina = "Per creare la pagina occorre calcolare la previsione.";
}  // namespace msg

// The checks of "Calcola previsione", in their order; nothing when the options are valid.
std::optional<Errore> valida(Regola r, const Opzioni& o);

// n + 45 brought back into 1..90.
int diametrale(int n);

// The occurrence table shared by the four windows: the last search of any of them.
struct TavolaTec {
    int TecTro[kMaxTecTro + 1][kColTecTro];
    int NumTecTro;
    int TecPos[6][kCinquine + 1];  // [1..5][1..18]: quintuplet k is TecPos[1..5][k]
    int nTecCer;                   // the quintuplet of the last "18 Cinquine" search
};

// The columns of one occurrence (10 and 11 unused).
using Occorrenza = std::array<int, kColTecTro>;
static_assert(sizeof(Occorrenza) == sizeof(int) * kColTecTro, "rows copied whole");

enum class Esito : uint8_t { Nessuno, Ambata, Ambo, Terno, Quaterna, Cinquina };

// One row of the result grid: an occurrence's own row (with its first outcome, if any) or a
// continuation row with one further outcome.
struct RigaEsito {
    int occorrenza = 0;  // index into Risultato::occorrenze
    int estrazione = 0;  // the draw of the outcome
    uint8_t ruota = 0;
    Esito esito = Esito::Nessuno;
    uint8_t posizioni = 0;  // bit p−1: the number at position p is one of those looked for
    bool propria = false;
    bool operator==(const RigaEsito&) const = default;
};

struct Totali {
    int positive = 0, negative = 0, ambate = 0, ambi = 0, terni = 0, quaterne = 0, cinquine = 0;
    bool operator==(const Totali&) const = default;
};

// The result of one window's last search and verification: its own copy of the occurrences,
// so another window's search leaves it whole. Texts are formed when asked for, from the archive
// the search read.
class Risultato {
  public:
    Regola regola = Regola::Differenze;
    const arch::Archivio* archivio = nullptr;
    std::vector<Occorrenza> occorrenze;
    std::vector<RigaEsito> righe;  // grid rows 1..
    Totali totali;
    bool verificato = false;  // the totals grid is filled
    int cinquina = 0;         // "18 Cinquine": the quintuplet searched
    int RowCount = 2;         // of the result grid, heading included

    // Back to a heading and one empty row, the totals grid empty.
    void svuota();

    // The result grid (columns 0..4, row 0 the headings).
    static constexpr int kColonne = 5;
    std::string Cells(int col, int row) const;
    uint32_t Colour(int col, int row) const;
    plat::CellTable Grid1() const;
    // The totals grid: headings and, once verified, the value row.
    int colonneTotali() const { return regola == Regola::Cinquine18 ? 7 : 5; }
    std::string totale(int col) const;
    plat::CellTable Grid0() const;

    // The numbers in play of occurrence i, in their shown order.
    std::vector<int> inGioco(int i) const;
    // The text of an outcome row's "Esito" cell.
    std::string testoEsito(const RigaEsito& r) const;
};

// One candidate's trial in "La Migliore!": occurrences and positives, or a search that would
// overflow the occurrence table.
struct Punteggio {
    int T = 0;
    int P = 0;
    bool pieno = false;
    bool operator==(const Punteggio&) const = default;
};

// The choice of "La Migliore!" among the trials in candidate order (1-based result): the first
// with the highest P × 100 / T, skipping trials with T ≤ 0 and P ≤ 0; the first when none scores.
int sceltaMigliore(const std::vector<Punteggio>& prove);

class Schemi {
  public:
    explicit Schemi(const arch::Archivio& archivio);
    ~Schemi();
    Schemi(const Schemi&) = delete;
    Schemi& operator=(const Schemi&) = delete;

    enum class Stato { Fatto, NonValido, Pieno };

    // The search frame up to the verification: empties the result and the table, validates
    // (the error in `errore`), and fills the table from the rule. A search that would pass the
    // table's capacity stops with Pieno and leaves the table empty.
    Stato Cerca1(Regola r, const Opzioni& o, Risultato& out, Errore* errore = nullptr);
    // Replays the table's occurrences over the n draws after each and fills `out`.
    void Verifica(Regola r, const Opzioni& o, int n, Risultato& out);

    // Every candidate's trial at once, as Cerca1 and Verifica would give them with the options
    // (which must be valid apart from the parameter). Leaves the table as it was.
    std::vector<Punteggio> Punteggi(Regola r, const Opzioni& o, int n);

    // "La Migliore!" with options that are valid apart from the parameter: every candidate's
    // trial, the choice, and the choice's search and verification into `out`. `pieni` lists
    // the candidates whose search would overflow the table (each stops with its message).
    struct Scelta {
        int scelta = 1;
        std::vector<int> pieni;
        Stato ultimo = Stato::Fatto;
    };
    Scelta Migliore(Regola r, Opzioni o, int n, Risultato& out);

    // Reads the archive again: the searches see the draws as they were at the engine's creation
    // or at the last call (the windows call it at every show, when the archive may have
    // changed).
    void ricarica();

    const TavolaTec& tavola() const { return *t_; }
    const arch::Archivio& archivio() const { return a_; }

    struct Maschere;

  private:
    void azzera();
    // Lays out draws da..a of the archive for the loops, once per ricarica().
    void prepara(int da, int a);
    void riempi(int da, int a);
    template <Regola R>
    bool cercaCoppie(const Opzioni& o);
    bool cercaConsecutive(const Opzioni& o);
    bool cercaCinquine(const Opzioni& o);
    bool aggiungi(const int (&riga)[10]);
    void pulisciCoda();
    int cercaDa_ = 1, cercaA_ = 0;  // the range of the last search
    int sporche_ = 0;               // rows of the table that may hold something

    // The tables are large and start zeroed: they take zero pages from the system, which cost
    // nothing until a search writes them.
    struct Libera {
        void operator()(void* p) const noexcept { std::free(p); }
    };
    const arch::Archivio& a_;
    std::unique_ptr<TavolaTec, Libera> t_;
    std::vector<RigaEsito> righe_;  // the verification's rows, kept between runs
    std::unique_ptr<Maschere, Libera> m_;
};

}  // namespace schemi
