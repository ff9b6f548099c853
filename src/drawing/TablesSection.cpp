// Writing and reading the TABLES section and its payloads.
#include "drawing/TablesSection.h"

#include "components/CComponentDefinition.h"
#include "drawing/DrawingTables.h"
#include "entities/CDrawObject.h"
#include "entities/CLayerTable.h"
#include "entities/CLinetypeMgr.h"
#include "entities/DrawObjectArray.h"
#include "entities/XDataMgr.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"
#include "platform/Windows1252.h"
#include "util/DistinctTexts.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <cmath>
#include <cstring>
#include <functional>
#include <algorithm>
#include <array>
#include <unordered_set>

namespace {

constexpr const char* kSectionTag = "TABLES";
// The position in this list is the table's place in the file: entry i must be the tag of enum
// value i, and ReadTableStart refuses a stored tag that differs from the entry at its position. A
// new table can only go at the end, since one put in the middle shifts the later tags and makes
// stored sections unreadable.
constexpr std::array<const char*, kTablesCount> kTableTags = {
    "LAYERS",  "GLOBALVARS", "LINETYPES", "CONFIG",   "NAMEDVIEWS", "ATBDEFS", "XDATAMGR", "HATCHVAULT",
    "XREFMGR", "VIEWTABS",   "SYMLT",     "VTASET",   "TABCFG",     "FONTVAULT", "COGOMGR", "BYLAYMGR"};
// These values index kTableTags and choose the case in TablePayload and ParseTable. The order also
// carries a dependency: viewTabs (9) comes before viewTabSettings (11), because the settings are
// stored into tabs that were read earlier.
enum Table { layers, globalVars, linetypes, config, namedViews, attributeDefs, xdata, hatchVault,
             xrefs, viewTabs, symbolicLinetypes, viewTabSettings, tabConfig, fontVault, cogo, byLayer };

// Layout of the 88 bytes: the name from 0, four little-endian doubles at 48, 56, 64 and 72, and a
// 32-bit flag at 80. The gaps at 33 to 47 and 84 to 87 are written as zeros and ignored on
// reading.
constexpr int kNamedViewSize = 88;
constexpr int kNamedViewNameSize = 33;
constexpr int kReservedTabValues = 4;
constexpr int kCogoRecordVersion = 1;
// Read in pieces, so a damaged size fails at the end of the input before it
// can allocate more than the input holds.
constexpr qint64 kReadChunk = 1 << 20;

// Used where the stored values contradict themselves; input that merely ends too soon is reported
// as endOfFile by the readers instead.
[[noreturn]] void ThrowDamagedTables() {
  throw CArchiveException(CArchiveException::generic);
}

// minElementSize is the fewest bytes one element can take in the file, so count times that size is
// a lower bound for what must still follow. For example, 1000 named views of 88 bytes need 88000
// more bytes. Checking before the caller's loop keeps a damaged count from driving it. The product
// is formed in 64 bits, where a 32-bit count cannot overflow it.
qint32 ReadCount(CArchive& ar, qint64 minElementSize) {
  qint32 count = 0;
  ar >> count;
  if (count < 0)
    ThrowDamagedTables();
  ar.CheckAvailable(quint64(count) * quint64(minElementSize));
  return count;
}

// Builds a payload in memory, because the section stores each table's size ahead of its bytes and
// the size is not known until the table has been written.
QByteArray Serialized(const std::function<void(CArchive&)>& write) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  CArchive ar(&buffer, CArchive::store);
  write(ar);
  // The archive is closed before bytes is returned, so that nothing it still buffers is missing
  // from the payload.
  ar.Close();
  return bytes;
}

// Reads a payload of a stored size from the section.
QByteArray ReadPayload(CArchive& ar, qint32 size) {
  if (size < 0)
    ThrowDamagedTables();
  ar.CheckAvailable(quint64(size));
  QByteArray bytes;
  qint64 done = 0;
  while (done < size) {
    // With the 1 MiB chunk a size of 2.5 MiB is read as 1, 1 and 0.5 MiB, and the array grows only
    // after the previous piece has really arrived.
    const qint64 piece = std::min<qint64>(kReadChunk, size - done);
    bytes.resize(done + piece);
    if (ar.Read(bytes.data() + done, piece) != piece)
      throw CArchiveException(CArchiveException::endOfFile);
    done += piece;
  }
  return bytes;
}

