// "YX" and "YE": the objects on the typed layers are erased in one undoable
// step when the entry is complete.
#pragma once

#include "layers/ui/CBaseLayerCommand.h"

#include "entities/DrawObjectArray.h"

class CLayerEraseCommand : public CBaseLayerCommand {
  DECLARE_SERIAL(CLayerEraseCommand)

public:
  bool Start() override;
  void OnFinish() override;
  QString GetTitle() const override { return QStringLiteral("Layer Erase"); }
  QString GetPrompt() const override;
  QString GetOptionLine() const override { return {}; }
  bool OnTextInput(const QString& text) override;

  // Erases the objects of one layer at once, as the command's end does.
  void EraseLayer(int layer);

private:
  // The live objects on the typed layers that the command may take.
  void CollectTypedLayers();
  void EraseCollected();

  CDrawObjectPtrArray m_objects;  // owned by the drawing
  std::vector<int> m_layers;
};
