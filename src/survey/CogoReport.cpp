/*
 * Turns report records into cell texts and CSV lines, and edits the record list itself. The class
 * works on a vector it only refers to, so the edits land in the caller's list and that vector must
 * outlive it. New records go through AppendRecord, which sets the current record and the last
 * appended index along with the list. ReportCellText is the one place that maps a record to
 * columns, and the CSV lines are built from it.
 */
#include "survey/CogoReport.h"

#include "util/DelimitedFields.h"

#include <algorithm>
#include <array>

namespace {

// 14 gives "2" and "P", noon stays "12" with "P". The letter comes back through half, so call this
// before building the text that uses it.
QString Twelve(const QTime& time, QString& half) {
  const int hour = time.hour();
  half = hour < 12 ? QStringLiteral("A") : QStringLiteral("P");
  return QString::number(hour > 12 ? hour - 12 : hour);
}

QString WeekdayAbbreviation(const QDate& date) {
  // Qt counts Monday as 1 and Sunday as 7, hence the minus one; the date must be valid to stay
  // inside the array.
  static const std::array<const char*, 7> kDays{"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
  return QString::fromLatin1(kDays[size_t(date.dayOfWeek() - 1)]);
}

QString TwoDigits(int value) {
  return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

}  // namespace

QString CogoTypeCode(const CCogoData& record) {
  switch (record.type) {
    case kCogoInverse:
      return QStringLiteral("INV");
    case kCogoTraverse:
      return QStringLiteral("TRV");
    case kCogoSideshot:
      return QStringLiteral("SS");
    case kCogoBearingBearing:
      return QStringLiteral("BB");
    case kCogoBearingDistance:
      return QStringLiteral("BD");
    case kCogoDistanceDistance:
      return QStringLiteral("DD");
    case kCogoStakeOut:
      return QStringLiteral("SO");
    case kCogoStationOffset:
      return QStringLiteral("ST");
    case kCogoCurve:
      return QStringLiteral("CURVE");
    case kCogoArea:
      return QStringLiteral("AREA");
    case kCogoLength:
      return QStringLiteral("LENGTH");
    case kCogoTraverseLength:
      return QStringLiteral("TRAV LEN");
    case kCogoOpened:
      return QStringLiteral("OPENED");
    case kCogoStart:
      return QStringLiteral("START");
    case kCogoTraverseAdjust:
      return QStringLiteral("TRAVADJ");
    case kCogoSideshotAdjust:
      return QStringLiteral("SIDEADJ");
    case kCogoPerimeter:
      return QStringLiteral("PERIM");
    default:
      return {};
  }
}

bool IsListedCogoKind(qint32 kind) {
  return kind >= 0 && kind <= 38;
}

// The type code fills column 0 even for a free text; the other columns then take its comma
// sections, so "A,B,C" shows "B" in column 2. heading is written on the free-text path alone, so
// the caller sets it beforehand.
QString ReportCellText(int column, const CCogoData& record, bool& heading) {
  const QString& free = record.texts[kCogoFreeText];
  if (column == 0 || free.isEmpty()) {
    switch (column) {
      case 0:
        return CogoTypeCode(record);
      case 1:
        return record.texts[kCogoFromNumber];
      case 2:
        return record.texts[kCogoToNumber];
      case 3:
        return record.texts[kCogoDirection];
      case 4:
        return record.texts[kCogoDistance];
      case 5:
        return record.texts[kCogoToNorthing];
      case 6:
        return record.texts[kCogoToEasting];
      default:
        return {};
    }
  }
  heading = record.type == kCogoHeading;
  return free.section(u',', column - 1, column - 1);
}

QStringList CogoReportHeaderTexts() {
  QStringList titles;
  for (const char* title :
       {"TYPE", "FROM PT#", "TO PT#", "DIRECTION", "DISTANCE", "NORTHING", "EASTING", "ELEV"})
    titles << QStringLiteral("  %1  ").arg(QLatin1String(title));
  return titles;
}

namespace {

QString CogoCsvLine(const QStringList& cells) {
  QString line;
  for (const QString& cell : cells)
    line += cell + u',';
  // Empty cells at the end vanish with the commas: a record with only the type "AREA" gives
  // "AREA", and a blank one an empty line.
  while (line.endsWith(u','))
    line.chop(1);
  return line;
}

}  // namespace

QStringList CogoReportCsvLines(const std::vector<CCogoData>& records) {
  QStringList lines{CogoCsvLine(CogoReportHeaderTexts())};
  for (const CCogoData& record : records) {
    if (record.type == kCogoOpened)
      continue;
    QStringList cells;
    for (int column = 0; column < 8; ++column) {
      bool heading = false;
      cells << ReportCellText(column, record, heading);
    }
    lines << CogoCsvLine(cells);
  }
  return lines;
}

QString OpenedDateText(const QDateTime& when) {
  QString half;
  const QString hour = Twelve(when.time(), half);
  return QStringLiteral("%1 %2.%3.%4, %5:%6%7")
      .arg(WeekdayAbbreviation(when.date()), QString::number(when.date().month()),
           TwoDigits(when.date().day()), TwoDigits(when.date().year() % 100), hour,
           TwoDigits(when.time().minute()), half);
}

// The date goes into the direction field, so it shows under DIRECTION. The blank line is appended
// last and is therefore the current record afterwards.
void CCogoReport::AddOpenedRecord(const QDateTime& when) {
  CCogoData opened;
  opened.type = kCogoOpened;
  opened.texts[kCogoDirection] = OpenedDateText(when);
  AppendRecord(opened);
  AppendBlankRecord();
}

void CCogoReport::AddOpenedRecordAfterLoad(const QDateTime& when) {
  if (!m_records.empty()) {
    // With five records ending in OPENED and a blank, last moves from 4 to 3 and records 3 and 4
    // go. Without the blank it stays 4, and the min keeps the erase from running past the end.
    qsizetype last = Size() - 1;
    if (m_records[size_t(last)].type == kCogoBlank && Size() >= 2)
      --last;
    // The empty opening goes with its blank line, so reopening adds no blanks.
    if (m_records[size_t(last)].type == kCogoOpened)
      m_records.erase(m_records.begin() + last, m_records.begin() + std::min<qsizetype>(last + 2, Size()));
  }
  AddOpenedRecord(when);
}

void CCogoReport::Clear(bool noOpened, const QDateTime& when) {
  m_records.clear();
  // Reset before ResetCurrent, which may append the OPENED record and set the index anew.
  m_lastAppended = -1;
  ResetCurrent(!noOpened, when);
}

void CCogoReport::ResetCurrent(bool addOpened, const QDateTime& when) {
  m_current = CCogoData{};
  if (addOpened)
    AddOpenedRecord(when);
}

void CCogoReport::AppendRecord(const CCogoData& record) {
  m_current = record;
  m_records.push_back(record);
  m_lastAppended = Size() - 1;
}

void CCogoReport::AddVolumeReportRecord(const QString& title, const QStringList& names,
                                        const QStringList& values, const QDateTime& when) {
  m_current = CCogoData{};
  m_current.type = kCogoVolume;
  QString half;
  const QString hour = Twelve(when.time(), half);
  const QString date = QStringLiteral("%1.%2.%3 / %4:%5%6 / %7")
                           .arg(TwoDigits(when.date().month()), TwoDigits(when.date().day()),
                                TwoDigits(when.date().year() % 100), hour, TwoDigits(when.time().minute()),
                                half, WeekdayAbbreviation(when.date()));
  // Fields holding a comma are quoted, so the record reads back field for field.
  const auto field = [](const QString& text) { return QuoteCsvField(text); };
  // Both markers are filled in one arg call, so a "%2" inside a title stays plain text.
  QString text = QStringLiteral("%1,%2,").arg(field(title), date);
  for (qsizetype i = 0; i < names.size() && i < values.size(); ++i)
    text += QStringLiteral("%1,%2,").arg(field(names[i]), field(values[i]));
  // The date and the pairs each end with a comma, so exactly one is left over, even with no pairs.
  text.chop(1);
  m_current.texts[kCogoFreeText] = text;
  AppendCurrentRecord();
}

bool CCogoReport::GetRecordAt(qsizetype row, CCogoData& record) const {
  if (!IsValidRow(row))
    return false;
  record = m_records[size_t(row)];
  return true;
}

void CCogoReport::RemoveRecordAt(qsizetype row) {
  if (IsValidRow(row))
    m_records.erase(m_records.begin() + row);
}

void CCogoReport::RemoveAt(qsizetype index, qsizetype count) {
  // With five records, index 3 and count 2 pass, while count 3 is refused as a whole.
  if (index < 0 || count < 0 || index + count > Size())
    return;
  m_records.erase(m_records.begin() + index, m_records.begin() + index + count);
}
