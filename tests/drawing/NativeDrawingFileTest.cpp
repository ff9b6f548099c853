// Native drawing files end to end: round trips in every version the writer
// offers, the exact bytes of a tiny drawing, damaged files, and the save
// entry's guarantees (complete file or the old one untouched).
#include "config/LayerTableAccess.h"
#include "drawing/DrawingFileKind.h"
#include "drawing/TablesSection.h"
#include "entities/CLine.h"
#include "NativeDrawingSupport.h"
#include "platform/Archive.h"
#include "support/DocumentTestAccess.h"
#include "util/NativeContainer.h"
#include "util/NativeHeader.h"

#include <QBuffer>
#include <QDateTime>
#include <QFileInfo>
#include <QScopeGuard>
#include <QtEndian>

#include <sched.h>
#include <sys/resource.h>
#include <zlib.h>

#include <algorithm>
#include <functional>
#include <cmath>
#include <csignal>
#include <random>
#include <tuple>

namespace {

QByteArray Inflate(const QByteArray& raw) {
  QByteArray out(1 << 20, '\0');
  z_stream z{};
  inflateInit2(&z, -15);
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(raw.constData()));
  z.avail_in = uInt(raw.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = uInt(out.size());
  const int status = inflate(&z, Z_FINISH);
  inflateEnd(&z);
  EXPECT_EQ(status, Z_STREAM_END);
  out.resize(qsizetype(z.total_out));
  return out;
}

QByteArray Int32(qint32 value) {
  char bytes[4];
  qToLittleEndian(value, bytes);
  return QByteArray(bytes, 4);
}

QByteArray Tag(const char* name) {
  QByteArray tag(name);
  tag.resize(12, '\0');
  return tag;
}

// A drawing of three lines saved at `path` in version 11, its contents
// inflated, and where the list of the three lines stands in them.
struct ThreeLineList {
  QByteArray record;  // one line's record
  QByteArray bytes;   // the file
  qsizetype textEnd = 0;
  QByteArray body;  // the contents, inflated
  QByteArray list;  // the list's count, kind and record size
  qsizetype at = -1;
};

void SaveThreeLines(TestDoc& document, const QString& path, ThreeLineList& saved) {
  auto line = std::make_unique<CLine>(CFPoint(0, 0), CFPoint(1, 2), 0, 0, 0, 0);
  saved.record = RecordBytes(*line, 11);
  for (int i = 0; i < 3; ++i)
    DocumentTestAccess::Objects(document).Add(
        std::make_unique<CLine>(CFPoint(0, 0), CFPoint(1, 2), 0, 0, 0, 0));
  ASSERT_TRUE(document.SaveDrawingFile(path, false, 11));
  document.ReleaseSessionLock(path);
  saved.bytes = FileBytes(path);
  saved.textEnd = 60 + qFromLittleEndian<qint32>(saved.bytes.constData() + 56);
  saved.body = Inflate(saved.bytes.mid(saved.textEnd, saved.bytes.size() - saved.textEnd - 8));
  saved.list = QByteArray(9, '\0');
  qToLittleEndian<qint32>(3, saved.list.data());
  saved.list[4] = char(EntityType::kLine);
  qToLittleEndian<qint32>(qint32(saved.record.size()), saved.list.data() + 5);
  saved.at = saved.body.indexOf(saved.list + saved.record);
  ASSERT_GE(saved.at, 0) << "the list of three lines is not in the contents";
}

// A line whose record cannot be written: the file fails halfway.
class UnwritableLine : public CLine {
public:
  void Serialize(CArchive& ar) override {
    if (ar.IsStoring())
      throw CFileException(CFileException::diskFull);
    CLine::Serialize(ar);
  }
};

// A read on one processor: the contents are inflated as one stream, as every
// load did before a file's pieces were inflated apart.
FileResult ReadOnOneProcessor(const QString& path, NativeFileContent& content) {
  cpu_set_t saved;
  CPU_ZERO(&saved);
  EXPECT_EQ(sched_getaffinity(0, sizeof saved, &saved), 0);
  cpu_set_t one;
  CPU_ZERO(&one);
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
    if (CPU_ISSET(cpu, &saved)) {
      CPU_SET(cpu, &one);
      break;
    }
  }
  EXPECT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
  const FileResult result = ReadNativeFile(path, content);
  EXPECT_EQ(sched_setaffinity(0, sizeof saved, &saved), 0);
  return result;
}

// A read on two processors, with the contents recycled from recycleFrom bytes on.
FileResult ReadOnTwoProcessors(const QString& path, NativeFileContent& content, qint64 recycleFrom) {
  cpu_set_t saved;
  CPU_ZERO(&saved);
  EXPECT_EQ(sched_getaffinity(0, sizeof saved, &saved), 0);
  cpu_set_t two;
  CPU_ZERO(&two);
  for (int cpu = 0; cpu < CPU_SETSIZE && CPU_COUNT(&two) < 2; ++cpu) {
    if (CPU_ISSET(cpu, &saved))
      CPU_SET(cpu, &two);
  }
  EXPECT_EQ(sched_setaffinity(0, sizeof two, &two), 0);
  NativeReadOptions options;
  options.recycleContentsFrom = recycleFrom;
  const FileResult result = ReadNativeFile(path, content, options);
  EXPECT_EQ(sched_setaffinity(0, sizeof saved, &saved), 0);
  return result;
}

// The process's peak resident size in KiB, and its reset to what it holds
// now; -1 and false where the system does not tell or allow it.
qint64 PeakResidentKiB() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly))
    return -1;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmHWM:"))
      return line.mid(6).trimmed().split(' ').front().toLongLong();
  return -1;
}
bool ResetPeakResident() {
  QFile clear(QStringLiteral("/proc/self/clear_refs"));
  return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

// A raw deflate stream of body and zeros up to inflated bytes, as one stream
// with its trailer (as older versions and other writers store contents),
// deflated a megabyte at a time.
QByteArray DeflateOneStream(const QByteArray& body, qsizetype inflated) {
  z_stream z{};
  EXPECT_EQ(deflateInit2(&z, 6, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY), Z_OK);
  QByteArray out;
  QByteArray chunk(1 << 20, '\0');
  const QByteArray zeros(1 << 20, '\0');
  uLong crc = crc32(0, reinterpret_cast<const Bytef*>(body.constData()), uInt(body.size()));
  const auto feed = [&](const char* data, qsizetype size, int flush) {
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
    z.avail_in = uInt(size);
    do {
      z.next_out = reinterpret_cast<Bytef*>(chunk.data());
      z.avail_out = uInt(chunk.size());
      deflate(&z, flush);
      out.append(chunk.constData(), chunk.size() - qsizetype(z.avail_out));
    } while (z.avail_out == 0 || z.avail_in > 0);
  };
  feed(body.constData(), body.size(), Z_NO_FLUSH);
  for (qsizetype left = inflated - body.size(); left > 0; left -= zeros.size()) {
    const qsizetype size = std::min(left, zeros.size());
    crc = crc32(crc, reinterpret_cast<const Bytef*>(zeros.constData()), uInt(size));
    feed(zeros.constData(), size, Z_NO_FLUSH);
  }
  feed(nullptr, 0, Z_FINISH);
  deflateEnd(&z);
  out += Int32(qint32(crc));
  out += Int32(qint32(quint32(inflated)));
  return out;
}

}  // namespace

TEST_F(NativeFileFixture, RoundTripInEveryVersion) {
  FillDrawing(m_doc);
  for (int version = 2; version <= 11; ++version) {
    SCOPED_TRACE(version);
    const QString path = Path(QStringLiteral("drawing%1.zqd").arg(version));
    m_doc.SetModifiedFlag(true);
    ASSERT_TRUE(m_doc.SaveDrawingFile(path, false, version));
    EXPECT_FALSE(m_doc.IsModified());
    const QByteArray bytes = FileBytes(path);
    ASSERT_GT(bytes.size(), 60);
    EXPECT_EQ(uint8_t(bytes[15]), NativeTypeForVersion(version, false));
    // The saving document lets go of the drawing, as a closed copy does, so
    // the loading one opens it as its own.
    m_doc.ReleaseSessionLock(path);

    TestDoc loaded;
    m_context.SetCurrentDocument(&loaded);
    ASSERT_TRUE(loaded.LoadNativeDrawing(path));
    m_context.SetCurrentDocument(&m_doc);
    EXPECT_EQ(loaded.GetLoadedSchema(), version);
    EXPECT_EQ(loaded.GetStoredText(), QByteArray("Trelvar Pro v11.1.28 / drawing") + QByteArray::number(version) +
                                          ".zqd /");
    EXPECT_EQ(loaded.GetTitle(), QFileInfo(path).fileName());
    EXPECT_FALSE(loaded.IsModified());
    ExpectSameDrawing(m_doc, loaded, version);
    if (version == 11) {
      // The load is one step: undone, every loaded entity is erased; redone, live again.
      CDrawObjectPtrArray restored;
      m_context.SetCurrentDocument(&loaded);
      loaded.GetUndoManager().Undo(DocumentTestAccess::Objects(loaded), restored);
      for (const auto& object : loaded.GetObjects())
        EXPECT_TRUE(object->IsErased());
      loaded.GetUndoManager().Redo(DocumentTestAccess::Objects(loaded));
      for (const auto& object : loaded.GetObjects())
        EXPECT_FALSE(object->IsErased());
      m_context.SetCurrentDocument(&m_doc);
    }
  }
  EXPECT_TRUE(m_boxes.Shown().empty());
}

