// The DWG writer against our DWG reader: each entity kind and a drawing with
// layers, blocks with attributes, dimensions, hatches and two layouts come
// back equal from R2000 and R2018 files (geometry within 1e-9, properties
// exact); what the writer has no form for is named; GDAL's CAD driver, when
// installed, reads our R2000 coordinates.
#include "formats/dwg/DwgBitReader.h"
#include "formats/dwg/DwgContainerR13.h"
#include "formats/dwg/DwgReader.h"
#include "formats/dwg/DwgSectionReaders.h"
#include "formats/dwg/DwgWriter.h"
#include "formats/dwg/container/PagedContainer.h"
#include "support/CodePageDrawings.h"
#include "support/PeerScripts.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtEndian>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace dwg_writer_test {

using dxf::Entity;
using dxf::EntityKind;
using dxf::Version;

// The tolerance is absolute, not relative. Near 1e9, where some tests put coordinates,
// neighbouring doubles lie about 1.2e-7 apart, so a value there has to come back bit for bit; near
// 1 it leaves room for the rounding of a conversion between degrees and radians.
constexpr double kTolerance = 1e-9;

// The differences between two records, each named: numbers beyond the tolerance, the rest unequal.
class Differences {
public:
  // One line of text for each difference, in the order the comparisons ran. The methods below add
  // to it and stop nothing, so a failing entity shows all its wrong fields in one message, and a
  // caller judges by whether the list is empty. Which side is the expected one is up to the
  // caller.
  QStringList list;
  // The test is the negation of "within the tolerance" because a comparison with NaN is false: a
  // NaN on one side alone is then reported, while two NaNs count as equal. Two equal infinities
  // are reported too, since their difference is NaN and neither of them is. Seventeen significant
  // digits tell two different doubles apart in the message.
  void Near(double a, double b, const char* what) {
    if (!(std::fabs(a - b) <= kTolerance) && !(std::isnan(a) && std::isnan(b)))
      list.append(QStringLiteral("%1: %2 / %3").arg(QLatin1String(what)).arg(a, 0, 'g', 17).arg(b, 0, 'g', 17));
  }
  // Each axis is held to the tolerance by itself rather than by the distance of the points, so a
  // point that is off in x and z adds two lines under the same name.
  void Near(const Point3D& a, const Point3D& b, const char* what) {
    Near(a.x, b.x, what);
    Near(a.y, b.y, what);
    Near(a.z, b.z, what);
  }
  // Lists of unequal length give one line with both lengths and are not compared further, which
  // also keeps the index below within both lists.
  void Near(const std::vector<double>& a, const std::vector<double>& b, const char* what) {
    if (a.size() != b.size())
      return Count(a.size(), b.size(), what);
    for (size_t i = 0; i < a.size(); ++i)
      Near(a[i], b[i], what);
  }
  void Near(const std::vector<Point3D>& a, const std::vector<Point3D>& b, const char* what) {
    if (a.size() != b.size())
      return Count(a.size(), b.size(), what);
    for (size_t i = 0; i < a.size(); ++i)
      Near(a[i], b[i], what);
  }
  // Takes the types that have no overload of their own and can print no values, such as string
  // lists and dimension overrides. A bool lands here too, since the template matches it exactly
  // while the int overload would need a promotion. For a QString or an int both match exactly and
  // the plain overload wins.
  template <typename T>
  void Same(const T& a, const T& b, const char* what) {
    if (!(a == b))
      list.append(QStringLiteral("%1 differs").arg(QLatin1String(what)));
  }
  void Same(const QString& a, const QString& b, const char* what) {
    if (a != b)
      list.append(QStringLiteral("%1: \"%2\" / \"%3\"").arg(QLatin1String(what), a, b));
  }
  void Same(int a, int b, const char* what) {
    if (a != b)
      list.append(QStringLiteral("%1: %2 / %3").arg(QLatin1String(what)).arg(a).arg(b));
  }
  // For names that refer to a table record, where case does not tell two names apart. An entity
  // that says HIDDEN may share its record with one that says hidden, and the record has a single
  // spelling, so the name read back can differ in case and still be right.
  void SameName(const QString& a, const QString& b, const char* what) {
    if (a.compare(b, Qt::CaseInsensitive) != 0)
      list.append(QStringLiteral("%1: \"%2\" / \"%3\"").arg(QLatin1String(what), a, b));
  }
  // Adds its line without looking at the sizes; callers have found them unequal before they call
  // it.
  void Count(size_t a, size_t b, const char* what) {
    list.append(QStringLiteral("%1: %2 / %3 items").arg(QLatin1String(what)).arg(a).arg(b));
  }
};

// Everything an entity record holds: numbers within the tolerance, the rest exact.
void CompareEntities(const Entity& a, const Entity& b, bool trueColors, Differences& d) {
  // The fields are compared whatever the kind, so one that a kind does not use has to come back at
  // its default. That shows a reader that leaves stray values behind as well as a writer that
  // loses some. It also means a test entity must leave alone what its kind cannot store, and a
  // field added to Entity goes untested until it has a line here.
  d.Same(int(a.kind), int(b.kind), "kind");
  d.Same(a.type, b.type, "type");
  d.Same(a.props.layer, b.props.layer, "layer");
  d.SameName(a.props.linetype, b.props.linetype, "linetype");
  d.Same(a.props.color, b.props.color, "colour");
  // Callers pass false for R2000 files, which have no place for a true colour; the colour index
  // above is still compared there.
  if (trueColors)
    d.Same(a.props.trueColor, b.props.trueColor, "true colour");
  d.Same(a.props.lineweight, b.props.lineweight, "lineweight");
  d.Near(a.props.linetypeScale, b.props.linetypeScale, "linetype scale");
  d.Same(a.props.invisible, b.props.invisible, "invisible");
  d.Same(a.props.paperSpace, b.props.paperSpace, "paper space");
  d.Near(a.props.extrusion, b.props.extrusion, "extrusion");
  d.Near(a.p0, b.p0, "p0");
  d.Near(a.p1, b.p1, "p1");
  d.Near(a.majorAxis, b.majorAxis, "major axis");
  d.Near(a.radius, b.radius, "radius");
  d.Near(a.startAngle, b.startAngle, "start angle");
  d.Near(a.endAngle, b.endAngle, "end angle");
  d.Near(a.ratio, b.ratio, "ratio");
  // The sizes are checked first in each of these lists, here, in the loops, the pattern lines and
  // the attributes, because the index runs over the first list and reads the second with it.
  if (a.vertices.size() != b.vertices.size()) {
    d.Count(a.vertices.size(), b.vertices.size(), "vertices");
  } else {
    for (size_t i = 0; i < a.vertices.size(); ++i) {
      d.Near(a.vertices[i].point, b.vertices[i].point, "vertex");
      d.Near(a.vertices[i].bulge, b.vertices[i].bulge, "bulge");
      d.Near(a.vertices[i].startWidth, b.vertices[i].startWidth, "start width");
      d.Near(a.vertices[i].endWidth, b.vertices[i].endWidth, "end width");
    }
  }
  d.Same(a.closed, b.closed, "closed");
  d.Same(a.flags, b.flags, "flags");
  d.Near(a.elevation, b.elevation, "elevation");
  d.Near(a.constantWidth, b.constantWidth, "constant width");
  d.Same(a.degree, b.degree, "degree");
  d.Near(a.knots, b.knots, "knots");
  d.Near(a.weights, b.weights, "weights");
  d.Near(a.controlPoints, b.controlPoints, "control points");
  d.Near(a.fitPoints, b.fitPoints, "fit points");
  d.SameName(a.block, b.block, "block");
  d.Near(a.scale, b.scale, "scale");
  d.Near(a.rotation, b.rotation, "rotation");
  d.Same(a.columns, b.columns, "columns");
  d.Same(a.rows, b.rows, "rows");
  d.Near(a.columnSpacing, b.columnSpacing, "column spacing");
  d.Near(a.rowSpacing, b.rowSpacing, "row spacing");
  d.Same(a.text, b.text, "text");
  d.Same(a.tag, b.tag, "tag");
  d.Same(a.prompt, b.prompt, "prompt");
  d.SameName(a.style, b.style, "style");
  d.Near(a.height, b.height, "height");
  d.Near(a.widthFactor, b.widthFactor, "width factor");
  d.Near(a.oblique, b.oblique, "oblique");
  d.Same(a.generation, b.generation, "generation");
  d.Same(a.horizontalMode, b.horizontalMode, "horizontal mode");
  d.Same(a.verticalMode, b.verticalMode, "vertical mode");
  d.Same(a.attachment, b.attachment, "attachment");
  d.Near(a.lineSpacing, b.lineSpacing, "line spacing");
  d.Near(a.boxWidth, b.boxWidth, "box width");
  d.Same(a.pattern, b.pattern, "pattern");
  d.Near(a.patternAngle, b.patternAngle, "pattern angle");
  d.Near(a.patternScale, b.patternScale, "pattern scale");
  d.Same(a.solid, b.solid, "solid");
  if (a.loops.size() != b.loops.size()) {
    d.Count(a.loops.size(), b.loops.size(), "loops");
  } else {
    for (size_t i = 0; i < a.loops.size(); ++i) {
      const dxf::HatchLoop& x = a.loops[i];
      const dxf::HatchLoop& y = b.loops[i];
      d.Same(x.flags, y.flags, "loop flags");
      d.Same(x.closed, y.closed, "loop closed");
      d.Near(x.vertices, y.vertices, "loop vertices");
      d.Near(x.bulges, y.bulges, "loop bulges");
      if (x.edges.size() != y.edges.size()) {
        d.Count(x.edges.size(), y.edges.size(), "edges");
        // Gives up on this loop's edges only; the loops after it are still compared.
        continue;
      }
      for (size_t k = 0; k < x.edges.size(); ++k) {
        const dxf::HatchEdge& e = x.edges[k];
        const dxf::HatchEdge& f = y.edges[k];
        d.Same(e.type, f.type, "edge type");
        d.Near(e.p0, f.p0, "edge p0");
        d.Near(e.p1, f.p1, "edge p1");
        d.Near(e.radius, f.radius, "edge radius");
        d.Near(e.startAngle, f.startAngle, "edge start");
        d.Near(e.endAngle, f.endAngle, "edge end");
        d.Same(e.counterClockwise, f.counterClockwise, "edge direction");
        d.Same(e.degree, f.degree, "edge degree");
        d.Near(e.knots, f.knots, "edge knots");
        d.Near(e.weights, f.weights, "edge weights");
        d.Near(e.controlPoints, f.controlPoints, "edge control points");
      }
    }
  }
  if (a.patternLines.size() != b.patternLines.size()) {
    d.Count(a.patternLines.size(), b.patternLines.size(), "pattern lines");
  } else {
    for (size_t i = 0; i < a.patternLines.size(); ++i) {
      d.Near(a.patternLines[i].angle, b.patternLines[i].angle, "pattern line angle");
      d.Near(a.patternLines[i].base, b.patternLines[i].base, "pattern base");
      d.Near(a.patternLines[i].offset, b.patternLines[i].offset, "pattern offset");
      d.Near(a.patternLines[i].dashes, b.patternLines[i].dashes, "pattern dashes");
    }
  }
  d.Near(a.point13, b.point13, "13");
  d.Near(a.point14, b.point14, "14");
  d.Near(a.point15, b.point15, "15");
  d.Near(a.point16, b.point16, "16");
  d.Same(a.dimOverrides, b.dimOverrides, "dimension overrides");
  // The viewport's data hang on a pointer. Comparing the pointers would compare addresses, which
  // differ for each entity read, so first their presence is compared and then, when both have one,
  // what they point to.
  d.Same(bool(a.viewport), bool(b.viewport), "viewport");
  if (a.viewport && b.viewport) {
    const dxf::ViewportData& v = *a.viewport;
    const dxf::ViewportData& w = *b.viewport;
    d.Near(v.center, w.center, "viewport centre");
    d.Near(v.width, w.width, "viewport width");
    d.Near(v.height, w.height, "viewport height");
    d.Same(v.id, w.id, "viewport id");
    d.Same(v.status, w.status, "viewport status");
    d.Near(v.viewCenter, w.viewCenter, "view centre");
    d.Near(v.viewTarget, w.viewTarget, "view target");
    d.Near(v.viewDirection, w.viewDirection, "view direction");
    d.Near(v.viewHeight, w.viewHeight, "view height");
    d.Near(v.twist, w.twist, "twist");
    d.Same(v.flags, w.flags, "viewport flags");
    d.Same(v.frozenLayers, w.frozenLayers, "frozen layers");
  }
  // Attributes are entities themselves and go through the same comparison, their differences
  // landing in the same list. An attribute without attributes of its own ends the recursion.
  if (a.attributes.size() != b.attributes.size()) {
    d.Count(a.attributes.size(), b.attributes.size(), "attributes");
  } else {
    for (size_t i = 0; i < a.attributes.size(); ++i)
      CompareEntities(a.attributes[i], b.attributes[i], trueColors, d);
  }
}

// Uses EXPECT and not ASSERT, so a test that walks a list of entities goes on after a bad one and
// reports the others as well.
void ExpectSameEntity(const Entity& a, const Entity& b, bool trueColors) {
  Differences d;
  CompareEntities(a, b, trueColors, d);
  EXPECT_TRUE(d.list.isEmpty()) << a.type.toStdString() << ": " << d.list.join(QStringLiteral("; ")).toStdString();
}

void ExpectNear(const Point3D& a, const Point3D& b, const char* what) {
  Differences d;
  d.Near(a, b, what);
  EXPECT_TRUE(d.list.isEmpty()) << d.list.join(QStringLiteral("; ")).toStdString();
}

