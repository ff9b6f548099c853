// Sliced painting of the drawing view: a large drawing is collected and
// drawn a few milliseconds at a time into an off-screen picture, and the
// event loop runs between slices, so a key, a wheel turn or a click is
// handled at once instead of after the whole redraw. A change of the window
// or of the drawing starts the render again. The window keeps the previous
// picture until the new one is whole; exclusive-or images drawn meanwhile go
// on that picture and are erased from it before the new one is shown.
#include "app/DrawingDocument.h"
#include "app/ui/CVantroView.h"
#include "app/ui/ViewPaintSlices.h"
#include "commands/ViewInputTarget.h"
#include "config/Settings.h"
#include "display/CWorldDC.h"
#include "entities/CDrawObject.h"
#include "entities/CLayerTable.h"
#include "platform/DeviceContext.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTimer>

namespace {

// Below this many objects a paint is quick enough to be done at once.
constexpr qsizetype kSliceMinimumObjects = 20000;
// Objects handled between two looks at the clock.
constexpr qsizetype kCollectStride = 8192;
// Few enough that objects which lay their labels out as they are drawn (some
// tens of microseconds each) keep a slice near its budget.
constexpr qsizetype kDrawStride = 256;

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

}  // namespace

bool CVantroView::IsSlicedPaintComing() const {
  return m_slices || (!m_imageValid && SlicesPaint());
}

bool CVantroView::IsCollectingPoints() const {
  return m_slices && m_slices->collection;
}

bool CVantroView::SlicesPaint() const {
  return m_slicedPaintOn && m_document && !m_skipFirstPaint && !m_paintGuard &&
         m_document->GetCurrentObjectArray().GetSize() >= kSliceMinimumObjects;
}

bool CVantroView::BeginSlicedPaint() {
  if (m_slices)
    return true;
  if (!SlicesPaint())
    return false;
  m_slices = std::make_unique<PaintSlices>();
  m_slices->restart = true;  // the first slice prepares the picture
  ScheduleSlice();
  return true;
}

void CVantroView::ScheduleSlice() {
  if (!m_slices || m_slices->scheduled)
    return;
  m_slices->scheduled = true;
  // A zero timer runs once the window system's waiting events are handled.
  QTimer::singleShot(0, this, &CVantroView::OnSliceDue);
}

void CVantroView::OnSliceDue() {
  if (!m_slices)
    return;
  m_slices->scheduled = false;
  if (RunPaintSlices(m_sliceBudgetNs))
    CompleteSlicedPaint();
  else
    ScheduleSlice();
}

