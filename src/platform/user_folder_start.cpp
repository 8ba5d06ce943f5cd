#include "user_folder_start.h"

#include <cstdio>

#include "dialogs.h"
#include "errors.h"
#include "user_folder.h"

namespace plat {

bool startInUserFolder() {
    try {
        enterUserFolder();
        return true;
    } catch (const RuntimeError& e) {
        // Also on the standard error: a start from a terminal, or a desktop's log, keeps it.
        std::fprintf(stderr, "%s\n", e.what());
        std::fflush(stderr);
        messageDlg(e.what(), Icon::Error);
        return false;
    }
}

}  // namespace plat
