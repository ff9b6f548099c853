// The extended values an entity holds in a form of its own (survey points)
// instead of the base's list. While the base's HoldsCompactXData is set it
// keeps no list: reads by name ask the Find hooks, a set of a first item asks
// the Set hooks (also while the object has no list at all), a save writes
// MakeCompactXDataList's list, and anything else makes that list, forgets the
// own form and goes on with the list as every other object does. The form is
// one stateless object per kind (CDrawObject::CompactForm), so an entity
// grows by nothing for it; each hook is handed the object it serves.
#pragma once

#include <memory>

class CDrawObject;
class QByteArray;
class QString;
class XDataMgr;

class CompactXDataForm {
public:
  virtual bool FindCompactDouble(const CDrawObject& owner, const QString& name, double& value) const = 0;
  virtual bool FindCompactString(const CDrawObject& owner, const QString& name, QString& value) const = 0;
  [[nodiscard]] virtual const QByteArray* FindCompactBlob(const CDrawObject& owner, const QString& name) const = 0;
  // False when the own form cannot take the set; nothing changed then.
  virtual bool SetCompactDouble(CDrawObject& owner, const QString& name, double value) const = 0;
  virtual bool SetCompactString(CDrawObject& owner, const QString& name, const QString& value) const = 0;
  // The list the own form stands for, item for item.
  [[nodiscard]] virtual std::unique_ptr<XDataMgr> MakeCompactXDataList(const CDrawObject& owner) const = 0;
  // Takes another object's own form; false when it is not of this kind.
  virtual bool CopyCompactXData(CDrawObject& owner, const CDrawObject& other) const = 0;
  // Forgets the own form once the list took over.
  virtual void DropCompactXData(const CDrawObject& owner) const = 0;

protected:
  ~CompactXDataForm() = default;
};