// Parses a payload with an archive of its own: a parser cannot read past it,
// and a payload it does not read to its end is damaged (a wrong size would
// otherwise hand the next table's bytes to the wrong reader unnoticed).
void ParsePayload(const QByteArray& payload, const std::function<void(CArchive&)>& parse) {
  QBuffer buffer;
  buffer.setData(payload);
  buffer.open(QIODevice::ReadOnly);
  CArchive ar(&buffer, CArchive::load);
  parse(ar);
  ar.Close();  // gives what it read ahead back to the buffer
  // A payload of 12 bytes of which the parser took 8 leaves the position at 8 and is refused. The
  // test has to follow Close, since before it the position may include bytes that were only read
  // ahead.
  if (buffer.pos() != payload.size())
    ThrowDamagedTables();
}

// A 32-bit length and then the raw bytes with no terminator, so embedded zeros survive; empty
// bytes are stored as the length 0 alone. ReadCountedBytes is the counterpart.
void WriteCountedBytes(CArchive& ar, const QByteArray& bytes) {
  ar << qint32(bytes.size());
  ar.Write(bytes.constData(), bytes.size());
}

QByteArray ReadCountedBytes(CArchive& ar) {
  qint32 length = 0;
  ar >> length;
  if (length < 0)
    ThrowDamagedTables();
  if (length == 0)
    return {};
  // Asked before the array is allocated, because the length comes straight from the file.
  ar.CheckAvailable(quint64(length));
  QByteArray bytes(length, '\0');
  if (ar.Read(bytes.data(), length) != length)
    throw CArchiveException(CArchiveException::endOfFile);
  return bytes;
}

// ---- Payloads

void WriteGlobals(CArchive& ar, const GlobalMacroVars& globals) {
  // Four counted lists in the fixed order integers, points, doubles, strings. They carry no marks
  // of their own, so ReadGlobals must take them in the same order.
  ar << qint32(globals.ints.size());
  for (const qint32 value : globals.ints)
    ar << value;
  ar << qint32(globals.points.size());
  // A point takes 24 bytes: eight zero bytes, then x and y. ReadGlobals reads the leading eight
  // and drops them.
  for (const CFPoint& p : globals.points)
    ar << qint64(0) << p.x << p.y;
  ar << qint32(globals.doubles.size());
  for (const double value : globals.doubles)
    ar << value;
  ar << qint32(globals.strings.size());
  for (const QByteArray& text : globals.strings)
    WriteCountedBytes(ar, text);
}

// Grows the list just far enough to hold index, filling the gap with default values, and never
// shortens it. Setting index 5 in a list of 3 makes it 6 long, with default values at 3 and 4.
template <class T>
void SetAt(std::vector<T>& list, qsizetype index, const T& value) {
  if (qsizetype(list.size()) <= index)
    list.resize(size_t(index) + 1);
  list[size_t(index)] = value;
}

// Lays the stored values over the ones already held instead of replacing the lists. With 10
// integers held and 4 stored, entries 0 to 3 change and 4 to 9 keep their values.
void ReadGlobals(CArchive& ar, GlobalMacroVars& globals) {
  qint32 count = ReadCount(ar, 4);
  for (qint32 i = 0; i < count; ++i) {
    qint32 value = 0;
    ar >> value;
    SetAt(globals.ints, i, value);
  }
  count = ReadCount(ar, 24);
  for (qint32 i = 0; i < count; ++i) {
    qint64 header = 0;
    CFPoint p;
    ar >> header >> p.x >> p.y;
    SetAt(globals.points, i, p);
  }
  count = ReadCount(ar, 8);
  for (qint32 i = 0; i < count; ++i) {
    double value = 0.0;
    ar >> value;
    SetAt(globals.doubles, i, value);
  }
  count = ReadCount(ar, 4);
  for (qint32 i = 0; i < count; ++i) {
    QByteArray text = ReadCountedBytes(ar);
    // An empty stored string leaves the held one at that index alone, whereas a stored number
    // replaces the held one even when it is zero.
    if (text.isEmpty())
      continue;
    while (globals.strings.size() <= i)
      globals.strings.append(QByteArray());
    globals.strings[i] = text;
  }
}

// Any flag at all makes a linetype symbolic. The answer decides where it travels: plain ones go
// into LINETYPES with their number, symbolic ones into SYMLT under their name.
bool IsSymbolic(const CLinetypeMgr& manager, int index) {
  return manager.GetLinetypeFlags(index) != 0;
}

