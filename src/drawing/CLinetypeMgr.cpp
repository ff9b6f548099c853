// Loading a linetype list and looking linetype names and numbers up.
#include "drawing/CLinetypeMgr.h"

#include <QFileInfo>

// Keeps two separate lookups that number differently: the settings names, where 1 is the first
// entry and 0 means none, and the linetype records, where 0 is itself a valid entry. A number from
// one must not be passed to the other.
bool CLinetypeMgr::LoadFile(const QString& path) {
  if (!QFileInfo(path).isFile())
    return false;
  m_file = path;
  return true;
}

QString CLinetypeMgr::GetName(int index) const {
  if (index < 1 || index > m_names.size())
    return QString();
  return m_names[index - 1];
}

int CLinetypeMgr::FindIndex(const QString& name) const {
  for (int i = 0; i < m_names.size(); ++i) {
    if (m_names[i].compare(name, Qt::CaseInsensitive) == 0)
      return i + 1;
  }
  return 0;
}

// A hint that still carries the name is accepted without a scan, and with duplicate names it keeps
// the caller's number instead of the first match. On false, number is left as it was.
bool CLinetypeMgr::FindLinetype(const QString& name, int hint, int& number) const {
  if (IsValidIndex(hint) && m_records[size_t(hint)].name.compare(name, Qt::CaseInsensitive) == 0) {
    number = hint;
    return true;
  }
  for (size_t i = 0; i < m_records.size(); ++i) {
    if (m_records[i].name.compare(name, Qt::CaseInsensitive) == 0) {
      number = int(i);
      return true;
    }
  }
  return false;
}

QString CLinetypeMgr::GetLinetypeName(int index) const {
  return IsValidIndex(index) ? m_records[size_t(index)].name : QStringLiteral("NONE");
}

int CLinetypeMgr::GetLinetypeFlags(int index) const { return IsValidIndex(index) ? m_records[size_t(index)].flags : 0; }

const LinetypeFileLine* CLinetypeMgr::GetRecord(int index) const {
  return IsValidIndex(index) ? &m_records[size_t(index)] : nullptr;
}
