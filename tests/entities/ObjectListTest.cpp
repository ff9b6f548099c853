// The object list: lines with every property and extended data round-trip in
// every file version, damaged records cost only themselves and are reported,
// lists that cannot go on say so, and the layer rules of loading.
#include "entities/ObjectList.h"

#include "entities/CDrawObject.h"
#include "entities/CLayerTable.h"
#include "entities/CLine.h"
#include "entities/CLinetypeMgr.h"
#include "entities/CTextTable.h"
#include "entities/DrawObjectArray.h"
#include "entities/DrawObjectContext.h"
#include "entities/XDataMgr.h"
#include "platform/Archive.h"
#include "platform/MessageBoxService.h"
#include "platform/RuntimeClass.h"
#include "util/EntityTypeCodes.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QScopeGuard>
#include <QtEndian>

#include <cmath>
#include <limits>
#include <optional>

namespace {


// Stands for the entities of other codes that the writer must treat apart.
class CCodedObject : public CDrawObject {
public:
  // Carries nothing but the code it is given, which is enough where the writer decides by code
  // whether an object goes into a list.
  explicit CCodedObject(int typeCode) : m_typeCode(typeCode) {}
  int GetTypeCode() const override { return m_typeCode; }

private:
  int m_typeCode;
};

// Registered classes that an old-form list must never create.
class CPlainHelper : public CObject {
  DECLARE_SERIAL(CPlainHelper)
};
IMPLEMENT_SERIAL(CPlainHelper, CObject, 1, ClassCategory::plain);

// Registered in the entity category although it does not derive from CDrawObject, so a reader that
// checked the category alone would let it in. CPlainHelper covers the other case, a class of the
// wrong category.
class CForeignEntity : public CObject {
  DECLARE_SERIAL(CForeignEntity)
};
IMPLEMENT_SERIAL(CForeignEntity, CObject, 1, ClassCategory::entity);

// Counts the load progress it is given.
class ProgressDocument : public HeadlessDocument {
public:
  // Steps are summed because one call may report several at once; the total is simply the latest
  // one given.
  void StepLoadProgress(int steps, int total) override {
    m_steps += steps;
    m_lastTotal = total;
  }
  int m_steps = 0;
  int m_lastTotal = 0;
};

// The extended data as comparable lines: kind, name and exact value.
QStringList DescribeXData(const CDrawObject& object) {
  QStringList lines;
  const XDataMgr* manager = object.FindXDataMgr();
  // An object without a manager has no extended data and gives an empty list, so it compares equal
  // to a record read from a version that stores none.
  for (int i = 0; manager && i < manager->GetSize(); ++i) {
    const XData* item = manager->GetAt(i);
    // Doubles are written with 17 significant digits, enough to tell any two different values
    // apart. An item of none of the four types below leaves the value empty but still adds its
    // kind and name.
    QString value;
    if (const auto* d = dynamic_cast<const XDataDouble*>(item))
      value = QString::number(d->m_value, 'g', 17);
    else if (const auto* s = dynamic_cast<const XDataString*>(item))
      value = s->m_value;
    else if (const auto* n = dynamic_cast<const XDataInt*>(item))
      value = QString::number(n->m_value);
    else if (const auto* b = dynamic_cast<const XDataBlob*>(item))
      value = QString::fromLatin1(QByteArray(b->Data() ? b->Data() : "", b->Length()).toHex());
    lines << QStringLiteral("%1 %2=%3").arg(item->GetKind()).arg(item->GetName(), value);
  }
  return lines;
}

void ExpectSameObject(const CDrawObject& written, const CDrawObject& read, int fileVersion) {
  EXPECT_EQ(read.GetTypeCode(), written.GetTypeCode());
  EXPECT_EQ(read.GetLayer(), written.GetLayer());
  EXPECT_EQ(read.GetLayerName(), written.GetLayerName());
  EXPECT_EQ(read.GetColor(), written.GetColor());
  EXPECT_EQ(read.GetWidth(), written.GetWidth());
  EXPECT_EQ(read.GetLineType(), written.GetLineType());
  EXPECT_EQ(read.GetLineTypeName(), written.GetLineTypeName());
  EXPECT_EQ(read.GetStoredValue(), written.GetStoredValue());
  EXPECT_EQ(read.GetRecordVersion(), written.GetRecordVersion());
  EXPECT_EQ(read.GetStoredInt(), written.GetStoredInt());
  EXPECT_EQ(read.Vertices(), written.Vertices());
  // Extended data is stored from file version 4 on.
  EXPECT_EQ(DescribeXData(read), fileVersion >= 4 ? DescribeXData(written) : QStringList());
}

// The frames of a framed list; checks that they cover the bytes exactly.
struct Frame {
  // A frame is one byte of type, four bytes of little-endian size and then that many bytes of
  // record. Type 2 with the record "xyz" therefore takes 1 + 4 + 3 = 8 bytes.
  int type;
  qint32 size;
  QByteArray record;
};

// Walks a complete list as the writer stores it. The sizes are followed without a range check, so
// a list damaged on purpose must not be passed in.
std::vector<Frame> ParseFrames(const QByteArray& bytes) {
  std::vector<Frame> frames;
  // The first frame follows the four bytes of the count.
  qsizetype pos = 4;
  const qint32 count = qFromLittleEndian<qint32>(bytes.constData());
  for (qint32 i = 0; i < count; ++i) {
    Frame frame;
    // The cast to an unsigned byte keeps codes above 127 from turning negative.
    frame.type = quint8(bytes[pos]);
    frame.size = qFromLittleEndian<qint32>(bytes.constData() + pos + 1);
    frame.record = bytes.mid(pos + 5, frame.size);
    pos += 5 + frame.size;
    frames.push_back(frame);
  }
  // Ending exactly at the last byte proves both the count and each size, since an error in either
  // leaves the position short of the end or beyond it.
  EXPECT_EQ(pos, bytes.size()) << "the frames do not cover the list";
  return frames;
}

// A framed list put together by hand.
class ListBytes {
public:
  ListBytes& Add(int type, const QByteArray& record) { return Add(type, qint32(record.size()), record); }
  // The size is written as given, even where it disagrees with the bytes that follow. The damaged
  // lists use this to claim -1; the overload above states the true length.
  ListBytes& Add(int type, qint32 size, const QByteArray& bytes) {
    m_body.append(char(quint8(type)));
    m_body.append(LittleEndian(size));
    m_body.append(bytes);
    ++m_count;
    return *this;
  }
  QByteArray Bytes() const { return Bytes(m_count); }
  // The count can likewise be made to disagree with the records added, as in Bytes(-1). The body
  // is left alone, so one object can give several lists.
  QByteArray Bytes(qint32 count) const { return LittleEndian(count) + m_body; }

