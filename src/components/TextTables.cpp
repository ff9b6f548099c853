// Text table rows, component counts, the table's layout and its stored form.
#include "components/TextTables.h"

#include "components/CComponentDefinition.h"
#include "components/CAttribute.h"
#include "components/CComponentPlace.h"
#include "config/Settings.h"
#include "config/Palette.h"
#include "entities/CLine.h"
#include "entities/CTextLine.h"
#include "entities/DrawObjectArray.h"
#include "entities/XDataMgr.h"
#include "util/EntityTypeCodes.h"

#include <algorithm>

namespace {

// Makes text tables from a layout's placements and turns them into drawn objects that carry their
// own data. BuildComponentCounts or BuildAttributeRows produces the row strings, LayoutTextTable
// sets them out as text and line objects at unit size, and MakeTextTable gathers those into one
// group placement, scales it and has WriteTextTableSettings store the table on it.
// ReadTextTableSettings takes the table back from there, so writer and reader must agree on the
// keys and on the two leading columns. The layout reads the global settings, which must exist by
// then.
constexpr int kLeadingColumnWidth = 24;
constexpr int kWidestDefaultPixels = 250;
constexpr double kPixelsPerUnit = 9.2;
constexpr double kSpacingBase = 0.15;

// The writer and the reader below share these keys. A stored value is found by its exact key, so a
// renamed key no longer finds what a drawing already holds.
const QString kType = QStringLiteral("TEXTTABLETYPE");
const QString kHide = QStringLiteral("TEXTTABLEHIDEUNCHECKED");
const QString kFont = QStringLiteral("TEXTTABLEFONT");
const QString kHeight = QStringLiteral("TEXTTABLETEXTHEIGHT");
const QString kLineSpace = QStringLiteral("TEXTTABLEBTWLINESPACE");
const QString kCharSpace = QStringLiteral("TEXTTABLEBTWCHARSPACE");
const QString kTextColor = QStringLiteral("TEXTTABLETEXTCOLOR");
const QString kLineColor = QStringLiteral("TEXTTABLELINECOLOR");
const QString kRowCount = QStringLiteral("CSVSTRINGCOUNT");
const QString kRow = QStringLiteral("CSVSTRING");
const QString kWidthCount = QStringLiteral("CSVCOLUMNWIDTHCOUNT");
const QString kWidth = QStringLiteral("CSVCOLUMNWIDTH");
const QString kJustify = QStringLiteral("CSVCOLUMNJUSTIFY");
const QString kMaxWidthCount = QStringLiteral("CSVCOLUMNMAXWIDTHCOUNT");
const QString kMaxWidth = QStringLiteral("CSVCOLUMNMAXWIDTH");

QString ItemNumber(int item) {
  // Padded to three digits: 7 gives 007, 42 gives 042 and 100 stays 100.
  return item < 100 ? QString::asprintf("%03d", item) : QString::number(item);
}

}  // namespace

QStringList SplitTextTableRow(const QString& row) {
  return row.split(QChar(kTextTableFieldSeparator));
}

QString JoinTextTableRow(const QStringList& fields) {
  return fields.join(QChar(kTextTableFieldSeparator));
}

QString ComponentCountTitleRow() {
  return JoinTextTableRow({QStringLiteral("Item#"), QStringLiteral("Component"), QStringLiteral("Count")});
}

