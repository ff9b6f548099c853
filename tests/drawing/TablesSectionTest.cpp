// The TABLES section: stored counts other than sixteen, the parsing rules of
// names, views and linetypes, the partial readers, damaged sizes, and the
// font files a drawing carries.
#include "drawing/TablesSection.h"

#include "drawing/DrawingTables.h"
#include "config/CConfiguration.h"
#include "config/TempSaver.h"
#include "entities/CHatch.h"
#include "entities/CLine.h"
#include "NativeDrawingSupport.h"
#include "support/DocumentTestAccess.h"

#include <QScopeGuard>
#include <QtEndian>

#include <cmath>
#include <limits>
#include <numbers>

namespace {

// An arbitrary marker that goes straight after a section. Reading it back intact shows that a
// reader consumed exactly the section's bytes, neither fewer nor more.
constexpr qint32 kSentinel = 0x5EA1ED;

// The length is passed explicitly because small values contain zero bytes: 3 becomes 03 00 00 00,
// and a constructor that stops at the first zero would keep a single byte.
QByteArray TableInt32(qint32 value) {
  char bytes[4];
  qToLittleEndian(value, bytes);
  return QByteArray(bytes, 4);
}

// Tags have a fixed width of 12 bytes, filled up with zeros, so "HATCHVAULT" is ten letters and
// two zeros. A name longer than 12 would be cut here without notice.
QByteArray TableTag(const char* name) {
  QByteArray tag(name);
  tag.resize(12, '\0');
  return tag;
}

// Writes the section into memory alone, without a drawing around it, so offset 0 of the result is
// the section tag.
QByteArray Section(const DrawingTables& tables, const TablesWriteInput& input) {
  return ArchiveBytes([&](CArchive& ar) { WriteTablesSection(ar, tables, input); });
}

// The count follows the 12-byte section tag, hence offset 12. Only the number changes: tables
// already in the bytes stay there, and tables the new count promises must be appended by the
// caller.
void SetCount(QByteArray& section, qint32 count) {
  qToLittleEndian(count, section.data() + 12);
}

// Reads the section, then expects the sentinel right after it.
void ReadWith(const QByteArray& bytes, const std::function<void(CArchive&)>& read) {
  // When the read throws, the exception leaves this function before the sentinel is compared, so
  // the same helper serves the tests that expect a refusal.
  QBuffer buffer;
  buffer.setData(bytes + TableInt32(kSentinel));
  buffer.open(QIODevice::ReadOnly);
  CArchive ar(&buffer, CArchive::load);
  read(ar);
  qint32 sentinel = 0;
  ar >> sentinel;
  EXPECT_EQ(sentinel, kSentinel);
}

// Holds one small source drawing and the write input that goes with it. Each test starts from a
// fresh pair, changes what it needs, writes it with Section and compares what comes back with
// these members.
class TablesSectionTest : public NativeFileFixture {
protected:
  void SetUp() override {
    NativeFileFixture::SetUp();
    m_source.layers->SetLayerName(1, QStringLiteral("WALLS"));
    m_source.layers->SetLayerName(2, QStringLiteral("DOORS"));
    // Layer 3 is left without a name, so a test can give that slot a clashing name in its target.
    m_source.layers->SetLayerName(4, QStringLiteral("NEW"));
    m_source.globals.ints = {5, 6};
    // Three views, of which just NORTH is loaded back: the first begins with the character of code
    // 2 and the last has no name. Tests therefore compare against entry 1.
    m_source.namedViews = {{QString(QChar(2)) + QStringLiteral("HIDDEN"), CFRect(0, 0, 1, 1), 0},
                           {QStringLiteral("NORTH"), CFRect(1, 2, 3, 4), 0},
                           {QString(), CFRect(), 0}};
    m_source.viewTabs = {{QStringLiteral("Plan"), CFRect(0, 0, 2, 2), 3}};
    m_input.settingsText = "Unit=3\r\n";
    // The tab names and their configuration texts are parallel lists and must have the same
    // length, or no tab configurations are stored.
    m_input.tabNames = QStringList{QStringLiteral("A"), QStringLiteral("B")};
    m_input.tabConfigs = QStringList{QStringLiteral("a"), QStringLiteral("b")};
  }

  DrawingTables m_source;
  TablesWriteInput m_input;
};

}  // namespace

