// Definitions: members, their cached box and the record's parts that a font's
// character and a component definition store alike.
#include "entities/CDefinition.h"

#include "entities/CDrawObject.h"
#include "entities/DrawObjectContext.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"

#include <algorithm>

namespace {

// The main frame's nesting counter is raised while the members are read or
// written, and put back on every path.
class MemberNestingScope {
public:
  MemberNestingScope() : m_context(GetDrawObjectContext()), m_before(m_context.GetNestingCounter()) {
    m_context.SetNestingCounter(m_before + 1);
  }
  ~MemberNestingScope() { m_context.SetNestingCounter(m_before); }
  MemberNestingScope(const MemberNestingScope&) = delete;
  MemberNestingScope& operator=(const MemberNestingScope&) = delete;

private:
  DrawObjectContext& m_context;
  int m_before;
};

}  // namespace

CDefinition::CDefinition(const QString& name) : m_name(name) {}

CDefinition::CDefinition(const CDefinition& other)
    : CObject(other),
      m_extentsValid(other.m_extentsValid),
      m_extents(other.m_extents.left, other.m_extents.bottom, other.m_extents.right, other.m_extents.top),
      m_name(other.m_name),
      m_filled(other.m_filled),
      m_codePage(other.m_codePage) {
  for (const std::unique_ptr<CDrawObject>& member : other.m_members)
    m_members.Add(member->Clone());
}

CDefinition::~CDefinition() = default;

void CDefinition::AddObject(std::unique_ptr<CDrawObject> object, bool updateExtents) {
  if (!object)
    return;
  CDrawObject* added = object.get();
  m_members.Add(std::move(object));
  if (!updateExtents)
    return;
  // A stale box over earlier members stays stale: it is rebuilt when asked for.
  if (m_members.GetSize() > 1 && !m_extentsValid)
    return;
  CFRect box;
  added->GetExtents(box);
  if (m_members.GetSize() == 1) {
    m_extents = CFRect(box.left, box.bottom, box.right, box.top);
  } else {
    m_extents.left = std::min(m_extents.left, box.left);
    m_extents.bottom = std::min(m_extents.bottom, box.bottom);
    m_extents.right = std::max(m_extents.right, box.right);
    m_extents.top = std::max(m_extents.top, box.top);
  }
  m_extentsValid = 1;
}

CDrawObject* CDefinition::GetObjectAt(qsizetype index) const {
  if (index < 0 || index >= m_members.GetSize())
    throw CInvalidArgException(QStringLiteral("definition member index %1 out of range").arg(index));
  return m_members.GetAt(index);
}

void CDefinition::RecomputeExtents() {
  if (m_members.IsEmpty()) {
    m_extents = CFRect(0.0, 0.0, 1.0, 1.0);
  } else {
    bool first = true;
    for (const std::unique_ptr<CDrawObject>& member : m_members) {
      CFRect box;
      member->GetExtents(box);
      if (first) {
        m_extents = CFRect(box.left, box.bottom, box.right, box.top);
        first = false;
        continue;
      }
      m_extents.left = std::min(m_extents.left, box.left);
      m_extents.bottom = std::min(m_extents.bottom, box.bottom);
      m_extents.right = std::max(m_extents.right, box.right);
      m_extents.top = std::max(m_extents.top, box.top);
    }
  }
  m_extentsValid = 1;
}

CFRect CDefinition::GetExtents() {
  // Written only when it changes: labels measured on several threads read
  // the characters of a font that were made ready beforehand.
  if (m_inUse == 0)
    m_inUse = 1;
  if (!m_extentsValid)
    RecomputeExtents();
  return CFRect(m_extents.left, m_extents.bottom, m_extents.right, m_extents.top);
}

void CDefinition::MarkUsed(int flag) {
  m_inUse = flag;
  m_extentsValid = 0;
}

qint32 CDefinition::SerializeHead(CArchive& ar, int version) {
  if (ar.IsStoring()) {
    const CFRect box = GetExtents();
    ar << box.left << box.bottom << box.right << box.top;
    {
      const MemberNestingScope nesting;
      m_members.SerializeObjects(ar, version);
    }
    ar << m_name << qint32(m_filled) << qint32(m_codePage) << qint32(version) << qint32(m_reserved);
    return version;
  }
  double minX, minY, maxX, maxY;
  ar >> minX >> minY >> maxX >> maxY;
  m_extents = CFRect(minX, minY, maxX, maxY);
  {
    const MemberNestingScope nesting;
    m_members.SerializeObjects(ar, version);
  }
  qint32 filled, codePage, storedVersion, reserved;
  ar >> m_name >> filled >> codePage >> storedVersion >> reserved;
  m_filled = filled;
  m_codePage = codePage;
  m_reserved = reserved;
  return storedVersion;
}

void CDefinition::EndRecord(const CArchive& ar, int version) {
  if (!ar.IsStoring()) {
    // Old records carry leftovers in these two fields; only a plausible code page stays.
    if (version < 2 && (m_reserved != 0 || m_codePage < 2 || m_codePage >= 2000)) {
      m_codePage = 0;
      m_reserved = 0;
    }
    for (qsizetype i = m_members.GetSize() - 1; i >= 0; --i) {
      if (!m_members.GetAt(i))
        m_members.DeleteAt(i);
    }
  }
  for (const std::unique_ptr<CDrawObject>& member : m_members) {
    CFRect box;
    member->GetExtents(box);
  }
  m_extentsValid = 0;
}
