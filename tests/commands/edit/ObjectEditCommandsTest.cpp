// Edit object ("ED"), quick match ("QM" and ".X47"), the object property
// sheet ("OP"), the current-properties dialog ("PP") and the match-record
// like pick (".=F") on the program harness: the objects, the typed codes,
// the clicks and the dialogs as a user drives them; then the drawing, one
// undo level per edit and Undo back to the stored records byte for byte.
// Refused input changes nothing.
#include "support/EditExpectations.h"
#include "support/ProgramHarness.h"
#include "support/SettingsSnapshot.h"

#include "app/DrawingTransaction.h"

#include "commands/CCommand.h"
#include "commands/CCommandProcessor.h"
#include "commands/edit/CDrawingProperties.h"
#include "commands/edit/CMatchIncludeTextSettingsDlg.h"
#include "commands/edit/CObjectPropertiesCommand.h"
#include "commands/edit/CObjectPropertiesDialog.h"
#include "commands/edit/CPropertiesDialog.h"
#include "commands/ActiveSnapView.h"
#include "commands/CSnapPreviewTracker.h"
#include "config/CConfiguration.h"
#include "config/ConfigServices.h"
#include "config/Warnings.h"
#include "controls/CColourPicker.h"
#include "drawing/CUndoManager.h"
#include "entities/CCircle.h"
#include "entities/CLayerTable.h"
#include "entities/CLine.h"
#include "entities/CTextLine.h"
#include "platform/MessageBoxService.h"
#include "settings/tree/COptionTree.h"
#include "util/CommandIds.h"
#include "util/EntityTypeCodes.h"
#include "util/UtilServices.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace object_edit_commands_test {

using Objects = std::vector<std::unique_ptr<CDrawObject>>;

// Warnings reach the prompt line only with a main window.
class EditWarningServices : public ConfigServices {
public:
  bool MainWindowExists() override { return true; }
};

// A colour the quick-match source does not have, so a line that still shows it was plainly left
// alone.
constexpr COLORREF kRed = RGB(255, 0, 0);

// Layer 0 is the default, so a test that needs a locked layer has to name the layer itself, as the
// quick-match test does with 7.
std::unique_ptr<CDrawObject> Line(CFPoint a, CFPoint b, int layer = 0, COLORREF color = kRed) {
  return std::make_unique<CLine>(a, b, layer, color, 0, 0);
}

// The one-unit character size gives the text a known extent: a line of text placed at (2, 2) can
// be hit by a click at (2.2, 2.3) without coming near its neighbour at (2, 4).
std::unique_ptr<CDrawObject> Text(CFPoint at, const QString& text) {
  auto line = std::make_unique<CTextLine>();
  CTextSettings settings;
  settings.CharSize = CFSize(1.0, 1.0);
  line->SetSettings(settings);
  line->SetVertex(0, at);
  line->SetText(text);
  return line;
}

// Answers the modal dialogs in the order they open, one step each.
class DialogScript {
public:
  using Step = std::function<void(CDialogEx&)>;
  // A zero-interval timer fires whenever the event loop is idle. A modal dialog runs its own
  // nested loop inside the call that opened it, so Poll gets its turn there while the test body is
  // still blocked in that call.
  DialogScript() {
    QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
    m_timer.start(0);
  }
  // Queue the step before the call that opens its dialog; that call does not return until the
  // dialog is closed, so afterwards is too late. A step also has to close its dialog, because the
  // same dialog is not answered a second time.
  void Then(Step step) { m_steps.push_back(std::move(step)); }
  // Zero after the command shows that the dialog really opened. Without this check the
  // expectations inside a step that never ran would go unnoticed.
  [[nodiscard]] std::size_t Pending() const { return m_steps.size(); }

  // The cast gives null both for an unknown id and for an item that is no button. ASSERT_NE leaves
  // only this helper, so the calling step carries on after a failure here. In the property dialogs
  // of these tests id 1 accepts and id 2 cancels.
  static void Press(CDialogEx& dialog, int id) {
    auto* button = qobject_cast<QAbstractButton*>(dialog.Item(id));
    ASSERT_NE(button, nullptr) << id;
    button->click();
  }
  // Replaces the whole content of the field rather than adding to it, so a wrong value typed
  // earlier in the same step needs no clearing.
  static void Type(CDialogEx& dialog, int id, const QString& text) {
    auto* edit = qobject_cast<QLineEdit*>(dialog.Item(id));
    ASSERT_NE(edit, nullptr) << id;
    edit->setText(text);
  }

private:
  // Finds the topmost modal window and gives it the next step. The timer keeps ticking while a
  // dialog is open, so a dialog equal to m_last is passed over; otherwise one dialog would use up
  // the steps meant for the ones after it.
  void Poll() {
    auto* dialog = qobject_cast<CDialogEx*>(QApplication::activeModalWidget());
    if (dialog == nullptr || dialog == m_last || m_steps.empty())
      return;
    // The bookkeeping is finished before the step runs. A click in the step may open a message or
    // another dialog with its own event loop, and Poll is then entered again; a step still at the
    // front of the queue would run twice.
    m_last = dialog;
    Step step = std::move(m_steps.front());
    m_steps.pop_front();
    step(*dialog);
  }

  QTimer m_timer;
  std::deque<Step> m_steps;
  // A QPointer becomes null when the dialog is destroyed, so a later dialog that happens to get
  // the same address is not taken for one already answered.
  QPointer<CDialogEx> m_last;
};

