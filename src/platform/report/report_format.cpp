/*
 * Reads and writes the text form of a print template: one [Report] section, then [Band name] and
 * [Object name] sections of Key=Value lines, closed by an [End] line. Reading splits the text into
 * sections that keep their line numbers; readReport, readBand and readObject then turn the entries
 * into a ReportTemplate and mark each entry they look up, so any key left unmarked is reported as
 * unknown, and validateReportTemplate checks the rules that span the whole template. Every failure
 * is thrown as a RuntimeError with an Italian reason, carrying a line number where one is known.
 * Writing validates first, writes every key with CRLF line ends in CP1252, and the two public file
 * functions wrap any reason in a sentence that names the file.
 */
#include "report_format.h"

#include <fmt/format.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

#include "errors.h"
#include "file_set.h"
#include "files.h"
#include "text.h"

namespace plat {

namespace {

// The only Format value that is read, and the one every save writes.
constexpr int kFormatVersion = 1;
// Upper bound, in millimetres, for page sizes, band heights and object positions and sizes.
constexpr double kMaxMm = 2000;
constexpr int kMaxRecords = 100000;
// Longest band or object name that validName accepts.
constexpr std::size_t kMaxName = 64;

// Every reading and writing error goes through here as a RuntimeError, which readReportTemplate
// and writeReportTemplate catch and wrap.
[[noreturn]] void fail(const std::string& reason) {
    throw RuntimeError(reason);
}
// Puts "riga N: " in front of the reason, so the message points at the line of the file.
[[noreturn]] void failAt(int line, const std::string& reason) {
    fail(fmt::format("riga {}: {}", line, reason));
}

// Trims only spaces and tabs; splitSections removes a trailing carriage return on its own before
// trimming.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// A name is one to kMaxName characters, starts with a letter or underscore and goes on with
// letters, digits or underscores: "Memo10" and "_x" pass, "10Memo" and "Band 2" fail.
bool validName(std::string_view n) {
    if (n.empty() || n.size() > kMaxName) return false;
    if (!std::isalpha(static_cast<unsigned char>(n[0])) && n[0] != '_') return false;
    for (char c : n)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
}

// ---- reading ----------------------------------------------------------------------------

struct Entry {
    std::string key;
    // Text is the one key that takes raw, so leading and trailing blanks in an object's text
    // survive reading.
    std::string value;  // blanks around it removed, except for Text
    std::string raw;    // everything after "="
    int line = 0;
    // Set by Section::find, so checkAllUsed can report every key that no reader asked for.
    bool used = false;
};

struct Section {
    std::string kind;  // "Report", "Band", "Object"
    std::string name;
    int line = 0;
    std::vector<Entry> entries;

