// Extended data items, the manager's lookups by name and occurrence, and the
// stored list with its checks against damaged input.
#include "entities/XDataMgr.h"

#include "platform/Archive.h"
#include "platform/Exceptions.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <unordered_map>

namespace {

// Smallest stored item: kind (4), an empty name (1) and the smallest value (1,
// an empty string).
constexpr quint64 kMinItemSize = 6;
// Bytes a blob of unknown input size grows by while it is read.
constexpr qint64 kBlobChunk = 1 << 16;
// Blobs up to this size are read whole and shared with an equal predecessor.
constexpr qint32 kSharedBlobSize = 1024;

bool SameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Shorter lists are searched in order: building the index costs more than it saves.
constexpr size_t kIndexedListSize = 32;

// Case folding matches exactly what the case-blind compare above treats as equal.
QString IndexKey(const QString& name, int kind) {
  return QChar(char16_t(kind)) + name.toCaseFolded();
}

// An item placed in a list's block: deleting it destroys it, and the block's
// memory goes with the list.
template <class Item>
class XDataInBlock final : public Item {
public:
  using Item::Item;
  static void operator delete(void*) noexcept {}
};

using DoubleInBlock = XDataInBlock<XDataDouble>;
using IntInBlock = XDataInBlock<XDataInt>;
constexpr size_t kBlockSlot = std::max(sizeof(DoubleInBlock), sizeof(IntInBlock));
static_assert(kBlockSlot % alignof(DoubleInBlock) == 0 && kBlockSlot % alignof(IntInBlock) == 0);

}  // namespace

struct XDataMgr::NameIndex {
  // List indexes of each kind and name, in list order.
  std::unordered_map<QString, std::vector<int>> positions;
};

// ---- items

void XDataDouble::Serialize(CArchive& ar) {
  if (ar.IsStoring())
    ar << m_name << m_value;
  else
    ar >> m_name >> m_value;
}

void XDataString::Serialize(CArchive& ar) {
  if (ar.IsStoring())
    ar << m_name << m_value;
  else
    ar >> m_name >> m_value;
}

void XDataInt::Serialize(CArchive& ar) {
  if (ar.IsStoring())
    ar << m_name << m_value;
  else
    ar >> m_name >> m_value;
}

XDataBlob::XDataBlob(const QString& name, const char* bytes, int length) : XData(name) {
  if (bytes && length > 0)
    m_bytes = QByteArray(bytes, length);
}

void XDataBlob::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << m_name << qint32(m_bytes.size());
    if (!m_bytes.isEmpty())
      ar.Write(m_bytes.constData(), m_bytes.size());
    return;
  }
  qint32 length = 0;
  ar >> m_name >> length;
  // Zero or less stores no bytes; the next item follows at once.
  if (length <= 0) {
    m_bytes.clear();
    return;
  }
  ar.CheckAvailable(quint64(length));
  // The points of one drawing mostly carry the same small settings record:
  // equal bytes read in a row share one copy.
  thread_local QByteArray lastSmall;
  if (length <= kSharedBlobSize) {
    char buffer[kSharedBlobSize];
    if (ar.Read(buffer, length) != length)
      throw CArchiveException(CArchiveException::endOfFile);
    if (lastSmall.size() != length || std::memcmp(lastSmall.constData(), buffer, size_t(length)) != 0)
      lastSmall = QByteArray(buffer, length);
    m_bytes = lastSmall;
    return;
  }
  // When the input's size is unknown the buffer grows with the bytes that
  // actually arrive, so a damaged length cannot claim memory up front.
  QByteArray bytes;
  qint64 done = 0;
  while (done < length) {
    const qint64 step = std::min<qint64>(length - done, std::max<qint64>(kBlobChunk, done));
    bytes.resize(done + step);
    if (ar.Read(bytes.data() + done, step) != step)
      throw CArchiveException(CArchiveException::endOfFile);
    done += step;
  }
  m_bytes = std::move(bytes);
}

std::unique_ptr<XData> CreateXData(int kind) {
  switch (kind) {
  case XData::kindDouble:
    return std::make_unique<XDataDouble>();
  case XData::kindString:
    return std::make_unique<XDataString>();
  case XData::kindInt:
    return std::make_unique<XDataInt>();
  case XData::kindBlob:
    return std::make_unique<XDataBlob>();
  default:
    return nullptr;
  }
}

