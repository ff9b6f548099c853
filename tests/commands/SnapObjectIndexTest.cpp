// The auto-snap search grid: it answers every entry near a point, never one a
// full walk would find and it would miss, and a scan through it hovers the
// same objects and collects the same candidates as the walk over every entry.
#include "app/ui/CVantroView.h"
#include "commands/CSnapPreviewTracker.h"
#include "commands/SnapObjectIndex.h"
#include "config/Settings.h"
#include "entities/CArc.h"
#include "entities/CBezier.h"
#include "entities/CCircle.h"
#include "entities/CLine.h"
#include "entities/CPointObject.h"
#include "entities/DrawObjectArray.h"
#include "geometry/CFRect.h"
#include "geometry/CFTransform.h"
#include "support/ProgramHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <utility>

namespace {

class SnapObjectIndexTest : public ::testing::Test {
protected:
  SnapObjectIndexTest() {
    for (auto setting :
         {&Settings::AutoSnapMode, &Settings::AutoSnapEndPoint, &Settings::AutoSnapObject,
          &Settings::AutoSnapMidpoint, &Settings::AutoSnapIntersection, &Settings::AutoSnapQuadrant,
          &Settings::AutoSnapCenter, &Settings::AutoSnapSkipShortObjects})
      m_h.Set(setting, 1);
    m_h.Set(&Settings::AutoSnapShowSnaps, 2);
    m_h.Set(&Settings::AutoSnapShortObjSize, 0.05);
    m_h.Set(&Settings::AutoSnapTolerance, 0.25);
  }

  // A mixed drawing over the view's 20 by 15 units: mostly short lines, some
  // circles, arcs, curves and points, a few lines across everything, some
  // objects erased.
  void MakeDrawing(int count) {
    std::uniform_real_distribution<double> x(-1.0, 21.0);
    std::uniform_real_distribution<double> y(-1.0, 16.0);
    std::uniform_real_distribution<double> d(-1.5, 1.5);
    std::uniform_real_distribution<double> r(0.1, 2.0);
    for (int i = 0; i < count; ++i) {
      const CFPoint a(x(m_random), y(m_random));
      const CFPoint b(a.x + d(m_random), a.y + d(m_random));
      std::unique_ptr<CDrawObject> object;
      switch (i % 16) {
        case 0:
          object = std::make_unique<CCircle>(a, CFPoint(a.x + r(m_random), a.y), 0, 0, 0, 0);
          break;
        case 1:
          object = std::make_unique<CArc>(a, CFPoint(b.x + 0.5, a.y + 0.4), b, 0, 0, 0, 0);
          break;
        case 2:
          object = std::make_unique<CBezier>(a, CFPoint(a.x + 1, b.y + 2), CFPoint(b.x - 1, a.y - 2), b, 0, 0,
                                             0, 0);
          break;
        case 3:
          object = std::make_unique<CPointObject>(a, 0, 0, 0);
          break;
        case 4:
          object = std::make_unique<CLine>(CFPoint(-5, a.y), CFPoint(25, b.y));
          break;
        default:
          object = std::make_unique<CLine>(a, b);
          break;
      }
      if (i % 23 == 0)
        object->SetEraseLevel(1);
      m_list.Add(object.get());
      m_owned.Add(std::move(object));
    }
  }
  // Half of the points near an object, the others anywhere.
  CFPoint RandomPoint() {
    std::uniform_real_distribution<double> x(-2.0, 22.0);
    std::uniform_real_distribution<double> y(-2.0, 17.0);
    std::uniform_real_distribution<double> d(-0.6, 0.6);
    std::uniform_int_distribution<qsizetype> pick(0, m_list.GetSize() - 1);
    if (m_random() % 2 == 0)
      return CFPoint(x(m_random), y(m_random));
    CFPoint v = m_list[pick(m_random)]->Vertex(0);
    return CFPoint(v.x + d(m_random), v.y + d(m_random));
  }

