// Drawings that bring a name of its own with every object: they open, merge
// and save in work that grows with their size (at 50,000 names a search of
// the names met for each one took minutes), keep every name or say where it
// went, and take their names with them when they close or are refused.
#include "app/CVantroDoc.h"
#include "entities/CLayerTable.h"
#include "entities/CLine.h"
#include "entities/DrawObjectContext.h"
#include "platform/MessageBoxService.h"
#include "support/DocumentTestAccess.h"
#include "util/InternTable.h"

#include <QFile>
#include <QScopeGuard>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace hostile_drawing_names_test {

constexpr int kNames = 50000;

QString LayerName(int i) { return QStringLiteral("Hostile layer %1").arg(i); }
QString LinetypeName(int i) { return QStringLiteral("Hostile linetype %1").arg(i); }

class HostileDrawingNames : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(m_folder.isValid());
    ForgetThreadRecentNames();
    m_namesBefore = InternTable::Shared().Count();
  }
  void TearDown() override { m_context.SetCurrentDocument(nullptr); }

  // A drawing of kNames lines on layer 1, each with a layer name or a
  // linetype name of its own.
  QString Write(const QString& file, bool ownLayerNames, bool ownLinetypeNames) {
    const QString path = m_folder.filePath(file);
    CVantroDoc writer;
    m_context.SetCurrentDocument(&writer);
    writer.GetLayerTable().SetLayerName(1, LayerName(0));
    CDrawObjectArray& objects = DocumentTestAccess::Objects(writer);
    for (int i = 0; i < kNames; ++i) {
      auto line = std::make_unique<CLine>(CFPoint(i, 0), CFPoint(i, 1), 1, 0, 0, 0);
      if (ownLayerNames)
        line->ReconcileLayer(LayerName(i), false);
      if (ownLinetypeNames)
        line->ReconcileLineType(LinetypeName(i));
      objects.Add(std::move(line));
    }
    EXPECT_TRUE(writer.SaveDrawingFile(path, false, CVantroDoc::kOwnVersion));
    m_context.SetCurrentDocument(nullptr);
    return path;
  }
  // What the shared table holds past what it held when the test began,
  // once this thread gives back what it keeps at hand.
  qint64 NamesHeld() {
    ForgetThreadRecentNames();
    return qint64(InternTable::Shared().Count()) - qint64(m_namesBefore);
  }

  QTemporaryDir m_folder;
  TestDrawObjectContext m_context;
  ScopedDrawObjectContext m_scope{m_context};
  tv::ScriptedMessageBoxService m_boxes;
  tv::MessageBoxServiceScope m_boxScope{m_boxes};
  std::uint32_t m_namesBefore = 0;
};

// Each line's layer name differs from the table's name of its layer: the
// open and the merge say so once a name, in the order met.
TEST_F(HostileDrawingNames, AnOwnLayerNameForEachObjectOpensAndMergesWithAMessageEach) {
  const QString path = Write(QStringLiteral("layers.zqd"), true, false);
  for (const bool merging : {false, true}) {
    SCOPED_TRACE(merging ? "merged" : "opened");
    CVantroDoc doc;
    m_context.SetCurrentDocument(&doc);
    doc.SetMerging(merging);
    ASSERT_TRUE(doc.OpenDrawingFile(path));
    doc.SetMerging(false);
    ASSERT_EQ(doc.GetObjects().GetSize(), kNames);
    const QStringList& messages = doc.IncomingMessages();
    ASSERT_EQ(messages.size(), kNames - 1);
    for (int i = 1; i < kNames; i += 9973)
      EXPECT_EQ(messages[i - 1], QStringLiteral("Incoming data on Layer (1  %1) now on Layer (1  %2)")
                                     .arg(LayerName(i), LayerName(0)));
    // The same message in other case is told once.
    doc.AddIncomingMessage(messages[4].toUpper());
    EXPECT_EQ(doc.IncomingMessages().size(), kNames - 1);
    m_context.SetCurrentDocument(nullptr);
  }
  EXPECT_TRUE(m_boxes.Shown().empty());
}

// A linetype name for each object: saved (the symbolic names gathered once
// each), read back with every name, saved again alike; the names go once the
// drawings holding them do.
TEST_F(HostileDrawingNames, AnOwnLinetypeNameForEachObjectSavesKeepsEveryNameAndGoesWithTheDrawing) {
  QString path = Write(QStringLiteral("linetypes.zqd"), false, true);
  EXPECT_EQ(NamesHeld(), 0) << "the writer's names stayed after it went";
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "written" : "saved again");
    CVantroDoc doc;
    m_context.SetCurrentDocument(&doc);
    ASSERT_TRUE(doc.OpenDrawingFile(path));
    ASSERT_EQ(doc.GetObjects().GetSize(), kNames);
    for (int i = 0; i < kNames; ++i)
      ASSERT_EQ(doc.GetObjects()[i]->GetLineTypeName(), LinetypeName(i)) << i;
    EXPECT_GE(NamesHeld(), kNames);
    path = m_folder.filePath(QStringLiteral("again.zqd"));
    ASSERT_TRUE(doc.SaveDrawingFile(path, false, CVantroDoc::kOwnVersion));
    m_context.SetCurrentDocument(nullptr);
  }
  EXPECT_EQ(NamesHeld(), 0) << "the names stayed after the drawing closed";
}

// A drawing refused for a damaged check sum leaves none of its names; one
// refused for a full table of names leaves none either, and a good drawing
// opens after it.
TEST_F(HostileDrawingNames, ARefusedDrawingLeavesNoNameAndAGoodOneOpensAfterIt) {
  const QString path = Write(QStringLiteral("linetypes.zqd"), false, true);
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QByteArray damaged = file.readAll();
  damaged[damaged.size() - 8] = char(damaged[damaged.size() - 8] ^ 0x01);
  const QString damagedPath = m_folder.filePath(QStringLiteral("damaged.zqd"));
  QFile out(damagedPath);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write(damaged);
  out.close();
  {
    CVantroDoc doc;
    m_context.SetCurrentDocument(&doc);
    EXPECT_FALSE(doc.OpenDrawingFile(damagedPath));
    EXPECT_TRUE(doc.GetObjects().IsEmpty());
    EXPECT_EQ(NamesHeld(), 0);
    m_context.SetCurrentDocument(nullptr);
  }
  {
    const std::uint32_t capacity = InternTable::Shared().SetCapacity(m_namesBefore + kNames / 2);
    const auto restore = qScopeGuard([capacity] { InternTable::Shared().SetCapacity(capacity); });
    CVantroDoc doc;
    m_context.SetCurrentDocument(&doc);
    EXPECT_FALSE(doc.OpenDrawingFile(path));
    EXPECT_TRUE(doc.GetObjects().IsEmpty());
    EXPECT_EQ(NamesHeld(), 0);
    const QString good = qEnvironmentVariable("TRELVAR_TEST_DATA") + QStringLiteral("/drawing/every-kind-v11.zqd");
    ASSERT_TRUE(QFile::exists(good)) << good.toStdString();
    EXPECT_TRUE(doc.OpenDrawingFile(good));
    EXPECT_FALSE(doc.GetObjects().IsEmpty());
    m_context.SetCurrentDocument(nullptr);
  }
  EXPECT_EQ(NamesHeld(), 0);
}

}  // namespace hostile_drawing_names_test
