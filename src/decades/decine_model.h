#pragma once
// What the decade-totals window does, without its widgets: the chosen draw and count, which view
// is active, the wheel buttons, both views' results and the decade pages. The window binds its
// controls to it and paints what it holds.
#include <optional>
#include <string>
#include <vector>

#include "archivio.h"
#include "cells.h"
#include "decine.h"
#include "report_cells.h"

namespace decine {

// The marker file that shows the report-design button.
inline constexpr const char* kMarcatoreDesign = "30857602.w";
inline constexpr const char* kTitolo = "Totali per decine";
inline constexpr const char* kModelloSintetica = "StaDecineSin.frf";
inline constexpr const char* kModelloAnalitica = "StaDecineAna10.frf";

// The row count the analitica grid is lengthened to with empty rows for the printed page; a
// grid longer than every step keeps its rows.
int righeStampa(int old_count);

class DecineModel {
  public:
    // thisDir: the working directory at start-up, with its trailing "/" (empty: the current one).
    explicit DecineModel(const arch::Archivio& a, std::string thisDir = {});

    // The draw list: the date texts of draws 1..TotEst; position + 1 is the chosen draw.
    std::vector<std::string> ComboBox1Items() const;
    std::string ComboBox1Item(int i) const;  // the item at position i, from 0
    int ComboBox1Index = -1;                 // -1 while the archive is empty
    // The number of draws to examine as typed; the up-down control runs from 5 to 90.
    std::string Edit1 = "5";
    static constexpr int kUpDownMin = 5;
    static constexpr int kUpDownMax = 90;

    int Ruota = 1;  // wheel of the analitica view (the hidden wheel list's position + 1)
    bool Sintetica = true;
    bool Analitica = false;
    int RuotaRossa = 0;  // the wheel button shown red, 0 when all are green
    bool Button1Visible = false;
    bool Panel1Visible = false;
    bool Panel2Visible = false;
    int Panel1Top = 100;
    int Panel2Top = 120;

    // The sintetica grid: wheel names always, counts once computed.
    const plat::CellTable& Grid1() const { return grid1_; }
    // The analitica view of the wheel last computed; nothing before the first computation.
    const std::optional<decine::Analitica>& vistaAnalitica() const { return analitica_; }
    const arch::Archivio& archivio() const { return a_; }

    // Handlers. Each shows the standard error box for a failure and keeps what was computed
    // before; true when it went through.
    void FormCreate();
    bool FormShow();
    bool btnSinteticaClick();
    bool RuotaButtonClick(int w);
    // A click on the fixed cell of row r of the sintetica grid: rows 1..11 are the wheel names.
    bool Grid1FixedCellClick(int r);
    bool ComboBox1Change(int index);
    // The up-down control recomputes once before and once after it changes Edit1.
    bool UpDown1Changing();
    bool UpDown1Click();
    // The pages of the active view into the folder (with its trailing "/"); the web-page
    // folder when empty.
    bool btnHtmlClick(const std::string& MyDir = {});

    // The chosen draw b and the count N as the views read them; N throws the conversion error
    // for a text that is no whole number.
    int b() const { return ComboBox1Index + 1; }
    int N() const;

    // Printing. The print button prints the active view: the model hands the view's report host
    // its table (the analitica grid lengthened with empty rows, made row by row as it prints)
    // and says which template to load, Niente when the view holds nothing to print. fineStampa
    // follows the analitica preview.
    enum class Stampa { Niente, Sintetica, Analitica };
    Stampa btnStampaClick();
    void fineStampa();
    // The row count of Grid2: its own, or the lengthened one while it prints.
    int righeGrid2() const;
    plat::CellReportHost& frReport1() { return report1_; }
    plat::CellReportHost& frReport2() { return report2_; }
    // The report handlers, answered by the hosts.
    void frReport1GetValue(const std::string& ParName, std::string& ParValue);
    void frReport2GetValue(const std::string& ParName, std::string& ParValue);
    void frReport1DataSetWork(const std::string& BandName, int& RecordCount,
                              plat::DataSetOperation Operation);
    void frReport2DataSetWork(const std::string& BandName, int& RecordCount,
                              plat::DataSetOperation Operation);

    int StaX = 0;           // the data row the report values read
    int StaY = 1;           // the part of the analitica report: 1 numbers 1..50, 2 numbers 51..90
    int old_count = 0;      // Grid2's own row count while it prints lengthened
    bool nasconde = false;  // the row views of the analitica report are hidden

  private:
    void Griglia1();
    void Griglia2();
    bool ricalcola();
    bool mostraAnalitica();
    template <class F>
    bool segnala(F&& f);
    void dichiaraStampa();
    void vistaRiga(int row);

    const arch::Archivio& a_;
    std::string thisDir_;
    plat::CellTable grid1_;
    std::optional<decine::Analitica> analitica_;
    plat::CellReportHost report1_;
    plat::CellReportHost report2_;
    int righeStampa_ = -1;  // the lengthened row count while the analitica view prints
};

}  // namespace decine
