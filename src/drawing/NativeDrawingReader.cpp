// The native reader: the whole file is read into a content record and its
// container checked (CRC-32 and length) before the caller lets any of it into
// a document, so a damaged file never leaves a half-loaded drawing. It shows
// nothing: what went wrong, and how far it came, is its result.
#include "drawing/NativeDrawingFile.h"

#include "drawing/DrawingFileKind.h"
#include "entities/CDrawObject.h"
#include "entities/ObjectList.h"
#include "platform/Archive.h"
#include "platform/CompressedFile.h"
#include "platform/Exceptions.h"
#include "util/NativeContainer.h"
#include "util/LargeBlocks.h"
#include "util/NativeHeader.h"

#include <QFile>
#include <QScopeGuard>
#include <QtEndian>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>

namespace {

constexpr int kBlockSize = 256;
// Contents from this size on make enough objects to grow the heap on large pages.
constexpr qsizetype kLargeContents = qsizetype(32) << 20;
// Contents past this are inflated as a stream.
constexpr qint64 kMaxWholeContents = qint64(1) << 31;

// A file inflated at once: its contents and where they start in the file,
// so a fault's position can be told in the file's bytes.
struct WholeContents {
  QByteArray contents;
  qint64 start = 0;
  qint64 fileSize = 0;

  // The file byte that matches an inflated position, in proportion.
  [[nodiscard]] qint64 FilePosition(qint64 inflated) const {
    if (contents.isEmpty())
      return fileSize;
    return start + qint64(double(fileSize - start) * double(inflated) / double(contents.size()));
  }
};

// Inflates a whole native file at once when it is intact and written in the
// plain form; anything else is read as a stream. The file is mapped rather
// than copied: a large drawing is read by the inflater straight from the
// page cache.
std::optional<WholeContents> InflateWhole(QFile& file) {
  const qint64 size = file.size();
  uchar* mapped = size > 0 ? file.map(0, size) : nullptr;
  const auto unmap = qScopeGuard([&] {
    if (mapped)
      file.unmap(mapped);
  });
  QByteArray copy;
  if (!mapped) {
    copy = file.readAll();
    if (!file.seek(0))
      return std::nullopt;
  }
  const QByteArrayView bytes = mapped ? QByteArrayView(mapped, size) : QByteArrayView(copy);
  const qsizetype start = NativeContentsStart(bytes);
  if (start < 0)
    return std::nullopt;
  std::optional<QByteArray> contents = InflateNativeContents(bytes.sliced(start), kMaxWholeContents);
  if (!contents)
    return std::nullopt;
  return WholeContents{std::move(*contents), start, bytes.size()};
}

// A file whose contents end early is truncated, or damaged where a changed
// byte made the stream ask for more than the file holds; any other fault of
// the contents makes it damaged.
QString LoadErrorText(const CDrawObjectArray* reading, qint64 position, qint64 length, bool cutShort,
                      const QString& path) {
  QString text = QStringLiteral("An error was encountered while loading.");
  if (reading) {
    if (reading->GetSize() == reading->GetStoredCount())
      text += QStringLiteral("\n\nAll the objects loaded.");
    else
      text += QStringLiteral("\n\n%1 of %2 objects loaded.")
                  .arg(reading->GetSize())
                  .arg(reading->GetStoredCount());
  }
  text += QStringLiteral("\n\n%1 of %2 bytes read from file.").arg(position).arg(length);
  if (cutShort)
    text +=
        QStringLiteral("\nEnd of File reached before all objects loaded - drawing is truncated or damaged.");
  else
    text += QStringLiteral("\nThe drawing file is damaged.");
  return text + QStringLiteral("\n\n") + path;
}

// The writer text: an int32 length and that many bytes, which must lie inside the file.
QByteArray ReadStoredText(QIODevice& container, qint64 left) {
  char length[4];
  if (container.read(length, 4) != 4)
    return QByteArray();
  const qint32 size = qFromLittleEndian<qint32>(length);
  if (size < 0 || size > left)
    throw CVTDException(6);
  QByteArray text = container.read(size);
  if (text.size() != size)
    throw CVTDException(6);
  return text;
}

// The exception's own text; the generic load text when it has none.
QString ErrorText(const CException& error, const QString& path) {
  const QString text = error.GetErrorMessage();
  if (text.isEmpty())
    return QStringLiteral("Error loading: %1").arg(path);
  // The user learns which file it was.
  return text.contains(path) ? text : text + QStringLiteral("\n\n") + path;
}

// The record of a damaged list's first fault; -1 for the list itself or another fault.
qint64 FaultRecord(const CException& error) {
  const auto* list = dynamic_cast<const CObjectListException*>(&error);
  return list && !list->GetFaults().empty() ? list->GetFaults().front().record : -1;
}

}  // namespace

