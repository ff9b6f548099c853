// Mail through a stand-in xdg-email: the send commands attach a copy and leave
// the user's folders as they were, every failure is told in its box, the bug
// report goes by mailto (fully encoded) or with its attachments, its numbers
// never run out or collide, and the session log keeps its lines in order.
#include "support/MailStub.h"
#include "support/ProgramHarness.h"

#include "app/CVantroDoc.h"
#include "commands/CCommandProcessor.h"
#include "config/CConfiguration.h"
#include "config/Settings.h"
#include "controls/DialogHost.h"
#include "platform/Folders.h"
#include "platform/MessageBoxService.h"
#include "settings/commands/BugReport.h"
#include "settings/commands/BugReportDialog.h"
#include "settings/commands/HelpLauncher.h"
#include "settings/commands/LogCommand.h"
#include "settings/commands/SessionLog.h"
#include "settings/commands/SupportMail.h"
#include "support/QStringPrinter.h"
#include "util/CommandIds.h"
#include "util/RegistryValues.h"
#include "util/ShellPrograms.h"

#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace support_mail_commands_test {

// Every file below the folder with its bytes.
QMap<QString, QByteArray> Snapshot(const QString& folder) {
  QMap<QString, QByteArray> files;
  // Hidden files and subfolders are included, so a stray dot file or a file dropped deeper down
  // also changes the snapshot.
  QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    QFile file(it.next());
    // A file that cannot be opened still gets an entry, with "?" for its bytes, so its presence is
    // compared even when its content cannot be.
    files[file.fileName()] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("?");
  }
  return files;
}

// Replaces an existing file, since WriteOnly truncates it. It returns void because ASSERT_TRUE
// needs that, and a failure leaves only this helper.
void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

// A missing file and an empty one both give an empty array; tests that must tell them apart have
// to check for the file as well.
QByteArray ReadFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Records the addresses handed to the desktop; programs still start for real.
class UrlRecorder : public CShellLauncher {
public:
  bool OpenUrl(const QUrl& url) override {
    // Recorded before answering, so an address is listed even when takesUrls makes the launcher
    // refuse it.
    urls.append(url);
    return takesUrls;
  }
  bool StartProgram(const QString&, const QStringList&) override { return false; }
  QList<QUrl> urls;
  bool takesUrls = true;
};

// Sets up a modified, unnamed drawing whose save folders already hold files named Untitled.
// Commands run through the harness, the stub stands in for the mail program and keeps its
// arguments, and the boxes are recorded for the tests to read.
class SupportMailCommandsTest : public testing::Test {
protected:
  SupportMailCommandsTest() {
    for (const char* name : {"drawings", "dwg", "images"})
      QDir().mkpath(m_user.path() + QLatin1Char('/') + QLatin1String(name));
    m_harness.Set(&Settings::DrawingPath, Folder("drawings"));
    m_harness.Set(&Settings::DWGPath, Folder("dwg"));
    m_harness.Set(&Settings::ImagePath, Folder("images"));
    // Files of the user's that a careless send would replace.
    for (const char* name : {"drawings/Untitled.zqd", "dwg/Untitled.dwg", "dwg/Untitled.dxf", "images/Untitled.jpg"})
      WriteFile(m_user.path() + QLatin1Char('/') + QLatin1String(name), QByteArray("the user's own ") + name);
    m_harness.ShowWorld(CFRect(0, 0, 100, 100));
    // The flag decides what "/SENDZQD" attaches: a changed drawing goes as a fresh copy, an
    // unchanged one as its own file.
    m_harness.Document().SetModifiedFlag(true);
  }
  // Ends in a slash so a file name can be appended directly.
  QString Folder(const char* name) const { return m_user.path() + QLatin1Char('/') + QLatin1String(name) + u'/'; }

  tv::ScriptedMessageBoxService m_boxes;
  // Refers to m_boxes and therefore has to be declared after it.
  tv::MessageBoxServiceScope m_scope{m_boxes};
  ProgramHarness m_harness;
  QTemporaryDir m_user;
  MailStub m_stub;
};

