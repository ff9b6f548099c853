// Batch printing: each drawing tab's batch record (found by the drawing's
// whole path), job files written and read back, several tabs printed one
// timer step at a time into one multi-page PDF or a file each, the start
// question, the selection print commands and the job file of "J".
#include "support/LetterPrinterSystem.h"
#include "support/ProgramHarness.h"

#include "app/BatchPrintSettings.h"
#include "app/CDrawingTabs.h"
#include "commands/CCommandProcessor.h"
#include "commands/PrintSelectionFlag.h"
#include "config/TempSaver.h"
#include "controls/FileDialogService.h"
#include "entities/CLine.h"
#include "platform/MessageBoxService.h"
#include "print/BatchPrintDialogs.h"
#include "print/BatchPrintJobFile.h"
#include "print/Print3Command.h"
#include "print/PrintCommandDialogs.h"
#include "print/PrintPlacement.h"
#include "print/PrintRun.h"
#include "print/PrinterDeviceSettings.h"
#include "print/SelectionPrintCommands.h"
#include "print/ui/BatchPrintOptionsDlg.h"
#include "print/ui/BatchPrintStartMsg.h"
#include "util/CommandIds.h"
#include "util/UtilServices.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <typeinfo>

namespace batch_print_test {

// The print command's windows: the page set-up answers the next page of a
// queue; the file-exists warning answers as told.
class PageDialogs final : public PrintCommandDialogs {
public:
  // Logs the path and gives the preset answer. The path reference and the flag stay as they came,
  // so a rename answer hands back the same name. Tests that expect no question check that `asked`
  // is empty.
  FileExists AskFileExists(QString& path, bool&) override {
    asked.append(path);
    return fileExists;
  }
  void ShowPdfFinished(const QString& path, const QString&) override { finished.append(path); }
  // Each call adds one entry, so the size of `jobs` tells how many tabs have been printed so far;
  // the timer tests count on this. The callback it returns answers false at every step.
  std::function<bool(qint64)> BeginProgress(const PrintProgressJob& job) override {
    jobs.push_back(job);
    return [](qint64) { return false; };
  }
  void EndProgress() override {}
  // Answers with whatever `paperName` and `landscape` hold at that moment, and as accepted. A test
  // must therefore set both fields before it types "U".
  bool PageSetup(PrintPageChoice& page) override {
    page.paperName = paperName;
    page.landscape = landscape;
    return true;
  }
  bool EditColorMap(const std::vector<int>&) override { return false; }
  QString paperName = QStringLiteral("Letter");
  bool landscape = false;
  FileExists fileExists = FileExists::kOverwrite;
  std::vector<PrintProgressJob> jobs;
  QStringList asked;
  QStringList finished;
};

// Both batch windows answered without a user. Each request is copied into a list before it is
// answered, so a test can check what the command offered as well as what it did with the answer.
class StartAnswers final : public BatchPrintDialogs {
public:
  // With `answer` unset this is Cancel: it returns false and leaves the request as it was.
  // Otherwise the chosen numbers are positions in the request's list of names. The copy in `shown`
  // is taken first, so it never holds the choice made here.
  bool AskBatchStart(BatchStartRequest& request) override {
    shown.push_back(request);
    if (!answer)
      return false;
    request.chosen = *answer;
    request.alwaysOverwrite = alwaysOverwrite;
    return true;
  }
  // Without an `options` function a default answer goes back; a test that wants the dialog to do
  // something supplies the function and may build its answer from the set-up it is given.
  BatchOptionsAnswer RunBatchOptions(CDrawingTabs& tabs, const BatchOptionsSetup& setup) override {
    optionsShown.push_back(setup);
    return options ? options(tabs, setup) : BatchOptionsAnswer{};
  }
  // Unset and empty differ: unset cancels the start question, while an empty vector would accept
  // it with no tab chosen.
  std::optional<std::vector<int>> answer;
  bool alwaysOverwrite = false;
  std::vector<BatchStartRequest> shown;
  std::function<BatchOptionsAnswer(CDrawingTabs&, const BatchOptionsSetup&)> options;
  std::vector<BatchOptionsSetup> optionsShown;
};

// The pages of a PDF as poppler's pdfinfo gives them: "612 x 792" each.
QStringList PdfPageSizes(const QString& pdf, int& pages) {
  QProcess info;
  // The page range makes pdfinfo print one numbered size line for each page instead of a single
  // line for the document. Pages after the 99th would still be counted in `pages` but have no
  // entry in the sizes.
  info.start(QStandardPaths::findExecutable(QStringLiteral("pdfinfo")),
             {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("99"), pdf});
  info.waitForFinished(60000);
  const QString text = QString::fromUtf8(info.readAllStandardOutput());
  // If pdfinfo is not installed or prints nothing, the match fails, the captured text is empty and
  // toInt gives 0. Callers then see no pages and an empty list, not an error.
  pages = QRegularExpression(QStringLiteral(R"(Pages:\s+(\d+))")).match(text).captured(1).toInt();
  QStringList sizes;
  // The number between "Page" and "size:" is required, so only the lines of single pages match.
  // The capture stops after the second figure and leaves out the unit and the paper name that
  // pdfinfo adds.
  auto it = QRegularExpression(QStringLiteral(R"(Page\s+\d+ size:\s+([\d.]+ x [\d.]+))")).globalMatch(text);
  while (it.hasNext())
    sizes.append(it.next().captured(1));
  return sizes;
}

// Puts the program in a known state with scripted windows and a printer system of its own, with
// plot and job files in temporary folders. The derived dialog tests use the same state.
class BatchPrintTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The three setters are given addresses of members of this fixture. TearDown has to set them
    // back to null, because the members are destroyed right after it.
    SetPrinterSystem(&m_printers);
    SetPrintCommandDialogs(&m_dialogs);
    SetBatchPrintDialogs(&m_start);
    // QTemporaryDir::path() ends without a separator, so one is added to make the value a folder
    // prefix.
    m_harness.Set(&CConfiguration::PlotPath, m_plotDir.path() + QLatin1Char('/'));
    m_harness.Set(&CConfiguration::PrintMessage, 0);
    m_harness.Set(&CConfiguration::PrintToFile, 0);
    m_harness.Set(&CConfiguration::UsePrinterSettings, 0);
    m_harness.Set(&CConfiguration::PrintScale, 0.0);
    m_harness.Set(&CConfiguration::Fit, 1);
    m_harness.Set(&CConfiguration::Rotate90, 0);
    m_harness.Set(&CConfiguration::AlwaysCenter, 0);
    m_harness.Set(&CConfiguration::StampEnable, 0);
    m_harness.Set(&CConfiguration::ViewPDFMessage, 0);
    // One PDF for all tabs, in tab order, is the starting state. Tests that want a file for each
    // tab or the reverse order write the configuration field after this has run.
    m_harness.Set(&CConfiguration::PDFMultiPage, 1);
    m_harness.Set(&CConfiguration::Collate, 0);
    m_harness.Set(&CConfiguration::ReversePrintOrder, 0);
    GetConfiguration()->JobFileName = QStringLiteral("Default.zqj");
    m_harness.Set(&CConfiguration::JobPath, m_jobDir.path() + QLatin1Char('/'));
    // The drawing folder and the job folder are the same temporary folder, so a job name given
    // without a folder lands where the test looks for it.
    m_harness.Set(&CConfiguration::DrawingPath, m_jobDir.path() + QLatin1Char('/'));
  }
  void TearDown() override {
    SetBatchPrintDialogs(nullptr);
    SetPrintCommandDialogs(nullptr);
    SetPrinterSystem(nullptr);
  }
  // Three drawing tabs: two named "Plan" in two folders, and "Site"; each
  // holds one line of its own length. The last is current.
  void OpenThreeDrawings() {
    const QStringList paths = ThreePaths();
    m_harness.Document().SetDrawingName(paths[0]);
    // The harness already has one tab, which takes the first path; only the second and third pass
    // through AddTab. That makes three tabs in all, numbered 0 to 2 as in ThreePaths().
    for (int i = 0; i < 3; ++i) {
      if (i > 0)
        m_harness.Document().AddTab(paths[i], true);
      // Goes into the tab just added, which is the current one. The lines end at x = 100, 200 and
      // 300, so the three drawings have different extents.
      m_harness.Objects().Add(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(100.0 * (i + 1), 50), 0, RGB(0, 0, 0), 0, 0));
      m_harness.Document().InvalidateExtents();
    }
  }
  // The first two share the file name and differ only in the folder. Code that looks a drawing up
  // by its title alone would mix up tabs 0 and 1, which is what several tests are after.
  static QStringList ThreePaths() {
    return {QStringLiteral("/work/north/Plan.zqd"), QStringLiteral("/work/south/Plan.zqd"),
            QStringLiteral("/work/Site.zqd")};
  }
  // Types the print command and returns it as the processor's current command. The reference is
  // good only while that command runs, so it must not be used after the Escape that ends it.
  CPrint3Command& StartPrint() {
    m_harness.TypeCommand(QStringLiteral("DP"));
    auto* command = dynamic_cast<CPrint3Command*>(m_harness.Processor().GetCurrentCommand());
    EXPECT_NE(command, nullptr);
    return *command;
  }
  // Each tab's page set up on its own tab: letter, letter landscape, A4.
  void SetUpThreePages(CPrint3Command& print) {
    // In PDF points these come out as 612 x 792, 792 x 612 and 595 x 842: letter is 8.5 by 11
    // inches at 72 points an inch, and landscape swaps the two. All three differ, so a page in the
    // wrong place shows.
    const struct {
      int tab;
      const char* paper;
      bool landscape;
    } pages[] = {{0, "Letter", false}, {1, "Letter", true}, {2, "A4", false}};
    for (const auto& page : pages) {
      // The tab is selected before "U" is typed, since the page set-up goes to the selected tab.
      // After the loop tab 2 is the selected one. A failed ASSERT here leaves this helper only,
      // not the test that called it.
      ASSERT_TRUE(print.SelectPrintTab(page.tab));
      m_dialogs.paperName = QString::fromLatin1(page.paper);
      m_dialogs.landscape = page.landscape;
      m_harness.Type(QStringLiteral("U"));
    }
  }

  // Members are built in this order and destroyed in reverse. The two savers therefore exist
  // before the harness and end after it, and the dialogs, the printer system and the temporary
  // folders also outlive the harness that works with them.
  CTemp::Saver<QString> m_keptJobName{&GetConfiguration()->JobFileName};
  CTemp::Saver<int> m_keptUsePrinterSettings{&GetConfiguration()->UsePrinterSettings};
  LetterPrinterSystem m_printers;
  PageDialogs m_dialogs;
  StartAnswers m_start;
  QTemporaryDir m_plotDir;
  QTemporaryDir m_jobDir;
  ProgramHarness m_harness;
};

