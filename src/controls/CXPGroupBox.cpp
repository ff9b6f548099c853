// The self-painted group box: its frame and caption band, caption font and
// colours, and the collapse box that hides the group's controls.
#include "controls/CXPGroupBox.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

// Paints a group box from stored colours, style and caption font, and hides its direct children
// when the collapse box is pressed. The setters store a value and ask for a repaint; paintEvent
// calls Layout, which works out the caption, body and collapse rectangles. HitCollapseBox and the
// rectangle getters use the results of that last paint, so the rectangles are empty before the
// first one.
QColor GroupBoxColour(COLORREF color) {
  return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}
COLORREF GroupBoxRef(const QColor& colour) {
  return RGB(colour.red(), colour.green(), colour.blue());
}

// Odd, so that the strokes paintEvent draws at offset 5 have five pixels on either side.
constexpr int kCollapseBoxSide = 11;

}  // namespace

CXPGroupBox::CXPGroupBox(QWidget* parent) : CXPGroupBox(QString(), parent) {}

CXPGroupBox::CXPGroupBox(const QString& title, QWidget* parent) : QGroupBox(title, parent) {
  const QPalette& colours = palette();
  m_border = GroupBoxRef(colours.color(QPalette::Dark));
  m_captionBack = GroupBoxRef(colours.color(QPalette::Button));
  m_bodyBack = m_captionBack;
  m_captionText = GroupBoxRef(colours.color(QPalette::WindowText));
  // The caption font: the control's own, bold and two pixels larger.
  m_captionFont = font();
  m_captionFont.setFamily(QStringLiteral("Verdana"));
  // QFontInfo gives the pixel size in use even for a font set in points, where the font's own
  // pixelSize() is -1.
  m_captionFont.setPixelSize(QFontInfo(font()).pixelSize() + 2);
  m_captionFont.setBold(true);
}

void CXPGroupBox::Repaint() {
  update();
  // The box leaves parts of its rectangle unpainted, such as outside the rounded corners, so the
  // parent redraws the area under it as well.
  if (parentWidget())
    parentWidget()->update(geometry());
}

CXPGroupBox& CXPGroupBox::SetBorderColor(COLORREF color) {
  m_border = color;
  Repaint();
  return *this;
}

CXPGroupBox& CXPGroupBox::SetCaptionTextColor(COLORREF color) {
  m_captionText = color;
  Repaint();
  return *this;
}

CXPGroupBox& CXPGroupBox::SetBackgroundColors(COLORREF caption, COLORREF body) {
  m_captionBack = caption;
  m_bodyBack = body;
  Repaint();
  return *this;
}

CXPGroupBox& CXPGroupBox::SetBackgroundColor(COLORREF color) {
  return SetBackgroundColors(color, color);
}

CXPGroupBox& CXPGroupBox::SetStyle(int style) {
  m_style = style;
  Repaint();
  return *this;
}

CXPGroupBox& CXPGroupBox::SetCaption(const QString& text) {
  // An empty text still gives two spaces, so Layout does not put the title in its place.
  m_caption = QLatin1Char(' ') + text + QLatin1Char(' ');
  Repaint();
  return *this;
}

CXPGroupBox& CXPGroupBox::SetFontBold(bool bold) {
  m_captionFont.setWeight(bold ? QFont::Bold : QFont::Normal);
  Repaint();
  return *this;
}

CXPGroupBox& CXPGroupBox::SetFontName(const QString& face) {
  m_captionFont.setFamily(face.left(31));
  Repaint();
  return *this;
}

CXPGroupBox& CXPGroupBox::SetFontUnderline(bool on) {
  m_captionFont.setUnderline(on);
  Repaint();
  return *this;
}

CXPGroupBox& CXPGroupBox::SetFontItalic(bool on) {
  m_captionFont.setItalic(on);
  Repaint();
  return *this;
}

CXPGroupBox& CXPGroupBox::SetFontSize(int points) {
  // Zero and negative sizes leave the font as it is; 500 is held to 400.
  if (points > 0)
    m_captionFont.setPointSize(std::min(points, 400));
  Repaint();
  return *this;
}

CXPGroupBox& CXPGroupBox::SetCaptionFont(const QFont& font) {
  m_captionFont = font;
  Repaint();
  return *this;
}

CXPGroupBox& CXPGroupBox::SetAlignment(int alignment) {
  m_alignment = (alignment == 1 || alignment == 2) ? alignment : 0;
  Repaint();
  return *this;
}

void CXPGroupBox::SetShowCollapseBox(bool show) {
  m_showCollapseBox = show;
  Repaint();
}

void CXPGroupBox::SetCollapsed(bool collapsed) {
  // A second fold would clear the list and find no shown children, and the next unfold would then
  // bring nothing back.
  if (collapsed == m_collapsed)
    return;
  m_collapsed = collapsed;
  if (collapsed) {
    m_hiddenChildren.clear();
    // Direct children are enough: deeper widgets disappear with their parents and keep their own
    // state. isHidden() asks about the child itself, so folding also works while the box is not on
    // screen.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (!child->isHidden()) {
        child->hide();
        // Held as a QPointer, so a child deleted while the group is folded reads as null and is
        // skipped on unfolding.
        m_hiddenChildren << child;
      }
  } else {
    // Only what the fold hid comes back; a control hidden before stays hidden.
    for (const QPointer<QWidget>& child : std::as_const(m_hiddenChildren))
      if (child)
        child->show();
    m_hiddenChildren.clear();
  }
  // The widget keeps its size; only the painting changes, and listeners learn of the new state
  // from the signal.
  update();
  emit CollapsedChanged(collapsed);
}

