// Painting of the drawing view: the drawing rendered into the backing image
// (background, grid, origin mark, the current layout in draw-order buckets,
// the cursor marks, the running command's own drawing) and the image shown.
#include "app/DrawParams.h"
#include "app/DrawingDocument.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CVantroView.h"
#include "app/ui/ViewAccessors.h"
#include "app/ui/ViewPaintSlices.h"
#include "commands/ViewInputTarget.h"
#include "config/Settings.h"
#include "config/TempSaver.h"
#include "display/CWorldDC.h"
#include "display/ui/CThreeDViewWidget.h"
#include "entities/CDrawObject.h"
#include "entities/CLayerTable.h"
#include "entities/DrawObjectArray.h"
#include "layers/ui/LayoutViewportCommands.h"
#include "platform/DeviceContext.h"
#include "platform/InputPending.h"
#include "util/ParallelParts.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>

#include <atomic>
#include <cmath>
#include <utility>

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

}  // namespace

void CVantroView::paintEvent(QPaintEvent* event) {
  // The three-dimensional window covers the client area: no plan under it.
  if (m_threeDView && m_threeDView->isVisible())
    return;
  if (m_document && m_document->IsThreeDTab()) {
    // No OpenGL window here: the 3D view stays empty.
    QPainter(this).fillRect(event->rect(), QColor(GetRValue(GetSettingValues()->BackgroundColor),
                                                   GetGValue(GetSettingValues()->BackgroundColor),
                                                   GetBValue(GetSettingValues()->BackgroundColor)));
    return;
  }
  EnsureImage();
  if (!m_imageValid && !BeginSlicedPaint())
    OnDraw(nullptr);
  QPainter painter(this);
  // The whole invalid rectangle, in the client coordinates it comes in.
  painter.drawImage(event->rect(), m_image, event->rect());
  if (m_bannerShown && event->rect().intersects(m_bannerRect))
    PaintEditingBanner(painter);
}

void CVantroView::PaintNow() {
  ShowCursorMarks(false);
  m_painting = true;
  if (m_inputTarget)
    m_inputTarget->OnViewWillRepaint();
  EnsureImage();
  OnDraw(nullptr);
  m_painting = false;
  update();
}

bool CVantroView::IsLayerDisplayed(int layer) const {
  return !m_document || m_document->GetLayerTable().IsDisplayed(layer);
}

