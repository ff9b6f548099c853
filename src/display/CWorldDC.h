// CWorldDC, the device context that draws in world units: an output device
// context coupled with a view transform, the selected pen, properties
// inherited by component members, output modes, the colour filter and markers.
#pragma once

#include "display/CViewWorld.h"
#include "geometry/CFPoint.h"
#include "geometry/CFRect.h"
#include "platform/ColorRef.h"
#include "platform/DeviceContext.h"

#include <QString>

#include <memory>
#include <span>
#include <vector>

class CFTransform;
class CDrawObjectPtrArray;
class LabelCrowding;

inline constexpr COLORREF kNoInheritedColor = 0x99999999u;

// Lives for one drawing pass; owns neither its output, its view nor any pen.
class CWorldDC {
public:
  // Clipping follows the output's clip box; markers are 3 device pixels at the
  // current zoom; the output's background becomes the BackgroundColor setting.
  CWorldDC(DeviceContext& output, CViewWorld& view);
  virtual ~CWorldDC();
  CWorldDC(const CWorldDC&) = delete;
  CWorldDC& operator=(const CWorldDC&) = delete;

  // --- Lines (world units)
  virtual void MoveTo(const CFPoint& p);
  // Unclipped; with first set, moves to from and extends the end pixel.
  virtual void LineTo(const CFPoint& from, const CFPoint& to, int first);
  // Clipped segments between consecutive points; the number drawn.
  virtual int DrawPolyline(std::span<const CFPoint> points);
  // Clipped; adjust extends the end pixel.
  virtual void DrawLine(const CFPoint& a, const CFPoint& b, int adjust);
  // Ends scaled component-wise, rotated about the origin by angle (radians), offset.
  virtual void DrawScaledLine(const CFPoint& a, const CFPoint& b, const CFPoint& scale, double angle,
                              const CFPoint& offset);
  virtual void DrawTransformedLine(const CFPoint& a, const CFPoint& b, const CFTransform& transform);
  void DrawRect(const CFRect& rect);
  // Device points of a and b joined on the output: no clipping, no end extension.
  void DrawSegmentUnclipped(const CFPoint& a, const CFPoint& b);
  // Fills closed loops (world points, each closed implicitly) in one colour
  // by the fill rule (ALTERNATE: a loop inside another is a hole); clipped to
  // the clip window before the points become pixels.
  void FillPolygons(std::span<const std::vector<CFPoint>> loops, COLORREF color, int fillRule = ALTERNATE);

  // --- Markers of a fixed device size, each with a one-pixel pen of its own
  // Diagonal cross in the background colour (erase) or in black (white on black).
  virtual void DrawCrossMark(const CFPoint& p, int erase);
  // These transform p and draw nothing when it falls outside the clip window.
  virtual void DrawXMark(const CFPoint& p, const CFTransform& transform, COLORREF color);
  virtual void DrawPlusMark(const CFPoint& p, const CFTransform& transform, COLORREF color);
  virtual void DrawSquareMark(const CFPoint& p, const CFTransform& transform, COLORREF color);
  // A plus of 3 device pixels each way in the current pen.
  virtual void DrawPointCross(const CFPoint& p);

  // --- Pens
  // Skips a pen that is selected already, except on printers. Returns the pen
  // the output had before.
  virtual const CPen* SelectPen(const CPen* pen);
  // The pen selected in the output.
  [[nodiscard]] virtual const CPen& GetCurrentPen() const;
  [[nodiscard]] COLORREF GetPenColor() const { return m_penColor; }
  [[nodiscard]] int GetPenWidth() const { return m_penWidth; }
  [[nodiscard]] const CPen* GetSelectedPen() const { return m_selectedPen; }

  // Inches of output covered by a world length (0.01 for less than a pixel).
  virtual double ApparentSize(double length);

  // --- Curve tessellation (CurveTessellation.cpp); angles in radians
  // Chords for a curve whose radius spans that many device pixels, by its
  // apparent diameter on the output; printers take their own table.
  virtual double CurveSegments(double radius);
  // Steps of an ellipse (type code 13), elliptical arc, bezier or parabola of
  // that world size drawn with that chord factor.
  int CurveSegmentCount(double size, double factor, int typeCode);
  // Halves the count unless printing or plotting.
  void HalveOnScreen(int& count) const;
  // 64 to 425 chords from start to end (half as many again at high resolution).
  void DrawArc(const CFPoint& centre, double radius, double start, double end);
  // Chords in proportion to the swept angle, 6 to 360, more for circles far
  // larger than the window.
  void DrawArcSweep(const CFPoint& centre, double radius, double start, double end);
  void DrawCircle(const CFPoint& centre, double radius);
  // From a through b to c; the straight segment a-c when they make no circle.
  void DrawArcThrough3(const CFPoint& a, const CFPoint& b, const CFPoint& c);
  // Appends the count + 1 vertices of the arc a-b-c (nothing when it is no arc).
  void ArcPolylineThrough3(std::vector<CFPoint>& out, const CFPoint& a, const CFPoint& b, const CFPoint& c,
                           int count);
  // Append count chords' ends, the start point only to an empty array.
  static void ArcPoints(std::vector<CFPoint>& out, const CFPoint& centre, double radius, double start,
                        double end, int count);
  static void ArcPointsThrough3(std::vector<CFPoint>& out, const CFPoint& a, const CFPoint& b,
                                const CFPoint& c, int count);
  // Power-basis coefficients, highest power first; too few throw std::invalid_argument.
  void DrawCubic(std::span<const CFPoint> coefficients, int count);
  void DrawQuadratic(std::span<const CFPoint> coefficients, int count);
  // The start point and count points, stepped as DrawQuadratic steps them.
  static void QuadraticPoints(std::span<const CFPoint> coefficients, int count, std::vector<CFPoint>& out);
  // The X-shaped vertex mark, in the background colour when erasing, else in palette colour 0.
  void DrawVertexMark(const CFPoint& p, int erase);

