// Extended data: lookups by name and occurrence, deep copies, the stored list
// of all four kinds (golden bytes and round trip) and damaged lists that fail
// in order without claiming memory for what the input does not hold.
#include "entities/XDataMgr.h"

#include "platform/Archive.h"
#include "platform/Exceptions.h"
#include "entities/DrawObjectTestSupport.h"
#include "support/SequentialBuffer.h"

#include <gtest/gtest.h>

#include <QBuffer>

#include <vector>

namespace {

// Copies the value's four bytes in host order. The expected bytes hold the low byte first, so
// Int32(2) has to give 02 00 00 00, and the comparisons hold on a little-endian host.
QByteArray Int32(qint32 v) { return QByteArray(reinterpret_cast<const char*>(&v), 4); }
// One length byte, then the text without its terminator: "ok" gives 02 6f 6b. This covers short
// names; the damaged list with an overlong name writes ff ff ff and a four-byte length by hand.
QByteArray Name(const char* text) { return QByteArray(1, char(qstrlen(text))) + text; }

// Double "Level" 1.5, string "desc" "Café", int "n" -2, blob "b" 00 01 FF.
XDataMgr FourKinds() {
  XDataMgr mgr;
  mgr.SetDouble(QStringLiteral("Level"), 0, 1.5);
  mgr.SetString(QStringLiteral("desc"), 0, QStringLiteral("Caf\u00e9"));
  mgr.SetInt(QStringLiteral("n"), 0, -2);
  // The first byte is 0, which would end a C string at once, so the length 3 has to travel with
  // the pointer here and in each check of this blob.
  const char blob[] = {0, 1, char(0xFF)};
  mgr.SetBlob(QStringLiteral("b"), 0, blob, 3);
  return mgr;
}

// The count 4, then for each item its kind, its name and its value. "Level" is kind 1 with eight
// bytes of double, "desc" is kind 2 with the é as the single byte e9, "n" is kind 3 with feffffff
// for -2, and "b" is kind 4 with its length 3 before the data. That makes 4 + 18 + 14 + 10 + 13 =
// 59 bytes.
const QByteArray kFourKindsBytes = QByteArray::fromHex(
    "0400000001000000054c6576656c000000000000f83f02000000046465736304"
    "436166e903000000016efeffffff040000000162030000000001ff");

TEST(XDataMgr, NamesOccurrencesAndKinds) {
  XDataMgr mgr;
  EXPECT_EQ(mgr.GetInt(QStringLiteral("XBLCOLOR"), 0), 0);
  // With the third argument true a missing int answers -1 instead of 0, so a caller can tell
  // absence from a stored 0.
  EXPECT_EQ(mgr.GetInt(QStringLiteral("XBLCOLOR"), 0, true), -1);
  EXPECT_EQ(mgr.GetDouble(QStringLiteral("x"), 0), 0.0);
  EXPECT_TRUE(mgr.GetString(QStringLiteral("x"), 0).isEmpty());
  // Starts at 7 so that the 0 below proves GetBlob writes the length even when it finds nothing.
  int length = 7;
  EXPECT_EQ(mgr.GetBlob(QStringLiteral("x"), 0, length), nullptr);
  EXPECT_EQ(length, 0);

  mgr.SetInt(QStringLiteral("Tag"), 0, 1);
  // Same name in another case and of another kind: it takes place 1 in the list but does not count
  // as an occurrence of the ints.
  mgr.SetDouble(QStringLiteral("tag"), 0, 2.5);
  mgr.SetInt(QStringLiteral("TAG"), 3, 2);  // occurrence 3 of one: appended as occurrence 1
  mgr.AddInt(QStringLiteral("other"), 9);
  mgr.AddInt(QStringLiteral("other"), 8);
  mgr.AddInt(QStringLiteral("tAg"), 3);
  EXPECT_EQ(mgr.GetInt(QStringLiteral("tag"), 1), 2);
  EXPECT_EQ(mgr.CountInts(QStringLiteral("Tag")), 3);
  // The list is now Tag 1, tag 2.5, TAG 2, other 9, other 8, tAg 3. The ints of the name stand at
  // 0, 2 and 5, so occurrence 2 is at index 5 and occurrence 3 does not exist.
  EXPECT_EQ(mgr.FindIndex(QStringLiteral("tag"), XData::kindInt, 2), 5);
  EXPECT_EQ(mgr.FindIndex(QStringLiteral("tag"), XData::kindInt, 3), -1);
  qint32 values[3] = {};
  ASSERT_EQ(mgr.GetInts(QStringLiteral("TAG"), values), 3);
  EXPECT_EQ(values[0], 1);
  EXPECT_EQ(values[1], 2);
  EXPECT_EQ(values[2], 3);

  mgr.SetInt(QStringLiteral("tag"), 1, 20);  // replaced in place
  EXPECT_EQ(mgr.FindIndex(QStringLiteral("tag"), XData::kindInt, 1), 2);
  EXPECT_EQ(mgr.GetInt(QStringLiteral("tag"), 1), 20);

  mgr.RemoveInts(QStringLiteral("TAG"));
  EXPECT_EQ(mgr.CountInts(QStringLiteral("tag")), 0);
  EXPECT_EQ(mgr.GetDouble(QStringLiteral("TAG"), 0), 2.5);  // the double is independent
  // Three of the six items were ints named tag. The double moves up to index 0, with the two
  // others behind it.
  ASSERT_EQ(mgr.GetSize(), 3);
  EXPECT_EQ(mgr.GetAt(0)->GetKind(), XData::kindDouble);
  EXPECT_EQ(mgr.GetInt(QStringLiteral("other"), 1), 8);  // order kept
  EXPECT_TRUE(mgr.HasName(QStringLiteral("OTHER")));
  // HasName wants the whole name, while HasNameContaining is content with a part: "the" lies
  // inside "other".
  EXPECT_FALSE(mgr.HasName(QStringLiteral("oth")));
  EXPECT_TRUE(mgr.HasNameContaining(QStringLiteral("the")));
  EXPECT_FALSE(mgr.HasNameContaining(QStringLiteral("bulge")));
}

TEST(XDataMgr, CopiesAreIndependent) {
  XDataMgr first = FourKinds();
  std::unique_ptr<XDataMgr> copy = first.Duplicate();
  // The name differs in case from the stored "Level", so this replaces the copy's item and does
  // not append a fifth one. The same goes for "B" below.
  copy->SetDouble(QStringLiteral("level"), 0, 9.0);
  const char other[] = {5};
  copy->SetBlob(QStringLiteral("B"), 0, other, 1);
  EXPECT_EQ(first.GetDouble(QStringLiteral("Level"), 0), 1.5);
  int length = 0;
  const char* bytes = first.GetBlob(QStringLiteral("b"), 0, length);
  ASSERT_EQ(length, 3);
  EXPECT_EQ(QByteArray(bytes, length), QByteArray::fromHex("0001ff"));
  // The duplicate still has four items and its blob shrank from three bytes to one, hence 59 - 2 =
  // 57 bytes. An appended item would make the list longer instead. Storing a temporary built from
  // the duplicate runs the copy constructor as well.
  EXPECT_EQ(StoreBytes([&](CArchive& ar) { XDataMgr(*copy).Serialize(ar); }).size(), kFourKindsBytes.size() - 2);
}

TEST(XDataMgr, StoredListGoldenBytesAndRoundTrip) {
  XDataMgr source = FourKinds();
  const QByteArray bytes = StoreBytes([&](CArchive& ar) { source.Serialize(ar); });
  // Compared as hex so that a failure prints readable digits.
  EXPECT_EQ(bytes.toHex(), kFourKindsBytes.toHex());

  XDataMgr read;
  read.SetInt(QStringLiteral("kept"), 0, 4);  // items read are added after existing ones
  LoadBytes(bytes, [&](CArchive& ar) { read.Serialize(ar); });
  // One item set beforehand plus four read: loading does not clear the list.
  ASSERT_EQ(read.GetSize(), 5);
  EXPECT_EQ(read.GetInt(QStringLiteral("kept"), 0), 4);
  EXPECT_EQ(read.GetDouble(QStringLiteral("LEVEL"), 0), 1.5);
  EXPECT_EQ(read.GetString(QStringLiteral("Desc"), 0), QStringLiteral("Caf\u00e9"));
  EXPECT_EQ(read.GetInt(QStringLiteral("N"), 0), -2);
  int length = 0;
  const char* blob = read.GetBlob(QStringLiteral("B"), 0, length);
  EXPECT_EQ(QByteArray(blob, length), QByteArray::fromHex("0001ff"));
}

TEST(XDataMgr, EmptyListAndEmptyBlob) {
  XDataMgr empty;
  EXPECT_EQ(StoreBytes([&](CArchive& ar) { empty.Serialize(ar); }), Int32(0));

  XDataMgr mgr;
  // The pointer is not null but the length is 0. The item still exists and is stored with its name
  // and a zero length; after reading, GetBlob gives null for it although GetSize counts it.
  mgr.SetBlob(QStringLiteral("none"), 0, "xyz", 0);
  const QByteArray bytes = StoreBytes([&](CArchive& ar) { mgr.Serialize(ar); });
  EXPECT_EQ(bytes, Int32(1) + Int32(4) + Name("none") + Int32(0));
  XDataMgr read;
  LoadBytes(bytes, [&](CArchive& ar) { read.Serialize(ar); });
  int length = 5;
  EXPECT_EQ(read.GetBlob(QStringLiteral("none"), 0, length), nullptr);
  EXPECT_EQ(length, 0);
  EXPECT_EQ(read.GetSize(), 1);
}

TEST(XDataMgr, ABlobOfStoredLengthZeroOrLessReadsNoBytesAndTheListGoesOn) {
  // The last value is the smallest 32-bit integer, -2147483648. It is written as a subtraction
  // because the literal 2147483648 does not fit an int.
  for (const qint32 stored : {0, -1, -0x7FFFFFFF - 1}) {
    SCOPED_TRACE(stored);
    // The int after the blob is the real check: had the blob consumed any byte for its length, the
    // kind, name and value 7 of "n" would be read from the wrong place.
    const QByteArray bytes =
        Int32(2) + Int32(4) + Name("b") + Int32(stored) + Int32(3) + Name("n") + Int32(7);
    XDataMgr read;
    LoadBytes(bytes, [&](CArchive& ar) { read.Serialize(ar); });
    ASSERT_EQ(read.GetSize(), 2);
    int length = 5;
    EXPECT_EQ(read.GetBlob(QStringLiteral("b"), 0, length), nullptr);
    EXPECT_EQ(length, 0);
    EXPECT_EQ(read.GetInt(QStringLiteral("n"), 0), 7);
  }
}

TEST(XDataMgr, EqualSmallBlobsReadInARowShareOneCopy) {
  const QByteArray settings(288, 'a');
  const QByteArray other(288, 'b');
  const QByteArray large(5000, 'c');
  // The order sets up the comparisons below: 0 and 1 are equal neighbours, 2 differs from both
  // sides, 3 repeats the first content after an interruption, 4 and 5 are equal but large.
  const QByteArray written[] = {settings, settings, other, settings, large, large};
  std::vector<XDataMgr> sources(std::size(written));
  for (size_t i = 0; i < sources.size(); ++i)
    sources[i].SetBlob(QStringLiteral("F2FVars"), 0, written[i]);
  // Set from one array, the items share it.
  int length = 0;
  // The array is const and constData does not detach it, so equal addresses mean the item holds
  // the caller's data and not a copy.
  EXPECT_EQ(sources[0].GetBlob(QStringLiteral("F2FVars"), 0, length), settings.constData());
  const QByteArray bytes = StoreBytes([&](CArchive& ar) {
    // All six managers go through one archive, so the blobs that share a copy after reading belong
    // to different managers.
    for (XDataMgr& source : sources)
      source.Serialize(ar);
  });
  std::vector<XDataMgr> read(sources.size());
  LoadBytes(bytes, [&](CArchive& ar) {
    for (XDataMgr& item : read)
      item.Serialize(ar);
  });
  // The addresses stay comparable because the managers in read live on unchanged; a freed blob's
  // address could be given out again and make two blobs look shared.
  std::vector<const char*> at;
  for (size_t i = 0; i < read.size(); ++i) {
    const char* blob = read[i].GetBlob(QStringLiteral("F2FVars"), 0, length);
    EXPECT_EQ(QByteArray(blob, length), written[i]) << i;
    at.push_back(blob);
  }
  EXPECT_EQ(at[0], at[1]);
  EXPECT_NE(at[1], at[2]);
  EXPECT_NE(at[2], at[3]);
  // Large blobs are each read on their own.
  EXPECT_NE(at[4], at[5]);
}

// A damaged input together with the number of items that must still be in the list after the
// exception.
struct DamagedList {
  const char* what;
  QByteArray bytes;
  int itemsBefore;  // items read before the fault
};

TEST(XDataMgr, DamagedListsFailInOrder) {
  // A sound item placed before some of the faults, so that those cases expect 1 item to remain and
  // not 0.
  const QByteArray goodInt = Int32(3) + Name("ok") + Int32(1);
  // Sizes are announced that the bytes cannot meet: a count of 0x7FFFFFFF with no item behind it,
  // a double with four of its eight bytes, a blob of 10 with three bytes present. The last one
  // follows goodInt, so it leaves one item.
  const DamagedList cases[] = {
      {"negative count", Int32(-1), 0},
      {"count beyond the input", Int32(0x7FFFFFFF), 0},
      {"unknown kind 5", Int32(2) + goodInt + Int32(5) + Name("x") + Int32(1), 1},
      {"kind 0", Int32(1) + Int32(0), 0},
      {"negative kind", Int32(1) + Int32(-4), 0},
      {"blob length beyond the input", Int32(1) + Int32(4) + Name("b") + Int32(0x7FFFFFF0) + "abc", 0},
      {"name length beyond the input",
       Int32(1) + Int32(2) + QByteArray::fromHex("ffffff") + Int32(0x7FFFFFF0) + "abc", 0},
      {"list ends inside a double", Int32(1) + Int32(1) + Name("d") + "1234", 0},
      {"small blob ends early", Int32(2) + goodInt + Int32(4) + Name("b") + Int32(10) + "abc", 1},
  };
  for (const DamagedList& c : cases) {
    // Each input runs through both kinds of device. A sequential QIODevice cannot tell its total
    // size beforehand, so a length check against the size of the input does not help there and the
    // read itself has to notice the end.
    for (const bool sequential : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (sequential ? " (sequential)" : ""));
      XDataMgr read;
      QBuffer buffer;
      buffer.setData(c.bytes);
      buffer.open(QIODevice::ReadOnly);
      SequentialBuffer stream(c.bytes);
      QIODevice& device = sequential ? static_cast<QIODevice&>(stream) : buffer;
      EXPECT_THROW(LoadFrom(device, [&](CArchive& ar) { read.Serialize(ar); }), CArchiveException);
      // The exception does not roll the list back: items completed before the fault stay, the
      // broken one is not added.
      EXPECT_EQ(read.GetSize(), c.itemsBefore);
    }
  }
}

