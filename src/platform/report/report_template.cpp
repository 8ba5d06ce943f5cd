/*
 * Looks up bands and objects by name without regard to case, returning the first match or nullptr.
 * The const overloads reuse the non-const search through const_cast and return a const pointer.
 * bandOfType returns the first band of a type in printing order. bandTypeName gives the name each
 * band type has in the file.
 */
#include "report_template.h"

#include <cctype>

namespace plat {

// Different lengths never match. Otherwise bytes are compared after tolower, cast to unsigned char
// because tolower is undefined for negative values. Example: "Memo10" matches "memo10".
bool sameReportName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

namespace {

template <class T>
T* findNamed(std::vector<T>& items, const std::string& name) {
    for (auto& it : items)
        if (sameReportName(it.name, name)) return &it;
    return nullptr;
}

}  // namespace

ReportBand* ReportTemplate::findBand(const std::string& name) {
    return findNamed(bands, name);
}
const ReportBand* ReportTemplate::findBand(const std::string& name) const {
    return const_cast<ReportTemplate*>(this)->findBand(name);
}
ReportObject* ReportTemplate::findObject(const std::string& name) {
    return findNamed(objects, name);
}
const ReportObject* ReportTemplate::findObject(const std::string& name) const {
    return const_cast<ReportTemplate*>(this)->findObject(name);
}

const ReportBand* ReportTemplate::bandOfType(BandType type) const {
    for (const auto& b : bands)
        if (b.type == type) return &b;
    return nullptr;
}

const char* bandTypeName(BandType t) {
    switch (t) {
        case BandType::Title:
            return "Title";
        case BandType::PageHeader:
            return "PageHeader";
        case BandType::Data:
            return "Data";
        case BandType::PageFooter:
            return "PageFooter";
    }
    // Reached only by a value outside the enumerators; it falls back to "Data".
    return "Data";
}

}  // namespace plat
