// Small user-editable lists kept as Windows-1252 text files in the data
// folder (the insert-character menu, the print scales, most-recent-first
// lists) and the font folder of an older installation.
#pragma once

#include "util/FileResult.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// The code of a separator row or of a value that names no character.
inline constexpr unsigned kNoCharCode = 4294967295U;

// Appends one label and code per entry of "InsertChar.txt" in the folder
// (the data folder when empty). A missing file is made with the seven
// default entries, which are returned too; a file that exists but cannot be
// read is left as it is and the result says why.
FileResult LoadInsertCharList(QStringList& labels, std::vector<unsigned>& codes, const QString& folder = {});

// Appends the display text of every scale of "PrintScales.txt" in the folder
// (the data folder when empty). A missing or empty file gets the eight
// default scales; one that cannot be read is left alone and the result says why.
FileResult LoadPrintScales(QStringList& scales, const QString& folder = {});

// Makes the text the file's first line, the other lines kept in their order
// without it (case-sensitive). A missing file is made; one that cannot be
// read or written stays as it was and the result says why.
FileResult PromoteInRecentList(const QString& path, const QString& text);

// From the version before the given one down to 3: the first older
// installation ("Trelvar n/" under one of the roots, holding "ZNWn.exe") whose
// "Fonts/" folder brings the fonts found so far past one gets that folder
// handed to setFontPath; true then. Roots empty: the file system's root, the
// data folder's parent and the home folder.
bool AdoptOlderFontFolder(const std::function<void(const QString&)>& setFontPath, int majorVersion = 11,
                          QStringList roots = {});
