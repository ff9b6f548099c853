// Faces of a built surface as objects of the drawing: the build is one undo
// step, one face erased leaves the rest as they were and comes back with undo,
// a click inside a face picks that face, and nothing once it is erased, and a
// face stretched becomes an ordinary curve that undo takes back.
#include "support/ProgramHarness.h"

#include "app/CVantroDoc.h"
#include "app/DrawingTransaction.h"
#include "app/ui/CVantroView.h"
#include "commands/CCommandProcessor.h"
#include "config/Palette.h"
#include "drawing/NativeDrawingFile.h"
#include "entities/CPointObject.h"
#include "entities/CSurfaceFace.h"
#include "entities/DrawObjectTestSupport.h"
#include "entities/TerrainFaces.h"
#include "platform/MessageBoxService.h"
#include "support/EditExpectations.h"
#include "survey/terrain/surface/SurfaceFaces.h"
#include "survey/ui/TinCommands.h"
#include "util/CommandIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <typeinfo>

namespace surface_faces_in_drawing_test {

class SurfaceFacesInDrawingTest : public testing::Test {
protected:
  SurfaceFacesInDrawingTest() {
    m_harness.Set(&CConfiguration::_3DSurfaceLayer, 4);
    m_harness.Set(&CConfiguration::_3DSurfaceColor, ColorIndexToRGB(3));
    m_harness.Set(&CConfiguration::ShowTINSurfaceAsFill, 0);
    // The faces' layer is not the current one: every layer takes picks.
    m_harness.Set(&CConfiguration::AllLayerEdit, 1);
    m_harness.ShowWorld(CFRect(-2, -2, 22, 22));
  }

  // The points of a small hill.
  void AddHillPoints() {
    const Point3D points[] = {{0, 0, 1}, {20, 0, 2}, {20, 20, 3}, {0, 20, 4}, {9, 8, 12}, {14, 13, 7}};
    for (const Point3D& p : points)
      m_harness.Objects().Add(std::make_unique<CPointObject>(p.x, p.y, p.z, 0, 0, 0));
  }
  // Every point selected and built into a surface by ".S1".
  void BuildFromPoints() {
    for (const auto& object : m_harness.Objects())
      object->SetHighlighted(!IsSurfaceFace(*object));
    CSelectionTINCommand command;
    command.SetCommandId(CommandIds::kDotS1);
    command.AttachToProcessor(m_harness.Processor());
    EXPECT_TRUE(command.Start());
  }
  void BuildHill() {
    AddHillPoints();
    BuildFromPoints();
  }

  std::vector<CDrawObject*> Faces() { return LiveSurfaceFaces(m_harness.Objects()); }

  static CFPoint Centroid(const CDrawObject& face) {
    const CFPoint a = face.Vertex(0), b = face.Vertex(1), c = face.Vertex(2);
    return {(a.x + b.x + c.x) / 3.0, (a.y + b.y + c.y) / 3.0};
  }

