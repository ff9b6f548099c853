// The main window's keys: whatever holds the keyboard in the window (the menu
// bar after a menu was closed with Escape, the tab bar), typed text reaches
// the prompt line; a shortcut never takes a letter of a command code; menus
// show only items whose command exists.
#include "FrameTestSupport.h"
#include "app/CVantroDoc.h"
#include "app/DrawingTransaction.h"
#include "app/ui/CMainFrame.h"
#include "controls/CTabCtrlEx.h"
#include "app/ui/CStatusBar.h"
#include "app/ui/CVantroView.h"
#include "app/ui/FrameMenus.h"
#include "app/ui/FramePromptBarHost.h"
#include "app/ui/MenuUpdate.h"
#include "app/ui/PromptBarLayouts.h"
#include "app/ui/PromptBars.h"
#include "commands/CCommand.h"
#include "commands/CCommandProcessor.h"
#include "config/CConfiguration.h"
#include "config/TempSaver.h"
#include "controls/FileDialogService.h"
#include "controls/XStatusBar.h"
#include "entities/CDrawObject.h"
#include "platform/MessageBoxService.h"
#include "support/QStringPrinter.h"
#include "support/ScreenShots.h"
#include "support/ScreenWaits.h"
#include "support/XSession.h"
#include "util/CommandIds.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

namespace {

class FrameKeyboard : public ::testing::Test {
protected:
  void SetUp() override {
    m_frame = std::make_unique<CMainFrame>(nullptr, &m_clock);
    m_frame->resize(800, 600);
    m_frame->show();
    QApplication::setActiveWindow(m_frame.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_frame.get()));
    m_frame->View().setFocus();
  }
  void TearDown() override {
    GetCommandProcessor().EndCommands();
    GetCommandProcessor().SetInputText(QString());
    m_frame.reset();
    GetConfiguration()->SetDefaults();
    LetGoOfModifiers();
  }
  // The application takes its modifiers from the last key event: after a
  // Ctrl+key click they stay at Ctrl for the next test unless a plain key
  // event follows.
  static void LetGoOfModifiers() {
    if (QGuiApplication::keyboardModifiers() == Qt::NoModifier)
      return;
    QWindow window;
    window.setGeometry(0, 0, 10, 10);
    window.create();
    QTest::keyRelease(&window, Qt::Key_A, Qt::NoModifier);
  }

  QMenu* Menu(const QString& title) const {
    for (QAction* action : m_frame->menuBar()->actions()) {
      if (action->menu() && action->text() == title)
        return action->menu();
    }
    return nullptr;
  }
  // Keys as the user's keyboard sends them: to the window's focus widget.
  void TypeToFocus(const QString& text) const {
    for (const QChar c : text) {
      QWidget* target = m_frame->focusWidget();
      ASSERT_NE(target, nullptr);
      if (c == QLatin1Char('\r'))
        QTest::keyClick(target, Qt::Key_Return);
      else
        QTest::keyClick(target, c.toLatin1());
      QCoreApplication::processEvents();
    }
  }

  ManualTimerClock m_clock;
  std::unique_ptr<CMainFrame> m_frame;
};

}  // namespace

TEST_F(FrameKeyboard, TextTypedAfterAMenuClosedWithEscapeGoesToThePromptLine) {
  QMenu* file = Menu(QStringLiteral("&File"));
  ASSERT_NE(file, nullptr);
  m_frame->menuBar()->setActiveAction(file->menuAction());
  ASSERT_TRUE(QTest::qWaitFor([&] { return file->isVisible(); }, 5000));
  QTest::keyClick(file, Qt::Key_Escape);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !file->isVisible(); }, 5000));

  TypeToFocus(QStringLiteral("LI"));
  EXPECT_EQ(GetCommandProcessor().GetInputText(), QStringLiteral("LI"));
  EXPECT_FALSE(file->isVisible());
  TypeToFocus(QStringLiteral("\r"));
  EXPECT_EQ(GetCommandProcessor().GetCurrentCommandId(), CommandIds::kLI);
  EXPECT_EQ(m_frame->focusWidget(), &m_frame->View());
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "a menu opened";
}

TEST_F(FrameKeyboard, KeysOnOtherPartsOfTheWindowReachThePromptLine) {
  for (QWidget* part :
       {static_cast<QWidget*>(m_frame->menuBar()), static_cast<QWidget*>(&m_frame->DrawingTabBar())}) {
    SCOPED_TRACE(part->metaObject()->className());
    GetCommandProcessor().SetInputText(QString());
    part->setFocus();
    QTest::keyClicks(part, QStringLiteral("ZA"));
    EXPECT_EQ(GetCommandProcessor().GetInputText(), QStringLiteral("ZA"));
    EXPECT_TRUE(m_frame->View().hasFocus());
  }
}

