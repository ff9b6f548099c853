// "To Contour": joined lines become one polyline contour, complex curves
// become contours, at the elevation of the dialog; a lone line stays.
#include "support/ProgramHarness.h"

#include "commands/CCommandProcessor.h"
#include "commands/CommandTable.h"
#include "entities/CComplexCurve.h"
#include "entities/CLine.h"
#include "entities/ContourCurves.h"
#include "platform/MessageBoxService.h"
#include "survey/ui/ToContourCommand.h"

#include <gtest/gtest.h>

namespace to_contour_command_test {

// Turns selected lines and curves into contours and checks their level, layer, vertices and
// number. Objects are added through a helper that also remembers them, and the test copies that
// list into the command's own selection before starting it. The dialog's answer is queued
// beforehand. Results are read from the objects that are not erased.
class ToContourCommandTest : public testing::Test {
protected:
  ToContourCommandTest() {
    // Neither value is zero, unlike the height of the input, so a contour that shows 42 and layer
    // 3 must have taken them from the settings.
    m_harness.Set(&CConfiguration::IndexContourLevel, 42.0);
    m_harness.Set(&CConfiguration::IndexContourLayer, 3);
  }

  // The raw pointer is taken before the move empties the unique_ptr. The list owns the object, and
  // m_selected keeps the order in which objects were added.
  CDrawObject* Add(std::unique_ptr<CDrawObject> object) {
    CDrawObject* raw = object.get();
    m_harness.Objects().Add(std::move(object));
    m_selected.push_back(raw);
    return raw;
  }

  std::vector<CDrawObject*> Live() {
    std::vector<CDrawObject*> out;
    for (const auto& object : m_harness.Objects()) {
      if (!object->IsErased())
        out.push_back(object.get());
    }
    return out;
  }

  tv::ScriptedMessageBoxService m_boxes;
  tv::MessageBoxServiceScope m_boxScope{m_boxes};
  ProgramHarness m_harness;
  std::vector<CDrawObject*> m_selected;
};

TEST_F(ToContourCommandTest, JoinedLinesBecomeOnePolylineContourAndALoneLineStays) {
  // Three lines end to end, given out of order and one reversed.
  Add(std::make_unique<CLine>(CFPoint(10, 0), CFPoint(10, 10), 0, 0, 0, 0));
  Add(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(10, 0), 0, 0, 0, 0));
  // Runs from (20,10) back to (10,10), so it must be turned to continue the chain (0,0), (10,0),
  // (10,10), (20,10).
  Add(std::make_unique<CLine>(CFPoint(20, 10), CFPoint(10, 10), 0, 0, 0, 0));
  // Touches none of the other lines, so it has nothing to join and must come through unchanged.
  CDrawObject* lone = Add(std::make_unique<CLine>(CFPoint(50, 50), CFPoint(60, 50), 0, 0, 0, 0));
  Add(std::make_unique<CComplexCurve>(std::vector<Point3D>{{0, 30, 0}, {5, 35, 0}, {10, 30, 0}}, 0, 0, 0, 0));
  m_boxes.QueueAnswer(IDOK);
  CSelectionToContourCommand command;
  command.AttachToProcessor(m_harness.Processor());
  // The selection is handed over in the command's own list here, without highlighting the objects.
  for (CDrawObject* object : m_selected)
    command.m_objects.Add(object);
  EXPECT_TRUE(command.Start());

  int polylines = 0;
  int curves = 0;
  for (CDrawObject* object : Live()) {
    if (object == lone)
      continue;
    double level = 0.0;
    // An object that is not a contour would fail here, so a joined line left behind unconverted
    // can't pass unnoticed.
    ASSERT_TRUE(GetContourInfo(*object, level));
    EXPECT_EQ(level, 42.0);
    EXPECT_EQ(object->GetLayer(), 3);
    for (int i = 0; i < object->GetVertexCount(); ++i) {
      // The height is checked at each vertex as well as in the contour's data, because the input
      // was drawn at height 0 and has to be lifted.
      Point3D p;
      object->Get3DVertex(p, i);
      EXPECT_EQ(p.z, 42.0);
    }
    // Three joined lines leave four vertices, while the complex curve has three, so the count
    // tells the two apart.
    if (object->GetVertexCount() == 4) {
      ++polylines;
      // Three straight segments of 10 add up to 30, so the corners must not have been smoothed.
      EXPECT_NEAR(object->GetLength(), 30.0, 1e-9);
    } else {
      ++curves;
    }
  }
  EXPECT_EQ(polylines, 1);
  EXPECT_EQ(curves, 1);
  EXPECT_EQ(Live().size(), 3u);  // the polyline, the curve and the lone line
  EXPECT_FALSE(lone->IsErased());
}

TEST_F(ToContourCommandTest, CancelChangesNothing) {
  // These two lines meet at (10,0) and could be joined, so it is the cancel that keeps them.
  Add(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(10, 0), 0, 0, 0, 0));
  Add(std::make_unique<CLine>(CFPoint(10, 0), CFPoint(10, 10), 0, 0, 0, 0));
  m_boxes.QueueAnswer(IDCANCEL);
  CSelectionToContourCommand command;
  command.AttachToProcessor(m_harness.Processor());
  for (CDrawObject* object : m_selected)
    command.m_objects.Add(object);
  EXPECT_TRUE(command.Start());
  // Compares pointers in order, so the original lines must still be live and nothing may have been
  // added.
  EXPECT_EQ(Live(), m_selected);
}

TEST_F(ToContourCommandTest, N2IsRegisteredWithItsAction) {
  CCommandAlias& table = m_harness.Processor().GetCommandTable();
  table.RegisterSurveyCommands();
  EXPECT_EQ(table.GetCommandId(QStringLiteral("N2")), 34777u);
  EXPECT_TRUE(table.HasCommandId(34778));
}

}  // namespace to_contour_command_test
