// Filling, sizing and naming the indicator panes of the prompt bars.
#include "app/ui/CStatusBar.h"

#include "app/ui/PrintPreviewPanes.h"
#include "print/Print3Command.h"

#include "app/ui/CVantroView.h"
#include "app/ui/PromptBars.h"
#include "config/Settings.h"
#include "controls/XStatusBar.h"

#include <QColor>
#include <QHash>

#include <algorithm>

using namespace PromptPane;

namespace {

// Cursor moves refresh the panes at once; this interval bounds how long a change made without a
// move, such as a new setting, stays unseen.
constexpr int kRefreshMilliseconds = 250;
// A pane grown for its text takes at most this part of its row (a third).
constexpr int kPaneShareOfRow = 3;

// An unset colour becomes an invalid QColor, which stays distinct from black, a real colour here.
QColor PaneQColor(const std::optional<COLORREF>& color) {
  return color ? QColor(GetRValue(*color), GetGValue(*color), GetBValue(*color)) : QColor();
}

}  // namespace

// Numbers outside the listed ranges, such as 1, 9, 16 or a negative one, get 15; 8 and 17 get 0.
int StatusPaneTextColorNumber(int colorNumber) {
  const bool light =
      (colorNumber >= 2 && colorNumber <= 8) || (colorNumber >= 10 && colorNumber <= 15) || colorNumber == 17;
  return light ? 0 : 15;
}

// The table is built once, on the first call. An id missing from it yields an empty string, which
// UpdateBar passes on as the tip.
QString StatusPaneTip(quint32 id) {
  static const QHash<quint32, QString> kTips{
      {kLayer, QStringLiteral("Current layer (click: change layer)")},
      {kColor, QStringLiteral("Current colour (click: change colour; Shift: linetype scale)")},
      {kLinetype, QStringLiteral("Current linetype (click: change linetype)")},
      {kLineWidth, QStringLiteral("Current line width (click: change width)")},
      {kCoordinates, QStringLiteral("Cursor coordinates (click: coordinate display)")},
      {kNoFill, QStringLiteral("Fill display (click: fills on or off)")},
      {kUnits, QStringLiteral("Drawing units (click: change units)")},
      {kXor, QStringLiteral("Exclusive-or display of black and white objects")},
      {kOrtho, QStringLiteral("Ortho mode")},
      {kCursorFree, QStringLiteral("Free cursor: not held to the snap")},
      {kAllLayers, QStringLiteral("Editing on all layers")},
      {kSnapNonEdit, QStringLiteral("Snapping to layers that cannot be edited")},
      {kRestrictCursor, QStringLiteral("Cursor held inside the drawing window")},
      {kAutoSnap, QStringLiteral("Auto-snap")},
      {kEntryMode, QStringLiteral("Typed coordinates: absolute, relative or from the base point")},
      {kFont, QStringLiteral("Current text font (click: change font)")},
      {kTraceMode, QStringLiteral("Trace mode")},
      {kDigitizer, QStringLiteral("Digitizer")},
      {kSnapGrid, QStringLiteral("Snap to grid")},
      {kZoomExtents, QStringLiteral("Zoom extents")},
  };
  return kTips.value(id);
}

QColor StatusColorCode(QChar letter) {
  static const QRgb kCodes[] = {0x4343BC, 0x43BC43, 0x43BCBC, 0xBC4343, 0xBC43BC, 0xBCBC43, 0xC0C0C0,
                                0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00,
                                0xFFFFFF, 0x000005, 0xFFFFFA, 0x000080, 0x0000AA, 0x0000CA, 0x2B2BFF,
                                0x5555FF, 0x8080FF, 0xAAAAFF, 0xD5D5FF, 0x150055};
  const char16_t c = letter.toUpper().unicode();
  // The table has one entry for each letter from A to Z, so this range test keeps the index inside
  // it. Case does not matter: "c" and "C" both read entry 2.
  return c >= u'A' && c <= u'Z' ? QColor::fromRgb(kCodes[c - u'A']) : QColor();
}

