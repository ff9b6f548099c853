// Reads arbitrary bytes as a native file: any input must end in read content
// or the reader's failed result, never a crash, a hang, a leak or an
// allocation the input cannot back. The reader is called as it is, with no
// document. Inputs are framed as real files
// (container, header and writer text) unless the first byte is odd, so the
// fuzzer reaches the contents quickly; a seed is any saved drawing.
//
// Bits 1-2 of the first byte choose the road the contents take: inflated at
// once, streamed as contents above the whole-contents limit are, or (framed
// inputs) deflated in the writer's 1 MiB pieces past the size from which the
// reader inflates them on helper threads, with or without the pieces' pages
// recycled under the object list (a file written in pieces, raw, is recycled
// on that road too).
#include "FuzzEnvironment.h"
#include "SeedDrawings.h"
#include "drawing/NativeDrawingFile.h"
#include "entities/DrawObjectContext.h"
#include "platform/CompressedFile.h"
#include "platform/MessageBoxService.h"
#include "util/NativeContainer.h"
#include "util/NativeHeader.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>

namespace {

struct Environment {
  Environment() {
    tv::InstallMessageBoxService(&boxes);
    SetDrawObjectContext(&context);
  }
  fuzz::DefaultAnswers boxes;
  TestDrawObjectContext context;
  QTemporaryDir folder;
};

Environment& TheEnvironment() {
  static Environment environment;
  return environment;
}

enum Road : int { kWhole, kStreamed, kPieces, kRecycledPieces };

QByteArray Framed(const QByteArray& contents, int type) {
  QByteArray bytes;
  QBuffer target(&bytes);
  target.open(QIODevice::WriteOnly);
  CCompressedFile file;
  file.OpenForWrite(&target);
  file.SetCompressed(false);
  CZQDHeader(type, CFRect(), 0).Write(file);
  file.write(QByteArray(4, '\0'));
  file.SetCompressed(true);
  file.write(contents);
  file.Finish();
  return bytes;
}

// The contents, then zeros past the size from which they go out in pieces,
// deflated as the writer deflates them.
QByteArray FramedInPieces(const QByteArray& contents, int type) {
  constexpr qsizetype kPieced = NativeContentsDeflater::kWholeContents + 2 * NativeContentsDeflater::kPieceSize + 1;
  QByteArray bytes;
  QBuffer target(&bytes);
  target.open(QIODevice::WriteOnly);
  static constexpr unsigned char kMemberHeader[kNativeMemberHeaderSize] = {0x1F, 0x8B, 0x08, 0, 0, 0, 0, 0, 0, 0x0B};
  target.write(reinterpret_cast<const char*>(kMemberHeader), sizeof kMemberHeader);
  CZQDHeader(type, CFRect(), 0).Write(target);
  target.write(QByteArray(4, '\0'));
  NativeContentsDeflater deflater(&target);
  deflater.open(QIODevice::WriteOnly);
  deflater.write(contents);
  if (contents.size() < kPieced)
    deflater.write(QByteArray(kPieced - contents.size(), '\0'));
  if (!deflater.Finish())
    std::abort();
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Environment& environment = TheEnvironment();
  fuzz::VersionHost host(environment.context.Document());
  (void)fuzz::ReadSeedDrawingsWhole(host);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Environment& environment = TheEnvironment();
  if (size < 2)
    return 0;
  const QByteArray rest(reinterpret_cast<const char*>(data + 2), qsizetype(size - 2));
  // Drawing types with their versions, and the component type of version 11.
  static const int kTypes[] = {1, 6, 8, 10, 12, 14, 16, 20, 22, 24, 26, 27, 5};
  const int type = kTypes[data[1] % std::size(kTypes)];
  const bool raw = (data[0] & 1) != 0;
  const int road = (data[0] >> 1) & 3;
  const QByteArray bytes = raw ? rest : road >= kPieces ? FramedInPieces(rest, type) : Framed(rest, type);

  const QString path = environment.folder.filePath(QStringLiteral("fuzz.zqd"));
  {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
      return 0;
  }
  // The reader answers every fault in its result; an exception escaping it is a fault of its own.
  NativeFileContent content;
  fuzz::VersionHost host(environment.context.Document());
  NativeReadOptions options;
  options.host = &host;
  if (road == kStreamed)
    options.maxWholeContents = 0;
  if (road == kRecycledPieces)
    options.recycleContentsFrom = 0;
  const FileResult result = ReadNativeFile(path, content, options);
  if (!result.ok && result.errors.empty())
    __builtin_trap();
  return 0;
}
