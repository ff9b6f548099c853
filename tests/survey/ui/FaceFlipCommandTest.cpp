// The face flip: the shared edge swapped for the other diagonal (and back again), the
// refusals that change nothing, and one undo step per flip.
#include "support/ProgramHarness.h"

#include "app/CVantroDoc.h"
#include "commands/CCommandProcessor.h"
#include "entities/CComplexCurve.h"
#include "entities/ContourCapable.h"
#include "entities/ContourCurves.h"
#include "entities/TerrainFaces.h"
#include "survey/terrain/contours/ContourGeneration.h"
#include "survey/terrain/surface/SurfaceFaces.h"
#include "survey/terrain/surface/SurfaceTin.h"
#include "survey/ui/FaceFlipCommand.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Builds small triangulated surfaces, flips the edge near a plan point and compares the live faces
// and contours before and after. A point selects both the face under it and the edge to swap, so
// the tests place it just beside the edge they mean. Objects are compared by pointer, which means
// that an undo has to bring back the same objects and not equal copies. The contour test adds a
// second, separate surface to show that a flip leaves its contours alone.
class FaceFlipCommandTest : public testing::Test {
protected:
  // Takes three corners, so the triangulation must give exactly one face, which is then handed
  // over to the drawing. A failed ASSERT leaves only this helper, not the calling test.
  void AddFace(const std::vector<Point3D>& corners) {
    CDrawObjectArray faces;
    BuildSurfaceTin(faces, corners, {}, nullptr, {});
    ASSERT_EQ(faces.GetSize(), 1);
    m_harness.Objects().Add(faces.Detach(0));
  }

  // Gives an empty string when the flip succeeds and the refusal message otherwise. A new command
  // is used for each call, so no state passes from one flip to the next.
  QString Flip(CFPoint at) {
    CFaceFlipCommand command;
    command.AttachToProcessor(m_harness.Processor());
    return command.FlipAt(at);
  }

  // Whether some live face has the plan edge a-b.
  bool HasEdge(CFPoint a, CFPoint b) {
    for (CDrawObject* face : LiveSurfaceFaces(m_harness.Objects())) {
      for (int i = 0; i < 3; ++i) {
        // The index runs up to 3, so the edge back to the first corner is found only if the fourth
        // vertex repeats that corner. Both directions count, since neighbouring faces run along a
        // shared edge in opposite ways.
        const CFPoint p = face->Vertex(i), q = face->Vertex(i + 1);
        if ((p == a && q == b) || (p == b && q == a))
          return true;
      }
    }
    return false;
  }

  ProgramHarness m_harness;
};

TEST_F(FaceFlipCommandTest, SharedEdgeBecomesTheOtherDiagonalAndBack) {
  AddFace({{0, 0, 1}, {10, 0, 2}, {10, 10, 3}});
  AddFace({{0, 0, 1}, {10, 10, 3}, {0, 10, 4}});
  const std::vector<CDrawObject*> before = LiveSurfaceFaces(m_harness.Objects());
  // The point lies just above the shared diagonal from (0, 0) to (10, 10), inside the upper face
  // and away from the outer edges.
  EXPECT_EQ(Flip({5, 5.01}), QString());
  const std::vector<CDrawObject*> flipped = LiveSurfaceFaces(m_harness.Objects());
  ASSERT_EQ(flipped.size(), 2u);
  EXPECT_TRUE(HasEdge({10, 0}, {0, 10}));
  EXPECT_FALSE(HasEdge({0, 0}, {10, 10}));
  for (CDrawObject* face : flipped) {
    EXPECT_EQ(face->GetXDataInt(QStringLiteral("3F")), 1);
    EXPECT_TRUE(IsSurfaceFace(*face));
    // Corners keep their elevations, and the normals still point up.
    for (int i = 0; i < 4; ++i) {
      Point3D p;
      face->Get3DVertex(p, i);
      // The elevation follows from the plan corner alone: 1 at (0, 0), 2 at (10, 0), 3 at (10, 10)
      // and 4 at (0, 10). Corners mixed up by the flip would fail here.
      const double z = p.x == 0 ? (p.y == 0 ? 1 : 4) : (p.y == 0 ? 2 : 3);
      EXPECT_EQ(p.z, z);
    }
    EXPECT_GT(FacePlaneNormal(*face).z, 0.0);
  }
  // The diagonal now runs along x + y = 10 and this point has a sum of 10.01, so it again lies
  // just beside the shared edge.
  EXPECT_EQ(Flip({5.01, 5}), QString());
  EXPECT_TRUE(HasEdge({0, 0}, {10, 10}));
  // Each flip is its own step.
  ASSERT_TRUE(m_harness.Document().UndoLastLevel(false));
  ASSERT_TRUE(m_harness.Document().UndoLastLevel(false));
  EXPECT_EQ(LiveSurfaceFaces(m_harness.Objects()), before);
}

TEST_F(FaceFlipCommandTest, RefusalsChangeNothing) {
  // An arrow: the pair's outline turns both ways at (4, 4).
  AddFace({{0, 0, 1}, {10, 0, 2}, {4, 4, 3}});
  AddFace({{0, 0, 1}, {4, 4, 3}, {0, 10, 4}});
  const std::vector<CDrawObject*> before = LiveSurfaceFaces(m_harness.Objects());
  struct Case {
    CFPoint at;
    const char* message;
  };
  // The first point is beside the shared edge, but (4, 4) lies inside the line from (10, 0) to (0,
  // 10), so the other diagonal would leave the outline. The second is beside an outer edge with no
  // neighbour, and the third is over no face.
  const Case cases[] = {
      {{2, 2.1}, "Shared quadrilateral of face pair not convex."},
      {{5, 0.01}, "Adjacent faces not found."},
      {{50, 50}, "3D Surface not found."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Flip(c.at), QString::fromLatin1(c.message));
    EXPECT_EQ(LiveSurfaceFaces(m_harness.Objects()), before);
  }
}

