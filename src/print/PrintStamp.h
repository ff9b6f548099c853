// The one-line stamp of a printed sheet: drawing path, date, time and scale,
// in small italic type along the bottom edge or up the left edge.
#pragma once

#include <QString>

class QDateTime;
class QPainter;
struct Settings;

// Which parts the stamp carries.
struct PrintStampParts {
  bool fileName = false;
  bool dateMonthFirst = false;
  bool dateDayFirst = false;
  bool time = false;
  bool scale = false;
};

PrintStampParts StampPartsFromSettings(const Settings& settings);
// "StampEnable" on and at least one part on.
bool IsPrintStampOn(const Settings& settings);

// The parts joined in the order file, date, time, scale; scaleText is the
// scale as the caller writes numbers.
QString ComposePrintStamp(const PrintStampParts& parts, const QString& path, const QString& scaleText,
                          const QDateTime& now);
// The stamp of a print; empty when "StampEnable" is off.
QString BuildPrintStampText(const Settings& settings, const QString& path, double scale, const QDateTime& now);

// The stamp options dialog's preview: the scale with two decimals, and the
// trailing "-" and blanks cut.
QString ComposeStampPreview(const PrintStampParts& parts, const QString& path, double scale, const QDateTime& now);

// Where the stamp goes on a page of pageWidth by pageHeight device units.
struct PrintStampLayout {
  int height = 0;  // font height, device units
  int x = 0;
  int y = 0;
  bool leftSide = false;  // runs upwards from (x, y)
};
PrintStampLayout PlacePrintStamp(const Settings& settings, int dpi, int pageWidth, int pageHeight);

// Draws the text in black italic at the layout; nothing for an empty text.
void DrawPrintStamp(QPainter& painter, const QString& text, const PrintStampLayout& layout);
