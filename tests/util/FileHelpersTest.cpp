// Tests of the file routines on a temporary tree: times, copies that must
// report failure, folder chains, exclusive temporary files, listings, the
// guarded tree deletion, text files and thumbnail housekeeping.
#include "util/FileHelpers.h"

#include "config/Settings.h"
#include "platform/Folders.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>

namespace {

// Each test gets its own fixture object and so its own temporary tree, which QTemporaryDir removes
// with its contents on destruction. Tests name files relative to that tree through At(), build
// them with Make() and look at the outcome with Bytes() and Tree().
class FileHelpersTest : public ::testing::Test {
protected:
  // A fatal failure in SetUp() keeps the test body from running, so no test works on paths built
  // from an invalid folder.
  void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

  // A path in the temporary tree.
  QString At(const QString& relative) const { return m_dir.path() + u'/' + relative; }

  // Writes the file (and its folders) with the given bytes and, when given, modification time.
  void Make(const QString& relative, const QByteArray& bytes = "x", qint64 time = 0) const {
    // The ASSERT macros need a function returning void, and a failure leaves Make() but not the
    // calling test, which runs on with the failure recorded.
    const QString path = At(relative);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << qPrintable(path);
    ASSERT_EQ(file.write(bytes), bytes.size());
    // Closing writes out buffered bytes. It has to come before SetFileTimes(), or the late write
    // would replace the requested time with the present one.
    file.close();
    // Zero means that the time of the write stays, so a test cannot ask for the epoch itself.
    if (time != 0) {
      ASSERT_TRUE(SetFileTimes(path, time));
    }
  }

  QByteArray Bytes(const QString& relative) const {
    QFile file(At(relative));
    // The marker keeps a file that cannot be opened apart from an empty one, which gives "". Tests
    // that expect an empty file rely on this.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
  }

