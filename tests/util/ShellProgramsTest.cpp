// Tests of handing files, addresses and programs to the desktop, through a launcher that
// only records what would have been started.
#include "util/ShellPrograms.h"

#include "platform/MessageBoxService.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QWindow>

#include <vector>

namespace {

// Replaces the desktop with a launcher that notes each address and program instead of starting it,
// so the tests can check what would have been opened and how. The fixture installs this launcher
// and a scripted message box service for the length of a test. A test makes files in a temporary
// folder, calls the shell functions, and then compares the returned code, the recorded lists and
// the messages shown.
class RecordingLauncher : public CShellLauncher {
public:
  struct Program {
    QString program;
    QStringList arguments;
  };

  bool OpenUrl(const QUrl& url) override {
    // Recorded before the answer, so a refused document also leaves an entry in the list.
    urls.push_back(url);
    return desktopTakesDocuments;
  }
  bool StartProgram(const QString& program, const QStringList& arguments) override {
    programs.push_back({program, arguments});
    return true;
  }

  // Set to false by a test to play a desktop that has no application for the document.
  bool desktopTakesDocuments = true;
  std::vector<QUrl> urls;
  std::vector<Program> programs;
};

class ShellProgramsTest : public ::testing::Test {
protected:
  QString Make(const QString& name, const QByteArray& content, bool executable = false) {
    const QString path = m_dir.filePath(name);
    QFile file(path);
    // EXPECT and not ASSERT, because a fatal assertion can only be used in a function that returns
    // void.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    // The permission is added to those the new file already has, so it stays readable.
    if (executable)
      file.setPermissions(file.permissions() | QFile::ExeOwner);
    return path;
  }
  // Collects the texts of the boxes shown; the tests use it to prove that opening stays silent,
  // even on failure.
  QStringList Messages() const {
    QStringList texts;
    for (const auto& box : m_boxes.Shown())
      texts.append(box.text);
    return texts;
  }

  // Each scope is declared after the object it installs, so it is destroyed first and never
  // outlives it.
  QTemporaryDir m_dir;
  RecordingLauncher m_launcher;
  ShellLauncherScope m_launcherScope{m_launcher};
  tv::ScriptedMessageBoxService m_boxes;
  tv::MessageBoxServiceScope m_boxScope{m_boxes};
};

}  // namespace

TEST_F(ShellProgramsTest, DocumentsOpenOnTheDesktopAndAreNeverExecuted) {
  const QString text = Make(QStringLiteral("notes.txt"), "plain text");
  // An executable permission does not make a document a program.
  const QString marked = Make(QStringLiteral("marked.csv"), "1,2,3", true);
  EXPECT_EQ(ShellOpenWithParams(text, QStringLiteral("--ignored")), kShellOk);
  EXPECT_EQ(ShellOpenWithParams(marked, QString()), kShellOk);
  // A folder takes the same way as a document and arrives as a local file address.
  EXPECT_EQ(ShellOpenWithParams(m_dir.path(), QString()), kShellOk);
  EXPECT_EQ(ShellOpenDocument(marked), kShellOk);

  ASSERT_EQ(m_launcher.urls.size(), 4u);
  EXPECT_EQ(m_launcher.urls[0], QUrl::fromLocalFile(text));
  EXPECT_EQ(m_launcher.urls[1], QUrl::fromLocalFile(marked));
  EXPECT_EQ(m_launcher.urls[2], QUrl::fromLocalFile(m_dir.path()));
  EXPECT_EQ(m_launcher.urls[3], QUrl::fromLocalFile(marked));
  EXPECT_TRUE(m_launcher.programs.empty());
  EXPECT_TRUE(Messages().isEmpty());
}

TEST_F(ShellProgramsTest, ProgramsStartWithAnArgumentList) {
  const QString script = Make(QStringLiteral("tool name.sh"), "#!/bin/sh\nexit 0\n", true);
  // Only double quotes group words. Single quotes, the semicolon and $HOME are plain text, as no
  // shell reads the line, so 'x;rm -rf y' falls into three arguments.
  EXPECT_EQ(ShellOpenWithParams(script, QStringLiteral("-a \"two words\" 'x;rm -rf y' $HOME")), kShellOk);
  // A bare name is looked up on the PATH.
  const QString sh = QStandardPaths::findExecutable(QStringLiteral("sh"));
  ASSERT_FALSE(sh.isEmpty());
  EXPECT_EQ(ShellOpenWithParams(QStringLiteral("sh"), QString()), kShellOk);
  // A binary by its path.
  EXPECT_EQ(ShellOpenWithParams(sh, QStringLiteral("-c true")), kShellOk);

  ASSERT_EQ(m_launcher.programs.size(), 3u);
  // The blank in the script's name does not split it: the program travels apart from its
  // arguments.
  EXPECT_EQ(m_launcher.programs[0].program, QFileInfo(script).absoluteFilePath());
  EXPECT_EQ(m_launcher.programs[0].arguments,
            QStringList({"-a", "two words", "'x;rm", "-rf", "y'", "$HOME"}));
  // The bare name has been replaced by the full path found on the PATH.
  EXPECT_EQ(m_launcher.programs[1].program, sh);
  EXPECT_TRUE(m_launcher.programs[1].arguments.isEmpty());
  EXPECT_EQ(m_launcher.programs[2].program, QFileInfo(sh).absoluteFilePath());
  EXPECT_EQ(m_launcher.programs[2].arguments, QStringList({"-c", "true"}));
  EXPECT_TRUE(m_launcher.urls.empty());
}

