// The layer naming, object-kind layer, layer erase and layer change commands
// on the program harness.
#include "layers/ui/LayerCommandFixture.h"

#include "drawing/CUndoManager.h"
#include "entities/CDrawObject.h"

// Named: the unity build puts the files of this folder together.
namespace layer_edit_commands_test {

class LayerEditCommandsTest : public layer_command_fixture::LayerCommandTest {
protected:
  QString Name(int layer) {
    QString name;
    return Table().GetLayerName(layer, name) ? name : QString();
  }
  int Level() { return H().Document().GetUndoManager().GetLevel(); }
  // The live objects on the layer.
  int CountOn(int layer) {
    int count = 0;
    for (const auto& object : H().Objects()) {
      if (!object->IsErased() && object->GetLayer() == layer)
        ++count;
    }
    return count;
  }
};

TEST_F(LayerEditCommandsTest, NamingRenamingAndRefusedNames) {
  Run("YN", {"", "Walls"});
  EXPECT_EQ(Running(), nullptr);
  EXPECT_EQ(Name(0), QStringLiteral("Walls")) << "Enter took the current layer";

  // A named layer offers its choice; R then asks for the new name.
  Run("YN", {"0"});
  ASSERT_NE(Running(), nullptr);
  EXPECT_EQ(Running()->GetPrompt(),
            QStringLiteral(":Layer 0 is already named: Walls -- [R]ename  [U]n-name  [E]scape> "));
  H().Type(QStringLiteral("R"));
  EXPECT_EQ(Running()->GetPrompt(), QStringLiteral("Enter Name for Layer (0) > "));
  EXPECT_EQ(Running()->GetOptionLine(), QStringLiteral("[Walls]"));
  H().Type(QStringLiteral("Hall\r"));
  EXPECT_EQ(Name(0), QStringLiteral("Hall"));

  // Names by number, by name and by label reach the same layer.
  struct Case {
    const char* layer;
    const char* name;
    int target;
    const char* expected;  // the target's name afterwards
    const char* message;   // the box shown, if any
  };
  const std::vector<Case> cases = {
      {"2", "123", 2, "", "The layer name cannot be a whole number, but it may contain numbers in the name."},
      {"2", "Level 2", 2, "Level 2", nullptr},
      {"7", "level 2", 7, "", "Layer name already exists: level 2"},
      {"hall", "", 0, "", nullptr},  // the layer's name finds it; no name un-names it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_boxes.ClearShown();
    H().TypeCommand(QStringLiteral("YN"));
    H().Type(QString::fromLatin1(c.layer) + QLatin1Char('\r'));
    if (Table().HasName(c.target))
      H().Type(QStringLiteral("R"));
    H().Type(QString::fromLatin1(c.name) + QLatin1Char('\r'));
    EXPECT_EQ(Running(), nullptr);
    EXPECT_EQ(Name(c.target), QString::fromLatin1(c.expected));
    ASSERT_EQ(m_boxes.Shown().size(), c.message ? 1u : 0u);
    if (c.message) {
      EXPECT_EQ(m_boxes.Shown()[0].text, QString::fromLatin1(c.message));
    }
  }

  // U un-names at once.
  Run("YN", {"2"});
  H().Type(QStringLiteral("U"));
  EXPECT_EQ(Running(), nullptr);
  EXPECT_FALSE(Table().HasName(2));
}

TEST_F(LayerEditCommandsTest, UnNameChosenUnusedOrAllLayers) {
  // Layers 8 and 9 hold no objects.
  for (int layer : {3, 4, 5, 8, 9})
    Table().SetLayerName(layer, QStringLiteral("L%1").arg(layer));
  H().TypeCommand(QStringLiteral("YU"));
  H().Type(QStringLiteral("S"));  // option letters act at once
  Run("", {"3", "L4", "5"});
  ASSERT_NE(Running(), nullptr) << "S waits for layers until Escape";
  H().PressEscape();
  EXPECT_EQ(Running(), nullptr);
  for (int layer : {3, 4, 5})
    EXPECT_FALSE(Table().HasName(layer)) << layer;
  EXPECT_TRUE(Table().HasName(8));
  // Still usable by number.
  Run("YH", {"4"});
  H().Type(QStringLiteral("\r"));
  EXPECT_FALSE(Table().IsDisplayed(4));

  Table().SetLayerName(3, QStringLiteral("Walls"));
  H().TypeCommand(QStringLiteral("YU"));
  H().Type(QStringLiteral("U"));
  EXPECT_EQ(Running(), nullptr);
  EXPECT_TRUE(Table().HasName(3)) << "layer 3 holds an object";
  EXPECT_FALSE(Table().HasName(8));
  EXPECT_FALSE(Table().HasName(9));

  H().TypeCommand(QStringLiteral("YU"));
  H().Type(QStringLiteral("A"));
  EXPECT_FALSE(Table().HasName(3));
}

// Each kind's layer: -1 and unknown names follow the current layer, Enter
// keeps what is set, a locked layer is refused.
TEST_F(LayerEditCommandsTest, ObjectKindLayers) {
  CConfiguration& c = *GetConfiguration();
  H().Set(&CConfiguration::UseCurrentLayerForText, 1);
  H().Set(&CConfiguration::UseCurrentLayerForHatches, 0);
  H().Set(&CConfiguration::UseCurrentLayerForFills, 0);
  H().Set(&CConfiguration::UseCurrentLayerForComponents, 0);
  H().Set(&CConfiguration::HatchLayer, 2);
  H().Set(&CConfiguration::FillLayer, 2);
  H().Set(&CConfiguration::ComponentLayer, 2);
  int& textLayer = c.TextSettingsRecord.Layer;
  CTemp::Saver<int> keepText(&textLayer);

  GetMacroProcessor().SetValue(5.0);
  Run("TY", {""});
  EXPECT_EQ(Running(), nullptr);
  EXPECT_EQ(c.UseCurrentLayerForText, 1);
  EXPECT_EQ(GetMacroProcessor().LastValue(), -1.0);

  Run("TY", {"6"});
  EXPECT_EQ(c.UseCurrentLayerForText, 0);
  EXPECT_EQ(textLayer, 6);

  Run("HY", {"-1"});
  EXPECT_EQ(c.UseCurrentLayerForHatches, 1);
  H().TypeCommand(QStringLiteral("HY"));
  ASSERT_NE(Running(), nullptr);
  EXPECT_EQ(Running()->GetPrompt(), QStringLiteral("Enter Hatch Layer ( UseCurrent ) > "));
  H().PressEscape();

  Table().SetLocked(5, true);
  Run("FY", {"5"});
  EXPECT_EQ(c.FillLayer, 2) << "a locked layer takes no new data";

  // A name that is no layer is told and changes nothing.
  Run("CY", {"NoSuchLayer"});
  EXPECT_EQ(c.UseCurrentLayerForComponents, 0);
  EXPECT_EQ(c.ComponentLayer, 2);
  Run("CY", {"-1"});
  EXPECT_EQ(c.UseCurrentLayerForComponents, 1);
}

TEST_F(LayerEditCommandsTest, LayerEraseIsOneUndoStep) {
  const int level = Level();
  Run("YX", {"2-4"});
  EXPECT_EQ(Running(), nullptr);
  for (int layer : {2, 3, 4}) {
    EXPECT_EQ(CountOn(layer), 0) << layer;
    EXPECT_FALSE(Drawn(layer)) << layer;
  }
  EXPECT_EQ(CountOn(1), 1);
  EXPECT_EQ(Level(), level + 1);
  H().TypeCommand(QStringLiteral("OO"));
  for (int layer : {2, 3, 4})
    EXPECT_EQ(CountOn(layer), 1) << layer;

  // Enter: the current layer.
  Run("YE", {""});
  EXPECT_EQ(CountOn(0), 0);

  // A locked layer typed alone is passed over and the command waits; locked
  // layers inside a list give nothing.
  Table().SetLocked(6, true);
  Run("YX", {"6"});
  ASSERT_NE(Running(), nullptr);
  EXPECT_EQ(CountOn(6), 1);
  H().Type(QStringLiteral("5-7\r"));
  EXPECT_EQ(Running(), nullptr);
  EXPECT_EQ(CountOn(5), 0);
  EXPECT_EQ(CountOn(6), 1);
  EXPECT_EQ(CountOn(7), 0);

  // Escape erases nothing.
  Run("YX", {});
  H().PressEscape();
  EXPECT_EQ(CountOn(1), 1);
}

TEST_F(LayerEditCommandsTest, LayerChangeSelectsByLayerAndAppliesInOneStep) {
  // A second, blue and dashed line on layer 4.
  H().Objects().Add(std::make_unique<CLine>(CFPoint(2.0, 14.0), CFPoint(6.0, 14.0), 4, RGB(0, 0, 255), 0, 2));
  Table().SetProtected(7, true);
  const int level = Level();
  Run("YG", {"1,4"});
  ASSERT_NE(Running(), nullptr);
  EXPECT_EQ(Running()->GetPrompt(),
            QStringLiteral("_la[Y]er(_)  [C]olor(_)  [T]ype(_)  [W]idth(0)   match.[A]ll"))
      << "values the objects do not share show as _";
  // A protected target is refused; then layer 6 and colour 3.
  m_boxes.ClearShown();
  H().Type(QStringLiteral("Y7\r"));
  ASSERT_EQ(m_boxes.Shown().size(), 1u);
  EXPECT_EQ(m_boxes.Shown()[0].text, QStringLiteral("This layer is protected. Try again."));
  H().Type(QStringLiteral("Y6\r"));
  H().Type(QStringLiteral("C3\r"));
  EXPECT_EQ(Level(), level) << "nothing changes before Enter";
  H().Type(QStringLiteral("\r"));
  EXPECT_EQ(Running(), nullptr);
  EXPECT_EQ(Level(), level + 1);
  EXPECT_EQ(CountOn(1), 0);
  EXPECT_EQ(CountOn(4), 0);
  EXPECT_EQ(CountOn(6), 4);

  // A layer without objects says so and goes on to the options.
  Run("YG", {"9"});
  ASSERT_NE(Running(), nullptr);
  EXPECT_TRUE(H().Prompts().contains(QStringLiteral("[No objects selected on layer: 9]")));
  H().PressEscape();
}

}  // namespace layer_edit_commands_test
