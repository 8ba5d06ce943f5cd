/*
 * Keeps a folder of system CSV files in two grids: a list of the systems and a paged view of the
 * lines of the selected one. Row r of sgr_ListaSistemi, from 1, matches FileInDir[r - 1], and
 * rigaLista holds the selected row. Every change to the list keeps these in step. CaricaCSV
 * rebuilds the list newest first and loads the first system. CaricaSistema checks a file, stores
 * its lines in tslSistema and shows page 1 through CaricaPagina. The paging, rename and delete
 * handlers work on that shared state and call ridisegna, when it is set, after changes.
 */
#include "libreria.h"

#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <utility>

#include "dialogs.h"
#include "errors.h"
#include "file_set.h"
#include "files.h"
#include "sistemi_csv.h"
#include "text.h"

namespace schede {

namespace {

constexpr int kVociMostrate = 10;

// Only '/' counts as the folder separator, and only the last extension goes: "dir/a.b.csv" gives
// "a.b".
std::string senzaCartellaEdEstensione(const std::string& path) {
    auto slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    auto dot = name.find_last_of('.');
    if (dot != std::string::npos) name.erase(dot);
    return name;
}

// Lowercases ASCII letters only, giving the case-insensitive tie-break when two files have the
// same date key.
std::string minuscolo(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// Resets the system grid to its column count with the "n." header in column 0. The rows added by
// CaricaPagina go after it.
void intestazioneSistema(plat::CellTable& g) {
    g.resize(kColonneSistema, 2);
    g.at(0, 0).text = "n.";
}

}  // namespace

LibreriaSistemi::LibreriaSistemi(std::string dir, int maxRecPagina)
    : FDirCSV(plat::IncludeTrailingPathDelimiter(dir)),
      nMaxRecPage(maxRecPagina < 1 ? kDefaultMaxRecPagina : maxRecPagina) {
    ClearListaSistemi();
    intestazioneSistema(sgr_Sistema);
}

void LibreriaSistemi::ClearListaSistemi() {
    sgr_ListaSistemi.resize(2, 2);
    sgr_ListaSistemi.at(0, 0).text = "Descrizione Sistema";
    sgr_ListaSistemi.at(1, 0).text = "Schede";
    // Selects row 1, the first system, since row 0 holds the headers.
    rigaLista = 1;
}

void LibreriaSistemi::CaricaCSV(const std::string& dir) {
    std::vector<std::string> files;
    // Saves that a kill cut short leave each file old or new, and nothing beside it.
    plat::FileSet::settleFolder(plat::IncludeTrailingPathDelimiter(dir), ".csv");
    FilesInDirectory(plat::IncludeTrailingPathDelimiter(dir) + "*.csv", files, false, true);

    struct Voce {
        std::string chiave, ordine, path;
        Riassunto r;
    };
    // Everything is read before the list changes, so a file that cannot be read leaves it whole.
    std::vector<Voce> voci;
    // Each file is summarized before anything is sorted or shown.
    voci.reserve(files.size());
    for (auto& f : files) {
        Riassunto r = riassumiSistema(f);
        voci.push_back({chiaveData(r.mtime), minuscolo(f), std::move(f), std::move(r)});
    }
    // Sorts ascending by date key, then by lowercase path. The reverse walk below therefore lists
    // the newest first.
    std::sort(voci.begin(), voci.end(), [](const Voce& a, const Voce& b) {
        return a.chiave != b.chiave ? a.chiave < b.chiave : a.ordine < b.ordine;
    });

    std::vector<std::string> paths;
    std::vector<std::vector<plat::Cell>> righe;
    righe.reserve(voci.size());
    paths.reserve(voci.size());
    for (auto it = voci.rbegin(); it != voci.rend(); ++it) {
        std::string descr = senzaCartellaEdEstensione(it->path);
        std::size_t count = it->r.righe;
        // An alphabetic first line is the system's name, so it becomes the description and is not
        // counted. For example, five lines with a name line show four schede.
        if (count > 0 && IsAlpha(it->r.primaRiga)) {
            descr = it->r.primaRiga;
            --count;
        }
        paths.push_back(std::move(it->path));
        righe.push_back(
            {plat::Cell{descr}, plat::Cell{plat::intToStr(static_cast<long long>(count))}});
    }
    ClearListaSistemi();
    FileInDir = std::move(paths);
    if (!righe.empty()) {
        // Keeps only the header row before adding one row per file, in the same order as
        // FileInDir.
        sgr_ListaSistemi.rows.resize(1);
        for (auto& r : righe) sgr_ListaSistemi.rows.push_back(std::move(r));
        // The newest system is loaded, matching rigaLista = 1 set by ClearListaSistemi.
        CaricaSistema(FileInDir[0]);
    }
}

void LibreriaSistemi::svuotaSistema() {
    tslSistema.clear();
    intestazioneSistema(sgr_Sistema);
    navigazioneVisibile = false;
}

std::string controllaSistema(const std::vector<std::string>& lines, int firstLine) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::vector<std::string> voci = vociRiga(ReplaceChar(lines[i], ';', ','));
        // Only the first ten entries of a line are checked, the same ones mostraRiga shows. A cell
        // fails only when its value is above 90.
        int shown = std::min<int>(kVociMostrate, static_cast<int>(voci.size()));
        for (int k = 0; k < shown; ++k) {
            int v = valoreCella(voci[static_cast<std::size_t>(k)]);
            if (v > 90) {
                // The reported line number counts from firstLine, which is 2 when a name line was
                // removed, so it is the line's number in the file.
                return "Il sistema contiene un numero non valido alla riga " +
                       plat::intToStr(firstLine + static_cast<long long>(i)) + ": " + lines[i] +
                       "\r\n\r\nOgni numero deve essere compreso tra 1 e 90.";
            }
        }
    }
    return {};
}

