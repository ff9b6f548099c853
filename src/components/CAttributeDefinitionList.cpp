/*
 * Holds attribute records in one vector and keeps at most one per name as they are added. Adding,
 * merging and loading all go through AddOrReplace, which drops the older record and appends the
 * new one, so on a clash the later record wins. The byte-array form wraps the archive form, with
 * an empty array standing for an empty list.
 */
#include "components/CAttributeDefinitionList.h"

#include "platform/Archive.h"
#include "platform/Exceptions.h"

#include <QBuffer>

#include <algorithm>

CAttributeDefinitionList::CAttributeDefinitionList(const CAttributeDefinitionList& other) {
  AddAll(other);
}

int CAttributeDefinitionList::FindIndexByName(const QString& name) const {
  const auto found = std::ranges::find_if(m_records, [&](const CAttribute& record) {
    return record.GetName().compare(name, Qt::CaseInsensitive) == 0;
  });
  return found == m_records.end() ? -1 : int(found - m_records.begin());
}

const CAttribute* CAttributeDefinitionList::FindByName(const QString& name) const {
  return GetAtOrNull(FindIndexByName(name));
}

// The pointer reaches into the vector, so adding or removing a record ends its validity. A rename
// through it bypasses the check for duplicate names.
CAttribute* CAttributeDefinitionList::FindByName(const QString& name) {
  const int index = FindIndexByName(name);
  return index < 0 ? nullptr : &m_records[size_t(index)];
}

const CAttribute* CAttributeDefinitionList::GetAtOrNull(int index) const {
  return index < 0 || index >= GetCount() ? nullptr : &m_records[size_t(index)];
}

// With A, B, C in the list, adding "b" gives A, C, b: a replacement moves to the end.
void CAttributeDefinitionList::AddOrReplace(const CAttribute& record) {
  RemoveByName(record.GetName());
  m_records.push_back(record);
}

void CAttributeDefinitionList::RemoveByName(const QString& name) {
  const int index = FindIndexByName(name);
  if (index >= 0)
    m_records.erase(m_records.begin() + index);
}

void CAttributeDefinitionList::AddAll(const CAttributeDefinitionList& other) {
  // Merging the list into itself would erase and append in the vector being walked.
  if (&other == this)
    return;
  for (const CAttribute& record : other.m_records)
    AddOrReplace(record);
}

void CAttributeDefinitionList::CollectNames(QStringList& names) const {
  for (const CAttribute& record : m_records)
    names.append(record.GetName());
}

std::unique_ptr<CAttribute> CAttributeDefinitionList::NewCopyAt(const CAttribute& record) {
  return std::make_unique<CAttribute>(record);
}

int CAttributeDefinitionList::GetStoredSize() const {
  int size = 4;
  for (const CAttribute& record : m_records)
    size += record.GetStoredSize();
  return size;
}

void CAttributeDefinitionList::Write(CArchive& ar) const {
  WriteAttributeList(ar, m_records);
}

void CAttributeDefinitionList::Read(CArchive& ar) {
  // Reading goes into a local array first, so an exception on the way leaves the present records
  // untouched.
  CAttributeArray read;
  ReadAttributeList(ar, read);
  for (const CAttribute& record : read)
    AddOrReplace(record);
}

CAttributeDefinitionList CAttributeDefinitionList::FromStored(const QByteArray& bytes) {
  CAttributeDefinitionList list;
  if (bytes.isEmpty())
    return list;
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  CArchive ar(&buffer, CArchive::load);
  list.Read(ar);
  ar.Close();
  // Bytes left over after the last record are refused too.
  if (buffer.pos() != bytes.size())
    throw CArchiveException(CArchiveException::generic);
  return list;
}

QByteArray CAttributeDefinitionList::ToStored() const {
  QByteArray bytes;
  if (m_records.empty())
    return bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  CArchive ar(&buffer, CArchive::store);
  Write(ar);
  ar.Close();
  return bytes;
}
