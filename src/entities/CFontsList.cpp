// The native font list: folder scan, shipped-font import and the list file.
#include "entities/CFontsList.h"

#include "config/Settings.h"
#include "platform/Folders.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace {

// An empty folder stays empty instead of becoming "/", which would name the root of the file
// system.
QString WithSlash(QString folder) {
  if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
    folder += QLatin1Char('/');
  return folder;
}

}  // namespace

// Only the first call does any work; a later call returns at once even with another folder, and
// ScanFolder is then the way to read that one.
void CFontsList::Load(const QString& folder) {
  if (m_loaded)
    return;
  const QString fontFolder = WithSlash(folder.isEmpty() ? GetSettingValues()->FontPath : folder);
  ScanFolder(fontFolder);
  if (m_names.size() < kMinimumFonts) {
    // The fonts the program ships; files the user has keep theirs.
    const QString shipped = tv::ProgramFolder() + QStringLiteral("Fonts/");
    if (QFileInfo(shipped).isDir() && QDir().mkpath(fontFolder))
      tv::CopyMissingFiles(shipped, fontFolder);
    // The second scan starts from an empty list again, so fonts found by the first one are not
    // listed twice.
    ScanFolder(fontFolder);
  }
  WriteListFile();
  m_loaded = 1;
}

void CFontsList::ScanFolder(const QString& folder) {
  m_folder = WithSlash(folder);
  m_names.clear();
  QDirIterator it(folder, QDir::Files);
  while (it.hasNext()) {
    const QFileInfo info(it.next());
    // Only the last extension is cut off: "ROMAN.V2.zqf" is listed as "ROMAN.V2".
    if (info.suffix().compare(QLatin1String("zqf"), Qt::CaseInsensitive) == 0)
      m_names << info.completeBaseName();
  }
}

void CFontsList::GetFontNames(QStringList& out) const { out << m_names; }

bool CFontsList::Contains(const QString& name) const {
  return m_loaded && m_names.contains(name, Qt::CaseInsensitive);
}

QString CFontsList::FindListed(const QString& name) const {
  if (!m_loaded)
    return QString();
  for (const QString& listed : m_names)
    if (listed.compare(name, Qt::CaseInsensitive) == 0)
      return listed;
  return QString();
}

// Changes the list in memory only; the list file follows at the next WriteListFile. Scanned names
// keep the spelling of their file, added ones are in capitals, so lookups must ignore case.
void CFontsList::AddFont(const QString& name) {
  if (!m_names.contains(name, Qt::CaseInsensitive))
    m_names << name.toUpper();
}

// Without a scanned folder the path would be the bare file name, and the list would land in the
// working directory.
void CFontsList::WriteListFile() const {
  if (m_folder.isEmpty())
    return;
  QFile file(m_folder + kListFileName);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
    return;
  for (const QString& name : m_names)
    file.write(name.toLocal8Bit() + '\n');
}
