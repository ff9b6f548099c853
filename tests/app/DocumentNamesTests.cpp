// The document's names: decorated and plain titles, the modified mark, the
// recent-file rule, the drawing locks of two documents, and the load message.
#include "app/CVantroDoc.h"
#include "app/DrawingLockFile.h"
#include "config/Settings.h"
#include "platform/Folders.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Records what the document asks of the frame, view and shell.
class NamesDoc : public CVantroDoc {
public:
  // Counts and lists add up over the whole life of the document, so each expected number includes
  // the earlier steps of its test.
  int titleUpdates = 0;
  QStringList prompts;
  QStringList opened;
  int paints = 0;
  // Holds the last request only, unlike the counters and lists.
  bool previewSuspended = false;

  // None of these overrides calls the base class, so a test sees the request itself and no shell
  // program is started.
  void OnTitleChanged() override { ++titleUpdates; }
  void PaintViewNow() override { ++paints; }
  void SetPromptText(const QString& text) override { prompts.append(text); }
  void SuspendComponentPreview(bool suspend) override { previewSuspended = suspend; }
  void OpenWithShell(const QString& path) override { opened.append(path); }
};

}  // namespace

TEST(DocumentNames, PlainAndCleanTitlesDropTheDecorations) {
  const struct {
    // The plain title loses the lock text and one modified mark; the clean title also loses the
    // part from the two spaces and the dash on. Row five, for example, keeps its suffix in the
    // plain title and gives "Plan" as the clean one.
    const char* title;
    const char* plain;
    const char* clean;
  } cases[] = {
      {"Plan", "Plan", "Plan"},
      {"Plan*", "Plan", "Plan"},
      {"Plan (Locked) *", "Plan", "Plan"},
      {"Plan  - Tessaline*", "Plan  - Tessaline", "Plan"},
      {"Plan  - Tessaline (Locked) *", "Plan  - Tessaline", "Plan"},
      {"Plan**", "Plan*", "Plan*"},  // only the one modified mark goes
  };
  for (const auto& c : cases) {
    CVantroDoc doc;
    doc.SetTitle(QString::fromLatin1(c.title));  // nothing to decorate: no drawing, not modified
    // Stops here if SetTitle changed the text, since the checks below would then strip some other
    // title than the one in the table.
    ASSERT_EQ(doc.GetTitle(), QString::fromLatin1(c.title));
    EXPECT_EQ(doc.GetPlainTitle(), QString::fromLatin1(c.plain)) << c.title;
    QString clean;
    doc.GetCleanTitle(clean);
    EXPECT_EQ(clean, QString::fromLatin1(c.clean)) << c.title;
  }
}

TEST(DocumentNames, ModifiedMarkRebuildsTheTitleOnlyWhenItChanges) {
  NamesDoc doc;
  doc.SetTitle(QStringLiteral("Plan"));
  // SetTitle itself reports one update, so the totals of 2 and 3 below stand for one report per
  // real change of the mark.
  ASSERT_EQ(doc.titleUpdates, 1);
  doc.SetModifiedFlag(true);
  doc.RefreshModifiedMark();
  EXPECT_EQ(doc.GetTitle(), QStringLiteral("Plan*"));
  doc.SetModifiedFlag(true);
  doc.RefreshModifiedMark();
  EXPECT_EQ(doc.GetTitle(), QStringLiteral("Plan*"));
  // Still 2: the second refresh found the mark already in place and reported nothing.
  EXPECT_EQ(doc.titleUpdates, 2);
  doc.SetModifiedFlag(false);
  doc.RefreshModifiedMark();
  EXPECT_EQ(doc.GetTitle(), QStringLiteral("Plan"));
  EXPECT_EQ(doc.titleUpdates, 3);
}

TEST(DocumentNames, RecentFilesTakeDrawingsOnly) {
  for (const char* path : {"/w/a.zqd", "/w/a.DWG", "/w/a.Dxf"})
    EXPECT_TRUE(CVantroDoc::IsRecentFileType(QString::fromLatin1(path))) << path;
  // The last two paths are the edge cases: a file merely named like the extension, and a drawing
  // extension that is not the last one.
  for (const char* path : {"/w/a.zqc", "/w/a.zqf", "/w/zqd", "/w/a.zqd.bak"})
    EXPECT_FALSE(CVantroDoc::IsRecentFileType(QString::fromLatin1(path))) << path;
}

