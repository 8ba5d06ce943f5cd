// The rotating-series printouts laid out from the shipped templates with the window's report
// hosts: one record per grid row, the headings that follow the measure, the pages of the 55 rows
// under "11 ruote", and the fill of the five number boxes of the detail.
#include <gtest/gtest.h>

#include <map>

#include "dialogs.h"
#include "report_format.h"
#include "report_layout.h"
#include "serie_model.h"
#include "serie_test_util.h"

namespace {

using serie::SerieModel;

// Reads the named template from INSTALL_SRC_DIR each time it is called, so every prepareReport in
// these tests starts from a freshly read template.
plat::ReportTemplate modello(const char* nome) {
    return plat::readReportTemplate(std::string(INSTALL_SRC_DIR) + "/" + nome);
}

// One printed band: its page, its record and the objects printed on it, by name.
struct Banda {
    std::size_t pagina = 0;
    int record = 0;
    std::map<std::string, plat::ReportObject> oggetti;
    // Looks up a printed object by name. A name not found returns one shared placeholder whose
    // text is "<assente>", so a missing object fails the text comparison instead of reading past
    // the map.
    const plat::ReportObject& at(const std::string& nome) const {
        static const plat::ReportObject assente = [] {
            plat::ReportObject o;
            o.text = "<assente>";
            return o;
        }();
        auto it = oggetti.find(nome);
        return it == oggetti.end() ? assente : it->second;
    }
    std::string testo(const std::string& nome) const { return at(nome).text; }
};

// The bands of that name in printing order.
std::vector<Banda> bande(const plat::PreparedReport& r, const std::string& nome) {
    // Pages are walked in order, and within a page bands in their placed order, so the result
    // follows printing order. An object belongs to a band when its band name matches by
    // sameReportName and its top lies in [top, top + height), both ends shifted down by 1e-6. For
    // a band at 100 with height 20, a top of 99.9999995 is kept and 119.9999995 is dropped.
    // Objects of the same name on one band keep only the last one.
    std::vector<Banda> out;
    for (std::size_t p = 0; p < r.pages.size(); ++p)
        for (const plat::PlacedBand& b : r.pages[p].bands) {
            if (b.name != nome) continue;
            Banda x;
            x.pagina = p;
            x.record = b.record;
            for (const plat::PlacedObject& o : r.pages[p].objects)
                if (plat::sameReportName(o.object.band, nome) && o.object.top >= b.top - 1e-6 &&
                    o.object.top < b.top + b.height - 1e-6)
                    x.oggetti[o.object.name] = o.object;
            out.push_back(std::move(x));
        }
    return out;
}

class Stampa : public ::testing::Test {
  protected:
    // The members are built in declaration order, so giorni is ready before m is built from it;
    // moving giorni below m would hand the constructor an unbuilt object. dialoghi also precedes
    // m.
    Stampa() : m(serietest::quarantaEstrazioni().archivio(), giorni) {}
    // Order matters: FormShow, then the analysis and layout choice, the wheel, the cycle text and
    // finally the compute. Any recorded dialog fails the assertion with its message. Being an
    // ASSERT inside a void helper, it only leaves calcola, not the calling test.
    void calcola(serie::Analisi a, serie::Disposizione d, int ruota, const char* ciclo = "1") {
        m.FormShow();
        m.GroupAnalisi = a;
        m.GroupDispo = d;
        m.RuotaButtonClick(ruota);
        m.Edit1 = ciclo;
        m.btnCalcolClick();
        ASSERT_TRUE(dialoghi.records.empty()) << dialoghi.lastMessage();
    }
    const arch::GiorniEstrazione giorni = serietest::martediGiovediSabato();
    plat::DialogsRecorder dialoghi;
    SerieModel m;
};

TEST_F(Stampa, RisultatiUnaRigaPerRigaDellaGriglia) {
    using serie::Analisi;
    using serie::Disposizione;
    const struct {
        Analisi analisi;
        Disposizione dispo;
        int ruota;
        const char* ciclo;
        int righe;
        const char* ultima;  // the last column's heading
    } casi[] = {
        {Analisi::ritardo, Disposizione::unNumero, 1, "1", 5, "Ritardo"},
        {Analisi::frequenza, Disposizione::unNumero, 4, "2", 5, "Freq."},
        {Analisi::ritardo, Disposizione::dueNumeri, serie::kUndiciRuote, "3", 55, "Ritardo"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.righe);
        calcola(c.analisi, c.dispo, c.ruota, c.ciclo);
        // Row 0 of Grid1 holds the headings, so a grid of N results has N + 1 rows.
        ASSERT_EQ(m.Grid1.rowCount(), c.righe + 1);
        ASSERT_TRUE(m.btnStampaClick());
        plat::ReportTemplate t = modello(SerieModel::kModelloRisultati);
        const plat::PreparedReport r = plat::prepareReport(t, &m.frReport1());

        // Band2 is printed once per grid row. Its record numbers count from 1, so record i matches
        // grid row i.
        const auto righe = bande(r, "Band2");
        ASSERT_EQ(righe.size(), static_cast<std::size_t>(c.righe));
        for (int i = 1; i <= c.righe; ++i) {
            const Banda& b = righe[static_cast<std::size_t>(i - 1)];
            EXPECT_EQ(b.record, i);
            // Grid column col is printed in the object named "Memo2" followed by col, so columns
            // 0..8 map to Memo20..Memo28.
            for (int col = 0; col <= 8; ++col)
                EXPECT_EQ(b.testo("Memo2" + std::to_string(col)), m.Grid1.at(col, i).text)
                    << i << " " << col;
        }
        // After preparing, StaX equals the number of data rows that were printed.
        EXPECT_EQ(m.StaX, c.righe);
        // The title on the first page; headings and footer on every page.
        const auto titoli = bande(r, "Band1");
        ASSERT_EQ(titoli.size(), 1u);
        EXPECT_EQ(titoli[0].testo("Memo1"), "Serie rotanti");
        const auto testate = bande(r, "Band3");
        const auto piedi = bande(r, "Band4");
        // The heading and footer bands repeat on each page, so there is exactly one of each per
        // page.
        ASSERT_EQ(testate.size(), r.pages.size());
        ASSERT_EQ(piedi.size(), r.pages.size());
        for (std::size_t p = 0; p < r.pages.size(); ++p) {
            EXPECT_EQ(testate[p].testo("Memo10"), "Previsione");
            EXPECT_EQ(testate[p].testo("Memo18"), c.ultima);
            EXPECT_EQ(piedi[p].testo("Memo31"),
                      "Pagina " + std::to_string(p + 1) + " di " + std::to_string(r.pages.size()));
        }
        // With these templates the five-row cases fit on one page, and the 55 rows of "11 ruote"
        // take two pages.
        EXPECT_EQ(r.pages.size(), c.righe > 40 ? 2u : 1u);
    }
}

TEST_F(Stampa, DettaglioColNumeriColoratiComeLeCelle) {
    calcola(serie::Analisi::ritardo, serie::Disposizione::unNumero, 1, "2");
    // The two colours of the cycles and a hit, so that each fill is seen.
    std::map<uint32_t, int> visti;
    // The data rows are tallied by the colour of number columns 1..5, so that the fill check below
    // exercises lime, yellow and white alike.
    for (int r = 1; r < m.Grid2.rowCount(); ++r)
        for (int c = 1; c <= 5; ++c) ++visti[m.Grid2.at(c, r).colour];
    ASSERT_GT(visti[plat::clLime], 0);
    ASSERT_GT(visti[plat::clYellow], 0);
    ASSERT_GT(visti[plat::clWhite], 0);
    // A colour of no meaning here prints white; the grid itself keeps it.
    m.Grid2.at(3, 2).colour = plat::clAqua;
    ASSERT_TRUE(m.btnDetStampaClick());
    plat::ReportTemplate t = modello(SerieModel::kModelloDettaglio);
    const plat::PreparedReport r = plat::prepareReport(t, &m.frReport2());
    EXPECT_EQ(m.Grid2.at(3, 2).colour, plat::clAqua);

    const auto righe = bande(r, "Band2");
    ASSERT_EQ(righe.size(), static_cast<std::size_t>(m.Grid2.rowCount() - 1));
    for (int i = 1; i < m.Grid2.rowCount(); ++i) {
        const Banda& b = righe[static_cast<std::size_t>(i - 1)];
        for (int col = 0; col <= 7; ++col)
            EXPECT_EQ(b.testo("Memo2" + std::to_string(col)), m.Grid2.at(col, i).text)
                << i << " " << col;
        for (int col = 1; col <= 5; ++col) {
            const uint32_t cella = m.Grid2.at(col, i).colour;
            // The expected fill is the cell's own colour, except that aqua is expected to print
            // white.
            EXPECT_EQ(b.at("Memo2" + std::to_string(col)).fill,
                      cella == plat::clAqua ? plat::clWhite : cella)
                << i << " " << col;
        }
    }
    EXPECT_EQ(bande(r, "Band1").at(0).testo("Memo1"), "Serie rotanti");
    EXPECT_EQ(bande(r, "Band3").at(0).testo("Memo17"), "Rit.");

    // Measured by streaks the last heading follows the grid's.
    calcola(serie::Analisi::frequenza, serie::Disposizione::unNumero, 1);
    ASSERT_TRUE(m.btnDetStampaClick());
    plat::ReportTemplate t2 = modello(SerieModel::kModelloDettaglio);
    const plat::PreparedReport r2 = plat::prepareReport(t2, &m.frReport2());
    EXPECT_EQ(bande(r2, "Band3").at(0).testo("Memo17"), "Fr.");
    EXPECT_EQ(bande(r2, "Band2").size(), static_cast<std::size_t>(m.Grid2.rowCount() - 1));
}

TEST_F(Stampa, DettaglioSottoUndiciRuoteUnaRigaVuota) {
    calcola(serie::Analisi::ritardo, serie::Disposizione::unNumero, serie::kUndiciRuote);
    ASSERT_TRUE(m.btnDetStampaClick());
    plat::ReportTemplate t = modello(SerieModel::kModelloDettaglio);
    const plat::PreparedReport r = plat::prepareReport(t, &m.frReport2());
    const auto righe = bande(r, "Band2");
    // Under "11 ruote" the detail grid holds no result. It still prints one record, with every
    // text empty and every number box white.
    ASSERT_EQ(righe.size(), 1u);
    for (int col = 0; col <= 7; ++col)
        EXPECT_EQ(righe[0].testo("Memo2" + std::to_string(col)), "") << col;
    for (int col = 1; col <= 5; ++col)
        EXPECT_EQ(righe[0].at("Memo2" + std::to_string(col)).fill, plat::clWhite) << col;
}

TEST_F(Stampa, SenzaRisultatoNienteDaStampare) {
    // Without a compute, both print actions return false. Each one records its own warning, which
    // gives two identical records.
    m.FormShow();
    EXPECT_FALSE(m.btnStampaClick());
    EXPECT_FALSE(m.btnDetStampaClick());
    ASSERT_EQ(dialoghi.records.size(), 2u);
    for (const auto& d : dialoghi.records) {
        EXPECT_EQ(d.message.text, "Per stampare occorre calcolare la previsione.");
        EXPECT_EQ(d.message.icon, plat::Icon::Warning);
    }
}

}  // namespace
