// The multi-line edit, the key and wheel edits and the font label.
#include "controls/EditVariants.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QTextBlock>
#include <QTimerEvent>

#include <algorithm>

namespace {

// A function-local static is built on first use, so a dialog can be set even while other static
// objects are still being constructed. All CEditWrap objects share this one function.
std::function<void(QWidget*)>& SpellOptionsDialog() {
  static std::function<void(QWidget*)> dialog;
  return dialog;
}

// Red sits in the low byte and blue in the third: 0xFF8000 gives red 0, green 128, blue 255.
QColor LabelColour(unsigned rgb) {
  return QColor(int(rgb & 0xFF), int((rgb >> 8) & 0xFF), int((rgb >> 16) & 0xFF));
}

// Lower case, and upper case for the first letter after each mark (and the first of the text).
QString CapitalizeAfter(const QString& text, bool (*isMark)(QChar)) {
  QString result = text.toLower();
  bool next = true;
  for (QChar& c : result) {
    if (isMark(c)) {
      // The flag stays set until a letter turns up, so digits and blanks don't use it up: with the
      // full stop as mark, "v1.5 is" becomes "V1.5 Is".
      next = true;
    } else if (next && c.isLetter()) {
      c = c.toUpper();
      next = false;
    }
  }
  return result;
}

}  // namespace

// ---- CEditWrap

CEditWrap::CEditWrap(QWidget* parent) : QPlainTextEdit(parent) {}

void CEditWrap::SetSpellOptionsDialog(std::function<void(QWidget*)> dialog) {
  SpellOptionsDialog() = std::move(dialog);
}

QString CEditWrap::CapitalizeWords(const QString& text) {
  // Control characters such as tab and line feed lie below 32, so they start a new word just as a
  // blank does.
  return CapitalizeAfter(text, [](QChar c) { return c.unicode() <= 32; });
}

QString CEditWrap::CapitalizeSentences(const QString& text) {
  return CapitalizeAfter(text, [](QChar c) { return c == QLatin1Char('.'); });
}

QString CEditWrap::RemoveExtraSpacing(const QString& text) {
  QString result;
  result.reserve(text.size());
  for (const QChar c : text) {
    // Runs of blanks shrink as they are copied, so the result never ends in more than one blank
    // and a single chop clears the end of a line: "a", three blanks, "\nb" becomes "a\nb".
    if (c == QLatin1Char(' ') && result.endsWith(QLatin1Char(' ')))
      continue;
    if (c == QLatin1Char('\n') && result.endsWith(QLatin1Char(' ')))
      result.chop(1);
    result += c;
  }
  return result;
}

QString CEditWrap::GetSelectedText() const {
  // The document's own line breaks, not the paragraph separators of the selection.
  const QTextCursor cursor = textCursor();
  return toPlainText().mid(cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart());
}

QStringList CEditWrap::GetLines() const {
  QStringList lines;
  const QString text = toPlainText();
  if (text.isEmpty())
    return lines;
  lines = text.split(QLatin1Char('\n'));
  // Just one empty entry goes, so "a\n\n" still gives two lines, "a" and "".
  if (lines.back().isEmpty())
    lines.removeLast();
  return lines;
}

QString CEditWrap::GetTextCR() const {
  QString text;
  for (const QString& line : GetLines())
    text += line + QLatin1Char('\r');
  // Blank lines at the end vanish here while inner ones stay: "a\n\nb\n\n" gives "a\r\rb".
  while (text.endsWith(QLatin1Char('\r')))
    text.chop(1);
  return text;
}

int CEditWrap::GetWidestLine(const QStringList& lines) const {
  // The measuring font is borrowed through a plain pointer, so its owner must keep it alive while
  // it is set here. Without one the widget's own font measures.
  const QFontMetrics metrics(m_measuringFont ? *m_measuringFont : font());
  int widest = 0;
  for (QString line : lines) {
    if (line.isEmpty())
      continue;
    if (!line.endsWith(QLatin1Char(' ')))
      line += QLatin1Char(' ');
    widest = std::max(widest, metrics.horizontalAdvance(line));
  }
  return widest;
}

