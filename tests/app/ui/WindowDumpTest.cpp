// Window dumps as the X tools write them: 32 bits a pixel, and 24 bits packed
// into rows padded to four bytes a pixel (what a dump of a whole 24-bit screen
// holds). Read as 32 bits, the packed rows put every pixel at three quarters
// of its column.
#include "support/XSession.h"

#include <QtEndian>

#include <gtest/gtest.h>

namespace window_dump_test {

// A dump of a width by 2 window, black with one white pixel at (column, 1).
QByteArray Dump(int width, int bitsPerPixel, int bytesPerLine, int column) {
  constexpr int kFields = 25;
  QByteArray header(kFields * 4, '\0');
  const auto set = [&header](int field, quint32 value) { qToBigEndian(value, header.data() + 4 * field); };
  set(0, kFields * 4);  // header size, no window name
  set(1, 7);            // version
  set(2, 2);            // ZPixmap
  set(3, 24);           // depth
  set(4, quint32(width));
  set(5, 2);
  set(7, 0);  // least significant byte first
  set(11, quint32(bitsPerPixel));
  set(12, quint32(bytesPerLine));
  set(14, 0xff0000);
  set(15, 0x00ff00);
  set(16, 0x0000ff);
  set(19, 0);  // no colour map entries
  QByteArray pixels(bytesPerLine * 2, '\0');
  for (int i = 0; i < bitsPerPixel / 8; ++i)
    pixels[bytesPerLine + column * (bitsPerPixel / 8) + i] = char(0xff);
  return header + pixels;
}

TEST(WindowDump, PixelsStayInTheirColumnWhateverTheirSize) {
  struct Case {
    const char* what;
    int bitsPerPixel;
    int bytesPerLine;
  };
  const Case cases[] = {
      {"32 bits a pixel", 32, 40 * 4},
      {"24 bits packed, rows padded", 24, 40 * 4},
      {"24 bits packed, rows tight", 24, 40 * 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QImage image = XSession::ReadWindowDump(Dump(40, c.bitsPerPixel, c.bytesPerLine, 20));
    ASSERT_EQ(image.size(), QSize(40, 2));
    EXPECT_EQ(image.pixel(20, 1), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(15, 1), qRgb(0, 0, 0)) << "not at three quarters of its column";
  }
  EXPECT_TRUE(XSession::ReadWindowDump(Dump(40, 24, 40 * 3 - 1, 20)).isNull())
      << "rows shorter than the pixels";
}

}  // namespace window_dump_test
