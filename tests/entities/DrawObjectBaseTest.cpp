// The draw-object base: defaults, layer and linetype accessors, by-layer
// properties, copies, and the reconciliation of incoming layer names with the
// target drawing (merge offsets, renumbering, messages held once).
#include "config/Settings.h"
#include "config/Palette.h"
#include "entities/CArc.h"
#include "entities/CComplexCurve.h"
#include "entities/CLayerTable.h"
#include "entities/CLine.h"
#include "entities/CLinetypeMgr.h"
#include "entities/CPointObject.h"
#include "entities/CSurfaceFace.h"
#include "entities/DrawObjectContext.h"
#include "entities/DrawObjectTestSupport.h"
#include "entities/XDataMgr.h"
#include "platform/Exceptions.h"
#include "util/ObjectTypeNames.h"

#include <gtest/gtest.h>

namespace {

// Puts back the settings a test changes.
class SettingsGuard {
public:
  // Reads the values before the test body runs, so whatever was set then is what comes back.
  SettingsGuard()
      : m_global(Config().GlobalByLayer), m_mode(Config().MergeConflictMode), m_offset(Config().MergeLayerOffset) {}
  ~SettingsGuard() {
    Config().GlobalByLayer = m_global;
    Config().MergeConflictMode = m_mode;
    Config().MergeLayerOffset = m_offset;
  }
  // Tests change the settings through this same accessor, which keeps them on the object that the
  // guard restores.
  static Settings& Config() { return *GetSettingValues(); }

private:
  int m_global;
  int m_mode;
  int m_offset;
};

// A flags value other than 0 marks the record so that SetLineType stores 0 for it while the object
// still reports the record's name.
LinetypeFileLine Linetype(const char* name, int flags = 0) {
  LinetypeFileLine record;
  record.Name = QString::fromLatin1(name);
  record.Symbolic = flags;
  return record;
}

class DrawObjectBase : public ::testing::Test {
protected:
  DrawObjectBase() : m_scope(m_context) {
    // The position in this list is the linetype number: CONTINUOUS 0, DASHED 1, CENTER 2 and the
    // flagged DITHER 3.
    m_context.Linetypes().SetRecords({Linetype("CONTINUOUS"), Linetype("DASHED"), Linetype("CENTER"),
                                      Linetype("DITHER", 1)});
    // Only layers 0 and 5 are named here; several tests count on 6 and 7 having no name.
    Layers().SetLayerName(0, QStringLiteral("BASE"));
    Layers().SetLayerName(5, QStringLiteral("WALLS"));
  }
  CLayerTable& Layers() { return m_context.Layers(); }
  HeadlessDocument& Doc() { return m_context.Document(); }

