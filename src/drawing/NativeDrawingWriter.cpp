// The document's native writers: drawings (tables, definitions, entities and
// tabs) and component and font files, each through a temporary file that
// replaces the target only when it was written whole.
#include "app/CVantroDoc.h"

#include "drawing/DrawingFileKind.h"
#include "drawing/NativeHeader.h"
#include "entities/CDrawObject.h"
#include "platform/Archive.h"
#include "platform/CompressedFile.h"
#include "platform/Exceptions.h"
#include "platform/MessageBoxService.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QtEndian>

#include <functional>

namespace {

constexpr int kLeadingBlockBytes = 256;
constexpr char kDisabledSuffix[] = "__DISABLED__";
constexpr int kFirstSchemaWithDisabledTabs = 10;

// False, after telling the user, for a file name the writers refuse.
bool CheckFileName(const QString& path) {
  const QString name = QFileInfo(path).fileName();
  static const QString kForbidden = QStringLiteral("\\/:*?\"<>|");
  for (const QChar c : name) {
    if (kForbidden.contains(c)) {
      tv::MessageBox(QStringLiteral("Invalid character in Filename: ") + name);
      return false;
    }
  }
  return true;
}

[[noreturn]] void ThrowWriteError(const QSaveFile& file, const QString& path) {
  const auto cause = file.error() == QFileDevice::OpenError ? CFileException::accessDenied : CFileException::hardIO;
  throw CFileException(cause, path);
}

// Header, writer text, the 256-byte block and then the contents into a
// temporary file in the target's folder, which then replaces the target.
void WriteContainer(const QString& path, const CZQDHeader& header, const QByteArray& text,
                    const std::function<void(CArchive&)>& writeContents) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly))
    ThrowWriteError(file, path);
  CCompressedFile container;
  bool good = container.OpenForWrite(&file);
  container.SetCompressed(false);
  char length[4];
  qToLittleEndian<qint32>(qint32(text.size()), length);
  good = good && header.Write(container) && container.write(length, 4) == 4 &&
         container.write(text) == text.size();
  if (!good) {
    file.cancelWriting();
    ThrowWriteError(file, path);
  }
  container.SetCompressed(true);
  try {
    CArchive ar(&container, CArchive::store);
    const QByteArray block(kLeadingBlockBytes, '\0');
    ar.Write(block.constData(), block.size());
    writeContents(ar);
    ar.Close();
  } catch (...) {
    file.cancelWriting();
    throw;
  }
  if (!container.Finish()) {
    file.cancelWriting();
    ThrowWriteError(file, path);
  }
  container.close();
  if (!file.commit())
    ThrowWriteError(file, path);
}

}  // namespace

QByteArray CVantroDoc::GetWriterText(const QString& path) {
  return NativeWriterText(QFileInfo(path).fileName());
}

