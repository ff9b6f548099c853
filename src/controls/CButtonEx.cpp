// The program's owner-drawn button.
#include "controls/CButtonEx.h"

#include "util/ScreenMetrics.h"
#include "util/UtilServices.h"

#include <QApplication>
#include <QEnterEvent>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcutEvent>
#include <QStyle>
#include <QStyleOption>
#include <qdrawutil.h>

#include <algorithm>

namespace {

QColor ToQColor(COLORREF color) {
  return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

// The side of the check and radio marks: the caption button size less 5.
int MarkSide(const QWidget& widget) {
  const int caption = widget.style()->pixelMetric(QStyle::PM_TitleBarButtonSize, nullptr, &widget);
  return std::max(9, (caption > 0 ? caption : 18) - 5);
}

// The pixels that are neither the transparent colour nor white, as one bit each.
QImage MonochromeMask(const QImage& bitmap, COLORREF transparent) {
  const QImage source = bitmap.convertToFormat(QImage::Format_RGB32);
  const QRgb clear = qRgb(GetRValue(transparent), GetGValue(transparent), GetBValue(transparent)) & RGB_MASK;
  QImage mask(source.size(), QImage::Format_ARGB32);
  mask.fill(Qt::transparent);
  for (int y = 0; y < source.height(); ++y) {
    const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
    auto* out = reinterpret_cast<QRgb*>(mask.scanLine(y));
    for (int x = 0; x < source.width(); ++x) {
      const QRgb pixel = in[x] & RGB_MASK;
      if (pixel != clear && pixel != (qRgb(255, 255, 255) & RGB_MASK))
        out[x] = qRgba(0, 0, 0, 255);
    }
  }
  return mask;
}

// The mask's set pixels in one colour.
QImage Tinted(const QImage& mask, const QColor& color) {
  QImage tinted = mask;
  QPainter painter(&tinted);
  painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
  painter.fillRect(tinted.rect(), color);
  return tinted;
}

}  // namespace

void FillGradient(QPainter& painter, const QRect& rect, COLORREF c1, COLORREF c2, bool vertical) {
  const int extent = vertical ? rect.height() : rect.width();
  if (extent <= 0)
    return;
  const auto channel = [](int from, int to, int i) { return from + i * (to - from) / 255; };
  for (int i = 0; i < 255; ++i) {
    const int from = i * extent / 255;
    const int to = (i + 1) * extent / 255;
    if (to <= from)
      continue;
    const QColor color(channel(GetRValue(c1), GetRValue(c2), i), channel(GetGValue(c1), GetGValue(c2), i),
                       channel(GetBValue(c1), GetBValue(c2), i));
    if (vertical)
      painter.fillRect(QRect(rect.left(), rect.top() + from, rect.width(), to - from), color);
    else
      painter.fillRect(QRect(rect.left() + from, rect.top(), to - from, rect.height()), color);
  }
}

CButtonEx::CButtonEx(QWidget* parent) : QAbstractButton(parent) {
  setAttribute(Qt::WA_Hover);
  setCheckable(false);  // the button keeps its own checked state by its style
  SetDrawStyle(kPush);
}

CButtonEx::CButtonEx(const QString& text, QWidget* parent) : CButtonEx(parent) {
  setText(text);
}

CButtonEx::~CButtonEx() = default;

void CButtonEx::SetDrawStyle(int style) {
  m_arrow = m_split = m_noFrame = m_hotTracked = m_link = false;
  if (style < 0 || style > kLink)
    return;  // the number stays, the look is a plain push button
  m_drawStyle = style;
  switch (style) {
    case kNoFrame:
      m_noFrame = true;
      break;
    case kPushHot:
    case kToggleHot:
      m_hotTracked = true;
      break;
    case kArrow:
      m_arrow = true;
      break;
    case kArrowHot:
      m_arrow = m_hotTracked = true;
      break;
    case kSplit:
      m_split = true;
      break;
    case kSplitHot:
      m_split = m_hotTracked = true;
      break;
    case kLink:
      m_link = true;
      break;
    default:
      break;
  }
  if (style != kToggle && style != kToggleHot)
    m_checked = false;
  if (m_link)
    setCursor(Qt::PointingHandCursor);
  else
    unsetCursor();
  updateGeometry();
  update();
}

void CButtonEx::SetTextStyle(int style) {
  if (style < kNoText || style > kWrappedCentred)
    return;
  m_textStyle = style;
  m_textShown = style != kNoText;
  m_centred = style == kCentred || style == kWrappedCentred;
  m_wordWrap = style == kWrappedLeft || style == kWrappedCentred;
  updateGeometry();
  update();
}

void CButtonEx::SetBitmap(int bitmapId, COLORREF transparent) {
  m_bitmapId = bitmapId;
  m_transparent = transparent;
  updateGeometry();
  update();
}

void CButtonEx::SetFocusCueMode(int mode) {
  m_focusCueMode = mode;
  update();
}

void CButtonEx::SetChecked(bool checked) {
  if (!KeepsCheckedState())
    return;
  m_checked = checked;
  update();
}

void CButtonEx::EnableButton(bool enable) {
  setEnabled(enable);
  update();
}

void CButtonEx::SetTextColor(COLORREF color) {
  m_textColor = color;
  m_textColorSet = true;
  update();
}

void CButtonEx::SetBoldFont() {
  if (m_replacedFont) {
    setFont(*m_replacedFont);
    m_boldFont.reset();
  }
  m_replacedFont = std::make_unique<QFont>(font());
  m_boldFont = std::make_unique<QFont>(font());
  m_boldFont->setBold(true);
  const int smaller = (width() > 20 ? 1 : 0) + (width() > 32 ? 1 : 0);
  if (smaller > 0) {
    if (m_boldFont->pixelSize() > 0)
      m_boldFont->setPixelSize(std::max(1, m_boldFont->pixelSize() - smaller));
    else if (m_boldFont->pointSizeF() > 0)
      m_boldFont->setPointSizeF(std::max(1.0, m_boldFont->pointSizeF() - smaller));
  }
  setFont(*m_boldFont);
}

void CButtonEx::SetFlat(bool flat) {
  m_flat = flat;
  update();
}

void CButtonEx::SetGradient(bool gradient) {
  m_gradient = gradient;
  update();
}

QSize CButtonEx::sizeHint() const {
  const QFontMetrics metrics(font());
  int width = 10;
  int height = metrics.height() + 8;
  const QImage bitmap = m_bitmapId ? LoadBitmapResource(m_bitmapId) : QImage();
  if (!bitmap.isNull()) {
    width += bitmap.width() + (m_textShown ? 5 : 0);
    height = std::max(height, bitmap.height() + 6);
  }
  if (IsMarkStyle())
    width += MarkSide(*this) + 5;
  if (m_textShown) {
    QString shown = text();
    shown.remove(QLatin1Char('&'));
    width += metrics.horizontalAdvance(shown) + 6;
  }
  if (m_arrow)
    width += 6;
  if (m_split)
    width += 12;
  return {std::max(width, 20), std::max(height, 20)};
}

// ---- Mouse and keys

void CButtonEx::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && m_split)
    m_splitPressed = event->position().x() >= width() - kSplitHitWidth;
  QAbstractButton::mousePressEvent(event);
}

