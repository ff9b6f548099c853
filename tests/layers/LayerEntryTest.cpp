// The typed layer entry shared by the layer commands: lists and ranges in the
// order typed, the forms that mean every layer, and single layers.
#include "layers/LayerEntry.h"

#include <gtest/gtest.h>

#include <vector>

TEST(LayerEntryTest, EntriesAreListsAllLayersOrSingleLayers) {
  struct Case {
    const char* text;
    int limit;
    LayerEntryKind kind;
    std::vector<uint32_t> layers;
  };
  const std::vector<Case> cases = {
      {"", 1024, LayerEntryKind::Empty, {}},
      {"0-3", 1024, LayerEntryKind::List, {0, 1, 2, 3}},
      {"3-0", 1024, LayerEntryKind::List, {3, 2, 1, 0}},
      {"1,3,5-7", 1024, LayerEntryKind::List, {1, 3, 5, 6, 7}},
      {"1 3-4", 1024, LayerEntryKind::List, {1, 3, 4}},
      {"1 3", 1024, LayerEntryKind::Single, {}},
      {"5-", 1024, LayerEntryKind::List, {5, 4, 3, 2, 1, 0}},
      {"2,,4", 1024, LayerEntryKind::List, {2, 4}},
      // Numbers beyond the limit stay: each is refused later as a single layer.
      {"1023-1025", 1024, LayerEntryKind::List, {1023, 1024, 1025}},
      {"5", 1024, LayerEntryKind::Single, {}},
      {"5,", 1024, LayerEntryKind::Single, {5}},
      {",12", 1024, LayerEntryKind::Single, {12}},
      {"5 ", 1024, LayerEntryKind::Single, {}},
      {"*", 1024, LayerEntryKind::All, {}},
      {"-1", 1024, LayerEntryKind::All, {}},
      {"-1", 5120, LayerEntryKind::All, {}},
      {"1024", 1024, LayerEntryKind::All, {}},
      {"1024", 2048, LayerEntryKind::Single, {}},
      {"Walls,Doors", 1024, LayerEntryKind::Single, {}},
      {"Level-2", 1024, LayerEntryKind::Single, {}},
      {"1,A", 1024, LayerEntryKind::Single, {}},
      {"\xff\x82 12 Walls-East", 1024, LayerEntryKind::Single, {}},
      {"C", 1024, LayerEntryKind::Single, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<uint32_t> layers = {99};
    EXPECT_EQ(ClassifyLayerEntry(QString::fromLatin1(c.text), c.limit, layers), c.kind);
    EXPECT_EQ(layers, c.layers);
  }
}