class ObjectEditCommandsTest : public testing::Test {
protected:
  // The initialisers rely on the order of the members: m_boxes exists before the scope that
  // installs it, and m_warningServices before SetConfigServices receives its address. The return
  // value of SetConfigServices is kept so that the destructor can put the earlier services back.
  ObjectEditCommandsTest() : m_boxScope(m_boxes), m_services(SetConfigServices(&m_warningServices)) {
    // The handler is installed before the harness is built, and it collects every prompt-line text
    // in m_warnings, where a test can search for it.
    m_prompt = SetPromptLineHandler([this](const QString& text) { m_warnings << text; });
    m_harness = std::make_unique<ProgramHarness>();
    ProgramHarness& harness = *m_harness;
    harness.Set(&CConfiguration::Unit, 1);
    harness.Set(&CConfiguration::UnitScale, 1.0);
    harness.Set(&CConfiguration::AllLayerEdit, 1);
    harness.Set(&CConfiguration::FilterMode, 0);
    // Sends the "not found" warning of a missed pick to the prompt line, and so into m_warnings.
    // The two settings that follow keep it from being suppressed and from beeping.
    harness.Set(&CConfiguration::WarningObjectNotFound, kWarningPromptLine);
    harness.Set(&CConfiguration::WarningsSuppressed, 0);
    harness.Set(&CConfiguration::WarningBeep, 0);
    // Known starting values for the current properties. The "PP" test counts on them: it expects
    // the colour field to open with 0, and colour and width to be unchanged after Cancel.
    harness.Set(&CConfiguration::LineColor, RGB(0, 0, 0));
    harness.Set(&CConfiguration::LineWidth, 0);
    harness.Set(&CConfiguration::LineType, 0);
    harness.Set(&CConfiguration::CurrentLayer, 0);
    // The visible world is 20 by 15 units, and the world coordinates the tests click all lie
    // inside it, including the deliberate misses at (18, 14) and (15, 13).
    harness.ShowWorld(CFRect(0.0, 0.0, 20.0, 15.0));
  }
  ~ObjectEditCommandsTest() override {
    // The harness goes first, while the prompt handler and the warning services it may still call
    // are in place. The earlier ones are restored after that, because the current ones point into
    // this fixture, which is about to disappear.
    m_harness.reset();
    SetPromptLineHandler(m_prompt);
    SetConfigServices(m_services);
  }

  // Takes ownership and puts the objects straight into the list, without a DrawingTransaction. The
  // snapshot in m_before is taken at the end, so highlight and edit only after this call; a second
  // call would move the reference state that ExpectUnchanged compares with.
  void AddObjects(Objects objects) {
    for (auto& object : objects)
      H().Objects().Add(std::move(object));
    H().Document().InvalidateExtents();
    m_before = LiveStoredRecords(H().Objects());
  }

  // Tests compare this with a value read after their setup rather than with a fixed number, so
  // levels that already exist do not matter.
  int Level() { return H().Document().GetUndoManager().GetLevel(); }
  CCommand* Running() { return H().Processor().GetCurrentCommand(); }
  // The index counts erased objects too, unlike Live(). After an edit or an undo, Live() is the
  // way to find what the drawing now shows.
  CDrawObject* Object(int index) { return H().Objects()[index]; }
  std::vector<CDrawObject*> Live() {
    std::vector<CDrawObject*> live;
    for (const auto& object : H().Objects()) {
      if (!object->IsErased())
        live.push_back(object.get());
    }
    return live;
  }
  // Both checks are needed. An edit that changes no data can still add an undo level, as an Apply
  // without a change does on the property sheet, and the records alone would not show it.
  void ExpectUnchanged(int levelBefore) {
    EXPECT_EQ(Level(), levelBefore);
    EXPECT_EQ(LiveStoredRecords(H().Objects()), m_before) << "the drawing is as it was";
  }
  [[nodiscard]] ProgramHarness& H() const { return *m_harness; }

  // The commands change current settings and the match record; later tests see them as they were.
  SettingsSnapshot m_settings;
  tv::ScriptedMessageBoxService m_boxes;
  tv::MessageBoxServiceScope m_boxScope;
  EditWarningServices m_warningServices;
  ConfigServices* m_services;
  PromptLineFn m_prompt;
  QStringList m_warnings;
  std::unique_ptr<ProgramHarness> m_harness;
  QByteArray m_before;
};

// ---- "ED"

