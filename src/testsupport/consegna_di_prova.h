#pragma once
// A hand-over from a modal window to the print manager under a real event loop: the sender runs
// exec(), its save command shows the receiver, a mouse click goes into the receiver's list
// through the platform (so a window that a modal one blocks does not get it), the receiver is
// closed and the sender is looked at again.
#ifdef QTESTMOUSE_H
#error "QTest was included before consegna_di_prova.h: its clicks would not go through the platform"
#endif
#define QTEST_QPA_MOUSE_HANDLING
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPixmap>
#include <QScreen>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace testsupport {

struct EsitoConsegna {
    bool mittentePronto = false;    // the sender was the active window when it saved
    bool mostrato = false;          // the receiver was shown
    bool davanti = false;           // it was the modal window in front, and the active one
    int rigaPrima = -1;             // the list's current row before the click
    int rigaDopo = -1;              // and after it
    bool mittenteAttivo = false;    // the sender was active again once the receiver was closed
    bool ricevitoreLibero = false;  // the receiver was a plain window again once closed
};

// A hand-over that went as it should: the receiver in front took the click from row `prima`
// to row `dopo`, and closing it gave the sender back.
inline void controllaConsegna(const EsitoConsegna& e, int prima, int dopo) {
    EXPECT_TRUE(e.mittentePronto);
    EXPECT_TRUE(e.mostrato);
    EXPECT_TRUE(e.davanti);
    EXPECT_EQ(e.rigaPrima, prima);
    EXPECT_EQ(e.rigaDopo, dopo);
    EXPECT_TRUE(e.mittenteAttivo);
    EXPECT_TRUE(e.ricevitoreLibero);
}

// A print manager's library of one system, two days old, so that a system saved now comes first
// in the list and the older one stays second.
inline void libreriaDiUnSistema(const std::filesystem::path& cartella) {
    std::filesystem::create_directory(cartella);
    const std::filesystem::path vecchio = cartella / "vecchio.csv";
    std::ofstream(vecchio, std::ios::binary) << "1;2;3\r\n";
    std::filesystem::last_write_time(
        vecchio, std::filesystem::last_write_time(vecchio) - std::chrono::hours(48));
}

// `salva` runs the sender's save command while the sender's exec() runs; `riga` is the row of
// `lista` (a list of the receiver) that the click goes to. With `foto`, the screen is saved
// there while the receiver stands in front.
inline EsitoConsegna consegnaModale(QDialog& mittente, const std::function<void()>& salva,
                                    QWidget& ricevitore, QTableView& lista, int riga,
                                    const QString& foto = {}) {
    EsitoConsegna e;
    QTimer::singleShot(0, &mittente, [&] {
        e.mittentePronto = QTest::qWaitFor([&] { return mittente.isActiveWindow(); }, 2000);
        salva();
        e.mostrato = QTest::qWaitFor([&] { return ricevitore.isActiveWindow(); }, 2000);
        e.davanti = e.mostrato && QApplication::activeModalWidget() == &ricevitore &&
                    QApplication::activeWindow() == ricevitore.window();
        if (!foto.isEmpty()) {
            QTest::qWait(300);
            if (QScreen* s = QGuiApplication::primaryScreen()) s->grabWindow(0).save(foto);
        }
        e.rigaPrima = lista.currentIndex().row();
        const QRect r = lista.visualRect(lista.model()->index(riga, 0));
        QTest::mouseClick(lista.viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
        QApplication::processEvents();
        e.rigaDopo = lista.currentIndex().row();
        ricevitore.close();
        e.mittenteAttivo = QTest::qWaitFor([&] { return mittente.isActiveWindow(); }, 2000) &&
                           QApplication::activeModalWidget() == &mittente;
        e.ricevitoreLibero = !ricevitore.isVisible() && ricevitore.windowModality() == Qt::NonModal;
        mittente.close();
    });
    // The sender never waits for ever: whatever happened above, the loop ends.
    QTimer guardia;
    guardia.setSingleShot(true);
    QObject::connect(&guardia, &QTimer::timeout, &mittente, [&] { mittente.close(); });
    guardia.start(20000);
    mittente.exec();
    guardia.stop();
    return e;
}

}  // namespace testsupport