// A box of a pane docked in the window keeps the keyboard through the Shift
// it lets pass to its parents: it took the focus to the view, and the rest of
// "1+2" went to the prompt line. So too while another window is active (the
// keys still come to the frame, as after a question box closed with no
// desktop to give the frame back its activation). Escape, which the box does
// not take, goes on to the view.
TEST_F(FrameKeyboard, ABoxOfADockedPaneKeepsTheShiftBeforeItsText) {
  auto* dock = new QDockWidget(m_frame.get());
  auto* pane = new QWidget;
  auto* box = new QLineEdit(pane);
  dock->setWidget(pane);
  m_frame->addDockWidget(Qt::BottomDockWidgetArea, dock);
  QWidget other;
  other.setFocusPolicy(Qt::StrongFocus);
  for (const bool frameActive : {true, false}) {
    SCOPED_TRACE(frameActive ? "the frame active" : "another window active");
    box->clear();
    GetCommandProcessor().SetInputText(QString());
    box->setFocus();
    ASSERT_EQ(m_frame->focusWidget(), box);
    if (!frameActive) {
      other.show();
      QApplication::setActiveWindow(&other);
      ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
      ASSERT_EQ(m_frame->focusWidget(), box);
    }
    TypeToFocus(QStringLiteral("1"));
    QTest::keyPress(m_frame->focusWidget(), Qt::Key_Shift, Qt::ShiftModifier);
    QTest::keyClick(m_frame->focusWidget(), '+', Qt::ShiftModifier);
    QTest::keyRelease(m_frame->focusWidget(), Qt::Key_Shift);
    TypeToFocus(QStringLiteral("2"));
    EXPECT_EQ(box->text(), QStringLiteral("1+2"));
    EXPECT_EQ(m_frame->focusWidget(), box);
    EXPECT_EQ(GetCommandProcessor().GetInputText(), QString());
    // A key the box does not take still goes to the view.
    QTest::keyClick(m_frame->focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(m_frame->focusWidget(), &m_frame->View());
  }
  other.hide();
  QApplication::setActiveWindow(m_frame.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(m_frame.get()));
  // Keys on the pane itself still reach the prompt line.
  pane->setFocusPolicy(Qt::StrongFocus);
  pane->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return pane->hasFocus(); }, 5000));
  TypeToFocus(QStringLiteral("ZA"));
  EXPECT_EQ(GetCommandProcessor().GetInputText(), QStringLiteral("ZA"));
  EXPECT_TRUE(m_frame->View().hasFocus());
}

TEST_F(FrameKeyboard, ShortcutsNeverTakeTheLettersOfACode) {
  int triggered = 0;
  auto* letter = new QAction(m_frame.get());
  letter->setShortcut(QKeySequence(Qt::Key_L));
  m_frame->addAction(letter);
  QObject::connect(letter, &QAction::triggered, [&triggered] { ++triggered; });
  TypeToFocus(QStringLiteral("L"));
  EXPECT_EQ(triggered, 0);
  EXPECT_EQ(GetCommandProcessor().GetInputText(), QStringLiteral("L"));
}

TEST_F(FrameKeyboard, MenusShowOnlyItemsWhoseCommandExists) {
  // The Settings menu holds toggles whose commands exist; any item whose
  // command is not built yet stays out.
  QMenu* settings = Menu(QStringLiteral("&Settings"));
  ASSERT_NE(settings, nullptr);
  EXPECT_TRUE(settings->menuAction()->isVisible());
  for (QAction* action : settings->actions()) {
    if (const quint32 id = CommandIdOf(*action)) {
      EXPECT_EQ(action->isVisible(), GetCommandProcessor().IsKnownCommandId(id)) << id;
    }
  }
  // New, open, save, undo, redo, fillet and chamfer exist: they show.
  for (const auto& [title, id] :
       {std::pair{"&File", FrameMenuIds::kNewDrawing}, std::pair{"&File", FrameMenuIds::kSaveDrawing},
        std::pair{"&Edit", int(CommandIds::kOO)}, std::pair{"&Modify", int(CommandIds::kFI)},
        std::pair{"&Modify", int(CommandIds::kCH)}, std::pair{"&View", FrameMenuIds::kZoomAll},
        std::pair{"&Settings", int(CommandIds::kGR)}, std::pair{"&Settings", int(CommandIds::kOR)}}) {
    QMenu* menu = Menu(QString::fromUtf8(title));
    ASSERT_NE(menu, nullptr) << title;
    EXPECT_TRUE(menu->menuAction()->isVisible()) << title;
    bool shown = false;
    for (QAction* action : menu->actions())
      shown = shown || (CommandIdOf(*action) == quint32(id) && action->isVisible());
    EXPECT_TRUE(shown) << title << " " << id;
  }
}

