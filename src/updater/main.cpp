#include <QLabel>

#include "qt_dialogs.h"

// Shows one label and runs the event loop until it closes.
int main(int argc, char** argv) {
    plat::Application app(argc, argv, QStringLiteral("verdanil"));
    QLabel l(QStringLiteral("verdanil"));
    l.show();
    return app.exec();
}
