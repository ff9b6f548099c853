// The adjustment on drawing objects: the area of a closed chain with arc
// sides bulging either way and run either way, the traverse vertices that
// exclude the start, a polyline member's legs, and the "A" suffix of an
// adjusted point's number label that is never appended twice.
#include "survey/TraverseAdjustObjects.h"

#include "entities/CArc.h"
#include "entities/CComplexCurve.h"
#include "entities/CLine.h"
#include "entities/CPointObject.h"
#include "entities/CTextLine.h"
#include "survey/FieldToFinishSettings.h"
#include "survey/PointLabels.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace traverse_adjust_objects_test {

using std::numbers::pi;

// A 100 by 100 square from the origin, counter-clockwise unless reversed;
// its east side bulges by the sagitta (negative: inwards, 0: a line).
CDrawObjectArray Square(double sagitta, bool clockwise) {
  CDrawObjectArray legs;
  legs.Add(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(100, 0)));
  if (sagitta == 0.0)
    legs.Add(std::make_unique<CLine>(CFPoint(100, 0), CFPoint(100, 100)));
  else
    legs.Add(std::make_unique<CArc>(CFPoint(100, 0), CFPoint(100 + sagitta, 50), CFPoint(100, 100), 0, 0, 0, 0));
  legs.Add(std::make_unique<CLine>(CFPoint(100, 100), CFPoint(0, 100)));
  legs.Add(std::make_unique<CLine>(CFPoint(0, 100), CFPoint(0, 0)));
  if (clockwise)
    ReverseChain(legs);
  return legs;
}

TEST(TraverseAdjustObjectsTest, TheAreaOfAClosedChainCountsEachArcSegmentOnItsSide) {
  struct Case {
    const char* name;
    double sagitta;
    double area;
  };
  // A half circle of radius 50 adds or takes 1250 pi.
  const Case cases[] = {
      {"lines", 0.0, 10000.0},
      {"bulging out", 50.0, 10000.0 + 1250.0 * pi},
      {"bulging in", -50.0, 10000.0 - 1250.0 * pi},
  };
  for (const Case& c : cases) {
    for (const bool clockwise : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (clockwise ? " clockwise" : " counter-clockwise"));
      EXPECT_NEAR(ChainArea(Square(c.sagitta, clockwise)), c.area, 1e-9);
    }
  }
}

TEST(TraverseAdjustObjectsTest, TheTraverseStartIsNoVertexAndAPolylineGivesItsLegs) {
  const CDrawObjectArray legs = Square(0.0, false);
  // The origin is also the last leg's end; a loop's start does not move either.
  EXPECT_FALSE(IsTraverseVertex(legs, CFPoint(0.00005, 0.0)));
  EXPECT_TRUE(IsTraverseVertex(legs, CFPoint(100.0, 100.00005)));
  CDrawObjectArray open;
  open.Add(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(100, 0)));
  open.Add(std::make_unique<CLine>(CFPoint(100, 0), CFPoint(100, 100)));
  EXPECT_FALSE(IsTraverseVertex(open, CFPoint(0, 0)));
  EXPECT_TRUE(IsTraverseVertex(open, CFPoint(100.00005, 0)));
  EXPECT_FALSE(IsTraverseVertex(open, CFPoint(100.0002, 0)));

  // A polyline and a line that meets its end: three legs, in chain order.
  CComplexCurve polyline(std::vector<CFPoint>{{0, 0}, {100, 0}, {100, 100}}, 0, 0, 0, 0);
  polyline.SetCurveType(CComplexCurve::kBulgePolyline);
  CLine line(CFPoint(0, 100), CFPoint(100, 100));  // drawn the other way
  CDrawObjectPtrArray members;
  members.Add(&polyline);
  members.Add(&line);
  CDrawObjectArray ordered;
  CDrawObjectPtrArray used;
  CDrawObjectArray leftovers;
  ASSERT_TRUE(OrderTraverseLegs(members, ordered, used, leftovers));
  ASSERT_EQ(ordered.GetSize(), 3);
  for (qsizetype i = 1; i < ordered.GetSize(); ++i)
    EXPECT_EQ(ordered[i - 1]->EndPoint(), ordered[i]->StartPoint()) << i;
  EXPECT_EQ(used.GetSize(), 2);
  EXPECT_TRUE(leftovers.IsEmpty());
}

TEST(TraverseAdjustObjectsTest, ALoopStartsAtThePickedLegFromTheNearerEnd) {
  struct Case {
    const char* name;
    qsizetype leg;
    CFPoint from;
    CFPoint start;
    CFPoint next;
  };
  // The square runs (0,0) (100,0) (100,100) (0,100).
  const Case cases[] = {
      {"north side from its start", 1, CFPoint(100, 10), CFPoint(100, 0), CFPoint(100, 100)},
      {"north side from its end", 1, CFPoint(100, 90), CFPoint(100, 100), CFPoint(100, 0)},
      {"first side backwards", 0, CFPoint(90, 0), CFPoint(100, 0), CFPoint(0, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CDrawObjectArray legs = Square(0.0, false);
    StartLoopAt(legs, c.leg, c.from);
    ASSERT_EQ(legs.GetSize(), 4);
    EXPECT_EQ(legs[0]->StartPoint(), c.start);
    EXPECT_EQ(legs[0]->EndPoint(), c.next);
    for (qsizetype i = 0; i < 4; ++i)
      EXPECT_EQ(legs[i]->EndPoint(), legs[(i + 1) % 4]->StartPoint()) << i;
  }
}

TEST(TraverseAdjustObjectsTest, TheSuffixGoesOnTheNumberLabelOnce) {
  ScopedPointLabelServices services(GetSurveyLabelServices());
  const FieldToFinishSettings& f2f = GetFieldToFinishSettings();
  struct Case {
    const char* number;
    const char* expected;
  };
  // A point adjusted before already reads "15A": it gets no second "A".
  for (const Case c : {Case{"15", "15A"}, Case{"15A", "15A"}}) {
    SCOPED_TRACE(c.number);
    const QString number = QString::fromLatin1(c.number);
    CDrawObjectArray drawing;
    auto old = std::make_unique<CPointObject>(CFPoint(120, 240), 0, 0, 0);
    old->SetPointNumber(number);
    const CPointObject* oldPoint = old.get();
    drawing.Add(std::move(old));
    drawing.Add(PlaceCogoLabel(kLabelNumber, Point3D{120, 240, 0}, number, number, false, f2f.Vars, f2f.Font));
    std::unique_ptr<CDrawObject> moved = oldPoint->Clone();
    moved->SetVertex(0, CFPoint(130, 250));
    CDrawObjectPtrArray replaced;
    CDrawObjectArray labels;
    ReplaceAdjustedPointLabels(drawing, *oldPoint, *moved, replaced, labels, QStringLiteral("A"));
    ASSERT_EQ(labels.GetSize(), 1);
    EXPECT_EQ(static_cast<CTextLine*>(labels[0])->GetText(), QString::fromLatin1(c.expected));
    EXPECT_EQ(replaced.GetSize(), 1);
    EXPECT_EQ(moved->GetXDataInt(QStringLiteral("AJ-C"), 0, false), 1);
    EXPECT_EQ(static_cast<CPointObject*>(moved.get())->PointNumberText(), number);  // the number stays
  }
}

}  // namespace traverse_adjust_objects_test
