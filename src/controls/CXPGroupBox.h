// A group box that paints its own frame: a rounded frame with the caption on
// its top line, or a rounded caption band over a coloured body, with an
// optional collapse box in front of the caption that folds the group away.
#pragma once

#include "platform/ColorRef.h"

#include <QFont>
#include <QGroupBox>
#include <QList>
#include <QPointer>
#include <QRect>

class CXPGroupBox : public QGroupBox {
  Q_OBJECT
public:
  explicit CXPGroupBox(QWidget* parent = nullptr);
  explicit CXPGroupBox(const QString& title, QWidget* parent = nullptr);

  // Each setter repaints and returns the box, so that calls chain.
  CXPGroupBox& SetBorderColor(COLORREF color);
  CXPGroupBox& SetCaptionTextColor(COLORREF color);
  CXPGroupBox& SetBackgroundColors(COLORREF caption, COLORREF body);
  CXPGroupBox& SetBackgroundColor(COLORREF color);
  // 0: frame with the caption on its top line; anything else: caption band.
  CXPGroupBox& SetStyle(int style);
  // The caption with one space before and one after.
  CXPGroupBox& SetCaption(const QString& text);
  CXPGroupBox& SetFontBold(bool bold);
  // Face names are held to 31 characters.
  CXPGroupBox& SetFontName(const QString& face);
  CXPGroupBox& SetFontUnderline(bool on);
  CXPGroupBox& SetFontItalic(bool on);
  CXPGroupBox& SetFontSize(int points);
  CXPGroupBox& SetCaptionFont(const QFont& font);
  // 1 centre, 2 right, anything else left.
  CXPGroupBox& SetAlignment(int alignment);

  [[nodiscard]] QString GetCaption() const { return m_caption; }
  [[nodiscard]] int GetStyle() const { return m_style; }
  [[nodiscard]] int GetCaptionAlignment() const { return m_alignment; }
  [[nodiscard]] const QFont& GetCaptionFont() const { return m_captionFont; }
  [[nodiscard]] QRect CollapseBoxRect() const { return m_collapseRect; }
  [[nodiscard]] QRect BodyRect() const { return m_bodyRect; }
  [[nodiscard]] QRect CaptionRect() const { return m_captionRect; }

  void SetShowCollapseBox(bool show);
  [[nodiscard]] bool IsCollapsed() const { return m_collapsed; }
  // Folds the group to its caption and hides its children, or opens it and
  // shows again the children it hid.
  void SetCollapsed(bool collapsed);
  // A press at a global point; true (and the group toggled) when it hit the collapse box.
  bool HitCollapseBox(QPoint globalPoint);

signals:
  void CollapsedChanged(bool collapsed);

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

private:
  void Repaint();
  void Layout(const QFontMetrics& metrics);

  QString m_caption;
  COLORREF m_border;
  COLORREF m_captionBack;
  COLORREF m_bodyBack;
  COLORREF m_captionText;
  int m_style = 0;
  int m_alignment = 0;
  QFont m_captionFont;
  bool m_showCollapseBox = false;
  bool m_collapsed = false;
  QRect m_collapseRect;
  QRect m_bodyRect;
  QRect m_captionRect;
  QList<QPointer<QWidget>> m_hiddenChildren;
};
