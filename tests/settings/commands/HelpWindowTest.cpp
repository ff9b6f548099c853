// Help on a desktop without a browser: the program's own window shows the
// page and keeps its links; the desktop's opener tells when it failed; the
// command reference is made from the command rows.
#include "support/ProgramHarness.h"

#include "commands/CCommandProcessor.h"
#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "config/CConfiguration.h"
#include "config/Settings.h"
#include "platform/Folders.h"
#include "platform/MessageBoxService.h"
#include "settings/commands/CommandReference.h"
#include "settings/commands/HelpLauncher.h"
#include "settings/commands/HelpWindow.h"
#include "support/QStringPrinter.h"
#include "util/ShellPrograms.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace help_window_test {

// A desktop that takes every address or none, recording what it was handed.
class DesktopStub : public CShellLauncher {
public:
  bool OpenUrl(const QUrl& url) override {
    m_urls.append(url);
    return m_opens;
  }
  bool StartProgram(const QString& /*program*/, const QStringList& /*arguments*/) override { return false; }

  bool m_opens = false;
  QList<QUrl> m_urls;
};

class HelpWindowTest : public testing::Test {
protected:
  void SetUp() override {
    // The shipped pages, in a data folder of the test's own: pages left in
    // the run's data folder would be found by later tests' help keys.
    const QString shipped = tv::ProgramFolder() + QStringLiteral("Help/");
    ASSERT_TRUE(QDir().mkpath(m_help));
    for (const QString& name : QDir(shipped).entryList(QDir::Files)) {
      if (!QFile::exists(m_help + name)) {
        ASSERT_TRUE(QFile::copy(shipped + name, m_help + name)) << name.toStdString();
      }
    }
  }
  void TearDown() override { delete OpenHelpWindow(); }

  static QString UseDataFolder(const QTemporaryDir& folder) {
    GetConfiguration()->DataFolder = folder.path() + u'/';
    return GetConfiguration()->GetDataFolder();
  }

  QTemporaryDir m_data;
  const QString m_help = UseDataFolder(m_data) + QStringLiteral("Help/");
  tv::ScriptedMessageBoxService m_boxes;
  tv::MessageBoxServiceScope m_boxScope{m_boxes};
  DesktopStub m_desktop;
  ShellLauncherScope m_launcherScope{m_desktop};
  ProgramHarness m_harness;
};

TEST_F(HelpWindowTest, WithNoBrowserTheHelpShowsInTheProgramAndItsLinksStayThere) {
  m_harness.TypeCommand(QStringLiteral("HE"));
  ASSERT_EQ(m_desktop.m_urls.size(), 1) << "the desktop is asked first";
  CHelpWindow* window = OpenHelpWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(m_boxes.Shown().empty());
  QTextBrowser& browser = window->Browser();
  EXPECT_EQ(browser.source(), QUrl::fromLocalFile(m_help + QStringLiteral("index.html")));
  EXPECT_TRUE(browser.toPlainText().contains(QStringLiteral("Trelvar Help")));

  const struct {
    const char* link;
    const char* shows;
  } pages[] = {
      {"first-drawing.html", "Where backups go"},
      {"commands.html", "Command reference"},
      {"index.html", "Your first drawing"},
  };
  for (const auto& page : pages) {
    emit browser.anchorClicked(QUrl(QLatin1String(page.link)));
    EXPECT_EQ(browser.source(), QUrl::fromLocalFile(m_help + QLatin1String(page.link))) << page.link;
    EXPECT_TRUE(browser.toPlainText().contains(QLatin1String(page.shows))) << page.link;
  }
  EXPECT_EQ(m_desktop.m_urls.size(), 1) << "pages of the help stay in the window";
  // An address of the web goes to the desktop.
  emit browser.anchorClicked(QUrl(QStringLiteral("https://trelvar.org/")));
  ASSERT_EQ(m_desktop.m_urls.size(), 2);
  EXPECT_EQ(m_desktop.m_urls[1], QUrl(QStringLiteral("https://trelvar.org/")));

  // Help asked again raises the same window on the new page.
  ShowHelpTopic(kHelpContentsTopic);
  EXPECT_EQ(OpenHelpWindow(), window);
}

TEST_F(HelpWindowTest, ADesktopThatShowsTheHelpGetsNoWindow) {
  m_desktop.m_opens = true;
  m_harness.TypeCommand(QStringLiteral("HE"));
  ASSERT_EQ(m_desktop.m_urls.size(), 1);
  EXPECT_EQ(OpenHelpWindow(), nullptr);
  EXPECT_TRUE(m_boxes.Shown().empty());
}

