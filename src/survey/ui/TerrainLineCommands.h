// "BN" and "BT": a breakline or a border drawn as a polyline through 3D points. Before
// the first point "S" selects existing objects instead (".BRLN2", ".BORDER") and, for
// a border, "A" puts one around selected points (".BORDERa").
#pragma once

#include "commands/draw/CCurveCommand.h"

class CTerrainLineCommand : public CCurveCommand {
  DECLARE_SERIAL(CTerrainLineCommand)

public:
  explicit CTerrainLineCommand(bool border = false);
  ~CTerrainLineCommand() override;
  QString GetTitle() const override;
  // While it runs the object snaps take only 3D points.
  bool Start() override;
  void OnCancel() override;
  void OnFinish() override;
  // A point without elevation takes a 3D point object's under the pick, or is refused.
  CCommandResult OnPointInputXY(const Point3D& point) override;
  bool OnTextInput(const QString& text) override;

private:
  void LiftSnapRestrictions();

  bool m_border;
  bool m_snapsRestricted = false;
};

class CBreakRidgeLineCommand : public CTerrainLineCommand {
  DECLARE_SERIAL(CBreakRidgeLineCommand)

public:
  CBreakRidgeLineCommand() : CTerrainLineCommand(false) {}
};

class CTINBorderCommand : public CTerrainLineCommand {
  DECLARE_SERIAL(CTINBorderCommand)

public:
  CTINBorderCommand() : CTerrainLineCommand(true) {}
};
