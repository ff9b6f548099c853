// Component definitions: the stored record at every file version, the
// members' nested placements, and the definition list.
#include "components/CComponentDefinition.h"

#include "components/CComponentPlace.h"

#include "entities/CDrawObject.h"
#include "entities/DrawObjectContext.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"

#include <algorithm>
#include <chrono>
#include <utility>

IMPLEMENT_SERIAL(CComponentDefinition, CObject, 1, ClassCategory::plain);

namespace {

// The smallest record from version 2: extents, an empty member list, an
// empty name, four int32 values and an empty attribute list.
constexpr quint64 kMinListedRecord = 4 * 8 + 4 + 1 + 4 * 4 + 4;

// The extended data follows only under a version word this reader knows.
constexpr int kFirstXDataVersion = 4;
constexpr int kLastXDataVersion = 11;

}  // namespace

CComponentDefinition::CComponentDefinition(const QString& name) : CDefinition(name) {}

// The undo level and the replaced definition are not in this list, so the copy starts at level 0
// with nothing to put back.
CComponentDefinition::CComponentDefinition(const CComponentDefinition& other)
    : CDefinition(other),
      m_attributeDefinitions(other.m_attributeDefinitions),
      m_xdata(std::make_unique<XDataMgr>(*other.m_xdata)) {}

CComponentDefinition::~CComponentDefinition() = default;

void CComponentDefinition::SampleDevicePoints(std::vector<CFPoint>& points, CWorldDC* dc, int spacing,
                                              const CFTransform& t) const {
  using Clock = std::chrono::steady_clock;
  constexpr qsizetype kVisited = 500;
  constexpr int kCoarseSpacing = 16;
  constexpr qsizetype kHurriedSkip = 50;
  const CDrawObjectArray& members = Members();
  const qsizetype count = members.GetSize();
  // The step keeps the visits at or below 500: 499 members give step 1 and 499 visits, 999 give
  // step 2 and 500, 1200 give step 3 and 400.
  const qsizetype step = count / kVisited + 1;
  // A full second of work, not a change of the second: that could come at once.
  const auto deadline = Clock::now() + std::chrono::seconds(1);
  bool hurried = false;
  for (qsizetype i = 0; i < count; i += step) {
    // The clock is read only at indexes divisible by 5, and no more once the deadline has been
    // noticed. With step 3 that means indexes 0, 15, 30 and so on, so the second can be overrun by
    // a few members.
    if (!hurried && i % 5 == 0 && Clock::now() >= deadline) {
      hurried = true;
      spacing = kCoarseSpacing;
    }
    members[i]->GetDevicePoints(dc, t, points, spacing);
    // This comes on top of the loop's own step: with step 3 the next index lies 53 further on.
    if (hurried)
      i += kHurriedSkip;
  }
}

void CComponentDefinition::CollectNames(QStringList& names) const {
  for (const std::unique_ptr<CDrawObject>& member : Members()) {
    if (!member)
      continue;
    member->CollectLineTypeNames(names);
    if (const auto* placement = dynamic_cast<const CComponentPlace*>(member.get()))
      placement->CollectNames(names);
  }
}

// Only direct placements are asked. A definition without placements answers true, and a null
// member passes because the cast of null is null.
bool CComponentDefinition::AllNestedDefinitionsPresent() const {
  return std::none_of(Members().begin(), Members().end(), [](const std::unique_ptr<CDrawObject>& member) {
    const auto* placement = dynamic_cast<const CComponentPlace*>(member.get());
    return placement && !placement->HasDefinition();
  });
}

// The first spelling met is kept: placements of "R1" and then "r1" give just "R1". PlacesItself
// follows these names from definition to definition.
QStringList CComponentDefinition::PlacedNames() const {
  QStringList names;
  for (const std::unique_ptr<CDrawObject>& member : Members()) {
    const auto* placement = dynamic_cast<const CComponentPlace*>(member.get());
    if (placement && !names.contains(placement->GetName(), Qt::CaseInsensitive))
      names.append(placement->GetName());
  }
  return names;
}

std::unique_ptr<CComponentDefinition> CComponentDefinition::Clone() const {
  auto copy = std::make_unique<CComponentDefinition>(GetName());
  copy->SetFilled(GetFilled());
  copy->SetCodePage(GetCodePage());
  copy->m_attributeDefinitions = m_attributeDefinitions;
  for (const std::unique_ptr<CDrawObject>& member : Members())
    copy->AddObject(member->Clone(), false);
  return copy;
}

// At version 1 the record holds neither attribute definitions nor extended data, so drawings go
// through SerializeVersion with their own version.
void CComponentDefinition::Serialize(CArchive& ar) { SerializeVersion(ar, 1); }

