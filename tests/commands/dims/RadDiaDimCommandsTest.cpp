// The radial and diameter dimension commands through the program harness:
// each command's road from a picked arc or circle, or from a typed centre and
// circle point, gives a dimension of its kind with the expected vertices on
// the dimension layer in one undo level; the text step keeps, replaces or
// drops the measured value; a pick of anything else is refused.
#include "support/ProgramHarness.h"

#include "app/DrawingTransaction.h"
#include "commands/CCommandProcessor.h"
#include "commands/dims/RadDiaDimCommands.h"
#include "drawing/CUndoManager.h"
#include "entities/CArc.h"
#include "entities/CCircle.h"
#include "entities/CLayerTable.h"
#include "entities/CLine.h"
#include "entities/CRadDiaDim.h"
#include "util/EntityTypeCodes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace rad_dia_dim_commands_test {

constexpr double kTolerance = 1e-6;
// The fixture stores this as the dimension layer and turns UseCurrentLayerForDims off. Dimensions
// are therefore expected here, while the circles, arcs and lines they measure are drawn on the
// current layer.
constexpr int kDimLayer = 3;

// A test first puts its geometry into the drawing with Add, then runs a command by picks and typed
// input, and at last reads the result from Dimensions().back(). That order matters, as a picked
// road needs the circle or arc to be there already.
class RadDiaDimCommandsTest : public ::testing::Test {
protected:
  RadDiaDimCommandsTest() {
    m_harness.Set(&CConfiguration::Unit, 1);
    m_harness.Set(&CConfiguration::UnitScale, 1.0);
    m_harness.Set(&CConfiguration::ManualEntryMode, 1);
    DimSettings settings;
    settings.DimLayer = kDimLayer;
    m_harness.Set(&Settings::DimSettingsRecord, settings);
    m_harness.Set(&Settings::UseCurrentLayerForDims, 0);
    m_harness.ShowWorld(CFRect(-30.0, -30.0, 30.0, 30.0));
  }

  CCommand* Running() { return m_harness.Processor().GetCurrentCommand(); }
  int UndoLevel() { return m_harness.Document().GetUndoManager().GetLevel(); }

  std::vector<CRadDiaDim*> Dimensions() {
    std::vector<CRadDiaDim*> found;
    for (int i = 0; i < m_harness.ObjectCount(); ++i)
      if (auto* dim = dynamic_cast<CRadDiaDim*>(m_harness.Objects().GetAt(i)); dim && !dim->IsErased())
        found.push_back(dim);
    return found;
  }

  void Enter(const std::vector<QString>& inputs) {
    for (const QString& input : inputs)
      m_harness.Type(input + QLatin1Char('\r'));
  }

  // Takes over the object and commits it in a transaction of its own. A test that compares undo
  // levels must therefore read its starting level after this call, not before it.
  void Add(std::unique_ptr<CDrawObject> object) {
    DrawingTransaction change(&m_harness.Document(), kUndoAdd);
    change.Add(std::move(object));
    change.Commit();
  }
  void AddCircle() {
    Add(std::make_unique<CCircle>(CFPoint(0, 0), CFPoint(5, 0), GetConfiguration()->CurrentLayer, 0, 0, 0));
  }
  void AddArc() {
    // A half circle of radius 10 about the origin, counter-clockwise from (10, 0) over the top.
    // The points are start, middle and end, in the order GetArcXData is expected to give them
    // back.
    Add(std::make_unique<CArc>(CFPoint(10, 0), CFPoint(0, 10), CFPoint(-10, 0),
                               GetConfiguration()->CurrentLayer, 0, 0, 0));
  }

  // Clicks the circle, each time at another point: a click where the mouse
  // already is would reuse the cursor point the last command left.
  void PickCircle() {
    // The counter goes up before it is used, so the first pick is at 0.5 radians, about (4.39,
    // 2.40), and the next at 1.0. A multiple of 0.5 never completes an exact turn, so no point
    // comes twice.
    const double angle = 0.5 * ++m_picks;
    m_harness.Click({5.0 * std::cos(angle), 5.0 * std::sin(angle)});
  }

  ProgramHarness m_harness;
  int m_picks = 0;
};

void ExpectPoints(const std::vector<CFPoint>& actual, const std::vector<CFPoint>& expected) {
  // The size check keeps the loop from reading past the shorter list. Being fatal, it leaves this
  // helper only; the calling test goes on.
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(actual[i].x, expected[i].x, kTolerance);
    EXPECT_NEAR(actual[i].y, expected[i].y, kTolerance);
  }
}

// The three vertices are, in order, the centre, the point on the circle and the placement point.
void ExpectVertices(const CDrawObject& dim, const std::vector<CFPoint>& expected) {
  ExpectPoints({dim.Vertex(0), dim.Vertex(1), dim.Vertex(2)}, expected);
}

