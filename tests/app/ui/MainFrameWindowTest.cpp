// The main frame as the program runs it: its own document, view, drawing
// tabs, menus and prompt bars; the view's redraw through the document's
// drawing loop; the macro processor installed by the start-up; and the close
// with its questions against the real document, its saves and their failures.
#include "app/CDrawingTabs.h"
#include "app/CVantroDoc.h"
#include "app/DrawingTabColours.h"
#include "app/RecentFiles.h"
#include "app/ui/CMainFrame.h"
#include "controls/CTabCtrlEx.h"
#include "app/ui/CVantroApp.h"
#include "app/ui/CVantroView.h"
#include "app/ui/DocumentTabsAccess.h"
#include "app/ui/FrameMenus.h"
#include "platform/FrameTimers.h"
#include "app/ui/MenuUpdate.h"
#include "app/ui/PromptBars.h"
#include "app/ui/Startup.h"
#include "app/ui/ViewAccessors.h"
#include "commands/CCommandProcessor.h"
#include "commands/CSnapPreviewTracker.h"
#include "components/CComponentDefinition.h"
#include "components/CComponentPlace.h"
#include "commands/draw/ArcCircleCommands.h"
#include "commands/draw/EllipseCommands.h"
#include "config/CConfiguration.h"
#include "config/ConfigServices.h"
#include "config/TempSaver.h"
#include "config/Warnings.h"
#include "controls/CZephYesNoToAllDialog.h"
#include "controls/XStatusBar.h"
#include "display/CWorldDC.h"
#include "commands/DrawingCommandServices.h"
#include "entities/CDrawObject.h"
#include "entities/CLayerTable.h"
#include "entities/CLine.h"
#include "geometry/CFSize.h"
#include "commands/CMacroProcessor.h"
#include "objectgeometry/ObjectArrays.h"
#include "platform/Folders.h"
#include "platform/MessageBoxService.h"
#include "platform/Registry.h"
#include "settings/toolbars/CVideoMenuDialog.h"
#include "settings/toolbars/VideoMenuPanel.h"
#include "support/SettingsSnapshot.h"
#include "print/BatchPrintJobFile.h"
#include "util/CommandIds.h"
#include "util/FormulaParser.h"
#include "util/RegistryValues.h"
#include "util/UtilServices.h"
#include "support/DocumentTestAccess.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace {

QMenu* MenuTitled(CMainFrame& frame, const QString& title) {
  for (QAction* action : frame.menuBar()->actions()) {
    if (action->menu() && action->text() == title)
      return action->menu();
  }
  return nullptr;
}

QAction* ActionWithId(QMenu& menu, quint32 id) {
  for (QAction* action : menu.actions()) {
    if (CommandIdOf(*action) == id)
      return action;
  }
  return nullptr;
}

// Draws nothing; notes its draw and, when asked, presses a key on the view
// as it is drawn (the user typing while a long redraw runs).
class KeyPressingObject : public CDrawObject {
public:
  KeyPressingObject(std::vector<int>& log, int id, QWidget* pressOn)
      : m_log(log), m_id(id), m_pressOn(pressOn) {}
  int GetTypeCode() const override { return 1; }
  void DrawIt(CWorldDC* /*dc*/, const CFTransform& /*t*/, int /*drawOption*/, int /*markOption*/) override {
    m_log.push_back(m_id);
    if (m_pressOn) {
      QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
      QApplication::sendEvent(m_pressOn, &press);
    }
  }
  void GetExtents(CFRect& r) const override { r = CFRect(1.0, 1.0, 2.0, 2.0); }

private:
  std::vector<int>& m_log;
  int m_id;
  QWidget* m_pressOn;
};

// Tab switches and start-ups load settings into the one configuration: each
// test puts the defaults back.
class MainFrameWindow : public ::testing::Test {
protected:
  void TearDown() override {
    GetConfiguration()->SetDefaults();
    // The processor lives for the run: leave it as the next test expects it.
    GetCommandProcessor().EndCommands();
    GetCommandProcessor().SetInputText(QString());
  }
};

bool Close(CMainFrame& frame) {
  QCloseEvent event;
  QApplication::sendEvent(&frame, &event);
  return event.isAccepted();
}

}  // namespace

