// The layer manager's owner and its toggling command.
#include "layers/ui/LayerManagerWindow.h"

#include "layers/ui/CLayerListDialog.h"
#include "layers/ui/LayerManagerModel.h"

#include <QCoreApplication>

#include <memory>

IMPLEMENT_SERIAL(CLayerListCommand, CCommand, 1, ClassCategory::plain);

namespace {

std::unique_ptr<CLayerListDialog>& LayerManagerSlot() {
  static std::unique_ptr<CLayerListDialog> window;
  return window;
}

}  // namespace

CLayerListDialog* GetLayerManager() { return LayerManagerSlot().get(); }

void ToggleLayerManager(int commandId, CVantroDoc& document, CommandHost* host) {
  if (LayerManagerSlot()) {
    CloseLayerManager();
    return;
  }
  LayerManagerSlot() = std::make_unique<CLayerListDialog>(document, host, commandId);
  // Closed before the program's objects go, never by the static's destructor.
  QObject::connect(qApp, &QCoreApplication::aboutToQuit, LayerManagerSlot().get(), [] { CloseLayerManager(); });
  LayerManagerSlot()->show();
}

void CloseLayerManager() {
  std::unique_ptr<CLayerListDialog> window = std::move(LayerManagerSlot());
  if (!window)
    return;
  if (!window->Model().IsPreview())
    window->SavePlacement(QString::fromLatin1(kLayerManagerPlacementKey));
  window->CloseDown();
}

bool CLayerListCommand::Start() {
  if (CVantroDoc* document = GetDocument())
    ToggleLayerManager(int(GetCommandId()), *document, &Host());
  return true;
}
