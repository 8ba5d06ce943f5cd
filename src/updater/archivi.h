#pragma once
// The format writers of the update run. Each reads one downloaded dBase table of the program
// folder and writes one archive format there. Every value is converted before any file is
// touched (each against what its target holds, Valori), and the files of a set replace the old
// ones together (OutputSet).
#include <stdexcept>
#include <string>
#include <vector>

#include "dbf_table.h"
#include "errors.h"
#include "valori.h"

namespace upd {

// A format code whose writer this version does not have.
class TargetNotAvailable : public plat::RuntimeError {
  public:
    explicit TargetNotAvailable(const std::string& code)
        : plat::RuntimeError(
              "L'archivio nel formato " + code +
              " non è ancora disponibile in questa versione: nessun archivio è stato aggiornato"),
          code_(code) {}
    const std::string& code() const { return code_; }

  private:
    std::string code_;
};

// Returns the text right-aligned in width, filled on the left with fill; a longer text keeps
// its rightmost characters.
std::string PadSinistra(const std::string& text, std::size_t width, char fill);

class Archivi {
  public:
    // The program folder with its trailing separator.
    std::string CartellaProgramma;
    // The dBase reader; its table name is set by the update run for the database targets.
    plat::DbfTable Table1;
    std::string tabellaDati;

    void ScriviVud();
    void ScriviVudSuperenalotto();
    void ScriviVudDiecielotto();
    void ScriviQim();
    void ScriviBoj();
    void ScriviDuv();
    void ScriviGoy();
    void ScriviJif();
    void ScriviWib();
    void ScriviLuq();
    void ScriviMyx();
    void ScriviZoh();

    // Runs the writer of a trimmed format code (compared exactly); false for an unknown code.
    // A code whose writer is missing throws TargetNotAvailable.
    bool Scrivi(const std::string& codice);

  private:
    // Opens a table of the folder in Table1; the reader is closed again when the returned
    // guard goes, also when a writer stops on an error.
    struct Chiusura {
        plat::DbfTable& t;
        ~Chiusura() { t.close(); }
    };
    [[nodiscard]] Chiusura apri(const std::string& table);
    // The D8/W5 sets: VUD, GOY and JIF.
    void scriviD8(const char* code, const std::string& dateFile, const char* const wheelFiles[11]);
    // The two-file sets of SuperEnalotto and 10eLotto: E8 date records in one file, one byte
    // per number field in the other.
    void scriviE8Numeri(const char* code, const std::string& table,
                        const std::vector<std::string>& fields, const std::string& dateFile,
                        const std::string& numbersFile);
    // The index and wheel-record sets: QIM, BOJ and DUV.
    enum class Ruota { Qim, Word };
    void scriviIndice(const Limiti& limiti, const std::string& indexFile,
                      const std::string& wheelPrefix, const std::string& wheelSuffix, Ruota layout,
                      bool fullYear);
};

}  // namespace upd
