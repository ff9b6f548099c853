// Lengths between the internal unit and the user units, and the layers of new
// objects that may follow the current layer.
#include "FakeConfigServices.h"

#include "config/CConfiguration.h"
#include "config/UnitConversions.h"
#include "platform/MessageBoxService.h"

#include <gtest/gtest.h>

namespace {

// The run's configuration with a unit and a unit scale, put back afterwards.
class UnitConversionsTest : public ::testing::Test {
protected:
  UnitConversionsTest() : m_saved{m_run->Unit, m_run->UnitScale} {}
  ~UnitConversionsTest() override {
    m_run->Unit = m_saved.first;
    m_run->UnitScale = m_saved.second;
  }
  CConfiguration* m_run = GetConfiguration();
  std::pair<int, double> m_saved;
};

TEST_F(UnitConversionsTest, EveryUnitBothWays) {
  struct Case {
    int unit;
    double value;   // in the unit
    double inches;  // internal, scale 1
  };
  const Case cases[] = {{1, 3.0, 3.0}, {2, 1.0, 12.0}, {3, 25.4, 1.0}, {4, 2.54, 1.0},
                        {5, 0.0254, 1.0}, {6, 5.0, 5.0}};
  for (double scale : {1.0, 0.0, -3.0}) {  // 0 and negative scales count as 1
    m_run->UnitScale = scale;
    for (const Case& item : cases) {
      EXPECT_DOUBLE_EQ(UnitToInches(item.unit, item.value), item.inches) << item.unit;
      m_run->Unit = item.unit;
      EXPECT_DOUBLE_EQ(m_run->InchesToUnits(item.inches), item.value) << item.unit;
      EXPECT_DOUBLE_EQ(m_run->UnitsToInches(item.value), item.inches) << item.unit;
    }
  }
}

TEST_F(UnitConversionsTest, UnitScaleAndUnknownUnits) {
  m_run->UnitScale = 2.0;
  m_run->Unit = 1;
  EXPECT_EQ(UnitToInches(1, 1.0), 2.0);
  EXPECT_EQ(m_run->InchesToUnits(2.0), 1.0);
  EXPECT_EQ(UnitToInches(7, 5.0), 5.0);  // no unit: value unchanged, scale ignored
  EXPECT_EQ(UnitToInches(0, 5.0), 5.0);
  m_run->Unit = 7;
  EXPECT_EQ(m_run->InchesToUnits(5.0), 5.0);
  EXPECT_EQ(m_run->GetUnitScale(), 2.0);
  m_run->UnitScale = 1.0;
  EXPECT_EQ(m_run->GetUnitScale(), 1.0);
  m_run->UnitScale = -2.0;
  EXPECT_EQ(m_run->GetUnitScale(), 1.0);
  EXPECT_EQ(GetEffectiveUnitScale(), 1.0);
  m_run->UnitScale = 0.5;
  EXPECT_EQ(GetEffectiveUnitScale(), 0.5);
}

TEST(LayersOfNewObjects, FollowFlagsAndLockedLayers) {
  FakeConfigServices services;
  FakeServicesScope scope(services);
  tv::ScriptedMessageBoxService boxes;
  tv::MessageBoxServiceScope boxScope(boxes);
  FakeLayerTable table;
  table.locked = {5, 6};
  services.layers = &table;
  CConfiguration c;
  c.CurrentLayer = 3;
  c.WarningLockLayerMakeCurrentAttempt = 0;

  SetHatchLayer(c, -1);
  EXPECT_EQ(c.UseCurrentLayerForHatches, 1);
  EXPECT_EQ(c.HatchLayer, 3);
  SetHatchLayer(c, 4);
  EXPECT_EQ(c.UseCurrentLayerForHatches, 0);
  EXPECT_EQ(c.HatchLayer, 4);

  SetDimensionLayer(c, -1);
  SetDimensionLayer(c, 5);  // locked: refused, the flag stays
  EXPECT_EQ(c.UseCurrentLayerForDims, 1);
  EXPECT_EQ(c.DimSettingsRecord.DimLayer, 3);

  c.CurrentLayer = 6;  // locked current layer: the flag is still set
  SetTextLayer(c, -1);
  EXPECT_EQ(c.UseCurrentLayerForText, 1);
  EXPECT_TRUE(boxes.Shown().empty());
}

}  // namespace