    // Any lookup marks the entry as used, even when the caller then ignores it.
    Entry* find(std::string_view key) {
        for (auto& e : entries)
            if (sameReportName(e.key, key)) {
                e.used = true;
                return &e;
            }
        return nullptr;
    }
    std::string where() const {
        // Names the section in messages, for example "[Band Band2]" or plain "[Report]".
        return kind == "Report" ? "[Report]" : fmt::format("[{} {}]", kind, name);
    }
    Entry& required(std::string_view key) {
        Entry* e = find(key);
        if (!e)
            fail(fmt::format("sezione {} (riga {}): manca la chiave \"{}\"", where(), line, key));
        return *e;
    }
    // Must run after every find of its section, otherwise keys that are known but not yet looked
    // up would be reported as unknown.
    void checkAllUsed() const {
        for (const auto& e : entries)
            if (!e.used)
                failAt(e.line, fmt::format("chiave sconosciuta \"{}\" in {}", e.key, where()));
    }
};

// Accepts an optional sign, digits, then an optional '.' or ',' and more digits, with at least one
// digit overall: "3,5", ".5" and "5." pass, while "", "1e3" and "3 mm" fail. The value is rounded
// to hundredths before the range check.
double parseNumber(const Entry& e, double min, double max) {
    std::string_view s = e.value;
    auto bad = [&]() -> double {
        failAt(e.line, fmt::format("valore non valido per \"{}\": \"{}\"", e.key, e.value));
    };
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
    std::size_t intStart = i;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
    std::size_t intDigits = i - intStart;
    std::size_t fracDigits = 0;
    // A comma is taken as the decimal separator just like a dot, so "3,5" and "3.5" read the same.
    if (i < s.size() && (s[i] == '.' || s[i] == ',')) {
        ++i;
        std::size_t f = i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
        fracDigits = i - f;
    }
    if (i != s.size() || intDigits + fracDigits == 0) bad();
    auto outOfRange = [&]() -> double {
        failAt(e.line, fmt::format("\"{}\" fuori dall'intervallo {}..{}: {}", e.key, mmText(min),
                                   mmText(max), e.value));
    };
    // Far too many digits is out of range whatever they say; strtod would still read them.
    if (intDigits > 9 || fracDigits > 9) outOfRange();
    std::string copy(s);
    // strtod reads only a dot as the decimal point here, so commas are turned into dots first.
    for (char& c : copy)
        if (c == ',') c = '.';
    double v = std::strtod(copy.c_str(), nullptr);
    // Rounds to two decimals, the precision mmText writes back: 3.456 becomes 3.46.
    v = std::round(v * 100) / 100;
    // The range is checked after rounding, so 0.099 becomes 0.1 and passes a minimum of 0.1.
    if (!(v >= min && v <= max)) outOfRange();
    return v;
}

int parseInt(const Entry& e, int min, int max) {
    auto v = tryStrToInt(e.value);
    // An empty value is refused here explicitly, whatever tryStrToInt would return for it.
    if (!v || e.value.empty())
        failAt(e.line, fmt::format("valore non valido per \"{}\": \"{}\"", e.key, e.value));
    if (*v < min || *v > max)
        failAt(e.line,
               fmt::format("\"{}\" fuori dall'intervallo {}..{}: {}", e.key, min, max, e.value));
    return *v;
}

// Only the exact texts "1" and "0" are accepted; "true" or "yes" fail.
bool parseBool(const Entry& e) {
    if (e.value == "1") return true;
    if (e.value == "0") return false;
    failAt(e.line, fmt::format("valore non valido per \"{}\" (0 o 1): \"{}\"", e.key, e.value));
}

// Exactly '#' followed by six hex digits in either case: "#ffff00" gives 0xFFFF00, while "#12" and
// "FFFF00" give no value.
std::optional<uint32_t> tryColour(std::string_view s) {
    if (s.size() != 7 || s[0] != '#') return std::nullopt;
    uint32_t v = 0;
    for (std::size_t i = 1; i < 7; ++i) {
        char c = s[i];
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            return std::nullopt;
        v = v * 16 + static_cast<uint32_t>(d);
    }
    return v;
}

uint32_t parseColour(const Entry& e, bool noneAllowed) {
    // Only Fill passes noneAllowed, so "None" stands for no fill there and is an invalid colour
    // everywhere else.
    if (noneAllowed && sameReportName(e.value, "None")) return kNoFill;
    if (auto c = tryColour(e.value)) return *c;
    failAt(e.line, fmt::format("colore non valido per \"{}\" (#RRGGBB{}): \"{}\"", e.key,
                               noneAllowed ? " o None" : "", e.value));
}

template <class T, std::size_t N>
T parseChoice(const Entry& e, const std::pair<const char*, T> (&choices)[N]) {
    // On failure the message lists every accepted spelling, for example "Left, Center, Right" for
    // Align.
    for (const auto& [name, v] : choices)
        if (sameReportName(e.value, name)) return v;
    std::string list;
    for (const auto& c : choices) list += std::string(list.empty() ? "" : ", ") + c.first;
    failAt(e.line, fmt::format("valore non valido per \"{}\" ({}): \"{}\"", e.key, list, e.value));
}

// The same tables serve reading and writing, and choiceName falls back to the first entry of a
// table for a value it does not list.
constexpr std::pair<const char*, BandType> kBandTypes[] = {{"Title", BandType::Title},
                                                           {"PageHeader", BandType::PageHeader},
                                                           {"Data", BandType::Data},
                                                           {"PageFooter", BandType::PageFooter}};
constexpr std::pair<const char*, HAlign> kHAligns[] = {
    {"Left", HAlign::Left}, {"Center", HAlign::Center}, {"Right", HAlign::Right}};
constexpr std::pair<const char*, VAlign> kVAligns[] = {
    {"Top", VAlign::Top}, {"Middle", VAlign::Middle}, {"Bottom", VAlign::Bottom}};

// Comma-separated words, each one of the allowed ones; "None" alone stands for no word.
std::vector<std::string> parseWords(const Entry& e, std::initializer_list<const char*> allowed) {
    std::vector<std::string> words;
    // An empty value counts the same as "None": no words.
    if (e.value.empty() || sameReportName(e.value, "None")) return words;
    std::string_view rest = e.value;
    while (true) {
        std::size_t comma = rest.find(',');
        // Each comma-separated piece is trimmed, and the allowed spelling is stored, so "bold,
        // italic" gives {"Bold", "Italic"}. A repeated word is stored twice, which has() does not
        // mind.
        std::string_view w = trim(rest.substr(0, comma));
        bool ok = false;
        for (const char* a : allowed)
            if (sameReportName(w, a)) {
                words.emplace_back(a);
                ok = true;
            }
        if (!ok)
            failAt(e.line,
                   fmt::format("valore non valido per \"{}\": \"{}\"", e.key, std::string(w)));
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    return words;
}

bool has(const std::vector<std::string>& words, std::string_view w) {
    for (const auto& x : words)
        if (x == w) return true;
    return false;
}

// Undoes escapeText: backslash followed by n, r or another backslash becomes a newline, a carriage
// return or one backslash. Any other backslash, including a trailing one, is kept as it is.
std::string unescapeText(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) {
            char n = s[i + 1];
            if (n == 'n') {
                out += '\n';
                ++i;
                continue;
            }
            if (n == 'r') {
                out += '\r';
                ++i;
                continue;
            }
            if (n == '\\') {
                out += '\\';
                ++i;
                continue;
            }
        }
        out += s[i];
    }
    return out;
}

// Line numbers count every line, blank and comment lines too, so that messages point at the real
// line of the file.
std::vector<Section> splitSections(std::string_view text) {
    std::vector<Section> sections;
    bool ended = false;
    int lineNo = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t nl = text.find('\n', pos);
        std::string_view line =
            text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        pos = nl == std::string_view::npos ? text.size() : nl + 1;
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        std::string_view t = trim(line);
        // Blank lines and lines starting with ';' or '#' are skipped anywhere, even after [End],
        // and before the check for a first [Report].
        if (t.empty() || t[0] == ';' || t[0] == '#') continue;
        if (sections.empty() && !sameReportName(t, "[Report]"))
            fail("non è un modello di stampa (la prima sezione non è [Report])");
        // The line is checked after its trailing carriage return is removed, so CRLF files pass
        // while any other control character except a tab fails.
        for (char c : line)
            if (static_cast<unsigned char>(c) < 0x20 && c != '\t')
                failAt(lineNo, "carattere non valido");
        // Anything other than blank or comment lines after [End] is refused.
        if (ended) failAt(lineNo, "testo dopo la riga finale [End]");
        if (t[0] == '[') {
            if (t.back() != ']') failAt(lineNo, "intestazione di sezione non valida");
            // The header is split at its first space: "[Band  Band2 ]" gives kind "Band" and name
            // "Band2".
            std::string_view inner = trim(t.substr(1, t.size() - 2));
            std::size_t sp = inner.find(' ');
            std::string kind(inner.substr(0, sp));
            std::string name(sp == std::string_view::npos ? std::string_view()
                                                          : trim(inner.substr(sp)));
            if (sections.empty() && !sameReportName(kind, "Report"))
                fail("non è un modello di stampa (la prima sezione non è [Report])");
            // [End] ends the template only when it has no name; "[End x]" falls through to the
            // unknown-section error.
            if (sameReportName(kind, "End") && name.empty()) {
                ended = true;
                continue;
            }
            Section s;
            s.line = lineNo;
            if (sameReportName(kind, "Report") && name.empty()) {
                // [Report] is accepted only as the first section.
                if (!sections.empty()) failAt(lineNo, "sezione [Report] ripetuta");
                s.kind = "Report";
            } else if (sameReportName(kind, "Band") || sameReportName(kind, "Object")) {
                s.kind = sameReportName(kind, "Band") ? "Band" : "Object";
                if (!validName(name))
                    failAt(lineNo,
                           fmt::format(
                               "nome non valido \"{}\" (lettere, cifre e _, al più {} caratteri)",
                               name, kMaxName));
                s.name = name;
            } else {
                failAt(lineNo, fmt::format("sezione sconosciuta \"{}\"", std::string(t)));
            }
            sections.push_back(std::move(s));
            continue;
        }
        if (sections.empty()) fail("non è un modello di stampa (la prima sezione non è [Report])");
        // The split is at the first '=', so a value may contain more '=' signs.
        std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) failAt(lineNo, "riga non valida (manca \"=\")");
        Entry e;
        e.key = std::string(trim(line.substr(0, eq)));
        e.raw = std::string(line.substr(eq + 1));
        e.value = std::string(trim(e.raw));
        e.line = lineNo;
        Section& cur = sections.back();
        // A key may appear only once per section, compared with sameReportName.
        for (const auto& other : cur.entries)
            if (sameReportName(other.key, e.key))
                failAt(lineNo, fmt::format("chiave \"{}\" ripetuta", e.key));
        cur.entries.push_back(std::move(e));
    }
    // A text made only of comment lines reaches this point with no sections.
    if (sections.empty()) fail("non è un modello di stampa (manca la sezione [Report])");
    if (!ended) fail("il modello è incompleto (manca la riga finale [End])");
    return sections;
}