void CEditWrap::TransformSelection(QString (*change)(const QString&)) {
  QTextCursor cursor = textCursor();
  if (!cursor.hasSelection())
    return;
  // The start is read before the insertion, which replaces the selection and leaves the cursor
  // behind the new text. The new text is then selected again by its own length, which may differ
  // from the old one, so a second command can work on the same passage.
  const int start = cursor.selectionStart();
  const QString changed = change(GetSelectedText());
  cursor.insertText(changed);
  cursor.setPosition(start);
  cursor.setPosition(start + int(changed.size()), QTextCursor::KeepAnchor);
  setTextCursor(cursor);
}

void CEditWrap::ChangeSelectionCase(bool upper) {
  TransformSelection(upper ? [](const QString& text) { return text.toUpper(); }
                           : [](const QString& text) { return text.toLower(); });
}

void CEditWrap::SetEditFont(const QFont& font) {
  setFont(font);
}

std::unique_ptr<QMenu> CEditWrap::MakeContextMenu() {
  auto menu = std::make_unique<QMenu>(this);
  // The id travels in the action's data; contextMenuEvent reads it back and hands it to RunMenuId,
  // so the ids in both methods must agree.
  const auto add = [&](const char* text, int id) { menu->addAction(QString::fromLatin1(text))->setData(id); };
  add("Undo", 1);
  menu->addSeparator();
  add("Cut", 2);
  add("Copy", 3);
  add("Paste", 4);
  menu->addSeparator();
  add("Select All", 6);
  menu->addSeparator();
  add("UPPER CASE", 7);
  add("lower case", 8);
  add("Capitalize First Char", 9);
  add("Capitalize after period.", 10);
  add("Remove   Extra   Spacing", 12);
  if (m_showReplaceWith) {
    menu->addSeparator();
    add("Replace With...", 20);
  }
  menu->addSeparator();
  add("Spell Check Options...", 11);
  return menu;
}

void CEditWrap::RunMenuId(int id) {
  // Commands that rewrite text leave the switch with break and reach the change notice at the end;
  // the others return and send none. The notice also goes out when the rewrite left the text as it
  // was.
  switch (id) {
    case 1:
      undo();
      return;
    case 2:
      cut();
      return;
    case 3:
      copy();
      return;
    case 4:
      paste();
      return;
    case 6:
      selectAll();
      return;
    case 7:
      ChangeSelectionCase(true);
      break;
    case 8:
      ChangeSelectionCase(false);
      break;
    case 9:
      TransformSelection(&CapitalizeWords);
      break;
    case 10:
      TransformSelection(&CapitalizeSentences);
      break;
    case 12: {
      // The whole text, one undo step.
      QTextCursor cursor(document());
      cursor.select(QTextCursor::Document);
      cursor.insertText(RemoveExtraSpacing(toPlainText()));
      break;
    }
    case 20:
      if (m_notify)
        m_notify(EditNotify::kReplaceWith, 0);
      return;
    case 11:
      if (SpellOptionsDialog())
        SpellOptionsDialog()(this);
      return;
    default:
      return;
  }
  Post(EditNotify::kMenuChange, 0);
}

void CEditWrap::Post(int code, int value) {
  // The notice runs from the event loop, after the current key or menu handler has finished. With
  // this object as context, Qt drops the call if the edit is destroyed first. The handler is
  // looked up at delivery, so one installed in the meantime receives it.
  QMetaObject::invokeMethod(
      this,
      [this, code, value] {
        if (m_notify)
          m_notify(code, value);
      },
      Qt::QueuedConnection);
}