// Reading without the objects stops after the tables and definitions: the
// layouts that follow the objects are not read from where the objects begin.
TEST_F(NativeFileFixture, ReadingWithoutObjectsTakesTablesAndStopsThere) {
  FillDrawing(m_doc);
  const QString path = Path(QStringLiteral("layouts.zqd"));
  ASSERT_TRUE(m_doc.SaveDrawingFile(path, false, 11));
  NativeFileContent content;
  NativeReadOptions options;
  options.withObjects = false;
  ASSERT_TRUE(ReadNativeFile(path, content, options));
  EXPECT_TRUE(content.objects.IsEmpty());
  EXPECT_TRUE(content.tabNames.isEmpty());
  QString name;
  content.tables.layers->GetLayerName(1, name);
  EXPECT_EQ(name, QStringLiteral("WALLS"));
}

TEST_F(NativeFileFixture, TinyDrawingBytes) {
  m_doc.settings = "A=1\r\n";
  const QString path = Path(QStringLiteral("tiny.zqd"));
  ASSERT_TRUE(m_doc.SaveDrawingFile(path, false, 11));
  const QByteArray bytes = FileBytes(path);
  const QByteArray text = "Trelvar Pro v11.1.28 / tiny.zqd /";
  QByteArray head = QByteArray::fromHex("1F8B080000000000000B") + QByteArray("ZQD\0\0\x1A", 6) +
                    QByteArray(32, '\0') + Int32(4) + Int32(0) + Int32(qint32(text.size())) + text;
  ASSERT_GT(bytes.size(), head.size() + 8);
  EXPECT_EQ(bytes.left(head.size()).toHex(), head.toHex());

  QByteArray body(256, '\0');
  body += Tag("TABLES") + Int32(16);
  const auto table = [&](const char* name, const QByteArray& payload) {
    body += Tag(name) + Int32(qint32(payload.size())) + payload;
  };
  CLayerTable& layers = m_doc.GetLayerTable();
  table("LAYERS", Int32(0));
  table("GLOBALVARS", Int32(0) + Int32(0) + Int32(0) + Int32(0));
  table("LINETYPES", Int32(0));
  table("CONFIG", "A=1\r\n");
  table("NAMEDVIEWS", Int32(0));
  // Empty lists as their serialised forms: the counts, and the reference
  // manager's version text before its count.
  table("ATBDEFS", Int32(0));
  table("XDATAMGR", ArchiveBytes([&](CArchive& ar) { m_doc.GetTables().xdata->Serialize(ar); }));
  table("HATCHVAULT", Int32(0));
  table("XREFMGR", QByteArray("\x02V1", 3) + Int32(0));
  table("VIEWTABS", Int32(0));
  table("SYMLT", Int32(0));
  table("VTASET", Int32(0));
  table("TABCFG", Int32(0) + Int32(0) + Int32(0) + Int32(0) + Int32(0) + Int32(0));
  table("FONTVAULT", Int32(0));
  table("COGOMGR", Int32(1) + Int32(0));
  table("BYLAYMGR", ArchiveBytes([&](CArchive& ar) { layers.SerializeByLayerProps(ar, false); }));
  body += Int32(0) + Int32(0) + Int32(0);  // definitions, objects, tabs

  const QByteArray stream = bytes.mid(head.size(), bytes.size() - head.size() - 8);
  EXPECT_EQ(Inflate(stream).toHex(), body.toHex());
  const char* trailer = bytes.constData() + bytes.size() - 8;
  EXPECT_EQ(qFromLittleEndian<quint32>(trailer),
            quint32(crc32(0, reinterpret_cast<const Bytef*>(body.constData()), uInt(body.size()))));
  EXPECT_EQ(qFromLittleEndian<quint32>(trailer + 4), quint32(body.size()));
}

TEST_F(NativeFileFixture, DamagedFilesAreRefusedAndLoadNothing) {
  FillDrawing(m_doc);
  const QString good = Path(QStringLiteral("good.zqd"));
  ASSERT_TRUE(m_doc.SaveDrawingFile(good, false, 11));
  const QByteArray bytes = FileBytes(good);
  const qsizetype textEnd = 60 + qFromLittleEndian<qint32>(bytes.constData() + 56);

  std::vector<std::pair<std::string, QByteArray>> damaged;
  for (int i = 1; i < 16; ++i)
    damaged.emplace_back("cut at " + std::to_string(i) + "/16", bytes.left(bytes.size() * i / 16));
  const auto flipped = [&](qsizetype at) {
    QByteArray copy = bytes;
    copy[at] = char(copy[at] ^ 0x5A);
    return copy;
  };
  // Header: magic, type byte, value length, writer text length.
  for (qsizetype at : {10, 12, 15, 48, 56, 57})
    damaged.emplace_back("header byte " + std::to_string(at), flipped(at));
  for (qsizetype at : {textEnd + 2, textEnd + 40, (textEnd + bytes.size()) / 2, bytes.size() - 12})
    damaged.emplace_back("stream byte " + std::to_string(at), flipped(at));
  for (qsizetype at = bytes.size() - 8; at < bytes.size(); ++at)
    damaged.emplace_back("trailer byte " + std::to_string(at), flipped(at));
  damaged.emplace_back("empty", QByteArray());

  for (const auto& [what, content] : damaged) {
    SCOPED_TRACE(what);
    const QString path = Path(QStringLiteral("damaged.zqd"));
    PutFile(path, content);
    TestDoc target;
    m_context.SetCurrentDocument(&target);
    m_boxes.ClearShown();
    EXPECT_FALSE(target.OpenDrawingFile(path));
    EXPECT_TRUE(target.IsLoadRefused());
    // One message, the load's own: a damaged record in an object list is
    // part of how far the load came, not a message of its own.
    const auto& shown = m_boxes.Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_FALSE(shown.back().text.startsWith(QStringLiteral("Load aborted after ")))
        << shown[0].text.toStdString();
    EXPECT_FALSE(shown.back().text.isEmpty());
    // The user learns which file; a changed byte of the stream is called damage.
    EXPECT_TRUE(shown.back().text.contains(path)) << shown.back().text.toStdString();
    if (what.rfind("stream byte", 0) == 0) {
      EXPECT_TRUE(shown.back().text.contains(QStringLiteral("damaged"))) << shown.back().text.toStdString();
    }
    // Nothing of the file reached the document.
    EXPECT_TRUE(target.GetObjects().IsEmpty());
    EXPECT_TRUE(target.GetDefinitions().IsEmpty());
    EXPECT_EQ(target.GetDrawingTabs().GetCount(), 1);
    EXPECT_TRUE(target.GetTables().namedViews.empty());
    EXPECT_TRUE(target.GetPathName().isEmpty());
    EXPECT_TRUE(target.applied.isEmpty());
  }
  m_context.SetCurrentDocument(&m_doc);
}

// A stored object count no list of the file can hold (below zero, or more
// records than its bytes) is told as damage, never as a count of objects.
TEST_F(NativeFileFixture, AnObjectCountTheFileCannotHoldIsToldAsDamage) {
  const QString path = Path(QStringLiteral("count.zqd"));
  ThreeLineList saved;
  ASSERT_NO_FATAL_FAILURE(SaveThreeLines(m_doc, path, saved));
  const auto& [record, bytes, textEnd, body, list, at] = saved;

  const struct {
    qint32 count;
    bool damaged;
  } cases[] = {{3, false}, {-268435456, true}, {-1, true}, {1 << 24, true}, {1072693248, true}, {0x7FFFFFFF, true}};
  // Contents inflated at once, and streamed as those above the whole-contents limit are.
  for (const qint64 maxWholeContents : {NativeReadOptions().maxWholeContents, qint64(0)}) {
    SCOPED_TRACE(maxWholeContents == 0 ? "streamed" : "inflated at once");
    for (const auto& c : cases) {
      SCOPED_TRACE(c.count);
      QByteArray changed = body;
      qToLittleEndian<qint32>(c.count, changed.data() + at);
      PutFile(path, bytes.left(textEnd) + DeflateNativeContents(changed));
      NativeFileContent content;
      NativeReadOptions options;
      options.maxWholeContents = maxWholeContents;
      const FileResult result = ReadNativeFile(path, content, options);
      if (!c.damaged) {
        EXPECT_TRUE(result) << result.ErrorText().toStdString();
        continue;
      }
      ASSERT_FALSE(result);
      const QString text = result.ErrorText();
      EXPECT_TRUE(text.contains(
          QStringLiteral("\n\n0 objects loaded; the object count stored in the file is damaged.")))
          << text.toStdString();
      EXPECT_TRUE(text.contains(QStringLiteral("\nThe drawing file is damaged."))) << text.toStdString();
      EXPECT_FALSE(text.contains(QString::number(c.count))) << text.toStdString();
    }
  }
}

