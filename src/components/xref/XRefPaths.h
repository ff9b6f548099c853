// Paths of external references: the absolute form a reference is kept and
// compared by, the lookup of a referenced file (stored path, the host
// drawing's folder, the drawing folder) and the program-wide cache of found
// and missing paths. Paths stored by drawings made on Windows keep working:
// backslashes become "/", a drive-letter path is looked for by its file
// name, and a network (UNC) path is never touched.
#pragma once

#include <QString>
#include <QStringList>

// The absolute, cleaned form of a stored reference path; a drive-letter or
// network path keeps its own form (with "/"), as it names no local file. A
// relative path is taken from the folder of the drawing that holds it, never
// from the working folder: without that drawing it stays relative.
QString XRefFullPath(const QString& stored, const QString& holderPath = QString());
// The absolute, cleaned name of a drawing's own file; a relative one is the
// user's, given from the working folder.
QString XRefHostPath(const QString& path);
// The relative text that leads from the folder of the drawing at hostPath
// to the file at absolutePath ("../../b/ref.zqd"), spelt with the separator
// the stored text had, so a drawing made on Windows keeps its backslashes.
QString RebasedXRefPath(const QString& stored, const QString& absolutePath, const QString& hostPath);
// Neither absolute, nor a drive-letter or network path: "..\b\ref.dxf".
bool IsXRefRelativePath(const QString& path);
// "\\server\share\..." or "//server/...".
bool IsXRefNetworkPath(const QString& path);
// "C:\..." or "C:/...".
bool IsXRefDrivePath(const QString& path);
// Paths compare as their file system does: a local path with its case (two
// names that differ in case are two files here), a drive-letter or network
// path, which names a Windows file, without regard to case.
bool SameXRefPath(const QString& a, const QString& b);
// The list holds the path, compared as SameXRefPath does.
bool ContainsXRefPath(const QStringList& paths, const QString& path);

// Whether a regular local file lies at the path, asked of the disk once per
// cache lifetime; a network or drive-letter path is missing without a disk
// access.
bool XRefFileExistsCached(const QString& path);
void ClearXRefSearchCache();
// The paths found missing since the cache was last cleared.
QStringList XRefMissingPaths();

// Finds the file of a reference from the host drawing: the path itself (a
// relative one from the host's folder; its file name in any case), then its
// file name in the host's folder (for a host in a "backup", "version
// control" or "INCSAVE" folder: the path as it leads from the host's folder,
// then the file name, from the folder above it), then in searchFolder. found is
// the last candidate; false when none exists or the substitute is the host
// itself.
bool ResolveXRefPath(const QString& hostPath, const QString& xrefPath, const QString& searchFolder,
                     QString& found);
