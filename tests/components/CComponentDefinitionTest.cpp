// Component definitions as font characters use them: extents, copies, and the
// version 1 record and list with its code-page repair.
#include "components/CComponentDefinition.h"

#include "entities/CLine.h"
#include "entities/CParabola.h"
#include "entities/DrawObjectContext.h"
#include "entities/DrawObjectTestSupport.h"
#include "platform/Exceptions.h"

#include <gtest/gtest.h>

#include <QtEndian>

namespace {

class CComponentDefinitionTest : public ::testing::Test {
protected:
  // Entities of a version 1 list take the document's file version.
  CComponentDefinitionTest() : m_scope(m_context) { m_context.Document().SetFileVersion(1); }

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
  const CFRect box = empty.GetExtents();
  EXPECT_EQ(box, CFRect(0.0, 0.0, 1.0, 1.0));
  EXPECT_TRUE(empty.IsInUse());
  EXPECT_THROW(empty.GetObjectAt(0), CInvalidArgException);
}

TEST_F(CComponentDefinitionTest, CopyKeepsTheCachedBoxWhileCloneRecomputes) {
  std::unique_ptr<CComponentDefinition> letter = Letter();
  EXPECT_DOUBLE_EQ(letter->GetExtents().left, -0.4);
  letter->GetObjectAt(0)->SetVertex(0, CFPoint(-2.0, 0.0));  // the cache does not see this
  CComponentDefinition copy(*letter);
  EXPECT_DOUBLE_EQ(copy.GetExtents().left, -0.4);
  EXPECT_DOUBLE_EQ(letter->Clone()->GetExtents().left, -2.0);
  EXPECT_EQ(letter->Clone()->GetCodePage(), 1252);

  // A member added later with the update flag widens only a valid box.
  CComponentDefinition partly;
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
  EXPECT_EQ(read.GetObjectAt(0)->GetTypeCode(), 2);
  EXPECT_EQ(read.GetObjectAt(1)->GetTypeCode(), 16);
  CFPoint control;
  read.GetObjectAt(1)->GetVertex(control, 1);
  EXPECT_EQ(control, CFPoint(0.5, 0.5));
  EXPECT_EQ(read.GetExtents(), letter->GetExtents());
}

TEST_F(CComponentDefinitionTest, ImplausibleCodePageOrReservedReadAsZero) {
  const struct {
    qint32 codePage;
    qint32 reserved;
    int expected;
  } cases[] = {{437, 0, 437}, {1252, 0, 1252}, {1999, 0, 1999}, {1, 0, 0}, {2000, 0, 0}, {1252, 7, 0}};
  for (const auto& c : cases) {
    std::unique_ptr<CComponentDefinition> letter = Letter();
    QByteArray bytes = Record(*letter);
    // The record ends with code page, version and reserved.
    qToLittleEndian(c.codePage, bytes.data() + bytes.size() - 12);
    qToLittleEndian(c.reserved, bytes.data() + bytes.size() - 4);
    CComponentDefinition read = ReadRecord(bytes);
    EXPECT_EQ(read.GetCodePage(), c.expected) << c.codePage << " " << c.reserved;
    EXPECT_EQ(read.GetReserved(), 0);
  }
}

TEST_F(CComponentDefinitionTest, ListLeavesOutNullsAndRefusesOtherClasses) {
  std::vector<std::unique_ptr<CComponentDefinition>> list;
  list.push_back(Letter());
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
  const QByteArray wrong = StoreBytes([&](CArchive& ar) {
    CObject* objects[] = {&line};
    ar.WriteObjectArray(objects);
  });
  std::vector<std::unique_ptr<CComponentDefinition>> refused;
  EXPECT_THROW(LoadBytes(wrong, [&](CArchive& ar) { ComponentDefList::ReadDefs(ar, 1, refused); }),
               CArchiveException);
  EXPECT_TRUE(refused.empty());
}

}  // namespace