// Contents cut inside the object list under a trailer made to match: how far
// the load came is told in the same words inflated at once and streamed (as
// contents above 2 GiB are), whether or not the records left after the count
// can hold it.
TEST_F(NativeFileFixture, ContentsCutInTheListAreToldAlikeOnEveryRoad) {
  const QString path = Path(QStringLiteral("cut-list.zqd"));
  ThreeLineList saved;
  ASSERT_NO_FATAL_FAILURE(SaveThreeLines(m_doc, path, saved));
  const auto& [record, bytes, textEnd, body, list, at] = saved;
  const qsizetype recordsEnd = at + 4 + 3 * (5 + record.size());
  ASSERT_EQ(body.mid(at + 4 + 2 * (5 + record.size()), 5 + record.size()), list.mid(4) + record);

  const struct {
    qint32 count;
    const char* words;
  } cases[] = {
      // Three records hold a count of up to their bytes over a record's header.
      {4, "\n\n3 of 4 objects loaded."},
      // More than the bytes after the count can hold, yet far less than the
      // stream might inflate to.
      {qint32(3 * (5 + record.size()) / 5 + 1), "\n\n0 objects loaded; the object count stored in the file is damaged."},
      {100000, "\n\n0 objects loaded; the object count stored in the file is damaged."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    QByteArray changed = body.left(recordsEnd);
    qToLittleEndian<qint32>(c.count, changed.data() + at);
    PutFile(path, bytes.left(textEnd) + DeflateNativeContents(changed));
    QStringList texts;
    for (const qint64 maxWholeContents : {NativeReadOptions().maxWholeContents, qint64(0)}) {
      SCOPED_TRACE(maxWholeContents == 0 ? "streamed" : "inflated at once");
      NativeFileContent content;
      NativeReadOptions options;
      options.maxWholeContents = maxWholeContents;
      const FileResult result = ReadNativeFile(path, content, options);
      ASSERT_FALSE(result);
      texts.append(result.ErrorText());
      EXPECT_TRUE(texts.back().contains(QLatin1String(c.words))) << texts.back().toStdString();
      EXPECT_FALSE(content.cutInObjects);
    }
    // What the load came to, in the same words.
    EXPECT_EQ(texts[0].section(QLatin1String("\n\n"), 1, 1), texts[1].section(QLatin1String("\n\n"), 1, 1));
  }
}

TEST_F(NativeFileFixture, TruncatedObjectListReportsHowFarItCame) {
  FillDrawing(m_doc);
  m_doc.GetDrawingTabs().RemoveLayoutAndViewTabsOf(0);
  const QString path = Path(QStringLiteral("cut.zqd"));
  ASSERT_TRUE(m_doc.SaveDrawingFile(path, false, 3));
  // Rewrite the stream without its last 30 bytes: a list that stops halfway.
  const QByteArray bytes = FileBytes(path);
  const qsizetype textEnd = 60 + qFromLittleEndian<qint32>(bytes.constData() + 56);
  QByteArray body = Inflate(bytes.mid(textEnd, bytes.size() - textEnd - 8));
  body.chop(30);
  TestDoc target;
  m_context.SetCurrentDocument(&target);
  QByteArray rewritten = bytes.left(textEnd);
  {
    QBuffer buffer(&rewritten);
    buffer.open(QIODevice::Append);
    z_stream z{};
    deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    QByteArray out(int(deflateBound(&z, uLong(body.size()))), '\0');
    z.next_in = reinterpret_cast<Bytef*>(body.data());
    z.avail_in = uInt(body.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    ASSERT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    out.resize(qsizetype(z.total_out));
    deflateEnd(&z);
    buffer.write(out);
    char trailer[8];
    qToLittleEndian<quint32>(quint32(crc32(0, reinterpret_cast<const Bytef*>(body.constData()), uInt(body.size()))),
                             trailer);
    qToLittleEndian<quint32>(quint32(body.size()), trailer + 4);
    buffer.write(trailer, 8);
  }
  PutFile(path, rewritten);
  const FileResult result = target.LoadNativeDrawing(path);
  EXPECT_FALSE(result) << "a truncated list loaded";
  ASSERT_EQ(result.errors.size(), 1u);
  const QString text = result.errors[0].text;
  EXPECT_TRUE(text.startsWith(QStringLiteral("An error was encountered while loading.\n\n")))
      << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral(" of %1 objects loaded.").arg(m_doc.GetObjects().GetSize())))
      << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("bytes read from file."))) << text.toStdString();
  // Where it stopped: the byte of the file the reader had come to.
  EXPECT_GT(result.errors[0].offset, textEnd);
  EXPECT_LE(result.errors[0].offset, rewritten.size());
  EXPECT_TRUE(m_boxes.Shown().empty());
  EXPECT_TRUE(target.GetObjects().IsEmpty());
  m_context.SetCurrentDocument(&m_doc);
}

// What an object list notes while it is read reaches the user through the
// load's result: the reader shows nothing, the open entry shows it once.
TEST_F(NativeFileFixture, ListNotesAreTheLoadsWarnings) {
  auto line = CreateDrawObject(2);
  line->AddVertex(CFPoint(0, 0));
  line->AddVertex(CFPoint(1, 0));
  line->SetLayer(6000);
  DocumentTestAccess::Objects(m_doc).Add(std::move(line));
  const QString path = Path(QStringLiteral("far.zqd"));
  ASSERT_TRUE(m_doc.SaveDrawingFile(path, false, 11));
  const QString moved = QStringLiteral("1 Objects on out of range layers moved to layer 999");

  NativeFileContent content;
  const FileResult read = ReadNativeFile(path, content);
  ASSERT_TRUE(read) << read.ErrorText().toStdString();
  EXPECT_EQ(read.objects, 1);
  EXPECT_EQ(read.storedObjects, 1);
  ASSERT_EQ(read.warnings.size(), 1u);
  EXPECT_EQ(read.warnings[0].text, moved);
  EXPECT_TRUE(m_boxes.Shown().empty());

  TestDoc target;
  m_context.SetCurrentDocument(&target);
  EXPECT_TRUE(target.OpenDrawingFile(path));
  m_context.SetCurrentDocument(&m_doc);
  ASSERT_EQ(m_boxes.Shown().size(), 1u);
  EXPECT_EQ(m_boxes.Shown()[0].text, moved);
  ASSERT_EQ(target.GetObjects().GetSize(), 1);
  EXPECT_EQ(target.GetObjects()[0]->GetLayer(), 999);
}

// After the program was killed, an auto-save copy (in Backup/ or the
// configured folder, plain or numbered) written after the drawing is
// offered when the drawing opens; taken, its objects open under the
// drawing's name, marked changed. An older copy, or one as old as the
// drawing, is not offered.
TEST_F(NativeFileFixture, ANewerAutoSaveCopyIsOfferedWhenTheDrawingOpens) {
  const auto addLine = [this](double y) {
    DocumentTestAccess::Objects(m_doc).Add(std::make_unique<CLine>(CFPoint(0, y), CFPoint(1, y), 0, 0, 0, 0));
  };
  addLine(0);
  const QString path = Path(QStringLiteral("plan.zqd"));
  ASSERT_TRUE(m_doc.SaveDrawingFile(path, false, 11));
  m_doc.ReleaseSessionLock(path);
  addLine(1);
  ASSERT_TRUE(QDir().mkpath(Path(QStringLiteral("Backup"))));
  ASSERT_TRUE(QDir().mkpath(Path(QStringLiteral("Saves"))));
  const QString plain = Path(QStringLiteral("Backup/plan.zqd"));
  const QString numbered = Path(QStringLiteral("Backup/plan-007.zqd"));
  const QString other = Path(QStringLiteral("Backup/plans.zqd"));  // another drawing's copy
  const QString elsewhere = Path(QStringLiteral("Saves/plan.zqd"));
  for (const QString& copy : {plain, numbered, other, elsewhere})
    ASSERT_TRUE(m_doc.SaveDrawingCopy(copy)) << copy.toStdString();
  const QDateTime drawingTime = QFileInfo(path).lastModified();
  const auto stamp = [&](const QString& file, int seconds) {
    QFile stamped(file);
    ASSERT_TRUE(stamped.open(QIODevice::ReadWrite));
    ASSERT_TRUE(stamped.setFileTime(drawingTime.addSecs(seconds), QFileDevice::FileModificationTime));
  };
  const struct {
    const char* name;
    std::vector<std::pair<QString, int>> times;  // every copy's age against the drawing
    const char* autoSavePath;                    // below the test folder; null: the default
    int answer;
    QString offered;  // empty: no question
  } cases[] = {
      {"every copy older", {{plain, -60}, {numbered, -60}, {other, 60}, {elsewhere, 60}}, nullptr, 0, {}},
      // Written in the same instant as the drawing: the copy holds nothing more.
      {"a copy as old as the drawing", {{plain, 0}, {numbered, -60}, {other, 60}, {elsewhere, 60}}, nullptr, 0, {}},
      {"the plain copy taken",
       {{plain, 60}, {numbered, -60}, {other, 120}, {elsewhere, 120}},
       nullptr,
       IDYES,
       plain},
      {"the plain copy declined", {{plain, 60}, {numbered, -60}}, nullptr, IDNO, plain},
      {"the newest numbered copy", {{plain, 30}, {numbered, 60}}, nullptr, IDYES, numbered},
      {"the configured folder", {{plain, 60}, {numbered, 60}, {elsewhere, 30}}, "Saves", IDYES, elsewhere},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& [file, seconds] : c.times)
      stamp(file, seconds);
    CTemp::Saver<QString> folder(&m_config.AutoSavePath);
    if (c.autoSavePath)
      m_config.AutoSavePath = Path(QLatin1String(c.autoSavePath)) + QLatin1Char('/');
    m_boxes.ClearShown();
    if (!c.offered.isEmpty())
      m_boxes.QueueAnswer(c.answer);
    TestDoc target;
    m_context.SetCurrentDocument(&target);
    EXPECT_TRUE(target.OpenDrawingFile(path));
    m_context.SetCurrentDocument(&m_doc);
    const bool taken = !c.offered.isEmpty() && c.answer == IDYES;
    EXPECT_EQ(target.GetObjects().GetSize(), taken ? 2 : 1);
    EXPECT_EQ(target.GetPathName(), path) << "the drawing keeps its name";
    EXPECT_EQ(target.IsModified(), taken);
    const auto& shown = m_boxes.Shown();
    const auto question = std::find_if(shown.begin(), shown.end(), [](const auto& box) {
      return box.text.startsWith(QLatin1String("The auto-save copy of this drawing is newer"));
    });
    if (c.offered.isEmpty()) {
      EXPECT_EQ(question, shown.end());
    } else {
      ASSERT_NE(question, shown.end());
      EXPECT_TRUE(question->text.contains(QStringLiteral("Auto-save copy: %1 (saved ").arg(c.offered)))
          << question->text.toStdString();
    }
    target.ReleaseSessionLock(path);
  }
}

