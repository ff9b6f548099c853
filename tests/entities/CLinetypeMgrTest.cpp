// The linetype table: loading list files (with the built-in fallback),
// lookups by number and name, table changes, renumbering after a reload, and
// the stored entries of a drawing's linetypes.
#include "entities/CLinetypeMgr.h"

#include "entities/BuiltInLinetypes.h"
#include "entities/CDrawObject.h"
#include "entities/CLine.h"
#include "entities/DrawObjectArray.h"
#include "entities/DrawObjectContext.h"
#include "entities/LinetypeNames.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"
#include "platform/MessageBoxService.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

namespace {

// Builds a table record in memory, without a list file. Positive lengths are strokes and negative
// ones gaps, so {0.5, -0.25} draws 0.5 and skips 0.25. An empty list gives a solid line with a
// dash count of 0.
LinetypeFileLine Plain(const char* name, std::vector<double> lengths, const char* description = "d") {
  LinetypeFileLine record;
  record.Name = QString::fromLatin1(name);
  record.Description = QString::fromLatin1(description);
  for (double length : lengths)
    record.Dashes.emplace_back(length);
  return record;
}

// The pattern 0.5, -0.1 differs from the plain ones used beside it, so a search that wrongly
// accepted symbolic records would show up by its result.
LinetypeFileLine SymbolicRecord(const char* name) {
  LinetypeFileLine record = Plain(name, {0.5, -0.1});
  record.Symbolic = 1;
  return record;
}

// ASSERT_TRUE leaves only this helper, so the calling test runs on after a failed open. The QFile
// destructor closes the file on return, which puts the bytes on disk before a manager reads them.
void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

// A file that can't be opened reads as empty, so comparing the result with a non-empty list also
// proves that the file exists.
QByteArray ReadFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

// Two rules meet here. A numbered name needs "KS", a blank and digits after trimming, so " ks 9 "
// passes and "KS-12" doesn't. Matching is looser for KS names, where "KS 12" equals "KS-12", but
// for other names it ignores just case and outer blanks: "DASH ED" isn't "DASHED".
TEST(LinetypeNames, KSNumberedNamesAndMatching) {
  EXPECT_TRUE(IsKSNumberedName(QStringLiteral("KS 12")));
  EXPECT_TRUE(IsKSNumberedName(QStringLiteral(" ks 9 ")));
  EXPECT_FALSE(IsKSNumberedName(QStringLiteral("KS9"))) << "three characters are too short";
  EXPECT_FALSE(IsKSNumberedName(QStringLiteral("KS-12")));
  EXPECT_FALSE(IsKSNumberedName(QStringLiteral("KSX1")));
  EXPECT_EQ(GetKSNumber(QStringLiteral("KS 12")), 12);
  EXPECT_EQ(GetKSNumber(QStringLiteral("DASHED")), 0);
  EXPECT_EQ(NormaliseLinetypeName(QStringLiteral("ks 12")), QStringLiteral("KS12"));
  EXPECT_EQ(NormaliseLinetypeName(QStringLiteral("Dashed")), QStringLiteral("Dashed"));
  EXPECT_TRUE(LinetypeNamesMatch(QStringLiteral("KS 12"), QStringLiteral("KS-12")));
  EXPECT_TRUE(LinetypeNamesMatch(QStringLiteral(" dashed"), QStringLiteral("DASHED ")));
  EXPECT_FALSE(LinetypeNamesMatch(QStringLiteral("DASHED"), QStringLiteral("DASHED2")));
  EXPECT_FALSE(LinetypeNamesMatch(QStringLiteral("DASH ED"), QStringLiteral("DASHED")));
}

// The constructor writes the built-in list when the path holds no file, then loads from it. The 81
// linetypes take the numbers 0 to 80, and the checks at 0, 9 and 80 catch a list that has shifted.
TEST(CLinetypeMgr, FreshRunWritesTheBuiltInListAndLoadsIt) {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("Linetypes.lst"));
  CLinetypeMgr manager(path);
  EXPECT_EQ(ReadFile(path), BuiltInLinetypeList());
  ASSERT_EQ(manager.GetCount(), 81);
  EXPECT_EQ(manager.GetLinetypeName(0), QStringLiteral("CONTINUOUS"));
  EXPECT_EQ(manager.GetLinetypeLabel(0), QStringLiteral("_______________."));
  EXPECT_EQ(manager.GetDashCount(0), 0);
  EXPECT_EQ(manager.GetLinetypeName(9), QStringLiteral("DOTD"));
  EXPECT_EQ(manager.GetLinetypeName(80), QStringLiteral("DITSX2"));
  EXPECT_EQ(manager.GetListFile(), path);
}

