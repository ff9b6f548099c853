// The contour change: copies take the lowest contour's properties, user
// labels stay where they are, automatic ones are laid out again, and the
// settings are as before once the command is gone.
#include "support/ProgramHarness.h"

#include "entities/CComplexCurve.h"
#include "entities/ContourCurves.h"
#include "platform/MessageBoxService.h"
#include "platform/ui/QtMessageBoxService.h"
#include "survey/ui/ContourChangeCommand.h"

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

namespace contour_change_command_test {

// Builds contours in memory, runs CSelectionContourChangeCommand on them and inspects what is live
// afterwards. Add puts a contour into the harness's object list, Run queues the dialog's answer
// and starts the command, and Live lists the objects that are not erased. The change leaves copies
// in place of the originals, so a test calls Live again after a Run instead of following the
// pointers it got from Add. Those pointers still serve to recognise the originals after an undo.
class ContourChangeCommandTest : public testing::Test {
protected:
  ContourChangeCommandTest() {
    m_harness.Set(&CConfiguration::ContourFont, QStringLiteral("MAIN"));
    // 7.0 equals none of the levels or intervals the tests give their contours, so a dialog value
    // left behind in the configuration would show.
    m_harness.Set(&CConfiguration::IndexContourLevel, 7.0);
    m_harness.Set(&CConfiguration::UseContourLineTypeScale, 0);
    m_harness.Set(&CConfiguration::LineTypeScale, 1.0);
  }

  // An ordinary polyline contour 100 long at the level, with labels at the distances.
  CDrawObject* Add(double level, int color, const std::vector<double>& labelsAt, bool major = false) {
    // The level is also the y coordinate, which keeps contours apart. The line runs straight along
    // x from 0, so x is the distance along it.
    auto curve = std::make_unique<CComplexCurve>(
        std::vector<Point3D>{{0, level, 0}, {50, level, 0}, {100, level, 0}}, 0, 0, 0, 0);
    ContourAttributes labels;
    labels.betweenLength = 30.0;
    labels.showLabels = 1;
    // Set for every contour, even without positions, so only the positions themselves can tell
    // user labels from automatic ones.
    labels.labelsPlaced = 1;
    for (double d : labelsAt)
      labels.labelPositions.push_back({d, -1.0});
    curve->SetCurveFit(1, level, false, 5.0, &labels);
    curve->SetColorIndex(color);
    // Gives the test's colors 3, 5 and 6 the distinct widths 3, 1 and 2.
    curve->SetWidth(color % 4);
    SetMajorContour(*curve, major);
    CDrawObject* raw = curve.get();
    m_harness.Objects().Add(std::move(curve));
    return raw;
  }

  // Erased objects stay in the list and are skipped here. List order is kept, which the
  // comparisons with whole vectors rely on.
  std::vector<CDrawObject*> Live() {
    std::vector<CDrawObject*> out;
    for (const auto& object : m_harness.Objects()) {
      if (!object->IsErased())
        out.push_back(object.get());
    }
    return out;
  }

  // The command is a local, so it is already destroyed when a test checks the configuration after
  // Run.
  void Run(const std::vector<CDrawObject*>& objects, int answer) {
    m_boxes.QueueAnswer(answer);
    CSelectionContourChangeCommand command;
    command.AttachToProcessor(m_harness.Processor());
    for (CDrawObject* object : objects)
      command.m_objects.Add(object);
    EXPECT_TRUE(command.Start());
  }

