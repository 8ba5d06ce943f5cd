// The database targets: MYX refills the two Paradox tables of the installation, ZOH rebuilds
// the encrypted embedded table. Each builds its new tables whole from every row of the source
// and only then replaces the old files, all together, so a failure leaves the previous tables.
#include <strings.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <numeric>

#include "archivi.h"
#include "files.h"
#include "output_set.h"
#include "paradox_table.h"
#include "paradox_writer.h"
#include "riga_lotto.h"
#include "tabella.h"

namespace upd {

namespace {

// The 57 values of a Lotto row in the source's field order: ESTRAZ, CONCORSO, BA1 .. NZ5.
constexpr int kValori = 57;

// Slots 0 and 1 are the date and the draw number. From slot 2 on, each group of five is one kSigle
// entry with positions 1 to 5: slot 12 gives (12-2)/5 = 2, the third entry, and (12-2)%5+1 = 1.
std::string nomeCampo(int slot) {
    if (slot == 0) return "ESTRAZ";
    if (slot == 1) return "CONCORSO";
    return kSigle[(slot - 2) / 5] + std::to_string((slot - 2) % 5 + 1);
}

// The day count of the system clock's epoch, negative for earlier dates; the tests' giorni
// computes the same number.
int32_t giorni(const plat::Date& d) {
    return static_cast<int32_t>(std::chrono::sys_days(d).time_since_epoch().count());
}

// Slot 0 as days from 1970, so that every value compares as a number.
int32_t valore(const RigaLotto& r, int slot) {
    if (slot == 0) return giorni(r.data);
    if (slot == 1) return r.concorso;
    // This uses the same arithmetic as nomeCampo, so slot s here and field nomeCampo(s) always
    // refer to the same value.
    return r
        .ruote[static_cast<std::size_t>((slot - 2) / 5)][static_cast<std::size_t>((slot - 2) % 5)];
}

// A case-insensitive linear search over all 57 names. The result is -1 for a name that is no Lotto
// field, and each caller decides whether that is an error or an empty field.
int slotDiNome(const std::string& name) {
    for (int s = 0; s < kValori; ++s)
        if (strcasecmp(nomeCampo(s).c_str(), name.c_str()) == 0) return s;
    return -1;
}

// The value each field of the source holds, by position; copying "by position" takes the
// source's field i, whatever its name.
std::vector<int> slotPerPosizione(const plat::DbfTable& t, int count, const std::string& target) {
    // Source fields past count are ignored; a source with fewer fields cannot feed every position.
    if (t.fieldCount() < count)
        throw plat::RuntimeError("La tabella estratti.dbf ha " + std::to_string(t.fieldCount()) +
                                 " campi, ma la tabella " + target + " ne prende " +
                                 std::to_string(count));
    std::vector<int> out;
    for (int i = 0; i < count; ++i) {
        // Each position's field must still carry a known name, because the parsed row holds values
        // by name. With BA2 at position 2, that position maps to BA2's slot, not BA1's.
        int s = slotDiNome(t.fieldName(i));
        if (s < 0)
            throw plat::RuntimeError("Il campo " + t.fieldName(i) +
                                     " della tabella estratti.dbf non è un campo delle estrazioni");
        out.push_back(s);
    }
    return out;
}

// CampiLotto converts and checks each value against v, so an out-of-range number throws here,
// before any output is built.
std::vector<RigaLotto> leggiRighe(const plat::DbfTable& t, const Valori& v) {
    CampiLotto campi(t);
    std::vector<RigaLotto> righe;
    righe.reserve(static_cast<std::size_t>(t.rowCount()));
    for (int row = 0; row < t.rowCount(); ++row) righe.push_back(campi.leggi(v, row));
    return righe;
}

// One of the MYX tables: the installation's table with its structure, and which source value
// each of its fields takes (-1: none, the field stays empty).
struct TabellaMyx {
    std::string nome;
    plat::ParadoxStructure struttura;
    std::vector<int> slot;
};

// The table is found ignoring case and opened with its password, and a wrong password throws. The
// real file name is kept, so the rewrite replaces the file under the same spelling.
TabellaMyx apriMyx(const std::string& folder, const std::string& nome, const std::string& password,
                   const plat::DbfTable& src, bool perNome) {
    std::string path = plat::findNoCase(folder, nome);
    if (!plat::fileExists(path))
        throw plat::RuntimeError("La tabella " + nome + " non esiste nella cartella del programma");
    plat::ParadoxTable t(plat::readFileBytes(path), nome, password);
    TabellaMyx m{plat::bareFileName(path), t.structure(), {}};
    const auto& fields = m.struttura.fields;
    if (perNome) {
        // By name, each table field takes the value of the same name, and unknown fields get -1.
        // Then each of the 57 values must have some field to go to.
        for (const auto& f : fields) m.slot.push_back(slotDiNome(f.name));
        for (int s = 0; s < kValori; ++s)
            if (std::find(m.slot.begin(), m.slot.end(), s) == m.slot.end())
                throw plat::RuntimeError("La tabella " + nome + " non ha il campo " + nomeCampo(s));
    } else {
        // By position, the first 57 fields take the source's first 57 fields in order. Any further
        // fields are padded with -1 and stay empty.
        if (static_cast<int>(fields.size()) < kValori)
            throw plat::RuntimeError("La tabella " + nome + " ha " + std::to_string(fields.size()) +
                                     " campi invece di 57");
        m.slot = slotPerPosizione(src, kValori, nome);
        m.slot.resize(fields.size(), -1);
    }
    // The date may go only into a Date field, and every other value only into a writable non-Date
    // field. Unmapped fields pass.
    for (std::size_t i = 0; i < fields.size(); ++i) {
        int s = m.slot[i];
        char type = fields[i].type;
        bool ok = s < 0 || (s == 0 ? type == plat::pxtype::Date
                                   : type != plat::pxtype::Date && plat::paradoxTypeWritable(type));
        if (!ok)
            throw plat::RuntimeError("Il campo " + fields[i].name + " della tabella " + nome +
                                     " non può ricevere il campo " + nomeCampo(s) +
                                     " di estratti.dbf");
    }
    return m;
}

// Checks every value against its field and puts the rows in key order; a repeated key stops
// before anything is written.
std::vector<std::size_t> ordineMyx(const TabellaMyx& m, const std::vector<RigaLotto>& righe) {
    // The range check covers only Short and Long fields fed from slot 1 upward. The date in slot 0
    // and fields of other types are skipped.
    const auto& fields = m.struttura.fields;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        int s = m.slot[i];
        if (s < 1 ||
            (fields[i].type != plat::pxtype::Short && fields[i].type != plat::pxtype::Long))
            continue;
        long long lo = plat::paradoxMinInteger(fields[i].type),
                  hi = plat::paradoxMaxInteger(fields[i].type);
        for (std::size_t r = 0; r < righe.size(); ++r) {
            int32_t v = valore(righe[r], s);
            if (v < lo || v > hi)
                throw DatoNonValido("Riga " + std::to_string(r + 1) +
                                    " della tabella estratti.dbf, campo " + nomeCampo(s) +
                                    ": il valore " + std::to_string(v) + " non entra nel campo " +
                                    fields[i].name + " della tabella " + m.nome + " (da " +
                                    std::to_string(lo) + " a " + std::to_string(hi) + ")");
        }
    }
    // Rows start in source order, and a table without key fields keeps that order.
    std::vector<std::size_t> ordine(righe.size());
    std::iota(ordine.begin(), ordine.end(), 0);
    // The key is formed by the first primaryKeyFields fields, capped at the number of fields.
    const std::size_t keys = std::min<std::size_t>(
        static_cast<std::size_t>(m.struttura.primaryKeyFields), fields.size());
    if (keys == 0) return ordine;
    // The keys of every row, worked out once rather than at every comparison.
    std::vector<int32_t> chiavi(righe.size() * keys);
    for (std::size_t r = 0; r < righe.size(); ++r)
        for (std::size_t k = 0; k < keys; ++k)
            chiavi[r * keys + k] = m.slot[k] < 0 ? 0 : valore(righe[r], m.slot[k]);
    auto chiave = [&](std::size_t r, std::size_t k) { return chiavi[r * keys + k]; };
    auto minore = [&](std::size_t a, std::size_t b) {
        return std::lexicographical_compare(chiavi.begin() + static_cast<long>(a * keys),
                                            chiavi.begin() + static_cast<long>((a + 1) * keys),
                                            chiavi.begin() + static_cast<long>(b * keys),
                                            chiavi.begin() + static_cast<long>((b + 1) * keys));
    };
    // Because the sort is stable, rows with equal keys keep their source order, so the pair found
    // below is reported from earlier row to later row.
    std::stable_sort(ordine.begin(), ordine.end(), minore);
    for (std::size_t i = 1; i < ordine.size(); ++i)
        if (!minore(ordine[i - 1], ordine[i])) {
            std::string names, values;
            for (std::size_t k = 0; k < keys; ++k) {
                names += (k ? ";" : "") + fields[k].name;
                int s = m.slot[k];
                // The date key is printed as a date, not as its day count.
                values += (k ? ";" : "") + (s == 0 ? plat::dateToStr(righe[ordine[i]].data)
                                                   : std::to_string(chiave(ordine[i], k)));
            }
            std::size_t a = std::min(ordine[i - 1], ordine[i]),
                        b = std::max(ordine[i - 1], ordine[i]);
            throw DatoNonValido("Riga " + std::to_string(b + 1) +
                                " della tabella estratti.dbf: la chiave " + names + " (" + values +
                                ") della tabella " + m.nome + " è già nella riga " +
                                std::to_string(a + 1));
        }
    return ordine;
}

// The draw number goes into a whole-number field of each table: the narrower of the two sets
// its range, and the message names that field.
Limiti limitiMyx(const TabellaMyx& primo, const TabellaMyx& secondo) {
    // The range starts at the int32 maximum and drops to the maximum of each Short or Long field
    // fed from the draw number. A Long field in estnaz.db and a Short one in estratti.db give the
    // Short range, with the estratti.db field named in the message.
    Limiti l{"MYX", 0, std::numeric_limits<int32_t>::max()};
    for (const TabellaMyx* m : {&primo, &secondo}) {
        const auto& fields = m->struttura.fields;
        for (std::size_t i = 0; i < fields.size(); ++i) {
            char type = fields[i].type;
            if (m->slot[i] != 1 || (type != plat::pxtype::Short && type != plat::pxtype::Long))
                continue;
            if (plat::paradoxMaxInteger(type) < l.maxConcorso) {
                l.maxConcorso = plat::paradoxMaxInteger(type);
                l.campoConcorso = "nel campo " + fields[i].name + " della tabella " + m->nome;
            }
        }
    }
    return l;
}

// Rows are appended in key order, and the writer is told the row count in advance. The finished
// bytes go into the set and reach disk only on commit.
void scriviMyx(OutputSet& set, const TabellaMyx& m, const std::string& password,
               const std::vector<RigaLotto>& righe) {
    std::vector<std::size_t> ordine = ordineMyx(m, righe);
    plat::ParadoxWriter w(m.struttura, password, static_cast<int>(righe.size()));
    std::vector<plat::ParadoxValue> values(m.struttura.fields.size());
    for (std::size_t r : ordine) {
        // Set in place, not built afresh for every field of every row.
        for (std::size_t i = 0; i < values.size(); ++i) {
            int s = m.slot[i];
            plat::ParadoxValue& v = values[i];
            if (s < 0) {
                v.kind = plat::ParadoxValue::Kind::Null;
            } else if (s == 0) {
                v.kind = plat::ParadoxValue::Kind::Date;
                v.date = righe[r].data;
            } else {
                v.kind = plat::ParadoxValue::Kind::Integer;
                v.integer = valore(righe[r], s);
            }
        }
        w.append(values);
    }
    auto files = w.finish();
    // The .db keeps the file's found name. The index takes its stem plus ".PX", so "ESTRATTI.DB"
    // gives "ESTRATTI.PX".
    set.add(m.nome) = std::move(files.db);
    // When the writer returns no index bytes, no .PX file is added.
    if (!files.px.empty()) {
        std::string stem = m.nome.substr(0, m.nome.find_last_of('.'));
        set.add(stem + ".PX") = std::move(files.px);
    }
}

// 57 value fields (a date, then 16-bit integers) plus an autoincrementing ID. There are three
// indexes: the primary index on ESTRAZ, CONCORSO and ID, one named concorsi and one named estrazi.
tab::Struttura strutturaZoh() {
    tab::Struttura s;
    s.nome = "estratti";
    for (int i = 0; i < kValori; ++i)
        s.campi.push_back({nomeCampo(i), i == 0 ? tab::Tipo::Data : tab::Tipo::Intero16});
    s.campi.push_back({"ID", tab::Tipo::Autoincremento});
    s.indici.push_back({"", {"ESTRAZ", "CONCORSO", "ID"}, true, true, false});
    s.indici.push_back({"concorsi", {"CONCORSO"}, false, false, true});
    s.indici.push_back({"estrazi", {"ESTRAZ"}, false, false, true});
    return s;
}

}  // namespace

