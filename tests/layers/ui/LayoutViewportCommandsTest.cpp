// The layout viewport commands and the viewport manager driven through the
// m_harness on a layout of two viewports: each sets the view transform it
// names exactly, in one undo level, and bad input changes nothing.
#include "support/ProgramHarness.h"
#include "support/SettingsSnapshot.h"

#include "app/CDrawingTabs.h"
#include "app/CVantroDoc.h"
#include "app/DrawingTransaction.h"
#include "app/ui/CVantroView.h"
#include "components/xref/CXRef.h"
#include "commands/CCommandProcessor.h"
#include "drawing/CUndoManager.h"
#include "entities/CLayerTable.h"
#include "entities/CLine.h"
#include "layers/CViewport.h"
#include "config/Warnings.h"
#include "controls/CMyMessageBox.h"
#include "layers/ViewportEditBatch.h"
#include "layers/ui/CViewportLayerMgr.h"
#include "layers/ui/CViewportMenu.h"
#include "layers/ui/CViewportMgrDlg.h"
#include "platform/MessageBoxService.h"
#include "layers/ui/LayoutViewportCommands.h"
#include "layers/ui/ViewportChange.h"
#include "util/CommandIds.h"
#include "util/FileHelpers.h"
#include "util/FileResult.h"
#include "util/RegistryValues.h"

#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>

namespace layout_viewport_commands_test {

// Builds a model tab with one line from (0, 0) to (100, 50) and a layout with two viewports, and
// drives the commands on them by typed text and menu ids. A change puts a copy in the viewport's
// place, so the tests find viewports by the left edge of the border, 10 or 70, and fetch them
// again after each command. Dialogs, menus and questions are answered by runner functions that a
// test installs; they are shared by the whole program, so the destructor takes them out again.
class LayoutViewportCommandsTest : public testing::Test {
protected:
  LayoutViewportCommandsTest() {
    m_harness.Set(&CConfiguration::Unit, 1);
    m_harness.Set(&CConfiguration::UnitScale, 1.0);
    m_harness.Set(&CConfiguration::ManualEntryMode, 1);
    m_harness.Set(&CConfiguration::ShowDragImage, 0);
    m_harness.Set(&CConfiguration::HideCurrentLayerAllowed, 0);
    m_harness.Set(&CConfiguration::VPScaleBorder, 0);
    m_harness.Set(&CConfiguration::VPRotateBorder, 0);
    m_harness.Objects().Add(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(100, 50), 0, RGB(255, 0, 0), 0, 0));
    // The line went straight into the object list and not through a transaction, so the extents
    // are marked out of date by hand.
    m_harness.Document().InvalidateExtents();
    CDrawObjectArray none;
    // The layout is added after the line, and entered before the viewports are made: the line
    // stays in tab 0 and the viewports go to the layout.
    const int layout = m_harness.Document().AddStoredLayout(QStringLiteral("Sheet"), QString(), none, false);
    m_harness.Document().SwitchDrawingTab(0, layout);
    for (int i = 0; i < 2; ++i) {
      auto viewport = std::make_unique<CViewport>(RGB(0, 0, 0), 0, 0, 0);
      // The borders run from x 10 to 50 and from 70 to 110, both from y 10 to 40. That leaves a
      // gap in which a point such as (55, 45) hits neither.
      viewport->SetBorderRect(CFPoint(10 + 60 * i, 10), CFPoint(50 + 60 * i, 40));
      // The scale is paper units per model unit: at 0.5 a border of 40 by 30 shows 80 by 60 of the
      // model, centred on (50, 25).
      viewport->SetScale(0.5);
      viewport->SetViewCenter(CFPoint(50, 25));
      ResetLayerPropertyMap(viewport->LayerProperties());
      m_harness.Objects().Add(std::move(viewport));
    }
    m_harness.ShowWorld(CFRect(0, 0, 130, 50));
  }
  ~LayoutViewportCommandsTest() override {
    // The runners often capture a test's local variables by reference. One left installed would be
    // called by a later test after those variables are gone.
    GetViewportModelEdit() = ViewportModelEdit();
    SetViewportMgrRunner(nullptr);
    SetViewportLayerMgrRunner(nullptr);
    SetViewportLayerPropsRunner(nullptr);
    SetBatchConsentAsker(nullptr);
    SetViewportMenuChooser(nullptr);
    SetViewportNameAsker(nullptr);
    // The menu window stays open after its command has ended, so it is closed here if the test
    // left it open.
    if (CViewportMenu* menu = CViewportMenu::Current())
      delete menu;
    CViewportMgrDlg::RememberedRow() = -1;
    // The remembered viewport belongs to this harness's document, which is destroyed after this
    // body; the pointer must not reach the next test.
    CViewportMgrDlg::RememberedViewport() = nullptr;
  }

  // An edit keeps the former viewport in the array as erased, for undo, so erased ones are
  // skipped. The pointers are good only until the next change; one held across a change may name
  // the erased original.
  std::vector<CViewport*> Viewports() {
    std::vector<CViewport*> found;
    for (const auto& object : m_harness.Document().GetCurrentObjectArray())
      if (auto* viewport = dynamic_cast<CViewport*>(object.get()); viewport && !viewport->IsErased())
        found.push_back(viewport);
    return found;
  }
  // The viewport whose border starts at x.
  CViewport* At(double left) {
    for (CViewport* viewport : Viewports())
      if (viewport->GetBorderRect().left == left)
        return viewport;
    return nullptr;
  }
  // The hidden "." commands come from menus and the manager by their ids.
  static quint32 IdOf(const QString& code) {
    static const std::map<QString, quint32> kIds = {
        {".VPZI", CommandIds::kZoomIn},       {".VPZO", CommandIds::kZoomOut},   {".VPZA", CommandIds::kZoomAll},
        {".VPZP", CommandIds::kZoomPrevious}, {".VPAV", CommandIds::kActivateViewport},
        {".VPZW", CommandIds::kZoomWindow},   {".VPPAN", CommandIds::kPan},      {".VPPL", CommandIds::kPanLine},
        {".VPZM", CommandIds::kZoomValue},    {".VZM", CommandIds::kDotVZM},     {".VPA", CommandIds::kDotVPA},
        {".VPB", CommandIds::kDotVPB},        {".VPSB", CommandIds::kShowBorder}, {".VPLZ", CommandIds::kLockZoom},
        {".VPED", CommandIds::kDotVPED}};
    return kIds.at(code);
  }
  // Codes with a leading dot go in as menu ids and the rest as typed text. Events are processed
  // afterwards, so posted work is done before the caller checks anything.
  void Run(const QString& code) {
    if (code.startsWith(u'.'))
      m_harness.SendMenuId(IdOf(code));
    else
      m_harness.TypeCommand(code);
    m_harness.ProcessEvents();
  }
  // The commands take their viewport from the processor's current object, so it must be set before
  // the command starts.
  void RunOn(CViewport* viewport, const QString& code) {
    m_harness.Processor().SetCurrentObject(viewport);
    Run(code);
  }
  int Level() { return m_harness.Document().GetUndoManager().GetLevel(); }
  // Typed, so the point is exact (a click goes through pixels).
  void TypePoint(const CFPoint& p) { m_harness.Type(QString::asprintf("%.17g,%.17g\r", p.x, p.y)); }

  // Declared before m_harness, so it is taken before the harness and the constructor change any
  // setting, and destroyed after the harness.
  const SettingsSnapshot m_settings;
  ProgramHarness m_harness;
};

// The model point that lay under a paper point now lies at the border centre.
void ExpectModelPointAtCentre(const CViewport& viewport, const CFPoint& model) {
  const CFPoint paper = viewport.ModelToPaperPoint(model);
  const CFPoint centre = viewport.GetBorderRect().CenterPoint();
  EXPECT_NEAR(paper.x, centre.x, 1e-9);
  EXPECT_NEAR(paper.y, centre.y, 1e-9);
}

