// The dialog base: stored placements, its timer list, fading, close-down,
// spin stepping, group frames and the control helpers.
#include "controls/CDialogEx.h"

#include "controls/DialogHost.h"
#include "platform/MessageBoxService.h"
#include "platform/Registry.h"
#include "util/RegistryValues.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QWhatsThis>

#include <vector>

namespace {

// The key is relative: Store puts kEnvironmentRoot in front of it, while RestorePlacement is given
// it without the root.
const QString kKey = QStringLiteral("Dialog\\Test");

// Answers the dialog's questions about view, cursor, keys and buttons from plain fields, so a test
// sets the surroundings by assignment and needs no real pointer or keyboard.
class TestHost : public DialogHost {
public:
  QRect DrawingViewScreenRect() override { return view; }
  void ShowContextHelp(int helpId) override { helpIds.push_back(helpId); }
  QPoint CursorPos() override { return cursor; }
  Qt::KeyboardModifiers KeyboardModifiers() override { return modifiers; }
  Qt::MouseButtons MouseButtons() override { return buttons; }

  QRect view;
  // Far from every dialog the tests place, so the cursor is over none of them until a test moves
  // it.
  QPoint cursor{-1000, -1000};
  Qt::KeyboardModifiers modifiers;
  Qt::MouseButtons buttons;
  std::vector<int> helpIds;
};

// Makes OnTimer public so that a test can run a timer's step by hand instead of waiting for it,
// and counts how often the hooks are called.
class TestDialog : public CDialogEx {
public:
  using CDialogEx::OnTimer;
  bool autoFade = false;
  int closeDowns = 0;
  int readies = 0;

protected:
  bool AutoFade() override { return autoFade; }
  void OnCloseDown() override { ++closeDowns; }
  void OnReady() override { ++readies; }
};

// Registry, message boxes and host are all replaced for each test, so nothing stored or shown in
// one test reaches the next. m_host has to stay declared before m_previousHost, whose initializer
// installs it.
class DialogExTest : public ::testing::Test {
protected:
  DialogExTest() : m_registryScope(m_registry), m_boxScope(m_boxes), m_previousHost(SetDialogHost(&m_host)) {}
  ~DialogExTest() override { SetDialogHost(m_previousHost); }

  void Store(const QString& text) { m_registry.WriteValue(kEnvironmentRoot + kKey, QString(), text); }
  // Read from the current style, so the height limits in the tests hold whatever the style's title
  // bar measures.
  static int CaptionHeight() { return QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight); }

  tv::Registry m_registry;
  tv::RegistryScope m_registryScope;
  tv::ScriptedMessageBoxService m_boxes;
  tv::MessageBoxServiceScope m_boxScope;
  TestHost m_host;
  DialogHost* m_previousHost;
};