void CVantroView::OnDraw(const RECT* area) {
  if (m_skipFirstPaint) {
    // The first paint after the initial update only clears the flag; the
    // next one, asked for here, draws.
    m_skipFirstPaint = false;
    update();
    return;
  }
  m_stopDrawing = false;
  Settings& configuration = *GetSettingValues();
  if (configuration.ScreenDPI > 0.0) {
    m_screenDpi = configuration.ScreenDPI;
    m_world.resolution = configuration.ScreenDPI;
  }
  if (m_paintGuard)
    return;
  if (!area) {
    m_slices.reset();  // this paint draws everything at once
    SyncEditingBanner();
  }
  m_paintGuard = true;
  m_paintInterrupted = false;
  // Input that arrives from here on can stop the redraw.
  const InputPendingWatch watch;
  if (configuration.BackgroundColor != m_backgroundColor)
    SetBackgroundColor(configuration.BackgroundColor);

  // A partial repaint is asked for with the cross hidden (RedrawWorldRect),
  // so that no half of it stays outside the area.
  const QColor background(GetRValue(m_backgroundColor), GetGValue(m_backgroundColor),
                          GetBValue(m_backgroundColor));
  if (area) {
    QPainter fill(&m_image);
    fill.fillRect(QRect(area->left, area->top, area->Width(), area->Height()), background);
  } else {
    m_image.fill(background);
  }
  m_mouseInfo.ForgetMarks();
  ForgetSnapPreview();
  PainterDeviceContext output(m_image);
  if (area)
    output.SetClipRect(*area);
  output.SetBkColor(configuration.BackgroundColor);

  CWorldDC dc(output, m_world);
  dc.SetShowFills(configuration.FillDisplay);
  if (area) {
    // Lines are clipped to the whole window as in a full paint and only
    // their pixels are held to the area: a line cut at the area's edge in
    // world units would take other pixels than the full paint gave it.
    CFRect window = m_world.DeviceRectToWorld({0, 0, m_image.width(), m_image.height()});
    window.NormalizeRect();
    m_world.SetClipRect(window);
  }

  DrawGrid(output, 1);
  if (!configuration.HideOriginPt)
    dc.DrawPlusMark(CFPoint(0.0, 0.0), m_identityXf,
                    configuration.BackgroundColor == kBlack ? kWhite : kBlack);

  m_lastPaintCount = 0;
  if (m_document) {
    DrawOrderBuckets buckets;
    const CDrawObjectArray& objects = m_document->GetCurrentObjectArray();
    int highest = 0;
    qsizetype collected = 0;
    const qsizetype count = objects.GetSize();
    const bool commandRunning = m_inputTarget && !m_inputTarget->IsIdle();
    const bool hidden = m_inputTarget && m_inputTarget->HidesDrawingObjects();
    std::vector<qsizetype> positions;
    const bool indexed = !hidden && CollectPaintPositions(objects, commandRunning, positions);
    const qsizetype visits = indexed ? qsizetype(positions.size()) : count;
    if (indexed)
      highest = m_pointIndex->HighestLayer();
    for (qsizetype n = 0; n < visits && !m_paintInterrupted && !m_stopDrawing; ++n) {
      // Every tenth entity: a key (not Shift or Ctrl alone) or a wheel turn
      // waiting ends the collection, and nothing of the drawing is drawn.
      if (n % 10 == 0 && m_pendingInput && m_pendingInput() != 0) {
        m_paintInterrupted = true;
        break;
      }
      const qsizetype i = indexed ? positions[size_t(n)] : n;
      CDrawObject* object = objects[i];
      if (!commandRunning)
        object->SetObjectId(int(i));
      highest = std::max(highest, object->GetLayer());
      if (!hidden && !object->IsErased() && IsLayerDisplayed(object->GetLayer())) {
        buckets.Add(*object);
        ++collected;
      }
    }
    m_highestLayer = highest;
    if (!m_paintInterrupted && collected > 0) {
      m_document->DrawBuckets(buckets, dc, DocumentDrawParams());
      m_lastPaintCount = collected;
    }
    // The viewport border map over the drawing.
    if (!m_paintInterrupted && ViewportBorderMapFlag()) {
      BuildOverlay();
      // Through Draw: each outline and label takes its own colour's pen.
      for (const auto& outline : m_overlay)
        outline->Draw(&dc, m_identityXf, CFRect(), 0, 0);
    }
    // Objects shown for a moment (a found point's circle).
    if (!m_paintInterrupted)
      DrawTemporaryObjects(dc);
  }

  // An area repaint would draw only the part of the cross inside it, and its
  // later erasure would leave the rest behind: the next move shows it whole.
  if (!area && m_haveCursor && QGuiApplication::mouseButtons() == Qt::NoButton) {
    m_mouseInfo.ShowMarks(output, m_world);
  }
  // The picture is whole from here on: the command may draw on it at once.
  m_imageValid = true;
  if (m_inputTarget)
    m_inputTarget->OnViewPaint(dc);
  m_stopDrawing = false;
  m_paintGuard = false;
  if (m_paintInterrupted) {
    // Drawn again once the input that stopped it has been handled.
    m_imageValid = false;
    update();
  }
  emit Painted();
}

