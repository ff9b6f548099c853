// The grid's cells: drawing into a rectangle, measuring wrapped text, in-place
// editing and the check box.
#include "controls/grid/GridCells.h"

#include "controls/grid/CGridCellStore.h"
#include "controls/grid/CNewInPlaceEdit.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>

namespace {

QColor GridCellColour(COLORREF color) {
  return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

// What the cell's format bits ask of Qt's text layout. As the format flags
// work, vertical centring and bottom alignment apply only to a single line.
int GridCellTextFlags(unsigned format) {
  int flags = Qt::TextWordWrap;
  if (format & DT_CENTER)
    flags |= Qt::AlignHCenter;
  else if (format & DT_RIGHT)
    flags |= Qt::AlignRight;
  else
    flags |= Qt::AlignLeft;
  if (format & DT_SINGLELINE) {
    flags &= ~Qt::TextWordWrap;
    flags |= Qt::TextSingleLine;
    if (format & DT_VCENTER)
      flags |= Qt::AlignVCenter;
    else if (format & DT_BOTTOM)
      flags |= Qt::AlignBottom;
    else
      flags |= Qt::AlignTop;
  } else {
    flags |= Qt::AlignTop;
  }
  return flags;
}

// The measured size of a text laid out as a cell lays it out, within width.
QSize GridCellMeasure(const QFont& font, const QString& text, unsigned format, int width) {
  const QFontMetrics metrics(font);
  const QRect bound = metrics.boundingRect(QRect(0, 0, std::max(width, 1), 1 << 20),
                                           GridCellTextFlags(format) & ~Qt::AlignVertical_Mask, text);
  return bound.size();
}

}  // namespace

int GridCheckBoxSide() {
  if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()); app && QApplication::style())
    return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  return 16;
}

// ---- CNewGridCellBase

const CGridDefaultCell* CNewGridCellBase::GetDefaultCell() const {
  const CGridCellStore* grid = GetGrid();
  if (!grid)
    return nullptr;
  const unsigned state = GetState();
  return grid->GetDefaultCell((state & GVIS_FIXEDROW) != 0, (state & GVIS_FIXEDCOL) != 0);
}

void CNewGridCellBase::Assign(const CNewGridCellBase& other) {
  if (&other == this)
    return;
  SetGrid(other.GetGrid());
  SetText(other.GetText());
  SetImage(other.GetImage());
  SetData(other.GetData());
  SetState(other.GetState());
  SetFormat(other.GetFormat());
  SetTextColor(other.GetTextColor());
  SetBackColor(other.GetBackColor());
  SetFont(other.UsesDefaultFont() ? std::optional<QFont>() : std::optional<QFont>(other.GetFont()));
  SetMargin(other.GetMargin());
}

void CNewGridCellBase::Reset() {
  m_state = 0;
  m_row = -1;
  m_col = -1;
}

bool CNewGridCellBase::GetTextRect(QRect& /*rect*/) const {
  return true;
}

