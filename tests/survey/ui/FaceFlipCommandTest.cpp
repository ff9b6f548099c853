// The face flip: the shared edge swapped for the other diagonal (and back again), the
// refusals that change nothing, and one undo step per flip.
#include "support/ProgramHarness.h"

#include "app/CVantroDoc.h"
#include "commands/CCommandProcessor.h"
#include "entities/CComplexCurve.h"
#include "entities/TerrainFaces.h"
#include "survey/terrain/surface/SurfaceFaces.h"
#include "survey/terrain/surface/SurfaceTin.h"
#include "survey/ui/FaceFlipCommand.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

namespace {

class FaceFlipCommandTest : public testing::Test {
protected:
  void AddFace(const std::vector<Point3D>& corners) {
    CDrawObjectArray faces;
    BuildSurfaceTin(faces, corners, {}, nullptr, {});
    ASSERT_EQ(faces.GetSize(), 1);
    harness.Objects().Add(faces.Detach(0));
  }

  QString Flip(CFPoint at) {
    CFaceFlipCommand command;
    command.AttachToProcessor(harness.Processor());
    return command.FlipAt(at);
  }

  // Whether some live face has the plan edge a-b.
  bool HasEdge(CFPoint a, CFPoint b) {
    for (CDrawObject* face : LiveSurfaceFaces(harness.Objects())) {
      for (int i = 0; i < 3; ++i) {
        const CFPoint p = face->Vertex(i), q = face->Vertex(i + 1);
        if ((p == a && q == b) || (p == b && q == a))
          return true;
      }
    }
    return false;
  }

  ProgramHarness harness;
};

TEST_F(FaceFlipCommandTest, SharedEdgeBecomesTheOtherDiagonalAndBack) {
  AddFace({{0, 0, 1}, {10, 0, 2}, {10, 10, 3}});
  AddFace({{0, 0, 1}, {10, 10, 3}, {0, 10, 4}});
  const std::vector<CDrawObject*> before = LiveSurfaceFaces(harness.Objects());
  EXPECT_EQ(Flip({5, 5.01}), QString());
  const std::vector<CDrawObject*> flipped = LiveSurfaceFaces(harness.Objects());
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
      const double z = p.x == 0 ? (p.y == 0 ? 1 : 4) : (p.y == 0 ? 2 : 3);
      EXPECT_EQ(p.z, z);
    }
    EXPECT_GT(FacePlaneNormal(*face).z, 0.0);
  }
  EXPECT_EQ(Flip({5.01, 5}), QString());
  EXPECT_TRUE(HasEdge({0, 0}, {10, 10}));
  // Each flip is its own step.
  ASSERT_TRUE(harness.Document().UndoLastLevel(false));
  ASSERT_TRUE(harness.Document().UndoLastLevel(false));
  EXPECT_EQ(LiveSurfaceFaces(harness.Objects()), before);
}

TEST_F(FaceFlipCommandTest, RefusalsChangeNothing) {
  // An arrow: the pair's outline turns both ways at (4, 4).
  AddFace({{0, 0, 1}, {10, 0, 2}, {4, 4, 3}});
  AddFace({{0, 0, 1}, {4, 4, 3}, {0, 10, 4}});
  const std::vector<CDrawObject*> before = LiveSurfaceFaces(harness.Objects());
  struct Case {
    CFPoint at;
    const char* message;
  };
  const Case cases[] = {
      {{2, 2.1}, "Shared quadrilateral of face pair not convex."},
      {{5, 0.01}, "Adjacent faces not found."},
      {{50, 50}, "3D Surface not found."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Flip(c.at), QString::fromLatin1(c.message));
    EXPECT_EQ(LiveSurfaceFaces(harness.Objects()), before);
  }
}

}  // namespace
