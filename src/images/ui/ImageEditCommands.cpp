// The image editing commands of the context menu and their rows.
#include "images/ui/ImageEditCommands.h"

#include "app/DrawingDocument.h"
#include "app/DrawingTransaction.h"
#include "commands/CCommandProcessor.h"
#include "commands/CommandRoutines.h"
#include "commands/CommandRows.h"
#include "commands/CommandView.h"
#include "config/ui/MessageBoxRoutine.h"
#include "images/CBitmapObject.h"
#include "images/ui/CSetImagePageDlg.h"
#include "images/ui/CurrentImage.h"
#include "commands/CMacroProcessor.h"
#include "platform/MessageBoxService.h"
#include "util/CommandIds.h"

#include <algorithm>
#include <array>
#include <utility>

// Carries out the menu's edits on the current image: rescale, fade, page, drawing order and the
// drawn-first mark. Each command fetches the image before clearing the processor's current object,
// because afterwards the lookup would give null. Fade and page changes are made on a clone that a
// transaction swaps in, while the drawn-first mark is set directly on the image. The fade level
// arrives through a static id that the menu sets just before the command starts.
IMPLEMENT_SERIAL(CRescaleImageCommand, CSelectionRescaleCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CFadeImageCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CSetImagePageCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CImageToFrontCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CImageToBackCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CDrawImageFirstCommand, CCommand, 1, ClassCategory::plain);

namespace {

// The fade items and their levels; the lightest stores 0.99, never a full fade.
constexpr std::array<std::pair<quint32, int>, 11> kFadeMenuLevels{{
    {CommandIds::kFadeImage0, 0},   {CommandIds::kFadeImage10, 10}, {CommandIds::kFadeImage20, 20},
    {CommandIds::kFadeImage30, 30}, {CommandIds::kFadeImage40, 40}, {CommandIds::kFadeImage50, 50},
    {CommandIds::kFadeImage60, 60}, {CommandIds::kFadeImage70, 70}, {CommandIds::kFadeImage80, 80},
    {CommandIds::kFadeImage90, 90}, {CommandIds::kFadeImage100, 99},
}};

// Holds the fade item chosen in the menu until the command takes it; 0 means none is waiting.
quint32& ChosenFadeMenuId() {
  static quint32 id = 0;
  return id;
}

void ClearCurrentObject(const CCommand& command) {
  if (CCommandProcessor* processor = command.GetProcessor())
    processor->SetCurrentObject(nullptr);
}

// ".TF" and ".TB": the image's drawn-first mark set for the back, cleared for
// the front, then a copy of it drawn after or before every other object.
void MoveImageInOrder(CCommand& command, bool toBack) {
  CBitmapObject* image = CurrentImageOf(command);
  if (!image)
    return;
  // Set before the reorder, so the copy drawn in the new place carries the mark.
  image->SetDrawnFirst(toBack);
  CDrawObjectPtrArray moved;
  moved.Add(image);
  ClearCurrentObject(command);
  DrawingTransaction change = command.BeginChange(kUndoChange);
  change.Reorder(moved, toBack);
  change.Commit();
}

}  // namespace

// An id outside the table gives 0, the same as the 0 % item, so a caller that must tell them apart
// has to compare the id itself.
int FadeLevelOfMenuId(quint32 id) {
  const auto found =
      std::find_if(kFadeMenuLevels.begin(), kFadeMenuLevels.end(), [id](const auto& row) { return row.first == id; });
  return found != kFadeMenuLevels.end() ? found->second : 0;
}

// Takes a level in percent: 30 stores 0.30, and 150 is held to 1.0. Returns whether the image is
// drawn first, in which case the caller has to redraw the view.
bool ApplyImageFade(CCommand& command, CBitmapObject& image, int level) {
  std::unique_ptr<CDrawObject> copy = image.Clone();
  auto& faded = static_cast<CBitmapObject&>(*copy);
  faded.SetFade(std::clamp(level, 0, 100) / 100.0);
  const bool drawnFirst = faded.IsDrawnFirst();
  DrawingTransaction change = command.BeginChange(kUndoChange);
  // Drawn first, it lies behind the others: the whole view is drawn again instead.
  if (drawnFirst)
    change.SetQuiet();
  change.Modify(&image, std::move(copy));
  change.Commit();
  // The reference still holds after the move above: moving a unique_ptr passes on ownership and
  // leaves the object where it is.
  GetMacroProcessor().SetEntityListToObject(&faded);
  return drawnFirst;
}

