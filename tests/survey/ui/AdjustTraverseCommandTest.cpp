// "AJ" and ".S15" end to end under the harness: the four-leg golden traverse
// (a polyline among its legs) adjusted through the typed codes, its report
// lines, the adjusted figure closing on the closing point, one undo level;
// the three numbering choices; a north-south traverse (no easting sum) whose
// closing point is a plain vertex; the clamped ratio of a tiny closure; and
// bad input at every prompt, which changes nothing.
#include "support/ProgramHarness.h"

#include "commands/CCommandProcessor.h"
#include "commands/CommandTable.h"
#include "entities/CComplexCurve.h"
#include "entities/CLine.h"
#include "entities/CPointObject.h"
#include "entities/CTextLine.h"
#include "platform/MessageBoxService.h"
#include "survey/CogoReport.h"
#include "survey/FieldToFinishSettings.h"
#include "survey/PointLabels.h"
#include "survey/ui/CAdjustCommands.h"
#include "survey/ui/CCogoDialogCommand.h"
#include "support/QStringPrinter.h"
#include "util/RegistryValues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace adjust_traverse_command_test {

const QString kShowKey = QStringLiteral("Tessaline\\Show Commands");
constexpr double kFoot = 12.0;

CFPoint Ft(double x, double y) {
  return CFPoint(x * kFoot, y * kFoot);
}

class AdjustTraverseTest : public testing::Test {
protected:
  AdjustTraverseTest() : m_surveyShown(ReadRegKeyInt(kShowKey)) {
    WriteRegKeyInt(kShowKey, 1);
    m_harness.Set(&CConfiguration::Unit, 2);  // feet
    m_harness.Set(&CConfiguration::UnitScale, 1.0);
    m_harness.Set(&CConfiguration::DecimalMode, 1);
    m_harness.Set(&CConfiguration::DecimalValue, 2);
    m_harness.Set(&CConfiguration::ShowUnits, 0);
    m_harness.Set(&CConfiguration::PtNumMode, 0);
    m_harness.Set(&CConfiguration::COGO_AdjustPtNum, 0);
    m_harness.Set(&CConfiguration::DisplayPoints, 0);
    m_harness.Set(&CConfiguration::ManualEntryMode, 1);  // typed coordinates are absolute
    m_harness.Processor().GetCommandTable().RegisterSurveyCommands();
    m_harness.ShowWorld(CFRect(-20.0 * kFoot, -20.0 * kFoot, 130.0 * kFoot, 130.0 * kFoot));
  }
  ~AdjustTraverseTest() override {
    CloseCogoWindow();
    WriteRegKeyInt(kShowKey, m_surveyShown);
  }

