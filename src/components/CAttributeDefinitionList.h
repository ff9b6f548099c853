// CAttributeDefinitionList: a drawing's named attribute templates, in the
// order they were added; names are unique without regard to case. Stored as an
// int32 count and the records, and shared between drawings as one-definition
// text files (".zqa").
#pragma once

#include "components/CAttribute.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

class CArchive;

class CAttributeDefinitionList {
public:
  CAttributeDefinitionList() = default;
  CAttributeDefinitionList(const CAttributeDefinitionList& other);
  CAttributeDefinitionList& operator=(const CAttributeDefinitionList& other) = default;

  // The index of the first record of that name (no case), or -1.
  [[nodiscard]] int FindIndexByName(const QString& name) const;
  [[nodiscard]] const CAttribute* FindByName(const QString& name) const;
  CAttribute* FindByName(const QString& name);
  [[nodiscard]] bool Contains(const QString& name) const { return FindIndexByName(name) >= 0; }
  [[nodiscard]] const CAttribute* GetAtOrNull(int index) const;
  [[nodiscard]] int GetCount() const { return int(m_records.size()); }
  [[nodiscard]] bool IsEmpty() const { return m_records.empty(); }

  // A record of the same name goes first; the copy is appended at the end.
  void AddOrReplace(const CAttribute& record);
  void RemoveByName(const QString& name);
  void RemoveAll() { m_records.clear(); }
  void AddAll(const CAttributeDefinitionList& other);
  void CollectNames(QStringList& names) const;
  [[nodiscard]] static std::unique_ptr<CAttribute> NewCopyAt(const CAttribute& record);

  [[nodiscard]] int GetStoredSize() const;
  void Write(CArchive& ar) const;
  // Adds every record read; the count is checked against the bytes left.
  void Read(CArchive& ar);

  // The drawing's tables keep the list as its stored bytes (empty for an empty
  // list). Throws CArchiveException for bytes that are not a whole list.
  [[nodiscard]] static CAttributeDefinitionList FromStored(const QByteArray& bytes);
  [[nodiscard]] QByteArray ToStored() const;

  // --- Definition files. The name is completed in the folder with ".zqa";
  // nothing is written (answer true) when the list lacks the definition. False
  // when the file cannot be written; an old file then stays.
  bool WriteAttributeDefinitionFile(const QString& name, const QString& folder,
                                    QString* error = nullptr) const;
  bool WriteAttributeDefinitionFiles(const QStringList& names, const QString& folder,
                                     QString* error = nullptr) const;
  // Adds every definition of the file; throws CFileException when it cannot be read.
  void ReadAttributeDefinitionFile(const QString& path);

  [[nodiscard]] const CAttributeArray& Records() const { return m_records; }

private:
  CAttributeArray m_records;
};

// The lines of one definition's file, and the definitions such lines hold.
// A text that would not survive the plain "Key = text;" form is written in
// double quotes (inner quotes doubled).
QStringList AttributeDefinitionFileLines(const CAttribute& definition);
void ReadAttributeDefinitionLines(const QStringList& lines, CAttributeDefinitionList& list);
