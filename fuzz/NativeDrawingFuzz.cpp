// Reads arbitrary bytes as a native file: any input must end in read content
// or the reader's failed result, never a crash, a hang, a leak or an
// allocation the input cannot back. The reader is called as it is, with no
// document. Inputs are framed as real files
// (container, header and writer text) unless the first byte is odd, so the
// fuzzer reaches the contents quickly; a seed is any saved drawing.
#include "FuzzEnvironment.h"
#include "drawing/NativeDrawingFile.h"
#include "entities/DrawObjectContext.h"
#include "platform/CompressedFile.h"
#include "platform/MessageBoxService.h"
#include "util/NativeHeader.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>

namespace {

// The entities take the file's version from the current document: the
// headless one of the context, set for each file.
class VersionHost : public NativeFileHost {
public:
  explicit VersionHost(HeadlessDocument& document) : m_document(document) {}
  void BeginFileAccess(int schema, CLayerTable*) override { m_document.SetFileVersion(schema); }
  void EndFileAccess() override { m_document.SetFileVersion(11); }

private:
  HeadlessDocument& m_document;
};

struct Environment {
  Environment() {
    tv::InstallMessageBoxService(&boxes);
    SetDrawObjectContext(&context);
  }
  fuzz::DefaultAnswers boxes;
  TestDrawObjectContext context;
  QTemporaryDir folder;
};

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Environment environment;
  if (size < 2)
    return 0;
  const QByteArray rest(reinterpret_cast<const char*>(data + 2), qsizetype(size - 2));
  // Drawing types with their versions, and the component type of version 11.
  static const int kTypes[] = {1, 6, 8, 10, 12, 14, 16, 20, 22, 24, 26, 27, 5};
  const int type = kTypes[data[1] % std::size(kTypes)];
  const QByteArray bytes = (data[0] & 1) ? rest : Framed(rest, type);

  const QString path = environment.folder.filePath(QStringLiteral("fuzz.zqd"));
  {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
      return 0;
  }
  // The reader answers every fault in its result; an exception escaping it is a fault of its own.
  NativeFileContent content;
  VersionHost host(environment.context.Document());
  NativeReadOptions options;
  options.host = &host;
  const FileResult result = ReadNativeFile(path, content, options);
  if (!result.ok && result.errors.empty())
    __builtin_trap();
  return 0;
}
