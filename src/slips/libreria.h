#pragma once
// The library of systems of the print manager: the list of systems files of the program folder,
// the loaded system shown page by page in the combination grid, renaming and deleting a system.
// The window shows the two tables and binds its buttons to the commands.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "cells.h"

namespace schede {

inline constexpr int kDefaultMaxRecPagina = 5000;
inline constexpr int kColonneSistema = 11;  // "n." and ten numbers

class LibreriaSistemi {
  public:
    enum class Pagina { Prima, Precedente, Successiva, Ultima };

    // `dir`: the program folder (trailing "/" added when missing).
    explicit LibreriaSistemi(std::string dir, int maxRecPagina = kDefaultMaxRecPagina);

    // Redraws the preview with the combination grid's row 1 (loading a page, a deletion).
    std::function<void()> ridisegna;

    std::string FDirCSV;
    std::vector<std::string> FileInDir;
    std::vector<std::string> tslSistema;
    int nMaxRecPage = kDefaultMaxRecPagina;
    int nCurrentPage = 1;

    plat::CellTable sgr_ListaSistemi;  // "Descrizione Sistema", "Schede"
    plat::CellTable sgr_Sistema;       // "n." and the ten numbers of each combination
    int rigaLista = 1;                 // the list's current row
    std::string paginaLabel = "1/1";
    bool navigazioneVisibile = false;

    void LoadCsv() { CaricaCSV(FDirCSV); }
    void CaricaCSV(const std::string& dir);
    void CaricaSistema(const std::string& NomeCsv);
    void CaricaPagina(int nPage);
    int GetMaxPages() const;
    std::string GetNomeFileSistema(int nrow) const;
    std::string GetDescrizioneSistema() const;
    void ClearListaSistemi();

    void sgr_ListaSistemiSelectCell(int row);
    void spd_FirstClick(Pagina which);
    void btn_ModNomeClick();
    void btn_CancellaClick();

    // The numbers that a row of the combination grid marks: its cells 1..10 whose value is 1
    // or more, in column order. Empty for a row outside the grid.
    std::vector<int> numeriRiga(int row) const;

  private:
    void svuotaSistema();
    void mostraRiga(int i, const std::string& line, int number);
};

// The pages of a system of `righe` combinations at `perPagina` a page (below 1: one a page):
// rounded up, at least 1, for any count and page size.
int pagineSistema(std::size_t righe, int perPagina);

// Numbers other than 1..90 in the first ten items of a combination: the message that refuses
// the system, naming the first such line (1-based, as in the file), or empty when all are good.
std::string controllaSistema(const std::vector<std::string>& lines, int firstLine);

}  // namespace schede