TEST_F(ObjectEditCommandsTest, EditObjectPostsTheEditorOfTheObjectsKind) {
  struct Case {
    const char* name;
    std::vector<int> selected;  // indexes of highlighted objects; empty: a click
    CFPoint click;
    int editor;        // 0: nothing is posted
    // For several selected texts this is the first of them: selecting 0, 1 and 2 gives 0. Whenever
    // kCG is posted it is -1, because that command gets its objects through the highlight.
    int currentIndex;  // the processor's current object, -1 for none
  };
  const std::vector<Case> cases = {
      {"three text lines selected", {0, 1, 2}, {}, CommandIds::kQE, 0},
      {"a text line and a line selected", {0, 3}, {}, CommandIds::kCG, -1},
      {"a click on a text line", {}, {2.2, 2.3}, CommandIds::kQE, 0},
      {"a click on a line", {}, {5.0, 10.0}, CommandIds::kCG, -1},
      {"a click on nothing", {}, {15.0, 13.0}, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The old harness is destroyed before the new one is built; with the assignment alone both
    // would exist for a moment. Each case thus starts without delayed commands, current object or
    // selection from the case before.
    m_harness.reset();
    m_harness = std::make_unique<ProgramHarness>();
    H().ShowWorld(CFRect(0.0, 0.0, 20.0, 15.0));
    Objects objects;
    // The cases refer to these objects by position: 0 to 2 are the texts, 3 is the line. They lie
    // on separate rows, so the clicks at (2.2, 2.3) and (5, 10) each have one clear target.
    objects.push_back(Text({2.0, 2.0}, QStringLiteral("One")));
    objects.push_back(Text({2.0, 4.0}, QStringLiteral("Two")));
    objects.push_back(Text({2.0, 6.0}, QStringLiteral("Three")));
    objects.push_back(Line({2.0, 10.0}, {8.0, 10.0}));
    AddObjects(std::move(objects));
    for (int index : c.selected)
      Object(index)->SetHighlighted(true);
    H().TypeCommand(QStringLiteral("ED"));
    // With a selection the command has finished by the time TypeCommand returns; only the cases
    // with an empty index list go through the prompt and a click.
    if (c.selected.empty()) {
      ASSERT_NE(Running(), nullptr) << "without a selection ED waits for a click";
      EXPECT_EQ(Running()->GetPrompt(), QStringLiteral("Select object to edit> "));
      H().Click(c.click);
    }
    EXPECT_EQ(Running(), nullptr);
    if (c.editor == 0) {
      EXPECT_TRUE(H().DelayedCommands().empty());
    } else {
      // Exactly one command may be queued, and the pair has to match in both parts. For the mixed
      // selection {0, 3} the single line among the objects is enough to turn the editor from kQE
      // into kCG.
      ASSERT_EQ(H().DelayedCommands().size(), 1u);
      EXPECT_EQ(H().DelayedCommands()[0], std::make_pair(c.editor, 50));
    }
    CDrawObject* current = H().Processor().GetCurrentObject();
    EXPECT_EQ(current, c.currentIndex < 0 ? nullptr : Object(c.currentIndex));
    // The current object is null in this case, so the highlight is the only trace of which line
    // was clicked.
    if (c.editor == int(CommandIds::kCG) && c.selected.empty()) {
      EXPECT_TRUE(Object(3)->IsHighlighted()) << "the change command finds the clicked line selected";
    }
    EXPECT_EQ(LiveStoredRecords(H().Objects()), m_before) << "ED itself changes nothing";
  }
}

// ---- "QM" and ".X47"

TEST_F(ObjectEditCommandsTest, QuickMatchGivesTheSelectionThePickedObjectsPropertiesInOneUndoLevel) {
  H().Document().GetLayerTable().SetLocked(7, true);
  Objects objects;
  objects.push_back(Line({1.0, 1.0}, {6.0, 1.0}));
  objects.push_back(Line({1.0, 3.0}, {6.0, 3.0}));
  objects.push_back(Line({1.0, 5.0}, {6.0, 5.0}, 7));  // locked: never changed
  // The centre is (12, 8) and the second point (14, 8), so the radius is 2 and the click at (14,
  // 8) lands on the curve. Layer, colour and width all differ from those of the lines, so a
  // property that was not copied shows up.
  objects.push_back(std::make_unique<CCircle>(CFPoint(12.0, 8.0), CFPoint(14.0, 8.0), 5, RGB(0, 255, 0), 3, 2));
  AddObjects(std::move(objects));
  const int before = Level();
  // The line on the locked layer is selected along with the others, so that it is the lock and not
  // a missing selection that keeps it unchanged. The circle stays unselected, as it is only the
  // source.
  for (int i = 0; i < 3; ++i)
    Object(i)->SetHighlighted(true);
  H().TypeCommand(QStringLiteral("QM"));
  ASSERT_NE(Running(), nullptr);
  EXPECT_EQ(Running()->GetCommandId(), CommandIds::kDotX47);
  EXPECT_EQ(Running()->GetPrompt(), QStringLiteral("Pick object to match> "));

  // A miss keeps the command waiting and changes nothing.
  H().Click({18.0, 14.0});
  EXPECT_TRUE(m_warnings.join(u'|').contains(QStringLiteral("Object not found, please try again.")))
      << m_warnings.join(u'|').toStdString();
  ASSERT_NE(Running(), nullptr);
  ExpectUnchanged(before);

  H().Click({14.0, 8.0});
  EXPECT_EQ(Running(), nullptr);
  // Two lines change, yet the level rises by one: the command collects the whole selection into a
  // single step.
  EXPECT_EQ(Level(), before + 1);
  const CDrawObject& source = *Live().back();
  int matched = 0;
  for (CDrawObject* object : Live()) {
    if (object->GetTypeCode() != EntityType::kLine)
      continue;
    if (object->GetLayer() == 7) {
      EXPECT_EQ(object->GetColor(), kRed) << "an object on a locked layer keeps its properties";
      continue;
    }
    ++matched;
    EXPECT_FALSE(object->IsHighlighted());
    EXPECT_EQ(object->GetLayer(), 5);
    EXPECT_EQ(object->GetColor(), source.GetColor());
    EXPECT_EQ(object->GetWidth(), 3);
    EXPECT_EQ(object->GetLineType(), source.GetLineType());
  }
  // Guards the loop above, which would also pass if it met no line at all. Three lines were
  // selected and one is locked, so two must have been compared.
  EXPECT_EQ(matched, 2);

  // "OO" is the drawing's own undo. Typing it once has to bring back both lines.
  H().TypeCommand(QStringLiteral("OO"));
  EXPECT_EQ(Level(), before);
  EXPECT_EQ(LiveStoredRecords(H().Objects()), m_before) << "one undo restores the drawing exactly";
}

TEST_F(ObjectEditCommandsTest, QuickMatchWithoutASelectionEndsAndChangesNothing) {
  // The vector is filled in a lambda because a braced initialiser list would have to copy the
  // unique_ptr elements, which cannot be copied.
  AddObjects([] {
    Objects objects;
    objects.push_back(Line({1.0, 1.0}, {6.0, 1.0}));
    return objects;
  }());
  const int before = Level();
  // Started by its menu id with nothing highlighted. The command ends at once instead of asking
  // for the object to match, since there would be nothing to give the properties to.
  H().SendMenuId(CommandIds::kDotX47);
  H().ProcessEvents();
  EXPECT_EQ(Running(), nullptr);
  ExpectUnchanged(before);
}

// ---- "OP"

class ObjectPropertiesTest : public ObjectEditCommandsTest {
protected:
  // Leaves each test with "OP" running, the line picked and its sheet open. A failed ASSERT here
  // makes googletest skip the test body, so the bodies may use m_command and m_dialog without
  // checking them.
  void SetUp() override {
    Objects objects;
    objects.push_back(Line({2.0, 2.0}, {8.0, 2.0}));
    AddObjects(std::move(objects));
    H().TypeCommand(QStringLiteral("OP"));
    ASSERT_NE(Running(), nullptr);
    EXPECT_EQ(Running()->GetOptionLine(), QString());
    H().Click({3.0, 2.0});
    auto* command = dynamic_cast<CObjectPropertiesCommand*>(Running());
    ASSERT_NE(command, nullptr) << "a pick keeps the command running";
    m_command = command;
    ASSERT_NE(command->Dialog(), nullptr);
    m_dialog = command->Dialog();
    H().ProcessEvents();
  }

  // Returns null when no item has the label. Each match overwrites the one before, so with a
  // repeated label the item visited last is returned.
  COptionTreeItem* Item(const QString& label) {
    COptionTreeItem* found = nullptr;
    m_dialog->Tree()->Model().EnumItems(nullptr, [&](COptionTreeItem& item) {
      if (item.GetLabelText() == label)
        found = &item;
      return true;
    });
    return found;
  }
  // A missing label and an item that is not an edit both fail at the cast. Items with an extra
  // button, such as Color and Layer, are reached the same way.
  void SetValue(const QString& label, const QString& text) {
    auto* edit = dynamic_cast<COptionTreeItemEdit*>(Item(label));
    ASSERT_NE(edit, nullptr) << label.toStdString();
    edit->SetText(text);
  }
  // Runs the event loop after the click, so that anything the button has posted is done before the
  // test looks at the drawing.
  void Press(int id) {
    auto* button = qobject_cast<QAbstractButton*>(m_dialog->Item(id));
    ASSERT_NE(button, nullptr) << id;
    button->click();
    H().ProcessEvents();
  }
  bool UndoEnabled() { return m_dialog->Item(CObjectPropertiesDialog::kUndo)->isEnabled(); }
  // Looked up anew on each call, so it names whichever line is live at that moment. Do not hold
  // the reference across an Apply or an Undo.
  CDrawObject& TheLine() { return *Live().front(); }

  CObjectPropertiesCommand* m_command = nullptr;
  // Becomes null when the sheet is destroyed, which is how the closing tests recognise that it is
  // gone.
  QPointer<CObjectPropertiesDialog> m_dialog;
};

TEST_F(ObjectPropertiesTest, ThePickedLineShowsItsPropertyLinesAsTypedItems) {
  EXPECT_TRUE(m_dialog->isVisible());
  // The sheet must not be modal: the command goes on taking picks in the drawing while it is open.
  EXPECT_FALSE(m_dialog->isModal());
  EXPECT_EQ(m_dialog->windowTitle(), QStringLiteral("Properties"));
  EXPECT_EQ(m_command->GetOptionLine(), QStringLiteral("Click near the end point you wish to lock"));
  const auto& categories = m_dialog->Tree()->Model().Root().Children();
  ASSERT_GE(categories.size(), 3u);
  EXPECT_TRUE(categories[0]->GetLabelText().startsWith(QStringLiteral("Properties  < ")));
  EXPECT_EQ(categories[1]->GetLabelText(), QStringLiteral("Points"));
  EXPECT_EQ(categories[2]->GetLabelText(), QStringLiteral("Length/Angle"));
  ASSERT_NE(Item(QStringLiteral("Color")), nullptr);
  EXPECT_EQ(Item(QStringLiteral("Color"))->GetKind(), COptionTreeItem::Kind::EditWithButton);
  EXPECT_EQ(Item(QStringLiteral("Layer"))->GetKind(), COptionTreeItem::Kind::EditWithButton);
  EXPECT_EQ(Item(QStringLiteral("Width"))->GetKind(), COptionTreeItem::Kind::Edit);
  EXPECT_EQ(Item(QStringLiteral("x1"))->GetKind(), COptionTreeItem::Kind::Edit);
  EXPECT_EQ(Item(QStringLiteral("Lock Pt"))->GetKind(), COptionTreeItem::Kind::ComboBox);
  EXPECT_FALSE(UndoEnabled());
  // The end nearer the pick is a locked point the next pick can snap to.
  CSnapPreviewTracker* tracker = GetActiveSnapTracker();
  ASSERT_NE(tracker, nullptr);
  // The pick at (3, 2) is 1 unit from the end at (2, 2) and 5 units from the one at (8, 2), so the
  // single locked point is (2, 2).
  ASSERT_EQ(tracker->GetStickyPoints().size(), 1u);
  EXPECT_TRUE(tracker->GetStickyPoints()[0].SamePoint(CFPoint(2.0, 2.0)));
  EXPECT_TRUE(m_command->AllowsSnap());
}

TEST_F(ObjectPropertiesTest, EachApplyIsOneUndoLevelAndTheSheetsUndoTakesThemBackInTurn) {
  const int before = Level();
  SetValue(QStringLiteral("x1"), QStringLiteral("3"));
  Press(CObjectPropertiesDialog::kApply);
  EXPECT_EQ(Level(), before + 1);
  EXPECT_DOUBLE_EQ(TheLine().Vertex(0).x, 3.0);
  EXPECT_DOUBLE_EQ(TheLine().Vertex(1).x, 8.0);
  EXPECT_EQ(m_command->GetPickedObject(), &TheLine()) << "the sheet goes on with the changed object";
  // The state between the two applies. The first press of Undo has to arrive exactly here, not at
  // the original drawing.
  const QByteArray afterFirst = LiveStoredRecords(H().Objects());
  EXPECT_TRUE(UndoEnabled());

  SetValue(QStringLiteral("y2"), QStringLiteral("5"));
  Press(CObjectPropertiesDialog::kApply);
  EXPECT_EQ(Level(), before + 2);
  EXPECT_DOUBLE_EQ(TheLine().Vertex(1).y, 5.0);
  // The sheet keeps its own count of applies, beside the drawing's undo level; the enabled state
  // of its Undo button goes back to false once both have been taken back.
  EXPECT_EQ(m_dialog->UndoCount(), 2);

  Press(CObjectPropertiesDialog::kUndo);
  EXPECT_EQ(Level(), before + 1);
  EXPECT_EQ(LiveStoredRecords(H().Objects()), afterFirst);
  EXPECT_TRUE(UndoEnabled()) << "two applies: Undo stays enabled until it was pressed twice";
  Press(CObjectPropertiesDialog::kUndo);
  EXPECT_EQ(Level(), before);
  EXPECT_EQ(LiveStoredRecords(H().Objects()), m_before) << "undo restores the stored records byte for byte";
  EXPECT_FALSE(UndoEnabled());
  EXPECT_DOUBLE_EQ(TheLine().Vertex(0).x, 2.0);

  // An Apply without a change is still a step of its own, and changes no record.
  Press(CObjectPropertiesDialog::kApply);
  EXPECT_EQ(Level(), before + 1);
  EXPECT_EQ(LiveStoredRecords(H().Objects()), m_before);
}

TEST_F(ObjectPropertiesTest, EnterInAnItemsEditKeepsTheTypedValueAndApplies) {
  const int before = Level();
  // Opens the in-place editor of the item, which is a real QLineEdit. Return in it has to do two
  // things in one go: carry the text into the item and apply the sheet, so x1 goes from 2 to 4
  // without a press of Apply.
  m_dialog->Tree()->ActivateItem(Item(QStringLiteral("x1")));
  auto* edit = qobject_cast<QLineEdit*>(m_dialog->Tree()->Editor());
  ASSERT_NE(edit, nullptr);
  edit->setText(QStringLiteral("4"));
  QTest::keyClick(edit, Qt::Key_Return);
  H().ProcessEvents();
  EXPECT_EQ(Level(), before + 1);
  EXPECT_DOUBLE_EQ(TheLine().Vertex(0).x, 4.0);
  EXPECT_EQ(m_dialog->Tree()->Editor(), nullptr);
}

TEST_F(ObjectPropertiesTest, AValueThatDoesNotFitIsRefusedAndChangesNothing) {
  struct Case {
    const char* label;
    const char* value;
    const char* message;
  };
  // Some of these are boundary cases: 1e999 is well formed but too large for a double, which ends
  // near 1.8e308, and a Length of 0 is refused just like -3. The colour takes a number, so a
  // colour name is refused as well.
  const std::vector<Case> cases = {
      {"x1", "abc", "is not a number"},
      {"x1", "1e999", "is not a number"},
      {"Length", "long", "is not a number"},
      {"Length", "0", "must be greater than zero"},
      {"Length", "-3", "must be greater than zero"},
      {"Color", "300", "is not a colour number"},
      {"Color", "red", "is not a colour number"},
      {"Layer", "NO SUCH LAYER", "is no layer"},
      {"LineType", "-4", "is not a linetype"},
      {"Width", "thick", "is not a line width"},
  };
  const int before = Level();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    m_boxes.ClearShown();
    // Loads the sheet from the line again. Otherwise the refused value of the case before would
    // still be in its field, and the next Apply could complain about that one.
    m_command->ReadProperties(TheLine());
    SetValue(QString::fromLatin1(c.label), QString::fromLatin1(c.value));
    Press(CObjectPropertiesDialog::kApply);
    // One Apply gives one message, even though the sheet has many fields.
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_TRUE(m_boxes.Shown()[0].text.contains(QLatin1String(c.message))) << m_boxes.Shown()[0].text.toStdString();
    ExpectUnchanged(before);
  }
  // A locked layer takes no object.
  H().Document().GetLayerTable().SetLocked(9, true);
  m_boxes.ClearShown();
  m_command->ReadProperties(TheLine());
  // Typed as a number that would be accepted if the layer were not locked, unlike the unknown name
  // in the table above.
  SetValue(QStringLiteral("Layer"), QStringLiteral("9"));
  Press(CObjectPropertiesDialog::kApply);
  ASSERT_EQ(m_boxes.Shown().size(), 1u);
  ExpectUnchanged(before);
}

