/*
 * Turns the seven calibration values into printer-pixel corners for the boxes of the quick panel's
 * slip, gathers the corners that a slip's choices or the test print need, checks them against a
 * printable area and draws them. Every position is the calibration's origin moved by whole column
 * and row pitches, computed in 64 bits so that stored values cannot overflow before the area
 * check. A print goes through segniScheda or segniProva, then dentroArea, fuoriArea or
 * segniDentro, then disegnaSegni, which narrows the coordinates back to int and relies on that
 * check having passed.
 */
#include "pannello_scheda.h"

#include <algorithm>
#include <cmath>

namespace schede {

void scomponiImporto(Importo a, int caselle, bool out[]) {
    for (int k = 0; k < caselle; ++k) out[k] = false;
    // Integer division drops any fraction of a cent, and only exactly 20000 cents takes box 0, so
    // 200.01 euro falls through to the pass below.
    int64_t cents = a / (kEuro / 100);  // the whole cents
    if (cents == kValoreCasella[0]) {
        out[0] = true;
        return;
    }
    // Starting at 1, this pass never takes box 0. For example, 199.50 euro is 19950 cents: 10000,
    // 5000 and 4000 leave 950, then 500 and 400 leave 50, and 50 leaves 0, so it takes boxes 1, 2,
    // 3, 7, 8 and 12.
    for (int k = 1; k < caselle; ++k)
        if (cents >= kValoreCasella[k]) {
            out[k] = true;
            cents -= kValoreCasella[k];
        }
}

namespace {

int64_t w(int v) {
    // Widens before any multiplication, so that a step count times a stored pitch is done in 64
    // bits.
    return static_cast<int64_t>(v);
}

}  // namespace

CalibrazionePannello taraturaPredefinita(const CapacitaStampante& caps) {
    const ValoriCalibrazione def = ValoriCalibrazione::predefiniti();
    const double margineSx = valoreMM(def.edt_MargineSx), margineSup = valoreMM(def.edt_MargineSup);
    const double diametro = valoreMM(def.edt_DiamSegni), raggio = diametro / 2;
    const PuntoScheda primo = casellaNumero(1);
    // The slip's rows run across the page, its columns down it.
    const double traRighe = (casellaNumero(11).Y - primo.Y) * kUnitaY;
    const double traColonne = (casellaNumero(2).X - primo.X) * kUnitaX;
    const double bordoSx = 4 * traColonne;
    const double primaColonna = bordoSx + margineSx + primo.X * kUnitaX - raggio;
    // Mirrored against SCHEDA_HEIGHT because the turned slip's rows are counted leftward across
    // the page; subtracting the radius turns a box centre into the mark's corner.
    const double primaRiga = SCHEDA_HEIGHT - (margineSup + primo.Y * kUnitaY) - raggio;
    const double ruote = bordoSx + margineSx + kRuotaX * kUnitaX - raggio;
    // A printer that reports no resolution is taken at 600 dpi.
    const int dpiX = caps.resX > 0 ? caps.resX : 600, dpiY = caps.resY > 0 ? caps.resY : 600;
    // Rounds to the nearest pixel: 1.90 mm at 600 dpi is 44.88, which gives 45.
    auto px = [](double mm, int dpi) { return static_cast<int>(std::lround(mm * dpi / 25.4)); };
    CalibrazionePannello c;
    // Page x carries the values along the slip's rows (mark size, row pitch, first row) at dpiX;
    // page y carries those along its columns at dpiY.
    c.NumGDim = px(diametro, dpiX);
    c.NumODif = px(traRighe, dpiX);
    c.NumVDif = px(traColonne, dpiY);
    c.NumOOrg = px(primaRiga, dpiX);
    // Keeps the first row's marks on the area when it is narrower than the turned slip; a horzRes
    // of zero or less leaves the value unclamped.
    if (caps.horzRes > 0) c.NumOOrg = std::min(c.NumOOrg, caps.horzRes - c.NumGDim);
    c.NumVOrg = px(primaColonna, dpiY);
    c.RuoVOrg = px(ruote, dpiY);
    c.ImpG1 = c.RuoVOrg + 2 * c.NumVDif;
    return c;
}

PuntoPixel posizioneNumero(const CalibrazionePannello& c, int n) {
    // For n = 45, r and col are both 4, so the corner lies four NumODif left of NumOOrg and four
    // NumVDif below NumVOrg.
    int r = (n - 1) / 10, col = (n - 1) % 10;
    return {w(c.NumOOrg) - r * w(c.NumODif), w(c.NumVOrg) + col * w(c.NumVDif)};
}

PuntoPixel posizioneRuota(const CalibrazionePannello& c, int i) {
    return {w(c.NumOOrg) - i * w(c.NumODif), w(c.RuoVOrg)};
}

PuntoPixel posizioneTutte(const CalibrazionePannello& c) {
    return {w(c.NumOOrg) - 10 * w(c.NumODif), w(c.RuoVOrg)};
}

PuntoPixel posizioneNazionale(const CalibrazionePannello& c) {
    return {w(c.NumOOrg) - 12 * w(c.NumODif), w(c.RuoVOrg)};
}

PuntoPixel posizioneTotale(const CalibrazionePannello& c, int k) {
    return {w(c.NumOOrg), w(c.ImpG1) + k * w(c.NumVDif)};
}

PuntoPixel posizioneGiocata(const CalibrazionePannello& c, int j, int k) {
    // The total takes column 0, so bet column j sits one column further left.
    return {w(c.NumOOrg) - (j + 1) * w(c.NumODif), w(c.ImpG1) + k * w(c.NumVDif)};
}

PuntoPixel posizioneDidascalia(const CalibrazionePannello& c) {
    // Column 12, four column pitches above the first row of numbers.
    return {w(c.NumOOrg) - 12 * w(c.NumODif), w(c.NumVOrg) - 4 * w(c.NumVDif)};
}

SegniPannello segniScheda(const CalibrazionePannello& c, const GiocataPannello& g) {
    SegniPannello s;
    s.didascalia = true;
    s.posDidascalia = posizioneDidascalia(c);
    for (int n = 1; n <= 90; ++n)
        if (g.aStaNum[n]) s.segni.push_back(posizioneNumero(c, n));
    for (int i = 0; i < 10; ++i)
        if (g.ruote[i]) s.segni.push_back(posizioneRuota(c, i));
    if (g.Tutte) s.segni.push_back(posizioneTutte(c));
    if (g.Nazionale) s.segni.push_back(posizioneNazionale(c));
    for (int k = 0; k < kCaselleTotale; ++k)
        if (g.aStaTot[k]) s.segni.push_back(posizioneTotale(c, k));
    for (int j = 0; j < kColonneGiocata; ++j)
        for (int k = 0; k < kCaselleGiocata; ++k)
            if (g.aStaImp[k][j]) s.segni.push_back(posizioneGiocata(c, j, k));
    return s;
}

SegniPannello segniProva(const CalibrazionePannello& c) {
    // The caption too, so that a clean test print is followed by a slip that prints.
    SegniPannello s;
    s.didascalia = true;
    s.posDidascalia = posizioneDidascalia(c);
    auto at = [&](int64_t x, int64_t y) { s.segni.push_back({x, y}); };
    // The numbers come first, so the first mark of the test print is number 1.
    for (int n = 1; n <= 90; ++n) s.segni.push_back(posizioneNumero(c, n));
    for (int col = 0; col <= 8; ++col)
        at(w(c.NumOOrg) - 10 * w(c.NumODif), w(c.NumVOrg) + col * w(c.NumVDif));
    for (int col = 0; col <= 9; ++col)
        at(w(c.NumOOrg) - 12 * w(c.NumODif), w(c.NumVOrg) + col * w(c.NumVDif));
    for (int i = 0; i < 10; ++i) s.segni.push_back(posizioneRuota(c, i));
    s.segni.push_back(posizioneNazionale(c));
    // Columns 6 and 7 hold bet columns 5 and 6, which kColonnaImporto never uses. Each of the 18
    // amount rows therefore takes 11 marks, and the print has 318 in all.
    for (int k = 0; k < kCaselleGiocata; ++k)
        for (int m = 0; m <= 12; ++m)
            if (m != 6 && m != 7)
                at(w(c.NumOOrg) - m * w(c.NumODif), w(c.ImpG1) + k * w(c.NumVDif));
    return s;
}

namespace {

bool segnoDentro(const PuntoPixel& p, int64_t d, int width, int height) {
    // The far edge may touch width or height; a negative size always fails.
    return d >= 0 && p.x >= 0 && p.y >= 0 && p.x + d <= width && p.y + d <= height;
}

bool angoloDentro(const PuntoPixel& p, int width, int height) {
    // Only the caption's corner is checked, and it must lie strictly inside.
    return p.x >= 0 && p.y >= 0 && p.x < width && p.y < height;
}

}  // namespace

FuoriArea fuoriArea(const SegniPannello& s, const CalibrazionePannello& c, int width, int height) {
    const int64_t d = c.NumGDim;
    FuoriArea f;
    f.segni = static_cast<int>(s.segni.size());
    for (const PuntoPixel& p : s.segni) {
        if (segnoDentro(p, d, width, height)) continue;
        ++f.fuori;
        // A mark of negative size is past no edge in particular.
        if (d < 0) continue;
        if (p.x < 0) ++f.sinistra;
        // A mark past a corner adds to two of these counts.
        if (p.x + d > width) ++f.destra;
        if (p.y < 0) ++f.sopra;
        if (p.y + d > height) ++f.sotto;
    }
    if (s.didascalia && !angoloDentro(s.posDidascalia, width, height)) {
        const PuntoPixel& p = s.posDidascalia;
        f.didascalia = true;
        f.didascaliaSinistra = p.x < 0;
        f.didascaliaDestra = p.x >= width;
        f.didascaliaSopra = p.y < 0;
        f.didascaliaSotto = p.y >= height;
    }
    return f;
}

bool dentroArea(const SegniPannello& s, const CalibrazionePannello& c, int width, int height) {
    return fuoriArea(s, c, width, height).dentro();
}

SegniPannello segniDentro(const SegniPannello& s, const CalibrazionePannello& c, int width,
                          int height) {
    SegniPannello out;
    for (const PuntoPixel& p : s.segni)
        if (segnoDentro(p, c.NumGDim, width, height)) out.segni.push_back(p);
    // The position is copied even when the caption is dropped, so callers must test didascalia.
    out.didascalia = s.didascalia && angoloDentro(s.posDidascalia, width, height);
    out.posDidascalia = s.posDidascalia;
    return out;
}

int pixelDidascalia(int resY) {
    // Ten points at 1/72 inch each: 600 dpi gives 83 pixels.
    return static_cast<int>(std::lround(10.0 / 72 * resY));
}

void disegnaSegni(Canvas& canvas, const SegniPannello& s, const CalibrazionePannello& c, int resY) {
    // The print checks the page first (dentroArea), so every coordinate fits an int here.
    auto n = [](int64_t v) { return static_cast<int>(v); };
    if (s.didascalia)
        canvas.scritta(n(s.posDidascalia.x), n(s.posDidascalia.y),
                       std::string(kDidascaliaPannello) + "1", pixelDidascalia(resY), true,
                       kCarattereDidascalia);
    for (const PuntoPixel& p : s.segni)
        canvas.ellipse(n(p.x), n(p.y), n(p.x + c.NumGDim), n(p.y + c.NumGDim));
}

}  // namespace schede
