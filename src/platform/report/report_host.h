#pragma once
// What a window answers while its report is being laid out: the values named in the objects'
// texts and the records of its data bands. Texts are UTF-8.
//
// For each data band the report asks recordCount once when the band starts (for a band under a
// master band: each time a record of the master starts it), then calls first before the first
// record and next before each further record, so the window moves its row counter; the values of
// a record are asked after that call. finish follows the last record.
#include <optional>
#include <string>

namespace plat {

class ReportHost {
public:
    virtual ~ReportHost() = default;
    // The value of "[name]"; every value the window does not know is the empty text.
    virtual std::string value(const std::string& name) { return {}; }
    // The number of records of the data band; nullopt leaves the band to the template's own
    // count (its "Records").
    virtual std::optional<int> recordCount(const std::string& bandName) { return std::nullopt; }
    virtual void first(const std::string& bandName) {}
    virtual void next(const std::string& bandName) {}
    virtual void finish(const std::string& bandName) {}
};

}  // namespace plat
