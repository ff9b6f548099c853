// The shared drawings of other programs that the exchange tests walk: the
// folder "shared/corpus/dwg" beside the repository's folder, when it is there.
#pragma once

#include "formats/dwg/DwgReader.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QString>
#include <QStringList>

namespace dwg_corpus {

// The folder, or empty when the corpus is absent (the tests then skip).
inline QString CorpusDir() {
  const QString data = qEnvironmentVariable("TRELVAR_TEST_DATA");
  if (data.isEmpty())
    return {};
  const QString repository = QDir::cleanPath(data + QStringLiteral("/../.."));
  for (const QString& candidate : {repository + QStringLiteral("/../../shared/corpus/dwg"),
                                   repository + QStringLiteral("/../shared/corpus/dwg")}) {
    const QString path = QDir::cleanPath(candidate);
    if (QFileInfo(path).isDir())
      return path;
  }
  return {};
}

// Every DXF drawing and every DWG drawing whose container the reader knows,
// sorted; the reader opens each DWG file to know.
inline QStringList ListCorpusDrawings() {
  QStringList paths;
  QDirIterator it(CorpusDir(), {QStringLiteral("*.dwg"), QStringLiteral("*.dxf")}, QDir::Files,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    if (!path.endsWith(QLatin1String(".dwg"), Qt::CaseInsensitive) || dwg::UnreadFileReason(path).isEmpty())
      paths.append(path);
  }
  paths.sort();
  return paths;
}

}  // namespace dwg_corpus
