// The drawing's attribute definitions through the harness: ".AC" makes one
// from typed label and value pairs, refuses a name already defined (in any
// case) and adds nothing when cancelled; ".AT" attaches one to a picked
// placement in one undo step; ".AE" D edits a definition's labels and values;
// "CC" with "A" gives the new component definition attributes.
#include "ComponentCommandFixture.h"

#include "app/DrawingTransaction.h"
#include "components/ui/CAtbAttachCommand.h"
#include "drawing/ui/DrawingAttributeDefinitions.h"
#include "support/QStringPrinter.h"
#include "util/CommandIds.h"

namespace attribute_definition_commands_test {

using component_command_fixture::ComponentCommandTest;

// Works on the definitions stored in the document; a test that needs a placement adds its own.
// List() reads them afresh and returns by value, so a list taken before a command does not show
// what the command changed.
class AttributeDefinitionCommandsTest : public ComponentCommandTest {
protected:
  CAttributeDefinitionList List() { return DrawingAttributeDefinitions(Doc()); }
  // Starts the command and feeds it the entries in order: name, then label and value in turn.
  // Without the closing empty pair the command is left running, which the cancel test uses.
  void Create(const QStringList& entries) {
    H().SendMenuId(CommandIds::kDotAC);
    Run("", entries);
  }
  QStringList Names() {
    QStringList names;
    List().CollectNames(names);
    return names;
  }
};

TEST_F(AttributeDefinitionCommandsTest, CreateTakesPairsUntilAnEmptyPair) {
  // After the name the pairs are PART/123, DESC/empty, empty/note and empty/empty. Only a pair
  // with both parts empty ends the list, so three fields are stored.
  Create({"TAG", "PART", "123", "DESC", "", "", "note", "", ""});
  H().ProcessEvents();
  EXPECT_EQ(Running(), nullptr);
  // Kept in a local because the attribute found below is read through a reference; it must not
  // outlive the list it was found in.
  const CAttributeDefinitionList list = List();
  ASSERT_EQ(Names(), QStringList{"TAG"});
  const CAttribute& tag = *list.FindByName("TAG");
  ASSERT_EQ(tag.GetFieldCount(), 3);
  EXPECT_EQ(tag.GetLabel(0), "PART");
  EXPECT_EQ(tag.GetValue(0), "123");
  EXPECT_EQ(tag.GetLabel(1), "DESC");
  EXPECT_EQ(tag.GetValue(1), "");
  // A pair with an empty label is kept.
  EXPECT_EQ(tag.GetLabel(2), "");
  EXPECT_EQ(tag.GetValue(2), "note");
  EXPECT_TRUE(Doc().IsModified());
}

TEST_F(AttributeDefinitionCommandsTest, CreateRefusesATakenNameAndCancelAddsNothing) {
  Create({"TAG", "PART", "1", "", ""});
  H().ProcessEvents();

  // Differs from the stored TAG in case alone and is still refused. The command stays at the name
  // prompt with the reason in its option line, so another name can follow at once.
  Create({"tag"});
  ASSERT_NE(Running(), nullptr);
  EXPECT_EQ(Running()->GetOptionLine(), "[Attribute already exists - please try again]");
  EXPECT_EQ(Running()->GetPrompt(), "Enter Attribute name > ");
  // Typed directly with its own "\r", not through Run(), so that prompt and option line can be
  // checked between the entries.
  H().Type("ROOM\r");
  EXPECT_EQ(Running()->GetPrompt(), "Enter First Label > ");
  EXPECT_EQ(Running()->GetOptionLine(), "[<Enter> <Enter> to finish]");
  H().Type("NO\r");
  EXPECT_EQ(Running()->GetPrompt(), "Enter Default Value for [NO] > ");
  H().Type("5\r");
  EXPECT_EQ(Running()->GetPrompt(), "Enter Next Label > ");
  // ROOM already has the finished pair NO/5 at this point. Escape still drops it, because a
  // definition is stored at the closing empty pair and not pair by pair.
  H().PressEscape();
  H().ProcessEvents();
  EXPECT_EQ(Running(), nullptr);
  EXPECT_EQ(Names(), QStringList{"TAG"});
  EXPECT_EQ(List().FindByName("TAG")->GetValue(0), "1");
}

TEST_F(AttributeDefinitionCommandsTest, ADamagedStoredListIsKeptAndNothingIsAdded) {
  // The length is passed explicitly because the data contains zero bytes; without it QByteArray
  // would stop at the first of them.
  const QByteArray damaged("\x05\x00\x00\x00", 4);
  Doc().GetTables().attributeDefs = damaged;
  // The name alone is given: the command ends by itself with the warning and does not go on to ask
  // for labels.
  Create({"TAG"});
  H().ProcessEvents();
  EXPECT_EQ(Running(), nullptr);
  // Compared byte for byte, since writing a new list over one that cannot be read would lose what
  // is stored.
  EXPECT_EQ(Doc().GetTables().attributeDefs, damaged);
  ASSERT_FALSE(m_warnings.isEmpty());
  EXPECT_EQ(m_warnings.back(), "[The drawing's attribute definitions are damaged.]");
}

TEST_F(AttributeDefinitionCommandsTest, AttachGivesAPickedPlacementADrawingDefinitionInOneStep) {
  Define("DOOR");
  {
    auto placement = std::make_unique<CComponentPlace>("DOOR", 0, CFSize(1, 1), 0.0, CFPoint(1, 1));
    placement->SetDocument(&Doc());
    DrawingTransaction change(Doc(), kUndoAdd);
    change.Add(std::move(placement));
    change.Commit();
  }
  Create({"TAG", "PART", "123", "NOTE", "n", "", ""});
  H().ProcessEvents();
  // With field editing on, the command asks for both field values, which the answers below count
  // on. Size 0.75 and colour 4 are set so that the checks on the attached attribute show them
  // coming from the configuration.
  H().Set(&CConfiguration::AtbEditFields, 1);
  H().Set(&CConfiguration::AtbSize, 0.75);
  H().Set(&CConfiguration::AtbColor, 4);
  // The last name is static and outlives a command, and so a test. Left filled, it would appear in
  // the name prompt that is expected to be empty below.
  CAtbAttachCommand::LastAttributeName().clear();

  H().SendMenuId(CommandIds::kDotAT);
  ASSERT_NE(Running(), nullptr);
  EXPECT_EQ(Running()->GetPrompt(), "Select component > ");
  // Away from the placement at (1, 1): the command warns and keeps asking, so the next click can
  // still pick.
  H().Click(CFPoint(8, 8));
  ASSERT_FALSE(m_warnings.isEmpty());
  EXPECT_EQ(m_warnings.back(), "[Object not found, please try again.]");
  H().Click(CFPoint(1.5, 1));
  EXPECT_EQ(Running()->GetPrompt(), "Enter Attribute name > ");
  // The name in another case; the second value keeps its default.
  const QString erase(8, QLatin1Char('\b'));
  // The answers are the name, "9" in place of the offered "123", and an empty one for NOTE, which
  // leaves "n".
  Run("", {"tag", erase + "9", ""});
  H().Type("\r");  // display: kept on
  H().Type("f");   // label: off
  EXPECT_EQ(Running()->GetPrompt(), "Enter placement point > ");
  H().Click(CFPoint(3, 5));
  H().ProcessEvents();
  EXPECT_EQ(Running(), nullptr);
  ASSERT_EQ(Placements().size(), 1u);
  ASSERT_EQ(Placements()[0]->GetAttributeCount(), 1);
  const CAttribute& attached = *Placements()[0]->GetAttributeAt(0);
  EXPECT_EQ(attached.GetName(), "TAG");
  EXPECT_EQ(attached.GetValue(0), "9");
  EXPECT_EQ(attached.GetValue(1), "n");
  EXPECT_EQ(attached.GetDisplayFlag(), 1);
  EXPECT_EQ(attached.GetLabelFlag(), 0);
  EXPECT_EQ(attached.GetSize(), 0.75);
  EXPECT_EQ(attached.GetColorIndex(), 4);
  // A clicked point is compared within 0.2, while the typed point in the component test is held to
  // 1e-9.
  EXPECT_NEAR(attached.GetOffset().x, 3.0, 0.2);
  EXPECT_NEAR(attached.GetOffset().y, 5.0, 0.2);
  // The drawing's definition is not changed by the values typed.
  EXPECT_EQ(List().FindByName("TAG")->GetValue(0), "123");

  EXPECT_TRUE(Undo());
  // The placement itself is still there: attaching is a step of its own, apart from the one that
  // added the placement.
  ASSERT_EQ(Placements().size(), 1u);
  EXPECT_EQ(Placements()[0]->GetAttributeCount(), 0);

  // An unknown name cancels; the last name is the default of the prompt.
  H().SendMenuId(CommandIds::kDotAT);
  H().Click(CFPoint(1.5, 1));
  EXPECT_EQ(Running()->GetPrompt(), "Enter Attribute name > tag");
  // The offered "tag" is the name as typed last time, not the stored "TAG". It has to be erased
  // first, or the entry would read "tagNONE".
  H().Type(QString(8, QLatin1Char('\b')) + "NONE\r");
  H().ProcessEvents();
  EXPECT_EQ(Running(), nullptr);
  EXPECT_EQ(Placements()[0]->GetAttributeCount(), 0);
}

TEST_F(AttributeDefinitionCommandsTest, EditDefinitionReplacesWhatIsAnsweredAndEscapeKeepsAll) {
  Create({"TAG", "PART", "123", "NOTE", "n", "", ""});
  H().ProcessEvents();
  const QString erase(8, QLatin1Char('\b'));
  H().SendMenuId(CommandIds::kDotAE);
  H().Type("D");
  ASSERT_NE(Running(), nullptr);
  EXPECT_EQ(Running()->GetPrompt(), "Enter Attribute Definition > ");
  // Here an unknown name does not end the command: it warns and the same prompt takes the next
  // name.
  H().Type("NOTHING\r");
  ASSERT_FALSE(m_warnings.isEmpty());
  EXPECT_EQ(m_warnings.back(), "[Attribute definition not found.]");
  H().Type("tag\r");
  EXPECT_EQ(Running()->GetTitle(), "Attribute Edit Definition : TAG");
  EXPECT_EQ(Running()->GetPrompt(), "Edit Label > PART");
  // Label and value are asked in turn for both fields: PART becomes ITEM, 123 becomes 7, and NOTE
  // is kept by the empty answer. The last answer erases "n" and enters nothing, which also counts
  // as keeping it.
  Run("", {erase + "ITEM", erase + "7", "", erase});
  H().ProcessEvents();
  EXPECT_EQ(Running(), nullptr);
  const CAttributeDefinitionList edited = List();
  const CAttribute* tag = edited.FindByName("TAG");
  ASSERT_NE(tag, nullptr);
  ASSERT_EQ(tag->GetFieldCount(), 2);
  EXPECT_EQ(tag->GetLabel(0), "ITEM");
  EXPECT_EQ(tag->GetValue(0), "7");
  EXPECT_EQ(tag->GetLabel(1), "NOTE");
  EXPECT_EQ(tag->GetValue(1), "n");

  H().SendMenuId(CommandIds::kDotAE);
  H().Type("D");
  // The first label is answered before Escape, yet the stored one stays ITEM: answers are
  // collected and written together at the end.
  Run("", {"TAG", erase + "CHANGED"});
  H().PressEscape();
  H().ProcessEvents();
  EXPECT_EQ(Running(), nullptr);
  EXPECT_EQ(List().FindByName("TAG")->GetLabel(0), "ITEM");
}

TEST_F(AttributeDefinitionCommandsTest, CreateComponentCollectsAttributesAndTheReplacementTakesThem) {
  Create({"TAG", "PART", "123", "", ""});
  H().ProcessEvents();
  // Both switches start on. Label is answered "f" below, so a stored 0 shows that the typed answer
  // counts and not the configured 1.
  H().Set(&CConfiguration::AtbDisplay, 1);
  H().Set(&CConfiguration::AtbLabel, 1);
  DrawRectangleAndCircle();
  // The second entry is the base point (1, 1). The default placement typed later is stored
  // relative to it, and the replacing placement is inserted there.
  Run("CC", {"BOX", "1,1"});
  ASSERT_NE(Running(), nullptr);
  H().Type("A");
  EXPECT_EQ(Running()->GetPrompt(), "Enter Attribute to attach > ");
  // An unknown name is reported in the option line and asked again, so the component definition
  // under way is not lost.
  H().Type("NONE\r");
  EXPECT_EQ(Running()->GetOptionLine(), "[Attribute not found - please try again]");
  H().Type("tag\r");
  EXPECT_EQ(Running()->GetPrompt(), "Display.Attribute...{.[O]n.}   of[F]");
  H().Type("o");
  H().Type("f");
  EXPECT_EQ(Running()->GetPrompt(), "Enter default placement > ");
  Run("", {"3,5"});
  // Back at the options: replace the sources.
  H().Type("R");
  // The replacement and the attach chained to it need the events processed before the placements
  // can be checked.
  H().ProcessEvents();
  EXPECT_EQ(Running(), nullptr);

  const CComponentDefinition* definition = Doc().GetDefinitions().Find("BOX");
  ASSERT_NE(definition, nullptr);
  ASSERT_EQ(definition->GetAttributeDefinitions().size(), 1u);
  const CAttribute& defined = definition->GetAttributeDefinitions()[0];
  EXPECT_EQ(defined.GetName(), "TAG");
  EXPECT_EQ(defined.GetDisplayFlag(), 1);
  EXPECT_EQ(defined.GetLabelFlag(), 0);
  // Offset from the base point: (3, 5) less (1, 1) gives (2, 4). On the placement the base point
  // is added again, which makes the (3, 5) checked at the end.
  EXPECT_NEAR(defined.GetOffset().x, 2.0, 1e-9);
  EXPECT_NEAR(defined.GetOffset().y, 4.0, 1e-9);
  // The chained attach put the attribute on the replacing placement at its place.
  ASSERT_EQ(Placements().size(), 1u);
  ASSERT_EQ(Placements()[0]->GetAttributeCount(), 1);
  const CAttribute& attached = *Placements()[0]->GetAttributeAt(0);
  EXPECT_EQ(attached.GetValue(0), "123");
  EXPECT_NEAR(attached.GetOffset().x, 3.0, 1e-9);
  EXPECT_NEAR(attached.GetOffset().y, 5.0, 1e-9);
}

}  // namespace attribute_definition_commands_test
