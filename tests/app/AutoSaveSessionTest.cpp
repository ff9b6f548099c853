// The runs' auto-save folders: what a run that did not end cleanly leaves is
// found by the next start (and only by one), what a running copy holds is
// not, and a clean end removes what is no longer needed.
#include "app/AutoSave.h"
#include "app/AutoSaveSession.h"
#include "drawing/NativeDrawingSupport.h"
#include "entities/CLine.h"

#include <QFileInfo>
#include <QProcess>

namespace {

class AutoSaveSessionFixture : public NativeFileFixture {
protected:
  void SetUp() override {
    NativeFileFixture::SetUp();
    m_config.AutoSavePath.clear();
    m_config.AutoSaveIncremental = 1;
    m_config.AutoSaveIncrementalRange = 5;
    m_config.AutoSaveIncrementalCount = 0;
    m_config.DrawingPath = m_folder.path() + QLatin1Char('/');
    m_config.SaveToOriginalFolder = 1;
  }

  [[nodiscard]] QString Root() const { return Path(QStringLiteral("data/Backup/Sessions")); }

  void AddLine(double y) {
    DrawingTransaction add = m_doc.BeginTransaction(kUndoAdd);
    add.Add(std::make_unique<CLine>(CFPoint(0, y), CFPoint(1, y), 0, 0, 0, 0));
    add.Commit();
  }

  QString AutoSave(AutoSaveSession& session) {
    m_doc.SetModifiedFlag(true);
    const AutoSaveOutcome outcome = AutoSaveDrawing(m_doc, m_config, &session);
    EXPECT_TRUE(outcome.saved) << outcome.result.ErrorText().toStdString();
    EXPECT_TRUE(outcome.result.warnings.empty());
    return outcome.target;
  }

  static void Stamp(const QString& file, const QDateTime& time) {
    QFile stamped(file);
    ASSERT_TRUE(stamped.open(QIODevice::ReadWrite));
    ASSERT_TRUE(stamped.setFileTime(time, QFileDevice::FileModificationTime));
  }

  // The lock a run leaves when it is killed: its process is gone.
  static void LeaveLockOfAGoneProcess(QString folder) {
    QProcess gone;
    gone.start(QStringLiteral("true"), {});
    ASSERT_TRUE(gone.waitForStarted());
    const qint64 pid = gone.processId();
    ASSERT_TRUE(gone.waitForFinished());
    folder.chop(1);
    QFile lock(folder + QStringLiteral(".lock"));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.write(QByteArray::number(pid) + "\n\n\n");
  }

  CTemp::Saver<QString> m_data{&m_config.DataFolder};
  CTemp::Saver<QString> m_autoSavePath{&m_config.AutoSavePath};
  CTemp::Saver<QString> m_drawingPath{&m_config.DrawingPath};
  CTemp::Saver<int> m_incremental{&m_config.AutoSaveIncremental};
  CTemp::Saver<int> m_range{&m_config.AutoSaveIncrementalRange};
  CTemp::Saver<int> m_count{&m_config.AutoSaveIncrementalCount};
  CTemp::Saver<int> m_original{&m_config.SaveToOriginalFolder};
};

}  // namespace

TEST_F(AutoSaveSessionFixture, UntitledDrawingsAreCopiedIntoTheRunsOwnFolder) {
  m_config.DataFolder = Path(QStringLiteral("data/"));
  AutoSaveSession session(m_config.GetAutoSaveSessionsFolder());
  ASSERT_TRUE(session.IsStarted());
  EXPECT_TRUE(session.Folder().startsWith(Root() + QLatin1Char('/'))) << session.Folder().toStdString();
  AddLine(0);
  m_config.DrawingPath = Path(QStringLiteral("elsewhere/"));
  EXPECT_EQ(AutoSave(session), session.Folder() + QStringLiteral("Untitled-001.zqd"));
  // A second untitled drawing keeps its copies apart from the first one's.
  m_doc.AddTab(QStringLiteral("Untitled"), true);
  AddLine(1);
  EXPECT_EQ(AutoSave(session), session.Folder() + QStringLiteral("Untitled 2-002.zqd"));
  m_doc.SwitchDrawingTab(1, 0);
  const QString first = AutoSave(session);
  EXPECT_EQ(QFileInfo(first).absolutePath() + QLatin1Char('/'), session.Folder());
  EXPECT_TRUE(QFileInfo(first).fileName().startsWith(QLatin1String("Untitled-"))) << first.toStdString();
  EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("elsewhere"))));
}

