// "IG" through the harness: the picture fitted into the dragged box (either
// way round) at its lower-left corner, on the image layer, in one undo level;
// the file dialog's title, filter and remembered type and folder; a
// cancelled dialog or an unreadable file adding nothing, the second with
// its message; the context commands that replace, reload and extract an
// image; and the crop to a window inside the picture.
#include "images/ui/CBitmapCommand.h"
#include "images/ui/CImageCropCommand.h"
#include "images/ui/ImageContextCommands.h"

#include "commands/CCommandProcessor.h"
#include "config/CConfiguration.h"
#include "controls/FileDialogService.h"
#include "images/CBitmapObject.h"
#include "images/ImageTestFiles.h"
#include "platform/MessageBoxService.h"
#include "support/ProgramHarness.h"
#include "util/CommandIds.h"
#include "util/RegistryValues.h"
#include "util/ShellPrograms.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace bitmap_command_test {

using namespace image_test_files;

class BitmapCommandTest : public ::testing::Test {
protected:
  BitmapCommandTest() : m_boxScope(m_boxes), m_dialogScope(m_files) {
    m_harness.Set(&CConfiguration::ImageLayer, 4);
    m_harness.Set(&CConfiguration::UseCurrentLayerForImages, 0);
    m_harness.Set(&CConfiguration::LockPath, 0);
    m_harness.Set(&CConfiguration::ImagePath, QString());
    m_harness.Set(&CConfiguration::CurrentLayer, 0);
    // Typed coordinates are absolute.
    m_harness.Set(&CConfiguration::ManualEntryMode, 1);
    m_harness.ShowWorld(CFRect(-20.0, -20.0, 40.0, 30.0));
    WriteRegString(QStringLiteral("Misc"), QStringLiteral("LastImageExt"), QStringLiteral("jpg"), true);
  }
  void SetUp() override { ASSERT_TRUE(m_folder.isValid()); }

  std::vector<CBitmapObject*> Images() {
    std::vector<CBitmapObject*> images;
    for (const auto& object : m_harness.Objects())
      if (auto* image = dynamic_cast<CBitmapObject*>(object.get()); image && !image->IsErased())
        images.push_back(image);
    return images;
  }

  void Place(const QString& first, const QString& second) {
    m_harness.TypeCommand(QStringLiteral("IG"));
    m_harness.Type(first + QLatin1Char('\r'));
    m_harness.Type(second + QLatin1Char('\r'));
    m_harness.ProcessEvents();
  }

  QTemporaryDir m_folder;
  ProgramHarness m_harness;
  tv::ScriptedMessageBoxService m_boxes;
  tv::MessageBoxServiceScope m_boxScope;
  ScriptedFileDialogService m_files;
  FileDialogServiceScope m_dialogScope;
};

TEST_F(BitmapCommandTest, ThePictureFitsTheBoxAtItsLowerLeftCorner) {
  const QString path = m_folder.filePath(QStringLiteral("wide.png"));
  ASSERT_TRUE(WriteFile(path, Encoded(Pattern(200, 100), "png")));
  // Upper right to lower left gives what lower left to upper right gives.
  for (const auto& [first, second] : {std::pair{"10,10", "0,0"}, std::pair{"20,0", "30,10"}}) {
    m_files.QueueAnswer(path, 4);
    Place(QString::fromLatin1(first), QString::fromLatin1(second));
  }
  const std::vector<CBitmapObject*> images = Images();
  ASSERT_EQ(images.size(), 2u);
  EXPECT_EQ(images[0]->Vertex(0), CFPoint(0, 0));
  EXPECT_EQ(images[1]->Vertex(0), CFPoint(20, 0));
  for (CBitmapObject* image : images) {
    EXPECT_EQ(image->GetSize(), CFSize(10, 5));
    EXPECT_EQ(image->GetFileName(), path);
    EXPECT_EQ(image->GetLayer(), 4);
    EXPECT_EQ(image->GetPixelWidth(), 200);
  }
  EXPECT_EQ(images[0]->GetFrameRect(), CFRect(0, 0, 10, 10));
  // The dialog asked on every kind that reads, then in the folder of the file chosen.
  ASSERT_EQ(m_files.Requests().size(), 2u);
  EXPECT_EQ(m_files.Requests()[0].title, QStringLiteral("Load Image"));
  EXPECT_EQ(m_files.Requests()[0].filter, CBitmapCommand::PictureFilter());
  EXPECT_EQ(m_files.Requests()[0].filterIndex, 1);
  EXPECT_EQ(m_files.Requests()[1].filterIndex, 1);
  EXPECT_EQ(m_files.Requests()[1].initialFolder, m_folder.path() + QLatin1Char('/'));
  EXPECT_EQ(GetConfiguration()->ImagePath, m_folder.path() + QLatin1Char('/'));
  // One undo level each.
  m_harness.TypeCommand(QStringLiteral("OO"));
  m_harness.ProcessEvents();
  EXPECT_EQ(Images().size(), 1u);
}

