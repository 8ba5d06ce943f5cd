#include "serie_model.h"

#include <ctime>
#include <exception>

#include "dialogs.h"
#include "errors.h"
#include "files.h"
#include "text.h"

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
    : a_(a), cartella_(std::move(cartella)), s_(a, g) {}

std::vector<std::string> SerieModel::vociEstrazioni() const {
    std::vector<std::string> v;
    v.reserve(static_cast<std::size_t>(a_.TotEst));
    for (int i = 1; i <= a_.TotEst; ++i) v.push_back(a_.estDati(1, i) + " - " + a_.estDati(2, i));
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
            PanelEla = false;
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
        if (!e.senzaSerie.empty())
            plat::messageDlg(messaggioNessunaSerie(e.senzaSerie), plat::Icon::Information);
    } catch (const std::exception& e) {
        // The busy panel goes with the error box, not at the next computation.
        PanelEla = false;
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

bool SerieModel::btnStampaClick() const {
    if (Grid1.at(0, 1).text.empty()) {
        plat::messageDlg("Per stampare occorre calcolare la previsione.", plat::Icon::Warning);
        return false;
    }
    return true;
}

std::string SerieModel::frReport1GetValue(const std::string& nome) const {
    if (nome == "titolo") return kCaption;
    if (nome.size() == 2 && nome[0] == 'e' && nome[1] >= '0' && nome[1] <= '8' && StaX >= 1 &&
        StaX < Grid1.rowCount())
        return Grid1.at(nome[1] - '0', StaX).text;
    return "";
}

std::string SerieModel::frReport2GetValue(const std::string& nome) const {
    if (nome == "titolo") return kCaption;
    if (nome.size() == 2 && nome[0] == 'e' && nome[1] >= '0' && nome[1] <= '7' && StaX >= 1 &&
        StaX < Grid2.rowCount())
        return Grid2.at(nome[1] - '0', StaX).text;
    return "";
}

std::array<uint32_t, 5> SerieModel::coloriMemo() const {
    std::array<uint32_t, 5> c;
    for (int i = 0; i < 5; ++i) {
        const uint32_t x =
            StaX >= 1 && StaX < Grid2.rowCount() ? Grid2.at(i + 1, StaX).colour : plat::clWhite;
        c[static_cast<std::size_t>(i)] =
            x == plat::clLime || x == plat::clYellow ? x : plat::clWhite;
    }
    return c;
}

}  // namespace serie