TEST_F(BatchPrintTest, TwoDrawingsOfOneNameInTwoFoldersKeepTheirOwnRecords) {
  OpenThreeDrawings();
  CDrawingTabs& tabs = m_harness.Document().GetDrawingTabs();
  const QStringList paths = ThreePaths();
  for (int i = 0; i < 3; ++i) {
    // Worked on as a copy and stored with SetBPS. The file name is checked before that, so it must
    // come from the tab itself and not from an earlier store.
    CBatchPrintSettings record = tabs.GetBPS(i);
    EXPECT_EQ(record.Filename, paths[i]) << "a record names its own drawing";
    record.UseOverrideParams = 1;
    // Gives 2, 3 and 4. None is the reset value 1, so a record that was lost and made anew cannot
    // pass for a stored one.
    record.Copies = i + 2;
    record.PrinterSettingsName = QStringLiteral("Setting %1").arg(i);
    tabs.SetBPS(i, record);
  }
  // Looked up only after all three are stored. If the key were the bare title, both Plan paths
  // would find one record and the copies for north could not be 2 while those for south are 3.
  for (int i = 0; i < 3; ++i) {
    const CBatchPrintSettings& found = tabs.GetBPSByName(paths[i]);
    EXPECT_EQ(found.Filename, paths[i]);
    EXPECT_EQ(found.Copies, i + 2) << paths[i].toStdString();
    EXPECT_EQ(found.PrinterSettingsName, QStringLiteral("Setting %1").arg(i));
  }
  // A name no tab has: reset values under that name.
  const CBatchPrintSettings& none = tabs.GetBPSByName(QStringLiteral("/work/east/Plan.zqd"));
  // The lookup does not fail for an unknown path, although two tabs have the same file name in
  // other folders: the record carries the name asked for, with one copy and the override off.
  EXPECT_EQ(none.Filename, QStringLiteral("/work/east/Plan.zqd"));
  EXPECT_EQ(none.Copies, 1);
  EXPECT_EQ(none.UseOverrideParams, 0);
  // Only drawing tabs hold records.
  const int layout = tabs.AddTab(QStringLiteral("Layout1"), false, true, 0);
  CBatchPrintSettings changed;
  // The store on a layout tab is dropped without an error: 9 goes in, and the record read back
  // still says 1.
  changed.Copies = 9;
  tabs.SetBPS(layout, changed);
  EXPECT_EQ(tabs.GetBPS(layout).Copies, 1);
}

