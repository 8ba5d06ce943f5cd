// "Stampa su carta" of the four pattern-technique windows through their shipped templates, the
// preview replaced by the recorder; on the real archive. The printouts are left as PDF files in
// the test's folder for looking at.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <filesystem>
#include <map>
#include <memory>

#include "cartella_temporanea.h"
#include "dialogs.h"
#include "hgrid.h"
#include "qt_dialogs.h"
#include "report.h"
#include "report_format.h"
#include "schemi_window.h"
#include "text.h"
#include "tsv_import.h"

namespace fs = std::filesystem;
using schemi::Regola;

namespace {

// One printed record of "Band2": its number and the five values e0..e4 by column.
struct Record {
    int numero = 0;
    std::size_t pagina = 0;
    std::map<int, std::string> e;
};

// The column each object of "Band2" prints, read from the template ("[e3]" -> 3).
std::map<std::string, int> colonne(Regola r) {
    const plat::ReportTemplate t = plat::readReportTemplate(std::string(INSTALL_SRC_DIR) + "/" +
                                                            std::string(schemi::modello(r)));
    std::map<std::string, int> out;
    for (const plat::ReportObject& o : t.objects)
        if (plat::sameReportName(o.band, "Band2") && o.text.size() == 4 && o.text[1] == 'e')
            out[o.name] = o.text[2] - '0';
    return out;
}

std::vector<Record> records(const plat::PreparedReport& rep, Regola r) {
    const std::map<std::string, int> col = colonne(r);
    std::vector<Record> out;
    for (std::size_t p = 0; p < rep.pages.size(); ++p)
        for (const plat::PlacedBand& b : rep.pages[p].bands) {
            if (b.name != "Band2") continue;
            Record rec{b.record, p, {}};
            for (const plat::PlacedObject& o : rep.pages[p].objects) {
                auto it = col.find(o.object.name);
                if (it != col.end() && o.object.top >= b.top - 1e-6 &&
                    o.object.top < b.top + b.height - 1e-6)
                    rec.e[it->second] = o.object.text;
            }
            out.push_back(rec);
        }
    return out;
}

// The texts printed on a page in bands of that type.
std::vector<std::string> testiBanda(const plat::PreparedPage& page, plat::BandType type) {
    std::vector<std::string> out;
    for (const plat::PlacedBand& b : page.bands) {
        if (b.type != type) continue;
        for (const plat::PlacedObject& o : page.objects)
            if (o.object.top >= b.top - 1e-6 && o.object.top < b.top + b.height - 1e-6)
                out.push_back(o.object.text);
    }
    return out;
}

bool contiene(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}

class Stampa : public ::testing::Test {
  protected:
    void SetUp() override {
        static int argc = 1;
        static char nome[] = "test";
        static char* argv[] = {nome, nullptr};
        if (!qApp) new QApplication(argc, argv);
        uscita_ = fs::current_path();
        dir_ = std::make_unique<testsupport::CartellaTemporanea>(
            "stampa_schemi", testsupport::CartellaTemporanea::Entra::Si);
        for (Regola r : schemi::kRegole)
            dir_->copiaDaInstallazione(std::string(schemi::modello(r)));
    }
    void TearDown() override { dir_.reset(); }

    std::unique_ptr<SchemiWindow> finestra(Regola r) {
        switch (r) {
            case Regola::Differenze:
                return std::make_unique<TForm7>(a, engine);
            case Regola::AmbataTerno:
                return std::make_unique<TForm8>(a, engine);
            case Regola::DifferenzeConsecutive:
                return std::make_unique<TForm9>(a, engine);
            case Regola::Cinquine18:
                break;
        }
        return std::make_unique<TForm10>(a, engine);
    }
    // Shows the window, chooses the parameter in its selector and searches from `indietro` draws
    // before the last one.
    void cerca(SchemiWindow& w, int parametro, int indietro) {
        w.show();
        QApplication::processEvents();
        const int cols = w.model().NumGriCols();
        w.NumGriSelectCell((parametro - 1) % cols, (parametro - 1) / cols);
        w.ComboBox1()->setCurrentIndex(a.TotEst - 1 - indietro);
        w.btn1Click();
    }
    std::vector<std::string> avvisi() const {
        std::vector<std::string> out;
        for (const auto& r : dialoghi.records)
            if (r.kind == plat::DialogsRecorder::Record::Message) out.push_back(r.message.text);
        return out;
    }

