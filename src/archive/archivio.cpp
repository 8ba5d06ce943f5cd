#include "archivio.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <type_traits>
#include <vector>

#include "errors.h"
#include "files.h"
#include "text.h"

namespace arch {

const char* const RuotaC[kRuote + 1] = {"",       "Bari",   "Cagliari", "Firenze",
                                        "Genova", "Milano", "Napoli",   "Palermo",
                                        "Roma",   "Torino", "Venezia",  "Nazionale"};
const char* const RuotaS[kRuote + 1] = {"",   "BA", "CA", "FI", "GE", "MI",
                                        "NA", "PA", "RO", "TO", "VE", "NZ"};

std::string nomeRuota(int w) {
    return "ruota" + std::to_string(w) + ".qim";
}

std::vector<std::string> nomiArchivio() {
    std::vector<std::string> names{"tutte.qim"};
    for (int w = 1; w <= kRuote; ++w) names.push_back(nomeRuota(w));
    return names;
}

std::vector<std::size_t> recordArchivio() {
    std::vector<std::size_t> sizes{kTutteRec};
    sizes.resize(1 + kRuote, kRuotaRec);
    return sizes;
}

void Num2::set(std::string_view s) {
    len = static_cast<uint8_t>(std::min<std::size_t>(s.size(), 2));
    c[0] = len > 0 ? s[0] : 0;
    c[1] = len > 1 ? s[1] : 0;
}

struct Archivio::Tavole {
    struct Numeri {
        Num2 est[kRuote + 1][kPos + 1][kMaxEst + 1];
        uint8_t estn[kRuote + 1][kPos + 1][kMaxEst + 1];
    };
    static_assert(std::is_trivially_copyable_v<Numeri> && std::is_trivially_destructible_v<Numeri>);
    struct Libera {
        void operator()(void* p) const noexcept { std::free(p); }
    };
    // Zero bytes are empty entries; zero pages from the system cost nothing until a draw is
    // stored in them, so the capacity of the tables is not paid for at start-up.
    std::unique_ptr<Numeri, Libera> n{static_cast<Numeri*>(std::calloc(1, sizeof(Numeri)))};
    std::string estDati[3][kMaxEst + 1];
    // Entries 0 .. alto − 1 of each row may hold something; the others are empty.
    int alto = 0;