bool CNewGridCellBase::Draw(QPainter& painter, int row, int col, QRect rect, bool erase) {
  const CGridCellStore* grid = GetGrid();
  if (!grid || rect.width() <= 0 || rect.height() <= 0)
    return false;
  SetPosition(row, col);
  const CGridDefaultCell* def = GetDefaultCell();
  if (!def)
    return false;
  painter.save();
  const QPalette palette = QGuiApplication::palette();
  QColor textColour = GridCellColour(GetTextColor() == CLR_DEFAULT ? def->GetTextColor() : GetTextColor());
  QColor backColour;
  if (GetBackColor() == CLR_DEFAULT) {
    backColour = GridCellColour(def->GetBackColor());
  } else {
    backColour = GridCellColour(GetBackColor());
    erase = true;  // an own background is always painted
  }
  if (IsFocused() || IsDropHighlighted()) {
    if (IsSelected()) {
      backColour = palette.color(QPalette::Highlight);
      textColour = palette.color(QPalette::HighlightedText);
      erase = true;
    }
    if (erase)
      painter.fillRect(rect, backColour);
    if (grid->options.frameFocusCell) {
      painter.setPen(QPen(textColour, 0));
      painter.setBrush(Qt::NoBrush);
      painter.drawRect(rect.adjusted(0, 0, -1, -1));
    }
  } else if (IsSelected()) {
    painter.fillRect(rect, palette.color(QPalette::Highlight));
    textColour = palette.color(QPalette::HighlightedText);
  } else if (erase) {
    painter.fillRect(rect, backColour);
  }

  if (IsFixed() && grid->options.gridLines != GVL_NONE) {
    const CellId focus = grid->GetFocusCell();
    const bool sunken =
        grid->options.trackFocusCell && grid->IsValid(focus) && (focus.row == row || focus.col == col);
    const QColor light = palette.color(QPalette::Light);
    const QColor dark = palette.color(QPalette::Shadow);
    painter.setPen(QPen(sunken ? dark : light, 0));
    painter.drawLine(rect.topRight(), rect.topLeft());
    painter.drawLine(rect.topLeft(), rect.bottomLeft());
    painter.setPen(QPen(sunken ? light : dark, 0));
    painter.drawLine(rect.topRight(), rect.bottomRight());
    painter.drawLine(rect.bottomRight(), rect.bottomLeft());
    rect.adjust(1, 1, -1, -1);
  }

  const QFont font = GetFont();
  painter.setFont(font);
  const int margin = GetMargin();
  rect.adjust(margin, margin, -margin, -margin);

  if (row == 0 && col == grid->GetSortColumn()) {
    const QFontMetrics metrics(font);
    int s = metrics.tightBoundingRect(QStringLiteral("M")).height() - 4;
    if (s >= rect.height())
      s = rect.height() - 4;
    if (s > 0 && rect.left() + s < rect.right()) {
      const int x = rect.right() - s;
      const int y = rect.bottom() - s - 2;
      const QColor light = palette.color(QPalette::Light);
      const QColor dark = palette.color(QPalette::Dark);
      const bool ascending = grid->GetSortAscending();
      auto triangle = [&](int dx, int dy, const QColor& colour) {
        painter.setPen(QPen(colour, 0));
        const QPoint a = ascending ? QPoint(x + dx, y + s + dy) : QPoint(x + dx, y + dy);
        const QPoint b = ascending ? QPoint(x + s / 2 + dx, y + dy) : QPoint(x + s / 2 + dx, y + s + dy);
        const QPoint c = ascending ? QPoint(x + s + dx, y + s + dy) : QPoint(x + s + dx, y + dy);
        painter.drawLine(a, b);
        painter.drawLine(b, c);
        painter.drawLine(c, a);
      };
      triangle(1, 1, light);
      triangle(0, 0, dark);
      rect.setRight(rect.right() - s);
    }
  }

  GetTextRect(rect);
  const QString text = GetText();
  if (!text.isEmpty() && rect.width() > 0 && rect.height() > 0) {
    painter.setPen(textColour);
    painter.drawText(rect, GridCellTextFlags(GetFormat()), text);
  }
  painter.restore();
  return true;
}

QSize CNewGridCellBase::GetTextExtent(const QString& text) const {
  const CGridDefaultCell* def = GetDefaultCell();
  if (text.isEmpty()) {
    if (def)
      return {def->GetWidth(), def->GetHeight()};
    return {0, 0};
  }
  const QFont font = GetFont();
  const QFontMetrics metrics(font);
  int width = 0;
  if (const CGridCellStore* grid = GetGrid(); grid && m_col >= 0)
    width = std::max(grid->GetColumnWidth(m_col), 0);
  for (const QString& line : text.split(QLatin1Char('\n')))
    width = std::max(width, metrics.horizontalAdvance(line));
  const QSize measured = GridCellMeasure(font, text, GetFormat(), width + 1);
  const int margin = GetMargin();
  return {measured.width() + 2 * margin, measured.height() + 2 * margin};
}

QSize CNewGridCellBase::GetTextExtentInCell() const {
  const CGridDefaultCell* def = GetDefaultCell();
  const QString text = GetText();
  const CGridCellStore* grid = GetGrid();
  if (text.isEmpty() || !grid) {
    if (def)
      return {def->GetWidth(), def->GetHeight()};
    return {0, 0};
  }
  const QSize measured = GridCellMeasure(GetFont(), text, GetFormat(), grid->GetColumnWidth(m_col));
  const int margin = GetMargin();
  return {measured.width() + 2 * margin, measured.height() + 2 * margin};
}

QSize CNewGridCellBase::GetCellExtent() const {
  QSize size = GetTextExtent(GetText());
  size += QSize(1, 1);
  if (IsFixed())
    size += QSize(1, 1);
  return size;
}

// ---- CNewGridCell

CNewGridCell::~CNewGridCell() {
  // The editor outlives the cell only as a window about to close itself.
  if (m_editor)
    m_editor->ForgetCell();
}

CNewInPlaceEdit* CNewGridCell::GetEditor() const {
  return m_editor.data();
}

void CNewGridCell::SetJustification(char letter) {
  m_format = letter == 'C' ? DT_CENTER : letter == 'R' ? DT_RIGHT : DT_LEFT;
}

char CNewGridCell::GetJustification() const {
  if (m_format & DT_CENTER)
    return 'C';
  if (m_format & DT_RIGHT)
    return 'R';
  return 'L';
}

