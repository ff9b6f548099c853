// The save services outside the save commands: auto-save copies and their
// numbers, the emergency copy, and what a failed save leaves of the drawing
// (marks, name, lock, auto-save count); loads that merge (onto locked layers
// too) or replace.
#include "app/AutoSave.h"
#include "app/DrawingLockFile.h"
#include "drawing/NativeDrawingSupport.h"
#include "support/ForeignLayoutFile.h"

#include <QDateTime>
#include <QFileInfo>

#include <algorithm>
#include <string>

namespace {

void AddSaveTestLine(CVantroDoc& doc, double x) {
  std::unique_ptr<CDrawObject> line = CreateDrawObject(2);
  line->AddVertex(CFPoint(x, 0.0));
  line->AddVertex(CFPoint(x + 1.0, 2.0));
  DrawingTransaction add = doc.BeginTransaction(kUndoAdd);
  add.Add(std::move(line));
  add.Commit();
}

qsizetype LoadedObjectCount(const QString& path) {
  TestDoc loaded;
  const FileResult result = loaded.LoadNativeDrawing(path);
  return result ? loaded.GetObjects().GetSize() : -1;
}

class AutoSaveFixture : public NativeFileFixture {
protected:
  void SetUp() override {
    NativeFileFixture::SetUp();
    m_config.AutoSavePath.clear();
    m_config.AutoSaveIncremental = 1;
    m_config.AutoSaveIncrementalRange = 3;
    m_config.AutoSaveIncrementalCount = 0;
    m_config.FileLocking = 1;
    m_config.DrawingPath = m_folder.path() + QLatin1Char('/');
    m_config.SaveToOriginalFolder = 1;
  }

  // A drawing saved as plan.zqd and then changed.
  QString SavedAndChanged() {
    const QString plan = Path(QStringLiteral("plan.zqd"));
    AddSaveTestLine(m_doc, 0);
    EXPECT_TRUE(m_doc.SaveDrawingFile(plan, false, CVantroDoc::kOwnVersion));
    m_doc.SetPathName(plan);
    AddSaveTestLine(m_doc, 5);
    EXPECT_TRUE(m_doc.IsModified());
    EXPECT_TRUE(m_doc.IsChangedSinceAutoSave());
    return plan;
  }

  CTemp::Saver<QString> m_autoSavePath{&m_config.AutoSavePath};
  CTemp::Saver<QString> m_drawingPath{&m_config.DrawingPath};
  CTemp::Saver<int> m_incremental{&m_config.AutoSaveIncremental};
  CTemp::Saver<int> m_range{&m_config.AutoSaveIncrementalRange};
  CTemp::Saver<int> m_count{&m_config.AutoSaveIncrementalCount};
  CTemp::Saver<int> m_locking{&m_config.FileLocking};
  CTemp::Saver<int> m_original{&m_config.SaveToOriginalFolder};
};

}  // namespace

TEST(AutoSaveNames, NumbersPathsAndEmergencyNames) {
  // Range 3 runs 1, 2, 3, 1; a count outside the range starts again at 1.
  int number = 0;
  std::vector<int> numbers;
  for (int i = 0; i < 4; ++i)
    numbers.push_back(number = NextAutoSaveNumber(number, 3));
  EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3, 1}));
  EXPECT_EQ(NextAutoSaveNumber(7, 3), 1);

  const struct {
    int number;
    const char* name;
  } names[] = {{0, "/b/plan.zqd"},      {1, "/b/plan-001.zqd"},   {7, "/b/plan-007.zqd"},
               {42, "/b/plan-042.zqd"}, {100, "/b/plan-100.zqd"}, {999, "/b/plan-999.zqd"}};
  for (const auto& row : names)
    EXPECT_EQ(AutoSaveFileName(QStringLiteral("/b/"), QStringLiteral("plan"), row.number),
              QString::fromLatin1(row.name));

  EXPECT_EQ(EmergencySaveTarget(QStringLiteral("/d/plan.zqd")), QStringLiteral("/d/plan_EMERGENCYSAVE.zqd"));
  EXPECT_EQ(EmergencySaveTarget(QStringLiteral("/d/plan")), QStringLiteral("/d/plan_EMERGENCYSAVE"));
  EXPECT_EQ(EmergencySaveTarget(QStringLiteral("/d.x/plan")), QStringLiteral("/d.x/plan_EMERGENCYSAVE"));

  Settings settings;
  settings.DrawingPath = QStringLiteral("/drawings/");
  settings.SaveToOriginalFolder = 1;
  EXPECT_EQ(GetDefaultSavePath(QStringLiteral("plan"), QStringLiteral("/work/old.zqd"), settings),
            QStringLiteral("/work/plan.zqd"));
  EXPECT_EQ(GetDefaultSavePath(QStringLiteral("plan.zqd"), QString(), settings),
            QStringLiteral("/drawings/plan.zqd"));
  settings.SaveToOriginalFolder = 0;
  EXPECT_EQ(GetDefaultSavePath(QStringLiteral("plan"), QStringLiteral("/work/old.zqd"), settings),
            QStringLiteral("/drawings/plan.zqd"));
}

