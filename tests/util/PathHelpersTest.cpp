// Tests of the path helpers on Linux names, on names stored by the Windows
// program, and of the lookup that ignores the case of a file name.
#include "util/PathHelpers.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

namespace {

// Checks the path helpers mostly through tables of named rows, each holding a call and the text it
// must give. Helpers that change a path in place are wrapped so that they fit the same tables as
// those that return a new one; helpers with further results have tables or checks of their own.
// Most cases work on text alone, while the last test creates real files in a temporary folder. One
// test replaces the shared program path expander and must put it back.
struct PathCase {
  const char* name;
  std::function<QString()> run;
  QString expected;
};

// A failed row doesn't stop the rows after it, and its name is printed with the failure. The calls
// run in here, so locals that a row captures by reference are still alive.
void CheckTable(const std::vector<PathCase>& cases) {
  for (const PathCase& c : cases)
    EXPECT_EQ(c.run(), c.expected) << c.name;
}

// Applies an in-place helper to a copy and returns the result.
QString Edited(QString path, const std::function<void(QString&)>& edit) {
  // The path came in by value, so the edit changes this copy, and a literal can serve as input.
  edit(path);
  return path;
}

// Opening for writing creates an empty file, or empties one that is already there. A failed assert
// leaves only this helper, not the test.
void Touch(const QString& path) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << qPrintable(path);
}

}  // namespace

// An extension of three letters counts, while ".long" stays part of the base name. A dot is looked
// for in the last level only, and a name such as ".abc" is all extension, which leaves an empty
// base.
TEST(PathHelpersTest, PartsOfAPath) {
  CheckTable({
      {"base of a drawing", [] { return GetFileBaseName("/d/a/b.ZQD"); }, "b"},
      {"five-letter extension is none", [] { return GetFileBaseName("/d/a/b.long"); }, "b.long"},
      {"dot in a folder name", [] { return GetFileBaseName("/d/a.b/c"); }, "c"},
      {"no extension from a folder's dot", [] { return GetFileExtension("/d/a.b/c"); }, ""},
      {"extension keeps its case", [] { return GetFileExtension("/d/plan.ZqD"); }, ".ZqD"},
      {"hidden three-letter name", [] { return GetFileBaseName("/d/.abc"); }, ""},
      {"folder", [] { return GetFileFolder("/a/b/c.txt"); }, "/a/b/"},
      {"bare name has no folder", [] { return GetFileFolder("name"); }, ""},
      {"a colon is no drive", [] { return GetFileFolder("D:name"); }, ""},
      {"file name", [] { return GetFileName("/a/b.c/plan.zqd"); }, "plan.zqd"},
      {"without extension", [] { return RemoveFileExtension("/a/b.c/plan.zqd"); }, "/a/b.c/plan"},
  });
  QString extension;
  qsizetype position = 0;
  // The result is false because the extension is too long, yet the position and the text are still
  // filled in. The dot of "/a/plan.long" is at index 7. FindFileExtension turns the same case into
  // -1.
  EXPECT_FALSE(SplitExtension("/a/plan.long", extension, position));
  EXPECT_EQ(position, 7);
  EXPECT_EQ(extension, ".long");
  EXPECT_EQ(FindFileExtension("/a/plan.long"), -1);
  EXPECT_EQ(FindFileExtension("/a/plan.dwg"), 7);
  // Letter case and folders play no part in the comparison.
  EXPECT_TRUE(SameExtension("a.ZQD", "/x/b.zqd"));
  EXPECT_FALSE(SameExtension("a.ZQD", "b.ZQC"));
}

// The same rule for what counts as an extension decides between replacing and appending: ".ZQD" is
// replaced, while ".txt" is added after "plan.long" and after "a.b".
TEST(PathHelpersTest, ChangingAPath) {
  CheckTable({
      {"new extension gets a dot",
       [] { return Edited("/d/plan.ZQD", [](QString& p) { ChangeFileExtension(p, "dwg"); }); },
       "/d/plan.dwg"},
      {"empty extension removes it",
       [] { return Edited("/d/plan.ZQD", [](QString& p) { ChangeFileExtension(p, ""); }); }, "/d/plan"},
      {"long extension is part of the base",
       [] { return Edited("/d/plan.long", [](QString& p) { ChangeFileExtension(p, ".txt"); }); },
       "/d/plan.long.txt"},
      {"new base name keeps extension",
       [] { return Edited("/d/plan.ZQD", [](QString& p) { ChangeFileBaseName(p, "site"); }); },
       "/d/site.ZQD"},
      {"new folder is normalised",
       [] { return Edited("/a/b.c", [](QString& p) { ChangeFileFolder(p, "/x//"); }); }, "/x/b.c"},
      {"one-letter extension does not count",
       [] { return Edited("a.b", [](QString& p) { AddMissingExtension(p, "txt"); }); }, "a.b.txt"},
      {"extension holding a dot is taken as it is",
       [] { return Edited("a", [](QString& p) { AddMissingExtension(p, ".x.y"); }); }, "a.x.y"},
  });
  QString path = "a.txt";
  // False means that nothing was added, either because the name has an extension or because the
  // one offered is empty.
  EXPECT_FALSE(AddMissingExtension(path, "dwg"));
  // The assignment yields the variable itself, so the helper edits path, and the next check sees
  // whether it was left alone.
  EXPECT_FALSE(AddMissingExtension(path = "a", ""));
  EXPECT_EQ(path, "a");
}

