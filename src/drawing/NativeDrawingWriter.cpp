// The native writer: drawings (tables, definitions, entities and layouts) and
// component and font files, each through a temporary file that replaces the
// target only when it was written whole. It shows nothing: a refused name or
// a failed file is its result.
#include "drawing/NativeDrawingFile.h"

#include "drawing/DrawingFileKind.h"
#include "entities/CDrawObject.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"
#include "util/NativeContainer.h"
#include "util/NativeHeader.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QScopeGuard>
#include <QtEndian>

#include <algorithm>
#include <cerrno>
#include <functional>

namespace {

constexpr int kLeadingBlockBytes = 256;
constexpr int kFirstSchemaWithDisabledTabs = 10;
constexpr int kMemoryArchiveBuffer = 64 * 1024;

// osError is errno right after the failed call: it tells a full disk from a
// file-size limit; a target that may not be replaced is asked of the file system.
[[noreturn]] void ThrowWriteError(const QSaveFile& file, const QString& path, int osError) {
  throw CFileException::WriteFailure(path, osError, file.error() == QFileDevice::OpenError);
}

// Thrown when the caller's question declined to replace the target.
struct ReplaceDeclined {};

// Header, writer text, the 256-byte block and then the contents into a
// temporary file in the target's folder, which then replaces the target. The
// contents are deflated as they are written (NativeContentsDeflater): a
// drawing's contents are never held whole. mayReplace, when set, is asked
// before the new file replaces the target.
void WriteContainer(const QString& path, const CZQDHeader& header, const QByteArray& text,
                    const std::function<bool()>& mayReplace,
                    const std::function<void(CArchive&)>& writeContents) {
  QSaveFile file(path);
  errno = 0;
  // Unbuffered: a write cut short (a full disk, a size limit) is seen at the
  // write, whereas a buffered one is flushed at the commit, which then takes a
  // truncated file over the old one.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
    ThrowWriteError(file, path, errno);
  static constexpr unsigned char kMemberHeader[kNativeMemberHeaderSize] = {0x1F, 0x8B, 0x08, 0x00, 0x00,
                                                                           0x00, 0x00, 0x00, 0x00, 0x0B};
  char length[4];
  qToLittleEndian<qint32>(qint32(text.size()), length);
  errno = 0;
  const bool good = file.write(reinterpret_cast<const char*>(kMemberHeader), sizeof kMemberHeader) ==
                        qint64(sizeof kMemberHeader) &&
                    header.Write(file) && file.write(length, 4) == 4 && file.write(text) == text.size();
  if (!good) {
    const int osError = errno;
    file.cancelWriting();
    ThrowWriteError(file, path, osError);
  }
  // A write the file refused is told as the file's failure, whichever part
  // of the contents it came in.
  const auto refused = [&](int osError) {
    file.cancelWriting();
    ThrowWriteError(file, path, std::max(osError, 0));
  };
  {
    NativeContentsDeflater deflater(&file);
    try {
      CArchive ar(&deflater, CArchive::store, kMemoryArchiveBuffer);
      const QByteArray block(kLeadingBlockBytes, '\0');
      ar.Write(block.constData(), block.size());
      writeContents(ar);
      ar.Close();
    } catch (const CFileException&) {
      deflater.RaiseFault();
      if (deflater.TargetError() >= 0)
        refused(deflater.TargetError());
      throw;
    }
    if (!deflater.Finish())
      refused(deflater.TargetError());
  }
  // Asked this late so that nothing can change the target between the answer and the rename.
  if (mayReplace && !mayReplace()) {
    file.cancelWriting();
    throw ReplaceDeclined();
  }
  errno = 0;
  if (!file.commit())
    ThrowWriteError(file, path, errno);
}

}  // namespace

QString NativeFileNameProblem(const QString& path) {
  const QString name = QFileInfo(path).fileName();
  static const QString kForbidden = QStringLiteral("\\/:*?\"<>|");
  for (const QChar c : name) {
    if (kForbidden.contains(c))
      return QStringLiteral("Invalid character in Filename: ") + name;
  }
  return {};
}

FileResult WriteNativeFile(const QString& path, NativeWriteInput& input) {
  FileResult result;
  if (const QString problem = NativeFileNameProblem(path); !problem.isEmpty()) {
    result.Fail(problem);
    return result;
  }
  const int type = input.type;
  // A failed write leaves the old file as it was: the user learns it.
  const bool replacing = QFileInfo::exists(path);
  const bool tabSection = HasTabSectionTypeByte(type);
  if (tabSection && (!input.tabArrays || qsizetype(input.tabArrays->size()) < input.tabNames.size()))
    throw CInvalidArgException(QStringLiteral("tab arrays"));
  const NativeType kind = ClassifyNativeType(type);
  const int schema = kind.schema > 0 ? kind.schema : kNativeOwnVersion;
  if (input.host)
    input.host->BeginFileAccess(schema, nullptr);
  const auto end = qScopeGuard([&] {
    if (input.host)
      input.host->EndFileAccess();
  });
  const CZQDHeader header(type, input.extents, 0);
  try {
    WriteContainer(path, header, input.writerText, input.mayReplace, [&](CArchive& ar) {
      if (IsDrawingTypeByte(type) && input.tables)
        WriteTablesSection(ar, *input.tables, input.tablesInput);
      if (input.usedDefinitions) {
        ComponentDefList::WriteDefs(ar, *input.usedDefinitions, schema);
      } else if (input.definitions) {
        ComponentDefList::SerializeDefs(*input.definitions, ar, schema);
      } else {
        ComponentDefList none;
        ComponentDefList::SerializeDefs(none, ar, schema);
      }
      if (input.objects && kind.kind != NativeKind::font) {
        input.objects->SerializeObjects(ar, schema);
        result.objects = input.objects->GetStoredCount();
      }
      if (tabSection) {
        ar << qint32(input.tabNames.size());
        for (qsizetype i = 0; i < input.tabNames.size(); ++i) {
          QString name = input.tabNames[i];
          const bool disabled = size_t(i) < input.tabDisabled.size() && input.tabDisabled[size_t(i)];
          if (disabled && schema >= kFirstSchemaWithDisabledTabs)
            name += QLatin1String(kDisabledLayoutSuffix);
          ar << name;
          (*input.tabArrays)[size_t(i)].SerializeObjects(ar, schema);
        }
      }
    });
  } catch (const ReplaceDeclined&) {
    // The target stays, and the question has told the user so.
    result.ok = false;
  } catch (const CException& error) {
    const QString kept = !replacing              ? QStringLiteral("No file was written.")
                         : IsDrawingTypeByte(type) ? QStringLiteral("The drawing on disk is unchanged.")
                                                   : QStringLiteral("The file on disk is unchanged.");
    result.Fail(error.GetErrorMessage() + QStringLiteral("\n\n") + kept);
  }
  return result;
}
