// The image wrapper's reading and writing: kinds by extension and content,
// depths and palettes per kind, resolutions, TIFF pages, our PCX and PSD
// readers against pictures written here, and every kind of bad input
// refused with its text and no picture (crafted headers before allocation).
#include "images/CISImageEx.h"

#include "images/ImageTestFiles.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace cisimageex_test {

using namespace image_test_files;

// Alpha is forced to 0xFF so that a pixel from a format without alpha compares equal to one with
// it; callers mask the expected side the same way or rely on Pattern giving opaque pixels.
// QImage::pixel looks an indexed pixel up in its colour table, so 8-bit pictures are compared by
// colour and not by index.
QRgb PixelOf(const CISImageEx& image, int x, int y) {
  return image.ToQImage().pixel(x, y) | 0xFF000000u;
}

TEST(CISImageExKinds, ByExtension) {
  // The mixed-case names pin that case is ignored. The last row has its dot in a folder name:
  // "dir.png/file" has no extension of its own, so cutting at the last dot of the whole path would
  // wrongly answer PNG.
  const struct {
    const char* path;
    int kind;
  } cases[] = {
      {"a.bmp", ImageKind::kBmp},  {"b.WBMP", ImageKind::kWbmp}, {"c.wbm", ImageKind::kWbmp}, {"d.tga", ImageKind::kTga},
      {"e.JPEG", ImageKind::kJpeg}, {"f.jpg", ImageKind::kJpeg}, {"g.tif", ImageKind::kTiff}, {"h.TIFF", ImageKind::kTiff},
      {"i.pcx", ImageKind::kPcx},  {"j.gif", ImageKind::kGif},   {"k.png", ImageKind::kPng},  {"l.wmf", ImageKind::kWmf},
      {"m.emf", ImageKind::kEmf},  {"n.psd", ImageKind::kPsd},   {"noext", ImageKind::kNone}, {"o.txt", ImageKind::kNone},
      {"dir.png/file", ImageKind::kNone},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CISImageEx::GetTypeFromExtension(QString::fromLatin1(c.path)), c.kind) << c.path;
}

// The same file format leads to several kinds: a signature picks the family and the depth picks
// the member, so an Indexed8 BMP is kBmp8 and a Mono one kBmp1.
TEST(CISImageExKinds, ByContentRefinedByDepth) {
  QImage grey = Pattern(16, 8).convertToFormat(QImage::Format_Grayscale8);
  QImage indexed = Pattern(16, 8).convertToFormat(QImage::Format_Indexed8);
  QImage mono = Pattern(16, 8).convertToFormat(QImage::Format_Mono);
  // The GIF and PSD rows are a signature followed by zeros, so the kind must come from the first
  // bytes without a decodable picture behind them. In the PSD row the zeros also fill the colour
  // mode field, which is what makes it kPsd8 instead of kPsd.
  const struct {
    const char* name;
    QByteArray bytes;
    int kind;
  } cases[] = {
      {"jpeg", Encoded(Pattern(16, 8), "jpeg"), ImageKind::kJpeg},
      {"grey jpeg", Encoded(grey, "jpeg"), ImageKind::kJpegGrey},
      {"bmp", Encoded(Pattern(16, 8), "bmp"), ImageKind::kBmp},
      {"8-bit bmp", Encoded(indexed, "bmp"), ImageKind::kBmp8},
      {"1-bit bmp", Encoded(mono, "bmp"), ImageKind::kBmp1},
      {"png", Encoded(Pattern(16, 8), "png"), ImageKind::kPng},
      {"palette png", Encoded(indexed, "png"), ImageKind::kPng8},
      {"1-bit png", Encoded(mono, "png"), ImageKind::kPng1},
      {"tiff", Encoded(Pattern(16, 8), "tiff"), ImageKind::kTiff},
      {"gif signature", QByteArray("GIF89a") + QByteArray(20, '\0'), ImageKind::kGif},
      {"psd signature, bitmap mode", QByteArray("8BPS") + QByteArray(30, '\0'), ImageKind::kPsd8},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CISImageEx::GuessImageKind(c.bytes), c.kind) << c.name;
  // Bytes that say nothing: the name decides, else JPEG.
  EXPECT_EQ(CISImageEx::GuessImageKind(QByteArray(40, 'x'), QStringLiteral("a.gif")), ImageKind::kGif);
  EXPECT_EQ(CISImageEx::GuessImageKind(QByteArray(40, 'x')), ImageKind::kJpeg);
}