// The list index of every item of the kind and name, by a plain search.
std::vector<int> PlainPositions(const XDataMgr& mgr, const QString& name, int kind) {
  std::vector<int> positions;
  for (int i = 0; i < mgr.GetSize(); ++i) {
    // Qt's case folding covers accented letters too, so "Élév" and "éLÉV" count as one name here,
    // and the lookup under test has to agree.
    if (mgr.GetAt(i)->GetKind() == kind && mgr.GetAt(i)->Name().compare(name, Qt::CaseInsensitive) == 0)
      positions.push_back(i);
  }
  return positions;
}

// Every name asked for in every case form and kind finds what a plain search finds.
void ExpectLookupsMatchPlainSearch(const XDataMgr& mgr, const QStringList& names, const char* when) {
  SCOPED_TRACE(when);
  for (const QString& name : names) {
    for (const QString& asked : {name, name.toUpper(), name.toLower()}) {
      for (int kind = 1; kind <= 4; ++kind) {
        const std::vector<int> expected = PlainPositions(mgr, asked, kind);
        // Goes one past the last match on purpose: with two matches, occurrences 0 and 1 must give
        // their positions and occurrence 2 must give -1. A name with no match is still asked once.
        for (int occurrence = 0; occurrence <= int(expected.size()); ++occurrence) {
          const int want = occurrence < int(expected.size()) ? expected[size_t(occurrence)] : -1;
          // A failed assertion leaves this helper but not the test that called it, so later stages
          // still run.
          ASSERT_EQ(mgr.FindIndex(asked, kind, occurrence), want)
              << asked.toStdString() << " kind " << kind << " occurrence " << occurrence;
        }
      }
    }
  }
}

