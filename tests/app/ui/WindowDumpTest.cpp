// Window dumps as the X tools write them: 32 bits a pixel, and 24 bits packed
// into rows padded to four bytes a pixel (what a dump of a whole 24-bit screen
// holds). Read as 32 bits, the packed rows put every pixel at three quarters
// of its column.
#include "support/XSession.h"

#include <QtEndian>

#include <gtest/gtest.h>

namespace window_dump_test {

struct DumpPixel {
  quint32 value = 0xffffff;  // as the masks place the channels
  bool msbFirst = false;
  quint32 red = 0xff0000;
  quint32 green = 0x00ff00;
  quint32 blue = 0x0000ff;
};

// A dump of a width by 2 window, black with one pixel of the given value at (column, 1).
QByteArray Dump(int width, int bitsPerPixel, int bytesPerLine, int column, const DumpPixel& pixel = {}) {
  constexpr int kFields = 25;
  QByteArray header(kFields * 4, '\0');
  const auto set = [&header](int field, quint32 value) { qToBigEndian(value, header.data() + 4 * field); };
  set(0, kFields * 4);  // header size, no window name
  set(1, 7);            // version
  set(2, 2);            // ZPixmap
  set(3, 24);           // depth
  set(4, quint32(width));
  set(5, 2);
  set(7, pixel.msbFirst ? 1 : 0);  // byte order
  set(11, quint32(bitsPerPixel));
  set(12, quint32(bytesPerLine));
  set(14, pixel.red);
  set(15, pixel.green);
  set(16, pixel.blue);
  set(19, 0);  // no colour map entries
  QByteArray pixels(bytesPerLine * 2, '\0');
  const int bytes = bitsPerPixel / 8;
  for (int i = 0; i < bytes; ++i) {
    const int shift = 8 * (pixel.msbFirst ? bytes - 1 - i : i);
    pixels[bytesPerLine + column * bytes + i] = char((pixel.value >> shift) & 0xff);
  }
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

// Each channel is taken by its mask, in either byte order, and only the one
// pixel is coloured.
TEST(WindowDump, ChannelsComeFromTheirMasksInEitherByteOrder) {
  struct Case {
    const char* what;
    int bitsPerPixel;
    DumpPixel pixel;
    QRgb expected;
  };
  const Case cases[] = {
      {"32 bits, least significant byte first", 32, {0x123456, false}, qRgb(0x12, 0x34, 0x56)},
      {"32 bits, most significant byte first", 32, {0x123456, true}, qRgb(0x12, 0x34, 0x56)},
      {"24 bits, least significant byte first", 24, {0x123456, false}, qRgb(0x12, 0x34, 0x56)},
      {"24 bits, most significant byte first", 24, {0x123456, true}, qRgb(0x12, 0x34, 0x56)},
      {"blue in the high byte", 32, {0x123456, false, 0x0000ff, 0x00ff00, 0xff0000}, qRgb(0x56, 0x34, 0x12)},
      {"channels above the low bytes", 32, {0xab123400, true, 0xff000000, 0x00ff0000, 0x0000ff00},
       qRgb(0xab, 0x12, 0x34)},
      {"a channel without a mask is dark", 32, {0x123456, false, 0xff0000, 0, 0x0000ff}, qRgb(0x12, 0, 0x56)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int width = 5;
    const QImage image =
        XSession::ReadWindowDump(Dump(width, c.bitsPerPixel, width * c.bitsPerPixel / 8, 3, c.pixel));
    ASSERT_EQ(image.size(), QSize(width, 2));
    for (int y = 0; y < 2; ++y) {
      for (int x = 0; x < width; ++x)
        EXPECT_EQ(image.pixel(x, y), x == 3 && y == 1 ? c.expected : qRgb(0, 0, 0)) << x << "," << y;
    }
  }
}

}  // namespace window_dump_test