TEST_F(TablesSectionTest, StoredCountDecidesWhatIsRead) {
  QByteArray section = Section(m_source, m_input);

  // An older file with three tables: names, globals and linetypes only.
  QByteArray old = section;
  // The bytes of the later tables are still present behind the third one, so a reader that ignored
  // the count would load them. The sentinel would not come next either, which is why this read
  // uses a plain buffer instead of ReadWith.
  SetCount(old, 3);
  DrawingTables target;
  // A view already in the target shows that a table outside the stored count leaves the list as it
  // was, neither cleared nor extended by NORTH.
  target.namedViews = {{QStringLiteral("KEEP"), CFRect(0, 0, 1, 1), 0}};
  TablesReadResult result;
  QBuffer buffer;
  buffer.setData(old);
  buffer.open(QIODevice::ReadOnly);
  {
    CArchive ar(&buffer, CArchive::load);
    ReadTablesSection(ar, target, result);
  }
  QString name;
  EXPECT_TRUE(target.layers->GetLayerName(1, name));
  EXPECT_EQ(name, QStringLiteral("WALLS"));
  EXPECT_EQ(target.globals.ints, m_source.globals.ints);
  EXPECT_EQ(target.namedViews.size(), 1u);
  EXPECT_FALSE(result.hasSettings);
  EXPECT_TRUE(target.viewTabs.empty());

  // Eighteen: the two unknown tables are passed over by their sizes.
  QByteArray newer = section + TableTag("FUTURE1") + TableInt32(3) + "abc" + TableTag("FUTURE2") + TableInt32(0);
  SetCount(newer, 18);
  DrawingTables all;
  TablesReadResult allResult;
  ReadWith(newer, [&](CArchive& ar) { ReadTablesSection(ar, all, allResult); });
  EXPECT_EQ(allResult.storedCount, 18);
  EXPECT_EQ(allResult.settingsText, m_input.settingsText);
  EXPECT_EQ(allResult.tabNames, m_input.tabNames);
  EXPECT_EQ(allResult.tabConfigs, m_input.tabConfigs);
  EXPECT_EQ(all.viewTabs, m_source.viewTabs);
  // An empty name and a name starting with byte 2 are not loaded.
  ASSERT_EQ(all.namedViews.size(), 1u);
  // Comparing with source entry 1 proves that NORTH was the survivor, not just that one view was
  // left.
  EXPECT_EQ(all.namedViews[0], m_source.namedViews[1]);

  // The partial readers and the skipper stop right after the section too.
  ReadWith(newer, [](CArchive& ar) { SkipTablesSection(ar); });
  std::vector<ViewTab> viewTabs;
  ReadWith(newer, [&](CArchive& ar) { ReadViewTabsTable(ar, viewTabs); });
  ASSERT_EQ(viewTabs.size(), 1u);
  EXPECT_EQ(viewTabs[0].name, m_source.viewTabs[0].name);
  EXPECT_EQ(viewTabs[0].rect, m_source.viewTabs[0].rect);
  CLayerTable layers;
  QByteArray settings;
  ReadWith(newer, [&](CArchive& ar) { ReadTablesLayersAndConfig(ar, layers, settings); });
  EXPECT_EQ(settings, m_input.settingsText);
  // The name must come back under its own number, as drawings refer to layers by number; DOORS was
  // set on layer 2.
  EXPECT_EQ(layers.FindLayer(QStringLiteral("DOORS")), 2);
}

