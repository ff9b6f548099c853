// The value picks behind "[D]", "[A]" and "[V]": from the steps that show the
// hint, the letter starts the pick, the points give the value, and the step
// takes it as typed; Escape leaves the step waiting. The answers read back
// the same whether a step reads decimal degrees or ddd.mmss.
#include "commands/CCommand.h"
#include "commands/CCommandProcessor.h"
#include "commands/ValuePickCommands.h"
#include "config/LengthUnits.h"
#include "config/Settings.h"
#include "drawing/EntryTexts.h"
#include "entities/CLine.h"
#include "app/DrawingTransaction.h"
#include "support/ProgramHarness.h"
#include "support/QStringPrinter.h"
#include "util/CommandIds.h"

#include <QScopeGuard>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <vector>

namespace {

// A distance step that shows whether a pick is still pending for it.
class CValuePickPendingProbe : public CCommand {
  DECLARE_SERIAL(CValuePickPendingProbe)

public:
  bool Start() override {
    SetDistancePickAllowed(true);
    return false;
  }
  bool OnTextInput(const QString& typed) override {
    QString text = typed;
    BeginTextInput(text);
    if (IsEscapeTyped())
      return false;
    GetDistanceInput(text, m_value);
    EndTextInput(text, 1);
    return true;
  }
  [[nodiscard]] bool IsPickPending() const { return m_distancePickPending; }
  [[nodiscard]] double Value() const { return m_value; }

private:
  double m_value = 0.0;
};

// An angle reader whose own angle mode is ddd.mmss, as the survey steps are.
class CValuePickDmsReader : public CCommand {
public:
  [[nodiscard]] int GetAngleMode() const override { return 1; }
};

// An angle step that reads ddd.mmss by its own mode, as the shot commands'
// steps do, and keeps the text it was given.
class CValuePickDmsStep : public CCommand {
  DECLARE_SERIAL(CValuePickDmsStep)

public:
  bool Start() override {
    SetAnglePickAllowed(true);
    return false;
  }
  [[nodiscard]] int GetAngleMode() const override { return 1; }
  bool OnTextInput(const QString& typed) override {
    m_typed = typed;
    GetAngleInput(typed, m_degrees);
    return true;
  }
  [[nodiscard]] const QString& Typed() const { return m_typed; }
  [[nodiscard]] double Degrees() const { return m_degrees; }

private:
  QString m_typed;
  double m_degrees = -1.0;
};

}  // namespace

IMPLEMENT_SERIAL(CValuePickPendingProbe, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CValuePickDmsStep, CCommand, 1, ClassCategory::plain);

namespace value_pick_commands_test {

constexpr quint32 kProbeId = 34613;
constexpr quint32 kDmsStepId = 39931;  // no command of the program
constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;
const char* const kSizeHint = "[D].show.distance.between.2.pts";
const char* const kAngleHint = "[A].show.2.pt.angle   [V].show.3.pt.angle";

class ValuePickCommandsTest : public ::testing::Test {
protected:
  ValuePickCommandsTest() {
    m_h.Set(&Settings::ManualEntryMode, 1);  // typed points are absolute
    m_h.Set(&Settings::OrthoMode, 0);
    m_h.Set(&Settings::Unit, 1);  // inches, the stored unit
    // What the steps below store, put back when the harness ends.
    const Settings& s = *GetSettingValues();
    m_h.Set(&Settings::GridSizeX, s.GridSizeX);
    m_h.Set(&Settings::GridSizeY, s.GridSizeY);
    m_h.Set(&Settings::TextSettingsRecord, s.TextSettingsRecord);
    m_h.Set(&Settings::ComponentScaleX, s.ComponentScaleX);
    m_h.Set(&Settings::ComponentScaleY, s.ComponentScaleY);
    m_h.Set(&Settings::ComponentRotate, s.ComponentRotate);
    m_h.Set(&Settings::FilletRadius, s.FilletRadius);
    m_h.Set(&Settings::OrthoAngle, s.OrthoAngle);
    m_h.Set(&Settings::BearingLabelOffset, s.BearingLabelOffset);
  }

