// The job file commands through the harness: the open drawing tabs saved as
// a job come back in the same tabs in the same order; a missing drawing is
// shown in the job file list, found by "Browse" or skipped and named; a
// damaged job file opens nothing and changes no setting; "Save All" of the
// save dialog saves every tab where its prompt says, with the job.
#include "support/DialogAnswer.h"
#include "support/ProgramHarness.h"

#include "app/BatchPrintSettings.h"
#include "app/CDrawingTabs.h"
#include "app/CVantroDoc.h"
#include "config/CConfiguration.h"
#include "config/Settings.h"
#include "controls/CZephYesNoToAllDialog.h"
#include "controls/FileDialogService.h"
#include "commands/DrawingCommandServices.h"
#include "drawing/ui/JobFileCommands.h"
#include "drawing/ui/JobFileValidateDlg.h"
#include "drawing/ui/MergeSaveAllDialogs.h"
#include "drawing/NativeDrawingFile.h"
#include "entities/CLine.h"
#include "commands/CMacroProcessor.h"
#include "platform/MessageBoxService.h"
#include "platform/Registry.h"
#include "util/RegistryValues.h"
#include "util/UtilServices.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <deque>
#include <functional>

namespace job_file_commands_test {

// Answers the job file list when it opens: each step gets the dialog.
class JobListScript {
public:
  using Step = std::function<void(CJobFileValidateDlg&)>;
  // The job list is modal: the typed command does not return until the list closes. A timer still
  // fires inside the dialog's event loop, which gives the test a way to act on it. The handler
  // captures this, so the object has to stay where it is.
  JobListScript() {
    QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
    m_timer.start(1);
  }
  // Steps are used first in, first out, one for each dialog. Queue the step before typing the
  // command: Poll leaves a dialog alone when no step is waiting, and the command would then go on
  // waiting for its list.
  void Then(Step step) { m_steps.push_back(std::move(step)); }
  // Counts the lists that were given a step, not those that opened while the queue was empty.
  [[nodiscard]] int Opened() const { return m_opened; }
  [[nodiscard]] const QStringList& Lines() const { return m_lines; }
  [[nodiscard]] const QString& Status() const { return m_status; }

  // A failed assertion returns from Press alone; the step that called it carries on with its next
  // line.
  static void Press(CJobFileValidateDlg& dialog, int id) {
    auto* button = qobject_cast<QAbstractButton*>(dialog.Item(id));
    ASSERT_NE(button, nullptr) << id;
    ASSERT_TRUE(button->isEnabled()) << id;
    button->click();
  }
  // Returns the rows as displayed, including a "<not found>" mark. The result is also empty when
  // the list control does not exist.
  static QStringList ListLines(CJobFileValidateDlg& dialog) {
    QStringList lines;
    auto* list = qobject_cast<QListWidget*>(dialog.Item(CJobFileValidateDlg::kList));
    for (int i = 0; list && i < list->count(); ++i)
      lines.append(list->item(i)->text());
    return lines;
  }

private:
  void Poll() {
    // The cast gives null when no modal widget is open or when another kind is on top, such as a
    // message box. The check against m_last keeps a list that stays open from using up a second
    // step.
    auto* dialog = qobject_cast<CJobFileValidateDlg*>(QApplication::activeModalWidget());
    if (dialog == nullptr || dialog == m_last || m_steps.empty())
      return;
    // Set before the step runs, because a step may start an event loop of its own in which the
    // timer ticks again. That nested call then finds the same dialog and returns.
    m_last = dialog;
    ++m_opened;
    // Rows and status are copied before the step can change them, so Lines() and Status() tell how
    // the list looked when it opened, even after the dialog is gone.
    m_lines = ListLines(*dialog);
    m_status = dialog->GetItemText(CJobFileValidateDlg::kStatus);
    // Taken out of the queue before it is called, so the running step does not depend on the
    // queue's storage.
    Step step = std::move(m_steps.front());
    m_steps.pop_front();
    step(*dialog);
  }

  QTimer m_timer;
  std::deque<Step> m_steps;
  // Becomes null when the dialog is destroyed. With a plain pointer, a later dialog created at the
  // same address would be taken for the one already answered.
  QPointer<CJobFileValidateDlg> m_last;
  int m_opened = 0;
  QStringList m_lines;
  QString m_status;
};

// Here too the member order matters: the test registry and its scope stand before the harness, so
// they are in place when it is built and outlive it. The scopes for file dialogs and message boxes
// follow the services they refer to.
class JobFileCommandsTest : public ::testing::Test {
protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so no test works with an invalid
    // folder.
    ASSERT_TRUE(m_folder.isValid());
    // Both folders end in a slash; the tests compare with that form, for instance the initial
    // folder of the save dialog.
    m_harness.Set(&CConfiguration::DrawingPath, m_folder.path() + QLatin1Char('/'));
    m_harness.Set(&CConfiguration::JobPath, m_folder.path() + QLatin1Char('/'));
    m_harness.Set(&CConfiguration::LockPath, 1);
    WriteRegInt(QStringLiteral("DontWantDialogWarnings"), QStringLiteral("DWGLoadOptions"), 1);
    WriteRegInt(QStringLiteral("DontWantDialogWarnings"), QStringLiteral("DWGSaveOptions"), 1);
  }

  [[nodiscard]] QString PathOf(const QString& name) const { return m_folder.filePath(name); }
  CVantroDoc& Document() { return m_harness.Document(); }
  CDrawingTabs& Tabs() { return Document().GetDrawingTabs(); }

  // One line whose start x tells the drawing.
  void AddMark(double x) {
    // The commit also leaves the drawing modified, which the save tests use to get a tab that
    // needs saving.
    DrawingTransaction add = Document().BeginTransaction(kUndoAdd);
    add.Add(std::make_unique<CLine>(CFPoint(x, 0), CFPoint(x, 1), 0, 0, 0, 0));
    add.Commit();
  }
  // Reads the current tab alone, so switch to the wanted tab first. Erased objects and objects
  // without points are passed over. A drawing given AddMark(1) and then AddMark(11) yields {1,
  // 11}.
  std::vector<double> Marks() {
    std::vector<double> marks;
    for (const auto& object : m_harness.Objects()) {
      std::vector<CFPoint> points;
      object->GetPolyline(points, 0);
      if (!object->IsErased() && !points.empty())
        marks.push_back(points[0].x);
    }
    return marks;
  }