void ExpectNearList(const std::vector<double>& a, const std::vector<double>& b, const char* what) {
  Differences d;
  d.Near(a, b, what);
  EXPECT_TRUE(d.list.isEmpty()) << d.list.join(QStringLiteral("; ")).toStdString();
}

bool SameName(const QString& a, const QString& b) {
  return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Sets just the kind and the type name and leaves the rest at Entity's defaults. Both are needed:
// several type names share one kind, as SOLID, TRACE and 3DFACE share kCorners.
Entity Make(EntityKind kind, const char* type) {
  Entity e;
  e.kind = kind;
  e.type = QLatin1String(type);
  return e;
}

// One entity of each kind the writer writes, in the form the reader gives back.
std::vector<Entity> EveryKind() {
  // Tests lean on the order and the content of this list. Its first two entries are its only
  // LINEs, and the first one is on the layer WALLS; one dimension alone has overrides; the images
  // make the writer list their classes. Layers, linetypes, styles and blocks named here must have
  // their record in DatabaseWith.
  std::vector<Entity> out;
  Entity line = Make(EntityKind::kLine, "LINE");
  line.p0 = {1.25, -2.5, 3.0};
  line.p1 = {1.25, 7.0, -4.0};
  line.props.layer = QStringLiteral("WALLS");
  line.props.color = 3;
  line.props.lineweight = 35;
  line.props.linetype = QStringLiteral("DASHED");
  line.props.linetypeScale = 2.5;
  out.push_back(line);
  Entity flat = Make(EntityKind::kLine, "LINE");
  // Both z are zero, unlike the line above, and the x values lie far apart. The end's y of -1e-7
  // is small but a hundred times the tolerance, so a writer that rounded it to zero would be
  // noticed.
  flat.p0 = {0.1, 0.2, 0.0};
  flat.p1 = {1e6 + 0.3, -1e-7, 0.0};
  flat.props.invisible = true;
  flat.props.color = dxf::kColorByBlock;
  flat.props.linetype = QStringLiteral("BYBLOCK");
  out.push_back(flat);
  Entity circle = Make(EntityKind::kCircle, "CIRCLE");
  circle.p0 = {5.0, 6.0, 0.5};
  circle.radius = 2.75;
  // A normal that points down. The centre is given in the coordinates that belong to this normal,
  // so both must come back as they are, without a sign turned over in either.
  circle.props.extrusion = {0.0, 0.0, -1.0};
  circle.props.lineweight = dxf::kLineweightByBlock;
  out.push_back(circle);
  Entity arc = Make(EntityKind::kArc, "ARC");
  arc.p0 = {-1.0, -2.0, 0.0};
  arc.radius = 0.5;
  arc.startAngle = 30.0;
  arc.endAngle = 287.5;
  out.push_back(arc);
  Entity point = Make(EntityKind::kPoint, "POINT");
  point.p0 = {9.0, 8.0, 7.0};
  out.push_back(point);
  Entity ellipse = Make(EntityKind::kEllipse, "ELLIPSE");
  ellipse.p0 = {3.0, 3.0, 0.0};
  ellipse.majorAxis = {4.0, 1.0, 0.0};
  ellipse.ratio = 0.375;
  // An ellipse's start and end are parameters in radians, as DXF has them (5.5 lies below a full
  // turn of about 6.28), while the arc's angles above are in degrees.
  ellipse.startAngle = 0.5;
  ellipse.endAngle = 5.5;
  out.push_back(ellipse);
  Entity lw = Make(EntityKind::kLwPolyline, "LWPOLYLINE");
  // A vertex is its point, its bulge, its start width and its end width, and they belong to the
  // segment that leaves it. The bulge is the tangent of a quarter of the arc's angle: 0.5 gives an
  // arc of about 106 degrees, and -1 a clockwise half circle, here on the segment that closes the
  // outline.
  lw.vertices = {{{0.0, 0.0, 0.0}, 0.5, 0.1, 0.2}, {{10.0, 0.0, 0.0}, 0.0, 0.0, 0.0}, {{10.0, 5.0, 0.0}, -1.0, 0.3, 0.3}};
  lw.closed = true;
  lw.flags = 1;
  lw.elevation = 2.0;
  lw.constantWidth = 0.0;
  out.push_back(lw);
  Entity polyline = Make(EntityKind::kPolyline, "POLYLINE");
  polyline.vertices = {{{1.0, 1.0, 0.0}, 0.25, 0.5, 0.5}, {{2.0, 1.0, 0.0}, 0.0, 0.1, 0.4}, {{2.0, 3.0, 0.0}, 0.0, 0.0, 0.0}};
  polyline.flags = 1;
  polyline.closed = true;
  polyline.elevation = 1.5;
  out.push_back(polyline);
  Entity polyline3 = Make(EntityKind::kPolyline, "POLYLINE");
  // Points alone, each with its own z; bulges and widths stay at their defaults because a 3D
  // polyline (flag 8) has none to store.
  polyline3.vertices = {{{1.0, 1.0, 1.0}}, {{2.0, 1.0, -1.0}}, {{2.0, 3.0, 4.0}}};
  polyline3.flags = 8;
  out.push_back(polyline3);
  Entity polyface = Make(EntityKind::kPolyline, "POLYLINE");
  polyface.flags = 64;
  polyface.vertices = {{{0, 0, 0}}, {{1, 0, 0}}, {{1, 1, 1}}, {{0, 1, 1}}, {{0.5, 0.5, 2}}};
  // The faces of the mesh, four numbers for each: vertex numbers counted from 1, negative where
  // the edge that starts there is hidden, 0 where a face has no fourth corner. The eight numbers
  // are two faces, the quad 1 2 3 4 and the triangle 1 2 5 with a hidden edge from vertex 2, which
  // is why columns is 2.
  polyface.knots = {1, 2, 3, 4, 1, -2, 5, 0};
  polyface.rows = 5;  // as DXF keeps them: the vertex and face counts
  polyface.columns = 2;
  out.push_back(polyface);
  Entity mesh = Make(EntityKind::kPolyline, "POLYLINE");
  mesh.flags = 16 | 1;
  mesh.closed = true;
  mesh.rows = 2;
  mesh.columns = 3;
  // Rows times columns vertices, row after row: 2 times 3 makes the six. For i = 4 the vertex is
  // (1, 1, 1), the second one of the second row. The z differs for each, so vertices in the wrong
  // order are seen.
  for (int i = 0; i < 6; ++i)
    mesh.vertices.push_back({{double(i % 3), double(i / 3), 0.25 * i}});
  out.push_back(mesh);
  Entity spline = Make(EntityKind::kSpline, "SPLINE");
  spline.degree = 3;
  // A spline has as many knots as control points plus its degree plus one, here 4 + 3 + 1 = 8. The
  // unequal weights go with flag 4, which marks the spline as rational.
  spline.knots = {0, 0, 0, 0, 1, 1, 1, 1};
  spline.controlPoints = {{0, 0, 0}, {1, 2, 0}, {3, 2, 0}, {4, 0, 0}};
  spline.weights = {1.0, 0.5, 0.5, 1.0};
  spline.flags = 4;
  out.push_back(spline);
  Entity fit = Make(EntityKind::kSpline, "SPLINE");
  fit.degree = 3;
  // A spline given by its fit points alone. Knots, weights and control points stay empty and have
  // to come back empty, so neither the writer nor the reader may work out a curve from the points.
  fit.fitPoints = {{0, 0, 0}, {2, 1, 0}, {5, -1, 0}};
  out.push_back(fit);
  Entity text = Make(EntityKind::kText, "TEXT");
  text.p0 = {1.0, 2.0, 0.0};
  // Beyond the umlaut, which Windows-1252 has, the text holds a diameter sign and an Omega, which
  // it lacks. An R2000 file stores texts in a code page, so these two need the escaped form there;
  // R2018 stores UTF-16.
  text.text = QStringLiteral("Höhe 12,5 m ⌀ \u03A9");
  text.height = 0.25;
  text.rotation = 33.0;
  text.oblique = 15.0;
  text.widthFactor = 0.8;
  text.style = QStringLiteral("Romans");
  out.push_back(text);
  Entity aligned = Make(EntityKind::kText, "TEXT");
  aligned.p0 = {1.0, 2.0, 0.5};
  aligned.p1 = {4.0, 2.0, 0.5};
  aligned.text = QStringLiteral("centred");
  aligned.height = 1.0;
  // With a mode other than 0 the text is placed by its second point, so p1 has a value here, while
  // the text above leaves both modes and p1 at their defaults.
  aligned.horizontalMode = 1;
  aligned.verticalMode = 2;
  aligned.generation = 2;
  out.push_back(aligned);
  Entity mtext = Make(EntityKind::kMText, "MTEXT");
  mtext.p0 = {5.0, 5.0, 0.0};
  // The direction of the text's x axis as a unit vector, 0.3 radians from the x axis. It is kept
  // as a vector, and the rotation field stays at its default.
  mtext.p1 = {std::cos(0.3), std::sin(0.3), 0.0};
  mtext.text = QStringLiteral("{\\C1;red}\\Pline two");
  mtext.height = 0.4;
  mtext.attachment = 5;
  mtext.boxWidth = 12.0;
  mtext.lineSpacing = 1.5;
  out.push_back(mtext);
  Entity hatch = Make(EntityKind::kHatch, "HATCH");
  hatch.pattern = QStringLiteral("ANSI31");
  hatch.patternAngle = 45.0;
  hatch.patternScale = 2.0;
  hatch.p0.z = 0.0;
  dxf::HatchLoop square;
  // Flag 2 marks a loop given as a polyline, flag 1 an outer one. Such a loop has one bulge for
  // each vertex: the 0.5 at the second one bends the side from (4, 0) to (4, 4).
  square.flags = 2 | 1;
  square.vertices = {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}};
  square.bulges = {0.0, 0.5, 0.0, 0.0};
  hatch.loops.push_back(square);
  dxf::HatchLoop edges;
  // No flag 2 here: the loop is a list of edges, so its vertices and bulges stay empty. It holds
  // one edge of each of the four types, and edgeLine gets its type from the default.
  edges.flags = 16;
  dxf::HatchEdge edgeLine;
  edgeLine.p0 = {1, 1, 0};
  edgeLine.p1 = {3, 1, 0};
  dxf::HatchEdge edgeArc;
  edgeArc.type = dxf::HatchEdge::kArc;
  edgeArc.p0 = {2, 1, 0};
  edgeArc.radius = 1.0;
  edgeArc.startAngle = 0.0;
  edgeArc.endAngle = 180.0;
  dxf::HatchEdge edgeEllipse;
  edgeEllipse.type = dxf::HatchEdge::kEllipse;
  edgeEllipse.p0 = {2, 2, 0};
  edgeEllipse.p1 = {1, 0, 0};
  edgeEllipse.radius = 0.5;
  edgeEllipse.startAngle = 10.0;
  edgeEllipse.endAngle = 200.0;
  // The one edge marked as clockwise. The direction is compared exactly and the angles within the
  // tolerance, so a writer or reader that turned the angles over for such an edge and did not turn
  // them back would be seen.
  edgeEllipse.counterClockwise = false;
  dxf::HatchEdge edgeSpline;
  edgeSpline.type = dxf::HatchEdge::kSpline;
  edgeSpline.degree = 2;
  // Degree 2 with three control points needs 3 + 2 + 1 = 6 knots. The edge has no fit points,
  // which matters to the tests with the LibreDWG peer further down: one of them allows for it,
  // another adds the points.
  edgeSpline.knots = {0, 0, 0, 1, 1, 1};
  edgeSpline.controlPoints = {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}};
  edgeSpline.weights = {1.0, 2.0, 1.0};
  edges.edges = {edgeLine, edgeArc, edgeEllipse, edgeSpline};
  hatch.loops.push_back(edges);
  dxf::HatchPatternLine family;
  family.angle = 45.0;
  family.base = {0.0, 0.0, 0.0};
  // The step from one line of the family to the next, square to the lines' 45 degrees. Its length
  // is 0.0883883476 times the root of 2, which is a spacing of 0.125. The dashes are a stroke of
  // 0.5 and a gap of 0.25.
  family.offset = {-0.0883883476, 0.0883883476, 0.0};
  family.dashes = {0.5, -0.25};
  hatch.patternLines.push_back(family);
  out.push_back(hatch);
  Entity solidHatch = Make(EntityKind::kHatch, "HATCH");
  solidHatch.solid = true;
  solidHatch.pattern = QStringLiteral("SOLID");
  solidHatch.p0.z = 1.25;
  solidHatch.loops.push_back(square);
  solidHatch.props.color = 5;
  out.push_back(solidHatch);
  // The seven dimension types with their points.
  const int types[] = {0, 1, 2, 3, 4, 5, 6 | 64};
  for (const int type : types) {
    Entity dimension = Make(EntityKind::kDimension, "DIMENSION");
    // The low three bits of the flags are the dimension's type, the higher ones are added to it.
    // Type 1 gives 1 + 32 + 128 = 161; the last one, 6 with 64, gives 102. The tests below for
    // single types therefore mask with 7 first, except where they ask for 0 or 1 alone.
    dimension.flags = type | 32 | (type == 1 ? 128 : 0);
    dimension.p0 = {1, 2, 0};
    dimension.p1 = {3, 4, 0.5};
    dimension.point13 = {5, 6, 0};
    dimension.point14 = {7, 8, 0};
    // Each type stores a different set of points. point15 belongs to types 2 to 5 and point16 to
    // type 2; types 3 and 4 have no point13 and point14, which are cleared below. A point set for
    // a type that cannot store it would come back as zero and fail the comparison.
    dimension.point15 = (type & 7) >= 2 && (type & 7) <= 5 ? Point3D{9, 10, 0} : Point3D{};
    dimension.point16 = (type & 7) == 2 ? Point3D{11, 12, 0.5} : Point3D{};
    if ((type & 7) == 3 || (type & 7) == 4)
      dimension.point13 = dimension.point14 = Point3D{};
    if ((type & 7) == 0)
      dimension.rotation = 30.0;
    dimension.text = type == 0 ? QStringLiteral("<> mm") : QString();
    dimension.block = QStringLiteral("*D1");
    dimension.style = QStringLiteral("Architectural");
    // An override is the variable's DXF code, its number and its text, of which a code uses one:
    // 41 and 77 a number, 3 a text. They are compared with == and not within the tolerance, so the
    // numbers chosen are ones a double holds exactly.
    if (type == 1)
      dimension.dimOverrides = {{41, 0.25, {}}, {77, 1.0, {}}, {3, 0.0, QStringLiteral(" m")}};
    out.push_back(dimension);
  }
  Entity leader = Make(EntityKind::kLeader, "LEADER");
  leader.vertices = {{{0, 0, 0}}, {{2, 2, 0}}, {{4, 2, 0}}};
  leader.flags = 1;
  leader.style = QStringLiteral("Architectural");
  out.push_back(leader);
  // The four corners of both types share one z, as these kinds are flat and keep a single
  // elevation. The 3DFACE below has a different z at each corner, and its flags 5 = 1 + 4 hide its
  // first and third edges.
  for (const char* type : {"SOLID", "TRACE"}) {
    Entity corners = Make(EntityKind::kCorners, type);
    corners.vertices = {{{0, 0, 2}}, {{1, 0, 2}}, {{0, 1, 2}}, {{1, 1, 2}}};
    out.push_back(corners);
  }
  Entity face = Make(EntityKind::kCorners, "3DFACE");
  face.vertices = {{{0, 0, 1}}, {{1, 0, 2}}, {{1, 1, 3}}, {{0, 1, 4}}};
  face.flags = 5;
  out.push_back(face);
  Entity insert = Make(EntityKind::kInsert, "INSERT");
  insert.block = QStringLiteral("DOOR");
  insert.p0 = {10, 20, 0};
  // DWG has shorter forms for a scale whose x is 1 or whose three factors agree. The three inserts
  // take different ways through that: all factors different here, x of 1 with a mirrored y in the
  // MINSERT, and 0.5 throughout in the last one.
  insert.scale = {2.0, 3.0, 4.0};
  insert.rotation = 90.0;
  Entity attribute = Make(EntityKind::kAttribute, "ATTRIB");
  attribute.p0 = {11, 21, 0};
  attribute.text = QStringLiteral("D-101");
  attribute.tag = QStringLiteral("NUMBER");
  attribute.height = 0.2;
  attribute.flags = 1;
  // Both start as copies of one attribute and the second then gets its own tag, text and flags, so
  // two attributes that came back in the wrong order, or one read twice, would show.
  insert.attributes = {attribute, attribute};
  insert.attributes[1].tag = QStringLiteral("WIDTH");
  insert.attributes[1].text = QStringLiteral("0.9");
  insert.attributes[1].flags = 0;
  out.push_back(insert);
  Entity array = Make(EntityKind::kInsert, "MINSERT");
  array.block = QStringLiteral("DOOR");
  array.scale = {1.0, -1.0, 1.0};
  array.columns = 3;
  array.rows = 2;
  array.columnSpacing = 5.0;
  array.rowSpacing = 7.5;
  out.push_back(array);
  Entity uniform = Make(EntityKind::kInsert, "INSERT");
  uniform.block = QStringLiteral("DOOR");
  uniform.scale = {0.5, 0.5, 0.5};
  out.push_back(uniform);
  // Two images of one picture file: upright and faded with a clip rectangle,
  // and turned with a clip polygon (the reader closes it).
  Entity image = Make(EntityKind::kImage, "IMAGE");
  image.props.layer = QStringLiteral("WALLS");
  image.text = QStringLiteral("pictures/site plan.png");
  image.p0 = {3.0, 4.0, 0.0};
  // An image uses the common fields in its own way: p1 and majorAxis are the steps of one pixel
  // along the picture's two sides, scale its size in pixels and ratio its fade. At 0.5 a pixel, 8
  // by 6 pixels cover 4 by 3 drawing units.
  image.p1 = {0.5, 0.0, 0.0};
  image.majorAxis = {0.0, 0.5, 0.0};
  image.scale = {8.0, 6.0, 1.0};
  image.flags = dxf::kImageShown | dxf::kImageShownUnaligned | dxf::kImageClipped;
  image.ratio = 40.0;
  // Two points are the opposite corners of a clip rectangle, more than two a polygon. They are in
  // pixels, counted from half a pixel before the first, so the whole width of this picture runs
  // from -0.5 to 7.5, as in the polygon below.
  image.vertices = {{{0.5, 0.5, 0.0}}, {{6.5, 4.5, 0.0}}};
  out.push_back(image);
  Entity turned = image;
  turned.props.layer = QStringLiteral("0");
  turned.p0 = {-20.0, 10.0, 0.0};
  // The pixel steps are still 0.5 long, since 0.3 and 0.4 make 0.5, and square to each other, but
  // turned. The text is the copy's, so both images name the same file.
  turned.p1 = {0.3, 0.4, 0.0};
  turned.majorAxis = {-0.4, 0.3, 0.0};
  turned.flags = dxf::kImageShown;
  turned.ratio = 0.0;
  turned.vertices = {{{-0.5, -0.5, 0.0}}, {{7.5, -0.5, 0.0}}, {{3.5, 5.5, 0.0}}, {{-0.5, -0.5, 0.0}}};
  out.push_back(turned);
  return out;
}

