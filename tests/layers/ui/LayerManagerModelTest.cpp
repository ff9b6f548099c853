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

}  // namespace layer_manager_model_test
