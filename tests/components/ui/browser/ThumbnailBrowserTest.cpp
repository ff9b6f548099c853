// The thumbnail browser on a folder of drawings and components the program
// wrote: the cache written on the first browse and read on the next, a
// changed file drawn again alone, broken files never cached as good, a file
// named "Thumbnails" kept; the sort's ordering; the file operations (copy
// names, rename keeping the extension, move, delete to the trash) and a
// component renamed while a drawing using it is open.
#include "components/ui/ANewFolderNameDialog.h"
#include "components/ui/browser/BrowserFileOps.h"
#include "components/ui/browser/BrowserFiles.h"
#include "components/ui/browser/BrowserListModel.h"
#include "components/ui/browser/CThumbnailFileDialog.h"
#include "components/ui/browser/Thumbnails.h"

#include "drawing/NativeDrawingSupport.h"
#include "entities/CCircle.h"
#include "entities/CLine.h"
#include "platform/CompressedFile.h"
#include "platform/MessageBoxService.h"

#include <QDateTime>
#include <QDirIterator>
#include <QLineEdit>
#include <QListView>
#include <QtEndian>

#include <algorithm>
#include <functional>

namespace thumbnail_browser_test {

// Black on purpose: HasDrawnPixels takes any pixel that is not black as drawn, so another
// background would make that check pass on an empty picture.
constexpr COLORREF kBackground = RGB(0, 0, 0);

// Fixture for the browser tests. Each helper writes real files through the program's own save code
// into one folder, so the tests read what a user's folder would hold. NativeFileFixture supplies
// the folder, the context and m_doc, the document that is current outside the helpers.
class ThumbnailBrowserTest : public NativeFileFixture {
protected:
  // The base class runs first because m_dir is taken from its folder.
  void SetUp() override {
    NativeFileFixture::SetUp();
    m_dir = m_folder.path();
  }

  // Saves a native drawing of the given number of lines and returns its full path. The count
  // shapes the picture, so files with different counts get different thumbnails; line i runs from
  // (i, 0) to (i / 2, 10 + i).
  QString WriteDrawing(const QString& name, int lines) {
    TestDoc drawing;
    // The scratch document is current only while it is filled and saved. It dies with this
    // function, so m_doc has to be current again before the return; the save is checked with
    // EXPECT, which does not return early and so cannot skip that step.
    m_context.SetCurrentDocument(&drawing);
    for (int i = 0; i < lines; ++i)
      DocumentTestAccess::Objects(drawing).Add(
          std::make_unique<CLine>(CFPoint(i, 0), CFPoint(i * 0.5, 10 + i), 0, COLORREF(RGB(0, 160, 255)), 0, 0));
    const QString path = m_dir + QLatin1Char('/') + name;
    EXPECT_TRUE(drawing.SaveNativeDrawing(path, false, CVantroDoc::kOwnVersion));
    m_context.SetCurrentDocument(&m_doc);
    return path;
  }

  // Saves a component file whose one definition bears the file's base name in capitals: "Door"
  // gives Door.zqc holding DOOR. Renaming looks the definition up by that name, so the two must
  // agree. The definition has two members, a line and a circle, which the rename test counts.
  QString WriteComponent(const QString& name, double radius) {
    TestDoc source;
    m_context.SetCurrentDocument(&source);
    auto definition = std::make_unique<CComponentDefinition>(name.toUpper());
    definition->AddObject(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(radius, radius)), true);
    definition->AddObject(
        std::make_unique<CCircle>(CFPoint(0, 0), CFPoint(radius, 0), 2, COLORREF(RGB(255, 0, 0)), 1, 0), true);
    source.GetDefinitions().Add(std::move(definition));
    const QString path = m_dir + QLatin1Char('/') + name + QStringLiteral(".zqc");
    EXPECT_TRUE(source.SaveComponentFile(path));
    m_context.SetCurrentDocument(&m_doc);
    return path;
  }

  // Six drawings and four components.
  QStringList WriteTen() {
    // The drawings get 3, 7, 11, 15, 19 and 23 lines and the components radii 1 to 4, so no two
    // files of a kind share a picture and a thumbnail handed to the wrong file shows up in a
    // comparison. Drawings come first: paths[2] is Plan2.zqd.
    QStringList paths;
    for (int i = 0; i < 6; ++i)
      paths << WriteDrawing(QStringLiteral("Plan%1.zqd").arg(i), 3 + i * 4);
    for (int i = 0; i < 4; ++i)
      paths << WriteComponent(QStringLiteral("Part%1").arg(i), 1 + i);
    return paths;
  }

  // Counts the cache files of a folder; a Thumbnails folder that does not exist lists nothing and
  // counts as 0.
  static int CacheFiles(const QString& in) {
    return int(QDir(in + QStringLiteral("/Thumbnails")).entryList({QStringLiteral("*.mtn")}, QDir::Files).size());
  }

  // True as soon as one pixel is not black. The mask drops the alpha byte, which is 0xFF in an
  // opaque picture and would otherwise make black count as drawn.
  static bool HasDrawnPixels(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if ((image.pixel(x, y) & 0xFFFFFF) != 0)
          return true;
    return false;
  }

  // Browses the folder as the list does and makes every thumbnail.
  static void Browse(BrowserListModel& model, const QString& in) {
    // The background is set before the folder, so it is known when the first thumbnail is made.
    // The loop then takes the steps by hand until one reports that nothing was left to do, which
    // needs no event loop.
    model.SetBackground(kBackground);
    model.SetFolder(in);
    while (model.MakeThumbnails(BrowserListModel::kThumbnailsPerStep) > 0) {
    }
  }

  // Has no slash at its end; every user adds one.
  QString m_dir;
};

TEST_F(ThumbnailBrowserTest, SecondBrowseReadsEveryThumbnailFromTheCache) {
  const QStringList paths = WriteTen();
  // A new model stands for a new browse. With nothing kept in memory between the models, a picture
  // the second one has without drawing must come from the disk.
  BrowserListModel first;
  Browse(first, m_dir);
  EXPECT_EQ(first.DrawnCount(), 10);
  EXPECT_EQ(first.CachedCount(), 0);
  EXPECT_EQ(CacheFiles(m_dir), 10);

  BrowserListModel second;
  Browse(second, m_dir);
  EXPECT_EQ(second.DrawnCount(), 0);
  EXPECT_EQ(second.CachedCount(), 10);
  for (const QString& path : paths) {
    SCOPED_TRACE(path.toStdString());
    const QImage cached = second.ThumbnailOf(path);
    // DrawThumbnail makes the picture from the file itself, so the cached picture is compared with
    // an independent drawing and not with another copy of the cache.
    const ThumbnailOutcome fresh = DrawThumbnail(path, kBackground);
    ASSERT_TRUE(fresh.valid);
    ASSERT_FALSE(cached.isNull());
    EXPECT_TRUE(HasDrawnPixels(fresh.image));
    // QImage's comparison also compares formats, and a cache may read back as a palette picture.
    // Both sides go to RGB32 so that only the pixels decide.
    EXPECT_EQ(cached.convertToFormat(QImage::Format_RGB32), fresh.image.convertToFormat(QImage::Format_RGB32));
  }

  // A drawing written again later is drawn again, alone.
  QFile touched(paths[2]);
  ASSERT_TRUE(touched.open(QIODevice::ReadWrite));
  // Only the file's time moves, not its content, so the time alone must make the cache stale.
  // Thirty seconds is well above the step of coarse file systems, where a smaller change could be
  // rounded away.
  ASSERT_TRUE(touched.setFileTime(QFileInfo(paths[2]).lastModified().addSecs(30), QFileDevice::FileModificationTime));
  touched.close();
  BrowserListModel third;
  Browse(third, m_dir);
  EXPECT_EQ(third.DrawnCount(), 1);
  EXPECT_EQ(third.CachedCount(), 9);
  // The cache file carries the time of the file it was made from, not the time it was written. The
  // tests that plant cache files by hand stamp them the same way.
  EXPECT_EQ(QFileInfo(ThumbnailCachePath(paths[2])).lastModified(), QFileInfo(paths[2]).lastModified());
}

