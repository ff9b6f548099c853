// Routines that touch the file system: existence and time stamps, copies that
// keep the modification time, read-only switches, folder chains and empty
// files, temporary files, listings and searches, whole text files, and the
// housekeeping of thumbnail and preview-bitmap files.
//
// Paths are native (see PathHelpers.h). A file written over an existing one is
// written to a temporary file in the same folder that replaces the target only
// once complete, so a failure never leaves a half-written file. Listings match
// name patterns without regard to case, as the stored names were written on a
// system that ignores it; "*.*" matches every name.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

// --- Existence, size and time. Times are seconds since 1970-01-01 UTC.

// The path names an existing file or folder.
bool FileExists(const QString& path);
bool FolderExists(const QString& path);
// The low 32 bits of the size; false when the file cannot be read.
bool GetFileSize32(const QString& path, uint32_t& size);
bool GetFileModifyTime(const QString& path, qint64& time);
// The local modification date "YYYYMMDD" / date-time "YYYYMMDDhhmmss" (these
// sort in time order as plain text); "Unknown" and false for a missing file.
bool GetFileDate(const QString& path, QString& text);
bool GetFileDateTime(const QString& path, QString& text);
// False when a is missing; true when b is missing; else a was modified later than b.
bool IsFileNewer(const QString& a, const QString& b);
// Sets the access and modification time of a file or folder; false when it cannot.
bool SetFileTimes(const QString& path, qint64 time);
// SetFileTimes with the current time.
bool TouchFile(const QString& path);
// Copies the file over any existing target and gives the copy the source's
// modification time and permissions. False when anything failed; the target
// is then as it was.
bool CopyFileKeepTime(const QString& source, const QString& target);
// `path` becomes its folder + name, with the default extension when the name
// has none, matched without regard to case in that folder; true when it exists.
bool SiblingFileExists(QString& path, const QString& name, const QString& defaultExtension);

// --- Attributes and creation. "Read-only" is a missing owner write permission.

bool IsReadOnly(const QString& path);
// Only for an existing file whose name ends in "zqd" (any case): removes every
// write permission (on) or gives the owner write permission back (off); true
// when done.
bool SetDrawingReadOnly(const QString& path, bool on);
// False when the folder exists; otherwise creates every missing level and
// answers whether the folder now exists.
bool CreateFolderPath(const QString& folder);
// Creates the folder chain, then creates the file or empties it; false when it cannot.
bool CreateEmptyFile(const QString& path);
// CreateEmptyFile when the file is missing; true when it exists afterwards.
bool EnsureFileExists(const QString& path);
// Creates a new empty file in the system's temporary folder, exclusively (no
// other process can have or take the name), named with the prefix "ZQD" and
// the extension ('.'-prefixed when it lacks one); returns its path, empty when
// no file could be created. The caller owns the file and deletes it after use.
QString MakeTempFileName(const QString& extension);
// The same with the prefix "xxx" and the extension of the given path.
QString MakeTempFileNameLike(const QString& path);
// The folder when it exists, else the data folder.
QString ExistingFolderOr(const QString& folder);

// --- Listings (appended to the array; "." and ".." never listed; folders count too)

// A text ending in '/' lists that folder and applies the filter: an entry is
// taken when the filter without its first character occurs in its name,
// ignoring case ("*.ext" and ".ext" both test for "ext"). Any other text is a
// pattern ("/d/*.zqd") listed without filter. Taken entries are appended as
// full paths, or else as base names when the filter occurs in the name after
// its first character. Returns the array's size.
int ListFiles(QStringList& list, const QString& folderOrPattern, const QString& filter, bool fullPath);
// Entries of folder + pattern (a pattern beginning with '.' gets a '*' in
// front) as full paths, or as base names with the names-only flag; case mode 1
// upper-cases and 2 lower-cases those names (full paths keep their case).
// Returns the array's size.
int ListFilesByPattern(QStringList& list, const QString& folder, const QString& pattern, bool namesOnly,
                       int caseMode);
// ListFiles with full paths, skipping folders and read-only files.
int FindFilesInFolder(QStringList& list, const QString& folderOrPattern, const QString& filter);
// Entries of the folder (ending in '/') whose names hold "ZQD", ignoring case.
int CountDrawingsInFolder(const QString& folder);
void DeleteFiles(const QStringList& paths);
// Appends the full paths of the files (not folders) below the base folder
// whose names hold the text (mask "*text*", ignoring case), into sub-folders
// when asked. An empty base folder finds nothing.
void FindFilesContaining(const QString& baseFolder, const QString& text, QStringList& list, bool subFolders);
// FindFilesContaining; with the relative flag the whole array is then sorted
// (SortStrings) and the base folder is taken off the front of each path.
void FindFilesRecursive(const QString& baseFolder, const QString& text, QStringList& list, bool subFolders,
                        bool relative);
// Removes every folder below the base folder (deepest first) that holds no
// drawing; only empty folders can go.
void RemoveFoldersWithoutDrawings(const QString& baseFolder);
// Deletes every file below the base folder whose name holds a '.', then the
// folders left without drawings. Refused (false, nothing touched) for an empty
// base and for any folder that is not inside the data folder or the system's
// temporary folder.
bool DeleteFolderTree(const QString& baseFolder);

// --- Whole text files (stored 8-bit text, see platform/TextFile.h)

// Empties the array and reads every line; false when the file cannot be read.
bool ReadLines(const QString& path, QStringList& lines);
// With the backup flag, first copies the existing file over "<path>.bak"
// (nothing when it is missing); then writes every element as one line. False
// when the file cannot be written; the old file then stays.
bool WriteLines(const QString& path, const QStringList& lines, bool backup);
// Writes the one line "text:value"; false for a path in a backup folder or
// when the file cannot be written.
bool WriteOneLineFile(const QString& path, const QString& text, const QString& value);

// --- Thumbnails and previews. Only names and folders are handled here;
// the images themselves are made and read by the image code.

// The thumbnail of "<folder>plan.ZQD" is "<folder>Thumbnails/plan_ZQD.mtn".
// Given a thumbnail path, `path` becomes its drawing's path. The thumbnail is
// deleted when the drawing is missing or was modified after it. Returns 0.
int PurgeStaleThumbnail(QString& path);
// "<data folder>PreviewBitmaps/<sub-folder>/<name>.bmp", the folder created
// (the data folder when it cannot be); the name is the file's base name when
// the file ends in the extension (any case), else the whole file text; an
// empty sub-folder is the extension.
QString GetPreviewBitmapFile(const QString& file, const QString& extension, const QString& subFolder);

// --- Seam to the configuration store

// The configuration's test for a path in one of its backup folders. Until the
// configuration installs it, no path is a backup path.
using BackupFolderTestFn = std::function<bool(const QString&)>;
// Returns the test it replaces, so a test can put it back.
BackupFolderTestFn SetBackupFolderTest(BackupFolderTestFn test);