  tv::ScriptedMessageBoxService m_boxes;
  tv::MessageBoxServiceScope m_boxScope{m_boxes};
  ProgramHarness m_harness;
};

TEST_F(SurfaceFacesInDrawingTest, TheBuildIsOneUndoStepThatGivesTheDrawingBack) {
  AddHillPoints();
  const QByteArray pointsOnly = LiveStoredRecords(m_harness.Objects());
  BuildFromPoints();
  ASSERT_EQ(Faces().size(), 6u);
  ASSERT_TRUE(m_harness.Document().UndoLastLevel(false));
  EXPECT_TRUE(Faces().empty());
  EXPECT_EQ(LiveStoredRecords(m_harness.Objects()), pointsOnly);
}

TEST_F(SurfaceFacesInDrawingTest, OneFaceErasedLeavesTheOthersAndComesBackWithUndo) {
  BuildHill();
  const std::vector<CDrawObject*> faces = Faces();
  ASSERT_EQ(faces.size(), 6u);
  const QByteArray whole = LiveStoredRecords(m_harness.Objects());
  CDrawObject* gone = faces[2];
  const QByteArray goneRecord = [&] {
    CDrawObjectPtrArray one(gone);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    CArchive archive(&buffer, CArchive::store);
    one.SerializeObjects(archive, kNativeOwnVersion);
    archive.Close();
    return bytes;
  }();
  ASSERT_EQ(m_harness.View().FindObject(Centroid(*gone), {}, false, false), gone);
  {
    DrawingTransaction erase = m_harness.Document().BeginTransaction(kUndoErase);
    erase.Erase(gone);
    erase.Commit();
  }
  EXPECT_TRUE(gone->IsErased());
  EXPECT_EQ(Faces().size(), 5u);
  // The list without it holds every other record as it was: the whole list
  // less one record (the count in front differs, and the erased record).
  const QByteArray rest = LiveStoredRecords(m_harness.Objects());
  EXPECT_EQ(rest.size(), whole.size() - (goneRecord.size() - 4));
  EXPECT_EQ(rest.mid(4), QByteArray(whole.mid(4)).replace(goneRecord.mid(4), QByteArray()));
  EXPECT_EQ(m_harness.View().FindObject(Centroid(*gone), {}, false, false), nullptr);
  ASSERT_TRUE(m_harness.Document().UndoLastLevel(false));
  EXPECT_FALSE(gone->IsErased());
  EXPECT_EQ(LiveStoredRecords(m_harness.Objects()), whole);
  EXPECT_EQ(m_harness.View().FindObject(Centroid(*gone), {}, false, false), gone);
}

TEST_F(SurfaceFacesInDrawingTest, AClickInsideAFacePicksThatFace) {
  BuildHill();
  const std::vector<CDrawObject*> faces = Faces();
  ASSERT_EQ(faces.size(), 6u);
  for (CDrawObject* face : faces) {
    SCOPED_TRACE(Centroid(*face).x);

    EXPECT_EQ(m_harness.View().FindObject(Centroid(*face), {}, false, false), face);
  }
}

// As the stretch commands change a face: a copy stretched replaces it.
TEST_F(SurfaceFacesInDrawingTest, AStretchedFaceIsACurveOfTheDrawingUntilUndo) {
  BuildHill();
  const std::vector<CDrawObject*> faces = Faces();
  ASSERT_EQ(faces.size(), 6u);
  for (CDrawObject* face : faces)
    ASSERT_NE(dynamic_cast<CSurfaceFace*>(face), nullptr);
  const QByteArray whole = LiveStoredRecords(m_harness.Objects());
  CDrawObject* original = faces[1];
  const CFPoint corner = original->Vertex(1);
  CFTransform up;
  up.TranslateXY(0.5, 0.25);
  const CFRect around(corner.x - 0.1, corner.y - 0.1, corner.x + 0.1, corner.y + 0.1);
  std::unique_ptr<CDrawObject> expected = original->Clone();
  expected->StretchInRect(up, around);
  {
    DrawingTransaction change = m_harness.Document().BeginTransaction(kUndoChange);
    std::unique_ptr<CDrawObject> copy = original->Clone();
    copy->StretchInRect(up, around);
    change.Modify(original, std::move(copy));
    change.Commit();
  }
  std::vector<CDrawObject*> after = Faces();
  ASSERT_EQ(after.size(), 6u);
  CDrawObject* stretched = nullptr;
  for (CDrawObject* face : after) {
    if (std::find(faces.begin(), faces.end(), face) == faces.end())
      stretched = face;
  }
  ASSERT_NE(stretched, nullptr);
  EXPECT_EQ(typeid(*stretched), typeid(CComplexCurve));
  EXPECT_EQ(stretched->Vertex(1), (CFPoint{corner.x + 0.5, corner.y + 0.25}));
  Point3D moved;
  Point3D was;
  stretched->Get3DVertex(moved, 1);
  original->Get3DVertex(was, 1);
  EXPECT_EQ(moved.z, was.z);
  EXPECT_EQ(RecordOf(*stretched, kNativeOwnVersion), RecordOf(*expected, kNativeOwnVersion));
  ASSERT_TRUE(m_harness.Document().UndoLastLevel(false));
  EXPECT_FALSE(original->IsErased());
  EXPECT_TRUE(static_cast<CSurfaceFace*>(original)->IsCompact());
  EXPECT_EQ(LiveStoredRecords(m_harness.Objects()), whole);
}

}  // namespace surface_faces_in_drawing_test