TEST_F(MainFrameWindow, FrameHoldsItsDocumentViewTabsMenusAndPromptBars) {
  ManualTimerClock clock;
  CMainFrame frame(nullptr, &clock);
  frame.show();
  EXPECT_EQ(GetMainFrame(), &frame);
  EXPECT_EQ(GetCurrentView(), &frame.View());
  EXPECT_EQ(GetCurrentDocument(), &frame.Document());
  EXPECT_EQ(&frame.Document().GetDrawingLoopHost(), static_cast<DrawingLoopHost*>(&frame.View()));
  ASSERT_EQ(frame.DrawingTabBar().count(), 1);
  EXPECT_EQ(frame.DrawingTabBar().tabText(0), QStringLiteral("Untitled"));
  for (int bar = 0; bar < 3; ++bar)
    ASSERT_NE(frame.PromptBars().Bar(bar), nullptr);

  // Picks reach the frame by id; the prompt-bar items are the frame's own,
  // and a popup shows their state as it opens.
  QMenu* view = MenuTitled(frame, QStringLiteral("&View"));
  ASSERT_NE(view, nullptr);
  QAction* prompt2 = ActionWithId(*view, CommandIds::kDotPROMPT2);
  ASSERT_NE(prompt2, nullptr);
  ASSERT_TRUE(frame.PromptBars().IsBarVisible(1));
  emit view->aboutToShow();
  EXPECT_TRUE(prompt2->isChecked());
  prompt2->trigger();
  EXPECT_FALSE(frame.PromptBars().IsBarVisible(1));
  emit view->aboutToShow();
  EXPECT_FALSE(prompt2->isChecked());
  prompt2->trigger();
  EXPECT_TRUE(frame.PromptBars().IsBarVisible(1));

  // The view's prompt shows on the prompt line.
  frame.View().SetPrompt(QStringLiteral("Every 2 X and 2 Y pixels shown"));
  EXPECT_EQ(frame.PromptBars().Bar(1)->GetPaneText(0), QStringLiteral("Every 2 X and 2 Y pixels shown"));

  // A second drawing tab shows on the tab bar; picking a tab switches the document.
  CVantroDoc& doc = CVantroDoc::Whole(frame.Document());
  doc.AddTab(QStringLiteral("/plans/second.zqd"), true);
  frame.RefreshDrawingTabBar();
  ASSERT_EQ(frame.DrawingTabBar().count(), 2);
  EXPECT_EQ(frame.DrawingTabBar().tabText(1), QStringLiteral("second.zqd"));
  EXPECT_EQ(frame.DrawingTabBar().currentIndex(), doc.GetDrawingTabs().GetCurrentIndex());
  frame.DrawingTabBar().setCurrentIndex(0);
  EXPECT_EQ(doc.GetDrawingTabs().GetCurrentIndex(), 0);
  // A drawing saved or loaded under a new name renames its tab.
  doc.SetPathName(QStringLiteral("/plans/first.zqd"));
  EXPECT_EQ(frame.DrawingTabBar().tabText(0), QStringLiteral("first.zqd"));
}

TEST_F(MainFrameWindow, TheTabBarShowsTheColoursItIsGivenAndItsOwnForNone) {
  ManualTimerClock clock;
  std::optional<CMainFrame> frame(std::in_place, nullptr, &clock);
  frame->Document().AddTab(QStringLiteral("/plans/second.zqd"), true);
  frame->Document().AddTab(QStringLiteral("/plans/third.zqd"), true);
  frame->RefreshDrawingTabBar();
  CTabCtrlEx& bar = frame->DrawingTabBar();
  ASSERT_EQ(bar.count(), 3);
  DrawingTabColourSink* sink = DrawingTabColourSinkSlot();
  ASSERT_NE(sink, nullptr) << "the frame takes the tab colours";
  const QColor own = bar.LabelColour(1);
  sink->ShowDrawingTabColours({RGB(200, 0, 0), std::nullopt, RGB(0, 0, 255)});
  EXPECT_EQ(bar.LabelColour(0), QColor(200, 0, 0));
  EXPECT_EQ(bar.LabelColour(1), own);
  EXPECT_EQ(bar.LabelColour(2), QColor(0, 0, 255));
  // A shorter list gives the rest their own colour back.
  sink->ShowDrawingTabColours({std::nullopt});
  EXPECT_EQ(bar.LabelColour(0), own);
  EXPECT_NE(bar.LabelColour(2), QColor(0, 0, 255));
  frame.reset();
  EXPECT_NE(DrawingTabColourSinkSlot(), sink) << "a closed frame no longer takes them";
}

TEST_F(MainFrameWindow, ViewRedrawsThroughTheDocumentLoopAndAKeyTypedMeanwhileStopsIt) {
  ManualTimerClock clock;
  CMainFrame frame(nullptr, &clock);
  frame.resize(800, 600);
  frame.show();
  CVantroView& view = frame.View();
  std::vector<int> log;
  for (int i = 0; i < 40; ++i)
    DocumentTestAccess::Objects(CVantroDoc::Whole(frame.Document()))
        .Add(std::make_unique<KeyPressingObject>(log, i, i == 5 ? &view : nullptr));
  view.PaintNow();  // the first paint after the initial update only clears its flag
  log.clear();
  view.PaintNow();
  // The loop looks for input at every tenth object: the key typed at object
  // 5 is seen at object 10, the last one drawn.
  EXPECT_EQ(log.size(), 11u);
  EXPECT_TRUE(view.WasPaintInterrupted());

  // The view draws again by itself once the key is handled; with nothing
  // typed meanwhile the whole drawing is drawn.
  log.clear();
  frame.Document().GetObjects()[5]->SetEraseLevel(1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !view.WasPaintInterrupted(); }, 5000));
  EXPECT_EQ(log.size(), 39u);
  EXPECT_EQ(view.GetLastPaintCount(), 39);
}

