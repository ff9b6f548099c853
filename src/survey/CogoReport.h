// The drawing's coordinate-geometry report: one record per line (kind, the
// to and from numbers, bearing, distance and coordinates, or a free text of
// comma-separated columns), the records that mark each opening, and the
// column texts of the report.
#pragma once

#include "drawing/DrawingTables.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <vector>

// A report line, fields in their stored order.
using CCogoData = CogoRecord;

// Record kinds.
enum CogoKind : qint32 {
  kCogoBlank = 0,
  kCogoInverse = 1,
  kCogoTraverse = 2,
  kCogoSideshot = 3,
  kCogoBearingBearing = 4,
  kCogoBearingDistance = 5,
  kCogoDistanceDistance = 6,
  kCogoStakeOut = 7,
  kCogoStationOffset = 8,
  kCogoCurve = 9,
  kCogoArea = 20,
  kCogoLength = 21,
  kCogoTraverseLength = 22,
  kCogoOpened = 23,
  kCogoStart = 24,
  kCogoHeading = 25,
  kCogoTraverseAdjust = 26,
  kCogoSideshotAdjust = 27,
  kCogoPerimeter = 28,
  kCogoVolume = 40,
};

// Which field of a line record holds what.
enum CogoText : int {
  kCogoToNumber = 0,
  kCogoFromNumber = 1,
  kCogoDirection = 2,
  kCogoDistance = 3,
  kCogoToNorthing = 4,
  kCogoToEasting = 5,
  kCogoFromNorthing = 7,
  kCogoFromEasting = 8,
  kCogoFreeText = 9,
};

// "TRV", "SS", "CURVE" ...; empty for a kind without a code.
[[nodiscard]] QString CogoTypeCode(const CCogoData& record);
// Kinds 0 to 38 are the ones the COGO window lists.
[[nodiscard]] bool IsListedCogoKind(qint32 kind);
// The text of a report column (TYPE, FROM PT#, TO PT#, DIRECTION, DISTANCE,
// NORTHING, EASTING, ELEV) for a record; heading is set for the column
// titles of a free-text block.
[[nodiscard]] QString ReportCellText(int column, const CCogoData& record, bool& heading);

// The report's eight column titles, two blanks on both sides ("  TYPE  ").
[[nodiscard]] QStringList CogoReportHeaderTexts();
// The comma-separated lines of a saved report: the titles, then each record's
// eight cells; OPENED records are left out, trailing commas removed.
[[nodiscard]] QStringList CogoReportCsvLines(const std::vector<CCogoData>& records);

// "Thu 3.05.09, 2:07P".
[[nodiscard]] QString OpenedDateText(const QDateTime& when);

// The operations of a drawing's report on the records the drawing keeps.
// The current record is the one being built or last appended.
class CCogoReport {
public:
  explicit CCogoReport(std::vector<CCogoData>& records) : m_records(records) {}

  // A new drawing's report: an OPENED record and a blank line.
  void AddOpenedRecord(const QDateTime& when = QDateTime::currentDateTime());
  // After a load: an OPENED record left by an opening without COGO work is
  // dropped before the new one is added.
  void AddOpenedRecordAfterLoad(const QDateTime& when = QDateTime::currentDateTime());
  // Every record removed, then an OPENED record unless noOpened.
  void Clear(bool noOpened, const QDateTime& when = QDateTime::currentDateTime());
  void ResetCurrent(bool addOpened, const QDateTime& when = QDateTime::currentDateTime());

  void AppendRecord(const CCogoData& record);
  void AppendCurrentRecord() { AppendRecord(m_current); }
  void AppendBlankRecord() { AppendRecord(CCogoData{}); }
  void SetCurrentFreeText(const QString& text) { m_current.texts[kCogoFreeText] = text; }
  // The title, a date line and name,value pairs as one kind-40 record.
  void AddVolumeReportRecord(const QString& title, const QStringList& names, const QStringList& values,
                             const QDateTime& when = QDateTime::currentDateTime());

  [[nodiscard]] bool IsValidRow(qsizetype row) const { return row >= 0 && row < qsizetype(m_records.size()); }
  bool GetRecordAt(qsizetype row, CCogoData& record) const;
  void RemoveRecordAt(qsizetype row);
  // A run that does not lie inside the list removes nothing.
  void RemoveAt(qsizetype index, qsizetype count);

  [[nodiscard]] const CCogoData& Current() const { return m_current; }
  [[nodiscard]] qsizetype LastAppended() const { return m_lastAppended; }
  [[nodiscard]] qsizetype Size() const { return qsizetype(m_records.size()); }

private:
  std::vector<CCogoData>& m_records;
  CCogoData m_current;
  qsizetype m_lastAppended = -1;
};