  static QByteArray LittleEndian(qint32 value) {
    char bytes[4];
    qToLittleEndian(value, bytes);
    return QByteArray(bytes, 4);
  }

private:
  QByteArray m_body;
  qint32 m_count = 0;
};

QByteArray StoreList(CDrawObjectArray& objects, int fileVersion) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  CArchive ar(&buffer, CArchive::store);
  objects.SerializeObjects(ar, fileVersion);
  // The archive is closed before the bytes are handed back, so nothing it still holds is missing
  // from them.
  ar.Close();
  return bytes;
}

// Names the drawing's layers 1 and 2 and sets its linetypes, in their order.
void SetUpNames(CLayerTable& layers, CLinetypeMgr& linetypes, const QStringList& linetypeNames) {
  layers.SetLayerName(1, QStringLiteral("Walls"));
  layers.SetLayerName(2, QStringLiteral("Doors"));
  // A linetype's number is its place in this list. With CONTINUOUS, DASHED, HIDDEN the number 1
  // means DASHED; in another order the same number means another linetype, which the long-list
  // test uses.
  std::vector<LinetypeFileLine> records(size_t(linetypeNames.size()));
  for (qsizetype i = 0; i < linetypeNames.size(); ++i)
    records[size_t(i)].Name = linetypeNames[i];
  linetypes.SetRecords(records);
}

class ObjectListTest : public ::testing::Test {
protected:
  ObjectListTest() {
    SetUpNames(m_context.Layers(), m_context.Linetypes(),
               {QStringLiteral("CONTINUOUS"), QStringLiteral("DASHED"), QStringLiteral("HIDDEN")});
  }
  // The layer limit is shared by the whole program and loading can raise it, so the value found at
  // the start is put back for the tests that follow.
  ~ObjectListTest() override { tv::SetMaxLayerCount(m_layerLimit); }

  // A line with every field of its record set, differing per index, and all
  // four kinds of extended data.
  std::unique_ptr<CDrawObject> MakeLine(int index, bool withXData = true) {
    auto line = std::make_unique<CLine>();
    line->AddVertex(CFPoint(index * 1.5, -0.1 * index));
    // 1/3 has no exact binary form and the other coordinate is large, so a loss of precision on
    // the way to the file would change the vertex.
    line->AddVertex(CFPoint(1e6 + index, 1.0 / 3.0));
    line->SetLayer(index % 3);
    line->SetColor(index == 0 ? kColorByLayer : COLORREF(0x00203040 + index));
    // The width doubles as the line's mark. Tests read it back to see which lines survived: width
    // 3 is the line of index 2.
    line->SetWidth(index + 1);
    line->SetLineType(index % 3);
    line->SetStoredValue(2.5 * index - 1.0);
    line->SetStoredInt(100 + index);
    line->SetRecordVersion(index);
    if (withXData) {
      line->SetXDataDouble(QStringLiteral("3D0"), 0, 12.25 + index);
      line->SetXDataString(QStringLiteral("DESC"), 0, QStringLiteral("Kerb \u00e9dge %1").arg(index));
      line->SetXDataInt(QStringLiteral("DRAW_ORDER"), 0, index);
      // The zero byte and the 0xFF show that a blob is stored by its length and neither ends at a
      // zero nor changes in a text conversion.
      const char blob[] = {1, 0, char(0xFF), 7};
      line->SetXDataBlob(QStringLiteral("BearingVars"), 0, blob, int(sizeof blob));
    }
    return line;
  }

