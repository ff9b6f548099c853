// Loads strings, counts and values from arbitrary bytes through an archive on
// a seekable or a sequential device or straight from the input in memory:
// any input must end in values or CArchiveException, never a crash.
#include "platform/Archive.h"
#include "platform/Exceptions.h"
#include "support/SequentialBuffer.h"

#include <QBuffer>

#include <cstdint>
#include <cstring>

namespace {

// The first byte picks the input; each following byte picks the next form.
void LoadAll(CArchive& ar) {
  for (;;) {
    quint8 form;
    ar >> form;
    switch (form % 9) {
      case 0: {
        QString s;
        ar >> s;
        break;
      }
      case 1:
        ar.ReadStringBytes();
        break;
      case 2:
        ar.ReadCount();
        break;
      case 3:
        ar.ReadCount(20);
        break;
      case 4: {
        qint32 v;
        ar >> v;
        break;
      }
      case 5: {
        double v;
        ar >> v;
        break;
      }
      case 6: {
        quint64 v;
        ar >> v;
        break;
      }
      case 7: {
        char block[300];
        ar.Read(block, form);
        break;
      }
      case 8: {
        quint16 n;
        ar >> n;
        ar.Skip(n);
        break;
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0)
    return 0;
  const QByteArray bytes =
      QByteArray::fromRawData(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
  try {
    if (data[0] % 3 == 2) {
      // The fuzzer's own bytes, so a read past them is caught.
      CArchive ar(QByteArrayView(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1)));
      LoadAll(ar);
    } else if (data[0] % 3 == 1) {
      SequentialBuffer stream(bytes);
      CArchive ar(&stream, CArchive::load);
      LoadAll(ar);
    } else {
      QBuffer buffer;
      buffer.setData(bytes);
      buffer.open(QIODevice::ReadOnly);
      CArchive ar(&buffer, CArchive::load);
      LoadAll(ar);
    }
  } catch (const CArchiveException&) {
  }
  return 0;
}
