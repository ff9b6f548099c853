// The file kinds' rows: which row takes a file (by its name or its first
// bytes), the dialogs' filters they give, and a kind added by one row and its
// reader, which the open road then reads and the import dialog lists.
#include "app/FileKinds.h"

#include "app/CVantroDoc.h"
#include "app/DocumentQuestions.h"
#include "app/DrawingReadTarget.h"
#include "entities/CLine.h"
#include "entities/DrawObjectContext.h"
#include "platform/Exceptions.h"
#include "platform/MessageBoxService.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace file_kinds_test {

class TellingDoc : public CVantroDoc, public DocumentQuestions {
public:
  TellingDoc() { SetQuestions(this); }
  void TellFileResult(const FileResult& result) override { told.append(result.ErrorText()); }
  QStringList told;
};

class FileKinds : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(m_folder.isValid());
    m_context.SetCurrentDocument(&m_doc);
  }
  void TearDown() override { m_context.SetCurrentDocument(nullptr); }
  QString Write(const QString& name, const QByteArray& bytes) {
    const QString path = m_folder.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  }

  QTemporaryDir m_folder;
  TestDrawObjectContext m_context;
  ScopedDrawObjectContext m_scope{m_context};
  tv::ScriptedMessageBoxService m_boxes;
  tv::MessageBoxServiceScope m_boxScope{m_boxes};
  TellingDoc m_doc;
};

// The row that takes the file: "" for none (the open road refuses it as
// "Error loading"), "refused" when looking into it already refuses it.
QString KindOf(const FileKindTable& kinds, const QString& path) {
  try {
    int readCode = -1;
    const FileKind* kind = kinds.Recognise(path, readCode);
    return kind ? QString::fromLatin1(kind->name) : QString();
  } catch (const CException&) {
    return QStringLiteral("refused");
  }
}