  // Drawings saved under the names, each in a tab of its own, in this order.
  void OpenSavedDrawings(const QStringList& names) {
    // The first name uses the tab that is already open and the others add one each, so call this
    // with a single empty drawing. Three names then give three tabs with the marks 1, 2 and 3, and
    // the last one is current.
    for (qsizetype i = 0; i < names.size(); ++i) {
      if (i > 0)
        Document().AddTab(PathOf(names[i]), true);
      AddMark(double(i + 1));
      // Queued before the command is typed, because "DS" asks for the file while TypeCommand is
      // still running.
      m_dialogs.QueueAnswer(PathOf(names[i]));
      m_harness.TypeCommand(QStringLiteral("DS"));
      ASSERT_TRUE(QFile::exists(PathOf(names[i]))) << names[i].toStdString();
    }
  }

  // The file of every drawing tab, in tab order.
  QStringList TabFiles() { return Tabs().GetDrawingTabNames(); }

  // Each tab shows its own drawing: the mark of its position in names.
  void ExpectMarks(const QStringList& names, const std::vector<double>& marks) {
    // marks[i] belongs to names[i], not to a tab position. After a skipped drawing, {a, b} with
    // {1, 3} is right, since b was the third one saved.
    for (qsizetype i = 0; i < names.size(); ++i) {
      const int index = Tabs().FindTab(PathOf(names[i]));
      ASSERT_GE(index, 0) << names[i].toStdString();
      // Switches only when the wanted tab is not already current. The helper leaves the last
      // checked tab current.
      if (index != Tabs().GetCurrentIndex())
        Document().SwitchDrawingTab(Tabs().GetCurrentIndex(), index);
      EXPECT_EQ(Marks(), std::vector<double>{marks[size_t(i)]}) << names[i].toStdString();
    }
  }

  // The answer has to be waiting before the command opens its dialog; the same goes for LoadJob.
  void SaveJob(const QString& path) {
    m_dialogs.QueueAnswer(path);
    m_harness.TypeCommand(QStringLiteral("JS"));
  }
  void LoadJob(const QString& path) {
    m_dialogs.QueueAnswer(path);
    m_harness.TypeCommand(QStringLiteral("JL"));
  }
  // Leaves one tab with an empty drawing, the state from which OpenSavedDrawings must start.
  void CloseAll() { GetDrawingCommandServices().ClearDrawings(Document(), true); }

  // The marks of the drawing in a file, in its order; empty when unreadable.
  static std::vector<double> MarksInFile(const QString& path) {
    // Looks at the disk and not at the open tabs, so it tells what was really saved. An empty
    // result may also mean a file that holds no lines; comparing with a non-empty list therefore
    // proves that the file is there and readable.
    NativeFileContent content;
    std::vector<double> marks;
    if (!QFileInfo::exists(path) || !ReadNativeFile(path, content))
      return marks;
    for (const auto& object : content.objects) {
      std::vector<CFPoint> points;
      object->GetPolyline(points, 0);
      if (!points.empty())
        marks.push_back(points[0].x);
    }
    return marks;
  }