// Every non-erased object of the layout and every definition member, in order.
void ForEachUsedObject(const TablesWriteInput& input, const std::function<void(CDrawObject&)>& visit) {
  if (input.objects) {
    for (const auto& object : *input.objects) {
      if (!object->IsErased())
        visit(*object);
    }
  }
  if (input.definitions) {
    for (const auto& definition : *input.definitions) {
      for (const auto& object : definition->Members())
        visit(*object);
    }
  }
}

// The linetypes the objects use, found in one walk over a million objects:
// the plain ones by number and the symbolic ones by name, each in the order
// of its first use.
struct LinetypeUses {
  std::vector<int> plain;
  QStringList symbolic;
};

// Each object is looked at twice, once by its linetype number and once by its linetype name, as
// either can bring in a linetype. Without a manager no plain ones are gathered, and every distinct
// non-empty name counts as symbolic.
LinetypeUses GatherLinetypeUses(const TablesWriteInput& input) {
  LinetypeUses uses;
  const CLinetypeMgr* manager = input.linetypes;
  // Sets beside the lists: a drawing may bring as many linetypes as objects.
  std::unordered_set<int> plainSeen;
  DistinctTexts symbolic;
  // Neighbours mostly share their linetype: what the last one used is no news.
  int lastIndex = -1;
  int lastHint = -1;
  QString lastName;
  ForEachUsedObject(input, [&](CDrawObject& object) {
    const int index = object.GetLineType();
    // The order of the tests matters: the index is validated before its flags are asked for, and
    // the insert comes last so that only plain indexes enter the set and each is appended once.
    if (manager && index != lastIndex && manager->IsValidIndex(index) && !IsSymbolic(*manager, index) &&
        plainSeen.insert(index).second)
      uses.plain.push_back(index);
    lastIndex = index;
    QString name = object.GetLineTypeName();
    // The shortcut needs the same index as well as the same name, because FindLinetype below is
    // given both and another index may lead it to another record.
    if (name.isEmpty() || (index == lastHint && name == lastName))
      return;
    lastHint = index;
    lastName = name;
    if (symbolic.Contains(name))
      return;
    int found = 0;
    // A name the manager does not find falls through and is kept, so that WriteSymbolicLinetypes
    // at least stores the name the object refers to.
    if (manager && manager->FindLinetype(name, index, found) && !IsSymbolic(*manager, found))
      return;  // a plain linetype by name travels in LINETYPES
    symbolic.Add(name);
  });
  uses.symbolic = symbolic.Texts();
  return uses;
}

void WriteUsedLinetypes(CArchive& ar, const TablesWriteInput& input, const std::vector<int>& used) {
  ar << qint32(used.size());
  for (int index : used) {
    // Input.linetypes needs no null test here: used stays empty without a manager, and its indexes
    // have passed IsValidIndex. The entry is written from a copy, as the same SerializeUsedEntry
    // also fills records when reading.
    LinetypeFileLine record = *input.linetypes->GetRecord(index);
    record.SerializeUsedEntry(ar, index);
  }
}

void WriteSymbolicLinetypes(CArchive& ar, const TablesWriteInput& input, const QStringList& names) {
  ar << qint32(names.size());
  for (const QString& name : names) {
    LinetypeFileLine record;
    int index = 0;
    if (input.linetypes && input.linetypes->FindLinetype(name, 0, index) && IsSymbolic(*input.linetypes, index)) {
      // The components are loaded before the record is copied; a copy taken first would miss what
      // the loading adds to it.
      input.linetypes->LoadSymbolComponents(index);
      record = *input.linetypes->GetRecord(index);
    }
    // Set for both outcomes: an unknown linetype is stored as a blank record with its name, and a
    // known one under the name as the object gives it.
    record.Name = name;
    record.SerializeSymbolicEntry(ar);
  }
}

QByteArray NamedViewRecord(const NamedView& view) {
  QByteArray record(kNamedViewSize, '\0');
  // Limited to 32 bytes, so that the last byte of the 33-byte field stays zero and ends the name.
  const QByteArray name = Windows1252::EncodeEscapedWithin(view.name, kNamedViewNameSize - 1);
  std::memcpy(record.data(), name.constData(), size_t(name.size()));
  qToLittleEndian(view.rect.left, record.data() + 48);
  qToLittleEndian(view.rect.top, record.data() + 56);
  qToLittleEndian(view.rect.right, record.data() + 64);
  qToLittleEndian(view.rect.bottom, record.data() + 72);
  qToLittleEndian<qint32>(view.holdsPoint, record.data() + 80);
  return record;
}

// A view's rectangle must be a place in the drawing: a damaged one would
// zoom the view to nowhere.
bool IsFiniteRect(const CFRect& rect) {
  return std::isfinite(rect.left) && std::isfinite(rect.top) && std::isfinite(rect.right) &&
         std::isfinite(rect.bottom);
}