// Gives each test its own temporary folder, which goes away with the fixture, so file names may
// repeat between tests.
class CISImageExFiles : public ::testing::Test {
protected:
  // A fatal failure in SetUp keeps the test body from running, so no test writes into a folder
  // that was not created.
  void SetUp() override { ASSERT_TRUE(m_folder.isValid()); }
  // Returns the full path so that a call can stand inside a read. The check is an EXPECT because
  // ASSERT macros need a function returning void; after a failed write the path still comes back
  // and the read that follows fails too.
  QString Write(const QString& name, const QByteArray& bytes) {
    const QString path = m_folder.filePath(name);
    EXPECT_TRUE(WriteFile(path, bytes));
    return path;
  }
  QTemporaryDir m_folder;
};

TEST_F(CISImageExFiles, AJpegNamedOtherwiseIsFoundByContent) {
  // The extension .dat maps to no kind, so nothing but the bytes can lead to the JPEG reader.
  const QString path = Write(QStringLiteral("photo.dat"), Encoded(Pattern(32, 16), "jpeg", 95));
  CISImageEx image;
  ASSERT_EQ(image.ReadImageFile(path), ImageError::kNone);
  EXPECT_EQ(image.GetKind(), ImageKind::kJpeg);
  EXPECT_EQ(image.GetDepth(), 24);
  EXPECT_EQ(image.GetWidth(), 32);
  EXPECT_EQ(image.GetFileName(), path);
}

// The indexed rows are compared with the Indexed8 picture and not with the pattern, because
// reducing to a palette may already have changed colours before the file was encoded.
TEST_F(CISImageExFiles, LosslessKindsReadTheirPixelsDepthAndPalette) {
  const QImage pattern = Pattern(20, 10);
  const QImage indexed = pattern.convertToFormat(QImage::Format_Indexed8);
  const struct {
    const char* name;
    QByteArray bytes;
    int kind;
    int depth;
    QImage expected;
  } cases[] = {
      {"png", Encoded(pattern, "png"), ImageKind::kPng, 24, pattern},
      {"bmp", Encoded(pattern, "bmp"), ImageKind::kBmp, 24, pattern},
      {"8-bit bmp", Encoded(indexed, "bmp"), ImageKind::kBmp8, 8, indexed},
      {"palette png", Encoded(indexed, "png"), ImageKind::kPng8, 8, indexed},
      {"tiff", Encoded(pattern, "tiff"), ImageKind::kTiff, 24, pattern},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CISImageEx image;
    // Stops this test on a failed read, since the pixel loop below would otherwise ask for pixels
    // of a picture that is not there.
    ASSERT_EQ(image.ReadImageMemory(c.bytes), ImageError::kNone);
    EXPECT_EQ(image.GetKind(), c.kind);
    EXPECT_EQ(image.GetDepth(), c.depth);
    // A picture read from bytes has no path, and this fixed word stands in the file name's place.
    EXPECT_EQ(image.GetFileName(), QStringLiteral("memory"));
    // Width and height are fatal checks because the loops below use 20 and 10 as their bounds.
    ASSERT_EQ(image.GetWidth(), 20);
    ASSERT_EQ(image.GetHeight(), 10);
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 20; ++x)
        ASSERT_EQ(PixelOf(image, x, y), c.expected.pixel(x, y) | 0xFF000000u) << x << "," << y;
  }
}

// Goes through the grey kind twice: the first read must give 8 bits with a palette, and the file
// written from it must again be recognised as grey, which a colour JPEG with grey pixels would not
// be.
TEST_F(CISImageExFiles, GreyJpegReadsWithTheGreyRampAndWritesBackGrey) {
  const QImage grey = Pattern(16, 16).convertToFormat(QImage::Format_Grayscale8);
  CISImageEx image;
  ASSERT_EQ(image.ReadImageMemory(Encoded(grey, "jpeg", 95)), ImageError::kNone);
  EXPECT_EQ(image.GetKind(), ImageKind::kJpegGrey);
  ASSERT_EQ(image.GetDepth(), 8);
  const QList<QRgb> palette = image.GetPalette();
  ASSERT_EQ(palette.size(), 256);
  // Entry i has to be the grey level i, so that an 8-bit pixel value is its own brightness; a
  // shifted or reversed ramp would change the picture although the indices were right.
  for (int i = 0; i < 256; ++i)
    ASSERT_EQ(palette[i], qRgb(i, i, i));
  const QString path = m_folder.filePath(QStringLiteral("back.jpg"));
  ASSERT_EQ(image.WriteImageFile(path, ImageKind::kJpegGrey), ImageError::kNone);
  CISImageEx again;
  ASSERT_EQ(again.ReadImageFile(path), ImageError::kNone);
  EXPECT_EQ(again.GetKind(), ImageKind::kJpegGrey);
}

