// The spot elevation command on a plane surface and a 3D line: the elevation shown
// while the mouse moves, what a click places (one undo step), a click on nothing,
// and the dialog's choices.
#include "support/ProgramHarness.h"

#include "app/CVantroDoc.h"
#include "commands/CCommandProcessor.h"
#include "components/CComponentDefinition.h"
#include "components/CComponentPlace.h"
#include "config/Settings.h"
#include "controls/CDialogEx.h"
#include "entities/CLine.h"
#include "entities/CTextLine.h"
#include "platform/MessageBoxService.h"
#include "survey/FieldToFinishSettings.h"
#include "survey/terrain/surface/SurfaceTin.h"
#include "survey/ui/SpotElevationCommand.h"
#include "survey/ui/SpotElevationDlg.h"
#include "support/QStringPrinter.h"
#include "util/CommandIds.h"
#include "util/EntityTypeCodes.h"

#include <QAbstractButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {


// Reference height for the surface tests. TIN triangles interpolate linearly, so a tin built from
// points on this plane matches it everywhere inside, whichever way the cells are split: at (9,
// 1.5) it is 36 - 3.75 + 300 = 332.25. Over the 10 by 10 grid the value stays between 275 and 340,
// so it can't be mistaken for the 0 shown off every object.
double Plane(const CFPoint& p) {
  return 4.0 * p.x - 2.5 * p.y + 300.0;
}

// The 3D line from (12, 2, 50) to (18, 2, 80) at the foot from p.
double LineZ(const CFPoint& p) {
  // The line runs at constant y, so the foot keeps the x of p and its y plays no part. The rise is
  // 30 over 6 units, hence 5 per unit: x = 15 gives 65.
  return 50.0 + 5.0 * (p.x - 12.0);
}

// Fixture with a tin over x and y from 0 to 10 and a 3D line starting at x = 12. The two don't
// overlap in plan, so a test picks its target by position alone.
class SpotElevationCommandTest : public testing::Test {
protected:
  // Settings are put in place here, before a test calls Start(), because the dialog takes its
  // initial button states from them.
  void SetUp() override {
    m_harness.RegisterCommand(QStringLiteral("/ELEV"), CommandIds::kSlashELEV,
                              RUNTIME_CLASS(CSpotElevationCommand));
    std::vector<Point3D> points;
    for (int i = 0; i <= 2; ++i) {
      for (int j = 0; j <= 2; ++j) {
        const CFPoint p(5.0 * i, 5.0 * j);
        points.push_back({p.x, p.y, Plane(p)});
      }
    }
    CDrawObjectArray faces;
    BuildSurfaceTin(faces, points, {}, nullptr, {});
    // Nine grid points form 2 by 2 cells of two triangles each, hence 8 faces.
    ASSERT_EQ(faces.GetSize(), 8);
    // Detaching index 0 shortens the array on each pass, which ends the loop, and hands each face
    // over to the harness.
    while (!faces.IsEmpty())
      m_harness.Objects().Add(faces.Detach(0));
    m_harness.Objects().Add(std::make_unique<CLine>(Point3D{12, 2, 50}, Point3D{18, 2, 80}, 0, 0, 0, 0));
    FieldToFinishSettings& f2f = GetFieldToFinishSettings();
    // No definition or file exists under this name, so the tests that place a marker also cover a
    // missing marker file.
    f2f.ElevMarkerName = QStringLiteral("NOSUCHMARK");
    f2f.Vars.RotateElev = 0;
    m_harness.Set(&Settings::SpotElevPoint, 1);
    m_harness.Set(&Settings::SpotElevLabel, 1);
    m_harness.Set(&Settings::SpotElevMarker, 1);
  }
  // GetFieldToFinishSettings() gives a reference to shared settings that outlive the fixture;
  // without this the marker name would leak into later tests.
  void TearDown() override { GetFieldToFinishSettings() = m_savedF2F; }

  // A fatal ASSERT can't be used in a function that returns a value, so this only records the
  // failure and may return null. Callers must assert on the result before using it.
  CSpotElevationCommand* Start() {
    m_harness.TypeCommand(QStringLiteral("/ELEV"));
    auto* command = dynamic_cast<CSpotElevationCommand*>(m_harness.Processor().GetCurrentCommand());
    EXPECT_NE(command, nullptr);
    if (command != nullptr) {
      EXPECT_NE(command->GetDialog(), nullptr);
    }
    return command;
  }

  // The object array can hold entries marked erased, so its size would not show what an undo took
  // back.
  int LiveCount() {
    int n = 0;
    for (const auto& object : m_harness.Objects()) {
      if (!object->IsErased())
        ++n;
    }
    return n;
  }

