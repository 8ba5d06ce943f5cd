/*
 * Lays a template out into pages. Layout notes the title, page header and page footer bands; run
 * opens the first page, walks each data band without a master, and each record of a data band in
 * turn runs the data bands whose master it is. place resolves every object text through value,
 * which answers the page number and page count itself and asks the host for the rest, then copies
 * the visible objects at absolute positions. The page count is known only after the last page, so
 * a mark is written first and replaced at the end. Counters of placed bands, pages and estimated
 * bytes throw RuntimeError past their limits.
 */
#include "report_layout.h"

#include <fmt/format.h>

#include <functional>

#include "errors.h"

namespace plat {

namespace {

constexpr std::size_t kMaxPages = 10000;
constexpr std::size_t kMaxBands = 200000;
constexpr std::size_t kMaxNameLength = 64;
// The limit in whole megabytes for the error message: (256 << 20) >> 20 gives 256.
constexpr std::size_t kMaxMegabytes = kReportMemoryLimit >> 20;
// Stands in for the page count until the last page is known.
const std::string kPageCountMark = "\x01#pagine\x01";

using Lookup = std::function<std::string(const std::string&)>;

// Scans once: "[[" gives "["; a "[" whose name is empty, longer than kMaxNameLength, or broken by
// "[", CR or LF is copied literally. For example, "[[e2]" gives "[e2]", because "[[" takes both
// brackets and "e2]" is copied.
std::string expandWith(const std::string& text, const Lookup& lookup) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c != '[') {
            out += c;
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '[') {
            out += '[';
            ++i;
            continue;
        }
        // Stopping at another "[" makes "[a [b]" print "[a " and then resolve "b".
        std::size_t close = text.find_first_of("[]\r\n", i + 1);
        if (close == std::string::npos || text[close] != ']' || close == i + 1 ||
            close - i - 1 > kMaxNameLength) {
            out += c;  // not a placeholder: printed as it stands
            continue;
        }
        out += lookup(text.substr(i + 1, close - i - 1));
        // The loop's ++i resumes just after the "]".
        i = close;
    }
    return out;
}

class Layout {
  public:
    Layout(ReportTemplate& t, ReportHost* host) : t_(t), host_(host) {
        out_.title = t.title;
        out_.page = t.page;
        title_ = t.bandOfType(BandType::Title);
        header_ = t.bandOfType(BandType::PageHeader);
        footer_ = t.bandOfType(BandType::PageFooter);
    }

    // Session calls end however run leaves, including when a limit throws after begin.
    PreparedReport run() {
        struct Session {
            ReportHost* host;
            ~Session() {
                if (host) host->end();
            }
        } session{host_};
        if (host_) host_->begin(t_);
        openPage();
        for (const auto& b : t_.bands)
            if (b.type == BandType::Data && b.master.empty()) runData(b);
        closePage();
        // Only after the last footer is the page count known; every mark in every object text
        // takes it.
        std::string count = std::to_string(out_.pages.size());
        for (auto& p : out_.pages)
            for (auto& o : p.objects) {
                std::string& s = o.object.text;
                for (std::size_t at; (at = s.find(kPageCountMark)) != std::string::npos;)
                    s.replace(at, kPageCountMark.size(), count);
            }
        return std::move(out_);
    }

  private:
    std::string value(const std::string& name) {
        // The page being filled is already in pages, so its size is the page number counted from
        // 1.
        if (name == kPageNumber) return std::to_string(out_.pages.size());
        if (name == kPageCount) return kPageCountMark;
        return host_ ? host_->value(name) : std::string();
    }

    // The lowest a data band may reach: a 100 mm sheet with a 10 mm margin and a 10 mm footer
    // gives 80, where closePage puts the footer.
    double bottom() const {
        return t_.page.height - t_.page.marginBottom - (footer_ ? footer_->height : 0);
    }

    void openPage() {
        if (out_.pages.size() >= kMaxPages)
            throw RuntimeError(fmt::format("La stampa supera le {} pagine.", kMaxPages));
        out_.pages.emplace_back();
        y_ = t_.page.marginTop;
        dataOnPage_ = false;
        // The title opens the first page, above the page header.
        if (title_ && out_.pages.size() == 1) place(*title_, 0);
        if (header_) place(*header_, 0);
    }

    void closePage() {
        if (!footer_) return;
        // The footer goes to the bottom whatever height the data reached.
        y_ = bottom();
        place(*footer_, 0);
    }

    void breakPage() {
        closePage();
        openPage();
    }

