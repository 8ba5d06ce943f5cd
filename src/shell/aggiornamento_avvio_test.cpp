/*
 * Tests applicaAggiornamento and aggiornamentoPendente against real files in a temporary folder.
 * Zips are written by test helpers and damaged or injected with file-set faults. Each refusal must
 * match the full text built by fail, leave the folder snapshot unchanged and keep the zip byte for
 * byte. The second fixture adds an archive Verifica and checks that a kill at any step leaves the
 * set wholly old or wholly new, with the next start finishing the update.
 */
#include "aggiornamento_avvio.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "archivi_di_prova.h"
#include "archivio.h"
#include "cartella_temporanea.h"
#include "errors.h"
#include "file_di_prova.h"
#include "file_set_testkit.h"

namespace fs = std::filesystem;

namespace {

using namespace testsupport;

// Each test gets a fresh "lavoro" folder under a temporary root, so writes outside the folder show
// up in the root's listing.
class Aggiornamento : public ::testing::Test {
  protected:
    void SetUp() override {
        cartella = std::make_unique<CartellaTemporanea>("aggiornamento_avvio");
        root = cartella->path();
        dir = root / "lavoro";
        fs::create_directory(dir);
        zip = dir / "Quarzana.zip";
    }
    // Resetting the holder disposes of the temporary folder.
    void TearDown() override { cartella.reset(); }
    // The whole text of a refusal: the cause, then where the zip is kept.
    std::string rifiuto(const std::string& motivo) const {
        // This must match fail character for character, including the period it appends and the
        // zip's full path.
        return "Aggiornamento \"Quarzana.zip\" non applicato: " + motivo + ".\n\nIl file \"" +
               zip.string() +
               "\" è stato conservato e questo messaggio tornerà a ogni avvio: eliminando il "
               "file non comparirà più";
    }

