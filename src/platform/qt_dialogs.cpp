#include "qt_dialogs.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QTranslator>
#include <QTreeView>
#include <QWindow>
#include <algorithm>

#include "errors.h"

namespace plat {

QString qs(const std::string& utf8) {
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}
std::string us(const QString& s) {
    return s.toUtf8().toStdString();
}

namespace {

QMessageBox::StandardButton toQt(Button b) {
    switch (b) {
        case Button::Ok:
            return QMessageBox::Ok;
        case Button::Cancel:
            return QMessageBox::Cancel;
        case Button::Yes:
            return QMessageBox::Yes;
        case Button::No:
            return QMessageBox::No;
        case Button::Abort:
            return QMessageBox::Abort;
        case Button::Retry:
            return QMessageBox::Retry;
        case Button::Ignore:
            return QMessageBox::Ignore;
        case Button::All:
            return QMessageBox::YesToAll;
        case Button::YesToAll:
            return QMessageBox::YesToAll;
        case Button::NoToAll:
            return QMessageBox::NoToAll;
    }
    return QMessageBox::Ok;
}

QWidget* activeParent() {
    QWidget* w = QApplication::activeModalWidget();
    if (!w) w = QApplication::activeWindow();
    return w;
}

// Qt's own file dialog sizes its detail columns for English samples ("128.88 GB"), narrower
// than the Italian headings ("Dimensione") and than the dates it shows: the columns are widened
// as the dialog shows, once its widgets exist, and again as the rows of a folder come in.
class FileColumnsFit : public QObject {
  public:
    explicit FileColumnsFit(QFileDialog* dlg) : QObject(dlg), dlg_(dlg) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == dlg_ && event->type() == QEvent::Show) {
            fitFileDialogColumns(*dlg_);
            for (QTreeView* view : dlg_->findChildren<QTreeView*>())
                if (view->model() && !watched_.contains(view->model())) {
                    watched_ << view->model();
                    connect(view->model(), &QAbstractItemModel::rowsInserted, this,
                            &FileColumnsFit::later);
                }
        }
        return false;
    }

  private:
    // Rows come in batches: one fit once the view has laid out the last of them.
    void later() {
        if (pending_) return;
        pending_ = true;
        QTimer::singleShot(0, this, [this] {
            pending_ = false;
            fitFileDialogColumns(*dlg_);
        });
    }
    QFileDialog* dlg_;
    QList<QAbstractItemModel*> watched_;
    bool pending_ = false;
};

// Qt's Italian translations lack the type of a folder: the dialog's "Tipo" said "Folder".
class FileTypes : public QFileIconProvider {
  public:
    QString type(const QFileInfo& info) const override {
        if (info.isDir()) return QStringLiteral("Cartella");
        return QFileIconProvider::type(info);
    }
};

std::optional<std::string> runFileDialog(QFileDialog& dlg) {
    static const FileTypes types;
    dlg.setIconProvider(const_cast<FileTypes*>(&types));
    dlg.installEventFilter(new FileColumnsFit(&dlg));
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return std::nullopt;
    return us(dlg.selectedFiles().front());
}

}  // namespace

QMargins windowFrame() {
    // A usual frame: a title bar above the client area, a thin border around it.
    constexpr int kTitle = 32, kBorder = 4;
    return QMargins(kBorder, kTitle + kBorder, kBorder, kBorder);
}

void fitWindowToScreen(QWidget& window, const QSize& wanted) {
    const QWidget* parent = window.parentWidget();
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (screen)
        window.setGeometry(fitToScreen(wanted, screen->availableGeometry()));
    else
        window.resize(wanted);
}

QRect fitToScreen(const QSize& wanted, const QRect& available) {
    // The whole window, its frame included, lies within the free area.
    const QRect room = available.marginsRemoved(windowFrame());
    const int w = std::max(1, std::min(wanted.width(), room.width()));
    const int h = std::max(1, std::min(wanted.height(), room.height()));
    return QRect(room.left() + (room.width() - w) / 2, room.top() + (room.height() - h) / 2, w, h);
}

int captionWidth(const QString& caption) {
    // The title bar's font is the window manager's: allow for a larger, bold one, the window's
    // icon and its buttons.
    QFont f = QApplication::font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.2);
    return QFontMetrics(f).horizontalAdvance(caption) + 150;
}