TEST_F(NativeFileFixture, FailedSaveLeavesTheOldFile) {
  FillDrawing(m_doc);
  const QString path = Path(QStringLiteral("keep.zqd"));
  ASSERT_TRUE(m_doc.SaveDrawingFile(path, false, 11));
  const QByteArray before = FileBytes(path);
  m_doc.SetModifiedFlag(true);
  auto line = std::make_unique<UnwritableLine>();
  line->AddVertex(CFPoint(0, 0));
  line->AddVertex(CFPoint(1, 0));
  DocumentTestAccess::Objects(m_doc).Add(std::move(line));
  EXPECT_FALSE(m_doc.SaveDrawingFile(path, false, 11));
  EXPECT_EQ(FileBytes(path), before);
  EXPECT_TRUE(m_doc.IsModified());
  // The drawing and its lock, no temporary file.
  EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::Files),
            (QStringList{QStringLiteral("keep.zqd"), QStringLiteral("keep.~ZQ")}));
  ASSERT_EQ(m_boxes.Shown().size(), 1u);

  // A name with a forbidden character writes nothing.
  m_boxes.ClearShown();
  EXPECT_FALSE(m_doc.SaveDrawingFile(Path(QStringLiteral("a?b.zqd")), false, 11));
  ASSERT_EQ(m_boxes.Shown().size(), 1u);
  EXPECT_EQ(m_boxes.Shown()[0].text, QStringLiteral("Invalid character in Filename: a?b.zqd"));
  EXPECT_FALSE(QFile::exists(Path(QStringLiteral("a?b.zqd"))));
}

// A drawing whose contents go out in pieces while they are written: a save
// that fails after pieces reached the temporary file (an object that cannot
// be written, a file-size limit) leaves the old file as it was and no
// temporary file; an intact save reads back whole.
TEST_F(NativeFileFixture, StreamedSaveThatFailsPartWayLeavesTheOldFile) {
  auto longLine = CreateDrawObject(EntityType::kLine);
  std::mt19937 random(48);
  std::uniform_real_distribution<double> coordinate(-1e5, 1e5);
  const qsizetype vertices = NativeContentsDeflater::kWholeContents / 16 + 50000;
  for (qsizetype i = 0; i < vertices; ++i)
    longLine->AddVertex(CFPoint(coordinate(random), coordinate(random)));
  DocumentTestAccess::Objects(m_doc).Add(std::move(longLine));
  const QString path = Path(QStringLiteral("long.zqd"));
  ASSERT_TRUE(m_doc.SaveDrawingFile(path, false, 11));
  const QByteArray before = FileBytes(path);
  ASSERT_GT(before.size(), NativeContentsDeflater::kWholeContents / 2);
  NativeFileContent read;
  ASSERT_TRUE(ReadNativeFile(path, read));
  ASSERT_EQ(read.objects.GetSize(), 1);
  EXPECT_EQ(read.objects.GetAt(0)->GetVertexCount(), vertices);
  EXPECT_EQ(read.objects.GetAt(0)->Vertex(vertices - 1), m_doc.GetObjects().GetAt(0)->Vertex(vertices - 1));
  const QStringList kept{QStringLiteral("long.zqd"), QStringLiteral("long.~ZQ")};

  // The unwritable object follows the long one: pieces were written by then.
  auto line = std::make_unique<UnwritableLine>();
  line->AddVertex(CFPoint(0, 0));
  line->AddVertex(CFPoint(1, 0));
  DocumentTestAccess::Objects(m_doc).Add(std::move(line));
  m_doc.SetModifiedFlag(true);
  EXPECT_FALSE(m_doc.SaveDrawingFile(path, false, 11));
  EXPECT_TRUE(FileBytes(path) == before);
  EXPECT_TRUE(m_doc.IsModified());
  EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::Files), kept);
  DocumentTestAccess::Objects(m_doc).Detach(1).reset();

  // The file may not grow past half the drawing: the limit is met part-way.
  m_boxes.ClearShown();
  {
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto restore = qScopeGuard([&] {
      setrlimit(RLIMIT_FSIZE, &saved);
      std::signal(SIGXFSZ, previous);
    });
    rlimit small = saved;
    small.rlim_cur = rlim_t(before.size() / 2);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    EXPECT_FALSE(m_doc.SaveDrawingFile(path, false, 11));
  }
  ASSERT_EQ(m_boxes.Shown().size(), 1u);
  const QString told = m_boxes.Shown()[0].text;
  EXPECT_TRUE(told.contains(QStringLiteral("larger than the file size limit allows"))) << told.toStdString();
  EXPECT_TRUE(told.contains(QStringLiteral("The drawing on disk is unchanged."))) << told.toStdString();
  EXPECT_TRUE(FileBytes(path) == before);
  EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::Files), kept);
}

// A drawing whose contents were deflated in pieces loads on several threads
// as on one: intact it loads whole; damaged, cut short or with a wrong
// trailer it fails with the same message at the same place and keeps what a
// load on one thread keeps.
TEST_F(NativeFileFixture, PiecesInflatedApartLoadAndFailAsOneStream) {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
  if (CPU_COUNT(&allowed) < 2)
    GTEST_SKIP() << "one processor: pieces are never inflated apart";
  constexpr int kLines = 60000;
  std::mt19937 random(4848);
  std::uniform_real_distribution<double> coordinate(-1e5, 1e5);
  for (int i = 0; i < kLines; ++i) {
    auto line = CreateDrawObject(EntityType::kLine);
    line->AddVertex(CFPoint(coordinate(random), coordinate(random)));
    line->AddVertex(CFPoint(coordinate(random), coordinate(random)));
    // Near the end, lines past the layer limit raise it when they are read.
    if (i % 7 == 0)
      line->SetLayer(i > kLines - 100 ? 1500 : i % 40);
    DocumentTestAccess::Objects(m_doc).Add(std::move(line));
  }
  const QString path = Path(QStringLiteral("pieces.zqd"));
  ASSERT_TRUE(m_doc.SaveDrawingFile(path, false, 11));
  const QByteArray bytes = FileBytes(path);
  const qsizetype start = NativeContentsStart(bytes);
  ASSERT_GT(start, 0);
  ASSERT_TRUE(InflateNativePieces(QByteArrayView(bytes).sliced(start), qint64(1) << 31, 2).has_value());
  const auto changed = [&](qsizetype at) {
    QByteArray copy = bytes;
    copy[at] = char(copy[at] ^ 0x10);
    return copy;
  };
  const struct {
    const char* what;
    QByteArray bytes;
    bool loads;
  } cases[] = {
      {"intact", bytes, true},
      {"a middle piece", changed(start + (bytes.size() - start) / 2), false},
      {"the last piece", changed(bytes.size() - 100), false},
      {"crc", changed(bytes.size() - 8), false},
      {"cut in the objects", bytes.left(bytes.size() * 3 / 5), false},
      {"trailer cut off", bytes.left(bytes.size() - 8), false},
  };
  const auto errors = [](const FileResult& result) {
    QStringList texts;
    for (const FileMessage& error : result.errors)
      texts << QStringLiteral("%1 @%2 #%3").arg(error.text).arg(error.offset).arg(error.record);
    return texts;
  };
  const auto warnings = [](const FileResult& result) {
    QStringList texts;
    for (const FileMessage& warning : result.warnings)
      texts << warning.text;
    return texts;
  };
  // Every object's record, as a save would write it.
  const auto records = [](const CDrawObjectArray& objects) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    CArchive ar(&buffer, CArchive::store);
    for (qsizetype i = 0; i < objects.GetSize(); ++i)
      objects[i]->Serialize(ar);
    ar.Close();
    return buffer.data();
  };
  const int layerLimit = tv::MaxLayerCount();
  const auto restoreLimit = qScopeGuard([&] { tv::SetMaxLayerCount(layerLimit); });
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PutFile(path, c.bytes);
    NativeFileContent apart;
    NativeFileContent whole;
    // Contents read while they inflate, thrown away when a piece turns out
    // damaged, leave the layer limit as the reading that counts sets it.
    tv::SetMaxLayerCount(layerLimit);
    const FileResult several = ReadNativeFile(path, apart);
    const int severalLimit = tv::MaxLayerCount();
    tv::SetMaxLayerCount(layerLimit);
    const FileResult one = ReadOnOneProcessor(path, whole);
    EXPECT_EQ(bool(several), c.loads) << several.ErrorText().toStdString();
    EXPECT_EQ(bool(one), c.loads);
    EXPECT_EQ(errors(several), errors(one));
    EXPECT_EQ(warnings(several), warnings(one));
    EXPECT_EQ(severalLimit, tv::MaxLayerCount());
    EXPECT_EQ(several.objects, one.objects);
    EXPECT_EQ(apart.objects.GetSize(), whole.objects.GetSize());
    EXPECT_EQ(apart.cutInObjects, whole.cutInObjects);
    EXPECT_TRUE(records(apart.objects) == records(whole.objects));
    if (c.loads) {
      EXPECT_EQ(apart.objects.GetSize(), kLines);
      EXPECT_TRUE(warnings(several).contains(QStringLiteral("Maximum Layers increased to < 2048 >")));
    }
  }
}

