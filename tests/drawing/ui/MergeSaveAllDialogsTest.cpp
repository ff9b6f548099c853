// The merge question of "DL" into a drawing with objects (each answer, and
// the layer rule it stores) and the save-all prompt's stored choice.
#include "support/DialogAnswer.h"
#include "support/ForeignLayoutFile.h"
#include "support/ProgramHarness.h"

#include "app/CDrawingTabs.h"
#include "app/CVantroDoc.h"
#include "app/DrawingReadTarget.h"
#include "commands/CCommandProcessor.h"
#include "config/Settings.h"
#include "controls/FileDialogService.h"
#include "commands/DrawingCommandServices.h"
#include "drawing/ui/DrawingLoadCommands.h"
#include "drawing/ui/MergeSaveAllDialogs.h"
#include "entities/CLayerTable.h"
#include "entities/CLine.h"
#include "formats/DWGExport.h"
#include "platform/MessageBoxService.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace merge_save_all_dialogs_test {

using Merge = CMergeMessageDialog;

// Answers two dialogs from code and checks what they store and load. For the merge question, the
// fixture saves a two-line file, opens a one-line drawing and runs "DL"; a callback then works on
// the live dialog through Click and OffsetEdit. Object count, tab count, the running command and
// the stored settings tell which way the load went. The save-all tests set the drawing folder and
// its lock, then press OK or Cancel on a dialog they build or one that Ask opens.
void Click(Merge& dialog, int id) {
  auto* button = qobject_cast<QAbstractButton*>(dialog.Item(id));
  ASSERT_NE(button, nullptr) << id;
  button->click();
}

// Gives the Qt widget itself, because the tests read its enabled state and set its text.
QLineEdit* OffsetEdit(Merge& dialog) {
  return qobject_cast<QLineEdit*>(dialog.Item(Merge::kOffset));
}

// Object counts tell the outcomes apart: 1 means nothing was loaded, 2 is the file alone in its
// tab, and 3 is the file's two lines merged with the one already there.
class MergeQuestionTest : public ::testing::Test {
protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so no test works without its
    // folder.
    ASSERT_TRUE(m_folder.isValid());
    m_harness.Set(&Settings::DrawingPath, m_folder.path() + QLatin1Char('/'));
    m_harness.Set(&Settings::LockPath, 1);
    // Rule 1 and offset 7 differ from what the tests enter later (rule 3, offsets 12 and 40), so
    // both a stored and a dropped change can be seen.
    m_harness.Set(&Settings::MergeConflictMode, 1);
    m_harness.Set(&Settings::MergeLayerOffset, 7);
    // The file: two lines.
    AddLine({2, 3}, {5, 4});
    AddLine({5, 4}, {3, 7});
    m_dialogs.QueueAnswer(m_path);
    m_harness.TypeCommand(QStringLiteral("DS"));
    // Empties the drawing after the save; otherwise the file's two lines would also count as
    // objects of the open drawing.
    GetDrawingCommandServices().ClearDrawings(m_harness.Document(), false);
    // The drawing loaded into: one line.
    AddLine({0, 0}, {1, 1});
    // With 1, loading into a drawing that has objects asks first; with 0 it merges unasked.
    m_harness.Set(&Settings::WarningDrawingLoadMergeOrTab, 1);
  }

  // The line goes into the tab that is current at the call, so tests with several tabs must switch
  // before they add.
  void AddLine(const CFPoint& a, const CFPoint& b) {
    DrawingTransaction add = m_harness.Document().BeginTransaction(kUndoAdd);
    add.Add(std::make_unique<CLine>(a, b));
    add.Commit();
  }

  // "DL" of the file (the part by default), the question answered by the act.
  int Load(const std::function<void(Merge&)>& act) { return Load(m_path, act); }
  // Returns how often the question was shown: 1 for asked once, 0 for not asked. The answer and
  // the file path must both be in place before "DL" is typed, because the dialogs open while the
  // command is being handled. The callback may capture the caller's locals by reference, since the
  // answer object ends with this call.
  int Load(const QString& path, const std::function<void(Merge&)>& act) {
    DialogAnswer<Merge> answer(act);
    m_dialogs.QueueAnswer(path);
    m_harness.TypeCommand(QStringLiteral("DL"));
    return answer.shown;
  }
  // A DWG or DXF file of one line whose layout becomes a tab.
  QString WriteForeignWithLayout(const QString& name) {
    const QString path = m_folder.filePath(name);
    // EXPECT is used because ASSERT returns without a value, which a function returning QString
    // does not allow.
    EXPECT_TRUE(WriteForeignFileWithLayout(path, m_harness.Document()));
    return path;
  }

  // A layout of the drawing open, which a new drawing tab cannot join.
  void AddLayout() {
    // The layout counts as a tab, so TabCount goes from 1 to 2 after this.
    CDrawObjectArray sheet;
    sheet.Add(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(4, 0)));
    m_harness.Document().AddStoredLayout(QStringLiteral("Sheet 1"), QString(), sheet, false);
  }

  // True after a merge answer, while "DL" still waits for the origin point; false once it has
  // finished or was cancelled.
  bool CommandRuns() { return m_harness.Processor().GetCurrentCommand() != nullptr; }
  int TabCount() { return m_harness.Document().GetDrawingTabs().GetCount(); }
  int Mode() { return GetSettingValues()->MergeConflictMode; }
  int Offset() { return GetSettingValues()->MergeLayerOffset; }

  QTemporaryDir m_folder;
  // The initializer reads m_folder, so this member must stay below it: members are initialized in
  // the order of declaration.
  QString m_path = m_folder.filePath(QStringLiteral("part.zqd"));
  ProgramHarness m_harness;
  ScriptedFileDialogService m_dialogs;
  FileDialogServiceScope m_dialogScope{m_dialogs};
  tv::ScriptedMessageBoxService m_boxes;
  tv::MessageBoxServiceScope m_boxScope{m_boxes};
};

