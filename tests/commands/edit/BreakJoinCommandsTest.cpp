// Join, object break, multi-break and intersection break driven through the
// program harness: the geometry each leaves over the entity kinds, one undo
// level per edit, Undo giving back the stored records byte for byte, Redo.
#include "support/ProgramHarness.h"

#include "app/ui/CVantroView.h"

#include "commands/CCommandProcessor.h"
#include "drawing/CUndoManager.h"
#include "entities/CArc.h"
#include "entities/CBezier.h"
#include "entities/CCircle.h"
#include "entities/CComplexCurve.h"
#include "entities/CEllipse.h"
#include "entities/CLine.h"
#include "geometry/Point3D.h"
#include "objectgeometry/PolylineJoin.h"
#include "platform/Archive.h"
#include "platform/MessageBoxService.h"
#include "support/DocumentTestAccess.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

// Named: the unity build puts the files of this folder together.
namespace break_join_commands_test {

// The slack for a piece's length where a click sets its end, twice the error of the click itself.
constexpr double kClick = 0.02;  // a click lands within 0.01 of its point

// Gives the bytes the object would store, so two objects can be compared in all they write and not
// just in a few getters. The archive is closed before the bytes are handed back.
QByteArray Record(CDrawObject& object) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  CArchive ar(&buffer, CArchive::store);
  object.Serialize(ar);
  ar.Close();
  return bytes;
}

// Angles run counter-clockwise from the positive x axis and may exceed 360: with centre (10, 7)
// and radius 3, 90 degrees gives (10, 10), and 400 gives the same point as 40.
CFPoint Polar(const CFPoint& centre, double radius, double degrees) {
  const double a = degrees * M_PI / 180.0;
  return {centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)};
}

std::unique_ptr<CDrawObject> Line(CFPoint a, CFPoint b) {
  return std::make_unique<CLine>(a, b, 0, 0, 0, 0);
}
// The arc is built through its start, middle and end points. An arc across the seam therefore
// needs an end above 360: from 300 to 400 has its middle at 350, whereas 300 to 40 would put it at
// 170, on the wrong side.
std::unique_ptr<CDrawObject> Arc(CFPoint c, double r, double from, double to) {
  return std::make_unique<CArc>(Polar(c, r, from), Polar(c, r, (from + to) / 2.0), Polar(c, r, to), 0, 0, 0,
                                0);
}
std::unique_ptr<CDrawObject> Bezier(CFPoint p0, CFPoint p1, CFPoint p2, CFPoint p3) {
  return std::make_unique<CBezier>(p0, p1, p2, p3, 0, 0, 0, 0);
}
// The array owns the single lines and the list only borrows them, so the array has to live until
// JoinToPolyline has returned. The result is used after both are gone.
std::unique_ptr<CDrawObject> Polyline(std::initializer_list<CFPoint> points) {
  CDrawObjectArray lines;
  const std::vector<CFPoint> p(points);
  for (size_t i = 1; i < p.size(); ++i)
    lines.Add(Line(p[i - 1], p[i]));
  CDrawObjectPtrArray list;
  for (qsizetype i = 0; i < lines.GetSize(); ++i)
    list.Add(lines.GetAt(i));
  return JoinToPolyline(list);
}

using Objects = std::vector<std::function<std::unique_ptr<CDrawObject>()>>;

// Keeps each original by pointer together with its stored bytes. Commands mark an original as
// erased but leave it in the drawing, so the pointers can still be read after an edit and show
// whether Undo revived the same objects.
class BreakJoinTest : public testing::Test {
protected:
  BreakJoinTest() { m_harness.Set(&CConfiguration::Highlight, 1); }

  // The objects in the drawing, selected or not, and their records.
  void AddAll(const Objects& makers, bool selected) {
    // Expects m_originals and m_records to be empty. The second loop records every original again,
    // so two calls with one object each would leave 2 originals but 3 records, and the indices
    // would no longer match. Loops over cases clear both vectors and empty the drawing first.
    for (const auto& make : makers) {
      std::unique_ptr<CDrawObject> object = make();
      object->SetHighlighted(selected);
      m_originals.push_back(object.get());
      m_harness.Objects().Add(std::move(object));
    }
    // Taken while the objects may be highlighted, but compared after the highlight is gone, so the
    // check relies on Serialize leaving the highlight out.
    for (CDrawObject* object : m_originals)
      m_records.push_back(Record(*object));
  }
  std::vector<CDrawObject*> Live() {
    std::vector<CDrawObject*> live;
    for (const auto& object : m_harness.Objects()) {
      if (!object->IsErased())
        live.push_back(object.get());
    }
    return live;
  }
  int Level() { return m_harness.Document().GetUndoManager().GetLevel(); }
  // The count comes first so that a stray extra object is noticed even when every original is
  // intact. A failed ASSERT leaves only this helper; the calling test goes on.
  void ExpectUnchanged() {
    ASSERT_EQ(m_harness.ObjectCount(), int(m_originals.size()));
    for (size_t i = 0; i < m_originals.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_FALSE(m_originals[i]->IsErased());
      EXPECT_EQ(Record(*m_originals[i]), m_records[i]);
    }
  }
  // One undo level made the change: Undo gives the drawing back exactly, Redo
  // brings the same result again.
  void ExpectOneUndoLevel(int levelBefore) {
    EXPECT_EQ(Level(), levelBefore + 1);
    // The result has to be recorded before the undo below; it is what Redo is measured against.
    std::vector<QByteArray> after;
    for (CDrawObject* object : Live())
      after.push_back(Record(*object));
    m_harness.TypeCommand(QStringLiteral("OO"));
    EXPECT_EQ(Live().size(), m_originals.size());
    // Looks at the original pointers, not at whatever is live, so Undo must revive the same
    // objects and not put equal copies in their place.
    for (size_t i = 0; i < m_originals.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_FALSE(m_originals[i]->IsErased());
      EXPECT_EQ(Record(*m_originals[i]), m_records[i]);
    }
    // The drawing is left in its edited state, unlike after a plain undo check.
    m_harness.TypeCommand(QStringLiteral("UU"));
    std::vector<QByteArray> redone;
    for (CDrawObject* object : Live())
      redone.push_back(Record(*object));
    // Compares the order of the objects as well as their contents.
    EXPECT_EQ(redone, after);
  }

