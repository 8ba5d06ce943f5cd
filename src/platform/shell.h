#pragma once
// The shell's "open": a document, a web address, a mail link, or a program started by its full
// path without a shell.
#include <string>
#include <vector>

namespace plat {

// Opens a document or address with the desktop's handler. When the desktop cannot open it (a
// file that is not there, no program for it, a program that fails) the user is told in a box
// that names it, so no caller has to. False when the failure was known at once; a failure that
// the desktop's opener reports a moment later is told when it comes.
bool shellOpen(const std::string& pathOrUrl);
// Starts a program detached, by full path, with its arguments passed as they are (never through
// a command interpreter); false when it could not be started.
bool startProgram(const std::string& path, const std::vector<std::string>& args = {},
                  const std::string& workingDir = {});

// Why the desktop could not open something, as the box says it.
enum class OpenFailure { Missing, NoHandler, HandlerFailed };
// The text of that box: the file or address, and the reason.
std::string shellOpenFailedText(const std::string& pathOrUrl, OpenFailure why);

// Tests replace the desktop so that nothing is opened or started for real. `open` is asked
// only for an address or a file that exists; false tells the user as a missing handler does.
class ShellHandler {
  public:
    virtual ~ShellHandler() = default;
    virtual bool open(const std::string& pathOrUrl) = 0;
    virtual bool start(const std::string& path, const std::vector<std::string>& args,
                       const std::string& workingDir) = 0;
};
ShellHandler* setShellHandler(ShellHandler* h);

}  // namespace plat