TEST_F(SupportMailCommandsTest, SendCommandsAttachACopyAndLeaveTheUsersFoldersAlone) {
  // Taken after the fixture wrote its files, so both an overwritten Untitled file and a newly
  // added one would show up as a difference.
  const QMap<QString, QByteArray> before = Snapshot(m_user.path());
  const struct {
    const char* code;
    const char* extension;
  } cases[] = {{"/SENDZQD", ".zqd"}, {"/SENDDWG", ".dwg"}, {"/SENDDXF", ".dxf"}, {"/SENDJPG", ".jpg"},
               {"/SENDTIF", ".tif"}};
  for (const auto& c : cases) {
    m_harness.TypeCommand(QLatin1String(c.code));
    // The mail program's result arrives after the command has returned. Without waiting, the
    // arguments read below could belong to the previous case.
    ASSERT_TRUE(m_stub.WaitForResult()) << c.code;
    const QStringList arguments = m_stub.LastArguments();
    // Fatal, because the next lines index both arguments.
    ASSERT_EQ(arguments.size(), 2) << c.code;
    EXPECT_EQ(arguments[0], QStringLiteral("--attach"));
    const QFileInfo attached(arguments[1]);
    EXPECT_TRUE(attached.isFile()) << arguments[1].toStdString();
    EXPECT_GT(attached.size(), 0) << c.code;
    EXPECT_TRUE(arguments[1].endsWith(QLatin1String(c.extension))) << arguments[1].toStdString();
    // The attachment must come from outside the user's folders, even though each of those is set
    // as a save location.
    EXPECT_FALSE(arguments[1].startsWith(m_user.path())) << arguments[1].toStdString();
    EXPECT_EQ(m_harness.Processor().GetCurrentCommand(), nullptr);
  }
  EXPECT_EQ(Snapshot(m_user.path()), before);
  EXPECT_TRUE(m_harness.IsModified());  // a copy was sent; the drawing is still unsaved
  EXPECT_TRUE(m_boxes.Shown().empty());
}

TEST_F(SupportMailCommandsTest, AnUnchangedDrawingGoesAsItsOwnFileUntouched) {
  const QString own = Folder("drawings") + QStringLiteral("site.zqd");
  // The drawing needs a real file before it can count as unchanged, so it is saved, named and then
  // marked clean, in that order.
  ASSERT_TRUE(m_harness.Document().SaveDrawingFile(own, false, CVantroDoc::kOwnVersion));
  m_harness.Document().SetPathName(own);  // as the save commands name it
  m_harness.Document().SetModifiedFlag(false);
  ASSERT_EQ(m_harness.Document().GetPathName(), own);
  const QMap<QString, QByteArray> before = Snapshot(m_user.path());
  m_harness.TypeCommand(QStringLiteral("/SENDZQD"));
  ASSERT_TRUE(m_stub.WaitForResult());
  // The saved path itself is attached, not a copy of it elsewhere.
  EXPECT_EQ(m_stub.LastArguments(), (QStringList{QStringLiteral("--attach"), own}));
  EXPECT_EQ(Snapshot(m_user.path()), before);

  // Changed, it goes as a copy under its own name, and its file stays as saved.
  m_harness.Document().SetModifiedFlag(true);
  // The stub still holds the arguments of the first mail, so the wait below has to come before
  // they are read again.
  m_harness.TypeCommand(QStringLiteral("/SENDZQD"));
  ASSERT_TRUE(m_stub.WaitForResult());
  const QStringList arguments = m_stub.LastArguments();
  ASSERT_EQ(arguments.size(), 2);
  EXPECT_NE(arguments[1], own);
  // Only the folder differs from the original path; the recipient sees the drawing's usual file
  // name.
  EXPECT_EQ(QFileInfo(arguments[1]).fileName(), QStringLiteral("site.zqd"));
  EXPECT_EQ(Snapshot(m_user.path()), before);
  EXPECT_TRUE(m_boxes.Shown().empty());
}

