// The linetype manager: created once by the defaults, loaded from a linetype
// list file, asked for linetype names by index (the settings' 1-based list),
// and the linetype table that entities resolve their linetype numbers in.
#pragma once

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

// One linetype record of the table: its name, its first flag and its pattern
// elements (each with a name text and a reference text).
struct LinetypeFileLine {
  struct Element {
    QString name;
    QString reference;
  };
  QString name;
  int flags = 0;
  std::vector<Element> elements;
  double xScale = 1.0;
  double yScale = 1.0;
};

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

  // --- The linetype table of entity linetype numbers (0 is the plain solid line).
  // The number of a linetype name (without regard to case), trying the hint
  // first; false when absent.
  bool FindLinetype(const QString& name, int hint, int& number) const;
  // The name of a linetype number; "NONE" out of range.
  QString GetLinetypeName(int index) const;
  // The first flag of the record; 0 out of range.
  int GetLinetypeFlags(int index) const;
  bool IsValidIndex(int index) const { return index >= 0 && size_t(index) < m_records.size(); }
  // Null out of range.
  const LinetypeFileLine* GetRecord(int index) const;
  void SetRecords(std::vector<LinetypeFileLine> records) { m_records = std::move(records); }
  int RecordCount() const { return int(m_records.size()); }

private:
  QString m_file;
  QStringList m_names;
  std::vector<LinetypeFileLine> m_records;
};
