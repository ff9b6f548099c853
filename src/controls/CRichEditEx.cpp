// Styling of the report text: the markup walk, the background pass and the
// restyling of the lines an edit touched.
#include "controls/CRichEditEx.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <array>

namespace {

// Turns markup in plain text into character formats. A scanner lists runs as offsets; the editor
// maps them to document positions and merges colour and weight into the text. SetText starts timed
// passes that move m_stylingPosition towards the end, and edits queue a restyling of the lines
// they touched. m_busy keeps the editor's own changes from counting as edits, and a negative
// m_stylingPosition turns styling off.
constexpr char16_t kRunMark = 0xA0;

constexpr std::array<COLORREF, 15> kRunColours = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xD2D2D2,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF,
};

// QTextCursor::selectedText gives U+2029 for a paragraph break, so that counts as a line end
// beside CR and LF.
bool IsRunLineEnd(QChar c) {
  return c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QChar::ParagraphSeparator;
}

QColor RunQColor(COLORREF c) {
  return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

}  // namespace

// "12 " gives entry 12 of the table, 0x0000FF; 15 and above give 0. The limit of nine digits keeps
// the number within an int.
COLORREF StyledRunColour(const QString& collected) {
  // Read like atoi: leading digits only; no digit reads 0.
  qsizetype digits = 0;
  while (digits < collected.size() && collected[digits].isDigit() && digits < 9)
    ++digits;
  const int number = digits == 0 ? 0 : collected.left(digits).toInt();
  return number >= 0 && number < int(kRunColours.size()) ? kRunColours[size_t(number)] : 0;
}

// Marked and coloured runs stop at the line end at the latest. Plain text gives a run only as the
// tail after the last such run. Each branch moves i forward, so the walk ends.
std::vector<StyledRun> StyledRunsOf(const QString& text, const bool* stop) {
  std::vector<StyledRun> runs;
  const int n = int(text.size());
  int lastEnd = 0;
  int i = 0;
  while (i < n && !(stop && *stop)) {
    const QChar c = text[i];
    if (c == kRunMark) {
      int end = i + 1;
      while (end < n && text[end] != kRunMark && !IsRunLineEnd(text[end]))
        ++end;
      if (end < n && text[end] == kRunMark)
        ++end;
      runs.push_back({i, end, StyledRun::kMarked, 0});
      lastEnd = i = end;
    } else if (c == QLatin1Char(';')) {
      int k = i + 1;
      if (k < n && !IsRunLineEnd(text[k]))
        ++k;  // the opening marker
      QString collected;
      while (k < n && !IsRunLineEnd(text[k])) {
        const QChar d = text[k++];
        if (d != QLatin1Char(';'))
          collected += d;
        if (d == QLatin1Char(' '))
          break;
      }
      // For ";x12 abc" the run is 1 to 5: the semicolon stays out, "x" is skipped as the marker,
      // and "12 " sets the colour. The tail 5 to 8 follows as plain.
      runs.push_back({i + 1, k, StyledRun::kColoured, StyledRunColour(collected)});
      lastEnd = i = k;
    } else {
      if (i + 1 == n && lastEnd < n)
        runs.push_back({lastEnd, n, StyledRun::kPlain, 0});
      ++i;
    }
  }
  return runs;
}

CRichEditEx::CRichEditEx(QWidget* parent) : QTextEdit(parent) {
  setReadOnly(true);
  setAcceptRichText(false);
  m_passTimer.setSingleShot(true);
  connect(&m_passTimer, &QTimer::timeout, this, &CRichEditEx::OnStylingTimer);
  connect(document(), &QTextDocument::contentsChange, this, &CRichEditEx::OnContentsChange);
}

int CRichEditEx::TextLength() const {
  // characterCount includes the final paragraph separator, so an empty document gives 0.
  return document()->characterCount() - 1;
}