TEST_F(AutoSaveFixture, AutoSaveWritesNumberedCopiesAndLeavesTheDrawingAlone) {
  const QString plan = SavedAndChanged();
  const QByteArray planBytes = FileBytes(plan);
  const QDateTime planTime = QFileInfo(plan).lastModified();

  const QString backup = m_folder.path() + QStringLiteral("/Backup/");
  for (const char* expected : {"plan-001.zqd", "plan-002.zqd", "plan-003.zqd", "plan-001.zqd"}) {
    m_doc.SetModifiedFlag(true);
    const AutoSaveOutcome outcome = AutoSaveDrawing(m_doc, m_config);
    ASSERT_TRUE(outcome.saved) << expected;
    EXPECT_EQ(outcome.target, backup + QLatin1String(expected));
  }
  EXPECT_EQ(m_config.AutoSaveIncrementalCount, 1);
  EXPECT_EQ(LoadedObjectCount(backup + QStringLiteral("plan-001.zqd")), 2);
  // The drawing's own file, name, lock and mark are as they were.
  EXPECT_EQ(FileBytes(plan), planBytes);
  EXPECT_EQ(QFileInfo(plan).lastModified(), planTime);
  EXPECT_EQ(m_doc.GetPathName(), plan);
  EXPECT_TRUE(m_doc.IsModified());
  EXPECT_FALSE(m_doc.IsChangedSinceAutoSave());
  EXPECT_FALSE(DrawingLockFile::Exists(backup + QStringLiteral("plan-001.zqd")));
  EXPECT_TRUE(m_boxes.Shown().empty());
}

TEST_F(AutoSaveFixture, FailedAutoSavesKeepTheChangesPending) {
  SavedAndChanged();
  // The numbered target is taken by a folder: the write fails.
  m_config.AutoSaveIncremental = 0;
  ASSERT_TRUE(QDir(m_folder.path()).mkpath(QStringLiteral("Backup/plan.zqd")));
  AutoSaveOutcome outcome = AutoSaveDrawing(m_doc, m_config);
  EXPECT_FALSE(outcome.saved);
  EXPECT_TRUE(m_doc.IsModified());
  EXPECT_TRUE(m_doc.IsChangedSinceAutoSave()) << "a failed auto-save counts as saved";
  EXPECT_FALSE(outcome.result.errors.empty()) << "the failure goes unreported";
  EXPECT_TRUE(m_boxes.Shown().empty()) << "the caller shows it";

  // A backup folder that cannot be made is reported; the folders go back to their defaults.
  m_boxes.ClearShown();
  PutFile(Path(QStringLiteral("file")), "x");
  m_config.AutoSavePath = Path(QStringLiteral("file/sub/"));
  outcome = AutoSaveDrawing(m_doc, m_config);
  EXPECT_FALSE(outcome.saved);
  EXPECT_TRUE(outcome.result.warnings.empty());
  ASSERT_EQ(outcome.result.errors.size(), 1u);
  EXPECT_TRUE(outcome.result.ErrorText().startsWith(QStringLiteral("Auto Save path does not exist:\n")));
  EXPECT_TRUE(m_boxes.Shown().empty());
  EXPECT_TRUE(m_config.AutoSavePath.isEmpty());
  EXPECT_NE(m_config.DrawingPath, m_folder.path() + QLatin1Char('/'));
  EXPECT_TRUE(m_doc.IsChangedSinceAutoSave());
}

