// CDefinition: a named group of member entities kept once with their cached
// box; what a font's character (CFontChar) and a component definition share.
#pragma once

#include "entities/CDrawObject.h"
#include "entities/DrawObjectArray.h"
#include "geometry/CFRect.h"
#include "platform/RuntimeClass.h"

#include <QString>

#include <memory>

class CArchive;

class CDefinition : public CObject {
public:
  ~CDefinition() override;
  CDefinition& operator=(const CDefinition&) = delete;

  [[nodiscard]] QString GetName() const { return m_name; }
  void SetName(const QString& name) { m_name = name; }
  // Non-zero: the members outline one area drawn filled; on a font's
  // character 65 it marks a font drawn filled.
  [[nodiscard]] int GetFilled() const { return m_filled; }
  void SetFilled(int filled) { m_filled = filled; }
  // The Windows code page kept on a font's character 65; 0 elsewhere.
  [[nodiscard]] int GetCodePage() const { return m_codePage; }
  void SetCodePage(int codePage) { m_codePage = codePage; }
  [[nodiscard]] int GetReserved() const { return m_reserved; }

  // Appends the member; with updateExtents the cached box grows to hold it
  // (the first member sets the box).
  void AddObject(std::unique_ptr<CDrawObject> object, bool updateExtents);
  [[nodiscard]] qsizetype GetObjectCount() const { return m_members.GetSize(); }
  // Member i; an index outside the array raises CInvalidArgException.
  [[nodiscard]] CDrawObject* GetObjectAt(qsizetype index) const;
  [[nodiscard]] const CDrawObjectArray& Members() const { return m_members; }
  CDrawObjectArray& Members() { return m_members; }

  // The cached box of the members, rebuilt when invalid: (0, 0) to (1, 1)
  // without members. Marks the definition as in use.
  CFRect GetExtents();
  // Sets the in-use mark and invalidates the cached box.
  void MarkUsed(int flag);
  [[nodiscard]] bool IsInUse() const { return m_inUse != 0; }

protected:
  explicit CDefinition(const QString& name);
  // Copies name, filled, code page and the cached box and clones every
  // member; reserved and the in-use mark start at 0.
  CDefinition(const CDefinition& other);

  // The record's head at a file version: extents, members as an object list
  // of the version, name, filled, code page, the version word and reserved.
  // Answers the version word read (the version itself when storing).
  qint32 SerializeHead(CArchive& ar, int version);
  // The record's end: a loaded record drops the leftovers of old records and
  // its null members; every member fills its own extents cache once, as the
  // drawing code expects, and the definition's box is rebuilt when asked for.
  void EndRecord(const CArchive& ar, int version);

private:
  void RecomputeExtents();

  CDrawObjectArray m_members;
  int m_extentsValid = 0;
  int m_inUse = 0;
  CFRect m_extents;
  QString m_name;
  int m_filled = 0;
  int m_codePage = 0;
  int m_reserved = 0;
};
