// The resizable windows on a small screen: each opens whole within the screen's free area (with
// room for the window manager's frame), can be made as small as a 1,024 x 700 screen needs, and
// at its smallest shows every control whole. The screen is set by SCHERMO_DI_PROVA (1024x700
// unless said otherwise); ctest runs the tests on a 1,024 x 700 and on a 1,280 x 800 screen.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QInputDialog>
#include <QLayout>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QScreen>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "cartella_temporanea.h"
#include "dialogo_file_di_prova.h"
#include "qt_dialogs.h"
#include "report.h"
#include "report_designer.h"

namespace fs = std::filesystem;

namespace {

// The client area of the largest window whose frame fits a 1,024 x 700 screen.
QSize piuPiccolo() {
    return plat::fitToScreen(QSize(100000, 100000), QRect(0, 0, 1024, 700)).size();
}

std::string nomeDi(const QWidget* w) {
    return w->metaObject()->className() + std::string(" ") + w->objectName().toStdString();
}

std::string rettangolo(const QRect& r) {
    return fmt::format("{},{} {}x{}", r.x(), r.y(), r.width(), r.height());
}

// A control that scrolls inside a view may lie partly out of sight: it is the view's content.
bool contenutoDiUnaVista(const QWidget* c, const QWidget* finestra) {
    for (const QWidget* p = c->parentWidget(); p && p != finestra; p = p->parentWidget())
        if (auto* vista = qobject_cast<const QAbstractScrollArea*>(p->parentWidget()))
            if (vista->viewport() == p) return true;
    return false;
}

// Whether one of its parent's layouts places the control.
bool inUnLayout(QWidget* c) {
    QWidget* p = c->parentWidget();
    QList<QLayout*> layouts = p->findChildren<QLayout*>();
    if (p->layout()) layouts << p->layout();
    for (QLayout* l : layouts)
        if (l->indexOf(c) >= 0) return true;
    return false;
}

// Every control of the window as it now stands lies whole inside its parent and is no smaller
// than it needs, and every button of a toolbar is shown (none put away behind the toolbar's
// arrow).
void controlliInteri(QWidget& finestra, const std::string& dove) {
    SCOPED_TRACE(dove);
    for (QWidget* c : finestra.findChildren<QWidget*>()) {
        if (c->window() != &finestra || !c->isVisibleTo(&finestra)) continue;
        if (contenutoDiUnaVista(c, &finestra)) continue;
        const QWidget* p = c->parentWidget();
        EXPECT_TRUE(p->rect().contains(c->geometry()))
            << nomeDi(c) << " at " << rettangolo(c->geometry()) << " in " << nomeDi(p) << " of "
            << rettangolo(p->rect());
        // Parts that a control places itself (a spin box's text, a view's header) are its own.
        if (!inUnLayout(c)) continue;
        const QSize hint = c->minimumSizeHint();
        const QSizePolicy policy = c->sizePolicy();
        const int minW = c->minimumWidth() > 0                               ? c->minimumWidth()
                         : policy.horizontalPolicy() == QSizePolicy::Ignored ? 0
                                                                             : hint.width();
        const int minH = c->minimumHeight() > 0                            ? c->minimumHeight()
                         : policy.verticalPolicy() == QSizePolicy::Ignored ? 0
                                                                           : hint.height();
        EXPECT_GE(c->width(), minW) << nomeDi(c);
        if (!policy.hasHeightForWidth()) {
            EXPECT_GE(c->height(), minH) << nomeDi(c);
        }
        if (auto* barra = qobject_cast<QToolBar*>(c))
            for (QAction* a : barra->actions()) {
                if (!a->isVisible() || a->isSeparator()) continue;
                QWidget* b = barra->widgetForAction(a);
                EXPECT_TRUE(b && b->isVisibleTo(&finestra)) << a->text().toStdString();
            }
    }
}

// The window as it opened lies within the screen; made as small as it lets itself be, it fits a
// 1,024 x 700 screen and shows its controls whole; `ogniVista` shows each of its panes in turn
// (its controls are looked at after each).
void esamina(QWidget& finestra,
             const std::function<void(const std::function<void()>&)>& ogniVista = {}) {
    SCOPED_TRACE(nomeDi(&finestra));
    QApplication::processEvents();
    const QRect area = finestra.screen()->availableGeometry();
    EXPECT_TRUE(area.contains(finestra.geometry().marginsAdded(plat::windowFrame())))
        << rettangolo(finestra.geometry()) << " on " << rettangolo(area);
    const QRect aperta = finestra.geometry();
    finestra.resize(1, 1);
    QApplication::processEvents();
    const QSize minima = finestra.size();
    EXPECT_LE(minima.width(), piuPiccolo().width());
    EXPECT_LE(minima.height(), piuPiccolo().height());
    const auto controlla = [&] {
        QApplication::processEvents();
        controlliInteri(
            finestra, fmt::format("at its least size {}x{}", finestra.width(), finestra.height()));
    };
    if (ogniVista)
        ogniVista(controlla);
    else
        controlla();
    finestra.setGeometry(aperta);
}

// Runs `apri`, which opens a modal window, and `guarda` on that window as soon as it shows; the
// window is then closed with `chiudi`.
template <class Finestra>
void allApertura(const std::function<void()>& apri, const std::function<void(Finestra&)>& guarda,
                 const std::function<void(Finestra&)>& chiudi) {
    bool vista = false;
    QTimer::singleShot(0, [&] {
        auto* f = qobject_cast<Finestra*>(QApplication::activeModalWidget());
        ASSERT_NE(f, nullptr);
        vista = true;
        guarda(*f);
        chiudi(*f);
    });
    apri();
    EXPECT_TRUE(vista);
}

class Schermo : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = std::make_unique<testsupport::CartellaTemporanea>(
            "finestre_schermo", testsupport::CartellaTemporanea::Entra::Si);
        modello_ = dir_->copiaDaInstallazione("StaDiff.frf");
    }
    std::unique_ptr<testsupport::CartellaTemporanea> dir_;
    std::string modello_;
};

}  // namespace

