/*
 * Treats the field code table as plain text rows that are split again at each use, and parses the
 * codes found in point descriptions. ReadFieldCodes loads the file, reports odd rows and ends with
 * ExpandFieldCodes, so its callers get shared rows already split up. MergeCodeRows and
 * RelevantCodeRows serve a grid that shows part of the table, and WriteFieldCodes stores the rows.
 * ExpandMultiCodeRecords and ParseLineWorkCode work on point records and typed shortcuts and do
 * not consult the table. Codes are mostly compared without regard to case, through lower-case sets
 * or case-insensitive compares.
 */
#include "survey/FieldCodes.h"

#include "config/DataFolders.h"
#include "config/Settings.h"
#include "platform/TextFile.h"
#include "survey/PointFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace {

QString WithoutQuotes(QString text) {
  text.remove(u'"');
  return text;
}

// Only a space counts as a blank here, and one at position 0 does not cut: "TREE 12" gives "TREE",
// while " TREE" comes back unchanged.
QString CutAtFirstBlank(const QString& text) {
  const qsizetype blank = text.indexOf(u' ');
  return blank > 0 ? text.left(blank) : text;
}

// An empty field passes, so a row that leaves out its color is not reported. Text beyond the range
// of int fails like any other non-number.
bool IsWholeNumber(const QString& text) {
  if (text.isEmpty())
    return true;
  bool ok = false;
  text.toInt(&ok);
  return ok;
}

}  // namespace

// Commas are counted without regard to quotes, so a comma inside a label would shift the fields
// after it. For "TREE,ON^^Oak,Points" and field 2, start moves to 5 and then to 13; no comma
// follows, so the rest, "Points", is taken.
QString CodeRowField(const QString& row, int field) {
  qsizetype start = 0;
  for (int i = 0; i < field; ++i) {
    const qsizetype comma = row.indexOf(u',', start);
    if (comma < 0)
      return QString();
    start = comma + 1;
  }
  const qsizetype end = row.indexOf(u',', start);
  return QStringView(row).mid(start, end < 0 ? -1 : end - start).trimmed().toString();
}

// The label field is built in the form that ReadLabelField takes apart. Code TREE with label Oak
// switched on, object Points, layer VEG and the numbers 3, 0, 0 gives
// "TREE,ON^^Oak,Points,VEG,3,0,0".
QString MakeCodeRow(const QString& code, bool labelOn, const QString& label, const QString& object,
                    const QString& layer, int color, int linetype, int width) {
  return QStringLiteral("%1,%2^^%3,%4,%5,%6,%7,%8")
      .arg(code, labelOn ? QStringLiteral("ON") : QStringLiteral("OFF"), label, object, layer)
      .arg(color)
      .arg(linetype)
      .arg(width);
}

QString CodeOfDescription(const QString& description) {
  return CutAtFirstBlank(description).trimmed();
}

QString GroupCodeOf(const QString& code) {
  const qsizetype star = code.indexOf(u'*');
  return star > 0 ? code.left(star) : code;
}

// Leading white space is skipped, unlike in CodeOfDescription. In "EP AB 3" the start stops at 3
// and the end at 5, giving "AB"; with a single word the start reaches the end of the text and the
// result is empty.
QString LineWorkSuffixOf(const QString& description) {
  // The second word, read in place: most descriptions have none.
  const QStringView text(description);
  qsizetype i = 0;
  const qsizetype n = text.size();
  while (i < n && text[i].isSpace())
    ++i;
  while (i < n && !text[i].isSpace())
    ++i;
  while (i < n && text[i].isSpace())
    ++i;
  qsizetype end = i;
  while (end < n && !text[end].isSpace())
    ++end;
  return text.mid(i, end - i).toString();
}

bool IsArcKindName(const QString& object) {
  return object.startsWith(QStringLiteral("Curve-Left")) || object.startsWith(QStringLiteral("Curve-Right"));
}

// Matching by prefix makes "CV Curve End" a curve kind as well.
bool IsCurveKindName(const QString& object) {
  return IsArcKindName(object) || object.startsWith(QStringLiteral("CV Curve"));
}