// The Settings menu's toggles and the status cells run the toggle commands:
// the setting flips, and the check mark and the cell follow it.
TEST_F(FrameKeyboard, SettingsMenuAndStatusCellsFlipTheirToggles) {
  // Menu ids reach the commands once the frame is ready.
  m_clock.Advance(300);
  ASSERT_TRUE(m_frame->IsReady());
  CTemp::Saver<int> grid(&GetSettingValues()->GridDisplay);
  CTemp::Saver<int> ortho(&GetSettingValues()->OrthoMode);
  GetSettingValues()->GridDisplay = 0;
  GetSettingValues()->OrthoMode = 0;
  QMenu* settings = Menu(QStringLiteral("&Settings"));
  ASSERT_NE(settings, nullptr);
  QAction* gridItem = nullptr;
  for (QAction* action : settings->actions()) {
    if (CommandIdOf(*action) == CommandIds::kGR)
      gridItem = action;
  }
  ASSERT_NE(gridItem, nullptr);
  for (const int expected : {1, 0}) {
    gridItem->trigger();
    EXPECT_TRUE(QTest::qWaitFor([&] { return GetSettingValues()->GridDisplay == expected; }, 2000));
    emit settings->aboutToShow();
    EXPECT_EQ(gridItem->isChecked(), expected == 1);
  }

  XStatusBar* bar = m_frame->PromptBars().Bar(2);
  ASSERT_NE(bar, nullptr);
  int orthoPane = -1;
  for (int pane = 0; pane < bar->GetCount(); ++pane) {
    if (bar->GetItemID(pane) == PromptPane::kOrtho)
      orthoPane = pane;
  }
  ASSERT_GE(orthoPane, 0);
  const QRect cell = bar->GetItemRect(orthoPane);
  ASSERT_EQ(bar->HitPane(cell.center()), orthoPane) << cell.x() << "," << cell.width();
  for (const int expected : {1, 0}) {
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, cell.center());
    EXPECT_TRUE(QTest::qWaitFor([&] { return GetSettingValues()->OrthoMode == expected; }, 2000));
    StatusPaneUpdate pane;
    pane.id = PromptPane::kOrtho;
    m_frame->View().UpdateStatusPane(pane);
    EXPECT_EQ(pane.highlighted, expected == 1);
  }
}

// The option line's words reach the running command: hovering "Right" on
// "LD"'s text step previews it, leaving the line puts the choice back, a click
// on the word keeps it.
TEST_F(FrameKeyboard, OptionLineWordsReachTheRunningCommand) {
  DimSettings& record = GetSettingValues()->DimSettingsRecord;
  record.LeaderEntityOption = 0;
  record.LeaderTextJust = 'L';
  TypeToFocus(QStringLiteral("LD\r"));
  CCommandProcessor& processor = GetCommandProcessor();
  for (const CFPoint& p : {CFPoint(0, 0), CFPoint(3, 3), CFPoint(5, 3)})
    processor.PointInput(Point3D{p.x, p.y, 0.0});
  ASSERT_NE(processor.GetCurrentCommand(), nullptr);
  ASSERT_EQ(processor.GetCurrentCommand()->GetStep(), 3);

  FramePromptBarHost host(*m_frame);
  host.CommandMouseMove(3, QString());
  host.CommandMouseMove(3, QStringLiteral("Right"));
  EXPECT_EQ(record.LeaderTextJust, 'R');
  host.CommandMouseMove(2, QString());
  EXPECT_EQ(record.LeaderTextJust, 'L');

  const QString line = processor.GetOptionText();
  CPromptBars& bars = m_frame->PromptBars();
  int x = 0;
  while (x < 4000 && bars.PromptWordAt(line, x) != QLatin1String("Right"))
    ++x;
  ASSERT_LT(x, 4000) << line.toStdString();
  EXPECT_EQ(bars.OnPromptWordClick(line, x), 0u);
  host.CommandMouseMove(2, QString());
  EXPECT_EQ(record.LeaderTextJust, 'R');
}

