#pragma once
// The page "tecnica4.htm" of "18 Cinquine": the quintuplet, the totals and every occurrence with
// its outcomes, as lines of HTML without page head or body.
#include <string>
#include <vector>

#include "schemi.h"

namespace schemi {

inline constexpr const char* kPaginaCinquine = "tecnica4.htm";

// The page's lines (UTF-8) from a verified result of "18 Cinquine".
std::vector<std::string> righePaginaCinquine(const Risultato& r);
// Writes the page into `folder` (with a trailing "/"; empty: the working directory) as
// Windows-1252 with CR LF, whole or not at all; throws plat::RuntimeError when it cannot.
void Html(const Risultato& r, const std::string& folder);

}  // namespace schemi
