// The stored form of built surface faces: the records a build writes are pinned
// byte for byte (a change of how faces are held must not change them), and a
// list of them read back gives the same faces and writes the same bytes again.
#include "survey/terrain/surface/SurfaceTin.h"

#include "drawing/NativeDrawingFile.h"
#include "entities/CPointObject.h"
#include "entities/DrawObjectContext.h"
#include "entities/DrawObjectTestSupport.h"
#include "entities/TerrainFaces.h"
#include "survey/terrain/surface/SurfaceFaces.h"

#include <QCryptographicHash>
#include <QFile>

#include <cmath>
#include <random>

#include <gtest/gtest.h>

namespace surface_face_records_test {

// A small surface whose faces have distinct elevations and averaged normals.
CDrawObjectArray BuildFaces() {
  CDrawObjectArray owned;
  CDrawObjectPtrArray selection;
  const Point3D points[] = {{0, 0, 1}, {10, 0, 2.5}, {10, 10, 3}, {0, 10, 4.25}, {5, 4, 9}, {14, 6, -1.5}};
  for (const Point3D& p : points) {
    owned.Add(std::make_unique<CPointObject>(p.x, p.y, p.z, 0, 0, 0));
    selection.Add(owned.GetAt(owned.GetSize() - 1));
  }
  CDrawObjectArray faces;
  BuildSurfaceTinFromSelection(faces, selection, {0x00FF00, 10, 2, 3});
  return faces;
}

// One line a face: its stored type code and record in hexadecimal.
QByteArray RecordLines(CDrawObjectArray& faces) {
  QByteArray text;
  for (const auto& face : faces) {
    text += QByteArray::number(face->GetStoredTypeCode(kNativeOwnVersion)) + ' ' +
            RecordOf(*face, kNativeOwnVersion).toHex() + '\n';
  }
  return text;
}

QByteArray ListBytes(CDrawObjectArray& faces) {
  return StoreBytes([&](CArchive& ar) { faces.SerializeObjects(ar, kNativeOwnVersion); });
}

class SurfaceFaceRecordsTest : public testing::Test {
protected:
  TestDrawObjectContext m_context;
  ScopedDrawObjectContext m_scope{m_context};
};

// TRELVAR_ACCEPT_GOLDEN=1 rewrites the records instead (only after a reviewed
// change of the stored form, which no change of the faces in memory is).
TEST_F(SurfaceFaceRecordsTest, BuiltFacesWriteThePinnedRecords) {
  CDrawObjectArray faces = BuildFaces();
  ASSERT_EQ(faces.GetSize(), 5);
  const QByteArray actual = RecordLines(faces);
  ASSERT_FALSE(qgetenv("TRELVAR_TEST_DATA").isEmpty()) << "TRELVAR_TEST_DATA is not set";
  QFile file(qEnvironmentVariable("TRELVAR_TEST_DATA") + QStringLiteral("/survey/SurfaceFaceRecords.txt"));
  if (qEnvironmentVariableIntValue("TRELVAR_ACCEPT_GOLDEN") == 1) {
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << file.fileName().toStdString();
    file.write(actual);
    return;
  }
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "missing " << file.fileName().toStdString();
  const QList<QByteArray> expected = file.readAll().split('\n');
  const QList<QByteArray> lines = actual.split('\n');
  ASSERT_EQ(lines.size(), expected.size());
  for (qsizetype i = 0; i < lines.size(); ++i)
    EXPECT_EQ(lines[i].toStdString(), expected[i].toStdString()) << "face " << i;
}

TEST_F(SurfaceFaceRecordsTest, ReadBackFacesAreTheSameAndWriteTheSameBytes) {
  CDrawObjectArray faces = BuildFaces();
  const QByteArray stored = ListBytes(faces);
  CDrawObjectArray read;
  LoadBytes(stored, [&](CArchive& ar) { read.SerializeObjects(ar, kNativeOwnVersion); });
  ASSERT_EQ(read.GetSize(), faces.GetSize());
  for (qsizetype f = 0; f < faces.GetSize(); ++f) {
    SCOPED_TRACE(f);
    CDrawObject& built = *faces.GetAt(f);
    CDrawObject& loaded = *read.GetAt(f);
    EXPECT_TRUE(IsSurfaceFace(loaded));
    EXPECT_EQ(loaded.GetLayer(), built.GetLayer());
    EXPECT_EQ(loaded.GetColor(), built.GetColor());
    EXPECT_EQ(loaded.GetWidth(), built.GetWidth());
    ASSERT_EQ(loaded.GetVertexCount(), 4);
    for (int i = 0; i < 4; ++i) {
      Point3D a;
      Point3D b;
      built.Get3DVertex(a, i);
      loaded.Get3DVertex(b, i);
      EXPECT_EQ(b, a) << "corner " << i;
      EXPECT_EQ(GetFaceVertexNormal(loaded, i), GetFaceVertexNormal(built, i)) << "normal " << i;
    }
  }
  EXPECT_EQ(LiveSurfaceFaces(read).size(), size_t(faces.GetSize()));
  EXPECT_EQ(ListBytes(read), stored);
}

// A surface large enough to be built on several threads (the duplicate check,
// the normals, the faces), from points with repeats and near repeats: its
// saved list is pinned by its digest, written by the build before faces were
// held compactly. TRELVAR_ACCEPT_GOLDEN=1 rewrites it (see above).
TEST_F(SurfaceFaceRecordsTest, ALargeSurfaceWritesThePinnedList) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<double> u(0.0, 2000.0);
  std::vector<Point3D> spots;
  for (int i = 0; i < 70000; ++i) {
    const double x = 3.0e5 + u(rng);
    const double y = 6.0e6 + u(rng);
    spots.push_back({x, y, 80.0 + 0.004 * (x - 3.0e5) + 6.0 * std::sin(y * 0.003)});
  }
  for (int i = 0; i < 600; ++i) {
    const Point3D& p = spots[size_t(i) * 97];
    spots.push_back(p);                                              // a repeat
    spots.push_back({p.x + 3e-6, p.y - 2e-6, p.z + 1e-6});             // within the tolerance
    spots.push_back({p.x + (i % 2 == 0 ? 2e-5 : 3e-6), p.y, p.z + 0.5});  // apart in plan or height
  }
  CDrawObjectArray owned;
  CDrawObjectPtrArray selection;
  for (const Point3D& p : spots) {
    owned.Add(std::make_unique<CPointObject>(p.x, p.y, p.z, 0, 0, 0));
    selection.Add(owned.GetAt(owned.GetSize() - 1));
  }
  CDrawObjectArray faces;
  BuildSurfaceTinFromSelection(faces, selection, {0x00FF00, 10, 2, 3});
  ASSERT_GT(faces.GetSize(), 140000);
  const QByteArray actual = QByteArray::number(faces.GetSize()) + ' ' +
                            QCryptographicHash::hash(ListBytes(faces), QCryptographicHash::Sha256).toHex() + '\n';
  ASSERT_FALSE(qgetenv("TRELVAR_TEST_DATA").isEmpty()) << "TRELVAR_TEST_DATA is not set";
  QFile file(qEnvironmentVariable("TRELVAR_TEST_DATA") + QStringLiteral("/survey/SurfaceFaceListDigest.txt"));
  if (qEnvironmentVariableIntValue("TRELVAR_ACCEPT_GOLDEN") == 1) {
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << file.fileName().toStdString();
    file.write(actual);
    return;
  }
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "missing " << file.fileName().toStdString();
  EXPECT_EQ(actual.toStdString(), file.readAll().toStdString());
}

}  // namespace surface_face_records_test