  void WriteFile(const QString& path, const QByteArray& bytes) {
    // Opening for writing replaces former contents. The bytes are flushed when the file object
    // closes at the end of the function.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }

  QTemporaryDir m_folder;
  tv::Registry m_registry;
  tv::RegistryScope m_registryScope{m_registry};
  ProgramHarness m_harness;
  ScriptedFileDialogService m_dialogs;
  FileDialogServiceScope m_dialogScope{m_dialogs};
  tv::ScriptedMessageBoxService m_boxes;
  tv::MessageBoxServiceScope m_boxScope{m_boxes};
};

TEST_F(JobFileCommandsTest, SavedJobReopensTheSameTabsInTheSameOrder) {
  // Not in name order: the job keeps the tabs' own order.
  const QStringList names = {QStringLiteral("c.zqd"), QStringLiteral("a.zqd"), QStringLiteral("b.zqd")};
  // c.zqd gets mark 1, a.zqd mark 2 and b.zqd mark 3, so sorting by name on the way would show in
  // both the file list and the marks.
  OpenSavedDrawings(names);
  const QStringList files = TabFiles();
  ASSERT_EQ(files, (QStringList{PathOf(names[0]), PathOf(names[1]), PathOf(names[2])}));

  const QString job = PathOf(QStringLiteral("week.zqj"));
  SaveJob(job);
  ASSERT_TRUE(QFile::exists(job));
  // Refers to an entry in the list of requests, so it is read here, before the next dialog adds to
  // that list.
  const FileDialogRequest& save = m_dialogs.Requests().back();
  EXPECT_FALSE(save.open);
  EXPECT_EQ(save.title, QStringLiteral("Save Job File"));
  EXPECT_EQ(save.filter, QStringLiteral("Trelvar Job Files (*.zqj)|*.zqj||"));
  EXPECT_EQ(save.initialFolder, m_folder.path() + QLatin1Char('/'));
  // The setting keeps the bare file name, without its folder.
  EXPECT_EQ(GetConfiguration()->JobFileName, QStringLiteral("week.zqj"));

  CloseAll();
  // One empty tab: whatever the next checks find must have come from the job.
  ASSERT_EQ(Tabs().CountDrawingTabs(), 1);
  ASSERT_TRUE(Marks().empty());
  LoadJob(job);
  const FileDialogRequest& open = m_dialogs.Requests().back();
  EXPECT_TRUE(open.open);
  EXPECT_EQ(open.title, QStringLiteral("Open Job File"));
  EXPECT_EQ(TabFiles(), files);
  ExpectMarks(names, {1, 2, 3});
  EXPECT_TRUE(m_boxes.Shown().empty());

  // "DL" of the job file opens the same set.
  CloseAll();
  m_dialogs.QueueAnswer(job);
  m_harness.TypeCommand(QStringLiteral("DL"));
  EXPECT_EQ(TabFiles(), files);
  EXPECT_TRUE(m_boxes.Shown().empty());
}

TEST_F(JobFileCommandsTest, EachTabGetsBackItsOwnBatchPrintRecord) {
  const QStringList names = {QStringLiteral("b.zqd"), QStringLiteral("a.zqd"), QStringLiteral("c.zqd")};
  OpenSavedDrawings(names);
  // Every record gets values of its own: copies 2, 3, 4 and scales 0.5, 1.0, 1.5. A record that
  // lands on the wrong tab is then noticed.
  for (qsizetype i = 0; i < names.size(); ++i) {
    CBatchPrintSettings& record = Tabs().GetBPS(Tabs().FindTab(PathOf(names[i])));
    record.UseCopies = 1;
    record.Copies = int(i) + 2;
    record.UseScale = 1;
    record.Scale = 0.5 * double(i + 1);
  }
  const QString job = PathOf(QStringLiteral("job.zqj"));
  SaveJob(job);
  CloseAll();
  LoadJob(job);
  ASSERT_EQ(TabFiles(), (QStringList{PathOf(names[0]), PathOf(names[1]), PathOf(names[2])}));
  for (qsizetype i = 0; i < names.size(); ++i) {
    const CBatchPrintSettings& record = Tabs().GetBPS(Tabs().FindTab(PathOf(names[i])));
    EXPECT_EQ(record.Copies, int(i) + 2) << names[i].toStdString();
    EXPECT_DOUBLE_EQ(record.Scale, 0.5 * double(i + 1)) << names[i].toStdString();
  }
  // Records read from a job wait in this list until their tabs take them. Empty means that none
  // was left over.
  EXPECT_TRUE(Tabs().PendingBPS().empty());

  // A job of bare file names opens the drawings with the reset records.
  CloseAll();
  const QString bare = PathOf(QStringLiteral("bare.zqj"));
  // The two-argument arg() fills both places in one pass, so a percent sign in the first path
  // cannot be taken for a place marker. The order is a then b, the reverse of the job saved above.
  WriteFile(bare, QStringLiteral("Filename = %1\r\nFilename = %2\r\n").arg(PathOf(names[1]), PathOf(names[0])).toUtf8());
  LoadJob(bare);
  ASSERT_EQ(TabFiles(), (QStringList{PathOf(names[1]), PathOf(names[0])}));
  // In the first job these two tabs had 2 and 3 copies. A 1 here shows that nothing of those
  // records was carried over.
  for (const QString& name : {names[0], names[1]})
    EXPECT_EQ(Tabs().GetBPS(Tabs().FindTab(PathOf(name))).Copies, 1) << name.toStdString();
}

TEST_F(JobFileCommandsTest, DrawingSaveToAJobNameWritesTheJobAndKeepsTheDrawing) {
  const QStringList names = {QStringLiteral("b.zqd"), QStringLiteral("a.zqd")};
  OpenSavedDrawings(names);
  // Goes to a.zqd, the last tab opened, and makes it modified, so that the check further down has
  // a state to lose.
  AddMark(9);
  const QString job = PathOf(QStringLiteral("plan.zqj"));
  // The second argument is the position of the file type; this suite uses 4 with a ".zqj" name and
  // 1 with a drawing.
  m_dialogs.QueueAnswer(job, 4);
  m_harness.TypeCommand(QStringLiteral("DS"));
  ASSERT_TRUE(QFile::exists(job));
  EXPECT_TRUE(m_boxes.Shown().empty());
  // The drawing keeps its own name and stays modified: the job is no save of it.
  EXPECT_EQ(Document().GetPathName(), PathOf(names[1]));
  EXPECT_TRUE(m_harness.IsModified());
  QStringList read;
  // Reading a job this way leaves its print records pending although no tab will be opened for
  // them, so they are cleared at once.
  ASSERT_TRUE(ReadJobForLoad(Tabs(), job, read));
  Tabs().ClearPendingBPS();
  EXPECT_EQ(read, (QStringList{PathOf(names[0]), PathOf(names[1])}));
}

TEST_F(JobFileCommandsTest, AMissingDrawingIsListedThenSkippedAndNamed) {
  const QStringList names = {QStringLiteral("a.zqd"), QStringLiteral("gone.zqd"), QStringLiteral("b.zqd")};
  OpenSavedDrawings(names);
  const QString job = PathOf(QStringLiteral("job.zqj"));
  SaveJob(job);
  CloseAll();
  // Removed after the job was written, so the job still names it.
  ASSERT_TRUE(QFile::remove(PathOf(names[1])));

  JobListScript script;
  // Press requires an enabled button, so this also checks that loading is allowed while a drawing
  // is missing.
  script.Then([](CJobFileValidateDlg& dialog) { JobListScript::Press(dialog, IDOK); });
  LoadJob(job);
  ASSERT_EQ(script.Opened(), 1);
  EXPECT_EQ(script.Lines(), (QStringList{PathOf(names[0]), PathOf(names[1]) + QStringLiteral("   <not found>"),
                                         PathOf(names[2])}));
  EXPECT_EQ(script.Status(), QStringLiteral("Job File List. Files not found - Press << Browse >> to locate."));
  EXPECT_EQ(TabFiles(), (QStringList{PathOf(names[0]), PathOf(names[2])}));
  // b.zqd now stands in the second tab but keeps mark 3, given to it as the third drawing.
  ExpectMarks({names[0], names[2]}, {1, 3});
  ASSERT_EQ(m_boxes.Shown().size(), 1u);
  EXPECT_TRUE(m_boxes.Shown()[0].text.contains(PathOf(names[1])));

  // Cancel in the list opens nothing.
  CloseAll();
  // The box about the skipped drawing is still recorded, so the cancelled load is measured against
  // this count and must add nothing.
  const size_t shown = m_boxes.Shown().size();
  script.Then([](CJobFileValidateDlg& dialog) { JobListScript::Press(dialog, IDCANCEL); });
  LoadJob(job);
  EXPECT_EQ(script.Opened(), 2);
  EXPECT_EQ(Tabs().CountDrawingTabs(), 1);
  EXPECT_TRUE(Marks().empty());
  EXPECT_EQ(m_boxes.Shown().size(), shown);
}

TEST_F(JobFileCommandsTest, BrowseFindsMovedDrawingsAndUpdateWritesTheJob) {
  const QStringList names = {QStringLiteral("a.zqd"), QStringLiteral("b.zqd")};
  OpenSavedDrawings(names);
  const QString job = PathOf(QStringLiteral("job.zqj"));
  SaveJob(job);
  CloseAll();
  // The drawings moved to a folder of their own, deeper than before.
  ASSERT_TRUE(QDir(m_folder.path()).mkpath(QStringLiteral("moved/deep")));
  const QString moved = PathOf(QStringLiteral("moved/deep"));
  for (const QString& name : names)
    ASSERT_TRUE(QFile::rename(PathOf(name), moved + QLatin1Char('/') + name));

  JobListScript script;
  QString statusAfter;
  bool updateEnabled = false;
  // The job in the open dialog, then the folder for "Browse".
  m_dialogs.QueueAnswer(job);
  // Answers are taken in the order queued. Both have to be there beforehand, because the folder is
  // asked for while "JL" is still running.
  m_dialogs.QueueAnswer(moved);
  // The step runs inside TypeCommand below, while the captured locals are alive. What it reads is
  // kept in them, since the dialog has closed by the time of the checks.
  script.Then([&](CJobFileValidateDlg& dialog) {
    JobListScript::Press(dialog, CJobFileValidateDlg::kBrowse);
    statusAfter = dialog.GetItemText(CJobFileValidateDlg::kStatus);
    updateEnabled = dialog.Item(CJobFileValidateDlg::kUpdate)->isEnabled();
    // Update comes before OK, because the later reload depends on the job file holding the new
    // paths.
    JobListScript::Press(dialog, CJobFileValidateDlg::kUpdate);
    JobListScript::Press(dialog, IDOK);
  });
  m_harness.TypeCommand(QStringLiteral("JL"));
  ASSERT_EQ(script.Opened(), 1);
  EXPECT_EQ(statusAfter, QStringLiteral("Job File List.  All files found! Press  << Load >>"));
  EXPECT_TRUE(updateEnabled);
  const QStringList movedFiles = {moved + QStringLiteral("/a.zqd"), moved + QStringLiteral("/b.zqd")};
  EXPECT_EQ(TabFiles(), movedFiles);
  EXPECT_TRUE(m_boxes.Shown().empty());
  // The job file was written with the found names: it loads without the list.
  CloseAll();
  LoadJob(job);
  // Still 1 from the first load: the rewritten job names files that exist, so no list was needed.
  EXPECT_EQ(script.Opened(), 1);
  EXPECT_EQ(TabFiles(), movedFiles);
}

TEST_F(JobFileCommandsTest, AJobThatCannotBeRewrittenSaysSoAndKeepsUpdateOffered) {
  OpenSavedDrawings({QStringLiteral("a.zqd")});
  const QString job = PathOf(QStringLiteral("job.zqj"));
  SaveJob(job);
  CloseAll();
  ASSERT_TRUE(QDir(m_folder.path()).mkpath(QStringLiteral("moved")));
  ASSERT_TRUE(QFile::rename(PathOf(QStringLiteral("a.zqd")), PathOf(QStringLiteral("moved/a.zqd"))));
  m_dialogs.QueueAnswer(job);
  m_dialogs.QueueAnswer(PathOf(QStringLiteral("moved")));
  JobListScript script;
  bool stillOffered = false;
  // The job must be readable when the dialog opens and unwritable when Update is pressed, so it is
  // replaced here between the two.
  script.Then([&](CJobFileValidateDlg& dialog) {
    JobListScript::Press(dialog, CJobFileValidateDlg::kBrowse);
    // The job's place is taken by a folder: no file can be written there.
    ASSERT_TRUE(QFile::remove(job));
    ASSERT_TRUE(QDir(m_folder.path()).mkdir(QStringLiteral("job.zqj")));
    JobListScript::Press(dialog, CJobFileValidateDlg::kUpdate);
    stillOffered = dialog.Item(CJobFileValidateDlg::kUpdate)->isEnabled();
    // Leaves by Cancel, so although Browse has found the drawing, no tab may be opened.
    JobListScript::Press(dialog, IDCANCEL);
  });
  m_harness.TypeCommand(QStringLiteral("JL"));
  ASSERT_EQ(script.Opened(), 1);
  ASSERT_EQ(m_boxes.Shown().size(), 1u);
  EXPECT_TRUE(m_boxes.Shown()[0].text.startsWith(QStringLiteral("Error writing to: ") + job));
  EXPECT_TRUE(stillOffered);
  EXPECT_EQ(Tabs().CountDrawingTabs(), 1);
  EXPECT_TRUE(Marks().empty());
}

TEST_F(JobFileCommandsTest, NothingFoundIsSearchedForInTheJobsFolderFirst) {
  const QStringList names = {QStringLiteral("a.zqd"), QStringLiteral("b.zqd")};
  OpenSavedDrawings(names);
  const QString job = PathOf(QStringLiteral("job.zqj"));
  SaveJob(job);
  CloseAll();
  ASSERT_TRUE(QDir(m_folder.path()).mkpath(QStringLiteral("jobs")));
  const QString jobs = PathOf(QStringLiteral("jobs")) + QLatin1Char('/');
  for (const QString& name : names)
    ASSERT_TRUE(QFile::rename(PathOf(name), jobs + name));
  // The place searched is the JobPath setting. The job file itself stays in the folder above, and
  // the paths written in it no longer exist.
  m_harness.Set(&CConfiguration::JobPath, jobs);

  JobListScript script;
  // No Browse is pressed. The status was recorded before this step ran, so the files had been
  // found by the time the list could be answered.
  script.Then([](CJobFileValidateDlg& dialog) { JobListScript::Press(dialog, IDOK); });
  LoadJob(job);
  ASSERT_EQ(script.Opened(), 1);
  EXPECT_EQ(script.Status(), QStringLiteral("Job File List.  All files found! Press  << Load >>"));
  EXPECT_EQ(TabFiles(), (QStringList{jobs + names[0], jobs + names[1]}));
}

TEST_F(JobFileCommandsTest, ExpertModeTakesTypedJobNamesBelowTheDrawingFolder) {
  const QStringList names = {QStringLiteral("b.zqd"), QStringLiteral("a.zqd")};
  OpenSavedDrawings(names);
  ASSERT_TRUE(QDir(m_folder.path()).mkpath(QStringLiteral("office")));
  // Compared at the end: with the names typed, no file dialog may have been asked for in between.
  const size_t requests = m_dialogs.Requests().size();
  CMacroProcessor& macro = GetMacroProcessor();
  macro.SetExpertMode(true);
  // The macro processor is reached through a global accessor and not owned by this fixture, so
  // expert mode has to be switched off even when an assertion leaves the test early.
  const auto back = qScopeGuard([&macro] { macro.SetExpertMode(false); });
  m_harness.TypeCommand(QStringLiteral("JS"));
  // The typed name is completed at both ends: "office/job1" becomes the drawing folder plus
  // office/job1.zqj.
  m_harness.TypeCommand(QStringLiteral("office/job1"));
  ASSERT_TRUE(QFile::exists(PathOf(QStringLiteral("office/job1.zqj"))));
  CloseAll();
  m_harness.TypeCommand(QStringLiteral("JL"));
  m_harness.TypeCommand(QStringLiteral("office/job1"));
  EXPECT_EQ(TabFiles(), (QStringList{PathOf(names[0]), PathOf(names[1])}));
  // A name that is no job file at all opens nothing (expert mode answers the box itself).
  CloseAll();
  m_harness.TypeCommand(QStringLiteral("JL"));
  // This file does exist, but it is a drawing and not a job, so the load must stop at its
  // contents.
  m_harness.TypeCommand(QStringLiteral("a.zqd"));
  EXPECT_EQ(Tabs().CountDrawingTabs(), 1);
  EXPECT_TRUE(Marks().empty());
  EXPECT_EQ(m_dialogs.Requests().size(), requests);
}

TEST_F(JobFileCommandsTest, AMacroNamesTheJobBelowTheDrawingFolderOrAsksWithATilde) {
  const QStringList names = {QStringLiteral("b.zqd"), QStringLiteral("a.zqd")};
  OpenSavedDrawings(names);
  ASSERT_TRUE(QDir(m_folder.path()).mkpath(QStringLiteral("office")));
  SaveJob(PathOf(QStringLiteral("office/job1.zqj")));
  const size_t requests = m_dialogs.Requests().size();
  // The lambda returns nothing, as a fatal assertion inside it requires. Running the macro to its
  // end makes its effects complete before the checks that follow.
  const auto runMacro = [this](const QString& text) {
    RunMacroText(text);
    ASSERT_TRUE(m_harness.RunMacroToEnd()) << "the macro did not end";
  };

  // An older macro's folder is written the Windows way; no dialog opens.
  CloseAll();
  // The doubled backslash is one character in the macro text. office\job1 has to lead to the same
  // file as office/job1.zqj.
  runMacro(QStringLiteral("JL,office\\job1;"));
  EXPECT_EQ(TabFiles(), (QStringList{PathOf(names[0]), PathOf(names[1])}));
  EXPECT_EQ(m_dialogs.Requests().size(), requests);

  // "~" asks for the job with the file dialog.
  CloseAll();
  m_dialogs.QueueAnswer(PathOf(QStringLiteral("office/job1.zqj")));
  runMacro(QStringLiteral("JL,~;"));
  ASSERT_EQ(m_dialogs.Requests().size(), requests + 1);
  EXPECT_EQ(m_dialogs.Requests().back().title, QStringLiteral("Open Job File"));
  EXPECT_EQ(TabFiles(), (QStringList{PathOf(names[0]), PathOf(names[1])}));

  // A job that does not exist opens nothing and says so.
  CloseAll();
  const size_t shown = m_boxes.Shown().size();
  // The name gets its extension before the message is made up, which is why the box is searched
  // for "nojob.zqj".
  runMacro(QStringLiteral("JL,office\\nojob;"));
  EXPECT_EQ(Tabs().CountDrawingTabs(), 1);
  EXPECT_TRUE(Marks().empty());
  ASSERT_EQ(m_boxes.Shown().size(), shown + 1);
  EXPECT_TRUE(m_boxes.Shown().back().text.contains(QStringLiteral("nojob.zqj"))) << m_boxes.Shown().back().text.toStdString();
}

// Needs no program harness: FindUnder is static and works on a folder and a name.
TEST(JobFileValidate, FindUnderDropsLeadingFoldersOneAtATime) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("sub")));
  for (const char* name : {"sub/a.zqd", "b.zqd"}) {
    QFile file(folder.filePath(QString::fromLatin1(name)));
    // Opening for writing is enough to create the file; the search goes by name, so the files can
    // stay empty.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  // For /old/place/sub/a.zqd the folders "old" and "place" have to go before sub/a.zqd matches;
  // for /old/place/b.zqd the bare name is what remains. Backslashes count as separators, and a
  // name without an extension still finds the ".zqd" file.
  const struct {
    const char* name;
    const char* found;  // relative to the folder; empty when none
  } cases[] = {
      {"/old/place/sub/a.zqd", "sub/a.zqd"},
      {"old\\place\\sub\\a.zqd", "sub/a.zqd"},
      {"/old/place/sub/a", "sub/a.zqd"},
      {"/old/place/b.zqd", "b.zqd"},
      {"/old/place/c.zqd", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    // An empty C string begins with its terminator, so the test on the first character picks the
    // rows that expect no result. The other paths are cleaned so that they compare equal as text.
    const QString expected =
        *c.found ? QDir::cleanPath(folder.filePath(QString::fromLatin1(c.found))) : QString();
    EXPECT_EQ(CJobFileValidateDlg::FindUnder(folder.path(), QString::fromLatin1(c.name)), expected) << c.name;
  }
  // Without a folder there is no result, even for a name that exists in the test folder.
  EXPECT_TRUE(CJobFileValidateDlg::FindUnder(QString(), QStringLiteral("b.zqd")).isEmpty());
}

TEST_F(JobFileCommandsTest, ABadJobFileOpensNothingAndChangesNoSetting) {
  OpenSavedDrawings({QStringLiteral("a.zqd")});
  // Two of the files below carry "Collate = TRUE". Starting from 0 shows whether a setting was
  // applied before the file was rejected.
  m_harness.Set(&CConfiguration::Collate, 0);
  const QString jobFileName = GetConfiguration()->JobFileName;
  // Captured by value, so the old name is put back however the test ends. It is written straight
  // into the configuration and not through the harness.
  const auto restore = qScopeGuard([jobFileName] { GetConfiguration()->JobFileName = jobFileName; });
  GetConfiguration()->JobFileName = QStringLiteral("Default.zqj");
  // A null QByteArray and an empty one differ: QByteArray() writes no file, while QByteArray("")
  // writes a file of zero bytes. That separates "No such file" from "names no drawing".
  const struct {
    const char* name;
    QByteArray bytes;  // null: no file at all
    const char* says;
  } cases[] = {
      {"missing.zqj", QByteArray(), "No such file"},
      {"empty.zqj", QByteArray(""), "names no drawing"},
      {"header.zqj", QByteArray("Collate = TRUE\r\nPDFMultiPage = TRUE\r\n"), "names no drawing"},
      {"binary.zqj", QByteArray("Collate = TRUE\r\nFilename = a\x01\x02\x03.zqd\r\n"), "damaged"},
      {"noise.zqj", QByteArray("\x7f\x45\x4c\x46 junk without keys\r\nmore junk\r\n"), "names no drawing"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = PathOf(QString::fromLatin1(c.name));
    if (!c.bytes.isNull())
      WriteFile(path, c.bytes);
    // Boxes add up over the cases, so each case looks for exactly one more than before.
    const size_t shown = m_boxes.Shown().size();
    const QStringList before = TabFiles();
    LoadJob(path);
    EXPECT_EQ(TabFiles(), before);
    // The drawing that was open beforehand, with its mark 1, must still be there.
    EXPECT_EQ(Marks(), std::vector<double>{1});
    ASSERT_EQ(m_boxes.Shown().size(), shown + 1);
    const QString text = m_boxes.Shown().back().text;
    EXPECT_TRUE(text.startsWith(QStringLiteral("Job file not loaded: ") + path)) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromLatin1(c.says))) << text.toStdString();
    EXPECT_EQ(GetConfiguration()->Collate, 0);
    EXPECT_EQ(GetConfiguration()->JobFileName, QStringLiteral("Default.zqj"));
    // A failed read may leave no print records behind, or a later load could pick them up.
    EXPECT_TRUE(Tabs().PendingBPS().empty());
  }
}

