// The raster image and OLE object records in the native versions (through
// the object list, so the factory makes them), records of other programs'
// forms, damaged records refused, and the geometry: corners, transforms,
// picks, windows, snap points, pages and the OLE rectangle's fit.
#include "images/CBitmapObject.h"
#include "images/COLEObject.h"

#include "entities/DrawObjectArray.h"
#include "entities/DrawObjectContext.h"
#include "entities/DrawObjectTestSupport.h"
#include "entities/ObjectList.h"
#include "entities/SnapCandidates.h"
#include "images/ImageKinds.h"
#include "images/ImageTestFiles.h"
#include "platform/Exceptions.h"
#include "support/GeometryExpectations.h"
#include "util/EntityTypeCodes.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <numbers>

namespace cbitmapobject_test {

using namespace image_test_files;

constexpr double kQuarterTurn = std::numbers::pi / 2.0;

class ImageRecords : public ::testing::Test {
protected:
  ImageRecords() : m_scope(m_context) { RegisterImageKinds(); }

  std::unique_ptr<CDrawObject> ThroughList(const CDrawObject& object, int version) {
    CDrawObjectArray list;
    list.Add(object.Clone());
    const QByteArray bytes = StoreBytes([&](CArchive& ar) { list.SerializeObjects(ar, version); });
    m_context.Document().SetFileVersion(version);
    CDrawObjectArray read;
    LoadBytes(bytes, [&](CArchive& ar) { read.SerializeObjects(ar, version); });
    return read.GetSize() == 1 ? read.Detach(0) : nullptr;
  }

  // An image with data and every stored value set, without a file behind it.
  static std::unique_ptr<CBitmapObject> Rich() {
    auto image = std::make_unique<CBitmapObject>();
    image->SetVertex(0, CFPoint(5, 6));
    image->SetSize(CFSize(40, 30));
    image->SetAngle(0.5);
    image->SetFileName(QStringLiteral("/plans/site.png"));
    image->SetFileData(Encoded(Pattern(8, 6), "png"));
    image->SetFade(0.35);
    image->SetFrameRect(CFRect(1, 2, 3, 4));
    image->SetLayer(3);
    return image;
  }