void BuildComponentCounts(const CDrawObjectArray& objects, QStringList& rows, bool emptyFirst) {
  if (emptyFirst)
    rows.clear();
  QStringList names;     // the first spelling of each name
  std::vector<int> counts;
  for (const auto& object : objects) {
    if (object->IsErased() || object->GetTypeCode() != EntityType::kComponentPlacement)
      continue;
    const QString name = static_cast<const CComponentPlace*>(object.get())->GetName();
    if (name.contains(QLatin1String("__GROUP"), Qt::CaseInsensitive))
      continue;
    // Counted with the comparison that merges the names, so every spelling counts.
    qsizetype index = -1;
    for (qsizetype i = 0; i < names.size() && index < 0; ++i)
      if (names[i].compare(name, Qt::CaseInsensitive) == 0)
        index = i;
    if (index < 0) {
      names.append(name);
      counts.push_back(1);
    } else {
      ++counts[size_t(index)];
    }
  }
  // Positions are sorted rather than the names themselves, so that names and counts stay paired by
  // index.
  std::vector<size_t> order(size_t(names.size()));
  for (size_t i = 0; i < order.size(); ++i)
    order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&names](size_t a, size_t b) {
    return names[qsizetype(a)].compare(names[qsizetype(b)], Qt::CaseInsensitive) < 0;
  });
  int item = 0;
  for (size_t i : order) {
    const QString& name = names[qsizetype(i)];
    const QString count = QString::number(counts[i]);
    if (rows.isEmpty())
      rows.append(ComponentCountTitleRow());
    bool listed = false;
    // A whole field has to equal the name: "Bolt" is not found in a field "Bolt M6".
    for (const QString& row : rows)
      listed = listed || SplitTextTableRow(row).contains(name);
    if (listed) {
      // Starts at 1 to pass over the title row. Only the field after the name changes, so a row
      // 003, Bolt, 2 counted again as 5 becomes 003, Bolt, 5 and keeps its item number and further
      // fields. The break leaves later rows with the same name as they are.
      for (qsizetype r = 1; r < rows.size(); ++r) {
        QStringList fields = SplitTextTableRow(rows[r]);
        const qsizetype at = fields.indexOf(name);
        if (at < 0)
          continue;
        if (at + 1 < fields.size())
          fields[at + 1] = count;
        else
          fields.append(count);
        rows[r] = JoinTextTableRow(fields);
        break;
      }
      continue;
    }
    rows.append(JoinTextTableRow({ItemNumber(++item), name, count}));
  }
}

namespace {

const QString kLabelValue = QStringLiteral("^^");

// The live placements counted, by merged name in sorted order.
std::vector<std::pair<QString, std::vector<const CComponentPlace*>>> PlacementsByName(const CDrawObjectArray& objects) {
  // The placement pointers are borrowed from objects and stay valid only while that array keeps
  // its elements.
  std::vector<std::pair<QString, std::vector<const CComponentPlace*>>> names;
  for (const auto& object : objects) {
    if (object->IsErased() || object->GetTypeCode() != EntityType::kComponentPlacement)
      continue;
    const auto* placement = static_cast<const CComponentPlace*>(object.get());
    const QString name = placement->GetName();
    if (name.contains(QLatin1String("__GROUP"), Qt::CaseInsensitive))
      continue;
    auto it = std::find_if(names.begin(), names.end(),
                           [&name](const auto& entry) { return entry.first.compare(name, Qt::CaseInsensitive) == 0; });
    if (it == names.end())
      names.push_back({name, {placement}});
    else
      it->second.push_back(placement);
  }
  std::stable_sort(names.begin(), names.end(),
                   [](const auto& a, const auto& b) { return a.first.compare(b.first, Qt::CaseInsensitive) < 0; });
  return names;
}

}  // namespace