TEST_F(ThumbnailBrowserTest, BrokenFilesAreNeverCachedAsGood) {
  WriteComponent(QStringLiteral("Door"), 2);
  const QString drawing = WriteDrawing(QStringLiteral("Site.zqd"), 4);
  // Four ways to be broken: foreign text, a component and a drawing cut after 40 and 60 bytes so
  // that their beginnings are genuine, and an empty file. The bytes of the good files are taken
  // here, before anything broken is written.
  const struct {
    const char* name;
    QByteArray bytes;
  } broken[] = {{"Broken.zqc", QByteArray("not a component file at all")},
                {"Cut.zqc", FileBytes(m_dir + QStringLiteral("/Door.zqc")).left(40)},
                {"Damaged.zqd", FileBytes(drawing).left(60)},
                {"Empty.zqd", QByteArray()}};
  for (const auto& b : broken)
    PutFile(m_dir + QLatin1Char('/') + QLatin1String(b.name), b.bytes);
  // The second pass uses a new model on the same folder, so a failure remembered on disk as a
  // picture by the first pass would come to light here.
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    BrowserListModel model;
    Browse(model, m_dir);
    for (const auto& b : broken) {
      const QString path = m_dir + QLatin1Char('/') + QLatin1String(b.name);
      SCOPED_TRACE(b.name);
      EXPECT_TRUE(model.ThumbnailOf(path).isNull());
      EXPECT_FALSE(QFileInfo::exists(ThumbnailCachePath(path)));
      // Still listed, as a file without a picture.
      EXPECT_GE(model.RowOfPath(path), 0);
    }
    // Only Door.zqc and Site.zqd are good. The first pass has to draw them and the second may read
    // them, so the sum of both counters is 2 in either pass.
    EXPECT_EQ(model.DrawnCount() + model.CachedCount(), 2);
  }
  // A damaged cache file is drawn again and replaced.
  PutFile(ThumbnailCachePath(drawing), QByteArray("\x1f\x8b garbage", 10));
  // The planted file gets the drawing's own time. Without this its time would differ and the
  // thumbnail could be drawn again for its age, leaving the damaged content untested. The two gzip
  // signature bytes in front make it pass for a gzip file at first sight.
  QFile stamp(ThumbnailCachePath(drawing));
  ASSERT_TRUE(stamp.open(QIODevice::ReadWrite));
  ASSERT_TRUE(stamp.setFileTime(QFileInfo(drawing).lastModified(), QFileDevice::FileModificationTime));
  stamp.close();
  const ThumbnailOutcome again = MakeThumbnail(drawing, kBackground);
  EXPECT_TRUE(again.valid);
  EXPECT_FALSE(again.fromCache);
  // Reading the cache file directly shows that the new picture was also written over the damaged
  // one, not just returned.
  EXPECT_FALSE(ReadThumbnailCache(ThumbnailCachePath(drawing)).isNull());
}

TEST_F(ThumbnailBrowserTest, FileNamedThumbnailsIsKeptAndNothingIsCached) {
  const QString drawing = WriteDrawing(QStringLiteral("Plan.zqd"), 5);
  const QString blocker = m_dir + QStringLiteral("/Thumbnails");
  PutFile(blocker, QByteArray("the user's own file"));
  // A file and a folder cannot share a name, so the cache folder cannot be made while this file is
  // there. The thumbnail must still be valid, and the second pass must draw again since the first
  // had nowhere to store it.
  for (int pass = 0; pass < 2; ++pass) {
    const ThumbnailOutcome outcome = MakeThumbnail(drawing, kBackground);
    EXPECT_TRUE(outcome.valid);
    EXPECT_FALSE(outcome.fromCache);
    EXPECT_FALSE(outcome.cached);
  }
  EXPECT_TRUE(QFileInfo(blocker).isFile());
  EXPECT_EQ(FileBytes(blocker), QByteArray("the user's own file"));
}

TEST_F(ThumbnailBrowserTest, SortKeysAreStrictWeakOrderings) {
  // Chosen for ties: pairs that differ only in case, several files of one type, and one name
  // without an extension. An ordering that is careless with equal keys fails on such names first.
  const QStringList names = {"b.zqd", "B.ZQD", "a.zqc", "A.ZQC", "site.xq9", "Site.XQ9", "plainfile",
                             "c.zqd", "notes.xq9", "Z.zqc"};
  std::vector<BrowserFilePtr> files;
  for (int i = 0; i < names.size(); ++i) {
    const QString path = m_dir + QLatin1Char('/') + names[i];
    // Sizes run 0, 700, 1400 and again from 0, so several files tie on size as well.
    PutFile(path, QByteArray(i % 3 * 700, 'x'));
    files.push_back(std::make_shared<BrowserFile>(path, false));
    files.back()->SetTypeName();
  }
  for (int key = 1; key <= 4; ++key) {
    SCOPED_TRACE(key);
    // The standard sort algorithms have undefined behaviour with a comparison that is not a strict
    // weak ordering. The loops below check the rules over all 1000 triples of the ten files, for
    // each of the four keys.
    const auto before = [key](const BrowserFilePtr& a, const BrowserFilePtr& b) {
      return BrowserFileBefore(*a, *b, BrowserSortKey(key));
    };
    for (const auto& a : files) {
      // No file comes before itself.
      EXPECT_FALSE(before(a, a));
      for (const auto& b : files) {
        // Two files cannot each come before the other.
        EXPECT_FALSE(before(a, b) && before(b, a));
        // Neither before the other means a tie. Ties must carry over too: if a ties with b and b
        // with c, then a ties with c. A comparison can pass the other rules and still break this
        // one.
        const bool equivalentAB = !before(a, b) && !before(b, a);
        for (const auto& c : files) {
          if (before(a, b) && before(b, c)) {
            EXPECT_TRUE(before(a, c));
          }
          const bool equivalentBC = !before(b, c) && !before(c, b);
          if (equivalentAB && equivalentBC) {
            EXPECT_TRUE(!before(a, c) && !before(c, a));
          }
        }
      }
    }
  }
  // By type: "Trelvar Component" and "Trelvar Drawing" files before "Unknown
  // File" and "XQ9 File"; by name within a type; descending is exactly the reverse.
  BrowserFileSet set;
  for (const auto& f : files)
    set.Add(f, false);
  // Ascending by type. The ten files fall into three components at 0 to 2, three drawings at 3 to
  // 5, "plainfile" at 6 and three XQ9 files at 7 to 9, which is where the indexes below come from.
  set.Sort(1, 3);
  EXPECT_EQ(set.At(0)->TypeName(), QStringLiteral("Trelvar Component"));
  EXPECT_EQ(set.At(0)->Name().toLower(), QStringLiteral("a.zqc"));
  EXPECT_EQ(set.At(3)->TypeName(), QStringLiteral("Trelvar Drawing"));
  EXPECT_EQ(set.At(6)->TypeName(), QStringLiteral("Unknown File"));
  EXPECT_EQ(set.At(7)->Name(), QStringLiteral("notes.xq9"));
  EXPECT_EQ(set.At(set.Size() - 1)->TypeName(), QStringLiteral("XQ9 File"));
  std::vector<QString> ascending;
  // Names are compared in lower case, so it does not matter which of "b.zqd" and "B.ZQD" comes
  // first.
  for (qsizetype i = 0; i < set.Size(); ++i)
    ascending.push_back(set.At(i)->Name().toLower());
  // The key 0 keeps the key of the sort before and changes the direction only. Had it gone over to
  // names, "z.zqc" would stand at one end here, while by type it stands third, and the comparison
  // below would fail.
  set.Sort(2, 0);
  std::vector<QString> descending;
  for (qsizetype i = 0; i < set.Size(); ++i)
    descending.push_back(set.At(i)->Name().toLower());
  std::reverse(descending.begin(), descending.end());
  EXPECT_EQ(ascending, descending);
  set.Sort(1, 1);
  // Finding: a prefix from past the only match finds it only with wrapping.
  const qsizetype notes = set.Find(0, QStringLiteral("no"), kFindName | kFindPrefix);
  ASSERT_GE(notes, 0);
  // Of the ten names only "notes.xq9" begins with "no", so a search from the row after it has
  // nothing to find unless it wraps to the start. It is found by "NO" too, as case counts only
  // with kFindMatchCase.
  EXPECT_EQ(set.Find(notes + 1, QStringLiteral("NO"), kFindName | kFindPrefix), -1);
  EXPECT_EQ(set.Find(notes + 1, QStringLiteral("NO"), kFindName | kFindPrefix | kFindWrap), notes);
  EXPECT_EQ(set.Find(0, QStringLiteral("NO"), kFindName | kFindPrefix | kFindMatchCase | kFindWrap), -1);
}

