// The class registry and the class records' checks.
#include "platform/RuntimeClass.h"

#include <unordered_map>

namespace {

// Filled during static initialisation, read afterwards; the keys view the
// records' own static names.
std::unordered_map<std::string_view, const CRuntimeClass*>& RuntimeClassRegistry() {
  // A local static is built on first use, so registrars in other source files find the map ready
  // whatever the order of static initialisation.
  static std::unordered_map<std::string_view, const CRuntimeClass*> registry;
  return registry;
}

}  // namespace

// The null base ends the walk in IsDerivedFrom.
const CRuntimeClass CObject::classCObject{"CObject", CRuntimeClass::kNotSerializable, nullptr, nullptr,
                                          ClassCategory::plain};

const CRuntimeClass* CObject::GetRuntimeClass() const {
  return &classCObject;
}

void CObject::Serialize(CArchive&) {}

bool CObject::IsKindOf(const CRuntimeClass* runtimeClass) const {
  // GetRuntimeClass is virtual, so the walk starts at the object's actual class.
  return GetRuntimeClass()->IsDerivedFrom(runtimeClass);
}

std::unique_ptr<CObject> CRuntimeClass::CreateObject() const {
  return m_createObject ? m_createObject() : nullptr;
}

bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const {
  // Starts at the class itself, so a class counts as derived from itself. Records are compared by
  // address, not by name.
  for (const CRuntimeClass* c = this; c; c = c->m_baseClass) {
    if (c == base)
      return true;
  }
  return false;
}

const CRuntimeClass* CRuntimeClass::FromName(std::string_view name) {
  const auto& registry = RuntimeClassRegistry();
  const auto it = registry.find(name);
  return it == registry.end() ? nullptr : it->second;
}

void CRuntimeClass::Register(const CRuntimeClass* runtimeClass) {
  const std::string_view name = runtimeClass->m_className;
  // A record that FromName returns therefore has a create function and a name that can be stored.
  if (name.empty() || qsizetype(name.size()) > kMaxNameLength || !runtimeClass->m_createObject ||
      runtimeClass->m_schema == kNotSerializable)
    qFatal("CRuntimeClass: class \"%s\" cannot be registered", runtimeClass->m_className);
  const auto [it, added] = RuntimeClassRegistry().emplace(name, runtimeClass);
  // Registering the same record again is harmless; a different one under a taken name could never
  // be found by FromName.
  if (!added && it->second != runtimeClass)
    qFatal("CRuntimeClass: two classes are named \"%s\"", runtimeClass->m_className);
}
