/*
 * Finds the elevation under a plan position, on a surface face or along a line, arc or complex
 * curve, and builds the drawing objects that show a spot elevation. Both lookups report a miss
 * through their return value and hand the found point back through an output parameter. The
 * builder takes such a 3D point and appends the chosen point, label and marker to the caller's
 * list, styled from the field-to-finish settings.
 */
#include "survey/terrain/volumes/SpotElevations.h"

#include "components/CComponentPlace.h"
#include "config/LengthUnits.h"
#include "config/Palette.h"
#include "entities/CLayerTable.h"
#include "entities/CPointObject.h"
#include "entities/CTextLine.h"
#include "entities/DrawObjectArray.h"
#include "entities/ObjectProjection.h"
#include "entities/SurfaceFaceView.h"
#include "entities/TerrainFaces.h"
#include "geometry/CFRect.h"
#include "geometry/GeomConstants.h"
#include "survey/FieldToFinishSettings.h"
#include "util/EntityTypeCodes.h"

#include <algorithm>
#include <cmath>

namespace {

// A click this close to an arc's defining end takes that end's point.
constexpr double kArcEndTolerance = 0.000001;
// Faces are hit up to this far outside their extents, as their edges are.
constexpr double kFaceEdgeReach = 0.0001;
constexpr double kMinimumPlotScale = 0.01;

bool Near(const CFPoint& a, const CFPoint& b, double tolerance) {
  return std::hypot(a.x - b.x, a.y - b.y) <= tolerance;
}

}  // namespace

CDrawObject* FindSurfaceFaceAt(const CDrawObjectArray& objects, const CLayerTable& layers, const CFPoint& p,
                               Point3D& out) {
  // Runs from the end of the list, so where displayed faces overlap the one added last wins.
  for (qsizetype i = objects.GetSize() - 1; i >= 0; --i) {
    CDrawObject* object = objects[i];
    if (object == nullptr || object->IsErased())
      continue;
    // Any object that holds a face, whatever its kind, through its view.
    if (const SurfaceFaceView face = object->AsSurfaceFace(); !face || !face.HasTriangle())
      continue;
    CFRect r;
    object->GetExtents(r);
    // A cheap rejection ahead of the layer lookup and the exact elevation test; the margin keeps
    // rounding from discarding a position right on an edge.
    if (p.x < r.left - kFaceEdgeReach || p.x > r.right + kFaceEdgeReach || p.y < r.bottom - kFaceEdgeReach ||
        p.y > r.top + kFaceEdgeReach)
      continue;
    if (layers.IsObjectDisplayed(*object) && ElevationOnFace(*object, p, out))
      return object;
  }
  return nullptr;
}

bool ElevationOnCurveAt(const CDrawObject& curve, const CFPoint& p, Point3D& out) {
  const int type = curve.GetTypeCode();
  if (type != EntityType::kLine && type != EntityType::kArc && type != EntityType::kComplexCurve)
    return false;
  double parameter = 0.0;
  // Parameters run from 0 at the curve's start to 1 at its end. The arc's ends are matched first,
  // so a click on one gets exactly 0 or 1 without depending on the projection.
  if (type == EntityType::kArc && Near(p, curve.Vertex(0), kArcEndTolerance)) {
    parameter = 0.0;
  } else if (type == EntityType::kArc && Near(p, curve.Vertex(2), kArcEndTolerance)) {
    parameter = 1.0;
  } else {
    CFPoint foot;
    if (!ProjectPointOnObject(foot, parameter, p, curve))
      return false;
    // A line projects on its extension: past an end the elevation is the end's,
    // never one extrapolated beyond it.
    parameter = std::clamp(parameter, 0.0, 1.0);
  }
  return curve.Point3DAtParameter(out, parameter);
}

void MakeSpotElevationObjects(const Point3D& x, const SpotElevationChoices& choices,
                              const FieldToFinishSettings& settings, bool showUnits, CDrawObjectArray& out) {
  if (choices.point) {
    auto point = std::make_unique<CPointObject>(x.x, x.y, x.z, settings.PointLayer,
                                                ColorIndexToRGB(settings.PointColor), 0);
    out.Add(std::move(point));
  }
  const F2FVars& vars = settings.Vars;
  if (choices.label) {
    // The floor keeps the text height from collapsing to zero when the scale factor is 0: a label
    // size of 0.1 then gives 0.001, and with a factor of 240 it gives 24.
    const double scale = std::max(vars.TextScaleFactor, kMinimumPlotScale);
    const double h = vars.LabelSize[kLabelElevation] * scale;
    const bool turned = vars.RotateElev != 0;
    const double angle = turned ? -kQuarterPi : 0.0;
    // The label starts one text height away from the point, diagonally up to the right, or down to
    // the right along its own slope when turned. For a height of 10 that is an offset of about
    // (7.07, 7.07) or (7.07, -7.07).
    const double direction = turned ? -kQuarterPi : kQuarterPi;
    CFPoint position;
    PolarPoint(position, CFPoint(x.x, x.y), h, direction);
    auto label = std::make_unique<CTextLine>(DistanceToText(x.z, showUnits), settings.Font,
                                             vars.LabelLayer[kLabelElevation],
                                             vars.LabelColor[kLabelElevation], CFSize(h, h), angle, position);
    label->SetAngle(angle);  // kept as its turn within one revolution
    // The constructor gets a plan position only, so the elevation is set here; the label carries
    // the spot's own z although it stands beside it.
    label->Set3DVertex(0, position.x, position.y, x.z);
    out.Add(std::move(label));
  }
  // Without a marker name there is no component to place, so the choice is passed over and the
  // other objects are still added.
  if (choices.marker && !settings.ElevMarkerName.isEmpty()) {
    const double size = vars.CompScale * vars.CompScaleFactor;
    auto marker = std::make_unique<CComponentPlace>(settings.ElevMarkerName, vars.ComponentLayer,
                                                    CFSize(size, size), 0.0, CFPoint(x.x, x.y));
    marker->Set3DVertex(0, x.x, x.y, x.z);
    out.Add(std::move(marker));
  }
}