TEST_F(SupportMailCommandsTest, AMissingTemporaryFolderIsToldAndNothingIsWrittenElsewhere) {
  const QByteArray temp = qgetenv("TMPDIR");
  // The root folder is listed before and after, so an older folder of that name does not matter
  // and only a new one fails the test.
  const QStringList rootBefore = QDir(QStringLiteral("/")).entryList({QStringLiteral("trelvar-mail-*")}, QDir::Dirs);
  qputenv("TMPDIR", "/nonexistent/trelvar");
  m_harness.TypeCommand(QStringLiteral("/SENDZQD"));
  // Put back before the first assertion, because a fatal one would return and leave the whole test
  // process with an unusable temporary folder.
  qputenv("TMPDIR", temp);
  ASSERT_EQ(m_boxes.Shown().size(), 1u);
  EXPECT_EQ(m_boxes.Shown()[0].text,
            QStringLiteral("No folder for the mail's attachment could be made in /nonexistent/trelvar."));
  // Without a folder for the attachment the mail program is not started at all.
  EXPECT_EQ(m_stub.Calls(), 0);
  EXPECT_EQ(QDir(QStringLiteral("/")).entryList({QStringLiteral("trelvar-mail-*")}, QDir::Dirs), rootBefore);
}

// The exit code picks both the caption and the text. Code 2 has its own caption, 3 and 4 have
// their own sentences, and a code without one, here 9, falls back to a general text that includes
// the number.
TEST_F(SupportMailCommandsTest, EveryFailureOfTheMailProgramIsToldInItsBox) {
  const struct {
    int code;
    const char* caption;
    const char* start;
  } cases[] = {
      {2, "Attachment Error", "Attachment file not found: "},
      {3, "Error Sending File", "No mail program was found."},
      {4, "Error Sending File", "The mail program could not open a new message."},
      {9, "Error Sending File", "Sending mail failed (9)"},
  };
  for (const auto& c : cases) {
    // Cleared for each case so that exactly one box can be expected; a second box for the same
    // failure would be caught.
    m_boxes.ClearShown();
    m_stub.SetExitCode(c.code);
    m_harness.TypeCommand(QStringLiteral("/SENDZQD"));
    ASSERT_TRUE(m_stub.WaitForResult()) << c.code;
    ASSERT_EQ(m_boxes.Shown().size(), 1u) << c.code;
    EXPECT_EQ(m_boxes.Shown()[0].caption, QLatin1String(c.caption));
    EXPECT_TRUE(m_boxes.Shown()[0].text.startsWith(QLatin1String(c.start))) << m_boxes.Shown()[0].text.toStdString();
  }
  // No GIF writer here: the picture is refused before any mail starts.
  m_boxes.ClearShown();
  // The stub's count runs on through the test and already includes the four failures above, so the
  // comparison is with this value and not with zero.
  const int calls = m_stub.Calls();
  m_harness.TypeCommand(QStringLiteral("/SENDGIF"));
  ASSERT_EQ(m_boxes.Shown().size(), 1u);
  EXPECT_TRUE(m_boxes.Shown()[0].text.startsWith(QStringLiteral("The image could not be saved to < ")));
  EXPECT_EQ(m_stub.Calls(), calls);
}

