// The birds-eye and magnify window over the drawing view.
#include "display/ui/CZoomBirdsEyeDialog.h"

#include "app/DrawParams.h"
#include "app/DrawingDocument.h"
#include "config/Palette.h"
#include "config/Settings.h"
#include "config/TempSaver.h"
#include "display/CWorldDC.h"
#include "display/ViewWindow.h"
#include "entities/CDrawObject.h"
#include "entities/CLayerTable.h"
#include "entities/DrawObjectArray.h"
#include "geometry/CFTransform.h"
#include "platform/DeviceContext.h"
#include "platform/MessageBoxService.h"
#include "util/RegistryValues.h"
#include "util/ScreenMetrics.h"

#include <QDialogButtonBox>
#include <QDoubleValidator>
#include <QEvent>
#include <QFormLayout>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

// Both modes use this one key, so the window keeps its place and size when it is reopened in the
// other mode.
const QString CZoomBirdsEyeDialog::kPlacementKey = QStringLiteral("Dialog\\BirdsEye");

namespace {

const QColor kMagnifyHintBand(252, 235, 160);
const QColor kBirdsEyeFrameRed(255, 0, 0);

QColor ToQColor(COLORREF colour) {
  return {GetRValue(colour), GetGValue(colour), GetBValue(colour)};
}

// The drawing surface: paints what the window drew and forwards the mouse.
class CBirdsEyePicture : public QWidget {
public:
  // An opaque widget is not erased by Qt before painting, so PaintPicture must cover the whole
  // area itself.
  CBirdsEyePicture(CZoomBirdsEyeDialog& owner, QWidget* parent) : QWidget(parent), m_owner(owner) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

protected:
  void paintEvent(QPaintEvent* /*event*/) override { m_owner.PaintPicture(*this); }

private:
  CZoomBirdsEyeDialog& m_owner;
};

// Returns a reference so that callers can fill or clear the slot. ToggleBirdsEyeWindow fills it;
// closing or destroying the window clears it.
CZoomBirdsEyeDialog*& SingleWindow() {
  static CZoomBirdsEyeDialog* window = nullptr;
  return window;
}

// Each edge is moved separately, so a rectangle wholly outside collapses onto the nearest border.
// With bounds from 0 to 100, a span from -20 to 50 becomes 0 to 50. The bounds must be ordered,
// left to right and bottom to top, as std::clamp requires.
CFRect ClampInto(const CFRect& rect, const CFRect& bounds) {
  CFRect r = rect;
  r.left = std::clamp(r.left, bounds.left, bounds.right);
  r.right = std::clamp(r.right, bounds.left, bounds.right);
  r.bottom = std::clamp(r.bottom, bounds.bottom, bounds.top);
  r.top = std::clamp(r.top, bounds.bottom, bounds.top);
  return r;
}

}  // namespace

// The child widgets are made before LayoutControls and SetMagnify, which use them without a null
// test. The early resize is harmless because Qt holds back the resize event of a widget not yet
// shown. SetMagnify ends in a redraw, so the first picture exists when construction is done.
CZoomBirdsEyeDialog::CZoomBirdsEyeDialog(ViewWindow& view, QWidget* viewWidget, DrawingDocument* document,
                                         bool magnify, QWidget* parent)
    : CDialogEx(kTemplateId, parent),
      m_view(view),
      m_viewWidget(viewWidget),
      m_document(document),
      m_magnify(magnify) {
  // Without a frame there is no title bar to drag. The mouse handlers below move the window
  // instead, and the tool button closes it.
  setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
  setWindowTitle(magnify ? QStringLiteral("Zoom Magnify") : QStringLiteral("Zoom Birdseye"));
  m_stripHeight = IsLargeFonts() ? 28 : 22;
  // 183 by 124 dialog units.
  resize(275, 202);
  m_grip = new QWidget(this);
  SetItemId(m_grip, kGripStripId);
  m_grip->setAutoFillBackground(true);
  m_grip->setCursor(Qt::SizeAllCursor);
  auto* close = new QToolButton(this);
  SetItemId(close, 8);
  close->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
  close->setAutoRaise(true);
  connect(close, &QToolButton::clicked, this, [this] { reject(); });
  m_picture = new CBirdsEyePicture(*this, this);
  SetItemId(m_picture, kPictureId);
  // The picture's mouse events reach OnPictureMouse through eventFilter. The view is watched the
  // same way, for its paints, mouse moves and wheel.
  m_picture->installEventFilter(this);
  if (m_viewWidget)
    m_viewWidget->installEventFilter(this);
  if (m_document)
    m_document->AddChangeListener(this);
  m_shownRect = m_document ? m_document->GetExtents() : CFRect();
  LayoutControls();
  SetMagnify(magnify);
}

