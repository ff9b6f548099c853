// "UG" through the program harness on a selection of three linear
// dimensions: what they share shows in the dialog, what differs stays each
// dimension's own, and the change is one undo level that gives the records
// back. Then the font commands "FS" and "/DIMFONT".
#include "support/ProgramHarness.h"
#include "support/DialogAnswer.h"
#include "support/EditExpectations.h"

#include "commands/CCommand.h"
#include "commands/CCommandProcessor.h"
#include "commands/NameListDialogs.h"
#include "commands/PickListDialogs.h"
#include "commands/PromptBarSink.h"
#include "commands/dims/CDimSettingsTabCtrlEx.h"
#include "commands/dims/CDimTabLeader.h"
#include "commands/dims/CDimTabLine.h"
#include "commands/dims/CDimensionSettingsDialog.h"
#include "commands/dims/CSelectionDimChangeCommand.h"
#include "config/CConfiguration.h"
#include "controls/CListBoxEx.h"
#include "drawing/CUndoManager.h"
#include "entities/CLeader.h"
#include "entities/CLinDim.h"
#include "entities/FontServices.h"
#include "platform/MessageBoxService.h"
#include "util/CommandIds.h"

#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

namespace dim_change_command_test {

// Builds a horizontal linear dimension 5 wide whose line stands 1 above its measured height y: for
// y = 3 the measured points are (0,3) and (5,3) and the line is placed through (2.5,4). The
// settings go in before the vertices, and both the object and its settings use layer 0. The caller
// owns the result until it hands it to the drawing.
std::unique_ptr<CLinDim> MakeDim(double y, const QString& font, double size) {
  auto dim = std::make_unique<CLinDim>();
  DimSettings settings;
  settings.SetFontNameString(font);
  settings.DimTextSize = size;
  settings.DimLayer = 0;
  dim->SetDimSettings(settings);
  dim->SetLayer(0);
  dim->SetVertex(0, CFPoint(0, y));
  dim->SetVertex(1, CFPoint(5, y));
  dim->SetVertex(2, CFPoint(2.5, y + 1));
  return dim;
}

// Each test gets its own drawing, with message boxes answered from a script instead of the screen.
// Members are destroyed in reverse order, so boxScope has to stay declared after boxes: it refers
// to boxes and must end first.
class DimChangeCommandTest : public testing::Test {
public:
  DimChangeCommandTest() {
    harness.Set(&CConfiguration::Unit, 1);
    harness.Set(&CConfiguration::UnitScale, 1.0);
    harness.Set(&CConfiguration::DecimalMode, 1);
    harness.Set(&CConfiguration::DecimalValue, 0);  // the dialog still shows what a size is
    harness.Set(&CConfiguration::Highlight, 1);
    harness.Set(&CConfiguration::DimMode, 0);
    harness.Set(&CConfiguration::UseCurrentLayerForDims, 0);
  }

  // Gives the object to the drawing and marks it selected, which is what "UG" works on. The raw
  // pointer is taken before the move, because the unique_ptr is empty afterwards. The cast is
  // unchecked, so pass nothing but a CLinDim although the parameter type allows more.
  CLinDim* Select(std::unique_ptr<CDrawObject> object) {
    CDrawObject* added = object.get();
    harness.Objects().Add(std::move(object));
    added->SetHighlighted(true);
    return static_cast<CLinDim*>(added);
  }

  // Collects the settings of the dimensions still alive, in list order. Erased objects can remain
  // in the list, so without the IsErased test a replaced dimension would be counted beside its
  // successor. The pointers lead into the objects themselves; fetch them again after a command or
  // an undo.
  std::vector<const DimSettings*> LiveSettings() {
    std::vector<const DimSettings*> settings;
    for (const auto& object : harness.Objects()) {
      if (!object->IsErased() && object->AsDimension())
        settings.push_back(&object->AsDimension()->GetDimSettings());
    }
    return settings;
  }

  int Level() { return harness.Document().GetUndoManager().GetLevel(); }