// A large drawing deflated as one stream, as older versions and other
// writers store it, is inflated as its reader comes to it: it loads and fails
// as the streaming reader reads it.
TEST_F(NativeFileFixture, ALargeDrawingOfOneStreamLoadsAndFailsAsStreamed) {
  constexpr int kLines = 60000;
  std::mt19937 random(4949);
  std::uniform_real_distribution<double> coordinate(-1e5, 1e5);
  for (int i = 0; i < kLines; ++i) {
    auto line = CreateDrawObject(EntityType::kLine);
    line->AddVertex(CFPoint(coordinate(random), coordinate(random)));
    line->AddVertex(CFPoint(coordinate(random), coordinate(random)));
    line->SetLayer(i % 40);
    DocumentTestAccess::Objects(m_doc).Add(std::move(line));
  }
  const QString path = Path(QStringLiteral("stream.zqd"));
  ASSERT_TRUE(m_doc.SaveDrawingFile(path, false, 11));
  m_doc.ReleaseSessionLock(path);
  const QByteArray saved = FileBytes(path);
  const qsizetype start = NativeContentsStart(saved);
  ASSERT_GT(start, 0);
  const std::optional<QByteArray> body =
      InflateNativeContents(QByteArrayView(saved).sliced(start), qint64(1) << 31);
  ASSERT_TRUE(body.has_value());
  ASSERT_GT(body->size(), NativeContentsDeflater::kWholeContents);
  const QByteArray bytes = saved.left(start) + DeflateOneStream(*body, body->size());
  ASSERT_FALSE(InflateNativePieces(QByteArrayView(bytes).sliced(start), qint64(1) << 31, 2).has_value());
  const auto changed = [&](qsizetype at) {
    QByteArray copy = bytes;
    copy[at] = char(copy[at] ^ 0x10);
    return copy;
  };
  const struct {
    const char* what;
    QByteArray bytes;
    bool loads;
  } cases[] = {
      {"intact", bytes, true},
      {"the last bytes", changed(bytes.size() - 20), false},
      {"crc", changed(bytes.size() - 8), false},
      {"cut in the objects", bytes.left(bytes.size() * 3 / 5), false},
      {"trailer cut off", bytes.left(bytes.size() - 8), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PutFile(path, c.bytes);
    NativeFileContent inMemory;
    NativeFileContent streamed;
    const FileResult read = ReadNativeFile(path, inMemory);
    NativeReadOptions options;
    options.maxWholeContents = 0;
    const FileResult reference = ReadNativeFile(path, streamed, options);
    EXPECT_EQ(bool(read), c.loads) << read.ErrorText().toStdString();
    EXPECT_EQ(bool(reference), c.loads);
    EXPECT_EQ(read.ErrorText(), reference.ErrorText());
    EXPECT_EQ(read.objects, reference.objects);
    EXPECT_EQ(inMemory.objects.GetSize(), streamed.objects.GetSize());
    EXPECT_EQ(inMemory.cutInObjects, streamed.cutInObjects);
    if (c.loads) {
      EXPECT_EQ(inMemory.objects.GetSize(), kLines);
    }
  }
}

// A large drawing's contents inflated over the pages of the list already
// read load the same objects in the same order as a load that keeps them all,
// with the same notes; a piece damaged far into the list, after pages were
// given back, fails with the same message at the same place.
TEST_F(NativeFileFixture, RecycledContentsLoadAndFailAsKeptOnes) {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
  if (CPU_COUNT(&allowed) < 2)
    GTEST_SKIP() << "one processor: pieces are never inflated apart";
  // Enough lines for a dozen pieces, the helpers a few ahead of the reader.
  constexpr int kLines = 150000;
  std::mt19937 random(5151);
  std::uniform_real_distribution<double> coordinate(-1e5, 1e5);
  for (int i = 0; i < kLines; ++i) {
    // Curves, read after the walk from where their bytes lie, only late in
    // the list: the pages before the first of them are given back.
    const bool curve = i > kLines / 4 && i % 500 == 7;
    const int type = curve ? EntityType::kComplexCurve : i % 500 == 9 ? EntityType::kCircle : EntityType::kLine;
    auto line = CreateDrawObject(type);
    line->AddVertex(CFPoint(coordinate(random), coordinate(random)));
    line->AddVertex(CFPoint(coordinate(random), coordinate(random)));
    line->SetLayer(i > kLines - 50 ? 1500 : i % 40);
    line->SetColor(COLORREF(i % 13));
    DocumentTestAccess::Objects(m_doc).Add(std::move(line));
  }
  const QString path = Path(QStringLiteral("recycled.zqd"));
  ASSERT_TRUE(m_doc.SaveDrawingFile(path, false, 11));
  const QByteArray bytes = FileBytes(path);
  const qsizetype start = NativeContentsStart(bytes);
  ASSERT_GT(start, 0);
  const std::optional<QByteArray> contents =
      InflateNativePieces(QByteArrayView(bytes).sliced(start), qint64(1) << 31, 2);
  ASSERT_TRUE(contents.has_value());
  ASSERT_GE(contents->size(), 12 * NativeContentsDeflater::kPieceSize);
  QByteArray damaged = bytes;
  const qsizetype at = start + (bytes.size() - start) * 4 / 5;
  damaged[at] = char(damaged[at] ^ 0x10);
  const auto describe = [](const FileResult& result, const NativeFileContent& content) {
    QStringList lines;
    for (const FileMessage& error : result.errors)
      lines << QStringLiteral("error %1 @%2 #%3").arg(error.text).arg(error.offset).arg(error.record);
    for (const FileMessage& warning : result.warnings)
      lines << QStringLiteral("note %1").arg(warning.text);
    lines << QStringLiteral("%1 of %2 objects").arg(result.objects).arg(result.storedObjects);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    CArchive ar(&buffer, CArchive::store);
    for (qsizetype i = 0; i < content.objects.GetSize(); ++i)
      content.objects[i]->Serialize(ar);
    ar.Close();
    lines << QString::number(qHash(buffer.data()));
    return lines;
  };
  const int layerLimit = tv::MaxLayerCount();
  const auto restoreLimit = qScopeGuard([&] { tv::SetMaxLayerCount(layerLimit); });
  for (const auto& [what, file, loads] :
       {std::tuple{"intact", bytes, true}, std::tuple{"a piece far into the list", damaged, false}}) {
    SCOPED_TRACE(what);
    PutFile(path, file);
    NativeFileContent recycled;
    NativeFileContent kept;
    tv::SetMaxLayerCount(layerLimit);
    const FileResult fromRecycled = ReadOnTwoProcessors(path, recycled, 0);
    tv::SetMaxLayerCount(layerLimit);
    const FileResult fromKept = ReadOnTwoProcessors(path, kept, -1);
    EXPECT_EQ(bool(fromRecycled), loads) << fromRecycled.ErrorText().toStdString();
    EXPECT_EQ(describe(fromRecycled, recycled), describe(fromKept, kept));
    if (loads) {
      EXPECT_EQ(recycled.objects.GetSize(), kLines);
    }
  }
}

TEST_F(NativeFileFixture, SaveEntryPaths) {
  FillDrawing(m_doc);
  m_doc.SetModifiedFlag(true);
  // A DXF or DWG name writes that format, an export that leaves the drawing modified.
  ASSERT_TRUE(m_doc.SaveDrawingFile(Path(QStringLiteral("out.DXF")), false, 11));
  EXPECT_TRUE(FileBytes(Path(QStringLiteral("out.DXF"))).startsWith("  0\nSECTION\n  2\nHEADER\n"));
  EXPECT_TRUE(m_doc.IsModified());
  ASSERT_TRUE(m_doc.SaveDrawingFile(Path(QStringLiteral("out.dwg")), false, 11));
  EXPECT_TRUE(FileBytes(Path(QStringLiteral("out.dwg"))).startsWith("AC10"));
  EXPECT_TRUE(m_doc.IsModified());

  // Copies that are not the drawing's own file leave the mark set.
  ASSERT_TRUE(m_doc.SaveDrawingFile(Path(QStringLiteral("auto.bak")), false, 11));
  EXPECT_TRUE(m_doc.IsModified());
  ASSERT_TRUE(m_doc.SaveWorkingCopy(Path(QStringLiteral("work.zqd"))));
  EXPECT_TRUE(m_doc.IsModified());

  // Version 9: type 22 and "ZQD09"; only the highlighted entities with selection-only.
  m_doc.GetObjects()[1]->SetHighlighted(true);
  const QString path = Path(QStringLiteral("v9.zqd"));
  ASSERT_TRUE(m_doc.SaveDrawingFile(path, true, 9));
  EXPECT_TRUE(m_doc.IsModified());
  EXPECT_EQ(FileBytes(path).mid(10, 6), QByteArray("ZQD09\x16"));
  TestDoc loaded;
  m_context.SetCurrentDocument(&loaded);
  ASSERT_TRUE(loaded.LoadNativeDrawing(path));
  ASSERT_EQ(loaded.GetObjects().GetSize(), 1);
  EXPECT_EQ(RecordBytes(*loaded.GetObjects()[0], 9), RecordBytes(*m_doc.GetObjects()[1], 9));
  EXPECT_TRUE(loaded.GetLayoutTabs().empty());

  // A drawing with tabs is refused while another drawing holds entities:
  // the load says why, and the open entry shows it once.
  m_boxes.ClearShown();
  ASSERT_TRUE(m_doc.SaveDrawingFile(Path(QStringLiteral("tabs.zqd")), false, 11));
  const FileResult refused = loaded.LoadNativeDrawing(Path(QStringLiteral("tabs.zqd")));
  EXPECT_FALSE(refused);
  EXPECT_TRUE(refused.ErrorText().startsWith(QStringLiteral("tabs.zqd contains Tabs")));
  EXPECT_TRUE(loaded.IsLoadRefused());
  EXPECT_TRUE(m_boxes.Shown().empty());
  EXPECT_FALSE(loaded.OpenDrawingFile(Path(QStringLiteral("tabs.zqd"))));
  ASSERT_EQ(m_boxes.Shown().size(), 1u);
  EXPECT_TRUE(m_boxes.Shown()[0].text.startsWith(QStringLiteral("tabs.zqd contains Tabs")));
  EXPECT_EQ(loaded.GetObjects().GetSize(), 1);
  m_context.SetCurrentDocument(&m_doc);
}

// The merge question promises that a file with tabs merges its drawing data
// only: the merge takes the model entities and leaves layouts and view tabs out.
TEST_F(NativeFileFixture, MergeOfFileWithTabsTakesDrawingDataOnly) {
  FillDrawing(m_doc);
  const qsizetype modelObjects = m_doc.GetObjects().GetSize();
  const QString path = Path(QStringLiteral("tabs.zqd"));
  ASSERT_TRUE(m_doc.SaveDrawingFile(path, false, 11));

  TestDoc target;
  m_context.SetCurrentDocument(&target);
  auto line = CreateDrawObject(EntityType::kLine);
  line->AddVertex(CFPoint(0, 0));
  line->AddVertex(CFPoint(5, 5));
  DocumentTestAccess::Objects(target).Add(std::move(line));
  const std::vector<ViewTab> ownViewTabs{{QStringLiteral("Own"), CFRect(0, 0, 9, 9), 0}};
  target.GetTables().viewTabs = ownViewTabs;

  target.SetMerging(true);
  const FileResult merged = target.LoadNativeDrawing(path);
  target.SetMerging(false);
  ASSERT_TRUE(merged) << merged.ErrorText().toStdString();
  EXPECT_FALSE(target.IsLoadRefused());
  EXPECT_EQ(target.GetObjects().GetSize(), 1 + modelObjects);
  EXPECT_TRUE(target.GetLayoutTabs().empty());
  EXPECT_EQ(target.GetDrawingTabs().GetCount(), 1);
  EXPECT_TRUE(target.GetTables().viewTabs == ownViewTabs);
  m_context.SetCurrentDocument(&m_doc);
}

TEST_F(NativeFileFixture, ComponentFileCarriesDefinitionsOnly) {
  FillDrawing(m_doc);
  const QString path = Path(QStringLiteral("part.zqc"));
  ASSERT_TRUE(m_doc.WriteComponentFile(path, CVantroDoc::kOwnComponentType, m_doc.GetDefinitions()));
  EXPECT_EQ(GetDrawingFileType(path), 36);
  TestDoc loaded;
  m_context.SetCurrentDocument(&loaded);
  ASSERT_TRUE(loaded.ReadComponentFile(path));
  ASSERT_EQ(loaded.GetDefinitions().GetSize(), 2);
  EXPECT_EQ(loaded.GetDefinitions().GetAt(1)->GetName(), QStringLiteral("PART1"));
  EXPECT_EQ(loaded.GetDefinitions().GetAt(0)->GetCodePage(), 1252);
  // A drawing is not a component file.
  ASSERT_TRUE(m_doc.SaveDrawingFile(Path(QStringLiteral("d.zqd")), false, 11));
  const FileResult notComponent = loaded.ReadComponentFile(Path(QStringLiteral("d.zqd")));
  EXPECT_FALSE(notComponent);
  EXPECT_EQ(notComponent.ErrorText(), CVTDException(7, Path(QStringLiteral("d.zqd"))).GetErrorMessage());
  EXPECT_EQ(loaded.GetDefinitions().GetSize(), 2);
  m_context.SetCurrentDocument(&m_doc);
}

TEST_F(NativeFileFixture, FontAndComponentSaving) {
  for (const char* name : {"ROMAN065", "ROMAN66", "roman200", "ROMAN256", "ROMANX01", "PART"}) {
    auto definition = std::make_unique<CComponentDefinition>(QString::fromLatin1(name));
    auto line = CreateDrawObject(2);
    line->AddVertex(CFPoint(0, 0));
    line->AddVertex(CFPoint(1, 1));
    definition->AddObject(std::move(line), true);
    m_doc.GetDefinitions().Add(std::move(definition));
  }
  m_doc.fontPath = QStringLiteral("/fonts/");
  const QString fontPath = Path(QStringLiteral("roman.zqf"));
  const FileResult saved = m_doc.SaveFontFile(fontPath);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved.objects, 2);
  EXPECT_TRUE(m_boxes.Shown().empty());
  EXPECT_EQ(saved.TextsToTell(),
            QStringList{QStringLiteral("Font saved to: /fonts/ROMAN.zqf  \n\n2 character definitions")});
  const QByteArray bytes = FileBytes(fontPath);
  ASSERT_GT(bytes.size(), 16);
  EXPECT_EQ(uint8_t(bytes[15]), 5);
  EXPECT_EQ(GetDrawingFileType(fontPath), kFontReadCode);
  NativeFileContent content;
  TestDoc reader;
  m_context.SetCurrentDocument(&reader);
  NativeReadOptions options;
  options.host = &reader;  // the entities take the font's version from their document
  ASSERT_TRUE(ReadNativeFile(fontPath, content, options));
  ASSERT_EQ(content.definitions.GetSize(), 2);
  EXPECT_EQ(content.definitions.GetAt(0)->GetName(), QStringLiteral("ROMAN065"));
  EXPECT_EQ(content.definitions.GetAt(1)->GetName(), QStringLiteral("roman200"));
  ASSERT_TRUE(reader.ReadFontFile(fontPath));
  EXPECT_TRUE(reader.IsFontLoaded(QStringLiteral("Roman")));
  EXPECT_NE(reader.FindFontCharDefinition(QStringLiteral("roman065")), nullptr);
  EXPECT_EQ(reader.FindFontCharDefinition(QStringLiteral("ROMAN066")), nullptr);
  EXPECT_EQ(reader.FindFontCharDefinition(QString()), nullptr);

  m_context.SetCurrentDocument(&m_doc);
  m_boxes.ClearShown();
  const FileResult notSaved = m_doc.SaveFontFile(Path(QStringLiteral("SCRIPT.zqf")));
  EXPECT_FALSE(notSaved);
  EXPECT_TRUE(notSaved.ErrorText().startsWith(QStringLiteral("Font SCRIPT not saved")));
  EXPECT_TRUE(notSaved.notes.empty());
  const QStringList told = notSaved.TextsToTell();
  ASSERT_EQ(told.size(), 1);
  EXPECT_TRUE(told[0].startsWith(QStringLiteral("Font SCRIPT not saved")));
  EXPECT_TRUE(m_boxes.Shown().empty());
  EXPECT_FALSE(QFile::exists(Path(QStringLiteral("SCRIPT.zqf"))));

  ASSERT_TRUE(m_doc.SaveComponentFile(Path(QStringLiteral("part.zqc"))));
  TestDoc components;
  m_context.SetCurrentDocument(&components);
  ASSERT_TRUE(components.ReadComponentFile(Path(QStringLiteral("part.zqc"))));
  ASSERT_EQ(components.GetDefinitions().GetSize(), 1);
  EXPECT_EQ(components.GetDefinitions().GetAt(0)->GetName(), QStringLiteral("PART"));
  m_context.SetCurrentDocument(&m_doc);
  EXPECT_FALSE(m_doc.SaveComponentFile(Path(QStringLiteral("none.zqc"))));
}