  ProgramHarness m_harness;
  tv::ScriptedMessageBoxService m_boxes;
  tv::MessageBoxServiceScope m_boxScope{m_boxes};
  std::vector<CDrawObject*> m_originals;
  std::vector<QByteArray> m_records;
};

// ---- Join

struct JoinCase {
  const char* name;
  // Makers instead of finished objects, because the drawing takes ownership of what it is given
  // and each case has to build its own.
  Objects objects;
  // The one object expected, checked by the case; null: nothing joined.
  std::function<void(CDrawObject&)> check;
  // Read only when check is null; a case that joins expects no message box at all.
  const char* message = "";
};

// Direction counts: the first vertex must be a and the second b. A joined line that covers the
// right stretch but runs backwards fails.
void ExpectLine(CDrawObject& object, CFPoint a, CFPoint b) {
  auto* line = dynamic_cast<CLine*>(&object);
  ASSERT_NE(line, nullptr);
  CFPoint p = line->Vertex(0);
  CFPoint q = line->Vertex(1);
  EXPECT_NEAR(p.x, a.x, 1e-9);
  EXPECT_NEAR(p.y, a.y, 1e-9);
  EXPECT_NEAR(q.x, b.x, 1e-9);
  EXPECT_NEAR(q.y, b.y, 1e-9);
}

// Sweep in degrees of an arc, and its middle's angle about the centre.
void ExpectArc(CDrawObject& object, CFPoint centre, double radius, double sweep, double middle) {
  auto* arc = dynamic_cast<CArc*>(&object);
  ASSERT_NE(arc, nullptr);
  // Length stands in for the sweep: radius 3 and 240 degrees give 4 * pi. It says nothing about
  // where the arc lies, which is why the middle is checked as well.
  EXPECT_NEAR(arc->GetLength(), radius * sweep * M_PI / 180.0, 1e-6);
  CFPoint m = arc->Vertex(1);
  EXPECT_NEAR(std::hypot(m.x - centre.x, m.y - centre.y), radius, 1e-6);
  // The remainder brings the difference into -180 to 180, so a measured -179 and an expected 181
  // count as equal. The middle is the same for both directions of travel, so this does not test
  // the direction.
  EXPECT_NEAR(std::remainder(std::atan2(m.y - centre.y, m.x - centre.x) * 180.0 / M_PI - middle, 360.0), 0.0,
              1e-6);
}