TEST_F(MergeQuestionTest, CancelLoadsNothing) {
  QString text;
  // The text is copied inside the callback, as the checks after Load have no dialog to ask.
  ASSERT_EQ(Load([&](Merge& dialog) {
              text = dialog.GetItemText(Merge::kMessage);
              Click(dialog, Merge::kCancelButton);
            }),
            1);
  EXPECT_TRUE(text.contains(QStringLiteral("New Drawing Tab?"))) << text.toStdString();
  EXPECT_FALSE(CommandRuns());
  EXPECT_EQ(m_harness.ObjectCount(), 1);
  EXPECT_EQ(TabCount(), 1);
  EXPECT_EQ(Mode(), 1);
  EXPECT_EQ(Offset(), 7);
}

TEST_F(MergeQuestionTest, NewDrawingTabLoadsTheFileIntoANewTab) {
  ASSERT_EQ(Load([](Merge& dialog) { Click(dialog, Merge::kNewTabButton); }), 1);
  EXPECT_FALSE(CommandRuns());
  ASSERT_EQ(TabCount(), 2);
  EXPECT_EQ(m_harness.Document().GetDrawingTabs().GetCurrentIndex(), 1);
  // The count is that of the current tab: the file's two lines, without the one line of the first
  // drawing.
  EXPECT_EQ(m_harness.ObjectCount(), 2);
  // The first drawing keeps its own line only.
  m_harness.Document().SwitchDrawingTab(1, 0);
  EXPECT_EQ(m_harness.ObjectCount(), 1);
}