// Empty attribute definitions, hatch patterns and references are written as
// their serialised forms; files of older writers held size 0 and nothing.
// Both read as empty lists, with every table after them in its place.
TEST_F(TablesSectionTest, EmptyListsReadWithTheirCountsOrWithout) {
  const QByteArray count = TableInt32(0);
  // The hex escape ends at the V, which is no hex digit, so this is the byte 2, then V and 1. With
  // the four bytes of the count the payload is 7 bytes long.
  const QByteArray references = QByteArray("\x02V1", 3) + TableInt32(0);
  const QByteArray written = Section(m_source, m_input);
  const struct {
    const char* tag;
    QByteArray payload;
  } lists[] = {{"ATBDEFS", count}, {"HATCHVAULT", count}, {"XREFMGR", references}};
  QByteArray older = written;
  for (const auto& list : lists) {
    SCOPED_TRACE(list.tag);
    // The whole table is built, tag and size included, so the search cannot match a stray run of
    // zeros. For ATBDEFS that is 12 + 4 + 4 = 20 bytes, which shrink to the 16 of a tag and a size
    // of 0.
    const QByteArray table = TableTag(list.tag) + TableInt32(qint32(list.payload.size())) + list.payload;
    EXPECT_TRUE(written.contains(table));
    // The position is looked up in the shortened copy, not in the written bytes, because each
    // replacement moves the tables behind it forward.
    const qsizetype at = older.indexOf(table);
    ASSERT_GE(at, 0);
    older.replace(at, table.size(), TableTag(list.tag) + TableInt32(0));
  }
  ASSERT_LT(older.size(), written.size());

  for (const QByteArray& bytes : {written, older}) {
    DrawingTables target;
    // Stale contents are put in beforehand so that an empty list after the read means the reader
    // cleared it, not that it was never filled.
    target.attributeDefs = target.xrefs = "stale";
    TablesReadResult result;
    result.hatchPatterns.emplace_back(QStringLiteral("STALE"));
    ReadWith(bytes, [&](CArchive& ar) { ReadTablesSection(ar, target, result); });
    EXPECT_EQ(result.storedCount, kTablesCount);
    // The older file leaves the lists unread; the newer one reads them empty.
    if (bytes == written) {
      EXPECT_TRUE(target.attributeDefs.isEmpty());
      EXPECT_TRUE(result.hatchPatterns.empty());
      EXPECT_TRUE(target.xrefs.isEmpty());
    }
    EXPECT_EQ(target.viewTabs, m_source.viewTabs);
    EXPECT_EQ(result.tabNames, m_input.tabNames);
  }

  // Lists with contents travel as they are; a clipboard copy writes an empty manager.
  DrawingTables held = m_source.Clone();
  // The text after the count is no real record. It comes back unchanged because these lists are
  // carried as raw bytes and not taken apart on the way.
  held.attributeDefs = TableInt32(1) + "attribute";
  held.xrefs = QByteArray("\x02V1", 3) + TableInt32(1) + "reference";
  DrawingTables target;
  TablesReadResult result;
  ReadWith(Section(held, m_input), [&](CArchive& ar) { ReadTablesSection(ar, target, result); });
  EXPECT_EQ(target.attributeDefs, held.attributeDefs);
  EXPECT_EQ(target.xrefs, held.xrefs);
  TablesWriteInput clipboard = m_input;
  clipboard.clipboardCopy = true;
  // The held drawing has one reference, yet the clipboard form contains the 7-byte empty manager,
  // so the contents are dropped while the table itself keeps its place.
  EXPECT_TRUE(Section(held, clipboard).contains(TableTag("XREFMGR") + TableInt32(7) + references));
}

// The vault carries the patterns the writer is given, families and dashes
// as they are; a count the table cannot hold refuses the section.
TEST_F(TablesSectionTest, TheHatchVaultCarriesPatternsAndRefusesADamagedCount) {
  CHatchPattern brick(QStringLiteral("BRICKS"));
  brick.SetDescription(QStringLiteral("Brick courses"));
  // The values are the angle, the origin, the offset and then any dashes. The patterns cover a
  // line without dashes, one with a dash and a gap, and one with a dash of zero length, which is a
  // dot.
  ParsePatLine(brick, QStringLiteral("0, 0,0, 0,0.25"));
  ParsePatLine(brick, QStringLiteral("90, 0,0, 0.25,0.25, 0.25,-0.25"));
  CHatchPattern dots(QStringLiteral("DOTS"));
  ParsePatLine(dots, QStringLiteral("45, 1,2, 0.5,0.5, 0,-0.5"));
  TablesWriteInput withVault = m_input;
  withVault.hatchPatterns = {brick, dots};
  const QByteArray written = Section(m_source, withVault);
  DrawingTables target;
  TablesReadResult result;
  ReadWith(written, [&](CArchive& ar) { ReadTablesSection(ar, target, result); });
  ASSERT_EQ(result.hatchPatterns.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    const CHatchPattern& want = withVault.hatchPatterns[i];
    const CHatchPattern& got = result.hatchPatterns[i];
    EXPECT_EQ(got.GetName(), want.GetName());
    EXPECT_EQ(got.GetDescription(), want.GetDescription());
    // The sizes have to agree before the inner loop indexes both line lists with the same k.
    ASSERT_EQ(got.GetLines().size(), want.GetLines().size());
    for (size_t k = 0; k < got.GetLines().size(); ++k) {
      // The doubles are compared exactly, without a tolerance, because they must pass through the
      // file without rounding.
      EXPECT_EQ(got.GetLines()[k].angle, want.GetLines()[k].angle);
      EXPECT_EQ(got.GetLines()[k].origin, want.GetLines()[k].origin);
      EXPECT_EQ(got.GetLines()[k].offset, want.GetLines()[k].offset);
      EXPECT_EQ(got.GetLines()[k].dashes, want.GetLines()[k].dashes);
    }
  }
  EXPECT_EQ(target.viewTabs, m_source.viewTabs) << "the tables after the vault are in their place";

  // A pattern count past what the table holds.
  const QByteArray tag = TableTag("HATCHVAULT");
  const qsizetype at = written.indexOf(tag);
  ASSERT_GE(at, 0);
  QByteArray damaged = written;
  // Skipping the tag and the four bytes of the size leads to the start of the payload, where the
  // pattern count stands. It was 2 and becomes a million while the size stays true, so the refusal
  // has to come from weighing the count against the payload.
  qToLittleEndian(qint32(1000000), damaged.data() + at + kTableTagSize + 4);
  DrawingTables refused;
  TablesReadResult refusedResult;
  EXPECT_THROW(ReadWith(damaged, [&](CArchive& ar) { ReadTablesSection(ar, refused, refusedResult); }),
               CException);
}

