// "TE" and "TQ" through the program harness: a new text written in the
// editor dialog follows the cursor and is placed with the dialog's settings in
// one undo level; a picked text is changed in one undo level; "TQ" changes
// only the current settings; Cancel changes nothing. Then the dialog's own
// rules: word wrap, setting sets and the replace panel of selection mode.
#include "support/ProgramHarness.h"

#include "commands/CCommandProcessor.h"
#include "commands/text/CTextEditorCommand.h"
#include "commands/text/TextEditorDialog.h"
#include "drawing/CUndoManager.h"
#include "entities/CTextLine.h"
#include "geometry/GeomConstants.h"
#include "platform/MessageBoxService.h"
#include "support/GeometryExpectations.h"
#include "support/QStringPrinter.h"
#include "util/CommandIds.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QAbstractSlider>
#include <QLineEdit>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace text_editor_command_test {

// A click lands on a whole pixel, so the world point the program receives is slightly off the one
// asked for. Compare clicked positions with this tolerance.
constexpr double kClickTolerance = 0.02;

// Acts on the editor dialog once it is up; the act closes it (or not, then
// the answer accepts it).
class EditorAnswer {
public:
  // The zero timer fires whenever the event loop is idle, also in the loop that a modal dialog
  // runs for itself, and looks for the dialog each time. So the answer must be built before the
  // step that opens the dialog, and it handles one dialog only.
  explicit EditorAnswer(std::function<void(CTextEditorDialog&)> act) {
    // The timer belongs to m_owner and goes with it, so the function that holds this cannot be
    // called once the answer is gone.
    auto* timer = new QTimer(&m_owner);
    QObject::connect(timer, &QTimer::timeout, [this, timer, act] {
      auto* dialog = qobject_cast<CTextEditorDialog*>(QApplication::activeModalWidget());
      if (!dialog)
        return;
      // Stopped before the act, because an act that processes events would otherwise let the timer
      // fire again and run it twice.
      timer->stop();
      ++shown;
      act(*dialog);
      // An act that has called reject() leaves the dialog invisible, so a cancelled dialog is not
      // accepted afterwards.
      if (dialog->isVisible())
        dialog->accept();
    });
    timer->start(0);
  }
  int shown = 0;

private:
  QObject m_owner;
};

// The ASSERT leaves only this helper; the test goes on with the field unset, and the printed id
// tells which item was missing.
void SetField(CTextEditorDialog& dialog, int id, const QString& text) {
  auto* edit = qobject_cast<QLineEdit*>(dialog.Item(id));
  ASSERT_NE(edit, nullptr) << id;
  edit->setText(text);
}

// The box in use changes with word wrap, so call this anew instead of keeping the pointer across
// such a change.
QTextEdit* TextBox(CTextEditorDialog& dialog) {
  auto* wrap = qobject_cast<QTextEdit*>(dialog.Item(CTextEditorDialog::kWrapText));
  auto* plain = qobject_cast<QTextEdit*>(dialog.Item(CTextEditorDialog::kPlainText));
  return wrap && !wrap->isHidden() ? wrap : plain;
}

// click() goes through the button like a press by the user and does nothing on a disabled button.
void Click(CTextEditorDialog& dialog, int id) {
  auto* button = qobject_cast<QAbstractButton*>(dialog.Item(id));
  ASSERT_NE(button, nullptr) << id;
  button->click();
}

class TextEditorCommandTest : public testing::Test {
protected:
  TextEditorCommandTest() {
    m_harness.Set(&CConfiguration::Unit, 1);
    m_harness.Set(&CConfiguration::UnitScale, 1.0);
    m_harness.Set(&CConfiguration::TextExplode2, 0);
    m_harness.Set(&CConfiguration::TextExplodeMethodMakePersistent, 0);
    // The setting is in radians: one step of the wheel turns by 15 degrees.
    m_harness.Set(&CConfiguration::WheelIncAngle, 15.0 / kDegPerRad);
    CTextSettings record;
    record.SetFontName(QStringLiteral("MAIN"));
    record.CharSize = CFSize(1.0, 1.0);
    record.Justification = 'L';
    // Colour 3 is the mark of the current settings. Tests look for it to see that a new text took
    // them over or that an edit left them alone.
    record.ColorIndex = 3;
    m_harness.Set(&CConfiguration::TextSettingsRecord, record);
  }

  // Null when no command runs or when it is another one, so the tests also use it to see that the
  // command has ended.
  CTextEditorCommand* Running() {
    return dynamic_cast<CTextEditorCommand*>(m_harness.Processor().GetCurrentCommand());
  }

  CTextLine* AddText(const QString& text, const CFPoint& at, int color) {
    auto line =
        std::make_unique<CTextLine>(text, QStringLiteral("MAIN"), 0, color, CFSize(1.0, 1.0), 0.0, at);
    CTextLine* added = line.get();
    m_harness.Objects().Add(std::move(line));
    return added;
  }