// ---- the stored list

void XDataPtrArray::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << qint32(m_items.size());
    for (const auto& item : m_items) {
      ar << qint32(item->GetKind());
      item->Serialize(ar);
    }
    return;
  }
  qint32 count = 0;
  ar >> count;
  if (count < 0)
    throw CArchiveException(CArchiveException::generic);
  ar.CheckAvailable(quint64(count) * kMinItemSize);
  for (qint32 i = 0; i < count; ++i) {
    qint32 kind = 0;
    ar >> kind;
    // No length follows the kind, so an unknown kind leaves the rest unreadable.
    std::unique_ptr<XData> item = CreateXData(kind);
    if (!item)
      throw CArchiveException(CArchiveException::generic);
    item->Serialize(ar);
    m_items.push_back(std::move(item));
  }
}

XDataPtrArray::~XDataPtrArray() {
  // The items first: some live in the block.
  m_items.clear();
}

void XDataPtrArray::AppendNumbers(const XDataNumber* numbers, int count) {
  if (count <= 0)
    return;
  m_items.reserve(m_items.size() + size_t(count));
  const bool inBlock = m_items.empty() && !m_block;
  if (inBlock) {
    static_assert(alignof(DoubleInBlock) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
    m_block = std::make_unique_for_overwrite<std::byte[]>(kBlockSlot * size_t(count));
  }
  for (int i = 0; i < count; ++i) {
    const XDataNumber& n = numbers[i];
    if (inBlock) {
      void* slot = m_block.get() + kBlockSlot * size_t(i);
      if (n.isInt)
        m_items.emplace_back(::new (slot) IntInBlock(*n.name, qint32(n.value)));
      else
        m_items.emplace_back(::new (slot) DoubleInBlock(*n.name, n.value));
    } else if (n.isInt) {
      m_items.push_back(std::make_unique<XDataInt>(*n.name, qint32(n.value)));
    } else {
      m_items.push_back(std::make_unique<XDataDouble>(*n.name, n.value));
    }
  }
}

void XDataPtrArray::CloneItems(const XDataPtrArray& source) {
  m_items.clear();
  m_items.reserve(source.m_items.size());
  for (const auto& item : source.m_items)
    m_items.push_back(item->Clone());
}

// ---- the manager

XDataMgr::XDataMgr(const XDataMgr& other) {
  m_itemArray->CloneItems(*other.m_itemArray);
}

XDataMgr::XDataMgr() = default;
XDataMgr::~XDataMgr() = default;

void XDataMgr::Serialize(CArchive& ar) {
  m_nameIndex.reset();
  m_itemArray->Serialize(ar);
}

void XDataMgr::Appended() {
  if (!m_nameIndex)
    return;
  const auto& items = m_itemArray->m_items;
  const XData& item = *items.back();
  m_nameIndex->positions[IndexKey(item.Name(), item.GetKind())].push_back(int(items.size()) - 1);
}

int XDataMgr::FindIndex(const QString& name, int kind, int occurrence) const {
  if (occurrence < 0)
    return -1;
  const auto& items = m_itemArray->m_items;
  if (items.size() >= kIndexedListSize) {
    if (!m_nameIndex) {
      m_nameIndex = std::make_unique<NameIndex>();
      for (size_t i = 0; i < items.size(); ++i)
        m_nameIndex->positions[IndexKey(items[i]->Name(), items[i]->GetKind())].push_back(int(i));
    }
    const auto found = m_nameIndex->positions.find(IndexKey(name, kind));
    if (found == m_nameIndex->positions.end() || size_t(occurrence) >= found->second.size())
      return -1;
    return found->second[size_t(occurrence)];
  }
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i]->GetKind() == kind && SameName(items[i]->Name(), name) && occurrence-- == 0)
      return int(i);
  }
  return -1;
}

int XDataMgr::Count(const QString& name, int kind) const {
  return int(std::count_if(m_itemArray->m_items.begin(), m_itemArray->m_items.end(), [&](const auto& item) {
    return item->GetKind() == kind && SameName(item->Name(), name);
  }));
}

const XData* XDataMgr::Find(const QString& name, int kind, int occurrence) const {
  const int index = FindIndex(name, kind, occurrence);
  return index < 0 ? nullptr : m_itemArray->m_items[size_t(index)].get();
}