// Names match without regard to case. Reading A, B, a first gives A and B; then "a" removes A and
// goes to the end, leaving B and "a" with the 3 by 3 rectangle.
TEST_F(TablesSectionTest, ALaterViewOfANameReplacesTheEarlierAtTheEnd) {
  m_source.namedViews = {{QStringLiteral("A"), CFRect(0, 0, 1, 1), 0},
                         {QStringLiteral("B"), CFRect(0, 0, 2, 2), 0},
                         {QStringLiteral("a"), CFRect(0, 0, 3, 3), 0}};
  DrawingTables target;
  TablesReadResult result;
  ReadWith(Section(m_source, m_input), [&](CArchive& ar) { ReadTablesSection(ar, target, result); });
  ASSERT_EQ(target.namedViews.size(), 2u);
  EXPECT_EQ(target.namedViews[0], m_source.namedViews[1]);
  EXPECT_EQ(target.namedViews[1], m_source.namedViews[2]);
}

TEST_F(TablesSectionTest, LoadedNamesAndViewsRespectWhatIsThere) {
  const QByteArray section = Section(m_source, m_input);
  DrawingTables target;
  // The target is prepared with three clashes: a slot that already has a name, a stored name in
  // use on another layer, and a view whose name differs from the stored one in case alone.
  target.layers->SetLayerName(1, QStringLiteral("OLD"));
  target.layers->SetLayerName(3, QStringLiteral("DOORS"));
  target.namedViews = {{QStringLiteral("north"), CFRect(9, 9, 9, 9), 0}};
  TablesReadResult result;
  ReadWith(section, [&](CArchive& ar) { ReadTablesSection(ar, target, result); });
  QString name;
  target.layers->GetLayerName(1, name);
  EXPECT_EQ(name, QStringLiteral("OLD"));     // named already
  EXPECT_FALSE(target.layers->HasName(2));    // name taken by layer 3
  target.layers->GetLayerName(4, name);
  EXPECT_EQ(name, QStringLiteral("NEW"));
  ASSERT_EQ(target.namedViews.size(), 1u);    // replaced, not added
  EXPECT_EQ(target.namedViews[0].rect, CFRect(1, 2, 3, 4));

  // A layer load from another drawing leaves the names alone.
  DrawingTables loading;
  TablesReadOptions options;
  // The same section gave layer 4 its name in the read above, so its absence after this read is
  // due to the options.
  options.layerLoad = true;
  options.importing = true;
  ReadWith(section, [&](CArchive& ar) { ReadTablesSection(ar, loading, result, options); });
  EXPECT_FALSE(loading.layers->HasName(4));

  // Names and configuration texts of different lengths store no tab configurations.
  m_input.tabConfigs.removeLast();
  TablesReadResult mismatched;
  DrawingTables other;
  ReadWith(Section(m_source, m_input), [&](CArchive& ar) { ReadTablesSection(ar, other, mismatched); });
  EXPECT_TRUE(mismatched.tabNames.isEmpty());
}

