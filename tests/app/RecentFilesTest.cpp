// The recent-file list in the registry store: newest first, one entry per
// file, nine at most, and a damaged store read without gaps or repeats.
#include "app/CVantroDoc.h"
#include "app/RecentFiles.h"
#include "platform/Registry.h"
#include "util/RegistryValues.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString kSection = kRegistryRoot + QStringLiteral("Recent File List");

QStringList Paths(const QString& folder, std::initializer_list<const char*> names) {
  QStringList paths;
  for (const char* name : names)
    paths << folder + u'/' + QString::fromLatin1(name);
  return paths;
}

TEST(RecentFiles, NewestFirstOnceEachAndNineAtMost) {
  tv::Registry registry;
  CRecentFileList list(registry);
  const QString f = QStringLiteral("/work/d");
  EXPECT_TRUE(list.Names().isEmpty());
  EXPECT_EQ(list.Name(0), QString());
  for (const QString& path : Paths(f, {"a.zqd", "b.dwg", "c.dxf"}))
    list.Add(path);
  EXPECT_EQ(list.Names(), Paths(f, {"c.dxf", "b.dwg", "a.zqd"}));
  // The same file by another spelling moves up instead of repeating.
  list.Add(QStringLiteral("/work/x/../d/./a.zqd"));
  EXPECT_EQ(list.Names(), Paths(f, {"a.zqd", "c.dxf", "b.dwg"}));
  // Names differing only in case are different files here.
  list.Add(f + QStringLiteral("/A.zqd"));
  EXPECT_EQ(list.Names().size(), 4);
  for (int i = 0; i < 12; ++i)
    list.Add(f + QStringLiteral("/n%1.zqd").arg(i));
  const QStringList names = list.Names();
  ASSERT_EQ(names.size(), kRecentFileCount);
  EXPECT_EQ(names.front(), f + QStringLiteral("/n11.zqd"));
  EXPECT_EQ(names.back(), f + QStringLiteral("/n3.zqd"));
  EXPECT_EQ(list.Name(8), names.back());
  EXPECT_EQ(list.Name(9), QString());
  EXPECT_EQ(list.Name(-1), QString());
  EXPECT_EQ(registry.ReadValue(kSection, QStringLiteral("File1")).value_or(QString()), names.front());
  EXPECT_FALSE(registry.ReadValue(kSection, QStringLiteral("File10")).has_value());

  list.Remove(0);
  list.Remove(42);
  EXPECT_EQ(list.Names(), names.mid(1));
  EXPECT_FALSE(registry.ReadValue(kSection, QStringLiteral("File9")).has_value()) << "the last slot is freed";
  // Empty names and names with a line break (the store keeps lines) stay out.
  list.Add(QString());
  list.Add(QStringLiteral("  "));
  list.Add(QStringLiteral("/work/d/two\nlines.zqd"));
  EXPECT_EQ(list.Names(), names.mid(1));
}

TEST(RecentFiles, AHandEditedStoreIsReadWithoutGapsOrRepeats) {
  tv::Registry registry;
  registry.WriteValue(kSection, QStringLiteral("File1"), QStringLiteral("/d/a.zqd"));
  registry.WriteValue(kSection, QStringLiteral("File3"), QStringLiteral("  "));
  registry.WriteValue(kSection, QStringLiteral("File4"), QStringLiteral("/d/b.zqd"));
  registry.WriteValue(kSection, QStringLiteral("File5"), QStringLiteral("/d//a.zqd"));
  registry.WriteValue(kSection, QStringLiteral("File12"), QStringLiteral("/d/far.zqd"));
  CRecentFileList list(registry);
  EXPECT_EQ(list.Names(), (QStringList{QStringLiteral("/d/a.zqd"), QStringLiteral("/d/b.zqd")}));
  EXPECT_EQ(list.Name(1), QStringLiteral("/d/b.zqd"));
  // The next change writes the list back packed.
  list.Add(QStringLiteral("/d/c.zqd"));
  EXPECT_EQ(registry.ValueNames(kSection),
            (QStringList{QStringLiteral("File1"), QStringLiteral("File12"), QStringLiteral("File2"),
                         QStringLiteral("File3")}));
}

// A stored list survives a new start of the program: it lives in the file of
// the registry store.
TEST(RecentFiles, TheListIsKeptInTheStoreFile) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString file = folder.filePath(QStringLiteral("Registry.txt"));
  {
    tv::Registry registry(file);
    registry.SetSaveAfterChange(true);
    CRecentFileList list(registry);
    list.Add(QStringLiteral("/d/a.zqd"));
    list.Add(QStringLiteral("/d/b.dwg"));
  }
  tv::Registry again(file);
  ASSERT_TRUE(again.Load());
  EXPECT_EQ(CRecentFileList(again).Names(), (QStringList{QStringLiteral("/d/b.dwg"), QStringLiteral("/d/a.zqd")}));
}

// The document enters drawings and DWG/DXF files, not components or images.
TEST(RecentFiles, TheDocumentEntersOnlyDrawingFiles) {
  tv::Registry registry;
  tv::RegistryScope scope(registry);
  CVantroDoc doc;
  doc.SetPathName(QStringLiteral("/d/site.zqd"));
  doc.SetPathName(QStringLiteral("/d/part.zqc"));
  doc.SetPathName(QStringLiteral("/d/plan.DWG"));
  doc.SetPathName(QStringLiteral("/d/photo.png"));
  EXPECT_EQ(CRecentFileList().Names(), (QStringList{QStringLiteral("/d/plan.DWG"), QStringLiteral("/d/site.zqd")}));
}

}  // namespace
