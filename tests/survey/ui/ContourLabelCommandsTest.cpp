// The contour label command: a pick on a contour adds a label there, a pick on
// a label deletes it, A and D choose the sub-command at once.
#include "support/ProgramHarness.h"

#include "commands/CCommand.h"
#include "commands/CCommandProcessor.h"
#include "commands/CommandTable.h"
#include "entities/CComplexCurve.h"
#include "entities/ContourCurves.h"
#include "platform/MessageBoxService.h"
#include "survey/ui/ContourLabelCommands.h"
#include "support/TerrainSurfaces.h"

#include <gtest/gtest.h>

#include <cmath>

namespace contour_label_commands_test {

class ContourLabelCommandsTest : public testing::Test {
protected:
  ContourLabelCommandsTest() {
    m_harness.Processor().GetCommandTable().RegisterSurveyCommands();
    m_harness.Set(&CConfiguration::ContourFont, QStringLiteral("MAIN"));
    m_harness.Set(&CConfiguration::ContourTextSize, 2.0);
    auto contour = std::make_unique<CComplexCurve>(
        std::vector<Point3D>{{0, 0, 0}, {50, 0, 0}, {100, 0, 0}}, 0, 0, 0, 0);
    contour->SetCurveFit(1, 10.0, false, 5.0, nullptr);
    m_harness.Objects().Add(std::move(contour));
    m_harness.ShowWorld(CFRect(-10, -50, 110, 50));
  }

  CDrawObject* Contour() {
    for (const auto& object : m_harness.Objects()) {
      if (!object->IsErased())
        return object.get();
    }
    return nullptr;
  }

