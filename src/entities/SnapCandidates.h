// What drawing objects hand to the auto-snap machinery: candidate points with a
// kind and a label, the mark list they are collected in, and the preview
// tracker's offer entry. The tracker itself lives with the snap commands and
// implements SnapTrackerServices; entities only see this interface.
#pragma once

#include "geometry/CFPoint.h"

#include <QString>

#include <vector>

struct Point3D;

// Kind codes of snap candidates and measuring marks.
enum SnapKind {
  kSnapNone = 0,
  kSnapObject = 1,
  kSnapEndPoint = 2,
  kSnapMidPoint = 3,  // also the start of a run of distance marks
  kSnapIntersection = 4,
  kSnapPerpendicular = 5,
  kSnapTangent = 6,
  kSnapPercent = 7,
  kSnapQuadrant = 8,
  kSnapCenter = 9,
  kSnap3DPoint = 10,
  kSnapDistance = 11,
  kSnapTracking = 12,
  kSnapObjectInfo = 14,
  kSnapLockedPoint = 15,
};

// One candidate: a point, a third value (an elevation, else 0), a kind and a
// label whose "|" splits a short caption from the full text.
class CSnapPoint : public CFPoint {
public:
  CSnapPoint() = default;
  CSnapPoint(const CFPoint& p, int kind, const QString& label, double value = 0.0)
      : CFPoint(p), value(value), kind(kind), label(label) {}

  bool HasValue() const;
  // The label up to its bar; the whole label without one.
  QString GetShortLabel() const;
  // The label with its bar removed.
  QString GetFullLabel() const;
  // Same place within 0.001.
  bool SamePoint(const CFPoint& p) const;

  double value = 0.0;
  int kind = kSnapNone;
  QString label;
};

// The tracker's mark list.
class CSnapMarkList {
public:
  void Add(const CFPoint& p, int kind, const QString& label);
  // Replaces a mark of the same kind at the same place, else appends.
  void AddReplacing(const CFPoint& p, int kind, const QString& label);

  const std::vector<CSnapPoint>& Marks() const { return m_marks; }
  void Clear() { m_marks.clear(); }

private:
  std::vector<CSnapPoint> m_marks;
};

// What the auto-snap preview tracker offers an object while the cursor rests on it.
class SnapTrackerServices {
public:
  virtual ~SnapTrackerServices() = default;

  // A candidate of a kind (2 end point, 8 quadrant, 1 the hovered object's own
  // point, 12 a tracking point).
  virtual void OfferSnapPoint(const CFPoint& p, int kind) = 0;
  // A candidate with an elevation; kind 10 is captioned with the label.
  virtual void Offer3DSnapPoint(const Point3D& p, int kind, const QString& label) = 0;
  // A labelled candidate; replaceSame drops a candidate at the same place first.
  virtual void OfferMark(const CSnapPoint& mark, bool /*replaceSame*/) { OfferSnapPoint(mark, mark.kind); }
  // False, and the hover cancelled, once the cursor left the hover position.
  virtual bool IsHoverCurrent() = 0;
  // True while a hover is being worked on.
  virtual bool IsHoverInProgress() const = 0;
  // Where the cursor rests, in world units.
  virtual CFPoint GetHoverPoint() const = 0;
};
