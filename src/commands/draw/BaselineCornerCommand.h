// What "R3" and "R4" share: a baseline by two points under a rubber line,
// then a corner on the perpendicular at the baseline's second point, with the
// shape following the cursor.
#pragma once

#include "commands/CCommand.h"

class CBaselineCornerCommand : public CCommand {
public:
  void OnCancel() override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  void EraseRubberBand() override;
  [[nodiscard]] bool WantsCursorTracking() const override { return m_step == 1; }
  [[nodiscard]] bool IsPointStep() const override { return true; }

  // The corner projected onto the perpendicular to the baseline at its second point.
  static CFPoint ProjectCorner(const CFPoint& first, const CFPoint& second, const CFPoint& point);
  // The corner at the height from the baseline, on the left of first -> second
  // unless towards the right.
  static CFPoint CornerAtHeight(const CFPoint& first, const CFPoint& second, double height, bool right);

protected:
  // Makes the shape at m_corner again for the band; the base keeps none.
  virtual void BuildCornerShape() {}
  // Draws the shape in exclusive-or: drawn again, it is gone.
  virtual void XorDrawCornerShape() = 0;
  // The baseline's first point; nothing is drawn yet.
  void TakeFirstPoint(const CFPoint& point);
  // The baseline's second point and its length; the corner starts on it.
  void TakeSecondPoint(const CFPoint& point, double length);

  CFPoint m_first;
  CFPoint m_second;
  CFPoint m_corner;
  double m_baseLength = 0.0;
  bool m_bandDrawn = false;
};