  // The pointers belong to the drawing's list. Collect them again after each command, since an
  // edit or Undo changes which objects are live.
  std::vector<CTextLine*> LiveTexts() {
    std::vector<CTextLine*> texts;
    for (const auto& object : m_harness.Objects()) {
      if (!object->IsErased() && object->GetTypeCode() == CTextLine::kTypeCode)
        texts.push_back(static_cast<CTextLine*>(object.get()));
    }
    return texts;
  }

  int Level() { return m_harness.Document().GetUndoManager().GetLevel(); }

  ProgramHarness m_harness;
  tv::ScriptedMessageBoxService m_boxes;
  // Refers to the member above it, so the order of the two declarations must stay.
  tv::MessageBoxServiceScope m_boxScope{m_boxes};
};

TEST_F(TextEditorCommandTest, NewTextFollowsTheCursorAndIsPlacedWithTheDialogsSettingsInOneLevel) {
  const int level = Level();
  EditorAnswer answer([](CTextEditorDialog& dialog) {
    TextBox(dialog)->setPlainText(QStringLiteral("First\nSecond"));
    SetField(dialog, CTextEditorDialog::kSize, QStringLiteral("2"));
    // The field takes degrees while the text keeps radians, so the 90 is expected back as half of
    // pi.
    SetField(dialog, CTextEditorDialog::kAngle, QStringLiteral("90"));
    SetField(dialog, CTextEditorDialog::kColor, QStringLiteral("4"));
    Click(dialog, CTextEditorDialog::kJustifyRight);
  });
  m_harness.TypeCommand(QStringLiteral("TE"));
  ASSERT_NE(Running(), nullptr);
  EXPECT_EQ(Running()->GetPrompt(), QStringLiteral("Click on Text to Edit> "));
  m_harness.Click({3, 3});
  // There is no ProcessEvents before this check, so the dialog has to open and close within the
  // click itself.
  ASSERT_EQ(answer.shown, 1);
  ASSERT_NE(Running(), nullptr);
  EXPECT_EQ(Running()->GetPrompt(), QStringLiteral("Enter Placement> "));
  EXPECT_EQ(m_harness.ObjectCount(), 0) << "nothing is added before the placing click";
  ASSERT_NE(Running()->GetWorkingText(), nullptr);
  m_harness.MoveTo({8, 6});
  // Vertex 0 of the working text moves with the mouse, although the drawing's list is still empty.
  ExpectNearPoint(Running()->GetWorkingText()->Vertex(0), {8, 6}, kClickTolerance);

  m_harness.Click({6, 5});
  m_harness.ProcessEvents();
  EXPECT_EQ(Running(), nullptr);
  const std::vector<CTextLine*> texts = LiveTexts();
  ASSERT_EQ(texts.size(), 1u);
  const CTextLine& text = *texts[0];
  // The box's line feed comes back as the carriage return that texts use between lines.
  EXPECT_EQ(text.GetText(), QStringLiteral("First\rSecond"));
  ExpectNearPoint(text.Vertex(0), {6, 5}, kClickTolerance);
  EXPECT_DOUBLE_EQ(text.GetTextSize().cy, 2.0);
  EXPECT_NEAR(text.GetAngle(), kPi / 2.0, 1e-9);
  EXPECT_EQ(text.GetSettings().Justification, 'R');
  EXPECT_EQ(text.GetSettings().ColorIndex, 4);
  EXPECT_EQ(text.GetSettings().Aspect, 1.0) << "the folded-aspect marker never reaches a text";
  EXPECT_EQ(Level(), level + 1);
  // A new text's settings become the current ones.
  EXPECT_DOUBLE_EQ(GetConfiguration()->TextSettingsRecord.CharSize.cy, 2.0);
  // "OO" takes back the last level. The placed text must vanish in one step, which also shows that
  // placing it made no second level.
  m_harness.TypeCommand(QStringLiteral("OO"));
  EXPECT_TRUE(LiveTexts().empty());
}

TEST_F(TextEditorCommandTest, PlacingTextTurnsWithTheWheelAndAltWheelLevelsIt) {
  EditorAnswer answer(
      [](CTextEditorDialog& dialog) { TextBox(dialog)->setPlainText(QStringLiteral("Turn")); });
  m_harness.TypeCommand(QStringLiteral("TE"));
  m_harness.Click({3, 3});
  ASSERT_NE(Running(), nullptr);
  // Two steps up give 30 degrees and the step down leaves 15. With Alt the wheel does not add a
  // step but sets the angle to exactly 0, whichever way it turns from here.
  m_harness.Wheel({8, 6}, 120);
  m_harness.Wheel({8, 6}, 120);
  EXPECT_NEAR(Running()->GetWorkingText()->GetAngle(), 30.0 / kDegPerRad, 1e-9);
  m_harness.Wheel({8, 6}, -120);
  EXPECT_NEAR(Running()->GetWorkingText()->GetAngle(), 15.0 / kDegPerRad, 1e-9);
  m_harness.Wheel({8, 6}, 120, Qt::AltModifier);
  EXPECT_EQ(Running()->GetWorkingText()->GetAngle(), 0.0);
  // One step down from level gives minus 15 degrees, which a text might also keep as 345. The
  // remainder check below accepts both, since -15 + 15 is 0 and 345 + 15 is a full turn.
  m_harness.Wheel({8, 6}, -120);
  m_harness.Click({8, 6});
  m_harness.ProcessEvents();
  const std::vector<CTextLine*> texts = LiveTexts();
  ASSERT_EQ(texts.size(), 1u);
  // Minus fifteen degrees, however the text keeps it.
  EXPECT_NEAR(std::remainder(texts[0]->GetAngle() + 15.0 / kDegPerRad, 2.0 * kPi), 0.0, 1e-9);
}

