#pragma once
// The Qt implementation of the dialogs interface, and the guard that turns an error escaping a
// handler into the standard error box.
#include <QApplication>
#include <QMargins>
#include <QRect>
#include <functional>

#include "dialogs.h"

class QFileDialog;
class QPrinter;
class QWidget;

namespace plat {

class QtDialogs : public Dialogs {
  public:
    Button message(const MessageRequest& request) override;
    std::optional<std::string> openFile(const FileRequest& request) override;
    std::optional<std::string> saveFile(const FileRequest& request) override;
    std::optional<std::string> input(const InputRequest& request) override;
    bool print(const std::string& title, QPrinter* printer) override;
};

// Runs a handler; an error it did not catch is shown in the standard error box and the program
// goes on. Returns false when the handler failed.
bool guarded(const std::function<void()>& handler);

// The application object: its title is the one message boxes show, Qt's own texts are in
// Italian, and an error escaping an event handler ends that handler with the standard error box
// instead of the program.
class Application : public QApplication {
  public:
    Application(int& argc, char** argv, const QString& title);
    bool notify(QObject* receiver, QEvent* event) override;
};

// Where a window of client size `wanted` opens on a screen whose free area is `available`: as
// large as wanted where it fits, smaller where it does not, centred, with room for the window
// manager's frame and title bar, so the whole window is on the screen.
QRect fitToScreen(const QSize& wanted, const QRect& available);
// The window manager's frame that fitToScreen allows for around a client area.
QMargins windowFrame();
// Places a resizable window as fitToScreen does on the screen it opens on (its parent's, or
// the primary one).
void fitWindowToScreen(QWidget& window, const QSize& wanted);

// The least width of a window whose caption is `caption`, so the title bar shows it whole.
int captionWidth(const QString& caption);

// Widens every column of a file dialog's detail view to its heading, and the columns after the
// name to their contents, so nothing is cut. The file dialogs of QtDialogs do it as they show
// and as a folder's rows come in.
void fitFileDialogColumns(QFileDialog& dialog);

// Qt makes a push button of a dialog its default, so that Enter anywhere presses it. The
// programs' windows have no default button: Enter does only what the focused control does.
// Call once the window's buttons exist.
void withoutDefaultButton(QWidget* window);

// Shows a window that work without an event loop follows (a progress window) and returns once
// it is painted on the screen: the window system maps a window some time after it is shown (a
// window manager first frames it), and Qt paints only an exposed window. The wait is short and
// bounded; the user's input waits for the event loop.
void showPainted(QWidget* window);
// A box's text with each name in double quotes, and each word holding a "/", kept whole on
// its line: a path or a file name is never broken inside.
QString unbrokenNames(const QString& text);

// Before the print dialog: the file it proposes is named after the job (characters a file name
// cannot hold made "_"), in the folder of the file an earlier job went to, or where the dialog
// proposes by itself when none did.
void proposePrintFile(QPrinter& printer, const QString& job);

QString qs(const std::string& utf8);
std::string us(const QString& s);

}  // namespace plat
