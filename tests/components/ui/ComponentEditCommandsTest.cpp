// "CX", "CN" and "MG" through the harness: removal of a definition with its
// placements (an unknown name changes nothing and keeps the undo history),
// replacement of one name by another in one undo step, and the change of
// placement properties with the values that differ left alone.
#include "ComponentCommandFixture.h"

#include "app/DrawingTransaction.h"
#include "components/ui/CComponentListDialog.h"
#include "components/ui/CComponentRemoveCommand.h"
#include "components/ui/ComponentNames.h"
#include "drawing/CUndoManager.h"
#include "entities/CLayerTable.h"
#include "util/CommandIds.h"

#include <QApplication>

#include <algorithm>
#include <QListWidget>
#include <QPushButton>
#include "geometry/GeomConstants.h"
#include "support/GeometryExpectations.h"
#include "support/QStringPrinter.h"

namespace component_edit_commands_test {

using component_command_fixture::ComponentCommandTest;

// Runs the component editing commands key by key and checks names, layers, attributes, erase
// states and the undo level afterwards. Place puts placements in through a committed transaction,
// so a test starts with real undo history and can tell whether a command added one step, cleared
// the history or left it alone. Tests type entries, let pending events run so that the command can
// finish, and then read the placements again. The last part of the file uses the same base fixture
// on the component list dialog, from opening it to its deferred deletion.
class ComponentEditCommandsTest : public ComponentCommandTest {
protected:
  // Unlike the base Add, this commits a transaction, so the placement can be undone. The name is
  // not checked against the definitions: tests also place names that have none. The returned
  // pointer is borrowed, since the transaction was handed the ownership.
  CComponentPlace* Place(const QString& name, const CFPoint& at, const CFSize& scale = CFSize(1, 1),
                         int layer = 0) {
    auto placement = std::make_unique<CComponentPlace>(name, layer, scale, 0.0, at);
    placement->SetDocument(&Doc());
    DrawingTransaction change(Doc(), kUndoAdd);
    auto* added = static_cast<CComponentPlace*>(change.Add(std::move(placement)));
    change.Commit();
    return added;
  }
};

// The name is matched without regard to case, so "door" and "DOOR" both go. The second one lies on
// locked layer 5 to show that a lock does not keep a placement from being removed.
TEST_F(ComponentEditCommandsTest, RemoveTakesTheDefinitionAndEveryPlacementForGood) {
  Define(QStringLiteral("DOOR"));
  Define(QStringLiteral("WINDOW"));
  Place(QStringLiteral("door"), CFPoint(1, 1));
  Place(QStringLiteral("WINDOW"), CFPoint(2, 2));
  Place(QStringLiteral("DOOR"), CFPoint(3, 3), CFSize(1, 1), 5);
  Doc().GetLayerTable().SetLocked(5, true);
  // Makes the later check for level 0 meaningful: there is history to lose before the removal.
  ASSERT_GT(Doc().GetUndoManager().GetLevel(), 0);
  // Set to the name about to be removed, so the test can see that the removal clears it.
  LastComponentName() = QStringLiteral("DOOR");

  // Any answer but Yes changes nothing.
  Run("CX", {QStringLiteral("door")});
  // A single key answers the question; no Enter follows.
  H().Type(QStringLiteral("n"));
  H().ProcessEvents();
  EXPECT_EQ(Placements().size(), 3u);
  EXPECT_TRUE(Doc().HasComponentDefinition(QStringLiteral("DOOR")));

  Run("CX", {QStringLiteral("door")});
  EXPECT_EQ(Running()->GetPrompt(), QStringLiteral("Remove.DOOR.from.the.drawing.permanently?.( [Y]es__/ __[N]o )"));
  H().Type(QStringLiteral("y"));
  H().ProcessEvents();
  Doc().GetLayerTable().SetLocked(5, false);
  EXPECT_EQ(Running(), nullptr);
  EXPECT_FALSE(Doc().HasComponentDefinition(QStringLiteral("DOOR")));
  ASSERT_EQ(Placements().size(), 1u);
  EXPECT_EQ(Placements()[0]->GetName(), QStringLiteral("WINDOW"));
  EXPECT_EQ(H().ObjectCount(), 1);
  // The removal empties the undo history, which is why the Undo below returns false and the one
  // remaining placement stays.
  EXPECT_EQ(Doc().GetUndoManager().GetLevel(), 0);
  EXPECT_TRUE(LastComponentName().isEmpty());
  EXPECT_FALSE(Undo());
  EXPECT_EQ(Placements().size(), 1u);
}

// The placements of the other tabs stay behind discarded (neither drawn nor
// saved), each tab's through its own transaction; the current tab's go.
TEST_F(ComponentEditCommandsTest, RemoveDiscardsThePlacementsOfOtherTabs) {
  Define(QStringLiteral("DOOR"));
  CComponentPlace* first = Place(QStringLiteral("DOOR"), CFPoint(1, 1));
  CComponentPlace* window = Place(QStringLiteral("WINDOW"), CFPoint(2, 2));
  // The new tab becomes the current one, so the two placements above now belong to tab 0 and the
  // next two go to the second tab.
  const int second = Doc().AddTab(QStringLiteral("second.zqd"), true);
  ASSERT_EQ(Doc().GetDrawingTabs().GetCurrentIndex(), second);
  Place(QStringLiteral("door"), CFPoint(3, 3));
  Place(QStringLiteral("WINDOW"), CFPoint(4, 4));
  ASSERT_EQ(H().ObjectCount(), 2);

  // Called directly, so no name is typed and no question is answered.
  EXPECT_TRUE(CComponentRemoveCommand::RemoveComponent(Doc(), QStringLiteral("DOOR"), nullptr));
  // The pointer can still be read because the discarded placement stays in the array of tab 0;
  // that array therefore still holds 2 objects below.
  EXPECT_EQ(first->GetEraseState(), kEraseDiscarded);
  EXPECT_FALSE(window->IsErased());
  EXPECT_EQ(Doc().GetDrawingTabs().GetObjectArray(0).GetSize(), 2);
  ASSERT_EQ(H().ObjectCount(), 1);
  EXPECT_EQ(Placements().size(), 1u);
  EXPECT_EQ(Placements()[0]->GetName(), QStringLiteral("WINDOW"));
  EXPECT_FALSE(Doc().HasComponentDefinition(QStringLiteral("DOOR")));
}

TEST_F(ComponentEditCommandsTest, RemoveOfAnUnknownNameKeepsTheUndoHistory) {
  Define(QStringLiteral("DOOR"));
  Place(QStringLiteral("DOOR"), CFPoint(1, 1));
  // Taken after the placement was committed, so the newest undo step is that placement.
  const int level = Doc().GetUndoManager().GetLevel();
  Run("CX", {QStringLiteral("nothing")});
  H().Type(QStringLiteral("Y"));
  H().ProcessEvents();
  EXPECT_EQ(Doc().GetUndoManager().GetLevel(), level);
  EXPECT_EQ(Placements().size(), 1u);
  // Undo takes back the placement itself, which shows that the failed removal neither cleared the
  // history nor put a step of its own on top.
  EXPECT_TRUE(Undo());
  EXPECT_TRUE(Placements().empty());
}

TEST_F(ComponentEditCommandsTest, ReplaceRenamesEveryPlacementOfTheNameInOneStep) {
  Define(QStringLiteral("OLD"));
  auto fresh = std::make_unique<CComponentDefinition>(QStringLiteral("NEW"));
  fresh->AddObject(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(0, 1)), true);
  // The attribute exists only on the definition NEW. A renamed placement that carries TAG with
  // "N-1" must have received it from there during the replacement.
  CAttribute tag;
  tag.SetName(QStringLiteral("TAG"));
  tag.AddField(QStringLiteral("VALUE"), QStringLiteral("N-1"));
  fresh->GetAttributeDefinitions().push_back(tag);
  ASSERT_EQ(Doc().AddComponentDefinition(fresh), 0);
  // Lower case name, mirrored scale and a layer that is hidden below: the replacement must still
  // find this placement and keep its scale, position and layer.
  Place(QStringLiteral("old"), CFPoint(1, 1), CFSize(2, -2), 7);
  Place(QStringLiteral("OLD"), CFPoint(4, 4));
  Place(QStringLiteral("OTHER"), CFPoint(6, 6));
  Doc().GetLayerTable().SetDisplayed(7, false);
  Run("CN", {QStringLiteral("OLD"), QStringLiteral("new")});
  // A bare Enter at the scope step takes all placements of the name.
  H().Type(QStringLiteral("\r"));
  H().ProcessEvents();
  Doc().GetLayerTable().SetDisplayed(7, true);
  EXPECT_EQ(Running(), nullptr);
  const auto placements = Placements();
  ASSERT_EQ(placements.size(), 3u);
  // Counts the matches, because the checks in the loop would pass unnoticed if no placement had
  // been renamed.
  int renamed = 0;
  for (CComponentPlace* placement : placements) {
    if (placement->GetName() != QStringLiteral("NEW"))
      continue;
    ++renamed;
    ASSERT_EQ(placement->GetAttributeCount(), 1);
    EXPECT_EQ(placement->GetAttributeAt(0)->GetValue(0), QStringLiteral("N-1"));
    if (placement->GetLayer() == 7) {
      EXPECT_EQ(placement->GetScale(), CFSize(2, -2));
      ExpectNearPoint(placement->GetInsertionPoint(), CFPoint(1, 1));
    }
  }
  EXPECT_EQ(renamed, 2);
  EXPECT_TRUE(Undo());
  int old = 0;
  // Compared without regard to case because undo brings back the names as they were placed, one
  // "old" and one "OLD".
  for (CComponentPlace* placement : Placements())
    old += placement->GetName().compare(QStringLiteral("OLD"), Qt::CaseInsensitive) == 0 ? 1 : 0;
  EXPECT_EQ(old, 2);

