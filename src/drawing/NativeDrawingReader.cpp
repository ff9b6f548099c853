// The native reader: the whole file is read into a content record and its
// container checked (CRC-32 and length) before the caller lets any of it into
// a document, so a damaged file never leaves a half-loaded drawing. It shows
// nothing: what went wrong, and how far it came, is its result.
#include "drawing/NativeDrawingFile.h"

#include "config/LayerTableAccess.h"
#include "drawing/DrawingFileKind.h"
#include "entities/CDrawObject.h"
#include "entities/ObjectList.h"
#include "platform/Archive.h"
#include "platform/CompressedFile.h"
#include "platform/Exceptions.h"
#include "util/EntityTypeCodes.h"
#include "util/LargeBlocks.h"
#include "util/NativeContainer.h"
#include "util/NativeHeader.h"
#include "util/ParallelParts.h"

#include <QFile>
#include <QScopeGuard>
#include <QtEndian>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <utility>

#include <sys/mman.h>

namespace {

constexpr int kBlockSize = 256;
// Contents from this size on (those inflated in pieces) make enough objects
// to grow the heap on large pages, in steps about as large as the objects
// they make: measured, a million-line load took as much or less CPU with
// them, and a load of 100k lines (a 14 MB step) a tenth less time.
constexpr qsizetype kLargeContents = qsizetype(4) << 20;
// Contents deflated as one stream up to this size are inflated at once, as
// fast as it gets; larger ones as the reader comes to them.
constexpr quint32 kWholeStream = quint32(NativeContentsDeflater::kWholeContents);
constexpr qsizetype kTrailerSize = 8;

// The file's bytes mapped for reading: the inflater reads a large drawing
// straight from the page cache. Unmapped as soon as nothing reads them, from
// whichever thread finished with them.
class MappedFile {
public:
  explicit MappedFile(QFile& file) {
    const qint64 size = file.size();
    if (size <= 0 || file.handle() < 0)
      return;
    void* data = mmap(nullptr, size_t(size), PROT_READ, MAP_PRIVATE, file.handle(), 0);
    if (data == MAP_FAILED)
      return;
    m_data = static_cast<const char*>(data);
    m_size = size_t(size);
  }
  ~MappedFile() { Release(); }
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  [[nodiscard]] QByteArrayView Bytes() const { return QByteArrayView(m_data, qsizetype(m_size)); }
  [[nodiscard]] bool IsMapped() const { return m_data != nullptr; }
  void Release() {
    if (m_data)
      munmap(const_cast<char*>(m_data), m_size);
    m_data = nullptr;
  }

private:
  const char* m_data = nullptr;
  size_t m_size = 0;
};

// A file inflated at once: its contents and where they start in the file,
// so a fault's position can be told in the file's bytes. Contents of more
// than a few megabytes may still be inflating while they are read; the
// file's bytes stay for them until the last piece is inflated.
struct WholeContents {
  explicit WholeContents(QFile& file) : mapped(file) {}
  ~WholeContents() { inflation.reset(); }
  WholeContents(const WholeContents&) = delete;
  WholeContents& operator=(const WholeContents&) = delete;

  [[nodiscard]] QByteArrayView Bytes() const {
    return inflation ? inflation->Contents() : QByteArrayView(contents);
  }
  // The file byte that matches an inflated position, in proportion.
  [[nodiscard]] qint64 FilePosition(qint64 inflated) const {
    const qsizetype size = Bytes().size();
    if (size == 0)
      return fileSize;
    return start + qint64(double(fileSize - start) * double(inflated) / double(size));
  }

