// Images and OLE objects through a drawing on disk: a PNG, a JPEG, page 2 of
// a two-page TIFF and an 8-bit BMP placed, cropped and faded, saved and read
// back with their pixels, bytes, crop, fade and page; an OLE object written
// here keeps its bytes through load and save; and a missing or damaged
// picture file changes nothing of an image.
#include "images/CBitmapObject.h"
#include "images/COLEObject.h"

#include "drawing/NativeDrawingSupport.h"
#include "images/ImageTestFiles.h"

#include <QFile>

#include <gtest/gtest.h>

namespace image_round_trip_test {

using namespace image_test_files;

struct Placed {
  const char* name;
  QString path;
  bool lossless;
  bool crop;
  double fade;
  int page;
  QImage expected;  // the pixels a lossless picture shows after the crop
};

class ImageRoundTrip : public NativeFileFixture {
protected:
  // The image as the drawing read back holds it.
  static const CBitmapObject* ImageAt(TestDoc& document, qsizetype index) {
    return dynamic_cast<const CBitmapObject*>(document.GetObjects().GetAt(index));
  }
};

TEST_F(ImageRoundTrip, PicturesKeepPixelsBytesCropFadeAndPage) {
  const QImage pattern = Pattern(64, 48);
  const QImage pageTwo = Pattern(40, 30, 77);
  const QImage indexed = pattern.convertToFormat(QImage::Format_Indexed8);
  std::vector<Placed> placed = {
      {"png", Path(QStringLiteral("plan.png")), true, true, 0.25, 0, {}},
      {"jpeg", Path(QStringLiteral("photo.jpg")), false, false, 0.5, 0, {}},
      {"tiff page 2", Path(QStringLiteral("scan.tif")), true, false, 0.75, 1, pageTwo},
      {"8-bit bmp", Path(QStringLiteral("map.bmp")), true, true, 0.1, 0, {}},
  };
  ASSERT_TRUE(WriteFile(placed[0].path, Encoded(pattern, "png")));
  ASSERT_TRUE(WriteFile(placed[1].path, Encoded(pattern, "jpeg", 80)));
  ASSERT_TRUE(WriteTiffPages(placed[2].path, {pattern, pageTwo}));
  ASSERT_TRUE(WriteFile(placed[3].path, Encoded(indexed, "bmp")));
  const QByteArray jpegBytes = FileBytes(placed[1].path);

  // The crop keeps the picture's left half above its middle row: world
  // (0, 24)-(32, 48) of a 64 x 48 image placed at the origin.
  const CFRect cropArea(0.0, 24.0, 32.0, 48.0);
  for (size_t i = 0; i < placed.size(); ++i) {
    Placed& p = placed[i];
    SCOPED_TRACE(p.name);
    auto image = std::make_unique<CBitmapObject>(CFPoint(100.0 * double(i), 0.0), CFPoint(64, 48), 0, p.path);
    ASSERT_EQ(image->GetFileName(), p.path);
    if (p.page > 0) {
      QString message;
      ASSERT_TRUE(image->SetPage(p.page, message)) << message.toStdString();
      ASSERT_EQ(image->GetPage(), p.page);
    }
    if (p.crop) {
      image->SetVertex(0, CFPoint(0.0, 0.0));
      int error = -1;
      const QString cropped = image->SaveCroppedImage(cropArea, error);
      ASSERT_EQ(error, 0);
      ASSERT_EQ(cropped, p.path.left(p.path.lastIndexOf(QLatin1Char('.'))) + QStringLiteral("-Cropped.png"));
      // The image now shows the cropped file, in the cropped part's place.
      image->SetFileName(cropped);
      image->ReadLinkedFile();
      image->SetVertex(0, CFPoint(100.0 * double(i), 24.0));
      image->SetSize(CFSize(32.0, 24.0));
      p.expected = (p.name == std::string("png") ? pattern : indexed.convertToFormat(QImage::Format_RGB32))
                       .copy(0, 0, 32, 24);
      p.path = cropped;
    }
    image->SetFade(p.fade);
    image->SetFrameRect(CFRect(1.0, 2.0, 3.0, 4.0));
    DocumentTestAccess::Objects(m_doc).Add(std::move(image));
  }
  const QString drawing = Path(QStringLiteral("images.zqd"));
  ASSERT_TRUE(m_doc.SaveNativeDrawing(drawing, false, CVantroDoc::kOwnVersion));

  TestDoc loaded;
  m_context.SetCurrentDocument(&loaded);
  const FileResult result = loaded.LoadNativeDrawing(drawing);
  ASSERT_TRUE(result);
  ASSERT_EQ(loaded.GetObjects().GetSize(), qsizetype(placed.size()));
  for (size_t i = 0; i < placed.size(); ++i) {
    const Placed& p = placed[i];
    SCOPED_TRACE(p.name);
    const CBitmapObject* before = ImageAt(m_doc, qsizetype(i));
    const CBitmapObject* after = ImageAt(loaded, qsizetype(i));
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->GetFileData(), before->GetFileData());
    EXPECT_EQ(after->GetFileData(), FileBytes(p.path));
    EXPECT_EQ(after->GetFileName(), p.path);
    EXPECT_EQ(after->GetFade(), p.fade);
    EXPECT_EQ(after->GetPage(), p.page);
    EXPECT_EQ(after->GetSize(), before->GetSize());
    EXPECT_EQ(after->Vertex(0), before->Vertex(0));
    EXPECT_EQ(after->GetFrameRect(), CFRect(1.0, 2.0, 3.0, 4.0));
    ASSERT_TRUE(after->EnsureImage());
    if (p.lossless) {
      const QImage shown = after->GetImageSource().ToQImage();
      ASSERT_EQ(shown.size(), p.expected.size());
      for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
          ASSERT_EQ(shown.pixel(x, y) | 0xFF000000u, p.expected.pixel(x, y) | 0xFF000000u) << x << "," << y;
    }
  }
  // The JPEG is kept as its file's bytes, never decoded and encoded again.
  EXPECT_EQ(ImageAt(loaded, 1)->GetFileData(), jpegBytes);
  m_context.SetCurrentDocument(&m_doc);
}

