/*
 * Reads RTF or plain text into paragraphs of formatted runs. leggiRtf skips leading white space
 * and hands text starting with "{\rtf" to Lettore, anything else to testoSemplice. Lettore walks
 * the bytes once with a stack of Stato, copying the top on each '{' so a group's formatting ends
 * at its '}'. Control words change that state, open paragraphs or emit text through testo, which
 * merges a run into the last one when the formatting matches. The colour table is collected into
 * colori_ as it is read, and later \cf words index it.
 */
#include "rtf_reader.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <set>

#include "text.h"

namespace upd {

namespace {

// The formatting of one group; leggi copies it on every '{' and drops the copy at the matching
// '}'.
struct Stato {
    bool bold = false;
    bool italic = false;
    bool skip = false;    // inside a destination that holds no text of the document
    bool colori = false;  // inside the colour table
    int uc = 1;           // characters that stand in for each Unicode escape
    // nullopt is the usual colour, otherwise 0xRRGGBB from the colour table.
    std::optional<uint32_t> colour;
    // Font size in half points, 0 for the usual size.
    int size = 0;
};

// Font sizes beyond this (in half points) are read as the usual size.
constexpr long kMaxSize = 2000;
// Colour tables longer than this are cut: a garbage file must not grow one without end.
constexpr std::size_t kMaxColori = 4096;

// Groups nested deeper than this are read as text of the deepest group.
constexpr std::size_t kMaxDepth = 256;

// Destinations whose group text is dropped: each word sets skip on the group it appears in.
const std::set<std::string_view> kSkipped = {
    "fonttbl",   "stylesheet",   "info",       "pict",
    "object",    "header",       "footer",     "headerl",
    "headerr",   "headerf",      "footerl",    "footerr",
    "footerf",   "footnote",     "listtable",  "listoverridetable",
    "rsidtbl",   "generator",    "themedata",  "colorschememapping",
    "datastore", "latentstyles", "pgdsctbl",   "xmlnstbl",
    "filetbl",   "revtbl",       "fldinst",    "bkmkstart",
    "bkmkend",   "field_inst",   "nonshppict", "shp",
    "template"};

class Lettore {
  public:
    explicit Lettore(std::string_view d) : d_(d) { out_.emplace_back(); }

    std::vector<RtfParagraph> leggi() {
        std::vector<Stato> stack{Stato{}};
        std::size_t ignored = 0;  // groups opened beyond the depth limit
        int pendingSkip = 0;
        while (i_ < d_.size()) {
            char ch = d_[i_];
            Stato& st = stack.back();
            if (ch == '{') {
                ++i_;
                // Past the depth limit no state is pushed; ignored counts these groups so their
                // closing braces are matched before any pop.
                if (stack.size() >= kMaxDepth)
                    ++ignored;
                else {
                    Stato copia = st;
                    stack.push_back(copia);
                }
            } else if (ch == '}') {
                ++i_;
                // A stray '}' at the top level never pops the base state.
                if (ignored > 0)
                    --ignored;
                else if (stack.size() > 1)
                    stack.pop_back();
            } else if (ch == '\\') {
                controllo(stack.back(), pendingSkip);
            } else if (ch == '\r' || ch == '\n') {
                // Raw line breaks in the source are not text; paragraphs come only from \par or an
                // escaped line break.
                ++i_;
            } else {
                ++i_;
                if (pendingSkip > 0) {
                    --pendingSkip;
                    continue;
                }
                // Inside the colour table each ';' closes an entry; the table's group is also
                // skip, so nothing in it becomes text.
                if (st.colori && ch == ';')
                    fineColore();
                else if (!st.skip)
                    testo(st, std::string(1, ch), true);
            }
        }
        // Drops the empty paragraph a final \par leaves, but always returns at least one.
        if (out_.size() > 1 && out_.back().runs.empty()) out_.pop_back();
        return out_;
    }

  private:
    // cp1252 is true for single bytes of the document and false for ready UTF-8 strings; a run is
    // extended when bold, italic, colour and size all match the last run's.
    void testo(const Stato& st, const std::string& s, bool cp1252) {
        std::string t = cp1252 ? plat::fromCp1252(s) : s;
        auto& runs = out_.back().runs;
        if (!runs.empty() && runs.back().bold == st.bold && runs.back().italic == st.italic &&
            runs.back().colour == st.colour && runs.back().size == st.size)
            runs.back().text += t;
        else
            runs.push_back({t, st.bold, st.italic, st.colour, st.size});
    }