// The prompt bars follow the running command: the command line with its code
// and title, the prompt with the typed text, and the idle line once it ends.
TEST_F(MainFrameWindow, PromptBarsShowTheRunningCommandsTexts) {
  ManualTimerClock clock;
  CMainFrame frame(nullptr, &clock);
  frame.show();
  const auto bar = [&frame](int index) {
    // A typed point arrives posted and refreshes the bars after it.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    return frame.PromptBars().Bar(index)->GetPaneText(0);
  };
  QTest::keyClicks(&frame.View(), QStringLiteral("li"));
  EXPECT_EQ(bar(0), QStringLiteral("Command> li"));
  QTest::keyClick(&frame.View(), Qt::Key_Return);
  EXPECT_EQ(bar(0), QStringLiteral("LI : Line  "));
  EXPECT_EQ(bar(1), QStringLiteral("Enter first point> "));
  QTest::keyClicks(&frame.View(), QStringLiteral("3,4"));
  EXPECT_EQ(bar(1), QStringLiteral("Enter first point> 3,4"));
  QTest::keyClick(&frame.View(), Qt::Key_Return);
  EXPECT_EQ(bar(1), QStringLiteral("Enter end point> "));
  CTemp::Saver<int> showStatus(&GetSettingValues()->ShowStatusPrompt);
  GetSettingValues()->ShowStatusPrompt = 1;
  clock.Advance(250);  // the status information waits for the frame to be up
  ASSERT_TRUE(frame.IsReady());
  EXPECT_FALSE(bar(2).contains(QLatin1String("Zoom:")));
  QTest::keyClick(&frame.View(), Qt::Key_Escape);
  EXPECT_EQ(bar(0), QStringLiteral("Command> "));
  EXPECT_EQ(bar(1), QString());
  // Nothing runs: the option line tells the state of the settings.
  EXPECT_TRUE(bar(2).startsWith(QLatin1String("Zoom:"))) << bar(2).toStdString();
  EXPECT_TRUE(bar(2).contains(QLatin1String("LT:0"))) << bar(2).toStdString();
}

// The program's own road: keys typed into the frame's view reach the command
// processor, which starts the row of the typed code; Escape ends it; a menu
// pick goes through the processor to the same table.
TEST_F(MainFrameWindow, TypedCodesAndMenuPicksStartTheTablesCommands) {
  ManualTimerClock clock;
  CMainFrame frame(nullptr, &clock);
  frame.show();
  CCommandProcessor& processor = GetCommandProcessor();
  ASSERT_TRUE(processor.IsIdle());
  QTest::keyClicks(&frame.View(), QStringLiteral("dx"));
  QTest::keyClick(&frame.View(), Qt::Key_Return);
  EXPECT_EQ(processor.GetCurrentCommandId(), CommandIds::kDX);
  QTest::keyClick(&frame.View(), Qt::Key_Escape);
  EXPECT_TRUE(processor.IsIdle());

  clock.Advance(250);  // the frame offers commands to the processor once it is up
  ASSERT_TRUE(frame.IsReady());
  frame.SendCommand(int(CommandIds::kDX));
  EXPECT_EQ(processor.GetCurrentCommandId(), CommandIds::kDX);
  QTest::keyClick(&frame.View(), Qt::Key_Escape);
  EXPECT_TRUE(processor.IsIdle());
}

// Each drawing code has its item in the Draw menu, and the item starts it.
TEST_F(MainFrameWindow, DrawMenuItemsStartTheDrawingCommands) {
  ManualTimerClock clock;
  CMainFrame frame(nullptr, &clock);
  frame.show();
  clock.Advance(250);
  ASSERT_TRUE(frame.IsReady());
  CCommandProcessor& processor = GetCommandProcessor();
  QMenu* draw = MenuTitled(frame, QStringLiteral("&Draw"));
  ASSERT_NE(draw, nullptr);
  using namespace CommandIds;
  for (const quint32 id : {kLI, kPI, kPO, kL2, kMU, kRE, kR3, kR4, kRP, kRV, kA3, kA2, kA4, kA5, kA6, kC2, kC3,
                           kCTAN, kEP, kE4, kEA, kCV, kBW, kBV, kQC}) {
    SCOPED_TRACE(id);
    QAction* item = ActionWithId(*draw, id);
    ASSERT_NE(item, nullptr);
    item->trigger();
    EXPECT_EQ(processor.GetCurrentCommandId(), id);
    QTest::keyClick(&frame.View(), Qt::Key_Escape);
    QCoreApplication::processEvents();  // some commands post their cancel
    EXPECT_TRUE(processor.IsIdle());
  }
}

