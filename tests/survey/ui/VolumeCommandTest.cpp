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

class VolumeCommandTest : public testing::Test {
protected:
  VolumeCommandTest() {
    harness.Set(&CConfiguration::Unit, 2);  // feet
    harness.Set(&CConfiguration::DecimalValue, 2);
    harness.Set(&CConfiguration::DecimalMode, 1);
    harness.Set(&CConfiguration::VolumeGridDist, 12.0);
  }

  // A square surface of 10 ft at the elevation, on the layer.
  void AddSurface(int layer, double z) {
    std::vector<Point3D> points{{0, 0, z}, {120, 0, z}, {120, 120, z}, {0, 120, z}};
    CDrawObjectArray faces;
    BuildSurfaceTin(faces, points, {}, nullptr, {0x00FF00, layer, 0, 0});
    for (const auto& slot : faces)
      command.m_faces.push_back(slot.get());
    harness.Objects().Add(faces.Detach(0));
    harness.Objects().Add(faces.Detach(0));
  }

  void Name(int layer, const QString& name) {
    harness.Document().GetLayerTable().SetLayerName(layer, name);
    for (CDrawObject* face : command.m_faces) {
      if (face->GetLayer() == layer)
        face->SetLayer(layer);
    }
  }

  void CollectNames() {
    for (CDrawObject* face : command.m_faces) {
      if (!command.m_names.contains(GetSurfaceName(*face), Qt::CaseInsensitive))
        command.m_names << GetSurfaceName(*face);
    }
    command.AttachToProcessor(harness.Processor());
  }

  tv::ScriptedMessageBoxService boxes;
  tv::MessageBoxServiceScope boxScope{boxes};
  ProgramHarness harness;
  CSelectionVolumeCommand command;
};

TEST_F(VolumeCommandTest, ExistingIsTheBaseAndTheCalculationIsRecorded) {
  AddSurface(30, 136.0);
  AddSurface(20, 100.0);
  Name(20, QStringLiteral("existing"));
  Name(30, QStringLiteral("Design"));
  CollectNames();
  ASSERT_EQ(command.m_names, (QStringList{QStringLiteral("Design"), QStringLiteral("existing")}));
  CVolumeDlg dialog(command);
  EXPECT_EQ(dialog.m_base->currentText(), QStringLiteral("existing"));
  EXPECT_EQ(dialog.m_proposed->currentText(), QStringLiteral("Design"));
  EXPECT_TRUE(dialog.m_calculate->isEnabled());
  EXPECT_EQ(dialog.m_deltaX->text(), QStringLiteral("10.000"));
  dialog.Calculate();
  // 36 inches over 100 square feet: 100 / 9 cubic yards of fill.
  EXPECT_EQ(dialog.m_fill->text(), QStringLiteral("11.11 Cubic Yds"));
  EXPECT_EQ(dialog.m_cut->text(), QStringLiteral("0.00 Cubic Yds"));
  EXPECT_TRUE(dialog.m_area->text().startsWith(QStringLiteral("100.00 Sq. Ft")));
  const std::vector<VolumeReportRow> rows = ReadVolumeRecords(harness.Document().GetCurrentCogoData());
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].values.value(1), QStringLiteral("11.11 Cubic Yds"));
  EXPECT_EQ(rows[0].values.value(3), QStringLiteral("1.000"));
}