TEST_F(ImageRoundTrip, AnOleObjectKeepsItsBytesThroughLoadAndSave) {
  // The fixture: an OLE object as another program's framework stored it,
  // item bytes of every value.
  QByteArray item;
  for (int i = 0; i < 5000; ++i)
    item.append(char((i * 37 + i / 256) & 0xFF));
  auto ole = std::make_unique<COLEObject>();
  ole->SetVertex(0, CFPoint(2.0, 3.0));
  ole->SetVertex(1, CFPoint(12.5, 9.0));
  ole->SetItemData(item);
  ole->SetLayer(1);
  DocumentTestAccess::Objects(m_doc).Add(std::move(ole));
  const QString first = Path(QStringLiteral("ole.zqd"));
  ASSERT_TRUE(m_doc.SaveNativeDrawing(first, false, CVantroDoc::kOwnVersion));

  TestDoc loaded;
  m_context.SetCurrentDocument(&loaded);
  ASSERT_TRUE(loaded.LoadNativeDrawing(first));
  ASSERT_EQ(loaded.GetObjects().GetSize(), 1);
  const auto* read = dynamic_cast<const COLEObject*>(loaded.GetObjects().GetAt(0));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetItemData(), item);
  EXPECT_EQ(read->GetRecordTag(), QStringLiteral("ZNWOLEOBJV5"));
  EXPECT_EQ(read->Extents(), CFRect(2.0, 3.0, 12.5, 9.0));
  // Saved again, the object's record is the one first written, byte for byte.
  CDrawObject* original = m_doc.GetObjects().GetAt(0);
  EXPECT_EQ(RecordBytes(*loaded.GetObjects().GetAt(0), CVantroDoc::kOwnVersion),
            RecordBytes(*original, CVantroDoc::kOwnVersion));
  const QString second = Path(QStringLiteral("ole2.zqd"));
  ASSERT_TRUE(loaded.SaveNativeDrawing(second, false, CVantroDoc::kOwnVersion));
  TestDoc again;
  m_context.SetCurrentDocument(&again);
  ASSERT_TRUE(again.LoadNativeDrawing(second));
  ASSERT_EQ(again.GetObjects().GetSize(), 1);
  EXPECT_EQ(static_cast<const COLEObject*>(again.GetObjects().GetAt(0))->GetItemData(), item);
  m_context.SetCurrentDocument(&m_doc);
}

TEST_F(ImageRoundTrip, AMissingOrDamagedPictureFileChangesNothing) {
  const QString path = Path(QStringLiteral("site.png"));
  ASSERT_TRUE(WriteFile(path, Encoded(Pattern(16, 8), "png")));
  CBitmapObject image(CFPoint(0, 0), CFPoint(16, 8), 0, path);
  const QByteArray good = image.GetFileData();
  ASSERT_EQ(good, FileBytes(path));
  ASSERT_EQ(image.GetPixelWidth(), 16);

  QByteArray damaged = good;
  damaged.truncate(good.size() / 2);
  ASSERT_TRUE(WriteFile(path, damaged));
  QString message;
  EXPECT_FALSE(image.UpdateImage(message));
  EXPECT_EQ(message, QStringLiteral("The image %1 cannot be read: bad PNG file").arg(path));
  EXPECT_EQ(image.GetFileData(), good);
  EXPECT_EQ(image.GetPixelWidth(), 16);

  ASSERT_TRUE(QFile::remove(path));
  EXPECT_FALSE(image.UpdateImage(message));
  EXPECT_EQ(message, QStringLiteral("Original filename not found: %1").arg(path));
  EXPECT_EQ(image.GetFileData(), good);

  // A page the file does not have is ignored.
  EXPECT_TRUE(image.SetPage(3, message));
  EXPECT_EQ(image.GetPage(), 0);
  EXPECT_EQ(image.GetFileData(), good);
}

TEST_F(ImageRoundTrip, APictureThatCannotBeOpenedShowsTheNotFoundPicture) {
  const QString missing = Path(QStringLiteral("gone.png"));
  CBitmapObject image(CFPoint(0, 0), CFPoint(10, 10), 0, missing);
  EXPECT_TRUE(image.GetFileName().endsWith(QStringLiteral("ImageFileNotFound.JPG")));
  EXPECT_TRUE(QFile::exists(image.GetFileName()));
  EXPECT_EQ(image.GetPixelWidth(), 648);
  EXPECT_EQ(image.GetPixelHeight(), 648);
  EXPECT_EQ(image.GetImageSource().GetKind(), ImageKind::kJpeg);
}

}  // namespace image_round_trip_test
