// The group-code rows of the entity kinds and of the sets. Rows written never
// are codes the reader takes that the writer leaves out; fixed rows are codes
// the writer always writes alike and the reader passes over.
#include "formats/database/DxfGroupCodes.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

namespace dxf {

namespace {

using Row = GroupCodeRow;

// The three coordinates of a point member under code, code + 10 and code + 20.
void AddPoint(std::vector<Row>& rows, int code, Point3D Entity::*point, Row::Written written = Row::kAlways) {
  for (int axis = 0; axis < 3; ++axis)
    rows.push_back({.code = code + 10 * axis, .value = Row::kCoordinate, .written = written, .point = point, .axis = axis});
}
void AddReal(std::vector<Row>& rows, int code, double Entity::*real, Row::Written written) {
  rows.push_back({.code = code, .value = Row::kReal, .written = written, .real = real});
}
void AddInteger(std::vector<Row>& rows, int code, int Entity::*integer, Row::Written written) {
  rows.push_back({.code = code, .value = Row::kInteger, .written = written, .integer = integer});
}
void AddSubclass(std::vector<Row>& rows, const char* name) {
  rows.push_back({.code = 100, .value = Row::kSubclass, .subclass = name});
}
void AddExtrusion(std::vector<Row>& rows, Row::Value value = Row::kExtrusion) {
  rows.push_back({.code = 210, .value = value});
}

bool IsAligned(const Entity& entity) { return entity.horizontalMode != 0 || entity.verticalMode != 0; }
bool HasReferenceBox(const Entity& entity) { return entity.boxWidth > 0.0; }
void AddText(std::vector<Row>& rows, int code, QString Entity::*text) {
  rows.push_back({.code = code, .value = Row::kText, .name = text});
}
void AddOwnCode(std::vector<Row>& rows, int code) { rows.push_back({.code = code, .value = Row::kOwnCode}); }
void AddFixedReal(std::vector<Row>& rows, int code, double number) {
  rows.push_back({.code = code, .value = Row::kFixedReal, .number = number});
}
void AddFixedInteger(std::vector<Row>& rows, int code, int number) {
  rows.push_back({.code = code, .value = Row::kFixedInteger, .number = double(number)});
}
void AddFixedPoint(std::vector<Row>& rows, int code, const Point3D& p, bool withZ = true) {
  for (int axis = 0; axis < (withZ ? 3 : 2); ++axis)
    AddFixedReal(rows, code + 10 * axis, axis == 0 ? p.x : axis == 1 ? p.y : p.z);
}
void AddFixedText(std::vector<Row>& rows, int code, const char* text) {
  rows.push_back({.code = code, .value = Row::kFixedText, .subclass = text});
}
void AddFlag(std::vector<Row>& rows, int code, bool Entity::*flag, Row::Written written = Row::kAlways) {
  rows.push_back({.code = code, .value = Row::kFlag, .written = written, .flag = flag});
}
// Sets the condition of the rows added since count.
void When(std::vector<Row>& rows, size_t count, bool (*when)(const Entity&)) {
  for (size_t i = count; i < rows.size(); ++i)
    rows[i].when = when;
}
void AddViewPoint(std::vector<Row>& rows, int code, Point3D ViewportData::*point, bool withZ = true) {
  for (int axis = 0; axis < (withZ ? 3 : 2); ++axis)
    rows.push_back({.code = code + 10 * axis, .value = Row::kViewCoordinate, .axis = axis, .viewPoint = point});
}
void AddViewReal(std::vector<Row>& rows, int code, double ViewportData::*real) {
  rows.push_back({.code = code, .value = Row::kViewReal, .viewReal = real});
}
void AddViewInteger(std::vector<Row>& rows, int code, int ViewportData::*integer, Row::Value value = Row::kViewInteger) {
  rows.push_back({.code = code, .value = value, .viewInteger = integer});
}

// A dimension's subclass and definition points by its type (the flags' low bits).
int DimType(const Entity& e) { return e.flags & kDimensionTypeMask; }
bool IsLinearDimension(const Entity& e) { return DimType(e) == kDimensionRotated || DimType(e) == kDimensionAligned; }
bool IsRotatedDimension(const Entity& e) { return DimType(e) == kDimensionRotated; }
bool IsTwoLineAngularDimension(const Entity& e) { return DimType(e) == 2; }
bool IsThreePointAngularDimension(const Entity& e) { return DimType(e) == 5; }
bool IsDiameterDimension(const Entity& e) { return DimType(e) == 3; }
bool IsRadiusDimension(const Entity& e) { return DimType(e) == 4; }
bool IsOrdinateDimension(const Entity& e) { return DimType(e) > 5; }
bool HasPoints13And14(const Entity& e) { return DimType(e) != 3 && DimType(e) != 4; }
bool HasPoint15(const Entity& e) { return DimType(e) >= 2 && DimType(e) <= 5; }
bool HasRadialLength(const Entity& e) { return DimType(e) == 3 || DimType(e) == 4; }
bool HasTextOverride(const Entity& e) { return !e.text.isEmpty(); }
bool HasFitPoints(const Entity& e) { return !e.fitPoints.empty(); }
void AddSubclassWhen(std::vector<Row>& rows, const char* name, bool (*when)(const Entity&)) {
  rows.push_back({.code = 100, .value = Row::kSubclass, .written = Row::kWhen, .subclass = name, .when = when});
}
void AddPointWhen(std::vector<Row>& rows, int code, Point3D Entity::*point, bool (*when)(const Entity&)) {
  AddPoint(rows, code, point, Row::kWhen);
  for (auto row = rows.end() - 3; row != rows.end(); ++row)
    row->when = when;
}

bool IsSolidHatch(const Entity& e) { return e.solid; }
bool IsPatternHatch(const Entity& e) { return !e.solid; }
bool HasOleType(const Entity& e) { return !e.tag.isEmpty(); }
bool LacksOleType(const Entity& e) { return e.tag.isEmpty(); }
bool IsOnPaper(const Entity& e) { return e.props.paperSpace; }
bool IsOnModel(const Entity& e) { return !e.props.paperSpace; }
bool HasOwnLinetype(const Entity& e) { return e.props.linetype.compare(QLatin1String("BYLAYER"), Qt::CaseInsensitive) != 0; }
bool HasOwnColor(const Entity& e) { return e.props.color != kColorByLayer; }
bool HasTrueColor(const Entity& e) { return e.props.trueColor != kNoTrueColor; }
bool HasOwnLineweight(const Entity& e) { return e.props.lineweight != kLineweightByLayer; }
bool HasOwnLinetypeScale(const Entity& e) { return e.props.linetypeScale != 1.0; }
bool IsInvisible(const Entity& e) { return e.props.invisible; }
// The writer writes an old-style polyline, and its vertices, from a header
// whose flags say whether it is three-dimensional.
bool IsThreeDPolyline(const Entity& e) { return (e.flags & 8) != 0; }
bool IsTwoDPolyline(const Entity& e) { return (e.flags & 8) == 0; }

bool IsFace(const Entity& entity) { return entity.type == QLatin1String("3DFACE"); }
bool IsTraceOrSolid(const Entity& entity) { return !IsFace(entity); }
bool IsFaceWithEdgeFlags(const Entity& entity) { return IsFace(entity) && entity.flags != 0; }

constexpr int kEntityKindCount = int(EntityKind::kOle) + 1;
constexpr int kSetCount = int(CodeRowSet::kMLine) + 1;
constexpr int kTableCount = kEntityKindCount + kSetCount;
constexpr int kReadCodes = 500;

constexpr size_t SetTable(CodeRowSet set) { return size_t(kEntityKindCount + int(set)); }

bool FillsMember(const Row& row) {
  switch (row.value) {
  case Row::kSubclass:
  case Row::kExtrusion:
  case Row::kExtrusionAlways:
  case Row::kAttributesFollow:
  case Row::kOwnCode:
  case Row::kFixedReal:
  case Row::kFixedInteger:
  case Row::kFixedText: return false;
  default: return row.read;
  }
}

struct KindTables {
  std::array<std::vector<Row>, kTableCount> rows;
  std::array<std::array<std::int16_t, kReadCodes>, kTableCount> byCode{};  // row index, -1 none