void CButtonEx::ApplyClickToCheck() {
  if (!KeepsCheckedState())
    return;
  m_checked = m_drawStyle == kRadio ? true : !m_checked;
}

void CButtonEx::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && isDown() && rect().contains(event->position().toPoint()))
    ApplyClickToCheck();
  QAbstractButton::mouseReleaseEvent(event);
  m_splitPressed = false;
  update();
}

void CButtonEx::keyPressEvent(QKeyEvent* event) {
  // Enter on the focused button clicks it, as a dialog's push buttons do,
  // rather than reaching the dialog's default button.
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier) {
    if (!event->isAutoRepeat()) {
      ApplyClickToCheck();
      click();
    }
    event->accept();
    return;
  }
  QAbstractButton::keyPressEvent(event);
}

bool CButtonEx::event(QEvent* event) {
  // The caption's Alt+letter clicks the button, so it toggles as a click does.
  if (event->type() == QEvent::Shortcut && isEnabled() && !static_cast<QShortcutEvent*>(event)->isAmbiguous())
    ApplyClickToCheck();
  return QAbstractButton::event(event);
}

void CButtonEx::keyReleaseEvent(QKeyEvent* event) {
  // Space clicks as the mouse does, so the checked state follows it too.
  if (event->key() == Qt::Key_Space && !event->isAutoRepeat() && isDown())
    ApplyClickToCheck();
  QAbstractButton::keyReleaseEvent(event);
  m_splitPressed = false;
  update();
}

void CButtonEx::enterEvent(QEnterEvent* event) {
  m_hover = true;
  QAbstractButton::enterEvent(event);
  update();
}

void CButtonEx::leaveEvent(QEvent* event) {
  m_hover = false;
  m_splitPressed = false;
  QAbstractButton::leaveEvent(event);
  update();
}

void CButtonEx::focusInEvent(QFocusEvent* event) {
  QAbstractButton::focusInEvent(event);
  update();
}

void CButtonEx::focusOutEvent(QFocusEvent* event) {
  QAbstractButton::focusOutEvent(event);
  update();
}

// ---- Drawing