TEST_F(CISImageExFiles, JpegResolutionCarriesOverToPngAsPixelsPerMetre) {
  QImage pattern = Pattern(16, 16);
  // Qt keeps resolution as whole dots per metre: 300 / 0.0254 = 11811.02, rounded to 11811. Turned
  // back into inches that is 299.9995, so the 300.0 expected below relies on the JPEG holding a
  // whole number of dots per inch.
  pattern.setDotsPerMeterX(qRound(300 / 0.0254));
  pattern.setDotsPerMeterY(qRound(300 / 0.0254));
  CISImageEx image;
  ASSERT_EQ(image.ReadImageMemory(Encoded(pattern, "jpeg")), ImageError::kNone);
  EXPECT_EQ(image.GetReadResolutionX(), 300.0);
  // The unit codes match TIFF's: 2 is per inch here, and 3 is per centimetre for the PNG below.
  EXPECT_EQ(image.GetReadResolutionUnit(), 2);
  const QString path = m_folder.filePath(QStringLiteral("out.png"));
  ASSERT_EQ(image.WriteImageFile(path), ImageError::kNone);
  // The 300 per inch that was read must be converted on writing, giving 11811 per metre; copying
  // the number unchanged would store 300.
  EXPECT_EQ(QImage(path).dotsPerMeterX(), 11811);
  CISImageEx png;
  ASSERT_EQ(png.ReadImageFile(path), ImageError::kNone);
  EXPECT_EQ(png.GetReadResolutionUnit(), 3);
  // PNG's 11811 per metre is reported per centimetre: 11811 / 100 = 118.11.
  EXPECT_NEAR(png.GetReadResolutionX(), 118.11, 1e-9);
}

TEST_F(CISImageExFiles, TiffPagesAreReadOneByOne) {
  const QString path = m_folder.filePath(QStringLiteral("pages.tif"));
  // The pages differ in size and in Pattern's last argument, so a reader that returns the wrong
  // page is noticed by width as well as by pixels.
  ASSERT_TRUE(WriteTiffPages(path, {Pattern(12, 6, 0), Pattern(10, 8, 17)}));
  CISImageEx image;
  // Page numbers start at 0, so 1 is the second and last page of this file.
  ASSERT_EQ(image.ReadImageFile(path, ImageKind::kNone, 1), ImageError::kNone);
  EXPECT_EQ(image.GetPage(), 1);
  EXPECT_EQ(image.GetWidth(), 10);
  EXPECT_EQ(image.GetTIFFPageCount(), 2);
  // Row 7 exists in the second page alone, as the first has 6 rows.
  EXPECT_EQ(PixelOf(image, 0, 7), Pattern(10, 8, 17).pixel(0, 7));
  // A page past the last one is refused.
  EXPECT_EQ(image.ReadImageFile(path, ImageKind::kNone, 2), ImageError::kInvalidTiff);
  // The same object held page 1 a moment ago, so this also pins that a failed read drops the
  // earlier picture.
  EXPECT_FALSE(image.HasPixels());
}

TEST_F(CISImageExFiles, FaxTiffIsStretchedToSquarePixels) {
  const struct {
    float x;
    float y;
    // For 204 x 98 dots per inch a pixel is about twice as tall as it is wide: 98 / 204 = 0.480,
    // and 40 / 0.480 = 83.3, cut to 83 rows. For 300 x 250 the ratio is 0.833 and the 40 rows stay
    // as they are, so unequal resolutions alone do not cause stretching.
    int height;
  } cases[] = {{204.0F, 98.0F, int(40 / (98.0 / 204.0))}, {300.0F, 250.0F, 40}};
  for (const auto& c : cases) {
    const QString path = m_folder.filePath(QStringLiteral("fax.tif"));
    // Mode "w" starts the file anew, so the second case can use the same name as the first.
    TIFF* tiff = TIFFOpen(path.toLocal8Bit().constData(), "w");
    ASSERT_NE(tiff, nullptr);
    // RGB888 lays a row out as red, green, blue bytes, which is the layout the three 8-bit samples
    // declared below need.
    const QImage rgb = Pattern(30, 40).convertToFormat(QImage::Format_RGB888);
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, uint32_t(30));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, uint32_t(40));
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, uint16_t(3));
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, uint16_t(8));
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, uint16_t(PHOTOMETRIC_RGB));
    TIFFSetField(tiff, TIFFTAG_XRESOLUTION, c.x);
    TIFFSetField(tiff, TIFFTAG_YRESOLUTION, c.y);
    TIFFSetField(tiff, TIFFTAG_RESOLUTIONUNIT, uint16_t(RESUNIT_INCH));
    for (int y = 0; y < 40; ++y)
      TIFFWriteScanline(tiff, const_cast<uchar*>(rgb.constScanLine(y)), uint32_t(y), 0);
    // Closing writes the TIFF directory; before it the file on disk is not complete and the read
    // below would fail.
    TIFFClose(tiff);
    CISImageEx image;
    ASSERT_EQ(image.ReadImageFile(path), ImageError::kNone);
    EXPECT_EQ(image.GetWidth(), 30);
    EXPECT_EQ(image.GetHeight(), c.height) << c.y;
    EXPECT_EQ(image.GetReadResolutionUnit(), 2);
  }
}