  quint32 CurrentId() { return m_h.Processor().GetCurrentCommandId(); }
  void Enter(const QString& text) {
    m_h.Type(text + QLatin1Char('\r'));
    m_h.ProcessEvents();
  }
  void EnterPoints(const std::vector<CFPoint>& points) {
    for (const CFPoint& p : points)
      Enter(QStringLiteral("%1,%2").arg(p.x, 0, 'g', 17).arg(p.y, 0, 'g', 17));
  }

  ProgramHarness m_h;
};

TEST_F(ValuePickCommandsTest, TheLetterOfAStepsHintPicksItsValueFromPoints) {
  struct Case {
    const char* name;
    const char* code;
    const char* hint;    // the option line's, where the step has one
    const char* letter;  // typed as a key, without Enter
    quint32 pick;
    std::vector<CFPoint> points;
    const char* then;  // what the step asks after the value (its second value)
    std::function<double()> stored;
    double expected;
  };
  const Settings& s = *GetSettingValues();
  // clang-format off
  const Case cases[] = {
      {"grid size", "GS", kSizeHint, "D", CommandIds::kDotD, {{1, 1}, {4, 5}}, "\r", [&s] { return s.GridSizeY; }, 5.0},
      {"grid size, lower case", "GS", kSizeHint, "d", CommandIds::kDotD, {{1, 1}, {4, 5}}, "\r",
       [&s] { return s.GridSizeX; }, 5.0},
      {"text size, no hint shown", "TZ", nullptr, "D", CommandIds::kDotD, {{0, 0}, {3, 4}}, "",
       [&s] { return s.TextSettingsRecord.CharSize.cy; }, 5.0},
      {"fillet radius", "FR", kSizeHint, "D", CommandIds::kDotD, {{2, 1}, {2, 3.5}}, "",
       [&s] { return s.FilletRadius; }, 2.5},
      {"component scale", "CZ", kSizeHint, "D", CommandIds::kDotD, {{6, 2}, {6, 5}}, "\r",
       [&s] { return s.ComponentScaleY; }, 3.0},
      {"text angle, two points", "TR", nullptr, "A", CommandIds::kDotA, {{0, 0}, {1, 1}}, "",
       [&s] { return s.TextSettingsRecord.Angle * kDegreesPerRadian; }, 45.0},
      {"text angle, three points", "TR", nullptr, "V", CommandIds::kDotV, {{1, 0}, {0, 0}, {0, 1}}, "",
       [&s] { return s.TextSettingsRecord.Angle * kDegreesPerRadian; }, 90.0},
      {"text angle, three points the other way", "TR", nullptr, "V", CommandIds::kDotV,
       {{0, 1}, {0, 0}, {1, 0}}, "", [&s] { return s.TextSettingsRecord.Angle * kDegreesPerRadian; }, 270.0},
      {"component angle", "CR", kAngleHint, "A", CommandIds::kDotA, {{2, 2}, {1, 3}}, "",
       [&s] { return s.ComponentRotate * kDegreesPerRadian; }, 135.0},
      {"ortho angle, lower case", "OA", kAngleHint, "a", CommandIds::kDotA, {{5, 5}, {2, 5}}, "",
       [&s] { return s.OrthoAngle * kDegreesPerRadian; }, 180.0},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_h.TypeCommand(QString::fromLatin1(c.code));
    ASSERT_NE(CurrentId(), 0u);
    if (c.hint) {
      EXPECT_TRUE(m_h.Processor().GetOptionText().contains(QLatin1String(c.hint)))
          << m_h.Processor().GetOptionText().toStdString();
    }
    m_h.Type(QString::fromLatin1(c.letter));
    ASSERT_EQ(CurrentId(), c.pick);
    EnterPoints(c.points);
    ASSERT_NE(CurrentId(), c.pick) << "the pick has gone";
    m_h.Type(QString::fromLatin1(c.then));
    m_h.ProcessEvents();
    EXPECT_TRUE(m_h.Processor().IsIdle());
    EXPECT_NEAR(c.stored(), c.expected, 1e-9);
    if (!m_h.Processor().IsIdle())
      m_h.Processor().CancelCommand();
  }
}

TEST_F(ValuePickCommandsTest, EscapeDuringAPickLeavesTheStepWaitingWithNothingPending) {
  m_h.TypeCommand(QStringLiteral("GS"));
  m_h.Type(QStringLiteral("D"));
  ASSERT_EQ(CurrentId(), CommandIds::kDotD);
  EnterPoints({{1, 1}});
  m_h.MoveTo(CFPoint(6, 4));  // the rubber band follows
  m_h.PressEscape();
  ASSERT_EQ(CurrentId(), CommandIds::kGS);
  EXPECT_TRUE(m_h.Processor().GetPromptText().startsWith(QLatin1String("Enter X Grid size")))
      << m_h.Processor().GetPromptText().toStdString();
  Enter(QStringLiteral("2"));
  Enter(QString());
  EXPECT_TRUE(m_h.Processor().IsIdle());
  EXPECT_EQ(GetSettingValues()->GridSizeX, 2.0);
  EXPECT_EQ(GetSettingValues()->GridSizeY, 2.0);

  // The step's pending pick ends with the pick.
  m_h.RegisterCommand(QStringLiteral("PPQ"), kProbeId, RUNTIME_CLASS(CValuePickPendingProbe));
  m_h.TypeCommand(QStringLiteral("PPQ"));
  auto* probe = dynamic_cast<CValuePickPendingProbe*>(m_h.Processor().GetCurrentCommand());
  ASSERT_NE(probe, nullptr);
  m_h.Type(QStringLiteral("D"));
  ASSERT_EQ(CurrentId(), CommandIds::kDotD);
  EXPECT_TRUE(probe->IsPickPending());
  m_h.PressEscape();
  ASSERT_EQ(m_h.Processor().GetCurrentCommand(), probe);
  EXPECT_FALSE(probe->IsPickPending());
  Enter(QStringLiteral("1.5"));
  EXPECT_EQ(probe->Value(), 1.5);
}

TEST_F(ValuePickCommandsTest, LabelOffsetStartsItsDistancePickByItself) {
  m_h.TypeCommand(QStringLiteral("/LABOFF"));
  ASSERT_EQ(CurrentId(), CommandIds::kSlashLABOFF);
  m_h.AdvanceTimers(150);
  m_h.ProcessEvents();
  ASSERT_EQ(CurrentId(), CommandIds::kDotD);
  EnterPoints({{3, 3}, {3, 3.75}});
  EXPECT_TRUE(m_h.Processor().IsIdle());
  EXPECT_NEAR(GetSettingValues()->BearingLabelOffset, 0.75, 1e-9);
}

TEST_F(ValuePickCommandsTest, AStepThatReadsDddMmssTakesThePickedAngleWhole) {
  const bool saved = GetDddMmssEntrySetting();
  const auto restore = qScopeGuard([saved] { SetDddMmssEntrySetting(saved); });
  SetDddMmssEntrySetting(true);
  const double radians = 45.5 / kDegreesPerRadian;  // 45°30'
  m_h.TypeCommand(QStringLiteral("TR"));
  m_h.Type(QStringLiteral("A"));
  ASSERT_EQ(CurrentId(), CommandIds::kDotA);
  EnterPoints({{1, 1}, {1 + 10 * std::cos(radians), 1 + 10 * std::sin(radians)}});
  EXPECT_TRUE(m_h.Processor().IsIdle());
  EXPECT_NEAR(GetSettingValues()->TextSettingsRecord.Angle * kDegreesPerRadian, 45.5, 1e-9);
}

// The like pick of an angle ("=" at an angle step) types it as the step
// reads it too: a line at 45°30' gives 45.5 degrees under ddd.mmss.
TEST_F(ValuePickCommandsTest, AnAngleLikePickAtADddMmssStepTakesTheLinesAngleWhole) {
  const bool saved = GetDddMmssEntrySetting();
  const auto restore = qScopeGuard([saved] { SetDddMmssEntrySetting(saved); });
  const double radians = 45.5 / kDegreesPerRadian;
  const CFPoint end(1 + 10 * std::cos(radians), 1 + 10 * std::sin(radians));
  {
    DrawingTransaction add = m_h.Document().BeginTransaction(kUndoAdd);
    add.Add(std::make_unique<CLine>(CFPoint(1, 1), end, 0, 0, 0, 0));
    add.Commit();
  }
  for (const bool dddmmss : {false, true}) {
    SCOPED_TRACE(dddmmss ? "ddd.mmss" : "decimal degrees");
    SetDddMmssEntrySetting(dddmmss);
    m_h.TypeCommand(QStringLiteral("TR"));
    Enter(QStringLiteral("="));
    ASSERT_EQ(CurrentId(), CommandIds::kDotEqualsA);
    // Nearer the far end: the angle points there.
    EnterPoints({CFPoint(1 + 9 * std::cos(radians), 1 + 9 * std::sin(radians))});
    EXPECT_TRUE(m_h.Processor().IsIdle());
    EXPECT_NEAR(GetSettingValues()->TextSettingsRecord.Angle * kDegreesPerRadian, 45.5, 1e-9);
  }
}

// The angle text the picks type reads back as the same angle in each way a
// step reads angles: decimal degrees, ddd.mmss by the setting, ddd.mmss by
// the step's own mode.
TEST(ValuePickAnswers, AnAngleAnswerReadsBackTheSameInEveryAngleMode) {
  const bool saved = GetDddMmssEntrySetting();
  const auto restore = qScopeGuard([saved] { SetDddMmssEntrySetting(saved); });
  struct Mode {
    const char* name;
    bool setting;
    bool ownMode;
  };
  const Mode modes[] = {
      {"decimal", false, false}, {"ddd.mmss setting", true, false}, {"ddd.mmss step", false, true}};
  for (const Mode& mode : modes) {
    SetDddMmssEntrySetting(mode.setting);
    const bool dddmmss = mode.setting || mode.ownMode;
    CCommand plain;
    CValuePickDmsReader dms;
    CCommand& reader = mode.ownMode ? static_cast<CCommand&>(dms) : plain;
    for (double degrees : {0.0, 45.0, 45.5, 90.0, 123.4567891, 270.25, 359.9999999, -30.5, -0.25}) {
      const QString answer = CUserValuePickCommand::AngleAnswer(degrees, dddmmss);
      double read = -1.0;
      EXPECT_EQ(reader.GetAngleInput(answer, read), 1) << mode.name << " " << answer.toStdString();
      EXPECT_NEAR(read, degrees, 1e-9) << mode.name << " " << answer.toStdString();
    }
  }
}

// ".D" types the distance in the display unit, as the points were typed and
// as the step reads it: five units apart are five units of grid.
TEST_F(ValuePickCommandsTest, ADistancePickTypesTheDistanceInTheDisplayUnit) {
  struct Case {
    const char* name;
    int unit;
  };
  const Case cases[] = {{"feet", 2}, {"millimetres", 3}, {"metres", 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_h.Set(&Settings::Unit, c.unit);
    m_h.TypeCommand(QStringLiteral("GS"));
    m_h.Type(QStringLiteral("D"));
    ASSERT_EQ(CurrentId(), CommandIds::kDotD);
    EnterPoints({{1, 1}, {4, 5}});
    Enter(QString());
    EXPECT_TRUE(m_h.Processor().IsIdle());
    EXPECT_NEAR(InchesToUnits(GetSettingValues()->GridSizeX), 5.0, 1e-9);
    EXPECT_NEAR(InchesToUnits(GetSettingValues()->GridSizeY), 5.0, 1e-9);
    if (!m_h.Processor().IsIdle())
      m_h.Processor().CancelCommand();
  }
}

// A step whose own angle mode is ddd.mmss gets the picked angle in degrees,
// minutes and seconds while the setting reads decimal degrees; an angle of
// exactly 0 has no sign.
TEST_F(ValuePickCommandsTest, AStepOfItsOwnDddMmssModeGetsThePickedAngleInItsForm) {
  const bool saved = GetDddMmssEntrySetting();
  const auto restore = qScopeGuard([saved] { SetDddMmssEntrySetting(saved); });
  SetDddMmssEntrySetting(false);
  m_h.RegisterCommand(QStringLiteral("PDMS"), kDmsStepId, RUNTIME_CLASS(CValuePickDmsStep));
  const double radians = 45.5 / kDegreesPerRadian;  // 45°30'
  struct Case {
    const char* name;
    std::vector<CFPoint> points;
    const char16_t* typed;
    double degrees;
  };
  const Case cases[] = {
      {"45°30'", {{1, 1}, {1 + 10 * std::cos(radians), 1 + 10 * std::sin(radians)}}, u"45°30'", 45.5},
      {"exactly 0°", {{1, 1}, {5, 1}}, u"0°0'0.000000\"", 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_h.TypeCommand(QStringLiteral("PDMS"));
    auto* step = dynamic_cast<CValuePickDmsStep*>(m_h.Processor().GetCurrentCommand());
    ASSERT_NE(step, nullptr);
    m_h.Type(QStringLiteral("A"));
    ASSERT_EQ(CurrentId(), CommandIds::kDotA);
    EnterPoints(c.points);
    ASSERT_EQ(m_h.Processor().GetCurrentCommand(), step);
    EXPECT_TRUE(step->Typed().startsWith(QString::fromUtf16(c.typed))) << step->Typed().toStdString();
    EXPECT_NEAR(step->Degrees(), c.degrees, 1e-9);
    m_h.Processor().CancelCommand();
  }
}

// The ddd.mmss text itself: the marks, six decimals of seconds, a sign on the
// whole angle and none on an angle of zero, whichever zero it is.
TEST(ValuePickAnswers, ADddMmssAnswerIsWrittenWithItsMarks) {
  const struct {
    double degrees;
    const char16_t* text;
  } cases[] = {
      {0.0, u"0°0'0.000000\""},      {-0.0, u"0°0'0.000000\""},      {45.5, u"45°30'0.000000\""},
      {-30.5, u"-30°30'0.000000\""}, {270.25, u"270°15'0.000000\""}, {-0.25, u"-0°15'0.000000\""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CUserValuePickCommand::AngleAnswer(c.degrees, true), QString::fromUtf16(c.text)) << c.degrees;
}

}  // namespace value_pick_commands_test
namespace value_pick_commands_test {

// Shift held for the capital pick letter (or the like pick's key) makes no
// pick of its own come back once the step that asked has ended.
TEST_F(ValuePickCommandsTest, ShiftForThePickLetterLeavesNoPickBehindTheStep) {
  struct Case {
    const char* name;
    const char* letter;
    quint32 pick;
    std::vector<CFPoint> points;
  };
  const Case cases[] = {{"distance", "D", CommandIds::kDotD, {{1, 1}, {4, 5}}},
                        {"like size", "=", CommandIds::kDotEqualsS, {{40, 40}}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_h.TypeCommand(QStringLiteral("GS"));
    m_h.SetShiftDown(true);
    if (QLatin1String(c.letter) == QLatin1String("="))
      Enter(QString::fromLatin1(c.letter));
    else
      m_h.Type(QString::fromLatin1(c.letter));
    m_h.SetShiftDown(false);
    ASSERT_EQ(CurrentId(), c.pick);
    EnterPoints(c.points);
    if (CurrentId() == c.pick)
      m_h.PressEscape();  // nothing under the like pick: it keeps asking
    ASSERT_EQ(CurrentId(), CommandIds::kGS);
    Enter(QStringLiteral("2"));
    Enter(QString());
    m_h.ProcessEvents();
    EXPECT_TRUE(m_h.Processor().IsIdle()) << CurrentId();
    EXPECT_EQ(m_h.Processor().GetFollowUpCommandId(), 0u);
    if (!m_h.Processor().IsIdle())
      m_h.Processor().CancelCommand();
  }
}

}  // namespace value_pick_commands_test
