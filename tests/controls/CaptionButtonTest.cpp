// The caption-button row: numbering from the right, toggling clicks and
// their signal, the green hover frame, disabled and hidden buttons.
#include "controls/CCaptionButton.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <QSignalSpy>
#include <QTest>

namespace caption_button_test {

QIcon Filled(QColor colour) {
  QPixmap pixmap(16, 16);
  pixmap.fill(colour);
  return QIcon(pixmap);
}

int GreenPixels(const QImage& image, const QRect& around) {
  int count = 0;
  for (int y = around.top(); y <= around.bottom(); ++y)
    for (int x = around.left(); x <= around.right(); ++x)
      count += QColor(image.pixel(x, y)) == QColor(0, 255, 0) ? 1 : 0;
  return count;
}

TEST(CaptionButtonBar, ClicksToggleAndHoverFrames) {
  CCaptionButtonBar bar;
  bar.resize(200, 24);
  bar.Register(1, Filled(Qt::blue), Filled(Qt::red), false);
  bar.Register(2, Filled(Qt::gray), QIcon(), false);
  bar.show();
  QSignalSpy hits(&bar, &CCaptionButtonBar::HitCaptionButton);
  const QRect first = bar.ButtonRect(1);
  const QRect second = bar.ButtonRect(2);
  EXPECT_GT(first.left(), second.right()) << "number 1 is rightmost";
  EXPECT_TRUE(bar.ButtonRect(3).isNull());
  EXPECT_EQ(bar.ButtonAt(second.center()), 2);
  EXPECT_EQ(bar.ButtonAt(QPoint(5, 5)), 0);

  QTest::mouseClick(&bar, Qt::LeftButton, {}, first.center());
  QTest::mouseClick(&bar, Qt::LeftButton, {}, first.center());
  ASSERT_EQ(hits.count(), 2);
  EXPECT_EQ(hits[0], QList<QVariant>({1, true}));
  EXPECT_EQ(hits[1], QList<QVariant>({1, false}));

  // Hovering draws the frame; moving off removes it.
  QTest::mouseMove(&bar, second.center());
  EXPECT_TRUE(bar.Button(2)->m_hover);
  EXPECT_GT(GreenPixels(bar.grab().toImage(), second.adjusted(-2, -2, 2, 2)), 0);
  QTest::mouseMove(&bar, QPoint(5, 5));
  EXPECT_FALSE(bar.Button(2)->m_hover);
  EXPECT_EQ(GreenPixels(bar.grab().toImage(), second.adjusted(-2, -2, 2, 2)), 0);

  // A disabled button takes nothing; a hidden one is not hit.
  bar.Button(2)->m_enabled = false;
  QTest::mouseClick(&bar, Qt::LeftButton, {}, second.center());
  EXPECT_EQ(hits.count(), 2);
  bar.Button(1)->m_hidden = true;
  EXPECT_EQ(bar.ButtonAt(first.center()), 0);
  // Registering again resets a button.
  bar.Register(1, Filled(Qt::blue), QIcon(), false);
  EXPECT_FALSE(bar.Button(1)->m_checked);
}

}  // namespace caption_button_test