void ReadNamedViews(CArchive& ar, DrawingTables& tables) {
  const qint32 count = ReadCount(ar, kNamedViewSize);
  char record[kNamedViewSize];
  for (qint32 i = 0; i < count; ++i) {
    if (ar.Read(record, kNamedViewSize) != kNamedViewSize)
      throw CArchiveException(CArchiveException::endOfFile);
    // The search for the end stops at 33 bytes, so a name field without a terminator does not run
    // on into the rest of the record.
    const qsizetype nameLength = qsizetype(qstrnlen(record, kNamedViewNameSize));
    // Records with an empty name or a first byte of 2 are passed over. They have been read in full
    // by then, so the next record starts in the right place, and their rectangle is not checked.
    if (nameLength == 0 || record[0] == 2)
      continue;
    NamedView view;
    view.name = Windows1252::DecodeEscaped(record, nameLength);
    view.rect.left = qFromLittleEndian<double>(record + 48);
    view.rect.top = qFromLittleEndian<double>(record + 56);
    view.rect.right = qFromLittleEndian<double>(record + 64);
    view.rect.bottom = qFromLittleEndian<double>(record + 72);
    if (!IsFiniteRect(view.rect))
      ThrowDamagedTables();
    view.holdsPoint = qFromLittleEndian<qint32>(record + 80);
    tables.SetNamedView(view);
  }
}

// The corners go out as left, bottom, right, top, that is minimum before maximum, which is how
// ReadViewTabs builds the rectangle again. Named views store left, top, right, bottom instead.
void WriteViewTabs(CArchive& ar, const std::vector<ViewTab>& tabs) {
  ar << qint32(tabs.size());
  for (const ViewTab& tab : tabs)
    ar << tab.name << tab.rect.left << tab.rect.bottom << tab.rect.right << tab.rect.top;
}

void ReadViewTabs(CArchive& ar, std::vector<ViewTab>& tabs) {
  // The least a tab can take is 33 bytes: one for the name's length and 32 for the four doubles.
  const qint32 count = ReadCount(ar, 1 + 32);
  for (qint32 i = 0; i < count; ++i) {
    ViewTab tab;
    CFPoint min;
    CFPoint max;
    ar >> tab.name >> min.x >> min.y >> max.x >> max.y;
    tab.rect = CFRect(min, max);
    if (!IsFiniteRect(tab.rect))
      ThrowDamagedTables();
    tabs.push_back(tab);
  }
}

// Settings are tied to their tabs by position only, without a name. Each takes 20 bytes, the
// setting and four zeros.
void WriteTabSettings(CArchive& ar, const std::vector<ViewTab>& tabs) {
  ar << qint32(tabs.size());
  for (const ViewTab& tab : tabs) {
    ar << qint32(tab.setting);
    for (int i = 0; i < kReservedTabValues; ++i)
      ar << qint32(0);
  }
}

void ReadTabSettings(CArchive& ar, std::vector<ViewTab>& tabs) {
  const qint32 count = ReadCount(ar, 4 * (1 + kReservedTabValues));
  for (qint32 i = 0; i < count; ++i) {
    qint32 values[1 + kReservedTabValues] = {};
    for (qint32& value : values)
      ar >> value;
    // Settings beyond the last tab are read, so that the payload comes out even, and then dropped.
    if (i < qint32(tabs.size()))
      tabs[size_t(i)].setting = values[0];
  }
}

void WriteTabConfig(CArchive& ar, const QStringList& names, const QStringList& configs) {
  for (int i = 0; i < 5; ++i)
    ar << qint32(0);
  // Names and configs are parallel lists. When their lengths differ no pairing can be relied on,
  // so 3 names with 2 configs are written as a count of 0.
  const qsizetype count = names.size() == configs.size() ? names.size() : 0;
  ar << qint32(count);
  for (qsizetype i = 0; i < count; ++i)
    ar << names[i] << configs[i];
}

// The five leading values are read only to get past them. The lists are cleared after the count
// has passed its check, so a bad count leaves them as they were.
void ReadTabConfig(CArchive& ar, QStringList& names, QStringList& configs) {
  qint32 reserved = 0;
  for (int i = 0; i < 5; ++i)
    ar >> reserved;
  const qint32 count = ReadCount(ar, 2);
  names.clear();
  configs.clear();
  for (qint32 i = 0; i < count; ++i) {
    QString name;
    QString text;
    ar >> name >> text;
    names.append(name);
    configs.append(text);
  }
}

