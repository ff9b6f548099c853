// The DWG reader's entry: the container by the file's version, then the
// sections every container hands over, the objects and their assembly.
#include "formats/dwg/DwgReader.h"

#include "formats/dwg/DwgAssembly.h"
#include "formats/dwg/DwgBitReader.h"
#include "formats/dwg/DwgContainerR13.h"
#include "formats/dwg/DwgObjects.h"
#include "formats/dwg/container/LaterContainers.h"

#include <QFile>

#include <algorithm>

namespace dwg {

bool CanReadContainer(const QByteArray& versionText) {
  return versionText == "AC1012" || versionText == "AC1014" || versionText == "AC1015" ||
         dwg::IsLaterContainer(versionText);
}

namespace {

struct Release {
  const char* version;
  const char* names;  // empty: a release before R7
};
// The version text each release writes at the start of its files.
constexpr Release kReleases[] = {
    {"AC1032", "R2018"},
    {"AC1027", "R2013"},
    {"AC1024", "R2012/R2011/R2010"},
    {"AC1021", "R2009/R2008/R2007"},
    {"AC1018", "R2004/R2006"},
    {"AC1015", "R2000"},
    {"AC1014", "R14"},
    {"AC1012", "R13"},
    {"AC1009", "R11/R12"},
    {"AC1006", "R10"},
    {"AC1004", "R9"},
    {"AC1003", "R8/V2.6"},
    {"AC1002", "R7/V2.5"},
    {"AC1001", ""},
    {"AC2.22", ""},
    {"AC2.21", ""},
    {"AC2.10", ""},
    {"AC1.50", ""},
    {"AC1.40", ""},
    {"AC1.2", ""},
    {"MC0.0", ""},
};

const Release* FindRelease(const QByteArray& firstBytes) {
  for (const Release& release : kReleases)
    if (firstBytes.startsWith(release.version))
      return &release;
  return nullptr;
}

// "AC" and four digits: a DWG version text, of a release this table does not know.
bool IsVersionText(const QByteArray& text) {
  return text.size() >= 6 && text.startsWith("AC") &&
         std::all_of(text.begin() + 2, text.begin() + 6, [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

QString ReleaseNames(const QByteArray& versionText) {
  const Release* release = FindRelease(versionText);
  return release && versionText == release->version ? QLatin1String(release->names) : QString();
}

QString UnreadFileReason(const QByteArray& firstBytes) {
  const QByteArray version = firstBytes.left(6);
  if (version.size() == 6 && CanReadContainer(version))
    return {};
  const QString read = QStringLiteral("DWG drawings of R13 to R2018 are read");
  if (const Release* release = FindRelease(version)) {
    const QString names =
        *release->names ? QLatin1String(release->names) : QStringLiteral("a release before R7");
    return QStringLiteral("is a DWG drawing of %1 (%2); %3")
        .arg(names, QLatin1String(release->version), read);
  }
  if (IsVersionText(version))
    return QStringLiteral("is a DWG drawing of version %1, which no release known here wrote; %2")
        .arg(QString::fromLatin1(version), read);
  return QStringLiteral("is not a DWG drawing");
}

QString UnreadFileReason(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return {};
  return UnreadFileReason(file.read(6));
}

namespace {

// The sections are the reader's own: the objects' bytes (for R13 to R2000
// the whole file) are let go once the objects are read, before the
// database is assembled from them.
FileResult ReadOwnSections(Sections sections, dxf::Database& database, dxf::ModelSpace modelSpace) {
  FileResult result;
  try {
    dxf::CodePageTexts texts = TextsOf(sections);
    const HeaderValues header = ReadHeaderVariables(sections, &texts);
    const std::vector<ClassRecord> classes = ReadClasses(sections, &texts);
    const std::vector<ObjectPlace> places = ReadObjectMap(sections);
    ObjectStore store;
    ReadObjects(sections, classes, places, store, &texts);
    sections = Sections();
    dxf::Database read;
    AssembleDatabase(header, classes, store, read, modelSpace);
    const QString cycle = read.FindBlockCycle();
    if (!cycle.isEmpty())
      Fail(QStringLiteral("The block \"%1\" places itself.").arg(cycle));
    texts.NoteInto(read);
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

// The file's bytes are the reader's own: nothing but the sections holds them
// once these are found.
FileResult ReadOwnData(QByteArray data, dxf::Database& database, dxf::ModelSpace modelSpace) {
  database = dxf::Database();
  // Too short a file to name its version is a damaged one, below.
  if (data.size() >= 6) {
    if (const QString reason = UnreadFileReason(data); !reason.isEmpty()) {
      FileResult result;
      result.Fail(QStringLiteral("The file %1.").arg(reason));
      return result;
    }
  }
  Sections sections;
  if (IsLaterContainer(data)) {
    if (FileResult opened = ReadLaterContainer(data, sections); !opened.ok)
      return opened;
    data = QByteArray();
    return ReadOwnSections(std::move(sections), database, modelSpace);
  }
  try {
    ReadR13Container(data, sections);
  } catch (const ReadError& error) {
    FileResult result;
    result.Fail(QStringLiteral("The DWG file is damaged: %1").arg(error.message), error.offset);
    return result;
  }
  data = QByteArray();
  return ReadOwnSections(std::move(sections), database, modelSpace);
}

}  // namespace

FileResult ReadDwgSections(const Sections& sections, dxf::Database& database, dxf::ModelSpace modelSpace) {
  return ReadOwnSections(sections, database, modelSpace);
}

FileResult ReadDwgData(const QByteArray& data, dxf::Database& database, dxf::ModelSpace modelSpace) {
  return ReadOwnData(data, database, modelSpace);
}

FileResult ReadDwgFile(const QString& path, dxf::Database& database, dxf::ModelSpace modelSpace) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    FileResult result;
    result.Fail(QStringLiteral("Unable to open %1: %2").arg(path, file.errorString()));
    return result;
  }
  QByteArray data = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    FileResult result;
    result.Fail(QStringLiteral("Unable to read %1: %2").arg(path, file.errorString()));
    return result;
  }
  file.close();
  return ReadOwnData(std::move(data), database, modelSpace);
}

}  // namespace dwg
