// "Bearing Settings" ("BQ"): the base angle's radio or custom reading, the
// label list rules, every change in force at once (Cancel keeps it), bad
// fields refused with nothing changed, the on-screen pick and its return,
// "Save Env" to the default file or its failure told, and a running "BL"
// that opens the dialog and follows its changes.
#include "support/ProgramHarness.h"

#include "app/ui/CVantroView.h"
#include "commands/BearingText.h"
#include "commands/CCommandProcessor.h"
#include "config/CConfiguration.h"
#include "entities/CLine.h"
#include "entities/CTextLine.h"
#include "geometry/GeomConstants.h"
#include "platform/MessageBoxService.h"
#include "survey/ui/CBearingLabelCommand.h"
#include "survey/ui/CBearingSettingsDialog.h"
#include "support/QStringPrinter.h"
#include "support/SettingsSnapshot.h"
#include "util/CommandIds.h"
#include "util/RegistryValues.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace bearing_settings_dialog_test {

// Opens the bearing settings dialog by typed command, works its controls and reads the live
// settings after each step. The fixture pins the settings the expected texts depend on, and its
// helpers find controls by id, so a test reads as a list of user actions. Button and list choices
// reach the settings at once, while text typed in a field waits for Apply or OK. The dialog is
// tracked as a single current one, and typing "BQ" with no command running toggles it, so a test
// has to close it before opening it afresh. Registry and settings are shared state, and the tests
// clean up after themselves.
const QString kShowKey = QStringLiteral("Tessaline\\Show Commands");

class BearingSettingsDialogTest : public testing::Test {
protected:
  // The registry value is read in the initializer list, before the body overwrites it with 1; the
  // destructor writes the old value back.
  BearingSettingsDialogTest() : m_surveyShown(ReadRegKeyInt(kShowKey)) {
    WriteRegKeyInt(kShowKey, 1);
    m_harness.Set(&CConfiguration::BearingBaseAngle, kPi / 2.0);
    m_harness.Set(&CConfiguration::BearingLabelMode, 0);
    m_harness.Set(&CConfiguration::BearingTopLabelFormat, 3);
    m_harness.Set(&CConfiguration::BearingBottomLabelFormat, 0);
    m_harness.Set(&CConfiguration::BearingLabelOffset, 0.1);
    m_harness.Set(&CConfiguration::LabelAngleRule, 0.0);
    m_harness.Set(&CConfiguration::BearingConversionFactor, 1.0);
    m_harness.Set(&CConfiguration::UseRefAngle, 0);
    m_harness.Set(&CConfiguration::UseAzRefAngle, 0);
    m_harness.Set(&CConfiguration::BearingLabelSpaces, 1);
    m_harness.Set(&CConfiguration::BearingLeadingZero, 1);
    // With unit 2 a plain typed length is in feet: the offset test types 0.25 and finds 3.0 inches
    // stored.
    m_harness.Set(&CConfiguration::Unit, 2);
    m_harness.Set(&CConfiguration::UnitScale, 1.0);
    m_harness.Set(&CConfiguration::DecimalMode, 1);
    m_harness.Set(&CConfiguration::DecimalValue, 2);
    m_harness.Set(&CConfiguration::ShowUnits, 0);
  }
  // A test that stops at a failed assertion can leave the dialog open. It is deleted here because
  // the members, the harness and its processor among them, still exist while the destructor body
  // runs.
  ~BearingSettingsDialogTest() override {
    if (CBearingSettingsDialog* open = CBearingSettingsDialog::Current())
      delete open;
    WriteRegKeyInt(kShowKey, m_surveyShown);
  }

