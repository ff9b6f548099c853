// The batch check of new survey points whose numbers the drawing holds:
// allowed, renumbered from the next free number or removed, by the stored
// answer or the question, and only for labelled points while the surveying
// commands are shown.
#include "support/ProgramHarness.h"

#include "app/DrawingTransaction.h"
#include "entities/CPointObject.h"
#include "platform/MessageBoxService.h"
#include "survey/DuplicatePoints.h"
#include "survey/FieldToFinishSettings.h"
#include "survey/ui/DuplicatePointDialogs.h"
#include "support/QStringPrinter.h"
#include "util/RegistryValues.h"

#include <gtest/gtest.h>

namespace {

// Pastes numbered points through a drawing transaction and compares the numbers that arrive with
// those sent. The check depends on the drawing's existing points, the labels of the new ones, two
// settings and this registry value, which the fixture switches on and puts back. Pasted points
// stay in the drawing unless undone, so the numbers expected later in a test depend on its earlier
// pastes. The last test works on the dialog alone, by showing an answer and taking it back.
const QString kBatchShowSurvey = QStringLiteral("Tessaline\\Show Commands");

class DuplicatePointBatchTest : public testing::Test {
protected:
  // m_shown is initialised before the body writes 1, so it holds the earlier value for the
  // destructor.
  DuplicatePointBatchTest() : m_shown(ReadRegKeyInt(kBatchShowSurvey)) { WriteRegKeyInt(kBatchShowSurvey, 1); }
  ~DuplicatePointBatchTest() override { WriteRegKeyInt(kBatchShowSurvey, m_shown); }

  // The position depends only on the length of the number, so "1" and "2" share a place and only
  // their numbers tell them apart.
  static std::unique_ptr<CPointObject> Point(const QString& number, bool labelled) {
    auto point = std::make_unique<CPointObject>(CFPoint(number.size(), 1.0), 0, 0, 0);
    point->SetPointNumber(number);
    if (labelled)
      point->StoreLabelSettings(true, F2FVars().ToRecord(), QStringLiteral("Main"), QString());
    return point;
  }
  // Adds straight to the object list without a transaction, and without labels, to set up the
  // drawing before a paste.
  void Existing(const QStringList& numbers) {
    for (const QString& number : numbers)
      m_harness.Objects().Add(Point(number, false));
  }
  // Adds the points as a paste would and answers the numbers that arrived.
  QStringList Paste(const QStringList& numbers, bool labelled = true) {
    DrawingTransaction change = m_harness.Document().BeginTransaction(kUndoAdd);
    for (const QString& number : numbers)
      change.Add(Point(number, labelled));
    // The numbers are read after Commit, so renumbered points show their new number and removed
    // ones are missing from the result.
    change.Commit();
    QStringList arrived;
    for (CDrawObject* object : change.GetAdded())
      arrived << dynamic_cast<CPointObject*>(object)->PointNumberText();
    return arrived;
  }