TEST_F(TextEditorCommandTest, EditingAPickedTextChangesItInOneLevel) {
  // The pointer stays usable after the edit, because the replaced text is only marked as erased
  // and is kept for Undo.
  CTextLine* original = AddText(QStringLiteral("old\rtext"), {5, 5}, 1);
  const int level = Level();
  QString shownText;
  EditorAnswer answer([&](CTextEditorDialog& dialog) {
    shownText = TextBox(dialog)->toPlainText();
    TextBox(dialog)->setPlainText(QStringLiteral("new"));
    SetField(dialog, CTextEditorDialog::kColor, QStringLiteral("6"));
  });
  m_harness.TypeCommand(QStringLiteral("TE"));
  m_harness.Click({5.3, 5.3});
  m_harness.ProcessEvents();
  ASSERT_EQ(answer.shown, 1);
  EXPECT_EQ(shownText, QStringLiteral("old\ntext"));
  EXPECT_EQ(Running(), nullptr);
  EXPECT_TRUE(original->IsErased()) << "replaced by its changed copy";
  std::vector<CTextLine*> texts = LiveTexts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->GetText(), QStringLiteral("new"));
  EXPECT_EQ(texts[0]->GetSettings().ColorIndex, 6);
  // Editing must not move the text. No click sets its position here, so the tolerance is far
  // smaller than for a placed text.
  ExpectNearPoint(texts[0]->Vertex(0), {5, 5}, 1e-12);
  EXPECT_EQ(Level(), level + 1);
  EXPECT_EQ(GetConfiguration()->TextSettingsRecord.ColorIndex, 3)
      << "editing a text leaves the current settings";
  m_harness.TypeCommand(QStringLiteral("OO"));
  texts = LiveTexts();
  ASSERT_EQ(texts.size(), 1u);
  // Undo brings back the very same object, not an equal copy of it.
  EXPECT_EQ(texts[0], original);
  EXPECT_EQ(original->GetText(), QStringLiteral("old\rtext"));
}

TEST_F(TextEditorCommandTest, TqChangesOnlyTheCurrentSettings) {
  AddText(QStringLiteral("keep"), {5, 5}, 1);
  const int level = Level();
  // Starts as true, so the check for a disabled box fails if the answer never ran.
  bool textBoxEnabled = true;
  EditorAnswer answer([&](CTextEditorDialog& dialog) {
    textBoxEnabled = TextBox(dialog)->isEnabled();
    SetField(dialog, CTextEditorDialog::kSize, QStringLiteral("3"));
    // The aspect is folded into the width: a height of 3 and an aspect of 0.5 are stored as a
    // width of 1.5, and Aspect itself goes back to 1. Keeping both would apply the factor twice.
    SetField(dialog, CTextEditorDialog::kAspect, QStringLiteral("0.5"));
    Click(dialog, CTextEditorDialog::kJustifyCenter);
  });
  m_harness.TypeCommand(QStringLiteral("TQ"));
  m_harness.ProcessEvents();
  ASSERT_EQ(answer.shown, 1);
  EXPECT_FALSE(textBoxEnabled);
  EXPECT_EQ(Running(), nullptr);
  const CTextSettings& current = GetConfiguration()->TextSettingsRecord;
  EXPECT_DOUBLE_EQ(current.CharSize.cy, 3.0);
  EXPECT_DOUBLE_EQ(current.CharSize.cx, 1.5);
  EXPECT_EQ(current.Aspect, 1.0);
  EXPECT_EQ(current.Justification, 'C');
  EXPECT_EQ(Level(), level);
  // The text already in the drawing keeps its height of 1, as only the settings for later texts
  // change.
  ASSERT_EQ(LiveTexts().size(), 1u);
  EXPECT_EQ(LiveTexts()[0]->GetTextSize().cy, 1.0);
}