void WriteFonts(CArchive& ar, const std::vector<FontVaultEntry>& fonts) {
  ar << qint32(fonts.size());
  for (const FontVaultEntry& font : fonts) {
    ar << font.name;
    WriteCountedBytes(ar, font.bytes);
  }
}

void ReadFonts(CArchive& ar, std::vector<FontVaultEntry>& fonts) {
  const qint32 count = ReadCount(ar, 1 + 4);
  for (qint32 i = 0; i < count; ++i) {
    FontVaultEntry font;
    ar >> font.name;
    font.bytes = ReadCountedBytes(ar);
    fonts.push_back(std::move(font));
  }
}

void WriteCogo(CArchive& ar, const std::vector<CogoRecord>& records) {
  ar << qint32(kCogoRecordVersion) << qint32(records.size());
  for (const CogoRecord& record : records) {
    ar << record.type;
    for (const QString& text : record.texts)
      ar << text;
    ar << record.value1 << record.value2 << record.value3 << record.value4;
  }
}

// With keep false the records are still parsed one by one, because ParsePayload demands that the
// payload be read to its end, but the list held by the drawing is not touched. Importing uses it
// this way.
void ReadCogo(CArchive& ar, std::vector<CogoRecord>& records, bool keep) {
  qint32 version = 0;
  ar >> version;
  // Nothing in the record layout tells versions apart, so a different number is refused rather
  // than read with the wrong fields.
  if (version != kCogoRecordVersion)
    ThrowDamagedTables();
  const qint32 count = ReadCount(ar, 4 + 12 + 4 + 4 + 8 + 8);
  if (keep)
    records.clear();
  for (qint32 i = 0; i < count; ++i) {
    CogoRecord record;
    ar >> record.type;
    for (QString& text : record.texts)
      ar >> text;
    ar >> record.value1 >> record.value2 >> record.value3 >> record.value4;
    if (keep)
      records.push_back(std::move(record));
  }
}

// What an empty attribute-definition list and reference manager serialise to: a table size of 0 would say the table is not there.
// The tables hold an empty list as no bytes, so they are written this way.
const QByteArray& EmptyListPayload(int table) {
  // Both payloads are built once, on the first call. HeldList compares against them byte for byte,
  // so a change here also changes which stored lists are recognised as empty.
  static const QByteArray kCount = Serialized([](CArchive& ar) { ar << qint32(0); });
  static const QByteArray kReferences =
      Serialized([](CArchive& ar) { ar << QStringLiteral("V1") << qint32(0); });
  return table == xrefs ? kReferences : kCount;
}

// For attribute definitions an empty list goes out as the four zero bytes of its count, and
// HeldList turns those four bytes back into no bytes.
QByteArray ListPayload(int table, const QByteArray& held) {
  return held.isEmpty() ? EmptyListPayload(table) : held;
}

// The reverse of ListPayload: an empty list read is held as no bytes, as in a
// new drawing, whether the file wrote its count or (older writers) nothing.
QByteArray HeldList(int table, const QByteArray& payload) {
  return payload == EmptyListPayload(table) ? QByteArray() : payload;
}

