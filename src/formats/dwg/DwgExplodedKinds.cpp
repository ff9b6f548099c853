// The entity kinds of a DWG file that the import draws by their own explode:
// construction lines, multi-lines, feature control frames, multi-leaders, arc
// dimensions, subdivision meshes and helices, into the records the DXF reader
// fills for them (see dxf::Entity).
#include "formats/dwg/DwgObjectParser.h"

#include <cmath>

namespace dwg {

namespace {

using dxf::EntityKind;

void SetKindOf(dxf::Entity& entity, EntityKind kind, const char* name) {
  entity.kind = kind;
  entity.type = QLatin1String(name);
}

// A 3BD takes at least three bits; counts are checked against that.
constexpr int kMinPointBits = 6;
// An arc dimension is stored with the type of a three-point angle's.
constexpr int kArcDimensionType = 5;

}  // namespace

void ObjectParser::ReadConstructionLine(Streams& s, bool ray, EntityObject& e) {
  BitReader& r = s.Data();
  SetKindOf(e.entity, EntityKind::kOther, ray ? "RAY" : "XLINE");
  e.entity.p0 = r.BD3();
  e.entity.p1 = r.BD3();
}

void ObjectParser::ReadTolerance(Streams& s, EntityObject& e) {
  BitReader& r = s.Data();
  dxf::Entity& t = e.entity;
  SetKindOf(t, EntityKind::kOther, "TOLERANCE");
  if (R13R14()) {
    (void)r.BS();
    (void)r.BD();  // the text height
    (void)r.BD();  // the dimension gap
  }
  t.p0 = r.BD3();
  t.p1 = r.BD3();
  t.props.extrusion = r.BD3();
  // Its lines are parted by control characters, which DXF writes in their caret form ("^J").
  const QString text = s.Text();
  for (const QChar c : text) {
    if (c.unicode() < 0x20) {
      t.text += QLatin1Char('^');
      t.text += QChar(c.unicode() + 0x40);
    } else {
      t.text += c;
    }
  }
  e.style = s.Handle(m_handle);
}

void ObjectParser::ReadMultiLine(Streams& s, EntityObject& e) {
  BitReader& r = s.Data();
  dxf::Entity& m = e.entity;
  SetKindOf(m, EntityKind::kOther, "MLINE");
  (void)r.BD();  // scale
  (void)r.RC();  // justification
  (void)r.BD3();  // the base point, the first vertex again
  m.props.extrusion = r.BD3();
  m.closed = r.BS() == 3;
  const int elements = r.RC();
  const std::int64_t vertices = r.CheckedCount(r.BS(), 3 * kMinPointBits, "vertices");
  m.columns = elements;
  // As DXF's flags: 1 it has vertices, 2 closed.
  m.flags = (vertices > 0 ? 1 : 0) | (m.closed ? 2 : 0);
  m.vertices.reserve(size_t(vertices));
  for (std::int64_t i = 0; i < vertices; ++i) {
    m.vertices.push_back({r.BD3()});
    (void)r.BD3();  // the segment's direction
    m.fitPoints.push_back(r.BD3());  // the miter direction
    // Each element's first parameter is its offset along the miter; the dashes after it are not drawn.
    for (int k = 0; k < elements; ++k) {
      const std::int64_t parameters = r.CheckedCount(r.BS(), 2, "element parameters");
      for (std::int64_t p = 0; p < parameters; ++p) {
        const double value = r.BD();
        if (p == 0)
          m.knots.push_back(value);
      }
      if (parameters == 0)
        m.knots.push_back(0.0);
      const std::int64_t fills = r.CheckedCount(r.BS(), 2, "fill parameters");
      for (std::int64_t p = 0; p < fills; ++p)
        (void)r.BD();
    }
  }
  (void)s.Handle(m_handle);  // the multi-line style: its elements' offsets are the vertices' own
}

void ObjectParser::ReadSubDMesh(Streams& s, EntityObject& e) {
  BitReader& r = s.Data();
  dxf::Entity& mesh = e.entity;
  SetKindOf(mesh, EntityKind::kOther, "MESH");
  (void)r.BS();  // version
  (void)r.B();   // blend crease
  (void)r.BL();  // subdivision level
  const std::int64_t vertices = r.CheckedCount(r.BL(), 3 * kMinPointBits / 2, "vertices");
  mesh.vertices.reserve(size_t(vertices));
  for (std::int64_t i = 0; i < vertices; ++i)
    mesh.vertices.push_back({r.BD3()});
  // The face list as DXF has it: each face's vertex count, then its vertices.
  const std::int64_t listSize = r.CheckedCount(r.BL(), 2, "face list entries");
  mesh.knots.reserve(size_t(listSize));
  for (std::int64_t i = 0; i < listSize; ++i)
    mesh.knots.push_back(double(r.BL()));
}

void ObjectParser::ReadMultiLeader(Streams& s, EntityObject& e) {
  BitReader& r = s.Data();
  dxf::Entity& m = e.entity;
  SetKindOf(m, EntityKind::kOther, "MULTILEADER");
  if (Since(V::kR2010))
    (void)r.BS();  // version
  // The annotation context: each leader's lines, then its landing and dogleg, as the DXF reader keeps them.
  const std::int64_t roots = r.CheckedCount(r.BL(), 8, "leaders");
  for (std::int64_t i = 0; i < roots; ++i) {
    (void)r.B();
    (void)r.B();
    const Point3D landing = r.BD3();
    const Point3D dogleg = r.BD3();
    const std::int64_t breaks = r.CheckedCount(r.BL(), 2 * kMinPointBits, "leader breaks");
    for (std::int64_t k = 0; k < breaks; ++k) {
      (void)r.BD3();
      (void)r.BD3();
    }
    (void)r.BL();  // leader index
    const double doglegLength = r.BD();
    const std::int64_t lines = r.CheckedCount(r.BL(), 8, "leader lines");
    for (std::int64_t l = 0; l < lines; ++l) {
      const std::int64_t points = r.CheckedCount(r.BL(), kMinPointBits, "leader points");
      for (std::int64_t p = 0; p < points; ++p)
        m.controlPoints.push_back(r.BD3());
      m.controlPoints.push_back(landing);
      m.knots.push_back(double(points + 1));
      if (r.BL() > 0) {  // break information
        (void)r.BL();
        const std::int64_t pairs = r.CheckedCount(r.BL(), 2 * kMinPointBits, "break points");
        for (std::int64_t k = 0; k < pairs; ++k) {
          (void)r.BD3();
          (void)r.BD3();
        }
      }
      (void)r.BL();  // line index
      if (Since(V::kR2010)) {
        (void)r.BS();
        (void)s.Color();
        (void)s.Handle(m_handle);
        (void)r.BL();
        (void)r.BD();
        (void)s.Handle(m_handle);
        (void)r.BL();
      }
    }
    if (Since(V::kR2010))
      (void)r.BS();
    if (doglegLength != 0.0) {
      m.controlPoints.push_back(landing);
      m.controlPoints.push_back({landing.x + dogleg.x * doglegLength, landing.y + dogleg.y * doglegLength,
                                 landing.z + dogleg.z * doglegLength});
      m.knots.push_back(2.0);
    }
  }
  (void)r.BD();   // overall scale
  (void)r.BD3();  // content base point
  const double height = r.BD();
  (void)r.BD();  // arrowhead size
  (void)r.BD();  // landing gap
  for (int i = 0; i < 4; ++i)
    (void)r.BS();
  if (r.B()) {  // text contents; what follows them is not needed
    m.text = s.Text();
    m.height = height;
    (void)r.BD3();  // normal
    (void)s.Handle(m_handle);  // text style
    m.p0 = r.BD3();
  }
}

void ObjectParser::ReadArcDimension(Streams& s, EntityObject& e) {
  BitReader& r = s.Data();
  dxf::Entity& d = e.entity;
  const int flags1 = ReadDimensionCommon(s, d);
  SetKindOf(d, EntityKind::kDimension, "ARC_DIMENSION");
  d.p0 = r.BD3();
  d.point13 = r.BD3();
  d.point14 = r.BD3();
  d.point15 = r.BD3();  // the arc's centre
  (void)r.B();   // partial
  (void)r.BD();  // the arc's start and end parameters
  (void)r.BD();
  (void)r.B();   // whether it has a leader; its two points are stored either way
  d.point16 = r.BD3();
  (void)r.BD3();
  // As DXF's: an angle's type, its picture its own.
  d.flags = kArcDimensionType | 32 | ((flags1 & 1) == 0 ? 128 : 0);
  e.style = s.Handle(m_handle);
  e.block = s.Handle(m_handle);
}

void ObjectParser::ReadHelix(Streams& s, EntityObject& e) {
  // A helix stores its curve as a spline, its axis and turns after it.
  ReadSpline(s, e);
  e.entity.type = QStringLiteral("HELIX");
}

}  // namespace dwg
