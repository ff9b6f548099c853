// The DWG reader on the corpus of drawings the most common writing program
// made: every R13 to R2000 drawing reads, its entities carry the properties
// that program dumped, and the drawing and its DXF twin give the same records.
#include "entities/CLayerTable.h"
#include "entities/CLinetypeMgr.h"
#include "entities/DrawObjectContext.h"
#include "entities/LinetypeFileLine.h"
#include "formats/DWGImport.h"
#include "formats/database/DxfReader.h"
#include "formats/dwg/DwgReader.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cmath>
#include <iostream>
#include <map>

namespace dwg_corpus_test {

using dxf::EntityKind;

QString CorpusDir() {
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

QByteArray VersionOf(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return {};
  return file.read(6);
}

// The corpus drawings whose container this reader knows.
QStringList ReadableDrawings() {
  QStringList paths;
  QDirIterator it(CorpusDir(), {QStringLiteral("*.dwg")}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    if (dwg::CanReadContainer(VersionOf(path)))
      paths.append(path);
  }
  paths.sort();
  return paths;
}

#define SKIP_WITHOUT_CORPUS()                                                           \
  if (CorpusDir().isEmpty())                                                            \
  GTEST_SKIP() << "The DWG corpus (../shared/corpus/dwg beside the repository's folder) " \
                  "is absent."

// One entity of the writing program's dump: its class and its properties as text.
struct Dumped {
  QString objectName;
  std::map<QString, QString> values;
};

std::vector<Dumped> ReadDump(const QString& path) {
  QFile file(path);
  std::vector<Dumped> dumped;
  if (!file.open(QIODevice::ReadOnly))
    return dumped;
  static const QRegularExpression kLine(QStringLiteral("^;\\s+(\\w+)(?: \\(RO\\))? = (.*)$"));
  for (const QString& raw : QString::fromLatin1(file.readAll()).split(QLatin1Char('\n'))) {
    const QString text = raw.trimmed();
    if (text.startsWith(QLatin1String("<DwgEntity"))) {
      dumped.emplace_back();
      continue;
    }
    const auto match = kLine.match(text);
    if (!match.hasMatch() || dumped.empty())
      continue;
    QString value = match.captured(2).trimmed();
    if (value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
      value = value.mid(1, value.size() - 2);
    if (match.captured(1) == QLatin1String("ObjectName"))
      dumped.back().objectName = value;
    else
      dumped.back().values[match.captured(1)] = value;
  }
  return dumped;
}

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
  return std::abs(stored - printed) <= 5e-6 * std::max(1.0, std::abs(printed)) + 1e-9;
}

// The first point of a printed list of two or three coordinates each.
bool NearPoint(const Point3D& p, const std::vector<double>& printed, size_t stride = 3) {
  return printed.size() >= 2 && NearPrinted(p.x, printed[0]) && NearPrinted(p.y, printed[1]) &&
         (stride < 3 || printed.size() < 3 || NearPrinted(p.z, printed[2]));
}

// The kind a dumped class is read as, and the property that finds its entity.
struct KindOfClass {
  const char* objectName;
  EntityKind kind;
  const char* keyProperty;
  const char* type = nullptr;  // where one kind holds several stored types
};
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
};

Point3D KeyPoint(const dxf::Entity& e) {
  if (e.kind == EntityKind::kLwPolyline || e.kind == EntityKind::kPolyline)
    return e.vertices.empty() ? Point3D{} : e.vertices.front().point;
  return e.p0;
}

// What differs between a dumped entity and the entity read; empty when none.
QString Compare(const Dumped& d, const dxf::Entity& e) {
  QStringList faults;
  const auto has = [&](const char* key) { return d.values.count(QLatin1String(key)) != 0; };
  const auto value = [&](const char* key) { return d.values.at(QLatin1String(key)); };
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
  if (e.kind == EntityKind::kArc && has("StartAngle") &&
      !NearPrinted(e.startAngle * M_PI / 180.0, value("StartAngle").toDouble()))
    faults << QStringLiteral("start angle");
  if (e.kind == EntityKind::kEllipse && has("RadiusRatio") && !NearPrinted(e.ratio, value("RadiusRatio").toDouble()))
    faults << QStringLiteral("ratio");
  if (e.kind == EntityKind::kEllipse && has("MajorAxis") && !NearPoint(e.majorAxis, Numbers(value("MajorAxis"))))
    faults << QStringLiteral("major axis");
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
  if ((e.kind == EntityKind::kLwPolyline || e.kind == EntityKind::kPolyline) && has("Coordinates")) {
    const std::vector<double> numbers = Numbers(value("Coordinates"));
    const size_t stride = e.kind == EntityKind::kLwPolyline ? 2 : 3;
    for (size_t i = 0; i + stride <= numbers.size() && i / stride < e.vertices.size(); i += stride) {
      const std::vector<double> point(numbers.begin() + qsizetype(i), numbers.begin() + qsizetype(i + stride));
      if (!NearPoint(e.vertices[i / stride].point, point, stride))
        faults << QStringLiteral("vertex %1").arg(i / stride);
    }
  }
  return faults.join(QStringLiteral(", "));
}

TEST(DwgCorpus, EveryR13ToR2000DrawingReads) {
  SKIP_WITHOUT_CORPUS();
  const QStringList paths = ReadableDrawings();
  ASSERT_FALSE(paths.isEmpty());
  QStringList failed;
  for (const QString& path : paths) {
    dxf::Database db;
    const FileResult result = dwg::ReadDwgFile(path, db);
    if (!result)
      failed << path + QStringLiteral(": ") + result.errors.front().text;
    else if (db.entities.empty() && db.layouts.empty())
      failed << path + QStringLiteral(": no entities");
    else if (db.layers.empty() || db.blocks.size() < 2)
      failed << path + QStringLiteral(": no layers or no model and paper space");
  }
  EXPECT_TRUE(failed.isEmpty()) << failed.join(QLatin1Char('\n')).toStdString();
}

TEST(DwgCorpus, EntitiesHaveThePropertiesTheirDumpGives) {
  SKIP_WITHOUT_CORPUS();
  QStringList faults;
  int checked = 0;
  for (const QString& path : ReadableDrawings()) {
    const QString dump = path.left(path.size() - 4) + QStringLiteral(".txt");
    if (!QFileInfo::exists(dump))
      continue;
    dxf::Database db;
    ASSERT_TRUE(dwg::ReadDwgFile(path, db)) << path.toStdString();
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
      if (!kind)
        continue;
      // The entity of that kind whose key point the dump gives, else the only one of its kind.
      const dxf::Entity* match = nullptr;
      int ofKind = 0;
      for (const dxf::Entity* e : all) {
        if (e->kind != kind->kind || (kind->type && e->type != QLatin1String(kind->type)))
          continue;
        ++ofKind;
        const auto key = kind->keyProperty ? d.values.find(QLatin1String(kind->keyProperty)) : d.values.end();
        if (e->kind == EntityKind::kHatch) {
          if (key != d.values.end() && key->second.compare(e->pattern, Qt::CaseInsensitive) == 0)
            match = e;
        } else if (kind->keyProperty && d.values.count(QLatin1String(kind->keyProperty)) != 0 &&
            NearPoint(KeyPoint(*e), Numbers(d.values.at(QLatin1String(kind->keyProperty))),
                      e->kind == EntityKind::kLwPolyline ? 2 : 3))
          match = e;
      }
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
  EXPECT_GT(checked, 20);
  EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

bool Near(const Point3D& a, const Point3D& b) {
  return std::abs(a.x - b.x) <= 1e-6 && std::abs(a.y - b.y) <= 1e-6 && std::abs(a.z - b.z) <= 1e-6;
}

// What differs between the same entity read from the drawing and from its DXF twin.
QString CompareTwins(const dxf::Entity& a, const dxf::Entity& b) {
  QStringList faults;
  if (a.kind != b.kind || a.type.compare(b.type, Qt::CaseInsensitive) != 0)
    return QStringLiteral("%1 against %2").arg(a.type, b.type);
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
  if (a.vertices.size() != b.vertices.size()) {
    faults << QStringLiteral("%1/%2 vertices").arg(a.vertices.size()).arg(b.vertices.size());
  } else {
    for (size_t i = 0; i < a.vertices.size(); ++i)
      if (!Near(a.vertices[i].point, b.vertices[i].point) || std::abs(a.vertices[i].bulge - b.vertices[i].bulge) > 1e-6)
        faults << QStringLiteral("vertex %1").arg(i);
  }
  if (a.attributes.size() != b.attributes.size())
    faults << QStringLiteral("%1/%2 attributes").arg(a.attributes.size()).arg(b.attributes.size());
  if (a.loops.size() != b.loops.size())
    faults << QStringLiteral("%1/%2 hatch paths").arg(a.loops.size()).arg(b.loops.size());
  return faults.join(QStringLiteral(", "));
}

void CompareLists(const QString& where, const std::vector<dxf::Entity>& a, const std::vector<dxf::Entity>& b,
                  QStringList& faults) {
  if (a.size() != b.size()) {
    faults << QStringLiteral("%1: %2 entities, the DXF %3").arg(where).arg(a.size()).arg(b.size());
    return;
  }
  for (size_t i = 0; i < a.size(); ++i) {
    const QString fault = CompareTwins(a[i], b[i]);
    if (!fault.isEmpty())
      faults << QStringLiteral("%1, entity %2 (%3): %4").arg(where).arg(i).arg(a[i].type, fault);
  }
}

TEST(DwgCorpus, DrawingAndItsDxfTwinGiveTheSameRecordsAndObjects) {
  SKIP_WITHOUT_CORPUS();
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
    ++twins;
    const QString name = QFileInfo(path).fileName();
    dxf::Database fromDwg;
    dxf::Database fromDxf;
    ASSERT_TRUE(dwg::ReadDwgFile(path, fromDwg)) << name.toStdString();
    // A twin the DXF reader refuses proves nothing about the DWG reader: named, not compared.
    if (const FileResult twin = dxf::ReadDxfFile(dxfPath, fromDxf); !twin) {
      std::cout << "Not compared, the DXF reader refuses " << dxfPath.toStdString() << ": "
                << twin.errors.front().text.toStdString() << '\n';
      continue;
    }
    CompareLists(name + QStringLiteral(" model space"), fromDwg.entities, fromDxf.entities, faults);
    if (fromDwg.layouts.size() != fromDxf.layouts.size())
      faults << QStringLiteral("%1: %2 layouts, the DXF %3").arg(name).arg(fromDwg.layouts.size()).arg(fromDxf.layouts.size());
    else
      for (size_t i = 0; i < fromDwg.layouts.size(); ++i)
        CompareLists(name + QStringLiteral(" layout ") + fromDwg.layouts[i].name, fromDwg.layouts[i].entities,
                     fromDxf.layouts[i].entities, faults);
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
    for (const dxf::LayerRecord& layer : fromDxf.layers)
      if (!fromDwg.FindLayer(layer.name))
        faults << QStringLiteral("%1: no layer %2").arg(name, layer.name);
    // The conversion makes the same program objects of both.
    const auto import = [&context](const QString& file, ForeignDrawingContent& content) {
      CLayerTable layers;
      return ImportDWGDrawing(file, layers, context.Linetypes(), DWGImportOptions(), content);
    };
    ForeignDrawingContent a;
    ForeignDrawingContent b;
    ASSERT_TRUE(import(path, a)) << name.toStdString();
    ASSERT_TRUE(import(dxfPath, b)) << name.toStdString();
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
      for (qsizetype i = 0; i < a.objects.GetSize(); ++i)
        if (a.objects[i]->GetTypeCode() != b.objects[i]->GetTypeCode())
          faults << QStringLiteral("%1: imported object %2 differs in type").arg(name).arg(i);
    }
  }
  // What the writing program changed when it saved the R13 and R14 twins, which
  // cannot hold these kinds: a light left out, an arc dimension placed as an
  // anonymous block, a multileader kept as a proxy; model space is "*U" there.
  const QStringList expected = {
      QStringLiteral("example_r13.dwg model space: 68 entities, the DXF 67"),
      QStringLiteral("example_r13.dwg: no block *X17"),
      QStringLiteral("example_r13.dwg: no block *X18"),
      QStringLiteral("example_r13.dwg: imported 74 objects, 2 definitions, layouts ; the DXF 75, 2, "),
      QStringLiteral("example_r14.dwg model space: 68 entities, the DXF 67"),
      QStringLiteral("example_r14.dwg: no block *U"),
      QStringLiteral("example_r14.dwg: no block *X15"),
      QStringLiteral("example_r14.dwg: imported 72 objects, 2 definitions, layouts ; the DXF 73, 2, "),
      QStringLiteral("Leader.dwg model space, entity 2 (MULTILEADER): MULTILEADER against ACAD_PROXY_ENTITY"),
  };
  QStringList unexpected;
  if (!faults.isEmpty())
    std::cout << "Differences the twins' writer made:\n" << faults.join(QLatin1Char('\n')).toStdString() << '\n';
  for (const QString& fault : faults)
    if (!expected.contains(fault))
      unexpected << fault;
  EXPECT_GT(twins, 3);
  EXPECT_TRUE(unexpected.isEmpty()) << unexpected.join(QLatin1Char('\n')).toStdString();
}

}  // namespace dwg_corpus_test
