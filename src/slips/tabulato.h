#pragma once
// "Stampa Tabulato": the system of the current page written as a web page, the listing, named
// after its systems file: a heading, then the combinations in three tables side by side.
#include <array>
#include <string>
#include <string_view>

#include "cells.h"
#include "importi.h"
#include "righe_testo.h"

namespace schede {

// Text put into a page as text, never as markup: &, <, > and " escaped.
std::string htmlTesto(std::string_view text);

// The page writers, one line each item; their texts are escaped.
void AddHead(plat::RigheTesto& page, std::string_view title);  // starts the page anew
void AddTitle(plat::RigheTesto& page, std::string_view text);
void AddBreakLN(plat::RigheTesto& page);
void AddMainTableHead(plat::RigheTesto& page);
void AddTableTitle(plat::RigheTesto& page, std::string_view caption1, std::string_view caption2);
void AddTableRow(plat::RigheTesto& page, std::string_view text1, std::string_view text2);
void AddTableTail(plat::RigheTesto& page);
void AddMainTableTail(plat::RigheTesto& page);
void AddTail(plat::RigheTesto& page);

inline constexpr int kTitoli = 21;
using TitoliTabulato = std::array<std::string, kTitoli>;

// The heading lines: name, slips, the amounts above 0, the positions, "<br>", the cost of the
// page's `combinazioni` and the wheels (`ruote` by wheel index 1..12, 12 "Tutte").
TitoliTabulato titoliTabulato(const std::string& descrizione, const std::string& schede,
                              const PannelloImporti& importi, const bool* ruote, int combinazioni);

// The combinations of a page: the grid rows after the heading with a number in column 0 (an
// empty system shows one row without).
int combinazioniPagina(const plat::CellTable& sgr_Sistema);

// The whole page (UTF-8; the file is written in Windows-1252): the heading lines, then every
// combination row of the grid (those with a number in column 0) once, in order, spread over
// three tables, the first ones taking one more when they do not divide evenly.
std::string ReportSistema(const std::string& Title, const TitoliTabulato& arrTitoli,
                          const plat::CellTable& sgr_Sistema);

// The listing's path: the systems file's with the extension ".htm".
std::string nomeTabulato(const std::string& csvPath);

}  // namespace schede
