// The custom-drawn slider (click, lock, thumb shape, shades), the carrying
// group box and the horizontally scrolling list box.
#include "controls/CGroupControl.h"
#include "controls/CSliderCtrlEx.h"

#include "platform/MessageBoxService.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPushButton>
#include <QTest>

namespace slider_and_group_controls_test {

TEST(SliderCtrlEx, ClickJumpsUnlessLocked) {
  tv::ScriptedMessageBoxService boxes;
  tv::MessageBoxServiceScope scope(boxes);
  CSliderCtrlEx slider;
  slider.resize(300, 30);
  slider.setRange(0, 300);
  slider.setValue(250);
  slider.show();
  ASSERT_FALSE(slider.ThumbRect().contains(57, 15));
  QTest::mouseClick(&slider, Qt::LeftButton, {}, QPoint(57, 15));
  EXPECT_EQ(slider.value(), 57);
  EXPECT_TRUE(boxes.Shown().empty());

  slider.m_locked = true;
  QTest::mouseClick(&slider, Qt::LeftButton, {}, QPoint(120, 15));
  EXPECT_EQ(slider.value(), 57);
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].text,
            QStringLiteral("Slider is locked. To move the slider, Lock Width must be unchecked."));

  // Painting draws the thumb in the base colour.
  slider.m_locked = false;
  slider.clearFocus();
  const QImage picture = slider.grab().toImage();
  const QRect thumb = slider.ThumbRect();
  EXPECT_EQ(QColor(picture.pixel(thumb.center().x(), thumb.top() + 2)), QColor(CSliderCtrlEx::kDefaultColour));
}

TEST(SliderCtrlEx, ThumbShapeShadesAndTip) {
  EXPECT_TRUE(CSliderCtrlEx::ThumbIsEllipse(QRect(0, 0, 9, 20)));
  EXPECT_FALSE(CSliderCtrlEx::ThumbIsEllipse(QRect(0, 0, 10, 20)));
  // Left 10, top 5, width 11, height 19: S = 5 + 18 - 6 = 17, middle 10 + 5.
  const QPolygon polygon = CSliderCtrlEx::ThumbPolygon(QRect(10, 5, 11, 19));
  const QPolygon expected({QPoint(13, 23), QPoint(10, 17), QPoint(10, 5), QPoint(20, 5), QPoint(20, 17),
                           QPoint(17, 23), QPoint(13, 23)});
  EXPECT_EQ(polygon, expected);

  CSliderCtrlEx slider;
  slider.SetColour(QColor(100, 100, 100));
  EXPECT_GT(slider.Light().lightness(), 100);
  EXPECT_LT(slider.Shadow().lightness(), 100);
  EXPECT_LT(slider.Dark().lightness(), slider.Shadow().lightness());
  EXPECT_FALSE(slider.HasTip());
  slider.SetTipText(QStringLiteral("Width: 57"));
  slider.SetTipText(QStringLiteral("Width: 60"));
  EXPECT_TRUE(slider.HasTip());
  EXPECT_EQ(slider.toolTip(), QStringLiteral("Width: 60"));
}

class GroupControlTest : public testing::Test {
protected:
  GroupControlTest() {
    window.resize(400, 300);
    box = new CGroupControl(QStringLiteral("Group"), &window);
    box->setGeometry(10, 10, 200, 150);
    inside = new QPushButton(QStringLiteral("in"), &window);
    inside->setGeometry(20, 30, 80, 25);
    straddling = new QPushButton(QStringLiteral("edge"), &window);
    straddling->setGeometry(180, 40, 80, 25);
    outside = new QPushButton(QStringLiteral("out"), &window);
    outside->setGeometry(250, 200, 80, 25);
    later = new QPushButton(QStringLiteral("later"), &window);
    later->setGeometry(30, 100, 80, 25);
    window.show();
  }
  QWidget window;
  CGroupControl* box;
  QPushButton* inside;
  QPushButton* straddling;
  QPushButton* outside;
  QPushButton* later;
};

TEST_F(GroupControlTest, CarriesTheControlsInside) {
  struct Case {
    const char* name;
    bool partly, following;
    QList<QWidget*> expected;
  };
  const Case cases[] = {
      {"wholly inside", false, false, {inside, later}},
      {"partly covered too", true, false, {inside, straddling, later}},
      {"following only, up to the first outside", true, true, {inside, straddling}},
  };
  for (const Case& c : cases) {
    box->m_includePartlyCovered = c.partly;
    box->m_followingOnly = c.following;
    EXPECT_EQ(box->ContainedControls(box->geometry()), c.expected) << c.name;
  }
  box->m_includePartlyCovered = false;
  box->m_followingOnly = false;

  box->move(box->pos() + QPoint(-5, 3));
  EXPECT_EQ(inside->pos(), QPoint(15, 33));
  EXPECT_EQ(later->pos(), QPoint(25, 103));
  EXPECT_EQ(straddling->pos(), QPoint(180, 40)) << "a straddling control stays";

  box->setEnabled(false);
  EXPECT_FALSE(inside->isEnabled());
  EXPECT_TRUE(straddling->isEnabled());
  box->setEnabled(true);
  EXPECT_TRUE(inside->isEnabled());
  box->hide();
  EXPECT_TRUE(inside->isHidden());
  EXPECT_FALSE(outside->isHidden());
  box->show();
  EXPECT_FALSE(inside->isHidden());

  box->m_suspended = true;
  box->move(box->pos() + QPoint(10, 0));
  box->hide();
  EXPECT_EQ(inside->pos(), QPoint(15, 33));
  EXPECT_FALSE(inside->isHidden());
}

TEST(HScrollListBox, ExtentFollowsTheWidestText) {
  CHScrollListBox list;
  EXPECT_EQ(list.HorizontalExtent(), 0);
  const QString wide = QStringLiteral("a rather long entry of the list");
  const QString middle = QStringLiteral("a middle entry");
  const int wideWidth = list.fontMetrics().horizontalAdvance(wide) + 3;
  const int middleWidth = list.fontMetrics().horizontalAdvance(middle) + 3;
  list.AddString(QStringLiteral("short"));
  list.AddString(wide);
  list.InsertString(0, middle);
  EXPECT_EQ(list.HorizontalExtent(), wideWidth);
  EXPECT_EQ(list.DeleteString(2), 2);
  EXPECT_EQ(list.HorizontalExtent(), middleWidth) << "shrinks to the next widest";
  EXPECT_EQ(list.DeleteString(7), -1);
  EXPECT_EQ(list.HorizontalExtent(), middleWidth);
  list.ResetContent();
  EXPECT_EQ(list.HorizontalExtent(), 0);
}

}  // namespace slider_and_group_controls_test
