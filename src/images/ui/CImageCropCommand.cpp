// The image crop command and its row.
#include "images/ui/CImageCropCommand.h"

#include "app/DrawingTransaction.h"
#include "commands/CCommandProcessor.h"
#include "commands/CommandRows.h"
#include "config/Settings.h"
#include "config/ui/MessageBoxRoutine.h"
#include "images/CBitmapObject.h"
#include "images/CISImageEx.h"
#include "platform/MessageBoxService.h"
#include "platform/WaitCursor.h"
#include "util/CommandIds.h"
#include "util/EntityTypeCodes.h"

// Replaces the current raster image with a cropped copy. Start keeps the image, two points picked
// inside it span the window while a rubber rectangle follows the cursor, and CropTo writes the cut
// to a new file and swaps the images in one transaction.
IMPLEMENT_SERIAL(CImageCropCommand, CCommand, 1, ClassCategory::plain);

bool CImageCropCommand::Start() {
  CCommandProcessor* processor = GetProcessor();
  CDrawObject* object = processor ? processor->GetCurrentObject() : nullptr;
  // The type code is tested first because the static_cast below checks nothing itself.
  if (!object || object->GetTypeCode() != EntityType::kRasterImage)
    return true;
  m_image = static_cast<CBitmapObject*>(object);
  return false;
}

QString CImageCropCommand::GetPrompt() const {
  return (GetStep() == 0 ? QStringLiteral("Select first corner of crop window> ")
                         : QStringLiteral("Select opposite corner of crop window> ")) +
         GetInputText();
}

CCommandResult CImageCropCommand::OnPointInput(const CFPoint& point) {
  if (!m_image)
    return CCommandResult(CCommandResult::kDone);
  const CFRect extents = m_image->Extents();
  // NextStep advances but returns the step being answered, 0 or 1, which SetStep can restore for a
  // point outside the image. A refused second point thus keeps the first corner.
  const int step = NextStep();
  if (!extents.PtInside(point)) {
    // Asked again: the step stays where it was.
    SetStep(step);
    ShowMessageBox(step == 0 ? QStringLiteral("First crop point must be inside image. Please pick again.")
                             : QStringLiteral("Second crop point must be inside image. Please pick again."),
                   MB_OK | MB_ICONEXCLAMATION);
    return {};
  }
  if (step == 0) {
    m_first = m_second = point;
    DrawRubberRect(m_first, m_second);
    m_bandDrawn = true;
    return {};
  }
  // Erased while m_second still holds the corner it was drawn with.
  EraseRubberBand();
  m_second = point;
  CropTo(CFRect(m_first, m_second));
  return CCommandResult(CCommandResult::kDone);
}

// The file is written before the drawing is touched, so a failure leaves the old image in place.
bool CImageCropCommand::CropTo(const CFRect& window) {
  const WaitCursor wait;
  int error = ImageError::kNone;
  const QString path = m_image->SaveCroppedImage(window, error);
  if (path.isEmpty()) {
    ShowMessageBox(QStringLiteral("The cropped image cannot be written: %1").arg(CISImageEx::GetErrorText(error)),
                   MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  const Settings& configuration = *GetSettingValues();
  // With ImageLayer 7 and CurrentLayer 3 the copy goes to layer 7, but to 3 if
  // UseCurrentLayerForImages is set or ImageLayer is negative.
  const int layer = configuration.UseCurrentLayerForImages || configuration.ImageLayer < 0
                        ? configuration.CurrentLayer
                        : configuration.ImageLayer;
  auto cropped =
      std::make_unique<CBitmapObject>(window.BottomLeft(), CFPoint(window.Width(), window.Height()), layer, path);
  cropped->SetFileName(path);
  cropped->SetFrameRect(window);
  // Erasing and adding share one transaction, so a single undo brings the old image back and
  // removes the copy.
  DrawingTransaction change = BeginChange(kUndoChange);
  change.Erase(m_image);
  change.Add(std::move(cropped));
  change.Commit();
  return true;
}

void CImageCropCommand::OnMouseMove(unsigned /*flags*/, const CFPoint& point) {
  // Before the first corner is accepted there is nothing to stretch.
  if (GetStep() != 1)
    return;
  EraseRubberBand();
  m_second = point;
  DrawRubberRect(m_first, m_second);
  m_bandDrawn = true;
}

void CImageCropCommand::EraseRubberBand() {
  // Drawing the rectangle again at the same corners removes it, so this must happen only while it
  // is shown.
  if (m_bandDrawn)
    DrawRubberRect(m_first, m_second);
  m_bandDrawn = false;
}

void CImageCropCommand::OnCancel() {
  EraseRubberBand();
  CCommand::OnCancel();
}

namespace {

constexpr CommandRow kImageCropCommandRows[] = {
    {"/CROP", CommandIds::kSlashCROP, RUNTIME_CLASS(CImageCropCommand), "Image Crop", "Images", 6},
};

}  // namespace

COMMAND_FAMILY(ImageCropCommands, CommandSet::kMain, kImageCropCommandRows)
