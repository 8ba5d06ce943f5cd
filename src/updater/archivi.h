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

// The default passwords of the database targets' tables (settings of the updater).
inline constexpr const char* kPasswordEstratti = "tulipmorandosi";  // "estratti.db", ZOH
inline constexpr const char* kPasswordEstnaz = "fenduvas";          // "estnaz.db"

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
    // The tables' passwords; never shown.
    std::string passwordEstratti = kPasswordEstratti;
    std::string passwordEstnaz = kPasswordEstnaz;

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
    // Creates the empty encrypted table "estratti" of ZOH in folder unless it is there.
    void CreaTabellaZoh(const std::string& folder);

    // Runs the writer of a trimmed format code (compared exactly); false for an unknown code.
    bool Scrivi(const std::string& codice);

  private:
    // The folder of the data table the update run named (the program folder without one).
    std::string cartellaDati() const;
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
