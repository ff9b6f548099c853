// Compact surface faces against the curve faces a build used to make: the same
// answers and records from one shared mesh, copies and vertex edits that turn a
// face into that curve, and extended values of its own kept after the face's.
#include "entities/CSurfaceFace.h"

#include "drawing/NativeDrawingFile.h"
#include "entities/CLayerTable.h"
#include "entities/CLinetypeMgr.h"
#include "entities/CPointObject.h"
#include "entities/DrawObjectContext.h"
#include "entities/DrawObjectTestSupport.h"
#include "entities/SurfaceFaceView.h"
#include "entities/TerrainFaces.h"
#include "geometry/DelaunayTriangulation.h"
#include "survey/terrain/surface/SurfaceTin.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <typeinfo>

namespace compact_surface_face_test {

// Holds surface faces that read their corners and normals from a shared mesh to the behaviour of
// stand-alone curves. Several tests build a small surface, make a curve twin from one face's mesh
// data, treat both alike and compare their serialized records. Copies come out as curves, and a
// vertex edit makes the face itself leave the mesh, so a twin has to be made before the edit. The
// later tests cover large builds, the blocks of memory that faces are made in, which outlive their
// handles while a face remains, and faces that take their style from another.
CDrawObjectArray BuildFaces() {
  CDrawObjectArray owned;
  CDrawObjectPtrArray selection;
  // Six points, five on the hull and (5, 4) inside, triangulate into 2 * 6 - 2 - 5 = 5 faces, the
  // count the first test expects. The elevations all differ, so a mixed-up corner shows in z.
  const Point3D points[] = {{0, 0, 1}, {10, 0, 2.5}, {10, 10, 3}, {0, 10, 4.25}, {5, 4, 9}, {14, 6, -1.5}};
  for (const Point3D& p : points) {
    owned.Add(std::make_unique<CPointObject>(p.x, p.y, p.z, 0, 0, 0));
    selection.Add(owned.GetAt(owned.GetSize() - 1));
  }
  CDrawObjectArray faces;
  BuildSurfaceTinFromSelection(faces, selection, {0x00FF00, 10, 2, 3});
  // The point objects in owned are destroyed on return, so the faces have to stand without them.
  return faces;
}

// Throws instead of returning null, so a face of the wrong type fails the running test with a
// message rather than crashing it. The reference is good only while the array keeps the face.
CSurfaceFace& Compact(CDrawObjectArray& faces, qsizetype i) {
  auto* face = dynamic_cast<CSurfaceFace*>(faces.GetAt(i));
  if (face == nullptr)
    throw std::logic_error("the build made no compact face");
  return *face;
}

// The curve face a build made before faces were compact, from the face's mesh.
std::unique_ptr<CComplexCurve> CurveTwin(const CSurfaceFace& face) {
  auto curve =
      std::make_unique<CComplexCurve>(face.GetLayer(), face.GetColor(), face.GetWidth(), face.GetLineType());
  Point3D corners[4];
  Point3D normals[4];
  // A face has three corners but the curve has four vertices: i % 3 sends slot 3 back to corner 0
  // and so closes the outline. One index serves both points and normals, which run parallel in the
  // mesh.
  for (int i = 0; i < 4; ++i) {
    const SurfaceMeshIndex index = face.CornerIndices()[size_t(i % 3)];
    corners[i] = face.Mesh()->points[index];
    normals[i] = face.Mesh()->normals[index];
  }
  curve->SetCurveType(CComplexCurve::kBulgePolyline);
  BuildSurfaceFace(*curve, corners, normals);
  curve->InvalidateExtents();
  return curve;
}

// Fixes the version, so two records differ only if the objects do. The object is not const because
// writing may change it for the moment, as it does with a compact face.
QByteArray Record(CDrawObject& object) {
  return RecordOf(object, kNativeOwnVersion);
}

CFTransform Shift(double dx, double dy) {
  CFTransform t;
  t.TranslateXY(dx, dy);
  return t;
}

class CompactSurfaceFaceTest : public testing::Test {
protected:
  // The context must be declared before the scope that refers to it: members are destroyed in
  // reverse order, so the scope ends while its context still exists.
  TestDrawObjectContext m_context;
  ScopedDrawObjectContext m_scope{m_context};
};

TEST_F(CompactSurfaceFaceTest, TheFacesOfABuildShareOneMeshAndAnswerAsTheirCurves) {
  CDrawObjectArray faces = BuildFaces();
  ASSERT_EQ(faces.GetSize(), 5);
  const SurfaceMesh* mesh = Compact(faces, 0).Mesh();
  ASSERT_NE(mesh, nullptr);
  for (qsizetype f = 0; f < faces.GetSize(); ++f) {
    SCOPED_TRACE(f);
    CSurfaceFace& face = Compact(faces, f);
    EXPECT_TRUE(face.IsCompact());
    EXPECT_EQ(face.Mesh(), mesh);
    // A compact face holds no extended values of its own until some are set; the same check after
    // the write below shows that writing leaves none behind.
    EXPECT_EQ(face.FindXDataMgr(), nullptr);
    std::unique_ptr<CComplexCurve> twin = CurveTwin(face);
    EXPECT_TRUE(IsSurfaceFace(face));
    EXPECT_EQ(face.GetTypeCode(), twin->GetTypeCode());
    EXPECT_TRUE(face.HasAll3DPoints());
    std::vector<Point3D> ours;
    std::vector<Point3D> theirs;
    face.Get3DPoints(ours);
    twin->Get3DPoints(theirs);
    EXPECT_EQ(ours, theirs);
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(GetFaceVertexNormal(face, i), GetFaceVertexNormal(*twin, i)) << "normal " << i;
    EXPECT_EQ(face.Extents(), twin->Extents());
    EXPECT_EQ(face.GetArea(), twin->GetArea());
    // The mean of the three distinct corners lies strictly inside the triangle, so neither
    // elevation lookup has to decide a point on an edge.
    const CFPoint inside = {(ours[0].x + ours[1].x + ours[2].x) / 3.0,
                            (ours[0].y + ours[1].y + ours[2].y) / 3.0};
    Point3D a;
    Point3D b;
    ASSERT_TRUE(ElevationOnFace(face, inside, a));
    ASSERT_TRUE(ElevationOnFace(*twin, inside, b));
    EXPECT_EQ(a, b);
    CFPoint nearest;
    EXPECT_EQ(face.DistanceToPoint(inside, nearest), twin->DistanceToPoint(inside, nearest));
    // The write lends the face its values for the moment only.
    EXPECT_EQ(Record(face), Record(*twin));
    EXPECT_EQ(face.FindXDataMgr(), nullptr);
    EXPECT_TRUE(face.IsCompact());
  }
}

TEST_F(CompactSurfaceFaceTest, ACopyIsTheOrdinaryCurveFace) {
  CDrawObjectArray faces = BuildFaces();
  CSurfaceFace& face = Compact(faces, 1);
  // The twin takes only layer, colour, width and line type from the face, so it is not
  // highlighted. Equal records below therefore show that highlighting does not get into a copy's
  // record.
  face.SetHighlighted(true);
  const std::unique_ptr<CComplexCurve> twin = CurveTwin(face);
  struct Case {
    const char* name;
    std::function<std::unique_ptr<CDrawObject>()> copy;
    CFTransform moved;
  };
  const CFTransform shift = Shift(3.0, -2.0);
  // The plain copies carry a default transform, so that one expression, the twin's
  // CloneTransformed, gives the expected object for all three.
  const Case cases[] = {
      {"clone", [&] { return face.Clone(); }, CFTransform()},
      {"duplicate", [&] { return face.Duplicate(); }, CFTransform()},
      {"transformed clone", [&] { return face.CloneTransformed(shift); }, shift},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<CDrawObject> copy = c.copy();
    ASSERT_NE(copy, nullptr);
    const CDrawObject& made = *copy;
    // typeid of a reference to a polymorphic object names its exact dynamic type, where a
    // dynamic_cast would also accept a derived class.
    EXPECT_EQ(typeid(made), typeid(CComplexCurve));
    EXPECT_TRUE(IsSurfaceFace(*copy));
    std::unique_ptr<CDrawObject> expected = twin->CloneTransformed(c.moved);
    EXPECT_EQ(Record(*copy), Record(*expected));
  }
  EXPECT_TRUE(face.IsCompact());
}

TEST_F(CompactSurfaceFaceTest, VertexEditsTurnTheFaceIntoItsCurve) {
  struct Case {
    const char* name;
    std::function<void(CDrawObject&)> edit;
  };
  // Each edit goes through the CDrawObject interface, so the same lambda runs on the face and on
  // its twin.
  const Case cases[] = {
      {"grip moved", [](CDrawObject& o) { o.MoveGrip(1, {11.0, 1.0}); }},
      {"corner with a new elevation",
       [](CDrawObject& o) { o.Set3DVertex(2, o.Vertex(2).x, o.Vertex(2).y, 40.0); }},
      {"moved", [](CDrawObject& o) { EXPECT_TRUE(o.Move(Shift(5.0, 7.0))); }},
      {"rotated", [](CDrawObject& o) { o.Rotate(0.3); }},
      {"scaled", [](CDrawObject& o) { o.ScaleXY({2.0, 0.5}); }},
      {"reversed", [](CDrawObject& o) { o.Reverse(); }},
      {"stretched about a corner",
       [](CDrawObject& o) {
         // The corner is copied before the stretch changes it. The rectangle reaches 0.5 to each
         // side and the surface's points are more than 5 apart, so it takes in this corner alone;
         // vertex 1 is also not the one repeated to close the outline.
         const CFPoint v = o.Vertex(1);
         o.StretchInRect(Shift(1.0, 1.0), CFRect(v.x - 0.5, v.y - 0.5, v.x + 0.5, v.y + 0.5));
       }},
      {"transformed", [](CDrawObject& o) { o.Transform(Shift(-4.0, 2.0)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The surface is built anew for each case, because an edited face does not become compact
    // again for the next one.
    CDrawObjectArray faces = BuildFaces();
    CSurfaceFace& face = Compact(faces, 2);
    // The twin has to be made before the edit: it reads the face's mesh, and Mesh() is null
    // afterwards.
    std::unique_ptr<CComplexCurve> twin = CurveTwin(face);
    c.edit(face);
    c.edit(*twin);
    EXPECT_FALSE(face.IsCompact());
    EXPECT_EQ(face.Mesh(), nullptr);
    // The others stay on the mesh.
    EXPECT_TRUE(Compact(faces, 0).IsCompact());
    // Compared with the twin rather than with true: whether an edited outline still counts as a
    // surface face is the curve's answer to give.
    EXPECT_EQ(IsSurfaceFace(face), IsSurfaceFace(*twin));
    EXPECT_EQ(Record(face), Record(*twin));
    Point3D ours;
    Point3D theirs;
    face.Get3DVertex(ours, 2);
    twin->Get3DVertex(theirs, 2);
    EXPECT_EQ(ours, theirs);
  }
}

TEST_F(CompactSurfaceFaceTest, ValuesOfItsOwnFollowTheFaceValuesAsOnTheCurve) {
  CDrawObjectArray faces = BuildFaces();
  CSurfaceFace& face = Compact(faces, 3);
  std::unique_ptr<CComplexCurve> twin = CurveTwin(face);
  for (CDrawObject* object : {static_cast<CDrawObject*>(&face), static_cast<CDrawObject*>(twin.get())}) {
    object->SetColorByLayer(true);
    object->SetXDataString(QStringLiteral("NOTE"), 0, QStringLiteral("kept"));
  }
  // Unlike a vertex edit, setting extended values or colour by layer leaves the face on the mesh.
  EXPECT_TRUE(face.IsCompact());
  EXPECT_EQ(Record(face), Record(*twin));
  EXPECT_TRUE(face.IsColorByLayer());
  // Two entries for the two calls above. The values that mark a surface face are not counted here,
  // though the record carries them as the twin's does.
  EXPECT_EQ(face.FindXDataMgr()->GetSize(), 2);
  EXPECT_EQ(Record(*face.Clone()), Record(*twin));
  // Leaving the mesh without any edit must change nothing that can be seen: same record, still a
  // surface face, and its own values kept.
  face.Detach();
  EXPECT_EQ(Record(face), Record(*twin));
  EXPECT_TRUE(IsSurfaceFace(face));
  EXPECT_TRUE(face.IsColorByLayer());
}

TEST_F(CompactSurfaceFaceTest, ARecordReadIntoAFaceMakesItThatCurve) {
  CDrawObjectArray faces = BuildFaces();
  std::unique_ptr<CComplexCurve> other = CurveTwin(Compact(faces, 4));
  const QByteArray stored = Record(*other);
  CSurfaceFace& face = Compact(faces, 0);
  // The version has to be set before Serialize, to the one Record wrote with, or the bytes would
  // be read by another version's layout.
  face.SetFileVersion(kNativeOwnVersion);
  // The record comes from face 4 and is read into face 0, so the face must give up its own corners
  // and not merely keep equal ones.
  LoadBytes(stored, [&](CArchive& ar) { face.Serialize(ar); });
  EXPECT_FALSE(face.IsCompact());
  EXPECT_EQ(Record(face), stored);
}

// Enough faces to be made in several parts: each face is its triangle, in
// the triangulation's order, on the one mesh.
class ManyFacedBuildTest : public CompactSurfaceFaceTest, public testing::WithParamInterface<size_t> {};

// Two blocks and more, over the threads' parts.
INSTANTIATE_TEST_SUITE_P(PointCounts, ManyFacedBuildTest, testing::Values(34000, 70000));

TEST_P(ManyFacedBuildTest, AManyFacedBuildKeepsTheTriangulationsOrderAndStyle) {
  // The fixed seed gives the same points on every run of one standard library. The braced list
  // below draws x, y and z in that order, since its elements are evaluated left to right.
  std::mt19937 rng(5);
  std::uniform_real_distribution<double> u(0.0, 1000.0);
  std::vector<Point3D> points(GetParam());
  std::vector<CFPoint> plan;
  Box3D box;
  for (Point3D& p : points) {
    p = {u(rng), u(rng), u(rng) / 10.0};
    plan.push_back({p.x, p.y});
    box.AddPoint(p);
  }
  CDrawObjectArray faces;
  const SurfaceTinReport report = BuildSurfaceTin(faces, points, {}, nullptr, {0x00FF00, 10, 2, 3});
  // A second triangulation of the same plan points in the same order serves as the reference for
  // the faces' order and corners.
  const DelaunayResult tin = TriangulateDelaunay(plan, {});
  // n points with h on the hull give 2n - 2 - h triangles, so 34,000 points make nearly 68,000,
  // just enough to pass this bound.
  ASSERT_GT(tin.triangles.size(), 65536u);
  ASSERT_EQ(size_t(faces.GetSize()), tin.triangles.size());
  const SurfaceMesh* mesh = Compact(faces, 0).Mesh();
  // Mismatches are counted and checked once, as a check for each face could print more than a
  // hundred thousand failures.
  size_t wrong = 0;
  for (size_t k = 0; k < tin.triangles.size(); ++k) {
    const CSurfaceFace& face = Compact(faces, qsizetype(k));
    const ITRIANGLE& t = tin.triangles[k];
    // The mesh numbers the points its own way: the corners are compared as points.
    const std::array<Point3D, 3> expected{points[size_t(t.p1)], points[size_t(t.p3)], points[size_t(t.p2)]};
    const auto cornerPoint = [&](int i) { return mesh->points[face.CornerIndices()[size_t(i)]]; };
    const bool sameCorners =
        cornerPoint(0) == expected[0] && cornerPoint(1) == expected[1] && cornerPoint(2) == expected[2];
    if (face.Mesh() != mesh || !sameCorners || face.Vertex(3) != face.Vertex(0) ||
        face.GetColor() != COLORREF(0x00FF00) || face.GetLayer() != 10 || face.GetWidth() != 2)
      ++wrong;
  }
  EXPECT_EQ(wrong, 0u);
  EXPECT_EQ(report.extents.GetMin(), box.GetMin());
  EXPECT_EQ(report.extents.GetMax(), box.GetMax());
  // The shortest edge over all parts is the one pass's: the first of the smallest.
  double shortest = std::numeric_limits<double>::infinity();
  CFPoint shortestEdge;
  for (const ITRIANGLE& t : tin.triangles) {
    const CFPoint& a = plan[size_t(t.p1)];
    const CFPoint& b = plan[size_t(t.p2)];
    const CFPoint& c = plan[size_t(t.p3)];
    for (const CFPoint& edge : {CFPoint(a.x - b.x, a.y - b.y), CFPoint(b.x - c.x, b.y - c.y),
                                CFPoint(c.x - a.x, c.y - a.y)}) {
      // The strict comparison keeps the first of equally short edges. Squared lengths are enough
      // to choose by; the root is taken once, for the winning edge, so that the result can be
      // compared exactly.
      if (edge.x * edge.x + edge.y * edge.y < shortest) {
        shortest = edge.x * edge.x + edge.y * edge.y;
        shortestEdge = edge;
      }
    }
  }
  EXPECT_EQ(report.closestVertices, std::hypot(shortestEdge.x, shortestEdge.y));
}

TEST_F(CompactSurfaceFaceTest, ABlockLivesUntilTheLastOfItsFacesIsGoneInAnyOrder) {
  // ASan reports a face whose memory went with its block before the face did.
  const std::array<std::array<size_t, 3>, 6> orders{
      {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}}};
  for (const std::array<size_t, 3>& order : orders) {
    SCOPED_TRACE(testing::Message() << order[0] << order[1] << order[2]);
    auto mesh = std::make_shared<SurfaceMesh>();
    mesh->points = {{0, 0, 1}, {10, 0, 2}, {10, 10, 3}, {0, 10, 4}};
    mesh->normals.assign(4, {0, 0, 1});
    // A weak pointer watches the mesh without keeping it alive. The mesh is moved into the block
    // below, so the test holds no owning pointer of its own.
    const std::weak_ptr<const SurfaceMesh> watch = mesh;
    const std::array<std::array<SurfaceMeshIndex, 3>, 3> corners{{{0, 2, 1}, {0, 3, 2}, {1, 3, 2}}};
    std::array<std::unique_ptr<CSurfaceFace>, 3> made;
    {
      CSurfaceFace::BlockHandle block = CSurfaceFace::MakeBlock(std::move(mesh), 3);
      for (size_t i = 0; i < 3; ++i)
        made[i] = CSurfaceFace::Make(*block, corners[i], 1, 2, 3, 4);
      // The block has room for three faces, so a fourth is refused with null. The handle goes at
      // the end of this scope, and from then on only the faces keep the block.
      EXPECT_EQ(CSurfaceFace::Make(*block, corners[0], 1, 2, 3, 4), nullptr);
    }
    // An edited face is a curve, still in its block's memory.
    made[1]->SetVertex(1, {5, 5});
    EXPECT_FALSE(made[1]->IsCompact());
    for (const size_t i : order) {
      // In the orders 0, 2, 1 and 2, 0, 1 the edited face is the last one left, and the mesh must
      // still be there for it. The pointers from lock() below are temporaries that end with their
      // statement, so they do not delay the release.
      ASSERT_FALSE(watch.expired());
      const CSurfaceFace& face = *made[i];
      EXPECT_EQ(face.Vertex(0), CFPoint(watch.lock()->points[corners[i][0]].x,
                                        watch.lock()->points[corners[i][0]].y));
      EXPECT_EQ(face.Vertex(1), i == 1 ? CFPoint(5, 5)
                                       : CFPoint(watch.lock()->points[corners[i][1]].x,
                                                 watch.lock()->points[corners[i][1]].y));
      EXPECT_EQ(face.Vertex(3), face.Vertex(0));
      made[i].reset();
    }
    EXPECT_TRUE(watch.expired());
  }
  EXPECT_EQ(CSurfaceFace::MakeBlock(nullptr, 3), nullptr);
  EXPECT_EQ(CSurfaceFace::MakeBlock(std::make_shared<SurfaceMesh>(), 0), nullptr);
}

// A block asked for more than it can hold takes its most; faces of a full
// block and of the next, made side by side, each answer from their own mesh
// (a face finds its block from its address, at the far end of the room too).
TEST_F(CompactSurfaceFaceTest, AFullBlockAndTheNextEachServeTheirOwnFaces) {
  // The elevation tells the meshes apart: a face that found the wrong block would answer with the
  // other block's z.
  const auto meshAt = [](double z) {
    auto mesh = std::make_shared<SurfaceMesh>();
    mesh->points = {{0, 0, z}, {10, 0, z}, {10, 10, z}};
    mesh->normals.assign(3, {0, 0, 1});
    return mesh;
  };
  const std::array<SurfaceMeshIndex, 3> corners{0, 2, 1};
  const size_t most = CSurfaceFace::MaxBlockFaces();
  ASSERT_GT(most, 1000u);
  CSurfaceFace::BlockHandle full = CSurfaceFace::MakeBlock(meshAt(1.0), most + 5);
  CSurfaceFace::BlockHandle next = CSurfaceFace::MakeBlock(meshAt(2.0), 2);
  std::vector<std::unique_ptr<CSurfaceFace>> inFull;
  // The loop ends only when Make returns null for a full block, so the count that follows is the
  // block's true capacity.
  while (std::unique_ptr<CSurfaceFace> face = CSurfaceFace::Make(*full, corners, 1, 2, 3, 4))
    inFull.push_back(std::move(face));
  EXPECT_EQ(inFull.size(), most);
  std::unique_ptr<CSurfaceFace> inNext = CSurfaceFace::Make(*next, corners, 1, 2, 3, 4);
  // Both handles go before any face is asked, so the answers below come from blocks kept alive by
  // their faces alone.
  full.reset();
  next.reset();
  for (const size_t i : {size_t(0), most / 2, most - 1}) {
    Point3D p;
    inFull[i]->Get3DVertex(p, 0);
    EXPECT_EQ(p.z, 1.0) << i;
  }
  Point3D q;
  inNext->Get3DVertex(q, 2);
  EXPECT_EQ(q.z, 2.0);
}

TEST_F(CompactSurfaceFaceTest, AFaceMadeLikeAnotherHasItsStyleAndRecordAsIfMadeWithIt) {
  // Named layers and linetypes: the names are what a copy of the style must carry.
  m_context.Layers().SetLayerName(5, QStringLiteral("ground"));
  m_context.Layers().SetLayerName(6, QStringLiteral("other"));
  const QString lineTypeName = m_context.Linetypes().GetLinetypeName(2);
  // An empty name would let the name comparison further down pass even if the copy had lost it.
  ASSERT_FALSE(lineTypeName.isEmpty());
  auto mesh = std::make_shared<SurfaceMesh>();
  mesh->points = {{0, 0, 1}, {10, 0, 2}, {10, 10, 3}, {0, 10, 4}};
  mesh->normals.assign(4, {0, 0, 1});
  const std::array<SurfaceMeshIndex, 3> firstCorners{0, 2, 1};
  const std::array<SurfaceMeshIndex, 3> corners{0, 3, 2};
  // The mesh is passed by copy here, since two blocks share it. This block's three places are used
  // up exactly by first, made and afterChange.
  CSurfaceFace::BlockHandle block = CSurfaceFace::MakeBlock(mesh, 3);
  CSurfaceFace::BlockHandle otherBlock = CSurfaceFace::MakeBlock(mesh, 1);
  std::unique_ptr<CSurfaceFace> first = CSurfaceFace::Make(*block, firstCorners, 5, 0x00FF00, 7, 2);
  std::unique_ptr<CSurfaceFace> made = CSurfaceFace::Make(*block, corners, 5, 0x00FF00, 7, 2);
  // The model lives in another block, so the style has to be carried across. That block holds one
  // face, which is why the next call returns null.
  std::unique_ptr<CSurfaceFace> like = CSurfaceFace::MakeLike(*otherBlock, corners, *first);
  ASSERT_NE(like, nullptr);
  EXPECT_EQ(CSurfaceFace::MakeLike(*otherBlock, corners, *first), nullptr);
  EXPECT_EQ(like->GetLayer(), 5);
  EXPECT_EQ(like->GetLayerName(), QStringLiteral("ground"));
  EXPECT_EQ(like->GetLineType(), made->GetLineType());
  EXPECT_EQ(like->GetLineTypeName(), lineTypeName);
  EXPECT_EQ(like->GetColor(), COLORREF(0x00FF00));
  EXPECT_EQ(like->GetWidth(), 7);
  EXPECT_EQ(like->GetFileVersion(), made->GetFileVersion());
  EXPECT_EQ(like->CornerIndices(), corners);
  EXPECT_EQ(Record(*like), Record(*made));
  // The copied style is the like face's own: a later change of it is not shared.
  first->SetLayer(6);
  EXPECT_EQ(like->GetLayerName(), QStringLiteral("ground"));
  // The style is read at the time of the call: first is on layer 6 by now, so this face gets that
  // layer's name while the earlier one keeps its own.
  std::unique_ptr<CSurfaceFace> afterChange = CSurfaceFace::MakeLike(*block, corners, *first);
  EXPECT_EQ(afterChange->GetLayerName(), QStringLiteral("other"));
}

}  // namespace compact_surface_face_test