TEST_F(NativeFileFixture, LayoutsAreLayoutTabsOfTheirDrawing) {
  FillDrawing(m_doc);
  const QString path = Path(QStringLiteral("plan.zqd"));
  ASSERT_TRUE(m_doc.SaveDrawingFile(path, false, 11));

  TestDoc loaded;
  m_context.SetCurrentDocument(&loaded);
  ASSERT_TRUE(loaded.LoadNativeDrawing(path));
  CDrawingTabs& tabs = loaded.GetDrawingTabs();
  const std::vector<int> layouts = loaded.GetLayoutTabs();
  ASSERT_EQ(layouts, (std::vector<int>{1, 2}));
  EXPECT_EQ(tabs.GetCurrentIndex(), 0);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    CTabSettings& layout = tabs.GetTabRecord(layouts[size_t(i)], true);
    EXPECT_EQ(layout.name, path);
    // The settings went to the tab's own settings file, the layer states to its own table.
    QString paper;
    ASSERT_TRUE(tabs.ReadTabSetting(layouts[size_t(i)], QStringLiteral("PaperSize"), paper));
    EXPECT_EQ(paper, QString::number(i));
    const CLayerTable& layers = *layout.tables.layers;
    EXPECT_FALSE(layers.IsDisplayed(2 + i));
    EXPECT_TRUE(layers.IsLocked(3 + i));
    EXPECT_TRUE(layers.IsDisplayed(3 + i));
    // The layout starts from the drawing's layers: names and by-layer colours come along.
    QString name;
    EXPECT_TRUE(layers.GetLayerName(7, name));
    EXPECT_EQ(name, QStringLiteral("GRID"));
  }
  EXPECT_TRUE(loaded.GetLayerTable().IsDisplayed(2));
  EXPECT_FALSE(loaded.GetLayerTable().IsLocked(3));

  // Work on the second layout and save while it is current: the drawing's
  // own entities stay the model, the layout's records are written.
  loaded.SwitchDrawingTab(0, layouts[1]);
  ASSERT_EQ(loaded.GetObjects().GetSize(), 1);
  auto line = CreateDrawObject(2);
  line->AddVertex(CFPoint(0, 0));
  line->AddVertex(CFPoint(4, 4));
  DrawingTransaction add = loaded.BeginTransaction(kUndoAdd);
  add.Add(std::move(line));
  add.Commit();
  tabs.GetTabRecord(-1, true).tables.layers->SetDisplayed(9, false);
  tabs.SetLayoutDisabled(-1, 0);
  const QString again = Path(QStringLiteral("again.zqd"));
  ASSERT_TRUE(loaded.SaveDrawingFile(again, false, 11));
  EXPECT_EQ(tabs.GetCurrentIndex(), layouts[1]);
  EXPECT_EQ(loaded.GetObjects().GetSize(), 2);

  TestDoc reread;
  m_context.SetCurrentDocument(&reread);
  ASSERT_TRUE(reread.LoadNativeDrawing(again));
  EXPECT_EQ(reread.GetObjects().GetSize(), m_doc.GetObjects().GetSize());
  const std::vector<int> rereadLayouts = reread.GetLayoutTabs();
  ASSERT_EQ(rereadLayouts.size(), 2u);
  CTabSettings& second = reread.GetDrawingTabs().GetTabRecord(rereadLayouts[1], true);
  EXPECT_EQ(second.subName, QStringLiteral("Layout 2"));
  EXPECT_EQ(second.Objects().GetSize(), 2);
  EXPECT_FALSE(second.tables.layers->IsDisplayed(9));
  EXPECT_TRUE(reread.GetLayerTable().IsDisplayed(9));
  EXPECT_EQ(second.layoutDisabled, 0);
  EXPECT_EQ(reread.GetDrawingTabs().GetTabRecord(rereadLayouts[0], true).Objects().GetSize(), 1);

  // Renamed, the drawing keeps its layouts.
  reread.SetPathName(Path(QStringLiteral("moved.zqd")));
  EXPECT_EQ(reread.GetLayoutTabs(), rereadLayouts);
  EXPECT_EQ(second.name, Path(QStringLiteral("moved.zqd")));

  // Emptying the drawing takes its layout tabs along.
  reread.DeleteContents();
  EXPECT_EQ(reread.GetDrawingTabs().GetCount(), 1);
  EXPECT_TRUE(reread.GetLayoutTabs().empty());
  m_context.SetCurrentDocument(&m_doc);
}

