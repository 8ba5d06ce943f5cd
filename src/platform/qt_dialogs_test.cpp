#include "qt_dialogs.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QObject>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTemporaryDir>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <QTimer>
#include <QTreeView>
#include <cstdlib>
#include <new>

#include "dialogo_file_di_prova.h"
#include "dialogs.h"
#include "errors.h"

namespace {

// An object whose every event fails as a handler that does not catch its error.
class Guasto : public QObject {
  public:
    bool event(QEvent*) override { throw plat::RuntimeError("Read beyond end of file"); }
};

TEST(Application, BoxesCarryItsTitleAndWindowCaptionsStayAsGiven) {
    EXPECT_EQ(QApplication::applicationDisplayName(), "Quarzana");
    // The display name only follows the name, so nothing was set that the window system would
    // append to every caption.
    QApplication::setApplicationName(QStringLiteral("Prova"));
    EXPECT_EQ(QApplication::applicationDisplayName(), "Prova");
    QApplication::setApplicationName(QStringLiteral("Quarzana"));
}

TEST(Application, AnErrorEscapingAHandlerShowsTheStandardErrorBox) {
    plat::DialogsRecorder boxes;
    Guasto g;
    QEvent e(QEvent::User);
    QApplication::sendEvent(&g, &e);
    ASSERT_EQ(boxes.records.size(), 1u);
    EXPECT_EQ(boxes.lastMessage(), "Read beyond end of file.");
    EXPECT_EQ(boxes.records[0].message.icon, plat::Icon::Error);

    EXPECT_FALSE(plat::guarded([] { throw plat::RuntimeError("File not found"); }));
    EXPECT_TRUE(plat::guarded([] {}));
    // The standard library's own texts are English: the box says the cause.
    EXPECT_FALSE(plat::guarded([] { throw std::bad_alloc(); }));
    EXPECT_EQ(boxes.messages(),
              (std::vector<std::string>{"Read beyond end of file.", "File not found.",
                                        "Memoria insufficiente."}));
}

// Qt's own texts speak Italian, as the rest of the interface does.
TEST(Application, QtsOwnTextsAreItalian) {
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text().remove('&'), "Annulla");
    EXPECT_EQ(box.button(QMessageBox::No)->text().remove('&'), "No");
    EXPECT_EQ(box.button(QMessageBox::Yes)->text().remove('&'), "Sì");
    EXPECT_EQ(QCoreApplication::translate("QPrintPreviewDialog", "Print"), "Stampa");
}

// A window opens whole on the screen: as large as wanted where that fits, with room for its
// frame where it does not, on whichever part of the desktop the screen is.
TEST(Application, WindowsOpenWithinTheScreen) {
    struct Caso {
        QSize voluta;
        QRect schermo;
        QSize attesa;  // empty: smaller than wanted, by no more than the frame
    };
    const Caso casi[] = {
        {{900, 1000}, {0, 0, 900, 900}, {}},
        {{900, 1000}, {0, 0, 1280, 800}, {}},
        {{900, 1000}, {0, 0, 1920, 1200}, {900, 1000}},
        {{900, 1000}, {1280, 0, 1024, 768}, {}},
        {{400, 300}, {0, 24, 1280, 776}, {400, 300}},
        {{2000, 500}, {0, 0, 1280, 800}, {}},
    };
    for (const Caso& c : casi) {
        const QRect r = plat::fitToScreen(c.voluta, c.schermo);
        SCOPED_TRACE(std::to_string(r.x()) + "," + std::to_string(r.y()) + " " +
                     std::to_string(r.width()) + "x" + std::to_string(r.height()));
        // The client area and a title bar above it lie within the screen.
        EXPECT_TRUE(c.schermo.contains(r.adjusted(-4, -32, 4, 4)));
        if (c.attesa.isValid()) {
            EXPECT_EQ(r.size(), c.attesa);
        } else {
            EXPECT_LE(r.width(), c.voluta.width());
            EXPECT_LE(r.height(), c.voluta.height());
            EXPECT_GE(r.width(), std::min(c.voluta.width(), c.schermo.width() - 40));
            EXPECT_GE(r.height(), std::min(c.voluta.height(), c.schermo.height() - 60));
        }
    }
}