// The file defines one linetype but the count is 2, because number 0 is taken ahead of the first
// definition read. The pattern length adds absolute values: 0.5 + 0.25 = 0.75.
TEST(CLinetypeMgr, ExistingListIsLoadedAndNeverReplaced) {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("mine.lst"));
  const QByteArray mine = "*MINE,__ __\r\nA,0.5,-0.25\r\n";
  WriteFile(path, mine);
  CLinetypeMgr manager(path);
  EXPECT_EQ(ReadFile(path), mine);
  ASSERT_EQ(manager.GetCount(), 2);
  EXPECT_EQ(manager.GetLinetypeName(1), QStringLiteral("MINE"));
  EXPECT_EQ(manager.GetLinetypeLabel(1), QStringLiteral("__ __."));
  EXPECT_DOUBLE_EQ(manager.GetPatternLength(1), 0.75);
}

// The parent folders don't exist, so the path can't be opened. The scripted service stands in for
// real message boxes while the scope lives and records the text. The earlier records go even
// though loading fails: OLD is dropped and CONTINUOUS remains as number 0.
TEST(CLinetypeMgr, UnreadableListIsReportedAndLeavesOnlyContinuous) {
  tv::ScriptedMessageBoxService boxes;
  tv::MessageBoxServiceScope scope(boxes);
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("no/such/folder/Linetypes.lst"));
  CLinetypeMgr manager;
  manager.SetRecords({Plain("CONTINUOUS", {}), Plain("OLD", {1, -1})});
  EXPECT_FALSE(manager.LoadPlainList(path));
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].text, QStringLiteral("Error: %1 Not Found").arg(path));
  EXPECT_EQ(manager.GetCount(), 1);
  EXPECT_EQ(manager.GetLinetypeName(0), QStringLiteral("CONTINUOUS"));
}

// The order of loading matters. The manager remembers the symbolic list's path, and loading a
// plain list afterwards rebuilds the table and reads that list again behind the plain records. The
// result is number 0, A, B, FENCE, which makes 4.
TEST(CLinetypeMgr, PlainListReloadsTheSymbolicListAfterIt) {
  QTemporaryDir folder;
  const QString plain = folder.filePath(QStringLiteral("plain.lst"));
  const QString symbolic = folder.filePath(QStringLiteral("SymbolicFence.lst"));
  WriteFile(plain, "*A,a\r\nA,1,-1\r\n*B,b\r\nA,2,-1\r\n");
  WriteFile(symbolic, "*FENCE,x\r\nWORLD-C,0.5,[C=POST,S=0.2],-0.1\r\n");
  CLinetypeMgr manager;
  manager.LoadLinetypeFiles(symbolic);
  ASSERT_EQ(manager.GetCount(), 1) << "a symbolic list leaves the plain linetypes alone";
  // Loading a symbolic list into an empty table adds no solid linetype in front, so FENCE itself
  // is number 0 here.
  EXPECT_EQ(manager.GetLinetypeFlags(0), 1);

  manager.LoadLinetypeFiles(plain);
  ASSERT_EQ(manager.GetCount(), 4);
  EXPECT_EQ(manager.GetLinetypeName(2), QStringLiteral("B"));
  EXPECT_EQ(manager.GetLinetypeName(3), QStringLiteral("FENCE"));
  // Starts at -1 so that the 0 expected below must have been written by the call.
  int deviceUnits = -1;
  EXPECT_EQ(manager.GetLinetypeFlags(3, deviceUnits), 1);
  EXPECT_EQ(deviceUnits, 0);
  EXPECT_EQ(manager.GetSymbolicListFile(), symbolic);
}

