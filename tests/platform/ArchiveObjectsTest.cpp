// Object and class tags of the binary archive: golden bytes, object arrays of
// mixed classes, the big-index forms, and every refusal of damaged or unwanted
// input without a leaked or half-made object.
#include "platform/Archive.h"

#include "platform/Exceptions.h"
#include "support/SequentialBuffer.h"
#include "platform/RuntimeClass.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QtEndian>

#include <cstring>
#include <functional>
#include <optional>
#include <string>

namespace {

// Counts the test objects alive, so a refused read shows it kept none.
int g_live = 0;

class CTestPoint : public CObject {
  DECLARE_SERIAL(CTestPoint)
  CTestPoint() { ++g_live; }
  CTestPoint(qint32 x, qint32 y) : m_x(x), m_y(y) { ++g_live; }
  ~CTestPoint() override { --g_live; }
  void Serialize(CArchive& ar) override {
    if (ar.IsStoring())
      ar << m_x << m_y;
    else
      ar >> m_x >> m_y;
  }
  qint32 m_x = 0;
  qint32 m_y = 0;
};
IMPLEMENT_SERIAL(CTestPoint, CObject, 1, ClassCategory::entity);

class CTestNote : public CObject {
  DECLARE_SERIAL(CTestNote)
  CTestNote() { ++g_live; }
  explicit CTestNote(const QString& text) : m_text(text) { ++g_live; }
  ~CTestNote() override { --g_live; }
  void Serialize(CArchive& ar) override {
    if (ar.IsStoring())
      ar << m_text;
    else
      ar >> m_text;
  }
  QString m_text;
};
IMPLEMENT_SERIAL(CTestNote, CObject, 1, ClassCategory::entity);

// Registered, but never to be made from an entity list.
class CTestHelper : public CObject {
  DECLARE_SERIAL(CTestHelper)
  CTestHelper() { ++g_live; }
  ~CTestHelper() override { --g_live; }
};
IMPLEMENT_SERIAL(CTestHelper, CObject, 1, ClassCategory::plain);

// A reader's own class for notes: stored under the registered note's name
// and schema, its record never registered.
class CTestOwnNote : public CObject {
  DECLARE_SERIAL(CTestOwnNote)
  CTestOwnNote() { ++g_live; }
  ~CTestOwnNote() override { --g_live; }
  void Serialize(CArchive& ar) override {
    if (ar.IsStoring())
      ar << m_text;
    else
      ar >> m_text;
  }
  QString m_text;
};
const CRuntimeClass CTestOwnNote::classCTestOwnNote = {"CTestNote", 1, &CTestOwnNote::CreateObject,
                                                       RUNTIME_CLASS(CObject), ClassCategory::entity};
std::unique_ptr<CObject> CTestOwnNote::CreateObject() {
  return std::unique_ptr<CObject>(new CTestOwnNote);
}
const CRuntimeClass* CTestOwnNote::GetRuntimeClass() const {
  return &classCTestOwnNote;
}

// The same, of another schema than the one stored.
class CTestOwnNoteTwo : public CTestOwnNote {
  DECLARE_SERIAL(CTestOwnNoteTwo)
};
const CRuntimeClass CTestOwnNoteTwo::classCTestOwnNoteTwo = {"CTestNote", 2, &CTestOwnNoteTwo::CreateObject,
                                                             RUNTIME_CLASS(CObject), ClassCategory::entity};
std::unique_ptr<CObject> CTestOwnNoteTwo::CreateObject() {
  return std::unique_ptr<CObject>(new CTestOwnNoteTwo);
}
const CRuntimeClass* CTestOwnNoteTwo::GetRuntimeClass() const {
  return &classCTestOwnNoteTwo;
}

QByteArray StoreObjects(const std::function<void(CArchive&)>& write) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  CArchive ar(&buffer, CArchive::store);
  write(ar);
  ar.Close();
  return bytes;
}

enum class Source { seekable, sequential, memory };
constexpr Source kEverySource[] = {Source::seekable, Source::sequential, Source::memory};

const char* SourceName(Source source) {
  return source == Source::seekable ? "seekable" : source == Source::sequential ? "sequential" : "memory";
}