TEST_F(TextEditorCommandTest, CancelChangesNothing) {
  struct Case {
    const char* name;
    const char* code;
    CFPoint click;  // where "TE" clicks
  };
  const Case cases[] = {
      {"TE on a picked text", "TE", {5.3, 5.3}},
      {"TE on empty space", "TE", {15, 12}},
      {"TQ", "TQ", {}},
  };
  // One text serves all the cases, which works because no case may change anything. Each pass
  // would notice damage done by the one before.
  CTextLine* original = AddText(QStringLiteral("old"), {5, 5}, 1);
  const CTextSettings before = GetConfiguration()->TextSettingsRecord;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The service keeps its list from one pass to the next, so it is emptied to make the count
    // below hold for one case.
    m_boxes.ClearShown();
    const int level = Level();
    m_boxes.QueueAnswer(IDYES);  // lose the changes
    EditorAnswer answer([](CTextEditorDialog& dialog) {
      TextBox(dialog)->setPlainText(QStringLiteral("changed"));
      SetField(dialog, CTextEditorDialog::kSize, QStringLiteral("7"));
      Click(dialog, CTextEditorDialog::kJustifyRight);
      // The dialog holds changes, so it asks before it closes, and the queued Yes lets it go.
      // After that it is invisible, and the answer does not accept it.
      dialog.reject();
    });
    m_harness.TypeCommand(QString::fromLatin1(c.code));
    // "TQ" opens the dialog without a pick, so its click point in the table is not used.
    if (QString::fromLatin1(c.code) == QStringLiteral("TE"))
      m_harness.Click(c.click);
    m_harness.ProcessEvents();
    ASSERT_EQ(answer.shown, 1);
    EXPECT_EQ(Running(), nullptr);
    EXPECT_EQ(Level(), level);
    ASSERT_EQ(LiveTexts().size(), 1u);
    EXPECT_EQ(LiveTexts()[0], original);
    EXPECT_EQ(original->GetText(), QStringLiteral("old"));
    // The pick may highlight the text while the dialog is up; Cancel has to leave it unmarked.
    EXPECT_FALSE(original->IsHighlighted());
    EXPECT_TRUE(GetConfiguration()->TextSettingsRecord.IsEqual(before));
    if (QString::fromLatin1(c.code) == QStringLiteral("TE")) {
      ASSERT_EQ(m_boxes.Shown().size(), 1u);
      EXPECT_EQ(m_boxes.Shown()[0].text,
                QStringLiteral("Are you sure you want to exit and lose any changes?"));
    }
  }
}

TEST_F(TextEditorCommandTest, HiddenIdsPlaceALabelAndEditTheCurrentObject) {
  // The label is handed over through this setting. The command then starts at the placement step,
  // with no dialog and no pick.
  m_harness.Set(&Settings::PendingText, QStringLiteral("L: 12.5"));
  EXPECT_TRUE(m_harness.SendMenuId(CommandIds::kDotTEOL));
  ASSERT_NE(Running(), nullptr);
  EXPECT_EQ(Running()->GetPrompt(), QStringLiteral("Enter Placement> "));
  m_harness.Click({2, 2});
  m_harness.ProcessEvents();
  std::vector<CTextLine*> texts = LiveTexts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->GetText(), QStringLiteral("L: 12.5"));
  EXPECT_EQ(texts[0]->GetSettings().ColorIndex, 3);

  {
    SCOPED_TRACE(".CONTEX without an object ends at once");
    // The id is accepted, hence true, but with no current object there is nothing to edit and no
    // command stays active.
    EXPECT_TRUE(m_harness.SendMenuId(CommandIds::kDotCONTEX));
    EXPECT_EQ(Running(), nullptr);
  }
  // Read after the label was placed, so that only the edit counts.
  const int level = Level();
  // This command edits the current object instead of asking for a pick, so the object must be set
  // before the id is sent.
  m_harness.Processor().SetCurrentObject(texts[0]);
  EditorAnswer answer(
      [](CTextEditorDialog& dialog) { TextBox(dialog)->setPlainText(QStringLiteral("L: 13")); });
  EXPECT_TRUE(m_harness.SendMenuId(CommandIds::kDotCONTEX));
  m_harness.ProcessEvents();
  ASSERT_EQ(answer.shown, 1);
  EXPECT_EQ(Running(), nullptr);
  texts = LiveTexts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->GetText(), QStringLiteral("L: 13"));
  EXPECT_EQ(Level(), level + 1);
  // The edited text has been replaced by another object, so the processor must not go on pointing
  // at the old one.
  EXPECT_EQ(m_harness.Processor().GetCurrentObject(), nullptr);
}