void LibreriaSistemi::CaricaSistema(const std::string& NomeCsv) {
    plat::FileSet::settle(NomeCsv);
    struct stat st;
    if (::stat(NomeCsv.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        svuotaSistema();
        return;
    }
    std::vector<std::string> lines = plat::leggiRighe(NomeCsv);
    // The grid is cleared before validation, so a rejected file leaves an empty view with
    // navigation hidden.
    svuotaSistema();
    int first = 1;
    if (!lines.empty() && IsAlpha(lines[0])) {
        lines.erase(lines.begin());
        first = 2;
    }
    // A number outside the number field would mark a box that is no number of the slip.
    std::string errore = controllaSistema(lines, first);
    if (!errore.empty()) {
        plat::messageDlg(errore, plat::Icon::Warning);
        if (ridisegna) ridisegna();
        return;
    }
    // Separators are normalized once here, so the paging code only has to split on commas.
    for (auto& l : lines) l = ReplaceChar(l, ';', ',');
    tslSistema = std::move(lines);
    CaricaPagina(1);
    navigazioneVisibile = GetMaxPages() > 1;
}

int pagineSistema(std::size_t righe, int perPagina) {
    // Rounded up without adding the page size first, which overflows near the largest integer.
    const uint64_t n = righe;
    const uint64_t per = static_cast<uint64_t>(std::max(1, perPagina));
    // Rounds up with a remainder test. For example, 25 lines at 10 per page give 2 + 1 = 3 pages.
    // No lines still count as one page.
    const uint64_t pagine = n / per + (n % per != 0 ? 1 : 0);
    return static_cast<int>(std::clamp<uint64_t>(pagine, 1, INT_MAX));
}

int LibreriaSistemi::GetMaxPages() const {
    return pagineSistema(tslSistema.size(), nMaxRecPage);
}

void LibreriaSistemi::mostraRiga(int i, const std::string& line, int number) {
    auto& row = sgr_Sistema.rows[static_cast<std::size_t>(i)];
    row[0].text = plat::intToStr(number);
    std::vector<std::string> voci = vociRiga(line);
    // Column 0 holds the line number, and columns 1 to 10 hold the first ten entries. Any further
    // entries are not shown.
    for (std::size_t k = 0; k < voci.size() && k < kVociMostrate; ++k)
        row[k + 1].text = std::move(voci[k]);
    // The cells read as numbers show them plainly ("07" as 7) up to the first that does not.
    for (auto& cell : row) {
        // Column 0 is included, and the loop stops at the first cell that reads as 0, so later
        // cells keep their text.
        int v = valoreCella(cell.text);
        if (v == 0) break;
        cell.text = plat::intToStr(v);
    }
}

void LibreriaSistemi::CaricaPagina(int nPage) {
    intestazioneSistema(sgr_Sistema);
    std::size_t start = static_cast<std::size_t>(nPage - 1) * static_cast<std::size_t>(nMaxRecPage);
    int i = 1;
    for (std::size_t k = start; k < tslSistema.size() && i <= nMaxRecPage; ++k, ++i) {
        // Rows are added only when the grid is shorter than needed.
        if (static_cast<int>(sgr_Sistema.rows.size()) < i + 1)
            sgr_Sistema.rows.emplace_back(static_cast<std::size_t>(kColonneSistema));
        mostraRiga(i, tslSistema[k], static_cast<int>(k) + 1);
    }
    nCurrentPage = nPage;
    paginaLabel = plat::intToStr(nPage) + "/" + plat::intToStr(GetMaxPages());
    if (ridisegna) ridisegna();
}

std::string LibreriaSistemi::GetNomeFileSistema(int nrow) const {
    // Row 1 maps to FileInDir[0]. Row 0, the header, and rows past the end give an empty path.
    if (nrow < 1 || nrow > static_cast<int>(FileInDir.size())) return {};
    return FileInDir[static_cast<std::size_t>(nrow - 1)];
}

std::string LibreriaSistemi::GetDescrizioneSistema() const {
    if (rigaLista < 0 || rigaLista >= sgr_ListaSistemi.rowCount()) return {};
    return sgr_ListaSistemi.at(0, rigaLista).text;
}

void LibreriaSistemi::sgr_ListaSistemiSelectCell(int row) {
    // Selecting the header row or a row past the end is ignored.
    if (row < 1 || row >= sgr_ListaSistemi.rowCount()) return;
    rigaLista = row;
    if (row - 1 < static_cast<int>(FileInDir.size())) CaricaSistema(FileInDir[row - 1]);
}

void LibreriaSistemi::spd_FirstClick(Pagina which) {
    int last = GetMaxPages();
    switch (which) {
        case Pagina::Prima:
            CaricaPagina(1);
            break;
        case Pagina::Precedente:
            // Previous and Next stay within 1 and the last page. First and Last always reload,
            // even on the page already shown.
            if (nCurrentPage > 1) CaricaPagina(nCurrentPage - 1);
            break;
        case Pagina::Successiva:
            if (nCurrentPage < last) CaricaPagina(nCurrentPage + 1);
            break;
        case Pagina::Ultima:
            CaricaPagina(last);
            break;
    }
}

void LibreriaSistemi::btn_ModNomeClick() {
    std::string path = GetNomeFileSistema(rigaLista);
    if (path.empty()) return;
    auto name =
        plat::dialogs().input({"Modifica Nome Sistema", "Nome Sistema:", GetDescrizioneSistema()});
    if (!name) return;
    // The same IsAlpha test decides, when the file is read back, whether its first line is a name,
    // so a saved name is always recognized as one.
    if (!IsAlpha(*name)) {
        plat::messageDlg("Nome Sistema non valido: deve contenere almeno una lettera",
                         plat::Icon::Warning);
        return;
    }
    plat::FileSet::settle(path);
    std::vector<std::string> lines = plat::leggiRighe(path);
    // An existing name line is replaced. Otherwise the name is inserted above the numbers.
    if (!lines.empty() && IsAlpha(lines[0]))
        lines[0] = *name;
    else
        lines.insert(lines.begin(), *name);
    scriviRighe(path, lines);
    sgr_ListaSistemi.at(0, rigaLista).text = *name;
}

void LibreriaSistemi::btn_CancellaClick() {
    std::string path = GetNomeFileSistema(rigaLista);
    if (path.empty()) return;
    std::string text = "Confermi cancellazione del Sistema: \"" + GetDescrizioneSistema() + "\" ?";
    if (plat::messageBox(text, "Cancella Sistema", plat::Icon::Question,
                         {plat::Button::Yes, plat::Button::No}) != plat::Button::Yes)
        return;
    // If removal fails, it throws before the list changes, so FileInDir and the grid stay matched.
    if (std::remove(path.c_str()) != 0) throw plat::RuntimeError(plat::ioText(errno));
    // The entry is erased from both lists at the same position, since grid row rigaLista matches
    // FileInDir[rigaLista - 1].
    FileInDir.erase(FileInDir.begin() + (rigaLista - 1));
    sgr_ListaSistemi.rows.erase(sgr_ListaSistemi.rows.begin() + rigaLista);
    if (FileInDir.empty()) {
        ClearListaSistemi();
        svuotaSistema();
        paginaLabel = "1/1";
        if (ridisegna) ridisegna();
    }
    // After a deletion the first system is selected and loaded, if one is left.
    rigaLista = 1;
    if (!FileInDir.empty()) CaricaSistema(FileInDir[0]);
    plat::messageDlg("Sistema Cancellato", plat::Icon::Information);
}

std::vector<int> LibreriaSistemi::numeriRiga(int row) const {
    std::vector<int> out;
    if (row < 1 || row >= sgr_Sistema.rowCount()) return out;
    // Reads columns 1 onward of a shown row and keeps only values of 1 or more. The header row and
    // rows out of range give an empty list.
    for (int c = 1; c < kColonneSistema; ++c) {
        int v = valoreCella(sgr_Sistema.at(c, row).text);
        if (v >= 1) out.push_back(v);
    }
    return out;
}

}  // namespace schede