QImage CVantroView::RenderDrawingPicture(QSize size, COLORREF background, bool wholeView, CFRect& window) {
  CViewWorld world = m_world;
  if (wholeView) {
    size = this->size();
  } else {
    world.SetDeviceRect({0, 0, size.width(), size.height()});
    // With the zoom-all margin: objects on the extents' right or top edge
    // would fall just outside the last pixel without it.
    world.SetWorldRect(GetZoomAllRect());
    world.SetMargin(1);
  }
  if (size.isEmpty() || !m_document)
    return {};
  QImage picture(size, QImage::Format_RGB32);
  if (picture.isNull())
    return {};
  picture.fill(QColor(GetRValue(background), GetGValue(background), GetBValue(background)));
  // Objects drawn in the background colour take the picture's.
  Settings& configuration = *GetSettingValues();
  const CTemp::Saver<COLORREF> backgroundSetting(&configuration.BackgroundColor);
  configuration.BackgroundColor = background;
  PainterDeviceContext output(picture);
  output.SetBkColor(background);
  CWorldDC dc(output, world);
  dc.SetShowFills(configuration.FillDisplay);
  DrawOrderBuckets buckets;
  for (const auto& object : m_document->GetCurrentObjectArray()) {
    if (!object->IsErased() && IsLayerDisplayed(object->GetLayer()))
      buckets.Add(*object);
  }
  const CFRect shown = m_world.GetWorldRect();
  m_document->SetDrawWorldRect(world.GetWorldRect());
  DrawParams params(*m_document);
  // The fast-display size is a screen pixel's at the picture's own scale.
  if (world.GetPixelsPerUnitX() > 0.0)
    params.pixelSize *= m_world.GetPixelsPerUnitX() / world.GetPixelsPerUnitX();
  const bool interrupted = std::exchange(m_paintInterrupted, false);
  m_document->DrawBuckets(buckets, dc, params);
  m_paintInterrupted = interrupted;
  m_document->SetDrawWorldRect(shown);
  window = world.GetWorldRect();
  return picture;
}

bool CVantroView::UsesPointIndex(const CDrawObjectArray& objects) const {
  const RECT device = m_world.GetDeviceRect();
  const qsizetype pixels = qsizetype(device.right - device.left) * qsizetype(device.bottom - device.top);
  const qsizetype from = m_pointIndexFrom == kPointIndexFromPixels
                             ? std::max(PointPaintIndex::kMinimumObjects, pixels)
                             : m_pointIndexFrom;
  return from >= 0 && objects.GetSize() >= from;
}

bool CVantroView::HasCurrentPointIndex() const {
  return m_document && m_pointIndex && m_pointIndex->IsCurrentFor(m_document->GetCurrentObjectArray());
}

void CVantroView::BuildPointIndexLater() {
  if (!m_document || !UsesPointIndex(m_document->GetCurrentObjectArray()) || m_pointIndexSliceDue)
    return;
  m_pointIndexSliceDue = true;
  QTimer::singleShot(0, this, &CVantroView::RunPointIndexSlice);
}

void CVantroView::RunPointIndexSlice() {
  m_pointIndexSliceDue = false;
  // A paint or a change may have come first: build only what is still
  // missing. A sliced paint under way walks every object and sends for the
  // rest of the build once its picture is whole.
  if (!m_document || !UsesPointIndex(m_document->GetCurrentObjectArray())) {
    m_pointIndexBuild.reset();
    return;
  }
  if (m_slices)
    return;
  if (!PreparePointIndexBuild())
    return;
  QElapsedTimer clock;
  clock.start();
  // The first piece always, then as many as the slice's budget allows.
  for (;;) {
    if (m_pointIndexBuild->Step()) {
      m_pointIndex->Take(*m_pointIndexBuild);
      m_pointIndexBuild.reset();
      return;
    }
    if (m_sliceBudgetNs < 0 ? false : clock.nsecsElapsed() >= m_sliceBudgetNs)
      break;
  }
  BuildPointIndexLater();
}