// The slot is cleared only if it still holds this window. After reject the deletion comes later,
// and by then a new window may have taken the slot.
CZoomBirdsEyeDialog::~CZoomBirdsEyeDialog() {
  StopListening();
  if (SingleWindow() == this)
    SingleWindow() = nullptr;
}

// May be called more than once: reject calls it and the destructor does so again. Afterwards
// m_document is null, and the drawing methods treat that as an empty drawing.
void CZoomBirdsEyeDialog::StopListening() {
  if (m_document)
    m_document->RemoveChangeListener(this);
  m_document = nullptr;
  if (m_viewWidget)
    m_viewWidget->removeEventFilter(this);
}

void CZoomBirdsEyeDialog::OnInitDialog() {
  CDialogEx::OnInitDialog();
  RestorePlacement(kPlacementKey, 1);
  // The restored placement may have changed the size, so the controls are laid out again.
  LayoutControls();
  StartTimer(kFirstHintTimer, 1000);
}

void CZoomBirdsEyeDialog::reject() {
  // The close button and Escape close the window as "ZE" would.
  if (SingleWindow() == this) {
    // Clearing the slot first lets the next toggle command open a new window while this one still
    // waits for its deletion.
    SingleWindow() = nullptr;
    WriteRegKeyInt(QStringLiteral("ZoomBirdseye"), 0);
    WriteRegKeyInt(QStringLiteral("MagnifyBirdseye"), 0);
  }
  SavePlacement(kPlacementKey);
  // Deleted later, so it stops hearing the document and the view now.
  StopListening();
  hide();
  deleteLater();
}

// Only marks the picture. The redraw waits for IdleRefresh, so a command that changes many objects
// costs one redraw instead of one for each change.
void CZoomBirdsEyeDialog::OnDrawingChanged(const DrawingChange& /*change*/) {
  m_stale = true;
}

void CZoomBirdsEyeDialog::LayoutControls() {
  const int w = width();
  const int h = height();
  m_grip->setGeometry(0, 0, kGripWidth, h);
  if (QWidget* close = Item(8))
    close->setGeometry(1, 1, kGripWidth - 2, kGripWidth - 2);
  // At 275 by 202 the picture starts at x 19 and measures 253 by 197. The minimum of 1 keeps the
  // image from being null in a very small window.
  m_picture->setGeometry(19, 1, std::max(1, w - 22), std::max(1, h - 5));
}

// The layout must come first, because Redraw takes the size of the new image from the picture
// widget.
void CZoomBirdsEyeDialog::resizeEvent(QResizeEvent* event) {
  CDialogEx::resizeEvent(event);
  LayoutControls();
  Redraw();
}

void CZoomBirdsEyeDialog::SetMagnify(bool magnify) {
  m_magnify = magnify;
  // The strip tells the modes apart (the bitmaps of the resources).
  QPalette palette = m_grip->palette();
  palette.setColor(QPalette::Window, magnify ? QColor(70, 110, 170) : QColor(90, 140, 90));
  m_grip->setPalette(palette);
  setWindowTitle(magnify ? QStringLiteral("Zoom Magnify") : QStringLiteral("Zoom Birdseye"));
  // The frame belongs to the birds-eye picture. It stays hidden until UpdateViewFrame has computed
  // it again for the new picture.
  m_frameDrawn = false;
  Redraw();
}

// Starts from a fresh CViewWorld, so nothing of an earlier transform remains. The device and world
// rectangles must be set before the clip rectangle, which is converted through them. Clipping to
// the whole picture also shows objects beside m_shownRect when the proportions differ.
void CZoomBirdsEyeDialog::SetupPictureTransform() {
  m_pictureWorld = CViewWorld();
  m_pictureWorld.SetMargin(0);
  m_pictureWorld.SetDeviceRect({0, 0, m_picture->width(), m_picture->height()});
  m_pictureWorld.SetWorldRect(m_shownRect);
  m_pictureWorld.SetClipRect(
      m_pictureWorld.DeviceRectToWorld({0, 0, m_picture->width(), m_picture->height()}));
}

// Combines the address of the object list with its size, so another list or a changed count gives
// a new key. An edit that keeps the count is not seen here and has to arrive through
// OnDrawingChanged or MarkStale.
quint64 CZoomBirdsEyeDialog::DrawingKey() const {
  if (!m_document)
    return 0;
  const CDrawObjectArray& objects = m_document->GetObjects();
  return quint64(quintptr(&objects)) ^ (quint64(objects.GetSize()) << 1);
}

