// The contour command: contours from the selected faces after the settings
// dialog, one undo step, replacement of old contours, and cancelling.
#include "support/ProgramHarness.h"

#include "app/CVantroDoc.h"
#include "commands/CCommandProcessor.h"
#include "commands/CommandTable.h"
#include "entities/CComplexCurve.h"
#include "entities/CLine.h"
#include "entities/CPointObject.h"
#include "entities/ContourCurves.h"
#include "platform/MessageBoxService.h"
#include "survey/terrain/surface/SurfaceFaces.h"
#include "survey/terrain/surface/SurfaceTin.h"
#include "survey/ui/ContourCommands.h"
#include "support/QStringPrinter.h"
#include "support/TerrainSurfaces.h"
#include "util/InputState.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QtTest/qtestspontaneevent.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace contour_command_test {

// Runs CSelectionContourCommand over a sloped grid of faces and compares the live objects before
// and after. Run starts it on all of m_faces to trace contours, while Regenerate starts it under
// another command id on one object, from which it finds the surface to rebuild. Both queue the
// dialog answers before the start and process events before returning, so a test can check the
// result at once. Replaced objects are marked erased and stay in the list, so pointers collected
// earlier still tell old from new, and an undo makes the same objects live again.
class ContourCommandTest : public testing::Test {
protected:
  ContourCommandTest() {
    m_harness.Set(&CConfiguration::IndexContourLevel, 1.0);
    m_harness.Set(&CConfiguration::IndexContourLayer, 2);
    m_harness.Set(&CConfiguration::IndexContourIsCurve, 0);
    m_harness.Set(&CConfiguration::MajorContours, 1);
    m_harness.Set(&CConfiguration::MajorContourLevel, 5.0);
    m_harness.Set(&CConfiguration::ContourReplaceIdenticalExisting, 1);
    // A slope from 0.5 to 12.5: ordinary levels 1..12 less 5 and 10, majors 5 and 10.
    CDrawObjectArray faces;
    // The 0.5 offset keeps whole levels off the grid vertices, whose heights are 0.5, 2.5, 4.5 and
    // so on. Level 5, for example, crosses at x = 2.25, inside a cell.
    AddGridSurface(faces, {0, 0}, 6, 1.0, [](double x, double) { return 0.5 + 2 * x; });
    for (auto& face : faces)
      m_faces.push_back(face.get());
    // Going from the last face to the first while inserting at index 0 keeps the faces in their
    // order. The list takes ownership, and the pointers gathered above stay valid.
    for (qsizetype i = faces.GetSize() - 1; i >= 0; --i)
      m_harness.Objects().InsertAt(0, faces.Detach(i));
  }

  // Runs the action on the faces with the dialog answered.
  void Run(int answer) {
    m_boxes.QueueAnswer(answer);
    CSelectionContourCommand command;
    command.AttachToProcessor(m_harness.Processor());
    for (CDrawObject* face : m_faces)
      command.m_objects.Add(face);
    EXPECT_TRUE(command.Start());
    m_harness.ProcessEvents();
  }

  // ".S13" started on the object, the queued answers given.
  void Regenerate(CDrawObject* start, std::initializer_list<int> answers) {
    // Answers are used in the order given, for example IDYES for the question about flipped faces,
    // then IDOK for the dialog.
    m_boxes.QueueAnswers(answers);
    CSelectionContourCommand command;
    // The id is what makes this a regeneration, so it has to be set before Start. Run leaves the
    // default.
    command.SetCommandId(34795);
    command.AttachToProcessor(m_harness.Processor());
    command.m_objects.Add(start);
    EXPECT_TRUE(command.Start());
    m_harness.ProcessEvents();
  }

  // Holds everything shown since the last ClearShown, so a test that has already called Run clears
  // the list before it compares texts.
  QStringList Texts() const {
    QStringList texts;
    for (const auto& box : m_boxes.Shown())
      texts << box.text;
    return texts;
  }

  // Whether every object of the list is still live.
  static bool AllLive(const std::vector<CDrawObject*>& objects) {
    return std::none_of(objects.begin(), objects.end(), [](CDrawObject* o) { return o->IsErased(); });
  }