// The tables and the block the kinds above name.
dxf::Database DatabaseWith(std::vector<Entity> entities) {
  // Tests use the order of the blocks: DOOR is the first and the dimensions' picture *D1 the
  // second. No layer "0" is added here; the reader gives one back all the same, so a test that
  // compares the layers has to count one more.
  dxf::Database db;
  dxf::LayerRecord walls;
  walls.name = QStringLiteral("WALLS");
  walls.color = 1;
  walls.lineweight = 50;
  walls.linetype = QStringLiteral("DASHED");
  db.layers.push_back(walls);
  db.linetypes.push_back({QStringLiteral("DASHED"), QStringLiteral("__ __ __"), {0.5, -0.25}});
  db.textStyles.push_back({QStringLiteral("Romans"), QStringLiteral("romans.shx"), QString()});
  dxf::DimStyleRecord architectural;
  architectural.name = QStringLiteral("Architectural");
  architectural.textHeight = 0.125;
  db.dimStyles.push_back(architectural);
  dxf::BlockRecord door;
  door.name = QStringLiteral("DOOR");
  door.base = {0.5, 0.5, 0.0};
  door.flags = 2;
  // The same line goes into both blocks. Only its end is set, so it starts at Entity's default
  // point.
  Entity jamb = Make(EntityKind::kLine, "LINE");
  jamb.p1 = {0, 1, 0};
  door.entities.push_back(jamb);
  Entity definition = Make(EntityKind::kAttributeDefinition, "ATTDEF");
  definition.tag = QStringLiteral("NUMBER");
  definition.prompt = QStringLiteral("Door number");
  definition.text = QStringLiteral("D-?");
  definition.height = 0.2;
  door.entities.push_back(definition);
  db.blocks.push_back(door);
  dxf::BlockRecord picture;
  picture.name = QStringLiteral("*D1");
  picture.flags = 1;
  picture.entities.push_back(jamb);
  db.blocks.push_back(picture);
  db.entities = std::move(entities);
  return db;
}

// Writes to memory and reads back with our own reader; a failed check does not stop it, so the
// caller still gets a database, perhaps an empty one, and has to check sizes before it indexes.
// Any warning of the reader fails the test too. What the writer skipped is handed out only on
// request, so a test that leaves skippedOut out does not look at it.
dxf::Database RoundTrip(const dxf::Database& db, Version version, dwg::SkippedKinds* skippedOut = nullptr) {
  dwg::SkippedKinds skipped;
  const QByteArray bytes = dwg::WriteDwgData(db, version, skipped);
  EXPECT_FALSE(bytes.isEmpty());
  // A DWG file starts with six letters that name its version. The choice here knows just two, so a
  // third version among the parameters needs its own tag.
  EXPECT_EQ(bytes.left(6), QByteArray(version == Version::kR2000 ? "AC1015" : "AC1032"));
  dxf::Database read;
  const FileResult result = dwg::ReadDwgData(bytes, read);
  EXPECT_TRUE(result.ok) << (result.errors.empty() ? std::string() : result.errors.front().text.toStdString());
  // The message after the macro is evaluated only when the check fails, that is when there is a
  // warning, so front() never meets an empty list. The errors above are asked for emptiness
  // because a reading can be not ok with no error listed.
  EXPECT_TRUE(result.warnings.empty()) << result.warnings.front().text.toStdString();
  if (skippedOut)
    *skippedOut = skipped;
  return read;
}

// Holds no state; it gives the tests below the version as a parameter. Each TEST_P runs once for
// each version in the INSTANTIATE_TEST_SUITE_P further down.
class DwgWriterVersions : public testing::TestWithParam<Version> {};

TEST_P(DwgWriterVersions, EveryKindComesBackEqual) {
  const Version version = GetParam();
  std::vector<Entity> kinds = EveryKind();
  if (version >= Version::kR2004)
    kinds[0].props.trueColor = 0x12AB34;  // true colours came with R2004
  const dxf::Database db = DatabaseWith(kinds);
  const dxf::Database read = RoundTrip(db, version);
  // An ASSERT, since the loop below reads both lists with one index. The reader has to give the
  // entities back in the order they were written, as they are matched by position.
  ASSERT_EQ(read.entities.size(), db.entities.size());
  for (size_t i = 0; i < db.entities.size(); ++i)
    ExpectSameEntity(db.entities[i], read.entities[i], version >= Version::kR2004);
}

TEST_P(DwgWriterVersions, TablesBlocksAndHeaderComeBackEqual) {
  const Version version = GetParam();
  dxf::Database db = DatabaseWith(EveryKind());
  dxf::LayerRecord hidden;
  hidden.name = QStringLiteral("Hidden layer äöü");
  hidden.color = 200;
  hidden.off = true;
  hidden.frozen = true;
  hidden.locked = true;
  hidden.plot = false;
  hidden.lineweight = 18;
  if (version >= Version::kR2004)
    hidden.trueColor = 0x00FF8000;
  db.layers.push_back(hidden);
  // A TrueType style has both a font file and a typeface name, while Romans above has a file
  // alone. The typeface travels apart from the file name, in extended data, so both are checked
  // below.
  db.textStyles.push_back({QStringLiteral("Arial"), QStringLiteral("arial.ttf"), QStringLiteral("Arial")});
  db.header.insertionBase = {1, 2, 3};
  db.header.extentsMin = {-5, -6, 0};
  db.header.extentsMax = {50, 60, 0};
  db.header.pointMode = 2;
  db.header.pointSize = -2.0;
  db.header.insertionUnits = 4;
  db.header.linetypeScale = 0.5;
  db.header.lengthPrecision = 3;
  db.header.currentLayer = QStringLiteral("WALLS");
  db.header.dimVariables.textHeight = 2.5;
  db.header.dimVariables.post = QStringLiteral("<> m");
  db.header.dimVariables.decimals = 2;
  db.header.dimVariables.color = 3;
  const dxf::Database read = RoundTrip(db, version);

  // Layers: "0" first, then the drawing's.
  ASSERT_EQ(read.layers.size(), db.layers.size() + 1);
  EXPECT_EQ(read.layers.front().name, QStringLiteral("0"));
  for (size_t i = 0; i < db.layers.size(); ++i) {
    const dxf::LayerRecord& a = db.layers[i];
    const dxf::LayerRecord& b = read.layers[i + 1];
    SCOPED_TRACE(a.name.toStdString());
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.color, b.color);
    EXPECT_EQ(a.off, b.off);
    EXPECT_EQ(a.frozen, b.frozen);
    EXPECT_EQ(a.locked, b.locked);
    EXPECT_EQ(a.plot, b.plot);
    EXPECT_EQ(a.lineweight, b.lineweight);
    EXPECT_EQ(a.trueColor, b.trueColor);
    EXPECT_TRUE(SameName(a.linetype, b.linetype));
  }
  const dxf::LinetypeRecord* dashed = read.FindLinetype(QStringLiteral("DASHED"));
  ASSERT_NE(dashed, nullptr);
  EXPECT_EQ(dashed->description, QStringLiteral("__ __ __"));
  ExpectNearList(dashed->dashes, {0.5, -0.25}, "dashes");
  const dxf::TextStyleRecord* arial = read.FindTextStyle(QStringLiteral("Arial"));
  ASSERT_NE(arial, nullptr);
  EXPECT_EQ(arial->fontFile, QStringLiteral("arial.ttf"));
  EXPECT_EQ(arial->typeface, QStringLiteral("Arial"));
  const dxf::DimStyleRecord* architectural = read.FindDimStyle(QStringLiteral("Architectural"));
  ASSERT_NE(architectural, nullptr);
  // Compared exactly, as are the header's numbers below: 0.125, 0.5 and 2.5 have exact doubles,
  // and nothing on the way converts them to another unit.
  EXPECT_EQ(architectural->textHeight, 0.125);

  const dxf::BlockRecord* door = read.FindBlock(QStringLiteral("DOOR"));
  ASSERT_NE(door, nullptr);
  ExpectNear(door->base, {0.5, 0.5, 0.0}, "block base");
  EXPECT_EQ(door->flags, 2);
  ASSERT_EQ(door->entities.size(), 2u);
  // True colours are compared in both versions here: the blocks' entities set none, so none may
  // appear, not even in an R2000 file.
  for (size_t i = 0; i < 2; ++i)
    ExpectSameEntity(db.blocks[0].entities[i], door->entities[i], true);
  const dxf::BlockRecord* picture = read.FindBlock(QStringLiteral("*D1"));
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->flags, 1);

  const dxf::Header& h = read.header;
  ExpectNear(h.insertionBase, db.header.insertionBase, "insertion base");
  ExpectNear(h.extentsMin, db.header.extentsMin, "extents");
  ExpectNear(h.extentsMax, db.header.extentsMax, "extents");
  EXPECT_EQ(h.pointMode, 2);
  EXPECT_EQ(h.pointSize, -2.0);
  EXPECT_EQ(h.insertionUnits, 4);
  EXPECT_EQ(h.linetypeScale, 0.5);
  EXPECT_EQ(h.lengthPrecision, 3);
  EXPECT_EQ(h.currentLayer, QStringLiteral("WALLS"));
  EXPECT_EQ(h.dimVariables.textHeight, 2.5);
  EXPECT_EQ(h.dimVariables.post, QStringLiteral("<> m"));
  EXPECT_EQ(h.dimVariables.decimals, 2);
  EXPECT_EQ(h.dimVariables.color, 3);
}

