// The auto-snap options: set texts written and read, the dialog's values
// through the settings and back, the short size and preview held to what the
// dialog offers, and the set buttons that define, apply and undefine sets.
#include "commands/snaps/SnapOptionsDialog.h"
#include "commands/snaps/SnapSets.h"
#include "config/CConfiguration.h"
#include "config/Settings.h"
#include "support/ProgramHarness.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// Runs the action on the define dialog once it is shown.
void OnDefineDialog(const std::function<void(CPreDefineDlg&)>& action) {
  // The define dialog is modal, so the click that opens it does not return until it closes; the
  // action therefore has to be armed beforehand. The timer looks every 10 ms and keeps ticking
  // while no modal widget is up or the active one is of another type.
  auto* timer = new QTimer;
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [timer, action] {
    if (auto* dialog = qobject_cast<CPreDefineDlg*>(QApplication::activeModalWidget())) {
      // Stopped before the action runs, so that no further tick can start the action a second
      // time. The timer has no parent and is freed here through deleteLater, because a plain
      // delete would destroy it inside its own signal.
      timer->stop();
      timer->deleteLater();
      action(*dialog);
    }
  });
  timer->start();
}

// Controls are found by object name, which is the control id in decimal. QAbstractButton takes in
// check boxes, radio buttons and push buttons alike. A failed ASSERT leaves only this helper; the
// calling test goes on.
void ClickButton(QWidget& dialog, int id) {
  auto* button = dialog.findChild<QAbstractButton*>(QString::number(id));
  ASSERT_NE(button, nullptr) << id;
  button->click();
}

void SetEdit(QWidget& dialog, int id, const QString& text) {
  auto* edit = dialog.findChild<QLineEdit*>(QString::number(id));
  ASSERT_NE(edit, nullptr) << id;
  edit->setText(text);
}

class SnapOptionsTest : public ::testing::Test {
protected:
  // m_h is declared before m_saved, so the harness stands before the settings are copied. The
  // destructor body writes the copy back while both members still exist.
  SnapOptionsTest() : m_saved(*GetSettingValues()) {}
  // The cast limits the assignment to the Settings part of the object, which is all that m_saved
  // holds.
  ~SnapOptionsTest() override { static_cast<Settings&>(*GetSettingValues()) = m_saved; }
  Settings& S() { return *GetSettingValues(); }

  ProgramHarness m_h;
  Settings m_saved;
};

TEST_F(SnapOptionsTest, SetTextsAreWrittenInTheirOrderAndReadBack) {
  Settings& c = S();
  for (int* flag :
       {&c.AutoSnapMode, &c.AutoSnapTabForStickySnaps, &c.AutoSnapTabForStickySnapsAllowNested, &c.SnapBox,
        &c.AutoSnapEndPoint, &c.AutoSnapObject, &c.AutoSnapMidpoint, &c.AutoSnapIntersection,
        &c.AutoSnapPercentage, &c.AutoSnapDistance, &c.AutoSnapQuadrant, &c.AutoSnapTangent, &c.AutoSnapPerp,
        &c.AutoSnapCenter, &c.AutoSnapSkipShortObjects, &c.AutoSnapCtrlKeyToggle, &c.CursorInfo_AutoSnaps})
    *flag = 1;
  // The numbers all differ, so a value written behind the wrong code shows up in the text. The
  // percentage is written with four decimals, the distance, size, tolerance and delay with seven.
  c.SnapPercentage = 12.5;
  c.SnapDistanceValue = 3.25;
  c.AutoSnapShortObjSize = 0.5;
  c.AutoSnapShowSnaps = 3;
  c.AutoSnapTolerance = 0.2;
  c.AutoSnapPreviewDelay = 0.1;
  // "SK" stands twice: first alone as the flag for skipping short objects, later followed by the
  // short size, 0.5000000. A reader has to tell the two apart.
  EXPECT_EQ(QStringLiteral("AS,SS,TN,SB,NP,NL,SM,SI,SR,12.5000,SD,3.2500000,SQ,ST,SP,SN,SK,CT,CI,"
                           "SK,0.5000000,SH,3,TO,0.2000000,HO,0.1000000,"),
            SnapSets::Build(c));

  // Each state comes back from its own text (the short size is not read).
  struct State {
    int mode, endPoint, midpoint, percentage, distance, skip, showSnaps;
    double percent, tolerance;
  };
  // The three states differ in their mix of flags, in the preview choice (2, 1, 3) and in the
  // numbers, down to a tolerance of 1e-3, which still fits in seven decimals.
  for (const State st : {State{1, 1, 0, 1, 0, 1, 2, 33.3333, 0.125}, State{0, 0, 1, 0, 1, 0, 1, 50, 0.5},
                         State{1, 0, 0, 0, 0, 0, 3, 10, 1e-3}}) {
    c.AutoSnapMode = st.mode;
    c.AutoSnapEndPoint = st.endPoint;
    c.AutoSnapMidpoint = st.midpoint;
    c.AutoSnapPercentage = st.percentage;
    c.AutoSnapDistance = st.distance;
    c.AutoSnapSkipShortObjects = st.skip;
    c.AutoSnapShowSnaps = st.showSnaps;
    c.SnapPercentage = st.percent;
    c.AutoSnapTolerance = st.tolerance;
    const QString text = SnapSets::Build(c);
    Settings read = c;
    // Each of these flags is turned to its opposite, so Apply has to set the ones the text names
    // and clear the ones it leaves out; an Apply that did nothing would fail.
    for (int* flag : {&read.AutoSnapMode, &read.AutoSnapEndPoint, &read.AutoSnapMidpoint,
                      &read.AutoSnapPercentage, &read.AutoSnapDistance, &read.AutoSnapSkipShortObjects})
      *flag = 1 - *flag;
    // Neither 0 here nor the tolerance of 9 below occurs in a state, so both must be replaced from
    // the text.
    read.AutoSnapShowSnaps = 0;
    read.AutoSnapTolerance = 9;
    SnapSets::Apply(read, text);
    // The texts are compared rather than the fields, so the rounding of the written numbers does
    // not matter.
    EXPECT_EQ(text, SnapSets::Build(read)) << text.toStdString();
  }
}

