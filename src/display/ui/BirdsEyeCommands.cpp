// The birds-eye and magnify commands over the single tool window.
#include "display/ui/BirdsEyeCommands.h"

#include "app/CDrawingTabs.h"
#include "app/DrawingDocument.h"
#include "commands/CCommandProcessor.h"
#include "commands/CommandHost.h"
#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "commands/CommandView.h"
#include "display/ui/CLayoutViewerWindow.h"
#include "display/ui/CZoomBirdsEyeDialog.h"
#include "display/ui/ZoomCommands.h"
#include "entities/CDrawObject.h"
#include "entities/DrawObjectArray.h"
#include "platform/RuntimeClass.h"
#include "util/CommandIds.h"

#include <QApplication>
#include <QPointer>

IMPLEMENT_SERIAL(CZoomBirdsEyeCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CMagnifyBirdsEyeCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CZoomMagnifyCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CZoomMagnifyFixedCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CViewLayoutsCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CMagnifierLensCommand, CCommand, 1, ClassCategory::plain);

namespace {

void Toggle(CCommand& command, bool magnify) {
  ViewWindow* view = GetViewWindow(command);
  if (!view)
    return;
  // The cross would stay behind on the view while the window takes the focus.
  if (CommandView* marks = command.GetCommandView())
    marks->HideCursorMarks();
  // The host answers with the main window; the drawing view is its child.
  QWidget* frame = command.Host().GetViewWindow();
  QWidget* viewWidget = nullptr;
  if (frame) {
    for (QWidget* child : frame->findChildren<QWidget*>()) {
      if (child->inherits("CVantroView")) {
        viewWidget = child;
        break;
      }
    }
  }
  QWidget* parent = frame ? frame->window() : QApplication::activeWindow();
  // The magnify picture shows what the command running under it previews.
  QPointer<CCommandProcessor> processor = command.GetProcessor();
  auto previews = [processor](CDrawObjectPtrArray& objects) {
    if (CCommand* running = processor ? processor->GetCurrentCommand() : nullptr)
      running->GetPreviewObjects(objects);
  };
  ToggleBirdsEyeWindow(magnify, *view, viewWidget, command.GetDocument(), parent, previews);
}

CZoomBirdsEyeDialog* MagnifyWindow() {
  CZoomBirdsEyeDialog* window = GetBirdsEyeWindow();
  return window && window->IsMagnify() ? window : nullptr;
}

}  // namespace

bool CZoomBirdsEyeCommand::Start() {
  Toggle(*this, false);
  return true;
}

bool CMagnifyBirdsEyeCommand::Start() {
  Toggle(*this, true);
  return true;
}

bool CZoomMagnifyCommand::Start() {
  if (CZoomBirdsEyeDialog* window = MagnifyWindow())
    window->TransferMagnifyZoom();
  return true;
}

bool CZoomMagnifyFixedCommand::Start() {
  if (CZoomBirdsEyeDialog* window = MagnifyWindow())
    ShowPromptMessage(window->ToggleFixedZoom());
  return true;
}

bool CViewLayoutsCommand::Start() {
  if (DrawingDocument* document = GetDocument()) {
    // Without layouts only the message shows; the marks stay.
    if (document->GetDrawingTabs().CountLayoutTabs() > 0)
      if (CommandView* view = GetCommandView())
        view->HideCursorMarks();
    QWidget* frame = Host().GetViewWindow();
    OpenLayoutViewer(*document, frame ? frame->window() : QApplication::activeWindow());
  }
  return true;
}

bool CMagnifierLensCommand::Start() {
  // The command running below keeps its step: the lens takes the next press.
  if (CommandView* view = GetCommandView())
    view->ToggleMagnifierLens();
  return true;
}

constexpr CommandRow kBirdsEyeCommandsRows[] = {
    {"ZE", CommandIds::kZE, RUNTIME_CLASS(CZoomBirdsEyeCommand), "Zoom Birdseye", "Zooms"},
    {"ZG", CommandIds::kZG, RUNTIME_CLASS(CMagnifyBirdsEyeCommand), "Zoom Magnify", "Zooms", 4},
    {"Z1", CommandIds::kZ1, RUNTIME_CLASS(CZoomMagnifyCommand), "Zoom Transfer", "Zooms", 4},
    {"Z2", CommandIds::kZ2, RUNTIME_CLASS(CZoomMagnifyFixedCommand), "Zoom Magnify Fixed", "Zooms", 4},
    {"VL", CommandIds::kVL, RUNTIME_CLASS(CViewLayoutsCommand), "View Layout Tabs", "Tab", 9},
    // The View menu's first section, after the frame's "Zoom All".
    WithMenu({".MAGNIFIER", CommandIds::kDotMAGNIFIER, RUNTIME_CLASS(CMagnifierLensCommand)},
             {FrameMenu::kView, 1, 20, "Magnifier Lens"}),
};
COMMAND_FAMILY(BirdsEyeCommands, CommandSet::kMain, kBirdsEyeCommandsRows)
