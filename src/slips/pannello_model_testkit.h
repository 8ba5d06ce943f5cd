#pragma once
// The slip panel's model in the tests: a registry held in memory, the model on a recording
// printer, and the calibrations and measures the tests share.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "dialogs.h"
#include "pannello_model.h"
#include "schede_test_util.h"

namespace pannellotest {

using namespace schede;
using schedetest::Registro;
using schedetest::StampanteFinta;

inline constexpr const char* kChiave = "SOFTWARE\\Calvento\\Bramisto\\Stampa";

// A registry of the current user held in memory; a value stored as text is unreadable.
struct RegistroFinto : RegistroUtente {
    std::map<std::string, std::map<std::string, std::string>> chiavi;
    std::vector<std::string> scritti;
    bool esiste(const std::string& key) const override { return chiavi.count(key) > 0; }
    std::optional<int> leggi(const std::string& key, const std::string& name) const override {
        auto k = chiavi.find(key);
        if (k == chiavi.end()) return std::nullopt;
        auto v = k->second.find(name);
        if (v == k->second.end()) return std::nullopt;
        auto n = plat::tryStrToInt(v->second);
        return n ? std::optional<int>(*n) : std::nullopt;
    }
    void scrivi(const std::string& key, const std::string& name, int value) override {
        chiavi[key][name] = std::to_string(value);
        scritti.push_back(name);
    }
};

// A calibration under which every mark of the slip and of the test print lies on an A4 page
// at 600 dpi, without two marks touching.
inline CalibrazionePannello calibrata() {
    return {3900, 600, 300, 103, 60, 1700, 1900};
}

inline Importo euro(double v) {
    return static_cast<Importo>(std::llround(v * kEuro));
}

inline std::vector<int> caselle(Importo a, int n) {
    bool out[kCaselleGiocata];
    scomponiImporto(a, n, out);
    std::vector<int> cents;
    for (int k = 0; k < n; ++k)
        if (out[k]) cents.push_back(kValoreCasella[k]);
    return cents;
}

class Pannello : public ::testing::Test {
  protected:
    Pannello() {
        m.RegProgKey = kChiave;
        m.stampante = [this]() -> std::unique_ptr<Stampante> {
            auto p = std::make_unique<StampanteFinta>();
            p->registro = &jobs;
            if (caps) p->caps = *caps;
            return p;
        };
    }
    // Fields, globals and arrows as the panel opens on `c`.
    void apri(const CalibrazionePannello& c) {
        m.cal = c;
        m.mostraCalibrazione();
        m.StampaProcedi();
    }
    void scegli(int n) { m.StaNumGriSelectCell((n - 1) % 10, (n - 1) / 10); }

    plat::DialogsRecorder rec;
    RegistroFinto reg;
    PannelloModel m{reg};
    std::vector<StampanteFinta::Lavoro> jobs;
    // The printer the print dialog chooses; the recording printer's own when not set.
    std::optional<CapacitaStampante> caps;
};

// The printable area of an A4 sheet at `dpi`, as the recording printer has it at 600.
inline CapacitaStampante a4(int dpi) {
    CapacitaStampante c = StampanteFinta().caps;
    c.resX = c.resY = dpi;
    c.horzRes = 4760 * dpi / 600;
    c.vertRes = 6776 * dpi / 600;
    return c;
}

// The centre of the disc whose bounding box starts at p.
inline Registro::Disco disco(PuntoPixel p, int d) {
    return {static_cast<int>(p.x + d / 2), static_cast<int>(p.y + d / 2), d / 2};
}

// The seven values as the registry holds them, in their order.
inline std::map<std::string, std::string> valori(const CalibrazionePannello& c) {
    std::map<std::string, std::string> out;
    for (const ValoreTaratura& v : kValoriTaratura) out[v.nome] = std::to_string(c.*v.globale);
    return out;
}

// The defaults of the recording printer (A4 at 600 dpi).
inline CalibrazionePannello predefinitaFinta() {
    return taraturaPredefinita(StampanteFinta().caps);
}

}  // namespace pannellotest
