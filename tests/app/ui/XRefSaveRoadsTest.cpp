// A drawing holding a relative reference, written on every road a save
// takes (the save, a save into another folder, Save All into a folder, the
// auto-save and emergency copies, the dated version copies): each file
// leads to the referenced drawing from the folder it lies in, so a copy of
// the whole folder tree opens with the copy's drawing and names no path of
// the old tree.
#include "app/AutoSave.h"
#include "app/CVantroDoc.h"
#include "app/DocumentQuestions.h"
#include "app/ui/DocumentTabsAccess.h"
#include "components/xref/CXRef.h"
#include "components/xref/XRefPaths.h"
#include "config/CConfiguration.h"
#include "entities/CLine.h"
#include "entities/DrawObjectContext.h"
#include "entities/DrawObjectTestSupport.h"
#include "platform/MessageBoxService.h"
#include "support/DocumentTestAccess.h"
#include "support/SettingsSnapshot.h"
#include "util/EntityTypeCodes.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace xref_save_roads_test {

// What an open tells the user, recorded.
class TellingDoc : public CVantroDoc, public DocumentQuestions {
public:
  TellingDoc() { SetQuestions(this); }
  void TellFileResult(const FileResult& result) override {
    for (const QString& text : result.TextsToTell())
      told.append(text);
  }
  bool AskRemoveOrphanXRefs(const QString& question) override {
    told.append(question);
    return false;
  }
  void TellXRefSubstitutes(const QStringList& missing, const QStringList& /*substitutes*/) override {
    told.append(QStringLiteral("Not Found: ") + missing.join(QLatin1Char('|')));
  }
  QStringList told;
};

class XRefSaveRoads : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(m_folder.isValid());
    ClearXRefSearchCache();
  }
  void TearDown() override {
    m_context.SetCurrentDocument(nullptr);
    ClearXRefSearchCache();
  }

  [[nodiscard]] QString Path(const QString& name) const { return m_folder.filePath(name); }

  void Save(const QString& name, std::unique_ptr<CDrawObject> object) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(Path(name)).absolutePath()));
    CVantroDoc writer;
    m_context.SetCurrentDocument(&writer);
    DocumentTestAccess::Objects(writer).Add(std::move(object));
    ASSERT_TRUE(writer.SaveDrawingFile(Path(name), false, CVantroDoc::kOwnVersion));
    m_context.SetCurrentDocument(nullptr);
  }

  // Every file below the folder, by its path from it.
  [[nodiscard]] QStringList FilesBelow(const QString& folder) const {
    QStringList files;
    QDirIterator it(Path(folder), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
      files.append(QDir(Path(folder)).relativeFilePath(it.next()));
    files.sort();
    return files;
  }

  QTemporaryDir m_folder;
  TestDrawObjectContext m_context;
  ScopedDrawObjectContext m_scope{m_context};
  tv::ScriptedMessageBoxService m_boxes;
  tv::MessageBoxServiceScope m_boxScope{m_boxes};
};