  CPointObject* AddPoint(const QString& number, const CFPoint& at) {
    auto point = std::make_unique<CPointObject>(at, 0, 0, 0);
    point->SetPointNumber(number);
    CPointObject* raw = point.get();
    m_harness.Objects().Add(std::move(point));
    const FieldToFinishSettings& f2f = GetFieldToFinishSettings();
    m_harness.Objects().Add(
        PlaceCogoLabel(kLabelNumber, Point3D{at.x, at.y, 0.0}, number, number, false, f2f.Vars, f2f.Font));
    m_harness.Document().InvalidateExtents();
    return raw;
  }
  void AddLine(const CFPoint& a, const CFPoint& b) {
    m_harness.Objects().Add(std::make_unique<CLine>(a, b, 0, 0, 0, 0));
  }
  // The golden traverse: from point 1 at the origin round to point 5, which
  // misses point 1 by (0.3, 0.2) ft. Legs 3-4-5 are one polyline.
  void AddGoldenTraverse() {
    const std::vector<CFPoint> at{Ft(0, 0), Ft(100, 10), Ft(110, 110), Ft(10, 100.4), Ft(0.3, 0.2)};
    for (size_t i = 0; i < at.size(); ++i)
      AddPoint(QString::number(i + 1), at[i]);
    AddLine(at[0], at[1]);
    AddLine(at[1], at[2]);
    auto polyline = std::make_unique<CComplexCurve>(std::vector<CFPoint>{at[2], at[3], at[4]}, 0, 0, 0, 0);
    polyline->SetCurveType(CComplexCurve::kBulgePolyline);
    m_harness.Objects().Add(std::move(polyline));
    m_harness.Document().InvalidateExtents();
  }
  void SelectLineWork() {
    for (const auto& object : m_harness.Objects())
      if (dynamic_cast<CLine*>(object.get()) || dynamic_cast<CComplexCurve*>(object.get()))
        object->SetHighlighted(true);
  }
  void Enter(const QString& text) {
    m_harness.Type(text + QLatin1Char('\r'));
    m_harness.ProcessEvents();
  }
  CSelectionAdjustTraverseCommand* Running() {
    return dynamic_cast<CSelectionAdjustTraverseCommand*>(m_harness.Processor().GetCurrentCommand());
  }
  // "AJ" and T on the highlighted selection: the adjustment asks for its starting leg.
  void StartAdjustment() {
    m_harness.TypeCommand(QStringLiteral("AJ"));
    m_harness.ProcessEvents();
    m_harness.Type(QStringLiteral("T"));
    m_harness.ProcessEvents();
    ASSERT_NE(Running(), nullptr);
    ASSERT_EQ(Running()->GetPrompt(), QStringLiteral("Pick starting leg of traverse> "));
  }
  std::vector<QString> ReportTexts() {
    std::vector<QString> lines;
    for (const CCogoData& record : m_harness.Document().GetCurrentCogoData())
      if (record.type == kCogoHeading || record.type == kCogoTraverseAdjust)
        lines.push_back(record.texts[kCogoFreeText]);
    return lines;
  }
  template <class T>
  std::vector<T*> Live() {
    std::vector<T*> found;
    for (const auto& object : m_harness.Objects())
      if (auto* typed = dynamic_cast<T*>(object.get()); typed && !object->IsErased())
        found.push_back(typed);
    return found;
  }
  CPointObject* LivePoint(const QString& number) {
    for (CPointObject* point : Live<CPointObject>())
      if (point->PointNumberText() == number)
        return point;
    return nullptr;
  }
  CTextLine* LiveLabelAt(const CFPoint& near) {
    CTextLine* best = nullptr;
    double distance = 1e300;
    for (CTextLine* text : Live<CTextLine>()) {
      const double d = PointDistance(text->Vertex(0), near);
      if (d < distance) {
        distance = d;
        best = text;
      }
    }
    return best;
  }

  [[nodiscard]] std::string BoxTexts() const {
    std::string all;
    for (const auto& box : m_boxes.Shown())
      all += "[" + box.text.toStdString() + "]";
    return all;
  }

  int m_surveyShown = 0;
  ScopedPointLabelServices m_labels{GetSurveyLabelServices()};
  tv::ScriptedMessageBoxService m_boxes;
  tv::MessageBoxServiceScope m_boxScope{m_boxes};
  ProgramHarness m_harness;
};

