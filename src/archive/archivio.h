#pragma once
// The draw archive in memory and its twelve files: "tutte.qim" (one 8-byte record per draw:
// draw number within the year, day, month, year, little-endian 16-bit words) and "ruota1.qim" ..
// "ruota11.qim" (one 11-byte record per draw: a zero byte before and after each of the five
// numbers). Tables are fixed-size and allocated once; index 0 of every dimension stays empty.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "file_set.h"

namespace arch {

inline constexpr int kMaxEst = 12000;  // capacity in draws
inline constexpr int kRuote = 11;      // wheels, 1 Bari .. 11 Nazionale
inline constexpr int kPos = 5;         // numbers per wheel and draw
inline constexpr int kTutteRec = 8;
inline constexpr int kRuotaRec = 11;

// One record of "tutte.qim".
struct completa {
    uint16_t se = 0;  // draw number within the year
    uint16_t gg = 0;
    uint16_t mm = 0;
    uint16_t aa = 0;  // four-digit year
};

// A number as text of at most two characters, stored inline.
struct Num2 {
    char c[2] = {0, 0};
    uint8_t len = 0;
    std::string_view str() const { return {c, len}; }
    void set(std::string_view s);
    bool operator==(std::string_view s) const { return str() == s; }
};

// Wheel names and two-letter codes by wheel index (index 0 empty).
extern const char* const RuotaC[kRuote + 1];
extern const char* const RuotaS[kRuote + 1];

// The file of wheel w: "ruota" + w + ".qim".
std::string nomeRuota(int w);
// The twelve files of the set: "tutte.qim", then the wheels.
std::vector<std::string> nomiArchivio();
// The record size of each file of nomiArchivio(), in the same order.
std::vector<std::size_t> recordArchivio();

// The file steps of a rewrite: those of the platform's file-set replacement. The archive uses
// the real files; tests put in their own to make any step fail or stop.
using ArchiveFiles = plat::FileSetOps;

class Archivio {
  public:
    Archivio();
    ~Archivio();
    Archivio(const Archivio&) = delete;
    Archivio& operator=(const Archivio&) = delete;

    // The folder that holds the archive set; empty is the working directory.
    std::string dir;

    // Loads the twelve files, after completing a replacement of the set that a kill left
    // halfway. A failure throws plat::RuntimeError with the runtime's text and leaves the
    // tables, TotEst, EstAtt, LastConc and LastDate as they were. A file that is no regular file
    // (a folder, a device, a named pipe) is refused without being read.
    void LeggeRuote();
    // Loads the set whose files are at pathOf(name) into scratch tables only, as a check: throws
    // what LeggeRuote would, and changes nothing.
    void Verifica(const std::function<std::string(const std::string& name)>& pathOf) const;
    // Rewrites the twelve files from est and estDati for draws 1..TotEst. Every value is
    // converted before any file is written, and the files are replaced together through the
    // file-set replacement, so a failure (or a kill) leaves the old set byte-identical or the
    // new one whole. A number outside 0..90 is refused: the loader would reject the set.
    void RegistraNum();

    // The file steps RegistraNum uses; nullptr is the real files. Not owned.
    void setFiles(ArchiveFiles* files) { files_ = files; }

    // Bounds-checked access; an index outside the tables throws "Range check error". The
    // tables never move: references and estnRow pointers stay valid for the archive's life.
    Num2& est(int w, int p, int i);
    const Num2& est(int w, int p, int i) const;
    uint8_t& estn(int w, int p, int i);
    uint8_t estn(int w, int p, int i) const;
    std::string& estDati(int row, int i);
    const std::string& estDati(int row, int i) const;

    // The numbers of one wheel and position for draws 0..kMaxEst, for the analyses' fast loops.
    const uint8_t* estnRow(int w, int p) const;

    int TotEst = 0;
    int EstAtt = 0;
    std::string LastConc;
    std::string LastDate;
    std::string NewConc;
    std::string NewDate;
    completa NewNum;

    // True while the last load failed: the tables then may not hold what the files hold.
    bool loadFailed = false;

    // Sets the tables of draw i from plain values (est texts and estn bytes alike), as a load
    // would; used by the importer of draw tables and by tests.
    void setDraw(int i, const completa& rec, const uint8_t numbers[kRuote + 1][kPos + 1]);

  private:
    struct Tavole;
    struct Lettura;
    // Reads and checks the twelve files at pathOf(name) into l; throws what LeggeRuote throws.
    static void leggi(const std::function<std::string(const std::string&)>& pathOf, Lettura& l);
    // Stores a set read by leggi into the tables, in place.
    void scrivi(const Lettura& l);
    std::unique_ptr<Tavole> t_;
    std::unique_ptr<Lettura> lettura_;  // the files of the last load, their storage reused
    ArchiveFiles* files_ = nullptr;
};

// Date text of a draw: day and month right-aligned in two characters, year in four, with "/".
std::string testoData(int gg, int mm, int aa);

// Cyclometric distance 0..45 of two numbers; 0 when either is no drawn number (outside 1..90).
int distanza(int a, int b);

}  // namespace arch
