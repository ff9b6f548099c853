// ".X37": cuts the stretch between two drawn break lines out of every selected line.
#pragma once

#include "commands/CCommand.h"
#include "entities/DrawObjectArray.h"

class CSelectionMultiBreakCommand : public CCommand {
  DECLARE_SERIAL(CSelectionMultiBreakCommand)

public:
  ~CSelectionMultiBreakCommand() override;
  bool Start() override;
  QString GetTitle() const override { return QStringLiteral("Multi-Break"); }
  QString GetPrompt() const override;
  bool IsPointStep() const override { return true; }
  CCommandResult OnPointInput(const CFPoint& point) override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  bool WantsCursorTracking() const override { return m_step == 1 || m_step == 3; }
  void EraseRubberBand() override;
  void OnCancel() override;

  // The pieces of the segment a-b outside the stretch between its crossings
  // with the two infinite break lines: 0 (the segment stays), 1 or 2 pieces.
  static int BreakSegmentBetween(CFPoint& s1, CFPoint& e1, CFPoint& s2, CFPoint& e2, const CFPoint& a,
                                 const CFPoint& b, const CFPoint& p1, const CFPoint& p2);

private:
  void Cut();

  CDrawObjectPtrArray m_selection;
  CFPoint m_firstStart;
  CFPoint m_firstEnd;
  CFPoint m_secondStart;
  CFPoint m_secondEnd;
  bool m_firstShown = false;
};