TEST_F(LayoutViewportCommandsTest, EachSteeringCommandSetsItsViewInOneUndoLevelAndLeavesTheOtherViewport) {
  struct Case {
    const char* name;
    QString code;
    std::vector<CFPoint> clicks;
    QString typed;
    double scale;  // expected scale
  };
  // Zooming in multiplies the scale by 1.5 (0.5 to 0.75) and zooming out divides by it (0.5 to a
  // third). A typed zoom value is the denominator: 50 gives 1/50 = 0.02. Both pans keep 0.5.
  const std::vector<Case> cases = {
      {"zoom in", QStringLiteral(".VPZI"), {}, {}, 0.75},
      {"zoom out", QStringLiteral(".VPZO"), {}, {}, 0.5 / 1.5},
      {"pan", QStringLiteral(".VPPAN"), {CFPoint(20, 30)}, {}, 0.5},
      {"pan line", QStringLiteral(".VPPL"), {CFPoint(20, 30), CFPoint(25, 20)}, {}, 0.5},
      {"zoom window", QStringLiteral(".VPZW"), {CFPoint(20, 15), CFPoint(40, 35)}, {}, 0.5 * 2.0 * 0.75 / 1.0},
      {"zoom value", QStringLiteral(".VPZM"), {CFPoint(20, 30)}, QStringLiteral("50"), 1.0 / 50.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CViewport* first = At(10);
    CViewport* second = At(70);
    ASSERT_TRUE(first && second);
    // Back to the fixture's view, so each case starts from the same one.
    first->SetScale(0.5);
    first->SetViewCenter(CFPoint(50, 25));
    // A copy of the old view, since the command replaces the viewport and the expected points must
    // come from the view before it.
    CViewport before;
    before.CopyFrom(*first);
    const double secondScale = second->GetScale();
    const int level = Level();
    m_harness.Processor().SetCurrentObject(first);
    Run(c.code);
    // The value goes in before the points, because ".VPZM" asks for the zoom first and the new
    // centre second.
    if (!c.typed.isEmpty())
      m_harness.Type(c.typed + QLatin1Char('\r'));
    for (const CFPoint& p : c.clicks)
      TypePoint(p);
    m_harness.ProcessEvents();
    CViewport* after = At(10);
    ASSERT_TRUE(after);
    EXPECT_NE(after, first) << "the change is a copy in an undo level";
    EXPECT_EQ(Level(), level + 1);
    // The second viewport's scale shows that the command changed only the current object.
    EXPECT_EQ(At(70)->GetScale(), secondScale);
    if (c.code == QStringLiteral(".VPZW")) {
      // The window's model corners fit the border: the smaller ratio.
      const CFRect w(before.PaperToModelPoint(c.clicks[0]), before.PaperToModelPoint(c.clicks[1]));
      const CFRect b = after->GetBorderRect();
      // The picked window is 20 by 20 on paper, so 40 by 40 in the model at scale 0.5. The border
      // is 40 by 30, which gives ratios 1 and 0.75; the smaller one, 0.75, shows the whole window.
      EXPECT_DOUBLE_EQ(after->GetScale(), std::min(b.Width() / w.Width(), b.Height() / w.Height()));
      ExpectModelPointAtCentre(*after, w.CenterPoint());
    } else {
      EXPECT_DOUBLE_EQ(after->GetScale(), c.scale);
    }
    // At scale 0.5 the paper point (20, 30) lies 10 left of and 5 above the border centre (30,
    // 25), so it shows the model point (50 - 20, 25 + 10) = (30, 35). That point must end up at
    // the centre.
    if (c.code == QStringLiteral(".VPPAN") || c.code == QStringLiteral(".VPZM"))
      ExpectModelPointAtCentre(*after, before.PaperToModelPoint(c.clicks[0]));
    if (c.code == QStringLiteral(".VPPL")) {
      // The model point under the start point moves to the offset point.
      const CFPoint moved = after->ModelToPaperPoint(before.PaperToModelPoint(c.clicks[0]));
      EXPECT_NEAR(moved.x, c.clicks[1].x, 1e-9);
      EXPECT_NEAR(moved.y, c.clicks[1].y, 1e-9);
    }
    // One undo gives the viewport back as it was.
    m_harness.View().OnUndo(false);
    m_harness.ProcessEvents();
    ASSERT_TRUE(At(10));
    EXPECT_EQ(At(10)->GetScale(), 0.5);
    EXPECT_EQ(At(10)->GetViewCenter(), CFPoint(50, 25));
  }
}

TEST_F(LayoutViewportCommandsTest, PicksOutsideTheBorderAreClampedToIt) {
  CViewport* first = At(10);
  CViewport before;
  before.CopyFrom(*first);
  RunOn(first, QStringLiteral(".VPPAN"));
  TypePoint(CFPoint(100, 45));  // right of and above the border (10..50, 10..40)
  m_harness.ProcessEvents();
  // The pick (100, 45) is pulled to the border's corner (50, 40). In the old view that corner
  // shows the model point (50 + 40, 25 + 30) = (90, 55), which becomes the new centre.
  ExpectModelPointAtCentre(*At(10), before.PaperToModelPoint(CFPoint(50, 40)));
}

TEST_F(LayoutViewportCommandsTest, ZoomLockKeepsTheViewButTheZoomValueAppliesAndKeepsTheLock) {
  RunOn(At(10), QStringLiteral(".VPLZ"));
  ASSERT_TRUE(At(10)->IsZoomLocked());
  EXPECT_TRUE(m_harness.Prompts().contains(QStringLiteral("Viewport Zoom Lock is : ON")));
  // Taken after the lock is set, so the lock command itself does not count against the zooms that
  // must add no level.
  const int level = Level();
  for (const QString& code : {QStringLiteral(".VPZI"), QStringLiteral(".VPZO"), QStringLiteral(".VPZA")}) {
    RunOn(At(10), code);
    EXPECT_EQ(At(10)->GetScale(), 0.5) << code.toStdString();
  }
  EXPECT_EQ(Level(), level);
  RunOn(At(10), QStringLiteral(".VPZM"));
  m_harness.Type(QStringLiteral("20\r"));
  m_harness.Type(QStringLiteral("\r"));  // Enter: the border centre
  m_harness.ProcessEvents();
  EXPECT_DOUBLE_EQ(At(10)->GetScale(), 1.0 / 20.0);
  EXPECT_TRUE(At(10)->IsZoomLocked());
}

TEST_F(LayoutViewportCommandsTest, BadZoomValuesAreRefusedOrTakenAsOne) {
  RunOn(At(10), QStringLiteral(".VPZM"));
  // The command is already running here, so the level shows what the refused text does on its own.
  const int level = Level();
  m_harness.Type(QStringLiteral("abc\r"));
  m_harness.ProcessEvents();
  EXPECT_EQ(At(10)->GetScale(), 0.5);
  EXPECT_EQ(Level(), level);
  // Still asking for the value: a negative one becomes 1.
  m_harness.Type(QStringLiteral("-4\r"));
  m_harness.Type(QStringLiteral("\r"));
  m_harness.ProcessEvents();
  // The -4 is taken as 1, which is a scale of 1/1, and the empty answer then picks the border
  // centre.
  EXPECT_DOUBLE_EQ(At(10)->GetScale(), 1.0);
}

TEST_F(LayoutViewportCommandsTest, AngleCommandsTurnAboutThePointAndApplyTheScaleFirst) {
  const double angle = std::numbers::pi / 6;
  {
    CViewport* first = At(10);
    CViewport before;
    before.CopyFrom(*first);
    // The angle commands do not ask for an angle or a scale; they read the pending values stored
    // on the viewport. Without the centre flag ".VPB" still asks for the point to turn about.
    first->SetPendingAngle(angle);
    first->SetPendingZoom(25.0);
    first->SetUseCenter(false);
    RunOn(first, QStringLiteral(".VPB"));
    TypePoint(CFPoint(20, 30));
    m_harness.ProcessEvents();
    CViewport* after = At(10);
    EXPECT_DOUBLE_EQ(after->GetViewAngle(), angle);
    EXPECT_DOUBLE_EQ(after->GetScale(), 1.0 / 25.0);
    // The model point under the rotation point, under the new scale, is at the centre.
    CViewport scaled;
    scaled.CopyFrom(before);
    scaled.SetScale(1.0 / 25.0);
    ExpectModelPointAtCentre(*after, scaled.PaperToModelPoint(CFPoint(20, 30)));
  }
  ASSERT_FALSE(m_harness.DelayedCommands().empty());
  // The manager's command is posted as the last step, so the manager comes back after the turn.
  EXPECT_EQ(m_harness.DelayedCommands().back(), std::make_pair(int(CommandIds::kVQ), 50));
  // With the use-centre flag ".VPA" asks nothing.
  CViewport* second = At(70);
  // Read before the command, as the view and possibly the object are different afterwards.
  const CFPoint model = second->PaperToModelPoint(second->GetBorderRect().CenterPoint());
  second->SetPendingAngle(angle);
  second->SetUseCenter(true);
  RunOn(second, QStringLiteral(".VPA"));
  EXPECT_EQ(m_harness.Processor().GetCurrentCommand(), nullptr);
  EXPECT_DOUBLE_EQ(At(70)->GetViewAngle(), angle);
  ExpectModelPointAtCentre(*At(70), model);
}

TEST_F(LayoutViewportCommandsTest, ActivateBorderAndMapSwitchAndSayTheirState) {
  RunOn(At(10), QStringLiteral(".VPAV"));
  EXPECT_TRUE(At(10)->IsBorderHighlighted());
  EXPECT_EQ(m_harness.Document().GetDrawingTabs().GetActiveViewport(), ViewportIndex(m_harness.Document(), At(10)));
  // Activating the second viewport must also take the highlight from the first, as the tabs keep a
  // single active index.
  RunOn(At(70), QStringLiteral(".VPAV"));
  EXPECT_FALSE(At(10)->IsBorderHighlighted()) << "one active viewport per layout";
  EXPECT_TRUE(At(70)->IsBorderHighlighted());
  // The same command on the active viewport switches it off, and -1 stands for no active viewport.
  RunOn(At(70), QStringLiteral(".VPAV"));
  EXPECT_EQ(m_harness.Document().GetDrawingTabs().GetActiveViewport(), -1);

  RunOn(At(10), QStringLiteral(".VPSB"));
  EXPECT_FALSE(At(10)->IsBorderShown());
  RunOn(At(10), QStringLiteral(".VPSB"));
  EXPECT_TRUE(At(10)->IsBorderShown());
  // Prompts pile up during the test, so the last matching line gives the present state and the
  // earlier "OFF" is passed over.
  EXPECT_EQ(m_harness.Prompts().filter(QStringLiteral("Viewport Border is : ")).last(),
            QStringLiteral("Viewport Border is : ON"));
  // The flag is compared with its own starting value, so the test does not depend on what that is,
  // and the second "VB" puts it back.
  const bool map = ViewportBorderMapFlag();
  m_harness.TypeCommand(QStringLiteral("VB"));
  EXPECT_NE(ViewportBorderMapFlag(), map);
  m_harness.TypeCommand(QStringLiteral("VB"));
  EXPECT_EQ(ViewportBorderMapFlag(), map);
}

TEST_F(LayoutViewportCommandsTest, CommandsWithoutAViewportEndSilently) {
  const int level = Level();
  for (const QString& code : {QStringLiteral(".VPZI"), QStringLiteral(".VPSB"), QStringLiteral(".VPLZ"),
                              QStringLiteral(".VPZW"), QStringLiteral(".VPZM"), QStringLiteral(".VPA")}) {
    // Cleared on each round, so no command can pick up a viewport from the one before.
    m_harness.Processor().SetCurrentObject(nullptr);
    Run(code);
    m_harness.ProcessEvents();
    EXPECT_EQ(m_harness.Processor().GetCurrentCommand(), nullptr) << code.toStdString();
  }
  EXPECT_EQ(Level(), level);
  // "/VPUPDATE" asks for one; a click outside every border finds none.
  m_harness.TypeCommand(QStringLiteral("/VPUPDATE"));
  // The point (55, 45) is in the gap between x 50 and 70 and above the borders' top at 40.
  TypePoint(CFPoint(55, 45));
  m_harness.ProcessEvents();
  EXPECT_EQ(m_harness.Processor().GetCurrentCommand(), nullptr);
  EXPECT_EQ(Level(), level);
}

TEST_F(LayoutViewportCommandsTest, ManagerRefusesBadValuesThenHandsTheZoomToTheCommandThatAppliesIt) {
  m_harness.Processor().SetCurrentObject(At(70));
  std::vector<QString> refusals;
  // The runner is called in place of showing the dialog, while "VQ" is being carried out. It works
  // on the live dialog, and its local results are checked after the command returns.
  SetViewportMgrRunner([&](CViewportMgrDlg& dialog) {
    ASSERT_EQ(dialog.Rows().size(), 2u);
    EXPECT_EQ(dialog.List()->item(0)->text(), QStringLiteral("VPort#0 Lay=0"));
    EXPECT_EQ(dialog.Selected(), dialog.Rows()[1]) << "the current object's row";
    for (const QString& bad : {QStringLiteral("abc"), QStringLiteral("0"), QStringLiteral("-3")}) {
      dialog.ZoomEdit()->setText(bad);
      // In Qt setText does not emit textEdited, which belongs to typing by the user, so the signal
      // is sent by hand.
      emit dialog.ZoomEdit()->textEdited(bad);
      dialog.ApplyZoom();
      refusals.push_back(dialog.LastRefusal());
    }
    EXPECT_FALSE(dialog.isVisible() && dialog.result() == QDialog::Accepted);
    dialog.ZoomEdit()->setText(QStringLiteral("40"));
    // A good value is not applied here. It is stored on the viewport as the pending zoom, and the
    // command that applies it is posted.
    dialog.ApplyZoom();
  });
  const int level = Level();
  m_harness.TypeCommand(QStringLiteral("VQ"));
  m_harness.ProcessEvents();
  // Proves that the runner ran to this point: a failed ASSERT inside it leaves only the lambda,
  // and a runner never called would pass unseen.
  ASSERT_EQ(refusals.size(), 3u);
  for (const QString& refusal : refusals)
    EXPECT_TRUE(refusal.contains(QStringLiteral("must be a number greater than 0"))) << refusal.toStdString();
  EXPECT_EQ(Level(), level) << "nothing changed by the refused values";
  ASSERT_FALSE(m_harness.DelayedCommands().empty());
  EXPECT_EQ(m_harness.DelayedCommands().back(), std::make_pair(int(CommandIds::kDotVZM), 50));
  // The posted command applies the value at the border centre.
  EXPECT_EQ(At(70)->GetPendingZoom(), 40.0);
  EXPECT_TRUE(At(70)->GetUseCenter());
  // The pending 40 has not touched the view yet, so this is still the old centre. The zoom must
  // keep it there.
  const CFPoint model = At(70)->PaperToModelPoint(At(70)->GetBorderRect().CenterPoint());
  // The test sends the posted id itself, which keeps the state before and after the zoom apart.
  m_harness.SendMenuId(CommandIds::kDotVZM);
  m_harness.ProcessEvents();
  EXPECT_DOUBLE_EQ(At(70)->GetScale(), 1.0 / 40.0);
  ExpectModelPointAtCentre(*At(70), model);
  EXPECT_EQ(m_harness.DelayedCommands().back(), std::make_pair(int(CommandIds::kVQ), 50));
}

TEST_F(LayoutViewportCommandsTest, ManagerEditsGoInAsOneLevelAndEscapeChangesNothing) {
  // "OK" without a change: no level, and the viewport keeps its own colour
  // (not the setting's, nor one the palette has no number for).
  m_harness.Set(&CConfiguration::VPBorderColor, 15);
  At(10)->SetColor(RGB(1, 2, 3));
  m_harness.Processor().SetCurrentObject(At(10));
  SetViewportMgrRunner([](CViewportMgrDlg& dialog) { dialog.OnOK(); });
  const int untouched = Level();
  m_harness.TypeCommand(QStringLiteral("VQ"));
  m_harness.ProcessEvents();
  EXPECT_EQ(Level(), untouched);
  EXPECT_EQ(At(10)->GetColor(), RGB(1, 2, 3));

  m_harness.Processor().SetCurrentObject(At(10));
  SetViewportMgrRunner([](CViewportMgrDlg& dialog) {
    // Values typed and then dropped by reject must reach neither the viewport nor the undo list.
    dialog.NoteEdit()->setText(QStringLiteral("North"));
    dialog.LinetypeScaleEdit()->setText(QStringLiteral("2.5"));
    dialog.reject();
  });
  const int level = Level();
  m_harness.TypeCommand(QStringLiteral("VQ"));
  m_harness.ProcessEvents();
  EXPECT_EQ(Level(), level);
  EXPECT_TRUE(At(10)->GetNote().isEmpty());

  m_harness.Processor().SetCurrentObject(At(10));
  SetViewportMgrRunner([](CViewportMgrDlg& dialog) {
    dialog.LinetypeScaleEdit()->setText(QStringLiteral("x"));
    // A refused value keeps the dialog usable: the same dialog takes the corrected scale and a
    // note, and the second OK writes both together.
    dialog.OnOK();
    EXPECT_TRUE(dialog.LastRefusal().contains(QStringLiteral("line-type scale")));
    dialog.LinetypeScaleEdit()->setText(QStringLiteral("2.5"));
    dialog.NoteEdit()->setText(QStringLiteral("North"));
    dialog.OnOK();
  });
  m_harness.TypeCommand(QStringLiteral("VQ"));
  m_harness.ProcessEvents();
  // Compared with the level read before the cancelled dialog, so the one step is the accepted OK
  // with its two changes.
  EXPECT_EQ(Level(), level + 1);
  EXPECT_EQ(At(10)->GetNote(), QStringLiteral("North"));
  EXPECT_EQ(At(10)->GetLinetypeScale(), 2.5);
}

TEST_F(LayoutViewportCommandsTest, LayerManagerOverridesRoundTripThroughAStateFileAndCancelKeepsThem) {
  CLayerTable& layers = m_harness.Document().GetLayerTable();
  // Names with commas, one with two in a row, go into the state file, so a format that splits on
  // commas must still bring each layer's own values back.
  layers.SetLayerName(3, QStringLiteral("Walls, north"));
  layers.SetLayerName(4, QStringLiteral("A,B,,C"));
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("vp.dat"));
  CViewport* viewport = At(10);
  {
    CViewportLayerMgr manager(layers, *viewport);
    manager.SelectLayers({3, 4});
    manager.OnOff();
    manager.SelectLayers({3, 4});
    SetViewportLayerPropsRunner([](LayerPropsChoice& values) {
      // The selected layers have no override yet and so come up as -1. Returning true writes
      // colour 5, linetype 2 and width 7 to both layers.
      EXPECT_EQ(values.color, -1);
      values = {5, 2, 7};
      return true;
    });
    manager.EditLayerProperties();
    // Rows that differ combine to -1; Cancel writes nothing.
    manager.SelectLayers({3, 6});
    SetViewportLayerPropsRunner([](LayerPropsChoice& values) {
      EXPECT_EQ(values.color, -1);
      values = {-1, -1, -1};
      return false;
    });
    manager.EditLayerProperties();
    EXPECT_EQ(manager.Properties()[3], (CLayerPropertyMap{{5, 2, 7, -1, -1}}));
    manager.List()->clearSelection();
    ASSERT_TRUE(manager.SaveLayerStates(path));
    EXPECT_FALSE(manager.SaveLayerStates(folder.filePath(QStringLiteral("missing/dir/vp.dat"))));
  }
  // Into the other viewport: the file gives its states and overrides.
  CViewport* other = At(70);
  // A second manager on the other viewport starts from that viewport's own states, so what it
  // shows after loading can only have come from the file.
  CViewportLayerMgr loader(layers, *other);
  EXPECT_FALSE(loader.LoadLayerStates(folder.filePath(QStringLiteral("none.dat")), QStringLiteral("dat")));
  EXPECT_TRUE(loader.LastMessage().contains(QStringLiteral("Cannot read")));
  EXPECT_EQ(loader.Visibility(), other->GetLayerVisibility()) << "a missing file changes nothing";
  ASSERT_TRUE(loader.LoadLayerStates(path, QStringLiteral("dat")));
  EXPECT_FALSE(loader.Visibility()[3]);
  EXPECT_FALSE(loader.Visibility()[4]);
  EXPECT_TRUE(loader.Visibility()[5]);
  EXPECT_EQ(loader.Properties()[4], (CLayerPropertyMap{{5, 2, 7, -1, -1}}));
  // Passed to the manager and read again after it, apart from other, which goes on naming the
  // viewport the loader was built on.
  CViewport* applied = other;
  SetViewportLayerMgrRunner([&](CViewportLayerMgr& manager) {
    EXPECT_TRUE(manager.LoadLayerStates(path, QStringLiteral("dat")));
    return true;
  });
  const int level = Level();
  ASSERT_TRUE(RunViewportLayerManager(m_harness.Document(), applied, &m_harness.Processor(), nullptr));
  EXPECT_EQ(Level(), level + 1);
  EXPECT_FALSE(applied->ShowsLayer(3));
  EXPECT_EQ(applied->GetLayerPropertyMap()[3], (CLayerPropertyMap{{5, 2, 7, -1, -1}}));

  // Saved and read back, the overrides and hidden layers stay.
  const QString drawing = folder.filePath(QStringLiteral("host.zqd"));
  const FileResult saved = m_harness.Document().SaveNativeDrawing(drawing, false, CVantroDoc::kOwnVersion);
  ASSERT_TRUE(saved) << (saved.errors.empty() ? std::string() : saved.errors.front().text.toStdString());
  // DeleteContents destroys the objects, so the processor must let go of its viewport first.
  m_harness.Processor().SetCurrentObject(nullptr);
  m_harness.Document().DeleteContents();
  const FileResult loaded = m_harness.Document().LoadNativeDrawing(drawing);
  ASSERT_TRUE(loaded) << (loaded.errors.empty() ? std::string() : loaded.errors.front().text.toStdString());
  // Without this flag the loop would pass even if no viewport had been read back.
  bool found = false;
  CDrawingTabs& tabs = m_harness.Document().GetDrawingTabs();
  // The earlier pointers and tab choice mean nothing after loading, so the search goes through
  // every tab and knows the viewport by its border's left edge at 70.
  for (int tab = 0; tab < tabs.GetCount(); ++tab) {
    for (const auto& object : tabs.GetObjectArray(tab)) {
      auto* read = dynamic_cast<CViewport*>(object.get());
      if (!read || read->IsErased() || read->GetBorderRect().left != 70)
        continue;
      found = true;
      EXPECT_FALSE(read->ShowsLayer(3));
      EXPECT_FALSE(read->ShowsLayer(4));
      EXPECT_EQ(read->GetLayerPropertyMap()[4], (CLayerPropertyMap{{5, 2, 7, -1, -1}}));
    }
  }
  EXPECT_TRUE(found);
}

