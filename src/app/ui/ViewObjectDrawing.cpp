// Drawing on the view outside the full repaint: object arrays drawn, erased
// or highlighted, the exclusive-or drag image with its bounding-box form and
// its device-point form, the exclusive-or primitives of commands, the cursor
// marks and the redraw of a world rectangle. Everything goes to the backing
// image and then only the touched rectangle of the window is repainted.
#include "app/DrawParams.h"
#include "app/DrawingDocument.h"
#include "app/ui/CVantroView.h"
#include "commands/ViewInputTarget.h"
#include "config/Palette.h"
#include "config/Settings.h"
#include "display/CWorldDC.h"
#include "entities/CComplexCurve.h"
#include "entities/CDrawObject.h"
#include "entities/CLayerTable.h"
#include "entities/CLine.h"
#include "entities/DrawObjectArray.h"
#include "platform/DeviceContext.h"
#include "util/EntityTypeCodes.h"

#include <QElapsedTimer>
#include <QPointer>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

constexpr int kKindHeldByRubberBand = 10;

// The drag image build: its density range, and the coarse density and the
// objects skipped once it is slow.
constexpr int kMinDragDensity = 1;
constexpr int kMaxDragDensity = 20;
constexpr int kSlowDragDensity = 16;
constexpr int kSlowDragSkip = 50;
constexpr qint64 kSlowDragImageMilliseconds = 1000;
constexpr qint64 kDragImageTimeoutMilliseconds = 2000;

}  // namespace

namespace {

// The image's device context, made before the world device context on it.
struct ImageOutput {
  explicit ImageOutput(QImage& image) : output(image) {}
  PainterDeviceContext output;
};

class ViewWorldDC : private ImageOutput, public CWorldDC {
public:
  ViewWorldDC(QImage& image, CViewWorld& world, std::function<void(const PainterDeviceContext&)> shown)
      : ImageOutput(image), CWorldDC(output, world), m_shown(std::move(shown)) {}
  ~ViewWorldDC() override {
    SelectPen(nullptr);
    m_shown(output);
  }

private:
  std::function<void(const PainterDeviceContext&)> m_shown;
};

}  // namespace

std::unique_ptr<CWorldDC> CVantroView::CreateWorldDC() {
  EnsureValidImage();
  QPointer<CVantroView> view(this);
  return std::make_unique<ViewWorldDC>(m_image, m_world, [view](const PainterDeviceContext& dc) {
    if (view)
      view->ShowTouched(dc);
  });
}

void CVantroView::ShowTouched(const PainterDeviceContext& dc) {
  const RECT r = dc.GetTouchedRect();
  if (!r.IsEmpty())
    update(QRect(r.left, r.top, r.Width(), r.Height()));
}

void CVantroView::EnsureValidImage() {
  EnsureImage();
  // Immediate drawing must land on the picture the window shows, or a later
  // paint would not be its exact inverse.
  // While a sliced render runs, the picture shown takes it: the render's
  // end erases the command's images there before it shows the new picture.
  if (!m_imageValid && !m_slices)
    OnDraw(nullptr);
}

COLORREF CVantroView::DragColor() const {
  const Settings& configuration = *GetSettingValues();
  return ContrastColor(configuration.RubberbandColor, 1);
}

void CVantroView::BeginForcedColor(CWorldDC& dc, int on, COLORREF color) {
  if (on)
    dc.SetInheritedProperties(color, -1, -1);
}

void CVantroView::EndForcedColor(CWorldDC& dc) {
  dc.SetInheritedProperties(kNoInheritedColor, -1, -1);
}

int CVantroView::DrawObjectsXf(const CFTransform& xf, const CDrawObjectPtrArray& objects, int mode,
                               COLORREF color) {
  if (objects.IsEmpty())
    return 0;
  // The marks stay hidden: the caller or the next mouse move shows them.
  ShowCursorMarks(false);
  EnsureValidImage();
  PainterDeviceContext output(m_image);
  CWorldDC dc(output, m_world);
  dc.SetShowFills(GetSettingValues()->FillDisplay);
  if (m_document) {
    // The first object speaks for the whole array.
    const CDrawObject* first = objects[0];
    DrawParams params = DocumentDrawParams();
    params.highlightAll = first->IsHighlighted() || mode == 2 ? 1 : 0;
    params.eraseMode = mode == 1 || first->IsErased() || first->GetDrawErase() != 0 ? 1 : 0;
    if (mode != 1 && color != kNoInheritedColor) {
      params.hasColor = 1;
      params.color = color;
    }
    m_document->DrawObjects(objects, dc, &xf, params);
  }
  m_drawResult = 0;
  ShowTouched(output);
  return int(objects.GetSize());
}

