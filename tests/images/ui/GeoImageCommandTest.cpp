// "GF" through the harness: a GeoTIFF and a JPEG with a world file written by
// GDAL are placed with their corners where gdalinfo says, in one undo level;
// no geo-reference, an unreadable picture and a cancelled dialog add
// nothing (the first two with their messages); an extracted picture's world
// file brings it back over the extracted image.
#include "images/ui/CGeoImageCommand.h"

#include "app/DrawingTransaction.h"
#include "commands/CCommandProcessor.h"
#include "config/CConfiguration.h"
#include "controls/FileDialogService.h"
#include "images/CBitmapObject.h"
#include "images/GeoPeerTools.h"
#include "images/GeoReferencing.h"
#include "images/ImageTestFiles.h"
#include "platform/MessageBoxService.h"
#include "support/GeometryExpectations.h"
#include "support/ProgramHarness.h"
#include "util/CommandIds.h"
#include "util/RegistryValues.h"
#include "util/ShellPrograms.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <numbers>

namespace geo_image_command_test {

using namespace image_test_files;
using geo_peer_tools::GdalCorners;
using geo_peer_tools::GdalInfoCorners;
using geo_peer_tools::RunPeerTool;

// Fixture for the "GF" tests. Each test runs a real command line in the harness, while scripted
// services answer the file dialogs and message boxes, so nothing waits for a user. A test queues
// its answers, types the command, then reads the drawing and the list of shown messages.
class GeoImageCommandTest : public ::testing::Test {
protected:
  // The scopes take the scripted services by reference and the settings are made before any
  // command runs. The layer is fixed at 2 with the current-layer option off, which the layer check
  // in the GDAL test relies on.
  GeoImageCommandTest() : m_boxScope(m_boxes), m_dialogScope(m_files) {
    m_harness.Set(&CConfiguration::ImageLayer, 2);
    m_harness.Set(&CConfiguration::UseCurrentLayerForImages, 0);
    m_harness.Set(&CConfiguration::LockPath, 0);
    m_harness.Set(&CConfiguration::ImagePath, QString());
    // Unit 5 with geo unit 2 is the metric pair. The extraction test sets both again for each of
    // its cases.
    m_harness.Set(&CConfiguration::GeoImageUnit, 2);
    m_harness.Set(&CConfiguration::Unit, 5);
    m_harness.Set(&CConfiguration::SaveWorldFileWithExtractedImage, 1);
    m_harness.Set(&CConfiguration::ManualEntryMode, 1);
    m_harness.ShowWorld(CFRect(-20.0, -20.0, 40.0, 30.0));
  }
  // The check sits here because ASSERT_TRUE returns from a void function and cannot be used in a
  // constructor. A fatal failure here keeps the test body from running without a folder.
  void SetUp() override { ASSERT_TRUE(m_folder.isValid()); }

  QString PathOf(const char* name) const { return m_folder.filePath(QString::fromLatin1(name)); }

  // Lists the live images in drawing order, so a later placed image comes after an earlier one.
  // Erased objects are passed over, which is how an undone placement drops out of the count. The
  // pointers stay owned by the drawing.
  std::vector<CBitmapObject*> Images() {
    std::vector<CBitmapObject*> images;
    for (const auto& object : m_harness.Objects())
      if (auto* image = dynamic_cast<CBitmapObject*>(object.get()); image && !image->IsErased())
        images.push_back(image);
    return images;
  }

  void PlaceGeoImage(const QString& path) {
    // The answer has to be queued before the command is typed, because the command asks for the
    // file while it runs.
    m_files.QueueAnswer(path, 2);
    m_harness.TypeCommand(QStringLiteral("GF"));
    m_harness.ProcessEvents();
  }

  // The image's corners in map units (metres) against gdalinfo's.
  static void ExpectGdalCorners(const CBitmapObject& image, const QString& path) {
    GdalCorners corners;
    ASSERT_TRUE(GdalInfoCorners(path, corners));
    const double k = kGeoInchesPerMetre;
    // Vertex 0 is the lower left corner, so the upper left is found by adding the height and the
    // lower right by adding the width. Dividing by k turns drawing lengths into metres. This holds
    // for an image that is not turned.
    const CFPoint insertion = image.Vertex(0);
    ExpectNearPoint(CFPoint(insertion.x / k, (insertion.y + image.GetSize().cy) / k),
                    CFPoint(corners.upperLeftX, corners.upperLeftY), 1e-6);
    ExpectNearPoint(CFPoint((insertion.x + image.GetSize().cx) / k, insertion.y / k),
                    CFPoint(corners.lowerRightX, corners.lowerRightY), 1e-6);
  }