void CButtonEx::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  const QRect area = rect();
  painter.fillRect(area, palette().color(QPalette::Button));
  const bool pressed = isDown();

  if (!IsMarkStyle() && !m_noFrame && !m_link && (!m_flat || m_hover)) {
    if (m_hotTracked && !m_checked)
      DrawFlatFace(painter, area);
    else
      DrawFace(painter, area);
  }
  const bool shifted = pressed && !IsMarkStyle() && !m_noFrame && !m_link && !m_splitPressed;
  int left = DrawBitmap(painter, area, shifted);
  if (IsMarkStyle())
    left = DrawMark(painter, area, left);
  if (m_arrow || m_split)
    DrawArrow(painter, area);
  if (m_textShown)
    DrawText(painter, area, left, shifted);

  if (m_focusCueMode != 0 && hasFocus() && !m_noFrame && !m_hotTracked) {
    const int right = area.right() - (m_arrow ? 6 : (m_split ? 12 : 0));
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = QRect(QPoint(left + 4, area.top() + 4), QPoint(right - 4, area.bottom() - 4));
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
  }
  if ((m_drawStyle == kPush || m_drawStyle == kArrow || m_drawStyle == kSplit) && m_focusCueMode == 2 &&
      hasFocus() && m_wasDefault)
    DrawDefaultFrame(painter, area);
}

void CButtonEx::DrawFace(QPainter& painter, const QRect& rect) const {
  const bool sunken = m_checked || (isDown() && !m_split);
  const QPalette& colours = palette();
  if (m_flat) {
    qDrawPlainRect(&painter, rect, colours.color(QPalette::Mid), 1);
  } else {
    const QBrush fill = m_checked ? colours.brush(QPalette::Midlight) : colours.brush(QPalette::Button);
    qDrawWinButton(&painter, rect, colours, sunken, &fill);
  }
  if (m_gradient) {
    const QRect inside(QPoint(rect.left() + 1, rect.top() + 1), QPoint(rect.right() - 2, rect.bottom() - 2));
    FillGradient(painter, inside, kGradientTop, m_hover ? kGradientBottomHover : kGradientBottom, true);
  }
  if (m_splitPressed)
    DrawSplitPressed(painter, rect);
}

void CButtonEx::DrawFlatFace(QPainter& painter, const QRect& rect) const {
  if (m_gradient) {
    DrawFace(painter, rect);
    return;
  }
  if (!m_hover)
    return;
  const QPalette& colours = palette();
  painter.fillRect(rect, colours.color(QPalette::Button));
  // Raised: highlight at the top and left, shadow at the bottom and right; reversed while pressed.
  qDrawShadeRect(&painter, rect, colours, isDown(), 1, 0, nullptr);
  if (m_splitPressed)
    DrawSplitPressed(painter, rect);
}

void CButtonEx::DrawSplitPressed(QPainter& painter, const QRect& rect) const {
  const QRect part(rect.right() - kSplitDrawnWidth + 1, rect.top(), kSplitDrawnWidth, rect.height() - 1);
  const QBrush fill = palette().brush(QPalette::Midlight);
  qDrawWinButton(&painter, part, palette(), true, &fill);
}

int CButtonEx::DrawBitmap(QPainter& painter, const QRect& rect, bool shifted) const {
  if (m_bitmapId == 0)
    return rect.left();
  const QImage bitmap = LoadBitmapResource(m_bitmapId);
  if (bitmap.isNull())
    return rect.left();
  int x = (m_textShown || IsMarkStyle()) ? rect.left() + 5 : rect.left() + (rect.width() - bitmap.width()) / 2;
  int y = rect.top() + (rect.height() - bitmap.height()) / 2;
  if (shifted) {
    ++x;
    ++y;
  }
  if (!isEnabled()) {
    // Embossed: the dark pixels in the highlight colour one pixel down and
    // right, then in the shadow colour in place.
    const QImage mask = MonochromeMask(bitmap, m_transparent);
    painter.fillRect(QRect(x, y, bitmap.width(), bitmap.height()), palette().color(QPalette::Button));
    painter.drawImage(x + 1, y + 1, Tinted(mask, palette().color(QPalette::Light)));
    painter.drawImage(x, y, Tinted(mask, palette().color(QPalette::Mid)));
  } else {
    DrawTransparentBitmap(painter, x, y, m_bitmapId, m_transparent);
  }
  return x + bitmap.width();
}

int CButtonEx::DrawMark(QPainter& painter, const QRect& rect, int left) const {
  const int side = MarkSide(*this);
  const int x = m_bitmapId != 0 && left > rect.left() ? left + 5 : rect.left();
  QStyleOptionButton mark;
  mark.initFrom(this);
  mark.rect = QRect(x, rect.top() + (rect.height() - side) / 2, side, side);
  mark.state &= ~(QStyle::State_On | QStyle::State_Off | QStyle::State_Sunken);
  mark.state |= m_checked ? QStyle::State_On : QStyle::State_Off;
  if (isDown())
    mark.state |= QStyle::State_Sunken;
  style()->drawPrimitive(m_drawStyle == kRadio ? QStyle::PE_IndicatorRadioButton : QStyle::PE_IndicatorCheckBox,
                         &mark, &painter, this);
  return mark.rect.right() + 1;
}

