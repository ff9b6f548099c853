// Making components through the harness: "CC" on a selection and "CW" on a
// window, the name rules, the overwrite question (No and a cancel keep the old
// definition), replacing the sources by a placement in one undo step, and the
// refusals.
#include "ComponentCommandFixture.h"

#include "components/ui/CComponentCreateCommands.h"
#include "components/ui/CComponentNameDialog.h"
#include "config/Settings.h"
#include "config/TempSaver.h"
#include "entities/CLayerTable.h"
#include "entities/CTextLine.h"
#include "support/GeometryExpectations.h"
#include "support/QStringPrinter.h"
#include "util/CommandIds.h"

#include <QCheckBox>
#include <QLineEdit>

namespace component_create_test {

using component_command_fixture::ComponentCommandTest;

class ComponentCreateTest : public ComponentCommandTest {};

TEST_F(ComponentCreateTest, SelectionBecomesDefinitionAboutTheReferencePoint) {
  DrawRectangleAndCircle();
  Run("CC", {QStringLiteral("do/or"), QStringLiteral("1,1"), QString()});
  H().ProcessEvents();
  ASSERT_EQ(Running(), nullptr);
  CComponentDefinition* definition = Doc().GetDefinitions().Find(QStringLiteral("DO_OR"));
  ASSERT_NE(definition, nullptr);
  EXPECT_EQ(definition->GetName(), QStringLiteral("DO_OR"));
  ASSERT_EQ(definition->GetObjectCount(), 5);
  // The reference point is the origin: the rectangle starts there.
  ExpectNearPoint(definition->GetObjectAt(0)->Vertex(0), CFPoint(0, 0));
  ExpectNearPoint(definition->GetObjectAt(1)->Vertex(1), CFPoint(4, 2));
  ExpectNearPoint(definition->GetObjectAt(4)->Vertex(0), CFPoint(2, 1));
  for (const auto& member : definition->Members()) {
    EXPECT_FALSE(member->IsHighlighted());
    EXPECT_FALSE(member->IsErased());
  }
  // Without "R" the sources stay, unhighlighted; one undo takes the definition back.
  EXPECT_EQ(Live().size(), 5u);
  for (CDrawObject* object : Live())
    EXPECT_FALSE(object->IsHighlighted());
  EXPECT_TRUE(Undo());
  EXPECT_FALSE(Doc().HasComponentDefinition(QStringLiteral("DO_OR")));
  EXPECT_EQ(Live().size(), 5u);
}

TEST_F(ComponentCreateTest, ReplaceSwapsSourcesForOnePlacementInOneUndoStep) {
  DrawRectangleAndCircle();
  Run("CC", {QStringLiteral("door"), QStringLiteral("3,2")});
  H().Type(QStringLiteral("R"));
  H().ProcessEvents();
  ASSERT_EQ(Running(), nullptr);
  ASSERT_TRUE(Doc().HasComponentDefinition(QStringLiteral("DOOR")));
  const auto placements = Placements();
  ASSERT_EQ(Live().size(), 1u);
  ASSERT_EQ(placements.size(), 1u);
  EXPECT_EQ(placements[0]->GetName(), QStringLiteral("DOOR"));
  ExpectNearPoint(placements[0]->GetInsertionPoint(), CFPoint(3, 2));
  EXPECT_EQ(placements[0]->GetLayer(), 3);
  // The placement draws the definition where the sources were.
  CFRect extents;
  placements[0]->GetExtents(extents);
  ExpectNearRect(extents, CFRect(1, 1, 5, 3));

  EXPECT_TRUE(Undo());
  EXPECT_FALSE(Doc().HasComponentDefinition(QStringLiteral("DOOR")));
  EXPECT_EQ(Live().size(), 5u);
  EXPECT_TRUE(Placements().empty());
}

TEST_F(ComponentCreateTest, OverwriteQuestionKeepsTheOldDefinitionUnlessTheNewOneIsMade) {
  Define(QStringLiteral("DOOR"));
  DrawRectangleAndCircle();
  // No: the name is asked again and nothing is replaced.
  m_boxes.QueueAnswer(IDNO);
  Run("CC", {QStringLiteral("door")});
  ASSERT_NE(Running(), nullptr);
  EXPECT_TRUE(BoxShown(QStringLiteral("DOOR definition already exists, Overwrite it?")));
  EXPECT_EQ(Running()->GetStep(), 2);
  EXPECT_EQ(Doc().GetDefinitions().Find(QStringLiteral("DOOR"))->GetObjectCount(), 1);
  // Yes, then Escape at the reference point: the old definition is still there.
  m_boxes.QueueAnswer(IDYES);
  Run("", {QStringLiteral("door")});
  H().PressEscape();
  H().ProcessEvents();
  ASSERT_EQ(Running(), nullptr);
  ASSERT_TRUE(Doc().HasComponentDefinition(QStringLiteral("DOOR")));
  EXPECT_EQ(Doc().GetDefinitions().Find(QStringLiteral("DOOR"))->GetObjectCount(), 1);
  // Yes and a finished command: the new definition replaces the old one, asked once.
  for (CDrawObject* object : Live())
    object->SetHighlighted(true);
  m_boxes.ClearShown();
  m_boxes.QueueAnswer(IDYES);
  Run("CC", {QStringLiteral("door"), QStringLiteral("0,0"), QString()});
  H().ProcessEvents();
  EXPECT_EQ(m_boxes.Shown().size(), 1u);
  ASSERT_TRUE(Doc().HasComponentDefinition(QStringLiteral("DOOR")));
  EXPECT_EQ(Doc().GetDefinitions().Find(QStringLiteral("DOOR"))->GetObjectCount(), 5);
  EXPECT_EQ(Doc().GetDefinitionCount(), 1);
  // Undo gives the old definition back, redo the new one.
  EXPECT_TRUE(Undo());
  ASSERT_TRUE(Doc().HasComponentDefinition(QStringLiteral("DOOR")));
  EXPECT_EQ(Doc().GetDefinitions().Find(QStringLiteral("DOOR"))->GetObjectCount(), 1);
  EXPECT_TRUE(Doc().UndoLastLevel(true));
  EXPECT_EQ(Doc().GetDefinitions().Find(QStringLiteral("DOOR"))->GetObjectCount(), 5);
  EXPECT_EQ(Doc().GetDefinitionCount(), 1);
}

TEST_F(ComponentCreateTest, UndoOfAnOverwriteKeepsTheOrderOfEarlierDefinitions) {
  Define(QStringLiteral("FIRST"));
  DrawRectangleAndCircle();
  Run("CC", {QStringLiteral("second"), QStringLiteral("0,0"), QString()});
  H().ProcessEvents();
  for (CDrawObject* object : Live())
    object->SetHighlighted(true);
  m_boxes.QueueAnswer(IDYES);
  Run("CC", {QStringLiteral("first"), QStringLiteral("0,0"), QString()});
  H().ProcessEvents();
  ASSERT_EQ(Doc().GetDefinitions().Find(QStringLiteral("FIRST"))->GetObjectCount(), 5);
  // Two undos: the overwrite, then the creation of SECOND; FIRST is the old one.
  EXPECT_TRUE(Undo());
  EXPECT_TRUE(Undo());
  EXPECT_FALSE(Doc().HasComponentDefinition(QStringLiteral("SECOND")));
  ASSERT_TRUE(Doc().HasComponentDefinition(QStringLiteral("FIRST")));
  EXPECT_EQ(Doc().GetDefinitions().Find(QStringLiteral("FIRST"))->GetObjectCount(), 1);
}

TEST_F(ComponentCreateTest, CancelAtTheOverwriteQuestionEndsTheCommand) {
  Define(QStringLiteral("DOOR"));
  DrawRectangleAndCircle();
  m_boxes.QueueAnswer(IDCANCEL);
  Run("CC", {QStringLiteral("door")});
  H().ProcessEvents();
  EXPECT_EQ(Running(), nullptr);
  EXPECT_EQ(Doc().GetDefinitions().Find(QStringLiteral("DOOR"))->GetObjectCount(), 1);
}

TEST_F(ComponentCreateTest, RefusalsCreateNothing) {
  // A reference point before a name.
  DrawRectangleAndCircle();
  Run("CC", {});
  H().Click(CFPoint(2, 2));
  EXPECT_TRUE(BoxShown(QStringLiteral("Component must be named before ref pt defined.")));
  ASSERT_NE(Running(), nullptr);
  EXPECT_EQ(Running()->GetStep(), 2);
  H().PressEscape();
  H().ProcessEvents();
  EXPECT_EQ(Doc().GetDefinitionCount(), 0);

  // A name a selected placement already uses would make the definition place itself.
  Define(QStringLiteral("WHEEL"));
  CDrawObject* wheel = Add(std::make_unique<CComponentPlace>(QStringLiteral("wheel"), 0, CFSize(1, 1), 0.0,
                                                             CFPoint(8, 8)));
  for (CDrawObject* object : Live())
    object->SetHighlighted(true);
  m_boxes.ClearShown();
  m_boxes.QueueAnswer(IDYES);
  Run("CC", {QStringLiteral("WHEEL")});
  EXPECT_TRUE(BoxShown(QStringLiteral("<WHEEL> is already being used by a nested component.")));
  ASSERT_NE(Running(), nullptr);
  EXPECT_EQ(Running()->GetStep(), 2);
  H().PressEscape();
  H().ProcessEvents();
  EXPECT_EQ(Doc().GetDefinitions().Find(QStringLiteral("WHEEL"))->GetObjectCount(), 1);
  EXPECT_FALSE(wheel->IsHighlighted());
}

TEST_F(ComponentCreateTest, ReplaceOnALockedLayerKeepsTheSources) {
  // The sources lie on layer 1; the current layer 0 is locked.
  for (CDrawObject* object : DrawRectangleAndCircle())
    object->SetLayer(1);
  H().Set(&CConfiguration::AddToLockedLayer, 0);
  Doc().GetLayerTable().SetLocked(0, true);
  Run("CC", {QStringLiteral("lock"), QStringLiteral("1,1")});
  H().Type(QStringLiteral("r"));
  H().ProcessEvents();
  Doc().GetLayerTable().SetLocked(0, false);
  EXPECT_TRUE(Doc().HasComponentDefinition(QStringLiteral("LOCK")));
  EXPECT_EQ(Live().size(), 5u);
  EXPECT_TRUE(Placements().empty());
}

TEST_F(ComponentCreateTest, WindowFormTakesWhatTheWindowHolds) {
  DrawRectangleAndCircle(false);
  Add(std::make_unique<CLine>(CFPoint(20, 10), CFPoint(25, 12), 0, COLORREF(0), 0, 0));
  H().Set(&CConfiguration::ComponentLayer, 0);
  Run("CW", {QStringLiteral("0,0"), QStringLiteral("6,4"), QStringLiteral("box"), QStringLiteral("1,1")});
  H().Type(QStringLiteral("R"));
  H().ProcessEvents();
  const CComponentDefinition* definition = Doc().GetDefinitions().Find(QStringLiteral("BOX"));
  ASSERT_NE(definition, nullptr);
  EXPECT_EQ(definition->GetObjectCount(), 5);
  EXPECT_EQ(Live().size(), 2u);
  ASSERT_EQ(Placements().size(), 1u);

  // An empty window: nothing to make a component of.
  m_boxes.ClearShown();
  Run("CW", {QStringLiteral("-9,-9"), QStringLiteral("-8,-8")});
  H().ProcessEvents();
  EXPECT_TRUE(BoxShown(QStringLiteral("Valid objects for the component definition could not be found.")));
  EXPECT_EQ(Running(), nullptr);
}

// A font character is named by the text font and its code in three digits;
// one character stands for its own code, longer texts are numbers.
TEST(WindowTextName, CodeOfTheTextInThreeDigits) {
  const struct {
    QString typed;
    bool taken;
    QString name;
  } cases[] = {
      {QStringLiteral("A"), true, QStringLiteral("MAIN065")},    {QStringLiteral("65"), true, QStringLiteral("MAIN065")},
      {QStringLiteral("0x41"), true, QStringLiteral("MAIN065")}, {QStringLiteral("7"), true, QStringLiteral("MAIN055")},
      {QStringLiteral(" "), true, QStringLiteral("MAIN032")},    {QStringLiteral("999"), true, QStringLiteral("MAIN999")},
      {QStringLiteral("1000"), false, {}},                       {QStringLiteral("-1"), false, {}},
      {QStringLiteral("AB"), false, {}},                         {QStringLiteral("0x"), false, {}},
      {QString(QChar(0x20AC)), false, {}},
  };
  for (const auto& c : cases) {
    QString name;
    EXPECT_EQ(CWindowTextCommand::MakeCharacterName(c.typed, QStringLiteral("MAIN"), name), c.taken) << c.typed.toStdString();
    EXPECT_EQ(name, c.name) << c.typed.toStdString();
  }
}

// "WT" takes the strokes of a window (texts left out), asks whether the
// character is filled and is done at the reference point; a window holding a
// placement is refused, a name that is no code is asked again.
TEST_F(ComponentCreateTest, WindowTextMakesOneCharacterAtTheReferencePoint) {
  CTemp::Saver<CTextSettings> text(&GetSettingValues()->TextSettingsRecord);
  GetSettingValues()->TextSettingsRecord.SetFontName(QStringLiteral("MAIN"));
  DrawRectangleAndCircle(false);
  Add(std::make_unique<CTextLine>(QStringLiteral("T"), QStringLiteral("MAIN"), 0, 0, CFSize(1, 1), 0.0, CFPoint(1, 1)));
  m_boxes.QueueAnswer(IDYES);
  Run("WT", {QStringLiteral("0,0"), QStringLiteral("6,4"), QStringLiteral("AB")});
  ASSERT_NE(Running(), nullptr);
  EXPECT_EQ(Running()->GetTitle(), QStringLiteral("Window Text"));
  EXPECT_EQ(Running()->GetStep(), 2) << "a name that is no code is asked again";
  Run("", {QStringLiteral("A"), QStringLiteral("1,1")});
  H().ProcessEvents();
  EXPECT_EQ(Running(), nullptr) << "made at the reference point";
  EXPECT_TRUE(BoxShown(QStringLiteral("Make character MAIN065 Fillable?")));
  const CComponentDefinition* character = Doc().GetDefinitions().Find(QStringLiteral("MAIN065"));
  ASSERT_NE(character, nullptr);
  EXPECT_EQ(character->GetObjectCount(), 5) << "the text is left out";
  EXPECT_EQ(character->GetFilled(), 1);
  ExpectNearPoint(character->GetObjectAt(0)->Vertex(0), CFPoint(0, 0));

  // The space is never asked about; an empty window makes a blank character.
  m_boxes.ClearShown();
  Run("WT", {QStringLiteral("-9,-9"), QStringLiteral("-8,-8"), QStringLiteral("32"), QStringLiteral("0,0")});
  H().ProcessEvents();
  EXPECT_TRUE(m_boxes.Shown().empty());
  ASSERT_NE(Doc().GetDefinitions().Find(QStringLiteral("MAIN032")), nullptr);
  EXPECT_EQ(Doc().GetDefinitions().Find(QStringLiteral("MAIN032"))->GetObjectCount(), 0);

  // A placement in the window: refused, nothing made.
  Define(QStringLiteral("DOOR"));
  Add(std::make_unique<CComponentPlace>(QStringLiteral("DOOR"), 0, CFSize(1, 1), 0.0, CFPoint(2, 2)));
  const int before = Doc().GetDefinitionCount();
  Run("WT", {QStringLiteral("0,0"), QStringLiteral("6,4")});
  H().ProcessEvents();
  EXPECT_TRUE(BoxShown(QStringLiteral("The Text Character cannot contain Components. Explode and try again.")));
  EXPECT_EQ(Running(), nullptr);
  EXPECT_EQ(Doc().GetDefinitionCount(), before);
}

// Escape in the window form leaves a macro the window's objects once the
// reference point was given, and an empty list before.
TEST_F(ComponentCreateTest, EscapeInTheWindowFormHandsAMacroTheTakenObjects) {
  DrawRectangleAndCircle(false);
  CMacroProcessor& macro = GetMacroProcessor();
  const struct {
    QStringList entries;
    size_t listed;
  } cases[] = {
      {{QStringLiteral("0,0"), QStringLiteral("6,4"), QStringLiteral("box")}, 0},
      {{QStringLiteral("0,0"), QStringLiteral("6,4"), QStringLiteral("box"), QStringLiteral("1,1")}, 5},
  };
  for (const auto& c : cases) {
    macro.SetEntityListToObject(Live().front());
    Run("CW", c.entries);
    ASSERT_NE(Running(), nullptr) << c.listed;
    H().PressEscape();
    H().ProcessEvents();
    EXPECT_EQ(Running(), nullptr) << c.listed;
    EXPECT_EQ(macro.GetEntityList().size(), c.listed);
    EXPECT_FALSE(Doc().HasComponentDefinition(QStringLiteral("BOX")));
  }
  macro.ClearEntityLists();
}

TEST_F(ComponentCreateTest, NoSelectionIsReported) {
  DrawRectangleAndCircle(false);
  H().SendMenuId(CommandIds::kDotX24);
  H().ProcessEvents();
  EXPECT_TRUE(m_warnings.contains(QStringLiteral("[No Objects are Selected]")));
  EXPECT_EQ(Running(), nullptr);
  EXPECT_EQ(Doc().GetDefinitionCount(), 0);
}

// The name dialog takes a usable name and the save choice; an empty name or
// one that cannot be a file name is said and the dialog stays open.
TEST(ComponentNameDialog, TakesUsableNamesAndSaysWhyOthersAreRefused) {
  const QString empty = QStringLiteral("Invalid Component Name, please try again.");
  const QString forbidden =
      QStringLiteral("Component names may not contain the following characters: \\/:*?\"<>|\nPlease try again.");
  const struct {
    QString typed;
    bool taken;
    QString said;
  } cases[] = {
      {QStringLiteral("DOOR 2"), true, {}},        {QString(255, QLatin1Char('A')), true, {}},
      {QString(), false, empty},                   {QString(256, QLatin1Char('A')), false, forbidden},
      {QStringLiteral("a/b"), false, forbidden},   {QStringLiteral("c:door"), false, forbidden},
      {QStringLiteral("x|y"), false, forbidden},   {QStringLiteral("\"q\""), false, forbidden},
  };
  for (const auto& c : cases) {
    tv::ScriptedMessageBoxService boxes;
    tv::MessageBoxServiceScope scope{boxes};
    CComponentNameDialog dialog;
    EXPECT_TRUE(dialog.NameEdit().text().isEmpty());
    EXPECT_TRUE(dialog.SaveCheck().isChecked());
    dialog.NameEdit().setText(c.typed);
    EXPECT_EQ(dialog.TakeValues(), c.taken) << c.typed.left(20).toStdString();
    EXPECT_EQ(dialog.Name(), c.taken ? c.typed : QString()) << c.typed.left(20).toStdString();
    if (c.said.isEmpty()) {
      EXPECT_TRUE(boxes.Shown().empty()) << c.typed.left(20).toStdString();
    } else {
      ASSERT_EQ(boxes.Shown().size(), 1u) << c.typed.left(20).toStdString();
      EXPECT_EQ(boxes.Shown()[0].text, c.said);
    }
  }
  tv::ScriptedMessageBoxService boxes;
  tv::MessageBoxServiceScope scope{boxes};
  CComponentNameDialog dialog;
  dialog.NameEdit().setText(QStringLiteral("PUMP"));
  dialog.SaveCheck().setChecked(false);
  boxes.QueueAnswer(1);
  EXPECT_TRUE(dialog.Ask());
  EXPECT_EQ(dialog.Name(), QStringLiteral("PUMP"));
  EXPECT_FALSE(dialog.SaveToDisk());
  boxes.QueueAnswer(2);
  EXPECT_FALSE(dialog.Ask()) << "Cancel";
}

}  // namespace component_create_test
