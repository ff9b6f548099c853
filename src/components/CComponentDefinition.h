// Component definitions: a named list of member entities that placements and
// font characters refer to, and the drawing's list of them with its stored form.
#pragma once

#include "entities/CDrawObject.h"
#include "entities/DrawObjectArray.h"
#include "geometry/CFRect.h"

#include <QString>

#include <memory>
#include <vector>

class CArchive;
class CDrawObject;

// A named set of member objects; the definitions list owns its definitions.
class CDefinition {
public:
  CDefinition() = default;
  explicit CDefinition(const QString& name) : m_name(name) {}
  virtual ~CDefinition();
  CDefinition(const CDefinition&) = delete;
  CDefinition& operator=(const CDefinition&) = delete;

  const QString& GetName() const { return m_name; }
  void SetName(const QString& name) { m_name = name; }

  CDrawObjectArray& Objects() { return m_objects; }
  const CDrawObjectArray& Objects() const { return m_objects; }
  qsizetype GetObjectCount() const { return m_objects.GetSize(); }
  // Member index; a bad index raises CInvalidArgException.
  CDrawObject* GetObjectAt(qsizetype index) const;
  // The union of the members' extents; the empty rectangle without members.
  CFRect GetExtents() const;

protected:
  QString m_name;
  CDrawObjectArray m_objects;
};

class CComponentDefinition : public CDefinition {
public:
  // Code pages outside this range are not kept.
  static constexpr int kFirstCodePage = 2;
  static constexpr int kLastCodePage = 1999;

  CComponentDefinition() = default;
  explicit CComponentDefinition(const QString& name) : CDefinition(name) {}
  // Name, flag, code page and clones of the members.
  CComponentDefinition(const CComponentDefinition& other);

  // 1 for characters converted from a TrueType face.
  int GetFlag() const { return m_flag; }
  void SetFlag(int flag) { m_flag = flag; }
  int GetCodePage() const { return m_codePage; }
  void SetCodePage(int codePage);

  // The stored record: the members as an object list of the schema, the
  // name, the flag and the code page (int32 each).
  void Serialize(CArchive& ar, int schema);

private:
  int m_flag = 0;
  int m_codePage = 0;
};

// The component definitions of a drawing, in the order added.
class ComponentDefList {
public:
  ComponentDefList();
  ~ComponentDefList();
  ComponentDefList(ComponentDefList&&) noexcept;
  ComponentDefList& operator=(ComponentDefList&&) noexcept;

  qsizetype GetSize() const { return qsizetype(m_definitions.size()); }
  bool IsEmpty() const { return m_definitions.empty(); }
  CComponentDefinition* GetAt(qsizetype index) const { return m_definitions[size_t(index)].get(); }
  auto begin() const { return m_definitions.begin(); }
  auto end() const { return m_definitions.end(); }

  // Appends the definition unless one of the same name (compared with case)
  // is listed: then answers 1 and the definition is dropped; else 0.
  int Add(std::unique_ptr<CComponentDefinition> definition);
  // Ignoring case; null when none.
  CComponentDefinition* Find(const QString& name) const;
  void RemoveAll() { m_definitions.clear(); }
  // Removes the last definition and hands it over; null when empty.
  std::unique_ptr<CComponentDefinition> TakeLast();
  // Moves every definition of other in (Add's rule for repeated names).
  void TakeAll(ComponentDefList& other);

  // int32 count, then each definition's record. Reading appends; the count
  // is checked against the input before anything is read.
  static void SerializeDefs(ComponentDefList& list, CArchive& ar, int schema);

private:
  std::vector<std::unique_ptr<CComponentDefinition>> m_definitions;
};