// Numbers outside the table are legal input to these getters. Texts answer "NONE", flags, counts
// and lengths answer 0, and GetRecord falls back to the first record, or to a blank one when the
// table is empty.
TEST(CLinetypeMgr, LookupsByNumberAnswerNoneOutOfRange) {
  CLinetypeMgr manager;
  EXPECT_EQ(manager.GetRecord(3)->Name, QString()) << "an empty table still answers a record";
  manager.SetRecords({Plain("CONTINUOUS", {}, "___"), Plain("DASHED", {0.5, -0.25}), SymbolicRecord("FENCE")});
  EXPECT_EQ(manager.GetLinetypeName(-1), QStringLiteral("NONE"));
  EXPECT_EQ(manager.GetLinetypeLabel(3), QStringLiteral("NONE"));
  EXPECT_EQ(manager.GetLinetypeFlags(7), 0);
  // With a number out of range the output argument stays as the caller set it, so callers must
  // initialise it themselves.
  int deviceUnits = 42;
  EXPECT_EQ(manager.GetLinetypeFlags(-2, deviceUnits), 0);
  EXPECT_EQ(deviceUnits, 42);
  EXPECT_EQ(manager.GetDashCount(5), 0);
  EXPECT_EQ(manager.GetDashLength(1, 1), -0.25);
  EXPECT_EQ(manager.GetDashLength(1, 32), 0.0);
  EXPECT_EQ(manager.GetDashLength(9, 0), 0.0);
  EXPECT_EQ(manager.GetPatternLength(-1), 0.0);
  EXPECT_EQ(manager.GetRecord(99)->Name, QStringLiteral("CONTINUOUS"));
  std::array<double, kMaxDashes> lengths{};
  EXPECT_EQ(manager.GetDashLengths(1, lengths), 2);
  EXPECT_EQ(lengths[1], -0.25);
  EXPECT_EQ(manager.GetDashLengths(3, lengths), 0);
  // GetName and FindIndex use numbers one higher than the table's: DASHED is record 1 but answers
  // to 2. Passing such a number to GetRecord without subtracting 1 would give FENCE.
  EXPECT_EQ(manager.GetName(2), QStringLiteral("DASHED")) << "the settings' list counts from 1";
  EXPECT_EQ(manager.FindIndex(QStringLiteral("dashed")), 2);
}

