// The three forms a picture is kept in (1-bit, 8-bit palette, opaque 32-bit
// for 24-bit colour) and the conversions of any Qt image into them.
#pragma once

#include <QImage>
#include <QList>

// The grey ramp of 8-bit grey pictures: entry i is (i, i, i).
[[nodiscard]] QList<QRgb> GreyPalette();
// Black at entry 0, white at entry 1.
[[nodiscard]] QList<QRgb> BlackWhitePalette();
// The image in the store's form: Mono, Indexed8 (with an opaque palette) or
// RGB32, whichever keeps its colours; alpha is dropped (pictures are opaque).
// Null when the conversion cannot allocate.
[[nodiscard]] QImage StoreFormOf(QImage image);
// 1, 8 or 24 for an image in the store's form.
[[nodiscard]] int DepthOfStoreForm(const QImage& image);
// An opaque palette entry for each of the table's.
[[nodiscard]] QList<QRgb> OpaquePalette(QList<QRgb> palette);