TEST_F(BreakJoinTest, JoinReplacesTheSelectionByOneObjectInOneUndoLevel) {
  const CFPoint c(10.0, 7.0);
  const std::vector<JoinCase> cases = {
      {"collinear overlapping lines",
       {[] {
          return Line({2, 2}, {6, 2});
        },
        [] {
          // Runs against the first line and overlaps it from 4 to 6. The result covers 2 to 8 in
          // the first line's direction.
          return Line({8, 2}, {4, 2});
        }},
       [](CDrawObject& o) {
         ExpectLine(o, {2, 2}, {8, 2});
       }},
      {"collinear touching lines, one reversed",
       {[] {
          return Line({2, 3}, {5, 6});
        },
        [] {
          return Line({7, 8}, {5, 6});
        }},
       [](CDrawObject& o) {
         ExpectLine(o, {2, 3}, {7, 8});
       }},
      {"two touching arcs of 120 degrees give the 240 degrees they cover",
       {[c] { return Arc(c, 3, 0, 120); }, [c] { return Arc(c, 3, 120, 240); }},
       [c](CDrawObject& o) { ExpectArc(o, c, 3, 240, 120); }},
      {"overlapping arcs across the seam, one clockwise",
       {[c] { return Arc(c, 3, 300, 400); },
        [c] {
          // Turned clockwise, it still covers 10 to 90 degrees. The other arc covers 300 to 400,
          // so together they reach from 300 to 450: a sweep of 150 with its middle at 375, which
          // is 15.
          auto arc = Arc(c, 3, 10, 90);
          arc->Reverse();
          return arc;
        }},
       [c](CDrawObject& o) { ExpectArc(o, c, 3, 150, 15); }},
      {"a lone arc becomes its circle",
       {[c] { return Arc(c, 3, 10, 80); }},
       [](CDrawObject& o) {
         // A single arc is enough for a join, unlike a single line, which is refused in the last
         // case. Radius 3 gives the full circumference 6 * pi.
         ASSERT_NE(dynamic_cast<CCircle*>(&o), nullptr);
         EXPECT_NEAR(o.GetLength(), 6.0 * M_PI, 1e-6);
       }},
      {"an open zigzag becomes one polyline",
       {[] {
          return Line({2, 2}, {4, 5});
        },
        [] {
          return Line({6, 2}, {8, 5});
        },
        [] {
          // The link between the other two lines comes last and runs backwards, so the path has to
          // be put in order and turned as needed. Three lines sharing two ends leave 4 vertices.
          return Line({6, 2}, {4, 5});
        }},
       [](CDrawObject& o) {
         ASSERT_NE(dynamic_cast<CComplexCurve*>(&o), nullptr);
         EXPECT_EQ(o.GetVertexCount(), 4);
         EXPECT_NEAR(o.GetLength(), 3.0 * std::hypot(2.0, 3.0), 1e-6);
       }},
      {"a line and an arc meeting at their ends",
       {[] {
          // Ends at (13, 7), where the arc starts. The length is 5 for the line plus a quarter of
          // a circle of radius 3, which is 1.5 * pi.
          return Line({13, 2}, {13, 7});
        },
        [c] { return Arc(c, 3, 0, 90); }},
       [](CDrawObject& o) {
         ASSERT_NE(dynamic_cast<CComplexCurve*>(&o), nullptr);
         EXPECT_NEAR(o.GetLength(), 5.0 + 1.5 * M_PI, 1e-6);
       }},
      {"a polyline and a line continuing it",
       {[] {
          return Polyline({{2, 2}, {6, 2}, {6, 5}});
        },
        [] {
          return Line({9, 5}, {6, 5});
        }},
       [](CDrawObject& o) {
         ASSERT_NE(dynamic_cast<CComplexCurve*>(&o), nullptr);
         EXPECT_NEAR(o.GetLength(), 10.0, 1e-6);
       }},
      {"two beziers end to end, one reversed, stay exact in one curve",
       {[] {
          return Bezier({2, 2}, {3, 4}, {5, 4}, {6, 2});
        },
        [] {
          return Bezier({10, 2}, {9, 0}, {7, 0}, {6, 2});
        }},
       [](CDrawObject& o) {
         auto* curve = dynamic_cast<CComplexCurve*>(&o);
         ASSERT_NE(curve, nullptr);
         // Only the ends (2, 2), (6, 2) and (10, 2) count as vertices; the control points of the
         // beziers do not.
         EXPECT_EQ(curve->GetVertexCount(), 3);
         // The curve passes where the beziers did: their middles at (4, 3.5) and (8, 0.5).
         for (const CFPoint& p : {CFPoint(4, 3.5), CFPoint(8, 0.5)}) {
           CFPoint on;
           EXPECT_NEAR(curve->DistanceToPoint(p, on), 0.0, 1e-6);
         }
       }},
      {"a fitted curve comes back as one curve of its beziers",
       {[] {
         return std::make_unique<CComplexCurve>(std::vector<CFPoint>{{2, 2}, {5, 5}, {8, 2}, {11, 5}}, 0, 0,
                                                0, 0);
       }},
       [](CDrawObject& o) {
         auto* curve = dynamic_cast<CComplexCurve*>(&o);
         ASSERT_NE(curve, nullptr);
         // The four fit points stay the vertices, with one bezier between each two neighbours.
         EXPECT_EQ(curve->GetVertexCount(), 4);
         for (const CFPoint& p : {CFPoint(5, 5), CFPoint(8, 2)}) {
           CFPoint on;
           EXPECT_NEAR(curve->DistanceToPoint(p, on), 0.0, 1e-6);
         }
       }},
      {"parallel lines side by side are not one line",
       {[] {
          return Line({2, 2}, {8, 2});
        },
        [] {
          return Line({3, 3}, {9, 3});
        }},
       nullptr,
       "Multiple Paths Found - Please Limit Selection"},
      {"collinear lines with a gap",
       {[] {
          return Line({2, 2}, {4, 2});
        },
        [] {
          return Line({5, 2}, {8, 2});
        }},
       nullptr,
       "Multiple Paths Found - Please Limit Selection"},
      {"ends 0.0002 apart",
       {[] {
          // The gap is small but has to count as one: ends this far apart must not be pulled
          // together.
          return Line({2, 2}, {4, 2});
        },
        [] {
          return Line({4.0002, 2}, {4, 6});
        }},
       nullptr,
       "Multiple Paths Found - Please Limit Selection"},
      {"a lone line; circles and ellipses are no join's part",
       {[] {
          // With the circle and the ellipse left out, only one line remains. That is a different
          // failure from several separate paths, hence the other message.
          return Line({2, 2}, {4, 3});
        },
        [] { return std::make_unique<CCircle>(CFPoint(9, 9), CFPoint(4, 3), 0, 0, 0, 0); },
        [] {
          return std::make_unique<CEllipse>(CFPoint(14, 7), CFPoint(6, 7), CFPoint(10, 9), CFPoint(10, 5), 0,
                                            0, 0, 0);
        }},
       nullptr,
       "Could not find viable path."},
  };
  for (const JoinCase& test : cases) {
    SCOPED_TRACE(test.name);
    // The old pointers are dropped before DeleteAll destroys what they point to. Without this
    // AddAll would also record the objects of the case before.
    m_originals.clear();
    m_records.clear();
    m_harness.Objects().DeleteAll();
    m_boxes.ClearShown();
    AddAll(test.objects, true);
    // Read anew for each case, since the undo levels of earlier cases may still be there.
    const int level = Level();
    m_harness.TypeCommand(QStringLiteral("JN"));
    m_harness.ProcessEvents();
    EXPECT_EQ(m_harness.Processor().GetCurrentCommand(), nullptr);
    // Includes the originals that the join replaced, so that an undo does not bring them back
    // highlighted.
    for (CDrawObject* object : m_originals)
      EXPECT_FALSE(object->IsHighlighted());
    if (!test.check) {
      ASSERT_EQ(m_boxes.Shown().size(), 1u);
      EXPECT_EQ(m_boxes.Shown()[0].text, QString::fromLatin1(test.message));
      EXPECT_EQ(Level(), level);
      ExpectUnchanged();
      continue;
    }
    EXPECT_TRUE(m_boxes.Shown().empty());
    // Objects of other kinds are left as they were.
    const std::vector<CDrawObject*> live = Live();
    // The join replaces all its parts by one object. A failure here ends the whole test, because
    // the check below needs that object.
    ASSERT_EQ(live.size(), 1u);
    test.check(*live[0]);
    ExpectOneUndoLevel(level);
  }
}