void fitFileDialogColumns(QFileDialog& dlg) {
    for (QTreeView* view : dlg.findChildren<QTreeView*>()) {
        QHeaderView* header = view->header();
        for (int i = 0; i < header->count(); ++i) {
            if (header->isSectionHidden(i)) continue;
            int w = std::max(header->sectionSize(i), header->sectionSizeHint(i));
            // The name keeps the room the dialog gives it; size, type and date show whole.
            if (i > 0) w = std::max(w, static_cast<QAbstractItemView*>(view)->sizeHintForColumn(i));
            header->resizeSection(i, w);
        }
        // Columns wider than the view would hide the date behind a scroll bar: the dialog grows
        // to show them all, as far as the screen allows.
        const int over = header->length() - view->viewport()->width();
        if (over > 0 && view->isVisibleTo(&dlg)) {
            const QScreen* screen = dlg.screen();
            const QRect area = screen ? screen->availableGeometry() : QRect();
            const int most =
                screen ? area.marginsRemoved(windowFrame()).width() : dlg.width() + over;
            const int w = std::min(dlg.width() + over, most);
            if (w > dlg.width()) {
                dlg.resize(w, dlg.height());
                // Grown to the right, it is moved back whole onto the screen.
                if (screen && !area.contains(dlg.geometry().marginsAdded(windowFrame())))
                    dlg.move(fitToScreen(dlg.size(), area).topLeft());
            }
        }
    }
}

QString unbrokenNames(const QString& text) {
    // Qt breaks a line after "/" or "-" and at spaces: within a name the spaces become
    // no-break spaces and every other sign is followed by a word joiner, which shows nothing.
    auto whole = [](QStringView name) {
        QString out;
        for (qsizetype k = 0; k < name.size(); ++k) {
            const QChar c = name[k];
            out += c == u' ' ? QChar(0x00A0) : c;
            if (!c.isLetterOrNumber() && k + 1 < name.size()) out += QChar(0x2060);
        }
        return out;
    };
    QString out;
    qsizetype k = 0;
    while (k < text.size()) {
        const QChar c = text[k];
        if (c == u'"') {
            const qsizetype end = text.indexOf(u'"', k + 1);
            const qsizetype line = text.indexOf(u'\n', k + 1);
            if (end > k && (line < 0 || line > end)) {
                out += whole(QStringView(text).sliced(k, end - k + 1));
                k = end + 1;
                continue;
            }
        }
        if (!c.isSpace()) {
            // A word runs to a blank or to a quote after its first character.
            qsizetype end = k + 1;
            while (end < text.size() && !text[end].isSpace() && text[end] != u'"') ++end;
            const QStringView word = QStringView(text).sliced(k, end - k);
            out += word.contains(u'/') ? whole(word) : word.toString();
            k = end;
            continue;
        }
        out += c;
        ++k;
    }
    return out;
}

Button QtDialogs::message(const MessageRequest& r) {
    QMessageBox box(activeParent());
    box.setWindowTitle(r.title.empty() ? QApplication::applicationDisplayName() : qs(r.title));
    box.setText(unbrokenNames(qs(r.text)));
    switch (r.icon) {
        case Icon::Warning:
            box.setIcon(QMessageBox::Warning);
            break;
        case Icon::Error:
            box.setIcon(QMessageBox::Critical);
            break;
        case Icon::Information:
            box.setIcon(QMessageBox::Information);
            break;
        case Icon::Question:
            box.setIcon(QMessageBox::Question);
            break;
        case Icon::None:
            break;
    }
    QMessageBox::StandardButtons set;
    for (Button b : r.buttons) set |= toQt(b);
    if (r.buttons.empty()) set = QMessageBox::Ok;
    box.setStandardButtons(set);
    if (!r.buttons.empty()) box.setDefaultButton(toQt(r.buttons.front()));
    // A box of a short text is narrower than its caption, which the window manager then cuts:
    // the box lays itself out, so it is widened by a spacer under its contents.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(captionWidth(box.windowTitle()), 0, QSizePolicy::Minimum,
                                      QSizePolicy::Expanding),
                      grid->rowCount(), 0, 1, grid->columnCount());
    int res = box.exec();
    for (Button b : r.buttons)
        if (toQt(b) == res) return b;
    return r.buttons.empty() ? Button::Ok
                             : (r.buttons.size() > 1 ? r.buttons.back() : r.buttons.front());
}