bool CXPGroupBox::HitCollapseBox(QPoint globalPoint) {
  if (!m_showCollapseBox)
    return false;
  // The rectangle is in the box's own coordinates, hence the mapping from the global point.
  if (!m_collapseRect.contains(mapFromGlobal(globalPoint)))
    return false;
  SetCollapsed(!m_collapsed);
  return true;
}

void CXPGroupBox::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && HitCollapseBox(event->globalPosition().toPoint()))
    return;
  QGroupBox::mousePressEvent(event);
}

void CXPGroupBox::Layout(const QFontMetrics& metrics) {
  // The title is taken over once; from then on the caption changes through SetCaption.
  if (m_caption.isEmpty() && !title().isEmpty())
    m_caption = QLatin1Char(' ') + title() + QLatin1Char(' ');
  const QRect frame = rect().adjusted(1, 1, -1, -1);
  const int w = m_caption.isEmpty() ? 0 : metrics.horizontalAdvance(m_caption);
  const int h = m_caption.isEmpty() ? 0 : metrics.height();
  if (m_style != 0) {
    // For a box 200 wide the frame runs from 1 to 198. A caption of 60 then starts at 70 when
    // centred and at 136 when right-aligned.
    int left = frame.left() + 2;
    if (m_alignment == 1)
      left = frame.left() + (frame.width() - w) / 2;
    else if (m_alignment == 2)
      left = frame.right() - 2 - w;
    m_captionRect = QRect(left, frame.top() + 2, w, h);
    m_bodyRect = QRect(QPoint(frame.left(), frame.top() + h + 4), frame.bottomRight());
  } else {
    int left = frame.left() + 10;
    if (m_alignment == 1)
      left = frame.left() + (frame.width() - w) / 2;
    else if (m_alignment == 2)
      left = frame.right() - 10 - w;
    m_captionRect = QRect(left, frame.top(), w, h);
    // The frame's top line runs through the middle of the caption: with a height of 16 it lies at
    // 9. Folded, the frame ends at 17, the foot of the caption.
    const int bottom = m_collapsed ? frame.top() + h : frame.bottom();
    m_bodyRect = QRect(QPoint(frame.left(), frame.top() + h / 2), QPoint(frame.right(), bottom));
  }
  m_collapseRect = m_showCollapseBox ? QRect(m_captionRect.left() + 2, m_captionRect.top() + 5,
                                             kCollapseBoxSide, kCollapseBoxSide)
                                     : QRect();
}

void CXPGroupBox::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setFont(m_captionFont);
  const QFontMetrics metrics(m_captionFont);
  Layout(metrics);
  const QRect frame = rect().adjusted(1, 1, -1, -1);
  const int h = m_captionRect.height();
  painter.setPen(QPen(GroupBoxColour(m_border), 1));
  QRect caption = m_captionRect;
  if (m_style != 0) {
    QRect band = frame;
    if (m_collapsed)
      band.setBottom(frame.top() + h);
    painter.setBrush(GroupBoxColour(m_captionBack));
    // The band fills the whole frame first; the body drawn over its lower part leaves the caption
    // strip visible.
    painter.drawRoundedRect(band, 5, 5);
    if (!m_collapsed) {
      painter.setBrush(GroupBoxColour(m_bodyBack));
      painter.drawRect(m_bodyRect);
    }
  } else {
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(m_bodyRect, 5, 5);
    // The caption covers the frame line where it runs.
    const QRect cover = m_showCollapseBox ? caption.adjusted(0, 0, kCollapseBoxSide + 2, 0) : caption;
    // With a collapse box the cover is 13 pixels wider, since the text is moved 11 to the right
    // below.
    painter.fillRect(cover, GroupBoxColour(m_captionBack));
  }
  if (m_showCollapseBox) {
    painter.setBrush(Qt::white);
    // A one-pixel pen draws an outline one pixel larger than its rectangle, so 10 by 10 here fills
    // the 11 by 11 box.
    painter.drawRect(m_collapseRect.adjusted(0, 0, -1, -1));
    const QRect box = m_collapseRect;
    const int midY = box.top() + 5;
    painter.drawLine(box.left() + 2, midY, box.right() - 2, midY);
    if (!m_collapsed) {
      const int midX = box.left() + 5;
      painter.drawLine(midX, box.top() + 2, midX, box.bottom() - 2);
    }
    // Moves the drawing copy only; m_captionRect keeps its place. The text may then pass the edge
    // of its rectangle, which TextDontClip allows.
    caption.translate(kCollapseBoxSide, 0);
  }
  painter.setPen(GroupBoxColour(m_captionText));
  painter.drawText(caption, Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip, m_caption);
}
