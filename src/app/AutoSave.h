// The save services that run outside the save commands: the default path of
// the current drawing, the periodic auto-save copy in the backup folder (with
// optional numbered copies) and the emergency copy beside a chosen path. The
// copies never rename the drawing, take its lock or clear its marks.
#pragma once

#include "util/FileResult.h"

#include <QString>

class AutoSaveSession;
class CConfiguration;
class CVantroDoc;
struct Settings;

// The path a name is saved under by default: in "DrawingPath", or, with
// "SaveToOriginalFolder" on, in the folder of the current drawing when it
// has one; ".zqd" is added to a name without extension.
[[nodiscard]] QString GetDefaultSavePath(const QString& name, const QString& drawingName,
                                         const Settings& settings);

// The next number of a numbered auto-save: one past the last, back to 1 once
// past the range.
[[nodiscard]] int NextAutoSaveNumber(int last, int range);
// "<folder><base>-007.zqd" for number 7 (at least three digits); without a
// number (0) "<folder><base>.zqd".
[[nodiscard]] QString AutoSaveFileName(const QString& folder, const QString& base, int number);
// What a drawing's auto-save copies are named after: a native drawing's
// base name ("plan" for plan.zqd), any other's file name ("plan.dxf").
[[nodiscard]] QString AutoSaveBaseName(const QString& drawingPath);
// The auto-save copy of the drawing at the path (in autoSavePath, else the
// drawing's "Backup/" folder; plain or numbered) that was written after the
// drawing itself, the newest of them; empty when there is none.
[[nodiscard]] QString FindNewerAutoSaveCopy(const QString& drawingPath, const QString& autoSavePath);
// "plan.zqd" gives "plan_EMERGENCYSAVE.zqd"; a path without extension gets the mark at its end.
[[nodiscard]] QString EmergencySaveTarget(const QString& path);

struct AutoSaveOutcome {
  bool saved = false;
  QString target;     // empty when no target could be chosen
  FileResult result;  // what the caller tells the user (ShowFileResult)
};

// Writes a copy of a drawing (the drawing tab's; -1, the current one) into
// the auto-save folder: a saved drawing's (see GetAutoSaveFolder), an
// untitled one's in the run's folder of the session (named after the
// drawing's number in the run), or without a session in the data folder's
// (GetUntitledAutoSaveFolder). The session lists every copy written. A
// folder that cannot be made fails the result, "AutoSavePath" is emptied and
// the drawing folder goes back to its default; nothing is written then. A
// failed write is the result's error; the drawing stays marked as changed,
// so the next tick tries again. A drawing not current is made current for
// the copy alone (VisitDrawingTab), with its drawing settings. Shows nothing.
AutoSaveOutcome AutoSaveDrawing(CVantroDoc& document, CConfiguration& configuration,
                                AutoSaveSession* session = nullptr, int drawingTab = -1);

struct EmergencySaveOutcome {
  QString target;     // the file written; empty when it failed
  FileResult result;  // says where it was saved, or why it failed
};

// Writes the whole drawing under the emergency name of the path. Only once
// the file stands complete does the result's note say where; a failed write
// is its error. Shows nothing: the caller shows the result.
EmergencySaveOutcome EmergencySaveDrawing(CVantroDoc& document, const QString& path);
