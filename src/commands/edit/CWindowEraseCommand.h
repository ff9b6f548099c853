// "WE": the objects inside a window are erased in one undo level.
#pragma once

#include "commands/edit/WindowEditBase.h"

class CWindowEraseCommand : public CWindowBaseCommand {
  DECLARE_SERIAL(CWindowEraseCommand)

public:
  QString GetTitle() const override { return QStringLiteral("Window Erase"); }
  QString GetPrompt() const override { return GetWindowPrompt(); }
  QString GetOptionLine() const override { return GetWindowOptionLine(); }
  bool AllowsSnap() const override { return false; }
  CCommandResult OnPointInput(const CFPoint& point) override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
};