TEST_F(TablesSectionTest, UsedLinetypesTravelAndOnlyUnknownHighOnesAreAdded) {
  CLinetypeMgr sourceTypes;
  // The names follow the indexes: twenty-six entries from 0 to 25 make SRC25 the last, so a wrong
  // index shows up as a wrong name.
  for (int i = 0; i < 26; ++i) {
    LinetypeFileLine record;
    record.Name = QStringLiteral("SRC%1").arg(i);
    record.Dashes.emplace_back(0.5);
    record.Dashes.emplace_back(-0.25);
    sourceTypes.AppendLinetype(record);
  }
  CDrawObjectArray objects;
  // Three lines use two linetypes. The third repeats 25 and is marked erased further down, so it
  // must not add an entry, and the result holds 25 and 12.
  for (int index : {25, 12, 25}) {
    auto line = CreateDrawObject(2);
    line->AddVertex(CFPoint(0, 0));
    line->AddVertex(CFPoint(1, 0));
    line->SetLineType(index);
    objects.Add(std::move(line));
  }
  objects[2]->SetEraseLevel(1);
  // The input keeps pointers to the objects and the linetypes, so both must stay alive until
  // Section has written them.
  m_input.objects = &objects;
  m_input.linetypes = &sourceTypes;
  DrawingTables target;
  TablesReadResult result;
  ReadWith(Section(m_source, m_input), [&](CArchive& ar) { ReadTablesSection(ar, target, result); });
  ASSERT_EQ(result.linetypes.size(), 2u);
  EXPECT_EQ(result.linetypes[0].first, 25);
  EXPECT_EQ(result.linetypes[0].second.Dashes.size(), 2u);

  CLinetypeMgr& types = m_context.Linetypes();
  // The old count is also the index at which an appended linetype lands, which is how the newcomer
  // is found by name below. The linetype stored as 12 arrived as well but is not added, so the
  // count rises by one, not two.
  const int before = types.GetCount();
  AddLoadedLinetypes(types, result);
  ASSERT_EQ(types.GetCount(), before + 1);
  EXPECT_EQ(types.GetLinetypeName(before), QStringLiteral("SRC25"));
}

TEST_F(TablesSectionTest, SymbolicLinetypesTravelOnceEachInTheOrderOfFirstUse) {
  CLinetypeMgr& types = m_context.Linetypes();
  LinetypeFileLine plain;
  plain.Name = QStringLiteral("PLAIN");
  plain.Dashes.emplace_back(0.5);
  plain.Dashes.emplace_back(-0.25);
  types.AppendLinetype(plain);
  for (const char* name : {"SYMA", "SYMB", "SYMC"}) {
    LinetypeFileLine record;
    CLinetypeMgr::ParseLinetypeLine(record, QStringLiteral("*%1,test").arg(QLatin1String(name)),
                                    QStringLiteral("WORLD-U,1.0,[C=ARROW,S=0.5]"));
    // Symbolic linetypes are appended through a call of their own, while the plain one above goes
    // through AppendLinetype; on reading they likewise arrive in a separate list.
    types.AppendDrawingLinetype(record);
  }
  // Runs of one linetype, one coming back after another, a plain one and an erased line's.
  CDrawObjectArray objects;
  // Taken in order, SYMB comes first, its repeat adds nothing, PLAIN belongs to the other list,
  // SYMA comes second, and the later SYMB and SYMA are known already. SYMC is used by the erased
  // line alone, so the result is SYMB,SYMA.
  for (const char* name : {"SYMB", "SYMB", "PLAIN", "SYMA", "SYMB", "SYMA", "SYMC"}) {
    int index = 0;
    // A failed lookup has to end the test here, because the index would still be 0 and the line
    // would silently take that linetype.
    ASSERT_TRUE(types.FindLinetype(QLatin1String(name), 0, index)) << name;
    auto line = CreateDrawObject(2);
    line->AddVertex(CFPoint(0, 0));
    line->AddVertex(CFPoint(1, 0));
    line->SetLineType(index);
    objects.Add(std::move(line));
  }
  objects[objects.GetSize() - 1]->SetEraseLevel(1);
  m_input.objects = &objects;
  m_input.linetypes = &types;
  DrawingTables target;
  TablesReadResult result;
  ReadWith(Section(m_source, m_input), [&](CArchive& ar) { ReadTablesSection(ar, target, result); });
  QStringList names;
  for (const LinetypeFileLine& record : result.symbolicLinetypes)
    names.append(record.Name);
  EXPECT_EQ(names.join(QLatin1Char(',')), QStringLiteral("SYMB,SYMA"));
  // The plain one travels with the plain linetypes (beside the one of number 0 the symbolic lines hold).
  QStringList plainNames;
  for (const auto& [stored, record] : result.linetypes)
    plainNames.append(record.Name);
  EXPECT_TRUE(plainNames.contains(QStringLiteral("PLAIN"))) << plainNames.join(QLatin1Char(',')).toStdString();
  EXPECT_FALSE(plainNames.contains(QStringLiteral("SYMA"))) << plainNames.join(QLatin1Char(',')).toStdString();
}