// An 8-bit RLE PCX with its palette at the end, as our reader expects them.
QByteArray Pcx8(const QImage& indexed) {
  // The picture must be Format_Indexed8, because the rows are read as one index byte per pixel.
  // The 128 header bytes start as zeros, so fields not set here, such as the left and top edges,
  // are 0.
  QByteArray bytes(128, '\0');
  bytes[0] = 0x0A;
  bytes[1] = 5;
  bytes[2] = 1;
  bytes[3] = 8;
  // The header holds the last column and row, not the size: with the first ones at 0, a picture 13
  // wide stores 12.
  PutLittleEndian(bytes, 8, quint32(indexed.width() - 1), 2);
  PutLittleEndian(bytes, 10, quint32(indexed.height() - 1), 2);
  bytes[65] = 1;
  // Lines take an even number of bytes: 13 pixels give 14 bytes, the extra one written as 0. A
  // reader must skip it, or each following row would slip by one.
  const int lineBytes = indexed.width() + (indexed.width() & 1);
  PutLittleEndian(bytes, 66, quint32(lineBytes), 2);
  for (int y = 0; y < indexed.height(); ++y) {
    const uchar* row = indexed.constScanLine(y);
    // Runs start afresh on each line and stop at lineBytes, so none crosses into the next row. The
    // padding byte takes part in runs like a pixel.
    for (int x = 0; x < lineBytes;) {
      const uchar value = x < indexed.width() ? row[x] : 0;
      int run = 1;
      // A run ends at 63 because the count has six bits beside the two marker bits.
      while (x + run < lineBytes && run < 63 && (x + run < indexed.width() ? row[x + run] : 0) == value)
        ++run;
      // A byte with both top bits set means a count, so such a value needs a count even when it
      // stands alone: 0xC5 once becomes C1 C5. Three times 0x05 becomes C3 05, while a single 0x05
      // is written bare.
      if (run > 1 || (value & 0xC0) == 0xC0)
        bytes.append(char(0xC0 | run));
      bytes.append(char(value));
      x += run;
    }
  }
  // This marker byte comes before the 768 palette bytes, which must be the last bytes of the file.
  bytes.append(char(0x0C));
  for (int i = 0; i < 256; ++i) {
    // The palette has 256 entries whatever the picture uses; the unused ones are filled with black
    // so its length stays fixed.
    const QRgb c = i < indexed.colorCount() ? indexed.color(i) : 0;
    bytes.append(char(qRed(c))).append(char(qGreen(c))).append(char(qBlue(c)));
  }
  return bytes;
}

// A raw RGB PSD composite.
QByteArray PsdRgb(const QImage& image) {
  QByteArray bytes("8BPS");
  // With the four signature bytes this makes the 26-byte header; the fields below are big-endian,
  // with height before width.
  bytes.append(QByteArray(22, '\0'));
  PutBigEndian(bytes, 4, 1, 2);
  PutBigEndian(bytes, 12, 3, 2);
  PutBigEndian(bytes, 14, quint32(image.height()), 4);
  PutBigEndian(bytes, 18, quint32(image.width()), 4);
  PutBigEndian(bytes, 22, 8, 2);
  PutBigEndian(bytes, 24, 3, 2);
  bytes.append(QByteArray(12, '\0'));  // three empty sections
  bytes.append(QByteArray(2, '\0'));   // raw
  // Samples are stored by plane, all red, then all green, then all blue, so a 4 x 4 picture has 16
  // bytes of each and 48 in all.
  for (int channel = 0; channel < 3; ++channel)
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const QRgb c = image.pixel(x, y);
        bytes.append(char(channel == 0 ? qRed(c) : channel == 1 ? qGreen(c) : qBlue(c)));
      }
  return bytes;
}

