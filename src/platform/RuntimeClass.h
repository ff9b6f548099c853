// Run-time classes of stored objects: the CObject base, the class record with
// its schema and create function, and the registry that finds a record by the
// class name an archive stores.
#pragma once

#include <QtGlobal>

#include <memory>
#include <string_view>

class CArchive;
class CObject;

// Which stored lists may create a class by name. A reader states the one
// category it accepts, so a damaged or crafted list never creates a class of
// another kind (a settings object, a tool helper) just because it is registered.
enum class ClassCategory : quint8 {
  plain,   // never created from a stored list of a category below
  entity,  // the drawing entities of an object list
};

struct CRuntimeClass {
  // The stored form allows no longer names; registration refuses them.
  static constexpr qsizetype kMaxNameLength = 63;
  static constexpr quint16 kNotSerializable = 0xFFFF;

  const char* m_className;
  quint16 m_schema;                              // kNotSerializable for a class that is never stored
  std::unique_ptr<CObject> (*m_createObject)();  // null: cannot be created
  const CRuntimeClass* m_baseClass;              // null only for CObject
  ClassCategory m_category;

  // A new default object of the class; null when the class cannot be created.
  [[nodiscard]] std::unique_ptr<CObject> CreateObject() const;
  bool IsDerivedFrom(const CRuntimeClass* base) const;

  // The registered class of that name (exact, case-sensitive), or null.
  static const CRuntimeClass* FromName(std::string_view name);
  // Adds a class to the registry; a second class under a taken name, a name
  // too long to store or a class without a create function is a fatal error.
  static void Register(const CRuntimeClass* runtimeClass);
};

// Registers one class at program start; IMPLEMENT_SERIAL defines one per class.
struct CClassRegistrar {
  explicit CClassRegistrar(const CRuntimeClass* runtimeClass) { CRuntimeClass::Register(runtimeClass); }
};

// Base of every class that is stored through the archive's object tags.
class CObject {
public:
  virtual ~CObject() = default;

  // CObject's own record answers for classes without a record of their own.
  [[nodiscard]] virtual const CRuntimeClass* GetRuntimeClass() const;
  // Writes or reads the object's own fields; the base has none.
  virtual void Serialize(CArchive& ar);

  bool IsKindOf(const CRuntimeClass* runtimeClass) const;

  static const CRuntimeClass classCObject;

protected:
  CObject() = default;
  CObject(const CObject&) = default;
  CObject& operator=(const CObject&) = default;
};

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

// In the class body of a class that is stored and created by name.
// GetThisClass serves templates, where RUNTIME_CLASS cannot name the record.
#define DECLARE_SERIAL(class_name)                \
public:                                           \
  static const CRuntimeClass class##class_name;   \
  static const CRuntimeClass* GetThisClass() {    \
    return &class##class_name;                    \
  }                                               \
  static std::unique_ptr<CObject> CreateObject(); \
  const CRuntimeClass* GetRuntimeClass() const override;

// In the class's source file: its record, create function and registration.
// The constructor may be protected: CreateObject is a member.
// clang-format off
#define IMPLEMENT_SERIAL(class_name, base_class_name, schema, category)                           \
  const CRuntimeClass class_name::class##class_name = {                                           \
      #class_name, schema, &class_name::CreateObject, RUNTIME_CLASS(base_class_name), category};  \
  std::unique_ptr<CObject> class_name::CreateObject() {                                           \
    return std::unique_ptr<CObject>(new class_name);                                              \
  }                                                                                               \
  const CRuntimeClass* class_name::GetRuntimeClass() const { return &class##class_name; }         \
  static const CClassRegistrar s_registrar##class_name(RUNTIME_CLASS(class_name))
// clang-format on