void readReport(Section& s, ReportTemplate& t) {
    Entry& f = s.required("Format");
    // Format is compared as text, so "01" is refused even though it is the same number.
    if (f.value != std::to_string(kFormatVersion))
        failAt(f.line, fmt::format("versione del formato non supportata: \"{}\"", f.value));
    // Keys left out keep whatever a new ReportTemplate starts with.
    if (Entry* e = s.find("Title")) t.title = e->value;
    ReportPage& p = t.page;
    if (Entry* e = s.find("PageWidth")) p.width = parseNumber(*e, 20, kMaxMm);
    if (Entry* e = s.find("PageHeight")) p.height = parseNumber(*e, 20, kMaxMm);
    if (Entry* e = s.find("MarginLeft")) p.marginLeft = parseNumber(*e, 0, 500);
    if (Entry* e = s.find("MarginTop")) p.marginTop = parseNumber(*e, 0, 500);
    if (Entry* e = s.find("MarginRight")) p.marginRight = parseNumber(*e, 0, 500);
    if (Entry* e = s.find("MarginBottom")) p.marginBottom = parseNumber(*e, 0, 500);
    s.checkAllUsed();
}

void readBand(Section& s, ReportTemplate& t) {
    ReportBand b;
    b.name = s.name;
    b.type = parseChoice(s.required("Type"), kBandTypes);
    b.height = parseNumber(s.required("Height"), 0.1, kMaxMm);
    // These three keys are optional and allowed only on Data bands; Master is stored as text here
    // and checked against the other bands in validateReportTemplate.
    for (const char* key : {"Records", "Master", "NewPage"}) {
        Entry* e = s.find(key);
        if (!e) continue;
        if (b.type != BandType::Data)
            failAt(e->line,
                   fmt::format("la chiave \"{}\" vale solo per le bande di tipo Data", key));
        if (sameReportName(key, "Records"))
            b.records = parseInt(*e, 0, kMaxRecords);
        else if (sameReportName(key, "Master"))
            b.master = e->value;
        else
            b.newPage = parseBool(*e);
    }
    s.checkAllUsed();
    t.bands.push_back(std::move(b));
}

