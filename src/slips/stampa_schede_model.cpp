/*
 * Implements the print manager model, which reads the calibration and page size from Lotto.ini,
 * loads the list of systems, and writes the calibration back when it is reloaded or destroyed.
 * Redraws go through Ridisegna, which needs the preview canvas and its two callbacks to be bound
 * first. A grid selection only starts a timer, and TimerTick does the redraw. The button handlers
 * first check the amounts, then call the dialogs and printer that the window supplies, and then
 * print slips, write a listing or rewrite the systems file.
 */
#include "stampa_schede_model.h"

#include <exception>

#include "dialogs.h"
#include "file_set.h"
#include "files.h"
#include "modifica_numeri.h"
#include "sistemi_csv.h"
#include "tabulato.h"
#include "text.h"

namespace schede {

StampaSchedeModel::StampaSchedeModel(const std::string& dir) : libreria(dir), dir_(dir) {
    // When the library reloads, the preview goes back to the first combination, because row 0 is
    // the grid header.
    libreria.ridisegna = [this] {
        rigaSistema = 1;
        Ridisegna();
    };
    // The settings must be read before LoadCsv so that the page size from the ini is used for the
    // first load.
    leggiImpostazioni();
    libreria.LoadCsv();
}

StampaSchedeModel::~StampaSchedeModel() {
    // A destructor must not throw, so a failed write is shown in an error box instead.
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
    // Saving before reading keeps the calibration edited in this window, since a plain re-read
    // would replace it with the values on disk.
    salvaImpostazioni();
    leggiImpostazioni();
    libreria.LoadCsv();
}

void StampaSchedeModel::Ridisegna() {
    // During calibration the preview shows the calibration sheet, so the slip is not drawn over
    // it.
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
    // Each tick redraws, and the timer stops once more than 500 ms have passed since the last
    // selection: a selection at 1300 keeps it running at 1500 (200 ms) and stops it at 1801 (501
    // ms).
    if (nowMs - ultimaSelezione_ > kRitardoMs) timerAttivo = false;
}

void StampaSchedeModel::UpD_EstrattoClick(std::string& field, bool su) {
    std::string before = field;
    GetDivisioneImporto(field, su ? Freccia::Su : Freccia::Giu, false);
    // A changed value counts as a field edit and gets its own redraw, so a step that changes the
    // field redraws twice and one that does not redraws once.
    if (field != before) Ridisegna();  // the field's change is an edit
    Ridisegna();
}

void StampaSchedeModel::UpD_Importo10Click(bool su) {
    // If passoPuntata10 gives no value, the stake is left as it is.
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
            // DiamSegni breaks out of the switch to the return below, and so does any value
            // outside the enumerators.
            break;
    }
    return c.edt_DiamSegni;
}

void StampaSchedeModel::calibraClick(CampoCalibrazione campo, bool aumenta) {
    std::string& field = campoCalibrazione(campo);
    // The value before the step is what frecciaCalibrazione uses to place the arrow.
    double before = valoreMM(field);
    field = passoCalibrazione(field, aumenta);
    // The field is stepped even when there is no preview, and only the drawing is skipped.
    if (!anteprima) return;
    if (azzeraAnteprima) azzeraAnteprima();
    // Arrow sizes are scaled to the preview's own pixel size.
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
    // The rows minus the header give the number of combinations on the page, with a floor of 1: a
    // grid of 4 rows gives 3.
    int righe = std::max(1, libreria.sgr_Sistema.rowCount() - 1);
    std::optional<SceltaStampa> scelta = tipoStampa ? tipoStampa(righe) : std::nullopt;
    if (!scelta) return std::nullopt;
    // A Tipo of 1 writes the listing and never asks for a printer.
    if (scelta->Tipo == 1) {
        StampaTabulato();
        return std::nullopt;
    }
    std::unique_ptr<Stampante> printer = stampante ? stampante() : nullptr;
    // The print dialog proposes a file named after the system printed.
    const std::string nome = libreria.GetDescrizioneSistema();
    if (!printer || !printer->scegli(nome.empty() ? "Stampa Sistema" : nome)) return std::nullopt;
    if (progresso.mostra) progresso.mostra(righe);
    int sent = 0;
    std::vector<std::string> files;
    try {
        // When printing to files, StampaSchede fills files, and the final message then says where
        // they are.
        sent = StampaSchede(*printer, disegno, stato.calibrazione, libreria.sgr_Sistema,
                            scelta->nScheda1, scelta->nScheda2, scelta->bTitolo,
                            {progresso.caption, progresso.step}, &files);
    } catch (...) {
        // The progress window is hidden before the exception is passed on, so a failed print does
        // not leave it open.
        if (progresso.nascondi) progresso.nascondi();
        throw;
    }
    if (progresso.nascondi) progresso.nascondi();
    std::string text = "Schede inviate alla stampante : " + plat::intToStr(sent);
    if (!files.empty()) text += "\r\n\r\n" + descriviFileSchede(files);
    plat::messageDlg(text, plat::Icon::Information);
    return std::nullopt;
}

