// The DWG writer's entry: the objects, then the container of the version.
#include "formats/dwg/DwgWriter.h"

#include "TrelvarVersion.h"

#include "formats/dwg/DwgContainerR2000Writer.h"
#include "formats/dwg/DwgObjectWriter.h"
#include "formats/dwg/container/PagedContainer.h"

#include <QSaveFile>
#include <QtEndian>

namespace dwg {

// Turns a drawing database into DWG bytes and, for a file, saves them. Both public writers go
// through WriteDwgBytes, which has the objects written first, since either container is built from
// what WriteObjects returns. R2000 then goes straight to its own container writer, while R2018
// first gains its object map and further sections. Failure travels as a FileResult, which
// WriteDwgData reduces to an empty array and WriteDwgFile to a message with the path.
dxf::Version WrittenDwgVersion(dxf::Version requested) {
  return requested >= dxf::Version::kR2004 ? dxf::Version::kR2018 : dxf::Version::kR2000;
}

namespace {

// A text of the application section: its length with the closing NUL, then
// UTF-16 with that NUL.
void AppendAppInfoText(QByteArray& out, const QString& text) {
  char bytes[2];
  // The count is in UTF-16 units, not bytes: "AB" stores 3 and takes eight bytes in all, two for
  // the count, four for the letters and two for the NUL.
  qToLittleEndian(quint16(text.size() + 1), bytes);
  out.append(bytes, 2);
  for (const QChar c : text) {
    qToLittleEndian(c.unicode(), bytes);
    out.append(bytes, 2);
  }
  out.append(QByteArray(2, '\0'));
}

// The application that saved the file, as R2018 files name it: other
// programs' readers take a file without this section as damaged.
QByteArray AppInfoSection() {
  QByteArray info;
  const auto appendU32 = [&info](quint32 value) {
    char bytes[4];
    qToLittleEndian(value, bytes);
    info.append(bytes, 4);
  };
  // One such block goes before each of the three texts counted below, but not before the section's
  // name.
  const QByteArray noChecksum(16, '\0');
  appendU32(2);
  AppendAppInfoText(info, QStringLiteral("AppInfoDataList"));
  appendU32(3);  // the texts that follow
  info.append(noChecksum);
  AppendAppInfoText(info, QStringLiteral(TRELVAR_VERSION));
  info.append(noChecksum);
  AppendAppInfoText(info, QStringLiteral("This file was last saved by Trelvar Pro."));
  info.append(noChecksum);
  // A single arg call fills both %1 places with the version.
  AppendAppInfoText(info, QStringLiteral("<ProductInformation name =\"Trelvar Pro\" build_version=\"%1\" "
                                         "registry_version=\"%1\" install_id_string=\"Trelvar\" "
                                         "registry_localeID=\"1033\"/>")
                              .arg(QStringLiteral(TRELVAR_VERSION)));
  return info;
}

FileResult WriteDwgBytes(const dxf::Database& database, dxf::Version version, SkippedKinds& skipped, QByteArray& out) {
  FileResult result;
  try {
    const dxf::Version written = WrittenDwgVersion(version);
    WrittenObjects objects = WriteObjects(database, written, skipped);
    if (written == dxf::Version::kR2000) {
      out = WriteR2000Container(std::move(objects));
      return result;
    }
    // The places are moved out here, so nothing after this line may read them; the handle seed and
    // the object pages are still needed below.
    objects.sections.handles = BuildObjectMap(std::move(objects.places), 0);
    objects.sections.otherSections.push_back({"AcDb:AuxHeader", BuildAuxHeader(dxf::Version::kR2018, objects.sections.maintenanceVersion, objects.handleSeed)});
    // The template: no description, English measurement.
    objects.sections.otherSections.push_back({"AcDb:Template", QByteArray(4, '\0')});
    objects.sections.appInfo = AppInfoSection();
    return WritePagedContainer(objects.sections, out, &objects.objectPages);
  } catch (const std::bad_alloc&) {
    // Memory can run out with the output half built, so what is there is dropped before the
    // failure is reported.
    out.clear();
    result.Fail(QStringLiteral("The drawing is too large to be written as DWG."));
  }
  return result;
}

}  // namespace

QByteArray WriteDwgData(const dxf::Database& database, dxf::Version version, SkippedKinds& skipped) {
  QByteArray out;
  // An empty array is the caller's one sign of failure; the error text is lost here, while
  // WriteDwgFile keeps it.
  if (!WriteDwgBytes(database, version, skipped, out).ok)
    out.clear();
  return out;
}

FileResult WriteDwgFile(const QString& path, const dxf::Database& database, dxf::Version version,
                        SkippedKinds& skipped) {
  QByteArray data;
  FileResult result = WriteDwgBytes(database, version, skipped, data);
  // The message goes into a fresh result, so the caller gets one error that names the path and
  // carries the first cause, if there is one.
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
  // The order matters: commit runs only after every byte was taken. On a short or failed write the
  // QSaveFile is destroyed uncommitted, which discards the temporary file and leaves an existing
  // target as it was.
  if (file.write(data) != data.size() || !file.commit()) {
    result.Fail(QStringLiteral("File NOT Saved - error saving file %1: %2").arg(path, file.errorString()));
    return result;
  }
  // Set only once the file is in place; it counts the model's entities, not every object written.
  result.objects = qint64(database.ModelEntityCount());
  return result;
}

}  // namespace dwg