TEST_P(DwgWriterVersions, ADrawingWithBlocksDimensionsHatchesAndTwoLayoutsComesBackEqual) {
  const Version version = GetParam();
  // Model space holds every kind, the blocks attributes, the layouts viewports and texts.
  dxf::Database db = DatabaseWith(EveryKind());
  // The values depend on the layout and the viewport so that a mix-up shows. The second viewport
  // of the second layout has its centre at x = 10, a width of 9, a view centre at x = 101, a twist
  // of 10 and WALLS frozen; no other viewport has this set.
  for (int i = 0; i < 2; ++i) {
    dxf::LayoutRecord& layout = db.layouts.emplace_back();
    layout.name = i == 0 ? QStringLiteral("Plan 1:100") : QStringLiteral("Details");
    // The order counts from 1 because the model's own tab has 0.
    layout.order = i + 1;
    for (int id = 1; id <= 2; ++id) {
      // A new object for each entity, since the entity keeps the pointer: one object filled again
      // and again would give the viewports the values of the last.
      auto viewport = std::make_shared<dxf::ViewportData>();
      viewport->center = {5.0 * id, 4.0, 0.0};
      viewport->width = 8.0 + i;
      viewport->height = 6.0;
      viewport->id = id;
      viewport->viewCenter = {100.0 + i, 200.0, 0.0};
      viewport->viewTarget = {1.0, 2.0, 0.0};
      viewport->viewHeight = 50.0;
      viewport->twist = 10.0 * i;
      viewport->frozenLayers = id == 2 ? QStringList{QStringLiteral("WALLS")} : QStringList{};
      Entity entity = Make(EntityKind::kViewport, "VIEWPORT");
      // The flag is part of what CompareEntities checks. Being listed under a layout does not set
      // it here, and the reader returns such entities with the flag set.
      entity.props.paperSpace = true;
      entity.viewport = viewport;
      layout.entities.push_back(entity);
    }
    Entity note = Make(EntityKind::kText, "TEXT");
    note.props.paperSpace = true;
    note.text = layout.name;
    note.height = 0.1;
    layout.entities.push_back(note);
  }
  const dxf::Database read = RoundTrip(db, version);
  ASSERT_EQ(read.entities.size(), db.entities.size());
  for (size_t i = 0; i < db.entities.size(); ++i)
    ExpectSameEntity(db.entities[i], read.entities[i], version >= Version::kR2004);
  for (const dxf::BlockRecord& block : db.blocks) {
    // Found by name and not by position, as the database read back can hold further blocks, such
    // as those of the layouts' paper space.
    const dxf::BlockRecord* copy = read.FindBlock(block.name);
    ASSERT_NE(copy, nullptr) << block.name.toStdString();
    ASSERT_EQ(copy->entities.size(), block.entities.size());
    for (size_t i = 0; i < block.entities.size(); ++i)
      ExpectSameEntity(block.entities[i], copy->entities[i], true);
  }
  ASSERT_EQ(read.layouts.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(db.layouts[i].name.toStdString());
    EXPECT_EQ(read.layouts[i].name, db.layouts[i].name);
    EXPECT_EQ(read.layouts[i].order, db.layouts[i].order);
    ASSERT_EQ(read.layouts[i].entities.size(), db.layouts[i].entities.size());
    for (size_t k = 0; k < db.layouts[i].entities.size(); ++k)
      ExpectSameEntity(db.layouts[i].entities[k], read.layouts[i].entities[k], true);
  }
}

TEST_P(DwgWriterVersions, KindsWithoutAFormAreNamedAndTheRestIsWritten) {
  const Version version = GetParam();
  Entity xline = Make(EntityKind::kOther, "XLINE");
  // A wipeout shares the image's kind; images themselves are written.
  Entity wipeout = Make(EntityKind::kImage, "WIPEOUT");
  Entity proxy = Make(EntityKind::kProxy, "ACAD_PROXY_ENTITY");
  Entity line = EveryKind().front();
  dxf::Database db = DatabaseWith({xline, line, wipeout, xline, proxy});
  dwg::SkippedKinds skipped;
  const dxf::Database read = RoundTrip(db, version, &skipped);
  // The two lists run side by side: a kind is entered when it is first met, and its count goes up
  // each time after that. From XLINE, LINE, WIPEOUT, XLINE and the proxy come three names with the
  // counts 2, 1 and 1, and the line alone is read back.
  EXPECT_EQ(skipped.kinds, (QStringList{QStringLiteral("XLINE"), QStringLiteral("WIPEOUT"), QStringLiteral("ACAD_PROXY_ENTITY")}));
  EXPECT_EQ(skipped.counts, (std::vector<int>{2, 1, 1}));
  ASSERT_EQ(read.entities.size(), 1u);
  ExpectSameEntity(line, read.entities[0], true);
}

TEST_P(DwgWriterVersions, ValuesBeyondTheFormsAreCutOrNamedAndTheFileStaysReadable) {
  Entity wideArray = Make(EntityKind::kInsert, "MINSERT");
  wideArray.block = QStringLiteral("DOOR");
  // More than a signed 16-bit count can hold, so the array is written with 0x7FFF = 32,767
  // columns. The 40,000 dashes below are cut to the same number. Both entities stay in the file.
  wideArray.columns = 70000;
  wideArray.rows = 2;
  Entity noType = Make(EntityKind::kDimension, "DIMENSION");
  // The low three bits say type 7, one past the last of the seven types, so the dimension has no
  // form and is left out. An edge of type 9 below does the same to its hatch: the whole hatch is
  // left out, not the edge alone.
  noType.flags = 7 | 32;
  Entity badEdge = Make(EntityKind::kHatch, "HATCH");
  badEdge.solid = true;
  badEdge.pattern = QStringLiteral("SOLID");
  dxf::HatchLoop loop;
  loop.edges.emplace_back().type = 9;
  badEdge.loops.push_back(loop);
  Entity manyDashes = Make(EntityKind::kHatch, "HATCH");
  manyDashes.pattern = QStringLiteral("DOTS");
  manyDashes.patternLines.resize(1);
  manyDashes.patternLines[0].dashes.assign(40000, 0.5);
  Entity nan = Make(EntityKind::kLine, "LINE");
  nan.p1 = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), 0.0};
  // No reader takes a value that is not a finite number back: the entity is named instead.
  Entity turned = Make(EntityKind::kText, "TEXT");
  turned.text = QStringLiteral("turned");
  turned.height = 1.0;
  turned.rotation = std::numeric_limits<double>::quiet_NaN();
  const dxf::Database db = DatabaseWith({wideArray, noType, badEdge, manyDashes, nan, turned});
  dwg::SkippedKinds skipped;
  const dxf::Database read = RoundTrip(db, GetParam(), &skipped);
  // Four of the six entities are named, in the order they were met. A kind without a form is named
  // by its type alone, a number that is not finite also by the field it stands in. The two that
  // were cut are the only ones left to read back, so the array is entity 0 and the dotted hatch
  // entity 1.
  EXPECT_EQ(skipped.kinds, (QStringList{QStringLiteral("DIMENSION"), QStringLiteral("HATCH"),
                                        QStringLiteral("LINE (its second point is not a finite number)"),
                                        QStringLiteral("TEXT (its rotation is not a finite number)")}));
  ASSERT_EQ(read.entities.size(), 2u);
  EXPECT_EQ(read.entities[0].columns, 0x7FFF);
  ASSERT_EQ(read.entities[1].patternLines.size(), 1u);
  EXPECT_EQ(read.entities[1].patternLines[0].dashes.size(), 0x7FFFu);
}

// A text's length is a bit short read unsigned: 65,535 bytes before R2007,
// 65,535 UTF-16 units from R2007 on. A text goes whole up to there; a longer
// one keeps its whole characters that fit (an escaped one whole, a pair of
// surrogates together) and the report names the cut.
TEST_P(DwgWriterVersions, TextsGoWholeWhereTheirLengthHoldsThemAndACutIsNamed) {
  const bool utf16 = GetParam() != Version::kR2000;
  // One character made of two UTF-16 units, so QString counts it as 2. A cut between the two would
  // leave half a character.
  const QString pair = QStringLiteral(u"\U0001F600");
  // Where the numbers come from: in R2000 an escaped character takes seven bytes, and 9,362 of
  // them make 65,534, while one more would pass 65,535. The last case has one byte or unit left
  // after its 65,534 letters, too little for the pair in either version. The letter after the pair
  // would fit, yet it is dropped as well, since a cut keeps the beginning of the text and nothing
  // behind it.
  const struct {
    const char* name;
    EntityKind kind;
    const char* type;
    QString text;
    qsizetype kept;  // of R2000, then of R2018
    qsizetype keptUtf16;
  } cases[] = {
      {"past the signed short", EntityKind::kText, "TEXT", QString(40000, QLatin1Char('x')), 40000, 40000},
      {"the longest", EntityKind::kMText, "MTEXT", QString(65535, QLatin1Char('m')), 65535, 65535},
      {"one too long", EntityKind::kMText, "MTEXT", QString(65536, QLatin1Char('m')), 65535, 65535},
      {"escaped in the code page", EntityKind::kText, "TEXT", QString(10000, QChar(0x416)), 9362, 10000},
      {"a pair at the end", EntityKind::kAttributeDefinition, "ATTDEF",
       QString(65534, QLatin1Char('a')) + pair + QLatin1Char('b'), 65534, 65534},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Entity text = Make(c.kind, c.type);
    text.text = c.text;
    text.height = 1.0;
    if (c.kind == EntityKind::kAttributeDefinition)
      text.tag = QStringLiteral("TAG");
    dwg::SkippedKinds skipped;
    const dxf::Database read = RoundTrip(DatabaseWith({text}), GetParam(), &skipped);
    ASSERT_EQ(read.entities.size(), 1u);
    const qsizetype kept = utf16 ? c.keptUtf16 : c.kept;
    // left() gives the whole text when it is no longer than kept, so one check serves the cut and
    // the uncut cases.
    EXPECT_EQ(read.entities[0].text, c.text.left(kept));
    EXPECT_TRUE(skipped.kinds.isEmpty());
    if (kept == c.text.size()) {
      EXPECT_TRUE(skipped.changed.isEmpty()) << skipped.changed.join(u'\n').toStdString();
    } else {
      // The report counts the characters of the text given, not the bytes stored: the escaped case
      // in R2000 reads "TEXT (its text was cut to 9362 of 10000 characters)". A cut entity is
      // listed under changed and not under kinds, since it is in the file.
      EXPECT_EQ(skipped.changed, QStringList{QStringLiteral("%1 (its text was cut to %2 of %3 characters)")
                                                 .arg(QLatin1String(c.type))
                                                 .arg(kept)
                                                 .arg(c.text.size())});
    }
  }
}

// A dimension variable's text and a text style's typeface ride in extended
// data, whose length is a byte before R2007: each is cut by what that holds
// (an escaped character takes seven bytes), never past it, and the cut is
// named.
TEST_P(DwgWriterVersions, ExtendedDataTextsAreCutByWhatTheirLengthHolds) {
  const bool utf16 = GetParam() != Version::kR2000;
  // In R2000 the length ends at 255 bytes. Of the 40 escaped characters 36 fit, with 36 times 7 =
  // 252 bytes; a 37th would need 259. The 300 plain letters stop at 255 in both versions.
  const struct {
    const char* name;
    QString text;
    qsizetype kept;  // of R2000, then of R2018
    qsizetype keptUtf16;
  } cases[] = {
      {"short", QStringLiteral(" m"), 2, 2},
      {"escaped", QString(40, QChar(0x416)), 36, 40},
      {"long", QString(300, QLatin1Char('x')), 255, 255},
  };
  Entity dimension;
  for (const Entity& entity : EveryKind())
    if (entity.kind == EntityKind::kDimension && !entity.dimOverrides.empty())
      dimension = entity;
  ASSERT_EQ(dimension.kind, EntityKind::kDimension);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Replaces the overrides that came with the entity by a single text one, so the dimension and
    // the text style each hold the case's text once and each account for one line of the report.
    dimension.dimOverrides = {{3, 0.0, c.text}};
    dxf::Database db = DatabaseWith({dimension});
    db.textStyles.push_back({QStringLiteral("Wide"), QStringLiteral("wide.ttf"), c.text});
    dwg::SkippedKinds skipped;
    const dxf::Database read = RoundTrip(db, GetParam(), &skipped);
    ASSERT_EQ(read.entities.size(), 1u);
    const qsizetype kept = utf16 ? c.keptUtf16 : c.kept;
    ASSERT_EQ(read.entities[0].dimOverrides.size(), 1u);
    EXPECT_EQ(read.entities[0].dimOverrides[0].text, c.text.left(kept));
    const dxf::TextStyleRecord* wide = read.FindTextStyle(QStringLiteral("Wide"));
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->typeface, c.text.left(kept));
    const QString of = QStringLiteral("%1 of %2 characters)").arg(kept).arg(c.text.size());
    // The style's cut is reported before the dimension's, and the list is compared in that order.
    // Both share the count's wording, as both are cut by the same limit.
    const QStringList named{QStringLiteral("Text style Wide (its typeface's name was cut to ") + of,
                            QStringLiteral("DIMENSION (a dimension variable's text was cut to ") + of};
    EXPECT_EQ(skipped.changed, kept == c.text.size() ? QStringList() : named);
  }
}