TEST_F(SupportMailCommandsTest, BugReportGoesByAFullyEncodedMailtoOrWithTheTickedConfigurationFile) {
  // Declared before the scope that installs it, so it is still alive when the scope puts the
  // former launcher back.
  UrlRecorder recorder;
  const ShellLauncherScope launcher(recorder);
  // The next report takes the stored number plus one, so zero makes the first report 0001.
  WriteRegKeyInt(kBugNumberKey, 0);
  // Old report files have to go too, because a number whose file name is taken is passed over.
  QDir(CBugReportDialog::ReportFolder()).removeRecursively();
  // The file has to exist for the second dialog to attach it.
  WriteFile(GetConfiguration()->GetCfgPath() + QStringLiteral("Trelvar.cfg"), "Unit = 1\n");
  // The texts hold the characters that have a meaning in a link, such as %, +, & and #, as well as
  // quotes and a line break.
  const auto fill = [](CBugReportDialog& dialog) {
    qobject_cast<QLineEdit*>(dialog.Item(CBugReportDialog::kName))->setText(QStringLiteral("Ann Lee"));
    qobject_cast<QLineEdit*>(dialog.Item(CBugReportDialog::kBrief))->setText(QStringLiteral("Offset: 100% + 5 & #2"));
    qobject_cast<QPlainTextEdit*>(dialog.Item(CBugReportDialog::kDescription))
        ->setPlainText(QStringLiteral("a+b=c\n50% 'off' \"now\""));
  };

  // Off by default: no attachment, so the report goes as a mailto link.
  ReportDrawing drawing;
  {
    // Each dialog lives in its own block, so the first is gone before the second asks for its
    // number.
    CBugReportDialog dialog(drawing);
    EXPECT_FALSE(qobject_cast<QCheckBox*>(dialog.Item(CBugReportDialog::kAttachConfig))->isChecked());
    fill(dialog);
    dialog.OnSend();
    ASSERT_EQ(recorder.urls.size(), 1);
    // Compared in encoded form, because decoded text would hide whether a character had been
    // escaped.
    const QString link = QString::fromLatin1(recorder.urls[0].toEncoded());
    const BugReport report = dialog.GetReport();
    EXPECT_EQ(link, QStringLiteral("mailto:support@trelvar.org?subject=") + EscapeMailText(ReportMailSubject(report)) +
                        QStringLiteral("&body=") + EscapeMailText(BuildReportText(report)));
    // Takes everything after the separator, so an unescaped & in the report would still be part of
    // this text and be found below.
    const QString body = link.section(QStringLiteral("&body="), 1);
    EXPECT_TRUE(body.contains(QStringLiteral("Offset%3A%20100%25%20%2B%205%20%26%20%232")));
    // The single line feed typed into the dialog becomes a carriage return and line feed, %0D%0A,
    // as mailto bodies require.
    EXPECT_TRUE(body.contains(QStringLiteral("a%2Bb%3Dc%0D%0A50%25%20%27off%27%20%22now%22")));
    // A bare & would start another field and a bare # would cut the link short. A plus sign is not
    // read as a space in mailto links, so spaces must be %20.
    EXPECT_FALSE(body.contains(u'+') || body.contains(u'&') || body.contains(u'#') || body.contains(u' '));
    // Decoding has to give back exactly the report text, which shows that nothing was escaped
    // twice.
    EXPECT_EQ(QUrl::fromPercentEncoding(body.toLatin1()), BuildReportText(report));
    EXPECT_EQ(m_stub.Calls(), 0);
    EXPECT_TRUE(QFileInfo(dialog.ReportPath()).isFile());
    // Only the colon is replaced, by an underscore. The other special characters are allowed in
    // file names and stay.
    EXPECT_EQ(QFileInfo(dialog.ReportPath()).fileName(), QStringLiteral("0001_Offset_ 100% + 5 & #2.txt"));
  }
  // Ticked: the mail program gets the report with the configuration file.
  {
    CBugReportDialog dialog(drawing);
    fill(dialog);
    // Sending the first report stored its number, so the new dialog moves on from 0001.
    EXPECT_EQ(qobject_cast<QLineEdit*>(dialog.Item(CBugReportDialog::kNumber))->text(), QStringLiteral("0002"));
    qobject_cast<QCheckBox*>(dialog.Item(CBugReportDialog::kAttachConfig))->setChecked(true);
    dialog.show();
    dialog.OnSend();
    ASSERT_TRUE(m_stub.WaitForResult());
    const BugReport report = dialog.GetReport();
    const QString config = GetConfiguration()->GetCfgPath() + QStringLiteral("Trelvar.cfg");
    // An attachment makes the report go through the mail program instead of a link. Subject and
    // body are passed as plain text here, since arguments need no escaping, and the address comes
    // last.
    EXPECT_EQ(m_stub.LastArguments(),
              (QStringList{QStringLiteral("--subject"), QStringLiteral("ZNW11.1.28 / #0002 / Ann Lee / Offset: 100% + 5 & #2"),
                           QStringLiteral("--body"), BuildReportText(report), QStringLiteral("--attach"), config,
                           QStringLiteral("support@trelvar.org")}));
    EXPECT_FALSE(dialog.isVisible());  // sent: the dialog closed
    // Still the one link from the first dialog; the second report was not sent twice.
    EXPECT_EQ(recorder.urls.size(), 1);
  }
  // This setting is shared beyond the dialog, so it is switched off again for the tests that
  // follow.
  AttachConfigurationFile() = false;
  EXPECT_TRUE(m_boxes.Shown().empty());
}