TEST_F(CISImageExFiles, OwnReadersReadPcxAndPsd) {
  // The odd width makes the PCX lines carry a padding byte, so the pixel comparison below also
  // covers skipping it.
  const QImage indexed = Pattern(13, 7).convertToFormat(QImage::Format_Indexed8);
  CISImageEx pcx;
  ASSERT_EQ(pcx.ReadImageFile(Write(QStringLiteral("a.pcx"), Pcx8(indexed))), ImageError::kNone);
  EXPECT_EQ(pcx.GetKind(), ImageKind::kPcx8);
  EXPECT_EQ(pcx.GetDepth(), 8);
  const QImage pattern = Pattern(9, 5);
  CISImageEx psd;
  ASSERT_EQ(psd.ReadImageFile(Write(QStringLiteral("b.psd"), PsdRgb(pattern))), ImageError::kNone);
  EXPECT_EQ(psd.GetKind(), ImageKind::kPsd);
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 13; ++x)
      ASSERT_EQ(PixelOf(pcx, x, y), indexed.pixel(x, y) | 0xFF000000u) << x << "," << y;
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 9; ++x)
      ASSERT_EQ(PixelOf(psd, x, y), pattern.pixel(x, y)) << x << "," << y;
}

TEST_F(CISImageExFiles, BadInputIsRefusedWithItsTextAndLeavesNoPicture) {
  QByteArray cutPng = Encoded(Pattern(64, 64), "png");
  cutPng.truncate(cutPng.size() / 2);
  QByteArray bigPcx = Pcx8(Pattern(4, 4).convertToFormat(QImage::Format_Indexed8));
  // 60000 is the last column and row, so the claim is 60001 x 60001 pixels; the line length at
  // offset 66 is raised to an even 60002 so that it agrees with the width.
  PutLittleEndian(bigPcx, 8, 60000, 2);
  PutLittleEndian(bigPcx, 10, 60000, 2);
  PutLittleEndian(bigPcx, 66, 60002, 2);
  QByteArray bigPsd = PsdRgb(Pattern(4, 4));
  PutBigEndian(bigPsd, 14, 200000, 4);
  PutBigEndian(bigPsd, 18, 200000, 4);
  // 9000 x 9000 is 81 million pixels, which gets past the size limit, so this case must fail for
  // another reason: the 48 sample bytes present are far fewer than the 243 million claimed.
  QByteArray smallPsdClaim = PsdRgb(Pattern(4, 4));
  PutBigEndian(smallPsdClaim, 14, 9000, 4);
  PutBigEndian(smallPsdClaim, 18, 9000, 4);
  QByteArray pcd(4096, '\0');
  // The signature lies 2048 bytes into the file. Seven bytes replace seven, so the length stays
  // 4096.
  pcd.replace(2048, 7, "PCD_IPI");
  QByteArray bigTiff;
  {
    const QString path = m_folder.filePath(QStringLiteral("big.tif"));
    TIFF* tiff = TIFFOpen(path.toLocal8Bit().constData(), "w");
    ASSERT_NE(tiff, nullptr);
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, uint32_t(1) << 20);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, uint32_t(1) << 20);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, uint16_t(1));
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, uint16_t(8));
    // With one row to a strip, the single scanline written below is a whole strip, while the
    // header still claims 2^20 rows of 2^20 bytes.
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, uint32_t(1));
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, uint16_t(PHOTOMETRIC_MINISBLACK));
    std::vector<uchar> row(size_t(1) << 20, 0);
    TIFFWriteScanline(tiff, row.data(), 0, 0);
    TIFFClose(tiff);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    bigTiff = file.readAll();
  }
  // The BMP rows sit on both sides of the limit: 16000 x 16000 is 256 million pixels and too
  // large, while 8000 x 8000 is 64 million and fails for its missing rows. Empty input ends in the
  // JPEG code, in line with JPEG being the fallback kind when the bytes say nothing.
  const struct {
    const char* name;
    QByteArray bytes;
    int code;
    const char* text;
  } cases[] = {
      {"empty file", QByteArray(), ImageError::kBadJpg, "bad JPG file"},
      {"png cut in half", cutPng, ImageError::kBadPng, "bad PNG file"},
      {"png claiming 100000 x 100000", PngClaiming(100000, 100000), ImageError::kTooLarge,
       "the picture's size in its file header is too large to be read"},
      {"bmp claiming 16000 x 16000", BmpClaiming(16000, 16000), ImageError::kTooLarge,
       "the picture's size in its file header is too large to be read"},
      {"bmp claiming more rows than it holds", BmpClaiming(8000, 8000), ImageError::kBadBmp, "bad BMP file"},
      {"pcx claiming 60000 x 60000", bigPcx, ImageError::kTooLarge,
       "the picture's size in its file header is too large to be read"},
      {"psd claiming 200000 x 200000", bigPsd, ImageError::kTooLarge,
       "the picture's size in its file header is too large to be read"},
      {"psd claiming more than its bytes hold", smallPsdClaim, ImageError::kBadParam, "bad user param"},
      {"tiff claiming 2^20 x 2^20", bigTiff, ImageError::kTooLarge,
       "the picture's size in its file header is too large to be read"},
      {"pcd", pcd, ImageError::kNotSupported, "image format not supported"},
      {"wmf", QByteArray("\xD7\xCD\xC6\x9A", 4) + QByteArray(40, '\0'), ImageError::kMetafile,
       "metafile pictures cannot be read on this system yet"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CISImageEx image;
    // The object gets a picture first; without it, the check that no pixels remain would pass even
    // if a failed read left the old picture in place.
    ASSERT_EQ(image.Allocate(4, 4, 24), ImageError::kNone);
    EXPECT_EQ(image.ReadImageMemory(c.bytes), c.code);
    EXPECT_EQ(CISImageEx::GetErrorText(c.code), QString::fromUtf8(c.text));
    EXPECT_FALSE(image.HasPixels());
  }
  CISImageEx missing;
  EXPECT_EQ(missing.ReadImageFile(m_folder.filePath(QStringLiteral("none.png"))), ImageError::kFileOpen);
  EXPECT_EQ(missing.ReadImageFile(QString()), ImageError::kFileOpen);
  // A code without a text of its own still gives a message, with the number in it.
  EXPECT_EQ(CISImageEx::GetErrorText(99), QStringLiteral("Error #99!"));
}