// The host one/a/host.zqd holds "../b/ref.zqd"; it is saved again, saved as
// a/sub/host2.zqd and top.zqd, copied by the auto-save and the emergency
// save, saved by Save All into c/d, and each save leaves a dated version in
// INCSAVE. The tree is then copied to two/ and one/b/ref.zqd renamed: every
// file of two/ draws two/b/ref.zqd and tells nothing.
TEST_F(XRefSaveRoads, ARelativeReferenceStaysRelativeToTheFolderOfEveryFileWritten) {
  const SettingsSnapshot settings;
  CConfiguration& configuration = *GetConfiguration();
  configuration.IncSave = 1;
  configuration.IncSavePath.clear();
  configuration.AutoSavePath.clear();
  configuration.AutoSaveIncremental = 0;
  configuration.WarningXRefsNotFound = 2;
  Save(QStringLiteral("one/b/ref.zqd"),
       std::make_unique<CLine>(CFPoint(0, 0), CFPoint(10, 0), 0, COLORREF(0), 0, 0));
  auto reference = std::make_unique<CXRef>(QStringLiteral("../b/ref.zqd"), 0, CFSize(1, 1), 0.0, CFPoint());
  reference->SetPlacementMode(0);
  Save(QStringLiteral("one/a/host.zqd"), std::move(reference));
  ASSERT_TRUE(QDir().mkpath(Path("one/a/sub")));
  {
    TellingDoc host;
    m_context.SetCurrentDocument(&host);
    ASSERT_TRUE(host.OpenDrawingFile(Path("one/a/host.zqd")));
    ASSERT_TRUE(host.SaveDrawingFile(Path("one/a/host.zqd"), false, CVantroDoc::kOwnVersion));
    ASSERT_TRUE(host.SaveDrawingFile(Path("one/a/sub/host2.zqd"), false, CVantroDoc::kOwnVersion));
    ASSERT_TRUE(host.SaveDrawingFile(Path("one/top.zqd"), false, CVantroDoc::kOwnVersion));
    const AutoSaveOutcome autoSaved = AutoSaveDrawing(host, configuration);
    ASSERT_TRUE(autoSaved.saved) << autoSaved.result.ErrorText().toStdString();
    EXPECT_EQ(autoSaved.target, Path("one/a/Backup/host.zqd"));
    ASSERT_TRUE(EmergencySaveDrawing(host, Path("one/a/sub/host2.zqd")).result);
    ASSERT_TRUE(QDir().mkpath(Path("one/c/d")));
    ASSERT_TRUE(DocumentTabsAccess(host).SaveDrawingTo(0, Path("one/c/d")));
    EXPECT_EQ(host.GetPathName(), Path("one/c/d/host.zqd"));
    EXPECT_EQ(host.told, QStringList());
    m_context.SetCurrentDocument(nullptr);
  }
  const QStringList written = FilesBelow(QStringLiteral("one"));
  for (const QString& file : written)
    ASSERT_TRUE(QDir().mkpath(QFileInfo(Path(QStringLiteral("two/") + file)).absolutePath()) &&
                QFile::copy(Path(QStringLiteral("one/") + file), Path(QStringLiteral("two/") + file)));
  ASSERT_TRUE(QFile::rename(Path("one/b/ref.zqd"), Path("one/b/ref-old.zqd")));

  // Each file written, with the text it holds; a dated version is a copy of
  // the file saved, so it holds that file's text.
  const auto version = [&](const char* folder) {
    const QStringList found =
        QDir(Path(QStringLiteral("two/") + QLatin1String(folder))).entryList(QDir::Files);
    return found.isEmpty() ? QString() : QLatin1String(folder) + found.front();
  };
  const struct {
    QString file;
    QString stored;
  } cases[] = {
      {QStringLiteral("a/host.zqd"), QStringLiteral("../b/ref.zqd")},
      {QStringLiteral("a/sub/host2.zqd"), QStringLiteral("../../b/ref.zqd")},
      {QStringLiteral("top.zqd"), QStringLiteral("b/ref.zqd")},
      {QStringLiteral("a/Backup/host.zqd"), QStringLiteral("../../b/ref.zqd")},
      {QStringLiteral("a/sub/host2_EMERGENCYSAVE.zqd"), QStringLiteral("../../b/ref.zqd")},
      {QStringLiteral("c/d/host.zqd"), QStringLiteral("../../b/ref.zqd")},
      {version("c/d/INCSAVE/host/"), QStringLiteral("../../b/ref.zqd")},
      {version("a/INCSAVE/host/"), QStringLiteral("../b/ref.zqd")},
      {version("a/sub/INCSAVE/host2/"), QStringLiteral("../../b/ref.zqd")},
      {version("INCSAVE/top/"), QStringLiteral("b/ref.zqd")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file.toStdString());
    ASSERT_FALSE(c.file.endsWith(QLatin1Char('/'))) << "no version copy: " << written.join(' ').toStdString();
    ClearXRefSearchCache();
    TellingDoc copy;
    m_context.SetCurrentDocument(&copy);
    ASSERT_TRUE(copy.OpenDrawingFile(Path(QStringLiteral("two/") + c.file)));
    EXPECT_EQ(copy.told, QStringList());
    const CXRef* xref = nullptr;
    for (const auto& object : copy.GetObjects())
      if (object->GetTypeCode() == EntityType::kExternalReference)
        xref = static_cast<const CXRef*>(object.get());
    ASSERT_NE(xref, nullptr);
    EXPECT_EQ(xref->GetStoredPath(), c.stored);
    std::vector<CDrawObject*> members;
    xref->GetVisibleMembers(members);
    ASSERT_EQ(members.size(), 1U);
    EXPECT_NEAR(members[0]->Extents().Width(), 10.0, 1e-9);
    m_context.SetCurrentDocument(nullptr);
  }
}

}  // namespace xref_save_roads_test
