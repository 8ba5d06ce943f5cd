#include "decine_model.h"

#include <exception>

#include "dialogs.h"
#include "errors.h"
#include "files.h"
#include "pagine_decine.h"
#include "text.h"

namespace decine {

DecineModel::DecineModel(const arch::Archivio& a, std::string thisDir)
    : a_(a), thisDir_(std::move(thisDir)) {
    FormCreate();
    dichiaraStampa();
}

template <class F>
bool DecineModel::segnala(F&& f) {
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        plat::errorBox(e.what());
        return false;
    }
}

std::vector<std::string> DecineModel::ComboBox1Items() const {
    std::vector<std::string> voci;
    voci.reserve(static_cast<std::size_t>(a_.TotEst));
    for (int i = 0; i < a_.TotEst; ++i) voci.push_back(ComboBox1Item(i));
    return voci;
}

std::string DecineModel::ComboBox1Item(int i) const {
    return a_.estDati(2, i + 1);
}

int DecineModel::N() const {
    return plat::strToInt(Edit1);
}

void DecineModel::FormCreate() {
    Button1Visible = plat::fileExists(plat::findNoCase(thisDir_, kMarcatoreDesign));
    grid1_.resize(kDecine + 1, arch::kRuote + 1);
    for (int w = 1; w <= arch::kRuote; ++w) grid1_.at(0, w).text = arch::RuotaC[w];
    analitica_.reset();
    Panel2Visible = false;
    ComboBox1Index = a_.TotEst - 1;
    Ruota = 1;
    Sintetica = true;
    Analitica = false;
}

bool DecineModel::FormShow() {
    FormCreate();
    return btnSinteticaClick();
}

void DecineModel::Griglia1() {
    plat::CellTable g = decine::Griglia1(a_, b(), N());
    grid1_ = std::move(g);
}

void DecineModel::Griglia2() {
    analitica_ = calcolaAnalitica(a_, b(), N(), Ruota);
}

bool DecineModel::btnSinteticaClick() {
    RuotaRossa = 0;
    Sintetica = true;
    Analitica = false;
    Panel2Visible = false;
    const bool fatto = segnala([&] { Griglia1(); });
    Panel1Top = 100;
    Panel1Visible = true;
    return fatto;
}

bool DecineModel::mostraAnalitica() {
    RuotaRossa = Ruota;
    Sintetica = false;
    Analitica = true;
    Panel1Visible = false;
    const bool fatto = segnala([&] { Griglia2(); });
    Panel2Top = 120;
    Panel2Visible = true;
    return fatto;
}

bool DecineModel::RuotaButtonClick(int w) {
    if (w < 1 || w > arch::kRuote) return false;
    // Every button shows its own wheel, the red one too: after the pages the wheel shown may be
    // another than the red button's.
    Ruota = w;
    return mostraAnalitica();
}

bool DecineModel::Grid1FixedCellClick(int r) {
    if (r < 1 || r > arch::kRuote) return false;
    Ruota = r;
    return mostraAnalitica();
}

bool DecineModel::ricalcola() {
    return segnala([&] {
        Griglia1();
        Griglia2();
    });
}

bool DecineModel::ComboBox1Change(int index) {
    if (index < -1 || index >= a_.TotEst) return false;
    ComboBox1Index = index;
    return ricalcola();
}

bool DecineModel::UpDown1Changing() {
    return ricalcola();
}

bool DecineModel::UpDown1Click() {
    return ricalcola();
}

bool DecineModel::btnHtmlClick(const std::string& MyDir) {
    const std::string dir = MyDir.empty() ? plat::lottoHtmlDir() : MyDir;
    return segnala([&] {
        if (Sintetica) {
            Scrivedecinefin(dir, grid1_, a_);
            return;
        }
        // Every wheel in turn; the window then shows the last one, its buttons as they were.
        decine::Analitica ultima = ScriviPagineAnalitica(dir, a_, b(), N());
        Ruota = ultima.Ruota;
        analitica_ = std::move(ultima);
    });
}

int righeStampa(int old_count) {
    // Each step only lengthens: a grid of more draws than the last step prints all of them.
    if (old_count > 100) return old_count;
    if (old_count > 77) return 100;
    if (old_count > 50) return 77;
    if (old_count > 21) return 50;
    if (old_count > 10) return 21;
    return old_count;
}

namespace {

// The memo views of a printed analitica row, hidden on the empty rows.
const std::vector<std::string>& vistePerRiga() {
    static const std::vector<std::string> v = [] {
        std::vector<std::string> n{"Memo5", "Memo123", "Memo18", "Memo188"};
        auto serie = [&n](int da, int a) {
            for (int i = da; i <= a; ++i) n.push_back("Memo" + std::to_string(i));
        };
        serie(1, 4);
        serie(6, 11);
        serie(32, 41);
        serie(72, 91);
        serie(52, 61);
        serie(93, 102);
        return n;
    }();
    return v;
}

// The row views of the numbers 41..50, which only the first part prints.
const std::vector<std::string>& vistePerQuarantuno() {
    static const std::vector<std::string> v = [] {
        std::vector<std::string> n{"Memo188"};
        for (int i = 52; i <= 61; ++i) n.push_back("Memo" + std::to_string(i));
        for (int i = 93; i <= 102; ++i) n.push_back("Memo" + std::to_string(i));
        return n;
    }();
    return v;
}

// The template's heading views of 41..50 (their decade total, number, presences, delays),
// hidden on the pages of the second part, which has no numbers there.
const std::vector<std::string>& intestazioniQuarantuno() {
    static const std::vector<std::string> v = [] {
        std::vector<std::string> n{"Memo205"};
        for (int base : {250, 300, 350})
            for (int i = 1; i <= 10; ++i) n.push_back("Memo" + std::to_string(base + i));
        return n;
    }();
    return v;
}

constexpr double kMemo5Nascosto = 1200;
constexpr double kMemo5 = 40;

}  // namespace

