// Small entities of a chosen type code for the base-class tests, and memory
// archives to store and load records through.
#pragma once

#include "entities/BatchCommandWriter.h"
#include "entities/CDrawObject.h"
#include "platform/Archive.h"

#include <QBuffer>
#include <QStringList>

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

// Records every batch command an entity writes, one text per call.
struct RecordingBatchWriter : BatchCommandWriter {
  void WriteLayer(int layer) override { calls << QStringLiteral("layer %1").arg(layer); }
  void WriteWidth(int width) override { calls << QStringLiteral("width %1").arg(width); }
  void WriteLinetype(int lineType) override { calls << QStringLiteral("linetype %1").arg(lineType); }
  void WriteColor(COLORREF color) override { calls << QStringLiteral("color %1").arg(color); }
  void WriteCommand(int id) override { calls << QStringLiteral("command %1").arg(id); }
  void WritePoint(const CFPoint& p) override { calls << QStringLiteral("point %1,%2").arg(p.x).arg(p.y); }
  void WritePointPenUp(const CFPoint& p) override { calls << QStringLiteral("pen up %1,%2").arg(p.x).arg(p.y); }
  QStringList calls;
};
