/*
 * Moves survey points while they are still comma-separated text. ApplyPointAdjustment takes each
 * chosen row through PointRowCoordinates, shifts or turns the point in inches, and has
 * PointLineText write it back in the file's unit. Both look up the columns by the layout number,
 * so they must be given the same one.
 */
#include "survey/PointAdjustment.h"

#include "geometry/CFTransform.h"
#include "survey/PointFiles.h"

#include <cmath>

namespace {

bool FieldNumber(const QStringList& fields, int column, double& value) {
  if (column < 0 || column >= fields.size())
    return false;
  bool ok = false;
  value = fields[column].trimmed().toDouble(&ok);
  return ok && std::isfinite(value);
}

}  // namespace

bool PointRowCoordinates(const QString& row, int layout, double& x, double& y, double& z, bool& hasElevation) {
  const PointFileColumns& columns = ColumnsOfLayout(layout);
  const QStringList fields = row.split(u',');
  z = 0.0;
  hasElevation = false;
  if (!FieldNumber(fields, columns.x, x) || !FieldNumber(fields, columns.y, y))
    return false;
  if (columns.z >= 0 && columns.z < fields.size() && IsAssignedElevation(fields[columns.z].trimmed()))
    hasElevation = FieldNumber(fields, columns.z, z);
  return true;
}

QString PointLineText(const QString& row, int layout, double x, double y, double z, int decimals) {
  const PointFileColumns& columns = ColumnsOfLayout(layout);
  QStringList fields = row.split(u',');
  // A short row is filled up with empty fields so that the columns can be indexed directly; fields
  // beyond the layout's count stay.
  while (fields.size() < columns.count)
    fields << QString();
  const auto number = [decimals](double value) {
    QString text = QString::number(value, 'f', decimals);
    // A turn leaves tiny negative rests that would read "-0.0000".
    if (text.startsWith(u'-') && QStringView(text).sliced(1).toString().remove(u'0').remove(u'.').isEmpty())
      text.remove(0, 1);
    return text;
  };
  fields[columns.x] = number(x);
  fields[columns.y] = number(y);
  // An unassigned elevation ("!!!", or a zero that counts as none) or one
  // that is no number is copied.
  double old = 0.0;
  if (columns.z >= 0 && IsAssignedElevation(fields[columns.z].trimmed()) && FieldNumber(fields, columns.z, old))
    fields[columns.z] = number(z);
  return fields.join(u',');
}

void ApplyPointAdjustment(QStringList& rows, int layout, int unit, const PointAdjustment& a,
                          const std::vector<int>& selected, int decimals) {
  const double factor = InputUnitFactor(unit);
  // Turning about the centre: there, by the angle, and back.
  CFTransform turn;
  if (a.rotate) {
    // The order matters: the centre must lie on the origin before the rotation.
    turn.TranslateXY(-a.x, -a.y);
    turn.Rotate(a.angle);
    turn.TranslateXY(a.x, a.y);
  }
  const auto adjust = [&](QString& row) {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    bool hasElevation = false;
    if (!PointRowCoordinates(row, layout, x, y, z, hasElevation))
      return;
    // With a factor of 12, x = 100 becomes 1200; a shift of 24 gives 1224, written back as 102.
    // The elevation stays in the file's unit, so dz is divided instead.
    CFPoint p(x * factor, y * factor);
    if (a.rotate)
      TransformPoint(p, CFPoint(p), turn);
    else
      p = CFPoint(p.x + a.x, p.y + a.y);
    if (hasElevation)
      z += a.dz / factor;
    row = PointLineText(row, layout, p.x / factor, p.y / factor, z, decimals);
  };
  if (selected.empty()) {
    for (QString& row : rows)
      adjust(row);
    return;
  }
  // Indexes outside the rows are skipped. One listed twice would move its row twice, so they must
  // be distinct.
  for (const int i : selected) {
    if (i >= 0 && i < rows.size())
      adjust(rows[i]);
  }
}