TEST_F(ObjectPropertiesTest, TheSheetTakesBackOnlyItsOwnStep) {
  const int before = Level();
  SetValue(QStringLiteral("x1"), QStringLiteral("4"));
  Press(CObjectPropertiesDialog::kApply);
  ASSERT_EQ(Level(), before + 1);
  // The drawing's own undo takes the step back; the sheet's Undo then has nothing of its own.
  H().TypeCommand(QStringLiteral("OO"));
  ASSERT_EQ(Level(), before);
  // Adds a step that did not come from the sheet after the sheet's own step has been undone. The
  // sheet therefore has to recognise its steps, and not merely take back whatever is on top.
  DrawingTransaction change(H().Document(), kUndoAdd);
  change.Add(Line({1.0, 12.0}, {3.0, 12.0}));
  change.Commit();
  const int other = Level();
  const QByteArray drawing = LiveStoredRecords(H().Objects());
  Press(CObjectPropertiesDialog::kUndo);
  EXPECT_EQ(Level(), other) << "another command's step is never taken back by the sheet";
  EXPECT_EQ(LiveStoredRecords(H().Objects()), drawing);
  EXPECT_FALSE(UndoEnabled());
  // The sheet's object went with the undo: Apply asks for a new pick.
  m_boxes.ClearShown();
  Press(CObjectPropertiesDialog::kApply);
  EXPECT_EQ(Level(), other);
  ASSERT_EQ(m_boxes.Shown().size(), 1u);
  EXPECT_TRUE(m_boxes.Shown()[0].text.contains(QLatin1String("pick it again")));
}