// The desktop's own launcher asks xdg-open, which fails with no browser to
// take the page; its exit code is the answer.
TEST_F(HelpWindowTest, TheDesktopsOpenerSaysWhetherItShowedThePage) {
  QTemporaryDir bin;
  ASSERT_TRUE(bin.isValid());
  QFile script(bin.filePath(QStringLiteral("xdg-open")));
  ASSERT_TRUE(script.open(QIODevice::WriteOnly));
  script.write(
      "#!/bin/sh\nprintf '%s' \"$1\" > \"$(dirname \"$0\")/url\"\nexit $(cat \"$(dirname \"$0\")/code\")\n");
  script.close();
  script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
  const QByteArray oldPath = qgetenv("PATH");
  qputenv("PATH", bin.path().toLocal8Bit() + ':' + oldPath);
  CShellLauncher* stub = InstallShellLauncher(nullptr);
  const auto restore = qScopeGuard([&] {
    InstallShellLauncher(stub);
    qputenv("PATH", oldPath);
  });
  const QUrl page = QUrl::fromLocalFile(m_help + QStringLiteral("index.html"));
  for (const auto& [code, opened] : {std::pair{3, false}, std::pair{0, true}}) {
    QFile codeFile(bin.filePath(QStringLiteral("code")));
    ASSERT_TRUE(codeFile.open(QIODevice::WriteOnly));
    codeFile.write(QByteArray::number(code));
    codeFile.close();
    std::optional<bool> answer;
    CurrentShellLauncher().OpenUrlWithResult(page, [&answer](bool ok) { answer = ok; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 60000)) << code;
    EXPECT_EQ(*answer, opened) << code;
    QFile url(bin.filePath(QStringLiteral("url")));
    ASSERT_TRUE(url.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromLocal8Bit(url.readAll()), page.toString());
  }
}

