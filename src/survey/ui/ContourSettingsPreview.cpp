// The contour settings dialog's preview: three closed sample rings made
// contours with the values being edited, fitted into the preview pane, and
// the distance picked there with two clicks.
#include "survey/ui/CContourSettingsDlg.h"

#include "config/LengthUnits.h"
#include "config/Palette.h"
#include "config/TempSaver.h"
#include "display/CViewWorld.h"
#include "display/CWorldDC.h"
#include "entities/CComplexCurve.h"
#include "entities/ContourAttributes.h"
#include "entities/ContourCurves.h"
#include "entities/DrawObjectArray.h"
#include "geometry/CFTransform.h"
#include "platform/DeviceContext.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

#include <cmath>

#include <array>

namespace {

using Ring = std::array<CFPoint, 7>;

// The sample rings (the first vertex is repeated at the end when built).
const Ring kRings[3] = {
    Ring{CFPoint{1.8787, 1.111}, CFPoint{0.8875, 0.9228}, CFPoint{0.5697, 1.7091}, CFPoint{1.1095, 2.5788},
         CFPoint{2.7448, 2.7921}, CFPoint{3.6269, 1.7426}, CFPoint{3.0121, 0.5213}},
    Ring{CFPoint{0.96, 1.7019}, CFPoint{1.2669, 2.3869}, CFPoint{2.5049, 2.5484}, CFPoint{3.1944, 1.7044},
         CFPoint{2.9368, 0.9814}, CFPoint{2.0031, 1.5002}, CFPoint{1.11, 1.3306}},
    Ring{CFPoint{1.2415, 1.6966}, CFPoint{1.4441, 2.1488}, CFPoint{2.3955, 2.2728}, CFPoint{2.8823, 1.6769},
         CFPoint{2.7905, 1.5125}, CFPoint{2.0928, 1.7809}, CFPoint{1.2705, 1.6248}},
};

}  // namespace

// Ring levels follow the edited intervals. With an interval of 2 and a major interval of 10 they
// are 2, 4 and 20; with major contours off the third becomes 3 × 2 = 6. Only that third ring can
// take the major colour and width.
void CContourSettingsDlg::BuildPreview(CDrawObjectArray& curves) {
  ContourAttributes labels;
  MakeAttributes(labels);
  const double levels[3] = {m_interval, 2.0 * m_interval, m_major ? 2.0 * m_majorInterval : 3.0 * m_interval};
  auto makeRing = [&](int ring, double scale) {
    std::vector<CFPoint> points(kRings[ring].begin(), kRings[ring].end());
    // The first vertex is repeated to close the ring. Scaling is about the origin and so moves the
    // ring as well, which does no harm because the view is fitted to the resulting extents.
    points.push_back(points.front());
    for (CFPoint& point : points)
      point = CFPoint{point.x * scale, point.y * scale};
    const bool major = ring == 2 && m_major;
    auto curve =
        std::make_unique<CComplexCurve>(points, m_layer, ColorIndexToRGB(major ? m_majorColor : m_color),
                                        major ? m_majorWidth : m_width, m_lineType);
    curve->SetCurveFit(1, levels[ring], m_curve, m_tension, &labels);
    return curve;
  };
  double scale = 1.0;
  // Ring 0 is built once at scale 1 just to measure it. If its length is 10 and the surface
  // extents are 300 by 200, the scale is 500 / 10 = 50, so that ring ends up about as long as
  // width plus height. Empty extents leave the scale at 1.
  if (m_labelled) {
    // Labels are sized for the faces: the rings grow to the extents' size.
    const double length = makeRing(0, 1.0)->GetLength();
    const double size = m_extents.Width() + m_extents.Height();
    if (length > 0.0 && size > 0.0)
      scale = size / length;
  }
  for (int ring = 0; ring < 3; ++ring)
    curves.Add(makeRing(ring, scale));
}

// Draws with a trial tension without keeping it: the saver takes the old value before the
// assignment and puts it back when the function ends.
void CContourSettingsDlg::RedrawPreview(double tension) {
  const CTemp::Saver<double> kept(&m_tension);
  m_tension = tension;
  RedrawPreview();
}

