#include "archivio.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fmt/format.h>
#include <unistd.h>
#include <vector>

#include "errors.h"
#include "files.h"
#include "text.h"

namespace arch {

const char* const RuotaC[kRuote + 1] = {"",       "Bari",    "Cagliari", "Firenze",
                                         "Genova", "Milano",  "Napoli",   "Palermo",
                                         "Roma",   "Torino",  "Venezia",  "Nazionale"};
const char* const RuotaS[kRuote + 1] = {"",   "BA", "CA", "FI", "GE", "MI",
                                         "NA", "PA", "RO", "TO", "VE", "NZ"};

std::string nomeRuota(int w) { return "ruota" + std::to_string(w) + ".qim"; }

void Num2::set(std::string_view s) {
    len = static_cast<uint8_t>(std::min<std::size_t>(s.size(), 2));
    c[0] = len > 0 ? s[0] : 0;
    c[1] = len > 1 ? s[1] : 0;
}

struct Archivio::Tavole {
    Num2 est[kRuote + 1][kPos + 1][kMaxEst + 1];
    uint8_t estn[kRuote + 1][kPos + 1][kMaxEst + 1];
    std::string estDati[3][kMaxEst + 1];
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

uint16_t le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

std::string readWhole(const std::string& path) { return plat::readFileBytes(path); }

}  // namespace

std::string testoData(int gg, int mm, int aa) {
    return plat::intRight(gg, 2) + "/" + plat::intRight(mm, 2) + "/" + plat::intRight(aa, 4);
}

Archivio::Archivio() : t_(std::make_unique<Tavole>()), scratch_(std::make_unique<Tavole>()) {
    std::memset(t_->estn, 0, sizeof t_->estn);
    std::memset(scratch_->estn, 0, sizeof scratch_->estn);
}

Archivio::~Archivio() = default;

void Archivio::loadInto(Tavole& t, int& total) const {
    // Wheel files first, then the dates; the record count is the one of "tutte.qim".
    std::memset(t.estn, 0, sizeof t.estn);
    const Num2 zero = kNumTexts.t[0];
    for (int w = 0; w <= kRuote; ++w)
        for (int p = 0; p <= kPos; ++p) std::fill_n(t.est[w][p], kMaxEst + 1, Num2{});
    for (int w = 1; w <= kRuote; ++w) {
        std::string name = nomeRuota(w);
        std::string data = readWhole(pathOf(dir, name));
        std::size_t n = data.size() / kRuotaRec;
        const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
        for (std::size_t k = 0; k < n; ++k) {
            if (k + 1 > static_cast<std::size_t>(kMaxEst)) throw plat::RuntimeError(plat::msg::RangeCheck);
            const unsigned char* rec = bytes + k * kRuotaRec;
            int i = static_cast<int>(k) + 1;
            for (int p = 1; p <= kPos; ++p) {
                uint8_t b = rec[2 * p - 1];
                if (b > 90)
                    throw plat::RuntimeError(fmt::format(
                        "Archivio danneggiato: il file \"{}\" contiene il numero {} "
                        "nell'estrazione {}.",
                        name, b, i));
                t.estn[w][p][i] = b;
                t.est[w][p][i] = kNumTexts.t[b];
            }
        }
        if (data.size() % kRuotaRec != 0) throw plat::RuntimeError(plat::msg::ReadBeyondEnd);
    }
    std::string data = readWhole(pathOf(dir, "tutte.qim"));
    std::size_t n = data.size() / kTutteRec;
    if (n > static_cast<std::size_t>(kMaxEst)) throw plat::RuntimeError(plat::msg::RangeCheck);
    if (data.size() % kTutteRec != 0) throw plat::RuntimeError(plat::msg::ReadBeyondEnd);
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
    for (std::size_t k = 0; k < n; ++k) {
        const unsigned char* rec = bytes + k * kTutteRec;
        int i = static_cast<int>(k) + 1;
        t.estDati[1][i] = plat::intRight(le16(rec), 3);
        t.estDati[2][i] = testoData(le16(rec + 2), le16(rec + 4), le16(rec + 6));
    }
    total = static_cast<int>(n);
    // Draws that a short wheel file lacks are wheels without a draw.
    for (int w = 1; w <= kRuote; ++w)
        for (int p = 1; p <= kPos; ++p)
            for (int i = 1; i <= total; ++i)
                if (t.est[w][p][i].len == 0) t.est[w][p][i] = zero;
    for (int r = 0; r < 3; ++r)
        for (int i = total + 1; i <= kMaxEst && !t.estDati[r][i].empty(); ++i) t.estDati[r][i].clear();
    t.estDati[0][0].clear();
}

void Archivio::LeggeRuote() {
    int total = 0;
    try {
        loadInto(*scratch_, total);
    } catch (...) {
        loadFailed = true;
        throw;
    }
    std::swap(t_, scratch_);
    TotEst = total;
    EstAtt = total;
    LastConc = total > 0 ? t_->estDati[1][total] : std::string();
    LastDate = total > 0 ? t_->estDati[2][total] : std::string();
    loadFailed = false;
}

namespace {

void putLe16(std::string& out, uint32_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}

struct Replacement {
    std::string target, temp, backup;
    bool hadOld = false, backedUp = false, replaced = false;
};

std::string ioText(int err) {
    switch (err) {
        case ENOENT: return plat::msg::FileNotFound;
        case EACCES:
        case EPERM:
        case EROFS: return plat::msg::AccessDenied;
        case ENOSPC: return plat::msg::DiskFull;
        default: return plat::ioErrorText(err);
    }
}

// Replaces every target by its complete temporary file; on any failure the old files are put
// back and the temporaries removed.
void replaceAll(std::vector<Replacement>& files) {
    auto rollback = [&files]() {
        for (auto& f : files) {
            if (f.replaced && f.backedUp) std::rename(f.backup.c_str(), f.target.c_str());
            else if (f.replaced && !f.hadOld) std::remove(f.target.c_str());
            else if (f.backedUp) ::unlink(f.backup.c_str());
            std::remove(f.temp.c_str());
        }
    };
    for (auto& f : files) {
        f.hadOld = plat::fileExists(f.target);
        if (f.hadOld) {
            ::unlink(f.backup.c_str());
            if (::link(f.target.c_str(), f.backup.c_str()) != 0) {
                int err = errno;
                rollback();
                throw plat::RuntimeError(ioText(err));
            }
            f.backedUp = true;
        }
    }
    for (auto& f : files) {
        if (std::rename(f.temp.c_str(), f.target.c_str()) != 0) {
            int err = errno;
            rollback();
            throw plat::RuntimeError(ioText(err));
        }
        f.replaced = true;
    }
    for (auto& f : files)
        if (f.backedUp) ::unlink(f.backup.c_str());
}

}  // namespace

void Archivio::RegistraNum() {
    // Convert everything first: a text that does not read stops the rewrite before any file.
    const int n = TotEst;
    std::string tutte;
    tutte.reserve(static_cast<std::size_t>(n) * kTutteRec);
    std::vector<std::string> ruote(kRuote + 1);
    for (int w = 1; w <= kRuote; ++w) ruote[w].assign(static_cast<std::size_t>(n) * kRuotaRec, '\0');
    for (int i = 1; i <= n; ++i) {
        const std::string& conc = estDati(1, i);
        int32_t se = plat::strToInt(conc);
        plat::Date d = plat::strToDate(estDati(2, i));
        NewNum.se = static_cast<uint16_t>(se);
        NewNum.gg = static_cast<uint16_t>(static_cast<unsigned>(d.day()));
        NewNum.mm = static_cast<uint16_t>(static_cast<unsigned>(d.month()));
        NewNum.aa = static_cast<uint16_t>(static_cast<int>(d.year()));
        putLe16(tutte, NewNum.se);
        putLe16(tutte, NewNum.gg);
        putLe16(tutte, NewNum.mm);
        putLe16(tutte, NewNum.aa);
        for (int w = 1; w <= kRuote; ++w) {
            char* rec = ruote[w].data() + static_cast<std::size_t>(i - 1) * kRuotaRec;
            for (int p = 1; p <= kPos; ++p) {
                const Num2& t = t_->est[w][p][i];
                int32_t num = plat::strToInt(t.str());
                rec[2 * p - 1] = static_cast<char>(static_cast<uint8_t>(num));
            }
        }
    }
    std::vector<Replacement> files;
    auto add = [&](const std::string& name, const std::string& bytes) {
        Replacement r;
        r.target = pathOf(dir, name);
        r.temp = r.target + ".new~";
        r.backup = r.target + ".old~";
        files.push_back(r);
        try {
            plat::writeFileBytes(r.temp, bytes);
        } catch (...) {
            for (auto& f : files) std::remove(f.temp.c_str());
            throw;
        }
    };
    add("tutte.qim", tutte);
    for (int w = 1; w <= kRuote; ++w) add(nomeRuota(w), ruote[w]);
    replaceAll(files);
}

Num2& Archivio::est(int w, int p, int i) {
    checkIndex(w >= 0 && w <= kRuote && p >= 0 && p <= kPos && i >= 0 && i <= kMaxEst);
    return t_->est[w][p][i];
}
const Num2& Archivio::est(int w, int p, int i) const {
    checkIndex(w >= 0 && w <= kRuote && p >= 0 && p <= kPos && i >= 0 && i <= kMaxEst);
    return t_->est[w][p][i];
}
uint8_t& Archivio::estn(int w, int p, int i) {
    checkIndex(w >= 0 && w <= kRuote && p >= 0 && p <= kPos && i >= 0 && i <= kMaxEst);
    return t_->estn[w][p][i];
}
uint8_t Archivio::estn(int w, int p, int i) const {
    checkIndex(w >= 0 && w <= kRuote && p >= 0 && p <= kPos && i >= 0 && i <= kMaxEst);
    return t_->estn[w][p][i];
}
std::string& Archivio::estDati(int row, int i) {
    checkIndex(row >= 0 && row <= 2 && i >= 0 && i <= kMaxEst);
    return t_->estDati[row][i];
}
const std::string& Archivio::estDati(int row, int i) const {
    checkIndex(row >= 0 && row <= 2 && i >= 0 && i <= kMaxEst);
    return t_->estDati[row][i];
}
const uint8_t* Archivio::estnRow(int w, int p) const {
    checkIndex(w >= 0 && w <= kRuote && p >= 0 && p <= kPos);
    return t_->estn[w][p];
}

void Archivio::setDraw(int i, const completa& rec, const uint8_t numbers[kRuote + 1][kPos + 1]) {
    checkIndex(i >= 1 && i <= kMaxEst);
    t_->estDati[1][i] = plat::intRight(rec.se, 3);
    t_->estDati[2][i] = testoData(rec.gg, rec.mm, rec.aa);
    for (int w = 1; w <= kRuote; ++w)
        for (int p = 1; p <= kPos; ++p) {
            t_->estn[w][p][i] = numbers[w][p];
            t_->est[w][p][i] = kNumTexts.t[numbers[w][p]];
        }
}

}  // namespace arch
