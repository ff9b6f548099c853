// Conversions of Qt images into the picture store's three forms.
#include "images/ImageStoreForm.h"

// Brings a Qt image into Mono, Indexed8 or RGB32, chosen by the format it arrives in. Bit and
// palette images stay indexed and get opaque palettes, 8-bit grey becomes Indexed8 over a grey
// ramp, and the remaining formats become RGB32. DepthOfStoreForm answers 0 for a format outside
// these three, a null image included.
QList<QRgb> GreyPalette() {
  QList<QRgb> palette(256);
  for (int i = 0; i < 256; ++i)
    palette[i] = qRgb(i, i, i);
  return palette;
}

QList<QRgb> BlackWhitePalette() {
  return {qRgb(0, 0, 0), qRgb(255, 255, 255)};
}

QList<QRgb> OpaquePalette(QList<QRgb> palette) {
  for (QRgb& entry : palette)
    entry = qRgb(qRed(entry), qGreen(entry), qBlue(entry));
  return palette;
}

QImage StoreFormOf(QImage image) {
  switch (image.format()) {
    case QImage::Format_Invalid:
      return {};
    case QImage::Format_RGB32:
      return image;
    case QImage::Format_Mono:
      image.setColorTable(OpaquePalette(image.colorTable()));
      return image;
    case QImage::Format_MonoLSB: {
      QImage stored = image.convertToFormat(QImage::Format_Mono);
      stored.setColorTable(OpaquePalette(stored.colorTable()));
      return stored;
    }
    case QImage::Format_Indexed8:
      image.setColorTable(OpaquePalette(image.colorTable()));
      return image;
    case QImage::Format_Grayscale8: {
      // The same bytes read through the grey ramp.
      QImage stored(image.constBits(), image.width(), image.height(), image.bytesPerLine(),
                    QImage::Format_Indexed8);
      stored.setColorTable(GreyPalette());
      // The wrapper only borrows the bytes of image, so a deep copy is returned that outlives it.
      // The wrapper was not given the source's resolution, which is therefore carried over by
      // hand.
      QImage owned = stored.copy();
      owned.setDotsPerMeterX(image.dotsPerMeterX());
      owned.setDotsPerMeterY(image.dotsPerMeterY());
      return owned;
    }
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied: {
      // The colour values as stored, alpha dropped: a picture is opaque. A
      // premultiplied image is first brought back to its colours.
      if (image.format() == QImage::Format_ARGB32_Premultiplied)
        image.convertTo(QImage::Format_ARGB32);
      image.reinterpretAsFormat(QImage::Format_RGB32);
      return image;
    }
    default:
      // RGB888 and 16-bit grey land here, for example; the latter is cut to 8 bits per channel.
      return image.convertToFormat(QImage::Format_RGB32);
  }
}

int DepthOfStoreForm(const QImage& image) {
  switch (image.format()) {
    case QImage::Format_Mono: return 1;
    case QImage::Format_Indexed8: return 8;
    case QImage::Format_RGB32: return 24;
    default: return 0;
  }
}
