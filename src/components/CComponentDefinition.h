// Component definitions: a named group of member entities kept once and drawn
// wherever a placement names it. The characters of a native font are such
// definitions, named after the font and the character code.
#pragma once

#include "entities/CDrawObject.h"
#include "entities/DrawObjectArray.h"
#include "geometry/CFRect.h"
#include "platform/RuntimeClass.h"

#include <QString>

#include <memory>
#include <span>
#include <vector>

class CArchive;

// The owning array of member entities with a cached extents box.
class CDefinition : public CObject {
public:
  CDefinition();
  ~CDefinition() override;
  CDefinition(const CDefinition&) = delete;
  CDefinition& operator=(const CDefinition&) = delete;

  // Empty in the base.
  virtual QString GetName() const { return {}; }
  // The stored record of the definition for a file version.
  virtual void SerializeVersion(CArchive& ar, int version) = 0;

  // Appends the member; with updateExtents the cached box grows to hold it
  // (the first member sets the box).
  void AddObject(std::unique_ptr<CDrawObject> object, bool updateExtents);
  qsizetype GetObjectCount() const { return m_members.GetSize(); }
  // Member i; an index outside the array raises CInvalidArgException.
  CDrawObject* GetObjectAt(qsizetype index) const;
  const CDrawObjectArray& Members() const { return m_members; }
  CDrawObjectArray& Members() { return m_members; }

protected:
  CDrawObjectArray m_members;
  int m_extentsValid = 0;
  int m_inUse = 0;
  CFRect m_extents;
};

class CComponentDefinition : public CDefinition {
  DECLARE_SERIAL(CComponentDefinition)

public:
  explicit CComponentDefinition(const QString& name = QString());
  // Copies the cached extents, clones every member, copies name, filled and
  // code page; reserved becomes 0.
  CComponentDefinition(const CComponentDefinition& other);
  ~CComponentDefinition() override;

  QString GetName() const override { return m_name; }
  void SetName(const QString& name) { m_name = name; }
  // Non-zero: the members outline one area drawn filled; on a font's
  // character 65 it marks a font drawn filled.
  int GetFilled() const { return m_filled; }
  void SetFilled(int filled) { m_filled = filled; }
  // The Windows code page kept on a font's character 65; 0 elsewhere.
  int GetCodePage() const { return m_codePage; }
  void SetCodePage(int codePage) { m_codePage = codePage; }
  int GetReserved() const { return m_reserved; }

  // The cached box of the members, rebuilt when invalid: (0, 0) to (1, 1)
  // without members. Marks the definition as in use.
  CFRect GetExtents();
  // Sets the in-use mark and invalidates the cached box.
  void MarkUsed(int flag);
  bool IsInUse() const { return m_inUse != 0; }

  // Same name, filled and code page, clones of the members (extents computed
  // on first request).
  std::unique_ptr<CComponentDefinition> Clone() const;

  // The framework's own record: version 1.
  void Serialize(CArchive& ar) override;
  // The record of the font file form (version 1): extents, members as the
  // framework's object array, name, filled, code page, version and reserved.
  // Later versions (attribute definitions, extended data) belong to the
  // component records and raise CArchiveException(badSchema) here.
  void SerializeVersion(CArchive& ar, int version) override;

private:
  void RecomputeExtents();

  QString m_name;
  int m_filled = 0;
  int m_codePage = 0;
  int m_reserved = 0;
};

// The stored form of a list of definitions: below version 2 the framework's
// object-array form with class tags. Reading appends each definition read
// before a fault to the list, so the caller keeps what was whole.
namespace ComponentDefList {
void SerializeDefs(std::vector<std::unique_ptr<CComponentDefinition>>& list, CArchive& ar, int version);
// The two directions alone; writing leaves out null entries.
void WriteDefs(CArchive& ar, std::span<CComponentDefinition* const> list, int version);
void ReadDefs(CArchive& ar, int version, std::vector<std::unique_ptr<CComponentDefinition>>& list);
}  // namespace ComponentDefList
