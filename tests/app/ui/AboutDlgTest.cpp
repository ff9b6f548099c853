// The about box: its texts and the commands its buttons post after closing;
// the settings saved into the data folder.
#include "app/ui/CAboutDlg.h"

#include "app/ui/CVantroApp.h"
#include "app/ui/Startup.h"
#include "platform/Folders.h"
#include "util/NativeHeader.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <vector>

TEST(CAboutDlg, ShowsCaptionVersionAndBuildDate) {
  EXPECT_EQ(CAboutDlg::CaptionText(), QStringLiteral("About Trelvar Pro"));
  CAboutDlg about({});
  EXPECT_EQ(about.windowTitle(), CAboutDlg::CaptionText());
  auto* built = about.findChild<QLabel*>(QStringLiteral("1283"));
  // Stops the test here when the label is missing, since the next check dereferences the pointer.
  ASSERT_NE(built, nullptr);
  // "Build date: Nov 14 2014 - 11:52:50"
  EXPECT_TRUE(built->text().contains(QRegularExpression(
      QStringLiteral("^Build date: [A-Z][a-z]{2} [ 0-9]\\d \\d{4} - \\d{2}:\\d{2}:\\d{2}$"))))
      << built->text().toStdString();
  auto* version = about.findChild<QLabel*>(QStringLiteral("1529"));
  ASSERT_NE(version, nullptr);
  EXPECT_TRUE(version->text().endsWith(QStringLiteral("Trelvar Pro Ver 11.1.28")));
  // "--version" and the writer text of saved drawings
  // name the same version as the box.
  const QString number = tv::VersionText().section(QLatin1Char(' '), -1);
  // The added space makes the whole last word of VersionText() match: without it, a number of
  // 1.1.28 would pass against a label ending in 11.1.28.
  EXPECT_TRUE(version->text().endsWith(QStringLiteral(" ") + number)) << tv::VersionText().toStdString();
  EXPECT_TRUE(
      NativeWriterText(QStringLiteral("a.zqd")).startsWith("Trelvar Pro v" + number.toLatin1() + " / "));
}

TEST(CVantroAppConfig, SaveConfigToProgramCfgFolderWritesTheDataFoldersCfg) {
  const QString path = tv::DataFolder() + QStringLiteral("cfg/Trelvar.cfg");
  // A file left by an earlier run would satisfy the size check below even if nothing were written
  // now.
  QFile::remove(path);
  ASSERT_TRUE(CVantroApp::SaveConfigToProgramCfgFolder());
  // QFileInfo gives size 0 for a missing file too, so this covers both existence and content.
  EXPECT_GT(QFileInfo(path).size(), 0);
  QFile::remove(path);
}

TEST(CAboutDlg, SupportAndUpdateButtonsCloseThenPostTheirCommands) {
  for (const auto& [button, command] : {std::pair{"1313", 34284}, std::pair{"1315", 34412}}) {
    std::vector<int> posted;
    // posted is declared first, so it outlives the dialog whose callback holds a reference to it.
    CAboutDlg about([&posted](int id) { posted.push_back(id); });
    // Without showing the box first, the isVisible() check after the click would pass trivially.
    about.show();
    auto* push = about.findChild<QPushButton*>(QString::fromLatin1(button));
    ASSERT_NE(push, nullptr) << button;
    QTest::mouseClick(push, Qt::LeftButton);
    EXPECT_FALSE(about.isVisible()) << button;
    // Comparing the whole vector also catches a command posted twice or an extra one.
    EXPECT_EQ(posted, std::vector<int>{command}) << button;
  }
}