TEST_F(AdjustTraverseTest, TheGoldenTraverseIsAdjustedEndToEndInOneUndoLevel) {
  AddGoldenTraverse();
  const int before = m_harness.ObjectCount();
  SelectLineWork();
  StartAdjustment();
  EXPECT_EQ(GetConfiguration()->PtNumMode, 1);  // a typed number is a point number
  m_harness.Click(Ft(10, 1));                     // the first leg, near point 1
  ASSERT_NE(Running(), nullptr);
  EXPECT_EQ(Running()->GetPrompt(), QStringLiteral("Enter closing point> "));
  EXPECT_EQ(Running()->GetLegs().GetSize(), 4);
  EXPECT_EQ(Running()->GetPointCopyCount(), 4);  // 2 to 5; the start never moves
  m_boxes.QueueAnswer(IDYES);
  Enter(QStringLiteral("1"));
  EXPECT_EQ(m_harness.Processor().GetCurrentCommand(), nullptr);
  EXPECT_EQ(GetConfiguration()->PtNumMode, 0);

  ASSERT_EQ(m_boxes.Shown().size(), 1u);
  EXPECT_TRUE(m_boxes.Shown()[0].text.startsWith(QStringLiteral("Traverse Length: 402.13 \n\n")));
  EXPECT_TRUE(m_boxes.Shown()[0].text.endsWith(QStringLiteral("Ratio of Precision = 1 : 1115\n\nMake Adjustment?")));
  // Point 5 lands on point 1, which stands there: it goes, and is not reported.
  const std::vector<QString> expected{
      QStringLiteral("Length, Displacement N, Error Northing/%, Displacement E, Error Easting/%, Ratio Of Precision"),
      QStringLiteral("402.13, 219.80, -0.20/ 0.0910%, 219.70, -0.30/ 0.1365%, 1 : 1115"),
      QStringLiteral("Point #,Adjust Northing,Adjust Easting"),
      QStringLiteral("2,-0.01,-0.14"),
      QStringLiteral("Point #,Adjust Northing,Adjust Easting"),
      QStringLiteral("3,-0.09,-0.01"),
      QStringLiteral("Point #,Adjust Northing,Adjust Easting"),
      QStringLiteral("4,-0.01,-0.14"),
  };
  EXPECT_EQ(ReportTexts(), expected);
  EXPECT_EQ(m_harness.Document().GetCurrentCogoData().back().type, kCogoBlank);
  EXPECT_TRUE(IsCogoWindowOpen());

  // The polyline came back as two lines; the adjusted figure closes on point 1.
  const std::vector<CLine*> lines = Live<CLine>();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_TRUE(Live<CComplexCurve>().empty());
  for (size_t i = 1; i < lines.size(); ++i)
    EXPECT_LT(PointDistance(lines[i - 1]->EndPoint(), lines[i]->StartPoint()), 1e-9) << i;
  EXPECT_LT(PointDistance(lines.back()->EndPoint(), Ft(0, 0)), 1e-9);
  EXPECT_EQ(lines.front()->StartPoint(), Ft(0, 0));
  EXPECT_EQ(LivePoint(QStringLiteral("5")), nullptr);
  ASSERT_NE(LivePoint(QStringLiteral("1")), nullptr);
  EXPECT_EQ(LivePoint(QStringLiteral("1"))->Vertex(0), Ft(0, 0));

  // Point 3: its own leg's correction tagged, moved by the first two legs'.
  CPointObject* three = LivePoint(QStringLiteral("3"));
  ASSERT_NE(three, nullptr);
  const double e1 = -0.3 * kFoot * 100.0 / 219.7;
  const double n1 = -0.2 * kFoot * 10.0 / 219.8;
  const double e2 = -0.3 * kFoot * 10.0 / 219.7;
  const double n2 = -0.2 * kFoot * 100.0 / 219.8;
  EXPECT_NEAR(three->GetXDataDouble(QStringLiteral("ADJX"), 0), e2, 1e-12);
  EXPECT_NEAR(three->GetXDataDouble(QStringLiteral("ADJY"), 0), n2, 1e-12);
  EXPECT_EQ(three->GetXDataDouble(QStringLiteral("TRAVOPX"), 0), 110.0 * kFoot);
  EXPECT_EQ(three->GetXDataInt(QStringLiteral("AJ-C"), 0, false), 1);
  EXPECT_NEAR(three->Vertex(0).x, 110.0 * kFoot + e1 + e2, 1e-9);
  EXPECT_NEAR(three->Vertex(0).y, 110.0 * kFoot + n1 + n2, 1e-9);
  // Its number label moved with it.
  CTextLine* label = LiveLabelAt(three->Vertex(0));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->GetText(), QStringLiteral("3"));
  EXPECT_LT(PointDistance(label->Vertex(0), three->Vertex(0)), 10.0 * kFoot);

  // One undo gives the drawing back record for record: polyline, points, labels.
  ASSERT_TRUE(m_harness.Document().UndoLastLevel(false));
  EXPECT_EQ(Live<CLine>().size(), 2u);
  EXPECT_EQ(Live<CComplexCurve>().size(), 1u);
  EXPECT_EQ(Live<CPointObject>().size(), 5u);
  EXPECT_EQ(Live<CTextLine>().size(), 5u);
  ASSERT_NE(LivePoint(QStringLiteral("5")), nullptr);
  EXPECT_EQ(LivePoint(QStringLiteral("5"))->Vertex(0), Ft(0.3, 0.2));
  EXPECT_EQ(LivePoint(QStringLiteral("3"))->Vertex(0), Ft(110, 110));
  int live = 0;
  for (const auto& object : m_harness.Objects())
    live += object->IsErased() ? 0 : 1;
  EXPECT_EQ(live, before);
}

