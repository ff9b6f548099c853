// Pane geometry, painting and mouse reports of the prompt bars' status bar.
#include "controls/XStatusBar.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <utility>

namespace {

// Lays out and paints a row of panes and turns mouse events over them into signals. Pane
// rectangles are not stored: they are worked out from the widget's width and the pane widths
// whenever painting, hit testing, tips or partial updates ask for them. Setters that change a
// width or a bar-wide setting repaint the whole bar, while those that change one pane's look
// repaint just its rectangle. A pane index outside the row is ignored or answered with an empty
// value.
constexpr unsigned kStyleNoBorders = 0x00000100;
constexpr unsigned kStyleDisabled = 0x04000000;
constexpr int kPaneGap = 2;
// Text inset of a fixed pane on each side, inside its one-pixel border.
constexpr int kPaneTextInset = 2;

}  // namespace

XStatusBar::XStatusBar(QWidget* parent) : QWidget(parent) {
  // Without tracking, Qt sends move events only while a button is held, and MouseMoved would miss
  // plain hovering.
  setMouseTracking(true);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// Replaces the whole row, so colours, runs, tips and widths set earlier are lost and have to be
// set again. Ids beyond the end of the texts get an empty text.
void XStatusBar::SetIndicators(const std::vector<quint32>& ids, const std::vector<QString>& texts) {
  m_panes.clear();
  for (size_t i = 0; i < ids.size(); ++i) {
    Pane pane;
    pane.id = ids[i];
    if (i < texts.size())
      pane.text = texts[i];
    m_panes.push_back(pane);
  }
  update();
}

void XStatusBar::SetPaneInfo(int index, quint32 id, unsigned style, int width) {
  if (!IsValid(index))
    return;
  Pane& pane = m_panes[size_t(index)];
  pane.id = id;
  pane.style = style;
  pane.width = width;
  update();
}

quint32 XStatusBar::GetItemID(int index) const {
  return IsValid(index) ? m_panes[size_t(index)].id : 0;
}

unsigned XStatusBar::GetPaneStyle(int index) const {
  return IsValid(index) ? m_panes[size_t(index)].style : 0;
}

int XStatusBar::GetPaneWidth(int index) const {
  return IsValid(index) ? m_panes[size_t(index)].width : 0;
}

// While a pane has runs, they are painted in place of this text, so a new text alone doesn't
// change what is seen.
void XStatusBar::SetPaneText(int index, const QString& text) {
  if (!IsValid(index) || m_panes[size_t(index)].text == text)
    return;
  m_panes[size_t(index)].text = text;
  update(GetItemRect(index));
}

QString XStatusBar::GetPaneText(int index) const {
  return IsValid(index) ? m_panes[size_t(index)].text : QString();
}

void XStatusBar::SetPaneButtonFace(int index, bool on) {
  if (!IsValid(index))
    return;
  m_panes[size_t(index)].buttonFace = on;
  update(GetItemRect(index));
}

bool XStatusBar::IsPaneButtonFace(int index) const {
  return IsValid(index) && m_panes[size_t(index)].buttonFace;
}

void XStatusBar::SetPaneHighlight(int index, bool on) {
  if (!IsValid(index) || m_panes[size_t(index)].highlight == on)
    return;
  m_panes[size_t(index)].highlight = on;
  update(GetItemRect(index));
}

bool XStatusBar::IsPaneHighlighted(int index) const {
  return IsValid(index) && m_panes[size_t(index)].highlight;
}

void XStatusBar::SetPaneColors(int index, const QColor& back, const QColor& text) {
  if (!IsValid(index))
    return;
  Pane& pane = m_panes[size_t(index)];
  if (pane.back == back && pane.textColor == text)
    return;
  pane.back = back;
  pane.textColor = text;
  update(GetItemRect(index));
}

void XStatusBar::SetPaneRuns(int index, std::vector<TextRun> runs) {
  if (!IsValid(index))
    return;
  m_panes[size_t(index)].runs = std::move(runs);
  update(GetItemRect(index));
}

void XStatusBar::SetHighlightColor(const QColor& color) {
  if (m_highlightColor == color)
    return;
  m_highlightColor = color;
  update();
}

void XStatusBar::SetFlatBackground(bool on) {
  if (m_flat == on)
    return;
  m_flat = on;
  update();
}

void XStatusBar::SetPaneTip(int index, const QString& tip) {
  if (IsValid(index))
    m_panes[size_t(index)].tip = tip;
}

QString XStatusBar::GetPaneTip(int index) const {
  return IsValid(index) ? m_panes[size_t(index)].tip : QString();
}

// A text 50 pixels wide gives 50 + 4 + 2 = 56; in a fixed pane TextRect takes 2 from each side and
// leaves 52, so ShownPaneText has no need to shorten it.
int XStatusBar::PaneWidthFor(const QString& text) const {
  return fontMetrics().horizontalAdvance(text) + 2 * kPaneTextInset + 2;
}

QRect XStatusBar::TextRect(int index) const {
  return GetItemRect(index).adjusted(index == 0 ? kTextMargin : kPaneTextInset, 0, -kPaneTextInset, 0);
}

QString XStatusBar::ShownPaneText(int index) const {
  if (!IsValid(index))
    return {};
  const QString& text = m_panes[size_t(index)].text;
  // The stretching pane 0 keeps its whole text: the typing caret is measured on it.
  if (index == 0)
    return text;
  return fontMetrics().elidedText(text, Qt::ElideRight, qMax(0, TextRect(index).width()));
}

QRect XStatusBar::GetItemRect(int index) const {
  if (!IsValid(index))
    return {};
  // Fixed panes are placed from the right edge; pane 0 takes what is left.
  int right = width();
  // In a bar 300 wide with fixed panes of 50 and 40, pane 2 starts at 300 - 40 = 260 and pane 1 at
  // 300 - 42 - 50 = 208. For pane 0 the loop leaves 206, and taking the gap once more makes it 204
  // wide.
  for (int i = GetCount() - 1; i > index; --i)
    right -= m_panes[size_t(i)].width + kPaneGap;
  if (index == 0)
    return QRect(0, 0, qMax(0, right - kPaneGap), height());
  return QRect(right - m_panes[size_t(index)].width, 0, m_panes[size_t(index)].width, height());
}

int XStatusBar::HitPane(const QPoint& point) const {
  for (int i = 0; i < GetCount(); ++i) {
    if (GetItemRect(i).contains(point))
      return i;
  }
  return -1;
}

void XStatusBar::SetCaret(int x) {
  if (m_caretX == x)
    return;
  m_caretX = x;
  update(GetItemRect(0));
}

void XStatusBar::SetCellHeight(int pixels) {
  if (m_cellHeight == pixels)
    return;
  m_cellHeight = pixels;
  updateGeometry();
  update();
}

void XStatusBar::SetTextYOffset(int pixels) {
  if (m_textYOffset == pixels)
    return;
  m_textYOffset = pixels;
  update();
}

void XStatusBar::SetCaretYOffset(int pixels) {
  if (m_caretYOffset == pixels)
    return;
  m_caretYOffset = pixels;
  update();
}

// With a font 16 high, a cell height of 0 gives 22 and one of 10 gives 18. The vertical size
// policy is fixed, so a layout takes this height as it is.
QSize XStatusBar::sizeHint() const {
  if (m_cellHeight > 0)
    return QSize(400, qMax(m_cellHeight, fontMetrics().height() + 2));
  return QSize(400, fontMetrics().height() + 6);
}

void XStatusBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QPalette& pal = palette();
  const QColor flat(212, 212, 212);
  painter.fillRect(rect(), m_flat ? flat : pal.color(QPalette::Window));
  for (int i = 0; i < GetCount(); ++i) {
    const Pane& pane = m_panes[size_t(i)];
    const QRect r = GetItemRect(i);
    // Panes squeezed to nothing, or still at the width 0 that SetIndicators gives them, are not
    // painted.
    if (r.width() <= 1)
      continue;
    QColor back =
        pane.back.isValid() ? pane.back : pal.color(pane.buttonFace ? QPalette::Button : QPalette::Base);
    const bool enabled = !(pane.style & kStyleDisabled);
    QColor text = pane.textColor.isValid()
                      ? pane.textColor
                      : pal.color(enabled ? QPalette::Active : QPalette::Disabled, QPalette::Text);
    if (pane.highlight)
      std::swap(back, text);
    // The flat grey comes after the highlight swap, so a highlighted pane keeps its swapped text
    // colour, and before the runs, so hidden runs blend into the grey.
    if (m_flat)
      back = flat;
    painter.fillRect(r, back);
    if (!(pane.style & kStyleNoBorders)) {
      painter.setPen(pal.color(QPalette::Mid));
      // drawRect outlines one pixel beyond the given width and height, hence the shrinking by 1.
      painter.drawRect(r.adjusted(0, 0, -1, -1));
    }
    painter.setPen(text);
    QRect textRect = TextRect(i).translated(0, m_textYOffset);
    if (pane.runs.empty()) {
      painter.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, ShownPaneText(i));
      continue;
    }
    painter.save();
    // Runs are not shortened with an ellipsis as the plain text is, so the clip is what keeps them
    // inside the pane; restore lifts it for the panes that follow.
    painter.setClipRect(TextRect(i));
    for (const TextRun& run : pane.runs) {
      painter.setPen(run.kind == RunKind::hidden      ? back
                     : run.kind == RunKind::highlight ? (run.color.isValid() ? run.color : m_highlightColor)
                                                      : text);
      painter.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, run.text);
      textRect.setLeft(textRect.left() + fontMetrics().horizontalAdvance(run.text));
    }
    painter.restore();
  }
  if (m_caretX >= 0) {
    const QRect r = GetItemRect(0);
    painter.setPen(pal.color(QPalette::Text));
    // In a bar 20 high bottom() is 19, so the caret line lies at 17 before the offset.
    const int y = r.bottom() - 2 + m_caretYOffset;
    painter.drawLine(m_caretX, y, m_caretX + 6, y);
  }
}

void XStatusBar::mousePressEvent(QMouseEvent* event) {
  emit MousePressed(this, event->position().toPoint(), event->button(), event->modifiers());
}

void XStatusBar::mouseDoubleClickEvent(QMouseEvent* event) {
  emit MouseDoubleClicked(this, event->position().toPoint(), event->button(), event->modifiers());
}

void XStatusBar::mouseMoveEvent(QMouseEvent* event) {
  emit MouseMoved(this, event->position().toPoint());
}

// A tip request is handled even where there is no tip, so that a text left from another pane is
// taken down. The rectangle given to showText makes Qt hide the tip once the mouse leaves the
// pane.
bool XStatusBar::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    const int pane = HitPane(help->pos());
    const QString tip = pane < 0 ? QString() : m_panes[size_t(pane)].tip;
    if (tip.isEmpty()) {
      QToolTip::hideText();
      event->ignore();
    } else {
      QToolTip::showText(help->globalPos(), tip, this, GetItemRect(pane));
    }
    return true;
  }
  return QWidget::event(event);
}