std::string Archivi::cartellaDati() const {
    // The directory part keeps its trailing '/': "/a/b/t.dbf" gives "/a/b/". A bare table name
    // falls back to the program folder.
    auto slash = tabellaDati.find_last_of('/');
    return slash == std::string::npos ? CartellaProgramma : tabellaDati.substr(0, slash + 1);
}

void Archivi::ScriviMyx() {
    // The tables belong to the installation: both must be there and open with their passwords
    // before the source is read.
    Table1.close();
    // Any table left open by an earlier writer is closed first. The guard is built only after the
    // open succeeds.
    Table1.open(plat::findNoCase(cartellaDati(), "estratti.dbf"));
    Chiusura chiusura{Table1};
    // Both installation tables are opened and checked before any source row is read, so a missing
    // table or a wrong password stops the run first.
    TabellaMyx estnaz = apriMyx(CartellaProgramma, "estnaz.db", passwordEstnaz, Table1, false);
    TabellaMyx estratti = apriMyx(CartellaProgramma, "estratti.db", passwordEstratti, Table1, true);
    // The draw-number range comes from the tables' own fields, so a value too large for them fails
    // while the rows are read.
    Valori valori(Table1, "estratti.dbf", limitiMyx(estnaz, estratti), false);
    std::vector<RigaLotto> righe = leggiRighe(Table1, valori);
    // Both tables go into one set. Nothing reaches the folder until commit, so a failure in the
    // second table's checks also leaves the first table unchanged.
    OutputSet set(CartellaProgramma);
    scriviMyx(set, estnaz, passwordEstnaz, righe);
    scriviMyx(set, estratti, passwordEstratti, righe);
    set.commit();
}