TEST_F(BreakJoinTest, JoinedObjectTakesTheFirstObjectsProperties) {
  AddAll({[] {
            auto line = std::make_unique<CLine>(CFPoint(2, 2), CFPoint(5, 2), 3, RGB(13, 200, 77), 4, 2);
            return line;
          },
          [] {
            // Differs from the first line in layer, colour source and width, so a property taken
            // from the wrong line shows in the checks below.
            auto line = Line({5, 2}, {9, 2});
            line->SetColorByLayer(true);
            return line;
          }},
         true);
  m_harness.TypeCommand(QStringLiteral("JN"));
  m_harness.ProcessEvents();
  const std::vector<CDrawObject*> live = Live();
  ASSERT_EQ(live.size(), 1u);
  EXPECT_EQ(live[0]->GetLayer(), 3);
  EXPECT_EQ(live[0]->GetColor(), RGB(13, 200, 77));
  EXPECT_FALSE(live[0]->IsColorByLayer());
  EXPECT_EQ(live[0]->GetWidth(), 4);
}

TEST_F(BreakJoinTest, JoinedLineTakesTheObjectPickedLastByPointing) {
  AddAll({[] { return std::make_unique<CLine>(CFPoint(2, 2), CFPoint(5, 2), 0, RGB(13, 200, 77), 4, 2); },
          [] { return std::make_unique<CLine>(CFPoint(5, 2), CFPoint(9, 2), 0, RGB(1, 2, 3), 1, 0); }},
         false);
  // Picked one after the other, as the selection engine's pick does.
  m_harness.Document().InvalidateExtents();
  m_harness.ShowWorld(CFRect(0, 0, 20, 15));
  // The line drawn second is picked first. The line picked last is then also the first in the
  // drawing, so this half alone cannot tell pick order from drawing order; the second half, with
  // the picks swapped, can.
  ASSERT_NE(m_harness.View().PickToggle(CFPoint(7, 2), 0), nullptr);
  ASSERT_NE(m_harness.View().PickToggle(CFPoint(3, 2), 0), nullptr);
  m_harness.TypeCommand(QStringLiteral("JN"));
  m_harness.ProcessEvents();
  const std::vector<CDrawObject*> live = Live();
  ASSERT_EQ(live.size(), 1u);
  EXPECT_EQ(live[0]->GetColor(), RGB(13, 200, 77));
  EXPECT_EQ(live[0]->GetWidth(), 4);
  // Picked the other way round, the other line gives its properties.
  DocumentTestAccess::Objects(m_harness.Document()).DeleteAll();
  m_originals.clear();
  m_records.clear();
  AddAll({[] { return std::make_unique<CLine>(CFPoint(2, 2), CFPoint(5, 2), 0, RGB(13, 200, 77), 4, 2); },
          [] { return std::make_unique<CLine>(CFPoint(5, 2), CFPoint(9, 2), 0, RGB(1, 2, 3), 1, 0); }},
         false);
  m_harness.Document().InvalidateExtents();
  m_harness.ShowWorld(CFRect(0, 0, 20, 15));
  ASSERT_NE(m_harness.View().PickToggle(CFPoint(3, 2), 0), nullptr);
  ASSERT_NE(m_harness.View().PickToggle(CFPoint(7, 2), 0), nullptr);
  m_harness.TypeCommand(QStringLiteral("JN"));
  m_harness.ProcessEvents();
  const std::vector<CDrawObject*> again = Live();
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(again[0]->GetWidth(), 1);
  EXPECT_EQ(again[0]->GetColor(), RGB(1, 2, 3));
}