  TestDrawObjectContext m_context;
  ScopedDrawObjectContext m_scope;
};

TEST_F(ImageRecords, EveryVersionKeepsWhatItStores) {
  const std::unique_ptr<CBitmapObject> rich = Rich();
  for (int version = 2; version <= 11; ++version) {
    SCOPED_TRACE(version);
    std::unique_ptr<CDrawObject> object = ThroughList(*rich, version);
    ASSERT_TRUE(object);
    ASSERT_EQ(object->GetTypeCode(), EntityType::kRasterImage);
    const auto& read = static_cast<const CBitmapObject&>(*object);
    EXPECT_EQ(read.GetFileData(), rich->GetFileData());
    EXPECT_EQ(read.GetFileName(), rich->GetFileName());
    EXPECT_EQ(read.Vertex(0), CFPoint(5, 6));
    EXPECT_EQ(read.GetSize(), CFSize(40, 30));
    EXPECT_EQ(read.GetAngle(), 0.5);
    // The frame from version 4, fade and page from version 5.
    EXPECT_EQ(read.GetFrameRect(), version >= 4 ? CFRect(1, 2, 3, 4) : read.Extents());
    EXPECT_EQ(read.GetFade(), version >= 5 ? 0.35 : 0.0);
    EXPECT_EQ(read.GetPixelWidth(), 8);
  }
}

TEST_F(ImageRecords, AnImageWithoutDataStoresOneByteThatDrawsNothing) {
  CBitmapObject empty;
  empty.SetSize(CFSize(2, 2));
  const QByteArray record = RecordOf(empty, 11);
  EXPECT_TRUE(record.endsWith(QByteArray("\x01\x00\x00\x00\x01", 5)));
  std::unique_ptr<CDrawObject> read = ThroughList(empty, 11);
  ASSERT_TRUE(read);
  const auto& image = static_cast<const CBitmapObject&>(*read);
  EXPECT_EQ(image.GetFileData(), QByteArray(1, '\x01'));
  EXPECT_EQ(image.GetPixelWidth(), 0);
  EXPECT_FALSE(image.EnsureImage());
}

TEST_F(ImageRecords, OtherFormsOfTheRecordAreRead) {
  const std::unique_ptr<CBitmapObject> rich = Rich();
  // A record whose first text is no tag names the file itself.
  QByteArray record = RecordOf(*rich, 3);
  CBitmapObject oldForm;
  oldForm.SetFileVersion(3);
  LoadBytes(record, [&](CArchive& ar) { oldForm.Serialize(ar); });
  EXPECT_EQ(oldForm.GetFileName(), QStringLiteral("/plans/site.png"));
  EXPECT_EQ(oldForm.GetFade(), 0.0);
  EXPECT_EQ(oldForm.GetPage(), 0);

  // A longer version-5 block: its first 16 bytes count, the rest is passed over.
  rich->SetFileVersion(11);
  const QByteArray normal = RecordOf(*rich, 11);
  const QByteArray block = StoreBytes([](CArchive& ar) { ar << qint32(16) << 0.35 << qint32(0) << qint32(0); });
  const qsizetype at = normal.indexOf(block);
  ASSERT_GT(at, 0);
  QByteArray longer = normal;
  const QByteArray longBlock =
      StoreBytes([](CArchive& ar) { ar << qint32(24) << 0.75 << qint32(2) << qint32(9) << qint32(-1) << qint32(-1); });
  longer.replace(at, block.size(), longBlock);
  CBitmapObject read;
  read.SetFileVersion(11);
  LoadBytes(longer, [&](CArchive& ar) { read.Serialize(ar); });
  EXPECT_EQ(read.GetFade(), 0.75);
  EXPECT_EQ(read.GetPage(), 2);
  EXPECT_EQ(read.GetFileData(), rich->GetFileData());
}

TEST_F(ImageRecords, DamagedRecordsAreRefused) {
  const std::unique_ptr<CBitmapObject> rich = Rich();
  const QByteArray record = RecordOf(*rich, 11);
  // Cut inside the picture's bytes, and a count past the end of the input.
  QByteArray cut = record.left(record.size() - 10);
  QByteArray huge = record;
  const qsizetype countAt = record.size() - rich->GetFileData().size() - 4;
  huge[countAt + 3] = char(0x7F);
  for (const QByteArray& bytes : {cut, huge}) {
    CBitmapObject read;
    read.SetFileVersion(11);
    EXPECT_THROW(LoadBytes(bytes, [&](CArchive& ar) { read.Serialize(ar); }), CException);
  }
}

TEST_F(ImageRecords, TheOleRecordKeepsItsItemAndRefusesOldLists) {
  COLEObject ole;
  ole.SetVertex(1, CFPoint(20, 8));
  ole.SetItemData(QByteArray("\x00\x01item bytes\xFF", 13));
  std::unique_ptr<CDrawObject> read = ThroughList(ole, 11);
  ASSERT_TRUE(read);
  ASSERT_EQ(read->GetTypeCode(), EntityType::kOleObject);
  EXPECT_EQ(static_cast<const COLEObject&>(*read).GetItemData(), ole.GetItemData());
  EXPECT_TRUE(static_cast<const COLEObject&>(*read).HasItem());
  // A tag other than the usual one loads all the same, and is written back.
  QByteArray record = RecordOf(ole, 11);
  const QByteArray tag = StoreBytes([](CArchive& ar) { ar << QStringLiteral("ZNWOLEOBJV5"); });
  record.replace(record.indexOf(tag), tag.size(), StoreBytes([](CArchive& ar) { ar << QStringLiteral("OTHER"); }));
  CDrawObjectArray list;
  const QByteArray framed = StoreBytes([&](CArchive& ar) {
    ar << qint32(1) << quint8(21);
    ar.WriteRecord([&](CArchive& inner) { inner.Write(record.constData(), record.size()); });
  });
  m_context.Document().SetFileVersion(11);
  LoadBytes(framed, [&](CArchive& ar) { list.SerializeObjects(ar, 11); });
  ASSERT_EQ(list.GetSize(), 1);
  const auto& other = static_cast<const COLEObject&>(*list.GetAt(0));
  EXPECT_EQ(other.GetRecordTag(), QStringLiteral("OTHER"));
  EXPECT_EQ(other.GetItemData(), ole.GetItemData());
  EXPECT_EQ(RecordOf(*list.GetAt(0), 11), record);
  // Outside a sized record the item's end is unknown: refused, not guessed.
  COLEObject bare;
  bare.SetFileVersion(11);
  EXPECT_THROW(LoadBytes(RecordOf(ole, 11), [&](CArchive& ar) { bare.Serialize(ar); }), CException);
}

// Records the snap points offered.
struct OfferedPoints : SnapTrackerServices {
  void OfferSnapPoint(const CFPoint& p, int kind) override { points.push_back({p, kind}); }
  void Offer3DSnapPoint(const Point3D& /*p*/, int /*kind*/, const QString& /*label*/) override {}
  bool IsHoverCurrent() override { return true; }
  [[nodiscard]] bool IsHoverInProgress() const override { return false; }
  [[nodiscard]] CFPoint GetHoverPoint() const override { return {}; }
  std::vector<std::pair<CFPoint, int>> points;
};

TEST_F(ImageRecords, GeometryOfATurnedPicture) {
  CBitmapObject image;
  image.SetVertex(0, CFPoint(10, 10));
  image.SetSize(CFSize(4, 2));
  image.SetAngle(kQuarterTurn);
  CFPoint c[4];
  image.GetCorners(c[0], c[1], c[2], c[3]);
  ExpectNearPoint(c[1], CFPoint(10, 14), 1e-12);
  ExpectNearPoint(c[2], CFPoint(8, 14), 1e-12);
  ExpectNearPoint(c[3], CFPoint(8, 10), 1e-12);
  ExpectNearRect(image.Extents(), CFRect(8, 10, 10, 14), 1e-12);
  // A click on the picture picks it; one in its box but off it is measured to the corner.
  CFPoint nearest;
  EXPECT_EQ(image.DistanceToPoint(CFPoint(9, 12), nearest), 0.0);
  EXPECT_EQ(nearest, CFPoint(10, 10));
  CBitmapObject tilted;
  tilted.SetVertex(0, CFPoint(0, 0));
  tilted.SetSize(CFSize(4, 4));
  tilted.SetAngle(std::numbers::pi / 4.0);
  EXPECT_NEAR(tilted.DistanceToPoint(CFPoint(2.5, 0.2), nearest), std::hypot(2.5, 0.2), 1e-12);
  EXPECT_TRUE(image.IsInsideWindow(CFRect(9, 9, 11, 11)));
  EXPECT_FALSE(image.IsInsideWindow(CFRect(7, 11, 11, 15)));
  // A quarter turn of the whole object: the stored angle follows, the size stays.
  CBitmapObject turned;
  turned.SetVertex(0, CFPoint(1, 0));
  turned.SetSize(CFSize(4, 2));
  CFTransform quarter;
  quarter.SetPlacement(CFPoint(0, 0), CFSize(1, 1), kQuarterTurn, CFPoint(0, 0));
  turned.Transform(quarter);
  EXPECT_NEAR(turned.GetAngle(), kQuarterTurn, 1e-12);
  ExpectNearPoint(turned.Vertex(0), CFPoint(0, 1), 1e-12);
  EXPECT_EQ(turned.GetSize(), CFSize(4, 2));
  turned.SetFileVersion(11);
  std::unique_ptr<CDrawObject> read = ThroughList(turned, 11);
  ASSERT_TRUE(read);
  EXPECT_NEAR(read->GetStoredValue(), kQuarterTurn, 1e-12);
  EXPECT_EQ(read->Vertex(1), CFPoint(4, 2));
  // Corners, edge midpoints and the centre, as kind 12.
  OfferedPoints offered;
  image.AddSnapCandidates(offered);
  ASSERT_EQ(offered.points.size(), 9u);
  for (const auto& [point, kind] : offered.points)
    EXPECT_EQ(kind, 12);
  ExpectNearPoint(offered.points[4].first, CFPoint(10, 12), 1e-12);
  ExpectNearPoint(offered.points[8].first, CFPoint(9, 12), 1e-12);
}

TEST_F(ImageRecords, PagesComeFromTheFileData) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString tiff = folder.filePath(QStringLiteral("two.tif"));
  ASSERT_TRUE(WriteTiffPages(tiff, {Pattern(6, 4), Pattern(10, 5)}));
  CBitmapObject image(CFPoint(0, 0), CFPoint(6, 4), 0, tiff);
  EXPECT_EQ(image.GetPageCount(), 2);
  QString message;
  EXPECT_TRUE(image.SetPage(1, message));
  EXPECT_EQ(image.GetPixelWidth(), 10);
  EXPECT_TRUE(image.SetPage(2, message));  // ignored
  EXPECT_EQ(image.GetPage(), 1);
  CBitmapObject png;
  png.SetFileData(Encoded(Pattern(6, 4), "png"));
  EXPECT_EQ(png.GetPageCount(), 0);
  const QString single = folder.filePath(QStringLiteral("one.tif"));
  ASSERT_TRUE(WriteTiffPages(single, {Pattern(6, 4)}));
  CBitmapObject one(CFPoint(0, 0), CFPoint(6, 4), 0, single);
  EXPECT_EQ(one.GetPageCount(), 1);
}

