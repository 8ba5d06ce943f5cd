// verdanil: downloads the latest draws and rewrites the archive in the format the control file
// selects. The command line is not read.
#include "qt_dialogs.h"
#include "updater_window.h"
#include "user_folder_start.h"

int main(int argc, char** argv) {
    plat::Application app(argc, argv, QStringLiteral("verdanil"));
    plat::QtDialogs dialogs;
    plat::setDefaultDialogs(&dialogs);
    // An installed package works in the user's own folder, the one merolan uses.
    if (!plat::startInUserFolder()) return 1;
    TForm1 Form1;
    Form1.show();
    return app.exec();
}