TEST_F(MergeQuestionTest, MergeStoresTheOffsetAndWaitsForTheOrigin) {
  ASSERT_EQ(Load([](Merge& dialog) {
              // The radio comes first because the offset field is disabled until it is chosen.
              Click(dialog, Merge::kAddOffset);
              OffsetEdit(dialog)->setText(QStringLiteral("12"));
              Click(dialog, Merge::kMergeButton);
            }),
            1);
  // The offset radio stands for rule 3, and pressing Merge replaces the offset 7 with the typed
  // 12.
  EXPECT_EQ(Mode(), 3);
  EXPECT_EQ(Offset(), 12);
  ASSERT_TRUE(CommandRuns());
  // Nothing has joined the drawing yet; Enter then accepts the origin and the count goes from 1 to
  // 3.
  EXPECT_EQ(m_harness.ObjectCount(), 1);
  m_harness.Type(QStringLiteral("\r"));
  EXPECT_FALSE(CommandRuns());
  EXPECT_EQ(m_harness.ObjectCount(), 3);
  EXPECT_EQ(TabCount(), 1);
}

TEST_F(MergeQuestionTest, RadioStoresAtOnceAndCloseKeepsTheOffset) {
  bool enabledBefore = true;
  bool enabledAfter = false;
  ASSERT_EQ(Load([&](Merge& dialog) {
              // The state is read on both sides of the click, to show that the radio is what opens
              // the field.
              enabledBefore = OffsetEdit(dialog)->isEnabled();
              Click(dialog, Merge::kAddOffset);
              enabledAfter = OffsetEdit(dialog)->isEnabled();
              OffsetEdit(dialog)->setText(QStringLiteral("40"));
              // Closes the dialog without any of its buttons, leaving the typed 40 unconfirmed.
              dialog.reject();
            }),
            1);
  EXPECT_FALSE(enabledBefore);
  EXPECT_TRUE(enabledAfter);
  // The two settings are stored at different moments: the rule at the radio's click, so 3 survives
  // the close, and the offset with Merge, so 7 stays.
  EXPECT_EQ(Mode(), 3);
  EXPECT_EQ(Offset(), 7);
  EXPECT_FALSE(CommandRuns());
  EXPECT_EQ(m_harness.ObjectCount(), 1);
}

TEST_F(MergeQuestionTest, BadOffsetIsRefusedWithAMessage) {
  std::vector<int> stored;
  ASSERT_EQ(Load([&](Merge& dialog) {
              Click(dialog, Merge::kAddOffset);
              // Not a number, below the range, one above the top value 5119, and empty.
              for (const char* text : {"abc", "-1", "5120", ""}) {
                OffsetEdit(dialog)->setText(QString::fromLatin1(text));
                Click(dialog, Merge::kMergeButton);
                // Recorded after each try, so that a wrong value stored by an early text could not
                // be hidden by a later one.
                stored.push_back(Offset());
                // A refused Merge leaves the dialog open for another try, which is why the loop
                // can go on and Cancel must end it.
                EXPECT_TRUE(dialog.isVisible()) << text;
              }
              Click(dialog, Merge::kCancelButton);
            }),
            1);
  // Round brackets make this four copies of 7, one for each text.
  EXPECT_EQ(stored, std::vector<int>(4, 7));
  ASSERT_EQ(m_boxes.Shown().size(), 4u);
  EXPECT_TRUE(m_boxes.Shown().front().text.contains(QStringLiteral("0 to 5119")));
  EXPECT_EQ(m_harness.ObjectCount(), 1);
}

TEST_F(MergeQuestionTest, SwitchedOffMergesWithoutAsking) {
  m_harness.Set(&Settings::WarningDrawingLoadMergeOrTab, 0);
  // Set up although no question is expected: if one came, it would be closed and counted instead
  // of leaving the test waiting on it.
  DialogAnswer<Merge> answer([](Merge& dialog) { dialog.reject(); });
  m_dialogs.QueueAnswer(m_path);
  m_harness.TypeCommand(QStringLiteral("DL"));
  EXPECT_EQ(answer.shown, 0);
  ASSERT_TRUE(CommandRuns());
  m_harness.Type(QStringLiteral("\r"));
  EXPECT_EQ(m_harness.ObjectCount(), 3);
}

