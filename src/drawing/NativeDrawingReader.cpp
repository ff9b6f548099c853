// The document's native reader: the whole file is read into a content record
// and its container checked (CRC-32 and length) before the caller lets any of
// it into the document, so a damaged file never leaves a half-loaded drawing.
#include "app/CVantroDoc.h"

#include "drawing/DrawingFileKind.h"
#include "entities/CDrawObject.h"
#include "drawing/NativeHeader.h"
#include "drawing/NativeLoadError.h"
#include "platform/Archive.h"
#include "platform/CompressedFile.h"
#include "platform/Exceptions.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QtEndian>

#include <cerrno>

namespace {

constexpr int kBlockSize = 256;

QString LoadErrorText(const CDrawObjectArray* reading, qint64 position, qint64 length) {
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
  if (position >= length)
    text += QStringLiteral("\nEnd of File reached before all objects loaded - drawing is truncated.");
  return text;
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

}  // namespace

void CVantroDoc::ReadNativeFile(const QString& path, NativeFileContent& content, bool withObjects) {
  CZQDHeader header;
  const int readCode = DetectDrawingFileType(path, header);
  const bool drawing = IsNativeDrawingReadCode(readCode);
  if (!drawing && !IsNativeComponentReadCode(readCode) && readCode != kFontReadCode)
    throw CVTDException(6, path);
  content.readCode = readCode;
  content.schema = SchemaFromReadCode(readCode);
  content.headerExtents = header.GetExtents();

  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    throw CFileException(CFileException::OsErrorToCause(errno), path);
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
  const CDrawObjectArray* reading = nullptr;
  const int previousVersion = m_fileVersion;
  m_fileVersion = content.schema;
  const auto restore = qScopeGuard([&] {
    m_fileVersion = previousVersion;
    m_readingLayers = nullptr;
  });
  try {
    CArchive ar(&container, CArchive::load);
    ar.Skip(kBlockSize);
    if (drawing) {
      content.tables = GetTables().Clone();
      m_readingLayers = content.tables.layers.get();
      TablesReadOptions options;
      options.layerLoad = m_layerLoadTarget != -1;
      options.importing = options.layerLoad || m_loadingXRef;
      ReadTablesSection(ar, content.tables, content.tablesResult, options);
    }
    ComponentDefList::SerializeDefs(content.definitions, ar, content.schema);
    // Without the objects nothing after them can be found: the layouts
    // follow the object stream.
    if (drawing && !withObjects)
      return;
    if (drawing) {
      reading = &content.objects;
      content.objects.SerializeObjects(ar, content.schema);
      reading = nullptr;
    }
    if (HasTabSectionReadCode(readCode)) {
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
    if (!path.contains(QLatin1String("Clipboard.zqd"), Qt::CaseInsensitive))
      LoadAllXRefs(content);
  } catch (const CException&) {
    throw CNativeLoadException(LoadErrorText(reading, file.pos(), file.size()));
  }
  // What was inflated must match the trailer: anything else is a damaged file.
  if (!container.Finish())
    throw CVTDException(IsNativeComponentReadCode(readCode) ? 7 : 6, path);
}

void CVantroDoc::ReadComponentFile(const QString& path) {
  if (!IsNativeComponentReadCode(GetDrawingFileType(path)))
    throw CVTDException(7, path);
  NativeFileContent content;
  ReadNativeFile(path, content, false);
  m_definitions.TakeAll(content.definitions);
  SetModifiedFlag(true);
}

void CVantroDoc::ReadFontFile(const QString& path) {
  NativeFileContent content;
  ReadNativeFile(path, content, false);
  m_fontCharacters.TakeAll(content.definitions);
  const QString font = QFileInfo(path).completeBaseName().toUpper();
  AddLoadedFont(font);
  RegisterFont(font);
}

CComponentDefinition* CVantroDoc::FindFontCharDefinition(const QString& name) const {
  return name.isEmpty() ? nullptr : m_fontCharacters.Find(name.toUpper());
}