int CVantroView::DrawObjects(const CDrawObjectPtrArray& objects, int mode, COLORREF color) {
  return DrawObjectsXf(m_identityXf, objects, mode, color);
}

int CVantroView::DrawObjectsXfPlain(const CFTransform& xf, const CDrawObjectPtrArray& objects) {
  return DrawObjectsXf(xf, objects, 0, kNoInheritedColor);
}

int CVantroView::EraseObjectsXf(const CFTransform& xf, const CDrawObjectPtrArray& objects) {
  for (CDrawObject* object : objects)
    object->SetDrawErase(1);
  const int count = DrawObjectsXf(xf, objects, 1, GetSettingValues()->BackgroundColor);
  for (CDrawObject* object : objects)
    object->SetDrawErase(0);
  return count;
}

void CVantroView::XorDrawObjectsXf(const CDrawObjectPtrArray& objects, const CFTransform& xf,
                                   const CFRect& drawRect, bool forceBox) {
  const Settings& configuration = *GetSettingValues();
  if (!configuration.RubberBand || objects.IsEmpty())
    return;
  ShowCursorMarks(false);
  EnsureValidImage();
  PainterDeviceContext output(m_image);
  CWorldDC dc(output, m_world);
  dc.SetShowFills(configuration.FillDisplay);
  const int oldRop = output.SetROP2(R2_NOTXORPEN);
  const COLORREF dragColor = DragColor();
  BeginForcedColor(dc, 1, dragColor);

  const bool singlePlacement =
      objects.GetSize() == 1 && objects[0]->GetTypeCode() == EntityType::kComponentPlacement;
  const bool box =
      forceBox || (m_inputTarget && m_inputTarget->DrawsDragBoxes()) ||
      (singlePlacement && (!configuration.ShowDragImage || (m_inputTarget && m_inputTarget->IsBoxDrag())));
  if (box) {
    // The box of a multi-object drag is computed once and moved by the
    // transform, so that the objects need not be measured at every step.
    if (m_dragBoxRect.IsEmpty() || objects.GetSize() == 1)
      m_dragBoxRect = DrawingDocument::GetObjectsExtents(objects);
    const CFRect& r = m_dragBoxRect;
    const int layer = m_document ? m_document->GetLayerTable().FirstDisplayedLayer() : 0;
    // Bottom, right, top, left.
    const CFPoint corners[] = {{r.left, r.bottom}, {r.right, r.bottom}, {r.right, r.top}, {r.left, r.top}};
    for (int i = 0; i < 4; ++i) {
      CLine edge(corners[i], corners[(i + 1) % 4], layer, dragColor, 0, 0);
      edge.Draw(&dc, xf, drawRect, 0, 0);
    }
  } else {
    m_dragBoxRect = CFRect();
    for (CDrawObject* object : objects) {
      if (!object->IsErased() && IsLayerDisplayed(object->GetLayer()))
        object->Draw(&dc, xf, drawRect, 0, 0);
    }
  }
  output.SetROP2(oldRop);
  EndForcedColor(dc);
  ShowTouched(output);
  ShowCursorMarks(true);
}

void CVantroView::XorDrawObject(CDrawObject* object, const CFTransform& xf) {
  if (!object)
    return;
  XorDrawObjectsXf(CDrawObjectPtrArray(object), xf, CFRect(), false);
}

void CVantroView::XorDrawArray(const CDrawObjectPtrArray& objects, const CFTransform& xf) {
  XorDrawObjectsXf(objects, xf, CFRect(), false);
}

void CVantroView::XorDrawArrayEx(const CDrawObjectPtrArray& objects, const CFTransform& xf, bool forceBox) {
  XorDrawObjectsXf(objects, xf, CFRect(), forceBox);
}

