#include "splash_window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QScreen>
#include <QThread>
#include <QVBoxLayout>
#include <QWindow>

#include "immagini.h"

TSplashForm::TSplashForm(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("SplashForm"));
    setFont(shell::carattere());
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0x0a, 0x1f, 0x33));
    pal.setColor(QPalette::WindowText, Qt::white);
    setPalette(pal);

    Image1 = new QLabel(this);
    Image1->setPixmap(shell::immagine(shell::kImmagineSplash));
    Image1->setAlignment(Qt::AlignCenter);
    Label1 = new QLabel(QString::fromLatin1(shell::kNomeProgramma), this);
    QFont big = shell::carattere();
    big.setPointSize(26);
    big.setBold(true);
    Label1->setFont(big);
    Label1->setAlignment(Qt::AlignCenter);
    Label2 = new QLabel(QStringLiteral("Loading..."), this);
    QFont small = shell::carattere();
    small.setPointSize(11);
    Label2->setFont(small);
    Label2->setAlignment(Qt::AlignCenter);

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 16);
    lay->setSpacing(6);
    lay->addWidget(Image1);
    lay->addWidget(Label1);
    lay->addWidget(Label2);
    setFixedSize(sizeHint());
}

void TSplashForm::mostra() {
    if (QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
    show();
    raise();
    // The start-up work that follows runs without an event loop, so the window must be on the
    // screen when this returns. The window system maps it some time after show() (a window
    // manager first frames it) and Qt paints only an exposed window: wait for that, briefly.
    QElapsedTimer attesa;
    attesa.start();
    QApplication::processEvents();
    while (windowHandle() && !windowHandle()->isExposed() && attesa.elapsed() < 2000) {
        QThread::msleep(5);
        QApplication::processEvents();
    }
    repaint();
    QApplication::processEvents();
}