  CDrawObjectArray MakeLines(int count) {
    CDrawObjectArray lines;
    for (int i = 0; i < count; ++i)
      lines.Add(MakeLine(i));
    return lines;
  }

  static QByteArray Store(CDrawObjectArray& objects, int fileVersion) { return StoreList(objects, fileVersion); }

  // Reads into the array; answers the list's exception when it raised one.
  // The list's notes for the user are in m_notes.
  std::optional<CObjectListException> Load(const QByteArray& bytes, int fileVersion, CDrawObjectArray& into) {
    m_context.Document().SetFileVersion(fileVersion);
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    CArchive ar(&buffer, CArchive::load);
    // Collects the notes raised while it exists, so it has to be there before the reading starts.
    const ObjectListNotes notes;
    // Runs on each way out, including an exception that is not caught below. It is declared after
    // the notes and is therefore destroyed before them, while they can still be copied.
    const auto keep = qScopeGuard([&] {
      m_notes.clear();
      for (const FileMessage& note : notes.Get())
        m_notes << note.text;
    });
    // The objects read before an exception stay in the array, so a caller can check both the fault
    // and what was saved from the list.
    try {
      into.SerializeObjects(ar, fileVersion);
    } catch (const CObjectListException& e) {
      return e;
    }
    return std::nullopt;
  }

  // The stored record of a line without extended data.
  QByteArray PlainRecord(int index) {
    std::unique_ptr<CDrawObject> line = MakeLine(index, false);
    CDrawObjectArray one(std::move(line));
    // The line is stored in a list of its own and its record is cut out of the frame. The form is
    // that of version 11, so the record fits lists that are read as version 11.
    return ParseFrames(Store(one, 11)).at(0).record;
  }

  TestDrawObjectContext m_context;
  ScopedDrawObjectContext m_contextScope{m_context};
  tv::ScriptedMessageBoxService m_boxes;
  tv::MessageBoxServiceScope m_boxScope{m_boxes};
  // Taken while the fixture is built, before a test can change the limit; the destructor restores
  // it.
  int m_layerLimit = tv::MaxLayerCount();
  QStringList m_notes;
};

TEST_F(ObjectListTest, LinesRoundTripInEveryFileVersion) {
  // The range spans the unframed form, below kFirstFramedListVersion, and the framed one. The
  // frame checks further down apply to the latter alone.
  for (int version = 1; version <= 11; ++version) {
    SCOPED_TRACE(testing::Message() << "file version " << version);
    CDrawObjectArray lines = MakeLines(3);
    // Names and every kind of extended data are really there to be compared.
    ASSERT_EQ(lines[1]->GetLayerName(), QStringLiteral("Walls"));
    ASSERT_EQ(lines[1]->GetLineTypeName(), QStringLiteral("DASHED"));
    ASSERT_EQ(DescribeXData(*lines[1]).size(), 4);
    const QByteArray bytes = Store(lines, version);
    EXPECT_EQ(lines.GetStoredCount(), 3);

    if (version >= kFirstFramedListVersion) {
      const std::vector<Frame> frames = ParseFrames(bytes);
      ASSERT_EQ(frames.size(), 3u);
      for (size_t i = 0; i < frames.size(); ++i) {
        EXPECT_EQ(frames[i].type, EntityType::kLine);
        // The size stands ahead of its record, so the measured size must agree with the bytes
        // really written. A difference would send a reader to the wrong place for the next frame.
        EXPECT_EQ(frames[i].size, CDrawObjectPtrArray::MeasureRecord(*lines[qsizetype(i)], version));
      }
    }

    CDrawObjectArray read;
    const auto fault = Load(bytes, version, read);
    ASSERT_FALSE(fault) << fault->GetDetails().toStdString();
    EXPECT_EQ(read.GetStoredCount(), 3);
    ASSERT_EQ(read.GetSize(), 3);
    for (qsizetype i = 0; i < read.GetSize(); ++i)
      ExpectSameObject(*lines[i], *read[i], version);

    // A second reading appends behind the first.
    EXPECT_FALSE(Load(bytes, version, read));
    // Loading adds to the array without clearing it: 3 objects and 3 more make 6.
    EXPECT_EQ(read.GetSize(), 6);
  }
  EXPECT_TRUE(m_boxes.Shown().empty());
}