TEST_P(DwgWriterVersions, ManyEntitiesSpanManyObjectMapParts) {
  // More objects than one part of the object map holds, with large coordinates.
  std::vector<Entity> lines;
  for (int i = 0; i < 3000; ++i) {
    Entity line = Make(EntityKind::kLine, "LINE");
    line.p0 = {i * 1000.5, -i * 0.25, 0.0};
    line.p1 = {i * 1000.5 + 1.0, 1e9, 0.0};
    lines.push_back(line);
  }
  const dxf::Database db = DatabaseWith(lines);
  const dxf::Database read = RoundTrip(db, GetParam());
  ASSERT_EQ(read.entities.size(), lines.size());
  for (size_t i = 0; i < lines.size(); i += 499) {
    ExpectNear(read.entities[i].p0, lines[i].p0, "start");
    ExpectNear(read.entities[i].p1, lines[i].p1, "end");
  }
}


// ---- A second, independent DWG reader of what we write (test-only, in its own process)

// The folder scripts/setup-deps --test installs the node peers into; empty when absent.
QString NodePeers() {
  // The environment variable goes before the folder in the user's cache. What decides is whether
  // the package's own package.json is there, so a folder left half installed counts as absent and
  // the peer tests are skipped rather than failed.
  QString folder = qEnvironmentVariable("TRELVAR_NODE_PEERS");
  if (folder.isEmpty())
    folder = QDir::homePath() + QStringLiteral("/.cache/trelvar-peers");
  return QFileInfo::exists(folder + QStringLiteral("/node_modules/@mlightcad/libredwg-web/package.json")) ? folder
                                                                                                         : QString();
}

QString PeerScript() {
  return QDir(dxf_peer_test::ScriptFolder()).filePath(QStringLiteral("dwg/libredwg_counts.mjs"));
}

// The peer's reading of the file: its JSON, or a null object when it failed.
QJsonObject PeerRead(const QString& path, QString& errors) {
  // Blocks until the script ends, for two minutes at most; a node that cannot be started ends in
  // the same branch. The caller's errors get what the script wrote to its error stream even when
  // the reading succeeded, because the peer's warnings arrive there and PeerErrorCode looks for
  // them. An empty object means failure to all callers.
  QProcess process;
  process.start(QStandardPaths::findExecutable(QStringLiteral("node")), {PeerScript(), NodePeers(), path});
  if (!process.waitForFinished(120000)) {
    errors = QStringLiteral("the peer did not finish");
    return {};
  }
  errors = QString::fromUtf8(process.readAllStandardError());
  const QJsonDocument json = QJsonDocument::fromJson(process.readAllStandardOutput());
  return process.exitCode() == 0 ? json.object() : QJsonObject();
}

// The texts of an application section: each a 16-bit length with its closing
// NUL, then UTF-16; a 32-bit count, a name and the texts, 16 bytes between.
QStringList AppInfoTexts(const QByteArray& info) {
  QStringList texts;
  qsizetype at = 0;
  // Moves on by four bytes even when fewer are left and gives 0 then. The position is then past
  // the end, so the next text fails its own check and the whole result is empty.
  const auto u32 = [&]() {
    const quint32 value = at + 4 <= info.size() ? qFromLittleEndian<quint32>(info.constData() + at) : 0;
    at += 4;
    return value;
  };
  const auto text = [&]() {
    // The length counts UTF-16 units with the closing NUL: "AppInfoDataList" has 15 letters, so
    // its length is 16 and it takes 32 bytes after the two of the length. A length of 0 is
    // refused, as even an empty text has its NUL, and the NUL is left out of the string.
    const qsizetype length = at + 2 <= info.size() ? qFromLittleEndian<quint16>(info.constData() + at) : 0;
    at += 2;
    if (length == 0 || at + 2 * length > info.size() || info.mid(at + 2 * length - 2, 2) != QByteArray(2, '\0'))
      return false;
    texts.append(QString::fromUtf16(reinterpret_cast<const char16_t*>(info.constData() + at), length - 1));
    at += 2 * length;
    return true;
  };
  // The order inside the condition matters, since both calls move the position: the number is read
  // first, then the name behind it.
  if (u32() != 2 || !text())
    return {};
  const quint32 count = u32();
  for (quint32 i = 0; i < count; ++i) {
    at += 16;  // a checksum nobody checks
    if (!text())
      return {};
  }
  // Bytes left over mean that the layout was read wrongly, so they give an empty list just as a
  // short section does. A good section gives the name first and then its texts.
  return at == info.size() ? texts : QStringList();
}

// Other readers take a file without classes, or an R2018 file without an
// application section, as damaged. Images bring their three classes.
TEST_P(DwgWriterVersions, FilesListAClassAndR2018FilesNameTheirApplication) {
  dwg::SkippedKinds skipped;
  // Reads the sections of the bytes with the container reader that fits the version and leaves
  // them in the caller's object, which the end of the test needs for the application section.
  const auto classesOf = [&](const dxf::Database& db, dwg::Sections& sections) {
    const QByteArray bytes = dwg::WriteDwgData(db, GetParam(), skipped);
    if (GetParam() == Version::kR2018)
      EXPECT_TRUE(dwg::ReadPagedContainer(bytes, sections));
    else
      dwg::ReadR13Container(bytes, sections);
    return dwg::ReadClasses(sections);
  };
  dwg::Sections plain;
  const std::vector<dwg::ClassRecord> one = classesOf(DatabaseWith({EveryKind().front()}), plain);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].number, 500);
  EXPECT_EQ(one[0].dxfName, QStringLiteral("ACDBDICTIONARYWDFLT"));
  EXPECT_EQ(one[0].cppName, QStringLiteral("AcDbDictionaryWithDefault"));
  EXPECT_FALSE(one[0].isEntity);
  dwg::Sections sections;
  const std::vector<dwg::ClassRecord> classes = classesOf(DatabaseWith(EveryKind()), sections);
  // The first class stands in each file, and the three others come with the images of EveryKind.
  // Numbers are given from 500 without a gap, and an object in the file refers to its class by
  // this number, so the order of the list is part of what is checked. IMAGE alone is an entity,
  // the others are plain objects.
  ASSERT_EQ(classes.size(), 4u);
  const struct {
    int number;
    const char* dxfName;
    const char* cppName;
    bool entity;
  } kExpected[] = {{500, "ACDBDICTIONARYWDFLT", "AcDbDictionaryWithDefault", false},
                   {501, "IMAGEDEF", "AcDbRasterImageDef", false},
                   {502, "IMAGEDEF_REACTOR", "AcDbRasterImageDefReactor", false},
                   {503, "IMAGE", "AcDbRasterImage", true}};
  for (size_t i = 0; i < classes.size(); ++i) {
    SCOPED_TRACE(kExpected[i].dxfName);
    EXPECT_EQ(classes[i].number, kExpected[i].number);
    EXPECT_EQ(classes[i].dxfName, QLatin1String(kExpected[i].dxfName));
    EXPECT_EQ(classes[i].cppName, QLatin1String(kExpected[i].cppName));
    EXPECT_EQ(classes[i].isEntity, kExpected[i].entity);
  }
  if (GetParam() != Version::kR2018)
    return;
  const QStringList texts = AppInfoTexts(sections.appInfo);
  ASSERT_EQ(texts.size(), 4) << sections.appInfo.toHex().constData();
  EXPECT_EQ(texts[0], QStringLiteral("AppInfoDataList"));
  EXPECT_FALSE(texts[1].isEmpty());
  EXPECT_EQ(texts[2], QStringLiteral("This file was last saved by Trelvar Pro."));
  // The last text has to carry the same version as the second, so the test compares the two with
  // each other and needs no version number of its own.
  EXPECT_TRUE(texts[3].startsWith(QLatin1String("<ProductInformation name =\"Trelvar Pro\" build_version=\"") + texts[1]))
      << texts[3].toStdString();
}

// The code the peer's warning gives (its bits name what it found wrong); 0 when it gave none.
int PeerErrorCode(const QString& errors) {
  const QRegularExpressionMatch code = QRegularExpression(QStringLiteral("error code: (\\d+)")).match(errors);
  return code.hasMatch() ? code.captured(1).toInt() : 0;
}

// The peer's reading of the database written as a DWG file of the version.
QJsonObject WrittenAndPeerRead(const dxf::Database& db, Version version, QString& errors) {
  // The folder and the file in it are removed when this function returns, which is late enough
  // because PeerRead waits for the script to end.
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("peer.dwg"));
  dwg::SkippedKinds skipped;
  if (!dir.isValid() || !dwg::WriteDwgFile(path, db, version, skipped).ok) {
    errors = QStringLiteral("the file could not be written");
    return {};
  }
  return PeerRead(path, errors);
}

// A macro and not a function, because GTEST_SKIP returns from the function it stands in and has to
// leave the test itself. Some tests use it halfway: their checks with our own reader have run by
// then, and only the peer's part is left out.
#define SKIP_WITHOUT_NODE_PEER()                                                                     \
  if (QStandardPaths::findExecutable(QStringLiteral("node")).isEmpty() || NodePeers().isEmpty())     \
  GTEST_SKIP() << "node with @mlightcad/libredwg-web is not installed (scripts/setup-deps --test installs it)"

TEST_P(DwgWriterVersions, TheLibreDwgPeerReadsTheSameKindsLayersAndLines) {
  SKIP_WITHOUT_NODE_PEER();
  const Version version = GetParam();
  const dxf::Database db = DatabaseWith(EveryKind());
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("peer.dwg"));
  dwg::SkippedKinds skipped;
  ASSERT_TRUE(dwg::WriteDwgFile(path, db, version, skipped).ok);
  QString errors;
  const QJsonObject read = PeerRead(path, errors);
  ASSERT_FALSE(read.isEmpty()) << errors.toStdString();
  // The kinds by the peer's names, on their layers, the attributes among
  // them. Its conversion leaves out TRACE and MINSERT, as it does for the
  // corpus's entities-2d.dwg that the most common program wrote, and the
  // polyface and polygon meshes (the corpus has none to compare).
  QMap<QString, int> expected;
  for (const Entity& e : db.entities) {
    QString kind = e.type;
    if (kind == QLatin1String("TRACE") || kind == QLatin1String("MINSERT") ||
        (e.kind == EntityKind::kPolyline && (e.flags & (16 | 64)) != 0))
      continue;
    if (e.kind == EntityKind::kPolyline)
      kind = (e.flags & 8) != 0 ? QStringLiteral("POLYLINE3D") : QStringLiteral("POLYLINE2D");
    // The key is the kind and the layer, such as LINE@WALLS, which is how the script counts.
    // Comparing whole maps finds a kind that is missing, one too many and one on the wrong layer
    // alike.
    ++expected[kind + QLatin1Char('@') + e.props.layer];
    for (const Entity& attribute : e.attributes)
      ++expected[QStringLiteral("ATTRIB@") + attribute.props.layer];
  }
  QMap<QString, int> found;
  const QJsonObject counts = read.value(QStringLiteral("counts")).toObject();
  for (auto it = counts.begin(); it != counts.end(); ++it)
    found[it.key()] = it.value().toInt();
  // Only for the message of a failed comparison, which names what the peer found.
  QStringList shown;
  for (auto it = found.cbegin(); it != found.cend(); ++it)
    shown.append(QStringLiteral("%1 %2").arg(it.key()).arg(it.value()));
  EXPECT_EQ(found, expected) << shown.join(QStringLiteral(", ")).toStdString() << "\n" << errors.toStdString();
  // Never a fault. The peer warns (64, a value out of bounds) on a hatch's
  // spline edge without fit points, whose tangents it reads though the format
  // stores them only with fit points; the next test has none.
  const int errorCode = PeerErrorCode(errors);
  // For R2018 the bit 64 is masked out and the rest must be 0: a code of 64 passes, 65 leaves 1
  // and fails. R2000 files have to come through without any code.
  if (version == Version::kR2000)
    EXPECT_EQ(errorCode, 0) << errors.toStdString();
  else
    EXPECT_EQ(errorCode & ~64, 0) << errors.toStdString();
  const QJsonArray layers = read.value(QStringLiteral("layers")).toArray();
  EXPECT_TRUE(layers.contains(QStringLiteral("WALLS")));
  // The images where we put them, one pixel's vectors, size, fade and file.
  std::vector<const Entity*> images;
  for (const Entity& e : db.entities)
    if (e.kind == EntityKind::kImage)
      images.push_back(&e);
  const QJsonArray peerImages = read.value(QStringLiteral("images")).toArray();
  ASSERT_EQ(peerImages.size(), qsizetype(images.size()));
  const auto expectPoint = [](const QJsonValue& value, const Point3D& p, const char* what) {
    const QJsonObject point = value.toObject();
    EXPECT_NEAR(point.value(QStringLiteral("x")).toDouble(), p.x, kTolerance) << what;
    EXPECT_NEAR(point.value(QStringLiteral("y")).toDouble(), p.y, kTolerance) << what;
  };
  for (size_t i = 0; i < images.size(); ++i) {
    SCOPED_TRACE(i);
    const QJsonObject image = peerImages[qsizetype(i)].toObject();
    expectPoint(image.value(QStringLiteral("position")), images[i]->p0, "position");
    expectPoint(image.value(QStringLiteral("u")), images[i]->p1, "u");
    expectPoint(image.value(QStringLiteral("v")), images[i]->majorAxis, "v");
    expectPoint(image.value(QStringLiteral("size")), images[i]->scale, "size");
    // The peer gives the size twice, for the placed image and for the picture file's definition;
    // both must be the pixel size we wrote.
    expectPoint(image.value(QStringLiteral("pixels")), images[i]->scale, "pixels");
    EXPECT_EQ(image.value(QStringLiteral("fade")).toInt(), int(images[i]->ratio));
    EXPECT_EQ(image.value(QStringLiteral("file")).toString(), images[i]->text);
  }
  // Both lines' end points, as we wrote them.
  const QJsonArray lines = read.value(QStringLiteral("lines")).toArray();
  // Only model space is listed, so the line inside the blocks does not count. Each entry is x and
  // y of the start, then x and y of the end, without z. The loop takes db.entities 0 and 1, which
  // holds as long as EveryKind begins with its two lines.
  ASSERT_EQ(lines.size(), 2);
  for (int i = 0; i < 2; ++i) {
    const QJsonArray ends = lines[i].toArray();
    ASSERT_EQ(ends.size(), 4);
    EXPECT_NEAR(ends[0].toDouble(), db.entities[size_t(i)].p0.x, kTolerance);
    EXPECT_NEAR(ends[1].toDouble(), db.entities[size_t(i)].p0.y, kTolerance);
    EXPECT_NEAR(ends[2].toDouble(), db.entities[size_t(i)].p1.x, kTolerance);
    EXPECT_NEAR(ends[3].toDouble(), db.entities[size_t(i)].p1.y, kTolerance);
  }
}

