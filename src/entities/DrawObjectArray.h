// Arrays of drawing entities: CDrawObjectPtrArray borrows its objects (a
// selection, a filter, a scratch list), CDrawObjectArray owns them (a layout,
// a component definition); the factory that makes an entity from its stored
// type code.
#pragma once

#include "entities/EntityKinds.h"
#include "util/LargeBlocks.h"

#include <QtGlobal>

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

class CArchive;
class CDefinition;
class CDrawObject;

// The type codes that the factory and the object list know lie from 1 to the
// last code drawings store (24).
inline constexpr int kFirstTypeCode = 1;
inline constexpr int kLastTypeCode = kLastStoredKindCode;

// True for the codes of the kinds drawings store (EntityKindRow::stored).
bool IsKnownTypeCode(int typeCode);
// A new default entity of the code's class, or null for an unknown code and
// for a class this build does not have yet.
std::unique_ptr<CDrawObject> CreateDrawObject(int typeCode);
// Entity classes above this library (component placements, viewports) give the
// factory their maker when their file is linked; only a kind the table marks
// MadeAbove takes one.
using DrawObjectMaker = std::unique_ptr<CDrawObject> (*)();
bool RegisterDrawObjectMaker(int typeCode, DrawObjectMaker maker);

// What both entity arrays share: the elements in order and the three values
// that the object list, the backward walk and the viewports keep on an array.
// The run's next array generation, counted up from 1.
std::uint64_t NextArrayGeneration();
// A positive stamp from the same count: a new one differs from the last
// two thousand million.
int NextArrayStamp();

template <class Slot>
class DrawObjectArrayBase {
public:
  qsizetype GetSize() const { return qsizetype(m_objects.size()); }
  bool IsEmpty() const { return m_objects.empty(); }
  // No range check: the index must lie inside the array.
  CDrawObject* GetAt(qsizetype index) const { return std::to_address(m_objects[size_t(index)]); }
  CDrawObject* operator[](qsizetype index) const { return GetAt(index); }
  void Reserve(qsizetype count) { m_objects.reserve(size_t(count)); }

  auto begin() const { return m_objects.begin(); }
  auto end() const { return m_objects.end(); }

  // The count last written or read by SerializeObjects; 0 for a new array,
  // kDamagedStoredCount when the count read is no count the list can hold.
  static constexpr int kDamagedStoredCount = -1;
  int GetStoredCount() const { return m_storedCount; }
  // -1 until the array is given a stamp; a new stamp tells a viewport that
  // cached the array's drawing to rebuild it.
  int GetStamp() const { return m_stamp; }
  void SetStamp(int stamp) { m_stamp = stamp; }
  // Changes with every change of the array's elements and is never the same
  // for two states of any arrays of the run, so a borrowed list built from
  // an array is known to be stale without reading its entries.
  std::uint64_t GetGeneration() const { return m_generation; }

  // The backward walk: GetLast starts at the last element, GetPrev gives the
  // element at the cursor and moves it one back; both answer false at the end.
  bool GetLast(CDrawObject*& object) {
    m_prevIndex = int(m_objects.size()) - 1;
    return GetPrev(object);
  }
  bool GetPrev(CDrawObject*& object) {
    if (m_prevIndex < 0 || m_prevIndex >= int(m_objects.size()))
      return false;
    object = GetAt(m_prevIndex--);
    return true;
  }

protected:
  // A large drawing's arrays hold millions, most filled once as they grow:
  // on the usual pages, where fresh 2 MB ones faulted in several times
  // slower (a commit of two million faces spent most of its time there).
  std::vector<Slot> m_objects;
  int m_storedCount = 0;
  // The index the backward walk gives next; -1 when there is none.
  int m_prevIndex = -1;
  int m_stamp = -1;
  std::uint64_t m_generation = NextArrayGeneration();

  void Touch() { m_generation = NextArrayGeneration(); }
};

// Borrowed pointers: the array never deletes its objects. Whoever owns them
// must keep them alive while the array is used.
class CDrawObjectPtrArray : public DrawObjectArrayBase<CDrawObject*> {
public:
  CDrawObjectPtrArray() = default;
  explicit CDrawObjectPtrArray(CDrawObject* first) { Add(first); }