TEST(CLinetypeMgr, FindLinetypeByHintAndByName) {
  CLinetypeMgr manager;
  // DASHED appears twice, as 1 and 4, differing in case, to show which one wins. The KS names are
  // stored once without and once with a blank to show that both spellings are found.
  manager.SetRecords({Plain("CONTINUOUS", {}), Plain("DASHED", {1, -1}), Plain("KS9", {1, -1}),
                      Plain("KS 12", {1, -1}), Plain("dashed", {2, -1}), Plain("CENTER", {1, -1, 0.2, -1})});
  // The hint is the number where the caller expects the name; it may be wrong or out of range.
  struct Case {
    const char* name;
    int hint;
    bool found;
    int index;
  };
  // A hint counts only if the record there has the name: DASHED with hint 4 gives 4, while hint -1
  // or 99 gives the first match, 1. Center with hint 0 meets CONTINUOUS and is searched for,
  // giving 5. Lookup drops the blank in KS names but not a hyphen, so "ks12" finds "KS 12" and
  // "KS-12" finds nothing.
  const Case cases[] = {
      {"DASHED", 1, true, 1},  {"dashed", -1, true, 1},  {" DASHED ", 99, true, 1}, {"center", 0, true, 5},
      {"ks 9", -1, true, 2},   {"KS-12", -1, false, 0},  {"ks12", -1, true, 3},     {"DASHED", 4, true, 4},
      {"HIDDEN", 1, false, 0}, {"", 0, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The value -7 can't be a valid result, so the 0 expected after a miss proves that the call
    // resets the index.
    int index = -7;
    EXPECT_EQ(manager.FindLinetype(QString::fromLatin1(c.name), c.hint, index), c.found);
    EXPECT_EQ(index, c.index);
  }
  // Every change empties the name index, so new records are found at once.
  manager.AppendLinetype(Plain("HIDDEN", {0.25, -0.125}, "_ _   "));
  int index = 0;
  EXPECT_TRUE(manager.FindLinetype(QStringLiteral("hidden"), -1, index));
  EXPECT_EQ(index, 6);
  // The label is the description without its trailing blanks and with a period added: "_ _   "
  // becomes "_ _.".
  EXPECT_EQ(manager.GetLinetypeLabel(6), QStringLiteral("_ _."));
}

// Lookups are remembered (a load asks for the same name a million times), so
// every change of the table must be seen by the very same question asked again.
TEST(CLinetypeMgr, RepeatedLookupsFollowEveryChange) {
  // The steps build on each other: each one changes the table left by the step before, so their
  // order can't be altered without new expected numbers.
  struct Step {
    const char* change;
    std::function<void(CLinetypeMgr&)> apply;
    bool found;
    int index;
  };
  // FENCE is a plain record here, so EDGE goes in behind it and removing the symbolic linetypes
  // leaves it at 2. After the table is replaced the name must be gone, and the drawing's
  // lower-case "fence" is then found at 1.
  const Step steps[] = {
      {"none", [](CLinetypeMgr&) {}, false, 0},
      {"appended",
       [](CLinetypeMgr& m) {
         m.AppendLinetype(Plain("FENCE", {1, -1}));
       },
       true, 2},
      {"a plain one inserted in front",
       [](CLinetypeMgr& m) {
         m.InsertPlainLinetype(Plain("EDGE", {1, -1}));
       },
       true, 2},
      {"symbolic ones removed", [](CLinetypeMgr& m) { m.RemoveSymbolicLinetypes(); }, true, 2},
      {"records replaced", [](CLinetypeMgr& m) { m.SetRecords({Plain("CONTINUOUS", {})}); }, false, 0},
      {"appended by a drawing",
       [](CLinetypeMgr& m) {
         m.AppendDrawingLinetype(Plain("fence", {2, -1}));
       },
       true, 1},
  };
  CLinetypeMgr manager;
  manager.SetRecords({Plain("CONTINUOUS", {}), Plain("DASHED", {1, -1})});
  const QString name = QStringLiteral("FENCE");
  for (const Step& step : steps) {
    SCOPED_TRACE(step.change);
    step.apply(manager);
    // The second round asks the same questions again, so a remembered answer is checked as well as
    // a fresh one. This includes misses: "not found" must also be forgotten when FENCE is added
    // later.
    for (int ask = 0; ask < 2; ++ask) {
      for (const int hint : {-1, 1, 2}) {
        int index = -7;
        EXPECT_EQ(manager.FindLinetype(name, hint, index), step.found) << hint;
        EXPECT_EQ(index, step.index) << hint;
      }
    }
  }
}

// DASHED and DASHED-2 share one pattern and differ in DeviceUnits, so the last argument of
// FindPlainByPattern has to pick between them: 1 selects record 2.
TEST(CLinetypeMgr, SearchesByPatternCompactNameAndScaledDashes) {
  CLinetypeMgr manager;
  LinetypeFileLine deviceDashed = Plain("DASHED-2", {0.5, -0.25});
  deviceDashed.DeviceUnits = 1;
  manager.SetRecords({Plain("CONTINUOUS", {}), Plain("DASHED", {0.5, -0.25}), deviceDashed, SymbolicRecord("FENCE")});
  int index = -1;
  // Lengths are compared with a small tolerance: a difference of 0.000004 still matches, while the
  // 0.0001 in the next pattern doesn't. A miss sets the index to 0, so callers must look at the
  // return value to tell it from record 0.
  const double pattern[] = {0.500004, -0.25};
  EXPECT_TRUE(manager.FindPlainByPattern(index, pattern, 2, 1));
  EXPECT_EQ(index, 2);
  const double other[] = {0.5, -0.2501};
  EXPECT_FALSE(manager.FindPlainByPattern(index, other, 2, 0));
  EXPECT_EQ(index, 0);
  // This is exactly FENCE's pattern, yet nothing is found because symbolic records are passed
  // over.
  const double symbolic[] = {0.5, -0.1};
  EXPECT_FALSE(manager.FindPlainByPattern(index, symbolic, 2, 0));

  // The compact comparison ignores the hyphen and case, so "dashed2" reaches DASHED-2, which an
  // ordinary name lookup keeps apart.
  EXPECT_TRUE(manager.FindByCompactName(QStringLiteral("dashed2"), index));
  EXPECT_EQ(index, 2);

  // The dashes go behind what the list already holds: 9.0 stays, then 0.5 * 2 = 1.0 and -0.25 * 2
  // = -0.5 follow. A solid, a symbolic and an unknown linetype add nothing.
  std::vector<double> list{9.0};
  manager.AppendScaledDashes(list, QStringLiteral("dashed"), 2.0);
  manager.AppendScaledDashes(list, QStringLiteral("continuous"), 2.0);
  manager.AppendScaledDashes(list, QStringLiteral("FENCE"), 2.0);
  manager.AppendScaledDashes(list, QStringLiteral("NOWHERE"), 2.0);
  EXPECT_EQ(list, (std::vector<double>{9.0, 1.0, -0.5}));

  LinetypeFileLine contour = SymbolicRecord("CTR");
  EXPECT_FALSE(CLinetypeMgr::HasContourLabel(contour));
  contour.Dashes[0].Name = QStringLiteral("$ctr");
  contour.Dashes[0].IsText = 1;
  EXPECT_TRUE(CLinetypeMgr::HasContourLabel(contour));
}

// InsertPlainLinetype puts the record before the first symbolic one, so FROMDRAWING becomes 1 and
// FENCE and RAIL move up to 2 and 3. TRACK makes five records, and removing the three symbolic
// ones leaves the plain numbers unchanged.
TEST(CLinetypeMgr, PlainRecordsStayInFrontOfSymbolicOnes) {
  CLinetypeMgr manager;
  manager.SetRecords({Plain("CONTINUOUS", {}), SymbolicRecord("FENCE"), SymbolicRecord("RAIL")});
  manager.InsertPlainLinetype(Plain("FROMDRAWING", {1, -1}));
  ASSERT_EQ(manager.GetCount(), 4);
  EXPECT_EQ(manager.GetLinetypeName(1), QStringLiteral("FROMDRAWING"));
  manager.AppendDrawingLinetype(SymbolicRecord("TRACK"));
  manager.RemoveSymbolicLinetypes();
  ASSERT_EQ(manager.GetCount(), 2);
  EXPECT_EQ(manager.GetLinetypeName(1), QStringLiteral("FROMDRAWING"));
  int index = 0;
  EXPECT_FALSE(manager.FindLinetype(QStringLiteral("FENCE"), -1, index));
}

// Numbers 0 to 19 are device linetypes unless the name carries a KS number, which then decides
// instead. So record 3, "KS 12", isn't one despite its low number, and record 30, "KS 5", is one
// despite its high number.
TEST(CLinetypeMgr, DeviceLinetypesByIndexOrKSNumber) {
  CLinetypeMgr manager;
  LinetypeTable table(40, Plain("X", {1, -1}));
  table[3].Name = QStringLiteral("KS 12");
  table[30].Name = QStringLiteral("KS 5");
  manager.SetRecords(table);
  EXPECT_TRUE(manager.IsDeviceLinetype(0));
  EXPECT_TRUE(manager.IsDeviceLinetype(19));
  EXPECT_FALSE(manager.IsDeviceLinetype(20));
  EXPECT_FALSE(manager.IsDeviceLinetype(3));
  EXPECT_TRUE(manager.IsDeviceLinetype(30));
  EXPECT_FALSE(manager.IsDeviceLinetype(-1));
}

TEST(CLinetypeMgr, ReloadKeepsTheLinetypeEachNumberWasDrawnWith) {
  // The old table: 0 to 19 device linetypes, 45 DASHDOT, 46 MOVED, 47 GONE.
  LinetypeTable oldTable(48, Plain("FILLER", {1, -1}));
  oldTable[0] = Plain("CONTINUOUS", {});
  oldTable[7] = Plain("DIVIDED", {0.3, -0.06, 0, -0.06});
  oldTable[45] = Plain("DASHDOT", {0.6, -0.2, 0, -0.2});
  oldTable[46] = Plain("MOVED", {0.9, -0.1});
  oldTable[47] = Plain("GONE", {0.7, -0.3});
  // The fillers have other lengths than those of the old table, so no old definition can match one
  // by accident.
  LinetypeTable newTable(48, Plain("FILLER2", {2, -2}));
  newTable[0] = Plain("CONTINUOUS", {});
  newTable[7] = Plain("SOMETHINGELSE", {5, -5});
  newTable[45] = Plain("RENAMED", {0.6, -0.2, 0, -0.2});  // names do not take part
  newTable[30] = Plain("MOVED", {0.9, -0.1});
  CLinetypeMgr manager;
  manager.SetRecords(newTable);

  // Pairs a number in the old table with the number that the same linetype must have in the new
  // one.
  struct Case {
    int old;
    int expected;
  };
  // Numbers below 20 stay as they are, so 7 remains 7 although its definition changed. Above that
  // the definition decides: 45 matches in place, 46 is found at 30, and 47 matches nothing and is
  // appended as 48. The old table ends at 47, so 60 falls back to 0.
  const Case cases[] = {{7, 7}, {45, 45}, {46, 30}, {47, 48}, {60, 0}, {19, 19}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.old);
    EXPECT_EQ(manager.RemapLinetypeNumber(oldTable, c.old), c.expected);
  }
  ASSERT_EQ(manager.GetCount(), 49) << "the lost definition was appended once";
  EXPECT_TRUE(manager.GetRecord(48)->IsSameDefinition(oldTable[47]));
  EXPECT_EQ(manager.RemapLinetypeNumber(oldTable, 47), 48) << "and is found the next time";
}

