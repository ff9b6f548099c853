// The near point snap ("NP"): the defining point of the drawing nearest the
// cursor, with its elevation, searched over the visible area grown by its own
// size on each side; and the closest point snap ("SC"), the same from a pick.
#pragma once

#include "commands/snaps/CSnapBaseCommand.h"
#include "util/CommandIds.h"

class CSnapNearPointCommand : public CSnapBaseCommand {
  DECLARE_SERIAL(CSnapNearPointCommand)

public:
  CSnapNearPointCommand();
  QString GetTitle() const override { return QStringLiteral("(Snap Nearest Point) Select point> "); }
  bool Start() override;

  // Finds the nearest vertex and delivers it; false when none was found.
  bool FindNearPoint(const CFPoint& query);

protected:
  int m_componentSnap = 0;
};

class CSnapClosestPointCommand : public CSnapNearPointCommand {
  DECLARE_SERIAL(CSnapClosestPointCommand)

public:
  QString GetTitle() const override { return QStringLiteral("Snap Closest Point"); }
  QString GetPrompt() const override { return QStringLiteral("Select closest point to> ") + GetInputText(); }
  bool Start() override { return CSnapBaseCommand::Start(); }
  CCommandResult OnPointInput(const CFPoint& point) override;
};

// ".SF": the near point snap after marking a pending offset pick at the raw
// mouse position; the next press shows offset nodes at the snapped point.
class CSnapOffsetNPCommand : public CSnapNearPointCommand {
  DECLARE_SERIAL(CSnapOffsetNPCommand)

public:
  bool Start() override;
};