TEST_F(MergeQuestionTest, OpenLayoutTabsOfferANewSessionInstead) {
  AddLayout();
  QString text;
  QString button;
  ASSERT_EQ(Load([&](Merge& dialog) {
              text = dialog.GetItemText(Merge::kMessage);
              // The button keeps its id when the offer changes; its caption tells which of the two
              // actions it stands for.
              button = dialog.GetItemText(Merge::kNewTabButton);
              Click(dialog, Merge::kCancelButton);
            }),
            1);
  // The refusal is the drawing's own, whatever the file holds.
  EXPECT_TRUE(
      text.contains(QStringLiteral("The drawing open now contains tabs so only the drawing data will be")))
      << text.toStdString();
  // The saved file has no layouts, so a reason that speaks of the file would be wrong here.
  EXPECT_FALSE(text.contains(QStringLiteral("The file contains"))) << text.toStdString();
  EXPECT_EQ(button, QStringLiteral("Launch New Session"));
  // The drawing and its own layout; the cancelled load added nothing.
  EXPECT_EQ(TabCount(), 2);
}

// Other drawing tabs never stand in the way of a new one, whatever kind of
// file is opened: the question is the same with one tab or several.
TEST_F(MergeQuestionTest, OtherDrawingTabsStillOfferANewDrawingTab) {
  // The first pass uses the drawing from SetUp; the next two each add one more drawing tab and ask
  // again.
  for (int tabs = 1; tabs <= 3; ++tabs) {
    if (tabs > 1) {
      m_harness.Document().AddTab(QStringLiteral("Tab %1").arg(tabs), true);
      // The line makes the new tab a drawing with objects. Left empty and unchanged, a tab takes
      // the file without a question, and the expected 1 would be 0.
      AddLine({0, 0}, {2, 2});
    }
    QString button;
    ASSERT_EQ(Load([&](Merge& dialog) {
                button = dialog.GetItemText(Merge::kNewTabButton);
                Click(dialog, Merge::kCancelButton);
              }),
              1)
        << tabs;
    // The "&" marks the shortcut letter and is part of the caption that GetItemText returns.
    EXPECT_EQ(button, QStringLiteral("New Drawing &Tab")) << tabs;
    EXPECT_EQ(TabCount(), tabs);
  }
}

// An empty drawing tab that nothing changed takes the file in its place,
// beside another drawing too; a changed one is asked about.
TEST_F(MergeQuestionTest, AnEmptyUnchangedTabTakesTheFileWithoutAQuestion) {
  m_harness.Document().AddTab(QStringLiteral("Untitled"), true);
  // Cleared explicitly, so the test does not depend on what adding a tab does to the flag.
  m_harness.Document().SetModifiedFlag(false);
  ASSERT_EQ(m_harness.ObjectCount(), 0);
  // The Cancel callback would run only if the question came, and the load would then leave the tab
  // empty.
  EXPECT_EQ(Load([](Merge& dialog) { Click(dialog, Merge::kCancelButton); }), 0) << "no question";
  // The tab from SetUp and the one just filled; no third tab is opened for the file.
  EXPECT_EQ(TabCount(), 2);
  EXPECT_EQ(m_harness.ObjectCount(), 2) << "the file's two lines, in the empty tab";
  EXPECT_FALSE(CommandRuns());

  m_harness.Document().AddTab(QStringLiteral("Untitled"), true);
  // The tab is as empty as before and just the flag differs, so the flag alone brings the
  // question.
  m_harness.Document().SetModifiedFlag(true);
  EXPECT_EQ(Load([](Merge& dialog) { Click(dialog, Merge::kCancelButton); }), 1)
      << "a changed drawing is asked";
  EXPECT_EQ(m_harness.ObjectCount(), 0);
  m_harness.Document().SetModifiedFlag(false);
}

