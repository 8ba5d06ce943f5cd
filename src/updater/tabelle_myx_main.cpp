// Makes the two empty Paradox tables of the MYX target that the installation ships in install/:
// "estratti.db" and "estnaz.db", keyed on ESTRAZ;CONCORSO and encrypted with their passwords.
//   verdanil_tabelle FOLDER [PASSWORD_ESTRATTI PASSWORD_ESTNAZ]
#include <cstdio>
#include <string>

#include "archivi.h"
#include "errors.h"
#include "file_set.h"
#include "paradox_writer.h"
#include "riga_lotto.h"

namespace {

// All fields are laid out in a fixed order. The first two, the ESTRAZ date and the CONCORSO short,
// form the primary key, as primaryKeyFields = 2 says. Five short fields follow for each entry of
// upd::kSigle, named as the entry followed by 1 to 5.
plat::ParadoxStructure struttura(const std::string& name) {
    plat::ParadoxStructure s;
    s.tableName = name;
    s.encrypted = true;
    s.primaryKeyFields = 2;
    s.fields.push_back({"ESTRAZ", plat::pxtype::Date, 4});
    s.fields.push_back({"CONCORSO", plat::pxtype::Short, 2});
    for (const char* w : upd::kSigle)
        for (int p = 1; p <= 5; ++p)
            s.fields.push_back({w + std::to_string(p), plat::pxtype::Short, 2});
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    // The program takes either the folder alone or the folder and both passwords. A single
    // password is refused with exit code 2.
    if (argc != 2 && argc != 4) {
        std::fprintf(stderr, "uso: %s CARTELLA [PASSWORD_ESTRATTI PASSWORD_ESTNAZ]\n", argv[0]);
        return 2;
    }
    std::string folder = argv[1];
    // The file names are appended to the folder below, so the folder must end in a slash.
    if (folder.back() != '/') folder += '/';
    const std::string passwords[2] = {argc == 4 ? argv[2] : upd::kPasswordEstratti,
                                      argc == 4 ? argv[3] : upd::kPasswordEstnaz};
    const char* names[2] = {"estratti", "estnaz"};
    try {
        // Both tables are added to one file set. Commit is reached only if neither writer throws,
        // and a RuntimeError gives exit code 1 with nothing committed.
        plat::FileSet set(folder);
        for (int i = 0; i < 2; ++i) {
            plat::ParadoxWriter w(struttura(names[i]), passwords[i], 0);
            // finish returns the table's bytes and its index bytes, stored as NAME.db and NAME.PX.
            auto f = w.finish();
            set.add(std::string(names[i]) + ".db", f.db);
            set.add(std::string(names[i]) + ".PX", f.px);
        }
        set.commit();
    } catch (const plat::RuntimeError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