TEST_F(ObjectPropertiesTest, APickOfEmptySpaceEndsTheCommandAndClosesTheSheet) {
  // Unlike quick match, where a miss keeps the command waiting, empty space is the way to end this
  // command.
  H().Click({15.0, 13.0});
  H().ProcessEvents();
  EXPECT_EQ(Running(), nullptr);
  EXPECT_TRUE(m_dialog.isNull());
}

TEST_F(ObjectPropertiesTest, EscapeInTheSheetClosesItAndEndsTheCommand) {
  // Qt calls reject() when Escape is pressed in a dialog, so this takes the same path as the key.
  m_dialog->reject();
  H().ProcessEvents();
  // Processing events does not by itself carry out a pending deleteLater(); the deferred deletion
  // has to be sent explicitly before the pointer can be expected to be null.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(Running(), nullptr);
  EXPECT_TRUE(m_dialog.isNull());
}

// Built on the plain fixture, because ObjectPropertiesTest would add a line and pick it first. The
// circle starts with a radius of 2, from (10, 8) to (12, 8).
TEST_F(ObjectEditCommandsTest, ACirclesRadiusIsChangedInTheSheetAndARadiusOfZeroIsRefused) {
  AddObjects([] {
    Objects objects;
    objects.push_back(std::make_unique<CCircle>(CFPoint(10.0, 8.0), CFPoint(12.0, 8.0), 0, kRed, 0, 0));
    return objects;
  }());
  const int before = Level();
  H().TypeCommand(QStringLiteral("OP"));
  H().Click({12.0, 8.0});
  auto* command = dynamic_cast<CObjectPropertiesCommand*>(Running());
  ASSERT_NE(command, nullptr);
  CObjectPropertiesDialog* dialog = command->Dialog();
  ASSERT_NE(dialog, nullptr);
  const auto setRadius = [dialog](const QString& text) {
    dialog->Tree()->Model().EnumItems(nullptr, [&](COptionTreeItem& item) {
      if (item.GetLabelText() == QLatin1String("Radius"))
        static_cast<COptionTreeItemEdit&>(item).SetText(text);
      return true;
    });
  };
  setRadius(QStringLiteral("0"));
  // Apply() is called directly here for its result: false when a value is refused, true when the
  // change was made. The sheet stays usable after the refusal, so the next value can be set at
  // once.
  EXPECT_FALSE(dialog->Apply());
  ASSERT_EQ(m_boxes.Shown().size(), 1u);
  EXPECT_EQ(m_boxes.Shown()[0].text, QStringLiteral("Radius must be greater than zero; nothing was changed."));
  ExpectUnchanged(before);
  setRadius(QStringLiteral("3"));
  EXPECT_TRUE(dialog->Apply());
  EXPECT_EQ(Level(), before + 1);
  EXPECT_NEAR(static_cast<CCircle*>(Live().front())->GetRadius(), 3.0, 1e-12);
  H().TypeCommand(QStringLiteral("OO"));
  EXPECT_EQ(LiveStoredRecords(H().Objects()), m_before);
}