bool CVantroView::RunPaintSlices(qint64 budgetNs) {
  PaintSlices& s = *m_slices;
  QElapsedTimer clock;
  clock.start();
  const auto timeUp = [&] { return budgetNs >= 0 && clock.nsecsElapsed() >= budgetNs; };
  const Settings& configuration = *GetSettingValues();
  const CDrawObjectArray& objects = m_document->GetCurrentObjectArray();
  if (s.image.size() != m_image.size() || s.objects != &objects || s.objectCount != objects.GetSize())
    s.restart = true;
  // The index changed under the collection: the positions it gave would not be the ones to draw.
  if (s.collection && !s.collection->Holds(objects))
    s.restart = true;
  if (s.building && !BuildsPointIndexFor(objects, s.commandRunning))
    s.restart = true;

  if (s.restart) {
    s = PaintSlices{};
    s.scheduled = false;
    if (configuration.ScreenDPI > 0.0) {
      m_screenDpi = configuration.ScreenDPI;
      m_world.resolution = configuration.ScreenDPI;
    }
    if (configuration.BackgroundColor != m_backgroundColor)
      SetBackgroundColor(configuration.BackgroundColor);
    s.objects = &objects;
    s.objectCount = objects.GetSize();
    s.commandRunning = m_inputTarget && !m_inputTarget->IsIdle();
    s.objectsHidden = m_inputTarget && m_inputTarget->HidesDrawingObjects();
    s.image = QImage(m_image.size(), m_image.format());
    s.image.fill(
        QColor(GetRValue(m_backgroundColor), GetGValue(m_backgroundColor), GetBValue(m_backgroundColor)));
    PainterDeviceContext output(s.image);
    output.SetBkColor(configuration.BackgroundColor);
    CWorldDC dc(output, m_world);
    DrawGrid(output, 1);
    if (!configuration.HideOriginPt)
      dc.DrawPlusMark(CFPoint(0.0, 0.0), m_identityXf,
                      configuration.BackgroundColor == kBlack ? kWhite : kBlack);
    // Building the index would hold up the first slice for as long as a
    // walk over every object: the slices walk, and the index is built once
    // the picture is whole.
    s.building = !s.objectsHidden && BuildsPointIndexFor(objects, s.commandRunning);
    if (!s.building)
      BeginIndexedCollection(s, objects);
  }
  if (s.building) {
    while (!m_pointIndexBuild->Step()) {
      if (timeUp())
        return false;
    }
    m_pointIndex->Take(*m_pointIndexBuild);
    m_pointIndexBuild.reset();
    s.building = false;
    BeginIndexedCollection(s, objects);
    if (timeUp())
      return false;
  }
  // The index's collection of millions of points takes longer than a slice.
  if (s.collection) {
    if (!s.collection->Resume(timeUp))
      return false;
    s.positions = std::move(s.collection->Positions());
    s.collection.reset();
  }
  const qsizetype visits = s.indexed ? qsizetype(s.positions.size()) : s.objectCount;
  while (!s.collected) {
    const qsizetype end = std::min(visits, s.collectNext + kCollectStride);
    for (qsizetype n = s.collectNext; n < end; ++n) {
      const qsizetype i = s.indexed ? s.positions[size_t(n)] : n;
      CDrawObject* object = objects[i];
      if (!s.commandRunning)
        object->SetObjectId(int(i));
      s.highest = std::max(s.highest, object->GetLayer());
      if (!s.objectsHidden && !object->IsErased() && IsLayerDisplayed(object->GetLayer()))
        s.buckets.Add(*object);
    }
    s.collectNext = end;
    if (end == visits) {
      s.collected = true;
      s.order.reserve(size_t(visits));
      const CDrawObjectPtrArray* order[] = {&s.buckets.levels[0], &s.buckets.levels[1], &s.buckets.levels[2],
                                            &s.buckets.normal,    &s.buckets.levels[3], &s.buckets.levels[4]};
      for (const CDrawObjectPtrArray* bucket : order)
        for (CDrawObject* object : *bucket)
          s.order.push_back(object);
      s.buckets.Clear();
    }
    if (timeUp())
      return false;
  }

  const qsizetype total = qsizetype(s.order.size());
  if (s.drawNext >= total)
    return true;
  PainterDeviceContext output(s.image);
  output.SetBkColor(configuration.BackgroundColor);
  CWorldDC dc(output, m_world);
  dc.SetShowFills(configuration.FillDisplay);
  if (!s.labels) {
    const RECT device = m_world.GetDeviceRect();
    s.labels = std::make_unique<LabelCrowding>(
        QRect(QPoint(device.left, device.top), QPoint(device.right - 1, device.bottom - 1)));
  }
  dc.SetLabelCrowding(s.labels.get());
  const DrawParams params = DocumentDrawParams();
  while (s.drawNext < total) {
    const qsizetype end = std::min(total, s.drawNext + kDrawStride);
    CDrawObjectPtrArray chunk;
    for (qsizetype i = s.drawNext; i < end; ++i)
      chunk.Add(s.order[size_t(i)]);
    m_document->DrawObjects(chunk, dc, &m_identityXf, params);
    s.drawNext = end;
    if (timeUp())
      return s.drawNext >= total;
  }
  return true;
}

bool CVantroView::BuildsPointIndexFor(const CDrawObjectArray& objects, bool commandRunning) const {
  return m_pointIndexBuild && m_pointIndex && m_pointIndexBuild->Holds(objects) &&
         m_pointIndexBuild->SetsIds() == !commandRunning && UsesPointIndex(objects);
}

void CVantroView::BeginIndexedCollection(PaintSlices& s, const CDrawObjectArray& objects) {
  PointPaintIndex::Paint paint;
  s.indexed = !s.objectsHidden && PreparePointPaint(objects, s.commandRunning, false, paint);
  if (s.indexed) {
    s.highest = m_pointIndex->HighestLayer();
    s.collection = std::make_unique<PointPaintIndex::Collection>(*m_pointIndex, paint);
  }
}

void CVantroView::CompleteSlicedPaint() {
  std::unique_ptr<PaintSlices> done = std::move(m_slices);
  // What the command drew on the old picture meanwhile is erased there.
  if (m_inputTarget) {
    m_imageValid = true;
    m_inputTarget->OnViewWillRepaint();
  }
  // The old picture and whatever marks were on it go together.
  m_mouseInfo.ForgetMarks();
  ForgetSnapPreview();
  std::swap(m_image, done->image);
  m_highestLayer = done->highest;
  m_lastPaintCount = qsizetype(done->order.size());
  m_paintInterrupted = false;
  const Settings& configuration = *GetSettingValues();
  PainterDeviceContext output(m_image);
  output.SetBkColor(configuration.BackgroundColor);
  CWorldDC dc(output, m_world);
  dc.SetShowFills(configuration.FillDisplay);
  if (m_haveCursor && QGuiApplication::mouseButtons() == Qt::NoButton)
    m_mouseInfo.ShowMarks(output, m_world);
  m_imageValid = true;
  if (m_inputTarget)
    m_inputTarget->OnViewPaint(dc);
  update();
  BuildPointIndexLater();
  // A running command draws its rubber band again on the new picture.
  if (m_inputTarget && !m_inputTarget->IsIdle() && m_haveCursor)
    RefreshCursor();
  emit Painted();
}