void BuildAttributeRows(const CDrawObjectArray& objects, QStringList& rows) {
  rows.clear();
  bool attributeRowMade = false;
  int item = 0;
  for (const auto& [name, placements] : PlacementsByName(objects)) {
    bool any = false;
    for (const CComponentPlace* placement : placements) {
      // When a name has placements with and without attributes, only those with attributes give
      // rows; the others are not counted.
      if (!placement->HasAttributes())
        continue;
      any = true;
      QStringList fields;
      for (const CAttribute& attribute : placement->GetAttributes()) {
        for (int i = 0; i < attribute.GetFieldCount(); ++i) {
          fields.append(attribute.GetLabel(i) + kLabelValue + attribute.GetValue(i));
          // The 0 holds the place until the merge below. The true quantity cannot go in yet,
          // because rows are merged by comparing their whole text.
          if (i == 0)
            fields.append(QStringLiteral("QTY") + kLabelValue + QStringLiteral("0"));
        }
      }
      while (!fields.isEmpty() && fields.back().isEmpty())
        fields.removeLast();
      rows.append(JoinTextTableRow(fields));
      attributeRowMade = true;
    }
    // Count rows made before the first attribute row do not last: once a row holds the label mark,
    // SplitLabelValueRows drops every row without it.
    if (!any && !attributeRowMade) {
      if (rows.isEmpty())
        rows.append(ComponentCountTitleRow());
      rows.append(JoinTextTableRow({ItemNumber(++item), name, QString::number(placements.size())}));
    }
  }
  // Identical rows: the first stays with their number as its quantity.
  QStringList merged;
  std::vector<int> counts;
  for (const QString& row : rows) {
    const qsizetype at = merged.indexOf(row);
    if (at < 0) {
      merged.append(row);
      counts.push_back(1);
    } else {
      ++counts[size_t(at)];
    }
  }
  for (qsizetype i = 0; i < merged.size(); ++i) {
    QStringList fields = SplitTextTableRow(merged[i]);
    if (!merged[i].contains(kLabelValue) || fields.size() < 2)
      continue;
    // Field 1 is the QTY field that follows the first attribute field. Three identical rows merge
    // into one, and its QTY^^0 becomes QTY^^3.
    const qsizetype mark = fields[1].indexOf(kLabelValue);
    if (mark >= 0)
      fields[1] = fields[1].left(mark + kLabelValue.size()) + QString::number(counts[size_t(i)]);
    merged[i] = JoinTextTableRow(fields);
  }
  rows = merged;
  // Has to come last: the quantity step above finds its field by the mark that this call removes.
  SplitLabelValueRows(rows);
}

void SplitLabelValueRows(QStringList& rows) {
  // Without any attribute row the count rows stand as they are: splitting
  // them would drop every row and leave an empty table.
  if (std::none_of(rows.begin(), rows.end(), [](const QString& row) { return row.contains(kLabelValue); }))
    return;
  // Takes one side of each field: PART^^A1 gives PART as the label and A1 as the value. A field
  // without the mark counts as a label and gives an empty value, so the columns keep their
  // positions.
  const auto part = [](const QString& row, bool label) {
    QStringList parts;
    for (const QString& field : SplitTextTableRow(row)) {
      const qsizetype mark = field.indexOf(kLabelValue);
      parts.append(mark < 0 ? (label ? field : QString()) : label ? field.left(mark)
                                                                  : field.mid(mark + kLabelValue.size()));
    }
    return JoinTextTableRow(parts);
  };
  QStringList split;
  if (rows.front().contains(kLabelValue))
    split.append(part(rows.front(), true));
  for (const QString& row : rows)
    if (row.contains(kLabelValue))
      split.append(part(row, false));
  rows = split;
}

std::vector<double> EstimateTextTableWidths(const TextTableData& table, double aspect, int clientWidth) {
  std::vector<double> estimates;
  for (int pixels : table.widths) {
    // A width equal to clientWidth is still taken as it is; only a larger or negative one falls
    // back to 250.
    const int p = pixels > clientWidth || pixels < 0 ? kWidestDefaultPixels : pixels;
    // For 92 pixels at aspect 1, d is 10; with a character spacing of 0.2 the estimate is 10 + 10
    // x 0.05 = 10.5.
    const double d = p / kPixelsPerUnit * aspect;
    estimates.push_back(d + d * (table.charSpacing - kSpacingBase));
  }
  return estimates;
}

