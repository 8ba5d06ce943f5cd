// The technique window's printout of its history grid through the shipped template, and the
// detail page written at every selection in that grid; offscreen, on the real archive.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>

#include "applicazione_di_prova.h"
#include "cartella_temporanea.h"
#include "dialogs.h"
#include "hgrid.h"
#include "pagine_html.h"
#include "qt_dialogs.h"
#include "report.h"
#include "technique_window.h"
#include "text.h"
#include "tsv_import.h"

namespace fs = std::filesystem;

namespace {

// The values of one printed history record, by the value name each object prints.
using Valori = std::map<std::string, std::string>;

// Memo10 .. Memo15 of "Band2" print e0, e1, e2, e2a, e3, e3a.
const std::map<std::string, std::string> kOggetti = {{"Memo10", "e0"}, {"Memo11", "e1"},
                                                     {"Memo12", "e2"}, {"Memo13", "e2a"},
                                                     {"Memo14", "e3"}, {"Memo15", "e3a"}};

// The records of "Band2" in printing order: their numbers and their printed values.
std::vector<std::pair<int, Valori>> recordStorico(const plat::PreparedReport& r) {
    std::vector<std::pair<int, Valori>> out;
    for (const plat::PreparedPage& p : r.pages)
        for (const plat::PlacedBand& b : p.bands) {
            if (b.name != "Band2") continue;
            Valori v;
            for (const plat::PlacedObject& o : p.objects) {
                auto it = kOggetti.find(o.object.name);
                if (it != kOggetti.end() && o.object.top >= b.top - 1e-6 &&
                    o.object.top < b.top + b.height - 1e-6)
                    v[it->second] = o.object.text;
            }
            out.emplace_back(b.record, v);
        }
    return out;
}

class Stampa : public ::testing::Test {
  protected:
    void SetUp() override {
        testsupport::ensureApplication();
        uscita_ = fs::current_path();
        dir_ = std::make_unique<testsupport::CartellaTemporanea>(
            "stampa_metodi", testsupport::CartellaTemporanea::Entra::Si);
        dir_->copiaDaInstallazione("StaDiff.frf");
        html_ = dir_->file("lottohtml");
        fs::create_directories(html_ + "/esporta");
        setenv("LOTTOHTML", html_.c_str(), 1);
        w = std::make_unique<TForm2>(arch::archivioReale());
    }
    void TearDown() override {
        w.reset();
        unsetenv("LOTTOHTML");
        dir_.reset();
    }
    void mostra(const std::string& tecnica) {
        w->setTecnica(tecnica);
        w->show();
        QApplication::processEvents();
    }
    void vaiA(int estrazione) {
        w->btnCiLastClick();
        while (w->CiEst > estrazione) w->btnCiPrevClick();
    }
    void calcola(const char* quanti = "35", const char* quante = "7") {
        w->Edit1()->setText(quanti);
        w->Edit2()->setText(quante);
        w->Button1Click();
        ASSERT_TRUE(w->Grid1().migliore());
    }
    // Prints and returns what the preview received.
    const plat::PreparedReport& stampa() {
        const std::size_t prima = report.previews.size();
        w->btnStampaClick();
        EXPECT_EQ(report.previews.size(), prima + 1);
        return report.previews.back();
    }
    std::string pagina(const std::string& tecnica) const {
        return html_ + "/esporta/" + metodi::nomePagina(tecnica);
    }
    // The page of the best record as the page builders make it, from the engine's own data.
    metodi::DatiPagina attesi(const std::string& tecnica) const {
        const metodi::Record& r = *w->Grid1().migliore();
        const metodi::Metodi& m = w->engine();
        metodi::DatiPagina d;
        d.Tecnica = tecnica;
        d.CiEst = w->CiEst;
        d.Quante = w->Quante;
        d.Diffe = r.diffe;
        d.Aggiunta = r.aggiunta;
        d.AggiuntaCella = std::to_string(r.aggiunta);
        d.Positive = std::to_string(r.positive);
        d.Negative = std::to_string(r.negative);
        d.Ambate = std::to_string(r.ambate);
        d.Ambi = std::to_string(r.ambi);
        d.Terni = std::to_string(r.terni);
        for (int t = 1; t <= m.Trovati(r.diffe, r.uguale); ++t) {
            metodi::CampiOccorrenza c{};
            for (int f = 1; f <= metodi::kCampi; ++f) c[f] = m.Posizioni(r.diffe, t, r.uguale, f);
            d.occorrenze.push_back(c);
        }
        return d;
    }
    // A press and release of the left button in the middle of a cell of the history grid.
    void clic(int col, int row) {
        QWidget* vp = w->Grid2()->viewport();
        const QPoint p = w->Grid2()->visualRect(w->Grid2()->model()->index(row, col)).center();
        QMouseEvent press(QEvent::MouseButtonPress, p, vp->mapToGlobal(p), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(vp, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, p, vp->mapToGlobal(p), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(vp, &release);
    }
    void tasto(Qt::Key k) {
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(w->Grid2(), &e);
    }
    std::vector<std::string> errori() const {
        std::vector<std::string> out;
        for (const auto& r : dialogs.records)
            if (r.kind == plat::DialogsRecorder::Record::Message &&
                r.message.icon == plat::Icon::Error)
                out.push_back(r.message.text);
        return out;
    }

    plat::DialogsRecorder dialogs;
    plat::ReportRecorder report;
    std::unique_ptr<TForm2> w;
    fs::path uscita_;  // the test's own folder, where the printed PDF is left for looking at
    std::unique_ptr<testsupport::CartellaTemporanea> dir_;
    std::string html_;
};

TEST_F(Stampa, PrintBeforeComputingWarnsAndShowsNoPreview) {
    mostra("Ciclo1");
    w->btnStampaClick();
    ASSERT_EQ(dialogs.records.size(), 1u);
    EXPECT_EQ(dialogs.lastMessage(), "Per stampare occorre calcolare la previsione.");
    EXPECT_EQ(dialogs.records.back().message.icon, plat::Icon::Warning);
    EXPECT_TRUE(report.previews.empty());
    // A computation that finds no best record leaves nothing to print either.
    w->Edit1()->setText("1");
    w->Button1Click();
    dialogs.clear();
    w->btnStampaClick();
    EXPECT_EQ(dialogs.lastMessage(), "Per stampare occorre calcolare la previsione.");
    EXPECT_TRUE(report.previews.empty());
}

// Every row of the history prints as one record, in grid order, with the numbers and the
// outcome split at their first CR.
TEST_F(Stampa, PrintsEveryHistoryRowSplitAtTheFirstCr) {
    for (const char* tecnica : {"Ciclo1", "CicloA", "CicloB", "CicloC", "CicloD"}) {
        SCOPED_TRACE(tecnica);
        mostra(tecnica);
        vaiA(7000);
        calcola();
        const plat::PreparedReport& r = stampa();
        EXPECT_TRUE(dialogs.records.empty());
        const auto righe = recordStorico(r);
        const plat::HGrid* g = w->Grid2();
        ASSERT_EQ(static_cast<int>(righe.size()), g->rowCount() - 1);
        EXPECT_EQ(w->StaX, g->rowCount() - 1);
        for (int k = 1; k < g->rowCount(); ++k) {
            const auto& [numero, v] = righe[static_cast<std::size_t>(k - 1)];
            ASSERT_EQ(numero, k);
            EXPECT_EQ(v.at("e0"), plat::us(g->cell(0, k)));
            EXPECT_EQ(v.at("e1"), plat::us(g->cell(1, k)));
            for (int col : {2, 3}) {
                const std::string cella = plat::us(g->cell(col, k));
                const std::string prima = col == 2 ? v.at("e2") : v.at("e3");
                const std::string resto = col == 2 ? v.at("e2a") : v.at("e3a");
                EXPECT_EQ(prima + resto, cella);
                EXPECT_EQ(prima.find('\r'), std::string::npos);
                if (cella.find('\r') == std::string::npos) {
                    EXPECT_EQ(prima, "");
                    EXPECT_EQ(resto, cella);
                } else {
                    EXPECT_EQ(resto.front(), '\r');
                }
            }
        }
        // Row 1: the outcome's summary has two lines.
        EXPECT_EQ(righe[0].second.at("e3").rfind("Previsioni positive: ", 0), 0u);
        EXPECT_EQ(righe[0].second.at("e3a").rfind("\r", 0), 0u);
        w->hide();
    }
}

TEST_F(Stampa, TechniqueATitleAndNumbersInPlay) {
    mostra("CicloA");
    calcola();
    const plat::PreparedReport& r = stampa();
    const auto righe = recordStorico(r);
    ASSERT_FALSE(righe.empty());
    const Valori& v = righe[0].second;
    EXPECT_EQ(v.at("e0"), arch::archivioReale().estDati(2, w->CiEst));
    EXPECT_EQ(v.at("e2"), "Ambo-Terno: ");
    const std::string& numeri = v.at("e2a");
    ASSERT_EQ(numeri.front(), '\r');
    int quanti = 0;
    std::size_t i = 1;
    while (i <= numeri.size()) {
        std::size_t punto = numeri.find('.', i);
        if (punto == std::string::npos) punto = numeri.size();
        const int n = plat::strToInt(numeri.substr(i, punto - i));
        EXPECT_TRUE(n >= 1 && n <= 90) << numeri;
        ++quanti;
        i = punto + 1;
    }
    EXPECT_EQ(quanti, 10);
    // The title band and every page footer print the caption.
    ASSERT_FALSE(r.pages.empty());
    std::string titolo;
    for (const auto& o : r.pages[0].objects)
        if (o.object.name == "Memo1") titolo = o.object.text;
    EXPECT_EQ(titolo, "La super lunghetta");
    // Names are matched exactly; any other name stays empty.
    for (const char* nome : {"Titolo", "e4", "E0", ""}) {
        std::string valore;
        w->frReport1GetValue(nome, valore);
        EXPECT_EQ(valore, "") << nome;
    }
}

TEST_F(Stampa, TechniqueOnePrintsItsComputedCaption) {
    mostra("Ciclo1");
    calcola();
    const plat::PreparedReport& r = stampa();
    std::vector<std::string> titoli;
    for (const auto& p : r.pages)
        for (const auto& o : p.objects)
            if (o.object.name == "Memo1" || o.object.name == "Memo20")
                titoli.push_back(o.object.text);
    ASSERT_EQ(titoli.size(), r.pages.size() + 1);
    for (const auto& t : titoli) EXPECT_EQ(t, "Numeri Spia");
}

TEST_F(Stampa, MissingOrBrokenTemplateShowsAnErrorAndKeepsTheWindow) {
    mostra("CicloC");
    calcola();
    const plat::CellTable prima = w->Grid2()->table();
    const std::string buono = plat::readFileBytes("StaDiff.frf");
    const std::vector<std::pair<std::string, std::optional<std::string>>> casi = {
        {"mancante", std::nullopt},
        {"vuoto", std::string()},
        {"troncato", buono.substr(0, buono.size() / 2)},
        {"spazzatura", std::string("\x00\xff\x13[Band\r\n=====\x80", 16)},
        {"senza Band2", std::string("[Report]\r\nFormat=1\r\n[End]\r\n")},
    };
    for (const auto& [nome, contenuto] : casi) {
        SCOPED_TRACE(nome);
        fs::remove("StaDiff.frf");
        if (contenuto) plat::writeFileBytes("StaDiff.frf", *contenuto);
        dialogs.clear();
        w->btnStampaClick();
        const auto e = errori();
        if (nome == "senza Band2") {
            // A template without the history band is a valid report: it prints no record.
            EXPECT_TRUE(e.empty());
            ASSERT_FALSE(report.previews.empty());
            EXPECT_TRUE(recordStorico(report.previews.back()).empty());
            report.previews.clear();
            continue;
        }
        ASSERT_EQ(e.size(), 1u);
        EXPECT_NE(e[0].find("Impossibile caricare il modello di stampa"), std::string::npos);
        EXPECT_TRUE(report.previews.empty());
        EXPECT_EQ(w->Grid2()->table(), prima);
    }
    // With the template back the window prints again.
    plat::writeFileBytes("StaDiff.frf", buono);
    dialogs.clear();
    stampa();
    EXPECT_TRUE(dialogs.records.empty());
}

// A long history breaks across pages; the PDF is left in the test folder for looking at.
TEST_F(Stampa, LongHistoryBreaksAcrossPagesAndPrintsAPdf) {
    mostra("CicloD");
    vaiA(7000);
    calcola("60", "60");
    const plat::PreparedReport& r = stampa();
    ASSERT_GT(r.pages.size(), 1u);
    const auto righe = recordStorico(r);
    ASSERT_EQ(static_cast<int>(righe.size()), w->Grid2()->rowCount() - 1);
    for (std::size_t k = 0; k < righe.size(); ++k) EXPECT_EQ(righe[k].first, int(k) + 1);
    const double fondo = r.page.height - r.page.marginBottom;
    for (const auto& p : r.pages) {
        ASSERT_FALSE(p.bands.empty());
        EXPECT_TRUE(std::any_of(p.bands.begin(), p.bands.end(),
                                [](const auto& b) { return b.name == "Band3"; }));
        for (const auto& b : p.bands) EXPECT_LE(b.top + b.height, fondo + 1e-6) << b.name;
    }
    const std::string pdf = (uscita_ / "storico_CicloD.pdf").string();
    plat::writeReportPdf(r, pdf);
    EXPECT_GT(fs::file_size(pdf), 1000u);
    // A short one for technique 1, with its two-line cells.
    w->hide();
    mostra("Ciclo1");
    vaiA(7000);
    calcola();
    plat::writeReportPdf(stampa(), (uscita_ / "storico_Ciclo1.pdf").string());
}

TEST_F(Stampa, AnySelectionWritesThePageOfTheBestRecord) {
    for (const char* tecnica : {"Ciclo1", "CicloA", "CicloB", "CicloC", "CicloD"}) {
        SCOPED_TRACE(tecnica);
        mostra(tecnica);
        vaiA(7000);
        calcola();
        const std::string atteso = metodi::paginaHtml(attesi(tecnica), arch::archivioReale());
        ASSERT_FALSE(atteso.empty());
        const int ultima = w->Grid2()->rowCount() - 1;
        const std::pair<int, int> celle[] = {{0, 1}, {3, ultima}, {2, ultima / 2}};
        for (const auto& [col, row] : celle) {
            fs::remove(pagina(tecnica));
            w->Grid2()->setCurrentCell(row, col);
            ASSERT_TRUE(fs::exists(pagina(tecnica))) << col << "," << row;
            EXPECT_EQ(plat::readFileBytes(pagina(tecnica)), atteso);
        }
        // The mouse on the cell that is already current, and the keyboard, write it again.
        fs::remove(pagina(tecnica));
        clic(2, ultima / 2);
        EXPECT_EQ(plat::readFileBytes(pagina(tecnica)), atteso);
        fs::remove(pagina(tecnica));
        clic(1, 1);
        EXPECT_EQ(plat::readFileBytes(pagina(tecnica)), atteso);
        fs::remove(pagina(tecnica));
        tasto(Qt::Key_Right);
        EXPECT_EQ(plat::readFileBytes(pagina(tecnica)), atteso);
        // A press on the heading selects nothing.
        fs::remove(pagina(tecnica));
        clic(1, 0);
        EXPECT_FALSE(fs::exists(pagina(tecnica)));
        EXPECT_TRUE(dialogs.records.empty());
        w->hide();
    }
}

TEST_F(Stampa, NoResultWritesNothing) {
    mostra("CicloB");
    // Before any computation.
    w->Grid2()->setCurrentCell(1, 2);
    w->Grid1SelectCell(0, 1);
    EXPECT_FALSE(fs::exists(pagina("CicloB")));
    // A computation, then a navigation: the page already written stays as it is.
    calcola();
    w->Grid2()->setCurrentCell(1, 1);
    ASSERT_TRUE(fs::exists(pagina("CicloB")));
    plat::writeFileBytes(pagina("CicloB"), "vecchia");
    w->btnCiPrevClick();
    w->Grid2()->setCurrentCell(1, 3);
    w->Grid1SelectCell(3, 1);
    EXPECT_EQ(plat::readFileBytes(pagina("CicloB")), "vecchia");
    // The grid moving its current cell by itself while the window resets its rows writes nothing
    // either: a computation refused for its parameters, and a new show.
    w->btnCiLastClick();
    calcola();
    w->Grid2()->setCurrentCell(w->Grid2()->rowCount() - 1, 3);
    plat::writeFileBytes(pagina("CicloB"), "vecchia");
    w->Edit1()->setText("0");
    w->Button1Click();
    EXPECT_EQ(w->Grid2()->rowCount(), 2);
    w->hide();
    mostra("CicloB");
    w->Grid2()->setCurrentCell(1, 0);
    EXPECT_EQ(plat::readFileBytes(pagina("CicloB")), "vecchia");
    EXPECT_TRUE(errori().empty());
    // An unknown technique has no page.
    w->setTecnica("CicloZ");
    w->Grid1SelectCell(0, 1);
    EXPECT_TRUE(errori().empty());
}

TEST_F(Stampa, MissingFolderShowsTheErrorBoxAndTheWindowGoesOn) {
    mostra("CicloA");
    calcola();
    fs::remove_all(html_ + "/esporta");
    w->Grid2()->setCurrentCell(1, 2);
    ASSERT_EQ(errori().size(), 1u);
    // The box names, in Italian alone, the folder it looked for and how to choose another.
    EXPECT_EQ(
        errori()[0].rfind("La cartella delle pagine web \"" + html_ + "/esporta\" non esiste.", 0),
        0u)
        << errori()[0];
    EXPECT_NE(errori()[0].find("LOTTOHTML"), std::string::npos);
    EXPECT_FALSE(fs::exists(html_ + "/esporta"));
    // Each selection tries again; the window still computes and prints.
    clic(3, 1);
    EXPECT_EQ(errori().size(), 2u);
    calcola();
    stampa();
    // With the folder back the next selection writes the page.
    fs::create_directories(html_ + "/esporta");
    dialogs.clear();
    clic(0, 1);
    EXPECT_TRUE(errori().empty());
    EXPECT_EQ(plat::readFileBytes(pagina("CicloA")),
              metodi::paginaHtml(attesi("CicloA"), arch::archivioReale()));
    // A page that cannot be written (a folder in its place) gives the error box too.
    fs::remove(pagina("CicloA"));
    fs::create_directories(pagina("CicloA"));
    dialogs.clear();
    clic(0, 1);
    EXPECT_EQ(errori().size(), 1u);
}

}  // namespace