void LoadObjects(const QByteArray& bytes, Source source, const std::function<void(CArchive&)>& read) {
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  SequentialBuffer stream(bytes);
  std::optional<CArchive> ar;
  if (source == Source::memory)
    ar.emplace(QByteArrayView(bytes));
  else
    ar.emplace(source == Source::sequential ? static_cast<QIODevice*>(&stream) : &buffer, CArchive::load);
  read(*ar);
}

void LoadObjects(const QByteArray& bytes, bool sequential, const std::function<void(CArchive&)>& read) {
  LoadObjects(bytes, sequential ? Source::sequential : Source::seekable, read);
}

QByteArray Hex(const char* hex) {
  return QByteArray::fromHex(hex);
}

// The class record that follows the new-class tag: schema, name length, name.
QByteArray NewClass(const QByteArray& name, quint16 schema = 1) {
  return Hex("ffff") + char(schema & 0xFF) + char(schema >> 8) + char(name.size() & 0xFF) +
         char(name.size() >> 8) + name;
}

template <class T>
T* As(const std::unique_ptr<CObject>& object) {
  EXPECT_TRUE(object && object->IsKindOf(T::GetThisClass()));
  return static_cast<T*>(object.get());
}

// Reads an entity array into owned objects.
std::vector<std::unique_ptr<CObject>> ReadEntities(CArchive& ar) {
  std::vector<std::unique_ptr<CObject>> objects;
  ar.ReadObjectArray(ClassCategory::entity, nullptr,
                     [&objects](std::unique_ptr<CObject> object) { objects.push_back(std::move(object)); });
  return objects;
}

void ExpectCause(const std::function<void()>& fn, CArchiveException::Cause cause, const std::string& what) {
  try {
    fn();
    ADD_FAILURE() << what << ": no exception";
  } catch (const CArchiveException& e) {
    EXPECT_EQ(e.m_cause, cause) << what;
  }
}

const QByteArray kPointRecord = NewClass("CTestPoint");
const QByteArray kNoteRecord = NewClass("CTestNote");

TEST(ArchiveObjects, TagsStoreGoldenBytesAndReadBack) {
  CTestPoint p1(1, 2), p2(3, 4);
  CTestNote note(QStringLiteral("ab"));
  // Indices: 0 null, 1 CTestPoint, 2 p1, 3 p2, 4 CTestNote, 5 note.
  const QByteArray golden = kPointRecord + Hex("0100000002000000") +  // new class, new object
                            Hex("0180") + Hex("0300000004000000") +   // class 1 again
                            kNoteRecord + Hex("026162") +             // second new class
                            Hex("0000");                              // null object
  const QByteArray stored = StoreObjects([&](CArchive& ar) {
    ar.WriteObject(&p1);
    ar.WriteObject(&p2);
    ar.WriteObject(&note);
    ar.WriteObject(nullptr);
  });
  EXPECT_EQ(stored.toHex(), golden.toHex());

  for (bool sequential : {false, true}) {
    LoadObjects(golden, sequential, [](CArchive& ar) {
      const auto a = ar.ReadObject(ClassCategory::entity);
      const auto b = ar.ReadObject(ClassCategory::entity);
      const auto c = ar.ReadObject(ClassCategory::entity, RUNTIME_CLASS(CTestNote));
      EXPECT_EQ(ar.ReadObject(ClassCategory::entity), nullptr);
      EXPECT_EQ(As<CTestPoint>(a)->m_x, 1);
      EXPECT_EQ(As<CTestPoint>(a)->m_y, 2);
      EXPECT_EQ(As<CTestPoint>(b)->m_y, 4);
      EXPECT_EQ(As<CTestNote>(c)->m_text, QStringLiteral("ab"));
    });
  }
  EXPECT_EQ(g_live, 3);  // only the three written ones
}

TEST(ArchiveObjects, RepeatedObjectIsStoredAsReferenceAndRefusedOnReading) {
  CTestPoint p1(1, 2);
  const QByteArray stored = StoreObjects([&](CArchive& ar) {
    ar.WriteObject(&p1);
    ar.WriteObject(&p1);
  });
  EXPECT_EQ(stored.toHex(), (kPointRecord + Hex("0100000002000000") + Hex("0200")).toHex());
  // The reader owns what it reads: a second reference would make two owners.
  LoadObjects(stored, false, [](CArchive& ar) {
    const auto first = ar.ReadObject(ClassCategory::entity);
    EXPECT_EQ(As<CTestPoint>(first)->m_y, 2);
    ExpectCause([&ar] { ar.ReadObject(ClassCategory::entity); }, CArchiveException::badIndex, "reference");
  });
  EXPECT_EQ(g_live, 1);
}

