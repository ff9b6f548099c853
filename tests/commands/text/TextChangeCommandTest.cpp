// "TG" through the program harness: a selection of text lines and a
// multi-line text changed in the editor's selection mode. Each text line gets
// back its own block, the multi-line text keeps its wording, the change is one
// undo level that gives the records back to the byte, and Cancel changes
// nothing; "MText" turns the text lines into multi-line texts, and a locked
// layer is refused with the message. Then the merge of differing attributes
// and the block reader.
#include "support/ProgramHarness.h"
#include "support/DialogAnswer.h"
#include "support/EditExpectations.h"

#include "commands/CCommandProcessor.h"
#include "commands/text/CSelectionTextChangeCommand.h"
#include "commands/text/TextEditorDialog.h"
#include "drawing/CUndoManager.h"
#include "entities/CLine.h"
#include "entities/CMText.h"
#include "entities/CLayerTable.h"
#include "entities/CTextLine.h"
#include "config/ConfigServices.h"
#include "config/LayerTableAccess.h"
#include "config/Warnings.h"
#include "platform/MessageBoxService.h"
#include "support/QStringPrinter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

namespace text_change_command_test {

// The dialog has one box for wrapped and one for plain text, and the one not hidden is in use.
// isHidden() reports only a box hidden on its own account, so the choice does not depend on the
// dialog being on screen. Gives null if neither item is a text box.
QTextEdit* SelectionBox(CTextEditorDialog& dialog) {
  auto* wrap = qobject_cast<QTextEdit*>(dialog.Item(CTextEditorDialog::kWrapText));
  auto* plain = qobject_cast<QTextEdit*>(dialog.Item(CTextEditorDialog::kPlainText));
  return wrap && !wrap->isHidden() ? wrap : plain;
}

// Width and height of the characters are equal, so the one number sets both. The text is not in
// the drawing yet; the caller owns it until it hands it on.
std::unique_ptr<CTextLine> MakeText(const QString& text, const CFPoint& at, double height = 1.0) {
  return std::make_unique<CTextLine>(text, QStringLiteral("MAIN"), 0, 7, CFSize(height, height), 0.0, at);
}

class TextChangeCommandTest : public testing::Test {
public:
  // Exploding is off, so a text of several lines stays one object and the counts in the tests
  // hold.
  TextChangeCommandTest() {
    harness.Set(&CConfiguration::Unit, 1);
    harness.Set(&CConfiguration::UnitScale, 1.0);
    harness.Set(&CConfiguration::Highlight, 1);
    harness.Set(&CConfiguration::TextExplode2, 0);
    harness.Set(&CConfiguration::TextExplodeMethodMakePersistent, 0);
  }

  // The highlight is the selection: objects marked here are what "TG" works on at once, without a
  // pick. The returned pointer is taken before the move and does not own the object.
  CDrawObject* Select(std::unique_ptr<CDrawObject> object) {
    CDrawObject* added = object.get();
    harness.Objects().Add(std::move(object));
    added->SetHighlighted(true);
    return added;
  }

  // [text line, multi-line text of three lines, text line]
  void SelectMixed() {
    // The editor's blocks run in this order, one per text line and one per piece: "First" is block
    // 1, the multi-line text takes 2 to 4, and "Last" is block 5.
    first = static_cast<CTextLine*>(Select(MakeText(QStringLiteral("First"), {0, 10})));
    CDrawObjectArray pieces;
    pieces.Add(MakeText(QStringLiteral("one"), {0, 8}));
    pieces.Add(MakeText(QStringLiteral("two"), {0, 6}));
    pieces.Add(MakeText(QStringLiteral("three"), {0, 4}));
    CDrawObject* mtext = Select(std::make_unique<CMText>(std::move(pieces), CFRect(0, 9, 10, 3)));
    // Its box as the first drawing of it settles it.
    CFRect extents;
    // Called for its effect on the object, not for the result. It has to happen before a test
    // takes its records, or the settled box alone could make the comparison after Undo differ.
    mtext->GetExtents(extents);
    last = static_cast<CTextLine*>(Select(MakeText(QStringLiteral("Last"), {0, 0})));
  }

