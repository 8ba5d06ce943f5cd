#pragma once
// The methods engine: the equal-distance search on pairs of wheels, the five forecast builders,
// the backtest of every configuration with every additive shift and its ranking, and the rows of
// the result grids. Plain C++: the technique window reads its controls and calls this.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "archivio.h"
#include "cells.h"
#include "pagine_html.h"
#include "tecnica.h"

namespace metodi {

inline constexpr int MaxDiffe = 45;   // cyclometric distances 1..45
inline constexpr int QuantiMax = 60;  // occurrences kept per configuration
inline constexpr int MaxUguali = 20;  // configurations kept per distance
inline constexpr int kCampi = 25;     // fields of one occurrence
inline constexpr int kAggiunte = 90;  // additive shifts 0..89
inline constexpr int kMaxRecord = MaxDiffe * MaxUguali * kAggiunte;

// A number brought back into 1..90 by adding or subtracting 90.
int riduci90(int n);

// One record of the working table: one configuration played with one shift.
struct Record {
    int diffe = 0, ruota1 = 0, ruota2 = 0, aggiunta = 0;
    int positive = 0, negative = 0, totale = 0;
    int ambate = 0, ambi = 0, terni = 0, estrazioni = 0, uguale = 0;
    bool operator==(const Record&) const = default;
};

// The hidden working table of the window: row 0 headings (never shown), row 1 the best record,
// row 2 empty, rows 3.. one record each in the order computed. Columns 0..11 of a record row:
// distance, wheel codes, shift, positives, negatives, total, ambate, ambi, terni, draws
// examined, configuration; 22 columns in all.
class TabellaLavoro {
  public:
    static constexpr int kColonne = 22;
    TabellaLavoro();
    // Back to a heading and one empty row.
    void svuota();
    int RowCount() const { return computed_ ? static_cast<int>(rows_.size()) + 3 : 2; }
    std::string Cells(int col, int row) const;
    // Row 1: absent while no search has run, or when the ranking found no best record.
    const std::optional<Record>& migliore() const { return best_; }
    // The record in a row: row 1 the best, rows 3.. the others; nullptr for any other row.
    const Record* record(int row) const;
    const std::vector<Record>& records() const { return rows_; }

  private:
    friend class Metodi;
    std::vector<Record> rows_;
    std::optional<Record> best_;
    bool computed_ = false;
};

// The grids of the best record: the history grid and the summary grid (Grid3 for technique 1,
// Grid0 for the others), each with its headings in row 0.
struct Griglie {
    plat::CellTable Grid2;
    plat::CellTable riepilogo;
};

// The ranking of the working table's records (in the order computed): the first record with the
// most positives; when none has a positive, technique 1 takes the first record with the most older
// occurrences (none when no record has any) and the others the last record. Empty: none.
std::optional<std::size_t> sceltaMigliore(const std::vector<Record>& records, Tecnica t);

// Refuses parameter values the store cannot hold: the message to show, or empty when valid.
std::string controllaParametri(int quanti, int quante);

class Metodi {
  public:
    explicit Metodi(const arch::Archivio& archivio);
    ~Metodi();
    Metodi(const Metodi&) = delete;
    Metodi& operator=(const Metodi&) = delete;

    // Inputs of the last search.
    Tecnica tecnica = Tecnica::Ciclo1;
    int CiEst = 0;
    int Quanti = 35;
    int Quante = 7;
    // The four numbers handed to a builder: the first wheel's pair, then the second wheel's.
    int Cifre[5] = {};

    // The occurrence store, range-checked: [distance 1..45][occurrence 1..60][configuration
    // 1..20][field 1..25]. Occurrence 1 is the analysed draw, then older draws newest first;
    // slots past Trovati hold nothing of use.
    int Posizioni(int d, int t, int k, int f) const;
    int Trovati(int d, int k) const;
    int Uguali(int d) const;
    bool bDiffe(int d) const;

    // The builders: turn Cifre into the technique's forecast in slot [Diffe][Trova][Uguale] and
    // answer whether the occurrence is usable.
    bool TrovaNumeri1(int EstraNum, int CiRu1, int CiRu2, int Diffe, int Trova, int Uguale);
    bool TrovaNumeriA(int EstraNum, int CiRu1, int CiRu2, int Diffe, int Trova, int Uguale);
    bool TrovaNumeriB(int EstraNum, int CiRu1, int CiRu2, int Diffe, int Trova, int Uguale);
    bool TrovaNumeriC(int EstraNum, int CiRu1, int CiRu2, int Diffe, int Trova, int Uguale);
    bool TrovaNumeriD(int EstraNum, int CiRu1, int CiRu2, int Diffe, int Trova, int Uguale);
    bool TrovaNumeri(Tecnica t, int EstraNum, int CiRu1, int CiRu2, int Diffe, int Trova,
                     int Uguale);

    // The search at draw ciEst with the technique's builder; rebuilds the store. Throws
    // "Range check error" for a draw outside the archive or quanti outside 1..60.
    void Cerca(Tecnica t, int ciEst, int quanti, int quante);
    // The backtest of the store over the 90 shifts: fills the working table and ranks it.
    void VerCiclo();
    const TabellaLavoro& Grid1() const { return grid1_; }
    void svuotaGrid1() { grid1_.svuota(); }
    // The grids of the best record; requires one.
    Griglie Griglia() const;

    // What the detail page of technique t is written from: the record in row `riga` of the
    // working table (row 1 the best) and its configuration's occurrences in the store, with the
    // analysed draw and the draws in play of the last search. Diffe stays 0 when the row holds
    // no record.
    DatiPagina datiPagina(Tecnica t, int riga) const;

    // The whole computation: search, backtest, grids; nullopt when there is no best record.
    std::optional<Griglie> CercaCiclo(Tecnica t, int ciEst, int quanti, int quante);

    // The engine's fixed tables (metodi_store.h).
    struct Store;
    struct Gruppo;

  private:
    int* slot(int d, int t, int k);
    const int* slot(int d, int t, int k) const;
    int* apri(int S[7], bool unaCoincidenza, int EstraNum, int CiRu1, int CiRu2, int Diffe,
              int Trova, int Uguale);
    void somme(int S[7]) const;
    void pulisciStore();
    void scandisci(int quanti);
    void classifica();

    // The store comes zeroed from the allocator: its pages are touched only as they are used.
    struct LiberaStore {
        void operator()(Store* s) const;
    };
    const arch::Archivio& a_;
    std::unique_ptr<Store, LiberaStore> s_;
    TabellaLavoro grid1_;
};

}  // namespace metodi
