// The volume records of the drawing's report list: one per calculation (cut, fill,
// common area and grid size with a date stamp), read back as the rows of the volume
// report and written as its comma-separated text file.
#pragma once

#include "survey/CogoReport.h"

#include <QString>
#include <QStringList>

#include <vector>

struct VolumeReportRow {
  QStringList names;
  QStringList values;
  QString date;
};

// The records of kind 40, in list order; at most 50 name and value pairs each, up to
// the first empty name.
[[nodiscard]] std::vector<VolumeReportRow> ReadVolumeRecords(const std::vector<CCogoData>& records);
// The header (the first row's names and "Date Stamp") and one line per row; no line
// without rows.
[[nodiscard]] QStringList VolumeReportLines(const std::vector<VolumeReportRow>& rows);
// The file of the report: "VolumeCalcData.txt" in the folder given.
[[nodiscard]] QString VolumeReportPath(const QString& folder);
