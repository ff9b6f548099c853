// CSnapIntersectionCommand, the intersection snap ("SI"): the crossing of two
// objects nearest the pick. One pick finds the two nearest objects that cross;
// option 2 picks two objects, 3 an object and two points of a line, 4 the two
// points of two lines. Lines that miss are lengthened, arcs completed and
// touching lines and circles taken.
#pragma once

#include "commands/snaps/CSnapBaseCommand.h"
#include "util/CommandIds.h"

#include <memory>

class CSnapIntersectionCommand : public CSnapBaseCommand {
  DECLARE_SERIAL(CSnapIntersectionCommand)

public:
  void OnCancel() override;
  QString GetTitle() const override { return QStringLiteral("Snap Intersection"); }
  QString GetPrompt() const override;
  QString GetOptionLine() const override;
  CCommandResult OnPointInput(const CFPoint& point) override;
  bool OnChar(unsigned character) override;
  bool Start() override;

  // Finds the crossing nearest the point and delivers it.
  virtual CCommandResult Compute(const CFPoint& point);

  bool IsFound() const { return m_found; }
  CFPoint GetFoundPoint() const { return m_foundPoint; }

private:
  // The nearest line, arc, bezier, parabola, ellipse, circle, complex curve or
  // elliptical arc within the pick tolerance, or null.
  CDrawObject* FindCurveNear(const CFPoint& p) const;
  // An object pick of modes 2 and 3: kept and drawn highlighted, or the step
  // goes back with a warning. True when found.
  bool PickObject(const CFPoint& point, CDrawObject*& slot);
  void Unhighlight();

  CDrawObject* m_firstObject = nullptr;   // not owned
  CDrawObject* m_secondObject = nullptr;  // not owned
  CFPoint m_line1Start;
  CFPoint m_line1End;
  CFPoint m_line2Start;
  CFPoint m_line2End;
  int m_twoObjects = 0;
  int m_fourPoints = 0;
  int m_objectAndPoints = 0;
  bool m_found = false;
  CFPoint m_foundPoint;
};