  int m_shown;
  tv::ScriptedMessageBoxService m_boxes;
  tv::MessageBoxServiceScope m_boxScope{m_boxes};
  ProgramHarness m_harness;
};

TEST_F(DuplicatePointBatchTest, StoredAnswerAllowsRenumbersOrRemoves) {
  QStringList drawing;
  for (int i = 1; i <= 10; ++i)
    drawing << QString::number(i);
  Existing(drawing);
  m_harness.Set(&CConfiguration::DuplicatePtNumber_DontAsk, 1);
  struct Case {
    int option;
    QStringList arrived;
  };
  // The drawing holds 1 to 10. Option 2 renumbers the whole batch from 11, including the 40 that
  // clashes with nothing, while option 3 drops only 1 and 2.
  const Case cases[] = {
      {1, {"1", "2", "40"}},
      {2, {"11", "12", "13"}},
      {3, {"40"}},
  };
  for (const Case& c : cases) {
    m_harness.Set(&CConfiguration::DuplicatePtNumberOption, c.option);
    EXPECT_EQ(Paste({"1", "2", "40"}), c.arrived) << c.option;
    // Without the undo, the 40 pasted for option 1 would itself be a duplicate by the time option
    // 3 runs.
    m_harness.Document().UndoLastLevel(false);
  }
  EXPECT_TRUE(m_boxes.Shown().empty());
  // Numbers compare without regard to case; unlabelled new duplicates go too.
  Existing({"a5"});
  m_harness.Set(&CConfiguration::DuplicatePtNumberOption, 3);
  EXPECT_EQ(Paste({"A5", "3", "77"}), QStringList({"77"}));
}

TEST_F(DuplicatePointBatchTest, NoCheckWithoutLabelledPointsOrSurveyCommandsOrDrawingPoints) {
  m_harness.Set(&CConfiguration::DuplicatePtNumber_DontAsk, 1);
  // Option 2 would change the numbers if the check ran, so unchanged numbers show that it did not.
  m_harness.Set(&CConfiguration::DuplicatePtNumberOption, 2);
  EXPECT_EQ(Paste({"1", "2"}), QStringList({"1", "2"}));  // the drawing had no point
  EXPECT_EQ(Paste({"1", "2"}, false), QStringList({"1", "2"}));
  WriteRegKeyInt(kBatchShowSurvey, 0);
  EXPECT_EQ(Paste({"1", "2"}), QStringList({"1", "2"}));
  WriteRegKeyInt(kBatchShowSurvey, 1);
  // With the registry value back on, the same drawing triggers the check: its highest number is 2,
  // so the batch becomes 3 and 4, even though 5 was free.
  EXPECT_EQ(Paste({"2", "5"}), QStringList({"3", "4"}));
}

TEST_F(DuplicatePointBatchTest, QuestionKeepsItsAnswerAndCancelAddsUnchanged) {
  Existing({"1", "2", "3"});
  m_harness.Set(&CConfiguration::DuplicatePtNumber_DontAsk, 0);
  m_harness.Set(&CConfiguration::DuplicatePtNumberOption, 2);
  m_boxes.QueueAnswer(IDCANCEL);
  // The cancelled paste still adds its points, so the drawing now reaches 9.
  EXPECT_EQ(Paste({"2", "9"}), QStringList({"2", "9"}));
  EXPECT_EQ(GetSettingValues()->DuplicatePtNumberOption, 2);
  // OK takes the preselected answer with the proposed first number.
  m_boxes.QueueAnswer(IDOK);
  // The proposed number follows the highest one, 9, and does not fill the gap at 4: 3 and 8 become
  // 10 and 11.
  EXPECT_EQ(Paste({"3", "8"}), QStringList({"10", "11"}));
  // The remove button: the answer is kept for the next time.
  m_boxes.QueueAnswer(CDuplicatePointsDlg::kRemove);
  EXPECT_EQ(Paste({"1", "50"}), QStringList({"50"}));
  EXPECT_EQ(GetSettingValues()->DuplicatePtNumberOption, 3);
  EXPECT_EQ(GetSettingValues()->DuplicatePtNumber_DontAsk, 0);
  // One question for each of the three pastes: choosing an answer does not switch the asking off.
  ASSERT_EQ(m_boxes.Shown().size(), 3U);
  EXPECT_EQ(m_boxes.Shown().back().caption, QStringLiteral("Duplicate Points Detected"));
}

TEST(DuplicatePointsDialog, ShowsTheAnswerAndTakesTheChoice) {
  CDuplicatePointsDlg dialog;
  DuplicateBatchAnswer answer;
  answer.option = 3;
  answer.next = QStringLiteral("41");
  // Show and Taken work without a modal loop, so no answer has to be queued.
  dialog.Show(answer);
  EXPECT_TRUE(dialog.IsButtonChecked(CDuplicatePointsDlg::kRemove));
  EXPECT_FALSE(dialog.Item(CDuplicatePointsDlg::kFirstNumber)->isEnabled());
  // Choosing to renumber must release the remove choice and enable the number field; Taken then
  // reports option 2.
  dialog.CheckButton(CDuplicatePointsDlg::kRenumber, 1);
  EXPECT_TRUE(dialog.Item(CDuplicatePointsDlg::kFirstNumber)->isEnabled());
  dialog.SetItemText(CDuplicatePointsDlg::kFirstNumber, QStringLiteral("500"));
  dialog.CheckButton(CDuplicatePointsDlg::kDontAsk, 1);
  const DuplicateBatchAnswer taken = dialog.Taken();
  EXPECT_EQ(taken.option, 2);
  EXPECT_EQ(taken.next, QStringLiteral("500"));
  EXPECT_TRUE(taken.dontAsk);
}

}  // namespace
