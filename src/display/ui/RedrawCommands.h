// "RD" redraws the whole drawing view; "WD" redraws the part of it inside a
// picked window. Neither changes the drawing or the window shown.
#pragma once

#include "commands/CCommand.h"
#include "geometry/CFPoint.h"

class CCommandAlias;

class CRedrawCommand : public CCommand {
  DECLARE_SERIAL(CRedrawCommand)

public:
  bool Start() override;
};

class CWindowRedrawCommand : public CCommand {
  DECLARE_SERIAL(CWindowRedrawCommand)

public:
  bool IsPointStep() const override { return true; }
  bool Start() override;
  QString GetTitle() const override;
  void EraseRubberBand() override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  CCommandResult OnPointInput(const CFPoint& point) override;

private:
  CFPoint m_first;
  CFPoint m_second;
  bool m_rectDrawn = false;
};

void RegisterRedrawCommands(CCommandAlias& table);