// The real boxes, closed as soon as they show: each is as wide as its caption needs, however
// short its text.
TEST(QtDialogs, EveryBoxIsWideEnoughForItsCaption) {
    struct Caso {
        plat::MessageRequest richiesta;
        QString titolo;
    };
    const Caso casi[] = {
        {{"", "Path not found.", plat::Icon::Error, {plat::Button::Ok}}, "Quarzana"},
        {{"Attenzione", "Ok.", plat::Icon::Warning, {plat::Button::Ok}}, "Attenzione"},
        {{"Attenzione !!",
          "La password inserita è errata !!",
          plat::Icon::Warning,
          {plat::Button::Ok}},
         "Attenzione !!"},
        {{"Una didascalia molto più lunga del testo della finestra",
          "Sì?",
          plat::Icon::Question,
          {plat::Button::Yes, plat::Button::No}},
         "Una didascalia molto più lunga del testo della finestra"},
    };
    plat::QtDialogs qt;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.titolo.toStdString());
        int larghezza = -1;
        QString titolo;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            larghezza = box->width();
            titolo = box->windowTitle();
            box->done(QMessageBox::Ok);
        });
        qt.message(c.richiesta);
        EXPECT_EQ(titolo, c.titolo);
        EXPECT_GE(larghezza, plat::captionWidth(c.titolo));
        EXPECT_GT(plat::captionWidth(c.titolo),
                  QFontMetrics(QApplication::font()).horizontalAdvance(c.titolo) + 100);
    }
}

namespace {

// The text as it shows: word joiners take no room, no-break spaces look like spaces.
QString visibile(QString t) {
    return t.remove(QChar(0x2060)).replace(QChar(0x00A0), u' ');
}

// Whether Qt may break a line within `name` (excluding its two ends) where it shows in `text`.
bool spezzabile(const QString& text, const QString& name) {
    const QString v = visibile(text);
    const qsizetype at = v.indexOf(name);
    EXPECT_GE(at, 0) << name.toStdString();
    // Positions in `text` of the first and last visible characters of `name`.
    qsizetype first = -1, last = -1, seen = 0;
    for (qsizetype k = 0; k < text.size(); ++k) {
        if (text[k] == QChar(0x2060)) continue;
        if (seen == at) first = k;
        if (seen == at + name.size() - 1) last = k;
        ++seen;
    }
    QTextBoundaryFinder f(QTextBoundaryFinder::Line, text);
    for (qsizetype b = f.toNextBoundary(); b >= 0; b = f.toNextBoundary())
        if (b > first && b <= last) return true;
    return false;
}

}  // namespace

// A path or a file name in a box is never broken inside: the names in double quotes and the
// words holding a "/" offer the line breaker no place, and show as they were.
TEST(QtDialogs, NamesInABoxAreNeverBrokenInside) {
    struct Caso {
        QString testo;
        std::vector<QString> interi;    // never broken inside
        std::vector<QString> spezzati;  // still broken where Qt breaks them
    } casi[] = {
        {"Una scheda per file, nella cartella \"/tmp/prove-1/una cartella\": da "
         "\"Ambi di Natale-1.pdf\" a \"Ambi di Natale-3.pdf\".",
         {"\"/tmp/prove-1/una cartella\"", "\"Ambi di Natale-1.pdf\"", "\"Ambi di Natale-3.pdf\""},
         {"Una scheda per file, nella cartella"}},
        {"Path not found: /home/utente/lottohtml/esporta-2.htm, e poi altro",
         {"/home/utente/lottohtml/esporta-2.htm,"},
         {"e poi altro"}},
        {"Una virgoletta \"senza chiusura e un a-capo", {}, {"senza chiusura e un a-capo"}},
        {"Non chiusa \"sulla sua riga\ne poi \"un nome\"",
         {"\"un nome\""},
         {"sulla sua riga\ne poi"}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.testo.toStdString());
        const QString t = plat::unbrokenNames(c.testo);
        EXPECT_EQ(visibile(t), c.testo);
        for (const QString& n : c.interi) EXPECT_FALSE(spezzabile(t, n)) << n.toStdString();
        for (const QString& n : c.spezzati) EXPECT_TRUE(spezzabile(t, n)) << n.toStdString();
    }
    // In a real box: the folder is on one line, and the box within the screen.
    const std::string cartella = "/tmp/quarzana-prove/una cartella con un nome lungo/schede";
    const std::string testo =
        "Schede inviate alla stampante : 3\r\n\r\nUna scheda per file, con il suo numero prima "
        "dell'estensione, nella cartella \"" +
        cartella + "\": da \"Ambi-1.pdf\" a \"Ambi-3.pdf\".";
    plat::QtDialogs qt;
    int righe = 0;
    bool intera = false, nelloSchermo = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        ASSERT_NE(label, nullptr);
        QTextLayout layout(label->text(), label->font());
        QTextOption o;
        o.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(o);
        layout.beginLayout();
        for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
            l.setLineWidth(label->contentsRect().width());
            ++righe;
            if (visibile(label->text().mid(l.textStart(), l.textLength()))
                    .contains(QString::fromStdString(cartella)))
                intera = true;
        }
        layout.endLayout();
        nelloSchermo = box->screen()->availableGeometry().width() >= box->frameGeometry().width();
        box->done(QMessageBox::Ok);
    });
    qt.message({"", testo, plat::Icon::Information, {plat::Button::Ok}});
    EXPECT_GT(righe, 2);
    EXPECT_TRUE(intera);
    EXPECT_TRUE(nelloSchermo);
}

