// "OG": a picked object takes the values given; each further click on
// another object makes the next one look like the first one clicked.
#pragma once

#include "commands/PropertyChangeBase.h"

class CObjectChangeCommand : public CChangeBaseCommand {
  DECLARE_SERIAL(CObjectChangeCommand)

public:
  void OnFinish() override;
  void OnCancel() override;
  QString GetTitle() const override;
  QString GetPrompt() const override;
  QString GetOptionLine() const override;
  bool OnTextInput(const QString& text) override;
  bool OnChar(unsigned character) override;
  CCommandResult OnPointInput(const CFPoint& point) override;
  bool IsPointStep() const override { return m_step == 0; }
  bool AllowsSnap() const override { return false; }
  bool WantsCursorTracking() const override { return false; }

private:
  CDrawObject* m_picked = nullptr;       // owned by the drawing
  CDrawObject* m_matchSource = nullptr;  // owned by the drawing
  bool m_matchApplied = false;
};