TEST(ViewportEditBatchTest, FillsScaleAndALayerNameThatCannotAddMacroCommands) {
  QTemporaryDir folder;
  const QString templatePath = folder.filePath(QStringLiteral("edit.zqm"));
  // Both placeholders are filled from the viewport: $VPSCALE with one over its scale, written with
  // four decimals, so 1/48 gives 48.0000, and $VPLAYER with the name of its layer.
  ASSERT_TRUE(WriteLines(templatePath, {QStringLiteral("ZM,$VPSCALE"), QStringLiteral("YC,$VPLAYER")}, false));
  CLayerTable layers;
  // The semicolon and the commas would split the macro line, so the filled name has underscores
  // instead: the text after WALLS stays part of a name and does not become a LI command.
  layers.SetLayerName(5, QStringLiteral("WALLS;LI,0,0,9,9"));
  CViewport viewport(RGB(0, 0, 0), 0, 5, 0);
  viewport.SetScale(1.0 / 48.0);
  viewport.SetEditBatchFile(templatePath);
  const QString out = folder.filePath(QStringLiteral("tmp"));
  QDir().mkpath(out);
  // The filled macro is written to a file under the output folder, and that path is returned.
  const ViewportEditBatch batch = RunViewportEditBatchFile(viewport, layers, out);
  ASSERT_FALSE(batch.path.isEmpty());
  EXPECT_TRUE(batch.path.startsWith(out));
  EXPECT_TRUE(batch.needsConsent) << "a drawing's own batch file outside the batch folder";
  QStringList lines;
  ASSERT_TRUE(ReadLines(batch.path, lines));
  EXPECT_EQ(lines, QStringList({QStringLiteral("ZM,48.0000"), QStringLiteral("YC,WALLS_LI_0_0_9_9")}));
  // A template that cannot be found gives an empty path, which callers take as nothing to run.
  viewport.SetEditBatchFile(folder.filePath(QStringLiteral("missing.zqm")));
  EXPECT_TRUE(RunViewportEditBatchFile(viewport, layers, out).path.isEmpty());
}