// The dialog shows every picture kind the program reads at once, and opens
// where the user last took a picture from, in a later run too; a kind it
// cannot read (metafiles) is not among them.
TEST_F(BitmapCommandTest, TheDialogShowsEveryReadableKindWhereTheLastPictureCameFrom) {
  const QString first = CBitmapCommand::PictureFilter().section(u'|', 0, 1);
  for (const char* kind : {"jpg", "jpeg", "png", "tif", "tiff", "gif", "bmp", "pcx", "psd", "tga"})
    EXPECT_TRUE(first.contains(QStringLiteral("*.") + QLatin1String(kind)))
        << kind << " in " << first.toStdString();
  EXPECT_FALSE(first.contains(QStringLiteral("wmf"))) << first.toStdString();

  // A new user's first pick: the data folder is no place of theirs.
  GetConfiguration()->ImagePath = GetConfiguration()->GetDataFolder();
  const QString path = m_folder.filePath(QStringLiteral("site.png"));
  ASSERT_TRUE(WriteFile(path, Encoded(Pattern(20, 10), "png")));
  m_files.QueueAnswer(path, 1);
  Place(QStringLiteral("0,0"), QStringLiteral("10,10"));
  ASSERT_EQ(Images().size(), 1u);
  // The next run starts from the factory folder again; the dialog does not.
  GetConfiguration()->ImagePath = GetConfiguration()->GetDataFolder();
  m_files.QueueCancel();
  Place(QStringLiteral("0,0"), QStringLiteral("10,10"));
  ASSERT_EQ(m_files.Requests().size(), 2u);
  EXPECT_FALSE(m_files.Requests()[0].initialFolder.startsWith(GetConfiguration()->GetDataFolder()))
      << m_files.Requests()[0].initialFolder.toStdString();
  EXPECT_EQ(m_files.Requests()[1].initialFolder, m_folder.path() + QLatin1Char('/'));
  EXPECT_EQ(m_files.Requests()[1].filterIndex, 1);
}

TEST_F(BitmapCommandTest, ACancelledDialogOrAnUnreadableFileAddsNothing) {
  m_files.QueueCancel();
  Place(QStringLiteral("0,0"), QStringLiteral("10,10"));
  EXPECT_TRUE(Images().empty());
  EXPECT_TRUE(m_boxes.Shown().empty());

  const QString broken = m_folder.filePath(QStringLiteral("broken.png"));
  QByteArray bytes = Encoded(Pattern(64, 64), "png");
  bytes.truncate(bytes.size() / 2);
  ASSERT_TRUE(WriteFile(broken, bytes));
  m_files.QueueAnswer(broken, 4);
  Place(QStringLiteral("0,0"), QStringLiteral("10,10"));
  EXPECT_TRUE(Images().empty());
  ASSERT_EQ(m_boxes.Shown().size(), 1u);
  EXPECT_EQ(m_boxes.Shown()[0].text, QStringLiteral("Error loading image file. Error code: 15\n\nbad PNG file"));
  EXPECT_EQ(m_harness.Processor().GetCurrentCommand(), nullptr);
  EXPECT_EQ(m_harness.ObjectCount(), 0);
}