// ---- "PP"

TEST_F(ObjectEditCommandsTest, DrawingPropertiesMakeTheTypedValuesCurrentAndRefuseBadFields) {
  // A reference to the live settings, so each check below reads what the last dialog left behind.
  Settings& settings = *GetSettingValues();
  DialogScript script;
  // Letters for a number: a message, the dialog stays open and nothing is taken.
  script.Then([this](CDialogEx& dialog) {
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Drawing Properties"));
    EXPECT_EQ(qobject_cast<QLineEdit*>(dialog.Item(CPropertiesDialog::kColourEdit))->text(), QStringLiteral("0"));
    DialogScript::Type(dialog, CPropertiesDialog::kWidthEdit, QStringLiteral("thick"));
    DialogScript::Press(dialog, 1);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(m_boxes.Shown().size(), 1u);
    // The width is corrected before the colour is made wrong, so the second message can only be
    // about the colour. Neither this valid width nor anything else typed may survive the Cancel at
    // the end.
    DialogScript::Type(dialog, CPropertiesDialog::kWidthEdit, QStringLiteral("2"));
    DialogScript::Type(dialog, CPropertiesDialog::kColourEdit, QStringLiteral("256"));
    DialogScript::Press(dialog, 1);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(m_boxes.Shown().size(), 2u);
    DialogScript::Press(dialog, 2);
  });
  H().TypeCommand(QStringLiteral("PP"));
  EXPECT_EQ(script.Pending(), 0u);
  EXPECT_EQ(settings.LineWidth, 0) << "Cancel changes no current property";
  EXPECT_EQ(settings.LineColor, RGB(0, 0, 0));

  // The earlier script still exists and its timer still runs, but its queue is empty, so it leaves
  // this dialog to the new one.
  DialogScript second;
  second.Then([](CDialogEx& dialog) {
    DialogScript::Type(dialog, CPropertiesDialog::kColourEdit, QStringLiteral("3"));
    DialogScript::Type(dialog, CPropertiesDialog::kLayerEdit, QStringLiteral("4"));
    DialogScript::Type(dialog, CPropertiesDialog::kWidthEdit, QStringLiteral("2"));
    DialogScript::Type(dialog, CPropertiesDialog::kLinetypeEdit, QStringLiteral("1"));
    DialogScript::Press(dialog, 1);
  });
  H().TypeCommand(QStringLiteral("PP"));
  // The field takes a colour number while the setting holds an RGB value, so 3 has to be looked up
  // in the configured colours.
  EXPECT_EQ(settings.LineColor, GetConfiguration()->GetColorRGB(3));
  EXPECT_EQ(settings.CurrentLayer, 4);
  EXPECT_EQ(settings.LineWidth, 2);
  EXPECT_EQ(settings.LineType, 1);

  // An emptied colour field makes the colour "by layer".
  DialogScript third;
  third.Then([](CDialogEx& dialog) {
    DialogScript::Type(dialog, CPropertiesDialog::kColourEdit, QString());
    DialogScript::Press(dialog, 1);
  });
  H().TypeCommand(QStringLiteral("PP"));
  EXPECT_EQ(settings.LineColor, CPropertiesDialog::kNoColour);
  // Only the colour field was touched; the width of 2 comes back from the settings the dialog was
  // loaded with.
  EXPECT_EQ(settings.LineWidth, 2);
  EXPECT_EQ(Running(), nullptr);
}