TEST(ArchiveObjects, ClassTagsStandAlone) {
  const QByteArray stored = StoreObjects([](CArchive& ar) {
    ar.WriteClass(RUNTIME_CLASS(CTestNote));
    ar.WriteClass(RUNTIME_CLASS(CTestNote));
    ar.WriteObject(nullptr);
  });
  EXPECT_EQ(stored.toHex(), (kNoteRecord + Hex("0180") + Hex("0000")).toHex());
  LoadObjects(stored, false, [](CArchive& ar) {
    EXPECT_EQ(ar.ReadClass(ClassCategory::entity), RUNTIME_CLASS(CTestNote));
    EXPECT_EQ(ar.ReadClass(ClassCategory::entity), RUNTIME_CLASS(CTestNote));
    // An object tag where a class must stand.
    ExpectCause([&ar] { ar.ReadClass(ClassCategory::entity); }, CArchiveException::badIndex, "object tag");
  });
}

TEST(ArchiveObjects, ObjectArrayOfMixedClassesRoundTrips) {
  CTestPoint p1(-1, 7), p2(0x7FFFFFFF, -0x7FFFFFFF);
  CTestNote n1(QStringLiteral("first")), n2(QString(300, u'x'));
  CObject* const written[] = {&p1, &n1, nullptr, &p2, &n2};
  const QByteArray stored = StoreObjects([&](CArchive& ar) { ar.WriteObjectArray(written); });
  ASSERT_TRUE(stored.startsWith(Hex("0500") + kPointRecord));

  for (bool sequential : {false, true}) {
    LoadObjects(stored, sequential, [](CArchive& ar) {
      const auto objects = ReadEntities(ar);
      ASSERT_EQ(objects.size(), 5u);
      EXPECT_EQ(As<CTestPoint>(objects[0])->m_y, 7);
      EXPECT_EQ(As<CTestNote>(objects[1])->m_text, QStringLiteral("first"));
      EXPECT_EQ(objects[2], nullptr);
      EXPECT_EQ(As<CTestPoint>(objects[3])->m_x, 0x7FFFFFFF);
      EXPECT_EQ(As<CTestNote>(objects[4])->m_text, QString(300, u'x'));
      char extra;
      EXPECT_EQ(ar.Read(&extra, 1), 0);
    });
  }
}

// A reader may keep a stored class in a class of its own: the tags of that
// name make its objects, every other tag the registered class; what it writes
// is byte for byte what the registered class writes.
TEST(ArchiveObjects, ReaderKeepsAStoredClassInAClassOfItsOwn) {
  CTestPoint point(3, 4);
  CTestNote first(QStringLiteral("a")), second(QStringLiteral("b"));
  CObject* const registered[] = {&first, &point, &second};
  const QByteArray stored = StoreObjects([&](CArchive& ar) { ar.WriteObjectArray(registered); });
  CTestOwnNote ownFirst, ownSecond;
  ownFirst.m_text = QStringLiteral("a");
  ownSecond.m_text = QStringLiteral("b");
  CObject* const own[] = {&ownFirst, &point, &ownSecond};
  EXPECT_EQ(StoreObjects([&](CArchive& ar) { ar.WriteObjectArray(own); }).toHex(), stored.toHex());

  const int live = g_live;
  LoadObjects(stored, false, [](CArchive& ar) {
    ar.ReadClassAs(RUNTIME_CLASS(CTestOwnNote));
    const auto objects = ReadEntities(ar);
    ASSERT_EQ(objects.size(), 3u);
    EXPECT_EQ(objects[0]->GetRuntimeClass(), RUNTIME_CLASS(CTestOwnNote));
    EXPECT_EQ(As<CTestOwnNote>(objects[0])->m_text, QStringLiteral("a"));
    EXPECT_EQ(As<CTestPoint>(objects[1])->m_y, 4);
    // The second note refers to the class tag read first.
    EXPECT_EQ(As<CTestOwnNote>(objects[2])->m_text, QStringLiteral("b"));
  });
  LoadObjects(stored, false, [](CArchive& ar) {
    const auto objects = ReadEntities(ar);
    ASSERT_EQ(objects.size(), 3u);
    EXPECT_EQ(objects[0]->GetRuntimeClass(), RUNTIME_CLASS(CTestNote));
  });
  // The stored schema must still be the own class's.
  LoadObjects(stored, false, [](CArchive& ar) {
    ar.ReadClassAs(RUNTIME_CLASS(CTestOwnNoteTwo));
    ExpectCause([&ar] { ReadEntities(ar); }, CArchiveException::badSchema, "own class of another schema");
  });
  EXPECT_EQ(g_live, live);
}