    Tavole() {
        if (!n) throw std::bad_alloc();
    }
    void tocca(int i) { alto = std::max(alto, i + 1); }
};

// The twelve files of a set as read and checked, before anything is stored.
struct Archivio::Lettura {
    std::string ruote[kRuote + 1];
    std::string tutte;
    int total = 0;
};

namespace {

// The loaded text of every byte value: right-aligned in two characters, first two kept.
struct NumTexts {
    Num2 t[256];
    NumTexts() {
        for (int b = 0; b < 256; ++b) t[b].set(plat::intRight(b, 2));
    }
};
const NumTexts kNumTexts;

void checkIndex(bool ok) {
    if (!ok) throw plat::RuntimeError(plat::msg::RangeCheck);
}

std::string pathOf(const std::string& dir, const std::string& name) {
    return plat::findNoCase(dir, name);
}

uint16_t le16(const unsigned char* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

// The file's bytes into `data` (whose storage is kept from one load to the next), at most `limit`
// of them: a file longer than the archive's capacity is damaged, and reading one record past the
// capacity is enough to say so.
// A folder, a device or a named pipe in place of a file is refused without reading: the open
// does not wait for a writer and the kind is checked before any read.
void readAtMost(const std::string& path, std::size_t limit, std::string& data) {
    data.clear();
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) throw plat::RuntimeError(plat::ioText(errno));
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        bool folder = S_ISDIR(st.st_mode);
        ::close(fd);
        // A folder fails as its read would, with the runtime's text.
        if (folder) throw plat::RuntimeError(plat::ioErrorText(EIO));
        auto slash = path.find_last_of('/');
        throw plat::RuntimeError(plat::notRegularText(
            slash == std::string::npos ? path : path.substr(slash + 1), false));
    }
    if (st.st_size > 0) data.reserve(std::min(limit, static_cast<std::size_t>(st.st_size)));
    char buf[65536];
    while (data.size() < limit) {
        ssize_t got = ::read(fd, buf, std::min(sizeof buf, limit - data.size()));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            ::close(fd);
            throw plat::RuntimeError(plat::ioErrorText(EIO));
        }
        if (got == 0) break;
        data.append(buf, static_cast<std::size_t>(got));
    }
    ::close(fd);
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// v (which fits) as decimal digits right-aligned in `width` characters with blanks before.
void rightDigits(char* out, int width, unsigned v) {
    for (int k = width - 1; k >= 0; --k) {
        out[k] = (v > 0 || k == width - 1) ? static_cast<char>('0' + v % 10) : ' ';
        v /= 10;
    }
}

// The draw number as the loader stores it: right-aligned in three characters, wider kept whole.
std::string testoConc(unsigned se) {
    if (se >= 1000) return plat::intRight(se, 3);
    char b[3];
    rightDigits(b, 3, se);
    return std::string(b, 3);
}

// The runtime's whole-number reading. The forms the loader and the archive window store (digits
// after blanks) are read here directly; anything else goes the general way, errors included.
int32_t leggiIntero(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    if (i < s.size() && s.size() - i <= 9) {
        int32_t v = 0;
        std::size_t k = i;
        for (; k < s.size() && isDigit(s[k]); ++k) v = v * 10 + (s[k] - '0');
        if (k == s.size()) return v;
    }
    return plat::strToInt(s);
}

// A number text of one or two characters, digits after at most one blank, at most 90; -1 for
// anything else.
int numeroSemplice(const Num2& t) {
    int v;
    if (t.len == 2 && isDigit(t.c[1]) && (t.c[0] == ' ' || isDigit(t.c[0])))
        v = (t.c[0] == ' ' ? 0 : (t.c[0] - '0') * 10) + (t.c[1] - '0');
    else if (t.len == 1 && isDigit(t.c[0]))
        v = t.c[0] - '0';
    else
        return -1;
    return v <= 90 ? v : -1;
}

// The short-date reading, with the loader's form " 5/ 1/2005" and the date dialog's "05/01/2005"
// read directly; anything else goes the general way.
plat::Date leggiData(std::string_view s) {
    if (s.size() == 10 && s[2] == '/' && s[5] == '/') {
        auto two = [s](std::size_t at) {
            char a = s[at], b = s[at + 1];
            if (!isDigit(b) || !(a == ' ' || isDigit(a))) return -1;
            return (a == ' ' ? 0 : (a - '0') * 10) + (b - '0');
        };
        // The year in four characters, blanks before its digits as the loader writes a year
        // below 1000.
        std::size_t k = 6;
        while (k < 9 && s[k] == ' ') ++k;
        int aa = 0;
        bool year = true;
        for (std::size_t j = k; j < 10; ++j) {
            year = year && isDigit(s[j]);
            if (year) aa = aa * 10 + (s[j] - '0');
        }
        int gg = two(0), mm = two(3);
        if (gg >= 0 && mm >= 0 && year) {
            plat::Date d{std::chrono::year(aa), std::chrono::month(static_cast<unsigned>(mm)),
                         std::chrono::day(static_cast<unsigned>(gg))};
            if (aa >= 1 && d.ok()) return d;
            // A short year of the loader's form is the year the file holds, never one of this
            // century as the general reading would take it: the rewrite keeps what loaded.
            if (k > 6) throw plat::RuntimeError("'" + std::string(s) + "' is not a valid date");
        }
    }
    return plat::strToDate(s);
}

}  // namespace

std::string testoData(int gg, int mm, int aa) {
    if (gg >= 0 && gg < 100 && mm >= 0 && mm < 100 && aa >= 0 && aa < 10000) {
        char b[10];
        rightDigits(b, 2, gg);
        b[2] = '/';
        rightDigits(b + 3, 2, mm);
        b[5] = '/';
        rightDigits(b + 6, 4, aa);
        return std::string(b, 10);
    }
    return plat::intRight(gg, 2) + "/" + plat::intRight(mm, 2) + "/" + plat::intRight(aa, 4);
}

int distanza(int a, int b) {
    if (a < 1 || a > 90 || b < 1 || b > 90) return 0;
    int d = a > b ? a - b : b - a;
    return d > 45 ? 90 - d : d;
}

Archivio::Archivio() : t_(std::make_unique<Tavole>()), lettura_(std::make_unique<Lettura>()) {}

Archivio::~Archivio() = default;

void Archivio::leggi(const std::function<std::string(const std::string&)>& pathOf, Lettura& l) {
    // Wheel files first, then the dates; the record count is the one of "tutte.qim".
    for (int w = 1; w <= kRuote; ++w) {
        std::string name = nomeRuota(w);
        readAtMost(pathOf(name), (kMaxEst + 1) * kRuotaRec, l.ruote[w]);
        const std::string& data = l.ruote[w];
        std::size_t n = data.size() / kRuotaRec;
        const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
        for (std::size_t k = 0; k < n; ++k) {
            if (k + 1 > static_cast<std::size_t>(kMaxEst))
                throw plat::RuntimeError(plat::msg::RangeCheck);
            const unsigned char* rec = bytes + k * kRuotaRec;
            for (int p = 1; p <= kPos; ++p) {
                uint8_t b = rec[2 * p - 1];
                if (b > 90)
                    throw plat::RuntimeError(
                        fmt::format("Archivio danneggiato: il file \"{}\" contiene il numero {} "
                                    "nell'estrazione {}.",
                                    name, b, k + 1));
            }
        }
        if (data.size() % kRuotaRec != 0) throw plat::RuntimeError(plat::msg::ReadBeyondEnd);
    }
    readAtMost(pathOf("tutte.qim"), (kMaxEst + 1) * kTutteRec, l.tutte);
    std::size_t n = l.tutte.size() / kTutteRec;
    if (n > static_cast<std::size_t>(kMaxEst)) throw plat::RuntimeError(plat::msg::RangeCheck);
    if (l.tutte.size() % kTutteRec != 0) throw plat::RuntimeError(plat::msg::ReadBeyondEnd);
    l.total = static_cast<int>(n);
}