  // The result follows the order of the object list, so after SelectMixed the multi-line text is
  // entry 1. Erased objects are skipped because replaced texts stay in the list.
  QStringList LiveTexts() {
    QStringList texts;
    for (const auto& object : harness.Objects()) {
      if (object->IsErased())
        continue;
      if (object->GetTypeCode() == CTextLine::kTypeCode)
        texts << static_cast<CTextLine*>(object.get())->GetText();
      else if (object->GetTypeCode() == CMText::kTypeCode)
        texts << static_cast<CMText*>(object.get())->GetText();
    }
    return texts;
  }

  int Level() { return harness.Document().GetUndoManager().GetLevel(); }

  ProgramHarness harness;
  tv::ScriptedMessageBoxService boxes;
  tv::MessageBoxServiceScope boxScope{boxes};
  CTextLine* first = nullptr;
  CTextLine* last = nullptr;
};

TEST_F(TextChangeCommandTest, EachTextLineGetsItsOwnBlockBehindAMultiLineTextInOneLevel) {
  SelectMixed();
  const QByteArray before = LiveStoredRecords(harness.Objects());
  const QString mtextBefore = LiveTexts()[1];
  const int level = Level();
  DialogAnswer<CTextEditorDialog> answer(AcceptIf<CTextEditorDialog>([](CTextEditorDialog& dialog) {
    QTextEdit* box = SelectionBox(dialog);
    QString marked = box->toPlainText();
    // One marker per block: 1 for "First", 3 for the pieces and 1 for "Last".
    EXPECT_EQ(marked.count(QStringLiteral(" ----- #")), 5) << marked.toStdString();
    // The line feeds on both sides tie the match to a whole line. "Last" is the final block and
    // may have no break after it, so only the one before it is matched.
    marked.replace(QStringLiteral("\nFirst\n"), QStringLiteral("\nFirst changed\n"));
    marked.replace(QStringLiteral("\nLast"), QStringLiteral("\nLast changed"));
    box->setPlainText(marked);
    return true;
  }));
  harness.TypeCommand(QStringLiteral("TG"));
  harness.ProcessEvents();
  ASSERT_EQ(answer.shown, 1);
  const QStringList texts = LiveTexts();
  ASSERT_EQ(texts.size(), 3);
  EXPECT_EQ(texts[0], QStringLiteral("First changed"));
  EXPECT_EQ(texts[1], mtextBefore) << "a multi-line text keeps its wording";
  // "Last" is the third object but the fifth block. Counting objects instead of blocks would read
  // block 3 and give it "two".
  EXPECT_EQ(texts[2], QStringLiteral("Last changed")) << "not the wording of the multi-line text's second line";
  EXPECT_EQ(Level(), level + 1);
  ASSERT_TRUE(harness.Document().UndoLastLevel(false));
  EXPECT_EQ(LiveStoredRecords(harness.Objects()), before);
}

TEST_F(TextChangeCommandTest, UnchangedWordingAndAColourChangeKeepEveryTextsOwnSize) {
  // The heights 0.2 and 0.25 differ, so the dialog cannot show one value for both. It gets a
  // marker number instead, and that number must never be written to a text as its height.
  Select(MakeText(QStringLiteral("small"), {0, 0}, 0.2));
  Select(MakeText(QStringLiteral("large"), {0, 2}, 0.25));
  DialogAnswer<CTextEditorDialog> answer(AcceptIf<CTextEditorDialog>([](CTextEditorDialog& dialog) {
    EXPECT_EQ(dialog.GetSettings().CharSize.cy, CTextSettings::kDiffersNumber);
    auto* colour = qobject_cast<QLineEdit*>(dialog.Item(CTextEditorDialog::kColor));
    EXPECT_NE(colour, nullptr);
    // The function returns a bool, so an ASSERT cannot be used in it. The plain check keeps a
    // missing field from being used after the expectation has failed.
    if (colour)
      colour->setText(QStringLiteral("4"));
    return true;
  }));
  harness.TypeCommand(QStringLiteral("TG"));
  harness.ProcessEvents();
  ASSERT_EQ(answer.shown, 1);
  std::vector<CTextLine*> texts;
  for (const auto& object : harness.Objects()) {
    // No type check is needed before the cast below, as this test adds nothing but text lines.
    if (!object->IsErased())
      texts.push_back(static_cast<CTextLine*>(object.get()));
  }
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0]->GetText(), QStringLiteral("small"));
  EXPECT_EQ(texts[1]->GetText(), QStringLiteral("large"));
  EXPECT_DOUBLE_EQ(texts[0]->GetTextSize().cy, 0.2);
  EXPECT_DOUBLE_EQ(texts[1]->GetTextSize().cy, 0.25);
  EXPECT_EQ(texts[0]->GetColorIndex(), 4);
  EXPECT_EQ(texts[1]->GetColorIndex(), 4);
}

