#pragma once
// Lays a template out into pages, asking the host for values and records: the title at the top
// of the first page, the page header at the top and the page footer at the bottom of every page,
// and the records of the data bands in between, a band that does not fit going to the next page.
#include <cstddef>
#include <string>
#include <vector>

#include "report_host.h"
#include "report_template.h"

namespace plat {

// One object as printed: a copy of the template's object with its text resolved and its
// position made absolute (millimetres from the top left corner of the sheet).
struct PlacedObject {
    ReportObject object;
};

// One printed band: where it lies on the page and, for a data band, which record it is (from 1).
struct PlacedBand {
    std::string name;
    BandType type = BandType::Data;
    int record = 0;
    double top = 0;
    double height = 0;
};

struct PreparedPage {
    std::vector<PlacedBand> bands;
    std::vector<PlacedObject> objects;
    // Texts of the page's objects in drawing order (what a test reads).
    std::vector<std::string> texts() const;
};

struct PreparedReport {
    std::string title;
    ReportPage page;
    std::vector<PreparedPage> pages;
};

// Names the report answers itself, without asking the host.
inline constexpr const char* kPageNumber = "#pagina";
inline constexpr const char* kPageCount = "#pagine";

// The most memory the pages of one report may take; a report that needs more is refused before
// it fills the memory (the preview holds every page at once).
inline constexpr std::size_t kReportMemoryLimit = std::size_t{256} << 20;

// Lays out the whole report. The host (may be null: every value empty, template counts) may
// change the template's objects while it answers (fill, visibility, position, text): what it
// changes while the values of a band are asked applies to that band and to what follows.
// Throws RuntimeError when the report would run past a sane number of pages or rows, or past
// kReportMemoryLimit ("La stampa richiede più di 256 MB di memoria.").
PreparedReport prepareReport(ReportTemplate& t, ReportHost* host);

// The text with every "[name]" replaced by its value, "[[" by "[".
std::string expandText(const std::string& text, ReportHost* host);

}  // namespace plat