TEST_F(AutoSaveSessionFixture, ARunThatDidNotEndCleanlyLeavesItsCopiesToOneNextStart) {
  const QString plan = Path(QStringLiteral("plan.zqd"));
  const QString planBackup = Path(QStringLiteral("Backup/"));
  QString untitledNewest;
  QString planCopy;
  QString runningCopy;
  QString killedFolder;
  auto running = std::make_unique<AutoSaveSession>(Root());  // another copy, still running
  {
    AutoSaveSession killed(Root());
    ASSERT_TRUE(killed.IsStarted());
    AddLine(0);
    Stamp(AutoSave(killed), QDateTime::currentDateTime().addSecs(-90));
    AddLine(1);
    untitledNewest = AutoSave(killed);
    Stamp(untitledNewest, QDateTime::currentDateTime().addSecs(-60));
    // A saved drawing, changed and copied after its save.
    m_doc.AddTab(plan, true);
    AddLine(2);
    ASSERT_TRUE(m_doc.SaveDrawingFile(plan, false, CVantroDoc::kOwnVersion));
    m_doc.ReleaseSessionLock(plan);
    AddLine(3);
    planCopy = AutoSave(killed);
    EXPECT_TRUE(planCopy.startsWith(planBackup)) << planCopy.toStdString();
    Stamp(plan, QDateTime::currentDateTime().addSecs(-120));
    Stamp(planCopy, QDateTime::currentDateTime().addSecs(-30));
    m_doc.AddTab(QStringLiteral("Untitled"), true);
    AddLine(4);
    runningCopy = AutoSave(*running);
    killedFolder = killed.Folder();
  }
  LeaveLockOfAGoneProcess(killedFolder);

  auto next = std::make_unique<AutoSaveSession>(Root());
  const std::vector<AutoSaveSession::LeftCopy> left = next->ClaimLeftCopies();
  ASSERT_EQ(left.size(), 2u) << "one copy a drawing, none of the running copy";
  EXPECT_EQ(left[0].drawing, plan);
  EXPECT_EQ(left[0].copy, planCopy);
  EXPECT_EQ(left[0].name, plan);
  EXPECT_EQ(left[1].drawing, QString());
  EXPECT_EQ(left[1].name, QStringLiteral("Untitled"));
  EXPECT_EQ(left[1].copy, untitledNewest);
  EXPECT_EQ(left[1].copies.size(), 2);
  EXPECT_EQ(left[1].saved, QFileInfo(untitledNewest).lastModified());
  {
    TestDoc opened;
    m_context.SetCurrentDocument(&opened);
    EXPECT_TRUE(opened.LoadNativeDrawing(left[1].copy));
    EXPECT_EQ(opened.GetObjects().GetSize(), 2);
    m_context.SetCurrentDocument(&m_doc);
  }

  // A copy starting meanwhile finds them taken.
  AutoSaveSession alongside(Root());
  EXPECT_TRUE(alongside.ClaimLeftCopies().empty());
  alongside.EndCleanly();

  // The next start dies too: what it took is offered once more.
  next.reset();
  AutoSaveSession again(Root());
  EXPECT_EQ(again.ClaimLeftCopies().size(), 2u);

  // A clean end removes the untitled copies, its own and those it took;
  // the saved drawing's copy stays beside it, and the running copy's is untouched.
  again.EndCleanly();
  EXPECT_FALSE(QFileInfo::exists(untitledNewest));
  EXPECT_TRUE(QFileInfo::exists(planCopy));
  EXPECT_TRUE(QFileInfo::exists(runningCopy));
  AutoSaveSession afterwards(Root());
  EXPECT_TRUE(afterwards.ClaimLeftCopies().empty());
  afterwards.EndCleanly();
  running->EndCleanly();
  EXPECT_FALSE(QFileInfo::exists(runningCopy));
  EXPECT_EQ(QDir(Root()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
}

// A saved drawing's copy counts only when it was written after the drawing.
TEST_F(AutoSaveSessionFixture, ASavedDrawingsCopyIsLeftOnlyWhenNewerThanTheDrawing) {
  const QString plan = Path(QStringLiteral("plan.zqd"));
  m_doc.AddTab(plan, true);
  AddLine(0);
  ASSERT_TRUE(m_doc.SaveDrawingFile(plan, false, CVantroDoc::kOwnVersion));
  m_doc.ReleaseSessionLock(plan);
  const QDateTime drawingTime = QDateTime::currentDateTime().addSecs(-100);
  Stamp(plan, drawingTime);
  const struct {
    const char* name;
    int seconds;  // the copy's age against the drawing
    bool left;
  } cases[] = {{"older", -10, false}, {"as old", 0, false}, {"newer", 10, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QString copy;
    {
      AutoSaveSession killed(Root());
      copy = AutoSave(killed);
      Stamp(copy, drawingTime.addSecs(c.seconds));
    }
    AutoSaveSession next(Root());
    const std::vector<AutoSaveSession::LeftCopy> left = next.ClaimLeftCopies();
    ASSERT_EQ(left.size(), c.left ? 1u : 0u);
    if (c.left) {
      EXPECT_EQ(left[0].copy, copy);
    }
    next.EndCleanly();
  }
}

TEST_F(AutoSaveSessionFixture, DiscardingALeftCopyRemovesEveryCopyOfItsDrawing) {
  QStringList copies;
  {
    AutoSaveSession killed(Root());
    AddLine(0);
    copies << AutoSave(killed) << AutoSave(killed);
  }
  AutoSaveSession next(Root());
  const std::vector<AutoSaveSession::LeftCopy> left = next.ClaimLeftCopies();
  ASSERT_EQ(left.size(), 1u);
  AutoSaveSession::Discard(left[0]);
  for (const QString& copy : copies)
    EXPECT_FALSE(QFileInfo::exists(copy)) << copy.toStdString();
  next.EndCleanly();
}

// An untitled drawing saved under a name: its untitled copies hold nothing
// the file lacks, so a crash after the save offers the named drawing alone,
// and every untitled drawing is offered by the name its tab showed.
TEST_F(AutoSaveSessionFixture, AnUntitledDrawingSavedUnderANameLeavesItsUntitledCopiesBehind) {
  const QString stale = Path(QStringLiteral("stale.zqd"));
  QStringList untitledCopies;
  QString namedCopy;
  QString secondCopy;
  {
    AutoSaveSession killed(Root());
    const AutoSaveRunScope run(&killed);
    AddLine(0);
    untitledCopies << AutoSave(killed);
    AddLine(1);
    untitledCopies << AutoSave(killed);
    ASSERT_TRUE(m_doc.SaveDrawingFile(stale, false, CVantroDoc::kOwnVersion));
    m_doc.SetPathName(stale);
    for (const QString& copy : untitledCopies)
      EXPECT_FALSE(QFileInfo::exists(copy)) << copy.toStdString();
    AddLine(2);
    namedCopy = AutoSave(killed);
    Stamp(namedCopy, QFileInfo(stale).lastModified().addSecs(10));
    m_doc.ReleaseSessionLock(stale);
    // A second untitled drawing of the run: its files are numbered, its tab is not.
    m_doc.AddTab(QStringLiteral("Untitled"), true);
    AddLine(3);
    secondCopy = AutoSave(killed);
    EXPECT_TRUE(QFileInfo(secondCopy).fileName().startsWith(QLatin1String("Untitled 2-")))
        << secondCopy.toStdString();
    EXPECT_EQ(m_doc.GetDrawingName(), QStringLiteral("Untitled"));
  }
  AutoSaveSession next(Root());
  const std::vector<AutoSaveSession::LeftCopy> left = next.ClaimLeftCopies();
  ASSERT_EQ(left.size(), 2u);
  EXPECT_EQ(left[0].drawing, stale);
  EXPECT_EQ(left[0].copy, namedCopy);
  EXPECT_EQ(left[0].copies, QStringList{namedCopy});
  EXPECT_EQ(left[1].drawing, QString());
  EXPECT_EQ(left[1].copy, secondCopy);
  EXPECT_EQ(left[1].name, QStringLiteral("Untitled"));
  next.EndCleanly();
}

// A name the drawing takes from a file older than its copies (a load into its
// tab) proves nothing saved: its untitled copies stay listed.
TEST_F(AutoSaveSessionFixture, UntitledCopiesNewerThanTheFileTheDrawingIsNamedAfterStay) {
  const QString older = Path(QStringLiteral("older.zqd"));
  ASSERT_TRUE(m_doc.SaveDrawingFile(older, false, CVantroDoc::kOwnVersion));
  m_doc.ReleaseSessionLock(older);
  Stamp(older, QDateTime::currentDateTime().addSecs(-100));
  QString copy;
  {
    AutoSaveSession killed(Root());
    const AutoSaveRunScope run(&killed);
    AddLine(0);
    copy = AutoSave(killed);
    m_doc.SetPathName(older);
    EXPECT_TRUE(QFileInfo::exists(copy));
  }
  AutoSaveSession next(Root());
  const std::vector<AutoSaveSession::LeftCopy> left = next.ClaimLeftCopies();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].copy, copy);
  EXPECT_EQ(left[0].name, QStringLiteral("Untitled"));
  next.EndCleanly();
}
