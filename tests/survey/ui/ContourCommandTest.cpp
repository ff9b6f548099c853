// The contour command: contours from the selected faces after the settings
// dialog, one undo step, replacement of old contours, and cancelling.
#include "support/ProgramHarness.h"

#include "app/CVantroDoc.h"
#include "commands/CCommandProcessor.h"
#include "commands/CommandTable.h"
#include "entities/ContourCurves.h"
#include "platform/MessageBoxService.h"
#include "survey/ui/ContourCommands.h"
#include "support/QStringPrinter.h"
#include "support/TerrainSurfaces.h"
#include "util/InputState.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QtTest/qtestspontaneevent.h>

#include <gtest/gtest.h>

#include <set>

namespace contour_command_test {

class ContourCommandTest : public testing::Test {
protected:
  ContourCommandTest() {
    harness.Set(&CConfiguration::IndexContourLevel, 1.0);
    harness.Set(&CConfiguration::IndexContourLayer, 2);
    harness.Set(&CConfiguration::IndexContourIsCurve, 0);
    harness.Set(&CConfiguration::MajorContours, 1);
    harness.Set(&CConfiguration::MajorContourLevel, 5.0);
    harness.Set(&CConfiguration::ContourReplaceIdenticalExisting, 1);
    // A slope from 0.5 to 12.5: ordinary levels 1..12 less 5 and 10, majors 5 and 10.
    CDrawObjectArray faces;
    AddGridSurface(faces, {0, 0}, 6, 1.0, [](double x, double) { return 0.5 + 2 * x; });
    for (auto& face : faces)
      m_faces.push_back(face.get());
    for (qsizetype i = faces.GetSize() - 1; i >= 0; --i)
      harness.Objects().InsertAt(0, faces.Detach(i));
  }

  // Runs the action on the faces with the dialog answered.
  void Run(int answer) {
    boxes.QueueAnswer(answer);
    CSelectionContourCommand command;
    command.AttachToProcessor(harness.Processor());
    for (CDrawObject* face : m_faces)
      command.m_objects.Add(face);
    EXPECT_TRUE(command.Start());
    harness.ProcessEvents();
  }

  std::vector<CDrawObject*> LiveContours() {
    std::vector<CDrawObject*> out;
    for (const auto& object : harness.Objects()) {
      if (!object->IsErased() && object->AsContour() && object->AsContour()->IsContour())
        out.push_back(object.get());
    }
    return out;
  }

  tv::ScriptedMessageBoxService boxes;
  tv::MessageBoxServiceScope boxScope{boxes};
  ProgramHarness harness;
  std::vector<CDrawObject*> m_faces;
};

TEST_F(ContourCommandTest, OkMakesOrdinaryAndMajorContoursInOneUndoStep) {
  Run(IDOK);
  const std::vector<CDrawObject*> contours = LiveContours();
  ASSERT_EQ(contours.size(), 12u);
  std::set<double> levels;
  for (CDrawObject* contour : contours) {
    const double level = GetContourLevel(*contour);
    EXPECT_TRUE(levels.insert(level).second) << "level " << level << " twice";
    EXPECT_EQ(IsMajorContour(*contour), level == 5 || level == 10) << level;
    EXPECT_EQ(contour->GetLayer(), 2);
  }
  harness.Document().UndoLastLevel(false);
  EXPECT_TRUE(LiveContours().empty());
}

TEST_F(ContourCommandTest, CancelChangesNothingAndAgainReplacesTheOldContours) {
  Run(IDCANCEL);
  EXPECT_TRUE(LiveContours().empty());

  Run(IDOK);
  const std::vector<CDrawObject*> first = LiveContours();
  Run(IDOK);
  const std::vector<CDrawObject*> second = LiveContours();
  ASSERT_EQ(second.size(), first.size());
  for (CDrawObject* old : first)
    EXPECT_TRUE(old->IsErased());

  harness.Set(&CConfiguration::ContourReplaceIdenticalExisting, 0);
  Run(IDOK);
  EXPECT_EQ(LiveContours().size(), 2 * first.size());
}

TEST_F(ContourCommandTest, EscapeDuringGenerationSaysSoAndChangesNothing) {
  InstallInputStateFilter();
  InputRecordingScope recording;
  QObject receiver;
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QSpontaneKeyEvent::setSpontaneous(&escape);
  QCoreApplication::instance()->notify(&receiver, &escape);
  const qsizetype before = harness.Objects().GetSize();
  Run(IDOK);
  EXPECT_EQ(harness.Objects().GetSize(), before);
  ASSERT_FALSE(boxes.Shown().empty());
  EXPECT_EQ(boxes.Shown().back().text, QStringLiteral("Contour Calculation Canceled."));
}

TEST_F(ContourCommandTest, NrIsRegisteredWithItsActions) {
  CCommandAlias& table = harness.Processor().GetCommandTable();
  table.RegisterSurveyCommands();
  EXPECT_EQ(table.GetCommandId(QStringLiteral("NR")), 34730u);
  EXPECT_EQ(table.GetCommandId(QStringLiteral("/CONT")), 34730u);
  EXPECT_TRUE(table.HasCommandId(34729));
  EXPECT_TRUE(table.HasCommandId(34795));
}

}  // namespace contour_command_test