// The kinds a reader learns of: a framed list says which codes its records
// carried (a reference among them, even one that could not be read), an
// unframed one may have held anything.
TEST_F(ObjectListTest, FramedListsTellTheKindsTheyHeld) {
  CDrawObjectArray three = MakeLines(3);
  const QByteArray lines = Store(three, 11);
  const QByteArray unframed = Store(three, 1);
  // The reference has a single byte as its record, far too little to read. Its type byte still
  // counts, so the list must be reported as one that may hold a reference.
  const QByteArray reference = ListBytes().Add(2, PlainRecord(0)).Add(EntityType::kExternalReference, "x").Bytes();
  const struct {
    const char* what;
    QByteArray bytes;
    int version;
    bool line, circle, xref;
  } cases[] = {
      {"lines", lines, 11, true, false, false},
      {"empty", ListBytes().Bytes(), 11, false, false, false},
      {"a reference that does not read", reference, 11, true, false, true},
      {"unframed", unframed, 1, true, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Made anew for each case and before the load, since it learns from the lists read while it
    // exists.
    const ObjectListKinds kinds;
    CDrawObjectArray read;
    // The outcome is ignored on purpose: the damaged reference raises a fault, but the kinds are
    // what this test is about.
    Load(c.bytes, c.version, read);
    EXPECT_EQ(kinds.MayHold(EntityType::kLine), c.line);
    EXPECT_EQ(kinds.MayHold(EntityType::kCircle), c.circle);
    EXPECT_EQ(kinds.MayHold(EntityType::kExternalReference), c.xref);
  }
}

TEST_F(ObjectListTest, EmptyListIsTheCountAlone) {
  CDrawObjectArray none;
  const QByteArray bytes = Store(none, 11);
  EXPECT_EQ(bytes, ListBytes::LittleEndian(0));
  CDrawObjectArray read;
  EXPECT_FALSE(Load(bytes, 11, read));
  EXPECT_TRUE(read.IsEmpty());
}

TEST_F(ObjectListTest, DamagedListsKeepEveryGoodObjectAndReportTheRest) {
  const QByteArray r0 = PlainRecord(0);
  const QByteArray r1 = PlainRecord(1);
  const QByteArray r2 = PlainRecord(2);
  // The last field of a record without extended data is its flag 0.
  QByteArray unknownKind = r1.left(r1.size() - 4);
  // Three numbers of four bytes replace the one that was cut off, so the record grows by 8 bytes.
  // ListBytes measures the longer record, which leaves the unknown kind as the only damage, not a
  // wrong size.
  unknownKind += ListBytes::LittleEndian(1) + ListBytes::LittleEndian(1) + ListBytes::LittleEndian(9);

  struct Case {
    const char* name;
    QByteArray bytes;
    std::vector<int> widthsRead;  // MakeLine gives line i the width i + 1
    qint64 faultRecord;           // -1: the list itself
    bool stopped;
  };
  // Damage within a frame whose size is usable costs one record: the reader goes on at the next
  // frame and widths 1 and 3 remain. A negative size or a cut leaves no next frame to find, so the
  // list stops with what came before. A false count is refused before any record is read, with
  // fault record -1.
  const Case cases[] = {
      {"record reads less than its size", ListBytes().Add(2, r0).Add(2, r1 + "xyz").Add(2, r2).Bytes(), {1, 3}, 1,
       false},
      {"record reads more than its size", ListBytes().Add(2, r0).Add(2, r1.left(r1.size() - 4)).Add(2, r2).Bytes(),
       {1, 3}, 1, false},
      {"unknown extended-data kind", ListBytes().Add(2, r0).Add(2, unknownKind).Add(2, r2).Bytes(), {1, 3}, 1, false},
      {"known code without a class yet", ListBytes().Add(2, r0).Add(9, r1).Add(2, r2).Bytes(), {1, 3}, 1, false},
      {"negative record size", ListBytes().Add(2, r0).Add(2, -1, r1).Add(2, r2).Bytes(), {1}, 1, true},
      {"list cut inside a record", ListBytes().Add(2, r0).Add(2, r1).Add(2, r2).Bytes().chopped(10), {1, 2}, 2, true},
      {"negative count", ListBytes().Add(2, r0).Bytes(-1), {}, -1, true},
      {"count beyond the input", ListBytes().Add(2, r0).Bytes(std::numeric_limits<qint32>::max()), {}, -1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CDrawObjectArray read;
    const auto fault = Load(c.bytes, 11, read);
    ASSERT_TRUE(fault) << "the damage went unreported";
    EXPECT_EQ(fault->GetErrorMessage(), QStringLiteral("Error loading file."));
    // One damaged spot must give one fault, with no further faults following from it.
    ASSERT_EQ(fault->GetFaultCount(), 1);
    EXPECT_EQ(fault->GetFaults()[0].record, c.faultRecord) << fault->GetDetails().toStdString();
    EXPECT_EQ(fault->IsStopped(), c.stopped);
    std::vector<int> widths;
    for (const auto& object : read)
      widths.push_back(object->GetWidth());
    EXPECT_EQ(widths, c.widthsRead);
  }
}

TEST_F(ObjectListTest, UnknownCodesAreSkippedByTheirSizeOrStopTheList) {
  const QByteArray record = PlainRecord(0);
  {
    SCOPED_TRACE("codes 25 and 0 with a size are passed over");
    CDrawObjectArray read;
    // Both unknown codes state a size of 10, so the line behind them is still found. They end up
    // in a note and not in a fault, since nothing in the list is broken.
    const QByteArray bytes =
        ListBytes().Add(2, record).Add(25, QByteArray(10, 'x')).Add(0, QByteArray(10, 'y')).Add(2, record).Bytes();
    EXPECT_FALSE(Load(bytes, 11, read));
    EXPECT_EQ(read.GetSize(), 2);
    EXPECT_EQ(m_notes, QStringList{QStringLiteral("2 Objects of unknown type skipped")});
    EXPECT_TRUE(m_boxes.Shown().empty());
  }
  {
    SCOPED_TRACE("an empty record of an unknown code ends the list");
    ListBytes list;
    // Record 3 has code 0 and size 0. The three lines ahead of it are kept and the three good ones
    // behind it are not read, hence "3 of 7" below.
    for (int i = 0; i < 7; ++i)
      list.Add(i == 3 ? 0 : 2, i == 3 ? QByteArray() : record);
    CDrawObjectArray read;
    const auto fault = Load(list.Bytes(), 11, read);
    ASSERT_TRUE(fault);
    EXPECT_TRUE(fault->IsStopped());
    EXPECT_EQ(read.GetSize(), 3);
    // The load that fails with the list tells the user; the list only says why.
    ASSERT_EQ(fault->GetFaults().size(), 1u);
    EXPECT_EQ(fault->GetFaults()[0].reason, QStringLiteral("Load aborted after 3 of 7 objects read"));
    EXPECT_EQ(fault->GetFaults()[0].record, 3);
    EXPECT_TRUE(m_notes.isEmpty());
    EXPECT_TRUE(m_boxes.Shown().empty());
  }
}

// Dropped objects are counted for the load's result; the list shows nothing.
TEST_F(ObjectListTest, LinesWithANaNVertexAreDroppedAndCounted) {
  CDrawObjectArray lines = MakeLines(4);
  // One line has the bad value in y of its second vertex, the other in x of its first, so either
  // coordinate of either vertex is enough to drop a line. Widths 2 and 4 go, 1 and 3 stay.
  lines[1]->SetVertex(1, CFPoint(4.0, std::nan("")));
  lines[3]->SetVertex(0, CFPoint(std::nan(""), 1.0));
  CDrawObjectArray read;
  EXPECT_FALSE(Load(Store(lines, 11), 11, read));
  ASSERT_EQ(read.GetSize(), 2);
  EXPECT_EQ(read[0]->GetWidth(), 1);
  EXPECT_EQ(read[1]->GetWidth(), 3);
  EXPECT_EQ(m_notes, QStringList{QStringLiteral("2 Objects with invalid coordinates dropped")});
  EXPECT_TRUE(m_boxes.Shown().empty());
}

TEST_F(ObjectListTest, LayersPastTheLimitRaiseItAndLayersPastTheTableMoveTo999) {
  struct Case {
    const char* name;
    std::vector<int> layers;
    int limit;
    QStringList messages;
    std::vector<int> layersRead;
  };
  // The new limit is a multiple of 1024 above the highest usable layer: layer 3000 gives 3 * 1024
  // = 3072, with one message although 1500 is past 1024 too. Layer 5119 is the last that fits and
  // takes the limit to 5120. Layer 5120 itself moves to 999 and leaves the limit as it was.
  const Case cases[] = {
      {"raised and moved",
       {10, 1500, 6000, 3000},
       3072,
       {"Maximum Layers increased to < 3072 >", "1 Objects on out of range layers moved to layer 999"},
       {10, 1500, 999, 3000}},
      {"last layer of the table", {5119}, 5120, {"Maximum Layers increased to < 5120 >"}, {5119}},
      {"first layer past the table", {5120}, 1024, {"1 Objects on out of range layers moved to layer 999"}, {999}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from the same limit, because the case before may have raised it.
    tv::SetMaxLayerCount(1024);
    m_boxes.ClearShown();
    CDrawObjectArray lines;
    for (int layer : c.layers) {
      std::unique_ptr<CDrawObject> line = MakeLine(0, false);
      line->SetLayer(layer);
      lines.Add(std::move(line));
    }
    CDrawObjectArray read;
    EXPECT_FALSE(Load(Store(lines, 11), 11, read));
    // Noted for the reader's result, never shown by the list.
    EXPECT_EQ(m_notes, c.messages);
    EXPECT_TRUE(m_boxes.Shown().empty());
    EXPECT_EQ(tv::MaxLayerCount(), c.limit);
    std::vector<int> layers;
    for (const auto& object : read)
      layers.push_back(object->GetLayer());
    EXPECT_EQ(layers, c.layersRead);
  }
}

TEST_F(ObjectListTest, TextTablesAreNeverWrittenAndOldFormsLeaveRasterImagesAndOleObjectsOut) {
  CDrawObjectArray objects;
  objects.Add(MakeLine(0));
  objects.Add(std::make_unique<CTextTable>());
  objects.Add(std::make_unique<CCodedObject>(18));
  // An OLE object's item has no size of its own in the old form.
  objects.Add(std::make_unique<CCodedObject>(21));
  objects.Add(MakeLine(1));

  std::vector<int> types;
  // The parser also checks the stored count against the frames, so the text table must be missing
  // from the count as well as from the records.
  for (const Frame& frame : ParseFrames(Store(objects, 11)))
    types.push_back(frame.type);
  EXPECT_EQ(types, (std::vector<int>{2, 18, 21, 2}));
  EXPECT_EQ(objects.GetStoredCount(), 4);

  const QByteArray oldForm = Store(objects, 1);
  // The count belongs to the latest store: it was 4 for the framed list and is 2 now, as codes 18
  // and 21 are left out along with the text table.
  EXPECT_EQ(objects.GetStoredCount(), 2);
  CDrawObjectArray read;
  EXPECT_FALSE(Load(oldForm, 1, read));
  ASSERT_EQ(read.GetSize(), 2);
  EXPECT_EQ(read[0]->GetTypeCode(), EntityType::kLine);
  EXPECT_EQ(read[1]->GetTypeCode(), EntityType::kLine);
}

TEST_F(ObjectListTest, OldFormListsCreateOnlyDrawingEntities) {
  CPlainHelper helper;
  CForeignEntity foreign;
  // The casts give both objects the common type that the list in braces needs.
  for (CObject* stranger : {static_cast<CObject*>(&helper), static_cast<CObject*>(&foreign)}) {
    SCOPED_TRACE(stranger->GetRuntimeClass()->m_className);
    CDrawObjectArray lines = MakeLines(1);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    CArchive ar(&buffer, CArchive::store);
    // The list is written through the archive directly, since a drawing object array could not
    // take a class that is no drawing object. The line comes first to show that what precedes the
    // stranger is kept.
    CObject* objects[] = {lines[0], stranger};
    ar.WriteObjectArray(objects);
    ar.Close();

    CDrawObjectArray read;
    const auto fault = Load(bytes, 1, read);
    ASSERT_TRUE(fault);
    // An unframed list has no record sizes, so there is no stepping over an object that was
    // refused; the list ends there.
    EXPECT_TRUE(fault->IsStopped());
    ASSERT_EQ(read.GetSize(), 1);
    EXPECT_EQ(read[0]->GetTypeCode(), EntityType::kLine);
  }
}

TEST_F(ObjectListTest, BorrowedArraysWriteButNeverRead) {
  CDrawObjectArray lines = MakeLines(2);
  // The lines are borrowed in reverse order, so the width 2 expected first after reading shows
  // that the array's own order is written.
  CDrawObjectPtrArray borrowed(lines[1]);
  borrowed.Add(lines[0]);
  QByteArray bytes;
  {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    CArchive ar(&buffer, CArchive::store);
    borrowed.SerializeObjects(ar, 11);
    ar.Close();
  }
  CDrawObjectArray read;
  EXPECT_FALSE(Load(bytes, 11, read));
  ASSERT_EQ(read.GetSize(), 2);
  EXPECT_EQ(read[0]->GetWidth(), 2);

  QBuffer input(&bytes);
  input.open(QIODevice::ReadOnly);
  CArchive ar(&input, CArchive::load);
  // The array holds borrowed pointers and would leave objects created by a read without an owner,
  // so reading is refused. The size checked next shows that the refusal leaves the array as it
  // was.
  EXPECT_THROW(borrowed.SerializeObjects(ar, 11), CInvalidArgException);
  EXPECT_EQ(borrowed.GetSize(), 2);
}

TEST_F(ObjectListTest, LoadProgressCountsTheObjectsOfTheList) {
  ProgressDocument document;
  m_context.SetCurrentDocument(&document);
  CDrawObjectArray lines = MakeLines(4);
  const QByteArray bytes = Store(lines, 11);
  CDrawObjectArray read;
  EXPECT_FALSE(Load(bytes, 11, read));
  // The document is a local that goes before the fixture's context does, so the context must be
  // pointed back at its own document first.
  m_context.SetCurrentDocument(&m_context.Document());
  EXPECT_EQ(document.m_steps, 4);
  EXPECT_EQ(document.m_lastTotal, 4);
}

// What a read of a list leaves behind, to set a read from memory beside a
// read from a device.
struct ListReadOutcome {
  // Storing the objects again turns the comparison of two reads into a comparison of bytes, which
  // covers each stored field at once.
  QByteArray objects;  // the objects read, stored again
  QString faults;
  bool stopped = false;
  QStringList notes;
  QStringList messages;
  QStringList layerNames;
  int layerLimit = 0;
  int progress = 0;
};

// Reads the list in a drawing of its own: layers 1 and 2 named "Walls" and
// "Doors", the linetypes in another order than the writer's.
ListReadOutcome ReadListInFreshDrawing(const QByteArray& bytes, bool fromMemory) {
  // Context, document and tables are created for this one read, so names added by the device read
  // cannot affect the read from memory.
  TestDrawObjectContext context;
  const ScopedDrawObjectContext scope(context);
  ProgressDocument document;
  context.SetCurrentDocument(&document);
  // DASHED is number 1 for the writer and 2 here. A read that kept the number instead of looking
  // up the name would give the lines the wrong linetype.
  SetUpNames(document.GetLayerTable(), context.Linetypes(),
             {QStringLiteral("CONTINUOUS"), QStringLiteral("HIDDEN"), QStringLiteral("DASHED")});
  // The limit outlives the drawing, so it is reset here; otherwise the second read would find it
  // raised already and note nothing.
  tv::SetMaxLayerCount(1024);

  ListReadOutcome outcome;
  CDrawObjectArray read;
  {
    const ObjectListNotes notes;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    // The two ways of reading use different constructors, so the archive is built in place once
    // the choice is made. The one from memory looks straight at the caller's bytes, which must
    // outlive it.
    std::optional<CArchive> ar;
    if (fromMemory)
      ar.emplace(QByteArrayView(bytes));
    else
      ar.emplace(&buffer, CArchive::load);
    try {
      read.SerializeObjects(*ar, 11);
    } catch (const CObjectListException& e) {
      outcome.faults = e.GetDetails();
      outcome.stopped = e.IsStopped();
    }
    for (const FileMessage& note : notes.Get())
      outcome.notes << note.text;
  }
  // Done while this drawing is still current, so the objects are written with the names of the
  // tables they were read into.
  outcome.objects = StoreList(read, 11);
  outcome.messages = document.IncomingMessages();
  for (int layer = 0; layer < 10; ++layer) {
    QString name;
    document.GetLayerTable().GetLayerName(layer, name);
    outcome.layerNames << name;
  }
  outcome.layerLimit = tv::MaxLayerCount();
  outcome.progress = document.m_steps;
  // The document was created after the context and is destroyed before it, so the context must not
  // keep pointing at it.
  context.SetCurrentDocument(&context.Document());
  return outcome;
}

// A long list read straight from memory, its plain records on several
// threads, comes out as the same list read record by record from a device:
// objects, names reconciled in the list's order, faults, notes and messages.
TEST_F(ObjectListTest, LongListsReadFromMemoryComeOutAsReadFromADevice) {
  constexpr int kCount = 20000;
  QByteArray stored;
  {
    // Written where layer 5 has the name of the reader's layer 1 and layer 7
    // a name the reader's table lacks.
    TestDrawObjectContext writer;
    const ScopedDrawObjectContext scope(writer);
    SetUpNames(writer.Layers(), writer.Linetypes(),
               {QStringLiteral("CONTINUOUS"), QStringLiteral("DASHED"), QStringLiteral("HIDDEN")});
    writer.Layers().SetLayerName(5, QStringLiteral("Walls"));
    writer.Layers().SetLayerName(7, QStringLiteral("Kerbs"));
    CDrawObjectArray lines;
    for (int i = 0; i < kCount; ++i) {
      std::unique_ptr<CDrawObject> line = MakeLine(i, i % 97 == 0);
      if (i % 5000 == 100)
        line->SetLayer(5);
      // Ten neighbouring lines share the name the reader lacks, so it is needed several times in a
      // row but must be added once.
      if (i >= 3000 && i < 3010)
        line->SetLayer(7);
      if (i == 11000)
        line->SetVertex(1, CFPoint(4.0, std::nan("")));
      if (i == 13000)
        line->SetLayer(6000);
      if (i == 15000)
        line->SetLayer(3000);
      lines.Add(std::move(line));
    }
    stored = Store(lines, 11);
  }
  // The good list is taken apart so that single records can be damaged without disturbing the
  // others.
  const std::vector<Frame> frames = ParseFrames(stored);
  ListBytes list;
  for (int i = 0; i < kCount; ++i) {
    // The damage is spread out, so good records lie before, between and after it. The record of
    // code 25 is an extra one, which makes 20001 records out of 20000 lines.
    if (i == 5000)
      list.Add(2, frames[size_t(i)].record + "xyz");  // reads less than its size
    else if (i == 9000)
      list.Add(9, frames[size_t(i)].record);  // a known code without a class
    else
      list.Add(frames[size_t(i)].type, frames[size_t(i)].record);
    if (i == 7000)
      list.Add(25, QByteArray(10, 'x'));  // a code this program does not know
  }
  const QByteArray whole = list.Bytes();
  // Stopped by a negative size at record 100, the rest of the bytes there.
  ListBytes early;
  // The size is false for record 100 alone and the remaining records still follow, so the count is
  // plausible for the bytes at hand and the stop comes from that one size.
  for (int i = 0; i < kCount; ++i)
    early.Add(2, i == 100 ? -1 : frames[size_t(i)].record.size(), frames[size_t(i)].record);
  struct Case {
    const char* name;
    QByteArray bytes;
    bool stopped;
    int faults;
    int objects;
  };
  const Case cases[] = {{"whole", whole, false, 2, kCount - 3},
                        {"cut inside its last record", whole.chopped(10), true, 3, kCount - 4},
                        {"stopped long before its count", early.Bytes(), true, 1, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ListReadOutcome device = ReadListInFreshDrawing(c.bytes, false);
    const ListReadOutcome memory = ReadListInFreshDrawing(c.bytes, true);
    // The list is what it was meant to be.
    EXPECT_EQ(device.stopped, c.stopped);
    // The details name an object once for each fault, so counting that word counts the faults.
    EXPECT_EQ(device.faults.count(QStringLiteral("object ")), c.faults) << device.faults.toStdString();
    EXPECT_EQ(ParseFrames(device.objects).size(), size_t(c.objects));
    // The list stopped at record 100 never reaches the records that cause these notes and names,
    // so they are expected of the longer ones alone.
    if (c.objects > 100) {
      EXPECT_TRUE(device.notes.contains(QStringLiteral("1 Objects of unknown type skipped")));
      EXPECT_TRUE(device.notes.contains(QStringLiteral("1 Objects with invalid coordinates dropped")));
      EXPECT_TRUE(device.notes.contains(QStringLiteral("1 Objects on out of range layers moved to layer 999")));
      EXPECT_EQ(device.layerLimit, 3072);
      EXPECT_EQ(device.layerNames.at(7), QStringLiteral("Kerbs"));
      EXPECT_EQ(device.messages.size(), 1);
    }

    EXPECT_EQ(memory.faults, device.faults);
    EXPECT_EQ(memory.stopped, device.stopped);
    EXPECT_EQ(memory.notes, device.notes);
    EXPECT_EQ(memory.messages, device.messages);
    EXPECT_EQ(memory.layerNames, device.layerNames);
    EXPECT_EQ(memory.layerLimit, device.layerLimit);
    EXPECT_EQ(memory.progress, device.progress);
    EXPECT_EQ(memory.objects.size(), device.objects.size());
    // Compared as a plain truth value, so that a failure does not print the whole of two very long
    // byte arrays.
    EXPECT_TRUE(memory.objects == device.objects) << "the objects read differ";
  }
}

TEST(CreateDrawObjectTest, MakesTheLineAndRefusesOtherCodes) {
  TestDrawObjectContext context;
  ScopedDrawObjectContext scope(context);
  const std::unique_ptr<CDrawObject> line = CreateDrawObject(EntityType::kLine);
  ASSERT_TRUE(line);
  EXPECT_EQ(line->GetTypeCode(), EntityType::kLine);
  // A new line has no vertices; MakeLine adds both of its own, and a reader has to fill them in
  // too.
  EXPECT_EQ(line->GetVertexCount(), 0);
  // 25, the text table, is never stored; the code after the kind table has no kind.
  for (int code : {-1, 0, 25, kLastKindCode + 1, 255})
    EXPECT_FALSE(IsKnownTypeCode(code)) << code;
  // These are the two ends of the known codes below 25: 1 is the neighbour of the unused 0 and 24
  // that of the text table.
  for (int code : {1, 24})
    EXPECT_TRUE(IsKnownTypeCode(code)) << code;
  // A code that cannot be stored gives a null pointer and no exception, so a caller has to check
  // the result.
  for (int code : {0, 25})
    EXPECT_FALSE(CreateDrawObject(code)) << code;
}

}  // namespace
