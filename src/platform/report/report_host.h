#pragma once
// What a window answers while its report is being laid out: the values named in the objects'
// texts and the records of its data bands. Texts are UTF-8.
//
// The report calls begin once before anything else and end once after everything. For each data
// band it asks recordCount once when the band starts (for a band under a master band: each time a
// record of the master starts it), then calls first before the first record and next before each
// further record, so the window moves its row counter; the values of a record are asked after that
// call. finish follows the last record. Windows that print tables of cells use CellReportHost
// (report_cells.h).
#include <functional>
#include <optional>
#include <string>

namespace plat {

struct ReportTemplate;

// The steps of a data band, as a window's frReport1DataSetWork handler receives them.
enum class DataSetOperation { Init, First, Next, Exit };

class ReportHost {
  public:
    virtual ~ReportHost() = default;
    // The layout starts: t is the template being laid out, whose objects the host may change
    // while it answers (their fill, visibility, position or text).
    virtual void begin(ReportTemplate& t) {}
    // The layout is over, finished or stopped by an error: the template is no longer the host's
    // to change.
    virtual void end() {}
    // The value of "[name]"; every value the window does not know is the empty text.
    virtual std::string value(const std::string& name) { return {}; }
    // The number of records of the data band; nullopt leaves the band to the template's own
    // count (its "Records").
    virtual std::optional<int> recordCount(const std::string& bandName) { return std::nullopt; }
    virtual void first(const std::string& bandName) {}
    virtual void next(const std::string& bandName) {}
    virtual void finish(const std::string& bandName) {}

    // A window's frReport1DataSetWork handler answered by this host: Init sets RecordCount to the
    // band's count, when the host gives one.
    void dataSetWork(const std::string& bandName, int& recordCount, DataSetOperation op) {
        switch (op) {
            case DataSetOperation::Init:
                if (auto n = this->recordCount(bandName)) recordCount = *n;
                break;
            case DataSetOperation::First:
                first(bandName);
                break;
            case DataSetOperation::Next:
                next(bandName);
                break;
            case DataSetOperation::Exit:
                finish(bandName);
                break;
        }
    }
};

// A host made of the window's two report handlers, under the arguments they are known by:
//     void frReport1GetValue(const std::string& ParName, std::string& ParValue);
//     void frReport1DataSetWork(const std::string& BandName, int& RecordCount, DataSetOperation
//     Operation);
// ParValue arrives empty. At Init RecordCount arrives as -1; a handler that leaves it so leaves
// the band to the template's own count.

class ReportEvents : public ReportHost {
  public:
    using GetValue = std::function<void(const std::string& parName, std::string& parValue)>;
    using DataSetWork =
        std::function<void(const std::string& bandName, int& recordCount, DataSetOperation op)>;

    ReportEvents(GetValue getValue, DataSetWork dataSetWork)
        : getValue_(std::move(getValue)), dataSetWork_(std::move(dataSetWork)) {}

    std::string value(const std::string& name) override {
        std::string v;
        if (getValue_) getValue_(name, v);
        return v;
    }
    std::optional<int> recordCount(const std::string& bandName) override {
        int n = -1;
        work(bandName, n, DataSetOperation::Init);
        if (n == -1) return std::nullopt;
        return n;
    }
    void first(const std::string& bandName) override { work(bandName, DataSetOperation::First); }
    void next(const std::string& bandName) override { work(bandName, DataSetOperation::Next); }
    void finish(const std::string& bandName) override { work(bandName, DataSetOperation::Exit); }

  private:
    void work(const std::string& band, DataSetOperation op) {
        int unused = 0;
        work(band, unused, op);
    }
    void work(const std::string& band, int& n, DataSetOperation op) {
        if (dataSetWork_) dataSetWork_(band, n, op);
    }
    GetValue getValue_;
    DataSetWork dataSetWork_;
};

}  // namespace plat