    // Copies the band's objects onto the page at the current height. Every text is resolved
    // before any object is copied, so what the host changes while answering applies to the
    // whole band.
    void place(const ReportBand& band, int record) {
        // Counts every band placed, title, headers and footers included.
        if (++placed_ > kMaxBands)
            throw RuntimeError(fmt::format("La stampa supera le {} righe.", kMaxBands));
        spend(sizeof(PlacedBand) + heapOf(band.name));
        auto expand = [this](const std::string& text) {
            return expandWith(text, [this](const std::string& n) { return value(n); });
        };
        // The texts are first resolved as written; the loop after this one resolves again any text
        // the host replaced while answering.
        std::vector<std::size_t> members;
        std::vector<std::string> written, texts;
        for (std::size_t i = 0; i < t_.objects.size(); ++i) {
            if (!sameReportName(t_.objects[i].band, band.name)) continue;
            members.push_back(i);
            written.push_back(t_.objects[i].text);
            texts.push_back(expand(written.back()));
        }
        // An object whose text the host replaced meanwhile prints its new text.
        for (std::size_t k = 0; k < members.size(); ++k)
            if (t_.objects[members[k]].text != written[k])
                texts[k] = expand(t_.objects[members[k]].text);
        PreparedPage& page = out_.pages.back();
        page.bands.push_back({band.name, band.type, record, y_, band.height});
        for (std::size_t k = 0; k < members.size(); ++k) {
            const ReportObject& src = t_.objects[members[k]];
            // Visibility is read only after all values were asked, so a hide made while answering
            // applies to this band.
            if (!src.visible) continue;
            PlacedObject po{src};
            po.object.text = std::move(texts[k]);
            po.object.left = t_.page.marginLeft + src.left;
            po.object.top = y_ + src.top;
            spend(sizeof(PlacedObject) + heapOf(po.object.text) + heapOf(po.object.name) +
                  heapOf(po.object.band) + heapOf(po.object.font.family));
            page.objects.push_back(std::move(po));
        }
        // Advances by the full height even when the band runs past the page's end.
        y_ += band.height;
    }

    void runData(const ReportBand& b) {
        const std::string& name = b.name;
        // Without a host, or when the host gives nullopt, the template's count holds; a count of
        // zero or less runs no record.
        int count = b.records;
        if (host_)
            if (auto n = host_->recordCount(name)) count = *n;
        // A count whose objects alone would pass the limit is refused before any is laid out.
        if (count > 0) {
            std::size_t members = 0;
            for (const auto& o : t_.objects) members += sameReportName(o.band, name) ? 1 : 0;
            // Estimates only the fixed sizes, not the texts: 100 objects by 100000 records passes
            // the limit before any record moves the host.
            const double need =
                static_cast<double>(count) *
                static_cast<double>(sizeof(PlacedBand) + members * sizeof(PlacedObject));
            if (static_cast<double>(spent_) + need > static_cast<double>(kReportMemoryLimit))
                tooBig();
        }
        for (int r = 1; r <= count; ++r) {
            if (host_) {
                if (r == 1)
                    host_->first(name);
                else
                    host_->next(name);
            }
            // A band taller than an empty page still prints (cut at the page's end) rather than
            // pushing pages out for ever.
            bool full = y_ + b.height > bottom() + 1e-6;
            // Breaks only once a data band is on the page, so a band taller than an empty page is
            // placed anyway instead of breaking for ever.
            if (dataOnPage_ && ((b.newPage && r > 1) || full)) breakPage();
            place(b, r);
            dataOnPage_ = true;
            // Each detail band runs in full after each record of this band, so its recordCount is
            // asked once per master record.
            for (const auto& d : t_.bands)
                if (d.type == BandType::Data && sameReportName(d.master, name)) runData(d);
        }
        // Called even when no record was run.
        if (host_) host_->finish(name);
    }

    // What a string holds outside its own object.
    static std::size_t heapOf(const std::string& s) {
        // Counts capacity plus a terminator only for a string that holds more than an empty
        // string's capacity.
        return s.capacity() > std::string().capacity() ? s.capacity() + 1 : 0;
    }
    [[noreturn]] static void tooBig() {
        throw RuntimeError(
            fmt::format("La stampa richiede più di {} MB di memoria.", kMaxMegabytes));
    }
    void spend(std::size_t bytes) {
        spent_ += bytes;
        // The running total is never reset, so the limit covers the whole report.
        if (spent_ > kReportMemoryLimit) tooBig();
    }

    ReportTemplate& t_;
    ReportHost* host_;
    PreparedReport out_;
    const ReportBand* title_;
    const ReportBand* header_;
    const ReportBand* footer_;
    double y_ = 0;
    bool dataOnPage_ = false;
    std::size_t placed_ = 0;
    std::size_t spent_ = 0;
};

}  // namespace

std::vector<std::string> PreparedPage::texts() const {
    std::vector<std::string> out;
    for (const auto& o : objects) out.push_back(o.object.text);
    return out;
}

std::string expandText(const std::string& text, ReportHost* host) {
    // No page names are answered here: "#pagina" goes to the host like any other name.
    return expandWith(
        text, [host](const std::string& n) { return host ? host->value(n) : std::string(); });
}

PreparedReport prepareReport(ReportTemplate& t, ReportHost* host) {
    // The host may change this template's objects while the layout runs.
    return Layout(t, host).run();
}

}  // namespace plat