TEST_F(BatchPrintTest, AJobFileIsWrittenWithCrLfAndReadBackEqual) {
  OpenThreeDrawings();
  CDrawingTabs& tabs = m_harness.Document().GetDrawingTabs();
  const QStringList paths = ThreePaths();
  std::vector<CBatchPrintSettings> written;
  for (int i = 0; i < 3; ++i) {
    CBatchPrintSettings record = tabs.GetBPS(i);
    record.UseOverrideParams = 1;
    // Runs 0, 1, 0 over the three records. Flags that vary from record to record show whether a
    // value has strayed into its neighbour, which equal values would hide.
    record.UsePrinterSettings = i % 2;
    record.PrinterSettingsName = i == 0 ? QString() : QStringLiteral("A3 Landscape");
    record.UseColorMap = 1;
    record.ColorMapName = QStringLiteral("Pens %1").arg(i);
    record.Fit = i == 1;
    record.Center = i;      // not set, off, on
    // Center runs 0, 1, 2 while this runs 2, 1, 0, so the records hold the pairs (0, 2), (1, 1)
    // and (2, 0). Each field passes through all three states, and two swapped fields would show in
    // the first and last record.
    record.Rotate90 = 2 - i;
    record.AllToBlack = 1;
    record.UseScale = 1;
    // 48.125, 96.25 and 144.375 are exact in binary and need at most three decimals. Written with
    // eight decimals they read back bit for bit, which the comparison with == further down relies
    // on.
    record.Scale = 48.125 * (i + 1);
    record.UseLWM = 1;
    record.LWM = 0.5;
    record.UseCopies = 1;
    record.Copies = 3;
    tabs.SetBPS(i, record);
    // Taken from the tabs after the store, not from the local copy, so it is what the writer will
    // see, file name included.
    written.push_back(tabs.GetBPS(i));
  }
  // Both are the opposite of what SetUp gave them, so the first two lines of the file cannot be
  // right by default.
  GetConfiguration()->Collate = 1;
  GetConfiguration()->PDFMultiPage = 0;
  const QString path = m_jobDir.filePath(QStringLiteral("Plans.zqj"));
  QString error;
  // The name has neither folder nor extension. The writer supplies both, which the next lines
  // prove by opening Plans.zqj in the temporary folder.
  ASSERT_TRUE(WriteJobFile(tabs, QStringLiteral("Plans"), paths, &error)) << error.toStdString();
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "relative to the drawing folder, with .zqj";
  const QByteArray bytes = file.readAll();
  file.close();
  EXPECT_TRUE(bytes.startsWith("Collate = TRUE\r\nPDFMultiPage = FALSE\r\nFilename = /work/north/Plan.zqd\r\n"));
  // Two lines for the whole job and twenty for each drawing, 62 in all. A field added to the
  // record's lines changes this count. The equal counts below mean that no bare line feed is left
  // among them.
  EXPECT_EQ(bytes.count("\r\n"), 2 + 3 * 20);
  EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n"));
  EXPECT_TRUE(bytes.contains("\r\nPrinterSettingsName = \r\n")) << "an empty text leaves nothing after the blank";
  // The middle record: 48.125 times 2, with eight decimals. The next check is met by the last
  // record, where Center is 2, and it also fixes that UseScale is the line after Center.
  EXPECT_TRUE(bytes.contains("\r\nScale = 96.25000000\r\n"));
  EXPECT_TRUE(bytes.contains("\r\nCenter = 2\r\nUseScale"));
  EXPECT_TRUE(bytes.contains("\r\nRotate90 = TRUE\r\n")) << "a three-state Off is written TRUE";

  // Turned round again before reading, so the 1 and 0 expected afterwards can only have come from
  // the file.
  GetConfiguration()->Collate = 0;
  GetConfiguration()->PDFMultiPage = 1;
  // Reading takes over the whole path as the job file's name, but the job folder has to stay as it
  // was; this copy is what it is compared with.
  const QString jobFolder = GetConfiguration()->JobPath;
  QStringList names;
  ASSERT_TRUE(ReadJobFile(tabs, path, names));
  EXPECT_EQ(names, paths);
  EXPECT_EQ(GetConfiguration()->Collate, 1);
  EXPECT_EQ(GetConfiguration()->PDFMultiPage, 0);
  EXPECT_EQ(GetConfiguration()->JobFileName, path);
  EXPECT_EQ(GetConfiguration()->JobPath, jobFolder);
  // Reading does not touch the tabs' own records. The new ones wait in a pending list, in file
  // order, until ApplyPendingBPS hands them out, because the drawings they belong to may not be
  // open yet.
  ASSERT_EQ(tabs.PendingBPS().size(), 3u);
  for (size_t i = 0; i < 3; ++i)
    EXPECT_TRUE(tabs.PendingBPS()[i] == written[i]) << "record " << i;

  // The job opens its drawings again: the three tabs opened last take the
  // records in file order.
  for (int i = 0; i < 3; ++i)
    m_harness.Document().AddTab(QStringLiteral("/work/again/Copy%1.zqd").arg(i), true);
  // Six tabs are open and three records wait, so they go to tabs 3, 4 and 5. The list is empty
  // afterwards, which keeps a record from being handed out twice.
  tabs.ApplyPendingBPS();
  EXPECT_TRUE(tabs.PendingBPS().empty());
  for (int i = 0; i < 3; ++i) {
    CBatchPrintSettings got = tabs.GetBPS(3 + i);
    // The tab keeps its own path under /work/again. The name is therefore levelled out before
    // comparing, and every other field has to match.
    got.Filename = written[size_t(i)].Filename;
    EXPECT_TRUE(got == written[size_t(i)]) << "tab " << 3 + i;
  }
}