  ProgramHarness m_h;
  std::mt19937 m_random{7};
  CDrawObjectArray m_owned;
  CDrawObjectPtrArray m_list;
};

TEST_F(SnapObjectIndexTest, QueryAnswersEveryEntryWithinReachOnceLastFirstWithALowerBound) {
  MakeDrawing(3000);
  // Built over a part, then grown twice: once tested as recent entries, then
  // past their limit, which files them in a new grid.
  CDrawObjectPtrArray growing;
  SnapObjectIndex index;
  for (const qsizetype size : {qsizetype(1000), qsizetype(1500), qsizetype(3000)}) {
    while (growing.GetSize() < size)
      growing.Add(m_list[growing.GetSize()]);
    if (size == 1000)
      index.Build(growing, &CSnapPreviewTracker::IsSnappableObject);
    else
      index.Append(growing, &CSnapPreviewTracker::IsSnappableObject);
    EXPECT_EQ(size, index.GetSeenCount());
    for (const double reach : {0.0, 0.05, 0.48, 3.0, 1000.0}) {
      SCOPED_TRACE(testing::Message() << "size " << size << " reach " << reach);
      size_t answered = 0;
      std::vector<SnapObjectIndex::Near> near;
      const auto later = [](const SnapObjectIndex::Near& a, const SnapObjectIndex::Near& b) {
        return a.index > b.index;
      };
      for (int n = 0; n < 40; ++n) {
        const CFPoint p = RandomPoint();
        index.Query(p, reach, near);
        ASSERT_TRUE(std::is_sorted(near.begin(), near.end(), later));
        ASSERT_EQ(near.end(), std::adjacent_find(near.begin(), near.end(), [](const auto& a, const auto& b) {
                    return a.index == b.index;
                  }));
        answered += near.size();
        for (qsizetype i = 0; i < growing.GetSize(); ++i) {
          CFPoint nearest;
          const double d = growing[i]->DistanceToPoint(p, nearest);
          const auto found = std::lower_bound(near.begin(), near.end(), SnapObjectIndex::Near{i, 0.0}, later);
          const bool answeredHere = found != near.end() && found->index == i;
          if (d < reach) {
            ASSERT_TRUE(answeredHere) << "entry " << i << " at " << p.x << "," << p.y;
          }
          // The bound lets a scan skip the entry: it must never exceed the distance.
          if (answeredHere) {
            ASSERT_LE(found->bound, d) << "entry " << i << " at " << p.x << "," << p.y;
          }
        }
      }
      // Near the cursor the grid answers a few entries, not the list.
      if (reach <= 0.48) {
        EXPECT_LT(answered, 40u * size_t(size) / 20);
      }
    }
  }
}

TEST_F(SnapObjectIndexTest, ARectangleAnswersEveryEntryThatMeetsItOnceInTheListsOrder) {
  MakeDrawing(3000);
  // As the point query: over a part, then with recent entries, then in a
  // new grid; then with entries taken out and filed again.
  CDrawObjectPtrArray growing;
  SnapObjectIndex index;
  const CFTransform identity;
  std::uniform_real_distribution<double> side(0.0, 1.0);
  const auto check = [&](const char* stage) {
    SCOPED_TRACE(testing::Message() << stage << ", " << growing.GetSize() << " entries");
    std::vector<qsizetype> got;
    std::vector<SnapObjectIndex::Near> square;
    size_t answered = 0;
    for (int n = 0; n < 60; ++n) {
      const CFPoint p = RandomPoint();
      const double w = 25.0 * std::pow(side(m_random), 3.0);
      const double h = 25.0 * std::pow(side(m_random), 3.0);
      const CFRect rect(p.x - w / 2, p.y - h / 2, p.x + w / 2, p.y + h / 2);
      index.QueryRect(rect, got);
      ASSERT_TRUE(std::adjacent_find(got.begin(), got.end(), std::greater_equal<>()) == got.end())
          << "ascending, each once";
      answered += got.size();
      // Never one the square about the rectangle leaves out.
      index.Query(p, std::max(w, h) / 2, square);
      for (const qsizetype i : got)
        ASSERT_TRUE(std::any_of(square.begin(), square.end(), [i](const auto& e) { return e.index == i; }))
            << "entry " << i;
      for (qsizetype i = 0; i < growing.GetSize(); ++i) {
        CDrawObject& object = *growing[i];
        const bool listed = std::binary_search(got.begin(), got.end(), i);
        if (!CSnapPreviewTracker::IsSnappableObject(object)) {
          ASSERT_FALSE(listed) << "entry " << i << " is not answered";
        } else if (object.IsInsideRect(rect) || object.IntersectsRect(identity, rect, 0)) {
          ASSERT_TRUE(listed) << "entry " << i << " meets " << rect.left << "," << rect.bottom << " "
                              << rect.right << "," << rect.top;
        }
      }
    }
    // Mostly small rectangles (a tenth of them hold most of the drawing): on
    // average a small part of the list, never the whole of it.
    EXPECT_LT(answered, 60u * size_t(growing.GetSize()) / 4);
    // The whole plane: every answered entry.
    index.QueryRect(CFRect(-HUGE_VAL, -HUGE_VAL, HUGE_VAL, HUGE_VAL), got);
    qsizetype all = 0;
    for (qsizetype i = 0; i < growing.GetSize(); ++i)
      all += CSnapPreviewTracker::IsSnappableObject(*growing[i]) ? 1 : 0;
    EXPECT_EQ(qsizetype(got.size()), all);
  };
  for (const qsizetype size : {qsizetype(1000), qsizetype(1500), qsizetype(3000)}) {
    while (growing.GetSize() < size)
      growing.Add(m_list[growing.GetSize()]);
    if (size == 1000)
      index.Build(growing, &CSnapPreviewTracker::IsSnappableObject);
    else
      index.Append(growing, &CSnapPreviewTracker::IsSnappableObject);
    check("grown");
  }
  for (qsizetype i = 0; i < growing.GetSize(); i += 5)
    ASSERT_EQ(i, index.Remove(growing, growing[i]));
  // Taken out: not answered, from the cells inside the rectangle, those at
  // its sides and the boxes larger than a cell alike.
  std::vector<qsizetype> got;
  for (int n = 0; n < 20; ++n) {
    const CFPoint p = RandomPoint();
    const double w = n == 0 ? HUGE_VAL : 12.0 * side(m_random);
    index.QueryRect(CFRect(p.x - w, p.y - w, p.x + w, p.y + w), got);
    for (const qsizetype i : got)
      ASSERT_NE(i % 5, 0) << "entry " << i << " was taken out";
  }
  for (qsizetype i = 0; i < growing.GetSize(); i += 5)
    index.Insert(growing, i, &CSnapPreviewTracker::IsSnappableObject);
  check("taken out and filed again");
}

TEST_F(SnapObjectIndexTest, AScanThroughTheIndexHoversAndCollectsAsTheFullWalk) {
  MakeDrawing(2000);
  SnapObjectIndex index;
  index.Build(m_list, &CSnapPreviewTracker::IsSnappableObject);
  CSnapPreviewTracker indexed;
  CSnapPreviewTracker walked;
  indexed.SetView(&m_h.View().GetViewWorld());
  walked.SetView(&m_h.View().GetViewWorld());
  int hovered = 0;
  for (int n = 0; n < 600; ++n) {
    const CFPoint p = RandomPoint();
    SCOPED_TRACE(testing::Message() << "at " << p.x << "," << p.y);
    ASSERT_EQ(walked.ScanForObjects(m_list, p), indexed.ScanForObjects(m_list, p, &index));
    ASSERT_EQ(walked.GetHoveredSource(), indexed.GetHoveredSource());
    ASSERT_EQ(walked.GetSecondSource(), indexed.GetSecondSource());
    hovered += walked.GetHoveredSource() != nullptr ? 1 : 0;
    const std::vector<CSnapPoint> expected = walked.CollectCandidates(p, true);
    const std::vector<CSnapPoint>& got = indexed.CollectCandidates(p, true);
    ASSERT_EQ(expected.size(), got.size());
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(expected[i].kind, got[i].kind);
      EXPECT_EQ(expected[i].x, got[i].x);
      EXPECT_EQ(expected[i].y, got[i].y);
    }
  }
  // The comparison means something only when objects were hovered.
  EXPECT_GT(hovered, 100);
}

