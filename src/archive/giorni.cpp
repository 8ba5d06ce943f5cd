/*
 * Loads and saves the draw weekdays in Giorni.imt, found in dir without regard to case, as
 * CRLF-ended lines written atomically.
 */
#include "giorni.h"

#include "file_set.h"
#include "files.h"

namespace arch {

std::string GiorniEstrazione::path() const {
    return plat::findNoCase(dir, "Giorni.imt");
}

void GiorniEstrazione::PutRegDef2() const {
    // The default marks 3 days: indices 2, 4 and 6, Monday, Wednesday and Friday.
    plat::writeFileAtomic(path(), plat::joinCrLf({"3", "0", "1", "0", "1", "0", "1", "0"}));
}

void GiorniEstrazione::PutRegVal2() const {
    std::vector<std::string> lines{std::to_string(TotGiorni)};
    for (int d = 1; d <= 7; ++d) lines.push_back(aEsGiorni[d] ? "1" : "0");
    plat::writeFileAtomic(path(), plat::joinCrLf(lines));
}

void GiorniEstrazione::GetRegVal2() {
    // A save that a kill cut short leaves the old or the new file, and nothing beside it.
    plat::FileSet::settle(path());
    if (!plat::fileExists(path())) PutRegDef2();
    plat::IntLineReader r(plat::readFileBytes(path()));
    // Values go to locals first, so a line that is not a number throws before any member changes.
    int tot = r.next();
    bool marks[8] = {};
    for (int d = 1; d <= 7; ++d) marks[d] = r.next() == 1;
    TotGiorni = tot;
    for (int d = 1; d <= 7; ++d) aEsGiorni[d] = marks[d];
}

std::optional<plat::Date> prossimaEstrazione(const GiorniEstrazione& g, const plat::Date& from) {
    // Starting at 1 skips from itself, so when from's own weekday is marked the result is a week
    // later.
    for (int k = 1; k <= 7; ++k) {
        plat::Date d = plat::addDays(from, k);
        if (g.aEsGiorni[plat::dayOfWeek(d)]) return d;
    }
    return std::nullopt;
}

}  // namespace arch