void DecineModel::dichiaraStampa() {
    report1_.computed("titolo", [] { return std::string(kTitolo); });
    auto& righe = report1_.band("Band2").rows(1).counter(&StaX);
    for (int c = 0; c <= kDecine; ++c) righe.column("e" + std::to_string(c), c);

    // The analitica report: the two parts of "Band2", the draw rows of "Band5" under each.
    // The first page's headings are printed before the first part starts.
    report2_.onBegin([this] {
        StaY = 1;
        nasconde = false;
        report2_.setText("Memo194", kTitolo);
    });
    report2_.band("Band2").rows(1, 2).counter(&StaY).onRecord([this](int parte) {
        for (const std::string& n : intestazioniQuarantuno()) report2_.setVisible(n, parte == 1);
    });
    // The number of column i (1..50) of the part printed; 0 for none.
    auto numero = [this](int i) { return StaY == 1 ? i : (i <= 40 ? 50 + i : 0); };
    // The presences (row 1) and delays (row 2) of number n of the view printed.
    auto cella = [this](int n, int row) -> std::string {
        if (!analitica_ || n < 1) return {};
        return cellaGriglia2(a_, *analitica_, n, row);
    };
    for (int k = 1; k <= 5; ++k)
        report2_.computed("t" + std::to_string(k), [this, k]() -> std::string {
            if (!analitica_) return {};
            const int h = StaY == 1 ? k - 1 : (k <= 4 ? k + 4 : -1);
            return h < 0 ? std::string() : analitica_->intestazioni[static_cast<std::size_t>(h)];
        });
    auto& riga = report2_.band("Band5").rows(3).counter(&StaX);
    riga.column("b01", 0).column("b01a", 91);
    for (int i = 1; i <= 50; ++i) {
        const std::string s = std::to_string(i);
        report2_.computed("b" + s + "a", [numero, i] {
            const int n = numero(i);
            return n ? std::to_string(n) : std::string();
        });
        report2_.computed("b" + s + "b", [numero, cella, i] { return cella(numero(i), 1); });
        report2_.computed("b" + s + "c", [numero, cella, i] { return cella(numero(i), 2); });
        riga.computed("e" + s + "a", [numero, i](const plat::CellTable& t, int row) {
            const int n = numero(i);
            return n ? t.at(n, row).text : std::string();
        });
    }
    riga.onRecord([this](int row) { vistaRiga(row); });
}

// The views of one printed row: an empty row prints nothing, and "Memo5" leaves the page with
// it; each change is made once.
void DecineModel::vistaRiga(int row) {
    const bool riempitiva = row >= old_count;
    if (riempitiva != nasconde) {
        for (const std::string& n : vistePerRiga()) report2_.setVisible(n, !riempitiva);
        report2_.setLeft("Memo5", riempitiva ? kMemo5Nascosto : kMemo5);
        nasconde = riempitiva;
    }
    if (!riempitiva)
        for (const std::string& n : vistePerQuarantuno()) report2_.setVisible(n, StaY == 1);
}

DecineModel::Stampa DecineModel::btnStampaClick() {
    if (Sintetica) {
        if (grid1_.rowCount() < 2 || grid1_.at(0, 1).text.empty()) return Stampa::Niente;
        report1_.band("Band2").table(grid1_);
        return Stampa::Sintetica;
    }
    if (!analitica_) return Stampa::Niente;
    old_count = righeGriglia2(*analitica_);
    righeStampa_ = righeStampa(old_count);
    // The grid of thousands of draws is made row by row as the report prints it, from the view
    // shown (which nothing changes while its preview is open); the rows past the grid's own are
    // empty.
    report2_.band("Band5").table(
        righeStampa_, [this, righe = old_count](int row, std::vector<plat::Cell>& cells) {
            if (row < righe && analitica_) return rigaGriglia2(a_, *analitica_, row, cells);
            cells.assign(kColonneAnalitica, plat::Cell{});
        });
    return Stampa::Analitica;
}

void DecineModel::fineStampa() {
    righeStampa_ = -1;
}

int DecineModel::righeGrid2() const {
    if (righeStampa_ >= 0) return righeStampa_;
    return analitica_ ? righeGriglia2(*analitica_) : 2;
}

void DecineModel::frReport1GetValue(const std::string& ParName, std::string& ParValue) {
    ParValue = report1_.value(ParName);
}

void DecineModel::frReport2GetValue(const std::string& ParName, std::string& ParValue) {
    ParValue = report2_.value(ParName);
}

void DecineModel::frReport1DataSetWork(const std::string& BandName, int& RecordCount,
                                       plat::DataSetOperation Operation) {
    report1_.dataSetWork(BandName, RecordCount, Operation);
}

void DecineModel::frReport2DataSetWork(const std::string& BandName, int& RecordCount,
                                       plat::DataSetOperation Operation) {
    report2_.dataSetWork(BandName, RecordCount, Operation);
}

}  // namespace decine