TEST_F(JobFileCommandsTest, ACancelledOrUnwritableJobSaveWritesNothing) {
  OpenSavedDrawings({QStringLiteral("a.zqd")});
  const QString job = PathOf(QStringLiteral("job.zqj"));
  m_dialogs.QueueCancel();
  m_harness.TypeCommand(QStringLiteral("JS"));
  EXPECT_FALSE(QFile::exists(job));
  EXPECT_TRUE(m_boxes.Shown().empty());

  // A folder that is a plain file: the job cannot be written there.
  const QString blocker = PathOf(QStringLiteral("blocker"));
  WriteFile(blocker, "x");
  // The parent in this path is a one-byte file and not a folder, so creating the job must fail;
  // the size check below shows that the file was not overwritten.
  SaveJob(blocker + QStringLiteral("/job.zqj"));
  ASSERT_EQ(m_boxes.Shown().size(), 1u);
  EXPECT_TRUE(m_boxes.Shown()[0].text.startsWith(QStringLiteral("Error writing to: ")));
  EXPECT_EQ(QFileInfo(blocker).size(), 1);

  // A name without an extension gets ".zqj".
  m_dialogs.QueueAnswer(PathOf(QStringLiteral("typed")));
  m_harness.TypeCommand(QStringLiteral("JS"));
  EXPECT_TRUE(QFile::exists(PathOf(QStringLiteral("typed.zqj"))));
  // Still the one box from the failed save; the successful one added none.
  EXPECT_EQ(m_boxes.Shown().size(), 1u);
}