// With the survey set hidden, its menu still shows and names the switch that
// shows the set.
TEST_F(MainFrameWindow, TheSurveyMenuNamesTheSwitchOfAHiddenSurveySet) {
  const QString showKey = QStringLiteral("Tessaline\\Show Commands");
  const int shown = ReadRegKeyInt(showKey);
  WriteRegKeyInt(showKey, 0);
  {
    ManualTimerClock clock;
    CMainFrame frame(nullptr, &clock);
    frame.show();
    QMenu* survey = MenuTitled(frame, QStringLiteral("Sur&vey"));
    ASSERT_NE(survey, nullptr);
    EXPECT_TRUE(survey->menuAction()->isVisible());
    QAction* item = ActionWithId(*survey, CommandIds::kSlashTESSALINE);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), QStringLiteral("Show Tessaline Commands\t/TESSALINE"));
  }
  WriteRegKeyInt(showKey, shown);
}

// Drawing code reaches the current view's picture through the display
// services while the frame lives; what it draws shows on the view.
TEST_F(MainFrameWindow, ViewWorldDCDrawsOnTheCurrentView) {
  ManualTimerClock clock;
  {
    CMainFrame frame(nullptr, &clock);
    frame.resize(800, 600);
    frame.show();
    CVantroView& view = frame.View();
    view.PaintNow();
    view.PaintNow();
    const CFRect window = view.GetVisibleWorldRect();
    const CFPoint a = window.CenterPoint();
    const CFPoint b(window.GetMax().x, a.y);
    const QImage before = view.grab().toImage();
    {
      std::unique_ptr<CWorldDC> dc = CreateViewWorldDC();
      ASSERT_NE(dc, nullptr);
      EXPECT_EQ(&dc->GetView(), &view.GetViewWorld());
      const CPen pen(PS_SOLID, 1, RGB(255, 0, 0));
      dc->SelectPen(&pen);
      dc->DrawLine(a, b, 0);
    }
    QCoreApplication::processEvents();
    EXPECT_NE(view.grab().toImage(), before);
  }
  EXPECT_EQ(CreateViewWorldDC(), nullptr);
}

// A placement inside a definition has no document of its own: it finds its
// definition through the current view's document and is drawn.
TEST_F(MainFrameWindow, PlacementsNestedInDefinitionsAreDrawn) {
  ManualTimerClock clock;
  CMainFrame frame(nullptr, &clock);
  frame.resize(800, 600);
  frame.show();
  CVantroDoc& document = CVantroDoc::Whole(frame.Document());
  auto inner = std::make_unique<CComponentDefinition>(QStringLiteral("INNER"));
  inner->AddObject(std::make_unique<CLine>(CFPoint(0.0, 0.0), CFPoint(0.0, 10.0)), true);
  auto outer = std::make_unique<CComponentDefinition>(QStringLiteral("OUTER"));
  outer->AddObject(std::make_unique<CLine>(CFPoint(0.0, 0.0), CFPoint(10.0, 0.0)), true);
  outer->AddObject(std::make_unique<CComponentPlace>(QStringLiteral("INNER"), 0, CFSize(1.0, 1.0), 0.0,
                                                     CFPoint(5.0, -5.0)),
                   true);
  CComponentDefinition* outerDefinition = outer.get();
  ASSERT_EQ(document.AddComponentDefinition(inner), 0);
  ASSERT_EQ(document.AddComponentDefinition(outer), 0);
  DocumentTestAccess::Objects(document).Add(
      std::make_unique<CComponentPlace>(QStringLiteral("OUTER"), 0, CFSize(1.0, 1.0), 0.0, CFPoint()));
  EXPECT_EQ(CLine().GetDocument(), &document) << "a free object belongs to the current view's drawing";
  CVantroView& view = frame.View();
  view.PaintNow();
  view.PaintNow();
  const QImage both = view.GetBackingImage().copy();
  outerDefinition->Members().DeleteAt(1);
  view.PaintNow();
  EXPECT_NE(view.GetBackingImage(), both) << "the nested placement's line was drawn";
}

// The program's setting services answer from the frame and its drawing: a
// locked layer is refused as a current layer, and the drawing's hidden and
// locked layers go out with its settings and come back on load.
TEST_F(MainFrameWindow, SettingServicesAnswerFromTheFrameAndItsDrawing) {
  GetConfiguration()->SetDefaults();  // as the running program starts: a drawing keeps its layer states
  ManualTimerClock clock;
  CMainFrame frame(nullptr, &clock);
  frame.resize(800, 600);
  frame.show();
  CVantroDoc& document = CVantroDoc::Whole(frame.Document());
  tv::InstallMacroProcessor();
  ConfigServices& services = GetConfigServices();
  EXPECT_TRUE(services.MainWindowExists());
  EXPECT_EQ(services.CurrentLayerTable(), &document.GetLayerTable());
  EXPECT_EQ(services.TabLayerTable(0), &document.GetLayerTableOf(0));
  EXPECT_EQ(services.TabLayerTable(document.GetDrawingTabs().GetCount()), nullptr);
  DocumentTestAccess::Objects(document).Add(std::make_unique<CLine>(CFPoint(0.0, 0.0), CFPoint(4.0, 0.0)));
  EXPECT_EQ(services.CurrentObjectCount(), 1);

  CLayerTable& layers = document.GetLayerTable();
  layers.SetLocked(3, true);
  layers.SetDisplayed(4, false);
  Settings& settings = *GetSettingValues();
  CTemp::Saver<int> keepWarning(&settings.WarningLockLayerMakeCurrentAttempt);
  settings.WarningLockLayerMakeCurrentAttempt = kWarningNone;
  int current = 1;
  EXPECT_EQ(AssignUnlockedLayer(&current, 3), 0) << "a locked layer takes no data";
  EXPECT_EQ(current, 1);
  EXPECT_EQ(AssignUnlockedLayer(&current, 5), 1);
  EXPECT_EQ(current, 5);

  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("layers.zqd"));
  ASSERT_TRUE(document.SaveNativeDrawing(path, false, 11).ok);
  layers.SetLocked(3, false);
  layers.SetDisplayed(4, true);
  DocumentTestAccess::Objects(document).DeleteAll();
  ASSERT_TRUE(document.LoadNativeDrawing(path).ok);
  EXPECT_TRUE(document.GetLayerTable().IsLocked(3));
  EXPECT_FALSE(document.GetLayerTable().IsDisplayed(4));
  tv::RemoveMacroProcessor();
}