// With more than 0x7FFE map entries, references take 0x7FFF and 32 bits.
TEST(ArchiveObjects, BigIndexFormsPastTheShortTags) {
  struct Case {
    int points;            // CTestPoint objects before the first CTestNote
    QByteArray classRef;   // tag of the second note's class
    QByteArray objectRef;  // tag of the first note again
  };
  // Indices: 0 null, 1 CTestPoint, then the points, then CTestNote, then the first note.
  const Case cases[] = {
      {0x7FFC, Hex("feff"), Hex("ff7fff7f0000")},          // class 0x7FFE: the last short tag
      {0x7FFD, Hex("ff7fff7f0080"), Hex("ff7f00800000")},  // class 0x7FFF
  };
  for (const Case& c : cases) {
    std::vector<std::unique_ptr<CObject>> owned;
    std::vector<CObject*> written;
    for (int i = 0; i < c.points; ++i)
      written.push_back(owned.emplace_back(std::make_unique<CTestPoint>(i, -i)).get());
    CTestNote n1(QStringLiteral("a")), n2(QStringLiteral("b"));
    written.push_back(&n1);
    written.push_back(&n2);
    const QByteArray stored = StoreObjects([&](CArchive& ar) {
      ar.WriteObjectArray(written);
      ar.WriteObject(&n1);
    });
    const QByteArray tail = kNoteRecord + Hex("0161") + c.classRef + Hex("0162") + c.objectRef;
    EXPECT_EQ(stored.right(tail.size()).toHex(), tail.toHex()) << c.points;

    LoadObjects(stored.chopped(c.objectRef.size()), false, [&](CArchive& ar) {
      const auto objects = ReadEntities(ar);
      ASSERT_EQ(objects.size(), written.size());
      EXPECT_EQ(As<CTestPoint>(objects[c.points - 1])->m_y, -(c.points - 1));
      EXPECT_EQ(As<CTestNote>(objects.back())->m_text, QStringLiteral("b"));
    });
  }
}

struct Refusal {
  std::string name;
  QByteArray bytes;  // an entity array
  CArchiveException::Cause cause;
  const CRuntimeClass* requiredBase = nullptr;
  quint32 mapLimit = CArchive::kMaxMapCount;
};

