// Component definitions: extents, copies, the version 1 record and list with
// its code-page repair, and the records and list of later drawing versions.
#include "components/CComponentDefinition.h"

#include "entities/CLine.h"
#include "entities/CParabola.h"
#include "entities/DrawObjectContext.h"
#include "entities/DrawObjectTestSupport.h"
#include "entities/XDataMgr.h"
#include "platform/Exceptions.h"

#include <gtest/gtest.h>

#include <QtEndian>

namespace {

class CComponentDefinitionTest : public ::testing::Test {
protected:
  // Entities of a version 1 list take the document's file version.
  CComponentDefinitionTest() : m_scope(m_context) { m_context.Document().SetFileVersion(1); }

  // A small glyph of one line and one parabola. The line starts at x = -0.4 and sets the left edge
  // of the box, which the tests on extents rely on. Adding with true keeps the box up to date.
  static std::unique_ptr<CComponentDefinition> Letter() {
    auto definition = std::make_unique<CComponentDefinition>(QStringLiteral("MAIN065"));
    definition->AddObject(std::make_unique<CLine>(CFPoint(-0.4, 0.0), CFPoint(0.0, 1.0), 0, COLORREF(0), 1, 0), true);
    definition->AddObject(
        std::make_unique<CParabola>(CFPoint(0.0, 1.0), CFPoint(0.5, 0.5), CFPoint(0.4, 0.0), 0, COLORREF(0), 1, 0),
        true);
    definition->SetFilled(1);
    definition->SetCodePage(1252);
    return definition;
  }

  // The argument is not const because SerializeVersion serves both directions; the archive decides
  // whether it writes or reads.
  static QByteArray Record(CComponentDefinition& definition) {
    return StoreBytes([&](CArchive& ar) { definition.SerializeVersion(ar, 1); });
  }

  static CComponentDefinition ReadRecord(const QByteArray& bytes) {
    CComponentDefinition read;
    LoadBytes(bytes, [&](CArchive& ar) { read.SerializeVersion(ar, 1); });
    return read;
  }

  TestDrawObjectContext m_context;
  ScopedDrawObjectContext m_scope;
};

TEST_F(CComponentDefinitionTest, EmptyDefinitionHasTheUnitBox) {
  CComponentDefinition empty;
  // Without members there is nothing to measure, so the box is (0, 0)-(1, 1) instead of an empty
  // one. Access to a member is refused by an exception, not answered with null.
  const CFRect box = empty.GetExtents();
  EXPECT_EQ(box, CFRect(0.0, 0.0, 1.0, 1.0));
  EXPECT_TRUE(empty.IsInUse());
  EXPECT_THROW((void)empty.GetObjectAt(0), CInvalidArgException);
}

TEST_F(CComponentDefinitionTest, CopyKeepsTheCachedBoxWhileCloneRecomputes) {
  std::unique_ptr<CComponentDefinition> letter = Letter();
  EXPECT_DOUBLE_EQ(letter->GetExtents().left, -0.4);
  letter->GetObjectAt(0)->SetVertex(0, CFPoint(-2.0, 0.0));  // the cache does not see this
  // The copy takes over the cached left edge -0.4, although the line now starts at -2. Clone
  // measures the members again and finds -2, so the two ways of copying are not interchangeable
  // after a member was edited directly.
  CComponentDefinition copy(*letter);
  EXPECT_DOUBLE_EQ(copy.GetExtents().left, -0.4);
  EXPECT_DOUBLE_EQ(letter->Clone()->GetExtents().left, -2.0);
  EXPECT_EQ(letter->Clone()->GetCodePage(), 1252);

  // A member added later with the update flag widens only a valid box.
  CComponentDefinition partly;
  // Adding with false leaves the box without a valid value. The next add must not start a box from
  // its own line alone, or the left edge would be 0; measuring on request covers both lines and
  // gives -3.
  partly.AddObject(std::make_unique<CLine>(CFPoint(-3, 0), CFPoint(0, 0)), false);
  partly.AddObject(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(1, 2)), true);
  EXPECT_EQ(partly.GetExtents(), CFRect(-3.0, 0.0, 1.0, 2.0));
}

TEST_F(CComponentDefinitionTest, VersionOneRecordRoundTrips) {
  std::unique_ptr<CComponentDefinition> letter = Letter();
  CComponentDefinition read = ReadRecord(Record(*letter));
  EXPECT_EQ(read.GetName(), QStringLiteral("MAIN065"));
  EXPECT_EQ(read.GetFilled(), 1);
  EXPECT_EQ(read.GetCodePage(), 1252);
  ASSERT_EQ(read.GetObjectCount(), 2);
  // Code 2 is the line and 16 the parabola: the order of the members survives, and so does the
  // parabola's middle point, its vertex 1.
  EXPECT_EQ(read.GetObjectAt(0)->GetTypeCode(), 2);
  EXPECT_EQ(read.GetObjectAt(1)->GetTypeCode(), 16);
  CFPoint control = read.GetObjectAt(1)->Vertex(1);
  EXPECT_EQ(control, CFPoint(0.5, 0.5));
  EXPECT_EQ(read.GetExtents(), letter->GetExtents());
}

