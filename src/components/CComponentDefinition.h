// Component definitions: a named group of member entities kept once and drawn
// wherever a placement names it, with the attributes new placements receive.
#pragma once

#include "components/CAttribute.h"
#include "entities/CDefinition.h"
#include "entities/CDrawObject.h"
#include "entities/DrawObjectArray.h"
#include "entities/XDataMgr.h"
#include "geometry/CFRect.h"
#include "platform/RuntimeClass.h"

#include <QString>

#include <memory>
#include <span>
#include <vector>

class CArchive;

class CComponentDefinition : public CDefinition {
  DECLARE_SERIAL(CComponentDefinition)

public:
  explicit CComponentDefinition(const QString& name = QString());
  // Copies the cached extents, clones every member and the extended data,
  // copies name, filled and code page; reserved becomes 0.
  CComponentDefinition(const CComponentDefinition& other);
  ~CComponentDefinition() override;

  XDataMgr& GetXDataMgr() { return *m_xdata; }
  [[nodiscard]] const XDataMgr& GetXDataMgr() const { return *m_xdata; }
  // The attributes new placements receive; offsets relative to the origin.
  [[nodiscard]] const CAttributeArray& GetAttributeDefinitions() const { return m_attributeDefinitions; }
  CAttributeArray& GetAttributeDefinitions() { return m_attributeDefinitions; }

  // Each member adds the names it refers to: linetype pieces, and for a
  // nested placement its name and the names inside that definition.
  void CollectNames(QStringList& names) const;
  // False when a member places a definition its document cannot find.
  [[nodiscard]] bool AllNestedDefinitionsPresent() const;
  // The names of the definitions the members place directly, each once.
  [[nodiscard]] QStringList PlacedNames() const;

  // The members' device points under t (the drag image's samples): at most
  // about 500 members are visited, and past a second of work the rest are
  // sampled coarser and sparser.
  void SampleDevicePoints(std::vector<CFPoint>& points, CWorldDC* dc, int spacing, const CFTransform& t) const;

  // Same name, filled and code page, clones of the members (extents computed
  // on first request), the attribute definitions and new empty extended data.
  [[nodiscard]] std::unique_ptr<CComponentDefinition> Clone() const;

  // The definition of the same name this one replaced and its place in the
  // list, kept so that undoing the replacement puts it back. Neither stored
  // nor copied.
  void SetReplaced(std::unique_ptr<CComponentDefinition> replaced, qsizetype index);
  // The undo level whose step added the definition; 0 for one added without
  // a step (loaded, read from a file while drawing). Not stored.
  [[nodiscard]] int GetUndoLevel() const { return m_undoLevel; }
  void SetUndoLevel(int level) { m_undoLevel = level; }
  std::unique_ptr<CComponentDefinition> TakeReplaced(qsizetype& index);

  // The framework's own record: version 1.
  void Serialize(CArchive& ar) override;
  // The record at a drawing version (1 for font files): extents, members as
  // an object list of the version, name, filled, code page, version and
  // reserved; from version 2 the attribute definitions, from version 4 the
  // extended data. A record of version 4 or more whose version word does not
  // say how its extended data is stored raises CArchiveException(badSchema).
  void SerializeVersion(CArchive& ar, int version);

private:
  CAttributeArray m_attributeDefinitions;
  std::unique_ptr<XDataMgr> m_xdata = std::make_unique<XDataMgr>();
  std::unique_ptr<CComponentDefinition> m_replaced;
  qsizetype m_replacedIndex = 0;
  int m_undoLevel = 0;
};

// A list of definitions in order, owning them. Names compare without regard
// to case.
class ComponentDefList {
public:
  using Definitions = std::vector<std::unique_ptr<CComponentDefinition>>;

  [[nodiscard]] qsizetype GetSize() const { return qsizetype(m_definitions.size()); }
  [[nodiscard]] bool IsEmpty() const { return m_definitions.empty(); }
  // No range check: the index must lie inside the list.
  [[nodiscard]] CComponentDefinition* GetAt(qsizetype index) const {
    return m_definitions[size_t(index)].get();
  }
  [[nodiscard]] auto begin() const { return m_definitions.begin(); }
  [[nodiscard]] auto end() const { return m_definitions.end(); }

  // Appends the definition unless the list already holds its name or the
  // definition places itself, directly or through definitions of the list:
  // then the incoming one is deleted and false is answered.
  bool Add(std::unique_ptr<CComponentDefinition> definition);
  // Whether the definition, taken as a member of this list, reaches a
  // placement of its own name through its members and the list's definitions.
  [[nodiscard]] bool PlacesItself(const CComponentDefinition& definition) const;
  // Deletes every definition that places itself; answers their names.
  QStringList RemoveSelfPlacing();
  // Null when no definition has the name.
  [[nodiscard]] CComponentDefinition* Find(const QString& name) const;
  // Removes the definition of the name and hands it over with its place;
  // null when none has it.
  std::unique_ptr<CComponentDefinition> Take(const QString& name, qsizetype& index);
  // Add's rule, at the place (the end when past it).
  bool Insert(qsizetype index, std::unique_ptr<CComponentDefinition> definition);
  // Removes the last definition and hands it over; null when empty.
  std::unique_ptr<CComponentDefinition> TakeLast();
  // Removes the newest definition that the undo level added; null when none.
  std::unique_ptr<CComponentDefinition> TakeLastOfLevel(int level);
  // Moves every definition of other in by Add's rule; other ends empty.
  void TakeAll(ComponentDefList& other);
  void SetCodePage(int codePage);
  void DeleteAll() { m_definitions.clear(); }
  // Deletes every definition whose undo level lies above the given one.
  void DeleteAboveLevel(int level) {
    std::erase_if(m_definitions, [level](const auto& definition) { return definition->GetUndoLevel() > level; });
  }

  // The stored form of a list: below version 2 the framework's object-array
  // form with class tags (each definition at version 1); from version 2 an
  // int32 count of the non-null definitions, then their records. Reading
  // appends each definition read whole before a fault, so the caller keeps
  // what was whole; writing leaves out null entries.
  static void SerializeDefs(ComponentDefList& list, CArchive& ar, int version);
  static void SerializeDefs(Definitions& list, CArchive& ar, int version);
  static void WriteDefs(CArchive& ar, std::span<CComponentDefinition* const> list, int version);
  static void ReadDefs(CArchive& ar, int version, Definitions& list);

private:
  Definitions m_definitions;
};
