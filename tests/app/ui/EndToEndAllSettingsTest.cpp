// "All Settings" in the real program under Xvfb, by the keyboard as a user
// would: "AQ" typed, a category opened, "AutoSaveMinutes" edited and applied;
// "AQ" again shows the category still open and Ctrl+C copies the live value
// 17; the search finds the item; "EC" opens the editor on the running
// settings and "HE" says that no help is installed once its pages are gone.
// Screenshots in test-output.
#include "support/ScreenShots.h"
#include "support/XSession.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

// Named: the unity build puts this file beside the other sessions.
namespace all_settings_session {

TEST(EndToEndAllSettings, EditApplyReopenCopySearchEditorAndHelp) {
  if (const QString tool = XSession::MissingTool(); !tool.isEmpty())
    GTEST_SKIP() << qPrintable(tool)
                 << " is not installed; scripts/setup-deps --test installs the virtual X display tools";
  const QString output = ScreenshotFolder();
  XSession session;
  const BlackViewStart started = StartOnBlackView(session, "AutoSaveMinutes = 3;\r\n");
  ASSERT_TRUE(started.error.isEmpty()) << started.error.toStdString();
  const QString& window = started.window;
  const auto enter = [&](const QString& text) { return session.Type(text) && session.Key({QStringLiteral("Return")}); };
  const auto keys = [&](const QStringList& names) {
    for (const QString& name : names) {
      if (!session.Key({name}))
        return false;
    }
    return true;
  };

  ASSERT_TRUE(enter(QStringLiteral("AQ")));
  QString dialog = session.WaitForWindow(QStringLiteral("^All Settings > Trelvar.cfg$"), 20 * kScreenSecond);
  ASSERT_FALSE(dialog.isEmpty()) << "All Settings did not open";
  ASSERT_TRUE(session.Focus(dialog));
  ASSERT_TRUE(session.Screenshot(dialog).save(output + QStringLiteral("/trelvar-allsettings-open.png")));
  // The banner, then "AutoSave/Incremental Save" opened; its second item is AutoSaveMinutes.
  ASSERT_TRUE(keys({QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Right"), QStringLiteral("Down"),
                    QStringLiteral("Down"), QStringLiteral("Return")}));
  ASSERT_TRUE(session.Type(QStringLiteral("17")));
  ASSERT_TRUE(session.Screenshot(dialog).save(output + QStringLiteral("/trelvar-allsettings-editing.png")));
  // Enter ends the edit; Enter on the category row applies and closes.
  ASSERT_TRUE(keys({QStringLiteral("Return"), QStringLiteral("Up"), QStringLiteral("Up"), QStringLiteral("Return")}));
  ASSERT_TRUE(XSession::PollUntil([&] { return session.FindWindows(QStringLiteral("^All Settings")).isEmpty(); },
                                  20 * kScreenSecond))
      << "Apply did not close the dialog";

  // Again: the category is still open; Ctrl+C on the item copies the live value.
  ASSERT_TRUE(session.Focus(window));
  ASSERT_TRUE(enter(QStringLiteral("AQ")));
  dialog = session.WaitForWindow(QStringLiteral("^All Settings > Trelvar.cfg$"), 20 * kScreenSecond);
  ASSERT_FALSE(dialog.isEmpty()) << "All Settings did not open again";
  ASSERT_TRUE(session.Focus(dialog));
  ASSERT_TRUE(keys({QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Down"),
                    QStringLiteral("ctrl+c")}));
  ASSERT_TRUE(session.Screenshot(dialog).save(output + QStringLiteral("/trelvar-allsettings-applied.png")));
  QByteArray copied;
  XSession::PollUntil(
      [&] {
        copied = session.Run("xclip", {QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard")})
                     .value_or(QByteArray());
        return copied == "AutoSaveMinutes = 17";
      },
      10 * kScreenSecond);
  EXPECT_EQ(copied.toStdString(), "AutoSaveMinutes = 17");

  // "s" opens the search; the typed text finds the item.
  ASSERT_TRUE(session.Key({QStringLiteral("s")}));
  const QString search = session.WaitForWindow(QStringLiteral("^Search$"), 20 * kScreenSecond);
  ASSERT_FALSE(search.isEmpty()) << "the search did not open";
  ASSERT_TRUE(session.Focus(search));
  ASSERT_TRUE(session.Type(QStringLiteral("autosavemin")));
  ASSERT_TRUE(session.Screenshot(search).save(output + QStringLiteral("/trelvar-allsettings-search.png")));
  ASSERT_TRUE(session.Key({QStringLiteral("Escape")}));
  ASSERT_TRUE(session.Focus(dialog));
  ASSERT_TRUE(session.Key({QStringLiteral("Escape")}));
  ASSERT_TRUE(XSession::PollUntil([&] { return session.FindWindows(QStringLiteral("^All Settings")).isEmpty(); },
                                  20 * kScreenSecond))
      << "Escape did not close the dialog";
  // The expand state was kept by both closings.
  QFile registry(session.HomePath(QStringLiteral("config/trelvar/Registry.txt")));
  ASSERT_TRUE(registry.open(QIODevice::ReadOnly));
  EXPECT_TRUE(registry.readAll().contains("Expand")) << "the expand state was not stored";

  // "EC": the editor on the running settings; "HE": no help installed.
  ASSERT_TRUE(session.Focus(window));
  ASSERT_TRUE(enter(QStringLiteral("EC")));
  const QString editor = session.WaitForWindow(QStringLiteral("^Edit Configuration$"), 20 * kScreenSecond);
  ASSERT_FALSE(editor.isEmpty()) << "the configuration editor did not open";
  ASSERT_TRUE(session.Screenshot(editor).save(output + QStringLiteral("/trelvar-editconfig.png")));
  ASSERT_TRUE(session.Focus(editor));
  ASSERT_TRUE(session.Key({QStringLiteral("Escape")}));
  ASSERT_TRUE(XSession::PollUntil([&] { return session.FindWindows(QStringLiteral("^Edit Configuration$")).isEmpty(); },
                                  20 * kScreenSecond));
  ASSERT_TRUE(session.Focus(window));
  // The help pages the program ships are taken away: a missing help is told.
  const QString help = session.HomePath(QStringLiteral("data/trelvar/Help"));
  ASSERT_TRUE(QDir(help).removeRecursively() && !QFileInfo::exists(help));
  const QStringList before = session.ProgramWindows();
  ASSERT_TRUE(enter(QStringLiteral("HE")));
  QString box;
  ASSERT_TRUE(XSession::PollUntil(
      [&] {
        for (const QString& candidate : session.ProgramWindows()) {
          if (!before.contains(candidate))
            box = candidate;
        }
        return !box.isEmpty();
      },
      20 * kScreenSecond))
      << "no message for the missing help";
  ASSERT_TRUE(session.Screenshot(box).save(output + QStringLiteral("/trelvar-help-missing.png")));
  ASSERT_TRUE(session.Focus(box));
  ASSERT_TRUE(session.Key({QStringLiteral("Return")}));
  EXPECT_TRUE(session.IsProgramRunning());
}

}  // namespace all_settings_session
