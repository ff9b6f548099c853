// Item views whose type-to-find looks at the rows near the current one only:
// Qt's own search walks the whole model on every key, which holds the window
// for a second on a model of ten million rows.
#pragma once

#include <QElapsedTimer>
#include <QListView>
#include <QString>
#include <QTableView>

class QAbstractItemView;

// The typed prefix and its search, shared by the views below.
class NearKeyboardSearch {
public:
  // Rows a key looks at, from the current one on (wrapping at the end).
  static constexpr int kRows = 10000;

  // As Qt's search: keys typed within the input interval grow the prefix,
  // a key typed again alone goes on to the next row that starts with it.
  void Search(QAbstractItemView& view, const QString& text);

private:
  QString m_typed;
  QElapsedTimer m_lastKey;
};

class NearSearchTableView : public QTableView {
public:
  using QTableView::QTableView;
  void keyboardSearch(const QString& search) override { m_search.Search(*this, search); }

private:
  NearKeyboardSearch m_search;
};

class NearSearchListView : public QListView {
public:
  using QListView::QListView;
  void keyboardSearch(const QString& search) override { m_search.Search(*this, search); }

private:
  NearKeyboardSearch m_search;
};