TEST_F(BatchPrintTest, JobFilesFromElsewhereReadAsTheirLinesSay) {
  CDrawingTabs& tabs = m_harness.Document().GetDrawingTabs();
  const QString otherFolder = m_jobDir.filePath(QStringLiteral("elsewhere"));
  // The folder really exists, so the job folder staying the same is not owed to a path that could
  // not be used.
  ASSERT_TRUE(QDir().mkpath(otherFolder));
  struct Case {
    const char* name;
    const char* text;  // LF line ends: read as CR LF are
    QStringList names;
    std::size_t pending;
    int copies;        // of the first pending record
    int rotate;
    double scale;
    QString printer;
  };
  // First case: keys match in any letter case, "/a/One" gains .zqd, and blanks and semicolons at
  // the end are dropped, so "4;;" gives 4 and "2 ;" gives 2. Second: two names without a parameter
  // line leave no record. Third: "many" and "x" give 0, and a text value ends at a second equals
  // sign, so "Office = Laser" gives "Office".
  const Case cases[] = {
      {"LF lines, a trailing semicolon, Off and On",
       "collate = yes\nFILENAME = /a/One\nRotate90 = 2 ;\nCopies = 4;;\nScale = 12.5  \nPrinterDeviceName = \n",
       {QStringLiteral("/a/One.zqd")}, 1, 4, 2, 12.5, QString()},
      {"only file names: no records", "Collate = FALSE\nFilename = /a/One.zqd\nFilename = /b/Two.zqd\n",
       {QStringLiteral("/a/One.zqd"), QStringLiteral("/b/Two.zqd")}, 0, 1, 0, 1.0, QString()},
      {"numbers that do not parse read as 0, unknown keys change nothing",
       "Filename = /a/One.zqd\nCopies = many\nScale = x\nWidth = 7\nPrinterDeviceName = Office = Laser\n",
       {QStringLiteral("/a/One.zqd")}, 1, 0, 0, 0.0, QStringLiteral("Office")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The extension is in capitals and must still be accepted. Every case writes the same file,
    // cut to nothing first, so no line of the previous case remains.
    const QString path = m_jobDir.filePath(QStringLiteral("In.ZQJ"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The jobpath line goes ahead of the text of every case, so a foreign job folder is tried each
    // time.
    file.write(QByteArray("jobpath = ") + otherFolder.toUtf8() + "\n" + c.text);
    file.close();
    const QString jobFolder = GetConfiguration()->JobPath;
    QStringList names;
    ASSERT_TRUE(ReadJobFile(tabs, path, names));
    EXPECT_EQ(names, c.names);
    EXPECT_EQ(GetConfiguration()->JobPath, jobFolder) << "a foreign jobpath changes nothing here";
    // The exact size also shows that a read replaces the pending records instead of adding to
    // them: the first case leaves one, the second must bring that down to none, and the third has
    // one again.
    ASSERT_EQ(tabs.PendingBPS().size(), c.pending);
    if (c.pending > 0) {
      const CBatchPrintSettings& first = tabs.PendingBPS()[0];
      EXPECT_EQ(first.Copies, c.copies);
      EXPECT_EQ(first.Rotate90, c.rotate);
      EXPECT_DOUBLE_EQ(first.Scale, c.scale);
      EXPECT_EQ(first.PrinterDeviceName, c.printer);
    }
  }
  // Refused: another extension, a missing file; nothing pending changes.
  const std::size_t before = tabs.PendingBPS().size();
  // The last case left one record waiting, so a refused read that cleared the list would be
  // noticed. The names must stay empty as well.
  QStringList names;
  EXPECT_FALSE(ReadJobFile(tabs, m_jobDir.filePath(QStringLiteral("In.txt")), names));
  EXPECT_FALSE(ReadJobFile(tabs, m_jobDir.filePath(QStringLiteral("Missing.zqj")), names));
  EXPECT_TRUE(names.isEmpty());
  EXPECT_EQ(tabs.PendingBPS().size(), before);
  // An empty name is written as ".zqd".
  CBatchPrintSettings empty;
  EXPECT_EQ(empty.JobFileTabLines().first(), QStringLiteral("Filename = .zqd"));
}

TEST_F(BatchPrintTest, AJobFileThatCannotBeWrittenSaysSoAndLeavesTheOldOne) {
  OpenThreeDrawings();
  CDrawingTabs& tabs = m_harness.Document().GetDrawingTabs();
  QString error;
  // The writer does not make missing folders. It returns false and puts a text into `error`, which
  // the command can then show.
  EXPECT_FALSE(WriteJobFile(tabs, m_jobDir.filePath(QStringLiteral("no/such/folder/Job.zqj")), ThreePaths(), &error));
  EXPECT_FALSE(error.isEmpty());
  // Through "J": the error box, no confirmation sound, no file.
  int sounds = 0;
  // The player is shared by the whole program, and this one refers to a local counter. The
  // previous player has to be put back before the counter goes out of scope.
  const PlaySoundFn previous = SetSoundPlayer([&sounds](int) { ++sounds; });
  tv::ScriptedMessageBoxService boxes;
  // Each scope is declared after the service it refers to and so ends before it. Keep this order
  // when adding another.
  tv::MessageBoxServiceScope boxScope(boxes);
  ScriptedFileDialogService files;
  FileDialogServiceScope fileScope(files);
  GetConfiguration()->SetPrinterSettingsName(QStringLiteral("Default"));
  StartPrint();
  // Answers are queued before the key is typed, since "J" asks for the file while Type is still
  // running.
  files.QueueAnswer(m_jobDir.filePath(QStringLiteral("no/such/folder/Job.zqj")));
  m_harness.Type(QStringLiteral("J"));
  ASSERT_EQ(files.Requests().size(), 1u);
  EXPECT_EQ(files.Requests()[0].title, QStringLiteral("Save Job File"));
  EXPECT_EQ(files.Requests()[0].filter, QStringLiteral("Trelvar Job Files (*.zqj)|*.zqj||"));
  ASSERT_FALSE(boxes.Shown().empty());
  EXPECT_TRUE(boxes.Shown().back().text.startsWith(QStringLiteral("Error writing to: "))) << boxes.Shown().back().text.toStdString();
  EXPECT_EQ(sounds, 0);
  // A folder that exists: written, the sound, and the modified drawing offered for saving.
  boxes.ClearShown();
  // Without the modified flag there would be nothing to offer for saving. The No queued below
  // declines it, so the drawing is not written to its path.
  m_harness.Document().SetModifiedFlag(true);
  boxes.QueueAnswer(IDNO);
  files.QueueAnswer(m_jobDir.filePath(QStringLiteral("Job")));
  m_harness.Type(QStringLiteral("J"));
  // Exactly one box, the save question: an error in writing would have added its own. The name
  // "Job" has gained .zqj, and the whole path has become the job file's name.
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_TRUE(boxes.Shown()[0].text.startsWith(QStringLiteral("Save to: "))) << boxes.Shown()[0].text.toStdString();
  EXPECT_TRUE(QFile::exists(m_jobDir.filePath(QStringLiteral("Job.zqj"))));
  EXPECT_EQ(GetConfiguration()->JobFileName, m_jobDir.filePath(QStringLiteral("Job.zqj")));
  EXPECT_EQ(sounds, 1);
  m_harness.PressEscape();
  SetSoundPlayer(previous);
}

TEST_F(BatchPrintTest, ThreeTabsPrintIntoOnePdfOneTabATimerStepEachOnItsOwnPage) {
  if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
    GTEST_SKIP() << "pdfinfo (poppler-utils) is not installed";
  struct Case {
    const char* name;
    int reverse;
    bool onlyLastSetUp;  // the other tabs keep the page the command started with
    std::vector<int> chosen;
    QStringList sizes;
  };
  // Sizes are listed in the order of printing. In the third case tab 2 prints first in landscape
  // and tabs 1 and 0 must go back to 612 x 792, which shows that a tab's page is not carried over
  // to the next tab.
  const Case cases[] = {
      {"tab order", 0, false, {0, 1, 2},
       {QStringLiteral("612 x 792"), QStringLiteral("792 x 612"), QStringLiteral("595 x 842")}},
      {"reversed", 1, false, {0, 1, 2},
       {QStringLiteral("595 x 842"), QStringLiteral("792 x 612"), QStringLiteral("612 x 792")}},
      // Reversed, so that the tab never set up comes straight after the landscape one.
      {"only the last set up", 1, true, {0, 1, 2},
       {QStringLiteral("792 x 612"), QStringLiteral("612 x 792"), QStringLiteral("612 x 792")}},
      // The list's first tab is neither the first tab nor the one current before.
      {"the last two", 0, false, {1, 2}, {QStringLiteral("792 x 612"), QStringLiteral("595 x 842")}},
  };
  OpenThreeDrawings();
  // The recorded requests are not cleared between cases, so the expected number goes up by one
  // with each. The jobs are compared with a count taken just before Enter for the same reason.
  std::size_t asks = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GetConfiguration()->ReversePrintOrder = c.reverse;
    CPrint3Command& print = StartPrint();
    // Tab 1 was set to landscape in the two cases before this one, yet portrait is expected here.
    // A page set up on a tab thus lasts only as long as the print command it was made in.
    if (c.onlyLastSetUp) {
      // The last tab alone: landscape letter.
      ASSERT_TRUE(print.SelectPrintTab(2));
      m_dialogs.paperName = QStringLiteral("Letter");
      m_dialogs.landscape = true;
      m_harness.Type(QStringLiteral("U"));
    } else {
      SetUpThreePages(print);
    }
    m_start.answer = c.chosen;
    m_start.alwaysOverwrite = true;
    const std::size_t jobsBefore = m_dialogs.jobs.size();
    m_harness.Type(QStringLiteral("\r"));
    ASSERT_EQ(m_start.shown.size(), ++asks);
    const BatchStartRequest& asked = m_start.shown.back();
    EXPECT_EQ(asked.names, ThreePaths());
    // Both ways of setting up leave tab 2 selected, so the question opens on it in every case,
    // although the case before ended with its own first tab current.
    EXPECT_EQ(asked.initial, 2);
    EXPECT_TRUE(asked.folderControls) << "a PDF is a file";
    ASSERT_TRUE(print.IsPrintingTabList());
    // One tab a step: the first at the next tick, each next one a second later.
    m_harness.AdvanceTimers(1);
    EXPECT_EQ(m_dialogs.jobs.size(), jobsBefore + 1);
    // One millisecond short of the second. The count must not move here and must move with the
    // single millisecond after it, which pins the wait from both sides.
    m_harness.AdvanceTimers(999);
    EXPECT_EQ(m_dialogs.jobs.size(), jobsBefore + 1) << "the next tab waits its second";
    m_harness.AdvanceTimers(1);
    EXPECT_EQ(m_dialogs.jobs.size(), jobsBefore + 2);
    if (c.chosen.size() == 3) {
      m_harness.AdvanceTimers(1000);
      EXPECT_EQ(m_dialogs.jobs.size(), jobsBefore + 3);
    }
    // All tabs are printed but the list is still running. One more step, a second later, ends it,
    // and only then is the PDF looked for.
    EXPECT_TRUE(print.IsPrintingTabList());
    m_harness.AdvanceTimers(1000);
    EXPECT_FALSE(print.IsPrintingTabList());
    // Named after the first tab chosen, whatever the order of printing.
    const QString pdf = QDir(m_plotDir.path()).filePath(QStringLiteral("Plan.pdf"));
    // Tabs 0 and 1 are both called Plan, so every case gives this same file name, and each case
    // writes over the PDF of the one before. In one file for all tabs the folder is not added to
    // the name.
    ASSERT_TRUE(QFile::exists(pdf)) << print.GetLastResult().toStdString();
    int pages = 0;
    EXPECT_EQ(PdfPageSizes(pdf, pages), c.sizes);
    EXPECT_EQ(pages, int(c.chosen.size()));
    EXPECT_EQ(m_harness.Document().GetDrawingTabs().GetCurrentIndex(), c.chosen.front())
        << "the list's first tab is current again";
    // Ends the command, so that the next case starts a new one without the pages set up here.
    m_harness.PressEscape();
  }
}

TEST_F(BatchPrintTest, WithoutMultiPageEachTabIsItsOwnFileAndEscapeStopsTheRest) {
  OpenThreeDrawings();
  GetConfiguration()->PDFMultiPage = 0;
  CPrint3Command& print = StartPrint();
  // All three tabs; the answer stays in place for the second Enter further down.
  m_start.answer = std::vector<int>{0, 1, 2};
  // Not expected to be used: the check that `asked` is empty shows whether the command ever got
  // this far.
  m_dialogs.fileExists = PrintCommandDialogs::FileExists::kRename;
  m_harness.Type(QStringLiteral("\r"));
  // Four steps for three tabs: the first after one millisecond, two more a second apart, and the
  // last one to finish the list.
  for (int step = 0; step < 4; ++step)
    m_harness.AdvanceTimers(step == 0 ? 1 : 1000);
  EXPECT_FALSE(print.IsPrintingTabList());
  const QDir plots(m_plotDir.path());
  // Each Plan is named after its folder too: neither asks to overwrite the other's.
  EXPECT_EQ(plots.entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name),
            (QStringList{QStringLiteral("Plan (north).pdf"), QStringLiteral("Plan (south).pdf"),
                         QStringLiteral("Site.pdf")}));
  EXPECT_TRUE(m_dialogs.asked.isEmpty()) << qPrintable(m_dialogs.asked.join(u'\n'));

  // Escape in the middle of a multi-page list: asked, and on Yes no half file.
  GetConfiguration()->PDFMultiPage = 1;
  tv::ScriptedMessageBoxService boxes;
  tv::MessageBoxServiceScope boxScope(boxes);
  // Makes sure that a Plan.pdf found at the end could only come from the run that is stopped
  // below.
  QFile::remove(plots.filePath(QStringLiteral("Plan.pdf")));
  m_harness.Type(QStringLiteral("\r"));
  // One tab has been printed into the shared PDF and two are still to come, so Escape falls in the
  // middle of the file.
  m_harness.AdvanceTimers(1);
  boxes.QueueAnswer(IDNO);
  m_harness.PressEscape();
  EXPECT_TRUE(print.IsPrintingTabList()) << "No goes on";
  boxes.QueueAnswer(IDYES);
  m_harness.PressEscape();
  ASSERT_GE(boxes.Shown().size(), 2u);
  EXPECT_EQ(boxes.Shown()[0].text, QStringLiteral("Abort Print?"));
  // Lets another step of the list come due before looking, so the checks also show that the
  // remaining tabs do not start after the Yes.
  m_harness.AdvanceTimers(1000);
  EXPECT_FALSE(print.IsPrintingTabList());
  EXPECT_FALSE(QFile::exists(plots.filePath(QStringLiteral("Plan.pdf"))));
  EXPECT_TRUE(print.GetLastResult().startsWith(QStringLiteral("Print aborted"))) << print.GetLastResult().toStdString();
  EXPECT_EQ(m_harness.Processor().GetCurrentCommand(), &print) << "the command stays";
  // The Escape answered with Yes stopped only the list. This one finds nothing printing and ends
  // the command.
  m_harness.PressEscape();
}

TEST_F(BatchPrintTest, CancelAtTheStartQuestionPrintsNothing) {
  OpenThreeDrawings();
  CPrint3Command& print = StartPrint();
  m_start.answer.reset();
  m_harness.Type(QStringLiteral("\r"));
  EXPECT_EQ(m_start.shown.size(), 1u);
  EXPECT_FALSE(print.IsPrintingTabList());
  // Three tabs and the closing step need just over three seconds. Five would show a timer that was
  // started in spite of the Cancel.
  m_harness.AdvanceTimers(5000);
  EXPECT_TRUE(m_dialogs.jobs.empty());
  EXPECT_TRUE(QDir(m_plotDir.path()).entryList(QDir::Files).isEmpty());
  m_harness.PressEscape();
}

TEST_F(BatchPrintTest, TheStartDialogAnswersTheTabsChosen) {
  BatchStartRequest request;
  request.names = {QStringLiteral("/work/north/Plan.zqd"), QStringLiteral("Layout1 (disabled)"),
                   QStringLiteral("Layout2")};
  // Runs parallel to the names, one flag for each row. The same request serves all the blocks
  // below, and the dialog writes the choice into it.
  request.disabled = {false, true, false};
  request.initial = 0;
  request.folderControls = false;
  request.layouts = true;
  request.copies = 1;
  request.plotFolder = m_plotDir.path();
  {
    CBatchPrintStartMsg dialog(request);
    QListWidget* list = dialog.List();
    EXPECT_TRUE(list->item(0)->text().startsWith(QStringLiteral("Plan")));
    EXPECT_EQ(list->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_FALSE(list->item(0)->icon().isNull());
    list->item(1)->setSelected(true);
    EXPECT_FALSE(list->item(1)->isSelected()) << "a disabled layout cannot be selected";
    // Takes the selection off the drawing and puts it on the layouts that can be printed. Row 1 is
    // disabled and left out, so only position 2 is chosen.
    dialog.SelectLayoutTabs();
    EXPECT_FALSE(list->item(0)->isSelected());
    EXPECT_TRUE(list->item(2)->isSelected());
    dialog.PrintSelected();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(request.chosen, (std::vector<int>{2}));
    const auto* collate = dialog.findChild<QCheckBox*>();
    ASSERT_NE(collate, nullptr);
  }
  {
    CBatchPrintStartMsg dialog(request);
    dialog.PrintAll();
    EXPECT_EQ(request.chosen, (std::vector<int>{0, 1, 2})) << "Print All takes the disabled ones too";
  }
  {
    // Nothing selected: told, and the dialog stays.
    tv::ScriptedMessageBoxService boxes;
    tv::MessageBoxServiceScope boxScope(boxes);
    CBatchPrintStartMsg dialog(request);
    // The dialog may open with the initial row selected, so the selection is cleared to get to the
    // empty case.
    dialog.List()->clearSelection();
    dialog.PrintSelected();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, QStringLiteral("No tabs are selected."));
  }
  {
    // A plot file folder that cannot be made is refused.
    QFile blocker(m_plotDir.filePath(QStringLiteral("file")));
    // A plain file now has the name that "file/sub" needs as a folder. Making the folder fails for
    // any user, whereas taking away rights would not stop an administrator.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    request.folderControls = true;
    request.plotFolder = m_plotDir.filePath(QStringLiteral("file/sub"));
    tv::ScriptedMessageBoxService boxes;
    tv::MessageBoxServiceScope boxScope(boxes);
    CBatchPrintStartMsg dialog(request);
    dialog.PrintAll();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_TRUE(boxes.Shown()[0].text.startsWith(QStringLiteral("The plot file folder cannot be used:")));
    // An earlier block left 0, 1 and 2 in this request. A refusal must not leave an old choice
    // behind that a caller could print.
    EXPECT_TRUE(request.chosen.empty());
  }
}

// Drawings of one title (of two kinds, or one name in two folders, even two
// folders of one name) and the layout tabs of a drawing: the start list
// tells each drawing apart, and a print of every tab into a file each names
// each file after its own drawing and layout, so that none asks to
// overwrite another's; the list's first tab is current afterwards.
TEST_F(BatchPrintTest, TabsOfOneTitleAreToldApartInTheListAndEachPrintsIntoAFileOfItsOwn) {
  // Each pair needs a different means to be told apart: the extension for day1, the last folder
  // for north and south, and two folders for /a/x and /b/x, where the last is the same. Site is
  // unique and needs nothing.
  const QStringList paths{QStringLiteral("/work/day1.dxf"),       QStringLiteral("/work/day1.dwg"),
                          QStringLiteral("/work/north/Plan.zqd"), QStringLiteral("/work/south/Plan.zqd"),
                          QStringLiteral("/a/x/Plan.zqd"),        QStringLiteral("/b/x/Plan.zqd"),
                          QStringLiteral("/work/Site.zqd")};
  CVantroDoc& document = m_harness.Document();
  document.SetDrawingName(paths[0]);
  for (int i = 0; i < paths.size(); ++i) {
    if (i > 0)
      document.AddTab(paths[i], true);
    m_harness.Objects().Add(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(100.0 * (i + 1), 50), 0, RGB(0, 0, 0), 0, 0));
    document.InvalidateExtents();
  }
  // Site's two layouts; the second one's name holds a folder separator.
  for (const char* layout : {"Sheet1", "Sheet/2"}) {
    CDrawObjectArray objects;
    objects.Add(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(10, 5), 0, RGB(0, 0, 0), 0, 0));
    document.AddStoredLayout(QString::fromLatin1(layout), QString(), objects, false);
  }
  CDrawingTabs& tabs = document.GetDrawingTabs();
  // Seven drawings and two layouts. Adding a stored layout does not make it current, so Site, at
  // index 6, still is.
  ASSERT_EQ(tabs.GetCount(), 9);
  ASSERT_EQ(tabs.GetCurrentIndex(), 6);

  GetConfiguration()->PDFMultiPage = 0;
  CPrint3Command& print = StartPrint();
  m_start.answer = std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8};
  m_dialogs.fileExists = PrintCommandDialogs::FileExists::kCancel;
  m_harness.Type(QStringLiteral("\r"));
  ASSERT_EQ(m_start.shown.size(), 1u);
  // A copy, because the dialog below works on the request it is given and the recorded one should
  // stay as it was asked.
  BatchStartRequest asked = m_start.shown.back();
  {
    CBatchPrintStartMsg dialog(asked);
    QStringList drawings;
    // Rows 0 to 6 are the drawings; the two layouts after them are not compared. A set drops equal
    // texts, so equal sizes mean that all seven differ.
    for (int i = 0; i < 7; ++i)
      drawings << dialog.List()->item(i)->text();
    EXPECT_EQ(drawings.size(), QSet<QString>(drawings.begin(), drawings.end()).size()) << qPrintable(drawings.join(u'|'));
    EXPECT_TRUE(drawings[0].startsWith(QStringLiteral("day1.dxf"))) << qPrintable(drawings[0]);
    EXPECT_TRUE(drawings[1].startsWith(QStringLiteral("day1.dwg"))) << qPrintable(drawings[1]);
  }
  // Nine tabs and the closing step take ten rounds. The loop stops as soon as the list is done,
  // and the limit of twelve keeps a list that never ends from hanging the test.
  for (int step = 0; step < 12 && print.IsPrintingTabList(); ++step)
    m_harness.AdvanceTimers(step == 0 ? 1 : 1000);
  ASSERT_FALSE(print.IsPrintingTabList());
  EXPECT_TRUE(m_dialogs.asked.isEmpty()) << "asked to overwrite " << qPrintable(m_dialogs.asked.join(u'|'));
  // Nine tabs, nine files. The folder is added only where two drawings would share a name, and a
  // layout follows its drawing's name after an underscore, with the slash in "Sheet/2" turned into
  // one as well. Sorting minds the letter case, so day1 comes after the capitals.
  EXPECT_EQ(QDir(m_plotDir.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name),
            (QStringList{QStringLiteral("Plan (a-x).pdf"), QStringLiteral("Plan (b-x).pdf"),
                         QStringLiteral("Plan (north).pdf"), QStringLiteral("Plan (south).pdf"),
                         QStringLiteral("Site.pdf"), QStringLiteral("Site_Sheet1.pdf"),
                         QStringLiteral("Site_Sheet_2.pdf"), QStringLiteral("day1.dwg.pdf"),
                         QStringLiteral("day1.dxf.pdf")}))
      << print.GetLastResult().toStdString();
  EXPECT_EQ(tabs.GetCurrentIndex(), 0) << "the list's first tab is current again";
  m_harness.PressEscape();
}

