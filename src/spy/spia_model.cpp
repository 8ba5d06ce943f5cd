/*
 * Holds the state of the spy-numbers window and answers its handlers. The colours of the spy grid
 * decide which spies are chosen: SpiaSintet rebuilds aScenum and NumSce from them, ranks the
 * numbers drawn after the spies and fills the frequency and candidate grids. btnSpiaSviSisClick
 * then reads the base back from the aqua candidate cells, develops it at the level of "Riduzione"
 * and fills the column grid. A new spy, wheel, range or look-ahead empties all three grids through
 * CancellaGriglie, but "Cancella Tutto" does not; the report reads this state through lambdas only
 * when asked.
 */
#include "spia_model.h"

#include <algorithm>

#include "dialogs.h"
#include "text.h"

namespace spia {

const char* const kRiduzioni[4] = {"Integrale", "Ridotto -1", "Ridotto -2", "Ridotto -3"};
const char* const kSistemaStampa[4] = {"integrale", "ridotto -1", "ridotto -2", "ridotto -3"};

namespace {

void avvisa(const std::string& testo, plat::Button b = plat::Button::Ok) {
    plat::messageDlg(testo, plat::Icon::Warning, {b});
}

}  // namespace

// Starts from empty grids, declares the report values once (each lambda reads this object when
// asked), then sets the default range, wheel and no spies.
SpiaModel::SpiaModel(const arch::Archivio& a) : a_(a) {
    sceNumColour_.fill(plat::clWhite);
    gridNum_ = GridNumVuota();
    gridSist_ = GridSistVuota();
    sistGrid_ = spia::SistGrid({});
    dichiaraStampa();
    FormCreate();
}

// Cells outside the 10 by 9 grid read white; otherwise the colour of the cell's number, e.g. (2,
// 4) gives 43.
uint32_t SpiaModel::SceNumColour(int col, int row) const {
    if (col < 0 || col > 9 || row < 0 || row > 8) return plat::clWhite;
    return sceNumColour_[static_cast<std::size_t>(SceNumNumero(col, row))];
}

std::vector<std::string> SpiaModel::ComboItems() const {
    std::vector<std::string> voci;
    voci.reserve(static_cast<std::size_t>(std::max(a_.TotEst, 0)));
    for (int i = 1; i <= a_.TotEst; ++i)
        voci.push_back(a_.estDati(1, i) + " - " + a_.estDati(2, i));
    return voci;
}

// Sets only the range, the spies and the wheel; Edit1 and RadioRidu2 survive, so a new show keeps
// the look-ahead. With 1,000 draws the first box gets item 945 (draw 946) and the second item 999
// (draw 1000): the last 55 draws.
void SpiaModel::FormCreate() {
    // Fewer than 55 draws leave the first box without a choice, as a list does for an index
    // before its first item.
    ComboBox1 = a_.TotEst - 55 >= 0 ? a_.TotEst - 55 : -1;
    ComboBox2 = a_.TotEst - 1;
    sceNumColour_.fill(plat::clWhite);
    aScenum.fill(false);
    SpiaRuoAtt = 1;
}

void SpiaModel::FormShow() {
    FormCreate();
    InizializzaNumSpia();
}

// Only rows 0 and 1 hold candidates. After the base is unmarked, "Riduzione" returns to item 1:
// from another item RadioRidu2Click redevelops the empty base into no column, while on item 1
// already nothing is developed and the previous columns stay.
void SpiaModel::InizializzaNumSpia() {
    nSceNum = 0;
    nFlagSist = 0;
    Label5 = plat::intToStr(nFlagSist);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < gridSist_.cols; ++c) gridSist_.at(c, r).colour = plat::clWhite;
    if (RadioRidu2 != 1)
        RadioRidu2Click(1);
    else
        RadioRidu2 = 1;
}

// A coloured cell turns white; a white one turns aqua while fewer than 24 are chosen. A refused
// 25th returns before CancellaGriglie, so the results stay.
void SpiaModel::SceNumSelectCell(int col, int row) {
    if (col < 0 || col > 9 || row < 0 || row > 8) return;
    const int n = SceNumNumero(col, row);
    uint32_t& colore = sceNumColour_[static_cast<std::size_t>(n)];
    if (colore != plat::clWhite) {
        colore = plat::clWhite;
        aScenum[static_cast<std::size_t>(n)] = false;
        --nSceNum;
    } else if (nSceNum < kMaxSpie) {
        colore = plat::clAqua;
        aScenum[static_cast<std::size_t>(n)] = true;
        ++nSceNum;
    } else {
        avvisa("troppi numeri!", plat::Button::Yes);
        return;
    }
    CancellaGriglie();
}

