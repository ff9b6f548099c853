// Property checks shared by the curve entities whose parameters extrapolate:
// splitting, extending and reversing keep every point of the original curve.
#pragma once

#include "entities/CDrawObject.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

inline void ExpectPointAt(CDrawObject& curve, double s, CDrawObject& original, double t, double tol) {
  CFPoint got;
  CFPoint want;
  ASSERT_TRUE(curve.PointAtParameter(got, s));
  ASSERT_TRUE(original.PointAtParameter(want, t));
  EXPECT_NEAR(got.x, want.x, tol) << "s " << s << " t " << t;
  EXPECT_NEAR(got.y, want.y, tol) << "s " << s << " t " << t;
}

// For random curves from make: the point at s of each piece, extension and
// reversal equals the original's point at the mapped parameter.
inline void ExpectParameterMappingsHold(
    const std::function<std::unique_ptr<CDrawObject>(std::mt19937&)>& make) {
  std::mt19937 random(20261217);
  std::uniform_real_distribution<double> inside(0.05, 0.95);
  std::uniform_real_distribution<double> beyond(1.1, 3.0);
  const double samples[] = {0.0, 0.3, 0.5, 0.8, 1.0};
  constexpr double kTol = 1e-8;
  for (int round = 0; round < 50; ++round) {
    const std::unique_ptr<CDrawObject> curve = make(random);
    const double t = inside(random);
    std::unique_ptr<CDrawObject> first;
    std::unique_ptr<CDrawObject> second;
    ASSERT_TRUE(curve->SplitAtParameter(first, second, t));
    const double b = beyond(random);
    const double a = 1.0 - beyond(random);
    const std::unique_ptr<CDrawObject> longer = curve->ExtendEnd(b);
    const std::unique_ptr<CDrawObject> earlier = curve->ExtendStart(a);
    const std::unique_ptr<CDrawObject> reversed = curve->Clone();
    reversed->Reverse();
    for (const double s : samples) {
      ExpectPointAt(*first, s, *curve, s * t, kTol);
      ExpectPointAt(*second, s, *curve, t + s * (1.0 - t), kTol);
      ExpectPointAt(*longer, s, *curve, s * b, kTol);
      ExpectPointAt(*earlier, s, *curve, a + s * (1.0 - a), kTol);
      ExpectPointAt(*reversed, s, *curve, 1.0 - s, kTol);
    }
  }
}
