// The geo-referenced image command and its row.
#include "images/ui/CGeoImageCommand.h"

#include "app/DrawingTransaction.h"
#include "commands/CommandRoutines.h"
#include "commands/CommandRows.h"
#include "config/Settings.h"
#include "config/ui/MessageBoxRoutine.h"
#include "images/CBitmapObject.h"
#include "images/CISImageEx.h"
#include "images/PendingImage.h"
#include "images/ui/CBitmapCommand.h"
#include "commands/CMacroProcessor.h"
#include "macro/MacroText.h"
#include "platform/MessageBoxService.h"
#include "platform/WaitCursor.h"
#include "util/CommandIds.h"
#include "util/PathHelpers.h"

// Adds a picture at the position, size and angle its geo-reference gives, so no points are picked.
// Start takes the name from the shared pending image; if that is empty while a macro runs, it
// waits and OnTextInput receives the name. Both paths lead to LoadGeoImage, which opens a file
// dialog when there is still no name. The view zooms to everything only after an image was added.
IMPLEMENT_SERIAL(CGeoImageCommand, CCommand, 1, ClassCategory::plain);

CGeoImageCommand::~CGeoImageCommand() {
  // The pending image outlives the command, so it is cleared here to keep its name from reaching
  // the next one.
  GetPendingImage().Clear();
}

bool CGeoImageCommand::Start() {
  m_fileName = GetPendingImage().fileName;
  // A macro names the file next.
  if (m_fileName.isEmpty() && GetMacroProcessor().IsActive())
    return false;
  if (LoadGeoImage())
    RequestZoomAll(Host());
  return true;
}

QString CGeoImageCommand::GetPrompt() const {
  return QStringLiteral("Enter image file name> ") + GetInputText();
}

bool CGeoImageCommand::OnTextInput(const QString& text) {
  QString typed = text;
  // A 0 ends the input only when Escape was typed. Other input goes on, and an empty line or "~"
  // leaves m_fileName unchanged.
  if (BeginTextInput(typed) == 0) {
    if (CancelIfEscape(IsEscapeTyped()))
      return true;
  }
  const QString trimmed = typed.trimmed();
  if (!trimmed.isEmpty() && trimmed != QLatin1String("~")) {
    QString path;
    if (GetPathInput(trimmed, path) == 0)
      return true;
    if (TakeMacroAskMarker()) {
      // A macro's name followed by "~" is the folder the file dialog opens in.
      GetSettingValues()->ImagePath = path;
      NormalizeFolder(GetSettingValues()->ImagePath);
      // The empty name is what makes LoadGeoImage open the dialog.
      m_fileName.clear();
    } else {
      MakeFullPath(GetSettingValues()->ImagePath, path);
      m_fileName = path;
    }
  }
  if (LoadGeoImage())
    RequestZoomAll(Host());
  // The command ends even when loading failed; the message has been shown by then.
  EndCommand();
  return true;
}

bool CGeoImageCommand::LoadGeoImage() {
  UpdatePromptBar(2, QStringLiteral("Select a Geo Referenced Image..."));
  if (m_fileName.isEmpty() && !CBitmapCommand::AskPictureFile(m_fileName))
    return false;
  const WaitCursor wait;
  CISImageEx picture;
  const int code = picture.ReadImageFile(m_fileName);
  if (code != ImageError::kNone) {
    ShowMessageBox(QString::asprintf("Error loading image file. Error code: %d", code) + QStringLiteral("\n\n") +
                       CISImageEx::GetErrorText(code),
                   MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  CFPoint insertion;
  CFPoint size;
  double angle = 0.0;
  // Every failure returns before the transaction begins, so the drawing is unchanged.
  if (!picture.GetGeoReference(insertion, size, GetSettingValues()->GeoImageUnit, &angle)) {
    ShowMessageBox(QStringLiteral("Geo Reference Data Not Found"), MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  const int layer = CBitmapCommand::NewImageLayer();
  auto image = std::make_unique<CBitmapObject>(insertion, size, layer, m_fileName);
  image->SetFileName(m_fileName);
  // An insertion at (1000, 2000) with size (400, 300) gives a frame reaching to (1400, 2300).
  image->SetFrameRect(CFRect(insertion, insertion + size));
  // A world file's turn, about the lower-left corner.
  if (angle != 0.0)
    image->SetAngle(angle);
  DrawingTransaction change = BeginChange(kUndoAdd);
  change.Add(std::move(image));
  change.Commit();
  SetCurrentLayer(layer);
  return true;
}

namespace {

constexpr CommandRow kGeoImageCommandRows[] = {
    {"GF", CommandIds::kGF, RUNTIME_CLASS(CGeoImageCommand), "Geo Image", "Images", 5},
};

}  // namespace

COMMAND_FAMILY(GeoImageCommands, CommandSet::kMain, kGeoImageCommandRows)
