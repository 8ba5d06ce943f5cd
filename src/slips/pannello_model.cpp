/*
 * PannelloModel holds the slip panel's state: the chosen numbers, the wheels, the amounts and the
 * print calibration. The calibration exists in three copies: cal is the one used for printing,
 * EditS holds the values shown in the fields, and confermata holds the last values saved or
 * test-printed. Registry reads and writes under RegProgKey walk kValoriTaratura, whose entries
 * link each value's name, its field and its member of CalibrazionePannello; a separate mark value
 * tells stored calibrations from defaults. Printing a slip recomputes the total, checks it with
 * controlla, asks for a printer, turns the amounts into boxes and adapts the default calibration
 * to the printer. It refuses the print if any mark falls off the page. The arrows move fields and
 * screen markers together, and closing with pending changes asks whether to save.
 */
#include "pannello_model.h"

#include <algorithm>
#include <vector>

#include "dialogs.h"
#include "text.h"

namespace schede {

CapacitaStampante PannelloModel::capacitaAttuale() const {
    // An empty factory, or one that returns no printer, gives default-built capabilities.
    std::unique_ptr<Stampante> printer = stampante ? stampante() : nullptr;
    return printer ? printer->capacita() : CapacitaStampante{};
}

void PannelloModel::GetRegVal() {
    if (RegProgKey.empty()) return;
    // A missing key is first written with the defaults and mark 0.
    if (!registro_.esiste(RegProgKey)) PutRegDef();
    const CalibrazionePannello def = taraturaPredefinita(capacitaAttuale());
    CalibrazionePannello letta;
    bool tutti = true;
    for (const ValoreTaratura& v : kValoriTaratura) {
        const std::optional<int> n = registro_.leggi(RegProgKey, v.nome);
        tutti = tutti && n.has_value();
        // Each value missing from the key takes the default; tutti stays true only if every value
        // was found.
        letta.*v.globale = n.value_or(def.*v.globale);
    }
    // A key without the mark was left by an earlier version: the values it wrote at start-up
    // are no calibration, any others are the user's.
    const std::optional<int> marca = registro_.leggi(RegProgKey, kMarcaTaratura);
    // If the mark is there, a non-zero mark means stored. Without it, the values count as stored
    // unless every one was found and all equal kTaraturaPrecedente.
    registrata = marca ? *marca != 0 : !(tutti && letta == kTaraturaPrecedente);
    predefinita = def;
    cal = registrata ? letta : def;
    // Whatever is in use on opening becomes the baseline for pending changes.
    conferma();
}

void PannelloModel::PutRegDef() {
    if (RegProgKey.empty()) return;
    const CalibrazionePannello def = taraturaPredefinita(capacitaAttuale());
    for (const ValoreTaratura& v : kValoriTaratura)
        registro_.scrivi(RegProgKey, v.nome, def.*v.globale);
    registro_.scrivi(RegProgKey, kMarcaTaratura, 0);
}

void PannelloModel::PutRegVal() {
    if (RegProgKey.empty()) return;
    for (const ValoreTaratura& v : kValoriTaratura)
        registro_.scrivi(RegProgKey, v.nome, cal.*v.globale);
    registro_.scrivi(RegProgKey, kMarcaTaratura, 1);
}

void PannelloModel::mostraCalibrazione() {
    // Fills the fields from cal; no field is read back here.
    for (const ValoreTaratura& v : kValoriTaratura) EditS[v.campo] = cal.*v.globale;
}

CalibrazionePannello PannelloModel::campi() const {
    CalibrazionePannello c;
    for (const ValoreTaratura& v : kValoriTaratura) c.*v.globale = EditS[v.campo];
    return c;
}

void PannelloModel::leggiCampi() {
    cal = campi();
}

void PannelloModel::conferma() {
    confermata = cal;
    marcatoriConfermati_ = marcatori;
}

void PannelloModel::predefinitaPer(const CapacitaStampante& caps) {
    // This runs only if the user stored nothing and cal is still exactly the current default; any
    // other case is left alone.
    if (registrata || !predefinita || cal != *predefinita) return;
    const CalibrazionePannello prima = cal;
    // Tells whether the fields still show the old default; if they do not, the user's edits stay
    // in them.
    const bool campiUguali = campi() == prima;
    predefinita = taraturaPredefinita(caps);
    cal = *predefinita;
    if (campiUguali) {
        mostraCalibrazione();
        // The arrows reach as far from these as from the values the panel opened on.
        for (const ValoreTaratura& v : kValoriTaratura)
            maxS[v.campo] = std::max(maxS[v.campo], EditS[v.campo] + 4000);
    }
    // The baseline follows the new default only if it was the old one, so modificheInSospeso does
    // not report a change nobody made.
    if (confermata == prima) confermata = cal;
}

void PannelloModel::StampaProcedi() {
    AzzeraNumeri();
    AzzeraRuote();
    AzzeraImporti();
    CurrencyEditClick();
    // Each arrow can go up to 4000 steps above the value its field holds now.
    for (const ValoreTaratura& v : kValoriTaratura) maxS[v.campo] = EditS[v.campo] + 4000;
}

void PannelloModel::StaNumGriSelectCell(int col, int row) {
    // Cells outside 10 × 9 are ignored. Column 9, row 8 gives n = 8 × 10 + 9 + 1 = 90, so aStaNum
    // uses indices 1 to 90.
    if (col < 0 || col > 9 || row < 0 || row > 8) return;
    const int n = row * 10 + col + 1;
    if (aStaNum[n]) {
        aStaNum[n] = false;
        --nStaNum;
        return;
    }
    // At most 11 numbers can be chosen; a 12th click warns and changes nothing, while deselecting
    // is always allowed.
    if (nStaNum >= 11) {
        plat::messageDlg(kTroppiNumeri, plat::Icon::Warning, {plat::Button::Yes});
        return;
    }
    aStaNum[n] = true;
    ++nStaNum;
}

void PannelloModel::CurrencyEditClick() {
    CurrTotale = 0;
    for (Importo a : importi) CurrTotale += a;
}

void PannelloModel::AzzeraNumeri() {
    for (bool& b : aStaNum) b = false;
    nStaNum = 0;
}

void PannelloModel::AzzeraRuote() {
    for (bool& b : CheckListRuote) b = false;
    Tutte = Nazionale = false;
}

void PannelloModel::AzzeraImporti() {
    for (Importo& a : importi) a = 0;
}

// The checks run in order and return the first failing message; std::nullopt means the slip can be
// printed.
std::optional<std::string> PannelloModel::controlla() const {
    Importo totale = 0;
    bool importo = false;
    for (Importo a : importi) {
        totale += a;
        importo = importo || a != 0;
    }
    // Totals run from half of kEuro to 200 × kEuro inclusive.
    if (totale < kEuro / 2) return "Attenzione.\r\nLa giocata minima e' 50 centesimi.";
    if (totale > 200 * kEuro)
        return "Attenzione.\r\nImporto totale superiore al massimo consentito.";
    // The remainder must be 0 or half of kEuro: 2.50 in kEuro units passes, 2.30 fails.
    if (Importo f = totale % kEuro; f != 0 && f != kEuro / 2)
        return "Attenzione.\r\nLa giocata totale deve essere un multiplo di 50 centesimi.";
    if (!importo) return "Attenzione!\r\nBisogna indicare gli importi per tipo della giocata.";
    bool ruota = false;
    for (bool b : CheckListRuote) ruota = ruota || b;
    if (!ruota && !Tutte) return "Attenzione!\r\nBisogna indicare almeno una ruota.";
    // "Tutte" cannot be combined with single wheels, and at least one of the two is needed.
    if (ruota && Tutte)
        return "Attenzione.\r\nNon e' possibile indicare 'Tutte' \r\nassieme alle singole ruote.";
    if (nStaNum == 0) return "Attenzione!\r\nBisogna indicare almeno un numero.";
    return std::nullopt;
}

void PannelloModel::calcolaCaselle() {
    // Each amount field is split into boxes of its own and written into column kColonnaImporto[f];
    // the table is cleared first, so no boxes from an earlier print are left.
    scomponiImporto(CurrTotale, kCaselleTotale, aStaTot);
    for (auto& row : aStaImp)
        for (bool& b : row) b = false;
    for (int f = 0; f < kCampiImporto; ++f) {
        bool caselle[kCaselleGiocata];
        scomponiImporto(importi[f], kCaselleGiocata, caselle);
        for (int k = 0; k < kCaselleGiocata; ++k) aStaImp[k][kColonnaImporto[f]] = caselle[k];
    }
}

void PannelloModel::btnStampaEsegueClick() {
    // The total the checks and the print use is the one of the fields as they are now.
    CurrencyEditClick();
    if (auto e = controlla()) {
        plat::messageDlg(*e, plat::Icon::Warning);
        return;
    }
    std::unique_ptr<Stampante> printer = stampante ? stampante() : nullptr;
    // Without a printer, or if the user cancels the choice, nothing happens.
    if (!printer || !printer->scegli(kTitoloScheda)) return;
    calcolaCaselle();
    GiocataPannello g;
    // Copies indices 0 to 90 of the chosen numbers.
    for (int n = 0; n <= 90; ++n) g.aStaNum[n] = aStaNum[n];
    for (int i = 0; i < 10; ++i) g.ruote[i] = CheckListRuote[i];
    g.Tutte = Tutte;
    g.Nazionale = Nazionale;
    for (int k = 0; k < kCaselleTotale; ++k) g.aStaTot[k] = aStaTot[k];
    for (int k = 0; k < kCaselleGiocata; ++k)
        for (int j = 0; j < kColonneGiocata; ++j) g.aStaImp[k][j] = aStaImp[k][j];
    const CapacitaStampante caps = printer->capacita();
    // The default calibration is adapted to this printer before the marks are placed.
    predefinitaPer(caps);
    const SegniPannello segni = segniScheda(cal, g);
    // A slip with a mark off the page would be played wrong: it is not printed.
    const FuoriArea fuori = fuoriArea(segni, cal, caps.horzRes, caps.vertRes);
    if (!fuori.dentro()) {
        plat::messageDlg(messaggioFuoriScheda(fuori), plat::Icon::Warning);
        return;
    }
    stampa(*printer, caps, segni, kTitoloScheda);
}

namespace {

// Joins the parts with sep, and with ultimo before the last one: {"a", "b", "c"} with ", " and " e
// " gives "a, b e c"; one part comes back alone and no parts give "".
std::string elenco(const std::vector<std::string>& parti, const char* sep, const char* ultimo) {
    std::string out;
    for (std::size_t k = 0; k < parti.size(); ++k) {
        if (k > 0) out += k + 1 == parti.size() ? ultimo : sep;
        out += parti[k];
    }
    return out;
}

const char* const kArea = " fuori dall'area stampabile della stampante";

// "8 segni su 199 cadono fuori dall'area stampabile della stampante (8 oltre il bordo
// sinistro)"; empty when every mark is on the page.
std::string descrizioneSegni(const FuoriArea& f) {
    // The count takes the singular when one mark is out, the plural otherwise.
    if (f.fuori == 0) return {};
    std::string out = plat::intToStr(f.fuori) + (f.fuori == 1 ? " segno su " : " segni su ") +
                      plat::intToStr(f.segni) + (f.fuori == 1 ? " cade" : " cadono") + kArea;
    std::vector<std::string> lati;
    auto lato = [&](int n, const char* bordo) {
        if (n > 0) lati.push_back(plat::intToStr(n) + " oltre il bordo " + bordo);
    };
    lato(f.sinistra, "sinistro");
    lato(f.destra, "destro");
    lato(f.sopra, "superiore");
    lato(f.sotto, "inferiore");
    // Each side with marks past it is named once, in the order left, right, top, bottom.
    if (!lati.empty()) out += " (" + elenco(lati, ", ", ", ") + ")";
    return out;
}

// The caption and the edges it is past: "la scritta "Scheda n. 1"" and " (oltre il bordo
// superiore)".
std::string scritta() {
    return std::string("la scritta \"") + PannelloModel::kTitoloScheda + "\"";
}
std::string latiScritta(const FuoriArea& f) {
    std::vector<std::string> bordi;
    if (f.didascaliaSinistra) bordi.push_back("sinistro");
    if (f.didascaliaDestra) bordi.push_back("destro");
    if (f.didascaliaSopra) bordi.push_back("superiore");
    if (f.didascaliaSotto) bordi.push_back("inferiore");
    // With the left and top edges, this gives " (oltre il bordo sinistro e superiore)".
    return " (oltre il bordo " + elenco(bordi, ", ", " e ") + ")";
}

// Which way the marks must go: "{chi} spostare i segni verso destra e verso il basso."
std::string direzione(const FuoriArea& f, const std::string& chi) {
    // A side counts when marks or the caption go past it.
    const bool sx = f.sinistra > 0 || f.didascaliaSinistra, dx = f.destra > 0 || f.didascaliaDestra;
    const bool su = f.sopra > 0 || f.didascaliaSopra, giu = f.sotto > 0 || f.didascaliaSotto;
    std::vector<std::string> verso;
    // Only one side on an axis asks for a move the opposite way; both sides on an axis add no move
    // on that axis.
    if (sx != dx) verso.push_back(sx ? "verso destra" : "verso sinistra");
    if (su != giu) verso.push_back(su ? "verso il basso" : "verso l'alto");
    const std::string sposta = elenco(verso, " e ", " e ");
    // Both sides on an axis mean the marks spread wider than the page; any move needed on the
    // other axis is added after that advice.
    if ((sx && dx) || (su && giu))
        return chi + " avvicinare i segni tra loro o ridurne la larghezza" +
               (sposta.empty() ? std::string() : ", e spostarli " + sposta) + ".";
    // No side is flagged, so only the width is named.
    if (sposta.empty()) return chi + " correggere la larghezza dei marcatori.";
    return chi + " spostare i segni " + sposta + ".";
}

}  // namespace

std::string PannelloModel::messaggioFuoriScheda(const FuoriArea& f) {
    std::string out = descrizioneSegni(f);
    // If the caption is the only thing outside, the message starts with it; otherwise it is added
    // after the marks with "anche".
    if (f.didascalia)
        out += out.empty() ? scritta() + " cade" + kArea + latiScritta(f)
                           : "; cade fuori anche " + scritta() + latiScritta(f);
    return "Attenzione.\r\nLa scheda non viene stampata: " + out + ".\r\n" +
           direzione(f, "Con il pulsante \"Taratura\"");
}

std::string PannelloModel::messaggioFuoriProva(const FuoriArea& f) {
    std::string out = descrizioneSegni(f);
    // The verb agrees with the number of marks left off.
    if (!out.empty())
        out += f.fuori == 1 ? " e non è stato stampato" : " e non sono stati stampati";
    if (f.didascalia)
        out +=
            out.empty()
                ? scritta() + " cade" + kArea + latiScritta(f) + " e non è stata stampata"
                : "; cade fuori anche " + scritta() + latiScritta(f) + ", che non è stata stampata";
    // The test print's message points to the arrows rather than to the "Taratura" button.
    return std::string(kTitoloProva) + ": " + out + ".\r\n" + direzione(f, "Con le frecce");
}

void PannelloModel::stampa(Stampante& printer, const CapacitaStampante& caps,
                           const SegniPannello& segni, const std::string& title) {
    printer.BeginDoc(title);
    try {
        // The page image has the printer's printable size; disegnaSegni also gets the vertical
        // resolution.
        std::unique_ptr<Canvas> page = printer.nuovaImmagine(caps.horzRes, caps.vertRes);
        disegnaSegni(*page, segni, cal, caps.resY);
        printer.disegna(*page, 0, 0);
    } catch (...) {
        // The document is closed on both paths; an exception is re-thrown after EndDoc.
        printer.EndDoc();
        throw;
    }
    printer.EndDoc();
}

void PannelloModel::BitBtn15Click() {
    mostraCalibrazione();
}

// Each marker named in quali moves by the same dx and dy.
void PannelloModel::muovi(std::initializer_list<int> quali, int dx, int dy) {
    for (int m : quali) {
        marcatori[static_cast<std::size_t>(m)].x += dx;
        marcatori[static_cast<std::size_t>(m)].y += dy;
    }
}

int PannelloModel::passiTenuta(int64_t ms) {
    // One pixel a repeat for the first second, then twice as many each further second.
    if (ms < 1000) return 1;
    // Under 1000 ms gives 1, 1000 gives 1 << 1 = 2, 2500 gives 4, 5999 gives 32, and 6000 or more
    // gives 64.
    return ms >= 6000 ? 64 : 1 << (ms / 1000);
}

void PannelloModel::UpDownClick(int campo, bool su, int passi) {
    for (int k = 0; k < passi; ++k) unPasso(campo, su);
}

PuntoSchermo PannelloModel::marcatoreVisibile(int k) const {
    const PuntoSchermo& p = marcatori[static_cast<std::size_t>(k)];
    // A negative limit counts as 0, so the visible point is never negative.
    return {std::clamp(p.x, 0, std::max(0, limiteMarcatori.x)),
            std::clamp(p.y, 0, std::max(0, limiteMarcatori.y))};
}

void PannelloModel::unPasso(int campo, bool su) {
    auto passo = [&](int k) {
        const int prima = EditS[k];
        // Up stops at maxS, down stops at 0, and a value already past either bound is not moved
        // further out.
        EditS[k] = su ? std::min(EditS[k] + 1, std::max(maxS[k], EditS[k]))
                      : std::max(EditS[k] - 1, std::min(0, EditS[k]));
        // The markers move only when the field really changed, which keeps them in step with the
        // fields at the bounds.
        return EditS[k] != prima;
    };
    const int d = su ? 1 : -1;
    const std::initializer_list<int> tutti = {
        mPrimoNumero, mSecondaRiga,  mColonnaLontana, mColonnaSistemi, mColonnaMultipli,
        mRuote,       mPrimoImporto, mTutte,          mNazionale,      mDidascalia};
    // Only fields 1 to 5, 7 and 8 react; any other number does nothing.
    switch (campo) {
        case 1:
            if (passo(1)) muovi(tutti, d, 0);
            return;
        case 2:
            // Field 2 moves the far columns the opposite way from its own step.
            if (passo(2)) muovi({mColonnaLontana, mColonnaSistemi, mColonnaMultipli}, -d, 0);
            return;
        case 3:
            // Wheels and amounts follow the first row.
            if (passo(3)) {
                // Fields 7 and 8 step with field 3; their markers are already in tutti and have
                // just moved, so they are not moved again.
                muovi(tutti, 0, d);
                passo(7);
                passo(8);
            }
            return;
        case 4:
            if (passo(4)) muovi({mSecondaRiga}, 0, d);
            return;
        case 5:
            if (passo(5)) muovi({mColonnaSistemi}, d, 0);
            return;
        case 7:
            if (passo(7)) muovi({mRuote}, 0, d);
            return;
        case 8:
            if (passo(8)) muovi({mPrimoImporto}, 0, d);
            return;
        default:
            return;
    }
}

void PannelloModel::btnStampaRegClick() {
    // Saving takes the field values, writes them with mark 1 and makes them the new baseline.
    leggiCampi();
    PutRegVal();
    registrata = true;
    conferma();
}

bool PannelloModel::modificheInSospeso() const {
    // The test compares the fields, not cal, so edits not yet applied also count.
    return campi() != confermata;
}

bool PannelloModel::BitBtn16Click() {
    // Returns whether the panel may close: Yes saves, No brings back the baseline calibration and
    // markers, and any other answer keeps the panel open.
    if (!modificheInSospeso()) return true;
    switch (plat::messageDlg(kDomandaChiudi, plat::Icon::Question,
                             {plat::Button::Yes, plat::Button::No, plat::Button::Cancel})) {
        case plat::Button::Yes:
            btnStampaRegClick();
            return true;
        case plat::Button::No:
            cal = confermata;
            marcatori = marcatoriConfermati_;
            mostraCalibrazione();
            return true;
        default:
            return false;
    }
}

void PannelloModel::btnStampaTarClick() {
    leggiCampi();
    ProvaStampa();
}

void PannelloModel::ProvaStampa() {
    std::unique_ptr<Stampante> printer = stampante ? stampante() : nullptr;
    if (!printer || !printer->scegli(kTitoloProva)) return;
    // The fields are read again after the printer is chosen, in the same order as for a slip.
    leggiCampi();
    const CapacitaStampante caps = printer->capacita();
    predefinitaPer(caps);
    // A test print becomes the baseline, so closing right after it does not ask to save.
    conferma();
    // The marks on the page show where they land; the others are counted, so that the arrows
    // can bring them on.
    const SegniPannello segni = segniProva(cal);
    const FuoriArea fuori = fuoriArea(segni, cal, caps.horzRes, caps.vertRes);
    // Only the marks inside the page are printed, and nothing is printed if none are inside; the
    // warning shows whenever something falls outside, even after a print.
    const SegniPannello dentro = segniDentro(segni, cal, caps.horzRes, caps.vertRes);
    if (!dentro.segni.empty()) stampa(*printer, caps, dentro, kTitoloProva);
    if (!fuori.dentro()) plat::messageDlg(messaggioFuoriProva(fuori), plat::Icon::Warning);
}

}  // namespace schede