// Through the dialogs interface the real boxes carry Italian titles.
TEST(QtDialogs, MessageBoxesHaveItalianTitles) {
    plat::QtDialogs qt;
    plat::setDefaultDialogs(&qt);
    const std::pair<plat::Icon, QString> casi[] = {{plat::Icon::Warning, "Attenzione"},
                                                   {plat::Icon::Error, "Errore"},
                                                   {plat::Icon::Information, "Informazione"},
                                                   {plat::Icon::Question, "Conferma"}};
    for (const auto& [icon, atteso] : casi) {
        QString titolo;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            titolo = box->windowTitle();
            box->done(QMessageBox::Ok);
        });
        plat::messageDlg("Testo", icon);
        EXPECT_EQ(titolo, atteso);
    }
    plat::setDefaultDialogs(nullptr);
}

// Every column of the file dialogs' detail view is as wide as its Italian heading needs, with
// the heading's margins ("Dimensione" was cut), and size, type and date show their whole text.
TEST(QtDialogs, FileDialogColumnsFitTheirHeadingsAndContents) {
    plat::QtDialogs qt;
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("sistema.csv")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("1;2\r\n");
    f.close();
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sistemi")));
    for (bool salva : {true, false}) {
        SCOPED_TRACE(salva ? "save" : "open");
        QStringList titoli, righe;
        QTimer::singleShot(0, [&] {
            auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dlg, nullptr);
            QTreeView* view = testsupport::vistaDettagli(*dlg, 2);
            ASSERT_NE(view, nullptr);
            QHeaderView* header = view->header();
            QStyle* style = header->style();
            const int margin = style->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
            const int itemMargin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view);
            const QFontMetrics fm(header->font()), fmView(view->font());
            for (int i = 0; i < header->count(); ++i) {
                if (header->isSectionHidden(i)) continue;
                const QString t = view->model()->headerData(i, Qt::Horizontal).toString();
                titoli << t;
                EXPECT_GE(header->sectionSize(i), fm.horizontalAdvance(t) + 2 * margin)
                    << t.toStdString();
            }
            const int rows = view->model()->rowCount(view->rootIndex());
            for (int row = 0; row < rows; ++row) {
                QStringList riga;
                for (int i = 0; i < header->count(); ++i) {
                    const QString t =
                        view->model()->index(row, i, view->rootIndex()).data().toString();
                    riga << t;
                    if (i > 0) {
                        EXPECT_GE(header->sectionSize(i),
                                  fmView.horizontalAdvance(t) + 2 * itemMargin)
                            << t.toStdString();
                    }
                }
                righe << riga.join('|');
            }
            // All of them in view, with no scrolling.
            EXPECT_LE(header->length(), view->viewport()->width());
            dlg->reject();
        });
        plat::FileRequest r{"Salva Sistema", "CSV (*.csv)", dir.path().toStdString(), "csv"};
        EXPECT_EQ(salva ? qt.saveFile(r) : qt.openFile(r), std::nullopt);
        EXPECT_EQ(titoli, (QStringList{"Nome", "Dimensione", "Tipo", "Data di modifica"}));
        // Both rows, the folder's type in Italian too (Qt's translations lack it).
        ASSERT_EQ(righe.size(), 2);
        EXPECT_TRUE(righe.filter(QStringLiteral("sistemi|")).join("").contains("|Cartella|"))
            << righe.join(" / ").toStdString();
    }
}

