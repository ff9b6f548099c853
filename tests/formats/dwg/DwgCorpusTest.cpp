// The DWG reader on the corpus of drawings the most common writing program
// made: every R13 to R2018 drawing reads, its entities carry the properties
// that program dumped, and the drawing and its DXF twin give the same records.
#include "entities/CLayerTable.h"
#include "entities/CLinetypeMgr.h"
#include "entities/DrawObjectContext.h"
#include "entities/LinetypeFileLine.h"
#include "formats/DWGImport.h"
#include "formats/database/DxfReader.h"
#include "formats/database/DxfWriter.h"
#include "formats/dwg/DwgBitReader.h"
#include "formats/dwg/DwgContainerR13.h"
#include "formats/dwg/DwgReader.h"
#include "formats/dwg/DwgWriter.h"
#include "formats/dwg/DwgSectionReaders.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <map>

namespace dwg_corpus_test {

using dxf::EntityKind;

// The place is derived from the test data folder, two levels below the repository. With the data
// in /w/a/repo/tests/data it looks for /w/shared/corpus/dwg and then /w/a/shared/corpus/dwg. An
// empty answer means that there is no corpus, and the tests skip on it.
QString CorpusDir() {
  const QString data = qEnvironmentVariable("TRELVAR_TEST_DATA");
  if (data.isEmpty())
    return {};
  // The corpus sits beside the folder that holds the repository.
  const QString repository = QDir::cleanPath(data + QStringLiteral("/../.."));
  for (const QString& candidate : {repository + QStringLiteral("/../../shared/corpus/dwg"),
                                   repository + QStringLiteral("/../shared/corpus/dwg")}) {
    // The path is cleaned before it is returned, so the "/../.." steps don't show up in the
    // messages and relative names built from it.
    const QString path = QDir::cleanPath(candidate);
    if (QFileInfo(path).isDir())
      return path;
  }
  return {};
}

// The version stands in the first six bytes of a drawing, as in "AC1009". A file that cannot be
// opened gives an empty array.
QByteArray VersionOf(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return {};
  return file.read(6);
}

// The corpus drawings whose container this reader knows.
QStringList ReadableDrawings() {
  QStringList paths;
  // Subfolders are walked too, as the releases have folders of their own. The tests that call this
  // skip first when the corpus is absent, so the folder is known to exist here.
  QDirIterator it(CorpusDir(), {QStringLiteral("*.dwg")}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    if (dwg::CanReadContainer(VersionOf(path)))
      paths.append(path);
  }
  // A directory walk promises no order; sorting makes the faults come out in the same order on
  // each run.
  paths.sort();
  return paths;
}

// A macro and not a function, because GTEST_SKIP returns from the function it stands in: inside a
// helper it would leave the helper and the test would go on. It belongs at the top of a test body.
#define SKIP_WITHOUT_CORPUS()                                                           \
  if (CorpusDir().isEmpty())                                                            \
  GTEST_SKIP() << "The DWG corpus (../shared/corpus/dwg beside the repository's folder) " \
                  "is absent."

// One entity of the writing program's dump: its class and its properties as text.
struct Dumped {
  // Stays empty when the dump gives no ObjectName; such an entity then fits no row of kKinds and
  // is passed over.
  QString objectName;
  // Keyed by the property's name as the dump spells it. A name repeated within one entity keeps
  // its last value.
  std::map<QString, QString> values;
};

// Walks the dump line by line: a "<DwgEntity" line opens a new record and the property lines after
// it fill that record. A dump that cannot be opened gives no records.
std::vector<Dumped> ReadDump(const QString& path) {
  QFile file(path);
  std::vector<Dumped> dumped;
  if (!file.open(QIODevice::ReadOnly))
    return dumped;
  // A line such as ";   Radius (RO) = 2.5" gives "Radius" and "2.5"; the read-only mark is
  // optional and not kept. The spaces around the equals sign are required.
  static const QRegularExpression kLine(QStringLiteral("^;\\s+(\\w+)(?: \\(RO\\))? = (.*)$"));
  for (const QString& raw : QString::fromLatin1(file.readAll()).split(QLatin1Char('\n'))) {
    const QString text = raw.trimmed();
    if (text.startsWith(QLatin1String("<DwgEntity"))) {
      dumped.emplace_back();
      continue;
    }
    // Lines of another shape are skipped, and so are properties standing before the first entity,
    // which would have no record to go to.
    const auto match = kLine.match(text);
    if (!match.hasMatch() || dumped.empty())
      continue;
    QString value = match.captured(2).trimmed();
    // Texts are printed in quotes, which must go before names and strings are compared with what
    // was read.
    if (value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
      value = value.mid(1, value.size() - 2);
    if (match.captured(1) == QLatin1String("ObjectName"))
      dumped.back().objectName = value;
    else
      dumped.back().values[match.captured(1)] = value;
  }
  return dumped;
}

// Parentheses are dropped and the rest is split at spaces, so a list of points comes out flat: "(0
// 0 0) (4 3 0)" gives six numbers. The caller has to know how many of them make one point. Words
// that are no numbers are left out without a sign.
std::vector<double> Numbers(const QString& value) {
  std::vector<double> numbers;
  QString list = value;
  list.remove(QLatin1Char('(')).remove(QLatin1Char(')'));
  for (const QString& part : list.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    bool ok = false;
    const double number = part.toDouble(&ok);
    if (ok)
      numbers.push_back(number);
  }
  return numbers;
}

// The dump prints six significant digits.
bool NearPrinted(double stored, double printed) {
  // The tolerance grows with the printed value. 1234.5678 is printed as 1234.57, which is 0.0022
  // off, within the 0.0062 allowed there. The max with 1.0 keeps the tolerance from shrinking
  // towards nothing for values near zero, where it stays about 5e-6.
  return std::abs(stored - printed) <= 5e-6 * std::max(1.0, std::abs(printed)) + 1e-9;
}

// The first point of a printed list of two or three coordinates each.
bool NearPoint(const Point3D& p, const std::vector<double>& printed, size_t stride = 3) {
  // Fewer than two numbers is a mismatch, so a property that holds no point matches no entity. A
  // stride of 2 leaves z out: the third number would then be the next point's x.
  return printed.size() >= 2 && NearPrinted(p.x, printed[0]) && NearPrinted(p.y, printed[1]) &&
         (stride < 3 || printed.size() < 3 || NearPrinted(p.z, printed[2]));
}

// The kind a dumped class is read as, and the property that finds its entity.
struct KindOfClass {
  const char* objectName;
  EntityKind kind;
  // A null here means that the dump names nothing to find the entity by; it is then matched only
  // when the drawing holds a single entity of the kind.
  const char* keyProperty;
  const char* type = nullptr;  // where one kind holds several stored types
};
// Several classes share kCorners and kOther, so those rows need the stored type as well to tell a
// 3DFACE from a TRACE or a RAY from an XLINE. The hatch's key is a pattern name and not a point,
// and the matching below treats it apart.
constexpr KindOfClass kKinds[] = {
    {"AcDbLine", EntityKind::kLine, "StartPoint"},
    {"AcDbCircle", EntityKind::kCircle, "Center"},
    {"AcDbArc", EntityKind::kArc, "Center"},
    {"AcDbPoint", EntityKind::kPoint, "Coordinates"},
    {"AcDbEllipse", EntityKind::kEllipse, "Center"},
    {"AcDbText", EntityKind::kText, "InsertionPoint"},
    {"AcDbMText", EntityKind::kMText, "InsertionPoint"},
    {"AcDbBlockReference", EntityKind::kInsert, "InsertionPoint"},
    {"AcDbPolyline", EntityKind::kLwPolyline, "Coordinates"},
    {"AcDb3dPolyline", EntityKind::kPolyline, "Coordinates"},
    {"AcDbSpline", EntityKind::kSpline, nullptr},
    {"AcDbHatch", EntityKind::kHatch, "PatternName"},
    {"AcDbLeader", EntityKind::kLeader, nullptr},
    {"AcDbFace", EntityKind::kCorners, nullptr, "3DFACE"},
    {"AcDbTrace", EntityKind::kCorners, nullptr, "TRACE"},
    {"AcDbRay", EntityKind::kOther, "BasePoint", "RAY"},
    {"AcDbXline", EntityKind::kOther, "BasePoint", "XLINE"},
    {"AcDbMline", EntityKind::kOther, "Coordinates", "MLINE"},
};

// A multi-line shares kOther with rays and construction lines but keeps its points in `vertices`,
// so it has to be told apart wherever points are compared.
bool IsMultiLine(const dxf::Entity& e) {
  return e.kind == EntityKind::kOther && e.type == QLatin1String("MLINE");
}

// Must give the point that the key property in kKinds names: the first vertex for the kinds whose
// key is "Coordinates" and which hold vertices, p0 for the others. An entity with no vertices
// answers with the origin.
Point3D KeyPoint(const dxf::Entity& e) {
  if (e.kind == EntityKind::kLwPolyline || e.kind == EntityKind::kPolyline || IsMultiLine(e))
    return e.vertices.empty() ? Point3D{} : e.vertices.front().point;
  return e.p0;
}

// What differs between a dumped entity and the entity read; empty when none.
QString Compare(const Dumped& d, const dxf::Entity& e) {
  QStringList faults;
  // `value` throws for a property the dump lacks, so each use of it stands behind `has` in the
  // same condition. A missing property is not a fault; it is simply not compared.
  const auto has = [&](const char* key) { return d.values.count(QLatin1String(key)) != 0; };
  const auto value = [&](const char* key) { return d.values.at(QLatin1String(key)); };
  // Names of layers, linetypes and blocks are compared without regard to case, so a difference in
  // spelling alone is no fault.
  if (has("Layer") && value("Layer").compare(e.props.layer, Qt::CaseInsensitive) != 0)
    faults << QStringLiteral("layer %1, read %2").arg(value("Layer"), e.props.layer);
  if (has("Linetype") && value("Linetype").compare(e.props.linetype, Qt::CaseInsensitive) != 0)
    faults << QStringLiteral("linetype %1, read %2").arg(value("Linetype"), e.props.linetype);
  if (has("Lineweight") && value("Lineweight").toInt() != e.props.lineweight)
    faults << QStringLiteral("lineweight %1, read %2").arg(value("Lineweight")).arg(e.props.lineweight);
  if (has("LinetypeScale") && !NearPrinted(e.props.linetypeScale, value("LinetypeScale").toDouble()))
    faults << QStringLiteral("linetype scale");
  if (e.kind == EntityKind::kLine && has("EndPoint") && !NearPoint(e.p1, Numbers(value("EndPoint"))))
    faults << QStringLiteral("end point");
  if ((e.kind == EntityKind::kCircle || e.kind == EntityKind::kArc) && has("Radius") &&
      !NearPrinted(e.radius, value("Radius").toDouble()))
    faults << QStringLiteral("radius");
  // The entity holds degrees and the dump prints radians: 90 degrees must match a printed 1.5708.
  if (e.kind == EntityKind::kArc && has("StartAngle") &&
      !NearPrinted(e.startAngle * M_PI / 180.0, value("StartAngle").toDouble()))
    faults << QStringLiteral("start angle");
  if (e.kind == EntityKind::kEllipse && has("RadiusRatio") && !NearPrinted(e.ratio, value("RadiusRatio").toDouble()))
    faults << QStringLiteral("ratio");
  if (e.kind == EntityKind::kEllipse && has("MajorAxis") && !NearPoint(e.majorAxis, Numbers(value("MajorAxis"))))
    faults << QStringLiteral("major axis");
  // A printed text that ends in "..." may have been cut short, so it is not compared.
  if ((e.kind == EntityKind::kText || e.kind == EntityKind::kMText) && has("TextString") &&
      !value("TextString").endsWith(QLatin1String("...")) && value("TextString") != e.text)
    faults << QStringLiteral("text \"%1\", read \"%2\"").arg(value("TextString"), e.text);
  if ((e.kind == EntityKind::kText || e.kind == EntityKind::kMText) && has("Height") &&
      !NearPrinted(e.height, value("Height").toDouble()))
    faults << QStringLiteral("height");
  if (e.kind == EntityKind::kHatch && has("PatternScale") && !NearPrinted(e.patternScale, value("PatternScale").toDouble()))
    faults << QStringLiteral("pattern scale");
  if (e.kind == EntityKind::kHatch && has("NumberOfLoops") && value("NumberOfLoops").toInt() != int(e.loops.size()))
    faults << QStringLiteral("%1 loops, read %2").arg(value("NumberOfLoops")).arg(e.loops.size());
  if (e.kind == EntityKind::kInsert && has("Name") && value("Name").compare(e.block, Qt::CaseInsensitive) != 0)
    faults << QStringLiteral("block %1, read %2").arg(value("Name"), e.block);
  if (e.kind == EntityKind::kOther && has("DirectionVector") && !NearPoint(e.p1, Numbers(value("DirectionVector"))))
    faults << QStringLiteral("direction");
  // The dump gives x and y for a light polyline's vertices and x, y and z for the others. With
  // stride 2 the numbers 0 0 4 0 4 3 are vertices 0, 1 and 2.
  if ((e.kind == EntityKind::kLwPolyline || e.kind == EntityKind::kPolyline || IsMultiLine(e)) && has("Coordinates")) {
    const std::vector<double> numbers = Numbers(value("Coordinates"));
    const size_t stride = e.kind == EntityKind::kLwPolyline ? 2 : 3;
    // Stops at the end of the shorter list, and an incomplete last point is not used. A different
    // number of vertices is therefore no fault by itself here.
    for (size_t i = 0; i + stride <= numbers.size() && i / stride < e.vertices.size(); i += stride) {
      // One point is cut out of the flat list because NearPoint reads from the front of what it is
      // given.
      const std::vector<double> point(numbers.begin() + qsizetype(i), numbers.begin() + qsizetype(i + stride));
      if (!NearPoint(e.vertices[i / stride].point, point, stride))
        faults << QStringLiteral("vertex %1").arg(i / stride);
    }
  }
  return faults.join(QStringLiteral(", "));
}

TEST(DwgCorpus, EveryDrawingOfAKnownContainerReads) {
  SKIP_WITHOUT_CORPUS();
  const QStringList paths = ReadableDrawings();
  // Without this an empty list would let the loop run zero times and the test pass with nothing
  // read.
  ASSERT_FALSE(paths.isEmpty());
  QStringList failed;
  QStringList leftOut;
  for (const QString& path : paths) {
    dxf::Database db;
    const FileResult result = dwg::ReadDwgFile(path, db);
    // Every object the reader takes is read: none left out (R2007 and later
    // once left their dictionaries, type 42, whose names lie in the text stream).
    for (const FileMessage& warning : result.warnings)
      leftOut << QDir(CorpusDir()).relativeFilePath(path) + QStringLiteral(": ") + warning.text;
    // Faults are gathered instead of asserted, so one run names each drawing that fails. The order
    // of the tests matters: the records mean something only after a good read, and entities in a
    // layout are enough when model space is empty.
    if (!result)
      failed << path + QStringLiteral(": ") + result.errors.front().text;
    else if (db.entities.empty() && db.layouts.empty())
      failed << path + QStringLiteral(": no entities");
    else if (db.layers.empty() || db.blocks.size() < 2)
      failed << path + QStringLiteral(": no layers or no model and paper space");
  }
  EXPECT_TRUE(failed.isEmpty()) << failed.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(leftOut.isEmpty()) << leftOut.join(QLatin1Char('\n')).toStdString();
}

// The import reads model space packed: every drawing so read holds, entity
// by entity as the writer sees it, what the drawing read whole holds.
TEST(DwgCorpus, EveryDrawingReadPackedHoldsWhatItsWholeReadHolds) {
  SKIP_WITHOUT_CORPUS();
  const QStringList paths = ReadableDrawings();
  ASSERT_FALSE(paths.isEmpty());
  // Counts the drawings whose model space really came back packed. If packing silently stopped,
  // both reads would be the same and the comparisons would show nothing; the last check of the
  // test guards against that.
  int packedSome = 0;
  for (const QString& path : paths) {
    SCOPED_TRACE(QDir(CorpusDir()).relativeFilePath(path).toStdString());
    dxf::Database whole;
    dxf::Database packed;
    const FileResult wholeRead = dwg::ReadDwgFile(path, whole);
    const FileResult packedRead = dwg::ReadDwgFile(path, packed, dxf::ModelSpace::kPacked);
    // The two ways of reading must agree even on failure; whether a drawing should read at all is
    // the test above's matter.
    ASSERT_EQ(bool(packedRead), bool(wholeRead));
    EXPECT_EQ(packedRead.objects, wholeRead.objects);
    EXPECT_EQ(packed.ModelEntityCount(), whole.entities.size());
    packedSome += packed.packed.IsEmpty() ? 0 : 1;
    // The writers read packed model space as they read it whole.
    for (const dxf::Version version : {dxf::Version::kR2000, dxf::Version::kR2018}) {
      // Each write gets a counter of its own, so that the kinds left out can be compared as well
      // as the bytes.
      dwg::SkippedKinds skippedPacked;
      dwg::SkippedKinds skippedWhole;
      // Compared inside EXPECT_TRUE so that a mismatch prints the version and not the bytes of two
      // whole drawings.
      EXPECT_TRUE(dwg::WriteDwgData(packed, version, skippedPacked) == dwg::WriteDwgData(whole, version, skippedWhole))
          << dxf::VersionText(version);
      EXPECT_EQ(skippedPacked.counts, skippedWhole.counts);
    }
    EXPECT_TRUE(dxf::WriteDxfData(packed, {dxf::Version::kR2000, false}) ==
                dxf::WriteDxfData(whole, {dxf::Version::kR2000, false}));
    // The entities are gathered aside first, because the visit is still reading the database they
    // then move into. Once the packed store is emptied the database holds them unpacked, and
    // writing it must give the same DXF as the whole read.
    std::vector<dxf::Entity> unpacked;
    dxf::VisitModelEntities(packed, [&](const dxf::Entity& entity) { unpacked.push_back(entity); });
    packed.entities = std::move(unpacked);
    packed.packed = dxf::PackedEntities();
    EXPECT_EQ(dxf::WriteDxfData(packed, {dxf::Version::kR2018, false}),
              dxf::WriteDxfData(whole, {dxf::Version::kR2018, false}));
  }
  EXPECT_GT(packedSome, 0);
}

TEST(DwgCorpus, EntitiesHaveThePropertiesTheirDumpGives) {
  SKIP_WITHOUT_CORPUS();
  QStringList faults;
  int checked = 0;
  for (const QString& path : ReadableDrawings()) {
    // Four characters are cut for ".dwg", which the name filter of ReadableDrawings assures; the
    // dump lies beside its drawing under the same name.
    const QString dump = path.left(path.size() - 4) + QStringLiteral(".txt");
    if (!QFileInfo::exists(dump))
      continue;
    dxf::Database db;
    ASSERT_TRUE(dwg::ReadDwgFile(path, db)) << path.toStdString();
    // Pointers into db's own vectors, valid while db stays unchanged in this pass of the loop.
    // Model space and the layouts are gathered; entities inside block definitions are not.
    std::vector<const dxf::Entity*> all;
    for (const dxf::Entity& e : db.entities)
      all.push_back(&e);
    for (const dxf::LayoutRecord& layout : db.layouts)
      for (const dxf::Entity& e : layout.entities)
        all.push_back(&e);
    for (const Dumped& d : ReadDump(dump)) {
      const KindOfClass* kind = nullptr;
      for (const KindOfClass& k : kKinds)
        if (d.objectName == QLatin1String(k.objectName))
          kind = &k;
      // Classes that kKinds does not list are passed over and do not count as checked.
      if (!kind)
        continue;
      // The entity of that kind whose key point the dump gives, else the only one of its kind.
      const dxf::Entity* match = nullptr;
      int ofKind = 0;
      // The search does not stop at the first hit: when two entities share a key point, the later
      // one is compared with the dump.
      for (const dxf::Entity* e : all) {
        if (e->kind != kind->kind || (kind->type && e->type != QLatin1String(kind->type)))
          continue;
        // Counted before the key is tried, so it is the number of entities of this kind in the
        // drawing, whether they match or not.
        ++ofKind;
        const auto key = kind->keyProperty ? d.values.find(QLatin1String(kind->keyProperty)) : d.values.end();
        // Hatches are found by their pattern name. Of two hatches with the same pattern the later
        // one is taken.
        if (e->kind == EntityKind::kHatch) {
          if (key != d.values.end() && key->second.compare(e->pattern, Qt::CaseInsensitive) == 0)
            match = e;
        } else if (kind->keyProperty && d.values.count(QLatin1String(kind->keyProperty)) != 0 &&
            NearPoint(KeyPoint(*e), Numbers(d.values.at(QLatin1String(kind->keyProperty))),
                      e->kind == EntityKind::kLwPolyline ? 2 : 3))
          match = e;
      }
      // For kinds without a key, such as splines and leaders, the match is certain when the
      // drawing holds just one. With two there is nothing to choose by, so the dumped entity is
      // reported as not found.
      if (!match && ofKind == 1 && !kind->keyProperty)
        for (const dxf::Entity* e : all)
          if (e->kind == kind->kind && (!kind->type || e->type == QLatin1String(kind->type)))
            match = e;
      if (!match) {
        faults << QStringLiteral("%1: no %2 where the dump has it").arg(QFileInfo(path).fileName(), d.objectName);
        continue;
      }
      ++checked;
      const QString fault = Compare(d, *match);
      if (!fault.isEmpty())
        faults << QStringLiteral("%1: %2: %3").arg(QFileInfo(path).fileName(), d.objectName, fault);
    }
  }
  std::cout << "Dumped entities checked: " << checked << '\n';
  // Guards against a pass with little compared, for example when the dumps are gone or their
  // format no longer fits the line pattern.
  EXPECT_GT(checked, 20);
  EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// An absolute tolerance per coordinate, tighter than NearPrinted's, as both sides are values read
// from drawings and not rounded print. It also serves as the predicate for whole lists in
// CompareTwins.
bool Near(const Point3D& a, const Point3D& b) {
  return std::abs(a.x - b.x) <= 1e-6 && std::abs(a.y - b.y) <= 1e-6 && std::abs(a.z - b.z) <= 1e-6;
}

// What differs between the same entity read from the drawing and from its DXF twin.
QString CompareTwins(const dxf::Entity& a, const dxf::Entity& b) {
  // In each "x/y" of the messages the drawing's value comes first and the DXF's second. The list
  // of expected differences in the twins test repeats these messages word for word, so a change of
  // wording or order here must be made there too.
  QStringList faults;
  // Entities of different kinds have little in common, so this is told alone and at once instead
  // of with a row of faults that follow from it.
  if (a.kind != b.kind || a.type.compare(b.type, Qt::CaseInsensitive) != 0)
    return QStringLiteral("%1 against %2").arg(a.type, b.type);
  // Case counts here, unlike for the linetype and the block below.
  if (a.props.layer != b.props.layer)
    faults << QStringLiteral("layer %1/%2").arg(a.props.layer, b.props.layer);
  if (a.props.linetype.compare(b.props.linetype, Qt::CaseInsensitive) != 0)
    faults << QStringLiteral("linetype %1/%2").arg(a.props.linetype, b.props.linetype);
  if (a.props.color != b.props.color)
    faults << QStringLiteral("colour %1/%2").arg(a.props.color).arg(b.props.color);
  if (a.props.lineweight != b.props.lineweight)
    faults << QStringLiteral("lineweight %1/%2").arg(a.props.lineweight).arg(b.props.lineweight);
  if (!Near(a.p0, b.p0))
    faults << QStringLiteral("first point");
  if (a.kind != EntityKind::kMText && !Near(a.p1, b.p1))
    faults << QStringLiteral("second point");
  if (std::abs(a.radius - b.radius) > 1e-6 || std::abs(a.startAngle - b.startAngle) > 1e-6 ||
      std::abs(a.endAngle - b.endAngle) > 1e-6)
    faults << QStringLiteral("radius or angles");
  // The DXF reader trims its values: a dimension's " " (no text) arrives empty.
  if (a.text.trimmed() != b.text.trimmed())
    faults << QStringLiteral("text \"%1\"/\"%2\"").arg(a.text, b.text);
  if (a.block.compare(b.block, Qt::CaseInsensitive) != 0)
    faults << QStringLiteral("block %1/%2").arg(a.block, b.block);
  // With different counts only the counts are told; the loop indexes both lists by one number and
  // would run past the shorter one.
  if (a.vertices.size() != b.vertices.size()) {
    faults << QStringLiteral("%1/%2 vertices").arg(a.vertices.size()).arg(b.vertices.size());
  } else {
    for (size_t i = 0; i < a.vertices.size(); ++i)
      if (!Near(a.vertices[i].point, b.vertices[i].point) || std::abs(a.vertices[i].bulge - b.vertices[i].bulge) > 1e-6)
        faults << QStringLiteral("vertex %1").arg(i);
  }
  if (a.attributes.size() != b.attributes.size()) {
    faults << QStringLiteral("%1/%2 attributes").arg(a.attributes.size()).arg(b.attributes.size());
  } else {
    for (size_t i = 0; i < a.attributes.size(); ++i)
      if (a.attributes[i].tag != b.attributes[i].tag || a.attributes[i].text != b.attributes[i].text ||
          !Near(a.attributes[i].p0, b.attributes[i].p0))
        faults << QStringLiteral("attribute %1").arg(a.attributes[i].tag);
  }
  // Compared for all kinds and not just dimensions: where a kind does not use these points, both
  // sides should hold the same defaults.
  if (!Near(a.point13, b.point13) || !Near(a.point14, b.point14) || !Near(a.point15, b.point15) ||
      !Near(a.point16, b.point16))
    faults << QStringLiteral("definition points");
  if (a.kind == EntityKind::kInsert && (!Near(a.scale, b.scale) || std::abs(a.rotation - b.rotation) > 1e-6))
    faults << QStringLiteral("scale or rotation");
  // The first test settles that both have a clip or neither has. Only because of it may the second
  // look into b.clip after asking for a.clip alone.
  if (bool(a.clip) != bool(b.clip) ||
      (a.clip && (a.clip->enabled != b.clip->enabled || a.clip->boundary.size() != b.clip->boundary.size() ||
                  a.clip->inverseBlock != b.clip->inverseBlock)))
    faults << QStringLiteral("clip");
  if (a.kind == EntityKind::kImage && (!Near(a.scale, b.scale) || !Near(a.majorAxis, b.majorAxis) || a.flags != b.flags))
    faults << QStringLiteral("image size, axes or flags");
  if ((a.kind == EntityKind::kText || a.kind == EntityKind::kMText || a.kind == EntityKind::kAttributeDefinition) &&
      (std::abs(a.height - b.height) > 1e-6 || std::abs(a.rotation - b.rotation) > 1e-6 ||
       a.style.compare(b.style, Qt::CaseInsensitive) != 0 || a.horizontalMode != b.horizontalMode ||
       a.tag != b.tag || a.prompt != b.prompt))
    faults << QStringLiteral("height, rotation, style, alignment, tag or prompt");
  if (a.kind == EntityKind::kEllipse && (!Near(a.majorAxis, b.majorAxis) || std::abs(a.ratio - b.ratio) > 1e-9))
    faults << QStringLiteral("axes");
  // A spline drawn through fit points keeps only those in the drawing; DXF adds its control points.
  const bool fitOnly = a.controlPoints.empty() && !a.fitPoints.empty();
  // For such a spline the control points and knots of the DXF are not held against the drawing;
  // the fit points and the degree decide.
  if (a.kind == EntityKind::kSpline && fitOnly) {
    // Starting from the sizes keeps the loop from indexing b's list when it is shorter, since
    // `same` is tested before each step.
    bool same = a.fitPoints.size() == b.fitPoints.size();
    for (size_t i = 0; same && i < a.fitPoints.size(); ++i)
      same = Near(a.fitPoints[i], b.fitPoints[i]);
    if (!same || a.degree != b.degree)
      faults << QStringLiteral("fit points");
  } else if (a.kind == EntityKind::kSpline && (a.degree != b.degree || a.knots.size() != b.knots.size() ||
                                        a.controlPoints.size() != b.controlPoints.size() ||
                                        a.fitPoints.size() != b.fitPoints.size()))
    faults << QStringLiteral("spline degree or counts %1 %2 %3 / %4 %5 %6")
                  .arg(a.knots.size())
                  .arg(a.controlPoints.size())
                  .arg(a.fitPoints.size())
                  .arg(b.knots.size())
                  .arg(b.controlPoints.size())
                  .arg(b.fitPoints.size());
  // The lists the explodes draw from: a mesh's and a multi-line's, a multi-leader's lines.
  if (a.kind != EntityKind::kSpline) {
    // std::equal in this form takes the second list's length on trust, so the sizes must be
    // compared first. The lambda for points relies on the same order.
    const auto sameNumbers = [](const std::vector<double>& x, const std::vector<double>& y) {
      return x.size() == y.size() &&
             std::equal(x.begin(), x.end(), y.begin(), [](double p, double q) { return std::abs(p - q) <= 1e-6; });
    };
    const auto samePoints = [](const std::vector<Point3D>& x, const std::vector<Point3D>& y) {
      return x.size() == y.size() && std::equal(x.begin(), x.end(), y.begin(), Near);
    };
    if (!sameNumbers(a.knots, b.knots) || !samePoints(a.fitPoints, b.fitPoints) ||
        !samePoints(a.controlPoints, b.controlPoints))
      faults << QStringLiteral("lists %1 %2 %3 / %4 %5 %6")
                    .arg(a.knots.size())
                    .arg(a.fitPoints.size())
                    .arg(a.controlPoints.size())
                    .arg(b.knots.size())
                    .arg(b.fitPoints.size())
                    .arg(b.controlPoints.size());
    // Every kind but the spline is held to these too, so a kind that uses none of the three must
    // leave them at the same defaults in both readers.
    if (a.rows != b.rows || a.columns != b.columns || a.closed != b.closed)
      faults << QStringLiteral("rows, columns or closed %1 %2 %3 / %4 %5 %6")
                    .arg(a.rows)
                    .arg(a.columns)
                    .arg(a.closed)
                    .arg(b.rows)
                    .arg(b.columns)
                    .arg(b.closed);
  }
  if (a.kind == EntityKind::kDimension && a.dimOverrides != b.dimOverrides)
    faults << QStringLiteral("%1/%2 own dimension variables").arg(a.dimOverrides.size()).arg(b.dimOverrides.size());
  if (a.kind == EntityKind::kDimension && (a.flags != b.flags || a.style != b.style ||
                                           std::abs(a.rotation - b.rotation) > 1e-6))
    faults << QStringLiteral("dimension type %1/%2 or style").arg(a.flags).arg(b.flags);
  if (a.kind == EntityKind::kHatch) {
    if (a.pattern != b.pattern || a.solid != b.solid || std::abs(a.patternAngle - b.patternAngle) > 1e-6 ||
        std::abs(a.patternScale - b.patternScale) > 1e-9)
      faults << QStringLiteral("hatch pattern");
    if (a.loops.size() != b.loops.size()) {
      faults << QStringLiteral("%1/%2 hatch paths").arg(a.loops.size()).arg(b.loops.size());
    } else {
      for (size_t i = 0; i < a.loops.size(); ++i) {
        const dxf::HatchLoop& la = a.loops[i];
        const dxf::HatchLoop& lb = b.loops[i];
        // The counts are settled first and `same` is tested at each step, which keeps the indexes
        // inside lb. The bulges are indexed by vertex, so a loop must hold as many bulges as
        // vertices.
        bool same = la.flags == lb.flags && la.vertices.size() == lb.vertices.size() &&
                    la.edges.size() == lb.edges.size();
        for (size_t k = 0; same && k < la.vertices.size(); ++k)
          same = Near(la.vertices[k], lb.vertices[k]) && std::abs(la.bulges[k] - lb.bulges[k]) <= 1e-6;
        for (size_t k = 0; same && k < la.edges.size(); ++k)
          same = la.edges[k].type == lb.edges[k].type && Near(la.edges[k].p0, lb.edges[k].p0) &&
                 Near(la.edges[k].p1, lb.edges[k].p1) && std::abs(la.edges[k].startAngle - lb.edges[k].startAngle) <= 1e-6 &&
                 std::abs(la.edges[k].endAngle - lb.edges[k].endAngle) <= 1e-6;
        if (!same)
          faults << QStringLiteral("hatch path %1").arg(i);
      }
    }
  }
  // Compared when both sides carry viewport data; the case where one of them lacks it is not told.
  if (a.kind == EntityKind::kViewport && a.viewport && b.viewport) {
    const dxf::ViewportData& va = *a.viewport;
    const dxf::ViewportData& vb = *b.viewport;
    // Being on counts from id 2 upwards, so a viewport that is on with id 1 equals one that is off
    // with id 2. The lists of frozen layers must agree in order as well as in content.
    if (!Near(va.center, vb.center) || std::abs(va.width - vb.width) > 1e-6 || std::abs(va.height - vb.height) > 1e-6 ||
        !Near(va.viewCenter, vb.viewCenter) || std::abs(va.viewHeight - vb.viewHeight) > 1e-6 ||
        std::abs(va.twist - vb.twist) > 1e-6 || va.frozenLayers != vb.frozenLayers ||
        (va.IsOn() && va.id >= 2) != (vb.IsOn() && vb.id >= 2))
      faults << QStringLiteral("viewport");
  }
  return faults.join(QStringLiteral(", "));
}

// What differs between two imported objects: their kind, properties, texts and vertices.
QString CompareImported(const CDrawObject& a, const CDrawObject& b) {
  // Objects of different types are not compared further. The type codes go into the message as
  // numbers.
  if (a.GetTypeCode() != b.GetTypeCode())
    return QStringLiteral("type %1/%2").arg(a.GetTypeCode()).arg(b.GetTypeCode());
  quint8 typeA = 0;
  quint8 typeB = 0;
  int colorA = 0, colorB = 0, layerA = 0, layerB = 0, linetypeA = 0, linetypeB = 0, widthA = 0, widthB = 0;
  double heightA = 0.0;
  double heightB = 0.0;
  QString textA1, textA2, textB1, textB2;
  // GetProperties fills its reference arguments, so both objects are asked for everything in one
  // call each and the answers are compared side by side.
  a.GetProperties(typeA, colorA, layerA, linetypeA, widthA, heightA, textA1, textA2);
  b.GetProperties(typeB, colorB, layerB, linetypeB, widthB, heightB, textB1, textB2);
  QStringList faults;
  // These four are plain numbers and are compared exactly. They agree only if both imports number
  // their layers and linetypes alike, which is why the caller gives both the same starting point.
  if (colorA != colorB || layerA != layerB || linetypeA != linetypeB || widthA != widthB)
    faults << QStringLiteral("colour, layer, linetype or width");
  if (std::abs(heightA - heightB) > 1e-6 || textA1 != textB1 || textA2 != textB2)
    faults << QStringLiteral("text \"%1\"/\"%2\"").arg(textA1, textB1);
  if (a.GetVertexCount() != b.GetVertexCount()) {
    faults << QStringLiteral("%1/%2 vertices").arg(a.GetVertexCount()).arg(b.GetVertexCount());
  } else {
    // Ends at the first vertex that differs, unlike CompareTwins, which names each. An object with
    // a shifted tail thus gives one fault, such as "vertex 1", and not a long row. Only x and y
    // are compared.
    for (int v = 0; v < a.GetVertexCount(); ++v) {
      const CFPoint pa = a.Vertex(v);
      const CFPoint pb = b.Vertex(v);
      if (std::abs(pa.x - pb.x) > 1e-6 || std::abs(pa.y - pb.y) > 1e-6) {
        faults << QStringLiteral("vertex %1").arg(v);
        break;
      }
    }
  }
  return faults.join(QStringLiteral(", "));
}

void CompareLists(const QString& where, const std::vector<dxf::Entity>& all, const std::vector<dxf::Entity>& b,
                  QStringList& faults) {
  // Kinds the DXF twin lacks altogether are named once and the rest compared.
  std::vector<dxf::Entity> a;
  QStringList missing;
  // An entity is kept when the DXF has at least one of its type. The arc dimension is kept
  // regardless, because the R13 and R14 twins hold an INSERT in its place: dropping it would make
  // the counts differ, and the lists would not be compared at all.
  for (const dxf::Entity& e : all) {
    if (std::any_of(b.begin(), b.end(), [&e](const dxf::Entity& o) { return o.type == e.type; }) ||
        e.type == QLatin1String("ARC_DIMENSION"))
      a.push_back(e);
    else if (!missing.contains(e.type))
      missing << e.type;
  }
  if (!missing.isEmpty())
    faults << QStringLiteral("%1: the DXF has no %2").arg(where, missing.join(QLatin1Char(',')));
  // The lists are paired by position, so with different counts one extra entity would make each
  // pair after it differ. The counts are told and nothing more.
  if (a.size() != b.size()) {
    faults << QStringLiteral("%1: %2 entities, the DXF %3").arg(where).arg(a.size()).arg(b.size());
    return;
  }
  // The index counts the entities kept above, not those of the drawing. "entity 45" in the
  // expected differences is therefore a place in the list after the missing kinds were taken out.
  for (size_t i = 0; i < a.size(); ++i) {
    const QString fault = CompareTwins(a[i], b[i]);
    if (!fault.isEmpty())
      faults << QStringLiteral("%1, entity %2 (%3): %4").arg(where).arg(i).arg(a[i].type, fault);
  }
}

// Anonymous blocks ("*D4", "*T14") renamed by their number plus shift, with
// the placements and dimensions that name them.
void RenumberAnonymousBlocks(dxf::Database& db, int shift) {
  // The whole name must be a star, one of the four letters and digits. "*D4" with a shift of 1
  // becomes "*D5"; "*Paper_Space0" and a bare "*U" stay as they are.
  static const QRegularExpression kAnonymous(QStringLiteral("^\\*([DTUX])(\\d+)$"), QRegularExpression::CaseInsensitiveOption);
  // Changes the name in place and leaves a name that does not match untouched, so it can be run
  // over each entity, also those that name no block.
  const auto renamed = [shift](QString& name) {
    const auto match = kAnonymous.match(name);
    if (match.hasMatch())
      name = QLatin1Char('*') + match.captured(1) + QString::number(match.captured(2).toInt() + shift);
  };
  const auto walk = [&renamed](std::vector<dxf::Entity>& entities) {
    for (dxf::Entity& e : entities)
      renamed(e.block);
  };
  walk(db.entities);
  for (dxf::LayoutRecord& layout : db.layouts)
    walk(layout.entities);
  // Definitions and the entities that name them must move by the same shift, inside block
  // definitions too, or a placement would name a block that is not there.
  for (dxf::BlockRecord& block : db.blocks) {
    renamed(block.name);
    walk(block.entities);
  }
}

TEST(DwgCorpus, DrawingAndItsDxfTwinGiveTheSameRecordsAndObjects) {
  SKIP_WITHOUT_CORPUS();
  // One context serves all the imports of this test, so its linetype table, and whatever earlier
  // imports put into it, carries over from drawing to drawing.
  TestDrawObjectContext context;
  ScopedDrawObjectContext scope{context};
  LinetypeFileLine continuous;
  continuous.Name = QStringLiteral("CONTINUOUS");
  context.Linetypes().AppendLinetype(continuous);
  QStringList faults;
  int twins = 0;
  for (const QString& path : ReadableDrawings()) {
    const QString dxfPath = path.left(path.size() - 4) + QStringLiteral(".dxf");
    if (!QFileInfo::exists(dxfPath))
      continue;
    // Counted before the DXF is read, so a twin that the DXF reader refuses still counts towards
    // the minimum at the end.
    ++twins;
    // By its folder too: the releases' folders hold drawings of one name.
    const QString name = QDir(CorpusDir()).relativeFilePath(path);
    dxf::Database fromDwg;
    dxf::Database fromDxf;
    ASSERT_TRUE(dwg::ReadDwgFile(path, fromDwg)) << name.toStdString();
    // The writer numbered example_2018's anonymous blocks one up when it saved the DXF.
    if (name == QLatin1String("example_2018.dwg"))
      RenumberAnonymousBlocks(fromDwg, 1);
    // A twin the DXF reader refuses proves nothing about the DWG reader: named, not compared.
    if (const FileResult twin = dxf::ReadDxfFile(dxfPath, fromDxf); !twin) {
      std::cout << "Not compared, the DXF reader refuses " << dxfPath.toStdString() << ": "
                << twin.errors.front().text.toStdString() << '\n';
      // Leaves out everything that follows for this pair, the two imports included.
      continue;
    }
    // The drawing goes first and the DXF second. CompareLists is not symmetric: kinds are excused
    // when the DXF lacks them, not the other way round.
    CompareLists(name + QStringLiteral(" model space"), fromDwg.entities, fromDxf.entities, faults);
    // Layouts are paired by position, which makes sense only with equal counts.
    if (fromDwg.layouts.size() != fromDxf.layouts.size())
      faults << QStringLiteral("%1: %2 layouts, the DXF %3").arg(name).arg(fromDwg.layouts.size()).arg(fromDxf.layouts.size());
    else
      for (size_t i = 0; i < fromDwg.layouts.size(); ++i)
        CompareLists(name + QStringLiteral(" layout ") + fromDwg.layouts[i].name, fromDwg.layouts[i].entities,
                     fromDxf.layouts[i].entities, faults);
    // Goes through the DXF's blocks and looks each up in the drawing. A block that the drawing
    // alone holds is not reported; the loops over layers, linetypes and styles below work the same
    // way.
    for (const dxf::BlockRecord& block : fromDxf.blocks) {
      // The layouts' blocks are numbered by the writer: their entities are compared by layout.
      if (block.name.startsWith(QLatin1String("*Paper_Space"), Qt::CaseInsensitive))
        continue;
      const dxf::BlockRecord* mine = fromDwg.FindBlock(block.name);
      if (!mine)
        faults << QStringLiteral("%1: no block %2").arg(name, block.name);
      else
        CompareLists(name + QStringLiteral(" block ") + block.name, mine->entities, block.entities, faults);
    }
    for (const dxf::LayerRecord& layer : fromDxf.layers) {
      const dxf::LayerRecord* mine = fromDwg.FindLayer(layer.name);
      if (!mine)
        faults << QStringLiteral("%1: no layer %2").arg(name, layer.name);
      else if (mine->color != layer.color || mine->off != layer.off || mine->frozen != layer.frozen ||
               mine->locked != layer.locked || mine->lineweight != layer.lineweight ||
               mine->linetype.compare(layer.linetype, Qt::CaseInsensitive) != 0)
        faults << QStringLiteral("%1: layer %2 differs").arg(name, layer.name);
    }
    // For linetypes the number of dashes is compared, not their lengths.
    for (const dxf::LinetypeRecord& linetype : fromDxf.linetypes) {
      const dxf::LinetypeRecord* mine = fromDwg.FindLinetype(linetype.name);
      if (!mine || mine->dashes.size() != linetype.dashes.size())
        faults << QStringLiteral("%1: linetype %2 differs").arg(name, linetype.name);
    }
    for (const dxf::TextStyleRecord& style : fromDxf.textStyles) {
      const dxf::TextStyleRecord* mine = fromDwg.FindTextStyle(style.name);
      if (!mine || mine->fontFile.compare(style.fontFile, Qt::CaseInsensitive) != 0 || mine->typeface != style.typeface)
        faults << QStringLiteral("%1: text style %2 differs").arg(name, style.name);
    }
    // Compares a chosen set of the style's variables. A difference in another variable passes
    // unnoticed here.
    for (const dxf::DimStyleRecord& style : fromDxf.dimStyles) {
      const dxf::DimStyleRecord* mine = fromDwg.FindDimStyle(style.name);
      if (!mine || std::abs(mine->arrowSize - style.arrowSize) > 1e-9 ||
          std::abs(mine->textHeight - style.textHeight) > 1e-9 || mine->decimals != style.decimals ||
          mine->textAbove != style.textAbove || mine->textStyle.compare(style.textStyle, Qt::CaseInsensitive) != 0 ||
          mine->arrowBlock.compare(style.arrowBlock, Qt::CaseInsensitive) != 0)
        faults << QStringLiteral("%1: dimension style %2 differs").arg(name, style.name);
    }
    const dxf::Header& ha = fromDwg.header;
    const dxf::Header& hb = fromDxf.header;
    // The extents are left out: the writer measures them anew for its DXF.
    QStringList differ;
    // Collects the names of what differs, so a drawing gives one line for its whole header however
    // many variables disagree.
    const auto check = [&differ](bool same, const char* what) {
      if (!same)
        differ << QLatin1String(what);
    };
    check(Near(ha.insertionBase, hb.insertionBase), "insertion base");
    check(ha.pointMode == hb.pointMode && std::abs(ha.pointSize - hb.pointSize) <= 1e-9, "point style");
    check(ha.insertionUnits == hb.insertionUnits, "insertion units");
    check(std::abs(ha.linetypeScale - hb.linetypeScale) <= 1e-9, "linetype scale");
    check(ha.lengthUnits == hb.lengthUnits && ha.lengthPrecision == hb.lengthPrecision, "length units");
    check(ha.currentLayer == hb.currentLayer, "current layer");
    check(ha.codePage.compare(hb.codePage, Qt::CaseInsensitive) == 0, "code page");
    check(ha.version == hb.version, "version");
    check(std::abs(ha.dimVariables.arrowSize - hb.dimVariables.arrowSize) <= 1e-9 &&
              std::abs(ha.dimVariables.textHeight - hb.dimVariables.textHeight) <= 1e-9 &&
              ha.dimVariables.decimals == hb.dimVariables.decimals,
          "dimension variables");
    if (!differ.isEmpty())
      faults << QStringLiteral("%1: header variables differ: %2").arg(name, differ.join(QStringLiteral(", ")));
    // The conversion makes the same program objects of both.
    const auto import = [&context](const QString& file, ForeignDrawingContent& content) {
      CLayerTable layers;
      return ImportDWGDrawing(file, layers, context.Linetypes(), DWGImportOptions(), content);
    };
    ForeignDrawingContent a;
    ForeignDrawingContent b;
    ASSERT_TRUE(import(path, a)) << name.toStdString();
    ASSERT_TRUE(import(dxfPath, b)) << name.toStdString();
    // Objects are paired by position below, so the counts and the layout names must agree first;
    // otherwise one line with all three numbers of each side is told instead.
    if (a.objects.GetSize() != b.objects.GetSize() || a.definitions.GetSize() != b.definitions.GetSize() ||
        a.layoutNames != b.layoutNames) {
      faults << QStringLiteral("%1: imported %2 objects, %3 definitions, layouts %4; the DXF %5, %6, %7")
                    .arg(name)
                    .arg(a.objects.GetSize())
                    .arg(a.definitions.GetSize())
                    .arg(a.layoutNames.join(QLatin1Char(',')))
                    .arg(b.objects.GetSize())
                    .arg(b.definitions.GetSize())
                    .arg(b.layoutNames.join(QLatin1Char(',')));
    } else {
      for (qsizetype i = 0; i < a.objects.GetSize(); ++i) {
        const QString fault = CompareImported(*a.objects[i], *b.objects[i]);
        if (!fault.isEmpty())
          faults << QStringLiteral("%1: imported object %2: %3").arg(name).arg(i).arg(fault);
      }
    }
  }
  // Every difference left, and why. What the writing program changed when it
  // saved the R13 and R14 twins, which cannot hold these kinds: a light left
  // out, an arc dimension placed as an anonymous block; anonymous blocks
  // renumbered and model space named "*U"; the variables of a later style that
  // R13 and R14 styles cannot hold set on the dimension itself.
  const QStringList expected = {
      // From R2010 on a leader's hook line is kept out of the leader's points;
      // the DXF writes it as a vertex of its own.
      QStringLiteral("2010/Leader.dwg model space, entity 10 (LEADER): 4/5 vertices"),
      QStringLiteral("2010/Leader.dwg: imported object 12: 4/5 vertices"),  // after its five images
      // gh209_1.dwg stores code page number 34 where its DXF names ANSI_1252.
      QStringLiteral("2010/gh209_1.dwg: header variables differ: code page"),
      // A helix's spline as the drawing stores it (52 control points) and as
      // the writer fits it anew for the DXF (44): the same helix, other knots.
      QStringLiteral("2007/Helix.dwg model space, entity 0 (HELIX): spline degree or counts 56 52 0 / 48 44 0"),
      QStringLiteral("2007/Helix.dwg: imported object 0: 53/45 vertices"),
      // A ray is cut at the drawing's extents; the writer measured them anew for the DXF.
      QStringLiteral("TS1.dwg: imported object 55: vertex 1"),
      // The DXF reader takes a section plane's indicator colour (its 62 inside
      // AcDbSection) for the entity's own; the kind is not drawn.
      QStringLiteral("2018/LiveSection1.dwg model space, entity 2 (SECTIONOBJECT): colour 256/9"),
      // The writer's DXF puts an R2018 leader on a layer "0 @ 1" of its own
      // making: the drawing holds one layer, "0", and the leader names it.
      QStringLiteral("2018/Leader.dwg model space, entity 0 (LEADER): layer 0/0 @ 1"),
      QStringLiteral("2018/Leader.dwg: no layer 0 @ 1"),
      QStringLiteral("2018/Leader.dwg: imported object 0: colour, layer, linetype or width"),
      QStringLiteral("example_r13.dwg model space: the DXF has no LIGHT"),
      QStringLiteral("example_r13.dwg model space, entity 30 (INSERT): block *X15/*X17"),
      QStringLiteral("example_r13.dwg model space, entity 45 (ARC_DIMENSION): ARC_DIMENSION against INSERT"),
      QStringLiteral("example_r13.dwg model space, entity 50 (DIMENSION): 0/2 own dimension variables"),
      QStringLiteral("example_r13.dwg: no block *X17"),
      QStringLiteral("example_r13.dwg: no block *X18"),
      QStringLiteral("example_r14.dwg model space: the DXF has no LIGHT"),
      QStringLiteral("example_r14.dwg model space, entity 45 (ARC_DIMENSION): ARC_DIMENSION against INSERT"),
      QStringLiteral("example_r14.dwg model space, entity 50 (DIMENSION): 1/3 own dimension variables"),
      QStringLiteral("example_r14.dwg: no block *U"),
      QStringLiteral("example_r14.dwg: no block *X15"),
  };
  // Printed even when the test passes, so that the known differences stay in sight in the log.
  if (!faults.isEmpty())
    std::cout << "Differences the twins' writer made:\n" << faults.join(QLatin1Char('\n')).toStdString() << '\n';
  // The gaps of a kind hold for the same drawing in every release's folder.
  static const QRegularExpression kRelease(QStringLiteral("^(?:\\d{4}/|(example_)20\\d\\d)"));
  // Takes the fault by value, since it cuts the copy and the caller still needs the whole text.
  const auto unfoldered = [](QString fault) {
    const auto match = kRelease.match(fault);
    if (match.hasMatch())
      fault.replace(0, match.capturedLength(), match.captured(1).isEmpty() ? QString() : QStringLiteral("example_2000"));
    return fault;
  };
  // The arc dimension drawn from its picture (seven objects), where the R13
  // and R14 twins place that picture whole: six objects more, and the
  // twin's one definition more, the picture it places. How many objects both
  // have besides changes with the hatch patterns that earlier imports added
  // to the library.
  static const QRegularExpression kCounts(
      QStringLiteral("^example_r1[34]\\.dwg: imported (\\d+) objects, (\\d+) definitions, layouts ; the DXF (\\d+), (\\d+), $"));
  int arcPictures = 0;
  // With 106 objects and 20 definitions against the DXF's 100 and 21, both tests hold: 106 = 100 +
  // 6 and 20 + 1 = 21. Other numbers make the line an ordinary fault. It also counts its hits, so
  // it must be asked once per fault.
  const auto arcPictureCount = [&arcPictures](const QString& fault) {
    const auto match = kCounts.match(fault);
    const bool arcPicture = match.hasMatch() && match.captured(1).toInt() == match.captured(3).toInt() + 6 &&
                            match.captured(2).toInt() + 1 == match.captured(4).toInt();
    arcPictures += arcPicture ? 1 : 0;
    return arcPicture;
  };
  QStringList unexpected;
  // Starts as the full list and loses each entry that turns up. What is left at the end no longer
  // occurs, and the test fails until the entry is removed.
  QStringList stale = expected;
  for (const QString& fault : faults) {
    if (arcPictureCount(fault))
      continue;
    // A fault may be listed with its folder or without, so both spellings are looked up and both
    // are struck from the stale list.
    if (expected.contains(fault) || expected.contains(unfoldered(fault))) {
      stale.removeAll(fault);
      stale.removeAll(unfoldered(fault));
    } else {
      unexpected << fault;
    }
  }
  std::cout << "Twins compared: " << twins << '\n';
  EXPECT_GT(twins, 3);
  EXPECT_TRUE(unexpected.isEmpty()) << unexpected.join(QLatin1Char('\n')).toStdString();
  // A difference mended leaves the list.
  EXPECT_TRUE(stale.isEmpty()) << "no longer found: " << stale.join(QLatin1Char('\n')).toStdString();
  // One for the R13 twin and one for the R14 twin. Fewer means that the difference has gone or
  // changed its numbers.
  EXPECT_EQ(arcPictures, 2);
}

TEST(DwgCorpus, AnR14ViewportTakesItsViewFromItsExtendedData) {
  SKIP_WITHOUT_CORPUS();
  // The same drawing saved as R14 and as R2000: R2000 stores the view in the
  // viewport itself, R14 in its "MVIEW" data.
  dxf::Database r14;
  dxf::Database r2000;
  ASSERT_TRUE(dwg::ReadDwgFile(CorpusDir() + QStringLiteral("/example_r14.dwg"), r14));
  ASSERT_TRUE(dwg::ReadDwgFile(CorpusDir() + QStringLiteral("/example_2000.dwg"), r2000));
  ASSERT_FALSE(r14.layouts.empty());
  ASSERT_FALSE(r2000.layouts.empty());
  // Answers the first viewport of the layout that carries data, or null. The pointer leads into
  // the database, which must outlive it; both databases live to the end of the test.
  const auto viewportOf = [](const dxf::LayoutRecord& layout) -> const dxf::ViewportData* {
    for (const dxf::Entity& e : layout.entities)
      if (e.kind == EntityKind::kViewport && e.viewport)
        return e.viewport.get();
    return nullptr;
  };
  const dxf::ViewportData* a = viewportOf(r14.layouts.front());
  const dxf::ViewportData* b = viewportOf(r2000.layouts.front());
  // Both must be found before the checks below look through the pointers.
  ASSERT_TRUE(a && b);
  // Asked before the comparison, because two heights left at zero would agree as well and prove
  // nothing.
  EXPECT_GT(a->viewHeight, 0.0);
  EXPECT_NEAR(a->viewHeight, b->viewHeight, 1e-9);
  EXPECT_NEAR(a->viewCenter.x, b->viewCenter.x, 1e-9);
  EXPECT_NEAR(a->viewCenter.y, b->viewCenter.y, 1e-9);
  EXPECT_NEAR(a->twist, b->twist, 1e-9);
  EXPECT_TRUE(Near(a->viewDirection, b->viewDirection));
}

TEST(DwgCorpus, AHatchCarriesItsPatternLines) {
  SKIP_WITHOUT_CORPUS();
  dxf::Database db;
  ASSERT_TRUE(dwg::ReadDwgFile(CorpusDir() + QStringLiteral("/2000/TS1.dwg"), db));
  const auto hatch = std::find_if(db.entities.begin(), db.entities.end(), [](const dxf::Entity& e) {
    return e.kind == EntityKind::kHatch && e.pattern == QLatin1String("ANSI31");
  });
  // Stops the test before the iterator is used, as the end of the vector may not be looked into.
  ASSERT_NE(hatch, db.entities.end());
  // ANSI31 is one family of lines at 45 degrees, 0.125 apart, at scale 1.
  ASSERT_EQ(hatch->patternLines.size(), 1u);
  // The assertion on the size comes first because front() of an empty vector is undefined.
  const dxf::HatchPatternLine& line = hatch->patternLines.front();
  EXPECT_NEAR(line.angle, 45.0, 1e-9);
  // The offset is a vector from one line to the next, so its length is the spacing whichever way
  // it points. At 45 degrees that is about 0.0884 in x and in y, and the hypotenuse of the two is
  // 0.125.
  EXPECT_NEAR(std::hypot(line.offset.x, line.offset.y), 0.125, 1e-9);
  EXPECT_TRUE(line.dashes.empty());
}

TEST(DwgCorpus, TheImportReadsKnownContainersAndRefusesTheOthersAsBefore) {
  SKIP_WITHOUT_CORPUS();
  TestDrawObjectContext context;
  ScopedDrawObjectContext scope{context};
  struct Case {
    const char* file;
    bool read;
  };
  const Case cases[] = {{"example_2000.dwg", true}, {"example_r14.dwg", true}, {"example_2004.dwg", true}, {"example_2007.dwg", true}, {"example_2018.dwg", true},
                        {"r12/../r11/entities-2d.dwg", false}};
  for (const Case& c : cases) {
    const QString path = CorpusDir() + QLatin1Char('/') + QLatin1String(c.file);
    // A missing example is passed over without a word, so this list tests those files that the
    // corpus in use holds.
    if (!QFileInfo::exists(path))
      continue;
    // New tables and content for each file, so that nothing from one import can satisfy the checks
    // of the next.
    CLayerTable layers;
    ForeignDrawingContent content;
    const FileResult result = ImportDWGDrawing(path, layers, context.Linetypes(), DWGImportOptions(), content);
    EXPECT_EQ(bool(result), c.read) << c.file;
    if (c.read) {
      EXPECT_GT(content.objects.GetSize(), 0) << c.file;
      EXPECT_TRUE(content.report.contains(QLatin1String("is Version: AC10"))) << c.file;
    } else {
      // An assertion, since front() on the next line needs at least one error.
      ASSERT_FALSE(result.errors.empty());
      // The message is compared whole, and it repeats the path as it was given: the "r12/.." in
      // the case above must come back unchanged.
      EXPECT_EQ(
          result.errors.front().text,
          QStringLiteral("%1 was not loaded: the file is a DWG drawing of R11/R12 (AC1009); DWG drawings of "
                         "R13 to R2018 are read.")
              .arg(path));
    }
  }
  // Every drawing of a release before R13 is refused with its release named, none as no DWG drawing.
  int older = 0;
  for (const char* folder : {"r1.4", "r2.10", "r2.6", "r9", "r10", "r11", "r12"}) {
    const QDir dir(CorpusDir() + QLatin1Char('/') + QLatin1String(folder));
    for (const QString& name : dir.entryList({QStringLiteral("*.dwg")}, QDir::Files)) {
      const QString path = dir.filePath(name);
      QFile file(path);
      ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
      // Read from the file itself and then looked for in the message, so the refusal must name the
      // version that the drawing really carries.
      const QString version = QString::fromLatin1(file.read(6));
      CLayerTable layers;
      ForeignDrawingContent content;
      const FileResult result =
          ImportDWGDrawing(path, layers, context.Linetypes(), DWGImportOptions(), content);
      ASSERT_FALSE(result) << path.toStdString();
      const QString text = result.errors.front().text;
      // Checked in two parts because the release's name stands between them and differs from
      // folder to folder.
      EXPECT_TRUE(text.contains(QStringLiteral("the file is a DWG drawing of ")) &&
                  text.contains(QStringLiteral("(%1); DWG drawings of R13 to R2018 are read.").arg(version)))
          << text.toStdString();
      ++older;
    }
  }
  // A folder that is not there lists no files and raises no error, so the count makes sure that
  // old drawings were in fact tried.
  EXPECT_GE(older, 10) << "the corpus holds drawings of R1.4 to R12";
  // A drawing that is not there says so, not that its kind cannot be read.
  CLayerTable layers;
  ForeignDrawingContent content;
  const FileResult missing = ImportDWGDrawing(CorpusDir() + QStringLiteral("/none.dwg"), layers, context.Linetypes(),
                                              DWGImportOptions(), content);
  ASSERT_FALSE(missing);
  EXPECT_TRUE(missing.errors.front().text.startsWith(QLatin1String("Unable to open"))) << missing.errors.front().text.toStdString();
}

// A copy of an R13 to R2000 drawing whose first dictionary cannot be read:
// its bytes after the type made all ones and its check made to match, so that
// the reader leaves it out and says so.
QByteArray WithAnUnreadableDictionary(const QByteArray& file) {
  // The container gives the objects and the map gives each one's place. The first dictionary is
  // then spoiled in a copy of the file. Offsets found in sections.objects are used on the file's
  // own bytes, so the two must count from the same first byte.
  dwg::Sections sections;
  dwg::ReadR13Container(file, sections);
  for (const dwg::ObjectPlace& place : dwg::ReadObjectMap(sections)) {
    // Places are in bytes and the bit reader counts in bits, hence the factor of 8 here and the
    // division by 8 below.
    dwg::BitReader r(sections.objects, place.offset * 8);
    const qint64 size = r.MS();
    // The object's size covers the bytes from here on, after the size field itself. It is a
    // modular short, so this lies two or more bytes past place.offset.
    const qint64 start = r.Position() / 8;
    if (r.OT(sections.version) != 42)
      continue;
    QByteArray copy = file;
    // With an object at byte 100, a size field of two bytes and a size of 60, start is 102, the
    // check stands at bytes 162 and 163, and the bytes 105 to 161 are overwritten.
    const qsizetype crcAt = qsizetype(start + size);
    // The first three bytes stay because the type lies in them: a bit short takes at most 18 bits.
    // The reader can then still tell that it was an object of type 42 it left out.
    for (qsizetype i = qsizetype(start) + 3; i < crcAt; ++i)
      copy[i] = char(0xFF);
    // Taken after the bytes were overwritten, and from the size field on, not from the type. Both
    // the range and the seed have to be those the reader uses, or the object would be refused for
    // its check instead of its content.
    const std::uint16_t crc =
        dwg::Crc8(QByteArrayView(copy.constData() + place.offset, crcAt - qsizetype(place.offset)), 0xC0C1);
    // The low byte goes first.
    copy[crcAt] = char(crc & 0xFF);
    copy[crcAt + 1] = char(crc >> 8);
    return copy;
  }
  // No dictionary was found; the caller must test for the empty array before it writes the copy.
  return {};
}

// What the reader leaves out of a drawing is told in the one import report,
// not as a message of its own after it.
TEST(DwgCorpus, WhatTheReaderLeftOutIsInTheImportReport) {
  SKIP_WITHOUT_CORPUS();
  TestDrawObjectContext context;
  ScopedDrawObjectContext scope{context};
  QFile original(CorpusDir() + QStringLiteral("/example_2000.dwg"));
  ASSERT_TRUE(original.open(QIODevice::ReadOnly));
  const QByteArray damaged = WithAnUnreadableDictionary(original.readAll());
  ASSERT_FALSE(damaged.isEmpty());
  // The folder and the damaged copy in it are removed when this goes out of scope, so it has to
  // live until the last read.
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString path = folder.filePath(QStringLiteral("left-out.dwg"));
  {
    // The braces close the file before it is read: what QFile still holds in its buffer reaches
    // the disk when it is destroyed.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(damaged);
  }
  dxf::Database db;
  const FileResult read = dwg::ReadDwgFile(path, db);
  ASSERT_TRUE(read);
  // Exactly one, which also shows that the damage stayed within the one dictionary and the rest of
  // the drawing was still read.
  ASSERT_EQ(read.warnings.size(), 1u);
  EXPECT_EQ(read.warnings.front().text, QStringLiteral("1 objects of type 42 could not be read and were left out."));
  CLayerTable layers;
  ForeignDrawingContent content;
  const FileResult imported = ImportDWGDrawing(path, layers, context.Linetypes(), DWGImportOptions(), content);
  ASSERT_TRUE(imported);
  // The direct read gives the warning as a message, while the import must have moved it into the
  // report. Without this check the user could be told the same thing twice.
  EXPECT_TRUE(imported.warnings.empty());
  EXPECT_TRUE(content.report.contains(read.warnings.front().text)) << content.report.toStdString();
}

}  // namespace dwg_corpus_test

