// The DWG reader's entry: the container by the file's version, then the
// sections every container hands over, the objects and their assembly.
#include "formats/dwg/DwgReader.h"

#include "formats/dwg/DwgAssembly.h"
#include "formats/dwg/DwgBitReader.h"
#include "formats/dwg/DwgContainerR13.h"
#include "formats/dwg/DwgObjects.h"
#include "formats/dwg/container/LaterContainers.h"

#include <QFile>

namespace dwg {

bool CanReadContainer(const QByteArray& versionText) {
  return versionText == "AC1012" || versionText == "AC1014" || versionText == "AC1015" ||
         dwg::IsLaterContainer(versionText);
}

bool CanReadFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return true;
  return CanReadContainer(file.read(6));
}

FileResult ReadDwgSections(const Sections& sections, dxf::Database& database, dxf::ModelSpace modelSpace) {
  FileResult result;
  try {
    const HeaderValues header = ReadHeaderVariables(sections);
    const std::vector<ClassRecord> classes = ReadClasses(sections);
    const std::vector<ObjectPlace> places = ReadObjectMap(sections);
    ObjectStore store;
    ReadObjects(sections, classes, places, store);
    dxf::Database read;
    AssembleDatabase(header, classes, store, read, modelSpace);
    const QString cycle = read.FindBlockCycle();
    if (!cycle.isEmpty())
      Fail(QStringLiteral("The block \"%1\" places itself.").arg(cycle));
    database = std::move(read);
    for (qsizetype i = 0; i < store.unreadKinds.size(); ++i)
      result.Warn(QStringLiteral("%1 objects of type %2 could not be read and were left out.")
                      .arg(store.unreadCounts[size_t(i)])
                      .arg(store.unreadKinds[i]));
    result.objects = qint64(database.ModelEntityCount());
  } catch (const ReadError& error) {
    database = dxf::Database();
    result.Fail(QStringLiteral("The DWG file is damaged: %1").arg(error.message), error.offset);
  } catch (const std::bad_alloc&) {
    database = dxf::Database();
    result.Fail(QStringLiteral("The DWG file is too large to be read."));
  }
  return result;
}

FileResult ReadDwgData(const QByteArray& data, dxf::Database& database, dxf::ModelSpace modelSpace) {
  database = dxf::Database();
  // Too short a file to name its version is a damaged one, below.
  if (const QByteArray version = data.left(6); version.size() == 6 && !CanReadContainer(version)) {
    QString shown = QString::fromLatin1(version);
    for (QChar& c : shown)
      if (!c.isPrint())
        c = QLatin1Char('?');
    FileResult result;
    result.Fail(QStringLiteral("DWG drawings of version \"%1\" cannot be read yet.").arg(shown));
    return result;
  }
  Sections sections;
  if (IsLaterContainer(data)) {
    if (FileResult opened = ReadLaterContainer(data, sections); !opened.ok)
      return opened;
    return ReadDwgSections(sections, database, modelSpace);
  }
  try {
    ReadR13Container(data, sections);
  } catch (const ReadError& error) {
    FileResult result;
    result.Fail(QStringLiteral("The DWG file is damaged: %1").arg(error.message), error.offset);
    return result;
  }
  return ReadDwgSections(sections, database, modelSpace);
}

FileResult ReadDwgFile(const QString& path, dxf::Database& database, dxf::ModelSpace modelSpace) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    FileResult result;
    result.Fail(QStringLiteral("Unable to open %1: %2").arg(path, file.errorString()));
    return result;
  }
  const QByteArray data = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    FileResult result;
    result.Fail(QStringLiteral("Unable to read %1: %2").arg(path, file.errorString()));
    return result;
  }
  return ReadDwgData(data, database, modelSpace);
}

}  // namespace dwg
