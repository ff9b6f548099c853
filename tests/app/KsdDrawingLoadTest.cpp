// A Kestrin drawing opened by the document: the settings block follows
// "ReadKSDHeader", the objects arrive, and a damaged file changes nothing.
#include "app/CVantroDoc.h"
#include "app/DocumentQuestions.h"
#include "config/CConfiguration.h"
#include "entities/DrawObjectContext.h"
#include "formats/KsdFixtures.h"
#include "platform/MessageBoxService.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace ksd_drawing_load_test {

using namespace ksd_fixtures;

// Opens small drawings built record by record in memory, whole or damaged, and checks the objects,
// the settings and the texts told. Drawing makes the bytes, Write puts them in a temporary folder,
// and a document made current beforehand opens the path. An open can change settings shared by the
// whole process, so SetUp keeps a copy and starts from known values, and TearDown puts the copy
// back.
class TellingDoc : public CVantroDoc, public DocumentQuestions {
public:
  TellingDoc() { SetQuestions(this); }
  void TellFileResult(const FileResult& result) override {
    // Results without errors leave told alone, so its size counts failures.
    if (!result.errors.empty())
      told.append(result.ErrorText());
  }
  QStringList told;
};

class KsdDrawingLoad : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(m_folder.isValid());
    m_saved = *GetConfiguration();
    GetConfiguration()->WarningShowDWGReport = 0;
    GetConfiguration()->PolygonSides = 6;
    m_context.SetCurrentDocument(&m_doc);
  }
  void TearDown() override {
    m_context.SetCurrentDocument(nullptr);
    // The cast assigns just the Settings part of the configuration, the same part that m_saved
    // took in SetUp.
    static_cast<Settings&>(*GetConfiguration()) = m_saved;
  }
  QString Write(const QString& name, const QByteArray& bytes) {
    const QString path = m_folder.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    // The file closes as the function returns, so its bytes are written out before a caller opens
    // the path.
    return path;
  }
  static QByteArray Drawing(bool damaged) {
    Writer w;
    w.Record(2, 3, 1, Data(2).Point(2, 0.0F, 0.0F).Point(12, 1.0F, 0.0F));
    // The first record is good and the second announces 900 units, so a reader meets a valid
    // object before the damage; -1 leaves the count undamaged.
    w.Record(10, 3, 2, Data(2).Point(2, 0.0F, 0.0F).Point(12, 1.0F, 0.0F), 0, 1, damaged ? 900 : -1);
    return w.File(SettingsBlock(3));  // millimetres
  }

  QTemporaryDir m_folder;
  Settings m_saved;
  TestDrawObjectContext m_context;
  ScopedDrawObjectContext m_scope{m_context};
  tv::ScriptedMessageBoxService m_boxes;
  tv::MessageBoxServiceScope m_boxScope{m_boxes};
  TellingDoc m_doc;
};

TEST_F(KsdDrawingLoad, SettingsBlockFollowsReadKSDHeader) {
  for (const int header : {1, 0}) {
    SCOPED_TRACE(header);
    TellingDoc doc;
    m_context.SetCurrentDocument(&doc);
    GetConfiguration()->ReadKSDHeader = header;
    // The round with the header on leaves 8 here, so without this reset the round with it off
    // would start from 8 and not 6.
    GetConfiguration()->PolygonSides = 6;
    ASSERT_TRUE(doc.OpenDrawingFile(Write(QStringLiteral("plan.ksd"), Drawing(false))));
    ASSERT_EQ(doc.GetObjects().GetSize(), 2);
    EXPECT_EQ(doc.GetObjects()[0]->GetLayer(), 3);
    // The block's unit scales the records either way: 1 mm.
    EXPECT_NEAR(doc.GetObjects()[0]->Vertex(1).x, 1.0 / 25.4, 1e-9);
    EXPECT_EQ(GetConfiguration()->PolygonSides, header != 0 ? 8 : 6);
  }
}

TEST_F(KsdDrawingLoad, DamagedFileChangesNothing) {
  // With the header on, a good file would change PolygonSides, so a 6 afterwards shows that the
  // damage kept the block out.
  GetConfiguration()->ReadKSDHeader = 1;
  EXPECT_FALSE(m_doc.OpenDrawingFile(Write(QStringLiteral("broken.ksd"), Drawing(true))));
  EXPECT_TRUE(m_doc.GetObjects().IsEmpty());
  EXPECT_EQ(GetConfiguration()->PolygonSides, 6);
  ASSERT_EQ(m_doc.told.size(), 1);
  EXPECT_TRUE(m_doc.told[0].contains(QStringLiteral("announces 900 data units")))
      << m_doc.told[0].toStdString();
  // A missing file says so.
  EXPECT_FALSE(m_doc.OpenDrawingFile(m_folder.filePath(QStringLiteral("missing.ksd"))));
  // told still holds the first failure, so the missing file's text is the second entry.
  ASSERT_EQ(m_doc.told.size(), 2);
  EXPECT_TRUE(m_doc.told[1].contains(QStringLiteral("missing.ksd")));
}

}  // namespace ksd_drawing_load_test
