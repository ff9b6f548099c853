// The layer manager's owner and its toggling command.
#include "layers/ui/LayerManagerWindow.h"

#include "commands/CommandHost.h"
#include "layers/ui/CLayerListDialog.h"
#include "layers/ui/LayerManagerModel.h"

#include <QCoreApplication>

#include <memory>
#include <utility>

// Opens and closes the one layer manager dialog, which lives in a static slot, so a filled slot is
// what tells open from closed. ToggleLayerManager fills the slot and starts the host's refresh
// timer; CloseLayerManager empties it and stops that timer on the host remembered at opening. The
// command only toggles and ends.
IMPLEMENT_SERIAL(CLayerListCommand, CCommand, 1, ClassCategory::plain);

namespace {

std::unique_ptr<CLayerListDialog>& LayerManagerSlot() {
  static std::unique_ptr<CLayerListDialog> window;
  return window;
}

// The host whose refresh timer the open manager started.
CommandHost*& RefreshTimerHost() {
  static CommandHost* host = nullptr;
  return host;
}

}  // namespace

CLayerListDialog* GetLayerManager() { return LayerManagerSlot().get(); }

void ToggleLayerManager(int commandId, DrawingDocument& document, CommandHost* host) {
  if (LayerManagerSlot()) {
    CloseLayerManager();
    return;
  }
  LayerManagerSlot() = std::make_unique<CLayerListDialog>(document, host, commandId);
  // Closed before the program's objects go, never by the static's destructor.
  QObject::connect(qApp, &QCoreApplication::aboutToQuit, LayerManagerSlot().get(), [] { CloseLayerManager(); });
  LayerManagerSlot()->show();
  // With a null host no timer starts, and closing then has none to stop.
  if (host && !RefreshTimerHost()) {
    host->StartFrameTimer(kDialogRefreshTimer, kDialogRefreshMs);
    RefreshTimerHost() = host;
  }
}

void CloseLayerManager() {
  // Emptying the slot first makes a nested call during teardown find null and return; the local
  // pointer destroys the window when this function ends.
  std::unique_ptr<CLayerListDialog> window = std::move(LayerManagerSlot());
  if (!window)
    return;
  if (CommandHost* host = std::exchange(RefreshTimerHost(), nullptr))
    host->StopFrameTimer(kDialogRefreshTimer);
  if (!window->Model().IsPreview())
    window->SavePlacement(QString::fromLatin1(kLayerManagerPlacementKey));
  window->CloseDown();
}

bool CLayerListCommand::Start() {
  if (DrawingDocument* document = GetDocument())
    ToggleLayerManager(int(GetCommandId()), *document, &Host());
  return true;
}
