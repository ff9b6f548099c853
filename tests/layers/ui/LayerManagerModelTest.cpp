// The layer manager's rows on the program harness: the stored row texts, the
// list modes, and a bulk change of many selected rows.
#include "layers/ui/LayerManagerModel.h"
#include "layers/ui/LayerCommandFixture.h"

#include "app/CVantroDoc.h"

namespace layer_manager_model_test {

using LayerManagerModelTest = layer_command_fixture::LayerCommandTest;
using layer_command_fixture::kLayers;

QString Row(int marker, int flags, const char* label) {
  return QString(QChar(marker)) + QChar(flags) + QString::fromLatin1(label);
}

int LiveObjects(ProgramHarness& harness) {
  int live = 0;
  for (const auto& object : harness.Objects())
    live += object->IsErased() ? 0 : 1;
  return live;
}

TEST_F(LayerManagerModelTest, RowTextsCarryMarkerFlagsAndLabel) {
  Table().SetLayerName(1, QStringLiteral("Walls"));
  Table().SetProtected(2, true);
  Table().SetLocked(3, true);
  Table().SetNoPrint(4, true);
  Table().SetDisplayed(5, false);
  Table().SetByLayerColor(6, 3);
  Table().SetLayerName(20, QStringLiteral("Spare, old"));
  // The fixture's objects were put in place without a transaction.
  H().Document().RecomputeLayerUse(0);
  struct Case {
    int layer;
    QString text;
  };
  const std::vector<Case> cases = {
      {0, Row(255, 0x80 | 0x01 | 0x02 | 0x04, "0")},
      {1, Row(255, 0x80 | 0x02 | 0x04, "1 Walls")},
      {2, Row(255, 0x80 | 0x02 | 0x04 | 0x08, "2")},
      {3, Row(255, 0x80 | 0x02 | 0x04 | 0x10, "3")},
      {4, Row(255, 0x80 | 0x02 | 0x04 | 0x20, "4")},
      {5, Row(255, 0x80 | 0x04, "5")},
      {6, Row(254, 0x80 | 0x02 | 0x04 | 0x40, "6")},
      {20, Row(255, 0x80 | 0x02, "20 Spare, old")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layer);
    EXPECT_EQ(FormatLayerRow(H().Document(), c.layer), c.text);
  }
}

// The list modes decide which layers become rows; the rows stay in layer order.
TEST_F(LayerManagerModelTest, ListModesChooseTheRows) {
  Table().SetLayerName(30, QStringLiteral("Named"));
  Table().SetDisplayed(2, false);
  H().Document().RecomputeLayerUse(0);
  struct Case {
    int mode;
    std::vector<int> firstLayers;
    size_t rows;
  };
  const std::vector<Case> cases = {
      {0, {0, 1, 2, 3}, size_t(GetLayerLimit())},
      {1, {0, 1, 2, 3, 4, 5, 6, 7, 30}, 9},
      {2, {0, 1, 2, 3, 4, 5, 6, 7}, 8},
      {3, {0, 1, 3, 4}, size_t(GetLayerLimit() - 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    CLayerListModel model(H().Document());
    H().Set(&CConfiguration::ShortLayerList, c.mode);
    model.Rebuild();
    ASSERT_EQ(model.Rows().size(), c.rows);
    for (size_t i = 0; i < c.firstLayers.size(); ++i)
      EXPECT_EQ(model.Rows()[i].layer, c.firstLayers[i]);
    EXPECT_EQ(model.RowTexts().size(), qsizetype(c.rows));
  }
}

// Few selected rows are rewritten one by one; ten or more refill the list once.
TEST_F(LayerManagerModelTest, ManySelectedRowsRefillTheListOnce) {
  CLayerListModel model(H().Document());
  model.Rebuild();
  model.SelectLayers({10, 11, 12});
  EXPECT_FALSE(model.ToggleProtected());
  EXPECT_EQ(model.RowRewrites(), 3);
  EXPECT_EQ(model.Refills(), 0);
  std::vector<int> twelve;
  for (int layer = 10; layer < 22; ++layer)
    twelve.push_back(layer);
  model.SelectLayers(twelve);
  EXPECT_TRUE(model.ToggleProtected());
  EXPECT_EQ(model.Refills(), 1);
  EXPECT_EQ(model.RowRewrites(), 3);
  for (const int layer : twelve)
    EXPECT_TRUE(Table().IsProtected(layer)) << layer;  // 10-12 were protected: not all, so all get it
}

// The state buttons set the opposite of "every selected layer has it", under
// the current-layer rules; nothing selected shows every button unchecked.
TEST_F(LayerManagerModelTest, StateButtonsFollowTheSelectionAndTheCurrentLayer) {
  CLayerListModel model(H().Document());
  model.Rebuild();
  const CLayerListModel::SelectionFlags none = model.GetSelectionFlags();
  EXPECT_FALSE(none.displayed || none.isProtected || none.locked || none.noPrint || none.lastIsCurrent);
  EXPECT_FALSE(model.HasSelection());

  // Display/hide never hides the current layer (0).
  model.SelectLayers({0, 2, 3});
  EXPECT_TRUE(model.GetSelectionFlags().displayed);
  EXPECT_FALSE(model.GetSelectionFlags().lastIsCurrent);
  model.ToggleDisplayed();
  EXPECT_EQ(Hidden(), (std::vector<int>{2, 3}));
  model.ToggleDisplayed();
  EXPECT_EQ(Hidden(), std::vector<int>{});

  // Protect: mixed selection gets it; a locked layer is refused and stays locked.
  Table().SetLocked(4, true);
  Table().SetProtected(2, true);
  model.SelectLayers({2, 3, 4});
  m_warnings.clear();
  model.ToggleProtected();
  EXPECT_TRUE(Table().IsProtected(2));
  EXPECT_TRUE(Table().IsProtected(3));
  EXPECT_FALSE(Table().IsProtected(4));
  EXPECT_TRUE(Table().IsLocked(4));
  EXPECT_TRUE(
      m_warnings.contains(QStringLiteral("[A Locked Layer cannot be protected. It must be Unlocked first.]")))
      << m_warnings.join(u'|').toStdString();

  // Lock: the current layer is refused; the others lock and lose protection.
  model.SelectLayers({0, 2, 3});
  m_warnings.clear();
  model.ToggleLocked();
  EXPECT_FALSE(Table().IsLocked(0));
  EXPECT_TRUE(Table().IsLocked(2));
  EXPECT_TRUE(Table().IsLocked(3));
  EXPECT_FALSE(Table().IsProtected(2));
  EXPECT_FALSE(Table().IsProtected(3));
  EXPECT_TRUE(m_warnings.contains(QStringLiteral("[A Locked Layer cannot be made current.]")));
  model.SelectLayers({2, 3});
  EXPECT_TRUE(model.GetSelectionFlags().locked);
  model.ToggleLocked();
  EXPECT_FALSE(Table().IsLocked(2));
  EXPECT_FALSE(Table().IsLocked(3));

  // No print toggles every selected layer, the current one included.
  model.SelectLayers({0, 5});
  model.ToggleNoPrint();
  EXPECT_TRUE(Table().IsNoPrint(0));
  EXPECT_TRUE(Table().IsNoPrint(5));
  EXPECT_TRUE(model.GetSelectionFlags().noPrint);
  EXPECT_FALSE(model.GetSelectionFlags().lastIsCurrent);
  model.SelectLayers({5, 0});
  EXPECT_TRUE(model.GetSelectionFlags().lastIsCurrent);

  // Set current takes the focused row; a locked layer is refused by the document.
  model.SelectLayers({6});
  model.SetCurrent();
  EXPECT_EQ(GetConfiguration()->CurrentLayer, 6);
  model.SelectLayers({4});
  model.SetCurrent();
  EXPECT_EQ(GetConfiguration()->CurrentLayer, 6);
}

// On and Off include the current layer under the document's rule; "display
// this layer only" hides the rest and brings the current layer back.
TEST_F(LayerManagerModelTest, OnOffAndDisplayOnlyWithTheCurrentLayer) {
  CLayerListModel model(H().Document());
  model.Rebuild();
  model.SelectLayers({0, 1, 2});
  m_warnings.clear();
  model.SetSelectedDisplayed(false);
  EXPECT_EQ(Hidden(), (std::vector<int>{1, 2}));
  EXPECT_TRUE(m_warnings.contains(QStringLiteral("[Hiding current layer is not allowed.]")));
  model.SetSelectedDisplayed(true);
  EXPECT_EQ(Hidden(), std::vector<int>{});

  model.SelectLayers({3, 5});
  model.DisplaySelectedOnly();
  EXPECT_EQ(Hidden(), (std::vector<int>{1, 2, 4, 6, 7}));
  EXPECT_EQ(GetConfiguration()->CurrentLayer, 0);
  EXPECT_FALSE(Table().IsDisplayed(100));
  EXPECT_TRUE(model.IsChanged());
}

// Empty fields (-2) keep a by-layer value, -1 clears it.
TEST_F(LayerManagerModelTest, ByLayerApplyKeepsOrClearsEachValue) {
  Table().SetByLayerColor(2, 5);
  Table().SetByLayerLineType(2, 3);
  Table().SetByLayerWidth(2, 4);
  CLayerListModel model(H().Document());
  model.Rebuild();
  model.SelectLayers({2, 3});
  model.ApplyByLayer(7, -2, -1);
  for (const int layer : {2, 3}) {
    SCOPED_TRACE(layer);
    EXPECT_EQ(Table().GetByLayerColor(layer), 7);
    EXPECT_EQ(Table().GetByLayerWidth(layer), -1);
  }
  EXPECT_EQ(Table().GetByLayerLineType(2), 3);
  EXPECT_EQ(Table().GetByLayerLineType(3), -1);
  EXPECT_EQ(model.RowTexts()[model.RowOf(3)].at(0), QChar(kLayerRowMarkerOverrides));
}

// Erasing spares locked layers and is one undo step; the undo button takes
// back one drawing step per click, each time with the launch's layer states.
TEST_F(LayerManagerModelTest, UndoSinceLaunchTakesBackErasesAndStates) {
  Table().SetLocked(3, true);
  CLayerListModel model(H().Document());
  model.Rebuild();
  EXPECT_FALSE(model.IsChanged());
  model.UndoSinceLaunch();  // nothing changed: nothing to take back
  EXPECT_EQ(H().Document().GetUndoManager().GetLevel(), 0);

  model.SelectLayers({2, 3});
  EXPECT_EQ(model.EraseData(), 1);
  EXPECT_FALSE(Pickable(2));
  EXPECT_EQ(LiveObjects(H()), kLayers - 1) << "the locked layer's line stays";
  model.SelectLayers({4});
  EXPECT_EQ(model.EraseData(), 1);
  model.SelectLayers({5, 6});
  model.ToggleProtected();
  model.ToggleDisplayed();
  EXPECT_TRUE(model.IsChanged());

  model.UndoSinceLaunch();
  EXPECT_TRUE(model.IsChanged()) << "one erase is still to be taken back";
  EXPECT_EQ(Hidden(), std::vector<int>{});
  EXPECT_FALSE(Table().IsProtected(5));
  EXPECT_TRUE(Table().IsLocked(3));
  EXPECT_TRUE(Pickable(4));
  EXPECT_FALSE(Pickable(2));

  model.UndoSinceLaunch();
  EXPECT_FALSE(model.IsChanged());
  EXPECT_TRUE(Pickable(2));
  EXPECT_EQ(H().Document().GetUndoManager().GetLevel(), 0);
  EXPECT_EQ(LiveObjects(H()), kLayers);
}

}  // namespace layer_manager_model_test
