// ".S16", the two-point align that "AG" starts once the user has selected:
// two points give the selection's direction, two more (or a typed bearing)
// the target direction; the selection turns about its first point onto the
// target and lands on the first target point, in one undo level.
#pragma once

#include "commands/edit/CSelectionMoveCommand.h"

class CSelectionAlignCommand : public CSelectionMoveCommand {
  DECLARE_SERIAL(CSelectionAlignCommand)

public:
  QString GetTitle() const override;
  QString GetPrompt() const override;
  QString GetOptionLine() const override;
  CCommandResult OnPointInput(const CFPoint& point) override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  void EraseRubberBand() override;
  bool Start() override;
  bool IsWaitingForValue() const override { return m_step == 2; }
  int GetAngleMode() const override { return 1; }
  bool OnTextInput(const QString& text) override;

private:
  CFPoint m_rubberFrom;
};
