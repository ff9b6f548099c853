// The main frame as the program runs it: the video menu commands typed into
// its view reach the panel docked beside that view; the frame's timer 0 starts
// the initial drawing load; a drawing's print setting renamed by the alias
// file reaches the frame.
#include "app/CVantroDoc.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CVantroView.h"
#include "app/ui/ProgramConfigServices.h"
#include "commands/CCommandProcessor.h"
#include "config/CConfiguration.h"
#include "config/ConfigServices.h"
#include "config/Settings.h"
#include "controls/FileDialogService.h"
#include "drawing/ui/SelectionSaveCommand.h"
#include "platform/FrameTimers.h"
#include "platform/MessageBoxService.h"
#include "platform/Registry.h"
#include "platform/TextFile.h"
#include "settings/toolbars/CVideoMenuDialog.h"
#include "settings/toolbars/VideoMenuPanel.h"
#include "support/QStringPrinter.h"
#include "support/SettingsSnapshot.h"
#include "util/CommandIds.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <functional>

namespace frame_video_menu_test {

// Lets events run (deferred deletions with them) until done() holds; false
// after a generous bound.
bool WaitUntil(const std::function<bool()>& done) {
  const QDeadlineTimer bound(30000);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
  while (!done()) {
    if (bound.hasExpired())
      return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  return true;
}

QTreeWidgetItem* FindRow(const QString& label) {
  CVideoMenuDialog* panel = GetVideoMenu();
  if (!panel)
    return nullptr;
  const QList<QTreeWidgetItem*> found = panel->Tree()->findItems(label, Qt::MatchExactly | Qt::MatchRecursive);
  return found.isEmpty() ? nullptr : found.front();
}

class FrameVideoMenuTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(m_folder.isValid());
    GetConfiguration()->MNUPath = m_folder.path() + QLatin1Char('/');
    SetVideoMenu(*GetConfiguration(), 0);
  }
  void TearDown() override {
    GetCommandProcessor().EndCommands();
    GetCommandProcessor().SetInputText(QString());
  }
  QString Write(const QString& name, const QStringList& lines) {
    const QString path = m_folder.filePath(name);
    EXPECT_TRUE(WriteTextLines(path, lines));
    return path;
  }
  void TypeCode(CMainFrame& frame, const QString& code) {
    QTest::keyClicks(&frame.View(), code);
    QTest::keyClick(&frame.View(), Qt::Key_Return);
  }

  SettingsSnapshot m_settings;
  tv::Registry m_registry;
  tv::RegistryScope m_registryScope{m_registry};
  QTemporaryDir m_folder;
  ManualTimerClock m_clock;
};

TEST_F(FrameVideoMenuTest, TheVideoMenuCommandsReachThePanelBesideTheView) {
  const QString first = Write(QStringLiteral("Side.zqv"), {"* Main", "Draw,**", "Edit,**", "*Draw", "Line,LI",
                                                           "*Edit", "Move,MV"});
  const QString second = Write(QStringLiteral("Other.zqv"), {"* Main", "Copy,CP"});
  SetMenuName(*GetConfiguration(), first);
  ScriptedFileDialogService dialogs;
  const FileDialogServiceScope dialogScope(dialogs);
  {
    CMainFrame frame(nullptr, &m_clock);
    frame.resize(900, 700);
    frame.show();
    QCoreApplication::processEvents();
    const int fullWidth = frame.View().width();

    TypeCode(frame, QStringLiteral("vm"));
    ASSERT_TRUE(WaitUntil([] { return IsVideoMenuVisible(); })) << "VM shows no panel";
    CVideoMenuDialog* panel = GetVideoMenu();
    EXPECT_EQ(frame.dockWidgetArea(panel), Qt::RightDockWidgetArea);
    EXPECT_EQ(GetSettingValues()->VideoMenu, 1);
    ASSERT_TRUE(WaitUntil([&] { return frame.View().width() < fullWidth; })) << "the view did not make room";
    EXPECT_LE(frame.View().mapTo(&frame, QPoint(frame.View().width(), 0)).x(), panel->x());
    ASSERT_NE(FindRow(QStringLiteral("Draw")), nullptr);

    // "/VMP" switches the panel's preview area.
    const bool preview = panel->previewOn;
    TypeCode(frame, QStringLiteral("/vmp"));
    ASSERT_TRUE(WaitUntil([&] { return panel->previewOn != preview; })) << "/VMP did not reach the panel";
    EXPECT_EQ(GetSettingValues()->ShowVideoMenuPreview, preview ? 0 : 1);

    // "PG" opens a folder by name.
    TypeCode(frame, QStringLiteral("pg"));
    TypeCode(frame, QStringLiteral("edit"));
    ASSERT_TRUE(WaitUntil([] { return FindRow(QStringLiteral("Edit"))->isExpanded(); })) << "PG did not reach it";
    EXPECT_FALSE(FindRow(QStringLiteral("Draw"))->isExpanded());

    // "VM" again hides it and the view takes its width back.
    TypeCode(frame, QStringLiteral("vm"));
    ASSERT_TRUE(WaitUntil([] { return !IsVideoMenuVisible(); }));
    EXPECT_EQ(GetSettingValues()->VideoMenu, 0);
    ASSERT_TRUE(WaitUntil([&] { return frame.View().width() == fullWidth; }));

    // "VX" removes it; "LV" loads another menu into a new one.
    TypeCode(frame, QStringLiteral("vx"));
    ASSERT_TRUE(WaitUntil([] { return GetVideoMenu() == nullptr; })) << "VX did not remove the panel";
    dialogs.QueueAnswer(second);
    TypeCode(frame, QStringLiteral("lv"));
    ASSERT_TRUE(WaitUntil([] { return IsVideoMenuVisible(); })) << "LV shows no panel";
    EXPECT_EQ(frame.dockWidgetArea(GetVideoMenu()), Qt::RightDockWidgetArea);
    EXPECT_NE(FindRow(QStringLiteral("Copy")), nullptr);
    EXPECT_EQ(FindRow(QStringLiteral("Draw")), nullptr);
    EXPECT_EQ(GetConfiguration()->GetMenuName(), second);
  }
  EXPECT_EQ(GetVideoMenu(), nullptr) << "the frame takes its panel along";
}

