// The drawing view: construction, the backing image, lengths and coordinates,
// the world window and the background.
#include "app/ui/CVantroView.h"

#include "app/DrawParams.h"
#include "app/DrawingDocument.h"
#include "app/ui/CCursorTextDlg.h"
#include "app/ui/ViewSelectionIndex.h"
#include "commands/ViewInputTarget.h"

#include "app/ui/ViewPaintSlices.h"
#include "commands/ActiveSnapView.h"
#include "commands/CCommandProcessor.h"
#include "commands/CSnapPreviewTracker.h"
#include "config/Settings.h"
#include "display/ui/CThreeDViewWidget.h"
#include "platform/DeviceContext.h"

#include <QCursor>
#include <QResizeEvent>
#include <QTimer>

#include <cmath>

CVantroView::CVantroView(DrawingDocument* document, QWidget* parent)
    : QWidget(parent), m_document(document), m_snapTracker(std::make_unique<CSnapPreviewTracker>()) {
  setObjectName(QStringLiteral("DrawingView"));
  // The image is the whole picture: Qt need not clear the window first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  // A pen hovering over the view sends its moves too (the tablet fallback).
  setTabletTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  m_world.SetDeviceRect({0, 0, 1, 1});
  const double dpi = GetSettingValues()->ScreenDPI;
  m_screenDpi = dpi > 0.0 ? dpi : 96.0;
  if (m_document) {
    m_document->SetDrawingLoopHost(this);
    m_document->AddChangeListener(this);
  }
}

CVantroView::~CVantroView() {
  // Snaps must not deliver to a view that is gone.
  if (GetActiveMouseInfo() == &m_mouseInfo)
    SetActiveSnapView(nullptr, nullptr);
  // A newer view of the same document keeps its place as the host.
  if (m_document && &m_document->GetDrawingLoopHost() == this)
    m_document->SetDrawingLoopHost(nullptr);
  if (m_document)
    m_document->RemoveChangeListener(this);
}

double CVantroView::ScreenToWorldLengthFor(double inches, const CViewWorld& world) const {
  const int pixels = static_cast<int>(m_screenDpi * inches);
  return world.DeviceToWorld({pixels, 0}).x - world.DeviceToWorld({0, 0}).x;
}

double CVantroView::GetPickTolerance() const {
  return ScreenToWorldLength(GetTolerance(*GetSettingValues()));
}

RECT CVantroView::WorldRectToClientRect(const CFRect& r) const {
  const POINT bottomLeft = m_world.WorldToDevice({r.left, r.bottom});
  const POINT topRight = m_world.WorldToDevice({r.right, r.top});
  return {bottomLeft.x, bottomLeft.y, topRight.x, topRight.y};
}

CFPoint CVantroView::GetCursorWorldPoint() const {
  const QPoint p = mapFromGlobal(QCursor::pos());
  return ClientToWorld({p.x(), p.y()});
}

void CVantroView::MoveCursorToWorldPoint(const CFPoint& p) {
  const POINT d = WorldToClient(p);
  // Set first: the move may arrive while this call still runs.
  m_skipMouseMoveOnce = true;
  QCursor::setPos(mapToGlobal(QPoint(d.x, d.y)));
}

CFRect CVantroView::GetZoomAllRect() const {
  ZoomAllCount count;
  count.extents = m_document ? m_document->GetExtents() : CFRect();
  if (!count.extents.IsEmpty())
    count.screenLabels = m_document->GetScreenLabelExtents(count.fixed, count.reach);
  m_zoomAllCount = count;
  return FitZoomAllRect(count);
}

CFRect CVantroView::FitZoomAllRect(const ZoomAllCount& count) const {
  CFRect extents = count.extents;
  if (extents.IsEmpty()) {
    const Settings& c = *GetSettingValues();
    extents = CFRect(0.0, 0.0, c.WidthLimit, c.HeightLimit);
  } else if (count.screenLabels) {
    // Labels sized on the screen are as large in the world as the zoom makes
    // them: counted at the zoom this window gives, not the one it replaces.
    CViewWorld fit = m_world;
    fit.SetMargin(1);
    extents = fit.FitGrownByInches(count.fixed, count.reach);
  }
  m_zoomAllRect = extents;
  return extents;
}

void CVantroView::SetWorldWindow(const CFRect& r) {
  ApplyWorldWindow(r, r == m_zoomAllRect);
}