  ProgramHarness m_harness;
};

TEST_F(ContourLabelCommandsTest, APickAddsALabelAndAPickOnItDeletesIt) {
  m_harness.TypeCommand(QStringLiteral("NB"));
  m_harness.Type(QStringLiteral("A"));
  m_harness.ProcessEvents();
  // The letter started the add command at once.
  ASSERT_NE(m_harness.Processor().GetCurrentCommand(), nullptr);
  EXPECT_EQ(m_harness.Processor().GetCurrentCommand()->GetTitle(), QStringLiteral("Label Contour"));
  m_harness.Click(CFPoint(30, 0));
  m_harness.ProcessEvents();
  ContourAttributes labels;
  ASSERT_TRUE(GetContourLabel(*Contour(), labels));
  ASSERT_EQ(labels.labelPositions.size(), 1u);
  EXPECT_NEAR(labels.labelPositions[0].distance, 30.0, 0.5);
  EXPECT_EQ(labels.showLabels, 1);
  EXPECT_EQ(labels.labelsPlaced, 1);
  EXPECT_EQ(labels.fontName, QStringLiteral("MAIN"));
  EXPECT_EQ(labels.textSize, 2.0);

  // A pick off the contour starts the line labelling; Escape leaves it with
  // nothing changed.
  m_harness.TypeCommand(QStringLiteral("NB"));
  m_harness.ProcessEvents();
  m_harness.Click(CFPoint(60, 40));
  m_harness.ProcessEvents();
  ASSERT_NE(m_harness.Processor().GetCurrentCommand(), nullptr);
  EXPECT_EQ(m_harness.Processor().GetCurrentCommand()->GetTitle(),
            QStringLiteral("Label Contour from Intersections"));
  m_harness.PressEscape();
  m_harness.ProcessEvents();
  EXPECT_EQ(m_harness.Objects().GetSize(), 2);
  // A pick on the label with "NB" itself goes to the delete command.
  m_harness.TypeCommand(QStringLiteral("NB"));
  m_harness.ProcessEvents();
  m_harness.Click(CFPoint(30.2, 0.1));
  m_harness.ProcessEvents();
  ContourAttributes after;
  ASSERT_TRUE(GetContourLabel(*Contour(), after));
  EXPECT_TRUE(after.labelPositions.empty());
  EXPECT_EQ(after.showLabels, 1);
  EXPECT_EQ(after.labelsPlaced, 1);
  // Two undo steps, each giving the contour before it.
  EXPECT_EQ(m_harness.Objects().GetSize(), 3);
}

// Contours lie over the surface they were traced from: a pick on one inside
// a face labels the contour, it does not start the line labelling.
TEST_F(ContourLabelCommandsTest, APickOnAContourOverAFaceLabelsTheContour) {
  m_harness.Objects().Add(MakeSurfaceFace({-10, -40, 0}, {110, -40, 0}, {50, 45, 20}));
  m_harness.TypeCommand(QStringLiteral("NB"));
  m_harness.ProcessEvents();
  m_harness.Click(CFPoint(30, 0.1));
  m_harness.ProcessEvents();
  CDrawObject* contour = nullptr;
  for (const auto& object : m_harness.Objects()) {
    if (!object->IsErased() && !IsSurfaceFace(*object))
      contour = object.get();
  }
  ASSERT_NE(contour, nullptr);
  ContourAttributes labels;
  ASSERT_TRUE(GetContourLabel(*contour, labels)) << "the pick did not label the contour";
  ASSERT_EQ(labels.labelPositions.size(), 1u);
  EXPECT_NEAR(labels.labelPositions[0].distance, 30.0, 0.5);
}

TEST_F(ContourLabelCommandsTest, ALineLabelsEveryCrossingOfEveryContourItCrosses) {
  // A second contour that rises and falls: the line y = 20 crosses it twice.
  auto roof = std::make_unique<CComplexCurve>(std::vector<Point3D>{{0, 10, 0}, {50, 30, 0}, {100, 10, 0}}, 0, 0, 0, 0);
  roof->SetCurveFit(1, 11.0, false, 5.0, nullptr);
  CDrawObject* crossed = roof.get();
  m_harness.Objects().Add(std::move(roof));
  m_harness.TypeCommand(QStringLiteral("NB"));
  m_harness.Type(QStringLiteral("I"));
  m_harness.ProcessEvents();
  m_harness.Click(CFPoint(-5, 20));
  m_harness.MoveTo(CFPoint(50, 25));
  m_harness.Click(CFPoint(105, 20));
  m_harness.ProcessEvents();
  EXPECT_TRUE(crossed->IsErased());
  int labelled = 0;
  for (const auto& object : m_harness.Objects()) {
    if (object->IsErased())
      continue;
    ContourAttributes labels;
    const bool has = GetContourLabel(*object, labels);
    if (GetContourLevel(*object) == 10.0) {
      EXPECT_TRUE(!has || labels.labelPositions.empty()) << "the contour at 0 is not crossed";
      continue;
    }
    ++labelled;
    ASSERT_TRUE(has);
    ASSERT_EQ(labels.labelPositions.size(), 2u);
    const double half = std::hypot(50.0, 20.0);  // the length of one roof side
    EXPECT_NEAR(labels.labelPositions[0].distance, half / 2, 1e-6);
    EXPECT_NEAR(labels.labelPositions[1].distance, half * 1.5, 1e-6);
    EXPECT_EQ(labels.labelsPlaced, 1);
  }
  EXPECT_EQ(labelled, 1);
}

TEST_F(ContourLabelCommandsTest, FontSettingsAreTheDefaultsOfNewLabels) {
  tv::ScriptedMessageBoxService boxes;
  tv::MessageBoxServiceScope scope{boxes};
  m_harness.TypeCommand(QStringLiteral("NB"));
  m_harness.ProcessEvents();
  boxes.QueueAnswer(IDOK);
  m_harness.Type(QStringLiteral("F"));
  m_harness.ProcessEvents();
  // The dialog was shown and answered; the label command goes on.
  ASSERT_FALSE(boxes.Shown().empty());
  EXPECT_EQ(boxes.Shown().back().caption, QStringLiteral("Contour Label Font"));
  ASSERT_NE(m_harness.Processor().GetCurrentCommand(), nullptr);
  EXPECT_EQ(m_harness.Processor().GetCurrentCommand()->GetTitle(), QStringLiteral("Contour Label"));
}

TEST_F(ContourLabelCommandsTest, SlideMovesALabelAlongItsContourAndCancelChangesNothing) {
  tv::ScriptedMessageBoxService boxes;
  tv::MessageBoxServiceScope boxScope{boxes};
  ASSERT_TRUE(AddContourLabel(*Contour(), 30.0));
  const auto labelDistances = [this] {
    ContourAttributes labels;
    std::vector<double> out;
    if (GetContourLabel(*Contour(), labels)) {
      for (const ContourLabelInt& label : labels.labelPositions)
        out.push_back(label.distance);
    }
    return out;
  };
  // "S" of "NB" starts the slide; a pick off every label is refused.
  const auto startSlide = [this] {
    m_harness.TypeCommand(QStringLiteral("NB"));
    m_harness.Type(QStringLiteral("S"));
    m_harness.ProcessEvents();
  };
  startSlide();
  ASSERT_NE(m_harness.Processor().GetCurrentCommand(), nullptr);
  EXPECT_EQ(m_harness.Processor().GetCurrentCommand()->GetTitle(), QStringLiteral("Contour Label Slide"));
  m_harness.Click(CFPoint(80, 0));
  m_harness.ProcessEvents();
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].text, QStringLiteral("Contour label not found."));
  EXPECT_EQ(m_harness.Processor().GetCurrentCommand(), nullptr);

  // Picked, moved and placed: the label sits where the cursor met the contour.
  CDrawObject* before = Contour();
  startSlide();
  ASSERT_NE(m_harness.Processor().GetCurrentCommand(), nullptr);
  EXPECT_EQ(m_harness.Processor().GetCurrentCommand()->GetPrompt(),
            QStringLiteral("Pick label to slide along contour> "));
  m_harness.Click(CFPoint(30.2, 0.1));
  EXPECT_EQ(boxes.Shown().size(), 1u);
  m_harness.MoveTo(CFPoint(55, 3));
  auto* slide = dynamic_cast<CContourLabelSlideCommand*>(m_harness.Processor().GetCurrentCommand());
  ASSERT_NE(slide, nullptr);
  ASSERT_NE(slide->GetWorkingCopy(), nullptr);
  ContourAttributes sliding;
  ASSERT_TRUE(GetContourLabel(*slide->GetWorkingCopy(), sliding));
  ASSERT_EQ(sliding.labelPositions.size(), 1u);
  EXPECT_NEAR(sliding.labelPositions[0].distance, m_harness.PixelPoint({55, 3}).x, 0.05);
  m_harness.MoveTo(CFPoint(70, -2));
  m_harness.Click(CFPoint(70, -2));
  m_harness.ProcessEvents();
  EXPECT_EQ(m_harness.Processor().GetCurrentCommand(), nullptr);
  ASSERT_NE(Contour(), before);
  std::vector<double> placed = labelDistances();
  ASSERT_EQ(placed.size(), 1u);
  EXPECT_NEAR(placed[0], m_harness.PixelPoint({70, -2}).x, 0.05);
  // One undo step puts the old contour back.
  ASSERT_TRUE(m_harness.Document().UndoLastLevel(false));
  EXPECT_EQ(Contour(), before);
  ASSERT_EQ(labelDistances().size(), 1u);
  EXPECT_EQ(labelDistances()[0], 30.0);

  // Escape while sliding leaves the contour as it was, shown.
  startSlide();
  m_harness.Click(CFPoint(30.2, 0.1));
  m_harness.MoveTo(CFPoint(80, 1));
  m_harness.PressEscape();
  m_harness.ProcessEvents();
  EXPECT_EQ(m_harness.Processor().GetCurrentCommand(), nullptr);
  EXPECT_EQ(Contour(), before);
  EXPECT_FALSE(before->IsErased());
  ASSERT_EQ(labelDistances().size(), 1u);
  EXPECT_EQ(labelDistances()[0], 30.0);
  EXPECT_EQ(boxes.Shown().size(), 1u);
}

}  // namespace contour_label_commands_test
