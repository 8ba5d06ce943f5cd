#include "shell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <QUrl>

#include "qt_dialogs.h"

namespace plat {

namespace {
ShellHandler* handler = nullptr;
}

ShellHandler* setShellHandler(ShellHandler* h) {
    ShellHandler* old = handler;
    handler = h;
    return old;
}

bool shellOpen(const std::string& target) {
    if (handler) return handler->open(target);
    QString t = qs(target);
    QUrl url = t.contains(QStringLiteral("://")) || t.startsWith(QStringLiteral("mailto:"))
                   ? QUrl(t)
                   : QUrl::fromLocalFile(QFileInfo(t).absoluteFilePath());
    return QDesktopServices::openUrl(url);
}

bool startProgram(const std::string& path, const std::vector<std::string>& args,
                  const std::string& workingDir) {
    if (handler) return handler->start(path, args, workingDir);
    QStringList list;
    for (const auto& a : args) list << qs(a);
    return QProcess::startDetached(qs(path), list, qs(workingDir));
}

}  // namespace plat
