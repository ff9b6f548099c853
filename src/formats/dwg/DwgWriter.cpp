// The DWG writer's entry: the objects, then the container of the version.
#include "formats/dwg/DwgWriter.h"

#include "formats/dwg/DwgBitWriter.h"
#include "formats/dwg/DwgContainerR2000Writer.h"
#include "formats/dwg/DwgObjectWriter.h"
#include "formats/dwg/container/PagedContainer.h"

#include <QSaveFile>

namespace dwg {

dxf::Version WrittenDwgVersion(dxf::Version requested) {
  return requested >= dxf::Version::kR2004 ? dxf::Version::kR2018 : dxf::Version::kR2000;
}

namespace {

// The auxiliary header other readers look for from R2004 on: the version
// codes, the save counts, the dates and the handle seed.
QByteArray AuxHeader(const Sections& sections, std::uint64_t handleSeed) {
  BitWriter w;
  constexpr std::int16_t kVersionCode = 33;  // AC1032
  const auto maintenance = std::int16_t(sections.maintenanceVersion);
  w.RC(0xFF);
  w.RC(0x77);
  w.RC(0x01);
  w.RS(kVersionCode);
  w.RS(maintenance);
  w.RL(1);   // saves
  w.RL(-1);
  w.RS(1);
  w.RS(0);
  w.RL(0);
  for (int i = 0; i < 2; ++i) {
    w.RS(kVersionCode);
    w.RS(maintenance);
  }
  for (const int value : {5, 0x893, 5, 0x893, 0, 1})
    w.RS(std::int16_t(value));
  for (int i = 0; i < 5; ++i)
    w.RL(0);
  for (int i = 0; i < 2; ++i) {  // the creation and update dates
    w.RL(2451545);
    w.RL(0);
  }
  w.RL(handleSeed <= 0x7FFFFFFF ? std::int32_t(handleSeed) : -1);
  w.RL(0);
  w.RS(0);
  w.RS(1);
  for (int i = 0; i < 3; ++i)
    w.RL(0);
  w.RL(1);
  for (int i = 0; i < 4; ++i)
    w.RL(0);
  for (int i = 0; i < 3; ++i)
    w.RS(0);
  return w.Take();
}

FileResult WriteDwgBytes(const dxf::Database& database, dxf::Version version, SkippedKinds& skipped, QByteArray& out) {
  FileResult result;
  try {
    const dxf::Version written = WrittenDwgVersion(version);
    WrittenObjects objects = WriteObjects(database, written, skipped);
    if (written == dxf::Version::kR2000) {
      out = WriteR2000Container(objects);
      return result;
    }
    objects.sections.handles = BuildObjectMap(objects.places, 0);
    objects.sections.otherSections.push_back({"AcDb:AuxHeader", AuxHeader(objects.sections, objects.handleSeed)});
    // The template: no description, English measurement.
    objects.sections.otherSections.push_back({"AcDb:Template", QByteArray(4, '\0')});
    return WritePagedContainer(objects.sections, out);
  } catch (const std::bad_alloc&) {
    out.clear();
    result.Fail(QStringLiteral("The drawing is too large to be written as DWG."));
  }
  return result;
}

}  // namespace

QByteArray WriteDwgData(const dxf::Database& database, dxf::Version version, SkippedKinds& skipped) {
  QByteArray out;
  if (!WriteDwgBytes(database, version, skipped, out).ok)
    out.clear();
  return out;
}

FileResult WriteDwgFile(const QString& path, const dxf::Database& database, dxf::Version version,
                        SkippedKinds& skipped) {
  QByteArray data;
  FileResult result = WriteDwgBytes(database, version, skipped, data);
  if (!result.ok) {
    FileResult failed;
    failed.Fail(QStringLiteral("File NOT Saved - %1: %2")
                    .arg(path, result.errors.empty() ? QString() : result.errors.front().text));
    return failed;
  }
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
    result.Fail(QStringLiteral("File NOT Saved - Unable to create %1: %2").arg(path, file.errorString()));
    return result;
  }
  if (file.write(data) != data.size() || !file.commit()) {
    result.Fail(QStringLiteral("File NOT Saved - error saving file %1: %2").arg(path, file.errorString()));
    return result;
  }
  result.objects = qint64(database.entities.size());
  return result;
}

}  // namespace dwg
