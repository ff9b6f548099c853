// The one-pick point snaps: mid point ("SM"), centre ("SN"), focus ("S5"),
// quadrant ("SQ"), the last point ("LP") and the grid snap toggle ("SG"),
// with the exact points they take from an object.
#pragma once

#include "commands/snaps/CSnapBaseCommand.h"
#include "geometry/Point3D.h"
#include "util/CommandIds.h"

// The characteristic points. Each answers false when the object has none.
// Mid point: a line's 3D mid point, half the sweep of an arc or elliptical
// arc, a circle's leftmost point.
bool SnapMidPointOf(const CDrawObject& object, Point3D& point);
// Centre of an arc, circle, ellipse or elliptical arc.
bool SnapCenterOf(const CDrawObject& object, CFPoint& point);
// The focus of an ellipse or elliptical arc nearer the pick (the second on a tie).
bool SnapFocusOf(const CDrawObject& object, const CFPoint& pick, CFPoint& point);
// The quadrant point of a circle nearest the pick (east, north, west, south first on a tie).
bool SnapQuadrantOf(const CDrawObject& object, const CFPoint& pick, CFPoint& point);

class CSnapMidPointCommand : public CSnapBaseCommand {
  DECLARE_SERIAL(CSnapMidPointCommand)

public:
  QString GetTitle() const override { return QStringLiteral("Snap Mid Point"); }
  QString GetPrompt() const override;
  CCommandResult OnPointInput(const CFPoint& point) override;
};

class CSnapCenterCommand : public CSnapBaseCommand {
  DECLARE_SERIAL(CSnapCenterCommand)

public:
  QString GetTitle() const override { return QStringLiteral("Snap Center Point"); }
  QString GetPrompt() const override;
  CCommandResult OnPointInput(const CFPoint& point) override;
};

class CSnapFociCommand : public CSnapBaseCommand {
  DECLARE_SERIAL(CSnapFociCommand)

public:
  QString GetTitle() const override { return QStringLiteral("Snap Foci"); }
  QString GetPrompt() const override;
  CCommandResult OnPointInput(const CFPoint& point) override;
};

class CSnapQuadrantCommand : public CSnapBaseCommand {
  DECLARE_SERIAL(CSnapQuadrantCommand)

public:
  QString GetTitle() const override { return QStringLiteral("Snap Quadrant"); }
  QString GetPrompt() const override;
  CCommandResult OnPointInput(const CFPoint& point) override;
};

// Hands the asking command the cursor state's last point at once.
class CSnapLastPointCommand : public CSnapBaseCommand {
  DECLARE_SERIAL(CSnapLastPointCommand)

public:
  bool Start() override;
};

// Toggles snapping the cursor to the grid; typed inside any command.
class CSnapToGridCommand : public CCommand {
  DECLARE_SERIAL(CSnapToGridCommand)

public:
  bool IsTransparent() const override { return true; }
  bool Start() override;
};
