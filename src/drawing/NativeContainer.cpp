// Whole native containers read into memory and written through a temporary
// file, on the shared container and header.
#include "drawing/NativeContainer.h"

#include "platform/CompressedFile.h"
#include "platform/Exceptions.h"

#include <QFile>
#include <QSaveFile>
#include <QtEndian>

namespace {

constexpr int kInvalidDrawing = 6;
constexpr qint64 kChunk = 64 * 1024;

[[noreturn]] void Damaged(const QString& path) { throw CVTDException(kInvalidDrawing, path); }

}  // namespace

NativeContainerContents ReadNativeContainer(const QString& path, qint64 maxContents) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    throw CFileException(file.exists() ? CFileException::accessDenied : CFileException::fileNotFound, path);
  CCompressedFile container;
  if (!container.OpenForRead(&file) || !container.IsGood() || container.IsPlain())
    Damaged(path);
  NativeContainerContents result;
  container.SetCompressed(false);
  if (!result.header.Read(container) || !result.header.IsNative() ||
      ClassifyNativeType(result.header.GetType()).kind == NativeKind::invalid)
    Damaged(path);
  char length[4];
  if (container.read(length, 4) != 4)
    Damaged(path);
  const qint32 textLength = qFromLittleEndian<qint32>(length);
  if (textLength < 0 || textLength > file.size())
    Damaged(path);
  result.writerText = container.read(textLength);
  if (result.writerText.size() != textLength)
    Damaged(path);
  container.SetCompressed(true);
  for (;;) {
    const QByteArray chunk = container.read(kChunk);
    if (!container.IsGood())
      Damaged(path);
    if (chunk.isEmpty())
      break;
    if (result.contents.size() + chunk.size() > maxContents)
      Damaged(path);
    result.contents += chunk;
  }
  if (!container.Finish())
    Damaged(path);
  return result;
}

void WriteNativeContainer(const QString& path, const CZQDHeader& header, const QByteArray& writerText,
                          const QByteArray& contents) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly))
    throw CFileException(CFileException::accessDenied, path);
  CCompressedFile container;
  bool good = container.OpenForWrite(&file);
  container.SetCompressed(false);
  char length[4];
  qToLittleEndian<qint32>(qint32(writerText.size()), length);
  good = good && header.Write(container) && container.write(length, 4) == 4 &&
         container.write(writerText) == writerText.size();
  container.SetCompressed(true);
  good = good && container.write(contents) == contents.size() && container.Finish();
  container.close();
  if (!good) {
    file.cancelWriting();
    throw CFileException(CFileException::diskFull, path);
  }
  if (!file.commit())
    throw CFileException(CFileException::hardIO, path);
}
