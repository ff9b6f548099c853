// "LG": the selected points take the edited label settings; separate label
// texts go whichever number tag they carry ("PTNUM" or the loader's
// "X_PTNUM"); static labels when dynamic labels are off; the move to the
// point's layer; the configuration's own label settings are kept; one undo
// gives everything back; a line first or a cancelled dialog changes nothing.
#include "support/ProgramHarness.h"

#include "commands/CCommandProcessor.h"
#include "commands/CommandTable.h"
#include "entities/CLine.h"
#include "entities/CPointObject.h"
#include "entities/CTextLine.h"
#include "platform/MessageBoxService.h"
#include "survey/FieldToFinishSettings.h"
#include "survey/PointLabels.h"
#include "survey/ui/CFieldToFinishDlg.h"
#include "survey/ui/FieldToFinishLabelDoors.h"
#include "survey/ui/PointLabelDialogs.h"
#include "support/DialogAnswer.h"
#include "support/QStringPrinter.h"
#include "util/RegistryValues.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace point_label_change_test {

// Runs the label change command on points whose number and description are separate texts, with
// the dialog replaced by an opener that answers from the fixture's fields. AddPoint sets up a
// point and its two texts, RunLG selects and types, and LivePoints and LiveTexts count what is
// left, passing over erased objects. The label settings and the registry value read under this key
// are shared by the whole program, so the fixture saves them first and puts them back. The last
// test replaces the opener with the installed one and works the real dialog.
const QString kShowKey = QStringLiteral("Tessaline\\Show Commands");

// Members are initialised in the order they are declared, so the settings and the registry value
// are saved before the harness is built and before the constructor body changes anything.
class PointLabelChangeTest : public testing::Test {
protected:
  PointLabelChangeTest() : m_savedF2F(GetFieldToFinishSettings()), m_surveyShown(ReadRegKeyInt(kShowKey)) {
    WriteRegKeyInt(kShowKey, 1);
    // Both settings start at 0, so a 1 found after the command was put there by the command.
    m_harness.Set(&CConfiguration::MoveLabelsToPointLayer, 0);
    m_harness.Set(&CConfiguration::DisplayPoints, 0);
    m_harness.Processor().GetCommandTable().RegisterSurveyCommands();
    // Stands in for the dialog: notes what it was shown, always offers "FENCE" as the new
    // description, and takes the edit and move choices and the answer from the fields when it is
    // called. A test can therefore set those fields up to the moment it runs the command.
    m_previous = SetPointLabelChangeOpener([this](QString& description, bool& edit, bool& move) {
      ++m_opened;
      m_shownDescription = description;
      m_shownFont = GetFieldToFinishSettings().Font;
      description = QStringLiteral("FENCE");
      edit = m_editDescription;
      move = m_move;
      return m_answer;
    });
  }
  ~PointLabelChangeTest() override {
    // The opener captures this fixture, so it must not stay installed once the fixture is gone.
    SetPointLabelChangeOpener(m_previous);
    GetFieldToFinishSettings() = m_savedF2F;
    WriteRegKeyInt(kShowKey, m_surveyShown);
  }