void LayoutTextTable(const TextTableData& table, double aspect, int clientWidth, bool gridLines,
                     const TextTableWrap& wrap, CDrawObjectArray& out, std::vector<double>& usedWidths) {
  constexpr double kUnit = 1.0;
  const double s = kUnit;  // the layout unit: the placement scales it to the height
  const Settings& configuration = *GetSettingValues();
  if (table.rows.isEmpty())
    return;
  // The first row sets the column count for the whole table: shorter rows get empty cells, and the
  // extra fields of longer rows are not drawn.
  const int columns = int(SplitTextTableRow(table.rows.front()).size());
  std::vector<double> estimates = EstimateTextTableWidths(table, aspect, clientWidth);
  // Gives exactly one estimate per column, since the loops below index by column. Columns without
  // a width take the 250 pixel default, about 27.17 units at aspect 1, and surplus widths are
  // dropped.
  estimates.resize(size_t(columns), kWidestDefaultPixels / kPixelsPerUnit * aspect);

  CTextSettings record = configuration.TextSettingsRecord;
  record.CharSize = CFSize(s, s);
  if (!table.fontName.isEmpty()) {
    // Cut one short of the buffer, and the buffer is zeroed first, so the copied name always ends
    // in a null character.
    const QByteArray name = table.fontName.toLatin1().left(CTextSettings::kFontNameSize - 1);
    std::fill(std::begin(record.FontName), std::end(record.FontName), '\0');
    std::copy(name.begin(), name.end(), record.FontName);
  }
  record.Layer = GetTextLayer(configuration);
  record.LineSpacing = table.lineSpacing;
  record.CharSpacing = table.charSpacing;
  record.Angle = 0.0;

  std::vector<std::vector<std::unique_ptr<CTextLine>>> texts;
  std::vector<int> lineCounts;
  for (const QString& row : table.rows) {
    const QStringList fields = SplitTextTableRow(row);
    std::vector<std::unique_ptr<CTextLine>> cells;
    int lines = 1;
    for (int c = 0; c < columns; ++c) {
      QString text = c < fields.size() ? fields[c] : QString();
      // Texts of a single character, and those whose first character has code 0 or 1, are never
      // passed to wrap.
      if (text.size() > 1 && wrap && text.front().unicode() > 1) {
        const int pixels = c < int(table.widths.size()) ? table.widths[size_t(c)] : kWidestDefaultPixels;
        QStringList wrapped = wrap(text, pixels);
        // Empty lines at the end would only make the row taller. If nothing is left after removing
        // them, the text stays unwrapped.
        while (!wrapped.isEmpty() && wrapped.back().isEmpty())
          wrapped.removeLast();
        if (!wrapped.isEmpty())
          text = wrapped.join(QLatin1Char('\r'));
      }
      std::unique_ptr<CTextLine> cell = CTextLine::CreateFromSettings(text, record);
      cell->SetColorIndex(table.textColor);
      const char letter = c < int(table.justify.size()) ? table.justify[size_t(c)] : 'L';
      cell->SetJustification(letter == 'C' || letter == 'R' ? letter : 'L');
      // The cell with the most lines sets the height of the whole row; an empty cell counts as one
      // line.
      lines = std::max(lines, int(text.count(QLatin1Char('\r'))) + 1);
      const CFRect box = cell->MeasureExtents();
      const double width = box.IsEmpty() ? 0.0 : std::abs(box.Width());
      // An estimate only ever grows, to the widest cell of its column plus one unit. That is why
      // all rows are measured here before any cell gets its position.
      if (estimates[size_t(c)] < width + 1.0)
        estimates[size_t(c)] = width + 1.0;
      cells.push_back(std::move(cell));
    }
    lineCounts.push_back(lines);
    texts.push_back(std::move(cells));
  }

  // Set maximum widths win even where a text is wider. A column past the end of that list uses its
  // estimate: with two maximum widths and three columns, the third is estimated.
  const bool maxSet = !table.maxWidths.empty();
  usedWidths.assign(size_t(columns), 0.0);
  for (int c = 0; c < columns; ++c)
    usedWidths[size_t(c)] =
        maxSet && c < int(table.maxWidths.size()) ? table.maxWidths[size_t(c)] : estimates[size_t(c)];

  const double ls = table.lineSpacing;
  std::vector<std::unique_ptr<CTextLine>> placed;
  CFPoint insertion(s, -s / 2.0);
  for (size_t r = 0; r < texts.size(); ++r) {
    for (int c = 0; c < columns; ++c) {
      std::unique_ptr<CTextLine>& cell = texts[r][size_t(c)];
      const double w = usedWidths[size_t(c)];
      CFPoint at = insertion;
      const char letter = cell->GetSettings().Justification;
      // A column covers w + s, and its text starts s in from the left line. For the first column
      // with w = 9, left text is at x = 1, centred text at 5, the middle of 0 to 10, and right
      // text at 9, one unit before the line.
      if (letter == 'C')
        at.x += (w - s) / 2.0;
      else if (letter == 'R')
        at.x += w - s;
      cell->SetVertex(0, at);
      insertion.x += w + s;
      // The cell moves to placed, which leaves a null pointer in texts, so texts must not be used
      // after this loop.
      placed.push_back(std::move(cell));
    }
    insertion.x = s;
    // With ls = 1.5 a one-line row steps down by 3 and a two-line row by 4.5. The grid lines below
    // use the same step, so both formulas must change together.
    insertion.y -= lineCounts[r] * ls * s + ls;
  }

  if (gridLines) {
    const COLORREF color = ColorIndexToRGB(table.lineColor);
    double total = 0.0;
    for (double w : usedWidths)
      total += w + s;
    // With ls = 1.5 the top line is at 1.5 and the line under a one-line first row at -1.5, with
    // the text at -0.5 between them.
    double y = ls * s;
    const double top = y;
    out.Add(std::make_unique<CLine>(CFPoint(0.0, y), CFPoint(total, y), 0, color, 0, 0));
    for (int lines : lineCounts) {
      y -= lines * ls * s + ls;
      out.Add(std::make_unique<CLine>(CFPoint(0.0, y), CFPoint(total, y), 0, color, 0, 0));
    }
    double x = 0.0;
    out.Add(std::make_unique<CLine>(CFPoint(x, top), CFPoint(x, y), 0, color, 0, 0));
    for (double w : usedWidths) {
      x += w + s;
      out.Add(std::make_unique<CLine>(CFPoint(x, top), CFPoint(x, y), 0, color, 0, 0));
    }
  }
  for (auto& text : placed)
    out.Add(std::move(text));
}

