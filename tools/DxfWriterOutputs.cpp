// Prints a digest of every DXF file the writer makes, in every version ASCII
// and binary, and of every DWG file (R2000 and R2018), of each drawing given (DXF or DWG, read into the database, and
// the same drawing imported into objects and exported again) and of a
// generated drawing of every entity kind. Two builds' lists compared line by
// line show whether a change to the writer changed a byte:
//   tv_dxf_writer_outputs FILE... > digests.txt
#include "entities/CLayerTable.h"
#include "entities/DrawObjectArray.h"
#include "entities/DrawObjectContext.h"
#include "formats/DWGExport.h"
#include "formats/DWGImport.h"
#include "formats/database/DxfReader.h"
#include "formats/database/DxfWriter.h"
#include "formats/dwg/DwgReader.h"
#include "formats/dwg/DwgWriter.h"
#include "components/CComponentDefinition.h"
#include "drawing/NativeDrawingFile.h"
#include "platform/Archive.h"

#include <QBuffer>

#include <QCoreApplication>
#include <QCryptographicHash>

#include <cstdio>
#include <memory>
#include <random>

namespace {

// Prints sixteen lines for a database: seven DXF versions, each ASCII and binary, then two DWG
// versions. A line carries the drawing's name, the label, the version, the form, the size and the
// SHA-256 of the bytes. Lists are compared line by line, so a change to the order or the format
// makes every line differ.
void PrintDigests(const char* what, const QString& name, const dxf::Database& db) {
  using dxf::Version;
  for (const Version version : {Version::kR12, Version::kR2000, Version::kR2004, Version::kR2007, Version::kR2010,
                                Version::kR2013, Version::kR2018})
    for (const bool binary : {false, true}) {
      const QByteArray data = dxf::WriteDxfData(db, {.version = version, .binary = binary});
      // The size is cast because %lld takes a long long whatever type the size has. The temporary
      // texts behind the pointers live until the call is done.
      std::printf("%s %s %s %s %lld %s\n", qPrintable(name), what, dxf::VersionText(version), binary ? "bin" : "asc",
                  static_cast<long long>(data.size()),
                  QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex().constData());
    }
  for (const Version version : {Version::kR2000, Version::kR2018}) {
    // New for each version, so the count printed is of that file alone.
    dwg::SkippedKinds skipped;
    const QByteArray data = dwg::WriteDwgData(db, version, skipped);
    std::printf("%s %s %s dwg %lld %s skipped %lld\n", qPrintable(name), what, dxf::VersionText(version),
                static_cast<long long>(data.size()),
                QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex().constData(),
                static_cast<long long>(skipped.kinds.size()));
  }
}

// Every member of what the reader filled, as text, for a digest of the read.
class Dump {
public:
  // Grows with each << and is hashed at the end. The order of the writes is part of the digest, so
  // moving or adding a member changes the digest of every drawing that reaches it.
  QByteArray bytes;
  // Seventeen significant digits tell any two different doubles apart, so a change in the last bit
  // shows.
  Dump& operator<<(double v) { bytes += QByteArray::number(v, 'g', 17) + ' '; return *this; }
  // Sizes, enums and unsigned colours are cast to int by the callers: a size_t would fit the
  // double, int and bool overloads equally well and not compile.
  Dump& operator<<(int v) { bytes += QByteArray::number(v) + ' '; return *this; }
  Dump& operator<<(bool v) { bytes += v ? "T " : "F "; return *this; }
  // The bar ends the text, so "ab" followed by "c" does not read like "a" followed by "bc". A null
  // and an empty text give the same bytes.
  Dump& operator<<(const QString& v) { bytes += v.toUtf8() + '|'; return *this; }
  // As hex the data cannot contain the bar that ends it.
  Dump& operator<<(const QByteArray& v) { bytes += v.toHex() + '|'; return *this; }
  Dump& operator<<(const Point3D& p) { return *this << p.x << p.y << p.z; }
  // The count goes first, as in the other lists, so {1} and {2, 3} in a row differ from {1, 2} and
  // {3}.
  Dump& operator<<(const std::vector<double>& v) {
    *this << int(v.size());
    for (const double d : v)
      *this << d;
    return *this;
  }
  Dump& operator<<(const std::vector<Point3D>& v) {
    *this << int(v.size());
    for (const Point3D& p : v)
      *this << p;
    return *this;
  }
  Dump& operator<<(const std::vector<dxf::PolylineVertex>& v) {
    *this << int(v.size());
    for (const dxf::PolylineVertex& p : v)
      *this << p.point << p.bulge << p.startWidth << p.endWidth;
    return *this;
  }
  Dump& operator<<(const dxf::Entity& e) {
    // Writes the members of all kinds whatever the kind is, so a value the reader put into a
    // member the kind does not use shows too.
    const dxf::EntityProperties& p = e.props;
    *this << int(e.kind) << e.type << p.layer << p.linetype << p.color << int(p.trueColor) << p.lineweight
          << p.linetypeScale << p.invisible << p.paperSpace << p.extrusion;
    *this << e.p0 << e.p1 << e.majorAxis << e.radius << e.startAngle << e.endAngle << e.ratio << e.vertices << e.closed
          << e.flags << e.elevation << e.constantWidth << e.degree << e.knots << e.weights << e.controlPoints
          << e.fitPoints << e.block << e.scale << e.rotation << e.columns << e.rows << e.columnSpacing
          << e.rowSpacing;
    *this << e.text << e.tag << e.prompt << e.style << e.height << e.widthFactor << e.oblique << e.generation
          << e.horizontalMode << e.verticalMode << e.attachment << e.lineSpacing << e.boxWidth;
    *this << e.pattern << e.patternAngle << e.patternScale << e.solid << e.gradient << int(e.loops.size());
    for (const dxf::HatchLoop& l : e.loops) {
      *this << l.flags << l.vertices << l.bulges << l.closed << int(l.edges.size());
      for (const dxf::HatchEdge& g : l.edges)
        *this << g.type << g.p0 << g.p1 << g.radius << g.startAngle << g.endAngle << g.counterClockwise << g.degree
              << g.knots << g.weights << g.controlPoints << g.fitPoints;
    }
    *this << int(e.patternLines.size());
    for (const dxf::HatchPatternLine& l : e.patternLines)
      *this << l.angle << l.base << l.offset << l.dashes;
    *this << e.point13 << e.point14 << e.point15 << e.point16;
    // Viewport data and block clips are written only where the entity has them; without them
    // nothing marks the place.
    if (const dxf::ViewportData* v = e.viewport.get())
      *this << v->center << v->width << v->height << v->id << v->status << v->viewCenter << v->viewTarget
            << v->viewDirection << v->viewHeight << v->twist << v->flags << v->clipOutlineBefore << v->clipEntity
            << v->clipOutline << v->frozenLayers.join(QLatin1Char(','));
    if (const dxf::BlockClip* c = e.clip.get())
      *this << c->dictionary << c->enabled << c->boundary << c->inverseBlock << c->toClip;
    *this << int(e.dimOverrides.size());
    for (const dxf::DimOverride& o : e.dimOverrides)
      *this << o.code << o.value << o.text;
    *this << e.binary << int(e.attributes.size());
    // An attribute is an entity itself, so this operator calls itself for it and its line ends
    // before that of its owner.
    for (const dxf::Entity& a : e.attributes)
      *this << a;
    bytes += '\n';
    return *this;
  }
};

// Turns a database into text for one digest. Layers go in with their members, while linetypes,
// text styles and dimension styles go in by count only. Entities follow in the order model,
// blocks, layouts, and the notes of the reader come last, so a read that only reports something
// different shows as well.
QByteArray Described(const dxf::Database& db) {
  Dump d;
  d << db.header.version << db.header.codePage << db.header.insertionUnits << int(db.layers.size())
    << int(db.linetypes.size()) << int(db.textStyles.size()) << int(db.dimStyles.size());
  for (const dxf::LayerRecord& l : db.layers)
    d << l.name << l.color << l.off << l.frozen << l.locked << int(l.trueColor) << l.linetype << l.lineweight << l.plot;
  // The visitor hands over the model entities one by one, so the same code describes a drawing
  // read whole and one read packed, and their digests can be compared.
  dxf::VisitModelEntities(db, [&](const dxf::Entity& e) { d << e; });
  for (const dxf::BlockRecord& b : db.blocks) {
    d << b.name << b.base << b.flags << b.xrefPath;
    for (const dxf::Entity& e : b.entities)
      d << e;
  }
  for (const dxf::LayoutRecord& l : db.layouts) {
    d << l.name << l.order;
    for (const dxf::Entity& e : l.entities)
      d << e;
  }
  for (const dxf::ReadNote& n : db.readNotes)
    d << n.text << n.count;
  return d.bytes;
}

// The imported objects, blocks and layouts as the native file stores them, and the import report.
QByteArray StoredObjects(ForeignDrawingContent& content) {
  // The archive writes through the buffer into this array, so it is declared first and outlives
  // both.
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  CArchive ar(&buffer, CArchive::store);
  ComponentDefList::SerializeDefs(content.definitions, ar, kNativeOwnVersion);
  content.objects.SerializeObjects(ar, kNativeOwnVersion);
  // Names and layouts are two lists matched by index; the loop ends with the shorter, so neither
  // is read past its end.
  for (qsizetype i = 0; i < content.layoutNames.size() && size_t(i) < content.layouts.size(); ++i) {
    ar << content.layoutNames[i];
    content.layouts[size_t(i)].SerializeObjects(ar, kNativeOwnVersion);
  }
  ar << content.report << content.version;
  // Closed before the bytes are returned, so the digest covers all that was stored.
  ar.Close();
  return bytes;
}

// Entities of every kind with values that are sometimes a new entity's.
dxf::Database GeneratedDrawing() {
  dxf::Database db;
  // The fixed seed gives the same drawing in each run. The standard fixes the numbers of this
  // engine but not those of the distributions, so lists of two builds compare only with the same
  // standard library. Every draw also moves the ones after it: one more or one less changes the
  // rest of the drawing.
  std::mt19937_64 random(20261228);
  std::uniform_real_distribution<double> value(-1000.0, 1000.0);
  std::uniform_int_distribution<int> pick(0, 2);
  // One time in three the value a new entity has, otherwise a random one, so the writer meets both
  // default values and others.
  const auto real = [&](double fresh) { return pick(random) == 0 ? fresh : value(random); };
  // The braces evaluate their values from left to right, so x, y and z are drawn in a fixed order;
  // arguments of a call in parentheses would not promise that.
  const auto point = [&] { return Point3D{real(0.0), real(0.0), real(0.0)}; };
  // The upper bound is included and the random range starts at 0, whatever the fresh value is:
  // small(1, 9) can give 0 as well.
  const auto small = [&](int fresh, int most) {
    return pick(random) == 0 ? fresh : std::uniform_int_distribution<int>(0, most)(random);
  };
  const char* const cornerTypes[] = {"SOLID", "TRACE", "3DFACE"};
  for (int i = 0; i < 20000; ++i) {
    dxf::Entity e;
    // Goes through the kinds by number from 0 to kProxy, over and over. A kind placed after kProxy
    // in the enum would not be generated.
    e.kind = static_cast<dxf::EntityKind>(i % (int(dxf::EntityKind::kProxy) + 1));
    // Skipped before anything random is drawn; the second loop makes these four kinds.
    if (e.kind == dxf::EntityKind::kViewport || e.kind == dxf::EntityKind::kImage ||
        e.kind == dxf::EntityKind::kOle || e.kind == dxf::EntityKind::kHatch)
      continue;  // need records of their own beside them
    e.type = e.kind == dxf::EntityKind::kCorners ? QString::fromLatin1(cornerTypes[i % 3]) : QString();
    e.props.layer = QStringLiteral("L%1").arg(i % 4);
    // A direction of length 1, since 0.36 + 0.64 = 1, tilted away from the usual z axis.
    if (pick(random) == 0)
      e.props.extrusion = {0.0, 0.6, 0.8};
    e.p0 = point();
    e.p1 = point();
    e.majorAxis = {real(1.0), real(0.0), 0.0};
    e.radius = real(0.0);
    e.startAngle = real(0.0);
    e.endAngle = real(0.0);
    e.ratio = pick(random) == 0 ? 1.0 : 0.5;
    e.flags = small(0, 15);
    // One of B0 to B2, and the layer above one of L0 to L3: the records added at the end of this
    // function.
    e.block = QStringLiteral("B%1").arg(i % 3);
    e.point13 = point();
    e.point14 = point();
    e.point15 = point();
    e.point16 = point();
    e.closed = pick(random) == 0;
    e.elevation = real(0.0);
    e.constantWidth = real(0.0);
    e.scale = {real(1.0), real(1.0), real(1.0)};
    e.rotation = real(0.0);
    // DXF carries the text of an MTEXT in chunks of 250 characters, so lengths up to 600 take one
    // chunk or several.
    e.text = pick(random) == 0 ? QString() : QString(small(1, 600), QLatin1Char('a' + i % 26));
    e.tag = QStringLiteral("TAG%1").arg(i);
    e.prompt = pick(random) == 0 ? QString() : QStringLiteral("Prompt %1").arg(i);
    e.height = real(0.0);
    e.widthFactor = real(1.0);
    e.oblique = real(0.0);
    e.generation = small(0, 6);
    e.horizontalMode = small(0, 5);
    e.verticalMode = small(0, 3);
    e.attachment = small(1, 9);
    e.lineSpacing = real(1.0);
    e.boxWidth = real(0.0);
    // Corner entities get four points always, the other kinds 0 to 6, so empty vertex lists come
    // up too.
    const int vertexCount = e.kind == dxf::EntityKind::kCorners ? 4 : small(2, 6);
    for (int v = 0; v < vertexCount; ++v)
      e.vertices.push_back({point(), real(0.0), real(0.0), real(0.0)});
    if (e.kind == dxf::EntityKind::kSpline) {
      // Five control points of degree 3 need 5 + 3 + 1 = 9 knots: four times 0, then 0.5, then
      // four times 1, so the curve starts and ends at its outer control points.
      e.degree = 3;
      for (int c = 0; c < 5; ++c)
        e.controlPoints.push_back(point());
      for (int k = 0; k < 9; ++k)
        e.knots.push_back(k < 4 ? 0.0 : k > 4 ? 1.0 : 0.5);
      // Five equal weights, one for each control point, describe the same curve as no weights at
      // all.
      if (pick(random) == 0)
        e.weights.assign(5, 1.0);
      if (pick(random) == 0)
        e.fitPoints = {point(), point()};
    }
    if (e.kind == dxf::EntityKind::kInsert) {
      if (pick(random) == 0)
        for (int a = 0; a < 2; ++a) {
          dxf::Entity attribute;
          attribute.kind = dxf::EntityKind::kAttribute;
          attribute.p0 = point();
          attribute.text = QStringLiteral("value %1").arg(a);
          attribute.tag = QStringLiteral("T%1").arg(a);
          attribute.height = real(2.5);
          e.attributes.push_back(attribute);
        }
    }
    db.entities.push_back(std::move(e));
  }
  // The kinds that need records beside them: hatches, images, OLE frames and viewports.
  for (int i = 0; i < 400; ++i) {
    // Each of the four kinds gets 100 of the 400 entities. Every fifth entity is in paper space,
    // and as 4 and 5 share no factor that makes 20 of each kind.
    dxf::Entity e;
    e.props.layer = QStringLiteral("L%1").arg(i % 4);
    e.props.paperSpace = i % 5 == 0;
    switch (i % 4) {
    case 0: {
      e.kind = dxf::EntityKind::kHatch;
      e.type = QStringLiteral("HATCH");
      e.solid = pick(random) == 0;
      e.pattern = QStringLiteral("ANSI3%1").arg(i % 3);
      e.patternAngle = real(0.0);
      e.patternScale = real(1.0);
      e.p0.z = real(0.0);
      for (int l = 0; l < small(1, 3); ++l) {
        // The reference holds until the next emplace_back may move the loops, and it is not used
        // past this pass.
        dxf::HatchLoop& loop = e.loops.emplace_back();
        loop.flags = small(2, 7);
        loop.closed = pick(random) != 0;
        for (int v = 0; v < 4; ++v) {
          loop.vertices.push_back(point());
          // One bulge for each vertex, so the two lists stay the same length.
          loop.bulges.push_back(real(0.0));
        }
      }
      for (int l = 0; l < small(0, 2); ++l)
        e.patternLines.push_back({real(0.0), point(), point(), {real(1.0), -real(0.5)}});
      break;
    }
    case 1:
      e.kind = dxf::EntityKind::kImage;
      e.type = QStringLiteral("IMAGE");
      e.p0 = point();
      // The two vectors lie along x and y, at right angles to each other whatever lengths are
      // drawn.
      e.p1 = {real(1.0), 0.0, 0.0};
      e.majorAxis = {0.0, real(1.0), 0.0};
      e.scale = {double(small(1, 640)), double(small(1, 480)), 0.0};
      e.flags = small(7, 15);
      e.ratio = real(0.0) / 10.0;
      e.text = QStringLiteral("pictures/p%1.png").arg(i % 7);
      break;
    case 2:
      e.kind = dxf::EntityKind::kOle;
      e.type = QStringLiteral("OLE2FRAME");
      e.p0 = point();
      e.p1 = point();
      e.flags = small(2, 3);
      e.tag = pick(random) == 0 ? QString() : QStringLiteral("Paintbrush Picture");
      // One byte value repeated, in lengths from 0 to 400.
      e.binary = QByteArray(small(1, 400), char('A' + i % 26));
      break;
    default: {
      e.kind = dxf::EntityKind::kViewport;
      e.type = QStringLiteral("VIEWPORT");
      auto v = std::make_shared<dxf::ViewportData>();
      v->center = point();
      v->width = real(10.0);
      v->height = real(8.0);
      // Viewports come at i = 3, 7, 11 and so on, so the ids are 5, 9, 13 and never repeat.
      v->id = 2 + i;
      v->status = small(1, 3);
      v->viewCenter = point();
      v->viewTarget = point();
      v->viewHeight = real(5.0);
      v->twist = real(0.0);
      // Sets only the bits 16 and 17: 0, 0x10000, 0x20000 or 0x30000.
      v->flags = small(0, 3) << 16;
      v->clipOutlineBefore = pick(random) == 0;
      if (pick(random) == 0)
        v->frozenLayers = {QStringLiteral("L1"), QStringLiteral("L3")};
      e.viewport = v;
      break;
    }
    }
    db.entities.push_back(std::move(e));
  }
  // The entities refer to layers and blocks by name, so these records can follow them. The blocks
  // stay without entities of their own; they give the inserts a name to refer to.
  for (int l = 0; l < 4; ++l)
    db.layers.push_back({.name = QStringLiteral("L%1").arg(l)});
  for (int b = 0; b < 3; ++b) {
    dxf::BlockRecord& block = db.blocks.emplace_back();
    block.name = QStringLiteral("B%1").arg(b);
  }
  return db;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  TestDrawObjectContext context;
  // Declared after the context, so it ends first and never refers to one that is gone.
  ScopedDrawObjectContext scope(context);
  PrintDigests("generated", QStringLiteral("generated"), GeneratedDrawing());
  for (int i = 1; i < argc; ++i) {
    const QString path = QString::fromLocal8Bit(argv[i]);
    dxf::Database db;
    // The ending of the name alone decides which reader is used; anything but .dwg is read as DXF.
    const bool dwg = path.endsWith(QLatin1String(".dwg"), Qt::CaseInsensitive);
    const FileResult read = dwg ? dwg::ReadDwgFile(path, db) : dxf::ReadDxfFile(path, db);
    // A failed read becomes a line of the list, so a file that one build reads and the other does
    // not shows in the comparison. The run goes on with the next file.
    if (!read) {
      std::printf("%s read-failed %s\n", argv[i], qPrintable(read.ErrorText()));
      continue;
    }
    PrintDigests("read", path, db);
    // Read packed, the writers must write the same bytes as of the drawing read whole.
    dxf::Database packed;
    if (dwg ? dwg::ReadDwgFile(path, packed, dxf::ModelSpace::kPacked)
            : dxf::ReadDxfFile(path, packed, nullptr, dxf::ModelSpace::kPacked))
      PrintDigests("read-packed", path, packed);
    // For DXF each pass reads the file again in its own storage, so the lines for whole and packed
    // should carry the same digest. For DWG both lines describe the database read above.
    for (const dxf::ModelSpace space : {dxf::ModelSpace::kWhole, dxf::ModelSpace::kPacked}) {
      dxf::Database again;
      if (!dwg) {
        const FileResult readAgain = dxf::ReadDxfFile(path, again, nullptr, space);
        if (!readAgain)
          continue;
      }
      const QByteArray described = Described(dwg ? db : again);
      std::printf("%s database %s %lld %s\n", argv[i], space == dxf::ModelSpace::kWhole ? "whole" : "packed",
                  static_cast<long long>(described.size()),
                  QCryptographicHash::hash(described, QCryptographicHash::Sha256).toHex().constData());
    }
    // New for each file, so no layer or object of one drawing gets into the digest of the next.
    CLayerTable layers;
    ForeignDrawingContent content;
    // The import reads the file itself and does not use the database from above, so its digest
    // covers the way from file to objects.
    if (!ImportDWGDrawing(path, layers, context.Linetypes(), DWGImportOptions(), content)) {
      std::printf("%s import-failed\n", argv[i]);
      continue;
    }
    const QByteArray objects = StoredObjects(content);
    std::printf("%s objects %lld %s\n", argv[i], static_cast<long long>(objects.size()),
                QCryptographicHash::hash(objects, QCryptographicHash::Sha256).toHex().constData());
    // Turns the imported objects back into a database and writes that in all forms, so these
    // digests cover import, export and writer together.
    dxf::Database exported;
    DWGExportContext exportContext(exported, layers, context.Linetypes(), DWGExportOptions(), QString());
    BuildDWGDatabase(exportContext, content.objects);
    PrintDigests("exported", path, exported);
    dxf::Database exportedPacked;
    DWGExportContext packedContext(exportedPacked, layers, context.Linetypes(), DWGExportOptions(), QString());
    // Set before the database is built, since the build is what puts the entities into it. The
    // digests should match those of the export above, with only the label different.
    packedContext.modelSpace = dxf::ModelSpace::kPacked;
    BuildDWGDatabase(packedContext, content.objects);
    PrintDigests("exported-packed", path, exportedPacked);
  }
  return 0;
}
