// Prints a digest of every DXF file the writer makes, in every version ASCII
// and binary, of each drawing given (DXF or DWG, read into the database, and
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

#include <QCoreApplication>
#include <QCryptographicHash>

#include <cstdio>
#include <random>

namespace {

void PrintDigests(const char* what, const QString& name, const dxf::Database& db) {
  using dxf::Version;
  for (const Version version : {Version::kR12, Version::kR2000, Version::kR2004, Version::kR2007, Version::kR2010,
                                Version::kR2013, Version::kR2018})
    for (const bool binary : {false, true}) {
      const QByteArray data = dxf::WriteDxfData(db, {.version = version, .binary = binary});
      std::printf("%s %s %s %s %lld %s\n", qPrintable(name), what, dxf::VersionText(version), binary ? "bin" : "asc",
                  static_cast<long long>(data.size()),
                  QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex().constData());
    }
}

// Entities of every kind with values that are sometimes a new entity's.
dxf::Database GeneratedDrawing() {
  dxf::Database db;
  std::mt19937_64 random(20261228);
  std::uniform_real_distribution<double> value(-1000.0, 1000.0);
  std::uniform_int_distribution<int> pick(0, 2);
  const auto real = [&](double fresh) { return pick(random) == 0 ? fresh : value(random); };
  const auto point = [&] { return Point3D{real(0.0), real(0.0), real(0.0)}; };
  const auto small = [&](int fresh, int most) {
    return pick(random) == 0 ? fresh : std::uniform_int_distribution<int>(0, most)(random);
  };
  const char* const cornerTypes[] = {"SOLID", "TRACE", "3DFACE"};
  for (int i = 0; i < 20000; ++i) {
    dxf::Entity e;
    e.kind = static_cast<dxf::EntityKind>(i % (int(dxf::EntityKind::kProxy) + 1));
    if (e.kind == dxf::EntityKind::kViewport || e.kind == dxf::EntityKind::kImage ||
        e.kind == dxf::EntityKind::kOle || e.kind == dxf::EntityKind::kHatch)
      continue;  // need records of their own beside them
    e.type = e.kind == dxf::EntityKind::kCorners ? QString::fromLatin1(cornerTypes[i % 3]) : QString();
    e.props.layer = QStringLiteral("L%1").arg(i % 4);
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
    const int vertexCount = e.kind == dxf::EntityKind::kCorners ? 4 : small(2, 6);
    for (int v = 0; v < vertexCount; ++v)
      e.vertices.push_back({point(), real(0.0), real(0.0), real(0.0)});
    if (e.kind == dxf::EntityKind::kSpline) {
      e.degree = 3;
      for (int c = 0; c < 5; ++c)
        e.controlPoints.push_back(point());
      for (int k = 0; k < 9; ++k)
        e.knots.push_back(k < 4 ? 0.0 : k > 4 ? 1.0 : 0.5);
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
  ScopedDrawObjectContext scope(context);
  PrintDigests("generated", QStringLiteral("generated"), GeneratedDrawing());
  for (int i = 1; i < argc; ++i) {
    const QString path = QString::fromLocal8Bit(argv[i]);
    dxf::Database db;
    const bool dwg = path.endsWith(QLatin1String(".dwg"), Qt::CaseInsensitive);
    const FileResult read = dwg ? dwg::ReadDwgFile(path, db) : dxf::ReadDxfFile(path, db);
    if (!read) {
      std::printf("%s read-failed %s\n", argv[i], qPrintable(read.ErrorText()));
      continue;
    }
    PrintDigests("read", path, db);
    CLayerTable layers;
    ForeignDrawingContent content;
    if (!ImportDWGDrawing(path, layers, context.Linetypes(), DWGImportOptions(), content)) {
      std::printf("%s import-failed\n", argv[i]);
      continue;
    }
    dxf::Database exported;
    DWGExportContext exportContext(exported, layers, context.Linetypes(), DWGExportOptions(), QString());
    BuildDWGDatabase(exportContext, content.objects);
    PrintDigests("exported", path, exported);
  }
  return 0;
}
