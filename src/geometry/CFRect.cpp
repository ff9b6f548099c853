// Rectangle operations that are not simple enough to live in the header.
#include "geometry/CFRect.h"

#include "geometry/CFTransform.h"
#include "geometry/GeomConstants.h"

#include <algorithm>

void CFRect::GetCorners(std::span<CFPoint, 4> out) const {
  out[0] = CFPoint(left, bottom);
  out[1] = CFPoint(right, bottom);
  out[2] = CFPoint(right, top);
  out[3] = CFPoint(left, top);
}

void CFRect::GetEdgeMidpoints(std::span<CFPoint, 5> out) const {
  out[0] = MidPoint(CFPoint(left, top), CFPoint(left, bottom));
  out[1] = MidPoint(CFPoint(left, top), CFPoint(right, top));
  out[2] = MidPoint(CFPoint(right, bottom), CFPoint(right, top));
  out[3] = MidPoint(CFPoint(right, bottom), CFPoint(left, bottom));
  out[4] = CenterPoint();
}

void CFRect::Inflate(double d) {
  left -= d;
  bottom -= d;
  right += d;
  top += d;
}

void CFRect::InflateXY(double dx, double dy) {
  left -= dx;
  right += dx;
  bottom -= dy;
  top += dy;
}

void CFRect::InflateSides(double l, double t, double r, double b) {
  left -= l;
  top += t;
  right += r;
  bottom -= b;
}

void CFRect::InflateByFraction(double f) {
  InflateXY(Width() * 0.5 * f, Height() * 0.5 * f);
}

void CFRect::DeflateByFraction(double f) {
  InflateXY(-(Width() * 0.5 * f), -(Height() * 0.5 * f));
}

void CFRect::InflateByFractionMin(double f) {
  double dx = Width() * 0.5 * f;
  double dy = Height() * 0.5 * f;
  if (dx < kDirectionTolerance)
    dx = 0.25;
  if (dy < kDirectionTolerance)
    dy = 0.25;
  InflateXY(dx, dy);
}

void CFRect::ScaleAboutCenter(double factor) {
  InflateXY((factor - 1.0) * (Width() * 0.5), (factor - 1.0) * (Height() * 0.5));
}

CFRect& CFRect::OffsetRect(double dx, double dy) {
  left += dx;
  right += dx;
  top += dy;
  bottom += dy;
  return *this;
}

CFRect& CFRect::OffsetRect(const CFPoint& offset) {
  return OffsetRect(offset.x, offset.y);
}

void CFRect::ExtendTo(const CFPoint& p) {
  left = std::min(left, p.x);
  right = std::max(right, p.x);
  bottom = std::min(bottom, p.y);
  top = std::max(top, p.y);
}

void CFRect::SetFirstPoint(const CFPoint& p) {
  if (hasPoints)
    return;
  left = right = p.x;
  top = bottom = p.y;
  hasPoints = true;
}

CFRect CFRect::AddPoint(const CFPoint& p) {
  if (left != 0.0 || top != 0.0 || right != 0.0 || bottom != 0.0 || hasPoints)
    ExtendTo(p);
  else
    SetFirstPoint(p);
  return *this;
}

CFRect CFRect::UnionRect(const CFRect& other) {
  const bool otherAllZero =
      other.left == 0.0 && other.top == 0.0 && other.right == 0.0 && other.bottom == 0.0;
  if (otherAllZero && !hasPoints)
    return *this;
  if (IsEmpty()) {
    if (hasPoints)
      ExtendTo(other.GetMin());
    else
      SetFirstPoint(other.GetMin());
  } else {
    ExtendTo(other.GetMin());
  }
  ExtendTo(other.GetMax());
  return *this;
}

CFRect TransformRect(const CFRect& rect, const CFTransform& t) {
  CFRect result(rect);
  if (t.IsIdentity())
    return result;
  CFPoint corners[4];
  rect.GetCorners(corners);
  result.Reset();
  for (const CFPoint& corner : corners) {
    CFPoint mapped;
    TransformPoint(mapped, corner, t);
    result.AddPoint(mapped);
  }
  return result;
}