TEST_F(SnapOptionsTest, ApplyingASetClearsWhatItDoesNotNameAndKeepsTheRest) {
  Settings& c = S();
  // All four start at 1 and none is named in the text applied below. Three must drop to 0, while
  // CursorInfo_AutoSnaps must stay at 1.
  c.AutoSnapMidpoint = c.SnapBox = c.CursorInfo_AutoSnaps = c.AutoSnapCtrlKeyToggle = 1;
  c.ObjectInfo = 0;
  c.AutoSnapTolerance = 0.3;
  c.AutoSnapPreviewDelay = 0.2;
  c.AutoSnapShortObjSize = 0.7;
  SnapSets::Apply(c, QStringLiteral("AS,NP,SH,3,"));
  EXPECT_EQ(1, c.AutoSnapMode);
  EXPECT_EQ(1, c.AutoSnapEndPoint);
  EXPECT_EQ(3, c.AutoSnapShowSnaps);
  EXPECT_EQ(0, c.AutoSnapMidpoint);
  EXPECT_EQ(0, c.SnapBox);
  EXPECT_EQ(0, c.AutoSnapCtrlKeyToggle);
  // Apply does more than clear: this flag started at 0 and comes out as 1.
  EXPECT_EQ(1, c.ObjectInfo);
  EXPECT_EQ(1, c.CursorInfo_AutoSnaps);  // no "CI": as it was
  EXPECT_EQ(0.3, c.AutoSnapTolerance);
  EXPECT_EQ(0.2, c.AutoSnapPreviewDelay);
  // The size after the second "SK" is not read; numbers read as far as they go.
  SnapSets::Apply(c, QStringLiteral("SK,SK,1.5,SR,25abc,TO,x,HO,2e-1,"));
  EXPECT_EQ(1, c.AutoSnapSkipShortObjects);
  // The 1.5 is passed over, so the 0.7 set at the start survives.
  EXPECT_EQ(0.7, c.AutoSnapShortObjSize);
  EXPECT_EQ(25.0, c.SnapPercentage);
  // "x" has no leading number and reads as 0, which replaces the earlier 0.3; "25abc" above reads
  // as 25.
  EXPECT_EQ(0.0, c.AutoSnapTolerance);
  EXPECT_EQ(0.2, c.AutoSnapPreviewDelay);
}

