// ".X5": the selection takes the layer, colour, linetype, width and by-layer
// flags typed; a click on another object makes the selection look like it.
#pragma once

#include "commands/PropertyChangeBase.h"

class CSelectionChangeCommand : public CChangeBaseCommand {
  DECLARE_SERIAL(CSelectionChangeCommand)

public:
  bool Start() override;
  void OnFinish() override;
  void OnCancel() override;
  QString GetTitle() const override;
  QString GetPrompt() const override;
  QString GetOptionLine() const override;
  bool OnTextInput(const QString& text) override;
  bool OnChar(unsigned character) override;
  CCommandResult OnPointInput(const CFPoint& point) override;
  bool IsPointStep() const override { return !m_matched; }
  bool AllowsSnap() const override { return false; }

private:
  CDrawObjectPtrArray m_selection;
  bool m_matched = false;
};