bool CVantroView::PreparePointIndexBuild() {
  const CDrawObjectArray& objects = m_document->GetCurrentObjectArray();
  if (!m_pointIndex)
    m_pointIndex = std::make_unique<PointPaintIndex>();
  if (m_pointIndex->IsCurrentFor(objects)) {
    m_pointIndexBuild.reset();
    return false;
  }
  // Ids are set as the full walk would: not while a command runs.
  const bool setIds = !(m_inputTarget && !m_inputTarget->IsIdle());
  if (!m_pointIndexBuild || !m_pointIndexBuild->Holds(objects) || m_pointIndexBuild->SetsIds() != setIds) {
    // The stale index goes before the new one is built, not after.
    m_pointIndexBuild.reset();
    m_pointIndex->Release();
    m_pointIndexBuild =
        std::make_unique<PointPaintIndex::SlicedBuild>(*m_pointIndex, objects, setIds, m_pointIndexPiece);
  }
  return true;
}

void CVantroView::StartPointIndexBuild() {
  if (!m_document || !UsesPointIndex(m_document->GetCurrentObjectArray()) || !PreparePointIndexBuild())
    return;
  BuildPointIndexLater();
}

bool CVantroView::FinishPointIndexBuild(const CDrawObjectArray& objects, bool setIds) {
  std::unique_ptr<PointPaintIndex::SlicedBuild> build = std::move(m_pointIndexBuild);
  if (!build || !build->Holds(objects) || build->SetsIds() != setIds)
    return false;
  while (!build->Step()) {
  }
  m_pointIndex->Take(*build);
  return true;
}

bool CVantroView::CollectPaintPositions(const CDrawObjectArray& objects, bool commandRunning,
                                        std::vector<qsizetype>& positions, bool mayBuild) {
  PointPaintIndex::Paint paint;
  if (!PreparePointPaint(objects, commandRunning, mayBuild, paint))
    return false;
  m_pointIndex->Collect(paint, positions);
  return true;
}

bool CVantroView::PreparePointPaint(const CDrawObjectArray& objects, bool commandRunning, bool mayBuild,
                                    PointPaintIndex::Paint& paint) {
  if (!UsesPointIndex(objects))
    return false;
  if (!m_pointIndex)
    m_pointIndex = std::make_unique<PointPaintIndex>();
  const bool current = m_pointIndex->IsCurrentFor(objects);
  if (!current && !mayBuild)
    return false;
  if (!current) {
    // The build under way is finished rather than begun again.
    if (!FinishPointIndexBuild(objects, !commandRunning))
      m_pointIndex->Build(objects, !commandRunning);
  } else if (!commandRunning && !m_pointIndex->IdsSet()) {
    // The ids the full walk gives every object while no command runs.
    for (qsizetype i = 0; i < objects.GetSize(); ++i)
      objects[i]->SetObjectId(int(i));
    m_pointIndex->SetIdsSet();
  }
  paint.view = &m_world;
  const RECT device = m_world.GetDeviceRect();
  paint.device = QRect(QPoint(device.left, device.top), QPoint(device.right - 1, device.bottom - 1));
  paint.pixelDetail = PointPixelDetailHolds(objects, DocumentDrawParams());
  paint.layerShown = [this](int layer) { return IsLayerDisplayed(layer); };
  return true;
}

bool CVantroView::PointPixelDetailHolds(const CDrawObjectArray& objects, const DrawParams& params) const {
  const Settings& configuration = *GetSettingValues();
  if (configuration.DisplayPoints == 0 || configuration.LayerPropertyMapActive != 0 ||
      configuration.XRefLayerPropertyMapActive != 0 || IsViewportEditActive() || m_document->IsHighlightAll() ||
      params.highlightAll != 0 || params.eraseMode != 0 || params.showConstructionPoints != 0 || params.hasColor ||
      params.hasWidth || params.hasLinetype)
    return false;
  if (configuration.Highlight == 0)
    return true;
  // A highlighted point takes another pen: the walk draws it and its neighbours.
  // Millions of objects are asked on several threads, before the paint gives way.
  const auto count = size_t(objects.GetSize());
  std::atomic<bool> highlighted{false};
  ForEachPart(count, PartsForCount(count), [&](qsizetype, size_t from, size_t to) {
    for (size_t i = from; i < to; ++i) {
      if (objects.GetAt(qsizetype(i))->IsHighlighted()) {
        highlighted.store(true, std::memory_order_relaxed);
        return;
      }
      // Another part found one: the answer is known.
      if ((i & 4095) == 0 && highlighted.load(std::memory_order_relaxed))
        return;
    }
  });
  return !highlighted.load();
}