  // A replacing name without a definition renames all the same; Escape at the
  // scope step changes nothing.
  Run("CN", {QStringLiteral("OTHER"), QStringLiteral("MISSING")});
  H().PressEscape();
  H().ProcessEvents();
  EXPECT_EQ(Running(), nullptr);
  Run("CN", {QStringLiteral("OTHER"), QStringLiteral("MISSING")});
  H().Type(QStringLiteral("y"));
  H().ProcessEvents();
  int missing = 0;
  for (CComponentPlace* placement : Placements())
    missing += placement->GetName() == QStringLiteral("MISSING") ? 1 : 0;
  EXPECT_EQ(missing, 1);
}

// "S" hands the two names to ".X28", whose selection decides: only the
// selected placements of the replaced name change, in one undo step.
TEST_F(ComponentEditCommandsTest, ReplaceForASelectionChangesOnlyTheSelectedPlacements) {
  Define(QStringLiteral("OLD"));
  Define(QStringLiteral("NEW"));
  CComponentPlace* first = Place(QStringLiteral("OLD"), CFPoint(1, 1));
  Place(QStringLiteral("old"), CFPoint(2, 2));
  CComponentPlace* third = Place(QStringLiteral("OLD"), CFPoint(3, 3));
  CComponentPlace* other = Place(QStringLiteral("OTHER"), CFPoint(4, 4));
  Run("CN", {QStringLiteral("old"), QStringLiteral("new")});
  // The names are stored in upper case as soon as both are entered, before a scope is chosen.
  EXPECT_EQ(LastComponentReplaceNames().replaced, QStringLiteral("OLD"));
  EXPECT_EQ(LastComponentReplaceNames().replacing, QStringLiteral("NEW"));
  // The second placement, "old" at (2, 2), is left unselected and must keep its name. The one
  // named OTHER is selected but does not carry the replaced name, so it must stay as well.
  for (CComponentPlace* placement : {first, third, other})
    placement->SetHighlighted(true);
  const int level = Doc().GetUndoManager().GetLevel();
  H().Type(QStringLiteral("S"));
  H().ProcessEvents();
  EXPECT_EQ(Running(), nullptr);
  std::vector<QString> names;
  for (CComponentPlace* placement : Placements())
    names.push_back(placement->GetName());
  // Sorted so that the check does not depend on the order in the object array. Upper case sorts
  // before lower case, which puts "old" last.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<QString>{QStringLiteral("NEW"), QStringLiteral("NEW"), QStringLiteral("OTHER"),
                                         QStringLiteral("old")}));
  // Two placements changed, yet the level rises by one, so a single Undo restores both.
  EXPECT_EQ(Doc().GetUndoManager().GetLevel(), level + 1);
  EXPECT_TRUE(Undo());
  int old = 0;
  for (CComponentPlace* placement : Placements())
    old += placement->GetName().compare(QStringLiteral("OLD"), Qt::CaseInsensitive) == 0 ? 1 : 0;
  EXPECT_EQ(old, 3);
}

