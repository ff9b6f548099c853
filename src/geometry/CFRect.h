// CFRect, the extents type of the program (y points up), with its point accumulation,
// inflation and the bounding rectangle of a transformed rectangle.
#pragma once

#include "geometry/CFPoint.h"
#include "geometry/CFSize.h"

#include <span>

class CFTransform;

// left/right are the minimum/maximum x, bottom/top the minimum/maximum y. Nothing
// normalises silently except NormalizeRect and the two-corner constructor.
//
// hasPoints lets an empty rectangle take its first point exactly, even the origin. It is
// raised only by the first-point rule and is never copied: a copy starts with it clear and
// assignment leaves the target's flag as it was, so a rectangle returned by value from
// AddPoint or UnionRect starts over on its next AddPoint when all its coordinates are 0.
class CFRect {
public:
  double left = 0.0;
  double top = 0.0;
  double right = 0.0;
  double bottom = 0.0;
  bool hasPoints = false;

  constexpr CFRect() = default;
  // Note the argument order: minimum x, minimum y, maximum x, maximum y; not normalised.
  constexpr CFRect(double minX, double minY, double maxX, double maxY)
      : left(minX), top(maxY), right(maxX), bottom(minY) {}
  // Any two opposite corners.
  constexpr CFRect(const CFPoint& p1, const CFPoint& p2) : left(p1.x), top(p1.y), right(p2.x), bottom(p2.y) {
    NormalizeRect();
  }
  constexpr CFRect(const CFRect& o) : left(o.left), top(o.top), right(o.right), bottom(o.bottom) {}
  constexpr CFRect& operator=(const CFRect& o) {
    left = o.left;
    top = o.top;
    right = o.right;
    bottom = o.bottom;
    return *this;
  }

  constexpr void SetRectEmpty() {
    left = top = right = bottom = 0.0;
    hasPoints = false;
  }
  constexpr void Reset() { SetRectEmpty(); }

  [[nodiscard]] constexpr double Width() const { return right - left; }
  [[nodiscard]] constexpr double GetWidth() const { return Width(); }
  [[nodiscard]] constexpr double Height() const { return top - bottom; }
  [[nodiscard]] constexpr double GetHeight() const { return Height(); }

  // Exact, flags ignored.
  friend constexpr bool operator==(const CFRect& a, const CFRect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
  }

  [[nodiscard]] constexpr bool IsEmpty() const { return Width() == 0.0 && Height() == 0.0; }
  [[nodiscard]] constexpr bool HasArea() const {
    return Width() != 0.0 && Height() != 0.0 && right >= left && top >= bottom;
  }
  [[nodiscard]] constexpr bool IsValid() const { return !IsEmpty() && right >= left && top >= bottom; }
  [[nodiscard]] constexpr bool IsDegenerate() const { return IsEmpty() || right <= left || top <= bottom; }

  // Border included.
  [[nodiscard]] constexpr bool PtInRect(const CFPoint& p) const {
    return left <= p.x && p.x <= right && bottom <= p.y && p.y <= top;
  }
  // Border excluded.
  [[nodiscard]] constexpr bool PtInside(const CFPoint& p) const {
    return left < p.x && p.x < right && bottom < p.y && p.y < top;
  }
  // Touching counts.
  [[nodiscard]] constexpr bool Intersects(const CFRect& o) const {
    return left <= o.right && bottom <= o.top && right >= o.left && top >= o.bottom;
  }
  // An equal rectangle counts.
  [[nodiscard]] constexpr bool ContainsRect(const CFRect& o) const {
    return o.right <= right && o.top <= top && o.left >= left && o.bottom >= bottom;
  }

  [[nodiscard]] constexpr CFPoint CenterPoint() const { return {(left + right) * 0.5, (bottom + top) * 0.5}; }
  [[nodiscard]] constexpr CFPoint GetMin() const { return {left, bottom}; }
  [[nodiscard]] constexpr CFPoint BottomLeft() const { return GetMin(); }
  [[nodiscard]] constexpr CFPoint GetMax() const { return {right, top}; }
  [[nodiscard]] constexpr CFPoint TopRight() const { return GetMax(); }
  [[nodiscard]] constexpr CFPoint BottomRight() const { return {right, bottom}; }
  [[nodiscard]] constexpr CFPoint TopLeft() const { return {left, top}; }
  // Counter-clockwise from the bottom left.
  void GetCorners(std::span<CFPoint, 4> out) const;
  // Midpoints of the left, top, right and bottom edges, then the centre.
  void GetEdgeMidpoints(std::span<CFPoint, 5> out) const;

  constexpr void SetMin(const CFPoint& p) {
    left = p.x;
    bottom = p.y;
  }
  constexpr void SetMax(const CFPoint& p) {
    right = p.x;
    top = p.y;
  }
  constexpr void NormalizeRect() {
    if (right < left) {
      const double t = left;
      left = right;
      right = t;
    }
    if (top < bottom) {
      const double t = top;
      top = bottom;
      bottom = t;
    }
  }

  void Inflate(double d);
  void InflateXY(double dx, double dy);
  // Amounts in field order.
  void InflateSides(double l, double t, double r, double b);
  // Each side moves out by half the fraction of the width (x) or height (y).
  void InflateByFraction(double f);
  void DeflateByFraction(double f);
  // As InflateByFraction, but a move below the direction tolerance (a point, a line, a
  // negative fraction) becomes 0.25 so the result always has some room.
  void InflateByFractionMin(double f);
  // Width and height multiplied by factor about the centre.
  void ScaleAboutCenter(double factor);
  CFRect& OffsetRect(double dx, double dy);
  CFRect& OffsetRect(const CFPoint& offset);

  // Grows to include p; the flag is untouched.
  void ExtendTo(const CFPoint& p);
  // Becomes the single point p unless the flag is already raised.
  void SetFirstPoint(const CFPoint& p);
  // Extents accumulation: the first point of an all-zero rectangle without the flag is
  // taken exactly, later points extend it.
  CFRect AddPoint(const CFPoint& p);
  // Grows to include other; an all-zero other is ignored while this has no points yet.
  CFRect UnionRect(const CFRect& other);

  // Stored form: minimum x, minimum y, maximum x, maximum y as doubles; the flag is not
  // stored and loading leaves it as it was. A failed load leaves the rectangle unchanged.
  template <class Archive>
  void Serialize(Archive& ar) {
    if (ar.IsStoring()) {
      ar << left;
      ar << bottom;
      ar << right;
      ar << top;
    } else {
      double minX = 0.0;
      double minY = 0.0;
      double maxX = 0.0;
      double maxY = 0.0;
      ar >> minX;
      ar >> minY;
      ar >> maxX;
      ar >> maxY;
      left = minX;
      bottom = minY;
      right = maxX;
      top = maxY;
    }
  }
};

// Axis-aligned bounding rectangle of rect's corners after t; rect itself under the identity.
CFRect TransformRect(const CFRect& rect, const CFTransform& t);