// Clears the spies but not the grids, so the last results and columns stay shown.
void SpiaModel::Office97Button1Click() {
    sceNumColour_.fill(plat::clWhite);
    aScenum.fill(false);
    nSceNum = 0;
}

// A wheel outside 1..kRuote is ignored; choosing the current wheel again still empties the
// results.
void SpiaModel::btnRuota1Click(int w) {
    if (w < 1 || w > arch::kRuote) return;
    SpiaRuoAtt = w;
    CancellaGriglie();
}

void SpiaModel::ComboBox1Change(int index) {
    ComboBox1 = index >= 0 && index < a_.TotEst ? index : -1;
    CancellaGriglie();
}

void SpiaModel::ComboBox2Change(int index) {
    ComboBox2 = index >= 0 && index < a_.TotEst ? index : -1;
    CancellaGriglie();
}

void SpiaModel::UpDown9Click() {
    CancellaGriglie();
}

void SpiaModel::CancellaGriglie() {
    gridNum_ = GridNumVuota();
    gridSist_ = GridSistVuota();
    aTro_.clear();
    nTro = 0;
    sistGrid_ = spia::SistGrid(aTro_);
}

// Sviluppa is cleared first, so a refusal or the conversion error inside SpiaSintet skips the
// development and leaves the previous columns untouched.
void SpiaModel::btnElaNumeriClick() {
    Sviluppa = false;
    Panel29Visible = false;
    SpiaSintet();
    if (Sviluppa) btnSpiaSviSisClick();
}

void SpiaModel::SpiaSintet() {
    // Both grids are emptied before any check, so a refusal or a look-ahead that is no whole
    // number leaves them empty.
    gridSist_ = GridSistVuota();
    gridNum_ = GridNumVuota();
    nFlagSist = 0;

    aScenum.fill(false);
    for (std::string& t : NumSce) t.clear();
    nSceNum = 0;
    // Scanning 1..90 fills NumSce[1..nSceNum] ascending: spies clicked 33 then 7 give "7", "33";
    // later slots stay empty for the report.
    for (int n = 1; n <= 90; ++n) {
        if (sceNumColour_[static_cast<std::size_t>(n)] == plat::clWhite) continue;
        aScenum[static_cast<std::size_t>(n)] = true;
        ++nSceNum;
        NumSce[static_cast<std::size_t>(nSceNum)] = plat::intToStr(n);
    }
    if (nSceNum == 0) {
        avvisa("Indicare almeno un numero!");
        return;
    }
    // Box items are zero-based and draws one-based. A range of one draw, first equal to last, is
    // accepted.
    const int first = ComboBox1 + 1;
    const int last = ComboBox2 + 1;
    if (last < first) {
        avvisa("Data iniziale successiva data finale!");
        return;
    }
    const int N = plat::strToInt(Edit1);
    GenDis = 5;
    const std::vector<Frequenza> f =
        Classifica(spia::SpiaSintet(a_, aScenum, SpiaRuoAtt, first, last, N));
    gridNum_ = spia::GridNum(f);
    gridSist_ = spia::GridSist(f);
    // GridSist marks at most the first 13 candidates aqua, so a ranking of 9 numbers gives a base
    // of 9; an empty ranking leaves Label5 for the development to reset.
    nFlagSist = static_cast<int>(std::min<std::size_t>(f.size(), kBase));
    if (nFlagSist > 0) Label5 = plat::intToStr(nFlagSist);
    Sviluppa = true;
}

void SpiaModel::btnSpiaSviSisClick() {
    SistDispo = 5;
    SistRidu = 5 - RadioRidu2;
    Sistema5numeri();
    MostraColonne();
}

void SpiaModel::RadioRidu2Click(int index) {
    if (index < 0 || index > 3) return;
    RadioRidu2 = index;
    SistRidu = SistDispo - index;
    btnSpiaSviSisClick();
}

void SpiaModel::Sistema5numeri() {
    std::array<bool, 91> base{};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < gridSist_.cols; ++c) {
            const plat::Cell& cella = gridSist_.at(c, r);
            if (cella.colour != plat::clAqua) continue;
            const auto n = plat::tryStrToInt(cella.text);
            if (n && *n >= 1 && *n <= 90) base[static_cast<std::size_t>(*n)] = true;
        }
    nFlagSist = 0;
    for (int n = 1; n <= 90; ++n)
        if (base[static_cast<std::size_t>(n)]) NumSist[static_cast<std::size_t>(++nFlagSist)] = n;
    Label5 = plat::intToStr(nFlagSist);
    // Label5 already shows the new count, while aTro_, nTro and Label9 keep the previous
    // development.
    if (troppoGrande(nFlagSist, SistRidu)) {
        avvisa(kTroppeColonne);
        return;
    }
    aTro_ = spia::Sistema5numeri(
        std::span<const int>(NumSist.data() + 1, static_cast<std::size_t>(nFlagSist)), SistRidu);
    nTro = static_cast<int>(aTro_.size());
    Label9 = plat::intToStr(nTro);
}

