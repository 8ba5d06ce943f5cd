#include "shell.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QUrl>
#include <memory>

#include "dialogs.h"
#include "qt_dialogs.h"

namespace plat {

namespace {

ShellHandler* handler = nullptr;

// A failure of the desktop's opener that comes later than this is taken for the program it
// started ending on its own, not for the opening failing.
constexpr qint64 kWatchMs = 10000;

enum class Kind { File, Web, Mail };

Kind kindOf(const QString& t) {
    if (t.startsWith(QStringLiteral("mailto:"), Qt::CaseInsensitive)) return Kind::Mail;
    if (t.contains(QStringLiteral("://"))) return Kind::Web;
    return Kind::File;
}

void tell(const std::string& target, OpenFailure why) {
    messageDlg(shellOpenFailedText(target, why), Icon::Warning);
}

// xdg-open's exit status: 2 the file is not there, 3 no program opens it, anything else but 0
// the program failed.
OpenFailure fromXdgStatus(int status) {
    if (status == 2) return OpenFailure::Missing;
    if (status == 3) return OpenFailure::NoHandler;
    return OpenFailure::HandlerFailed;
}

// Runs the desktop's opener and watches its exit without waiting for it: it may stay until the
// program it started ends. The process is not parented, so the program ending never ends what
// the user opened; it is freed when it finishes.
bool runOpener(const QString& opener, const QString& argument, const std::string& target) {
    auto* p = new QProcess;
    p->setStandardInputFile(QProcess::nullDevice());
    p->setStandardOutputFile(QProcess::nullDevice());
    p->setStandardErrorFile(QProcess::nullDevice());
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    QObject::connect(
        p, &QProcess::finished, p, [p, clock, target](int code, QProcess::ExitStatus status) {
            const bool failed = status != QProcess::NormalExit || code != 0;
            p->deleteLater();
            if (failed && clock->elapsed() < kWatchMs)
                tell(target, status == QProcess::NormalExit ? fromXdgStatus(code)
                                                            : OpenFailure::HandlerFailed);
        });
    p->start(opener, {argument});
    if (!p->waitForStarted(2000)) {
        delete p;
        return false;
    }
    return true;
}

bool desktopOpen(const QString& t, Kind kind, const std::string& target) {
    const QString argument = kind == Kind::File ? QFileInfo(t).absoluteFilePath() : t;
    // Qt hands the address to xdg-open and answers true once it has started, whether or not it
    // found a program: run it here so that its answer is seen.
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (!opener.isEmpty()) return runOpener(opener, argument, target);
    return QDesktopServices::openUrl(kind == Kind::File ? QUrl::fromLocalFile(argument)
                                                        : QUrl(argument));
}

}  // namespace

ShellHandler* setShellHandler(ShellHandler* h) {
    ShellHandler* old = handler;
    handler = h;
    return old;
}

std::string shellOpenFailedText(const std::string& target, OpenFailure why) {
    std::string reason;
    switch (why) {
        case OpenFailure::Missing:
            reason = "Il file non esiste.";
            break;
        case OpenFailure::NoHandler:
            switch (kindOf(qs(target))) {
                case Kind::File:
                    reason = "Nessun programma del desktop apre questo tipo di file.";
                    break;
                case Kind::Web:
                    reason = "Nessun browser del desktop apre questo indirizzo.";
                    break;
                case Kind::Mail:
                    reason = "Nessun programma di posta del desktop apre questo indirizzo.";
                    break;
            }
            break;
        case OpenFailure::HandlerFailed:
            reason = "Il programma del desktop che doveva aprirlo non ci è riuscito.";
            break;
    }
    return "Il desktop non ha potuto aprire \"" + target + "\".\n\n" + reason;
}

bool shellOpen(const std::string& target) {
    const QString t = qs(target);
    const Kind kind = kindOf(t);
    if (kind == Kind::File && !QFileInfo::exists(t)) {
        tell(target, OpenFailure::Missing);
        return false;
    }
    const bool ok = handler ? handler->open(target) : desktopOpen(t, kind, target);
    if (!ok) tell(target, OpenFailure::NoHandler);
    return ok;
}

bool startProgram(const std::string& path, const std::vector<std::string>& args,
                  const std::string& workingDir) {
    if (handler) return handler->start(path, args, workingDir);
    QStringList list;
    for (const auto& a : args) list << qs(a);
    return QProcess::startDetached(qs(path), list, qs(workingDir));
}

}  // namespace plat