  ProgramHarness harness;
  tv::ScriptedMessageBoxService boxes;
  tv::MessageBoxServiceScope boxScope{boxes};
};

// Reads the font as the user sees it in the combo box, which is a separate thing from the record
// behind the dialog. InitTabs comes first so that the line page and its controls can be asked for.
QString ShownFont(CDimensionSettingsDialog& dialog) {
  dialog.InitTabs();
  return qobject_cast<QComboBox*>(dialog.Tabs()->LinePage()->Item(CDimTabLine::kFont))->currentText();
}

QString ShownSize(CDimensionSettingsDialog& dialog) {
  dialog.InitTabs();
  return qobject_cast<QLineEdit*>(dialog.Tabs()->LinePage()->Item(CDimTabLine::kTextSize))->text();
}

TEST_F(DimChangeCommandTest, SharedValuesShowDifferingOnesStayEachDimensionsOwnInOneLevel) {
  Select(MakeDim(0, QStringLiteral("ROMANS"), 0.5));
  Select(MakeDim(3, QStringLiteral("MAIN"), 0.5000001));
  Select(MakeDim(6, QStringLiteral("Romans"), 0.5));
  // Taken before the command runs, so that the comparison after the undo covers the complete
  // stored records, including the second dimension's 0.5000001.
  const QByteArray before = LiveStoredRecords(harness.Objects());
  const int level = Level();
  // The answer has to be in place before the command is typed, since the dialog opens while the
  // command and its events are processed. Returning true from the lambda accepts the dialog,
  // returning false cancels it.
  DialogAnswer<CDimensionSettingsDialog> answer(AcceptIf<CDimensionSettingsDialog>([](CDimensionSettingsDialog& dialog) {
    EXPECT_TRUE(dialog.IsChangeMode());
    // The dashes stand for a font that differs among the selected dimensions. Left untouched, they
    // mean that each dimension keeps its own font, which the checks after the command confirm.
    EXPECT_EQ(dialog.GetSettings().GetFontName(), QStringLiteral("--------"));
    EXPECT_EQ(ShownFont(dialog), QStringLiteral("--------"));
    // The field holds text formatted by the unit settings, so it is parsed back into a number
    // before comparing instead of matching one spelling of 0.5.
    EXPECT_EQ(GetConfiguration()->ParseDistance(ShownSize(dialog)), 0.5) << ShownSize(dialog).toStdString();
    EXPECT_EQ(dialog.GetSettings().DimTextSize, 0.5);
    // One change: the arrows become notched.
    auto* types = qobject_cast<QListWidget*>(dialog.Tabs()->LinePage()->Item(CDimTabLine::kArrowType));
    // The row number is the arrow type: row 3 has to arrive as ArrowType 3 in all three
    // dimensions.
    types->setCurrentRow(3);
    return true;
  }));
  harness.TypeCommand(QStringLiteral("UG"));
  harness.ProcessEvents();
  ASSERT_EQ(answer.shown, 1);
  const std::vector<const DimSettings*> after = LiveSettings();
  ASSERT_EQ(after.size(), 3u);
  EXPECT_EQ(after[0]->GetFontName(), QStringLiteral("ROMANS"));
  EXPECT_EQ(after[1]->GetFontName(), QStringLiteral("MAIN"));
  // The spelling "Romans" survives too. A differing font is not written at all, so this dimension
  // does not even take over the capitals of the first one.
  EXPECT_EQ(after[2]->GetFontName(), QStringLiteral("Romans"));
  for (const DimSettings* settings : after) {
    EXPECT_EQ(settings->DimTextSize, 0.5) << "0.5000001 counts as 0.5";
    EXPECT_EQ(settings->ArrowType, 3);
  }
  // Three dimensions changed but the level rises by one, so a single undo has to restore all of
  // them.
  EXPECT_EQ(Level(), level + 1);
  ASSERT_TRUE(harness.Document().UndoLastLevel(false));
  EXPECT_EQ(LiveStoredRecords(harness.Objects()), before);
}

// Calls the two static steps behind the command directly, without drawing or dialog:
// BuildCommonSettings merges the objects into one record, and ApplyChanges writes that record back
// to one object.
TEST_F(DimChangeCommandTest, FontsThatDifferOnlyInCaseCountAsOne) {
  std::vector<CDrawObject*> objects;
  auto a = MakeDim(0, QStringLiteral("ROMANS"), 0.5);
  auto b = MakeDim(3, QStringLiteral("romans"), 0.5);
  auto c = MakeDim(6, QStringLiteral("Romans"), 0.75);
  DimSettings record;
  EXPECT_FALSE(CSelectionDimChangeCommand::BuildCommonSettings({a.get(), b.get(), c.get()}, record));
  // Where fonts differ only in case, the spelling of the first object goes into the record.
  EXPECT_EQ(record.GetFontName(), QStringLiteral("ROMANS"));
  // The sizes 0.5, 0.5 and 0.75 do not agree, so the field holds the unset marker. ApplyChanges
  // passes over a field with that marker, which is why the 0.75 below survives.
  EXPECT_EQ(record.DimTextSize, CSelectionDimChangeCommand::kUnsetNumber);
  // Applied unchanged, the shared font reaches all and each size stays.
  CSelectionDimChangeCommand::ApplyChanges(*c, record, false);
  EXPECT_EQ(c->GetDimSettings().GetFontName(), QStringLiteral("ROMANS"));
  EXPECT_EQ(c->GetDimSettings().DimTextSize, 0.75);
}

TEST_F(DimChangeCommandTest, ApplyAndShowChangesLookWithoutChangingTheDrawing) {
  Select(MakeDim(0, QStringLiteral("ROMANS"), 0.5));
  Select(MakeDim(3, QStringLiteral("MAIN"), 0.5));
  const QByteArray before = LiveStoredRecords(harness.Objects());
  const int level = Level();
  // Capturing before by reference is sound because the dialog is answered inside this function,
  // while the variable still exists.
  DialogAnswer<CDimensionSettingsDialog> answer(AcceptIf<CDimensionSettingsDialog>([this, &before](CDimensionSettingsDialog& dialog) {
    dialog.InitTabs();
    EXPECT_TRUE(dialog.IsItemHidden(CDimensionSettingsDialog::kSaveEnv)) << "two objects: no set to save";
    qobject_cast<QLineEdit*>(dialog.Tabs()->LinePage()->Item(CDimTabLine::kTextSize))->setText(QStringLiteral("2"));
    // Apply carries the typed "2" into the dialog's own settings as 2.0. The stored records of the
    // drawing must still equal the earlier ones at the end of this lambda.
    dialog.OnApply();
    EXPECT_TRUE(dialog.IsApplied());
    EXPECT_EQ(dialog.GetSettings().DimTextSize, 2.0);
    // OnShowChanges is a toggle: the first call collapses the dialog and puts the restore hint in
    // its title, the second opens it again.
    dialog.OnShowChanges();
    EXPECT_TRUE(dialog.IsCollapsed());
    EXPECT_TRUE(dialog.windowTitle().endsWith(QStringLiteral("Click here to restore dialog")));
    dialog.OnShowChanges();
    EXPECT_FALSE(dialog.IsCollapsed());
    EXPECT_EQ(LiveStoredRecords(harness.Objects()), before) << "only a look";
    return false;
  }));
  harness.TypeCommand(QStringLiteral("UG"));
  harness.ProcessEvents();
  ASSERT_EQ(answer.shown, 1);
  // Cancelling after Apply must leave neither changed records nor an additional undo level.
  EXPECT_EQ(LiveStoredRecords(harness.Objects()), before);
  EXPECT_EQ(Level(), level);
}

// Runs the change in two rounds. The first dialog is left through Match, a pick on the model
// follows, and a delayed command then opens a second dialog whose acceptance does the change.
TEST_F(DimChangeCommandTest, MatchBringsTheDialogBackWithTheMatchedSettings) {
  harness.ShowWorld(CFRect(-1, 15, 19, 0));
  Select(MakeDim(0, QStringLiteral("ROMANS"), 0.5));
  Select(MakeDim(3, QStringLiteral("MAIN"), 0.5));
  auto model = MakeDim(9, QStringLiteral("SIMPLEX"), 1.5);
  model->SetVertex(2, CFPoint(2.5, 10));
  // The model is added without being highlighted, so it can be picked but is not part of the
  // selection that gets changed.
  harness.Objects().Add(std::move(model));
  const QByteArray before = LiveStoredRecords(harness.Objects());
  DialogAnswer<CDimensionSettingsDialog> first([](CDimensionSettingsDialog& dialog) { dialog.OnMatch(); });
  harness.TypeCommand(QStringLiteral("UG"));
  harness.ProcessEvents();
  ASSERT_EQ(first.shown, 1);
  EXPECT_EQ(LiveStoredRecords(harness.Objects()), before) << "Match changes nothing yet";
  // Halfway between the model's measured height 9 and its line at 10, at the left end x = 0. The
  // other two dimensions reach no higher than 4, so the pick cannot meet them.
  harness.Click(CFPoint(0, 9.5));  // "MH" picks the model
  harness.ProcessEvents();
  ASSERT_FALSE(harness.DelayedCommands().empty());
  // The way back to the dialog is a queued command. The test checks its id and delay here and
  // sends the same id itself further down.
  EXPECT_EQ(harness.DelayedCommands().back(), (std::pair<int, int>{int(CommandIds::kDotX14), 250}));
  // What the match made current (a linear dimension's own answer to "MH" is
  // its entity's); the change comes back with it and the first direction.
  DimSettings matched;
  // Size and direction are set to values that the selected dimensions do not have, so the second
  // dialog shows where each one came from: 1.5 from the match, and direction 0 instead of 2 from
  // the first selected dimension. The font stays at the default of DimSettings, which is the ARIAL
  // expected at the end.
  matched.DimTextSize = 1.5;
  matched.DimDirection = 2;
  GetSettingValues()->DimSettingsRecord = matched;
  DialogAnswer<CDimensionSettingsDialog> second(AcceptIf<CDimensionSettingsDialog>([](CDimensionSettingsDialog& dialog) {
    EXPECT_EQ(dialog.GetSettings().DimTextSize, 1.5) << "the matched settings";
    EXPECT_EQ(dialog.GetSettings().DimDirection, 0) << "the first selected dimension's direction";
    return true;
  }));
  EXPECT_TRUE(harness.SendMenuId(CommandIds::kDotX14));
  harness.ProcessEvents();
  ASSERT_EQ(second.shown, 1);
  const std::vector<const DimSettings*> after = LiveSettings();
  ASSERT_EQ(after.size(), 3u);
  QStringList fonts;
  for (const DimSettings* settings : after) {
    EXPECT_EQ(settings->DimTextSize, 1.5);
    // Upper case and sorting make the comparison independent of spelling and of the order in which
    // changed dimensions stand in the list.
    fonts << settings->GetFontName().toUpper();
  }
  fonts.sort();
  EXPECT_EQ(fonts, (QStringList{QStringLiteral("ARIAL"), QStringLiteral("ARIAL"), QStringLiteral("SIMPLEX")}))
      << "the selected two take the matched font, the model keeps its own";
}

// Unlike the test with Apply, the typed size is dropped here straight from the field, without
// having been applied first.
TEST_F(DimChangeCommandTest, CancelChangesNothing) {
  Select(MakeDim(0, QStringLiteral("ROMANS"), 0.5));
  Select(MakeDim(3, QStringLiteral("MAIN"), 0.5));
  const QByteArray before = LiveStoredRecords(harness.Objects());
  const int level = Level();
  DialogAnswer<CDimensionSettingsDialog> answer(AcceptIf<CDimensionSettingsDialog>([](CDimensionSettingsDialog& dialog) {
    dialog.InitTabs();
    qobject_cast<QLineEdit*>(dialog.Tabs()->LinePage()->Item(CDimTabLine::kTextSize))->setText(QStringLiteral("2"));
    return false;
  }));
  harness.TypeCommand(QStringLiteral("UG"));
  harness.ProcessEvents();
  ASSERT_EQ(answer.shown, 1);
  EXPECT_EQ(LiveStoredRecords(harness.Objects()), before);
  EXPECT_EQ(Level(), level);
}

TEST_F(DimChangeCommandTest, ATextTemplateSplitsIntoPrefixAndSuffixOfOneDimension) {
  auto dim = MakeDim(0, QStringLiteral("MAIN"), 0.5);
  DimSettings record;
  // A dimension with no prefix, suffix or override gives the template "#", the sign standing for
  // the measured value.
  CSelectionDimChangeCommand::BuildCommonSettings({dim.get()}, record);
  EXPECT_EQ(record.DimTextString, QStringLiteral("#"));
  // The template is cut at the "#": "L=" before it becomes the prefix and "m" after it the suffix.
  // The override stays empty because the sign is still there.
  record.DimTextString = QStringLiteral("L=#m");
  CSelectionDimChangeCommand::ApplyChanges(*dim, record, true);
  EXPECT_EQ(dim->GetPrefix(), QStringLiteral("L="));
  EXPECT_EQ(dim->GetSuffix(), QStringLiteral("m"));
  EXPECT_TRUE(dim->GetOverride().isEmpty()) << "the measured value stays";
  // With more than one object selected the text is never applied.
  record.DimTextString = QStringLiteral("X#");
  // The last argument says whether the dimension is the sole object selected. With false, "X#" is
  // ignored and the prefix remains "L=".
  CSelectionDimChangeCommand::ApplyChanges(*dim, record, false);
  EXPECT_EQ(dim->GetPrefix(), QStringLiteral("L="));
}

TEST_F(DimChangeCommandTest, ALeaderKeepsALongTextInFull) {
  auto leader = std::make_unique<CLeader>();
  leader->SetVertex(0, CFPoint(0, 0));
  leader->SetVertex(1, CFPoint(1, 1));
  leader->SetVertex(2, CFPoint(2, 1));
  // The old text is 300 letters a and the typed one 280 letters b, so neither the old text nor a
  // shortened new one can pass the final comparison.
  leader->SetText(QString(300, QLatin1Char('a')));
  // Added and highlighted by hand, because Select would cast the leader to CLinDim.
  CDrawObject* added = leader.get();
  harness.Objects().Add(std::move(leader));
  added->SetHighlighted(true);
  const QString typed = QString(280, QLatin1Char('b'));
  DialogAnswer<CDimensionSettingsDialog> answer(AcceptIf<CDimensionSettingsDialog>([&typed](CDimensionSettingsDialog& dialog) {
    EXPECT_TRUE(dialog.IsLeaderEdit());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Leader Edit"));
    dialog.InitTabs();
    auto* text = qobject_cast<QPlainTextEdit*>(dialog.Tabs()->LinePage()->Item(CDimTabLine::kText));
    EXPECT_TRUE(text && text->isEnabled());
    // An ASSERT cannot stand in a lambda that returns a value, so the expectation above records a
    // missing text field and this test keeps the lambda from using it.
    if (text)
      text->setPlainText(typed);
    return true;
  }));
  harness.TypeCommand(QStringLiteral("UG"));
  harness.ProcessEvents();
  ASSERT_EQ(answer.shown, 1);
  const CLeader* changed = nullptr;
  // The list may still hold the replaced leader marked as erased, so the loop looks at live
  // objects and ends with the last of them. The result is null if that one is no leader.
  for (const auto& object : harness.Objects()) {
    if (!object->IsErased())
      changed = dynamic_cast<const CLeader*>(object.get());
  }
  ASSERT_NE(changed, nullptr);
  EXPECT_EQ(changed->GetText(), typed);
}

// ---- FS and /DIMFONT

class FontSelectCommandTest : public DimChangeCommandTest {
public:
  // Fills a fresh folder with three font files and makes it the font path. The files are empty, as
  // these tests depend on their names and not on their content. Dimension and text start with
  // different fonts, MAIN and SIMPLEX, so a command that changed the wrong setting would show.
  FontSelectCommandTest() {
    folder = QDir::temp().filePath(QStringLiteral("FontSelectTest/"));
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    for (const char* name : {"ROMANS", "MAIN", "SIMPLEX"}) {
      QFile file(folder + QLatin1String(name) + QStringLiteral(".zqf"));
      EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    }
    harness.Set(&CConfiguration::FontPath, folder);
    DimSettings dims;
    dims.SetFontNameString(QStringLiteral("MAIN"));
    harness.Set(&CConfiguration::DimSettingsRecord, dims);
    CTextSettings text = GetSettingValues()->TextSettingsRecord;
    text.SetFontName(QStringLiteral("SIMPLEX"));
    harness.Set(&CConfiguration::TextSettingsRecord, text);
  }
  ~FontSelectCommandTest() override { QDir(folder).removeRecursively(); }

