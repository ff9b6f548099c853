// ".TAN": one line tangent to a picked arc or circle. The start touches the
// circle (or, snapped, is a fixed point on it); a tangent, parallel or
// perpendicular snap at the end adds a second constraint.
#pragma once

#include "commands/draw/ConstrainedShapeCommand.h"

class CLineConstrainedTangentCommand : public CConstrainedLineCommand {
  DECLARE_SERIAL(CLineConstrainedTangentCommand)

public:
  QString GetTitle() const override { return QStringLiteral("Line Constrained Tangent"); }
  QString GetPrompt() const override;

  // The second constraint the snaps hand over at the end step.
  void SetTangentCircle(int flag, const CFPoint& centre, const CFPoint& onCircle);
  // The parallel snap's pick and the picked line's two vertices.
  void SetParallelLine(int flag, const CFPoint& pick, const CFPoint& v0, const CFPoint& v1);
  void SetPerpendicularLine(int flag, const CFPoint& v0, const CFPoint& v1);

  // The tangent line: along the tangent at a locked start, else from the
  // tangent point seen from the end (the one nearer the start). An end
  // inside the circle keeps the start.
  static void Construct(const CFPoint& centre, double radius, bool startLocked, CFPoint& start, CFPoint& end);
  // Tangent to the circle and perpendicular to the line a-b; the touching
  // point nearer the pick.
  static void PerpendicularTo(const CFPoint& centre, double radius, const CFPoint& a, const CFPoint& b,
                              const CFPoint& pick, CFPoint& start, CFPoint& end);
  // On the tangent parallel to a-b on the start's side, ending level with the end.
  static void ParallelTo(const CFPoint& centre, double radius, const CFPoint& a, const CFPoint& b,
                         CFPoint& start, CFPoint& end);
  // The common tangent of both circles whose ends lie nearest start and end;
  // false (nothing changed) where the circles have none.
  static bool TangentTo(const CFPoint& centre, const CFPoint& onCircle, const CFPoint& secondCentre,
                        const CFPoint& secondOnCircle, CFPoint& start, CFPoint& end);

private:
  bool TakeConstraint(CDrawObject* picked) override;
  void WarnRefusedPick(const CDrawObject* picked) override;
  bool ConstructLine() override;
  void PlaceFinalLine(const CFPoint& point) override;

  CFPoint m_centre;
  CFPoint m_onCircle;
  int m_tangentSnapSet = 0;
  CFPoint m_secondCentre;
  CFPoint m_secondOnCircle;
  CFPoint m_parallelLine[3];
  int m_parallelSnapSet = 0;
  CFPoint m_perpendicularLine[2];
  int m_perpendicularSnapSet = 0;
};