using SaveAllPrompt = CSaveAllPromptDialog;

// Gives the same empty result for an unreadable file as for an empty one. A comparison with
// earlier bytes therefore means something only if those were not empty.
QByteArray ReadAllBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// "DS" over three changed drawing tabs: "Save All" in the dialog asks where
// they go, and every one is saved there: to its own file, or under its own
// name into the folder the dialog shows; a ".zqj" name also gets the job of
// the three, naming them where they now are.
TEST_F(JobFileCommandsTest, SaveAllFromTheDialogSavesEveryTabWhereThePromptSays) {
  // choice is the id of the radio button to press. position 4 goes with a job name and position 1
  // with a drawing name, and decides below whether a job file is expected.
  struct Case {
    const char* name;
    int choice;
    const char* chosen;  // the name typed in the dialog, in the folder "out"
    int position;        // the file type shown
  };
  const Case cases[] = {
      {"their original paths, with the job", SaveAllPrompt::kOriginalPaths, "week.zqj", 4},
      {"one drawing path, with the job", SaveAllPrompt::kDrawingPath, "week.zqj", 4},
      {"one drawing path, a drawing name", SaveAllPrompt::kDrawingPath, "plan.zqd", 1},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one program and one folder. Tabs and path settings are set back here because
    // the one-path choice changes DrawingPath and LockPath.
    CloseAll();
    m_harness.Set(&CConfiguration::DrawingPath, m_folder.path() + QLatin1Char('/'));
    m_harness.Set(&CConfiguration::LockPath, 1);
    // Set to the opposite of what the case will choose, so the check after the save passes only if
    // the prompt really stored its choice.
    m_harness.Set(&CConfiguration::SaveToOriginalFolder, c.choice == SaveAllPrompt::kOriginalPaths ? 0 : 1);
    const QString site = QStringLiteral("site%1/").arg(n);
    // n goes up here, after the site folder has used it. Each case thus has folders of its own,
    // and files of an earlier case cannot satisfy its checks.
    const QString out = QStringLiteral("out%1/").arg(n++);
    ASSERT_TRUE(QDir(m_folder.path()).mkpath(site));
    ASSERT_TRUE(QDir(m_folder.path()).mkpath(out));
    const QStringList names = {site + QStringLiteral("a.zqd"), site + QStringLiteral("b.zqd"),
                               site + QStringLiteral("c.zqd")};
    OpenSavedDrawings(names);
    ASSERT_EQ(Tabs().CountDrawingTabs(), 3);
    // Every drawing changed since it was saved: a second mark.
    for (qsizetype i = 0; i < names.size(); ++i) {
      Document().SwitchDrawingTab(Tabs().GetCurrentIndex(), Tabs().FindTab(PathOf(names[i])));
      // The second mark is only in memory: b.zqd holds {2} on disk and {2, 12} in its tab until
      // the save.
      AddMark(double(11 + i));
    }
    m_boxes.ClearShown();

    QString shownFolder;
    // Has to exist before "DS" is typed, since the prompt opens inside that call. The folder text
    // is read before OK closes the prompt.
    DialogAnswer<SaveAllPrompt> prompt([&](SaveAllPrompt& dialog) {
      if (auto* path = dialog.findChild<QLineEdit*>())
        shownFolder = path->text();
      dialog.CheckButton(c.choice, 1);
      qobject_cast<QAbstractButton*>(dialog.Item(IDOK))->click();
    });
    const QString chosen = PathOf(out + QString::fromLatin1(c.chosen));
    m_dialogs.QueueSaveAll(chosen, c.position);
    // A single answer stands for the three drawings. The pending count of 0 below proves that the
    // question was asked.
    m_boxes.QueueAnswer(CZephYesNoToAllDialog::kYesToAll);
    m_harness.TypeCommand(QStringLiteral("DS"));

    EXPECT_EQ(prompt.shown, 1);
    EXPECT_EQ(shownFolder, QStringLiteral("< %1 >").arg(PathOf(out)));
    EXPECT_EQ(m_boxes.PendingAnswers(), 0u) << "the drawings were offered for saving";
    if (c.position == 1) {
      // With a drawing type the typed name serves only to give the folder: the tabs go there under
      // their own names, and plan.zqd is not created.
      EXPECT_FALSE(QFile::exists(chosen)) << "the chosen name is no drawing";
    }
    const bool original = c.choice == SaveAllPrompt::kOriginalPaths;
    QStringList saved;
    for (qsizetype i = 0; i < names.size(); ++i) {
      // For b.zqd in the second case this gives out1/b.zqd: fileName() drops the site folder. With
      // the original paths it stays in its site folder.
      saved << (original ? PathOf(names[i]) : PathOf(out + QFileInfo(names[i]).fileName()));
      EXPECT_EQ(MarksInFile(saved.back()), (std::vector<double>{double(i + 1), double(11 + i)}))
          << saved.back().toStdString();
      if (!original) {
        // The file in the site folder still has its first mark alone, so the save went to the new
        // place and did not touch the old one.
        EXPECT_EQ(MarksInFile(PathOf(names[i])), std::vector<double>{double(i + 1)}) << "the original stays";
      }
    }
    EXPECT_EQ(TabFiles(), saved) << "each tab takes the file it was saved to";
    for (int i = 0; i < Tabs().GetCount(); ++i)
      EXPECT_FALSE(Document().IsTabModified(i)) << i;
    EXPECT_EQ(GetConfiguration()->SaveToOriginalFolder, original ? 1 : 0) << "the prompt's choice is kept";
    // Another folder than the drawing folder frees the path, which then follows the dialog.
    EXPECT_EQ(GetConfiguration()->LockPath, original ? 1 : 0);
    EXPECT_EQ(GetConfiguration()->DrawingPath, original ? m_folder.path() + QLatin1Char('/') : PathOf(out));

    const QString job = PathOf(out + QStringLiteral("week.zqj"));
    ASSERT_EQ(QFile::exists(job), c.position == 4);
    if (c.position == 4) {
      QStringList read;
      // The job has to list the places the drawings were saved to, in tab order. The records that
      // come with reading it are dropped afterwards.
      ASSERT_TRUE(ReadJobForLoad(Tabs(), job, read));
      Tabs().ClearPendingBPS();
      EXPECT_EQ(read, saved);
    }
  }
}