FileResult ReadNativeFile(const QString& path, NativeFileContent& content, const NativeReadOptions& options) {
  FileResult result;
  QFile file(path);
  const CDrawObjectArray* reading = nullptr;
  const ObjectListNotes notes;
  // The names a million records repeat are held once.
  const ArchiveStringPool names;
  bool accessing = false;
  const auto end = qScopeGuard([&] {
    if (accessing && options.host)
      options.host->EndFileAccess();
  });
  try {
    CZQDHeader header;
    const int readCode = DetectDrawingFileType(path, header);
    const bool drawing = IsNativeDrawingReadCode(readCode);
    if (!drawing && !IsNativeComponentReadCode(readCode) && readCode != kFontReadCode)
      throw CVTDException(6, path);
    content.readCode = readCode;
    content.schema = SchemaFromReadCode(readCode);
    content.headerExtents = header.GetExtents();

    if (!file.open(QIODevice::ReadOnly))
      throw CFileException(CFileException::OsErrorToCause(errno), path);
    // A drawing read without its objects stops short of the contents' end,
    // so a fault after the part it reads is none of its business.
    std::optional<WholeContents> whole;
    if (!drawing || options.withObjects)
      whole = InflateWhole(file);
    CCompressedFile container;
    if (!container.OpenForRead(&file) || container.IsPlain())
      throw CVTDException(6, path);
    container.SetCompressed(false);
    if (!header.Read(container))
      throw CVTDException(6, path);
    content.storedText = ReadStoredText(container, file.size() - (10 + CZQDHeader::kSize + 4));
    if (!container.IsGood())
      throw CVTDException(6, path);

    container.SetCompressed(true);
    std::optional<HeapOnLargePages> heap;
    if (whole && whole->contents.size() >= kLargeContents)
      heap.emplace();
    // Contents inflated at once are read where they lie, without a copy.
    std::optional<CArchive> archive;
    if (whole)
      archive.emplace(QByteArrayView(whole->contents),
                      heap ? std::function<void()>([&heap] { heap->Follow(); }) : std::function<void()>());
    else
      archive.emplace(&container, CArchive::load);
    CArchive& ar = *archive;
    const auto position = [&] { return whole ? whole->FilePosition(ar.MemoryEntered()) : file.pos(); };
    bool leftOver = false;
    try {
      ar.Skip(kBlockSize);
      if (drawing) {
        content.tables = options.startTables ? options.startTables->Clone() : DrawingTables();
        if (options.host) {
          options.host->BeginFileAccess(content.schema, content.tables.layers.get());
          accessing = true;
        }
        ReadTablesSection(ar, content.tables, content.tablesResult, options.tables);
      } else if (options.host) {
        options.host->BeginFileAccess(content.schema, nullptr);
        accessing = true;
      }
      ComponentDefList::SerializeDefs(content.definitions, ar, content.schema);
      if (drawing && options.withObjects) {
        reading = &content.objects;
        content.objects.SerializeObjects(ar, content.schema);
        reading = nullptr;
        result.objects = content.objects.GetSize();
        result.storedObjects = content.objects.GetStoredCount();
      }
      if (HasTabSectionReadCode(readCode) && (!drawing || options.withObjects)) {
        qint32 count = 0;
        ar >> count;
        if (count < 0)
          throw CArchiveException(CArchiveException::generic);
        // A name and an empty list at least.
        ar.CheckAvailable(quint64(count) * 5);
        for (qint32 i = 0; i < count; ++i) {
          QString name;
          ar >> name;
          content.tabNames.append(name);
          content.tabArrays.emplace_back();
          reading = &content.tabArrays.back();
          content.tabArrays.back().SerializeObjects(ar, content.schema);
          reading = nullptr;
        }
      }
      // Every part read its own count of bytes: a drawing read whole ends
      // where its contents end, else a count or size inside it was changed.
      if (drawing && options.withObjects && whole && ar.HasUnreadInput()) {
        leftOver = true;
        throw CArchiveException(CArchiveException::generic);
      }
    } catch (const CException& error) {
      // One message for the user, the list's own fault included: how far the load came.
      // Intact contents that end early, or a stream that ran out of input, are truncated.
      const bool cutShort =
          !leftOver && (whole ? ar.MemoryEntered() >= whole->contents.size() : container.IsCutShort());
      // Only a file that really ends early (its trailer gone too) keeps a
      // list's first objects; intact contents that end early are damaged.
      content.cutInObjects = cutShort && !whole && reading && reading->GetSize() < reading->GetStoredCount();
      result.Fail(LoadErrorText(reading, position(), file.size(), cutShort, path), position(),
                  FaultRecord(error));
    }
    // What was inflated must match the trailer: anything else is a damaged
    // file. A drawing read without its objects stops short of it.
    // The contents inflated at once matched the trailer already.
    if (result.ok && !whole && (!drawing || options.withObjects) && !container.Finish())
      result.Fail(QStringLiteral("The file is damaged.\n\n%1").arg(path), position());
  } catch (const CException& error) {
    result.Fail(ErrorText(error, path), file.isOpen() ? file.pos() : -1);
  }
  for (const FileMessage& note : notes.Get())
    result.warnings.push_back(note);
  return result;
}