TEST_F(ComponentEditCommandsTest, ChangeSetsWhatIsGivenAndKeepsWhatDiffers) {
  Define(QStringLiteral("A"));
  Define(QStringLiteral("B"));
  CComponentPlace* a = Place(QStringLiteral("A"), CFPoint(1, 1), CFSize(1, 1));
  CComponentPlace* b = Place(QStringLiteral("B"), CFPoint(5, 5), CFSize(3, 3));
  // A selected object that is no placement; the command must leave it as it is.
  CDrawObject* line = Add(std::make_unique<CLine>(CFPoint(0, 9), CFPoint(9, 9), 0, COLORREF(0), 0, 0));
  // The casts give the list a single element type, which the deduction of the braced list needs.
  for (CDrawObject* object : {static_cast<CDrawObject*>(a), static_cast<CDrawObject*>(b), line})
    object->SetHighlighted(true);
  H().SendMenuId(CommandIds::kDotX32);
  ASSERT_NE(Running(), nullptr);
  // Names and scales differ: shown empty.
  EXPECT_TRUE(Running()->GetPrompt().startsWith(QStringLiteral("_[N]ame()  [S]cale(, )  [R]otation(")));
  // Each letter opens an option, and Run then types its value with Enter: rotation 90, layer 4.
  // "B" takes no value, and the bare Enter at the end applies everything.
  H().Type(QStringLiteral("R"));
  Run("", {QStringLiteral("90")});
  H().Type(QStringLiteral("Y"));
  Run("", {QStringLiteral("4")});
  H().Type(QStringLiteral("B"));
  H().Type(QStringLiteral("\r"));
  H().ProcessEvents();
  EXPECT_EQ(Running(), nullptr);
  const auto placements = Placements();
  ASSERT_EQ(placements.size(), 2u);
  for (CComponentPlace* placement : placements) {
    // The angle is typed in degrees and stored in radians, so 90 becomes pi / 2.
    EXPECT_NEAR(placement->GetAngle(), kPi / 2, 1e-12);
    EXPECT_EQ(placement->GetLayer(), 4);
    EXPECT_TRUE(placement->HasBackgroundFill());
  }
  EXPECT_EQ(placements[0]->GetName(), QStringLiteral("A"));
  EXPECT_EQ(placements[1]->GetName(), QStringLiteral("B"));
  // Name and scale were shown empty and not answered, so B keeps its own factors of 3 and does not
  // take those of A.
  EXPECT_EQ(placements[1]->GetScale(), CFSize(3, 3));
  EXPECT_FALSE(line->IsErased());
  EXPECT_EQ(line->GetLayer(), 0);
  // Rotation, layer and fill were applied as one step, so one Undo brings layer 0 back.
  EXPECT_TRUE(Undo());
  EXPECT_EQ(Placements()[0]->GetLayer(), 0);

  // "S" 2 then 3 sets both factors; "X" explodes each placement in the same step.
  for (CComponentPlace* placement : Placements())
    placement->SetHighlighted(true);
  H().SendMenuId(CommandIds::kDotX32);
  H().Type(QStringLiteral("S"));
  Run("", {QStringLiteral("2"), QStringLiteral("3")});
  H().Type(QStringLiteral("X"));
  H().Type(QStringLiteral("\r"));
  H().ProcessEvents();
  EXPECT_TRUE(Placements().empty());
  ASSERT_EQ(Live().size(), 3u);  // the untouched line and one piece of each placement
  // The piece of A is its definition line from (0, 0) to (1, 0), scaled by 2 and 3 and moved to
  // (1, 1). Its end is (1 + 1 x 2, 1 + 0 x 3) = (3, 1). Index 0 is the untouched line.
  ExpectNearPoint(Live()[1]->Vertex(1), CFPoint(3, 1));
}

