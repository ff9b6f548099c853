/*
 * Builds the rows that table-mode labels carry and reads such rows back to number the next label.
 * Both builders write their fields as CR LF lines and fold them into commas; the scan relies on
 * the heads they write, so the two sides must change together.
 */
#include "survey/BearingTableRows.h"

#include "entities/CDrawObject.h"
#include "entities/DrawObjectArray.h"

#include <algorithm>

namespace {

const QString kTableTag = QStringLiteral("BEARING_LABEL");

// CR LF pairs become commas; trailing commas go.
QString JoinRowLines(QString text) {
  text.replace(QStringLiteral("\r\n"), QStringLiteral(","));
  while (text.endsWith(QLatin1Char(',')))
    text.chop(1);
  return text;
}

}  // namespace

QString LineTableRow(const QString& tag, const QString& bearing, const QString& distance) {
  const QString fields = QStringLiteral("BEARING=%1\r\nDISTANCE=%2\r\n").arg(bearing, distance);
  return QStringLiteral("LINE=%1,%2").arg(tag, JoinRowLines(fields));
}

QString CurveTableRow(const QString& tag, const QString& curveLabel, const QString& delimiter) {
  QString fields = curveLabel;
  // Replacing an empty string would put "=" between all characters, so no delimiter means no
  // replacement.
  if (!delimiter.isEmpty())
    fields.replace(delimiter, QStringLiteral("="));
  return QStringLiteral("CURVE=%1,%2").arg(tag, JoinRowLines(fields));
}

int NextLabelTableNumber(const CDrawObjectArray& objects, bool curve) {
  const QString head = curve ? QStringLiteral("CURVE=C") : QStringLiteral("LINE=L");
  int highest = 0;
  for (const auto& object : objects) {
    if (object->IsErased())
      continue;
    const QString row = object->GetXDataString(kTableTag, 0);
    if (!row.startsWith(head, Qt::CaseInsensitive))
      continue;
    // "LINE=L12,BEARING=..." leaves "12"; a tag such as "LINE=LX" fails toInt and is passed over.
    const QString number = row.mid(head.size()).section(QLatin1Char(','), 0, 0);
    bool ok = false;
    const int n = number.toInt(&ok);
    if (ok)
      highest = std::max(highest, n);
  }
  return highest + 1;
}