const QStringList& FieldCodeObjectNames() {
  static const QStringList kNames = {
      QStringLiteral("Points"),         QStringLiteral("Lines"),          QStringLiteral("Polyline"),
      QStringLiteral("Polyline End"),   QStringLiteral("Breakline"),      QStringLiteral("Breakline End"),
      QStringLiteral("Border"),         QStringLiteral("Border End"),     QStringLiteral("Curve-Right-CW"),
      QStringLiteral("Curve-Left-CCW"), QStringLiteral("CV Curve"),       QStringLiteral("CV Curve End"),
  };
  return kNames;
}

// Plain rows are collected first, so a code's own row wins over a shared one even when it stands
// further down. From "TREE*SHRUB,ON^^x" and "TREE,OFF" come "TREE,OFF" and then "SHRUB,ON^^x".
void ExpandFieldCodes(QStringList& rows) {
  QStringList kept;
  QStringList shared;
  QSet<QString> known;  // lower case
  for (const QString& row : std::as_const(rows)) {
    const QString code = CodeRowField(row, kCodeField);
    if (code.contains(u'*')) {
      shared.append(row);
      continue;
    }
    known.insert(CutAtFirstBlank(code).toLower());
    kept.append(row);
  }
  for (const QString& row : std::as_const(shared)) {
    const qsizetype comma = row.indexOf(u',');
    // The remainder keeps its leading comma, so a piece can be put straight in front of it.
    const QString rest = comma < 0 ? QString() : row.mid(comma);
    const QString code = CutAtFirstBlank(CodeRowField(row, kCodeField));
    for (const QString& part : code.split(u'*')) {
      QString piece = part;
      while (!piece.isEmpty() && piece.back().isSpace())
        piece.chop(1);
      // Empty pieces come from a star at either end or from two in a row.
      if (piece.isEmpty() || known.contains(piece.toLower()))
        continue;
      known.insert(piece.toLower());
      kept.append(piece + rest);
    }
  }
  rows = kept;
}

QString FindCodeRow(const QStringList& rows, const QString& code) {
  const QString wanted = GroupCodeOf(WithoutQuotes(code));
  QString remembered;
  for (const QString& raw : rows) {
    const QString row = raw.trimmed();
    const QString first = CodeRowField(row, kCodeField);
    if (WithoutQuotes(first).compare(wanted, Qt::CaseInsensitive) == 0)
      return row;
    // This match is only remembered, because a row further down may still have the exact code. The
    // blank may lie in a later field: "TREE,ON^^Big oak" yields "TREE,ON^^Big", which does not
    // match TREE.
    const qsizetype blank = row.indexOf(u' ');
    if (blank > 0 && QStringView(row).left(blank).compare(wanted, Qt::CaseInsensitive) == 0)
      remembered = row;
  }
  return remembered;
}

// Without the mark the label counts as off and empty, even if the field reads "ON". The test for
// "ON" is case-sensitive.
QString ReadLabelField(const QString& row, bool& on) {
  const QString field = CodeRowField(row, kCodeLabelField);
  const qsizetype mark = field.indexOf(QStringLiteral("^^"));
  on = mark >= 0 && field.left(mark) == u"ON";
  return mark < 0 ? QString() : field.mid(mark + 2).trimmed();
}

// Asking for the path also creates the folder, so that a later write has a place to go.
QString FieldCodesFilePath() {
  const QString folder = GetDataFolder() + QStringLiteral("FieldToFinish/");
  QDir().mkpath(folder);
  return folder + QStringLiteral("FieldCodes.txt");
}