  // Initialised at construction, before SetUp() changes the settings, so it holds the values to
  // restore.
  FieldToFinishSettings m_savedF2F = GetFieldToFinishSettings();
  tv::ScriptedMessageBoxService m_boxes;
  // Declared before the harness and therefore destroyed after it: the scripted message boxes stay
  // in place for the harness's whole life.
  tv::MessageBoxServiceScope m_boxScope{m_boxes};
  ProgramHarness m_harness;
};

TEST_F(SpotElevationCommandTest, MouseShowsTheElevationUnderTheCursor) {
  CSpotElevationCommand* command = Start();
  ASSERT_NE(command, nullptr);
  CSpotElevationDlg& dialog = *command->GetDialog();
  enum class Under { kSurface, kLine, kNothing };
  const struct {
    CFPoint at;
    Under under;
  } cases[] = {
      {{3.3, 7.1}, Under::kSurface},
      {{9.0, 1.5}, Under::kSurface},
      // Off the surface the 3D line gives its interpolated elevation.
      {{15.0, 2.0}, Under::kLine},
      {{17.0, 2.04}, Under::kLine},
      // Outside every surface and away from the line: 0.
      {{16.0, 11.0}, Under::kNothing},
  };
  for (const auto& c : cases) {
    // The plane gives 301.5 here, which differs from the expected value of every case.
    m_harness.MoveTo({1.0, 1.0});  // a different value first, so a stale one shows
    m_harness.MoveTo(c.at);
    // The expectation uses the point PixelPoint() returns, not the requested one; the difference
    // between them could exceed the 1e-6 tolerance.
    const CFPoint p = m_harness.PixelPoint(c.at);
    const double expected = c.under == Under::kSurface ? Plane(p) : c.under == Under::kLine ? LineZ(p) : 0.0;
    EXPECT_NEAR(dialog.GetElevation(), expected, 1e-6) << c.at.x << ", " << c.at.y;
  }
}

TEST_F(SpotElevationCommandTest, ClickPlacesPointLabelAndMarkerInOneStep) {
  ASSERT_NE(Start(), nullptr);
  const int before = LiveCount();
  const CFPoint at(6.2, 3.4);
  m_harness.Click(at);
  const CFPoint p = m_harness.PixelPoint(at);
  ASSERT_EQ(LiveCount(), before + 3);
  const CDrawObjectArray& objects = m_harness.Objects();
  // New objects are appended in the order point, label, marker, so they are found by counting back
  // from the end.
  const qsizetype n = objects.GetSize();
  Point3D placed;
  ASSERT_EQ(objects[n - 3]->GetTypeCode(), EntityType::kPoint);
  objects[n - 3]->Get3DVertex(placed, 0);
  EXPECT_NEAR(placed.x, p.x, 1e-9);
  EXPECT_NEAR(placed.y, p.y, 1e-9);
  EXPECT_NEAR(placed.z, Plane(p), 1e-9);
  ASSERT_EQ(objects[n - 2]->GetTypeCode(), EntityType::kTextLine);
  objects[n - 2]->Get3DVertex(placed, 0);
  EXPECT_NEAR(placed.z, Plane(p), 1e-9);
  // The marker's file is missing; its placement names the definition all the same.
  ASSERT_EQ(objects[n - 1]->GetTypeCode(), EntityType::kComponentPlacement);
  EXPECT_EQ(static_cast<CComponentPlace*>(objects[n - 1])->GetName(), QStringLiteral("NOSUCHMARK"));
  // The command goes on; one undo takes back all three.
  EXPECT_NE(m_harness.Processor().GetCurrentCommand(), nullptr);
  ASSERT_TRUE(m_harness.Document().UndoLastLevel(false));
  EXPECT_EQ(LiveCount(), before);
  // The missing marker file must not raise a message box either.
  EXPECT_TRUE(m_boxes.Shown().empty());
}