  // A point with its number and description as separate texts tagged as the
  // point commands (PTNUM) or the loader (X_PTNUM) tag them.
  CPointObject* AddPoint(const QString& number, double x, int layer, LabelTag tag) {
    auto point = std::make_unique<CPointObject>(CFPoint(x, 0.0), layer, 0, 0);
    point->SetPointNumber(number);
    point->SetDescription(QStringLiteral("OLD"));
    CPointObject* raw = point.get();
    m_harness.Objects().Add(std::move(point));
    // The texts are placed with the label settings in force at this moment, so a test that changes
    // them has to do so before adding points.
    const FieldToFinishSettings& f2f = GetFieldToFinishSettings();
    const Point3D p{x, 0.0, 0.0};
    // Two texts are added for each point, the number here and the description next; two points
    // therefore count as 4 in LiveTexts.
    m_harness.Objects().Add(PlaceCogoLabel(kLabelNumber, p, number, number, false, f2f.Vars, f2f.Font, tag));
    m_harness.Objects().Add(
        PlaceCogoLabel(kLabelDescription, p, number, QStringLiteral("OLD"), false, f2f.Vars, f2f.Font, tag));
    // The objects went straight into the array, so the document is told that its extents are out
    // of date.
    m_harness.Document().InvalidateExtents();
    return raw;
  }
  // Erased objects stay in the array, and the command replaces a point by a changed copy, so the
  // points must be looked up afresh after the command or an undo.
  std::vector<CPointObject*> LivePoints() {
    std::vector<CPointObject*> points;
    for (const auto& object : m_harness.Objects())
      if (auto* point = dynamic_cast<CPointObject*>(object.get()); point && !point->IsErased())
        points.push_back(point);
    return points;
  }
  int LiveTexts() {
    int count = 0;
    // The conditional applies to the whole "not erased and a text" test, so an object adds 1 or 0.
    for (const auto& object : m_harness.Objects())
      count += !object->IsErased() && dynamic_cast<CTextLine*>(object.get()) != nullptr ? 1 : 0;
    return count;
  }
  void RunLG() {
    // Points and lines are highlighted but texts are not, so a label can be reached only through
    // its point.
    for (const auto& object : m_harness.Objects())
      if (dynamic_cast<CPointObject*>(object.get()) || dynamic_cast<CLine*>(object.get()))
        object->SetHighlighted(true);
    m_harness.TypeCommand(QStringLiteral("LG"));
    m_harness.ProcessEvents();
    // Enter ends the selection. Events and timers are then run on, so that work put off until
    // later is done before the caller looks.
    m_harness.Type(QStringLiteral("\r"));
    m_harness.ProcessEvents();
    m_harness.AdvanceTimers(100);
    m_harness.ProcessEvents();
  }

  FieldToFinishSettings m_savedF2F;
  int m_surveyShown = 0;
  PointLabelChangeOpener m_previous;
  int m_opened = 0;
  bool m_answer = true;
  bool m_editDescription = true;
  bool m_move = false;
  QString m_shownDescription;
  QString m_shownFont;
  // The program's label builders, as the main frame installs them.
  ScopedPointLabelServices m_labels{GetSurveyLabelServices()};
  // The scope refers to the boxes and the harness comes last, so destruction runs the other way:
  // the harness goes first while the message boxes are still in place.
  tv::ScriptedMessageBoxService m_boxes;
  tv::MessageBoxServiceScope m_boxScope{m_boxes};
  ProgramHarness m_harness;
};

TEST_F(PointLabelChangeTest, LabelsOfBothTagsGiveWayToSelfDrawnLabelsAndOneUndoBringsThemBack) {
  FieldToFinishSettings& f2f = GetFieldToFinishSettings();
  f2f.UseDynamicLabels = 1;
  // A copy of the values, because the command works with the shared settings and must leave them
  // as they were.
  const F2FVarsRecord configured = f2f.Vars.ToRecord();
  const QString configuredFont = f2f.Font;
  AddPoint(QStringLiteral("1"), 0.0, 5, LabelTag::kPointNumber);
  AddPoint(QStringLiteral("2"), 10.0, 7, LabelTag::kLoadedPointNumber);
  ASSERT_EQ(LiveTexts(), 4);
  // The points lie on layers 5 and 7; as these differ, labels that all took one layer would be
  // noticed.
  m_move = true;
  RunLG();
  ASSERT_EQ(m_opened, 1);
  EXPECT_EQ(m_shownDescription, QStringLiteral("OLD"));
  EXPECT_EQ(m_harness.Processor().GetCurrentCommand(), nullptr);
  EXPECT_EQ(LiveTexts(), 0);  // both the PTNUM and the X_PTNUM texts went
  const std::vector<CPointObject*> points = LivePoints();
  ASSERT_EQ(points.size(), 2u);
  for (CPointObject* point : points) {
    EXPECT_TRUE(point->HasLabelSettings());
    QString description;
    point->GetDescription(description);
    EXPECT_EQ(description, QStringLiteral("FENCE"));
    F2FVarsRecord record{};
    QString font;
    QString marker;
    ASSERT_TRUE(point->LoadLabelSettings(record, font, marker));
    const F2FVars vars = F2FVars::FromRecord(record);
    for (const int layer : vars.LabelLayer)
      EXPECT_EQ(layer, point->GetLayer());  // each its own point's layer
  }
  EXPECT_EQ(GetSettingValues()->DisplayPoints, 1);
  EXPECT_EQ(GetSettingValues()->MoveLabelsToPointLayer, 1);
  // The configuration's own label settings are as before.
  EXPECT_EQ(f2f.Vars.ToRecord(), configured);
  EXPECT_EQ(f2f.Font, configuredFont);

  // A single undo level has to bring back the four texts, the old descriptions and the points
  // without label settings together.
  m_harness.Document().UndoLastLevel(false);
  EXPECT_EQ(LiveTexts(), 4);
  for (CPointObject* point : LivePoints()) {
    EXPECT_FALSE(point->HasLabelSettings());
    QString description;
    point->GetDescription(description);
    EXPECT_EQ(description, QStringLiteral("OLD"));
  }
}