void readObject(Section& s, ReportTemplate& t) {
    ReportObject o;
    o.name = s.name;
    // The band is stored by name and only checked for existence in validateReportTemplate, after
    // every section has been read.
    o.band = s.required("Band").value;
    o.left = parseNumber(s.required("Left"), 0, kMaxMm);
    o.top = parseNumber(s.required("Top"), 0, kMaxMm);
    o.width = parseNumber(s.required("Width"), 0.1, kMaxMm);
    o.height = parseNumber(s.required("Height"), 0.1, kMaxMm);
    if (Entry* e = s.find("Font")) {
        if (e->value.empty()) failAt(e->line, "nome del carattere vuoto");
        o.font.family = e->value;
    }
    if (Entry* e = s.find("FontSize")) o.font.size = parseNumber(*e, 1, 200);
    if (Entry* e = s.find("FontStyle")) {
        auto w = parseWords(*e, {"Bold", "Italic", "Underline"});
        o.font.bold = has(w, "Bold");
        o.font.italic = has(w, "Italic");
        o.font.underline = has(w, "Underline");
    }
    if (Entry* e = s.find("FontColour")) o.font.colour = parseColour(*e, false);
    if (Entry* e = s.find("Align")) o.hAlign = parseChoice(*e, kHAligns);
    if (Entry* e = s.find("VAlign")) o.vAlign = parseChoice(*e, kVAligns);
    if (Entry* e = s.find("Frame")) {
        auto w = parseWords(*e, {"All", "Left", "Top", "Right", "Bottom"});
        // "All" turns on all four sides, whatever other words are listed with it.
        bool all = has(w, "All");
        o.frame.left = all || has(w, "Left");
        o.frame.top = all || has(w, "Top");
        o.frame.right = all || has(w, "Right");
        o.frame.bottom = all || has(w, "Bottom");
    }
    if (Entry* e = s.find("FrameWidth")) o.frame.width = parseNumber(*e, 0, 10);
    if (Entry* e = s.find("FrameColour")) o.frame.colour = parseColour(*e, false);
    if (Entry* e = s.find("Fill")) o.fill = parseColour(*e, true);
    if (Entry* e = s.find("WordWrap")) o.wordWrap = parseBool(*e);
    if (Entry* e = s.find("Visible")) o.visible = parseBool(*e);
    // Uses raw rather than the trimmed value, so "Text= x " keeps " x ".
    if (Entry* e = s.find("Text")) o.text = unescapeText(e->raw);
    s.checkAllUsed();
    t.objects.push_back(std::move(o));
}

