// "YG": the objects on the typed layers are selected and highlighted, then
// take the layer, colour, linetype, width and by-layer switches chosen (or a
// picked object's look) in one undo step.
#pragma once

#include "commands/PropertyChangeBase.h"

#include <vector>

class CLayerChangeCommand : public CChangeBaseCommand {
  DECLARE_SERIAL(CLayerChangeCommand)

public:
  bool Start() override;
  void OnFinish() override;
  void OnCancel() override;
  QString GetTitle() const override { return QStringLiteral("Change selected entities to:"); }
  QString GetPrompt() const override;
  QString GetOptionLine() const override;
  bool IsWaitingForValue() const override { return m_step == 0 || CChangeBaseCommand::IsWaitingForValue(); }
  bool OnTextInput(const QString& text) override;
  bool OnChar(unsigned character) override;
  CCommandResult OnPointInput(const CFPoint& point) override;
  bool AllowsSnap() const override { return false; }

private:
  // Step 0: the layers typed so far select their objects.
  void TakeLayers(const QString& text);
  [[nodiscard]] CDrawObjectPtrArray LiveObjects() const;

  CDrawObjectPtrArray m_objects;  // owned by the drawing
  std::vector<int> m_layers;
  bool m_matched = false;  // a pick gave the objects its look already
};