TEST_F(AutoSaveFixture, EmergencySaveAfterAFailedSaveWritesALoadableDrawing) {
  const QString plan = SavedAndChanged();
  // The forced failure: the ordinary save cannot write its file.
  EXPECT_FALSE(
      m_doc.SaveDrawingFile(Path(QStringLiteral("missing/plan.zqd")), false, CVantroDoc::kOwnVersion));
  m_boxes.ClearShown();

  const QString chosen = Path(QStringLiteral("rescue.zqd"));
  const EmergencySaveOutcome saved = EmergencySaveDrawing(m_doc, chosen);
  const QString& target = saved.target;
  EXPECT_EQ(target, Path(QStringLiteral("rescue_EMERGENCYSAVE.zqd")));
  EXPECT_EQ(LoadedObjectCount(target), 2);
  EXPECT_TRUE(m_boxes.Shown().empty()) << "the caller shows the result";
  ASSERT_TRUE(saved.result);
  EXPECT_TRUE(saved.result.warnings.empty());
  ASSERT_EQ(saved.result.notes.size(), 1u);
  EXPECT_EQ(saved.result.notes[0].text, QStringLiteral("Please note. Drawing saved to : < %1 >").arg(target));
  // A copy: the drawing keeps its name and stays unsaved.
  EXPECT_EQ(m_doc.GetPathName(), plan);
  EXPECT_TRUE(m_doc.IsModified());

  // A write that fails never claims the drawing was saved.
  m_boxes.ClearShown();
  ASSERT_TRUE(QDir(m_folder.path()).mkpath(QStringLiteral("taken_EMERGENCYSAVE.zqd")));
  const EmergencySaveOutcome failed = EmergencySaveDrawing(m_doc, Path(QStringLiteral("taken.zqd")));
  EXPECT_TRUE(failed.target.isEmpty());
  EXPECT_FALSE(failed.result);
  EXPECT_FALSE(failed.result.ErrorText().isEmpty());
  EXPECT_TRUE(failed.result.notes.empty()) << "never claims the drawing was saved";
  EXPECT_TRUE(m_boxes.Shown().empty());
}

TEST_F(AutoSaveFixture, AFailedSaveChangesNeitherMarksNorNameNorLock) {
  const QString plan = SavedAndChanged();
  ASSERT_TRUE(m_doc.IsLockedBySession());
  const QString unreachable = Path(QStringLiteral("missing/other.zqd"));
  EXPECT_FALSE(m_doc.SaveDrawingFile(unreachable, false, CVantroDoc::kOwnVersion));
  EXPECT_TRUE(m_doc.IsModified());
  EXPECT_TRUE(m_doc.IsChangedSinceAutoSave()) << "the auto-save count started again as if saved";
  EXPECT_EQ(m_doc.GetPathName(), plan);
  EXPECT_TRUE(DrawingLockFile::Exists(plan));
  EXPECT_TRUE(m_doc.IsLockedBySession());
  EXPECT_FALSE(DrawingLockFile::Exists(unreachable));

  // Saved whole under another name: the marks go and the lock moves.
  const QString other = Path(QStringLiteral("other.zqd"));
  EXPECT_TRUE(m_doc.SaveDrawingFile(other, false, CVantroDoc::kOwnVersion));
  EXPECT_FALSE(m_doc.IsModified());
  EXPECT_FALSE(m_doc.IsChangedSinceAutoSave());
  EXPECT_TRUE(DrawingLockFile::Exists(other));
  EXPECT_FALSE(DrawingLockFile::Exists(plan));
}

