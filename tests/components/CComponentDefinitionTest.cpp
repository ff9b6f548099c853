// Component definitions: member access, copies, code pages, the list's name
// rules and its stored form.
#include "components/CComponentDefinition.h"

#include "entities/CLine.h"
#include "entities/DrawObjectContext.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace {

std::unique_ptr<CComponentDefinition> Definition(const QString& name, int lines) {
  auto definition = std::make_unique<CComponentDefinition>(name);
  for (int i = 0; i < lines; ++i) {
    auto line = std::make_unique<CLine>();
    line->AddVertex(CFPoint(i, 0));
    line->AddVertex(CFPoint(i, 2));
    definition->Objects().Add(std::move(line));
  }
  return definition;
}

}  // namespace

TEST(CComponentDefinitionTest, MembersCopiesAndCodePages) {
  TestDrawObjectContext context;
  ScopedDrawObjectContext scope(context);
  auto definition = Definition(QStringLiteral("DOOR"), 3);
  EXPECT_NE(definition->GetObjectAt(2), nullptr);
  EXPECT_THROW(definition->GetObjectAt(3), CInvalidArgException);
  EXPECT_THROW(definition->GetObjectAt(-1), CInvalidArgException);
  EXPECT_EQ(definition->GetExtents(), CFRect(0, 0, 2, 2));

  for (const auto& [stored, kept] : {std::pair{1, 0}, {2, 2}, {1252, 1252}, {1999, 1999}, {2000, 0}, {-5, 0}}) {
    definition->SetCodePage(stored);
    EXPECT_EQ(definition->GetCodePage(), kept) << stored;
  }
  definition->SetFlag(1);
  definition->SetCodePage(1252);
  const CComponentDefinition copy(*definition);
  EXPECT_EQ(copy.GetName(), QStringLiteral("DOOR"));
  EXPECT_EQ(copy.GetFlag(), 1);
  EXPECT_EQ(copy.GetCodePage(), 1252);
  ASSERT_EQ(copy.GetObjectCount(), 3);
  EXPECT_NE(copy.GetObjectAt(0), definition->GetObjectAt(0));
}

TEST(CComponentDefinitionTest, ListNamesAndStoredForm) {
  TestDrawObjectContext context;
  ScopedDrawObjectContext scope(context);
  ComponentDefList list;
  EXPECT_EQ(list.Add(Definition(QStringLiteral("Door"), 1)), 0);
  EXPECT_EQ(list.Add(Definition(QStringLiteral("DOOR"), 2)), 0);  // compared with case
  EXPECT_EQ(list.Add(Definition(QStringLiteral("Door"), 3)), 1);
  ASSERT_EQ(list.GetSize(), 2);
  EXPECT_EQ(list.Find(QStringLiteral("door")), list.GetAt(0));

  QByteArray bytes;
  {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    CArchive ar(&buffer, CArchive::store);
    ComponentDefList::SerializeDefs(list, ar, 1);
    ar.Close();
  }
  // The oldest form, whose entities take their version from the document.
  context.Document().SetFileVersion(1);
  ComponentDefList loaded;
  {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    CArchive ar(&buffer, CArchive::load);
    ComponentDefList::SerializeDefs(loaded, ar, 1);
  }
  ASSERT_EQ(loaded.GetSize(), 2);
  EXPECT_EQ(loaded.GetAt(1)->GetName(), QStringLiteral("DOOR"));
  EXPECT_EQ(loaded.GetAt(1)->GetObjectCount(), 2);

  // A count the input cannot hold is refused before anything is read.
  QByteArray bad = bytes;
  bad[0] = '\xFF';
  bad[1] = '\xFF';
  bad[2] = '\xFF';
  bad[3] = '\x0F';
  QBuffer buffer;
  buffer.setData(bad);
  buffer.open(QIODevice::ReadOnly);
  CArchive ar(&buffer, CArchive::load);
  ComponentDefList refused;
  EXPECT_THROW(ComponentDefList::SerializeDefs(refused, ar, 11), CArchiveException);
  EXPECT_TRUE(refused.IsEmpty());
}