    // An entry of the colour table ends: without components it is the usual colour.
    void fineColore() {
        // Entries past kMaxColori are dropped, but rgb_ is still reset, so a \cf pointing at them
        // gets the usual colour.
        if (colori_.size() < kMaxColori)
            colori_.push_back(rgb_ >= 0 ? std::optional<uint32_t>(static_cast<uint32_t>(rgb_))
                                        : std::nullopt);
        rgb_ = -1;
    }
    void componente(int shift, bool hasParam, long param) {
        // A missing value reads 0 and others are clamped, so \red300 stores 255. The first
        // component turns the -1 marker into 0 before setting its byte: \red255\green0\blue0 gives
        // 0xFF0000.
        const long v = hasParam ? std::clamp(param, 0L, 255L) : 0;
        if (rgb_ < 0) rgb_ = 0;
        rgb_ = (rgb_ & ~(0xFFL << shift)) | (v << shift);
    }

    // Writes at most three bytes; code points above 0xFFFF become U+FFFD. For 0xE9: 0xC0|3 = 0xC3,
    // then 0x80|0x29 = 0xA9.
    static std::string utf8(long cp) {
        std::string out;
        unsigned long c = static_cast<unsigned long>(cp);
        if (c < 0x80)
            out += static_cast<char>(c);
        else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            if (c > 0xFFFF) c = 0xFFFD;
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
        return out;
    }