  // Returns the dialog now current, or null. With a dialog already open the same command closes
  // it, so a second call in a row gives null.
  CBearingSettingsDialog* Open() {
    m_harness.TypeCommand(QStringLiteral("BQ"));
    return CBearingSettingsDialog::Current();
  }
  // An assertion that fails in here leaves only this helper, not the calling test. click() has no
  // effect on a disabled button, so a test must first bring the dialog to a state where the button
  // is enabled.
  static void Click(CBearingSettingsDialog& dialog, int id) {
    auto* button = qobject_cast<QAbstractButton*>(dialog.Item(id));
    ASSERT_NE(button, nullptr) << id;
    button->click();
  }
  // Changing the index from code does not raise Qt's activated signal, which is kept for a choice
  // by the user, so it is sent by hand.
  static void Choose(QComboBox* list, int index) {
    list->setCurrentIndex(index);
    emit list->activated(index);
  }
  // Replaces the whole text of the field and applies nothing: the settings follow only once Apply
  // or OK is clicked.
  static void Type(CBearingSettingsDialog& dialog, int id, const QString& text) {
    auto* edit = qobject_cast<QLineEdit*>(dialog.Item(id));
    ASSERT_NE(edit, nullptr) << id;
    edit->setText(text);
  }

  // Declared first so that it holds the old registry value before anything else is built. At the
  // end the box scope and boxes go first, then the harness, and the snapshot after it.
  int m_surveyShown = 0;
  SettingsSnapshot m_snapshot;
  ProgramHarness m_harness;
  tv::ScriptedMessageBoxService m_boxes;
  tv::MessageBoxServiceScope m_boxScope{m_boxes};
};

// Checks both the free function and the dialog on the same angle, so the two cannot come to
// disagree about what counts as custom.
TEST_F(BearingSettingsDialogTest, BaseAngleReadsAsItsRadioOrAsCustom) {
  struct Case {
    double degrees;
    int radio;  // 0: custom
  };
  // An angle close to a quarter turn still takes its radio: 180.00009 is 0.00009 off and reads as
  // 180, while 89.9 is 0.1 off and is custom. 359.99995 has to wrap round to the 0 radio.
  const Case cases[] = {{89.99995, CBearingSettingsDialog::kBase90}, {89.9, 0},
                        {0.0, CBearingSettingsDialog::kBase0},       {180.00009, CBearingSettingsDialog::kBase180},
                        {270.0, CBearingSettingsDialog::kBase270},   {359.99995, CBearingSettingsDialog::kBase0},
                        {45.5, 0}};
  for (const Case& c : cases) {
    // Set before the dialog is built, because the constructor is what reads the angle into the
    // radios.
    GetSettingValues()->BearingBaseAngle = c.degrees / kDegPerRad;
    EXPECT_EQ(IsCustomBaseAngle(c.degrees / kDegPerRad), c.radio == 0) << c.degrees;
    CBearingSettingsDialog dialog(&m_harness.Processor());
    EXPECT_EQ(dialog.IsButtonChecked(CBearingSettingsDialog::kCustom), c.radio == 0) << c.degrees;
    EXPECT_EQ(dialog.Item(CBearingSettingsDialog::kCustomEdit)->isEnabled(), c.radio == 0) << c.degrees;
    for (const int radio : {CBearingSettingsDialog::kBase0, CBearingSettingsDialog::kBase90,
                            CBearingSettingsDialog::kBase180, CBearingSettingsDialog::kBase270})
      EXPECT_EQ(dialog.IsButtonChecked(radio), radio == c.radio) << c.degrees << " radio " << radio;
    if (c.radio == 0) {
      // Only the whole degrees are compared, 45 for 45.5 and 89 for 89.9, so the test does not
      // depend on how the field writes the fraction.
      EXPECT_TRUE(dialog.GetItemText(CBearingSettingsDialog::kCustomEdit).startsWith(QString::number(int(c.degrees))))
          << dialog.GetItemText(CBearingSettingsDialog::kCustomEdit).toStdString();
    }
  }
}

