/*
 * Keeps the menu areas and the macros of the loaded menu, and finds the macro for a tablet point.
 * The macros form one flat list that the areas share out in their stored order, each taking rows
 * times columns entries, row by row from its top left box. The order of the areas therefore
 * decides which macro a box runs.
 */
#include "settings/digitizer/DigitizerMenus.h"

#include "platform/TextFile.h"

#include <cmath>

// The finite tests are needed because an infinite edge could still pass the comparisons. Top must
// be greater than bottom, as y grows upwards.
bool DigitizerMenus::IsValidArea(const CDigMenu& area) {
  const CFRect& r = area.rectangle;
  return area.number >= 1 && area.number <= kMaxAreaNumber && area.columns > 0 && area.rows > 0 &&
         std::isfinite(r.left) && std::isfinite(r.right) && std::isfinite(r.top) && std::isfinite(r.bottom) &&
         r.right > r.left && r.top > r.bottom;
}

// Only the first comma separates the label: "Box,CO,W ; note" gives "CO,W;". Blank and comment
// lines take no box, but "Box," still yields ";" and so holds its place.
QStringList DigitizerMenus::ParseMenuLines(const QStringList& lines) {
  QStringList macros;
  for (const QString& line : lines) {
    QString text = line.section(QLatin1Char(';'), 0, 0).trimmed();
    if (text.isEmpty())
      continue;
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    if (comma >= 0)
      text = text.mid(comma + 1);
    macros << text + QLatin1Char(';');
  }
  return macros;
}

bool DigitizerMenus::LoadMenuFile(const QString& path) {
  QStringList lines;
  if (!ReadTextLines(path, lines))
    return false;
  // Replaced only after a successful read, so a failed load keeps the old menu.
  m_macros = ParseMenuLines(lines);
  m_menuPath = path;
  return true;
}

void DigitizerMenus::RemoveAll() {
  m_areas.clear();
  m_macros.clear();
}

void DigitizerMenus::WriteSettings(QString& out) const {
  for (const CDigMenu& a : m_areas)
    out += QString::asprintf("DigitizerMenu%d = %d,%d,%d,%1.2f,%1.2f,%1.2f,%1.2f\n", a.number, a.enabled,
                             a.columns, a.rows, a.rectangle.left, a.rectangle.bottom, a.rectangle.right,
                             a.rectangle.top);
}

bool DigitizerMenus::SetAreaFromSetting(int number, const int (&values)[3], const double (&corners)[4]) {
  CDigMenu area;
  area.number = number;
  area.enabled = values[0] != 0 ? 1 : 0;
  area.columns = values[1];
  area.rows = values[2];
  area.rectangle = CFRect(corners[0], corners[1], corners[2], corners[3]);
  return SetArea(number, area);
}

const CDigMenu* DigitizerMenus::GetArea(int number) const {
  for (const CDigMenu& a : m_areas)
    if (a.number == number)
      return &a;
  return nullptr;
}

bool DigitizerMenus::SetArea(int number, const CDigMenu& area) {
  CDigMenu copy = area;
  copy.number = number;
  if (!IsValidArea(copy))
    return false;
  for (CDigMenu& a : m_areas)
    if (a.number == number) {
      // Replacing in place keeps the area's position, on which its share of the macros depends.
      a = copy;
      return true;
    }
  m_areas.push_back(copy);
  return true;
}

bool DigitizerMenus::ToggleArea(int number) {
  for (CDigMenu& a : m_areas)
    if (a.number == number) {
      a.enabled = a.enabled ? 0 : 1;
      return true;
    }
  return false;
}

int DigitizerMenus::CountEnabled() const {
  int count = 0;
  for (const CDigMenu& a : m_areas)
    count += a.enabled ? 1 : 0;
  return count;
}

// With a first area of 2 by 3 boxes, row 1, column 2 of a second area with 4 columns gives 6 + 1 *
// 4 + 2 = 12.
bool DigitizerMenus::FindMenuCell(const CFPoint& p, DigMenuCell& cell) const {
  qsizetype k = 0;
  for (size_t i = 0; i < m_areas.size(); ++i) {
    const CDigMenu& a = m_areas[i];
    if (!a.rectangle.PtInside(p)) {
      // A disabled area is skipped over with its full count too, so toggling never shifts macros.
      k += qsizetype(a.rows) * a.columns;
      continue;
    }
    const double w = a.rectangle.Width() / a.columns;
    const double h = a.rectangle.Height() / a.rows;
    // The last row and column take what rounding leaves past them.
    int r = 0;
    // A point on a shared edge goes to the lower row, and below to the right-hand column.
    while (r < a.rows - 1 && !(a.rectangle.top - (r + 1) * h < p.y))
      ++r;
    int c = 0;
    while (c < a.columns - 1 && !(a.rectangle.left + (c + 1) * w > p.x))
      ++c;
    k += qsizetype(r) * a.columns + c;
    cell.area = int(i);
    cell.row = r;
    cell.column = c;
    cell.enabled = a.enabled != 0;
    // A box beyond the end of the list is still found, with an empty macro.
    cell.macro = k < m_macros.size() ? m_macros.at(k) : QString();
    return true;
  }
  return false;
}
