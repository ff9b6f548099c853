// The drawing's attribute definition list: names without case, replacing moves
// to the end, the stored form with its count checked, and the ".zqa" files.
#include "components/CAttributeDefinitionList.h"

#include "platform/Archive.h"
#include "platform/Exceptions.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Fields are added in the order given, which sets the indexes the tests read back. SetName keeps
// the spelling it gets, so "tag" and "TAG" stay apart as texts although the list treats them as
// one name.
CAttribute Definition(const QString& name, const std::vector<std::pair<QString, QString>>& fields) {
  CAttribute record;
  record.SetName(name);
  for (const auto& [label, value] : fields)
    record.AddField(label, value);
  return record;
}

QStringList Names(const CAttributeDefinitionList& list) {
  QStringList names;
  list.CollectNames(names);
  return names;
}

// Reading starts from an empty list, so whatever comes back was defined by the lines alone.
CAttributeDefinitionList FromLines(const QStringList& lines) {
  CAttributeDefinitionList list;
  ReadAttributeDefinitionLines(lines, list);
  return list;
}

TEST(AttributeDefinitionListTest, NamesIgnoreCaseAndAReplacedDefinitionMovesToTheEnd) {
  CAttributeDefinitionList list;
  list.AddOrReplace(Definition("TAG", {{"PART", "1"}}));
  list.AddOrReplace(Definition("ROOM", {{"NO", "5"}}));
  EXPECT_EQ(list.FindIndexByName("room"), 1);
  EXPECT_TRUE(list.Contains("Tag"));
  EXPECT_EQ(list.FindByName("nothing"), nullptr);
  // 2 is the count, the first index past the end, and -1 lies below the start. Both give null
  // rather than an exception.
  EXPECT_EQ(list.GetAtOrNull(2), nullptr);
  EXPECT_EQ(list.GetAtOrNull(-1), nullptr);

  // "tag" equals "TAG" without case, so the record at index 0 goes and the new one is appended:
  // TAG, ROOM becomes ROOM, tag. The new spelling is kept as well as the new value.
  list.AddOrReplace(Definition("tag", {{"PART", "2"}}));
  EXPECT_EQ(Names(list), (QStringList{"ROOM", "tag"}));
  EXPECT_EQ(list.FindByName("TAG")->GetValue(0), "2");

  // The copy is made before the removals. If it shared its records with the list, ROOM would
  // vanish from it too.
  const CAttributeDefinitionList copy(list);
  list.RemoveByName("ROOM");
  EXPECT_EQ(Names(list), QStringList{"tag"});
  EXPECT_EQ(Names(copy), (QStringList{"ROOM", "tag"}));
  list.RemoveAll();
  EXPECT_TRUE(list.IsEmpty());
}

TEST(AttributeDefinitionListTest, StoredFormRoundTripsAndKeepsTheLaterOfTwoNames) {
  CAttributeDefinitionList list;
  list.AddOrReplace(Definition("TAG", {{"PART", "123"}, {"DESC", ""}}));
  list.AddOrReplace(Definition("ROOM", {{"NO", "5"}}));
  const QByteArray stored = list.ToStored();
  EXPECT_EQ(CAttributeDefinitionList::FromStored(stored).Records(), list.Records());
  // The 4 is the record count at the head of the stored form. The records follow it directly, with
  // nothing between or after them.
  EXPECT_EQ(list.GetStoredSize(), 4 + list.Records()[0].GetStoredSize() + list.Records()[1].GetStoredSize());

  // An empty list is held as no bytes, as the drawing's tables keep it.
  EXPECT_TRUE(CAttributeDefinitionList().ToStored().isEmpty());
  EXPECT_TRUE(CAttributeDefinitionList::FromStored(QByteArray()).IsEmpty());

  // Two records of one name: the later one stays, at the end.
  CAttributeArray records{Definition("A", {{"X", "old"}}), Definition("B", {{"Y", "1"}}),
                          Definition("a", {{"X", "new"}})};
  // Written through the plain array writer, which keeps both.
  QByteArray bytes;
  // The buffer writes straight into bytes. Closing the archive comes before bytes is read, so
  // nothing it may still hold is left out.
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  CArchive ar(&buffer, CArchive::store);
  WriteAttributeList(ar, records);
  ar.Close();
  // Reading follows the same rule as AddOrReplace: A, B, then "a" replaces A and goes to the end,
  // which leaves B, a.
  const CAttributeDefinitionList doubled = CAttributeDefinitionList::FromStored(bytes);
  EXPECT_EQ(Names(doubled), (QStringList{"B", "a"}));
  EXPECT_EQ(doubled.FindByName("A")->GetValue(0), "new");
}