TEST_F(MergeQuestionTest, TabsInsideTheFileOfferANewSessionToo) {
  // The file now keeps a layout; the drawing open has one tab and no layouts.
  {
    // A separate document writes the layout over part.zqd, so the drawing open in the harness gets
    // no layout itself.
    CVantroDoc writer;
    CDrawObjectArray sheet;
    sheet.Add(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(4, 0)));
    writer.AddStoredLayout(QStringLiteral("Sheet 1"), QString(), sheet, false);
    ASSERT_TRUE(writer.SaveNativeDrawing(m_path, false, CVantroDoc::kOwnVersion));
  }
  // With one tab and no layouts open, the changed offer can come only from the file.
  ASSERT_EQ(TabCount(), 1);
  QString text;
  QString button;
  ASSERT_EQ(Load([&](Merge& dialog) {
              text = dialog.GetItemText(Merge::kMessage);
              button = dialog.GetItemText(Merge::kNewTabButton);
              Click(dialog, Merge::kCancelButton);
            }),
            1);
  EXPECT_TRUE(text.contains(QStringLiteral("The file contains Tabs"))) << text.toStdString();
  EXPECT_EQ(button, QStringLiteral("Launch New Session"));
  EXPECT_EQ(m_harness.ObjectCount(), 1);
  EXPECT_EQ(TabCount(), 1);
}

// The layouts of a DWG or DXF file are tabs as a native file's are: beside
// an open drawing the file may only be merged or opened in a new session.
TEST_F(MergeQuestionTest, ADwgOrDxfWithLayoutsOffersANewSessionOnly) {
  for (const char* name : {"sheets.dxf", "sheets.dwg"}) {
    // Names the file in each failure below, as most of these checks do not print it.
    SCOPED_TRACE(name);
    const QString path = WriteForeignWithLayout(QLatin1String(name));
    QString text;
    QString button;
    ASSERT_EQ(Load(path,
                   [&](Merge& dialog) {
                     text = dialog.GetItemText(Merge::kMessage);
                     button = dialog.GetItemText(Merge::kNewTabButton);
                     Click(dialog, Merge::kCancelButton);
                   }),
              1);
    EXPECT_TRUE(text.contains(QStringLiteral("The file contains Tabs so only the drawing data will be")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("A New Drawing is not allowed in this case.")))
        << text.toStdString();
    EXPECT_EQ(button, QStringLiteral("Launch New Session"));
    EXPECT_EQ(TabCount(), 1);
    // Cancel left the drawing alone, so the second file meets the same single line as the first.
    EXPECT_EQ(m_harness.ObjectCount(), 1);
  }
  // Merged: the line joins the drawing, the layout stays out.
  ASSERT_EQ(Load(WriteForeignWithLayout(QStringLiteral("merged.dxf")),
                 [](Merge& dialog) { Click(dialog, Merge::kMergeButton); }),
            1);
  ASSERT_TRUE(CommandRuns());
  m_harness.Type(QStringLiteral("\r"));
  // One line of its own plus one from the file.
  EXPECT_EQ(m_harness.ObjectCount(), 2);
  EXPECT_EQ(TabCount(), 1);
}

// The tabs that refuse a new drawing tab are another drawing's, open in a
// tab that is not current: the words name that drawing, not the current one.
TEST_F(MergeQuestionTest, TheRefusalNamesTheDrawingThatHasTheTabs) {
  // The order matters: the layout must be added while sheets.dwg is the current drawing, so that
  // it belongs to that one, and only then does the test switch back to plan.zqd.
  CVantroDoc& document = m_harness.Document();
  document.SetPathName(m_folder.filePath(QStringLiteral("plan.zqd")));
  document.AddTab(m_folder.filePath(QStringLiteral("sheets.dwg")), true);
  AddLine({0, 0}, {48, 36});
  AddLayout();
  // The arguments are the tab left and the tab entered. The first is looked up, not written as a
  // number, because layouts take up tabs as well.
  document.SwitchDrawingTab(document.GetDrawingTabs().GetCurrentIndex(), 0);
  ASSERT_TRUE(document.GetLayoutTabs().empty()) << "the current drawing has no tabs";
  QString text;
  QString button;
  ASSERT_EQ(Load([&](Merge& dialog) {
              text = dialog.GetItemText(Merge::kMessage);
              button = dialog.GetItemText(Merge::kNewTabButton);
              Click(dialog, Merge::kCancelButton);
            }),
            1);
  // The drawing is named by its file name, without the folder it was opened from.
  EXPECT_TRUE(
      text.contains(QStringLiteral("The drawing sheets.dwg, open in another tab,\n contains tabs so only the "
                                   "drawing data will be")))
      << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("The drawing open now"))) << text.toStdString();
  EXPECT_EQ(button, QStringLiteral("Launch New Session"));
  // The current drawing's own tabs are told as its own.
  AddLayout();
  // Both drawings now have layouts, and the current drawing's come first in the wording.
  ASSERT_EQ(Load([&](Merge& dialog) {
              text = dialog.GetItemText(Merge::kMessage);
              Click(dialog, Merge::kCancelButton);
            }),
            1);
  EXPECT_TRUE(text.contains(QStringLiteral("The drawing open now contains tabs"))) << text.toStdString();
}

