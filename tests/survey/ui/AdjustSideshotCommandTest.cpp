// Sideshot adjustment end to end under the harness: "AJ", S and the control
// point, then ".AJS2" on the selected sideshots; the three numbering choices
// as a table (report texts, numbers, labels, the elevation kept, the control
// point left where it is, one undo level); a control point without
// adjustment data, a pick on no point and ".S14" without a control point.
#include "support/ProgramHarness.h"

#include "commands/CCommandProcessor.h"
#include "commands/CommandTable.h"
#include "entities/CPointObject.h"
#include "entities/CTextLine.h"
#include "platform/MessageBoxService.h"
#include "survey/CogoReport.h"
#include "survey/FieldToFinishSettings.h"
#include "survey/PointLabels.h"
#include "survey/ui/CAdjustSideshotCommands.h"
#include "survey/ui/CCogoDialogCommand.h"
#include "support/QStringPrinter.h"
#include "util/CommandIds.h"
#include "util/RegistryValues.h"

#include <gtest/gtest.h>

#include <vector>

namespace adjust_sideshot_command_test {

const QString kShowKey = QStringLiteral("Tessaline\\Show Commands");
constexpr double kFoot = 12.0;

class AdjustSideshotTest : public testing::Test {
protected:
  AdjustSideshotTest() : m_surveyShown(ReadRegKeyInt(kShowKey)) {
    WriteRegKeyInt(kShowKey, 1);
    m_harness.Set(&CConfiguration::Unit, 2);  // feet
    m_harness.Set(&CConfiguration::UnitScale, 1.0);
    m_harness.Set(&CConfiguration::DecimalMode, 1);
    m_harness.Set(&CConfiguration::DecimalValue, 2);
    m_harness.Set(&CConfiguration::ShowUnits, 0);
    m_harness.Set(&CConfiguration::PtNumMode, 1);
    m_harness.Set(&CConfiguration::COGO_AdjustPtNum, 0);
    m_harness.Set(&CConfiguration::DisplayPoints, 0);
    m_harness.Processor().GetCommandTable().RegisterSurveyCommands();
    m_harness.ShowWorld(CFRect(0.0, 0.0, 200.0 * kFoot, 150.0 * kFoot));
    ForgetControlPoint();
  }
  ~AdjustSideshotTest() override {
    ForgetControlPoint();
    CloseCogoWindow();
    WriteRegKeyInt(kShowKey, m_surveyShown);
  }

