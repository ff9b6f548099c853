// The preview pane: fitting objects into a picture, drawing them through the
// document's drawing loop, image files and the 8-bit cached bitmap.
#include "controls/CPreview.h"

#include "app/DrawParams.h"
#include "app/DrawingDocument.h"
#include "config/Settings.h"
#include "config/Palette.h"
#include "config/TempSaver.h"
#include "display/CViewWorld.h"
#include "display/CWorldDC.h"
#include "entities/DrawObjectArray.h"
#include "geometry/CFTransform.h"
#include "platform/DeviceContext.h"
#include "platform/Windows1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>

#include <cstdlib>

namespace {

// Renders drawing objects or an image file into a QImage held by a small widget, which paints that
// image unscaled. A request for objects takes the image at the widget's current size, fills it,
// fits the objects' extents to it with a fresh view and runs the document's drawing loop on a
// device context over the image; update() then schedules the repaint. A busy flag spans the
// drawing, so a request that arrives meanwhile is refused. The finished picture can be written out
// as a 256-colour BMP.
QColor PreviewColour(COLORREF color) {
  return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

// Busy for one drawing; put back on every way out.
class PreviewBusyScope {
public:
  explicit PreviewBusyScope(bool& busy) : m_busy(busy) { m_busy = true; }
  ~PreviewBusyScope() { m_busy = false; }
  PreviewBusyScope(const PreviewBusyScope&) = delete;
  PreviewBusyScope& operator=(const PreviewBusyScope&) = delete;

private:
  bool& m_busy;
};

}  // namespace

// ---- CPreviewWindow

CPreviewWindow::CPreviewWindow(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

// Allocates only when the widget's size has changed. The new pixels are then undefined, so whoever
// draws has to cover them. A widget of zero width or height still gets a 1 by 1 image, because
// QPainter cannot paint on a null one.
QImage& CPreviewWindow::Picture() {
  const QSize size = this->size().expandedTo(QSize(1, 1));
  if (m_picture.size() != size)
    m_picture = QImage(size, QImage::Format_RGB32);
  return m_picture;
}

void CPreviewWindow::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  if (m_picture.isNull())
    painter.fillRect(rect(), palette().color(QPalette::Window));
  else
    painter.drawImage(0, 0, m_picture);
}

// ---- CPreview

CPreview::CPreview(DrawingDocument& document) : m_document(document) {
  // The setting is read once here; a later change does not reach an existing preview. Colour index
  // 15, for example, keeps the configured colour, while index 7 gives RGB(0xC0, 0xC0, 0xC0).
  const COLORREF configured = GetSettingValues()->BackgroundColor;
  const int number = RGBToColorIndex(configured);
  m_background =
      (number == 0 || number == 15 || number == 16 || number == 17) ? configured : RGB(0xC0, 0xC0, 0xC0);
}

CPreview::~CPreview() = default;

void CPreview::Clear(QImage& picture) const {
  picture.fill(PreviewColour(m_background));
}

void CPreview::Clear(CPreviewWindow& window) const {
  Clear(window.Picture());
  window.update();
}

CViewWorld CPreview::ViewFor(QSize size, const CDrawObjectPtrArray& objects, int flags) const {
  CFRect extents = DrawingDocument::GetObjectsExtents(objects);
  // Extents 100 wide are asked to grow to 105 without flags, 115 with kPreviewGrey and 175 with
  // kPreviewGrey and kPreviewWide. kPreviewWide alone leaves 1.05. Empty extents are passed on
  // unscaled.
  double factor = 1.05;
  if (flags & kPreviewGrey)
    factor = (flags & kPreviewWide) ? 1.75 : 1.15;
  if (!extents.IsEmpty())
    extents.ScaleAboutCenter(factor);
  CViewWorld view;
  view.SetDeviceRect(RECT{0, 0, size.width(), size.height()});
  view.SetMargin(1);
  view.SetWorldRect(extents);
  // Has to follow the device and world rectangles, since it converts through the mapping they
  // define. The clip is the whole picture, not just the extents of the objects.
  view.SetClipRect(view.DeviceRectToWorld(RECT{0, 0, size.width(), size.height()}));
  return view;
}

// Rebuilds the view instead of remembering the last one, so size, objects and flags must be those
// of the drawing on show, or the point belongs to another mapping.
CFPoint CPreview::WorldPointOf(QSize size, const CDrawObjectPtrArray& objects, QPoint device,
                               int flags) const {
  const CViewWorld view = ViewFor(size, objects, flags);
  return view.DeviceToWorld(POINT{device.x(), device.y()});
}

bool CPreview::DrawObjects(QImage& picture, const CDrawObjectPtrArray& objects, int flags) {
  if (m_busy) {
    // A second request while drawing cancels rather than queues.
    m_busy = false;
    // Stays set until the next accepted drawing begins, so it can still be asked for after the
    // drawing has ended.
    m_interrupted = true;
    return false;
  }
  if (picture.isNull())
    return false;
  const PreviewBusyScope busy(m_busy);
  if (picture.format() != QImage::Format_RGB32)
    picture = picture.convertToFormat(QImage::Format_RGB32);
  picture.fill(PreviewColour((flags & kPreviewGrey) ? RGB(0xC0, 0xC0, 0xC0) : m_background));
  CViewWorld view = ViewFor(picture.size(), objects, flags);
  // Declared before dc, which draws through it, so that it is destroyed after dc.
  PainterDeviceContext output(picture);
  CWorldDC dc(output, view);
  DrawParams params(m_document);
  params.showReferencePoints = (flags & kPreviewReferencePoints) ? 1 : 0;
  Settings& settings = *GetSettingValues();
  // Both savers are made before the assignments below, while the shared settings still hold the
  // caller's values.
  const CTemp::Saver<int> linetypes(&settings.DisableLT);
  const CTemp::Saver<int> exclusiveOr(&settings.DisplayXOR);
  settings.DisableLT = 0;
  settings.DisplayXOR = 1;
  m_interrupted = false;
  m_document.DrawObjects(objects, dc, &GetIdentityMatrix(), params);
  return true;
}

bool CPreview::DrawObjectsPreview(CPreviewWindow& window, const CDrawObjectPtrArray& objects, int flags) {
  const bool drawn = DrawObjects(window.Picture(), objects, flags);
  window.update();
  return drawn;
}

bool CPreview::DrawObjectPreview(CPreviewWindow& window, CDrawObject& object, int flags) {
  const CDrawObjectPtrArray single(&object);
  return DrawObjectsPreview(window, single, flags);
}

bool CPreview::DrawFilePreview(CPreviewWindow& window, const CDrawObjectPtrArray& objects,
                               const QString& bitmapPath, int flags) {
  const QFileInfo info(bitmapPath);
  // Only the last extension is replaced: "parts/valve.v2.png" becomes "parts/valve.v2.bmp". The
  // result reports the drawing alone; the error text of the save is not passed on.
  const QString path = info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".bmp");
  const bool drawn = DrawObjectsPreview(window, objects, flags);
  if (drawn)
    SaveWindowBitmap(window.Picture(), path);
  return drawn;
}

