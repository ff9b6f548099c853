// Stroking symbolic linetypes: dashes, spaces and dots together with component
// symbols and texts placed, scaled and turned along a path, either drawn on a
// world device context or collected as new entities (explode, export, terrain
// and printing take the collected ones).
#pragma once

#include "geometry/CFPoint.h"

#include <span>
#include <vector>

class CDrawObject;
class CDrawObjectArray;
class CWorldDC;
struct LinetypeFileLine;

// The linetype multiplier for plain elements and the scale of symbol
// elements: the contour scale for a contour when that switch is on, else the
// symbolic scale when that switch is on, else the multiplier for both.
void GetLinetypeScales(bool forContour, double& scale, double& symbolScale);
void GetLinetypeScales(const LinetypeFileLine& record, double& scale, double& symbolScale);

// Draws the path (world points in drawing order) of the owner with the
// owner's symbolic linetype record in the pen selected on the device context.
// A record that cannot be found draws the path solid.
void StrokeSymbolic(CWorldDC& dc, std::span<const CFPoint> points, CDrawObject& owner);
// The same with a record the caller resolved.
void StrokeSymbolicRecord(CWorldDC& dc, std::span<const CFPoint> points, CDrawObject& owner,
                          LinetypeFileLine& record);

// The zoom scales (inches of output per drawing unit) a collecting stroke may
// size device-unit lengths with.
struct SymbolicZoom {
  double View = 1.0;     // the current view's
  double Extents = 1.0;  // the one that fits the drawing's extents
};

// The collecting strokes append new entities, which the caller owns, to out;
// every one has linetype 0 ("CONTINUOUS") and lies on layer. Touching solid
// pieces are joined into polylines (a line when of two vertices) unless
// separateLines asks for one line each. Device units follow zoom.View with
// useViewScale, else zoom.Extents. A failure of the stroke keeps what was
// collected before it. False when the owner has no symbolic linetype.
//
// For exploding: also the points at which symbols were placed, in order.
bool CollectSymbolicPieces(CDrawObject& owner, std::span<const CFPoint> points, const SymbolicZoom& zoom,
                           bool useViewScale, int layer, CDrawObjectArray& out,
                           std::vector<CFPoint>* placedPoints = nullptr);
// For terrain features.
bool CollectSymbolicLines(CDrawObject& owner, std::span<const CFPoint> points, const SymbolicZoom& zoom,
                          bool useViewScale, bool separateLines, int layer, CDrawObjectArray& out);
// For printing: device units sized with the given zoom scale.
bool CollectSymbolicScaled(CDrawObject& owner, std::span<const CFPoint> points, double givenScale, int layer,
                           CDrawObjectArray& out);
// For export: with primitives everything collected is kept and contour label
// texts are dropped; without, label primitives give way to the label texts.
bool CollectSymbolicForExport(CDrawObject& owner, std::span<const CFPoint> points, const SymbolicZoom& zoom,
                              bool useViewScale, int layer, bool primitives, CDrawObjectArray& out);

// A labelled contour drawn with its own label linetype, as pieces: the line
// work and the label texts, with the curve's colour and the layer. False when
// the curve is no contour with label settings.
bool CollectContourPieces(CDrawObject& contour, std::span<const CFPoint> points, const SymbolicZoom& zoom, int layer,
                          CDrawObjectArray& out);

// The symbolic linetype record the owner is stroked with; null when its
// linetype is plain or unknown.
LinetypeFileLine* FindSymbolicRecord(const CDrawObject& owner);