  // Names below the tree, sorted, folders ending in '/'.
  QStringList Tree() const {
    QStringList names;
    const QDir root(m_dir.path());
    // Hidden entries are included so that a leftover dot file shows up in a comparison too.
    for (const QFileInfo& info :
         QDir(m_dir.path()).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
      names += info.fileName() + (info.isDir() ? "/" : "");
      if (info.isDir()) {
        // Without FollowSymlinks the iterator lists a link to a folder but does not enter it. As
        // isDir() looks through links, such a link still gets the closing '/', with nothing below
        // it.
        QDirIterator it(info.filePath(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
          const QString path = it.next();
          names += root.relativeFilePath(path) + (it.fileInfo().isDir() ? "/" : "");
        }
      }
    }
    // Directory iteration promises no order, so sorting is what makes the result comparable with a
    // fixed text.
    names.sort();
    return names;
  }

  QTemporaryDir m_dir;
};

QString LocalText(qint64 time, const char* format) {
  // The conversion uses the local time zone, so the expected text is right on each machine where a
  // literal date would hold in some zones and fail in others.
  return QDateTime::fromSecsSinceEpoch(time).toString(QString::fromLatin1(format));
}

}  // namespace

TEST_F(FileHelpersTest, TimesAndDateTexts) {
  const qint64 time = 1234567890;
  // Both files get the same second, so that the comparison below meets a true tie.
  Make("a.zqd", "x", time);
  Make("b.zqd", "x", time);

  QString text;
  EXPECT_TRUE(GetFileDateTime(At("a.zqd"), text));
  EXPECT_EQ(text, LocalText(time, "yyyyMMddHHmmss"));
  EXPECT_TRUE(GetFileDate(At("a.zqd"), text));
  EXPECT_EQ(text, LocalText(time, "yyyyMMdd"));
  // Failure also writes to the output text: it becomes "Unknown" and does not keep the date from
  // the call before.
  EXPECT_FALSE(GetFileDate(At("missing"), text));
  EXPECT_EQ(text, "Unknown");

  EXPECT_FALSE(IsFileNewer(At("a.zqd"), At("b.zqd")));  // equal times
  // A missing first file is not newer than anything, while an existing file counts as newer than a
  // missing second one.
  EXPECT_FALSE(IsFileNewer(At("missing"), At("b.zqd")));
  EXPECT_TRUE(IsFileNewer(At("a.zqd"), At("missing")));
  // Both times lie in 2009, so the touched file is clearly later and the test needs no waiting.
  ASSERT_TRUE(TouchFile(At("b.zqd")));
  EXPECT_TRUE(IsFileNewer(At("b.zqd"), At("a.zqd")));

  uint32_t size = 0;
  EXPECT_TRUE(GetFileSize32(At("a.zqd"), size));
  EXPECT_EQ(size, 1u);
  EXPECT_FALSE(GetFileSize32(At("missing"), size));
  EXPECT_FALSE(SetFileTimes(At("missing"), time));
  EXPECT_TRUE(FolderExists(m_dir.path()));
  EXPECT_FALSE(FolderExists(At("a.zqd")));
}

TEST_F(FileHelpersTest, CopyKeepsTheTimeAndReportsAFailedCopy) {
  const qint64 time = 1000000000;
  Make("source.zqd", "new contents", time);
  // The target exists beforehand with other contents and a present-day time, so both checks below
  // show a real replacement.
  Make("target.zqd", "old");
  ASSERT_TRUE(CopyFileKeepTime(At("source.zqd"), At("target.zqd")));
  EXPECT_EQ(Bytes("target.zqd"), "new contents");
  qint64 copied = 0;
  ASSERT_TRUE(GetFileModifyTime(At("target.zqd"), copied));
  EXPECT_EQ(copied, time);

  // The failing copies aimed at this file must leave its contents alone. Opening or deleting the
  // target before the source is known to be readable would break the check at the end.
  Make("kept.zqd", "kept");
  EXPECT_FALSE(CopyFileKeepTime(At("missing.zqd"), At("kept.zqd")));
  // The copy does not create missing target folders, unlike CreateEmptyFile().
  EXPECT_FALSE(CopyFileKeepTime(At("source.zqd"), At("no/such/folder/x.zqd")));
  ASSERT_TRUE(QDir().mkdir(At("folder")));
  EXPECT_FALSE(CopyFileKeepTime(At("folder"), At("kept.zqd")));
  // A folder as the target is refused too, and must still be a folder afterwards.
  EXPECT_FALSE(CopyFileKeepTime(At("source.zqd"), At("folder")));
  EXPECT_EQ(Bytes("kept.zqd"), "kept");
  EXPECT_TRUE(FolderExists(At("folder")));
}

TEST_F(FileHelpersTest, FolderChainsAndEmptyFiles) {
  ASSERT_TRUE(QDir().mkdir(At("a")));
  // The folder is there, yet the result is false, so false alone does not tell a caller that the
  // folder is missing.
  EXPECT_FALSE(CreateFolderPath(At("a")));
  // Here "a" exists and the two levels below it are new. The closing slash must not count as one
  // more, nameless level.
  EXPECT_TRUE(CreateFolderPath(At("a/b/c/")));
  EXPECT_TRUE(FolderExists(At("a/b/c")));
  Make("file");
  // A plain file in the middle of the chain stops it.
  EXPECT_FALSE(CreateFolderPath(At("file/sub")));
  EXPECT_FALSE(CreateFolderPath(""));

  // The missing folders x and y are created along with the file.
  EXPECT_TRUE(CreateEmptyFile(At("x/y/new.txt")));
  EXPECT_EQ(Bytes("x/y/new.txt"), "");
  Make("full.txt", "data");
  // The order matters: EnsureFileExists() must be seen to keep "data" before CreateEmptyFile()
  // cuts the same file to nothing.
  EXPECT_TRUE(EnsureFileExists(At("full.txt")));
  EXPECT_EQ(Bytes("full.txt"), "data");
  EXPECT_TRUE(CreateEmptyFile(At("full.txt")));
  EXPECT_EQ(Bytes("full.txt"), "");
  EXPECT_EQ(ExistingFolderOr(At("a")), At("a"));
  EXPECT_EQ(ExistingFolderOr(At("none")), tv::DataFolder());
}

TEST_F(FileHelpersTest, TemporaryFilesAreCreatedExclusively) {
  const QString first = MakeTempFileName("CFG");
  // The extension may come with or without its dot, and both spellings must end in exactly one dot
  // before CFG.
  const QString second = MakeTempFileName(".CFG");
  // Just the extension is taken over from the given path. The folder /x need not exist, as the
  // file goes to the temporary folder.
  const QString like = MakeTempFileNameLike("/x/plan.dwg");
  for (const QString& path : {first, second, like}) {
    ASSERT_FALSE(path.isEmpty());
    EXPECT_TRUE(QFileInfo(path).isFile()) << qPrintable(path);  // the name is taken at once
    EXPECT_EQ(QFileInfo(path).absolutePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
  }
  EXPECT_NE(first, second);
  EXPECT_TRUE(QFileInfo(first).fileName().startsWith("ZQD"));
  EXPECT_TRUE(first.endsWith(".CFG"));
  EXPECT_TRUE(second.endsWith(".CFG") && !second.endsWith("..CFG"));
  EXPECT_TRUE(QFileInfo(like).fileName().startsWith("xxx"));
  EXPECT_TRUE(like.endsWith(".dwg"));
  // These files lie in the system's temporary folder and not in the fixture's tree, so they must
  // be removed here.
  for (const QString& path : {first, second, like})
    QFile::remove(path);
}

TEST_F(FileHelpersTest, ReadOnlyDrawings) {
  // The upper case extension shows that drawings are recognised without regard to case.
  Make("plan.ZQD");
  Make("notes.txt");
  EXPECT_FALSE(IsReadOnly(At("plan.ZQD")));
  EXPECT_TRUE(SetDrawingReadOnly(At("plan.ZQD"), true));
  EXPECT_TRUE(IsReadOnly(At("plan.ZQD")));
  EXPECT_TRUE(SetDrawingReadOnly(At("plan.ZQD"), false));
  EXPECT_FALSE(IsReadOnly(At("plan.ZQD")));
  // A file that is not a drawing is refused and stays writable.
  EXPECT_FALSE(SetDrawingReadOnly(At("notes.txt"), true));
  EXPECT_FALSE(IsReadOnly(At("notes.txt")));
  EXPECT_FALSE(SetDrawingReadOnly(At("missing.zqd"), true));
}

TEST_F(FileHelpersTest, Listings) {
  Make("w/a.ZQD");
  Make("w/b.zqd");
  Make("w/c.txt");
  // The sub-folder's name holds the letters ZQD without a dot, which tells the filter spellings
  // apart. Its inner file must not appear, as these listings stay on one level.
  Make("w/ZQDsub/inner.zqd");
  const QString folder = At("w/");

  QStringList list;
  // The filter acts as if its first character were dropped: ".ZQD" finds the letters ZQD, which
  // "ZQDsub" contains, so the folder is listed beside the two drawings.
  EXPECT_EQ(ListFiles(list, folder, ".ZQD", true), 3);
  EXPECT_EQ(list, QStringList({folder + "a.ZQD", folder + "b.zqd", folder + "ZQDsub"}));
  list.clear();
  ListFiles(list, folder, "*.zqd", true);  // tests for ".zqd", which the sub-folder lacks
  EXPECT_EQ(list.size(), 2);
  // Results are appended, so "kept" stays in front. With false the entries are bare names without
  // folder or extension, and the sub-folder drops out. The result 3 equals the length of the list,
  // "kept" included.
  list = QStringList{"kept"};
  EXPECT_EQ(ListFiles(list, folder, ".ZQD", false), 3);
  EXPECT_EQ(list, QStringList({"kept", "a", "b"}));
  list.clear();
  ListFiles(list, folder + "*.Zqd", "", true);  // a pattern: matched ignoring case, no filter
  EXPECT_EQ(list, QStringList({folder + "a.ZQD", folder + "b.zqd"}));
  list.clear();
  // The pattern "*.*" takes in names without a dot as well: three files and ZQDsub make 4.
  ListFiles(list, folder + "*.*", "", true);
  EXPECT_EQ(list.size(), 4);

  // The count uses the same loose test on names, so ZQDsub is counted with the two drawings.
  EXPECT_EQ(CountDrawingsInFolder(folder), 3);
  // A folder whose own path holds the filter letters does not make every entry count.
  Make("ZQD/notes.txt");
  EXPECT_EQ(CountDrawingsInFolder(At("ZQD/")), 0);

  // A read-only file is passed over by FindFilesInFolder(), which leaves a.ZQD alone. The listings
  // by pattern further down still show b.zqd.
  ASSERT_TRUE(SetDrawingReadOnly(folder + "b.zqd", true));
  list.clear();
  EXPECT_EQ(FindFilesInFolder(list, folder, ".zqd"), 1);
  EXPECT_EQ(list, QStringList({folder + "a.ZQD"}));

  list.clear();
  // The flag works the other way round from ListFiles(): here true gives bare names and false
  // gives full paths.
  ListFilesByPattern(list, folder, ".zqd", true, 2);
  EXPECT_EQ(list, QStringList({"a", "b"}));
  list.clear();
  ListFilesByPattern(list, folder, "*.zqd", false, 1);
  EXPECT_EQ(list, QStringList({folder + "a.ZQD", folder + "b.zqd"}));
}

TEST_F(FileHelpersTest, RecursiveSearchesKeepTheCaseOfPaths) {
  Make("base/Top.zqd");
  Make("base/Sub/Inner.ZQD");
  Make("base/Sub/other.txt");
  const QString base = At("base");

  QStringList list;
  // The last argument switches the descent into sub-folders. Without it Inner.ZQD is not found.
  FindFilesContaining(base, ".zqd", list, false);
  EXPECT_EQ(list, QStringList({base + "/Top.zqd"}));
  list.clear();
  // A closing slash on the base must not lead to a doubled separator in the results.
  FindFilesContaining(base + '/', ".zqd", list, true);
  EXPECT_EQ(list, QStringList({base + "/Sub/Inner.ZQD", base + "/Top.zqd"}));
  list.clear();
  // This call gives paths relative to the base, with the sub-folder part kept.
  FindFilesRecursive(base, "zqd", list, true, true);
  EXPECT_EQ(list, QStringList({"Sub/Inner.ZQD", "Top.zqd"}));
  list.clear();
  // An empty base finds nothing, where a plain join with '/' would start the search at the root of
  // the file system.
  FindFilesContaining("", "zqd", list, true);
  EXPECT_TRUE(list.isEmpty());
}

TEST_F(FileHelpersTest, DeleteFolderTreeEmptiesATemporaryTree) {
  const QString tmp = At("tmp");
  ASSERT_TRUE(QDir().mkpath(tmp));
  // On Unix QDir::tempPath() reads TMPDIR, so the test can make a folder of its own tree the
  // temporary folder that the deletion guard compares with.
  const QByteArray savedTmp = qgetenv("TMPDIR");
  qputenv("TMPDIR", tmp.toLocal8Bit());
  // The environment belongs to the whole process. The guard restores it even when an ASSERT leaves
  // the test early, and a null value tells an unset variable from an empty one.
  const auto restoreTmp = qScopeGuard([&] {
    if (savedTmp.isNull())
      qunsetenv("TMPDIR");
    else
      qputenv("TMPDIR", savedTmp);
  });

  Make("tmp/tree/a.txt");
  Make("tmp/tree/noext");
  Make("tmp/tree/sub/b.zqd");
  Make("tmp/tree/sub/deeper/c.x");
  Make("tmp/tree/sub2/README");
  ASSERT_TRUE(QDir().mkpath(At("tmp/tree/empty/inner")));
  Make("outside/keep.txt");
  ASSERT_TRUE(QFile::link(At("outside"), At("tmp/tree/escape.d")));  // never followed
  // True does not mean that the tree is gone. As the listing at the end shows, the names without a
  // dot, the link and the folders holding them remain, while "sub" and "empty" disappear.
  EXPECT_TRUE(DeleteFolderTree(At("tmp/tree")));

  // Refused: an empty base, the temporary folder itself, a folder outside, and a
  // link inside the temporary folder that leads outside.
  Make("tmp/direct.txt");
  EXPECT_FALSE(DeleteFolderTree(""));
  EXPECT_FALSE(DeleteFolderTree(tmp));
  EXPECT_FALSE(DeleteFolderTree(At("outside")));
  ASSERT_TRUE(QFile::link(At("outside"), At("tmp/link")));
  EXPECT_FALSE(DeleteFolderTree(At("tmp/link")));
  EXPECT_FALSE(DeleteFolderTree(At("tmp/missing")));

  // Comparing the whole tree at once shows both what was deleted and that the refused calls, and
  // the link, left outside/keep.txt in place.
  EXPECT_EQ(Tree().join(' ').toStdString(),
            "outside/ outside/keep.txt tmp/ tmp/direct.txt tmp/link/ "
            "tmp/tree/ tmp/tree/escape.d/ tmp/tree/noext tmp/tree/sub2/ tmp/tree/sub2/README");
}

TEST_F(FileHelpersTest, DeleteFolderTreeWorksInsideTheDataFolder) {
  // The data folder is the second place where deletion is allowed. QTemporaryDir replaces the
  // XXXXXX with a unique ending, so existing data is not touched.
  QTemporaryDir inData(tv::DataFolder() + "treeXXXXXX");
  ASSERT_TRUE(inData.isValid());
  QFile file(inData.path() + "/sub/x.zqd");
  ASSERT_TRUE(QDir().mkpath(inData.path() + "/sub"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  EXPECT_TRUE(DeleteFolderTree(inData.path()));
  EXPECT_FALSE(QFileInfo::exists(inData.path() + "/sub"));
  // This file proves that the refusal below left the folder's contents alone: remove() succeeds
  // only if the file is still there.
  QFile stays(tv::DataFolder() + "stays.txt");
  ASSERT_TRUE(stays.open(QIODevice::WriteOnly));
  stays.close();
  EXPECT_FALSE(DeleteFolderTree(tv::DataFolder()));
  EXPECT_TRUE(stays.remove());
}

TEST_F(FileHelpersTest, TextFilesReplaceWholeAndKeepABackup) {
  const QString path = At("list.txt");
  EXPECT_TRUE(WriteLines(path, {"one", "two"}, true));  // no old file: the backup copy just fails
  EXPECT_FALSE(QFileInfo::exists(At("list.bak")));
  // The second write finds an old file and first saves it under the same name with the extension
  // bak.
  EXPECT_TRUE(WriteLines(path, {"three"}, true));
  // The old entry shows that ReadLines() replaces the list and does not append, unlike the listing
  // functions.
  QStringList lines{"stale"};
  EXPECT_TRUE(ReadLines(path, lines));
  EXPECT_EQ(lines, QStringList({"three"}));
  EXPECT_TRUE(ReadLines(At("list.bak"), lines));
  EXPECT_EQ(lines, QStringList({"one", "two"}));
  // A failed read empties the list as well, so lines from an earlier file cannot be taken for its
  // contents.
  EXPECT_FALSE(ReadLines(At("missing.txt"), lines));
  EXPECT_TRUE(lines.isEmpty());

  // A folder standing under the target name must make the write fail, and missing parent folders
  // are not created.
  ASSERT_TRUE(QDir().mkdir(At("dir.txt")));
  EXPECT_FALSE(WriteLines(At("dir.txt"), {"x"}, false));
  EXPECT_FALSE(WriteOneLineFile(At("no/folder/x.txt"), "key", "value"));

  EXPECT_TRUE(WriteOneLineFile(At("one.txt"), "key", "value"));
  EXPECT_EQ(Bytes("one.txt"), "key:value\r\n");
  // The setter hands back the test that was in force. It outlives this test case, so it has to be
  // put back at the end.
  const BackupFolderTestFn previous =
      SetBackupFolderTest([](const QString& p) { return p.contains("/Backup/", Qt::CaseInsensitive); });
  // The folder is in lower case while the predicate looks for "/Backup/", so the match depends on
  // ignoring case.
  ASSERT_TRUE(QDir().mkdir(At("backup")));
  EXPECT_FALSE(WriteOneLineFile(At("backup/one.txt"), "key", "value"));
  EXPECT_FALSE(QFileInfo::exists(At("backup/one.txt")));
  SetBackupFolderTest(previous);
}

TEST_F(FileHelpersTest, StaleThumbnailsArePurged) {
  const qint64 time = 1500000000;
  Make("w/plan.ZQD", "d", time);
  // The thumbnail's name is the drawing's with '_' for the dot, in a folder beside the drawing:
  // plan.ZQD belongs to Thumbnails/plan_ZQD.mtn.
  Make("w/Thumbnails/plan_ZQD.mtn", "t", time + 10);

  QString path = At("w/Thumbnails/plan_ZQD.mtn");
  // The path is also an output: it goes in as the thumbnail and comes back as the drawing.
  EXPECT_EQ(PurgeStaleThumbnail(path), 0);
  EXPECT_EQ(path, At("w/plan.ZQD"));
  EXPECT_TRUE(QFileInfo::exists(At("w/Thumbnails/plan_ZQD.mtn")));  // newer than the drawing

  ASSERT_TRUE(SetFileTimes(At("w/plan.ZQD"), time + 20));
  // The path now names the drawing, so this call also shows that either file may be passed. The
  // drawing is at +20 and the thumbnail at +10, so the thumbnail is stale.
  PurgeStaleThumbnail(path);
  EXPECT_FALSE(QFileInfo::exists(At("w/Thumbnails/plan_ZQD.mtn")));

  // No drawing belongs to this thumbnail, and such an orphan is removed whatever its time.
  Make("w/Thumbnails/gone_ZQD.mtn");
  QString orphan = At("w/Thumbnails/gone_ZQD.mtn");
  PurgeStaleThumbnail(orphan);
  EXPECT_FALSE(QFileInfo::exists(At("w/Thumbnails/gone_ZQD.mtn")));
}

TEST_F(FileHelpersTest, PreviewBitmapsFontsAndSiblings) {
  const QString previews = tv::DataFolder() + "PreviewBitmaps/";
  // The name's extension gives way to bmp. The second argument names the folder unless the third
  // is given, which then takes its place.
  EXPECT_EQ(GetPreviewBitmapFile("door.zqc", "ZQC", ""), previews + "ZQC/door.bmp");
  EXPECT_TRUE(FolderExists(previews + "ZQC/"));
  EXPECT_EQ(GetPreviewBitmapFile("door", "ZQC", "VM"), previews + "VM/door.bmp");

  // The settings are shared by the whole process, so the font path is saved here and put back
  // after the checks.
  const QString savedFontPath = GetSettingValues()->FontPath;
  GetSettingValues()->FontPath = At("fonts/");
  Make("fonts/Main.zqf");
  // The extension is added by the function, and Main.zqf is found although the case differs.
  EXPECT_TRUE(FontFileExists("MAIN"));
  EXPECT_FALSE(FontFileExists("Other"));
  GetSettingValues()->FontPath = savedFontPath;

  Make("w/Site.zqd");
  // The path supplies the folder and receives the result: on success the name as it stands on
  // disk, otherwise the name that was looked for.
  QString path = At("w/plan.ZQD");
  EXPECT_TRUE(SiblingFileExists(path, "site", "ZQD"));
  EXPECT_EQ(path, At("w/Site.zqd"));
  // The call above has overwritten the path, so it is set afresh.
  path = At("w/plan.ZQD");
  EXPECT_FALSE(SiblingFileExists(path, "other", "ZQD"));
  EXPECT_EQ(path, At("w/other.ZQD"));
}
