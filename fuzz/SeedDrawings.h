// The saved drawings of the repository that the native targets start from. A
// target whose link dropped the registration of a kind reads them short
// ("20 of 23 objects loaded") and so never reaches that kind's reader: such
// a target refuses to start. So it does when the drawings hold no object of
// a kind, or no list long enough to be read on helper threads.
#pragma once

#include "drawing/NativeDrawingFile.h"
#include "entities/CDrawObject.h"
#include "entities/DrawObjectArray.h"
#include "entities/ObjectList.h"

#include <QDir>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <vector>

namespace fuzz {

// The entities take the file's version from the current document: the
// headless one of the context, set for each file.
class VersionHost : public NativeFileHost {
public:
  explicit VersionHost(HeadlessDocument& document) : m_document(document) {}
  void BeginFileAccess(int schema, CLayerTable*) override { m_document.SetFileVersion(schema); }
  void EndFileAccess() override { m_document.SetFileVersion(11); }

private:
  HeadlessDocument& m_document;
};

// The saved drawings, components and fonts of the repository, by path.
inline QStringList SeedDrawingPaths() {
  const QDir folder(QStringLiteral(TV_FUZZ_SEED_DRAWINGS));
  QStringList paths;
  for (const QString& name : folder.entryList({QStringLiteral("*.zqd"), QStringLiteral("*.zqc"),
                                               QStringLiteral("*.zqf")},
                                              QDir::Files, QDir::Name))
    paths.append(folder.filePath(name));
  return paths;
}

// Why a read is not whole; empty when every object of every list arrived
// and the reader had nothing to say.
inline QString NotWhole(const FileResult& result, const NativeFileContent& content) {
  if (!result.ok)
    return result.ErrorText();
  if (!result.warnings.empty())
    return result.warnings.front().text;
  if (result.objects != result.storedObjects)
    return QStringLiteral("%1 of %2 objects loaded").arg(result.objects).arg(result.storedObjects);
  for (size_t i = 0; i < content.tabArrays.size(); ++i) {
    const CDrawObjectArray& tab = content.tabArrays[i];
    if (tab.GetSize() != tab.GetStoredCount())
      return QStringLiteral("layout %1: %2 of %3 objects loaded")
          .arg(content.tabNames.value(qsizetype(i)))
          .arg(tab.GetSize())
          .arg(tab.GetStoredCount());
  }
  return QString();
}

// What no seed drawing holds: kinds of objects by their names, and a list of
// kParallelListSize objects or more; empty when they hold all.
inline QStringList MissingFromSeeds(const std::vector<NativeFileContent>& contents) {
  std::set<int> seen;
  bool longList = false;
  const auto note = [&seen](const CDrawObjectArray& objects) {
    for (const auto& object : objects)
      seen.insert(object->GetTypeCode());
  };
  for (const NativeFileContent& content : contents) {
    longList = longList || content.objects.GetSize() >= kParallelListSize;
    note(content.objects);
    for (const CDrawObjectArray& tab : content.tabArrays)
      note(tab);
  }
  QStringList missing;
  for (int code = kFirstTypeCode; code <= kLastTypeCode; ++code) {
    // A code of an older form is read as the kind it makes (an old leader as a leader).
    const std::unique_ptr<CDrawObject> object = CreateDrawObject(code);
    if (object && object->GetTypeCode() == code && !seen.contains(code))
      missing.append(QStringLiteral("%1 (type %2)").arg(QLatin1String(object->GetKindName())).arg(code));
  }
  if (!longList)
    missing.append(
        QStringLiteral("list of %1 objects or more (read on helper threads)").arg(kParallelListSize));
  return missing;
}

// Reads every seed drawing; stops the run when there is none, one does not
// read whole or they miss a kind, as a run on them would fuzz less than it
// claims.
inline std::vector<NativeFileContent> ReadSeedDrawingsWhole(NativeFileHost& host) {
  const QStringList paths = SeedDrawingPaths();
  if (paths.isEmpty()) {
    std::fprintf(stderr, "fuzz: no seed drawings in %s\n", TV_FUZZ_SEED_DRAWINGS);
    std::exit(1);
  }
  std::vector<NativeFileContent> contents;
  contents.reserve(size_t(paths.size()));
  for (const QString& path : paths) {
    NativeReadOptions options;
    options.host = &host;
    NativeFileContent& content = contents.emplace_back();
    const QString problem = NotWhole(ReadNativeFile(path, content, options), content);
    if (!problem.isEmpty()) {
      std::fprintf(stderr, "fuzz: the seed drawing %s does not read whole, so this target would not reach "
                           "every reader: %s\n",
                   qPrintable(path), qPrintable(problem));
      std::exit(1);
    }
  }
  if (const QStringList missing = MissingFromSeeds(contents); !missing.isEmpty()) {
    std::fprintf(stderr,
                 "fuzz: the seed drawings in %s hold no %s, so this target would not reach their readers\n",
                 TV_FUZZ_SEED_DRAWINGS, qPrintable(missing.join(QStringLiteral(", no "))));
    std::exit(1);
  }
  return contents;
}

}  // namespace fuzz
