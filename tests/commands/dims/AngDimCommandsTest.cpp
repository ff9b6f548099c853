// The angular and arc-length dimension commands through the program harness:
// each mode's road gives the expected dimensions (vertices, texts, one undo
// level each), the mode is fixed when the command first needs it, the text
// follows the cursor along the arc, and "AD" measures a whole arc or a part
// of it with the location on the radius through the measured arc's middle.
#include "support/ProgramHarness.h"

#include "app/DrawingTransaction.h"
#include "commands/CCommandProcessor.h"
#include "commands/dims/AngDimCommands.h"
#include "drawing/CUndoManager.h"
#include "entities/CAngDim.h"
#include "entities/CArc.h"
#include "entities/CCircle.h"
#include "geometry/LinesArcs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace ang_dim_commands_test {

// Applied to each axis on its own. Points typed with nine decimals are rounded by at most 5e-10,
// far inside this bound.
constexpr double kTolerance = 1e-6;

class AngDimCommandsTest : public ::testing::Test {
protected:
  // Puts every test on the same footing: single mode, whole-arc measuring and default dimension
  // settings, so a test changes just the setting it is about. ManualEntryMode 1 makes typed points
  // absolute, and the shown world holds every point the tests click.
  AngDimCommandsTest() {
    m_harness.Set(&CConfiguration::Unit, 1);
    m_harness.Set(&CConfiguration::UnitScale, 1.0);
    m_harness.Set(&CConfiguration::ManualEntryMode, 1);
    m_harness.Set(&Settings::DimSettingsRecord, DimSettings());
    m_harness.Set(&Settings::DimMode, 0);
    m_harness.Set(&Settings::ArcLengthDimEndPointMode, 0);
    m_harness.Set(&Settings::UseCurrentLayerForDims, 0);
    m_harness.ShowWorld(CFRect(-20.0, -20.0, 20.0, 20.0));
  }

  CCommand* Running() { return m_harness.Processor().GetCurrentCommand(); }
  // A reference into the live settings, so a write through it is what the next command reads.
  DimSettings& Record() { return GetSettingValues()->DimSettingsRecord; }
  int UndoLevel() { return m_harness.Document().GetUndoManager().GetLevel(); }

  // Lists the dimensions in drawing order, leaving out erased ones, so one that was undone is not
  // mistaken for a result. The pointers stay owned by the drawing; ask again after it changes.
  std::vector<CAngDim*> Dimensions() {
    std::vector<CAngDim*> found;
    for (int i = 0; i < m_harness.ObjectCount(); ++i)
      if (auto* dim = dynamic_cast<CAngDim*>(m_harness.Objects().GetAt(i)); dim && !dim->IsErased())
        found.push_back(dim);
    return found;
  }

  // Ends each entry with a carriage return, so an empty string is a bare Enter and a leading "\b"
  // first deletes the last character already on the input line.
  void Enter(const std::vector<QString>& inputs) {
    for (const QString& input : inputs)
      m_harness.Type(input + QLatin1Char('\r'));
  }

  // The middle may be any point on the arc between its ends: (10,0), (0,10), (-10,0) gives the
  // upper half of the circle of radius 10 about the origin.
  void AddArc(const CFPoint& start, const CFPoint& middle, const CFPoint& end) {
    DrawingTransaction change(&m_harness.Document(), kUndoAdd);
    change.Add(std::make_unique<CArc>(start, middle, end, GetConfiguration()->CurrentLayer, 0, 0, 0));
    change.Commit();
  }

  ProgramHarness m_harness;
};

// Compares only as many vertices as are expected, so a list of three leaves the location, vertex
// 3, unchecked. Vertex 0 is the centre, 1 and 2 are the ray points.
void ExpectVertices(const CDrawObject& dim, const std::vector<CFPoint>& expected) {
  for (int i = 0; i < int(expected.size()); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(dim.Vertex(i).x, expected[i].x, kTolerance);
    EXPECT_NEAR(dim.Vertex(i).y, expected[i].y, kTolerance);
  }
}