// Tries the two rule functions alone on plain numbers, then the same rules through the lists of an
// open dialog.
TEST_F(BearingSettingsDialogTest, LabelListRules) {
  struct Case {
    bool topList;
    int top, bottom;  // before the choice, the chosen one already in place
    int wantTop, wantBottom;
  };
  // The first row reads: the user has just chosen 4 on top while the bottom holds 2, and the rule
  // keeps the 4 and clears the bottom. The list that was just changed wins, except when both are
  // "None": then the top becomes 1 whichever list was used.
  const Case cases[] = {
      {true, 4, 2, 4, 0},   // split on top: no bottom
      {true, 1, 3, 1, 0},   // bearing-distance on top: no bottom
      {true, 2, 1, 2, 0},   // any top with a bearing-distance bottom
      {true, 0, 0, 1, 0},   // both "None": bearing-distance on top
      {true, 3, 2, 3, 2},   // bearing over distance stays
      {false, 3, 1, 0, 1},  // bearing-distance at the bottom: no top
      {false, 4, 2, 0, 2},  // any bottom under a split top
      {false, 0, 0, 1, 0},  // both "None"
      {false, 2, 3, 2, 3},
  };
  for (const Case& c : cases) {
    // Copies, because the rule functions change both numbers in place and the failure texts need
    // the values from before.
    int top = c.top;
    int bottom = c.bottom;
    (c.topList ? ApplyTopLabelChoice : ApplyBottomLabelChoice)(top, bottom);
    EXPECT_EQ(top, c.wantTop) << c.topList << c.top << c.bottom;
    EXPECT_EQ(bottom, c.wantBottom) << c.topList << c.top << c.bottom;
  }

  CBearingSettingsDialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  const Settings& s = *GetSettingValues();
  // From the fixture's top of 3, a bottom of 2 is an allowed pair, so neither list is corrected.
  Choose(dialog->BottomList(), 2);
  EXPECT_EQ(s.BearingTopLabelFormat, 3);
  EXPECT_EQ(s.BearingBottomLabelFormat, 2);
  // The split top leaves the bottom at "None", in the settings and on screen.
  ASSERT_EQ(dialog->TopList()->count(), 5);
  EXPECT_EQ(dialog->TopList()->itemText(4), QStringLiteral("N45\u00B0 30' 30\"E <Split> 100'"));
  Choose(dialog->TopList(), 4);
  EXPECT_EQ(s.BearingTopLabelFormat, 4);
  EXPECT_EQ(s.BearingBottomLabelFormat, 0);
  EXPECT_EQ(dialog->BottomList()->currentIndex(), 0);
  // Azimuth lists: position 1 of the top is the bearing alone, stored as it is.
  EXPECT_FALSE(dialog->Item(CBearingSettingsDialog::kDegMinSec)->isEnabled());
  // The click also refills the lists: the top goes from five entries to three, so a position means
  // something else from here on.
  Click(*dialog, CBearingSettingsDialog::kAzimuth);
  EXPECT_EQ(s.BearingLabelMode, 1);
  EXPECT_TRUE(dialog->Item(CBearingSettingsDialog::kDegMinSec)->isEnabled());
  ASSERT_EQ(dialog->TopList()->count(), 3);
  EXPECT_EQ(dialog->TopList()->itemText(1), QStringLiteral("225.0\u00B0       (Bearing)"));
  Choose(dialog->TopList(), 1);
  EXPECT_EQ(s.BearingTopLabelFormat, 1);
}

