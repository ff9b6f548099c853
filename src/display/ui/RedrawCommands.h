// "RD" redraws the whole drawing view; "WD" redraws the part of it inside a
// picked window; "TV" draws the text inside a picked window in full while
// fast text shows it simplified. None changes the drawing or the window shown.
#pragma once

#include "commands/CCommand.h"
#include "geometry/CFPoint.h"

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

protected:
  // The window of the two picks, once the second is taken.
  virtual void RedrawWindow(const CFRect& rect);

private:
  CFPoint m_first;
  CFPoint m_second;
  bool m_rectDrawn = false;
};

class CTextViewCommand : public CWindowRedrawCommand {
  DECLARE_SERIAL(CTextViewCommand)

public:
  bool Start() override { return false; }
  QString GetTitle() const override;

protected:
  // Every live object touching the window is erased and drawn again with
  // fast text off.
  void RedrawWindow(const CFRect& rect) override;
};