TEST(ArchiveObjects, DamagedOrUnwantedInputIsRefusedAndNothingIsKept) {
  const QByteArray point = kPointRecord + Hex("0100000002000000");
  const Refusal cases[] = {
      {"unknown class name", Hex("0100") + NewClass("CNope") + Hex("00000000"), CArchiveException::badClass},
      {"registered class that is no entity", Hex("0100") + NewClass("CTestHelper"),
       CArchiveException::badClass},
      {"class outside the required base", Hex("0100") + point, CArchiveException::badClass,
       RUNTIME_CLASS(CTestNote)},
      {"another schema", Hex("0100") + NewClass("CTestPoint", 2) + Hex("0100000002000000"),
       CArchiveException::badSchema},
      {"class name longer than the stored form allows", Hex("0100") + NewClass(QByteArray(64, 'C')),
       CArchiveException::badClass},
      {"class name longer than the bytes left", Hex("0100ffff01000a00") + "CTest",
       CArchiveException::endOfFile},
      {"class name matching only in case", Hex("0100") + NewClass("ctestpoint"), CArchiveException::badClass},
      {"class index not read yet", Hex("0100") + Hex("0180"), CArchiveException::badIndex},
      {"class index of the null object", Hex("0100") + Hex("0080"), CArchiveException::badIndex},
      {"big class index not read yet", Hex("0100") + Hex("ff7f05000080"), CArchiveException::badIndex},
      {"class index of an object", Hex("0200") + point + Hex("0280"), CArchiveException::badIndex},
      {"object index not read yet", Hex("0100") + Hex("0500"), CArchiveException::badIndex},
      {"big object index not read yet", Hex("0100") + Hex("ff7f05000000"), CArchiveException::badIndex},
      {"second reference to an object", Hex("0300") + point + Hex("0200"), CArchiveException::badIndex},
      {"object fields cut short", Hex("0200") + point + kNoteRecord + Hex("056162"),
       CArchiveException::endOfFile},
      {"count beyond the input", Hex("ffffffffff7f") + point, CArchiveException::endOfFile},
      {"map past its limit", Hex("0200") + point + Hex("01800300000004000000"), CArchiveException::badIndex,
       nullptr, 3},
  };
  for (const Refusal& c : cases) {
    for (bool sequential : {false, true}) {
      LoadObjects(c.bytes, sequential, [&](CArchive& ar) {
        ar.SetMaxMapCount(c.mapLimit);
        std::vector<std::unique_ptr<CObject>> kept;
        ExpectCause(
            [&] {
              ar.ReadObjectArray(
                  ClassCategory::entity, c.requiredBase,
                  [&kept](std::unique_ptr<CObject> object) { kept.push_back(std::move(object)); });
            },
            c.cause, c.name + (sequential ? " (sequential)" : ""));
        // Only elements read whole reached the caller.
        EXPECT_EQ(g_live, qsizetype(kept.size())) << c.name;
      });
      EXPECT_EQ(g_live, 0) << c.name;
    }
  }
}

TEST(ArchiveObjects, WritingRefusesUnstorableClassesAndAFullMap) {
  class Unregistered : public CObject {};
  Unregistered unregistered;
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  CArchive ar(&buffer, CArchive::store);
  EXPECT_THROW(ar.WriteObject(&unregistered), CInvalidArgException);

  ar.SetMaxMapCount(3);
  CTestPoint p1, p2;
  ar.WriteObject(&p1);  // class 1, object 2
  ExpectCause([&] { ar.WriteObject(&p2); }, CArchiveException::badIndex, "map past its limit");
}

// Entity classes register by name at start-up, whichever file or unity batch
// holds them: an old-form object list creates them by name.
TEST(ArchiveObjects, EveryStoredEntityClassIsRegisteredByName) {
  const CRuntimeClass* base = CRuntimeClass::FromName("CDrawObject");
  ASSERT_NE(base, nullptr);
  for (const char* name : {"CLine", "CArc", "CCircle", "CEllipse", "CEllArc", "CBezier", "CParabola",
                           "CComplexCurve", "CPointObject", "CTextLine"}) {
    const CRuntimeClass* runtimeClass = CRuntimeClass::FromName(name);
    ASSERT_NE(runtimeClass, nullptr) << name;
    EXPECT_STREQ(runtimeClass->m_className, name);
    EXPECT_EQ(runtimeClass->m_category, ClassCategory::entity) << name;
    EXPECT_TRUE(runtimeClass->IsDerivedFrom(base)) << name;
  }
  const CRuntimeClass* component = CRuntimeClass::FromName("CComponentDefinition");
  ASSERT_NE(component, nullptr);
  EXPECT_EQ(component->m_category, ClassCategory::plain);
}

}  // namespace

