// ".PERP": one line perpendicular to a picked line, arc or circle. The start
// follows the constraint unless it was snapped; a perpendicular or tangent
// snap at the end adds a second constraint.
#pragma once

#include "commands/CCommand.h"

#include <memory>

class CLine;

class CLineConstrainedPerpCommand : public CCommand {
  DECLARE_SERIAL(CLineConstrainedPerpCommand)

public:
  CLineConstrainedPerpCommand();
  ~CLineConstrainedPerpCommand() override;

  void OnCancel() override;
  QString GetTitle() const override { return QStringLiteral("Line Constrained Perpendicular"); }
  QString GetPrompt() const override;
  CCommandResult OnPointInput(const CFPoint& point) override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  bool AllowsSnap() const override { return m_step > 0; }
  void EraseRubberBand() override;
  bool IsPointStep() const override { return true; }
  bool Start() override;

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
  void DrawRubberBand();
  void BuildLine();
  void DrawConstraint(bool highlighted);

  std::unique_ptr<CDrawObject> m_constraint;
  std::unique_ptr<CLine> m_line;
  int m_perpendicularSnapSet = 0;
  CDrawObject* m_perpendicularSnapObject = nullptr;  // not owned
  int m_tangentSnapSet = 0;
  CDrawObject* m_tangentSnapObject = nullptr;  // not owned
  CFPoint m_tangentSnapPick;
  int m_savedOrtho = 0;
  bool m_startLocked = false;
  CFPoint m_startPoint;
  CFPoint m_endPoint;
};
