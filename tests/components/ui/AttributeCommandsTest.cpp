// The commands on attached attributes through the harness: "/EDITATB" writes
// the grid's values in one undo step (Cancel changes nothing), ".AE" edits
// values and display switches in one undo step, ".DE" detaches one, "AT"
// leads to them, ".AD" switches the display.
#include "ComponentCommandFixture.h"

#include "app/DrawingTransaction.h"
#include "components/ui/AttributeCommands.h"
#include "components/ui/CEditAttachedAttribCommand.h"
#include "drawing/CUndoManager.h"
#include "support/QStringPrinter.h"
#include "util/CommandIds.h"

#include <QTableWidget>

namespace attribute_commands_test {

using component_command_fixture::ComponentCommandTest;

// Base for the tests here: each starts from one DOOR placement with two attached attributes, TAG
// holding one field and MAKER holding two. Values are then addressed by attribute index and field
// index, so Value(1, 1) is MAKER's NOTE.
class AttributeCommandsTest : public ComponentCommandTest {
protected:
  AttributeCommandsTest() {
    H().Set(&CConfiguration::AtbDisplay, 1);
    H().Set(&CConfiguration::AtbLabel, 0);
    Define(QStringLiteral("DOOR"));
    auto placement = std::make_unique<CComponentPlace>(QStringLiteral("DOOR"), 0, CFSize(1, 1), 0.0, CFPoint(1, 1));
    placement->SetDocument(&Doc());
    // i = 0 makes TAG at (10, 10) with VALUE "V-0"; i = 1 makes MAKER at (10, 6) with VALUE "V-1"
    // and NOTE "n". The picks in the tests below aim beside these two points, so moving the
    // offsets means moving the clicks.
    for (int i = 0; i < 2; ++i) {
      CAttribute attribute;
      attribute.SetName(i == 0 ? QStringLiteral("TAG") : QStringLiteral("MAKER"));
      attribute.AddField(QStringLiteral("VALUE"), QStringLiteral("V-%1").arg(i));
      if (i == 1)
        attribute.AddField(QStringLiteral("NOTE"), QStringLiteral("n"));
      attribute.SetSize(1.0);
      attribute.SetOffset(CFPoint(10, 10 - 4 * i));
      placement->AddAttribute(attribute);
    }
    // The placement goes in through a committed transaction before a test body runs, so a test
    // that reads Level() at its start counts only the steps its own commands add.
    DrawingTransaction change(Doc(), kUndoAdd);
    m_placement = static_cast<CComponentPlace*>(change.Add(std::move(placement)));
    change.Commit();
  }
  // Looked up anew on each call, because an edit can put a copy in the placement's position. It is
  // nullptr without a placement; Value() dereferences the result and so needs one.
  CComponentPlace* Current() { return Placements().empty() ? nullptr : Placements()[0]; }
  QString Value(int attribute, int field) { return Current()->GetAttributeAt(attribute)->GetValue(field); }
  int Level() { return Doc().GetUndoManager().GetLevel(); }

