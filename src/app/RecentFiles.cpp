// The recent-file list in the registry store.
#include "app/RecentFiles.h"

#include "platform/Registry.h"
#include "util/RegistryValues.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

const QString kSection = kRegistryRoot + QStringLiteral("Recent File List");

QString ValueName(int index) { return QStringLiteral("File%1").arg(index + 1); }

// Two texts that name one file: the same absolute, cleaned path.
QString Canonical(const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }

}  // namespace

CRecentFileList::CRecentFileList() : m_registry(tv::ProgramRegistry()) {}

QStringList CRecentFileList::Names() const {
  QStringList names;
  for (int i = 0; i < kRecentFileCount; ++i) {
    // A damaged or hand-edited store may hold gaps and repeats: they are skipped.
    const QString name = m_registry.ReadValue(kSection, ValueName(i)).value_or(QString()).trimmed();
    if (name.isEmpty())
      continue;
    const QString canonical = Canonical(name);
    const bool repeated = std::any_of(names.cbegin(), names.cend(),
                                      [&canonical](const QString& kept) { return Canonical(kept) == canonical; });
    if (!repeated)
      names.append(name);
  }
  return names;
}

QString CRecentFileList::Name(int index) const {
  const QStringList names = Names();
  return index >= 0 && index < names.size() ? names[index] : QString();
}

void CRecentFileList::Add(const QString& path) {
  if (path.trimmed().isEmpty() || path.contains(QLatin1Char('\n')))
    return;
  const QString entry = Canonical(path);
  QStringList names = Names();
  names.removeIf([&entry](const QString& kept) { return Canonical(kept) == entry; });
  names.prepend(entry);
  Store(names);
}

void CRecentFileList::Remove(int index) {
  QStringList names = Names();
  if (index < 0 || index >= names.size())
    return;
  names.removeAt(index);
  Store(names);
}

void CRecentFileList::Store(const QStringList& names) {
  tv::Registry::DeferSave once(m_registry);
  for (int i = 0; i < kRecentFileCount; ++i) {
    if (i < names.size())
      m_registry.WriteValue(kSection, ValueName(i), names[i]);
    else
      m_registry.DeleteValue(kSection, ValueName(i));
  }
}

QString RecentFileMenuText(int index, const QString& path) {
  QString text = QDir::toNativeSeparators(path);
  // A lone '&' would underline the next letter instead of showing.
  text.replace(QLatin1Char('&'), QStringLiteral("&&"));
  return QStringLiteral("&%1 %2").arg(index + 1).arg(text);
}