TEST_F(AutoSaveFixture, MergeLeavesTheDrawingModifiedAndReplaceWaitsForSuccess) {
  const QString plan = SavedAndChanged();
  ASSERT_TRUE(m_doc.SaveDrawingFile(plan, false, CVantroDoc::kOwnVersion));
  TestDoc other;
  m_context.SetCurrentDocument(&other);
  AddSaveTestLine(other, 10);
  const QString part = Path(QStringLiteral("part.zqd"));
  ASSERT_TRUE(other.SaveDrawingFile(part, false, CVantroDoc::kOwnVersion));
  m_context.SetCurrentDocument(&m_doc);

  // Merged into the unmodified drawing: three lines, and unsaved work.
  ASSERT_FALSE(m_doc.IsModified());
  m_doc.SetMerging(true);
  EXPECT_TRUE(m_doc.OpenDrawingFile(part));
  m_doc.SetMerging(false);
  EXPECT_EQ(m_doc.GetObjects().GetSize(), 3);
  EXPECT_TRUE(m_doc.IsModified()) << "a merge marked the drawing saved";
  EXPECT_EQ(m_doc.GetPathName(), plan);

  // A replacing open of a file that does not load leaves the drawing whole.
  int clears = 0;
  const QString broken = Path(QStringLiteral("broken.zqd"));
  PutFile(broken, FileBytes(part).left(200));
  m_doc.SetReplaceOnLoad([&] { ++clears; });
  EXPECT_FALSE(m_doc.OpenDrawingFile(broken));
  EXPECT_EQ(clears, 0);
  EXPECT_EQ(m_doc.GetObjects().GetSize(), 3);
  // The hook went with that load: a later one replaces nothing.
  EXPECT_TRUE(m_doc.OpenDrawingFile(part));
  EXPECT_EQ(clears, 0);

  m_doc.SetReplaceOnLoad([&] {
    ++clears;
    m_doc.DeleteContents();
  });
  EXPECT_TRUE(m_doc.OpenDrawingFile(part));
  EXPECT_EQ(clears, 1);
  EXPECT_EQ(m_doc.GetObjects().GetSize(), 1);
  EXPECT_EQ(m_doc.GetPathName(), part);
}

// Before a merge brings objects onto locked layers of the drawing, the file
// entry asks once, before the loader's transaction opens: No merges nothing,
// Yes everything.
TEST_F(AutoSaveFixture, MergeOntoLockedLayersAsksFirst) {
  const int addToLocked = m_config.AddToLockedLayer;
  m_config.AddToLockedLayer = 0;
  AddSaveTestLine(m_doc, 0);
  TestDoc other;
  m_context.SetCurrentDocument(&other);
  AddSaveTestLine(other, 10);
  const QString part = Path(QStringLiteral("locked.zqd"));
  ASSERT_TRUE(other.SaveDrawingFile(part, false, CVantroDoc::kOwnVersion));
  m_context.SetCurrentDocument(&m_doc);
  m_doc.GetLayerTable().SetLocked(0, true);
  struct Case {
    int answer;
    qsizetype objects;
  };
  for (const Case& c : {Case{IDNO, 1}, Case{IDYES, 2}}) {
    SCOPED_TRACE(c.answer);
    m_boxes.ClearShown();
    m_boxes.QueueAnswer(c.answer);
    m_doc.SetMerging(true);
    EXPECT_TRUE(m_doc.OpenDrawingFile(part));
    m_doc.SetMerging(false);
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_TRUE(m_boxes.Shown()[0].text.startsWith(
        QStringLiteral("Attempting to merge data to the following locked layers:\n0\n")));
    EXPECT_EQ(m_boxes.Shown()[0].type, MB_YESNO);
    EXPECT_EQ(m_doc.GetObjects().GetSize(), c.objects);
  }
  m_config.AddToLockedLayer = addToLocked;
}

// An untitled drawing has no folder of its own: its copies go to one place of
// the data folder, not to a "Backup/" beside whatever folder was used last.
TEST_F(AutoSaveFixture, UntitledCopiesGoToTheDataFolderWhateverFolderWasUsedLast) {
  CTemp::Saver<QString> data(&m_config.DataFolder);
  m_config.DataFolder = Path(QStringLiteral("data/"));
  AddSaveTestLine(m_doc, 0);
  ASSERT_TRUE(m_doc.GetPathName().isEmpty());
  const QString backup = Path(QStringLiteral("data/Backup/"));
  for (const char* last : {"one/", "two/"}) {
    SCOPED_TRACE(last);
    m_config.DrawingPath = Path(QLatin1String(last));
    ASSERT_TRUE(QDir().mkpath(m_config.DrawingPath));
    m_doc.SetModifiedFlag(true);
    const AutoSaveOutcome outcome = AutoSaveDrawing(m_doc, m_config);
    ASSERT_TRUE(outcome.saved) << outcome.result.ErrorText().toStdString();
    EXPECT_EQ(QFileInfo(outcome.target).absolutePath() + QLatin1Char('/'), backup);
    EXPECT_TRUE(QFileInfo(outcome.target).fileName().startsWith(QLatin1String("Untitled-")));
    EXPECT_EQ(LoadedObjectCount(outcome.target), 1);
    EXPECT_FALSE(QFileInfo::exists(m_config.DrawingPath + QStringLiteral("Backup")));
  }
}