TEST_F(ThumbnailBrowserTest, DiskChecksAnswerNotWritableOnAnyFailure) {
  EXPECT_TRUE(IsDiskWritable(m_dir));
  // Two folders that cannot take a file: one that does not exist and, below, a path that is a
  // plain file. Each must give a plain false.
  EXPECT_FALSE(IsDiskWritable(m_dir + QStringLiteral("/missing")));
  PutFile(m_dir + QStringLiteral("/plain"), QByteArray("x"));
  EXPECT_FALSE(IsDiskWritable(m_dir + QStringLiteral("/plain")));
  EXPECT_TRUE(HasDiskSpace(m_dir, 1));
  // The largest 64-bit count is more than a disk can have free, so this is false on every machine,
  // while one byte is there on any that can run the test.
  EXPECT_FALSE(HasDiskSpace(m_dir, std::numeric_limits<qint64>::max()));
  // The test file is gone again.
  EXPECT_EQ(QDir(m_dir).entryList(QDir::Files).size(), 1);
}

TEST_F(ThumbnailBrowserTest, CopyRenameMoveAndDelete) {
  const QString plan = WriteDrawing(QStringLiteral("Plan.zqd"), 3);
  const QString door = WriteComponent(QStringLiteral("Door"), 1.5);
  // The same flag goes through every copy and move below. The three questions counted later show
  // that none of the answers No, Cancel and Yes turned it into a yes for all.
  bool yesToAll = false;
  // For the calls that must not ask: being called at all fails the test, and Cancel then stops the
  // operation.
  const AskOverwrite never = [](const QString&) {
    ADD_FAILURE() << "asked to overwrite";
    return OverwriteAnswer::kCancel;
  };
  // Copies onto the folder itself take free names.
  for (const char* expected : {"Copy of Plan.zqd", "Copy (1) of Plan.zqd", "Copy (2) of Plan.zqd"}) {
    const FileOpOutcome copy = CopyFileInto(plan, m_dir, false, never, yesToAll);
    ASSERT_TRUE(copy.ok) << copy.message.toStdString();
    EXPECT_EQ(QFileInfo(copy.path).fileName(), QLatin1String(expected));
    EXPECT_EQ(FileBytes(copy.path), FileBytes(plan));
  }
  // A component's copy carries a definition of its new name.
  const FileOpOutcome copiedDoor = CopyFileInto(door, m_dir, false, never, yesToAll);
  ASSERT_TRUE(copiedDoor.ok) << copiedDoor.message.toStdString();
  NativeFileContent content;
  ASSERT_TRUE(ReadNativeFile(copiedDoor.path, content));
  EXPECT_TRUE(content.definitions.Find(QStringLiteral("COPY OF DOOR")));
  EXPECT_FALSE(content.definitions.Find(QStringLiteral("DOOR")));
  // A move onto itself does nothing.
  const FileOpOutcome self = CopyFileInto(plan, m_dir, true, never, yesToAll);
  EXPECT_TRUE(self.ok && self.skipped);
  EXPECT_TRUE(QFileInfo::exists(plan));

  // Renaming keeps the native extension.
  const FileOpOutcome renamed = RenameBrowserFile(plan, QStringLiteral("Site"));
  ASSERT_TRUE(renamed.ok) << renamed.message.toStdString();
  EXPECT_EQ(QFileInfo(renamed.path).fileName(), QStringLiteral("Site.zqd"));
  EXPECT_FALSE(QFileInfo::exists(plan));
  // Typed without an extension, the name still clashes with "Copy of Plan.zqd" from above, so the
  // clash is looked for after the extension is added. The refusal must bring a message and leave
  // the file where it was.
  const FileOpOutcome taken = RenameBrowserFile(renamed.path, QStringLiteral("Copy of Plan"));
  EXPECT_FALSE(taken.ok);
  EXPECT_FALSE(taken.message.isEmpty());
  EXPECT_TRUE(QFileInfo::exists(renamed.path));
  // An empty name, one with a path separator and the parent folder: none of them names a file
  // within the folder.
  for (const char* bad : {"", "a/b", ".."})
    EXPECT_FALSE(RenameBrowserFile(renamed.path, QLatin1String(bad)).ok) << bad;

  // Moving into another folder; a file of the name there is replaced only
  // when the user says so.
  const QString sub = m_dir + QStringLiteral("/sub");
  ASSERT_TRUE(QDir().mkpath(sub));
  PutFile(sub + QStringLiteral("/Site.zqd"), QByteArray("older"));
  // The callback reads this variable by reference, so changing it between the calls gives one
  // callback three different answers.
  OverwriteAnswer answer = OverwriteAnswer::kNo;
  int asked = 0;
  const AskOverwrite ask = [&](const QString& name) {
    // The question gets the bare file name, not the path.
    EXPECT_EQ(name, QStringLiteral("Site.zqd"));
    ++asked;
    return answer;
  };
  // Read now, since the file is gone from here after the move; the same bytes are compared again
  // when the file is in the trash.
  const QByteArray siteBytes = FileBytes(renamed.path);
  FileOpOutcome moved = CopyFileInto(renamed.path, sub, true, ask, yesToAll);
  // No is a success that skipped the file, whereas Cancel just below is not a success. A caller
  // with several files can tell "leave this one" from "stop" by that.
  EXPECT_TRUE(moved.ok && moved.skipped);
  EXPECT_EQ(FileBytes(sub + QStringLiteral("/Site.zqd")), QByteArray("older"));
  answer = OverwriteAnswer::kCancel;
  EXPECT_FALSE(CopyFileInto(renamed.path, sub, true, ask, yesToAll).ok);
  answer = OverwriteAnswer::kYes;
  moved = CopyFileInto(renamed.path, sub, true, ask, yesToAll);
  ASSERT_TRUE(moved.ok) << moved.message.toStdString();
  // One question for each of the three calls. The single file counted in the folder below shows
  // that the replacement left no second file beside it.
  EXPECT_EQ(asked, 3);
  EXPECT_FALSE(QFileInfo::exists(renamed.path));
  EXPECT_EQ(FileBytes(sub + QStringLiteral("/Site.zqd")), siteBytes);
  EXPECT_EQ(QDir(sub).entryList(QDir::Files).size(), 1);

  // Deleting sends the file and nothing else to the trash of the home folder.
  QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  // The trash is found through these two variables, so pointing them at a temporary folder keeps
  // the test out of the user's own trash. They belong to the whole process and would reach later
  // tests if they were not put back.
  const QByteArray oldHome = qgetenv("HOME"), oldData = qgetenv("XDG_DATA_HOME");
  qputenv("HOME", home.path().toLocal8Bit());
  qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/.local/share")).toLocal8Bit());
  ASSERT_TRUE(QDir().mkpath(home.path() + QStringLiteral("/.local/share")));
  const FileOpOutcome deleted = DeleteToTrash(sub + QStringLiteral("/Site.zqd"));
  // Put back before the ASSERT, because a failing ASSERT leaves the test at once and would skip
  // it.
  qputenv("HOME", oldHome);
  qputenv("XDG_DATA_HOME", oldData);
  ASSERT_TRUE(deleted.ok) << deleted.message.toStdString();
  EXPECT_FALSE(QFileInfo::exists(sub + QStringLiteral("/Site.zqd")));
  // The usual layout of a desktop trash: the file itself under files and a .trashinfo record of
  // the same name under info.
  EXPECT_EQ(FileBytes(home.path() + QStringLiteral("/.local/share/Trash/files/Site.zqd")), siteBytes);
  EXPECT_TRUE(QFileInfo::exists(home.path() + QStringLiteral("/.local/share/Trash/info/Site.zqd.trashinfo")));

  // A data folder that does not exist yet is made: the file never lands
  // beside the working folder.
  const QString loose = m_dir + QStringLiteral("/Loose.zqd");
  PutFile(loose, QByteArray("loose"));
  // Unlike the folder used above, this one is not made beforehand.
  const QString freshData = home.path() + QStringLiteral("/fresh/share");
  qputenv("HOME", home.path().toLocal8Bit());
  qputenv("XDG_DATA_HOME", freshData.toLocal8Bit());
  const FileOpOutcome fresh = DeleteToTrash(loose);
  qputenv("HOME", oldHome);
  qputenv("XDG_DATA_HOME", oldData);
  ASSERT_TRUE(fresh.ok) << fresh.message.toStdString();
  EXPECT_EQ(FileBytes(freshData + QStringLiteral("/Trash/files/Loose.zqd")), QByteArray("loose"));
  // A trash path taken as relative would put the file under the current folder, which is what this
  // looks for.
  EXPECT_FALSE(QFileInfo::exists(QDir::current().filePath(QStringLiteral("files/Loose.zqd"))));
}

