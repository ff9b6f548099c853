// The volume dialog over a selection's surfaces: which surfaces it chooses itself,
// the calculation's texts and report record, and the grid size it keeps.
#include "support/ProgramHarness.h"

#include "app/CVantroDoc.h"
#include "commands/CCommandProcessor.h"
#include "drawing/CUndoManager.h"
#include "entities/CComplexCurve.h"
#include "entities/CLayerTable.h"
#include "entities/CLine.h"
#include "platform/MessageBoxService.h"
#include "survey/terrain/surface/SurfaceFaces.h"
#include "survey/terrain/surface/SurfaceTin.h"
#include "survey/terrain/volumes/VolumeReport.h"
#include "survey/ui/VolumeCommands.h"
#include "support/QStringPrinter.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Builds flat square surfaces, hands their faces and names to a volume command and drives its
// dialog through its widgets and methods without showing it. Lengths are stored in inches and
// typed or shown in feet, so 120 appears as 10.000. The order matters: add the surfaces, name
// their layers, then collect the names, and only then create the dialog, which reads them from the
// command. Other tests start a separate command over highlighted objects and check the messages
// and the surfaces it ends with.
class VolumeCommandTest : public testing::Test {
protected:
  VolumeCommandTest() {
    m_harness.Set(&CConfiguration::Unit, 2);  // feet
    m_harness.Set(&CConfiguration::DecimalValue, 2);
    m_harness.Set(&CConfiguration::DecimalMode, 1);
    // Twelve inches, so the grid starts at one foot.
    m_harness.Set(&CConfiguration::VolumeGridDist, 12.0);
  }

  // A square surface of 10 ft at the elevation, on the layer.
  void AddSurface(int layer, double z) {
    std::vector<Point3D> points{{0, 0, z}, {120, 0, z}, {120, 120, z}, {0, 120, z}};
    CDrawObjectArray faces;
    BuildSurfaceTin(faces, points, {}, nullptr, {0x00FF00, layer, 0, 0});
    // The command keeps plain pointers, taken before the faces leave this array. They stay valid
    // because Detach passes the same objects on to the drawing.
    for (const auto& slot : faces)
      m_command.m_faces.push_back(slot.get());
    // Four corners give two triangles. Taking out the first moves the second to index 0, so the
    // same index is used twice.
    m_harness.Objects().Add(faces.Detach(0));
    m_harness.Objects().Add(faces.Detach(0));
  }

  // Works on the faces already added, so it has to come after AddSurface. They are put on the
  // layer again once it has its new name.
  void Name(int layer, const QString& name) {
    m_harness.Document().GetLayerTable().SetLayerName(layer, name);
    for (CDrawObject* face : m_command.m_faces) {
      if (face->GetLayer() == layer)
        face->SetLayer(layer);
    }
  }

  // Names are listed in the order in which their faces were added, and names that differ only in
  // case count as one. A layer renamed after this call would leave an outdated name in the list.
  void CollectNames() {
    for (CDrawObject* face : m_command.m_faces) {
      if (!m_command.m_names.contains(GetSurfaceName(*face), Qt::CaseInsensitive))
        m_command.m_names << GetSurfaceName(*face);
    }
    m_command.AttachToProcessor(m_harness.Processor());
  }

  tv::ScriptedMessageBoxService m_boxes;
  tv::MessageBoxServiceScope m_boxScope{m_boxes};
  ProgramHarness m_harness;
  CSelectionVolumeCommand m_command;
};

