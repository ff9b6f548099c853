// A group box that carries the sibling controls inside its rectangle along
// when it is moved, shown, hidden, enabled or disabled.
#pragma once

#include <QGroupBox>

#include <functional>

class CGroupControl : public QGroupBox {
  Q_OBJECT
public:
  explicit CGroupControl(const QString& title = QString(), QWidget* parent = nullptr);

  // Controls with only one corner inside count as inside.
  bool m_includePartlyCovered = false;
  // Only the siblings after the box, up to the first wholly outside.
  bool m_followingOnly = false;
  // Nothing is passed on.
  bool m_suspended = false;

  // The sibling controls inside the box at rectangle area, in window order.
  [[nodiscard]] QList<QWidget*> ContainedControls(const QRect& area) const;

  void setVisible(bool visible) override;

protected:
  void changeEvent(QEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

private:
  void ForContained(const QRect& area, const std::function<void(QWidget*)>& apply) const;
};

// A list box whose horizontal extent follows its widest text.
#include <QListWidget>

class CHScrollListBox : public QListWidget {
  Q_OBJECT
public:
  explicit CHScrollListBox(QWidget* parent = nullptr);
  int AddString(const QString& text);
  int InsertString(int index, const QString& text);
  // -1 when there is no such row.
  int DeleteString(int index);
  void ResetContent();
  // The widest text plus 3 pixels; 0 when empty.
  [[nodiscard]] int HorizontalExtent() const { return m_extent; }

private:
  [[nodiscard]] int TextWidth(const QString& text) const;
  void RecomputeExtent();
  int m_extent = 0;
};
