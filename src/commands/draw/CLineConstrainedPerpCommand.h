// ".PERP": one line perpendicular to a picked line, arc or circle. The start
// follows the constraint unless it was snapped; a perpendicular or tangent
// snap at the end adds a second constraint.
#pragma once

#include "commands/draw/ConstrainedShapeCommand.h"

#include <memory>

class CLineConstrainedPerpCommand : public CConstrainedLineCommand {
  DECLARE_SERIAL(CLineConstrainedPerpCommand)

public:
  QString GetTitle() const override { return QStringLiteral("Line Constrained Perpendicular"); }
  QString GetPrompt() const override;
  bool AllowsSnap() const override { return m_step > 0; }

  // The second constraint the snaps hand over at the end step.
  void SetSnapObject(int flag, CDrawObject* object);
  void SetTangentObject(int flag, CDrawObject* object, const CFPoint& pick);

  // The line perpendicular to the constraint: through a locked start, else
  // from the foot of the end on the constraint.
  static void Construct(const CDrawObject& constraint, bool startLocked, CFPoint& start, CFPoint& end);
  // Both ends moved so that the line is also perpendicular to (or tangent
  // to) the snapped object; unchanged where the pair has no such line.
  static void ApplySecondConstraint(const CDrawObject& constraint, const CDrawObject* perpendicularTo,
                                    const CDrawObject* tangentTo, const CFPoint& tangentPick, CFPoint& start,
                                    CFPoint& end);

private:
  bool TakeConstraint(CDrawObject* picked) override;
  void WarnRefusedPick(const CDrawObject* picked) override;
  bool HasConstraint() const override { return m_constraint != nullptr; }
  bool ConstructLine() override;
  void PlaceFinalLine(const CFPoint& point) override;
  void ReleaseConstraint() override { DrawConstraint(false); }
  void DrawConstraint(bool highlighted);

  std::unique_ptr<CDrawObject> m_constraint;
  int m_perpendicularSnapSet = 0;
  CDrawObject* m_perpendicularSnapObject = nullptr;  // not owned
  int m_tangentSnapSet = 0;
  CDrawObject* m_tangentSnapObject = nullptr;  // not owned
  CFPoint m_tangentSnapPick;
};
