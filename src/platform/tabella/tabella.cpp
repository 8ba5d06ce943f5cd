/*
 * Holds a fixed-width table as one flat vector of 32-bit values, row after row, and turns it into
 * two sealed files and back. salva writes a rows body and an index body in a little-endian layout;
 * each is prefixed by a 36-byte clear header carrying the key parameters, which is also the seal's
 * authenticated data. apri checks both headers, derives the key once, opens both seals and parses
 * them with Lettore. It then rebuilds the table through the constructor, so the decoded structure
 * is checked again, and recomputes every index order to compare with the stored one. aggiungi
 * keeps the vector, row count and next number in step, undoing any refused row.
 */
#include "tabella.h"

#include <strings.h>

#include <algorithm>
#include <cstring>
#include <numeric>
#include <set>

#include "cifratura.h"
#include "errors.h"

namespace tab {

namespace {

// Each file starts with its own 8 magic bytes, so a rows file given as the index, or the reverse,
// is refused by its magic.
constexpr char kMagicDat[] = "QZTABDAT";
constexpr char kMagicIdx[] = "QZTABIDX";
constexpr uint16_t kVersione = 1;
// Header layout: 8 magic bytes, 2 version, 2 zero, 4 passes, 4 KiB of memory, 16 salt; 8 + 2 + 2 +
// 4 + 4 + 16 = 36.
constexpr std::size_t kIntestazione = 36;
// Subkey numbers for chiaveFile; changing them changes the file keys, so saved files would no
// longer open.
constexpr uint64_t kFileDat = 1, kFileIdx = 2;
// Upper bound on the row count read from a file, checked before any reservation or read sized by
// it.
constexpr int kMaxRighe = 50'000'000;

// Little-endian, low byte first: 258 in 2 bytes gives 0x02 then 0x01.
void put(std::string& s, uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}
void putText(std::string& s, const std::string& t) {
    put(s, t.size(), 2);
    s += t;
}

// Reads a body; anything short or out of place is a damaged file.
class Lettore {
  public:
    // Keeps only a reference to s, which must outlive the reader; file names the file in error
    // messages.
    Lettore(const std::string& s, std::string file) : s_(s), file_(std::move(file)) {}
    uint64_t get(int bytes) {
        need(static_cast<std::size_t>(bytes));
        uint64_t v = 0;
        for (int i = 0; i < bytes; ++i)
            v |= static_cast<uint64_t>(static_cast<unsigned char>(s_[pos_ + i])) << (8 * i);
        pos_ += static_cast<std::size_t>(bytes);
        return v;
    }
    // Reinterprets the 4 bytes as signed, so 0xFFFFFFFF reads as -1.
    int32_t i32() { return static_cast<int32_t>(static_cast<uint32_t>(get(4))); }
    std::string text() {
        std::size_t n = get(2);
        need(n);
        std::string t = s_.substr(pos_, n);
        pos_ += n;
        return t;
    }
    void need(std::size_t n) const {
        // pos_ only advances after this check passes, so it never exceeds the size and the
        // subtraction cannot wrap; a read past the end throws as damage.
        if (s_.size() - pos_ < n) danneggiato();
    }
    void fine() const {
        // Called after the last field, so trailing bytes also count as damage.
        if (pos_ != s_.size()) danneggiato();
    }
    [[noreturn]] void danneggiato() const {
        throw plat::RuntimeError("Il file " + file_ + " della tabella è danneggiato");
    }