void Archivio::scrivi(const Lettura& l) {
    Tavole& t = *t_;
    Tavole::Numeri& x = *t.n;
    const int total = l.total;
    int alto = total + 1;
    for (int w = 1; w <= kRuote; ++w)
        alto = std::max(alto, static_cast<int>(l.ruote[w].size() / kRuotaRec) + 1);
    // Each entry is written once: the loaded draws, then what an earlier load or an edit left
    // past them is cleared; past both, the tables are empty already.
    const int fino = std::max(alto, t.alto);
    const Num2 zero = kNumTexts.t[0];
    for (int w = 0; w <= kRuote; ++w)
        for (int p = 0; p <= kPos; ++p) {
            Num2* est = x.est[w][p];
            uint8_t* estn = x.estn[w][p];
            if (w == 0 || p == 0) {  // no load stores anything here
                std::fill_n(est, t.alto, Num2{});
                std::memset(estn, 0, static_cast<std::size_t>(t.alto));
                continue;
            }
            const int n = static_cast<int>(l.ruote[w].size() / kRuotaRec);
            const auto* rec = reinterpret_cast<const unsigned char*>(l.ruote[w].data()) + 2 * p - 1;
            est[0] = Num2{};
            estn[0] = 0;
            for (int i = 1; i <= n; ++i, rec += kRuotaRec) {
                estn[i] = *rec;
                est[i] = kNumTexts.t[*rec];
            }
            // Draws that a short wheel file lacks are wheels without a draw.
            for (int i = n + 1; i <= total; ++i) est[i] = zero;
            std::memset(estn + n + 1, 0, static_cast<std::size_t>(fino - n - 1));
            const int pieni = std::max(n, total) + 1;
            std::fill(est + pieni, est + std::max(pieni, fino), Num2{});
        }
    const auto* bytes = reinterpret_cast<const unsigned char*>(l.tutte.data());
    for (int i = 1; i <= total; ++i) {
        const unsigned char* rec = bytes + (i - 1) * kTutteRec;
        t.estDati[1][i] = testoConc(le16(rec));
        t.estDati[2][i] = testoData(le16(rec + 2), le16(rec + 4), le16(rec + 6));
    }
    for (int r = 0; r < 3; ++r)
        for (int i = r == 0 ? 0 : total + 1; i < fino; ++i)
            if (!t.estDati[r][i].empty()) t.estDati[r][i].clear();
    for (int r = 1; r < 3; ++r) t.estDati[r][0].clear();
    t.alto = alto;
}

void Archivio::LeggeRuote() {
    Lettura& l = *lettura_;
    try {
        plat::FileSet::recover(dir, nomiArchivio(), files_);
        leggi([this](const std::string& name) { return pathOf(dir, name); }, l);
    } catch (...) {
        loadFailed = true;
        throw;
    }
    // Stored in place, once every file has been read and checked: what the windows hold of the
    // tables stays valid, and a failure above leaves the tables as they were.
    scrivi(l);
    const int total = l.total;
    TotEst = total;
    EstAtt = total;
    LastConc = total > 0 ? t_->estDati[1][total] : std::string();
    LastDate = total > 0 ? t_->estDati[2][total] : std::string();
    loadFailed = false;
}

void Archivio::Verifica(const std::function<std::string(const std::string&)>& pathOf) const {
    Lettura l;
    leggi(pathOf, l);
}

namespace {

void putLe16(char* out, uint16_t v) {
    out[0] = static_cast<char>(v & 0xFF);
    out[1] = static_cast<char>(v >> 8);
}

std::string trimmed(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return std::string(s);
}

}  // namespace