// The root is the special case: "//" shrinks to "/" but not to nothing, and removing the trailing
// slash keeps it. GetProjectFolder cuts at a whole folder name, dropping that folder and all below
// it: "/Proj/BackUp/v1/plan.ZQD" gives "/Proj/", while "Backups" is no marker and the path stays.
TEST(PathHelpersTest, FoldersEndInExactlyOneSlashAndKeepTheirCase) {
  CheckTable({
      {"slash appended, case kept", [] { return Edited("/d/Work", [](QString& f) { NormalizeFolder(f); }); },
       "/d/Work/"},
      {"already normal", [] { return Edited("/d/Work/", [](QString& f) { NormalizeFolder(f); }); },
       "/d/Work/"},
      {"doubled end", [] { return Edited("/d/x//", [](QString& f) { NormalizeFolder(f); }); }, "/d/x/"},
      {"tripled end", [] { return Edited("/d/x///", [](QString& f) { NormalizeFolder(f); }); }, "/d/x/"},
      {"root", [] { return Edited("//", [](QString& f) { NormalizeFolder(f); }); }, "/"},
      {"empty stays empty", [] { return Edited("", [](QString& f) { NormalizeFolder(f); }); }, ""},
      {"trailing slash removed", [] { return RemoveTrailingBackslash("/a/b/"); }, "/a/b"},
      {"root stays the root", [] { return RemoveTrailingBackslash("/"); }, "/"},
      {"collapse", [] { return Edited("//srv//share///x", CollapseDoubleBackslashes); }, "/srv/share/x"},
      {"relative made absolute", [] { return Edited("x/y", [](QString& p) { MakeAbsoluteWithDrive(p); }); },
       "/x/y"},
      {"empty made the root", [] { return Edited("", [](QString& p) { MakeAbsoluteWithDrive(p); }); }, "/"},
      {"absolute untouched", [] { return Edited("/a", [](QString& p) { MakeAbsoluteWithDrive(p); }); }, "/a"},
      {"project folder above backup", [] { return Edited("/Proj/BackUp/v1/plan.ZQD", GetProjectFolder); },
       "/Proj/"},
      {"project folder above version control",
       [] { return Edited("/P/Q/Version Control/x.zqd", GetProjectFolder); }, "/P/Q/"},
      {"no project marker", [] { return Edited("/P/Backups/x.zqd", GetProjectFolder); }, "/P/Backups/x.zqd"},
  });
  EXPECT_EQ(GetDriveRoot("/home/x"), "/");
  QString folder = "/a";
  // The folder is edited in place and also returned, so the call can be used within an expression.
  EXPECT_EQ(NormalizeFolder(folder), "/a/");
}

TEST(PathHelpersTest, FullPathsFromADefaultFolder) {
  struct Case {
    const char* name;
    QString folder, path, extension;
    // What MakeFullPath returns: true when the default folder was put in front. CompleteFilePath
    // returns true in every row, so it has no column.
    bool result;
    // What CompleteFilePath makes of the path. A path that names a folder isn't joined to the
    // default one, so "sub/plan" stays relative and only gains ".ZQD".
    QString expected;
  };
  const Case cases[] = {
      {"bare name", "/w", "plan", "ZQD", true, "/w/plan.ZQD"},
      {"folder ending in a slash", "/w/", "plan", ".ZQD", true, "/w/plan.ZQD"},
      {"own extension kept", "/w", "plan.dwg", "ZQD", true, "/w/plan.dwg"},
      {"path with a folder keeps it", "/w", "sub/plan", "ZQD", false, "sub/plan.ZQD"},
      {"folder path gets no extension", "/w", "/x/", "ZQD", false, "/x/"},
      {"no default extension", "/w", "plan", "", true, "/w/plan"},
  };
  for (const Case& c : cases) {
    QString full = c.path;
    EXPECT_EQ(MakeFullPath(c.folder, full), c.result) << c.name;
    // A fresh copy, since MakeFullPath has already changed the first one.
    QString completed = c.path;
    EXPECT_TRUE(CompleteFilePath(c.folder, completed, c.extension)) << c.name;
    EXPECT_EQ(completed, c.expected) << c.name;
  }
  QString empty;
  // An empty path stays empty and doesn't turn into the default folder.
  EXPECT_FALSE(MakeFullPath("/w", empty));
  EXPECT_TRUE(empty.isEmpty());

  QStringList paths{"a.zqd", "/abs/b.zqd"};
  // Here the paths come first and the folder second, the reverse of MakeFullPath.
  MakeFullPaths(paths, "/w");
  EXPECT_EQ(paths, QStringList({"/w/a.zqd", "/abs/b.zqd"}));
}

