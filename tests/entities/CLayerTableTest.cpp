// The layer table: limits, names and labels, the editing and snapping rules,
// layer-state files and the stored name and by-layer records.
#include "entities/CLayerTable.h"

#include "config/Settings.h"
#include "entities/DrawObjectTestSupport.h"
#include "platform/Exceptions.h"
#include "platform/MessageBoxService.h"
#include "util/FileHelpers.h"

#include <QScopeGuard>
#include <QTemporaryDir>

#include <algorithm>
#include <limits>
#include <map>

#include <gtest/gtest.h>

namespace {

// Keeps the layer limit and the configuration values the table reads, and puts them back.
class LayerTableTest : public ::testing::Test {
protected:
  // m_config refers to the live settings, so m_saved has to copy them before a test changes
  // anything. The old layer limit is already in m_limit, whose initialiser runs before this body
  // sets 1024.
  LayerTableTest() : m_config(*GetSettingValues()), m_saved(m_config) { tv::SetMaxLayerCount(1024); }
  ~LayerTableTest() override {
    tv::SetMaxLayerCount(m_limit);
    m_config.CurrentLayer = m_saved.CurrentLayer;
    m_config.AllLayerEdit = m_saved.AllLayerEdit;
    m_config.ActivateProtectedLayers = m_saved.ActivateProtectedLayers;
    m_config.SnapNonEditLayer = m_saved.SnapNonEditLayer;
    m_config.AddToLockedLayer = m_saved.AddToLockedLayer;
    m_config.UseCurrentLayerForDims = m_saved.UseCurrentLayerForDims;
    m_config.UseCurrentLayerForText = m_saved.UseCurrentLayerForText;
    m_config.DimSettingsRecord.DimLayer = m_saved.DimLayer;
    m_config.TextSettingsRecord.Layer = m_saved.TextLayer;
    m_config.RestoreHiddenLayerStatus = m_saved.RestoreHidden;
  }

  QString Path(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }

  // Holds just the settings that the tests write. A test that changes another setting needs it
  // added here and in the destructor, or the change leaks into later tests.
  struct Saved {
    explicit Saved(const Settings& c)
        : CurrentLayer(c.CurrentLayer),
          AllLayerEdit(c.AllLayerEdit),
          ActivateProtectedLayers(c.ActivateProtectedLayers),
          SnapNonEditLayer(c.SnapNonEditLayer),
          AddToLockedLayer(c.AddToLockedLayer),
          UseCurrentLayerForDims(c.UseCurrentLayerForDims),
          UseCurrentLayerForText(c.UseCurrentLayerForText),
          DimLayer(c.DimSettingsRecord.DimLayer),
          TextLayer(c.TextSettingsRecord.Layer),
          RestoreHidden(c.RestoreHiddenLayerStatus) {}
    int CurrentLayer, AllLayerEdit, ActivateProtectedLayers, SnapNonEditLayer, AddToLockedLayer;
    int UseCurrentLayerForDims, UseCurrentLayerForText, DimLayer, TextLayer, RestoreHidden;
  };

