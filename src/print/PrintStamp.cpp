// Composition and placement of the print stamp.
#include "print/PrintStamp.h"

#include "config/Settings.h"

#include <QDateTime>
#include <QFont>
#include <QPainter>

#include <cmath>

namespace {

// Pads with a zero to two places: 7 gives "07".
QString TwoDigits(int value) {
  return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

}  // namespace

// The month-first order wins when both date switches are on, so at most one of the two date parts
// is ever set.
PrintStampParts StampPartsFromSettings(const Settings& settings) {
  PrintStampParts parts;
  parts.fileName = settings.StampFilename != 0;
  parts.dateMonthFirst = settings.StampDateMDY != 0;
  parts.dateDayFirst = settings.StampDateMDY == 0 && settings.StampDateDMY != 0;
  parts.time = settings.StampTime != 0;
  parts.scale = settings.StampScale != 0;
  return parts;
}

bool IsPrintStampOn(const Settings& settings) {
  const PrintStampParts parts = StampPartsFromSettings(settings);
  return settings.StampEnable != 0 &&
         (parts.fileName || parts.dateMonthFirst || parts.dateDayFirst || parts.time || parts.scale);
}

// Each part brings its own separators, so a part left out leaves no gap to repair. File and time
// at 14:05 give "plan --02:05 PM -- ", with the trailing dashes kept when no scale follows.
QString ComposePrintStamp(const PrintStampParts& parts, const QString& path, const QString& scaleText,
                          const QDateTime& now) {
  QString text;
  if (parts.fileName)
    text += QStringLiteral("%1 --").arg(path);
  const QDate date = now.date();
  if (parts.dateMonthFirst)
    text += QStringLiteral(" %1/%2/%3 -- ").arg(TwoDigits(date.month()), TwoDigits(date.day())).arg(date.year());
  else if (parts.dateDayFirst)
    text += QStringLiteral(" %1/%2/%3 -- ").arg(TwoDigits(date.day()), TwoDigits(date.month())).arg(date.year());
  if (parts.time) {
    const int hour = now.time().hour();
    // Only hours above 12 are reduced: 13 becomes "01" and noon stays "12", both PM.
    text += QStringLiteral("%1:%2 %3 -- ")
                .arg(TwoDigits(hour > 12 ? hour - 12 : hour), TwoDigits(now.time().minute()),
                     hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
  }
  if (parts.scale)
    text += QStringLiteral(" Scale 1 : %1").arg(scaleText);
  return text;
}

QString ComposeStampPreview(const PrintStampParts& parts, const QString& path, double scale, const QDateTime& now) {
  QString text = ComposePrintStamp(parts, path, QString::number(scale, 'f', 2), now);
  // Cuts single characters, so any mix of dashes and blanks goes: "plan --" becomes "plan".
  while (!text.isEmpty() && (text.back() == QLatin1Char('-') || text.back() == QLatin1Char(' ')))
    text.chop(1);
  return text;
}

QString BuildPrintStampText(const Settings& settings, const QString& path, double scale, const QDateTime& now) {
  if (settings.StampEnable == 0)
    return {};
  // Up to 12 significant digits without trailing zeros: a scale of 2.5 prints as "2.5", where the
  // preview shows "2.50".
  return ComposePrintStamp(StampPartsFromSettings(settings), path, QString::number(scale, 'g', 12), now);
}

PrintStampLayout PlacePrintStamp(const Settings& settings, int dpi, int pageWidth, int pageHeight) {
  static constexpr int kDivisors[] = {12, 9, 7, 6};
  // A size outside 1 to 4 falls back to 1, which also keeps the divisor index in range. At 600 dpi
  // the four heights are 50, 66, 85 and 100 units.
  const int size = settings.StampSize >= 1 && settings.StampSize <= 4 ? settings.StampSize : 1;
  PrintStampLayout layout;
  layout.height = dpi / kDivisors[size - 1];
  layout.leftSide = settings.StampLocation == 1;
  if (layout.leftSide) {
    layout.x = layout.height / 4;
    // Starts at the bottom edge and runs up, a quarter of the font height in from the left.
    layout.y = pageHeight;
  } else {
    layout.x = pageWidth / 2;
    // The top of the text lies one and a half heights above the bottom edge: height 50 on a page
    // of 6600 gives 6525.
    layout.y = pageHeight - layout.height / 2 - layout.height;
  }
  if (std::abs(settings.StampAdjustX) >= 0.001)
    layout.x += static_cast<int>(dpi * settings.StampAdjustX);
  // Adjustments are in inches and a positive one moves the stamp up, hence the minus, as device y
  // grows downwards. 0.25 at 600 dpi is 150 units.
  if (std::abs(settings.StampAdjustY) >= 0.001)
    layout.y -= static_cast<int>(dpi * settings.StampAdjustY);
  return layout;
}

void DrawPrintStamp(QPainter& painter, const QString& text, const PrintStampLayout& layout) {
  if (text.isEmpty() || layout.height <= 0)
    return;
  QFont font(QStringLiteral("Arial"));
  // A pixel size ties the font to the layout's device units; a point size would be scaled by the
  // device's resolution again.
  font.setPixelSize(layout.height);
  font.setItalic(true);
  painter.save();
  // A clip still set on the painter could cut the stamp at the page edge; restore() brings it
  // back.
  painter.setClipping(false);
  painter.setFont(font);
  painter.setPen(Qt::black);
  // (x, y) is the top of the text: centred along the bottom, its start up the side.
  const QFontMetrics metrics(font, painter.device());
  painter.translate(layout.x, layout.y);
  if (layout.leftSide) {
    painter.rotate(-90.0);
    // drawText places the baseline, so the ascent brings the top of the text to the layout's
    // point. After the quarter turn that shift runs to the right across the page.
    painter.drawText(QPointF(0.0, metrics.ascent()), text);
  } else {
    painter.drawText(QPointF(-metrics.horizontalAdvance(text) / 2.0, metrics.ascent()), text);
  }
  painter.restore();
}
