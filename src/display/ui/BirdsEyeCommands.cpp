// The birds-eye and magnify commands over the single tool window.
#include "display/ui/BirdsEyeCommands.h"

#include "commands/CommandHost.h"
#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "display/ui/CLayoutViewerWindow.h"
#include "display/ui/CZoomBirdsEyeDialog.h"
#include "display/ui/ZoomCommands.h"
#include "entities/CDrawObject.h"
#include "platform/RuntimeClass.h"
#include "util/CommandIds.h"

#include <QApplication>

IMPLEMENT_SERIAL(CZoomBirdsEyeCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CMagnifyBirdsEyeCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CZoomMagnifyCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CZoomMagnifyFixedCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CViewLayoutsCommand, CCommand, 1, ClassCategory::plain);

namespace {

void Toggle(CCommand& command, bool magnify) {
  ViewWindow* view = GetViewWindow(command);
  if (!view)
    return;
  QWidget* viewWidget = command.Host().GetViewWindow();
  QWidget* parent = viewWidget ? viewWidget->window() : QApplication::activeWindow();
  ToggleBirdsEyeWindow(magnify, *view, viewWidget, command.GetDocument(), parent);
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
  if (CVantroDoc* document = GetDocument()) {
    QWidget* viewWidget = Host().GetViewWindow();
    OpenLayoutViewer(*document, viewWidget ? viewWidget->window() : QApplication::activeWindow());
  }
  return true;
}

constexpr CommandRow kBirdsEyeCommandsRows[] = {
    {"ZE", CommandIds::kZE, RUNTIME_CLASS(CZoomBirdsEyeCommand), "Zoom Birdseye", "Zooms"},
    {"ZG", CommandIds::kZG, RUNTIME_CLASS(CMagnifyBirdsEyeCommand), "Zoom Magnify", "Zooms"},
    {"Z1", CommandIds::kZ1, RUNTIME_CLASS(CZoomMagnifyCommand), "Zoom Transfer", "Zooms"},
    {"Z2", CommandIds::kZ2, RUNTIME_CLASS(CZoomMagnifyFixedCommand), "Zoom Magnify Fixed", "Zooms"},
    {"VL", CommandIds::kVL, RUNTIME_CLASS(CViewLayoutsCommand), "View Layout Tabs", "Zooms"},
};
COMMAND_FAMILY(BirdsEyeCommands, CommandSet::kMain, kBirdsEyeCommandsRows)