TEST_F(TablesSectionTest, DamagedSizesAndCountsAreRefused) {
  const QByteArray section = Section(m_source, m_input);
  // The LAYERS size sits right after the section tag, count and the first tag.
  for (qint32 size : {-1, 0x7FFFFFF0}) {
    QByteArray bad = section;
    qToLittleEndian(size, bad.data() + 12 + 4 + 12);
    DrawingTables target;
    TablesReadResult result;
    EXPECT_THROW(ReadWith(bad, [&](CArchive& ar) { ReadTablesSection(ar, target, result); }), CException) << size;
  }
  // A named-view count far beyond its payload.
  DrawingTables views;
  views.namedViews = {{QStringLiteral("V"), CFRect(), 0}};
  QByteArray bad = Section(views, m_input);
  const qsizetype at = bad.indexOf(TableTag("NAMEDVIEWS")) + 12 + 4;
  // The size of the table stays correct and covers a single view, so the count of fifty million
  // can be recognised as impossible from the payload alone.
  qToLittleEndian<qint32>(50000000, bad.data() + at);
  DrawingTables target;
  TablesReadResult result;
  EXPECT_THROW(ReadWith(bad, [&](CArchive& ar) { ReadTablesSection(ar, target, result); }), CException);
}

// Damage that leaves every count and size inside the input: each table must
// still be read to exactly its stated end, with values that make sense.
TEST_F(TablesSectionTest, TablesNotReadToTheirEndOrHoldingNonsenseAreRefused) {
  // Where a table's size and payload start in a written section.
  const auto sizeAt = [](const QByteArray& section, const char* tag) {
    const qsizetype at = section.indexOf(TableTag(tag));
    EXPECT_GE(at, 0) << tag;
    return at + kTableTagSize;
  };
  // Changes the number alone. A case that wants size and bytes to agree must also insert or remove
  // the bytes itself.
  const auto addToSize = [&](QByteArray& section, const char* tag, qint32 delta) {
    const qsizetype at = sizeAt(section, tag);
    qToLittleEndian<qint32>(qFromLittleEndian<qint32>(section.constData() + at) + delta, section.data() + at);
  };
  // Works on a clone of the source and a copy of the input, so the damage of one case does not
  // leak into the next.
  const auto sectionOf = [&](const std::function<void(DrawingTables&, TablesWriteInput&)>& change) {
    DrawingTables tables = m_source.Clone();
    TablesWriteInput written = m_input;
    change(tables, written);
    return Section(tables, written);
  };
  const double nan = std::nan("");
  const double infinity = std::numeric_limits<double>::infinity();
  struct Case {
    const char* name;
    QByteArray bytes;
  };
  std::vector<Case> cases;
  {
    // The size before the layout settings grown by a byte: the walk would
    // read TABCFG from the wrong place.
    QByteArray bytes = Section(m_source, m_input);
    // The extra byte takes the T of the next tag, and the walk would then look for a table at
    // "ABCFG".
    addToSize(bytes, "VTASET", 1);
    cases.push_back({"a size that takes the next table's first byte", bytes});
  }
  {
    // Four bytes more in the globals than their reader takes.
    QByteArray bytes = Section(m_source, m_input);
    const qsizetype at = sizeAt(bytes, "GLOBALVARS");
    // The insertion point is the end of the payload, worked out from the stored size, so the bytes
    // go in before the size is raised. Afterwards both agree and the later tables are in place;
    // only the globals' own reader stops four bytes short.
    bytes.insert(at + 4 + qFromLittleEndian<qint32>(bytes.constData() + at), TableInt32(0));
    addToSize(bytes, "GLOBALVARS", 4);
    cases.push_back({"a payload longer than what it holds", bytes});
  }
  {
    QByteArray bytes = Section(m_source, m_input);
    // The replacement is as long as the original tag, so nothing moves and the changed letter is
    // the only damage.
    bytes.replace(bytes.indexOf(TableTag("LINETYPES")), kTableTagSize, TableTag("LINETYPEZ"));
    cases.push_back({"a table tag out of its place", bytes});
  }
  cases.push_back({"a named view at NaN", sectionOf([&](DrawingTables& tables, TablesWriteInput&) {
                     tables.namedViews = {{QStringLiteral("V"), CFRect(0, nan, 1, 1), 0}};
                   })});
  cases.push_back({"a view tab reaching infinity", sectionOf([&](DrawingTables& tables, TablesWriteInput&) {
                     tables.viewTabs = {{QStringLiteral("T"), CFRect(0, 0, infinity, 1), 0}};
                   })});
  {
    // A global text's stored length of -1.
    QByteArray bytes = sectionOf([](DrawingTables& tables, TablesWriteInput&) {
      // The globals are emptied except for one text, so that the offset of its length is fixed:
      // sixteen bytes of payload come before it. The assertion that the length is 1 guards this
      // offset against a change of layout.
      tables.globals = {};
      tables.globals.strings = {QByteArray("x")};
    });
    const qsizetype length = sizeAt(bytes, "GLOBALVARS") + 4 + 4 * 4;
    ASSERT_EQ(qFromLittleEndian<qint32>(bytes.constData() + length), 1);
    bytes.remove(length + 4, 1);
    qToLittleEndian<qint32>(-1, bytes.data() + length);
    // The text's single byte was removed, so the table's size drops by one too. Everything then
    // adds up except the negative length, which must be refused on its own account.
    addToSize(bytes, "GLOBALVARS", -1);
    cases.push_back({"a text length of -1", bytes});
  }
  {
    QByteArray bytes = Section(m_source, m_input);
    qToLittleEndian<qint32>(2, bytes.data() + sizeAt(bytes, "COGOMGR") + 4);
    cases.push_back({"a coordinate-geometry version never written", bytes});
  }
  for (const Case& c : cases) {
    // The target is new for each case, as a refused read may already have filled part of it.
    DrawingTables target;
    TablesReadResult result;
    EXPECT_THROW(ReadWith(c.bytes, [&](CArchive& ar) { ReadTablesSection(ar, target, result); }), CException)
        << c.name;
  }
}

