// Where the sheet of paper lies over the drawing: printable size from paper
// and margins, the printed area for an origin and scale, fit, centring, the
// rotation of the printed objects and the device rectangle of a page.
#pragma once

#include "geometry/CFPoint.h"
#include "geometry/CFRect.h"
#include "geometry/CFTransform.h"
#include "platform/DeviceContext.h"

// Paper margins in inches, one per side.
struct PrintMargins {
  double left = 0.0;
  double top = 0.0;
  double right = 0.0;
  double bottom = 0.0;
  friend bool operator==(const PrintMargins&, const PrintMargins&) = default;
};

// Paper lengths are inches, drawing lengths drawing units; the scale is
// drawing units per paper inch.
class CPrintPlacement {
public:
  // Stands in for a zero printable size when fitting.
  static constexpr CFPoint kFallbackPrintable{8.0, 10.5};

  void SetPage(const CFPoint& paperSize, const PrintMargins& margins);
  [[nodiscard]] CFPoint GetPaperSize() const { return m_paper; }
  [[nodiscard]] const PrintMargins& GetMargins() const { return m_margins; }
  // Paper less the margins; never negative.
  [[nodiscard]] CFPoint GetPrintableSize() const { return m_printable; }

  // Non-positive or non-finite scales are refused (false, nothing changes);
  // the paper is placed again at its origin.
  bool SetPrintScale(double scale);
  [[nodiscard]] double GetPrintScale() const { return m_scale; }

  // Origin is the lower-left corner of the printable area.
  void PlacePaper(const CFPoint& origin);
  [[nodiscard]] CFPoint GetOrigin() const { return m_origin; }
  // Origin to origin + printable size x scale.
  [[nodiscard]] CFRect GetPrintedArea() const { return m_printed; }
  // The printed area grown by the margins x scale.
  [[nodiscard]] CFRect GetPaperRect() const { return m_paperRect; }

  // The larger quotient of extents over printable size becomes the scale,
  // then the paper is centred; false when the extents give no scale.
  bool FitToPaper(const CFRect& extents);
  void CenterOnPaper(const CFRect& extents);

  // Rotation of the printed objects by minus angle (radians) about the
  // lower-left corner of the extents; off gives the identity.
  void SetRotation(bool on, double angle, const CFRect& extents);
  [[nodiscard]] const CFTransform& GetRotation() const { return m_rotation; }
  [[nodiscard]] bool IsRotated() const { return m_rotated; }
  // Extents after the rotation (their bounding box).
  [[nodiscard]] CFRect RotatedExtents(const CFRect& extents) const;

  // The printable area on a page device: margins times the resolution less
  // the device's physical offsets (device pixels).
  [[nodiscard]] RECT DeviceRect(double dpiX, double dpiY, int offsetX, int offsetY) const;

private:
  CFPoint m_paper;
  PrintMargins m_margins;
  CFPoint m_printable;
  double m_scale = 1.0;
  CFPoint m_origin;
  CFRect m_printed;
  CFRect m_paperRect;
  CFTransform m_rotation;
  bool m_rotated = false;
};
