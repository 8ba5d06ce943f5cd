#include "serie_model.h"

#include <ctime>
#include <exception>

#include "dialogs.h"
#include "errors.h"
#include "files.h"
#include "text.h"
#include "voci_estrazioni.h"

namespace serie {

namespace {

// The long time format hh:mm:ss of a time of day in seconds.
std::string testoOra(long long secondi) {
    secondi %= 24 * 3600;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", secondi / 3600, secondi / 60 % 60,
                  secondi % 60);
    return buf;
}

std::string oraLocale(std::chrono::system_clock::time_point t) {
    const std::time_t tt = std::chrono::system_clock::to_time_t(t);
    std::tm tm{};
    localtime_r(&tt, &tm);
    return testoOra(tm.tm_hour * 3600LL + tm.tm_min * 60 + tm.tm_sec);
}

}  // namespace

SerieModel::SerieModel(const arch::Archivio& a, const arch::GiorniEstrazione& g,
                       std::string cartella)
    : a_(a), cartella_(std::move(cartella)), s_(a, g) {
    dichiaraStampa();
}

std::vector<std::string> SerieModel::vociEstrazioni() const {
    std::vector<std::string> v;
    v.reserve(static_cast<std::size_t>(a_.TotEst));
    for (int i = 1; i <= a_.TotEst; ++i) v.push_back(arch::voceEstrazione(a_, i));
    return v;
}

void SerieModel::testoEstrazione(const std::string& testo) {
    ComboBox1 = -1;
    for (int i = 1; i <= a_.TotEst; ++i)
        if (a_.estDati(1, i) + " - " + a_.estDati(2, i) == testo) {
            ComboBox1 = i - 1;
            return;
        }
}

void SerieModel::FormCreate() {
    aSrRuo.fill(false);
    aSrRuo[1] = true;
    impostaTutti(true);
    GroupCombi = Combinazioni::Ambate;
    GroupDispo = Disposizione::unNumero;
    GroupAnalisi = Analisi::ritardo;
    ComboBox1 = a_.TotEst - 1;
}

void SerieModel::FormShow() {
    FormCreate();
    // Once shown, "modi rep" stays for the rest of the run.
    if (plat::fileExists(plat::findNoCase(cartella_, kMarcatore))) Button1 = true;
    // Back to the heading and one row; that row keeps its text.
    Grid1.rows.resize(2, std::vector<plat::Cell>(kColonneGrid1));
}

void SerieModel::RuotaButtonClick(int toggle) {
    if (toggle < 1 || toggle > kTutte) throw plat::RuntimeError(plat::msg::RangeCheck);
    aSrRuo.fill(false);
    aSrRuo[static_cast<std::size_t>(toggle)] = true;
}

void SerieModel::CheckBoxAllClick() {
    for (int m = 1; m <= 12; ++m) CheckBox[static_cast<std::size_t>(m)] = CheckBoxAll;
}

void SerieModel::impostaTutti(bool stato) {
    if (CheckBoxAll == stato) return;
    CheckBoxAll = stato;
    CheckBoxAllClick();
}

int SerieModel::ruotaScelta() const {
    for (int t = kTutte; t >= 1; --t)
        if (aSrRuo[static_cast<std::size_t>(t)]) return t;
    return 0;
}

std::string SerieModel::ruotaPagina() const {
    if (aSrRuo[kTutte]) return "tutte";
    for (int w = arch::kRuote; w >= 1; --w)
        if (aSrRuo[static_cast<std::size_t>(w)]) return arch::RuotaC[w];
    return "";
}

std::optional<ErroreCampo> SerieModel::controlla() const {
    // A text that is no number is the conversion error of the computation itself.
    const auto n = plat::tryStrToInt(Edit1);
    if (n && *n < 1)
        return ErroreCampo{"Edit1", "Le estrazioni da esaminare devono essere almeno 1."};
    return std::nullopt;
}

void SerieModel::AzzeraTutto() {
    Tempi = {};
    const bool freq = GroupAnalisi == Analisi::frequenza;
    Grid1 = grid1Vuota(freq);
    Grid2 = grid2Vuota(freq);
    GridPass = gridPassVuota();
    if (ridisegna) ridisegna();
}

void SerieModel::SegnaTempo(bool prima) {
    if (prima) {
        inizio = adesso();
        Tempi[0] = oraLocale(inizio);
    } else {
        fine = adesso();
        Tempi[1] = oraLocale(fine);
        Tempi[2] =
            testoOra(std::chrono::duration_cast<std::chrono::seconds>(fine - inizio).count());
    }
    if (ridisegna) ridisegna();
}

void SerieModel::nascondiOccupato() {
    // Hidden on screen before a box opens: a panel still drawn behind it would say that the
    // work goes on.
    PanelEla = false;
    if (ridisegna) ridisegna();
}