std::optional<std::string> QtDialogs::openFile(const FileRequest& r) {
    // The programs name files relative to the working directory, so the dialog must not change it.
    QFileDialog dlg(activeParent(), qs(r.title), qs(r.initialPath), qs(r.filter));
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    dlg.setFileMode(QFileDialog::ExistingFile);
    return runFileDialog(dlg);
}

std::optional<std::string> QtDialogs::saveFile(const FileRequest& r) {
    QFileDialog dlg(activeParent(), qs(r.title), qs(r.initialPath), qs(r.filter));
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    if (!r.defaultSuffix.empty()) dlg.setDefaultSuffix(qs(r.defaultSuffix));
    return runFileDialog(dlg);
}

std::optional<std::string> QtDialogs::input(const InputRequest& r) {
    bool ok = false;
    QString v = QInputDialog::getText(activeParent(), qs(r.title), qs(r.prompt), QLineEdit::Normal,
                                      qs(r.value), &ok);
    if (!ok) return std::nullopt;
    return us(v);
}

void proposePrintFile(QPrinter& printer, const QString& job) {
    QString name = job.trimmed();
    for (QChar& c : name)
        if (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control) c = u'_';
    if (name.isEmpty() || name == u"." || name == u"..") name = QStringLiteral("stampa");
    name += QStringLiteral(".pdf");
    // Qt's dialog proposes the document's name, less what it takes for an extension, in the
    // working folder: with ".pdf" the name is kept whole.
    printer.setDocName(name);
    const QString earlier = printer.outputFileName();
    if (!earlier.isEmpty()) printer.setOutputFileName(QFileInfo(earlier).dir().filePath(name));
}

bool QtDialogs::print(const std::string& title, QPrinter* printer) {
    QPrinter own(QPrinter::HighResolution);
    QPrinter& p = printer ? *printer : own;
    // Cancelled, the printer stays as it was.
    const QString file = p.outputFileName(), doc = p.docName();
    proposePrintFile(p, qs(title));
    // Each slip is a job of one page: there is no range of pages to choose.
    QPrintDialog dlg(&p, activeParent());
    dlg.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    const bool ok = dlg.exec() == QDialog::Accepted;
    if (!ok) {
        // The same file, without changing the output format that naming a file sets.
        if (p.outputFileName() != file) p.setOutputFileName(file);
        p.setDocName(doc);
    }
    return ok;
}

void showPainted(QWidget* window) {
    window->show();
    window->raise();
    constexpr auto kInput = QEventLoop::ExcludeUserInputEvents;
    QElapsedTimer waited;
    waited.start();
    QApplication::processEvents(kInput);
    while (window->windowHandle() && !window->windowHandle()->isExposed() &&
           waited.elapsed() < 2000) {
        QThread::msleep(5);
        QApplication::processEvents(kInput);
    }
    window->repaint();
    QApplication::processEvents(kInput);
}

void withoutDefaultButton(QWidget* window) {
    for (QPushButton* b : window->findChildren<QPushButton*>()) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
}

bool guarded(const std::function<void()>& handler) {
    try {
        handler();
        return true;
    } catch (const std::exception& e) {
        errorBox(exceptionText(e));
    }
    return false;
}

Application::Application(int& argc, char** argv, const QString& title) : QApplication(argc, argv) {
    // Only the name: a display name set explicitly would be appended to every window's caption
    // by the window system ("Impostazioni — Quarzana"). The boxes read it all the same, as the
    // display name defaults to the application's name.
    setApplicationName(title);
    // Qt's own dialogs and controls (print dialog, preview, standard buttons) speak the
    // interface's language; without the translations installed they stay in English.
    auto* qt = new QTranslator(this);
    if (qt->load(QLocale(QLocale::Italian, QLocale::Italy), QStringLiteral("qt"),
                 QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(qt);
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        errorBox(exceptionText(e));
    }
    return true;
}

}  // namespace plat
