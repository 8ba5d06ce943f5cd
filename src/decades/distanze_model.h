#pragma once
// What the distances window does, without its widgets: the draw shown, the grid of the 45
// distances with the chosen ones, the search and its result grid. The window binds its controls
// to it.
#include <array>
#include <string>

#include "archivio.h"
#include "cells.h"
#include "distanze.h"
#include "report_cells.h"

namespace distanze {

inline constexpr const char* kTitolo = "Distanze";
inline constexpr const char* kModello = "StaDista.frf";

class DistanzeModel {
  public:
    explicit DistanzeModel(const arch::Archivio& a);

    int CiEst = 0;
    int NumDifSel = 0;
    Scelta aDifSel{};

    // The header of the draw shown: its number, its date, est[w][p] of its 55 numbers.
    std::string conc() const;
    std::string data() const;
    std::string numero(int w, int p) const;

    // NumGri: 15 columns x 3 rows, cell (c, r) holds the distance 15r + c + 1.
    static int distanzaCella(int col, int row) { return 15 * row + col + 1; }
    uint32_t coloreCella(int col, int row) const;

    const plat::CellTable& Grid0() const { return grid0_; }

    // Handlers.
    void FormCreate();
    void FormShow() { FormCreate(); }
    void CicloUpdate(int Ind);
    void btnCiFirstClick();
    void btnCiPrevClick();
    void btnCiNextClick();
    void btnCiLastClick();
    void NumGriSelectCell(int col, int row);
    // The search (button "Calcola previsione"); false after the warning for a count of chosen
    // distances other than five.
    bool Button1Click();
    enum class Tasto { Sinistra, Destra, Inizio, Fine, Altro };
    void FormKeyDown(Tasto key);
    // True when there is something to print, the report host then holding the result grid;
    // otherwise shows the warning.
    bool btnStampaClick();
    plat::CellReportHost& frReport1() { return report_; }
    void frReport1GetValue(const std::string& ParName, std::string& ParValue);
    int StaX = 0;  // the result row the report values read

    static constexpr const char* kAvvisoCinque = "Attenzione!\r\nIndicare 5 distanze da esaminare.";
    static constexpr const char* kAvvisoStampa = "Per stampare occorre calcolare la previsione.";

  private:
    void svuota();
    const arch::Archivio& a_;
    plat::CellTable grid0_;
    plat::CellReportHost report_;
};

}  // namespace distanze
