// The caller-built boxes: buttons shown and hidden by their texts, the
// stacked box's shrink, the answers of buttons, Enter and Escape, the long
// text box, and what an unattended run records and answers.
#include "controls/CMyMessageBox.h"

#include "platform/MessageBoxService.h"
#include "platform/ui/QtMessageBoxService.h"

#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Runs the boxes on the real Qt service, so they come up and take keys and clicks. The scope is
// declared after the service and so ends before it.
class MyMessageBoxTest : public ::testing::Test {
protected:
  MyMessageBoxTest() : m_scope(m_screen) {}

  // Runs the box and acts on it once it is up.
  template <class Box>
  static int Run(Box& box, const std::function<void()>& act) {
    // DoModal does not return until the box is answered, so the action is queued first and runs
    // from the box's own event loop. It has to close the box, or the test would wait forever.
    QTimer::singleShot(0, &box, act);
    return box.DoModal();
  }

  tv::QtMessageBoxService m_screen;
  tv::MessageBoxServiceScope m_scope;
};

TEST_F(MyMessageBoxTest, StackedBoxWithoutThirdTextLosesItsLastRowAndEnterAnswersOk) {
  CMyMessageBox2 box(CMyMessageBox2::kStackedTemplate);
  box.m_caption = QStringLiteral("Viewport");
  box.m_message = QStringLiteral("Leaving viewport edit mode");
  box.m_button1 = QStringLiteral("Keep layer states as is");
  box.m_button2 = QStringLiteral("Restore to previous model state");
  box.m_button3.clear();
  const int answer = Run(box, [&] {
    EXPECT_EQ(box.windowTitle(), QStringLiteral("Viewport"));
    EXPECT_EQ(box.Button(CMyMessageBox2::kButton1)->text(), QStringLiteral("Keep layer states as is"));
    EXPECT_TRUE(box.Button(CMyMessageBox2::kButton2)->isVisible());
    EXPECT_FALSE(box.Button(CMyMessageBox2::kButton3)->isVisible());
    // The box gets shorter by one button's height, since the missing third text leaves the last
    // row of the stack empty.
    EXPECT_EQ(box.height(), box.TemplateHeight() - box.Button(CMyMessageBox2::kButton3)->height());
    // No button is clicked by id here: in the stacked box Enter gives IDOK, not kButton1.
    QTest::keyClick(&box, Qt::Key_Return);
  });
  EXPECT_EQ(answer, IDOK);

  CMyMessageBox2 full(CMyMessageBox2::kStackedTemplate);
  // Only the third text is set, and the box keeps its full template height.
  full.m_button3 = QStringLiteral("Cancel");
  EXPECT_EQ(Run(full,
                [&] {
                  EXPECT_EQ(full.height(), full.TemplateHeight());
                  full.Button(CMyMessageBox2::kButton3)->click();
                }),
            CMyMessageBox2::kButton3);
}

TEST_F(MyMessageBoxTest, WideBoxWithoutFirstTextKeepsTheOthersInPlaceAndEscapeCancels) {
  CMyMessageBox3 box;
  // Needed to hide the button: the untouched box further down shows its first button without being
  // given a text.
  box.m_button1.clear();
  box.m_button2 = QStringLiteral("Remove Orphans");
  box.m_button3 = QStringLiteral("OK");
  const int answer = Run(box, [&] {
    EXPECT_FALSE(box.Button(CMyMessageBox2::kButton1)->isVisible());
    EXPECT_TRUE(box.Button(CMyMessageBox2::kButton2)->isVisible());
    EXPECT_TRUE(box.Button(CMyMessageBox2::kButton3)->isVisible());
    // The hidden button still has its place, so the second one must stay to the right of it and
    // not move into the gap.
    EXPECT_GT(box.Button(CMyMessageBox2::kButton2)->x(), box.Button(CMyMessageBox2::kButton1)->x());
    QTest::keyClick(&box, Qt::Key_Escape);
  });
  EXPECT_EQ(answer, IDCANCEL);

  CMyMessageBox3 shown;
  EXPECT_EQ(Run(shown,
                [&] {
                  EXPECT_TRUE(shown.Button(CMyMessageBox2::kButton1)->isVisible());
                  shown.Button(CMyMessageBox2::kButton2)->click();
                }),
            CMyMessageBox2::kButton2);
}

