// Dialog units to pixels: the layouts the program's dialogs were designed in
// scale with their font (a quarter of the average character width across, an
// eighth of the line height down).
#pragma once

#include <QFontMetrics>
#include <QRect>

class DialogUnits {
public:
  explicit DialogUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    m_baseX = metrics.averageCharWidth();
    m_baseY = metrics.height();
  }
  [[nodiscard]] int X(int units) const { return units * m_baseX / 4; }
  [[nodiscard]] int Y(int units) const { return units * m_baseY / 8; }
  [[nodiscard]] QRect Rect(int x, int y, int width, int height) const {
    return {X(x), Y(y), X(width), Y(height)};
  }

private:
  int m_baseX;
  int m_baseY;
};
