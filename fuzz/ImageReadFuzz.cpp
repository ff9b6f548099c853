// Reads arbitrary bytes as every kind of picture the wrapper reads (by
// content, and forced to each kind): any input must end in a picture or an
// error code within the pixel limit, never a crash or a huge allocation.
#include "images/CISImageEx.h"

#include <QGuiApplication>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static int argc = 1;
  static char name[] = "ImageReadFuzz";
  static char* argv[] = {name, nullptr};
  static QGuiApplication* application = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QGuiApplication(argc, argv);
  }();
  (void)application;
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  CISImageEx image;
  image.ReadImageMemory(bytes);
  for (int kind = ImageKind::kJpeg; kind < ImageKind::kNone; ++kind) {
    image.ReadImageMemory(bytes, kind, 0);
    image.ReadImageMemory(bytes, kind, 1);
  }
  return 0;
}
