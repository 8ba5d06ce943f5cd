// Memory and time of laying out a report whose data band is 0.1 mm high with 100 objects over
// 100,000 records (about 2,770 records a page): the pages alone would hold ten million objects.
// The figures are the peak resident memory of the process after the layout and whether the
// report was refused; run one case per process (--benchmark_filter) for a clean peak.
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <sys/resource.h>

#include <string>

#include "errors.h"
#include "report_format.h"
#include "report_layout.h"

namespace {

// The template as a user writes it by hand: each object with its required keys only.
std::string thinTemplate(int objects) {
    std::string s = "[Report]\nFormat=1\n[Band Band2]\nType=Data\nHeight=0.1\n";
    for (int i = 0; i < objects; ++i)
        s += fmt::format(
            "[Object Memo{}]\nBand=Band2\nLeft={:.1f}\nTop=0\nWidth=1.8\nHeight=0.1\nText=[e0]\n",
            i, i * 1.9);
    return s + "[End]\n";
}

class Rows : public plat::ReportHost {
  public:
    explicit Rows(int n) : n_(n) {}
    std::optional<int> recordCount(const std::string&) override { return n_; }
    void first(const std::string&) override { row_ = 1; }
    void next(const std::string&) override { ++row_; }
    std::string value(const std::string&) override { return std::to_string(row_); }

  private:
    int n_;
    int row_ = 0;
};

double peakMegabytes() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;
}

void BM_ThinBandLayout(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    const int records = static_cast<int>(state.range(1));
    const std::string text = thinTemplate(objects);
    plat::ReportTemplate t = plat::parseReportTemplate(text);
    double before = peakMegabytes();
    std::size_t pages = 0, placed = 0;
    bool refused = false;
    for (auto _ : state) {
        Rows host(records);
        try {
            plat::PreparedReport r = plat::prepareReport(t, &host);
            pages = r.pages.size();
            placed = 0;
            for (const auto& p : r.pages) placed += p.objects.size();
        } catch (const plat::RuntimeError&) {
            refused = true;
        }
    }
    state.counters["template_bytes"] = static_cast<double>(text.size());
    state.counters["peak_MB_before"] = before;
    state.counters["peak_MB_after"] = peakMegabytes();
    state.counters["pages"] = static_cast<double>(pages);
    state.counters["objects"] = static_cast<double>(placed);
    state.counters["refused"] = refused ? 1 : 0;
}

}  // namespace

// The case that took the memory, and smaller ones that still print.
BENCHMARK(BM_ThinBandLayout)
    ->Args({100, 100000})
    ->Args({100, 10000})
    ->Args({10, 100000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

BENCHMARK_MAIN();
