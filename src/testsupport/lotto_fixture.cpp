/*
 * Builds the inputs for draw-table tests: leggiTsv reads a tab-separated file under the
 * repository's testdata folder into rows of text cells, and the campi functions give matching
 * dBase field lists (a date, a draw number, then narrow number columns) to pass with those rows to
 * testkit::writeDbf.
 */
#include "lotto_fixture.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace fixture {

Rows leggiTsv(const std::string& name, std::size_t maxRows) {
    std::ifstream in(std::string(REPO_DIR) + "/testdata/" + name);
    Rows rows;
    std::string line;
    // The first line is the heading and is dropped.
    std::getline(in, line);
    // maxRows 0 means no limit.
    while (std::getline(in, line) && (maxRows == 0 || rows.size() < maxRows)) {
        // Strips the carriage return of Windows line ends.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> cells;
        std::size_t start = 0;
        // Empty cells are kept: "a\t\tb" gives three cells, and a trailing tab gives an empty last
        // cell.
        for (;;) {
            std::size_t tab = line.find('\t', start);
            cells.push_back(
                line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
            if (tab == std::string::npos) break;
            start = tab + 1;
        }
        rows.push_back(cells);
    }
    return rows;
}

std::vector<testkit::DbfField> campiLotto() {
    std::vector<testkit::DbfField> f{{"ESTRAZ", 'D', 8}, {"CONCORSO", 'N', 4}};
    // Eleven wheels of five numbers each give 55 fields named like BA1 to BA5, after ESTRAZ and
    // CONCORSO.
    for (const char* w : {"BA", "CA", "FI", "GE", "MI", "NA", "PA", "RM", "TO", "VE", "NZ"})
        for (int p = 1; p <= 5; ++p) f.push_back({std::string(w) + std::to_string(p), 'N', 3});
    return f;
}

std::vector<testkit::DbfField> campiEnalotto() {
    std::vector<testkit::DbfField> f{{"DATA", 'D', 8}, {"CONC", 'N', 4}};
    for (const char* n : {"ES1", "ES2", "ES3", "ES4", "ES5", "ES6", "ES7", "SST"})
        f.push_back({n, 'N', 2});
    return f;
}

std::vector<testkit::DbfField> campi10eLotto() {
    std::vector<testkit::DbfField> f{{"DATA", 'D', 8}, {"CONC", 'N', 4}};
    for (int i = 1; i <= 20; ++i)
        f.push_back({(i < 10 ? "ES0" : "ES") + std::to_string(i), 'N', 2});
    return f;
}

}  // namespace fixture
