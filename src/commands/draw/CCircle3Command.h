// "C3": a circle through three points.
#pragma once

#include "commands/CCommand.h"

#include <memory>

class CCircle;

class CCircle3Command : public CCommand {
  DECLARE_SERIAL(CCircle3Command)

public:
  CCircle3Command();
  ~CCircle3Command() override;

  void OnCancel() override;
  QString GetTitle() const override;
  QString GetPrompt() const override;
  CCommandResult OnPointInput(const CFPoint& point) override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  void EraseRubberBand() override;
  bool IsPointStep() const override { return true; }

  // The circle through the three points; before the third point, or where
  // they admit none, it keeps its last geometry (at first: centred on the
  // first point, through the second).
  CCircle* BuildCircle();

private:
  CFPoint m_third;
  CFPoint m_second;
  CFPoint m_first;
  std::unique_ptr<CCircle> m_circle;
};
