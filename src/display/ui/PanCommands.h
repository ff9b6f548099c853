// The pan commands: "PA" centres the view on a picked point, "PN" slides the
// drawing from a start point to an offset point. Both keep the window's size
// and take part in the zoom history; both are transparent.
#pragma once

#include "commands/CCommand.h"
#include "geometry/CFPoint.h"

class CPanCommand : public CCommand {
  DECLARE_SERIAL(CPanCommand)

public:
  bool IsTransparent() const override { return true; }
  bool IsPointStep() const override { return true; }
  bool Start() override { return IsRepeatOfParent(); }
  QString GetTitle() const override;
  QString GetPrompt() const override;
  CCommandResult OnPointInput(const CFPoint& point) override;
};

class CPanLineCommand : public CCommand {
  DECLARE_SERIAL(CPanLineCommand)

public:
  bool IsTransparent() const override { return true; }
  bool IsPointStep() const override { return true; }
  bool Start() override { return IsRepeatOfParent(); }
  // Only at the offset step, and only when not nested in another command.
  bool WantsCursorTracking() const override { return m_step == 1 && !GetParentCommand(); }
  QString GetTitle() const override;
  QString GetPrompt() const override;
  void OnCancel() override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  void EraseRubberBand() override;
  CCommandResult OnPointInput(const CFPoint& point) override;

private:
  CFPoint m_start;
  CFPoint m_moving;
  bool m_lineDrawn = false;
};
