#pragma once
// The four pattern techniques written the plain way, loop for loop as the rules read, with the
// occurrence table as declared and every grid text built as it goes: slow, and independent of
// the engine. Tests and the benchmark compare the engine with it.
#include <array>
#include <string>
#include <vector>

#include "archivio.h"
#include "schemi.h"

namespace letterale {

struct Risultato {
    std::vector<std::array<int, 12>> TecTro;      // rows 1..NumTecTro
    std::vector<std::vector<std::string>> Grid1;  // result rows 1..RowCount − 1, 5 texts each
    std::vector<std::string> Grid0;               // the value row; empty when not verified
    int nTecCer = 0;
    std::string messaggio;  // the message that stopped the search
};

class Schemi {
  public:
    explicit Schemi(const arch::Archivio& a) : a_(a) {}

    // "Calcola previsione": search and verification; To and Po change only when it verifies.
    Risultato Cerca1(schemi::Regola r, const schemi::Opzioni& o, int N);
    // "La Migliore!": every candidate tried in turn, then the choice once more; returns the
    // choice, `ultimo` the final run and `messaggi` every message shown.
    int Migliore(schemi::Regola r, schemi::Opzioni o, int N, Risultato& ultimo,
                 std::vector<std::string>& messaggi);

    int To = 0;
    int Po = 0;

  private:
    int N(int w, int p, int e) const { return a_.estn(w, p, e); }
    bool aggiungi(Risultato& r, std::array<int, 12> row);
    void differenze(schemi::Regola r, const schemi::Opzioni& o, Risultato& out);
    void consecutive(const schemi::Opzioni& o, Risultato& out);
    void cinquine(const schemi::Opzioni& o, Risultato& out);
    void verifica(schemi::Regola r, const schemi::Opzioni& o, int N, Risultato& out);

    const arch::Archivio& a_;
    bool pieno_ = false;
};

}  // namespace letterale