TEST_F(MainFrameWindow, StartupMakesTheMacroProcessorTheExpertModeAndFormulaContext) {
  CMacroProcessor& macro = GetMacroProcessor();
  macro.SetExpertMode(true);
  macro.SetValue(7.25);
  quint16 position = 0;
  QString error;
  QString text;
  tv::InstallMacroProcessor();
  EXPECT_TRUE(IsMacroExpertMode());
  EXPECT_DOUBLE_EQ(
      GetConfigServices().FormulaParser().Evaluate(QStringLiteral("$VAL*2"), position, error, text), 14.5);
  tv::RemoveMacroProcessor();
  EXPECT_FALSE(IsMacroExpertMode());
  EXPECT_DOUBLE_EQ(
      GetConfigServices().FormulaParser().Evaluate(QStringLiteral("$VAL*2"), position, error, text), 0.0);
  macro.SetExpertMode(false);
  macro.SetValue(0.0);
}

namespace {

constexpr int kYesToAllAnswer = CZephYesNoToAllDialog::kYesToAll;

class RealDocumentCloseTest : public ::testing::Test {
protected:
  void TearDown() override { GetConfiguration()->SetDefaults(); }
  void SetUp() override {
    ASSERT_TRUE(m_folder.isValid());
    // A file where a folder should be: no one, root included, can save below it.
    QFile blocker(m_folder.filePath(QStringLiteral("blocked")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  }
  QString Good(const std::string& name) const { return m_folder.filePath(QString::fromStdString(name)); }
  QString Bad(const std::string& name) const {
    return m_folder.filePath(QStringLiteral("blocked/") + QString::fromStdString(name));
  }

  QTemporaryDir m_folder;
};

struct CloseCase {
  const char* name;
  std::vector<int> drawings;  // per modified drawing: 1 saves, 0 fails, -1 untitled, 2 a DXF file
  QString untitledAnswer;     // the path the save-as query gives ("" cancels)
  std::vector<int> answers;
  bool closes;
  std::vector<bool> written;  // per drawing: its file exists afterwards
};

}  // namespace

TEST_F(RealDocumentCloseTest, CloseMatrixOverTheDocumentsDrawings) {
  const QString named = QStringLiteral("named.zqd");
  const CloseCase cases[] = {
      {"one: Yes", {1}, {}, {IDYES}, true, {true}},
      {"one: No", {1}, {}, {IDNO}, true, {false}},
      {"one: Cancel", {1}, {}, {IDCANCEL}, false, {false}},
      {"one: Yes, the save fails", {0}, {}, {IDYES, IDOK}, false, {false}},
      {"one DXF: Yes, written as DXF", {2}, {}, {IDYES}, true, {true}},
      {"one untitled: Yes, named", {-1}, named, {IDYES}, true, {true}},
      {"one untitled: Yes, the name is not given", {-1}, QString(), {IDYES}, false, {false}},
      {"two: Yes, Yes", {1, 1}, {}, {IDYES, IDYES}, true, {true, true}},
      {"two: Yes to all", {1, 1}, {}, {kYesToAllAnswer}, true, {true, true}},
      {"two: No, Cancel", {1, 1}, {}, {IDNO, IDCANCEL}, false, {false, false}},
      {"two: the first save fails", {0, 1}, {}, {IDYES, IDOK}, false, {false, false}},
      {"two: the second save fails", {1, 0}, {}, {IDYES, IDYES, IDOK}, false, {true, false}},
  };
  int run = 0;
  for (const CloseCase& c : cases) {
    SCOPED_TRACE(c.name);
    ++run;
    ManualTimerClock clock;
    CMainFrame frame(nullptr, &clock);
    CVantroDoc& doc = CVantroDoc::Whole(frame.Document());
    std::vector<QString> paths;
    for (std::size_t i = 0; i < c.drawings.size(); ++i) {
      const std::string name =
          "run" + std::to_string(run) + "-" + std::to_string(i) + (c.drawings[i] == 2 ? ".dxf" : ".zqd");
      const QString path = c.drawings[i] == 0 ? Bad(name) : Good(name);
      paths.push_back(c.drawings[i] == -1 ? Good("run" + std::to_string(run) + "-" + named.toStdString())
                                          : path);
      if (i > 0)
        doc.AddTab(path, true);
      if (c.drawings[i] != -1)
        doc.SetPathName(path);
      doc.SetModifiedFlag(true);
    }
    QString asked;
    frame.TabsAccess().SetSaveNameQuery([&](const QString& suggested) {
      asked = suggested;
      return c.untitledAnswer.isEmpty() ? QString() : paths.back();
    });
    tv::ScriptedMessageBoxService boxes;
    tv::MessageBoxServiceScope scope(boxes);
    for (int answer : c.answers)
      boxes.QueueAnswer(answer);

    EXPECT_EQ(Close(frame), c.closes);
    EXPECT_EQ(boxes.PendingAnswers(), 0u) << "every box expected was shown";
    for (std::size_t i = 0; i < paths.size(); ++i)
      EXPECT_EQ(QFileInfo::exists(paths[i]), c.written[i]) << "drawing " << i;
    if (!c.closes) {
      // Nothing was lost: every drawing not saved is still marked modified.
      for (std::size_t i = 0; i < paths.size(); ++i) {
        if (!c.written[i]) {
          EXPECT_TRUE(doc.IsTabModified(int(i))) << "drawing " << i;
        }
      }
      EXPECT_EQ(doc.GetDrawingTabs().GetCount(), int(paths.size()));
    } else {
      EXPECT_EQ(doc.GetDrawingTabs().GetCount(), 1) << "every tab but the last closed";
    }
    if (c.drawings == std::vector<int>{-1}) {
      EXPECT_TRUE(asked.endsWith(QStringLiteral("Untitled.zqd"))) << qPrintable(asked);
      // The drawing takes the name only when it was saved under it.
      if (c.closes) {
        EXPECT_EQ(doc.GetPathName(), paths.back());
      } else {
        EXPECT_TRUE(doc.GetPathName().isEmpty());
      }
    }
  }
}

namespace {

// A first start of the program on the files named: no configuration file
// yet (an earlier test may have written one naming another linetype list;
// the one found is put back), the start-up timers run to the first paint
// and the load it posts.
class FirstStart {
public:
  // Drawings that name no linetype list never ask to switch lists.
  static void SaveLines(const QStringList& paths) {
    CTemp::Saver<QString> linetypes(&GetConfiguration()->DrawingLinetypeFile);
    GetConfiguration()->DrawingLinetypeFile.clear();
    CVantroDoc source;
    for (qsizetype i = 0; i < paths.size(); ++i) {
      const double y = double(i) * 5.0;
      DocumentTestAccess::Objects(source).Add(std::make_unique<CLine>(CFPoint(0.0, y), CFPoint(10.0, 5.0 - y), 0, 0, 0, 0));
      ASSERT_TRUE(source.SaveDrawingFile(paths[i], false, CVantroDoc::kOwnVersion));
    }
  }