  std::vector<CDrawObject*> LiveContours() {
    std::vector<CDrawObject*> out;
    for (const auto& object : m_harness.Objects()) {
      // AsContour may be null, so it is tested before use. IsContour is still needed, because
      // having the contour interface does not make an object a contour.
      if (!object->IsErased() && object->AsContour() && object->AsContour()->IsContour())
        out.push_back(object.get());
    }
    return out;
  }

  tv::ScriptedMessageBoxService m_boxes;
  tv::MessageBoxServiceScope m_boxScope{m_boxes};
  ProgramHarness m_harness;
  // Not owned, the object list holds the faces. A test may put another surface's faces here to
  // direct the next Run at it.
  std::vector<CDrawObject*> m_faces;
};

TEST_F(ContourCommandTest, OkMakesOrdinaryAndMajorContoursInOneUndoStep) {
  Run(IDOK);
  const std::vector<CDrawObject*> contours = LiveContours();
  // One contour for each whole level between 0.5 and 12.5: ten ordinary ones plus the majors 5 and
  // 10, which the ordinary series leaves out.
  ASSERT_EQ(contours.size(), 12u);
  std::set<double> levels;
  for (CDrawObject* contour : contours) {
    const double level = GetContourLevel(*contour);
    EXPECT_TRUE(levels.insert(level).second) << "level " << level << " twice";
    EXPECT_EQ(IsMajorContour(*contour), level == 5 || level == 10) << level;
    EXPECT_EQ(contour->GetLayer(), 2);
  }
  // A single call has to remove all twelve contours.
  m_harness.Document().UndoLastLevel(false);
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

  // Without replacement the second set stays and a third joins it, so twice the first count is
  // live: 12 + 12 = 24.
  m_harness.Set(&CConfiguration::ContourReplaceIdenticalExisting, 0);
  Run(IDOK);
  EXPECT_EQ(LiveContours().size(), 2 * first.size());
}

// The faces selected for a run are used up, OK or Cancel: a second "NR"
// must not find them highlighted and regenerate the surface.
TEST_F(ContourCommandTest, EitherAnswerClearsTheSelectedFaces) {
  for (const int answer : {IDOK, IDCANCEL}) {
    // Set again on each pass, because the Run before has cleared it.
    for (CDrawObject* face : m_faces)
      face->SetHighlighted(true);
    Run(answer);
    // Looks at every live object and not just the faces, so a new contour left highlighted would
    // fail too.
    const bool any = std::any_of(m_harness.Objects().begin(), m_harness.Objects().end(),
                                 [](const auto& o) { return !o->IsErased() && o->IsHighlighted(); });
    EXPECT_FALSE(any) << (answer == IDOK ? "after OK" : "after Cancel");
  }
}

TEST_F(ContourCommandTest, EscapeDuringGenerationSaysSoAndChangesNothing) {
  InstallInputStateFilter();
  InputRecordingScope recording;
  QObject receiver;
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  // Marks the event as coming from the window system, as a real key press would, and not from the
  // program.
  QSpontaneKeyEvent::setSpontaneous(&escape);
  // Delivered before Run, since the test gets no turn while the command is generating. The
  // recording keeps the key until then.
  QCoreApplication::instance()->notify(&receiver, &escape);
  // The size counts erased objects as well, so an equal size afterwards means that nothing was
  // added, not even temporarily and then erased.
  const qsizetype before = m_harness.Objects().GetSize();
  Run(IDOK);
  EXPECT_EQ(m_harness.Objects().GetSize(), before);
  ASSERT_FALSE(m_boxes.Shown().empty());
  EXPECT_EQ(m_boxes.Shown().back().text, QStringLiteral("Contour Calculation Canceled."));
}

TEST_F(ContourCommandTest, NrIsRegisteredWithItsActions) {
  CCommandAlias& table = m_harness.Processor().GetCommandTable();
  table.RegisterSurveyCommands();
  EXPECT_EQ(table.GetCommandId(QStringLiteral("NR")), 34730u);
  EXPECT_EQ(table.GetCommandId(QStringLiteral("/CONT")), 34730u);
  // These two are looked up by id alone. 34795 is the id Regenerate sets.
  EXPECT_TRUE(table.HasCommandId(34729));
  EXPECT_TRUE(table.HasCommandId(34795));
}