TEST(AttributeDefinitionListTest, DamagedStoredListsAreRefused) {
  CAttributeDefinitionList list;
  list.AddOrReplace(Definition("TAG", {{"PART", "123"}}));
  const QByteArray stored = list.ToStored();
  QByteArray hugeCount = stored;
  // The count 1 is stored as 01 00 00 00 and becomes 7f 00 00 7f, that is 2130706559. It is still
  // positive as a signed number, so a test for negative counts alone would let it through.
  hugeCount[0] = '\x7f';  // little-endian count grows past the bytes left
  hugeCount[3] = '\x7f';
  // The cases are a last byte missing, a byte left over, a count beyond the data, and a count with
  // all bits set, which is -1 as a signed number. The second one shows that the records must use
  // up the bytes exactly.
  const QByteArray cases[] = {stored.left(stored.size() - 1), stored + "x", hugeCount,
                              QByteArray("\xff\xff\xff\xff", 4)};
  for (const QByteArray& bytes : cases)
    EXPECT_THROW((void)CAttributeDefinitionList::FromStored(bytes), CException) << bytes.toHex().constData();
}

TEST(AttributeDefinitionListTest, FileLinesHaveTheConfigurationForm) {
  // The name comes first, then a label line and a value line for each field. An empty value is
  // written "Value =;", without the blank that otherwise follows the equals sign.
  EXPECT_EQ(AttributeDefinitionFileLines(Definition("TAG", {{"PART", "123"}, {"DESC", ""}})),
            (QStringList{"Name = TAG;", "Label = PART;", "Value = 123;", "Label = DESC;", "Value =;"}));
}

TEST(AttributeDefinitionListTest, FileLinesAreReadAsWrittenByHandOrByOlderWriters) {
  // Keywords match without case and "lable" counts as "label". Blanks around a text and the
  // semicolons that end it are dropped, so "two ;;" gives "two". Empty lines and unknown keywords
  // are skipped, and names come out in upper case.
  const CAttributeDefinitionList list = FromLines({
      "Label = FIRST;",  // before the first name: belongs to the first definition
      "NAME=abc", "Value = one;", "", "  lable = SECOND  ;  ", "Value = two ;;", "Colour = 5;",
      "name = XYZ ;", "Label = L;", "Label = M;", "Value = v;",
      "Name = EMPTY;",  // without labels: not added
  });
  ASSERT_EQ(Names(list), (QStringList{"ABC", "XYZ"}));
  // The ASSERT on the names ends the test when a definition is absent, so the pointer is not null
  // here.
  const CAttribute& abc = *list.FindByName("abc");
  EXPECT_EQ(abc.GetFieldCount(), 2);
  EXPECT_EQ(abc.GetLabel(0), "FIRST");
  EXPECT_EQ(abc.GetValue(0), "one");
  EXPECT_EQ(abc.GetLabel(1), "SECOND");
  EXPECT_EQ(abc.GetValue(1), "two");
  EXPECT_EQ(abc.GetColorIndex(), 0);
  // Labels and values pair by order: the second label has no value.
  const CAttribute& xyz = *list.FindByName("XYZ");
  // The value "v" goes to L, the first label still without one, and not to M, the label just
  // before it. The field count follows the labels.
  EXPECT_EQ(xyz.GetFieldCount(), 2);
  EXPECT_EQ(xyz.GetValue(0), "v");
  EXPECT_EQ(xyz.GetLabel(1), "M");
  EXPECT_EQ(xyz.GetValue(1), "");
}