  // First member, hence destroyed last: the settings come back after both context members are
  // gone.
  SettingsGuard m_settings;
  TestDrawObjectContext m_context;
  ScopedDrawObjectContext m_scope;
};

TEST_F(DrawObjectBase, DefaultsAndLayerAccessors) {
  TestLine line;
  EXPECT_EQ(line.GetColor(), 0u);  // black, not by layer
  EXPECT_TRUE(line.HasOwnColor());
  EXPECT_EQ(line.GetWidth(), 0);
  EXPECT_EQ(line.GetLayer(), 0);
  EXPECT_EQ(line.GetLayerName(), QStringLiteral("BASE"));
  EXPECT_EQ(line.GetLineType(), 0);
  EXPECT_EQ(line.GetLineTypeName(), QStringLiteral("CONTINUOUS"));
  EXPECT_EQ(line.GetFileVersion(), Doc().GetFileVersion());
  EXPECT_EQ(line.FindXDataMgr(), nullptr);

  line.SetLayer(7);  // a layer without a name of its own
  EXPECT_TRUE(line.GetLayerName().isEmpty());
  Layers().SetLayerName(8, QStringLiteral("8"));  // merely its number
  line.SetLayer(8);
  EXPECT_TRUE(line.GetLayerName().isEmpty());
  // The name is found without regard to case, and the object then reports the table's spelling.
  line.SetLayerByText(QStringLiteral("walls"));
  EXPECT_EQ(line.GetLayer(), 5);
  EXPECT_EQ(line.GetLayerName(), QStringLiteral("WALLS"));
  // Text that is no layer name is read as a number; text that is neither, as below, gives layer
  // -1.
  line.SetLayerByText(QStringLiteral("12"));
  EXPECT_EQ(line.GetLayer(), 12);
  line.SetLayerByText(QStringLiteral("nowhere"));
  EXPECT_EQ(line.GetLayer(), -1);
  EXPECT_EQ(line.GetLayer(), -1);  // stays unresolved

  TestLine detached;
  detached.SetDocument(nullptr);
  EXPECT_EQ(detached.GetDocument(), &Doc());  // the current document, then kept

  // Without any document the object keeps its own values and version 1.
  DefaultDrawObjectContext bare;
  // Replaces the fixture's context until the end of the test, so objects made from here on find no
  // document.
  ScopedDrawObjectContext noDocument(bare);
  TestLine loose;
  EXPECT_EQ(loose.GetFileVersion(), 1);
  EXPECT_EQ(loose.GetLayer(), 0);
  EXPECT_TRUE(loose.GetLayerName().isEmpty());
}

TEST_F(DrawObjectBase, LinetypeNumbersAndNames) {
  TestLine line;
  line.SetLineType(2);
  EXPECT_EQ(line.GetLineType(), 2);
  EXPECT_EQ(line.GetLineTypeName(), QStringLiteral("CENTER"));
  line.SetLineType(3);  // a record with its first flag set stores 0
  EXPECT_EQ(line.GetLineType(), 0);
  EXPECT_EQ(line.GetLineTypeName(), QStringLiteral("DITHER"));
  // 40 lies beyond the four records, and the name reads NONE.
  line.SetLineType(40);
  EXPECT_EQ(line.GetLineTypeName(), QStringLiteral("NONE"));

  // True means that the name is known, in any case of letters, and that the number was set to
  // match.
  EXPECT_TRUE(line.ReconcileLineType(QStringLiteral("dashed")));
  EXPECT_EQ(line.GetLineType(), 1);
  // An unknown name is kept although the number stays at 1, so name and number now disagree; the
  // record lookup below then returns null and not DASHED.
  EXPECT_FALSE(line.ReconcileLineType(QStringLiteral("ZIGZAG")));
  EXPECT_EQ(line.GetLineType(), 1);
  EXPECT_EQ(line.GetLineTypeName(), QStringLiteral("ZIGZAG"));
  // An empty name counts as not found and leaves both the number and the earlier name alone.
  EXPECT_FALSE(line.ReconcileLineType(QString()));
  EXPECT_EQ(line.GetLineTypeName(), QStringLiteral("ZIGZAG"));
  EXPECT_EQ(line.GetLineTypeRecord(), nullptr);

  line.ReconcileLineType(QStringLiteral("CENTER"));
  ASSERT_NE(line.GetLineTypeRecord(), nullptr);
  EXPECT_EQ(line.GetLineTypeRecord()->Name, QStringLiteral("CENTER"));
}

TEST_F(DrawObjectBase, EffectivePropertiesFollowTheLayer) {
  // The layer's values (12, 4, 2) differ from the object's own (3, 1, 1), so each result shows
  // which side it came from.
  Layers().SetLayerColor(5, 12);
  Layers().SetLayerWidth(5, 4);
  Layers().SetLayerLineType(5, 2);
  TestLine line;
  line.SetLayer(5);
  // The marker colour alone does not fetch the layer's colour: the effective colour is still the
  // marker, not index 12.
  line.SetColor(kColorByLayer);
  line.SetWidth(1);
  line.SetLineType(1);
  EXPECT_FALSE(line.HasOwnColor());
  EXPECT_EQ(line.GetEffectiveColor(), kColorByLayer);
  EXPECT_EQ(line.GetEffectiveWidth(), 1);

  line.SetColor(ColorIndexToRGB(3));
  // The switch brings in the layer's colour, width and linetype without touching the values stored
  // in the object.
  SettingsGuard::Config().GlobalByLayer = 1;
  EXPECT_EQ(line.GetEffectiveColor(), ColorIndexToRGB(12));
  EXPECT_EQ(line.GetEffectiveColorIndex(), 3);  // the global switch is not asked here
  EXPECT_EQ(line.GetEffectiveWidth(), 4);
  EXPECT_EQ(line.GetEffectiveLineType(), 2);
  // Off again, so that the steps below test the object's own by-layer flags alone.
  SettingsGuard::Config().GlobalByLayer = 0;

  // Unlike the global switch, the object's flag also reaches GetEffectiveColorIndex, which now
  // gives 12 and not 3.
  line.SetColorByLayer(true);
  line.SetWidthByLayer(true);
  line.SetLineTypeByLayer(true);
  EXPECT_EQ(line.GetEffectiveColorIndex(), 12);
  EXPECT_EQ(line.GetEffectiveWidth(), 4);
  QString name;
  line.GetEffectiveLineTypeName(name);
  EXPECT_EQ(name, QStringLiteral("CENTER"));
  // The by-layer flags are still set; the object's values return because layer 6 has nothing to
  // offer.
  line.SetLayer(6);  // a layer without by-layer values: the object's own
  EXPECT_EQ(line.GetEffectiveColor(), ColorIndexToRGB(3));
  EXPECT_EQ(line.GetEffectiveLineType(), 1);

  line.SetColorIndex(300);  // ignored
  EXPECT_EQ(line.GetColor(), ColorIndexToRGB(3));
}

TEST_F(DrawObjectBase, AssignCloneAndDuplicate) {
  TestLine source;
  source.SetLayer(5);
  source.SetColor(RGB(1, 2, 3));
  source.SetWidth(3);
  source.SetLineType(2);
  source.SetStoredValue(4.5);
  source.SetStoredInt(6);
  source.SetUndoLevel(8);
  source.SetObjectId(42);
  source.SetHighlighted(true);
  source.SetDrawHighlightA(true);
  source.AddVertex(CFPoint(1, 1));
  // Set under one spelling and read below in lower case: names of extended data are matched
  // without regard to case.
  source.SetXDataInt(QStringLiteral("MAJORCTR"), 0, 1);

  // A clone carries the highlight and the object id along, but neither the stored value nor the
  // undo level.
  std::unique_ptr<CDrawObject> copy = source.Clone();
  ASSERT_EQ(copy->GetTypeCode(), 2);
  EXPECT_EQ(copy->GetLayer(), 5);
  EXPECT_EQ(copy->GetLayerName(), QStringLiteral("WALLS"));
  EXPECT_EQ(copy->GetColor(), RGB(1, 2, 3));
  EXPECT_EQ(copy->GetLineTypeName(), QStringLiteral("CENTER"));
  EXPECT_EQ(copy->GetStoredInt(), 6);
  EXPECT_EQ(copy->GetObjectId(), 42);
  EXPECT_TRUE(copy->IsHighlighted());
  EXPECT_EQ(copy->GetStoredValue(), 0.0);  // not copied
  EXPECT_EQ(copy->GetUndoLevel(), 0);      // not copied
  EXPECT_EQ(copy->Vertices(), source.Vertices());
  // Changes the clone's extended data only; the source must still read 1, which a shared manager
  // would break.
  copy->SetXDataInt(QStringLiteral("MAJORCTR"), 0, 0);
  EXPECT_EQ(source.GetXDataInt(QStringLiteral("majorctr"), 0, false), 1);  // deep copy

  // Assigning an object to itself must not clear anything, not even a value that Assign leaves
  // out.
  source.Assign(&source);
  EXPECT_EQ(source.GetStoredValue(), 4.5);

  TestLine plain;
  copy->Assign(&plain);  // no extended data on the source: none on the target
  EXPECT_EQ(copy->FindXDataMgr(), nullptr);

  // Differs from Clone in dropping both highlight marks, while the object id stays 42.
  std::unique_ptr<CDrawObject> duplicate = source.Duplicate();
  EXPECT_FALSE(duplicate->IsHighlighted());
  EXPECT_FALSE(duplicate->IsDrawHighlightA());
  EXPECT_EQ(duplicate->GetObjectId(), 42);

  // Returns a new object; for this one the 1.2 leaves the vertices as they are.
  std::unique_ptr<CDrawObject> extended = source.ExtendEnd(1.2);
  EXPECT_EQ(extended->Vertices(), source.Vertices());
}

TEST_F(DrawObjectBase, MatchPropertiesAndNames) {
  TestLine source;
  source.SetLayer(5);
  source.SetColorIndex(9);
  source.SetLineType(1);
  source.SetWidth(5);
  TestLine target;
  target.MatchProperties(&source);
  EXPECT_EQ(target.GetLayer(), 5);
  EXPECT_EQ(target.GetLayerName(), QStringLiteral("WALLS"));
  EXPECT_EQ(target.GetColor(), ColorIndexToRGB(9));
  EXPECT_EQ(target.GetLineType(), 1);
  EXPECT_EQ(target.GetWidth(), 5);
  // Matching within one drawing is no import, so no layer message is held.
  EXPECT_TRUE(Doc().IncomingMessages().isEmpty());

  // Extended data can change the displayed type name: this entry adds the bracketed part.
  source.SetXDataInt(QStringLiteral("BREAKLINE"), 0, 1);
  EXPECT_EQ(GetObjectTypeName(&source), QStringLiteral("Line [Breakline]"));
}

// One incoming object: the layer and name it was stored with, the target
// drawing's state, and what it ends with.
struct Reconcile {
  const char* what;
  // The number in the source drawing; the target may use the same number for another layer.
  int layer;
  const char* name;
  bool merging;
  // In the table 2 goes with renumbering by name and 3 with the offset; with merging off, 3 has no
  // effect.
  int mode;
  // Added to the number and written after the name: layer 5 WALLS with 100 becomes 105 WALLS+100.
  // 5 + 1020 = 1025 is past the limit, so that object stays on 5 without a message.
  int offset;
  int endLayer;
  const char* endName;
  const char* message;  // empty: none
};

TEST_F(DrawObjectBase, ReconcileIncomingLayerNames) {
  // Target drawing: 5 WALLS, 6 DOORS, 2 in use without a name.
  const Reconcile cases[] = {
      {"known under its own number", 5, "WALLS", false, 0, 0, 5, "WALLS", ""},
      {"unknown name, number without one", 7, "ROOF", false, 0, 0, 7, "ROOF", ""},
      {"unknown name, number named", 6, "ROOF", false, 0, 0, 6, "DOORS",
       "Incoming data on Layer (6  ROOF) now on Layer (6  DOORS)"},
      {"unknown name, merging with renumbering", 6, "ROOF", true, 2, 0, 1, "ROOF",
       "Incoming data on Layer (6  ROOF) now on Layer (1  ROOF)"},
      {"known elsewhere", 9, "walls", false, 0, 0, 9, "",
       "Incoming data on Layer (9  walls) now on Layer (9  <Un-named>)"},
      {"known elsewhere, merging with renumbering", 9, "walls", true, 2, 0, 5, "walls",
       "Incoming data on Layer (walls) - layer index changed to 5"},
      {"merge offset", 5, "WALLS", true, 3, 100, 105, "WALLS+100",
       "Incoming data on Layer (5  WALLS) now on Layer (105  WALLS+100)"},
      {"merge offset to a known name", 5, "WALLS", true, 3, 1, 6, "WALLS+1",
       "Incoming data on Layer (5  WALLS) now on Layer (6  WALLS+1)"},
      {"merge offset beyond the limit", 5, "WALLS", true, 3, 1020, 5, "WALLS", ""},
      {"offset while not merging", 5, "WALLS", false, 3, 100, 5, "WALLS", ""},
      {"no name, offset", 4, "", true, 3, 100, 104, "", "Incoming data on Layer (4) now on Layer (104)"},
      {"no name, no offset", 4, "", false, 0, 0, 4, "", ""},
  };
  for (const Reconcile& c : cases) {
    SCOPED_TRACE(c.what);
    // A new target for each case, because reconciling can add names to the layer table and
    // messages to the document.
    TestDrawObjectContext target;
    ScopedDrawObjectContext scope(target);
    target.Layers().SetLayerName(5, QStringLiteral("WALLS"));
    target.Layers().SetLayerName(6, QStringLiteral("DOORS"));
    target.Layers().SetLayerName(106, QStringLiteral("x"));
    target.Layers().SetLayerUsed(2, true);
    // Here 5 + 1 = 6 and the name becomes WALLS+1; naming layer 6 so beforehand makes the offset
    // land on a layer that already fits.
    if (QLatin1String(c.what) == QLatin1String("merge offset to a known name"))
      target.Layers().SetLayerName(6, QStringLiteral("WALLS+1"));
    // Merging, mode and offset have to be set before the record is read, since reading it is what
    // reconciles the layer.
    target.Document().SetMerging(c.merging);
    SettingsGuard::Config().MergeConflictMode = c.mode;
    SettingsGuard::Config().MergeLayerOffset = c.offset;

    // The stored record carries the layer number and name of the source drawing.
    TestDrawObjectContext source;
    QByteArray record;
    {
      // Makes the source drawing current while the line is written, so that the record gets the
      // source's layer name; the target is current again when the block ends.
      ScopedDrawObjectContext sourceScope(source);
      source.Layers().SetLayerName(c.layer, QString::fromLatin1(c.name));
      TestLine incoming;
      incoming.SetLayer(c.layer);
      record = RecordOf(incoming, 11);
    }
    TestLine read;
    // Must equal the version the record was written with, because the reader goes by it.
    read.SetFileVersion(11);
    LoadBytes(record, [&](CArchive& ar) { read.Serialize(ar); });
    EXPECT_EQ(read.GetLayer(), c.endLayer);
    EXPECT_EQ(read.GetLayerName(), QString::fromLatin1(c.endName));
    const QStringList& messages = target.Document().IncomingMessages();
    if (*c.message == 0) {
      EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    } else {
      ASSERT_EQ(messages.size(), 1);
      EXPECT_EQ(messages[0], QString::fromLatin1(c.message));
    }
    // When a named layer got another number, the target's table has to find the final name under
    // that number, too.
    if (*c.name != 0 && c.endLayer != c.layer) {
      EXPECT_EQ(target.Layers().FindLayer(QString::fromLatin1(c.endName)), c.endLayer);
    }
  }
}

TEST_F(DrawObjectBase, ReconcileStopsForLoadLayerNestingAndRepeats) {
  TestLine line;
  line.SetLayer(6);  // no name in this drawing
  // With a load layer set, reconciling leaves everything alone: the line gets no name and ROOF
  // does not enter the table.
  Doc().SetLoadLayer(2);
  line.ReconcileLayer(QStringLiteral("ROOF"), true);
  EXPECT_TRUE(line.GetLayerName().isEmpty());
  EXPECT_EQ(Layers().FindLayer(QStringLiteral("ROOF")), -1);
  Doc().SetLoadLayer(-1);

  // Inside a nested record the object takes the incoming name, but the drawing's layer table must
  // not gain it.
  m_context.SetNestingCounter(1);
  line.ReconcileLayer(QStringLiteral("ROOF"), true);
  EXPECT_EQ(line.GetLayerName(), QStringLiteral("ROOF"));
  EXPECT_EQ(Layers().FindLayer(QStringLiteral("ROOF")), -1);
  m_context.SetNestingCounter(0);

  // Layer 5 is already WALLS, so each ATTIC object ends up under that name with the same message;
  // three repeats and a lower-case one still leave a single entry.
  for (int i = 0; i < 3; ++i) {
    TestLine incoming;
    incoming.SetLayer(5);
    incoming.ReconcileLayer(QStringLiteral("ATTIC"), true);
    EXPECT_EQ(incoming.GetLayerName(), QStringLiteral("WALLS"));
  }
  TestLine other;
  other.SetLayer(5);
  other.ReconcileLayer(QStringLiteral("attic"), true);
  EXPECT_EQ(Doc().IncomingMessages().size(), 1);  // held once, without regard to case
}

TEST_F(DrawObjectBase, OldFilesKeepLayerNamesConsistent) {
  // Version 3 stored a name that the drawing knows under another number.
  TestDrawObjectContext source;
  QByteArray record;
  {
    ScopedDrawObjectContext sourceScope(source);
    source.Layers().SetLayerName(4, QStringLiteral("WALLS"));
    TestLine incoming;
    incoming.SetLayer(4);
    // Written as version 3. A version 11 record with a name known under another number holds a
    // message; this one must stay silent and keep layer 4.
    record = RecordOf(incoming, 3);
  }
  TestLine read;
  read.SetFileVersion(3);
  LoadBytes(record, [&](CArchive& ar) { read.Serialize(ar); });
  EXPECT_EQ(read.GetLayer(), 4);
  EXPECT_TRUE(read.GetLayerName().isEmpty());  // layer 4 has no name here
  EXPECT_TRUE(Doc().IncomingMessages().isEmpty());
}

TEST_F(DrawObjectBase, NestedRecordsRestoreTheCounter) {
  TestLine line;
  line.SetLayer(6);
  const QByteArray record = RecordOf(line, 11);
  // Both flag values are tried, and the counter must be back at 0 for either.
  for (const bool nested : {true, false}) {
    TestLine read;
    read.SetFileVersion(11);
    LoadBytes(record, [&](CArchive& ar) { read.SerializeNested(ar, nested); });
    EXPECT_EQ(m_context.GetNestingCounter(), 0);
    // Ten bytes are too few for the record, so reading throws halfway. If the counter stayed
    // raised, later top-level objects would be reconciled as nested ones and their layer names
    // would not reach the table.
    EXPECT_THROW(LoadBytes(record.left(10), [&](CArchive& ar) { read.SerializeNested(ar, nested); }), CException);
    EXPECT_EQ(m_context.GetNestingCounter(), 0);
  }
}

// A large drawing holds millions of these: growing them costs memory in
// every drawing, so a bigger object must be a decision, not an accident.
static_assert(sizeof(CDrawObject) <= 128, "the entity base grew");
// Same limit as the base, so a member added to CLine counts against the same 128 bytes; 8 bytes
// more on a million lines are 8 MB.
static_assert(sizeof(CLine) <= 128, "a line grew");
static_assert(sizeof(CArc) <= 176, "an arc grew");
// A survey point with its own values, its summary's pointer and no list.
static_assert(sizeof(CPointObject) <= 176, "a survey point grew");
// Two million of these make the surface of a million points.
static_assert(sizeof(CComplexCurve) <= 160, "a complex curve grew");
// These checks run at compile time and set upper limits, so a smaller object passes without a
// change here.
static_assert(sizeof(CSurfaceFace) <= 176, "a compact surface face grew");

TEST_F(DrawObjectBase, EntitiesOnOneLayerShareItsNames) {
  Layers().SetLayerName(3, QStringLiteral("SURVEY"));
  std::vector<std::unique_ptr<TestLine>> lines;
  for (int i = 0; i < 3; ++i) {
    lines.push_back(std::make_unique<TestLine>());
    lines.back()->SetLayer(3);
  }
  TestLine read;
  read.SetFileVersion(11);
  // A line read from a record is included because its names arrive as new strings and must still
  // end up sharing the existing ones.
  LoadBytes(RecordOf(*lines[0], 11), [&](CArchive& ar) { read.Serialize(ar); });
  for (const TestLine* line : {lines[1].get(), lines[2].get(), &read}) {
    EXPECT_EQ(line->GetLayerName(), QStringLiteral("SURVEY"));
    // Compares buffer addresses, not text: equal addresses prove one shared string, where equal
    // copies would pass the check above but cost memory per object.
    EXPECT_EQ(line->GetLayerName().constData(), lines[0]->GetLayerName().constData());
    EXPECT_EQ(line->GetLineTypeName().constData(), lines[0]->GetLineTypeName().constData());
  }
}

TEST_F(DrawObjectBase, RarelySetValuesReadBackAndCopyAsBefore) {
  TestLine line;
  EXPECT_EQ(line.GetStoredValue(), 0.0);
  EXPECT_EQ(line.GetStoredInt(), 0);
  EXPECT_EQ(line.GetRecordVersion(), 0);
  line.SetStoredValue(2.5);
  line.SetStoredInt(-7);
  line.SetRecordVersion(3);
  EXPECT_EQ(line.GetStoredValue(), 2.5);
  EXPECT_EQ(line.GetStoredInt(), -7);
  EXPECT_EQ(line.GetRecordVersion(), 3);

  TestLine copy;
  // A value other than the default, to show that Assign leaves the target's own value in place and
  // does not reset it to 0.
  copy.SetStoredValue(1.0);
  copy.Assign(&line);
  EXPECT_EQ(copy.GetStoredValue(), 1.0);  // not copied
  EXPECT_EQ(copy.GetStoredInt(), -7);
  EXPECT_EQ(copy.GetRecordVersion(), 3);
  TestLine plain;
  // Defaults are copied like other values: a source that never set them must bring the target's -7
  // and 3 back to 0.
  copy.Assign(&plain);
  EXPECT_EQ(copy.GetStoredInt(), 0);
  EXPECT_EQ(copy.GetRecordVersion(), 0);

  TestLine read;
  read.SetFileVersion(11);
  // The record carries the stored value although Assign does not.
  LoadBytes(RecordOf(line, 11), [&](CArchive& ar) { read.Serialize(ar); });
  EXPECT_EQ(read.GetStoredValue(), 2.5);
  EXPECT_EQ(read.GetStoredInt(), -7);
  EXPECT_EQ(read.GetRecordVersion(), 3);
  // Writing the read object again gives the same bytes, so nothing in the record was lost or
  // altered on the way.
  EXPECT_EQ(RecordOf(read, 11), RecordOf(line, 11));
}

}  // namespace