// A BMP with a 40-byte header and bit-field masks (compression 3): 5-6-5 for
// 16 bits, 8-8-8 for 32; of the rows the header claims, the first `rows`
// (bottom-up, each padded to four bytes) are written.
QByteArray BitFieldBmp(const QImage& picture, int bits, int rows) {
  // 14 bytes of file header, 40 of info header and 12 for the three masks: the rows start at byte
  // 66.
  constexpr int kPixelsAt = 14 + 40 + 12;
  QByteArray bytes(kPixelsAt, '\0');
  bytes[0] = 'B';
  bytes[1] = 'M';
  PutLittleEndian(bytes, 10, kPixelsAt, 4);
  PutLittleEndian(bytes, 14, 40, 4);
  PutLittleEndian(bytes, 18, quint32(picture.width()), 4);
  // The header claims the picture's full height whatever `rows` is, which is how a file with
  // missing rows is made.
  PutLittleEndian(bytes, 22, quint32(picture.height()), 4);
  PutLittleEndian(bytes, 26, 1, 2);
  PutLittleEndian(bytes, 28, quint32(bits), 2);
  PutLittleEndian(bytes, 30, 3, 4);
  const bool wide = bits == 32;
  PutLittleEndian(bytes, 54, wide ? 0xFF0000u : 0xF800u, 4);
  PutLittleEndian(bytes, 58, wide ? 0x00FF00u : 0x07E0u, 4);
  PutLittleEndian(bytes, 62, wide ? 0x0000FFu : 0x001Fu, 4);
  // Rounds the row's bits up to whole 32-bit words: 3 pixels of 16 bits are 48, and (48 + 31) / 32
  // = 2 words.
  const int stride = (picture.width() * bits + 31) / 32 * 4;
  for (int row = 0; row < rows; ++row) {
    QByteArray line(stride, '\0');
    for (int x = 0; x < picture.width(); ++x) {
      // Row 0 in the file is the bottom line of the picture, so with fewer rows than the height it
      // is the top lines that are missing.
      const QRgb c = picture.pixel(x, picture.height() - 1 - row);
      // For 16 bits the low bits are dropped to fit the masks: red 255 >> 3 = 31, moved up by 11,
      // is 0xF800, the whole red mask.
      const quint32 value =
          wide ? quint32(qRed(c)) << 16 | quint32(qGreen(c)) << 8 | quint32(qBlue(c))
               : quint32(qRed(c) >> 3) << 11 | quint32(qGreen(c) >> 2) << 5 | quint32(qBlue(c) >> 3);
      PutLittleEndian(line, x * bits / 8, value, bits / 8);
    }
    bytes += line;
  }
  // Filled in last, when the length is known. It gives the real size even with rows missing, so
  // the shortage shows only when the claimed height is compared with the bytes present.
  PutLittleEndian(bytes, 2, quint32(bytes.size()), 4);
  return bytes;
}

