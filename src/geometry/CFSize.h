// CFSize, the width-and-height companion of CFPoint used for scales and sizes.
#pragma once

#include "geometry/CFPoint.h"

#include <type_traits>

class CFSize {
public:
  double cx = 0.0;
  double cy = 0.0;

  constexpr CFSize() = default;
  constexpr CFSize(double width, double height) : cx(width), cy(height) {}
  constexpr explicit CFSize(const CFPoint& p) : cx(p.x), cy(p.y) {}

  constexpr void SetSize(const CFPoint& p) {
    cx = p.x;
    cy = p.y;
  }

  // Exact comparison.
  friend constexpr bool operator==(const CFSize&, const CFSize&) = default;

  // Stored form: cx then cy as two doubles, exactly like a CFPoint. A failed load leaves
  // the size as it was.
  template <class Archive>
  void Serialize(Archive& ar) {
    if (ar.IsStoring()) {
      ar << cx;
      ar << cy;
    } else {
      double width = 0.0;
      double height = 0.0;
      ar >> width;
      ar >> height;
      cx = width;
      cy = height;
    }
  }
};

static_assert(sizeof(CFSize) == 16);
static_assert(std::is_trivially_copyable_v<CFSize>);
