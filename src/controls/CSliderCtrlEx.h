// A horizontal slider that draws its channel and thumb in shades of one
// colour, jumps to a click, and can be locked with a note why it does not move.
#pragma once

#include <QColor>
#include <QPolygon>
#include <QSlider>

class CSliderCtrlEx : public QSlider {
  Q_OBJECT
public:
  static constexpr QRgb kDefaultColour = qRgb(43, 43, 255);

  explicit CSliderCtrlEx(QWidget* parent = nullptr);

  // The base colour and its light, shadow and dark shades.
  void SetColour(const QColor& colour);
  [[nodiscard]] QColor Light() const { return m_light; }
  [[nodiscard]] QColor Shadow() const { return m_shadow; }
  [[nodiscard]] QColor Dark() const { return m_dark; }
  void SetTipText(const QString& text);
  [[nodiscard]] bool HasTip() const { return m_tipCreated; }

  // Set by the owning dialog while its "Lock Width" box is checked.
  bool m_locked = false;

  // The thumb's outline: an ellipse below 10 pixels of width, else a box
  // with a blunt point at the bottom.
  [[nodiscard]] static bool ThumbIsEllipse(const QRect& thumb) { return thumb.width() < 10; }
  [[nodiscard]] static QPolygon ThumbPolygon(const QRect& thumb);
  [[nodiscard]] QRect ThumbRect() const;

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  QColor m_colour;
  QColor m_light, m_shadow, m_dark;
  bool m_tipCreated = false;
};