TEST(DocumentNames, TwoDocumentsAreTwoLockOwners) {
  QTemporaryDir folder;
  const QString drawing = folder.filePath(QStringLiteral("plan.zqd"));
  const QString lockPath = CVantroDoc::GetLockFileName(drawing);
  EXPECT_EQ(lockPath, folder.filePath(QStringLiteral("plan.~ZQ")));
  // Declared outside the block so that it outlives the holder and can rebuild its title once the
  // lock is gone.
  NamesDoc other;
  {
    CVantroDoc holder;
    holder.SetPathName(drawing);
    // Both documents live in one process, so ownership has to be told apart per document; with
    // equal ids the checks below would prove nothing.
    ASSERT_NE(holder.GetLockOwnerId(), other.GetLockOwnerId());
    EXPECT_FALSE(holder.IsLockedBySession());
    ASSERT_TRUE(holder.CreateDrawingLock(drawing));
    // False means that no new lock was made, not that the lock was lost: the next two lines find
    // it still held.
    EXPECT_FALSE(holder.CreateDrawingLock(drawing));  // once is enough
    EXPECT_TRUE(holder.IsLockedBySession());
    EXPECT_TRUE(holder.IsLockOurs(drawing));
    holder.SetTitle(QStringLiteral("plan"));
    EXPECT_EQ(holder.GetTitle(), QStringLiteral("plan"));  // our own lock is no decoration

    other.SetPathName(drawing);
    EXPECT_FALSE(other.IsLockOurs(drawing));
    EXPECT_FALSE(other.CreateDrawingLock(drawing));
    other.ReleaseSessionLock(drawing);
    // The names really differ here, so only the ownership check can keep the holder's lock file in
    // place.
    other.ReleaseLockIfRenamed(drawing, folder.filePath(QStringLiteral("new.zqd")));
    ASSERT_TRUE(QFile::exists(lockPath));
    other.SetTitle(QStringLiteral("plan"));
    // The trailing space belongs to the decoration; the modified mark follows it directly.
    EXPECT_EQ(other.GetTitle(), QStringLiteral("plan (Locked) "));
    other.SetModifiedFlag(true);
    other.RefreshModifiedMark();
    EXPECT_EQ(other.GetTitle(), QStringLiteral("plan (Locked) *"));
    EXPECT_EQ(other.GetPlainTitle(), QStringLiteral("plan"));

    // The same name in another case is no rename: the lock stays.
    holder.ReleaseLockIfRenamed(drawing, drawing.toUpper());
    EXPECT_TRUE(QFile::exists(lockPath));
  }
  // The document that held the lock released it as it ended.
  EXPECT_FALSE(QFile::exists(lockPath));
  // The document is still modified, so the rebuilt title gets its mark back but no lock text.
  other.SetTitle(other.GetPlainTitle());
  EXPECT_EQ(other.GetTitle(), QStringLiteral("plan*"));
}

TEST(DocumentNames, ReleasingARenamedDrawingDeletesOnlyOurLock) {
  QTemporaryDir folder;
  const QString oldName = folder.filePath(QStringLiteral("old.zqd"));
  const QString newName = folder.filePath(QStringLiteral("new.zqd"));
  CVantroDoc doc;
  ASSERT_TRUE(doc.CreateDrawingLock(oldName));
  doc.ReleaseLockIfRenamed(oldName, newName);
  EXPECT_FALSE(doc.IsDrawingLocked(oldName));
  // A drawing without a lock file also answers true, so this result alone does not prove that a
  // lock exists.
  EXPECT_TRUE(doc.IsLockOurs(oldName));
}

TEST(DocumentNames, BackupAndVersionFoldersGetNoLock) {
  QTemporaryDir folder;
  Settings* configuration = GetSettingValues();
  const QString savedIncSave = configuration->IncSavePath;
  // The settings are shared by the whole run; the guard puts the path back even when a failed
  // ASSERT leaves the test early.
  const auto restore = qScopeGuard([&] { configuration->IncSavePath = savedIncSave; });
  configuration->IncSavePath = folder.filePath(QStringLiteral("Versions"));
  for (const char* sub : {"Backup", "backup", "INCSAVE", "Versions", "Drawings"})
    ASSERT_TRUE(QDir(folder.path()).mkpath(QString::fromLatin1(sub)));

  CVantroDoc doc;
  for (const char* sub : {"Backup", "backup", "INCSAVE", "Versions"}) {
    const QString drawing = folder.filePath(QStringLiteral("%1/plan.zqd").arg(QString::fromLatin1(sub)));
    EXPECT_FALSE(doc.CreateDrawingLock(drawing)) << sub;
    EXPECT_FALSE(doc.IsDrawingLocked(drawing)) << sub;
  }
  // The counter-example: an ordinary folder gets its lock from the same document, so the refusals
  // above come from the folders.
  EXPECT_TRUE(doc.CreateDrawingLock(folder.filePath(QStringLiteral("Drawings/plan.zqd"))));
}

TEST(DocumentNames, PendingLoadMessageShowsUntilTheFirstKey) {
  NamesDoc doc;
  doc.ShowPendingLoadMessage();
  doc.OnKeyAfterLoad();
  EXPECT_TRUE(doc.prompts.isEmpty());
  EXPECT_TRUE(doc.opened.isEmpty());

  doc.SetPendingLoadMessage(QStringLiteral("[3 entities were not read]"));
  doc.ShowPendingLoadMessage();
  // One paint in total, so the earlier call without a message did not paint.
  EXPECT_EQ(doc.paints, 1);
  EXPECT_EQ(doc.prompts, QStringList{QStringLiteral("[3 entities were not read]")});
  EXPECT_TRUE(doc.previewSuspended);

  doc.OnKeyAfterLoad();
  EXPECT_FALSE(doc.previewSuspended);
  EXPECT_TRUE(doc.GetPendingLoadMessage().isEmpty());
  EXPECT_EQ(doc.opened, QStringList{tv::DataFolder() + QStringLiteral("ACADRead.log")});
  EXPECT_EQ(doc.prompts.last(), QString());
  // The first key used up the message, so this one opens no second log.
  doc.OnKeyAfterLoad();  // once only
  EXPECT_EQ(doc.opened.size(), 1);
}
