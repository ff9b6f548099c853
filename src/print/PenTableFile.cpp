// Reading and writing colour map files.
#include "print/PenTableFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Reads and writes colour map files as text: two switch lines, then comma-separated rows that end
// up in a table indexed by pen number. LoadPenTable and SavePenTable build their path through
// CompletePenTablePath, so the same name and folder lead to the same file. Widths are millimetres
// in the file and inches in the table, converted on the way in and out. ReversePrintOrder works on
// the table in memory alone.
constexpr double kInchesPerMillimetre = 0.03937007874015748;
// Colour numbers 0-255 (widths 0-15): no row beyond can be looked up.
constexpr int kPenRows = 256;

// Takes what follows the first equals sign, less a closing semicolon, so "useprintorder = true;"
// gives 1. The value 2 is kept apart from plain on, and any unknown or missing value counts as 0.
int ReadSwitch(const QString& line) {
  QString v = line.section(QLatin1Char('='), 1).trimmed();
  if (v.endsWith(QLatin1Char(';')))
    v.chop(1);
  v = v.trimmed().toLower();
  if (v == QLatin1String("2"))
    return 2;
  return v == QLatin1String("true") || v == QLatin1String("yes") || v == QLatin1String("1") ||
                 v == QLatin1String("on")
             ? 1
             : 0;
}

// The leading number of a piece, 0 when it has none.
double LeadingNumber(const QString& piece) {
  // strtod stops at the first character that is no part of a number, so "7;" gives 7. The byte
  // array is a named local so that its buffer outlives the call.
  const QByteArray bytes = piece.trimmed().toLatin1();
  return std::strtod(bytes.constData(), nullptr);
}

// A colour or order number that an int holds; anything else (1e30, inf) has no
// meaning and would not convert.
bool FitsInt(double value) {
  // Both limits are exact as doubles, and a NaN fails the comparisons, so the casts in
  // LoadPenTable stay defined.
  return value >= double(INT_MIN) && value <= double(INT_MAX);
}

QString SwitchLine(const char* key, int value) {
  const QString text = value == 2 ? QStringLiteral("2")
                       : value    ? QStringLiteral("TRUE")
                                  : QStringLiteral("FALSE");
  return QStringLiteral("%1 = %2;\n").arg(QLatin1String(key), text);
}

}  // namespace

PenTableSwitches& CurrentPenTableSwitches() {
  static PenTableSwitches switches;
  return switches;
}

// The folder is joined without a separator, so it must end in one: "plot" in "/maps/" becomes
// "/maps/plot.gpt".
QString CompletePenTablePath(const QString& name, const QString& folder) {
  QString path = name;
  if (QFileInfo(path).suffix().isEmpty())
    path += QStringLiteral(".gpt");
  if (QDir::isRelativePath(path))
    path = folder + path;
  return path;
}

bool LoadPenTable(const QString& name, const QString& folder, std::vector<PenTableItem>& table,
                  PenTableSwitches& switches, int& usePenTable, bool& reported, QString* message) {
  if (name.isEmpty()) {
    table.clear();
    usePenTable = 0;
    return false;
  }
  const QString path = CompletePenTablePath(name, folder);
  QFile file(path);
  if (!file.exists()) {
    if (!path.contains(QLatin1String("default.gpt"), Qt::CaseInsensitive) && name != QLatin1String(" ") &&
        !reported) {
      reported = true;
      if (message)
        *message = QStringLiteral("File does not exist: ") + path;
    }
    return false;
  }
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
    return false;
  // Cleared only now that the file is open, so a missing or unreadable file leaves the caller's
  // table as it was.
  table.clear();
  int lineNumber = 0;
  QStringList refused;
  for (const QString& raw : QString::fromLatin1(file.readAll()).split(QLatin1Char('\n'))) {
    ++lineNumber;
    const QString line = raw.toLower();
    if (line.contains(QLatin1String("useprintorder"))) {
      switches.usePrintOrder = ReadSwitch(line);
      continue;
    }
    if (line.contains(QLatin1String("mapcolors"))) {
      switches.mapColors = ReadSwitch(line);
      continue;
    }
    const QStringList pieces = line.split(QLatin1Char(','), Qt::SkipEmptyParts);
    // Empty pieces were dropped by the split, so "5,,3" counts as two and is skipped, like blank
    // lines.
    if (pieces.size() <= 2)
      continue;
    const double pen = LeadingNumber(pieces[0]);
    // Written as a negated range so that a NaN is skipped too. It also bounds the table's size,
    // since the pen becomes the index below.
    if (!(pen >= 0.0 && pen < kPenRows))
      continue;
    const double width = LeadingNumber(pieces[1]);
    const double color = LeadingNumber(pieces[2]);
    const double order = pieces.size() == 4 ? LeadingNumber(pieces[3]) : -1.0;
    if (!std::isfinite(width) || !FitsInt(color) || !FitsInt(order)) {
      refused.append(QString::number(lineNumber));
      continue;
    }
    PenTableItem item;
    item.Pen = static_cast<int>(pen);
    item.Width = width * kInchesPerMillimetre;
    item.OutputColor = static_cast<int>(color);
    item.PrintOrder = static_cast<int>(order);
    // The table is looked up by colour, so a row goes to its pen's place
    // whatever the file's order; a gap is a row that maps nothing (width 0).
    if (table.size() <= size_t(item.Pen))
      table.resize(size_t(item.Pen) + 1, PenTableItem{-1, 0.0, -1, -1});
    // With pens 1 and 4 in the file the table has five rows, of which 0, 2 and 3 are gaps. When a
    // pen occurs twice, the later row wins.
    table[size_t(item.Pen)] = item;
  }
  if (!refused.isEmpty() && message)
    *message = QStringLiteral("Invalid numbers in %1, line %2: those rows were not read.")
                   .arg(QDir::toNativeSeparators(path), refused.join(QStringLiteral(", ")));
  return true;
}

bool SavePenTable(const QString& name, const QString& folder, const std::vector<PenTableItem>& table,
                  const PenTableSwitches& switches) {
  QString text =
      SwitchLine("UsePrintOrder", switches.usePrintOrder) + SwitchLine("MapColors", switches.mapColors);
  // The row's index is written as the pen, not row.Pen, which is -1 in a gap. Reading the file
  // back thus puts each row in the same place.
  for (std::size_t i = 0; i < table.size(); ++i) {
    const PenTableItem& row = table[i];
    text += QString::asprintf("%d,%1.7lf,%d,%d\n", static_cast<int>(i), row.Width * 25.4, row.OutputColor,
                              row.PrintOrder);
  }
  QSaveFile file(CompletePenTablePath(name, folder));
  const QByteArray bytes = text.toLatin1();
  // The commit runs only after every byte was accepted. Otherwise the save file is dropped
  // uncommitted and an old colour map stays in place.
  return file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && file.write(bytes) == bytes.size() && file.commit();
}

// Orders 1, 2 and 5 become 5, 4 and 1, while 0 and -1 stay as they are.
void ReversePrintOrder(std::vector<PenTableItem>& table) {
  int largest = 0;
  for (const PenTableItem& row : table)
    largest = std::max(largest, row.PrintOrder);
  for (PenTableItem& row : table)
    if (row.PrintOrder > 0)
      row.PrintOrder = largest - row.PrintOrder + 1;
}
