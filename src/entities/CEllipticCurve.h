// CEllipticCurve, the base of ellipses and elliptical arcs: the overrides both
// answer through chords of their polyline (drawing, device points, hit tests).
#pragma once

#include "entities/CDrawObject.h"

#include <vector>

// Holds no data of its own, so the curves keep their size; their stored
// records and run-time classes are their own (IMPLEMENT_SERIAL names
// CDrawObject as their base).
class CEllipticCurve : public CDrawObject {
public:
  using CDrawObject::CDrawObject;

  // Chords, or the linetype's pattern; marks on the vertices from
  // FirstCurveVertex on when asked for. Nothing without CurveVertexCount vertices.
  void DrawIt(CWorldDC* dc, const CFTransform& t, int drawOption, int markOption) override;
  // step: the sampling step in device pixels along 12 chords of the curve.
  void GetDevicePoints(CWorldDC* dc, const CFTransform& t, std::vector<CFPoint>& points,
                       int& step) const override;
  // Nearest point of the 32-chord polyline (chords whose perpendicular foot lies on them).
  double DistanceToPoint(const CFPoint& p, CFPoint& nearest) const override;
  // Any of 10 chords crosses the rectangle.
  bool CrossesRect(const CFTransform& t, const CFRect& r, int option) const override;
  int GetPolyline(std::vector<CFPoint>& points, int segments) const override;

  // The curve as chords, without the linetype.
  virtual void DrawChords(CWorldDC* dc, const CFTransform& t) = 0;

protected:
  // The box of the 36-chord polyline under t and of the two vertices under t,
  // kept as the extents cache when t is the identity.
  void ChordExtentsXf(CFRect& r, const CFTransform& t, int firstVertex, int secondVertex) const;
  // The vertices the curve is stored on.
  [[nodiscard]] virtual int CurveVertexCount() const = 0;
  // The vertex the curve starts at: marks are drawn from it on, and distances
  // are measured from it before the chords.
  [[nodiscard]] virtual int FirstCurveVertex() const = 0;
};
