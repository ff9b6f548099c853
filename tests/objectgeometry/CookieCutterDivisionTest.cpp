// Which objects a cookie cutter touches and where each goes: a table of objects against a
// square cutter, and the division of points, curves and fills into inside and outside.
#include "objectgeometry/CookieCutterDivision.h"

#include "entities/CArc.h"
#include "entities/CCircle.h"
#include "entities/CComplexCurve.h"
#include "entities/CFill.h"
#include "entities/CLine.h"
#include "entities/CPointObject.h"
#include "entities/DrawObjectContext.h"
#include "entities/FillBoundary.h"
#include "util/EntityTypeCodes.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace cookie_cutter_division_test {

// Checks which objects a square cutter touches and how they are divided into inside and outside
// pieces. The helper builds square fills, used for the cutter and for test objects. The fixture
// also takes the cutter's outline as segments, which the touch test works on, while the division
// is given the cutter itself and the objects that make up its outline.
std::unique_ptr<CFill> Square(double x0, double y0, double x1, double y1) {
  auto fill = std::make_unique<CFill>();
  const CFPoint c[] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  for (int i = 0; i < 4; ++i)
    fill->AddBoundaryObject(CLine(c[i], c[(i + 1) % 4]));
  // The loops are assembled last, once all four sides are in the boundary.
  fill->AssembleLoops();
  return fill;
}

class CookieCutterDivisionTest : public ::testing::Test {
protected:
  // The members are set up in declaration order: the drawing context is active before the cutter
  // is built, and the cutter exists before its segments are read here.
  CookieCutterDivisionTest() : m_scope(m_context), m_cutter(Square(0, 0, 10, 10)) {
    GetBoundarySegments(m_cutter->Boundary().Objects(), m_segments);
  }

  TestDrawObjectContext m_context;
  ScopedDrawObjectContext m_scope;
  std::unique_ptr<CFill> m_cutter;
  std::vector<BoundarySegment> m_segments;
};

TEST_F(CookieCutterDivisionTest, ObjectsTouchTheOutlineWhenAnyPartLiesInsideOrCrossesIt) {
  struct TouchCase {
    const char* what;
    // Each object is made by a function when its turn comes and destroyed at the end of that pass.
    std::function<std::unique_ptr<CDrawObject>()> make;
    bool touches;
  };
  // Crossing counts even when no end lies inside, as for the line from x = -5 to 15. The circle of
  // radius 15 surrounds the cutter without meeting it, since the corners are only about 7.07 from
  // the centre. A fill answers true wherever it lies, even 20 units away, so for fills the answer
  // does not mean overlap.
  const TouchCase cases[] = {
      {"line inside", [] { return std::make_unique<CLine>(CFPoint(2, 2), CFPoint(8, 3)); }, true},
      {"line across, both ends outside", [] { return std::make_unique<CLine>(CFPoint(-5, 5), CFPoint(15, 5)); }, true},
      {"line outside", [] { return std::make_unique<CLine>(CFPoint(-5, -1), CFPoint(15, -1)); }, false},
      {"line ending on the outline", [] { return std::make_unique<CLine>(CFPoint(-5, 5), CFPoint(0, 5)); }, true},
      {"circle around the cutter", [] { return std::make_unique<CCircle>(CFPoint(5, 5), CFPoint(20, 5), 0, 0, 0, 0); }, false},
      {"circle across a side", [] { return std::make_unique<CCircle>(CFPoint(10, 5), CFPoint(12, 5), 0, 0, 0, 0); }, true},
      {"arc outside", [] { return std::make_unique<CArc>(CFPoint(12, 0), CFPoint(14, 2), CFPoint(12, 4), 0, 0, 0, 0); }, false},
      {"curve through", [] {
         return std::make_unique<CComplexCurve>(std::vector<CFPoint>{{-3, 2}, {5, 6}, {13, 2}}, 0, 0, 0, 0);
       }, true},
      {"point inside", [] { return std::make_unique<CPointObject>(CFPoint(5, 5), 0, 0, 0); }, true},
      {"point outside", [] { return std::make_unique<CPointObject>(CFPoint(25, 5), 0, 0, 0); }, false},
      {"fill anywhere", [] { return Square(30, 30, 31, 31); }, true},
  };
  for (const TouchCase& c : cases) {
    const std::unique_ptr<CDrawObject> object = c.make();
    EXPECT_EQ(TouchesCookieBoundary(*object, m_segments), c.touches) << c.what;
  }
}

TEST_F(CookieCutterDivisionTest, PiecesGoInsideAndOutsideAndWhatIsNotTouchedIsLeftAlone) {
  CDrawObjectArray drawing;
  drawing.Add(std::make_unique<CLine>(CFPoint(-5, 5), CFPoint(15, 5)));      // cut in three
  drawing.Add(std::make_unique<CPointObject>(CFPoint(5, 5), 0, 0, 0));       // inside whole
  drawing.Add(std::make_unique<CLine>(CFPoint(20, 20), CFPoint(30, 30)));    // far away
  drawing.Add(Square(8, 2, 12, 4));                                          // a fill across a side
  drawing.Add(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(10, 0)));       // the outline itself
  CDrawObjectPtrArray boundary;
  // The bottom line is in both the boundary and the candidates, and must not come back as touched.
  boundary.Add(drawing.GetAt(4));
  // These are borrowed pointers; drawing owns the objects and must outlive both lists.
  CDrawObjectPtrArray candidates;
  for (const auto& object : drawing)
    candidates.Add(object.get());
  CookieCutterDivision division;
  DivideByCookieCutter(*m_cutter, boundary, candidates, division);
  ASSERT_FALSE(division.cancelled);
  // Touched objects keep the order of the candidates: the crossing line, the point and the fill.
  // The far line and the outline are skipped.
  ASSERT_EQ(division.touched.GetSize(), 3);
  EXPECT_EQ(division.touched[0], drawing.GetAt(0));
  EXPECT_EQ(division.touched[1], drawing.GetAt(1));
  EXPECT_EQ(division.touched[2], drawing.GetAt(3));
  // Totals are compared, so the result does not depend on how many pieces a shape is cut into or
  // in what order they come.
  double insideLength = 0;
  double outsideLength = 0;
  double insideArea = 0;
  double outsideArea = 0;
  int points = 0;
  for (const auto& piece : division.inside) {
    // Points are sorted out first and areas next, so only curves add to the length.
    if (piece->GetTypeCode() == EntityType::kPoint)
      ++points;
    else if (const CBoundedAreaObject* area = piece->AsBoundedArea())
      insideArea += area->Boundary().GetArea();
    else
      insideLength += piece->GetLength();
  }
  for (const auto& piece : division.outside) {
    EXPECT_NE(piece->GetTypeCode(), EntityType::kPoint);
    if (const CBoundedAreaObject* area = piece->AsBoundedArea())
      outsideArea += area->Boundary().GetArea();
    else
      outsideLength += piece->GetLength();
  }
  EXPECT_EQ(points, 1);
  // The line of length 20 splits into 10 inside and 5 + 5 outside. Had the outline been divided
  // too, its 10 would show up in these sums, as would the far line's length of about 14.14.
  EXPECT_NEAR(insideLength, 10, 1e-9);
  EXPECT_NEAR(outsideLength, 10, 1e-9);
  // The fill is 4 by 2 and the side at x = 10 halves it, leaving 4 on each side.
  EXPECT_NEAR(insideArea, 4, 1e-6);
  EXPECT_NEAR(outsideArea, 4, 1e-6);
}

}  // namespace cookie_cutter_division_test