TEST_F(BreakJoinTest, JoinOfAContourAndAPolylineIsAContourAtItsLevel) {
  AddAll({[] {
            return Polyline({{2, 2}, {6, 2}, {6, 5}});
          },
          [] {
            auto contour = Polyline({{6, 5}, {9, 5}, {9, 8}});
            auto* curve = static_cast<CComplexCurve*>(contour.get());
            // Gives this curve the level 120 that GetContourInfo and the vertices' z are checked
            // for below. The other polyline gets none.
            curve->SetCurveFit(1, 120.0, false, 0.0, nullptr);
            curve->SetCurveType(CComplexCurve::kBulgePolyline);
            // The contour is second in the drawing, yet its colour is expected in the result: here
            // the contour goes before the first object.
            curve->SetColor(RGB(13, 200, 77));
            return contour;
          }},
         true);
  m_harness.TypeCommand(QStringLiteral("JN"));
  m_harness.ProcessEvents();
  const std::vector<CDrawObject*> live = Live();
  ASSERT_EQ(live.size(), 1u);
  auto* joined = dynamic_cast<CComplexCurve*>(live[0]);
  ASSERT_NE(joined, nullptr);
  double level = 0.0;
  EXPECT_TRUE(joined->GetContourInfo(level));
  EXPECT_EQ(level, 120.0);
  EXPECT_EQ(joined->GetCurveType(), CComplexCurve::kBulgePolyline);
  EXPECT_EQ(joined->GetColor(), RGB(13, 200, 77));
  // Two segments from each part: 4 + 3 from the polyline and 3 + 3 from the contour.
  EXPECT_NEAR(joined->GetLength(), 13.0, 1e-6);
  // Covers the vertices that came from the plain polyline too; they must be lifted to the
  // contour's level.
  for (int i = 0; i < joined->GetVertexCount(); ++i) {
    Point3D p;
    joined->Get3DVertex(p, i);
    EXPECT_EQ(p.z, 120.0) << i;
  }
}

// ---- Object break

struct BreakCase {
  const char* name;
  std::function<std::unique_ptr<CDrawObject>()> make;
  // The click that chooses the object. It is separate from the two break points, although some
  // cases use the same place for both.
  CFPoint pick;
  CFPoint first;
  CFPoint second;
  std::vector<double> lengths;  // of the pieces, in drawing order
};

TEST_F(BreakJoinTest, ObjectBreakLeavesThePiecesOutsideTheTwoPoints) {
  const CFPoint c(10.0, 7.0);
  // An ellipse's quarter by symmetry; the removed stretch runs counter-clockwise.
  const double ellipse = 4.0 * 4.0 * std::comp_ellint_2(std::sqrt(1.0 - 0.25));
  const std::vector<BreakCase> cases = {
      {"line, two inner points",
       [] {
         // The line runs from x = 2 to x = 12. Without the stretch from 5 to 8, pieces of 3 and 4
         // are left.
         return Line({2, 2}, {12, 2});
       },
       {4, 2},
       {5, 2},
       {8, 2},
       {3, 4}},
      {"line, inner point to beyond its end",
       [] {
         // The second point lies past the end at x = 12, so everything after x = 8 goes and a
         // single piece of 6 remains, with no empty second piece.
         return Line({2, 2}, {12, 2});
       },
       {4, 2},
       {8, 2},
       {13, 2},
       {6}},
      {"arc", [c] { return Arc(c, 4, 0, 180); }, {10, 11}, Polar(c, 4, 45), Polar(c, 4, 135), {M_PI, M_PI}},
      {"circle",
       [c] { return std::make_unique<CCircle>(c, CFPoint(13, 7), 0, 0, 0, 0); },
       {13, 7},
       {13, 7},
       {10, 10},
       {4.5 * M_PI}},
      {"ellipse",
       [] {
         // Half axes 4 and 2, so the circumference is 16 * E(sqrt(0.75)), about 19.38. The quarter
         // from (14, 7) to (10, 9) goes and about 14.53 is left.
         return std::make_unique<CEllipse>(CFPoint(14, 7), CFPoint(6, 7), CFPoint(10, 9), CFPoint(10, 5), 0,
                                           0, 0, 0);
       },
       {14, 7},
       {14, 7},
       {10, 9},
       {0.75 * ellipse}},
      {"bezier, points picked in reverse order",
       [] {
         // All control points lie on y = 2, so the bezier is a straight stretch of length 10. The
         // points come as 8 and then 5, yet the piece from the start is still expected first: 3,
         // then 4.
         return Bezier({2, 2}, {5, 2}, {9, 2}, {12, 2});
       },
       {10, 2},
       {8, 2},
       {5, 2},
       {3, 4}},
      {"polyline",
       [] {
         // The removed stretch goes round the corner, 4 along the first segment and 2 up the
         // second. Of the total 10, 2 is left at each end.
         return Polyline({{2, 2}, {8, 2}, {8, 6}});
       },
       {5, 2},
       {4, 2},
       {8, 4},
       {2, 2}},
  };
  for (const BreakCase& test : cases) {
    SCOPED_TRACE(test.name);
    m_originals.clear();
    m_records.clear();
    m_harness.Objects().DeleteAll();
    AddAll({test.make}, false);
    const int level = Level();
    m_harness.TypeCommand(QStringLiteral("OB"));
    m_harness.Click(test.pick);
    m_harness.Click(test.first);
    m_harness.Click(test.second);
    EXPECT_EQ(m_harness.Processor().GetCurrentCommand(), nullptr);
    const std::vector<CDrawObject*> live = Live();
    // The sizes must agree before the loop below uses the same index for both lists.
    ASSERT_EQ(live.size(), test.lengths.size());
    for (size_t i = 0; i < live.size(); ++i)
      EXPECT_NEAR(live[i]->GetLength(), test.lengths[i], 0.05) << i;
    ExpectOneUndoLevel(level);
  }
}

