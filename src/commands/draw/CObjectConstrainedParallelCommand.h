// ".PARALLEL": a line parallel to a picked line between the feet of a start
// and an end point, or an arc or circle concentric with a picked one, at the
// offset "SnapParallelOffset". Transparent: the parallel snap starts it over
// a line command without a point, which ends once the parallel is drawn.
#pragma once

#include "commands/draw/ConstrainedShapeCommand.h"

class CObjectConstrainedParallelCommand : public CConstrainedShapeCommand {
  DECLARE_SERIAL(CObjectConstrainedParallelCommand)

public:
  QString GetTitle() const override { return QStringLiteral("Snap Parallel"); }
  QString GetPrompt() const override;
  CCommandResult OnPointInput(const CFPoint& point) override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  bool IsTransparent() const override { return true; }
  bool WantsCursorTracking() const override { return false; }
  bool OnTextInput(const QString& text) override;

  // The parallel of the line a-b at the offset on the side point's side,
  // from the foot of start to the foot of end.
  static void ParallelLine(const CFPoint& a, const CFPoint& b, double offset, const CFPoint& side,
                           const CFPoint& start, const CFPoint& end, CFPoint& newStart, CFPoint& newEnd);
  // The radius of the concentric arc or circle: of radius +- offset the one
  // nearer the end point's distance from the centre; the outer one where
  // the inner would not be positive.
  static double ParallelRadius(double radius, double offset, double endDistance);

private:
  bool IsLineObject() const;
  int OffsetInputStep() const { return IsLineObject() ? 1 : 2; }
  void BuildShape() override;
  void ReleaseConstraint() override;

  CDrawObject* m_object = nullptr;  // not owned
  CFPoint m_pickPoint;
  CFPoint m_startPoint;
  CFPoint m_endPoint;
  CFPoint m_sidePoint;
};