void CEditWrap::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  // Ctrl+Tab is tested before the plain Tab cases, otherwise m_insertTab would turn it into a tab
  // character.
  if (key == Qt::Key_Tab && event->modifiers().testFlag(Qt::ControlModifier)) {
    Post(EditNotify::kCtrlTab, 0);
    return;
  }
  if (key == Qt::Key_Tab && m_insertTab) {
    insertPlainText(QStringLiteral("\t"));
    return;
  }
  // Qt numbers Left, Up, Right and Down consecutively, so they map to 37 to 40; Right gives 37 + 2
  // = 39. The key still goes on to the base class and moves the cursor.
  if (key >= Qt::Key_Left && key <= Qt::Key_Down && m_notifyArrows)
    Post(EditNotify::kKey, 37 + (key - Qt::Key_Left));
  // Enter and Tab call the handler directly instead of posting, because its answer is needed at
  // once: non-zero swallows the key, zero lets the edit handle it.
  if (((key == Qt::Key_Return || key == Qt::Key_Enter) && m_notifyEnter && m_notify &&
       m_notify(EditNotify::kEnter, 0) != 0) ||
      (key == Qt::Key_Tab && m_notify && m_notify(EditNotify::kTab, 0) != 0))
    return;
  // F1 to F12 become 112 to 123, so F5 is reported as 116.
  if (key >= Qt::Key_F1 && key <= Qt::Key_F12 && m_notifyFunctionKeys)
    Post(EditNotify::kKey, 112 + (key - Qt::Key_F1));
  QPlainTextEdit::keyPressEvent(event);
}

void CEditWrap::mouseDoubleClickEvent(QMouseEvent* event) {
  QPlainTextEdit::mouseDoubleClickEvent(event);
  if (!m_notifyClick)
    return;
  // The base class has already made its own word selection; the clicked position is kept so that
  // timerEvent can narrow that selection 25 ms later.
  m_clickedChar = cursorForPosition(event->pos()).position();
  if (m_wordTimer != 0)
    killTimer(m_wordTimer);
  m_wordTimer = startTimer(25);
}

void CEditWrap::timerEvent(QTimerEvent* event) {
  killTimer(event->timerId());
  if (event->timerId() != m_wordTimer)
    return;
  m_wordTimer = 0;
  // The run of letters and digits round the clicked character, within the selection.
  const QString text = toPlainText();
  QTextCursor cursor = textCursor();
  int from = cursor.hasSelection() ? cursor.selectionStart() : 0;
  int to = cursor.hasSelection() ? cursor.selectionEnd() : int(text.size());
  // A click behind the last character is pulled back onto it. The inner max keeps the upper bound
  // from falling below the lower one when the text is empty, which std::clamp requires.
  const int at = std::clamp(m_clickedChar, from, std::max(from, to - 1));
  // With "wall-12" selected at 4 to 11 and a click at 9, the hyphen at 8 stops the walk to the
  // left and the selection's end stops the one to the right, leaving "12".
  int start = at;
  while (start > from && text.at(start - 1).isLetterOrNumber())
    --start;
  int end = at;
  while (end < to && text.at(end).isLetterOrNumber())
    ++end;
  cursor.setPosition(start);
  cursor.setPosition(end, QTextCursor::KeepAnchor);
  setTextCursor(cursor);
  ensureCursorVisible();
}

void CEditWrap::contextMenuEvent(QContextMenuEvent* event) {
  // Qt's standard menu appears unless the own menu is switched on and text is selected.
  if (!m_contextMenu || !textCursor().hasSelection()) {
    QPlainTextEdit::contextMenuEvent(event);
    return;
  }
  std::unique_ptr<QMenu> menu = MakeContextMenu();
  if (QAction* chosen = menu->exec(event->globalPos()))
    RunMenuId(chosen->data().toInt());
}

// ---- CEdit2 and CEdit3