// Follows a reload through to the objects. The plain records used by the lines sit above 19, where
// numbers are remapped by definition; device numbers would simply be kept.
TEST(CLinetypeMgr, ReloadRenumbersTheDrawingsObjects) {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("list.lst"));
  WriteFile(path, "*DASHED,a\r\nA,1,-1\r\n*CENTER,b\r\nA,2,-1,0.5,-1\r\n");
  TestDrawObjectContext context;
  // Makes this context the current one for the lines created below, so their linetype names come
  // from the same table that is reloaded.
  ScopedDrawObjectContext scope(context);
  CLinetypeMgr& manager = context.Linetypes();
  LinetypeTable table(25, Plain("FILLER", {3, -3}));
  table[0] = Plain("CONTINUOUS", {});
  table[21] = Plain("CENTER", {2, -1, 0.5, -1});
  table[22] = Plain("OWN", {4, -1});
  table[24] = SymbolicRecord("FENCE");
  manager.SetRecords(table);

  CDrawObjectArray objects;
  objects.Add(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(1, 0), 0, 0, 0, 21));
  objects.Add(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(1, 0), 0, 0, 0, 22));
  objects.Add(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(1, 0), 0, 0, 0, 24));
  ASSERT_EQ(objects.GetAt(2)->GetLineTypeName(), QStringLiteral("FENCE"));
  // The listener runs inside LoadPlainList, when the new table is in place, and gets the old one
  // to translate from. It has to be set before loading, and it holds objects by reference, so that
  // array must still exist whenever a reload happens.
  manager.SetReloadListener([&objects](CLinetypeMgr& reloaded, const LinetypeTable& oldTable) {
    for (const std::unique_ptr<CDrawObject>& object : objects)
      reloaded.RemapObjectLinetype(*object, oldTable);
  });
  ASSERT_TRUE(manager.LoadPlainList(path));

  EXPECT_EQ(objects.GetAt(0)->GetLineType(), 2) << "CENTER moved to 2";
  EXPECT_EQ(objects.GetAt(0)->GetLineTypeName(), QStringLiteral("CENTER"));
  EXPECT_EQ(objects.GetAt(1)->GetLineType(), 3) << "OWN was appended";
  EXPECT_EQ(manager.GetLinetypeName(3), QStringLiteral("OWN"));
  // The symbolic line gives up its number for 0 but keeps the name FENCE itself, even though the
  // reloaded table has no such record.
  EXPECT_EQ(objects.GetAt(2)->GetLineType(), 0) << "a symbolic linetype is found by name";
  EXPECT_EQ(objects.GetAt(2)->GetLineTypeName(), QStringLiteral("FENCE"));
}

