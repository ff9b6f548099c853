// The bytes the native writer stores, file for file, against reference files
// written before the writer learned to stream: a drawing with every entity
// kind in every version offered, a component file and a font file; and the
// messages damaged copies of that drawing are refused with, against those
// the reader gave before it read from memory. TRELVAR_ACCEPT_GOLDEN=1
// rewrites the references instead (after a reviewed change).
#include "NativeDrawingSupport.h"
#include "components/xref/CXRef.h"
#include "entities/CLine.h"
#include "util/NativeContainer.h"

#include <QFile>
#include <QtEndian>

#include <zlib.h>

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

QByteArray InflateRaw(const QByteArray& raw) {
  QByteArray out(1 << 22, '\0');
  z_stream z{};
  inflateInit2(&z, -15);
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(raw.constData()));
  z.avail_in = uInt(raw.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = uInt(out.size());
  EXPECT_EQ(inflate(&z, Z_FINISH), Z_STREAM_END);
  out.truncate(qsizetype(z.total_out));
  inflateEnd(&z);
  return out;
}

}  // namespace native_stored_bytes_test

using native_stored_bytes_test::ExpectReference;

TEST_F(NativeFileFixture, EveryKindOfDrawingStoresTheReferenceBytes) {
  FillDrawing(m_doc);
  for (int version = 2; version <= 11; ++version) {
    SCOPED_TRACE(version);
    const QString name = QStringLiteral("every-kind-v%1.zqd").arg(version);
    ASSERT_TRUE(m_doc.SaveDrawingFile(Path(name), false, version));
    m_doc.ReleaseSessionLock(Path(name));
    ExpectReference(name, FileBytes(Path(name)));
  }
  ASSERT_TRUE(m_doc.WriteComponentFile(Path(QStringLiteral("every-kind.zqc")), CVantroDoc::kOwnComponentType,
                                       m_doc.GetDefinitions()));
  ExpectReference(QStringLiteral("every-kind.zqc"), FileBytes(Path(QStringLiteral("every-kind.zqc"))));
  EXPECT_TRUE(m_boxes.Shown().empty());
}

TEST_F(NativeFileFixture, FontFileStoresTheReferenceBytes) {
  for (const char* name : {"ROMAN065", "ROMAN066", "ROMAN200"}) {
    auto definition = std::make_unique<CComponentDefinition>(QString::fromLatin1(name));
    auto line = CreateDrawObject(2);
    line->AddVertex(CFPoint(0, 0));
    line->AddVertex(CFPoint(1, name[7] - '0'));
    definition->AddObject(std::move(line), true);
    m_doc.GetDefinitions().Add(std::move(definition));
  }
  const QString path = Path(QStringLiteral("roman.zqf"));
  ASSERT_TRUE(m_doc.SaveFontFile(path));
  ExpectReference(QStringLiteral("roman.zqf"), FileBytes(path));
}

// The seeds the native fuzz targets need beside the drawing of every kind:
// an external reference, and a list long enough to be read on helper
// threads (whose contents, written in pieces, are also recycled). They are
// these references, so the targets start from what the writer writes.
TEST_F(NativeFileFixture, TheFuzzSeedDrawingsStoreTheReferenceBytes) {
  DocumentTestAccess::Objects(m_doc).Add(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(4, 3), 0, 0, 0, 0));
  DocumentTestAccess::Objects(m_doc).Add(
      std::make_unique<CXRef>(QStringLiteral("plans/site.zqd"), 1, CFSize(2, 2), 0.5, CFPoint(5, 5)));
  const QString reference = QStringLiteral("external-reference-v11.zqd");
  ASSERT_TRUE(m_doc.SaveDrawingFile(Path(reference), false, 11));
  m_doc.ReleaseSessionLock(Path(reference));
  ExpectReference(reference, FileBytes(Path(reference)));

  // Past two pieces of contents, so that the reader gives pieces back.
  DocumentTestAccess::Objects(m_doc).DeleteAll();
  for (int i = 0; i < 50000; ++i)
    DocumentTestAccess::Objects(m_doc).Add(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(1, 2), 0, 0, 0, 0));
  const QString list = QStringLiteral("long-list-v11.zqd");
  ASSERT_TRUE(m_doc.SaveDrawingFile(Path(list), false, 11));
  m_doc.ReleaseSessionLock(Path(list));
  const QByteArray bytes = FileBytes(Path(list));
  EXPECT_GT(qFromLittleEndian<quint32>(bytes.constData() + bytes.size() - 4),
            quint32(2 * NativeContentsDeflater::kPieceSize));
  ExpectReference(list, bytes);
}