TEST(PathHelpersTest, FullPathExpandsTheProgramPathVariableFirst) {
  const PathExpanderFn previous =
      SetProgramPathExpander([](QString& path) { path.replace("$ZNWPATH/", "/data/"); });
  QString path = "$ZNWPATH/Fonts/x.zqf";
  // After the expansion the path is "/data/Fonts/x.zqf", which has a folder of its own, so "/w"
  // isn't used and the result is false.
  EXPECT_FALSE(MakeFullPath("/w", path));
  EXPECT_EQ(path, "/data/Fonts/x.zqf");
  // The expander is shared by the whole process; left in place, it would change the paths of later
  // tests.
  SetProgramPathExpander(previous);
}

TEST(PathHelpersTest, RecognisingNames) {
  EXPECT_TRUE(IsDwgOrDxf("/a/b.DXF"));
  EXPECT_FALSE(IsDwgOrDxf("/a/b.dwgx"));
  EXPECT_TRUE(IsJobFile("x.Zqj"));
  // Each flag starts as the opposite of what is expected, so the checks pass only if the call
  // writes all three.
  bool dwg = true, dxf = true, zqd = false;
  EXPECT_TRUE(ClassifyDrawingExtension("/a/plan.zQd", dwg, dxf, zqd));
  EXPECT_FALSE(dwg);
  EXPECT_FALSE(dxf);
  EXPECT_TRUE(zqd);
  EXPECT_FALSE(ClassifyDrawingExtension("/a/plan.txt", dwg, dxf, zqd));
  // The flag was true from the call before, so an unknown extension must clear it and not just
  // return false.
  EXPECT_FALSE(zqd);
  // The image extension is found although ".bak" follows it, so this isn't a test of the last
  // extension alone.
  EXPECT_TRUE(IsImageFile("/a/photo.PNG.bak"));
  EXPECT_FALSE(IsImageFile("/a/photo.jpeg"));
  // Two leading backslashes mark a network path; one leading slash or a drive letter doesn't.
  EXPECT_TRUE(IsNetworkPath("\\\\srv\\share"));
  EXPECT_FALSE(IsNetworkPath("/srv/share"));
  EXPECT_FALSE(IsNetworkPath("Z:\\x"));
}

TEST(PathHelpersTest, VersionCopiesAndNumberedNames) {
  struct Case {
    const char* name;
    QString input;
    bool result;
    QString expected;
  };
  // The name is cut at the opening bracket and ".ZQD" is added, in capitals even where the input
  // had ".zqd". A bracket at index 0 or 1 is refused, as is one without a closing bracket after
  // it. A refused name stays as it was.
  const Case versions[] = {
      {"stamp removed", "plan[3].ZQD", true, "plan.ZQD"},
      {"with folder", "/d/plan[2023-01-02].zqd", true, "/d/plan.ZQD"},
      {"bracket at start", "[3].ZQD", false, "[3].ZQD"},
      {"bracket at position 1", "a[3].ZQD", false, "a[3].ZQD"},
      {"no closing bracket", "plan[3.ZQD", false, "plan[3.ZQD"},
      {"bracket after the close", "ab].x[1", false, "ab].x[1"},
  };
  for (const Case& c : versions) {
    QString name = c.input;
    EXPECT_EQ(VersionFileToDrawing(name), c.result) << c.name;
    EXPECT_EQ(name, c.expected) << c.name;
  }

  struct Numbered {
    const char* name;
    QString input;
    bool result;
    QString text;
    // The number is -1 when no usable marker is found, and 0 when the text after the marker isn't
    // a number. In the second case the path is still cut to the part before the marker, although
    // the result is false.
    int number;
  };
  const Numbered numbered[] = {
      {"text and number", "/d/Layer::12", true, "Layer", 12},
      {"blank-separated number", "Wall:: 7 left", true, "Wall", 7},
      {"marker code 255 drops two", QString(QChar(255)) + "xName::3", true, "Name", 3},
      {"no marker", "Layer12", false, "Layer12", -1},
      {"marker at the start", "::5", false, "::5", -1},
      {"not a number", "Name::x", false, "Name", 0},
  };
  for (const Numbered& c : numbered) {
    QString path = c.input;
    // No row expects 99, so a number that the call leaves unset shows up as a failure.
    int number = 99;
    EXPECT_EQ(ParseNumberedName(path, number), c.result) << c.name;
    EXPECT_EQ(path, c.text) << c.name;
    EXPECT_EQ(number, c.number) << c.name;
  }
}

