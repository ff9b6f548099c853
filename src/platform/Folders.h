// The program's three folders on Linux (shipped data, the user's data, the
// configuration) and the first-run fill of the data folder. Every path of the
// program starts from one of these.
#pragma once

#include <QString>
#include <QStringList>

namespace tv {

// Read-only data shipped with the program: <prefix>/share/trelvar/ beside the
// installed executable, else data/ of the source tree. Ends in one '/'.
QString ProgramFolder();

// $XDG_DATA_HOME/trelvar/ (~/.local/share/trelvar/ by default): fonts,
// linetypes, hatches, macros, logs and plug-ins the user may change. Created
// when missing; ends in one '/'.
QString DataFolder();

// $XDG_CONFIG_HOME/trelvar/ (~/.config/trelvar/ by default): configuration
// files and the registry store. Created when missing; ends in one '/'.
QString ConfigFolder();

// The user's runtime folder ($XDG_RUNTIME_DIR, else the one Qt keeps for
// the user) without a trailing '/'; empty when there is none.
QString RuntimeFolder();

// The folder is a real folder (not a link) of this user that nobody else may
// enter (mode 0700 or stricter).
bool IsPrivateFolder(const QString& folder);

// Copies every file and sub-folder of the source folder that the target lacks
// into the target, keeping the sub-folder structure and never replacing a
// file that is there. Copies are writable by their owner. Returns the source
// paths that could not be copied (empty on success).
QStringList CopyMissingFiles(const QString& sourceFolder, const QString& targetFolder);

// Fills the data folder from the program folder once per program version
// (a stamp in the data folder records the fill), so files the user deleted
// stay deleted until the next version. Returns what could not be copied; a
// missing program folder is reported and the fill is tried again next time.
QStringList FillDataFolderOnFirstRun(const QString& programFolder = ProgramFolder(),
                                     const QString& dataFolder = DataFolder());

}  // namespace tv
