// ".X2", the selection copy that "CO" starts once the user has selected: a
// starting point, an offset (or span) point with copy 1 dragged and copies 2
// and up shown as boxes, the number of copies, then every copy in one undo
// level, copy i at i times the offset.
#pragma once

#include "commands/edit/CCopyBaseCommand.h"

class CSelectionCopyCommand : public CCopyBaseCommand {
  DECLARE_SERIAL(CSelectionCopyCommand)

public:
  ~CSelectionCopyCommand() override;

  void OnCancel() override;
  // The copies are made when the command ends normally.
  void OnFinish() override;
  QString GetTitle() const override;
  QString GetPrompt() const override;
  CCommandResult OnPointInput(const CFPoint& point) override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  void EraseRubberBand() override;
  bool IsPointStep() const override { return m_step < 2; }
  bool IsWaitingForValue() const override { return m_step == 2; }
  bool Start() override;
  bool OnTextInput(const QString& text) override;
};
