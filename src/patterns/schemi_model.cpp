/*
 * Connects one pattern-technique window's controls to the shared engine while keeping its own
 * result. opzioni() turns the control fields into the engine's options. "Calcola previsione" first
 * searches into this window's grid, then verifies with the follow-up length from Edit1 and copies
 * the totals. "La Migliore!" uses one engine pass over every candidate when the checks and Edit1
 * allow it; otherwise it repeats the plain button per candidate. The constructor binds the report
 * host to the result grid, with StaX as its row cursor.
 */
#include "schemi_model.h"

#include "dialogs.h"
#include "pagina_cinquine.h"
#include "text.h"

namespace schemi {

SchemiModel::SchemiModel(Regola r, const arch::Archivio& archivio, Schemi& engine)
    : regola(r), Items(archivio), a_(archivio), s_(engine) {
    r_.regola = r;
    r_.archivio = &archivio;
    report_.computed("titolo", [this] { return std::string(caption(regola)); });
    // Band2 walks the result grid from row 1, past the header, and keeps the current row in StaX.
    // Field e<c> reads column c of that row.
    auto& righe = report_.band("Band2").rows(1).counter(&StaX);
    for (int c = 0; c < Risultato::kColonne; ++c) righe.column("e" + std::to_string(c), c);
}

std::string SchemiModel::NumGriCell(int col, int row) const {
    return plat::intToStr(parametroDi(col, row));
}

uint32_t SchemiModel::NumGriColour(int col, int row) const {
    return parametroDi(col, row) == scelto ? plat::clYellow : plat::clWhite;
}

Opzioni SchemiModel::opzioni() const {
    Opzioni o;
    o.parametro = scelto;
    // Item i − 1 is draw i, so adding one gives the draw number. No selection (−1) becomes draw 0.
    o.prima = ComboBox1 + 1;
    o.ultima = ComboBox2 + 1;
    for (int p = 1; p <= 5; ++p) o.posizione[p] = Check[p];
    o.ruoteConsecutive = RuoteConsecutive;
    o.ambata = CheckAmbata;
    o.ambo = CheckAmbo;
    o.terno = CheckTerno;
    o.ripetuti = Ripetuti;
    for (int k = 3; k <= 6; ++k) o.dimensione[k] = CheckRice[k];
    return o;
}

void SchemiModel::FormCreate() {
    // Reloads the engine, so draws added while the window was hidden count in the next search.
    s_.ricarica();
    Items.aggiorna();
    const int n = static_cast<int>(Items.size());
    ComboBox2 = n - 1;
    // Example: with 200 draws the start is item 200 − distanzaPrima − 1, that is draw 200 −
    // distanzaPrima. With fewer draws than the offset, nothing is selected.
    const int prima = a_.TotEst - distanzaPrima(regola) - 1;
    ComboBox1 = prima >= 0 && prima < n ? prima : -1;
    Edit1 = "7";
    // Only "18 Cinquine" drops its result and page on a show and ticks every dimension and
    // Ripetuti again. The other rules keep their ticks.
    if (regola == Regola::Cinquine18) {
        r_.svuota();
        pagina_ = false;
        for (int k = 3; k <= 6; ++k) CheckRice[k] = true;
        Ripetuti = true;
    }
    seleziona(0);
    r_.RowCount = 2;
}

void SchemiModel::NumGriSelectCell(int col, int row) {
    if (col < 0 || col >= NumGriCols() || row < 0 || row >= NumGriRows()) return;
    // Clicking the chosen cell again clears the choice, so at most one parameter is chosen.
    const int k = parametroDi(col, row);
    seleziona(k == scelto ? 0 : k);
}

void SchemiModel::CheckAllClick() {
    for (int p = 1; p <= 5; ++p) Check[p] = CheckAll;
}

void SchemiModel::dopoVerifica() {
    // The occurrences come from the engine's shared table. This must therefore run right after
    // this window's own verification, before any other window searches.
    MigTo = s_.tavola().NumTecTro;
    MigPo = r_.totali.positive;
    pagina_ = regola == Regola::Cinquine18;
}

void SchemiModel::btn1Click() {
    // Cleared first, so a stopped search leaves no page to write.
    pagina_ = false;
    const Opzioni o = opzioni();
    Errore e;
    // On a failed check only the message shows, and MigTo/MigPo keep the previous verification's
    // values. An overflowing table zeroes them.
    switch (s_.Cerca1(regola, o, r_, &e)) {
        case Schemi::Stato::NonValido:
            plat::showMessage(e.testo);
            return;
        case Schemi::Stato::Pieno:
            MigTo = MigPo = 0;
            plat::showMessage(msg::Pieno);
            return;
        case Schemi::Stato::Fatto:
            break;
    }
    // Edit1 is read only after a successful search, so a failed check shows its message instead of
    // the conversion error. A non-integer throws here, before verification. A negative value is
    // passed on as it stands.
    const int n = plat::strToInt(Edit1);
    s_.Verifica(regola, o, n, r_);
    dopoVerifica();
}

int SchemiModel::btnMiglioreClick() {
    Opzioni o = opzioni();
    // Any nonzero parameter makes the check cover only the other options, since every candidate
    // gets tried.
    o.parametro = 1;
    const bool valide = !valida(regola, o).has_value();
    const std::optional<int32_t> n = plat::tryStrToInt(Edit1);
    if (!valide || !n) {
        // Every trial stops as "Calcola previsione" would (a message each, or the conversion
        // error at the first), so the trials run one by one.
        double best = 0;
        int scelta = 1;
        for (int k = 1; k <= candidati(regola); ++k) {
            seleziona(k);
            btn1Click();
            if (MigTo <= 0 && MigPo <= 0) continue;
            // Example: 3 positives over 4 occurrences score 75. Only a strictly higher score
            // replaces the best, so the lowest candidate wins a tie, and candidate 1 stays when
            // nothing scores above 0.
            const double score = static_cast<double>(MigPo) * 100.0 / MigTo;
            if (score > best) best = score, scelta = k;
        }
        seleziona(scelta);
        btn1Click();
        return scelta;
    }
    pagina_ = false;
    // One engine pass scores every candidate. Each trial that would overflow the table shows one
    // message.
    const Schemi::Scelta sc = s_.Migliore(regola, o, *n, r_);
    for (std::size_t i = 0; i < sc.pieni.size(); ++i) plat::showMessage(msg::Pieno);
    seleziona(sc.scelta);
    if (sc.ultimo == Schemi::Stato::Pieno) {
        MigTo = MigPo = 0;
        plat::showMessage(msg::Pieno);
    } else {
        dopoVerifica();
    }
    return sc.scelta;
}

bool SchemiModel::btnStampaClick() {
    // Cell (0, 1) is the first result row's first column. It is empty until a search has filled
    // the grid.
    if (r_.Cells(0, 1).empty()) {
        plat::messageDlg(msg::Stampa, plat::Icon::Warning);
        return false;
    }
    // The rows the grid shows: after a show only the first stays visible, and prints.
    report_.band("Band2").table(r_.Grid1());
    return true;
}

void SchemiModel::frReport1GetValue(const std::string& ParName, std::string& ParValue) {
    // A name the host doesn't know, such as a column past the grid, yields an empty text.
    ParValue = report_.value(ParName);
}

void SchemiModel::frReport1DataSetWork(const std::string& BandName, int& RecordCount,
                                       plat::DataSetOperation Operation) {
    report_.dataSetWork(BandName, RecordCount, Operation);
}

void SchemiModel::Office97Button1Click() {
    if (regola != Regola::Cinquine18) return;
    // Only this window's own verification sets the flag, and the page is built from r_, so another
    // window's later search leaves it unchanged.
    if (!pagina_) {
        plat::messageDlg(msg::Pagina, plat::Icon::Warning);
        return;
    }
    Html(r_, cartellaPagina);
}

}  // namespace schemi