// ---- writing ----------------------------------------------------------------------------

std::string colourText(uint32_t c) {
    return fmt::format("#{:06X}", c & 0xFFFFFF);
}

// Every backslash is doubled, so a text holding a backslash followed by 'n' is written as three
// characters and reads back as the same two, not as a newline.
std::string escapeText(std::string_view s) {
    std::string out;
    for (char c : s) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

template <class T, std::size_t N>
const char* choiceName(T v, const std::pair<const char*, T> (&choices)[N]) {
    for (const auto& [name, x] : choices)
        if (x == v) return name;
    return choices[0].first;
}

// Joins the words that are on with commas, for example "Bold,Italic"; with none on it writes
// "None", which parseWords reads back as no words.
std::string joinWords(std::initializer_list<std::pair<bool, const char*>> words) {
    std::string out;
    for (const auto& [on, w] : words)
        if (on) out += std::string(out.empty() ? "" : ",") + w;
    return out.empty() ? "None" : out;
}

}  // namespace

// Formats with two decimals and drops trailing zeros and then a bare point: 3.50 gives "3.5",
// 15.00 gives "15", and -0.001 rounds to "-0.00", trims to "-0" and is written as "0".
std::string mmText(double mm) {
    std::string s = fmt::format("{:.2f}", std::round(mm * 100) / 100);
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    if (s == "-0") s = "0";
    return s;
}

