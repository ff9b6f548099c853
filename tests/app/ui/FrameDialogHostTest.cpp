// A dialog's context help through the main frame: F1 in a dialog with a help
// id sends the frame's help request with that id, which opens the topic's
// page (or the contents page when the topic has none); without a frame the
// dialogs ask nobody.
#include "app/ui/CMainFrame.h"
#include "commands/CCommandProcessor.h"
#include "config/CConfiguration.h"
#include "controls/CDialogEx.h"
#include "controls/DialogHost.h"
#include "platform/FrameTimers.h"
#include "platform/MessageBoxService.h"
#include "platform/Registry.h"
#include "settings/tree/CEditConfigDialog.h"
#include "util/CommandIds.h"
#include "util/RegistryValues.h"
#include "util/ShellPrograms.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <vector>

namespace {

class HelpPageLauncher : public CShellLauncher {
public:
  bool OpenUrl(const QUrl& url) override {
    urls.push_back(url);
    return true;
  }
  bool StartProgram(const QString& /*program*/, const QStringList& /*arguments*/) override { return false; }
  std::vector<QUrl> urls;
};

bool WriteHelpPage(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write("<html></html>") > 0;
}

TEST(FrameDialogHost, FOneInADialogOpensItsHelpTopicThroughTheFrame) {
  QTemporaryDir data;
  ASSERT_TRUE(data.isValid());
  ASSERT_TRUE(QDir(data.path()).mkdir(QStringLiteral("Help")));
  ASSERT_TRUE(WriteHelpPage(data.filePath(QStringLiteral("Help/index.html"))));
  ASSERT_TRUE(WriteHelpPage(data.filePath(QStringLiteral("Help/bug-report.html"))));
  const QString previousProgramData = ProgramDataFolder();
  const QString previousData = GetConfiguration()->DataFolder;
  SetProgramDataFolder(data.path() + u'/');
  GetConfiguration()->DataFolder = data.path() + u'/';
  tv::Registry registry;
  tv::RegistryScope registryScope{registry};
  tv::ScriptedMessageBoxService boxes;
  tv::MessageBoxServiceScope boxScope{boxes};
  HelpPageLauncher launcher;
  ShellLauncherScope launcherScope{launcher};
  ManualTimerClock clock;
  {
    CMainFrame frame(nullptr, &clock);
    {
      // A topic with its own page.
      CDialogEx dialog;
      dialog.EnableContextHelp(int(CommandIds::kFB));
      dialog.show();
      QTest::keyClick(&dialog, Qt::Key_F1);
      ASSERT_EQ(launcher.urls.size(), 1U);
      EXPECT_EQ(launcher.urls[0], QUrl::fromLocalFile(data.filePath(QStringLiteral("Help/bug-report.html"))));
    }
    {
      // A real dialog whose topic has no page: the contents.
      CEditConfigDialog dialog(*GetConfiguration());
      ASSERT_EQ(dialog.HelpId(), int(CommandIds::kEC));
      dialog.show();
      QTest::keyClick(&dialog, Qt::Key_F1);
      ASSERT_EQ(launcher.urls.size(), 2U);
      EXPECT_EQ(launcher.urls[1], QUrl::fromLocalFile(data.filePath(QStringLiteral("Help/index.html"))));
    }
    {
      // No help id: F1 asks for nothing.
      CDialogEx dialog;
      dialog.show();
      QTest::keyClick(&dialog, Qt::Key_F1);
      EXPECT_EQ(launcher.urls.size(), 2U);
    }
    EXPECT_TRUE(boxes.Shown().empty());
  }
  // The frame gone, its host is no longer asked.
  {
    CDialogEx dialog;
    dialog.EnableContextHelp(int(CommandIds::kFB));
    dialog.show();
    QTest::keyClick(&dialog, Qt::Key_F1);
    EXPECT_EQ(launcher.urls.size(), 2U);
  }
  GetConfiguration()->SetDefaults();
  GetCommandProcessor().EndCommands();
  SetProgramDataFolder(previousProgramData);
  GetConfiguration()->DataFolder = previousData;
}

}  // namespace