TEST_F(DialogExTest, RestoresOnlyWellFormedPlacementsAndAsksWhenOffScreen) {
  // A stored height must be more than two captions. The cases try both sides of the limit: exactly
  // this height is refused, one pixel more is restored.
  const int least = 2 * CaptionHeight();
  struct Case {
    QString stored;
    // With 0 only the position is taken: "100,100,400,300" puts the 200 x 150 dialog at 100,100
    // and leaves its size alone.
    int restoreSize;
    int answer;  // to the off-screen question; 0 when none may come
    int result;
    QRect geometry;  // expected after a restore
  };
  // Differs from the stored placements in all four numbers, so a refused restore can be told from
  // a partial one.
  const QRect start(10, 20, 200, 150);
  // Malformed text (three numbers, five numbers, a negative height) is refused without a question.
  // A width of 8 is well formed but brings up the off-screen question: IDNO keeps the stored
  // placement and returns 1, IDYES leaves the dialog where it was and returns 0.
  const std::vector<Case> cases = {
      {QStringLiteral("100,100,400,300"), 1, 0, 1, QRect(100, 100, 400, 300)},
      {QStringLiteral("100,100,400,300"), 0, 0, 1, QRect(100, 100, 200, 150)},
      {QStringLiteral("100,100,400,%1").arg(least), 1, 0, 0, start},
      {QStringLiteral("100,100,400,%1").arg(least + 1), 1, 0, 1, QRect(100, 100, 400, least + 1)},
      {QStringLiteral("100,100,400"), 1, 0, 0, start},
      {QStringLiteral("100,100,400,300,5"), 1, 0, 0, start},
      {QStringLiteral("100,100,8,300"), 1, IDNO, 1, QRect(100, 100, 8, 300)},
      {QStringLiteral("100,100,8,300"), 1, IDYES, 0, start},
      {QStringLiteral("100,100,400,-300"), 1, 0, 0, start},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored.toStdString() + " size " + std::to_string(c.restoreSize));
    Store(c.stored);
    // The box service is shared by all the cases, so the count below would otherwise include boxes
    // from earlier ones.
    m_boxes.ClearShown();
    if (c.answer)
      m_boxes.QueueAnswer(c.answer);
    TestDialog dialog;
    dialog.setGeometry(start);
    EXPECT_EQ(dialog.RestorePlacement(kKey, c.restoreSize), c.result);
    EXPECT_EQ(dialog.geometry(), c.geometry);
    // Has to stop the test on failure, because the checks below read the first box shown.
    ASSERT_EQ(m_boxes.Shown().size(), c.answer ? 1u : 0u);
    if (c.answer) {
      EXPECT_TRUE(m_boxes.Shown()[0].text.startsWith(QStringLiteral("The dialog appears to be off screen.")));
      // The mask drops the icon and default-button bits, leaving only the button set to compare.
      EXPECT_EQ(m_boxes.Shown()[0].type & MB_TYPEMASK, MB_YESNO);
    }
  }
  TestDialog dialog;
  // A key with nothing stored and an empty key both count as no placement.
  EXPECT_EQ(dialog.RestorePlacement(QStringLiteral("Dialog\\Missing"), 1), 0);
  EXPECT_EQ(dialog.RestorePlacement(QString(), 1), 0);
}

TEST_F(DialogExTest, ShiftIgnoresTheStoredPlacementUnlessTheRightButtonIsHeld) {
  Store(QStringLiteral("100,100,400,300"));
  m_host.modifiers = Qt::ShiftModifier;
  TestDialog shifted;
  EXPECT_EQ(shifted.RestorePlacement(kKey, 1), 0);
  // Shift is still held here; the right button overrides it, and the same stored text that was
  // ignored above is now restored.
  m_host.buttons = Qt::RightButton;
  TestDialog restored;
  EXPECT_EQ(restored.RestorePlacement(kKey, 1), 1);
  EXPECT_EQ(restored.pos(), QPoint(100, 100));
}

TEST_F(DialogExTest, SavesThePlacementUnderTheRestoredKeyAndSkipsRolledUpWindows) {
  TestDialog dialog;
  dialog.RestorePlacement(kKey, 1);  // nothing stored yet, but the key is taken
  dialog.setGeometry(30, 40, 320, 240);
  dialog.SavePlacement();
  EXPECT_EQ(m_registry.ReadValue(kEnvironmentRoot + kKey, QString()), QStringLiteral("30,40,320,240"));

  // Exactly two captions high counts as rolled up, the same limit that restoring uses. The stored
  // height must stay 240, so that a rolled-up window does not overwrite the last full placement.
  dialog.resize(320, 2 * CaptionHeight());
  dialog.SavePlacement();
  EXPECT_EQ(m_registry.ReadValue(kEnvironmentRoot + kKey, QString()), QStringLiteral("30,40,320,240"));

  // This dialog never called RestorePlacement and so has no key to save under. The placement saved
  // above lies one level deeper, in Dialog\Test, and does not count among the values of Dialog
  // itself.
  TestDialog unnamed;
  unnamed.SavePlacement();
  EXPECT_EQ(m_registry.ValueNames(kEnvironmentRoot + QStringLiteral("Dialog")).size(), 0);
}

