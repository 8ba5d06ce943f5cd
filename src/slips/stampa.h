#pragma once
// Printing slips: each slip is drawn on a 1-bit picture at the printer's own resolution, as big
// as the slip from the paper's corner, and sent as one print job.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "canvas.h"
#include "cells.h"
#include "scheda.h"

namespace schede {

// The printer, implemented by the window side.
class Stampante {
  public:
    virtual ~Stampante() = default;
    // The print dialog for the job `title` names, proposing a file of that name: false when
    // the user cancels it. A printer of the window side hands itself to the dialog, so the job
    // goes where the user chose.
    virtual bool scegli(const std::string& title);
    // Chooses the printer of that index among the system's printers.
    virtual void seleziona(int index) = 0;
    virtual CapacitaStampante capacita() const = 0;
    // A white 1-bit picture of that size, in the form the printer takes.
    virtual std::unique_ptr<Canvas> nuovaImmagine(int width, int height) = 0;
    virtual void BeginDoc(const std::string& title) = 0;
    // Draws a picture made by nuovaImmagine with its top-left corner at (x, y) of the printable
    // area.
    virtual void disegna(const Canvas& picture, int x, int y) = 0;
    virtual void EndDoc() = 0;
    // The file the print dialog sent the jobs to; empty when they go to a printer.
    virtual std::string fileUscita() const { return {}; }
    // The file the next job is written to, when printing to a file.
    virtual void impostaFileUscita(const std::string&) {}
};

// The file of one slip when the jobs go to the file `path`: "-" and the slip's number before
// the extension ("sistema.pdf" gives "sistema-1.pdf"; "sistema" gives "sistema-1").
std::string fileScheda(const std::string& path, const std::string& numero);
// Where the slips written to files are, for the closing message: nothing without files.
std::string descriviFileSchede(const std::vector<std::string>& files);

// The current printer's page; an index of 0 or more first selects that printer, -1 keeps it.
void GetPageinfo(Stampante& printer, TPageInfo& info, int printerIndex = -1);

// The picture of one slip: the densities, the shift of the margins from their defaults and the
// size in pixels.
struct FoglioScheda {
    Densita px;
    double dX = 0, dY = 0;
    int width = 0, height = 0;
};
FoglioScheda foglioScheda(const ValoriCalibrazione& c, Densita px);

// The slip number caption: where it goes and how tall it is (14 points).
struct Didascalia {
    int x, y, pixels;
};
Didascalia didascaliaScheda(const FoglioScheda& f);

struct AvanzamentoStampa {
    std::function<void(const std::string&)> caption;  // "Scheda " and the row
    std::function<void()> step;
};

// "Stampa schedina di prova": the calibration sheet as one job.
void StampaProva(Stampante& printer, DisegnoScheda& disegno, const ValoriCalibrazione& c);
// Rows nScheda1..nScheda2 of the combination grid, one job each; returns the slips sent. The
// job of a slip whose drawing fails is ended before the error goes on. When the jobs go to a
// file, each slip goes to a file of its own (fileScheda), listed in `files`, and the printer
// keeps the file chosen.
int StampaSchede(Stampante& printer, DisegnoScheda& disegno, const ValoriCalibrazione& c,
                 const plat::CellTable& sgr_Sistema, int nScheda1, int nScheda2, bool bTitolo,
                 const AvanzamentoStampa& avanzamento = {},
                 std::vector<std::string>* files = nullptr);

}  // namespace schede