void Archivio::RegistraNum() {
    // Convert everything first: a text that does not read stops the rewrite before any file.
    const int n = TotEst;
    checkIndex(n >= 0 && n <= kMaxEst);
    plat::FileSet set(dir, files_);
    std::vector<std::string*> files;
    for (const auto& name : nomiArchivio()) files.push_back(&set.add(name));
    files[0]->assign(static_cast<std::size_t>(n) * kTutteRec, '\0');
    for (int w = 1; w <= kRuote; ++w)
        files[w]->assign(static_cast<std::size_t>(n) * kRuotaRec, '\0');
    auto convertDraw = [&](int i, bool numbers) {
        const std::string& conc = t_->estDati[1][i];
        const std::string& data = t_->estDati[2][i];
        int32_t se = leggiIntero(conc);
        plat::Date d = leggiData(data);
        NewNum.se = static_cast<uint16_t>(se);
        NewNum.gg = static_cast<uint16_t>(static_cast<unsigned>(d.day()));
        NewNum.mm = static_cast<uint16_t>(static_cast<unsigned>(d.month()));
        NewNum.aa = static_cast<uint16_t>(static_cast<int>(d.year()));
        char* rec = files[0]->data() + static_cast<std::size_t>(i - 1) * kTutteRec;
        putLe16(rec, NewNum.se);
        putLe16(rec + 2, NewNum.gg);
        putLe16(rec + 4, NewNum.mm);
        putLe16(rec + 6, NewNum.aa);
        if (!numbers) return;
        for (int w = 1; w <= kRuote; ++w) {
            char* wrec = files[w]->data() + static_cast<std::size_t>(i - 1) * kRuotaRec;
            for (int p = 1; p <= kPos; ++p) {
                const Num2& t = t_->n->est[w][p][i];
                int32_t num = leggiIntero(t.str());
                if (num < 0 || num > 90)
                    throw plat::RuntimeError(fmt::format(
                        "Il numero {} della ruota di {} nell'estrazione {} del {} non è valido: "
                        "i numeri vanno da 1 a 90.",
                        trimmed(t.str()), RuotaC[w], trimmed(conc), plat::dateToStr(d)));
                wrec[2 * p - 1] = static_cast<char>(num);
            }
        }
    };
    // The numbers go row by row, the fast way through the tables, as long as they hold the
    // forms the loader and the archive window store. Anything else sends the whole conversion
    // draw by draw, the files' order, so that the error shown is the first one in that order.
    bool quick = true;
    for (int w = 1; w <= kRuote && quick; ++w)
        for (int p = 1; p <= kPos && quick; ++p) {
            const Num2* row = t_->n->est[w][p];
            char* out = files[w]->data() + (2 * p - 1);
            for (int i = 1; i <= n; ++i, out += kRuotaRec) {
                int v = numeroSemplice(row[i]);
                if (v < 0) {
                    quick = false;
                    break;
                }
                *out = static_cast<char>(v);
            }
        }
    for (int i = 1; i <= n; ++i) convertDraw(i, !quick);
    set.commit();
}

Num2& Archivio::est(int w, int p, int i) {
    checkIndex(w >= 0 && w <= kRuote && p >= 0 && p <= kPos && i >= 0 && i <= kMaxEst);
    t_->tocca(i);
    return t_->n->est[w][p][i];
}
const Num2& Archivio::est(int w, int p, int i) const {
    checkIndex(w >= 0 && w <= kRuote && p >= 0 && p <= kPos && i >= 0 && i <= kMaxEst);
    return t_->n->est[w][p][i];
}
uint8_t& Archivio::estn(int w, int p, int i) {
    checkIndex(w >= 0 && w <= kRuote && p >= 0 && p <= kPos && i >= 0 && i <= kMaxEst);
    t_->tocca(i);
    return t_->n->estn[w][p][i];
}
uint8_t Archivio::estn(int w, int p, int i) const {
    checkIndex(w >= 0 && w <= kRuote && p >= 0 && p <= kPos && i >= 0 && i <= kMaxEst);
    return t_->n->estn[w][p][i];
}
std::string& Archivio::estDati(int row, int i) {
    checkIndex(row >= 0 && row <= 2 && i >= 0 && i <= kMaxEst);
    t_->tocca(i);
    return t_->estDati[row][i];
}
const std::string& Archivio::estDati(int row, int i) const {
    checkIndex(row >= 0 && row <= 2 && i >= 0 && i <= kMaxEst);
    return t_->estDati[row][i];
}
const uint8_t* Archivio::estnRow(int w, int p) const {
    checkIndex(w >= 0 && w <= kRuote && p >= 0 && p <= kPos);
    return t_->n->estn[w][p];
}

void Archivio::setDraw(int i, const completa& rec, const uint8_t numbers[kRuote + 1][kPos + 1]) {
    checkIndex(i >= 1 && i <= kMaxEst);
    t_->tocca(i);
    t_->estDati[1][i] = testoConc(rec.se);
    t_->estDati[2][i] = testoData(rec.gg, rec.mm, rec.aa);
    for (int w = 1; w <= kRuote; ++w)
        for (int p = 1; p <= kPos; ++p) {
            t_->n->estn[w][p][i] = numbers[w][p];
            t_->n->est[w][p][i] = kNumTexts.t[numbers[w][p]];
        }
}

}  // namespace arch
