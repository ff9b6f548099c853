// Our own readers for the two kinds Qt has none for: PCX (plain and RLE) and
// the flattened composite of a PSD. Every size a header gives is checked
// against the bytes and against the pixel limit before anything is allocated.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

struct OwnImageResult {
  QImage image;  // Indexed8, Mono or RGB32; null on failure
  int error = 0; // an ImageError code when null
};

// The size the header gives; invalid when the header cannot be read.
[[nodiscard]] QSize PcxHeaderSize(const QByteArray& data);
[[nodiscard]] OwnImageResult ReadPcx(const QByteArray& data, qint64 maxPixels);
[[nodiscard]] QSize PsdHeaderSize(const QByteArray& data);
[[nodiscard]] OwnImageResult ReadPsd(const QByteArray& data, qint64 maxPixels);