  KindTables() {
    std::vector<Row>* r = &rows[size_t(EntityKind::kLine)];
    AddSubclass(*r, "AcDbLine");
    AddPoint(*r, 10, &Entity::p0);
    AddPoint(*r, 11, &Entity::p1);
    AddExtrusion(*r);
    AddReal(*r, 40, &Entity::radius, Row::kNever);
    AddReal(*r, 50, &Entity::startAngle, Row::kNever);
    AddReal(*r, 51, &Entity::endAngle, Row::kNever);

    r = &rows[size_t(EntityKind::kPoint)];
    AddSubclass(*r, "AcDbPoint");
    AddPoint(*r, 10, &Entity::p0);
    AddExtrusion(*r);
    AddPoint(*r, 11, &Entity::p1, Row::kNever);
    AddReal(*r, 40, &Entity::radius, Row::kNever);
    AddReal(*r, 50, &Entity::startAngle, Row::kNever);
    AddReal(*r, 51, &Entity::endAngle, Row::kNever);

    for (const EntityKind kind : {EntityKind::kCircle, EntityKind::kArc}) {
      r = &rows[size_t(kind)];
      AddSubclass(*r, "AcDbCircle");
      AddPoint(*r, 10, &Entity::p0);
      AddReal(*r, 40, &Entity::radius, Row::kAlways);
      AddExtrusion(*r);
      const Row::Written angles = kind == EntityKind::kArc ? Row::kAlways : Row::kNever;
      if (kind == EntityKind::kArc)
        AddSubclass(*r, "AcDbArc");
      AddReal(*r, 50, &Entity::startAngle, angles);
      AddReal(*r, 51, &Entity::endAngle, angles);
      AddPoint(*r, 11, &Entity::p1, Row::kNever);
    }

    // An ellipse's 11 is its major axis; its start and end parameters are 41 and 42.
    r = &rows[size_t(EntityKind::kEllipse)];
    AddSubclass(*r, "AcDbEllipse");
    AddPoint(*r, 10, &Entity::p0);
    AddPoint(*r, 11, &Entity::majorAxis);
    AddExtrusion(*r, Row::kExtrusionAlways);
    AddReal(*r, 40, &Entity::ratio, Row::kAlways);
    AddReal(*r, 41, &Entity::startAngle, Row::kAlways);
    AddReal(*r, 42, &Entity::endAngle, Row::kAlways);
    AddReal(*r, 50, &Entity::startAngle, Row::kNever);
    AddReal(*r, 51, &Entity::endAngle, Row::kNever);

    // A block reference; MINSERT's rows and columns are read, not written.
    r = &rows[size_t(EntityKind::kInsert)];
    AddSubclass(*r, "AcDbBlockReference");
    r->push_back({.code = 66, .value = Row::kAttributesFollow});
    r->push_back({.code = 2, .value = Row::kName, .name = &Entity::block});
    AddPoint(*r, 10, &Entity::p0);
    for (int axis = 0; axis < 3; ++axis)
      r->push_back({.code = 41 + axis, .value = Row::kCoordinate, .written = Row::kUnlessDefault,
                    .point = &Entity::scale, .axis = axis});
    AddReal(*r, 50, &Entity::rotation, Row::kUnlessDefault);
    AddExtrusion(*r);
    AddPoint(*r, 11, &Entity::p1, Row::kNever);
    AddReal(*r, 40, &Entity::radius, Row::kNever);
    AddReal(*r, 51, &Entity::endAngle, Row::kNever);
    AddInteger(*r, 70, &Entity::columns, Row::kNever);
    AddInteger(*r, 71, &Entity::rows, Row::kNever);
    AddReal(*r, 44, &Entity::columnSpacing, Row::kNever);
    AddReal(*r, 45, &Entity::rowSpacing, Row::kNever);

    // Texts, attribute definitions and attributes: the second point only when aligned.
    for (const EntityKind kind : {EntityKind::kText, EntityKind::kAttributeDefinition, EntityKind::kAttribute}) {
      r = &rows[size_t(kind)];
      AddSubclass(*r, "AcDbText");
      AddPoint(*r, 10, &Entity::p0);
      AddReal(*r, 40, &Entity::height, Row::kAlways);
      r->push_back({.code = 1, .value = Row::kContents});
      AddReal(*r, 50, &Entity::rotation, Row::kUnlessDefault);
      AddReal(*r, 41, &Entity::widthFactor, Row::kUnlessDefault);
      r->push_back({.code = 7, .value = Row::kTextStyle, .name = &Entity::style});
      AddInteger(*r, 72, &Entity::horizontalMode, Row::kUnlessDefault);
      AddPoint(*r, 11, &Entity::p1, Row::kWhen);
      for (auto row = r->end() - 3; row != r->end(); ++row)
        row->when = IsAligned;
      if (kind == EntityKind::kText) {
        AddSubclass(*r, "AcDbText");
        AddInteger(*r, 73, &Entity::verticalMode, Row::kUnlessDefault);
      } else {
        const bool definition = kind == EntityKind::kAttributeDefinition;
        AddSubclass(*r, definition ? "AcDbAttributeDefinition" : "AcDbAttribute");
        if (definition)
          AddText(*r, 3, &Entity::prompt);
        AddText(*r, 2, &Entity::tag);
        AddInteger(*r, 70, &Entity::flags, Row::kAlways);
        AddInteger(*r, 74, &Entity::verticalMode, Row::kUnlessDefault);
      }
      AddReal(*r, 51, &Entity::oblique, Row::kNever);
      AddInteger(*r, 71, &Entity::generation, Row::kNever);
    }

    // A multi-line text's contents (1, after pieces under 3) are its own code.
    r = &rows[size_t(EntityKind::kMText)];
    AddSubclass(*r, "AcDbMText");
    AddPoint(*r, 10, &Entity::p0);
    AddReal(*r, 40, &Entity::height, Row::kAlways);
    AddReal(*r, 41, &Entity::boxWidth, Row::kWhen);
    r->back().when = HasReferenceBox;
    AddInteger(*r, 71, &Entity::attachment, Row::kAlways);
    AddOwnCode(*r, 1);
    r->push_back({.code = 7, .value = Row::kTextStyle, .name = &Entity::style});
    AddReal(*r, 50, &Entity::rotation, Row::kUnlessDefault);
    AddReal(*r, 44, &Entity::lineSpacing, Row::kUnlessDefault);
    AddPoint(*r, 11, &Entity::p1, Row::kNever);
    AddInteger(*r, 90, &Entity::flags, Row::kNever);

    // A light polyline: its vertex count, closed flag and vertices are its own code.
    r = &rows[size_t(EntityKind::kLwPolyline)];
    AddSubclass(*r, "AcDbPolyline");
    AddOwnCode(*r, 90);
    AddOwnCode(*r, 70);
    AddReal(*r, 43, &Entity::constantWidth, Row::kUnlessDefault);
    AddReal(*r, 38, &Entity::elevation, Row::kUnlessDefault);
    AddOwnCode(*r, 10);
    AddExtrusion(*r);

    // A spline: its flags (closed, rational), then its counts, tolerances, knots, weights and points.
    r = &rows[size_t(EntityKind::kSpline)];
    AddSubclass(*r, "AcDbSpline");
    AddExtrusion(*r, Row::kExtrusionAlways);
    AddOwnCode(*r, 70);
    AddInteger(*r, 71, &Entity::degree, Row::kAlways);
    AddOwnCode(*r, 72);  // the counts of knots, control and fit points
    AddFixedReal(*r, 42, 1e-10);  // the knot, control point and fit tolerances
    AddFixedReal(*r, 43, 1e-10);
    AddFixedReal(*r, 44, 1e-10);
    r->back().when = HasFitPoints;
    AddOwnCode(*r, 40);  // the knots, weights, control and fit points

    // A dimension: a radial one writes a leader length (40) of 0.
    r = &rows[size_t(EntityKind::kDimension)];
    AddSubclass(*r, "AcDbDimension");
    r->push_back({.code = 2, .value = Row::kName, .name = &Entity::block});
    AddPoint(*r, 10, &Entity::p0);
    AddPoint(*r, 11, &Entity::p1);
    AddInteger(*r, 70, &Entity::flags, Row::kAlways);
    r->push_back({.code = 1, .value = Row::kContents, .written = Row::kWhen, .when = HasTextOverride});
    r->push_back({.code = 3, .value = Row::kDimensionStyle, .name = &Entity::style});
    AddSubclassWhen(*r, "AcDbAlignedDimension", IsLinearDimension);
    AddSubclassWhen(*r, "AcDb2LineAngularDimension", IsTwoLineAngularDimension);
    AddSubclassWhen(*r, "AcDb3PointAngularDimension", IsThreePointAngularDimension);
    AddSubclassWhen(*r, "AcDbDiametricDimension", IsDiameterDimension);
    AddSubclassWhen(*r, "AcDbRadialDimension", IsRadiusDimension);
    AddSubclassWhen(*r, "AcDbOrdinateDimension", IsOrdinateDimension);
    AddPointWhen(*r, 13, &Entity::point13, HasPoints13And14);
    AddPointWhen(*r, 14, &Entity::point14, HasPoints13And14);
    AddReal(*r, 50, &Entity::rotation, Row::kWhen);
    r->back().when = IsRotatedDimension;
    AddSubclassWhen(*r, "AcDbRotatedDimension", IsRotatedDimension);
    AddPointWhen(*r, 15, &Entity::point15, HasPoint15);
    AddPointWhen(*r, 16, &Entity::point16, IsTwoLineAngularDimension);
    AddFixedReal(*r, 40, 0.0);
    r->back().when = HasRadialLength;

    // A 3DFACE's 70 tells its invisible edges; a TRACE or SOLID lies in its extrusion's plane.
    r = &rows[size_t(EntityKind::kCorners)];
    r->push_back({.code = 100, .value = Row::kSubclass, .written = Row::kWhen, .subclass = "AcDbFace", .when = IsFace});
    r->push_back({.code = 100, .value = Row::kSubclass, .written = Row::kWhen, .subclass = "AcDbTrace",
                  .when = IsTraceOrSolid});
    for (int corner = 0; corner < 4; ++corner)
      for (int axis = 0; axis < 3; ++axis)
        r->push_back({.code = 10 + corner + 10 * axis, .value = Row::kVertexCoordinate, .axis = axis, .index = corner});
    AddInteger(*r, 70, &Entity::flags, Row::kWhen);
    r->back().when = IsFaceWithEdgeFlags;
    AddExtrusion(*r);
    r->back().written = Row::kWhen;
    r->back().when = IsTraceOrSolid;

    AddOtherKinds();
    for (auto& codes : byCode)
      codes.fill(-1);
    for (size_t table = 0; table < rows.size(); ++table)
      for (size_t i = 0; i < rows[table].size(); ++i) {
        const Row& row = rows[table][i];
        if (FillsMember(row) && row.code < kReadCodes)
          byCode[table][size_t(row.code)] = static_cast<std::int16_t>(i);
      }
  }

