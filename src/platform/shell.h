#pragma once
// The shell's "open": a document, a web address, a mail link, or a program started by its full
// path without a shell.
#include <string>
#include <vector>

namespace plat {

// Opens a document or address with the desktop's handler; false when nothing could be opened.
bool shellOpen(const std::string& pathOrUrl);
// Starts a program detached, by full path, with its arguments passed as they are (never through
// a command interpreter); false when it could not be started.
bool startProgram(const std::string& path, const std::vector<std::string>& args = {},
                  const std::string& workingDir = {});

// Tests replace the shell so that nothing is opened or started for real.
class ShellHandler {
  public:
    virtual ~ShellHandler() = default;
    virtual bool open(const std::string& pathOrUrl) = 0;
    virtual bool start(const std::string& path, const std::vector<std::string>& args,
                       const std::string& workingDir) = 0;
};
ShellHandler* setShellHandler(ShellHandler* h);

}  // namespace plat