void Archivi::CreaTabellaZoh(const std::string& folder) {
    // Only the .dat file is looked for, ignoring case; if it exists, nothing is written, even when
    // the .idx is absent.
    if (plat::fileExists(plat::findNoCase(folder, "Estratti.dat"))) return;
    tab::Tabella t(strutturaZoh());
    t.cifra(passwordEstratti);
    auto f = t.salva();
    OutputSet set(folder);
    set.add("Estratti.dat") = std::move(f.dat);
    set.add("Estratti.idx") = std::move(f.idx);
    set.commit();
}

// The table is rebuilt from nothing on every run, so earlier rows are dropped and IDs start again
// at 1.
void Archivi::ScriviZoh() {
    Table1.close();
    Table1.open(plat::findNoCase(cartellaDati(), "estratti.dbf"));
    Chiusura chiusura{Table1};
    // Field i of the table takes field i of the source; the first is the date.
    std::vector<int> slot = slotPerPosizione(Table1, kValori, "estratti");
    // The date must sit at position 0 and nowhere else. A source with CONCORSO first fails at
    // field 0, and one with ESTRAZ later fails at that position.
    for (int i = 0; i < kValori; ++i)
        if ((i == 0) != (slot[static_cast<std::size_t>(i)] == 0))
            throw plat::RuntimeError("Il campo " + Table1.fieldName(i) +
                                     " della tabella estratti.dbf non può andare nel campo " +
                                     nomeCampo(i) + " della tabella estratti");
    // Draw numbers are bounded to 0..32767, the range of the table's 16-bit fields.
    Valori valori(Table1, "estratti.dbf", {"ZOH", 0, 32767}, false);
    std::vector<RigaLotto> righe = leggiRighe(Table1, valori);
    tab::Tabella t(strutturaZoh());
    t.cifra(passwordEstratti);
    // One buffer of 57 values is reused for every row; the table assigns the ID itself, counting
    // from 1.
    std::vector<int32_t> values(kValori);
    for (const auto& r : righe) {
        for (int i = 0; i < kValori; ++i)
            values[static_cast<std::size_t>(i)] = valore(r, slot[static_cast<std::size_t>(i)]);
        t.aggiungi(values);
    }
    auto f = t.salva();
    OutputSet set(CartellaProgramma);
    set.add("Estratti.dat") = std::move(f.dat);
    set.add("Estratti.idx") = std::move(f.idx);
    set.commit();
}

}  // namespace upd