void CEdit2::keyPressEvent(QKeyEvent* event) {
  // The key and modifiers are stored before the handler runs, so it can read them from the edit.
  // With Alt held it receives 0 in place of the key.
  m_lastKey = event->key();
  m_shift = event->modifiers().testFlag(Qt::ShiftModifier);
  m_ctrl = event->modifiers().testFlag(Qt::ControlModifier);
  m_alt = event->modifiers().testFlag(Qt::AltModifier);
  // Keys above the space key: printable keys and everything from Qt's special range.
  if (m_notify && event->key() > Qt::Key_Space)
    m_notify(EditNotify::kCtrlTab, m_alt ? 0 : event->key());
  QLineEdit::keyPressEvent(event);
}

void CEdit3::wheelEvent(QWheelEvent* event) {
  if (m_notify)
    m_notify(EditNotify::kWheel, 0);
  // Accepting keeps the turn from passing on to the parent widget, even when no handler is set.
  event->accept();
}

// ---- CFontStatic

CFontStatic::CFontStatic(QWidget* parent) : QLabel(parent) {}

void CFontStatic::SetFontSpec(const QString& face, int height, unsigned textColour, int styleBits) {
  m_face = face;
  m_height = height;
  m_textColour = textColour;
  SetStyleBits(styleBits);
}

void CFontStatic::SetStyleBits(int bits) {
  // These five styles accumulate over calls, whereas the alignment is worked out afresh each time:
  // passing kBold alone to a centred label makes it bold and left-aligned.
  m_bold = m_bold || (bits & kBold);
  m_italic = m_italic || (bits & kItalic);
  m_underline = m_underline || (bits & kUnderline);
  m_strikeOut = m_strikeOut || (bits & kStrikeOut);
  m_antialiased = m_antialiased || (bits & kAntialiased);
  m_centred = (bits & kCentred) != 0;
  m_right = !m_centred && (bits & kRight) != 0;
  m_left = !m_centred && !m_right;
  update();
}

void CFontStatic::SetBackground(unsigned colour) {
  m_background = colour;
  // A separate flag is needed because colour 0 is a valid background, black.
  m_ownBackground = true;
  update();
}

void CFontStatic::SetupTitleLabel(unsigned background, const QString& text) {
  if (!text.isEmpty())
    setText(text);
  // Earlier style flags survive this call. The setters merely schedule painting, so the frame and
  // bold flags set afterwards are in place when repaint draws at once.
  SetFontSpec(QStringLiteral("Verdana"), 14, 0, kAntialiased | kCentred);
  SetBackground(background);
  m_frame = true;
  m_bold = true;
  repaint();
}

QFont CFontStatic::PaintFont() const {
  QFont font(m_face);
  // Qt rejects pixel sizes of zero or less, hence the floor of 1.
  font.setPixelSize(std::max(1, m_height));
  font.setWeight(m_bold ? QFont::Black : QFont::Normal);
  font.setItalic(m_italic);
  font.setUnderline(m_underline);
  font.setStrikeOut(m_strikeOut);
  font.setStyleStrategy(m_antialiased ? QFont::PreferAntialias : QFont::PreferDefault);
  return font;
}

void CFontStatic::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  QRect area = rect().adjusted(0, 1, 0, 0);
  if (m_frame) {
    painter.setPen(Qt::black);
    // drawRect's outline extends one pixel beyond the rectangle's width and height, so both shrink
    // by one to stay inside the label. The area then shrinks on all sides so that the fill leaves
    // the frame visible.
    painter.drawRect(area.adjusted(0, 0, -1, -1));
    area.adjust(1, 1, -1, -1);
  }
  painter.fillRect(area, m_ownBackground ? LabelColour(m_background) : palette().color(QPalette::Button));
  area.setTop(area.top() + (area.bottom() - m_height - area.top()) / 2);
  painter.setFont(PaintFont());
  painter.setPen(LabelColour(m_textColour));
  const Qt::Alignment alignment = m_centred ? Qt::AlignHCenter | Qt::AlignVCenter
                                  : m_right ? Qt::AlignRight | Qt::AlignVCenter
                                            : Qt::AlignLeft | Qt::AlignVCenter;
  painter.drawText(area, int(alignment) | Qt::TextWordWrap, text());
}
