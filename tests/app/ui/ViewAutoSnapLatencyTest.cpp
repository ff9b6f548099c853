// The time of one mouse move with auto-snap on over the benchmarks' plan of
// lines, zoomed to its extents: finding the snap and drawing its glyphs. Slow
// under the sanitizers; run it from an optimised build:
//   tv_ui_tests --gtest_also_run_disabled_tests --gtest_filter='*AutoSnapLatency*'
#include "app/ui/CVantroView.h"
#include "commands/CSnapPreviewTracker.h"
#include "config/Settings.h"
#include "support/ProgramHarness.h"

#include "../bench/PlanLines.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <cstdio>
#include <random>
#include <vector>

namespace {

class ViewAutoSnapLatency : public ::testing::TestWithParam<int> {};

// Mean milliseconds of a move to each point in turn.
double MeanMoveMs(ProgramHarness& h, const std::vector<CFPoint>& points) {
  QElapsedTimer timer;
  timer.start();
  for (const CFPoint& p : points)
    h.MoveTo(p);
  return double(timer.nsecsElapsed()) / 1e6 / double(points.size());
}

TEST_P(ViewAutoSnapLatency, DISABLED_OneMoveAtExtents) {
  const int count = GetParam();
  ProgramHarness h;
  h.Set(&Settings::AutoSnapMode, 1);
  h.Set(&Settings::AutoSnapShowSnaps, 2);
  h.Set(&Settings::AutoSnapTolerance, 0.25);
  h.Set(&Settings::SnapToGrid, 0);
  // At the extents every plan line is shorter than the short-object size.
  h.Set(&Settings::AutoSnapSkipShortObjects, 0);
  CFRect extents;
  std::vector<CFPoint> mids;
  h.Objects().Reserve(count);
  MakePlanLines(count, extents, [&](std::unique_ptr<CLine> line) {
    CFPoint a = line->Vertex(0);
    CFPoint b = line->Vertex(1);
    mids.emplace_back((a.x + b.x) / 2, (a.y + b.y) / 2);
    h.Objects().Add(std::move(line));
  });
  h.ShowWorld(extents);

  // The first move files the drawing in the quick list and its grid.
  QElapsedTimer timer;
  timer.start();
  h.MoveTo(CFPoint(extents.left + 1, extents.bottom + 1));
  const double firstMs = double(timer.nsecsElapsed()) / 1e6;

  std::mt19937 random(5);
  std::uniform_int_distribution<size_t> pick(0, mids.size() - 1);
  std::vector<CFPoint> newObject;  // each move onto another line far away
  for (int i = 0; i < 200; ++i)
    newObject.push_back(mids[pick(random)]);
  std::vector<CFPoint> sameObject;  // small steps along one hovered line
  const CFPoint start = mids[pick(random)];
  const double pixel = 1.0 / h.View().GetViewWorld().GetPixelsPerUnitX();
  for (int i = 0; i < 200; ++i)
    sameObject.push_back(CFPoint(start.x + (i % 2) * pixel, start.y));
  std::vector<CFPoint> nothingNear;  // the empty band above the plan
  const double above = extents.top + (extents.top - extents.bottom) * 0.15;
  for (int i = 0; i < 200; ++i)
    nothingNear.push_back(CFPoint(extents.left + (extents.right - extents.left) * i / 200.0, above));

  const double newMs = MeanMoveMs(h, newObject);
  const bool hovers = h.View().GetSnapTracker().GetHoveredSource() != nullptr;
  const double sameMs = MeanMoveMs(h, sameObject);
  const double nothingMs = MeanMoveMs(h, nothingNear);
  EXPECT_TRUE(hovers);
  EXPECT_EQ(nullptr, h.View().GetSnapTracker().GetHoveredSource());
  std::printf(
      "%d lines: first move %.1f ms; mean move: new object %.3f ms, same object %.3f ms, "
      "nothing near %.3f ms\n",
      count, firstMs, newMs, sameMs, nothingMs);
}

INSTANTIATE_TEST_SUITE_P(Plan, ViewAutoSnapLatency, ::testing::Values(100000, 1000000));

}  // namespace
