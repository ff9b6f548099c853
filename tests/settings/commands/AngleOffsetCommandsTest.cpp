// The bearing angle, label offset and snap offset commands on the program
// harness: the angles folded into one turn, the messages, ".SFA" switching an
// active angle off, and the label offset's pick starting by itself.
#include "settings/commands/AngleOffsetCommands.h"

#include "support/ProgramHarness.h"

#include "commands/CCommandProcessor.h"
#include "commands/SnapOffsetState.h"
#include "config/CConfiguration.h"
#include "entities/CLine.h"
#include "geometry/CFRect.h"
#include "platform/RuntimeClass.h"
#include "util/CommandIds.h"

#include <gtest/gtest.h>

#include <cmath>

namespace angle_offset_commands_test {
int g_distancePicks = 0;
}  // namespace angle_offset_commands_test

// Stands in for the two-point distance pick: counts its starts.
class CAngleOffsetTestDistancePick : public CCommand {
  DECLARE_SERIAL(CAngleOffsetTestDistancePick)

public:
  [[nodiscard]] bool IsTransparent() const override { return true; }
  bool Start() override {
    ++angle_offset_commands_test::g_distancePicks;
    return true;
  }
};
IMPLEMENT_SERIAL(CAngleOffsetTestDistancePick, CCommand, 1, ClassCategory::plain);

namespace angle_offset_commands_test {

constexpr double kRadiansPerDegree = 1.0 / 57.29577951308232;

class AngleOffsetCommandsTest : public testing::Test {
protected:
  AngleOffsetCommandsTest() {
    m_h.Set(&CConfiguration::BearingBaseAngle, 90.0 * kRadiansPerDegree);
    m_h.Set(&CConfiguration::BearingReferenceAngle, 90.0 * kRadiansPerDegree);
    m_h.Set(&CConfiguration::BearingLabelOffset, 0.1);
    m_h.Set(&CConfiguration::SnapOffsetDist, 1.0);
    m_h.Set(&CConfiguration::AngularDegree, 1);
    m_savedAngle = GetSnapOffsetState().angle;
    GetSnapOffsetState().angle = 0.0;
  }
  ~AngleOffsetCommandsTest() override { GetSnapOffsetState().angle = m_savedAngle; }
  AngleOffsetCommandsTest(const AngleOffsetCommandsTest&) = delete;
  AngleOffsetCommandsTest& operator=(const AngleOffsetCommandsTest&) = delete;

  CCommand* Running() { return m_h.Processor().GetCurrentCommand(); }
  bool Said(const QString& start) {
    for (const QString& line : m_h.Prompts()) {
      if (line.startsWith(start))
        return true;
    }
    return false;
  }

