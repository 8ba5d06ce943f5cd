// The updater's database targets writing a full archive: 12,000 draws (the real ones extended
// with made-up draws after the last), in a folder of its own under the temporary directory.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "archivi.h"
#include "fixtures.h"
#include "riga_lotto.h"

namespace {

namespace fs = std::filesystem;

// Fields of the table, in this order: ESTRAZ as a date of width 8, CONCORSO as a number of width
// 4, then five numeric fields of width 3 for each entry of upd::kSigle, named entry plus position
// 1 to 5.
std::vector<testkit::DbfField> campi() {
    std::vector<testkit::DbfField> f{{"ESTRAZ", 'D', 8}, {"CONCORSO", 'N', 4}};
    for (const char* w : upd::kSigle)
        for (int p = 1; p <= 5; ++p) f.push_back({std::string(w) + std::to_string(p), 'N', 3});
    return f;
}

// Returns every data row of LOTTO_TSV, then repeats those rows in order until there are `total`;
// with total 12 and 10 real rows, rows 0 and 1 are appended, dated 3 and 6 days after the last
// real draw.
std::vector<std::vector<std::string>> righe(std::size_t total) {
    std::ifstream in(LOTTO_TSV);
    std::vector<std::vector<std::string>> rows;
    std::string line;
    // The first line is the header and is not a draw.
    std::getline(in, line);
    while (std::getline(in, line)) {
        // Drops the carriage return of CRLF line endings so it does not end up in the last cell.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> cells;
        std::size_t start = 0, tab;
        while ((tab = line.find('\t', start)) != std::string::npos) {
            cells.push_back(line.substr(start, tab - start));
            start = tab + 1;
        }
        cells.push_back(line.substr(start));
        rows.push_back(cells);
    }
    const std::size_t real = rows.size();
    auto day = std::chrono::sys_days(plat::strToDate(rows.back()[0]));
    for (std::size_t k = 0; rows.size() < total; ++k) {
        auto r = rows[k % real];
        day += std::chrono::days(3);
        r[0] = plat::dateToStr(std::chrono::year_month_day(day));
        // Draw numbers of the made-up rows run 1 to 150, then start over.
        r[1] = std::to_string(k % 150 + 1);
        rows.push_back(r);
    }
    return rows;
}

struct Cartella {
    fs::path dir;
    upd::Archivi a;
    Cartella() {
        // The process id in the name keeps simultaneous runs out of each other's folders.
        dir = fs::temp_directory_path() / ("verdanil_bench_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        for (const char* f : {"estratti.db", "estratti.PX", "estnaz.db", "estnaz.PX"})
            fs::copy_file(fs::path(REPO_DIR) / "install" / f, dir / f,
                          fs::copy_options::overwrite_existing);
        testkit::writeDbf((dir / "estratti.dbf").string(), campi(), righe(12000));
        a.CartellaProgramma = dir.string() + "/";
    }
    ~Cartella() { fs::remove_all(dir); }
};

// Built on the first benchmark's first call, before its timed loop, so copying and writing the
// table are never timed; the folder is removed at exit.
Cartella& cartella() {
    static Cartella c;
    return c;
}

void BM_ScriviMyx(benchmark::State& state) {
    auto& c = cartella();
    for (auto _ : state) c.a.ScriviMyx();
}
BENCHMARK(BM_ScriviMyx)->Unit(benchmark::kMillisecond);

void BM_ScriviZoh(benchmark::State& state) {
    auto& c = cartella();
    for (auto _ : state) c.a.ScriviZoh();
}
BENCHMARK(BM_ScriviZoh)->Unit(benchmark::kMillisecond);

// For comparison: a byte-record set from the same table, nearly all of it reading the table.
void BM_ScriviQim(benchmark::State& state) {
    auto& c = cartella();
    for (auto _ : state) c.a.ScriviQim();
}
BENCHMARK(BM_ScriviQim)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
