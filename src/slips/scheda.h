#pragma once
// The Lotto play slip: every box that is marked, in slip units measured from the slip origin,
// and the drawing of the marks for the preview and for print.
#include <optional>
#include <string>

#include "canvas.h"
#include "cells.h"
#include "importi.h"
#include "lotto_ini.h"

namespace schede {

inline constexpr double SCHEDA_WIDTH = 100;   // mm
inline constexpr double SCHEDA_HEIGHT = 205;  // mm
inline constexpr double kUnitaX = 6.42;       // mm per horizontal slip unit
inline constexpr double kUnitaY = 4.35;       // mm per vertical slip unit
inline constexpr double DEFAULT_DISTANZA_COLONNE_LOTTO = 6.1;
inline constexpr double DEFAULT_DISTANZA_RIGHE_LOTTO = 4.35;
// Where the slip origin lies on the picture of the blank slip of the preview (mm).
inline constexpr double kOrigineAnteprimaX = 7.4;
inline constexpr double kOrigineAnteprimaY = 25.5;

// Wheel check boxes by wheel index 1..11, then "Tutte".
inline constexpr int kTutte = 12;
inline constexpr double kRuotaX = 13.06;
inline constexpr double kRuotaY[kTutte + 1] = {0,    0.10, 1.20, 2.40,  3.60,  4.80, 6.00,
                                               7.10, 8.30, 9.50, 10.70, 13.05, 11.90};
// Amount rows, and the X of each amount box in the order of arr_imp.
inline constexpr double kRigaEstratto = 17.06;
inline constexpr double kRigaEstrattoDeterminato = 24.74;
inline constexpr double kRigaAmbo = 18.61;
inline constexpr double kRigaTerno = 20.16;
inline constexpr double kRigaQuaterna = 21.71;
inline constexpr double kRigaCinquina = 23.24;
inline constexpr double kRigaAmbetto = 27.68;
inline constexpr double kCasellaImportoX[kCaselle] = {2.50, 3.38, 4.28,  5.17,  6.04,  6.92, 7.82,
                                                      8.74, 9.62, 10.50, 11.38, 12.25, 13.12};
inline constexpr double kRigaPosizioni = 26.15;
inline constexpr double kPosizioneX[6] = {0, 6.04, 7.82, 9.62, 11.38, 13.12};
// Abbonamento, Giocate Multiple and the 10eLotto stake share the six columns.
inline constexpr double kOpzioneX[6] = {6.92, 8.22, 9.44, 10.70, 11.95, 13.215};
inline constexpr int kAbbonamenti[6] = {2, 3, 6, 9, 15, 20};
inline constexpr int kMultiple[6] = {2, 3, 5, 10, 15, 20};
inline constexpr int kPuntate10[6] = {1, 2, 3, 5, 10, 100};
inline constexpr double kRigaAbbonamento = 30.30;
inline constexpr double kRigaMultiple = 32.50;
inline constexpr double kRigaTipo10 = 34.86;
inline constexpr double kTipo10X5Minuti = 8.22;
inline constexpr double kTipo10XLotto = 10.70;
inline constexpr double kTipo10XImmediata = 13.215;
inline constexpr double kRigaPuntata10 = 36.10;

struct PuntoScheda {
    double X = 0, Y = 0;
};
// The box of number n (1..90) before any spacing correction.
PuntoScheda casellaNumero(int n);

// Adds 0.5 and drops the fraction.
long LRound(double v);
// The four-decimal fixed point of the densities and slip units.
double fisso(double v);

// Pixels per millimetre, horizontally and vertically.
struct Densita {
    double pxX = 0, pxY = 0;
};
// The preview's: from the picture of the blank slip (300 x 612 gives 3 and 3).
Densita densitaAnteprima(int width, int height);

// What the printer reports of itself.
struct CapacitaStampante {
    int physicalWidth = 0, physicalHeight = 0;  // page, pixels
    int offsetX = 0, offsetY = 0;               // printable area from the paper's corner
    int resX = 0, resY = 0;                     // pixels per inch
    int horzRes = 0, vertRes = 0;               // printable area, pixels
    double horzSizeMM = 0, vertSizeMM = 0;      // printable area, mm
};
struct TPageInfo {
    int width = 0, height = 0, offsetX = 0, offsetY = 0, resX = 0, resY = 0;
};
TPageInfo pageInfo(const CapacitaStampante& c);
// The printer's pixels per millimetre: its resolution in dots per inch over 25.4.
Densita PixelsPerMM(const CapacitaStampante& c);

// Every control of the options panel that the drawing reads.
struct StatoScheda {
    ValoriCalibrazione calibrazione = ValoriCalibrazione::predefiniti();
    bool ruote[kTutte + 1] = {false, false, false, false, false, false, false,
                              false, false, false, false, false, true};
    PannelloImporti importi;
    Gruppo10eLotto lotto10;
};

class DisegnoScheda {
  public:
    explicit DisegnoScheda(StatoScheda& s) : s_(s) {}

    // The printer's densities, used when drawing for print.
    Densita pxStampa;
    // Set while the calibration sheet is drawn: the preview must not redraw meanwhile.
    bool calibraInCorso = false;

    // Marks row `Row` of the combination grid (its cells 1..10 worth 1 or more), then the
    // wheels, then the amounts and options. Nothing for a row outside the grid's data rows.
    void DrawSegni(int Row, const plat::CellTable& sgr_Sistema, Canvas& bmp, bool bStampa);
    // One number box; a number outside 1..90 is no box of the slip and marks nothing.
    void DrawNumero(int Num, Canvas& bmp, bool bStampa);
    void DrawRuote(Canvas& bmp, bool bStampa);
    // Corrects the amount fields first and shows the total.
    void DrawImporti(Canvas& bmp, bool bStampa);
    void DrawCircle(double OffSetX, double OffSetY, Canvas& bmp, bool bStampa);
    // Every number, wheel, draw kind and stake, with the user's amounts and options, which are
    // left as they were.
    void DrawCalibra(Canvas& bmp, bool bStampa);

    double GetOffsetDistColonne(bool bStampa) const;
    double GetOffsetDistRighe(bool bStampa) const;

    // Where a mark falls and how big it is, in the pixels of `bmp`.
    struct Segno {
        long cx, cy, radius;
    };
    Segno posizione(double OffSetX, double OffSetY, const Canvas& bmp, bool bStampa) const;

  private:
    void importo(const std::string& field, double row, Canvas& bmp, bool bStampa);
    StatoScheda& s_;
};

// A solid line with a filled head at its end, the back corners 10 pixels back from the tip and
// 25 degrees to each side.
void DrawArrow(Canvas& c, int x1, int y1, int x2, int y2, uint32_t colour);

enum class CampoCalibrazione { MargineSx, MargineSup, DistanzaCol, DistanzaRighe, DiamSegni };
struct FrecciaCalibrazione {
    int x1, y1, x2, y2;
    uint32_t colour;
};
// The arrow shown over the preview when a calibration arrow is pressed, from the field's
// value before the change; none for the diameter.
std::optional<FrecciaCalibrazione> frecciaCalibrazione(CampoCalibrazione campo, bool aumenta,
                                                       double v, Densita anteprima);
// The field's text after an arrow: 0.05 more or less, "#,##0.00".
std::string passoCalibrazione(const std::string& text, bool aumenta);

}  // namespace schede