// Draws into the image with the transform prepared by SetupPictureTransform, which must have run
// for this size and rectangle. Returns false when the drawing loop was interrupted. Without a
// document there is nothing to draw, and that counts as complete.
bool CZoomBirdsEyeDialog::DrawObjectsInto(QImage& image, bool magnify) {
  if (!m_document)
    return true;
  PainterDeviceContext output(image);
  CWorldDC dc(output, m_pictureWorld);
  // Through the document's drawing loop, which selects each object's pen.
  DrawParams params(*m_document);
  // The magnifier shows reference and construction points as the settings say, while the birds-eye
  // picture keeps the defaults of DrawParams.
  if (magnify) {
    const Settings& settings = *GetSettingValues();
    params.showReferencePoints = settings.ReferencePoints;
    params.showConstructionPoints = settings.ConstructionPoints;
  }
  CDrawObjectPtrArray objects;
  // The preview source fills the array first, so its objects stand ahead of the document's own.
  if (magnify && m_previewSource)
    m_previewSource(objects);
  const CLayerTable& layers = m_document->GetLayerTable();
  // The array holds plain pointers to the document's objects, so it is used within this call only.
  // Erased objects and those on hidden layers are left out.
  for (const auto& object : m_document->GetObjects()) {
    if (!object->IsErased() && layers.IsObjectDisplayed(*object))
      objects.Add(object.get());
  }
  // The document draws for the picture's window while the picture is drawn,
  // and the view's own interruption is neither taken nor left behind.
  DrawingDocument& document = *m_document;
  DrawingLoopHost& host = document.GetDrawingLoopHost();
  const CFRect drawRect = document.GetDrawWorldRect();
  const bool viewInterrupted = host.IsRedrawInterrupted();
  // Set up before the two values are changed, so that they are put back on every way out,
  // including an exception.
  const auto restore = qScopeGuard([&] {
    host.SetRedrawInterrupted(viewInterrupted);
    document.SetDrawWorldRect(drawRect);
  });
  document.SetDrawWorldRect(m_shownRect);
  // A flag left over from the view would otherwise stop this drawing at its start.
  host.SetRedrawInterrupted(false);
  document.DrawObjects(objects, dc, &GetIdentityMatrix(), params);
  // The result is computed before the guard puts the view's flag back, so it tells of this drawing
  // and not of the view's.
  return !host.IsRedrawInterrupted();
}

// A request that arrives while a picture is being drawn is put off by 25 milliseconds. Drawing at
// once would replace m_image while a painter is still working on it.
void CZoomBirdsEyeDialog::Redraw() {
  if (m_busy) {
    StartTimer(kRedrawTimer, 25);
    return;
  }
  if (m_magnify)
    RedrawMagnify();
  else
    RedrawBirdsEye();
  m_picture->update();
}

void CZoomBirdsEyeDialog::RedrawBirdsEye() {
  m_busy = true;
  // Taken before the drawing starts, so IdleRefresh compares later states with the list this
  // picture was made from.
  m_drawingKey = DrawingKey();
  m_shownRect = m_document ? m_document->GetExtents() : CFRect();
  // A drawing without extents falls back to the view's zoom-all rectangle, so that the transform
  // has an area to map.
  if (m_shownRect.IsEmpty())
    m_shownRect = m_view.GetZoomAllRect();
  m_frameRect = m_lastFrameRect = m_view.GetWorldWindow();
  const Settings& values = *GetSettingValues();
  m_image = QImage(m_picture->size(), QImage::Format_RGB32);
  m_image.fill(ToQColor(values.BackgroundColor));
  SetupPictureTransform();
  bool complete = true;
  {
    // Fast display while the small picture draws; put back afterwards.
    Settings& settings = *GetSettingValues();
    // Each saver puts its setting back at the end of this block. They must be created before the
    // assignments below, or they would save the temporary values.
    CTemp::Saver<int> fastText(&settings.FastText);
    CTemp::Saver<int> noLinetypes(&settings.DisableLT);
    CTemp::Saver<int> noWidths(&settings.DisableLW);
    CTemp::Saver<int> noImages(&settings.DisableImage);
    CTemp::Saver<int> hatches(&settings.HatchDisplay);
    settings.FastText = settings.DisableLT = settings.DisableLW = settings.DisableImage = 1;
    settings.HatchDisplay = 0;
    complete = DrawObjectsInto(m_image, false);
  }
  // The frame is hidden until the timer calls UpdateViewFrame 100 milliseconds later, because its
  // old pixels may not fit the new picture.
  m_frameDrawn = false;
  StartTimer(kFrameTimer, 100);
  // A picture cut short by input is drawn again at the next idle paint.
  m_stale = !complete;
  m_busy = false;
}

