// The program's button, drawn entirely by the program: push, toggle, split and
// drop-down buttons, a check-box and a radio look, and a link, each with an
// optional resource bitmap, a text layout and a gradient face.
#pragma once

#include "platform/ColorRef.h"

#include <QAbstractButton>

#include <memory>

class QFont;

class CButtonEx : public QAbstractButton {
  Q_OBJECT
public:
  // Draw styles.
  static constexpr int kNoFrame = 0;
  static constexpr int kPush = 1;
  static constexpr int kPushHot = 2;
  static constexpr int kArrow = 3;
  static constexpr int kArrowHot = 4;
  static constexpr int kSplit = 5;
  static constexpr int kSplitHot = 6;
  static constexpr int kToggle = 7;
  static constexpr int kToggleHot = 8;
  static constexpr int kCheckBox = 9;
  static constexpr int kRadio = 10;
  static constexpr int kLink = 11;
  // Text styles.
  static constexpr int kNoText = 0;
  static constexpr int kLeft = 1;
  static constexpr int kCentred = 2;
  static constexpr int kWrappedLeft = 3;
  static constexpr int kWrappedCentred = 4;

  static constexpr COLORREF kDefaultTransparent = 0xC0C0C0;
  static constexpr COLORREF kLinkColor = 0xE00000;
  static constexpr COLORREF kGradientTop = 0xFFFFFF;
  static constexpr COLORREF kGradientBottom = 0xD8C8C8;
  static constexpr COLORREF kGradientBottomHover = 0xDCDCDC;
  // The split part reacts to presses this far from the right edge; it is drawn narrower.
  static constexpr int kSplitHitWidth = 18;
  static constexpr int kSplitDrawnWidth = 14;

  explicit CButtonEx(QWidget* parent = nullptr);
  explicit CButtonEx(const QString& text, QWidget* parent = nullptr);
  ~CButtonEx() override;

  // Styles above 11 keep the style number but clear the derived flags.
  void SetDrawStyle(int style);
  [[nodiscard]] int GetDrawStyle() const { return m_drawStyle; }
  // 0 to 4; other values are ignored.
  void SetTextStyle(int style);
  [[nodiscard]] int GetTextStyle() const { return m_textStyle; }
  void SetBitmap(int bitmapId, COLORREF transparent = kDefaultTransparent);
  [[nodiscard]] int GetBitmapId() const { return m_bitmapId; }
  // 0 none, 1 focus rectangle, 2 focus rectangle and default-button frame.
  void SetFocusCueMode(int mode);
  // Only the toggle, check-box and radio styles keep a checked state.
  void SetChecked(bool checked);
  [[nodiscard]] bool IsChecked() const { return m_checked; }
  void EnableButton(bool enable);
  void SetTextColor(COLORREF color);
  // A bold copy of the current font, a little smaller on wider buttons.
  void SetBoldFont();
  void SetFlat(bool flat);
  void SetGradient(bool gradient);
  // What the dialog template said: a default push button draws the default frame.
  void SetWasDefault(bool wasDefault) { m_wasDefault = wasDefault; }

  // The last press fell on the split arrow part; read it in the click handler.
  [[nodiscard]] bool IsSplitPressed() const { return m_splitPressed; }
  [[nodiscard]] bool HasDropDownArrow() const { return m_arrow; }
  [[nodiscard]] bool HasSplitArrow() const { return m_split; }
  [[nodiscard]] bool HasNoFrame() const { return m_noFrame; }
  [[nodiscard]] bool IsHotTracked() const { return m_hotTracked; }
  [[nodiscard]] bool IsLink() const { return m_link; }
  [[nodiscard]] bool IsHovered() const { return m_hover; }

  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  bool event(QEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

private:
  [[nodiscard]] bool KeepsCheckedState() const { return m_drawStyle >= kToggle && m_drawStyle <= kRadio; }
  [[nodiscard]] bool IsMarkStyle() const { return m_drawStyle == kCheckBox || m_drawStyle == kRadio; }
  // The click's effect on the checked state, before the click is reported.
  void ApplyClickToCheck();
  void DrawFace(QPainter& painter, const QRect& rect) const;
  void DrawFlatFace(QPainter& painter, const QRect& rect) const;
  void DrawSplitPressed(QPainter& painter, const QRect& rect) const;
  // Returns the x where the text begins.
  int DrawBitmap(QPainter& painter, const QRect& rect, bool shifted) const;
  int DrawMark(QPainter& painter, const QRect& rect, int left) const;
  void DrawArrow(QPainter& painter, const QRect& rect) const;
  void DrawText(QPainter& painter, const QRect& rect, int left, bool shifted) const;
  void DrawDefaultFrame(QPainter& painter, const QRect& rect) const;

  std::unique_ptr<QFont> m_boldFont;
  std::unique_ptr<QFont> m_replacedFont;
  int m_drawStyle = kPush;
  int m_textStyle = kCentred;
  int m_focusCueMode = 0;
  COLORREF m_textColor = 0;
  bool m_textColorSet = false;
  int m_bitmapId = 0;
  bool m_centred = true;
  bool m_wordWrap = false;
  bool m_checked = false;
  bool m_textShown = true;
  bool m_arrow = false;
  bool m_split = false;
  bool m_splitPressed = false;
  bool m_noFrame = false;
  bool m_hotTracked = false;
  bool m_flat = false;
  bool m_link = false;
  bool m_gradient = true;
  bool m_hover = false;
  COLORREF m_transparent = kDefaultTransparent;
  bool m_wasDefault = false;
};

// Fills the rectangle with 255 bands from c1 to c2 (0x00BBGGRR), stacked from
// top to bottom when vertical, else from left to right.
void FillGradient(QPainter& painter, const QRect& rect, COLORREF c1, COLORREF c2, bool vertical);