double XDataMgr::GetDouble(const QString& name, int occurrence) const {
  const XData* item = Find(name, XData::kindDouble, occurrence);
  return item ? static_cast<const XDataDouble*>(item)->m_value : 0.0;
}

QString XDataMgr::GetString(const QString& name, int occurrence) const {
  const XData* item = Find(name, XData::kindString, occurrence);
  return item ? static_cast<const XDataString*>(item)->m_value : QString();
}

int XDataMgr::GetInt(const QString& name, int occurrence, bool missingIsMinusOne) const {
  const XData* item = Find(name, XData::kindInt, occurrence);
  if (!item)
    return missingIsMinusOne ? -1 : 0;
  return static_cast<const XDataInt*>(item)->m_value;
}

const char* XDataMgr::GetBlob(const QString& name, int occurrence, int& length) const {
  const auto* item = static_cast<const XDataBlob*>(Find(name, XData::kindBlob, occurrence));
  length = item ? item->Length() : 0;
  return item ? item->Data() : nullptr;
}

int XDataMgr::GetInts(const QString& name, qint32* values) const {
  int n = 0;
  for (const auto& item : m_itemArray->m_items) {
    if (item->GetKind() == XData::kindInt && SameName(item->Name(), name))
      values[n++] = static_cast<const XDataInt*>(item.get())->m_value;
  }
  return n;
}

void XDataMgr::Place(std::unique_ptr<XData> item, int occurrence) {
  const int index = FindIndex(item->Name(), item->GetKind(), occurrence);
  if (index >= 0) {
    // Same kind and name (up to case): the index stays right.
    m_itemArray->m_items[size_t(index)] = std::move(item);
  } else {
    m_itemArray->m_items.push_back(std::move(item));
    Appended();
  }
}

void XDataMgr::SetDouble(const QString& name, int occurrence, double value) {
  Place(std::make_unique<XDataDouble>(name, value), occurrence);
}

void XDataMgr::SetString(const QString& name, int occurrence, const QString& value) {
  Place(std::make_unique<XDataString>(name, value), occurrence);
}

void XDataMgr::SetInt(const QString& name, int occurrence, int value) {
  Place(std::make_unique<XDataInt>(name, value), occurrence);
}

void XDataMgr::SetBlob(const QString& name, int occurrence, const char* bytes, int length) {
  Place(std::make_unique<XDataBlob>(name, bytes, length), occurrence);
}

void XDataMgr::SetBlob(const QString& name, int occurrence, const QByteArray& bytes) {
  Place(std::make_unique<XDataBlob>(name, bytes), occurrence);
}

void XDataMgr::AddDouble(const QString& name, double value) {
  m_itemArray->m_items.push_back(std::make_unique<XDataDouble>(name, value));
  Appended();
}

void XDataMgr::AddInt(const QString& name, int value) {
  m_itemArray->m_items.push_back(std::make_unique<XDataInt>(name, value));
  Appended();
}

void XDataMgr::AddNumbers(const XDataNumber* numbers, int count) {
  const size_t first = m_itemArray->m_items.size();
  m_itemArray->AppendNumbers(numbers, count);
  if (m_nameIndex) {
    // Each joins the index as if appended alone.
    auto& items = m_itemArray->m_items;
    for (size_t i = first; i < items.size(); ++i)
      m_nameIndex->positions[IndexKey(items[i]->Name(), items[i]->GetKind())].push_back(int(i));
  }
}

void XDataMgr::AppendCopies(const XDataMgr& other) {
  if (&other == this)
    return;
  for (const auto& item : other.m_itemArray->m_items) {
    m_itemArray->m_items.push_back(item->Clone());
    Appended();
  }
}

void XDataMgr::RemoveAll(const QString& name, int kind) {
  m_nameIndex.reset();
  auto& items = m_itemArray->m_items;
  std::erase_if(items, [&](const auto& item) { return item->GetKind() == kind && SameName(item->Name(), name); });
}

bool XDataMgr::HasName(const QString& name) const {
  return std::any_of(m_itemArray->m_items.begin(), m_itemArray->m_items.end(),
                     [&](const auto& item) { return SameName(item->Name(), name); });
}

bool XDataMgr::HasNameContaining(const QString& text) const {
  const QString wanted = text.toUpper();
  return std::any_of(m_itemArray->m_items.begin(), m_itemArray->m_items.end(),
                     [&](const auto& item) { return item->Name().toUpper().contains(wanted); });
}
