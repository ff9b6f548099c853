// The view's magnifier mode: a press shows the lens over the view's own
// picture without reaching the command, the lens follows the held button,
// the release gives the picture back and ends the mode, Escape disarms it.
#include "ViewTestSupport.h"

#include "app/ui/ViewCharInput.h"
#include "entities/CLine.h"
#include "support/DocumentTestAccess.h"
#include "platform/Registry.h"
#include "util/RegistryValues.h"

#include <QKeyEvent>
#include <QTemporaryDir>

class ViewMagnifierTest : public ViewTest {
protected:
  void SetUp() override {
    WriteRegKeyInt(QStringLiteral("MG_Size"), 100);
    WriteRegKeyInt(QStringLiteral("MG_Magnification"), 4);
    DocumentTestAccess::Objects(m_doc).Add(
        std::make_unique<CLine>(CFPoint(0.0, 0.0), CFPoint(48.0, 36.0), 0, kBlack, 0, 0));
    ShowView(480, 360);
    m_view->SetWorldWindow(CFRect(0.0, 0.0, 48.0, 36.0));
    m_view->PaintNow();
    m_view->SetInputTarget(&m_target);
  }
  void TearDown() override { m_view->SetInputTarget(nullptr); }

  QTemporaryDir m_dir;
  tv::Registry m_store{m_dir.filePath(QStringLiteral("Registry.txt"))};
  tv::RegistryScope m_scope{m_store};
  RecordingInputTarget m_target;
};

TEST_F(ViewMagnifierTest, PressShowsTheLensAndReleaseRestoresThePicture) {
  QTest::mouseMove(m_view.get(), QPoint(300, 300));
  QTest::mouseMove(m_view.get(), QPoint(10, 10));
  const QImage before = m_view->CapturePicture();
  m_view->ToggleMagnifierMode();
  ASSERT_TRUE(m_view->IsMagnifierMode());
  const POINT centre = m_view->WorldToClient(CFPoint(24.0, 18.0));
  const QPoint at(centre.x, centre.y);
  QTest::mousePress(m_view.get(), Qt::LeftButton, Qt::NoModifier, at);
  EXPECT_TRUE(m_view->GetMagnifier().IsDragging());
  EXPECT_EQ(m_view->GetMagnifier().GetLensSize(), 100);
  const QImage lensed = m_view->GetBackingImage().copy();
  lensed.save(OutputFolder() + QStringLiteral("/magnifier-lens.png"));
  // The outline at the lens's corner, the picture outside it unchanged.
  const QRect lens = m_view->GetMagnifier().GetLensRect();
  EXPECT_EQ(lens, QRect(at.x() - 50, at.y() - 50, 100, 100));
  EXPECT_EQ(lensed.pixel(lens.topLeft()), qRgb(0, 0, 0));
  EXPECT_EQ(lensed.pixel(lens.left() - 5, lens.top() - 5), before.pixel(lens.left() - 5, lens.top() - 5));
  // The diagonal line is four times as thick under the lens: more dark
  // pixels in a row through the centre.
  auto darkInRow = [&](const QImage& image, int y) {
    int dark = 0;
    for (int x = lens.left() + 4; x < lens.right() - 4; ++x)
      dark += qRed(image.pixel(x, y)) < 128;
    return dark;
  };
  EXPECT_GE(darkInRow(lensed, at.y()), 3 * darkInRow(before, at.y()));
  EXPECT_GT(darkInRow(before, at.y()), 0);

  // The lens follows the held button.
  QTest::mouseMove(m_view.get(), at + QPoint(30, 0));
  EXPECT_EQ(m_view->GetMagnifier().GetLensRect().left(), lens.left() + 30);

  QTest::mouseRelease(m_view.get(), Qt::LeftButton, Qt::NoModifier, at + QPoint(30, 0));
  EXPECT_FALSE(m_view->IsMagnifierMode());
  EXPECT_EQ(m_view->CapturePicture(), before);
  EXPECT_TRUE(m_target.points.empty());
  EXPECT_EQ(m_target.leftUps, 0);

  // Out of magnifier mode a click is a pick again.
  QTest::mouseClick(m_view.get(), Qt::LeftButton, Qt::NoModifier, at);
  EXPECT_EQ(m_target.points.size(), 1u);
}

TEST_F(ViewMagnifierTest, EscapeDisarmsTheLensBeforeAPress) {
  m_view->ToggleMagnifierMode();
  ASSERT_TRUE(m_view->IsMagnifierMode());
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
  ViewCharInput::DeliverKey(*m_view, escape);
  EXPECT_FALSE(m_view->IsMagnifierMode());
  QTest::mouseMove(m_view.get(), QPoint(100, 100));
  QTest::mouseClick(m_view.get(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
  EXPECT_EQ(m_target.points.size(), 1u);
}
