#pragma once
// The decade pages for publication: the sintetica table of every wheel as "decinefin.htm" and
// the analitica table of wheel w as "decinedet" w ".htm", in the web-page folder. Each page is
// written anew, Windows-1252 with CR LF line ends.
#include <string>

#include "archivio.h"
#include "cells.h"
#include "decine.h"

namespace decine {

// The bytes of "decinefin.htm" from the sintetica grid (its yellow cells are the pink ones).
std::string Decinefin(const plat::CellTable& Grid1, const arch::Archivio& a);
// The bytes of the page of the analitica view's wheel.
std::string Decinedet(const Analitica& an, const arch::Archivio& a);

// "decinedet" numero ".htm".
std::string nomeDecinedet(int numero);

// Write MyDir (with its trailing "/") followed by the page's name. The folder is never created:
// a missing folder or a failed write throws plat::RuntimeError with the file system's text.
void Scrivedecinefin(const std::string& MyDir, const plat::CellTable& Grid1,
                     const arch::Archivio& a);
void Scrivedecinedet1(const std::string& MyDir, int numero, const Analitica& an,
                      const arch::Archivio& a);

// The pages of the analitica view: for each wheel 1..11 in turn its view of the draws b..b-N+1
// and its page. A failure stops at the wheel it hit; the pages written before stay. Returns the
// view of the last wheel, which the window shows afterwards.
Analitica ScriviPagineAnalitica(const std::string& MyDir, const arch::Archivio& a, int b, int N);

}  // namespace decine