// "DS" › Save All › their original paths › Yes to All over a changed native,
// DXF and DWG drawing: each file is written, and each tab is clean after it,
// as after a save of a native drawing; nothing asks to save them again.
TEST_F(JobFileCommandsTest, SaveAllToTheOriginalPathsLeavesEveryTabItWroteClean) {
  // Starts at 0, so it is the choice made in the prompt, and not the stored setting, that leads to
  // the original paths.
  m_harness.Set(&CConfiguration::SaveToOriginalFolder, 0);
  const QStringList names = {QStringLiteral("a.zqd"), QStringLiteral("b.dxf"), QStringLiteral("c.dwg")};
  OpenSavedDrawings(names);
  ASSERT_EQ(Tabs().CountDrawingTabs(), 3);
  std::vector<QByteArray> before;
  for (qsizetype i = 0; i < names.size(); ++i) {
    Document().SwitchDrawingTab(Tabs().GetCurrentIndex(), Tabs().FindTab(PathOf(names[i])));
    AddMark(double(11 + i));
    ASSERT_TRUE(Document().IsModified());
    // Read after the drawing was changed but before it is saved, so these are still the bytes of
    // the first save.
    before.push_back(ReadAllBytes(PathOf(names[i])));
  }
  m_boxes.ClearShown();

  DialogAnswer<SaveAllPrompt> prompt([](SaveAllPrompt& dialog) {
    dialog.CheckButton(SaveAllPrompt::kOriginalPaths, 1);
    qobject_cast<QAbstractButton*>(dialog.Item(IDOK))->click();
  });
  m_dialogs.QueueSaveAll(PathOf(names[0]), 1);
  m_boxes.QueueAnswer(CZephYesNoToAllDialog::kYesToAll);
  m_harness.TypeCommand(QStringLiteral("DS"));
  ASSERT_EQ(prompt.shown, 1);
  EXPECT_EQ(m_boxes.PendingAnswers(), 0u) << "the drawings were offered for saving";

  EXPECT_EQ(TabFiles(), (QStringList{PathOf(names[0]), PathOf(names[1]), PathOf(names[2])}));
  for (qsizetype i = 0; i < names.size(); ++i) {
    SCOPED_TRACE(names[i].toStdString());
    // Bytes are compared because MarksInFile reads native drawings, while two of these files are
    // DXF and DWG.
    EXPECT_NE(ReadAllBytes(PathOf(names[i])), before[size_t(i)]) << "the file was written";
    EXPECT_FALSE(Document().IsTabModified(Tabs().FindTab(PathOf(names[i])))) << "the tab is clean";
  }
  // Nothing is left to save: a second Save All asks nothing.
  m_dialogs.QueueSaveAll(PathOf(names[0]), 1);
  DialogAnswer<SaveAllPrompt> again([](SaveAllPrompt& dialog) {
    dialog.CheckButton(SaveAllPrompt::kOriginalPaths, 1);
    qobject_cast<QAbstractButton*>(dialog.Item(IDOK))->click();
  });
  // Removes what the first round recorded, so a box found below belongs to the second save.
  m_boxes.ClearShown();
  m_harness.TypeCommand(QStringLiteral("DS"));
  // The text after << is evaluated only when the check fails, that is, when there is a box;
  // front() is not called on an empty list.
  EXPECT_TRUE(m_boxes.Shown().empty()) << m_boxes.Shown().front().text.toStdString();
}

