// The main window's placement as the registry stores it.
#include "app/ui/WindowPlacement.h"

#include <QStringList>

QString FormatWindowPlacement(const WindowPlacement& p) {
  return QString::asprintf("%d,%d,%d,%d,%d,%d,%d,%d,%d,%d", p.flags, p.showCmd, p.minX, p.minY, p.maxX, p.maxY,
                           p.left, p.top, p.right, p.bottom);
}

std::optional<WindowPlacement> ParseWindowPlacement(const QString& text) {
  const QStringList fields = text.split(QLatin1Char(','));
  // Empty fields are kept by the split, so a trailing comma makes eleven fields and the text is
  // refused.
  if (fields.size() != 10)
    return std::nullopt;
  int values[10];
  for (int i = 0; i < 10; ++i) {
    bool ok = false;
    values[i] = fields[i].trimmed().toInt(&ok);
    if (!ok)
      return std::nullopt;
  }
  WindowPlacement p;
  p.flags = values[0];
  p.showCmd = values[1];
  p.minX = values[2];
  p.minY = values[3];
  p.maxX = values[4];
  p.maxY = values[5];
  p.left = values[6];
  p.top = values[7];
  p.right = values[8];
  p.bottom = values[9];
  return p;
}

PlacementChoice ChoosePlacement(const QString& stored, bool shiftDown) {
  using Kind = PlacementChoice::Kind;
  // Tested before Shift, so a stored "0" leaves the window alone even with Shift held.
  if (stored.trimmed() == QLatin1String("0"))
    return {Kind::Unchanged, {}};
  const std::optional<WindowPlacement> placement = ParseWindowPlacement(stored);
  // The test for a missing placement has to stand before the size tests, which read through it.
  if (shiftDown || !placement || placement->right - placement->left <= 199 ||
      placement->bottom - placement->top <= 199)
    return {Kind::Maximised, {}};
  // Both numbers must match exactly. "2,3,-1,-1,-1,-1,100,50,900,650" gives an 800 by 600 normal
  // rectangle at 100,50 and then maximises.
  if (placement->flags == WPF_RESTORETOMAXIMIZED && placement->showCmd == SW_SHOWMAXIMIZED)
    return {Kind::NormalThenMaximised, placement->NormalRect()};
  return {Kind::Normal, placement->NormalRect()};
}