// Where what is left of a closed object starts: the removed stretch runs
// counter-clockwise from the first break point to the second. A circle's
// arc runs from the first point round the kept side to the second; an
// ellipse's arc runs counter-clockwise, from the second point to the first.
TEST_F(BreakJoinTest, ObjectBreakPutsTheNewStartOfAClosedObjectAtABreakPoint) {
  const CFPoint c(10.0, 7.0);
  struct ClosedCase {
    const char* name;
    std::function<std::unique_ptr<CDrawObject>()> make;
    CFPoint pick;
    CFPoint first;
    CFPoint second;
    // Chooses which break point is expected as the start of the remaining arc: the circle cases
    // set it, the ellipse cases do not.
    bool startsAtFirst;
    CFPoint kept;  // a point of the part that stays
  };
  const auto circle = [c] { return std::make_unique<CCircle>(c, CFPoint(13, 7), 0, 0, 0, 0); };
  const auto ellipse = [] {
    return std::make_unique<CEllipse>(CFPoint(14, 7), CFPoint(6, 7), CFPoint(10, 9), CFPoint(10, 5), 0, 0, 0, 0);
  };
  // The ellipse's point at parameter 45 degrees, about (12.83, 8.41): half axis 4 gives 4 *
  // sqrt(0.5) in x, and half axis 2 gives 2 * sqrt(0.5) = sqrt(2) in y.
  const CFPoint ellipseAt45(10 + 4 * std::sqrt(0.5), 7 + std::sqrt(2.0));
  const std::vector<ClosedCase> cases = {
      {"circle, a quarter removed", circle, {13, 7}, {13, 7}, {10, 10}, true, {7, 7}},
      {"circle, three quarters removed", circle, {13, 7}, {10, 10}, {13, 7}, true, Polar(c, 3, 45)},
      {"ellipse, a quarter removed", ellipse, {14, 7}, {14, 7}, {10, 9}, false, {6, 7}},
      {"ellipse, three quarters removed", ellipse, {14, 7}, {10, 9}, {14, 7}, false, ellipseAt45},
  };
  for (const ClosedCase& test : cases) {
    SCOPED_TRACE(test.name);
    m_originals.clear();
    m_records.clear();
    m_harness.Objects().DeleteAll();
    AddAll({test.make}, false);
    m_harness.TypeCommand(QStringLiteral("OB"));
    m_harness.Click(test.pick);
    m_harness.Click(test.first);
    m_harness.Click(test.second);
    EXPECT_EQ(m_harness.Processor().GetCurrentCommand(), nullptr);
    const std::vector<CDrawObject*> live = Live();
    ASSERT_EQ(live.size(), 1u);
    CFPoint start;
    CFPoint end;
    live[0]->GetStartPoint(start);
    live[0]->GetEndPoint(end);
    const CFPoint wantStart = test.startsAtFirst ? test.first : test.second;
    const CFPoint wantEnd = test.startsAtFirst ? test.second : test.first;
    EXPECT_NEAR(start.Distance(wantStart), 0.0, 1e-6) << start.x << ", " << start.y;
    EXPECT_NEAR(end.Distance(wantEnd), 0.0, 1e-6) << end.x << ", " << end.y;
    CFPoint onPiece;
    // Start and end alone would fit the removed part as well, since both parts share the same two
    // points. A point inside the kept part tells them apart.
    EXPECT_LT(live[0]->DistanceToPoint(test.kept, onPiece), 0.02) << "the kept part";
  }
}