TEST_F(ThumbnailBrowserTest, RenamingAComponentLeavesTheOpenDrawingAsItWas) {
  const QString door = WriteComponent(QStringLiteral("Door"), 2);
  // The open drawing defines DOOR and places it twice.
  auto definition = std::make_unique<CComponentDefinition>(QStringLiteral("DOOR"));
  definition->AddObject(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(3, 1)), true);
  m_doc.GetDefinitions().Add(std::move(definition));
  for (int i = 0; i < 2; ++i)
    DocumentTestAccess::Objects(m_doc).Add(
        std::make_unique<CComponentPlace>(QStringLiteral("DOOR"), 0, CFSize(1, 1), 0.0, CFPoint(i * 5, 0)));
  // Gives the document as bytes: each object's record, then each definition's name and the record
  // of its first member. One member is enough here as DOOR has just one. A changed name, position
  // or member shows in the comparison.
  const auto records = [this] {
    QByteArray bytes;
    for (const auto& object : DocumentTestAccess::Objects(m_doc))
      bytes += RecordBytes(*object, CVantroDoc::kOwnVersion);
    for (const auto& d : m_doc.GetDefinitions())
      bytes += d->GetName().toUtf8() + RecordBytes(*d->GetObjectAt(0), CVantroDoc::kOwnVersion);
    return bytes;
  };
  const QByteArray before = records();
  const qsizetype definitionsBefore = m_doc.GetDefinitions().GetSize();

  const FileOpOutcome renamed = RenameBrowserFile(door, QStringLiteral("Gate"));
  ASSERT_TRUE(renamed.ok) << renamed.message.toStdString();
  EXPECT_EQ(QFileInfo(renamed.path).fileName(), QStringLiteral("Gate.zqc"));
  NativeFileContent content;
  ASSERT_TRUE(ReadNativeFile(renamed.path, content));
  ASSERT_TRUE(content.definitions.Find(QStringLiteral("GATE")));
  EXPECT_FALSE(content.definitions.Find(QStringLiteral("DOOR")));
  // The file keeps its members: the circle of radius 2.
  EXPECT_EQ(content.definitions.Find(QStringLiteral("GATE"))->Members().GetSize(), 2);

  EXPECT_EQ(records(), before);
  EXPECT_EQ(m_doc.GetDefinitions().GetSize(), definitionsBefore);
  EXPECT_TRUE(m_doc.GetDefinitions().Find(QStringLiteral("DOOR")));
  EXPECT_FALSE(m_doc.GetDefinitions().Find(QStringLiteral("GATE")));

  // A component whose file holds no definition of its name is not renamed.
  PutFile(m_dir + QStringLiteral("/Odd.zqc"), FileBytes(renamed.path));
  // Odd.zqc is a copy of Gate.zqc, so it holds GATE and no ODD. The lookup fails before anything
  // is changed: the old file is still there and the new name does not exist.
  const FileOpOutcome odd = RenameBrowserFile(m_dir + QStringLiteral("/Odd.zqc"), QStringLiteral("Even"));
  EXPECT_FALSE(odd.ok);
  EXPECT_TRUE(odd.message.contains(QStringLiteral("Unable to find component named ODD")));
  EXPECT_TRUE(QFileInfo::exists(m_dir + QStringLiteral("/Odd.zqc")));
  EXPECT_FALSE(QFileInfo::exists(m_dir + QStringLiteral("/Even.zqc")));
}