TEST_F(AngDimCommandsTest, SingleModeTextStepKeepsPrefixSuffixOrOverride) {
  struct Case {
    const char* typed;  // replaces the "#" template
    const char* override;
    const char* prefix;
    const char* suffix;
  } const cases[] = {
      {"", "", "", ""},  // Enter on an emptied line keeps the measured value
      {"#", "", "", ""},
      {"A=#deg", "", "A=", "deg"},
      {"45 TYP", "45 TYP", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // Read anew for each case, because the dimensions of earlier cases stay in the drawing and
    // keep their levels.
    const int level = UndoLevel();
    m_harness.TypeCommand(QStringLiteral("AX"));
    // Vertex, first ray, second ray and location; the text step then opens with its template on
    // the input line.
    Enter({"0,0", "10,0", "0,10", "5,5"});
    EXPECT_EQ(m_harness.Processor().GetInputText(), QStringLiteral("#"));
    EXPECT_TRUE(Running()->GetTitle().startsWith(QStringLiteral("Angular Dimension  # = ")));
    // The backspace removes the one-character template before the case's text goes in. Text around
    // a "#" splits into prefix and suffix, so "A=#deg" gives "A=" and "deg"; "45 TYP" has no "#"
    // and becomes the override whole.
    m_harness.Type(QStringLiteral("\b") + QString::fromLatin1(c.typed) + QLatin1Char('\r'));
    m_harness.ProcessEvents();
    EXPECT_EQ(Running(), nullptr);
    const CAngDim& dim = *Dimensions().back();
    ExpectVertices(dim, {{0, 0}, {10, 0}, {0, 10}, {5, 5}});
    EXPECT_EQ(dim.GetOverride(), QString::fromLatin1(c.override));
    EXPECT_EQ(dim.GetPrefix(), QString::fromLatin1(c.prefix));
    EXPECT_EQ(dim.GetSuffix(), QString::fromLatin1(c.suffix));
    EXPECT_EQ(UndoLevel(), level + 1);
  }
}

TEST_F(AngDimCommandsTest, AClickAtTheTextStepPlacesTheDimension) {
  m_harness.TypeCommand(QStringLiteral("AX"));
  m_harness.Click({0.0, 0.0});
  m_harness.Click({10.0, 0.0});
  m_harness.Click({0.0, 10.0});
  m_harness.Click({5.0, 5.0});
  ASSERT_NE(Running(), nullptr);
  EXPECT_EQ(Running()->GetStep(), CAngDimModeCommand::kTextStep);
  m_harness.Click({7.0, 7.0});
  EXPECT_EQ(Running(), nullptr);
  ASSERT_EQ(Dimensions().size(), 1u);
  // No override means the click accepted the template, as Enter would, and the measured value is
  // shown.
  EXPECT_TRUE(Dimensions()[0]->GetOverride().isEmpty());
}

TEST_F(AngDimCommandsTest, PartitionedChainStartsOnTheLastRayAtTheFirstRadius) {
  m_harness.Set(&Settings::DimMode, 1);
  m_harness.TypeCommand(QStringLiteral("AX"));
  Enter({"0,0"});
  // The mode was chosen at the first point; a change now has no effect.
  GetSettingValues()->DimMode = 0;
  // The first dimension takes two rays, a location and Enter for its text. After that a ray and
  // Enter are enough, since the location is worked out from the first one.
  Enter({"10,0", "0,10", "5,5", "", "-10,0", "", "0,-10", ""});
  ASSERT_NE(Running(), nullptr);  // the chain goes on until it is ended
  m_harness.PressEscape();
  const std::vector<CAngDim*> dims = Dimensions();
  ASSERT_EQ(dims.size(), 3u);
  ExpectVertices(*dims[0], {{0, 0}, {10, 0}, {0, 10}, {5, 5}});
  // The first location lies at radius √50, about 7.07. The same radius at 135°, halfway between
  // the rays at 90° and 180°, gives (-5,5); the third dimension gets (-5,-5) at 225° likewise.
  ExpectVertices(*dims[1], {{0, 0}, {0, 10}, {-10, 0}, {-5, 5}});
  ExpectVertices(*dims[2], {{0, 0}, {-10, 0}, {0, -10}, {-5, -5}});
  for (const CAngDim* dim : dims) {
    EXPECT_EQ(dim->GetDimSettings().TextOffsetX, 0.0);
    EXPECT_EQ(dim->GetDimSettings().TextOffsetY, 0.0);
  }
  // Separate levels let each link of the chain be undone by itself.
  EXPECT_NE(dims[1]->GetUndoLevel(), dims[2]->GetUndoLevel());
}

TEST_F(AngDimCommandsTest, CumulativeChainMeasuresEveryRayFromTheFirst) {
  m_harness.Set(&Settings::DimMode, 2);
  m_harness.TypeCommand(QStringLiteral("AX"));
  // Unlike the partitioned chain, each further dimension asks for its own location: "-10,0" is the
  // ray, "-4,4" the location, and the lone backspace empties the text line before Enter.
  Enter({"0,0", "10,0", "0,10", "5,5", "\bA=#", "-10,0", "-4,4", "\b"});
  // After each placement the next click gives the next ray.
  EXPECT_EQ(Running()->GetStep(), 2);
  m_harness.PressEscape();
  EXPECT_EQ(Running(), nullptr);
  const std::vector<CAngDim*> dims = Dimensions();
  ASSERT_EQ(dims.size(), 2u);
  ExpectVertices(*dims[0], {{0, 0}, {10, 0}, {0, 10}, {5, 5}});
  ExpectVertices(*dims[1], {{0, 0}, {10, 0}, {-10, 0}, {-4, 4}});
  EXPECT_EQ(dims[0]->GetPrefix(), QStringLiteral("A="));
  // The typed prefix carries on; an emptied line gives no text at all.
  EXPECT_EQ(dims[1]->GetPrefix(), QStringLiteral("A="));
  EXPECT_EQ(dims[1]->GetOverride(), QStringLiteral("&"));
}

TEST_F(AngDimCommandsTest, ModeOutsideTheThreeRunsAsSingle) {
  m_harness.Set(&Settings::DimMode, 7);
  m_harness.TypeCommand(QStringLiteral("AX"));
  // The same entries as for a single dimension. A chain would still be running after the last
  // Enter, so the null command below tells the modes apart.
  Enter({"0,0", "10,0", "0,10", "5,5", ""});
  EXPECT_EQ(Running(), nullptr);
  EXPECT_EQ(Dimensions().size(), 1u);
}

TEST_F(AngDimCommandsTest, UncenteredTextFollowsTheCursorAlongTheArc) {
  struct Case {
    const char* name;
    int centered;
    CFPoint location;
    bool moved;
  } const cases[] = {
      {"off", 0, {3.0, 4.0}, true},
      {"on", 1, {3.0, 4.0}, false},
      // A location on the second ray point keeps the configured offset.
      {"at the ray point", 0, {0.0, 10.0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set before the command starts, so the new dimension is made with it.
    Record().TextCentered = c.centered;
    m_harness.TypeCommand(QStringLiteral("AX"));
    Enter({"0,0", "10,0", "0,10"});
    // The cursor is brought to the location before the same point is typed, as the text follows
    // the cursor. For (3,4) the arc has radius 5 and its middle at 45° is about (3.536,3.536), so
    // the offset becomes about (-0.536,0.464).
    m_harness.MoveTo(c.location);
    Enter({QStringLiteral("%1,%2").arg(c.location.x).arg(c.location.y), ""});
    const CAngDim& dim = *Dimensions().back();
    const DimArcPoints arc = dim.ComputeArcPoints();
    const DimSettings& settings = dim.GetDimSettings();
    if (c.moved) {
      // The text's reference, the arc's middle, moves onto the location.
      EXPECT_NEAR(arc.middle.x + settings.TextOffsetX, c.location.x, kTolerance);
      EXPECT_NEAR(arc.middle.y + settings.TextOffsetY, c.location.y, kTolerance);
    } else {
      EXPECT_EQ(settings.TextOffsetX, 0.0);
      EXPECT_EQ(settings.TextOffsetY, 0.0);
    }
  }
}

TEST_F(AngDimCommandsTest, ArcLengthOfAWholeArcLiesOnTheRadiusThroughItsMiddle) {
  // A current width other than 0 gives the width check below its meaning: the dimension must not
  // take it over.
  m_harness.Set(&Settings::LineWidth, 3);
  AddArc({10, 0}, {0, 10}, {-10, 0});
  struct Case {
    // In radians; 1.2 and 2.0 lie on either side of the arc's middle at about 1.57, so the result
    // must not depend on which half is picked.
    double pickAngle;  // where the arc is picked
    CFPoint click;
  } const cases[] = {{1.2, {0, 15}}, {2.0, {15, 0}}};
  for (const Case& c : cases) {
    const CFPoint& click = c.click;
    SCOPED_TRACE(click.x);
    m_harness.TypeCommand(QStringLiteral("AD"));
    EXPECT_EQ(Running()->GetTitle(), QStringLiteral("Arc Length Dimension"));
    m_harness.Click({10.0 * std::cos(c.pickAngle), 10.0 * std::sin(c.pickAngle)});
    // Picking the arc goes straight to the location step, because both end points come from the
    // arc itself.
    ASSERT_EQ(Running()->GetStep(), 3);
    // The cast holds only while "AD" is the running command, and the pointer is not used once the
    // location has been entered and the command has ended.
    const CAngDim* pending = static_cast<CArcLengthDimCommand*>(Running())->GetDimension();
    ASSERT_NE(pending, nullptr);
    // The location follows the cursor from here; the arc's middle stays stored.
    ExpectVertices(*pending, {{0, 0}, {10, 0}, {-10, 0}});
    EXPECT_EQ(pending->GetDimSettings().ArcPointX, 0.0);
    EXPECT_EQ(pending->GetDimSettings().ArcPointY, 10.0);
    Enter({QStringLiteral("%1,%2").arg(click.x).arg(click.y)});
    EXPECT_EQ(Running(), nullptr);
    const CAngDim& dim = *Dimensions().back();
    // Only the click's distance from the centre counts: (15,0) is 15 away, so the location still
    // lands on (0,15), above the arc's middle.
    ExpectVertices(dim, {{0, 0}, {10, 0}, {-10, 0}, {0, 15}});
    EXPECT_EQ(dim.GetDimSettings().ArcLengthMode, 1);
    EXPECT_EQ(dim.GetDimSettings().ArcPointSet, 1);
    EXPECT_EQ(dim.GetWidth(), 0);
    // Takes the dimension away again, so the next case picks on a drawing that holds just the arc.
    // The reference above must not be used after this.
    ASSERT_TRUE(m_harness.Document().UndoLastLevel(false));
  }
}

TEST_F(AngDimCommandsTest, ArcLengthBetweenTwoPointsInEitherOrder) {
  AddArc({10, 0}, {0, 10}, {-10, 0});
  const CFPoint a(10.0 * std::cos(0.5), 10.0 * std::sin(0.5));
  const CFPoint b(10.0 * std::cos(2.0), 10.0 * std::sin(2.0));
  for (const bool reversed : {false, true}) {
    SCOPED_TRACE(reversed);
    // The first pass leaves 1 stored, so without this reset the second would not start from
    // whole-arc measuring.
    GetSettingValues()->ArcLengthDimEndPointMode = 0;
    m_harness.TypeCommand(QStringLiteral("AD"));
    m_harness.Type(QStringLiteral("e"));
    EXPECT_EQ(Running()->GetTitle(), QStringLiteral("Arc Length Dimension  between two points"));
    // Stored only once a dimension is placed.
    EXPECT_EQ(GetSettingValues()->ArcLengthDimEndPointMode, 0);
    // 2.5 lies outside the measured part from 0.5 to 2.0 and 1.2 inside it: the pick chooses the
    // arc, not the part.
    const double pick = reversed ? 2.5 : 1.2;
    m_harness.Click({10.0 * std::cos(pick), 10.0 * std::sin(pick)});
    ASSERT_EQ(Running()->GetStep(), 1);
    const CFPoint first = reversed ? b : a;
    const CFPoint second = reversed ? a : b;
    Enter({QStringLiteral("%1,%2").arg(first.x, 0, 'f', 9).arg(first.y, 0, 'f', 9),
           QStringLiteral("%1,%2").arg(second.x, 0, 'f', 9).arg(second.y, 0, 'f', 9), "0,20"});
    EXPECT_EQ(Running(), nullptr);
    const CAngDim& dim = *Dimensions().back();
    // The end points are stored in the arc's own direction, a before b, even when b was entered
    // first.
    ExpectVertices(dim, {{0, 0}, a, b});
    // The middle of the measured part, at the clicked radius.
    EXPECT_NEAR(dim.Vertex(3).x, 20.0 * std::cos(1.25), 1e-4);
    // Halfway between 0.5 and 2.0 is 1.25, and "0,20" is 20 from the centre, so the location is
    // about (6.31,18.98).
    EXPECT_NEAR(dim.Vertex(3).y, 20.0 * std::sin(1.25), 1e-4);
    EXPECT_EQ(GetSettingValues()->ArcLengthDimEndPointMode, 1);
  }
}

TEST_F(AngDimCommandsTest, ArcLengthRefusesWhatIsNotAnArc) {
  DrawingTransaction change(&m_harness.Document(), kUndoAdd);
  change.Add(
      std::make_unique<CCircle>(CFPoint(0, 0), CFPoint(10, 0), GetConfiguration()->CurrentLayer, 0, 0, 0));
  change.Commit();
  m_harness.TypeCommand(QStringLiteral("AD"));
  // The first pick is on the circle, an object of the wrong kind; the second is about 4.24 from
  // the centre, where nothing is drawn. Both must leave the command waiting at its first step.
  for (const CFPoint& pick : {CFPoint(0, 10), CFPoint(3, 3)}) {
    m_harness.Click(pick);
    ASSERT_NE(Running(), nullptr);
    EXPECT_EQ(Running()->GetStep(), 0);
  }
  m_harness.PressEscape();
  EXPECT_TRUE(Dimensions().empty());
}

}  // namespace ang_dim_commands_test