FileResult ReadFieldCodes(const QString& path, QStringList& rows) {
  FileResult result;
  rows.clear();
  // Checked before reading, so that a table not yet created is told apart from one that cannot be
  // read.
  if (!QFileInfo::exists(path))
    return result;
  QString error;
  QStringList lines;
  if (!ReadTextLines(path, lines, &error)) {
    result.Fail(QStringLiteral("Cannot read the field codes file %1: %2").arg(QDir::toNativeSeparators(path), error));
    return result;
  }
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const QString& line = lines[i];
    if (line.trimmed().isEmpty())
      continue;
    const QString where = QStringLiteral("%1, line %2").arg(QFileInfo(path).fileName()).arg(i + 1);
    // The tests form one chain, so a line gets at most one warning, the first that applies. Seven
    // fields hold six commas, so a seventh comma means an eighth field.
    if (line.contains(QChar(0)))
      result.Warn(QStringLiteral("%1: the line holds unreadable characters; kept as it stands.").arg(where), -1, i);
    else if (line.count(u',') >= kCodeFieldCount)
      result.Warn(QStringLiteral("%1: more than seven fields; the fields after Width are not used.").arg(where), -1,
                  i);
    else if (!IsWholeNumber(CodeRowField(line, kCodeColorField)) ||
             !IsWholeNumber(CodeRowField(line, kCodeLinetypeField)) ||
             !IsWholeNumber(CodeRowField(line, kCodeWidthField)))
      result.Warn(QStringLiteral("%1: Color, LType or Width is not a whole number; 0 is used.").arg(where), -1, i);
    rows.append(line);
  }
  // Counted before the expansion, so it is the number of non-blank lines in the file and not the
  // number of rows handed back.
  result.objects = rows.size();
  ExpandFieldCodes(rows);
  return result;
}

FileResult WriteFieldCodes(const QString& path, const QStringList& rows, bool backup) {
  FileResult result;
  // An empty table is not written, so the file on disk keeps its rows.
  if (rows.isEmpty())
    return result;
  if (backup && QFileInfo::exists(path)) {
    const QFileInfo info(path);
    const QString bak = info.dir().filePath(info.completeBaseName() + QStringLiteral(".bak"));
    // QFile::copy does not overwrite, so an earlier backup has to be removed first. If the copy
    // fails, the function leaves before the table file is touched.
    QFile::remove(bak);
    if (!QFile::copy(path, bak)) {
      result.Fail(QStringLiteral("Cannot write the backup %1; the field codes were not saved.")
                      .arg(QDir::toNativeSeparators(bak)));
      return result;
    }
  }
  QString error;
  if (!WriteTextLines(path, rows, &error)) {
    result.Fail(
        QStringLiteral("Cannot write the field codes file %1: %2").arg(QDir::toNativeSeparators(path), error));
    return result;
  }
  result.objects = rows.size();
  return result;
}

// With table rows A and B and grid rows b and C, the result is A, b, C: the order of the table is
// kept and new codes follow.
QStringList MergeCodeRows(const QStringList& table, const QStringList& gridRows, bool showAll) {
  if (showAll)
    return gridRows;
  QStringList merged = table.isEmpty() ? gridRows : table;
  QStringList left = gridRows;
  QSet<QString> noted;  // lower case
  for (QString& row : merged) {
    const QString code = CodeRowField(row, kCodeField);
    if (code.isEmpty())
      continue;
    noted.insert(code.toLower());
    for (qsizetype j = 0; j < left.size(); ++j) {
      if (CodeRowField(left[j], kCodeField).compare(code, Qt::CaseInsensitive) == 0) {
        // Taking the row out means each grid row is used once, and what remains in left is the
        // candidates for appending. The inner loop must end here because the positions have
        // shifted.
        row = left.takeAt(j);
        break;
      }
    }
  }
  for (const QString& row : std::as_const(left)) {
    const QString code = CodeRowField(row, kCodeField).toLower();
    if (noted.contains(code))
      continue;
    noted.insert(code);
    merged.append(row);
  }
  return merged;
}

int ExtractCodes(QStringList& rows, const QStringList& descriptions) {
  int added = 0;
  for (const QString& description : descriptions) {
    const QString code = CutAtFirstBlank(WithoutQuotes(description)).trimmed();
    if (code.isEmpty())
      continue;
    bool exact = false;
    bool folded = false;
    for (const QString& row : std::as_const(rows)) {
      exact = exact || CodeRowField(row, kCodeField) == code;
      // Comparing the whole row catches bare codes, such as those appended by this loop: after "EP
      // 1" has added "EP", the description "ep 2" finds that row and adds nothing.
      folded = folded || row.compare(code, Qt::CaseInsensitive) == 0;
    }
    if (!exact && !folded) {
      rows.append(code);
      ++added;
    }
  }
  return added;
}