TEST(PathHelpersTest, SplitMultiSelectFiles) {
  const QChar nul(0);
  QStringList paths;
  // The list is a folder, then the file names, each ended by a null character, with one more null
  // at the end. The nulls are added as QChar because a string literal would be read only up to its
  // first one.
  SplitMultiSelectFiles(QString("/d/w") + nul + "a.ZQD" + nul + "b.ZQD" + nul + nul, paths);
  EXPECT_EQ(paths, QStringList({"/d/w/a.ZQD", "/d/w/b.ZQD"}));

  paths = QStringList{"kept"};
  // A single entry is a complete file path and not a folder. The result is added after what the
  // list already holds.
  SplitMultiSelectFiles(QString("/d/w/one.ZQD") + nul + nul, paths);
  EXPECT_EQ(paths, QStringList({"kept", "/d/w/one.ZQD"}));

  paths.clear();
  // A null at the very start means an empty first entry, which ends the list, so "x" isn't read.
  SplitMultiSelectFiles(QString(nul) + "x" + nul, paths);
  EXPECT_TRUE(paths.isEmpty());
}

// The drive is dropped and backslashes become single slashes, while letter case is kept. Only a
// slash after the drive makes the result absolute: "c:relative\\x" becomes "relative/x". A native
// path passes through unchanged.
TEST(PathHelpersTest, StoredWindowsNamesBecomeNativePaths) {
  CheckTable({
      {"drive and backslashes", [] { return NativePathFromStored("C:\\Users\\Me\\Plan.ZQD"); },
       "/Users/Me/Plan.ZQD"},
      {"relative stored name", [] { return NativePathFromStored("ZQD\\Sub\\a.zqd"); }, "ZQD/Sub/a.zqd"},
      {"drive-relative name", [] { return NativePathFromStored("c:relative\\x"); }, "relative/x"},
      {"doubled drive", [] { return NativePathFromStored("E:\\D:\\x\\y"); }, "/x/y"},
      {"network name", [] { return NativePathFromStored("\\\\srv\\share\\a"); }, "/srv/share/a"},
      {"doubled backslashes", [] { return NativePathFromStored("d:\\w\\\\plan.zqd"); }, "/w/plan.zqd"},
      {"folder keeps its one end", [] { return NativePathFromStored("Fonts\\"); }, "Fonts/"},
      {"native path unchanged", [] { return NativePathFromStored("/home/Me/a.b/Plan.zqd"); },
       "/home/Me/a.b/Plan.zqd"},
      {"empty", [] { return NativePathFromStored(""); }, ""},
  });
  QString doubled = "E:\\D:\\x";
  // Only the first drive goes; the result is still a stored Windows name with its drive and
  // backslashes.
  RepairDoubledDrive(doubled);
  EXPECT_EQ(doubled, "D:\\x");
}

// When nothing matches, the path comes back as it was asked for, so a returned path doesn't prove
// that the file exists.
TEST(PathHelpersTest, FileLookupFallsBackToAMatchIgnoringCase) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString folder = dir.path() + '/';
  Touch(folder + "Plan.ZQD");
  ASSERT_TRUE(QDir().mkdir(folder + "Fonts"));

  CheckTable({
      {"exact name", [&] { return FindFileNoCase(folder + "Plan.ZQD"); }, folder + "Plan.ZQD"},
      {"other case", [&] { return FindFileNoCase(folder + "plan.zqd"); }, folder + "Plan.ZQD"},
      {"folder entry", [&] { return FindFileNoCase(folder + "FONTS"); }, folder + "Fonts"},
      {"missing stays as asked", [&] { return FindFileNoCase(folder + "other.zqd"); }, folder + "other.zqd"},
      {"only the last level is matched", [&] { return FindFileNoCase(folder + "fonts/Plan.ZQD"); },
       folder + "fonts/Plan.ZQD"},
      {"stored name found on disk", [&] { return FindFileNoCase(folder + NativePathFromStored("PLAN.zqd")); },
       folder + "Plan.ZQD"},
  });

  // With two names that differ only in case, the exact one wins, else the first in name order.
  Touch(folder + "plan.zqd");
  // Both spellings must exist side by side, so this part needs a file system that tells letter
  // case apart.
  EXPECT_EQ(FindFileNoCase(folder + "plan.zqd"), folder + "plan.zqd");
  // Neither file is spelled this way. Capital P has code 80 and small p 112, so "Plan.ZQD" comes
  // first.
  EXPECT_EQ(FindFileNoCase(folder + "PLAN.zqd"), folder + "Plan.ZQD");
}
