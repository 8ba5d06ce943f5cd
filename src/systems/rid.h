#pragma once
// Reduced-system files ".rid": line 1 the description, line 2 Giocati, Numeri, Garanzia, Schede,
// then one column per line written as positions 1..Giocati. Read only; every file is untrusted.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sistemi {

inline constexpr int MaxSistemi = 100;
inline constexpr int MaxColonne = 10000;
inline constexpr int MaxNumeri = 10;  // numbers per column the result grid holds
inline constexpr int MaxGiocati = 90;

struct SisRec {
    std::string NomeFile;  // file name without its folder
    std::string Nome;      // the description, line 1 as it stands
    int32_t Giocati = 0;
    int32_t Numeri = 0;
    int32_t Schede = 0;
    int32_t Garanzia = 0;
    bool operator==(const SisRec&) const = default;
};

// One column: its Numeri places, each a position 1..Giocati; places beyond Numeri hold 0.
using Colonna = std::array<uint8_t, MaxNumeri>;

struct Sistema {
    SisRec rec;
    std::vector<Colonna> aSisPos;  // column c (from 0) holds column c + 1 of the file
};

// The integer reading of these files: blanks, tabs and line ends are skipped, then a run of up to
// 32 characters above the blank is read as a signed decimal integer; at the end of the file 0.
class LettoreRid {
  public:
    explicit LettoreRid(std::string_view bytes) : s_(bytes) {}  // not owned
    // The line up to its CR (or LF, or the end); the LF after a CR is skipped.
    std::string riga();
    // Nothing when the run is not a whole number of 32 bits.
    std::optional<int32_t> intero();
    // The rest of the current line, its line end included.
    void saltaRiga();

  private:
    std::string_view s_;
    std::size_t pos_ = 0;
};

// The folder "sistemi" inside dir (matched without regard to case), with its trailing "/".
std::string cartellaSistemi(const std::string& dir);

struct Elenco {
    std::vector<SisRec> aSisRec;      // the listed systems, at most MaxSistemi
    std::vector<std::string> avvisi;  // one warning per refused file, naming it
};

// Lists the ".rid" files of SisDir (extension without regard to case) by name as a file manager
// shows them, reading each one's header; a file that fails is refused with a warning and the
// others stay listed. A missing folder lists nothing.
Elenco CercaFile(const std::string& SisDir);

// The header of one file, or the warning that refuses it.
struct Intestazione {
    std::optional<SisRec> rec;
    std::string avviso;
};
Intestazione leggiIntestazione(std::string_view bytes, const std::string& NomeFile);

struct Lettura {
    std::optional<Sistema> sistema;
    std::string avviso;  // set when the file is refused
};
// The header and every column of a file's bytes.
Lettura leggiSistema(std::string_view bytes, const std::string& NomeFile);
// Reads the file of r again from SisDir; throws plat::RuntimeError when it cannot be opened.
Lettura SisPosizioni(const std::string& SisDir, const SisRec& r);

}  // namespace sistemi
