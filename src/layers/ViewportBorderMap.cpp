// The labels and colours of the viewport border map.
#include "layers/ViewportBorderMap.h"

#include <QRegularExpression>

namespace {

constexpr int kFirstCycleColor = 14;

}  // namespace

QString BorderMapViewportLabel(const QString& name, const QString& layoutName, double scale,
                               const QString& description) {
  QString label = name;
  if (label.isEmpty() || label.contains(QLatin1Char('#'))) {
    // The scale is shown inverted: 0.01 reads "1 : 100.00", and a zero scale reads 0.00 instead of
    // dividing by zero.
    QString scaleText = QString::asprintf("%.2f", scale != 0.0 ? 1.0 / scale : 0.0);
    QString filled = QStringLiteral("%1 / 1 : %2").arg(layoutName, scaleText);
    if (!description.isEmpty())
      filled += QStringLiteral(" / %1").arg(description);
    label = label.isEmpty() ? filled : label.replace(QLatin1Char('#'), filled);
  }
  // Cut last, so a ";" that came in with the layout name or description ends the label too.
  const qsizetype cut = label.indexOf(QLatin1Char(';'));
  return cut >= 0 ? label.left(cut) : label;
}

int BorderMapColor(const QString& name, int& cycle) {
  static const QRegularExpression kGiven(QStringLiteral(";C=(\\d+)"));
  const QRegularExpressionMatch match = kGiven.match(name.toUpper());
  if (match.hasMatch()) {
    bool ok = false;
    const int number = match.captured(1).toInt(&ok);
    // 0, 256 or a number too long for an int falls through to the cycle; an accepted colour leaves
    // the cycle where it was.
    if (ok && number >= 1 && number <= 255)
      return number;
  }
  // From -1 the first call gives 14 and the next 13; after 1 the step reaches 0, which the second
  // test turns back into 14.
  cycle = cycle < 1 ? kFirstCycleColor : cycle - 1;
  if (cycle < 1)
    cycle = kFirstCycleColor;
  return cycle;
}