TEST_F(BitmapCommandTest, ReplaceAndReloadWorkOnTheCurrentImageInOneUndoLevelEach) {
  const QString first = m_folder.filePath(QStringLiteral("first.png"));
  const QString second = m_folder.filePath(QStringLiteral("tall.png"));
  ASSERT_TRUE(WriteFile(first, Encoded(Pattern(200, 100), "png")));
  ASSERT_TRUE(WriteFile(second, Encoded(Pattern(50, 100), "png")));
  m_files.QueueAnswer(first, 4);
  Place(QStringLiteral("0,0"), QStringLiteral("10,10"));
  ASSERT_EQ(Images().size(), 1u);

  // Replaced: the tall picture fitted into the same frame, at its corner.
  m_harness.Processor().SetCurrentObject(Images()[0]);
  m_files.QueueAnswer(second, 4);
  m_harness.SendMenuId(CommandIds::kDotCONREP);
  m_harness.ProcessEvents();
  ASSERT_EQ(Images().size(), 1u);
  CBitmapObject* replaced = Images()[0];
  EXPECT_EQ(replaced->GetFileName(), second);
  EXPECT_EQ(replaced->GetSize(), CFSize(5, 10));
  EXPECT_EQ(replaced->GetFrameRect(), CFRect(0, 0, 10, 10));
  ASSERT_FALSE(m_files.Requests().empty());
  EXPECT_EQ(m_files.Requests().back().initialFileName, first);

  // Reloaded after the file changed on disk; a damaged file changes nothing
  // and says why.
  ASSERT_TRUE(WriteFile(second, Encoded(Pattern(60, 100), "png")));
  m_harness.Processor().SetCurrentObject(replaced);
  m_harness.SendMenuId(CommandIds::kDotCONUPD);
  m_harness.ProcessEvents();
  ASSERT_EQ(Images().size(), 1u);
  EXPECT_EQ(Images()[0]->GetPixelWidth(), 60);
  QByteArray damaged = Encoded(Pattern(70, 100), "png");
  damaged.truncate(damaged.size() / 2);
  ASSERT_TRUE(WriteFile(second, damaged));
  m_harness.Processor().SetCurrentObject(Images()[0]);
  m_harness.SendMenuId(CommandIds::kDotCONUPD);
  m_harness.ProcessEvents();
  ASSERT_EQ(m_boxes.Shown().size(), 1u);
  EXPECT_EQ(m_boxes.Shown()[0].text, QStringLiteral("The image %1 cannot be read: bad PNG file").arg(second));
  ASSERT_EQ(Images().size(), 1u);
  EXPECT_EQ(Images()[0]->GetPixelWidth(), 60);

  // Undo takes the reload back, then the replacement.
  m_harness.TypeCommand(QStringLiteral("OO"));
  m_harness.ProcessEvents();
  ASSERT_EQ(Images().size(), 1u);
  EXPECT_EQ(Images()[0]->GetPixelWidth(), 50);
  m_harness.TypeCommand(QStringLiteral("OO"));
  m_harness.ProcessEvents();
  ASSERT_EQ(Images().size(), 1u);
  EXPECT_EQ(Images()[0]->GetFileName(), first);
}

