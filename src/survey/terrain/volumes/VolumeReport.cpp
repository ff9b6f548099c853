/*
 * Parses the volume records of the report list into rows of names, values and date, and formats
 * those rows as quoted comma-separated lines.
 */
#include "survey/terrain/volumes/VolumeReport.h"

#include "util/DelimitedFields.h"

#include <QDir>

namespace {
namespace volume_report_detail {

constexpr int kLastPairField = 100;
constexpr int kColumns = 4;

}  // namespace volume_report_detail
}  // namespace

std::vector<VolumeReportRow> ReadVolumeRecords(const std::vector<CCogoData>& records) {
  std::vector<VolumeReportRow> rows;
  for (const CCogoData& record : records) {
    if (record.type != kCogoVolume)
      continue;
    QStringList fields;
    SplitCsvLine(record.texts[kCogoFreeText], QStringLiteral(","), fields);
    VolumeReportRow row;
    // Field 0 is not used. The fields a,b,Cut,12,Fill,30 give the date b and the pairs Cut 12 and
    // Fill 30; a missing date or value reads as an empty string.
    row.date = fields.value(1);
    for (int i = 2; i <= volume_report_detail::kLastPairField && i < fields.size(); i += 2) {
      if (fields[i].isEmpty())
        break;
      row.names << fields[i];
      row.values << fields.value(i + 1);
    }
    rows.push_back(row);
  }
  return rows;
}

QStringList VolumeReportLines(const std::vector<VolumeReportRow>& rows) {
  QStringList lines;
  if (rows.empty())
    return lines;
  const auto line = [](const QStringList& cells, const QString& last) {
    QStringList quoted;
    // Missing cells are written empty, which keeps the date in the fifth column.
    for (int c = 0; c < volume_report_detail::kColumns; ++c)
      quoted << QuoteCsvField(cells.value(c));
    quoted << QuoteCsvField(last);
    return quoted.join(u',');
  };
  // The first row alone supplies the headings, so values of later rows are matched to them by
  // position, not by name.
  lines << line(rows.front().names, QStringLiteral("Date Stamp"));
  for (const VolumeReportRow& row : rows)
    lines << line(row.values, row.date);
  return lines;
}

QString VolumeReportPath(const QString& folder) {
  return QDir(folder).filePath(QStringLiteral("VolumeCalcData.txt"));
}