TEST_F(MergeQuestionTest, LaunchNewSessionStartsACopyOnTheFileAndLoadsNothing) {
  AddLayout();
  // The same answer is given twice, once with a starter that reports success and once with one
  // that reports failure.
  for (const bool started : {true, false}) {
    QStringList files;
    // The replacement records the file and starts no program. It refers to locals of this pass, so
    // the previous starter must be put back before the pass ends.
    NewSessionStarter previous = SetNewSessionStarter([&](const QString& file) {
      files.append(file);
      return started;
    });
    // Drops what earlier steps showed, so that the count below belongs to this pass.
    m_boxes.ClearShown();
    EXPECT_EQ(Load([](Merge& dialog) { Click(dialog, Merge::kNewTabButton); }), 1);
    SetNewSessionStarter(std::move(previous));
    EXPECT_EQ(files, QStringList{m_path});
    EXPECT_FALSE(CommandRuns());
    EXPECT_EQ(m_harness.ObjectCount(), 1);
    // The drawing and its layout, as before: neither outcome opens a tab here.
    EXPECT_EQ(TabCount(), 2);
    // A copy that did not start is named.
    EXPECT_EQ(m_boxes.Shown().size(), started ? 0u : 1u);
  }
}

TEST(MergeLayerRange, NamedAndUsedLayersBoundTheRange) {
  CLayerTable layers;
  // An empty table gives 0 for both ends.
  EXPECT_EQ(Merge::LayerRangeText(layers), QStringLiteral("Current active layer range: 0 - 0"));
  // Layer 40 has just a name, and 3 and 12 are just in use. The range is the lowest to the highest
  // of them all, so 3 - 40, and the gaps between do not show.
  layers.SetLayerName(40, QStringLiteral("Kerbs"));
  layers.SetInUse(12, true);
  layers.SetInUse(3, true);
  EXPECT_EQ(Merge::LayerRangeText(layers), QStringLiteral("Current active layer range: 3 - 40"));
}

TEST(SaveAllPrompt, OkStoresTheChoiceAndFreesAnotherPath) {
  struct Case {
    // The radio to choose and the folder shown, followed by the SaveToOriginalFolder and LockPath
    // values expected after OK.
    int radio;
    const char* shown;
    int original;
    int lockPath;
  };
  // The lock starts at 1. Original paths leave it alone; "/data/other/" is not the drawing folder
  // and sets it to 0; "/DATA/Drawings/" differs only in letter case, counts as the same folder and
  // keeps it at 1.
  const Case cases[] = {
      {CSaveAllPromptDialog::kOriginalPaths, "/data/other/", 1, 1},
      {CSaveAllPromptDialog::kDrawingPath, "/data/other/", 0, 0},
      {CSaveAllPromptDialog::kDrawingPath, "/DATA/Drawings/", 0, 1},
  };
  for (const Case& c : cases) {
    ProgramHarness harness;
    harness.Set(&Settings::DrawingPath, QStringLiteral("/data/drawings/"));
    harness.Set(&Settings::LockPath, 1);
    // Starts at the opposite of the expected value, so the radio to be chosen is unchecked at
    // first and OK has something to change.
    harness.Set(&Settings::SaveToOriginalFolder, c.original ? 0 : 1);
    CSaveAllPromptDialog dialog{QString::fromLatin1(c.shown)};
    EXPECT_EQ(dialog.IsButtonChecked(c.radio), false) << c.shown;
    dialog.CheckButton(c.radio, 1);
    qobject_cast<QAbstractButton*>(dialog.Item(IDOK))->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(GetSettingValues()->SaveToOriginalFolder, c.original) << c.shown;
    EXPECT_EQ(GetSettingValues()->LockPath, c.lockPath) << c.shown;
  }
}