// The "<*<*" marker counts anywhere in the text, the bar and the grave accent only as its first
// character.
bool IsStatusMarkupText(const QString& text) {
  return text.contains(QLatin1String("<*<*")) || text.startsWith(u'|') || text.startsWith(u'`');
}

std::vector<XStatusBar::TextRun> StatusMarkupRuns(const QString& text, bool markupOn) {
  using Kind = XStatusBar::RunKind;
  QString shown = text;
  // The order matters: with the marker gone first, a bar behind it becomes the leading character.
  // "<*<*|`abc" ends as "abc", while "`|abc" loses only the accent and keeps its bar.
  shown.remove(QLatin1String("<*<*"));
  if (shown.startsWith(u'|'))
    shown.remove(0, 1);
  if (shown.startsWith(u'`'))
    shown.remove(0, 1);
  std::vector<XStatusBar::TextRun> runs;
  const auto add = [&runs](const QString& piece, Kind kind, const QColor& color = QColor()) {
    if (piece.isEmpty())
      return;
    // The loop below adds most text one character at a time; joining neighbours of the same kind
    // and colour keeps a plain word in one run.
    if (!runs.empty() && runs.back().kind == kind && runs.back().color == color)
      runs.back().text += piece;
    else
      runs.push_back({piece, kind, color});
  };
  // Without a bracket or "<" the separators are not looked at, so a name such as "my_file.dwg"
  // keeps its underscore and its dot.
  if (!markupOn || (!shown.contains(u'[') && !shown.contains(u'<'))) {
    add(shown, Kind::plain);
    return runs;
  }
  const auto isDigit = [](QChar c) { return c.isDigit(); };
  for (qsizetype i = 0; i < shown.size(); ++i) {
    const QChar c = shown[i];
    if (c == u'[') {
      // Brackets inside a group are its text (a version copy's file name).
      qsizetype close = i + 1;
      // The depth counts inner brackets still open: in "[a[1]b]" the first "]" only closes the
      // inner pair and the group is "a[1]b". A group that is never closed runs to the end of the
      // text.
      for (int depth = 0; close < shown.size(); ++close) {
        if (shown[close] == u'[')
          ++depth;
        else if (shown[close] == u']' && depth-- == 0)
          break;
      }
      QString group = shown.mid(i + 1, close - i - 1);
      QColor color;
      const qsizetype caret = group.indexOf(u'^');
      const qsizetype second = caret < 0 ? -1 : group.indexOf(u'^', caret + 2);
      // Holds only when both carets were found, with at least one character between them. In
      // "^C^Layer" the carets are at 0 and 2, so C picks the colour and three characters are
      // removed, leaving "Layer". A code without a colour is removed too and leaves the colour
      // invalid.
      if (second > caret + 1) {
        color = StatusColorCode(group[caret + 1]);
        group.remove(caret, second - caret + 1);
      }
      add(group, Kind::highlight, color);
      // Stops on the closing bracket; the loop's own increment then steps past it.
      i = close;
    } else if (c == u'_') {
      // One or two joiners are a gap ("Seed_Hatch__--__[W]indow"); a longer
      // run is drawn, as a linetype's sample line.
      qsizetype end = i;
      while (end < shown.size() && shown[end] == u'_')
        ++end;
      const qsizetype run = end - i;
      const bool ends = end == shown.size();
      // "a__b" hides both joiners, "a___b" draws all three, and joiners that end the text are
      // drawn whatever their number.
      add(shown.mid(i, run), run <= 2 && !ends ? Kind::hidden : Kind::plain);
      i = end - 1;
    } else if (c == u'.' && i > 0 && i + 1 < shown.size() && !isDigit(shown[i - 1]) &&
               !isDigit(shown[i + 1])) {
      // A dot next to a digit, or at either end of the text, is left to the plain case: "a.b"
      // hides it, "1.5" and "v1.x" show it.
      add(QString(c), Kind::hidden);
    } else if (c == QChar(0xFF)) {
      // This character gives a dot that stays visible even between letters, where a typed one
      // would be hidden.
      add(QStringLiteral("."), Kind::plain);
    } else {
      add(QString(c), Kind::plain);
    }
  }
  return runs;
}

