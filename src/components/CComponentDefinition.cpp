// Component definitions and the drawing's definitions list.
#include "components/CComponentDefinition.h"

#include "entities/CDrawObject.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"

namespace {

// Smallest stored definition: an empty list (int32), a one-byte name length
// and the two int32 values.
constexpr qint64 kMinStoredDefinition = 4 + 1 + 8;

}  // namespace

CDefinition::~CDefinition() = default;

CDrawObject* CDefinition::GetObjectAt(qsizetype index) const {
  if (index < 0 || index >= m_objects.GetSize())
    throw CInvalidArgException(QStringLiteral("definition member %1").arg(index));
  return m_objects.GetAt(index);
}

CFRect CDefinition::GetExtents() const {
  CFRect extents;
  bool first = true;
  for (const auto& object : m_objects) {
    CFRect r;
    object->GetExtents(r);
    if (first)
      extents = r;
    else
      extents.UnionRect(r);
    first = false;
  }
  return extents;
}

CComponentDefinition::CComponentDefinition(const CComponentDefinition& other)
    : CDefinition(other.m_name), m_flag(other.m_flag), m_codePage(other.m_codePage) {
  m_objects.Reserve(other.m_objects.GetSize());
  for (const auto& object : other.m_objects)
    m_objects.Add(object->Clone());
}

void CComponentDefinition::SetCodePage(int codePage) {
  m_codePage = codePage >= kFirstCodePage && codePage <= kLastCodePage ? codePage : 0;
}

void CComponentDefinition::Serialize(CArchive& ar, int schema) {
  m_objects.SerializeObjects(ar, schema);
  if (ar.IsStoring()) {
    ar << m_name;
    ar << qint32(m_flag) << qint32(m_codePage);
    return;
  }
  qint32 flag = 0;
  qint32 codePage = 0;
  ar >> m_name;
  ar >> flag >> codePage;
  m_flag = flag;
  SetCodePage(codePage);
}

ComponentDefList::ComponentDefList() = default;
ComponentDefList::~ComponentDefList() = default;
ComponentDefList::ComponentDefList(ComponentDefList&&) noexcept = default;
ComponentDefList& ComponentDefList::operator=(ComponentDefList&&) noexcept = default;

int ComponentDefList::Add(std::unique_ptr<CComponentDefinition> definition) {
  for (const auto& existing : m_definitions) {
    if (existing->GetName() == definition->GetName())
      return 1;
  }
  m_definitions.push_back(std::move(definition));
  return 0;
}

CComponentDefinition* ComponentDefList::Find(const QString& name) const {
  for (const auto& definition : m_definitions) {
    if (definition->GetName().compare(name, Qt::CaseInsensitive) == 0)
      return definition.get();
  }
  return nullptr;
}

std::unique_ptr<CComponentDefinition> ComponentDefList::TakeLast() {
  if (m_definitions.empty())
    return nullptr;
  std::unique_ptr<CComponentDefinition> last = std::move(m_definitions.back());
  m_definitions.pop_back();
  return last;
}

void ComponentDefList::TakeAll(ComponentDefList& other) {
  for (auto& definition : other.m_definitions)
    Add(std::move(definition));
  other.m_definitions.clear();
}

void ComponentDefList::SerializeDefs(ComponentDefList& list, CArchive& ar, int schema) {
  if (ar.IsStoring()) {
    ar << qint32(list.GetSize());
    for (const auto& definition : list.m_definitions)
      definition->Serialize(ar, schema);
    return;
  }
  qint32 count = 0;
  ar >> count;
  if (count < 0)
    throw CArchiveException(CArchiveException::generic);
  ar.CheckAvailable(quint64(count) * kMinStoredDefinition);
  for (qint32 i = 0; i < count; ++i) {
    auto definition = std::make_unique<CComponentDefinition>();
    definition->Serialize(ar, schema);
    // A repeated name in a file keeps the first definition.
    list.Add(std::move(definition));
  }
}