// A picked rotation answers the pending "R"; a picked size the attribute
// settings' pending "Z".
TEST_F(ComponentEditCommandsTest, PickedValuesAnswerThePendingOption) {
  Define(QStringLiteral("A"));
  CComponentPlace* a = Place(QStringLiteral("A"), CFPoint(1, 1), CFSize(1, 1));
  a->SetHighlighted(true);
  H().SendMenuId(CommandIds::kDotX32);
  ASSERT_NE(Running(), nullptr);
  H().Type(QStringLiteral("R"));
  // With "R" still waiting for a value, "A" starts the picking command on top; the change command
  // comes back once the two points are given.
  H().Type(QStringLiteral("A"));
  ASSERT_EQ(H().Processor().GetCurrentCommandId(), CommandIds::kDotA);
  // From (2, 2) to (2, 5) the direction is straight up, so the picked angle is 90 degrees, or pi /
  // 2.
  Run("", {QStringLiteral("2,2"), QStringLiteral("2,5")});
  H().ProcessEvents();
  ASSERT_EQ(H().Processor().GetCurrentCommandId(), CommandIds::kDotX32);
  H().Type(QStringLiteral("\r"));
  H().ProcessEvents();
  EXPECT_EQ(Running(), nullptr);
  ASSERT_EQ(Placements().size(), 1u);
  EXPECT_NEAR(Placements()[0]->GetAngle(), kPi / 2, 1e-12);

  // Starts from a value other than the expected one, so that 0.5 can only come from the pick.
  H().Set(&CConfiguration::AtbSize, 0.1);
  H().SendMenuId(CommandIds::kDotAS);
  ASSERT_EQ(H().Processor().GetCurrentCommandId(), CommandIds::kDotAS);
  H().Type(QStringLiteral("Z"));
  H().Type(QStringLiteral("D"));
  ASSERT_EQ(H().Processor().GetCurrentCommandId(), CommandIds::kDotD);
  // The picked size is the distance between the points: the root of 0.09 + 0.16 is 0.5.
  Run("", {QStringLiteral("0,0"), QStringLiteral("0.3,0.4")});
  H().ProcessEvents();
  EXPECT_EQ(H().Processor().GetCurrentCommandId(), CommandIds::kDotAS);
  EXPECT_NEAR(GetSettingValues()->AtbSize, 0.5, 1e-12);
  // The settings command is still running after the pick and is ended here.
  H().PressEscape();
}

}  // namespace component_edit_commands_test