    static int hex(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    // Reads one control symbol or word starting at the backslash and leaves i_ past it and its
    // delimiter.
    void controllo(Stato& st, int& pendingSkip) {
        ++i_;  // the backslash
        // A backslash at the very end is passed over with nothing emitted.
        if (i_ >= d_.size()) return;
        char ch = d_[i_];
        if (!std::isalpha(static_cast<unsigned char>(ch))) {
            ++i_;
            bool consumes = pendingSkip > 0;
            if (ch == '\'') {
                int a = i_ < d_.size() ? hex(d_[i_]) : -1;
                int b = i_ + 1 < d_.size() ? hex(d_[i_ + 1]) : -1;
                // Both hex digits are consumed only when both are valid; otherwise only the quote
                // is, and the following characters are read normally.
                if (a >= 0 && b >= 0) i_ += 2;
                if (consumes) {
                    --pendingSkip;
                    return;
                }
                if (a >= 0 && b >= 0 && !st.skip)
                    testo(st, std::string(1, static_cast<char>(a * 16 + b)), true);
                return;
            }
            if (consumes && ch != '*') {
                --pendingSkip;
                return;
            }
            // In a skipped group escaped characters are dropped too.
            if (st.skip) return;
            switch (ch) {
                case '\\':
                case '{':
                case '}':
                    testo(st, std::string(1, ch), true);
                    break;
                case '~':
                    testo(st, "\xC2\xA0", false);
                    break;
                case '_':
                    testo(st, "-", false);
                    break;
                case '*':
                    st.skip = true;
                    break;
                // A backslash before a raw line break is a paragraph break.
                case '\r':
                case '\n':
                    nuovoParagrafo();
                    break;
                default:
                    break;
            }
            return;
        }
        std::size_t start = i_;
        while (i_ < d_.size() && std::isalpha(static_cast<unsigned char>(d_[i_])) &&
               i_ - start < 32)
            ++i_;
        std::string_view word = d_.substr(start, i_ - start);
        bool hasParam = false;
        long param = 0;
        bool neg = false;
        if (i_ < d_.size() && d_[i_] == '-') {
            neg = true;
            ++i_;
        }
        std::size_t digits = 0;
        while (i_ < d_.size() && std::isdigit(static_cast<unsigned char>(d_[i_]))) {
            // Digits past the ninth are consumed but not added, so param stays below a billion:
            // \fs1234567890 reads 123456789, which is above kMaxSize and so gives size 0.
            if (digits < 9) param = param * 10 + (d_[i_] - '0');
            ++digits;
            ++i_;
            hasParam = true;
        }
        if (neg) param = -param;
        // One space after a word is its delimiter and belongs to the word.
        if (i_ < d_.size() && d_[i_] == ' ') ++i_;

        // A control word under a pending skip is dropped whole, even colortbl or par.
        if (pendingSkip > 0) {
            --pendingSkip;
            return;
        }
        if (word == "colortbl") {
            // Marks only this group, so the table ends with its closing brace; rgb_ restarts for
            // the first entry.
            st.skip = st.colori = true;
            rgb_ = -1;
            return;
        }
        // Inside the table only red, green and blue are read; every other word, including ones
        // that would emit text, is ignored.
        if (st.colori) {
            if (word == "red")
                componente(16, hasParam, param);
            else if (word == "green")
                componente(8, hasParam, param);
            else if (word == "blue")
                componente(0, hasParam, param);
            return;
        }
        if (kSkipped.count(word)) {
            st.skip = true;
            return;
        }
        // Formatting words still change the state in skipped groups; \b and \b1 set bold, \b0
        // clears it.
        if (word == "b")
            st.bold = !hasParam || param != 0;
        else if (word == "i")
            st.italic = !hasParam || param != 0;
        else if (word == "plain") {
            st.bold = st.italic = false;
            st.colour.reset();
            st.size = 0;
        } else if (word == "cf") {
            const long n = hasParam ? param : 0;
            // Indexes the table read so far; a negative or out-of-range index gives the usual
            // colour.
            st.colour = n >= 0 && static_cast<std::size_t>(n) < colori_.size()
                            ? colori_[static_cast<std::size_t>(n)]
                            : std::nullopt;
        } else if (word == "fs")
            st.size = hasParam && param > 0 && param <= kMaxSize ? static_cast<int>(param) : 0;
        else if (word == "uc")
            st.uc = hasParam && param >= 0 && param < 16 ? static_cast<int>(param) : 1;
        // Only the words below produce text or paragraphs, so a skipped group yields neither.
        if (st.skip) return;
        if (word == "par")
            nuovoParagrafo();
        else if (word == "line")
            testo(st, "\n", false);
        else if (word == "tab")
            testo(st, "\t", false);
        else if (word == "emdash")
            testo(st, "\xE2\x80\x94", false);
        else if (word == "endash")
            testo(st, "\xE2\x80\x93", false);
        else if (word == "bullet")
            testo(st, "\xE2\x80\xA2", false);
        else if (word == "lquote")
            testo(st, "\xE2\x80\x98", false);
        else if (word == "rquote")
            testo(st, "\xE2\x80\x99", false);
        else if (word == "ldblquote")
            testo(st, "\xE2\x80\x9C", false);
        else if (word == "rdblquote")
            testo(st, "\xE2\x80\x9D", false);
        else if (word == "u" && hasParam) {
            long cp = param < 0 ? param + 65536 : param;
            if (cp >= 0 && cp < 0x110000) testo(st, utf8(cp), false);
            pendingSkip = st.uc;
        }
    }

    void nuovoParagrafo() { out_.emplace_back(); }

    std::string_view d_;
    std::size_t i_ = 0;
    std::vector<RtfParagraph> out_;
    std::vector<std::optional<uint32_t>> colori_;
    long rgb_ = -1;  // the colour table's entry being read; -1 while it has no component
};

// Each CR LF, LF or lone CR starts a new paragraph, each line becomes one unformatted run
// converted from CP1252, and an empty line leaves a paragraph with no runs.
std::vector<RtfParagraph> testoSemplice(std::string_view d) {
    std::vector<RtfParagraph> out(1);
    std::string cur;
    auto flush = [&] {
        if (!cur.empty())
            out.back().runs.push_back({plat::fromCp1252(cur), false, false, std::nullopt, 0});
        cur.clear();
    };
    for (std::size_t i = 0; i < d.size(); ++i) {
        if (d[i] == '\r' || d[i] == '\n') {
            flush();
            out.emplace_back();
            if (d[i] == '\r' && i + 1 < d.size() && d[i + 1] == '\n') ++i;
        } else {
            cur += d[i];
        }
    }
    flush();
    // As in leggi, the empty paragraph a final line break leaves is dropped.
    if (out.size() > 1 && out.back().runs.empty()) out.pop_back();
    return out;
}

}  // namespace

std::vector<RtfParagraph> leggiRtf(std::string_view data) {
    std::size_t i = 0;
    while (i < data.size() && std::isspace(static_cast<unsigned char>(data[i]))) ++i;
    // Any other input, including an empty one, is read as plain paragraphs and still gives at
    // least one.
    if (data.substr(i, 5) != "{\\rtf") return testoSemplice(data);
    return Lettore(data.substr(i)).leggi();
}

}  // namespace upd
