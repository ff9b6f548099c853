// The drawing's attribute definitions through the harness: ".AC" makes one
// from typed label and value pairs, refuses a name already defined (in any
// case) and adds nothing when cancelled.
#include "ComponentCommandFixture.h"

#include "components/ui/DrawingAttributeDefinitions.h"
#include "support/QStringPrinter.h"
#include "util/CommandIds.h"

namespace attribute_definition_commands_test {

using component_command_fixture::ComponentCommandTest;

class AttributeDefinitionCommandsTest : public ComponentCommandTest {
protected:
  CAttributeDefinitionList List() { return DrawingAttributeDefinitions(Doc()); }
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
  Create({"TAG", "PART", "123", "DESC", "", "", "note", "", ""});
  H().ProcessEvents();
  EXPECT_EQ(Running(), nullptr);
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

  Create({"tag"});
  ASSERT_NE(Running(), nullptr);
  EXPECT_EQ(Running()->GetOptionLine(), "[Attribute already exists - please try again]");
  EXPECT_EQ(Running()->GetPrompt(), "Enter Attribute name > ");
  H().Type("ROOM\r");
  EXPECT_EQ(Running()->GetPrompt(), "Enter First Label > ");
  EXPECT_EQ(Running()->GetOptionLine(), "[<Enter> <Enter> to finish]");
  H().Type("NO\r");
  EXPECT_EQ(Running()->GetPrompt(), "Enter Default Value for [NO] > ");
  H().Type("5\r");
  EXPECT_EQ(Running()->GetPrompt(), "Enter Next Label > ");
  H().PressEscape();
  H().ProcessEvents();
  EXPECT_EQ(Running(), nullptr);
  EXPECT_EQ(Names(), QStringList{"TAG"});
  EXPECT_EQ(List().FindByName("TAG")->GetValue(0), "1");
}

TEST_F(AttributeDefinitionCommandsTest, ADamagedStoredListIsKeptAndNothingIsAdded) {
  const QByteArray damaged("\x05\x00\x00\x00", 4);
  Doc().GetTables().attributeDefs = damaged;
  Create({"TAG"});
  H().ProcessEvents();
  EXPECT_EQ(Running(), nullptr);
  EXPECT_EQ(Doc().GetTables().attributeDefs, damaged);
  ASSERT_FALSE(warnings.isEmpty());
  EXPECT_EQ(warnings.back(), "[The drawing's attribute definitions are damaged.]");
}

}  // namespace attribute_definition_commands_test