// The peer finds nothing wrong in a drawing of every kind, attributes
// included, but the spline edge it misreads (see above): tables, blocks,
// layouts, classes and container alike.
TEST_P(DwgWriterVersions, TheLibreDwgPeerFindsNothingWrong) {
  SKIP_WITHOUT_NODE_PEER();
  std::vector<Entity> kinds;
  // The list returned by EveryKind lives until the loop ends, so its entities can be changed in
  // place and then moved from.
  for (Entity& e : EveryKind()) {
    for (dxf::HatchLoop& loop : e.loops)
      for (dxf::HatchEdge& edge : loop.edges)
        if (edge.type == dxf::HatchEdge::kSpline)
          edge.fitPoints = {{0, 0, 0}, {2, 0, 0}};
    kinds.push_back(std::move(e));
  }
  // The second database has no record and no entity at all: what a file must have in any case the
  // writer has to add by itself, and the peer checks that.
  for (const auto& [name, db] : {std::pair{"every kind", DatabaseWith(kinds)}, std::pair{"nothing", dxf::Database()}}) {
    SCOPED_TRACE(name);
    QString errors;
    const QJsonObject read = WrittenAndPeerRead(db, GetParam(), errors);
    ASSERT_FALSE(read.isEmpty()) << errors.toStdString();
    EXPECT_EQ(PeerErrorCode(errors), 0) << errors.toStdString();
    // PeerErrorCode gives 0 both when there was no warning and when it could not find a number, so
    // the words themselves must be absent too.
    EXPECT_FALSE(errors.contains(QLatin1String("error code"))) << errors.toStdString();
  }
}

// Texts of the longest length the format holds, a text beyond a signed
// short among them: the peer reads each whole and finds nothing wrong.
TEST_P(DwgWriterVersions, ThePeerReadsTextsOfTheLongestLengthWhole) {
  SKIP_WITHOUT_NODE_PEER();
  Entity text = Make(EntityKind::kText, "TEXT");
  // 65,531 letters and the four of "tend" make 65,535, and 39,996 with "mend" make 40,000. The
  // script reports the length and the last letters instead of the text, and the different endings
  // show that the end itself arrived.
  text.text = QString(65531, QLatin1Char('t')) + QStringLiteral("tend");
  text.height = 1.0;
  Entity mtext = Make(EntityKind::kMText, "MTEXT");
  mtext.text = QString(39996, QLatin1Char('m')) + QStringLiteral("mend");
  mtext.height = 1.0;
  QString errors;
  const QJsonObject read = WrittenAndPeerRead(DatabaseWith({text, mtext}), GetParam(), errors);
  ASSERT_FALSE(read.isEmpty()) << errors.toStdString();
  EXPECT_EQ(PeerErrorCode(errors), 0) << errors.toStdString();
  QStringList texts;
  for (const QJsonValue& value : read.value(QStringLiteral("textLengths")).toArray()) {
    const QJsonObject t = value.toObject();
    texts.append(QStringLiteral("%1 %2 %3")
                     .arg(t.value(QStringLiteral("type")).toString())
                     .arg(t.value(QStringLiteral("length")).toInt())
                     .arg(t.value(QStringLiteral("end")).toString()));
  }
  EXPECT_EQ(texts, (QStringList{QStringLiteral("TEXT 65535 tend"), QStringLiteral("MTEXT 40000 mend")}));
}

// The object map as the file holds it: for R2000 the bytes its file header's
// locator of section 2 names, read here without our container reader.
QByteArray WrittenObjectMap(const QByteArray& file, Version version) {
  if (version != Version::kR2000) {
    dwg::Sections sections;
    EXPECT_TRUE(dwg::ReadPagedContainer(file, sections));
    return sections.handles;
  }
  // The R2000 file header has the number of locators at 0x15 and the locators from 0x19 on, nine
  // bytes each: one byte for the section, four for its offset and four for its size. The third one
  // starts at 0x19 + 18 = 0x2B. Without a locator for section 2 the result is empty, which the
  // caller checks.
  const quint32 count = qFromLittleEndian<quint32>(file.constData() + 0x15);
  for (quint32 i = 0; i < count; ++i) {
    const char* locator = file.constData() + 0x19 + 9 * i;
    if (locator[0] == 2)
      return file.mid(qFromLittleEndian<quint32>(locator + 1), qFromLittleEndian<quint32>(locator + 5));
  }
  return {};
}

// Other readers refuse a part of the object map longer than 2,032 bytes (its
// size field and pairs, the check after them not counted). A map of many
// parts keeps each within that, each part's check matches, and the map still
// names every object: our reader and the peer read back every line.
TEST_P(DwgWriterVersions, EveryObjectMapPartStaysWithinItsLimit) {
  constexpr int kLines = 5000;
  std::vector<Entity> lines;
  for (int i = 0; i < kLines; ++i) {
    Entity line = Make(EntityKind::kLine, "LINE");
    // Objects of a few sizes, so that the offsets' steps take one or two bytes.
    line.p0 = {i % 3 == 0 ? i * 0.5 : double(i), i % 7 == 0 ? 1e9 + i : 0.0, 0.0};
    line.p1 = {i + 1.0, i % 5 == 0 ? -0.125 * i : 1.0, i % 11 == 0 ? 3.5 : 0.0};
    lines.push_back(line);
  }
  const dxf::Database db = DatabaseWith(lines);
  dwg::SkippedKinds skipped;
  const QByteArray file = dwg::WriteDwgData(db, GetParam(), skipped);
  const QByteArray map = WrittenObjectMap(file, GetParam());
  ASSERT_FALSE(map.isEmpty());
  qsizetype at = 0;
  int parts = 0;
  size_t pairs = 0;
  for (;; ++parts) {
    ASSERT_LE(at + 2, map.size());
    // The size is big-endian and counts its own two bytes and the pairs, but not the two bytes of
    // the check behind them. The next part therefore starts size + 2 bytes further on, and a part
    // of size 2, without any pair, closes the map.
    const int size = qFromBigEndian<quint16>(map.constData() + at);
    if (size == 2)
      break;
    SCOPED_TRACE(testing::Message() << "part " << parts << " at " << at);
    EXPECT_LE(size, 2032);
    // Size 2 has left the loop already, so this stops at 0 or 1, which would give the bit reader
    // below an end before its start. The next line keeps the part and its check inside the map.
    ASSERT_GT(size, 2);
    ASSERT_LE(at + size + 2, map.size());
    // The check is a CRC with the start value 0xC0C1 over the whole part, the size field included.
    EXPECT_EQ(qFromBigEndian<quint16>(map.constData() + at + size),
              dwg::Crc8(QByteArrayView(map.constData() + at, size), 0xC0C1));
    // The reader counts in bits, so the byte positions are multiplied by 8; it starts behind the
    // size field and ends before the check. Each pair is a step of the handle and a signed step of
    // the offset, both of variable length, and they are read here just to be counted.
    dwg::BitReader r(map, qint64(at + 2) * 8, qint64(at + size) * 8);
    while (r.Remaining() > 0) {
      (void)r.MC();
      (void)r.MCSigned();
      ++pairs;
    }
    at += size + 2;
  }
  EXPECT_EQ(at + 4, map.size());  // the closing part and its check end the map
  // A pair takes at least two bytes, so more than 5,000 pairs fill over 10,000 bytes, and a part
  // holds at most 2,030 bytes of them. Fewer than four parts would mean that the limit was not put
  // to the test.
  EXPECT_GE(parts, 4);
  // More pairs than lines, since layers, blocks, styles and the other objects of the drawing are
  // in the map as well.
  EXPECT_GT(pairs, size_t(kLines));
  // Our own reader gets the map alone, in otherwise empty sections, and must find as many objects
  // as were counted by hand. An object that appeared twice would make its count smaller or the
  // parts disagree.
  dwg::Sections sections;
  sections.handles = map;
  EXPECT_EQ(dwg::ReadObjectMap(sections).size(), pairs);
  dxf::Database read;
  const FileResult result = dwg::ReadDwgData(file, read);
  ASSERT_TRUE(result.ok) << (result.errors.empty() ? std::string() : result.errors.front().text.toStdString());
  ASSERT_EQ(read.entities.size(), size_t(kLines));
  for (const size_t i : {size_t(0), size_t(kLines / 2), size_t(kLines - 1)}) {
    ExpectNear(read.entities[i].p0, lines[i].p0, "start");
    ExpectNear(read.entities[i].p1, lines[i].p1, "end");
  }
  SKIP_WITHOUT_NODE_PEER();
  QString errors;
  const QJsonObject peer = WrittenAndPeerRead(db, GetParam(), errors);
  ASSERT_FALSE(peer.isEmpty()) << errors.toStdString();
  EXPECT_EQ(PeerErrorCode(errors), 0) << errors.toStdString();
  EXPECT_EQ(peer.value(QStringLiteral("entities")).toInt(), kLines);
  EXPECT_EQ(peer.value(QStringLiteral("lines")).toArray().size(), kLines);
}

// The tab order is a long: past 255 its bits differ from a short's, and
// both our reader and the peer read it as the format has it.
TEST_P(DwgWriterVersions, LayoutTabOrdersPastAShortsByteComeBack) {
  dxf::Database db = DatabaseWith({EveryKind().front()});
  constexpr int kLayouts = 300;
  for (int i = 0; i < kLayouts; ++i) {
    dxf::LayoutRecord& layout = db.layouts.emplace_back();
    layout.name = QStringLiteral("Sheet %1").arg(i + 1);
    layout.order = i + 1;
  }
  const dxf::Database read = RoundTrip(db, GetParam());
  ASSERT_EQ(read.layouts.size(), size_t(kLayouts));
  // The indices stand around the step from one byte to two: index 254 has the order 255, index 255
  // the order 256.
  for (const int i : {0, 254, 255, 256, kLayouts - 1}) {
    EXPECT_EQ(read.layouts[size_t(i)].name, db.layouts[size_t(i)].name);
    EXPECT_EQ(read.layouts[size_t(i)].order, i + 1);
  }
  SKIP_WITHOUT_NODE_PEER();
  QString errors;
  const QJsonObject peer = WrittenAndPeerRead(db, GetParam(), errors);
  ASSERT_FALSE(peer.isEmpty()) << errors.toStdString();
  EXPECT_EQ(PeerErrorCode(errors), 0) << errors.toStdString();
  const QJsonObject orders = peer.value(QStringLiteral("layouts")).toObject();
  // The default of -1 tells a layout that the peer did not list from one whose order is 0, which
  // is the model tab's.
  EXPECT_EQ(orders.value(QStringLiteral("Model")).toInt(-1), 0);
  for (const int order : {1, 255, 256, 257, kLayouts})
    EXPECT_EQ(orders.value(QStringLiteral("Sheet %1").arg(order)).toInt(-1), order) << order;
}

