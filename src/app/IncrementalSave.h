// Incremental (version-control) saves: after a native save a dated copy of
// the drawing goes into its version folder.
#pragma once

#include <QDateTime>
#include <QString>

struct Settings;

// What one incremental save did, for the caller to tell the user.
struct IncrementalSaveResult {
  bool copied = false;
  QString target;         // the version file, empty when none was tried
  QString error;          // a message box text, empty when none is due
  QString prompt;         // the prompt line text after a copy
  bool firstCopied = false;  // the "#First" copy was made: first version pending is cleared
};

// The version file name: "Plan[2024-03-05#091502#First].zqd".
QString VersionFileName(const QString& fileTitle, const QDateTime& when, bool first);
// The drawing's version folder (ending in "/"), or empty when offline on a network path.
QString VersionFolderFor(Settings& configuration, const QString& drawingPath);

// Copies the saved drawing (or, while the first version is pending, the file
// the current drawing tab names) into its version folder.
IncrementalSaveResult IncrementalSave(Settings& configuration, const QString& savedPath,
                                      const QString& tabDrawingPath, bool firstVersionPending,
                                      const QDateTime& now);