    const arch::Archivio& a = arch::archivioReale();
    schemi::Schemi engine{a};
    plat::DialogsRecorder dialoghi;
    plat::ReportRecorder report;
    fs::path uscita_;
    std::unique_ptr<testsupport::CartellaTemporanea> dir_;
};

// Every result row prints as one record in grid order, continuation rows with only their
// outcome; the caption heads the first page and every page ends with its footer.
TEST_F(Stampa, EachWindowPrintsEveryResultRow) {
    struct Caso {
        Regola r;
        int parametro;
        int indietro;
        const char* pdf;
    };
    const Caso casi[] = {{Regola::Differenze, 45, 120, "differenze.pdf"},
                         {Regola::AmbataTerno, 12, 104, "ambata_terno.pdf"},
                         {Regola::DifferenzeConsecutive, 9, 300, "differenze_consecutive.pdf"},
                         {Regola::Cinquine18, 2, 25, "18_cinquine.pdf"}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(schemi::nome(c.r));
        auto w = finestra(c.r);
        cerca(*w, c.parametro, c.indietro);
        ASSERT_TRUE(avvisi().empty());
        const plat::HGrid* g = w->Grid1();
        ASSERT_GT(g->rowCount(), 2);
        w->btnStampa()->click();
        ASSERT_TRUE(avvisi().empty());
        ASSERT_EQ(report.previews.size(), 1u);
        const plat::PreparedReport& rep = report.previews.back();
        plat::writeReportPdf(rep, (uscita_ / c.pdf).string());

        const std::vector<Record> recs = records(rep, c.r);
        ASSERT_EQ(static_cast<int>(recs.size()), g->rowCount() - 1);
        EXPECT_EQ(w->model().StaX, g->rowCount() - 1);
        bool continuazione = false;
        for (int row = 1; row < g->rowCount(); ++row) {
            const Record& rec = recs[static_cast<std::size_t>(row - 1)];
            ASSERT_EQ(rec.numero, row);
            for (int col = 0; col < 5; ++col)
                EXPECT_EQ(rec.e.at(col), plat::us(g->cell(col, row))) << row << " " << col;
            continuazione = continuazione || (rec.e.at(0).empty() && !rec.e.at(4).empty());
        }
        EXPECT_TRUE(continuazione);

        const std::string caption(schemi::caption(c.r));
        ASSERT_FALSE(rep.pages.empty());
        EXPECT_TRUE(contiene(testiBanda(rep.pages[0], plat::BandType::Title), caption));
        const std::string pagine = std::to_string(rep.pages.size());
        for (std::size_t p = 0; p < rep.pages.size(); ++p) {
            const auto testata = testiBanda(rep.pages[p], plat::BandType::PageHeader);
            for (const char* h : {"Estrazione", "Ruota 1", "Ruota 2", "Numeri in gioco", "Esito"})
                EXPECT_TRUE(contiene(testata, h)) << p;
            const auto piede = testiBanda(rep.pages[p], plat::BandType::PageFooter);
            EXPECT_TRUE(contiene(piede, caption)) << p;
            EXPECT_TRUE(contiene(piede, "Pagina " + std::to_string(p + 1) + " di " + pagine));
        }
        // The records of the first page follow the title.
        EXPECT_EQ(recs.front().pagina, 0u);
        report.previews.clear();
    }
}

// Nothing to print: the warning and no preview, before a search, for a range that finds
// nothing, and in "18 Cinquine" after a show (which empties its grids). In the other windows a
// show leaves the first result row, and that row alone prints.
TEST_F(Stampa, PrintNeedsAResultOnScreen) {
    auto w = finestra(Regola::Differenze);
    w->show();
    w->btnStampa()->click();
    EXPECT_EQ(avvisi(), std::vector<std::string>{schemi::msg::Stampa});
    EXPECT_EQ(dialoghi.records.back().message.icon, plat::Icon::Warning);
    EXPECT_TRUE(report.previews.empty());

    dialoghi.clear();
    w->NumGriSelectCell(0, 0);
    w->ComboBox1()->setCurrentIndex(a.TotEst - 1);
    w->ComboBox2()->setCurrentIndex(a.TotEst - 3);  // first draw after the final one
    w->btn1Click();
    EXPECT_EQ(w->Grid1()->rowCount(), 2);
    w->btnStampa()->click();
    EXPECT_EQ(avvisi(), std::vector<std::string>{schemi::msg::Stampa});
    EXPECT_TRUE(report.previews.empty());

    dialoghi.clear();
    cerca(*w, 10, 200);
    const std::string primo = plat::us(w->Grid1()->cell(0, 1));
    ASSERT_GT(w->Grid1()->rowCount(), 3);
    w->hide();
    w->show();
    w->btnStampa()->click();
    ASSERT_EQ(report.previews.size(), 1u);
    const std::vector<Record> recs = records(report.previews[0], Regola::Differenze);
    ASSERT_EQ(recs.size(), 1u);
    EXPECT_EQ(recs[0].e.at(0), primo);
    EXPECT_EQ(w->model().StaX, 1);

    auto c = finestra(Regola::Cinquine18);
    cerca(*c, 3, 25);
    ASSERT_FALSE(c->Grid1()->cell(0, 1).isEmpty());
    c->hide();
    c->show();
    c->btnStampa()->click();
    EXPECT_EQ(avvisi(), std::vector<std::string>{schemi::msg::Stampa});
    EXPECT_EQ(report.previews.size(), 1u);
}

// A missing template shows the error box with its name and no preview; the grids stay.
TEST_F(Stampa, MissingTemplateShowsTheErrorBox) {
    auto w = finestra(Regola::AmbataTerno);
    cerca(*w, 7, 104);
    const int righe = w->Grid1()->rowCount();
    fs::remove("StaAmbTer.frf");
    w->btnStampa()->click();
    EXPECT_TRUE(report.previews.empty());
    ASSERT_EQ(dialoghi.records.size(), 1u);
    EXPECT_EQ(dialoghi.records[0].message.icon, plat::Icon::Error);
    EXPECT_NE(dialoghi.records[0].message.text.find("StaAmbTer.frf"), std::string::npos);
    EXPECT_EQ(w->Grid1()->rowCount(), righe);
}

}  // namespace