// Model space packed, as the import and the export keep it, is written as the
// same bytes as whole: the paper-space, image and skipped entities among it
// too. Names the tables lack get records in the order of each name's last
// use (the block's after model space's), spelled as there.
TEST_P(DwgWriterVersions, AModelSpacePackedIsWrittenAsTheSameBytesAsWhole) {
  const Version version = GetParam();
  std::vector<Entity> entities = EveryKind();
  const auto onLayer = [](const char* layer, const char* linetype) {
    Entity line = Make(EntityKind::kLine, "LINE");
    line.p1 = {3, 4, 0};
    line.props.layer = QLatin1String(layer);
    line.props.linetype = QLatin1String(linetype);
    return line;
  };
  entities.push_back(onLayer("Pipes", "HIDDEN"));
  entities.push_back(onLayer("Ducts", "BYLAYER"));
  entities.push_back(onLayer("PIPES", "hidden"));
  Entity paper = onLayer("0", "BYLAYER");
  paper.props.paperSpace = true;
  // Put in the middle of the model-space entities, so that a paper-space entity in between must
  // not shift the order of the others.
  entities.insert(entities.begin() + 2, paper);
  entities.push_back(Make(EntityKind::kOther, "XLINE"));
  dxf::Database whole = DatabaseWith(entities);
  whole.blocks.front().entities.push_back(onLayer("Fittings", "BYLAYER"));
  // The same drawing in the other form. Paper-space entities stay in the list without a mark; what
  // can be packed goes into the packed store; the rest stays in the list too, with a mark that
  // keeps its place among the packed ones. The marks and the unpacked model-space entities must
  // therefore be in step, one mark for each, in the same order.
  dxf::Database packed = whole;
  packed.entities.clear();
  for (const Entity& entity : whole.entities) {
    if (entity.props.paperSpace) {
      packed.entities.push_back(entity);
    } else if (dxf::PackedEntities::CanPack(entity)) {
      packed.packed.Append(entity);
    } else {
      packed.packed.AppendWholeMark();
      packed.entities.push_back(entity);
    }
  }
  // Makes sure that the larger part went through the packed store; with next to nothing in it the
  // comparison of the bytes would say little.
  ASSERT_GT(packed.packed.Size(), packed.entities.size());
  dwg::SkippedKinds skippedWhole;
  dwg::SkippedKinds skippedPacked;
  const QByteArray expected = dwg::WriteDwgData(whole, version, skippedWhole);
  ASSERT_FALSE(expected.isEmpty());
  // Compared inside EXPECT_TRUE, because EXPECT_EQ would print both files on a failure. Equal
  // bytes also mean equal handles, so both forms must be walked in the same order when handles are
  // given out.
  EXPECT_TRUE(dwg::WriteDwgData(packed, version, skippedPacked) == expected);
  EXPECT_EQ(skippedPacked.kinds, skippedWhole.kinds);
  EXPECT_EQ(skippedPacked.counts, skippedWhole.counts);

  const dxf::Database read = RoundTrip(packed, version);
  QStringList layers;
  for (const dxf::LayerRecord& layer : read.layers)
    layers << layer.name;
  // The latest last use comes first: Fittings is named in a block, which is walked after model
  // space; then PIPES, used by the last of the added lines; then Ducts, used before it. Pipes and
  // PIPES are one layer with the later spelling, and the linetype below is spelled hidden for the
  // same reason.
  const qsizetype fittings = layers.indexOf(QStringLiteral("Fittings"));
  EXPECT_GE(fittings, 0) << layers.join(QLatin1Char(' ')).toStdString();
  EXPECT_EQ(layers.indexOf(QStringLiteral("PIPES")), fittings + 1) << layers.join(QLatin1Char(' ')).toStdString();
  EXPECT_EQ(layers.indexOf(QStringLiteral("Ducts")), fittings + 2) << layers.join(QLatin1Char(' ')).toStdString();
  const dxf::LinetypeRecord* hidden = read.FindLinetype(QStringLiteral("HIDDEN"));
  ASSERT_NE(hidden, nullptr);
  EXPECT_EQ(hidden->name, QStringLiteral("hidden"));
}

INSTANTIATE_TEST_SUITE_P(R2000AndR2018, DwgWriterVersions, testing::Values(Version::kR2000, Version::kR2018),
                         [](const testing::TestParamInfo<Version>& info) {
                           // The name becomes the end of the test's name, as in
                           // R2000AndR2018/DwgWriterVersions.EveryKindComesBackEqual/R2018.
                           // GoogleTest takes only letters, digits and underscores there, and the
                           // names must differ.
                           return std::string(info.param == Version::kR2000 ? "R2000" : "R2018");
                         });

TEST(DwgWriterFile, AFailedWriteLeavesTheOldFile) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("kept.dwg"));
  {
    // The file has its own block so that it is closed, and its contents are on disk, before the
    // writer is given the same path.
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old contents");
  }
  dwg::SkippedKinds skipped;
  const dxf::Database db = DatabaseWith(EveryKind());
  // A folder in the file's place cannot be written over.
  const QString folder = dir.filePath(QStringLiteral("folder.dwg"));
  ASSERT_TRUE(QDir().mkdir(folder));
  // A write that cannot take place is reported by the result, and the folder is still a folder
  // afterwards.
  EXPECT_FALSE(dwg::WriteDwgFile(folder, db, Version::kR2000, skipped).ok);
  EXPECT_TRUE(QFileInfo(folder).isDir());
  // A good write replaces the file whole.
  ASSERT_TRUE(dwg::WriteDwgFile(path, db, Version::kR2000, skipped).ok);
  dxf::Database read;
  EXPECT_TRUE(dwg::ReadDwgFile(path, read).ok);
  EXPECT_EQ(read.entities.size(), db.entities.size());
}

// GDAL's CAD driver (a test-only peer) reads the coordinates of our R2000 lines, circles and points.
TEST(DwgWriterPeer, GdalReadsOurR2000Coordinates) {
  const QString ogrinfo = QStandardPaths::findExecutable(QStringLiteral("ogrinfo"));
  if (ogrinfo.isEmpty())
    GTEST_SKIP() << "ogrinfo (gdal-bin) is not installed";
  std::vector<Entity> entities;
  const Point3D starts[] = {{1.5, 2.25, 0.0}, {-100.125, 3.5, 0.0}, {12345.5, -0.75, 0.0}};
  for (const Point3D& start : starts) {
    Entity line = Make(EntityKind::kLine, "LINE");
    line.p0 = start;
    line.p1 = {start.x + 10.0, start.y + 20.0, 0.0};
    entities.push_back(line);
  }
  Entity circle = Make(EntityKind::kCircle, "CIRCLE");
  circle.p0 = {50.5, 60.25, 0.0};
  circle.radius = 5.0;
  entities.push_back(circle);
  Entity point = Make(EntityKind::kPoint, "POINT");
  point.p0 = {7.125, 8.5, 0.0};
  entities.push_back(point);
  const dxf::Database db = DatabaseWith(entities);
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("peer.dwg"));
  dwg::SkippedKinds skipped;
  ASSERT_TRUE(dwg::WriteDwgFile(path, db, Version::kR2000, skipped).ok);
  QProcess process;
  process.start(ogrinfo, {QStringLiteral("-al"), QStringLiteral("-ro"), path});
  ASSERT_TRUE(process.waitForFinished(60000));
  const QString out = QString::fromUtf8(process.readAllStandardOutput());
  ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString() << out.toStdString();
  // Twelve significant digits without trailing zeros is how the coordinates stand in the output.
  // The first line has to appear as LINESTRING Z (1.5 2.25 0,11.5 22.25 0).
  const auto number = [](double value) { return QString::number(value, 'g', 12); };
  for (const Point3D& start : starts) {
    const QString line = QStringLiteral("LINESTRING Z (%1 %2 0,%3 %4 0)")
                             .arg(number(start.x), number(start.y), number(start.x + 10.0), number(start.y + 20.0));
    EXPECT_TRUE(out.contains(line)) << line.toStdString() << "\n" << out.toStdString();
  }
  // The driver gives a circle as two arcs through its quarter points: from the left one at 50.5 -
  // 5 = 45.5 over the top at 60.25 + 5 = 65.25 to the right, then over the bottom back to the
  // left.
  EXPECT_TRUE(out.contains(QStringLiteral("CIRCULARSTRING Z (45.5 60.25 0,50.5 65.25 0,55.5 60.25 0,50.5 55.25 0,45.5 60.25 0)")))
      << out.toStdString();
  EXPECT_TRUE(out.contains(QStringLiteral("POINT Z (7.125 8.5 0)"))) << out.toStdString();
  // Three lines, the circle and the point. The contents of the blocks that DatabaseWith adds are
  // not placed anywhere and must not be counted.
  EXPECT_TRUE(out.contains(QStringLiteral("Feature Count: 5"))) << out.toStdString();
}


// ---- Drawings other programs wrote, through our writer and back

QString CorpusDir() {
  // Without the variable, or without the folder in either of the two places, the result is empty
  // and the corpus tests leave out what needs it. cleanPath works on the text of the path alone,
  // so isDir has to ask the disk.
  const QString data = qEnvironmentVariable("TRELVAR_TEST_DATA");
  if (data.isEmpty())
    return {};
  // The corpus sits beside the folder that holds the repository.
  const QString repository = QDir::cleanPath(data + QStringLiteral("/../.."));
  for (const QString& candidate : {repository + QStringLiteral("/../../shared/corpus/dwg"),
                                   repository + QStringLiteral("/../shared/corpus/dwg")}) {
    const QString path = QDir::cleanPath(candidate);
    if (QFileInfo(path).isDir())
      return path;
  }
  return {};
}

// What the writer writes of a list, in order.
std::vector<const Entity*> WrittenOf(const std::vector<Entity>& entities) {
  // This repeats the writer's own choice of what it skips, so a kind the writer learns to write
  // has to leave the condition below, or the sizes in CompareLists no longer agree. The attributes
  // left out are those standing alone in a list; the ones of an insert go with it. The pointers
  // lead into the argument, which must outlive them.
  std::vector<const Entity*> out;
  for (const Entity& e : entities) {
    const bool skipped = e.kind == EntityKind::kOther || e.kind == EntityKind::kProxy ||
                         (e.kind == EntityKind::kImage && e.type != QLatin1String("IMAGE")) ||
                         e.kind == EntityKind::kAttribute ||
                         (e.kind == EntityKind::kLeader && e.vertices.size() < 2) ||
                         e.type == QLatin1String("ARC_DIMENSION") ||
                         (e.kind == EntityKind::kViewport && !e.viewport);
    if (!skipped)
      out.push_back(&e);
  }
  return out;
}

// The differences of two lists, the first few named.
void CompareLists(const std::vector<Entity>& a, const std::vector<Entity>& b, bool trueColors, const QString& where,
                  QStringList& found) {
  const std::vector<const Entity*> written = WrittenOf(a);
  // With unequal sizes the positions no longer belong together, and comparing on would name a
  // difference for nearly each entity behind the gap, so the one line has to do.
  if (written.size() != b.size()) {
    found.append(QStringLiteral("%1: %2 entities written, %3 read").arg(where).arg(written.size()).arg(b.size()));
    return;
  }
  for (size_t i = 0; i < written.size(); ++i) {
    Differences d;
    // A helix goes out as the spline that draws it.
    Entity expected = *written[i];
    if (expected.type == QLatin1String("HELIX"))
      expected.type = QStringLiteral("SPLINE");
    // The number in the message is the position among the written entities, not in the original
    // list, which may have skipped ones before it.
    CompareEntities(expected, b[i], trueColors, d);
    if (!d.list.isEmpty())
      found.append(QStringLiteral("%1 %2 %3: %4").arg(where).arg(i).arg(written[i]->type, d.list.join(QStringLiteral("; "))));
  }
}