void CButtonEx::DrawArrow(QPainter& painter, const QRect& rect) const {
  const int down = isDown() ? 1 : 0;
  const int x = rect.right() + 1 - 10 + down;
  const int y = rect.bottom() + 1 - 8 + down;
  QColor color = palette().color(QPalette::ButtonText);
  if (!isEnabled())
    color = palette().color(QPalette::Disabled, QPalette::Text);
  else if (m_link)
    color = palette().color(QPalette::Link);
  for (int row = 0; row < 3; ++row)
    painter.fillRect(QRect(x + row, y + row, 5 - 2 * row, 1), color);
  if (m_split && !m_splitPressed) {
    // A sunken separator two pixels wide.
    const int sx = rect.right() + 1 - 15;
    const QRect line(QPoint(sx, rect.top() + 3), QPoint(sx, rect.bottom() - 3));
    painter.fillRect(line, palette().color(QPalette::Mid));
    painter.fillRect(line.translated(1, 0), palette().color(QPalette::Light));
  }
}

void CButtonEx::DrawText(QPainter& painter, const QRect& rect, int left, bool shifted) const {
  const int start = left + (m_centred ? 0 : 5);
  const int end = rect.right() + 1 - (m_arrow ? 6 : (m_split ? 12 : 0));
  if (end <= start)
    return;
  QRect area(QPoint(start, rect.top()), QPoint(end - 1, rect.bottom()));
  QFont shownFont = font();
  if (m_link)
    shownFont.setUnderline(true);
  painter.setFont(shownFont);
  const QFontMetrics metrics(shownFont);
  int flags = Qt::TextShowMnemonic | (m_centred ? Qt::AlignHCenter : Qt::AlignLeft);
  QString shown = text();
  if (m_wordWrap) {
    flags |= Qt::TextWordWrap | Qt::AlignTop;
  } else {
    flags |= Qt::AlignTop | Qt::TextSingleLine;
    shown = metrics.elidedText(shown, Qt::ElideRight, area.width(), Qt::TextShowMnemonic);
  }
  // Measured first: the rectangle is centred on the text's height.
  const QRect measured = metrics.boundingRect(area, flags, shown);
  const int height = std::min(measured.height(), area.height());
  area.setTop(rect.top() + (rect.height() - height) / 2);
  area.setHeight(height);
  if (m_centred && measured.width() < area.width()) {
    const int inset = (area.width() - measured.width()) / 2;
    area.adjust(inset, 0, -inset, 0);
  }
  if (shifted)
    area.translate(1, 1);
  if (!isEnabled()) {
    painter.setPen(palette().color(QPalette::Light));
    painter.drawText(area.translated(1, 1), flags, shown);
    painter.setPen(palette().color(QPalette::Disabled, QPalette::Text));
    painter.drawText(area, flags, shown);
    return;
  }
  QColor color = m_textColorSet ? ToQColor(m_textColor) : palette().color(QPalette::ButtonText);
  if (m_link)
    color = ToQColor(kLinkColor);
  painter.setPen(color);
  painter.drawText(area, flags, shown);
}

void CButtonEx::DrawDefaultFrame(QPainter& painter, const QRect& rect) const {
  const QPalette& colours = palette();
  QRect frame = rect;
  painter.setBrush(Qt::NoBrush);
  if (isDown()) {
    frame.adjust(1, 1, -1, -1);
    painter.setPen(colours.color(QPalette::Shadow));
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
    return;
  }
  painter.setPen(colours.color(QPalette::Shadow));
  painter.drawRect(frame.adjusted(0, 0, -1, -1));
  // The inner 3D edges.
  const QRect inner = frame.adjusted(1, 1, -1, -1);
  painter.setPen(colours.color(QPalette::Light));
  painter.drawLine(inner.topLeft(), inner.topRight());
  painter.drawLine(inner.topLeft(), inner.bottomLeft());
  painter.setPen(colours.color(QPalette::Shadow));
  painter.drawLine(inner.bottomLeft(), inner.bottomRight());
  painter.drawLine(inner.topRight(), inner.bottomRight());
  painter.setPen(colours.color(QPalette::Mid));
  painter.drawLine(inner.bottomLeft() + QPoint(1, -1), inner.bottomRight() + QPoint(-1, -1));
  painter.drawLine(inner.topRight() + QPoint(-1, 1), inner.bottomRight() + QPoint(-1, -1));
}