void ShowPaneMarkup(XStatusBar& bar, int pane, const QString& text) {
  bar.SetPaneRuns(pane, StatusMarkupRuns(text));
  // The test needs the text as passed in, since the runs no longer hold the markers it looks for.
  bar.SetPaneColors(pane, IsStatusMarkupText(text) ? PaneQColor(kStatusMarkupBack) : QColor(), QColor());
}

CStatusBar::CStatusBar(CPromptBars& bars, CVantroView& view, QObject* parent)
    : QObject(parent), m_bars(bars), m_view(view) {
  connect(&m_view, &CVantroView::CursorMoved, this, &CStatusBar::UpdatePanes);
  connect(&m_timer, &QTimer::timeout, this, &CStatusBar::UpdatePanes);
  m_timer.start(kRefreshMilliseconds);
  // Fills the panes now instead of after the first timer tick.
  UpdatePanes();
}

void CStatusBar::UpdatePanes() {
  const Settings* settings = GetSettingValues();
  const bool normal = m_bars.Mode() == FrameMode::normal;
  // The preview's panes while its print command runs; the blank mode has none.
  const bool preview = m_bars.Mode() == FrameMode::printPreview && RunningPrintCommand();
  // Highlight colour and background are set on each existing bar in every frame mode; only the
  // pane contents depend on the mode.
  for (int bar = 0; bar < 3; ++bar) {
    if (XStatusBar* statusBar = m_bars.Bar(bar)) {
      statusBar->SetHighlightColor(PaneQColor(settings->PromptHighlightColor));
      statusBar->SetFlatBackground(settings->DarkerPromptBackground != 0);
    }
    if (normal || preview)
      UpdateBar(bar);
  }
  if (normal)
    m_view.UpdateCursorText();
}

void CStatusBar::UpdateBar(int bar) {
  XStatusBar* statusBar = m_bars.Bar(bar);
  if (!statusBar)
    return;
  for (int pane = 1; pane < statusBar->GetCount(); ++pane) {
    const quint32 id = statusBar->GetItemID(pane);
    // Hidden panes are one pixel wide.
    const int width = statusBar->GetPaneWidth(pane);
    // Going on would let the growing step below widen a hidden pane to fit its text and so bring
    // it into view.
    if (width <= 1)
      continue;
    statusBar->SetPaneTip(pane, StatusPaneTip(id));
    StatusPaneUpdate update;
    update.id = id;
    const CPrint3Command* print = m_bars.Mode() == FrameMode::printPreview ? RunningPrintCommand() : nullptr;
    // The running print command serves the panes in the preview, the view otherwise. On false the
    // pane keeps its text, colours and width; only its tip has been set.
    if (print ? !UpdatePrintPreviewPane(update, *print) : !m_view.UpdateStatusPane(update))
      continue;
    const unsigned style = statusBar->GetPaneStyle(pane);
    // Changes the disabled bit alone and keeps the pane's other style bits.
    const unsigned shownStyle = update.enabled ? style & ~kPaneDisabled : style | kPaneDisabled;
    if (shownStyle != style)
      statusBar->SetPaneInfo(pane, id, shownStyle, width);
    statusBar->SetPaneText(pane, update.text);
    statusBar->SetPaneHighlight(pane, update.highlighted);
    statusBar->SetPaneColors(pane, PaneQColor(update.backColor), PaneQColor(update.textColor));
    // Only ever grown, so that the row does not jitter while the cursor
    // moves, and never past its share of the row: a longer text is elided,
    // and the command line keeps its room.
    const int needed = statusBar->PaneWidthFor(update.text);
    // In a row 900 wide, a pane of 80 whose text needs 400 grows to 300. A pane already 350 wide
    // has 350 as its limit, so the cap never shrinks it.
    const int most = std::max(width, statusBar->width() / kPaneShareOfRow);
    // The style is read again because the call above may have just changed the disabled bit; the
    // earlier value would undo that.
    if (needed > width)
      statusBar->SetPaneInfo(pane, id, statusBar->GetPaneStyle(pane), std::min(needed, most));
  }
}
