// CSnapBaseCommand, the base of the object snaps: a transparent command that
// runs over the command waiting for a point, finds an exact point on an
// object and hands it back as a locked cursor point that the next press
// delivers.
#pragma once

#include "commands/CCommand.h"

class CSnapBaseCommand : public CCommand {
  DECLARE_SERIAL(CSnapBaseCommand)

public:
  CSnapBaseCommand();

  // ---- Protocol shared by every snap
  bool IsTransparent() const override { return true; }
  // The snap's own search does the snapping; auto-snap stays out of it.
  bool AllowsSnap() const override { return false; }
  bool IsPointStep() const override { return true; }
  void EraseRubberBand() override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  bool WantsCursorTracking() const override;
  bool OnMouseWheel(unsigned flags, int delta, POINT position) override;
  bool OnWheelModifier(const WheelInput& wheel) override;
  // The same snap typed inside itself ends at once.
  bool Start() override { return IsRepeatOfParent() ? 1 : 0; }
  // Escape in a snap drops the pending offset pick.
  void OnCancel() override;

  // Counts a point input; 1 at the twelfth, when the snap gives up.
  int CountMiss();
  // Whether the near-point search may use the object.
  virtual int AcceptObject(CDrawObject* object);
  // Places and locks the cursor on the point and posts the press that hands
  // it to the asking command, with the elevation as the point's value. False
  // (nothing placed) for a point that is not finite or with no drawing view.
  bool DeliverPoint(const CFPoint& point, double elevation = 0.0);

  void SetElevationOnly(bool on) { m_elevationOnly = on; }
  void SetPointsOnly(bool on) { m_pointsOnly = on; }
  int GetMissCount() const { return m_missCount; }
  void SetMissCount(int count) { m_missCount = count; }

protected:
  void ClearPendingOffsetPick();
  // Where to look for an object: a macro's point as given, else the raw
  // mouse position, not the grid- or ortho-adjusted cursor.
  CFPoint GetObjectPickPoint(const CFPoint& point) const;
  // The nearest object of the drawing within the view's pick tolerance
  // (nearest is its point nearest to p), or null.
  CDrawObject* FindObjectNear(const CFPoint& p, CFPoint& nearest) const;

  CFPoint m_reference;
  bool m_elevationOnly = false;
  bool m_pointsOnly = false;
  int m_missCount = 0;
  bool m_labelTextAllowed = false;
};