TEST_F(LayoutViewportCommandsTest, TheMenuPostsItsChoiceForTheSameViewportAgainAndAgain) {
  m_harness.Processor().SetCurrentObject(At(10));
  m_harness.SendMenuId(CommandIds::kDotVPOP);
  CViewportMenu* menu = CViewportMenu::Current();
  ASSERT_TRUE(menu);
  QStringList texts;
  // Called each time the popup is shown, in place of the user's choice. It collects the texts and
  // always answers with zoom in.
  SetViewportMenuChooser([&](QMenu& popup) {
    for (QAction* action : popup.actions())
      if (!action->isSeparator())
        texts << action->text();
    return quint32(CommandIds::kZoomIn);
  });
  // Twice without reopening by hand: each choice zooms the viewport it serves
  // and brings the popup back on the menu's timer.
  menu->ShowPopupNow();
  // One direct showing zooms once and starts the timer; advancing the timers shows the popup again
  // for the second zoom. Together they give 0.5 * 1.5 * 1.5 = 1.125. Although each zoom puts a new
  // copy in place, the menu must still serve the same viewport.
  m_harness.ProcessEvents();
  EXPECT_TRUE(menu->IsTimerRunning(CViewportMenu::kPopupTimer));
  m_harness.AdvanceTimers(10);
  EXPECT_DOUBLE_EQ(At(10)->GetScale(), 0.5 * 1.5 * 1.5);
  EXPECT_EQ(At(70)->GetScale(), 0.5);
  EXPECT_EQ(texts.first(), QStringLiteral("Keep Menu Open"));
  EXPECT_EQ(texts.last(), QStringLiteral("Viewport Manager...\tVQ"));
  // "Pan" collapses the window while the pick runs.
  SetViewportMenuChooser([](QMenu&) { return quint32(CommandIds::kPan); });
  menu->ShowPopupNow();
  m_harness.ProcessEvents();
  EXPECT_TRUE(menu->IsCollapsed());
  TypePoint(CFPoint(20, 30));
  m_harness.ProcessEvents();
  menu->Expand();
  EXPECT_FALSE(menu->IsCollapsed());
  // ".VPOP" again closes it.
  m_harness.Processor().SetCurrentObject(At(10));
  m_harness.SendMenuId(CommandIds::kDotVPOP);
  EXPECT_EQ(CViewportMenu::Current(), nullptr);
}

TEST_F(LayoutViewportCommandsTest, EditViewportTwiceEndsTheEditAndTheViewportIsShownInactive) {
  m_harness.Processor().SetCurrentObject(At(10));
  // "VE" starts the edit on the current viewport: it becomes the active one, is highlighted, and
  // gets its zoom locked.
  m_harness.TypeCommand(QStringLiteral("VE"));
  m_harness.ProcessEvents();
  EXPECT_TRUE(At(10)->IsBorderHighlighted());
  EXPECT_TRUE(At(10)->IsZoomLocked());
  EXPECT_EQ(m_harness.Document().GetDrawingTabs().GetActiveViewport(), ViewportIndex(m_harness.Document(), At(10)));
  // The second "VE" ends the edit and needs no pick; the active index goes back to -1.
  m_harness.TypeCommand(QStringLiteral("VE"));
  m_harness.ProcessEvents();
  EXPECT_FALSE(At(10)->IsBorderHighlighted());
  EXPECT_EQ(m_harness.Document().GetDrawingTabs().GetActiveViewport(), -1);
  // Picked: a point outside both borders finds none and says so.
  m_harness.Set(&CConfiguration::WarningObjectNotFound, kWarningPromptLine);
  m_harness.TypeCommand(QStringLiteral("VE"));
  TypePoint(CFPoint(55, 45));
  m_harness.ProcessEvents();
  EXPECT_EQ(m_harness.Document().GetDrawingTabs().GetActiveViewport(), -1);
}