// The real program under a virtual display: a code typed around Ctrl and
// Shift taps, a typed polar point, Escape twice, and a code typed right
// after a menu was closed with Escape, which must reach the prompt line (and
// not open File, New).
TEST(FrameKeyboardSession, TypedCodesTapsAndKeysAfterAClosedMenuReachThePromptLine) {
  if (const QString tool = XSession::MissingTool(); !tool.isEmpty())
    GTEST_SKIP() << qPrintable(tool)
                 << " is not installed; scripts/setup-deps --test installs the virtual X display tools";
  const QString output = ScreenshotFolder();
  XSession session;
  const BlackViewStart started = StartOnBlackView(session, "AutoSnapCtrlKeyToggle = TRUE;\r\n");
  ASSERT_TRUE(started.error.isEmpty()) << started.error.toStdString();
  const QString& window = started.window;
  const QRect& view = started.view;

  const auto at = [&](int x10, int y10) {
    return view.topLeft() + QPoint(view.width() * x10 / 10, view.height() * y10 / 10);
  };
  // "L", a Ctrl tap, "I", a Shift tap, Enter: the taps type nothing. The
  // clicks wait for the command's own prompt: a click before its start is lost.
  const auto rows = [&](const QImage& image) { return RowsUnderView(image, started.promptLine); };
  ASSERT_TRUE(session.Key({QStringLiteral("ctrl"), QStringLiteral("shift")}));
  ASSERT_TRUE(TypeShown(session, started, QStringLiteral("L")));
  ASSERT_TRUE(session.Key({QStringLiteral("ctrl")}));
  QImage typed;
  ASSERT_TRUE(TypeShown(session, started, QStringLiteral("I"), &typed));
  ASSERT_TRUE(session.Key({QStringLiteral("shift"), QStringLiteral("Return")}));
  ASSERT_TRUE(XSession::PollUntil(
      [&] {
        const QImage now = session.Screenshot(window);
        return !now.isNull() && rows(now) != rows(typed) && now.copy(started.promptLine) != started.idlePrompt;
      },
      60 * kScreenSecond))
      << "the code typed around the taps started no command";
  ASSERT_TRUE(session.Click(window, at(2, 7)));
  ASSERT_TRUE(session.Click(window, at(4, 7)));
  // A typed polar point: one unit straight up from the last point.
  ASSERT_TRUE(session.Type(QStringLiteral("@1<90")));
  ASSERT_TRUE(session.Key({QStringLiteral("Return"), QStringLiteral("Escape"), QStringLiteral("Escape")}));

  // File opened with a click and closed with Escape; then the code, at once.
  EXPECT_FALSE(session.OpenMenu(window, QPoint(20, 8)).isEmpty()) << "the File menu did not open";
  ASSERT_TRUE(session.Key({QStringLiteral("Escape")}));
  ASSERT_TRUE(StartTypedCommand(session, started, QStringLiteral("LI")));
  ASSERT_TRUE(session.Click(window, at(6, 3)));
  ASSERT_TRUE(session.Click(window, at(8, 3)));
  ASSERT_TRUE(session.Key({QStringLiteral("Escape"), QStringLiteral("Escape")}));
  ASSERT_TRUE(session.MoveMouse(window, QPoint(view.center().x(), view.top() - 10)));

  const QImage shot = session.WaitForScreenshot(
      window,
      [&](const QImage& image) {
        return LineNear(image, (at(2, 7) + at(4, 7)) / 2) && LineNear(image, (at(6, 3) + at(8, 3)) / 2);
      },
      10 * kScreenSecond);
  ASSERT_TRUE(shot.save(output + QStringLiteral("/keyboard-session.png")));
  EXPECT_TRUE(LineNear(shot, (at(2, 7) + at(4, 7)) / 2)) << "the code typed around the taps drew no line";
  EXPECT_TRUE(LineNear(shot, at(4, 7) - QPoint(0, 4))) << "the typed polar point drew no line upwards";
  EXPECT_TRUE(LineNear(shot, (at(6, 3) + at(8, 3)) / 2))
      << "the code typed after the menu closed drew no line";
  // No menu or question is left open.
  EXPECT_EQ(session.ProgramWindows().size(), 1)
      << qPrintable(session.ProgramWindows().join(QLatin1Char(' ')));
}