TEST_F(TablesSectionTest, FontFilesAreWrittenOnlyWhereSafe) {
  QTemporaryDir fonts;
  const QDir dir(fonts.path());
  // The file on disk has a lower-case name while the vault says EXIST, so the writer has to find
  // it without regard to case, even on a file system that tells the two apart.
  PutFile(dir.filePath(QStringLiteral("exist.zqf")), "old");
  const std::vector<FontVaultEntry> vault = {
      {QStringLiteral("ROMAN"), "roman bytes"},    {QStringLiteral("EXIST"), "new bytes"},
      {QStringLiteral("../ESCAPE"), "x"},          {QStringLiteral("sub/FONT"), "x"},
      {QStringLiteral("/tmp/ABS"), "x"},           {QStringLiteral(".."), "x"},
      {QStringLiteral("EMPTY"), QByteArray()}};
  // Of seven entries only ROMAN is written. EXIST is there already, four names contain path parts
  // or are a path themselves, and EMPTY has no bytes.
  EXPECT_EQ(WriteFontVault(dir.path(), vault), 1);
  EXPECT_EQ(FileBytes(dir.filePath(QStringLiteral("ROMAN.ZQF"))), QByteArray("roman bytes"));
  EXPECT_EQ(FileBytes(dir.filePath(QStringLiteral("exist.zqf"))), QByteArray("old"));
  QStringList expected{QStringLiteral("ROMAN.ZQF"), QStringLiteral("exist.zqf")};
  QStringList found = dir.entryList(QDir::Files);
  found.sort();
  expected.sort();
  // Comparing the whole listing also catches a file written under an unexpected name. Both lists
  // are sorted first so that the order does not matter.
  EXPECT_EQ(found, expected);
  // The listing covers the fonts folder alone, so the parent, where "../ESCAPE" would land, is
  // checked separately.
  EXPECT_FALSE(QFile::exists(QDir(fonts.path() + QStringLiteral("/..")).filePath(QStringLiteral("ESCAPE.ZQF"))));

  // Through a drawing: the font travels with it and lands in the reader's fonts folder.
  QTemporaryDir theirs;
  m_doc.usedFonts = QStringList{QStringLiteral("ROMAN")};
  m_doc.fontPath = fonts.path() + QLatin1Char('/');
  const QString path = Path(QStringLiteral("fonts.zqd"));
  ASSERT_TRUE(m_doc.SaveDrawingFile(path, false, 11));
  TestDoc loaded;
  loaded.fontPath = theirs.path() + QLatin1Char('/');
  // The context's current document is the one being loaded for the length of the load, and m_doc
  // again afterwards, since m_doc outlives the local document.
  m_context.SetCurrentDocument(&loaded);
  ASSERT_TRUE(loaded.LoadNativeDrawing(path));
  m_context.SetCurrentDocument(&m_doc);
  EXPECT_EQ(FileBytes(QDir(theirs.path()).filePath(QStringLiteral("ROMAN.ZQF"))), QByteArray("roman bytes"));
  EXPECT_EQ(loaded.reloads, 1);
  // A working copy carries no fonts.
  const QString copy = Path(QStringLiteral("copy.zqd"));
  // The used font and the font path are still set on m_doc, so the empty folder below results from
  // the kind of save, not from a lack of fonts to carry.
  ASSERT_TRUE(m_doc.SaveWorkingCopy(copy));
  QTemporaryDir third;
  TestDoc fromCopy;
  fromCopy.fontPath = third.path() + QLatin1Char('/');
  m_context.SetCurrentDocument(&fromCopy);
  ASSERT_TRUE(fromCopy.LoadNativeDrawing(copy));
  m_context.SetCurrentDocument(&m_doc);
  EXPECT_TRUE(QDir(third.path()).entryList(QDir::Files).isEmpty());
}

