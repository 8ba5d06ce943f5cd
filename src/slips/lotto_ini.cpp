/*
 * Reads and writes the settings file through FileIni. leggiLottoIni starts from the defaults of
 * ImpostazioniLotto and takes each key the file holds, falling back to the default when a key is
 * missing. scriviLottoIni loads the existing file, sets only its own keys and saves it, so other
 * sections, keys and comments stay. Both find the file with percorso, without regard to case, so
 * the user's spelling of the name is kept. MaxRecPagina is read but never written.
 */
#include "lotto_ini.h"

#include "file_ini.h"
#include "files.h"
#include "importi.h"
#include "libreria.h"

namespace schede {

// The separator comes from separatori(), so with a comma the margin default is "7,40".
ValoriCalibrazione ValoriCalibrazione::predefiniti() {
    const std::string sep(1, separatori().decimale);
    return {"7" + sep + "40", "23" + sep + "4", "6" + sep + "1", "4" + sep + "35",
            "1" + sep + "90"};
}

// Text that leggiDecimale cannot read gives 0.
double valoreMM(const std::string& text) {
    return leggiDecimale(text).value_or(0);
}

namespace {

std::string percorso(const std::string& dir) {
    return plat::findNoCase(plat::IncludeTrailingPathDelimiter(dir), kLottoIni);
}

}  // namespace

ImpostazioniLotto leggiLottoIni(const std::string& dir) {
    FileIni ini = FileIni::carica(percorso(dir));
    ImpostazioniLotto s;
    ValoriCalibrazione& c = s.calibrazione;
    // Values are kept as text exactly as found, so "8.15" keeps its dot; a missing key keeps the
    // default text.
    c.edt_MargineSx = ini.ReadString("Stampa", "MargineSx", c.edt_MargineSx);
    c.edt_MargineSup = ini.ReadString("Stampa", "MargineSup", c.edt_MargineSup);
    c.edt_DistanzaCol = ini.ReadString("Stampa", "DistanzaCol", c.edt_DistanzaCol);
    c.edt_DistanzaRighe = ini.ReadString("Stampa", "DistanzaRighe", c.edt_DistanzaRighe);
    c.edt_DiamSegni = ini.ReadString("Stampa", "DiamSegni", c.edt_DiamSegni);
    s.MaxRecPagina = ini.ReadInteger("Config", "MaxRecPagina", kDefaultMaxRecPagina);
    // The page arithmetic divides by it.
    if (s.MaxRecPagina < 1) s.MaxRecPagina = kDefaultMaxRecPagina;
    // Each array decays to an int* in the pair, so writing xy[0] and xy[1] stores into s itself. A
    // missing key gives 0.
    for (auto [section, xy] :
         {std::pair{"Quanti_Numeri", s.quantiNumeri}, std::pair{"Quanto_Giocare", s.quantoGiocare},
          std::pair{"Quale_Estrazione", s.qualeEstrazione}}) {
        xy[0] = ini.ReadInteger(section, "X", 0);
        xy[1] = ini.ReadInteger(section, "Y", 0);
    }
    // A missing AutoCalibra counts as true.
    s.AutoCalibra = ini.ReadBool("Calibrazione", "AutoCalibra", true);
    return s;
}

void scriviLottoIni(const std::string& dir, const ImpostazioniLotto& s) {
    std::string path = percorso(dir);
    // Loading first is what keeps every line the file already has. Sections missing from the file
    // are added in the order they are written here.
    FileIni ini = FileIni::carica(path);
    const ValoriCalibrazione& c = s.calibrazione;
    ini.WriteString("Stampa", "MargineSx", c.edt_MargineSx);
    ini.WriteString("Stampa", "MargineSup", c.edt_MargineSup);
    ini.WriteString("Stampa", "DistanzaCol", c.edt_DistanzaCol);
    ini.WriteString("Stampa", "DistanzaRighe", c.edt_DistanzaRighe);
    ini.WriteString("Stampa", "DiamSegni", c.edt_DiamSegni);
    for (auto [section, xy] :
         {std::pair{"Quanti_Numeri", s.quantiNumeri}, std::pair{"Quanto_Giocare", s.quantoGiocare},
          std::pair{"Quale_Estrazione", s.qualeEstrazione}}) {
        ini.WriteInteger(section, "X", xy[0]);
        ini.WriteInteger(section, "Y", xy[1]);
    }
    ini.WriteBool("Calibrazione", "AutoCalibra", s.AutoCalibra);
    ini.salva(path);
}

}  // namespace schede
