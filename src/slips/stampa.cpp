/*
 * Prints slips through an abstract Stampante. It sizes a picture from the calibration margins and
 * the printer's pixel density, draws on it, and hands it over as one job. StampaProva and
 * StampaSchede both go through lavoro, which opens the job, draws, and ends the job even when
 * drawing throws. When printing to a file, StampaSchede gives each slip a file of its own and puts
 * the chosen file back at the end.
 */
#include "stampa.h"

#include <cmath>

#include "dialogs.h"
#include "text.h"

namespace schede {

bool Stampante::scegli(const std::string& title) {
    return plat::dialogs().print(title, nullptr);
}

void GetPageinfo(Stampante& printer, TPageInfo& info, int printerIndex) {
    // The selection comes first so that capacita then reports the printer just chosen.
    if (printerIndex >= 0) printer.seleziona(printerIndex);
    info = pageInfo(printer.capacita());
}

FoglioScheda foglioScheda(const ValoriCalibrazione& c, Densita px) {
    FoglioScheda f;
    f.px = px;
    // The shifts are measured from the default margins of 7.40 and 23.40 mm. A left margin of 9.15
    // mm gives dX = 1.75, which widens the picture by 1.75 mm of pixels.
    f.dX = valoreMM(c.edt_MargineSx) - 7.40;
    f.dY = valoreMM(c.edt_MargineSup) - 23.40;
    // Each side is at least one pixel, even when a negative shift would shrink it to nothing.
    f.width = static_cast<int>(std::max(1L, LRound((SCHEDA_WIDTH + f.dX) * px.pxX)));
    f.height = static_cast<int>(std::max(1L, LRound((SCHEDA_HEIGHT + f.dY) * px.pxY)));
    return f;
}

Didascalia didascaliaScheda(const FoglioScheda& f) {
    return {static_cast<int>(std::trunc((50 + f.dX) * f.px.pxX)),
            static_cast<int>(std::trunc((6 + f.dY) * f.px.pxY)),
            static_cast<int>(LRound(14.0 / 72 * 25.4 * f.px.pxY))};
}

namespace {

// Draws one job: the picture sized for the slip, `draw` on it, the picture on the page at the
// paper's corner. The job is ended also when drawing fails.
template <class Draw>
void lavoro(Stampante& printer, const ValoriCalibrazione& c, DisegnoScheda& disegno,
            const std::string& title, Draw draw) {
    TPageInfo info;
    // No index is passed, so the current printer is kept.
    GetPageinfo(printer, info);
    printer.BeginDoc(title);
    try {
        FoglioScheda f = foglioScheda(c, PixelsPerMM(printer.capacita()));
        // Set before drawing, so the marks are placed at this printer's density.
        disegno.pxStampa = f.px;
        std::unique_ptr<Canvas> picture = printer.nuovaImmagine(f.width, f.height);
        draw(*picture, f);
        // The negative offsets move the picture's corner from the printable area's corner to the
        // paper's corner.
        printer.disegna(*picture, -info.offsetX, -info.offsetY);
    } catch (...) {
        printer.EndDoc();
        throw;
    }
    printer.EndDoc();
}

}  // namespace

void StampaProva(Stampante& printer, DisegnoScheda& disegno, const ValoriCalibrazione& c) {
    lavoro(printer, c, disegno, "Scheda di prova calibrazione",
           [&](Canvas& picture, const FoglioScheda&) { disegno.DrawCalibra(picture, true); });
}

std::string fileScheda(const std::string& path, const std::string& numero) {
    const std::size_t slash = path.find_last_of('/');
    const std::size_t name = slash == std::string::npos ? 0 : slash + 1;
    // A name's leading dot starts no extension.
    const std::size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || dot <= name) return path + "-" + numero;
    return path.substr(0, dot) + "-" + numero + path.substr(dot);
}

std::string descriviFileSchede(const std::vector<std::string>& files) {
    if (files.empty()) return {};
    if (files.size() == 1) return "La scheda è nel file \"" + files[0] + "\".";
    auto nome = [](const std::string& p) {
        const std::size_t slash = p.find_last_of('/');
        return slash == std::string::npos ? p : p.substr(slash + 1);
    };
    // The folder is taken from the first file alone, and the range names the first and last files.
    const std::size_t slash = files.front().find_last_of('/');
    const std::string cartella =
        slash == std::string::npos ? std::string(".") : files.front().substr(0, slash);
    return "Una scheda per file, con il suo numero prima dell'estensione, nella cartella \"" +
           cartella + "\": da \"" + nome(files.front()) + "\" a \"" + nome(files.back()) + "\".";
}

int StampaSchede(Stampante& printer, DisegnoScheda& disegno, const ValoriCalibrazione& c,
                 const plat::CellTable& sgr_Sistema, int nScheda1, int nScheda2, bool bTitolo,
                 const AvanzamentoStampa& avanzamento, std::vector<std::string>* files) {
    // Each job writes its file anew: into the one file chosen only the last slip would stay.
    const std::string uscita = printer.fileUscita();
    struct Ripristino {
        Stampante& printer;
        const std::string& uscita;
        // Runs on every exit, including an error from lavoro. When the jobs go to a printer,
        // uscita is empty and nothing is set.
        ~Ripristino() {
            if (!uscita.empty()) printer.impostaFileUscita(uscita);
        }
    } ripristino{printer, uscita};
    int sent = 0;
    for (int i = nScheda1; i <= nScheda2; ++i) {
        if (avanzamento.caption) avanzamento.caption("Scheda " + plat::intToStr(i));
        // Column 0 holds the slip number. A row outside the grid gives an empty number, and then
        // the file takes the row index instead.
        std::string number = i >= 0 && i < sgr_Sistema.rowCount() && sgr_Sistema.cols > 0
                                 ? sgr_Sistema.at(0, i).text
                                 : std::string();
        std::string file;
        if (!uscita.empty()) {
            file = fileScheda(uscita, number.empty() ? plat::intToStr(i) : number);
            printer.impostaFileUscita(file);
        }
        lavoro(printer, c, disegno, "Scheda " + number,
               [&](Canvas& picture, const FoglioScheda& f) {
                   if (bTitolo) {
                       Didascalia d = didascaliaScheda(f);
                       picture.text(d.x, d.y, "Scheda n°" + number, d.pixels, true);
                   }
                   disegno.DrawSegni(i, sgr_Sistema, picture, true);
               });
        // Counted only once lavoro returns. An error leaves the loop with the slips sent so far
        // unreported.
        ++sent;
        if (files && !file.empty()) files->push_back(file);
        if (avanzamento.step) avanzamento.step();
    }
    return sent;
}

}  // namespace schede