TEST_F(PointLabelChangeTest, StaticLabelsReplaceTheOldTextsWhenDynamicLabelsAreOff) {
  GetFieldToFinishSettings().UseDynamicLabels = 0;
  // The pointer stays usable after the command, since the replaced point is marked erased and not
  // deleted.
  CPointObject* point = AddPoint(QStringLiteral("7"), 0.0, 0, LabelTag::kLoadedPointNumber);
  RunLG();
  ASSERT_EQ(m_opened, 1);
  const std::vector<CPointObject*> points = LivePoints();
  ASSERT_EQ(points.size(), 1u);
  // With dynamic labels off the point carries no settings of its own; its labels are separate
  // texts.
  EXPECT_FALSE(points[0]->HasLabelSettings());
  // New texts, found again as the point's labels (and no old one left).
  const PointLabelSet labels = FindPointLabels(m_harness.Objects(), *points[0]);
  ASSERT_NE(labels.byKind[kLabelDescription], nullptr);
  EXPECT_EQ(static_cast<CTextLine*>(labels.byKind[kLabelDescription])->GetText(), QStringLiteral("FENCE"));
  // A kind without a label is null in the set and is passed over.
  for (const CDrawObject* label : labels.byKind)
    if (label != nullptr) {
      EXPECT_FALSE(label->IsErased());
    }
  EXPECT_TRUE(point->IsErased());  // replaced by its changed copy
}

TEST_F(PointLabelChangeTest, ALineFirstOrACancelledDialogChangesNothing) {
  // Added first, so the line comes first in the selection and sits at index 0, which the Detach
  // below relies on.
  m_harness.Objects().Add(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(5, 5), 0, 0, 0, 0));
  AddPoint(QStringLiteral("1"), 0.0, 0, LabelTag::kPointNumber);
  const int count = m_harness.ObjectCount();
  RunLG();
  EXPECT_EQ(m_opened, 0);
  // Erased objects are counted too, so an equal count shows that not even a replaced copy was
  // added.
  EXPECT_EQ(m_harness.ObjectCount(), count);
  EXPECT_EQ(LiveTexts(), 2);

  // The array gives up ownership here; the line lives on in this pointer until the test ends, and
  // the selection now starts with a point.
  const std::unique_ptr<CDrawObject> line = m_harness.Objects().Detach(0);
  m_answer = false;
  RunLG();
  EXPECT_EQ(m_opened, 1);
  EXPECT_EQ(LiveTexts(), 2);
  EXPECT_FALSE(LivePoints()[0]->HasLabelSettings());
  EXPECT_EQ(GetSettingValues()->MoveLabelsToPointLayer, 0);
}

// Runs the custom boxes, so the door's dialog really opens.
class RunningBoxes : public tv::ScriptedMessageBoxService {
public:
  // Returns the result of the dialog's own modal run, so the button pressed in the dialog decides
  // the answer and not a queued one.
  int ShowCustom(const tv::CustomMessageBox& /*box*/, const std::function<int()>& showModal) override {
    return showModal();
  }
};