TEST_F(ContourCommandTest, RegenerateFromAContourReplacesThatSurfaceOnly) {
  Run(IDOK);
  const std::vector<CDrawObject*> firstContours = LiveContours();
  // A second surface beside it, with contours of the same levels.
  CDrawObjectArray other;
  // Spans x from 20 to 22 with heights 0.5 to 4.5, so its levels 1 to 4 all occur on the first
  // surface too. Choosing contours by level alone would hit both surfaces.
  AddGridSurface(other, {20, 0}, 2, 1.0, [](double x, double) { return 0.5 + 2 * (x - 20); });
  const std::vector<CDrawObject*> otherFaces = FacePointers(other);
  for (qsizetype i = other.GetSize() - 1; i >= 0; --i)
    m_harness.Objects().Add(other.Detach(i));
  const std::vector<CDrawObject*> firstFaces = m_faces;
  // Directs Run at the second surface. firstFaces keeps the original pointers for the checks
  // below.
  m_faces = otherFaces;
  Run(IDOK);
  std::vector<CDrawObject*> otherContours;
  for (CDrawObject* contour : LiveContours()) {
    if (std::find(firstContours.begin(), firstContours.end(), contour) == firstContours.end())
      otherContours.push_back(contour);
  }
  ASSERT_FALSE(otherContours.empty());
  m_boxes.ClearShown();

  Regenerate(firstContours.front(), {IDOK});
  EXPECT_EQ(Texts(), QStringList{QStringLiteral("Regenerate Contours")});
  for (CDrawObject* old : firstFaces)
    EXPECT_TRUE(old->IsErased());
  for (CDrawObject* old : firstContours)
    EXPECT_TRUE(old->IsErased());
  EXPECT_TRUE(AllLive(otherFaces));
  EXPECT_TRUE(AllLive(otherContours));
  // The rebuilt surface covers the same 6 x 6 cells and has its own contours.
  const std::vector<CDrawObject*> faces = LiveSurfaceFaces(m_harness.Objects());
  EXPECT_EQ(faces.size(), firstFaces.size() + otherFaces.size());
  std::set<double> levels;
  for (CDrawObject* contour : LiveContours()) {
    // The neighbour's levels repeat those of the rebuilt surface and would make the insert below
    // fail.
    if (std::find(otherContours.begin(), otherContours.end(), contour) != otherContours.end())
      continue;
    EXPECT_TRUE(levels.insert(GetContourLevel(*contour)).second) << "level traced twice";
    EXPECT_EQ(IsMajorContour(*contour), GetContourLevel(*contour) == 5 || GetContourLevel(*contour) == 10);
    // The first grid ends at x = 6, so a contour reaching further would belong to the other
    // surface.
    EXPECT_LT(contour->Extents().right, 6.0 + 1e-9);
  }
  EXPECT_EQ(levels.size(), firstContours.size());

  // One undo level takes it all back.
  m_harness.Document().UndoLastLevel(false);
  EXPECT_TRUE(AllLive(firstFaces));
  EXPECT_TRUE(AllLive(firstContours));
  EXPECT_EQ(LiveContours().size(), firstContours.size() + otherContours.size());
}

TEST_F(ContourCommandTest, RegenerateOverFlippedFacesAsksFirst) {
  Run(IDOK);
  const std::vector<CDrawObject*> contours = LiveContours();
  // The flag sits on face 3 while the regeneration starts from face 0, so the command has to look
  // at the whole surface and not just the picked face.
  m_faces[3]->SetXDataInt(QStringLiteral("3F"), 0, 1);
  const qsizetype count = m_harness.Objects().GetSize();
  m_boxes.ClearShown();
  Regenerate(m_faces[0], {IDNO});
  // The question is the only box: after No the settings dialog does not appear.
  EXPECT_EQ(Texts(), QStringList{QStringLiteral("Some existing surfaces faces have been flipped - erase and "
                                                "regenerate anyway?")});
  EXPECT_EQ(m_harness.Objects().GetSize(), count);
  EXPECT_TRUE(AllLive(m_faces));
  EXPECT_TRUE(AllLive(contours));

  Regenerate(m_faces[0], {IDYES, IDOK});
  EXPECT_FALSE(AllLive(m_faces));
  // The rebuilt faces start without the flag.
  for (CDrawObject* face : LiveSurfaceFaces(m_harness.Objects()))
    EXPECT_NE(face->GetXDataInt(QStringLiteral("3F")), 1);
}

