// The repository's saved drawings that the native targets start from. A
// target whose link dropped the registration of a kind reads them short
// ("20 of 23 objects loaded") and so never reaches that kind's reader: such
// a target refuses to start.
#pragma once

#include "drawing/NativeDrawingFile.h"

#include <QDir>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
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

// Reads every seed drawing; stops the run when there is none or one does
// not read whole, as a run on it would fuzz less than it claims.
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
  return contents;
}

}  // namespace fuzz
