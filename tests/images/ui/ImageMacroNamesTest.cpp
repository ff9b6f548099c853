// Under a running macro "IG" takes its file name after the two corners and
// "GF" takes it at once, each completed with "ImagePath" when bare; "~"
// opens the file dialog instead, and a name of no picture is refused with
// the loading message and places nothing.
#include "images/ui/CBitmapCommand.h"
#include "images/ui/CGeoImageCommand.h"

#include "commands/CCommandProcessor.h"
#include "config/CConfiguration.h"
#include "controls/FileDialogService.h"
#include "images/CBitmapObject.h"
#include "images/ImageTestFiles.h"
#include "commands/CMacroProcessor.h"
#include "platform/MessageBoxService.h"
#include "support/ProgramHarness.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace image_macro_names_test {

using namespace image_test_files;

// The macro engine marked running for the test's length.
struct MacroRunning {
  MacroRunning() { GetMacroProcessor().SetActive(true); }
  ~MacroRunning() { GetMacroProcessor().SetActive(false); }
};

class ImageMacroNamesTest : public ::testing::Test {
protected:
  ImageMacroNamesTest() : m_boxScope(m_boxes), m_dialogScope(m_files) {
    m_harness.Set(&CConfiguration::ImageLayer, 0);
    m_harness.Set(&CConfiguration::UseCurrentLayerForImages, 0);
    m_harness.Set(&CConfiguration::ManualEntryMode, 1);
    m_harness.Set(&CConfiguration::GeoImageUnit, 1);
    m_harness.ShowWorld(CFRect(-20.0, -20.0, 40.0, 30.0));
  }
  void SetUp() override {
    ASSERT_TRUE(m_folder.isValid());
    m_harness.Set(&CConfiguration::ImagePath, m_folder.path() + QLatin1Char('/'));
    ASSERT_TRUE(WriteFile(m_folder.filePath(QStringLiteral("plan.png")), Encoded(Pattern(200, 100), "png")));
  }

  std::vector<CBitmapObject*> Images() {
    std::vector<CBitmapObject*> images;
    for (const auto& object : m_harness.Objects())
      if (auto* image = dynamic_cast<CBitmapObject*>(object.get()); image && !image->IsErased())
        images.push_back(image);
    return images;
  }

  QTemporaryDir m_folder;
  ProgramHarness m_harness;
  tv::ScriptedMessageBoxService m_boxes;
  tv::MessageBoxServiceScope m_boxScope;
  ScriptedFileDialogService m_files;
  FileDialogServiceScope m_dialogScope;
  MacroRunning m_macro;
};

TEST_F(ImageMacroNamesTest, PlacementTakesTheNameAfterTheCornersOrOpensTheDialogForATilde) {
  // The corners are picked: a running macro takes no typed points from the keyboard.
  m_harness.TypeCommand(QStringLiteral("IG"));
  m_harness.Click(CFPoint(0, 0));
  m_harness.Click(CFPoint(10, 10));
  ASSERT_NE(m_harness.Processor().GetCurrentCommand(), nullptr);
  m_harness.Type(QStringLiteral("plan.png\r"));

  m_harness.ProcessEvents();
  EXPECT_EQ(m_harness.Processor().GetCurrentCommand(), nullptr);
  ASSERT_EQ(Images().size(), 1u);
  EXPECT_EQ(Images()[0]->GetFileName(), m_folder.filePath(QStringLiteral("plan.png")));
  const CFRect box(m_harness.PixelPoint(CFPoint(0, 0)), m_harness.PixelPoint(CFPoint(10, 10)));
  EXPECT_EQ(Images()[0]->GetFrameRect(), box);
  EXPECT_TRUE(m_files.Requests().empty());

  // "~" asks through the dialog.
  m_files.QueueAnswer(m_folder.filePath(QStringLiteral("plan.png")), 4);
  m_harness.TypeCommand(QStringLiteral("IG"));
  m_harness.Click(CFPoint(20, 0));
  m_harness.Click(CFPoint(30, 10));
  m_harness.Type(QStringLiteral("~\r"));
  m_harness.ProcessEvents();
  EXPECT_EQ(m_files.Requests().size(), 1u);
  EXPECT_EQ(Images().size(), 2u);

  // A name of no picture: the message, nothing placed.
  m_harness.TypeCommand(QStringLiteral("IG"));
  m_harness.Click(CFPoint(0, 20));
  m_harness.Click(CFPoint(10, 30));
  m_harness.Type(QStringLiteral("nothing.png\r"));
  m_harness.ProcessEvents();
  ASSERT_EQ(m_boxes.Shown().size(), 1u);
  EXPECT_TRUE(m_boxes.Shown()[0].text.startsWith(QStringLiteral("Error loading image file. Error code: ")));
  EXPECT_EQ(Images().size(), 2u);
  EXPECT_EQ(m_harness.Processor().GetCurrentCommand(), nullptr);
}

TEST_F(ImageMacroNamesTest, GeoImageTakesTheTypedName) {
  ASSERT_TRUE(WriteFile(m_folder.filePath(QStringLiteral("plan.pgw")), "0.5\n0\n0\n-0.5\n10.25\n20.75\n"));
  m_harness.TypeCommand(QStringLiteral("GF"));
  ASSERT_NE(m_harness.Processor().GetCurrentCommand(), nullptr);
  m_harness.Type(QStringLiteral("plan.png\r"));
  m_harness.ProcessEvents();
  EXPECT_EQ(m_harness.Processor().GetCurrentCommand(), nullptr);
  ASSERT_EQ(Images().size(), 1u);
  // Left 10, top 21, 50 feet high: in inches.
  EXPECT_EQ(Images()[0]->Vertex(0), CFPoint(120.0, (21.0 - 50.0) * 12.0));
  EXPECT_EQ(Images()[0]->GetSize(), CFSize(1200.0, 600.0));
  EXPECT_TRUE(m_files.Requests().empty());
  // A bare name of no picture.
  m_harness.TypeCommand(QStringLiteral("GF"));
  m_harness.Type(QStringLiteral("missing.tif\r"));
  m_harness.ProcessEvents();
  ASSERT_EQ(m_boxes.Shown().size(), 1u);
  EXPECT_TRUE(m_boxes.Shown()[0].text.startsWith(QStringLiteral("Error loading image file. Error code: ")));
  EXPECT_EQ(Images().size(), 1u);
}

}  // namespace image_macro_names_test