// A BMP with the 12-byte core header claiming width x height at 24 bits,
// its rows at byte 26, black, cut or padded to `size` bytes.
QByteArray CoreHeaderBmp(int width, int height, int size) {
  // `size` must be at least 26, as the fields below reach up to that byte.
  QByteArray bytes(size, '\0');
  bytes[0] = 'B';
  bytes[1] = 'M';
  PutLittleEndian(bytes, 2, quint32(size), 4);
  PutLittleEndian(bytes, 10, 26, 4);
  PutLittleEndian(bytes, 14, 12, 4);
  // The core header has 16-bit width and height, so the fields after them lie at other offsets
  // than in the 40-byte header.
  PutLittleEndian(bytes, 18, quint32(width), 2);
  PutLittleEndian(bytes, 20, quint32(height), 2);
  PutLittleEndian(bytes, 22, 1, 2);
  PutLittleEndian(bytes, 24, 24, 2);
  return bytes;
}

// Rows of 3 pixels: 8 bytes at 16 bits (two of padding), 12 at 32; 2 x 2
// at 24 bits in the core header: 8 bytes a row.
TEST_F(CISImageExFiles, ABmpIsReadOnlyWhenItHoldsEveryRowItsHeaderClaims) {
  const QImage picture = Pattern(3, 4);
  QByteArray cutHeader = Encoded(Pattern(3, 4), "bmp");
  // A 2 x 2 core-header file needs 26 + 2 * 8 = 42 bytes, so 34 is one row short. The same 30
  // bytes that are too few for it are exactly enough for 1 x 1: 26 + 4, three colour bytes and one
  // of padding.
  const struct {
    const char* name;
    QByteArray bytes;
    int code;
  } cases[] = {
      {"16-bit bit fields", BitFieldBmp(picture, 16, 4), ImageError::kNone},
      {"16-bit bit fields, a row short", BitFieldBmp(picture, 16, 3), ImageError::kBadBmp},
      {"32-bit bit fields", BitFieldBmp(picture, 32, 4), ImageError::kNone},
      {"32-bit bit fields, a row short", BitFieldBmp(picture, 32, 3), ImageError::kBadBmp},
      {"info header cut at 30 bytes", cutHeader.left(30), ImageError::kBadBmp},
      {"info header cut at 33 bytes", cutHeader.left(33), ImageError::kBadBmp},
      {"core header, 30 bytes claiming 2 x 2", CoreHeaderBmp(2, 2, 30), ImageError::kBadBmp},
      {"core header, 31 bytes claiming 2 x 2", CoreHeaderBmp(2, 2, 31), ImageError::kBadBmp},
      {"core header, 32 bytes claiming 2 x 2", CoreHeaderBmp(2, 2, 32), ImageError::kBadBmp},
      {"core header, 33 bytes claiming 2 x 2", CoreHeaderBmp(2, 2, 33), ImageError::kBadBmp},
      {"core header, 2 x 2 a row short", CoreHeaderBmp(2, 2, 34), ImageError::kBadBmp},
      {"core header, 2 x 2", CoreHeaderBmp(2, 2, 42), ImageError::kNone},
      {"core header, 1 x 1 in 30 bytes", CoreHeaderBmp(1, 1, 30), ImageError::kNone},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CISImageEx image;
    EXPECT_EQ(image.ReadImageMemory(c.bytes), c.code);
    EXPECT_EQ(image.HasPixels(), c.code == ImageError::kNone);
  }
  // The bit fields' pixels are read in their places (16 bits keep the top
  // five or six bits of each channel).
  for (const int bits : {16, 32}) {
    SCOPED_TRACE(bits);
    CISImageEx image;
    ASSERT_EQ(image.ReadImageMemory(BitFieldBmp(picture, bits, 4)), ImageError::kNone);
    ASSERT_EQ(image.GetWidth(), 3);
    ASSERT_EQ(image.GetHeight(), 4);
    // Five bits lose up to 7 of a channel's value, and a reader may fill the lost bits with zeros
    // or by repeating the top ones: red 200 is stored as 25 and comes back as 200 or 206. A
    // tolerance of 8 allows both; 32 bits must match exactly.
    const int tolerance = bits == 16 ? 8 : 0;
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 3; ++x) {
        const QRgb read = PixelOf(image, x, y);
        const QRgb written = picture.pixel(x, y);
        EXPECT_NEAR(qRed(read), qRed(written), tolerance) << x << "," << y;
        EXPECT_NEAR(qGreen(read), qGreen(written), tolerance) << x << "," << y;
        EXPECT_NEAR(qBlue(read), qBlue(written), tolerance) << x << "," << y;
      }
  }
}

