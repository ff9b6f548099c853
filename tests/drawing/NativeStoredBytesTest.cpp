// The bytes the native writer stores, file for file, against reference files
// written before the writer learned to stream: a drawing with every entity
// kind in every version offered, a component file and a font file.
// TRELVAR_ACCEPT_GOLDEN=1 rewrites the references instead (after a reviewed
// change of the stored form).
#include "NativeDrawingSupport.h"

#include <QFile>

namespace native_stored_bytes_test {

QString ReferencePath(const QString& name) {
  return QString::fromLocal8Bit(qgetenv("TRELVAR_TEST_DATA")) + QStringLiteral("/drawing/") + name;
}

// The first differing byte is named, so a change shows where in the file it lies.
void ExpectReference(const QString& name, const QByteArray& actual) {
  ASSERT_FALSE(qgetenv("TRELVAR_TEST_DATA").isEmpty()) << "TRELVAR_TEST_DATA is not set";
  QFile file(ReferencePath(name));
  if (qEnvironmentVariableIntValue("TRELVAR_ACCEPT_GOLDEN") == 1) {
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << file.fileName().toStdString();
    ASSERT_EQ(file.write(actual), actual.size());
    return;
  }
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "missing reference file " << file.fileName().toStdString();
  const QByteArray expected = file.readAll();
  qsizetype at = 0;
  while (at < expected.size() && at < actual.size() && expected[at] == actual[at])
    ++at;
  EXPECT_EQ(actual.size(), expected.size()) << name.toStdString();
  EXPECT_EQ(at, expected.size()) << name.toStdString() << " differs at byte " << at << ": "
                                 << actual.mid(at, 16).toHex().toStdString() << " for "
                                 << expected.mid(at, 16).toHex().toStdString();
}

}  // namespace native_stored_bytes_test

using native_stored_bytes_test::ExpectReference;

TEST_F(NativeFileFixture, EveryKindOfDrawingStoresTheReferenceBytes) {
  FillDrawing(doc);
  for (int version = 2; version <= 11; ++version) {
    SCOPED_TRACE(version);
    const QString name = QStringLiteral("every-kind-v%1.zqd").arg(version);
    ASSERT_TRUE(doc.SaveDrawingFile(Path(name), false, version));
    doc.ReleaseSessionLock(Path(name));
    ExpectReference(name, FileBytes(Path(name)));
  }
  ASSERT_TRUE(doc.WriteComponentFile(Path(QStringLiteral("every-kind.zqc")), CVantroDoc::kOwnComponentType,
                                     doc.GetDefinitions()));
  ExpectReference(QStringLiteral("every-kind.zqc"), FileBytes(Path(QStringLiteral("every-kind.zqc"))));
  EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(NativeFileFixture, FontFileStoresTheReferenceBytes) {
  for (const char* name : {"ROMAN065", "ROMAN066", "ROMAN200"}) {
    auto definition = std::make_unique<CComponentDefinition>(QString::fromLatin1(name));
    auto line = CreateDrawObject(2);
    line->AddVertex(CFPoint(0, 0));
    line->AddVertex(CFPoint(1, name[7] - '0'));
    definition->AddObject(std::move(line), true);
    doc.GetDefinitions().Add(std::move(definition));
  }
  const QString path = Path(QStringLiteral("roman.zqf"));
  ASSERT_TRUE(doc.SaveFontFile(path));
  ExpectReference(QStringLiteral("roman.zqf"), FileBytes(path));
}