// The "Save All" of the dialog is there only over several drawing tabs, and
// a prompt cancelled leaves the dialog open: nothing is saved either way.
TEST_F(JobFileCommandsTest, SaveAllIsOfferedOverSeveralTabsOnlyAndItsCancelSavesNothing) {
  // Stays at 1 to the end: the prompt below selects the other choice and is then cancelled.
  m_harness.Set(&CConfiguration::SaveToOriginalFolder, 1);
  OpenSavedDrawings({QStringLiteral("a.zqd")});
  AddMark(7);
  const QString job = PathOf(QStringLiteral("week.zqj"));
  {
    // If the prompt did open, it would be rejected at once, so the test would fail on its count
    // and not hang. The block ends this answerer before the next one for the same dialog is made.
    DialogAnswer<SaveAllPrompt> unexpected([](SaveAllPrompt& dialog) { dialog.reject(); });
    m_dialogs.QueueSaveAll(job, 4);
    m_harness.TypeCommand(QStringLiteral("DS"));
    EXPECT_FALSE(m_dialogs.Requests().back().saveAll) << "one drawing tab";
    EXPECT_EQ(unexpected.shown, 0);
  }
  EXPECT_TRUE(m_harness.IsModified());

  // This tab has a name but was not saved, so b.zqd on disk could come only from the save that is
  // to be cancelled.
  Document().AddTab(PathOf(QStringLiteral("b.zqd")), true);
  AddMark(8);
  const QByteArray before = ReadAllBytes(PathOf(QStringLiteral("a.zqd")));
  DialogAnswer<SaveAllPrompt> cancelled([](SaveAllPrompt& dialog) {
    dialog.CheckButton(SaveAllPrompt::kDrawingPath, 1);
    qobject_cast<QAbstractButton*>(dialog.Item(IDCANCEL))->click();
  });
  m_dialogs.QueueSaveAll(job, 4);
  // A cancelled prompt returns to the file dialog, which then needs another answer. This one
  // closes it, and the pending count of 0 shows that it was reached.
  m_dialogs.QueueCancel();
  m_harness.TypeCommand(QStringLiteral("DS"));
  EXPECT_TRUE(m_dialogs.Requests().back().saveAll) << "two drawing tabs";
  EXPECT_EQ(cancelled.shown, 1);
  EXPECT_EQ(m_dialogs.PendingAnswers(), 0u) << "the dialog went on to its cancel";
  EXPECT_FALSE(QFile::exists(job));
  EXPECT_FALSE(QFile::exists(PathOf(QStringLiteral("b.zqd"))));
  EXPECT_EQ(ReadAllBytes(PathOf(QStringLiteral("a.zqd"))), before);
  EXPECT_EQ(GetConfiguration()->SaveToOriginalFolder, 1) << "a cancelled prompt stores nothing";
  EXPECT_TRUE(m_boxes.Shown().empty());
}