DrawParams CVantroView::DocumentDrawParams() {
  // The loop culls against the document's draw rectangle: the window shown.
  m_document->SetDrawWorldRect(m_world.GetWorldRect());
  return DrawParams(*m_document);
}

int CVantroView::PendingInputKind() {
  const InputPending& input = InputPending::Instance();
  if (const std::optional<PendingKeyPress> key = input.PeekKey()) {
    if (key->key != Qt::Key_Shift && key->key != Qt::Key_Control)
      return 1;
  }
  return input.IsWheelPending() ? 2 : 0;
}

void CVantroView::DrawGridNow(int draw) {
  EnsureValidImage();
  PainterDeviceContext output(m_image);
  DrawGrid(output, draw);
  update();
}

void CVantroView::DrawGrid(DeviceContext& dc, int draw) {
  const Settings& configuration = *GetSettingValues();
  if (!configuration.GridDisplay)
    return;
  double sx = configuration.GridSizeX;
  double sy = configuration.GridSizeY;
  if (!(sx > 0.001) || !(sy > 0.001))
    return;
  const CFRect visible = m_world.GetWorldRect();
  const double w = visible.Width() + sx;
  const double h = visible.Height() + sy;
  // At most about a hundred columns and rows; beyond ten thousand the grid
  // is not shown at all.
  const double columns = std::trunc(w / sx);
  const double rows = std::trunc(h / sy);
  // 10,000 columns or rows make a thinning factor above 100 (tested before
  // the integer conversion, which a far zoom would overflow).
  if (!(columns < 10000.0) || !(rows < 10000.0)) {
    if (!m_quiet)
      SetPrompt(QStringLiteral("Zoom too large to show grid"));
    return;
  }
  const int fx = int(columns) / 100 + 1;
  const int fy = int(rows) / 100 + 1;
  sx *= fx;
  sy *= fy;
  COLORREF color = configuration.BackgroundColor;
  if (draw)
    color = configuration.GridColor == configuration.BackgroundColor ? kBlack : configuration.GridColor;
  const CPen pen(PS_SOLID, 1, color);
  const CPen* oldPen = dc.SelectPen(&pen);
  const int oldRop = dc.SetROP2(R2_COPYPEN);
  const double x0 =
      configuration.GridOriginX + sx * std::trunc((visible.left - configuration.GridOriginX) / sx);
  const double y0 =
      configuration.GridOriginY + sy * std::trunc((visible.bottom - configuration.GridOriginY) / sy);
  for (double x = x0 - sx; x < x0 + w; x += sx) {
    const int dx = m_world.WorldToDeviceX(x);
    for (double y = y0 - sy; y < y0 + h; y += sy) {
      const int dy = m_world.WorldToDeviceY(y);
      // A one-pixel line: its end pixel is left out.
      dc.MoveTo(dx, dy);
      dc.LineTo(dx + 1, dy);
    }
  }
  dc.SetROP2(oldRop);
  dc.SelectPen(oldPen);
  const bool commandRunning = m_inputTarget && !m_inputTarget->IsIdle();
  if ((fx > 1 || fy > 1) && !commandRunning)
    SetPrompt(QString::asprintf("Every %d X and %d Y pixels shown", fx, fy));
}

bool CVantroView::OrderObjectsForPrint(const CDrawObjectPtrArray& objects, CDrawObjectPtrArray& ordered) {
  CMainFrame* frame = GetMainFrame();
  return frame && frame->OrderObjectListForPrint(objects, ordered);
}
