// The frame's print preview and three-dimensional modes: the menu bar and the
// command bars go and come back as they were, and the close box does not end
// the program during print preview.
#include "app/ui/CMainFrame.h"
#include "app/ui/FrameCommandBars.h"
#include "commands/CCommandProcessor.h"
#include "config/CConfiguration.h"
#include "controls/CDialogEx.h"
#include "app/ui/CVantroView.h"
#include "platform/FrameTimers.h"
#include "platform/Registry.h"
#include "settings/toolbars/CCommandBars.h"
#include "util/RegistryValues.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QToolBar>

namespace {

QStringList ShownBars(CMainFrame& frame) {
  QStringList shown;
  // isHidden() tells whether a bar itself was hidden, whatever its parent window shows. The titles
  // keep the order of the bar list, so comparing two results also compares the order.
  for (QToolBar* bar : frame.CommandBars().Bars().Bars()) {
    if (!bar->isHidden())
      shown << bar->windowTitle();
  }
  return shown;
}

bool CloseAccepted(CMainFrame& frame) {
  // A QCloseEvent starts out accepted, so false can only come from the frame ignoring it. The
  // event is sent directly instead of through close(), so Qt does not hide the window whatever the
  // answer.
  QCloseEvent event;
  QApplication::sendEvent(&frame, &event);
  return event.isAccepted();
}

class FrameModesTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(m_data.isValid());
    m_previousProgramData = ProgramDataFolder();
    m_previousData = GetConfiguration()->DataFolder;
    SetProgramDataFolder(m_data.path() + u'/');
    GetConfiguration()->DataFolder = m_data.path() + u'/';
  }
  void TearDown() override {
    // SetDefaults runs before the saved data folder is put back, so nothing it sets can replace
    // the restored value.
    GetConfiguration()->SetDefaults();
    GetCommandProcessor().EndCommands();
    SetProgramDataFolder(m_previousProgramData);
    GetConfiguration()->DataFolder = m_previousData;
  }
  QTemporaryDir m_data;
  QString m_previousProgramData;
  QString m_previousData;
  tv::Registry m_registry;
  // The scope refers to m_registry and must be declared after it, so that it is destroyed first.
  tv::RegistryScope m_registryScope{m_registry};
  ManualTimerClock m_clock;
};

}  // namespace

TEST_F(FrameModesTest, PreviewAndThreeDHideTheBarsAndNormalBringsThemBackAsTheyWere) {
  CMainFrame frame(nullptr, &m_clock);
  frame.show();
  QApplication::processEvents();
  const QStringList before = ShownBars(frame);
  ASSERT_FALSE(before.isEmpty());
  // Both modes run on the same frame against the one list taken beforehand, so the second round
  // also fails if leaving print preview did not restore everything.
  for (const int mode : {1, 2}) {
    frame.EnterPrintMode(mode);
    EXPECT_EQ(frame.FrameModeValue(), mode);
    EXPECT_TRUE(frame.menuBar()->isHidden()) << mode;
    EXPECT_TRUE(ShownBars(frame).isEmpty()) << mode;
    EXPECT_EQ(frame.IsPrintPreview(), mode == 1);
    if (mode == 1) {
      EXPECT_FALSE(CloseAccepted(frame)) << "the close box ended the program in print preview";
      EXPECT_FALSE(frame.IsClosing());
    }
    frame.EnterPrintMode(0);
    EXPECT_FALSE(frame.menuBar()->isHidden()) << mode;
    EXPECT_EQ(ShownBars(frame), before) << mode;
  }
  // A mode out of range changes nothing.
  frame.EnterPrintMode(7);
  EXPECT_EQ(frame.FrameModeValue(), 0);
}

TEST_F(FrameModesTest, FadeGoesToTheRegisteredDialogOnlyWhileItLives) {
  CMainFrame frame(nullptr, &m_clock);
  EXPECT_FALSE(frame.FadeCurrentDialog()) << "no dialog and no layer manager";
  // Held by pointer so that it can be destroyed while it is still registered. Nobody unregisters
  // it: the frame must notice the deletion by itself.
  auto dialog = std::make_unique<CDialogEx>();
  frame.SetFadingDialog(dialog.get());
  EXPECT_TRUE(frame.FadeCurrentDialog());
  dialog.reset();
  EXPECT_FALSE(frame.FadeCurrentDialog()) << "a deleted dialog was asked to fade";
  EXPECT_FALSE(CMainFrame::IsWindowShown(nullptr));
}

TEST_F(FrameModesTest, ThePointOverTheViewIsNotOverAnotherWindow) {
  CMainFrame frame(nullptr, &m_clock);
  frame.show();
  QApplication::processEvents();
  const QWidget& view = frame.View();
  EXPECT_FALSE(frame.IsOverOtherWindow(view.mapToGlobal(view.rect().center())));
}

TEST_F(FrameModesTest, ABarsOwnIdTogglesIt) {
  CMainFrame frame(nullptr, &m_clock);
  frame.show();
  QApplication::processEvents();
  for (const int id : {220, 260, 307, 308, 524, 530}) {
    QToolBar* bar = frame.CommandBars().Bars().FindBar(id);
    ASSERT_NE(bar, nullptr) << id;
    // The starting state is read rather than assumed, so the test holds for bars that begin shown
    // and for those that begin hidden. The second send leaves each bar as it was found.
    const bool hidden = bar->isHidden();
    frame.SendCommand(id);
    EXPECT_EQ(bar->isHidden(), !hidden) << id;
    frame.SendCommand(id);
    EXPECT_EQ(bar->isHidden(), hidden) << id;
  }
}