// A DWG or DXF drawing's auto-save copy newer than the drawing is offered
// when the drawing opens, as a native one's is: taken, its work opens under
// the drawing's name, marked changed; declined, the drawing itself. Its
// copies carry the file's extension, so a native drawing of the same name
// beside it keeps copies of its own, never offered for the other.
TEST_F(AutoSaveFixture, ADrawingOfAnyKindIsOfferedItsNewerAutoSaveCopy) {
  m_config.AutoSaveIncremental = 0;
  // plan.zqd beside the foreign drawings, with a newer copy of two lines.
  const QString native = Path(QStringLiteral("plan.zqd"));
  AddSaveTestLine(m_doc, 0);
  ASSERT_TRUE(m_doc.SaveDrawingFile(native, false, CVantroDoc::kOwnVersion));
  m_doc.SetPathName(native);
  m_doc.ReleaseSessionLock(native);
  AddSaveTestLine(m_doc, 5);
  const AutoSaveOutcome nativeCopy = AutoSaveDrawing(m_doc, m_config);
  ASSERT_TRUE(nativeCopy.saved);
  EXPECT_EQ(nativeCopy.target, Path(QStringLiteral("Backup/plan.zqd")));
  const QDateTime drawingsTime = QDateTime::currentDateTime().addSecs(-600);
  const auto stamp = [](const QString& file, const QDateTime& time) {
    QFile stamped(file);
    ASSERT_TRUE(stamped.open(QIODevice::ReadWrite));
    ASSERT_TRUE(stamped.setFileTime(time, QFileDevice::FileModificationTime));
  };
  stamp(native, drawingsTime);
  stamp(nativeCopy.target, drawingsTime.addSecs(120));

  for (const char* extension : {"dxf", "dwg"}) {
    const QString drawing = Path(QStringLiteral("plan.") + QLatin1String(extension));
    // The foreign drawing holds one line; its work since, three.
    TestDoc work;
    m_context.SetCurrentDocument(&work);
    ASSERT_TRUE(WriteForeignFileWithLayout(drawing, work, 0, false));
    work.SetPathName(drawing);
    for (const double x : {0.0, 5.0, 10.0})
      AddSaveTestLine(work, x);
    const AutoSaveOutcome copy = AutoSaveDrawing(work, m_config);
    m_context.SetCurrentDocument(&m_doc);
    ASSERT_TRUE(copy.saved);
    EXPECT_EQ(copy.target, Path(QStringLiteral("Backup/plan.%1.zqd").arg(QLatin1String(extension))));
    stamp(drawing, drawingsTime);
    stamp(copy.target, drawingsTime.addSecs(60));

    for (const int answer : {IDYES, IDNO}) {
      SCOPED_TRACE(std::string(extension) + (answer == IDYES ? ", taken" : ", declined"));
      m_boxes.ClearShown();
      m_boxes.QueueAnswer(answer);
      TestDoc target;
      m_context.SetCurrentDocument(&target);
      EXPECT_TRUE(target.OpenDrawingFile(drawing));
      m_context.SetCurrentDocument(&m_doc);
      const auto& shown = m_boxes.Shown();
      const auto question = std::find_if(shown.begin(), shown.end(), [](const auto& box) {
        return box.text.startsWith(QLatin1String("The auto-save copy of this drawing is newer"));
      });
      ASSERT_NE(question, shown.end());
      EXPECT_TRUE(question->text.contains(QStringLiteral("Auto-save copy: %1 (saved ").arg(copy.target)))
          << question->text.toStdString();
      EXPECT_EQ(m_boxes.PendingAnswers(), 0u);
      EXPECT_EQ(target.GetObjects().GetSize(), answer == IDYES ? 3 : 1);
      EXPECT_EQ(target.GetPathName(), drawing) << "the drawing keeps its name";
      EXPECT_EQ(target.IsModified(), answer == IDYES);
    }
  }
}