// The print dialog works on the printer it is given: cancelled it answers false, confirmed
// true, and a printer chosen in it is the one the printer then prints to.
TEST(QtDialogs, PrintDialogSetsUpThePrinterItIsGiven) {
    plat::QtDialogs qt;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QStringLiteral("/tmp/non-scritto.pdf"));
    // Without a printer the dialog still asks.
    QTimer::singleShot(0, [] {
        if (auto* dlg = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget()))
            dlg->reject();
    });
    EXPECT_FALSE(qt.print("Scheda n. 1", nullptr));
    const char* queue = std::getenv("MEROLAN_TEST_PRINTER");
    struct Caso {
        const char* nome;
        bool conferma;
        bool scegliCoda;
    } casi[] = {
        {"cancelled", false, false}, {"confirmed", true, false}, {"the queue chosen", true, true}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        if (c.scegliCoda && !queue) GTEST_SKIP() << "no print queue of the tests";
        QPrinter* seen = nullptr;
        QTimer::singleShot(0, [&] {
            auto* dlg = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dlg, nullptr);
            seen = dlg->printer();
            if (c.scegliCoda) {
                auto* list = dlg->findChild<QComboBox*>(QStringLiteral("printers"));
                ASSERT_NE(list, nullptr);
                const int k = list->findText(QString::fromUtf8(queue));
                ASSERT_GE(k, 0);
                list->setCurrentIndex(k);
            }
            c.conferma ? dlg->accept() : dlg->reject();
        });
        EXPECT_EQ(qt.print("Scheda n. 1", &printer), c.conferma);
        EXPECT_EQ(seen, &printer);
        if (c.scegliCoda) {
            EXPECT_EQ(printer.printerName(), QString::fromUtf8(queue));
            EXPECT_EQ(printer.outputFormat(), QPrinter::NativeFormat);
        }
    }
}

// The print dialog proposes a file named after the job it is for, in the folder the previous
// job's file went to; cancelled, the printer keeps its file.
TEST(QtDialogs, ThePrintDialogProposesAFileNamedAfterTheJob) {
    QTemporaryDir dir;
    const QString prima = dir.filePath(QStringLiteral("Scheda di prova calibrazione.pdf"));
    struct Caso {
        const char* lavoro;
        bool conferma;
        QString proposto;
    } casi[] = {
        {"Ambi di Natale", true, dir.filePath(QStringLiteral("Ambi di Natale.pdf"))},
        {"Sistema 1/2", true, dir.filePath(QStringLiteral("Sistema 1_2.pdf"))},
        {"Ambi 1.5", true, dir.filePath(QStringLiteral("Ambi 1.5.pdf"))},
        {"Stampa Sistema", false, dir.filePath(QStringLiteral("Stampa Sistema.pdf"))},
    };
    plat::QtDialogs qt;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.lavoro);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(prima);
        printer.setDocName(QStringLiteral("Scheda di prova calibrazione"));
        QString campo;
        QTimer::singleShot(0, [&] {
            auto* dlg = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dlg, nullptr);
            auto* file = dlg->findChild<QLineEdit*>(QStringLiteral("filename"));
            ASSERT_NE(file, nullptr);
            campo = file->text();
            // Where a print queue is the default, the file is kept only by choosing the file.
            auto* list = dlg->findChild<QComboBox*>(QStringLiteral("printers"));
            ASSERT_NE(list, nullptr);
            list->setCurrentIndex(list->count() - 1);
            c.conferma ? dlg->accept() : dlg->reject();
        });
        EXPECT_EQ(qt.print(c.lavoro, &printer), c.conferma);
        EXPECT_EQ(campo, c.proposto);
        EXPECT_EQ(printer.outputFileName(), c.conferma ? c.proposto : prima);
        if (!c.conferma) {
            EXPECT_EQ(printer.docName(), "Scheda di prova calibrazione");
        }
    }
    // Without a file of an earlier job, Qt's own proposal takes the job's name whole.
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Scheda di prova calibrazione"));
    plat::proposePrintFile(printer, QStringLiteral("Ambi 1.5"));
    EXPECT_EQ(printer.docName(), "Ambi 1.5.pdf");
    EXPECT_TRUE(printer.outputFileName().isEmpty());
}

}  // namespace

int main(int argc, char** argv) {
    // Listing the tests at build time needs no display either.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Settings of the tests' own (the file dialog keeps its columns there), never the user's.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    plat::Application app(argc, argv, QStringLiteral("Quarzana"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
