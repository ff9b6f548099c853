// The scroll-wheel increments dialog: fixed steps while it is open, the old
// increments back on any end but OK, and OK storing what was edited.
#include "settings/updates/CScrollWheelIncDlg.h"

#include "config/CConfiguration.h"
#include "controls/CEditEx.h"
#include "geometry/ScalarMath.h"
#include "platform/MessageBoxService.h"
#include "support/SettingsSnapshot.h"

#include <QApplication>
#include <QTimer>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <array>

namespace scroll_wheel_inc_dlg_test {

using Values = std::array<double, 8>;

// The order matters: tests address these by position, with 5 the text angle and 6 the component
// scale. Angles are in radians.
Values Increments() {
  const CConfiguration& c = *GetConfiguration();
  return {c.WheelIncSize,           c.WheelIncSizeMetric, c.WheelIncAngle,          c.WheelIncTextSize,
          c.WheelIncTextSizeMetric, c.WheelIncTextAngle,  c.WheelIncComponentScale, c.WheelIncComponentAngle};
}

void Wheel(QWidget& edit, int notches) {
  // Qt counts 120 units for one wheel notch, so -1 gives -120, a turn towards the user. The event
  // goes straight to the edit and needs neither focus nor a real pointer.
  QWheelEvent event(QPointF(2, 2), edit.mapToGlobal(QPointF(2, 2)), QPoint(), QPoint(0, 120 * notches),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(&edit, &event);
  QCoreApplication::processEvents();
}

class ScrollWheelIncDlgTest : public testing::Test {
protected:
  ScrollWheelIncDlgTest() {
    CConfiguration& c = *GetConfiguration();
    c.Unit = 1;         // inches, so lengths show as stored
    c.DecimalMode = 1;  // decimals, not fractions
    c.DecimalValue = 4;
    // These values all differ from the steps the open dialog uses, so a value that was not put
    // back shows up. The zero is there for the field that must appear empty.
    c.WheelIncSize = 3.5;
    c.WheelIncSizeMetric = 7.0;
    c.WheelIncAngle = DegToRad(15.0);
    c.WheelIncTextSize = 5.0;
    c.WheelIncTextSizeMetric = 0.0;
    c.WheelIncTextAngle = DegToRad(30.0);
    c.WheelIncComponentScale = 0.5;
    c.WheelIncComponentAngle = DegToRad(45.0);
    // Taken last, once every increment is set; the tests compare against it after the dialog has
    // ended.
    m_before = Increments();
  }

  SettingsSnapshot m_settings;
  Values m_before{};
};

TEST_F(ScrollWheelIncDlgTest, OpenDialogStepsByFixedIncrementsAndCancelPutsEveryValueBack) {
  for (const bool escape : {true, false}) {
    {
      CScrollWheelIncDlg dialog;
      const double degree = DegToRad(1.0);
      // The fixed steps are in force as soon as the dialog is constructed, before it is shown.
      EXPECT_EQ(Increments(), (Values{0.25, 1.0, degree, 0.25, 1.0, degree, 0.25, degree}));
      dialog.show();
      QCoreApplication::processEvents();
      Wheel(*dialog.Item(1224), 1);  // "Text Size:" whatever its increment held
      // One notch adds the fixed 0.25 to the 5.0 being edited. Stepping by the stored text
      // increment would have given 10.
      EXPECT_DOUBLE_EQ(dialog.m_textSize, 5.25);
      EXPECT_DOUBLE_EQ(dialog.GetItemDouble(1224), 5.25);
      Wheel(*dialog.Item(1233), -1);
      EXPECT_DOUBLE_EQ(dialog.m_componentScale, 0.25);
      EXPECT_DOUBLE_EQ(dialog.GetItemDouble(1233), 0.25);  // all values shown again
      // Typed but never confirmed, so this 9 must not reach the configuration.
      dialog.SetItemText(1222, QStringLiteral("9"));
      if (escape)
        dialog.reject();
      // Otherwise only destroyed, as by the close box.
    }
    // Checked after the inner block, since without reject() it is the destructor that has to
    // restore the increments.
    EXPECT_EQ(Increments(), m_before) << escape;
  }
}

TEST_F(ScrollWheelIncDlgTest, OkStoresTheEditedValuesAndAZeroMillimetreStepShowsEmpty) {
  CScrollWheelIncDlg dialog;
  EXPECT_EQ(dialog.GetItemText(1225), QString());  // text size millimetres, 0
  EXPECT_DOUBLE_EQ(dialog.GetItemDouble(1223), 7.0);
  EXPECT_DOUBLE_EQ(dialog.GetItemDouble(1221), 15.0);  // degrees
  dialog.SetItemText(1233, QStringLiteral("2"));
  dialog.SetItemText(1226, QStringLiteral("10"));
  dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  EXPECT_EQ(dialog.result(), IDOK);
  // The constructor has replaced all eight increments by the fixed steps, so OK must write back
  // the six untouched values as well as the two edited ones. The 10 typed as degrees is stored as
  // radians, and the tolerance allows for that conversion.
  Values expected = m_before;
  expected[6] = 2.0;
  expected[5] = DegToRad(10.0);
  const Values stored = Increments();
  for (size_t i = 0; i < stored.size(); ++i)
    EXPECT_NEAR(stored[i], expected[i], 1e-12) << i;
}

TEST_F(ScrollWheelIncDlgTest, EditMenuEntryOpensTheDialog) {
  InstallScrollWheelIncDialog(true);
  QWidget window;
  auto* edit = new CEditEx(&window);
  bool opened = false;
  QTimer driver;
  // RunEditMenuId blocks while the modal dialog is open, so the timer has to be running beforehand
  // to inspect and close it. Capturing locals by reference works because the call returns before
  // they go out of scope.
  QObject::connect(&driver, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<CScrollWheelIncDlg*>(QApplication::activeModalWidget());
    if (dialog == nullptr)
      return;
    driver.stop();
    // The parent has to be the window that holds the edit, not the edit itself.
    opened = dialog->parentWidget() == &window;
    dialog->reject();
  });
  driver.start(5);
  edit->RunEditMenuId(7);
  // Undone before the expectations, so the installed entry does not carry over into other tests.
  InstallScrollWheelIncDialog(false);
  EXPECT_TRUE(opened);
  EXPECT_EQ(Increments(), m_before);
}

}  // namespace scroll_wheel_inc_dlg_test
