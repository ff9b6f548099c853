// The status-bar class of the prompt bars: a row of panes, each with an id, a
// style, a width and a text; pane 0 stretches. It paints its texts plainly and
// reports mouse input over it to whoever listens.
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <vector>

class XStatusBar : public QWidget {
  Q_OBJECT
public:
  // A piece of a pane's text drawn in a colour of its own: option letters in
  // the highlight colour (or the run's colour), hidden separators in the
  // pane's back colour so that they show as gaps.
  enum class RunKind { plain, highlight, hidden };
  struct TextRun {
    QString text;
    RunKind kind = RunKind::plain;
    QColor color;  // a highlight's own colour; invalid: the bar's highlight colour
  };

  // Left margin of a pane's text; hit tests on a text measure from there.
  static constexpr int kTextMargin = 4;

  explicit XStatusBar(QWidget* parent = nullptr);

  // One pane per id, each with the given text, width 0 and no style.
  void SetIndicators(const std::vector<quint32>& ids, const std::vector<QString>& texts);
  [[nodiscard]] int GetCount() const { return int(m_panes.size()); }

  void SetPaneInfo(int index, quint32 id, unsigned style, int width);
  [[nodiscard]] quint32 GetItemID(int index) const;
  [[nodiscard]] unsigned GetPaneStyle(int index) const;
  [[nodiscard]] int GetPaneWidth(int index) const;
  void SetPaneText(int index, const QString& text);
  [[nodiscard]] QString GetPaneText(int index) const;
  // Paints the pane in the button-face colours instead of the base colours.
  void SetPaneButtonFace(int index, bool on);
  [[nodiscard]] bool IsPaneButtonFace(int index) const;
  // Swapped text and back colours: the pane's setting is on.
  void SetPaneHighlight(int index, bool on);
  [[nodiscard]] bool IsPaneHighlighted(int index) const;
  // Back and text colours of their own (an invalid colour: the palette's).
  void SetPaneColors(int index, const QColor& back, const QColor& text);
  // Drawn in place of the pane's text while set; an empty list drops them.
  void SetPaneRuns(int index, std::vector<TextRun> runs);
  // Colour of highlight runs without one of their own.
  void SetHighlightColor(const QColor& color);
  // Every pane and the bar in one flat grey, whatever their colours.
  void SetFlatBackground(bool on);
  // What the pane is, shown on hover.
  void SetPaneTip(int index, const QString& tip);
  [[nodiscard]] QString GetPaneTip(int index) const;
  // The width a pane needs to show the whole text in the bar's font.
  [[nodiscard]] int PaneWidthFor(const QString& text) const;
  // What a pane paints of its text: a fixed pane's text that is wider than
  // the pane ends in an ellipsis, so a long name never runs over the row.
  [[nodiscard]] QString ShownPaneText(int index) const;

  // The pane under a point of the bar, -1 for none.
  [[nodiscard]] int HitPane(const QPoint& point) const;
  [[nodiscard]] QRect GetItemRect(int index) const;

  // The typing caret under the prompt text: device x, -1 for none.
  void SetCaret(int x);
  [[nodiscard]] int CaretX() const { return m_caretX; }

  // The bar's height in pixels, at least what its font needs; 0 for the
  // font's height alone.
  void SetCellHeight(int pixels);
  [[nodiscard]] int CellHeight() const { return m_cellHeight; }
  // Pixels the pane texts move down (up when negative) from the middle.
  void SetTextYOffset(int pixels);
  [[nodiscard]] int TextYOffset() const { return m_textYOffset; }
  // Pixels the typing caret moves down from its place under the text.
  void SetCaretYOffset(int pixels);

  [[nodiscard]] QSize sizeHint() const override;

signals:
  void MousePressed(XStatusBar* bar, const QPoint& point, Qt::MouseButton button,
                    Qt::KeyboardModifiers modifiers);
  void MouseDoubleClicked(XStatusBar* bar, const QPoint& point, Qt::MouseButton button,
                          Qt::KeyboardModifiers modifiers);
  void MouseMoved(XStatusBar* bar, const QPoint& point);

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  bool event(QEvent* event) override;

private:
  struct Pane {
    quint32 id = 0;
    unsigned style = 0;
    int width = 0;
    QString text;
    bool buttonFace = false;
    bool highlight = false;
    QColor back;
    QColor textColor;
    QString tip;
    std::vector<TextRun> runs;
  };
  [[nodiscard]] bool IsValid(int index) const { return index >= 0 && index < GetCount(); }
  [[nodiscard]] QRect TextRect(int index) const;

  std::vector<Pane> m_panes;
  int m_caretX = -1;
  int m_cellHeight = 0;
  int m_textYOffset = 0;
  int m_caretYOffset = 0;
  QColor m_highlightColor{255, 0, 0};
  bool m_flat = false;
};