  // The order of these members matters: each service is built before the scope that refers to it
  // and destroyed after it, and the folder outlives the harness that has its pictures open.
  QTemporaryDir m_folder;
  ProgramHarness m_harness;
  tv::ScriptedMessageBoxService m_boxes;
  tv::MessageBoxServiceScope m_boxScope;
  ScriptedFileDialogService m_files;
  FileDialogServiceScope m_dialogScope;
};

TEST_F(GeoImageCommandTest, GdalsGeoTIFFAndWorldFileArePlacedWhereGdalinfoSays) {
  SKIP_WITHOUT_GDAL();
  const QString source = PathOf("source.png");
  ASSERT_TRUE(WriteFile(source, Encoded(Pattern(160, 120), "png")));
  // The four numbers after -a_ullr are the upper left x and y, then the lower right x and y. That
  // is 400 m by 300 m over 160 by 120 pixels, or 2.5 m a pixel both ways.
  const QStringList georeference = {QStringLiteral("-a_srs"),   QStringLiteral("EPSG:32633"),
                                    QStringLiteral("-a_ullr"),  QStringLiteral("433200.75"),
                                    QStringLiteral("5210980.5"), QStringLiteral("433600.75"),
                                    QStringLiteral("5210680.5")};
  const QString tiff = PathOf("utm.tif");
  const QString jpeg = PathOf("utm.jpg");
  QByteArray out;
  ASSERT_TRUE(RunPeerTool(QStringLiteral("gdal_translate"),
                          QStringList{QStringLiteral("-q"), QStringLiteral("-of"), QStringLiteral("GTiff")} +
                              georeference + QStringList{source, tiff},
                          out));
  // The JPEG gets its position through the world file that WORLDFILE=YES asks for, so this second
  // picture tests the other source of a geo-reference.
  ASSERT_TRUE(RunPeerTool(QStringLiteral("gdal_translate"),
                          QStringList{QStringLiteral("-q"), QStringLiteral("-of"), QStringLiteral("JPEG"),
                                      QStringLiteral("-co"), QStringLiteral("WORLDFILE=YES")} +
                              georeference + QStringList{source, jpeg},
                          out));
  // GDAL writes the JPEG's world file as utm.wld.
  ASSERT_TRUE(QFile::exists(PathOf("utm.wld")));
  PlaceGeoImage(tiff);
  PlaceGeoImage(jpeg);
  EXPECT_TRUE(m_boxes.Shown().empty());
  const std::vector<CBitmapObject*> images = Images();
  ASSERT_EQ(images.size(), 2u);
  ExpectGdalCorners(*images[0], tiff);
  ExpectGdalCorners(*images[1], jpeg);
  EXPECT_EQ(images[0]->GetFileName(), tiff);
  EXPECT_EQ(images[0]->GetLayer(), 2);
  // A newly placed image is not cropped: its frame covers its full extents.
  EXPECT_EQ(images[0]->GetFrameRect(), images[0]->Extents());
  EXPECT_EQ(m_files.Requests().front().title, QStringLiteral("Load Image"));
  // One undo level each.
  m_harness.TypeCommand(QStringLiteral("OO"));
  m_harness.ProcessEvents();
  EXPECT_EQ(Images().size(), 1u);
}

TEST_F(GeoImageCommandTest, NoGeoReferenceAnUnreadablePictureOrACancelAddNothing) {
  const QString plain = PathOf("plain.png");
  ASSERT_TRUE(WriteFile(plain, Encoded(Pattern(40, 30), "png")));
  PlaceGeoImage(plain);
  // The list of messages grows through the whole test, so each step expects one more than the
  // last. The size is asserted first because indexing a shorter list would be undefined.
  ASSERT_EQ(m_boxes.Shown().size(), 1u);
  EXPECT_EQ(m_boxes.Shown()[0].text, QStringLiteral("Geo Reference Data Not Found"));

  // A world file with too few numbers counts as missing.
  ASSERT_TRUE(WriteFile(PathOf("plain.pgw"), "1\n0\n0\n"));
  PlaceGeoImage(plain);
  ASSERT_EQ(m_boxes.Shown().size(), 2u);
  EXPECT_EQ(m_boxes.Shown()[1].text, QStringLiteral("Geo Reference Data Not Found"));

  const QString broken = PathOf("broken.png");
  QByteArray bytes = Encoded(Pattern(64, 64), "png");
  // Half the bytes keep the beginning of the PNG but lose its end, so the file exists and opens
  // but cannot be decoded.
  bytes.truncate(bytes.size() / 2);
  ASSERT_TRUE(WriteFile(broken, bytes));
  PlaceGeoImage(broken);
  ASSERT_EQ(m_boxes.Shown().size(), 3u);
  EXPECT_EQ(m_boxes.Shown()[2].text, QStringLiteral("Error loading image file. Error code: 15\n\nbad PNG file"));

  PlaceGeoImage(PathOf("missing.png"));
  ASSERT_EQ(m_boxes.Shown().size(), 4u);
  // Just the start of the message is compared, which leaves the error code for a missing file
  // open.
  EXPECT_TRUE(m_boxes.Shown()[3].text.startsWith(QStringLiteral("Error loading image file. Error code: ")));

  m_files.QueueCancel();
  m_harness.TypeCommand(QStringLiteral("GF"));
  m_harness.ProcessEvents();
  EXPECT_EQ(m_boxes.Shown().size(), 4u);
  // The count covers the whole test: neither the four failed tries nor the cancelled dialog left
  // an object behind.
  EXPECT_EQ(m_harness.ObjectCount(), 0);
  EXPECT_EQ(m_harness.Processor().GetCurrentCommand(), nullptr);
}

// Opens nothing on the desktop.
struct NoLauncher : CShellLauncher {
  bool OpenUrl(const QUrl& /*url*/) override { return true; }
  bool StartProgram(const QString& /*program*/, const QStringList& /*arguments*/) override { return false; }
};

TEST_F(GeoImageCommandTest, AnExtractedPictureComesBackOverTheImageItWasExtractedFrom) {
  NoLauncher launcher;
  ShellLauncherScope launcherScope(launcher);
  const QString path = PathOf("plan.png");
  ASSERT_TRUE(WriteFile(path, Encoded(Pattern(200, 100), "png")));
  // Feet for an imperial drawing, metres for a metric one; a turned image keeps its turn.
  const struct {
    int unit;
    int geoUnit;
    double degrees;
    const char* name;
  } cases[] = {{5, 2, 0.0, "metric.png"}, {1, 1, 0.0, "imperial.png"}, {5, 2, 30.0, "turned.png"}};
  // Images pile up over the rounds, two for each case: the original and the one brought back. The
  // newest is therefore taken from the end of the list.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    m_harness.Set(&CConfiguration::Unit, c.unit);
    m_harness.Set(&CConfiguration::GeoImageUnit, c.geoUnit);
    // 200 by 100 pixels on 80 by 40 units gives 0.4 units a pixel in both directions, so the
    // picture is not distorted.
    auto placed = std::make_unique<CBitmapObject>(CFPoint(120.5, 340.25), CFPoint(80.0, 40.0), 0, path);
    placed->SetAngle(c.degrees * std::numbers::pi / 180.0);
    // The pointer is taken before the transaction takes over ownership, and serves later as the
    // reference for the corners.
    CBitmapObject* original = placed.get();
    {
      DrawingTransaction change(m_harness.Document(), kUndoAdd);
      change.Add(std::move(placed));
      change.Commit();
    }
    const QString extracted = PathOf(c.name);
    // The extract command works on the current object, so it is set before the menu id is sent.
    m_harness.Processor().SetCurrentObject(original);
    m_files.QueueAnswer(extracted);
    // Answers the question that follows the extraction with No.
    m_boxes.QueueAnswer(IDNO);
    m_harness.SendMenuId(CommandIds::kDotCONTEXTEXTIMG);
    m_harness.ProcessEvents();
    // Without this file the "GF" below would have no position to read, so the test stops here and
    // names the picture.
    ASSERT_TRUE(QFile::exists(MakeWorldFileName(extracted))) << extracted.toStdString();
    PlaceGeoImage(extracted);
    const std::vector<CBitmapObject*> images = Images();
    ASSERT_FALSE(images.empty());
    const CBitmapObject* back = images.back();
    CFPoint expected[4];
    CFPoint found[4];
    // Comparing the four corners rather than position and size also checks the angle of the 30
    // degree case.
    original->GetCorners(expected[0], expected[1], expected[2], expected[3]);
    back->GetCorners(found[0], found[1], found[2], found[3]);
    for (int i = 0; i < 4; ++i)
      ExpectNearPoint(found[i], expected[i], 1e-5);
  }
  // The question came only after each written file.
  ASSERT_EQ(m_boxes.Shown().size(), 3u);
  EXPECT_TRUE(m_boxes.Shown()[0].text.startsWith(QStringLiteral("Image was extracted and saved to: < ")));
}

}  // namespace geo_image_command_test