// Damage inside the compressed part, the trailer made to match as a fuzzer
// does: a table that takes a byte of the next one refuses the file; records
// the list leaves out are counted in the load's warnings.
TEST_F(NativeFileFixture, DamageUnderAGoodTrailerIsRefusedOrReported) {
  for (const double y : {1.0, std::nan("")}) {
    auto line = CreateDrawObject(2);
    line->AddVertex(CFPoint(0, 0));
    line->AddVertex(CFPoint(1, y));
    DocumentTestAccess::Objects(m_doc).Add(std::move(line));
  }
  m_doc.settings = "A=1\r\n";
  const QString path = Path(QStringLiteral("fuzzed.zqd"));
  ASSERT_TRUE(m_doc.SaveDrawingFile(path, false, 11));
  const QByteArray bytes = FileBytes(path);
  const qsizetype textEnd = 60 + qFromLittleEndian<qint32>(bytes.constData() + 56);
  const QByteArray body = Inflate(bytes.mid(textEnd, bytes.size() - textEnd - 8));
  const auto read = [&](const QByteArray& changed) {
    PutFile(path, bytes.left(textEnd) + DeflateNativeContents(changed));
    NativeFileContent content;
    return ReadNativeFile(path, content);
  };
  const auto warnings = [](const FileResult& result) {
    QStringList texts;
    for (const FileMessage& warning : result.warnings)
      texts << warning.text;
    return texts;
  };

  const FileResult untouched = read(body);
  ASSERT_TRUE(untouched) << untouched.ErrorText().toStdString();
  EXPECT_EQ(untouched.objects, 1);
  EXPECT_EQ(untouched.storedObjects, 2);
  EXPECT_EQ(warnings(untouched), QStringList{QStringLiteral("1 Objects with invalid coordinates dropped")});

  // The settings text's size grown by one: the next table's tag is cut.
  QByteArray longer = body;
  const qsizetype size = body.indexOf(QByteArray("CONFIG")) + kTableTagSize;
  qToLittleEndian<qint32>(qFromLittleEndian<qint32>(body.constData() + size) + 1, longer.data() + size);
  const FileResult refused = read(longer);
  EXPECT_FALSE(refused);
  EXPECT_TRUE(refused.ErrorText().startsWith(QStringLiteral("An error was encountered while loading.")))
      << refused.ErrorText().toStdString();

  // The list's records sit at the end, before the empty layout list: two of
  // the same size, each a type byte and its size.
  qsizetype first = -1;
  for (qsizetype at = 0; at + 10 < body.size() && first < 0; ++at) {
    const qint32 n = qFromLittleEndian<qint32>(body.constData() + at + 1);
    if (body[at] == 2 && n > 0 && at + 2 * (5 + qsizetype(n)) + 4 == body.size() && body[at + 5 + n] == 2 &&
        qFromLittleEndian<qint32>(body.constData() + at + 6 + n) == n)
      first = at;
  }
  ASSERT_GE(first, 0);
  QByteArray unknown = body;
  unknown[first] = char(30);
  const FileResult skipped = read(unknown);
  ASSERT_TRUE(skipped) << skipped.ErrorText().toStdString();
  EXPECT_EQ(skipped.objects, 0);
  EXPECT_EQ(warnings(skipped), (QStringList{QStringLiteral("1 Objects of unknown type skipped"),
                                            QStringLiteral("1 Objects with invalid coordinates dropped")}));
}