  CMainFrame& Start(const QStringList& arguments) {
    EXPECT_TRUE(tv::FillDataFolderOnFirstRun().isEmpty());  // the shipped linetypes, as at start-up
    m_app.emplace(nullptr, &m_clock);
    EXPECT_TRUE(m_app->InitInstance(arguments));
    CMainFrame& frame = *m_app->MainFrame();
    EXPECT_FALSE(frame.View().GetMouseInfo().IsCursorMarkerAllowed()) << "held back during the start-up";
    m_clock.Advance(200);  // the frame is ready for commands
    frame.OnViewFirstPaint();
    m_clock.Advance(100);
    QCoreApplication::processEvents();
    return frame;
  }

  ~FirstStart() {
    if (m_app)
      m_app->ExitInstance();
  }

  void Advance(int ms) {
    m_clock.Advance(ms);
    QCoreApplication::processEvents();
  }

  tv::ScriptedMessageBoxService m_boxes;

private:
  struct KeptFile {
    QString path = GetConfiguration()->GetDefaultCfgFolder() + QStringLiteral("Trelvar.cfg");
    std::optional<QByteArray> bytes;
    KeptFile() {
      if (QFile file(path); file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
      QFile::remove(path);
    }
    ~KeptFile() {
      QFile::remove(path);
      QFile file(path);
      if (bytes && file.open(QIODevice::WriteOnly))
        file.write(*bytes);
    }
  } m_kept;
  tv::MessageBoxServiceScope m_scope{m_boxes};
  ManualTimerClock m_clock;
  std::optional<CVantroApp> m_app;
};

}  // namespace

TEST_F(MainFrameWindow, DrawingsNamedOnTheCommandLineOpenAfterTheFirstPaint) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString first = folder.filePath(QStringLiteral("first.zqd"));
  const QString second = folder.filePath(QStringLiteral("second.zqd"));
  FirstStart start;
  FirstStart::SaveLines({first, second});
  CMainFrame& frame = start.Start({first, second});

