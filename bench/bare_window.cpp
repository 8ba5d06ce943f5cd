// The yardstick of merolan's start-up: a bare Qt Widgets main window that shows a menu bar and
// nothing else, started and shown the way merolan shows its own.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow w;
    w.setWindowTitle(QStringLiteral("Finestra"));
    for (const char* menu : {"&File", "&Metodi", "&Tecniche", "&Help"})
        w.menuBar()->addMenu(QString::fromLatin1(menu))->addAction(QStringLiteral("Voce"));
    w.resize(837, 630);
    w.show();
    return app.exec();
}
