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
  // While the scope lives, message boxes go to the scripted service, which records them. A real
  // box would block the test at the locked click.
  tv::MessageBoxServiceScope scope(boxes);
  CSliderCtrlEx slider;
  slider.resize(300, 30);
  slider.setRange(0, 300);
  slider.setValue(250);
  slider.show();
  // The thumb stands near 250. If the click landed on it, the test would no longer show a jump
  // from the empty part of the groove.
  ASSERT_FALSE(slider.ThumbRect().contains(57, 15));
  // The slider is 300 pixels wide for a range of 300, so the x of the click is also the expected
  // value.
  QTest::mouseClick(&slider, Qt::LeftButton, {}, QPoint(57, 15));
  EXPECT_EQ(slider.value(), 57);
  EXPECT_TRUE(boxes.Shown().empty());

  // With the lock on, the click at 120 must leave the value at 57 and bring up exactly one
  // message.
  slider.m_locked = true;
  QTest::mouseClick(&slider, Qt::LeftButton, {}, QPoint(120, 15));
  EXPECT_EQ(slider.value(), 57);
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].text,
            QStringLiteral("Slider is locked. To move the slider, Lock Width must be unchecked."));

  // Painting draws the thumb in the base colour.
  slider.m_locked = false;
  // The picture is taken without focus, so that no focus look can get into the sampled pixel.
  slider.clearFocus();
  const QImage picture = slider.grab().toImage();
  const QRect thumb = slider.ThumbRect();
  EXPECT_EQ(QColor(picture.pixel(thumb.center().x(), thumb.top() + 2)), QColor(CSliderCtrlEx::kDefaultColour));
}

TEST(SliderCtrlEx, ThumbShapeShadesAndTip) {
  // Both rectangles are 20 high. The change of shape lies between the widths 9 and 10.
  EXPECT_TRUE(CSliderCtrlEx::ThumbIsEllipse(QRect(0, 0, 9, 20)));
  EXPECT_FALSE(CSliderCtrlEx::ThumbIsEllipse(QRect(0, 0, 10, 20)));
  // Left 10, top 5, width 11, height 19: S = 5 + 18 - 6 = 17, middle 10 + 5.
  const QPolygon polygon = CSliderCtrlEx::ThumbPolygon(QRect(10, 5, 11, 19));
  // Right and bottom are the last pixels inside: 10 + 11 - 1 = 20 and 5 + 19 - 1 = 23. The foot
  // runs two pixels to each side of the middle 15, from 13 to 17. The first point is repeated at
  // the end to close the outline.
  const QPolygon expected({QPoint(13, 23), QPoint(10, 17), QPoint(10, 5), QPoint(20, 5), QPoint(20, 17),
                           QPoint(17, 23), QPoint(13, 23)});
  EXPECT_EQ(polygon, expected);

  CSliderCtrlEx slider;
  slider.SetColour(QColor(100, 100, 100));
  // The grey has lightness 100, so the shades must come out in the order dark, shadow, base,
  // light.
  EXPECT_GT(slider.Light().lightness(), 100);
  EXPECT_LT(slider.Shadow().lightness(), 100);
  EXPECT_LT(slider.Dark().lightness(), slider.Shadow().lightness());
  EXPECT_FALSE(slider.HasTip());
  slider.SetTipText(QStringLiteral("Width: 57"));
  // A second text replaces the first and does not add to it.
  slider.SetTipText(QStringLiteral("Width: 60"));
  EXPECT_TRUE(slider.HasTip());
  EXPECT_EQ(slider.toolTip(), QStringLiteral("Width: 60"));
}

// The box and the buttons are siblings in one window, so Qt itself does not move, disable or hide
// the buttons with the box; the box must do it. The box covers x 10 to 209 and y 10 to 159, and
// the "edge" button, from 180 to 259, crosses its right side. The order of creation matters too:
// "later" lies inside but is made after "out". The window owns all of them and deletes them.
class GroupControlTest : public testing::Test {
protected:
  GroupControlTest() {
    m_window.resize(400, 300);
    m_box = new CGroupControl(QStringLiteral("Group"), &m_window);
    m_box->setGeometry(10, 10, 200, 150);
    m_inside = new QPushButton(QStringLiteral("in"), &m_window);
    m_inside->setGeometry(20, 30, 80, 25);
    m_straddling = new QPushButton(QStringLiteral("edge"), &m_window);
    m_straddling->setGeometry(180, 40, 80, 25);
    m_outside = new QPushButton(QStringLiteral("out"), &m_window);
    m_outside->setGeometry(250, 200, 80, 25);
    m_later = new QPushButton(QStringLiteral("later"), &m_window);
    m_later->setGeometry(30, 100, 80, 25);
    m_window.show();
  }
  QWidget m_window;
  CGroupControl* m_box;
  QPushButton* m_inside;
  QPushButton* m_straddling;
  QPushButton* m_outside;
  QPushButton* m_later;
};

