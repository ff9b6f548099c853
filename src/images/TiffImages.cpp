// libtiff over a read-only block of memory; its warnings and errors are kept
// quiet (a damaged file answers null, the caller gives the message).
#include "images/TiffImages.h"

#include <tiffio.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// The state behind libtiff's callbacks. It only borrows the bytes, and libtiff keeps a pointer to
// it, so it must outlive the handle; the functions below declare it first so that it is destroyed
// last.
struct TiffMemory {
  const QByteArray* data = nullptr;
  toff_t position = 0;
};

tsize_t TiffRead(thandle_t handle, tdata_t buffer, tsize_t size) {
  auto* memory = static_cast<TiffMemory*>(handle);
  const auto total = toff_t(memory->data->size());
  // The position may lie past the end after a seek. Testing that first keeps the unsigned
  // subtraction below from wrapping.
  if (size <= 0 || memory->position >= total)
    return 0;
  // A read near the end is shortened: at 90 of 100 bytes, a request for 20 gives 10.
  const toff_t count = std::min<toff_t>(toff_t(size), total - memory->position);
  std::memcpy(buffer, memory->data->constData() + memory->position, size_t(count));
  memory->position += count;
  return tsize_t(count);
}

tsize_t TiffWrite(thandle_t /*handle*/, tdata_t /*buffer*/, tsize_t /*size*/) {
  return 0;
}

// An offset that is neither from the current position nor from the end counts from the start. The
// type is unsigned, yet a negative step still works by wrapping: -4 from an end of 100 lands on
// 96. The result is not limited to the data; TiffRead deals with that.
toff_t TiffSeek(thandle_t handle, toff_t offset, int whence) {
  auto* memory = static_cast<TiffMemory*>(handle);
  const auto total = toff_t(memory->data->size());
  toff_t base = 0;
  if (whence == SEEK_CUR)
    base = memory->position;
  else if (whence == SEEK_END)
    base = total;
  memory->position = base + offset;
  return memory->position;
}

// Nothing to release, as the bytes belong to the caller.
int TiffClose(thandle_t /*handle*/) {
  return 0;
}

toff_t TiffSize(thandle_t handle) {
  return toff_t(static_cast<TiffMemory*>(handle)->data->size());
}

// Zero means that no mapping is available, so libtiff fetches its data through TiffRead.
int TiffMap(thandle_t /*handle*/, tdata_t* /*base*/, toff_t* /*size*/) {
  return 0;
}

void TiffUnmap(thandle_t /*handle*/, tdata_t /*base*/, toff_t /*size*/) {}

struct TiffCloser {
  void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};
using TiffHandle = std::unique_ptr<TIFF, TiffCloser>;

// Opens the bytes; null when they are no TIFF. Messages go nowhere.
TiffHandle OpenTiff(const QByteArray& data, TiffMemory& memory) {
  // These handlers are global to libtiff, so every other use of the library in the process falls
  // silent too.
  TIFFSetWarningHandler(nullptr);
  TIFFSetErrorHandler(nullptr);
  memory.data = &data;
  memory.position = 0;
  // A TIFF header takes 8 bytes, so anything shorter cannot be one.
  if (data.size() < 8)
    return nullptr;
  return TiffHandle(TIFFClientOpen("memory", "rm", &memory, TiffRead, TiffWrite, TiffSeek, TiffClose, TiffSize,
                                   TiffMap, TiffUnmap));
}

}  // namespace

int TiffPageCount(const QByteArray& data) {
  TiffMemory memory;
  const TiffHandle tiff = OpenTiff(data, memory);
  if (!tiff)
    return 0;
  // Counted by walking, so a directory loop in a damaged file ends.
  int count = 1;
  // Opening has already read the first directory, hence the start at 1. The limit also bounds the
  // walk.
  while (count < 65535 && TIFFReadDirectory(tiff.get()))
    ++count;
  return count;
}

TiffPageInfo ReadTiffPageInfo(const QByteArray& data, int page) {
  TiffPageInfo info;
  TiffMemory memory;
  const TiffHandle tiff = OpenTiff(data, memory);
  // Pages count from 0. The range is tested before the cast because a 16-bit tdir_t would turn
  // 65536 into page 0.
  if (!tiff || page < 0 || page > 65535 || !TIFFSetDirectory(tiff.get(), tdir_t(page)))
    return info;
  uint32_t width = 0;
  uint32_t height = 0;
  uint16_t bits = 1;
  uint16_t samples = 1;
  if (!TIFFGetField(tiff.get(), TIFFTAG_IMAGEWIDTH, &width) || !TIFFGetField(tiff.get(), TIFFTAG_IMAGELENGTH, &height))
    return info;
  // Both tags may be absent; the defaulted call then supplies the standard's value of 1.
  TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_BITSPERSAMPLE, &bits);
  TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_SAMPLESPERPIXEL, &samples);
  float x = 0.0F;
  float y = 0.0F;
  uint16_t unit = RESUNIT_NONE;
  // A missing resolution leaves 0, which callers must take as unknown before dividing by it.
  TIFFGetField(tiff.get(), TIFFTAG_XRESOLUTION, &x);
  TIFFGetField(tiff.get(), TIFFTAG_YRESOLUTION, &y);
  TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_RESOLUTIONUNIT, &unit);
  // A size beyond int is marked invalid, and the two lines below clamp it so that the casts stay
  // in range. The remaining fields are filled in either case.
  info.valid = width > 0 && height > 0 && width <= 0x7fffffffU && height <= 0x7fffffffU;
  info.width = int(std::min<uint32_t>(width, 0x7fffffffU));
  info.height = int(std::min<uint32_t>(height, 0x7fffffffU));
  info.bitsPerSample = bits;
  info.samplesPerPixel = samples;
  info.resolutionX = x;
  info.resolutionY = y;
  info.resolutionUnit = unit;
  return info;
}

QImage ReadTiffPage(const QByteArray& data, int page, qint64 maxPixels) {
  TiffMemory memory;
  const TiffHandle tiff = OpenTiff(data, memory);
  if (!tiff || page < 0 || page > 65535 || !TIFFSetDirectory(tiff.get(), tdir_t(page)))
    return {};
  uint32_t width = 0;
  uint32_t height = 0;
  if (!TIFFGetField(tiff.get(), TIFFTAG_IMAGEWIDTH, &width) || !TIFFGetField(tiff.get(), TIFFTAG_IMAGELENGTH, &height))
    return {};
  // The header's size is checked before the pixels are allocated.
  if (width == 0 || height == 0 || width > (1U << 24) || height > (1U << 24) ||
      qint64(width) * qint64(height) > maxPixels)
    return {};
  QImage image(int(width), int(height), QImage::Format_RGBA8888);
  if (image.isNull())
    return {};
  // libtiff's packed ABGR words are RGBA bytes in memory on a little-endian machine.
  static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN);
  // libtiff writes width * height words without gaps, so the image's lines must have no padding.
  // The orientation argument puts the top row first, as QImage expects, and the final 0 lets
  // decoding go on after an error within the page.
  if (image.bytesPerLine() != qsizetype(width) * 4 ||
      !TIFFReadRGBAImageOriented(tiff.get(), width, height, reinterpret_cast<uint32_t*>(image.bits()),
                                 ORIENTATION_TOPLEFT, 0))
    return {};
  // Drops the alpha channel, so the caller gets an opaque picture.
  image.convertTo(QImage::Format_RGB32);
  return image;
}
