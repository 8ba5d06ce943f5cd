/*
 * Keeps the state of the reduced-systems window and answers its events. grid1_ lists the systems
 * of the folder, scelto holds the chosen one read in full, and sisRuo with the selected draw fix
 * the wheel and draw analysed. perRango and BitBtnOkClick fill scelto through riempi, which fills
 * grid2_ and esiti_. Any change of system, wheel or draw clears those results through
 * resetRisultati. The report callbacks and tabellaStampa read grid2_ two rows per record. Warnings
 * go to a warning dialog and exceptions to an error box.
 */
#include "sistemi_model.h"

#include <exception>

#include "dialogs.h"
#include "errors.h"
#include "text.h"

namespace sistemi {

namespace {

void avvisa(const std::string& testo) {
    plat::messageDlg(testo, plat::Icon::Warning);
}

}  // namespace

SistemiModel::SistemiModel(const arch::Archivio& a, std::string dir, Avvisi avvisi)
    : a_(a), dir_(std::move(dir)) {
    // FormCreate reads grid2_.rowCount() - 1 to keep the grid's size, so grid2_ needs its initial
    // rows before that call.
    grid2_ = Grid2Vuota();
    // The choice holds only for the first listing; from then on each FormCreate shows its
    // warnings.
    avvisi_ = avvisi == Avvisi::Mostra;
    FormCreate();
    avvisi_ = true;
}

void SistemiModel::AvvisiCartella(const std::string& dir) {
    // Lists the folder only to show its warnings; the model's list is left as it is.
    for (const std::string& a : CercaFile(cartellaSistemi(dir)).avvisi) avvisa(a);
}

std::vector<std::string> SistemiModel::ComboBox1Items() const {
    std::vector<std::string> voci;
    voci.reserve(static_cast<std::size_t>(a_.TotEst));
    // Entry i - 1 stands for draw i, so index TotEst - 1 selects the last draw.
    for (int i = 1; i <= a_.TotEst; ++i)
        voci.push_back(a_.estDati(1, i) + " - " + a_.estDati(2, i));
    return voci;
}

std::array<int, 90> SistemiModel::ordineCampi() {
    std::array<int, 90> o{};
    std::size_t i = 0;
    for (int meta = 0; meta < 2; ++meta)
        for (int r = 0; r < 9; ++r)
            for (int c = 1; c <= 5; ++c) o[i++] = 10 * r + 5 * meta + c;
    return o;
}

void SistemiModel::svuotaClassifiche() {
    griRit_ = grigliaClassifica({}, {}, "rit.");
    griFre_ = grigliaClassifica({}, {}, "fre.");
    // The grids are built with their captions and then blanked, so no number or value shows before
    // an analysis.
    for (plat::CellTable* g : {&griRit_, &griFre_})
        for (int r = 1; r < g->rowCount(); ++r) g->at(0, r).text = g->at(1, r).text = "";
}

void SistemiModel::resetRisultati() {
    PanelNumeriVisible = false;
    // Keeps the current number of result rows, whatever the last filling left.
    grid2_ = Grid2Vuota(grid2_.rowCount() - 1);
    esiti_.clear();
    // The report's list of numbers goes with the grid it describes.
    RigaGiocati.clear();
    bottoneAttivo = Analisi::Nessuna;
}

void SistemiModel::FormCreate() {
    grid2_ = Grid2Vuota(grid2_.rowCount() - 1);
    esiti_.clear();
    RigaGiocati.clear();
    svuotaClassifiche();
    ComboBox1Index = a_.TotEst - 1;
    sisRuo = 1;
    Numeri.fill("");
    SisDir = cartellaSistemi(dir_);

    // The file name of the highlighted system is kept before the list is read again, so it can be
    // found in the new list.
    const std::string prima = SisScelto > 0 && SisScelto <= Sistema()
                                  ? aSisRec[static_cast<std::size_t>(SisScelto - 1)].NomeFile
                                  : std::string();
    Elenco e = CercaFile(SisDir);
    aSisRec = std::move(e.aSisRec);
    grid1_.resize(2, Sistema() + 1);
    grid1_.at(0, 0).text = "Descrizione sistema";
    grid1_.at(1, 0).text = "Schede";
    // The chosen system keeps its highlight where the new list still holds its file.
    SisScelto = 0;
    for (int r = 1; r <= Sistema(); ++r) {
        const SisRec& s = aSisRec[static_cast<std::size_t>(r - 1)];
        grid1_.at(0, r).text = s.Nome;
        grid1_.at(1, r).text = plat::intToStr(s.Schede);
        // Matched by file name only; the SisScelto == 0 test keeps the first match.
        if (!prima.empty() && s.NomeFile == prima && SisScelto == 0) {
            SisScelto = r;
            grid1_.at(0, r).colour = plat::clAqua;
        }
    }
    // A chosen system whose file left the list is dropped along with its highlight.
    if (SisScelto == 0) scelto.reset();
    if (avvisi_)
        for (const std::string& a : e.avvisi) avvisa(a);
}

void SistemiModel::Grid1SelectCell(int row) {
    // Rows outside the list, the caption row included, are ignored.
    if (row < 1 || row > Sistema()) return;
    resetRisultati();
    if (SisScelto >= 1 && SisScelto < grid1_.rowCount())
        grid1_.at(0, SisScelto).colour = plat::clWhite;
    SisScelto = row;
    grid1_.at(0, row).colour = plat::clAqua;
    scelto.reset();
    std::string avviso;
    try {
        // The file is read again so the row shows its header as it is now, and the record is
        // replaced with it.
        Lettura l = SisPosizioni(SisDir, aSisRec[static_cast<std::size_t>(row - 1)]);
        if (l.sistema) {
            aSisRec[static_cast<std::size_t>(row - 1)] = l.sistema->rec;
            grid1_.at(0, row).text = l.sistema->rec.Nome;
            grid1_.at(1, row).text = plat::intToStr(l.sistema->rec.Schede);
            scelto = std::move(l.sistema);
        } else {
            avviso = std::move(l.avviso);
        }
    } catch (const std::exception& e) {
        plat::errorBox(e.what());
    }
    // Both failures, a thrown read and a refused file, leave nothing chosen; the refusal's warning
    // comes after the highlight is removed.
    if (!scelto) {
        // A file that fails leaves no system chosen and the grid empty.
        grid1_.at(0, row).colour = plat::clWhite;
        SisScelto = 0;
        if (!avviso.empty()) avvisa(avviso);
    }
    resetRisultati();
}

void SistemiModel::btnRuota1Click(int w) {
    // A wheel outside 1..kRuote is ignored without clearing the results.
    if (w < 1 || w > arch::kRuote) return;
    resetRisultati();
    sisRuo = w;
}

void SistemiModel::ComboBox1Change(int index) {
    resetRisultati();
    // An index outside the draws becomes -1.
    ComboBox1Index = index >= 0 && index < a_.TotEst ? index : -1;
}

void SistemiModel::riempi(const Classifica& numeri) {
    // With no system chosen nothing changes; Sostituisce may throw, and callers catch it.
    if (!scelto) return;
    const Riempimento r = Sostituisce(*scelto, numeri);
    RigaGiocati = r.RigaGiocati;
    esiti_ = Verifica0(a_, sisRuo, SisEst(), r.aSisNum);
    grid2_ = sistemi::Grid2(r, esiti_);
}

void SistemiModel::perRango(Analisi a, const char* scelta) {
    resetRisultati();
    bottoneAttivo = a;
    try {
        // When SisRitFre throws, the error box shows and the ranking grids keep their blank state
        // from before.
        const Statistiche s = SisRitFre(a_, sisRuo, SisEst());
        griRit_ = grigliaClassifica(s.aSisRit, s.GriRit, "rit.");
        griFre_ = grigliaClassifica(s.aSisFre, s.GriFre, "fre.");
        RitFreScelta = scelta;
        // "rit" fills from the delay ranking; "fre" from the frequency ranking.
        riempi(RitFreScelta == "rit" ? s.GriRit : s.GriFre);
    } catch (const std::exception& e) {
        plat::errorBox(e.what());
    }
}

void SistemiModel::btnAnaFreClick() {
    perRango(Analisi::Frequenza, "fre");
}

void SistemiModel::btnAnaRitClick() {
    perRango(Analisi::Ritardo, "rit");
}

void SistemiModel::btnAnaPerClick() {
    // Only opens the panel of personal numbers; the filling waits for BitBtnOkClick.
    PanelNumeriVisible = true;
    Fuoco = 1;
    bottoneAttivo = Analisi::Personale;
}

void SistemiModel::n01KeyPress(int field, bool enter) {
    if (field < 1 || field > 90) return;
    Fuoco = field;
    // Enter moves to the next field, and from field 90 to the OK button; NumeroAttivo keeps the
    // field so a refused count can return the focus there.
    if (enter) Fuoco = field == 90 ? kFuocoOk : field + 1;
    NumeroAttivo = Fuoco;
}

void SistemiModel::BitBtnCancellaClick() {
    Numeri.fill("");
}

void SistemiModel::BitBtnAnnullaClick() {
    PanelNumeriVisible = false;
}

bool SistemiModel::BitBtnOkClick() {
    int TotNumeri = 0;
    // Fields are read in ordineCampi order, and invalid ones are cleared. Valid ones are packed in
    // that order, so the k-th valid field fills position k of the system.
    for (int campo : ordineCampi()) {
        std::string& t = Numeri[static_cast<std::size_t>(campo - 1)];
        const auto v = plat::tryStrToInt(t);
        if (!v || *v < 1 || *v > 90) {
            t.clear();
            continue;
        }
        NumeriPersonali[static_cast<std::size_t>(TotNumeri++)] = static_cast<uint8_t>(*v);
    }
    std::array<bool, 91> visto{};
    for (int i = 0; i < TotNumeri; ++i) {
        const int n = NumeriPersonali[static_cast<std::size_t>(i)];
        // A repeated number stops everything with a warning; the results stay as they were.
        if (visto[static_cast<std::size_t>(n)]) {
            avvisa("Attenzione! \r\nIl numero " + plat::intToStr(n) +
                   " e' ripetuto; modificare la selezione.");
            return false;
        }
        visto[static_cast<std::size_t>(n)] = true;
    }
    // With no system chosen the numbers are checked but nothing is filled, and no warning is
    // shown.
    if (!scelto) return false;
    const int Giocati = scelto->rec.Giocati;
    auto conta = [&](const char* ultima) {
        avvisa("Attenzione!\r\nil totale dei numeri indicati e' " + plat::intToStr(TotNumeri) +
               "\r\nil totale di numeri richiesto dal sistema e' " + plat::intToStr(Giocati) +
               "\r\n" + ultima);
    };
    // Example: a system of 6 numbers with 4 entered warns with the two totals and "Aggiungere
    // qualche numero."; none entered gets its own message.
    if (TotNumeri == 0)
        avvisa("Attenzione!\r\nIndicare " + plat::intToStr(Giocati) + " numeri.");
    else if (TotNumeri > Giocati)
        conta("Cancellare qualche numero.");
    else if (TotNumeri < Giocati)
        conta("Aggiungere qualche numero.");
    if (TotNumeri != Giocati) {
        Fuoco = NumeroAttivo;
        return false;
    }
    RitFreScelta = "per";
    // Every filling starts from a cleared grid.
    grid2_ = Grid2Vuota(grid2_.rowCount() - 1);
    esiti_.clear();
    try {
        // Positions run 1..Giocati, which equals TotNumeri here, so only the entries just packed
        // are read; older entries beyond them are not used.
        riempi(NumeriPersonali);
    } catch (const std::exception& e) {
        plat::errorBox(e.what());
        return false;
    }
    return true;
}

void SistemiModel::Grid2SelectCell(int row) {
    if (row < 1 || row >= grid2_.rowCount()) return;
    // Any text other than "x" counts as unmarked, so a click marks it; the number cells turn lime
    // when marked and white when not.
    const bool segnata = grid2_.at(15, row).text == "x";
    grid2_.at(15, row).text = segnata ? " " : "x";
    for (int k = 1; k <= MaxNumeri; ++k)
        grid2_.at(k, row).colour = segnata ? plat::clWhite : plat::clLime;
}

void SistemiModel::Grid2FixedCellClick(int col) {
    // Only the four result columns sort; clicks on other caption cells are ignored.
    if (col < 11 || col > 14) return;
    GetSort(grid2_, col);
}

void SistemiModel::btnSchedeClick() {
    // With no callback set, the click does nothing.
    if (DoSalvaSistema) DoSalvaSistema(grid2_, 1, 10);
}

int SistemiModel::frReport1DataSetWork(Operazione op) {
    switch (op) {
        case Operazione::Init:
            // Records of two grid rows each, rounded up: 19 rows give 10 records.
            return (grid2_.rowCount() - 1 + 1) / 2;
        case Operazione::First:
            Anax = 1;
            break;
        case Operazione::Next:
            ++Anax;
            break;
        case Operazione::Exit:
            break;
    }
    return 0;
}

std::string SistemiModel::frReport1GetValue(const std::string& name) const {
    if (name == "Variabile0")
        return SisScelto >= 1 && SisScelto < grid1_.rowCount() ? grid1_.at(0, SisScelto).text
                                                               : std::string();
    if (name == "Variabile1") return RigaGiocati;
    // Before the first record (Anax 0) every field but the two variables is empty.
    if (Anax == 0 || name.size() < 2 || name[0] != 'e') return {};
    const bool b = name.back() == 'b';
    const auto k = plat::tryStrToInt(name.substr(1, name.size() - 1 - (b ? 1 : 0)));
    if (!k || *k < 1 || *k > 10 || name[1] == ' ' || name[1] == '+' || name[1] == '-') return {};
    // "eK" reads column K of odd row 2 * Anax - 1 and "eKb" of even row 2 * Anax; with Anax 3,
    // "e4" is row 5 and "e4b" row 6. A last record without an even row gives empty.
    const int row = 2 * Anax - (b ? 0 : 1);
    if (row < 1 || row >= grid2_.rowCount()) return {};
    return grid2_.at(*k, row).text;
}

plat::CellTable SistemiModel::tabellaStampa() const {
    const int righe = grid2_.rowCount() - 1;
    plat::CellTable t;
    t.resize(2 * MaxNumeri, (righe + 1) / 2 + 1);
    for (int r = 1; r <= righe; ++r)
        for (int k = 1; k <= MaxNumeri; ++k)
            t.at(k - 1 + (r % 2 ? 0 : MaxNumeri), (r + 1) / 2).text = grid2_.at(k, r).text;
    return t;
}

}  // namespace sistemi
