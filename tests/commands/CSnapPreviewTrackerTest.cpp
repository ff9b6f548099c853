// The auto-snap preview: which object is hovered, which candidates it offers
// and which one a pick takes, with ties, the reference point and points that
// cannot be constructed.
#include "app/ui/CVantroView.h"
#include "commands/CSnapPreviewTracker.h"
#include "config/Settings.h"
#include "entities/CCircle.h"
#include "entities/CLine.h"
#include "entities/DrawObjectArray.h"
#include "support/ProgramHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

class SnapPreviewTrackerTest : public ::testing::Test {
protected:
  // Writes the settings before any test touches the tracker, so a test changes just what it is
  // about, as the reference point or ShowSnaps tests do.
  SnapPreviewTrackerTest() {
    for (auto setting :
         {&Settings::AutoSnapMode, &Settings::AutoSnapEndPoint, &Settings::AutoSnapObject,
          &Settings::AutoSnapMidpoint, &Settings::AutoSnapIntersection, &Settings::AutoSnapQuadrant,
          &Settings::AutoSnapTangent, &Settings::AutoSnapPerp, &Settings::AutoSnapCenter})
      m_h.Set(setting, 1);
    m_h.Set(&Settings::AutoSnapPercentage, 0);
    m_h.Set(&Settings::AutoSnapDistance, 0);
    m_h.Set(&Settings::AutoSnapShowSnaps, 2);
    m_h.Set(&Settings::AutoSnapSkipShortObjects, 1);
    m_h.Set(&Settings::AutoSnapShortObjSize, 0.25);
    // 0.25 inch at 96 pixels an inch and 50 pixels a unit: 0.48 units.
    m_h.Set(&Settings::AutoSnapTolerance, 0.25);
    m_tracker.SetView(&m_h.View().GetViewWorld());
  }
  // The array takes over the line; the tracker sees it only through the reference given to
  // ScanForObjects.
  void AddLine(const CFPoint& a, const CFPoint& b) { m_objects.Add(std::make_unique<CLine>(a, b)); }
  // Hovers at the point and picks there.
  bool HoverAndPick(const CFPoint& at, Point3D& out, const SnapRubberLine& rubber = {}) {
    // The scan chooses the hovered object and the next two calls work from it, so the order is
    // fixed. On a miss the method returns before anything is written to out.
    if (!m_tracker.ScanForObjects(m_objects, at))
      return false;
    m_tracker.CollectCandidates(at, true, rubber);
    int index = -1;
    return m_tracker.PickNearest(at, out, index, false, false);
  }
  // Counts in the list of the last CollectCandidates, whatever the distance of a candidate from
  // the cursor.
  int CountKind(int kind) const {
    int n = 0;
    for (const CSnapPoint& c : m_tracker.GetCandidates())
      n += c.kind == kind ? 1 : 0;
    return n;
  }

  // Declared first and so destroyed last: the tracker has been given this harness's view.
  ProgramHarness m_h;
  CSnapPreviewTracker m_tracker;
  CDrawObjectArray m_objects;
};

TEST_F(SnapPreviewTrackerTest, PickNearAnEndPointLandsOnTheEndPoint) {
  AddLine(CFPoint(0, 0), CFPoint(10, 0));
  Point3D p{};
  // The end at (10, 0) is about 0.22 units away, the line's own nearest point (9.8, 0) only 0.1.
  // The end still wins, so a pick isn't decided by distance alone.
  ASSERT_TRUE(HoverAndPick(CFPoint(9.8, 0.1), p));
  EXPECT_DOUBLE_EQ(10.0, p.x);
  EXPECT_DOUBLE_EQ(0.0, p.y);
  EXPECT_EQ(1, CountKind(kSnapMidPoint));
  // The far end at (0, 0) is listed too, 9.8 units from the cursor: the list isn't cut to the
  // tolerance, the pick is.
  EXPECT_EQ(2, CountKind(kSnapEndPoint));
}

TEST_F(SnapPreviewTrackerTest, PickAlongALineLandsOnItsNearestPoint) {
  AddLine(CFPoint(0, 0), CFPoint(10, 0));
  Point3D p{};
  // The midpoint (5, 0) is 2 units off and the end (0, 0) 3, both beyond 0.48, which leaves the
  // point on the line itself.
  ASSERT_TRUE(HoverAndPick(CFPoint(3, 0.2), p));
  EXPECT_NEAR(3.0, p.x, 1e-9);
  EXPECT_NEAR(0.0, p.y, 1e-9);
  ASSERT_FALSE(m_tracker.GetCandidates().empty());
  // The point on the object stands behind the special points in the list.
  EXPECT_EQ(kSnapObject, m_tracker.GetCandidates().back().kind);
  // Too far from every object: nothing hovered, nothing picked.
  EXPECT_FALSE(HoverAndPick(CFPoint(3, 1.0), p));
}