TEST_F(TextChangeCommandTest, CancelChangesNothing) {
  SelectMixed();
  const QByteArray before = LiveStoredRecords(harness.Objects());
  const int level = Level();
  // Returning false makes the answer cancel the dialog. Nothing was altered in it, so no reply to
  // a question about lost changes is queued.
  DialogAnswer<CTextEditorDialog> answer(AcceptIf<CTextEditorDialog>([](CTextEditorDialog&) { return false; }));
  harness.TypeCommand(QStringLiteral("TG"));
  harness.ProcessEvents();
  ASSERT_EQ(answer.shown, 1);
  EXPECT_EQ(LiveStoredRecords(harness.Objects()), before);
  EXPECT_EQ(Level(), level);
}

TEST_F(TextChangeCommandTest, ASelectionWithoutTextChangesNothing) {
  // Read before the line is added, so the last check also holds that adding an object through the
  // harness's list opens no undo level.
  const int level = Level();
  Select(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(1, 1)));
  const QByteArray lines = LiveStoredRecords(harness.Objects());
  // No answer is prepared, because a selection without text must not bring up the dialog; nothing
  // here would close it.
  harness.TypeCommand(QStringLiteral("TG"));
  harness.ProcessEvents();
  EXPECT_EQ(harness.Processor().GetCurrentCommand(), nullptr);
  EXPECT_EQ(LiveStoredRecords(harness.Objects()), lines);
  EXPECT_EQ(Level(), level);
}

TEST_F(TextChangeCommandTest, MTextTurnsEveryTextLineIntoAMultiLineTextOfItsLinesInOneLevel) {
  Select(MakeText(QStringLiteral("one\rtwo"), {0, 0}));
  Select(MakeText(QStringLiteral("three"), {0, 4}));
  const QByteArray before = LiveStoredRecords(harness.Objects());
  const int level = Level();
  // Answers the question that the button asks before it converts.
  boxes.QueueAnswers({IDYES});
  // Not built with AcceptIf, since the button itself has to end the dialog. This function returns
  // nothing, so ASSERT can be used in it.
  DialogAnswer<CTextEditorDialog> answer([](CTextEditorDialog& dialog) {
    auto* mtext = qobject_cast<QAbstractButton*>(dialog.Item(CTextEditorDialog::kMText));
    ASSERT_NE(mtext, nullptr);
    EXPECT_TRUE(mtext->isEnabled());
    mtext->click();
    // If the click did not close the dialog, it is closed here, so that the test fails at its
    // checks instead of hanging.
    if (dialog.isVisible())
      dialog.done(QDialog::Rejected);
  });
  harness.TypeCommand(QStringLiteral("TG"));
  harness.ProcessEvents();
  ASSERT_EQ(answer.shown, 1);
  ASSERT_FALSE(boxes.Shown().empty());
  EXPECT_EQ(boxes.Shown().front().text, QStringLiteral("Are you sure you want text converted to MText?"));
  std::vector<int> rows;
  int textLines = 0;
  for (const auto& object : harness.Objects()) {
    if (object->IsErased())
      continue;
    if (object->GetTypeCode() == CMText::kTypeCode) {
      // Pieces of one row share a baseline, so the number of different heights is the number of
      // rows. Rounding to thousandths keeps tiny differences apart from real ones: 1.2500001 and
      // 1.25 both give 1250.
      std::set<long long> baselines;
      for (const CDrawObject* piece : static_cast<CMText*>(object.get())->GetPieces())
        baselines.insert(std::llround(piece->Vertex(0).y * 1000.0));
      rows.push_back(int(baselines.size()));
    }
    textLines += object->GetTypeCode() == CTextLine::kTypeCode ? 1 : 0;
  }
  EXPECT_EQ(textLines, 0);
  // The order in which the new objects are stored is not part of the check. After sorting, "three"
  // gives the 1 and "one\rtwo" gives the 2.
  std::sort(rows.begin(), rows.end());
  EXPECT_EQ(rows, (std::vector<int>{1, 2})) << "a row per line of each text";
  EXPECT_EQ(Level(), level + 1);
  ASSERT_TRUE(harness.Document().UndoLastLevel(false));
  EXPECT_EQ(LiveStoredRecords(harness.Objects()), before);
}

