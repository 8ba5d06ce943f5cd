#pragma once
// Paths the programs rely on: names matched without regard to case, the program folder, and the
// fixed folder of the web pages.
#include <string>

namespace plat {

// The path of `name` inside `dir`, matched without regard to case; when no entry matches, the
// path as written (so that opening it fails with the usual error). An empty dir is the working
// directory.
std::string findNoCase(const std::string& dir, const std::string& name);
bool fileExists(const std::string& path);
// A folder path with "/" appended when it is non-empty and does not end with one.
std::string IncludeTrailingPathDelimiter(const std::string& dir);
bool dirExists(const std::string& path);

// The program folder, with a trailing "/": where the programs keep their files (systems files,
// "Lotto.ini", the updater's control file and targets). The folder of the running executable,
// unless the program was started in a folder of the user's own (useProgramDir).
std::string programDir();
// The folder of the running executable, with a trailing "/": where the other programs of the
// suite are.
std::string executableDir();
// Makes `folder` the program folder for the rest of the run.
void useProgramDir(const std::string& folder);
// The working directory with a trailing "/".
std::string currentDir();

// The web-page folder: $LOTTOHTML when set, else "lottohtml" in the home directory; with a
// trailing "/". Never created by the programs.
std::string lottoHtmlDir();
// The error text for a missing folder of web pages (`folder`, under lottoHtmlDir()): the folder
// looked for, and how to choose another.
std::string missingWebFolderText(const std::string& folder);

// The bare file name of an archive entry or download: what follows the last "/" or "\";
// empty when nothing safe is left ("", ".", "..").
std::string bareFileName(const std::string& name);

}  // namespace plat