  ProgramHarness m_h;

private:
  double m_savedAngle = 0.0;
};

TEST_F(AngleOffsetCommandsTest, AnglesFoldIntoOneTurn) {
  struct Case {
    double typed;
    double stored;
  };
  for (const Case& c : {Case{-30, 330}, Case{720, 360}, Case{400, 40}, Case{45, 45}, Case{360, 360}}) {
    SCOPED_TRACE(c.typed);
    EXPECT_DOUBLE_EQ(NormalizeSettingDegrees(c.typed), c.stored);
  }
  m_h.TypeCommand(QStringLiteral("/BASEANG"));
  ASSERT_NE(Running(), nullptr);
  EXPECT_TRUE(Running()->GetPrompt().startsWith(QStringLiteral("Enter Base Angle (")));
  m_h.Type(QStringLiteral("-30\r"));
  EXPECT_EQ(Running(), nullptr);
  EXPECT_NEAR(GetConfiguration()->BearingBaseAngle, 330.0 * kRadiansPerDegree, 1e-12);
  EXPECT_TRUE(Said(QStringLiteral("Base Angle: ")));

  m_h.TypeCommand(QStringLiteral("/REFANG"));
  m_h.Type(QStringLiteral("720\r"));
  EXPECT_NEAR(GetConfiguration()->BearingReferenceAngle, 360.0 * kRadiansPerDegree, 1e-12);
  // Letters are no angle: the angle stays.
  m_h.TypeCommand(QStringLiteral("/REFANG"));
  m_h.Type(QStringLiteral("north\r"));
  EXPECT_NEAR(GetConfiguration()->BearingReferenceAngle, 360.0 * kRadiansPerDegree, 1e-12);
}

// A click on a line hands its direction (toward the end nearer the click)
// to the angle command, which stores it and ends; a click on nothing gives 0.
TEST_F(AngleOffsetCommandsTest, AClickOnALineTakesItsAngleAndEndsThePick) {
  m_h.Objects().Add(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(100, 100), 0, 0, 0, 0));
  m_h.Document().InvalidateExtents();
  m_h.ShowWorld(CFRect(-50, -50, 150, 150));
  struct Case {
    const char* code;
    CFPoint click;
    double degrees;
  };
  const Case cases[] = {
      {"/BASEANG", CFPoint(80, 80), 45.0},
      {"/REFANG", CFPoint(20, 20), 225.0},
      {"/BASEANG", CFPoint(20, 20), 225.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    m_h.TypeCommand(QString::fromLatin1(c.code));
    ASSERT_NE(Running(), nullptr);
    m_h.Click(c.click);
    m_h.ProcessEvents();
    EXPECT_EQ(Running(), nullptr) << "the pick ended";
    EXPECT_TRUE(m_h.Processor().IsIdle());
    const CConfiguration& conf = *GetConfiguration();
    const double stored = QLatin1String(c.code) == QLatin1String("/BASEANG") ? conf.BearingBaseAngle
                                                                            : conf.BearingReferenceAngle;
    EXPECT_NEAR(stored, c.degrees * kRadiansPerDegree, 1e-9);
  }
}

TEST_F(AngleOffsetCommandsTest, LabelOffsetAndSnapOffsets) {
  m_h.TypeCommand(QStringLiteral("/LABOFF"));
  ASSERT_NE(Running(), nullptr);
  EXPECT_EQ(Running()->GetTitle(), QStringLiteral("Bearing Label Offset"));
  m_h.Type(QStringLiteral("0.25\r"));
  EXPECT_EQ(Running(), nullptr);
  EXPECT_DOUBLE_EQ(GetConfiguration()->BearingLabelOffset, 0.25);
  EXPECT_TRUE(Said(QStringLiteral("Label offset: ")));

  // Left alone, the offset command starts its two-point distance pick.
  m_h.RegisterCommand(QStringLiteral(".D"), CommandIds::kDotD, RUNTIME_CLASS(CAngleOffsetTestDistancePick));
  g_distancePicks = 0;
  m_h.TypeCommand(QStringLiteral("/LABOFF"));
  m_h.AdvanceTimers(150);
  m_h.ProcessEvents();
  EXPECT_EQ(g_distancePicks, 1);
  m_h.Type(QStringLiteral("0.3\r"));
  EXPECT_DOUBLE_EQ(GetConfiguration()->BearingLabelOffset, 0.3);
  EXPECT_EQ(Running(), nullptr);

  m_h.SendMenuId(CommandIds::kDotSFD);
  m_h.Type(QStringLiteral("2.5\r"));
  EXPECT_DOUBLE_EQ(GetConfiguration()->SnapOffsetDist, 2.5);
  EXPECT_EQ(Running(), nullptr);

  // ".SFA" asks while no angle is set, and switches a set one off at once.
  m_h.SendMenuId(CommandIds::kDotSFA);
  ASSERT_NE(Running(), nullptr);
  m_h.Type(QStringLiteral("-45\r"));
  EXPECT_NEAR(GetSnapOffsetState().angle, 315.0 * kRadiansPerDegree, 1e-12);
  EXPECT_TRUE(Said(QStringLiteral("Snap Offset Angle: ")));
  m_h.SendMenuId(CommandIds::kDotSFA);
  EXPECT_EQ(Running(), nullptr);
  EXPECT_EQ(GetSnapOffsetState().angle, 0.0);
}

}  // namespace angle_offset_commands_test
