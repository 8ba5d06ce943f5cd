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
    for (int i = 1; i <= a_.TotEst; ++i) voci.push_back(a_.estDati(2, i));
    return voci;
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

}  // namespace decine