TEST(DwgWriterCorpus, EveryDrawingComesBackFromOurR2000AndR2018Files) {
  const QString dir = CorpusDir();
  if (dir.isEmpty())
    GTEST_SKIP() << "The DWG corpus (../shared/corpus/dwg beside the repository's folder) is absent.";
  QStringList paths;
  QDirIterator it(dir, {QStringLiteral("*.dwg")}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext())
    paths.append(it.next());
  // A directory is walked in no fixed order; sorted, the failures come in the same order from run
  // to run.
  paths.sort();
  int compared = 0;
  for (const QString& path : paths) {
    dxf::Database original;
    if (!dwg::ReadDwgFile(path, original).ok)
      continue;  // the reader's own tests name what it cannot read
    ++compared;
    for (const Version version : {Version::kR2000, Version::kR2018}) {
      const QString name = QFileInfo(path).fileName() + QLatin1Char(' ') + QLatin1String(dxf::VersionText(version));
      SCOPED_TRACE(name.toStdString());
      dwg::SkippedKinds skipped;
      // The drawing goes through our reader on both sides: what is compared is what the reader
      // made of the original with what it makes of our file. A value it does not read from the
      // original cannot show up as lost here.
      const QByteArray bytes = dwg::WriteDwgData(original, version, skipped);
      ASSERT_FALSE(bytes.isEmpty());
      dxf::Database back;
      const FileResult read = dwg::ReadDwgData(bytes, back);
      ASSERT_TRUE(read.ok) << read.ErrorText().toStdString();
      const bool trueColors = version >= Version::kR2004;
      QStringList found;
      CompareLists(original.entities, back.entities, trueColors, QStringLiteral("model"), found);
      for (const dxf::BlockRecord& block : original.blocks) {
        const dxf::BlockRecord* copy = back.FindBlock(block.name);
        if (!copy) {
          found.append(QStringLiteral("block %1 is missing").arg(block.name));
          continue;
        }
        CompareLists(block.entities, copy->entities, trueColors, QStringLiteral("block ") + block.name, found);
      }
      if (original.layouts.empty()) {
        // Every drawing of R2000 on has a paper layout, empty here.
        if (back.layouts.size() != 1 || !back.layouts[0].entities.empty())
          found.append(QStringLiteral("%1 layouts read for none").arg(back.layouts.size()));
      } else if (original.layouts.size() != back.layouts.size()) {
        found.append(QStringLiteral("%1 layouts written, %2 read").arg(original.layouts.size()).arg(back.layouts.size()));
      } else {
        for (size_t i = 0; i < original.layouts.size(); ++i) {
          if (original.layouts[i].name != back.layouts[i].name)
            found.append(QStringLiteral("layout %1 came back as %2").arg(original.layouts[i].name, back.layouts[i].name));
          CompareLists(original.layouts[i].entities, back.layouts[i].entities, trueColors,
                       QStringLiteral("layout ") + original.layouts[i].name, found);
        }
      }
      // The records are looked up from the original's side, here and for the linetypes and styles
      // below. A record the writer added of its own, because a file must have it, is therefore no
      // difference.
      for (const dxf::LayerRecord& layer : original.layers) {
        const dxf::LayerRecord* copy = back.FindLayer(layer.name);
        if (!copy) {
          found.append(QStringLiteral("layer %1 is missing").arg(layer.name));
          continue;
        }
        Differences d;
        d.Same(copy->name, layer.name, "name");
        d.Same(copy->color, layer.color, "colour");
        d.Same(copy->off, layer.off, "off");
        d.Same(copy->frozen, layer.frozen, "frozen");
        d.Same(copy->locked, layer.locked, "locked");
        d.Same(copy->plot, layer.plot, "plot");
        d.Same(copy->lineweight, layer.lineweight, "lineweight");
        d.SameName(copy->linetype, layer.linetype, "linetype");
        if (trueColors)
          d.Same(copy->trueColor, layer.trueColor, "true colour");
        if (!d.list.isEmpty())
          found.append(QStringLiteral("layer %1: %2").arg(layer.name, d.list.join(QStringLiteral("; "))));
      }
      for (const dxf::LinetypeRecord& linetype : original.linetypes) {
        const dxf::LinetypeRecord* copy = back.FindLinetype(linetype.name);
        Differences d;
        // The contents are compared only when the record was found; a missing one is named below
        // by the same condition that names a differing one.
        if (copy) {
          d.Same(copy->description, linetype.description, "description");
          d.Near(copy->dashes, linetype.dashes, "dashes");
        }
        if (!copy || !d.list.isEmpty())
          found.append(QStringLiteral("linetype %1: %2").arg(linetype.name, copy ? d.list.join(QStringLiteral("; ")) : QStringLiteral("missing")));
      }
      for (const dxf::TextStyleRecord& style : original.textStyles) {
        const dxf::TextStyleRecord* copy = back.FindTextStyle(style.name);
        if (!copy || copy->fontFile != style.fontFile || copy->typeface != style.typeface)
          found.append(QStringLiteral("text style %1 differs").arg(style.name));
      }
      for (const dxf::DimStyleRecord& style : original.dimStyles)
        if (!back.FindDimStyle(style.name))
          found.append(QStringLiteral("dimension style %1 is missing").arg(style.name));
      {
        Differences d;
        d.Near(back.header.insertionBase, original.header.insertionBase, "insertion base");
        d.Near(back.header.extentsMin, original.header.extentsMin, "extents");
        d.Near(back.header.extentsMax, original.header.extentsMax, "extents");
        d.Same(back.header.insertionUnits, original.header.insertionUnits, "units");
        d.Same(back.header.pointMode, original.header.pointMode, "point mode");
        d.Near(back.header.linetypeScale, original.header.linetypeScale, "linetype scale");
        d.SameName(back.header.currentLayer, original.header.currentLayer, "current layer");
        if (!d.list.isEmpty())
          found.append(QStringLiteral("header: ") + d.list.join(QStringLiteral("; ")));
      }
      EXPECT_TRUE(found.isEmpty()) << found.size() << " differences, the first:\n"
                                   << found.mid(0, 8).join(QLatin1Char('\n')).toStdString();
    }
  }
  // Drawings the reader cannot read are passed over, so without this check an empty folder, or a
  // reader that reads nothing, would pass.
  EXPECT_GT(compared, 0);
}

// The corpus's R2018 drawings, their sections written again by our container:
// the peer finds in them what it finds in the originals, which is nothing.
TEST(DwgWriterCorpus, ThePeerReadsR2018DrawingsOurContainerWroteAgainAsTheOriginals) {
  SKIP_WITHOUT_NODE_PEER();
  const QString dir = CorpusDir();
  if (dir.isEmpty())
    GTEST_SKIP() << "The DWG corpus (../shared/corpus/dwg beside the repository's folder) is absent.";
  QTemporaryDir temp;
  ASSERT_TRUE(temp.isValid());
  for (const char* name : {"Line", "Text", "Leader", "LiveSection1"}) {
    SCOPED_TRACE(name);
    const QString original = QStringLiteral("%1/2018/%2.dwg").arg(dir, QLatin1String(name));
    QFile file(original);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    dwg::Sections sections;
    // The sections are passed on as they were read, without taking a drawing apart and building it
    // again. A complaint of the peer about the copy alone therefore points to the container and
    // not to the objects we write.
    ASSERT_TRUE(dwg::ReadPagedContainer(file.readAll(), sections));
    QByteArray written;
    ASSERT_TRUE(dwg::WritePagedContainer(sections, written));
    const QString copy = temp.filePath(QStringLiteral("again.dwg"));
    QFile out(copy);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    ASSERT_EQ(out.write(written), written.size());
    // Closed before the peer opens the path from another process, so that it finds the whole file.
    // The name is used again for each drawing, and opening it to write empties it first.
    out.close();
    QString theirs;
    QString ours;
    ASSERT_FALSE(PeerRead(original, theirs).isEmpty()) << theirs.toStdString();
    ASSERT_FALSE(PeerRead(copy, ours).isEmpty()) << ours.toStdString();
    EXPECT_EQ(PeerErrorCode(theirs), 0) << theirs.toStdString();
    EXPECT_EQ(PeerErrorCode(ours), 0) << ours.toStdString();
  }
}

// Our R2000 and R2018 files of the corpus drawings with blocks and
// attributes: the peer finds nothing wrong in any of them. It takes the byte
// after an R2010+ attribute's lock flag as its duplicate record flag, which
// must be 0 or 1, and warned (64) on every such file while that byte was the
// first of the texts.
TEST(DwgWriterCorpus, ThePeerFindsNothingWrongInOurFilesOfDrawingsWithAttributes) {
  SKIP_WITHOUT_NODE_PEER();
  const QString dir = CorpusDir();
  if (dir.isEmpty())
    GTEST_SKIP() << "The DWG corpus (../shared/corpus/dwg beside the repository's folder) is absent.";
  QTemporaryDir temp;
  ASSERT_TRUE(temp.isValid());
  // The failures are collected instead of ending the test at the first, so the message names each
  // drawing with its version and what the peer said.
  QStringList faulted;
  int attributes = 0;
  for (const char* name : {"2000/TS1.dwg", "2000/entities-2d.dwg", "2000/entities-3d.dwg", "2010/gh209_1.dwg",
                           "example_r14.dwg", "example_2000.dwg", "example_2007.dwg", "example_2018.dwg"}) {
    const QString path = dir + QLatin1Char('/') + QLatin1String(name);
    dxf::Database original;
    const FileResult read = dwg::ReadDwgFile(path, original);
    ASSERT_TRUE(read.ok) << name << ": " << read.ErrorText().toStdString();
    for (const Entity& e : original.entities)
      attributes += int(e.attributes.size());
    for (const Version version : {Version::kR2000, Version::kR2018}) {
      const QString out = temp.filePath(QStringLiteral("ours.dwg"));
      dwg::SkippedKinds skipped;
      ASSERT_TRUE(dwg::WriteDwgFile(out, original, version, skipped).ok) << name;
      QString errors;
      const QJsonObject peer = PeerRead(out, errors);
      if (peer.isEmpty() || PeerErrorCode(errors) != 0)
        faulted.append(
            QStringLiteral("%1 as %2: %3")
                .arg(QLatin1String(name), QLatin1String(dxf::VersionText(version)), errors.trimmed()));
    }
  }
  // The attributes counted are those of inserts in model space. If the drawings had none, the test
  // would pass without having tried what it is for.
  EXPECT_GT(attributes, 0) << "the drawings place blocks with attributes";
  EXPECT_TRUE(faulted.isEmpty()) << faulted.join(QLatin1Char('\n')).toStdString();
}

// ---- Texts in code pages other than Windows-1252, as the peer reads them

// What the peer's script lists of a drawing: its model space's texts,
// multi-line texts and attributes, its layer and its block names, each sorted.
struct DrawingTexts {
  QStringList texts;
  QStringList layers;
  QStringList blocks;
};

// A drawing stores each layout's paper space as "*Paper_Space"; the numbers
// after it are the reader's own (ours count the layouts, the peer keeps
// those of the program that wrote the file), so they are not compared.
QStringList Sorted(QStringList list) {
  // The pattern covers the whole name: *Paper_Space0 is removed, *Paper_Space stays. Sorting makes
  // the comparison independent of the order in which the two readers list things, while duplicates
  // are kept, so a text that appears twice must appear twice on both sides.
  static const QRegularExpression kNumberedPaperSpace(QStringLiteral("^\\*Paper_Space\\d+$"),
                                                      QRegularExpression::CaseInsensitiveOption);
  list.removeIf([](const QString& name) { return kNumberedPaperSpace.match(name).hasMatch(); });
  list.sort();
  return list;
}

// Takes from model space just the kinds the peer's script lists. Texts inside blocks and layouts
// are not among them, so adding them here alone would make the two sides differ.
DrawingTexts OurTexts(const dxf::Database& db) {
  DrawingTexts read;
  for (const Entity& e : db.entities) {
    if (e.type == QLatin1String("TEXT") || e.type == QLatin1String("MTEXT"))
      read.texts.append(e.text);
    for (const Entity& attribute : e.attributes)
      read.texts.append(attribute.text);
  }
  for (const dxf::LayerRecord& layer : db.layers)
    read.layers.append(layer.name);
  for (const dxf::BlockRecord& block : db.blocks)
    read.blocks.append(block.name);
  return {Sorted(read.texts), Sorted(read.layers), Sorted(read.blocks)};
}

DrawingTexts PeerTexts(const QJsonObject& peer) {
  const auto list = [&peer](const char* key) {
    QStringList items;
    for (const QJsonValue& value : peer.value(QLatin1String(key)).toArray())
      items.append(value.toString());
    return Sorted(items);
  };
  return {list("texts"), list("layers"), list("blocks")};
}

// The corpus's R2000 drawings whose header names another code page than
// ANSI_1252 (ANSI_1250, ANSI_1251), the cp1251 drawing as a DWG R2000
// naming page 29, and our R2000 and R2018 files of that drawing: the peer
// reads the texts, layer and block names our reader reads. Ours must hold
// the letters of the cp1251 drawing.
TEST(DwgWriterCodePages, ThePeerReadsTheTextsAndNamesOurReaderReads) {
  SKIP_WITHOUT_NODE_PEER();
  QTemporaryDir temp;
  ASSERT_TRUE(temp.isValid());
  QStringList files;
  const QString dir = CorpusDir();
  if (!dir.isEmpty()) {
    QDirIterator it(dir + QStringLiteral("/2000"), {QStringLiteral("*.dwg")}, QDir::Files);
    while (it.hasNext()) {
      const QString path = it.next();
      QFile file(path);
      // The first 0x15 bytes are enough: the code page is the 16-bit number at 0x13, and 30 stands
      // for ANSI_1252, whose drawings are left out. A file that cannot be opened, or is too short,
      // gives fewer bytes and is left out too.
      const QByteArray head = file.open(QIODevice::ReadOnly) ? file.read(0x15) : QByteArray();
      if (head.size() == 0x15 && qFromLittleEndian<quint16>(head.constData() + 0x13) != 30)
        files.append(path);
    }
    files.sort();
    EXPECT_GE(files.size(), 3) << "the corpus holds R2000 drawings of ANSI_1250 and ANSI_1251";
  }
  const QString received = temp.filePath(QStringLiteral("received-1251.dwg"));
  WriteCodePageFile(received, Cp1251Dwg());
  files.append(received);
  dxf::Database cp1251;
  // Read once and then written in both versions. Each version has its own file name, since the
  // files are read only after all of them are written.
  ASSERT_TRUE(dwg::ReadDwgFile(received, cp1251).ok);
  for (const Version version : {Version::kR2000, Version::kR2018}) {
    const QString ours = temp.filePath(QStringLiteral("ours-%1.dwg").arg(QLatin1String(dxf::VersionText(version))));
    dwg::SkippedKinds skipped;
    ASSERT_TRUE(dwg::WriteDwgFile(ours, cp1251, version, skipped).ok);
    files.append(ours);
  }
  for (const QString& path : files) {
    SCOPED_TRACE(path.toStdString());
    dxf::Database db;
    const FileResult read = dwg::ReadDwgFile(path, db);
    ASSERT_TRUE(read.ok) << read.ErrorText().toStdString();
    const DrawingTexts ours = OurTexts(db);
    // Only the cp1251 drawing and our files of it hold the known letters, and they lie outside the
    // corpus. An empty dir needs the second condition, since each path starts with an empty string
    // and the first would then be false for these files as well.
    if (!path.startsWith(dir) || dir.isEmpty()) {
      EXPECT_TRUE(ours.texts.contains(kCp1251Text)) << ours.texts.join(u'\n').toStdString();
      EXPECT_TRUE(ours.layers.contains(kCp1251Layer)) << ours.layers.join(u'\n').toStdString();
      EXPECT_TRUE(ours.blocks.contains(kCp1251Block)) << ours.blocks.join(u'\n').toStdString();
    }
    QString errors;
    const QJsonObject peer = PeerRead(path, errors);
    ASSERT_FALSE(peer.isEmpty()) << errors.toStdString();
    const DrawingTexts theirs = PeerTexts(peer);
    // Agreement of the two readers alone could hide a letter that both read wrongly, which is why
    // the known texts are looked for above. For the corpus drawings, where no text is known
    // beforehand, this agreement is the whole check.
    EXPECT_EQ(ours.texts, theirs.texts);
    EXPECT_EQ(ours.layers, theirs.layers);
    EXPECT_EQ(ours.blocks, theirs.blocks);
  }
}

}  // namespace dwg_writer_test