// Walks one dialog through its buttons, then through the ways of opening and closing it. The
// settings are shared throughout, so what an earlier step changed is expected again later.
TEST_F(BearingSettingsDialogTest, EveryChangeIsInForceAtOnceAndCancelKeepsIt) {
  CBearingSettingsDialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->isVisible());
  // The command only opens the window and finishes; the dialog lives on without a running command
  // behind it.
  EXPECT_TRUE(m_harness.Processor().IsIdle()) << "BQ ends at once";
  EXPECT_EQ(dialog->Item(CBearingSettingsDialog::kShowOffset)->toolTip(),
            QStringLiteral("Show label offset distance on screen"));
  EXPECT_EQ(dialog->Item(CBearingSettingsDialog::kUseRef)->toolTip(), QStringLiteral("Use Ref Angle"));
  const Settings& s = *GetSettingValues();
  // No Apply follows: a radio stores its angle on the click itself, here 180 degrees as pi.
  Click(*dialog, CBearingSettingsDialog::kBase180);
  EXPECT_NEAR(s.BearingBaseAngle, kPi, 1e-12);
  Click(*dialog, CBearingSettingsDialog::kCcw);
  EXPECT_EQ(s.AngleDirectionCCW, 1);
  Click(*dialog, CBearingSettingsDialog::kTwoPick);
  EXPECT_EQ(s.BearingLabelPickMethod, 2);
  Click(*dialog, CBearingSettingsDialog::kUseFactor);
  EXPECT_EQ(s.UseConversionFactorForBL, 1);
  Click(*dialog, CBearingSettingsDialog::kLeadingZero);
  EXPECT_EQ(s.BearingLeadingZero, 0);
  // The custom angle, typed and applied.
  Click(*dialog, CBearingSettingsDialog::kCustom);
  // Choosing Custom only opens the field; the 12.5 counts once Apply has read it.
  Type(*dialog, CBearingSettingsDialog::kCustomEdit, QStringLiteral("12.5"));
  Click(*dialog, CBearingSettingsDialog::kApply);
  EXPECT_NEAR(s.BearingBaseAngle * kDegPerRad, 12.5, 1e-9);
  // The reference boxes exclude each other.
  Click(*dialog, CBearingSettingsDialog::kUseRef);
  EXPECT_EQ(s.UseRefAngle, 1);
  EXPECT_TRUE(dialog->Item(CBearingSettingsDialog::kRefEdit)->isEnabled());
  // Id 2 is Cancel. It closes the dialog but takes nothing back, which the checks on 12.5 and the
  // direction below confirm.
  Click(*dialog, 2);
  EXPECT_EQ(CBearingSettingsDialog::Current(), nullptr);
  // Read through the old pointer, so closing may hide the dialog but must not delete it within the
  // click.
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_NEAR(s.BearingBaseAngle * kDegPerRad, 12.5, 1e-9);
  EXPECT_EQ(s.AngleDirectionCCW, 1);

  // "BQ" again opens it with what is in force, and once more closes it.
  dialog = Open();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->IsButtonChecked(CBearingSettingsDialog::kCustom));
  EXPECT_TRUE(dialog->IsButtonChecked(CBearingSettingsDialog::kUseRef));
  // A QPointer turns null when its object is deleted, so the check below holds whether closing
  // deletes the dialog or merely hides it.
  const QPointer<CBearingSettingsDialog> held(dialog);
  m_harness.TypeCommand(QStringLiteral("BQ"));
  EXPECT_EQ(CBearingSettingsDialog::Current(), nullptr);
  EXPECT_TRUE(held.isNull() || !held->isVisible());
  // "BG" at the keyboard opens it and never closes it.
  m_harness.TypeCommand(QStringLiteral("BG"));
  dialog = CBearingSettingsDialog::Current();
  ASSERT_NE(dialog, nullptr);
  m_harness.TypeCommand(QStringLiteral("BG"));
  // The same object as before, so the second "BG" neither closed the dialog nor made another.
  EXPECT_EQ(CBearingSettingsDialog::Current(), dialog);
  EXPECT_TRUE(dialog->isVisible());
  // Closed first, as the "BQ" sent by Open() would otherwise close this dialog and return null.
  Click(*dialog, 2);
  // The close box closes it too.
  dialog = Open();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->close());
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(CBearingSettingsDialog::Current(), nullptr);
}