  QString DimFont() { return GetSettingValues()->DimSettingsRecord.GetFontName(); }
  QString TextFont() { return GetSettingValues()->TextSettingsRecord.GetFontName(); }

  QString folder;
  // The font list and characters of this test's folder stay with the test.
  ScopedFontServices fonts;
};

TEST_F(FontSelectCommandTest, AnExistingFontIsTakenAndOnlyItsSettingChanges) {
  // The name is typed in small letters and stored in capitals. Its file exists in the folder, so
  // no question is asked.
  harness.TypeCommand(QStringLiteral("/DIMFONT"));
  harness.Type(QStringLiteral("romans\r"));
  harness.ProcessEvents();
  EXPECT_EQ(DimFont(), QStringLiteral("ROMANS"));
  EXPECT_EQ(TextFont(), QStringLiteral("SIMPLEX"));
  EXPECT_TRUE(boxes.Shown().empty());
  harness.TypeCommand(QStringLiteral("FS"));
  harness.Type(QStringLiteral("main\r"));
  harness.ProcessEvents();
  EXPECT_EQ(TextFont(), QStringLiteral("MAIN"));
  EXPECT_EQ(DimFont(), QStringLiteral("ROMANS"));
  EXPECT_TRUE(harness.Processor().IsIdle());
}

TEST_F(FontSelectCommandTest, ANewFontIsAskedAboutAndNoPutsThePreviousOneBack) {
  struct Case {
    int answer;
    const char* font;
  };
  // No and Cancel both bring MAIN back, while Yes keeps NEWFONT although it has no file.
  for (const Case& c : {Case{IDNO, "MAIN"}, Case{IDCANCEL, "MAIN"}, Case{IDYES, "NEWFONT"}}) {
    SCOPED_TRACE(c.font);
    // Boxes shown in an earlier round would otherwise count towards the single one expected below.
    boxes.ClearShown();
    boxes.QueueAnswer(c.answer);
    harness.TypeCommand(QStringLiteral("/DIMFONT"));
    harness.Type(QStringLiteral("newfont\r"));
    harness.ProcessEvents();
    ASSERT_EQ(boxes.Shown().size(), 1u);
    // The text is checked at its two ends because the folder path between them depends on the
    // machine.
    EXPECT_TRUE(boxes.Shown()[0].text.startsWith(QStringLiteral("Font not found: ")));
    EXPECT_TRUE(boxes.Shown()[0].text.endsWith(QStringLiteral("NEWFONT.zqf  --  Is this a new Font?")));
    EXPECT_EQ(DimFont(), QLatin1String(c.font));
    EXPECT_EQ(TextFont(), QStringLiteral("SIMPLEX"));
    EXPECT_TRUE(harness.Processor().IsIdle());
    // The Yes round leaves NEWFONT behind, so the starting font is put back after each round.
    GetSettingValues()->DimSettingsRecord.SetFontNameString(QStringLiteral("MAIN"));
  }
}

TEST_F(FontSelectCommandTest, ALongNameIsCutToItsField) {
  // No file has this name, so the question comes up; without a Yes the previous font would return
  // and there would be no cut name to look at.
  boxes.QueueAnswer(IDYES);
  harness.TypeCommand(QStringLiteral("/DIMFONT"));
  harness.Type(QString(40, QLatin1Char('x')) + QLatin1Char('\r'));
  harness.ProcessEvents();
  EXPECT_EQ(DimFont(), QString(DimSettings::kMaxFontName, QLatin1Char('X')));
}

// The prompt bars are written after each typed key, as in the program; the
// font list follows the prompt.
class FontListFollowTest : public FontSelectCommandTest {
public:
  // Remembers the pointer position before a test moves it. The prompt bar sink is a member of this
  // class and is destroyed before the harness in the base class, so the destructor takes it out of
  // the processor first.
  FontListFollowTest() : pointer(QCursor::pos()) { harness.Processor().SetPromptBarSink(&bars); }
  ~FontListFollowTest() override {
    harness.Processor().SetPromptBarSink(nullptr);
    QCursor::setPos(pointer);  // the list moved it
  }
  // The list is asked of the running command, so the result is null once no command runs.
  CNameListDialog* FontList() {
    CCommand* command = harness.Processor().GetCurrentCommand();
    return command ? command->ListDialogs().GetListDialog(CommandListDialogs::kFont) : nullptr;
  }
  static QString Selected(const CNameListDialog& list) {
    const QListWidgetItem* row = list.List()->currentItem();
    return row ? row->text() : QString();
  }
  PromptBarSink bars;
  QPoint pointer;
};

TEST_F(FontListFollowTest, TypedKeysMoveTheListAndThePointerOntoTheMatchWhichEnterTakes) {
  harness.TypeCommand(QStringLiteral("FS"));
  harness.ProcessEvents();
  CNameListDialog* list = FontList();
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(list->isVisible());
  const QPoint start(5, 5);
  QCursor::setPos(start);
  // Of the three fonts in the folder ROMANS alone begins with R, so the first key already selects
  // it and the next two must keep it.
  for (const char* typed : {"r", "o", "m"}) {
    SCOPED_TRACE(typed);
    harness.Type(QLatin1String(typed));
    // The selection follows through the event loop, so the test waits for it, with a limit,
    // instead of expecting it as soon as the key is typed.
    ASSERT_TRUE(harness.ProcessEventsUntil([&] { return Selected(*list) == QStringLiteral("ROMANS"); }, 10000))
        << Selected(*list).toStdString();
    // The pointer stands 8 pixels above the bottom of the matched row, across as it was.
    QListWidgetItem* row = list->List()->currentItem();
    ASSERT_NE(row, nullptr);
    // visualItemRect is in viewport coordinates, hence the mapping through the viewport and not
    // the list. A QRect's bottom is its last row inside: a row with top 40 and height 20 has
    // bottom 59, which puts the pointer at 51.
    const int bottom = list->List()->viewport()->mapToGlobal(list->List()->visualItemRect(row).bottomLeft()).y();
    EXPECT_EQ(QCursor::pos(), QPoint(start.x(), bottom - 8));
  }
  harness.Type(QStringLiteral("\r"));
  harness.ProcessEvents();
  // "ROM" is no font file: the list's entry is the font.
  EXPECT_EQ(TextFont(), QStringLiteral("ROMANS"));
  EXPECT_TRUE(boxes.Shown().empty());
  EXPECT_TRUE(harness.Processor().IsIdle());
}

// The list opens for "/DIMFONT" as well, but Enter takes the typed letters here. "ROM" has no
// file, so the question appears, and No restores MAIN.
TEST_F(FontListFollowTest, TheDimensionFontTakesNoListEntryAndAsksAboutTheTypedName) {
  boxes.QueueAnswer(IDNO);
  harness.TypeCommand(QStringLiteral("/DIMFONT"));
  harness.ProcessEvents();
  ASSERT_NE(FontList(), nullptr);
  harness.Type(QStringLiteral("rom"));
  harness.ProcessEvents();
  harness.Type(QStringLiteral("\r"));
  harness.ProcessEvents();
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_TRUE(boxes.Shown()[0].text.endsWith(QStringLiteral("ROM.zqf  --  Is this a new Font?")));
  EXPECT_EQ(DimFont(), QStringLiteral("MAIN"));
}

}  // namespace dim_change_command_test
