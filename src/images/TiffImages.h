// TIFF pictures through libtiff over bytes in memory: the page count, one
// page's header and one page's pixels.
#pragma once

#include <QByteArray>
#include <QImage>

struct TiffPageInfo {
  bool valid = false;
  int width = 0;
  int height = 0;
  int bitsPerSample = 0;
  int samplesPerPixel = 0;
  double resolutionX = 0.0;
  double resolutionY = 0.0;
  int resolutionUnit = 1;  // the file's: 1 none, 2 inch, 3 centimetre
};

// The directories of the file; 0 for bytes that are no TIFF.
[[nodiscard]] int TiffPageCount(const QByteArray& data);
// The header of a page (0-based); not valid when the page is missing.
[[nodiscard]] TiffPageInfo ReadTiffPageInfo(const QByteArray& data, int page);
// The page's pixels as an RGB32 image; null when the page is missing,
// damaged or larger than maxPixels (checked before anything is allocated).
[[nodiscard]] QImage ReadTiffPage(const QByteArray& data, int page, qint64 maxPixels);
