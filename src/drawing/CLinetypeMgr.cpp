// Loading a linetype list and looking linetype names up.
#include "drawing/CLinetypeMgr.h"

#include <QFileInfo>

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
