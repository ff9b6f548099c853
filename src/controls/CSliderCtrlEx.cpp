// The custom-drawn slider: shades, click, lock and painting.
#include "controls/CSliderCtrlEx.h"

#include "platform/MessageBoxService.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

CSliderCtrlEx::CSliderCtrlEx(QWidget* parent) : QSlider(Qt::Horizontal, parent) {
  // Going through SetColour also fills the three shades, which paintEvent needs from the first
  // paint on.
  SetColour(QColor(kDefaultColour));
}

void CSliderCtrlEx::SetColour(const QColor& colour) {
  m_colour = colour;
  // Luminance +50 %, -21 % and -33.3 %.
  m_light = colour.lighter(150);
  // Qt divides the HSV value by the percentage: the default blue's 255 becomes about 200 here and
  // 170 for the dark shade.
  m_shadow = colour.darker(127);
  m_dark = colour.darker(150);
  update();
}

void CSliderCtrlEx::SetTipText(const QString& text) {
  m_tipCreated = true;
  setToolTip(text);
}

// The style works this out from the current value, in widget coordinates. The hit test and the
// painting both use it, so the thumb reacts where it is drawn.
QRect CSliderCtrlEx::ThumbRect() const {
  QStyleOptionSlider option;
  initStyleOption(&option);
  return style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
}

// A thumb at (0, 0) of 11 by 21 pixels gives s = 20 - 6 = 14 and mid = 5: the sides run down to y
// = 14, then slant to a flat tip from x = 3 to x = 7 at y = 20. The first point is repeated to
// close the outline.
QPolygon CSliderCtrlEx::ThumbPolygon(const QRect& thumb) {
  // In the exclusive right and bottom of the system's rectangles.
  const int l = thumb.left();
  const int t = thumb.top();
  const int r = thumb.left() + thumb.width();
  const int b = thumb.top() + thumb.height();
  const int w = thumb.width();
  const int h = thumb.height();
  const int s = t + (h - 1) - (h - 1) / 3;
  const int mid = l + (w - 1) / 2;
  QPolygon polygon;
  polygon << QPoint(mid - 2, b - 1) << QPoint(l, s) << QPoint(l, t) << QPoint(r - 1, t) << QPoint(r - 1, s)
          << QPoint(mid + 2, b - 1) << QPoint(mid - 2, b - 1);
  return polygon;
}

void CSliderCtrlEx::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QSlider::mousePressEvent(event);
    return;
  }
  // This test comes before the hit test, so a locked slider neither starts a drag nor jumps.
  if (m_locked) {
    tv::MessageBox(QStringLiteral("Slider is locked. To move the slider, Lock Width must be unchecked."));
    event->accept();
    return;
  }
  // A press beside the thumb does not reach the base class, so it starts no drag. It sets the
  // value directly: x = 120 asks for 120, and setValue keeps that inside the slider's range.
  if (ThumbRect().contains(event->position().toPoint())) {
    QSlider::mousePressEvent(event);  // dragging
    return;
  }
  // The range is a width in pixels: the click's x is the position.
  setValue(event->position().toPoint().x());
  event->accept();
}

void CSliderCtrlEx::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  QStyleOptionSlider option;
  initStyleOption(&option);
  // A groove 22 pixels high is cut by 22 / 2 - 2 = 9 at top and bottom, which leaves a channel of
  // 4 rows around its middle.
  const QRect groove = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
  // The channel: a frame one pixel inside, shadow top-left, light bottom-right.
  const QRect channel = groove.adjusted(1, groove.height() / 2 - 2, -1, -(groove.height() / 2 - 2));
  painter.setPen(m_shadow);
  painter.drawLine(channel.topLeft(), channel.topRight());
  painter.drawLine(channel.topLeft(), channel.bottomLeft());
  painter.setPen(m_light);
  painter.drawLine(channel.bottomLeft(), channel.bottomRight());
  painter.drawLine(channel.topRight(), channel.bottomRight());
  if (tickPosition() != QSlider::NoTicks) {
    // Naming only the tick marks keeps the style from drawing its own groove and handle.
    option.subControls = QStyle::SC_SliderTickmarks;
    style()->drawComplexControl(QStyle::CC_Slider, &option, &painter, this);
  }

  const QRect thumb = ThumbRect();
  const bool active = isSliderDown() || hasFocus() || underMouse();
  painter.setPen(m_dark);
  if (active) {
    // A one-pixel checkerboard of the light shade over the base colour.
    painter.setBrush(m_colour);
    // A pattern brush paints only its set pixels. Opaque mode fills the gaps with the base colour,
    // where the channel would otherwise show through.
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(m_colour);
    // The pattern repeats every 8 pixels, so the remainders are enough to tie it to the thumb.
    painter.setBrushOrigin(thumb.right() % 8, thumb.top() % 8);
    painter.setBrush(QBrush(m_light, Qt::Dense4Pattern));
  } else {
    painter.setBrush(m_colour);
  }
  if (ThumbIsEllipse(thumb))
    painter.drawEllipse(thumb);
  else
    painter.drawPolygon(ThumbPolygon(thumb));
}