  void AddOtherKinds();
};

void KindTables::AddOtherKinds() {
  // A hatch: its elevation point (only its z counts), pattern and fill; the
  // boundary paths, the pattern's line families and their counts are its own code.
  std::vector<Row>* r = &rows[size_t(EntityKind::kHatch)];
  AddSubclass(*r, "AcDbHatch");
  AddFixedReal(*r, 10, 0.0);
  AddFixedReal(*r, 20, 0.0);
  r->push_back({.code = 30, .value = Row::kCoordinate, .point = &Entity::p0, .axis = 2});
  AddExtrusion(*r, Row::kExtrusionAlways);
  r->push_back({.code = 2, .value = Row::kName, .written = Row::kWhen, .name = &Entity::pattern,
                .when = IsPatternHatch});
  AddFixedText(*r, 2, "SOLID");
  r->back().when = IsSolidHatch;
  AddFlag(*r, 70, &Entity::solid);
  AddFixedInteger(*r, 71, 0);  // not associative
  AddOwnCode(*r, 91);
  AddFixedInteger(*r, 75, 0);
  AddFixedInteger(*r, 76, 1);
  r->back().when = IsSolidHatch;
  AddFixedInteger(*r, 76, 2);
  r->back().when = IsPatternHatch;
  size_t pattern = r->size();
  AddReal(*r, 52, &Entity::patternAngle, Row::kAlways);
  AddReal(*r, 41, &Entity::patternScale, Row::kAlways);
  AddFixedInteger(*r, 77, 0);
  AddOwnCode(*r, 78);
  When(*r, pattern, IsPatternHatch);
  AddFixedInteger(*r, 98, 0);
  AddFlag(*r, 450, &Entity::gradient, Row::kNever);

  // A multi-polygon stores its paths as a hatch does; its 70 is its version, 71 its fill.
  r = &rows[SetTable(CodeRowSet::kMPolygon)];
  r->push_back({.code = 2, .value = Row::kName, .written = Row::kNever, .name = &Entity::pattern});
  r->push_back({.code = 30, .value = Row::kCoordinate, .written = Row::kNever, .point = &Entity::p0, .axis = 2});
  AddFlag(*r, 71, &Entity::solid, Row::kNever);
  AddReal(*r, 52, &Entity::patternAngle, Row::kNever);
  AddReal(*r, 41, &Entity::patternScale, Row::kNever);
  AddFlag(*r, 450, &Entity::gradient, Row::kNever);

  // An image: its insertion point, the vectors of one pixel and its size in
  // pixels; the definition (340) and the clip boundary (91, 14) are its own code.
  r = &rows[size_t(EntityKind::kImage)];
  AddSubclass(*r, "AcDbRasterImage");
  AddFixedInteger(*r, 90, 0);  // the class version
  AddPoint(*r, 10, &Entity::p0);
  AddPoint(*r, 11, &Entity::p1);
  AddPoint(*r, 12, &Entity::majorAxis);
  for (int axis = 0; axis < 2; ++axis)
    r->push_back({.code = 13 + 10 * axis, .value = Row::kCoordinate, .point = &Entity::scale, .axis = axis});
  AddOwnCode(*r, 340);
  AddInteger(*r, 70, &Entity::flags, Row::kAlways);
  AddFixedInteger(*r, 280, 0);   // clipping off
  AddFixedInteger(*r, 281, 50);  // brightness
  AddFixedInteger(*r, 282, 50);  // contrast
  r->push_back({.code = 283, .value = Row::kPercent, .real = &Entity::ratio});
  AddFixedInteger(*r, 71, 1);  // a rectangular clip
  AddOwnCode(*r, 91);

  // A leader: its dimension style and arrowhead; its vertices (76, 10) are its own code.
  r = &rows[size_t(EntityKind::kLeader)];
  AddSubclass(*r, "AcDbLeader");
  r->push_back({.code = 3, .value = Row::kDimensionStyle, .name = &Entity::style});
  r->push_back({.code = 71, .value = Row::kSwitch, .integer = &Entity::flags});
  AddFixedInteger(*r, 72, 0);  // straight
  AddFixedInteger(*r, 73, 3);  // no annotation
  AddFixedInteger(*r, 74, 1);
  AddFixedInteger(*r, 75, 0);
  AddReal(*r, 40, &Entity::height, Row::kAlways);
  r->back().read = false;
  AddFixedReal(*r, 41, 0.0);
  AddOwnCode(*r, 76);
  AddFixedPoint(*r, 211, {1.0, 0.0, 0.0});
  AddFixedPoint(*r, 212, {});
  AddFixedPoint(*r, 213, {});

  // A paper-space viewport: its place on paper, then (from R2000 on; R12
  // keeps its view in extended data) its view; the frozen layers (331) and
  // the clip outline (340) are its own code.
  r = &rows[size_t(EntityKind::kViewport)];
  AddSubclass(*r, "AcDbViewport");
  AddViewPoint(*r, 10, &ViewportData::center);
  AddViewReal(*r, 40, &ViewportData::width);
  AddViewReal(*r, 41, &ViewportData::height);
  AddViewInteger(*r, 68, &ViewportData::status);
  AddViewInteger(*r, 69, &ViewportData::id);
  const size_t view = r->size();
  AddViewPoint(*r, 12, &ViewportData::viewCenter, false);
  AddFixedPoint(*r, 13, {}, false);  // snap base
  AddFixedPoint(*r, 14, {10.0, 10.0, 0.0}, false);  // snap spacing
  AddFixedPoint(*r, 15, {10.0, 10.0, 0.0}, false);  // grid spacing
  AddViewPoint(*r, 16, &ViewportData::viewDirection);
  AddViewPoint(*r, 17, &ViewportData::viewTarget);
  AddFixedReal(*r, 42, 50.0);  // lens length
  AddFixedReal(*r, 43, 0.0);   // front and back clip
  AddFixedReal(*r, 44, 0.0);
  AddViewReal(*r, 45, &ViewportData::viewHeight);
  AddFixedReal(*r, 50, 0.0);  // snap angle
  AddViewReal(*r, 51, &ViewportData::twist);
  AddFixedInteger(*r, 72, 100);  // circle zoom
  AddOwnCode(*r, 331);
  AddViewInteger(*r, 90, &ViewportData::flags, Row::kViewBits);
  AddOwnCode(*r, 340);
  AddFixedText(*r, 1, "");  // plot style sheet
  AddFixedInteger(*r, 281, 0);  // render mode
  AddFixedInteger(*r, 71, 1);  // UCS per viewport
  AddFixedInteger(*r, 74, 0);  // UCS icon
  AddFixedPoint(*r, 110, {});  // UCS origin and axes
  AddFixedPoint(*r, 111, {1.0, 0.0, 0.0});
  AddFixedPoint(*r, 112, {0.0, 1.0, 0.0});
  AddFixedInteger(*r, 79, 0);  // orthographic type
  AddFixedReal(*r, 146, 0.0);  // elevation
  for (size_t i = view; i < r->size(); ++i)
    (*r)[i].sinceR2000 = true;

  // An old-style polyline: its elevation (30), closed and 3D flags and
  // constant width; its VERTEX records follow. A polygon mesh's vertex
  // counts in its two directions are read, not written.
  r = &rows[size_t(EntityKind::kPolyline)];
  AddSubclass(*r, "AcDb3dPolyline");
  r->back().written = Row::kWhen;
  r->back().when = IsThreeDPolyline;
  AddSubclass(*r, "AcDb2dPolyline");
  r->back().written = Row::kWhen;
  r->back().when = IsTwoDPolyline;
  AddFixedInteger(*r, 66, 1);  // its vertices follow
  AddFixedReal(*r, 10, 0.0);
  AddFixedReal(*r, 20, 0.0);
  AddReal(*r, 30, &Entity::elevation, Row::kWhen);
  r->back().when = IsTwoDPolyline;
  AddFixedReal(*r, 30, 0.0);
  r->back().when = IsThreeDPolyline;
  r->push_back({.code = 70, .value = Row::kClosingFlags, .integer = &Entity::flags});
  AddReal(*r, 40, &Entity::constantWidth, Row::kUnlessDefault);
  AddReal(*r, 41, &Entity::constantWidth, Row::kUnlessDefault);
  r->back().read = false;
  AddInteger(*r, 71, &Entity::rows, Row::kNever);
  AddInteger(*r, 72, &Entity::columns, Row::kNever);

  // A VERTEX: a 2D polyline's vertices lie at its elevation and have widths
  // and bulges; its flags (70) and a polyface's face record (71 to 74) are
  // the polyline's own code.
  r = &rows[SetTable(CodeRowSet::kVertex)];
  AddSubclass(*r, "AcDbVertex");
  AddSubclass(*r, "AcDb3dPolylineVertex");
  r->back().written = Row::kWhen;
  r->back().when = IsThreeDPolyline;
  AddSubclass(*r, "AcDb2dVertex");
  r->back().written = Row::kWhen;
  r->back().when = IsTwoDPolyline;
  for (int axis = 0; axis < 3; ++axis)
    r->push_back({.code = 10 + 10 * axis, .value = Row::kVertexPoint, .axis = axis});
  r->back().when = IsThreeDPolyline;
  AddReal(*r, 30, &Entity::elevation, Row::kWhen);
  r->back().when = IsTwoDPolyline;
  r->back().read = false;
  const size_t widths = r->size();
  r->push_back({.code = 40, .value = Row::kVertexReal, .written = Row::kUnlessDefault,
                .vertexReal = &PolylineVertex::startWidth});
  r->push_back({.code = 41, .value = Row::kVertexReal, .written = Row::kUnlessDefault,
                .vertexReal = &PolylineVertex::endWidth});
  r->push_back({.code = 42, .value = Row::kVertexReal, .written = Row::kUnlessDefault,
                .vertexReal = &PolylineVertex::bulge});
  When(*r, widths, IsTwoDPolyline);
  AddFixedInteger(*r, 70, 32);  // a 3D polyline's vertex
  r->back().when = IsThreeDPolyline;
  AddFixedInteger(*r, 70, 0);
  r->back().when = IsTwoDPolyline;

  // An OLE frame, after its subclass marker (the proxy graphics before it
  // use its codes): its corners and object type; its data (90, 310) is its own code.
  r = &rows[size_t(EntityKind::kOle)];
  AddSubclass(*r, "AcDbOle2Frame");
  AddFixedInteger(*r, 70, 2);  // the version
  r->push_back({.code = 3, .value = Row::kText, .written = Row::kWhen, .name = &Entity::tag, .when = HasOleType});
  AddFixedText(*r, 3, "OLE");
  r->back().when = LacksOleType;
  AddPoint(*r, 10, &Entity::p0);
  AddPoint(*r, 11, &Entity::p1);
  AddInteger(*r, 71, &Entity::flags, Row::kAlways);
  AddFixedInteger(*r, 72, 1);  // in paper space
  r->back().when = IsOnPaper;
  AddFixedInteger(*r, 72, 0);
  r->back().when = IsOnModel;
  AddOwnCode(*r, 90);
  AddFixedText(*r, 1, "OLE");

  // The properties every entity has, after its handle (5) and owner (330),
  // their own code. R12 has no true colours or lineweights.
  r = &rows[SetTable(CodeRowSet::kProperties)];
  AddOwnCode(*r, 5);
  AddOwnCode(*r, 330);
  r->back().sinceR2000 = true;
  (*r)[r->size() - 2].sinceR2000 = true;
  AddSubclass(*r, "AcDbEntity");
  r->push_back({.code = 67, .value = Row::kPropertyFlag, .written = Row::kWhen, .when = IsOnPaper,
                .propertyFlag = &EntityProperties::paperSpace});
  r->push_back({.code = 8, .value = Row::kPropertyName, .propertyName = &EntityProperties::layer});
  r->push_back({.code = 6, .value = Row::kPropertyName, .written = Row::kWhen, .when = HasOwnLinetype,
                .propertyName = &EntityProperties::linetype});
  r->push_back({.code = 62, .value = Row::kColorNumber, .written = Row::kWhen, .when = HasOwnColor,
                .propertyInteger = &EntityProperties::color});
  r->push_back({.code = 420, .value = Row::kTrueColor, .written = Row::kWhen, .when = HasTrueColor,
                .propertyInteger = &EntityProperties::trueColor, .sinceR2000 = true});
  r->push_back({.code = 370, .value = Row::kPropertyInteger, .written = Row::kWhen, .when = HasOwnLineweight,
                .propertyInteger = &EntityProperties::lineweight, .sinceR2000 = true});
  r->push_back({.code = 48, .value = Row::kPropertyReal, .written = Row::kWhen, .when = HasOwnLinetypeScale,
                .propertyReal = &EntityProperties::linetypeScale});
  r->push_back({.code = 60, .value = Row::kPropertyFlag, .written = Row::kWhen, .when = IsInvisible,
                .propertyFlag = &EntityProperties::invisible});
  for (int axis = 0; axis < 3; ++axis)
    r->push_back({.code = 210 + 10 * axis, .value = Row::kPropertyPoint, .written = Row::kNever, .axis = axis,
                  .propertyPoint = &EntityProperties::extrusion});

  // A proxy: the number of the class it stands for.
  AddInteger(rows[size_t(EntityKind::kProxy)], 91, &Entity::flags, Row::kNever);

  // Construction lines and rays: their base point and direction.
  r = &rows[SetTable(CodeRowSet::kRay)];
  AddPoint(*r, 10, &Entity::p0, Row::kNever);
  AddPoint(*r, 11, &Entity::p1, Row::kNever);

  // A feature control frame: its dimension style, place, direction and text.
  r = &rows[SetTable(CodeRowSet::kTolerance)];
  r->push_back({.code = 3, .value = Row::kName, .written = Row::kNever, .name = &Entity::style});
  AddPoint(*r, 10, &Entity::p0, Row::kNever);
  AddPoint(*r, 11, &Entity::p1, Row::kNever);
  r->push_back({.code = 1, .value = Row::kContents, .written = Row::kNever});

  // A multi-line: the number of its elements; its flags (71), vertices (11),
  // miter directions (13) and the elements' parameters (74, 41) are its own code.
  r = &rows[SetTable(CodeRowSet::kMLine)];
  AddInteger(*r, 73, &Entity::columns, Row::kNever);
}

const KindTables& Tables() {
  static const KindTables kTables;
  return kTables;
}

const Entity& DefaultEntity() {
  static const Entity kEntity;
  return kEntity;
}

std::span<const GroupCodeRow> RowsOf(size_t table) {
  const std::vector<Row>& rows = Tables().rows[table];
  return {rows.data(), rows.size()};
}

const GroupCodeRow* FindRow(size_t table, int code) {
  if (code < 0 || code >= kReadCodes)
    return nullptr;
  const KindTables& tables = Tables();
  const std::int16_t index = tables.byCode[table][size_t(code)];
  return index < 0 ? nullptr : &tables.rows[table][size_t(index)];
}

}  // namespace

std::span<const GroupCodeRow> EntityCodeRows(EntityKind kind) { return RowsOf(size_t(kind)); }

const GroupCodeRow* FindEntityCodeRow(EntityKind kind, int code) { return FindRow(size_t(kind), code); }

std::span<const GroupCodeRow> CodeRows(CodeRowSet set) { return RowsOf(SetTable(set)); }

const GroupCodeRow* FindCodeRow(CodeRowSet set, int code) { return FindRow(SetTable(set), code); }

std::optional<CodeRowSet> TypeCodeRowSet(std::string_view type) {
  if (type == "MPOLYGON")
    return CodeRowSet::kMPolygon;
  if (type == "XLINE" || type == "RAY")
    return CodeRowSet::kRay;
  if (type == "TOLERANCE")
    return CodeRowSet::kTolerance;
  if (type == "MLINE")
    return CodeRowSet::kMLine;
  return std::nullopt;
}

bool IsRowWritten(const GroupCodeRow& row, const Entity& entity, const PolylineVertex* vertex) {
  if (row.when && !row.when(entity))
    return false;
  if (row.written != Row::kUnlessDefault)
    return row.written != Row::kNever;
  const Entity& fresh = DefaultEntity();
  switch (row.value) {
  case Row::kCoordinate: {
    const double a[3] = {(entity.*row.point).x, (entity.*row.point).y, (entity.*row.point).z};
    const double b[3] = {(fresh.*row.point).x, (fresh.*row.point).y, (fresh.*row.point).z};
    return a[row.axis] != b[row.axis];
  }
  case Row::kReal: return entity.*row.real != fresh.*row.real;
  case Row::kInteger: return entity.*row.integer != fresh.*row.integer;
  case Row::kName:
  case Row::kText: return entity.*row.name != fresh.*row.name;
  case Row::kVertexReal: return vertex && vertex->*row.vertexReal != PolylineVertex().*row.vertexReal;
  default: return true;
  }
}

}  // namespace dxf