  CPointObject* AddPoint(const QString& number, double xFeet, double yFeet, double zFeet = 0.0) {
    auto point = std::make_unique<CPointObject>(CFPoint(xFeet * kFoot, yFeet * kFoot), 0, 0, 0);
    point->SetPointNumber(number);
    if (zFeet != 0.0)
      point->Set3DVertex(0, xFeet * kFoot, yFeet * kFoot, zFeet * kFoot);
    CPointObject* raw = point.get();
    m_harness.Objects().Add(std::move(point));
    const FieldToFinishSettings& f2f = GetFieldToFinishSettings();
    const Point3D p{xFeet * kFoot, yFeet * kFoot, zFeet * kFoot};
    m_harness.Objects().Add(PlaceCogoLabel(kLabelNumber, p, number, number, false, f2f.Vars, f2f.Font));
    m_harness.Document().InvalidateExtents();
    return raw;
  }
  // Station 10, adjusted by (0.12, -0.06) ft, and its sideshots 15, 16 (with
  // an elevation) and 120, the highest number of the drawing.
  void AddStationAndShots(double adjE = 0.12 * kFoot, double adjN = -0.06 * kFoot) {
    CPointObject* station = AddPoint(QStringLiteral("10"), 100, 100);
    station->SetXDataDouble(QStringLiteral("ADJX"), 0, adjE);
    station->SetXDataDouble(QStringLiteral("ADJY"), 0, adjN);
    AddPoint(QStringLiteral("15"), 120, 100);
    AddPoint(QStringLiteral("16"), 100, 130, 50);
    AddPoint(QStringLiteral("120"), 80, 90);
  }
  void Enter(const QString& text) {
    m_harness.Type(text + QLatin1Char('\r'));
    m_harness.ProcessEvents();
  }
  void PickControlPoint(const QString& number) {
    m_harness.TypeCommand(QStringLiteral("AJ"));
    m_harness.ProcessEvents();
    m_harness.Type(QStringLiteral("S"));
    m_harness.ProcessEvents();
    CCommand* pick = m_harness.Processor().GetCurrentCommand();
    ASSERT_NE(dynamic_cast<CAdjustSideshotPickCommand*>(pick), nullptr);
    EXPECT_EQ(pick->GetPrompt(), QStringLiteral("Enter a Control Point > "));
    Enter(number);
  }
  // The main frame runs the command ".AJS1" scheduled; the points are highlighted first.
  void RunScheduledSelection() {
    ASSERT_FALSE(m_harness.DelayedCommands().empty());
    EXPECT_EQ(m_harness.DelayedCommands().back(), std::make_pair(int(CommandIds::kDotAJS2), 50));
    for (const auto& object : m_harness.Objects())
      if (dynamic_cast<CPointObject*>(object.get()))
        object->SetHighlighted(true);
    m_harness.SendMenuId(CommandIds::kDotAJS2);
    m_harness.ProcessEvents();
    m_harness.AdvanceTimers(CSelectionAdjustSideshotCommand::kStartDelayMs);
    m_harness.ProcessEvents();
  }
  std::vector<std::pair<qint32, QString>> Report() {
    std::vector<std::pair<qint32, QString>> lines;
    for (const CCogoData& record : m_harness.Document().GetCurrentCogoData())
      if (record.type != kCogoOpened)
        lines.emplace_back(record.type, record.texts[kCogoFreeText]);
    return lines;
  }
  std::vector<CPointObject*> LivePoints() {
    std::vector<CPointObject*> points;
    for (const auto& object : m_harness.Objects())
      if (auto* point = dynamic_cast<CPointObject*>(object.get()); point && !point->IsErased())
        points.push_back(point);
    return points;
  }
  CPointObject* LivePointFrom(double xFeet, double yFeet) {
    for (CPointObject* point : LivePoints())
      if (point->GetXDataInt(QStringLiteral("AJ-C"), 0, false) == 1 &&
          PointDistance(point->Vertex(0), CFPoint((xFeet + 0.12) * kFoot, (yFeet - 0.06) * kFoot)) < 1e-9)
        return point;
    return nullptr;
  }
  // The live label nearest the point, and how far it stands.
  QString LabelTextNear(const CPointObject& point, double* distance = nullptr) {
    QString found;
    double best = 1e300;
    for (const auto& object : m_harness.Objects())
      if (auto* text = dynamic_cast<CTextLine*>(object.get()); text && !text->IsErased()) {
        const double d = PointDistance(text->Vertex(0), point.Vertex(0));
        if (d < best) {
          best = d;
          found = text->GetText();
        }
      }
    if (distance != nullptr)
      *distance = best;
    return found;
  }