void CVantroView::ApplyWorldWindow(const CFRect& r, bool isExtents) {
  ShowCursorMarks(false);
  m_prevWorldRect = m_world.GetWorldRect();
  m_world.SetWorldRect(r);
  m_world.SetMargin(isExtents ? 1 : 0);
  AfterWorldWindowChanged();
  InvalidateDrawing();
}

void CVantroView::AfterWorldWindowChanged() {
  StoreShownViewRect();
  // The pixel under the cursor shows another point now: a move there counts.
  m_lastMovePos = {-1, -1};
  // The status row's zoom follows the window, whoever set it and whenever
  // (a zoom after a question at start had left the row as it stood before).
  if (m_processor)
    m_processor->PostPromptRefresh();
}

void CVantroView::OnInitialUpdate(const std::optional<ViewWindow::SavedWindow>& window) {
  // The hovered object belonged to the tab left, whose drawing may be gone.
  if (m_snapTracker)
    m_snapTracker->DropObjects();
  m_skipFirstPaint = true;
  if (window && !window->requested.IsEmpty()) {
    RestoreWindow(*window);
    return;
  }
  ApplyWorldWindow(GetZoomAllRect(), true);
  m_prevWorldRect = m_world.GetWorldRect();
}

ViewWindow::SavedWindow CVantroView::SaveWindow() const {
  return {m_world.GetRequestedRect(), m_world.HasMargin(), m_prevWorldRect};
}

void CVantroView::RestoreWindow(const ViewWindow::SavedWindow& saved) {
  // Without the margin only the extents take one, as when the window was set.
  SetWorldWindowMode(saved.requested, saved.margin ? ViewWindow::kRepaintWithMargin : ViewWindow::kRepaint);
  m_prevWorldRect = saved.previous;
}

void CVantroView::SetBackgroundColor(COLORREF color) {
  if (m_fixedBackground)
    return;
  m_backgroundColor = color;
}

int CVantroView::TakeSkipMouseMove() {
  const bool was = m_skipMouseMove;
  m_skipMouseMove = false;
  return was ? 1 : 0;
}

void CVantroView::SetPrompt(const QString& text) {
  m_prompt = text;
  emit PromptChanged(text);
}

void CVantroView::EnsureImage() {
  const int w = std::max(width(), 1);
  const int h = std::max(height(), 1);
  if (m_image.width() == w && m_image.height() == h)
    return;
  m_image = QImage(w, h, QImage::Format_RGB32);
  // Shown as it is should a paint come before the drawing is rendered.
  const COLORREF background = GetSettingValues()->BackgroundColor;
  m_image.fill(QColor(GetRValue(background), GetGValue(background), GetBValue(background)));
  m_imageValid = false;
  m_mouseInfo.ForgetMarks();
  ForgetSnapPreview();
}

void CVantroView::InvalidateDrawing() {
  // The command takes its exclusive-or images off the picture they were drawn on.
  if (m_imageValid && m_inputTarget && !m_painting)
    m_inputTarget->OnViewWillRepaint();
  m_imageValid = false;
  if (m_slices)
    m_slices->restart = true;
  update();
}

void CVantroView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (m_threeDView)
    m_threeDView->setGeometry(rect());
  const int w = event->size().width();
  const int h = event->size().height();
  if (w <= 0 || h <= 0)
    return;
  const CFRect shown = m_world.GetWorldRect();
  const double pixelsPerUnit = m_world.GetPixelsPerUnitX();
  m_world.SetDeviceRect({0, 0, w, h});
  EnsureImage();
  if (m_document && m_keepScaleOnResize && pixelsPerUnit > 0.0 && shown.Width() > 0.0) {
    const CFRect previous = m_prevWorldRect;
    SetWorldWindow(CFRect(shown.left, shown.top - h / pixelsPerUnit, shown.left + w / pixelsPerUnit, shown.top));
    m_prevWorldRect = previous;
  } else if (m_document) {
    // Refit the window shown to the new shape; this is no zoom, so the
    // previous window stays.
    const CFRect previous = m_prevWorldRect;
    SetWorldWindow(m_world.GetRequestedRect().IsEmpty() ? GetZoomAllRect() : m_world.GetRequestedRect());
    m_prevWorldRect = previous;
  }
  InvalidateDrawing();
}
