// The group-code rows of the entity kinds. Rows written never are codes the
// reader takes that the writer leaves out.
#include "formats/database/DxfGroupCodes.h"

#include <array>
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
void AddSubclassWhen(std::vector<Row>& rows, const char* name, bool (*when)(const Entity&)) {
  rows.push_back({.code = 100, .value = Row::kSubclass, .written = Row::kWhen, .subclass = name, .when = when});
}
void AddPointWhen(std::vector<Row>& rows, int code, Point3D Entity::*point, bool (*when)(const Entity&)) {
  AddPoint(rows, code, point, Row::kWhen);
  for (auto row = rows.end() - 3; row != rows.end(); ++row)
    row->when = when;
}

bool IsFace(const Entity& entity) { return entity.type == QLatin1String("3DFACE"); }
bool IsTraceOrSolid(const Entity& entity) { return !IsFace(entity); }
bool IsFaceWithEdgeFlags(const Entity& entity) { return IsFace(entity) && entity.flags != 0; }

constexpr int kEntityKindCount = int(EntityKind::kOle) + 1;
constexpr int kReadCodes = 100;

struct KindTables {
  std::array<std::vector<Row>, kEntityKindCount> rows;
  std::array<std::array<signed char, kReadCodes>, kEntityKindCount> byCode{};  // row index, -1 none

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
    AddOwnCode(*r, 72);

    // A dimension: its style (3) and a radial one's leader length (40) are its own code.
    r = &rows[size_t(EntityKind::kDimension)];
    AddSubclass(*r, "AcDbDimension");
    r->push_back({.code = 2, .value = Row::kName, .name = &Entity::block});
    AddPoint(*r, 10, &Entity::p0);
    AddPoint(*r, 11, &Entity::p1);
    AddInteger(*r, 70, &Entity::flags, Row::kAlways);
    r->push_back({.code = 1, .value = Row::kContents, .written = Row::kWhen, .when = HasTextOverride});
    AddOwnCode(*r, 3);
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
    AddOwnCode(*r, 40);
    r->back().written = Row::kWhen;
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

    for (auto& codes : byCode)
      codes.fill(-1);
    for (int kind = 0; kind < kEntityKindCount; ++kind)
      for (size_t i = 0; i < rows[size_t(kind)].size(); ++i) {
        const Row& row = rows[size_t(kind)][i];
        const bool fills = row.value == Row::kCoordinate || row.value == Row::kReal || row.value == Row::kInteger ||
                           row.value == Row::kName || row.value == Row::kVertexCoordinate || row.value == Row::kText ||
                           row.value == Row::kContents || row.value == Row::kTextStyle;
        if (fills && row.code < kReadCodes)
          byCode[size_t(kind)][size_t(row.code)] = static_cast<signed char>(i);
      }
  }
};

const KindTables& Tables() {
  static const KindTables kTables;
  return kTables;
}

const Entity& DefaultEntity() {
  static const Entity kEntity;
  return kEntity;
}

}  // namespace

std::span<const GroupCodeRow> EntityCodeRows(EntityKind kind) {
  const std::vector<Row>& rows = Tables().rows[size_t(kind)];
  return {rows.data(), rows.size()};
}

const GroupCodeRow* FindEntityCodeRow(EntityKind kind, int code) {
  if (code < 0 || code >= kReadCodes)
    return nullptr;
  const KindTables& tables = Tables();
  const signed char index = tables.byCode[size_t(kind)][size_t(code)];
  return index < 0 ? nullptr : &tables.rows[size_t(kind)][size_t(index)];
}

bool IsRowWritten(const GroupCodeRow& row, const Entity& entity) {
  if (row.written == Row::kWhen)
    return row.when(entity);
  if (row.written != Row::kUnlessDefault)
    return row.written == Row::kAlways;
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
  default: return true;
  }
}

}  // namespace dxf