// Builds the payload of one table, partly from the drawing's tables and partly from the input the
// caller gathered. Each case has its counterpart in ParseTable, and the two must agree on the
// layout.
QByteArray TablePayload(int table, const DrawingTables& tables, const TablesWriteInput& input,
                        const LinetypeUses& linetypeUses) {
  switch (table) {
    case layers:
      return Serialized([&](CArchive& ar) { tables.layers->SerializeLayerNames(ar, false); });
    case globalVars:
      return Serialized([&](CArchive& ar) { WriteGlobals(ar, tables.globals); });
    case linetypes:
      return Serialized([&](CArchive& ar) { WriteUsedLinetypes(ar, input, linetypeUses.plain); });
    case config:
      // The settings are passed on as raw bytes without a count, since the table's own size
      // already gives their length.
      return input.settingsText;
    case namedViews:
      return Serialized([&](CArchive& ar) {
        ar << qint32(tables.namedViews.size());
        for (const NamedView& view : tables.namedViews) {
          const QByteArray record = NamedViewRecord(view);
          ar.Write(record.constData(), record.size());
        }
      });
    case attributeDefs:
      return ListPayload(table, tables.attributeDefs);
    case xdata:
      return Serialized([&](CArchive& ar) { tables.xdata->Serialize(ar); });
    case hatchVault:
      return Serialized([&](CArchive& ar) {
        // The count followed by the patterns has to match what CHatchPatternArray reads in
        // ParseTable.
        ar << qint32(input.hatchPatterns.size());
        for (CHatchPattern pattern : input.hatchPatterns)
          pattern.Serialize(ar);
      });
    case xrefs:
      // A clipboard copy carries an empty reference list, whatever references the drawing holds.
      return ListPayload(table, input.clipboardCopy ? QByteArray() : tables.xrefs);
    case viewTabs:
      return Serialized(
          [&](CArchive& ar) { WriteViewTabs(ar, input.viewTabs ? *input.viewTabs : tables.viewTabs); });
    case symbolicLinetypes:
      return Serialized([&](CArchive& ar) { WriteSymbolicLinetypes(ar, input, linetypeUses.symbolic); });
    case viewTabSettings:
      // Chosen in the same way as for VIEWTABS, so that setting i belongs to tab i of the list
      // written there.
      return Serialized(
          [&](CArchive& ar) { WriteTabSettings(ar, input.viewTabs ? *input.viewTabs : tables.viewTabs); });
    case tabConfig:
      return Serialized([&](CArchive& ar) { WriteTabConfig(ar, input.tabNames, input.tabConfigs); });
    case fontVault:
      return Serialized([&](CArchive& ar) { WriteFonts(ar, input.fonts); });
    case cogo:
      return Serialized([&](CArchive& ar) { WriteCogo(ar, tables.cogo); });
    case byLayer:
      return Serialized([&](CArchive& ar) { tables.layers->SerializeByLayerProps(ar, false); });
    default:
      return {};
  }
}

// Layers, variables, views, tabs and the like go straight into tables. Linetypes, settings, hatch
// patterns, tab configurations and fonts go into result, for the caller to apply;
// AddLoadedLinetypes does so for the linetypes.
void ParseTable(int table, const QByteArray& payload, DrawingTables& tables, TablesReadResult& result,
                const TablesReadOptions& options) {
  switch (table) {
    case layers:
      ParsePayload(payload, [&](CArchive& ar) { tables.layers->SerializeLayerNames(ar, !options.layerLoad); });
      break;
    case globalVars:
      ParsePayload(payload, [&](CArchive& ar) { ReadGlobals(ar, tables.globals); });
      break;
    case linetypes:
      ParsePayload(payload, [&](CArchive& ar) {
        const qint32 count = ReadCount(ar, 5 * 4);
        for (qint32 i = 0; i < count; ++i) {
          LinetypeFileLine record;
          // SerializeUsedEntry fills in the number the linetype had when it was stored;
          // AddLoadedLinetypes later decides by it.
          int index = 0;
          record.SerializeUsedEntry(ar, index);
          result.linetypes.emplace_back(index, std::move(record));
        }
      });
      break;
    case config:
      // ReadTablesSection does not come here for a table of size 0, so the flag tells stored
      // settings from none.
      result.hasSettings = true;
      result.settingsText = payload;
      break;
    case namedViews:
      ParsePayload(payload, [&](CArchive& ar) { ReadNamedViews(ar, tables); });
      break;
    case attributeDefs:
      tables.attributeDefs = HeldList(table, payload);
      break;
    case xdata:
      ParsePayload(payload, [&](CArchive& ar) {
        // The new manager is filled on the side and moved in afterwards, so an exception from its
        // Serialize leaves the old one in place.
        auto manager = std::make_unique<XDataMgr>();
        manager->Serialize(ar);
        tables.xdata = std::move(manager);
      });
      break;
    case hatchVault:
      // Older writers left the table empty.
      if (!payload.isEmpty()) {
        ParsePayload(payload, [&](CArchive& ar) {
          CHatchPatternArray vault;
          vault.Serialize(ar);
          result.hatchPatterns = vault.Patterns();
        });
      }
      break;
    case xrefs:
      tables.xrefs = HeldList(table, payload);
      break;
    case viewTabs:
      ParsePayload(payload, [&](CArchive& ar) { ReadViewTabs(ar, tables.viewTabs); });
      break;
    case symbolicLinetypes:
      ParsePayload(payload, [&](CArchive& ar) {
        const qint32 count = ReadCount(ar, 3);
        for (qint32 i = 0; i < count; ++i) {
          LinetypeFileLine record;
          record.SerializeSymbolicEntry(ar);
          result.symbolicLinetypes.push_back(std::move(record));
        }
      });
      break;
    case viewTabSettings:
      ParsePayload(payload, [&](CArchive& ar) { ReadTabSettings(ar, tables.viewTabs); });
      break;
    case tabConfig:
      ParsePayload(payload, [&](CArchive& ar) { ReadTabConfig(ar, result.tabNames, result.tabConfigs); });
      break;
    case fontVault:
      ParsePayload(payload, [&](CArchive& ar) { ReadFonts(ar, result.fonts); });
      break;
    case cogo:
      ParsePayload(payload, [&](CArchive& ar) { ReadCogo(ar, tables.cogo, !options.importing); });
      break;
    case byLayer:
      ParsePayload(payload, [&](CArchive& ar) { tables.layers->SerializeByLayerProps(ar, !options.importing); });
      break;
    default:
      break;
  }
}