TEST_F(BatchPrintTest, SelectionPrintCommandsPrintOnlyTheHighlightedObjects) {
  // Two lines far apart; the short one is selected.
  m_harness.Objects().Add(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(10, 0), 0, RGB(0, 0, 0), 0, 0));
  m_harness.Objects().Add(std::make_unique<CLine>(CFPoint(500, 500), CFPoint(1000, 900), 0, RGB(0, 0, 0), 0, 0));
  m_harness.Document().InvalidateExtents();
  for (const quint32 id : {CommandIds::kDotX10, CommandIds::kSlashSELPRINT}) {
    SCOPED_TRACE(id);
    // Highlighted for each command in turn, before it is sent, because the command prints what is
    // highlighted when it starts.
    m_harness.Objects()[0]->SetHighlighted(true);
    m_harness.SendMenuId(id);
    m_harness.ProcessEvents();
    CCommand* running = m_harness.Processor().GetCurrentCommand();
    auto* print = dynamic_cast<CPrint3Command*>(running);
    ASSERT_NE(print, nullptr) << (running ? typeid(*running).name() : "no command");
    // The selected line is 10 units long and the page leaves 8 inches between its margins, so the
    // scale checked below is 1.25 units an inch. Fitting the whole drawing, 1000 units wide, would
    // give about 125.
    EXPECT_TRUE(print->IsSelectionPrint());
    // The flag serves one print only. Left set, it would turn the plain print at the end of this
    // test into a selection print too.
    EXPECT_FALSE(IsPrintSelectionFlagSet()) << "taken by the print command";
    // Fitted to the selection: ten units over the printable width.
    EXPECT_NEAR(print->Placement().GetPrintScale(), 10.0 / 8.0, 0.01);
    m_harness.PressEscape();
    // The run takes the highlighted objects only.
    for (const bool selectionOnly : {true, false}) {
      PrintRunOptions options;
      options.selectionOnly = selectionOnly;
      CPrintPlacement everything;
      everything.SetPage({8.5, 11}, {0.25, 0.25, 0.25, 0.25});
      // The page is fitted to both lines in either pass. The count of 1 against 2 is then due to
      // the option alone and not to a line lying off the paper.
      everything.FitToPaper(CFRect(0, 0, 1000, 900));
      const PrintRunResult run = PrintToPdf(m_harness.Document(), everything, m_plotDir.filePath(QStringLiteral("Sel.pdf")),
                                            72, {}, {}, options);
      ASSERT_TRUE(run.ok) << run.message.toStdString();
      EXPECT_EQ(run.objectsDrawn, selectionOnly ? 1 : 2);
    }
  }
  // Without the flag the whole drawing prints.
  m_harness.TypeCommand(QStringLiteral("DP"));
  auto* print = dynamic_cast<CPrint3Command*>(m_harness.Processor().GetCurrentCommand());
  ASSERT_NE(print, nullptr);
  EXPECT_FALSE(print->IsSelectionPrint());
  m_harness.PressEscape();
  // ".X11" only sets the flag; its end takes the highlight away.
  m_harness.Objects()[0]->SetHighlighted(true);
  m_harness.SendMenuId(CommandIds::kDotX11);
  EXPECT_TRUE(IsPrintSelectionFlagSet());
  m_harness.PressEscape();
  EXPECT_FALSE(m_harness.Objects()[0]->IsHighlighted());
  // ".X11" leaves the flag set for a later print to take. It is shared by the whole program, so it
  // is cleared here to keep the next test's print from becoming a selection print.
  SetPrintSelectionFlag(false);
}