void SerieModel::btnCalcolClick() {
    if (auto e = controlla()) {
        plat::messageDlg(e->testo, plat::Icon::Warning);
        return;
    }
    PanelEla = true;
    try {
        AzzeraTutto();
        s_.SelezioneEstrazioni(CheckBox);
        const int ruota = ruotaScelta();
        const auto r = sceltaRicerca(GroupAnalisi, GroupDispo, GroupCombi, ruota == kTutte);
        if (!r || ruota == 0) {
            nascondiOccupato();
            plat::messageDlg("Le condizioni impostate \r\nnon sono previste.", plat::Icon::Warning);
            return;
        }
        SegnaTempo(true);
        const int c = ComboBox1 + 1;
        const int N = plat::strToInt(Edit1);
        switch (passoStatistiche(*r)) {
            case Passo::ambate:
                s_.RitFreAmbate(c);
                break;
            case Passo::ambi:
                s_.RitFreAmbi(c);
                break;
            case Passo::nessuno:
                break;
        }
        Esito e = s_.Calcola(*r, c, N, ruota);
        Grid1 = std::move(e.Grid1);
        Grid2 = std::move(e.Grid2);
        GridPass = std::move(e.GridPass);
        UnaSola = e.UnaSola;
        btnDettagli = e.dettagli;
        SegnaTempo(false);
        PanelEla = false;
        if (!e.senzaSerie.empty()) {
            nascondiOccupato();
            plat::messageDlg(messaggioNessunaSerie(e.senzaSerie), plat::Icon::Information);
        }
    } catch (const std::exception& e) {
        // The busy panel goes before the error box, not at the next computation.
        nascondiOccupato();
        plat::errorBox(e.what());
    }
}

void SerieModel::btnDetHtmlClick() {
    try {
        Dettaglio1(ruotaPagina(), Edit1, Grid2, Grid1.at(6, 1).text);
    } catch (const std::exception& e) {
        plat::errorBox(e.what());
    }
}

namespace {

// The grid's heading of column `col` (the band's table as last handed over).
std::string intestazione(const plat::CellTable& t, int col) {
    return t.rowCount() > 0 && col < t.cols ? t.at(col, 0).text : std::string();
}

}  // namespace

void SerieModel::dichiaraStampa() {
    // The result report: "titolo" and e0..e8, one record per row of the result grid. The
    // heading of the last column follows the grid's ("Ritardo" or "Freq.").
    report1_.text("titolo", kCaption);
    auto& righe = report1_.band("Band2").rows(1).counter(&StaX);
    for (int c = 0; c < kColonneGrid1; ++c) righe.column("e" + std::to_string(c), c);
    report1_.onBegin(
        [this] { report1_.setText("Memo18", intestazione(report1_.band("Band2").cells(), 8)); });

    // The detail report: e0..e7 of the detail rows; the five number boxes take the colours of
    // their cells ("Rit." or "Fr." likewise follows the grid).
    report2_.text("titolo", kCaption);
    auto& dettaglio = report2_.band("Band2").rows(1).counter(&StaX);
    for (int c = 0; c < kColonneGrid2; ++c) dettaglio.column("e" + std::to_string(c), c);
    for (int c = 1; c <= 5; ++c) dettaglio.fill("Memo2" + std::to_string(c), c);
    report2_.onBegin(
        [this] { report2_.setText("Memo17", intestazione(report2_.band("Band2").cells(), 7)); });
}

bool SerieModel::risultato() const {
    if (Grid1.at(0, 1).text.empty()) {
        plat::messageDlg("Per stampare occorre calcolare la previsione.", plat::Icon::Warning);
        return false;
    }
    return true;
}

bool SerieModel::btnStampaClick() {
    if (!risultato()) return false;
    report1_.band("Band2").table(Grid1);
    return true;
}

bool SerieModel::btnDetStampaClick() {
    if (!risultato()) return false;
    // Printed, a hit stays lime and a cycle yellow; any other colour is white.
    plat::CellTable t = Grid2;
    for (int r = 1; r < t.rowCount(); ++r)
        for (int c = 1; c <= 5 && c < t.cols; ++c) {
            uint32_t& x = t.at(c, r).colour;
            if (x != plat::clLime && x != plat::clYellow) x = plat::clWhite;
        }
    report2_.band("Band2").table(std::move(t));
    return true;
}

void SerieModel::frReport1GetValue(const std::string& ParName, std::string& ParValue) {
    ParValue = report1_.value(ParName);
}

void SerieModel::frReport2GetValue(const std::string& ParName, std::string& ParValue) {
    ParValue = report2_.value(ParName);
}

void SerieModel::frReport1DataSetWork(const std::string& BandName, int& RecordCount,
                                      plat::DataSetOperation Operation) {
    report1_.dataSetWork(BandName, RecordCount, Operation);
}

void SerieModel::frReport2DataSetWork(const std::string& BandName, int& RecordCount,
                                      plat::DataSetOperation Operation) {
    report2_.dataSetWork(BandName, RecordCount, Operation);
}

}  // namespace serie