void CContourSettingsDlg::RedrawPreview() {
  CDrawObjectArray curves;
  BuildPreview(curves);
  const QSize size = m_preview->contentsRect().size();
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  CFRect extents;
  // The first box is taken as it is, so the union starts from a real ring and not from a default
  // rectangle.
  bool first = true;
  for (qsizetype i = 0; i < curves.GetSize(); ++i) {
    CFRect box;
    curves[i]->GetExtentsXf(box, CFTransform());
    if (first)
      extents = box;
    else
      extents.UnionRect(box);
    first = false;
  }
  // Without both a width and a height there is nothing to fit, and the pane stays white.
  if (!first && extents.Width() > 0.0 && extents.Height() > 0.0) {
    PainterDeviceContext output(image);
    CViewWorld world;
    world.SetDeviceRect(RECT{0, 0, size.width(), size.height()});
    world.SetMargin(1);
    world.SetWorldRect(extents);
    world.Fit();
    CWorldDC dc(output, world);
    for (qsizetype i = 0; i < curves.GetSize(); ++i)
      curves[i]->DrawUnclipped(&dc, CFTransform(), 0, 0);
    // Kept for PickedDistance, which turns pixels back into drawing units. At 50 pixels per unit
    // the value is 0.02.
    m_previewUnitsPerPixel = world.GetPixelsPerUnitX() > 0.0 ? 1.0 / world.GetPixelsPerUnitX() : 0.0;
  }
  // This copy stays free of the rubber line, so each mouse move can start from a clean picture
  // instead of drawing over the previous line.
  m_previewImage = std::make_unique<QImage>(image);
  m_preview->setPixmap(QPixmap::fromImage(image));
}

// The button id doubles as the state: 0 means that no pick is under way. Resetting the click count
// makes a second arming start over from the first point.
void CContourSettingsDlg::ArmDistancePick(int button) {
  m_pickTarget = button;
  m_pickClicks = 0;
  m_preview->setCursor(Qt::CrossCursor);
  UpdateStatus();
}

// An offset of 30 by 40 pixels is 50 pixels long; at 0.02 units per pixel that gives a distance of
// 1.0.
double CContourSettingsDlg::PickedDistance() const {
  const QPoint d = m_pickCurrent - m_pickStart;
  return std::hypot(double(d.x()), double(d.y())) * m_previewUnitsPerPixel;
}

// Returns true just for events the pick has used: the two left clicks and the moves between them.
// Anything else gives false and leaves the pick's state alone.
bool CContourSettingsDlg::OnPreviewMouse(QEvent* event) {
  if (m_pickTarget == 0)
    return false;
  const bool press = event->type() == QEvent::MouseButtonPress;
  if (!press && event->type() != QEvent::MouseMove)
    return false;
  const auto* mouse = static_cast<QMouseEvent*>(event);
  if (press && mouse->button() != Qt::LeftButton)
    return false;
  // Mouse positions are relative to the label, but the picture starts at its contents rectangle.
  // Without the subtraction, a frame or margin would shift the rubber line.
  const QPoint at = mouse->position().toPoint() - m_preview->contentsRect().topLeft();
  if (!press) {
    if (m_pickClicks != 1)
      return false;
    m_pickCurrent = at;
    // The rubber line over the picture, redrawn from the kept one at each move.
    if (m_previewImage) {
      QImage image = *m_previewImage;
      QPainter painter(&image);
      painter.setPen(Qt::red);
      painter.drawLine(m_pickStart, m_pickCurrent);
      painter.end();
      m_preview->setPixmap(QPixmap::fromImage(image));
    }
    UpdateStatus();
    return true;
  }
  // Start and current point are set equal, so the distance begins at zero. Qt reports moves
  // without a pressed button only while mouse tracking is on, and the rubber line needs those.
  if (m_pickClicks == 0) {
    m_pickClicks = 1;
    m_pickStart = m_pickCurrent = at;
    m_preview->setMouseTracking(true);
    UpdateStatus();
    return true;
  }
  m_pickCurrent = at;
  const QString distance = QString::number(PickedDistance(), 'g', 12);
  // The armed button chooses the field: 468 fills 1229, any other id fills 1243. Qt does not emit
  // textEdited when text is set from code, so the signal is sent by hand to make its listeners
  // treat the distance as typed.
  if (m_pickTarget == 468) {
    SetItemText(1229, distance);
    emit static_cast<QLineEdit*>(Item(1229))->textEdited(distance);
  } else {
    SetItemText(1243, distance);
    emit static_cast<QLineEdit*>(Item(1243))->textEdited(distance);
  }
  // The pick is fully disarmed before Apply runs, so Apply already finds no pick pending.
  m_pickTarget = 0;
  m_pickClicks = 0;
  m_preview->setMouseTracking(false);
  m_preview->unsetCursor();
  Apply();
  return true;
}

// Returns what the pane shows at the moment, including a rubber line if a pick is half done, or a
// null image when nothing has been drawn yet.
QImage CContourSettingsDlg::PreviewImage() const {
  const QPixmap pixmap = m_preview->pixmap();
  return pixmap.isNull() ? QImage() : pixmap.toImage();
}