// Works out the world rectangle around m_magnifyCentre, then draws it. Dynamic zoom depends on the
// view's current window, while fixed zoom ends at a set scale whatever the view shows.
void CZoomBirdsEyeDialog::RedrawMagnify() {
  m_busy = true;
  m_drawingKey = DrawingKey();
  m_frameRect = m_lastFrameRect = m_view.GetWorldWindow();
  const Settings& values = *GetSettingValues();
  const double W = m_frameRect.Width();
  const double H = m_frameRect.Height();
  const int pw = std::max(1, m_picture->width());
  const int ph = std::max(1, m_picture->height());
  const int vw = m_viewWidget ? std::max(1, m_viewWidget->width()) : pw;
  const int vh = m_viewWidget ? std::max(1, m_viewWidget->height()) : ph;
  // Tells how many times larger the view is than the picture, by the larger of the two ratios. A
  // view of 1000 by 800 and a picture of 250 by 200 give 4.
  const double m = std::max(double(vw) / pw, double(vh) / ph);
  double halfWidth = 0.0;
  double halfHeight = 0.0;
  // A zero fixed scale (a damaged configuration) counts as 1.
  const double fixed = values.ZGFixedZoomScale != 0.0 ? std::fabs(values.ZGFixedZoomScale) : 1.0;
  if (values.ZGDynamicZoom) {
    // With a window 1000 units wide, m of 4 and a factor of 1, the half width is 1000 / 20 = 50.
    // The picture then shows 100 units on 250 pixels where the view shows one unit per pixel, so
    // it magnifies 2.5 times. A larger factor narrows the rectangle and magnifies more.
    halfWidth = W / (5.0 * m * m_magnifyFactor);
    halfHeight = H / (5.0 * m * m_magnifyFactor);
  } else {
    halfWidth = W * m / fixed;
    halfHeight = H * m / fixed;
  }
  const CFPoint c = m_magnifyCentre;
  m_magnifiedRect = CFRect(c.x - halfWidth, c.y - halfHeight, c.x + halfWidth, c.y + halfHeight);
  m_shownRect = m_magnifiedRect;
  m_image = QImage(m_picture->size(), QImage::Format_RGB32);
  m_image.fill(ToQColor(values.BackgroundColor));
  SetupPictureTransform();
  // ScaleRectToZoom works with the transform set up above, so that call must come first. The
  // second set-up rebuilds the transform and the clip rectangle from m_shownRect as it stands
  // after the scaling.
  if (!values.ZGDynamicZoom) {
    // One inch of the picture shows the fixed scale's drawing units.
    m_pictureWorld.ScaleRectToZoom(fixed, m_shownRect);
    SetupPictureTransform();
  }
  DrawObjectsInto(m_image, true);
  m_busy = false;
}

// Turns m_frameRect into picture pixels, so a caller with a newer window must store it there
// first. The magnifier has no frame.
void CZoomBirdsEyeDialog::UpdateViewFrame() {
  if (m_magnify || m_picture->width() <= 0)
    return;
  SetupPictureTransform();
  // A frame larger than the picture runs along its border.
  const CFRect clamped = ClampInto(m_frameRect, m_pictureWorld.GetWorldRect());
  // World y runs up and device y runs down, and the minimum and maximum below put the corners in
  // order whichever way the axes run.
  const POINT a = m_pictureWorld.WorldToDevice(CFPoint(clamped.left, clamped.top));
  const POINT b = m_pictureWorld.WorldToDevice(CFPoint(clamped.right, clamped.bottom));
  m_frameDevice = QRect(QPoint(std::min(a.x, b.x), std::min(a.y, b.y)), QPoint(std::max(a.x, b.x), std::max(a.y, b.y)));
  m_frameDrawn = true;
  // Remembers the rectangle just drawn, which IdleRefresh compares with the view's window. If the
  // view has moved since m_frameRect was stored, that comparison brings another update.
  m_lastFrameRect = m_frameRect;
  m_frameRect = m_view.GetWorldWindow();
  m_picture->update();
}