TEST_F(SnapPreviewTrackerTest, TheCommandsBasePointIsNeverACandidate) {
  AddLine(CFPoint(0, 0), CFPoint(10, 0));
  // The reference point is 0.05 units from the end, not equal to it: an end this close is left out
  // as well, and just the one at (0, 0) remains.
  m_tracker.SetReferencePoint(CFPoint(10.05, 0));
  Point3D p{};
  ASSERT_TRUE(HoverAndPick(CFPoint(9.8, 0.1), p));
  EXPECT_EQ(1, CountKind(kSnapEndPoint));
  EXPECT_NEAR(9.8, p.x, 1e-9);  // the nearest point on the line instead
}

TEST_F(SnapPreviewTrackerTest, CrossingLinesOfferTheirIntersectionParallelLinesDoNot) {
  AddLine(CFPoint(0, 0), CFPoint(10, 10));
  AddLine(CFPoint(0, 10), CFPoint(10, 0));
  Point3D p{};
  ASSERT_TRUE(HoverAndPick(CFPoint(5.1, 5.0), p));
  // Both midpoints lie at (5, 5) too, so the coordinates below can't tell an intersection from a
  // midpoint; this count does.
  EXPECT_EQ(1, CountKind(kSnapIntersection));
  EXPECT_NEAR(5.0, p.x, 1e-9);
  EXPECT_NEAR(5.0, p.y, 1e-9);

  CDrawObjectArray parallel;
  parallel.Add(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(10, 0)));
  parallel.Add(std::make_unique<CLine>(CFPoint(0, 0.3), CFPoint(10, 0.3)));
  CSnapPreviewTracker other;
  other.SetView(&m_h.View().GetViewWorld());
  // The cursor is 0.14 from the lower line and 0.16 from the upper one. Both are within 0.48, so
  // it is their direction and not their distance that leaves the second source null.
  ASSERT_TRUE(other.ScanForObjects(parallel, CFPoint(4, 0.14)));
  EXPECT_EQ(nullptr, other.GetSecondSource());
}

TEST_F(SnapPreviewTrackerTest, TangentFromInsideACircleOffersNothingAndNoPointIsNaN) {
  // Centre (0, 0) through (2, 0), so the radius is 2; the hover point is about 2.14 from the
  // centre, 0.14 outside the circle.
  m_objects.Add(std::make_unique<CCircle>(CFPoint(0, 0), CFPoint(2, 0), 0, 0, 0, 0));
  const CFPoint hover(0.4, 2.1);
  Point3D p{};
  // The rubber line starts 0.5 from the centre, where no tangent exists: its squared length would
  // be 0.25 - 4, and the root of that is NaN.
  ASSERT_TRUE(HoverAndPick(hover, p, SnapRubberLine{CFPoint(0.5, 0), hover, true}));
  EXPECT_EQ(0, CountKind(kSnapTangent));
  for (const CSnapPoint& c : m_tracker.GetCandidates())
    EXPECT_TRUE(std::isfinite(c.x) && std::isfinite(c.y)) << c.kind;
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));

  // From outside, the tangent point touches the circle at a right angle.
  const CFPoint from(5, 0);
  // Collects again for the circle already hovered, without a new scan; only the rubber line's
  // start has changed.
  m_tracker.CollectCandidates(hover, true, SnapRubberLine{from, hover, true});
  // Two tangents exist from (5, 0), touching at x = 4 / 5 = 0.8 and y = 1.83 or -1.83, but one is
  // offered. The assertion also keeps the loop below from passing on an empty list.
  ASSERT_EQ(1, CountKind(kSnapTangent));
  for (const CSnapPoint& c : m_tracker.GetCandidates()) {
    if (c.kind != kSnapTangent)
      continue;
    EXPECT_NEAR(2.0, std::hypot(c.x, c.y), 1e-6);
    // Radius times tangent direction: 0.8 * 4.2 - 1.83 * 1.83 is 0 within rounding.
    EXPECT_NEAR(0.0, c.x * (from.x - c.x) + c.y * (from.y - c.y), 1e-6);
  }
  EXPECT_EQ(1, CountKind(kSnapCenter));
}