TEST_F(ShellProgramsTest, WebAddressesGoToTheDesktop) {
  EXPECT_EQ(ShellOpenWithParams(QStringLiteral("https://example.com/help?page=2"), QString()), kShellOk);
  EXPECT_EQ(ShellOpenWithParams(QStringLiteral("mailto:support@example.com"), QString()), kShellOk);
  ASSERT_EQ(m_launcher.urls.size(), 2u);
  EXPECT_EQ(m_launcher.urls[0], QUrl(QStringLiteral("https://example.com/help?page=2")));
  EXPECT_EQ(m_launcher.urls[1].scheme(), QStringLiteral("mailto"));
}

TEST_F(ShellProgramsTest, FailuresAreExplained) {
  // The closing slash belongs to the expected texts, since a missing folder is reported with it.
  const QString folder = m_dir.path() + u'/';
  // A missing file in an existing folder gives SE_ERR_FNF and names the file; when the folder is
  // missing too, the code is SE_ERR_PNF and only the folder is named.
  const struct {
    QString file;
    int code;
    QString message;
  } cases[] = {
      {folder + QStringLiteral("missing.txt"), SE_ERR_FNF,
       QStringLiteral("Not able to find ") + folder + "missing.txt"},
      {folder + QStringLiteral("gone/missing.txt"), SE_ERR_PNF,
       QStringLiteral("Not able to find file path ") + folder + "gone/"},
      {QStringLiteral("charmap.exe"), SE_ERR_FNF, QStringLiteral("Not able to find charmap.exe")},
      // A stored Windows name is a missing file, not a web address of the scheme "c".
      {QStringLiteral("C:\\Data\\plan.zqd"), SE_ERR_FNF,
       QStringLiteral("Not able to find C:\\Data\\plan.zqd")},
  };
  // The code is answered and explained by its text; the opening itself shows nothing.
  for (const auto& c : cases) {
    const int code = ShellOpenWithParams(c.file, QString());
    EXPECT_EQ(code, c.code) << c.file.toStdString();
    EXPECT_EQ(ShellOpenFailureText(c.file, code), c.message);
  }
  EXPECT_TRUE(Messages().isEmpty());

  // From here the file exists but nothing opens it, which is a different failure with a text that
  // names no file.
  m_launcher.desktopTakesDocuments = false;
  const QString photo = Make(QStringLiteral("photo.png"), "png");
  EXPECT_EQ(ShellOpenWithParams(photo, QString()), SE_ERR_NOASSOC);
  EXPECT_EQ(ShellOpenFailureText(photo, SE_ERR_NOASSOC),
            QStringLiteral("There is no association for the specified file type"));
  // Success has no text, so a caller can pass on any code without checking it first.
  EXPECT_EQ(ShellOpenFailureText(photo, kShellOk), QString());
  EXPECT_TRUE(Messages().isEmpty());
  EXPECT_TRUE(m_launcher.programs.empty());
}

TEST_F(ShellProgramsTest, OpenDocumentCreatesAMissingDocument) {
  // Neither the Notes folder nor the file exists yet; both are made, the file empty, before the
  // desktop gets the address.
  const QString path = m_dir.path() + QStringLiteral("/Notes/Custom.pop");
  EXPECT_EQ(ShellOpenDocument(path), kShellOk);
  EXPECT_TRUE(QFileInfo(path).isFile());
  EXPECT_EQ(QFileInfo(path).size(), 0);
  ASSERT_EQ(m_launcher.urls.size(), 1u);
  EXPECT_EQ(m_launcher.urls[0], QUrl::fromLocalFile(path));

  // Nothing takes it: no open-with dialog here, no fallback program, nothing reported.
  m_launcher.desktopTakesDocuments = false;
  EXPECT_EQ(ShellOpenDocument(path), SE_ERR_NOASSOC);
  EXPECT_EQ(ShowOpenWithDialog(path), SE_ERR_NOASSOC);
  EXPECT_TRUE(m_launcher.programs.empty());
  EXPECT_TRUE(Messages().isEmpty());
}

TEST_F(ShellProgramsTest, HelpFilesOpenThroughTheDesktop) {
  const QString help = Make(QStringLiteral("Trelvar.chm"), "help");
  EXPECT_EQ(OpenHelpFile(help, 0), kShellOk);
  ASSERT_EQ(m_launcher.urls.size(), 1u);
  EXPECT_EQ(m_launcher.urls[0], QUrl::fromLocalFile(help));

  const QString missing = m_dir.path() + QStringLiteral("/missing.chm");
  // A missing help file ends in a not-found code, where ShellOpenDocument would have created the
  // file.
  EXPECT_EQ(ShellOpenFailureText(missing, OpenHelpFile(missing, 12)), QStringLiteral("Not able to find ") + missing);
  EXPECT_TRUE(Messages().isEmpty());
}

TEST_F(ShellProgramsTest, FindWindowByTitle) {
  QWindow plan;
  plan.setTitle(QStringLiteral("Trelvar - Plan.ZQD"));
  QWindow report;
  // The word starts only after 512 other characters, beyond the part of a title that is searched,
  // so the lookup below answers null.
  report.setTitle(QString(512, u'-') + QStringLiteral("Report"));
  // Part of the title is enough and case does not matter. The window is found although it was
  // never shown.
  EXPECT_EQ(FindWindowByTitle(QStringLiteral("plan.zqd")), &plan);
  EXPECT_EQ(FindWindowByTitle(QStringLiteral("report")), nullptr);
  EXPECT_EQ(FindWindowByTitle(QStringLiteral("Converter")), nullptr);
}