// Paints from stored state only and starts no drawing of the document, so a repaint stays cheap.
// The frame, the cross and the hint are laid over the image without changing it.
void CZoomBirdsEyeDialog::PaintPicture(QWidget& picture) {
  QPainter painter(&picture);
  const Settings& values = *GetSettingValues();
  // Before the first picture exists the area must still be filled, because the widget is opaque
  // and Qt does not erase it.
  if (m_image.isNull())
    painter.fillRect(picture.rect(), ToQColor(values.BackgroundColor));
  else
    painter.drawImage(0, 0, m_image);
  if (!m_magnify && m_frameDrawn) {
    // An overlay in place of the exclusive-or frame: the picture stays as drawn.
    QPen pen(kBirdsEyeFrameRed, 2);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // Moved in by one pixel on each side, so the pen of width 2 is not cut off at the picture's
    // border. A frame only a pixel or two wide turns inside out by this, which normalized()
    // repairs.
    painter.drawRect(m_frameDevice.adjusted(1, 1, -1, -1).normalized());
  }
  if (m_magnify) {
    const COLORREF cross = ContrastColor(values.CursorColor, 0);
    painter.setPen(QPen(ToQColor(cross), 1));
    // The magnified rectangle is centred on m_magnifyCentre, so the middle of the picture marks
    // the point under the cursor.
    const QPoint c(picture.width() / 2, picture.height() / 2);
    painter.drawLine(c.x() - 32, c.y(), c.x() + 32, c.y());
    painter.drawLine(c.x(), c.y() - 32, c.x(), c.y() + 32);
    if (m_hintShown) {
      const QRect band(0, 0, picture.width(), m_stripHeight);
      painter.fillRect(band, kMagnifyHintBand);
      QFont font = this->font();
      font.setPixelSize(12);
      painter.setFont(font);
      painter.setPen(Qt::black);
      painter.drawText(band.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, m_hintText);
    }
  }
}

// Centres the drawing view on the clicked point and keeps its size. For a window from 0 to 100 and
// a click at x 80, dx is 30 and the new window runs from 30 to 130.
void CZoomBirdsEyeDialog::PanDrawingView(const QPoint& picturePosition) {
  if (m_magnify)
    return;
  if (m_image.isNull())
    Redraw();
  SetupPictureTransform();
  const CFPoint centre = m_pictureWorld.DeviceToWorld({picturePosition.x(), picturePosition.y()});
  CFRect window = m_view.GetWorldWindow();
  const double dx = centre.x - window.CenterPoint().x;
  const double dy = centre.y - window.CenterPoint().y;
  window.left += dx;
  window.right += dx;
  window.bottom += dy;
  window.top += dy;
  m_view.SetWorldWindow(window, ViewWindow::kRepaint);
  // Read back from the view instead of using the computed rectangle, so the frame shows the window
  // the view really has.
  m_frameRect = m_view.GetWorldWindow();
  UpdateViewFrame();
}

// Runs after each paint of the view. It redraws the whole picture when the drawing has changed and
// otherwise only moves the frame.
void CZoomBirdsEyeDialog::IdleRefresh() {
  if (m_magnify)
    return;
  if (DrawingKey() != m_drawingKey)
    m_stale = true;
  if (m_stale) {
    // While the left button is held, as during a pan, the slow redraw is put off. The stale mark
    // stays set, so a later call does it.
    if (!(QGuiApplication::mouseButtons() & Qt::LeftButton))
      Redraw();
    return;
  }
  const CFRect window = m_view.GetWorldWindow();
  // The second test covers a picture whose frame is still hidden, even if the view has not moved.
  if (!(window == m_lastFrameRect) || !m_frameDrawn) {
    m_frameRect = window;
    UpdateViewFrame();
  }
}

CFPoint CZoomBirdsEyeDialog::ViewPixelToWorld(const QPointF& pixel) const {
  // The view's window is fitted to its client area, so the shares match.
  const CFRect window = m_view.GetWorldWindow();
  // The minimum of 1 prevents a division by zero when the view has no size.
  const double w = m_viewWidget ? std::max(1, m_viewWidget->width()) : 1;
  const double h = m_viewWidget ? std::max(1, m_viewWidget->height()) : 1;
  // Pixel y runs down and world y runs up, so the vertical share is taken from the top. With a
  // window of 200 by 100 units from the origin and a view of 400 by 200 pixels, pixel (100, 50)
  // gives (50, 75).
  return {window.left + pixel.x() / w * window.Width(), window.top - pixel.y() / h * window.Height()};
}

// Each call draws the magnified picture anew, so it costs a full pass over the document's objects.
// In birds-eye mode it does nothing.
void CZoomBirdsEyeDialog::FollowCursor(const CFPoint& point) {
  if (!m_magnify)
    return;
  m_magnifyCentre = point;
  Redraw();
}