// Enters one bad value at a time and expects one message, the field put back and the four numeric
// settings untouched. Then OK is tried with a bad value and with good ones.
TEST_F(BearingSettingsDialogTest, BadFieldsAreRefusedAndChangeNothing) {
  struct Case {
    int id;
    const char* text;
    const char* message;
  };
  // Each message quotes the text exactly as typed, an empty one included. The limits differ: an
  // offset may be 0, but a factor of 0 is refused.
  const Case cases[] = {
      {CBearingSettingsDialog::kCustomEdit, "abc", "The custom base angle \"abc\" is not an angle."},
      {CBearingSettingsDialog::kCustomEdit, "", "The custom base angle \"\" is not an angle."},
      {CBearingSettingsDialog::kRuleEdit, "95", "The label angle rule \"95\" must be an angle from 0 up to 90 degrees."},
      {CBearingSettingsDialog::kRuleEdit, "-1", "The label angle rule \"-1\" must be an angle from 0 up to 90 degrees."},
      {CBearingSettingsDialog::kOffsetEdit, "ten", "The label offset \"ten\" must be a length of 0 or more."},
      {CBearingSettingsDialog::kOffsetEdit, "-2", "The label offset \"-2\" must be a length of 0 or more."},
      {CBearingSettingsDialog::kFactorEdit, "0", "The conversion factor \"0\" must be a number above 0."},
      {CBearingSettingsDialog::kFactorEdit, "x1", "The conversion factor \"x1\" must be a number above 0."},
      // The "c" of the hint marks a distance typed in a bearing, not the factor.
      {CBearingSettingsDialog::kFactorEdit, "c0.5", "The conversion factor \"c0.5\" must be a number above 0."},
      {CBearingSettingsDialog::kFactorEdit, "225.0 c100'",
       "The conversion factor \"225.0 c100'\" must be a number above 0."},
  };
  // 33 degrees matches no radio, so the dialog opens on Custom with that field enabled; at the
  // fixture's 90 degrees it would be disabled.
  GetSettingValues()->BearingBaseAngle = 33.0 / kDegPerRad;
  CBearingSettingsDialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  // A copy, not a reference: a reference would follow the live settings and the comparisons below
  // would always agree.
  const Settings before = *GetSettingValues();
  for (const Case& c : cases) {
    // Taken again for every case, since the cases use different fields.
    const QString shown = dialog->GetItemText(c.id);
    // Emptied each time so that the count of one belongs to this entry alone.
    m_boxes.ClearShown();
    Type(*dialog, c.id, QString::fromUtf8(c.text));
    Click(*dialog, CBearingSettingsDialog::kApply);
    ASSERT_EQ(m_boxes.Shown().size(), 1u) << c.text;
    EXPECT_EQ(m_boxes.Shown()[0].text, QString::fromUtf8(c.message));
    EXPECT_EQ(dialog->GetItemText(c.id), shown) << "the field shows the value in force again";
    const Settings& s = *GetSettingValues();
    // Compared exactly on purpose: a setting rewritten from the rounded text of its field would
    // differ in the last digits, and that counts as a change.
    EXPECT_EQ(s.BearingBaseAngle, before.BearingBaseAngle) << c.text;
    EXPECT_EQ(s.LabelAngleRule, before.LabelAngleRule) << c.text;
    EXPECT_EQ(s.BearingLabelOffset, before.BearingLabelOffset) << c.text;
    EXPECT_EQ(s.BearingConversionFactor, before.BearingConversionFactor) << c.text;
  }
  // OK with a bad field keeps the dialog open.
  Type(*dialog, CBearingSettingsDialog::kFactorEdit, QStringLiteral("none"));
  // Id 1 is OK, which has to pass the same checks as Apply before it may close.
  Click(*dialog, 1);
  EXPECT_EQ(CBearingSettingsDialog::Current(), dialog);
  // Good values go through.
  Type(*dialog, CBearingSettingsDialog::kRuleEdit, QStringLiteral("10"));
  Type(*dialog, CBearingSettingsDialog::kOffsetEdit, QStringLiteral("0.25"));
  // Also replaces the bad text tried before, or this OK would be refused as well.
  Type(*dialog, CBearingSettingsDialog::kFactorEdit, QStringLiteral("0.3048"));
  Click(*dialog, 1);
  EXPECT_EQ(CBearingSettingsDialog::Current(), nullptr);
  const Settings& s = *GetSettingValues();
  // The rule is typed in degrees and held in radians, so it is converted back before comparing.
  EXPECT_NEAR(s.LabelAngleRule * kDegPerRad, 10.0, 1e-9);
  EXPECT_NEAR(s.BearingLabelOffset, 3.0, 1e-9);  // a quarter foot, in inches
  EXPECT_NEAR(s.BearingConversionFactor, 0.3048, 1e-12);
}

