// A list box whose horizontal scroll range grows to fit every text added.
#pragma once

#include <QListWidget>

class CHListBox : public QListWidget {
  Q_OBJECT
public:
  explicit CHListBox(QWidget* parent = nullptr);
  // Adds the text at the end; the extent rises to its width plus 6 pixels.
  void AddString(const QString& text);
  // The widest text so far plus 6 pixels; 0 when empty.
  [[nodiscard]] int HorizontalExtent() const { return m_extent; }

private:
  int m_extent = 0;
};