void CZoomBirdsEyeDialog::MagnifierWheel(int delta) {
  if (!m_magnify)
    return;
  Settings& settings = *GetSettingValues();
  if (settings.ZGDynamicZoom) {
    m_promptText.clear();
    // The two steps undo each other, as 0.8 times 1.25 is 1. A delta of zero counts as a turn
    // down.
    m_magnifyFactor *= delta < 1 ? 0.8 : 1.25;
  } else {
    // A turn up lowers the scale by 6 and so magnifies more; a turn down raises it by 6. From 1
    // the first step down goes to 6 and not to 7, so the scales run 1, 6, 12, 18. On the way back
    // 6 - 6 = 0 is raised to 1, which also keeps the scale above zero.
    double n = settings.ZGFixedZoomScale;
    if (delta >= 1)
      n -= 6.0;
    else
      n = n == 1.0 ? 6.0 : n + 6.0;
    if (n <= 0.0)
      n = 1.0;
    settings.ZGFixedZoomScale = n;
    m_promptText = QString::asprintf("Zoom Magnify: Zoom Fixed at 1 : %1.4lf", n);
  }
  Redraw();
}

// Gives the drawing view the rectangle last computed by RedrawMagnify. An empty one is refused,
// and the view then keeps its window.
void CZoomBirdsEyeDialog::TransferMagnifyZoom() {
  if (m_magnify && !m_magnifiedRect.IsEmpty())
    m_view.SetWorldWindow(m_magnifiedRect, ViewWindow::kRepaint);
}

// Switches between dynamic and fixed zoom and returns the text for the prompt. In birds-eye mode
// nothing changes and the text is empty.
QString CZoomBirdsEyeDialog::ToggleFixedZoom() {
  if (!m_magnify)
    return {};
  Settings& settings = *GetSettingValues();
  settings.ZGDynamicZoom = settings.ZGDynamicZoom ? 0 : 1;
  m_promptText = settings.ZGDynamicZoom
                     ? QStringLiteral("Zoom Magnify: Dynamic Zoom is ON")
                     : QString::asprintf("Zoom Magnify: Zoom Fixed at 1 : %1.4lf", settings.ZGFixedZoomScale);
  Redraw();
  return m_promptText;
}

// Sets only the state. The band appears when the caller redraws and PaintPicture runs.
void CZoomBirdsEyeDialog::ShowHint(const QString& text) {
  m_hintShown = true;
  m_hintText = text;
}

// Each case stops its timer first, so it acts once for each start. The hints form a chain in which
// each case shows its text and starts the next timer for five seconds.
void CZoomBirdsEyeDialog::OnTimer(int id) {
  switch (id) {
    // The retry of a Redraw that found a picture in progress. If one is still being drawn, Redraw
    // starts the timer again.
    case kRedrawTimer:
      StopTimer(id);
      Redraw();
      return;
    case 1:
      StopTimer(id);
      ShowHint(QStringLiteral("Ctrl+Scroll changes magnify zoom"));
      StartTimer(2, 5000);
      Redraw();
      return;
    case 2:
      StopTimer(id);
      ShowHint(QStringLiteral("[Z1] transfers magnify zoom to drawing"));
      StartTimer(3, 5000);
      Redraw();
      return;
    case 3:
      StopTimer(id);
      ShowHint(QStringLiteral("RClick here for menu"));
      StartTimer(4, 5000);
      Redraw();
      return;
    case kLastHintTimer:
      StopTimer(id);
      m_hintShown = false;
      return;
    case kFrameTimer:
      StopTimer(id);
      UpdateViewFrame();
      return;
    default:
      CDialogEx::OnTimer(id);
  }
}

bool CZoomBirdsEyeDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_viewWidget && event->type() == QEvent::Paint) {
    // After the view's paint: the picture or the frame catches up.
    QMetaObject::invokeMethod(this, &CZoomBirdsEyeDialog::IdleRefresh, Qt::QueuedConnection);
    // The event is passed on so that the view paints itself as usual.
    return false;
  }
  if (watched == m_viewWidget && m_magnify) {
    if (event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonPress) {
      const QPointF p = static_cast<QMouseEvent*>(event)->position();
      // The cursor's place in the view becomes the magnifier's centre. Returning false leaves the
      // move or press to the view, so commands keep working while the magnifier is open.
      FollowCursor(ViewPixelToWorld(p));
      return false;
    }
    if (event->type() == QEvent::Wheel) {
      auto* wheel = static_cast<QWheelEvent*>(event);
      if (wheel->modifiers() & Qt::ControlModifier) {
        MagnifierWheel(wheel->angleDelta().y());
        // Ctrl with the wheel is taken from the view, so one turn does not change both the
        // magnifier and the view. A plain wheel turn passes through.
        return true;
      }
    }
  }
  // Presses and moves are used up here and do not travel on to the dialog. Otherwise its
  // mousePressEvent would take a press on the picture for the start of a window move.
  if (watched == m_picture) {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
        OnPictureMouse(static_cast<QMouseEvent*>(event), true);
        return true;
      case QEvent::MouseMove:
        OnPictureMouse(static_cast<QMouseEvent*>(event), false);
        return true;
      default:
        break;
    }
  }
  return CDialogEx::eventFilter(watched, event);
}