GroupPlacement MakeTextTable(const TextTableData& table, double aspect, int clientWidth, bool gridLines,
                             const TextTableWrap& wrap, const std::function<bool(const QString&)>& taken,
                             int layer) {
  CDrawObjectArray objects;
  std::vector<double> used;
  LayoutTextTable(table, aspect, clientWidth, gridLines, wrap, objects, used);
  // Borrowed pointers: objects owns the laid out items until this function returns.
  std::vector<CDrawObject*> members;
  for (const auto& object : objects)
    members.push_back(object.get());
  GroupPlacement group = MakeGroupPlacement(members, QStringLiteral("__GROUP__TEXTTABLE"), QString(), taken, layer);
  if (!group.placement)
    return group;
  // The layout has a character size of 1, so scaling by h gives text of size h. A height of 0 or
  // less takes the current text size.
  const double h = table.height > 0.0 ? table.height : GetSettingValues()->TextSettingsRecord.CharSize.cy;
  group.placement->SetScale(CFSize(h, h));
  TextTableData stored = table;
  // Stores the widths really used when none were set. LayoutTextTable prefers maximum widths, so
  // laying out the stored table again keeps these columns instead of estimating them from another
  // aspect or client width.
  if (stored.maxWidths.empty())
    stored.maxWidths = used;
  WriteTextTableSettings(*group.placement, stored);
  return group;
}