TEST(XDataMgr, LongListsFindWhatAPlainSearchFindsThroughEveryChange) {
  // A polyline's per-vertex items, beside repeated names of several kinds.
  XDataMgr mgr;
  // "Missing" is never added, which keeps a name without any match in each round.
  QStringList names{QStringLiteral("Tag"), QStringLiteral("\u00c9l\u00e9v"), QStringLiteral("Missing")};
  for (int i = 0; i < 60; ++i) {
    names << QStringLiteral("Bulge%1").arg(i);
    mgr.SetDouble(QStringLiteral("Bulge%1").arg(i), 0, i * 0.5);
    // True for 0, 7, 14 up to 56, nine times, so the list grows to 60 + 9 + 9 = 78 items. The ints
    // change between "TAG" and "tag" but form one sequence of occurrences.
    if (i % 7 == 0) {
      mgr.AddInt(i % 2 ? QStringLiteral("TAG") : QStringLiteral("tag"), i);
      mgr.AddDouble(QStringLiteral("\u00e9L\u00c9V"), i);
    }
  }
  ExpectLookupsMatchPlainSearch(mgr, names, "built");
  EXPECT_EQ(mgr.GetDouble(QStringLiteral("BULGE41"), 0), 20.5);
  // The ints named tag hold 0, 7, 14, 21 and so on, so occurrence 3 is 21.
  EXPECT_EQ(mgr.GetInt(QStringLiteral("Tag"), 3), 21);

  // A replacement keeps the place; an append joins the end.
  mgr.SetDouble(QStringLiteral("bulge10"), 0, -1.0);
  // One double of this name exists, so occurrence 1 is absent and the value is appended at the end
  // of the list.
  mgr.SetDouble(QStringLiteral("Bulge10"), 1, -2.0);
  mgr.SetString(QStringLiteral("tag"), 0, QStringLiteral("s"));
  ExpectLookupsMatchPlainSearch(mgr, names, "replaced and appended");
  EXPECT_EQ(mgr.GetDouble(QStringLiteral("Bulge10"), 0), -1.0);
  EXPECT_EQ(mgr.GetDouble(QStringLiteral("Bulge10"), 1), -2.0);

  // A removal moves every later item.
  mgr.RemoveDoubles(QStringLiteral("BULGE5"));
  mgr.RemoveInts(QStringLiteral("Tag"));
  ExpectLookupsMatchPlainSearch(mgr, names, "removed");
  EXPECT_EQ(mgr.FindFirst(QStringLiteral("Bulge5"), XData::kindDouble), -1);
  // Removing one double and nine ints from 80 items left 70, so this one goes to index 70, far
  // from its first place.
  mgr.SetDouble(QStringLiteral("Bulge5"), 0, 7.0);
  ExpectLookupsMatchPlainSearch(mgr, names, "added again");

  // Items read are added after those there; a copy finds the same.
  const QByteArray bytes = StoreBytes([&](CArchive& ar) { mgr.Serialize(ar); });
  // The manager reads its own stored list, which doubles it from 71 to 142 items. The second
  // "Bulge5" stands at 141, and lookups must take in items that arrive by reading.
  LoadBytes(bytes, [&](CArchive& ar) { mgr.Serialize(ar); });
  ExpectLookupsMatchPlainSearch(mgr, names, "read twice");
  EXPECT_EQ(mgr.GetDouble(QStringLiteral("Bulge5"), 1), 7.0);
  ExpectLookupsMatchPlainSearch(*mgr.Duplicate(), names, "copied");
}