TEST_F(SnapObjectIndexTest, CoordinatesAtTheEndsOfTheNumberRangeStillGiveAnAnswer) {
  CDrawObjectPtrArray far;
  for (const auto& [a, b] :
       {std::pair(CFPoint(0, 0), CFPoint(1, 0)), std::pair(CFPoint(-1e308, 0.1), CFPoint(1e308, 0.1)),
        std::pair(CFPoint(1e308, 1e300), CFPoint(1.7e308, 2e300))}) {
    auto line = std::make_unique<CLine>(a, b);
    far.Add(line.get());
    m_owned.Add(std::move(line));
  }
  SnapObjectIndex index;
  index.Build(far, &CSnapPreviewTracker::IsSnappableObject);
  std::vector<SnapObjectIndex::Near> near;
  index.Query(CFPoint(0.5, 0.05), 0.5, near);
  ASSERT_EQ(2u, near.size());
  EXPECT_EQ(1, near[0].index);
  EXPECT_EQ(0, near[1].index);
}

TEST_F(SnapObjectIndexTest, ABuildOnSeveralThreadsAnswersAsEntriesFiledOneByOne) {
  // Enough entries to share the boxing out; every kind, erased ones and
  // empty places among them.
  MakeDrawing(70000);
  for (qsizetype i = 0; i < m_list.GetSize(); i += 97)
    m_list.SetAt(i, nullptr);
  SnapObjectIndex built;
  built.Build(m_list, &CSnapPreviewTracker::IsSnappableObject);
  SnapObjectIndex filed;
  filed.Append(m_list, &CSnapPreviewTracker::IsSnappableObject);
  std::vector<SnapObjectIndex::Near> a;
  std::vector<SnapObjectIndex::Near> b;
  const auto same = [](const SnapObjectIndex::Near& x, const SnapObjectIndex::Near& y) {
    return x.index == y.index && x.bound == y.bound;
  };
  for (int n = 0; n < 200; ++n) {
    const CFPoint p = RandomPoint();
    const double reach = n % 2 == 0 ? 0.25 : 2.0;
    built.Query(p, reach, a);
    filed.Query(p, reach, b);
    ASSERT_FALSE(a.empty());
    ASSERT_TRUE(std::equal(a.begin(), a.end(), b.begin(), b.end(), same)) << p.x << "," << p.y;
  }
}