void WriteTextTableSettings(CComponentPlace& placement, const TextTableData& table) {
  XDataMgr& x = placement.GetXDataMgr();
  x.SetInt(kType, 0, table.type == kComponentCountTable ? kComponentCountTable : kTextTable);
  x.SetInt(kHide, 0, table.hideUnchecked ? 1 : 0);
  x.SetString(kFont, 0, table.fontName);
  x.SetDouble(kHeight, 0, table.height);
  x.SetDouble(kLineSpace, 0, table.lineSpacing);
  x.SetDouble(kCharSpace, 0, table.charSpacing);
  x.SetInt(kTextColor, 0, table.textColor);
  x.SetInt(kLineColor, 0, table.lineColor);
  // The reader takes exactly this many rows, so the count has to match the strings written after
  // it. A table without rows stores 0, which reads back as no table.
  x.SetInt(kRowCount, 0, int(table.rows.size()));
  for (int i = 0; i < table.rows.size(); ++i)
    x.SetString(kRow, i, table.rows[i]);
  // The stored lists begin with the grid's fixed and check-box columns.
  const int gridColumns = int(table.widths.size()) + 2;
  // Three data columns are stored as five: 0 and 1 are the leading ones, and data column 0 goes to
  // index 2.
  x.SetInt(kWidthCount, 0, gridColumns);
  for (int c = 0; c < gridColumns; ++c) {
    const bool leading = c < 2;
    x.SetInt(kWidth, c, leading ? kLeadingColumnWidth : table.widths[size_t(c - 2)]);
    // A justification list shorter than the widths is filled up with 'L'.
    const char letter = leading || c - 2 >= int(table.justify.size()) ? 'L' : table.justify[size_t(c - 2)];
    x.SetInt(kJustify, c, int(letter));
  }
  x.SetInt(kMaxWidthCount, 0, int(table.maxWidths.size()));
  for (int c = 0; c < int(table.maxWidths.size()); ++c)
    x.SetDouble(kMaxWidth, c, table.maxWidths[size_t(c)]);
}

bool ReadTextTableSettings(const CComponentPlace& placement, TextTableData& table) {
  const XDataMgr* x = placement.FindXDataMgr();
  if (!x)
    return false;
  const int rowCount = x->GetInt(kRowCount, 0);
  // Counts come from the drawing: never more than the items that are there.
  if (rowCount <= 0 || rowCount > x->Count(kRow, XData::kindString))
    return false;
  // Reset only after the checks above, so when the result is false the caller's table is
  // unchanged.
  table = TextTableData();
  table.type = x->GetInt(kType, 0) == kComponentCountTable ? kComponentCountTable : kTextTable;
  table.hideUnchecked = x->GetInt(kHide, 0) != 0;
  table.fontName = x->GetString(kFont, 0);
  table.height = x->GetDouble(kHeight, 0);
  table.lineSpacing = x->GetDouble(kLineSpace, 0);
  table.charSpacing = x->GetDouble(kCharSpace, 0);
  table.textColor = x->GetInt(kTextColor, 0);
  table.lineColor = x->GetInt(kLineColor, 0);
  for (int i = 0; i < rowCount; ++i)
    table.rows.append(x->GetString(kRow, i));
  // The smallest of the three wins: a stored count of 5 with only 4 widths reads 4 columns. Widths
  // and justifications therefore keep equal lengths, which the removal below relies on.
  const int gridColumns =
      std::min({x->GetInt(kWidthCount, 0), x->CountInts(kWidth), x->CountInts(kJustify)});
  for (int c = 0; c < gridColumns; ++c) {
    const int code = x->GetInt(kJustify, c);
    // Any code other than 'C' or 'R' reads as 'L', the same fallback the layout uses.
    const char letter = code == 'C' ? 'C' : code == 'R' ? 'R' : 'L';
    table.widths.push_back(x->GetInt(kWidth, c));
    table.justify.push_back(letter);
  }
  // The reader drops the two leading grid columns.
  if (table.widths.size() > 1) {
    table.widths.erase(table.widths.begin(), table.widths.begin() + std::min<size_t>(2, table.widths.size()));
    table.justify.erase(table.justify.begin(), table.justify.begin() + std::min<size_t>(2, table.justify.size()));
  }
  // Maximum widths have no leading columns, so nothing is dropped from them.
  const int maxCount = std::min(x->GetInt(kMaxWidthCount, 0), x->CountDoubles(kMaxWidth));
  for (int c = 0; c < maxCount; ++c)
    table.maxWidths.push_back(x->GetDouble(kMaxWidth, c));
  return true;
}
