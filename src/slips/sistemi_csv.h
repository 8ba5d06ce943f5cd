#pragma once
// Systems files: one play system per ".csv" file, an optional description line, then one
// combination (one slip) per line with its numbers separated by ";".
#include <ctime>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "cells.h"

namespace schede {

// Whether the text holds an ASCII letter (accented letters do not count).
bool IsAlpha(std::string_view text);
// The text with every `from` replaced by `to`.
std::string ReplaceChar(std::string_view text, char from, char to);

// Writes the lines whole (Windows-1252, CR LF) through a temporary file renamed into place.
void scriviRighe(const std::string& path, const std::vector<std::string>& lines);

// The items of a combination line once ";" has become ",": separated by a comma or by blanks
// (characters up to the space), a double-quoted item runs to its closing quote, empty items
// are dropped.
std::vector<std::string> vociRiga(std::string_view line);
// The whole-number value of a cell as the grid reads it: 0 for an empty text or not a number.
int valoreCella(std::string_view cell);

// Appends to `FileInDir` the full path of every regular file matching `Mask` (a folder and a
// name pattern with "*" and "?", compared without regard to case), with `FSubDir` also from
// the subfolders whose names do not begin with "."; cleared first when `bClear` is set.
// Returns whether the list is non-empty.
bool FilesInDirectory(const std::string& Mask, std::vector<std::string>& FileInDir, bool FSubDir,
                      bool bClear);

// What the list of systems shows of a file: its modification time, first line and line count
// (lines split as plat::righeTesto does). Throws plat::RuntimeError when it cannot be read.
struct Riassunto {
    std::time_t mtime = 0;
    std::string primaRiga;
    std::size_t righe = 0;
};
Riassunto riassumiSistema(const std::string& path);

// The minute key "yyyymmddhhmm" of a local modification time.
std::string chiaveData(std::time_t mtime);

// The lines that the hand-over of a result grid writes: for each row after the heading, the
// cells of columns colStart..colEnd as they stand, a ";" after a cell when the next one,
// trimmed, is not empty.
std::vector<std::string> righeSistema(const plat::CellTable& AGrid, int colStart, int colEnd);

}  // namespace schede

namespace schede {

// The hand-over of a result grid to the print manager: asks the file name ("CSV|*.csv"),
// writes the rows of columns colStart..colEnd as a systems file without a description line,
// then `mostraGestore` shows the manager reloaded on its library. Returns false when the save
// dialog was cancelled.
bool DoSalvaSistema(const plat::CellTable& AGrid, int colStart, int colEnd,
                    const std::function<void()>& mostraGestore);

}  // namespace schede