TEST_F(VolumeCommandTest, SurfaceLabelsComeAfterACalculationAsOneStep) {
  AddSurface(20, 100.0);
  AddSurface(30, 136.0);
  Name(20, QStringLiteral("existing"));
  CollectNames();
  CVolumeDlg dialog(command);
  dialog.m_gridSize->setText(QStringLiteral("5"));  // 5 ft: four cells
  EXPECT_FALSE(dialog.m_labels->isEnabled());
  dialog.Calculate();
  ASSERT_FALSE(dialog.m_fill->text().isEmpty());
  EXPECT_TRUE(dialog.m_labels->isEnabled());

  // Cancel in the text dialog: no labels; its size was the grid size's eighth.
  const qsizetype before = harness.Objects().GetSize();
  const int level = harness.Document().GetUndoManager().GetLevel();
  boxes.QueueAnswer(IDCANCEL);
  dialog.PlaceLabels();
  EXPECT_EQ(harness.Objects().GetSize(), before);
  EXPECT_DOUBLE_EQ(GetSettingValues()->VolumeSurfaceLabelTextSize, 60.0 * 0.125);

  boxes.QueueAnswer(IDOK);
  dialog.PlaceLabels();
  ASSERT_EQ(harness.Objects().GetSize(), before + 4);
  for (qsizetype i = before; i < harness.Objects().GetSize(); ++i) {
    CDrawObject* label = harness.Objects().GetAt(i);
    int length = 0;
    EXPECT_NE(label->GetXDataBlob(QStringLiteral("SURFLABEL3D"), 0, length), nullptr);
    EXPECT_EQ(length, 200);
    EXPECT_EQ(label->GetUndoLevel(), level + 1);
  }
  EXPECT_EQ(harness.Document().GetUndoManager().GetLevel(), level + 1);
}

TEST_F(VolumeCommandTest, ThreeSurfacesWithoutExistingWaitForTheChoice) {
  AddSurface(20, 1.0);
  AddSurface(30, 2.0);
  AddSurface(40, 3.0);
  CollectNames();
  CVolumeDlg dialog(command);
  EXPECT_EQ(dialog.m_base->currentIndex(), -1);
  EXPECT_FALSE(dialog.m_proposed->isEnabled());
  EXPECT_FALSE(dialog.m_calculate->isEnabled());
  dialog.m_base->setCurrentIndex(1);
  dialog.ChooseBase(1);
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
  for (const auto& [typed, kept] : std::vector<std::pair<QString, double>>{
           {QStringLiteral("2"), 24.0}, {QStringLiteral("0"), 24.0}, {QStringLiteral("-1"), 24.0}}) {
    CVolumeDlg dialog(command);
    dialog.m_gridSize->setText(typed);
    dialog.accept();
    EXPECT_DOUBLE_EQ(GetSettingValues()->VolumeGridDist, kept) << typed.toStdString();
  }
}

TEST_F(VolumeCommandTest, SelectionWithoutSurfacesEndsSilently) {
  harness.Objects().Add(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(1, 1), 0, 0, 0, 0));
  harness.Objects().GetAt(0)->SetHighlighted(true);
  CSelectionVolumeCommand run;
  run.AttachToProcessor(harness.Processor());
  EXPECT_TRUE(run.Start());
  EXPECT_TRUE(boxes.Shown().empty());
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
  const std::vector<Case> cases{
      {"no border", false, IDYES, {noBorder}, 2},
      {"declined", true, IDNO, {question}, 2},
      // Yes: the settings dialog, then the volume dialog over the two surfaces.
      {"accepted", true, IDYES, {question, QStringLiteral("Surface Settings"), QStringLiteral("Volume")}, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    harness.Objects().DeleteAll();
    boxes.ClearShown();
    command.m_faces.clear();
    AddSurface(20, 100.0);
    for (const auto& slot : harness.Objects())
      slot->SetHighlighted(true);
    if (c.border) {
      auto border = std::make_unique<CComplexCurve>(
          std::vector<Point3D>{{0, 0, 90}, {120, 0, 91}, {120, 120, 92}, {0, 120, 93}, {0, 0, 90}}, 3, 0, 0, 0);
      border->SetTinBorder(true);
      harness.Objects().Add(std::move(border));
    }
    boxes.QueueAnswer(c.answer);
    CSelectionVolumeCommand run;
    run.AttachToProcessor(harness.Processor());
    EXPECT_TRUE(run.Start());
    QStringList shown;
    for (const auto& box : boxes.Shown())
      shown << box.text;
    EXPECT_EQ(shown, c.messages);
    EXPECT_EQ(LiveSurfaceFaces(harness.Objects()).size(), c.faces);
    EXPECT_EQ(run.m_names.size(), c.faces == 4 ? 2 : 1);
  }
}

}  // namespace