QStringList RelevantCodeRows(const QStringList& rows, const QStringList& descriptions) {
  QStringList out;
  QSet<QString> listed;  // lower case
  for (const QString& description : descriptions) {
    const QString code = description.trimmed();
    if (code.isEmpty() || listed.contains(code.toLower()))
      continue;
    listed.insert(code.toLower());
    QString found;
    for (const QString& row : rows) {
      if (CodeRowField(row, kCodeField).compare(code, Qt::CaseInsensitive) == 0) {
        found = row;
        break;
      }
    }
    // A row that matched a non-empty code cannot be empty, so an empty found means no match. Six
    // commas make the seven fields of a full row.
    out.append(found.isEmpty() ? code + QStringLiteral(",,,,,,") : found);
  }
  return out;
}

// A record numbered 12 with "TREE*SHRUB" stays first with its whole description, followed by one
// numbered "-12" with "SHRUB"; copies then holds false, true. The flags are added along with the
// records, so both lists keep the same length and order.
void ExpandMultiCodeRecords(std::vector<PointFileRecord>& records, std::vector<bool>* copies) {
  std::vector<PointFileRecord> out;
  out.reserve(records.size());
  if (copies != nullptr)
    copies->clear();
  for (PointFileRecord& record : records) {
    if (!record.description.contains(u'*')) {
      out.push_back(std::move(record));
      if (copies != nullptr)
        copies->push_back(false);
      continue;
    }
    const QStringList pieces = record.description.split(u'*');
    // Copied and not moved, because the loop below still reads the record as the source of its
    // copies.
    out.push_back(record);
    if (copies != nullptr)
      copies->push_back(false);
    for (qsizetype i = 1; i < pieces.size(); ++i) {
      PointFileRecord copy = record;
      copy.description = CutAtFirstBlank(pieces[i].trimmed());
      copy.SetNumber(u'-' + record.Number());
      if (copy.description.isEmpty())
        continue;
      out.push_back(std::move(copy));
      if (copies != nullptr)
        copies->push_back(true);
    }
  }
  records = std::move(out);
}

QString UnknownShortcutMessage() {
  return QStringLiteral(
      "Unrecognized Line Work shortcut command\n\nPO = Points\nLI = Lines\nPL = Polylines\nBR = Breakline\n"
      "BO = Border\nCR = Curve-Right-CW\nCL = Curve-Left-CCW\nCV = CV Curve\n\nExample: 43,44,LI,67,68,44,CR");
}

// For "43,44,LI,67,68,44,CR" the first letter is at 6, so numbers becomes "43,44", kind "Lines"
// and text "67,68,44,CR". The next call gives "67,68,44" and "Curve-Right-CW" and leaves text
// empty; a third finds no letter and answers false.
bool ParseLineWorkCode(QString& text, QString& numbers, QString& kind, QString* unknown) {
  const QString upper = text.toUpper();
  qsizetype letter = -1;
  for (qsizetype i = 0; i < upper.size(); ++i) {
    if (upper[i] >= u'A' && upper[i] <= u'Z') {
      letter = i;
      break;
    }
  }
  // Text that begins with a letter has no numbers before its shortcut and ends the list just like
  // text without letters. Clearing text leaves nothing for a further step.
  if (letter <= 0) {
    text.clear();
    kind = QStringLiteral("Points");
    numbers.clear();
    return false;
  }
  // The character just before the shortcut is dropped as the separator, so one has to stand there.
  numbers = upper.left(letter - 1);
  const QString shortcut = upper.mid(letter, 2);
  QString rest = upper.mid(letter + 2);
  while (!rest.isEmpty() && (rest.front() == u',' || rest.front() == u' '))
    rest.remove(0, 1);
  text = rest;
  static const std::pair<const char16_t*, const char16_t*> kShortcuts[] = {
      {u"PO", u"Points"},    {u"LI", u"Lines"},          {u"PL", u"Polyline"},       {u"BR", u"Breakline"},
      {u"BO", u"Border"},    {u"CR", u"Curve-Right-CW"}, {u"CL", u"Curve-Left-CCW"}, {u"CV", u"CV Curve"},
  };
  bool found = false;
  for (const auto& [code, name] : kShortcuts) {
    if (shortcut == QStringView(code)) {
      kind = QString::fromUtf16(name);
      found = true;
      break;
    }
  }
  // By now text has moved past the unknown shortcut, so the next call goes on with what follows
  // it.
  if (!found && unknown != nullptr)
    *unknown = UnknownShortcutMessage();
  return !numbers.isEmpty();
}