// The frame's timer 0 posts ".IDLOAD": without the start-up prompt the
// drawing is named "Untitled.zqd" and no dialog opens.
TEST_F(FrameVideoMenuTest, TheFramesTimerZeroStartsTheInitialDrawingLoad) {
  ScriptedFileDialogService dialogs;
  const FileDialogServiceScope dialogScope(dialogs);
  struct AskBack {
    bool was = CInitialDrawingLoadCommand::AskAtStartUp();
    ~AskBack() { CInitialDrawingLoadCommand::AskAtStartUp() = was; }
  } askBack;
  CInitialDrawingLoadCommand::AskAtStartUp() = false;
  CMainFrame frame(nullptr, &m_clock);
  frame.show();
  QCoreApplication::processEvents();
  m_clock.Advance(250);  // the frame is ready for commands
  ASSERT_TRUE(frame.IsReady());
  frame.Document().SetDrawingName(QStringLiteral("Before"));
  frame.StartTimer(CMainFrame::kTimerInitialDrawingLoad, 1);
  m_clock.Advance(1);
  ASSERT_TRUE(WaitUntil([&] { return frame.Document().GetDrawingName() == QLatin1String("Untitled.zqd"); }))
      << frame.Document().GetDrawingName().toStdString();
  EXPECT_TRUE(dialogs.Requests().empty());
  EXPECT_FALSE(frame.IsTimerRunning(CMainFrame::kTimerInitialDrawingLoad)) << "a one-shot timer";
}

// A drawing whose stored settings ask for a print setting that the alias file
// renames: the message, the new setting with its colour map, and the pair in
// the main window.
TEST_F(FrameVideoMenuTest, AnAliasedPrintSettingOfADrawingReachesTheMainWindow) {
  tv::ScriptedMessageBoxService boxes;
  const tv::MessageBoxServiceScope boxScope(boxes);
  ConfigServices* previous = SetConfigServices(&GetProgramConfigServices());
  struct ServicesBack {
    ConfigServices* previous;
    ~ServicesBack() { SetConfigServices(previous); }
  } servicesBack{previous};
  CConfiguration& c = *GetConfiguration();
  const QString folder = c.GetPrinterSettingsFolder();
  struct Scratch {
    QString path;
    Scratch(const QString& at, const QStringList& lines) : path(at) { EXPECT_TRUE(WriteTextLines(path, lines)); }
    ~Scratch() { QFile::remove(path); }
  };
  const Scratch alias(folder + QStringLiteral("PrinterSettingsAlias.txt"), {QStringLiteral("office = Plotter A0")});
  const Scratch pra(folder + QStringLiteral("Plotter A0.pra"), {QStringLiteral("ColorMap = Survey Pens")});
  CMainFrame frame(nullptr, &m_clock);
  EXPECT_TRUE(frame.PrinterAliasText().isEmpty());

  c.ApplyDrawingSettings("PrinterSettingsName = OFFICE;\r\n");
  EXPECT_EQ(c.PrinterSettingsName, QStringLiteral("Plotter A0"));
  EXPECT_EQ(c.PenTableName, QStringLiteral("Survey Pens"));
  EXPECT_EQ(frame.PrinterAliasText(), QStringLiteral("Plotter A0^Survey Pens"));
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_TRUE(boxes.Shown()[0].text.startsWith(QLatin1String("Alias found in PrinterSettingsAlias.txt")));

  // A name the file does not rename leaves the frame's pair alone.
  c.ApplyDrawingSettings("PrinterSettingsName = Home;\r\n");
  EXPECT_EQ(c.PrinterSettingsName, QStringLiteral("Home"));
  EXPECT_EQ(frame.PrinterAliasText(), QStringLiteral("Plotter A0^Survey Pens"));
  EXPECT_EQ(boxes.Shown().size(), 1u);
}

}  // namespace frame_video_menu_test
