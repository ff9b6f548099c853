// The entity factory by stored type code and the owning entity array.
#include "entities/DrawObjectArray.h"

#include "entities/CDrawObject.h"
#include "entities/EntityKinds.h"

#include <algorithm>
#include <array>
#include <atomic>

namespace {

using Maker = std::unique_ptr<CDrawObject> (*)();

// One maker per code from the kind table, null where this build has no class
// yet or a class above this library gives it. Naming each maker here also
// keeps its class (and its registration for the old-form lists) in every
// program that links the factory.
constexpr std::array<Maker, kLastTypeCode + 1> kMakers = [] {
  std::array<Maker, kLastTypeCode + 1> makers{};
#define TV_KIND(Code, Class, Maker, ...)                                                     \
  if constexpr (EntityType::Code <= kLastTypeCode) {                                          \
    if (&EntityMakers::Maker != &EntityMakers::NoMaker && &EntityMakers::Maker != &EntityMakers::MadeAbove) \
      makers[EntityType::Code] = &EntityMakers::Maker;                                        \
  }
#include "entities/EntityKinds.def"
#undef TV_KIND
  return makers;
}();

// Makers given from above; constant-initialised, so a registration made while
// statics are initialised finds the table ready.
std::array<Maker, kLastTypeCode + 1> g_registeredMakers{};

}  // namespace

std::uint64_t NextArrayGeneration() {
  // Handed out in blocks, one a thread: arrays made on several threads at
  // once would all wait on one counter. Each number is given once, rising
  // on each thread; only sameness is asked of them.
  constexpr std::uint64_t kBlock = 4096;
  static std::atomic<std::uint64_t> next{1};
  thread_local std::uint64_t current = 0;
  thread_local std::uint64_t end = 0;
  if (current == end) {
    current = next.fetch_add(kBlock, std::memory_order_relaxed);
    end = current + kBlock;
  }
  return current++;
}

int NextArrayStamp() {
  return int(NextArrayGeneration() % 0x7fffffffU) + 1;
}

bool RegisterDrawObjectMaker(int typeCode, DrawObjectMaker maker) {
  if (!IsKnownTypeCode(typeCode) || !EntityKindOf(typeCode).IsMadeAbove())
    return false;
  g_registeredMakers[size_t(typeCode)] = maker;
  return true;
}

bool IsKnownTypeCode(int typeCode) {
  return typeCode >= kFirstTypeCode && typeCode <= kLastTypeCode && EntityKindOf(typeCode).stored;
}

std::unique_ptr<CDrawObject> CreateDrawObject(int typeCode) {
  if (!IsKnownTypeCode(typeCode))
    return nullptr;
  if (const Maker maker = kMakers[size_t(typeCode)])
    return maker();
  if (const Maker maker = g_registeredMakers[size_t(typeCode)])
    return maker();
  return nullptr;
}

CDrawObjectArray::~CDrawObjectArray() = default;
// The array left behind is another state than the one moved out.
CDrawObjectArray::CDrawObjectArray(CDrawObjectArray&& other) noexcept : DrawObjectArrayBase(std::move(other)) {
  other.Touch();
}

CDrawObjectArray& CDrawObjectArray::operator=(CDrawObjectArray&& other) noexcept {
  DrawObjectArrayBase::operator=(std::move(other));
  other.Touch();
  return *this;
}

qsizetype CDrawObjectArray::Add(std::unique_ptr<CDrawObject> object) {
  Touch();
  m_objects.push_back(std::move(object));
  return GetSize() - 1;
}

void CDrawObjectArray::InsertAt(qsizetype index, std::unique_ptr<CDrawObject> object) {
  Touch();
  m_objects.insert(m_objects.begin() + index, std::move(object));
}

std::unique_ptr<CDrawObject> CDrawObjectArray::Detach(qsizetype index) {
  Touch();
  std::unique_ptr<CDrawObject> object = std::move(m_objects[size_t(index)]);
  m_objects.erase(m_objects.begin() + index);
  return object;
}

void CDrawObjectArray::TakeAll(CDrawObjectArray& other) {
  Touch();
  other.Touch();
  // An empty array takes the other's room: a copy of a million entries
  // would fill fresh pages.
  if (m_objects.empty()) {
    m_objects.swap(other.m_objects);
    other.m_objects.clear();
    return;
  }
  m_objects.insert(m_objects.end(), std::make_move_iterator(other.m_objects.begin()),
                   std::make_move_iterator(other.m_objects.end()));
  other.m_objects.clear();
}

void CDrawObjectArray::TakeAll(std::vector<std::unique_ptr<CDrawObject>>& objects) {
  Touch();
  // An empty array takes the list's room, as from another array.
  if (m_objects.empty()) {
    m_objects.swap(objects);
    objects.clear();
    return;
  }
  m_objects.insert(m_objects.end(), std::make_move_iterator(objects.begin()), std::make_move_iterator(objects.end()));
  objects.clear();
}

void CDrawObjectArray::DeleteWhere(const std::function<bool(const CDrawObject&)>& test) {
  Touch();
  std::erase_if(m_objects, [&test](const std::unique_ptr<CDrawObject>& object) { return test(*object); });
}

void CDrawObjectArray::MoveToFront(qsizetype index) {
  Touch();
  std::rotate(m_objects.begin(), m_objects.begin() + index, m_objects.end());
}

void CDrawObjectArray::DeleteAll() {
  Touch();
  m_objects.clear();
}

void CDrawObjectArray::DeleteAt(qsizetype index) {
  Touch();
  m_objects.erase(m_objects.begin() + index);
}