TEST_F(FileKinds, EachFileGoesToTheRowItWentToBefore) {
  {
    CVantroDoc native;
    ASSERT_TRUE(native.SaveDrawingFile(m_folder.filePath(QStringLiteral("plan.zqd")), false,
                                       CVantroDoc::kOwnVersion));
    ASSERT_TRUE(QFile::copy(m_folder.filePath(QStringLiteral("plan.zqd")),
                            m_folder.filePath(QStringLiteral("old.ksd"))));
  }
  struct Case {
    const char* name;
    QByteArray bytes;
    const char* kind;
  };
  const Case cases[] = {
      // DWG and DXF go by their names, whatever the file holds.
      {"site.dwg", "not a drawing", "DWG"},
      {"SITE.DXF", "0\nSECTION\n", "DXF"},
      // A native header wins over any other name.
      {"plan.zqd", {}, "native"},
      {"old.ksd", {}, "native"},
      {"k.ksd", QByteArray("\0\0 records", 10), "KSD"},
      {"m.mvd", "anything", "MVD"},
      {"jobs.zqj", "plan.zqd\r\n", "job"},
      {"art.ai", "%!PS-Adobe", "EPS"},
      {"art.eps", "lines", "EPS"},
      {"pic.wmf", "x", "metafile"},
      {"pic.emf", "x", "metafile"},
      // Plot commands after the first seven bytes make an HPGL file of any name.
      {"plot.txt", "IN;SP1;PU0,0;PD100,100;", "HPGL"},
      // DXF words under another name: a kind the open road does not read.
      {"section.txt", "0\nSECTION\n2\nENTITIES\n", ""},
      {"notes.xyz", "hello", "refused"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path =
        c.bytes.isEmpty() ? m_folder.filePath(QLatin1String(c.name)) : Write(QLatin1String(c.name), c.bytes);
    EXPECT_EQ(KindOf(BuiltinFileKinds(), path), QLatin1String(c.kind));
  }
  // A DWG name needs no file to be taken by its row; any other missing file is refused.
  EXPECT_EQ(KindOf(BuiltinFileKinds(), m_folder.filePath(QStringLiteral("gone.dwg"))), QStringLiteral("DWG"));
  EXPECT_EQ(KindOf(BuiltinFileKinds(), m_folder.filePath(QStringLiteral("gone.zqd"))),
            QStringLiteral("refused"));
}

TEST(FileKindFilters, DialogsListTheRowsInTheirPlaces) {
  const FileKindTable& kinds = BuiltinFileKinds();
  EXPECT_EQ(kinds.DialogFilter(FileDialogKind::kOpen),
            QStringLiteral("Trelvar Pro Drawings (*.zqd)|*.zqd|Kestrin Drawings (*.ksd)|*.ksd|AutoCAD DWG "
                           "(*.dwg)|*.dwg|AutoCAD DXF (*.dxf)|*.dxf|Trelvar Job File (*.zqj)|*.zqj|Morvane "
                           "Drawings (*.mvd)|*.mvd||"));
  EXPECT_EQ(kinds.DialogFilter(FileDialogKind::kLayerLoad),
            QStringLiteral("Trelvar Pro Drawings (*.zqd)|*.zqd|AutoCAD DWG (*.dwg)|*.dwg|AutoCAD DXF "
                           "(*.dxf)|*.dxf|Kestrin Drawings (*.ksd)|*.ksd|Morvane Drawings (*.mvd)|*.mvd||"));
  EXPECT_EQ(kinds.DialogFilter(FileDialogKind::kImport),
            QStringLiteral(
                "Kestrin Drawings (*.ksd)|*.ksd|AutoCAD DWG (*.dwg)|*.dwg|AutoCAD DXF (*.dxf)|*.dxf|"
                "Morvane Drawings (*.mvd)|*.mvd|Adobe Illustrator (*.ai)|*.ai|Windows Metafile "
                "(*.wmf,*.emf)|*.wmf;*.emf|HPGL files (*.dpf,*.txt,*.plt,*.hpg)|*.dpf;*.txt;*.plt;*.hpg||"));
  EXPECT_EQ(kinds.FilterEntries(FileDialogKind::kSaveAs),
            QStringLiteral("Trelvar Pro Drawing (*.zqd)|*.zqd|AutoCAD DWG (*.dwg)|*.dwg|AutoCAD DXF "
                           "(*.dxf)|*.dxf|Trelvar Job File (*.zqj)|*.zqj|"));
}

// The row a kind name stands for.
const FileKind& Row(const FileKindTable& kinds, const char* name) {
  for (const FileKind& row : kinds.Rows())
    if (qstrcmp(row.name, name) == 0)
      return row;
  ADD_FAILURE() << "no row " << name;
  return kinds.Rows().front();
}

TEST(FileKindWriters, DwgAndDxfByNameEveryOtherPathAsTheNativeDrawing) {
  const FileKindTable& kinds = BuiltinFileKinds();
  const struct {
    const char* path;
    const char* kind;
  } cases[] = {{"a.dwg", "DWG"},       {"a.DXF", "DXF"},    {"a.zqd", "native"},
               {"auto.bak", "native"}, {"a.ksd", "native"}, {"dwg", "native"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    ASSERT_NE(Row(kinds, c.kind).write, nullptr);
    EXPECT_EQ(kinds.WriterFor(QLatin1String(c.path)), Row(kinds, c.kind).write);
  }
  // Only those rows write.
  for (const FileKind& row : kinds.Rows())
    EXPECT_EQ(row.write != nullptr, qstrcmp(row.name, "DWG") == 0 || qstrcmp(row.name, "DXF") == 0 ||
                                        qstrcmp(row.name, "native") == 0)
        << row.name;
}

// A made-up kind: "TINY" and a line "x1 y1 x2 y2" per line segment.
FileResult ReadTinyLines(DrawingReadTarget& target, FileReadRequest& request) {
  FileResult result;
  QFile file(request.path);
  if (!file.open(QIODevice::ReadOnly)) {
    result.Fail(QStringLiteral("Cannot read %1").arg(request.path));
    return result;
  }
  const QList<QByteArray> lines = file.readAll().split('\n');
  if (lines.isEmpty() || lines.front().trimmed() != "TINY") {
    result.Fail(QStringLiteral("Not a tiny lines file: %1").arg(request.path));
    return result;
  }
  CDrawObjectArray objects;
  for (qsizetype i = 1; i < lines.size(); ++i) {
    const QList<QByteArray> fields = lines[i].simplified().split(' ');
    if (lines[i].trimmed().isEmpty())
      continue;
    double value[4] = {};
    bool ok = fields.size() == 4;
    for (int k = 0; ok && k < 4; ++k)
      value[k] = fields[k].toDouble(&ok);
    if (!ok) {
      result.Fail(QStringLiteral("Line %1 is not four numbers").arg(i + 1));
      return result;
    }
    objects.Add(std::make_unique<CLine>(CFPoint(value[0], value[1]), CFPoint(value[2], value[3])));
  }
  const DrawingReadTarget::ReadStart start = target.BeginRead();
  if (start.replace)
    start.replace();
  result.objects = int(objects.GetSize());
  target.AcceptReadObjects(objects, result);
  if (!start.merging)
    target.NameAfterFile(request.path);
  target.EndRead();
  return result;
}

bool IsTinyPath(const QString& path) {
  return path.endsWith(QLatin1String(".tny"), Qt::CaseInsensitive);
}

FileKindTable WithTinyLines() {
  FileKindTable kinds = BuiltinFileKinds();
  // clang-format off
  kinds.Add({"tiny", IsTinyPath, nullptr, ReadTinyLines, nullptr, FileKindUse::kOpensAsDrawing, false,
             "Tiny Lines (*.tny)|*.tny", nullptr, {0, 0, 8, 0}, nullptr});
  // clang-format on
  return kinds;
}

TEST_F(FileKinds, ANewKindIsOneRowAndItsReader) {
  const FileKindTable kinds = WithTinyLines();
  const QString path = Write(QStringLiteral("two.tny"), "TINY\n0 0 10 0\n10 0 10 5\n");
  EXPECT_EQ(KindOf(kinds, path), QStringLiteral("tiny"));
  // The other rows take their files as before.
  EXPECT_EQ(KindOf(kinds, m_folder.filePath(QStringLiteral("x.dwg"))), QStringLiteral("DWG"));

  ASSERT_TRUE(m_doc.OpenDrawingFile(path, kinds)) << m_doc.told.join(QLatin1Char('\n')).toStdString();
  ASSERT_EQ(m_doc.GetObjects().GetSize(), 2);
  EXPECT_EQ(m_doc.GetObjects()[1]->Vertex(0), CFPoint(10, 0));
  EXPECT_EQ(m_doc.GetObjects()[1]->Vertex(1), CFPoint(10, 5));
  EXPECT_EQ(m_doc.GetPathName(), path);
  EXPECT_FALSE(m_doc.IsModified());
  EXPECT_FALSE(m_doc.IsLoadRefused());

  // The import dialog lists it last; the program's table knows nothing of it.
  EXPECT_TRUE(kinds.DialogFilter(FileDialogKind::kImport)
                  .endsWith(QStringLiteral("|*.dpf;*.txt;*.plt;*.hpg|Tiny Lines (*.tny)|*.tny||")));
  EXPECT_FALSE(kinds.DialogFilter(FileDialogKind::kOpen).contains(QStringLiteral("tny")));
  EXPECT_FALSE(BuiltinFileKinds().DialogFilter(FileDialogKind::kImport).contains(QStringLiteral("tny")));
  TellingDoc plain;
  m_context.SetCurrentDocument(&plain);
  EXPECT_FALSE(plain.OpenDrawingFile(path));
  EXPECT_TRUE(plain.GetObjects().IsEmpty());
}

TEST_F(FileKinds, ANewKindsBadFileChangesNothingAndIsTold) {
  const FileKindTable kinds = WithTinyLines();
  ASSERT_TRUE(m_doc.OpenDrawingFile(Write(QStringLiteral("one.tny"), "TINY\n0 0 1 1\n"), kinds));
  const QString opened = m_doc.GetPathName();
  m_doc.told.clear();
  EXPECT_FALSE(m_doc.OpenDrawingFile(Write(QStringLiteral("bad.tny"), "TINY\n0 0 1 1\n2 2 x 3\n"), kinds));
  EXPECT_EQ(m_doc.GetObjects().GetSize(), 1);
  EXPECT_EQ(m_doc.GetPathName(), opened);
  ASSERT_EQ(m_doc.told.size(), 1);
  EXPECT_EQ(m_doc.told[0], QStringLiteral("Line 3 is not four numbers"));
}

}  // namespace file_kinds_test