void CRichEditEx::SetText(const QString& text) {
  if (!m_initialised) {
    m_initialised = true;
    QFont font(QStringLiteral("Arial"), 10);
    document()->setDefaultFont(font);
    // 32 tab stops a fifth of an inch apart.
    setTabStopDistance(logicalDpiX() / 5.0);
    QPalette colours = palette();
    colours.setColor(QPalette::Base, Qt::white);
    setPalette(colours);
  }
  // setPlainText emits contentsChange, which OnContentsChange must not take for an edit.
  m_busy = true;
  QString plain = text;
  plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  setPlainText(plain);
  m_busy = false;
  m_stop = false;
  m_stylingPosition = 0;
  m_passTimer.start(kFirstPassMs);
}

void CRichEditEx::StyleRange(int start, int end) {
  if (m_stylingPosition < 0 || start >= end)
    return;
  end = std::min(end, TextLength());
  if (start >= end)
    return;
  m_busy = true;
  QTextCursor cursor(document());
  cursor.setPosition(start);
  cursor.setPosition(end, QTextCursor::KeepAnchor);
  // selectedText keeps the 0xA0 marks, which toPlainText would turn into spaces, and has one
  // character per document position, so run offsets can be added to start.
  const QString part = cursor.selectedText();
  cursor.beginEditBlock();
  for (const StyledRun& run : StyledRunsOf(part, &m_stop)) {
    QTextCursor runCursor(document());
    runCursor.setPosition(start + run.start);
    runCursor.setPosition(start + run.end, QTextCursor::KeepAnchor);
    QTextCharFormat format;
    format.setForeground(RunQColor(run.colour));
    format.setFontWeight(run.kind == StyledRun::kPlain ? QFont::Normal : QFont::Bold);
    runCursor.mergeCharFormat(format);
  }
  cursor.endEditBlock();
  // Cleared only after endEditBlock, because that is when the format changes are signalled.
  m_busy = false;
}

// Widens the range to whole lines, as a run cut in the middle would be read wrongly.
void CRichEditEx::StyleLines(int from, int to) {
  if (m_stylingPosition < 0)
    return;
  const int length = TextLength();
  from = std::clamp(from, 0, length);
  to = std::clamp(to, 0, length);
  const QTextBlock first = document()->findBlock(from);
  const QTextBlock last = document()->findBlock(to);
  const int start = first.isValid() ? first.position() : 0;
  // A block's length includes its separator: a block at 10 of length 6 ends at 15. The next pass
  // starts there and so takes that line once more.
  const int end = last.isValid() ? std::min(length, last.position() + last.length() - 1) : length;
  StyleRange(start, end);
  m_stylingPosition = end;
}

void CRichEditEx::StyleAll() {
  StyleRange(0, TextLength());
}

void CRichEditEx::StopStyling() {
  m_passTimer.stop();
  // Stays set until the next SetText. Meanwhile StyledRunsOf returns no runs, so StyleAll and
  // edits change no formats either.
  m_stop = true;
}

void CRichEditEx::OnStylingTimer() {
  m_passTimer.stop();
  if (m_stop || m_stylingPosition < 0)
    return;
  StyleLines(m_stylingPosition, m_stylingPosition + kPassCharacters);
  if (m_stylingPosition < TextLength())
    m_passTimer.start(kNextPassMs);
}

void CRichEditEx::OnContentsChange(int position, int /*removed*/, int added) {
  // The document names the touched range whatever the edit was (typing,
  // Delete, Backspace, cut, paste, a move by drag and drop).
  if (m_busy || m_stylingPosition < 0)
    return;
  // Styled once the edit is complete: the document is not changed inside its
  // own change signal.
  QMetaObject::invokeMethod(
      this,
      [this, position, added] {
        // An edit behind the background pass must not pull it back: with the pass at 5000 and an
        // edited line ending at 140, the position returns to 5000.
        const int keep = m_stylingPosition;
        StyleLines(position, position + added);
        m_stylingPosition = std::max(keep, m_stylingPosition);
      },
      Qt::QueuedConnection);
}

void CRichEditEx::keyPressEvent(QKeyEvent* event) {
  // Inserts a tab character in place of any selection. Ctrl+Tab, and Tab in a read-only view, go
  // to QTextEdit.
  if (event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ControlModifier) && !isReadOnly()) {
    textCursor().insertText(QStringLiteral("\t"));
    event->accept();
    return;
  }
  QTextEdit::keyPressEvent(event);
}