struct NumberingCase {
  const char* letter;  // typed after "AJ", P
  int choice;
  const char* pointTwoReport;
  const char* pointTwoNumber;
  const char* pointTwoLabel;
};

TEST_F(AdjustTraverseTest, TheNumberingChoiceOfAJNamesTheAdjustedPoints) {
  const NumberingCase cases[] = {
      {"K", 0, "2,-0.01,-0.14", "2", "2"},
      {"A", 1, "2 is now #2A,-0.01,-0.14", "2", "2A"},
      // 6 to 9: point 5 uses up 9 although it goes.
      {"N", 2, "2 is now #6,-0.01,-0.14", "6", "6"},
  };
  for (const NumberingCase& c : cases) {
    SCOPED_TRACE(c.letter);
    m_harness.Objects().DeleteAll();
    m_harness.Document().GetCurrentCogoData().clear();
    m_boxes.ClearShown();
    AddGoldenTraverse();
    SelectLineWork();
    m_harness.TypeCommand(QStringLiteral("AJ"));
    m_harness.ProcessEvents();
    auto* aj = dynamic_cast<CAdjustCommand*>(m_harness.Processor().GetCurrentCommand());
    ASSERT_NE(aj, nullptr);
    EXPECT_EQ(aj->GetPrompt(), QStringLiteral("[T]raverse  [S]ideshot > "));
    m_harness.Type(QStringLiteral("P"));
    m_harness.ProcessEvents();
    EXPECT_TRUE(aj->IsNumberingOpen());
    EXPECT_EQ(aj->GetOptionLine(), QString());
    m_harness.Type(QString::fromLatin1(c.letter));
    m_harness.ProcessEvents();
    EXPECT_EQ(GetConfiguration()->COGO_AdjustPtNum, c.choice);
    EXPECT_FALSE(aj->IsNumberingOpen());
    m_harness.Type(QStringLiteral("T"));
    m_harness.ProcessEvents();
    ASSERT_NE(Running(), nullptr);
    Enter(QStringLiteral("1**2"));  // the pair starts the traverse from point 1's end
    ASSERT_NE(Running(), nullptr);
    m_boxes.QueueAnswer(IDYES);
    Enter(QStringLiteral("1"));
    const std::vector<QString> report = ReportTexts();
    ASSERT_EQ(report.size(), 8u);
    EXPECT_EQ(report[3], QString::fromUtf8(c.pointTwoReport));
    CPointObject* two = nullptr;
    for (CPointObject* point : Live<CPointObject>())
      if (point->GetXDataInt(QStringLiteral("AJ-C"), 0, false) == 1 &&
          point->GetXDataDouble(QStringLiteral("TRAVOPY"), 0) == 10.0 * kFoot)
        two = point;
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->PointNumberText(), QString::fromLatin1(c.pointTwoNumber));
    CTextLine* label = LiveLabelAt(two->Vertex(0));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetText(), QString::fromLatin1(c.pointTwoLabel));
  }
}

