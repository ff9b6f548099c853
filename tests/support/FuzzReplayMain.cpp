// Runs a fuzz target once on each input kept for it (the files of the folders
// named on the command line), as the fuzzer runs it, in the test build: an
// input that once found a fault must pass there with every sanitizer on.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstddef>
#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
// Not every target has one.
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

int main(int argc, char** argv) {
  if (LLVMFuzzerInitialize)
    LLVMFuzzerInitialize(&argc, &argv);
  int replayed = 0;
  for (int i = 1; i < argc; ++i) {
    const QDir folder(QString::fromLocal8Bit(argv[i]));
    for (const QFileInfo& input : folder.entryInfoList(QDir::Files, QDir::Name)) {
      QFile file(input.filePath());
      if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "fuzz replay: %s cannot be read\n", qPrintable(input.filePath()));
        return 1;
      }
      const QByteArray bytes = file.readAll();
      std::fprintf(stderr, "fuzz replay: %s (%lld bytes)\n", qPrintable(input.fileName()),
                   static_cast<long long>(bytes.size()));
      LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));
      ++replayed;
    }
  }
  // A replay of nothing would pass whatever the target does.
  if (replayed == 0) {
    std::fprintf(stderr, "fuzz replay: no inputs\n");
    return 1;
  }
  std::fprintf(stderr, "fuzz replay: %d inputs\n", replayed);
  return 0;
}