TEST_F(SpotElevationCommandTest, MarkerDefinitionIsReadFromTheComponentFolder) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  auto marker = std::make_unique<CComponentDefinition>(QStringLiteral("SPOTMARK"));
  marker->AddObject(std::make_unique<CLine>(CFPoint(-1, 0), CFPoint(1, 0)), true);
  m_harness.Document().AddComponentDefinition(marker);
  ASSERT_TRUE(m_harness.Document().SaveComponentFile(folder.filePath(QStringLiteral("SPOTMARK.zqc"))));
  // With the definition gone from the document, the saved file is the only place it can come back
  // from.
  m_harness.Document().DeleteComponentDefinition(QStringLiteral("SPOTMARK"));
  ASSERT_EQ(m_harness.Document().FindComponentDefinition(QStringLiteral("SPOTMARK")), nullptr);
  // QTemporaryDir::path() has no trailing separator, so one is added.
  m_harness.Set(&Settings::ComponentPath, folder.path() + QLatin1Char('/'));
  // The command is driven directly, without its dialog; attaching it to the processor links it to
  // the harness's document.
  CSpotElevationCommand command;
  command.AttachToProcessor(m_harness.Processor());
  command.EnsureComponentDefinition(QStringLiteral("NOSUCHMARK"));
  EXPECT_EQ(m_harness.Document().FindComponentDefinition(QStringLiteral("NOSUCHMARK")), nullptr);
  command.EnsureComponentDefinition(QStringLiteral("SPOTMARK"));
  EXPECT_NE(m_harness.Document().FindComponentDefinition(QStringLiteral("SPOTMARK")), nullptr);
}

TEST_F(SpotElevationCommandTest, ClickOnNothingPlacesNothing) {
  ASSERT_NE(Start(), nullptr);
  const int before = LiveCount();
  m_harness.Click({16.0, 11.0});
  ASSERT_EQ(m_boxes.Shown().size(), 1u);
  EXPECT_EQ(m_boxes.Shown()[0].text, QStringLiteral("3D object not found."));
  EXPECT_EQ(LiveCount(), before);
  EXPECT_NE(m_harness.Processor().GetCurrentCommand(), nullptr);
  // A click on the line still places there.
  m_harness.Click({13.5, 2.0});
  ASSERT_EQ(LiveCount(), before + 3);
  Point3D placed;
  m_harness.Objects()[m_harness.Objects().GetSize() - 3]->Get3DVertex(placed, 0);
  // The line's height near x = 13.5 is about 57.5, and the point is again third from the end.
  EXPECT_NEAR(placed.z, LineZ(m_harness.PixelPoint({13.5, 2.0})), 1e-6);
}

TEST_F(SpotElevationCommandTest, DialogChoicesDecideWhatIsPlacedAndCloseEndsTheCommand) {
  // Must precede Start(), so that the dialog opens with point on and marker off.
  m_harness.Set(&Settings::SpotElevMarker, 0);
  CSpotElevationCommand* command = Start();
  ASSERT_NE(command, nullptr);
  CSpotElevationDlg& dialog = *command->GetDialog();
  // Point without marker: "Add Point" shown, not "Both".
  const auto button = [&dialog](int id) { return qobject_cast<QAbstractButton*>(dialog.Item(id)); };
  ASSERT_NE(button(CSpotElevationDlg::kAddPoint), nullptr);
  EXPECT_TRUE(button(CSpotElevationDlg::kAddPoint)->isChecked());
  EXPECT_FALSE(button(CSpotElevationDlg::kBoth)->isChecked());
  EXPECT_TRUE(button(CSpotElevationDlg::kAddLabel)->isChecked());
  // Marker only, no label.
  button(CSpotElevationDlg::kAddMarker)->click();
  button(CSpotElevationDlg::kAddLabel)->click();
  // Counted after the dialog clicks, so the difference comes from the canvas click alone.
  const int before = LiveCount();
  m_harness.Click({2.0, 2.0});
  ASSERT_EQ(LiveCount(), before + 1);
  EXPECT_EQ(m_harness.Objects()[m_harness.Objects().GetSize() - 1]->GetTypeCode(),
            EntityType::kComponentPlacement);
  // The choices are already in the settings after a placement, while the dialog is still open. The
  // marker choice has replaced the point, so the point setting drops from 1 to 0.
  EXPECT_EQ(GetSettingValues()->SpotElevLabel, 0);
  EXPECT_EQ(GetSettingValues()->SpotElevPoint, 0);
  EXPECT_EQ(GetSettingValues()->SpotElevMarker, 1);
  // "Both" and the label back on; Close stores them and ends the command.
  button(CSpotElevationDlg::kBoth)->click();
  button(CSpotElevationDlg::kAddLabel)->click();
  button(1)->click();
  // Pending events are run before checking that the command has ended; from here on neither
  // command nor dialog is used again.
  m_harness.ProcessEvents();
  EXPECT_EQ(m_harness.Processor().GetCurrentCommand(), nullptr);
  EXPECT_EQ(GetSettingValues()->SpotElevLabel, 1);
  EXPECT_EQ(GetSettingValues()->SpotElevPoint, 1);
  EXPECT_EQ(GetSettingValues()->SpotElevMarker, 1);
}

}  // namespace