TEST_F(MyMessageBoxTest, RowBoxTakesEnterAsItsFirstButton) {
  CMyMessageBox2 box(CMyMessageBox2::kRowTemplate);
  box.m_button1 = QStringLiteral("Selected (1)");
  box.m_button2 = QStringLiteral("All (5)");
  box.m_button3 = QStringLiteral("None");
  // Unlike the stacked box, the row box reports Enter as its first button's own id.
  EXPECT_EQ(Run(box, [&] { QTest::keyClick(&box, Qt::Key_Enter); }), CMyMessageBox2::kButton1);
}

TEST_F(MyMessageBoxTest, LongTextBoxShowsEveryLineOnItsOwnRow) {
  CMyMessageBox box;
  box.SetTitle(QStringLiteral("Dimension Dialog Commands"));
  box.SetText(QStringLiteral("first\nsecond\nthird"));
  // Found before the box runs, so the edit must exist by then and not be created on showing.
  auto* edit = box.findChild<QPlainTextEdit*>();
  ASSERT_NE(edit, nullptr);
  const int answer = Run(box, [&] {
    EXPECT_EQ(box.windowTitle(), QStringLiteral("Dimension Dialog Commands"));
    // Each line break starts a new block, three for this text. Blocks are numbered from 0, so
    // block 1 holds "second".
    EXPECT_EQ(edit->blockCount(), 3);
    EXPECT_EQ(edit->document()->findBlockByNumber(1).text(), QStringLiteral("second"));
    QTest::keyClick(&box, Qt::Key_Escape);
  });
  EXPECT_EQ(answer, IDCANCEL);
}

// Uses no fixture, because the scripted service must be the one in place here, not the Qt one.
TEST(MyMessageBoxScripted, UnattendedRunsRecordTheButtonsAndAnswerWithoutShowing) {
  tv::ScriptedMessageBoxService boxes;
  tv::MessageBoxServiceScope scope(boxes);
  CMyMessageBox2 stacked(CMyMessageBox2::kStackedTemplate);
  stacked.m_message = QStringLiteral("Place points");
  stacked.m_button3.clear();
  EXPECT_EQ(stacked.DoModal(), IDOK);  // what Enter gives: a cancelled question
  EXPECT_FALSE(stacked.isVisible());

  CMyMessageBox2 row(CMyMessageBox2::kRowTemplate);
  // Nothing is queued, so the box gives its Enter answer, which differs from the stacked box's
  // IDOK above.
  EXPECT_EQ(row.DoModal(), CMyMessageBox2::kButton1);

  // A queued answer takes precedence over the Enter answer for the next box.
  boxes.QueueAnswer(CMyMessageBox2::kButton2);
  CMyMessageBox3 wide;
  EXPECT_EQ(wide.DoModal(), CMyMessageBox2::kButton2);

  // Stops the test if a box was not recorded, since the checks below read entries 0 and 2.
  ASSERT_EQ(boxes.Shown().size(), 3u);
  EXPECT_EQ(boxes.Shown()[0].text, QStringLiteral("Place points"));
  // The texts not set above appear as Button1 and Button2; the cleared third one is left out of
  // the list, not recorded as empty.
  EXPECT_EQ(boxes.Shown()[0].buttons, (QStringList{QStringLiteral("Button1"), QStringLiteral("Button2")}));
  EXPECT_EQ(boxes.Shown()[2].answer, CMyMessageBox2::kButton2);
}

}  // namespace
