// Moving and copying layer data by offset, start and combine, and the single
// layer move: where the objects and names land, refusals that change
// nothing, and one undo step each.
#include "layers/ui/LayerCommandFixture.h"
#include "layers/ui/LayerMove.h"
#include "util/CommandIds.h"

#include "app/CVantroDoc.h"

#include <map>

namespace layer_move_test {

using LayerMoveTest = layer_command_fixture::LayerCommandTest;
using layer_command_fixture::kLayers;

// Live objects by layer.
std::map<int, int> LiveByLayer(ProgramHarness& harness) {
  // Layers without a live object get no entry at all, so a comparison with a whole expected map
  // also proves that a layer left out is empty.
  std::map<int, int> counts;
  for (const auto& object : harness.Objects()) {
    // Erased objects can still be in the object array, so they are passed over; otherwise a layer
    // emptied by erasing would still count.
    if (!object->IsErased())
      ++counts[object->GetLayer()];
  }
  return counts;
}

QString OwnName(CLayerTable& table, int layer) {
  QString name;
  if (table.HasName(layer))
    table.GetLayerName(layer, name);
  return name;
}

TEST_F(LayerMoveTest, ModesPutTheDataAndNamesWhereTheySay) {
  struct Case {
    const char* what;
    LayerMoveMode mode;
    int value;
    bool copy;
    std::map<int, int> live;
    std::map<int, QString> names;  // layer -> own name afterwards ("" unnamed)
  };
  // With sources 1 and 5, offset 100 gives 1 + 100 = 101 and 5 + 100 = 105; start 100 hands out
  // layers in turn, 1 to 100 and 5 to 101; combine puts both on 100 under the name passed in. The
  // copy leaves the objects on 1 and 5 but still takes the name off layer 1.
  const std::vector<Case> cases = {
      {"offset", LayerMoveMode::kOffset, 100, false,
       {{0, 1}, {101, 1}, {2, 1}, {3, 1}, {4, 1}, {105, 1}, {6, 1}, {7, 1}},
       {{1, ""}, {101, "WALLS"}, {5, ""}, {105, "DOORS"}}},
      {"start", LayerMoveMode::kStart, 100, false,
       {{0, 1}, {100, 1}, {2, 1}, {3, 1}, {4, 1}, {101, 1}, {6, 1}, {7, 1}},
       {{100, "WALLS"}, {101, "DOORS"}}},
      {"combine", LayerMoveMode::kCombine, 100, false,
       {{0, 1}, {100, 2}, {2, 1}, {3, 1}, {4, 1}, {6, 1}, {7, 1}},
       {{1, ""}, {5, ""}, {100, "Combined100"}}},
      {"copy by offset moves the names too", LayerMoveMode::kOffset, 100, true,
       {{0, 1}, {1, 1}, {101, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {105, 1}, {6, 1}, {7, 1}},
       {{1, ""}, {101, "WALLS"}, {105, "DOORS"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Table().SetLayerName(1, QStringLiteral("WALLS"));
    Table().SetLayerName(5, QStringLiteral("DOORS"));
    const int level = H().Document().GetUndoManager().GetLevel();
    ASSERT_TRUE(MoveLayerData(H().Document(), {1, 5}, c.mode, c.value, QStringLiteral("Combined100"), c.copy));
    EXPECT_EQ(LiveByLayer(H()), c.live);
    for (const auto& [layer, name] : c.names)
      EXPECT_EQ(OwnName(Table(), layer), name) << layer;
    EXPECT_EQ(H().Document().GetUndoManager().GetLevel(), level + 1) << "one undo step";
    ASSERT_TRUE(H().Document().UndoLastLevel(false));
    std::map<int, int> original;
    for (int layer = 0; layer < kLayers; ++layer)
      original[layer] = 1;
    EXPECT_EQ(LiveByLayer(H()), original);
    // These are the sources and destinations of all cases; clearing the names by hand gives the
    // next case a table free of them, whatever the undo did.
    for (int layer : {1, 5, 100, 101, 105})
      Table().SetLayerName(layer, QString());
  }
}

// Layers 1, 2, 3 by one: each layer's own data goes one up, nothing rides on.
TEST_F(LayerMoveTest, OverlappingRangesNeverCascade) {
  Table().SetLayerName(1, QStringLiteral("A"));
  Table().SetLayerName(2, QStringLiteral("B"));
  Table().SetLayerName(3, QStringLiteral("C"));
  // Each object must move once. If layer 1 were moved onto 2 and layer 2 were then moved with it,
  // the three objects would all end on 4, making four there with its own one.
  ASSERT_TRUE(MoveLayerData(H().Document(), {1, 2, 3}, LayerMoveMode::kOffset, 1, QString(), false));
  // Layer 4 has its own object plus the one from 3, so two; layer 1 is empty and therefore missing
  // from the map.
  EXPECT_EQ(LiveByLayer(H()), (std::map<int, int>{{0, 1}, {2, 1}, {3, 1}, {4, 2}, {5, 1}, {6, 1}, {7, 1}}));
  EXPECT_EQ(OwnName(Table(), 1), QString());
  EXPECT_EQ(OwnName(Table(), 2), QStringLiteral("A"));
  EXPECT_EQ(OwnName(Table(), 3), QStringLiteral("B"));
  EXPECT_EQ(OwnName(Table(), 4), QStringLiteral("C"));
  // The same the other way round, and a start inside the selection.
  ASSERT_TRUE(MoveLayerData(H().Document(), {2, 3, 4}, LayerMoveMode::kStart, 1, QString(), false));
  // 2, 3 and 4 go to 1, 2 and 3, and the two objects on 4 travel together, so 3 now counts two and
  // 4 is gone.
  EXPECT_EQ(LiveByLayer(H()), (std::map<int, int>{{0, 1}, {1, 1}, {2, 1}, {3, 2}, {5, 1}, {6, 1}, {7, 1}}));
  EXPECT_EQ(OwnName(Table(), 1), QStringLiteral("A"));
  EXPECT_EQ(OwnName(Table(), 3), QStringLiteral("C"));
  EXPECT_EQ(OwnName(Table(), 4), QString());
}

// A destination past the limit refuses the whole move before a name changes;
// values out of the accepted range do nothing at all.
TEST_F(LayerMoveTest, OutOfRangeTargetsChangeNothing) {
  Table().SetLayerName(1, QStringLiteral("WALLS"));
  Table().SetLayerName(7, QStringLiteral("ROOF"));
  struct Case {
    LayerMoveMode mode;
    int value;
    const char* message;  // nullptr: no message
  };
  // For sources 1 and 7, the offset limit - 5 puts 1 on limit - 4, which fits, and 7 on limit + 2,
  // which does not. The start limit - 1 gives the first source the last layer and leaves the
  // second with the limit itself. The remaining three values are refused without a message.
  const std::vector<Case> cases = {
      {LayerMoveMode::kOffset, GetLayerLimit() - 5, "Object's Layer + Offset is out of range."},
      {LayerMoveMode::kStart, GetLayerLimit() - 1, "Object Layer is out of range."},
      {LayerMoveMode::kOffset, 0, nullptr},
      {LayerMoveMode::kOffset, GetLayerLimit(), nullptr},
      {LayerMoveMode::kCombine, -3, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    m_boxes.ClearShown();
    EXPECT_FALSE(MoveLayerData(H().Document(), {1, 7}, c.mode, c.value, QString(), false));
    EXPECT_EQ(OwnName(Table(), 1), QStringLiteral("WALLS"));
    EXPECT_EQ(OwnName(Table(), 7), QStringLiteral("ROOF"));
    EXPECT_EQ(LiveByLayer(H()).size(), size_t(kLayers));
    EXPECT_EQ(H().Document().GetUndoManager().GetLevel(), 0);
    if (c.message) {
      ASSERT_EQ(m_boxes.Shown().size(), 1u) << "one message for the whole run";
      EXPECT_EQ(m_boxes.Shown().front().text, QString::fromLatin1(c.message));
    } else {
      EXPECT_TRUE(m_boxes.Shown().empty());
    }
  }
}

TEST_F(LayerMoveTest, SingleLayerMoveAsksBeforeOverwritingAName) {
  Table().SetLayerName(2, QStringLiteral("WALLS"));
  Table().SetLayerName(6, QStringLiteral("OLD"));
  m_boxes.QueueAnswer(IDNO);
  ASSERT_TRUE(MoveLayerDataSimple(H().Document(), 2, 6, false, true));
  EXPECT_EQ(
      m_boxes.Shown().back().text,
      QStringLiteral("The destination layer is named <OLD>, would you like to rename overwrite it <WALLS>?"));
  EXPECT_EQ(OwnName(Table(), 6), QStringLiteral("OLD"));
  // Answering No refuses only the new name; the data still moves, so layer 6 has its own object
  // and the one from 2.
  EXPECT_EQ(LiveByLayer(H())[6], 2);
  // Undo brings the object back to layer 2, so the same move can be run again with the other
  // answer.
  H().Document().UndoLastLevel(false);
  m_boxes.QueueAnswer(IDYES);
  ASSERT_TRUE(MoveLayerDataSimple(H().Document(), 2, 6, false, true));
  EXPECT_EQ(OwnName(Table(), 6), QStringLiteral("WALLS"));
  EXPECT_EQ(OwnName(Table(), 2), QString());
  // A copy keeps the originals and every name.
  ASSERT_TRUE(MoveLayerDataSimple(H().Document(), 3, 20, true, true));
  EXPECT_EQ(LiveByLayer(H())[3], 1);
  EXPECT_EQ(LiveByLayer(H())[20], 1);
  m_boxes.ClearShown();
  EXPECT_FALSE(MoveLayerDataSimple(H().Document(), 3, GetLayerLimit(), false, true));
  EXPECT_EQ(m_boxes.Shown().back().text, QStringLiteral("Layer index out of range"));
}

TEST_F(LayerMoveTest, DefaultTargetIsTheNextHundredAboveTheData) {
  // The result is the first multiple of 100 strictly above the highest layer with data: 7 and 37
  // both give 100, while 100 itself gives 200.
  EXPECT_EQ(DefaultLayerMoveTarget(H().Document()), 100);
  H().Objects().GetAt(3)->SetLayer(37);
  // The layer was set straight on the object, so the document's layer use is recounted before the
  // default is asked for again.
  H().Document().RecomputeLayerUse(0);
  EXPECT_EQ(DefaultLayerMoveTarget(H().Document()), 100);
  H().Objects().GetAt(3)->SetLayer(100);
  H().Document().RecomputeLayerUse(0);
  EXPECT_EQ(DefaultLayerMoveTarget(H().Document()), 200);
}

// ".LAYMOVE" and ".LAYCOPY" (hidden rows, started by id): sources, then the destination.
TEST_F(LayerMoveTest, TypedMoveAndCopy) {
  // Sends the id to start the command, then feeds the entries with an empty command name so that
  // they answer the command already running. A failed assertion here leaves only the lambda, not
  // the test.
  const auto runHidden = [this](quint32 id, const QStringList& entries) {
    ASSERT_TRUE(H().SendMenuId(id));
    Run("", entries);
  };
  H().Set(&CConfiguration::MoveLayerNameWithData, 1);
  Table().SetLayerName(1, QStringLiteral("WALLS"));
  Table().SetLayerName(2, QStringLiteral("DOORS"));

  // A protected destination is refused and asked again.
  Table().SetProtected(30, true);
  runHidden(CommandIds::kDotLAYMOVE, {"1,2", "30"});
  // The refusal keeps the command and its sources, so the single entry 40 below is enough to
  // finish the move.
  ASSERT_NE(Running(), nullptr);
  EXPECT_EQ(m_boxes.Shown().back().text, QStringLiteral("This layer is protected. Try again."));
  Run("", {"40"});
  EXPECT_EQ(Running(), nullptr);
  EXPECT_EQ((LiveByLayer(H())[40]), 2);
  EXPECT_EQ(OwnName(Table(), 40), QStringLiteral("WALLS")) << "the first source's name";
  EXPECT_EQ(OwnName(Table(), 1), QString());
  EXPECT_EQ(OwnName(Table(), 2), QString()) << "every named source loses its name";
  H().Document().UndoLastLevel(false);
  EXPECT_EQ((LiveByLayer(H())[1]), 1);
  EXPECT_EQ((LiveByLayer(H())[40]), 0);

  // A copy never moves names; Enter at the destination moves nothing.
  Table().SetLayerName(3, QStringLiteral("ROOF"));
  runHidden(CommandIds::kDotLAYCOPY, {"3", "41"});
  EXPECT_EQ((LiveByLayer(H())[3]), 1);
  EXPECT_EQ((LiveByLayer(H())[41]), 1);
  EXPECT_EQ(OwnName(Table(), 3), QStringLiteral("ROOF"));
  const std::map<int, int> before = LiveByLayer(H());
  runHidden(CommandIds::kDotLAYMOVE, {"4", ""});
  EXPECT_EQ(Running(), nullptr);
  EXPECT_EQ(LiveByLayer(H()), before);
  // The source was chosen before Enter ended the command, so its highlight has to be taken off
  // again.
  EXPECT_FALSE(H().Objects().GetAt(4)->IsHighlighted());
  // A single empty layer goes on to the destination with a note.
  runHidden(CommandIds::kDotLAYMOVE, {"60"});
  EXPECT_TRUE(H().Prompts().contains(QStringLiteral("[No objects selected on layer: 60]")))
      << H().Prompts().join(u'|').toStdString();
  H().PressEscape();
}

}  // namespace layer_move_test
