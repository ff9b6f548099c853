// The box of a drawing being merged with "DL": it follows the cursor with the
// file's lower-left corner on it, and it is gone after Escape or the pick,
// which places the file's lower-left corner on the picked point.
#include "support/ProgramHarness.h"

#include "app/ui/CVantroView.h"
#include "commands/CCommandProcessor.h"
#include "config/Settings.h"
#include "controls/FileDialogService.h"
#include "commands/DrawingCommandServices.h"
#include "entities/CLine.h"
#include "platform/MessageBoxService.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class DrawingLoadMergeBoxTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(m_folder.isValid());
    m_harness.Set(&Settings::DrawingPath, m_folder.path() + QLatin1Char('/'));
    m_harness.Set(&Settings::LockPath, 1);
    m_harness.Set(&Settings::RubberBand, 1);
    // The file's extents run from (2, 3) to (5, 7).
    AddLine({2, 3}, {5, 4});
    AddLine({5, 4}, {3, 7});
    m_dialogs.QueueAnswer(m_path);
    m_harness.TypeCommand(QStringLiteral("DS"));
    GetDrawingCommandServices().ClearDrawings(m_harness.Document(), false);
    // Something to merge into.
    AddLine({0, 0}, {1, 1});
  }

  void AddLine(const CFPoint& a, const CFPoint& b) {
    DrawingTransaction add = m_harness.Document().BeginTransaction(kUndoAdd);
    add.Add(std::make_unique<CLine>(a, b));
    add.Commit();
  }

  void StartMerge() {
    m_dialogs.QueueAnswer(m_path);
    m_harness.TypeCommand(QStringLiteral("DL"));
    ASSERT_NE(m_harness.Processor().GetCurrentCommand(), nullptr);
  }

  // A pixel of the right side of the box with its lower-left corner at the
  // point, away from the cursor cross and from the merged lines.
  QRgb BoxPixel(const QImage& image, const CFPoint& corner) {
    const POINT p = m_harness.View().WorldToClient(corner + CFPoint(3.0, 2.0));
    return image.pixel(p.x, p.y);
  }

  // The picture without the cursor marks.
  QImage Picture() {
    m_harness.View().ShowCursorMarks(false);
    return m_harness.View().GetBackingImage().copy();
  }

  QTemporaryDir m_folder;
  QString m_path = m_folder.filePath(QStringLiteral("part.zqd"));
  ProgramHarness m_harness;
  ScriptedFileDialogService m_dialogs;
  FileDialogServiceScope m_dialogScope{m_dialogs};
  tv::ScriptedMessageBoxService m_boxes;
  tv::MessageBoxServiceScope m_boxScope{m_boxes};
};

TEST_F(DrawingLoadMergeBoxTest, BoxFollowsTheCursorAndEscapeErasesIt) {
  const QImage before = Picture();
  StartMerge();
  CFPoint previous;
  for (const CFPoint& at : {CFPoint(8, 2), CFPoint(12.5, 6), CFPoint(4, 5)}) {
    m_harness.MoveTo(at);
    const CFPoint corner = m_harness.PixelPoint(at);
    const QImage& now = m_harness.View().GetBackingImage();
    EXPECT_NE(BoxPixel(now, corner), BoxPixel(before, corner));
    if (previous != CFPoint()) {
      EXPECT_EQ(BoxPixel(now, previous), BoxPixel(before, previous));
    }
    previous = corner;
  }
  m_harness.PressEscape();
  EXPECT_EQ(m_harness.Processor().GetCurrentCommand(), nullptr);
  EXPECT_EQ(Picture(), before);
  EXPECT_EQ(m_harness.ObjectCount(), 1);
}

}  // namespace