// Copying a record has to copy its symbol geometry in depth. Both the array and the line inside it
// must be new objects, since sharing them would let a release in the manager destroy the geometry
// of the caller's record.
TEST(CLinetypeMgr, SymbolGeometryIsClonedWithTheRecordAndReleased) {
  CLinetypeMgr manager;
  LinetypeFileLine fence = SymbolicRecord("FENCE");
  fence.Dashes[0].Geometry = std::make_unique<CDrawObjectArray>();
  fence.Dashes[0].Geometry->Add(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(1, 1), 0, 0, 0, 0));
  manager.SetRecords({Plain("CONTINUOUS", {}), fence});
  const DashStruct& copy = manager.GetRecord(1)->Dashes[0];
  ASSERT_TRUE(copy.Geometry);
  EXPECT_NE(copy.Geometry.get(), fence.Dashes[0].Geometry.get());
  ASSERT_EQ(copy.Geometry->GetSize(), 1);
  EXPECT_NE(copy.Geometry->GetAt(0), fence.Dashes[0].Geometry->GetAt(0));
  EXPECT_TRUE(manager.GetRecord(1)->IsSameDefinition(fence));
  manager.ReleaseSymbolGeometry();
  // The record is fetched again after the release, which empties the geometry but leaves the
  // record and its dashes in the table.
  EXPECT_FALSE(manager.GetRecord(1)->Dashes[0].Geometry);
  EXPECT_TRUE(fence.Dashes[0].Geometry) << "the original keeps its own";
}

