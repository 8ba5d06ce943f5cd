#include "pannello_model.h"

#include <algorithm>
#include <vector>

#include "dialogs.h"
#include "text.h"

namespace schede {

void PannelloModel::GetRegVal() {
    if (RegProgKey.empty()) return;
    if (!registro_.esiste(RegProgKey)) PutRegDef();
    const CalibrazionePannello def;
    for (const ValoreTaratura& v : kValoriTaratura)
        cal.*v.globale = registro_.leggi(RegProgKey, v.nome).value_or(def.*v.globale);
}

void PannelloModel::PutRegDef() {
    if (RegProgKey.empty()) return;
    const CalibrazionePannello def;
    for (const ValoreTaratura& v : kValoriTaratura)
        registro_.scrivi(RegProgKey, v.nome, def.*v.globale);
}

void PannelloModel::PutRegVal() {
    if (RegProgKey.empty()) return;
    for (const ValoreTaratura& v : kValoriTaratura)
        registro_.scrivi(RegProgKey, v.nome, cal.*v.globale);
}

void PannelloModel::mostraCalibrazione() {
    for (const ValoreTaratura& v : kValoriTaratura) EditS[v.campo] = cal.*v.globale;
}

void PannelloModel::leggiCampi() {
    for (const ValoreTaratura& v : kValoriTaratura) cal.*v.globale = EditS[v.campo];
}

void PannelloModel::StampaProcedi() {
    AzzeraNumeri();
    AzzeraRuote();
    AzzeraImporti();
    CurrencyEditClick();
    for (const ValoreTaratura& v : kValoriTaratura) maxS[v.campo] = EditS[v.campo] + 4000;
}

void PannelloModel::StaNumGriSelectCell(int col, int row) {
    if (col < 0 || col > 9 || row < 0 || row > 8) return;
    const int n = row * 10 + col + 1;
    if (aStaNum[n]) {
        aStaNum[n] = false;
        --nStaNum;
        return;
    }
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

std::optional<std::string> PannelloModel::controlla() const {
    Importo totale = 0;
    bool importo = false;
    for (Importo a : importi) {
        totale += a;
        importo = importo || a != 0;
    }
    if (totale < kEuro / 2) return "Attenzione.\r\nLa giocata minima e' 50 centesimi.";
    if (totale > 200 * kEuro)
        return "Attenzione.\r\nImporto totale superiore al massimo consentito.";
    if (Importo f = totale % kEuro; f != 0 && f != kEuro / 2)
        return "Attenzione.\r\nLa giocata totale deve essere un multiplo di 50 centesimi.";
    if (!importo) return "Attenzione!\r\nBisogna indicare gli importi per tipo della giocata.";
    bool ruota = false;
    for (bool b : CheckListRuote) ruota = ruota || b;
    if (!ruota && !Tutte) return "Attenzione!\r\nBisogna indicare almeno una ruota.";
    if (ruota && Tutte)
        return "Attenzione.\r\nNon e' possibile indicare 'Tutte' \r\nassieme alle singole ruote.";
    if (nStaNum == 0) return "Attenzione!\r\nBisogna indicare almeno un numero.";
    return std::nullopt;
}

void PannelloModel::calcolaCaselle() {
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
    if (!printer || !printer->scegli(kTitoloScheda)) return;
    calcolaCaselle();
    GiocataPannello g;
    for (int n = 0; n <= 90; ++n) g.aStaNum[n] = aStaNum[n];
    for (int i = 0; i < 10; ++i) g.ruote[i] = CheckListRuote[i];
    g.Tutte = Tutte;
    g.Nazionale = Nazionale;
    for (int k = 0; k < kCaselleTotale; ++k) g.aStaTot[k] = aStaTot[k];
    for (int k = 0; k < kCaselleGiocata; ++k)
        for (int j = 0; j < kColonneGiocata; ++j) g.aStaImp[k][j] = aStaImp[k][j];
    const SegniPannello segni = segniScheda(cal, g);
    const CapacitaStampante caps = printer->capacita();
    // A slip with a mark off the page would be played wrong: it is not printed.
    const FuoriArea fuori = fuoriArea(segni, cal, caps.horzRes, caps.vertRes);
    if (!fuori.dentro()) {
        plat::messageDlg(messaggioFuoriScheda(fuori), plat::Icon::Warning);
        return;
    }
    stampa(*printer, caps, segni, kTitoloScheda);
}

namespace {

std::string elenco(const std::vector<std::string>& parti, const char* sep, const char* ultimo) {
    std::string out;
    for (std::size_t k = 0; k < parti.size(); ++k) {
        if (k > 0) out += k + 1 == parti.size() ? ultimo : sep;
        out += parti[k];
    }
    return out;
}

// "8 segni su 199 cadono fuori dall'area stampabile della stampante (8 oltre il bordo
// sinistro)", and the same of the caption.
std::string descrizione(const FuoriArea& f) {
    const std::string area = " fuori dall'area stampabile della stampante";
    std::string out;
    if (f.fuori > 0) {
        out = plat::intToStr(f.fuori) + (f.fuori == 1 ? " segno su " : " segni su ") +
              plat::intToStr(f.segni) + (f.fuori == 1 ? " cade" : " cadono") + area;
        std::vector<std::string> lati;
        auto lato = [&](int n, const char* bordo) {
            if (n > 0) lati.push_back(plat::intToStr(n) + " oltre il bordo " + bordo);
        };
        lato(f.sinistra, "sinistro");
        lato(f.destra, "destro");
        lato(f.sopra, "superiore");
        lato(f.sotto, "inferiore");
        if (!lati.empty()) out += " (" + elenco(lati, ", ", ", ") + ")";
    }
    if (f.didascalia) {
        std::vector<std::string> bordi;
        if (f.didascaliaSinistra) bordi.push_back("sinistro");
        if (f.didascaliaDestra) bordi.push_back("destro");
        if (f.didascaliaSopra) bordi.push_back("superiore");
        if (f.didascaliaSotto) bordi.push_back("inferiore");
        const std::string lati = " (oltre il bordo " + elenco(bordi, ", ", " e ") + ")";
        const std::string scritta =
            std::string("la scritta \"") + PannelloModel::kTitoloScheda + "\"";
        out +=
            out.empty() ? scritta + " cade" + area + lati : "; cade fuori anche " + scritta + lati;
    }
    return out;
}

// Which way the marks must go: "{chi} spostare i segni verso destra e verso il basso."
std::string direzione(const FuoriArea& f, const std::string& chi) {
    const bool sx = f.sinistra > 0 || f.didascaliaSinistra, dx = f.destra > 0 || f.didascaliaDestra;
    const bool su = f.sopra > 0 || f.didascaliaSopra, giu = f.sotto > 0 || f.didascaliaSotto;
    std::vector<std::string> verso;
    if (sx != dx) verso.push_back(sx ? "verso destra" : "verso sinistra");
    if (su != giu) verso.push_back(su ? "verso il basso" : "verso l'alto");
    const std::string sposta = elenco(verso, " e ", " e ");
    if ((sx && dx) || (su && giu))
        return chi + " avvicinare i segni tra loro o ridurne la larghezza" +
               (sposta.empty() ? std::string() : ", e spostarli " + sposta) + ".";
    if (sposta.empty()) return chi + " correggere la larghezza dei marcatori.";
    return chi + " spostare i segni " + sposta + ".";
}

}  // namespace

std::string PannelloModel::messaggioFuoriScheda(const FuoriArea& f) {
    return "Attenzione.\r\nLa scheda non viene stampata: " + descrizione(f) + ".\r\n" +
           direzione(f, "Con il pulsante \"Taratura\"");
}

std::string PannelloModel::messaggioFuoriProva(const FuoriArea& f) {
    return std::string(kTitoloProva) + ": " + descrizione(f) +
           (f.fuori == 1 ? " e non è stato stampato" : " e non sono stati stampati") + ".\r\n" +
           direzione(f, "Con le frecce");
}

void PannelloModel::stampa(Stampante& printer, const CapacitaStampante& caps,
                           const SegniPannello& segni, const std::string& title) {
    printer.BeginDoc(title);
    try {
        std::unique_ptr<Canvas> page = printer.nuovaImmagine(caps.horzRes, caps.vertRes);
        disegnaSegni(*page, segni, cal, caps.resY);
        printer.disegna(*page, 0, 0);
    } catch (...) {
        printer.EndDoc();
        throw;
    }
    printer.EndDoc();
}

void PannelloModel::BitBtn15Click() {
    mostraCalibrazione();
}

void PannelloModel::muovi(std::initializer_list<int> quali, int dx, int dy) {
    for (int m : quali) {
        marcatori[static_cast<std::size_t>(m)].x += dx;
        marcatori[static_cast<std::size_t>(m)].y += dy;
    }
}

void PannelloModel::UpDownClick(int campo, bool su) {
    auto passo = [&](int k) {
        const int prima = EditS[k];
        EditS[k] = su ? std::min(EditS[k] + 1, std::max(maxS[k], EditS[k]))
                      : std::max(EditS[k] - 1, std::min(0, EditS[k]));
        return EditS[k] != prima;
    };
    const int d = su ? 1 : -1;
    const std::initializer_list<int> tutti = {
        mPrimoNumero, mSecondaRiga,  mColonnaLontana, mColonnaSistemi, mColonnaMultipli,
        mRuote,       mPrimoImporto, mTutte,          mNazionale,      mDidascalia};
    switch (campo) {
        case 1:
            if (passo(1)) muovi(tutti, d, 0);
            return;
        case 2:
            if (passo(2)) muovi({mColonnaLontana, mColonnaSistemi, mColonnaMultipli}, -d, 0);
            return;
        case 3:
            // Wheels and amounts follow the first row.
            if (passo(3)) {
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
    leggiCampi();
    PutRegVal();
}

void PannelloModel::btnStampaTarClick() {
    leggiCampi();
    ProvaStampa();
}

void PannelloModel::ProvaStampa() {
    std::unique_ptr<Stampante> printer = stampante ? stampante() : nullptr;
    if (!printer || !printer->scegli(kTitoloProva)) return;
    leggiCampi();
    // The marks on the page show where they land; the others are counted, so that the arrows
    // can bring them on.
    const SegniPannello segni = segniProva(cal);
    const CapacitaStampante caps = printer->capacita();
    const FuoriArea fuori = fuoriArea(segni, cal, caps.horzRes, caps.vertRes);
    const SegniPannello dentro = segniDentro(segni, cal, caps.horzRes, caps.vertRes);
    if (!dentro.segni.empty()) stampa(*printer, caps, dentro, kTitoloProva);
    if (!fuori.dentro()) plat::messageDlg(messaggioFuoriProva(fuori), plat::Icon::Warning);
}

}  // namespace schede