// A tag that is not the one the walk expects means the walk lost its place.
void ExpectTag(const QByteArray& tag, const char* expected) {
  if (tag.compare(expected, Qt::CaseInsensitive) != 0)
    ThrowDamagedTables();
}

// The tag and size of the table at its position in the walk; tables past the
// known ones may carry any tag.
qint32 ReadTableStart(CArchive& ar, qint32 table) {
  const QByteArray tag = ReadTableTag(ar);
  if (table < kTablesCount)
    ExpectTag(tag, kTableTags[size_t(table)]);
  qint32 size = 0;
  ar >> size;
  if (size < 0)
    ThrowDamagedTables();
  return size;
}

// The count may differ from kTablesCount: with fewer tables the walk ends early and the later ones
// keep their present state, with more the surplus is passed over.
qint32 ReadSectionStart(CArchive& ar) {
  ExpectTag(ReadTableTag(ar), kSectionTag);
  qint32 count = 0;
  ar >> count;
  if (count < 0)
    ThrowDamagedTables();
  return count;
}

}  // namespace

// The tag field has a fixed width: shorter names are padded with zeros, longer ones are cut, and
// one that fills it has no terminator.
void WriteTableTag(CArchive& ar, const char* name) {
  char tag[kTableTagSize] = {};
  std::memcpy(tag, name, std::min(std::strlen(name), size_t(kTableTagSize)));
  ar.Write(tag, kTableTagSize);
}

QByteArray ReadTableTag(CArchive& ar) {
  // The extra byte ends a tag that fills its field. Making the result from the C string stops at
  // the first zero and so drops the padding.
  char tag[kTableTagSize + 1] = {};
  if (ar.Read(tag, kTableTagSize) != kTableTagSize)
    throw CArchiveException(CArchiveException::endOfFile);
  return QByteArray(tag);
}

void WriteTablesSection(CArchive& ar, const DrawingTables& tables, const TablesWriteInput& input) {
  WriteTableTag(ar, kSectionTag);
  ar << qint32(kTablesCount);
  // Gathered once ahead of the loop, because both LINETYPES and SYMLT draw on it and the walk over
  // the objects is the costly part.
  const LinetypeUses linetypeUses = GatherLinetypeUses(input);
  for (int table = 0; table < kTablesCount; ++table) {
    const QByteArray payload = TablePayload(table, tables, input, linetypeUses);
    WriteTableTag(ar, kTableTags[size_t(table)]);
    ar << qint32(payload.size());
    ar.Write(payload.constData(), payload.size());
  }
}

// Tables take effect as they are read, so when an exception ends the walk the earlier ones have
// already been stored in tables and result.
void ReadTablesSection(CArchive& ar, DrawingTables& tables, TablesReadResult& result,
                       const TablesReadOptions& options) {
  const qint32 count = ReadSectionStart(ar);
  result.storedCount = count;
  for (qint32 table = 0; table < count; ++table) {
    const qint32 size = ReadTableStart(ar, table);
    // The payload is read even for a table that will be dropped, as this is what moves the archive
    // on to the next tag.
    const QByteArray payload = ReadPayload(ar, size);
    // The walk goes by position; tables past the known ones are dropped.
    if (table < kTablesCount && size > 0)
      ParseTable(table, payload, tables, result, options);
  }
}

void SkipTablesSection(CArchive& ar) {
  const qint32 count = ReadSectionStart(ar);
  // ReadTableStart consumes the tag and size first, so the skip covers exactly the payload.
  for (qint32 table = 0; table < count; ++table)
    ar.Skip(ReadTableStart(ar, table));
}

