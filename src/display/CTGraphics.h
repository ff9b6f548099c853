// Anti-aliased lines, elliptical arcs and rounded rectangles in one colour,
// drawn by reading each touched pixel of an image and writing a blend of it
// and the colour (Wu's line algorithm). Meant for small shapes such as the
// border of a pop-up notice; coordinates are pixels with y pointing down.
#pragma once

#include "platform/ColorRef.h"

class QImage;

class CTGraphics {
public:
  virtual ~CTGraphics() = default;

  // Both end points get the full colour; the pixels between share the
  // colour between the two pixels either side of the exact line.
  void DrawLine(QImage& image, int x1, int y1, int x2, int y2, COLORREF color) const;
  // Angles in degrees, 0 at the right of the ellipse and growing clockwise
  // on the screen (90 is the bottom point).
  void DrawArc(QImage& image, int left, int top, int right, int bottom, float startAngle,
               float endAngle, COLORREF color) const;
  // Nothing is drawn when the box is narrower or lower than the corners.
  void DrawRoundRect(QImage& image, int left, int top, int right, int bottom, int cornerWidth,
                     int cornerHeight, COLORREF color) const;

  // new = int(w x colour) + int((1 - w) x old) per channel; pixels outside
  // the image are left alone.
  static void BlendPixel(QImage& image, int x, int y, COLORREF color, float weight);

private:
  void DrawArcPiece(QImage& image, int left, int top, int right, int bottom, float a1, float a2,
                    COLORREF color) const;
};
