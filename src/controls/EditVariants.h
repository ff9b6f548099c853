// The program's other edit fields and its font label: a multi-line edit for
// text objects with case and spacing commands, an edit that records its last
// key, an edit that hands wheel turns to its owner, and a label with a font
// of its own.
#pragma once

#include "controls/CEditEx.h"

#include <QLabel>
#include <QPlainTextEdit>

class CEditWrap : public QPlainTextEdit {
  Q_OBJECT
public:
  static constexpr int kWordTimer = 100;

  explicit CEditWrap(QWidget* parent = nullptr);

  // The text changes of the context menu, on a selection (or the whole text).
  static QString CapitalizeWords(const QString& text);
  static QString CapitalizeSentences(const QString& text);
  static QString RemoveExtraSpacing(const QString& text);

  [[nodiscard]] QString GetSelectedText() const;
  // Every line; an empty last line is left out.
  [[nodiscard]] QStringList GetLines() const;
  // The lines each followed by "\r", trailing "\r" trimmed.
  [[nodiscard]] QString GetTextCR() const;
  // The widest non-empty line in pixels (a blank appended where none ends it).
  [[nodiscard]] int GetWidestLine(const QStringList& lines) const;
  void ChangeSelectionCase(bool upper);
  void SetEditFont(const QFont& font);
  void SetMeasuringFont(const QFont* font) { m_measuringFont = font; }

  // The context menu: "Undo" 1, "Cut" 2, "Copy" 3, "Paste" 4, "Select All" 6,
  // "UPPER CASE" 7, "lower case" 8, "Capitalize First Char" 9,
  // "Capitalize after period." 10, "Remove   Extra   Spacing" 12,
  // "Replace With..." 20 when shown, "Spell Check Options..." 11.
  [[nodiscard]] std::unique_ptr<QMenu> MakeContextMenu();
  void RunMenuId(int id);

  void SetNotifyHandler(EditNotifyHandler handler) { m_notify = std::move(handler); }
  // The spell checker's options dialog (set by the spelling subsystem).
  static void SetSpellOptionsDialog(std::function<void(QWidget*)> dialog);

  bool m_insertTab = false;
  bool m_contextMenu = false;
  bool m_notifyArrows = true;
  bool m_notifyEnter = false;
  bool m_notifyFunctionKeys = false;
  bool m_notifyClick = true;
  bool m_showReplaceWith = false;

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void timerEvent(QTimerEvent* event) override;

private:
  // Replaces the selection (the whole text when none) by the function's result.
  void TransformSelection(QString (*change)(const QString&));
  void Post(int code, int value);

  EditNotifyHandler m_notify;
  const QFont* m_measuringFont = nullptr;
  int m_clickedChar = 0;
  int m_wordTimer = 0;
};

// Records the last key with Shift, Ctrl and Alt, and tells its owner of keys above the space key.
class CEdit2 : public QLineEdit {
  Q_OBJECT
public:
  using QLineEdit::QLineEdit;
  void SetNotifyHandler(EditNotifyHandler handler) { m_notify = std::move(handler); }
  bool m_shift = false;
  bool m_ctrl = false;
  bool m_alt = false;
  int m_lastKey = 0;

protected:
  void keyPressEvent(QKeyEvent* event) override;

private:
  EditNotifyHandler m_notify;
};

// Hands every wheel turn to its owner.
class CEdit3 : public QLineEdit {
  Q_OBJECT
public:
  using QLineEdit::QLineEdit;
  void SetNotifyHandler(EditNotifyHandler handler) { m_notify = std::move(handler); }

protected:
  void wheelEvent(QWheelEvent* event) override;

private:
  EditNotifyHandler m_notify;
};

class CFontStatic : public QLabel {
  Q_OBJECT
public:
  // Style bits: 1 bold, 2 italic, 4 underline, 8 strike-out, 16 antialiased
  // (these only switch on); 32 centred, else 128 right, else left.
  enum : int {
    kBold = 1,
    kItalic = 2,
    kUnderline = 4,
    kStrikeOut = 8,
    kAntialiased = 16,
    kCentred = 32,
    kRight = 128
  };

  explicit CFontStatic(QWidget* parent = nullptr);
  void SetFontSpec(const QString& face, int height, unsigned textColour, int styleBits);
  void SetStyleBits(int bits);
  void SetBackground(unsigned colour);
  void SetupTitleLabel(unsigned background, const QString& text);
  // The font the label paints with.
  [[nodiscard]] QFont PaintFont() const;

  bool m_bold = false;
  bool m_italic = false;
  bool m_underline = false;
  bool m_strikeOut = false;
  bool m_antialiased = false;
  bool m_ownBackground = false;
  bool m_centred = false;
  bool m_left = true;
  bool m_right = false;
  QString m_face = QStringLiteral("MS Sans Serif");
  unsigned m_textColour = 0;
  unsigned m_background = 0;
  int m_height = 8;
  bool m_frame = false;

protected:
  void paintEvent(QPaintEvent* event) override;
};