TEST_F(AdjustTraverseTest, ANorthSouthTraverseOntoAPlainVertexKeepsItsAdjustedEndPoint) {
  // Up 100 and 100, then back down, ending 0.1 ft above the line's start,
  // which is no survey point.
  AddLine(Ft(0, -50), Ft(0, 0));
  const std::vector<CFPoint> at{Ft(0, 0), Ft(0, 100), Ft(0, 200), Ft(0, 0.1)};
  for (size_t i = 1; i < at.size(); ++i) {
    AddPoint(QString::number(i + 1), at[i]);
    AddLine(at[i - 1], at[i]);
  }
  SelectLineWork();
  m_harness.Objects()[0]->SetHighlighted(false);  // the approach line is not part of it
  StartAdjustment();
  m_harness.Click(Ft(0, 10));
  m_boxes.QueueAnswer(IDYES);
  Enter(QStringLiteral("0,0"));
  ASSERT_EQ(m_boxes.Shown().size(), 1u) << BoxTexts();
  EXPECT_NE(m_boxes.Shown()[0].text.indexOf(QStringLiteral("Displacement Easting: 0.00 - Error in Easting: 0.00")), -1);
  const std::vector<QString> report = ReportTexts();
  ASSERT_EQ(report.size(), 8u);
  // 4798.8 / 1.2000000000000002 truncates to 3998.
  EXPECT_EQ(report[1], QStringLiteral("399.90, 399.90, -0.10/ 0.0250%, 0.00, 0.00/ 0.0000%, 1 : 3998"));
  for (const auto& object : m_harness.Objects()) {
    for (int i = 0; i < object->GetVertexCount(); ++i) {
      EXPECT_TRUE(std::isfinite(object->Vertex(i).x));
      EXPECT_TRUE(std::isfinite(object->Vertex(i).y));
    }
  }
  // The adjusted point 4 stays at the closing point: nothing stood there.
  CPointObject* four = LivePoint(QStringLiteral("4"));
  ASSERT_NE(four, nullptr);
  EXPECT_LT(PointDistance(four->Vertex(0), Ft(0, 0)), 1e-9);
  EXPECT_EQ(four->GetXDataDouble(QStringLiteral("ADJX"), 0), 0.0);
  EXPECT_EQ(Live<CLine>().size(), 4u);
  EXPECT_EQ(Live<CLine>().front()->StartPoint(), Ft(0, -50));  // the approach line is untouched
}

TEST_F(AdjustTraverseTest, ALoopDrawnClosedStartsFromThePairAndKeepsItsStartPoint) {
  // A square drawn round the other way, closed on point 1; the closing point 9
  // lies (0.3, 0.2) ft off it.
  const std::vector<CFPoint> at{Ft(0, 0), Ft(100, 0), Ft(100, 100), Ft(0, 100)};
  for (size_t i = 0; i < at.size(); ++i)
    AddPoint(QString::number(i + 1), at[i]);
  for (size_t i = 0; i < at.size(); ++i)
    AddLine(at[(i + 1) % 4], at[i]);
  AddPoint(QStringLiteral("9"), Ft(0.3, 0.2));
  SelectLineWork();
  StartAdjustment();
  Enter(QStringLiteral("1**2"));
  ASSERT_NE(Running(), nullptr);
  const CDrawObjectArray& legs = Running()->GetLegs();
  ASSERT_EQ(legs.GetSize(), 4);
  EXPECT_EQ(legs[0]->StartPoint(), Ft(0, 0));
  EXPECT_EQ(legs[0]->EndPoint(), Ft(100, 0));
  EXPECT_EQ(legs[3]->EndPoint(), Ft(0, 0));
  EXPECT_EQ(Running()->GetPointCopyCount(), 3);  // 2, 3 and 4: point 1 stays
  m_boxes.QueueAnswer(IDYES);
  Enter(QStringLiteral("9"));
  EXPECT_EQ(m_harness.Processor().GetCurrentCommand(), nullptr);
  ASSERT_NE(LivePoint(QStringLiteral("1")), nullptr);
  EXPECT_EQ(LivePoint(QStringLiteral("1"))->Vertex(0), Ft(0, 0));
  const std::vector<CLine*> lines = Live<CLine>();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines.front()->StartPoint(), Ft(0, 0));
  EXPECT_LT(PointDistance(lines.back()->EndPoint(), Ft(0.3, 0.2)), 1e-9);
}