TEST(XDataMgr, NumbersAddedInOneGoAreTheItemsAddedOneByOne) {
  // Forty numbers: past the length at which lookups go through the index.
  std::vector<QString> names;
  std::vector<XDataNumber> numbers;
  for (int i = 0; i < 40; ++i)
    names.push_back(QStringLiteral("N%1").arg(i % 30));
  // Each entry points at a string in names, so names has to be complete first: growing the vector
  // later would move the strings and leave the pointers dangling.
  for (int i = 0; i < 40; ++i)
    numbers.push_back({&names[size_t(i)], i % 3 == 0, i * 1.25 - 7.0});
  struct Case {
    const char* name;
    bool itemBefore;  // a list with items takes the numbers one by one
    bool indexed;     // the name index exists before the numbers come
  };
  // The three cases differ in what the list holds when the numbers arrive: nothing, one item, or
  // 40 items that have already been looked up.
  for (const Case c : {Case{"new list", false, false}, Case{"item before", true, false},
                       Case{"indexed list", true, true}}) {
    SCOPED_TRACE(c.name);
    XDataMgr expected;
    XDataMgr built;
    if (c.itemBefore) {
      for (XDataMgr* mgr : {&expected, &built}) {
        for (int i = 0; i < (c.indexed ? 40 : 1); ++i)
          mgr->AddInt(QStringLiteral("before%1").arg(i), i);
      }
      EXPECT_EQ(built.FindIndex(QStringLiteral("before0"), XData::kindInt, 0), 0);
    }
    // The expected list goes through the single-item calls. The cast cuts toward zero, so number
    // 3, 3 * 1.25 - 7 = -3.25, becomes the int -3, and AddNumbers has to arrive at the same.
    for (const XDataNumber& n : numbers) {
      if (n.isInt)
        expected.AddInt(*n.name, int(n.value));
      else
        expected.AddDouble(*n.name, n.value);
    }
    built.AddNumbers(numbers.data(), int(numbers.size()));
    // Comparing stored bytes checks order, kinds, names and values in one step.
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { built.Serialize(ar); }),
              StoreBytes([&](CArchive& ar) { expected.Serialize(ar); }));
    QStringList asked(names.begin(), names.end());
    // These names exist in some of the cases; in the others the plain search finds nothing and the
    // lookup must give -1.
    asked << QStringLiteral("before0") << QStringLiteral("before39");
    ExpectLookupsMatchPlainSearch(built, asked, "added");

    // Items of the block replaced, removed and copied like any other.
    for (XDataMgr* mgr : {&expected, &built}) {
      // N0 to N9 occur twice because of the remainder by 30. N0 has two ints, from numbers 0 and
      // 30, so occurrence 1 is replaced; N2 has two doubles, from 2 and 32, and both go.
      mgr->SetDouble(QStringLiteral("n1"), 0, 99.0);
      mgr->SetInt(QStringLiteral("N0"), 1, 5);
      mgr->RemoveDoubles(QStringLiteral("N2"));
    }
    ExpectLookupsMatchPlainSearch(built, asked, "changed");
    EXPECT_EQ(built.GetDouble(QStringLiteral("N1"), 0), 99.0);
    const std::unique_ptr<XDataMgr> copy = built.Duplicate();
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { copy->Serialize(ar); }),
              StoreBytes([&](CArchive& ar) { expected.Serialize(ar); }));
  }
}

TEST(XDataMgr, CreateXDataKnowsFourKinds) {
  for (int kind = 1; kind <= 4; ++kind) {
    auto item = CreateXData(kind);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetKind(), kind);
    EXPECT_TRUE(item->GetName().isEmpty());
  }
  // A kind outside 1 to 4 gives null and no exception, so the caller has to check the result.
  EXPECT_EQ(CreateXData(0), nullptr);
  EXPECT_EQ(CreateXData(5), nullptr);
}

}  // namespace
