// The object pick of the picking edit commands on the program harness: the
// nearest live object within the tolerance, the type and accept filters, the
// editable-layer pick, ties and points that cannot be picked.
#include "support/ProgramHarness.h"

#include "app/DrawingTransaction.h"
#include "commands/CCommand.h"
#include "commands/CCommandProcessor.h"
#include "commands/ObjectPick.h"
#include "config/CConfiguration.h"
#include "entities/CCircle.h"
#include "entities/CLine.h"
#include "util/EntityTypeCodes.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace object_pick_test {

constexpr quint32 kProbeId = 34953;

// Waits; the tests pick through it.
class CObjectPickProbeCommand : public CCommand {
  // Declares the runtime class data that RUNTIME_CLASS hands over at registration;
  // IMPLEMENT_SERIAL below defines it.
  DECLARE_SERIAL(CObjectPickProbeCommand)
};

IMPLEMENT_SERIAL(CObjectPickProbeCommand, CCommand, 1, ClassCategory::plain);

bool IsCircle(const CDrawObject& object) {
  return object.GetTypeCode() == EntityType::kCircle;
}

class ObjectPickTest : public testing::Test {
protected:
  // The command has to be registered before its name is typed. Typing it leaves the probe as the
  // current command, which Command() then hands to the picks.
  ObjectPickTest() {
    m_harness.RegisterCommand(QStringLiteral("OPK"), kProbeId, RUNTIME_CLASS(CObjectPickProbeCommand));
    m_harness.ShowWorld(CFRect(0.0, 0.0, 20.0, 15.0));
    m_harness.TypeCommand(QStringLiteral("OPK"));
  }

  // Relies on the probe still waiting. It uses EXPECT because ASSERT cannot be used in a function
  // that returns a value.
  const CCommand& Command() {
    const CCommand* command = m_harness.Processor().GetCurrentCommand();
    EXPECT_NE(command, nullptr);
    return *command;
  }
  // Ownership goes to the transaction. The returned pointer is borrowed and serves the tests
  // mainly to compare identity.
  CDrawObject* Add(std::unique_ptr<CDrawObject> object) {
    DrawingTransaction change(m_harness.Document(), kUndoAdd);
    CDrawObject* added = change.Add(std::move(object));
    change.Commit();
    return added;
  }
  // A horizontal line from x = 2 to x = 12, so for a pick between those ends the distance is just
  // the difference in y.
  CDrawObject* AddLine(double y, int layer) {
    CDrawObject* line = Add(std::make_unique<CLine>(CFPoint(2.0, y), CFPoint(12.0, y), layer, 0, 0, 0));
    return line;
  }

  ProgramHarness m_harness;
};

TEST_F(ObjectPickTest, TakesTheNearestLiveObjectWithinTheTolerance) {
  const int layer = GetConfiguration()->CurrentLayer;
  CDrawObject* low = AddLine(5.0, layer);
  CDrawObject* high = AddLine(5.04, layer);
  // At y = 5.03 the upper line is 0.01 away and the lower 0.03; at 5.01 it is the other way round.
  // Both are near enough, so distance decides.
  EXPECT_EQ(PickObjectAt(Command(), CFPoint(6.0, 5.03), {}), high);
  EXPECT_EQ(PickEditObjectAt(Command(), CFPoint(6.0, 5.01)), low);
  // Far from both, and beyond either end.
  EXPECT_EQ(PickObjectAt(Command(), CFPoint(6.0, 10.0), {}), nullptr);
  // The height matches exactly, but x = 18 is 6 beyond the end at 12: a line counts as a segment,
  // not as an endless line.
  EXPECT_EQ(PickEditObjectAt(Command(), CFPoint(18.0, 5.0)), nullptr);

  DrawingTransaction change(m_harness.Document(), kUndoErase);
  change.Erase(high);
  change.Commit();
  // The erased line would be at distance 0 here. The remaining one is 0.04 away and still within
  // the tolerance.
  EXPECT_EQ(PickObjectAt(Command(), CFPoint(6.0, 5.04), {}), low);
  EXPECT_EQ(PickEditObjectAt(Command(), CFPoint(6.0, 5.04)), low);
}