TEST_F(SnapObjectIndexTest, RemovedEntriesAreNoLongerAnsweredAndInsertedOnesAre) {
  MakeDrawing(3000);
  SnapObjectIndex index;
  index.Build(m_list, &CSnapPreviewTracker::IsSnappableObject);
  // Out and back in again: first from the grid (its cells and the boxes
  // larger than a cell), then from the entries filed since the build.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    std::vector<qsizetype> taken;
    for (qsizetype i = 0; i < m_list.GetSize(); i += 7) {
      ASSERT_EQ(i, index.Remove(m_list, m_list[i]));
      taken.push_back(i);
    }
    // What is gone cannot be found a second time.
    EXPECT_EQ(-1, index.Remove(m_list, m_list[0]));
    std::vector<SnapObjectIndex::Near> near;
    for (int n = 0; n < 40; ++n) {
      index.Query(RandomPoint(), 3.0, near);
      for (const SnapObjectIndex::Near& entry : near)
        ASSERT_FALSE(std::binary_search(taken.begin(), taken.end(), entry.index)) << entry.index;
    }
    for (const qsizetype i : taken)
      index.Insert(m_list, i, &CSnapPreviewTracker::IsSnappableObject);
    SnapObjectIndex fresh;
    fresh.Build(m_list, &CSnapPreviewTracker::IsSnappableObject);
    std::vector<SnapObjectIndex::Near> expected;
    for (int n = 0; n < 40; ++n) {
      const CFPoint p = RandomPoint();
      index.Query(p, 3.0, near);
      fresh.Query(p, 3.0, expected);
      ASSERT_EQ(expected.size(), near.size());
      for (size_t k = 0; k < near.size(); ++k) {
        ASSERT_EQ(expected[k].index, near[k].index);
        ASSERT_EQ(expected[k].bound, near[k].bound);
      }
    }
  }
}

}  // namespace