// Into one folder, two modified drawings of one file name would overwrite
// each other: nothing is saved and the user is told which name clashes. A
// namesake that is not modified is not saved, so it blocks nothing.
TEST_F(JobFileCommandsTest, SaveAllIntoOneFolderRefusesTwoModifiedDrawingsOfOneName) {
  const struct {
    const char* name;
    bool namesakeModified;  // the second "plan.zqd"
  } cases[] = {{"both modified: refused", true}, {"the namesake unmodified: saved", false}};
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CloseAll();
    // The case before may have moved the drawing folder, and PathOf-based expectations start from
    // the common one.
    m_harness.Set(&CConfiguration::DrawingPath, m_folder.path() + QLatin1Char('/'));
    m_harness.Set(&CConfiguration::SaveToOriginalFolder, 1);
    const QString east = QStringLiteral("east%1/").arg(n);
    const QString west = QStringLiteral("west%1/").arg(n);
    const QString out = QStringLiteral("out%1/").arg(n++);
    for (const QString& folder : {east, west, out})
      ASSERT_TRUE(QDir(m_folder.path()).mkpath(folder));
    const QStringList names = {east + QStringLiteral("plan.zqd"), west + QStringLiteral("plan.zqd"),
                               east + QStringLiteral("other.zqd")};
    OpenSavedDrawings(names);
    for (qsizetype i = 0; i < names.size(); ++i) {
      // Leaves the drawing in the west folder as saved, with mark 2 alone, so it takes no part in
      // the second case's save.
      if (i == 1 && !c.namesakeModified)
        continue;
      // By position: the tabs of one file name share their title.
      Document().SwitchDrawingTab(Tabs().GetCurrentIndex(), int(i));
      AddMark(double(11 + i));
    }
    m_boxes.ClearShown();
    DialogAnswer<SaveAllPrompt> prompt([](SaveAllPrompt& dialog) {
      dialog.CheckButton(SaveAllPrompt::kDrawingPath, 1);
      qobject_cast<QAbstractButton*>(dialog.Item(IDOK))->click();
    });
    m_dialogs.QueueSaveAll(PathOf(out + QStringLiteral("week.zqj")), 4);
    m_boxes.QueueAnswer(CZephYesNoToAllDialog::kYesToAll);
    m_harness.TypeCommand(QStringLiteral("DS"));

    EXPECT_EQ(prompt.shown, 1);
    if (c.namesakeModified) {
      // One box, naming the path at which the two drawings would have met.
      ASSERT_EQ(m_boxes.Shown().size(), 1u);
      EXPECT_TRUE(m_boxes.Shown()[0].text.contains(PathOf(out + QStringLiteral("plan.zqd"))))
          << m_boxes.Shown()[0].text.toStdString();
      EXPECT_TRUE(QDir(PathOf(out)).isEmpty()) << "no drawing and no job was written";
      // The refusal comes before the first write: even other.zqd, whose name clashes with nothing,
      // keeps its old contents.
      for (qsizetype i = 0; i < names.size(); ++i)
        EXPECT_EQ(MarksInFile(PathOf(names[i])), std::vector<double>{double(i + 1)}) << names[i].toStdString();
      EXPECT_EQ(TabFiles(), (QStringList{PathOf(names[0]), PathOf(names[1]), PathOf(names[2])}));
      for (int i = 0; i < Tabs().GetCount(); ++i)
        EXPECT_TRUE(Document().IsTabModified(i)) << i;
      // What follows describes a completed save and applies to the second case.
      continue;
    }
    EXPECT_EQ(m_boxes.PendingAnswers(), 0u) << "the modified drawings were offered for saving";
    for (const auto& shown : m_boxes.Shown())
      EXPECT_FALSE(shown.text.contains(QLatin1String("would both be saved"))) << shown.text.toStdString();
    // Marks 1 and 11 belong to the drawing from the east folder. The namesake would have brought a
    // 2.
    EXPECT_EQ(MarksInFile(PathOf(out + QStringLiteral("plan.zqd"))), (std::vector<double>{1, 11}));
    EXPECT_EQ(MarksInFile(PathOf(out + QStringLiteral("other.zqd"))), (std::vector<double>{3, 13}));
    EXPECT_EQ(MarksInFile(PathOf(names[1])), std::vector<double>{2}) << "the namesake stays as it was";
    // The two saved tabs take their new paths, while the namesake keeps its old one between them.
    EXPECT_EQ(TabFiles(), (QStringList{PathOf(out + QStringLiteral("plan.zqd")), PathOf(names[1]),
                                       PathOf(out + QStringLiteral("other.zqd"))}));
    // True of the namesake as well, because it was not changed after its first save.
    for (int i = 0; i < Tabs().GetCount(); ++i)
      EXPECT_FALSE(Document().IsTabModified(i)) << i;
  }
}

}  // namespace job_file_commands_test