TEST_F(Schermo, TheReportDesignerShowsEveryPaneWhole) {
    plat::Report r;
    ASSERT_TRUE(r.loadFromFile("StaDiff.frf"));
    allApertura<plat::ReportDesigner>([&] { r.design(); },
                                      [](plat::ReportDesigner& d) {
                                          // It opens as large as it wants where the screen has room
                                          // for it.
                                          const QRect area = d.screen()->availableGeometry();
                                          if (area.height() >= 800) {
                                              EXPECT_GE(d.height(), 700);
                                          }
                                          esamina(d, [&](const std::function<void()>& controlla) {
                                              for (const char* voce : {"", "Band2", "Memo10"}) {
                                                  SCOPED_TRACE(voce);
                                                  ASSERT_TRUE(d.selectItem(voce));
                                                  controlla();
                                              }
                                          });
                                          // The preview of the page still shows the whole page,
                                          // smaller.
                                          EXPECT_FALSE(d.previewImage().isNull());
                                      },
                                      [](plat::ReportDesigner& d) { d.reject(); });
}

TEST_F(Schermo, ThePrintPreviewOpensWithinTheScreen) {
    plat::Report r;
    ASSERT_TRUE(r.loadFromFile("StaDiff.frf"));
    allApertura<QPrintPreviewDialog>([&] { r.showPreview(); },
                                     [](QPrintPreviewDialog& p) { esamina(p); },
                                     [](QPrintPreviewDialog& p) { p.reject(); });
}

// A file dialog looked at once the rows of its folder are in, in the list and in the detail
// view; a detail view narrower than its columns widens the dialog, which stays on the screen
// even when it stood at its right edge.
void esaminaFile(QFileDialog& f) {
    QTreeView* view = testsupport::vistaDettagli(f, 2);
    ASSERT_NE(view, nullptr);
    esamina(f);
    f.setViewMode(QFileDialog::Detail);
    const QRect area = f.screen()->availableGeometry().marginsRemoved(plat::windowFrame());
    const int stretta = f.minimumSizeHint().width();
    f.setGeometry(area.right() + 1 - stretta, f.y(), stretta, f.height());
    QApplication::processEvents();
    plat::fitFileDialogColumns(f);
    QApplication::processEvents();
    EXPECT_GT(f.width(), stretta);
    EXPECT_LE(view->header()->length(), view->viewport()->width());
    esamina(f);
}

TEST_F(Schermo, TheDialogsOfTheDialogsInterfaceOpenWithinTheScreen) {
    plat::QtDialogs qt;
    std::ofstream(dir_->file("sistema.csv")) << "1;2\r\n";
    const plat::FileRequest file{"Salva Sistema", "Tutti i file (*)", dir_->path().string(), ""};
    allApertura<QFileDialog>([&] { qt.openFile(file); }, esaminaFile,
                             [](QFileDialog& f) { f.reject(); });
    allApertura<QFileDialog>([&] { qt.saveFile(file); }, esaminaFile,
                             [](QFileDialog& f) { f.reject(); });
    allApertura<QInputDialog>(
        [&] {
            qt.input({"Sistema", "Nome del sistema", ""});
        },
        [](QInputDialog& i) { esamina(i); }, [](QInputDialog& i) { i.reject(); });
    allApertura<QPrintDialog>([&] { qt.print("Scheda n. 1", nullptr); },
                              [](QPrintDialog& p) { esamina(p); },
                              [](QPrintDialog& p) { p.reject(); });
}

int main(int argc, char** argv) {
    // One screen of the size asked for, through the offscreen platform's own configuration.
    QByteArray schermo = qgetenv("SCHERMO_DI_PROVA");
    if (schermo.isEmpty()) schermo = "1024x700";
    const QList<QByteArray> lati = schermo.split('x');
    QTemporaryDir config;
    const QString file = config.filePath(QStringLiteral("schermo.json"));
    QFile f(file);
    if (lati.size() != 2 || !f.open(QIODevice::WriteOnly)) return 2;
    f.write(QStringLiteral(R"({"screens":[{"name":"prova","x":0,"y":0,"width":%1,"height":%2,)"
                           R"("logicalDpi":96}]})")
                .arg(lati[0].toInt())
                .arg(lati[1].toInt())
                .toUtf8());
    f.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + file.toUtf8());
    // Settings of the tests' own (the file dialog keeps its size there), never the user's.
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    plat::Application app(argc, argv, QStringLiteral("Quarzana"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