  // --- Conversions through the view
  [[nodiscard]] POINT WorldToDevice(const CFPoint& p) const { return m_view.WorldToDevice(p); }
  [[nodiscard]] CFPoint DeviceToWorld(const POINT& p) const { return m_view.DeviceToWorld(p); }
  [[nodiscard]] CFRect GetWorldRect() const { return m_view.GetWorldRect(); }
  [[nodiscard]] CViewWorld& GetView() const { return m_view; }
  [[nodiscard]] DeviceContext& GetOutput() const { return m_output; }

  // --- Output modes
  // No printing, plotting, high resolution or text strokes.
  [[nodiscard]] bool IsScreenOutput() const {
    return !m_printing && !m_plotting && !m_highResolution && !m_drawingText;
  }
  // Both take the CurveStepFactor setting as the curve step factor.
  void SetPrinting(int on);
  void SetPlotting(int on);
  void SetPrintingFlag(int on) { m_printing = on ? 1 : 0; }
  void SetDrawingText(int on) { m_drawingText = on ? 1 : 0; }
  void SetShowFills(int on) { m_showFills = on ? 1 : 0; }
  [[nodiscard]] int GetShowFills() const { return m_showFills; }
  [[nodiscard]] bool IsPrinting() const { return m_printing != 0; }
  [[nodiscard]] bool IsPlotting() const { return m_plotting != 0; }

  // --- Properties forced on what is drawn (component members, drag colour, print in black)
  // (kNoInheritedColor, -1, -1) clears them.
  void SetInheritedProperties(COLORREF color, int width, int linetype);
  void SetLinetypeIndex(int linetype);
  [[nodiscard]] int GetLinetypeIndex() const { return m_inheritedLinetype; }
  void SetLinetypeName(const QString& name) { m_inheritedLinetypeName = name; }
  [[nodiscard]] const QString& GetLinetypeName() const { return m_inheritedLinetypeName; }
  [[nodiscard]] COLORREF GetInheritedColor() const { return m_inheritedColor; }
  [[nodiscard]] int GetInheritedWidth() const { return m_inheritedWidth; }
  // Replaces an object's own values by the inherited ones that are set, or by
  // all three when force is set.
  void ResolveProperties(COLORREF& color, int& width, int& linetype, int force) const;

  // --- Labels of one picture
  // The crowding grid of the picture's labels: the one handed in (a paint in
  // several passes hands each pass the same), else one of this context's own
  // over the view's device rectangle, made on first use.
  void SetLabelCrowding(LabelCrowding* crowding) { m_labelCrowding = crowding; }
  [[nodiscard]] LabelCrowding& GetLabelCrowding();

  // --- Plotting by pen
  // Whether colour number n (or the inherited colour's number) is drawn.
  [[nodiscard]] bool PassesColorFilter(int n) const;
  void RecordColor(int n);
  [[nodiscard]] const std::vector<unsigned>& GetUsedColors() const { return m_usedColors; }

  // --- State carried for the drawing loop, tessellation and print code
  std::vector<unsigned> m_usedColors;
  int m_printing = 0;
  int m_showFills = 1;
  int m_patternPreview = 0;
  int m_plotting = 0;
  double m_curveStepFactor = 1.0;
  std::vector<CFPoint> m_collectedPoints;
  int m_drawMode = 1;  // 1 draws curves, 0 collects their vertices
  int m_collectCount = 0;
  int m_drawingText = 0;
  int m_twoStepCurves = 0;
  int m_drawingLoop = 1;
  int m_subObjects = 0;
  CFRect m_printArea;
  CFRect m_plotArea;
  int m_colorFilter = -1;  // the one colour number drawn; -1 all
  int m_highResolution = 0;
  double m_markerHalfSizeA = 0.0;
  double m_markerHalfSizeB = 0.0;
  int m_collectColors = 0;  // entities record their colour numbers instead of drawing
  unsigned char m_collectObjects = 0;
  CDrawObjectPtrArray* m_objectList = nullptr;  // receives collected objects; not owned

protected:
  // For a derived context that draws to an output of its own: no clip box,
  // marker sizes or background colour are taken.
  CWorldDC(DeviceContext& output, CViewWorld& view, int derived);

private:
  void DrawMarkStrokes(const CFPoint* strokes, int count, COLORREF color);

  DeviceContext& m_output;
  COLORREF m_penColor = RGB(255, 255, 255);
  int m_penWidth = 0;
  CViewWorld& m_view;
  COLORREF m_inheritedColor = kNoInheritedColor;
  int m_inheritedWidth = -1;
  int m_inheritedLinetype = -1;
  QString m_inheritedLinetypeName;
  const CPen* m_selectedPen = nullptr;
  LabelCrowding* m_labelCrowding = nullptr;
  std::unique_ptr<LabelCrowding> m_ownLabelCrowding;
};