int CVantroView::OnBuildDragImage(const CDrawObjectPtrArray& objects, std::vector<POINT>& points) {
  const Settings& configuration = *GetSettingValues();
  if (configuration.HDDrag)
    return 0;
  points.clear();
  if (objects.IsEmpty())
    return 1;
  QElapsedTimer clock;
  clock.start();
  int density = std::clamp(configuration.DragDensity, kMinDragDensity, kMaxDragDensity);
  EnsureImage();
  PainterDeviceContext output(m_image);
  CWorldDC dc(output, m_world);
  std::vector<CFPoint> found;
  bool slow = false;
  bool timedOut = false;
  const qsizetype count = objects.GetSize();
  for (qsizetype i = 0; i < count && !timedOut; ++i) {
    objects[i]->GetDevicePoints(&dc, m_identityXf, found, density);
    // The clock is read at every fifth object only; a slow build goes coarse
    // and samples the objects, so that a huge selection still drags.
    if (i % 5 == 0) {
      const qint64 elapsed = clock.elapsed();
      slow = slow || elapsed >= kSlowDragImageMilliseconds;
      timedOut = elapsed >= kDragImageTimeoutMilliseconds;
    }
    if (slow) {
      density = kSlowDragDensity;
      i += kSlowDragSkip;
    }
  }
  points.reserve(found.size());
  for (const CFPoint& p : found)
    points.push_back(POINT{RoundHalfAway(p.x), RoundHalfAway(p.y)});
  if (slow || timedOut)
    SetPrompt(QStringLiteral("[Timed out creating drag image]"));
  return 1;
}

int CVantroView::DrawDragPixels(const std::vector<POINT>& points) {
  const Settings& configuration = *GetSettingValues();
  if (configuration.HDDrag || !configuration.ShowDragImage || points.empty())
    return 1;
  EnsureValidImage();
  PainterDeviceContext output(m_image);
  // The default pen is black: not-XOR with black inverts the pixel.
  const int oldRop = output.SetROP2(R2_NOTXORPEN);
  for (const POINT& p : points) {
    output.MoveTo(p);
    output.LineTo(p.x + 1, p.y);  // the end pixel is left out: one pixel
  }
  output.SetROP2(oldRop);
  ShowTouched(output);
  return 1;
}

void CVantroView::DrawPrimitive(COLORREF color, int rop, int style, int width,
                                const std::function<void(CWorldDC&)>& draw) {
  EnsureValidImage();
  PainterDeviceContext output(m_image);
  CWorldDC dc(output, m_world);
  const CPen pen(style, width, color);
  dc.SelectPen(&pen);
  const int oldRop = output.SetROP2(rop);
  draw(dc);
  output.SetROP2(oldRop);
  dc.SelectPen(nullptr);
  ShowTouched(output);
}

void CVantroView::XorRect(XorRectRecord record) {
  if (!GetSettingValues()->RubberBand && record.rasterOp == R2_NOTXORPEN)
    return;
  const COLORREF color =
      record.rasterOp == R2_NOTXORPEN ? ContrastColor(record.color, 1) : record.color;
  DrawPrimitive(color, record.rasterOp, record.dashed ? PS_DOT : PS_SOLID, 1,
                [&](CWorldDC& dc) { dc.DrawRect(CFRect(record.a, record.b)); });
}

void CVantroView::EraseLine(CFPoint a, CFPoint b) {
  DrawPrimitive(GetSettingValues()->BackgroundColor, R2_COPYPEN, PS_SOLID, 1,
                [&](CWorldDC& dc) { dc.DrawLine(a, b, 0); });
}

void CVantroView::XorLine(XorLineRecord record) {
  if (!GetSettingValues()->RubberBand && record.kind == kKindHeldByRubberBand)
    return;
  DrawPrimitive(ContrastColor(record.color, 1), R2_NOTXORPEN, PS_SOLID, 0,
                [&](CWorldDC& dc) { dc.DrawLine(record.a, record.b, 0); });
}

void CVantroView::XorSegment(XorSegmentRecord record) {
  if (!GetSettingValues()->RubberBand)
    return;
  DrawPrimitive(DragColor(), R2_NOTXORPEN, PS_SOLID, record.thick ? 2 : 1,
                [&](CWorldDC& dc) { dc.DrawLine(record.a, record.b, 0); });
}

void CVantroView::XorCircle(XorCircleRecord record) {
  if (!GetSettingValues()->RubberBand)
    return;
  const double radius = std::hypot(record.onCircle.x - record.centre.x, record.onCircle.y - record.centre.y);
  DrawPrimitive(DragColor(), R2_NOTXORPEN, PS_SOLID, record.thick ? 2 : 1,
                [&](CWorldDC& dc) { dc.DrawCircle(record.centre, radius); });
}

