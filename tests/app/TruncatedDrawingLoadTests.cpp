// A native drawing whose file ends inside its objects: the user is asked,
// with how far the load came, whether to keep what was read; Yes keeps those
// objects as they were saved, No loads nothing, and a file cut anywhere else
// is refused as before.
#include "app/CVantroDoc.h"
#include "app/DocumentQuestions.h"
#include "entities/CLine.h"
#include "entities/DrawObjectContext.h"
#include "platform/MessageBoxService.h"
#include "support/DocumentTestAccess.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>

namespace truncated_drawing_load_test {

constexpr int kLines = 400;
const QString kKeepQuestionEnd = QStringLiteral(
    "\n\nContinuing with the load may create an unstable environment.\n\nWould you like to continue?\n\nYes "
    "= "
    "Keep entities and continue load\nNo = Abort load");

// The document with the keep question answered as the test says, and what
// the open tells the user recorded as the frame's boxes would show it.
class KeepDoc : public CVantroDoc, public DocumentQuestions {
public:
  KeepDoc() { SetQuestions(this); }
  bool AskKeepTruncatedObjects(const QString& question) override {
    asked.append(question);
    return keep;
  }
  void TellFileResult(const FileResult& result) override {
    for (const FileMessage& warning : result.warnings)
      told.append(warning.text);
    if (!result.errors.empty())
      told.append(result.ErrorText());
  }
  QStringList asked;
  QStringList told;
  bool keep = false;
};

class TruncatedDrawingLoad : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(m_folder.isValid());
    // Lines at scattered places, so the compressed objects fill most of the file.
    std::mt19937 random(47);
    std::uniform_real_distribution<double> place(-1000.0, 1000.0);
    CVantroDoc writer;
    m_context.SetCurrentDocument(&writer);
    for (int i = 0; i < kLines; ++i) {
      const CFPoint start(place(random), place(random));
      const CFPoint end(place(random), place(random));
      m_saved.push_back({start, end});
      DocumentTestAccess::Objects(writer).Add(std::make_unique<CLine>(start, end, 0, 0, 0, 0));
    }
    const QString whole = m_folder.filePath(QStringLiteral("whole.zqd"));
    ASSERT_TRUE(writer.SaveDrawingFile(whole, false, CVantroDoc::kOwnVersion));
    m_context.SetCurrentDocument(nullptr);
    QFile file(whole);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    m_bytes = file.readAll();
  }
  void TearDown() override { m_context.SetCurrentDocument(nullptr); }

  // The file's first `size` bytes under a name of their own.
  QString Cut(qsizetype size) {
    const QString path = m_folder.filePath(QStringLiteral("cut-%1.zqd").arg(size));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(m_bytes.left(size));
    return path;
  }

  QTemporaryDir m_folder;
  TestDrawObjectContext m_context;
  ScopedDrawObjectContext m_scope{m_context};
  // No box may show: the document's seams tell everything.
  tv::ScriptedMessageBoxService m_boxes;
  tv::MessageBoxServiceScope m_boxScope{m_boxes};
  std::vector<std::pair<CFPoint, CFPoint>> m_saved;
  QByteArray m_bytes;
};

TEST_F(TruncatedDrawingLoad, YesKeepsTheObjectsReadAsSavedAndNoLoadsNothing) {
  for (const double share : {0.45, 0.7, 0.95}) {
    for (const bool keep : {true, false}) {
      SCOPED_TRACE(QStringLiteral("%1 of the file, %2").arg(share).arg(keep ? "Yes" : "No").toStdString());
      const QString path = Cut(qsizetype(share * double(m_bytes.size())));
      KeepDoc doc;
      m_context.SetCurrentDocument(&doc);
      doc.keep = keep;
      const bool opened = doc.OpenDrawingFile(path);
      ASSERT_EQ(doc.asked.size(), 1);
      const QString& question = doc.asked[0];
      const QRegularExpressionMatch counts =
          QRegularExpression(QStringLiteral("\n\n(\\d+) of (\\d+) objects loaded\\.\n")).match(question);
      ASSERT_TRUE(counts.hasMatch()) << question.toStdString();
      const int read = counts.captured(1).toInt();
      EXPECT_EQ(counts.captured(2).toInt(), kLines);
      EXPECT_GT(read, 0);
      EXPECT_LT(read, kLines);
      EXPECT_TRUE(question.startsWith(QStringLiteral("An error was encountered while loading.")));
      EXPECT_TRUE(question.contains(
          QStringLiteral(
              "\nEnd of File reached before all objects loaded - drawing is truncated or damaged.\n\n") +
          path));
      EXPECT_TRUE(question.endsWith(kKeepQuestionEnd)) << question.toStdString();
      EXPECT_EQ(opened, keep);
      if (keep) {
        // What was read, as it was saved, and nothing shown after the answer.
        ASSERT_EQ(doc.GetObjects().GetSize(), read);
        for (int i = 0; i < read; ++i) {
          const CDrawObject& line = *doc.GetObjects()[i];
          ASSERT_EQ(line.GetVertexCount(), 2);
          EXPECT_EQ(line.Vertex(0), m_saved[size_t(i)].first) << i;
          EXPECT_EQ(line.Vertex(1), m_saved[size_t(i)].second) << i;
        }
        EXPECT_EQ(doc.GetPathName(), path);
        EXPECT_FALSE(doc.IsLoadRefused());
        EXPECT_TRUE(doc.told.isEmpty());
      } else {
        EXPECT_TRUE(doc.GetObjects().IsEmpty());
        EXPECT_TRUE(doc.IsLoadRefused());
        EXPECT_EQ(doc.told, QStringList{QStringLiteral("Error loading file.\n\n") + path});
      }
      EXPECT_TRUE(m_boxes.Shown().empty());
      m_context.SetCurrentDocument(nullptr);
    }
  }
}

TEST_F(TruncatedDrawingLoad, AFileCutBeforeItsObjectsOrAtItsTrailerIsRefusedWithoutAsking) {
  // Inside the tables, and with only the trailer (length and check sum) gone.
  for (const qsizetype size : {qsizetype(300), m_bytes.size() - 4}) {
    SCOPED_TRACE(size);
    const QString path = Cut(size);
    KeepDoc doc;
    m_context.SetCurrentDocument(&doc);
    doc.keep = true;
    EXPECT_FALSE(doc.OpenDrawingFile(path));
    EXPECT_TRUE(doc.asked.isEmpty());
    EXPECT_TRUE(doc.GetObjects().IsEmpty());
    ASSERT_EQ(doc.told.size(), 1);
    EXPECT_TRUE(doc.told[0].endsWith(path)) << doc.told[0].toStdString();
    EXPECT_TRUE(m_boxes.Shown().empty());
    m_context.SetCurrentDocument(nullptr);
  }
}

}  // namespace truncated_drawing_load_test