TEST(SaveAllPrompt, CancelStoresNothing) {
  ProgramHarness harness;
  harness.Set(&Settings::DrawingPath, QStringLiteral("/data/drawings/"));
  harness.Set(&Settings::LockPath, 1);
  harness.Set(&Settings::SaveToOriginalFolder, 1);
  CSaveAllPromptDialog dialog{QStringLiteral("/elsewhere/")};
  EXPECT_TRUE(dialog.IsButtonChecked(CSaveAllPromptDialog::kOriginalPaths));
  // With OK, this choice and a folder other than the drawing folder would store 0 in both
  // settings, so two unchanged values show that Cancel stored nothing.
  dialog.CheckButton(CSaveAllPromptDialog::kDrawingPath, 1);
  qobject_cast<QAbstractButton*>(dialog.Item(IDCANCEL))->click();
  EXPECT_EQ(GetSettingValues()->SaveToOriginalFolder, 1);
  EXPECT_EQ(GetSettingValues()->LockPath, 1);
}

// The file dialog's folder comes without its final '/': the drawing folder
// is still recognised, and the lock kept, however it is written.
TEST(SaveAllPrompt, AskShowsTheFileDialogsFolderAndTellsWhetherOkWasPressed) {
  struct Case {
    const char* folder;
    bool ok;
    const char* shown;
    int lockPath;
  };
  // The first two rows must behave alike, with or without the final '/'. The last two share a
  // folder, so the lock going to 0 in one and staying 1 in the other comes from the button alone.
  const Case cases[] = {
      {"/data/drawings", true, "< /data/drawings/ >", 1},
      {"/data/drawings/", true, "< /data/drawings/ >", 1},
      {"/data/other", true, "< /data/other/ >", 0},
      {"/data/other", false, "< /data/other/ >", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.folder << (c.ok ? " OK" : " Cancel"));
    ProgramHarness harness;
    harness.Set(&Settings::DrawingPath, QStringLiteral("/data/drawings/"));
    harness.Set(&Settings::LockPath, 1);
    harness.Set(&Settings::SaveToOriginalFolder, 1);
    QString shown;
    DialogAnswer<CSaveAllPromptDialog> answer([&](CSaveAllPromptDialog& dialog) {
      // If the dialog had no line edit, the text would stay empty and the comparison below would
      // fail.
      if (auto* path = dialog.findChild<QLineEdit*>())
        shown = path->text();
      // Chosen in each row, because the shown folder affects the lock only when files go to the
      // drawing path.
      dialog.CheckButton(CSaveAllPromptDialog::kDrawingPath, 1);
      qobject_cast<QAbstractButton*>(dialog.Item(c.ok ? IDOK : IDCANCEL))->click();
    });
    // Ask returns after the callback has pressed a button: true for OK, false for Cancel.
    EXPECT_EQ(CSaveAllPromptDialog::Ask(QString::fromLatin1(c.folder)), c.ok);
    EXPECT_EQ(answer.shown, 1);
    EXPECT_EQ(shown, QString::fromLatin1(c.shown));
    EXPECT_EQ(GetSettingValues()->LockPath, c.lockPath);
    EXPECT_EQ(GetSettingValues()->SaveToOriginalFolder, c.ok ? 0 : 1);
  }
}

}  // namespace merge_save_all_dialogs_test