// Runs after every parse and before every write, so both directions enforce the same rules on
// values that may have been set in code.
void validateReportTemplate(const ReportTemplate& t) {
    const ReportPage& p = t.page;
    auto inRange = [](double v, double lo, double hi) { return v >= lo && v <= hi; };
    if (!inRange(p.width, 20, kMaxMm) || !inRange(p.height, 20, kMaxMm))
        fail("dimensioni della pagina fuori dall'intervallo");
    // The content width and height from ReportPage must each be at least 10.
    if (p.contentWidth() < 10 || p.contentHeight() < 10)
        fail("i margini non lasciano spazio sulla pagina");
    for (char c : t.title)
        if (static_cast<unsigned char>(c) < 0x20)
            fail("il titolo contiene un carattere non valido");
    std::vector<std::string> names;
    // Bands and objects share one set of names: a band and an object both called "Memo1" fail.
    auto claim = [&](const std::string& n) {
        if (!validName(n)) fail(fmt::format("nome non valido \"{}\"", n));
        for (const auto& other : names)
            if (sameReportName(other, n)) fail(fmt::format("il nome \"{}\" è usato due volte", n));
        names.push_back(n);
    };
    double fixed = 0;
    for (const auto& b : t.bands) {
        claim(b.name);
        // A single band can be no taller than the content height.
        if (!inRange(b.height, 0.1, p.contentHeight()))
            fail(fmt::format("la banda \"{}\" è più alta dello spazio della pagina", b.name));
        // Each non-Data type may appear only once, and those bands count towards the fixed height.
        if (b.type != BandType::Data) {
            for (const auto& other : t.bands)
                if (&other != &b && other.type == b.type)
                    fail(fmt::format("le bande \"{}\" e \"{}\" sono entrambe di tipo {}",
                                     other.name, b.name, bandTypeName(b.type)));
            fixed += b.height;
            continue;
        }
        if (b.records < 0 || b.records > kMaxRecords)
            fail(fmt::format("la banda \"{}\": \"Records\" fuori dall'intervallo 0..{}", b.name,
                             kMaxRecords));
        if (!b.master.empty()) {
            const ReportBand* m = t.findBand(b.master);
            // A master has to be another Data band that has no master of its own, so bands nest
            // only one level deep.
            if (!m || m->type != BandType::Data || !m->master.empty() || m == &b)
                fail(fmt::format(
                    "la banda \"{}\": \"Master\" deve nominare una banda di tipo Data che non "
                    "ne abbia a sua volta una (\"{}\")",
                    b.name, b.master));
        }
    }
    // The fixed bands must leave strictly positive room: with a content height of 257 and fixed
    // bands adding up to 257, the template is refused.
    if (fixed >= p.contentHeight()) fail("le bande fisse non lasciano spazio ai dati sulla pagina");
    for (const auto& o : t.objects) {
        claim(o.name);
        if (!t.findBand(o.band))
            fail(fmt::format("l'oggetto \"{}\" sta sulla banda \"{}\", che non esiste", o.name,
                             o.band));
        if (!inRange(o.left, 0, kMaxMm) || !inRange(o.top, 0, kMaxMm) ||
            !inRange(o.width, 0.1, kMaxMm) || !inRange(o.height, 0.1, kMaxMm) ||
            !inRange(o.font.size, 1, 200) || !inRange(o.frame.width, 0, 10))
            fail(fmt::format("l'oggetto \"{}\" ha una misura fuori dall'intervallo", o.name));
        if (o.font.family.empty())
            fail(fmt::format("l'oggetto \"{}\" non ha il nome del carattere", o.name));
        // Object text may hold tabs, newlines and carriage returns, which escapeText and
        // unescapeText carry through the file.
        for (char c : o.text)
            if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r')
                fail(fmt::format("il testo dell'oggetto \"{}\" contiene un carattere non valido",
                                 o.name));
    }
}

ReportTemplate parseReportTemplate(std::string_view text) {
    // Text made only of blanks and line ends is reported as an empty file before any section
    // parsing.
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) fail("il file è vuoto");
    if (text.find('\0') != std::string_view::npos)
        fail("non è un modello di stampa (contiene dati binari)");
    std::vector<Section> sections = splitSections(text);
    ReportTemplate t;
    for (auto& s : sections) {
        if (s.kind == "Report")
            readReport(s, t);
        else if (s.kind == "Band")
            readBand(s, t);
        else
            readObject(s, t);
    }
    // Rules that span sections, such as band names that objects refer to, can only be checked once
    // every section has been read.
    validateReportTemplate(t);
    return t;
}