TEST_F(ObjectEditCommandsTest, DrawingPropertiesPresetFromAnObjectMakeItsPropertiesCurrent) {
  Settings& settings = *GetSettingValues();
  CCircle circle(CFPoint(10.0, 8.0), CFPoint(12.0, 8.0), 6, GetConfiguration()->GetColorRGB(5), 4, 2);
  CDrawingProperties properties{int(CommandIds::kPP)};
  // Preset values take the place of the current ones, which are all 0 here, so the fields show 5,
  // 6, 4 and 2. The circle is never part of the drawing; only its properties are used.
  properties.SetValues(circle.GetColor(), circle.GetLayer(), circle.GetWidth(), circle.GetLineType());
  DialogScript script;
  script.Then([](CDialogEx& dialog) {
    const auto field = [&dialog](int id) { return qobject_cast<QLineEdit*>(dialog.Item(id))->text(); };
    EXPECT_EQ(field(CPropertiesDialog::kColourEdit), QStringLiteral("5"));
    EXPECT_EQ(field(CPropertiesDialog::kLayerEdit), QStringLiteral("6"));
    EXPECT_EQ(field(CPropertiesDialog::kWidthEdit), QStringLiteral("4"));
    EXPECT_EQ(field(CPropertiesDialog::kLinetypeEdit), QStringLiteral("2"));
    DialogScript::Press(dialog, 1);
  });
  EXPECT_EQ(properties.Run(), 1);
  EXPECT_EQ(settings.LineColor, circle.GetColor());
  EXPECT_EQ(settings.CurrentLayer, 6);
  EXPECT_EQ(settings.LineWidth, 4);
  EXPECT_EQ(settings.LineType, 2);
}