  CVantroDoc& doc = CVantroDoc::Whole(frame.Document());
  ASSERT_EQ(doc.GetDrawingTabs().GetCount(), 2);
  EXPECT_EQ(frame.DrawingTabBar().tabText(0), QStringLiteral("first.zqd"));
  EXPECT_EQ(frame.DrawingTabBar().tabText(1), QStringLiteral("second.zqd"));
  EXPECT_EQ(doc.GetPathName(), second);
  EXPECT_EQ(frame.windowTitle(), QStringLiteral("Trelvar - second.zqd"));
  EXPECT_EQ(doc.GetObjects().GetSize(), 2);
  EXPECT_EQ(doc.GetObjectArrayOf(0).GetSize(), 1);
  EXPECT_TRUE(frame.View().GetMouseInfo().IsCursorMarkerAllowed()) << "the end of the start-up allows it";
  EXPECT_TRUE(start.m_boxes.Shown().empty()) << qPrintable(start.m_boxes.Shown().front().text);
}

TEST_F(MainFrameWindow, AJobNamedOnTheCommandLineOpensItsDrawingsInTheJobsOrder) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString first = folder.filePath(QStringLiteral("first.zqd"));
  const QString second = folder.filePath(QStringLiteral("second.zqd"));
  const QString job = folder.filePath(QStringLiteral("week.zqj"));
  FirstStart start;
  FirstStart::SaveLines({first, second});
  {
    CVantroDoc holder;
    QString error;
    ASSERT_TRUE(WriteJobFile(holder.GetDrawingTabs(), job, {second, first}, &error)) << qPrintable(error);
  }
  CMainFrame& frame = start.Start({job});