  private:
    const std::string& s_;
    std::string file_;
    std::size_t pos_ = 0;
};

std::string intestazione(const char* magic, const ParametriChiave& p) {
    std::string h(magic, 8);
    put(h, kVersione, 2);
    put(h, 0, 2);
    put(h, p.operazioni, 4);
    put(h, p.memoriaKiB, 4);
    h.append(reinterpret_cast<const char*>(p.sale.data()), p.sale.size());
    return h;
}

ParametriChiave leggiIntestazione(const std::string& file, const char* magic,
                                  const std::string& nome) {
    Lettore r(file, nome);
    // Checked first, so a file shorter than the header is reported as damaged before its magic is
    // compared.
    r.need(kIntestazione);
    if (file.compare(0, 8, magic) != 0)
        throw plat::RuntimeError("Il file " + nome + " non è un file di tabella");
    r.get(8);
    if (r.get(2) != kVersione)
        throw plat::RuntimeError("Il file " + nome + " è di una versione che non si legge");
    r.get(2);
    ParametriChiave p;
    p.operazioni = static_cast<uint32_t>(r.get(4));
    p.memoriaKiB = static_cast<uint32_t>(r.get(4));
    // The salt is copied straight from offset 20, right after the fields read above.
    std::memcpy(p.sale.data(), file.data() + 20, p.sale.size());
    return p;
}

int dimensione(Tipo t) {
    // Data and Autoincremento take 4 bytes and Intero16 takes 2; the test structure's record is 4
    // + 2 + 4 = 10 bytes.
    return t == Tipo::Intero16 ? 2 : 4;
}

}  // namespace

Tabella::Tabella(Struttura s) : s_(std::move(s)) {
    auto bad = [&](const std::string& why) {
        throw plat::RuntimeError("La struttura della tabella " + s_.nome + " non è valida: " + why);
    };
    // apri also builds its table through here, so a decrypted structure passes the same checks as
    // a new one.
    if (s_.campi.empty() || s_.campi.size() > 1000) bad("nessun campo");
    for (std::size_t i = 0; i < s_.campi.size(); ++i) {
        const auto& c = s_.campi[i];
        if (c.nome.empty() || c.nome.size() > 255) bad("un campo senza nome");
        if (c.tipo != Tipo::Data && c.tipo != Tipo::Intero16 && c.tipo != Tipo::Autoincremento)
            bad("il campo " + c.nome + " ha un tipo sconosciuto");
        // Each name is compared without case against those before it, so "N" and "n" clash.
        for (std::size_t j = 0; j < i; ++j)
            if (strcasecmp(s_.campi[j].nome.c_str(), c.nome.c_str()) == 0)
                bad("due campi " + c.nome);
    }
    for (const auto& i : s_.indici) {
        if (i.campi.empty()) bad("l'indice " + i.nome + " non ha campi");
        // Called for its throw: an index over a field that does not exist is refused here.
        campiIndice(i);
    }
}

void Tabella::cifra(const std::string& password) {
    if (password.empty())
        throw plat::RuntimeError("La password della tabella " + s_.nome + " è vuota");
    // Only stored; the key is derived at each salva from this password and a fresh salt.
    password_ = password;
}

std::vector<int> Tabella::campiIndice(const Indice& i) const {
    std::vector<int> out;
    for (const auto& n : i.campi) {
        // Index field names match without case; the result is positions in campi, in the index's
        // own field order.
        auto it = std::find_if(s_.campi.begin(), s_.campi.end(), [&](const Campo& c) {
            return strcasecmp(c.nome.c_str(), n.c_str()) == 0;
        });
        if (it == s_.campi.end())
            throw plat::RuntimeError("La struttura della tabella " + s_.nome +
                                     " non è valida: l'indice " + i.nome + " usa il campo " + n +
                                     " che non esiste");
        out.push_back(static_cast<int>(it - s_.campi.begin()));
    }
    return out;
}

int32_t Tabella::valore(int riga, int campo) const {
    if (riga < 0 || riga >= righe_ || campo < 0 || campo >= static_cast<int>(s_.campi.size()))
        throw plat::RuntimeError(plat::msg::RangeCheck);
    // Row-major: row r, field c is at r × fields + c; with 3 fields, row 1 field 2 is element 5.
    return valori_[static_cast<std::size_t>(riga) * s_.campi.size() +
                   static_cast<std::size_t>(campo)];
}

void Tabella::controllaUnici(int riga) const {
    for (const auto& i : s_.indici) {
        if (!i.primario && !i.unico) continue;
        auto campi = campiIndice(i);
        // Compares the given row only with the rows before it, so checking each new row as it is
        // appended finds any repeat; each unique index costs one pass over the table.
        for (int r = 0; r < riga; ++r) {
            bool uguale = true;
            for (int c : campi) uguale = uguale && valore(r, c) == valore(riga, c);
            if (uguale)
                throw plat::RuntimeError("Chiave ripetuta nell'indice " +
                                         (i.nome.empty() ? std::string("primario") : i.nome) +
                                         " della tabella " + s_.nome);
        }
    }
}

int32_t Tabella::aggiungi(const std::vector<int32_t>& valori) {
    std::size_t attesi = 0;
    // Auto-increment fields take no value; with the test structure 2 of 3 fields are expected.
    for (const auto& c : s_.campi) attesi += c.tipo != Tipo::Autoincremento;
    if (valori.size() != attesi)
        throw plat::RuntimeError("La riga per la tabella " + s_.nome + " ha " +
                                 std::to_string(valori.size()) + " valori invece di " +
                                 std::to_string(attesi));
    std::size_t k = 0;
    // The number is taken now, but prossimoId_ advances only after every check passes, so refused
    // rows use up no number.
    int32_t id = prossimoId_;
    std::size_t start = valori_.size();
    for (const auto& c : s_.campi) {
        if (c.tipo == Tipo::Autoincremento) {
            valori_.push_back(id);
            continue;
        }
        int32_t v = valori[k++];
        if (c.tipo == Tipo::Intero16 && (v < -32768 || v > 32767)) {
            // Cuts the partly pushed row back to start, so valori_ always holds whole rows.
            valori_.resize(start);
            throw plat::RuntimeError("Il valore " + std::to_string(v) + " non entra nel campo " +
                                     c.nome + " (da -32768 a 32767) della tabella " + s_.nome);
        }
        valori_.push_back(v);
    }
    // Counted before the unique check because controllaUnici reads the new row through valore,
    // which refuses rows at or past righe_.
    ++righe_;
    // The auto-increment number makes every primary key of ours unique: only other unique
    // indexes need the look.
    bool serveControllo = false;
    for (const auto& i : s_.indici) {
        if (!i.primario && !i.unico) continue;
        bool conId = false;
        for (int c : campiIndice(i))
            conId = conId || s_.campi[static_cast<std::size_t>(c)].tipo == Tipo::Autoincremento;
        // The check is needed as soon as one primary or unique index lacks the auto-increment
        // field.
        serveControllo = serveControllo || !conId;
    }
    if (serveControllo) {
        try {
            controllaUnici(righe_ - 1);
        } catch (...) {
            // Both the values and the count are undone before rethrowing.
            valori_.resize(start);
            --righe_;
            throw;
        }
    }
    ++prossimoId_;
    return id;
}

std::vector<int> Tabella::ordina(const Indice& i) const {
    auto campi = campiIndice(i);
    std::vector<int> ordine(static_cast<std::size_t>(righe_));
    std::iota(ordine.begin(), ordine.end(), 0);
    // stable_sort keeps equal keys in row order, so the order is fully determined and apri can
    // recompute exactly what salva stored. For example, rows (19000, 7, 1), (18000, -32768, 2),
    // (19000, 32767, 3) sort by the primary index to 1, 0, 2.
    std::stable_sort(ordine.begin(), ordine.end(), [&](int a, int b) {
        for (int c : campi) {
            int32_t x = valore(a, c), y = valore(b, c);
            if (x != y) return x < y;
        }
        return false;
    });
    return ordine;
}

std::vector<int> Tabella::ordine(const std::string& nome) const {
    for (const auto& i : s_.indici)
        if (strcasecmp(i.nome.c_str(), nome.c_str()) == 0) return ordina(i);
    throw plat::RuntimeError("La tabella " + s_.nome + " non ha l'indice " + nome);
}

Tabella::File Tabella::salva() const {
    if (password_.empty())
        throw plat::RuntimeError("La tabella " + s_.nome + " non ha una password");
    std::string dat;
    // Rows body: the two versions, table name, field count, each field's type byte and name, next
    // number, row count, then the values at each field's width.
    put(dat, s_.versioneMaggiore, 1);
    put(dat, s_.versioneMinore, 1);
    putText(dat, s_.nome);
    put(dat, s_.campi.size(), 2);
    for (const auto& c : s_.campi) {
        put(dat, static_cast<uint8_t>(c.tipo), 1);
        putText(dat, c.nome);
    }
    put(dat, static_cast<uint32_t>(prossimoId_), 4);
    put(dat, static_cast<uint32_t>(righe_), 4);
    std::size_t record = 0;
    for (const auto& c : s_.campi) record += static_cast<std::size_t>(dimensione(c.tipo));
    dat.reserve(dat.size() + record * static_cast<std::size_t>(righe_));
    for (int r = 0; r < righe_; ++r)
        for (std::size_t c = 0; c < s_.campi.size(); ++c)
            put(dat,
                static_cast<uint32_t>(valori_[static_cast<std::size_t>(r) * s_.campi.size() + c]),
                dimensione(s_.campi[c].tipo));

    std::string idx;
    put(idx, static_cast<uint32_t>(righe_), 4);
    put(idx, s_.indici.size(), 2);
    for (const auto& i : s_.indici) {
        putText(idx, i.nome);
        // Flag bits: 1 primary, 2 unique, 4 senzaMaiuscole, read back by apri with the same masks.
        put(idx, (i.primario ? 1 : 0) | (i.unico ? 2 : 0) | (i.senzaMaiuscole ? 4 : 0), 1);
        auto campi = campiIndice(i);
        put(idx, campi.size(), 2);
        for (int c : campi) put(idx, static_cast<uint32_t>(c), 2);
        // Each index stores the whole row order, 4 bytes per row.
        for (int r : ordina(i)) put(idx, static_cast<uint32_t>(r), 4);
    }

    // A new salt on each save, so two saves of the same rows differ and their files cannot be
    // paired.
    ParametriChiave p = nuoviParametri();
    File out;
    std::string hd = intestazione(kMagicDat, p), hi = intestazione(kMagicIdx, p);
    // One slow derivation serves both files. The headers are the authenticated data, so their cost
    // and salt are bound to the seals.
    Chiave k = derivaChiave(password_, p);
    out.dat = hd + sigilla(dat, hd, chiaveFile(k, kFileDat));
    out.idx = hi + sigilla(idx, hi, chiaveFile(k, kFileIdx));
    return out;
}

Tabella Tabella::apri(const std::string& datFile, const std::string& idxFile,
                      const std::string& password) {
    ParametriChiave p = leggiIntestazione(datFile, kMagicDat, "Estratti.dat");
    ParametriChiave pi = leggiIntestazione(idxFile, kMagicIdx, "Estratti.idx");
    // Both files of one save carry the same parameters; a mismatch means they come from different
    // saves.
    if (p.sale != pi.sale || p.operazioni != pi.operazioni || p.memoriaKiB != pi.memoriaKiB)
        throw plat::RuntimeError("L'indice Estratti.idx non appartiene alla tabella");
    Chiave k = derivaChiave(password, p);
    auto dat = apriSigillo(datFile.substr(kIntestazione), datFile.substr(0, kIntestazione),
                           chiaveFile(k, kFileDat));
    // A wrong password and a damaged rows file look the same to the seal, so both get this
    // message.
    if (!dat) throw plat::RuntimeError("La password della tabella è errata");
    auto idx = apriSigillo(idxFile.substr(kIntestazione), idxFile.substr(0, kIntestazione),
                           chiaveFile(k, kFileIdx));
    // The rows opened with this key, so the password is right and a failing index is reported as
    // damaged.
    if (!idx) throw plat::RuntimeError("Il file Estratti.idx della tabella è danneggiato");

    Lettore r(*dat, "Estratti.dat");
    Struttura s;
    s.versioneMaggiore = static_cast<uint8_t>(r.get(1));
    s.versioneMinore = static_cast<uint8_t>(r.get(1));
    s.nome = r.text();
    std::size_t nc = r.get(2);
    for (std::size_t i = 0; i < nc; ++i) {
        // The type byte is not checked here; the constructor call below refuses an unknown one.
        Tipo t = static_cast<Tipo>(r.get(1));
        s.campi.push_back({r.text(), t});
    }
    int32_t prossimo = r.i32();
    uint64_t righe = r.get(4);
    if (righe > kMaxRighe) r.danneggiato();
    Lettore ri(*idx, "Estratti.idx");
    // The index file must count the same rows as the rows file.
    if (ri.get(4) != righe) ri.danneggiato();
    std::size_t ni = ri.get(2);
    std::vector<std::vector<int>> ordini;
    for (std::size_t k = 0; k < ni; ++k) {
        Indice in;
        in.nome = ri.text();
        auto flags = ri.get(1);
        in.primario = flags & 1;
        in.unico = flags & 2;
        in.senzaMaiuscole = flags & 4;
        std::size_t nf = ri.get(2);
        for (std::size_t f = 0; f < nf; ++f) {
            std::size_t c = ri.get(2);
            if (c >= s.campi.size()) ri.danneggiato();
            in.campi.push_back(s.campi[c].nome);
        }
        // Checked before the loop, so a row count larger than the data fails at once instead of
        // after filling the vector.
        ri.need(4 * righe);
        std::vector<int> o;
        for (uint64_t j = 0; j < righe; ++j) o.push_back(static_cast<int>(ri.get(4)));
        ordini.push_back(std::move(o));
        s.indici.push_back(std::move(in));
    }
    ri.fine();

    Tabella t(std::move(s));
    t.password_ = password;
    std::size_t record = 0;
    for (const auto& c : t.s_.campi) record += static_cast<std::size_t>(dimensione(c.tipo));
    // All values must be present before any is read: with 10-byte records and 3 rows, 30 bytes.
    r.need(record * righe);
    t.valori_.reserve(t.s_.campi.size() * righe);
    for (uint64_t j = 0; j < righe; ++j)
        for (const auto& c : t.s_.campi) {
            uint64_t v = r.get(dimensione(c.tipo));
            // Intero16 is sign-extended through int16_t, so 0x8000 reads back as -32768.
            t.valori_.push_back(c.tipo == Tipo::Intero16
                                    ? static_cast<int16_t>(static_cast<uint16_t>(v))
                                    : static_cast<int32_t>(static_cast<uint32_t>(v)));
        }
    // Trailing bytes after the last row are damage.
    r.fine();
    t.righe_ = static_cast<int>(righe);
    t.prossimoId_ = prossimo;
    // The indexes must be the rows' own order.
    for (std::size_t k = 0; k < t.s_.indici.size(); ++k)
        if (ordini[k] != t.ordina(t.s_.indici[k])) ri.danneggiato();
    return t;
}

}  // namespace tab
