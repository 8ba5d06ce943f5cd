#pragma once
// The folder of each user's own that an installed package runs in. The package installs the
// programs and the files they ship with (sample archive, templates, systems, tables) read-only;
// every user gets a folder made from those files, which the programs then use as their working
// directory and program folder, so that what they read and write stays the user's. A build
// started from its installation folder has no such folder and works in that one.
#include <string>

namespace plat {

class FileSetOps;

// The shipped files of a package build, with a trailing "/", found from the executables'
// folder so that a package unpacked anywhere finds its own; empty for any other build.
std::string shippedDir();

// The user's folder: "quarzana" in $XDG_DATA_HOME, or in ~/.local/share when that variable is
// unset, empty or not an absolute path; with a trailing "/". Throws RuntimeError (in Italian)
// when there is no home directory to put it in.
std::string userFolderPath();

// Makes `folder` (and the folders above it) and adds every file of `shipped`, subfolders
// included, that it lacks (names matched without regard to case) through file sets: a file the
// folder has is never replaced, and a preparation cut short by a kill is completed by the next.
// Two programs starting at once prepare it one after the other. Throws RuntimeError with an
// Italian text that names the folder and the reason.
void prepareUserFolder(const std::string& shipped, const std::string& folder,
                       FileSetOps* ops = nullptr);

// For a package build: prepares the user's folder and makes it the working directory and the
// program folder; returns it. For any other build does nothing and returns an empty string.
// Throws as prepareUserFolder does.
std::string enterUserFolder();

}  // namespace plat
