// Line and curve table rows, their numbers, and the table's objects.
#include "survey/LineCurveTables.h"

#include "components/CComponentDefinition.h"
#include "components/CComponentPlace.h"
#include "config/Settings.h"
#include "config/LengthUnits.h"
#include "entities/CLine.h"
#include "entities/CTextLine.h"
#include "entities/DrawObjectArray.h"
#include "survey/BearingLabelLayout.h"
#include "survey/CogoTexts.h"

#include <algorithm>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// CR LF pairs become commas; trailing commas go.
QString JoinedFields(QString text) {
  // The last line ends in CR LF too, so a comma is left at the end; kept, it would give
  // SplitTableRow an empty extra field.
  text.replace(kCrLf, QStringLiteral(","));
  while (text.endsWith(QLatin1Char(',')))
    text.chop(1);
  return text;
}

}  // namespace

QString LineCurveTableKindName(int kind) {
  return kind == kCurveTable ? QStringLiteral("CURVETABLE") : QStringLiteral("LINETABLE");
}

QString MakeLineTableRow(int number, const QString& bearing, const QString& distance) {
  const QString fields = JoinedFields(QStringLiteral("BEARING=%1\r\nDISTANCE=%2\r\n").arg(bearing, distance));
  // The number goes in first because it holds no percent sign; the fields, put in last, are never
  // scanned for place markers.
  return QStringLiteral("LINE=L%1,%2").arg(number).arg(fields);
}

QString BuildLineTableRow(const CFPoint& p1, const CFPoint& p2, int number) {
  const Settings& settings = *GetSettingValues();
  const double factor = LabelFactorApplies(false) ? settings.BearingConversionFactor : 1.0;
  const QString distance = DistanceToText(PointDistance(p1, p2) * factor, settings.ShowUnits != 0);
  return MakeLineTableRow(number, QuadrantBearingText(p1, p2), distance);
}

QString BuildCurveTableRow(const CurveLabelValues& arc, int number) {
  QString text = BuildCurveLabelText(arc, false);
  const QString delimiter = GetSettingValues()->ArcLabelDelimiter;
  // With ": " as the delimiter, "Arc: 5" becomes "Arc=5", which SplitTableRow can read as key and
  // value. An empty delimiter is passed over because replace() would then put "=" between all
  // characters.
  if (!delimiter.isEmpty())
    text.replace(delimiter, QStringLiteral("="));
  return QStringLiteral("CURVE=C%1,%2").arg(number).arg(JoinedFields(text));
}

int NextLineTableNumber(const CDrawObjectArray& objects, const QStringList& collected, bool automatic) {
  int number = 1;
  NextFreeGroupTableNumber(objects, kLineTable, number);
  // With 4 as the next free number and two rows collected, an automatic label gets 6 and a single
  // one 4.
  return automatic ? number + int(collected.size()) : number;
}

int NextCurveTableNumber(const CDrawObjectArray& objects, std::vector<int>& handedOut) {
  int number = 1;
  NextFreeGroupTableNumber(objects, kCurveTable, number);
  // The drawing alone would answer the same number until a table with it is placed. With 4 free
  // there and 4 and 5 handed out, the loop stops at 6; recording 6 makes the next call answer 7.
  while (std::find(handedOut.begin(), handedOut.end(), number) != handedOut.end())
    ++number;
  handedOut.push_back(number);
  return number;
}

std::vector<TableRowField> SplitTableRow(const QString& row) {
  std::vector<TableRowField> fields;
  for (const QString& piece : row.split(QLatin1Char(','))) {
    const qsizetype equals = piece.indexOf(QLatin1Char('='));
    if (equals < 0)
      fields.push_back({piece.trimmed(), QString()});
    else
      fields.push_back({piece.left(equals).trimmed(), piece.mid(equals + 1).trimmed()});
  }
  return fields;
}

QStringList ReadTableRows(const CComponentPlace& table) {
  QStringList header;
  QStringList body;
  int kind = 0;
  table.SplitTableTexts(header, body, kind);
  QStringList rows;
  // Without heads the loop below would step by zero and never end on a table that has cells.
  if (header.isEmpty())
    return rows;
  // The body is one flat list, read a header's length at a time: with three heads, six cells make
  // rows starting at 0 and 3. A last row short of cells keeps the ones it has.
  for (qsizetype start = 0; start < body.size(); start += header.size()) {
    QString row;
    for (qsizetype column = 0; column < header.size() && start + column < body.size(); ++column)
      row += QStringLiteral("%1=%2,").arg(header[column], body[start + column]);
    row.chop(1);
    rows.append(row);
  }
  return rows;
}

int RemoveTableRows(QStringList& rows, const QString& tags) {
  QStringList pieces;
  for (const QString& piece : tags.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    const qsizetype equals = piece.indexOf(QLatin1Char('='));
    pieces.append((equals >= 0 ? piece.mid(equals + 1) : piece).trimmed());
  }
  const qsizetype before = rows.size();
  rows.removeIf([&pieces](const QString& row) {
    const std::vector<TableRowField> fields = SplitTableRow(row);
    return !fields.empty() && pieces.contains(fields.front().value, Qt::CaseInsensitive);
  });
  return int(before - rows.size());
}