  // Declaration order matters: the scope refers to m_boxes, and destruction in reverse order takes
  // down the harness first, then the scope, then the service.
  tv::ScriptedMessageBoxService m_boxes;
  tv::MessageBoxServiceScope m_boxScope{m_boxes};
  ProgramHarness m_harness;
};

TEST_F(ContourChangeCommandTest, CopiesTakeTheTemplatesPropertiesAndKeepUserLabels) {
  CDrawObject* low = Add(100, 3, {10, 45});
  CDrawObject* high = Add(102, 5, {30, 60, 90, 120});  // the automatic series for spacing 30
  CDrawObject* major = Add(105, 6, {}, true);
  Run({low, high, major}, IDOK);
  const std::vector<CDrawObject*> live = Live();
  ASSERT_EQ(live.size(), 3u);
  for (CDrawObject* copy : live) {
    ContourAttributes labels;
    ASSERT_TRUE(GetContourLabel(*copy, labels));
    const double level = GetContourLevel(*copy);
    // Copies are told apart by level, so their order does not matter. The major contour keeps its
    // own color and skips the checks for ordinary ones.
    if (level == 105) {
      EXPECT_TRUE(IsMajorContour(*copy));
      EXPECT_EQ(copy->GetColorIndex(), 6);
      continue;
    }
    EXPECT_EQ(copy->GetColorIndex(), 3) << level;  // the lowest ordinary contour's
    EXPECT_EQ(copy->GetWidth(), 3) << level;
    if (level == 100) {
      ASSERT_EQ(labels.labelPositions.size(), 2u);
      EXPECT_EQ(labels.labelPositions[1].distance, 45.0);
      EXPECT_EQ(labels.labelsPlaced, 1);
    } else {
      EXPECT_TRUE(labels.labelPositions.empty()) << "automatic labels are laid out again";
      EXPECT_EQ(labels.labelsPlaced, 0);
    }
  }
  // The dialog's values served the change only.
  EXPECT_EQ(GetConfiguration()->IndexContourLevel, 7.0);
  m_harness.Document().UndoLastLevel(false);
  // Compares pointers: the same original objects must be live again, with no copy left beside
  // them.
  EXPECT_EQ(Live(), (std::vector<CDrawObject*>{low, high, major}));
}

TEST_F(ContourChangeCommandTest, CancelAndSelectionsWithoutContoursChangeNothing) {
  CDrawObject* contour = Add(100, 3, {});
  Run({contour}, IDCANCEL);
  // The same class as a contour, but without the SetCurveFit call that Add makes.
  auto line = std::make_unique<CComplexCurve>(std::vector<Point3D>{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, 0, 0, 0, 0);
  CDrawObject* plain = line.get();
  m_harness.Objects().Add(std::move(line));
  Run({plain}, IDOK);
  EXPECT_EQ(Live(), (std::vector<CDrawObject*>{contour, plain}));
  EXPECT_EQ(GetConfiguration()->IndexContourLevel, 7.0);
}

TEST_F(ContourChangeCommandTest, OneContourMovesToTheTypedElevationAndKeepsItsInterval) {
  CDrawObject* contour = Add(102, 3, {});
  // Differs from the configured 7.0, so an interval taken from the settings would be noticed.
  SetContourInterval(*contour, 2.0);
  // The dialog is answered as shown: its elevation field holds the contour's level.
  Run({contour}, IDOK);
  std::vector<CDrawObject*> live = Live();
  ASSERT_EQ(live.size(), 1u);
  EXPECT_EQ(GetContourLevel(*live[0]), 102.0);
  EXPECT_EQ(GetContourInterval(*live[0]), 2.0);

  // An elevation typed into the shown dialog moves every vertex there.
  tv::QtMessageBoxService shown;
  // Replaces the scripted service until the test ends, so the dialog is really shown and the timer
  // below has to close it.
  tv::MessageBoxServiceScope shownScope{shown};
  QTimer driver;
  QObject::connect(&driver, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<CSingleContourChangeDlg*>(QApplication::activeModalWidget());
    // The timer fires inside the dialog's modal loop. A tick that comes before the dialog is up
    // returns, and the next one tries again.
    if (dialog == nullptr)
      return;
    driver.stop();
    EXPECT_EQ(dialog->GetItemText(1283), QStringLiteral("  Elev:"));
    EXPECT_EQ(dialog->GetItemDouble(1223), 102.0);
    dialog->SetItemText(1223, QStringLiteral("105"));
    dialog->done(IDOK);
  });
  driver.start(10);
  Run({live[0]}, IDOK);
  live = Live();
  ASSERT_EQ(live.size(), 1u);
  EXPECT_EQ(GetContourLevel(*live[0]), 105.0);
  EXPECT_EQ(GetContourInterval(*live[0]), 2.0);
  // The level and the geometry are separate data: Add built these vertices with z 0.
  for (int i = 0; i < live[0]->GetVertexCount(); ++i) {
    Point3D p;
    live[0]->Get3DVertex(p, i);
    EXPECT_EQ(p.z, 105.0) << i;
  }
  EXPECT_EQ(GetConfiguration()->IndexContourLevel, 7.0);
}

}  // namespace contour_change_command_test