TEST_F(LayoutViewportCommandsTest, ModelTabEditRunsADrawingsBatchFileOnlyAfterConsent) {
  QTemporaryDir folder;
  const QString templatePath = folder.filePath(QStringLiteral("ed.zqm"));
  ASSERT_TRUE(WriteLines(templatePath, {QStringLiteral("ZM,$VPSCALE")}, false));
  At(10)->SetEditBatchFile(templatePath);
  // Visibility is indexed by layer number and sized to the layer limit, so every layer has an
  // entry. Only layer 7 is hidden, and the check below looks for it in the model's table.
  At(10)->SetLayerVisibility([] {
    std::vector<bool> shown(size_t(GetLayerLimit()), true);
    shown[7] = false;
    return shown;
  }());
  QStringList asked;
  // Refusing the batch file stops only the batch: the switch to the model tab, the layer states
  // and the view window still go ahead, with an empty batch path.
  SetBatchConsentAsker([&](const QString& path) {
    asked << path;
    return false;
  });
  // Must be read now: the command makes tab 0 current, and At searches the current tab, where
  // there is no viewport.
  const CFRect window = At(10)->GetModelWindow();
  RunOn(At(10), QStringLiteral(".VPED"));
  ASSERT_EQ(asked.size(), 1);
  EXPECT_EQ(m_harness.Document().GetDrawingTabs().GetCurrentIndex(), 0);
  EXPECT_FALSE(m_harness.Document().GetLayerTable().IsDisplayed(7));
  const ViewportModelEdit& edit = GetViewportModelEdit();
  EXPECT_TRUE(edit.pending);
  EXPECT_EQ(edit.modelWindow, window);
  EXPECT_TRUE(edit.batchPath.isEmpty()) << "refused: nothing to run";
  ASSERT_FALSE(m_harness.DelayedCommands().empty());
  EXPECT_EQ(m_harness.DelayedCommands().back(), std::make_pair(int(CommandIds::kDotZMVP), 250));
}

// "ED" on a viewport hands it to ".VPED"; "ED" in the model-tab edit leads
// out of it with the question about the layer states.
TEST_F(LayoutViewportCommandsTest, EditObjectEntersTheModelTabEditAndLeavesItAsAsked) {
  // Layer 3 differs from the viewport's layer 0, so the end of each case shows whether the current
  // layer was restored or kept.
  m_harness.Set(&CConfiguration::CurrentLayer, 3);
  std::vector<bool> shown(size_t(GetLayerLimit()), true);
  shown[7] = false;
  At(10)->SetLayerVisibility(shown);
  struct Case {
    const char* what;
    bool onDrawingTab;
    int answer;       // 0: no question
    bool left;        // the edit mode ended
    bool layer7Back;  // the model's states came back
  };
  // The second button restores the model's layer states, the first keeps the viewport's, and
  // escape stays in the edit. From a layout tab the mode ends without a question and the states
  // are restored.
  const Case cases[] = {
      {"restore", true, CMyMessageBox2::kButton2, true, true},
      {"keep", true, CMyMessageBox2::kButton1, true, false},
      {"escape", true, IDCANCEL, false, false},
      {"on a layout tab", false, 0, true, true},
  };
  CDrawingTabs& tabs = m_harness.Document().GetDrawingTabs();
  const int layout = tabs.GetCurrentIndex();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts afresh: "escape" leaves the edit running and "keep" leaves layer 7 hidden,
    // and either would spoil the next round.
    GetViewportModelEdit() = ViewportModelEdit();
    tabs.GetLayerTable(0).SetDisplayed(7, true);
    if (tabs.GetCurrentIndex() != layout)
      m_harness.Document().SwitchDrawingTab(tabs.GetCurrentIndex(), layout);
    // "ED" picked on the viewport posts ".VPED" with it as the current object.
    m_harness.TypeCommand(QStringLiteral("ED"));
    // The point (30, 40) is on the upper edge of the first border, since a viewport is picked by
    // its border.
    TypePoint(CFPoint(30, 40));
    m_harness.ProcessEvents();
    ASSERT_FALSE(m_harness.DelayedCommands().empty());
    EXPECT_EQ(m_harness.DelayedCommands().back().first, int(CommandIds::kDotVPED));
    EXPECT_EQ(m_harness.Processor().GetCurrentObject(), At(10));
    // "ED" only posts the command and leaves the viewport as the current object, so the test runs
    // ".VPED" itself.
    Run(QStringLiteral(".VPED"));
    ASSERT_TRUE(GetViewportModelEdit().active);
    ASSERT_EQ(tabs.GetCurrentIndex(), 0);
    EXPECT_FALSE(tabs.GetLayerTable(0).IsDisplayed(7));
    EXPECT_EQ(GetConfiguration()->CurrentLayer, 0) << "the viewport's layer";
    if (!c.onDrawingTab)
      m_harness.Document().SwitchDrawingTab(0, layout);

    // Installed after the edit has begun, so it records only the boxes of the leaving "ED". The
    // count must be 0 when no question is expected.
    tv::ScriptedMessageBoxService boxes;
    const tv::MessageBoxServiceScope scope(boxes);
    if (c.answer != 0)
      boxes.QueueAnswer(c.answer);
    m_harness.TypeCommand(QStringLiteral("ED"));
    m_harness.ProcessEvents();
    EXPECT_EQ(m_harness.Processor().GetCurrentCommand(), nullptr) << "\"ED\" ends at once";
    ASSERT_EQ(boxes.Shown().size(), c.answer != 0 ? 1u : 0u);
    if (c.answer != 0) {
      EXPECT_EQ(boxes.Shown()[0].text,
                QStringLiteral("You are about to leave Viewport Edit Mode. How would you like the layer states handled?"));
      EXPECT_EQ(boxes.Shown()[0].buttons,
                QStringList({QStringLiteral("Keep layer states as is"), QStringLiteral("Restore to previous model state")}));
    }
    EXPECT_EQ(GetViewportModelEdit().active, !c.left);
    EXPECT_EQ(tabs.GetLayerTable(0).IsDisplayed(7), c.layer7Back);
    // The current layer goes with the layer states: back to 3 when they are restored, and the
    // viewport's 0 when they are kept or the edit goes on.
    EXPECT_EQ(GetConfiguration()->CurrentLayer, c.layer7Back ? 3 : 0);
    m_harness.Set(&CConfiguration::CurrentLayer, 3);
  }
}

TEST_F(LayoutViewportCommandsTest, ModelTabEditAsksWhenTheViewportsLayerStaysHidden) {
  // The fixture forbids a hidden current layer. It has to be allowed here, for only then can layer
  // 0 stay hidden and the question come up.
  m_harness.Set(&CConfiguration::HideCurrentLayerAllowed, 1);
  std::vector<bool> shown(size_t(GetLayerLimit()), true);
  shown[0] = false;  // the viewport lies on layer 0 and hides it
  At(10)->SetLayerVisibility(shown);
  tv::ScriptedMessageBoxService boxes;
  const tv::MessageBoxServiceScope scope(boxes);
  // The second button displays the layer; the first, checked below, would keep it hidden.
  boxes.QueueAnswer(CMyMessageBox2::kButton2);
  RunOn(At(10), QStringLiteral(".VPED"));
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].text, QStringLiteral("The Viewport's current layer is hidden."));
  EXPECT_EQ(boxes.Shown()[0].buttons.first(), QStringLiteral("Keep current layer hidden"));
  EXPECT_TRUE(m_harness.Document().GetLayerTable().IsDisplayed(0)) << "\"Display current layer\"";
}

TEST_F(LayoutViewportCommandsTest, ManagerNamesAndRemovesInUndoLevelsAndAnEmptyTabDisablesItsControls) {
  m_harness.Processor().SetCurrentObject(At(10));
  // The name arrives empty because the viewport has none yet, and the runner gives the new one
  // back through the reference.
  SetViewportNameAsker([](QString& name) {
    EXPECT_TRUE(name.isEmpty());
    name = QStringLiteral("Plan, north");
    return true;
  });
  const int level = Level();
  SetViewportMgrRunner([](CViewportMgrDlg& dialog) {
    dialog.OnNameViewport(QStringLiteral("Plan, north"));
    EXPECT_EQ(dialog.List()->item(dialog.List()->currentRow())->text(), QStringLiteral("Plan, north"));
    dialog.OnRemove(false);  // "No" keeps it
    EXPECT_EQ(dialog.Rows().size(), 2u);
    dialog.OnRemove(true);
    EXPECT_EQ(dialog.Rows().size(), 1u);
    dialog.reject();
  });
  m_harness.TypeCommand(QStringLiteral("VQ"));
  m_harness.ProcessEvents();
  // Naming is one level and the confirmed removal another; the refused removal adds none. Both
  // went in at once, so the final reject does not take them back.
  EXPECT_EQ(Level(), level + 2);
  EXPECT_EQ(Viewports().size(), 1u);
  // Undoes only the removal, the later of the two levels, so the viewport returns with its name.
  m_harness.View().OnUndo(false);
  m_harness.ProcessEvents();
  ASSERT_EQ(Viewports().size(), 2u);
  QString name;
  At(10)->GetName(name);
  EXPECT_EQ(name, QStringLiteral("Plan, north"));

  // A tab without viewports: an empty list and every viewport control disabled.
  CDrawObjectArray none;
  const int empty = m_harness.Document().AddStoredLayout(QStringLiteral("Empty"), QString(), none, false);
  m_harness.Document().SwitchDrawingTab(m_harness.Document().GetDrawingTabs().GetCurrentIndex(), empty);
  SetViewportMgrRunner([](CViewportMgrDlg& dialog) {
    EXPECT_EQ(dialog.List()->count(), 0);
    EXPECT_FALSE(dialog.ZoomEdit()->isEnabled());
    EXPECT_FALSE(dialog.LockBox()->isEnabled());
    EXPECT_FALSE(dialog.ApplyZoomButton()->isEnabled());
    dialog.ApplyZoom();  // nothing selected: nothing posted
    dialog.OnOK();
  });
  // Compared by count, since earlier commands may have left entries in the list.
  const size_t delayed = m_harness.DelayedCommands().size();
  m_harness.TypeCommand(QStringLiteral("VQ"));
  m_harness.ProcessEvents();
  EXPECT_EQ(m_harness.DelayedCommands().size(), delayed);
}