TEST(FrameKeyboardKeypad, KeypadFiveSavesAtOnceOnlyWhenAnAutomaticSaveMayRun) {
  struct Case {
    const char* name;
    int autoSave;
    bool changed;
    bool idle;
    int saves;
  };
  for (const Case& c : {Case{"may run", 1, true, true, 1}, Case{"setting off", 0, true, true, 0},
                        Case{"unchanged", 1, false, true, 0}, Case{"command running", 1, true, false, 0}}) {
    SCOPED_TRACE(c.name);
    RecordingFrameServices services;
    services.changedSinceAutoSave = c.changed;
    services.idle = c.idle;
    ManualTimerClock clock;
    CMainFrame frame(&services, &clock);
    frame.show();
    const CTemp::Saver<int> keep(&GetSettingValues()->AutoSave);
    GetSettingValues()->AutoSave = c.autoSave;
    QTest::keyClick(&frame.View(), Qt::Key_Clear, Qt::KeypadModifier);
    EXPECT_EQ(services.autoSaves, c.saves);
    EXPECT_TRUE(GetCommandProcessor().GetInputText().isEmpty());
  }
}

// Ctrl+Q is the File menu's Quit: the window's close asks about a changed
// drawing first, and Cancel keeps the program.
TEST_F(FrameKeyboard, CtrlQQuitsAskingAboutAChangedDrawing) {
  tv::ScriptedMessageBoxService boxes;
  const tv::MessageBoxServiceScope boxScope(boxes);
  m_clock.Advance(300);
  m_frame->Document().SetModifiedFlag(true);
  boxes.QueueAnswer(IDCANCEL);
  QTest::keyClick(m_frame->focusWidget(), Qt::Key_Q, Qt::ControlModifier);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes.Shown().empty(); }, 60000));
  EXPECT_EQ(boxes.Shown()[0].text, QStringLiteral("Do you want to save the current drawing?"));
  EXPECT_TRUE(m_frame->isVisible());
  EXPECT_EQ(GetCommandProcessor().GetInputText(), QString()) << "the key is no typing";

  boxes.QueueAnswer(IDNO);
  QTest::keyClick(m_frame->focusWidget(), Qt::Key_Q, Qt::ControlModifier);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !m_frame->isVisible(); }, 60000));
  EXPECT_EQ(boxes.Shown().size(), 2u);
  m_frame->Document().SetModifiedFlag(false);
}

// Ctrl+S writes a drawing that has its own file under that name, asking
// nothing; a drawing without one is asked a name, as Save As does.
TEST_F(FrameKeyboard, CtrlSSavesUnderTheDrawingsOwnNameAndAsksANameOnlyWithoutOne) {
  tv::ScriptedMessageBoxService boxes;
  const tv::MessageBoxServiceScope boxScope(boxes);
  ScriptedFileDialogService files;
  const FileDialogServiceScope fileScope(files);
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  m_clock.Advance(300);
  CVantroDoc& document = CVantroDoc::Whole(m_frame->Document());
  const QString path = folder.filePath(QStringLiteral("Plan.zqd"));
  ASSERT_TRUE(document.SaveDrawingFile(path, false, CVantroDoc::kOwnVersion));
  document.SetPathName(path);
  const qint64 emptySize = QFileInfo(path).size();
  std::unique_ptr<CDrawObject> line = CreateDrawObject(2);
  line->AddVertex(CFPoint(0.0, 0.0));
  line->AddVertex(CFPoint(10.0, 10.0));
  DrawingTransaction add = document.BeginTransaction(kUndoAdd);
  add.Add(std::move(line));
  add.Commit();
  ASSERT_TRUE(document.IsModified());
  QTest::keyClick(m_frame->focusWidget(), Qt::Key_S, Qt::ControlModifier);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !document.IsModified(); }, 60000));
  EXPECT_GT(QFileInfo(path).size(), emptySize) << "the line was written";
  EXPECT_TRUE(files.Requests().empty()) << "no name asked";
  EXPECT_TRUE(boxes.Shown().empty()) << boxes.Shown()[0].text.toStdString();

  document.SetPathName(QString());
  document.SetModifiedFlag(true);
  files.QueueCancel();
  QTest::keyClick(m_frame->focusWidget(), Qt::Key_S, Qt::ControlModifier);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !files.Requests().empty(); }, 60000));
  EXPECT_EQ(files.Requests()[0].title, QStringLiteral("Drawing Save"));
  document.SetModifiedFlag(false);
}