int CVantroView::XorArc(const XorArcRecord& record) {
  if (!GetSettingValues()->RubberBand && record.kind == kKindHeldByRubberBand)
    return 1;
  DrawPrimitive(DragColor(), R2_NOTXORPEN, PS_SOLID, 0,
                [&](CWorldDC& dc) { dc.DrawArcThrough3(record.p1, record.p2, record.p3); });
  return 1;
}

int CVantroView::DrawTextCaret(const TextCaretRecord& record) {
  const COLORREF color = record.erase == 1 ? GetSettingValues()->BackgroundColor : RGB(255, 0, 0);
  const double h = record.height;
  const double c = std::cos(record.angle);
  const double s = std::sin(record.angle);
  auto place = [&](double x, double y) {
    return CFPoint(record.position.x + x * c - y * s, record.position.y + x * s + y * c);
  };
  DrawPrimitive(color, record.rasterOp, PS_SOLID, 0, [&](CWorldDC& dc) {
    dc.DrawLine(place(0.0, -h / 2.0), place(0.0, h / 2.0), 0);
    dc.DrawLine(place(-0.1 * h, -h / 2.0), place(0.1 * h, -h / 2.0), 0);
    dc.DrawLine(place(-0.1 * h, h / 2.0), place(0.1 * h, h / 2.0), 0);
  });
  return 1;
}

int CVantroView::RedrawObjects(const CDrawObjectPtrArray& objects) {
  if (objects.IsEmpty())
    return 0;
  EnsureValidImage();
  PainterDeviceContext output(m_image);
  CWorldDC dc(output, m_world);
  dc.SetShowFills(GetSettingValues()->FillDisplay);
  if (m_document)
    m_document->DrawObjects(objects, dc, &m_identityXf, DocumentDrawParams());
  ShowTouched(output);
  const int result = m_drawResult;
  m_drawResult = 0;
  return result;
}

void CVantroView::DrawMarker(const CFPoint& p) {
  EnsureValidImage();
  PainterDeviceContext output(m_image);
  const POINT d = m_world.WorldToDevice(p);
  // A red square with the default (black hairline) pen as its border; right
  // and bottom edges lie just outside, as rectangles are counted.
  const CPen red(PS_SOLID, 1, RGB(255, 0, 0));
  output.SelectPen(&red);
  for (int y = d.y - 4; y < d.y + 4; ++y) {
    output.MoveTo(d.x - 4, y);
    output.LineTo(d.x + 4, y);
  }
  output.SelectPen(nullptr);
  output.MoveTo(d.x - 5, d.y - 5);
  output.LineTo(d.x + 4, d.y - 5);
  output.LineTo(d.x + 4, d.y + 4);
  output.LineTo(d.x - 5, d.y + 4);
  output.LineTo(d.x - 5, d.y - 5);
  ShowTouched(output);
}

void CVantroView::ShowCursorMarks(bool show) {
  // The snap glyphs go with the cross; the next move draws them again.
  if (!show && !m_shownSnaps.empty() && m_imageValid) {
    PainterDeviceContext output(m_image);
    EraseSnapPreview(output);
    ShowTouched(output);
  }
  if (show == m_mouseInfo.AreMarksShown())
    return;
  if (show && !m_haveCursor)
    return;
  EnsureImage();
  if (!m_imageValid) {
    // The next paint draws the picture, the marks included.
    m_mouseInfo.ForgetMarks();
    return;
  }
  PainterDeviceContext output(m_image);
  if (show)
    m_mouseInfo.ShowMarks(output, m_world);
  else
    m_mouseInfo.HideMarks(output);
  ShowTouched(output);
}

void CVantroView::OnHideCursorMarks() {
  ShowCursorMarks(false);
  m_skipMouseMoveOnce = true;
}