// Both lines lie at distance 0. A search that replaced its best hit on an equal distance would
// return the second one.
TEST_F(ObjectPickTest, AnEqualDistanceGoesToTheObjectDrawnFirst) {
  const int layer = GetConfiguration()->CurrentLayer;
  CDrawObject* first = AddLine(5.0, layer);
  AddLine(5.0, layer);
  EXPECT_EQ(PickObjectAt(Command(), CFPoint(6.0, 5.0), {}), first);
  EXPECT_EQ(PickEditObjectAt(Command(), CFPoint(6.0, 5.0)), first);
}

TEST_F(ObjectPickTest, TypeListAndAcceptTestNarrowWhatCompetes) {
  const int layer = GetConfiguration()->CurrentLayer;
  CDrawObject* line = AddLine(5.0, layer);
  // The circle passes a little further from the pick than the line.
  CDrawObject* circle = Add(std::make_unique<CCircle>(CFPoint(6.0, 3.0), CFPoint(6.0, 5.03), layer, 0, 0, 0));
  // The line is at distance 0 and the circle at 0.03, so without a filter the line wins.
  const CFPoint pick(6.0, 5.0);
  EXPECT_EQ(PickObjectAt(Command(), pick, {}), line);
  // The filter must act before distances are compared. Finding the nearest object first and then
  // testing its type would give nothing here.
  EXPECT_EQ(PickObjectAt(Command(), pick, {EntityType::kCircle}), circle);
  EXPECT_EQ(PickObjectAt(Command(), pick, {EntityType::kArc, EntityType::kCircle}), circle);
  EXPECT_EQ(PickObjectAt(Command(), pick, {EntityType::kArc}), nullptr);
  EXPECT_EQ(PickObjectAt(Command(), pick, {}, IsCircle), circle);
  // The type list and the accept test must both agree: the line fails the test and the circle is
  // not in the list.
  EXPECT_EQ(PickObjectAt(Command(), pick, {EntityType::kLine}, IsCircle), nullptr);
}

TEST_F(ObjectPickTest, TheEditPickSkipsObjectsOnLayersTheCommandMayNotEdit) {
  m_harness.Set(&CConfiguration::AllLayerEdit, 0);
  const int current = GetConfiguration()->CurrentLayer;
  // Gives a layer that differs from the current one whichever that is: 6 if it is 5, otherwise 5.
  const int other = current == 5 ? 6 : 5;
  CDrawObject* editable = AddLine(5.04, current);
  CDrawObject* locked = AddLine(5.0, other);
  // If the line had landed on the current layer, the rest of the test would prove nothing.
  ASSERT_EQ(locked->GetLayer(), other);
  EXPECT_EQ(PickObjectAt(Command(), CFPoint(6.0, 5.0), {}), locked);
  // The nearer line at distance 0 is passed over for the one 0.04 away, so a locked object does
  // not block the one behind it.
  EXPECT_EQ(PickEditObjectAt(Command(), CFPoint(6.0, 5.0)), editable);
  m_harness.Set(&CConfiguration::AllLayerEdit, 1);
  EXPECT_EQ(PickEditObjectAt(Command(), CFPoint(6.0, 5.0)), locked);
}

// Comparisons with NaN are false, so a search that only rejects distances above the tolerance
// would let such a point through. The line at y = 5 is there to be picked wrongly.
TEST_F(ObjectPickTest, APointThatIsNotANumberPicksNothing) {
  AddLine(5.0, GetConfiguration()->CurrentLayer);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  for (const CFPoint& point : {CFPoint(nan, 5.0), CFPoint(6.0, nan), CFPoint(inf, 5.0)}) {
    EXPECT_EQ(PickObjectAt(Command(), point, {}), nullptr);
    EXPECT_EQ(PickEditObjectAt(Command(), point), nullptr);
  }
}

}  // namespace object_pick_test