TEST_F(AdjustTraverseTest, ATinyClosureOverTenThousandFeetClampsTheRatioAndNoChangesNothing) {
  const CFPoint end(10000.0 * kFoot, 0.0);
  AddLine(Ft(0, 0), Ft(5000, 0));
  AddLine(Ft(5000, 0), end);
  SelectLineWork();
  StartAdjustment();
  m_harness.Click(Ft(10, 0));
  m_boxes.QueueAnswer(IDNO);
  // 1.5e-6 off the end: within the vertex tolerance, so no warning.
  Enter(QString::asprintf("%.12f,0", 10000.0 + 1.5e-6 / kFoot));  // typed in feet
  EXPECT_EQ(m_harness.Processor().GetCurrentCommand(), nullptr);
  ASSERT_EQ(m_boxes.Shown().size(), 1u) << BoxTexts();
  EXPECT_TRUE(m_boxes.Shown()[0].text.endsWith(QStringLiteral("Ratio of Precision = 1 : 999999999\n\nMake Adjustment?")))
      << m_boxes.Shown()[0].text.toStdString();
  EXPECT_TRUE(ReportTexts().empty());
  EXPECT_EQ(Live<CLine>().back()->EndPoint(), end);
  EXPECT_FALSE(m_harness.Document().UndoLastLevel(false));  // no level was recorded
}

TEST_F(AdjustTraverseTest, BadInputAtEveryPromptSaysSoAndChangesNothing) {
  AddGoldenTraverse();
  SelectLineWork();
  // "AJ": a letter that is no option.
  m_harness.TypeCommand(QStringLiteral("AJ"));
  m_harness.ProcessEvents();
  Enter(QStringLiteral("X"));
  ASSERT_NE(dynamic_cast<CAdjustCommand*>(m_harness.Processor().GetCurrentCommand()), nullptr);
  m_harness.PressEscape();
  m_harness.ProcessEvents();
  EXPECT_EQ(m_harness.Processor().GetCurrentCommand(), nullptr);

  // The starting leg: an unknown pair and letters are refused, the command stays.
  StartAdjustment();
  for (const char* bad : {"1**99", "abc"}) {
    Enter(QString::fromLatin1(bad));
    ASSERT_NE(Running(), nullptr) << bad;
    EXPECT_EQ(Running()->GetStep(), 0) << bad;
  }
  // The point lookup's own word on the unknown number, nothing of the adjustment's.
  for (const auto& box : m_boxes.Shown())
    EXPECT_TRUE(box.text.startsWith(QStringLiteral("The point number was not found."))) << BoxTexts();
  m_boxes.ClearShown();
  // The closing point: off every object, "pick again" Yes asks again; then
  // the traverse's own end has no misclosure.
  m_harness.Click(Ft(10, 1));
  m_boxes.QueueAnswer(IDYES);
  Enter(QStringLiteral("500,500"));
  ASSERT_NE(Running(), nullptr);
  EXPECT_EQ(Running()->GetStep(), 1);
  ASSERT_EQ(m_boxes.Shown().size(), 1u);
  EXPECT_EQ(m_boxes.Shown()[0].text, QStringLiteral("WARNING!  Selected point is not on drawing object - pick again?"));
  Enter(QStringLiteral("5"));
  ASSERT_EQ(m_boxes.Shown().size(), 2u);
  EXPECT_EQ(m_boxes.Shown()[1].text, QStringLiteral("Traverse is already exactly on ending point - no error found."));
  EXPECT_EQ(m_harness.Processor().GetCurrentCommand(), nullptr);
  EXPECT_TRUE(ReportTexts().empty());
  EXPECT_FALSE(m_harness.Document().UndoLastLevel(false));

  // A pick on no selected leg ends with the message; the selection's highlight goes.
  m_boxes.ClearShown();
  SelectLineWork();
  StartAdjustment();
  m_harness.Click(Ft(60, 60));
  ASSERT_EQ(m_boxes.Shown().size(), 1u);
  EXPECT_EQ(m_boxes.Shown()[0].text, QStringLiteral("Starting leg not found."));
  EXPECT_EQ(m_harness.Processor().GetCurrentCommand(), nullptr);
  for (const auto& object : m_harness.Objects())
    EXPECT_FALSE(object->IsHighlighted());
  EXPECT_EQ(Live<CPointObject>().size(), 5u);
}

}  // namespace adjust_traverse_command_test
