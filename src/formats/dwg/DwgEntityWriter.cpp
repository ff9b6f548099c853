// The entity kinds of a DWG drawing written from the database's records: the
// common entity data, then each kind's own fields in the order the object
// reader reads them, with the sub-entities (vertices, attributes) after.
#include "formats/database/DxfDimVariables.h"
#include "formats/database/DxfFiniteValues.h"
#include "formats/dwg/DwgObjectWriter.h"

#include <algorithm>
#include <cmath>

namespace dwg {

namespace {

using dxf::EntityKind;

// Type numbers that the writers hand to BeginEntity, which passes them on to BeginRecord.
// Dimensions take theirs from kTypeOf in WriteDimension and images use kClassImage, so neither
// kind has an entry here.
enum EntityWriteType {
  kWriteText = 1,
  kWriteAttrib = 2,
  kWriteAttdef = 3,
  kWriteSeqEnd = 6,
  kWriteInsert = 7,
  kWriteMInsert = 8,
  kWriteVertex2D = 10,
  kWriteVertex3D = 11,
  kWriteVertexMesh = 12,
  kWriteVertexPFace = 13,
  kWriteFaceRecord = 14,
  kWritePolyline2D = 15,
  kWritePolyline3D = 16,
  kWriteArc = 17,
  kWriteCircle = 18,
  kWriteLine = 19,
  kWritePoint = 27,
  kWriteFace3D = 28,
  kWritePolyFace = 29,
  kWritePolyMesh = 30,
  kWriteSolid = 31,
  kWriteTrace = 32,
  kWriteViewport = 34,
  kWriteEllipse = 35,
  kWriteSpline = 36,
  kWriteMText = 44,
  kWriteLeader = 45,
  kWriteOle2Frame = 74,
  kWriteLwPolyline = 77,
  kWriteHatch = 78,
};

// An exact comparison, with no tolerance: a z of 1e-12 already makes the pair count as not flat,
// and WriteEntity then writes both z values of the line.
bool IsFlat(const Point3D& a, const Point3D& b) {
  return a.z == 0.0 && b.z == 0.0;
}

// Also exact. WriteMText uses it to tell a direction that was never given from a real one, however
// short that one is.
bool IsZero(const Point3D& p) {
  return p.x == 0.0 && p.y == 0.0 && p.z == 0.0;
}

// The items of extended data as DWG stores them.
class ExtendedItems {
public:
  // The flag picks the text layout in Text. DimOverrides and OwnData set it from R2007 on, so it
  // has to follow the version being written.
  explicit ExtendedItems(bool utf16) : m_utf16(utf16) {}
  void Text(const QString& text) {
    // Cut by what the length holds, not by characters: escaped ones take seven bytes each.
    const QByteArray bytes = EncodeFittingText(text, m_utf16, kMaxExtendedTextUnits, m_cut);
    m_w.RC(0);
    // The wide form counts two-byte units, not bytes: twelve bytes of text are announced as 6. The
    // narrow form has a single byte for the length, followed by one more short before the text.
    if (m_utf16) {
      m_w.RS(std::int16_t(bytes.size() / 2));
    } else {
      m_w.RC(std::uint8_t(bytes.size()));
      m_w.RS(30);
    }
    m_w.Append(bytes);
  }
  // Opening and closing marks share item code 2 and differ only in the byte after it, 0 to open
  // and 1 to close. The caller has to pair them.
  void Brace(bool open) {
    m_w.RC(2);
    m_w.RC(open ? 0 : 1);
  }
  void Short(int value) {
    m_w.RC(70);
    m_w.RS(std::int16_t(value));
  }
  void Real(double value) {
    m_w.RC(40);
    m_w.RD(value);
  }
  void HandleValue(std::uint64_t handle) {
    m_w.RC(5);
    // Highest byte first, always eight bytes: handle 0x1A2 goes out as 00 00 00 00 00 00 01 A2.
    for (int i = 7; i >= 0; --i)
      m_w.RC(std::uint8_t(handle >> (8 * i)));
  }
  QByteArray Take() { return m_w.Take(); }
  // The last text that was cut; none when every text went whole.
  [[nodiscard]] const std::optional<TextCut>& LastCut() const { return m_cut; }

private:
  BitWriter m_w;
  bool m_utf16;
  std::optional<TextCut> m_cut;
};

}  // namespace

// Decides whether an entity can be written and, when a collector is given, adds the refused kind
// to it. With a null collector the answer is the same but nothing is counted. Several writers
// below rely on the checks made here and do not repeat them.
bool ObjectWriter::Writable(const dxf::Entity& entity, SkippedKinds* skipped) {
  const auto skip = [skipped](const QString& kind) {
    if (skipped)
      skipped->Add(kind);
    return false;
  };
  // Tested before the kind, so an entity holding a non-finite number is refused whatever it is,
  // and is reported under a name built from the offending value.
  if (const QString value = dxf::FindNonFiniteValue(entity); !value.isEmpty())
    return skip(dxf::NonFiniteEntityName(entity, value));
  switch (entity.kind) {
  case EntityKind::kImage:
    // A wipeout shares the image's record kind but not its class, which is not written.
    if (entity.type == QLatin1String("IMAGE"))
      return true;
    return skip(entity.type.isEmpty() ? QStringLiteral("ENTITY") : entity.type);
  // WriteEntity does have branches for kOther and kAttribute, but those entities reach it through
  // WriteSubEntities, which does not ask this function. Met on their own they are refused.
  case EntityKind::kOther:
  case EntityKind::kProxy:
  case EntityKind::kAttribute:  // only inside an insert
    return skip(entity.type.isEmpty() ? QStringLiteral("ENTITY") : entity.type);
  case EntityKind::kViewport:
    // WriteViewport dereferences this data without another test.
    if (!entity.viewport)
      return skip(QStringLiteral("VIEWPORT"));
    return true;
  case EntityKind::kLeader:
    // WriteLeader reads the last vertex, so the list must not be empty, and a leader needs two
    // points to have a line at all.
    if (entity.vertices.size() < 2)
      return skip(QStringLiteral("LEADER"));
    return true;
  case EntityKind::kDimension:
    // The seven types have numbers; the eighth of the three bits has none. An
    // arc dimension is a class of its own, which is not written.
    if ((entity.flags & dxf::kDimensionTypeMask) == 7 || entity.type == QLatin1String("ARC_DIMENSION"))
      return skip(entity.type == QLatin1String("ARC_DIMENSION") ? entity.type : QStringLiteral("DIMENSION"));
    return true;
  case EntityKind::kHatch:
    // WriteHatch writes every edge that is not a line, arc or ellipse as a spline, so an unknown
    // edge type has to be stopped here. One such edge refuses the whole hatch; the edges of a
    // polyline loop are not looked at, since they are not written.
    for (const dxf::HatchLoop& loop : entity.loops)
      for (const dxf::HatchEdge& edge : loop.edges)
        if (!loop.IsPolyline() && (edge.type < dxf::HatchEdge::kLine || edge.type > dxf::HatchEdge::kSpline))
          return skip(QStringLiteral("HATCH"));
    return true;
  default: return true;
  }
}

// Starts a record and writes what all entities share, leaving the writer where the kind's own
// fields begin. The returned position must be kept and given to FinishObject once those fields are
// in. The order here is fixed, and the version tests decide which fields exist at all.
qint64 ObjectWriter::BeginEntity(RecordWriter& w, int type, Handle handle, const dxf::EntityProperties& props,
                                 const Links& links, const std::vector<Extended>& extended) {
  const qint64 sizeAt = BeginRecord(w, type, handle, extended);
  BitWriter& d = w.Data();
  d.B(false);  // no graphic image
  d.BB(links.mode);
  // The owner is named only in mode 0. WriteSubEntities uses that mode, so vertices and attributes
  // point back to their polyline or insert.
  if (links.mode == 0)
    w.Handle(kSoftPointer, links.owner);
  NoReactors(w);
  // Up to R2000 entities form a chain through their neighbours, with 0 at either end. Later
  // versions have no such links, which is why the owners of sub-entities list every handle from
  // R2004 on.
  if (!Since(V::kR2004)) {
    d.B(false);  // the links are given
    w.Handle(kSoftPointer, links.prev);
    w.Handle(kSoftPointer, links.next);
  }
  if (Since(V::kR2004)) {
    // The index shares its short with the 0x8000 mark, so it is held to 0..256 first: a colour of
    // 300 becomes 256 and, with a true colour, 0x8100. The true colour follows in a long of its
    // own: 0xFF8000 is written as 0xC2FF8000.
    const int index = std::clamp(props.color, 0, 256);
    if (props.trueColor != dxf::kNoTrueColor) {
      d.BS(std::int16_t(0x8000 | index));
      d.BL(std::int32_t(0xC2000000u | (std::uint32_t(props.trueColor) & 0xFFFFFF)));
    } else {
      d.BS(std::int16_t(index));
    }
  } else {
    // The older form has room for the index alone, so a true colour is not written.
    d.BS(std::int16_t(props.color));
  }
  d.BD(props.linetypeScale);
  w.Handle(kHardPointer, LayerOf(props.layer));
  // Names are upper-cased because the handle table is searched by upper-case name. BYLAYER in any
  // case becomes the empty name, which the next test turns into code 0.
  const QString linetype =
      props.linetype.compare(QLatin1String("BYLAYER"), Qt::CaseInsensitive) == 0 ? QString() : props.linetype.toUpper();
  // A linetype the table does not know falls back to the layer's. This test comes before the two
  // named ones, so BYBLOCK and CONTINUOUS also need an entry in the table to get their short
  // codes.
  if (linetype.isEmpty() || !m_linetypeHandles.contains(linetype)) {
    d.BB(0);
  } else if (linetype == QLatin1String("BYBLOCK")) {
    d.BB(1);
  } else if (linetype == QLatin1String("CONTINUOUS")) {
    d.BB(2);
  } else {
    d.BB(3);
    w.Handle(kHardPointer, m_linetypeHandles.value(linetype));
  }
  if (Since(V::kR2007)) {
    d.BB(0);  // material by layer
    d.RC(0);  // shadows
  }
  d.BB(0);  // plot style by layer
  if (Since(V::kR2010))
    for (int i = 0; i < 3; ++i)
      d.B(false);
  d.BS(props.invisible ? 1 : 0);
  d.RC(std::uint8_t(LineweightIndex(props.lineweight)));
  return sizeAt;
}

// Writes the parts of a polyline or insert as records of their own, then the end marker. It
// returns the parts' handles in order and the marker's through seqend; the caller still has to
// write them into its own record. An empty list yields no parts but still a marker.
std::vector<ObjectWriter::Handle> ObjectWriter::WriteSubEntities(const std::vector<dxf::Entity>& subs, Handle owner,
                                                                 Handle& seqend, const dxf::EntityProperties& props) {
  std::vector<Handle> handles;
  handles.reserve(subs.size());
  // All handles are taken before any part is written, because each part names the one after it.
  // With three parts the middle one links to the first and third; the first has 0 before it and
  // the last has 0 after it, not the end marker.
  for (size_t i = 0; i < subs.size(); ++i)
    handles.push_back(New());
  seqend = New();
  for (size_t i = 0; i < subs.size(); ++i) {
    Links links{0, owner, i == 0 ? 0 : handles[i - 1], i + 1 < handles.size() ? handles[i + 1] : 0};
    WriteEntity(subs[i], handles[i], links);
  }
  // The marker takes the owner's layer and colour but no linetype of its own. The copy keeps the
  // owner's properties unchanged.
  dxf::EntityProperties endProps = props;
  endProps.linetype = QStringLiteral("BYLAYER");
  RecordWriter w(m_version, &m_nonFinite);
  const qint64 at = BeginEntity(w, kWriteSeqEnd, seqend, endProps, Links{0, owner, 0, 0});
  Place(seqend, w.FinishObject(at));
  return handles;
}

// Writes the fields that text, attributes and attribute definitions have in common; the caller has
// already begun the record. A set bit in the first byte means the field has its default and is
// left out, so each test below must match the bit it was set by. Plain text at z 0 with all
// defaults gives 0xFF.
void ObjectWriter::WriteTextEntity(RecordWriter& w, const dxf::Entity& t) {
  BitWriter& d = w.Data();
  // The second point matters only when either mode is set. Text with horizontal mode 1 and all
  // else default clears 0x02 and 0x40, giving 0xBD, and so writes the second point and the
  // horizontal mode.
  const bool aligned = t.horizontalMode != 0 || t.verticalMode != 0;
  const double elevation = t.p0.z;
  int flags = 0;
  if (elevation == 0.0)
    flags |= 0x01;
  if (!aligned)
    flags |= 0x02;
  if (t.oblique == 0.0)
    flags |= 0x04;
  if (t.rotation == 0.0)
    flags |= 0x08;
  if (t.widthFactor == 1.0)
    flags |= 0x10;
  if (t.generation == 0)
    flags |= 0x20;
  if (t.horizontalMode == 0)
    flags |= 0x40;
  if (t.verticalMode == 0)
    flags |= 0x80;
  d.RC(std::uint8_t(flags));
  if ((flags & 0x01) == 0)
    d.RD(elevation);
  d.RD2(t.p0);
  if ((flags & 0x02) == 0)
    d.DD2(t.p1, t.p0);
  d.BE(t.props.extrusion, m_version);
  d.BT(0.0, m_version);
  if ((flags & 0x04) == 0)
    d.RD(Radians(t.oblique));
  if ((flags & 0x08) == 0)
    d.RD(Radians(t.rotation));
  d.RD(t.height);
  if ((flags & 0x10) == 0)
    d.RD(t.widthFactor);
  w.Text(t.text);
  if ((flags & 0x20) == 0)
    d.BS(std::int16_t(t.generation));
  if ((flags & 0x40) == 0)
    d.BS(std::int16_t(t.horizontalMode));
  if ((flags & 0x80) == 0)
    d.BS(std::int16_t(t.verticalMode));
  w.Handle(kHardPointer, StyleOf(t.style));
}

// The attributes are written while the insert's record is still open. That works because every
// record has its own writer, and it is needed because the insert has to list their handles.
void ObjectWriter::WriteInsert(const dxf::Entity& e, Handle handle, const Links& links) {
  RecordWriter w(m_version, &m_nonFinite);
  // Spacing and counts exist only in the array form, so an entity typed as a plain insert but with
  // three columns must change its record type as well.
  const bool array = e.type == QLatin1String("MINSERT") || e.columns > 1 || e.rows > 1;
  const qint64 at = BeginEntity(w, array ? kWriteMInsert : kWriteInsert, handle, e.props, links);
  BitWriter& d = w.Data();
  d.BD3(e.p0);
  const Point3D& s = e.scale;
  // Four forms, the shortest that fits: (1,1,1) writes no number, (2,2,2) one, (1,2,3) only y and
  // z, and (2,3,4) writes x in full with y and z relative to it. The order matters, as (1,1,1)
  // would pass the later tests too.
  if (s.x == 1.0 && s.y == 1.0 && s.z == 1.0) {
    d.BB(3);
  } else if (s.x == s.y && s.x == s.z) {
    d.BB(2);
    d.RD(s.x);
  } else if (s.x == 1.0) {
    d.BB(1);
    d.DD(s.y, 1.0);
    d.DD(s.z, 1.0);
  } else {
    d.BB(0);
    d.RD(s.x);
    d.DD(s.y, s.x);
    d.DD(s.z, s.x);
  }
  d.BD(Radians(e.rotation));
  d.BD3(e.props.extrusion);
  std::vector<dxf::Entity> attributes;
  // Filtered before the flag and the count are written, so both agree with the number of handles
  // that follow.
  for (const dxf::Entity& attribute : e.attributes)
    if (attribute.kind == EntityKind::kAttribute)
      attributes.push_back(attribute);
  const bool hasAttributes = !attributes.empty();
  d.B(hasAttributes);
  if (Since(V::kR2004) && hasAttributes)
    d.BL(std::int32_t(attributes.size()));
  if (array) {
    // A count below 1 is raised to 1, so an array always has at least one cell; the upper limit is
    // what a signed short holds.
    d.BS(std::int16_t(std::clamp(e.columns, 1, 0x7FFF)));
    d.BS(std::int16_t(std::clamp(e.rows, 1, 0x7FFF)));
    d.BD(e.columnSpacing);
    d.BD(e.rowSpacing);
  }
  w.Handle(kHardPointer, BlockOf(e.block));
  if (hasAttributes) {
    Handle seqend = 0;
    const std::vector<Handle> handles = WriteSubEntities(attributes, handle, seqend, e.props);
    // Before R2004 the first and last handle are enough, since the attributes are chained to each
    // other by BeginEntity. Without that chain each one has to be listed.
    if (!Since(V::kR2004)) {
      w.Handle(kSoftPointer, handles.front());
      w.Handle(kSoftPointer, handles.back());
    } else {
      for (const Handle owned : handles)
        w.Handle(kHardOwner, owned);
    }
    w.Handle(kHardOwner, seqend);
  }
  Place(handle, w.FinishObject(at));
}

void ObjectWriter::WritePolyline(const dxf::Entity& e, Handle handle, const Links& links) {
  // The flags are tested in order of precedence, so exactly one form is chosen: flags of 80 (64
  // and 16) make a polyface and not a mesh, and no flag leaves the 2D form.
  const bool face = (e.flags & 64) != 0;
  const bool mesh = !face && (e.flags & 16) != 0;
  const bool threeD = !face && !mesh && (e.flags & 8) != 0;
  const int type = face ? kWritePolyFace : mesh ? kWritePolyMesh : threeD ? kWritePolyline3D : kWritePolyline2D;
  RecordWriter w(m_version, &m_nonFinite);
  const qint64 at = BeginEntity(w, type, handle, e.props, links);
  BitWriter& d = w.Data();
  // A polyface's faces: four vertex numbers each.
  const size_t faces = face ? e.knots.size() / 4 : 0;
  if (face) {
    d.BS(std::int16_t(std::min<size_t>(e.vertices.size(), 0x7FFF)));
    d.BS(std::int16_t(std::min<size_t>(faces, 0x7FFF)));
  } else if (mesh) {
    // The two bits that chose the record type are taken out: flags of 17 are written as 1.
    d.BS(std::int16_t(e.flags & ~(16 | 64)));
    d.BS(0);  // curve type
    d.BS(std::int16_t(std::clamp(e.rows, 0, 0x7FFF)));
    d.BS(std::int16_t(std::clamp(e.columns, 0, 0x7FFF)));
    d.BS(0);  // smooth densities
    d.BS(0);
  } else if (threeD) {
    d.RC((e.flags & 4) != 0 ? 1 : 0);
    // The condition covers the whole "or": either the closed field or bit 1 is enough. The 2D form
    // merges the same two sources into its flags.
    d.RC(e.closed || (e.flags & 1) != 0 ? 1 : 0);
  } else {
    d.BS(std::int16_t((e.flags & ~8) | (e.closed ? 1 : 0)));
    d.BS(0);  // curve type
    // Written twice, as start and end width. Widths that vary go out with the single vertices
    // instead.
    d.BD(e.constantWidth);
    d.BD(e.constantWidth);
    d.BT(0.0, m_version);
    d.BD(e.elevation);
    d.BE(e.props.extrusion, m_version);
  }
  if (Since(V::kR2004))
    d.BL(std::int32_t(e.vertices.size() + faces));
  // The vertices as entities of their own, then a polyface's face records.
  std::vector<dxf::Entity> vertices;
  vertices.reserve(e.vertices.size() + faces);
  for (const dxf::PolylineVertex& v : e.vertices) {
    dxf::Entity& vertex = vertices.emplace_back();
    // These entities exist only to pass through WriteSubEntities. The type name is what
    // WriteEntity goes by to choose the record type, so the names here and there have to stay the
    // same.
    vertex.kind = EntityKind::kOther;
    vertex.type = face ? QStringLiteral("VERTEXPFACE") : mesh ? QStringLiteral("VERTEXMESH")
                  : threeD ? QStringLiteral("VERTEX3D") : QStringLiteral("VERTEX2D");
    vertex.props = e.props;
    vertex.props.linetype = QStringLiteral("BYLAYER");
    vertex.vertices.push_back(v);
    vertex.flags = face ? 128 | 64 : mesh ? 64 : threeD ? 32 : 0;
  }
  // Face records come after all vertices, in the same list, so the handles and links run through
  // both. Nine numbers make two faces, and the ninth is left out.
  for (size_t i = 0; i < faces; ++i) {
    dxf::Entity& record = vertices.emplace_back();
    record.kind = EntityKind::kOther;
    record.type = QStringLiteral("FACERECORD");
    record.props = e.props;
    record.props.linetype = QStringLiteral("BYLAYER");
    // The four vertex numbers travel in knots: the second face (i = 1) takes entries 4 to 7.
    // WriteEntity writes them back out as shorts.
    record.knots.assign(e.knots.begin() + std::ptrdiff_t(4 * i), e.knots.begin() + std::ptrdiff_t(4 * i + 4));
    record.flags = 128;
  }
  Handle seqend = 0;
  const std::vector<Handle> handles = WriteSubEntities(vertices, handle, seqend, e.props);
  if (!Since(V::kR2004)) {
    // Unlike an insert without attributes, a polyline without vertices still writes these fields,
    // so zeros stand in for the handles.
    w.Handle(kSoftPointer, handles.empty() ? 0 : handles.front());
    w.Handle(kSoftPointer, handles.empty() ? 0 : handles.back());
  } else {
    for (const Handle owned : handles)
      w.Handle(kHardOwner, owned);
  }
  w.Handle(kHardOwner, seqend);
  Place(handle, w.FinishObject(at));
}

// Packs a dimension's overrides into one block of extended data: a name, an opening brace, pairs
// of code and value, and a closing brace. No overrides means no block at all.
std::vector<ObjectWriter::Extended> ObjectWriter::DimOverrides(const dxf::Entity& e) const {
  if (e.dimOverrides.empty())
    return {};
  ExtendedItems items(Since(V::kR2007));
  items.Text(QStringLiteral("DSTYLE"));
  items.Brace(true);
  for (const dxf::DimOverride& override : e.dimOverrides) {
    const dxf::DimVariable* variable = dxf::FindDimVariable(override.code);
    // Skipped before anything is written. A code without its value would shift every pair after
    // it.
    if (!variable || variable->kind == dxf::DimVariable::kBlockName)
      continue;
    switch (variable->kind) {
    case dxf::DimVariable::kReal:
      items.Short(override.code);
      items.Real(override.value);
      break;
    case dxf::DimVariable::kInt:
      items.Short(override.code);
      items.Short(int(override.value));
      break;
    case dxf::DimVariable::kText:
      items.Short(override.code);
      items.Text(override.text);
      break;
    default: {
      // The style table is asked first, so a name it does not hold gives 0 rather than whatever
      // StyleOf would return for it. Remaining kinds are looked up as blocks.
      const Handle target = variable->kind == dxf::DimVariable::kStyleHandle
                                ? (m_styleHandles.contains(override.text.toUpper()) ? StyleOf(override.text) : 0)
                                : BlockOf(override.text);
      // An unresolved name drops code and value together, leaving the variable without an
      // override.
      if (target != 0) {
        items.Short(override.code);
        items.HandleValue(target);
      }
      break;
    }
    }
  }
  items.Brace(false);
  // Only the last cut is remembered, so a dimension with two shortened texts is reported once.
  if (const auto& cut = items.LastCut())
    m_skipped.AddChanged(QStringLiteral("%1 (a dimension variable's text was cut to %2 of %3 characters)")
                             .arg(e.type.isEmpty() ? QStringLiteral("DIMENSION") : e.type)
                             .arg(cut->kept)
                             .arg(cut->length));
  return {{m_acad, items.Take()}};
}

// Stores an entity's spacing as two bare reals. Nothing but their order tells them apart, so
// whatever reads them must take between first and blank second.
std::vector<ObjectWriter::Extended> ObjectWriter::OwnData(const dxf::Entity& e) const {
  if (!e.spacing.IsGiven())
    return {};
  ExtendedItems items(Since(V::kR2007));
  items.Real(e.spacing.between);
  items.Real(e.spacing.blank);
  return {{m_ownApplication, items.Take()}};
}

void ObjectWriter::WriteDimension(const dxf::Entity& e, Handle handle, const Links& links) {
  // Indexed by the dimension kind from the flags: kind 0 gives 21, kind 2 gives 24, kind 6 gives
  // 20. The table ends at 6, and kind 7 is refused by Writable.
  static constexpr int kTypeOf[] = {21, 22, 24, 26, 25, 23, 20};
  const int kind = e.flags & dxf::kDimensionTypeMask;
  const int type = kTypeOf[kind];
  RecordWriter w(m_version, &m_nonFinite);
  const qint64 at = BeginEntity(w, type, handle, e.props, links, DimOverrides(e));
  BitWriter& d = w.Data();
  if (Since(V::kR2010))
    d.RC(0);
  d.BD3(e.props.extrusion);
  d.RD2(e.p1);
  d.BD(e.p1.z);
  // The bit is stored inverted: a dimension with 128 set writes 0, one without it writes 1.
  d.RC((e.flags & 128) != 0 ? 0 : 1);
  w.Text(e.text);
  d.BD(0.0);  // text rotation
  d.BD(0.0);  // horizontal direction
  d.BD(1.0);  // the picture's scale
  d.BD(1.0);
  d.BD(1.0);
  d.BD(0.0);  // and rotation
  d.BS(5);    // attachment: middle centre
  d.BS(1);    // line spacing style
  d.BD(1.0);
  d.BD(0.0);  // measurement
  if (Since(V::kR2007)) {
    d.B(false);
    d.B(false);
    d.B(false);
  }
  d.RD2({});  // the 12 point
  // The common part ends here. Each type has its own points in its own order, and the record holds
  // nothing to tell one point from another.
  switch (type) {
  case 20:
    d.BD3(e.p0);
    d.BD3(e.point13);
    d.BD3(e.point14);
    d.RC((e.flags & 64) != 0 ? 1 : 0);
    break;
  case 21:
  case 22:
    d.BD3(e.point13);
    d.BD3(e.point14);
    d.BD3(e.p0);
    d.BD(0.0);
    // Types 21 and 22 share their points, but only 21 has a rotation at the end.
    if (type == 21)
      d.BD(Radians(e.rotation));
    break;
  case 23:
    d.BD3(e.p0);
    d.BD3(e.point13);
    d.BD3(e.point14);
    d.BD3(e.point15);
    break;
  case 24:
    d.RD2(e.point16);
    d.BD3(e.point13);
    d.BD3(e.point14);
    d.BD3(e.point15);
    d.BD3(e.p0);
    break;
  case 26:
    d.BD3(e.point15);
    d.BD3(e.p0);
    d.BD(0.0);
    break;
  // Only type 25 is left for this case. It has the same fields as 26 with the two points swapped.
  default:
    d.BD3(e.p0);
    d.BD3(e.point15);
    d.BD(0.0);
    break;
  }
  w.Handle(kHardPointer, DimStyleOf(e.style));
  w.Handle(kHardPointer, BlockOf(e.block));
  PlaceEntity(handle, w, at, e);
}

// Writes the image and then its reactor, a separate object owned by the image. Handles for both
// the definition and the reactor come from m_imageUses, matched by a running counter, so images
// must be written once each and in the order in which that list was filled.
void ObjectWriter::WriteImage(const dxf::Entity& e, Handle handle, const Links& links) {
  const ImageUse& use = m_imageUses.at(m_imagesWritten++);
  RecordWriter w(m_version, &m_nonFinite);
  const qint64 at = BeginEntity(w, kClassImage, handle, e.props, links);
  BitWriter& d = w.Data();
  d.BL(0);  // class version
  d.BD3(e.p0);
  d.BD3(e.p1);
  d.BD3(e.majorAxis);
  d.RD2(e.scale);
  d.BS(std::int16_t(e.flags));
  d.B((e.flags & dxf::kImageClipped) != 0);
  d.RC(50);  // brightness
  d.RC(50);  // contrast
  // The fade is kept in ratio. It is rounded and then limited: 37.6 becomes 38 and 250 becomes
  // 100.
  d.RC(std::uint8_t(std::clamp(std::lround(e.ratio), 0L, 100L)));  // fade
  if (Since(V::kR2010))
    d.B(false);  // the clip keeps what lies inside
  // The clip the image has: two corners or a polygon, whose closing
  // vertex DWG leaves out; none is the whole picture.
  std::vector<Point3D> clip;
  for (const dxf::PolylineVertex& vertex : e.vertices)
    clip.push_back(vertex.point);
  // A rectangle given as five points, the last equal to the first, is written with four. The size
  // test keeps a list of three from shrinking to two, which would then be taken for a pair of
  // corners.
  if (clip.size() > 3 && clip.front() == clip.back())
    clip.pop_back();
  if (clip.size() > 2) {
    d.BS(2);
    d.BL(std::int32_t(clip.size()));
    for (const Point3D& corner : clip)
      d.RD2(corner);
  } else {
    d.BS(1);
    // With fewer than two points the clip is the whole picture, half a pixel beyond the pixel
    // centres: a size of 640 by 480 gives (-0.5, -0.5) to (639.5, 479.5).
    d.RD2(clip.size() == 2 ? clip[0] : Point3D{-0.5, -0.5, 0.0});
    d.RD2(clip.size() == 2 ? clip[1] : Point3D{e.scale.x - 0.5, e.scale.y - 0.5, 0.0});
  }
  w.Handle(kHardPointer, m_imageDefinitions[use.definition].handle);
  w.Handle(kHardOwner, use.reactor);
  Place(handle, w.FinishObject(at));

  RecordWriter r(m_version, &m_nonFinite);
  const qint64 reactorAt = BeginObject(r, kClassImageReactor, use.reactor, handle);
  r.Data().BL(2);  // class version
  Place(use.reactor, r.FinishObject(reactorAt));
}

// Needs an entity with viewport data, which Writable checks. A clip outline is not named by the
// entity itself but found as the one written just before, so m_lastEntity has to be read before
// WriteEntity moves it on to this viewport.
void ObjectWriter::WriteViewport(const dxf::Entity& e, Handle handle, const Links& links) {
  const dxf::ViewportData& v = *e.viewport;
  const Handle outline = v.clipOutlineBefore ? m_lastEntity : 0;
  RecordWriter w(m_version, &m_nonFinite);
  const qint64 at = BeginEntity(w, kWriteViewport, handle, e.props, links);
  BitWriter& d = w.Data();
  d.BD3(v.center);
  d.BD(v.width);
  d.BD(v.height);
  d.BD3(v.viewTarget);
  d.BD3(v.viewDirection);
  d.BD(Radians(v.twist));
  d.BD(v.viewHeight);
  d.BD(50.0);  // lens
  d.BD(0.0);   // front and back clip
  d.BD(0.0);
  d.BD(0.0);   // snap angle
  d.RD2(v.viewCenter);
  d.RD2({});
  d.RD2({10.0, 10.0, 0.0});
  d.RD2({10.0, 10.0, 0.0});
  d.BS(100);  // circle zoom
  if (Since(V::kR2007))
    d.BS(5);
  // Collected ahead of writing because the count comes well before the handles. Names with no
  // known layer are dropped here, so the two always agree.
  std::vector<Handle> frozen;
  for (const QString& layer : v.frozenLayers)
    if (const Handle found = m_layerHandles.value(layer.toUpper(), 0))
      frozen.push_back(found);
  d.BL(std::int32_t(frozen.size()));
  // The off bit is cleared and then set from IsOn() alone, so a stale bit in the flags cannot
  // contradict the viewport's real state.
  d.BL(std::int32_t((v.flags & ~0x20000) | (v.IsOn() ? 0 : 0x20000)));
  w.Text(QString());  // style sheet
  d.RC(0);  // render mode
  d.B(false);
  d.B(false);
  d.BD3({});
  d.BD3({1.0, 0.0, 0.0});
  d.BD3({0.0, 1.0, 0.0});
  d.BD(0.0);
  d.BS(0);
  if (Since(V::kR2004))
    d.BS(0);  // shade plot mode
  if (Since(V::kR2007)) {
    d.B(true);  // default lighting
    d.RC(1);
    d.BD(0.0);
    d.BD(0.0);
    w.Color(250);
  }
  for (const Handle layer : frozen)
    w.Handle(kHardPointer, layer);
  w.Handle(kHardPointer, outline);
  if (!Since(V::kR2004))
    w.Handle(kHardPointer, 0);  // the viewport's entity header
  w.Handle(kHardPointer, 0);  // named UCS
  w.Handle(kHardPointer, 0);  // base UCS
  if (Since(V::kR2007)) {
    w.Handle(kSoftPointer, 0);
    w.Handle(kHardPointer, 0);
    w.Handle(kSoftPointer, 0);
    w.Handle(kHardOwner, 0);
  }
  Place(handle, w.FinishObject(at));
}

void ObjectWriter::WriteSpline(RecordWriter& w, const dxf::Entity& e) {
  BitWriter& d = w.Data();
  // A spline through fit points is stored by them alone: readers compute its control points.
  const bool byControls = e.fitPoints.empty();
  // Both versions tell control points (1) from fit points (2); from R2013 two more values follow
  // that also depend on the choice.
  if (Since(V::kR2013)) {
    d.BL(byControls ? 1 : 2);
    d.BL(byControls ? 0 : 8);
    d.BL(byControls ? 15 : 0);
  } else {
    d.BL(byControls ? 1 : 2);
  }
  d.BL(e.degree);
  // Weights count only when there is one for every control point. Five points with four weights
  // are written without any, which also keeps the loop below from reading past the end.
  const bool weighted = e.weights.size() == e.controlPoints.size() && !e.weights.empty();
  if (byControls) {
    d.B(weighted || (e.flags & 4) != 0);
    d.B((e.flags & 1) != 0 || e.closed);
    d.B((e.flags & 2) != 0);
    d.BD(1e-10);
    d.BD(1e-10);
    d.BL(std::int32_t(e.knots.size()));
    d.BL(std::int32_t(e.controlPoints.size()));
    d.B(weighted);
    for (const double knot : e.knots)
      d.BD(knot);
    for (size_t i = 0; i < e.controlPoints.size(); ++i) {
      d.BD3(e.controlPoints[i]);
      if (weighted)
        d.BD(e.weights[i]);
    }
  } else {
    d.BD(1e-10);
    d.BD3({});
    d.BD3({});
    d.BL(std::int32_t(e.fitPoints.size()));
    for (const Point3D& p : e.fitPoints)
      d.BD3(p);
  }
}

void ObjectWriter::WriteMText(RecordWriter& w, const dxf::Entity& m) {
  BitWriter& d = w.Data();
  d.BD3(m.p0);
  d.BD3(m.props.extrusion);
  // An explicit direction wins over the rotation. Only when it is zero is one made from the angle:
  // 90 degrees gives, apart from rounding, (0, 1, 0).
  Point3D direction = m.p1;
  if (IsZero(direction)) {
    const double angle = Radians(m.rotation);
    direction = {std::cos(angle), std::sin(angle), 0.0};
  }
  d.BD3(direction);
  d.BD(m.boxWidth);
  if (Since(V::kR2007))
    d.BD(0.0);  // the box's height
  d.BD(m.height);
  d.BS(std::int16_t(m.attachment));
  d.BS(1);  // left to right
  d.BD(0.0);  // extents
  d.BD(0.0);
  w.Text(m.text);
  w.Handle(kHardPointer, StyleOf(m.style));
  d.BS(1);  // line spacing style
  d.BD(m.lineSpacing);
  d.B(false);
  if (Since(V::kR2004)) {
    d.BL(m.flags);
    // The fill's fields are present only when bit 1 of the flags just written is set. Flags and
    // fields have to change together or what follows is read out of place.
    if ((m.flags & 1) != 0) {
      d.BD(1.5);  // the fill's scale
      w.Color(7);
      d.BL(0);  // transparency
    }
  }
}

void ObjectWriter::WriteLeader(RecordWriter& w, const dxf::Entity& e) {
  BitWriter& d = w.Data();
  d.B(false);
  d.BS(3);  // no annotation
  d.BS(0);  // straight
  d.BL(std::int32_t(e.vertices.size()));
  for (const dxf::PolylineVertex& v : e.vertices)
    d.BD3(v.point);
  d.BD3(e.vertices.back().point);  // the end point's projection
  d.BD3(e.props.extrusion);
  d.BD3({1.0, 0.0, 0.0});
  d.BD3({});
  d.BD3({});
  if (!Since(V::kR2010)) {
    d.BD(0.0);
    d.BD(0.0);
  }
  d.B(false);
  d.B(e.flags != 0);
  d.BS(0);
  d.B(false);
  d.B(false);
  w.Handle(kHardPointer, 0);  // the annotation
  w.Handle(kHardPointer, DimStyleOf(e.style));
}

// Writes the flags first, then only the fields they announce. That is why the vertices are gone
// through once beforehand to see whether any has a bulge or a width.
void ObjectWriter::WriteLwPolyline(RecordWriter& w, const dxf::Entity& p) {
  BitWriter& d = w.Data();
  bool bulges = false;
  bool widths = false;
  for (const dxf::PolylineVertex& v : p.vertices) {
    // One curved segment is enough: every vertex then writes its bulge, zeros included, because
    // the list has no indexes.
    bulges = bulges || v.bulge != 0.0;
    widths = widths || v.startWidth != 0.0 || v.endWidth != 0.0;
  }
  const bool upward = p.props.extrusion.x == 0.0 && p.props.extrusion.y == 0.0 && p.props.extrusion.z == 1.0;
  int flags = 0;
  if (!upward)
    flags |= 1;
  if (p.constantWidth != 0.0)
    flags |= 4;
  if (p.elevation != 0.0)
    flags |= 8;
  if (bulges)
    flags |= 0x10;
  if (widths)
    flags |= 0x20;
  if ((p.flags & 128) != 0)
    flags |= 0x100;
  if (p.closed)
    flags |= 0x200;
  // A closed polyline with one bulge and an elevation of 5 has flags 0x200, 0x10 and 8, together
  // 0x218.
  d.BS(std::int16_t(flags));
  if ((flags & 4) != 0)
    d.BD(p.constantWidth);
  if ((flags & 8) != 0)
    d.BD(p.elevation);
  if ((flags & 1) != 0)
    d.BD3(p.props.extrusion);
  const auto count = std::int32_t(p.vertices.size());
  d.BL(count);
  if (bulges)
    d.BL(count);
  if (widths)
    d.BL(count);
  for (size_t i = 0; i < p.vertices.size(); ++i) {
    // The first point is written in full, each later one relative to the point before it. Bulges
    // and widths are not mixed in but follow as lists of their own.
    if (i == 0)
      d.RD2(p.vertices[i].point);
    else
      d.DD2(p.vertices[i].point, p.vertices[i - 1].point);
  }
  if (bulges)
    for (const dxf::PolylineVertex& v : p.vertices)
      d.BD(v.bulge);
  if (widths)
    for (const dxf::PolylineVertex& v : p.vertices) {
      d.BD(v.startWidth);
      d.BD(v.endWidth);
    }
}

void ObjectWriter::WriteHatch(RecordWriter& w, const dxf::Entity& h) {
  BitWriter& d = w.Data();
  if (Since(V::kR2004)) {
    d.BL(0);  // not a gradient
    d.BL(0);
    d.BD(0.0);
    d.BD(0.0);
    d.BL(0);
    d.BD(0.0);
    d.BL(0);
    w.Text(QString());
  }
  d.BD(h.p0.z);
  d.BD3(h.props.extrusion);
  // Only a solid fill gets a name made up for it; a pattern hatch without a name keeps the empty
  // one.
  w.Text(h.solid && h.pattern.isEmpty() ? QStringLiteral("SOLID") : h.pattern);
  d.B(h.solid);
  d.B(false);  // not associative
  d.BL(std::int32_t(h.loops.size()));
  bool derived = false;
  for (const dxf::HatchLoop& loop : h.loops) {
    d.BL(loop.flags);
    // Gathered over all loops, since one derived loop is enough to require the pixel size written
    // near the end.
    derived = derived || loop.IsDerived();
    if (!loop.IsPolyline()) {
      d.BL(std::int32_t(loop.edges.size()));
      for (const dxf::HatchEdge& edge : loop.edges) {
        d.RC(std::uint8_t(edge.type));
        switch (edge.type) {
        case dxf::HatchEdge::kLine:
          d.RD2(edge.p0);
          d.RD2(edge.p1);
          break;
        case dxf::HatchEdge::kArc:
          d.RD2(edge.p0);
          d.BD(edge.radius);
          d.BD(Radians(edge.startAngle));
          d.BD(Radians(edge.endAngle));
          d.B(edge.counterClockwise);
          break;
        case dxf::HatchEdge::kEllipse:
          d.RD2(edge.p0);
          d.RD2(edge.p1);
          d.BD(edge.radius);
          d.BD(Radians(edge.startAngle));
          d.BD(Radians(edge.endAngle));
          d.B(edge.counterClockwise);
          break;
        // Splines, the only type left after Writable's range check. As in WriteSpline, weights are
        // used only when their number matches the control points.
        default: {
          const bool rational = !edge.weights.empty() && edge.weights.size() == edge.controlPoints.size();
          d.BL(edge.degree);
          d.B(rational);
          d.B(false);
          d.BL(std::int32_t(edge.knots.size()));
          d.BL(std::int32_t(edge.controlPoints.size()));
          for (const double knot : edge.knots)
            d.BD(knot);
          for (size_t i = 0; i < edge.controlPoints.size(); ++i) {
            d.RD2(edge.controlPoints[i]);
            if (rational)
              d.BD(edge.weights[i]);
          }
          if (Since(V::kR2010)) {
            d.BL(std::int32_t(edge.fitPoints.size()));
            for (const Point3D& p : edge.fitPoints)
              d.RD2(p);
            // The two extra points belong to the fit points and are absent when there are none,
            // although the count of 0 is still written.
            if (!edge.fitPoints.empty()) {
              d.RD2({});
              d.RD2({});
            }
          }
          break;
        }
        }
      }
    } else {
      // Bulges are written only if every vertex has one and at least one is not zero. A list of
      // the wrong length is passed over and the loop goes out with straight sides.
      const bool bulges = loop.bulges.size() == loop.vertices.size() &&
                          std::any_of(loop.bulges.begin(), loop.bulges.end(), [](double b) { return b != 0.0; });
      d.B(bulges);
      d.B(loop.closed);
      d.BL(std::int32_t(loop.vertices.size()));
      for (size_t i = 0; i < loop.vertices.size(); ++i) {
        d.RD2(loop.vertices[i]);
        if (bulges)
          d.BD(loop.bulges[i]);
      }
    }
    d.BL(0);  // boundary objects
  }
  d.BS(0);  // style: normal
  d.BS(1);  // pattern type: predefined
  // A solid fill has none of the pattern fields, not even a line count of 0.
  if (!h.solid) {
    d.BD(Radians(h.patternAngle));
    d.BD(h.patternScale);
    d.B(false);
    // Counts are shorts: what lies beyond is not written.
    const size_t lines = std::min<size_t>(h.patternLines.size(), 0x7FFF);
    d.BS(std::int16_t(lines));
    for (size_t i = 0; i < lines; ++i) {
      const dxf::HatchPatternLine& line = h.patternLines[i];
      d.BD(Radians(line.angle));
      d.BD2(line.base);
      d.BD2(line.offset);
      const size_t dashes = std::min<size_t>(line.dashes.size(), 0x7FFF);
      d.BS(std::int16_t(dashes));
      for (size_t k = 0; k < dashes; ++k)
        d.BD(line.dashes[k]);
    }
  }
  if (derived)
    d.BD(0.0);  // pixel size
  d.BL(0);  // seed points
}

// Chooses the writer for an entity. Most kinds call begin, write their fields and break, so that
// PlaceEntity at the end finishes the record. Polylines, inserts, dimensions, viewports and images
// make and place their own record and return, leaving this writer unused. A new kind must follow
// one of the two ways, or its record is never begun or is placed twice.
void ObjectWriter::WriteEntity(const dxf::Entity& e, Handle handle, const Links& links) {
  RecordWriter w(m_version, &m_nonFinite);
  qint64 at = -1;
  // Must run before the first field is written, and stores the position that PlaceEntity needs. It
  // is also the only route by which OwnData reaches a record.
  const auto begin = [&](int type) { at = BeginEntity(w, type, handle, e.props, links, OwnData(e)); };
  BitWriter& d = w.Data();
  switch (e.kind) {
  case EntityKind::kLine: {
    begin(kWriteLine);
    const bool flat = IsFlat(e.p0, e.p1);
    d.B(flat);
    // Coordinates go in pairs by axis, the end relative to the start, not point by point. The z
    // pair is left out when both are 0, as the bit before it says.
    d.RD(e.p0.x);
    d.DD(e.p1.x, e.p0.x);
    d.RD(e.p0.y);
    d.DD(e.p1.y, e.p0.y);
    if (!flat) {
      d.RD(e.p0.z);
      d.DD(e.p1.z, e.p0.z);
    }
    d.BT(0.0, m_version);
    d.BE(e.props.extrusion, m_version);
    break;
  }
  case EntityKind::kPoint:
    begin(kWritePoint);
    d.BD3(e.p0);
    d.BT(0.0, m_version);
    d.BE(e.props.extrusion, m_version);
    d.BD(0.0);
    break;
  case EntityKind::kArc:
  case EntityKind::kCircle:
    begin(e.kind == EntityKind::kArc ? kWriteArc : kWriteCircle);
    d.BD3(e.p0);
    d.BD(e.radius);
    d.BT(0.0, m_version);
    d.BE(e.props.extrusion, m_version);
    if (e.kind == EntityKind::kArc) {
      d.BD(Radians(e.startAngle));
      d.BD(Radians(e.endAngle));
    }
    break;
  case EntityKind::kEllipse:
    begin(kWriteEllipse);
    d.BD3(e.p0);
    d.BD3(e.majorAxis);
    d.BD3(e.props.extrusion);
    d.BD(e.ratio);
    // Written as they stand, whereas an arc's angles go through Radians. An ellipse must therefore
    // arrive with its angles already in radians.
    d.BD(e.startAngle);
    d.BD(e.endAngle);
    break;
  case EntityKind::kLwPolyline:
    begin(kWriteLwPolyline);
    WriteLwPolyline(w, e);
    break;
  case EntityKind::kPolyline:
    WritePolyline(e, handle, links);
    // Set again after the call, because each vertex and attribute also passes through this
    // function and leaves its own handle here. A viewport clipped by the polyline needs the
    // polyline's.
    m_lastEntity = handle;
    return;
  case EntityKind::kOther: {
    // The vertices and face records of a polyline, made by WritePolyline.
    if (e.type == QLatin1String("FACERECORD")) {
      begin(kWriteFaceRecord);
      // The sign is kept, so the limit is the same on both sides. It is applied while the value is
      // still a double, before narrowing could wrap it.
      for (const double index : e.knots)
        d.BS(std::int16_t(std::clamp(index, -32767.0, 32767.0)));
      break;
    }
    const bool flat = e.type == QLatin1String("VERTEX2D");
    begin(e.type == QLatin1String("VERTEXPFACE") ? kWriteVertexPFace
          : e.type == QLatin1String("VERTEXMESH") ? kWriteVertexMesh
          : flat                                  ? kWriteVertex2D
                                                  : kWriteVertex3D);
    // WritePolyline puts exactly one vertex into each of these entities, so the list is never
    // empty here.
    const dxf::PolylineVertex& v = e.vertices.front();
    d.RC(std::uint8_t(e.flags));
    d.BD3(v.point);
    if (flat) {
      // Equal widths are stored once with the sign turned: 2.5 and 2.5 become a single -2.5. Two
      // zeros must be written separately, since a negated zero could not be told from an ordinary
      // width.
      if (v.startWidth == v.endWidth && v.startWidth > 0.0) {
        d.BD(-v.startWidth);
      } else {
        d.BD(v.startWidth);
        d.BD(v.endWidth);
      }
      d.BD(v.bulge);
      if (Since(V::kR2010))
        d.BL(0);
      d.BD(0.0);  // tangent direction
    }
    break;
  }
  case EntityKind::kSpline:  // a helix goes out as the spline that draws it
    begin(kWriteSpline);
    WriteSpline(w, e);
    break;
  case EntityKind::kInsert:
    WriteInsert(e, handle, links);
    m_lastEntity = handle;
    return;
  case EntityKind::kText:
    begin(kWriteText);
    WriteTextEntity(w, e);
    break;
  case EntityKind::kAttribute:
  case EntityKind::kAttributeDefinition: {
    const bool definition = e.kind == EntityKind::kAttributeDefinition;
    begin(definition ? kWriteAttdef : kWriteAttrib);
    WriteTextEntity(w, e);
    if (Since(V::kR2010))
      d.RC(0);
    if (Since(V::kR2018))
      d.RC(1);  // a single-line attribute
    w.Text(e.tag);
    d.BS(0);  // field length
    d.RC(std::uint8_t(e.flags));
    if (Since(V::kR2007))
      d.B(false);
    // An attribute's duplicate record flag (0): the format's readers end the
    // data before it, another reader takes this byte whatever follows.
    if (!definition && Since(V::kR2010))
      d.RC(0);
    if (definition) {
      if (Since(V::kR2010))
        d.RC(0);
      w.Text(e.prompt);
    }
    break;
  }
  case EntityKind::kMText:
    begin(kWriteMText);
    WriteMText(w, e);
    break;
  case EntityKind::kHatch:
    begin(kWriteHatch);
    WriteHatch(w, e);
    break;
  case EntityKind::kDimension:
    WriteDimension(e, handle, links);
    m_lastEntity = handle;
    return;
  case EntityKind::kLeader:
    begin(kWriteLeader);
    WriteLeader(w, e);
    break;
  case EntityKind::kViewport:
    WriteViewport(e, handle, links);
    m_lastEntity = handle;
    return;
  case EntityKind::kCorners: {
    const bool face = e.type == QLatin1String("3DFACE");
    const bool trace = e.type == QLatin1String("TRACE");
    begin(face ? kWriteFace3D : trace ? kWriteTrace : kWriteSolid);
    Point3D corners[4];
    // Missing corners repeat the last one given: three points a, b, c become a, b, c, c, which
    // draws a triangle. With no points all four lie at the origin, and a fifth point is not used.
    for (size_t i = 0; i < 4; ++i)
      corners[i] = i < e.vertices.size() ? e.vertices[i].point
                                         : (e.vertices.empty() ? Point3D{} : e.vertices.back().point);
    if (face) {
      // This bit says that the flags are left out; the short at the end is written under the
      // opposite condition, so the two tests belong together.
      d.B(e.flags == 0);
      // Concerns the first corner alone. The other three are written relative to the corner before
      // them, z included.
      const bool zIsZero = corners[0].z == 0.0;
      d.B(zIsZero);
      d.RD2(corners[0]);
      if (!zIsZero)
        d.RD(corners[0].z);
      for (int i = 1; i < 4; ++i)
        d.DD3(corners[i], corners[i - 1]);
      if (e.flags != 0)
        d.BS(std::int16_t(e.flags));
    } else {
      d.BT(0.0, m_version);
      // One elevation serves the whole shape, taken from the first corner; the corners themselves
      // are written without z.
      d.BD(corners[0].z);
      for (const Point3D& corner : corners)
        d.RD2(corner);
      d.BE(e.props.extrusion, m_version);
    }
    break;
  }
  case EntityKind::kOle:
    // Its place is the one inside its data.
    begin(kWriteOle2Frame);
    d.BS(2);  // version
    if (Since(V::kR2000))
      d.BS(e.props.paperSpace ? 1 : 0);
    d.BL(std::int32_t(e.binary.size()));
    d.Append(e.binary);
    if (Since(V::kR2000))
      d.RC(0);
    break;
  case EntityKind::kImage:
    WriteImage(e, handle, links);
    m_lastEntity = handle;
    return;
  case EntityKind::kProxy: return;  // counted when planned
  }
  PlaceEntity(handle, w, at, e);
  m_lastEntity = handle;
}

// Finishes the record and then reports a text that had to be shortened. The entity is still
// written, so it is counted as changed and not as skipped. Attributes arrive here one by one
// through WriteEntity, and so are reported under their own type rather than the insert's.
void ObjectWriter::PlaceEntity(Handle handle, RecordWriter& w, qint64 sizeAt, const dxf::Entity& entity) {
  Place(handle, w.FinishObject(sizeAt));
  if (const auto& cut = w.LastCut())
    m_skipped.AddChanged(QStringLiteral("%1 (its text was cut to %2 of %3 characters)")
                             .arg(entity.type.isEmpty() ? QStringLiteral("ENTITY") : entity.type)
                             .arg(cut->kept)
                             .arg(cut->length));
}

}  // namespace dwg