TEST_F(VolumeCommandTest, ExistingIsTheBaseAndTheCalculationIsRecorded) {
  // The upper surface is added first, so the base can't be chosen by order alone: the dialog has
  // to recognise the name "existing", here in lower case.
  AddSurface(30, 136.0);
  AddSurface(20, 100.0);
  Name(20, QStringLiteral("existing"));
  Name(30, QStringLiteral("Design"));
  CollectNames();
  ASSERT_EQ(m_command.m_names, (QStringList{QStringLiteral("Design"), QStringLiteral("existing")}));
  CVolumeDlg dialog(m_command);
  EXPECT_EQ(dialog.m_base->currentText(), QStringLiteral("existing"));
  EXPECT_EQ(dialog.m_proposed->currentText(), QStringLiteral("Design"));
  EXPECT_TRUE(dialog.m_calculate->isEnabled());
  EXPECT_EQ(dialog.m_deltaX->text(), QStringLiteral("10.000"));
  dialog.Calculate();
  // 36 inches over 100 square feet: 100 / 9 cubic yards of fill.
  EXPECT_EQ(dialog.m_fill->text(), QStringLiteral("11.11 Cubic Yds"));
  // The proposed surface lies above the base everywhere, so nothing is cut.
  EXPECT_EQ(dialog.m_cut->text(), QStringLiteral("0.00 Cubic Yds"));
  EXPECT_TRUE(dialog.m_area->text().startsWith(QStringLiteral("100.00 Sq. Ft")));
  // The result is read back from the document's data, not from the dialog, which shows that
  // Calculate stored exactly one record.
  const std::vector<VolumeReportRow> rows = ReadVolumeRecords(m_harness.Document().GetCurrentCogoData());
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].values.value(1), QStringLiteral("11.11 Cubic Yds"));
  EXPECT_EQ(rows[0].values.value(3), QStringLiteral("1.000"));
}

TEST_F(VolumeCommandTest, SurfaceLabelsComeAfterACalculationAsOneStep) {
  AddSurface(20, 100.0);
  AddSurface(30, 136.0);
  // One of the two surfaces gets a name. With two surfaces the other is then the proposed one, and
  // Calculate works without a further choice.
  Name(20, QStringLiteral("existing"));
  CollectNames();
  CVolumeDlg dialog(m_command);
  dialog.m_gridSize->setText(QStringLiteral("5"));  // 5 ft: four cells
  EXPECT_FALSE(dialog.m_labels->isEnabled());
  dialog.Calculate();
  ASSERT_FALSE(dialog.m_fill->text().isEmpty());
  EXPECT_TRUE(dialog.m_labels->isEnabled());

  // Cancel in the text dialog: no labels; its size was the grid size's eighth.
  const qsizetype before = m_harness.Objects().GetSize();
  // Taken before the cancelled attempt, so the final level also shows that cancelling opened no
  // undo step.
  const int level = m_harness.Document().GetUndoManager().GetLevel();
  m_boxes.QueueAnswer(IDCANCEL);
  dialog.PlaceLabels();
  EXPECT_EQ(m_harness.Objects().GetSize(), before);
  // The typed 5 ft is 60 inches and an eighth of that is 7.5. The size is stored even though the
  // dialog was cancelled.
  EXPECT_DOUBLE_EQ(GetSettingValues()->VolumeSurfaceLabelTextSize, 60.0 * 0.125);

  m_boxes.QueueAnswer(IDOK);
  dialog.PlaceLabels();
  // A 10 ft side divided by 5 ft gives two cells each way, so four labels are added.
  ASSERT_EQ(m_harness.Objects().GetSize(), before + 4);
  for (qsizetype i = before; i < m_harness.Objects().GetSize(); ++i) {
    CDrawObject* label = m_harness.Objects().GetAt(i);
    int length = 0;
    EXPECT_NE(label->GetXDataBlob(QStringLiteral("SURFLABEL3D"), 0, length), nullptr);
    EXPECT_EQ(length, 200);
    // The labels share one undo level, so a single undo can remove them together.
    EXPECT_EQ(label->GetUndoLevel(), level + 1);
  }
  EXPECT_EQ(m_harness.Document().GetUndoManager().GetLevel(), level + 1);
}

TEST_F(VolumeCommandTest, ThreeSurfacesWithoutExistingWaitForTheChoice) {
  AddSurface(20, 1.0);
  AddSurface(30, 2.0);
  AddSurface(40, 3.0);
  CollectNames();
  CVolumeDlg dialog(m_command);
  // With three surfaces and none called "existing" there is no clear base, so nothing is
  // preselected and the later controls stay disabled.
  EXPECT_EQ(dialog.m_base->currentIndex(), -1);
  EXPECT_FALSE(dialog.m_proposed->isEnabled());
  EXPECT_FALSE(dialog.m_calculate->isEnabled());
  dialog.m_base->setCurrentIndex(1);
  // The handler is called directly after the index is set, so the test does not depend on which
  // combo box signal it is connected to.
  dialog.ChooseBase(1);
  // The chosen base is left out of the list, so two of the three surfaces remain.
  EXPECT_EQ(dialog.m_proposed->count(), 2);
  EXPECT_FALSE(dialog.m_calculate->isEnabled());
  dialog.m_proposed->setCurrentIndex(0);
  dialog.ChooseProposed(0);
  EXPECT_TRUE(dialog.m_calculate->isEnabled());
}

