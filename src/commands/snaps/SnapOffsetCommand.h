// CSnapOffsetCommand ("SF"): one click over a command waiting for a point
// shows snap-offset nodes around the clicked point; the command below keeps
// waiting and takes a node with its next click. Tab opens the options, "D"
// and "A" ask for the offset distance and angle.
#pragma once

#include "commands/CCommand.h"
#include "util/CommandIds.h"

class CCommandProcessor;
class CDrawObject;

class CSnapOffsetCommand : public CCommand {
  DECLARE_SERIAL(CSnapOffsetCommand)

public:
  QString GetTitle() const override { return QStringLiteral("Snap Offset"); }
  QString GetPrompt() const override;
  QString GetOptionLine() const override { return QStringLiteral("[TAB]=Options"); }
  CCommandResult OnPointInput(const CFPoint& point) override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  bool IsTransparent() const override { return true; }
  bool CanBePersistent() const override { return false; }
  bool WantsCursorTracking() const override;
  bool IsPointStep() const override { return true; }
  bool OnChar(unsigned character) override;
  bool Start() override { return IsRepeatOfParent() ? 1 : 0; }
};

// The object near the point (its nearest point replaces the point); a line
// turns the snap-offset angle to its own. Null when nothing is near.
CDrawObject* AlignOffsetToNearObject(CCommandProcessor& processor, CFPoint& point);