TEST_F(CComponentDefinitionTest, ImplausibleCodePageOrReservedReadAsZero) {
  // 1999 is the highest code page kept and 2000 the first one dropped, while 1 is too low. A
  // reserved word other than 0 discards even a plausible code page, as 1252 with 7 shows.
  const struct {
    qint32 codePage;
    qint32 reserved;
    int expected;
  } cases[] = {{437, 0, 437}, {1252, 0, 1252}, {1999, 0, 1999}, {1, 0, 0}, {2000, 0, 0}, {1252, 7, 0}};
  for (const auto& c : cases) {
    std::unique_ptr<CComponentDefinition> letter = Letter();
    // A valid record is written first and then patched in place, so the two changed words alone
    // decide the result.
    QByteArray bytes = Record(*letter);
    // The record ends with code page, version and reserved.
    qToLittleEndian(c.codePage, bytes.data() + bytes.size() - 12);
    qToLittleEndian(c.reserved, bytes.data() + bytes.size() - 4);
    CComponentDefinition read = ReadRecord(bytes);
    EXPECT_EQ(read.GetCodePage(), c.expected) << c.codePage << " " << c.reserved;
    // The stored reserved word is not handed on: it reads as 0 even where 7 was written.
    EXPECT_EQ(read.GetReserved(), 0);
  }
}

TEST_F(CComponentDefinitionTest, ListLeavesOutNullsAndRefusesOtherClasses) {
  std::vector<std::unique_ptr<CComponentDefinition>> list;
  list.push_back(Letter());
  // The null stands between two definitions, so leaving it out moves MAIN032 from index 2 to index
  // 1 in the list read.
  list.push_back(nullptr);
  list.push_back(std::make_unique<CComponentDefinition>(QStringLiteral("MAIN032")));
  const QByteArray bytes = StoreBytes([&](CArchive& ar) { ComponentDefList::SerializeDefs(list, ar, 1); });
  std::vector<std::unique_ptr<CComponentDefinition>> read;
  LoadBytes(bytes, [&](CArchive& ar) { ComponentDefList::SerializeDefs(read, ar, 1); });
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[1]->GetName(), QStringLiteral("MAIN032"));
  EXPECT_EQ(read[1]->GetObjectCount(), 0);

  // An entity where a definition belongs is refused, not taken.
  CLine line(CFPoint(0, 0), CFPoint(1, 1));
  // The same kind of object array is written, but with a line in it. The bytes are well formed,
  // and only the class of the object is wrong.
  const QByteArray wrong = StoreBytes([&](CArchive& ar) {
    CObject* objects[] = {&line};
    ar.WriteObjectArray(objects);
  });
  std::vector<std::unique_ptr<CComponentDefinition>> refused;
  EXPECT_THROW(LoadBytes(wrong, [&](CArchive& ar) { ComponentDefList::ReadDefs(ar, 1, refused); }),
               CArchiveException);
  EXPECT_TRUE(refused.empty());
}

// From version 2 the list is a count of the definitions present and their
// records with their attribute definitions; extended data joins the record
// from version 4, and the code page is taken as stored.
TEST_F(CComponentDefinitionTest, LaterVersionListsStoreOnlyPresentDefinitions) {
  // This word is written behind the list and read after it. It comes back intact only if the
  // reader consumed exactly the bytes the writer produced.
  constexpr qint32 kSentinel = 0x5A5A1234;
  // 2 and 3 lie before the change in the record, 4 is the first version with extended data, and 11
  // stands for the later ones.
  for (int version : {2, 3, 4, 11}) {
    m_context.Document().SetFileVersion(version);
    std::vector<std::unique_ptr<CComponentDefinition>> list;
    list.push_back(nullptr);
    list.push_back(Letter());
    // Version 1 would read this code page as 0. Here it has to come back as 1.
    list.back()->SetCodePage(1);
    list.back()->GetXDataMgr().SetString(QStringLiteral("MAKER"), 0, QStringLiteral("shop"));
    CAttribute tag;
    tag.SetName(QStringLiteral("TAG"));
    tag.AddField(QStringLiteral("NO"), QStringLiteral("a=b; c"));
    tag.SetDisplayFlag(0);
    // The second definition is a default one without fields. It still counts, so two are expected
    // after reading.
    list.back()->GetAttributeDefinitions() = {tag, CAttribute()};
    list.push_back(nullptr);
    list.push_back(std::make_unique<CComponentDefinition>(QStringLiteral("EMPTY")));
    const QByteArray bytes = StoreBytes([&](CArchive& ar) {
      ComponentDefList::SerializeDefs(list, ar, version);
      ar << kSentinel;
    });
    // The list has four slots, two of them null. The count at the head gives just the two
    // definitions present, and no mark is left for the gaps.
    EXPECT_EQ(qFromLittleEndian<qint32>(bytes.constData()), 2) << version;

    std::vector<std::unique_ptr<CComponentDefinition>> read;
    qint32 after = 0;
    LoadBytes(bytes, [&](CArchive& ar) {
      ComponentDefList::SerializeDefs(read, ar, version);
      ar >> after;
    });
    EXPECT_EQ(after, kSentinel) << version;
    ASSERT_EQ(read.size(), 2u) << version;
    EXPECT_EQ(read[0]->GetName(), QStringLiteral("MAIN065"));
    EXPECT_EQ(read[0]->GetFilled(), 1);
    EXPECT_EQ(read[0]->GetCodePage(), 1) << version;
    ASSERT_EQ(read[0]->GetObjectCount(), 2);
    EXPECT_EQ(read[0]->GetObjectAt(1)->GetTypeCode(), 16);
    EXPECT_EQ(read[0]->GetExtents(), list[1]->GetExtents());
    // The text was set under "MAKER" and is found as "maker", so the lookup ignores case. Before
    // version 4 it is lost without an error and reads as empty.
    EXPECT_EQ(read[0]->GetXDataMgr().GetString(QStringLiteral("maker"), 0),
              version >= 4 ? QStringLiteral("shop") : QString())
        << version;
    ASSERT_EQ(read[0]->GetAttributeDefinitions().size(), 2u) << version;
    EXPECT_EQ(read[0]->GetAttributeDefinitions()[0], list[1]->GetAttributeDefinitions()[0]) << version;
    // Clone and the copy constructor take separate paths, as their boxes show, so both are checked
    // for carrying the attribute definitions along.
    EXPECT_EQ(read[0]->Clone()->GetAttributeDefinitions().size(), 2u);
    EXPECT_EQ(CComponentDefinition(*read[0]).GetAttributeDefinitions().size(), 2u);
    EXPECT_EQ(read[1]->GetName(), QStringLiteral("EMPTY"));
    EXPECT_EQ(read[1]->GetExtents(), CFRect(0.0, 0.0, 1.0, 1.0));
  }
}