// The doors as the program installs them, taken back when the test ends.
struct InstalledDoors {
  // The installed function keeps a reference to the document, which must therefore outlive this
  // object.
  explicit InstalledDoors(CVantroDoc& document) {
    InstallFieldToFinishLabelDoors([&document] { return &document; });
  }
  ~InstalledDoors() { RemoveFieldToFinishLabelDoors(); }
  // A copy would remove the doors a second time when destroyed, so copying is ruled out.
  InstalledDoors(const InstalledDoors&) = delete;
  InstalledDoors& operator=(const InstalledDoors&) = delete;
};

TEST_F(PointLabelChangeTest, TheFieldToFinishDialogIsTheDialogOfLG) {
  GetFieldToFinishSettings().UseDynamicLabels = 1;
  // Kept to show at the end that the size 0.4 typed in the dialog went to the points and not into
  // the configuration.
  const double configuredSize = GetFieldToFinishSettings().Vars.LabelSize[kLabelNumber];
  AddPoint(QStringLiteral("1"), 0.0, 5, LabelTag::kPointNumber);
  AddPoint(QStringLiteral("2"), 10.0, 7, LabelTag::kLoadedPointNumber);
  RunningBoxes running;
  tv::MessageBoxServiceScope useRunning(running);
  // Replaces the opener the fixture installed. It is destroyed at the end of the test body, before
  // the fixture's destructor puts the earlier opener back.
  const InstalledDoors doors(m_harness.Document());
  // Must be in place before RunLG, because the command waits inside the modal dialog until this
  // function has pressed Save.
  DialogAnswer<CFieldToFinishDlg> answer([](CFieldToFinishDlg& dialog) {
    // The timers are stopped and the needed one is fired by hand, so the dialog's state does not
    // depend on how fast the test runs.
    dialog.StopAllTimers();
    dialog.FireTimer(CFieldToFinishDlg::kLabelSettingsTimer);
    EXPECT_EQ(dialog.windowTitle(), u"Change Point Labels");
    auto* description = qobject_cast<QLineEdit*>(dialog.Item(CFieldToFinishDlg::kChangeDescription));
    ASSERT_TRUE(description != nullptr);
    EXPECT_EQ(description->text(), u"OLD");  // the first point's
    // Clicked and not merely set, so the dialog's handling of a click runs as it would for a user.
    qobject_cast<QCheckBox*>(dialog.Item(CFieldToFinishDlg::kEditDescription))->click();
    description->setText(QStringLiteral("WALL"));
    qobject_cast<QCheckBox*>(dialog.Item(CFieldToFinishDlg::kMoveLabelsToPointLayer))->click();
    // The number label is selected before the size is set, so that the size goes to that kind.
    dialog.SelectLabelKinds({kLabelNumber});
    dialog.SetTextSize(0.4);
    QTest::mouseClick(static_cast<QPushButton*>(dialog.Item(CFieldToFinishDlg::kSave)), Qt::LeftButton);
  });
  RunLG();
  EXPECT_EQ(answer.shown, 1);
  EXPECT_EQ(m_opened, 0);  // the fixture's stand-in was replaced
  EXPECT_EQ(LiveTexts(), 0);
  const std::vector<CPointObject*> points = LivePoints();
  ASSERT_EQ(points.size(), 2u);
  for (CPointObject* point : points) {
    QString description;
    point->GetDescription(description);
    EXPECT_EQ(description, u"WALL");
    F2FVarsRecord record{};
    QString font;
    QString marker;
    ASSERT_TRUE(point->LoadLabelSettings(record, font, marker));
    const F2FVars vars = F2FVars::FromRecord(record);
    EXPECT_DOUBLE_EQ(vars.LabelSize[kLabelNumber], 0.4);
    for (const int layer : vars.LabelLayer)
      EXPECT_EQ(layer, point->GetLayer());
  }
  EXPECT_EQ(GetSettingValues()->MoveLabelsToPointLayer, 1);
  // The configuration's label settings are its own again.
  EXPECT_DOUBLE_EQ(GetFieldToFinishSettings().Vars.LabelSize[kLabelNumber], configuredSize);
}

}  // namespace point_label_change_test