TEST_F(SnapOptionsTest, OkWritesEveryBoxAndValueTheDialogShows) {
  // Ties a check box id to the int setting it edits through a member pointer, so one loop can
  // fill, check and compare all of them.
  struct Box {
    int id;
    int Settings::*setting;
  };
  const Box boxes[] = {
      {1272, &Settings::AutoSnapEndPoint},
      {1284, &Settings::AutoSnapMidpoint},
      {1304, &Settings::AutoSnapIntersection},
      {1306, &Settings::AutoSnapPerp},
      {1273, &Settings::AutoSnapObject},
      {1311, &Settings::AutoSnapCenter},
      {1303, &Settings::AutoSnapPercentage},
      {1312, &Settings::AutoSnapDistance},
      {1305, &Settings::AutoSnapTangent},
      {1307, &Settings::AutoSnapQuadrant},
      {1274, &Settings::AutoSnapSkipShortObjects},
      {1285, &Settings::AutoSnapCtrlKeyToggle},
      {1286, &Settings::CursorInfo_AutoSnaps},
      {1276, &Settings::AutoSnapTabForStickySnaps},
      {1310, &Settings::AutoSnapTabForStickySnapsAllowNested},
      {1314, &Settings::SnapBox},
      {1275, &Settings::TextSnap},
      {1620, &Settings::DimensionSnap},
      {1279, &Settings::ImageSnap},
      {1287, &Settings::HatchSnap},
      {1280, &Settings::ComponentSnap},
      {1281, &Settings::ViewportSnap},
      {1282, &Settings::XRefSnap},
  };
  // Two rounds, one from all off and one from all on, so that each clicked box is seen both
  // switching on and switching off.
  for (int start : {0, 1}) {
    Settings& c = S();
    c.AutoSnapMode = 1;
    for (const Box& b : boxes)
      c.*b.setting = start;
    // Nested Tab is offered only with Tab on.
    c.AutoSnapTabForStickySnaps = 1;
    c.AutoSnapTabForStickySnapsAllowNested = start;
    c.AutoSnapOptions = 1;
    c.AutoSnapShowSnaps = 2;
    c.SnapPercentage = 40;
    c.SnapDistanceValue = 2;
    c.AutoSnapTolerance = 0.25;
    c.AutoSnapPreviewDelay = 0.05;
    c.AutoSnapShortObjSize = 0.25;
    // The settings are filled before this line because the dialog takes its values from them when
    // it is constructed.
    CSnapOptionsDlg dialog;
    for (const Box& b : boxes) {
      auto* box = dialog.findChild<QCheckBox*>(QString::number(b.id));
      ASSERT_NE(box, nullptr) << b.id;
      EXPECT_EQ(c.*b.setting != 0, box->isChecked()) << b.id;
      if (b.id != 1276)
        box->click();
    }
    // The edit shows 40 without trailing zeros, unlike the four decimals of a set text.
    EXPECT_EQ(QStringLiteral("40"), dialog.findChild<QLineEdit*>(QStringLiteral("1221"))->text());
    SetEdit(dialog, CSnapOptionsDlg::kPercentEdit, QStringLiteral("12.5"));
    SetEdit(dialog, CSnapOptionsDlg::kDistanceEdit, QStringLiteral("3.75"));
    SetEdit(dialog, CSnapOptionsDlg::kToleranceEdit, QStringLiteral("0.3"));
    SetEdit(dialog, CSnapOptionsDlg::kHoverEdit, QStringLiteral("0.2"));
    SetEdit(dialog, CSnapOptionsDlg::kShortSizeEdit, QStringLiteral("0.5"));
    ClickButton(dialog, CSnapOptionsDlg::kShowClosestRadio);
    ClickButton(dialog, CSnapOptionsDlg::kDontLaunchBox);
    // Id 1 is the OK button. The dialog is never shown or executed here; the click alone sets its
    // result.
    ClickButton(dialog, 1);
    EXPECT_EQ(QDialog::Accepted, dialog.result());
    for (const Box& b : boxes)
      if (b.id != 1276) {
        // Each clicked box must hold the opposite of its start value. Box 1276 was not clicked,
        // since the nested box depends on it, and is left out here too.
        EXPECT_EQ(1 - start, c.*b.setting) << b.id;
      }
    EXPECT_EQ(12.5, c.SnapPercentage);
    EXPECT_EQ(3.75, c.SnapDistanceValue);
    EXPECT_EQ(0.3, c.AutoSnapTolerance);
    EXPECT_EQ(0.2, c.AutoSnapPreviewDelay);
    EXPECT_EQ(0.5, c.AutoSnapShortObjSize);
    EXPECT_EQ(3, c.AutoSnapShowSnaps);
    EXPECT_EQ(0, c.AutoSnapOptions);
  }
}