TEST_F(SupportMailCommandsTest, AFailedReportMailIsToldAndTheDialogComesBack) {
  ReportDrawing drawing;
  drawing.title = QStringLiteral("plan.zqd");
  drawing.path = Folder("drawings") + QStringLiteral("Untitled.zqd");
  CBugReportDialog dialog(drawing);
  // The empty first entry must not produce an attachment; the arguments below contain a single
  // "--attach".
  dialog.SetAttachments({QString(), drawing.path});
  qobject_cast<QLineEdit*>(dialog.Item(CBugReportDialog::kBrief))->setText(QStringLiteral("It broke"));
  dialog.show();
  m_stub.SetExitCode(4);
  dialog.OnSend();
  ASSERT_TRUE(m_stub.WaitForResult());
  // Skips the first four arguments, which are the subject and body options with their values.
  EXPECT_EQ(m_stub.LastArguments().mid(4), (QStringList{QStringLiteral("--attach"), drawing.path,
                                                        QStringLiteral("support@trelvar.org")}));
  ASSERT_EQ(m_boxes.Shown().size(), 1u);
  EXPECT_TRUE(m_boxes.Shown()[0].text.startsWith(
      QStringLiteral("Error (4).\n\nThe mail program could not open a new message. No message was sent.\n\nThe report")));
  // The dialog is back on screen, so the user can try again without typing the report anew.
  EXPECT_TRUE(dialog.isVisible());
  // The report was written to disk before mailing, and the failure does not remove it.
  EXPECT_TRUE(QFileInfo(dialog.ReportPath()).isFile());
}

// Goes one past 10000 so that the numbers cross from four digits to five, where a fixed width
// would run out or repeat.
TEST(BugReportNumbers, TenThousandAndOneReportsAllHaveTheirOwnFile) {
  QTemporaryDir dir;
  const QString folder = dir.path() + QStringLiteral("/Bug Reports/");
  BugReport report;
  report.brief = QStringLiteral("crash");
  int stored = 0;
  QSet<QString> paths;
  for (int i = 0; i < 10001; ++i) {
    // Follows on from the number actually used last time, as returned by the save, rather than
    // from the loop index.
    report.counter = stored + 1;
    const SavedReport saved = SaveReportFile(folder, report, QString());
    ASSERT_TRUE(saved.ok) << saved.error.toStdString();
    stored = saved.counter;
    paths.insert(saved.path);
  }
  // The set drops duplicates, so a full count means that no path was handed out twice.
  EXPECT_EQ(paths.size(), 10001);
  EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 10001);
  for (const char* name : {"0001_crash.txt", "9999_crash.txt", "10000_crash.txt", "10001_crash.txt"})
    EXPECT_TRUE(QFileInfo::exists(folder + QLatin1String(name))) << name;
  // A counter that went back (a lost registry) moves on to a free name.
  report.counter = 9998;
  // The files for 9998 up to 10001 exist already, so the search moves up to 10002 and returns that
  // as the counter to store.
  const SavedReport again = SaveReportFile(folder, report, QString());
  EXPECT_EQ(again.counter, 10002);
  EXPECT_EQ(QFileInfo(again.path).fileName(), QStringLiteral("10002_crash.txt"));
  // The dialog's own file is written again under its number.
  const SavedReport resaved = SaveReportFile(folder, report, folder + QStringLiteral("9998_crash.txt"));
  // Passing the report's present path marks that file as its own, so the taken name is not skipped
  // and the number stays 9998.
  EXPECT_EQ(resaved.counter, 9998);

  // Four digits is a minimum width: 42 is padded to 0042, while 123456 is neither cut nor wrapped.
  const struct {
    int counter;
    const char* text;
  } numbers[] = {{1, "0001"}, {42, "0042"}, {999, "0999"}, {9999, "9999"}, {10000, "10000"}, {123456, "123456"}};
  for (const auto& n : numbers)
    EXPECT_EQ(ReportNumberText(n.counter), QLatin1String(n.text));
  bool stripped = false;
  // Each of the nine characters that Windows forbids in file names becomes one underscore, so the
  // length stays the same.
  EXPECT_EQ(MakeSafeFileName(QStringLiteral("a\\b/c:d*e?f\"g<h>i|j"), stripped), QStringLiteral("a_b_c_d_e_f_g_h_i_j"));
  EXPECT_TRUE(stripped);
  EXPECT_EQ(MakeSafeFileName(QStringLiteral("plain"), stripped), QStringLiteral("plain"));
  // The flag was still true from the call before, so this also shows that a clean name resets it.
  EXPECT_FALSE(stripped);
}