TEST_F(DialogExTest, TimerListHoldsEachIdOnceAndCloseDownRunsOnceAndStopsThem) {
  auto dialog = std::make_unique<TestDialog>();
  dialog->StartTimer(7, 1000);
  // Starting a running id again replaces it and adds no second entry: the first StopTimer finds it
  // and returns 1, the next finds nothing and returns 0.
  dialog->StartTimer(7, 500);
  EXPECT_EQ(dialog->StopTimer(7), 1);
  EXPECT_EQ(dialog->StopTimer(7), 0);

  dialog->show();  // first show: the ready timer runs
  EXPECT_TRUE(dialog->IsTimerRunning(CDialogEx::kReadyTimer));
  dialog->OnTimer(CDialogEx::kReadyTimer);
  EXPECT_TRUE(dialog->IsReady());
  EXPECT_EQ(dialog->readies, 1);
  EXPECT_FALSE(dialog->IsTimerRunning(CDialogEx::kReadyTimer));

  dialog->StartTimer(8, 1000);
  // Ending the dialog runs the close-down, which stops the timer started just above. The close()
  // that follows takes the same path again and must not raise the count to 2.
  dialog->done(QDialog::Accepted);
  EXPECT_FALSE(dialog->IsTimerRunning(8));
  dialog->close();
  EXPECT_EQ(dialog->closeDowns, 1);
  dialog.reset();
}

TEST_F(DialogExTest, FadesOutOverTheViewToHalfAndBackInUnderTheCursor) {
  TestDialog dialog;
  dialog.autoFade = true;
  dialog.setGeometry(100, 100, 200, 100);
  m_host.view = QRect(0, 0, 800, 600);
  // The dialog covers x 100 to 299 and y 100 to 199, so this point is inside it.
  m_host.cursor = QPoint(150, 150);  // over the dialog

  dialog.ScheduleFadeOut();
  ASSERT_TRUE(dialog.IsTimerRunning(CDialogEx::kFadeOutTimer));
  dialog.OnTimer(CDialogEx::kFadeOutTimer);  // the first step yields to the cursor
  EXPECT_EQ(dialog.Alpha(), 255);
  EXPECT_FALSE(dialog.IsTimerRunning(CDialogEx::kFadeOutTimer));

  // Still inside the view but off the dialog, so nothing holds the fade back.
  m_host.cursor = QPoint(700, 500);
  dialog.ScheduleFadeOut();
  std::vector<int> alphas;
  // The limit of 100 steps keeps a fade that never stops its timer from hanging the test. The
  // first step goes from 255 to 245; at ten a step, 125 is reached on the thirteenth.
  for (int step = 0; step < 100 && dialog.IsTimerRunning(CDialogEx::kFadeOutTimer); ++step) {
    dialog.OnTimer(CDialogEx::kFadeOutTimer);
    alphas.push_back(dialog.Alpha());
  }
  ASSERT_GE(alphas.size(), 2u);
  EXPECT_EQ(alphas.front(), 245);
  EXPECT_EQ(alphas.back(), 125);
  EXPECT_FALSE(dialog.IsFading());
  // Once faded, the dialog needs a timer that watches for the cursor's return; its step below
  // starts the fade back in.
  EXPECT_TRUE(dialog.IsTimerRunning(CDialogEx::kFadeWatchTimer));

  m_host.cursor = QPoint(150, 150);
  dialog.OnTimer(CDialogEx::kFadeWatchTimer);
  ASSERT_TRUE(dialog.IsTimerRunning(CDialogEx::kFadeInTimer));
  for (int step = 0; step < 100 && dialog.IsTimerRunning(CDialogEx::kFadeInTimer); ++step)
    dialog.OnTimer(CDialogEx::kFadeInTimer);
  EXPECT_EQ(dialog.Alpha(), 255);
  EXPECT_FALSE(dialog.IsFading());

  // A dialog that reaches out of the view never fades.
  dialog.setGeometry(700, 100, 200, 100);
  // The right edge would be at 700 + 200 = 900, beyond the view's width of 800.
  dialog.ScheduleFadeOut();
  EXPECT_FALSE(dialog.IsTimerRunning(CDialogEx::kFadeOutTimer));
}

