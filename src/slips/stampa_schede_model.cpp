#include "stampa_schede_model.h"

#include <exception>

#include "dialogs.h"
#include "text.h"

namespace schede {

StampaSchedeModel::StampaSchedeModel(const std::string& dir) : libreria(dir), dir_(dir) {
    libreria.ridisegna = [this] {
        rigaSistema = 1;
        Ridisegna();
    };
    leggiImpostazioni();
    libreria.LoadCsv();
}

StampaSchedeModel::~StampaSchedeModel() {
    try {
        salvaImpostazioni();
    } catch (const std::exception& e) {
        plat::errorBox(e.what());
    }
}

void StampaSchedeModel::leggiImpostazioni() {
    impostazioni = leggiLottoIni(dir_);
    stato.calibrazione = impostazioni.calibrazione;
    libreria.nMaxRecPage = impostazioni.MaxRecPagina;
}

void StampaSchedeModel::salvaImpostazioni() {
    impostazioni.calibrazione = stato.calibrazione;
    scriviLottoIni(dir_, impostazioni);
}

void StampaSchedeModel::ricarica() {
    salvaImpostazioni();
    leggiImpostazioni();
    libreria.LoadCsv();
}

void StampaSchedeModel::Ridisegna() {
    if (disegno.calibraInCorso || !anteprima) return;
    if (azzeraAnteprima) azzeraAnteprima();
    disegno.DrawSegni(rigaSistema, libreria.sgr_Sistema, *anteprima, false);
    if (aggiornaAnteprima) aggiornaAnteprima();
}

void StampaSchedeModel::sgr_SistemaSelectCell(int row, int64_t nowMs) {
    rigaSistema = row;
    ultimaSelezione_ = nowMs;
    timerAttivo = true;
}

void StampaSchedeModel::TimerTick(int64_t nowMs) {
    Ridisegna();
    if (nowMs - ultimaSelezione_ > kRitardoMs) timerAttivo = false;
}

void StampaSchedeModel::UpD_EstrattoClick(std::string& field, bool su) {
    std::string before = field;
    GetDivisioneImporto(field, su ? Freccia::Su : Freccia::Giu, false);
    if (field != before) Ridisegna();  // the field's change is an edit
    Ridisegna();
}

void StampaSchedeModel::UpD_Importo10Click(bool su) {
    if (auto stake = passoPuntata10(stato.lotto10.Edt_Importo10, su))
        stato.lotto10.Edt_Importo10 = *stake;
    Ridisegna();
}

std::string& StampaSchedeModel::campoCalibrazione(CampoCalibrazione campo) {
    ValoriCalibrazione& c = stato.calibrazione;
    switch (campo) {
        case CampoCalibrazione::MargineSx:
            return c.edt_MargineSx;
        case CampoCalibrazione::MargineSup:
            return c.edt_MargineSup;
        case CampoCalibrazione::DistanzaCol:
            return c.edt_DistanzaCol;
        case CampoCalibrazione::DistanzaRighe:
            return c.edt_DistanzaRighe;
        case CampoCalibrazione::DiamSegni:
            break;
    }
    return c.edt_DiamSegni;
}

void StampaSchedeModel::calibraClick(CampoCalibrazione campo, bool aumenta) {
    std::string& field = campoCalibrazione(campo);
    double before = valoreMM(field);
    field = passoCalibrazione(field, aumenta);
    if (!anteprima) return;
    if (azzeraAnteprima) azzeraAnteprima();
    Densita px = densitaAnteprima(anteprima->width(), anteprima->height());
    if (auto a = frecciaCalibrazione(campo, aumenta, before, px))
        DrawArrow(*anteprima, a->x1, a->y1, a->x2, a->y2, a->colour);
    disegno.DrawCalibra(*anteprima, false);
    if (aggiornaAnteprima) aggiornaAnteprima();
}

std::optional<CampoImporto> StampaSchedeModel::btnStampaSistemaClick() {
    if (auto e = controllaImporti(stato.importi)) {
        plat::messageDlg(e->testo, plat::Icon::Warning);
        return e->campo;
    }
    int righe = std::max(1, libreria.sgr_Sistema.rowCount() - 1);
    std::optional<SceltaStampa> scelta = tipoStampa ? tipoStampa(righe) : std::nullopt;
    if (!scelta) return std::nullopt;
    if (scelta->Tipo == 1) {
        plat::messageDlg("Stampa Tabulato non ancora disponibile", plat::Icon::Information);
        return std::nullopt;
    }
    std::unique_ptr<Stampante> printer = stampante ? stampante() : nullptr;
    if (!printer || !printer->scegli("Stampa Sistema")) return std::nullopt;
    if (progresso.mostra) progresso.mostra(righe);
    int sent = 0;
    try {
        sent = StampaSchede(*printer, disegno, stato.calibrazione, libreria.sgr_Sistema,
                            scelta->nScheda1, scelta->nScheda2, scelta->bTitolo,
                            {progresso.caption, progresso.step});
    } catch (...) {
        if (progresso.nascondi) progresso.nascondi();
        throw;
    }
    if (progresso.nascondi) progresso.nascondi();
    plat::messageDlg("Schede inviate alla stampante : " + plat::intToStr(sent),
                     plat::Icon::Information);
    return std::nullopt;
}

void StampaSchedeModel::btnStampaProvaClick() {
    std::unique_ptr<Stampante> printer = stampante ? stampante() : nullptr;
    if (!printer || !printer->scegli("Scheda di prova calibrazione")) return;
    StampaProva(*printer, disegno, stato.calibrazione);
}

}  // namespace schede
