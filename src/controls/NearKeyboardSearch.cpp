// Type-to-find over a bounded number of rows from the current one.
#include "controls/NearKeyboardSearch.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QApplication>

#include <algorithm>

// Finds the next enabled row whose text starts with what was typed, keeping the prefix and a timer
// between keys. At most kRows rows are tested for a key, in the current column, from the current
// row or the one after it. A match becomes the current index; without one the view stays as it
// was.
void NearKeyboardSearch::Search(QAbstractItemView& view, const QString& text) {
  const QAbstractItemModel* model = view.model();
  const QModelIndex root = view.rootIndex();
  const int rows = model ? model->rowCount(root) : 0;
  if (rows <= 0 || model->columnCount(root) <= 0)
    return;
  const QModelIndex current = view.currentIndex();
  bool next = false;
  if (text.isEmpty() || !m_lastKey.isValid() || m_lastKey.elapsed() > QApplication::keyboardInputInterval()) {
    m_typed = text;
    next = current.isValid();
  } else {
    m_typed += text;
  }
  m_lastKey.start();
  // "aaa" steps through the rows starting with "a".
  if (m_typed.size() > 1 && m_typed.count(m_typed.back()) == m_typed.size())
    next = true;
  // With row 4 current, "a" typed twice looks for "a" from row 5, while "ab" looks for "ab" from
  // row 4, so a row that still fits the longer prefix stays current.
  const QString wanted = next && m_typed.size() > 1 ? QString(m_typed.back()) : m_typed;
  const int column = current.isValid() ? current.column() : 0;
  const int first = (current.isValid() ? current.row() : 0) + (next ? 1 : 0);
  for (int i = 0; i < std::min(rows, kRows); ++i) {
    // On the last of 5 rows a step on makes first 5, and the remainder brings it back to row 0.
    const QModelIndex index = model->index((first + i) % rows, column, root);
    if ((model->flags(index) & Qt::ItemIsEnabled) &&
        index.data(Qt::DisplayRole).toString().startsWith(wanted, Qt::CaseInsensitive)) {
      view.setCurrentIndex(index);
      return;
    }
  }
}
