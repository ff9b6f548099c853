// The corpus of DWG drawings the container tests read: found beside the
// checkout (../shared/corpus/dwg from the checkout's parent folders), listed
// by the version text each file begins with.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <initializer_list>

namespace container_corpus {

// The checkout's root: tests/data's grandparent when the run names it, else
// where the compiler saw this file.
inline QString CheckoutRoot() {
  const QString data = qEnvironmentVariable("TRELVAR_TEST_DATA");
  if (!data.isEmpty())
    return QDir(data).absoluteFilePath(QStringLiteral("../.."));
  return QDir(QFileInfo(QString::fromUtf8(__FILE__)).absolutePath()).absoluteFilePath(QStringLiteral("../../../.."));
}

// The corpus's DWG folder, or empty when there is none.
inline QString CorpusFolder() {
  QDir up(CheckoutRoot());
  for (int level = 0; level < 3 && up.cdUp(); ++level) {
    const QString folder = up.absoluteFilePath(QStringLiteral("shared/corpus/dwg"));
    if (QFileInfo(folder).isDir())
      return QDir::cleanPath(folder);
  }
  return QString();
}

inline QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every .dwg of the corpus whose first six bytes are one of `versions`, sorted.
inline QStringList DrawingsOf(std::initializer_list<const char*> versions) {
  QStringList found;
  const QString folder = CorpusFolder();
  if (folder.isEmpty())
    return found;
  QDirIterator it(folder, {QStringLiteral("*.dwg")}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
      continue;
    const QByteArray head = file.read(6);
    if (std::any_of(versions.begin(), versions.end(), [&](const char* v) { return head == v; }))
      found.append(path);
  }
  found.sort();
  return found;
}

}  // namespace container_corpus

#define SKIP_WITHOUT_DWG_CORPUS()                                                                        \
  if (container_corpus::CorpusFolder().isEmpty())                                                      \
  GTEST_SKIP() << "the DWG corpus (../shared/corpus/dwg beside the checkout) is not there"