void StampaSchedeModel::btnStampaProvaClick() {
    std::unique_ptr<Stampante> printer = stampante ? stampante() : nullptr;
    if (!printer || !printer->scegli("Scheda di prova calibrazione")) return;
    StampaProva(*printer, disegno, stato.calibrazione);
}

void StampaSchedeModel::btnSostituisciNumeriClick() {
    std::string path = libreria.GetNomeFileSistema(libreria.rigaLista);
    // Without a loaded system (none listed, or refused when read) a rewrite would empty the file.
    if (path.empty() || libreria.tslSistema.empty() || !modificaNumeri) return;
    std::vector<std::string> inGioco = numeriInGioco(libreria.sgr_Sistema);
    // MaxNum is the count of distinct numbers in play, and NSchede is the number of combination
    // rows on the page.
    auto nuovi = modificaNumeri(static_cast<int>(inGioco.size()),
                                libreria.sgr_Sistema.rowCount() - 1, inGioco);
    if (!nuovi) return;
    Sostituzione s = sostituisciNumeri(libreria.sgr_Sistema, libreria.tslSistema, inGioco, *nuovi,
                                       libreria.GetDescrizioneSistema());
    // The file is written before the grid and list change, so a failed write throws and leaves the
    // model as it was.
    scriviRighe(path, s.righeFile);
    libreria.sgr_Sistema = std::move(s.griglia);
    libreria.tslSistema = std::move(s.tslSistema);
    Ridisegna();
    plat::messageDlg("Numeri Sostituiti", plat::Icon::Information);
}

void StampaSchedeModel::btnVerificaVinciteClick() {
    if (controllaVincite) controllaVincite(libreria.sgr_Sistema);
}

void StampaSchedeModel::btnAiutoClick() {
    // The help file is looked up in the systems folder without regard to case.
    if (apri) apri(plat::findNoCase(libreria.FDirCSV, "Aiuto.chm"));
}

void StampaSchedeModel::StampaTabulato() {
    std::string path = libreria.GetNomeFileSistema(libreria.rigaLista);
    if (path.empty()) return;
    const plat::CellTable& lista = libreria.sgr_ListaSistemi;
    // Column 1 of the list row holds the slip count, and it is read only when that row and column
    // exist.
    std::string schede = libreria.rigaLista < lista.rowCount() && lista.cols > 1
                             ? lista.at(1, libreria.rigaLista).text
                             : std::string();
    std::string descrizione = libreria.GetDescrizioneSistema();
    TitoliTabulato titoli = titoliTabulato(descrizione, schede, stato.importi, stato.ruote,
                                           combinazioniPagina(libreria.sgr_Sistema));
    // The listing is named after the systems file and sits beside it: prova.csv gives prova.htm.
    std::string listing = nomeTabulato(path);
    plat::replacePage(listing,
                      plat::toCp1252(ReportSistema(descrizione, titoli, libreria.sgr_Sistema)));
    // The listing is opened only after replacePage returns, so a failed write opens nothing.
    if (apri) apri(listing);
}

}  // namespace schede
