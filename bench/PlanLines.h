// The benchmarks' drawing: a million short lines, a plan-like mix of lengths
// up to 2% of the extents, eight colours on eight layers, in runs of one
// colour and layer as commands make them. The same seed gives the same lines.
#pragma once

#include "entities/CLine.h"
#include "geometry/CFRect.h"
#include "platform/ColorRef.h"

#include <memory>
#include <random>

inline constexpr int kPlanLineCount = 1'000'000;

// Calls add with each new line; extents grows to hold them.
template <class Add>
void MakePlanLines(int count, CFRect& extents, Add add) {
  std::mt19937 random(2024);
  std::uniform_real_distribution<double> x(0.0, 16000.0);
  std::uniform_real_distribution<double> y(0.0, 9000.0);
  std::uniform_real_distribution<double> delta(-160.0, 160.0);
  const COLORREF colors[] = {RGB(255, 255, 255), RGB(255, 0, 0),   RGB(0, 255, 0),   RGB(0, 0, 255),
                             RGB(255, 255, 0),   RGB(0, 255, 255), RGB(255, 0, 255), RGB(128, 128, 128)};
  for (int i = 0; i < count; ++i) {
    const int run = (i / 500) % 8;
    const CFPoint a(x(random), y(random));
    const CFPoint b(a.x + delta(random), a.y + delta(random));
    add(std::make_unique<CLine>(a, b, run, colors[run], 0, 0));
    extents.AddPoint(a);
    extents.AddPoint(b);
  }
}