TEST_F(BreakJoinTest, ObjectBreakKeepsTheObjectsOwnColour) {
  struct ColourCase {
    const char* name;
    bool byLayer;
    COLORREF color;
  };
  for (const ColourCase& test :
       {ColourCase{"by layer", true, RGB(255, 0, 0)}, ColourCase{"RGB", false, RGB(13, 200, 77)}}) {
    SCOPED_TRACE(test.name);
    // Each colour is tried twice on a new line: first broken off with Escape, then carried
    // through.
    for (bool cancel : {true, false}) {
      m_originals.clear();
      m_records.clear();
      m_harness.Objects().DeleteAll();
      AddAll({[&] {
               auto line = std::make_unique<CLine>(CFPoint(2, 2), CFPoint(12, 2), 0, test.color, 0, 0);
               if (test.byLayer)
                 line->SetColorByLayer(true);
               return line;
             }},
             false);
      m_harness.TypeCommand(QStringLiteral("OB"));
      m_harness.Click({4, 2});
      // The line was added without a highlight, so this one comes from the pick.
      EXPECT_TRUE(m_originals[0]->IsHighlighted());
      if (cancel) {
        // The preview of the pieces never reaches the drawing.
        m_harness.Click({5, 2});
        // Moves after the first break point, while the second is still open, so that a preview has
        // been shown and replaced before Escape.
        m_harness.MoveTo({9, 2});
        m_harness.MoveTo({10, 2});
        EXPECT_EQ(m_harness.ObjectCount(), 1);
        m_harness.PressEscape();
        EXPECT_FALSE(m_originals[0]->IsHighlighted());
        ExpectUnchanged();
        continue;
      }
      m_harness.Click({5, 2});
      m_harness.Click({8, 2});
      const std::vector<CDrawObject*> live = Live();
      ASSERT_EQ(live.size(), 2u);
      // The pieces must keep both the colour and where it comes from. A piece with the right RGB
      // value but a lost by-layer flag would pass the first check alone.
      for (CDrawObject* piece : live) {
        EXPECT_EQ(piece->GetColor(), test.color);
        EXPECT_EQ(piece->IsColorByLayer(), test.byLayer);
        EXPECT_FALSE(piece->IsHighlighted());
      }
    }
  }
}

TEST_F(BreakJoinTest, ObjectBreakTypedGapsAndCentreBreakOnALine) {
  struct GapCase {
    const char* name;
    QString typed;   // after the first point
    CFPoint second;  // clicked when nothing typed ends the command
    double firstLength;
  };
  const std::vector<GapCase> cases = {
      {"typed length 2 about the first point", QStringLiteral("2\r"), {}, 4.0},
      {"C, then the second point gives the gap length", QStringLiteral("C"), {8.5, 2}, 4.25},
  };
  for (const GapCase& test : cases) {
    SCOPED_TRACE(test.name);
    m_originals.clear();
    m_records.clear();
    m_harness.Objects().DeleteAll();
    AddAll({[] { return Line({2, 2}, {12, 2}); }}, false);
    // A copy by value, taken before the command starts; a pointer would show the changed settings
    // on both sides of the comparison.
    const Settings before = *GetSettingValues();
    m_harness.TypeCommand(QStringLiteral("OB"));
    m_harness.Click({7, 2});
    // The second click at the same place is the first break point. It is the middle of the line
    // from 2 to 12, so a gap centred on it leaves two equal pieces.
    m_harness.Click({7, 2});
    m_harness.Type(test.typed);
    m_harness.ProcessEvents();
    // A typed length ends the command by itself, whereas after C it still waits for a point, and
    // only then is the second click made.
    if (m_harness.Processor().GetCurrentCommand())
      m_harness.Click(test.second);
    EXPECT_EQ(m_harness.Processor().GetCurrentCommand(), nullptr);
    const std::vector<CDrawObject*> live = Live();
    ASSERT_EQ(live.size(), 2u);
    // Length 2 removes 6 to 8 and leaves 4 on each side. With C, the point at 8.5 is 1.5 from the
    // centre; that is the whole gap, from 6.25 to 7.75, and leaves 4.25.
    EXPECT_NEAR(live[0]->GetLength(), test.firstLength, kClick);
    EXPECT_NEAR(live[1]->GetLength(), test.firstLength, kClick);
    // The settings the command bent for the line come back.
    EXPECT_EQ(GetSettingValues()->OrthoMode, before.OrthoMode);
    EXPECT_EQ(GetSettingValues()->OrthoAngle, before.OrthoAngle);
    EXPECT_EQ(GetSettingValues()->CursorFree, before.CursorFree);
  }
}

// ---- Multi-break and intersection break