TEST_F(SnapOptionsTest, ShortSizeAndPreviewAreHeldToWhatTheDialogOffers) {
  struct Case {
    const char* typed;
    double stored;
  };
  // The size is held to 0 through 2: 3 is stored as 2 and -1 as 0, while 1.25 and the limit 2
  // itself pass unchanged.
  for (const Case c : {Case{"3", 2.0}, Case{"-1", 0.0}, Case{"1.25", 1.25}, Case{"2", 2.0}}) {
    // 4 is not a choice the dialog offers. The constructor already puts the setting back to 1,
    // before OK is clicked.
    S().AutoSnapShowSnaps = 4;
    CSnapOptionsDlg dialog;
    EXPECT_EQ(1, S().AutoSnapShowSnaps);
    EXPECT_TRUE(dialog.findChild<QRadioButton*>(QStringLiteral("1378"))->isChecked());
    SetEdit(dialog, CSnapOptionsDlg::kShortSizeEdit, QString::fromLatin1(c.typed));
    ClickButton(dialog, 1);
    EXPECT_EQ(c.stored, S().AutoSnapShortObjSize) << c.typed;
    EXPECT_EQ(c.stored, dialog.GetShortSize()) << c.typed;
  }
}

TEST_F(SnapOptionsTest, SetButtonsDefineApplyAndUndefineTheirSets) {
  for (char letter = 'A'; letter <= 'D'; ++letter) {
    Settings& c = S();
    // The four set buttons have consecutive ids, so 'C' gives kSetButtonA + 2.
    const int button = CSnapOptionsDlg::kSetButtonA + (letter - 'A');
    *SnapSets::SetText(c, letter) = QString();
    c.AutoSnapMode = 1;
    c.AutoSnapMidpoint = 1;
    c.AutoSnapSetAndExit = 0;
    {
      CSnapOptionsDlg dialog;
      auto* push = dialog.findChild<QPushButton*>(QString::number(button));
      EXPECT_EQ(QStringLiteral("Undefined - Click to Define"), push->text());
      // An undefined set opens the define dialog; its OK stores the options.
      OnDefineDialog([](CPreDefineDlg& define) {
        define.findChild<QLineEdit*>(QStringLiteral("1221"))->setText(QStringLiteral("Ends"));
        define.findChild<QPushButton*>(QStringLiteral("1314"))->click();
      });
      // Returns only after the define dialog has closed, so the expectations below see the
      // finished set.
      push->click();
      EXPECT_EQ(QStringLiteral("Ends"), *SnapSets::ButtonName(c, letter));
      EXPECT_EQ(SnapSets::Build(c), *SnapSets::SetText(c, letter));
      EXPECT_TRUE(SnapSets::SetText(c, letter)->contains(QStringLiteral("SM,")));
      EXPECT_EQ(QStringLiteral("Ends"), push->text());
    }
    // Right after opening, a defined set is applied at once.
    c.AutoSnapMidpoint = 0;
    {
      // A new dialog is needed, because a button applies its set at once only while nothing has
      // been changed since opening.
      CSnapOptionsDlg dialog;
      ClickButton(dialog, button);
      EXPECT_EQ(1, c.AutoSnapMidpoint) << letter;
      // An applied set is also written to the default configuration file.
      std::unique_ptr<CConfiguration> file =
          OpenConfigurationFile(GetConfiguration()->GetDefaultCfgFolder() + QStringLiteral("Trelvar.cfg"));
      ASSERT_NE(file, nullptr);
      EXPECT_EQ(1, file->AutoSnapMidpoint) << letter;
      EXPECT_TRUE(dialog.findChild<QCheckBox*>(QStringLiteral("1284"))->isChecked());
      // After a change the button opens the define dialog: Undefine empties the set.
      ClickButton(dialog, 1272);
      // Clicking the end point box marks the dialog as changed, and that mark decides what the set
      // button does next.
      EXPECT_TRUE(dialog.IsChanged());
      OnDefineDialog(
          [](CPreDefineDlg& define) { define.findChild<QPushButton*>(QStringLiteral("3"))->click(); });
      ClickButton(dialog, button);
      EXPECT_TRUE(SnapSets::SetText(c, letter)->isEmpty()) << letter;
      // Undefining also takes the changed mark away again.
      EXPECT_FALSE(dialog.IsChanged());
      EXPECT_EQ(QStringLiteral("Undefined - Click to Define"),
                dialog.findChild<QPushButton*>(QString::number(button))->text());
    }
  }
}

}  // namespace
