// The document's guard against lost updates: the drawing's file is
// remembered as it stood when this copy loaded or saved it, and a save that
// would replace a file someone else wrote since asks first.
#include "app/CVantroDoc.h"

#include "app/DocumentQuestions.h"
#include "app/DrawingDiskState.h"

#include <QDir>
#include <QFileInfo>

namespace {

// One spelling per file: absolute, without "." and ".." parts.
QString CleanDrawingPath(const QString& path) {
  return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

bool SameDrawingPath(const QString& a, const QString& b) {
  return !a.isEmpty() && !b.isEmpty() && CleanDrawingPath(a) == CleanDrawingPath(b);
}

}  // namespace

void CVantroDoc::RememberDiskState(const DrawingDiskState& state) {
  GetDrawingTabs().GetCurrentDrawingTab().diskState = state;
}

const DrawingDiskState& CVantroDoc::GetRememberedDiskState() {
  return GetDrawingTabs().GetCurrentDrawingTab().diskState;
}

bool CVantroDoc::MayReplaceOnDisk(const QString& path) {
  const DrawingDiskState& remembered = GetRememberedDiskState();
  if (!remembered.IsSet() || !SameDrawingPath(remembered.path, path))
    return true;
  const DrawingDiskState now = DrawingDiskState::Of(CleanDrawingPath(path));
  // A file that is gone holds nothing to lose.
  if (!now.exists || now.SameFileAs(remembered))
    return true;
  return Questions().AskSaveOverChangedFile(
      QStringLiteral("%1\n\nThis file was changed on disk after it was loaded or last saved here, by another "
                     "program or another copy of this program.\n\nSave over it anyway?\n\nYes = Replace the "
                     "file on disk with this drawing\nNo = Cancel Save (the file on disk stays as it is)")
          .arg(path));
}

void CVantroDoc::NoteDiskStateAfterSave(const QString& path, bool namesTheDrawing) {
  if (namesTheDrawing || SameDrawingPath(GetRememberedDiskState().path, path))
    RememberDiskState(DrawingDiskState::Of(path));
}

bool CVantroDoc::IsDrawingsOwnFile(const QString& path) const {
  return SameDrawingPath(GetPathName(), path);
}
