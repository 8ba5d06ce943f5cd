#pragma once
// The slip of the main window's quick panel, in printer pixels: where each box falls by the
// seven calibration values, the amount boxes an amount takes, and the marks of a slip or of the
// test print. The slip is printed turned: its columns run from right to left across the page,
// its rows down the page; x is measured from the left of the printable area, y from its top.
#include <cstdint>
#include <vector>

#include "canvas.h"
#include "importi.h"
#include "scheda.h"

namespace schede {

// The calibration, in printer pixels.
struct CalibrazionePannello {
    int NumOOrg = 0;  // first column of the slip
    int NumVOrg = 0;  // first row of numbers
    int NumODif = 0;  // between columns
    int NumVDif = 0;  // between rows
    int NumGDim = 0;  // width and height of a mark
    int RuoVOrg = 0;  // the wheel row
    int ImpG1 = 0;    // the first amount row
    bool operator==(const CalibrazionePannello&) const = default;
};

// What earlier versions wrote into a missing registry key at start-up. Marks 1,609 pixels wide
// (34 mm at 1,200 dpi) print no usable slip on any printer, so a key that holds exactly these
// values and no mark of its own is read as holding no calibration.
inline constexpr CalibrazionePannello kTaraturaPrecedente{2570, 104, 320, 103, 1609, 2305, 30};

// The calibration while none is stored: the print manager's slip in millimetres (its default
// margins, box pitches and mark diameter) in pixels of that printer, turned as the panel prints
// it. The slip's top edge lies 205 mm from the left of the printable area (nearer when the area
// is narrower), its left edge four column pitches below the area's top, so that the caption
// "Scheda n. 1" above the first column falls on the page too; the amounts start two pitches
// past the wheel row.
CalibrazionePannello taraturaPredefinita(const CapacitaStampante& caps);

// The amount boxes: 13 for the total, 18 for each bet, in cents from 200 euro down.
inline constexpr int kCaselleTotale = 13;
inline constexpr int kCaselleGiocata = 18;
inline constexpr int kValoreCasella[kCaselleGiocata] = {
    20000, 10000, 5000, 4000, 3000, 2000, 1000, 500, 400, 300, 200, 100, 50, 40, 30, 20, 10, 5};
// Bet columns: Estratto to Cinquina 0 to 4, the five positions of the estratto determinato 7
// to 11.
inline constexpr int kColonneGiocata = 12;
inline constexpr int kColonnaImporto[10] = {0, 1, 2, 3, 4, 7, 8, 9, 10, 11};

// The boxes an amount takes among the first `caselle`: exactly 200 euro is box 0 alone;
// otherwise from 100 euro down, each box at most once, while the cents left reach it. What is
// left below the smallest box is dropped.
void scomponiImporto(Importo a, int caselle, bool out[]);

// The top-left corner of a mark or of the caption, in printer pixels (wide, so that no sum of
// stored values overflows before it is checked against the page).
struct PuntoPixel {
    int64_t x = 0, y = 0;
    bool operator==(const PuntoPixel&) const = default;
};

PuntoPixel posizioneNumero(const CalibrazionePannello& c, int n);  // 1..90
PuntoPixel posizioneRuota(const CalibrazionePannello& c, int i);   // 0 Bari .. 9 Venezia
PuntoPixel posizioneTutte(const CalibrazionePannello& c);
PuntoPixel posizioneNazionale(const CalibrazionePannello& c);
PuntoPixel posizioneTotale(const CalibrazionePannello& c, int k);
PuntoPixel posizioneGiocata(const CalibrazionePannello& c, int j, int k);
PuntoPixel posizioneDidascalia(const CalibrazionePannello& c);

// What one print puts on the page: the marks (top-left corners, each NumGDim wide and high)
// and the caption "Scheda n. 1", which the slip and the test print both carry.
struct SegniPannello {
    std::vector<PuntoPixel> segni;
    bool didascalia = false;
    PuntoPixel posDidascalia;
};

// The choices of the panel that a slip prints.
struct GiocataPannello {
    bool aStaNum[91] = {};
    bool ruote[10] = {};  // Bari .. Venezia
    bool Tutte = false;
    bool Nazionale = false;
    bool aStaTot[kCaselleTotale] = {};
    bool aStaImp[kCaselleGiocata][kColonneGiocata] = {};
};

SegniPannello segniScheda(const CalibrazionePannello& c, const GiocataPannello& g);
SegniPannello segniProva(const CalibrazionePannello& c);

// The marks of a print against a printable area of that size: how many do not lie wholly on
// it and past which edges (a mark past a corner counts on both sides), and whether the
// caption's corner is off it and where.
struct FuoriArea {
    int segni = 0;
    int fuori = 0;
    int sinistra = 0, destra = 0, sopra = 0, sotto = 0;
    bool didascalia = false;
    bool didascaliaSinistra = false, didascaliaDestra = false, didascaliaSopra = false,
         didascaliaSotto = false;
    bool dentro() const { return fuori == 0 && !didascalia; }
};
FuoriArea fuoriArea(const SegniPannello& s, const CalibrazionePannello& c, int width, int height);
// Whether every mark and the caption's corner lie within a printable area of that size.
bool dentroArea(const SegniPannello& s, const CalibrazionePannello& c, int width, int height);
// The marks that lie wholly on the area, and the caption when its corner does.
SegniPannello segniDentro(const SegniPannello& s, const CalibrazionePannello& c, int width,
                          int height);

inline constexpr const char* kDidascaliaPannello = "Scheda n. ";
inline constexpr const char* kCarattereDidascalia = "Arial";
// The caption's height in printer pixels: 10 points at the printer's vertical resolution.
int pixelDidascalia(int resY);

// Draws the caption (when the slip has one) and then the marks, in printer pixels.
void disegnaSegni(Canvas& canvas, const SegniPannello& s, const CalibrazionePannello& c, int resY);

}  // namespace schede
