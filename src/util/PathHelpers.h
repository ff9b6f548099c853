// Paths and file names as texts: folder, base name and extension, normalised
// folders, full paths from a default folder, names of the formats the program
// opens, and the conversion of stored Windows names into native paths.
//
// Paths are native Linux paths with '/'. A normalised folder ends in exactly
// one '/'. No routine here changes the case of a path. An extension counts
// only when it is the text from the file name's last '.' to the end and is
// four characters long (the dot and three letters); "plan.long" has none.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// --- Stored names

// Turns a file or folder name read from a stored drawing or configuration text
// into a native path: a doubled drive ("E:\D:\x") is repaired, a leading drive
// ("C:") is dropped, every '\' becomes '/' and runs of '/' become one. The case
// is kept; a native path without '\' comes back unchanged but for doubled '/'.
QString NativePathFromStored(const QString& stored);

// The path under which the file or folder that `path` names exists: `path`
// itself when it exists; otherwise the entry of its folder whose name equals
// the file name without regard to case (the first in name order when several
// do); otherwise `path` unchanged. Only the last level is matched this way.
QString FindFileNoCase(const QString& path);

// --- Parts of a path

// Up to and including the last '/'; empty when there is none.
QString GetFileFolder(const QString& path);
// Position of the extension's '.' in the path, or -1.
qsizetype FindFileExtension(const QString& path);
// Position of the file name's last '.' (-1 when none) and the text from it
// (empty when none); true when that text is a four-character extension.
bool SplitExtension(const QString& path, QString& extension, qsizetype& position);
// The extension with its dot, or empty.
QString GetFileExtension(const QString& path);
// The name after the last '/', without a four-character extension.
QString GetFileBaseName(const QString& path);
// Base name and extension.
QString GetFileName(const QString& path);
// Folder and base name.
QString RemoveFileExtension(const QString& path);
// The last three characters are equal ignoring case.
bool SameExtension(const QString& a, const QString& b);

// --- Changing a path in place

// Folder + base name + extension; a '.' is put before a non-empty extension
// that lacks one; an empty extension removes the old one.
void ChangeFileExtension(QString& path, const QString& extension);
// Folder + new base name + old extension.
void ChangeFileBaseName(QString& path, const QString& baseName);
// The normalised folder + the path's file name.
void ChangeFileFolder(QString& path, const QString& folder);
// Appends the extension ('.'-prefixed when it holds no '.') unless it is empty
// or the path has a four-character extension; true when appended.
bool AddMissingExtension(QString& path, const QString& extension);

// --- Folders and full paths

// Makes a non-empty folder end in exactly one '/'; stores and returns it.
QString NormalizeFolder(QString& folder);
// A copy without one final '/'; the root "/" stays.
QString RemoveTrailingBackslash(const QString& path);
// The root of the file system the path lies on: always "/".
QString GetDriveRoot(const QString& path);
// Every run of '/' becomes one '/'.
void CollapseDoubleBackslashes(QString& path);
// For stored names: when the path holds ":\" and the text from its fourth
// character on holds ":\" as well ("E:\D:\x"), the first three characters go.
void RepairDoubledDrive(QString& path);
// An absolute path stays; an empty path becomes "/"; a relative one is put
// under "/" (where a drive letter was put in front). Returns true.
bool MakeAbsoluteWithDrive(QString& path);
// False for an empty path. The path is expanded with the configuration's
// program-path variable first; a bare name (no '/') is then put behind the
// normalised default folder and the result is true; other paths stay and give
// false. Takes native paths: convert stored names with NativePathFromStored.
bool MakeFullPath(const QString& defaultFolder, QString& path);
// MakeFullPath, then the default extension ('.'-prefixed when it lacks one)
// is appended to a path that does not end in '/' and has no four-character
// extension. Returns true.
bool CompleteFilePath(const QString& defaultFolder, QString& path, const QString& defaultExtension);
// MakeFullPath on every element.
void MakeFullPaths(QStringList& paths, const QString& defaultFolder);
// Cuts the path after the '/' that begins a "backup" folder, then likewise for
// "version control" (both found without regard to case); the case is kept.
void GetProjectFolder(QString& path);

// --- Recognising names (extensions compared without regard to case)

bool IsDwgOrDxf(const QString& path);
bool IsJobFile(const QString& path);
// Sets each flag from the ending ".dwg", ".dxf", ".zqd"; true when one is set.
bool ClassifyDrawingExtension(const QString& path, bool& isDwg, bool& isDxf, bool& isZqd);
// ".jpg", ".tif", ".gif", ".png" or ".bmp" anywhere in the path.
bool IsImageFile(const QString& path);
// The path begins with two separators ("//" or a stored "\\server" name).
bool IsNetworkPath(const QString& path);
// A version copy "base[stamp].ext" becomes "base.ZQD" when the first '[' lies
// at position 2 or later and before the first "]."; false and unchanged else.
bool VersionFileToDrawing(QString& name);
// Reads "text::number" from the path's base name (a first character of code
// 255 drops two): the text goes to `path`, the number (-1 until read) to
// `number`; true when there was a "::" after position 0 and the number read.
bool ParseNumberedName(QString& path, int& number);
// Expands a multi-selection buffer of NUL-separated parts (the folder, then
// the names, ended by an empty part) into full paths; a single part holding a
// full path gives that path. At most 66560 characters are read.
void SplitMultiSelectFiles(const QString& buffer, QStringList& paths);

// --- Seam to the configuration store

// The configuration's expansion of the program-path variables in a path
// (in place). Until the configuration installs it, paths stay as they are.
using PathExpanderFn = std::function<void(QString&)>;
// Returns the handler it replaces, so a test can put it back.
PathExpanderFn SetProgramPathExpander(PathExpanderFn expander);
