// The small borderless window beside the cursor in which the view shows what
// lies under it. Its size follows the text: eight pixels a character of the
// longest line, one line height a line. A mouse move over it hides it, so it
// never sits under the cursor.
#pragma once

#include "platform/ColorRef.h"

#include <QString>
#include <QWidget>

class QLabel;

class CCursorTextDlg : public QWidget {
  Q_OBJECT
public:
  static constexpr double kShownOpacity = 192.0 / 255.0;
  static constexpr double kFadedOpacity = 1.0 / 255.0;

  explicit CCursorTextDlg(QWidget* parent = nullptr);
  ~CCursorTextDlg() override;

  // Shows the text with the window's top-left corner at (x + 8, y) on the
  // screen; an empty text fades the window instead. id names the caller.
  void SetText(int x, int y, const QString& text, int id);
  [[nodiscard]] QString GetText() const { return m_text; }
  // Ends a fade; shows the window when forced or when it was hidden.
  void Show(bool force);
  // Fades the window to nearly clear; with hide it also goes.
  void Hide(bool hide);
  // The background in the colour; the text black on colour number 15, else white.
  void SetColors(int colorNumber, COLORREF background);
  void SetUpdated(bool updated);
  [[nodiscard]] bool IsFaded() const { return m_faded; }
  [[nodiscard]] bool IsHiddenByUser() const { return m_hidden; }
  [[nodiscard]] int LastCaller() const { return m_lastCaller; }
  [[nodiscard]] int LineHeight() const { return m_lineHeight; }
  [[nodiscard]] COLORREF TextColor() const { return m_textColor; }
  [[nodiscard]] COLORREF BackgroundColor() const { return m_background; }

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

private:
  void Fade();

  QString m_text;
  QLabel* m_label;  // a child: Qt deletes it
  int m_colorNumber = 0;
  COLORREF m_background = 0;
  COLORREF m_textColor = RGB(255, 255, 255);
  int m_lineHeight;
  int m_longestLine = 0;
  qsizetype m_lastLength = 0;
  int m_lastCaller = -1;
  bool m_updated = false;
  bool m_faded = false;
  bool m_hidden = true;
};