// A record is stored and read as an archive of its own inside the list's:
// its count in front, tags numbered afresh inside it, the list's tags as they
// were after it, and nothing read past its end or left unread for the next.
TEST(ArchiveObjects, RecordsKeepTheirBytesAndTagsToThemselves) {
  const QString longText(6000, u'r');  // more than the archive's buffer
  qint64 firstSize = 0;
  qint64 nestedSize = 0;
  const QByteArray stored = StoreObjects([&](CArchive& ar) {
    ar.WriteClass(RUNTIME_CLASS(CTestNote));
    firstSize = ar.WriteRecord([&](CArchive& record) {
      record.WriteClass(RUNTIME_CLASS(CTestNote));
      nestedSize = record.WriteRecord([](CArchive& inner) { inner << qint16(5); });
      record << longText;
    });
    ar.WriteClass(RUNTIME_CLASS(CTestNote));
    ar.WriteRecord([](CArchive& record) { record << qint32(9) << qint32(10); });
  });
  const QByteArray longForm = Hex("ff7017") + QByteArray(6000, 'r');
  const QByteArray first = kNoteRecord + Hex("02000000") + Hex("0500") + longForm;
  EXPECT_EQ(firstSize, first.size());
  EXPECT_EQ(nestedSize, 2);
  const auto count = [](qint64 size) {
    char bytes[4];
    qToLittleEndian<qint32>(qint32(size), bytes);
    return QByteArray(bytes, 4);
  };
  EXPECT_EQ(
      stored.toHex(),
      (kNoteRecord + count(first.size()) + first + Hex("0180") + count(8) + Hex("090000000a000000")).toHex());

  for (const Source source : kEverySource) {
    SCOPED_TRACE(SourceName(source));
    LoadObjects(stored, source, [&](CArchive& ar) {
      EXPECT_EQ(ar.ReadClass(ClassCategory::entity), RUNTIME_CLASS(CTestNote));
      qint32 size = 0;
      ar >> size;
      const qint64 read = ar.ReadRecord(size, [&](CArchive& record) {
        EXPECT_EQ(record.ReadClass(ClassCategory::entity), RUNTIME_CLASS(CTestNote));
        qint32 innerSize = 0;
        record >> innerSize;
        // An inner record read short: the reader learns it, the next field is in its place.
        EXPECT_EQ(record.ReadRecord(innerSize, [](CArchive& inner) { inner.Skip(1); }), 1);
        QString text;
        record >> text;
        EXPECT_TRUE(text == longText);
        // Nothing past the record's end, whatever the device holds.
        ExpectCause([&] { record.ReadClass(ClassCategory::entity); }, CArchiveException::endOfFile,
                    "past the record");
        EXPECT_EQ(record.Read(&size, 1), 0);
        ExpectCause([&] { record.CheckAvailable(1); }, CArchiveException::endOfFile, "checked past it");
      });
      EXPECT_EQ(read, size);
      // The list's own map again: the class read before the record.
      EXPECT_EQ(ar.ReadClass(ClassCategory::entity), RUNTIME_CLASS(CTestNote));
      ar >> size;
      // A record that throws leaves the archive after it too.
      EXPECT_THROW(ar.ReadRecord(size, [](CArchive& record) { record.Skip(9); }), CArchiveException);
      char extra;
      EXPECT_EQ(ar.Read(&extra, 1), 0);
    });
  }

  // Many records across the buffer's ends (and the stretches of memory), each
  // with its count in front.
  const QByteArray many = StoreObjects([](CArchive& ar) {
    for (qint32 i = 0; i < 2000; ++i) {
      ar << quint8(i);
      EXPECT_EQ(ar.WriteRecord([i](CArchive& record) {
        for (qint32 k = 0; k <= i % 40; ++k)
          record << i;
      }),
                4 * (i % 40 + 1));
    }
  });
  for (const Source source : {Source::sequential, Source::memory}) {
    ASSERT_GT(size_t(many.size()), 2 * CArchive::kMemoryStretch);
    LoadObjects(many, source, [](CArchive& ar) {
      for (qint32 i = 0; i < 2000; ++i) {
        quint8 lead = 0;
        qint32 size = 0;
        ar >> lead >> size;
        ASSERT_EQ(lead, quint8(i));
        ASSERT_EQ(size, 4 * (i % 40 + 1));
        ar.ReadRecord(size, [i, size](CArchive& record) {
          for (qint32 k = 0; k < size / 4; ++k) {
            qint32 value = 0;
            record >> value;
            EXPECT_EQ(value, i);
          }
        });
      }
    });
  }

  // A record the input does not hold fails before its reader runs.
  for (const Source source : kEverySource) {
    LoadObjects(Hex("0102030405"), source, [](CArchive& ar) {
      bool ran = false;
      ExpectCause([&] { ar.ReadRecord(6, [&](CArchive&) { ran = true; }); }, CArchiveException::endOfFile,
                  "record past the input");
      EXPECT_FALSE(ran);
    });
  }
}
