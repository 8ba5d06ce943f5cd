// The printouts of the decade-totals and distances windows laid out from the shipped templates
// with the windows' report hosts: the sintetica rows, the analitica parts with their empty
// filler rows and the views the window hides, shows and moves by name, the distance groups.
#include <gtest/gtest.h>

#include <map>

#include "decine_letterale.h"
#include "decine_model.h"
#include "decine_test_util.h"
#include "dialogs.h"
#include "distanze_model.h"
#include "report_format.h"
#include "report_layout.h"
#include "tsv_import.h"

namespace {

using decine::DecineModel;
using Valori = std::map<std::string, std::string>;

// Each call reads the template file again and hands back a value of its own, so a test can change
// objects in it, as the analitica test does with Memo194, without touching what other tests read.
plat::ReportTemplate modello(const char* nome) {
    return plat::readReportTemplate(std::string(INSTALL_SRC_DIR) + "/" + nome);
}

// One printed band: its record and the objects printed on it, by name.
struct Banda {
    // The index the placed band reports for its record; in the analitica rows it counts from 1
    // again in each part.
    int record = 0;
    // Keyed by object name, so a second object of the same name within the band's height replaces
    // the first.
    std::map<std::string, plat::ReportObject> oggetti;
    // Returns "<assente>" for an object not printed on the band, so a test can tell an object left
    // out of the page from one printed with empty text, as Memo188 shows: "" on part 1 rows and
    // "<assente>" on part 2 rows.
    std::string testo(const std::string& nome) const {
        auto it = oggetti.find(nome);
        return it == oggetti.end() ? "<assente>" : it->second.text;
    }
};

// The bands of that name in printing order, with the page each lies on.
std::vector<std::pair<std::size_t, Banda>> bande(const plat::PreparedReport& r,
                                                 const std::string& nome) {
    // For each placed band of that name, page by page, it gathers the page's objects that belong
    // to a band of that name and whose top lies in [top, top + height). The 1e-6 slack keeps an
    // object sitting exactly on the band's top and drops one starting exactly where the next band
    // begins.
    std::vector<std::pair<std::size_t, Banda>> out;
    for (std::size_t p = 0; p < r.pages.size(); ++p)
        for (const plat::PlacedBand& b : r.pages[p].bands) {
            if (b.name != nome) continue;
            Banda x;
            x.record = b.record;
            for (const plat::PlacedObject& o : r.pages[p].objects)
                if (plat::sameReportName(o.object.band, nome) && o.object.top >= b.top - 1e-6 &&
                    o.object.top < b.top + b.height - 1e-6)
                    x.oggetti[o.object.name] = o.object;
            out.emplace_back(p, x);
        }
    return out;
}

// The memo views of the marks of numbers 1..50 in the order of the template's columns.
std::vector<int> segniDelModello() {
    // Fifty names, 10 + 20 + 10 + 10. Entry i - 1 is the memo that prints number i in the first
    // part and number 50 + i in the second.
    std::vector<int> v;
    for (int i = 32; i <= 41; ++i) v.push_back(i);
    for (int i = 72; i <= 91; ++i) v.push_back(i);
    for (int i : {2, 3, 4, 6, 7, 8, 9, 10, 11, 18}) v.push_back(i);
    for (int i = 52; i <= 61; ++i) v.push_back(i);
    return v;
}

TEST(StampaDecine, FillerRowsLengthenTheGridAndNeverShortenIt) {
    // Pairs of grid rows before and after righeStampa. Counts of 10, 21, 50, 77 and 100 and below
    // 10 stay as they are, while a count just above one of them is raised to the next: 11 gives
    // 21, 22 gives 50, 51 gives 77, 78 and 93 give 100. From 101 up the count is unchanged.
    const std::pair<int, int> casi[] = {{4, 4},     {10, 10},   {11, 21},  {21, 21},  {22, 50},
                                        {50, 50},   {51, 77},   {77, 77},  {78, 100}, {93, 100},
                                        {100, 100}, {101, 101}, {123, 123}};
    for (auto [prima, dopo] : casi) EXPECT_EQ(decine::righeStampa(prima), dopo) << prima;
}

TEST(StampaDecine, SinteticaPrintsOneRowPerWheel) {
    auto a = decinetest::archivioTre();
    DecineModel m(*a);
    ASSERT_TRUE(m.FormShow());
    // After FormShow no wheel has been chosen, so the print button asks for the sintetica.
    ASSERT_EQ(m.btnStampaClick(), DecineModel::Stampa::Sintetica);
    plat::ReportTemplate t = modello(decine::kModelloSintetica);
    plat::PreparedReport r = plat::prepareReport(t, &m.frReport1());
    ASSERT_EQ(r.pages.size(), 1u);
    auto righe = bande(r, "Band2");
    // One Band2 record per wheel, 11 in all, on a single page.
    ASSERT_EQ(righe.size(), 11u);
    for (int w = 1; w <= 11; ++w) {
        const Banda& b = righe[static_cast<std::size_t>(w - 1)].second;
        // Memo20 holds the wheel's name; Memo21..Memo29 hold its nine decade counts, the same text
        // as Grid1 column k.
        EXPECT_EQ(b.testo("Memo20"), arch::RuotaC[w]);
        for (int k = 1; k <= 9; ++k)
            EXPECT_EQ(b.testo("Memo" + std::to_string(20 + k)), m.Grid1().at(k, w).text);
    }
    // Bari's first decade by hand: 1, 2, 3, 4, 5 from the first draw and 10 from the third make 6.
    EXPECT_EQ(righe[0].second.testo("Memo21"), "6");
    EXPECT_EQ(bande(r, "Band1").at(0).second.testo("Memo1"), "Totali per decine");
    // StaX follows the record the host stands on, so after the last wheel it is left at 11.
    EXPECT_EQ(m.StaX, 11);
    // The handlers answer what the host answers.
    std::string v = "x";
    // Still on record 11, e0 reads the eleventh wheel's name; the "x" placed in v first shows that
    // the handler overwrote it.
    m.frReport1GetValue("e0", v);
    EXPECT_EQ(v, "Nazionale");
    int n = -1;
    // Init answers the record count, one per wheel.
    m.frReport1DataSetWork("Band2", n, plat::DataSetOperation::Init);
    EXPECT_EQ(n, 11);
}

TEST(StampaDecine, AnaliticaPrintsTwoPartsWithEmptyFillerRows) {
    const arch::Archivio& a = arch::archivioReale();
    DecineModel m(a);
    // Eight draws examined, so Grid2 has 3 heading rows and 8 draw rows: 11 in all.
    m.Edit1 = "8";
    ASSERT_TRUE(m.FormShow());
    EXPECT_EQ(m.btnStampaClick(), DecineModel::Stampa::Sintetica);
    ASSERT_TRUE(m.RuotaButtonClick(8));  // Roma
    const plat::CellTable g = decine::Griglia2(a, *m.vistaAnalitica());
    ASSERT_EQ(g.rowCount(), 11);
    // With a wheel chosen the button prints the analitica. While printing, the grid is lengthened
    // to righeStampa(11) = 21 rows, and old_count keeps the 11 that fineStampa puts back.
    ASSERT_EQ(m.btnStampaClick(), DecineModel::Stampa::Analitica);
    EXPECT_EQ(m.old_count, 11);
    EXPECT_EQ(m.righeGrid2(), 21);
    plat::ReportTemplate t = modello(decine::kModelloAnalitica);
    // Starting from "-" shows that the caption printed in each heading comes from the host, not
    // from the template file.
    t.findObject("Memo194")->text = "-";  // the window writes its caption there
    plat::PreparedReport r = plat::prepareReport(t, &m.frReport2());
    m.fineStampa();
    EXPECT_EQ(m.righeGrid2(), 11);

    // Each part on its own page: the headings of its numbers, then 18 rows, 8 of them draws.
    auto parti = bande(r, "Band2");
    // The host gives Band2 two records: numbers 1..50 and 51..90.
    ASSERT_EQ(parti.size(), 2u);
    EXPECT_EQ(parti[0].first, 0u);
    EXPECT_EQ(parti[1].first, 1u);
    ASSERT_EQ(r.pages.size(), 2u);
    auto testate = bande(r, "Band3");
    ASSERT_EQ(testate.size(), 2u);
    const Banda& t1 = testate[0].second;
    const Banda& t2 = testate[1].second;
    EXPECT_EQ(t1.testo("Memo194"), "Totali per decine");
    EXPECT_EQ(t2.testo("Memo194"), "Totali per decine");
    // The first part's headings Memo201..Memo205 carry totals 0..4 of intestazioni, the decades
    // 1-10 to 41-50. The second part's Memo201..Memo204 carry totals 5..8; with k + 3 + 1, k = 1
    // gives index 5. So Memo205 is absent there.
    for (int k = 1; k <= 5; ++k) {
        EXPECT_EQ(t1.testo("Memo" + std::to_string(200 + k)),
                  m.vistaAnalitica()->intestazioni[k - 1]);
        if (k <= 4) {
            EXPECT_EQ(t2.testo("Memo" + std::to_string(200 + k)),
                      m.vistaAnalitica()->intestazioni[k + 3 + 1]);
        }
    }
    // For slot i, Memo210+i prints the number, Memo260+i its presences from grid row 1 and
    // Memo310+i its delay from grid row 2. The second part fills only slots 1..40, with 51..90.
    for (int i = 1; i <= 50; ++i) {
        const std::string numero = "Memo" + std::to_string(210 + i);
        const std::string presenze = "Memo" + std::to_string(260 + i);
        const std::string ritardo = "Memo" + std::to_string(310 + i);
        EXPECT_EQ(t1.testo(numero), std::to_string(i));
        EXPECT_EQ(t1.testo(presenze), g.at(i, 1).text);
        EXPECT_EQ(t1.testo(ritardo), g.at(i, 2).text);
        if (i <= 40) {
            EXPECT_EQ(t2.testo(numero), std::to_string(50 + i));
            EXPECT_EQ(t2.testo(presenze), g.at(50 + i, 1).text);
            EXPECT_EQ(t2.testo(ritardo), g.at(50 + i, 2).text);
        } else {
            EXPECT_EQ(t2.testo(numero), "<assente>");  // the second part has no 41..50
        }
    }
    EXPECT_EQ(t2.testo("Memo205"), "<assente>");

    auto righe = bande(r, "Band5");
    // 21 grid rows less the 3 heading rows leave 18 records per part, times 2 parts gives 36. Grid
    // rows 3..10 are the eight draws and rows 11..20 are filler.
    ASSERT_EQ(righe.size(), 36u);
    const std::vector<int> segni = segniDelModello();
    int segnati = 0;
    for (int parte = 0; parte < 2; ++parte)
        for (int k = 0; k < 18; ++k) {
            const auto& [pagina, b] = righe[static_cast<std::size_t>(18 * parte + k)];
            EXPECT_EQ(pagina, static_cast<std::size_t>(parte));
            EXPECT_EQ(b.record, k + 1);
            const int row = 3 + k;
            if (row >= 11) {  // filler: nothing printed
                EXPECT_TRUE(b.oggetti.empty()) << row;
                continue;
            }
            // Memo123 prints the draw's date from column 0 and Memo1 its drawn numbers from column
            // 91.
            EXPECT_EQ(b.testo("Memo123"), g.at(0, row).text);
            EXPECT_EQ(b.testo("Memo1"), g.at(91, row).text);
            // On a draw row the host places Memo5 40 past the template's left margin; on a filler
            // row it moves it off the page.
            EXPECT_DOUBLE_EQ(b.oggetti.at("Memo5").left, t.page.marginLeft + 40);
            for (int i = 1; i <= 50; ++i) {
                const std::string nome =
                    "Memo" + std::to_string(segni[static_cast<std::size_t>(i - 1)]);
                if (parte == 1 && i > 40) {
                    EXPECT_EQ(b.testo(nome), "<assente>");
                    continue;
                }
                const int n = parte == 0 ? i : 50 + i;
                EXPECT_EQ(b.testo(nome), g.at(n, row).text) << row << " " << n;
                segnati += b.testo(nome) == "X";
            }
            // Memo188 is printed empty on each first-part draw row and not at all on the second
            // part.
            EXPECT_EQ(b.testo("Memo188"), parte == 0 ? "" : "<assente>");
        }
    EXPECT_EQ(segnati, 8 * 5);  // Roma was drawn in each of the eight draws
    // The filler rows leave Memo5 off the page and hidden.
    EXPECT_FALSE(t.findObject("Memo5")->visible);
    EXPECT_DOUBLE_EQ(t.findObject("Memo5")->left, 1200);
    EXPECT_TRUE(m.nasconde);
}

// With 120 draws the grid has 123 rows, above 100, so righeStampa leaves it as it is and no filler
// row is added.
TEST(StampaDecine, AGridLongerThanTheStepsPrintsEveryDraw) {
    const arch::Archivio& a = arch::archivioReale();
    ASSERT_GE(a.TotEst, 150);
    DecineModel m(a);
    m.Edit1 = "120";
    ASSERT_TRUE(m.FormShow());
    ASSERT_TRUE(m.RuotaButtonClick(1));
    ASSERT_EQ(m.btnStampaClick(), DecineModel::Stampa::Analitica);
    EXPECT_EQ(m.old_count, 123);
    EXPECT_EQ(m.righeGrid2(), 123);
    plat::ReportTemplate t = modello(decine::kModelloAnalitica);
    plat::PreparedReport r = plat::prepareReport(t, &m.frReport2());
    auto righe = bande(r, "Band5");
    // 120 draw records per part, two parts.
    ASSERT_EQ(righe.size(), 240u);
    // The oldest draw closes each part.
    EXPECT_EQ(righe[119].second.testo("Memo123"), a.estDati(2, a.TotEst - 119));
    EXPECT_EQ(righe[239].second.testo("Memo123"), a.estDati(2, a.TotEst - 119));
}

TEST(StampaDecine, TheAnaliticaPrintsThePlainLoopsGridOneRowAtATime) {
    // On the real archive, below, at and between the lengthening steps, and several pages to a
    // part: every printed draw row and every page heading shows the plain loops' grid, and the
    // report host holds one row of it, never the whole.
    const arch::Archivio& a = arch::archivioReale();
    const std::vector<int> segni = segniDelModello();
    struct Caso {
        int N, w;
    };
    // Five draws make 8 rows, below the first step; 18 draws make 21, at a step; 90 draws make 93,
    // which is raised to 100. Each case uses a different wheel.
    for (const Caso c : {Caso{5, 11}, Caso{18, 4}, Caso{90, 1}}) {
        SCOPED_TRACE("N " + std::to_string(c.N) + " w " + std::to_string(c.w));
        DecineModel m(a);
        m.Edit1 = std::to_string(c.N);
        ASSERT_TRUE(m.FormShow());
        ASSERT_TRUE(m.RuotaButtonClick(c.w));
        ASSERT_EQ(m.btnStampaClick(), DecineModel::Stampa::Analitica);
        // The plain loops' result for the same draw, count and wheel is the reference every
        // printed cell is compared with.
        const letterale::Analitica l = letterale::Griglia2(a, a.TotEst, c.N, c.w);
        const plat::CellTable& g = l.Grid2;
        const int righe = decine::righeStampa(g.rowCount());
        plat::ReportTemplate t = modello(decine::kModelloAnalitica);
        plat::PreparedReport r = plat::prepareReport(t, &m.frReport2());
        // Checked after the whole report is laid out: the host's Band5 table never grew past the
        // one row it stood on.
        EXPECT_LE(m.frReport2().band("Band5").cells().rowCount(), 1);
        m.fineStampa();

        auto stampate = bande(r, "Band5");
        // Both parts print righe - 3 records, since the three heading rows are not draw records.
        ASSERT_EQ(stampate.size(), static_cast<std::size_t>(2 * (righe - 3)));
        const std::size_t perParte = stampate.size() / 2;
        for (std::size_t k = 0; k < stampate.size(); ++k) {
            const int parte = k < perParte ? 1 : 2;
            const int row = 3 + static_cast<int>(k % perParte);
            const Banda& b = stampate[k].second;
            // Rows from the real grid's count up to righe are filler and must print no object at
            // all.
            if (row >= g.rowCount()) {
                EXPECT_TRUE(b.oggetti.empty()) << row;
                continue;
            }
            ASSERT_EQ(b.testo("Memo123"), g.at(0, row).text) << row;
            ASSERT_EQ(b.testo("Memo1"), g.at(91, row).text) << row;
            for (int i = 1; i <= (parte == 1 ? 50 : 40); ++i) {
                const int n = parte == 1 ? i : 50 + i;
                ASSERT_EQ(b.testo("Memo" + std::to_string(segni[static_cast<std::size_t>(i - 1)])),
                          g.at(n, row).text)
                    << row << " " << n;
            }
        }
        // Each page's headings: the decade totals, numbers, presences and delays of its part.
        const auto testate = bande(r, "Band3");
        // At least one heading per part; a part that runs onto more pages prints its heading again
        // on each.
        ASSERT_GE(testate.size(), 2u);
        for (const auto& [pagina, testata] : testate) {
            // A part is told by its first number slot: "1" in the first part, "51" in the second.
            const int parte = testata.testo("Memo211") == "1" ? 1 : 2;
            for (int k = 1; k <= (parte == 1 ? 5 : 4); ++k)
                EXPECT_EQ(testata.testo("Memo" + std::to_string(200 + k)),
                          l.intestazioni[static_cast<std::size_t>(parte == 1 ? k - 1 : k + 4)])
                    << pagina;
            for (int i = 1; i <= (parte == 1 ? 50 : 40); ++i) {
                const int n = parte == 1 ? i : 50 + i;
                EXPECT_EQ(testata.testo("Memo" + std::to_string(210 + i)), std::to_string(n));
                EXPECT_EQ(testata.testo("Memo" + std::to_string(260 + i)), g.at(n, 1).text) << n;
                EXPECT_EQ(testata.testo("Memo" + std::to_string(310 + i)), g.at(n, 2).text) << n;
            }
        }
    }
}

TEST(StampaDecine, TheWholeArchiveIsHandedToThePrintoutOneRowAtATime) {
    // Every draw of the archive asked for: the report reads its rows by index as it prints,
    // the oldest draw last, and the host never holds more than the row it stands on.
    const arch::Archivio& a = arch::archivioReale();
    DecineModel m(a);
    // Every draw asked for: the grid has TotEst + 3 rows, well above 100, so there is no filler
    // and fineStampa leaves the count as it is.
    m.Edit1 = std::to_string(a.TotEst);
    ASSERT_TRUE(m.FormShow());
    ASSERT_TRUE(m.RuotaButtonClick(5));
    ASSERT_EQ(m.btnStampaClick(), DecineModel::Stampa::Analitica);
    EXPECT_EQ(m.righeGrid2(), a.TotEst + 3);
    plat::CellReportHost& host = m.frReport2();
    plat::ReportTemplate vuoto;
    // The host is driven by hand with an empty template, to step through the records the way the
    // report would.
    host.begin(vuoto);
    ASSERT_EQ(host.recordCount("Band2"), 2);
    // Standing on the first part, Band5 offers one record per draw.
    host.first("Band2");
    ASSERT_EQ(host.recordCount("Band5"), a.TotEst);
    const letterale::Analitica l = letterale::Griglia2(a, a.TotEst, a.TotEst, 5);
    for (int row = 3; row < a.TotEst + 3; ++row) {
        // first on the first draw row, next on every later one; StaX then names the grid row the
        // host stands on.
        row == 3 ? host.first("Band5") : host.next("Band5");
        ASSERT_EQ(m.StaX, row);
        // Only rows 3, 1000, 1997, ... and the last row are compared in full, to keep the test
        // short over thousands of draws.
        if (row % 997 != 3 && row != a.TotEst + 2) continue;
        // b01 is the date column 0, b01a the drawn numbers column 91, and e{i}a the mark of number
        // i.
        EXPECT_EQ(host.value("b01"), l.Grid2.at(0, row).text) << row;
        EXPECT_EQ(host.value("b01a"), l.Grid2.at(91, row).text) << row;
        for (int i = 1; i <= 50; ++i)
            EXPECT_EQ(host.value("e" + std::to_string(i) + "a"), l.Grid2.at(i, row).text) << row;
        EXPECT_EQ(host.band("Band5").cells().rowCount(), 1);
    }
    host.end();
    m.fineStampa();
    EXPECT_EQ(m.righeGrid2(), a.TotEst + 3);
}

TEST(StampaDecine, NothingToPrintBeforeTheAnaliticaIsComputed) {
    auto vuoto = decinetest::archivio({});
    DecineModel m(*vuoto);
    // The flags ask for the analitica, but no wheel has been chosen, so there is no view and
    // nothing is printed.
    m.Sintetica = false;
    m.Analitica = true;
    EXPECT_EQ(m.btnStampaClick(), DecineModel::Stampa::Niente);
}

TEST(StampaDistanze, EachRecordPrintsTheFiveGroupsOfARow) {
    auto a = decinetest::archivio({
        {2, 1, 2024, {{1, {1, 2, 3, 4, 5}}}},
        {4, 1, 2024, {{1, {1, 46, 2, 4, 8}}, {2, {10, 55, 12, 13, 30}}}},
        {5, 1, 2024, {{3, {1, 90, 50, 60, 70}}}},
    });
    plat::DialogsRecorder dialogs;
    distanze::DistanzeModel m(*a);
    m.btnCiPrevClick();
    // Distance d is selected at column (d - 1) % 15, row (d - 1) / 15 of a 15-column grid; for
    // example 42 is column 11, row 2.
    for (int d : {1, 2, 3, 42, 45}) m.NumGriSelectCell((d - 1) % 15, (d - 1) / 15);
    ASSERT_TRUE(m.Button1Click());
    ASSERT_TRUE(m.btnStampaClick());
    // The recorder caught no dialog: the print went ahead without an error box.
    EXPECT_TRUE(dialogs.records.empty());
    plat::ReportTemplate t = modello(distanze::kModello);
    plat::PreparedReport r = plat::prepareReport(t, &m.frReport1());
    const plat::CellTable& g = m.Grid0();
    auto righe = bande(r, "Band2");
    // One Band2 record per grid row below the heading row; Memo50+c prints column c of row k + 1
    // across the 20 columns.
    ASSERT_EQ(righe.size(), static_cast<std::size_t>(g.rowCount() - 1));
    for (std::size_t k = 0; k < righe.size(); ++k)
        for (int c = 0; c < 20; ++c)
            EXPECT_EQ(righe[k].second.testo("Memo" + std::to_string(50 + c)),
                      g.at(c, static_cast<int>(k) + 1).text)
                << k << " " << c;
    const Banda& prima = righe[0].second;
    // The pairs 1-46 on Bari and 10-55 on Cagliari both come from draw 2 of 4/1/2024, the draw the
    // title names.
    EXPECT_EQ(prima.testo("Memo66"), "BA");
    EXPECT_EQ(prima.testo("Memo67"), "1-46");
    EXPECT_EQ(prima.testo("Memo68"), "CA");
    EXPECT_EQ(prima.testo("Memo69"), "10-55");
    const auto titoli = bande(r, "Band1");
    const Banda& titolo = titoli.at(0).second;
    EXPECT_EQ(titolo.testo("Memo1"), "Distanze");
    EXPECT_EQ(titolo.testo("Memo2"), "Concorso n.   2 del  4/ 1/2024");
    const auto testate = bande(r, "Band3");
    const Banda& testata = testate.at(0).second;
    // The heading names the selected distances in the order they were picked.
    const char* attese[] = {"Distanza 1", "Distanza 2", "Distanza 3", "Distanza 42", "Distanza 45"};
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(testata.testo("Memo" + std::to_string(10 + k)), attese[k]);
    // Names of columns the grid does not have stay empty.
    for (const char* n : {"e51", "e54", "e61", "e64"}) {
        std::string v = "x";
        m.frReport1GetValue(n, v);
        EXPECT_EQ(v, "") << n;
    }
}

}  // namespace
