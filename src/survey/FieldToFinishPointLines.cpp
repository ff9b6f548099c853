/*
 * Handles point lines as plain comma-separated text, with field 0 as the point number that
 * ordering and counting go by. ExpandOrderedNumbers turns typed text into a list of numbers in the
 * form those two take. The other functions serve the grid: one makes a cell's text, one compares
 * codes.
 */
#include "survey/FieldToFinishPointLines.h"

#include "config/Settings.h"
#include "survey/FieldCodes.h"
#include "survey/PointFiles.h"
#include "util/DelimitedFields.h"

#include <QSet>

QString PointLineCellText(const QString& line, int column, bool joinRest, int elevationColumn) {
  const QStringList fields = line.split(u',');
  if (column < 0 || column >= fields.size())
    return QString();
  QString text = fields[column].trimmed();
  if (joinRest) {
    // For the fields "TREE", "OAK", "", "X" from the column on, the result is "TREE OAK": the
    // empty field ends the joining and "X" is left out.
    for (qsizetype i = column + 1; i < fields.size(); ++i) {
      const QString more = fields[i].trimmed();
      if (more.isEmpty())
        break;
      text += u' ' + more;
    }
  }
  // The test for a leading "!!!" keeps a text that is already marked from getting a second mark.
  if (column == elevationColumn && GetSettingValues()->UseUnAssignedZValue != 0 &&
      !text.startsWith(QStringLiteral("!!!")) && !IsAssignedElevation(text))
    text = QStringLiteral("!!! ") + text;
  return text;
}

bool SameCodeText(const QString& a, const QString& b) {
  if (a.compare(b, Qt::CaseInsensitive) == 0)
    return true;
  if (!a.contains(u'"') && !b.contains(u'"'))
    return false;
  QString x = a;
  QString y = b;
  return x.remove(u'"').compare(y.remove(u'"'), Qt::CaseInsensitive) == 0;
}

QStringList ReorderPointLines(const QStringList& order, const QStringList& lines) {
  QStringList left = lines;
  QStringList result;
  qsizetype from = 0;
  for (const QString& entry : order) {
    if (left.isEmpty())
      break;
    const QString number = CodeRowField(entry, 0);
    for (qsizetype i = std::min(from, left.size()); i < left.size(); ++i) {
      if (CodeRowField(left[i], 0) == number) {
        result.append(left.takeAt(i));
        from = i;
        break;
      }
    }
  }
  return result;
}

int CountPointLinesByNumber(const QStringList& numbers, QStringList& lines, bool remove) {
  QSet<QString> wanted;
  for (const QString& number : numbers)
    wanted.insert(number.trimmed().toLower());
  int count = 0;
  for (qsizetype i = 0; i < lines.size();) {
    if (wanted.contains(CodeRowField(lines[i], 0).toLower())) {
      ++count;
      if (remove) {
        // The next line has moved to this index, so i must not advance.
        lines.removeAt(i);
        continue;
      }
    }
    ++i;
  }
  return count;
}

QStringList ExpandOrderedNumbers(const QString& text) {
  const QString trimmed = text.trimmed();
  QStringList numbers;
  if (trimmed.isEmpty())
    return numbers;
  std::vector<uint32_t> list;
  // A lone number is no list to the reader, but it is one number here.
  if (ParseNumberList(list, trimmed) || (!list.empty() && trimmed.contains(u'-'))) {
    // Rebuilding the text from integers drops leading zeros; text returned as typed keeps them.
    for (const uint32_t number : list)
      numbers << QString::number(number);
    return numbers;
  }
  numbers << trimmed;
  return numbers;
}
