// The selection filter's test of an object's properties: each setting left
// at "any" passes everything, a set one must match, group codes of the
// entity filter take their kinds, and the layer-name pattern.
#include "FakeConfigServices.h"

#include "config/CConfiguration.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs two sample objects, a line and a text, through MatchesSelectionFilter with one filter
// setting changed at a time. Layer names come from a fake layer table reached through the
// installed services, which the layer-name pattern needs. Each case gets a fresh configuration, so
// no setting carries over to the next.
TEST(SelectionFilter, MatchesThePropertiesTheFilterSets) {
  FakeConfigServices services;
  FakeServicesScope scope(services);
  FakeLayerTable table;
  table.names = {{1, QStringLiteral("Walls")}, {2, QStringLiteral("Doors")}};
  services.layers = &table;

  SelectionFilterProperties line;
  line.type = 2;
  line.colorIndex = 5;
  line.layer = 1;
  line.lineType = 3;
  line.width = 2;
  // The copy shares colour, layer, linetype and width with the line, so only type, size, font and
  // name can tell the two apart.
  SelectionFilterProperties text = line;
  text.type = 17;
  text.size = 0.25;
  text.font = QStringLiteral("Roman");
  text.name = QStringLiteral("Label");

  struct Case {
    const char* title;
    std::function<void(CConfiguration&)> set;
    bool line;
    bool text;
  };
  // Group 50 takes type 2 and group 57 takes type 17, though neither number equals the type. The
  // pattern "*all*" passes both objects because layer 1 is called Walls; "Doors" names layer 2,
  // where neither lies.
  const Case cases[] = {
      {"no filter armed",
       [](CConfiguration& c) {
         // FilterColor 9 fits neither object, whose colour is 5, so they pass only because the
         // filter is off.
         c.FilterMode = 0;
         c.FilterColor = 9;
       },
       true, true},
      {"armed, everything any", [](CConfiguration&) {}, true, true},
      {"entity: lines", [](CConfiguration& c) { c.FilterEntity = 2; }, true, false},
      {"entity: all", [](CConfiguration& c) { c.FilterEntity = -1; }, true, true},
      {"entity group: text", [](CConfiguration& c) { c.FilterEntity = 57; }, false, true},
      {"entity group: lines and curves", [](CConfiguration& c) { c.FilterEntity = 50; }, true, false},
      {"colour", [](CConfiguration& c) { c.FilterColor = 5; }, true, true},
      {"another colour", [](CConfiguration& c) { c.FilterColor = 4; }, false, false},
      {"layer", [](CConfiguration& c) { c.FilterLayer = 2; }, false, false},
      {"linetype", [](CConfiguration& c) { c.FilterType = 3; }, true, true},
      {"width", [](CConfiguration& c) { c.FilterWidth = 1; }, false, false},
      {"size: objects without one fail", [](CConfiguration& c) { c.FilterSize = 0.25; }, false, true},
      {"another size", [](CConfiguration& c) { c.FilterSize = 0.5; }, false, false},
      {"font, any case", [](CConfiguration& c) { c.FilterFont = QStringLiteral("ROMAN"); }, false, true},
      {"name, any case", [](CConfiguration& c) { c.FilterName = QStringLiteral("LABEL"); }, false, true},
      {"layer-name pattern", [](CConfiguration& c) { c.FilterText3 = QStringLiteral("*all*"); }, true, true},
      {"another layer-name pattern", [](CConfiguration& c) { c.FilterText3 = QStringLiteral("Doors"); },
       false, false},
  };
  for (const Case& item : cases) {
    SCOPED_TRACE(item.title);
    CConfiguration c;
    c.SetSelectionFilter(SelectionFilterValues{});  // every property "any"
    c.SetFilterMode(1);
    // The case is applied after the filter is armed, as the first one has to switch it off again.
    item.set(c);
    EXPECT_EQ(c.MatchesSelectionFilter(line), item.line);
    EXPECT_EQ(c.MatchesSelectionFilter(text), item.text);
  }
}

TEST(SelectionFilter, ClearingDisarmsItAndForgetsRefusedLayers) {
  CConfiguration c;
  c.SetFilterMode(1);
  // Filled by hand, so that the clearing has a layer to forget.
  c.FilterLayers = {4};
  EXPECT_TRUE(c.IsSelectionFilterActive());
  c.ClearSelectionFilter();
  EXPECT_FALSE(c.IsSelectionFilterActive());
  EXPECT_TRUE(c.FilterLayers.empty());
}

}  // namespace