TEST_F(LayoutViewportCommandsTest, LayerManagerKeepsTheViewportsOwnLayerShown) {
  m_harness.Document().GetLayerTable().SetInUse(2, true);
  CViewportLayerMgr manager(m_harness.Document().GetLayerTable(), *At(10));
  // All layers are selected, the viewport's own layer 0 among them. It is left out and reported,
  // while the others are switched off.
  manager.List()->selectAll();
  manager.OnOff();
  EXPECT_TRUE(manager.Visibility()[0]) << "the viewport's own layer";
  EXPECT_FALSE(manager.Visibility()[1]);
  EXPECT_TRUE(manager.LastMessage().startsWith(QStringLiteral("[Hiding the current layer is not allowed.")));
  // Displayed layers only: a layer switched off stays listed until the mode changes.
  manager.SetListMode(0);
  manager.SelectLayers({1, 2});
  manager.OnOn();
  manager.SetListMode(3);
  const int rows = manager.List()->count();
  manager.SelectLayers({2});
  // Switching layer 2 off does not rebuild the list, so its row stays in reach for switching back
  // on. Setting the mode again, even the same one, rebuilds it and drops the row.
  manager.OnOff();
  EXPECT_EQ(manager.List()->count(), rows);
  manager.SetListMode(3);
  EXPECT_EQ(manager.List()->count(), rows - 1);
  manager.SetListMode(0);
}

TEST_F(LayoutViewportCommandsTest, TheReopenedManagerSelectsTheSameViewportAndScalesItsBorder) {
  m_harness.Processor().SetCurrentObject(At(10));
  SetViewportMgrRunner([](CViewportMgrDlg& dialog) {
    // The text is set and the edit signal sent, so the dialog knows that the zoom was changed.
    dialog.ZoomEdit()->setText(QStringLiteral("25"));
    emit dialog.ZoomEdit()->textEdited(QStringLiteral("25"));
    dialog.ScaleBorderBox()->setChecked(true);
    dialog.OnOK();  // only the zoom changed: as its "R"
  });
  m_harness.TypeCommand(QStringLiteral("VQ"));
  m_harness.ProcessEvents();
  ASSERT_EQ(m_harness.DelayedCommands().back(), std::make_pair(int(CommandIds::kDotVZM), 50));
  m_harness.SendMenuId(CommandIds::kDotVZM);
  m_harness.ProcessEvents();
  // Still found at 10: the zoom command has changed the scale but not the border. The border is
  // scaled by the time the manager is back.
  EXPECT_DOUBLE_EQ(At(10)->GetScale(), 1.0 / 25.0);
  ASSERT_EQ(m_harness.DelayedCommands().back(), std::make_pair(int(CommandIds::kVQ), 50));
  // The posted "VQ": the viewport moved to the end of the layout, its row is still selected.
  CFRect border;
  // The border is copied inside the runner, because its left edge is now 28.4 and At(10) would no
  // longer find the viewport.
  SetViewportMgrRunner([&](CViewportMgrDlg& dialog) {
    ASSERT_TRUE(dialog.Selected());
    border = dialog.Selected()->GetBorderRect();
    EXPECT_EQ(dialog.ZoomEdit()->text(), QStringLiteral("25"));
    dialog.reject();
  });
  m_harness.TypeCommand(QStringLiteral("VQ"));
  m_harness.ProcessEvents();
  // Scaled by the new scale over the old (0.04 / 0.5) about the border's centre (30, 25).
  EXPECT_NEAR(border.left, 30 - 20 * 0.08, 1e-9);
  EXPECT_NEAR(border.right, 30 + 20 * 0.08, 1e-9);
  EXPECT_NEAR(border.bottom, 25 - 15 * 0.08, 1e-9);
  EXPECT_NEAR(border.top, 25 + 15 * 0.08, 1e-9);
}

TEST_F(LayoutViewportCommandsTest, LayerStatesCopiedFromOneViewportPasteIntoAnother) {
  m_harness.Set(&CConfiguration::HideCurrentLayerAllowed, 0);
  CLayerTable& layers = m_harness.Document().GetLayerTable();
  CViewportLayerMgr first(layers, *At(10));
  first.SetViewportLayer(4);
  // Leaves layer 4 as the one displayed layer, a pattern the second viewport does not have, so
  // equality after the paste comes from the copy.
  first.DisplayOnly(4);
  EXPECT_TRUE(first.Visibility()[4]);
  EXPECT_FALSE(first.Visibility()[1]);
  first.CopyStates();
  CViewportLayerMgr second(layers, *At(70));
  ASSERT_TRUE(second.PasteStates());
  // The paste carries the viewport's layer as well as the states; otherwise hiding all layers
  // below would keep layer 0 shown and not 4.
  EXPECT_EQ(second.ViewportLayer(), 4);
  EXPECT_EQ(second.Visibility(), first.Visibility());
  // "Hide All Layers" keeps the viewport's own layer shown.
  second.DisplayAll(false);
  EXPECT_TRUE(second.Visibility()[4]);
  EXPECT_FALSE(second.Visibility()[0]);
  second.DisplayAll(true);
  EXPECT_TRUE(second.Visibility()[0]);
}

TEST(ViewportEditBatchTest, AStoredDataFolderPathIsFoundAndTheBatchFolderIsTrusted) {
  // Taken first because the test changes BatchPath in the configuration that the whole program
  // shares.
  const SettingsSnapshot settings;
  CConfiguration& configuration = *GetConfiguration();
  const QString folder = configuration.GetDataFolder() + QStringLiteral("Batch/");
  ASSERT_TRUE(QDir().mkpath(folder));
  ASSERT_TRUE(WriteLines(folder + QStringLiteral("ed.zqm"), {QStringLiteral("ZA")}, false));
  CLayerTable layers;
  CViewport viewport(RGB(0, 0, 0), 0, 0, 0);
  // The prefix stands for the data folder, and the rest is written with backslashes. The data
  // folder's path already ends in a separator, so the one after the prefix must not double it.
  viewport.SetEditBatchFile(QStringLiteral("$ZNWPATH\\Batch\\ed.zqm"));
  QTemporaryDir out;
  // With the batch folder elsewhere the same template needs consent; moving the folder setting is
  // the only change before the second run.
  configuration.BatchPath = QStringLiteral("/nowhere/");
  ViewportEditBatch batch = RunViewportEditBatchFile(viewport, layers, out.path());
  ASSERT_FALSE(batch.path.isEmpty()) << "one separator between the data folder and the file";
  EXPECT_EQ(batch.templatePath, folder + QStringLiteral("ed.zqm"));
  EXPECT_TRUE(batch.needsConsent);
  configuration.BatchPath = folder;
  batch = RunViewportEditBatchFile(viewport, layers, out.path());
  EXPECT_FALSE(batch.needsConsent) << "a template in the batch folder runs without asking";
  // A path that climbs out of the batch folder is not in it.
  configuration.BatchPath = folder + QStringLiteral("inner/");
  // As plain text this path begins with the batch folder, but "inner/.." leads to ed.zqm one level
  // up. The parts have to be resolved before the folders are compared.
  viewport.SetEditBatchFile(folder + QStringLiteral("inner/../ed.zqm"));
  QDir().mkpath(folder + QStringLiteral("inner"));
  batch = RunViewportEditBatchFile(viewport, layers, out.path());
  EXPECT_TRUE(batch.needsConsent);
}

TEST_F(LayoutViewportCommandsTest, ManagerListsReferencesAfterViewportsAndChangesTheirLayer) {
  m_harness.Document().GetLayerTable().SetLayerName(2, QStringLiteral("WALLS"));
  // The file does not exist, and the list does not need it: the row's "base" is the file name
  // without folder and extension.
  m_harness.Objects().Add(std::make_unique<CXRef>(QStringLiteral("/nowhere/base.zqd"), 2, CFSize(1, 1), 0.0,
                                                  CFPoint(0, 0)));
  m_harness.Processor().SetCurrentObject(nullptr);
  const int level = Level();
  SetViewportMgrRunner([](CViewportMgrDlg& dialog) {
    ASSERT_EQ(dialog.List()->count(), 3);
    EXPECT_EQ(dialog.List()->item(2)->text(), QStringLiteral("XREF:base Layer=2 WALLS"));
    dialog.SelectRow(2);
    // A row selects either a viewport or a reference, so with the reference selected Selected() is
    // null and the zoom controls are off.
    ASSERT_NE(dialog.SelectedXRef(), nullptr);
    EXPECT_EQ(dialog.Selected(), nullptr);
    EXPECT_FALSE(dialog.ZoomEdit()->isEnabled());
    dialog.LayerCombo()->setCurrentIndex(5);
    dialog.OnOK();
  });
  m_harness.TypeCommand(QStringLiteral("VQ"));
  m_harness.ProcessEvents();
  EXPECT_EQ(Level(), level + 1);
  int references = 0;
  for (const auto& object : m_harness.Document().GetCurrentObjectArray()) {
    // The layer change leaves the former reference in the array as erased, so only live ones are
    // counted and exactly one must be left.
    if (object->GetTypeCode() == EntityType::kExternalReference && !object->IsErased()) {
      ++references;
      EXPECT_EQ(object->GetLayer(), 5);
    }
  }
  EXPECT_EQ(references, 1);
}