TEST_F(BitmapCommandTest, CropTakesAWindowInsideThePictureInOneUndoLevel) {
  // 200 x 100 pixels on 10 x 5 units: 20 pixels a unit.
  const QString path = m_folder.filePath(QStringLiteral("site.png"));
  ASSERT_TRUE(WriteFile(path, Encoded(Pattern(200, 100), "png")));
  m_files.QueueAnswer(path, 4);
  Place(QStringLiteral("0,0"), QStringLiteral("10,10"));
  ASSERT_EQ(Images().size(), 1u);
  m_harness.Processor().SetCurrentObject(Images()[0]);
  m_harness.SendMenuId(CommandIds::kSlashCROP);
  m_harness.ProcessEvents();
  ASSERT_NE(m_harness.Processor().GetCurrentCommand(), nullptr);
  // A corner outside the picture is refused and asked again.
  m_harness.Type(QStringLiteral("12,2\r"));
  m_harness.ProcessEvents();
  ASSERT_EQ(m_boxes.Shown().size(), 1u);
  EXPECT_EQ(m_boxes.Shown()[0].text, QStringLiteral("First crop point must be inside image. Please pick again."));
  m_harness.Type(QStringLiteral("1,1\r"));
  m_harness.Type(QStringLiteral("6,7\r"));
  m_harness.ProcessEvents();
  ASSERT_EQ(m_boxes.Shown().size(), 2u);
  EXPECT_EQ(m_boxes.Shown()[1].text, QStringLiteral("Second crop point must be inside image. Please pick again."));
  m_harness.Type(QStringLiteral("6,4\r"));
  m_harness.ProcessEvents();
  EXPECT_EQ(m_harness.Processor().GetCurrentCommand(), nullptr);
  ASSERT_EQ(Images().size(), 1u);
  const CBitmapObject* cropped = Images()[0];
  const QString croppedPath = m_folder.filePath(QStringLiteral("site-Cropped.png"));
  EXPECT_EQ(cropped->GetFileName(), croppedPath);
  EXPECT_TRUE(QFile::exists(croppedPath));
  EXPECT_EQ(cropped->Vertex(0), CFPoint(1, 1));
  EXPECT_EQ(cropped->GetSize(), CFSize(5, 3));
  EXPECT_EQ(cropped->GetPixelWidth(), 100);
  EXPECT_EQ(cropped->GetPixelHeight(), 60);
  // Its top-left pixel is the picture's pixel (20, 20): the red quarter.
  EXPECT_EQ(cropped->GetImageSource().ToQImage().pixel(0, 1) | 0xFF000000u, Pattern(200, 100).pixel(20, 21));
  m_harness.TypeCommand(QStringLiteral("OO"));
  m_harness.ProcessEvents();
  ASSERT_EQ(Images().size(), 1u);
  EXPECT_EQ(Images()[0]->GetFileName(), path);
}

// Records what would be handed to the desktop.
struct RecordingLauncher : CShellLauncher {
  bool OpenUrl(const QUrl& url) override {
    opened.append(url.toLocalFile());
    return true;
  }
  bool StartProgram(const QString& /*program*/, const QStringList& /*arguments*/) override { return false; }
  QStringList opened;
};

TEST_F(BitmapCommandTest, ExtractAsksToOpenTheFolderOnlyAfterTheFileWasWritten) {
  const QString path = m_folder.filePath(QStringLiteral("plan.png"));
  ASSERT_TRUE(WriteFile(path, Encoded(Pattern(200, 100), "png")));
  m_files.QueueAnswer(path, 4);
  Place(QStringLiteral("0,0"), QStringLiteral("10,10"));
  ASSERT_EQ(Images().size(), 1u);
  RecordingLauncher launcher;
  ShellLauncherScope launcherScope(launcher);

  // A chosen name of another kind keeps the picture's own extension.
  m_harness.Processor().SetCurrentObject(Images()[0]);
  m_files.QueueAnswer(m_folder.filePath(QStringLiteral("out.bmp")));
  m_boxes.QueueAnswer(IDYES);
  m_harness.SendMenuId(CommandIds::kDotCONTEXTEXTIMG);
  m_harness.ProcessEvents();
  const QString written = m_folder.filePath(QStringLiteral("out.png"));
  EXPECT_EQ(QImage(written).size(), QSize(200, 100));
  EXPECT_FALSE(QFile::exists(m_folder.filePath(QStringLiteral("out.bmp"))));
  ASSERT_EQ(m_boxes.Shown().size(), 1u);
  EXPECT_EQ(m_boxes.Shown()[0].text,
            QStringLiteral("Image was extracted and saved to: < %1 >\n\nWould you like to open the folder?").arg(written));
  EXPECT_EQ(launcher.opened, QStringList{m_folder.path()});
  EXPECT_EQ(m_files.Requests().back().title, QStringLiteral("Image Folder"));

  // A folder that cannot be written: the failure is told, nothing is offered.
  m_harness.Processor().SetCurrentObject(Images()[0]);
  const QString nowhere = m_folder.filePath(QStringLiteral("missing/folder/out.png"));
  m_files.QueueAnswer(nowhere);
  m_harness.SendMenuId(CommandIds::kDotCONTEXTEXTIMG);
  m_harness.ProcessEvents();
  ASSERT_EQ(m_boxes.Shown().size(), 2u);
  EXPECT_EQ(m_boxes.Shown()[1].text,
            QStringLiteral("The image could not be extracted to < %1 >: error on file open").arg(nowhere));
  EXPECT_EQ(launcher.opened.size(), 1);
  EXPECT_EQ(m_harness.ObjectCount(), 1);
}

}  // namespace bitmap_command_test