namespace component_list_dialog_test {

using component_command_fixture::ComponentCommandTest;

// Adds nothing to the shared fixture; it gives the dialog tests a suite name of their own.
class ComponentListDialogTest : public ComponentCommandTest {};

TEST_F(ComponentListDialogTest, ChoosingANamePlacesItAtEveryPickAndFindWalksThePlacements) {
  Define(QStringLiteral("DOOR"));
  Define(QStringLiteral("WINDOW"));
  // The list leaves this name out: three definitions exist, but the count below is 2.
  Define(QStringLiteral("__GROUP__CURVETABLE7"));
  Run("CQ", {});
  H().ProcessEvents();
  CComponentListDialog* list = CComponentListDialog::Current();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->NameList().count(), 2);
  // Nothing is selected in the list yet, so there is no name to find.
  EXPECT_FALSE(list->FindButton().isEnabled());

  // Another command is cancelled; the chosen name is placed until Escape.
  Run("CL", {});
  // Selecting the row is enough to start placing; no button is pressed. The events must run before
  // the new command can be checked.
  list->NameList().item(0)->setSelected(true);
  H().ProcessEvents();
  ASSERT_NE(Running(), nullptr);
  Run("", {QStringLiteral("1,1"), QStringLiteral("4,1"), QStringLiteral("8,1")});
  H().ProcessEvents();
  // Still running after three picks, so the command repeats until Escape and does not end with a
  // placement.
  ASSERT_NE(Running(), nullptr);
  H().PressEscape();
  H().ProcessEvents();
  EXPECT_EQ(Running(), nullptr);
  EXPECT_EQ(Placements().size(), 3u);

  // Find: the first, then the next; past the last nothing changes.
  EXPECT_EQ(list->FindButtonText(), QStringLiteral("Find"));
  EXPECT_TRUE(list->FindNext(false));
  // The number is that of the placement just found, not of the one to come.
  EXPECT_EQ(list->FindButtonText(), QStringLiteral("Next (1 of 3)"));
  EXPECT_TRUE(list->FindNext(false));
  EXPECT_TRUE(list->FindNext(false));
  EXPECT_EQ(list->FindButtonText(), QStringLiteral("Next (3 of 3)"));
  EXPECT_FALSE(list->FindNext(false));
  EXPECT_EQ(list->FindButtonText(), QStringLiteral("Next (3 of 3)"));
  // The argument true walks backwards, from 3 to 2.
  EXPECT_TRUE(list->FindNext(true));
  EXPECT_EQ(list->FindButtonText(), QStringLiteral("Next (2 of 3)"));

  // "CQ" again closes it.
  Run("CQ", {});
  H().ProcessEvents();
  // The dialog is deleted through a deferred event, which processing events outside an event loop
  // does not deliver, so it is sent explicitly. After this the list pointer must not be used.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(CComponentListDialog::Current(), nullptr);
}

}  // namespace component_list_dialog_test