// The options dialog over three drawings, the middle one current.
class BatchOptionsDialogTest : public BatchPrintTest {
protected:
  // Call OpenThreeDrawings first, since the record of tab 1 is read here. `current` and `edited`
  // must speak of the same drawing, and `names` and `tabs` run parallel.
  BatchOptionsSetup ThreeDrawingSetup() {
    BatchOptionsSetup setup;
    setup.names = ThreePaths();
    setup.tabs = {0, 1, 2};
    setup.current = 1;
    setup.edited = m_harness.Document().GetDrawingTabs().GetBPS(1);
    setup.settingsNames = {QStringLiteral("A3 Landscape"), QStringLiteral("Default"), QStringLiteral(" ")};
    setup.colorMaps = {QStringLiteral(" "), QStringLiteral("Pens")};
    setup.printers = {QStringLiteral("Office Laser"), QStringLiteral("ZNW PDF Writer")};
    setup.livePrinter = QStringLiteral("Office Laser");
    return setup;
  }
  // Finds a box by its exact label, with the colon where there is one, at any depth in the dialog.
  // An unknown label fails the test and gives null.
  static QCheckBox* Box(QWidget& dialog, const QString& text) {
    for (QCheckBox* box : dialog.findChildren<QCheckBox*>()) {
      if (box->text() == text)
        return box;
    }
    ADD_FAILURE() << "no box " << text.toStdString();
    return nullptr;
  }
  static void Select(CBatchPrintOptionsDlg& dialog, std::initializer_list<int> rows) {
    // Clears first and then adds row by row, so the dialog sees a series of changes. If it holds
    // parameters not yet applied, its question comes up within this call and the answer must be
    // queued beforehand.
    dialog.List()->clearSelection();
    for (const int row : rows)
      dialog.List()->item(row)->setSelected(true);
  }
};