// Gives the inherited rescale command the image as its ready-made selection. Returning false keeps
// the command running, so the base class can go on with it.
bool CRescaleImageCommand::Start() {
  CBitmapObject* image = CurrentImageOf(*this);
  if (!image)
    return true;
  CDrawObjectPtrArray selection;
  selection.Add(image);
  SetSelection(selection);
  ClearCurrentObject(*this);
  return false;
}

void CFadeImageCommand::SetChosenMenuId(quint32 id) {
  ChosenFadeMenuId() = id;
}

bool CFadeImageCommand::Start() {
  // Taken and reset in one step, even when there is no image, so an old choice cannot reach a
  // later run. Started with no menu choice, the id is 0 and the level is 0.
  const quint32 id = std::exchange(ChosenFadeMenuId(), 0);
  CBitmapObject* image = CurrentImageOf(*this);
  if (!image)
    return true;
  if (ApplyImageFade(*this, *image, FadeLevelOfMenuId(id)))
    PostRedraw(Host());
  ClearCurrentObject(*this);
  return true;
}

bool CSetImagePageCommand::Start() {
  CBitmapObject* image = CurrentImageOf(*this);
  if (!image)
    return true;
  ClearCurrentObject(*this);
  // The dialog shows pages of a copy, so cancelling leaves the drawing as it was.
  std::unique_ptr<CDrawObject> shown = image->Clone();
  auto& copy = static_cast<CBitmapObject&>(*shown);
  QString message;
  // The copy's picture is loaded before the dialog opens; if that fails the command ends with the
  // message and no change.
  if (!copy.UpdateImage(message)) {
    ShowMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
    return true;
  }
  CommandView* view = GetCommandView();
  // The dialog calls this to preview a page. The view is captured by value and may be null, in
  // which case nothing is drawn.
  CSetImagePageDlg dialog(copy, [view](CBitmapObject& preview) {
    if (!view)
      return;
    CDrawObjectPtrArray objects;
    objects.Add(&preview);
    view->DrawObjects(objects);
  });
  const bool accepted = dialog.Ask();
  // Clears the preview from the screen whether the dialog was accepted or cancelled.
  if (view)
    view->RedrawWorldRect(copy.Extents());
  // Accepting the page already shown ends here, so no empty undo step is made.
  if (!accepted || dialog.ChosenPage() == image->GetPage())
    return true;
  // A fresh clone of the image, not the previewed copy, so nothing the preview did to that copy
  // gets into the drawing.
  std::unique_ptr<CDrawObject> working = image->Clone();
  auto& paged = static_cast<CBitmapObject&>(*working);
  if (!paged.SetPage(dialog.ChosenPage(), message)) {
    ShowMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
    return true;
  }
  DrawingTransaction change = BeginChange(kUndoChange);
  change.Modify(image, std::move(working));
  change.Commit();
  GetMacroProcessor().SetEntityListToObject(&paged);
  return true;
}

bool CImageToFrontCommand::Start() {
  MoveImageInOrder(*this, false);
  return true;
}

bool CImageToBackCommand::Start() {
  MoveImageInOrder(*this, true);
  return true;
}

// Flips the mark on the image itself, with no transaction, so the modified flag, the quick list
// and the redraw are all seen to by hand here.
bool CDrawImageFirstCommand::Start() {
  CBitmapObject* image = CurrentImageOf(*this);
  if (!image)
    return true;
  // Not undoable, as the mark was never an undo step.
  image->SetDrawnFirst(!image->IsDrawnFirst());
  ClearCurrentObject(*this);
  if (DrawingDocument* document = GetDocument()) {
    document->SetModifiedFlag(true);
    document->SyncQuickList();
  }
  PostRedraw(Host());
  return true;
}

namespace {

// The fade row has the command's own id, not those of the fade items, which RunImageMenuChoice
// maps to it first.
constexpr CommandRow kImageEditCommandRows[] = {
    {"/RESCALEIMAGE", CommandIds::kSlashRESCALEIMAGE, RUNTIME_CLASS(CRescaleImageCommand)},
    {"/FADEIMAGE", CommandIds::kSlashFADEIMAGE, RUNTIME_CLASS(CFadeImageCommand)},
    {".CONTEXTIMAGEPAGE", CommandIds::kDotCONTEXTIMAGEPAGE, RUNTIME_CLASS(CSetImagePageCommand)},
    {".TF", CommandIds::kDotTF, RUNTIME_CLASS(CImageToFrontCommand)},
    {".TB", CommandIds::kDotTB, RUNTIME_CLASS(CImageToBackCommand)},
    {".DF", CommandIds::kDrawFirst, RUNTIME_CLASS(CDrawImageFirstCommand)},
};

}  // namespace

COMMAND_FAMILY(ImageEditCommands, CommandSet::kMain, kImageEditCommandRows)
