/*
 * Converts the downloaded draw tables into the archive formats the program folder needs. Each
 * writer opens one dBase table into Table1 through apri, reads checked values through Valori,
 * appends encoded records to buffers obtained from an OutputSet rooted at the program folder, and
 * calls commit only after every row is read, so an exception while reading leaves commit
 * unreached. Scrivi picks the writer from the format code and returns false for a code it does not
 * know.
 */
#include "archivi.h"

#include <array>
#include <cstdint>
#include <limits>
#include <vector>

#include "files.h"
#include "output_set.h"
#include "record_layouts.h"
#include "riga_lotto.h"
#include "valori.h"

namespace upd {

namespace {

// Each list holds 11 names in the order the writers index wheels by w, the last being the national
// wheel.
const char* const kVud[11] = {"bari.vud",   "cagliari.vud", "firenze.vud",  "genova.vud",
                              "milano.vud", "napoli.vud",   "palermo.vud",  "roma.vud",
                              "torino.vud", "venezia.vud",  "nazionale.vud"};
const char* const kGoy[11] = {"bari.goy",   "cagliari.goy", "firenze.goy",  "genova.goy",
                              "milano.goy", "napoli.goy",   "palermo.goy",  "roma.goy",
                              "torino.goy", "venezia.goy",  "nazionale.goy"};
const char* const kJif[11] = {"b1.jif", "c1.jif", "f1.jif", "g1.jif", "m1.jif", "n1.jif",
                              "p1.jif", "r1.jif", "t1.jif", "v1.jif", "z1.jif"};
const char* const kWib[11] = {"ltba.wib", "ltca.wib", "ltfi.wib", "ltge.wib",
                              "ltmi.wib", "ltna.wib", "ltpa.wib", "ltrm.wib",
                              "ltto.wib", "ltve.wib", "ltnz.wib"};

// The largest 32-bit value, used as the upper bound for draw numbers where no tighter limit
// applies.
constexpr long long kSenzaLimite = std::numeric_limits<int32_t>::max();

// D8 keeps the low byte of the draw number, and of the year 1792 and up (a year above 2038
// less 100), so 1792 to 2147.
Limiti limitiD8(const char* code) {
    return {code, 0, kSenzaLimite, 1792, 2147};
}

}  // namespace

// Text longer than width keeps its rightmost characters: ("123", 2) gives "23", while ("7", 2,
// '0') gives "07".
std::string PadSinistra(const std::string& text, std::size_t width, char fill) {
    if (text.size() >= width) return text.substr(text.size() - width);
    return std::string(width - text.size(), fill) + text;
}

// Any table left open by an earlier writer is closed before the new one is opened; the table name
// is matched regardless of case.
Archivi::Chiusura Archivi::apri(const std::string& table) {
    Table1.close();
    Table1.open(plat::findNoCase(CartellaProgramma, table));
    return Chiusura{Table1};
}

void Archivi::scriviD8(const char* code, const std::string& dateFile,
                       const char* const wheelFiles[11]) {
    auto chiusura = apri("estratti.dbf");
    Valori valori(Table1, "estratti.dbf", limitiD8(code), false);
    // The first row's year tells how the table is sorted; an empty table has no date.
    std::string first = Table1.rowCount() > 0 ? Table1.text(0, Table1.fieldIndex("ESTRAZ")) : "";
    // A first year above 1952 marks the table as newest first.
    bool newestFirst = static_cast<int>(plat::strToDate(first).year()) > 1952;
    CampiLotto campi(Table1);
    OutputSet set(CartellaProgramma);
    // The date file and the 11 wheel files are added before any row is read; the writers append
    // through these references.
    std::string& date = set.add(dateFile);
    std::vector<std::string*> wheels;
    for (int w = 0; w < 11; ++w) wheels.push_back(&set.add(wheelFiles[w]));
    int n = Table1.rowCount();
    for (int k = 0; k < n; ++k) {
        // Newest-first tables are read back to front so the output runs oldest first: with n = 3,
        // k = 0 reads row 2.
        RigaLotto r = campi.leggi(valori, newestFirst ? n - 1 - k : k);
        appendD8(date, r.data, r.concorso);
        for (int w = 0; w < 11; ++w)
            appendW5(*wheels[static_cast<std::size_t>(w)], r.ruote[static_cast<std::size_t>(w)]);
    }
    set.commit();
}

void Archivi::scriviIndice(const Limiti& limiti, const std::string& indexFile,
                           const std::string& wheelPrefix, const std::string& wheelSuffix,
                           Ruota layout, bool fullYear) {
    auto chiusura = apri("estratti.dbf");
    Valori valori(Table1, "estratti.dbf", limiti, false);
    valori.controllaRighe();
    CampiLotto campi(Table1);
    OutputSet set(CartellaProgramma);
    std::string& index = set.add(indexFile);
    std::vector<std::string*> wheels;
    for (int w = 1; w <= 11; ++w)
        wheels.push_back(&set.add(wheelPrefix + std::to_string(w) + wheelSuffix));
    for (int row = 0; row < Table1.rowCount(); ++row) {
        RigaLotto r = campi.leggi(valori, row);
        int y = static_cast<int>(r.data.year());
        // With fullYear the year is written as read; otherwise annoRidotto(y) is written instead.
        appendIndice(index, r.concorso, r.data, fullYear ? y : annoRidotto(y));
        for (std::size_t w = 0; w < 11; ++w) {
            // The layout picks the record encoding for each wheel file.
            if (layout == Ruota::Qim)
                appendRuotaQim(*wheels[w], r.ruote[w]);
            else
                appendRuotaWord(*wheels[w], r.ruote[w]);
        }
    }
    set.commit();
}

void Archivi::ScriviVud() {
    scriviD8("VUD", "ggmeanno.vud", kVud);
}
void Archivi::ScriviGoy() {
    scriviD8("GOY", "ggmeanno.est", kGoy);
}
void Archivi::ScriviJif() {
    scriviD8("JIF", "ggmeanno.est", kJif);
}

// The main program keeps the full year, so its archive set does too; it loads at most its
// capacity of draws.
void Archivi::ScriviQim() {
    // Only QIM gets a cap on draws, kMaxEstrazioniQim; the other index formats pass just their
    // code.
    scriviIndice({"QIM", kMaxEstrazioniQim}, "TUTTE.QIM", "RUOTA", ".QIM", Ruota::Qim, true);
}
void Archivi::ScriviBoj() {
    scriviIndice({"BOJ"}, "TUTTE.BOJ", "RUOTA", ".BOJ", Ruota::Word, false);
}
void Archivi::ScriviDuv() {
    scriviIndice({"DUV"}, "T.TAT", "R", ".TAT", Ruota::Word, false);
}

void Archivi::scriviE8Numeri(const char* code, const std::string& table,
                             const std::vector<std::string>& fields, const std::string& dateFile,
                             const std::string& numbersFile) {
    auto chiusura = apri(table);
    Valori valori(Table1, table, {code}, true);
    // Columns are found by name, so their order in the table does not matter.
    int data = Table1.fieldIndex("DATA"), conc = Table1.fieldIndex("CONC");
    std::vector<int> numeri;
    for (const auto& f : fields) numeri.push_back(Table1.fieldIndex(f));
    OutputSet set(CartellaProgramma);
    std::string& date = set.add(dateFile);
    std::string& nums = set.add(numbersFile);
    for (int row = 0; row < Table1.rowCount(); ++row) {
        appendE8(date, valori.data(row, data), valori.concorso(row, conc));
        // One byte per listed field per row, in the order the fields were given.
        for (int f : numeri) appendByte(nums, valori.numero(row, f));
    }
    set.commit();
}

void Archivi::ScriviVudSuperenalotto() {
    scriviE8Numeri("VUD1", "enalotto.dbf", {"ES1", "ES2", "ES3", "ES4", "ES5", "ES6", "ES7", "SST"},
                   "ggmeanno1.vud", "superena.vud");
}

void Archivi::ScriviVudDiecielotto() {
    std::vector<std::string> fields;
    for (int i = 1; i <= 20; ++i) fields.push_back("ES" + PadSinistra(std::to_string(i), 2, '0'));
    scriviE8Numeri("VUD2", "T_10ELOTTO.dbf", fields, "ggmeanno2.vud", "lotto10.vud");
}

void Archivi::ScriviWib() {
    auto chiusura = apri("estratti.dbf");
    // Columns are taken by position here: 0 is the date and the numbers start at column 2.
    Valori valori(Table1, "estratti.dbf", {"WIB", 0, kSenzaLimite}, true);
    OutputSet set(CartellaProgramma);
    std::string& su = set.add("su001.wib");
    std::vector<std::string*> wheels;
    for (int w = 0; w < 11; ++w) wheels.push_back(&set.add(kWib[w]));
    for (int row = 0; row < Table1.rowCount(); ++row) {
        plat::Date d = valori.data(row, 0);
        std::array<int32_t, 10> slots{};
        // The su001 record takes the eight values in columns 2 to 9, and the unused slots of the
        // 10-slot array stay zero.
        for (int s = 0; s < 8; ++s) slots[static_cast<std::size_t>(s)] = valori.numero(row, 2 + s);
        appendWib(su, 8, d, slots);
        for (int w = 0; w < 11; ++w) {
            std::array<int32_t, 10> ws{};
            for (int p = 0; p < 5; ++p)
                ws[static_cast<std::size_t>(p)] = valori.numero(row, 2 + 5 * w + p);
            // Cagliari had no draw for years; those rows are left out of its file.
            if (w == 1 && ws[0] == 0) continue;
            appendWib(*wheels[static_cast<std::size_t>(w)], 6, d, ws);
        }
    }
    set.commit();
}

void Archivi::ScriviLuq() {
    auto chiusura = apri("enalotto.dbf");
    Valori valori(Table1, "enalotto.dbf", {"LUQ", 0, kSenzaLimite}, true);
    OutputSet set(CartellaProgramma);
    std::string& out = set.add("superenalotto.luq");
    for (int row = 0; row < Table1.rowCount(); ++row) {
        std::array<int32_t, 10> slots{};
        // The enalotto table is read by position: date at column 0, draw number at 1, and the
        // eight numbers at 2 to 9.
        for (int s = 0; s < 8; ++s) slots[static_cast<std::size_t>(s)] = valori.numero(row, 2 + s);
        appendLuq(out, valori.concorso(row, 1), valori.data(row, 0), slots);
    }
    set.commit();
}

bool Archivi::Scrivi(const std::string& c) {
    // "VUD" and "VUD0" select the same writer.
    if (c == "VUD" || c == "VUD0")
        ScriviVud();
    else if (c == "VUD1")
        ScriviVudSuperenalotto();
    else if (c == "VUD2")
        ScriviVudDiecielotto();
    else if (c == "QIM")
        ScriviQim();
    else if (c == "BOJ")
        ScriviBoj();
    else if (c == "WIB")
        ScriviWib();
    else if (c == "DUV")
        ScriviDuv();
    else if (c == "GOY")
        ScriviGoy();
    else if (c == "JIF")
        ScriviJif();
    else if (c == "LUQ")
        ScriviLuq();
    else if (c == "MYX")
        ScriviMyx();
    else if (c == "ZOH")
        ScriviZoh();
    else
        return false;
    // true only says a writer ran to the end; failures while writing leave as exceptions.
    return true;
}

}  // namespace upd
