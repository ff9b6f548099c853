// CSampledCurve, the base of the curves on control vertices that are drawn,
// hit and measured through samples of their polyline: beziers and parabolas.
#pragma once

#include "entities/CDrawObject.h"

#include <memory>
#include <vector>

// Holds no data of its own, so the curves keep their size; their stored
// records and run-time classes are their own (IMPLEMENT_SERIAL names
// CDrawObject as their base).
class CSampledCurve : public CDrawObject {
public:
  using CDrawObject::CDrawObject;

  // step: the sampling step in device pixels along 5 chords of the curve.
  void GetDevicePoints(CWorldDC* dc, const CFTransform& t, std::vector<CFPoint>& points,
                       int& step) const override;
  double DistanceToPoint(const CFPoint& p, CFPoint& nearest) const override;
  bool CrossesRect(const CFTransform& t, const CFRect& r, int option) const override;
  int GetPolyline(std::vector<CFPoint>& points, int option) const override;
  // The box of 9 samples.
  void GetExtentsXf(CFRect& r, const CFTransform& t) const override;
  // The control polygon length: it sizes the drawing, it is not the arc length.
  double GetLengthXf(const CFTransform& t) const override;
  // The unit tangent at 0.75.
  bool GetEndDirection(CFPoint& direction) const override;
  // Parameters beyond 0 or 1 extrapolate the curve; others give a copy.
  std::unique_ptr<CDrawObject> ExtendStart(double parameter) const override;
  std::unique_ptr<CDrawObject> ExtendEnd(double parameter) const override;

protected:
  // The control vertices, vertex 0 on; CInvalidArgException when there are too few.
  [[nodiscard]] virtual std::vector<CFPoint> CheckedControlPoints() const = 0;
  // The chords DistanceToPoint measures along.
  [[nodiscard]] virtual int DistanceSamples() const = 0;
  // The same curve between the parameters a and b.
  [[nodiscard]] virtual std::unique_ptr<CDrawObject> CloneBetween(double a, double b) const = 0;
};
