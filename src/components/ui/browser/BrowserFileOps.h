// The browser's file operations: disk checks, copy ("Copy of ..."), move,
// rename (keeping the native extension, a component's definition renamed
// with its file) and delete to the desktop trash. They touch files only:
// the user's open drawing is never loaded into or changed.
#pragma once

#include <QString>

#include <functional>

// A temporary file can be made in the folder; any failure answers false.
[[nodiscard]] bool IsDiskWritable(const QString& folder);
// The folder's file system is ready and has at least that many bytes free.
[[nodiscard]] bool HasDiskSpace(const QString& folder, qint64 bytes);

// Answers of the overwrite question, as the confirmation dialogs give them.
enum class OverwriteAnswer { kYes, kNo, kYesToAll, kCancel };
using AskOverwrite = std::function<OverwriteAnswer(const QString& name)>;

struct FileOpOutcome {
  // Done, or deliberately skipped (skipped is then set).
  bool ok = false;
  bool skipped = false;
  // The file's path afterwards.
  QString path;
  // For the user when the operation failed; empty after a cancel.
  QString message;
};

// "<folder>/Copy of <name>", then "Copy (1) of <name>", "Copy (2) of ..."
// until the name is free.
[[nodiscard]] QString FreeCopyPath(const QString& folder, const QString& name);

// Copies or moves the file into the folder. Onto itself a move does nothing
// and a copy takes a free "Copy of" name; another file of the name is
// replaced only when ask answers yes (yesToAll is kept for the next file).
FileOpOutcome CopyFileInto(const QString& source, const QString& folder, bool move, const AskOverwrite& ask,
                           bool& yesToAll);

// Renames the file to newText in its folder; a native extension is kept. A
// component file's definition takes the new name; when that fails, the file
// gets its old name back.
FileOpOutcome RenameBrowserFile(const QString& path, const QString& newText);

// Renames the definition oldName in the component file to newName and
// writes the file again; the message tells why not.
bool RenameDefinitionInFile(const QString& path, const QString& oldName, const QString& newName,
                            QString& message);

// Removes the thumbnail cache and sends the file to the desktop trash.
FileOpOutcome DeleteToTrash(const QString& path);

// The definition name a component file name stands for: the name without
// its three-letter extension, in upper case.
[[nodiscard]] QString DefinitionNameOf(const QString& fileName);
