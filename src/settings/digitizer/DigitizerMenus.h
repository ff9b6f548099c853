// The tablet menu areas and the macros of their boxes: the menu file, the
// "DigitizerMenu%d" setting lines and the box under a tablet point.
#pragma once

#include "geometry/CFRect.h"

#include <QString>
#include <QStringList>

#include <vector>

// One menu area on the tablet, in tablet inches.
struct CDigMenu {
  int enabled = 1;
  int number = 0;  // 1 to 19
  int columns = 1;
  int rows = 1;
  CFRect rectangle;
};

struct DigMenuCell {
  int area = -1;   // index in the list
  int row = 0;     // from the top, from 0
  int column = 0;  // from the left, from 0
  bool enabled = false;
  QString macro;  // empty when the menu has fewer lines than boxes
};

class DigitizerMenus {
public:
  static constexpr int kMaxAreaNumber = 19;

  static bool IsValidArea(const CDigMenu& area);

  // False (and the menu as it was) when the file cannot be read.
  bool LoadMenuFile(const QString& path);
  // The macros of a menu file's lines.
  static QStringList ParseMenuLines(const QStringList& lines);
  void RemoveAll();
  // One "DigitizerMenu%d = ..." line per area.
  void WriteSettings(QString& out) const;
  // A setting line's fields (enabled, columns, rows, then the corners); false
  // for an area number, box count or corner the areas cannot hold.
  bool SetAreaFromSetting(int number, const int (&values)[3], const double (&corners)[4]);
  [[nodiscard]] const CDigMenu* GetArea(int number) const;
  // Replaces the area of that number or appends it; false when invalid.
  bool SetArea(int number, const CDigMenu& area);
  bool AddOrReplaceArea(const CDigMenu& area) { return SetArea(area.number, area); }
  // Switches the enabled flag; false when no area has the number.
  bool ToggleArea(int number);
  [[nodiscard]] int CountEnabled() const;
  bool FindMenuCell(const CFPoint& tablet, DigMenuCell& cell) const;

  [[nodiscard]] const std::vector<CDigMenu>& Areas() const { return m_areas; }
  [[nodiscard]] const QStringList& Macros() const { return m_macros; }
  [[nodiscard]] const QString& MenuPath() const { return m_menuPath; }

private:
  std::vector<CDigMenu> m_areas;
  QStringList m_macros;
  QString m_menuPath;
};