TEST_F(VolumeCommandTest, OnlyAPositiveGridSizeIsKept) {
  AddSurface(20, 1.0);
  AddSurface(30, 2.0);
  CollectNames();
  // The rows build on each other: 2 ft is stored as 24 inches in place of the starting 12, and the
  // two refused entries must then leave that 24 alone.
  for (const auto& [typed, kept] : std::vector<std::pair<QString, double>>{
           {QStringLiteral("2"), 24.0}, {QStringLiteral("0"), 24.0}, {QStringLiteral("-1"), 24.0}}) {
    CVolumeDlg dialog(m_command);
    dialog.m_gridSize->setText(typed);
    dialog.accept();
    EXPECT_DOUBLE_EQ(GetSettingValues()->VolumeGridDist, kept) << typed.toStdString();
  }
}

TEST_F(VolumeCommandTest, SelectionWithoutSurfacesEndsSilently) {
  m_harness.Objects().Add(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(1, 1), 0, 0, 0, 0));
  // The line is selected but is not a surface face, so the command finds nothing to work on and
  // must finish without a message.
  m_harness.Objects().GetAt(0)->SetHighlighted(true);
  CSelectionVolumeCommand run;
  run.AttachToProcessor(m_harness.Processor());
  EXPECT_TRUE(run.Start());
  EXPECT_TRUE(m_boxes.Shown().empty());
}

TEST_F(VolumeCommandTest, OneSurfaceTakesABaseFromTheBorderPoints) {
  struct Case {
    const char* name;
    bool border;
    int answer;
    QStringList messages;
    size_t faces;
  };
  const QString noBorder = QStringLiteral(
      "Only one surface layer found and no border is visible for automatic base surface creation.");
  const QString question = QStringLiteral("Only one surface layer found, create a base surface from border points?");
  // A square surface has two faces, so 2 means that no base was made and 4 that the base added two
  // more.
  const std::vector<Case> cases{
      {"no border", false, IDYES, {noBorder}, 2},
      {"declined", true, IDNO, {question}, 2},
      // Yes: the settings dialog, then the volume dialog over the two surfaces.
      {"accepted", true, IDYES, {question, QStringLiteral("Surface Settings"), QStringLiteral("Volume")}, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_harness.Objects().DeleteAll();
    m_boxes.ClearShown();
    // DeleteAll destroys the faces of the previous case, so the pointers to them are dropped
    // before new ones are added.
    m_command.m_faces.clear();
    AddSurface(20, 100.0);
    // Highlights the surface before the border is added. The border stays unselected, and the
    // command has to find it in the drawing.
    for (const auto& slot : m_harness.Objects())
      slot->SetHighlighted(true);
    if (c.border) {
      // The first point is repeated at the end to close the ring. It is marked as a border below,
      // which a closed curve alone is not.
      auto border = std::make_unique<CComplexCurve>(
          std::vector<Point3D>{{0, 0, 90}, {120, 0, 91}, {120, 120, 92}, {0, 120, 93}, {0, 0, 90}}, 3, 0, 0, 0);
      border->SetTinBorder(true);
      m_harness.Objects().Add(std::move(border));
    }
    m_boxes.QueueAnswer(c.answer);
    CSelectionVolumeCommand run;
    run.AttachToProcessor(m_harness.Processor());
    EXPECT_TRUE(run.Start());
    QStringList shown;
    for (const auto& box : m_boxes.Shown())
      shown << box.text;
    EXPECT_EQ(shown, c.messages);
    EXPECT_EQ(LiveSurfaceFaces(m_harness.Objects()).size(), c.faces);
    // The command's own list gains a second name when the base is created, so the volume dialog
    // has two surfaces to compare.
    EXPECT_EQ(run.m_names.size(), c.faces == 4 ? 2 : 1);
  }
}

}  // namespace