bool CPreview::DrawImageFile(CPreviewWindow& window, const QString& path) const {
  QImageReader reader(path);
  const QImage image = reader.read();
  if (image.isNull())
    return false;
  QImage& picture = window.Picture();
  {
    // The block ends the painter before the picture is used again. The image is stretched to the
    // full rectangle without keeping its proportions.
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(picture.rect(), image);
  }
  window.update();
  // The image has been drawn whichever way this goes. A 200 by 150 image in a 205 by 141 window
  // differs by 5 and 9 and gives true; a difference of exactly 10 gives false.
  return std::abs(image.width() - picture.width()) < 10 && std::abs(image.height() - picture.height()) < 10;
}

QString CPreview::SaveWindowBitmap(const QImage& picture, const QString& path) {
  if (picture.isNull())
    return QStringLiteral("Error saving file.");
  const QFileInfo info(path);
  if (!QDir().mkpath(info.absolutePath()))
    return QStringLiteral("Unable to create folder %1").arg(info.absolutePath());
  // 256 colours with a palette, as the cached previews are kept.
  const QImage indexed = picture.convertToFormat(QImage::Format_RGB888)
                             .convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
  // QSaveFile writes to a temporary file and replaces the target only in commit(), so a failed
  // write leaves an earlier bitmap as it was.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly))
    return QStringLiteral("Unable to write %1").arg(path);
  QImageWriter writer(&file, "bmp");
  if (!writer.write(indexed) || !file.commit())
    return QStringLiteral("Unable to write %1").arg(path);
  return {};
}

// The list is emptied before the file is opened, so a failure leaves no old lines in it. Blank
// lines count and are kept as empty strings.
bool CPreview::ReadFirstLines(const QString& path, QStringList& lines, int count) {
  lines.clear();
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return false;
  // Stored text: Windows-1252 with CR LF or LF line ends.
  while (lines.size() < count && !file.atEnd()) {
    // One read takes at most 65536 bytes; a longer line arrives as several entries, each counted.
    QByteArray line = file.readLine(1 << 16);
    while (line.endsWith('\n') || line.endsWith('\r'))
      line.chop(1);
    lines << Windows1252::Decode(line);
  }
  return true;
}