// The first-drawing page tells how a command ends as the program ends it:
// Enter on an empty line takes the cursor's point and the line goes on; "PU"
// or Escape ends it and keeps what it drew.
TEST_F(HelpWindowTest, TheFirstDrawingPageSaysHowACommandEndsAsTheProgramDoes) {
  QFile file(m_help + QStringLiteral("first-drawing.html"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString html = QString::fromUtf8(file.readAll());
  const qsizetype start = html.indexOf(QStringLiteral("<h2>How a command ends</h2>"));
  ASSERT_GE(start, 0);
  const QString section = QString(html.mid(start, html.indexOf(QStringLiteral("<h2>"), start + 4) - start))
                              .remove(QRegularExpression(QStringLiteral("<[^>]*>")))
                              .simplified();
  EXPECT_TRUE(section.contains(QStringLiteral("Enter on an empty line takes the point under the cursor")))
      << section.toStdString();
  EXPECT_TRUE(section.contains(QStringLiteral("ends with PU (pen up) or Escape"))) << section.toStdString();
  EXPECT_FALSE(section.contains(QStringLiteral("Enter on an empty line ends"))) << section.toStdString();

  const struct {
    const char* name;
    std::function<void()> end;
  } endings[] = {
      {"PU", [this] { m_harness.TypeCommand(QStringLiteral("PU")); }},
      {"Escape", [this] { m_harness.PressEscape(); }},
  };
  for (const auto& ending : endings) {
    SCOPED_TRACE(ending.name);
    const int before = m_harness.ObjectCount();
    m_harness.TypeCommand(QStringLiteral("LI"));
    m_harness.Click({1.0, 1.0});
    m_harness.MoveTo({4.0, 5.0});
    m_harness.PressKey(Qt::Key_Return);
    m_harness.ProcessEvents();
    EXPECT_EQ(m_harness.ObjectCount(), before + 1) << "Enter took the point under the cursor";
    EXPECT_NE(m_harness.Processor().GetCurrentCommand(), nullptr) << "the line goes on";
    ending.end();
    m_harness.ProcessEvents();
    EXPECT_EQ(m_harness.Processor().GetCurrentCommand(), nullptr);
    EXPECT_EQ(m_harness.ObjectCount(), before + 1) << "what it drew stays";
  }
}

// The first-drawing page tells how settings are kept as the program keeps
// them: "QU", then "E" and Enter, writes the configuration file, which nothing
// writes on its own.
TEST_F(HelpWindowTest, TheFirstDrawingPageSaysHowSettingsAreKept) {
  QFile file(m_help + QStringLiteral("first-drawing.html"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString html = QString::fromUtf8(file.readAll());
  const qsizetype start = html.indexOf(QStringLiteral("<h2>Settings you change</h2>"));
  ASSERT_GE(start, 0);
  const QString section = QString(html.mid(start, html.indexOf(QStringLiteral("<h2>"), start + 4) - start))
                              .remove(QRegularExpression(QStringLiteral("<[^>]*>")))
                              .simplified();
  EXPECT_TRUE(section.contains(QStringLiteral("never writes its configuration file on its own, not even when it ends")))
      << section.toStdString();
  EXPECT_TRUE(section.contains(QStringLiteral("then type E and press Enter at [Q]uit [C]ontinue [E]nvironment.save")))
      << section.toStdString();
  EXPECT_TRUE(section.contains(QStringLiteral("That writes Trelvar.cfg"))) << section.toStdString();

  const QString path = GetConfiguration()->GetDefaultCfgFolder() + QStringLiteral("Trelvar.cfg");
  QByteArray before;
  QFile old(path);
  const bool existed = old.open(QIODevice::ReadOnly);
  if (existed)
    before = old.readAll();
  old.close();
  const auto restore = qScopeGuard([&] {
    QFile::remove(path);
    QFile back(path);
    if (existed && back.open(QIODevice::WriteOnly))
      back.write(before);
  });
  QFile::remove(path);
  m_harness.Set(&Settings::AutoSaveMinutes, 17);
  m_harness.TypeCommand(QStringLiteral("QU"));
  ASSERT_TRUE(m_harness.Processor().GetPromptText().contains(QLatin1String("[E]nvironment.save")))
      << m_harness.Processor().GetPromptText().toStdString();
  EXPECT_FALSE(QFile::exists(path));
  m_harness.Type(QStringLiteral("E"));
  EXPECT_FALSE(QFile::exists(path)) << "the letter waits for Enter, as the page says";
  m_harness.Type(QStringLiteral("\r"));
  QFile saved(path);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly)) << path.toStdString();
  EXPECT_TRUE(QString::fromLatin1(saved.readAll()).contains(QRegularExpression(QStringLiteral("AutoSaveMinutes\\W+17\\b"))));
  m_harness.TypeCommand(QStringLiteral("C"));
  EXPECT_EQ(m_harness.Processor().GetCurrentCommand(), nullptr) << "C goes on working";
}

// Every described command of the rows is a line of the reference, with its
// place in the menus where it has one; help writes the page beside the others.
TEST_F(HelpWindowTest, TheCommandReferenceIsMadeFromTheRows) {
  const QString html = CommandReferenceHtml();
  int described = 0;
  for (const CommandFamily* family : CommandFamilies()) {
    for (const CommandRow& row : family->rows) {
      if (!row.description)
        continue;
      ++described;
      const QString code = QString::fromLatin1(row.code).toHtmlEscaped();
      EXPECT_TRUE(html.contains(QStringLiteral("<b>%1</b>").arg(code))) << row.code;
    }
  }
  EXPECT_GT(described, 400);
  const struct {
    const char* code;
    const char* line;
  } lines[] = {
      {"DL", "<td><b>DL</b></td><td>Drawing Load</td><td>File &gt; Open...</td>"},
      {"QU", "<td><b>QU</b></td><td>Quit</td><td></td>"},  // the frame's own item holds Quit
      {"LI", "<td><b>LI</b></td><td>Line (continuous)</td><td>Draw &gt; Line</td>"},
  };
  for (const auto& line : lines)
    EXPECT_TRUE(html.contains(QLatin1String(line.line))) << line.code;

  // Each code listed as a command runs: the table of its set holds it. The
  // codes the table leaves out stand apart, and typed they answer so.
  const qsizetype surveyAt = html.indexOf(QLatin1String("<h2>Surveying commands</h2>"));
  const qsizetype notRunAt = html.indexOf(QLatin1String("<h2 id=\"not-run\">"));
  ASSERT_GT(surveyAt, 0);
  ASSERT_GT(notRunAt, surveyAt);
  const auto codesIn = [&html](qsizetype from, qsizetype to) {
    QStringList codes;
    static const QRegularExpression kCodeCell(QStringLiteral("<tr><td><b>([^<]+)</b></td>"));
    for (const QRegularExpressionMatch& m : kCodeCell.globalMatch(html.mid(from, to - from)))
      codes << m.captured(1).replace(QLatin1String("&amp;"), QLatin1String("&"));
    return codes;
  };
  CCommandAlias table;
  const CAlias* row = nullptr;
  const QStringList main = codesIn(0, surveyAt);
  EXPECT_GT(main.size(), 400);
  for (const QString& code : main)
    EXPECT_TRUE(table.Find(code, row)) << code.toStdString() << " is listed but does not run";
  table.RegisterSurveyCommands();
  const QStringList survey = codesIn(surveyAt, notRunAt);
  EXPECT_GT(survey.size(), 20);
  for (const QString& code : survey)
    EXPECT_TRUE(table.Find(code, row)) << code.toStdString() << " is listed but does not run";
  const QStringList notRun = codesIn(notRunAt, html.size());
  for (const char* code : {"/CEL", "/CREATE_EEX_LIST", "BS", "/CAP"})
    EXPECT_TRUE(notRun.contains(QLatin1String(code))) << code;
  for (const QString& code : notRun) {
    EXPECT_FALSE(table.Find(code, row)) << code.toStdString();
    m_harness.TypeCommand(code);
    ASSERT_FALSE(m_harness.Prompts().isEmpty());
    EXPECT_EQ(m_harness.Prompts().last(), QStringLiteral("[Unknown command: %1]").arg(code));
  }

  QFile::remove(m_help + QLatin1String(kCommandReferencePage));
  m_desktop.m_opens = true;
  ASSERT_TRUE(ShowHelpTopic(kHelpContentsTopic));
  QFile page(m_help + QLatin1String(kCommandReferencePage));
  ASSERT_TRUE(page.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromUtf8(page.readAll()), html);
}

}  // namespace help_window_test