TEST_F(RadDiaDimCommandsTest, EachCommandPlacesItsKindOnTheDimensionLayer) {
  AddCircle();
  struct Case {
    const char* code;
    // After a pick two inputs are left: a bare Enter that accepts "#", and the placement. By
    // centre there are four: centre, circle point, Enter and placement. With a picked circle of
    // radius 5, the placement (-7, 0) moves vertex 1 to (-5, 0); by centre it stays at (3, 4)
    // although the placement is (10, 0).
    std::vector<QString> inputs;  // typed after the command code
    bool pickCircle;              // the circle is clicked first
    bool radial;
    std::vector<CFPoint> vertices;
  } const cases[] = {
      // Picked: vertex 1 lies on the circle towards the placement point.
      {"RX", {"", "0,20"}, true, true, {{0, 0}, {0, 5}, {0, 20}}},
      {"IX", {"", "0,20"}, true, false, {{0, 0}, {0, 5}, {0, 20}}},
      {"RX", {"", "-7,0"}, true, true, {{0, 0}, {-5, 0}, {-7, 0}}},
      // A placement on the centre counts as direction 0.
      {"IX", {"", "0,0"}, true, false, {{0, 0}, {5, 0}, {0, 0}}},
      // By centre: vertex 1 is the point given.
      {"RY", {"0,0", "3,4", "", "10,0"}, false, true, {{0, 0}, {3, 4}, {10, 0}}},
      {"IY", {"0,0", "3,4", "", "10,0"}, false, false, {{0, 0}, {3, 4}, {10, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    const int level = UndoLevel();
    const size_t before = Dimensions().size();
    m_harness.TypeCommand(QString::fromLatin1(c.code));
    if (c.pickCircle)
      PickCircle();
    Enter(c.inputs);
    EXPECT_EQ(Running(), nullptr);
    ASSERT_EQ(Dimensions().size(), before + 1);
    const CRadDiaDim& dim = *Dimensions().back();
    ExpectVertices(dim, c.vertices);
    EXPECT_EQ(dim.IsRadial(), c.radial);
    EXPECT_EQ(dim.GetTypeCode(), c.radial ? EntityType::kRadialDimension : EntityType::kDiameterDimension);
    EXPECT_EQ(dim.GetLayer(), kDimLayer);
    EXPECT_TRUE(dim.GetOverride().isEmpty());
    EXPECT_EQ(UndoLevel(), level + 1);
  }
  // Index 4 is the fifth case, RY with the circle point (3, 4), whose radius is sqrt(9 + 16) = 5.
  // The index holds because the drawing had no dimensions at first and each round added one.
  EXPECT_NEAR(Dimensions()[4]->GetRadius(), 5.0, kTolerance);
}

TEST_F(RadDiaDimCommandsTest, RadialOnAnArcKeepsTheArcsThreePoints) {
  AddArc();
  m_harness.TypeCommand(QStringLiteral("RX"));
  m_harness.Click({10.0 * std::cos(1.0), 10.0 * std::sin(1.0)});
  ASSERT_NE(Running(), nullptr);
  ASSERT_EQ(Running()->GetStep(), 1);
  EXPECT_EQ(m_harness.Processor().GetInputText(), QStringLiteral("#"));
  EXPECT_TRUE(Running()->GetTitle().startsWith(QStringLiteral("Radial Dimension  # = ")));
  // The command already holds its dimension at the text step, before anything is added to the
  // drawing. The placement there is the arc's middle (0, 10), not the clicked point at one radian.
  const CRadDiaDim* pending = static_cast<CRadDimCommand*>(Running())->GetDimension();
  ASSERT_NE(pending, nullptr);
  // Before any drag the placement is the arc's middle.
  ExpectVertices(*pending, {{0, 0}, {0, 10}, {0, 10}});
  Enter({"", "-20,0"});
  ASSERT_EQ(Running(), nullptr);
  const CRadDiaDim& dim = *Dimensions().back();
  ExpectVertices(dim, {{0, 0}, {-10, 0}, {-20, 0}});
  CFPoint start, middle, end;
  ASSERT_TRUE(dim.GetArcXData(start, middle, end));
  ExpectPoints({start, middle, end}, {{10, 0}, {0, 10}, {-10, 0}});

  // A circle's dimension carries no arc points.
  AddCircle();
  m_harness.TypeCommand(QStringLiteral("RX"));
  // This point lies on the new circle and away from the arc, which has no part below y = 0, so the
  // pick cannot take the arc again.
  m_harness.Click({0.0, -5.0});
  Enter({"", "0,20"});
  EXPECT_FALSE(Dimensions().back()->GetArcXData(start, middle, end));
}

TEST_F(RadDiaDimCommandsTest, TextStepKeepsReplacesOrDropsTheValue) {
  AddCircle();
  struct Case {
    const char* code;
    const char* typed;  // replaces the "#" template
    const char* override;
    const char* prefix;
    const char* suffix;
  } const cases[] = {
      {"RX", "#", "", "", ""},         {"RX", "", "&", "", ""},  // an emptied line: no text
      {"IX", "", "", "", ""},                                    // the diameter keeps the measured value
      {"RX", "R=#mm", "", "R=", "mm"}, {"IX", "TYP", "TYP", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.code) + " " + c.typed);
    m_harness.TypeCommand(QString::fromLatin1(c.code));
    PickCircle();
    // The backspace clears the template first. An emptied line is where the two kinds differ: RX
    // stores "&" and shows no text, whereas IX falls back to an empty override and so to the
    // measured value.
    m_harness.Type(QStringLiteral("\b") + QString::fromLatin1(c.typed) + QLatin1Char('\r'));
    ASSERT_NE(Running(), nullptr);
    EXPECT_EQ(Running()->GetStep(), 2);
    Enter({"0,20"});
    ASSERT_EQ(Running(), nullptr);
    const CRadDiaDim& dim = *Dimensions().back();
    EXPECT_EQ(dim.GetOverride(), QString::fromLatin1(c.override));
    EXPECT_EQ(dim.GetPrefix(), QString::fromLatin1(c.prefix));
    EXPECT_EQ(dim.GetSuffix(), QString::fromLatin1(c.suffix));
  }
}

TEST_F(RadDiaDimCommandsTest, AClickAtTheTextStepTakesTheLineOnlyForRadial) {
  AddCircle();
  for (const char* code : {"RX", "IX"}) {
    SCOPED_TRACE(code);
    m_harness.TypeCommand(QString::fromLatin1(code));
    m_harness.Click({0.0, -5.0});
    // No Enter follows, so "40" is still in the input line when the mouse is clicked. That click
    // ends the text step without placing anything: RX keeps "40" as its override and IX drops it.
    // The placement needs the second click.
    m_harness.Type(QStringLiteral("\b40"));
    m_harness.Click({0.0, 20.0});
    ASSERT_NE(Running(), nullptr);
    EXPECT_EQ(Running()->GetStep(), 2);
    m_harness.Click({0.0, 20.0});
    ASSERT_EQ(Running(), nullptr);
    EXPECT_EQ(Dimensions().back()->GetOverride(), QString::fromLatin1(code[0] == 'R' ? "40" : ""));
  }
}

TEST_F(RadDiaDimCommandsTest, APickOfAnythingElseIsRefusedAndPickedAgain) {
  Add(std::make_unique<CLine>(CFPoint(-20, 15), CFPoint(20, 15), GetConfiguration()->CurrentLayer, 0, 0, 0));
  AddCircle();
  for (const char* code : {"RX", "IX"}) {
    SCOPED_TRACE(code);
    m_harness.TypeCommand(QString::fromLatin1(code));
    // The first pick hits the line, the second hits nothing. Both must leave the command at step
    // 0, still able to accept the circle picked next.
    for (const CFPoint& pick : {CFPoint(0, 15), CFPoint(25, -25)}) {
      m_harness.Click(pick);
      ASSERT_NE(Running(), nullptr);
      EXPECT_EQ(Running()->GetStep(), 0);
    }
    m_harness.Click({0.0, -5.0});
    EXPECT_EQ(Running()->GetStep(), 1);
    m_harness.PressEscape();
    EXPECT_EQ(Running(), nullptr);
  }
  EXPECT_TRUE(Dimensions().empty());
}

TEST_F(RadDiaDimCommandsTest, AHiddenDimensionLayerIsWarnedOfOnlyByTheRadialCommands) {
  m_harness.Document().GetLayerTable().SetDisplayed(kDimLayer, false);
  const QString warning = QStringLiteral("[!!!Warning!!! Dimension Layer is Hidden.]");
  struct Case {
    const char* code;
    bool warns;
  } const cases[] = {{"RX", true}, {"RY", true}, {"IX", false}, {"IY", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    m_harness.TypeCommand(QString::fromLatin1(c.code));
    ASSERT_NE(Running(), nullptr);
    // Compares two truth values, so it fails both when a radial command stays silent and when a
    // diameter command shows the warning.
    EXPECT_EQ(Running()->GetOptionLine() == warning, c.warns);
    m_harness.PressEscape();
  }
  // The command goes on and puts the dimension there.
  m_harness.TypeCommand(QStringLiteral("RY"));
  Enter({"0,0", "3,4", "", "10,0"});
  ASSERT_EQ(Dimensions().size(), 1u);
  EXPECT_EQ(Dimensions()[0]->GetLayer(), kDimLayer);
}

}  // namespace rad_dia_dim_commands_test
