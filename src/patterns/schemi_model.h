#pragma once
// What a pattern-technique window does, without its widgets: the draw range, the parameter
// selector, the options, "Calcola previsione", "La Migliore!", the print check, the report's
// values and, in "18 Cinquine", the page "tecnica4.htm". The four windows share one engine
// (its occurrence table); each keeps its own result. Messages go through the dialogs
// interface; a conversion error is thrown for the window layer's error box.
#include <optional>
#include <string>
#include <vector>

#include "archivio.h"
#include "report_cells.h"
#include "schemi.h"
#include "voci_estrazioni.h"

namespace schemi {

class SchemiModel {
  public:
    SchemiModel(Regola r, const arch::Archivio& archivio, Schemi& engine);
    // The report host answers for this object.
    SchemiModel(const SchemiModel&) = delete;
    SchemiModel& operator=(const SchemiModel&) = delete;

    const Regola regola;

    // The controls' state.
    arch::VociEstrazioni Items;  // of ComboBox1 and ComboBox2: item i − 1 is draw i
    int ComboBox1 = -1;          // item index of "Estraz. iniziale"; −1 none
    int ComboBox2 = -1;          // item index of "Estraz. finale"
    std::string Edit1 = "7";
    bool Check[6] = {false, true, true, true, true, true};  // "1°".."5°"
    bool CheckAll = true;
    bool RuoteConsecutive = false;  // GroupRuote: "Si" true, "No" false
    bool CheckAmbata = true, CheckAmbo = true, CheckTerno = true;
    bool Ripetuti = true;                                               // GroupRipe "Si"
    bool CheckRice[7] = {false, false, false, true, true, true, true};  // Check3a..Check6a

    // The parameter selector NumGri: 3 × 15 distances, or 1 × 18 quintuplets.
    int NumGriCols() const { return regola == Regola::Cinquine18 ? 18 : 15; }
    int NumGriRows() const { return regola == Regola::Cinquine18 ? 1 : 3; }
    int parametroDi(int col, int row) const { return NumGriCols() * row + col + 1; }
    std::string NumGriCell(int col, int row) const;
    uint32_t NumGriColour(int col, int row) const;
    // The chosen parameter; 0 when none.
    int scelto = 0;

    // The result grid and the totals grid (Grid1, Grid0) of the last search of this window.
    const Risultato& risultato() const { return r_; }
    // DifMigTo/DifMigPo, AmbMigTo/AmbMigPo, ConMigTo/ConMigPo or CinMigTo/CinMigPo: the
    // occurrences and positives of the last verification.
    int MigTo = 0;
    int MigPo = 0;
    // The result-grid row the report is printing.
    int StaX = 0;
    // The page of "18 Cinquine" is written into this folder (with a trailing "/"); empty: the
    // working directory.
    std::string cartellaPagina;

    // The options as the search reads them.
    Opzioni opzioni() const;
    // The checks of "Calcola previsione": the control and its message.
    std::optional<Errore> Valida() const { return valida(regola, opzioni()); }

    // Creation and every show.
    void FormCreate();
    void FormShow() { FormCreate(); }
    void NumGriSelectCell(int col, int row);
    void CheckAllClick();
    // "Calcola previsione".
    void btn1Click();
    // "La Migliore!": returns the candidate it ends on.
    int btnMiglioreClick();
    // "Stampa su carta": false (after its message) while there is no result to print;
    // otherwise the report host holds the result grid and the window loads modello(regola).
    bool btnStampaClick();
    // The report's values and records: "titolo" the caption, "e0".."e4" the result grid's
    // columns in row StaX, one record of "Band2" per result row.
    plat::CellReportHost& frReport1() { return report_; }
    void frReport1GetValue(const std::string& ParName, std::string& ParValue);
    void frReport1DataSetWork(const std::string& BandName, int& RecordCount,
                              plat::DataSetOperation Operation);
    // "html" of "18 Cinquine": writes "tecnica4.htm" from this window's own last search.
    void Office97Button1Click();

  private:
    void seleziona(int k) { scelto = k; }
    void dopoVerifica();

    const arch::Archivio& a_;
    Schemi& s_;
    Risultato r_;
    bool pagina_ = false;  // "18 Cinquine" holds a verified search of its own
    plat::CellReportHost report_;
};

}  // namespace schemi