void CComponentDefinition::SerializeVersion(CArchive& ar, int version) {
  // Two versions are at work here: the parameter decides which parts the record has, while the
  // word found in the record only tells whether its extended data can be read. At version 4 or
  // later, a word of 3 or 12 raises badSchema and 11 is read; at version 3 the word is not looked
  // at.
  const qint32 storedVersion = SerializeHead(ar, version);
  if (ar.IsStoring()) {
    if (version >= 2)
      WriteAttributeList(ar, m_attributeDefinitions);
    if (version >= kFirstXDataVersion)
      m_xdata->Serialize(ar);
  } else {
    // ReadAttributeList appends, so old entries must go first. A record below version 2 leaves the
    // list empty.
    m_attributeDefinitions.clear();
    if (version >= 2)
      ReadAttributeList(ar, m_attributeDefinitions);
    if (version >= kFirstXDataVersion) {
      // Any other word leaves the extended data's form unknown; reading on
      // would take its bytes for what follows.
      if (storedVersion < kFirstXDataVersion || storedVersion > kLastXDataVersion)
        throw CArchiveException(CArchiveException::badSchema);
      // The new manager takes over only once it is read whole. If reading throws, the old one
      // stays, and m_xdata is never null for GetXDataMgr to dereference.
      auto xdata = std::make_unique<XDataMgr>();
      xdata->Serialize(ar);
      m_xdata = std::move(xdata);
    }
  }
  EndRecord(ar, version);
}

// The null test must come first, since the other two use the definition. Checking each arrival
// also catches loops across definitions: A placing a still unknown B is accepted, and a later B
// placing A is refused, because the walk from B reaches A and then B again.
bool ComponentDefList::Add(std::unique_ptr<CComponentDefinition> definition) {
  if (!definition || Find(definition->GetName()) || PlacesItself(*definition))
    return false;
  m_definitions.push_back(std::move(definition));
  return true;
}

// The list keeps ownership. The pointer survives growth and reordering of the vector, which move
// only the owning pointers, and ends when the definition is deleted.
CComponentDefinition* ComponentDefList::Find(const QString& name) const {
  for (const std::unique_ptr<CComponentDefinition>& definition : m_definitions) {
    if (definition->GetName().compare(name, Qt::CaseInsensitive) == 0)
      return definition.get();
  }
  return nullptr;
}

bool ComponentDefList::PlacesItself(const CComponentDefinition& definition) const {
  const QString own = definition.GetName().toUpper();
  // A walk over names, each followed once, so a loop elsewhere ends too.
  QStringList seen;
  QStringList waiting = definition.PlacedNames();
  while (!waiting.isEmpty()) {
    // Upper case on both sides lets the plain comparisons below ignore case.
    const QString name = waiting.takeLast().toUpper();
    if (name == own)
      return true;
    // If A places B, and B and C place each other, the walk from A expands B, then C, then skips
    // the second B and answers false: the loop is not A's own.
    if (seen.contains(name))
      continue;
    seen.append(name);
    // A name the list does not hold simply ends its branch.
    if (const CComponentDefinition* next = Find(name))
      waiting.append(next->PlacedNames());
  }
  return false;
}

QStringList ComponentDefList::RemoveSelfPlacing() {
  QStringList removed;
  // All verdicts are reached before anything moves, because PlacesItself searches m_definitions.
  // If A and B place each other, both are removed; dropping A first would make B look free of
  // loops. A definition C that merely places A is kept.
  std::vector<bool> loops(m_definitions.size());
  for (size_t i = 0; i < m_definitions.size(); ++i)
    loops[i] = PlacesItself(*m_definitions[i]);
  Definitions kept;
  for (size_t i = 0; i < m_definitions.size(); ++i) {
    if (loops[i])
      removed.append(m_definitions[i]->GetName());
    else
      kept.push_back(std::move(m_definitions[i]));
  }
  // The refused definitions are still owned by the old vector and are deleted with it, after their
  // names were taken.
  m_definitions = std::move(kept);
  return removed;
}

// The index is set only on success; when null is answered it keeps the caller's value. Insert
// accepts it to put the definition back in the same place.
std::unique_ptr<CComponentDefinition> ComponentDefList::Take(const QString& name, qsizetype& index) {
  for (size_t i = 0; i < m_definitions.size(); ++i) {
    if (m_definitions[i]->GetName().compare(name, Qt::CaseInsensitive) == 0) {
      std::unique_ptr<CComponentDefinition> taken = std::move(m_definitions[i]);
      m_definitions.erase(m_definitions.begin() + qsizetype(i));
      index = qsizetype(i);
      return taken;
    }
  }
  return nullptr;
}

bool ComponentDefList::Insert(qsizetype index, std::unique_ptr<CComponentDefinition> definition) {
  if (!definition || Find(definition->GetName()) || PlacesItself(*definition))
    return false;
  // The negative case is handled before the cast, which would turn it into a huge number and so
  // into the end. In a list of three, -2 becomes 0 and 7 becomes 3.
  const auto at = std::min(size_t(std::max<qsizetype>(index, 0)), m_definitions.size());
  m_definitions.insert(m_definitions.begin() + qsizetype(at), std::move(definition));
  return true;
}

