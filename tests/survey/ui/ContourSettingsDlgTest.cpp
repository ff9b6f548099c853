// The contour settings dialog: the major interval reconciled on Apply, the
// actual sizes under a linetype scale, the elevation warning, and OK and
// Cancel against the settings.
#include "survey/ui/CContourSettingsDlg.h"

#include "config/CConfiguration.h"
#include "entities/DrawObjectContext.h"
#include "platform/MessageBoxService.h"
#include "support/SettingsSnapshot.h"

#include <QLineEdit>

#include <gtest/gtest.h>

namespace contour_settings_dlg_test {

class ContourSettingsDlgTest : public testing::Test {
protected:
  ContourSettingsDlgTest() : m_scope(m_context) {
    CConfiguration& c = *GetConfiguration();
    c.IndexContourLevel = 5.0;
    c.MajorContourLevel = 12.0;
    c.UseContourLineTypeScale = 0;
    c.UseSymbolicLineTypeScale = 0;
    c.LineTypeScale = 1.0;
    c.ContourTextDecimalValue = 2;
    c.MajorContours = 0;
  }

  // Opened and closed with Cancel, so its controls show the settings.
  std::unique_ptr<CContourSettingsDlg> Shown(double low, double high) {
    auto dialog = std::make_unique<CContourSettingsDlg>(low, high, CFRect());
    boxes.QueueAnswer(IDCANCEL);
    EXPECT_FALSE(dialog->Ask());
    return dialog;
  }

  TestDrawObjectContext m_context;
  ScopedDrawObjectContext m_scope;
  SettingsSnapshot m_settings;
  tv::ScriptedMessageBoxService boxes;
  tv::MessageBoxServiceScope boxScope{boxes};
};

TEST_F(ContourSettingsDlgTest, ApplyMakesTheMajorIntervalAWholeMultipleOfAtLeastTwice) {
  struct Case {
    const char* major;
    double expected;
  };
  for (const Case& c : {Case{"12", 10.0}, Case{"7", 10.0}, Case{"26", 25.0}}) {
    auto dialog = Shown(0, 100);
    dialog->SetItemText(1224, QString::fromLatin1(c.major));
    dialog->Apply();
    EXPECT_EQ(dialog->m_majorInterval, c.expected) << c.major;
    EXPECT_EQ(dialog->GetItemDouble(1224), c.expected) << c.major;
  }
}

TEST_F(ContourSettingsDlgTest, ActualSizesFollowTheContourScaleAndHideAtOne) {
  GetConfiguration()->UseContourLineTypeScale = 1;
  GetConfiguration()->ContourLineTypeScale = 2.0;
  GetConfiguration()->ContourTextSize = 0.25;
  auto scaled = Shown(0, 100);
  EXPECT_EQ(scaled->GetItemDouble(1229), 0.5);
  EXPECT_FALSE(scaled->IsItemHidden(1229));
  scaled->SetItemText(1229, QStringLiteral("1.0"));
  emit static_cast<QLineEdit*>(scaled->Item(1229))->textEdited(QStringLiteral("1.0"));
  EXPECT_EQ(scaled->GetItemDouble(1226), 0.5);
  scaled->Apply();
  EXPECT_EQ(scaled->m_textSize, 0.5);

  GetConfiguration()->UseContourLineTypeScale = 0;
  auto plain = Shown(0, 100);
  EXPECT_TRUE(plain->IsItemHidden(1229));
}

TEST_F(ContourSettingsDlgTest, TheWarningNeedsBothIntervalsBeyondTheRange) {
  struct Case {
    double major;
    bool warning;
  };
  for (const Case& c : {Case{10.0, true}, Case{2.0, false}}) {
    GetConfiguration()->MajorContourLevel = c.major;
    auto dialog = Shown(0, 3);
    EXPECT_EQ(dialog->StatusIsWarning(), c.warning) << c.major;
    EXPECT_EQ(dialog->StatusText().contains(QStringLiteral("WARNING")), c.warning) << c.major;
  }
}

TEST_F(ContourSettingsDlgTest, OkWritesTheSettingsAndCancelNothing) {
  auto dialog = Shown(0, 100);
  dialog->SetItemText(1489, QStringLiteral("-1"));
  dialog->Apply();
  EXPECT_EQ(dialog->m_decimals, 2);  // a negative count is ignored
  dialog->m_interval = 2.0;
  dialog->m_major = true;
  boxes.QueueAnswer(IDCANCEL);
  EXPECT_FALSE(dialog->Ask());
  EXPECT_EQ(GetConfiguration()->IndexContourLevel, 5.0);
  EXPECT_EQ(GetConfiguration()->MajorContours, 0);
  boxes.QueueAnswer(IDOK);
  EXPECT_TRUE(dialog->Ask());
  EXPECT_EQ(GetConfiguration()->IndexContourLevel, 2.0);
  EXPECT_EQ(GetConfiguration()->MajorContours, 1);
  EXPECT_EQ(GetConfiguration()->ContourTextDecimalValue, 2);
}

TEST_F(ContourSettingsDlgTest, WheelStepsEachEditByItsIncrementWithinItsRange) {
  GetConfiguration()->Unit = 2;  // feet
  GetConfiguration()->WheelIncSize = 1.5;
  GetConfiguration()->WheelIncTextSize = 0.25;
  GetConfiguration()->IndexContourColor = 255;
  GetConfiguration()->ContourTextSize = 0.5;
  struct Case {
    int id;
    int notches;
    double expected;
  };
  const Case cases[] = {
      {1223, 1, 17.0},     // interval 5 + 12
      {1224, -1, 10.5},    // major 12 - the length increment
      {1226, 1, 0.75},     // text size + the text-size increment
      {1520, 1, 255.0},    // colour numbers stop at 255
      {1201, -1, 0.0},     // widths stop at 0
      {1489, 3, 5.0},      // decimals 2 + 3
  };
  for (const Case& c : cases) {
    auto dialog = Shown(0, 100);
    if (c.id == 1201)
      dialog->SetItemInt(1201, 0);
    ASSERT_TRUE(dialog->StepByWheel(c.id, c.notches)) << c.id;
    EXPECT_DOUBLE_EQ(dialog->GetItemDouble(c.id), c.expected) << c.id;
    if (c.id == 1226) {
      EXPECT_DOUBLE_EQ(dialog->GetItemDouble(1229), 0.75);  // the companion follows
    }
  }
  auto dialog = Shown(0, 100);
  EXPECT_FALSE(dialog->StepByWheel(1236, 1));
}

}  // namespace contour_settings_dlg_test