// The factor the dialog takes is what a distance typed with "c" (the hint's
// "225.0 c100'") is multiplied by; a distance without it is left alone.
TEST_F(BearingSettingsDialogTest, TheFactorScalesTheDistancesTypedWithC) {
  // The entry is a bearing with a distance in feet; the last member is the length expected after
  // scaling.
  struct Case {
    const char* factor;
    const char* entry;
    double feet;
  };
  // A factor of 0.5 on c100' gives 50 feet, and a capital C does the same. The factor field also
  // takes a fraction: 1/4 of 100 is 25.
  const Case cases[] = {
      {"0.5", "225.0 c100'", 50.0}, {"0.5", "225.0 C100'", 50.0}, {"0.5", "225.0 100'", 100.0},
      {"2", "N45E c10", 20.0},      {"1/4", "225.0 c100'", 25.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.factor) + " " + c.entry);
    // Every round ends with OK closing the dialog, so this opens a new one each time.
    CBearingSettingsDialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    Type(*dialog, CBearingSettingsDialog::kFactorEdit, QString::fromLatin1(c.factor));
    Click(*dialog, 1);
    ASSERT_EQ(CBearingSettingsDialog::Current(), nullptr);
    CFPoint point;
    double radians = 0.0;
    // The dialog is closed by now, so the parser can only have the factor from the settings it
    // stored.
    ASSERT_TRUE(ParseBearingDistance(QString::fromLatin1(c.entry), point, radians));
    // The point is the offset from the start in inches, and its length ignores the bearing: 50
    // feet must come out as 600.
    EXPECT_NEAR(std::hypot(point.x, point.y), c.feet * 12.0, 1e-9);
  }
}