  CVantroDoc& doc = CVantroDoc::Whole(frame.Document());
  ASSERT_EQ(doc.GetDrawingTabs().GetCount(), 2);
  EXPECT_EQ(frame.DrawingTabBar().tabText(0), QStringLiteral("second.zqd"));
  EXPECT_EQ(frame.DrawingTabBar().tabText(1), QStringLiteral("first.zqd"));
  EXPECT_EQ(doc.GetDrawingTabs().GetDrawingTabNames(), (QStringList{second, first}));
  EXPECT_TRUE(start.m_boxes.Shown().empty()) << qPrintable(start.m_boxes.Shown().front().text);
}

namespace {

QMenu* FileMenu(CMainFrame& frame) {
  for (QAction* action : frame.menuBar()->actions()) {
    if (action->text() == QStringLiteral("&File"))
      return action->menu();
  }
  return nullptr;
}

// The File menu as it opens: its recent-file items, and whether they sit
// right above the separator before Quit.
QStringList RecentItems(CMainFrame& frame, bool* aboveQuit = nullptr) {
  QMenu* menu = FileMenu(frame);
  if (!menu)
    return {QStringLiteral("no File menu")};
  Q_EMIT menu->aboutToShow();
  QStringList texts;
  const QList<QAction*> actions = menu->actions();
  for (qsizetype i = 0; i < actions.size(); ++i) {
    const quint32 id = CommandIdOf(*actions[i]);
    if (id < quint32(kFirstRecentFileId) || id > quint32(kLastRecentFileId))
      continue;
    texts << QStringLiteral("%1 %2").arg(id).arg(actions[i]->text());
    if (aboveQuit)
      *aboveQuit = i + 2 < actions.size() && actions[i + 1]->isSeparator() &&
                   CommandIdOf(*actions[i + 2]) == CommandIds::kQU;
  }
  return texts;
}

}  // namespace

// Opening a drawing enters it in the list; the File menu shows the list
// newest first; a pick loads its drawing 100 ms later, and a drawing that is
// gone is reported and leaves the list without touching the others.
TEST_F(MainFrameWindow, RecentFilesAreListedAndPickedFromTheFileMenu) {
  tv::Registry registry;
  tv::RegistryScope registryScope(registry);
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString first = folder.filePath(QStringLiteral("first.zqd"));
  const QString second = folder.filePath(QStringLiteral("second.zqd"));
  const QString gone = folder.filePath(QStringLiteral("gone & lost.zqd"));
  FirstStart start;
  FirstStart::SaveLines({first, second});
  CMainFrame& frame = start.Start({first});
  CVantroDoc& doc = CVantroDoc::Whole(frame.Document());
  ASSERT_EQ(doc.GetPathName(), first);

  CRecentFileList recent;
  EXPECT_EQ(recent.Names(), QStringList{first});
  recent.Add(second);
  recent.Add(gone);
  bool aboveQuit = false;
  EXPECT_EQ(RecentItems(frame, &aboveQuit),
            (QStringList{QStringLiteral("57616 &1 ") + folder.filePath(QStringLiteral("gone && lost.zqd")),
                         QStringLiteral("57617 &2 ") + second, QStringLiteral("57618 &3 ") + first}));
  EXPECT_TRUE(aboveQuit);

  frame.SendCommand(kFirstRecentFileId);
  start.Advance(200);
  ASSERT_EQ(start.m_boxes.Shown().size(), 1u);
  EXPECT_EQ(start.m_boxes.Shown().front().text, QStringLiteral("File not found: ") + gone);
  EXPECT_EQ(recent.Names(), (QStringList{second, first}));
  EXPECT_EQ(doc.GetPathName(), first) << "nothing was loaded";
  // Opened again, the menu holds the list as it is now, not the old items too.
  EXPECT_EQ(RecentItems(frame), (QStringList{QStringLiteral("57616 &1 ") + second, QStringLiteral("57617 &2 ") + first}));

  frame.SendCommand(kFirstRecentFileId);
  start.Advance(99);
  EXPECT_EQ(doc.GetPathName(), first) << "the load waits 100 ms";
  start.Advance(1);
  start.Advance(0);
  EXPECT_EQ(doc.GetPathName(), second);
  EXPECT_EQ(doc.GetDrawingTabs().GetCount(), 2);
  EXPECT_EQ(recent.Names(), (QStringList{second, first}));
  EXPECT_EQ(start.m_boxes.Shown().size(), 1u);

  // A pick past the end of the list does nothing.
  frame.SendCommand(kLastRecentFileId);
  start.Advance(200);
  EXPECT_EQ(doc.GetPathName(), second);
  EXPECT_EQ(start.m_boxes.Shown().size(), 1u);
}

TEST_F(MainFrameWindow, ClearingTheDrawingMakesTheSnapPreviewLetGoOfItsObjects) {
  ManualTimerClock clock;
  CMainFrame frame(nullptr, &clock);
  frame.show();
  CVantroDoc& doc = CVantroDoc::Whole(frame.Document());
  DocumentTestAccess::Objects(doc).Add(std::make_unique<CLine>(CFPoint(0.0, 0.0), CFPoint(10.0, 0.0), 0, 0, 0, 0));
  CTemp::Saver<int> mode(&GetSettingValues()->AutoSnapMode);
  CTemp::Saver<double> tolerance(&GetSettingValues()->AutoSnapTolerance);
  CTemp::Saver<int> shortOnes(&GetSettingValues()->AutoSnapSkipShortObjects);
  GetSettingValues()->AutoSnapMode = 1;
  GetSettingValues()->AutoSnapTolerance = 0.25;
  GetSettingValues()->AutoSnapSkipShortObjects = 0;
  CSnapPreviewTracker& tracker = frame.View().GetSnapTracker();
  tracker.SetView(&frame.View().GetViewWorld());
  ASSERT_TRUE(tracker.ScanForObjects(DocumentTestAccess::Objects(doc), CFPoint(5.0, 0.0)));
  ASSERT_NE(tracker.GetHoveredSource(), nullptr);
  // The status panes read the hovered object on their timer: it must not outlive the drawing.
  GetDrawingCommandServices().ClearDrawings(doc, false);
  EXPECT_EQ(tracker.GetHoveredSource(), nullptr);
  EXPECT_TRUE(doc.GetObjects().IsEmpty());
}

// The start-up flag of the video menu shows the panel at the view's first
// paint, docked at the right beside the view; the frame takes it along when it goes.
TEST(MainFrameVideoMenu, ShowsAtTheFirstPaintWhenTheSettingAsked) {
  const SettingsSnapshot settings;
  ManualTimerClock clock;
  for (const bool on : {true, false}) {
    {
      CMainFrame frame(nullptr, &clock);
      frame.resize(800, 700);
      frame.show();
      QCoreApplication::processEvents();
      const double scale = frame.View().GetViewWorld().GetPixelsPerUnitX();
      const int width = frame.View().width();
      frame.SetVideoMenuAtStart(on);
      frame.OnViewFirstPaint();
      EXPECT_FALSE(frame.ShowsVideoMenuAtStart());
      EXPECT_EQ(IsVideoMenuVisible(), on);
      if (on) {
        CVideoMenuDialog* panel = GetVideoMenu();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(frame.dockWidgetArea(panel), Qt::RightDockWidgetArea);
        EXPECT_EQ(GetSettingValues()->VideoMenu, 1);
        QCoreApplication::processEvents();
        EXPECT_LE(frame.View().mapTo(&frame, QPoint(frame.View().width(), 0)).x(), panel->x());
        // The view narrows and widens again; the drawing keeps its scale.
        EXPECT_LT(frame.View().width(), width);
        EXPECT_DOUBLE_EQ(frame.View().GetViewWorld().GetPixelsPerUnitX(), scale);
        ShowVideoMenu(0, false);
        QCoreApplication::processEvents();
        EXPECT_EQ(frame.View().width(), width);
        EXPECT_DOUBLE_EQ(frame.View().GetViewWorld().GetPixelsPerUnitX(), scale);
        EXPECT_EQ(GetSettingValues()->VideoMenu, 0);
      }
    }
    EXPECT_EQ(GetVideoMenu(), nullptr);
  }
}
