/*
 * Turns slip units into pixel positions and draws the Lotto slip's marks, either on the preview at
 * the blank picture's fixed origin and density or on a printer page at the calibrated margins and
 * the pxStampa density. DrawSegni marks one grid row's numbers, then calls DrawRuote and
 * DrawImporti. Every mark ends in DrawCircle, which takes its centre and radius from posizione.
 * DisegnoScheda holds the StatoScheda by reference, reads it, and writes the corrected amount
 * fields back into it.
 */
#include "scheda.h"

#include <cmath>
#include <numbers>

#include "libreria.h"
#include "sistemi_csv.h"

namespace schede {

PuntoScheda casellaNumero(int n) {
    // Ten boxes to a row. For example, n = 1 is column 0, row 0 at (0.20, 0.20), and n = 90 is
    // column 9, row 8 at 0.20 + 9 × 1.08 = 9.92 and 0.20 + 8 × 1.58 = 12.84 slip units.
    int c = (n - 1) % 10, r = (n - 1) / 10;
    return {fisso(0.20 + 1.08 * c), fisso(0.20 + 1.58 * r)};
}

long LRound(double v) {
    return static_cast<long>(std::trunc(v + 0.5));
}

double fisso(double v) {
    // For example, 600 / 25.4 = 23.62204… becomes 23.622.
    return std::round(v * 10000) / 10000;
}

Densita densitaAnteprima(int width, int height) {
    // The +3 makes the 612-pixel height give the same density as the 300-pixel width. 615 / 205 =
    // 3, while 612 / 205 would give 2.9854.
    return {fisso(width / SCHEDA_WIDTH), fisso((height + 3) / SCHEDA_HEIGHT)};
}

TPageInfo pageInfo(const CapacitaStampante& c) {
    return {c.physicalWidth, c.physicalHeight, c.offsetX, c.offsetY, c.resX, c.resY};
}

Densita PixelsPerMM(const CapacitaStampante& c) {
    // From the resolution alone: the printable area's pixels and millimetres come from page
    // sizes rounded apart (whole points, whole pixels), and their ratio misses the device's
    // scale by enough to move a mark a fifth of a millimetre across the slip.
    if (c.resX <= 0 || c.resY <= 0) return {};
    return {fisso(c.resX / 25.4), fisso(c.resY / 25.4)};
}

double DisegnoScheda::GetOffsetDistColonne(bool bStampa) const {
    if (!bStampa) return 0;
    // Print only: the calibrated spacing's excess over 6.10, in hundredths of a slip unit per
    // column. For example, 7.10 gives 0.01, so column 9 shifts 0.09 × 6.42 = 0.5778 mm. The
    // preview always keeps the nominal spacing.
    return fisso((valoreMM(s_.calibrazione.edt_DistanzaCol) - 6.10) / 100);
}

double DisegnoScheda::GetOffsetDistRighe(bool bStampa) const {
    if (!bStampa) return 0;
    return fisso((valoreMM(s_.calibrazione.edt_DistanzaRighe) - 4.35) / 100);
}

DisegnoScheda::Segno DisegnoScheda::posizione(double OffSetX, double OffSetY, const Canvas& bmp,
                                              bool bStampa) const {
    double origX = bStampa ? valoreMM(s_.calibrazione.edt_MargineSx) : kOrigineAnteprimaX;
    double origY = bStampa ? valoreMM(s_.calibrazione.edt_MargineSup) : kOrigineAnteprimaY;
    Densita px = bStampa ? pxStampa : densitaAnteprima(bmp.width(), bmp.height());
    // In print, one rounding of the whole distance from the paper's corner: rounding the
    // origin first would add its error to every mark's. The preview keeps its whole-pixel
    // origin on the picture of the blank slip.
    const double x0 = bStampa ? origX * px.pxX : static_cast<double>(LRound(origX * px.pxX));
    const double y0 = bStampa ? origY * px.pxY : static_cast<double>(LRound(origY * px.pxY));
    // The horizontal density serves both directions, so a mark stays round.
    long radius = LRound(valoreMM(s_.calibrazione.edt_DiamSegni) * 0.5 * px.pxX);
    // Preview trace for number 1 at 3 px/mm: x0 = LRound(22.2) = 22 and cx = LRound(3.852 + 22) =
    // 26. Likewise y0 = LRound(76.5) = 77 and cy = LRound(2.61 + 77) = 80.
    return {LRound(kUnitaX * px.pxX * OffSetX + x0), LRound(kUnitaY * px.pxY * OffSetY + y0),
            radius};
}

void DisegnoScheda::DrawCircle(double OffSetX, double OffSetY, Canvas& bmp, bool bStampa) {
    Segno s = posizione(OffSetX, OffSetY, bmp, bStampa);
    bmp.ellipse(static_cast<int>(s.cx - s.radius), static_cast<int>(s.cy - s.radius),
                static_cast<int>(s.cx + s.radius), static_cast<int>(s.cy + s.radius));
}

void DisegnoScheda::DrawNumero(int Num, Canvas& bmp, bool bStampa) {
    if (Num < 1 || Num > 90) return;
    PuntoScheda p = casellaNumero(Num);
    // The same column and row as casellaNumero. Each spacing offset is multiplied by them, so
    // column 0 and row 0 never move and the farthest boxes move most.
    int c = (Num - 1) % 10, r = (Num - 1) / 10;
    DrawCircle(fisso(p.X + c * GetOffsetDistColonne(bStampa)),
               fisso(p.Y + r * GetOffsetDistRighe(bStampa)), bmp, bStampa);
}

void DisegnoScheda::DrawSegni(int Row, const plat::CellTable& sgr_Sistema, Canvas& bmp,
                              bool bStampa) {
    // Row 0 and any row at or past rowCount draw nothing, not even wheels or amounts. Column 0 is
    // skipped, and the loop stops at kColonneSistema or the grid's width, whichever comes first.
    if (Row < 1 || Row >= sgr_Sistema.rowCount()) return;
    for (int c = 1; c < kColonneSistema && c < sgr_Sistema.cols; ++c) {
        int v = valoreCella(sgr_Sistema.at(c, Row).text);
        if (v >= 1) DrawNumero(v, bmp, bStampa);
    }
    DrawRuote(bmp, bStampa);
    DrawImporti(bmp, bStampa);
}

void DisegnoScheda::DrawRuote(Canvas& bmp, bool bStampa) {
    for (int w = 1; w <= kTutte; ++w)
        if (s_.ruote[w]) DrawCircle(kRuotaX, kRuotaY[w], bmp, bStampa);
}

void DisegnoScheda::importo(const std::string& field, double row, Canvas& bmp, bool bStampa) {
    for (int k : divisioneImporto(leggiImporto(field)).caselle)
        DrawCircle(kCasellaImportoX[k], row, bmp, bStampa);
}

void DisegnoScheda::DrawImporti(Canvas& bmp, bool bStampa) {
    PannelloImporti& p = s_.importi;
    // The fields are corrected in the shared state before they are read, so drawing changes the
    // caller's StatoScheda; in the tests, 0,4 becomes 0,35.
    correggiPannello(p);
    importo(p.edt_Estratto, p.posizioneScelta() ? kRigaEstrattoDeterminato : kRigaEstratto, bmp,
            bStampa);
    importo(p.edt_Ambo, kRigaAmbo, bmp, bStampa);
    importo(p.edt_Terno, kRigaTerno, bmp, bStampa);
    importo(p.edt_Quaterna, kRigaQuaterna, bmp, bStampa);
    importo(p.edt_Cinquina, kRigaCinquina, bmp, bStampa);
    for (int k = 1; k <= 5; ++k)
        if (p.cbx_E[k]) DrawCircle(kPosizioneX[k], kRigaPosizioni, bmp, bStampa);
    if (p.cbxAmbetto) importo(p.edt_ImpAmbetto, kRigaAmbetto, bmp, bStampa);
    auto scelta = [&](const int(&values)[6], const std::string& field, double row) {
        int n = numeroIntero(field);
        for (int k = 0; k < 6; ++k)
            if (values[k] == n) DrawCircle(kOpzioneX[k], row, bmp, bStampa);
    };
    if (p.cbxAbbonamento) scelta(kAbbonamenti, p.edt_Nabbona, kRigaAbbonamento);
    if (p.cbxMultiple) scelta(kMultiple, p.edt_nMultiple, kRigaMultiple);

    const Gruppo10eLotto& g = s_.lotto10;
    if (g.cbx5Minuti) DrawCircle(kTipo10X5Minuti, kRigaTipo10, bmp, bStampa);
    if (g.cbxEstrazioneLotto) DrawCircle(kTipo10XLotto, kRigaTipo10, bmp, bStampa);
    if (g.cbxEstrazioneImmediata) DrawCircle(kTipo10XImmediata, kRigaTipo10, bmp, bStampa);
    Importo stake = leggiImporto(g.Edt_Importo10);
    // A stake absent from kPuntate10, such as 4, marks no stake box, but the draw-kind boxes above
    // are still drawn.
    for (int k = 0; k < 6; ++k)
        if (stake / 100 == kPuntate10[k] * 100LL)
            DrawCircle(kOpzioneX[k], kRigaPuntata10, bmp, bStampa);
}

void DisegnoScheda::DrawCalibra(Canvas& bmp, bool bStampa) {
    calibraInCorso = true;
    for (int n = 1; n <= 90; ++n) DrawNumero(n, bmp, bStampa);
    StatoScheda saved = s_;
    for (int w = 1; w <= kTutte; ++w) s_.ruote[w] = true;
    s_.lotto10.cbx5Minuti = s_.lotto10.cbxEstrazioneLotto = s_.lotto10.cbxEstrazioneImmediata =
        true;
    DrawRuote(bmp, bStampa);
    // One DrawImporti pass per stake marks each of the six stake boxes. Every pass also redraws
    // the user's amounts, positions, options and the three draw kinds at the same places.
    for (const char* stake : {"1", "2", "3", "5", "10", "100"}) {
        s_.lotto10.Edt_Importo10 = stake;
        DrawImporti(bmp, bStampa);
    }
    // Only the three altered parts are put back; the calibration values are never changed here.
    std::copy(std::begin(saved.ruote), std::end(saved.ruote), std::begin(s_.ruote));
    s_.importi = saved.importi;
    s_.lotto10 = saved.lotto10;
    calibraInCorso = false;
}

void DrawArrow(Canvas& c, int x1, int y1, int x2, int y2, uint32_t colour) {
    c.line(x1, y1, x2, y2, colour);
    // Each back corner lies 10 pixels behind the tip along the shaft's direction turned by ±25°.
    // For a rightward arrow, that is x2 − 9 and y2 ∓ 4 after rounding.
    double angle = std::atan2(static_cast<double>(y2 - y1), static_cast<double>(x2 - x1));
    double side = 25 * std::numbers::pi / 180;
    auto corner = [&](double a) {
        return std::pair<int, int>{static_cast<int>(std::lround(x2 - 10 * std::cos(a))),
                                   static_cast<int>(std::lround(y2 - 10 * std::sin(a)))};
    };
    c.polygon({{x2, y2}, corner(angle + side), corner(angle - side)}, colour);
}

std::optional<FrecciaCalibrazione> frecciaCalibrazione(CampoCalibrazione campo, bool aumenta,
                                                       double v, Densita anteprima) {
    // k is the value in hundredths modulo 20, so the green arrows lengthen by a pixel per 0.01 and
    // start over every 0.20. For example, 7.45 gives 745 % 20 = 5 and 7.40 gives 0.
    int k = static_cast<int>(std::llround(v * 10000) / 100 % 20);
    switch (campo) {
        case CampoCalibrazione::MargineSx:
            return aumenta ? FrecciaCalibrazione{260, 70, 240 - k, 70, clGreen}
                           : FrecciaCalibrazione{30, 70, 60 + k, 70, clGreen};
        case CampoCalibrazione::MargineSup:
            return aumenta ? FrecciaCalibrazione{22, 80, 22, 100 + k, clGreen}
                           : FrecciaCalibrazione{22, 65, 22, 40 - k, clGreen};
        case CampoCalibrazione::DistanzaCol:
            // Both spacing arrows ignore the direction and are as long as the value in preview
            // pixels less 2. For example, 6.1 at 3 px/mm gives LRound(18.3) − 2 = 16, ending at x
            // 40.
            return FrecciaCalibrazione{24, 70, static_cast<int>(LRound(v * anteprima.pxX) - 2 + 24),
                                       70, clPurple};
        case CampoCalibrazione::DistanzaRighe:
            return FrecciaCalibrazione{
                22, 72, 22, static_cast<int>(LRound(v * anteprima.pxY) + 72 - 2), clPurple};
        case CampoCalibrazione::DiamSegni:
            break;
    }
    return std::nullopt;
}

std::string passoCalibrazione(const std::string& text, bool aumenta) {
    // The step is taken in ten-thousandths: 7,40 is 74000, plus 500 gives 74500, formatted as
    // 7,45. Text that valoreMM reads as zero steps to ±0,05.
    long long units = std::llround(valoreMM(text) * 10000) + (aumenta ? 500 : -500);
    return formatImporto(units);
}

}  // namespace schede
