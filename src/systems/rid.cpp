#include "rid.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "errors.h"
#include "files.h"
#include "text.h"

namespace fs = std::filesystem;

namespace sistemi {

// Takes the text up to a CR or LF, then consumes one CR and one LF after it, so CR LF, LF alone
// and CR alone each end one line.
std::string LettoreRid::riga() {
    std::size_t fine = pos_;
    while (fine < s_.size() && s_[fine] != '\r' && s_[fine] != '\n') ++fine;
    std::string r(s_.substr(pos_, fine - pos_));
    pos_ = fine;
    if (pos_ < s_.size() && s_[pos_] == '\r') ++pos_;
    if (pos_ < s_.size() && s_[pos_] == '\n') ++pos_;
    return r;
}

std::optional<int32_t> LettoreRid::intero() {
    auto vuoto = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (pos_ < s_.size() && vuoto(s_[pos_])) ++pos_;
    // At the end of the data the result is 0, not nullopt, and the callers then refuse it as out
    // of range.
    if (pos_ >= s_.size()) return 0;
    std::size_t fine = pos_;
    // A token is at most 32 bytes above space; any bytes past that start the next token.
    while (fine < s_.size() && fine - pos_ < 32 && static_cast<unsigned char>(s_[fine]) > ' ')
        ++fine;
    std::string_view run = s_.substr(pos_, fine - pos_);
    pos_ = fine;
    std::size_t i = 0;
    bool negativo = false;
    if (i < run.size() && (run[i] == '+' || run[i] == '-')) negativo = run[i++] == '-';
    // A sign on its own is not a number.
    if (i >= run.size()) return std::nullopt;
    int64_t v = 0;
    for (; i < run.size(); ++i) {
        if (run[i] < '0' || run[i] > '9') return std::nullopt;
        v = v * 10 + (run[i] - '0');
        // Stopping just past INT32_MAX leaves room for -2147483648, which the check below accepts,
        // while an unsigned 2147483648 is refused there.
        if (v > int64_t{INT32_MAX} + 1) return std::nullopt;
    }
    if (negativo) v = -v;
    if (v > INT32_MAX || v < INT32_MIN) return std::nullopt;
    return static_cast<int32_t>(v);
}

void LettoreRid::saltaRiga() {
    riga();
}

std::string cartellaSistemi(const std::string& dir) {
    std::string p = plat::findNoCase(dir, "sistemi");
    if (p.empty() || p.back() != '/') p += '/';
    return p;
}

namespace {

std::string minuscolo(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool finisceRid(const std::string& nome) {
    // The name must be longer than the extension, so a file named just .rid is left out; the case
    // of the extension does not matter.
    return nome.size() > 4 && minuscolo(nome.substr(nome.size() - 4)) == ".rid";
}

std::string avviso(const std::string& nomeFile, const std::string& motivo) {
    return "Attenzione!\r\nIl sistema " + nomeFile + " non puo' essere usato: " + motivo;
}

// Reads line 1 and the four integers of line 2, and checks that the tables can hold them.
Intestazione intestazione(LettoreRid& in, const std::string& NomeFile) {
    Intestazione out;
    SisRec r;
    r.NomeFile = NomeFile;
    r.Nome = plat::fromCp1252(in.riga());
    // intero skips line breaks, so the four integers may spread over several lines; saltaRiga then
    // drops the rest of the line that holds the fourth.
    int32_t* campi[] = {&r.Giocati, &r.Numeri, &r.Garanzia, &r.Schede};
    for (int32_t* campo : campi) {
        auto v = in.intero();
        if (!v) {
            out.avviso = avviso(NomeFile, "la seconda riga non contiene quattro numeri interi.");
            return out;
        }
        *campo = *v;
    }
    in.saltaRiga();
    // Garanzia is read but not checked here; a header cut short reads 0 and stops at the Giocati
    // check.
    if (r.Giocati < 1 || r.Giocati > MaxGiocati)
        out.avviso = avviso(
            NomeFile, "gioca " + plat::intToStr(r.Giocati) + " numeri, ne sono ammessi da 1 a 90.");
    else if (r.Numeri < 1 || r.Numeri > MaxNumeri)
        out.avviso = avviso(NomeFile, "ha " + plat::intToStr(r.Numeri) +
                                          " numeri per colonna, ne sono ammessi da 1 a 10.");
    else if (r.Schede < 1 || r.Schede > MaxColonne)
        out.avviso = avviso(
            NomeFile, "ha " + plat::intToStr(r.Schede) + " colonne, ne sono ammesse da 1 a 10000.");
    else
        out.rec = std::move(r);
    return out;
}

}  // namespace

Intestazione leggiIntestazione(std::string_view bytes, const std::string& NomeFile) {
    LettoreRid in(bytes);
    return intestazione(in, NomeFile);
}

Lettura leggiSistema(std::string_view bytes, const std::string& NomeFile) {
    Lettura out;
    LettoreRid in(bytes);
    Intestazione h = intestazione(in, NomeFile);
    if (!h.rec) {
        out.avviso = std::move(h.avviso);
        return out;
    }
    Sistema s;
    s.rec = std::move(*h.rec);
    // Columns start zeroed, so the entries past Numeri stay 0.
    s.aSisPos.assign(static_cast<std::size_t>(s.rec.Schede), Colonna{});
    for (int c = 1; c <= s.rec.Schede; ++c) {
        Colonna& col = s.aSisPos[static_cast<std::size_t>(c - 1)];
        for (int k = 1; k <= s.rec.Numeri; ++k) {
            auto p = in.intero();
            if (!p) {
                // This warning names the system by its line-1 name, the others by its file name.
                out.avviso = "Attenzione!\r\nErrore nel file del sistema n. " + s.rec.Nome;
                return out;
            }
            // A file that ends early reads 0 here: refused like any position out of range.
            if (*p < 1 || *p > s.rec.Giocati) {
                out.avviso =
                    avviso(NomeFile, "la colonna " + plat::intToStr(c) + " ha la posizione " +
                                         plat::intToStr(*p) + ", fuori da 1 a " +
                                         plat::intToStr(s.rec.Giocati) + ".");
                return out;
            }
            // A position twice in one column would count a pair of one number as an ambo.
            for (int j = 1; j < k; ++j)
                if (col[static_cast<std::size_t>(j - 1)] == *p) {
                    out.avviso = avviso(NomeFile, "la colonna " + plat::intToStr(c) +
                                                      " ha due volte la posizione " +
                                                      plat::intToStr(*p) + ".");
                    return out;
                }
            col[static_cast<std::size_t>(k - 1)] = static_cast<uint8_t>(*p);
        }
        in.saltaRiga();
    }
    out.sistema = std::move(s);
    return out;
}

Lettura SisPosizioni(const std::string& SisDir, const SisRec& r) {
    return leggiSistema(plat::readFileBytes(SisDir + r.NomeFile), r.NomeFile);
}

Elenco CercaFile(const std::string& SisDir) {
    Elenco out;
    std::vector<std::string> nomi;
    std::error_code ec;
    // An empty folder name means the current folder; a folder that cannot be opened gives an empty
    // list with no warning.
    fs::directory_iterator it(SisDir.empty() ? fs::path(".") : fs::path(SisDir), ec);
    if (ec) return out;
    for (const auto& e : it) {
        std::string nome = e.path().filename().string();
        // is_regular_file with an error code treats a failed check as not a file.
        if (finisceRid(nome) && e.is_regular_file(ec)) nomi.push_back(std::move(nome));
    }
    // The order a file manager shows: by name without regard to case.
    std::sort(nomi.begin(), nomi.end(), [](const std::string& a, const std::string& b) {
        std::string x = minuscolo(a), y = minuscolo(b);
        // Names that differ only in case fall back to byte order, so the order is fixed: A.rid
        // comes before a.rid.
        return x != y ? x < y : a < b;
    });
    std::vector<std::string> oltre;
    for (const std::string& nome : nomi) {
        // Only headers that were accepted count toward MaxSistemi; after that, the remaining names
        // are collected but not read.
        if (static_cast<int>(out.aSisRec.size()) == MaxSistemi) {
            oltre.push_back(nome);
            continue;
        }
        std::string bytes;
        try {
            bytes = plat::readFileBytes(SisDir + nome);
        } catch (const plat::RuntimeError& e) {
            // An unreadable file becomes a warning with the reason in Italian, and the scan goes
            // on.
            out.avvisi.push_back(avviso(nome, plat::errorBoxText(plat::italianReason(e.what()))));
            continue;
        }
        Intestazione h = leggiIntestazione(bytes, nome);
        if (h.rec)
            out.aSisRec.push_back(std::move(*h.rec));
        else
            out.avvisi.push_back(std::move(h.avviso));
    }
    if (!oltre.empty()) {
        std::string elenco;
        for (const std::string& n : oltre) elenco += (elenco.empty() ? "" : ", ") + n;
        out.avvisi.push_back(
            "Attenzione!\r\nSi possono elencare al massimo 100 sistemi: "
            "non sono elencati " +
            elenco + ".");
    }
    return out;
}

}  // namespace sistemi