// The record's name and description don't take part in the comparison, but Spare, the number of
// dashes and the details of each dash do. Even a trailing dash of length 0 makes a different
// definition.
TEST(LinetypeFileLine, SameDefinitionIgnoresNamesOnly) {
  const LinetypeFileLine a = Plain("A", {0.5, -0.25}, "one");
  LinetypeFileLine b = Plain("B", {0.5, -0.25}, "two");
  EXPECT_TRUE(a.IsSameDefinition(b));
  b.Spare = 1;
  EXPECT_FALSE(a.IsSameDefinition(b));
  b = Plain("B", {0.5, -0.25, 0});
  EXPECT_FALSE(a.IsSameDefinition(b));
  LinetypeFileLine c = SymbolicRecord("C");
  LinetypeFileLine d = SymbolicRecord("D");
  d.Dashes[0].Name = QStringLiteral("post");
  c.Dashes[0].Name = QStringLiteral("POST");
  EXPECT_TRUE(c.IsSameDefinition(d)) << "element names compare without case";
  d.Dashes[0].TextGap = 0.2;
  EXPECT_FALSE(c.IsSameDefinition(d));
  // The signed length lets gaps count against strokes, 0.5 - 0.25 = 0.25, whereas the manager's
  // GetPatternLength would give 0.75.
  EXPECT_DOUBLE_EQ(a.GetSignedPatternLength(), 0.25);
}

