// Field-to-finish: coded field points become drawing objects. The points are
// grouped by code (a group ending at its End code), and each group is built
// by the object kind of its code row: survey points with their labels and
// elevation markers, lines, polylines, breaklines, borders, arcs, fitted
// curves and component placements, with layer, colour, linetype and width
// from the code table. What is left out is named in the report.
#pragma once

#include "geometry/CFPoint.h"
#include "survey/FieldToFinishSettings.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class CDrawObjectArray;
struct PointFileRecord;

// Object kinds of a code ("PointKind").
enum FieldPointKind {
  kF2FPlainPoints = 0,
  kF2FPoints = 1,
  kF2FLines = 2,
  kF2FPolyline = 3,
  kF2FCurveRight = 4,
  kF2FCurveLeft = 5,
  kF2FFittedCurve = 7,
  kF2FComponent = 8,
  kF2FBreaklineSegment = 9,
  kF2FBreakline = 10,
  kF2FBorder = 11,
  kF2FPolylineEnd = 21,
  kF2FBreaklineEnd = 23,
  kF2FBorderEnd = 24,
  kF2FFittedCurveEnd = 25,
};

// The kind an Object field names.
[[nodiscard]] int FieldPointKindOfObject(const QString& object);

// A code row's layer text as a layer number (a name, a number, or "number
// name"); the drawing's layer table answers in the program.
using FieldLayerResolver = std::function<int(const QString&)>;
// A whole number below the layer limit, else 0 (no layer table).
[[nodiscard]] int LayerNumberOfText(const QString& text);

struct FieldCodeProperties {
  bool hasRow = false;
  int kind = kF2FPlainPoints;
  int layer = 0;
  int color = -1;
  int linetype = 0;
  int width = 0;
  QString label;      // the code label when the Label field is "ON^^text"
  QString component;  // the Object field of a component kind
};
[[nodiscard]] FieldCodeProperties GetCodeProperties(const QStringList& rows, const QString& code,
                                                    const FieldLayerResolver& layers);

// The point on the arc from start about the radius point to end, turning
// clockwise or not; the radius point is corrected (at most ten times) while
// the circle through start, the point and end has its centre more than 0.01
// from it.
[[nodiscard]] CFPoint RadiusPointArcMidpoint(const CFPoint& start, const CFPoint& radiusPoint, const CFPoint& end,
                                             bool clockwise);

// Manual line work: the records, in their order, make one figure of the
// chosen type whatever their codes; the code table is not asked.
struct FieldToFinishManual {
  QString type;                // "Lines", "Polyline", ..., a component name; empty: points only
  bool includePoints = false;  // new survey points (always for the type "Points")
  bool includeLabels = false;  // labels, also at points drawn before
};

struct FieldToFinishBuildOptions {
  FieldToFinishSettings settings;  // layers, colours, font, label record, dynamic labels
  bool useFieldCodes = true;       // the suffix words AB, AR, ARL, CL steer the line work
  int overrideLayer = -1;          // every object on this layer when 0 or more
  FieldLayerResolver layers;       // LayerNumberOfText when empty
  // Makes the named component definition available; false when there is none.
  std::function<bool(const QString&)> ensureComponent;
  // Asked once per group; true stops the grouping (Esc).
  std::function<bool()> cancelled;
  // Set for manual line work. No record is dropped then: a point whose
  // number is taken gets no second survey point, its line work is drawn.
  std::optional<FieldToFinishManual> manual;
};

struct FieldToFinishBuildResult {
  int groups = 0;
  int points = 0;  // survey points made
  bool cancelled = false;
  QStringList report;  // one line per thing left out or changed
};

// Groups of record indexes in build order: each group opens with the first
// record left, takes every later record of the same code (case counts) and
// closes at the first later record whose code's row is the group's End type.
[[nodiscard]] std::vector<std::vector<size_t>> GroupPointsByCode(const std::vector<PointFileRecord>& records,
                                                                 const QStringList& rows,
                                                                 const std::function<bool()>& cancelled,
                                                                 bool* wasCancelled = nullptr);

// Builds the records (expanded per code of "A*B" descriptions) into out.
// Records whose number is in existingNumbers (the drawing's, compared
// ignoring case) are dropped before the build. Every other row of the file
// gets its survey point, whatever its line work gives.
FieldToFinishBuildResult BuildFieldToFinish(std::vector<PointFileRecord> records, const QStringList& rows,
                                            const QStringList& existingNumbers,
                                            const FieldToFinishBuildOptions& options, CDrawObjectArray& out);