// The program's answers to the settings store that the layer check needs:
// the harness's layer table, a main window, and the warnings it pops up.
class LayerWarningServices : public ConfigServices {
public:
  // Installs itself and keeps what was installed before. m_layers is declared first and so is set
  // before the object is handed out as the current services.
  explicit LayerWarningServices(CLayerTable& layers) : m_layers(layers), m_previous(SetConfigServices(this)) {}
  // Gives back the former services, so the object must not outlive the layer table it refers to,
  // and several of them must end in reverse order.
  ~LayerWarningServices() override { SetConfigServices(m_previous); }
  // A copy would restore the former services in its own destructor while the first object was
  // still in use.
  LayerWarningServices(const LayerWarningServices&) = delete;
  LayerWarningServices& operator=(const LayerWarningServices&) = delete;

  LayerTableAccess* CurrentLayerTable() override { return &m_layers; }
  bool MainWindowExists() override { return true; }
  // Records the text instead of opening a window, which lets the test count how often the warning
  // was given.
  bool ShowWarningDialog(const QString& text, int& /*style*/) override {
    warnings << text;
    return false;
  }
  QStringList warnings;

private:
  CLayerTable& m_layers;
  ConfigServices* m_previous;
};

TEST_F(TextChangeCommandTest, ALockedLayerIsRefusedWithTheMessageOnceAndEveryTextKeepsItsLayer) {
  constexpr int kLocked = 5;
  harness.Document().GetLayerTable().SetLocked(kLocked, true);
  // Both settings are needed for the count below to mean something: the warning must be set to pop
  // up, and warnings must not be suppressed.
  harness.Set(&CConfiguration::WarningLockLayerMakeCurrentAttempt, kWarningPopup);
  harness.Set(&CConfiguration::WarningsSuppressed, 0);
  LayerWarningServices services(harness.Document().GetLayerTable());
  Select(MakeText(QStringLiteral("a"), {0, 0}));
  Select(MakeText(QStringLiteral("b"), {0, 2}));
  const QString message = QStringLiteral("Layer %1 is locked and cannot accept data.").arg(kLocked);
  DialogAnswer<CTextEditorDialog> answer(AcceptIf<CTextEditorDialog>([](CTextEditorDialog& dialog) {
    auto* layer = qobject_cast<QComboBox*>(dialog.Item(CTextEditorDialog::kLayer));
    EXPECT_NE(layer, nullptr);
    if (!layer)
      return false;
    // The locked layer is added to the list by hand, with its number as the entry's data, and then
    // chosen as the last entry.
    layer->addItem(QString::number(kLocked), kLocked);
    layer->setCurrentIndex(layer->count() - 1);
    auto* colour = qobject_cast<QLineEdit*>(dialog.Item(CTextEditorDialog::kColor));
    // A second, allowed change goes along with the refused one, to show that only the layer is
    // left out.
    if (colour)
      colour->setText(QStringLiteral("4"));
    return true;
  }));
  harness.TypeCommand(QStringLiteral("TG"));
  harness.ProcessEvents();
  ASSERT_EQ(answer.shown, 1);
  std::vector<CTextLine*> texts;
  for (const auto& object : harness.Objects()) {
    if (!object->IsErased())
      texts.push_back(static_cast<CTextLine*>(object.get()));
  }
  ASSERT_EQ(texts.size(), 2u);
  for (CTextLine* text : texts) {
    EXPECT_EQ(text->GetLayer(), 0) << text->GetText().toStdString();
    // The layer is held by the object and by its settings record, and neither may take the refused
    // number.
    EXPECT_EQ(text->GetSettings().Layer, 0);
    EXPECT_EQ(text->GetColorIndex(), 4) << "the rest of the change is made";
  }
  // Two texts are changed but the list holds exactly one message, so the layer is not refused
  // again for each text.
  EXPECT_EQ(services.warnings, QStringList{message});
}