  MappedFile mapped;
  QByteArray copy;  // the file's bytes where it cannot be mapped
  QByteArray contents;
  std::unique_ptr<NativeContentsInflation> inflation;
  qint64 start = 0;
  qint64 fileSize = 0;
};

// Inflates a whole native file when it is intact and written in the plain
// form; anything else is read as a stream. In the first reading, contents
// of more than a few megabytes are only started: the reader inflates them
// as it comes to them, and checks the whole at the end. A reading again
// after that inflates them as one stream at once, which stops at their
// first fault.
std::unique_ptr<WholeContents> InflateWhole(QFile& file, bool first, qint64 maxContents, qint64 recycleFrom) {
  auto whole = std::make_unique<WholeContents>(file);
  if (!whole->mapped.IsMapped()) {
    whole->copy = file.readAll();
    if (!file.seek(0))
      return nullptr;
  }
  const QByteArrayView bytes = whole->mapped.IsMapped() ? whole->mapped.Bytes() : QByteArrayView(whole->copy);
  const qsizetype start = NativeContentsStart(bytes);
  if (start < 0)
    return nullptr;
  whole->start = start;
  whole->fileSize = bytes.size();
  const QByteArrayView compressed = bytes.sliced(start);
  // Room for contents the process cannot have leaves them to the stream,
  // which holds only what it reads.
  try {
    if (first) {
      MappedFile* mapped = &whole->mapped;
      // Read front to back, the object list gives its bytes back as it goes.
      whole->inflation = NativePiecesInflation::Start(
          compressed, maxContents, UsableProcessors(), [mapped] { mapped->Release(); }, recycleFrom);
      if (!whole->inflation && compressed.size() >= kTrailerSize &&
          qFromLittleEndian<quint32>(compressed.data() + compressed.size() - 4) > kWholeStream)
        whole->inflation = NativeStreamInflation::Start(compressed, maxContents, UsableProcessors());
      if (whole->inflation)
        return whole;
    }
    std::optional<QByteArray> contents = InflateNativeStream(compressed, maxContents);
    if (!contents)
      return nullptr;
    whole->contents = std::move(*contents);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  // Nothing reads the file's bytes again.
  whole->mapped.Release();
  whole->copy = QByteArray();
  return whole;
}

// Whether the contents inflated while they are read go on past what was
// read: one more byte taken, which a refused reading does not miss.
bool HasContentsLeft(CCompressedFile& container) {
  char next = 0;
  return container.read(&next, 1) > 0;
}

// Raised through the reading when a piece being inflated turned out damaged.
struct PiecesDamaged {};

// A file whose contents end early is truncated, or damaged where a changed
// byte made the stream ask for more than the file holds; any other fault of
// the contents makes it damaged.
QString LoadErrorText(const CDrawObjectArray* reading, qint64 position, qint64 length, bool cutShort,
                      const QString& path) {
  QString text = QStringLiteral("An error was encountered while loading.");
  if (reading) {
    if (reading->GetStoredCount() == CDrawObjectArray::kDamagedStoredCount)
      text += QStringLiteral("\n\n%1 objects loaded; the object count stored in the file is damaged.")
                  .arg(reading->GetSize());
    else if (reading->GetSize() == reading->GetStoredCount())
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

// One reading of the file. In the first, contents of more than a few
// megabytes are read while they are inflated; nullopt when they turn out
// damaged, and the file is then to be read again without.
std::optional<FileResult> ReadNativeFileOnce(const QString& path, NativeFileContent& content,
                                             const NativeReadOptions& options, bool first) {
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
    std::unique_ptr<WholeContents> whole;
    if (!drawing || options.withObjects)
      whole = InflateWhole(file, first, options.maxWholeContents, options.recycleContentsFrom);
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
    if (whole && whole->Bytes().size() >= kLargeContents)
      heap.emplace(size_t(whole->Bytes().size()) * 3 / 2);
    // Contents inflated at once are read where they lie, without a copy.
    std::optional<CArchive> archive;
    NativeContentsInflation* inflating = whole ? whole->inflation.get() : nullptr;
    if (whole)
      archive.emplace(whole->Bytes(),
                      heap ? std::function<void()>([&heap] { heap->Follow(); }) : std::function<void()>(),
                      inflating ? std::function<void(size_t)>([inflating](size_t end) {
                        if (!inflating->Await(qsizetype(end)))
                          throw PiecesDamaged();
                      })
                                : std::function<void(size_t)>());
    else
      archive.emplace(&container, CArchive::load);
    CArchive& ar = *archive;
    // Streamed contents are bounded by what the rest of the file can inflate
    // to: a stored count no list of them can hold is damage, as in memory.
    if (!whole)
      ar.SetDeviceInputBound(CCompressedFile::MostInflatedBytes(
          file.size() - (kNativeMemberHeaderSize + CZQDHeader::kSize + 4 + content.storedText.size())));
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
        // The pages of the list read are inflated over by the contents still to come.
        std::optional<ObjectListInputDone> done;
        if (inflating) {
          const QByteArrayView contents = whole->Bytes();
          done.emplace([inflating, contents](const char* end) {
            if (end >= contents.data() && end <= contents.data() + contents.size())
              inflating->Recycle(end - contents.data());
          });
        }
        const ObjectListKinds kinds;
        content.objects.SerializeObjects(ar, content.schema);
        content.objectsMayHoldReferences = kinds.MayHold(EntityType::kExternalReference);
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
      // Every part read its own count of bytes: a drawing ends where its
      // contents end, else a count or size inside it was changed. Read as a
      // stream, no byte may be left in the archive's buffer or the stream.
      if (drawing && options.withObjects && (ar.HasUnreadInput() || (!whole && HasContentsLeft(container)))) {
        leftOver = true;
        throw CArchiveException(CArchiveException::generic);
      }
    } catch (const CException& error) {
      // One message for the user, the list's own fault included: how far the load came.
      // Intact contents that end early, or a stream that ran out of input, are truncated.
      // A stored count that no list of these contents can hold is damage, however the read ended.
      const bool countDamaged =
          reading && reading->GetStoredCount() == CDrawObjectArray::kDamagedStoredCount;
      const bool cutShort = !leftOver && !countDamaged &&
                            (whole ? ar.MemoryEntered() >= whole->Bytes().size() : container.IsCutShort());
      // Only a file that really ends early (its trailer gone too) keeps a
      // list's first objects; intact contents that end early are damaged.
      content.cutInObjects = cutShort && !whole && reading && reading->GetSize() < reading->GetStoredCount();
      result.Fail(LoadErrorText(reading, position(), file.size(), cutShort, path), position(),
                  FaultRecord(error));
    }
    // Contents read while they were inflated are judged only once all are:
    // damaged ones are read again as before, and nothing of this reading
    // stays. A reading refused stands: the contents past what its counts
    // read are not inflated.
    if (inflating && result.ok && !inflating->Finish())
      return std::nullopt;
    // What was inflated must match the trailer: anything else is a damaged
    // file. A drawing read without its objects stops short of it.
    // The contents inflated at once matched the trailer already.
    if (result.ok && !whole && (!drawing || options.withObjects) && !container.Finish())
      result.Fail(QStringLiteral("The file is damaged.\n\n%1").arg(path), position());
  } catch (const CException& error) {
    result.Fail(ErrorText(error, path), file.isOpen() ? file.pos() : -1);
  } catch (const PiecesDamaged&) {
    return std::nullopt;
  } catch (const std::bad_alloc&) {
    result.Fail(QStringLiteral("%1 was not loaded: there is not enough memory to read it.").arg(path));
  }
  for (const FileMessage& note : notes.Get())
    result.warnings.push_back(note);
  return result;
}

}  // namespace

FileResult ReadNativeFile(const QString& path, NativeFileContent& content, const NativeReadOptions& options) {
  // The names the file brought stay with its objects alone.
  const auto forgetNames = qScopeGuard([] { ForgetThreadRecentNames(); });
  // A reading thrown away must not leave the layer limit it raised.
  const int layerLimit = tv::MaxLayerCount();
  if (std::optional<FileResult> result = ReadNativeFileOnce(path, content, options, true))
    return std::move(*result);
  content = NativeFileContent();
  tv::SetMaxLayerCount(layerLimit);
  return std::move(*ReadNativeFileOnce(path, content, options, false));
}