// Through a drawing: the pattern a hatch uses travels with it; a library that
// lacks it takes it and writes its file, one that has it keeps its own.
TEST_F(TablesSectionTest, AHatchsPatternTravelsWithTheDrawingAndJoinsALibraryThatLacksIt) {
  // The library is global and may not exist yet when this test runs on its own.
  if (!GetHatchPatterns())
    CreateConfigurationGlobals();
  CHatchPatternArray& library = *GetHatchPatterns();
  const QString name = QStringLiteral("VAULTTEST");
  CHatchPattern pattern(name);
  ParsePatLine(pattern, QStringLiteral("30, 0,0, 0,0.75"));
  library.RemoveByName(name);
  library.Add(pattern);
  // The library outlives the test, so the pattern has to be taken out again. The guard also does
  // this when an ASSERT returns early.
  const auto forget = qScopeGuard([&] { library.RemoveByName(name); });
  QTemporaryDir hatches;
  // The saver is set up before the next line overwrites the path, and after the temporary folder,
  // so it is destroyed before that folder goes.
  CTemp::Saver<QString> hatchPath(&GetSettingValues()->HatchPath);
  GetSettingValues()->HatchPath = hatches.path() + QLatin1Char('/');

  auto hatch = std::make_unique<CHatch>();
  const CFPoint corners[] = {{0, 0}, {4, 0}, {4, 3}, {0, 3}};
  // The remainder closes the outline: for i = 3 the last line runs from (0, 3) back to (0, 0),
  // which completes a 4 by 3 rectangle for the loops to be assembled from.
  for (int i = 0; i < 4; ++i)
    hatch->AddBoundaryObject(CLine(corners[i], corners[(i + 1) % 4], 0, 0, 0, 0));
  hatch->SetName(name);
  hatch->AssembleLoops();
  DocumentTestAccess::Objects(m_doc).Add(std::move(hatch));
  const QString path = Path(QStringLiteral("vault.zqd"));
  ASSERT_TRUE(m_doc.SaveDrawingFile(path, false, 11));

  // With the pattern gone from the library after the save, whatever the load finds under this name
  // must have come from the drawing.
  library.RemoveByName(name);
  TestDoc loaded;
  m_context.SetCurrentDocument(&loaded);
  ASSERT_TRUE(loaded.LoadNativeDrawing(path));
  m_context.SetCurrentDocument(&m_doc);
  const CHatchPattern* merged = library.Find(name);
  ASSERT_NE(merged, nullptr);
  ASSERT_EQ(merged->GetLines().size(), 1u);
  // The pattern text gives degrees while the line holds radians, so 30 becomes about 0.5236.
  EXPECT_NEAR(merged->GetLines()[0].angle, 30.0 * std::numbers::pi / 180.0, 1e-12);
  EXPECT_TRUE(QFile::exists(QDir(hatches.path()).filePath(name + QStringLiteral(".zqh"))));

  // A pattern of that name in the library stays as it is.
  library.RemoveByName(name);
  CHatchPattern own(name);
  // The library's own pattern has two lines and the drawing's has one, so the count tells them
  // apart: 2 means it was kept, 1 would mean replaced and 3 merged.
  ParsePatLine(own, QStringLiteral("0, 0,0, 0,2"));
  ParsePatLine(own, QStringLiteral("90, 0,0, 0,2"));
  library.Add(own);
  TestDoc again;
  m_context.SetCurrentDocument(&again);
  ASSERT_TRUE(again.LoadNativeDrawing(path));
  m_context.SetCurrentDocument(&m_doc);
  ASSERT_NE(library.Find(name), nullptr);
  EXPECT_EQ(library.Find(name)->GetLines().size(), 2u);
}