TEST_F(BatchOptionsDialogTest, ApplyingCopiesTheParametersToTheSelectedDrawingsEachKeepingItsName) {
  OpenThreeDrawings();
  int sounds = 0;
  const PlaySoundFn previous = SetSoundPlayer([&sounds](int) { ++sounds; });
  tv::ScriptedMessageBoxService boxes;
  tv::MessageBoxServiceScope boxScope(boxes);
  CBatchPrintOptionsDlg dialog(m_harness.Document().GetDrawingTabs(), ThreeDrawingSetup());
  // Tab 1 is the current one in the set-up, so the title names the southern Plan, with its folder
  // because the name alone would not tell it from the other.
  EXPECT_EQ(dialog.Group()->title(), QStringLiteral("Job File Parameters for <Plan.zqd   (/work/south)> "));
  EXPECT_TRUE(dialog.windowTitle().startsWith(QStringLiteral("Batch Print Options  < ")));
  Select(dialog, {});
  EXPECT_EQ(dialog.Group()->title(), QStringLiteral("Job File Parameters for <<None>> "));
  Select(dialog, {0, 1, 2});
  EXPECT_EQ(dialog.Group()->title(), QStringLiteral("Job File Parameters for <<Multiple Files>> "));
  // click() sends the clicked signal as a mouse does, whereas setChecked() would not, and the
  // dialog's answer to a user's click is what counts here.
  Box(dialog, QStringLiteral("Use Override Parameters"))->click();
  Box(dialog, QStringLiteral("Fit"))->click();
  Box(dialog, QStringLiteral("Copies:"))->click();
  dialog.findChild<QLineEdit*>(QStringLiteral("Copies"))->setText(QStringLiteral("3"));
  ASSERT_TRUE(dialog.Apply());
  // One sound for the whole Apply, not one for each of the three drawings.
  EXPECT_EQ(sounds, 1);
  CDrawingTabs& tabs = m_harness.Document().GetDrawingTabs();
  for (int i = 0; i < 3; ++i) {
    const CBatchPrintSettings& stored = tabs.GetBPS(i);
    EXPECT_EQ(stored.Filename, ThreePaths()[i]);
    EXPECT_EQ(stored.UseOverrideParams, 1);
    EXPECT_EQ(stored.Fit, 1);
    EXPECT_EQ(stored.UseCopies, 1);
    EXPECT_EQ(stored.Copies, 3);
  }
  // Print To File takes the copies away.
  Box(dialog, QStringLiteral("Print To File"))->click();
  // The three drawings are still selected, and the records stored above keep their copies; only
  // the controls change until the next Apply.
  EXPECT_FALSE(Box(dialog, QStringLiteral("Copies:"))->isChecked());
  EXPECT_FALSE(dialog.findChild<QLineEdit*>(QStringLiteral("Copies"))->isEnabled());
  EXPECT_FALSE(Box(dialog, QStringLiteral("Collate"))->isEnabled());
  // A scale that is no number: told, nothing stored.
  Box(dialog, QStringLiteral("Scale:"))->click();
  dialog.findChild<QLineEdit*>(QStringLiteral("Scale"))->setText(QStringLiteral("1:4x"));
  EXPECT_FALSE(dialog.Apply());
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_TRUE(boxes.Shown()[0].text.startsWith(QStringLiteral("The scale must be a number above 0")));
  // Print To File was ticked as well when Apply was refused, and it is still 0 in the record. The
  // check comes before any storing, so no part of the parameters gets through.
  EXPECT_EQ(tabs.GetBPS(0).UseScale, 0);
  EXPECT_EQ(tabs.GetBPS(0).PrintToFile, 0);
  SetSoundPlayer(previous);
}