void CVantroView::RedrawWorldRect(const CFRect& rect) {
  ShowCursorMarks(false);
  CFRect r = rect;
  r.NormalizeRect();
  const double w = r.Width();
  const double h = r.Height();
  // A flat rectangle (a horizontal or vertical line's extents) still gets a band.
  if (r.IsEmpty() || w > 50.0 * h || h > 50.0 * w) {
    if (h > w) {
      r.left -= 0.01 * h;
      r.right += 0.01 * h;
    } else {
      r.bottom -= 0.01 * w;
      r.top += 0.01 * w;
    }
  }
  const CFPoint centre = r.CenterPoint();
  const double halfW = r.Width() * 1.1 / 2.0;
  const double halfH = r.Height() * 1.1 / 2.0;
  r = CFRect(centre.x - halfW, centre.y - halfH, centre.x + halfW, centre.y + halfH);
  EnsureImage();
  if (!m_imageValid) {
    // A whole repaint is pending: it draws everything.
    update();
    return;
  }
  const POINT topLeft = m_world.WorldToDevice({r.left, r.top});
  const POINT bottomRight = m_world.WorldToDevice({r.right, r.bottom});
  RECT area{std::max(topLeft.x, 0), std::max(topLeft.y, 0), std::min(bottomRight.x + 1, m_image.width()),
            std::min(bottomRight.y + 1, m_image.height())};
  if (area.IsEmpty())
    return;
  m_lastRedrawArea = area;
  if (m_inputTarget)
    m_inputTarget->OnViewWillRepaint();
  OnDraw(&area);
  update(QRect(area.left, area.top, area.Width(), area.Height()));
}

QImage CVantroView::CapturePicture() {
  ShowCursorMarks(false);
  EnsureValidImage();
  return m_image.copy();
}

void CVantroView::ShowPicture(const QImage& picture) {
  ShowCursorMarks(false);
  EnsureImage();
  if (picture.size() != m_image.size())
    return;
  m_image = picture.convertToFormat(m_image.format());
  update();
}

QImage CVantroView::RenderObjectsImage(const CDrawObjectPtrArray& objects, COLORREF background,
                                       const RECT& area, double timeLimitSeconds) {
  EnsureImage();
  QImage image(std::max(area.Width(), 1), std::max(area.Height(), 1), QImage::Format_RGB32);
  const QColor ground(GetRValue(background), GetGValue(background), GetBValue(background));
  image.fill(ground);
  if (objects.IsEmpty() || !m_document)
    return image;
  PainterDeviceContext output(image);
  CViewWorld world = m_world.GrownByPixels(-area.left, -area.top, area.left + image.width() - m_image.width(),
                                           area.top + image.height() - m_image.height());
  CWorldDC dc(output, world);
  dc.SetShowFills(GetSettingValues()->FillDisplay);
  DrawParams params = DocumentDrawParams();
  params.highlightAll = 0;
  params.eraseMode = 0;
  // The drawing loop culls against the document's rectangle: the grown one here.
  const CFRect target = world.GetWorldRect();
  m_document->SetDrawWorldRect(target);
  CFRect extents;
  bool haveExtents = false;
  for (int i = 0; i < objects.GetSize(); ++i) {
    const CFRect box = objects.GetAt(i)->Extents();
    extents = haveExtents ? extents.UnionRect(box) : box;
    haveExtents = true;
  }
  // One object at a time, so that a slow drawing stops at the limit.
  QElapsedTimer clock;
  clock.start();
  bool timedOut = false;
  for (int i = 0; i < objects.GetSize() && !timedOut; ++i) {
    CDrawObject* object = objects.GetAt(i);
    if (!object->Extents().Intersects(target))
      continue;
    m_document->DrawObjects(CDrawObjectPtrArray(object), dc, &m_identityXf, params);
    timedOut = double(clock.elapsed()) >= timeLimitSeconds * 1000.0;
  }
  if (timedOut) {
    image.fill(ground);
    // The extents three pixels wider on every side, then a twentieth narrower.
    const double pixel = std::fabs(world.DeviceToWorldX(1) - world.DeviceToWorldX(0));
    CFRect box = extents;
    box.Inflate(3.0 * pixel);
    box.DeflateByFraction(0.05);
    const COLORREF color = GetSettingValues()->RubberbandColor;
    const CFPoint corners[] = {{box.left, box.bottom},
                               {box.right, box.bottom},
                               {box.right, box.top},
                               {box.left, box.top},
                               {box.left, box.bottom}};
    auto outline = std::make_unique<CComplexCurve>(
        std::vector<CFPoint>(std::begin(corners), std::end(corners)), 0, color, 0, 0);
    outline->SetCurveType(CComplexCurve::kBulgePolyline);
    CDrawObjectArray crossedBox(std::move(outline));
    crossedBox.Add(std::make_unique<CLine>(corners[0], corners[2], 0, color, 0, 0));
    crossedBox.Add(std::make_unique<CLine>(corners[1], corners[3], 0, color, 0, 0));
    m_document->DrawObjects(crossedBox, dc, &m_identityXf, params);
  }
  m_document->SetDrawWorldRect(m_world.GetWorldRect());
  return image;
}
