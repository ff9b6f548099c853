// The main window's placement as the registry stores it: the ten numbers of a
// window placement ("%d,%d,%d,%d,%d,%d,%d,%d,%d,%d") and how a stored text
// is put back at start.
#pragma once

#include <QRect>
#include <QString>

#include <optional>

inline constexpr int WPF_RESTORETOMAXIMIZED = 2;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOWMINIMIZED = 2;
inline constexpr int SW_SHOWMAXIMIZED = 3;

struct WindowPlacement {
  int flags = 0;
  int showCmd = SW_SHOWNORMAL;
  int minX = -1, minY = -1;
  int maxX = -1, maxY = -1;
  // The normal rectangle; right and bottom lie just outside it.
  int left = 0, top = 0, right = 0, bottom = 0;

  [[nodiscard]] QRect NormalRect() const { return QRect(left, top, right - left, bottom - top); }
};

QString FormatWindowPlacement(const WindowPlacement& placement);
// Ten comma-separated integers, else nothing.
std::optional<WindowPlacement> ParseWindowPlacement(const QString& text);

// What the start does with a stored placement text.
struct PlacementChoice {
  enum class Kind { Unchanged, Maximised, Normal, NormalThenMaximised };
  Kind kind = Kind::Unchanged;
  QRect normal;  // for Normal and NormalThenMaximised
};
// "0" leaves the window as it is; Shift held, an unreadable text or a normal
// rectangle not wider and higher than 199 pixels gives a maximised window; a
// placement stored maximised gets its normal rectangle first.
PlacementChoice ChoosePlacement(const QString& stored, bool shiftDown);