  qsizetype Add(CDrawObject* object) {
    Touch();
    m_objects.push_back(object);
    return GetSize() - 1;
  }
  void SetAt(qsizetype index, CDrawObject* object) {
    Touch();
    m_objects[size_t(index)] = object;
  }
  // Adds the objects of owners (smart or plain pointers) in their order.
  template <class Range>
  void AddAll(const Range& owners) {
    Touch();
    for (const auto& owner : owners)
      m_objects.push_back(std::to_address(owner));
  }
  void InsertAt(qsizetype index, CDrawObject* object) {
    Touch();
    m_objects.insert(m_objects.begin() + index, object);
  }
  void RemoveAt(qsizetype index) {
    Touch();
    m_objects.erase(m_objects.begin() + index);
  }
  // Forgets the pointers; the objects stay with their owner.
  void RemoveAll() {
    Touch();
    m_objects.clear();
  }
  std::span<CDrawObject* const> Objects() const { return m_objects; }

  // Writes the objects as an object list of the file version. A borrowed
  // array cannot take objects that are read: a loading archive is refused
  // (CInvalidArgException).
  void SerializeObjects(CArchive& ar, int fileVersion);
  // The byte length of the object's record for the file version (whose
  // number it gives the object, as writing does).
  static qint64 MeasureRecord(CDrawObject& object, int fileVersion);
};

// Owns its objects: removing an element or destroying the array deletes the
// objects concerned; Detach hands one over to a new owner.
class CDrawObjectArray : public DrawObjectArrayBase<std::unique_ptr<CDrawObject>> {
public:
  CDrawObjectArray() = default;
  explicit CDrawObjectArray(std::unique_ptr<CDrawObject> first) { Add(std::move(first)); }
  ~CDrawObjectArray();
  CDrawObjectArray(CDrawObjectArray&&) noexcept;
  CDrawObjectArray& operator=(CDrawObjectArray&&) noexcept;

  qsizetype Add(std::unique_ptr<CDrawObject> object);
  void InsertAt(qsizetype index, std::unique_ptr<CDrawObject> object);
  // Removes the element and gives its object to the caller.
  std::unique_ptr<CDrawObject> Detach(qsizetype index);
  // Deletes every object and empties the array.
  void DeleteAll();
  // Deletes the object and removes its element.
  void DeleteAt(qsizetype index);
  // The elements from index on go before all others, in their order.
  void MoveToFront(qsizetype index);
  // Every object of other goes to the end of this array, in its order; other is left empty.
  void TakeAll(CDrawObjectArray& other);
  // The same for a list of objects: one change of the array for all of them.
  void TakeAll(std::vector<std::unique_ptr<CDrawObject>>& objects);
  // Deletes the objects the test accepts, keeping the order of the rest; one pass.
  void DeleteWhere(const std::function<bool(const CDrawObject&)>& test);

  // Writes the objects as an object list of the file version, or reads a list
  // and appends its objects. A damaged list raises CObjectListException
  // (ObjectList.h) after every readable object was appended.
  void SerializeObjects(CArchive& ar, int fileVersion);
};

// Borrowed pointers to component definitions; owns nothing.
class CDefinitionPtrArray {
public:
  qsizetype GetSize() const { return qsizetype(m_definitions.size()); }
  bool IsEmpty() const { return m_definitions.empty(); }
  CDefinition* GetAt(qsizetype index) const { return m_definitions[size_t(index)]; }
  CDefinition* operator[](qsizetype index) const { return GetAt(index); }
  qsizetype Add(CDefinition* definition) {
    m_definitions.push_back(definition);
    return GetSize() - 1;
  }
  void RemoveAt(qsizetype index) { m_definitions.erase(m_definitions.begin() + index); }
  void RemoveAll() { m_definitions.clear(); }
  auto begin() const { return m_definitions.begin(); }
  auto end() const { return m_definitions.end(); }

private:
  std::vector<CDefinition*> m_definitions;
};