// Follows a pick from the button, through the command it starts, to the dialog's return, once with
// an answer and once cancelled. The refresh tick is called by hand, so the test does not have to
// wait for a timer.
TEST_F(BearingSettingsDialogTest, ScreenPickHidesTheDialogAndBringsTheValueBack) {
  CBearingSettingsDialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  // The dialog has the focus, as after a click on it: the pick hands it to
  // the drawing, so that the first click there is the pick.
  dialog->activateWindow();
  dialog->setFocus(Qt::OtherFocusReason);
  m_harness.ProcessEvents();
  // Makes the later focus check mean something: the drawing must gain the focus through the pick,
  // not have it already.
  ASSERT_FALSE(m_harness.View().hasFocus());
  Click(*dialog, CBearingSettingsDialog::kShowBase);
  m_harness.ProcessEvents();
  EXPECT_TRUE(m_harness.View().hasFocus());
  EXPECT_FALSE(dialog->isVisible());
  // The dialog remembers which value it is waiting for while hidden; this is what the tick later
  // looks at.
  EXPECT_EQ(dialog->WaitingPick(), CBearingSettingsDialog::Pick::baseAngle);
  m_harness.ProcessEvents();
  ASSERT_EQ(m_harness.Processor().GetCurrentCommandId(), quint32(CommandIds::kSlashBASEANG));
  // A tick during the pick must leave the dialog hidden, since the command is still current.
  dialog->OnRefreshTick();
  EXPECT_FALSE(dialog->isVisible()) << "still picking";
  // The pick command also takes a typed angle, which gives an exact value to compare.
  m_harness.Type(QStringLiteral("30\r"));
  m_harness.ProcessEvents();
  ASSERT_TRUE(m_harness.Processor().IsIdle());
  // The processor is idle again, so this tick ends the wait, reads the new angle and shows the
  // dialog.
  dialog->OnRefreshTick();
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(dialog->WaitingPick(), CBearingSettingsDialog::Pick::none);
  EXPECT_NEAR(GetSettingValues()->BearingBaseAngle * kDegPerRad, 30.0, 1e-9);
  // 30 degrees belongs to none of the four radios, so the returned value has to move the choice to
  // Custom.
  EXPECT_TRUE(dialog->IsButtonChecked(CBearingSettingsDialog::kCustom));
  EXPECT_TRUE(dialog->GetItemText(CBearingSettingsDialog::kCustomEdit).startsWith(QStringLiteral("30")));

  // The reference pick: its button works while the reference is in use,
  // which leaves the azimuth reference off.
  GetSettingValues()->UseAzRefAngle = 1;
  // The setting was changed behind the dialog's back, so it must read again before its boxes and
  // buttons agree.
  dialog->ReadSettings();
  EXPECT_FALSE(dialog->Item(CBearingSettingsDialog::kShowRef)->isEnabled());
  // Has to come before the pick: it enables the pick button, whose click would otherwise do
  // nothing, and takes the azimuth reference from 1 to 0.
  Click(*dialog, CBearingSettingsDialog::kUseRef);
  Click(*dialog, CBearingSettingsDialog::kShowRef);
  EXPECT_TRUE(m_boxes.Shown().empty());
  EXPECT_EQ(GetSettingValues()->UseRefAngle, 1);
  EXPECT_EQ(GetSettingValues()->UseAzRefAngle, 0);
  m_harness.ProcessEvents();
  EXPECT_EQ(m_harness.Processor().GetCurrentCommandId(), quint32(CommandIds::kSlashREFANG));
  dialog->OnRefreshTick();
  EXPECT_FALSE(dialog->isVisible());
  m_harness.PressEscape();
  m_harness.ProcessEvents();
  dialog->OnRefreshTick();
  EXPECT_TRUE(dialog->isVisible()) << "a cancelled pick brings the dialog back too";
}

// Sends the default settings folder to a temporary place, saves once with success, then makes the
// save fail and checks that the dialog tells and stays.
TEST_F(BearingSettingsDialogTest, SaveEnvWritesTheDefaultFileOrSaysWhyNot) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QByteArray oldHome = qgetenv("XDG_CONFIG_HOME");
  // Set before the default folder is asked for, so that the path below lies in the temporary
  // folder and the user's own settings file is not touched.
  qputenv("XDG_CONFIG_HOME", folder.path().toLocal8Bit());
  const QString path = QDir(GetConfiguration()->GetDefaultCfgFolder()).filePath(QStringLiteral("Trelvar.cfg"));

  CBearingSettingsDialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  Click(*dialog, CBearingSettingsDialog::kBase270);
  Click(*dialog, CBearingSettingsDialog::kSaveEnv);
  EXPECT_TRUE(m_boxes.Shown().empty());
  EXPECT_EQ(CBearingSettingsDialog::Current(), nullptr);
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_NEAR(GetSettingValues()->BearingBaseAngle, 1.5 * kPi, 1e-12);
  {
    // Loaded into a separate configuration, so the 270 degrees must come from the file and not
    // from memory.
    std::unique_ptr<CConfiguration> back = OpenConfigurationFile(path);
    EXPECT_NEAR(back->BearingBaseAngle, 1.5 * kPi, 1e-9);
  }

  // A folder where the file should be: not written, told, the dialog stays.
  ASSERT_TRUE(QFile::remove(path));
  // With a folder of that name in place the file cannot be opened for writing, whatever rights the
  // test runs with.
  ASSERT_TRUE(QDir().mkpath(path));
  dialog = Open();
  ASSERT_NE(dialog, nullptr);
  Click(*dialog, CBearingSettingsDialog::kBase0);
  Click(*dialog, CBearingSettingsDialog::kSaveEnv);
  ASSERT_EQ(m_boxes.Shown().size(), 1u);
  EXPECT_TRUE(m_boxes.Shown()[0].text.startsWith(QStringLiteral("The settings could not be saved to ")))
      << m_boxes.Shown()[0].text.toStdString();
  EXPECT_EQ(CBearingSettingsDialog::Current(), dialog);
  // The failed save does not undo the click: 0 degrees stays in force.
  EXPECT_NEAR(GetSettingValues()->BearingBaseAngle, 0.0, 1e-12);
  // The variable belongs to the whole process, so later tests would see the temporary folder
  // without this.
  qputenv("XDG_CONFIG_HOME", oldHome);
}

