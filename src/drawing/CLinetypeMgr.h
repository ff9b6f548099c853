// The linetype manager as far as the settings store needs it: created once by
// the defaults, loaded from a linetype list file, asked for linetype names by
// index. The linetype definitions themselves come with the drawing tables.
#pragma once

#include <QString>
#include <QStringList>

class CLinetypeMgr {
public:
  // Loads the list file; false (and nothing loaded) when it cannot be read.
  bool LoadFile(const QString& path);
  const QString& LoadedFile() const { return m_file; }

  // The name of linetype index (1-based as stored in settings; 0 is none);
  // empty when there is no such linetype.
  QString GetName(int index) const;
  // The index of the named linetype without regard to case; 0 when not found.
  int FindIndex(const QString& name) const;

  void SetNames(const QStringList& names) { m_names = names; }

private:
  QString m_file;
  QStringList m_names;
};
