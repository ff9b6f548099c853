// Small entities of a chosen type code for the base-class tests, and memory
// archives to store and load records through.
#pragma once

#include "entities/CDrawObject.h"
#include "platform/Archive.h"

#include <QBuffer>

#include <functional>

// A base-only entity that answers a type code (2 line-like, 7 component placement).
template <int TypeCode>
class CodedObject : public CDrawObject {
public:
  int GetTypeCode() const override { return TypeCode; }
  std::unique_ptr<CDrawObject> Clone() const override {
    auto copy = std::make_unique<CodedObject>();
    copy->Assign(this);
    return copy;
  }
};
using TestLine = CodedObject<2>;
using TestComponent = CodedObject<7>;

inline QByteArray StoreBytes(const std::function<void(CArchive&)>& write) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  CArchive ar(&buffer, CArchive::store);
  write(ar);
  ar.Close();
  return bytes;
}

inline void LoadFrom(QIODevice& device, const std::function<void(CArchive&)>& read) {
  CArchive ar(&device, CArchive::load);
  read(ar);
}

inline void LoadBytes(const QByteArray& bytes, const std::function<void(CArchive&)>& read) {
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  LoadFrom(buffer, read);
}

// The object's record for a file version.
inline QByteArray RecordOf(CDrawObject& object, int fileVersion) {
  object.SetFileVersion(fileVersion);
  return StoreBytes([&](CArchive& ar) { object.Serialize(ar); });
}