  // The placement object as first added, not owned here. After an edit Current() may be another
  // object, and Undo brings this one back, which the pointer comparisons rely on.
  CComponentPlace* m_placement = nullptr;
};

TEST_F(AttributeCommandsTest, EditAttachedValuesInOneStepOrNotAtAll) {
  QString name;
  QStringList labels;
  QStringList values;
  // The fields of both attributes are laid out as one flat list: one row from TAG and two from
  // MAKER give three. The name handed back is that of the first attribute.
  CEditAttachedAttribCommand::CollectFields(*m_placement, name, labels, values);
  EXPECT_EQ(name, QStringLiteral("TAG"));
  EXPECT_EQ(labels, (QStringList{QStringLiteral("VALUE"), QStringLiteral("VALUE"), QStringLiteral("NOTE")}));
  EXPECT_EQ(values, (QStringList{QStringLiteral("V-0"), QStringLiteral("V-1"), QStringLiteral("n")}));
  CEditAttachedAttribDlg dialog(name, labels, values);
  ASSERT_EQ(dialog.Grid().rowCount(), 3);
  // Row 2 is MAKER's NOTE; column 1 holds the value and column 0 the label. The "=" and ";" must
  // come back as plain text, and a changed label has no effect on Values().
  dialog.Grid().item(2, 1)->setText(QStringLiteral("x=1; y"));
  dialog.Grid().item(2, 0)->setText(QStringLiteral("ignored"));
  EXPECT_EQ(dialog.Values(), (QStringList{QStringLiteral("V-0"), QStringLiteral("V-1"), QStringLiteral("x=1; y")}));

  // Cancel: nothing changes, no undo step.
  const int level = Level();
  // Queued before the command is sent, because the dialog is answered while SendMenuId runs. It
  // serves the first run; the second finds no queued answer and goes through as OK.
  m_boxes.QueueAnswer(IDCANCEL);
  // The command takes its placement from the processor's current object, so it is set before both
  // runs.
  H().Processor().SetCurrentObject(m_placement);
  H().SendMenuId(CommandIds::kSlashEDITATB);
  EXPECT_EQ(Level(), level);
  EXPECT_EQ(Current(), m_placement);
  // OK: one change step with a copy.
  H().Processor().SetCurrentObject(m_placement);
  H().SendMenuId(CommandIds::kSlashEDITATB);
  EXPECT_EQ(Level(), level + 1);
  // A different pointer shows that a copy took the placement's position. No text was edited in
  // this run, so accepting the dialog makes a step even when the values stay the same.
  ASSERT_NE(Current(), m_placement);
  EXPECT_EQ(Value(1, 1), QStringLiteral("n"));
  EXPECT_TRUE(Undo());
  EXPECT_EQ(Current(), m_placement);
}

TEST_F(AttributeCommandsTest, EditFieldsAndSwitchesAreOneUndoStep) {
  const int level = Level();
  // A prompt offers the present value as text that typing adds to. Eight backspaces clear it
  // first, more than the three characters of "V-1" need.
  const QString erase(8, QLatin1Char('\b'));
  Run("AT", {});
  // The letter picks the next command, which is running once the events have been processed;
  // Running() is therefore checked after that.
  H().Type(QStringLiteral("E"));
  H().ProcessEvents();
  ASSERT_NE(Running(), nullptr);
  EXPECT_EQ(Running()->GetPrompt(), QStringLiteral("_[D]efinition  [P]lacement"));
  H().Type(QStringLiteral("P"));
  // Beside any attribute: not found, asked again.
  H().Click(CFPoint(-5, -5));
  EXPECT_TRUE(m_warnings.contains(QStringLiteral("[Attribute not found, please try again.]")));
  // Close to MAKER's point (10, 6) and well away from TAG's (10, 10). The title then confirms
  // which attribute was taken.
  H().Click(CFPoint(10.3, 6.4));
  EXPECT_EQ(Running()->GetTitle(), QStringLiteral("Attribute Edit Placement : MAKER"));
  // "D" opens the display switch and "F" turns it off, which is the flag 0 checked below. The
  // command stays active and goes on to the field values.
  H().Type(QStringLiteral("D"));
  H().Type(QStringLiteral("F"));
  // One answer per field of MAKER: the backspaces and "ACME" replace "V-1", and the empty answer
  // keeps "n". The last field answered ends the command.
  Run("", {erase + QStringLiteral("ACME"), QString()});
  H().ProcessEvents();
  EXPECT_EQ(Running(), nullptr);
  EXPECT_EQ(Level(), level + 1);
  EXPECT_EQ(Value(1, 0), QStringLiteral("ACME"));
  EXPECT_EQ(Value(1, 1), QStringLiteral("n"));
  EXPECT_EQ(Current()->GetAttributeAt(1)->GetDisplayFlag(), 0);
  EXPECT_EQ(Value(0, 0), QStringLiteral("V-0"));
  // The edits are undone together.
  EXPECT_TRUE(Undo());
  EXPECT_EQ(Value(1, 0), QStringLiteral("V-1"));
  EXPECT_EQ(Current()->GetAttributeAt(1)->GetDisplayFlag(), 1);
}

TEST_F(AttributeCommandsTest, DetachRemovesTheAttributeUnderThePick) {
  H().SendMenuId(CommandIds::kDotDE);
  // Beside TAG's point (10, 10). With TAG gone, MAKER moves from index 1 to index 0.
  H().Click(CFPoint(10.3, 10.4));
  H().ProcessEvents();
  EXPECT_EQ(Running(), nullptr);
  ASSERT_EQ(Current()->GetAttributeCount(), 1);
  EXPECT_EQ(Current()->GetAttributeAt(0)->GetName(), QStringLiteral("MAKER"));
  EXPECT_TRUE(Undo());
  EXPECT_EQ(Current()->GetAttributeCount(), 2);
}

TEST_F(AttributeCommandsTest, DisplaySwitchTakesTheFirstLetter) {
  const struct {
    const char* typed;
    // The cases run in order on one configuration. "Default" shows that a whole word goes by its
    // first letter and "f" that case does not matter; "x" comes last and expects the 1 that "o"
    // has just set.
    int display;
  } cases[] = {{"f", 0}, {"Default", 2}, {"o", 1}, {"x", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    H().SendMenuId(CommandIds::kDotAD);
    Run("", {QString::fromLatin1(c.typed)});
    H().ProcessEvents();
    EXPECT_EQ(Running(), nullptr);
    EXPECT_EQ(GetConfiguration()->AtbDisplay, c.display);
  }
}

}  // namespace attribute_commands_test

namespace attribute_settings_test {

using attribute_commands_test::AttributeCommandsTest;

class AttributeSettingsTest : public AttributeCommandsTest {};

TEST_F(AttributeSettingsTest, GlobalPushesWhatChangedInOneStepAndEscapePushesNothing) {
  // Known starting values for the prompts and comparisons. Size 1.0 equals that of the attached
  // attributes, and with unit 1 and scale 1.0 the typed "2.5" is stored as 2.5.
  H().Set(&CConfiguration::AtbGlobal, 0);
  H().Set(&CConfiguration::AtbSize, 1.0);
  H().Set(&CConfiguration::AtbColor, 2);
  H().Set(&CConfiguration::Unit, 1);
  H().Set(&CConfiguration::UnitScale, 1.0);
  const int level = Level();
  // Escape after a change keeps the setting and pushes nothing.
  H().SendMenuId(CommandIds::kDotAS);
  H().Type(QStringLiteral("Z"));
  Run("", {QStringLiteral("2.5")});
  H().PressEscape();
  H().ProcessEvents();
  EXPECT_EQ(Running(), nullptr);
  EXPECT_EQ(GetConfiguration()->AtbSize, 2.5);
  EXPECT_EQ(Level(), level);
  EXPECT_EQ(Current()->GetAttributeAt(0)->GetSize(), 1.0);

  // Global on: the colour and display changed now reach every attached attribute.
  H().SendMenuId(CommandIds::kDotAS);
  // "G" turns the global switch on from the 0 set above. Colour and display are changed after it
  // in the same run, and those are the changes that get pushed.
  H().Type(QStringLiteral("G"));
  H().Type(QStringLiteral("C"));
  Run("", {QStringLiteral("5")});
  H().Type(QStringLiteral("I"));
  H().Type(QStringLiteral("F"));
  // The configuration already holds the new value while the command is still running; the attached
  // attributes are checked after Enter has ended it.
  EXPECT_EQ(GetConfiguration()->AtbDisplay, 0);
  H().Type(QStringLiteral("\r"));
  H().ProcessEvents();
  EXPECT_EQ(Running(), nullptr);
  EXPECT_EQ(Level(), level + 1);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(Current()->GetAttributeAt(i)->GetColorIndex(), 5);
    EXPECT_EQ(Current()->GetAttributeAt(i)->GetDisplayFlag(), 0);
    EXPECT_EQ(Current()->GetAttributeAt(i)->GetSize(), 1.0);  // changed in the earlier run only
  }
  EXPECT_TRUE(Undo());
  // The fixture sets no colour, so the undone value is compared with the placement as first added
  // instead of with a fixed number.
  EXPECT_EQ(Current()->GetAttributeAt(0)->GetColorIndex(), m_placement->GetAttributeAt(0)->GetColorIndex());
}

}  // namespace attribute_settings_test