TEST_F(ImageRecords, ExtractingWritesThePictureFileWholeUnderItsOwnExtension) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const std::unique_ptr<CBitmapObject> image = Rich();
  QString written;
  ASSERT_EQ(image->ExtractImage(folder.filePath(QStringLiteral("out.bmp")), written), ImageError::kNone);
  EXPECT_EQ(written, folder.filePath(QStringLiteral("out.png")));
  QFile file(written);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), image->GetFileData());
  // A name without an extension: the picture decoded and written as its kind.
  image->SetFileName(QStringLiteral("/plans/site"));
  ASSERT_EQ(image->ExtractImage(folder.filePath(QStringLiteral("plain")), written), ImageError::kNone);
  EXPECT_EQ(QImage(written, "png").size(), QSize(8, 6));
  EXPECT_EQ(image->ExtractImage(folder.filePath(QStringLiteral("missing/out")), written), ImageError::kFileOpen);
  EXPECT_TRUE(written.isEmpty());
}

TEST_F(ImageRecords, OleRectanglesFitTheirExtentFromTheLowerLeftCorner) {
  const struct {
    double cx, cy;
    CFRect fitted;
  } cases[] = {
      {2000, 1000, CFRect(0, 0, 10, 5)},
      {1000, 2000, CFRect(0, 0, 5, 10)},
      {1000, 1000, CFRect(0, 0, 10, 10)},
      {0, 1000, CFRect(0, 0, 10, 10)},
  };
  for (const auto& c : cases) {
    COLEObject ole;
    // Corners given from upper right to lower left fit the same.
    ole.SetVertex(0, CFPoint(10, 10));
    ole.SetVertex(1, CFPoint(0, 0));
    ole.FitToExtent(c.cx, c.cy);
    EXPECT_EQ(ole.Extents(), c.fitted) << c.cx << " x " << c.cy;
    // An extent with no size leaves the corners as they were given.
    EXPECT_EQ(ole.Vertex(0), c.cx > 0 ? CFPoint(0, 0) : CFPoint(10, 10));
  }
  COLEObject ole;
  CFPoint nearest;
  EXPECT_EQ(ole.DistanceToPoint(CFPoint(5, 5), nearest), 0.0);
  EXPECT_EQ(nearest, CFPoint(0, 0));
  EXPECT_EQ(ole.DistanceToPoint(CFPoint(-3, -4), nearest), 5.0);
  // A clone is its own object.
  ole.SetItemData(QByteArray("abc"));
  std::unique_ptr<CDrawObject> clone = ole.Clone();
  ole.SetItemData(QByteArray());
  EXPECT_EQ(static_cast<COLEObject&>(*clone).GetItemData(), QByteArray("abc"));
}

}  // namespace cbitmapobject_test