TEST(TextChangeBlocksTest, MergeNumbersBlocksByObjectAndMarksDifferences) {
  auto a = MakeText(QStringLiteral("a"), {0, 0}, 0.2);
  CDrawObjectArray pieces;
  pieces.Add(MakeText(QStringLiteral("p"), {0, 1}));
  pieces.Add(MakeText(QStringLiteral("q"), {0, 2}));
  CMText m(std::move(pieces), CFRect(0, 0, 5, 5));
  auto b = MakeText(QStringLiteral("b"), {0, 3}, 0.25);
  b->SetFontName(QStringLiteral("OTHER"));
  CSelectionTextChangeCommand::Merged merged;
  // The multi-line text counts with each of its pieces, so the blocks are "a" 1, "p" 2, "q" 3 and
  // "b" 4. firstBlock keeps where each object starts: 1, 2 and 4.
  ASSERT_TRUE(CSelectionTextChangeCommand::MergeSelection({a.get(), &m, b.get()}, merged));
  EXPECT_EQ(merged.texts, (QStringList{QStringLiteral("a"), QStringLiteral("p"), QStringLiteral("q"),
                                       QStringLiteral("b")}));
  EXPECT_EQ(merged.firstBlock, (std::vector<int>{1, 2, 4}));
  // The fonts "MAIN" and "OTHER" and the heights 0.2 and 0.25 differ, and each difference is
  // replaced by its marker, a row of dashes or a special number.
  EXPECT_EQ(merged.record.GetFontName(), QStringLiteral("--------"));
  EXPECT_EQ(merged.record.CharSize.cy, CTextSettings::kDiffersNumber);
  // An empty selection has no first text to start from and is reported as false.
  EXPECT_FALSE(CSelectionTextChangeCommand::MergeSelection({}, merged));

  const QString open(2, QChar(187));
  // These lines have no marker for block 2. Blocks must be found by the number in the marker and
  // not by counting markers, or block 2 would give "three".
  const QStringList lines = {open + QStringLiteral(" ----- #01 ----- x"), QStringLiteral("one"),
                             QStringLiteral("two"), QString(), open + QStringLiteral(" ----- #03 ----- x"),
                             QStringLiteral("three")};
  // The empty line before the next marker does not belong to the text, so it adds no trailing
  // carriage return.
  EXPECT_EQ(CSelectionTextChangeCommand::TextOfBlock(lines, 1), QStringLiteral("one\rtwo"));
  EXPECT_EQ(CSelectionTextChangeCommand::TextOfBlock(lines, 2), QString()) << "a missing marker";
  // The last block has no marker after it and runs to the end of the lines.
  EXPECT_EQ(CSelectionTextChangeCommand::TextOfBlock(lines, 3), QStringLiteral("three"));
}

}  // namespace text_change_command_test