bool CVantroDoc::WriteNativeFile(const QString& path, int type, ComponentDefList& definitions,
                                 CDrawObjectPtrArray* objects, std::vector<CDrawObjectPtrArray>& tabArrays,
                                 const QStringList& tabNames, const QStringList& tabConfigs) {
  if (type < 14 && !CheckLeadersForOldVersion(type))
    return false;
  if (!CheckFileName(path))
    return false;
  if (HasTabSectionTypeByte(type) && qsizetype(tabArrays.size()) < tabNames.size())
    throw CInvalidArgException(QStringLiteral("tab arrays"));
  const bool ownCopy = !m_workingCopy && !m_clipboardCopy;
  const CFRect extents = objects ? GetObjectsExtents(*objects) : GetLiveExtents();
  const NativeType kind = ClassifyNativeType(type);
  const int schema = kind.schema > 0 ? kind.schema : kOwnVersion;
  if (type == kOwnDrawingType && ownCopy)
    VersionControlStep(path);

  TablesWriteInput input;
  if (IsDrawingTypeByte(type)) {
    CDrawObjectArray* layout = &GetObjects();
    input.objects = layout;
    input.definitions = &definitions;
    input.linetypes = &GetDrawObjectContext().GetLinetypeMgr();
    input.tabNames = tabNames;
    input.tabConfigs = tabConfigs;
    input.settingsText = GetDrawingSettingsText();
    if (!m_workingCopy)
      input.fonts = CollectFonts();
    input.clipboardCopy = m_clipboardCopy;
  }

  // Tab i of the file is the drawing's layout tab i.
  const std::vector<int> layouts = GetLayoutTabs();
  const int previousVersion = m_fileVersion;
  m_fileVersion = schema;
  try {
    WriteContainer(path, CZQDHeader(type, extents, 0), GetWriterText(path), [&](CArchive& ar) {
      if (IsDrawingTypeByte(type))
        WriteTablesSection(ar, GetTables(), input);
      ComponentDefList::SerializeDefs(definitions, ar, schema);
      if (objects && type != kFontType)
        objects->SerializeObjects(ar, schema);
      if (HasTabSectionTypeByte(type)) {
        ar << qint32(tabNames.size());
        for (qsizetype i = 0; i < tabNames.size(); ++i) {
          QString name = tabNames[i];
          const bool disabled =
              i < qsizetype(layouts.size()) && GetDrawingTabs().GetLayoutDisabled(layouts[size_t(i)]) != 0;
          if (disabled && schema >= kFirstSchemaWithDisabledTabs)
            name += QLatin1String(kDisabledSuffix);
          ar << name;
          tabArrays[size_t(i)].SerializeObjects(ar, schema);
        }
      }
    });
  } catch (...) {
    m_fileVersion = previousVersion;
    throw;
  }
  m_fileVersion = previousVersion;

  if (type == kOwnDrawingType && ownCopy)
    VersionControlStep(path);
  return true;
}

bool CVantroDoc::WriteNativeFileNoTabs(const QString& path, int type, ComponentDefList& definitions,
                                       CDrawObjectPtrArray* objects) {
  std::vector<CDrawObjectPtrArray> noTabs;
  return WriteNativeFile(path, type, definitions, objects, noTabs, {}, {});
}

bool CVantroDoc::WriteComponentFile(const QString& path, int type, ComponentDefList& definitions) {
  if (!CheckFileName(path))
    return false;
  const int schema = type == kFontType ? 1 : kOwnVersion;
  const int previousVersion = m_fileVersion;
  m_fileVersion = schema;
  try {
    WriteContainer(path, CZQDHeader(type, GetLiveExtents(), 0), m_storedText,
                   [&](CArchive& ar) { ComponentDefList::SerializeDefs(definitions, ar, schema); });
  } catch (...) {
    m_fileVersion = previousVersion;
    throw;
  }
  m_fileVersion = previousVersion;
  return true;
}

bool CVantroDoc::SaveComponentFile(const QString& path) {
  const CComponentDefinition* definition = m_definitions.Find(QFileInfo(path).completeBaseName());
  if (!definition)
    return false;
  // Nested definitions join it once component placements can name them.
  ComponentDefList list;
  list.Add(std::make_unique<CComponentDefinition>(*definition));
  return WriteComponentFile(path, kOwnComponentType, list);
}

bool CVantroDoc::SaveFontFile(const QString& path) {
  const QString font = QFileInfo(path).completeBaseName().toUpper();
  ComponentDefList characters;
  for (const ComponentDefList* list : {&m_definitions, &m_fontCharacters}) {
    for (const auto& definition : *list) {
      const QString& name = definition->GetName();
      if (name.size() != font.size() + 3 || !name.startsWith(font, Qt::CaseInsensitive))
        continue;
      const QString digits = name.right(3);
      bool ok = false;
      const int code = digits.toInt(&ok);
      if (ok && digits[0].isDigit() && code >= 0 && code <= 255)
        characters.Add(std::make_unique<CComponentDefinition>(*definition));
    }
  }
  if (characters.IsEmpty()) {
    tv::MessageBox(QStringLiteral("Font %1 not saved - no character definitions found\n\nNote: Font name must match "
                                  "the character definition names")
                       .arg(font));
    return false;
  }
  if (!WriteComponentFile(path, kFontType, characters))
    return false;
  tv::MessageBox(QStringLiteral("Font saved to: %1.zqf  \n\n%2 character definitions")
                     .arg(GetFontPath() + font)
                     .arg(characters.GetSize()));
  return true;
}