TEST_F(ThumbnailBrowserTest, DialogRunsTheFileOperationsOnItsSelection) {
  const QString plan = WriteDrawing(QStringLiteral("Plan.zqd"), 3);
  WriteDrawing(QStringLiteral("Road.zqd"), 2);
  CThumbnailFileDialog dialog;
  QStringList told;
  // Collects the messages the dialog would show, so no box waits for a click and the texts can be
  // checked.
  dialog.tell = [&](const QString& text) { told << text; };
  dialog.SetFolder(m_dir);
  EXPECT_TRUE(dialog.IsThumbnailView());
  EXPECT_EQ(dialog.Model().rowCount(), 2);
  // The timer has not run: nothing drawn until the steps are taken.
  EXPECT_TRUE(dialog.Model().ThumbnailsPending());
  // Steps of one thumbnail each, taken by hand as no event loop is running to fire the timer.
  while (dialog.Model().MakeThumbnails(1) > 0) {
  }
  EXPECT_FALSE(dialog.Model().ThumbnailOf(plan).isNull());

  // "ro" finds Road.zqd by the beginning of its name, without regard to case.
  EXPECT_TRUE(dialog.FindNext(QStringLiteral("ro")));
  EXPECT_EQ(dialog.SelectedPaths(), QStringList{m_dir + QStringLiteral("/Road.zqd")});
  // Sorting keeps the selection on its file.
  for (const Qt::SortOrder order : {Qt::DescendingOrder, Qt::AscendingOrder}) {
    // With two files, descending puts Road.zqd in row 0 and ascending in row 1. A selection kept
    // by row number would jump to Plan.zqd when the order turns.
    dialog.Model().sort(BrowserListModel::kNameColumn, order);
    EXPECT_EQ(dialog.Model().FileAt(0)->Name(),
              order == Qt::DescendingOrder ? QStringLiteral("Road.zqd") : QStringLiteral("Plan.zqd"));
    EXPECT_EQ(dialog.SelectedPaths(), QStringList{m_dir + QStringLiteral("/Road.zqd")});
  }

  // Pasted into the folder it came from, the file takes a free name, and Plan.zqd stays for the
  // rename that follows.
  dialog.SelectPaths({plan});
  dialog.CopySelection(false);
  dialog.PasteFiles();
  EXPECT_GE(dialog.Model().RowOfPath(m_dir + QStringLiteral("/Copy of Plan.zqd")), 0);

  // Renaming through the list's label.
  const QModelIndex label = dialog.Model().index(dialog.Model().RowOfPath(plan), 0);
  // Makes the file the current one, so that the name field shows it and has to follow the rename.
  dialog.findChild<QListView*>(QStringLiteral("ThumbnailList"))->setCurrentIndex(label);
  EXPECT_TRUE(dialog.Model().setData(label, QStringLiteral("Lot"), Qt::EditRole));
  EXPECT_TRUE(QFileInfo::exists(m_dir + QStringLiteral("/Lot.zqd")));
  EXPECT_EQ(dialog.Model().data(label, Qt::DisplayRole).toString(), QStringLiteral("Lot.zqd"));
  EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("FileNameField"))->text(), QStringLiteral("Lot.zqd"));
  // Road.zqd is there, so the edit is refused and the refusal is told. It is the first message of
  // the whole test, which also shows that the steps before it went through silently.
  EXPECT_FALSE(dialog.Model().setData(label, QStringLiteral("Road"), Qt::EditRole));
  ASSERT_EQ(told.size(), 1);
  EXPECT_TRUE(told[0].contains(QStringLiteral("already exists")));

  // Delete: No keeps the file, Yes sends it to the trash.
  QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  const QByteArray oldHome = qgetenv("HOME"), oldData = qgetenv("XDG_DATA_HOME");
  qputenv("HOME", home.path().toLocal8Bit());
  qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/.local/share")).toLocal8Bit());
  ASSERT_TRUE(QDir().mkpath(home.path() + QStringLiteral("/.local/share")));
  OverwriteAnswer answer = OverwriteAnswer::kNo;
  // Reads the answer at the time of the call, so the second delete gets Yes from the same
  // callback. Nothing is selected anew in between: answering No must leave the selection alone.
  dialog.askDelete = [&](const QString&) { return answer; };
  dialog.SelectPaths({m_dir + QStringLiteral("/Lot.zqd")});
  dialog.DeleteSelection();
  EXPECT_TRUE(QFileInfo::exists(m_dir + QStringLiteral("/Lot.zqd")));
  answer = OverwriteAnswer::kYes;
  dialog.DeleteSelection();
  qputenv("HOME", oldHome);
  qputenv("XDG_DATA_HOME", oldData);
  EXPECT_FALSE(QFileInfo::exists(m_dir + QStringLiteral("/Lot.zqd")));
  EXPECT_TRUE(QFileInfo::exists(home.path() + QStringLiteral("/.local/share/Trash/files/Lot.zqd")));
  EXPECT_EQ(dialog.Model().RowOfPath(m_dir + QStringLiteral("/Lot.zqd")), -1);
  // "Copy of Plan.zqd" and Road.zqd are left.
  EXPECT_EQ(dialog.Model().rowCount(), 2);

  // Cut and paste into a sub-folder moves the file.
  const QString sub = m_dir + QStringLiteral("/sub");
  ASSERT_TRUE(QDir().mkpath(sub));
  dialog.SelectPaths({m_dir + QStringLiteral("/Road.zqd")});
  dialog.MoveSelectionTo(sub);
  EXPECT_TRUE(QFileInfo::exists(sub + QStringLiteral("/Road.zqd")));
  // Only "Copy of Plan.zqd" is left; the sub-folder does not count as a row.
  EXPECT_EQ(dialog.Model().rowCount(), 1);

  // The name field: a folder opens it, a missing file is told, a file is chosen.
  auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("FileNameField"));
  ASSERT_NE(name, nullptr);
  // A bare name is taken relative to the folder shown. After this step that is the sub-folder, so
  // the names typed next are looked up there, and Road.zqd is found since it was moved there
  // above.
  name->setText(QStringLiteral("sub"));
  dialog.accept();
  EXPECT_EQ(dialog.Folder(), sub);
  // Opening a folder must not close the dialog, so the result is still its starting value. The
  // missing file below leaves it so as well.
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  name->setText(QStringLiteral("Missing.zqd"));
  dialog.accept();
  EXPECT_TRUE(told.last().contains(QStringLiteral("does not exist")));
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  name->setText(QStringLiteral("Road.zqd"));
  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.SelectedPath(), sub + QStringLiteral("/Road.zqd"));
}