// Extended data under an unknown version word has no known form, and an
// attribute list that runs past the record cannot be taken: such records are
// refused, not misread.
TEST_F(CComponentDefinitionTest, RecordsThatCannotBeTakenWholeAreRefused) {
  m_context.Document().SetFileVersion(4);
  std::unique_ptr<CComponentDefinition> letter = Letter();
  const QByteArray bytes = StoreBytes([&](CArchive& ar) { letter->SerializeVersion(ar, 4); });
  // The record ends with version word, reserved, attribute count and an empty
  // extended data list.
  ASSERT_EQ(qFromLittleEndian<qint32>(bytes.constData() + bytes.size() - 16), 4);
  // Counted from the end, the version word is at 16, the attribute count at 8 and the extended
  // data count at 4. A count of 1 has only 4 bytes behind it, too few for an attribute, and -1 is
  // no count at all. The words 3 and 12 do not fit a record read as version 4.
  const struct {
    int fromEnd;
    qint32 value;
  } cases[] = {{8, 1}, {8, -1}, {16, 3}, {16, 12}};
  for (const auto& c : cases) {
    QByteArray damaged = bytes;
    qToLittleEndian(c.value, damaged.data() + damaged.size() - c.fromEnd);
    CComponentDefinition read;
    EXPECT_THROW(LoadBytes(damaged, [&](CArchive& ar) { read.SerializeVersion(ar, 4); }), CArchiveException)
        << c.fromEnd << " " << c.value;
  }
  std::vector<std::unique_ptr<CComponentDefinition>> refused;
  // Four bytes of ff are the count -1. It is refused before anything reaches the output list.
  QByteArray negative(4, '\xff');
  EXPECT_THROW(LoadBytes(negative, [&](CArchive& ar) { ComponentDefList::ReadDefs(ar, 4, refused); }),
               CArchiveException);
  EXPECT_TRUE(refused.empty());
}

// Lookups and the name clash rule ignore case; the incoming duplicate goes.
TEST(ComponentDefListTest, NamesClashWithoutRegardToCase) {
  // This test needs no document or fixture, since the definitions have no members.
  ComponentDefList list;
  EXPECT_TRUE(list.Add(std::make_unique<CComponentDefinition>(QStringLiteral("Door"))));
  ComponentDefList incoming;
  incoming.Add(std::make_unique<CComponentDefinition>(QStringLiteral("DOOR")));
  incoming.Add(std::make_unique<CComponentDefinition>(QStringLiteral("Window")));
  // "DOOR" clashes with "Door" and is dropped, while "Window" is moved to the end. The incoming
  // list is emptied either way, so the dropped definition does not stay behind in it.
  list.TakeAll(incoming);
  EXPECT_TRUE(incoming.IsEmpty());
  ASSERT_EQ(list.GetSize(), 2);
  EXPECT_EQ(list.Find(QStringLiteral("door"))->GetName(), QStringLiteral("Door"));
  EXPECT_EQ(list.Find(QStringLiteral("WINDOW")), list.GetAt(1));
  EXPECT_EQ(list.Find(QStringLiteral("Wall")), nullptr);
  // TakeLast removes the definition as well as returning it, so the size falls from 2 to 1.
  EXPECT_EQ(list.TakeLast()->GetName(), QStringLiteral("Window"));
  EXPECT_EQ(list.GetSize(), 1);
}

}  // namespace
