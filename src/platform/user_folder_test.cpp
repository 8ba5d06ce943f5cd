/*
 * Tests the user folder: where its path lies by environment, what a first and a later preparation
 * copy, and how failures are worded. Also tests that a preparation killed at any file-set step is
 * completed by the next, and that a build with no shipped files changes nothing. Env changes
 * environment variables for one scope. Shipped builds a small tree of shipped files with one
 * subfolder. tree compares folders by relative path and bytes.
 */
#include "user_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "cartella_temporanea.h"
#include "errors.h"
#include "file_set_testkit.h"
#include "files.h"
#include "text.h"

namespace fs = std::filesystem;
using testsupport::CartellaTemporanea;

namespace {

// An environment variable set (or unset) for one test, put back after it.
class Env {
  public:
    Env(const char* name, std::optional<std::string> value) : name_(name) {
        // The old value is saved before it is replaced, so the destructor can restore it or unset
        // a variable that was absent.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    ~Env() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

void write(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    // The temporary stream is flushed and closed at the end of the statement, so the file is whole
    // before the test reads it.
    std::ofstream(p, std::ios::binary) << bytes;
}

// A small copy of what a package ships: files of the folder and of a subfolder.
struct Shipped {
    CartellaTemporanea dir{"spediti"};
    // The subfolder "sistemi" makes the preparation recurse, giving a second file set besides the
    // top folder's.
    Shipped() {
        write(dir / "tutte.qim", "archivio");
        write(dir / "StaDiff.frf", "modello");
        write(dir / "Giorni.imt", "3\r\n5\r\n");
        write(dir / "sistemi" / "07_numeri_3_ambo.rid", "1;2;3");
    }
    std::string str() const { return dir.cartella(); }
};

std::string read(const fs::path& p) {
    return plat::readFileBytes(p.string());
}

// Every file under a folder with its bytes, by path inside it.
std::map<std::string, std::string> tree(const fs::path& root) {
    std::map<std::string, std::string> out;
    // Only regular files are listed, so an empty folder does not show up in comparisons.
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file()) out[fs::relative(e.path(), root).string()] = read(e.path());
    return out;
}

}  // namespace

TEST(UserFolder, LiesInTheDataFolderOfTheUser) {
    struct Case {
        std::optional<std::string> xdg, home;
        std::string folder;
    } cases[] = {
        {"/dati/anna", "/home/anna", "/dati/anna/quarzana/"},
        {"/dati/anna/", "/home/anna", "/dati/anna/quarzana/"},
        {std::nullopt, "/home/anna", "/home/anna/.local/share/quarzana/"},
        {"", "/home/anna", "/home/anna/.local/share/quarzana/"},
        // A relative path means nothing to another working directory: the desktops ignore it, and
        // so do we.
        {"dati", "/home/anna/", "/home/anna/.local/share/quarzana/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        Env xdg("XDG_DATA_HOME", c.xdg), home("HOME", c.home);
        EXPECT_EQ(plat::userFolderPath(), c.folder);
    }
    // With both variables unset there is no folder to build, and the error text must name HOME.
    Env xdg("XDG_DATA_HOME", std::nullopt), home("HOME", std::nullopt);
    try {
        plat::userFolderPath();
        ADD_FAILURE() << "no home, yet a folder";
    } catch (const plat::RuntimeError& e) {
        EXPECT_NE(std::string(e.what()).find("HOME"), std::string::npos) << e.what();
    }
}

TEST(UserFolder, TheFirstPreparationCopiesEveryShippedFileIntoAFolderOfTheUsersOwn) {
    Shipped shipped;
    CartellaTemporanea home("casa");
    const fs::path folder = home / "dati/quarzana";
    plat::prepareUserFolder(shipped.str(), folder.string());
    EXPECT_EQ(tree(folder), tree(shipped.dir.path()));
    struct stat st {};
    ASSERT_EQ(::stat(folder.c_str(), &st), 0);
    // The folder made above the target, home/dati, is checked too, since parents are made 0700 as
    // well.
    EXPECT_EQ(st.st_mode & 0777, 0700u) << "another user of the machine could read the archive";
    ASSERT_EQ(::stat((home / "dati").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST(UserFolder, LaterPreparationsAddWhatIsMissingAndReplaceNothing) {
    Shipped shipped;
    CartellaTemporanea user("utente");
    plat::prepareUserFolder(shipped.str(), user.str());
    // Between the two preparations the user edits a file, removes one, renames one to upper case
    // and adds one, and the package gains a file.
    write(user / "tutte.qim", "archivio aggiornato");
    fs::remove(user / "sistemi" / "07_numeri_3_ambo.rid");
    fs::rename(user / "StaDiff.frf", user / "STADIFF.FRF");
    write(user / "Lotto.ini", "[Stampa]");
    write(shipped.dir / "StaNuovo.frf", "modello nuovo");

    plat::prepareUserFolder(shipped.str(), user.str());
    auto now = tree(user.path());
    EXPECT_EQ(now["tutte.qim"], "archivio aggiornato");
    EXPECT_EQ(now["sistemi/07_numeri_3_ambo.rid"], "1;2;3");
    EXPECT_EQ(now["StaNuovo.frf"], "modello nuovo");
    EXPECT_EQ(now["Lotto.ini"], "[Stampa]");
    // The upper-case name matches the shipped name without regard to case, so no second copy
    // appears and the user's file keeps its bytes.
    EXPECT_EQ(now.count("StaDiff.frf"), 0u) << "the file in another letter case is the same file";
    EXPECT_EQ(now["STADIFF.FRF"], "modello");
}

TEST(UserFolder, AFolderThatCannotBeMadeOrFilledIsNamedWithItsReason) {
    Shipped shipped;
    CartellaTemporanea home("casa");
    struct Case {
        const char* name;
        std::function<std::string()> setup;  // the folder to prepare
        std::string reason;
        std::unique_ptr<plat::FileSetOps> ops;
    };
    std::vector<Case> cases;
    cases.push_back({"a file where the folder should be",
                     [&] {
                         write(home / "f" / "quarzana", "x");
                         return (home / "f" / "quarzana").string();
                     },
                     "è un file, non una cartella", nullptr});
    cases.push_back({"a file where a folder above it should be",
                     [&] {
                         write(home / "g" / "share", "x");
                         return (home / "g" / "share" / "quarzana").string();
                     },
                     "è un file, non una cartella", nullptr});
    // The failing steps make a file-set step fail with a given message; the expected reason
    // includes the "(file" part added for a FileSetError.
    cases.push_back({"a full disk", [&] { return (home / "h" / "quarzana").string(); },
                     "disco pieno (file \"",
                     std::make_unique<fstest::FailingSteps>(plat::FileSetStep::WriteTemp, 1,
                                                            plat::msg::DiskFull)});
    cases.push_back({"no permission", [&] { return (home / "i" / "quarzana").string(); },
                     "accesso negato (file \"",
                     std::make_unique<fstest::FailingSteps>(plat::FileSetStep::Rename, 0,
                                                            plat::msg::AccessDenied)});
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string folder = c.setup();
        try {
            plat::prepareUserFolder(shipped.str(), folder, c.ops.get());
            ADD_FAILURE() << "prepared";
        } catch (const plat::RuntimeError& e) {
            const std::string text = e.what();
            EXPECT_EQ(text.rfind(
                          "Non è possibile preparare la cartella dei dati \"" + folder + "\": ", 0),
                      0u)
                << text;
            EXPECT_NE(text.find(c.reason), std::string::npos) << text;
            EXPECT_NE(text.find("Il programma non viene avviato."), std::string::npos) << text;
        }
        // A failed fill leaves no file of the set half there, and the next start completes it.
        if (c.ops) {
            EXPECT_FALSE(fs::exists(fs::path(folder) / "tutte.qim"));
            plat::prepareUserFolder(shipped.str(), folder);
            EXPECT_EQ(tree(folder), tree(shipped.dir.path()));
        }
    }
    try {
        // A shipped folder that does not exist is refused with the reinstall text before anything
        // is made.
        plat::prepareUserFolder((home / "nessuno").string(), (home / "j").string());
        ADD_FAILURE() << "prepared from nothing";
    } catch (const plat::RuntimeError& e) {
        EXPECT_NE(std::string(e.what()).find("Reinstallare il pacchetto"), std::string::npos);
    }
}

TEST(UserFolder, AFirstStartKilledAtAnyStepIsCompletedByTheNext) {
    Shipped shipped;
    CartellaTemporanea home("casa");
    const fs::path folder = home / "quarzana";
    // The three callables reset the folder, run the preparation that is cut short, and then check
    // that an ordinary preparation completes it, leaving no path that holds a '~'.
    int steps = fstest::killAtEveryStep(
        [&] { fs::remove_all(folder); },
        [&](plat::FileSetOps& ops) {
            plat::prepareUserFolder(shipped.str(), folder.string(), &ops);
        },
        [&] {
            plat::prepareUserFolder(shipped.str(), folder.string());
            EXPECT_EQ(tree(folder), tree(shipped.dir.path()));
            for (const auto& e : fs::recursive_directory_iterator(folder))
                EXPECT_EQ(e.path().string().find('~'), std::string::npos) << e.path();
        });
    EXPECT_GE(steps, 8);  // both folders' sets, each written, journalled and renamed
}

TEST(UserFolder, ABuildThatIsNoPackageStaysInItsOwnFolder) {
    // With no shipped folder defined for this build, enterUserFolder must return empty and leave
    // both the working directory and the program folder as they were.
    const std::string before = plat::currentDir();
    EXPECT_EQ(plat::shippedDir(), "");
    EXPECT_EQ(plat::enterUserFolder(), "");
    EXPECT_EQ(plat::currentDir(), before);
    EXPECT_EQ(plat::programDir(), plat::executableDir());
}
