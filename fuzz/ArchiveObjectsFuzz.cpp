// Reads an entity object array from arbitrary bytes: any input must end in
// objects or one of the program's exceptions, never a crash, a leak or a huge
// allocation. Every kind is linked, so a record may be any entity's; the
// array's callers (object lists of the oldest form, component definitions,
// native fonts) take every CException of a reader as a damaged file, and so
// does the target.
#include "platform/Archive.h"
#include "platform/Exceptions.h"
#include "support/SequentialBuffer.h"
#include "platform/RuntimeClass.h"

#include <QBuffer>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

class CFuzzPoint : public CObject {
  DECLARE_SERIAL(CFuzzPoint)
  void Serialize(CArchive& ar) override {
    if (ar.IsStoring())
      ar << m_x << m_y;
    else
      ar >> m_x >> m_y;
  }
  double m_x = 0;
  double m_y = 0;
};
IMPLEMENT_SERIAL(CFuzzPoint, CObject, 1, ClassCategory::entity);

// Holds a string and nested objects of its own, as a record with parts would.
class CFuzzGroup : public CObject {
  DECLARE_SERIAL(CFuzzGroup)
  void Serialize(CArchive& ar) override {
    ar >> m_name;
    quint8 parts;
    ar >> parts;
    for (int i = 0; i < parts % 4; ++i)
      m_parts.push_back(ar.ReadObject(ClassCategory::entity, RUNTIME_CLASS(CFuzzPoint)));
  }
  QString m_name;
  std::vector<std::unique_ptr<CObject>> m_parts;
};
IMPLEMENT_SERIAL(CFuzzGroup, CObject, 1, ClassCategory::entity);

// Known by name, never to be made from an entity list.
class CFuzzHelper : public CObject {
  DECLARE_SERIAL(CFuzzHelper)
};
IMPLEMENT_SERIAL(CFuzzHelper, CObject, 1, ClassCategory::plain);

void ReadArrays(CArchive& ar) {
  std::vector<std::unique_ptr<CObject>> objects;
  // Several arrays share one map, as the lists of one drawing do.
  for (int i = 0; i < 3; ++i)
    ar.ReadObjectArray(ClassCategory::entity, nullptr,
                       [&objects](std::unique_ptr<CObject> object) { objects.push_back(std::move(object)); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0)
    return 0;
  const QByteArray bytes =
      QByteArray::fromRawData(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
  try {
    if (data[0] & 1) {
      SequentialBuffer stream(bytes);
      CArchive ar(&stream, CArchive::load);
      ReadArrays(ar);
    } else {
      QBuffer buffer;
      buffer.setData(bytes);
      buffer.open(QIODevice::ReadOnly);
      CArchive ar(&buffer, CArchive::load);
      if (data[0] & 2)
        ar.SetMaxMapCount(16);
      ReadArrays(ar);
    }
  } catch (const CException&) {
  }
  return 0;
}
