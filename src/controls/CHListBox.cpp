// The widening list box.
#include "controls/CHListBox.h"

#include <QFontMetrics>
#include <QScrollBar>

#include <algorithm>

// Tracks the widest text as rows are added, measuring each in the current font; AddString never
// lowers the extent.
CHListBox::CHListBox(QWidget* parent) : QListWidget(parent) {
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void CHListBox::AddString(const QString& text) {
  const int width = fontMetrics().horizontalAdvance(text) + 6;
  m_extent = std::max(m_extent, width);
  addItem(text);
}
