// The detail page's input as the engine hands it over, against the page built the way the
// window used to build it: reading the working table's texts back into numbers and walking the
// occurrence store. On the real archive, for every technique at a few draws.
#include <gtest/gtest.h>

#include "metodi.h"
#include "pagine_html.h"
#include "text.h"
#include "tsv_import.h"

namespace {

using metodi::Metodi;
using metodi::Tecnica;

metodi::DatiPagina lettaDallaTabella(const Metodi& m, Tecnica t, int riga) {
    const metodi::TabellaLavoro& g = m.Grid1();
    metodi::DatiPagina d;
    d.Tecnica = metodi::codiceTecnica(t);
    d.CiEst = m.CiEst;
    d.Quante = m.Quante;
    const std::string diffe = g.Cells(0, riga);
    if (diffe.empty()) return d;
    const int uguale = plat::strToInt(g.Cells(11, riga));
    const int distanza = plat::strToInt(diffe);
    d.AggiuntaCella = g.Cells(3, riga);
    d.Aggiunta = plat::strToInt(d.AggiuntaCella);
    d.Positive = g.Cells(4, riga);
    d.Negative = g.Cells(5, riga);
    d.Ambate = g.Cells(7, riga);
    d.Ambi = g.Cells(8, riga);
    d.Terni = g.Cells(9, riga);
    for (int o = 1; o <= m.Trovati(distanza, uguale); ++o) {
        metodi::CampiOccorrenza c{};
        for (int f = 1; f <= metodi::kCampi; ++f)
            c[static_cast<std::size_t>(f)] = m.Posizioni(distanza, o, uguale, f);
        d.occorrenze.push_back(c);
    }
    d.Diffe = distanza;
    return d;
}

void eguali(const metodi::DatiPagina& a, const metodi::DatiPagina& b) {
    EXPECT_EQ(a.Tecnica, b.Tecnica);
    EXPECT_EQ(a.CiEst, b.CiEst);
    EXPECT_EQ(a.Quante, b.Quante);
    EXPECT_EQ(a.Diffe, b.Diffe);
    EXPECT_EQ(a.Aggiunta, b.Aggiunta);
    EXPECT_EQ(a.AggiuntaCella, b.AggiuntaCella);
    EXPECT_EQ(a.Positive, b.Positive);
    EXPECT_EQ(a.Negative, b.Negative);
    EXPECT_EQ(a.Ambate, b.Ambate);
    EXPECT_EQ(a.Ambi, b.Ambi);
    EXPECT_EQ(a.Terni, b.Terni);
    EXPECT_EQ(a.occorrenze, b.occorrenze);
}

TEST(DatiPagina, EqualsThePageReadBackFromTheWorkingTable) {
    const arch::Archivio& a = arch::archivioReale();
    struct Caso {
        int estrazione;  // 0: the last draw
        int quanti, quante;
    };
    // The last draw (no follow-up), five draws before it, and two older ones.
    const Caso casi[] = {{0, 35, 7}, {-5, 35, 7}, {7000, 60, 12}, {3000, 10, 3}};
    for (Tecnica t : metodi::kTecniche)
        for (const Caso& c : casi) {
            const int est = c.estrazione <= 0 ? a.TotEst + c.estrazione : c.estrazione;
            SCOPED_TRACE(std::string(metodi::codiceTecnica(t)) + " " + std::to_string(est));
            Metodi m(a);
            if (!m.CercaCiclo(t, est, c.quanti, c.quante)) continue;
            // Row 1 is the page's row; a later row of the working table is handed over as well.
            for (int riga : {1, 3, m.Grid1().RowCount() - 1}) {
                const metodi::DatiPagina d = m.datiPagina(t, riga);
                const metodi::DatiPagina atteso = lettaDallaTabella(m, t, riga);
                eguali(d, atteso);
                const std::string pagina = metodi::paginaHtml(d, a);
                EXPECT_FALSE(pagina.empty());
                EXPECT_EQ(pagina, metodi::paginaHtml(atteso, a));
            }
        }
}

TEST(DatiPagina, NoRecordNoPage) {
    const arch::Archivio& a = arch::archivioReale();
    Metodi m(a);
    // Before any search, and on the rows that never hold a record.
    for (int riga : {0, 1, 2, 3, -1}) {
        const metodi::DatiPagina d = m.datiPagina(Tecnica::CicloB, riga);
        EXPECT_EQ(d.Diffe, 0) << riga;
        EXPECT_TRUE(d.occorrenze.empty());
        EXPECT_EQ(metodi::paginaHtml(d, a), "");
    }
    ASSERT_TRUE(m.CercaCiclo(Tecnica::CicloB, a.TotEst, 35, 7));
    const int fine = m.Grid1().RowCount();
    for (int riga : {0, 2, fine, fine + 100}) {
        const metodi::DatiPagina d = m.datiPagina(Tecnica::CicloB, riga);
        EXPECT_EQ(d.Diffe, 0) << riga;
        eguali(d, lettaDallaTabella(m, Tecnica::CicloB, riga));
    }
    // Emptied as a navigation empties it.
    m.svuotaGrid1();
    EXPECT_EQ(m.datiPagina(Tecnica::CicloB, 1).Diffe, 0);
}

}  // namespace

namespace {

// The one table of the techniques, as the menu, the window, the engine and the pages read it.
TEST(Tecniche, OneRowPerTechnique) {
    struct Riga {
        const char* codice;
        const char* caption;
        const char* calcolata;
        const char* pagina;
        int gruppi, dimensione;
        bool ambata;
    };
    const Riga attese[] = {
        {"Ciclo1", "Super previsione", "Numeri Spia", "SuperPrevisione.htm", 1, 5, true},
        {"CicloA", "La super lunghetta", "La super lunghetta", "superlunghetta.htm", 1, 10, false},
        {"CicloB", "Super sistema lotto", "Super sistema lotto", "supersistema.htm", 3, 5, false},
        {"CicloC", "Ambi secchi", "Ambi secchi", "ambisecchi.htm", 4, 2, false},
        {"CicloD", "Terni secchi", "Terni secchi", "ternisecchi.htm", 6, 3, false},
    };
    ASSERT_EQ(std::size(attese), std::size(metodi::kTecniche));
    for (std::size_t i = 0; i < std::size(attese); ++i) {
        const Riga& r = attese[i];
        const Tecnica t = metodi::kTecniche[i];
        SCOPED_TRACE(r.codice);
        EXPECT_EQ(metodi::tecnicaDaCodice(r.codice), t);
        EXPECT_EQ(metodi::codiceTecnica(t), r.codice);
        EXPECT_EQ(metodi::captionTecnica(t), r.caption);
        EXPECT_EQ(metodi::captionCalcolata(t), r.calcolata);
        EXPECT_EQ(metodi::nomePagina(r.codice), r.pagina);
        const metodi::Schema s = metodi::schemaDi(t);
        EXPECT_EQ(s.gruppi, r.gruppi);
        EXPECT_EQ(s.dimensione, r.dimensione);
        EXPECT_EQ(s.ambata, r.ambata);
    }
    // Codes match exactly.
    for (const char* altro : {"", "ciclo1", "Ciclo1 ", "CicloE", "Ciclo"})
        EXPECT_FALSE(metodi::tecnicaDaCodice(altro)) << altro;
}

}  // namespace
