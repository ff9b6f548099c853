// Typed survey point numbers at a point prompt: "101p" names the point in any
// mode, "101" only in point-number mode, and neither while the survey commands
// are hidden; a number that names no point stays a direct distance. Polar
// entry in base-point mode measures from the stored basepoint.
#include "support/ProgramHarness.h"

#include "commands/CCommand.h"
#include "commands/CCommandProcessor.h"
#include "entities/CLine.h"
#include "entities/CPointObject.h"
#include "platform/MessageBoxService.h"
#include "support/GeometryExpectations.h"
#include "util/RegistryValues.h"

#include <gtest/gtest.h>

#include <optional>

namespace survey_point_entry_test {

std::vector<Point3D>* g_surveyEntryPoints = nullptr;

// Asks for points and hands its typed texts to the point reader.
class CSurveyPointEntryTestCommand : public CCommand {
  DECLARE_SERIAL(CSurveyPointEntryTestCommand)

public:
  [[nodiscard]] bool IsPointStep() const override { return true; }
  [[nodiscard]] bool IsWaitingForValue() const override { return true; }
  bool OnTextInput(const QString& text) override { return ParsePoint(text); }
  CCommandResult OnPointInputXY(const Point3D& point) override {
    g_surveyEntryPoints->push_back(point);
    return {};
  }
};

IMPLEMENT_SERIAL(CSurveyPointEntryTestCommand, CCommand, 1, ClassCategory::plain);

constexpr quint32 kSurveyEntryId = 34951;
const QString kShowSurveyKey = QStringLiteral("Tessaline\\Show Commands");

class SurveyPointEntryTest : public ::testing::Test {
protected:
  SurveyPointEntryTest() : m_savedShown(ReadRegKeyInt(kShowSurveyKey)) {
    WriteRegKeyInt(kShowSurveyKey, 1);
    g_surveyEntryPoints = &m_points;
    m_harness.Set(&CConfiguration::Unit, 1);
    m_harness.Set(&CConfiguration::UnitScale, 1.0);
    m_harness.Set(&CConfiguration::ManualEntryMode, 1);
    m_harness.Set(&CConfiguration::AngleDirectionCCW, 1);
    m_harness.Set(&CConfiguration::BearingBaseAngle, 0.0);
    m_harness.Set(&CConfiguration::PtNumMode, 0);
    AddSurveyPoint(QStringLiteral("101"), 10.0, 20.0, 3.5);
    AddSurveyPoint(QStringLiteral("7"), 4.0, 5.0, 0.0);
  }
  ~SurveyPointEntryTest() override {
    g_surveyEntryPoints = nullptr;
    WriteRegKeyInt(kShowSurveyKey, m_savedShown);
  }

  void AddSurveyPoint(const QString& number, double x, double y, double z) {
    auto point = std::make_unique<CPointObject>(x, y, z, 0, 0, 0);
    point->SetPointNumber(number);
    DrawingTransaction add = m_harness.Document().BeginTransaction(kUndoAdd);
    add.Add(std::move(point));
    add.Commit();
  }
  void StartEntry() {
    m_harness.RegisterCommand(QStringLiteral("TSPE"), kSurveyEntryId,
                              RUNTIME_CLASS(CSurveyPointEntryTestCommand));
    m_harness.TypeCommand(QStringLiteral("TSPE"));
    ASSERT_EQ(m_harness.Processor().GetCurrentCommandId(), kSurveyEntryId);
  }
  // Types the text and Enter; the point (if any) arrives after the posted events.
  std::vector<Point3D> Enter(const QString& text) {
    m_points.clear();
    m_harness.Type(text + QLatin1Char('\r'));
    m_harness.ProcessEvents();
    return m_points;
  }