// Damaged contents under a trailer made to match, generated: a few bytes lost
// or gained at places spread over the whole contents (tables, by-layer table,
// definitions, object list and layouts), or bytes after the layouts. Each file
// is refused or loads whole, inflated at once or, as contents above 2 GiB
// are, while they are read; none opens as a smaller or empty drawing that a
// save would then write back.
TEST_F(NativeFileFixture, DamagedContentsAreRefusedOrLoadWhole) {
  FillDrawing(m_doc);
  const QString path = Path(QStringLiteral("damaged.zqd"));
  ASSERT_TRUE(m_doc.SaveDrawingFile(path, false, 11));
  const QByteArray bytes = FileBytes(path);
  const qsizetype textEnd = 60 + qFromLittleEndian<qint32>(bytes.constData() + 56);
  const QByteArray body = Inflate(bytes.mid(textEnd, bytes.size() - textEnd - 8));
  struct Counts {
    qsizetype objects = -1, definitions = -1, layouts = -1, layoutObjects = -1;
    bool operator==(const Counts&) const = default;
  };
  const struct Road {
    const char* name;
    qint64 maxWholeContents;
  } roads[] = {{"inflated at once", NativeReadOptions().maxWholeContents}, {"inflated while read", 0}};
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    const auto read = [&](const QByteArray& contents, Counts& counts) {
      PutFile(path, bytes.left(textEnd) + DeflateNativeContents(contents));
      NativeFileContent content;
      NativeReadOptions options;
      options.maxWholeContents = road.maxWholeContents;
      const FileResult result = ReadNativeFile(path, content, options);
      counts.objects = content.objects.GetSize();
      counts.definitions = content.definitions.GetSize();
      counts.layouts = qsizetype(content.tabArrays.size());
      counts.layoutObjects = 0;
      for (const CDrawObjectArray& layout : content.tabArrays)
        counts.layoutObjects += layout.GetSize();
      return result;
    };
    Counts intact;
    ASSERT_TRUE(read(body, intact));
    ASSERT_GT(intact.objects, 10);
    ASSERT_GT(intact.definitions, 0);
    ASSERT_GT(intact.layouts, 0);

    // Anything after the layouts is damage, however much of it there is.
    for (const qsizetype padding : {1, 4, 5000, 300000}) {
      Counts counts;
      const FileResult padded = read(body + QByteArray(padding, '\0'), counts);
      ASSERT_FALSE(padded) << padding << " bytes after the layouts";
      EXPECT_TRUE(padded.ErrorText().startsWith(QLatin1String("An error was encountered while loading.")))
          << padded.ErrorText().toStdString();
      EXPECT_TRUE(padded.ErrorText().contains(QLatin1String("The drawing file is damaged.")))
          << padded.ErrorText().toStdString();
    }

    const QByteArray gained[] = {QByteArray(1, '\0'), QByteArray(2, '\xFF'), QByteArray(4, '\0')};
    const int lost[] = {1, 2, 4};
    const qsizetype step = std::max<qsizetype>(1, (body.size() - 256) / 200);
    int cases = 0, refused = 0;
    for (qsizetype at = 256; at < body.size(); at += step) {
      std::vector<QByteArray> changed;
      for (const int n : lost)
        changed.push_back(body.left(at) + body.mid(at + n));
      for (const QByteArray& extra : gained)
        changed.push_back(body.left(at) + extra + body.mid(at));
      for (const QByteArray& contents : changed) {
        ++cases;
        Counts counts;
        if (!read(contents, counts)) {
          ++refused;
          continue;
        }
        EXPECT_EQ(counts, intact) << "opened as another drawing: damage at byte " << at << " of "
                                  << body.size() << ", contents " << contents.size() << " bytes; "
                                  << counts.objects << " objects, " << counts.definitions << " definitions, "
                                  << counts.layouts << " layouts";
      }
    }
    EXPECT_GT(cases, 1000);
    EXPECT_GT(refused, cases / 2) << "most damage is refused";
  }
}

// A small drawing followed by 200 MiB of zeros, deflated to a file of a few
// hundred kilobytes in the writer's pieces or as one stream: the drawing's
// counts end long before its contents, so it is refused as damaged, and its
// contents are not inflated far past what it read.
TEST_F(NativeFileFixture, ADrawingThatInflatesFarPastItsCountsIsRefusedBeforeItsMemoryIsTaken) {
  DocumentTestAccess::Objects(m_doc).Add(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(1, 2), 0, 0, 0, 0));
  const QString path = Path(QStringLiteral("bomb.zqd"));
  ASSERT_TRUE(m_doc.SaveDrawingFile(path, false, 11));
  m_doc.ReleaseSessionLock(path);
  const QByteArray bytes = FileBytes(path);
  const qsizetype textEnd = 60 + qFromLittleEndian<qint32>(bytes.constData() + 56);
  const QByteArray body = Inflate(bytes.mid(textEnd, bytes.size() - textEnd - 8));
  constexpr qsizetype kInflated = qsizetype(200) << 20;
  for (const bool inPieces : {true, false}) {
    SCOPED_TRACE(inPieces ? "in pieces" : "as one stream");
    QByteArray bomb = bytes.left(textEnd);
    if (inPieces) {
      QBuffer target(&bomb);
      target.open(QIODevice::WriteOnly | QIODevice::Append);
      NativeContentsDeflater deflater(&target);
      deflater.open(QIODevice::WriteOnly);
      deflater.write(body);
      const QByteArray zeros(NativeContentsDeflater::kPieceSize, '\0');
      for (qsizetype left = kInflated - body.size(); left > 0; left -= zeros.size())
        deflater.write(zeros.constData(), std::min(left, zeros.size()));
      ASSERT_TRUE(deflater.Finish());
    } else {
      bomb += DeflateOneStream(body, kInflated);
      // Not the writer's pieces: the reader takes it as one stream.
      ASSERT_FALSE(InflateNativePieces(QByteArrayView(bomb).sliced(textEnd), qint64(1) << 31, 2).has_value());
    }
    ASSERT_LT(bomb.size(), kInflated / 200);
    PutFile(path, bomb);
    if (!ResetPeakResident() || PeakResidentKiB() < 0)
      GTEST_SKIP() << "the system does not tell the peak resident size";
    const qint64 before = PeakResidentKiB();
    NativeFileContent content;
    const FileResult result = ReadNativeFile(path, content);
    const qint64 grown = PeakResidentKiB() - before;
    ASSERT_FALSE(result);
    EXPECT_TRUE(result.ErrorText().startsWith(QLatin1String("An error was encountered while loading.")))
        << result.ErrorText().toStdString();
    EXPECT_TRUE(result.ErrorText().contains(QLatin1String("\nThe drawing file is damaged.")))
        << result.ErrorText().toStdString();
    // What is inflated ahead of the reader, not the 200 MiB the stream states.
    EXPECT_LT(grown, qint64(100) << 10) << "KiB taken";
  }
}

// No memory for a reading is a message of the open call, never an exception out of it.
TEST_F(NativeFileFixture, NoMemoryForAReadingIsAMessage) {
  struct NoMemory : NativeFileHost {
    void BeginFileAccess(int, CLayerTable*) override { throw std::bad_alloc(); }
    void EndFileAccess() override {}
  } host;
  DocumentTestAccess::Objects(m_doc).Add(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(1, 2), 0, 0, 0, 0));
  const QString path = Path(QStringLiteral("memory.zqd"));
  ASSERT_TRUE(m_doc.SaveDrawingFile(path, false, 11));
  m_doc.ReleaseSessionLock(path);
  NativeFileContent content;
  NativeReadOptions options;
  options.host = &host;
  FileResult result;
  EXPECT_NO_THROW(result = ReadNativeFile(path, content, options));
  ASSERT_FALSE(result);
  EXPECT_EQ(result.ErrorText(),
            path + QStringLiteral(" was not loaded: there is not enough memory to read it."));
}

// The newer copy is the drawing's own: a merge of the drawing into another,
// a reference to it and a layer load read the drawing and ask nothing.
TEST_F(NativeFileFixture, ANewerAutoSaveCopyIsOfferedOnlyWhenTheDrawingOpensAsItself) {
  const auto addLine = [this](double y) {
    DocumentTestAccess::Objects(m_doc).Add(std::make_unique<CLine>(CFPoint(0, y), CFPoint(1, y), 0, 0, 0, 0));
  };
  addLine(0);
  const QString path = Path(QStringLiteral("plan.zqd"));
  ASSERT_TRUE(m_doc.SaveDrawingFile(path, false, 11));
  m_doc.ReleaseSessionLock(path);
  addLine(1);
  addLine(2);
  ASSERT_TRUE(QDir().mkpath(Path(QStringLiteral("Backup"))));
  const QString copy = Path(QStringLiteral("Backup/plan.zqd"));
  ASSERT_TRUE(m_doc.SaveDrawingCopy(copy));
  QFile stamped(copy);
  ASSERT_TRUE(stamped.open(QIODevice::ReadWrite));
  ASSERT_TRUE(stamped.setFileTime(QFileInfo(path).lastModified().addSecs(60), QFileDevice::FileModificationTime));
  stamped.close();
  CTemp::Saver<QString> folder(&m_config.AutoSavePath);
  m_config.AutoSavePath.clear();

  const struct {
    const char* name;
    std::function<void(TestDoc&, bool)> road;  // sets the load up (true) and back (false)
    bool asked;
  } cases[] = {
      {"opened as itself", [](TestDoc&, bool) {}, true},
      {"merged", [](TestDoc& doc, bool on) { doc.SetMerging(on); }, false},
      {"a reference", [](TestDoc& doc, bool on) { doc.SetLoadingXRef(on); }, false},
      {"a layer load", [](TestDoc& doc, bool on) { doc.SetLayerLoadTarget(on ? 5 : -1); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    m_boxes.ClearShown();
    if (c.asked)
      m_boxes.QueueAnswer(IDNO);
    TestDoc target;
    m_context.SetCurrentDocument(&target);
    c.road(target, true);
    EXPECT_TRUE(target.OpenDrawingFile(path));
    c.road(target, false);
    m_context.SetCurrentDocument(&m_doc);
    const auto& shown = m_boxes.Shown();
    const bool asked = std::any_of(shown.begin(), shown.end(), [](const auto& box) {
      return box.text.startsWith(QLatin1String("The auto-save copy of this drawing is newer"));
    });
    EXPECT_EQ(asked, c.asked);
    EXPECT_EQ(m_boxes.PendingAnswers(), 0u);
    // What came in is the drawing's one line, never the copy's three.
    EXPECT_EQ(target.GetObjects().GetSize(), 1);
    target.ReleaseSessionLock(path);
  }
}