// The cache's two forms: a picture of few colours as a palette at 1 or 8
// bits, any other as its pixels; both read back pixel for pixel, from a
// gzip member any gzip reader takes. Caches of earlier builds (the pixel
// form, palettes at 1, 2, 4 and 8 bits, deflated) are still read, and one
// of an unknown form is silently drawn again and rewritten.
TEST_F(ThumbnailBrowserTest, CacheFormsRoundTripAndOldCachesStillRead) {
  const QString cache = m_dir + QStringLiteral("/Thumbnails/probe_zqd.mtn");
  ASSERT_TRUE(QDir().mkpath(m_dir + QStringLiteral("/Thumbnails")));
  const QDateTime when = QDateTime::currentDateTime().addSecs(-60);
  // Scattered colours, so that every index position and bit offset is used.
  const auto colourOf = [](int n) { return qRgb(n % 256, (n * 37) % 256, n / 256 * 40 + 3); };
  // For example pixel (1, 1) with 16 colours gives (7 + 131 + 1) % 16 = 11. The same function
  // fills the pictures and the hand-packed palettes below, which is why they can be compared.
  const auto indexAt = [](int x, int y, int colours) { return (x * 7 + y * 131 + (x * y) % 13) % colours; };
  const auto scattered = [&](int colours) {
    QImage picture(kThumbnailWidth, kThumbnailHeight, QImage::Format_RGB32);
    for (int y = 0; y < kThumbnailHeight; ++y)
      for (int x = 0; x < kThumbnailWidth; ++x)
        picture.setPixel(x, y, colourOf(indexAt(x, y, colours)));
    return picture;
  };
  // The payload as a gzip reader gives it.
  const auto inflated = [](const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    CCompressedFile stream;
    EXPECT_TRUE(stream.OpenForRead(&file));
    stream.SetCompressed(true);
    const QByteArray bytes = stream.readAll();
    EXPECT_TRUE(stream.Finish());
    EXPECT_FALSE(stream.IsPlain());
    return bytes;
  };
  // The number of colours, the format the reader gives back and the bits a pixel takes in the
  // payload.
  struct Case {
    int colours;
    QImage::Format readBack;
    int bits;
  };
  // The counts lie on both sides of each limit: 2 and 3 for one bit against eight, 256 and 257 for
  // a palette against pixels. 16 and 17 were a limit only for the older four-bit form and must now
  // give the same form.
  for (const Case c : {Case{1, QImage::Format_Mono, 1}, Case{2, QImage::Format_Mono, 1},
                       Case{3, QImage::Format_Indexed8, 8}, Case{16, QImage::Format_Indexed8, 8},
                       Case{17, QImage::Format_Indexed8, 8}, Case{256, QImage::Format_Indexed8, 8},
                       Case{257, QImage::Format_RGB32, 32}, Case{16000, QImage::Format_RGB32, 32}}) {
    SCOPED_TRACE(c.colours);
    const QImage picture = scattered(c.colours);
    ASSERT_TRUE(WriteThumbnailCache(cache, picture, when));
    const QImage read = ReadThumbnailCache(cache);
    ASSERT_FALSE(read.isNull());
    EXPECT_EQ(read.format(), c.readBack);
    EXPECT_EQ(read.convertToFormat(QImage::Format_RGB32), picture);
    const QByteArray payload = inflated(cache);
    const qsizetype rows = qsizetype(kThumbnailWidth) * kThumbnailHeight * c.bits / 8;
    // A palette payload is a 2-byte colour count, 4 bytes for each colour and the packed pixels
    // with no padding between rows. Three colours thus take 2 + 12 bytes and one byte a pixel. In
    // front stand 4 bytes with the length of what follows, which they do not count themselves.
    const qsizetype expected = c.bits == 32 ? rows : 2 + 4 * qsizetype(c.colours) + rows;
    ASSERT_EQ(payload.size(), 4 + expected);
    EXPECT_EQ(qFromLittleEndian<quint32>(payload.constData()), quint32(expected));
  }

  // Palettes as earlier builds packed them: the fewest bits that hold the
  // colours, deflated.
  const QString earlier = m_dir + QStringLiteral("/Thumbnails/earlier_zqd.mtn");
  // Returns nothing so that ASSERT can be used inside; a failure there leaves only this lambda,
  // and the reading check after it then fails as well.
  const auto writeDeflated = [](const QString& path, const QByteArray& payload) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    CCompressedFile stream;
    ASSERT_TRUE(stream.OpenForWrite(&file));
    stream.SetCompressed(true);
    ASSERT_EQ(stream.write(payload), payload.size());
    ASSERT_TRUE(stream.Finish());
  };
  for (const int colours : {2, 3, 4, 5, 16, 17, 256}) {
    SCOPED_TRACE(colours);
    // The older ladder: up to 2 colours 1 bit, up to 4 colours 2 bits, up to 16 colours 4 bits,
    // else 8. The counts above take both sides of each step, such as 4 and 5 for two bits against
    // four.
    const int bits = colours <= 2 ? 1 : colours <= 4 ? 2 : colours <= 16 ? 4 : 8;
    const qsizetype count =
        2 + 4 * qsizetype(colours) + qsizetype(kThumbnailWidth) * kThumbnailHeight * bits / 8;
    // Filled with zeros because the pixels are joined in with OR below.
    QByteArray payload(4 + count, '\0');
    qToLittleEndian<quint32>(quint32(count), payload.data());
    qToLittleEndian<quint16>(quint16(colours), payload.data() + 4);
    // The entries start at byte 6, after the length and the colour count. The mask clears the
    // alpha byte, so each is stored as 0x00RRGGBB, low byte first.
    for (int i = 0; i < colours; ++i)
      qToLittleEndian<quint32>(colourOf(i) & 0xFFFFFFu, payload.data() + 6 + 4 * i);
    auto* packed = reinterpret_cast<uchar*>(payload.data() + 6 + 4 * colours);
    for (int y = 0; y < kThumbnailHeight; ++y)
      for (int x = 0; x < kThumbnailWidth; ++x) {
        // The bit position runs through the whole picture, so a row need not begin on a byte
        // boundary.
        const qsizetype bit = (qsizetype(y) * kThumbnailWidth + x) * bits;
        // The first pixel takes the highest bits of a byte. At 2 bits a pixel, pixel 0 is shifted
        // by 8 - 2 - 0 = 6, pixel 1 by 4, and pixel 3 by 0.
        packed[bit / 8] |= uchar(indexAt(x, y, colours) << (8 - bits - bit % 8));
      }
    writeDeflated(earlier, payload);
    const QImage read = ReadThumbnailCache(earlier);
    ASSERT_FALSE(read.isNull());
    EXPECT_EQ(read.convertToFormat(QImage::Format_RGB32), scattered(colours));
  }

  // A damaged cache of this build's form shows nothing: a changed pixel, a
  // file cut short, a block that is not the last, a block length that does
  // not match its check.
  ASSERT_TRUE(WriteThumbnailCache(cache, scattered(9), when));
  QFile good(cache);
  ASSERT_TRUE(good.open(QIODevice::ReadOnly));
  const QByteArray member = good.readAll();
  good.close();
  // Starts from the good bytes each time, so each damage is tested alone and none hides another.
  const auto damaged = [&](const char* what, const std::function<void(QByteArray&)>& damage) {
    SCOPED_TRACE(what);
    QByteArray bytes = member;
    damage(bytes);
    QFile file(cache);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
    file.close();
    EXPECT_TRUE(ReadThumbnailCache(cache).isNull());
  };
  // A hundred bytes from the end lies in the pixels, well before the 8 bytes of checksum and
  // length that close a gzip member. The bytes can still be unpacked, so only the checksum can
  // tell.
  damaged("pixel", [](QByteArray& b) { b[b.size() - 100] = char(b[b.size() - 100] ^ 0x01); });
  // Even the last byte counts: it belongs to the length at the end of the member, after all the
  // pixels.
  damaged("cut", [](QByteArray& b) { b.chop(1); });
  damaged("half", [](QByteArray& b) { b.truncate(b.size() / 2); });
  // A gzip header takes 10 bytes, then a 2-byte length and an extra field of that length, so the
  // data starts at 12 plus that length. The lowest bit of its first byte marks the last block;
  // clearing it promises another block that does not come.
  damaged("not the last block",
          [](QByteArray& b) { b[12 + qFromLittleEndian<quint16>(b.constData() + 10)] = 0; });
  damaged("length check", [](QByteArray& b) {
    // A stored block has one header byte, a 2-byte length and the same length with its bits
    // inverted. Byte 3 is the first of the inverted pair, so changing one bit makes the two
    // disagree.
    const qsizetype block = 12 + qFromLittleEndian<quint16>(b.constData() + 10);
    b[block + 3] = char(b[block + 3] ^ 0x01);
  });
  damaged("empty", [](QByteArray& b) { b.clear(); });

  // A cache written in the pixel form by an earlier build: read as it is.
  const QString plan = WriteDrawing(QStringLiteral("Old.zqd"), 40);
  const ThumbnailOutcome fresh = DrawThumbnail(plan, kBackground);
  ASSERT_TRUE(fresh.valid);
  // Plants a compressed payload as the cache of the drawing. The files are closed before the time
  // is set, since a later write would move it, and with the drawing's own time the cache counts as
  // current and its content is what gets judged.
  const auto writeRaw = [&](const QByteArray& payload) {
    QFile file(ThumbnailCachePath(plan));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    CCompressedFile stream;
    ASSERT_TRUE(stream.OpenForWrite(&file));
    stream.SetCompressed(true);
    ASSERT_EQ(stream.write(payload), payload.size());
    ASSERT_TRUE(stream.Finish());
    stream.close();
    file.close();
    QFile stamp(ThumbnailCachePath(plan));
    ASSERT_TRUE(stamp.open(QIODevice::ReadWrite));
    ASSERT_TRUE(stamp.setFileTime(QFileInfo(plan).lastModified(), QFileDevice::FileModificationTime));
  };
  const QImage pixels = fresh.image.convertToFormat(QImage::Format_RGB32);
  QByteArray old(4, '\0');
  // The pixel form is the byte count followed by the rows. RGB32 takes 4 bytes a pixel, so the
  // rows have no padding and the image's memory can be written in one piece.
  qToLittleEndian<quint32>(quint32(pixels.sizeInBytes()), old.data());
  old.append(reinterpret_cast<const char*>(pixels.constBits()), pixels.sizeInBytes());
  writeRaw(old);
  ThumbnailOutcome again = MakeThumbnail(plan, kBackground);
  EXPECT_TRUE(again.fromCache);
  EXPECT_EQ(again.image.convertToFormat(QImage::Format_RGB32), pixels);

  // A form no build writes (a count that fits nothing): drawn again, rewritten.
  writeRaw(QByteArray("\x10\x00\x00\x00", 4) + QByteArray(16, 'x'));
  again = MakeThumbnail(plan, kBackground);
  EXPECT_FALSE(again.fromCache);
  EXPECT_TRUE(again.cached);
  EXPECT_EQ(again.image.convertToFormat(QImage::Format_RGB32), pixels);
  EXPECT_EQ(ReadThumbnailCache(ThumbnailCachePath(plan)).convertToFormat(QImage::Format_RGB32), pixels);
  // A damaged file of the cache's name (not gzip): the same.
  {
    // The block closes the file before the thumbnail is asked for.
    QFile junk(ThumbnailCachePath(plan));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly | QIODevice::Truncate));
    junk.write("not a cache");
    ASSERT_TRUE(junk.setFileTime(QFileInfo(plan).lastModified(), QFileDevice::FileModificationTime));
  }
  again = MakeThumbnail(plan, kBackground);
  EXPECT_FALSE(again.fromCache);
  EXPECT_TRUE(again.cached);

  // The parallel reads of a browse give what one-by-one reads give.
  const QStringList paths = WriteTen();
  // Fills the cache first, as the batch below only reads and draws nothing.
  for (const QString& path : paths)
    ASSERT_TRUE(MakeThumbnail(path, kBackground).valid);
  // The results come in the order of the paths, one for each. The extra path names no file, so its
  // place must be there but empty; leaving it out would shift the results against their files.
  const std::vector<std::optional<ThumbnailOutcome>> batch =
      ReadCachedThumbnails(paths + QStringList{m_dir + QStringLiteral("/none.zqd")});
  ASSERT_EQ(batch.size(), size_t(paths.size() + 1));
  for (qsizetype i = 0; i < paths.size(); ++i) {
    ASSERT_TRUE(batch[size_t(i)].has_value()) << i;
    EXPECT_EQ(batch[size_t(i)]->image.convertToFormat(QImage::Format_RGB32),
              DrawThumbnail(paths[i], kBackground).image.convertToFormat(QImage::Format_RGB32));
  }
  EXPECT_FALSE(batch.back().has_value());
}