TEST_F(DialogExTest, SpinSnapsToTheStepAndRefusesForbiddenValues) {
  TestDialog dialog;
  struct Case {
    double value;
    int delta;
    double step;
    bool allowZero, allowNegative;
    double expected;
  };
  // A positive delta lowers the value and a negative one raises it. The results fit rounding down
  // to a multiple of the step and then moving one step: 1.26 becomes 1.0, then 1.5 or 0.5; -0.2
  // becomes -0.5, then -1.0. A forbidden result leaves the value as it was, unsnapped: 0.2 would
  // go to -0.5 and stays 0.2.
  const Case cases[] = {
      {1.26, -1, 0.5, true, true, 1.5},  {1.26, 1, 0.5, true, true, 0.5}, {0.5, 1, 0.5, false, true, 0.5},
      {0.5, 1, 0.5, true, true, 0.0},    {0.2, 1, 0.5, true, false, 0.2}, {-0.2, 1, 0.5, true, true, -1.0},
  };
  for (const Case& c : cases) {
    double value = c.value;
    dialog.SpinDouble(c.delta, value, c.step, c.allowZero, c.allowNegative);
    EXPECT_DOUBLE_EQ(value, c.expected) << c.value << " delta " << c.delta;
  }
  int count = 1;
  // 1 - 1 would be 0, which is not allowed here, so the count stays.
  dialog.SpinInt(1, count, 1, false, false);
  EXPECT_EQ(count, 1);
  // The integer version does not snap to the step: 1 + 2 gives 3, not a multiple of 2.
  dialog.SpinInt(-1, count, 2, false, false);
  EXPECT_EQ(count, 3);
}

TEST_F(DialogExTest, GroupOperationsTakeOnlyChildrenStrictlyInsideTheFrame) {
  TestDialog dialog;
  dialog.resize(400, 300);
  auto* frame = new QGroupBox(&dialog);
  frame->setGeometry(10, 10, 100, 100);
  CDialogEx::SetItemId(frame, 50);
  auto* inside = new QLineEdit(&dialog);
  inside->setGeometry(20, 20, 30, 20);
  auto* touching = new QLineEdit(&dialog);  // right edge exactly on the frame's
  // 60 + 50 = 110, the same as the frame's 10 + 100. A shared edge is not inside, so the group
  // calls below must leave this control alone.
  touching->setGeometry(60, 50, 50, 20);
  auto* outside = new QLineEdit(&dialog);
  outside->setGeometry(200, 20, 30, 20);

  // The 1 disables the group. The frame itself stays enabled, although the move and hide calls
  // below do include it.
  dialog.EnableGroup(50, 1);
  EXPECT_FALSE(inside->isEnabled());
  EXPECT_TRUE(frame->isEnabled());
  EXPECT_TRUE(touching->isEnabled());

  dialog.MoveGroupBy(50, 5, 7);
  EXPECT_EQ(inside->pos(), QPoint(25, 27));
  EXPECT_EQ(frame->pos(), QPoint(15, 17));
  EXPECT_EQ(touching->pos(), QPoint(60, 50));
  // Takes the frame's new position, not an offset. The frame goes back by 5 and 7, and the control
  // inside moves by the same amount, from 25,27 to 20,20.
  dialog.MoveGroupTo(50, 10, 10);
  EXPECT_EQ(inside->pos(), QPoint(20, 20));
  EXPECT_EQ(frame->pos(), QPoint(10, 10));

  dialog.ShowGroup(50, 1);
  // The dialog is never shown, so isVisible would be false for every control; isHidden tells which
  // ones were hidden themselves.
  EXPECT_TRUE(inside->isHidden());
  EXPECT_TRUE(frame->isHidden());
  EXPECT_FALSE(outside->isHidden());
}