void CZoomBirdsEyeDialog::OnPictureMouse(QMouseEvent* event, bool press) {
  const QPoint p = event->position().toPoint();
  if (press && event->button() == Qt::RightButton) {
    if (m_magnify)
      ShowMagnifyMenu(event->globalPosition().toPoint());
    return;
  }
  if (press && event->button() == Qt::LeftButton) {
    // The press is the starting point for measuring the drag in the moves that follow.
    m_lastMouse = p;
    PanDrawingView(p);
    return;
  }
  // The left button must be the only one held, so a drag with a second button down does not pan.
  if (!press && event->buttons() == Qt::LeftButton) {
    // Only moves of at least 3 pixels pan, so a jittery hand does not redraw.
    if (std::abs(p.x() - m_lastMouse.x()) >= 3 || std::abs(p.y() - m_lastMouse.y()) >= 3) {
      m_lastMouse = p;
      PanDrawingView(p);
    }
  }
}

void CZoomBirdsEyeDialog::mousePressEvent(QMouseEvent* event) {
  // Presses outside the picture (the grip strip) move the window.
  if (event->button() == Qt::LeftButton) {
    m_movingWindow = true;
    // Keeps the distance from the window's corner to the cursor, so the window does not jump when
    // the move begins. With the corner at (100, 50) and a press at (105, 70) it is (5, 20), and a
    // cursor at (205, 170) puts the corner at (200, 150).
    m_gripPress = event->globalPosition().toPoint() - frameGeometry().topLeft();
  }
  CDialogEx::mousePressEvent(event);
}

void CZoomBirdsEyeDialog::mouseMoveEvent(QMouseEvent* event) {
  if (m_movingWindow && (event->buttons() & Qt::LeftButton))
    move(event->globalPosition().toPoint() - m_gripPress);
  CDialogEx::mouseMoveEvent(event);
}

void CZoomBirdsEyeDialog::mouseReleaseEvent(QMouseEvent* event) {
  m_movingWindow = false;
  CDialogEx::mouseReleaseEvent(event);
}

void CZoomBirdsEyeDialog::ShowMagnifyMenu(const QPoint& globalPosition) {
  QMenu menu(this);
  QAction* settings = menu.addAction(QStringLiteral("Settings..."));
  // A menu closed without a choice returns null, which is not equal to the action, so nothing
  // opens.
  if (menu.exec(globalPosition) == settings)
    OpenMagnifySettings();
}

// The controls work on their own copies, and the settings are written only when OK passes its
// checks. Cancel therefore leaves the zoom as it was.
void CZoomBirdsEyeDialog::OpenMagnifySettings() {
  Settings& settings = *GetSettingValues();
  QDialog dialog(this);
  dialog.setWindowTitle(QStringLiteral("Zoom Magnify Settings"));
  auto* dynamic = new QRadioButton(QStringLiteral("Dynamic"), &dialog);
  auto* fixed = new QRadioButton(QStringLiteral("Fixed scale"), &dialog);
  auto* scale = new QLineEdit(QString::number(settings.ZGFixedZoomScale, 'g', 12), &dialog);
  (settings.ZGDynamicZoom ? dynamic : fixed)->setChecked(true);
  scale->setEnabled(!settings.ZGDynamicZoom);
  // The scale can be edited only in fixed mode. The line before sets the same state for the start,
  // because this connection hears only later changes.
  connect(fixed, &QRadioButton::toggled, scale, &QLineEdit::setEnabled);
  auto* form = new QFormLayout;
  form->addRow(dynamic);
  form->addRow(fixed);
  form->addRow(QStringLiteral("1 : "), scale);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addLayout(form);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  connect(buttons, &QDialogButtonBox::accepted, &dialog, [&] {
    bool ok = false;
    // Read with the C locale, so the decimal sign is a point on each system and matches the text
    // QString::number put into the field.
    const double value = QLocale::c().toDouble(scale->text().trimmed(), &ok);
    // A bad number stops OK only in fixed mode and leaves the dialog open for a correction. In
    // dynamic mode it is ignored below and the old scale stays. A negative scale is accepted, and
    // RedrawMagnify uses its absolute value.
    if (fixed->isChecked() && (!ok || value == 0.0 || !std::isfinite(value))) {
      tv::MessageBox(QStringLiteral("Please enter a non-zero number."), MB_OK | MB_ICONEXCLAMATION);
      scale->setFocus();
      scale->selectAll();
      return;
    }
    if (ok && value != 0.0 && std::isfinite(value))
      settings.ZGFixedZoomScale = value;
    settings.ZGDynamicZoom = dynamic->isChecked() ? 1 : 0;
    dialog.accept();
  });
  if (dialog.exec() == QDialog::Accepted)
    Redraw();
}

