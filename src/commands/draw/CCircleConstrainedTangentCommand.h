// "/CTAN": a circle tangent to one, two or three picked lines. The first pick
// is a line; a later pick is a point on the circle unless the tangent snap
// marks it as another line.
#pragma once

#include "commands/CCommand.h"

#include <memory>

class CCircle;
class CDrawObject;
class CLine;

// A line by two of its points.
struct TangentLine {
  CFPoint a;
  CFPoint b;
};

class CCircleConstrainedTangentCommand : public CCommand {
  DECLARE_SERIAL(CCircleConstrainedTangentCommand)

public:
  CCircleConstrainedTangentCommand();
  ~CCircleConstrainedTangentCommand() override;

  bool Start() override;
  void OnCancel() override;
  QString GetTitle() const override;
  QString GetPrompt() const override;
  CCommandResult OnPointInput(const CFPoint& point) override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  void EraseRubberBand() override;
  bool IsPointStep() const override { return true; }

  // The tangent snap: the next pick is a line, not a point on the circle.
  void SetSecondPickIsLine() { m_secondPickIsLine = true; }
  void SetThirdPickIsLine() { m_thirdPickIsLine = true; }

  // The circle inscribed in the triangle of three lines; touch is its touching
  // point on the first. False when two lines are parallel or all meet in one point.
  static bool CircleTangent3Lines(const TangentLine& l1, const TangentLine& l2, const TangentLine& l3,
                                  CFPoint& centre, CFPoint& touch);
  // The larger circle through p tangent to two crossing lines.
  static bool CircleTangent2LinesPoint(const CFPoint& p, const TangentLine& a, const TangentLine& b,
                                       CFPoint& centre);
  // The smaller circle through q1 and q2 tangent to the line, on the line's side of the chord.
  static bool CircleTangentLine2Points(const CFPoint& q1, const CFPoint& q2, const TangentLine& line,
                                       CFPoint& centre);

private:
  // The circle from what is picked so far and the current point; false when
  // no circle fits (the circle keeps its last geometry).
  bool UpdateCircle();
  // The line under the point, as a line; null with the warning when it is none.
  std::unique_ptr<CLine> PickLine(const CFPoint& point);
  void DrawBand();

  std::unique_ptr<CLine> m_line1;
  std::unique_ptr<CLine> m_line2;
  std::unique_ptr<CLine> m_line3;
  std::unique_ptr<CCircle> m_circle;
  CFPoint m_firstPick;
  CFPoint m_secondPick;
  CFPoint m_current;
  bool m_thirdPickIsLine = false;
  bool m_secondPickIsLine = false;
};