// "Make New Folder" and its name dialog: bad names refused with the dialog
// kept open, nothing made outside the folder, the question's Cancel makes
// nothing, and a folder there already is told.
TEST_F(ThumbnailBrowserTest, NewFolderNamesAreCheckedAndTheFolderIsMadeInside) {
  struct NameCase {
    const char* name;
    bool valid;
  };
  // Blanks at either end are allowed, as are dots within a name; the refused ones are empty, "."
  // and "..", path separators, and characters such as quotes, brackets and tabs.
  const NameCase names[] = {
      {"New Folder", true},   {"Site 2024-03.old", true},
      {" padded ", true},     {"", false},
      {"a/b", false},         {"..", false},
      {".", false},           {"why?", false},
      {"back\\slash", false}, {"<x>", false},
      {"pipe|d", false},      {"it's", false},
      {"say \"hi\"", false},  {"bang!", false},
      {"tab\tname", false},
  };
  for (const NameCase& c : names)
    EXPECT_EQ(ANewFolderNameDialog::IsValidName(QString::fromUtf8(c.name)), c.valid) << c.name;

  tv::ScriptedMessageBoxService boxes;
  // While this scope lives, message boxes go to the script, which records them and gives the
  // queued answers. It is declared after the script it refers to and so ends before it.
  tv::MessageBoxServiceScope scope{boxes};
  {
    // The dialog itself: a refused name keeps it open with the message.
    ANewFolderNameDialog names;
    EXPECT_EQ(names.Name(), QStringLiteral("New Folder"));
    names.SetName(QStringLiteral("../up"));
    names.accept();
    EXPECT_NE(names.result(), QDialog::Accepted);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, ANewFolderNameDialog::RefusalText());
    names.SetName(QStringLiteral(" Survey "));
    names.accept();
    EXPECT_EQ(names.result(), QDialog::Accepted);
    EXPECT_EQ(names.Name(), QStringLiteral(" Survey ")) << "blanks stay as typed";
  }

  // A folder below m_dir, so that "../escaped" would land in m_dir, where the listing taken before
  // and after would show it.
  const QString sub = m_dir + QStringLiteral("/jobs");
  ASSERT_TRUE(QDir().mkpath(sub));
  CThumbnailFileDialog dialog;
  QStringList told;
  dialog.tell = [&](const QString& text) { told << text; };
  dialog.SetFolder(sub);
  QString typed;
  // Stands in for the name dialog and returns whatever typed holds at the time; an empty text
  // means the user cancelled.
  dialog.askNewFolderName = [&] { return typed; };

  // Cancel in the name dialog, and Cancel at the question: nothing made.
  boxes.ClearShown();
  typed.clear();
  EXPECT_TRUE(dialog.MakeNewFolder().isEmpty());
  // Without a name the question is not asked at all.
  EXPECT_TRUE(boxes.Shown().empty());
  typed = QStringLiteral("Survey");
  boxes.QueueAnswers({IDCANCEL});
  EXPECT_TRUE(dialog.MakeNewFolder().isEmpty());
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_TRUE(boxes.Shown()[0].text.startsWith(
      QStringLiteral("You have instructed me to make a new folder called \"Survey\" as a child folder to ")));
  EXPECT_FALSE(QFileInfo::exists(sub + QStringLiteral("/Survey")));

  // OK: made inside the folder.
  boxes.QueueAnswers({IDOK});
  EXPECT_EQ(dialog.MakeNewFolder(), sub + QStringLiteral("/Survey"));
  EXPECT_TRUE(QFileInfo(sub + QStringLiteral("/Survey")).isDir());
  // Again: it exists already.
  boxes.QueueAnswers({IDOK});
  EXPECT_TRUE(dialog.MakeNewFolder().isEmpty());
  ASSERT_FALSE(told.isEmpty());
  EXPECT_EQ(told.last(), QStringLiteral("The specified folder already exists."));
  // A name that would leave the folder never reaches the disk, even from a caller.
  const QStringList before = QDir(m_dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
  typed = QStringLiteral("../escaped");
  // No answer is queued: the name is refused although the callback went round the name dialog's
  // own check, so MakeNewFolder checks it again.
  EXPECT_TRUE(dialog.MakeNewFolder().isEmpty());
  EXPECT_EQ(told.last(), ANewFolderNameDialog::RefusalText());
  EXPECT_EQ(QDir(m_dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
  // A read-only folder: told, nothing made.
  ASSERT_TRUE(QFile::setPermissions(sub, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
  typed = QStringLiteral("Locked");
  boxes.QueueAnswers({IDOK});
  const QString made = dialog.MakeNewFolder();
  // Write permission comes back before the checks, so that the temporary folder can be removed at
  // the end whatever their outcome.
  QFile::setPermissions(sub, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  if (!QFileInfo(sub + QStringLiteral("/Locked")).isDir()) {  // root writes anywhere
    EXPECT_TRUE(made.isEmpty());
    EXPECT_TRUE(told.last().startsWith(QStringLiteral("The folder \"Locked\" could not be made")));
  }
}

}  // namespace thumbnail_browser_test

#include "components/ui/browser/CThumbnailSettingsCommand.h"
#include "components/ui/browser/ThumbnailFileDialogService.h"
#include "commands/CCommandProcessor.h"
#include "support/ProgramHarness.h"

namespace thumbnail_settings_test {

TEST(ThumbnailSettingsCommand, LettersToggleTheirDialogsAndOthersChangeNothing) {
  ProgramHarness harness;
  // The three settings start at fixed values, off, on and off, so that the prompt and the steps do
  // not depend on what was set before.
  harness.Set(&Settings::ShowDrawingThumbnail, 0);
  harness.Set(&Settings::ShowComponentThumbnail, 1);
  harness.Set(&Settings::ShowHatchThumbnail, 0);
  harness.TypeCommand(QStringLiteral("TN"));
  auto* running = dynamic_cast<CThumbnailSettingsCommand*>(harness.Processor().GetCurrentCommand());
  ASSERT_NE(running, nullptr);
  EXPECT_EQ(running->GetPrompt(), QStringLiteral("_[D]rawing(off)  [C]omponent(ON)  [H]atch(off)"));
  // Each step goes on from the one before. "d" turns drawings on and "D" off again, so case does
  // not matter; "x" and "7" leave all three as they were. After "h" only the hatch setting is on,
  // which the prompt below shows.
  const struct {
    const char* typed;
    int drawing, component, hatch;
  } steps[] = {{"d", 1, 1, 0}, {"x", 1, 1, 0}, {"D", 0, 1, 0}, {"c", 0, 0, 0}, {"h", 0, 0, 1}, {"7", 0, 0, 1}};
  for (const auto& s : steps) {
    SCOPED_TRACE(s.typed);
    harness.Type(QString::fromLatin1(s.typed));
    EXPECT_EQ(GetSettingValues()->ShowDrawingThumbnail, s.drawing);
    EXPECT_EQ(GetSettingValues()->ShowComponentThumbnail, s.component);
    EXPECT_EQ(GetSettingValues()->ShowHatchThumbnail, s.hatch);
    // A letter, known or not, does not end the command; Return does.
    EXPECT_EQ(harness.Processor().GetCurrentCommand(), running);
  }
  EXPECT_EQ(running->GetPrompt(), QStringLiteral("_[D]rawing(off)  [C]omponent(off)  [H]atch(ON)"));
  harness.Type(QStringLiteral("\r"));
  // The old pointer is only compared and not used, as the command may be gone by now.
  EXPECT_NE(dynamic_cast<CThumbnailSettingsCommand*>(harness.Processor().GetCurrentCommand()), running);
}

TEST(ThumbnailFileDialogService, OnlyNativeOpenRequestsGoToTheThumbnailDialog) {
  ProgramHarness harness;
  harness.Set(&Settings::ShowDrawingThumbnail, 1);
  harness.Set(&Settings::ShowComponentThumbnail, 0);
  // Labels and patterns alternate between bars, and the filter index counts the pairs from 1: 1 is
  // the drawing, 2 is DXF.
  const QString drawings = QStringLiteral("Drawing (*.zqd)|*.zqd|DXF (*.dxf)|*.dxf||");
  const QString components = QStringLiteral("Component (*.zqc)|*.zqc||");
  // An empty kind sends the request to the standard dialog. The pattern chosen by the index
  // decides, so the same filter list gives "zqd" at 1 and nothing at 2 or at 5, where there is no
  // pair. Asking for several files does not matter, but saving or picking a folder does.
  const struct {
    const char* name;
    QString filter;
    int index;
    bool open, multi, folder;
    const char* kind;
  } cases[] = {{"drawing open", drawings, 1, true, false, false, "zqd"},
               {"dxf shown first", drawings, 2, true, false, false, ""},
               {"save", drawings, 1, false, false, false, ""},
               {"several files", drawings, 1, true, true, false, "zqd"},
               {"folder", drawings, 1, true, false, true, ""},
               {"component off", components, 1, true, false, false, ""},
               {"index past the end", drawings, 5, true, false, false, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FileDialogRequest request;
    request.filter = c.filter;
    request.filterIndex = c.index;
    request.open = c.open;
    request.multiSelect = c.multi;
    request.folder = c.folder;
    EXPECT_EQ(ThumbnailFileDialogService::ThumbnailKind(request), QLatin1String(c.kind));
  }
  harness.Set(&Settings::ShowComponentThumbnail, 1);
  // Only the filter is set, so this also relies on a new request being one to open a file with the
  // first filter. The same component filter gave nothing above while its setting was off.
  FileDialogRequest component;
  component.filter = components;
  EXPECT_EQ(ThumbnailFileDialogService::ThumbnailKind(component), QStringLiteral("zqc"));
  // The standard service answers what the thumbnail dialog does not take.
  ScriptedFileDialogService standard;
  // The scripted service hands out this answer and counts the requests. Drawing thumbnails are on,
  // so it is the DXF filter alone that sends the request there.
  standard.QueueAnswer(QStringLiteral("/x/y.dxf"), 2);
  ThumbnailFileDialogService service(standard);
  FileDialogRequest dxf;
  dxf.filter = drawings;
  dxf.filterIndex = 2;
  const FileDialogAnswer answer = service.Run(dxf);
  EXPECT_TRUE(answer.accepted);
  EXPECT_EQ(standard.Requests().size(), 1U);
}

}  // namespace thumbnail_settings_test