// Every key is written, defaults included, with CRLF line ends, after one leading comment line
// that reading skips.
std::string serialiseReportTemplate(const ReportTemplate& t) {
    std::string out;
    auto line = [&](const std::string& l) { out += l + "\r\n"; };
    auto kv = [&](const char* k, const std::string& v) { line(std::string(k) + "=" + v); };
    line("; Modello di stampa di merolan: il formato è descritto nel README.");
    line("[Report]");
    kv("Format", std::to_string(kFormatVersion));
    kv("Title", t.title);
    kv("PageWidth", mmText(t.page.width));
    kv("PageHeight", mmText(t.page.height));
    kv("MarginLeft", mmText(t.page.marginLeft));
    kv("MarginTop", mmText(t.page.marginTop));
    kv("MarginRight", mmText(t.page.marginRight));
    kv("MarginBottom", mmText(t.page.marginBottom));
    auto band = [&](const ReportBand& b) {
        line("");
        line("[Band " + b.name + "]");
        kv("Type", bandTypeName(b.type));
        kv("Height", mmText(b.height));
        // The Data-only keys are written only for Data bands, because readBand refuses them on any
        // other type.
        if (b.type == BandType::Data) {
            kv("Records", std::to_string(b.records));
            kv("Master", b.master);
            kv("NewPage", b.newPage ? "1" : "0");
        }
    };
    auto object = [&](const ReportObject& o) {
        line("");
        line("[Object " + o.name + "]");
        kv("Band", o.band);
        kv("Left", mmText(o.left));
        kv("Top", mmText(o.top));
        kv("Width", mmText(o.width));
        kv("Height", mmText(o.height));
        kv("Font", o.font.family);
        kv("FontSize", mmText(o.font.size));
        kv("FontStyle", joinWords({{o.font.bold, "Bold"},
                                   {o.font.italic, "Italic"},
                                   {o.font.underline, "Underline"}}));
        kv("FontColour", colourText(o.font.colour));
        kv("Align", choiceName(o.hAlign, kHAligns));
        kv("VAlign", choiceName(o.vAlign, kVAligns));
        const ReportFrame& f = o.frame;
        kv("Frame",
           f.left && f.top && f.right && f.bottom
               ? "All"
               : joinWords(
                     {{f.left, "Left"}, {f.top, "Top"}, {f.right, "Right"}, {f.bottom, "Bottom"}}));
        kv("FrameWidth", mmText(f.width));
        kv("FrameColour", colourText(f.colour));
        kv("Fill", o.fill == kNoFill ? "None" : colourText(o.fill));
        kv("WordWrap", o.wordWrap ? "1" : "0");
        kv("Visible", o.visible ? "1" : "0");
        kv("Text", escapeText(o.text));
    };
    // Objects follow their band's section, but never out of their own order: the drawing order
    // decides which of two overlapping objects is on top, and reading gives back the file order.
    // An object whose band was written earlier simply follows the last band written.
    std::size_t written = 0;
    for (const auto& o : t.objects) {
        std::size_t at = written;
        for (std::size_t i = 0; i < t.bands.size(); ++i)
            if (sameReportName(t.bands[i].name, o.band)) at = i + 1;
        while (written < at) band(t.bands[written++]);
        object(o);
    }
    while (written < t.bands.size()) band(t.bands[written++]);
    line("");
    line("[End]");
    return out;
}

ReportTemplate readReportTemplate(const std::string& path) {
    std::string name = bareFileName(path);
    try {
        // A save that a kill cut short leaves the old or the new file, and nothing beside it.
        FileSet::settle(path);
        // Existence is checked after settle, which may have changed what is on disk.
        if (!fileExists(path)) fail("il file non esiste");
        std::string bytes;
        try {
            bytes = readFileBytes(path);
        } catch (const RuntimeError&) {
            // Any read error is replaced by a fixed reason, so the wrapped message never carries
            // the lower-level text.
            fail("il file non può essere letto");
        }
        // The bytes are decoded from CP1252, the same code page the writer uses.
        return parseReportTemplate(fromCp1252(bytes));
    } catch (const RuntimeError& e) {
        // Gives messages such as "Impossibile caricare il modello di stampa \"Rotto.frf\": il
        // modello è incompleto (manca la riga finale [End])."
        throw RuntimeError(fmt::format("Impossibile caricare il modello di stampa \"{}\": {}.",
                                       name, italianReason(e.what())));
    }
}

void writeReportTemplate(const std::string& path, const ReportTemplate& t) {
    try {
        // Validation comes before serialising, so a template that breaks the rules never reaches
        // the file.
        validateReportTemplate(t);
        writeFileAtomic(path, toCp1252(serialiseReportTemplate(t)));
    } catch (const RuntimeError& e) {
        throw RuntimeError(fmt::format("Impossibile salvare il modello di stampa \"{}\": {}.",
                                       bareFileName(path), italianReason(e.what())));
    }
}

}  // namespace plat