TEST_F(ObjectEditCommandsTest, DrawingPropertiesTimersFollowTheFocusIdAndTheTypedColour) {
  {
    // The command id decides which timer starts with the dialog: kLT starts the one for the
    // linetype list, kLC further down the one for the colour popup. The dialog is shown without a
    // modal loop, so the test can call OnDialogTimer itself instead of waiting.
    CPropertiesDialog dialog(nullptr, CommandIds::kLT);
    dialog.m_colour = GetConfiguration()->GetColorRGB(1);
    dialog.show();
    H().ProcessEvents();
    EXPECT_TRUE(dialog.IsDialogTimerActive(CPropertiesDialog::kLinetypeTimer)) << "the linetype dialog opens by itself";
    EXPECT_FALSE(dialog.IsDialogTimerActive(CPropertiesDialog::kPopupTimer));
    EXPECT_TRUE(dialog.IsDialogTimerActive(CPropertiesDialog::kPickerTimer));
    EXPECT_EQ(dialog.ShownColourNumber(), 1);
    // A colour number typed while another field has the focus reaches the picker.
    auto* colour = qobject_cast<QLineEdit*>(dialog.Item(CPropertiesDialog::kColourEdit));
    // Takes the focus away first, so that the number arrives as a change from outside the field
    // and the picker timer alone has to pass it on.
    colour->clearFocus();
    colour->setText(QStringLiteral("5"));
    dialog.OnDialogTimer(CPropertiesDialog::kPickerTimer);
    EXPECT_EQ(dialog.Picker()->GetColourIndex(), 5);
    EXPECT_EQ(dialog.ShownColourNumber(), 5);
    // Letters leave the picker as it was.
    colour->setText(QStringLiteral("x"));
    dialog.OnDialogTimer(CPropertiesDialog::kPickerTimer);
    EXPECT_EQ(dialog.Picker()->GetColourIndex(), 5);
  }
  {
    CPropertiesDialog dialog(nullptr, CommandIds::kLC);
    dialog.show();
    H().ProcessEvents();
    EXPECT_TRUE(dialog.IsDialogTimerActive(CPropertiesDialog::kPopupTimer)) << "the colour popup opens by itself";
    // The popup timer works once: its handler stops it, opens the picker and starts the focus
    // timer.
    dialog.OnDialogTimer(CPropertiesDialog::kPopupTimer);
    EXPECT_FALSE(dialog.IsDialogTimerActive(CPropertiesDialog::kPopupTimer));
    EXPECT_TRUE(dialog.IsDialogTimerActive(CPropertiesDialog::kFocusTimer)) << "then the colour field takes the focus";
    EXPECT_TRUE(dialog.Picker()->IsActive());
  }
}

// ---- The text match's include list

TEST_F(ObjectEditCommandsTest, TheTextMatchIncludeListGivesTheSettingsLeftUnchecked) {
  CMatchIncludeTextSettingsDlg dialog;
  QListWidget* list = dialog.List();
  // The positions matter below, where entries are unchecked by index; the first and the last label
  // pin the order down.
  ASSERT_EQ(list->count(), 15);
  EXPECT_EQ(list->item(0)->text(), QStringLiteral("Font"));
  EXPECT_EQ(list->item(14)->text(), QStringLiteral("BlotOut"));
  const auto checked = [list] {
    int count = 0;
    for (int i = 0; i < list->count(); ++i)
      count += list->item(i)->checkState() == Qt::Checked ? 1 : 0;
    return count;
  };
  EXPECT_EQ(checked(), 15);
  // All checked: "All Settings" unchecks them all; one unchecked: it checks them all.
  dialog.ToggleAll();
  EXPECT_EQ(checked(), 0);
  dialog.ToggleAll();
  EXPECT_EQ(checked(), 15);
  list->item(3)->setCheckState(Qt::Unchecked);
  dialog.ToggleAll();
  EXPECT_EQ(checked(), 15);
  // Positions 1 and 13 are "Height" and "Line Type". The dialog reports the labels left unchecked,
  // in list order, and they are read after accept().
  list->item(1)->setCheckState(Qt::Unchecked);
  list->item(13)->setCheckState(Qt::Unchecked);
  dialog.accept();
  EXPECT_EQ(dialog.m_excluded, (QStringList{QStringLiteral("Height"), QStringLiteral("Line Type")}));
}

// ---- ".=F"

TEST_F(ObjectEditCommandsTest, AMatchLikePickStoresTheObjectAsTheMatchRecord) {
  AddObjects([] {
    Objects objects;
    objects.push_back(std::make_unique<CCircle>(CFPoint(10.0, 8.0), CFPoint(12.0, 8.0), 6, RGB(0, 0, 255), 4, 3));
    return objects;
  }());
  H().SendMenuId(CommandIds::kDotEqualsF);
  H().ProcessEvents();
  ASSERT_NE(Running(), nullptr);
  EXPECT_EQ(Running()->GetPrompt(), QStringLiteral("Pick object to Match> "));
  // The circle has a radius of 2 around (10, 8), so (18, 14) is well away from it, while (12, 8)
  // further down lies on the curve.
  H().Click({18.0, 14.0});
  ASSERT_NE(Running(), nullptr) << "a miss waits for another pick";
  H().Click({12.0, 8.0});
  EXPECT_EQ(Running(), nullptr);
  SelectionFilterValues record;
  GetConfiguration()->GetSelectionFilter(record);
  EXPECT_EQ(record.Entity, EntityType::kCircle);
  EXPECT_EQ(record.Layer, 6);
  // The record holds a colour index and not the RGB value the circle was made with, so it is
  // compared with GetColorIndex().
  EXPECT_EQ(record.Color, Object(0)->GetColorIndex());
  EXPECT_EQ(record.Width, 4);
  EXPECT_EQ(record.Type, Object(0)->GetDrawLineType());
}

}  // namespace object_edit_commands_test