    std::unique_ptr<CartellaTemporanea> cartella;
    fs::path root, dir, zip;
};

TEST_F(Aggiornamento, ExtractsByBareNameInsideTheFolderAndDeletesTheZip) {
    scrivi(dir / "tutte.qim", "vecchio");
    scriviZip(zip, {{"tutte.qim", "nuovo"},
                    {"archivio/ruota1.qim", "bari"},
                    {"../fuori.txt", "su"},
                    {"../../ancora.txt", "piu su"},
                    {"/tmp/assoluto.txt", "assoluto"},
                    {"c:\\lotto\\win.txt", "finestre"},
                    {"cartella/", ""}});
    // The entries cover a plain name, a subfolder, relative escapes, a Unix absolute path, a
    // Windows path and a directory entry.
    auto written = shell::applicaAggiornamento(zip.string(), dir.string());

    EXPECT_EQ(std::set<std::string>(written.begin(), written.end()),
              (std::set<std::string>{"tutte.qim", "ruota1.qim", "fuori.txt", "ancora.txt",
                                     "assoluto.txt", "win.txt"}));
    EXPECT_EQ(elenco(dir), (std::set<std::string>{"tutte.qim", "ruota1.qim", "fuori.txt",
                                                  "ancora.txt", "assoluto.txt", "win.txt"}));
    EXPECT_EQ(leggi(dir / "tutte.qim"), "nuovo");
    EXPECT_EQ(leggi(dir / "ruota1.qim"), "bari");
    EXPECT_EQ(leggi(dir / "fuori.txt"), "su");
    EXPECT_EQ(leggi(dir / "win.txt"), "finestre");
    // Nothing lands beside or above the folder.
    EXPECT_EQ(elenco(root), (std::set<std::string>{"lavoro"}));
    // Content is compared as well, so an unrelated existing /tmp/assoluto.txt does not fail the
    // test.
    EXPECT_FALSE(fs::exists("/tmp/assoluto.txt") && leggi("/tmp/assoluto.txt") == "assoluto");
}

TEST_F(Aggiornamento, OverwritesTheFileOfTheSameNameWhateverItsCase) {
    scrivi(dir / "TUTTE.QIM", "vecchio");
    scriviZip(zip, {{"tutte.qim", "nuovo"}});
    shell::applicaAggiornamento(zip.string(), dir.string());
    // The existing file keeps its upper-case name and takes the new content.
    EXPECT_EQ(elenco(dir), (std::set<std::string>{"TUTTE.QIM"}));
    EXPECT_EQ(leggi(dir / "TUTTE.QIM"), "nuovo");
}

// Which of two entries extracted under one name was meant cannot be told: the zip is refused.
TEST_F(Aggiornamento, TwoEntriesWithOneBareNameRefuseTheZip) {
    // Each case reduces two entries to one bare name; the second case puts the duplicate after an
    // unrelated entry.
    struct Caso {
        Voci voci;
        const char* motivo;
    } casi[] = {
        {{{"a/dati.txt", "primo"}, {"b/DATI.txt", "secondo"}},
         "\"dati.txt\": il file compresso contiene due voci con questo nome (\"a/dati.txt\" e "
         "\"b/DATI.txt\")"},
        {{{"tutte.qim", "nuovo"}, {"leggimi.txt", "x"}, {"vecchio/tutte.qim", "corto"}},
         "\"tutte.qim\": il file compresso contiene due voci con questo nome (\"tutte.qim\" e "
         "\"vecchio/tutte.qim\")"},
    };
    for (const auto& c : casi) {
        scrivi(dir / "tutte.qim", "vecchio");
        scriviZip(zip, c.voci);
        // The zip's bytes are kept so the test can prove the refusal left it untouched.
        const std::string zipBytes = leggi(zip);
        try {
            shell::applicaAggiornamento(zip.string(), dir.string());
            ADD_FAILURE() << "no error";
        } catch (const plat::RuntimeError& e) {
            EXPECT_EQ(std::string(e.what()), rifiuto(c.motivo));
        }
        // After the refusal, only the old file and the kept zip remain.
        EXPECT_EQ(elenco(dir), (std::set<std::string>{"tutte.qim", "Quarzana.zip"}));
        EXPECT_EQ(leggi(dir / "tutte.qim"), "vecchio");
        EXPECT_EQ(leggi(zip), zipBytes);
    }
}

TEST_F(Aggiornamento, AnEmptyZipChangesNothingAndIsDeleted) {
    scrivi(dir / "tutte.qim", "vecchio");
    // libzip writes no file for an archive without entries: the end record alone.
    scrivi(zip, std::string("PK\x05\x06", 4) + std::string(18, '\0'));
    // An archive with no entries returns no names and, as the test name says, is deleted, leaving
    // only the old file.
    EXPECT_TRUE(shell::applicaAggiornamento(zip.string(), dir.string()).empty());
    EXPECT_EQ(elenco(dir), (std::set<std::string>{"tutte.qim"}));
}

// Each failure leaves the old files byte-identical, adds nothing and keeps the zip.
TEST_F(Aggiornamento, AFailureLeavesEveryFileAndTheZipAsTheyWere) {
    struct Caso {
        const char* nome;
        void (*danneggia)(const fs::path& zip, const fs::path& dir);
        const char* motivo;
    };
    // The cases cover a file that is not a zip, a truncated zip, a CRC error in the second entry,
    // and a folder sitting where a file must go.
    const Caso casi[] = {
        {"not a zip",
         [](const fs::path& z, const fs::path&) { scrivi(z, "PK questo non e' uno zip"); },
         "non è un archivio zip"},
        {"truncated",
         [](const fs::path& z, const fs::path&) {
             std::string b = leggi(z);
             // Cutting the zip in half removes the end records.
             scrivi(z, b.substr(0, b.size() / 2));
         },
         "non è un archivio zip"},
        {"damaged second entry",
         [](const fs::path& z, const fs::path&) { danneggia(z, "CONTENUTO-DELLA-RUOTA"); },
         "\"ruota1.qim\": i dati sono danneggiati (CRC errato)"},
        {"target is a folder",
         [](const fs::path&, const fs::path& d) { fs::create_directory(d / "zz.txt"); },
         "\"zz.txt\" è una cartella"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // The folder is rebuilt for each case so an earlier case cannot leak into the next.
        fs::remove_all(dir);
        fs::create_directory(dir);
        scrivi(dir / "tutte.qim", "vecchio archivio");
        scrivi(dir / "ruota1.qim", "vecchia ruota");
        scriviZip(zip, {{"tutte.qim", "nuovo archivio"},
                        {"ruota1.qim", "CONTENUTO-DELLA-RUOTA nuova"},
                        {"zz.txt", "ultimo"}});
        c.danneggia(zip, dir);
        // The snapshot is taken after the damage, which may itself add a folder to dir.
        const std::string zipBytes = leggi(zip);
        const auto before = elenco(dir);

        try {
            shell::applicaAggiornamento(zip.string(), dir.string());
            ADD_FAILURE() << "no error";
        } catch (const plat::RuntimeError& e) {
            EXPECT_EQ(std::string(e.what()), rifiuto(c.motivo));
        }
        EXPECT_EQ(elenco(dir), before);
        EXPECT_EQ(leggi(dir / "tutte.qim"), "vecchio archivio");
        EXPECT_EQ(leggi(dir / "ruota1.qim"), "vecchia ruota");
        EXPECT_EQ(leggi(zip), zipBytes);
    }
}

// A full disk is said in Italian, as the updater says it.
TEST_F(Aggiornamento, AFullDiskIsSaidInItalian) {
    scrivi(dir / "tutte.qim", "vecchio archivio");
    scriviZip(zip, {{"tutte.qim", "nuovo archivio"}});
    // The write of the first temporary file fails with the disk-full message.
    fstest::FailingSteps pieno(plat::FileSetStep::WriteTemp, 0, plat::msg::DiskFull);
    // Every FileSet created afterwards uses these failing steps until the default is reset.
    plat::setDefaultFileSetOps(&pieno);
    try {
        shell::applicaAggiornamento(zip.string(), dir.string());
        ADD_FAILURE() << "no error";
    } catch (const plat::RuntimeError& e) {
        // Only the first line is compared; the rest is the kept-zip text that rifiuto covers
        // elsewhere.
        EXPECT_EQ(std::string(e.what()).substr(0, std::string(e.what()).find('\n')),
                  "Aggiornamento \"Quarzana.zip\" non applicato: \"tutte.qim\": disco pieno.");
    }
    // The default is restored so that later tests write normally.
    plat::setDefaultFileSetOps(nullptr);
    EXPECT_EQ(leggi(dir / "tutte.qim"), "vecchio archivio");
}

TEST_F(Aggiornamento, FindsThePendingZipWithoutRegardToCase) {
    EXPECT_EQ(shell::aggiornamentoPendente(dir.string()), "");
    scrivi(dir / "QUARZANA.ZIP", "x");
    EXPECT_EQ(shell::aggiornamentoPendente(dir.string()), (dir / "QUARZANA.ZIP").string());
    fs::remove(dir / "QUARZANA.ZIP");
    // A folder with the zip's exact name does not count as a pending update.
    fs::create_directory(dir / "Quarzana.zip");
    EXPECT_EQ(shell::aggiornamentoPendente(dir.string()), "");
}

}  // namespace

namespace {

// An update that brings a whole archive set and a text beside it.
class AggiornamentoArchivio : public Aggiornamento {
  protected:
    // The loader lambda captures a pointer to the fixture's own Archivio, which lives as long as
    // the test.
    void SetUp() override {
        Aggiornamento::SetUp();
        arch::Archivio* a = &archivio;
        // Names, record sizes and loader come from the archive module, so the checks follow its
        // real layout.
        verifica = {arch::nomiArchivio(), arch::recordArchivio(),
                    [a](const std::function<std::string(const std::string&)>& pathOf) {
                        a->Verifica(pathOf);
                    }};
    }
    // The old set of 3 draws and the zip of a new one of 5.
    void preparaCartella() {
        fs::remove_all(dir);
        fs::create_directory(dir);
        // The old set holds 3 draws on every file, and the zip brings 5 on every file plus
        // leggimi.txt.
        scrivi(dir / "tutte.qim", testsupport::tutteBytes(3));
        for (int w = 1; w <= arch::kRuote; ++w)
            scrivi(dir / arch::nomeRuota(w), testsupport::ruotaBytes(w, 3));
        scrivi(dir / "leggimi.txt", "vecchio");
        Voci voci{{"tutte.qim", testsupport::tutteBytes(5, 1)}};
        for (int w = 1; w <= arch::kRuote; ++w)
            voci.push_back({arch::nomeRuota(w), testsupport::ruotaBytes(w, 5, 1)});
        voci.push_back({"leggimi.txt", "nuovo"});
        scriviZip(zip, voci);
    }
    // The archive files only.
    std::map<std::string, std::string> archivioIn() {
        // Only the set's files are read, so leggimi.txt does not affect comparisons of old and
        // new.
        std::map<std::string, std::string> out;
        for (const auto& n : arch::nomiArchivio()) out[n] = leggi(dir / n);
        return out;
    }
    arch::Archivio archivio;
    shell::Verifica verifica;
};

TEST_F(AggiornamentoArchivio,
       AKillAtAnyMomentLeavesTheArchiveWhollyOldOrNewAndTheNextStartFinishes) {
    preparaCartella();
    const auto vecchio = archivioIn();
    // One clean run gives the expected end state that every interrupted run must reach.
    shell::applicaAggiornamento(zip.string(), dir.string(), &verifica);
    const auto nuovo = archivioIn();
    const auto finale = fstest::snapshot(dir.string());
    // Runs after each kill. The archive must read as one whole set, and reapplying any zip still
    // pending must end at the clean-run snapshot.
    auto check = [&] {
        // The load right after the kill sees one whole set.
        arch::Archivio dopo;
        dopo.dir = dir.string();
        dopo.LeggeRuote();
        auto ora = archivioIn();
        EXPECT_TRUE(ora == vecchio || ora == nuovo);
        // TotEst must be 5 or 3 to match whichever set is on disk.
        EXPECT_EQ(dopo.TotEst, ora == nuovo ? 5 : 3);
        // The next start-up applies the zip still there, and nothing is left over.
        std::string pendente = shell::aggiornamentoPendente(dir.string());
        if (!pendente.empty()) shell::applicaAggiornamento(pendente, dir.string(), &verifica);
        EXPECT_EQ(fstest::snapshot(dir.string()), finale);
    };
    // The setup rebuilds the folder before each run, and the call returns how many kill points
    // were exercised.
    int passi = fstest::killAtEveryStep([&] { preparaCartella(); },
                                        [&](plat::FileSetOps&) {
                                            shell::applicaAggiornamento(zip.string(), dir.string(),
                                                                        &verifica);
                                        },
                                        check);
    // The run must reach at least 39 kill points.
    EXPECT_GE(passi, 13 + 12 + 1 + 13);
    // Fifteen kills at random moments add cases that the step-wise kills may not hit.
    fstest::killAtRandomMoments(
        15, [&] { preparaCartella(); },
        [&] { shell::applicaAggiornamento(zip.string(), dir.string(), &verifica); }, check);
}

TEST_F(AggiornamentoArchivio, ASetThatDoesNotLoadIsRefusedWithItsError) {
    struct Caso {
        const char* nome;
        std::string tutte;
        const char* errore;
    } casi[] = {
        {"cut short", testsupport::tutteBytes(5, 1).substr(0, 37),
         "lettura oltre la fine del file"},
        {"too many draws", testsupport::tutteBytes(arch::kMaxEst + 1, 1),
         "valore fuori dai limiti ammessi"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        preparaCartella();
        Voci voci{{"tutte.qim", c.tutte}};
        for (int w = 1; w <= arch::kRuote; ++w)
            voci.push_back({arch::nomeRuota(w), testsupport::ruotaBytes(w, 5, 1)});
        scriviZip(zip, voci);
        const auto before = fstest::snapshot(dir.string());
        try {
            shell::applicaAggiornamento(zip.string(), dir.string(), &verifica);
            ADD_FAILURE() << "no error";
        } catch (const plat::RuntimeError& e) {
            EXPECT_EQ(
                std::string(e.what()),
                rifiuto(std::string("l'archivio che contiene non si carica (") + c.errore + ")"));
        }
        // A loader refusal happens before commit, so the whole folder stays as it was.
        EXPECT_EQ(fstest::snapshot(dir.string()), before);
    }
    // A zip without archive files is not held to the archive that is there.
    preparaCartella();
    // Even with the installed set missing a wheel, a zip that brings none of the set is applied.
    fs::remove(dir / "ruota7.qim");
    scriviZip(zip, {{"leggimi.txt", "nuovo"}});
    EXPECT_EQ(shell::applicaAggiornamento(zip.string(), dir.string(), &verifica),
              std::vector<std::string>{"leggimi.txt"});
}

// The archive set comes whole or not at all: part of it, or files of different lengths, would
// leave draws that some wheels lack (0 on every wheel of the new draw).
TEST_F(AggiornamentoArchivio, OnlyAWholeSetOfEqualLengthsIsInstalled) {
    // saltata leaves out that wheel, and diversa gives that wheel 7 draws instead of the given
    // count.
    auto insieme = [](int tutte, int ruote, int saltata = 0, int diversa = 0) {
        Voci voci{{"tutte.qim", testsupport::tutteBytes(tutte, 1)}};
        for (int w = 1; w <= arch::kRuote; ++w)
            if (w != saltata)
                voci.push_back(
                    {arch::nomeRuota(w), testsupport::ruotaBytes(w, w == diversa ? 7 : ruote, 1)});
        voci.push_back({"leggimi.txt", "nuovo"});
        return voci;
    };
    struct Caso {
        const char* nome;
        Voci voci;
        std::string motivo;
    } casi[] = {
        {"tutte.qim alone, one draw more",
         {{"tutte.qim", testsupport::tutteBytes(4, 1)}, {"leggimi.txt", "nuovo"}},
         "manca \"ruota1.qim\": l'archivio si aggiorna soltanto con tutti i suoi 12 file "
         "insieme"},
        {"one wheel missing", insieme(5, 5, 9),
         "manca \"ruota9.qim\": l'archivio si aggiorna soltanto con tutti i suoi 12 file "
         "insieme"},
        {"wheels without tutte.qim",
         [&] {
             Voci v = insieme(5, 5);
             // The first entry is tutte.qim, so erasing it leaves only the wheels and the text.
             v.erase(v.begin());
             return v;
         }(),
         "manca \"tutte.qim\": l'archivio si aggiorna soltanto con tutti i suoi 12 file "
         "insieme"},
        {"tutte.qim one draw longer", insieme(6, 5),
         "\"ruota1.qim\" contiene 5 estrazioni e \"tutte.qim\" 6: i file dell'archivio devono "
         "contenerne lo stesso numero"},
        {"one wheel longer", insieme(5, 5, 0, 4),
         "\"ruota4.qim\" contiene 7 estrazioni e \"tutte.qim\" 5: i file dell'archivio devono "
         "contenerne lo stesso numero"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        preparaCartella();
        scriviZip(zip, c.voci);
        const auto before = fstest::snapshot(dir.string());
        try {
            shell::applicaAggiornamento(zip.string(), dir.string(), &verifica);
            ADD_FAILURE() << "no error";
        } catch (const plat::RuntimeError& e) {
            EXPECT_EQ(std::string(e.what()), rifiuto(c.motivo));
        }
        // Every refusal, including a count mismatch, leaves the snapshot unchanged.
        EXPECT_EQ(fstest::snapshot(dir.string()), before);
    }
    // A whole set of equal lengths goes in, with the other files of the zip.
    preparaCartella();
    scriviZip(zip, insieme(5, 5));
    shell::applicaAggiornamento(zip.string(), dir.string(), &verifica);
    arch::Archivio dopo;
    dopo.dir = dir.string();
    dopo.LeggeRuote();
    // The installed set reads back with 5 draws, and the zip's other file is installed with it.
    EXPECT_EQ(dopo.TotEst, 5);
    EXPECT_EQ(leggi(dir / "leggimi.txt"), "nuovo");
}

TEST_F(AggiornamentoArchivio, AFaultLeavesEveryFileAndTheZipAndNamesTheFile) {
    for (const auto& c : fstest::faultCases()) {
        SCOPED_TRACE(c.name);
        preparaCartella();
        // The fault is aimed at ruota4.qim, and in.message is the text it produces.
        fstest::Injected in = fstest::inject(c.fault, (dir / "ruota4.qim").string());
        plat::setDefaultFileSetOps(in.ops.get());
        const auto before = fstest::snapshot(dir.string());
        try {
            // No Verifica is passed, so only extraction and commit can fail here.
            shell::applicaAggiornamento(zip.string(), dir.string());
            ADD_FAILURE() << "no error";
        } catch (const plat::RuntimeError& e) {
            std::string what = e.what();
            // rfind at position 0 checks a prefix: the message must begin with a quoted file name.
            EXPECT_EQ(what.rfind("Aggiornamento \"Quarzana.zip\" non applicato: \"", 0), 0u)
                << what;
            EXPECT_NE(what.find(in.message), std::string::npos) << what;
        }
        plat::setDefaultFileSetOps(nullptr);
        // Some fault cases install no ops, so hit() is checked only when ops were injected.
        if (in.ops) {
            EXPECT_TRUE(in.ops->hit());
        }
        EXPECT_EQ(fstest::snapshot(dir.string()), before);
    }
}

TEST_F(AggiornamentoArchivio, TwentyThousandEntriesAreRefusedAtOnce) {
    preparaCartella();
    Voci voci;
    // There are 20000 distinct small entries, far above the limit of 1000 that the expected
    // message names.
    for (int i = 0; i < 20000; ++i) voci.push_back({"f" + std::to_string(i) + ".txt", "x"});
    scriviZip(zip, voci);
    const auto before = fstest::snapshot(dir.string());
    // Should the bound not hold, the first entry stops the extraction instead of all 20,000.
    fstest::FailingSteps primaVoce(plat::FileSetStep::WriteTemp, 0, "una voce è stata estratta");
    plat::setDefaultFileSetOps(&primaVoce);
    try {
        shell::applicaAggiornamento(zip.string(), dir.string(), &verifica);
        ADD_FAILURE() << "no error";
    } catch (const plat::RuntimeError& e) {
        EXPECT_EQ(std::string(e.what()),
                  rifiuto("contiene 20000 voci, più di quante ne siano ammesse (1000)"));
    }
    plat::setDefaultFileSetOps(nullptr);
    // The write step was never reached, so the count was refused before any entry was extracted.
    EXPECT_FALSE(primaVoce.hit());
    EXPECT_EQ(fstest::snapshot(dir.string()), before);
}

}  // namespace
