// The entity kinds of a DWG file: each one's own fields after the common
// entity data, into the records the DXF reader fills (angles in degrees where
// DXF keeps degrees), with the handles they name kept for the assembly.
#include "formats/dwg/DwgObjectParser.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>

namespace dwg {

namespace {

using dxf::EntityKind;

// Turns the bits of one entity into a dxf::Entity plus the handles it names. ReadEntity is the way
// in: it picks a reader by class name when there is a class record, else by the fixed type numbers
// below. Fields carry no tags, so a reader must take them in exactly the stored order for the
// drawing's version; a value cast to void is read just to move past it. Handles are not resolved
// here but left in the EntityObject as style, block, first, last, owned and the like.
enum EntityType {
  kText = 1,
  kAttrib = 2,
  kAttdef = 3,
  kBlock = 4,
  kInsert = 7,
  kMInsert = 8,
  kVertex2D = 10,
  kVertex3D = 11,
  kVertexMesh = 12,
  kVertexPFace = 13,
  kFaceRecord = 14,
  kPolyline2D = 15,
  kPolyline3D = 16,
  kArc = 17,
  kCircle = 18,
  kLine = 19,
  kDimOrdinate = 20,
  kDimLinear = 21,
  kDimAligned = 22,
  kDimAngular3 = 23,
  kDimAngular2 = 24,
  kDimRadius = 25,
  kDimDiameter = 26,
  kPoint = 27,
  kFace3D = 28,
  kPolyFace = 29,
  kPolyMesh = 30,
  kSolid = 31,
  kTrace = 32,
  kViewport = 34,
  kEllipse = 35,
  kSpline = 36,
  kRay = 40,
  kXLine = 41,
  kMText = 44,
  kLeader = 45,
  kTolerance = 46,
  kMLine = 47,
  kLwPolyline = 77,
  kHatch = 78,
  kOle2Frame = 74,
  kProxy = 0x1F2,
};

// The DXF names of the fixed kinds kept by name only.
const char* OtherName(int type) {
  switch (type) {
  case 33: return "SHAPE";
  case 37: return "REGION";
  case 38: return "3DSOLID";
  case 39: return "BODY";
  case 43: return "OLEFRAME";
  case 74: return "OLE2FRAME";
  default: return nullptr;
  }
}

// The class kinds an R14 drawing holds as themselves; a later kind saved for
// R14 (a multileader) is a proxy there, as its DXF has it. Tables, arc
// dimensions and lights are placed or left out by the writer instead.
bool KnownToR14(const QString& name) {
  static const char* const kKnown[] = {"LWPOLYLINE", "HATCH", "IMAGE", "WIPEOUT", "ACAD_TABLE", "ARC_DIMENSION", "LIGHT"};
  return std::any_of(std::begin(kKnown), std::end(kKnown), [&name](const char* known) { return name == QLatin1String(known); });
}

void SetKind(dxf::Entity& entity, EntityKind kind, const char* name) {
  entity.kind = kind;
  entity.type = QLatin1String(name);
}

}  // namespace

void ObjectParser::ReadText(Streams& s, EntityObject& e) {
  BitReader& r = s.Data();
  dxf::Entity& t = e.entity;
  const V v = m_sections.version;
  // R13 and R14 store every field in full; later versions put a flag byte first and leave out
  // fields that hold their usual value. The elevation comes before the points but is their z, so
  // it is held until both have been read.
  if (R13R14()) {
    const double elevation = r.BD();
    t.p0 = r.RD2();
    t.p1 = r.RD2();
    t.p0.z = t.p1.z = elevation;
    t.props.extrusion = r.BD3();
    (void)r.BD();
    t.oblique = Degrees(r.BD());
    t.rotation = Degrees(r.BD());
    t.height = r.BD();
    t.widthFactor = r.BD();
    t.text = s.Text();
    t.generation = r.BS();
    t.horizontalMode = r.BS();
    t.verticalMode = r.BS();
  } else {
    // A set bit means the field is absent and the record keeps its default. With 0xF7 only bit
    // 0x08 is clear, so of the optional fields just the rotation is stored; insertion point,
    // extrusion, thickness, height and text are there whatever the flags say.
    const int flags = r.RC();
    const double elevation = (flags & 0x01) == 0 ? r.RD() : 0.0;
    t.p0 = r.RD2();
    // The second point is coded against the first, so p0 has to be read before it.
    if ((flags & 0x02) == 0)
      t.p1 = r.DD2(t.p0);
    t.p0.z = elevation;
    if ((flags & 0x02) == 0)
      t.p1.z = elevation;
    t.props.extrusion = r.BE(v);
    (void)r.BT(v);
    if ((flags & 0x04) == 0)
      t.oblique = Degrees(r.RD());
    if ((flags & 0x08) == 0)
      t.rotation = Degrees(r.RD());
    t.height = r.RD();
    if ((flags & 0x10) == 0)
      t.widthFactor = r.RD();
    t.text = s.Text();
    if ((flags & 0x20) == 0)
      t.generation = r.BS();
    if ((flags & 0x40) == 0)
      t.horizontalMode = r.BS();
    if ((flags & 0x80) == 0)
      t.verticalMode = r.BS();
  }
  // As in DXF, a text aligned at its insertion point has no second point.
  if (t.horizontalMode == 0 && t.verticalMode == 0)
    t.p1 = Point3D{};
  e.style = s.Handle(m_handle);
}

// Carries on in the stream where ReadText stopped, so it must run straight after it. What an
// ATTDEF adds after this part, its prompt, is read by ReadEntity.
void ObjectParser::ReadAttributePart(Streams& s, EntityObject& e) {
  BitReader& r = s.Data();
  if (Since(V::kR2010))
    (void)r.RC();
  if (Since(V::kR2018)) {
    const int kind = r.RC();
    // A multi-line attribute embeds a whole multi-line text: not read here.
    if (kind == 2 || kind == 4)
      Fail(QStringLiteral("A multi-line attribute cannot be read."), r.ByteOffset());
  }
  e.entity.tag = s.Text();
  (void)r.BS();
  e.entity.flags = r.RC();
  if (Since(V::kR2007))
    (void)r.B();
}

void ObjectParser::ReadInsert(Streams& s, EntityObject& e, bool array) {
  BitReader& r = s.Data();
  dxf::Entity& insert = e.entity;
  SetKind(insert, EntityKind::kInsert, array ? "MINSERT" : "INSERT");
  insert.p0 = r.BD3();
  if (R13R14()) {
    insert.scale = r.BD3();
  } else {
    // Two bits choose how the scale is stored. 0: x in full, y and z coded against x; 1: x is 1, y
    // and z coded against 1; 2: one value for all three; 3: nothing stored, all are 1.
    switch (r.BB()) {
    case 0: {
      const double x = r.RD();
      // y and z are two reads from the same stream, so y must be drawn before z; taking z in a
      // statement of its own keeps that order plain.
      insert.scale = {x, r.DD(x), 0.0};
      insert.scale.z = r.DD(x);
      break;
    }
    case 1: {
      const double y = r.DD(1.0);
      insert.scale = {1.0, y, r.DD(1.0)};
      break;
    }
    case 2: {
      const double x = r.RD();
      insert.scale = {x, x, x};
      break;
    }
    default: insert.scale = {1.0, 1.0, 1.0}; break;
    }
  }
  insert.rotation = Degrees(r.BD());
  insert.props.extrusion = r.BD3();
  const bool hasAttributes = r.B();
  std::int64_t owned = 0;
  if (Since(V::kR2004) && hasAttributes)
    owned = s.Handles().CheckedCount(r.BL(), 8, "attributes");
  // Only a MINSERT has these four fields, and they come after the attribute count. Reading them
  // for a plain INSERT would take bits that belong to something else.
  if (array) {
    insert.columns = r.BS();
    insert.rows = r.BS();
    insert.columnSpacing = r.BD();
    insert.rowSpacing = r.BD();
  }
  e.block = s.Handle(m_handle);
  if (!hasAttributes)
    return;
  // Before R2004 the attributes are named by the first and last of a run, and owned stays 0, so
  // the loop below does nothing. From R2004 on each one is listed by its own handle, and first and
  // last are left alone. The same split holds in ReadPolyline.
  if (!Since(V::kR2004)) {
    e.first = s.Handle(m_handle);
    e.last = s.Handle(m_handle);
  }
  for (std::int64_t i = 0; i < owned; ++i)
    e.owned.push_back(s.Handle(m_handle));
}

void ObjectParser::ReadVertex(Streams& s, int type, EntityObject& e) {
  BitReader& r = s.Data();
  SetKind(e.entity, EntityKind::kOther, "VERTEX");
  if (type == kFaceRecord) {
    // A polyface's face: four vertex numbers from 1 (0 none, negative an edge not shown), as DXF keeps them.
    e.entity.flags = 128;
    for (int i = 0; i < 4; ++i)
      e.entity.knots.push_back(double(r.BS()));
    return;
  }
  dxf::PolylineVertex& vertex = e.entity.vertices.emplace_back();
  e.entity.flags = r.RC();
  vertex.point = r.BD3();
  // The mesh, polyface and 3D vertices end with their point; widths and bulge follow for a 2D
  // vertex alone.
  if (type != kVertex2D)
    return;
  const double width = r.BD();
  // A negative start width stands for both widths, and no end width is stored: -2.5 gives 2.5 at
  // start and end. Reading an end width in that case would swallow the bulge.
  if (width < 0.0) {
    vertex.startWidth = vertex.endWidth = -width;
  } else {
    vertex.startWidth = width;
    vertex.endWidth = r.BD();
  }
  vertex.bulge = r.BD();
}

void ObjectParser::ReadPolyline(Streams& s, int type, EntityObject& e) {
  BitReader& r = s.Data();
  dxf::Entity& polyline = e.entity;
  SetKind(polyline, EntityKind::kPolyline, "POLYLINE");
  const V v = m_sections.version;
  switch (type) {
  case kPolyline2D: {
    polyline.flags = r.BS();
    (void)r.BS();  // curve type
    const double startWidth = r.BD();
    const double endWidth = r.BD();
    // The record has one constant width, so it is set when both ends agree: 2 and 2 give 2, while
    // 2 and 3 give 0.
    polyline.constantWidth = startWidth == endWidth ? startWidth : 0.0;
    (void)r.BT(v);
    polyline.elevation = r.BD();
    polyline.props.extrusion = r.BE(v);
    break;
  }
  case kPolyline3D: {
    const int spline = r.RC();
    const int closed = r.RC();
    // Builds the DXF flags from two bytes: 8 marks a 3D polyline, 1 a closed one, 4 a
    // spline-fitted one. With spline 1 and closed 1 the result is 8 + 1 + 4 = 13.
    polyline.flags = 8 | ((closed & 1) != 0 ? 1 : 0) | ((spline & 3) != 0 ? 4 : 0);
    break;
  }
  case kPolyFace:  // as DXF: its vertex and face counts
    polyline.rows = r.BS();
    polyline.columns = r.BS();
    polyline.flags = 64;
    break;
  default:  // a polygon mesh: its vertex counts in its two directions, then its surface densities
    // Bit 64 marks a polyface, as the case above sets it, so it is cleared here before 16 marks a
    // mesh: stored flags of 1 become 17.
    polyline.flags = (r.BS() & ~64) | 16;
    (void)r.BS();  // curve type
    polyline.rows = r.BS();
    polyline.columns = r.BS();
    (void)r.BS();
    (void)r.BS();
    break;
  }
  // Worked out after the switch because each case builds flags in its own way. A polyface gets
  // exactly 64 and so is not closed.
  polyline.closed = (polyline.flags & 1) != 0;
  std::int64_t owned = 0;
  if (Since(V::kR2004))
    owned = s.Handles().CheckedCount(r.BL(), 8, "vertices");
  if (!Since(V::kR2004)) {
    e.first = s.Handle(m_handle);
    e.last = s.Handle(m_handle);
  }
  for (std::int64_t i = 0; i < owned; ++i)
    e.owned.push_back(s.Handle(m_handle));
}

// Reads the fields that come before a dimension's own points and returns the raw flag byte, which
// the caller still has to turn into DXF flags. The stream is left at the first field of the
// specific kind, so the caller must go on from there at once.
int ObjectParser::ReadDimensionCommon(Streams& s, dxf::Entity& d) {
  BitReader& r = s.Data();
  if (Since(V::kR2010))
    (void)r.RC();
  d.props.extrusion = r.BD3();
  d.p1 = r.RD2();
  d.p1.z = r.BD();  // the elevation
  const int flags1 = r.RC();
  d.text = s.Text();
  (void)r.BD();  // text rotation
  (void)r.BD();  // horizontal direction
  for (int i = 0; i < 4; ++i)
    (void)r.BD();  // the picture's scale and rotation
  if (Since(V::kR2000)) {
    (void)r.BS();
    (void)r.BS();
    (void)r.BD();
    (void)r.BD();
  }
  if (Since(V::kR2007))
    r.Skip(3);
  (void)r.RD2();  // the 12 point
  return flags1;
}

void ObjectParser::ReadDimension(Streams& s, int type, EntityObject& e) {
  BitReader& r = s.Data();
  dxf::Entity& d = e.entity;
  SetKind(d, EntityKind::kDimension, "DIMENSION");
  const int flags1 = ReadDimensionCommon(s, d);
  // Indexed by type - kDimOrdinate, so the entries must stay in the order of the enum, whose
  // dimension types run without a gap from 20 to 26. Linear is 21, index 1, DXF type 0; diameter
  // is 26, index 6, DXF type 3.
  static constexpr int kDxfType[] = {6, 0, 1, 5, 2, 4, 3};
  int flags = kDxfType[type - kDimOrdinate] | 32;
  // The sense is reversed: the stored bit 1 being clear sets 128 in DXF, which marks text put in a
  // place of its own. A linear dimension with flags1 of 0 gets 0 + 32 + 128 = 160.
  if ((flags1 & 1) == 0)
    flags |= 128;
  switch (type) {
  case kDimOrdinate:
    d.p0 = r.BD3();
    d.point13 = r.BD3();
    d.point14 = r.BD3();
    if ((r.RC() & 1) != 0)
      flags |= 64;
    break;
  case kDimLinear:
  case kDimAligned:
    d.point13 = r.BD3();
    d.point14 = r.BD3();
    d.p0 = r.BD3();
    (void)r.BD();  // extension line rotation
    if (type == kDimLinear)
      d.rotation = Degrees(r.BD());
    break;
  case kDimAngular3:
    d.p0 = r.BD3();
    d.point13 = r.BD3();
    d.point14 = r.BD3();
    d.point15 = r.BD3();
    break;
  case kDimAngular2:
    d.point16 = r.RD2();
    d.point16.z = d.p1.z;  // the elevation
    d.point13 = r.BD3();
    d.point14 = r.BD3();
    d.point15 = r.BD3();
    d.p0 = r.BD3();
    break;
  case kDimDiameter:  // the far point comes first
    d.point15 = r.BD3();
    d.p0 = r.BD3();
    (void)r.BD();
    break;
  default:  // radius
    d.p0 = r.BD3();
    d.point15 = r.BD3();
    (void)r.BD();
    break;
  }
  d.flags = flags;
  e.style = s.Handle(m_handle);
  e.block = s.Handle(m_handle);
}

void ObjectParser::ReadCorners(Streams& s, int type, EntityObject& e) {
  BitReader& r = s.Data();
  dxf::Entity& c = e.entity;
  SetKind(c, EntityKind::kCorners, type == kFace3D ? "3DFACE" : type == kSolid ? "SOLID" : "TRACE");
  c.vertices.resize(4);
  const V v = m_sections.version;
  // A 3DFACE has full 3D corners and no thickness or extrusion, so it returns early. SOLID and
  // TRACE store flat corners that share one elevation.
  if (type == kFace3D) {
    if (R13R14()) {
      for (dxf::PolylineVertex& corner : c.vertices)
        corner.point = r.BD3();
      c.flags = r.BS();
      return;
    }
    // Two bits say what is left out: the edge flags, and the first corner's z. An absent value
    // keeps its default.
    const bool noFlags = r.B();
    const bool zIsZero = r.B();
    Point3D p = r.RD2();
    if (!zIsZero)
      p.z = r.RD();
    c.vertices[0].point = p;
    // Each corner is coded against the one before it, so the corners must be read in order,
    // starting from the complete first one.
    for (size_t i = 1; i < 4; ++i)
      c.vertices[i].point = r.DD3(c.vertices[i - 1].point);
    if (!noFlags)
      c.flags = r.BS();
    return;
  }
  (void)r.BT(v);
  const double elevation = r.BD();
  for (dxf::PolylineVertex& corner : c.vertices) {
    corner.point = r.RD2();
    corner.point.z = elevation;
  }
  c.props.extrusion = r.BE(v);
}

void ObjectParser::ReadViewport(Streams& s, EntityObject& e) {
  BitReader& r = s.Data();
  SetKind(e.entity, EntityKind::kViewport, "VIEWPORT");
  auto viewport = std::make_shared<dxf::ViewportData>();
  viewport->center = r.BD3();
  viewport->width = r.BD();
  viewport->height = r.BD();
  std::int64_t frozen = 0;
  if (Since(V::kR2000)) {
    viewport->viewTarget = r.BD3();
    viewport->viewDirection = r.BD3();
    viewport->twist = Degrees(r.BD());
    viewport->viewHeight = r.BD();
    for (int i = 0; i < 4; ++i)
      (void)r.BD();  // lens, front and back clip, snap angle
    viewport->viewCenter = r.RD2();
    for (int i = 0; i < 3; ++i)
      (void)r.RD2();
    (void)r.BS();
    if (Since(V::kR2007))
      (void)r.BS();
    // The count sits among the data fields while the handles it counts are read further down, so
    // it is kept until then. It is checked against the handle stream, where those items lie.
    frozen = s.Handles().CheckedCount(r.BL(), 8, "frozen layers");
    viewport->flags = r.BL();
    // The flag 0x20000 turns the viewport off.
    viewport->status = (viewport->flags & 0x20000) != 0 ? 0 : 1;
  }
  if (R13R14())
    (void)s.Handle(m_handle);
  // Frozen layers come first and the clip outline last; exactly the counted number must be read,
  // or the outline gets another object's handle. R13 and R14 drawings have neither, and here give
  // just the centre and size of a viewport.
  if (Since(V::kR2000)) {
    for (std::int64_t i = 0; i < frozen; ++i)
      e.frozenLayers.push_back(s.Handle(m_handle));
    e.clipOutline = s.Handle(m_handle);
  }
  e.entity.viewport = std::move(viewport);
}

void ObjectParser::ReadSpline(Streams& s, EntityObject& e) {
  BitReader& r = s.Data();
  dxf::Entity& spline = e.entity;
  SetKind(spline, EntityKind::kSpline, "SPLINE");
  int scenario = r.BL();
  // From R2013 on the scenario read above is replaced by one worked out from two more fields. A
  // knot parameter of 15, or bit 8 being clear, means control points (1); otherwise fit points
  // (2). So flags1 of 8 with knot parameter 0 gives 2, and with 15 gives 1.
  if (Since(V::kR2013)) {
    const int flags1 = r.BL();
    const int knotParameter = r.BL();
    scenario = knotParameter == 15 || (flags1 & 8) == 0 ? 1 : 2;
  }
  spline.degree = r.BL();
  std::int64_t knots = 0;
  std::int64_t controls = 0;
  std::int64_t fits = 0;
  bool weighted = false;
  if (scenario == 1) {
    const bool rational = r.B();
    const bool closed = r.B();
    const bool periodic = r.B();
    spline.flags = (closed ? 1 : 0) | (periodic ? 2 : 0) | (rational ? 4 : 0);
    spline.closed = closed;
    (void)r.BD();
    (void)r.BD();
    // The second argument is the fewest bits one item can take: 2 for a knot, whose shortest code
    // is two bits, and 6 for a point of three such values. It must not exceed the true minimum, or
    // a valid count could be turned down.
    knots = r.CheckedCount(r.BL(), 2, "knots");
    controls = r.CheckedCount(r.BL(), 6, "control points");
    weighted = r.B();
  } else if (scenario == 2) {
    (void)r.BD();
    (void)r.BD3();
    (void)r.BD3();
    fits = r.CheckedCount(r.BL(), 6, "fit points");
  } else {
    Fail(QStringLiteral("A SPLINE has neither control nor fit points."), r.ByteOffset());
  }
  for (std::int64_t i = 0; i < knots; ++i)
    spline.knots.push_back(r.BD());
  // Weights are interleaved with the control points, not stored after them. The list ends up
  // either empty or as long as controlPoints.
  for (std::int64_t i = 0; i < controls; ++i) {
    spline.controlPoints.push_back(r.BD3());
    if (weighted)
      spline.weights.push_back(r.BD());
  }
  for (std::int64_t i = 0; i < fits; ++i)
    spline.fitPoints.push_back(r.BD3());
}

void ObjectParser::ReadMText(Streams& s, EntityObject& e) {
  BitReader& r = s.Data();
  dxf::Entity& m = e.entity;
  SetKind(m, EntityKind::kMText, "MTEXT");
  m.p0 = r.BD3();
  m.props.extrusion = r.BD3();
  m.p1 = r.BD3();
  m.boxWidth = r.BD();
  if (Since(V::kR2007))
    (void)r.BD();
  m.height = r.BD();
  m.attachment = r.BS();
  (void)r.BS();
  (void)r.BD();
  (void)r.BD();
  m.text = s.Text();
  e.style = s.Handle(m_handle);
  // Line spacing is stored from R2000 on and the flags from R2004 on; older drawings leave both at
  // the record's defaults.
  if (Since(V::kR2000)) {
    (void)r.BS();
    m.lineSpacing = r.BD();
    (void)r.B();
  }
  if (Since(V::kR2004))
    m.flags = r.BL();
}

void ObjectParser::ReadLeader(Streams& s, EntityObject& e) {
  BitReader& r = s.Data();
  dxf::Entity& leader = e.entity;
  SetKind(leader, EntityKind::kLeader, "LEADER");
  (void)r.B();
  (void)r.BS();
  (void)r.BS();
  const std::int64_t points = r.CheckedCount(r.BL(), 6, "points");
  for (std::int64_t i = 0; i < points; ++i)
    leader.vertices.push_back({r.BD3()});
  (void)r.BD3();
  leader.props.extrusion = r.BD3();
  (void)r.BD3();
  (void)r.BD3();
  // These tests overlap and must stay separate. R13 has only the extra double, R14 has both the
  // extra point and the double, and R2000 has only the point.
  if (Since(V::kR14))
    (void)r.BD3();
  if (R13R14())
    (void)r.BD();
  if (!Since(V::kR2010)) {
    (void)r.BD();
    (void)r.BD();
  }
  (void)r.B();
  leader.flags = r.B() ? 1 : 0;
  (void)s.Handle(m_handle);  // the annotation
  // The style is the second handle, so the annotation's must be drawn first even though it is not
  // kept.
  e.style = s.Handle(m_handle);
}

void ObjectParser::ReadLwPolyline(Streams& s, EntityObject& e) {
  BitReader& r = s.Data();
  dxf::Entity& p = e.entity;
  SetKind(p, EntityKind::kLwPolyline, "LWPOLYLINE");
  // Each optional field has a bit, but the fields are not stored in bit order: width (4),
  // elevation (8), thickness (2), then extrusion (1).
  const int flags = r.BS();
  if ((flags & 4) != 0)
    p.constantWidth = r.BD();
  if ((flags & 8) != 0)
    p.elevation = r.BD();
  if ((flags & 2) != 0)
    (void)r.BD();
  if ((flags & 1) != 0)
    p.props.extrusion = r.BD3();
  // All the counts come before the first vertex, so they are read together and the lists follow in
  // the same order: points, bulges, vertex numbers, widths.
  const std::int64_t count = r.CheckedCount(r.BL(), 2, "vertices");
  const std::int64_t bulges = (flags & 0x10) != 0 ? r.CheckedCount(r.BL(), 2, "bulges") : 0;
  const std::int64_t ids = (flags & 0x400) != 0 ? r.CheckedCount(r.BL(), 2, "vertex numbers") : 0;
  const std::int64_t widths = (flags & 0x20) != 0 ? r.CheckedCount(r.BL(), 4, "widths") : 0;
  // The loops below write into vertices by index, so a list longer than the vertex list would run
  // past its end. A shorter one is accepted, and the remaining vertices keep their default bulge
  // and widths.
  if (bulges > count || ids > count || widths > count)
    Fail(QStringLiteral("An LWPOLYLINE has more bulges or widths than vertices."), r.ByteOffset());
  p.vertices.resize(size_t(count));
  for (std::int64_t i = 0; i < count; ++i) {
    Point3D& point = p.vertices[size_t(i)].point;
    // R13 and R14 store each point in full. Later versions do so for the first one only and code
    // the others against the point before.
    point = R13R14() || i == 0 ? r.RD2() : r.DD2(p.vertices[size_t(i - 1)].point);
  }
  for (std::int64_t i = 0; i < bulges; ++i)
    p.vertices[size_t(i)].bulge = r.BD();
  for (std::int64_t i = 0; i < ids; ++i)
    (void)r.BL();
  for (std::int64_t i = 0; i < widths; ++i) {
    p.vertices[size_t(i)].startWidth = r.BD();
    p.vertices[size_t(i)].endWidth = r.BD();
  }
  p.closed = (flags & 0x200) != 0;
  // Moves two stored bits to their DXF places: 0x200 (closed) becomes 1 and 0x100 becomes 128, so
  // 0x300 gives 129.
  p.flags = (p.closed ? 1 : 0) | ((flags & 0x100) != 0 ? 128 : 0);
}

void ObjectParser::ReadHatch(Streams& s, EntityObject& e) {
  BitReader& r = s.Data();
  dxf::Entity& h = e.entity;
  SetKind(h, EntityKind::kHatch, "HATCH");
  // From R2004 on this block is present for every hatch, gradient or not, so it is read in full
  // even when the first value is 0.
  if (Since(V::kR2004)) {
    h.gradient = r.BL() != 0;
    (void)r.BL();
    (void)r.BD();
    (void)r.BD();
    (void)r.BL();
    (void)r.BD();
    const std::int64_t colors = r.CheckedCount(r.BL(), 4, "gradient colours");
    for (std::int64_t i = 0; i < colors; ++i) {
      (void)r.BD();
      std::int32_t trueColor = dxf::kNoTrueColor;
      const int color = s.Color(&trueColor);
      // The record holds one gradient colour, so the first is kept; the others are still read to
      // reach the text after them.
      if (i == 0 && h.gradient) {
        h.gradientColor = color;
        h.gradientTrueColor = trueColor;
      }
    }
    (void)s.Text();
  }
  h.p0.z = r.BD();
  h.props.extrusion = r.BD3();
  h.pattern = s.Text();
  h.solid = r.B();
  (void)r.B();
  const std::int64_t paths = r.CheckedCount(r.BL(), 4, "boundary paths");
  bool derived = false;
  for (std::int64_t i = 0; i < paths; ++i) {
    dxf::HatchLoop& loop = h.loops.emplace_back();
    loop.flags = r.BL();
    derived = derived || loop.IsDerived();
    // A boundary is either a list of typed edges or one polyline with optional bulges. The edge
    // type decides how many bits follow, which is why an unknown type has to end the reading: the
    // next edge could not be found.
    if (!loop.IsPolyline()) {
      const std::int64_t edges = r.CheckedCount(r.BL(), 8, "edges");
      for (std::int64_t k = 0; k < edges; ++k) {
        dxf::HatchEdge& edge = loop.edges.emplace_back();
        edge.type = r.RC();
        switch (edge.type) {
        case dxf::HatchEdge::kLine:
          edge.p0 = r.RD2();
          edge.p1 = r.RD2();
          break;
        case dxf::HatchEdge::kArc:
          edge.p0 = r.RD2();
          edge.radius = r.BD();
          edge.startAngle = Degrees(r.BD());
          edge.endAngle = Degrees(r.BD());
          edge.counterClockwise = r.B();
          break;
        case dxf::HatchEdge::kEllipse:
          edge.p0 = r.RD2();
          edge.p1 = r.RD2();
          edge.radius = r.BD();
          edge.startAngle = Degrees(r.BD());
          edge.endAngle = Degrees(r.BD());
          edge.counterClockwise = r.B();
          break;
        case dxf::HatchEdge::kSpline: {
          edge.degree = r.BL();
          const bool rational = r.B();
          (void)r.B();
          const std::int64_t knots = r.CheckedCount(r.BL(), 2, "knots");
          const std::int64_t controls = r.CheckedCount(r.BL(), 128, "control points");
          for (std::int64_t n = 0; n < knots; ++n)
            edge.knots.push_back(r.BD());
          for (std::int64_t n = 0; n < controls; ++n) {
            edge.controlPoints.push_back(r.RD2());
            if (rational)
              edge.weights.push_back(r.BD());
          }
          if (Since(V::kR2010)) {
            const std::int64_t fits = r.CheckedCount(r.BL(), 128, "fit points");
            for (std::int64_t n = 0; n < fits; ++n)
              edge.fitPoints.push_back(r.RD2());
            // The two closing vectors are stored only if there are fit points. Reading them for a
            // count of 0 would shift everything after this edge.
            if (fits > 0) {
              (void)r.RD2();
              (void)r.RD2();
            }
          }
          break;
        }
        default: Fail(QStringLiteral("A HATCH edge has the unknown type %1.").arg(edge.type), r.ByteOffset());
        }
      }
    } else {
      const bool hasBulges = r.B();
      loop.closed = r.B();
      const std::int64_t vertices = r.CheckedCount(r.BL(), 128, "vertices");
      for (std::int64_t k = 0; k < vertices; ++k) {
        loop.vertices.push_back(r.RD2());
        // A bulge is added even when none is stored, so bulges and vertices keep the same length
        // and share an index.
        loop.bulges.push_back(hasBulges ? r.BD() : 0.0);
      }
    }
    // The boundary objects are not kept, but their handles are drawn so that the handle stream
    // moves past them.
    const std::int64_t boundaries = s.Handles().CheckedCount(r.BL(), 8, "boundary objects");
    for (std::int64_t k = 0; k < boundaries; ++k)
      (void)s.Handle(m_handle);
  }
  (void)r.BS();  // style
  (void)r.BS();  // pattern type
  // A solid fill stores no angle, scale or lines, so these fields keep their defaults and
  // patternLines stays empty.
  if (!h.solid) {
    h.patternAngle = Degrees(r.BD());
    h.patternScale = r.BD();
    (void)r.B();
    const std::int64_t lines = r.CheckedCount(r.BS(), 10, "pattern lines");
    // The pattern's lines as the hatch carries them, scaled and turned already.
    for (std::int64_t i = 0; i < lines; ++i) {
      dxf::HatchPatternLine& line = h.patternLines.emplace_back();
      line.angle = Degrees(r.BD());
      line.base = r.BD2();
      line.offset = r.BD2();
      const std::int64_t dashes = r.CheckedCount(r.BS(), 2, "dashes");
      for (std::int64_t k = 0; k < dashes; ++k)
        line.dashes.push_back(r.BD());
    }
  }
}

void ObjectParser::ReadImage(Streams& s, EntityObject& e) {
  BitReader& r = s.Data();
  dxf::Entity& image = e.entity;
  // The DXF name is not set here: IMAGE and WIPEOUT share this layout, and ReadEntity stores the
  // name before the call.
  image.kind = EntityKind::kImage;
  (void)r.BL();
  image.p0 = r.BD3();
  image.p1 = r.BD3();
  image.majorAxis = r.BD3();
  image.scale = r.RD2();
  image.scale.z = 1.0;  // as the record's default: a size in pixels has no depth
  image.flags = r.BS();
  (void)r.B();
  (void)r.RC();  // brightness
  (void)r.RC();  // contrast
  image.ratio = r.RC();
  if (Since(V::kR2010))
    (void)r.B();
  const int clip = r.BS();
  // Kind 1 is a rectangle given by two opposite corners, kind 2 a polygon with a counted list; for
  // another value vertices stays empty. A stored triangle ends up with four vertices, the last
  // equal to the first.
  if (clip == 1) {
    image.vertices.push_back({r.RD2()});
    image.vertices.push_back({r.RD2()});
  } else if (clip == 2) {
    const std::int64_t count = r.CheckedCount(r.BL(), 128, "clip vertices");
    for (std::int64_t i = 0; i < count; ++i)
      image.vertices.push_back({r.RD2()});
    // DXF repeats the first vertex to close the polygon.
    if (count > 2)
      image.vertices.push_back(image.vertices.front());
  }
  e.imageDef = s.Handle(m_handle);
}

void ObjectParser::ReadOleFrame(Streams& s, EntityObject& e) {
  BitReader& r = s.Data();
  dxf::Entity& frame = e.entity;
  SetKind(frame, EntityKind::kOle, "OLE2FRAME");
  (void)r.BS();  // its version
  if (Since(V::kR2000))
    (void)r.BS();  // model or paper space, as the entity says too
  const std::int32_t length = r.BL();
  frame.binary = r.Bytes(length);  // checked against what the record holds
  if (Since(V::kR2000))
    (void)r.RC();
  frame.flags = dxf::kOleEmbedded;
  // The place is kept only inside the data.
  if (!dxf::ReadOleFrameCorners(frame.binary, frame.p0, frame.p1))
    frame.p0 = frame.p1 = Point3D{};
}

void ObjectParser::ReadTable(Streams& s, EntityObject& e) {
  // A table begins as a placement of the block that draws it.
  ReadInsert(s, e, false);
  dxf::Entity& table = e.entity;
  // Must follow ReadInsert, which sets the kind to an insert. The insertion point, scale, rotation
  // and block handle are kept, while the attribute handles are dropped.
  SetKind(table, EntityKind::kOther, "ACAD_TABLE");
  table.attributes.clear();
  e.first = e.last = 0;
  e.owned.clear();
  if (Since(V::kR2010)) {
    // From R2010 on the table's content comes before its direction; the placement's rotation gives the direction.
    const double angle = table.rotation * std::numbers::pi / 180.0;
    table.p1 = {std::cos(angle), std::sin(angle), 0.0};
    return;
  }
  BitReader& r = s.Data();
  (void)r.BS();  // the table's value flags
  table.p1 = r.BD3();
}

void ObjectParser::ReadEntity(Streams& s, int type, const ClassRecord* cls, EntityObject& e) {
  BitReader& r = s.Data();
  dxf::Entity& entity = e.entity;
  const V v = m_sections.version;
  // The order of the tests matters. Polylines, hatches and images are matched before the proxy
  // test, so they are read as themselves even if their class is marked wasProxy; a table,
  // multileader or mesh in such a class becomes a proxy. A class name matched by no test keeps its
  // name alone, and none of its own fields are read.
  if (cls) {
    const QString& name = cls->dxfName;
    if (name == QLatin1String("LWPOLYLINE") || name == QLatin1String("LWPLINE")) {
      ReadLwPolyline(s, e);
    } else if (name == QLatin1String("HATCH")) {
      ReadHatch(s, e);
    } else if (name == QLatin1String("IMAGE") || name == QLatin1String("WIPEOUT")) {
      entity.type = name;
      ReadImage(s, e);
    } else if (name == QLatin1String("ACAD_PROXY_ENTITY")) {
      SetKind(entity, EntityKind::kProxy, "ACAD_PROXY_ENTITY");
      entity.flags = r.BL();
    } else if (cls->wasProxy || (R13R14() && !KnownToR14(name))) {
      // Kept for an application the writing program lacked: a proxy of its class, as DXF has it.
      SetKind(entity, EntityKind::kProxy, "ACAD_PROXY_ENTITY");
      // Here flags carries the entity's type number, which for a proxy stored as such is read from
      // the record instead.
      entity.flags = type;
    } else if (name == QLatin1String("ACAD_TABLE")) {
      ReadTable(s, e);
    } else if (name == QLatin1String("MULTILEADER")) {
      ReadMultiLeader(s, e);
    } else if (name == QLatin1String("ARC_DIMENSION")) {
      ReadArcDimension(s, e);
    } else if (name == QLatin1String("MESH")) {
      ReadSubDMesh(s, e);
    } else if (name == QLatin1String("HELIX")) {
      ReadHelix(s, e);
    } else {
      entity.kind = EntityKind::kOther;
      entity.type = name;
    }
    return;
  }
  switch (type) {
  case kText:
    SetKind(entity, EntityKind::kText, "TEXT");
    ReadText(s, e);
    break;
  case kAttrib:
  case kAttdef:
    SetKind(entity, type == kAttrib ? EntityKind::kAttribute : EntityKind::kAttributeDefinition,
            type == kAttrib ? "ATTRIB" : "ATTDEF");
    ReadText(s, e);
    ReadAttributePart(s, e);
    if (type == kAttdef) {
      if (Since(V::kR2010))
        (void)r.RC();
      entity.prompt = s.Text();
    }
    break;
  case kBlock:
    SetKind(entity, EntityKind::kOther, "BLOCK");
    // The name goes into the shared store under this entity's own handle, not into the entity.
    m_store.blockNames[m_handle] = s.Text();
    break;
  case kInsert:
  case kMInsert: ReadInsert(s, e, type == kMInsert); break;
  case kVertex2D:
  case kVertex3D:
  case kVertexMesh:
  case kVertexPFace:
  case kFaceRecord: ReadVertex(s, type, e); break;
  case kPolyline2D:
  case kPolyline3D:
  case kPolyFace:
  case kPolyMesh: ReadPolyline(s, type, e); break;
  case kArc:
  case kCircle:
    SetKind(entity, type == kArc ? EntityKind::kArc : EntityKind::kCircle, type == kArc ? "ARC" : "CIRCLE");
    entity.p0 = r.BD3();
    entity.radius = r.BD();
    (void)r.BT(v);
    entity.props.extrusion = r.BE(v);
    if (type == kArc) {
      entity.startAngle = Degrees(r.BD());
      entity.endAngle = Degrees(r.BD());
    }
    break;
  case kLine:
    SetKind(entity, EntityKind::kLine, "LINE");
    if (R13R14()) {
      entity.p0 = r.BD3();
      entity.p1 = r.BD3();
    } else {
      // Start and end are interleaved by axis, because each end coordinate is coded against the
      // start's: x, x, y, y, then z, z. If flat is set, no z is stored and both keep their
      // default.
      const bool flat = r.B();
      entity.p0.x = r.RD();
      entity.p1.x = r.DD(entity.p0.x);
      entity.p0.y = r.RD();
      entity.p1.y = r.DD(entity.p0.y);
      if (!flat) {
        entity.p0.z = r.RD();
        entity.p1.z = r.DD(entity.p0.z);
      }
    }
    (void)r.BT(v);
    entity.props.extrusion = r.BE(v);
    break;
  case kDimOrdinate:
  case kDimLinear:
  case kDimAligned:
  case kDimAngular3:
  case kDimAngular2:
  case kDimRadius:
  case kDimDiameter: ReadDimension(s, type, e); break;
  case kPoint:
    SetKind(entity, EntityKind::kPoint, "POINT");
    entity.p0 = r.BD3();
    (void)r.BT(v);
    entity.props.extrusion = r.BE(v);
    break;
  case kFace3D:
  case kSolid:
  case kTrace: ReadCorners(s, type, e); break;
  case kViewport: ReadViewport(s, e); break;
  case kEllipse:
    SetKind(entity, EntityKind::kEllipse, "ELLIPSE");
    entity.p0 = r.BD3();
    entity.majorAxis = r.BD3();
    entity.props.extrusion = r.BD3();
    entity.ratio = r.BD();
    // Left as stored, unlike an arc's angles: DXF gives an ellipse's start and end as parameters
    // in radians, so Degrees must not be applied.
    entity.startAngle = r.BD();
    entity.endAngle = r.BD();
    break;
  case kSpline: ReadSpline(s, e); break;
  case kMText: ReadMText(s, e); break;
  case kLeader: ReadLeader(s, e); break;
  case kLwPolyline: ReadLwPolyline(s, e); break;
  case kHatch: ReadHatch(s, e); break;
  case kRay:
  case kXLine: ReadConstructionLine(s, type == kRay, e); break;
  case kTolerance: ReadTolerance(s, e); break;
  case kMLine: ReadMultiLine(s, e); break;
  case kProxy:
    SetKind(entity, EntityKind::kProxy, "ACAD_PROXY_ENTITY");
    entity.flags = r.BL();
    break;
  case kOle2Frame: ReadOleFrame(s, e); break;
  default: {
    const char* name = OtherName(type);
    entity.kind = EntityKind::kOther;
    // A type without a known name still gets a distinct one: 38 gives 3DSOLID, while 99 gives
    // ENTITY99.
    entity.type = name ? QLatin1String(name) : QStringLiteral("ENTITY%1").arg(type);
    break;
  }
  }
}

}  // namespace dwg