TEST_F(DialogExTest, ControlHelpersReadAndPlaceControlsById) {
  TestDialog dialog;
  dialog.resize(400, 300);
  auto* edit = new QLineEdit(&dialog);
  CDialogEx::SetItemId(edit, 1);
  edit->setGeometry(10, 10, 100, 20);
  auto* check = new QCheckBox(&dialog);
  CDialogEx::SetItemId(check, 2);
  check->setGeometry(10, 100, 100, 20);

  // A lone sign or point, as left by a half-typed number, reads as 0.
  const std::pair<QString, double> doubles[] = {{".", 0}, {"-", 0}, {"-.", 0}, {"2.5", 2.5}, {"-0.25", -0.25}};
  for (const auto& [text, value] : doubles) {
    dialog.SetItemText(1, text);
    EXPECT_DOUBLE_EQ(dialog.GetItemDouble(1), value) << text.toStdString();
  }
  // Reading stops at the first character that is no digit, so the leading 12 counts. An id without
  // a control, 99 below, gives empty text.
  dialog.SetItemText(1, QStringLiteral("12abc"));
  EXPECT_EQ(dialog.GetItemInt(1), 12);
  EXPECT_EQ(dialog.GetItemText(99), QString());

  dialog.CheckButton(2, 2);
  int state = 0;
  EXPECT_EQ(dialog.GetButtonCheck(2, state), 2);
  EXPECT_FALSE(dialog.IsButtonChecked(2));  // indeterminate reads unchecked
  dialog.CheckButton(2, 1);
  EXPECT_TRUE(dialog.IsButtonChecked(2));

  // Lines up with the edit's left edge and goes below it: 10 + 20 + 4 = 34.
  dialog.PlaceItemBelow(2, 1, 4);
  EXPECT_EQ(check->pos(), QPoint(10, 34));
  // Takes the edit's top and goes to the right of it: 10 + 100 + 6 = 116. The steps that follow
  // build on these positions, so their order matters.
  dialog.PlaceItemRightOf(2, 1, 6);
  EXPECT_EQ(check->pos(), QPoint(116, 10));
  dialog.PlaceItemAbove(1, 2, 3);
  EXPECT_EQ(edit->pos(), QPoint(116, 10 - 20 - 3));
  // The height is the check box's lower edge, 10 + 20, plus the gap of 5. The edit's own top, -13
  // by now, does not enter into it.
  dialog.StretchItemTo(1, 2, 5);
  EXPECT_EQ(edit->height(), 10 + 20 + 5);
  // Only x changes, from 116 to 40; the top of -13 and the size of 100 x 35 stay.
  dialog.MoveItem(1, 40, 0, -1);
  EXPECT_EQ(edit->geometry(), QRect(40, -13, 100, 35));
  // The edit now spans x 40 to 139 and y -13 to 21, so the point hits it. The next point lies on
  // no control and gives 0.
  EXPECT_EQ(dialog.ControlIdFromPoint(45, 0), 1);
  EXPECT_EQ(dialog.ControlIdFromPoint(300, 250), 0);

  dialog.HideItem(1);
  EXPECT_TRUE(dialog.IsItemHidden(1));
  dialog.ShowItemIf(1, 1);
  EXPECT_FALSE(dialog.IsItemHidden(1));
}

TEST_F(DialogExTest, BaseOkSaysItMustBeOverriddenAndHelpGoesToTheHost) {
  TestDialog dialog;
  dialog.OK(nullptr);
  ASSERT_EQ(m_boxes.Shown().size(), 1u);
  EXPECT_EQ(m_boxes.Shown()[0].text, QStringLiteral("call to CDialogEx::OK"));

  // Without a help id F1 must not reach the host; the same key after EnableContextHelp passes that
  // id on.
  QTest::keyClick(&dialog, Qt::Key_F1);
  EXPECT_TRUE(m_host.helpIds.empty());
  dialog.EnableContextHelp(4711);
  QTest::keyClick(&dialog, Qt::Key_F1);
  EXPECT_EQ(m_host.helpIds, std::vector<int>{4711});
}

// The title bar's help button puts every window into what's-this mode; the
// active dialog with a help id leaves it and asks for its topic, one without
// an id (or not active) leaves the mode to Qt.
TEST_F(DialogExTest, TheHelpButtonAsksTheActiveDialogsTopicAndLeavesWhatsThisMode) {
  for (const int helpId : {4712, 0}) {
    SCOPED_TRACE(helpId);
    // The host outlives both passes, so the topic asked for in the first would still be listed in
    // the second.
    m_host.helpIds.clear();
    TestDialog dialog;
    if (helpId != 0)
      dialog.EnableContextHelp(helpId);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    // Activation may come later than the call, and only the active dialog is to ask for its topic.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QWhatsThis::enterWhatsThisMode();
    // Lets pending events run before the checks, so that a response the dialog has put off is seen
    // too.
    QApplication::processEvents();
    if (helpId != 0) {
      EXPECT_EQ(m_host.helpIds, std::vector<int>{helpId});
      EXPECT_FALSE(QWhatsThis::inWhatsThisMode());
    } else {
      EXPECT_TRUE(m_host.helpIds.empty());
      EXPECT_TRUE(QWhatsThis::inWhatsThisMode());
    }
    // The mode belongs to the whole application. The pass without an id ends still in it, which
    // would carry over into later tests.
    QWhatsThis::leaveWhatsThisMode();
  }
}

}  // namespace