TEST_F(BearingSettingsDialogTest, RunningLabelOpensItAndFollowsItsChanges) {
  m_harness.Objects().Add(std::make_unique<CLine>(CFPoint(2, 5), CFPoint(12, 5), 0, 0, 0, 0));
  m_harness.TypeCommand(QStringLiteral("BL"));
  auto* label = dynamic_cast<CBearingLabelCommand*>(m_harness.Processor().GetCurrentCommand());
  ASSERT_NE(label, nullptr);
  m_harness.Click(CFPoint(11, 5));
  m_harness.MoveTo(CFPoint(7, 5.5));
  ASSERT_EQ(label->GetPreviewTexts().size(), 1u);
  EXPECT_EQ(label->GetPreviewTexts().front()->GetText(), QStringLiteral("N 90\u00B000'00\"E"));
  // Goes to the running label command as plain input with no Return. The command acts on the two
  // letters and must clear them, or they would stay in front of the next entry.
  m_harness.Type(QStringLiteral("BQ"));
  CBearingSettingsDialog* dialog = CBearingSettingsDialog::Current();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(label->GetInputText().isEmpty());
  EXPECT_EQ(m_harness.Processor().GetCurrentCommand(), label) << "the label goes on";
  // Azimuth mode and a base angle of 0: the label reads the new way.
  Click(*dialog, CBearingSettingsDialog::kAzimuth);
  // Chosen after the switch to azimuth, because that refills the list; position 1 is now the
  // bearing alone.
  Choose(dialog->TopList(), 1);
  Click(*dialog, CBearingSettingsDialog::kBase0);
  // The pointer leaves and returns, so the preview is made anew at the very spot where the first
  // text was read.
  m_harness.MoveTo(CFPoint(7, 5.6));
  m_harness.MoveTo(CFPoint(7, 5.5));
  ASSERT_EQ(label->GetPreviewTexts().size(), 1u);
  const QString text = label->GetPreviewTexts().front()->GetText();
  // Quadrant letters must be gone: an azimuth is a bare angle. The exact number is left open.
  EXPECT_FALSE(text.startsWith(QLatin1Char('N'))) << text.toStdString();
  EXPECT_FALSE(text.contains(QLatin1Char('E'))) << text.toStdString();
  EXPECT_EQ(GetSettingValues()->BearingTopLabelFormat, 1);
  // "BQ" typed again brings the open dialog forward; it stays the one.
  m_harness.Type(QStringLiteral("BQ"));
  // Unlike "BQ" with no command running, which closes an open dialog, the one typed into the label
  // command leaves it open.
  EXPECT_EQ(CBearingSettingsDialog::Current(), dialog);
}

}  // namespace bearing_settings_dialog_test