// Contours at 1 of the live faces, polylines on layer 7, added to the drawing.
void AddContours(ProgramHarness& harness, const CFRect& within) {
  std::vector<CDrawObject*> faces;
  Box3D box;
  for (CDrawObject* face : LiveSurfaceFaces(harness.Objects())) {
    // A face is chosen by its first vertex alone, so the rectangle has to enclose a whole surface.
    if (!within.PtInRect(face->Vertex(0)))
      continue;
    faces.push_back(face);
    for (int i = 0; i < 3; ++i) {
      Point3D p;
      face->Get3DVertex(p, i);
      box.AddPoint(p);
    }
  }
  ContourPassStyle style;
  style.layer = 7;
  // Straight segments keep the contours on the faces; the later check of vertex elevations relies
  // on this.
  style.curve = false;
  CDrawObjectArray contours;
  int cancel = 0;
  GenerateContours(cancel, contours, 1.0, faces, box, style, 0.0, {});
  ASSERT_EQ(cancel, 0);
  ASSERT_FALSE(contours.IsEmpty());
  // Detaching from the end keeps the indices still to be visited valid.
  for (qsizetype i = contours.GetSize() - 1; i >= 0; --i)
    harness.Objects().Add(contours.Detach(i));
}

std::vector<CDrawObject*> LiveContours(ProgramHarness& harness) {
  std::vector<CDrawObject*> out;
  for (const auto& object : harness.Objects()) {
    // AsContour can give null for other objects, so it is tested before IsContour is asked.
    if (!object->IsErased() && object->AsContour() && object->AsContour()->IsContour())
      out.push_back(object.get());
  }
  return out;
}

TEST_F(FaceFlipCommandTest, ContoursAreTracedAgainOverTheNewDiagonal) {
  AddFace({{0, 0, 1}, {10, 0, 2}, {10, 10, 3}});
  AddFace({{0, 0, 1}, {10, 10, 3}, {0, 10, 4}});
  // A surface of its own further on, with contours of the same levels.
  AddFace({{30, 0, 1}, {40, 0, 2}, {40, 10, 3}});
  AddContours(m_harness, CFRect(-1, -1, 11, 11));
  AddContours(m_harness, CFRect(29, -1, 41, 11));
  const std::vector<CDrawObject*> before = LiveContours(m_harness);
  std::vector<CDrawObject*> far;
  std::set<double> nearLevels;
  for (CDrawObject* contour : before) {
    // The near surface ends at x = 10 and the far one starts at 30, so 20 separates their
    // contours.
    if (contour->Vertex(0).x > 20)
      far.push_back(contour);
    else
      nearLevels.insert(GetContourLevel(*contour));
  }
  ASSERT_FALSE(far.empty());
  // The near corners run from 1 to 4, and only 2 and 3 lie strictly between.
  ASSERT_EQ(nearLevels, (std::set<double>{2, 3}));

  ASSERT_EQ(Flip({5, 5.01}), QString());
  std::set<double> levels;
  int onFlipped = 0;
  for (CDrawObject* contour : LiveContours(m_harness)) {
    if (std::find(far.begin(), far.end(), contour) != far.end())
      continue;
    // Even a level that exists before and after must come as a new object. At the centre (5, 5)
    // the surface rises from (1 + 3) / 2 = 2 to (2 + 4) / 2 = 3, so the old lines no longer fit.
    EXPECT_EQ(std::find(before.begin(), before.end(), contour), before.end()) << "an old contour stayed";
    EXPECT_EQ(contour->GetLayer(), 7);
    const double level = GetContourLevel(*contour);
    levels.insert(level);
    // Every vertex lies at its level on the flipped faces: the contour follows the new diagonal.
    for (int i = 0; i < contour->GetVertexCount(); ++i) {
      const CFPoint p = contour->Vertex(i);
      bool found = false;
      for (CDrawObject* face : LiveSurfaceFaces(m_harness.Objects())) {
        Point3D on;
        // Only faces marked by the flip count. A vertex on the new diagonal belongs to both, and
        // the first match is enough.
        if (face->GetXDataInt(QStringLiteral("3F")) == 1 && ElevationOnFace(*face, p, on)) {
          EXPECT_NEAR(on.z, level, 1e-9) << "at " << p.x << ", " << p.y;
          found = true;
          break;
        }
      }
      EXPECT_TRUE(found) << "vertex off the flipped faces at " << p.x << ", " << p.y;
      ++onFlipped;
    }
  }
  EXPECT_EQ(levels, nearLevels);
  // Guards against a pass in which no new contour had a vertex to check.
  EXPECT_GT(onFlipped, 0);
  // The far contours share the levels 2 and 3 with the near ones, so replacing by level alone
  // would have erased them.
  for (CDrawObject* contour : far)
    EXPECT_FALSE(contour->IsErased()) << "a contour of the other surface went";

  // One undo gives back the old faces and the old contours.
  ASSERT_TRUE(m_harness.Document().UndoLastLevel(false));
  EXPECT_EQ(LiveContours(m_harness), before);
  EXPECT_FALSE(HasEdge({10, 0}, {0, 10}));
}

}  // namespace