TEST(AttributeDefinitionListTest, TextsWithEqualsBlanksSemicolonsAndQuotesRoundTrip) {
  // These texts hold the characters the line form itself uses: the equals sign, the closing
  // semicolon, outer blanks that would be trimmed, and quotes.
  const QString texts[] = {"a=b",        "  lead", "trail  ", "end;", "a;b",        "x ;; ", "\"quoted\"",
                           "say \"hi\"", "=",      ";",       " ",    "plain text", ""};
  for (const QString& text : texts) {
    // The prefixes put "=" into every name and ";" into every label, even for plain texts. They
    // also keep the label from being empty, since a definition without labels would not be added.
    const CAttribute written = Definition("N=" + text, {{"L;" + text, text}});
    CAttributeDefinitionList list = FromLines(AttributeDefinitionFileLines(written));
    ASSERT_EQ(list.GetCount(), 1) << text.toStdString();
    const CAttribute& read = *list.GetAtOrNull(0);
    // Only the name changes case on reading: "N=a=b" comes back as "N=A=B", while label and value
    // return exactly as written.
    EXPECT_EQ(read.GetName(), ("N=" + text).toUpper()) << text.toStdString();
    EXPECT_EQ(read.GetLabel(0), "L;" + text) << text.toStdString();
    EXPECT_EQ(read.GetValue(0), text) << text.toStdString();
  }
}

TEST(AttributeDefinitionListTest, DefinitionFilesAreWrittenInTheFolderAndReadBack) {
  QTemporaryDir temp;
  // This folder does not exist yet, so the writer has to make it. The closing slash lets file
  // names be appended directly.
  const QString folder = temp.path() + "/Attributes/";
  CAttributeDefinitionList list;
  list.AddOrReplace(Definition("TAG", {{"PART", "a = b;"}}));
  list.AddOrReplace(Definition("ROOM", {{"NO", "5"}}));

  // A name not in the list: the folder is made, no file.
  EXPECT_TRUE(list.WriteAttributeDefinitionFile("MISSING", folder));
  EXPECT_TRUE(QDir(folder).exists());
  EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());

  // The second name is given with its ending and in lower case, and still has to find ROOM.
  EXPECT_TRUE(list.WriteAttributeDefinitionFiles({"TAG", "room.zqa"}, folder));
  QFile file(folder + "TAG.zqa");
  // The file is opened without text mode, so the "\r\n" line ends reach the comparison unchanged.
  // The value is quoted because it holds "=" and ";", and the line's own semicolon stands after
  // the closing quote.
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), QByteArray("Name = TAG;\r\nLabel = PART;\r\nValue = \"a = b;\";\r\n"));
  file.close();

  CAttributeDefinitionList drawing;
  drawing.AddOrReplace(Definition("TAG", {{"OLD", "x"}}));
  drawing.AddOrReplace(Definition("OTHER", {{"O", "1"}}));
  drawing.ReadAttributeDefinitionFile(folder + "TAG.zqa");
  drawing.ReadAttributeDefinitionFile(folder + "room.zqa");
  // Reading a file replaces by name as well: TAG, OTHER becomes OTHER, TAG, and ROOM is then
  // appended. The old field of TAG is gone, not merged.
  EXPECT_EQ(Names(drawing), (QStringList{"OTHER", "TAG", "ROOM"}));
  EXPECT_EQ(drawing.FindByName("TAG")->GetLabel(0), "PART");
  EXPECT_EQ(drawing.FindByName("TAG")->GetValue(0), "a = b;");

  EXPECT_THROW(drawing.ReadAttributeDefinitionFile(folder + "NONE.zqa"), CFileException);
  // A file that cannot be opened leaves the list as it was.
  EXPECT_EQ(drawing.GetCount(), 3);
}

}  // namespace