TEST_F(ContourCommandTest, RegenerateStartsOnlyFromASurfaceObject) {
  // A plain line on the surface, and a breakline away from it.
  m_harness.Objects().Add(std::make_unique<CLine>(CFPoint(1, 1), CFPoint(2, 2), 0, 0, 0, 0));
  CDrawObject* line = m_harness.Objects().GetAt(m_harness.Objects().GetSize() - 1);
  m_harness.Objects().Add(std::make_unique<CLine>(CFPoint(50, 50), CFPoint(60, 60), 0, 0, 0, 0));
  CDrawObject* away = m_harness.Objects().GetAt(m_harness.Objects().GetSize() - 1);
  away->SetBreakline(true);
  const qsizetype count = m_harness.Objects().GetSize();
  for (CDrawObject* start : {line, away}) {
    Regenerate(start, {IDOK});
    // An unsuitable start object is passed over silently, with neither a dialog nor a message.
    EXPECT_TRUE(m_boxes.Shown().empty());
    EXPECT_EQ(m_harness.Objects().GetSize(), count);
  }
  // A breakline across the surface leads to it.
  m_harness.Objects().Add(
      std::make_unique<CLine>(Point3D{0.5, 0.5, 1.5}, Point3D{3.5, 0.5, 7.5}, 0, 0, 0, 0));
  CDrawObject* across = m_harness.Objects().GetAt(m_harness.Objects().GetSize() - 1);
  // Its ends lie on the slope: 0.5 + 2 * 0.5 = 1.5 and 0.5 + 2 * 3.5 = 7.5.
  across->SetBreakline(true);
  Regenerate(across, {IDOK});
  EXPECT_FALSE(AllLive(m_faces));
}

TEST_F(ContourCommandTest, RegenerateTakesInAnElevationPointInsideTheBorder) {
  // The border around the grid, and a raised point in its middle.
  auto border = std::make_unique<CComplexCurve>(
      std::vector<Point3D>{{0, 0, 0}, {6, 0, 0}, {6, 6, 0}, {0, 6, 0}, {0, 0, 0}}, 0, 0, 0, 0);
  border->SetCurveType(CComplexCurve::kBulgePolyline);
  border->SetTinBorder(true);
  m_harness.Objects().Add(std::move(border));
  // Sits in the middle of a cell, so it becomes an additional vertex instead of coinciding with a
  // grid corner.
  m_harness.Objects().Add(std::make_unique<CPointObject>(2.5, 2.5, 40.0, 0, 0, 0));
  // Outside the border, or without an elevation: left out.
  m_harness.Objects().Add(std::make_unique<CPointObject>(9.0, 3.0, 50.0, 0, 0, 0));
  // An elevation of 0 counts as having none, even though this point is inside the border.
  m_harness.Objects().Add(std::make_unique<CPointObject>(3.5, 3.5, 0.0, 0, 0, 0));
  Regenerate(m_faces[0], {IDOK});
  CFRect extents;
  const std::vector<Point3D> corners = CollectFaceVertices(LiveSurfaceFaces(m_harness.Objects()), extents);
  // Six cells a side give 7 * 7 = 49 distinct corners, and the raised point makes 50. Corners
  // shared by several faces count once.
  EXPECT_EQ(corners.size(), 7u * 7u + 1u);
  const auto at = [&](double x, double y) {
    // Exact comparison works because coordinates such as 2.5 have an exact binary form and the
    // points are taken over unchanged.
    return std::find_if(corners.begin(), corners.end(), [&](const Point3D& p) { return p.x == x && p.y == y; });
  };
  ASSERT_NE(at(2.5, 2.5), corners.end());
  EXPECT_EQ(at(2.5, 2.5)->z, 40.0);
  EXPECT_EQ(at(3.5, 3.5), corners.end());
  EXPECT_EQ(at(9.0, 3.0), corners.end());
  // The point at x = 9 would have widened the surface.
  EXPECT_EQ(extents.right, 6.0);
  double highest = 0;
  for (CDrawObject* contour : LiveContours())
    highest = std::max(highest, GetContourLevel(*contour));
  // The peak is at 40, where a contour would shrink to a point, so 39 is the highest level traced.
  // Without the peak the slope would end at level 12.
  EXPECT_EQ(highest, 39.0);
}

}  // namespace contour_command_test