  int m_surveyShown = 0;
  ScopedPointLabelServices m_labels{GetSurveyLabelServices()};
  tv::ScriptedMessageBoxService m_boxes;
  tv::MessageBoxServiceScope m_boxScope{m_boxes};
  ProgramHarness m_harness;
};

struct SideshotCase {
  int choice;
  const char* fifteenReport;  // the SIDEADJ text of point 15
  const char* fifteenNumber;
  const char* fifteenLabel;
  const char* sixteenNumber;
  const char* hundredTwentyNumber;
};

TEST_F(AdjustSideshotTest, SideshotsFollowTheirControlPointByEachNumberingChoice) {
  const SideshotCase cases[] = {
      {0, "", "15", "15", "16", "120"},
      {1, "15 is now #15A", "15", "15A", "16", "120"},
      {2, "15 is now #121", "121", "121", "122", "123"},
  };
  const QString sentence = QStringLiteral(
      "Sideshot from Control Point #10 Northing:100.00 Easting:100.00  Adjustment Northing: -0.06, "
      "Adjustment "
      "Easting: 0.12");
  for (const SideshotCase& c : cases) {
    SCOPED_TRACE(c.choice);
    m_harness.Objects().DeleteAll();
    m_harness.Document().GetCurrentCogoData().clear();
    m_boxes.ClearShown();
    GetConfiguration()->COGO_AdjustPtNum = c.choice;
    AddStationAndShots();
    PickControlPoint(QStringLiteral("10"));
    EXPECT_EQ(m_harness.Processor().GetCurrentCommand(), nullptr);
    m_boxes.QueueAnswer(IDYES);
    RunScheduledSelection();
    EXPECT_EQ(m_harness.Processor().GetCurrentCommand(), nullptr);
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_EQ(m_boxes.Shown()[0].text, sentence + QStringLiteral("\n\nMake Adjustment?"));

    const std::vector<std::pair<qint32, QString>> report = Report();
    ASSERT_EQ(report.size(), 10u);
    EXPECT_EQ(report[0], std::make_pair(qint32(kCogoHeading), QStringLiteral("Sideshot from CP, Adjustment N, Adjustment E")));
    EXPECT_EQ(report[1], std::make_pair(qint32(kCogoSideshotAdjust),
                                        QStringLiteral("#10 Northing:100.00 Easting:100.00, -0.06, 0.12")));
    EXPECT_EQ(report[2], std::make_pair(qint32(CommandIds::kAJ), sentence));
    EXPECT_EQ(report[3], std::make_pair(qint32(kCogoHeading), QStringLiteral("Point#")));
    EXPECT_EQ(report[4], std::make_pair(qint32(kCogoSideshotAdjust), QString::fromLatin1(c.fifteenReport)));
    EXPECT_EQ(report[9].first, qint32(kCogoBlank));

    // The station stays; each shot moved by its correction, 16 keeping its elevation.
    EXPECT_EQ(LivePoints().size(), 4u);
    bool stationThere = false;
    for (CPointObject* point : LivePoints())
      stationThere = stationThere || (point->PointNumberText() == QStringLiteral("10") &&
                                      point->Vertex(0) == CFPoint(100 * kFoot, 100 * kFoot));
    EXPECT_TRUE(stationThere);
    CPointObject* fifteen = LivePointFrom(120, 100);
    CPointObject* sixteen = LivePointFrom(100, 130);
    CPointObject* top = LivePointFrom(80, 90);
    ASSERT_NE(fifteen, nullptr);
    ASSERT_NE(sixteen, nullptr);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(fifteen->PointNumberText(), QString::fromLatin1(c.fifteenNumber));
    double labelDistance = 0.0;
    EXPECT_EQ(LabelTextNear(*fifteen, &labelDistance), QString::fromLatin1(c.fifteenLabel));
    EXPECT_LT(labelDistance, 15.0 * kFoot);  // it moved with the point (the shots stand 20 ft apart)
    EXPECT_EQ(sixteen->PointNumberText(), QString::fromLatin1(c.sixteenNumber));
    EXPECT_EQ(top->PointNumberText(), QString::fromLatin1(c.hundredTwentyNumber));
    Point3D p;
    sixteen->Get3DVertex(p, 0);
    EXPECT_EQ(p.z, 50.0 * kFoot);

    // One undo puts the shots and their labels back.
    ASSERT_TRUE(m_harness.Document().UndoLastLevel(false));
    EXPECT_EQ(LivePoints().size(), 4u);
    for (CPointObject* point : LivePoints())
      EXPECT_EQ(point->GetXDataInt(QStringLiteral("AJ-C"), 0, false), 0) << point->PointNumberText().toStdString();
  }
}

TEST_F(AdjustSideshotTest, AControlPointWithoutAdjustmentOrNoPointAtAllIsAskedAgain) {
  // About 0.00007 long: too short to be adjustment data.
  AddStationAndShots(0.00005, 0.00005);
  PickControlPoint(QStringLiteral("10"));
  CCommand* pick = m_harness.Processor().GetCurrentCommand();
  ASSERT_NE(dynamic_cast<CAdjustSideshotPickCommand*>(pick), nullptr);
  ASSERT_EQ(m_boxes.Shown().size(), 1u);
  EXPECT_EQ(m_boxes.Shown()[0].text,
            QStringLiteral("Control point does not have adjustment data - pick another control point."));
  // A click on no point: asked again, without a box.
  m_harness.Click(CFPoint(150.0 * kFoot, 20.0 * kFoot));
  EXPECT_EQ(m_harness.Processor().GetCurrentCommand(), pick);
  EXPECT_EQ(m_boxes.Shown().size(), 1u);
  EXPECT_TRUE(m_harness.DelayedCommands().empty());
  m_harness.PressEscape();
  m_harness.ProcessEvents();
  EXPECT_EQ(m_harness.Processor().GetCurrentCommand(), nullptr);

  // ".AJS2" without a control point: said, and nothing moves.
  const int before = m_harness.ObjectCount();
  m_boxes.ClearShown();
  for (const auto& object : m_harness.Objects())
    object->SetHighlighted(true);
  m_harness.SendMenuId(CommandIds::kDotAJS2);
  m_harness.ProcessEvents();
  m_harness.AdvanceTimers(CSelectionAdjustSideshotCommand::kStartDelayMs);
  m_harness.ProcessEvents();
  ASSERT_EQ(m_boxes.Shown().size(), 1u);
  EXPECT_EQ(m_boxes.Shown()[0].text, QStringLiteral("No control point picked - pick one with AJ, S."));
  EXPECT_EQ(m_harness.ObjectCount(), before);
  EXPECT_FALSE(m_harness.Document().UndoLastLevel(false));
  for (const auto& object : m_harness.Objects())
    EXPECT_FALSE(object->IsHighlighted());
}

}  // namespace adjust_sideshot_command_test