TEST_F(SupportMailCommandsTest, SessionLogKeepsAThousandCommandsInOrderAndCopiesThemWhole) {
  CSessionLog& log = GetSessionLog();
  log.Stop();
  // Dropped because the log is stopped; the exact comparison below would find it otherwise.
  log.Write(QStringLiteral("while off"));
  log.Start();
  // Removed after Start so the file holds only what this test writes. The writes that follow have
  // to create it again.
  QFile::remove(log.GetFilePath());
  QStringList expected;
  for (int i = 0; i < 1000; ++i) {
    const QString code = QStringLiteral("C%1").arg(i);
    // Of the three lines per command, the log leaves out the one about "/LOG" itself. The 3000
    // writes therefore give 2000 lines.
    for (const QString& line : {QStringLiteral("!%1 Start").arg(code), QStringLiteral("!/LOG Start"),
                                QStringLiteral("!%1 End").arg(code)}) {
      log.Write(line);
      if (!line.startsWith(QStringLiteral("!/LOG")))
        expected.append(line);
    }
  }
  const QByteArray bytes = ReadFile(log.GetFilePath());
  // The last line ends in a line break as well, which join() alone does not add.
  EXPECT_EQ(QString::fromUtf8(bytes), expected.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
  EXPECT_TRUE(QFileInfo(log.GetFilePath()).fileName().startsWith(QStringLiteral("Log_")));

  // "Save Log File to Dropbox": a byte-identical copy, over an older file too.
  const QString target = m_user.path() + QStringLiteral("/dropbox/copy.txt");
  QDir().mkpath(m_user.path() + QStringLiteral("/dropbox"));
  // QFile::copy refuses an existing target, so the copy has to deal with the old file itself.
  WriteFile(target, "an older copy that is longer than nothing at all");
  ASSERT_TRUE(CopyLogFile(log.GetFilePath(), target));
  EXPECT_EQ(ReadFile(target), bytes);
  // A copy that cannot be made changes nothing and says so.
  EXPECT_FALSE(CopyLogFile(log.GetFilePath() + QStringLiteral(".missing"), target));
  EXPECT_FALSE(CopyLogFile(log.GetFilePath(), m_user.path() + QStringLiteral("/no/such/folder/copy.txt")));
  // Neither failed attempt harmed the copy made before; in particular, a missing source must not
  // cost the user the older file.
  EXPECT_EQ(ReadFile(target), bytes);

  // Mailing it names the file and attaches it.
  WriteRegString(kCustomerNameKey, QString(), QStringLiteral("Ann"), true);
  // The sender's name in the subject is read from the registry value written just above.
  MailLogFile();
  ASSERT_TRUE(m_stub.WaitForResult());
  EXPECT_EQ(m_stub.LastArguments(),
            (QStringList{QStringLiteral("--subject"), QStringLiteral("Log file from Ann : ") + log.GetFileName(),
                         QStringLiteral("--body"), QStringLiteral("Log file attached"), QStringLiteral("--attach"),
                         log.GetFilePath(), QStringLiteral("support@trelvar.org")}));
  log.Stop();
  log.Write(QStringLiteral("after stop"));
  // Compared with the bytes read before the mail was sent, so neither mailing nor the write after
  // Stop added anything.
  EXPECT_EQ(ReadFile(log.GetFilePath()), bytes);
  EXPECT_TRUE(m_boxes.Shown().empty());
}

TEST_F(SupportMailCommandsTest, DatabaseCheckWritesIntoTheLogOnly) {
  CSessionLog& log = GetSessionLog();
  log.Start();
  // The log file may hold lines from earlier tests, and the check below compares the whole
  // content.
  QFile::remove(log.GetFilePath());
  RunDatabaseCheck(m_harness.Document());
  // The fixture adds no objects to the document, hence the zero.
  EXPECT_EQ(ReadFile(log.GetFilePath()), QByteArray("Database check Start: 0 objects\r\nDatabase check Complete\r\n"));
  // The session log is shared by the process; left on, it would also record later tests.
  log.Stop();
}

TEST_F(SupportMailCommandsTest, HelpTopicsOpenTheirPageOrTheContents) {
  UrlRecorder recorder;
  const ShellLauncherScope launcher(recorder);
  // A data folder of the test's own: pages left in the run's would be found by later tests.
  QTemporaryDir data;
  ASSERT_TRUE(data.isValid());
  GetConfiguration()->DataFolder = data.path() + u'/';
  const QString help = GetConfiguration()->GetDataFolder() + QStringLiteral("Help/");
  // With no Help folder yet, the call fails and tells the user in a box.
  EXPECT_FALSE(ShowHelpTopic(int(CommandIds::kFB)));
  ASSERT_EQ(m_boxes.Shown().size(), 1u);
  EXPECT_EQ(m_boxes.Shown()[0].text, QStringLiteral("Help is not installed"));
  QDir().mkpath(help);
  WriteFile(help + QStringLiteral("index.html"), "<html></html>");
  WriteFile(help + QStringLiteral("bug-report.html"), "<html></html>");
  // A topic opens its own page only if that file exists. The unknown topic 12345 and a topic whose
  // page is absent both end at the contents page.
  const struct {
    int topic;
    const char* page;
  } cases[] = {{int(CommandIds::kFB), "bug-report.html"},
               {0, "index.html"},
               {kHelpContentsTopic, "index.html"},
               {int(CommandIds::kSlashLOG), "index.html"},  // its page is missing here
               {12345, "index.html"}};
  for (const auto& c : cases) {
    // Cleared per topic so that exactly one opened page can be expected.
    recorder.urls.clear();
    EXPECT_TRUE(ShowHelpTopic(c.topic)) << c.topic;
    ASSERT_EQ(recorder.urls.size(), 1) << c.topic;
    EXPECT_EQ(recorder.urls[0], QUrl::fromLocalFile(help + QLatin1String(c.page))) << c.topic;
  }
  // The page name comes from the topic alone, whether or not the file is there; falling back to
  // the contents happens when the page is opened.
  EXPECT_EQ(HelpTopicPage(int(CommandIds::kSlashLOG)), QStringLiteral("session-log.html"));
  // Still only the first box: falling back to the contents is not reported as a failure.
  EXPECT_EQ(m_boxes.Shown().size(), 1u);
  QDir(help).removeRecursively();
}

// The dialogs whose page the help has open it with F1, as the contents page
// promises ("Press F1 or use the Help button of a dialog").
TEST_F(SupportMailCommandsTest, F1InADialogWithAPageOfItsOwnAsksForThatPage) {
  class RecordingHost : public DialogHost {
  public:
    void ShowContextHelp(int helpId) override { topics.push_back(helpId); }
    std::vector<int> topics;
  } host;
  DialogHost* previous = SetDialogHost(&host);
  // Restores the former host even when a fatal assertion returns early. It is declared after the
  // host, so it runs while that object still exists.
  const auto restore = qScopeGuard([previous] { SetDialogHost(previous); });
  const ReportDrawing drawing;
  const struct {
    const char* name;
    // The dialogs are made by functions, so each one is created inside the loop, after the
    // recording host is in place, and destroyed before the next.
    std::function<std::unique_ptr<CDialogEx>()> make;
    const char* page;
  } dialogs[] = {
      {"Log Mgr", [this] { return std::make_unique<CLogDialog>(&m_harness.Document()); }, "session-log.html"},
      {"Customer Service Report", [&drawing] { return std::make_unique<CBugReportDialog>(drawing); },
       "bug-report.html"},
  };
  for (const auto& d : dialogs) {
    SCOPED_TRACE(d.name);
    host.topics.clear();
    const std::unique_ptr<CDialogEx> dialog = d.make();
    dialog->show();
    QTest::keyClick(dialog.get(), Qt::Key_F1);
    ASSERT_EQ(host.topics.size(), 1u);
    // The dialog passes a number, not a page, so the number is turned into a page the way the help
    // itself does it.
    EXPECT_EQ(HelpTopicPage(host.topics[0]), QLatin1String(d.page));
    // A correct name is not enough; the page also has to be present in the program's own help
    // folder.
    EXPECT_TRUE(QFileInfo::exists(tv::ProgramFolder() + QStringLiteral("Help/") + QLatin1String(d.page)));
  }
}

}  // namespace support_mail_commands_test