TEST_F(BreakJoinTest, MultiBreakCutsTheStretchBetweenTwoBreakLines) {
  struct MultiCase {
    const char* name;
    CFPoint a;
    CFPoint b;
    // The order of the break lines matters. A line from 3 to 7 crosses only the first and loses
    // its part beyond x = 5, but one from 7 to 12 crosses only the second and stays whole, though
    // 7 to 8 lies between them.
    std::vector<double> lengths;  // empty: the line stays
  };
  // Break lines x = 5 and x = 8, drawn bottom to top.
  const std::vector<MultiCase> cases = {
      {"crossed by both", {2, 5}, {12, 5}, {3, 4}},
      {"end between the break lines", {2, 6}, {6, 6}, {3}},
      {"crossed only by the second", {7, 7}, {12, 7}, {}},
      {"crossed only by the first", {3, 8}, {7, 8}, {2}},
      {"crossed at its very ends", {5, 9}, {8, 9}, {}},
  };
  for (const MultiCase& test : cases) {
    SCOPED_TRACE(test.name);
    m_originals.clear();
    m_records.clear();
    m_harness.Objects().DeleteAll();
    AddAll({[&] { return Line(test.a, test.b); }}, true);
    const int level = Level();
    m_harness.TypeCommand(QStringLiteral("UB"));
    m_harness.ProcessEvents();
    // Two clicks for each break line, the first line complete before the second is begun.
    for (const CFPoint& p : {CFPoint(5, 1), CFPoint(5, 12), CFPoint(8, 1), CFPoint(8, 12)})
      m_harness.Click(p);
    EXPECT_EQ(m_harness.Processor().GetCurrentCommand(), nullptr);
    // The untouched line is compared by its stored bytes.
    if (test.lengths.empty()) {
      EXPECT_EQ(Live().size(), 1u);
      EXPECT_EQ(Record(*m_originals[0]), m_records[0]);
      continue;
    }
    const std::vector<CDrawObject*> live = Live();
    ASSERT_EQ(live.size(), test.lengths.size());
    for (size_t i = 0; i < live.size(); ++i)
      EXPECT_NEAR(live[i]->GetLength(), test.lengths[i], kClick) << i;
    ExpectOneUndoLevel(level);
  }
}

TEST_F(BreakJoinTest, IntersectionBreakSplitsAtEveryMutualCrossing) {
  const CFPoint c(10.0, 7.0);
  struct CrossCase {
    const char* name;
    Objects objects;
    // A line or arc cut at n inner points gives n + 1 pieces, a closed object only n.
    size_t pieces;  // 0: nothing changes
  };
  const std::vector<CrossCase> cases = {
      {"two crossing lines",
       {[] {
          // The lines cross once, at (5, 5), and each falls into two.
          return Line({2, 2}, {8, 8});
        },
        [] {
          return Line({2, 8}, {8, 2});
        }},
       4},
      {"a line through a circle",
       {[] {
          // At y = 8 the line meets the circle at x = 10 - sqrt(8) and 10 + sqrt(8). Two cuts make
          // three pieces of the line and two arcs of the circle.
          return Line({5, 8}, {15, 8});
        },
        [c] { return std::make_unique<CCircle>(c, CFPoint(13, 7), 0, 0, 0, 0); }},
       5},
      {"a line, an arc and an ellipse crossing each other",
       {[] {
          // It meets the arc at (10, 10) and the ellipse at (10, 9) and (10, 5). With the two
          // crossings between arc and ellipse, the arc has three cuts and the closed ellipse four,
          // so each of the three objects gives four pieces.
          return Line({10, 1}, {10, 14});
        },
        [c] { return Arc(c, 3, 0, 180); },
        [] {
          return std::make_unique<CEllipse>(CFPoint(14, 7), CFPoint(6, 7), CFPoint(10, 9), CFPoint(10, 5), 0,
                                            0, 0, 0);
        }},
       // The line crosses both thrice, the arc and the ellipse cross twice.
       4 + 4 + 4},
      {"one object alone",
       {[] {
         return Line({2, 2}, {8, 8});
       }},
       0},
      {"two lines apart",
       {[] {
          return Line({2, 2}, {8, 2});
        },
        [] {
          return Line({2, 4}, {8, 4});
        }},
       0},
  };
  for (const CrossCase& test : cases) {
    SCOPED_TRACE(test.name);
    m_originals.clear();
    m_records.clear();
    m_harness.Objects().DeleteAll();
    AddAll(test.objects, true);
    const int level = Level();
    m_harness.TypeCommand(QStringLiteral("IB"));
    m_harness.ProcessEvents();
    if (test.pieces == 0) {
      // A command that finds nothing to split must not leave an empty undo level behind.
      EXPECT_EQ(Level(), level);
      ExpectUnchanged();
      continue;
    }
    double total = 0.0;
    // The originals are erased from view by now but can still be measured.
    for (CDrawObject* object : m_originals)
      total += object->GetLength();
    const std::vector<CDrawObject*> live = Live();
    ASSERT_EQ(live.size(), test.pieces);
    double pieces = 0.0;
    for (CDrawObject* piece : live)
      pieces += piece->GetLength();
    // Splitting removes nothing, so the pieces must add up to the originals. The count alone would
    // miss a lost stretch or one that is there twice.
    EXPECT_NEAR(pieces, total, 1e-3);
    ExpectOneUndoLevel(level);
  }
}

}  // namespace break_join_commands_test