TEST_F(TextEditorCommandTest, ExplodeModePlacesOneTextPerLineAndComesBackAfterTheCommand) {
  m_harness.Set(&CConfiguration::TextExplode2, 1);
  // Queued in case the question comes up; the check near the end holds that it does not.
  m_boxes.QueueAnswer(IDYES);  // "Text Explode is set TRUE, continue?"
  EditorAnswer answer([](CTextEditorDialog& dialog) {
    // The editor starts without exploding; the user chooses single lines here.
    EXPECT_FALSE(dialog.IsButtonChecked(CTextEditorDialog::kExplodeSingle));
    Click(dialog, CTextEditorDialog::kExplodeSingle);
    TextBox(dialog)->setPlainText(QStringLiteral("A\nB\nC"));
  });
  m_harness.TypeCommand(QStringLiteral("TE"));
  // The first click finds no text and opens the dialog. The second, at the same point, places the
  // result.
  m_harness.Click({3, 10});
  m_harness.Click({3, 10});
  m_harness.ProcessEvents();
  EXPECT_EQ(Running(), nullptr);
  std::vector<QString> texts;
  for (CTextLine* text : LiveTexts())
    texts.push_back(text->GetText());
  // The three lines become three objects, stored from the first line to the last.
  EXPECT_EQ(texts, (std::vector<QString>{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
  EXPECT_TRUE(m_boxes.Shown().empty()) << "an explode mode chosen in the dialog asks nothing";
  // The command switches exploding off at its start and the dialog then chose another mode.
  // Neither may remain, so the setting must be back at 1.
  EXPECT_EQ(GetSettingValues()->TextExplode2, 1) << "the mode at the start comes back";
}

TEST_F(TextEditorCommandTest, AnAsciiFileIsPlacedWithOrWithoutTheDialog) {
  const QString path = QDir(QDir::tempPath()).filePath(QStringLiteral("editor-ascii.txt"));
  {
    // The inner block closes the file, which writes out its contents before the command reads
    // them.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("first line\nsecond line\n");
  }
  // The function returns a reference, so the path can be assigned to it directly.
  CTextEditorCommand::LoadAsciiPath() = path;
  for (const int bypass : {0, 1}) {
    SCOPED_TRACE(bypass);
    m_harness.Set(&CConfiguration::LoadAsciiBypass, bypass);
    QString shown;
    // Also made in the pass without a dialog: its count then stays 0, which proves that none was
    // shown.
    EditorAnswer answer([&](CTextEditorDialog& dialog) { shown = TextBox(dialog)->toPlainText(); });
    EXPECT_TRUE(m_harness.SendMenuId(CommandIds::kDotLOADASCII));
    m_harness.ProcessEvents();
    EXPECT_EQ(answer.shown, bypass ? 0 : 1);
    if (!bypass) {
      EXPECT_EQ(shown, QStringLiteral("first line\nsecond line\n"));
    }
    ASSERT_NE(Running(), nullptr);
    EXPECT_EQ(Running()->GetPrompt(), QStringLiteral("Enter Placement> "));
    // The first pass places at a height of 12 and the second at 8, so the two texts do not share
    // one point.
    m_harness.Click({2, 12 - 4.0 * bypass});
    m_harness.ProcessEvents();
  }
  const std::vector<CTextLine*> texts = LiveTexts();
  ASSERT_EQ(texts.size(), 2u);
  for (const CTextLine* text : texts)
    EXPECT_EQ(text->GetText(), QStringLiteral("first line\rsecond line\r"))
        << "one line end stays at the end";
  // The file lies in the shared temporary folder, outside anything the fixture cleans up.
  QFile::remove(path);
}

// ---- The dialog on its own

TEST(TextEditorDialogTest, GetTextJoinsLinesWithOneCarriageReturnAndWrappedLinesApart) {
  // Declared ahead of the dialogs so that it outlives them.
  ProgramHarness harness;
  {
    SCOPED_TRACE("without word wrap");
    CTextEditorDialog dialog;
    // This wording has four line breaks and so fills five blocks: "one", "two" and three empty
    // ones. The box shows them all, while GetText reduces the run at the end to one.
    dialog.SetText(QStringLiteral("one\rtwo\r\r\r"));
    dialog.SetCommand(int(CommandIds::kTE), 0);
    dialog.show();
    EXPECT_EQ(TextBox(dialog)->toPlainText(), QStringLiteral("one\ntwo\n\n\n"));
    EXPECT_EQ(dialog.GetText(), QStringLiteral("one\rtwo\r")) << "trailing line ends become one";
    // The caret on the second line of five blocks; the final line break counts no line.
    QTextCursor caret = TextBox(dialog)->textCursor();
    caret.setPosition(5);
    TextBox(dialog)->setTextCursor(caret);
    dialog.UpdateStatusBar();
    EXPECT_EQ(dialog.GetStatusPane(0), QStringLiteral("Line 2 of 4"));
    // On the empty line after the last break the count still holds the caret's line.
    caret.movePosition(QTextCursor::End);
    TextBox(dialog)->setTextCursor(caret);
    dialog.UpdateStatusBar();
    EXPECT_EQ(dialog.GetStatusPane(0), QStringLiteral("Line 5 of 5"));
    caret.setPosition(5);
    TextBox(dialog)->setTextCursor(caret);
    dialog.UpdateStatusBar();
    EXPECT_TRUE(dialog.GetStatusPane(1).startsWith(QStringLiteral("Block Width: ")));
    // Only a width of zero is ruled out, since the exact figure depends on the font.
    EXPECT_NE(dialog.GetStatusPane(1), QStringLiteral("Block Width: 0.00"));
    EXPECT_TRUE(dialog.GetStatusPane(2).startsWith(QStringLiteral("Block Height: ")));
    dialog.reject();
  }
  {
    SCOPED_TRACE("word wrap at a narrow width");
    CTextEditorDialog dialog;
    dialog.SetText(QStringLiteral("alpha beta gamma delta"));
    dialog.SetCommand(int(CommandIds::kTE), 0);
    dialog.resize(700, 500);
    dialog.show();
    // Lets the new size take effect before the slider is used, as its range can depend on the
    // width of the box.
    QApplication::processEvents();
    Click(dialog, CTextEditorDialog::kWordWrap);
    auto* slider = qobject_cast<QAbstractSlider*>(dialog.Item(CTextEditorDialog::kWrapSlider));
    ASSERT_NE(slider, nullptr);
    ASSERT_TRUE(slider->isVisibleTo(&dialog));
    // Measured after the switch to word wrap, so that the font is that of the box now shown.
    const QFontMetrics metrics(TextBox(dialog)->font());
    // The width holds "alpha beta " and four pixels more, which leaves no room for "gamma", so at
    // least one wrap is certain.
    slider->setValue(metrics.horizontalAdvance(QStringLiteral("alpha beta ")) + 4);
    QApplication::processEvents();
    dialog.accept();
    const QStringList lines = dialog.GetText().split(u'\r');
    ASSERT_GE(lines.size(), 2);
    // Joining the lines with single spaces gives the wording back. So the text was broken only at
    // spaces, and no space was left at the end or start of a line.
    EXPECT_EQ(lines.join(u' '), QStringLiteral("alpha beta gamma delta"));
    EXPECT_EQ(dialog.GetSettings().WordWrap & 0xFF, 1);
  }
}

TEST(TextEditorDialogTest, SettingSetsAreBareNamesInTheSetsFolderAndRoundTrip) {
  ProgramHarness harness;
  tv::ScriptedMessageBoxService boxes;
  tv::MessageBoxServiceScope scope(boxes);
  // A set name must not lead out of the folder: steps upward, both kinds of slash, a drive letter
  // and the empty name are all refused. The path comes back empty, and saving shows exactly one
  // message.
  for (const char* name : {"../escape", "sub/set", "sub\\set", "", "C:set"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(CTextEditorDialog::SettingSetPath(QString::fromLatin1(name)).isEmpty());
    CTextEditorDialog dialog;
    boxes.ClearShown();
    EXPECT_FALSE(dialog.SaveSettingSet(QString::fromLatin1(name)));
    EXPECT_EQ(boxes.Shown().size(), 1u);
  }
  // The ending is added to a bare name. Loading below also takes "Notes.cfg", so an ending that is
  // already there is not added again.
  EXPECT_EQ(CTextEditorDialog::SettingSetPath(QStringLiteral("Notes")),
            CTextEditorDialog::SettingSetFolder() + QStringLiteral("Notes.cfg"));

  CTextSettings saved;
  saved.SetFontName(QStringLiteral("ROMAN"));
  // A width of 1.5 to a height of 3 is the aspect of 0.5 that is expected after loading.
  saved.CharSize = CFSize(1.5, 3.0);
  saved.Angle = 0.25;
  saved.Justification = 'R';
  saved.ColorIndex = 9;
  {
    CTextEditorDialog dialog;
    dialog.SetSettings(saved);
    EXPECT_FALSE(dialog.RunMacroPrePass());
    ASSERT_TRUE(dialog.SaveSettingSet(QStringLiteral("Notes")));
    EXPECT_EQ(dialog.GetSetName(), QStringLiteral("Notes.cfg"));
  }
  ASSERT_TRUE(QFile::exists(CTextEditorDialog::SettingSetFolder() + QStringLiteral("Notes.cfg")));
  // A fresh dialog, so the values checked below can only have come from the file.
  CTextEditorDialog dialog;
  boxes.ClearShown();
  // A missing file is reported with a message and false.
  EXPECT_FALSE(dialog.LoadSettingSet(QStringLiteral("Missing"), true));
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_TRUE(boxes.Shown()[0].text.startsWith(QStringLiteral("File not found: ")));
  ASSERT_TRUE(dialog.LoadSettingSet(QStringLiteral("Notes.cfg"), true));
  const CTextSettings& loaded = dialog.GetSettings();
  EXPECT_EQ(loaded.GetFontName(), QStringLiteral("ROMAN"));
  // The number has been through a file, so it is compared with a small tolerance and not exactly.
  EXPECT_NEAR(loaded.CharSize.cy, 3.0, 1e-8);
  EXPECT_NEAR(loaded.GetAspect(), 0.5, 1e-8);
  EXPECT_NEAR(loaded.Angle, 0.25, 1e-8);
  EXPECT_EQ(loaded.Justification, 'R');
  EXPECT_EQ(loaded.ColorIndex, 9);
}

TEST(TextEditorDialogTest, SelectionModeMarksEachTextAndReplaceNowCanBeUndone) {
  ProgramHarness harness;
  tv::ScriptedMessageBoxService boxes;
  tv::MessageBoxServiceScope scope(boxes);
  CTextEditorDialog dialog;
  // Puts the dialog into selection mode. The texts are handed over after this and before show(),
  // and the box then holds them all, each behind its numbered marker.
  dialog.SetCommand(CTextEditorDialog::kSelectionCommandId, 1);
  dialog.WorkingTexts() = {QStringLiteral("cat"), QStringLiteral("a\rcar"), QStringLiteral("dog")};
  dialog.show();
  const QString marked = TextBox(dialog)->toPlainText();
  const QString open(2, QChar(187));
  const QString close(2, QChar(171));
  // Only the first marker carries the note to the user; the second, checked next, has its text
  // right after the closing signs. Code that searches for markers must allow for both forms.
  EXPECT_TRUE(marked.startsWith(open + QStringLiteral(" ----- #01 ----- ") + close +
                                QStringLiteral("  (do not delete or alter these text markers)\ncat\n")));
  EXPECT_TRUE(
      marked.contains(open + QStringLiteral(" ----- #02 ----- ") + close + QStringLiteral("\na\ncar\n")));
  EXPECT_EQ(marked.count(QStringLiteral(" ----- #")), 3);

  // With the wildcard on, "?" stands for one character, so "ca?" matches "cat" and "car" but
  // nothing in "dog". In "a\rcar" only the second line is replaced and the carriage return stays.
  SetField(dialog, CTextEditorDialog::kReplaceText, QStringLiteral("ca?"));
  SetField(dialog, CTextEditorDialog::kWithText, QStringLiteral("bat"));
  dialog.CheckButton(CTextEditorDialog::kWildcard, 1);
  dialog.ReplaceNow();
  EXPECT_EQ(dialog.OutputTexts(),
            (QStringList{QStringLiteral("bat"), QStringLiteral("a\rbat"), QStringLiteral("dog")}));
  EXPECT_TRUE(dialog.Item(CTextEditorDialog::kUndo)->isEnabled());
  dialog.UndoReplace();
  EXPECT_EQ(dialog.OutputTexts(),
            (QStringList{QStringLiteral("cat"), QStringLiteral("a\rcar"), QStringLiteral("dog")}));
  // One undo takes the whole replacement back in all texts, and after it there is nothing left to
  // undo.
  EXPECT_FALSE(dialog.Item(CTextEditorDialog::kUndo)->isEnabled());
  dialog.reject();
}

// The record's default spacing is single precision: the field shows 20, not 20.0000003.
TEST(TextEditorDialogTest, SpacingsShowAsTheUserWouldTypeThem) {
  ProgramHarness harness;
  CTextSettings start;
  start.SetFontName(QStringLiteral("MAIN"));
  start.CharSize = CFSize(1.0, 1.0);
  // Spacings are kept as fractions and shown as percentages, so 1.5 appears as 150. This value is
  // exact in single precision; the character spacing, left at its default, is the one that needs
  // the rounding.
  start.LineSpacing = static_cast<double>(1.5f);
  CTextEditorDialog dialog;
  dialog.SetSettings(start);
  dialog.SetCommand(int(CommandIds::kTE), 0);
  dialog.show();
  EXPECT_EQ(dialog.GetItemText(CTextEditorDialog::kCharSpacing), QStringLiteral("20"));
  EXPECT_EQ(dialog.GetItemText(CTextEditorDialog::kLineSpacing), QStringLiteral("150"));
  dialog.reject();
}

TEST(TextEditorDialogTest, MacroCommandsSetTheFieldsAndSayWhetherToSkipTheDialog) {
  ProgramHarness harness;
  tv::ScriptedMessageBoxService boxes;
  tv::MessageBoxServiceScope scope(boxes);
  CTextSettings start;
  start.SetFontName(QStringLiteral("MAIN"));
  start.CharSize = CFSize(1.0, 1.0);
  {
    CTextEditorDialog dialog;
    dialog.SetSettings(start);
    EXPECT_FALSE(dialog.RunMacroPrePass()) << "no macro runs";
    // Tokens are read from left to right. A height of 6 with the aspect 0.75 gives the width 4.5,
    // the slant of 60 is cut to 45 degrees, "c" becomes 'C', and the percentages 30 and 200 become
    // 0.3 and 2.0. The "!" asks to skip the dialog, which is the true returned below.
    const QStringList tokens =
        QStringLiteral("TZ,6.0,TR,45,TA,0.75,TS,60,TC,4,TJ,c,TB,++,CB,30,CW,200,T,Hi,!").split(u',');
    EXPECT_TRUE(dialog.RunMacroCommands(tokens, tokens.join(u',')));
    const CTextSettings& r = dialog.GetSettings();
    EXPECT_DOUBLE_EQ(r.CharSize.cy, 6.0);
    EXPECT_DOUBLE_EQ(r.CharSize.cx, 4.5);
    // The width already includes the factor 0.75, and this marker in the aspect field tells the
    // receiver not to apply it again.
    EXPECT_EQ(r.Aspect, CTextEditorDialog::kAspectFolded) << "a skipped dialog hands the aspect folded";
    EXPECT_NEAR(r.Angle, kPi / 4.0, 1e-12);
    EXPECT_NEAR(r.Slant, kPi / 4.0, 1e-12) << "slant stays within 45 degrees";
    EXPECT_EQ(r.ColorIndex, 4);
    EXPECT_EQ(r.Justification, 'C');
    EXPECT_EQ(r.Bold, 1);
    EXPECT_DOUBLE_EQ(r.CharSpacing, 0.3);
    EXPECT_DOUBLE_EQ(r.LineSpacing, 2.0);
    EXPECT_EQ(dialog.GetText(), QStringLiteral("Hi"));
    EXPECT_TRUE(boxes.Shown().empty());
  }
  struct Case {
    const char* name;
    const char* line;
    bool skip;
    const char* message;  // the one message shown, or null
  };
  // The result and the message are independent: after an unknown font the "!" still skips the
  // dialog, while the last two rows have no "!" and so give false. The unknown command's message
  // quotes the entire line, not just the command.
  const Case cases[] = {
      {"\"#\" takes a \"!\" back", "TB,--,!,#", false, nullptr},
      {"an unknown font stays out", "TF,NOSUCHFONT,!", true, "Font not found: NOSUCHFONT"},
      {"an unknown command is named with its line", "ZZ,TC,2", false,
       "Unrecognized command in macro:\nZZ,TC,2\n\n"},
      {"a set name with a folder is refused", "LO,../Text.cfg", false, "Not a setting set name: ../Text.cfg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    boxes.ClearShown();
    CTextEditorDialog dialog;
    dialog.SetSettings(start);
    dialog.RunMacroPrePass();
    const QString line = QString::fromLatin1(c.line);
    EXPECT_EQ(dialog.RunMacroCommands(line.split(u','), line), c.skip);
    // No row may change the font, not even the one that names a font that cannot be found.
    EXPECT_EQ(dialog.GetSettings().GetFontName(), QStringLiteral("MAIN"));
    if (c.message) {
      ASSERT_EQ(boxes.Shown().size(), 1u);
      EXPECT_EQ(boxes.Shown()[0].text, QString::fromLatin1(c.message));
    } else {
      EXPECT_TRUE(boxes.Shown().empty());
    }
  }
}

TEST(TextEditorDialogTest, MatchTakesTheWholeRecordOfTheTextLineAtThePoint) {
  ProgramHarness harness;
  CTextSettings start;
  start.SetFontName(QStringLiteral("MAIN"));
  start.CharSize = CFSize(1.0, 1.0);
  CTextLine matched;
  CTextSettings other = start;
  other.SetFontName(QStringLiteral("ROMANS"));
  other.CharSize = CFSize(2.5, 2.5);
  other.ColorIndex = 6;
  matched.SetSettings(other);
  // The second row points to a place without text and the third gives a coordinate that is no
  // number. Both must leave the settings as they were, without stopping the tokens that follow.
  const struct {
    const char* line;
    bool found;
  } cases[] = {{"MH,3,4,!", true}, {"MH,9,9,!", false}, {"MH,x,4,!", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    CTextEditorDialog dialog;
    dialog.SetSettings(start);
    // The dialog gets a plain pointer to a text it does not own, so matched must outlive it. The
    // exact comparison works because 3 and 4 have exact binary values.
    dialog.SetTextFinder([&](const CFPoint& at) -> const CTextLine* {
      return at == CFPoint(3, 4) ? &matched : nullptr;
    });
    dialog.RunMacroPrePass();
    const QString line = QString::fromLatin1(c.line);
    // True in every row, as the "!" behind the match is still read when the match finds nothing.
    EXPECT_TRUE(dialog.RunMacroCommands(line.split(u','), line));
    const CTextSettings& r = dialog.GetSettings();
    // Font, height and colour are checked together, because a match takes over the whole record
    // and a miss must take nothing.
    EXPECT_EQ(r.GetFontName(), c.found ? QStringLiteral("ROMANS") : QStringLiteral("MAIN"));
    EXPECT_DOUBLE_EQ(r.CharSize.cy, c.found ? 2.5 : 1.0);
    EXPECT_EQ(r.ColorIndex, c.found ? 6 : start.ColorIndex);
  }
}

}  // namespace text_editor_command_test