  // Declaration order counts here: m_saved is initialised from m_config, and m_limit must be read
  // before the constructor body replaces the limit.
  int m_limit = tv::MaxLayerCount();
  Settings& m_config;
  Saved m_saved;
  QTemporaryDir m_dir;
};

// Stands in for a frame that forbids renaming, so the table can be asked to refuse a new name.
class FrozenNames : public LayerTableFrame {
public:
  bool AreLayerNamesFrozen() const override { return true; }
};

TEST_F(LayerTableTest, LayersAtAndAboveTheLimit) {
  CLayerTable table;
  // With a limit of 1024 the layers run from 0 to 1023, so both calls aim one past the end and
  // must change nothing.
  table.SetDisplayed(1024, false);
  table.SetLocked(1024, true);
  EXPECT_FALSE(table.IsDisplayed(1024));
  EXPECT_FALSE(table.IsLocked(1024));
  EXPECT_TRUE(table.IsDisplayed(1023));

  // An entity on the limit itself counts as displayed; one on a hidden layer does not.
  TestLine onLimit;
  onLimit.SetLayer(1024);
  EXPECT_TRUE(table.IsObjectDisplayed(onLimit));
  TestLine hidden;
  hidden.SetLayer(3);
  table.SetDisplayed(3, false);
  EXPECT_FALSE(table.IsObjectDisplayed(hidden));

  // Text may name the limit itself, one more than the last layer the table holds, but nothing
  // beyond it.
  EXPECT_EQ(table.LayerFromText(QStringLiteral("1024")), 1024);
  EXPECT_EQ(table.LayerFromText(QStringLiteral("1025")), -1);

  // Every per-layer getter answers false outside the table, even with every state shown.
  m_config.ActivateProtectedLayers = 1;
  table.SetShowAll(1);
  EXPECT_TRUE(table.IsPrintable(1023));
  // The smallest int catches a getter that checks just the upper bound, or that does arithmetic on
  // the layer before checking it.
  for (const int layer : {-1, 1024, std::numeric_limits<int>::min()}) {
    SCOPED_TRACE(layer);
    EXPECT_FALSE(table.IsDisplayed(layer));
    EXPECT_FALSE(table.IsInUse(layer));
    EXPECT_FALSE(table.IsProtected(layer));
    EXPECT_FALSE(table.IsLocked(layer));
    EXPECT_FALSE(table.IsNoPrint(layer));
    EXPECT_FALSE(table.IsPrintable(layer));
  }
  table.SetShowAll(0);

  // The call hands back the number asked for, not the limit in force: 1000 is below the smallest
  // limit, so 1024 stays. A caller who needs the real value must ask GetLayerLimit.
  EXPECT_EQ(SetLayerLimit(1000), 1000);
  EXPECT_EQ(GetLayerLimit(), 1024);
  EXPECT_EQ(SetLayerLimit(2048), 2048);
  EXPECT_EQ(GetLayerLimit(), 2048);
  // This also proves that the earlier SetDisplayed(1024, false) was dropped and not stored, or the
  // layer would show up as hidden once the limit grew.
  EXPECT_TRUE(table.IsDisplayed(1024));  // every bit of a fresh table is set

  // A limit set below the range is clamped by a new table.
  tv::SetMaxLayerCount(4);
  CLayerTable clamped;
  EXPECT_EQ(GetLayerLimit(), 1024);
}

TEST_F(LayerTableTest, NamesAndLabels) {
  struct Case {
    const char* name;
    bool named;
    const char* stored;
  } cases[] = {{"7", false, "7"}, {"007", false, "007"}, {"7a", true, "7a"}, {"", false, "7"}, {"Walls", true, "Walls"}};
  for (const Case& c : cases) {
    CLayerTable table;
    table.SetLayerName(7, QString::fromLatin1(c.name));
    QString name;
    EXPECT_EQ(table.GetLayerName(7, name), c.named) << c.name;
    EXPECT_EQ(name, QString::fromLatin1(c.stored)) << c.name;
    EXPECT_EQ(table.HasName(7), c.named) << c.name;
  }

  CLayerTable table;
  table.SetLayerName(7, QStringLiteral("Walls"));
  table.SetLayerName(7, QStringLiteral("Doors"));  // replaces, does not append
  table.SetLayerName(3, QStringLiteral("Roof"));
  EXPECT_EQ(table.GetNames().size(), 2u);
  EXPECT_EQ(table.FindLayer(QStringLiteral("doors")), 7);
  EXPECT_EQ(table.FindLayer(QStringLiteral("Walls")), -1);
  QString label;
  EXPECT_TRUE(table.GetLayerLabel(7, label));
  EXPECT_EQ(label, QStringLiteral("7 Doors"));
  // Without a name the label is still filled with the number; the false result just says that no
  // name is in it.
  EXPECT_FALSE(table.GetLayerLabel(8, label));
  EXPECT_EQ(label, QStringLiteral("8"));

  // The first free layers skip named, used and current layers.
  table.SetLayerName(1, QStringLiteral("One"));
  table.SetInUse(2, true);
  m_config.CurrentLayer = 2;
  // The searches start at 1, so layer 0 is not offered although it has no name. Layer 1 is named,
  // 2 is used and current, 3 is named, which leaves 4. Asking for an unnamed layer alone stops at
  // 2.
  EXPECT_EQ(table.FirstFreeLayer(), 4);
  EXPECT_EQ(table.FirstUnnamedLayer(), 2);
  EXPECT_EQ(table.FirstUnnamedOtherLayer(), 4);
  EXPECT_EQ(table.HighestLayerInUse(), 2);

  FrozenNames frozen;
  // The frame is a local object, so the previous one must be put back before this test ends, or
  // the table code would keep a dangling pointer.
  LayerTableFrame* previous = SetLayerTableFrame(&frozen);
  table.SetLayerName(9, QStringLiteral("Frozen"));
  SetLayerTableFrame(previous);
  EXPECT_FALSE(table.HasName(9));
}

// Name lookups are remembered during a load; renaming, naming and resetting
// must be seen by the same question asked again.
TEST_F(LayerTableTest, RepeatedNameLookupsFollowEveryChange) {
  CLayerTable table;
  const QString walls = QStringLiteral("walls");
  // Asked before the name exists, so that a remembered miss would surface once layer 7 gets the
  // name.
  EXPECT_EQ(table.FindLayer(walls), -1);
  table.SetLayerName(7, QStringLiteral("Walls"));
  EXPECT_EQ(table.FindLayer(walls), 7);
  EXPECT_EQ(table.FindLayer(walls), 7);
  table.SetLayerName(7, QStringLiteral("Doors"));
  EXPECT_EQ(table.FindLayer(walls), -1);
  table.SetLayerName(3, QStringLiteral("WALLS"));
  // The match ignores case, and the answer must move to layer 3 now that layer 7 has a different
  // name.
  EXPECT_EQ(table.FindLayer(walls), 3);
  EXPECT_EQ(table.LayerFromText(walls), 3);
  table.Init();
  EXPECT_EQ(table.FindLayer(walls), -1);
  // A copy answers for its own names.
  table.SetLayerName(5, QStringLiteral("Walls"));
  EXPECT_EQ(table.FindLayer(walls), 5);
  // Copied after a lookup has been answered, so an answer remembered in the source would be
  // carried along. Renaming in the copy must affect neither the source's names nor its lookups.
  CLayerTable copy = table;
  copy.SetLayerName(5, QStringLiteral("Roof"));
  EXPECT_EQ(copy.FindLayer(walls), -1);
  EXPECT_EQ(table.FindLayer(walls), 5);
}

// Names met and changed at random, several of them equal without regard to
// case: each lookup answers the layer of the first entry whose name matches,
// as a search along the entries does. And a full table of names answers a
// hundred thousand names it lacks (a drawing that brings one an object) each
// at once: along its 5,120 entries that was half a billion comparisons.
TEST_F(LayerTableTest, LookupsAnswerTheFirstMatchingEntryAsNamesChangeAndAFullTableAnswersAtOnce) {
  // The pairs tell case folding from plain case conversion. Upper-casing would turn "Straße" into
  // "STRASSE", yet the two are different names under Qt's case-insensitive compare. The Greek pair
  // is equal there because the final sigma folds to the ordinary one, while lower-casing both
  // would leave them different. The empty string is asked for as well.
  const QStringList pool = {QStringLiteral("Walls"), QStringLiteral("WALLS"), QStringLiteral("walls"),
                            QStringLiteral("Doors"), QStringLiteral("Straße"), QStringLiteral("STRASSE"),
                            QStringLiteral("ΣΊΣΥΦΟΣ"), QStringLiteral("σίσυφος"), QStringLiteral("7"),
                            QString()};
  // The reference answer: a plain walk in entry order, so of several equal names the earliest
  // entry wins, whatever its layer number.
  const auto searched = [](const CLayerTable& table, const QString& name) {
    for (const CLayerName& entry : table.GetNames()) {
      if (entry.Name.compare(name, Qt::CaseInsensitive) == 0)
        return entry.Layer;
    }
    return -1;
  };
  CLayerTable table;
  quint32 seed = 11;
  for (int step = 0; step < 3000; ++step) {
    // The fixed seed gives the same sequence in each run, so a failing step can be repeated. The
    // unsigned arithmetic wraps by definition. The shifts below use the upper bits, as the low
    // bits of such a generator repeat quickly, and keep the values non-negative for the
    // remainders.
    seed = seed * 1664525u + 1013904223u;
    const int layer = int(seed >> 8) % 12;
    const QString& name = pool[int(seed >> 20) % pool.size()];
    // Happens at steps 499, 999 and so on, six times in all. Reversing changes which of several
    // equal names comes first: with Walls on 2 before WALLS on 5 the answer is 2, and afterwards
    // it is 5. An index that survived ReplaceNames would give the old layer.
    if (step % 500 == 499) {
      std::vector<CLayerName> names = table.GetNames();
      std::reverse(names.begin(), names.end());
      table.ReplaceNames(std::move(names));
    } else {
      table.SetLayerName(layer, name);
    }
    // The whole pool is asked after each step, not just the name that changed, because a rename
    // can uncover a later entry with an equal name.
    for (const QString& asked : pool)
      ASSERT_EQ(table.FindLayer(asked), searched(table, asked)) << "step " << step << ", " << asked.toStdString();
  }

  tv::SetMaxLayerCount(kMaxLayerLimit);
  CLayerTable full;
  for (int layer = 0; layer < kMaxLayerLimit; ++layer)
    full.SetLayerName(layer, QStringLiteral("Layer %1").arg(layer));
  int found = 0;
  for (int i = 0; i < 100000; ++i)
    found += int(full.FindLayer(QStringLiteral("Brought %1").arg(i)) >= 0);
  EXPECT_EQ(found, 0);
  // The last entry must still be found, in another case. Otherwise the misses above could come
  // from a lookup that finds nothing at all.
  EXPECT_EQ(full.FindLayer(QStringLiteral("LAYER 5119")), 5119);
}

// The bits of the layers in use are what IsInUse answers, layer by layer, at
// limits on and off a byte's edge.
TEST_F(LayerTableTest, InUseBitsAreTheLayersInUseBelowTheLimit) {
  CLayerTable table;
  // The limit goes up first so that layers such as 3000 lie inside the table while they are
  // marked.
  tv::SetMaxLayerCount(kMaxLayerLimit);
  for (const int layer : {0, 7, 8, 1019, 1020, 1023, 1024, 3000, kMaxLayerLimit - 1})
    table.SetInUse(layer, true);
  // Limit 1021 cuts through the byte of layers 1016 to 1023: 1020 still counts, while 1023 in the
  // same byte must read as clear. At 1020 that layer drops out too. 2001 leaves one single layer
  // in its last byte.
  for (const int limit : {1024, 1021, 1020, 2001, kMaxLayerLimit}) {
    tv::SetMaxLayerCount(limit);
    const LayerBits bits = table.InUseBits();
    // Walks beyond the limit as well, so stray bits left behind it are noticed. Layer 1020 sits in
    // byte 127 at bit 4, counted from the lowest.
    for (int layer = 0; layer < kMaxLayerLimit; ++layer)
      ASSERT_EQ(((bits[size_t(layer / 8)] >> (layer % 8)) & 1u) != 0, table.IsInUse(layer))
          << "limit " << limit << ", layer " << layer;
  }
}

TEST_F(LayerTableTest, LayerFromLabel) {
  CLayerTable table;
  table.SetLayerName(5, QStringLiteral("Walls"));
  table.SetLayerName(6, QStringLiteral("12"));
  struct Case {
    const char* text;
    bool create;
    int layer;
    // A known name beats a number: "12" finds layer 6 and "9 Walls" finds layer 5. The number is
    // used when the name is unknown, and then the name is stored only on request. 5000 lies
    // outside the table and "abc" has no number, so both fall back to 0 and store nothing. "8 "
    // has no name to store.
    int namedLayer;  // the layer then carrying "New", -1 none
  } cases[] = {
      {"Walls", false, 5, -1},   {"12", false, 6, -1},       {"30", false, 30, -1},     {"9 Walls", false, 5, -1},
      {"9 New", false, 9, -1},   {"9 New", true, 9, 9},      {"5000 New", true, 0, -1}, {"abc", true, 0, -1},
      {"", false, 0, -1},        {"8 ", true, 8, -1},
  };
  for (const Case& c : cases) {
    // Each case starts from a new copy, since a creating call stores a name that would change the
    // answer to the next case.
    CLayerTable copy;
    copy.CopyFrom(table);
    EXPECT_EQ(copy.LayerFromLabel(QString::fromLatin1(c.text), c.create), c.layer) << c.text;
    EXPECT_EQ(copy.FindLayer(QStringLiteral("New")), c.namedLayer) << c.text;
    EXPECT_EQ(copy.FindLayer(QStringLiteral("Walls")), 5) << c.text;
  }
}

TEST_F(LayerTableTest, EditSnapAndAddRules) {
  CLayerTable table;
  table.SetProtected(4, true);
  table.SetLocked(5, true);
  table.SetDisplayed(6, false);
  m_config.CurrentLayer = 1;
  m_config.AllLayerEdit = 0;
  m_config.SnapNonEditLayer = 0;
  m_config.AddToLockedLayer = 0;

  m_config.ActivateProtectedLayers = 0;
  // The protection set above is stored but has no effect until the setting switches it on.
  EXPECT_FALSE(table.IsProtected(4));
  EXPECT_TRUE(table.IsObjectEditable(4, 0, true, false));
  m_config.ActivateProtectedLayers = 1;
  EXPECT_TRUE(table.IsProtected(4));

  const unsigned sv = 34127;   // exempt from both lists
  const unsigned yz = 34034;   // exempt from protection only
  const unsigned other = 34000;
  // The lists the program hands down from the command rows.
  const LayerRuleExemptions exemptions{{yz, sv}, {sv}};
  const LayerRuleExemptions* previous = SetLayerRuleExemptions(&exemptions);
  // Declared after the lists, so it runs before they are destroyed and the installed pointer does
  // not outlive them.
  const auto restore = qScopeGuard([previous] { SetLayerRuleExemptions(previous); });
  struct Case {
    int layer;
    unsigned command;
    bool force;
    int allLayerEdit;
    bool editable;
    bool snap;
  } cases[] = {
      {1, other, false, 0, true, true},    // the current layer
      {2, other, false, 0, false, false},  // another layer without AllLayerEdit
      {2, other, false, 1, true, true},    {2, other, true, 0, true, false},
      {4, other, false, 1, false, false},  // protected
      {4, other, true, 1, true, false},    // forced past protection, but no snapping
      {4, yz, false, 1, true, true},       {5, other, true, 1, false, false},  // locked beats force
      {5, sv, false, 1, true, true},       {6, other, true, 1, false, false},  // hidden
      {1024, other, true, 1, false, false},
  };
  for (const Case& c : cases) {
    m_config.AllLayerEdit = c.allLayerEdit;
    EXPECT_EQ(table.IsObjectEditable(c.layer, c.command, c.force, false), c.editable) << c.layer << " " << c.command;
    // Snapping takes no force argument, so the two rows for layer 2 with AllLayerEdit off differ
    // in editing but agree that snapping is refused.
    EXPECT_EQ(table.CanSnapToLayer(c.layer, c.command), c.snap) << c.layer << " " << c.command;
  }
  // This setting lets a locked layer be snapped to although it cannot be edited; a hidden layer
  // stays out of reach.
  m_config.SnapNonEditLayer = 1;
  EXPECT_TRUE(table.CanSnapToLayer(5, other));
  EXPECT_FALSE(table.CanSnapToLayer(6, other));

  EXPECT_FALSE(table.CanAddToLayer(5));
  table.SetIgnoreLocks(1);
  EXPECT_TRUE(table.CanAddToLayer(5));
  // Switched off again so that the next check passes through the setting alone.
  table.SetIgnoreLocks(0);
  m_config.AddToLockedLayer = 1;
  EXPECT_TRUE(table.CanAddToLayer(5));
}

// Until the program hands its lists down no command passes a lock or a
// protection; the table asks the lists installed at the time.
TEST_F(LayerTableTest, ExemptionsAreTheListsHandedDown) {
  CLayerTable table;
  table.SetProtected(4, true);
  table.SetLocked(5, true);
  m_config.ActivateProtectedLayers = 1;
  m_config.CurrentLayer = 1;
  const unsigned onLocked = 34127;
  const unsigned onProtected = 34034;
  // Both lists are empty, which stands for the state before anything has been handed down.
  const LayerRuleExemptions none;
  const LayerRuleExemptions lists{{onProtected, onLocked}, {onLocked}};
  const LayerRuleExemptions* previous = SetLayerRuleExemptions(&none);
  const auto restore = qScopeGuard([previous] { SetLayerRuleExemptions(previous); });
  for (unsigned id : {onLocked, onProtected}) {
    EXPECT_TRUE(table.IsLockedFor(5, id)) << id;
    EXPECT_TRUE(table.IsProtectedFor(4, id)) << id;
  }
  SetLayerRuleExemptions(&lists);
  EXPECT_FALSE(table.IsLockedFor(5, onLocked));
  EXPECT_FALSE(table.IsProtectedFor(4, onLocked));
  // This command is in the protection list alone, so the lock still holds against it.
  EXPECT_TRUE(table.IsLockedFor(5, onProtected));
  EXPECT_FALSE(table.IsProtectedFor(4, onProtected));
  EXPECT_TRUE(table.IsLockedFor(5, 34000));
  EXPECT_TRUE(table.IsProtectedFor(4, 34000));
  // The installed object itself is handed back, not a copy, so whoever installs lists must keep
  // them alive until they are replaced.
  EXPECT_EQ(&GetLayerRuleExemptions(), &lists);
}

TEST_F(LayerTableTest, CurrentLayerFollowsSettings) {
  CLayerTable table;
  table.SetLocked(8, true);
  m_config.CurrentLayer = 0;
  m_config.UseCurrentLayerForDims = 1;
  m_config.UseCurrentLayerForText = 0;
  m_config.DimSettingsRecord.DimLayer = 1;
  m_config.TextSettingsRecord.Layer = 1;
  // Moves the dimension layer along because its setting is on, and leaves the text layer at 1
  // because its setting is off.
  EXPECT_TRUE(table.SetCurrentLayer(3));
  EXPECT_EQ(m_config.CurrentLayer, 3);
  EXPECT_EQ(m_config.DimSettingsRecord.DimLayer, 3);
  EXPECT_EQ(m_config.TextSettingsRecord.Layer, 1);
  // A locked layer and one outside the table are refused, and a refusal leaves layer 3 current.
  EXPECT_FALSE(table.SetCurrentLayer(8));
  EXPECT_FALSE(table.SetCurrentLayer(1024));
  EXPECT_EQ(table.GetCurrentLayer(), 3);
}

TEST_F(LayerTableTest, EveryLayerLockedUnlocksLayerZero) {
  tv::ScriptedMessageBoxService boxes;
  tv::MessageBoxServiceScope scope(boxes);
  CLayerTable table;
  table.SetLocked(0, true);
  // Starts as true so that the check below proves the call writes false, and does not just leave
  // the flag alone.
  bool unlockedZero = true;
  EXPECT_EQ(table.FirstUnlockedLayer(&unlockedZero), 1);
  EXPECT_FALSE(unlockedZero);
  table.SetAllLocked(true);
  // With nothing unlocked to return, the call changes the table: it unlocks layer 0 and reports
  // that through the flag. The other layers stay locked.
  EXPECT_EQ(table.FirstUnlockedLayer(&unlockedZero), 0);
  EXPECT_TRUE(unlockedZero) << "the caller is told, so it can tell the user";
  EXPECT_FALSE(table.IsLocked(0));
  EXPECT_TRUE(table.IsLocked(1));
  // The table itself shows nothing.
  EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(LayerTableTest, LayerStateFileRoundTrip) {
  m_config.ActivateProtectedLayers = 1;
  m_config.CurrentLayer = 0;
  CLayerTable table;
  table.SetLayerName(3, QStringLiteral("Walls"));
  table.SetDisplayed(3, false);
  table.SetProtected(4, true);
  table.SetLocked(5, true);
  table.SetNoPrint(6, true);
  table.SetByLayerColor(3, 12);
  table.SetByLayerLineType(3, 4);
  table.SetByLayerWidth(7, 2);
  // Set after the layer states, because the writer takes the CURRENT mark from the configuration
  // and not from the table.
  m_config.CurrentLayer = 7;
  QStringList lines;
  table.WriteLayerStates(lines);
  // One line for each layer below the limit, including those with nothing set.
  ASSERT_EQ(lines.size(), 1024);
  // After the number and name come five state fields, shown, protected, locked, not printed and
  // current, each empty when the state is off. Colour, line type and width follow, with -1 for no
  // value. Layer 3 is hidden, so its five state fields are all empty.
  EXPECT_EQ(lines[3], QStringLiteral("3,Walls,,,,,,12,4,-1"));
  EXPECT_EQ(lines[7], QStringLiteral("7,,DISPLAYED,,,,CURRENT,-1,-1,2"));
  ASSERT_TRUE(WriteLines(Path("states.lst"), lines, false));

  // Moved away from 7 so that the CURRENT mark in the second writing can only come from the file.
  m_config.CurrentLayer = 0;
  CLayerTable read;
  ASSERT_TRUE(read.ReadLayerStates(Path("states.lst"), QStringLiteral("dat"), true, 1));
  QStringList again;
  read.WriteLayerStates(again);
  EXPECT_EQ(again, lines);

  // Names only: states stay as they were.
  CLayerTable namesOnly;
  m_config.CurrentLayer = 0;
  ASSERT_TRUE(namesOnly.ReadLayerStates(Path("states.lst"), QStringLiteral("nam"), false, 1));
  EXPECT_TRUE(namesOnly.HasName(3));
  EXPECT_TRUE(namesOnly.IsDisplayed(3));
  EXPECT_EQ(namesOnly.GetByLayerColor(3), -1);
  EXPECT_EQ(m_config.CurrentLayer, 0);

  EXPECT_FALSE(read.ReadLayerStates(Path("missing.lst"), QStringLiteral("dat"), true, 1));
}

TEST_F(LayerTableTest, LayerStateLineAndNameModes) {
  // The first line has states opposite to those set below, the second is blank, and the third
  // carries a name made of one space.
  ASSERT_TRUE(WriteLines(Path("one.lst"), {QStringLiteral("12,Beams,DISPLAYED,,LOCKED,,,5,-1,2"), QString(),
                                           QStringLiteral("13, ,,,,,,,,")},
                         false));
  m_config.ActivateProtectedLayers = 1;
  m_config.CurrentLayer = 2;
  CLayerTable table;
  // Each state starts as the reverse of what the line says, which shows that an empty field clears
  // a state and does not just leave it: protection and no-print must both be gone afterwards.
  table.SetDisplayed(12, false);
  table.SetProtected(12, true);
  table.SetNoPrint(12, true);
  table.SetLayerName(13, QStringLiteral("Kept"));
  // A blank line taken as layer 0 with empty fields would wipe this name and hide the layer, so
  // both are checked below.
  table.SetLayerName(0, QStringLiteral("Base"));
  ASSERT_TRUE(table.ReadLayerStates(Path("one.lst"), QStringLiteral("dat"), true, 2));
  EXPECT_TRUE(table.IsDisplayed(12));
  EXPECT_TRUE(table.IsLocked(12));
  EXPECT_FALSE(table.IsProtected(12));
  EXPECT_TRUE(table.IsPrintable(12));
  // No line carries the CURRENT mark, so the current layer must stay as it was.
  EXPECT_EQ(m_config.CurrentLayer, 2);
  EXPECT_EQ(table.GetByLayerColor(12), 5);
  EXPECT_EQ(table.GetByLayerLineType(12), -1);
  EXPECT_EQ(table.GetByLayerWidth(12), 2);
  EXPECT_EQ(table.LayerName(12), QStringLiteral("Beams"));
  EXPECT_EQ(table.LayerName(13), QStringLiteral("Kept"));  // mode 2 skips an empty name
  // The blank line touches no layer.
  EXPECT_EQ(table.LayerName(0), QStringLiteral("Base"));
  EXPECT_TRUE(table.IsDisplayed(0));

  CLayerTable always;
  always.SetLayerName(13, QStringLiteral("Kept"));
  ASSERT_TRUE(always.ReadLayerStates(Path("one.lst"), QStringLiteral("nam"), false, 1));
  // Mode 1 takes the name from the line even when it is blank, and so removes the old one.
  EXPECT_FALSE(always.HasName(13));
  CLayerTable unnamedOnly;
  unnamedOnly.SetLayerName(12, QStringLiteral("Kept"));
  ASSERT_TRUE(unnamedOnly.ReadLayerStates(Path("one.lst"), QStringLiteral("nam"), false, 3));
  // Mode 3 fills in names just for layers that have none, so "Beams" does not replace this one.
  EXPECT_EQ(unnamedOnly.LayerName(12), QStringLiteral("Kept"));
}

// Names may hold commas: the fields after the name still read as the writer
// put them, on state lines and on the shorter layer-list lines alike.
TEST_F(LayerTableTest, LayerNamesWithCommasReadBackWhole) {
  m_config.ActivateProtectedLayers = 1;
  m_config.CurrentLayer = 0;
  CLayerTable table;
  table.SetLayerName(2, QStringLiteral("Walls, new"));
  // Chosen to look like fields: it has empty parts, a -1 and a comma at the end. The line can
  // still be read by counting from its end, where the last eight fields are states and values, so
  // the rest after the number is the name.
  table.SetLayerName(3, QStringLiteral("a,,b,-1,"));
  // A state word inside a name must stay text and must not be taken for the state.
  table.SetLayerName(4, QStringLiteral(",DISPLAYED,"));
  table.SetProtected(2, true);
  table.SetDisplayed(3, false);
  table.SetByLayerColor(2, 9);
  m_config.CurrentLayer = 3;
  QStringList lines;
  table.WriteLayerStates(lines);
  ASSERT_TRUE(WriteLines(Path("commas.lst"), lines, false));
  m_config.CurrentLayer = 0;
  CLayerTable read;
  ASSERT_TRUE(read.ReadLayerStates(Path("commas.lst"), QStringLiteral("dat"), true, 1));
  QStringList again;
  read.WriteLayerStates(again);
  EXPECT_EQ(again, lines);
  EXPECT_EQ(read.LayerName(3), QStringLiteral("a,,b,-1,"));
  EXPECT_EQ(m_config.CurrentLayer, 3);

  // Seven-field layer-list lines.
  ASSERT_TRUE(WriteLines(
      Path("list.lst"),
      {QStringLiteral("5,Doors, old,,PROTECTED,,,"), QStringLiteral("6,Plain,DISPLAYED,,,,")}, false));
  CLayerTable list;
  ASSERT_TRUE(list.ReadLayerStates(Path("list.lst"), QStringLiteral("dat"), false, 1));
  // Here five fields follow the name. Splitting the line gives eight pieces: the number, two for
  // the name, and five states of which the second is PROTECTED.
  EXPECT_EQ(list.LayerName(5), QStringLiteral("Doors, old"));
  EXPECT_TRUE(list.IsProtected(5));
  EXPECT_FALSE(list.IsDisplayed(5));
  EXPECT_EQ(list.LayerName(6), QStringLiteral("Plain"));
  EXPECT_TRUE(list.IsDisplayed(6));
}

// Keeps viewport properties in a map, where a layer that was not set answers -1 for all three
// values, meaning no override. The tests can look into the map directly to see what a reader
// stored.
class FakeViewport : public ViewportLayerProps {
public:
  void GetLayerProps(int layer, int& color, int& lineType, int& width) const override {
    const auto it = m_props.find(layer);
    const std::array<int, 3> values = it == m_props.end() ? std::array<int, 3>{-1, -1, -1} : it->second;
    color = values[0];
    lineType = values[1];
    width = values[2];
  }
  void SetLayerProps(int layer, int color, int lineType, int width) override {
    m_props[layer] = {color, lineType, width};
  }
  std::map<int, std::array<int, 3>> m_props;
};

TEST_F(LayerTableTest, ViewportLayerStatesRoundTrip) {
  CLayerTable table;
  FakeViewport viewport;
  viewport.SetLayerProps(2, 7, 3, 1);
  std::vector<int> flags(1024, 1);
  flags[1] = 0;
  // With an order given, just these three layers are written, in this sequence. Writing uses the
  // order up, so the later write puts out the whole table.
  table.GetLayerOrder() = {2, 0, 1};
  ASSERT_TRUE(table.WriteViewportLayerStates(Path("vp.lst"), flags, viewport, 0));
  EXPECT_TRUE(table.GetLayerOrder().empty());
  QStringList lines;
  ASSERT_TRUE(ReadLines(Path("vp.lst"), lines));
  EXPECT_EQ(lines, QStringList({QStringLiteral("2,,DISPLAYED,,,,,7,3,1"), QStringLiteral("0,,DISPLAYED,,,,CURRENT,-1,-1,-1"),
                                QStringLiteral("1,,,,,,,-1,-1,-1")}));

  // Fewer than 1024 lines: flags by layer position.
  std::vector<int> readFlags(4, 1);
  FakeViewport readViewport;
  int current = -1;
  ASSERT_TRUE(table.ReadViewportLayerStates(Path("vp.lst"), QStringLiteral("dat"), readFlags, readViewport, current));
  // Line by line the file says shown for 2, shown for 0 and hidden for 1. Stored by layer number
  // that gives {1, 0, 1}, and the fourth flag keeps its value. Taken in file order it would have
  // been {1, 1, 0}.
  EXPECT_EQ(readFlags, std::vector<int>({1, 0, 1, 1}));
  EXPECT_EQ(current, 0);
  EXPECT_EQ(readViewport.m_props[2], (std::array<int, 3>{7, 3, 1}));

  // A whole list (1024 lines) is taken in file order.
  ASSERT_TRUE(table.WriteViewportLayerStates(Path("all.lst"), flags, viewport, 5));
  // Starts empty, so the reader has to bring it to the full 1024 entries by itself.
  std::vector<int> fileOrder;
  ASSERT_TRUE(table.ReadViewportLayerStates(Path("all.lst"), QStringLiteral("sta"), fileOrder, readViewport, current));
  EXPECT_EQ(fileOrder, flags);
  EXPECT_EQ(current, 5);
}

TEST_F(LayerTableTest, CopySaveAndStatusText) {
  CLayerTable source;
  source.SetLayerName(3, QStringLiteral("Walls"));
  source.SetLocked(4, true);
  source.SetByLayerWidth(5, 9);
  CLayerTable target;
  target.SetLayerName(8, QStringLiteral("Own"));
  target.SetLayerName(3, QStringLiteral("Old"));
  // Merges names and does not replace the whole list: the source wins on layer 3, while layer 8,
  // which it does not name, keeps its own.
  target.CopyFrom(source);
  EXPECT_EQ(target.LayerName(3), QStringLiteral("Walls"));
  EXPECT_EQ(target.LayerName(8), QStringLiteral("Own"));
  EXPECT_TRUE(target.IsLocked(4));
  EXPECT_EQ(target.GetByLayerWidth(5), 9);

  target.SaveDisplayed();
  target.SetAllDisplayed(false);
  // Answers 0 even when no layer is shown, so a caller cannot conclude from the result that layer
  // 0 is visible.
  EXPECT_EQ(target.FirstDisplayedLayer(), 0);
  EXPECT_FALSE(target.IsDisplayed(0));
  target.RestoreDisplayed();
  EXPECT_TRUE(target.IsDisplayed(0));
  target.SetDisplayed(1, false);
  target.RestoreDisplayed();  // the copy was dropped
  EXPECT_FALSE(target.IsDisplayed(1));

  LayerBits bits;
  target.GetDisplayedBits(bits);
  // Layer 1 is bit 1 of the first byte. With just that layer hidden, the byte is 11111101 in
  // binary, which is 0xFD.
  EXPECT_EQ(bits[0], 0xFD);
  std::vector<LayerRecord> records;
  LayerRecordsFromBits(bits, records);
  // There is a record for each layer up to the highest possible limit, not just for the 1024 in
  // force.
  ASSERT_EQ(records.size(), 5120u);
  // Slot 1 of a record holds the shown flag, 0 for the hidden layer 1 and 1 for layer 2.
  EXPECT_EQ(records[1].Values[1], 0);
  EXPECT_EQ(records[2].Values[1], 1);
  LayerBits back{};
  LayerBitsFromRecords(records, back);
  EXPECT_EQ(back, bits);

  m_config.RestoreHiddenLayerStatus = 1;
  CLayerTable status;
  // One digit for each layer, starting at layer 0, where 0 hides it: "0111" hides layer 0 and
  // shows the next three. The setting switched on above is needed for the text to take effect.
  status.ApplyLayerStatusText(QStringLiteral("Grid = 1\nLayerStatus = 0111"));
  EXPECT_FALSE(status.IsDisplayed(0));
  EXPECT_TRUE(status.IsDisplayed(3));
  status.ApplyLayerStatusText(QStringLiteral("LayerStatus = 0000"));  // must follow the settings
  EXPECT_TRUE(status.IsDisplayed(1));
}

TEST_F(LayerTableTest, StoredRecordsRoundTrip) {
  CLayerTable table;
  table.SetLayerName(3, QStringLiteral("Wände"));
  table.SetLayerName(2000, QStringLiteral("High"));  // above the present limit, kept for a larger one
  table.SetLayerName(9, QString());
  table.SetByLayerColor(3, 12);
  table.SetByLayerLineType(1023, 4);
  const QByteArray names = StoreBytes([&](CArchive& ar) { table.SerializeLayerNames(ar, true); });
  const QByteArray byLayer = StoreBytes([&](CArchive& ar) { table.SerializeByLayerProps(ar, true); });
  // A count of four bytes, then 28 bytes for each of the 1024 layers, whether or not it has
  // properties: 28,676 in all. A change in the record size breaks stored data and fails here.
  EXPECT_EQ(byLayer.size(), 4 + 1024 * 28);

  CLayerTable read;
  LoadBytes(names, [&](CArchive& ar) { read.SerializeLayerNames(ar, true); });
  LoadBytes(byLayer, [&](CArchive& ar) { read.SerializeByLayerProps(ar, true); });
  EXPECT_EQ(read.LayerName(3), QStringLiteral("Wände"));
  EXPECT_EQ(read.FindLayer(QStringLiteral("High")), 2000);
  EXPECT_FALSE(read.HasName(9));
  EXPECT_EQ(read.GetByLayerColor(3), 12);
  EXPECT_EQ(read.GetByLayerLineType(1023), 4);
  // Writing the loaded table again must give the same bytes, so nothing was lost, including the
  // name on layer 2000 above the limit.
  EXPECT_EQ(StoreBytes([&](CArchive& ar) { read.SerializeLayerNames(ar, true); }), names);

  // A layer named already, or a name in use elsewhere, is left alone; without apply nothing changes.
  CLayerTable merged;
  merged.SetLayerName(3, QStringLiteral("Mine"));
  // Differs from the stored "High" just in case, which is enough to keep that name from being
  // added to layer 2000.
  merged.SetLayerName(5, QStringLiteral("high"));
  LoadBytes(names, [&](CArchive& ar) { merged.SerializeLayerNames(ar, true); });
  EXPECT_EQ(merged.LayerName(3), QStringLiteral("Mine"));
  EXPECT_EQ(merged.FindLayer(QStringLiteral("High")), 5);
  CLayerTable untouched;
  LoadBytes(byLayer, [&](CArchive& ar) { untouched.SerializeByLayerProps(ar, false); });
  EXPECT_FALSE(untouched.AnyByLayerProps());
}

TEST_F(LayerTableTest, DamagedRecordsAreRefused) {
  CLayerTable table;
  table.SetLayerName(3, QStringLiteral("Walls"));
  const QByteArray names = StoreBytes([&](CArchive& ar) { table.SerializeLayerNames(ar, true); });
  const QByteArray byLayer = StoreBytes([&](CArchive& ar) { table.SerializeByLayerProps(ar, true); });
  // Cuts the data at each possible length. Whether the end falls inside the count, a number or the
  // text, loading has to throw and must not pass for a shorter list.
  for (qsizetype size = 0; size < names.size(); ++size) {
    CLayerTable read;
    EXPECT_THROW(LoadBytes(names.left(size), [&](CArchive& ar) { read.SerializeLayerNames(ar, true); }),
                 CArchiveException)
        << size;
  }
  // The cuts are nothing at all, inside the count, right after it, inside a record and one byte
  // short. Half of 28,676 is 14,338, which ends 26 bytes into a record.
  for (qsizetype size : {qsizetype(0), qsizetype(3), qsizetype(4), byLayer.size() / 2, byLayer.size() - 1}) {
    CLayerTable read;
    EXPECT_THROW(LoadBytes(byLayer.left(size), [&](CArchive& ar) { read.SerializeByLayerProps(ar, true); }),
                 CArchiveException)
        << size;
  }
  // Counts and lengths far beyond the input, or negative, fail before anything is allocated.
  const QByteArray hugeLength = StoreBytes([](CArchive& ar) { ar << qint32(1) << qint32(3) << qint32(0x7FFFFFF0); });
  const QByteArray negativeLength = StoreBytes([](CArchive& ar) { ar << qint32(1) << qint32(3) << qint32(-5); });
  const QByteArray hugeCount = StoreBytes([](CArchive& ar) { ar << qint32(0x7FFFFFFF); });
  const QByteArray negativeCount = StoreBytes([](CArchive& ar) { ar << qint32(-1); });
  for (const QByteArray& bytes : {hugeLength, negativeLength, hugeCount, negativeCount}) {
    CLayerTable read;
    EXPECT_THROW(LoadBytes(bytes, [&](CArchive& ar) { read.SerializeLayerNames(ar, true); }), CArchiveException);
  }
  // The by-layer data starts with a count as well. At 28 bytes a record, the huge one would ask
  // for about 60 GB if it were believed.
  for (const QByteArray& bytes : {hugeCount, negativeCount}) {
    CLayerTable read;
    EXPECT_THROW(LoadBytes(bytes, [&](CArchive& ar) { read.SerializeByLayerProps(ar, true); }), CArchiveException);
  }
}

}  // namespace