// Writes a plain and a symbolic entry to one buffer and reads them back in the same order. The
// entries follow each other without a marker, so a reader that takes one byte too many or too few
// spoils the next entry.
TEST(LinetypeFileLine, StoredEntriesRoundTrip) {
  LinetypeFileLine plain = Plain("D\xC9GRAD\xC9", {0.5, -0.25, 0, -0.25}, "__ . __");
  plain.Spare = 3;
  LinetypeFileLine symbolic;
  symbolic.Name = QStringLiteral("FENCE");
  symbolic.DefinitionLine = QStringLiteral("*FENCE,x\n");
  symbolic.PatternLine = QStringLiteral("WORLD-C,0.5,[C=POST,S=0.2],-0.1\n");
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  {
    CArchive ar(&buffer, CArchive::store);
    int index = 45;
    plain.SerializeUsedEntry(ar, index);
    symbolic.SerializeSymbolicEntry(ar);
    ar.Close();
  }
  const QByteArray bytes = buffer.data();
  // int32 index, counted name (7 bytes), counted description, spare, count, 4 doubles.
  EXPECT_EQ(bytes.mid(0, 4), QByteArray("\x2d\0\0\0", 4));
  // The name is stored with one byte per character, so its two accented letters don't raise the
  // count above 7. The explicit size of 11 is needed because the count contains zero bytes, which
  // would otherwise end the literal.
  EXPECT_EQ(bytes.mid(4, 11), QByteArray("\x07\0\0\0D\xC9GRAD\xC9", 11));

  QBuffer input;
  input.setData(bytes);
  input.open(QIODevice::ReadOnly);
  CArchive ar(&input, CArchive::load);
  LinetypeFileLine readPlain;
  // Set beforehand to show that reading a plain entry clears the flag rather than leaving the old
  // value.
  readPlain.Symbolic = 1;
  int index = 0;
  readPlain.SerializeUsedEntry(ar, index);
  LinetypeFileLine readSymbolic;
  readSymbolic.SerializeSymbolicEntry(ar);
  EXPECT_EQ(index, 45);
  EXPECT_EQ(readPlain.Name, plain.Name);
  EXPECT_EQ(readPlain.Description, plain.Description);
  EXPECT_EQ(readPlain.Spare, 3);
  EXPECT_EQ(readPlain.Symbolic, 0);
  EXPECT_TRUE(readPlain.IsSameDefinition(plain));
  EXPECT_EQ(readSymbolic.Name, symbolic.Name);
  EXPECT_EQ(readSymbolic.DefinitionLine, symbolic.DefinitionLine);
  EXPECT_EQ(readSymbolic.PatternLine, symbolic.PatternLine);
}

TEST(LinetypeFileLine, DamagedEntriesAreRefusedBeforeAllocating) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  {
    CArchive ar(&buffer, CArchive::store);
    int index = 30;
    LinetypeFileLine record = Plain("DASHED", {0.5, -0.25});
    record.SerializeUsedEntry(ar, index);
    ar.Close();
  }
  const QByteArray good = buffer.data();
  // Reads one entry from the given bytes and tells whether it was accepted. Only CArchiveException
  // counts as a refusal; a different exception, such as a failed allocation, escapes and fails the
  // test.
  const auto read = [](const QByteArray& bytes) {
    QBuffer input;
    input.setData(bytes);
    input.open(QIODevice::ReadOnly);
    CArchive ar(&input, CArchive::load);
    // The record and index start with recognisable values. On failure both must be unchanged, so
    // the reader may assign them only once the whole entry has been read.
    LinetypeFileLine record = Plain("KEEP", {1});
    int index = -1;
    try {
      record.SerializeUsedEntry(ar, index);
    } catch (const CArchiveException&) {
      EXPECT_EQ(record.Name, QStringLiteral("KEEP")) << "a failed read leaves the record";
      EXPECT_EQ(index, -1);
      return false;
    }
    return true;
  };
  ASSERT_TRUE(read(good));
  // Cuts the entry at each possible length, from empty to one byte short, so the end of data falls
  // within each field in turn.
  for (qsizetype size = 0; size < good.size(); ++size)
    EXPECT_FALSE(read(good.left(size))) << "truncated to " << size;
  QByteArray hugeName = good;
  // Bytes 4 to 7 hold the length of the name, right after the index. The new value is 2147483647,
  // far more than the buffer holds, so it must be refused before memory is reserved for it.
  hugeName.replace(4, 4, QByteArray("\xff\xff\xff\x7f", 4));
  EXPECT_FALSE(read(hugeName));
  QByteArray negativeCount = good;
  // The entry ends with the 4-byte dash count and two doubles of 8 bytes, so the count starts 4 +
  // 16 = 20 bytes before the end. All bits set make it -1.
  negativeCount.replace(good.size() - 20, 4, QByteArray("\xff\xff\xff\xff", 4));
  EXPECT_FALSE(read(negativeCount));
  QByteArray hugeCount = good;
  // This count is positive, 268435455, so a check for negative values alone wouldn't stop it; at 8
  // bytes per dash it would ask for about 2 GB.
  hugeCount.replace(good.size() - 20, 4, QByteArray("\xff\xff\xff\x0f", 4));
  EXPECT_FALSE(read(hugeCount));
}