TEST_F(BatchOptionsDialogTest, MovingAskingAndSavingTheJob) {
  OpenThreeDrawings();
  int sounds = 0;
  const PlaySoundFn previous = SetSoundPlayer([&sounds](int) { ++sounds; });
  tv::ScriptedMessageBoxService boxes;
  tv::MessageBoxServiceScope boxScope(boxes);
  ScriptedFileDialogService files;
  FileDialogServiceScope fileScope(files);
  CBatchPrintOptionsDlg dialog(m_harness.Document().GetDrawingTabs(), ThreeDrawingSetup());
  // Up on the first drawing moves nothing and still sounds.
  Select(dialog, {0});
  dialog.MoveUp();
  EXPECT_EQ(dialog.Names(), ThreePaths());
  EXPECT_EQ(sounds, 1);
  // Row 0 changes places with row 1. The tabs themselves do not move: the dialog keeps its own
  // order, and 1, 0, 2 says which tab each row stands for.
  dialog.MoveDown();
  EXPECT_EQ(dialog.Names()[1], ThreePaths()[0]);
  EXPECT_EQ(dialog.TabIndexes(), (std::vector<int>{1, 0, 2}));
  Select(dialog, {0, 2});
  dialog.MoveUp();
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].text, QStringLiteral("Only one tab can be moved at a time."));
  // A change, then another drawing: the question; No discards.
  Select(dialog, {2});
  // Row 2 was not part of the move and still stands for tab 2, which is why the discarded change
  // is looked for in that tab's record.
  Box(dialog, QStringLiteral("Use Override Parameters"))->click();
  EXPECT_TRUE(dialog.IsModified());
  // Has to be in the queue before the selection changes, because the question comes up while
  // Select is running.
  boxes.QueueAnswer(IDNO);
  Select(dialog, {1});
  ASSERT_EQ(boxes.Shown().size(), 2u);
  EXPECT_EQ(boxes.Shown()[1].text,
            QStringLiteral("Some parameters have been modifed. Apply changes or discard?\n\nYes = Apply\nNo = Discard"));
  EXPECT_FALSE(dialog.IsModified());
  EXPECT_EQ(m_harness.Document().GetDrawingTabs().GetBPS(2).UseOverrideParams, 0);
  // The job: a folder that does not exist is told, with no sound.
  const int soundsBefore = sounds;
  // The moves above have sounded already, so the sound is measured from a count taken just before:
  // none for the failed save and exactly one for the good one.
  files.QueueAnswer(m_jobDir.filePath(QStringLiteral("gone/Job.zqj")));
  EXPECT_FALSE(dialog.SaveJobFile());
  EXPECT_EQ(sounds, soundsBefore);
  EXPECT_TRUE(boxes.Shown().back().text.startsWith(QStringLiteral("Error writing to: ")));
  files.QueueAnswer(m_jobDir.filePath(QStringLiteral("Job")));
  EXPECT_TRUE(dialog.SaveJobFile());
  EXPECT_EQ(sounds, soundsBefore + 1);
  EXPECT_EQ(files.Requests().back().title, QStringLiteral("Save Job File"));
  QStringList names;
  // The file is read back to see the order it was written in: south, north, Site, as the rows
  // stand after the move, and not as the tabs do.
  ASSERT_TRUE(ReadJobFile(m_harness.Document().GetDrawingTabs(), m_jobDir.filePath(QStringLiteral("Job.zqj")), names));
  EXPECT_EQ(names, dialog.Names()) << "in the dialog's order";
  EXPECT_TRUE(dialog.windowTitle().endsWith(QStringLiteral("< Job.zqj >")));
  SetSoundPlayer(previous);
}

TEST_F(BatchOptionsDialogTest, BOpensTheOptionsAndItsPrintDrawingsPrintsTheTabs) {
  OpenThreeDrawings();
  CPrint3Command& print = StartPrint();
  // Closes as if the user had pressed the dialog's print button with every tab selected. No start
  // answer is set, and that would cancel, so a list that runs afterwards can only have been
  // started from here.
  m_start.options = [](CDrawingTabs&, const BatchOptionsSetup& setup) {
    BatchOptionsAnswer answer;
    answer.accepted = true;
    answer.closingCommand = CBatchPrintOptionsDlg::kPrintDrawings;
    answer.selected = setup.tabs;
    return answer;
  };
  m_harness.Type(QStringLiteral("B"));
  ASSERT_EQ(m_start.optionsShown.size(), 1u);
  EXPECT_EQ(m_start.optionsShown[0].names, ThreePaths());
  EXPECT_EQ(m_start.optionsShown[0].current, 2);
  EXPECT_TRUE(m_start.optionsShown[0].pdf);
  ASSERT_TRUE(print.IsPrintingTabList());
  m_harness.AdvanceTimers(1);
  // Three seconds in one call cover the other two tabs and the closing step, since each timer due
  // within the span gets its turn.
  m_harness.AdvanceTimers(3000);
  EXPECT_FALSE(print.IsPrintingTabList());
  int pages = 0;
  PdfPageSizes(QDir(m_plotDir.path()).filePath(QStringLiteral("Plan.pdf")), pages);
  // Without pdfinfo the page count stays 0 and is left unchecked, while the rest of the test still
  // runs.
  if (!QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty()) {
    EXPECT_EQ(pages, 3);
  }
  m_harness.PressEscape();
}

}  // namespace batch_print_test
