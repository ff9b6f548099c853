// The replace and reload commands of the image context menu and their rows.
#include "images/ui/ImageContextCommands.h"

#include "app/DrawingTransaction.h"
#include "commands/CCommandProcessor.h"
#include "commands/CommandRows.h"
#include "config/CConfiguration.h"
#include "config/ui/MessageBoxRoutine.h"
#include "controls/CXFileDialog.h"
#include "images/CBitmapObject.h"
#include "images/CISImageEx.h"
#include "images/ui/CBitmapCommand.h"
#include "platform/MessageBoxService.h"
#include "platform/WaitCursor.h"
#include "util/CommandIds.h"
#include "util/EntityTypeCodes.h"
#include "util/ShellPrograms.h"

#include <QFileInfo>
#include <QUrl>

#include <algorithm>

IMPLEMENT_SERIAL(CReplaceWithCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CUpdateImageCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CExtractImageCommand, CCommand, 1, ClassCategory::plain);

namespace {

// The processor's current object when it is an image.
CBitmapObject* CurrentImage(const CCommand& command) {
  CCommandProcessor* processor = command.GetProcessor();
  CDrawObject* object = processor ? processor->GetCurrentObject() : nullptr;
  if (!object || object->GetTypeCode() != EntityType::kRasterImage || object->IsErased())
    return nullptr;
  return static_cast<CBitmapObject*>(object);
}

int ImageLayerForNewImages() {
  const CConfiguration& configuration = *GetConfiguration();
  return configuration.UseCurrentLayerForImages || configuration.ImageLayer < 0 ? configuration.CurrentLayer
                                                                                 : configuration.ImageLayer;
}

}  // namespace

bool CReplaceWithCommand::Start() {
  CBitmapObject* image = CurrentImage(*this);
  if (!image)
    return true;
  const QFileInfo current(image->GetFileName());
  CXFileDialog dialog(true, current.suffix().toLower(), image->GetFileName(), CBitmapCommand::PictureFilter());
  dialog.m_initialDir = current.absolutePath();
  dialog.m_filterIndex = CBitmapCommand::FilterIndexOf(current.suffix());
  if (dialog.DoModal() == IDOK && !dialog.GetPathName().isEmpty())
    ReplaceImage(*image, dialog.GetPathName());
  return true;
}

bool CReplaceWithCommand::ReplaceImage(CBitmapObject& old, const QString& path) {
  const WaitCursor wait;
  CISImageEx probe;
  if (probe.ReadImageFile(path) != ImageError::kNone)
    return false;
  const CFRect frame = old.GetFrameRect();
  const double scale = std::min(frame.Width() / probe.GetWidth(), frame.Height() / probe.GetHeight());
  if (!(scale > 0.0))
    return false;
  const int layer = ImageLayerForNewImages();
  auto replacement = std::make_unique<CBitmapObject>(
      frame.BottomLeft(), CFPoint(probe.GetWidth() * scale, probe.GetHeight() * scale), layer, path);
  replacement->SetFileName(path);
  replacement->SetFrameRect(frame);
  DrawingTransaction change = BeginChange(kUndoChange);
  change.Erase(&old);
  change.Add(std::move(replacement));
  change.Commit();
  return true;
}

bool CUpdateImageCommand::Start() {
  CBitmapObject* image = CurrentImage(*this);
  if (!image)
    return true;
  // Reloaded as a changed copy, so undo brings the old picture back.
  std::unique_ptr<CDrawObject> copy = image->Clone();
  QString message;
  if (!static_cast<CBitmapObject&>(*copy).UpdateImage(message)) {
    ShowMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
    return true;
  }
  DrawingTransaction change = BeginChange(kUndoChange);
  change.Modify(image, std::move(copy));
  change.Commit();
  return true;
}

bool CExtractImageCommand::Start() {
  CBitmapObject* image = CurrentImage(*this);
  if (!image)
    return true;
  const QFileInfo source(image->GetFileName());
  const QString proposed =
      source.isAbsolute() ? image->GetFileName() : GetConfiguration()->ImagePath + image->GetFileName();
  CXFileDialog dialog(false, source.suffix(), QFileInfo(proposed).fileName(), QStringLiteral("All Files (*.*)|*.*||"));
  dialog.m_title = QStringLiteral("Image Folder");
  dialog.m_initialDir = QFileInfo(proposed).absolutePath();
  if (dialog.DoModal() != IDOK || dialog.GetPathName().isEmpty())
    return true;
  QString written;
  const int code = image->ExtractImage(dialog.GetPathName(), written);
  if (code != ImageError::kNone) {
    // Said only of a picture that was written: a failed write says so.
    ShowMessageBox(QStringLiteral("The image could not be extracted to < %1 >: %2")
                       .arg(dialog.GetPathName(), CISImageEx::GetErrorText(code)),
                   MB_OK | MB_ICONEXCLAMATION);
    return true;
  }
  if (ShowMessageBox(QStringLiteral("Image was extracted and saved to: < %1 >\n\nWould you like to open the folder?")
                         .arg(written),
                     MB_YESNO | MB_ICONQUESTION) == IDYES)
    CurrentShellLauncher().OpenUrl(QUrl::fromLocalFile(QFileInfo(written).absolutePath()));
  return true;
}

namespace {

constexpr CommandRow kImageContextCommandRows[] = {
    {".CONREP", CommandIds::kDotCONREP, RUNTIME_CLASS(CReplaceWithCommand)},
    {".CONUPD", CommandIds::kDotCONUPD, RUNTIME_CLASS(CUpdateImageCommand)},
    {".CONTEXTEXTIMG", CommandIds::kDotCONTEXTEXTIMG, RUNTIME_CLASS(CExtractImageCommand)},
};

}  // namespace

COMMAND_FAMILY(ImageContextCommands, CommandSet::kMain, kImageContextCommandRows)