// Damaged copies of the reference drawing: cut short, a byte changed under
// the trailer, and contents changed under a trailer made to match them (the
// road that reads from the inflated memory). Each is refused with the text,
// and the position, it was refused with before.
TEST_F(NativeFileFixture, DamagedFilesAreRefusedWithTheirReferenceMessages) {
  QFile reference(native_stored_bytes_test::ReferencePath(QStringLiteral("every-kind-v11.zqd")));
  ASSERT_TRUE(reference.open(QIODevice::ReadOnly)) << "missing reference file";
  const QByteArray good = reference.readAll();
  const qsizetype textEnd = 60 + qFromLittleEndian<qint32>(good.constData() + 56);
  const QByteArray body = native_stored_bytes_test::InflateRaw(good.mid(textEnd, good.size() - textEnd - 8));
  ASSERT_GT(body.size(), 1000);
  const auto underGoodTrailer = [&](const QByteArray& contents) {
    return good.left(textEnd) + DeflateNativeContents(contents);
  };
  const auto flipped = [&](qsizetype at) {
    QByteArray copy = good;
    copy[at] = char(copy[at] ^ 0x5A);
    return copy;
  };
  const qsizetype objects = body.indexOf(QByteArray("\x02", 1), body.size() / 2);
  QByteArray moreObjects = body;
  qToLittleEndian<qint32>(qFromLittleEndian<qint32>(body.constData() + body.size() - 4) + 3,
                          moreObjects.data() + body.size() - 4);
  std::vector<std::pair<QString, QByteArray>> cases;
  for (int k = 1; k < 12; ++k)
    cases.emplace_back(QStringLiteral("cut at %1/12").arg(k), good.left(good.size() * k / 12));
  for (int k = 1; k < 6; ++k)
    cases.emplace_back(QStringLiteral("stream byte %1/6 changed").arg(k),
                       flipped(textEnd + (good.size() - textEnd - 8) * k / 6));
  for (int k = 1; k < 8; ++k) {
    const qsizetype at = 256 + (body.size() - 256) * k / 8;
    cases.emplace_back(QStringLiteral("contents: byte %1 lost").arg(at),
                       underGoodTrailer(body.left(at) + body.mid(at + 1)));
    cases.emplace_back(QStringLiteral("contents: 4 bytes gained at %1").arg(at),
                       underGoodTrailer(body.left(at) + QByteArray(4, '\xFF') + body.mid(at)));
  }
  cases.emplace_back(QStringLiteral("contents: last 30 bytes lost"), underGoodTrailer(body.chopped(30)));
  cases.emplace_back(QStringLiteral("contents: an object record's size doubled"), [&] {
    QByteArray changed = body;
    if (objects > 0)
      qToLittleEndian<qint32>(2 * qFromLittleEndian<qint32>(body.constData() + objects + 1),
                              changed.data() + objects + 1);
    return underGoodTrailer(changed);
  }());
  cases.emplace_back(QStringLiteral("contents: the last number grown by three"), underGoodTrailer(moreObjects));

  const QString path = Path(QStringLiteral("damaged.zqd"));
  QString report;
  for (const auto& [name, bytes] : cases) {
    PutFile(path, bytes);
    NativeFileContent content;
    const FileResult result = ReadNativeFile(path, content);
    QString text = result ? QStringLiteral("loaded") : result.ErrorText();
    text.replace(path, QStringLiteral("<file>"));
    const qint64 offset = result.errors.empty() ? -1 : result.errors[0].offset;
    report += name + QStringLiteral(" | offset %1 | cut in objects %2\n").arg(offset).arg(content.cutInObjects) +
              text + QStringLiteral("\n\n");
  }
  ExpectReference(QStringLiteral("damaged-messages.txt"), report.toUtf8());
}