void SpiaModel::MostraColonne() {
    sistGrid_ = spia::SistGrid(aTro_);
}

// Clicks outside the grid or on empty cells do nothing. Adding stops once 23 are marked and
// removing once 5 are; each accepted change redevelops at the current level.
void SpiaModel::GridSistSelectCell(int col, int row) {
    if (row < 0 || row >= gridSist_.rowCount() || col < 0 || col >= gridSist_.cols) return;
    plat::Cell& cella = gridSist_.at(col, row);
    if (cella.text.empty()) return;
    if (cella.colour != plat::clAqua) {
        if (nFlagSist > kMaxBase - 1) {
            avvisa("troppi numeri!", plat::Button::Yes);
            return;
        }
        cella.colour = plat::clAqua;
        ++nFlagSist;
    } else {
        if (nFlagSist < kMinBase + 1) {
            avvisa("Numeri insufficienti per lo sviluppo del sistema", plat::Button::Yes);
            return;
        }
        cella.colour = plat::clWhite;
        --nFlagSist;
    }
    Label5 = plat::intToStr(nFlagSist);
    btnSpiaSviSisClick();
}

// Passes grid columns 2..6, the five numbers of each column; nothing happens until the owner sets
// DoSalvaSistema.
void SpiaModel::btnStaSchedClick() {
    if (DoSalvaSistema) DoSalvaSistema(sistGrid_, 2, 6);
}

bool SpiaModel::btnStampaClick() {
    // Cell (2, 1) holds the first number of the first column, so it is empty when no column was
    // developed.
    if (sistGrid_.rowCount() < 2 || sistGrid_.at(2, 1).text.empty()) {
        avvisa("Per stampare occorre calcolare la previsione.");
        return false;
    }
    report_.band("Band2").table(sistGrid_);
    return true;
}

// Every value is a lambda over this object, so the printout shows the state at print time; the
// spies carry a trailing space so the template prints them side by side.
void SpiaModel::dichiaraStampa() {
    report_.computed("Titolo", [] { return std::string(kTitolo); });
    report_.computed("sistema", [this] {
        return RadioRidu2 >= 0 && RadioRidu2 <= 3 ? std::string(kSistemaStampa[RadioRidu2])
                                                  : std::string();
    });
    report_.computed("colonne", [this] { return Label9; });
    report_.computed("QuantiSistema", [this] { return Label5; });
    report_.computed("Variabile0", [this] {
        return SpiaRuoAtt >= 1 && SpiaRuoAtt <= arch::kRuote ? std::string(arch::RuotaC[SpiaRuoAtt])
                                                             : std::string();
    });
    for (int k = 1; k <= kMaxSpie; ++k)
        report_.computed("Variabile" + std::to_string(k), [this, k] {
            const std::string& t = NumSce[static_cast<std::size_t>(k)];
            return t.empty() ? std::string() : t + " ";
        });
    // The first twenty rows of the frequency grid: numbers, then their frequencies.
    for (int r = 1; r <= 20; ++r) {
        auto cella = [this, r](int col) {
            return r < gridNum_.rowCount() ? gridNum_.at(col, r).text : std::string();
        };
        // Variabile26..45 take column 1, the numbers; Variabile46..65 take column 0, the
        // frequencies. Rows beyond the grid give empty text.
        report_.computed("Variabile" + std::to_string(25 + r), [cella] { return cella(1); });
        report_.computed("Variabile" + std::to_string(45 + r), [cella] { return cella(0); });
    }
    // One record per row of the column grid, its hidden heading row aside: the last is empty.
    plat::CellReportHost::Band& b = report_.band("Band2");
    // With 3 columns the grid has 4 rows and the band gets 4 records; RigaStampa follows the
    // current one.
    b.rows([&b] { return std::pair<int, int>(1, b.cells().rowCount()); }).counter(&RigaStampa);
    // Fields e1..e5 read grid columns 2..6.
    for (int k = 1; k <= 5; ++k) b.column("e" + std::to_string(k), k + 1);
}

void SpiaModel::frReport1GetValue(const std::string& ParName, std::string& ParValue) {
    ParValue = report_.value(ParName);
}

void SpiaModel::frReport1DataSetWork(const std::string& BandName, int& RecordCount,
                                     plat::DataSetOperation Operation) {
    report_.dataSetWork(BandName, RecordCount, Operation);
}

}  // namespace spia
