/*
 * Keeps two small text lists, the component names and the eight layer rows, and passes the rows'
 * names on to a layer table. The reading functions add to or overlay what the caller hands in, so
 * DefaultFieldLayerRows should fill the rows before ReadLayerDefaults changes some of them.
 * Problems come back in a FileResult: a failure for the whole file, a warning for a single line.
 */
#include "survey/FieldToFinishLists.h"

#include "config/DataFolders.h"
#include "config/Settings.h"
#include "entities/CLayerTable.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QString FieldToFinishFolder() {
  const QString folder = GetDataFolder() + QStringLiteral("FieldToFinish/");
  QDir().mkpath(folder);
  return folder;
}

bool HoldsName(const QStringList& names, const QString& name) {
  return names.contains(name, Qt::CaseInsensitive);
}

}  // namespace

QString ComponentListPath() {
  return FieldToFinishFolder() + QStringLiteral("CompList.txt");
}

QString LayerDefaultsPath() {
  return FieldToFinishFolder() + QStringLiteral("LayerDefaults.txt");
}

void ReadComponentList(const QString& path, QStringList& names) {
  QStringList lines;
  if (!QFileInfo::exists(path) || !ReadTextLines(path, lines))
    return;
  // The check runs against the growing list, so it drops repeats within the file as well as names
  // the caller already had.
  for (const QString& line : std::as_const(lines)) {
    const QString name = line.trimmed();
    if (!name.isEmpty() && !HoldsName(names, name))
      names.append(name);
  }
}

FileResult AddToComponentList(const QString& path, const QString& name) {
  FileResult result;
  QStringList names;
  ReadComponentList(path, names);
  // A blank name or one already held gives a plain success and leaves the file untouched.
  // Otherwise the whole list is written anew, which also clears out blank lines and repeats.
  if (name.trimmed().isEmpty() || HoldsName(names, name.trimmed()))
    return result;
  names.append(name.trimmed());
  QString error;
  if (!WriteTextLines(path, names, &error))
    result.Fail(QStringLiteral("Cannot write the component list %1: %2").arg(QDir::toNativeSeparators(path), error));
  return result;
}

bool ClearComponentList(const QString& path) {
  return !QFileInfo::exists(path) || QFile::remove(path);
}

FieldLayerRows DefaultFieldLayerRows() {
  static const char* const kNames[kFieldLayerRows] = {"DESC",       "PTNUM",    "COORD",  "ELEV",
                                                      "POINTS",     "COMPONENTS", "LINEWORK", "LABELS"};
  FieldLayerRows rows;
  for (int i = 0; i < kFieldLayerRows; ++i)
    rows[size_t(i)] = {i, QString::fromLatin1(kNames[i])};
  return rows;
}

FileResult ReadLayerDefaults(const QString& path, FieldLayerRows& rows) {
  FileResult result;
  if (!QFileInfo::exists(path))
    return result;
  QStringList lines;
  QString error;
  if (!ReadTextLines(path, lines, &error)) {
    result.Fail(QStringLiteral("Cannot read the layer defaults %1: %2").arg(QDir::toNativeSeparators(path), error));
    return result;
  }
  for (qsizetype i = 0; i < lines.size() && i < kFieldLayerRows; ++i) {
    // Without a comma the index is -1, and left(-1) returns the whole line: "7" sets layer 7 and
    // empties the name. Only the first comma divides, so "12,ROAD,EAST" gives layer 12 with the
    // name "ROAD,EAST".
    const qsizetype comma = lines[i].indexOf(u',');
    bool ok = false;
    const int number = lines[i].left(comma).trimmed().toInt(&ok);
    // An empty line fails here too, so it is reported and does not count as a missing one. Number
    // and name are set only after this test, so a rejected line changes neither.
    if (!ok || !CLayerTable::IsValidLayer(number)) {
      result.Warn(QStringLiteral("%1, line %2: \"%3\" is no layer number; the row keeps layer %4.")
                      .arg(QFileInfo(path).fileName())
                      .arg(i + 1)
                      .arg(lines[i].left(comma).trimmed())
                      .arg(rows[size_t(i)].number),
                  -1, i);
      continue;
    }
    rows[size_t(i)].number = number;
    rows[size_t(i)].name = comma < 0 ? QString() : lines[i].mid(comma + 1).trimmed();
  }
  return result;
}

FileResult WriteLayerDefaults(const QString& path, const FieldLayerRows& rows) {
  FileResult result;
  QStringList lines;
  for (const FieldLayerRow& row : rows)
    lines.append(QStringLiteral("%1,%2").arg(row.number).arg(row.name));
  QString error;
  if (!WriteTextLines(path, lines, &error))
    result.Fail(QStringLiteral("Cannot write the layer defaults %1: %2").arg(QDir::toNativeSeparators(path), error));
  return result;
}

int ApplyLayerDefaults(CLayerTable& layers, const FieldLayerRows& rows) {
  int named = 0;
  for (const FieldLayerRow& row : rows) {
    // Rows with an empty name or a number outside the table are passed over quietly and are not
    // counted.
    if (row.name.isEmpty() || !CLayerTable::IsValidLayer(row.number) || layers.FindLayer(row.name) >= 0 ||
        layers.HasName(row.number))
      continue;
    layers.SetLayerName(row.number, row.name);
    ++named;
  }
  return named;
}

// A number that is none of the four commands gives an empty text.
QString CodeCommandWord(int command) {
  switch (command) {
  case kCodeArcBegin:
    return QStringLiteral("AB");
  case kCodeArcRight:
    return QStringLiteral("AR");
  case kCodeArcLeft:
    return QStringLiteral("ARL");
  case kCodeCloseLine:
    return QStringLiteral("CL");
  default:
    return QString();
  }
}