unsigned CNewGridCell::GetFormat() const {
  if (m_format == ~0u) {
    if (const CGridDefaultCell* def = GetDefaultCell())
      return def->GetFormat();
    return DT_VCENTER;
  }
  return m_format;
}

QFont CNewGridCell::GetFont() const {
  if (m_font)
    return *m_font;
  if (const CGridDefaultCell* def = GetDefaultCell())
    return def->GetFont();
  return QGuiApplication::font();
}

int CNewGridCell::GetMargin() const {
  if (m_margin >= 0)
    return m_margin;
  if (const CGridDefaultCell* def = GetDefaultCell())
    return def->GetMargin();
  return 3;
}

void CNewGridCell::Reset() {
  CNewGridCellBase::Reset();
  m_text.clear();
  m_image = -1;
  m_data = 0;
  m_grid = nullptr;
  m_editing = false;
  if (m_editor)
    m_editor->ForgetCell();
  m_editor = nullptr;
  m_format = ~0u;
  m_textColor = CLR_DEFAULT;
  m_backColor = CLR_DEFAULT;
  m_margin = -1;
  m_font.reset();
}

bool CNewGridCell::BeginEdit(int row, int col, const QRect& rect, QPoint /*point*/, int firstChar) {
  if (m_editing && m_editor) {
    m_editor->ForwardCharacter(firstChar);
    return true;
  }
  if (!m_grid || !m_grid->createEditor)
    return false;
  m_editing = true;
  m_editor = m_grid->createEditor(*this, row, col, rect, firstChar);
  if (!m_editor) {
    m_editing = false;
    return false;
  }
  return true;
}

void CNewGridCell::EndEdit() {
  if (m_editor)
    m_editor->EndEdit();
}

void CNewGridCell::OnEditEnded() {
  m_editing = false;
  m_editor = nullptr;
}

// ---- CGridDefaultCell

CGridDefaultCell::CGridDefaultCell() {
  m_format = DT_VCENTER;
  SetFont(QGuiApplication::font());
}

void CGridDefaultCell::SetFont(const std::optional<QFont>& font) {
  m_font = font.value_or(QGuiApplication::font());
  const QFontMetrics metrics(*m_font);
  m_margin = metrics.horizontalAdvance(QLatin1Char(' '));
  m_width = metrics.horizontalAdvance(QStringLiteral(" XXXXXXXXXXXX "));
  m_height = metrics.height() * 3 / 2;
  if (m_margin <= 0 || m_width <= 0 || m_height <= 0) {
    m_margin = 3;
    m_width = 40;
    m_height = 16;
  }
}

// ---- CGridCellCheck

bool CGridCellCheck::SetCheck(bool checked) {
  const bool previous = m_checked;
  m_checked = checked;
  if (!m_lastDrawn.isEmpty() && m_grid)
    m_grid->InvalidateCellRect(m_row, m_col);
  return previous;
}

QRect CGridCellCheck::GetCheckPlacement() const {
  const int side = GridCheckBoxSide();
  QRect box(m_lastDrawn.left() + 3, m_lastDrawn.top() + 3, side, side);
  if (m_lastDrawn.height() < side + 2 * GetMargin())
    box.moveTop(m_lastDrawn.top() + (m_lastDrawn.height() - side) / 2);
  return box;
}

bool CGridCellCheck::Draw(QPainter& painter, int row, int col, QRect rect, bool erase) {
  const bool drawn = CNewGridCell::Draw(painter, row, col, rect, erase);
  m_lastDrawn = rect;
  if (!drawn)
    return false;
  QStyleOptionButton option;
  option.rect = GetCheckPlacement();
  option.state = QStyle::State_Enabled | (m_checked ? QStyle::State_On : QStyle::State_Off);
  if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()); app && QApplication::style())
    QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter);
  return true;
}

bool CGridCellCheck::GetTextRect(QRect& rect) const {
  CNewGridCell::GetTextRect(rect);
  const int shift = GridCheckBoxSide() + 2 * GetMargin();
  rect.setLeft(std::min(rect.left() + shift, rect.right()));
  return true;
}

QSize CGridCellCheck::GetCellExtent() const {
  QSize size = CNewGridCell::GetCellExtent();
  const int extra = GridCheckBoxSide() + 2 * GetMargin();
  size.setWidth(size.width() + extra);
  size.setHeight(std::max(size.height(), extra));
  return size;
}

void CGridCellCheck::OnClick(QPoint point) {
  const QPoint inGrid = point + m_lastDrawn.topLeft();
  if (!m_grid || !m_grid->IsCellEditable(m_row, m_col) || !GetCheckPlacement().contains(inGrid))
    return;
  m_checked = !m_checked;
  m_grid->InvalidateCellRect(m_row, m_col);
}