void CComponentDefinition::SetReplaced(std::unique_ptr<CComponentDefinition> replaced, qsizetype index) {
  m_replaced = std::move(replaced);
  m_replacedIndex = index;
}

// Ownership passes to the caller, so a second call answers null, though index still receives the
// old place.
std::unique_ptr<CComponentDefinition> CComponentDefinition::TakeReplaced(qsizetype& index) {
  index = m_replacedIndex;
  return std::move(m_replaced);
}

std::unique_ptr<CComponentDefinition> ComponentDefList::TakeLast() {
  if (m_definitions.empty())
    return nullptr;
  std::unique_ptr<CComponentDefinition> last = std::move(m_definitions.back());
  m_definitions.pop_back();
  return last;
}

std::unique_ptr<CComponentDefinition> ComponentDefList::TakeLastOfLevel(int level) {
  for (auto it = m_definitions.rbegin(); it != m_definitions.rend(); ++it) {
    if (*it && (*it)->GetUndoLevel() == level) {
      std::unique_ptr<CComponentDefinition> found = std::move(*it);
      // A reverse iterator's base lies one element further on, so the iterator is advanced first.
      // For the last of three entries, it.base() is the end and std::next(it).base() is entry 2,
      // the one to erase.
      m_definitions.erase(std::next(it).base());
      return found;
    }
  }
  return nullptr;
}

// The incoming definitions are added in order, and each one refused is deleted. If two of them
// place each other, the first gets in and the second is refused, whereas RemoveSelfPlacing would
// drop both.
void ComponentDefList::TakeAll(ComponentDefList& other) {
  Definitions incoming = std::exchange(other.m_definitions, {});
  for (std::unique_ptr<CComponentDefinition>& definition : incoming)
    Add(std::move(definition));
}

void ComponentDefList::SetCodePage(int codePage) {
  for (const std::unique_ptr<CComponentDefinition>& definition : m_definitions)
    definition->SetCodePage(codePage);
}

void ComponentDefList::WriteDefs(CArchive& ar, std::span<CComponentDefinition* const> list, int version) {
  if (version >= 2) {
    // Null entries are left out of the count as well as the records, since the reader expects
    // exactly as many records as the count says.
    const auto count = std::count_if(list.begin(), list.end(), [](const auto* d) { return d != nullptr; });
    ar << qint32(count);
    for (CComponentDefinition* definition : list)
      if (definition)
        definition->SerializeVersion(ar, version);
    return;
  }
  std::vector<CObject*> objects;
  objects.reserve(list.size());
  for (CComponentDefinition* definition : list)
    if (definition)
      objects.push_back(definition);
  ar.WriteObjectArray(objects);
}

void ComponentDefList::ReadDefs(CArchive& ar, int version, Definitions& list) {
  if (version >= 2) {
    qint32 count;
    ar >> count;
    if (count < 0)
      throw CArchiveException(CArchiveException::generic);
    // The count is tested against the bytes left before any record is built. The smallest record
    // takes 57 bytes, so a count of 1000 needs at least 57000. Negative counts are refused above,
    // as the unsigned cast would make them enormous.
    ar.CheckAvailable(quint64(count) * kMinListedRecord);
    for (qint32 i = 0; i < count; ++i) {
      auto definition = std::make_unique<CComponentDefinition>();
      definition->SerializeVersion(ar, version);
      list.push_back(std::move(definition));
    }
    return;
  }
  ar.ReadObjectArray(ClassCategory::plain, RUNTIME_CLASS(CComponentDefinition),
                     [&list](std::unique_ptr<CObject> object) {
                       // Ownership moves from the generic object to the list; the cast relies on
                       // the runtime class passed above.
                       if (object)
                         list.emplace_back(static_cast<CComponentDefinition*>(object.release()));
                     });
}

void ComponentDefList::SerializeDefs(Definitions& list, CArchive& ar, int version) {
  if (!ar.IsStoring()) {
    ReadDefs(ar, version, list);
    return;
  }
  // These pointers only lend the definitions to WriteDefs for the call; the list goes on owning
  // them.
  std::vector<CComponentDefinition*> borrowed;
  borrowed.reserve(list.size());
  for (const std::unique_ptr<CComponentDefinition>& definition : list)
    borrowed.push_back(definition.get());
  WriteDefs(ar, borrowed, version);
}

void ComponentDefList::SerializeDefs(ComponentDefList& list, CArchive& ar, int version) {
  // Loops can be judged only after the whole list is read, since a definition may place one stored
  // after it.
  SerializeDefs(list.m_definitions, ar, version);
  if (ar.IsStoring())
    return;
  // A definition that places itself could only be drawn or measured without end.
  const QStringList refused = list.RemoveSelfPlacing();
  // Without a current document the refused definitions are still removed, just with no message.
  DrawObjectDocument* document = GetDrawObjectContext().GetCurrentDocument();
  for (const QString& name : refused) {
    if (document)
      document->AddIncomingMessage(
          QStringLiteral("Component %1 contains itself and was not loaded").arg(name));
  }
}