TEST_F(GroupControlTest, CarriesTheControlsInside) {
  struct Case {
    const char* name;
    bool partly, following;
    QList<QWidget*> expected;
  };
  // The lists are compared in order of creation. In the last case the search ends at m_outside, so
  // m_later is missing although it lies inside the box.
  const Case cases[] = {
      {"wholly inside", false, false, {m_inside, m_later}},
      {"partly covered too", true, false, {m_inside, m_straddling, m_later}},
      {"following only, up to the first outside", true, true, {m_inside, m_straddling}},
  };
  for (const Case& c : cases) {
    m_box->m_includePartlyCovered = c.partly;
    m_box->m_followingOnly = c.following;
    EXPECT_EQ(m_box->ContainedControls(m_box->geometry()), c.expected) << c.name;
  }
  // Both switches go back to the first case, because the moves below expect only wholly covered
  // controls to be carried.
  m_box->m_includePartlyCovered = false;
  m_box->m_followingOnly = false;

  // The controls inside shift by the same (-5, 3): m_inside from (20, 30) to (15, 33), m_later
  // from (30, 100) to (25, 103).
  m_box->move(m_box->pos() + QPoint(-5, 3));
  EXPECT_EQ(m_inside->pos(), QPoint(15, 33));
  EXPECT_EQ(m_later->pos(), QPoint(25, 103));
  EXPECT_EQ(m_straddling->pos(), QPoint(180, 40)) << "a straddling control stays";

  // Disabling, enabling, hiding and showing reach the same controls as a move does, so the
  // straddling and outside ones keep their state.
  m_box->setEnabled(false);
  EXPECT_FALSE(m_inside->isEnabled());
  EXPECT_TRUE(m_straddling->isEnabled());
  m_box->setEnabled(true);
  EXPECT_TRUE(m_inside->isEnabled());
  m_box->hide();
  EXPECT_TRUE(m_inside->isHidden());
  EXPECT_FALSE(m_outside->isHidden());
  m_box->show();
  EXPECT_FALSE(m_inside->isHidden());

  // While suspended, the box moves and hides alone. That lets a caller rearrange it without
  // dragging its contents along.
  m_box->m_suspended = true;
  m_box->move(m_box->pos() + QPoint(10, 0));
  m_box->hide();
  EXPECT_EQ(m_inside->pos(), QPoint(15, 33));
  EXPECT_FALSE(m_inside->isHidden());
}

TEST(HScrollListBox, ExtentFollowsTheWidestText) {
  CHScrollListBox list;
  EXPECT_EQ(list.HorizontalExtent(), 0);
  const QString wide = QStringLiteral("a rather long entry of the list");
  const QString middle = QStringLiteral("a middle entry");
  // The extent is the width of the widest text plus 3 pixels. It is measured with the list's own
  // font, so the test does not depend on the fonts of the machine.
  const int wideWidth = list.fontMetrics().horizontalAdvance(wide) + 3;
  const int middleWidth = list.fontMetrics().horizontalAdvance(middle) + 3;
  list.AddString(QStringLiteral("short"));
  list.AddString(wide);
  // Inserting at 0 gives the order middle, short, wide, so the widest entry is now at index 2.
  list.InsertString(0, middle);
  EXPECT_EQ(list.HorizontalExtent(), wideWidth);
  // Two entries are left after this. The extent has to be worked out again from them, as the
  // deleted one had set it.
  EXPECT_EQ(list.DeleteString(2), 2);
  EXPECT_EQ(list.HorizontalExtent(), middleWidth) << "shrinks to the next widest";
  // An index past the end returns -1 and leaves entries and extent alone.
  EXPECT_EQ(list.DeleteString(7), -1);
  EXPECT_EQ(list.HorizontalExtent(), middleWidth);
  list.ResetContent();
  EXPECT_EQ(list.HorizontalExtent(), 0);
}

}  // namespace slider_and_group_controls_test
