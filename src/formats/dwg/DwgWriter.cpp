// The DWG writer's entry: the objects, then the container of the version.
#include "formats/dwg/DwgWriter.h"

#include "formats/dwg/DwgContainerR2000Writer.h"
#include "formats/dwg/DwgObjectWriter.h"
#include "formats/dwg/container/PagedContainer.h"

#include <QSaveFile>

namespace dwg {

dxf::Version WrittenDwgVersion(dxf::Version requested) {
  return requested >= dxf::Version::kR2004 ? dxf::Version::kR2018 : dxf::Version::kR2000;
}

namespace {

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
    objects.sections.otherSections.push_back({"AcDb:AuxHeader", BuildAuxHeader(dxf::Version::kR2018, objects.sections.maintenanceVersion, objects.handleSeed)});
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
