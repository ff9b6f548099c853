// Filling, sizing and naming the indicator panes of the prompt bars.
#include "app/ui/CStatusBar.h"

#include "app/ui/CVantroView.h"
#include "app/ui/PromptBars.h"
#include "controls/XStatusBar.h"

#include <QColor>
#include <QHash>

using namespace PromptPane;

namespace {

constexpr int kRefreshMilliseconds = 250;

QColor PaneQColor(const std::optional<COLORREF>& color) {
  return color ? QColor(GetRValue(*color), GetGValue(*color), GetBValue(*color)) : QColor();
}

}  // namespace

int StatusPaneTextColorNumber(int colorNumber) {
  const bool light =
      (colorNumber >= 2 && colorNumber <= 8) || (colorNumber >= 10 && colorNumber <= 15) || colorNumber == 17;
  return light ? 0 : 15;
}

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

CStatusBar::CStatusBar(CPromptBars& bars, CVantroView& view, QObject* parent)
    : QObject(parent), m_bars(bars), m_view(view) {
  connect(&m_view, &CVantroView::cursorMoved, this, &CStatusBar::UpdatePanes);
  connect(&m_timer, &QTimer::timeout, this, &CStatusBar::UpdatePanes);
  m_timer.start(kRefreshMilliseconds);
  UpdatePanes();
}

void CStatusBar::UpdatePanes() {
  if (m_bars.Mode() != FrameMode::normal)
    return;
  for (int bar = 0; bar < 3; ++bar)
    UpdateBar(bar);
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
    if (width <= 1)
      continue;
    statusBar->SetPaneTip(pane, StatusPaneTip(id));
    StatusPaneUpdate update;
    update.id = id;
    if (!m_view.UpdateStatusPane(update))
      continue;
    statusBar->SetPaneText(pane, update.text);
    statusBar->SetPaneHighlight(pane, update.highlighted);
    statusBar->SetPaneColors(pane, PaneQColor(update.backColor), PaneQColor(update.textColor));
    // Only ever grown, so that the row does not jitter while the cursor moves.
    const int needed = statusBar->PaneWidthFor(update.text);
    if (needed > width)
      statusBar->SetPaneInfo(pane, id, statusBar->GetPaneStyle(pane), needed);
  }
}
