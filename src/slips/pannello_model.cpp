#include "pannello_model.h"

#include <algorithm>

#include "dialogs.h"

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
    stampa(*printer, segniScheda(cal, g), kTitoloScheda);
}

void PannelloModel::stampa(Stampante& printer, const SegniPannello& segni,
                           const std::string& title) {
    const CapacitaStampante caps = printer.capacita();
    if (!dentroArea(segni, cal, caps.horzRes, caps.vertRes)) {
        plat::messageDlg(kFuoriArea, plat::Icon::Warning);
        return;
    }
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
    stampa(*printer, segniProva(cal), kTitoloProva);
}

}  // namespace schede