TEST_F(LayoutViewportCommandsTest, TheLayerManagerCommandAppliesItsStatesAndBringsTheManagerBack) {
  SetViewportLayerMgrRunner([](CViewportLayerMgr& manager) {
    manager.SelectLayers({6});
    manager.OnOff();
    // The runner's result tells how the manager was closed: true applies its states in one level,
    // false drops them.
    return true;
  });
  const int level = Level();
  m_harness.Processor().SetCurrentObject(At(70));
  m_harness.SendMenuId(CommandIds::kDotVPLM2);
  m_harness.ProcessEvents();
  EXPECT_EQ(Level(), level + 1);
  EXPECT_FALSE(At(70)->ShowsLayer(6));
  EXPECT_TRUE(At(10)->ShowsLayer(6)) << "only that viewport";
  ASSERT_FALSE(m_harness.DelayedCommands().empty());
  // The manager is posted again and reopens on the current object, so that must be the changed
  // viewport and not the one it replaced.
  EXPECT_EQ(m_harness.DelayedCommands().back(), std::make_pair(int(CommandIds::kDotVQ), 50));
  EXPECT_EQ(m_harness.Processor().GetCurrentObject(), At(70));
  // Cancelled: nothing changes.
  SetViewportLayerMgrRunner([](CViewportLayerMgr& manager) {
    manager.DisplayAll(false);
    return false;
  });
  m_harness.Processor().SetCurrentObject(At(70));
  m_harness.TypeCommand(QStringLiteral("VY"));
  m_harness.ProcessEvents();
  // Still the one level of the first run, as hiding all layers was cancelled.
  EXPECT_EQ(Level(), level + 1);
  EXPECT_TRUE(At(70)->ShowsLayer(1));
  // Picked: a point outside every viewport opens nothing.
  m_harness.Processor().SetCurrentObject(nullptr);
  m_harness.TypeCommand(QStringLiteral("VY"));
  TypePoint(CFPoint(55, 45));
  m_harness.ProcessEvents();
  EXPECT_EQ(Level(), level + 1);
}

TEST_F(LayoutViewportCommandsTest, TheLayerManagerBesideFollowsTheSelectionAndEachViewportKeepsItsOwnLayers) {
  m_harness.Processor().SetCurrentObject(At(10));
  const int level = Level();
  SetViewportMgrRunner([&](CViewportMgrDlg& dialog) {
    ASSERT_EQ(dialog.List()->count(), 2);
    ASSERT_EQ(dialog.Selected(), At(10));
    dialog.LayerManagerButton()->click();
    CViewportLayerMgr* manager = dialog.LayerMgr();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->isVisible());
    EXPECT_FALSE(manager->isModal());
    EXPECT_EQ(manager->windowTitle(), dialog.List()->item(0)->text());
    // A switch goes into that viewport at once, one undo level each; the dialog holds the copy.
    manager->SelectLayers({3, 8});
    manager->OnOff();
    EXPECT_EQ(Level(), level + 1);
    EXPECT_FALSE(At(10)->ShowsLayer(3));
    EXPECT_EQ(dialog.Selected(), At(10));
    EXPECT_EQ(manager->Bound(), At(10));
    SetViewportLayerPropsRunner([](LayerPropsChoice& values) {
      values = {5, -1, -1};
      return true;
    });
    manager->SelectLayers({4});
    manager->EditLayerProperties();
    EXPECT_EQ(At(10)->GetLayerPropertyMap()[4].Values[0], 5);

    // The other row: the manager shows that viewport's own states, and switches only it.
    dialog.SelectRow(1);
    // The same window is bound to the other viewport, not closed and opened anew, so the pointer
    // taken above stays good for the whole runner.
    ASSERT_EQ(dialog.LayerMgr(), manager);
    EXPECT_EQ(manager->Bound(), At(70));
    EXPECT_EQ(manager->windowTitle(), dialog.List()->item(1)->text());
    // Layer 3 is hidden and layer 4 overridden only in the first viewport, so here they must read
    // as shown and -1.
    EXPECT_TRUE(manager->Visibility()[3]);
    EXPECT_EQ(manager->Properties()[4].Values[0], -1);
    manager->SelectLayers({6});
    manager->OnOff();
    dialog.SelectRow(0);
    EXPECT_EQ(manager->Bound(), At(10));
    EXPECT_FALSE(manager->Visibility()[3]);
    EXPECT_TRUE(manager->Visibility()[6]);
    EXPECT_EQ(manager->Properties()[4].Values[0], 5);

    // "Set Current Layer" there: the dialog's layer box follows, so its commit keeps the layer.
    manager->SetViewportLayer(7);
    EXPECT_EQ(dialog.LayerCombo()->currentIndex(), 7);
    // Only the text after the first space is compared, so the viewport's number in front of it
    // does not matter.
    EXPECT_EQ(dialog.List()->item(0)->text().section(u' ', 1), QStringLiteral("Lay=7"));
    // The dialog's own layer goes in when it leaves the row; the manager reads it back, shown.
    dialog.LayerCombo()->setCurrentIndex(8);
    // Leaving the row writes the dialog's layer 8 into the viewport. The viewport's own layer has
    // to be shown, so this also undoes the switch that hid it.
    dialog.SelectRow(1);
    dialog.SelectRow(0);
    EXPECT_EQ(manager->ViewportLayer(), 8);
    EXPECT_TRUE(manager->Visibility()[8]);
    dialog.OnOK();
    EXPECT_EQ(dialog.LayerMgr(), nullptr) << "closing the dialog closes the manager";
    // The dialog has let go of the window, but the object still exists at this moment and can be
    // asked.
    EXPECT_FALSE(manager->isVisible());
  });
  m_harness.TypeCommand(QStringLiteral("VQ"));
  m_harness.ProcessEvents();
  // The five are: layers 3 and 8 off, the override on layer 4, layer 6 off in the other viewport,
  // layer 7 made current, and layer 8 from the dialog. The OK finds nothing left to write.
  EXPECT_EQ(Level(), level + 5);
  EXPECT_FALSE(At(10)->ShowsLayer(3));
  EXPECT_TRUE(At(10)->ShowsLayer(6));
  EXPECT_TRUE(At(10)->ShowsLayer(8));
  EXPECT_EQ(At(10)->GetLayer(), 8);
  EXPECT_EQ(At(10)->GetLayerPropertyMap()[4].Values[0], 5);
  EXPECT_TRUE(At(70)->ShowsLayer(3));
  EXPECT_FALSE(At(70)->ShowsLayer(6));
  EXPECT_EQ(At(70)->GetLayerPropertyMap()[4].Values[0], -1);
  // Each switch is its own level: the last two give back the layer the manager made current.
  ASSERT_TRUE(m_harness.Document().UndoLastLevel(false));
  EXPECT_EQ(At(10)->GetLayer(), 7);
  ASSERT_TRUE(m_harness.Document().UndoLastLevel(false));
  // Two undos take back only the layer changes, from 8 to 7 to 0. Layer 3 stays hidden, since its
  // switch is an earlier level.
  EXPECT_EQ(At(10)->GetLayer(), 0);
  EXPECT_FALSE(At(10)->ShowsLayer(3));
}