// One 24-bit picture is written as several kinds, so the depth in the file has to come from the
// requested kind, and one write must leave the picture fit for the next.
TEST_F(CISImageExFiles, WritersGiveEachKindItsDepthAndRefuseWhatQtCannotWrite) {
  CISImageEx image;
  ASSERT_EQ(image.ReadImageMemory(Encoded(Pattern(16, 16), "png")), ImageError::kNone);
  const struct {
    const char* name;
    int kind;
    QImage::Format format;
  } cases[] = {
      {"a.bmp", ImageKind::kBmp8, QImage::Format_Indexed8},
      {"b.png", ImageKind::kPng1, QImage::Format_Mono},
      {"c.tif", ImageKind::kTiff, QImage::Format_RGB32},
      {"d.png", ImageKind::kPng8, QImage::Format_Indexed8},
  };
  for (const auto& c : cases) {
    const QString path = m_folder.filePath(QString::fromLatin1(c.name));
    ASSERT_EQ(image.WriteImageFile(path, c.kind), ImageError::kNone) << c.name;
    // ARGB32 counts as RGB32 here, since a reader may add an alpha channel when it loads a colour
    // file; the depth is what is being checked.
    EXPECT_EQ(QImage(path).format() == QImage::Format_ARGB32 ? QImage::Format_RGB32 : QImage(path).format(), c.format)
        << c.name;
  }
  // No writer: nothing is written, and the code says why.
  const QString pcx = m_folder.filePath(QStringLiteral("e.pcx"));
  EXPECT_EQ(image.WriteImageFile(pcx), ImageError::kNotSupported);
  EXPECT_FALSE(QFile::exists(pcx));
  CISImageEx empty;
  // Without a picture the write is refused before the format matters: .png does have a writer, yet
  // the code is kBadParam.
  EXPECT_EQ(empty.WriteImageFile(m_folder.filePath(QStringLiteral("f.png"))), ImageError::kBadParam);
}

TEST_F(CISImageExFiles, DamagedCopiesOfEveryReaderEndInAPictureOrACode) {
  // Bytes changed at random in files of each reader: each read ends with a
  // picture within the limit or with a code and no picture (the sanitizers
  // of the test build catch a bad access).
  const QImage pattern = Pattern(24, 12);
  const QString tiffPath = m_folder.filePath(QStringLiteral("m.tif"));
  ASSERT_TRUE(WriteTiffPages(tiffPath, {pattern, Pattern(8, 8)}));
  QFile tiffFile(tiffPath);
  ASSERT_TRUE(tiffFile.open(QIODevice::ReadOnly));
  const QByteArray sources[] = {
      Pcx8(pattern.convertToFormat(QImage::Format_Indexed8)), PsdRgb(pattern), tiffFile.readAll(),
      Encoded(pattern, "png"), Encoded(pattern, "bmp"), Encoded(pattern, "jpeg"), Encoded(pattern, "gif"),
  };
  // The fixed seed gives the same damage on each run, so a failure can be repeated. Unsigned
  // arithmetic wraps by definition, which this generator depends on.
  unsigned state = 12345;
  const auto next = [&state] {
    state = state * 1103515245u + 12345u;
    // The lowest bits of such a generator repeat after very few steps, so they are shifted out
    // before the value is used in a remainder.
    return state >> 8;
  };
  for (const QByteArray& source : sources) {
    if (source.isEmpty())
      continue;  // a format this Qt has no writer for
    for (int round = 0; round < 150; ++round) {
      // Damage starts from the intact file in each round and does not pile up.
      QByteArray bytes = source;
      const int changes = 1 + int(next() % 6);
      for (int i = 0; i < changes; ++i)
        bytes[qsizetype(next() % unsigned(bytes.size()))] = char(next());
      // One round in five also cuts the file, possibly to nothing. This comes after the byte
      // changes, whose remainder by the size needs at least one byte.
      if (round % 5 == 0)
        bytes.truncate(qsizetype(next() % unsigned(bytes.size())));
      CISImageEx image;
      const int code = image.ReadImageMemory(bytes);
      // Either outcome is accepted, as a changed byte may be harmless; what must hold is that
      // success and having pixels go together.
      EXPECT_EQ(code == ImageError::kNone, image.HasPixels());
      if (image.HasPixels()) {
        // The product is taken in 64 bits, since two large int sides could overflow and slip under
        // the limit.
        EXPECT_LE(qint64(image.GetWidth()) * image.GetHeight(), kMaxImagePixels);
      }
    }
  }
}

}  // namespace cisimageex_test
