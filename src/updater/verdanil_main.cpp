// verdanil: downloads the latest draws and rewrites the archive in the format the control file
// selects. The command line is not read.
#include "qt_dialogs.h"
#include "updater_window.h"

int main(int argc, char** argv) {
    plat::Application app(argc, argv, QStringLiteral("verdanil"));
    plat::QtDialogs dialogs;
    plat::setDefaultDialogs(&dialogs);
    TForm1 Form1;
    Form1.show();
    return app.exec();
}
