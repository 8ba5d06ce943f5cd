#include <QLabel>

#include "qt_dialogs.h"

int main(int argc, char** argv) {
    plat::Application app(argc, argv, QStringLiteral("Quarzana"));
    QLabel l(QStringLiteral("Quarzana"));
    l.show();
    return app.exec();
}
