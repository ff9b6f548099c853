// The update information files ("ZNW11Update.txt", "Help11Update.txt"): their
// lines read into values, the kept copy's version, the installer's file name
// made safe, and the texts of the Check for Updates dialog that need no window.
#pragma once

#include <QString>

// The installer size when the file gives none.
inline constexpr qint64 kDefaultInstallerSize = 3067263;
// The program's version as the update check compares it.
[[nodiscard]] QString RunningUpdateVersion();

// What one information file says; a key not given keeps the value it had.
struct UpdateInfo {
  QString date;      // YYYYMMDD
  QString version;   // "11.1.100"
  QString file;      // as the server wrote it: not yet checked
  qint64 fileSize = kDefaultInstallerSize;
  bool fileSizeGiven = false;
  QString message;   // "`" already turned into CR LF
};

// Reads the lines of an information file into info: each line cut at its
// first ";" and trimmed, the key up to the first blank or "=" (any case),
// the value after the last "=". Keys not known are passed over.
void ParseUpdateInfo(const QString& text, UpdateInfo& info);
// The kept copy's "version": the second "="-field of its line, so a line
// "version=1=2" gives "1" here where ParseUpdateInfo gives "2".
[[nodiscard]] QString ReadVersionLine(const QString& text);

// The installer's name as one path component: refused (empty) when it holds a
// "/" or "\\" (its last component is not the whole name), when it is not made
// of A-Z, a-z, 0-9, ".", "_" and "-", starts with "." or is over 255 characters.
[[nodiscard]] QString SafeInstallerFileName(const QString& serverName);

// True when the offered version is later than the running one, compared
// number by number ("11.1.100" is later than "11.1.28").
[[nodiscard]] bool IsUpdateNewer(const QString& offered, const QString& running);

// YYYYMMDD as MM/DD/YYYY; an empty text stays empty.
[[nodiscard]] QString FormatUpdateDate(const QString& date);
// "check daily >>", "check weekly >>", "check monthly >>", "check yearly >>",
// else "check %d days >>".
[[nodiscard]] QString GetFrequencyLinkText(int frequency);