TEST_F(SnapPreviewTrackerTest, OffsetNodesThenStickyPointsWinTiesAndOrderTheList) {
  AddLine(CFPoint(0, 0), CFPoint(10, 0));
  // This sticky point and the offset node below are both 0.2 from the cursor at (3, 0.1), a tie
  // that only their rank can settle.
  m_tracker.AddStickyPoint(CSnapPoint(CFPoint(3, 0.3), kSnapNone, QString()));
  m_tracker.AddStickyPoint(CSnapPoint(CFPoint(3, 0.3 + 1e-6), kSnapNone, QString()));  // the same point
  m_tracker.AddOffsetNode(CSnapPoint(CFPoint(3, -0.1), kSnapTracking, QStringLiteral("Offset")));
  ASSERT_TRUE(m_tracker.ScanForObjects(m_objects, CFPoint(3, 0.1)));
  const auto& list = m_tracker.CollectCandidates(CFPoint(3, 0.1), true);
  ASSERT_GE(list.size(), 3u);
  EXPECT_EQ(kSnapTracking, list[0].kind);
  EXPECT_EQ(kSnapNone, list[1].kind);
  // A second kSnapNone here would mean that the sticky point 1e-6 away had been kept beside the
  // first.
  EXPECT_NE(kSnapNone, list[2].kind);
  // Offset nodes are taken before the list, even before a nearer candidate.
  Point3D p{};
  int index = -1;
  // The line's own point (3, 0) is just 0.1 away, yet the node at 0.2 is taken.
  ASSERT_TRUE(m_tracker.PickNearest(CFPoint(3, 0.1), p, index, false, true));
  EXPECT_DOUBLE_EQ(-0.1, p.y);
  // The pick uses up the offset nodes, so the next one starts without them.
  EXPECT_FALSE(m_tracker.HasOffsetNodes());
  // Skipping the object kind refuses a pick that would land on the line itself.
  m_tracker.CollectCandidates(CFPoint(3, 0.05), true);
  EXPECT_FALSE(m_tracker.PickNearest(CFPoint(3, 0.05), p, index, true, false));
}

TEST_F(SnapPreviewTrackerTest, NearestCandidateTakesTheEarlierOnEqualDistances) {
  // The first two are both 1.0 from the origin, so the order of the list decides between them.
  const std::vector<CSnapPoint> list{
      CSnapPoint(CFPoint(1, 0), kSnapEndPoint, QString()),
      CSnapPoint(CFPoint(-1, 0), kSnapMidPoint, QString()),
      CSnapPoint(CFPoint(5, 0), kSnapCenter, QString()),
  };
  EXPECT_EQ(0, CSnapPreviewTracker::NearestCandidate(list, CFPoint(0, 0), 2.0));
  EXPECT_EQ(2, CSnapPreviewTracker::NearestCandidate(list, CFPoint(4.5, 0), 2.0));
  EXPECT_EQ(-1, CSnapPreviewTracker::NearestCandidate(list, CFPoint(0, 0), 1.0));  // strictly closer
}

TEST_F(SnapPreviewTrackerTest, ShowSnapsOfFourSwitchesAutoSnapOff) {
  EXPECT_TRUE(CSnapPreviewTracker::IsAutoSnapOn());
  // No tracker is told of the change: the static check reads the setting at each call.
  m_h.Set(&Settings::AutoSnapShowSnaps, 4);
  EXPECT_FALSE(CSnapPreviewTracker::IsAutoSnapOn());
}

TEST_F(SnapPreviewTrackerTest, ShortObjectsAreSkippedAndPointsThatAreNotFiniteRefused) {
  AddLine(CFPoint(3, 0), CFPoint(3.2, 0));  // 10 pixels long
  // The cursor is 0.05 from the line, well within the tolerance, so its length alone rules it out.
  EXPECT_FALSE(m_tracker.ScanForObjects(m_objects, CFPoint(3.1, 0.05)));
  // Three ways in, each of which has to refuse by itself: NaN in x, infinity in y, and NaN in a
  // sticky point.
  m_tracker.OfferSnapPoint(CFPoint(std::nan(""), 1), kSnapEndPoint);
  m_tracker.AddCandidate(CSnapPoint(CFPoint(1, HUGE_VAL), kSnapDistance, QString()));
  m_tracker.AddStickyPoint(CSnapPoint(CFPoint(std::nan(""), 0), kSnapNone, QString()));
  EXPECT_TRUE(m_tracker.GetCandidates().empty());
  EXPECT_FALSE(m_tracker.HasStickyPoints());
}

}  // namespace