// Reads two tables and skips the rest by size. The loop runs on after both are found, which leaves
// the archive just behind the section.
void ReadTablesLayersAndConfig(CArchive& ar, CLayerTable& layerTable, QByteArray& settingsText) {
  const qint32 count = ReadSectionStart(ar);
  for (qint32 table = 0; table < count; ++table) {
    const qint32 size = ReadTableStart(ar, table);
    if (table == layers && size > 0) {
      const QByteArray payload = ReadPayload(ar, size);
      ParsePayload(payload, [&](CArchive& names) { layerTable.SerializeLayerNames(names, true); });
    } else if (table == config) {
      settingsText = ReadPayload(ar, size);
    } else {
      ar.Skip(size);
    }
  }
}

// Looks for its table by tag rather than by position, so it finds the tabs wherever they stand and
// does not check the tags of the other tables.
void ReadViewTabsTable(CArchive& ar, std::vector<ViewTab>& tabs) {
  const qint32 count = ReadSectionStart(ar);
  for (qint32 table = 0; table < count; ++table) {
    const QByteArray tag = ReadTableTag(ar);
    qint32 size = 0;
    ar >> size;
    if (size < 0)
      ThrowDamagedTables();
    if (tag.compare("VIEWTABS", Qt::CaseInsensitive) == 0 && size > 0) {
      const QByteArray payload = ReadPayload(ar, size);
      ParsePayload(payload, [&](CArchive& viewTabsAr) { ReadViewTabs(viewTabsAr, tabs); });
    } else {
      ar.Skip(size);
    }
  }
}

// Linetypes the manager already has under the same name win over the stored ones. The plain ones
// are added first, so a symbolic one of the same name is then passed over too.
void AddLoadedLinetypes(CLinetypeMgr& manager, const TablesReadResult& result) {
  for (const auto& [index, record] : result.linetypes) {
    int found = 0;
    // Stored numbers below kDeviceLinetypeCount are left out, whatever their name.
    if (index >= kDeviceLinetypeCount && !manager.FindLinetype(record.Name, 0, found))
      manager.AppendDrawingLinetype(record);
  }
  for (const LinetypeFileLine& stored : result.symbolicLinetypes) {
    int found = 0;
    // Both text lines are needed to build the linetype again, so an entry stored with little more
    // than its name is passed over.
    if (stored.DefinitionLine.isEmpty() || stored.PatternLine.isEmpty() ||
        manager.FindLinetype(stored.Name, 0, found))
      continue;
    LinetypeFileLine record;
    CLinetypeMgr::ParseLinetypeLine(record, stored.DefinitionLine, stored.PatternLine);
    manager.AppendLinetype(std::move(record));
  }
}

// WriteFontVault joins names stored in a drawing to the font folder, so a name must not be able to
// point elsewhere. Both slashes and the colon are refused on every platform; dots inside a name
// are fine, so "a..b" passes while ".." does not.
bool IsPlainFileName(const QString& name) {
  if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
    return false;
  for (const QChar c : name) {
    if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.unicode() == 0)
      return false;
  }
  return true;
}

// An empty result stands for an empty file as well as for one that cannot be opened.
QByteArray ReadWholeFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return {};
  return file.readAll();
}

// True only when a new file was written completely. Empty bytes, an existing file and a failed
// write all give false.
bool WriteFileIfMissing(const QString& path, const QByteArray& bytes) {
  if (bytes.isEmpty())
    return false;
  const QFileInfo info(path);
  const QDir folder = info.dir();
  // A file of the same name in another case is the same font.
  for (const QString& entry : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
    if (entry.compare(info.fileName(), Qt::CaseInsensitive) == 0)
      return false;
  }
  QFile file(path);
  // NewOnly makes the open fail if the file has appeared since the folder was listed, so an
  // existing file is not overwritten.
  if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
    return false;
  // A partly written file has to go: the next call would find its name in the folder and never
  // write the font in full.
  if (file.write(bytes) != bytes.size() || !file.flush()) {
    file.close();
    file.remove();
    return false;
  }
  file.close();
  // Closing can fail as well, and QFile reports that only through its error state.
  if (file.error() != QFileDevice::NoError) {
    file.remove();
    return false;
  }
  return true;
}

// Returns how many files were newly written. A font named "Abc" becomes "Abc.ZQF" and is not
// counted when the folder already holds "abc.zqf".
int WriteFontVault(const QString& fontFolder, const std::vector<FontVaultEntry>& fonts) {
  int written = 0;
  for (const FontVaultEntry& font : fonts) {
    if (font.bytes.isEmpty() || !IsPlainFileName(font.name))
      continue;
    if (WriteFileIfMissing(QDir(fontFolder).filePath(font.name + QLatin1String(".ZQF")), font.bytes))
      ++written;
  }
  return written;
}