// ---- Program-wide

CZoomBirdsEyeDialog* GetBirdsEyeWindow() {
  return SingleWindow();
}

// Without a window the command opens one in its mode. If the open window is already in that mode
// the command closes it, and if it is in the other mode the window stays and switches.
void ToggleBirdsEyeWindow(bool magnifyCommand, ViewWindow& view, QWidget* viewWidget,
                          DrawingDocument* document, QWidget* parent,
                          CZoomBirdsEyeDialog::PreviewSource previews) {
  CZoomBirdsEyeDialog*& window = SingleWindow();
  const auto close = [&window] {
    // The placement has to be saved while the window still exists. The window variable refers to
    // the shared slot, so clearing it here is seen by all the functions below.
    window->SavePlacement(CZoomBirdsEyeDialog::kPlacementKey);
    delete window;
    window = nullptr;
  };
  if (!window) {
    window = new CZoomBirdsEyeDialog(view, viewWidget, document, magnifyCommand, parent);
    // The constructor has already drawn once without the previews. They can appear from the next
    // redraw on.
    window->SetPreviewSource(std::move(previews));
    window->show();
  } else if (window->IsMagnify() == magnifyCommand) {
    close();
  } else {
    // The source is replaced before SetMagnify, whose redraw already uses it.
    window->SetPreviewSource(std::move(previews));
    window->SetMagnify(magnifyCommand);
  }
  const bool open = window != nullptr;
  // Each command writes only its own registry value. The test of open comes first, because the
  // window pointer is null after a close.
  if (magnifyCommand)
    WriteRegKeyInt(QStringLiteral("MagnifyBirdseye"), open && window->IsMagnify() ? 1 : 0);
  else
    WriteRegKeyInt(QStringLiteral("ZoomBirdseye"), open ? 1 : 0);
}

// Both values are cleared and then the one for the open mode is set to 1, so at most one stays
// set. This differs from reject, which leaves both at 0.
void CloseBirdsEye() {
  WriteRegKeyInt(QStringLiteral("MagnifyBirdseye"), 0);
  WriteRegKeyInt(QStringLiteral("ZoomBirdseye"), 0);
  CZoomBirdsEyeDialog*& window = SingleWindow();
  if (!window)
    return;
  WriteRegKeyInt(window->IsMagnify() ? QStringLiteral("MagnifyBirdseye") : QStringLiteral("ZoomBirdseye"), 1);
  window->SavePlacement(CZoomBirdsEyeDialog::kPlacementKey);
  // The window is destroyed at once and not through deleteLater, so this must not be called from
  // one of the window's own event handlers.
  delete window;
  window = nullptr;
}

// Only sets the mark. The picture is drawn again when IdleRefresh next finds it.
void MarkBirdsEyeStale() {
  if (CZoomBirdsEyeDialog* window = SingleWindow())
    window->MarkStale();
}

// Does nothing when no window is open, as with the other functions here, so callers need not test
// for one.
void IdleRefreshBirdsEye() {
  if (CZoomBirdsEyeDialog* window = SingleWindow())
    window->IdleRefresh();
}

// The point is in world units. A window in birds-eye mode ignores it.
void MagnifierFollowCursor(const CFPoint& point) {
  if (CZoomBirdsEyeDialog* window = SingleWindow())
    window->FollowCursor(point);
}

// Takes the wheel's delta, of which only the direction counts: 1 or more magnifies further,
// anything less magnifies less.
void MagnifierWheel(int delta) {
  if (CZoomBirdsEyeDialog* window = SingleWindow())
    window->MagnifierWheel(delta);
}
