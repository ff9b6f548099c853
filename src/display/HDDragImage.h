// The high-definition drag image: the dragged objects drawn once in their own
// colours and laid with a fixed opacity over a captured copy of the view's
// picture. Erasing copies the picture back, so nothing is drawn in
// exclusive-or and the drawing itself is never touched.
#pragma once

#include "geometry/CFPoint.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>

// What the image needs of the view it is shown on.
class HDDragSurface {
public:
  virtual ~HDDragSurface() = default;
  [[nodiscard]] virtual double ZoomScale() const = 0;
  [[nodiscard]] virtual CFPoint ViewCentre() const = 0;
  [[nodiscard]] virtual QPoint ToDevice(const CFPoint& point) const = 0;
  // The picture the window shows now.
  [[nodiscard]] virtual QImage CapturePicture() = 0;
  virtual void ShowPicture(const QImage& picture) = 0;
  // The window pixels the dragged objects' extents cover (reaching beyond the
  // window where they do); empty without objects.
  [[nodiscard]] virtual QRect ObjectsBox() const = 0;
  // The dragged objects where they lie, on an image of the background colour
  // that covers the window pixels of the area (its first pixel is the area's
  // top left). Drawing that has taken the time limit stops, and a crossed box
  // over the objects' extents stands for them.
  [[nodiscard]] virtual QImage RenderObjects(QColor background, const QRect& area,
                                             double timeLimitSeconds) = 0;
};

class HDDragImage {
public:
  // Density 1 draws the objects opaque, 10 nearly transparent.
  static constexpr int kMinDensity = 1;
  static constexpr int kMaxDensity = 10;
  // Pixels added round the objects' box, so that their outer pixels show.
  static constexpr int kObjectsMargin = 3;

  explicit HDDragImage(QColor background = Qt::black) : m_background(background) {}

  void SetBackground(QColor background);
  // Shows the objects shifted by the device offset from base to cursor; a
  // new image of them is drawn within the time limit.
  void Draw(HDDragSurface& surface, const CFPoint& base, const CFPoint& cursor, int density,
            double timeLimitSeconds);
  // Puts back the captured picture when the image is shown.
  void Erase(HDDragSurface& surface);
  // Drops the cached images; the next Draw captures and renders anew.
  void Reset();
  [[nodiscard]] bool IsShown() const { return m_shown; }

  // What the image of the objects covers: their box grown by the margin when
  // it lies within the window grown to three times its size about its
  // centre, so that all of them show wherever they are dragged; else the
  // window grown to twice its size, and objects beyond it are cut off.
  static QRect ImageArea(const QRect& objects, const QSize& window);
  // The opacity of the objects' pixels at a density (clamped to 1 to 10):
  // 255 at 1, (1 - density / 10) x 255 truncated from 2 to 9, 20 at 10.
  static int DensityAlpha(int density);
  // The rendered objects with that opacity; pixels of exactly the background
  // colour are transparent.
  static QImage ToRGBA(const QImage& objects, QColor background, int density);
  // The image blended over the picture at the offset by its alpha.
  static void Compose(QImage& picture, const QImage& objects, QPoint offset);

private:
  QColor m_background;
  QImage m_picture;
  QImage m_objects;
  double m_pictureZoom = 0.0;
  CFPoint m_pictureCentre;
  double m_objectsZoom = 0.0;
  int m_objectsDensity = 0;
  // A world point and where it lay on the device when the objects were rendered.
  CFPoint m_objectsAnchor;
  QPoint m_objectsAnchorDevice;
  // The window pixel of the objects' image's first pixel when it was rendered.
  QPoint m_objectsOrigin;
  bool m_shown = false;
};
