#pragma once
// The detail web page of a technique: the best configuration of the last search, its backtest
// figures and, occurrence by occurrence, what the forecast of each earlier occurrence of the
// same configuration won in the draws after it. One page per technique, in the folder
// "esporta" of the web-page folder, written anew at every selection in the history grid.
//
// The engine hands the DatiPagina of a working-table row over (Metodi::DatiPagina); the window
// calls scriviPagina with it. The page builders only read what they are given.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "archivio.h"
#include "tecnica.h"

namespace metodi {

// One occurrence as the store holds it: campi[1..25] are its fields (1 draw index, 2 and 3 the
// wheels with the lower index first, 4 and 5 the configuration's pair on the first wheel, 6 and
// 7 the pair on the second, from 8 the forecast numbers as the builder stored them, before the
// shift); campi[0] is not used.
using CampiOccorrenza = std::array<int, 26>;

struct DatiPagina {
    std::string Tecnica;  // "Ciclo1", "CicloA", "CicloB", "CicloC" or "CicloD"
    int CiEst = 0;        // the analysed draw
    int Quante = 0;       // draws in play after each occurrence

    // Row 1 of the working table (the best record).
    int Diffe = 0;              // the distance; 0 when the row holds no result
    int Aggiunta = 0;           // the shift, 0..89, added to every forecast number
    std::string AggiuntaCella;  // the shift cell as the grid shows it
    std::string Positive;       // the figure cells as the grid shows them
    std::string Negative;       // printed as its integer value
    std::string Ambate;
    std::string Ambi;
    std::string Terni;

    // The configuration's occurrences in store order: occorrenze[0] is the analysed draw, the
    // others are earlier draws, newest first (their count is the configuration's Trovati).
    std::vector<CampiOccorrenza> occorrenze;
};

// True when the input describes a result: a distance and at least the analysed occurrence.
bool haRisultato(const DatiPagina& d);

// The page bytes of each technique: Windows-1252, every line ended by CR LF. Empty when the
// input holds no result. A value the page cannot print (a figure cell that is no integer, a
// wheel or draw outside the archive) throws plat::RuntimeError.
std::string HtmCiclo1(const DatiPagina& d, const arch::Archivio& a);
std::string HtmCicloA(const DatiPagina& d, const arch::Archivio& a);
std::string HtmCicloB(const DatiPagina& d, const arch::Archivio& a);
std::string HtmCicloC(const DatiPagina& d, const arch::Archivio& a);
std::string HtmCicloD(const DatiPagina& d, const arch::Archivio& a);

// The page of d.Tecnica; empty for no result or a technique without a page.
std::string paginaHtml(const DatiPagina& d, const arch::Archivio& a);

// The file name of a technique's page ("SuperPrevisione.htm", ...); empty for any other code.
std::string nomePagina(std::string_view codice);

// The full path of a technique's page: plat::lottoHtmlDir() + "esporta/" + its file name.
std::string percorsoPagina(std::string_view codice);

// Writes the page of d.Tecnica over its file. Returns false, touching nothing, when there is
// no result or the technique has no page. The folder is never created: a missing folder or a
// failed write throws plat::RuntimeError with the file system's text (the caller shows the
// standard error box and stays usable).
bool scriviPagina(const DatiPagina& d, const arch::Archivio& a);

}  // namespace metodi