TEST_F(LayoutViewportCommandsTest, ClosingEitherWindowFreesTheOtherAndAReferenceRowSwitchesThatReference) {
  auto reference = std::make_unique<CXRef>(QStringLiteral("/nowhere/base.zqd"), 2, CFSize(1, 1), 0.0, CFPoint(0, 0));
  // The order gives the row numbers the manager uses: 0 is layer "0", 1 is ROAD and 2 is TREES.
  reference->SetLayerStates({{QStringLiteral("0")},
                             {QStringLiteral("ROAD"), 1, 0, 1, 1},
                             {QStringLiteral("TREES"), 1, 0, 1, 1}});
  m_harness.Objects().Add(std::move(reference));
  m_harness.Processor().SetCurrentObject(At(10));
  // A QPointer turns null when its object is deleted, so it can tell after the dialog has ended
  // whether the manager was destroyed.
  QPointer<CViewportLayerMgr> kept;
  SetViewportMgrRunner([&](CViewportMgrDlg& dialog) {
    dialog.LayerManagerButton()->click();
    kept = dialog.LayerMgr();
    ASSERT_TRUE(kept);
    // The manager's own close: the dialog forgets it; the button opens it again and a second press closes it.
    kept->reject();
    EXPECT_EQ(dialog.LayerMgr(), nullptr);
    dialog.LayerManagerButton()->click();
    ASSERT_NE(dialog.LayerMgr(), nullptr);
    dialog.LayerManagerButton()->click();
    EXPECT_EQ(dialog.LayerMgr(), nullptr);

    // A reference row: the manager lists and switches that reference's own layers.
    dialog.LayerManagerButton()->click();
    CViewportLayerMgr* manager = dialog.LayerMgr();
    ASSERT_NE(manager, nullptr);
    dialog.SelectRow(2);
    ASSERT_NE(dialog.SelectedXRef(), nullptr);
    EXPECT_EQ(dialog.LayerManagerButton()->text(), QStringLiteral("XRef Layer Mgr..."));
    EXPECT_TRUE(dialog.LayerManagerButton()->isEnabled());
    ASSERT_TRUE(manager->IsXRefMode());
    EXPECT_EQ(manager->Bound(), dialog.SelectedXRef());
    EXPECT_EQ(manager->windowTitle(), QStringLiteral("XREF:base Layer=2"));
    const int level = Level();
    manager->SelectLayers({2});
    manager->OnOff();
    EXPECT_EQ(Level(), level + 1);
    EXPECT_EQ(manager->Bound(), dialog.SelectedXRef()) << "the dialog holds the copy";
    std::vector<XRefLayerState> states;
    // Fetched again from the dialog, since the switch put a copy in place of the reference. Only
    // TREES may be off and marked as overridden; ROAD keeps its state.
    static_cast<CXRef*>(dialog.SelectedXRef())->GetLayerStates(states);
    ASSERT_GE(states.size(), 3u);
    EXPECT_EQ(states[2].displayed, 0);
    EXPECT_EQ(states[2].overridden, 1);
    EXPECT_EQ(states[1].displayed, 1);
    // The dialog gives the reference another layer: the manager keeps its switch.
    dialog.LayerCombo()->setCurrentIndex(4);
    // Leaving the row commits layer 4 to the reference. That edit has to start from the reference
    // with TREES switched off, or it would bring the old states back.
    dialog.SelectRow(0);
    EXPECT_FALSE(manager->IsXRefMode());
    EXPECT_EQ(manager->Bound(), At(10));
    dialog.SelectRow(2);
    EXPECT_EQ(dialog.SelectedXRef()->GetLayer(), 4);
    EXPECT_FALSE(manager->Visibility()[2]);
    kept = manager;
    dialog.reject();
    EXPECT_EQ(dialog.LayerMgr(), nullptr);
  });
  m_harness.TypeCommand(QStringLiteral("VQ"));
  m_harness.ProcessEvents();
  EXPECT_TRUE(kept.isNull()) << "the manager went with the dialog";
}

TEST_F(LayoutViewportCommandsTest, AnErasedViewportOrAClosedDrawingLeavesTheLayerManagerUnbound) {
  m_harness.Processor().SetCurrentObject(At(10));
  SetViewportMgrRunner([&](CViewportMgrDlg& dialog) {
    dialog.LayerManagerButton()->click();
    CViewportLayerMgr* manager = dialog.LayerMgr();
    ASSERT_NE(manager, nullptr);
    // Erased behind both windows: the next switch finds it gone and writes nothing.
    CViewport* first = At(10);
    // The erase goes through a transaction of its own, so neither window is told, and both still
    // hold the viewport they were bound to.
    DrawingTransaction erase(m_harness.Document(), kUndoErase);
    erase.Erase(first);
    ASSERT_NE(erase.Commit(), 0);
    const int level = Level();
    manager->SelectLayers({3});
    // The manager looks for its viewport before writing. As it is erased, no level is made, the
    // binding and the list are cleared, and the message says why.
    manager->OnOff();
    EXPECT_EQ(Level(), level);
    EXPECT_EQ(manager->Bound(), nullptr);
    EXPECT_EQ(manager->List()->count(), 0);
    EXPECT_TRUE(manager->LastMessage().contains(QStringLiteral("no longer")));
    // The dialog drops the erased row at its next step; the manager follows the row it selects.
    dialog.SelectRow(0);
    ASSERT_EQ(dialog.List()->count(), 1);
    EXPECT_EQ(manager->Bound(), At(70));
    // Removed in the dialog: no row is left, nothing is bound.
    dialog.OnRemove(true);
    EXPECT_EQ(dialog.List()->count(), 0);
    EXPECT_EQ(manager->Bound(), nullptr);
    dialog.OnOK();
  });
  m_harness.TypeCommand(QStringLiteral("VQ"));
  m_harness.ProcessEvents();

  // Both back by Undo; then the drawing is closed under both windows.
  ASSERT_TRUE(m_harness.Document().UndoLastLevel(false));
  ASSERT_TRUE(m_harness.Document().UndoLastLevel(false));
  ASSERT_EQ(Viewports().size(), 2u);
  m_harness.Processor().SetCurrentObject(At(10));
  SetViewportMgrRunner([&](CViewportMgrDlg& dialog) {
    dialog.OnLayerManagerButton(false);
    CViewportLayerMgr* manager = dialog.LayerMgr();
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager->Bound(), At(10));
    // Active, so that the dialog's end would show it active again.
    dialog.ActiveBox()->click();
    ASSERT_TRUE(At(10)->IsBorderHighlighted());
    // The processor lets go of its viewport before the objects are destroyed.
    m_harness.Processor().SetCurrentObject(nullptr);
    // Both windows still hold pointers into the drawing here. Each following step must find the
    // viewport gone without reading through them.
    m_harness.Document().DeleteContents();
    manager->DisplayAll(false);
    EXPECT_EQ(manager->Bound(), nullptr);
    EXPECT_EQ(manager->List()->count(), 0);
    dialog.SelectRow(0);
    EXPECT_EQ(dialog.Selected(), nullptr);
    EXPECT_EQ(dialog.List()->count(), 0);
    // With nothing selected there is no viewport to write to, and none to show as active again.
    dialog.OnOK();
  });
  m_harness.TypeCommand(QStringLiteral("VQ"));
  m_harness.ProcessEvents();
}

TEST_F(LayoutViewportCommandsTest, EnterKeepsTheZoomAndUSwitchesThePromptsOffThroughThePointDialog) {
  // Enter at the value question keeps the present zoom; Enter again is the centre.
  RunOn(At(10), QStringLiteral(".VPZM"));
  m_harness.Type(QStringLiteral("\r"));
  m_harness.Type(QStringLiteral("\r"));
  m_harness.ProcessEvents();
  EXPECT_DOUBLE_EQ(At(10)->GetScale(), 0.5);
  EXPECT_EQ(m_harness.Processor().GetCurrentCommand(), nullptr);

  // Set to 1 so that the change to 0 checked below can come only from the "u".
  WriteRegInt(QStringLiteral("Misc"), QStringLiteral("VPUseCommandPrompts"), 1);
  std::vector<bool> asked;
  SetViewportPointRunner([&](bool rotation) {
    asked.push_back(rotation);
    return ViewportPointChoice::kUseCenter;
  });
  RunOn(At(10), QStringLiteral(".VPZM"));
  m_harness.Type(QStringLiteral("8\r"));
  // Sent without Enter: at the point question the key alone switches the prompts off and brings up
  // the point dialog, which answers with the centre.
  m_harness.Type(QStringLiteral("u"));
  m_harness.ProcessEvents();
  // The fixture's destructor does not reset this runner, and it refers to the local vector, so it
  // is taken out here.
  SetViewportPointRunner(nullptr);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_FALSE(asked[0]) << "the centre-point mode";
  EXPECT_EQ(ReadRegIntDefault(QStringLiteral("Misc"), QStringLiteral("VPUseCommandPrompts"), 1), 0);
  EXPECT_DOUBLE_EQ(At(10)->GetScale(), 1.0 / 8.0);
  EXPECT_EQ(m_harness.Processor().GetCurrentCommand(), nullptr);
}

TEST(CombineLayerPropsTest, RowsAgreeingKeepTheirValueAndDifferingOnesGiveMinusOne) {
  LayerPropertyMap map(8);
  map[1] = CLayerPropertyMap{{3, 4, 5, -1, -1}};
  map[2] = CLayerPropertyMap{{3, 6, 5, -1, -1}};
  // The value -2 means that no row was given, and -1 that the rows differ or have no override.
  // Layers 1 and 2 agree on 3 and 5 but have linetypes 4 and 6, which gives 3, -1, 5. Layer 99 is
  // past the map's eight entries and does not affect the result.
  const struct {
    const char* name;
    std::vector<int> layers;
    int color, lineType, width;
  } cases[] = {
      {"no row", {}, -2, -2, -2},
      {"one row", {1}, 3, 4, 5},
      {"two rows differing in linetype", {1, 2}, 3, -1, 5},
      {"a row without overrides", {1, 3}, -1, -1, -1},
      {"a layer beyond the map is skipped", {1, 99}, 3, 4, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const CombinedLayerProps combined = CombineLayerProps(map, c.layers);
    EXPECT_EQ(combined.color, c.color);
    EXPECT_EQ(combined.lineType, c.lineType);
    EXPECT_EQ(combined.width, c.width);
  }
}

}  // namespace layout_viewport_commands_test