// Works in two passes: all cells are measured first, since a column is as wide as its widest text
// needs, then lines and texts are placed. Distances are multiples of the text height h, with rows
// 2 h high.
void LayoutLineCurveTable(const QStringList& rows, const LineCurveTableLook& look, CDrawObjectArray& out) {
  CTextSettings record = look.text;
  // A height of zero or less would collapse the grid, so 1 takes its place.
  const double h = record.CharSize.cy > 0.0 ? record.CharSize.cy : 1.0;
  record.CharSize = CFSize(h, h);
  record.Aspect = 1.0;
  record.Angle = 0.0;
  record.Layer = look.textLayer;

  // The grid: the head row of the first row's keys, then one row of values per row.
  std::vector<QStringList> cells;
  if (!rows.isEmpty()) {
    QStringList heads;
    for (const TableRowField& field : SplitTableRow(rows.front()))
      heads.append(field.key);
    cells.push_back(heads);
  } else {
    // The empty head row keeps cells.front() valid; the table then has no columns and no texts.
    cells.push_back(QStringList());
  }
  for (const QString& row : rows) {
    QStringList values;
    for (const TableRowField& field : SplitTableRow(row))
      values.append(field.value);
    cells.push_back(values);
  }
  // The head fixes the column count: a row with fewer values gets blank texts, and values beyond
  // it are left out.
  const qsizetype columns = cells.front().size();

  std::vector<std::vector<std::unique_ptr<CTextLine>>> texts(cells.size());
  std::vector<double> widths(size_t(columns), 0.0);
  for (size_t r = 0; r < cells.size(); ++r) {
    for (qsizetype c = 0; c < columns; ++c) {
      std::unique_ptr<CTextLine> text =
          CTextLine::CreateFromSettings(c < cells[r].size() ? cells[r][c] : QString(), record);
      text->SetJustification(r == 0 ? 'C' : 'L');
      const CFRect box = text->MeasureExtents();
      if (!box.IsEmpty())
        widths[size_t(c)] = std::max(widths[size_t(c)], std::abs(box.right - box.left));
      texts[r].push_back(std::move(text));
    }
  }
  // With h = 1 and a widest text of 4, w is 5 and the column w + h = 6 wide: a left-aligned text
  // runs from 1 to 5, leaving 1 on both sides.
  for (double& w : widths)
    w += h;

  double total = 0.0;
  for (double w : widths)
    total += w + h;
  const int gridRows = int(cells.size());
  for (int i = 0; i <= gridRows; ++i) {
    const double y = 2.0 * h * (1 - i);
    out.Add(std::make_unique<CLine>(CFPoint(0.0, y), CFPoint(total, y), look.lineLayer, look.lineColor, 0, 0));
  }
  const double bottom = 2.0 * h * (1 - gridRows);
  double x = 0.0;
  out.Add(std::make_unique<CLine>(CFPoint(x, 2.0 * h), CFPoint(x, bottom), look.lineLayer, look.lineColor, 0, 0));
  for (double w : widths) {
    x += w + h;
    out.Add(std::make_unique<CLine>(CFPoint(x, 2.0 * h), CFPoint(x, bottom), look.lineLayer, look.lineColor, 0, 0));
  }

  for (size_t r = 0; r < texts.size(); ++r) {
    double start = h;
    for (qsizetype c = 0; c < columns; ++c) {
      const double w = widths[size_t(c)];
      // The head is anchored at the middle of its column: with h = 1, w = 5 and start = 1 that is
      // 1 + 2.5 - 0.5 = 3, half of the width 6.
      const double cellX = r == 0 ? start + w / 2.0 - h / 2.0 : start;
      // Anchors lie h / 2 above the lower line of their row: at h / 2 for the head, at -1.5 h for
      // the first row of values.
      texts[r][size_t(c)]->SetVertex(0, CFPoint(cellX, h / 2.0 - 2.0 * h * double(r)));
      out.Add(std::move(texts[r][size_t(c)]));
      start += w + h;
    }
  }
}

GroupPlacement MakeLineCurveTable(const QStringList& rows, int kind, const LineCurveTableLook& look,
                                  const std::function<bool(const QString&)>& taken, int layer) {
  CDrawObjectArray objects;
  LayoutLineCurveTable(rows, look, objects);
  // These pointers are only borrowed: objects owns what they point to and destroys it when this
  // function returns.
  std::vector<CDrawObject*> members;
  for (const auto& object : objects)
    members.push_back(object.get());
  return MakeGroupPlacement(members, QStringLiteral("__GROUP__") + LineCurveTableKindName(kind), QString(), taken,
                            layer);
}

CComponentPlace* FindLastGroupTable(const CDrawObjectArray& objects, int kind) {
  for (qsizetype i = objects.GetSize() - 1; i >= 0; --i) {
    CDrawObject* object = objects.GetAt(i);
    int found = 0;
    // The cast relies on IsGroupTableName answering true for component placements only. Going from
    // the end, the first match is the one added last.
    if (object && !object->IsErased() && IsGroupTableName(*object, found) && found == kind)
      return static_cast<CComponentPlace*>(object);
  }
  return nullptr;
}