  int m_savedShown;
  tv::ScriptedMessageBoxService m_boxes;
  tv::MessageBoxServiceScope m_boxScope{m_boxes};
  ProgramHarness m_harness;
  std::vector<Point3D> m_points;
};

TEST_F(SurveyPointEntryTest, TypedNumbersNameSurveyPointsByModeAndSuffix) {
  StartEntry();
  // The last point (1,1) with the cursor due east: a direct distance runs east.
  const struct {
    bool shown;
    int pointNumberMode;
    const char* text;
    std::optional<Point3D> expected;  // none: nothing delivered
  } cases[] = {
      {true, 0, "101p", Point3D{10.0, 20.0, 3.5}},
      {true, 0, "101P", Point3D{10.0, 20.0, 3.5}},
      {true, 0, "0101p", Point3D{10.0, 20.0, 3.5}},  // leading zeros are not part of the number
      {true, 0, "7p", Point3D{4.0, 5.0, 0.0}},
      {true, 0, "101", Point3D{102.0, 1.0, 0.0}},  // without the mode a bare number is a distance
      {true, 0, "99p", std::nullopt},              // no such point: nothing, never the origin
      {true, 1, "101", Point3D{10.0, 20.0, 3.5}},
      {true, 1, "101p", Point3D{10.0, 20.0, 3.5}},
      {true, 1, "5", Point3D{6.0, 1.0, 0.0}},  // no point 5: still a direct distance
      {true, 1, "2.5", Point3D{3.5, 1.0, 0.0}},
      {false, 1, "101", Point3D{102.0, 1.0, 0.0}},  // hidden survey commands: no lookup
      {false, 0, "101p", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + (c.shown ? " shown" : " hidden") + " PM " +
                 std::to_string(c.pointNumberMode));
    WriteRegKeyInt(kShowSurveyKey, 1);
    GetSettingValues()->PtNumMode = 0;
    ASSERT_EQ(Enter(QStringLiteral("1,1")).size(), 1u);
    m_harness.MoveTo(CFPoint(6.0, 1.0));
    WriteRegKeyInt(kShowSurveyKey, c.shown ? 1 : 0);
    GetSettingValues()->PtNumMode = c.pointNumberMode;
    const std::vector<Point3D> got = Enter(QString::fromLatin1(c.text));
    if (!c.expected) {
      EXPECT_TRUE(got.empty());
      continue;
    }
    ASSERT_EQ(got.size(), 1u);
    EXPECT_NEAR(got[0].x, c.expected->x, 1e-6);
    EXPECT_NEAR(got[0].y, c.expected->y, 1e-6);
    EXPECT_NEAR(got[0].z, c.expected->z, 1e-9);
  }
}

TEST_F(SurveyPointEntryTest, ALineEndsAtTheSurveyPointTypedAtItsPrompt) {
  GetSettingValues()->PtNumMode = 1;
  m_harness.TypeCommand(QStringLiteral("LI"));
  m_harness.Type(QStringLiteral("1,1\r"));
  m_harness.Type(QStringLiteral("101\r"));
  m_harness.ProcessEvents();
  m_harness.PressEscape();
  const CLine* line = nullptr;
  for (const auto& object : m_harness.Objects()) {
    if (!object->IsErased() && object->GetTypeCode() == EntityType::kLine)
      line = static_cast<const CLine*>(object.get());
  }
  ASSERT_NE(line, nullptr);
  ExpectNearPoint(line->Vertex(0), CFPoint(1.0, 1.0), 1e-9);
  ExpectNearPoint(line->Vertex(1), CFPoint(10.0, 20.0), 1e-9);
}

TEST_F(SurveyPointEntryTest, PolarTextsInBasepointModeStartAtTheStoredBasepoint) {
  m_harness.Set(&CConfiguration::BasepointX, 10.0);
  m_harness.Set(&CConfiguration::BasepointY, 20.0);
  m_harness.Set(&CConfiguration::ManualEntryMode, 2);
  StartEntry();
  // The last point lies elsewhere, so a base taken from it would show.
  ASSERT_EQ(Enter(QStringLiteral("@3,3")).size(), 1u);
  const struct {
    const char* text;
    double x, y;
  } cases[] = {{"3<0", 13.0, 20.0}, {"2`90", 10.0, 22.0}, {"4<180", 6.0, 20.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::vector<Point3D> got = Enter(QString::fromLatin1(c.text));
    ASSERT_EQ(got.size(), 1u);
    EXPECT_NEAR(got[0].x, c.x, 1e-9);
    EXPECT_NEAR(got[0].y, c.y, 1e-9);
  }
}

}  // namespace survey_point_entry_test
