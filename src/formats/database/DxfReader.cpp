// The DXF reader: sections, tables, blocks and entities in one pass over the
// file in memory, without recursion. Counts the file states are used only as
// hints bounded by what remains, and checked against what was read.
#include "formats/database/DxfReader.h"

#include "formats/database/DxfCodePage.h"
#include "formats/database/DxfPaperSpace.h"
#include "formats/database/DxfDimVariables.h"
#include "formats/database/DxfGroupCodes.h"
#include "formats/database/DxfTagReader.h"

#include <QFile>
#include <QHash>
#include <QStringList>

#include <algorithm>
#include <cctype>
#include <limits>
#include <new>
#include <optional>

namespace dxf {

namespace {

// The fewest bytes one vertex or knot takes in the smallest binary form.
constexpr qint64 kMinBytesPerItem = 8;
// A count the record did not state.
constexpr std::int64_t kCountNotGiven = std::numeric_limits<std::int64_t>::min();

// Application names are compared without regard to case, as their table does.
bool IsOwnApplication(std::string_view name) {
  // The form of equal with both ends compares lengths as well, so a longer name that merely begins
  // the same does not match. The casts matter because toupper is undefined for negative char
  // values.
  const std::string_view own(kOwnApplication);
  return std::equal(name.begin(), name.end(), own.begin(), own.end(), [](char a, char b) {
    return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
  });
}

// A count not given never differs, a negative one always does. The sign is tested before the cast,
// since -1 would turn into a huge unsigned number.
bool CountDiffers(std::int64_t declared, size_t held) {
  return declared != kCountNotGiven && (declared < 0 || std::uint64_t(declared) != held);
}

// The code page the HEADER section names, read before anything else so that
// every text is decoded by it wherever the variable stands; empty when the
// file begins otherwise. A fault is left to the reading proper.
QString StatedCodePage(QByteArrayView data) {
  // A reader of its own, so the parser's reader still begins at the start of the data.
  TagReader reader(data);
  Tag tag;
  try {
    bool any = false;
    // Comments (999) may stand before the first section.
    while ((any = reader.Next(tag)) && tag.code == 999) {
    }
    if (!any || tag.code != 0 || tag.text != "SECTION" || !reader.Next(tag) || tag.code != 2 || tag.text != "HEADER")
      return {};
    bool named = false;
    // The first 0 tag ends the HEADER section's variables, so the search goes no further into the
    // file.
    while (reader.Next(tag) && tag.code != 0) {
      if (tag.code == 9)
        named = tag.text == "$DWGCODEPAGE";
      else if (named && tag.code == 3)
        return QString::fromLatin1(tag.text.data(), qsizetype(tag.text.size()));
    }
  } catch (const DxfReadError&) {
  }
  return {};
}

// Reads a whole file through Run. The readers share one TagReader and agree on a rule: each stops
// at the next 0 tag and leaves it to be read by its caller. Handles that may point ahead in the
// file are collected while reading and turned into names after the last section.
class DxfParser {
public:
  DxfParser(QByteArrayView data, Database& database, ReadProgress* progress, ModelSpace modelSpace)
      : m_data(data), m_reader(data), m_db(database), m_pack(modelSpace == ModelSpace::kPacked) {
    m_reader.SetProgress(progress);
  }

  void Run();

private:
  // Tags up to the next 0 (which is put back); false at the end of the data.
  bool NextInRecord(Tag& tag);
  // The next 0 tag; fails at the end of the data.
  std::string_view NextRecord(const QString& where);
  void SkipRecord();
  void ReadHeader();
  void ReadTables();
  void ReadLayer();
  void ReadLinetype();
  void ReadTextStyle();
  void ReadDimStyle();
  void ReadBlockRecord();
  // Dimension styles name their arrow blocks and text style by handle from R2000 on.
  void ResolveDimStyleHandles();
  void ReadBlocks();
  // Entities up to the record named end, into the list.
  void ReadEntities(std::vector<Entity>& list, std::string_view end, const QString& where);
  // The ENTITIES section, packed where it can be.
  void ReadPackedEntities(const QString& where);
  void ReadEntity(std::string_view type, Entity& entity);
  // The member the row names, of the entity or of the VERTEX or viewport data being read.
  void ReadCodeRow(const GroupCodeRow& row, const Tag& tag, Entity& entity, bool& textCut,
                   PolylineVertex* vertex = nullptr, ViewportData* viewport = nullptr);
  // The dimension variables a dimension sets for itself, in its "ACAD" extended data.
  struct DimOverrideState {
    // Set while the tags belong to the "ACAD" application; the next 1001 resets the whole state.
    bool acad = false;
    int depth = 0;  // of the "{" "}" lists inside "DSTYLE"
    bool dstyle = false;
    bool value = false;  // a code was given, its value comes next
    const DimVariable* variable = nullptr;  // of that code; null when not kept
  };
  void ReadDimOverrideTag(Entity& entity, DimOverrideState& state, const Tag& tag);
  // Overrides name arrow blocks and text styles by handle.
  void ResolveDimOverrideHandles(std::vector<Entity>& entities);
  // The value of a dimension variable's tag: a number, or a name in text.
  void ReadDimValue(const DimVariable& variable, const Tag& tag, double& value, QString& text);
  void ReadPolylineVertices(Entity& entity);
  // Where in a multi-leader's nested lists the tags are.
  struct MultiLeaderState {
    // The nesting is kOutside, then kContext, then kLeader, then kLine; each closing tag steps
    // back one level.
    enum Where { kOutside, kContext, kLeader, kLine };
    Where where = kOutside;
    Point3D landing;
    Point3D dogleg;  // direction
    double doglegLength = 0.0;
    // Index into the entity's controlPoints where the line being read begins; EndChain moves it
    // on.
    size_t chainStart = 0;
  };
  void ReadMultiLeaderTag(Entity& entity, MultiLeaderState& state, const Tag& tag, bool& textCut);
  void EndChain(Entity& entity, MultiLeaderState& state);
  // Where in a hatch the tags are: the codes of a boundary path and of its
  // edges repeat codes of the hatch itself, so the path being read decides.
  struct HatchState {
    enum Where { kHatch, kPolylinePath, kEdgePath };
    Where where = kHatch;
    // A 421 after the second 63 belongs to a later colour, which this count tells.
    int gradientColors = 0;  // the gradient colour numbers (63) met
    std::int64_t loopCount = kCountNotGiven;
    std::int64_t itemCount = kCountNotGiven;  // vertices or edges of the path being read
    std::int64_t knotCount = kCountNotGiven;  // of the spline edge being read
    std::int64_t controlCount = kCountNotGiven;
    std::int64_t fitCount = kCountNotGiven;
  };
  // rows: the set a multi-polygon is read by, else the hatch's own.
  void ReadHatchTag(Entity& hatch, HatchState& state, const Tag& tag, std::optional<CodeRowSet> rows);
  void CheckHatch(const Entity& hatch, const HatchState& state);
  void EndHatchPath(const Entity& hatch, HatchState& state);
  void SkipToEndOfSection(const QString& name, int* records);
  // A section this reader does not know (a preview bitmap, R2013's ACDSDATA)
  // holds whatever codes it likes: everything up to its ENDSEC is passed over.
  void SkipUnknownSection(const QString& name);

  // A text as the file's version and code page store it; cut: the bytes end
  // where a longer text was cut.
  QString Decode(std::string_view text, bool cut = false);
  // Appends a text value up to the length a text keeps; cut tells that some was left out.
  void AppendLimitedText(QString& into, std::string_view text, bool& cut);
  // One shared copy per distinct name: a million entities on one layer share it.
  QString Name(std::string_view text);
  // The last point, for a code that completes it. The reference holds until the next point is
  // added.
  Point3D& Last(std::vector<Point3D>& points, const Tag& tag);
  PolylineVertex& LastVertex(Entity& entity, const Tag& tag);
  // A list of points under first, first + 10 and first + 20: the x begins a point.
  void ReadPointList(std::vector<Point3D>& points, const Tag& tag, int first);
  void ReadVertexList(Entity& entity, const Tag& tag, int first);
  std::size_t Hint(std::int64_t count) const;

  // A view, not a copy: the bytes must outlive the parser. Record names and handles are kept as
  // views into it while later tags are read.
  QByteArrayView m_data;
  TagReader m_reader;
  Database& m_db;
  CodePageTexts m_texts;
  bool m_pack = false;
  // Stands at R12 until $ACADVER is read; Decode chooses between UTF-8 and the code page by it.
  Version m_version = Version::kR12;
  // Keyed by the bytes as stored, so a name met before is found without decoding it again.
  QHash<QByteArray, QString> m_names;
  // This table and the two after it turn handles, upper-cased, into names. The tables section
  // fills them.
  QHash<QByteArray, QString> m_blockRecordHandles;
  QHash<QByteArray, QString> m_textStyleHandles;
  QHash<QByteArray, QString> m_layerHandles;
  ObjectsSection m_objects;
  struct DimStyleHandles {
    // In the order of group codes 342, 343 and 344.
    QByteArray arrows[3];
    QByteArray leaderArrow;
    QByteArray textStyle;
  };
  // Runs parallel to the database's dimStyles: entry i holds the handles of style i, so both must
  // grow and shrink together.
  std::vector<DimStyleHandles> m_dimStyleHandles;
  // Set once an override holds a handle; without one Run spares itself a walk over all entities.
  bool m_overrideHandles = false;
  // The classes of the CLASSES section in order (numbered from 500) and the
  // file names of image definitions by handle, for images and proxies.
  QStringList m_classNames;
  QHash<QByteArray, QString> m_imageFiles;
  // Set once an image or a proxy is read, which ResolveLinkedRecords then has to complete.
  bool m_linkedRecords = false;
  void ReadClass();
  void ReadImageDefinition();
  // An OLE frame's codes after its subclass marker (the proxy graphics
  // before it use 310 too), and the check of its data at its end.
  struct OleDataState {
    bool inFrame = false;
    // -1 means not stated, which matches no size, so a frame without its byte count is treated as
    // damaged.
    std::int64_t declared = -1;
    bool damaged = false;
  };
  void ReadOleFrameTag(Entity& entity, OleDataState& state, const Tag& tag);
  void EndOleFrame(Entity& entity, const OleDataState& state);
  void ResolveLinkedRecords(std::vector<Entity>& entities);
};

// Depends on m_version, so a text read before $ACADVER is decoded as R12 stores it.
QString DxfParser::Decode(std::string_view text, bool cut) {
  if (!StoresUtf8(m_version))
    return m_texts.Decode(text.data(), qsizetype(text.size()), cut);
  QString result = QString::fromUtf8(text.data(), qsizetype(text.size()));
  UndoUnicodeEscapes(result);
  return result;
}

void DxfParser::AppendLimitedText(QString& into, std::string_view text, bool& cut) {
  // Once the text is full, a further piece is not even decoded; an empty one loses nothing and so
  // does not set cut.
  if (into.size() >= kMaxTextLength) {
    cut = cut || !text.empty();
    return;
  }
  // Only what could still be kept is decoded: a text of 64 MB costs no more
  // than a short one. A character takes at most 7 bytes (a \U+XXXX escape).
  constexpr size_t kMaxBytesPerCharacter = 7;
  // With room for 10 more characters, at most 70 bytes are decoded, however long the text is.
  const size_t room = size_t(kMaxTextLength - into.size());
  const std::string_view piece = text.substr(0, std::min(text.size(), room * kMaxBytesPerCharacter));
  into += Decode(piece, piece.size() < text.size());
  if (piece.size() < text.size() || into.size() > kMaxTextLength)
    cut = true;
  if (into.size() > kMaxTextLength) {
    into.truncate(kMaxTextLength);
    // The limit may fall inside a surrogate pair. The lone first half is dropped, so a cut text
    // can be one unit shorter than the limit.
    if (into.back().isHighSurrogate())
      into.chop(1);
  }
}

QString DxfParser::Name(std::string_view text) {
  // Wraps the bytes without copying them, so looking up a known name allocates nothing.
  const QByteArray key = QByteArray::fromRawData(text.data(), qsizetype(text.size()));
  if (const auto found = m_names.constFind(key); found != m_names.constEnd())
    return found.value();
  QString name = Decode(text);
  // The key stored must be a copy of its own; the raw one above merely borrows the text's bytes.
  m_names.insert(QByteArray(text.data(), qsizetype(text.size())), name);
  return name;
}

// Bounds a stated count by what the rest of the data could hold, so a false count cannot ask for
// huge memory. A count of 1000000 with 800 bytes left gives 100; a negative count, and one not
// given, give 0.
std::size_t DxfParser::Hint(std::int64_t count) const {
  return std::size_t(std::clamp<std::int64_t>(count, 0, m_reader.Remaining() / kMinBytesPerItem));
}

// Fails on a y or z that has no x before it, since back() on an empty list is undefined.
Point3D& DxfParser::Last(std::vector<Point3D>& points, const Tag& tag) {
  if (points.empty())
    m_reader.Fail(QStringLiteral("Group code %1 comes before the point it belongs to.").arg(tag.code));
  return points.back();
}

PolylineVertex& DxfParser::LastVertex(Entity& entity, const Tag& tag) {
  if (entity.vertices.empty())
    m_reader.Fail(QStringLiteral("Group code %1 comes before the vertex it belongs to.").arg(tag.code));
  return entity.vertices.back();
}

// With first = 11, code 11 begins a point, 21 sets its y and 31 its z. Anything else would land in
// z, so callers must pass just these three codes.
void DxfParser::ReadPointList(std::vector<Point3D>& points, const Tag& tag, int first) {
  const double value = m_reader.Real(tag);
  if (tag.code == first)
    points.emplace_back().x = value;
  else
    (tag.code == first + 10 ? Last(points, tag).y : Last(points, tag).z) = value;
}

// The same as ReadPointList, for the entity's vertices.
void DxfParser::ReadVertexList(Entity& entity, const Tag& tag, int first) {
  const double value = m_reader.Real(tag);
  if (tag.code == first)
    entity.vertices.emplace_back().point.x = value;
  else
    (tag.code == first + 10 ? LastVertex(entity, tag).point.y : LastVertex(entity, tag).point.z) = value;
}

// False means either the next record or the end of the data. Callers need not tell them apart,
// because the NextRecord that follows fails when the data has ended.
bool DxfParser::NextInRecord(Tag& tag) {
  if (!m_reader.Next(tag))
    return false;
  if (tag.code == 0) {
    m_reader.PutBack();
    return false;
  }
  return true;
}

// Passes over comments (999) and fails on any other code, so a record reader that stopped too
// early is noticed here. Fail throws, which is why nothing is returned at the end.
std::string_view DxfParser::NextRecord(const QString& where) {
  Tag tag;
  while (m_reader.Next(tag)) {
    if (tag.code == 0)
      return tag.text;
    if (tag.code != 999)
      m_reader.Fail(QStringLiteral("Group code %1 stands where a record of %2 should begin.").arg(tag.code).arg(where));
  }
  m_reader.Fail(QStringLiteral("The file ends inside %1.").arg(where));
}

void DxfParser::SkipRecord() {
  Tag tag;
  while (NextInRecord(tag)) {
  }
}

// The sections may come in any order and are read as they stand. What names something by handle is
// resolved after the loop, when the tables are complete.
void DxfParser::Run() {
  // Whatever the caller's database held before is dropped.
  m_db = Database();
  // Must come before the first section, so that texts are decoded rightly even when they stand
  // before the code page variable.
  m_texts = CodePageTexts(StatedCodePage(m_data));
  bool sawEntities = false;
  bool sawEnd = false;
  Tag tag;
  while (!sawEnd && m_reader.Next(tag)) {
    if (tag.code == 999)
      continue;
    if (tag.code != 0)
      m_reader.Fail(QStringLiteral("Group code %1 stands where a section should begin.").arg(tag.code));
    if (tag.text == "EOF") {
      sawEnd = true;
      break;
    }
    if (tag.text != "SECTION")
      m_reader.Fail(QStringLiteral("A section should begin where the file holds \"%1\".").arg(Decode(tag.text)));
    if (!m_reader.Next(tag) || tag.code != 2)
      m_reader.Fail(QStringLiteral("A section has no name."));
    const std::string_view name = tag.text;
    if (name == "HEADER") {
      ReadHeader();
    } else if (name == "TABLES") {
      ReadTables();
    } else if (name == "BLOCKS") {
      ReadBlocks();
    } else if (name == "ENTITIES") {
      sawEntities = true;
      // Packing is for the ENTITIES section; the entities of blocks are read whole in either mode.
      if (m_pack)
        ReadPackedEntities(QStringLiteral("the ENTITIES section"));
      else
        ReadEntities(m_db.entities, "ENDSEC", QStringLiteral("the ENTITIES section"));
    } else if (name == "CLASSES") {
      SkipToEndOfSection(QStringLiteral("CLASSES"), &m_db.classCount);
    } else if (name == "OBJECTS") {
      ReadObjectsSection(m_reader, [this](std::string_view text) { return Decode(text); }, m_objects);
      // Added and then set to zero, so that a second OBJECTS section does not count the first
      // one's records again.
      m_db.objectCount += m_objects.records;
      m_objects.records = 0;
      m_imageFiles.insert(m_objects.imageFiles);
    } else {
      SkipUnknownSection(Decode(name));
    }
  }
  if (!sawEnd)
    m_reader.Fail(QStringLiteral("The file ends before its end-of-file mark."));
  if (!sawEntities)
    m_reader.Fail(QStringLiteral("The file has no ENTITIES section."));
  // Waits until here because a style's handles may point to block records and text styles that are
  // read after it.
  ResolveDimStyleHandles();
  // Walking m_db.entities and the blocks is enough even when model space is packed: entities with
  // overrides are not packed, and neither are the images and proxies of the next step.
  if (m_overrideHandles) {
    ResolveDimOverrideHandles(m_db.entities);
    for (BlockRecord& block : m_db.blocks)
      ResolveDimOverrideHandles(block.entities);
  }
  if (m_linkedRecords) {
    ResolveLinkedRecords(m_db.entities);
    for (BlockRecord& block : m_db.blocks)
      ResolveLinkedRecords(block.entities);
  }
  // Must follow the steps above, which walk m_db.entities and the blocks: this call moves entities
  // from both into the layouts, where those steps would not reach them.
  AssemblePaperSpace(m_db, m_objects, m_blockRecordHandles);
  const QString cycle = m_db.FindBlockCycle();
  if (!cycle.isEmpty())
    m_reader.Fail(QStringLiteral("The block \"%1\" places itself.").arg(cycle));
  if (!StoresUtf8(m_version))
    m_texts.NoteInto(m_db);
}

// Counts every record before the ENDSEC when records is given. CLASS and IMAGEDEF records are read
// for their contents, the others are passed over.
void DxfParser::SkipToEndOfSection(const QString& name, int* records) {
  const QString where = QStringLiteral("the %1 section").arg(name);
  for (;;) {
    const std::string_view record = NextRecord(where);
    if (record == "ENDSEC")
      return;
    if (record == "EOF")
      m_reader.Fail(QStringLiteral("The %1 section has no end.").arg(name));
    if (records)
      ++*records;
    if (record == "CLASS")
      ReadClass();
    else if (record == "IMAGEDEF")
      ReadImageDefinition();
    else
      SkipRecord();
  }
}

void DxfParser::SkipUnknownSection(const QString& name) {
  Tag tag;
  while (m_reader.Next(tag)) {
    // Just a 0 tag can end the section; values under other codes are not looked at, even if they
    // read "ENDSEC".
    if (tag.code != 0)
      continue;
    if (tag.text == "ENDSEC")
      return;
    // A new section or the end of the file here means that the ENDSEC is absent, which is the
    // failure below.
    if (tag.text == "EOF" || tag.text == "SECTION")
      break;
  }
  m_reader.Fail(QStringLiteral("The %1 section has no end.").arg(name));
}

void DxfParser::ReadClass() {
  QString name;
  Tag tag;
  while (NextInRecord(tag))
    if (tag.code == 2)
      name = Decode(tag.text);
  // Added even when the name is empty: proxies refer to classes by position, and leaving one out
  // would shift all that follow.
  m_classNames.push_back(name);
}

void DxfParser::ReadImageDefinition() {
  QByteArray handle;
  QString file;
  Tag tag;
  while (NextInRecord(tag)) {
    if (tag.code == 5)
      handle = QByteArray(tag.text.data(), qsizetype(tag.text.size())).toUpper();
    else if (tag.code == 1)
      file = Decode(tag.text);
  }
  if (!handle.isEmpty())
    m_imageFiles.insert(handle, file);
}

// Ignores the data until the frame's own subclass marker; any other marker switches the reading
// off again.
void DxfParser::ReadOleFrameTag(Entity& entity, OleDataState& state, const Tag& tag) {
  if (tag.code == 100) {
    state.inFrame = tag.text == "AcDbOle2Frame";
    return;
  }
  if (!state.inFrame)
    return;
  if (const GroupCodeRow* row = FindEntityCodeRow(EntityKind::kOle, tag.code)) {
    bool textCut = false;  // its texts are kept whole
    ReadCodeRow(*row, tag, entity, textCut);
    return;
  }
  switch (tag.code) {
  case 90:
    // The reserve is bounded by the bytes that remain, so a false count costs no more memory than
    // the file has left.
    state.declared = m_reader.Integer(tag);
    // Two hex digits a byte in text; the bytes themselves in a binary file.
    entity.binary.reserve(qsizetype(std::clamp<std::int64_t>(state.declared, 0, m_reader.Remaining())));
    break;
  case 310: {
    // A binary file gives the bytes as they are; a text file gives hex digits, converted below.
    if (tag.binary) {
      entity.binary.append(tag.text.data(), qsizetype(tag.text.size()));
      break;
    }
    const QByteArray hex = QByteArray(tag.text.data(), qsizetype(tag.text.size())).trimmed();
    // fromHex passes over what is no hex digit: a chunk must be all digits.
    const bool digits = std::all_of(hex.begin(), hex.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
    // A chunk with an odd number of digits, such as 5, would leave half a byte. One bad chunk
    // marks the whole frame, and EndOleFrame then drops the data.
    if (!digits || hex.size() % 2 != 0)
      state.damaged = true;
    else
      entity.binary.append(QByteArray::fromHex(hex));
    break;
  }
  default: break;
  }
}

// The data is kept when it has no bad chunk, is not empty and has exactly the size stated.
// Otherwise the entity stays in the list with its kind changed to kOther and its data cleared, and
// reading goes on.
void DxfParser::EndOleFrame(Entity& entity, const OleDataState& state) {
  if (!state.damaged && state.declared == std::int64_t(entity.binary.size()) && !entity.binary.isEmpty())
    return;
  // Kept by name only, so the report names it among what was not converted.
  m_db.Note(QStringLiteral("OLE2FRAME (its data is damaged: it was left out)"));
  entity.kind = EntityKind::kOther;
  entity.binary.clear();
}

void DxfParser::ResolveLinkedRecords(std::vector<Entity>& entities) {
  constexpr int kFirstClassNumber = 500;
  for (Entity& entity : entities) {
    if (entity.kind == EntityKind::kImage) {
      // While reading, block holds the handle of the image definition. It is exchanged for the
      // file name and then cleared, so that it is not taken for a block's name. An unknown handle
      // leaves the text empty, and a second run would lose the name.
      entity.text = m_imageFiles.value(entity.block.toLatin1());
      entity.block.clear();
    } else if (entity.kind == EntityKind::kProxy) {
      // flags holds the proxy's class number: 500 is the first class and 503 is index 3. A number
      // below 500 or past the last class leaves the tag empty.
      const qsizetype index = qsizetype(entity.flags) - kFirstClassNumber;
      entity.tag = index >= 0 && index < m_classNames.size() ? m_classNames[index] : QString();
    }
  }
}

// A variable is its name under 9 followed by one or more values. The name is remembered, and each
// value is matched by name and code together; pairs not listed here are passed over.
void DxfParser::ReadHeader() {
  const QString where = QStringLiteral("the HEADER section");
  Header& header = m_db.header;
  Tag tag;
  std::string_view variable;
  for (;;) {
    if (!m_reader.Next(tag))
      m_reader.Fail(QStringLiteral("The file ends inside %1.").arg(where));
    if (tag.code == 0) {
      if (tag.text != "ENDSEC")
        m_reader.Fail(QStringLiteral("The HEADER section has no end."));
      return;
    }
    if (tag.code == 9) {
      variable = tag.text;
      continue;
    }
    if (variable == "$ACADVER" && tag.code == 1) {
      header.version = Decode(tag.text);
      // Takes effect at once: texts after this line are decoded as this version stores them.
      m_version = VersionFromText(header.version);
    } else if (variable == "$DWGCODEPAGE" && tag.code == 3) {
      header.codePage = Decode(tag.text);
    } else if (variable == "$CLAYER" && tag.code == 8) {
      header.currentLayer = Name(tag.text);
    } else if (variable == "$PDMODE" && tag.code == 70) {
      header.pointMode = m_reader.Int(tag);
    } else if (variable == "$PDSIZE" && tag.code == 40) {
      header.pointSize = m_reader.Real(tag);
    } else if (variable == "$INSUNITS" && tag.code == 70) {
      header.insertionUnits = m_reader.Int(tag);
    } else if (variable == "$LTSCALE" && tag.code == 40) {
      header.linetypeScale = m_reader.Real(tag);
    } else if (variable == "$LUNITS" && tag.code == 70) {
      header.lengthUnits = m_reader.Int(tag);
    } else if (variable == "$LUPREC" && tag.code == 70) {
      header.lengthPrecision = m_reader.Int(tag);
    } else if (variable.starts_with("$DIM")) {
      // The table names variables without the "$", so "$DIMSCALE" is looked up as "DIMSCALE".
      const DimVariable* dim = FindDimVariable(variable.substr(1));
      // A value whose code is not the one the variable has in the header is passed over, as is a
      // variable marked as an alias.
      if (dim && !dim->alias && tag.code == dim->HeaderCode()) {
        double value = 0.0;
        QString text;
        ReadDimValue(*dim, tag, value, text);
        SetDimVariable(header.dimVariables, *dim, value, text);
      }
    } else if (variable == "$INSBASE" || variable == "$EXTMIN" || variable == "$EXTMAX") {
      // The three points share their codes, so the variable's name picks the target and the code
      // picks the axis.
      Point3D& point = variable == "$INSBASE" ? header.insertionBase
                       : variable == "$EXTMIN" ? header.extentsMin
                                               : header.extentsMax;
      if (tag.code == 10)
        point.x = m_reader.Real(tag);
      else if (tag.code == 20)
        point.y = m_reader.Real(tag);
      else if (tag.code == 30)
        point.z = m_reader.Real(tag);
    }
  }
}

// Two loops: the outer one goes from TABLE to TABLE, the inner one reads entries up to ENDTAB.
// Entry kinds without a reader here are passed over.
void DxfParser::ReadTables() {
  const QString where = QStringLiteral("the TABLES section");
  for (;;) {
    const std::string_view record = NextRecord(where);
    if (record == "ENDSEC")
      return;
    if (record != "TABLE")
      m_reader.Fail(QStringLiteral("A table should begin where the TABLES section holds \"%1\".").arg(Decode(record)));
    Tag tag;
    if (!NextInRecord(tag) || tag.code != 2)
      m_reader.Fail(QStringLiteral("A table has no name."));
    const QString table = Decode(tag.text);
    // Passes over the rest of the table's head, its stated number of entries included: the entries
    // are read until ENDTAB, not by count.
    SkipRecord();
    const QString inTable = QStringLiteral("the %1 table").arg(table);
    for (;;) {
      const std::string_view entry = NextRecord(inTable);
      if (entry == "ENDTAB") {
        SkipRecord();
        break;
      }
      // Without this test a table lacking its ENDTAB would take the end of the section for an
      // entry and read on into the next one.
      if (entry == "ENDSEC" || entry == "EOF")
        m_reader.Fail(QStringLiteral("The %1 table has no end.").arg(table));
      if (entry == "LAYER")
        ReadLayer();
      else if (entry == "LTYPE")
        ReadLinetype();
      else if (entry == "STYLE")
        ReadTextStyle();
      else if (entry == "DIMSTYLE")
        ReadDimStyle();
      else if (entry == "BLOCK_RECORD")
        ReadBlockRecord();
      else
        SkipRecord();
    }
  }
}

// The record is added first and filled in place; one that turns out to have no name is removed at
// the end.
void DxfParser::ReadLayer() {
  LayerRecord& layer = m_db.layers.emplace_back();
  QByteArray handle;
  Tag tag;
  while (NextInRecord(tag)) {
    switch (tag.code) {
    case 5:
      handle = QByteArray(tag.text.data(), qsizetype(tag.text.size())).toUpper();
      break;
    case 2:
      layer.name = Name(tag.text);
      break;
    case 6:
      layer.linetype = Name(tag.text);
      break;
    case 62: {
      // The sign carries the on/off state: -7 means colour 7 on a layer that is off.
      const int color = m_reader.Int(tag);
      layer.off = color < 0;
      layer.color = std::abs(color);
      break;
    }
    case 70: {
      // Bit 1 is frozen and bit 4 locked, so 5 sets both.
      const int flags = m_reader.Int(tag);
      layer.frozen = (flags & 1) != 0;
      layer.locked = (flags & 4) != 0;
      break;
    }
    case 290:
      layer.plot = m_reader.Int(tag) != 0;
      break;
    case 370:
      layer.lineweight = m_reader.Int(tag);
      break;
    case 420:
      // Just the low 24 bits are the colour, eight each for red, green and blue.
      layer.trueColor = std::int32_t(m_reader.Integer(tag) & 0xFFFFFF);
      break;
    default:
      break;
    }
  }
  // The handle is registered just for a layer that is kept. ReadViewportTag needs it to name the
  // layers frozen in a viewport.
  if (layer.name.isEmpty())
    m_db.layers.pop_back();
  else if (!handle.isEmpty())
    m_layerHandles.insert(handle, layer.name);
}

void DxfParser::ReadLinetype() {
  LinetypeRecord& linetype = m_db.linetypes.emplace_back();
  Tag tag;
  std::int64_t declared = kCountNotGiven;
  while (NextInRecord(tag)) {
    switch (tag.code) {
    case 2:
      linetype.name = Name(tag.text);
      break;
    case 3:
      linetype.description = Decode(tag.text);
      break;
    case 73:
      // The stated count serves twice: bounded as a reservation here, and compared with the dashes
      // found after the loop.
      declared = m_reader.Count(tag);
      linetype.dashes.reserve(Hint(declared));
      break;
    case 49:
      linetype.dashes.push_back(m_reader.Real(tag));
      break;
    default:
      break;
    }
  }
  // Comes before the test for a name, so a wrong count fails the reading even in a linetype that
  // would be dropped.
  if (CountDiffers(declared, linetype.dashes.size()))
    m_reader.Fail(QStringLiteral("The linetype \"%1\" says it has %2 dashes and holds %3.")
                      .arg(linetype.name)
                      .arg(declared)
                      .arg(linetype.dashes.size()));
  if (linetype.name.isEmpty())
    m_db.linetypes.pop_back();
}

void DxfParser::ReadTextStyle() {
  TextStyleRecord& style = m_db.textStyles.emplace_back();
  bool acadData = false;
  QByteArray handle;  // stored before the name
  Tag tag;
  while (NextInRecord(tag)) {
    switch (tag.code) {
    case 2:
      style.name = Name(tag.text);
      break;
    case 3:
      style.fontFile = Decode(tag.text);
      break;
    case 5:
      handle = QByteArray(tag.text.data(), qsizetype(tag.text.size())).toUpper();
      break;
    case 1001:
      // Strings of other applications' extended data are not the typeface, so each 1001 sets this
      // anew.
      acadData = tag.text == "ACAD";
      break;
    case 1000:
      // The first string wins; later ones in the same data leave the typeface as it is.
      if (acadData && style.typeface.isEmpty())
        style.typeface = Decode(tag.text);
      break;
    default:
      break;
    }
  }
  // Filed after the loop, since the handle usually comes before the name it must be paired with.
  if (!handle.isEmpty())
    m_textStyleHandles.insert(handle, style.name);
  if (style.name.isEmpty())
    m_db.textStyles.pop_back();
}

void DxfParser::ReadDimStyle() {
  DimStyleRecord& style = m_db.dimStyles.emplace_back();
  // Added here and removed together with the style below, so that both lists keep the same indices
  // for ResolveDimStyleHandles.
  DimStyleHandles& handles = m_dimStyleHandles.emplace_back();
  const auto handle = [](const Tag& tag) { return QByteArray(tag.text.data(), qsizetype(tag.text.size())).toUpper(); };
  Tag tag;
  while (NextInRecord(tag)) {
    if (tag.code == 2) {
      style.name = Name(tag.text);
      continue;
    }
    // Handled before the general lookup, so that 341 cannot reach the index tag.code - 342 below,
    // where it would give -1.
    if (tag.code == 341) {  // DIMLDRBLK: the leader arrow block, by handle
      handles.leaderArrow = handle(tag);
      continue;
    }
    const DimVariable* variable = FindDimVariable(tag.code);
    if (!variable || variable->alias)
      continue;
    if (variable->IsHandle()) {
      // Arrow handles come under 342 to 344, which gives the indices 0 to 2 of arrows. The names
      // are filled in later by ResolveDimStyleHandles.
      QByteArray& target = variable->kind == DimVariable::kStyleHandle ? handles.textStyle
                                                                       : handles.arrows[tag.code - 342];
      target = handle(tag);
      continue;
    }
    double value = 0.0;
    QString text;
    ReadDimValue(*variable, tag, value, text);
    SetDimVariable(style, *variable, value, text);
  }
  // A style without a name takes its handles with it; removing just one of the two would misalign
  // the styles that follow.
  if (style.name.isEmpty()) {
    m_db.dimStyles.pop_back();
    m_dimStyleHandles.pop_back();
  }
}

// Sets either value or text according to the variable's kind and leaves the other alone, so
// callers must give both a starting value.
void DxfParser::ReadDimValue(const DimVariable& variable, const Tag& tag, double& value, QString& text) {
  if (variable.kind == DimVariable::kReal)
    value = m_reader.Real(tag);
  else if (variable.kind == DimVariable::kInt)
    value = m_reader.Int(tag);
  else if (variable.kind == DimVariable::kText)
    text = Decode(tag.text);
  else
    text = Name(tag.text);
}

// Example: 1001 "ACAD", 1000 "DSTYLE", 1002 "{", 1070 40, 1040 2.5, 1002 "}" adds one override
// with code 40 and value 2.5. The 1070 names the variable and the tag after it gives the value.
void DxfParser::ReadDimOverrideTag(Entity& entity, DimOverrideState& state, const Tag& tag) {
  if (tag.code == 1001) {
    state = DimOverrideState();
    state.acad = tag.text == "ACAD";
    return;
  }
  if (!state.acad)
    return;
  if (tag.code == 1002) {
    // Whatever is not "{" counts as a closing brace. Back at depth 0 the list is over, and another
    // needs its own "DSTYLE".
    state.depth += tag.text == "{" ? 1 : -1;
    if (state.depth <= 0)
      state.dstyle = false;
    // A brace between a code and its value drops the code, so the next 1070 is read as a code
    // again.
    state.value = false;
    return;
  }
  if (state.depth == 0) {
    if (tag.code == 1000)
      state.dstyle = tag.text == "DSTYLE";
    return;
  }
  if (!state.dstyle || state.depth != 1)
    return;
  // Codes and values alternate; the value of a variable not kept is passed over.
  if (!state.value) {
    if (tag.code == 1070) {
      state.value = true;
      // Null for a variable not known. The state still waits for its value, because otherwise that
      // value would be read as the next code.
      state.variable = FindDimVariable(m_reader.Int(tag));
    }
    return;
  }
  state.value = false;
  if (!state.variable || state.variable->alias)
    return;
  const DimVariable& variable = *state.variable;
  // Added first and removed at the end of the method unless one of the returns before it accepts
  // the value.
  DimOverride& override = entity.dimOverrides.emplace_back();
  override.code = variable.code;
  if (tag.code == 1040 || tag.code == 1070 || tag.code == 1071) {
    // A number given for a variable that takes a name is not accepted: it falls through to the
    // removal below.
    override.value = m_reader.Real(tag);
    if (!variable.IsName())
      return;
  } else if (tag.code == 1000 || tag.code == 1005) {
    if (variable.IsName()) {
      // A handle is kept in text for now, upper-cased to match the handle tables. The flag tells
      // Run to exchange it for a name later.
      override.text = variable.IsHandle() ? Decode(tag.text).toUpper() : Decode(tag.text);
      m_overrideHandles = m_overrideHandles || variable.IsHandle();
      return;
    }
  }
  // A value of the wrong kind for its variable sets nothing.
  entity.dimOverrides.pop_back();
}

void DxfParser::ResolveDimOverrideHandles(std::vector<Entity>& entities) {
  // Must run once over each entity: after it, text holds a name, and looking that up as a handle
  // would empty it. A handle that is not in its table also leaves an empty text.
  for (Entity& entity : entities)
    for (DimOverride& override : entity.dimOverrides)
      if (const DimVariable* variable = FindDimVariable(override.code); variable && variable->IsHandle())
        override.text = variable->kind == DimVariable::kStyleHandle
                            ? m_textStyleHandles.value(override.text.toLatin1())
                            : m_blockRecordHandles.value(override.text.toLatin1());
}

// The pairs gathered here serve dimension styles, dimension overrides and layouts, which all name
// blocks by handle. A record lacking either part is left out.
void DxfParser::ReadBlockRecord() {
  QByteArray handle;
  QString name;
  Tag tag;
  while (NextInRecord(tag)) {
    if (tag.code == 5)
      handle = QByteArray(tag.text.data(), qsizetype(tag.text.size())).toUpper();
    else if (tag.code == 2)
      name = Name(tag.text);
  }
  if (!handle.isEmpty() && !name.isEmpty())
    m_blockRecordHandles.insert(handle, name);
}

void DxfParser::ResolveDimStyleHandles() {
  // Index i means the same style in both lists; ReadDimStyle keeps them in step.
  for (std::size_t i = 0; i < m_db.dimStyles.size(); ++i) {
    DimStyleRecord& style = m_db.dimStyles[i];
    const DimStyleHandles& handles = m_dimStyleHandles[i];
    // The order must match the handles' order: index 0 is the arrow of 342, 1 that of 343 and 2
    // that of 344.
    QString* names[3] = {&style.arrowBlock, &style.arrowBlock1, &style.arrowBlock2};
    // A name the style already has stays when no handle was given. A handle that is not in the
    // table sets an empty name.
    for (int k = 0; k < 3; ++k)
      if (!handles.arrows[k].isEmpty())
        *names[k] = m_blockRecordHandles.value(handles.arrows[k]);
    if (!handles.leaderArrow.isEmpty())
      style.leaderArrowBlock = m_blockRecordHandles.value(handles.leaderArrow);
    if (!handles.textStyle.isEmpty())
      style.textStyle = m_textStyleHandles.value(handles.textStyle);
  }
}

// Each block is its head's codes, then entities up to ENDBLK, then ENDBLK's own codes, which
// SkipRecord passes over.
void DxfParser::ReadBlocks() {
  const QString where = QStringLiteral("the BLOCKS section");
  for (;;) {
    const std::string_view record = NextRecord(where);
    if (record == "ENDSEC")
      return;
    if (record != "BLOCK")
      m_reader.Fail(QStringLiteral("A block should begin where the BLOCKS section holds \"%1\".").arg(Decode(record)));
    BlockRecord& block = m_db.blocks.emplace_back();
    Tag tag;
    while (NextInRecord(tag)) {
      switch (tag.code) {
      case 2:
        block.name = Name(tag.text);
        break;
      case 10:
        block.base.x = m_reader.Real(tag);
        break;
      case 20:
        block.base.y = m_reader.Real(tag);
        break;
      case 30:
        block.base.z = m_reader.Real(tag);
        break;
      case 70:
        block.flags = m_reader.Int(tag);
        break;
      case 1:
        block.xrefPath = Decode(tag.text);
        break;
      default:
        break;
      }
    }
    // Unlike a nameless layer or style, which is dropped, a nameless block fails the reading.
    if (block.name.isEmpty())
      m_reader.Fail(QStringLiteral("A block has no name."));
    const QString inBlock = QStringLiteral("the block \"%1\"").arg(block.name);
    // No packing here: Run's later steps walk each block's entities as a list.
    ReadEntities(block.entities, "ENDBLK", inBlock);
    SkipRecord();
  }
}

void DxfParser::ReadEntities(std::vector<Entity>& list, std::string_view end, const QString& where) {
  for (;;) {
    const std::string_view type = NextRecord(where);
    // Tested before the list of misplaced ends, which also holds "ENDSEC" and "ENDBLK", the two
    // values end can have.
    if (type == end)
      return;
    if (type == "ENDSEC" || type == "EOF" || type == "ENDBLK" || type == "SECTION")
      m_reader.Fail(QStringLiteral("%1 has no end.").arg(where.left(1).toUpper() + where.mid(1)));
    // These belong to a POLYLINE or INSERT, and ReadEntity takes them in together with their
    // owner; met here, they have none.
    if (type == "SEQEND" || type == "VERTEX" || type == "ATTRIB")
      m_reader.Fail(QStringLiteral("A %1 record stands outside the entity it belongs to.").arg(Decode(type)));
    // Read straight into its place in the list, which spares moving a large entity. The reference
    // holds because ReadEntity adds nothing to this list.
    ReadEntity(type, list.emplace_back());
  }
}

// Follows ReadEntities, but each entity passes through one reused variable and goes either to the
// packed list or, whole, to the database's list.
void DxfParser::ReadPackedEntities(const QString& where) {
  Entity entity;
  for (;;) {
    const std::string_view type = NextRecord(where);
    if (type == "ENDSEC")
      return;
    if (type == "EOF" || type == "ENDBLK" || type == "SECTION")
      m_reader.Fail(QStringLiteral("%1 has no end.").arg(where.left(1).toUpper() + where.mid(1)));
    if (type == "SEQEND" || type == "VERTEX" || type == "ATTRIB")
      m_reader.Fail(QStringLiteral("A %1 record stands outside the entity it belongs to.").arg(Decode(type)));
    // ReadEntity fills in just what the file states, so values left from the entity before would
    // show through without this reset.
    entity = Entity();
    ReadEntity(type, entity);
    if (PackedEntities::CanPack(entity)) {
      m_db.packed.Append(entity);
      continue;
    }
    // The mark keeps the drawing order: a reader of the packed list takes the next whole entity at
    // this point. Paper-space entities get no mark, because AssemblePaperSpace takes them out of
    // the list that the marks count through.
    if (!entity.props.paperSpace)
      m_db.packed.AppendWholeMark();
    m_db.entities.push_back(std::move(entity));
  }
}

// The row's value kind tells which of its member pointers is set and how the tag is to be read, so
// each case may use just the pointer that belongs to it.
void DxfParser::ReadCodeRow(const GroupCodeRow& row, const Tag& tag, Entity& entity, bool& textCut,
                            PolylineVertex* vertex, ViewportData* viewport) {
  // Returns a reference, so that one call can serve as the target of an assignment; axis 0 is x, 1
  // is y and anything else z.
  const auto coordinate = [](Point3D& point, int axis) -> double& {
    return axis == 0 ? point.x : axis == 1 ? point.y : point.z;
  };
  // Rows of a VERTEX record or of viewport data fill nothing without one.
  if ((row.OfVertex() && !vertex) || (row.OfViewport() && !viewport))
    return;
  switch (row.value) {
  case GroupCodeRow::kCoordinate: coordinate(entity.*row.point, row.axis) = m_reader.Real(tag); break;
  case GroupCodeRow::kVertexCoordinate:
    // An index past the entity's vertices sets nothing. ReadEntity gives the four-cornered kinds
    // their vertices beforehand, so that such rows find them.
    if (size_t(row.index) < entity.vertices.size())
      coordinate(entity.vertices[size_t(row.index)].point, row.axis) = m_reader.Real(tag);
    break;
  case GroupCodeRow::kReal: entity.*row.real = m_reader.Real(tag); break;
  case GroupCodeRow::kInteger:
  case GroupCodeRow::kSwitch: entity.*row.integer = m_reader.Int(tag); break;
  case GroupCodeRow::kFlag: entity.*row.flag = m_reader.Int(tag) != 0; break;
  case GroupCodeRow::kClosingFlags:
    entity.*row.integer = m_reader.Int(tag);
    // Bit 1 of these flags means closed; the flags are also kept whole, for their other bits.
    entity.closed = (entity.*row.integer & 1) != 0;
    break;
  // Stored as an integer in the file but kept in a real member, as the number stands and without
  // dividing by 100.
  case GroupCodeRow::kPercent: entity.*row.real = m_reader.Int(tag); break;
  case GroupCodeRow::kName:
  case GroupCodeRow::kTextStyle:
  case GroupCodeRow::kDimensionStyle: entity.*row.name = Name(tag.text); break;
  case GroupCodeRow::kText: entity.*row.name = Decode(tag.text); break;
  case GroupCodeRow::kContents:
    entity.text.clear();  // a later 1 stands for the one before
    AppendLimitedText(entity.text, tag.text, textCut);
    break;
  case GroupCodeRow::kVertexPoint: coordinate(vertex->point, row.axis) = m_reader.Real(tag); break;
  case GroupCodeRow::kVertexReal: vertex->*row.vertexReal = m_reader.Real(tag); break;
  case GroupCodeRow::kViewCoordinate: coordinate(viewport->*row.viewPoint, row.axis) = m_reader.Real(tag); break;
  case GroupCodeRow::kViewReal: viewport->*row.viewReal = m_reader.Real(tag); break;
  case GroupCodeRow::kViewInteger: viewport->*row.viewInteger = m_reader.Int(tag); break;
  case GroupCodeRow::kViewBits: viewport->*row.viewInteger = int(m_reader.Integer(tag)); break;
  case GroupCodeRow::kPropertyName: entity.props.*row.propertyName = Name(tag.text); break;
  case GroupCodeRow::kPropertyInteger: entity.props.*row.propertyInteger = m_reader.Int(tag); break;
  case GroupCodeRow::kPropertyReal: entity.props.*row.propertyReal = m_reader.Real(tag); break;
  case GroupCodeRow::kPropertyFlag: entity.props.*row.propertyFlag = m_reader.Int(tag) != 0; break;
  case GroupCodeRow::kPropertyPoint: coordinate(entity.props.*row.propertyPoint, row.axis) = m_reader.Real(tag); break;
  // The sign is dropped, so -3 and 3 give the same colour number.
  case GroupCodeRow::kColorNumber: entity.props.*row.propertyInteger = std::abs(m_reader.Int(tag)); break;
  case GroupCodeRow::kTrueColor:
    entity.props.*row.propertyInteger = std::int32_t(m_reader.Integer(tag) & 0xFFFFFF);
    break;
  default: break;
  }
}

// Sets the kind from the record's name, reads the tags up to the next record, then checks the
// stated counts and takes in records that belong to the entity. It expects a freshly made entity.
// A type not named here keeps the kind the entity began with.
void DxfParser::ReadEntity(std::string_view type, Entity& entity) {
  entity.type = Name(type);
  if (type == "LINE" || type == "3DLINE")  // the early releases' line with heights
    entity.kind = EntityKind::kLine;
  else if (type == "ARC")
    entity.kind = EntityKind::kArc;
  else if (type == "CIRCLE")
    entity.kind = EntityKind::kCircle;
  else if (type == "POINT")
    entity.kind = EntityKind::kPoint;
  else if (type == "ELLIPSE")
    entity.kind = EntityKind::kEllipse;
  else if (type == "LWPOLYLINE")
    entity.kind = EntityKind::kLwPolyline;
  else if (type == "POLYLINE")
    entity.kind = EntityKind::kPolyline;
  else if (type == "SPLINE" || type == "HELIX")  // a helix stores its curve as a spline
    entity.kind = EntityKind::kSpline;
  else if (type == "INSERT" || type == "MINSERT")
    entity.kind = EntityKind::kInsert;
  else if (type == "TEXT")
    entity.kind = EntityKind::kText;
  else if (type == "MTEXT")
    entity.kind = EntityKind::kMText;
  else if (type == "ATTDEF")
    entity.kind = EntityKind::kAttributeDefinition;
  else if (type == "ATTRIB")
    entity.kind = EntityKind::kAttribute;
  else if (type == "HATCH" || type == "MPOLYGON")  // a multi-polygon stores its paths as a hatch does
    entity.kind = EntityKind::kHatch;
  else if (type == "DIMENSION" || type == "ARC_DIMENSION")  // an arc's: an angle's points and picture
    entity.kind = EntityKind::kDimension;
  else if (type == "LEADER")
    entity.kind = EntityKind::kLeader;
  else if (type == "VIEWPORT")
    entity.kind = EntityKind::kViewport;
  else if (type == "TRACE" || type == "SOLID" || type == "3DFACE")
    entity.kind = EntityKind::kCorners;
  else if (type == "IMAGE" || type == "WIPEOUT")
    entity.kind = EntityKind::kImage;
  else if (type == "ACAD_PROXY_ENTITY")
    entity.kind = EntityKind::kProxy;
  else if (type == "OLE2FRAME")
    entity.kind = EntityKind::kOle;
  // Fixed from here on: the tags are read by this kind, even if entity.kind changes at the end, as
  // it does for a damaged OLE frame.
  const EntityKind kind = entity.kind;
  // The types read by rows of their own instead of their kind's.
  const std::optional<CodeRowSet> typeRows =
      kind == EntityKind::kOther || kind == EntityKind::kHatch ? TypeCodeRowSet(type) : std::nullopt;
  // Filled through this pointer while the tags are read, and handed to the entity after the loop.
  std::shared_ptr<ViewportData> viewport;
  if (kind == EntityKind::kViewport)
    viewport = std::make_shared<ViewportData>();
  if (kind == EntityKind::kLeader)
    entity.flags = 1;  // a leader has an arrowhead unless it says otherwise
  if (type == "TOLERANCE")
    entity.p1 = {1.0, 0.0, 0.0};  // its direction, left out when it is the x axis
  if (kind == EntityKind::kImage)
    entity.ratio = 0.0;  // the fade
  EntityProperties& props = entity.props;
  // Counts the record states, compared after the loop with what was read; one that never appears
  // is not checked.
  std::int64_t vertexCount = kCountNotGiven;
  std::int64_t knotCount = kCountNotGiven;
  std::int64_t controlCount = kCountNotGiven;
  std::int64_t fitCount = kCountNotGiven;
  bool hasAttributes = false;
  bool embedded = false;
  bool textCut = false;
  bool helixData = false;  // past a helix's spline, its own codes repeat the spline's
  bool arcDimensionData = false;  // past an arc dimension's own marker, its 70 is the partial flag
  // A view into the data, kept for the end of the record, where a closed paper-space outline is
  // filed under it.
  std::string_view handle;
  HatchState hatch;
  DimOverrideState dimOverride;
  MViewState mview;
  int ownReals = -1;       // reals read of this program's own extended data; -1 outside it
  bool viewCodes = false;  // a viewport of R2000 and later: its view in its own codes
  bool mlineOffsetNext = false;  // the next 41 of a multi-line is an element's offset
  enum { kMeshNone, kMeshVertices, kMeshFaces, kMeshOther } meshList = kMeshNone;
  MultiLeaderState mleader;
  bool tableSeen[6] = {};  // 10, 11, 20, 21, 30, 31 of a table
  OleDataState ole;
  // The corners are set by index through code rows, which fill nothing unless the vertices exist.
  if (kind == EntityKind::kCorners)
    entity.vertices.resize(4);
  Tag tag;
  while (NextInRecord(tag)) {
    const int code = tag.code;
    // Properties every entity shares.
    if (code == 5) {
      handle = tag.text;
      continue;
    }
    // Comes before any state of the kind, so layer, colour and the like are read even inside a
    // hatch path or after a helix's marker.
    if (const GroupCodeRow* row = FindCodeRow(CodeRowSet::kProperties, code)) {
      ReadCodeRow(*row, tag, entity, textCut);
      continue;
    }
    if (code == 100 && tag.text == "AcDbHelix")
      helixData = true;
    if (code == 100 && tag.text == "AcDbArcDimension")
      arcDimensionData = true;
    // The rest of a helix's record is passed over but for its handle and shared properties, since
    // its own codes would overwrite the spline's.
    if (helixData)
      continue;
    if (code >= 1000) {  // extended data
      // 0 begins counting the reals of this program's own data, and the name of another
      // application stops it. The position of each real tells ReadOwnSpacing what it is.
      if (code == 1001)
        ownReals = IsOwnApplication(tag.text) ? 0 : -1;
      else if (ownReals >= 0 && code == 1040 && (kind == EntityKind::kText || kind == EntityKind::kMText))
        ReadOwnSpacing(entity.spacing, ownReals++, m_reader.Real(tag));
      if (kind == EntityKind::kDimension)
        ReadDimOverrideTag(entity, dimOverride, tag);
      else if (kind == EntityKind::kViewport && !viewCodes)
        ReadMViewTag(m_reader, tag, *viewport, mview, [this](std::string_view text) { return Decode(text); });
      continue;
    }
    switch (kind) {
    case EntityKind::kHatch:
      // A hatch and an OLE frame depend on where in the record a tag stands, so their own readers
      // take every remaining tag.
      ReadHatchTag(entity, hatch, tag, typeRows);
      continue;
    case EntityKind::kOle:
      ReadOleFrameTag(entity, ole, tag);
      continue;
    case EntityKind::kText:
    case EntityKind::kAttributeDefinition:
    case EntityKind::kAttribute:
      // An attribute's embedded multi-line text repeats codes of its own.
      embedded = embedded || code == 101;
      if (embedded)
        continue;
      break;
    case EntityKind::kDimension:
      if (code == 70 && arcDimensionData)
        continue;  // past an arc dimension's marker, 70 is its partial flag
      break;
    case EntityKind::kViewport:
      // Code 45 shows that the view is given in the entity's own codes. They come before the
      // extended data, so the "MVIEW" list there is then left unread.
      viewCodes = viewCodes || code == 45;
      break;
    default: break;
    }
    // Rows come before the switch below: a code that has a row never reaches the hand-written
    // cases.
    if (const GroupCodeRow* row = typeRows ? FindCodeRow(*typeRows, code) : FindEntityCodeRow(kind, code)) {
      ReadCodeRow(*row, tag, entity, textCut, nullptr, viewport.get());
      m_linkedRecords = m_linkedRecords || kind == EntityKind::kProxy;  // its class number names its class
      continue;
    }
    // The kinds' own codes.
    switch (kind) {
    case EntityKind::kInsert:
      if (code == 66) {
        hasAttributes = m_reader.Int(tag) != 0;
      } else if (code == 360) {  // the extension dictionary, where a clip is kept
        // Holds just the dictionary's handle for now. ResolveClips puts the filter found through
        // it in its place, or removes the clip if there is none.
        entity.clip = std::make_shared<BlockClip>();
        entity.clip->dictionary = QByteArray(tag.text.data(), qsizetype(tag.text.size())).trimmed().toUpper();
      }
      break;
    case EntityKind::kMText:
      // Pieces are appended in file order, so the text is whole after the last one;
      // AppendLimitedText stops at the greatest length.
      if (code == 1 || code == 3)  // the contents' pieces, the last under 1
        AppendLimitedText(entity.text, tag.text, textCut);
      break;
    case EntityKind::kLwPolyline:
      switch (code) {
      case 90:
        vertexCount = m_reader.Integer(tag);
        // Hint bounds the reservation; the count itself is compared with the vertices read after
        // the loop.
        entity.vertices.reserve(Hint(vertexCount));
        break;
      case 70:
        entity.flags = m_reader.Int(tag);
        entity.closed = (entity.flags & 1) != 0;
        break;
      case 10: entity.vertices.emplace_back().point.x = m_reader.Real(tag); break;
      // This and the widths and bulge below go to the vertex that the last 10 began, and fail if
      // there is none.
      case 20: LastVertex(entity, tag).point.y = m_reader.Real(tag); break;
      case 40: LastVertex(entity, tag).startWidth = m_reader.Real(tag); break;
      case 41: LastVertex(entity, tag).endWidth = m_reader.Real(tag); break;
      case 42: LastVertex(entity, tag).bulge = m_reader.Real(tag); break;
      default: break;
      }
      break;
    case EntityKind::kSpline:
      switch (code) {
      case 70:
        entity.flags = m_reader.Int(tag);
        entity.closed = (entity.flags & 1) != 0;
        break;
      case 72:
        // The three counts are kept apart from the lists, whose sizes must match them at the end
        // of the record.
        knotCount = m_reader.Count(tag);
        entity.knots.reserve(Hint(knotCount));
        break;
      case 73:
        controlCount = m_reader.Count(tag);
        entity.controlPoints.reserve(Hint(controlCount));
        break;
      case 74:
        fitCount = m_reader.Count(tag);
        entity.fitPoints.reserve(Hint(fitCount));
        break;
      case 40: entity.knots.push_back(m_reader.Real(tag)); break;
      case 41: entity.weights.push_back(m_reader.Real(tag)); break;
      case 10:
      case 20:
      case 30: ReadPointList(entity.controlPoints, tag, 10); break;
      case 11:
      case 21:
      case 31: ReadPointList(entity.fitPoints, tag, 11); break;
      default: break;
      }
      break;
    case EntityKind::kLeader:
      if (code == 76) {
        vertexCount = m_reader.Integer(tag);
        entity.vertices.reserve(Hint(vertexCount));
      } else if (code == 10 || code == 20 || code == 30) {
        ReadVertexList(entity, tag, 10);
      }
      break;
    case EntityKind::kViewport:
      ReadViewportTag(tag, *viewport, m_layerHandles);
      break;
    case EntityKind::kImage:
      switch (code) {
      case 91:
        vertexCount = m_reader.Integer(tag);
        entity.vertices.reserve(Hint(vertexCount));
        break;
      case 14: entity.vertices.emplace_back().point.x = m_reader.Real(tag); break;
      case 24: LastVertex(entity, tag).point.y = m_reader.Real(tag); break;
      case 340:
        // The handle of the image definition is parked in block; ResolveLinkedRecords turns it
        // into the file name once the definitions are known.
        entity.block = Decode(tag.text).toUpper();
        m_linkedRecords = true;
        break;
      default: break;
      }
      break;
    case EntityKind::kOther:
      // A multi-line: its vertices, the miter direction at each, and the
      // first parameter of each element at each vertex, its offset along
      // the miter (the dash lengths after it are passed over).
      if (typeRows == CodeRowSet::kMLine) {
        switch (code) {
        case 11:
        case 21:
        case 31: ReadVertexList(entity, tag, 11); break;
        case 13:
        case 23:
        case 33: ReadPointList(entity.fitPoints, tag, 13); break;
        case 71:
          entity.flags = m_reader.Int(tag);
          // For a multi-line bit 2 means closed, not bit 1 as for polylines and splines.
          entity.closed = (entity.flags & 2) != 0;
          break;
        case 74:
          // With 74 at 2 and then 41 values 0.5 and 0, just the 0.5 is kept. With 74 at 0 a zero
          // is added at once. Either way each element gives one number per vertex, so knots can be
          // split up by position.
          mlineOffsetNext = m_reader.Count(tag) > 0;
          if (!mlineOffsetNext)
            entity.knots.push_back(0.0);  // no parameters: the element runs through the vertex
          break;
        case 41:
          if (mlineOffsetNext)
            entity.knots.push_back(m_reader.Real(tag));
          mlineOffsetNext = false;
          break;
        default: break;
        }
      }
      // A subdivision mesh, after its subclass marker (the proxy graphics
      // before it repeat its codes): its vertices and its face list.
      if (type == "MESH") {
        if (code == 100) {
          // Any other subclass marker ends the mesh's own part, after which its codes are ignored
          // again.
          meshList = tag.text == "AcDbSubDMesh" ? kMeshVertices : kMeshNone;
        } else if (meshList != kMeshNone) {
          switch (code) {
          case 10:
          case 20:
          case 30: ReadVertexList(entity, tag, 10); break;
          // The 90 values after this are the face list, kept as they come in knots. After 94 or 95
          // the same code belongs to another list and is passed over.
          case 93: meshList = kMeshFaces; break;
          case 94:
          case 95: meshList = kMeshOther; break;  // edges and creases: the faces draw the edges
          case 90:
            if (meshList == kMeshFaces)
              entity.knots.push_back(double(m_reader.Integer(tag)));
            break;
          default: break;
          }
        }
      }
      // A multi-leader: its text and its leader lines, each line's vertices
      // then its leader's landing point, and each leader's dogleg.
      if (type == "MULTILEADER")
        ReadMultiLeaderTag(entity, mleader, tag, textCut);
      // A table is a placement of the block that draws it; its cells repeat codes.
      if (type == "ACAD_TABLE") {
        // The first 2 is the block's name; any later one is left alone.
        if (code == 2 && entity.block.isEmpty())
          entity.block = Name(tag.text);
        else if (code >= 10 && code <= 31 && code % 10 <= 1 && !tableSeen[(code / 10 - 1) * 2 + code % 10]) {
          // The tens pick the axis and the units the point: 21 is the y of p1. The same arithmetic
          // numbers the flags, 21 giving (2 - 1) * 2 + 1 = 3, so each coordinate is taken the
          // first time it appears and repeats in the cells change nothing.
          Point3D& p = code % 10 == 0 ? entity.p0 : entity.p1;
          (code < 20 ? p.x : code < 30 ? p.y : p.z) = m_reader.Real(tag);
          tableSeen[(code / 10 - 1) * 2 + code % 10] = true;
        }
      }
      break;
    default: break;
    }
  }
  if (viewport)
    entity.viewport = std::move(viewport);
  // Decides whether the data read is whole; a damaged frame becomes an entity of kind kOther here.
  if (kind == EntityKind::kOle)
    EndOleFrame(entity, ole);
  // One note per entity, however many pieces of its text were left out.
  if (textCut)
    m_db.Note(QStringLiteral("%1 (its text was cut to %2 characters)").arg(entity.type).arg(kMaxTextLength));
  // A closed paper-space polyline may be a viewport's outline.
  if (kind == EntityKind::kLwPolyline && props.paperSpace && entity.closed && !handle.empty())
    m_objects.paperOutlines.insert(QByteArray(handle.data(), qsizetype(handle.size())).trimmed().toUpper(),
                                   entity.vertices);
  if (kind == EntityKind::kHatch) {
    // A path still open at the end of the record is closed first. That checks it and sets the
    // state back, so that the next call compares the number of paths.
    if (hatch.where != HatchState::kHatch)
      EndHatchPath(entity, hatch);
    CheckHatch(entity, hatch);
  }
  const auto check = [&](std::int64_t declared, size_t held, const char* what) {
    if (CountDiffers(declared, held))
      m_reader.Fail(QStringLiteral("The %1 says it has %2 %3 and holds %4.")
                        .arg(entity.type)
                        .arg(declared)
                        .arg(QLatin1String(what))
                        .arg(held));
  };
  // The same four checks serve every kind: a count the kind does not use stays not given and
  // passes. Lists used for other purposes, such as a mesh's knots, are therefore not compared.
  check(vertexCount, entity.vertices.size(), "vertices");
  check(knotCount, entity.knots.size(), "knots");
  check(controlCount, entity.controlPoints.size(), "control points");
  check(fitCount, entity.fitPoints.size(), "fit points");
  // Weights may be absent, but if there are any, each control point needs one.
  if (!entity.weights.empty() && entity.weights.size() != entity.controlPoints.size())
    m_reader.Fail(QStringLiteral("The SPLINE has %1 weights for %2 control points.")
                      .arg(entity.weights.size())
                      .arg(entity.controlPoints.size()));
  // A polyline's vertices are records of their own after this one, so they are read when the
  // entity's tags, its default widths among them, are known.
  if (kind == EntityKind::kPolyline) {
    ReadPolylineVertices(entity);
  } else if (kind == EntityKind::kInsert && hasAttributes) {
    // The attributes and their SEQEND follow.
    for (;;) {
      const std::string_view next = NextRecord(QStringLiteral("the attributes of an INSERT"));
      if (next == "SEQEND") {
        SkipRecord();
        break;
      }
      if (next != "ATTRIB")
        m_reader.Fail(QStringLiteral("The attributes of an INSERT have no end."));
      // This call goes one level deep at most: an ATTRIB is not of the INSERT kind and so never
      // comes to this loop itself.
      ReadEntity(next, entity.attributes.emplace_back());
    }
  }
}

// Tags go first to the path being read, if there is one. A code the path does not take ends it,
// and except for 97 the tag is then read as one of the hatch's own.
void DxfParser::ReadHatchTag(Entity& hatch, HatchState& state, const Tag& tag, std::optional<CodeRowSet> rows) {
  const int code = tag.code;
  if (state.where != HatchState::kHatch) {
    // There is a last loop here, because the state leaves kHatch just where code 92 adds one.
    HatchLoop& loop = hatch.loops.back();
    if (state.where == HatchState::kPolylinePath) {
      switch (code) {
      case 72: return;  // the bulges tell for themselves
      case 73: loop.closed = m_reader.Int(tag) != 0; return;
      case 93:
        state.itemCount = m_reader.Integer(tag);
        loop.vertices.reserve(Hint(state.itemCount));
        return;
      case 10: loop.vertices.emplace_back().x = m_reader.Real(tag); return;
      case 20: Last(loop.vertices, tag).y = m_reader.Real(tag); return;
      case 42:
        // Called for its check alone: a bulge before the first vertex fails.
        Last(loop.vertices, tag);
        loop.bulges.push_back(m_reader.Real(tag));
        return;
      default: break;
      }
    } else {
      // Null until the path's first 72; codes of an edge that come before it end the path.
      HatchEdge* edge = loop.edges.empty() ? nullptr : &loop.edges.back();
      const bool spline = edge && edge->type == HatchEdge::kSpline;
      switch (code) {
      case 93:
        state.itemCount = m_reader.Integer(tag);
        loop.edges.reserve(Hint(state.itemCount));
        return;
      case 72:
        // Must come before the new edge is added and before the counts are reset, since it
        // compares the last edge with the counts stated for it.
        CheckHatch(hatch, state);  // the edge before is complete
        loop.edges.emplace_back().type = m_reader.Int(tag);
        if (loop.edges.back().type < HatchEdge::kLine || loop.edges.back().type > HatchEdge::kSpline)
          m_reader.Fail(QStringLiteral("A HATCH edge has the unknown type %1.").arg(loop.edges.back().type));
        state.knotCount = state.controlCount = state.fitCount = kCountNotGiven;
        return;
      case 97:
        // A spline edge's fit point count, once; else the path's end.
        if (spline && state.fitCount == kCountNotGiven) {
          state.fitCount = m_reader.Integer(tag);
          edge->fitPoints.reserve(Hint(state.fitCount));
          return;
        }
        break;
      default: break;
      }
      // These three codes end the path even while an edge is open; the others are tried as the
      // edge's values first.
      if (edge && code != 97 && code != 92 && code != 330) {
        if (spline) {
          switch (code) {
          case 94: edge->degree = m_reader.Int(tag); return;
          case 95:
            state.knotCount = m_reader.Integer(tag);
            edge->knots.reserve(Hint(state.knotCount));
            return;
          case 96:
            state.controlCount = m_reader.Integer(tag);
            edge->controlPoints.reserve(Hint(state.controlCount));
            return;
          case 40: edge->knots.push_back(m_reader.Real(tag)); return;
          case 42: edge->weights.push_back(m_reader.Real(tag)); return;
          case 10: edge->controlPoints.emplace_back().x = m_reader.Real(tag); return;
          case 20: Last(edge->controlPoints, tag).y = m_reader.Real(tag); return;
          case 11: edge->fitPoints.emplace_back().x = m_reader.Real(tag); return;
          case 21: Last(edge->fitPoints, tag).y = m_reader.Real(tag); return;
          // Flags and tangents are not kept, but they must be taken here, or they would end the
          // path in the middle of the edge.
          case 73: case 74: case 12: case 22: case 13: case 23: return;
          default: break;
          }
        } else {
          switch (code) {
          case 10: edge->p0.x = m_reader.Real(tag); return;
          case 20: edge->p0.y = m_reader.Real(tag); return;
          case 11: edge->p1.x = m_reader.Real(tag); return;
          case 21: edge->p1.y = m_reader.Real(tag); return;
          case 40: edge->radius = m_reader.Real(tag); return;
          case 50: edge->startAngle = m_reader.Real(tag); return;
          case 51: edge->endAngle = m_reader.Real(tag); return;
          case 73: edge->counterClockwise = m_reader.Int(tag) != 0; return;
          default: break;
          }
        }
      }
    }
    // Any other code ends the path.
    EndHatchPath(hatch, state);
    // The tag is used up by ending the path. Any other code goes on below, as a 92 does that
    // begins the next path.
    if (code == 97)  // the count of the path's source objects
      return;
  }
  bool textCut = false;  // a hatch has no texts
  // Looked up after the path is dealt with, because a path's codes repeat codes that have rows
  // here.
  if (const GroupCodeRow* row = rows ? FindCodeRow(*rows, code) : FindEntityCodeRow(EntityKind::kHatch, code)) {
    ReadCodeRow(*row, tag, hatch, textCut);
    return;
  }
  switch (code) {
  // The pattern's line families as the file carries them; a stray family
  // code before the first family's angle belongs to none and is passed over.
  case 78: hatch.patternLines.reserve(Hint(m_reader.Integer(tag))); break;
  case 53: hatch.patternLines.emplace_back().angle = m_reader.Real(tag); break;
  case 43:
  case 44:
  case 45:
  case 46:
  case 49:
    if (!hatch.patternLines.empty()) {
      HatchPatternLine& line = hatch.patternLines.back();
      const double value = m_reader.Real(tag);
      switch (code) {
      case 43: line.base.x = value; break;
      case 44: line.base.y = value; break;
      case 45: line.offset.x = value; break;
      case 46: line.offset.y = value; break;
      default: line.dashes.push_back(value); break;
      }
    }
    break;
  case 91:
    state.loopCount = m_reader.Integer(tag);
    hatch.loops.reserve(Hint(state.loopCount));
    break;
  // A gradient's colours, each its colour number (63) and its true colour
  // (421): the first is the one a solid fill takes.
  case 63:
    if (++state.gradientColors == 1)
      hatch.gradientColor = m_reader.Int(tag);
    break;
  // Just the true colour that goes with the first colour number is wanted: after a second 63, or
  // once one is set, further values are passed over.
  case 421:
    if (state.gradientColors <= 1 && hatch.gradientTrueColor == kNoTrueColor)
      hatch.gradientTrueColor = std::int32_t(m_reader.Integer(tag) & 0xFFFFFF);
    break;
  case 92: {
    HatchLoop& loop = hatch.loops.emplace_back();
    loop.flags = m_reader.Int(tag);
    // The flags decide which set of codes the following tags are read by, until the path ends.
    state.where = loop.IsPolyline() ? HatchState::kPolylinePath : HatchState::kEdgePath;
    state.knotCount = state.controlCount = state.fitCount = kCountNotGiven;
    break;
  }
  default: break;
  }
}

// The number of edges is compared here and not in CheckHatch, which also runs between edges, when
// the path is not complete yet.
void DxfParser::EndHatchPath(const Entity& hatch, HatchState& state) {
  CheckHatch(hatch, state);
  if (state.where == HatchState::kEdgePath && CountDiffers(state.itemCount, hatch.loops.back().edges.size()))
    m_reader.Fail(QStringLiteral("A HATCH says it has %1 edges in a path and holds %2.")
                      .arg(state.itemCount)
                      .arg(hatch.loops.back().edges.size()));
  // Reset after the checks, which depend on where the reading stands.
  state.where = HatchState::kHatch;
  state.itemCount = kCountNotGiven;
}

// Called at the end of each edge, path and hatch: what was read must match
// the counts stated.
void DxfParser::CheckHatch(const Entity& hatch, const HatchState& state) {
  const auto check = [this](std::int64_t declared, size_t held, const char* what) {
    if (CountDiffers(declared, held))
      m_reader.Fail(QStringLiteral("A HATCH says it has %1 %2 and holds %3.")
                        .arg(declared)
                        .arg(QLatin1String(what))
                        .arg(held));
  };
  // Outside a path just the number of paths is compared, which is right at the end of the hatch
  // alone.
  if (state.where == HatchState::kHatch) {
    check(state.loopCount, hatch.loops.size(), "boundary paths");
    return;
  }
  const HatchLoop& loop = hatch.loops.back();
  if (state.where == HatchState::kPolylinePath) {
    check(state.itemCount, loop.vertices.size(), "vertices in a path");
    return;
  }
  // Other edge types have no lists whose sizes could be checked.
  if (loop.edges.empty() || loop.edges.back().type != HatchEdge::kSpline)
    return;
  const HatchEdge& edge = loop.edges.back();
  check(state.knotCount, edge.knots.size(), "knots in a spline edge");
  check(state.controlCount, edge.controlPoints.size(), "control points in a spline edge");
  check(state.fitCount, edge.fitPoints.size(), "fit points in a spline edge");
  if (!edge.weights.empty() && edge.weights.size() != edge.controlPoints.size())
    m_reader.Fail(QStringLiteral("A HATCH spline edge has %1 weights for %2 control points.")
                      .arg(edge.weights.size())
                      .arg(edge.controlPoints.size()));
}

// The lines of a multi-leader lie one after another in controlPoints, and knots holds how many
// points each has. Lines of 3 and 2 points give five points and the knots 3, 2. A line without
// points adds no number.
void DxfParser::EndChain(Entity& entity, MultiLeaderState& state) {
  const size_t count = entity.controlPoints.size() - state.chainStart;
  if (count > 0)
    entity.knots.push_back(double(count));
  state.chainStart = entity.controlPoints.size();
}

// The tests for opening and closing tags come before the switch, since the same codes also carry
// values: 304 opens a leader line inside a leader but is the text inside the context.
void DxfParser::ReadMultiLeaderTag(Entity& entity, MultiLeaderState& state, const Tag& tag, bool& textCut) {
  using Where = MultiLeaderState::Where;
  const int code = tag.code;
  // The lists open and close by name.
  if (code == 300 && tag.text == "CONTEXT_DATA{") {
    state.where = Where::kContext;
    return;
  }
  if (code == 302 && tag.text == "LEADER{" && state.where == Where::kContext) {
    // Clears the landing point and dogleg of the leader before, and starts the next line at the
    // end of the points already read.
    state = MultiLeaderState{Where::kLeader, {}, {}, 0.0, entity.controlPoints.size()};
    return;
  }
  if (code == 304 && tag.text == "LEADER_LINE{" && state.where == Where::kLeader) {
    state.where = Where::kLine;
    return;
  }
  if (code == 305 && state.where == Where::kLine) {
    // The landing point is the line's last vertex, so the leader must have given it before its
    // lines.
    entity.controlPoints.push_back(state.landing);
    EndChain(entity, state);
    state.where = Where::kLeader;
    return;
  }
  if (code == 303 && state.where == Where::kLeader) {
    // A dogleg is a line of two points: with landing (10, 5), direction (1, 0) and length 2 it
    // runs from (10, 5) to (12, 5). A length of zero adds none.
    if (state.doglegLength != 0.0) {
      entity.controlPoints.push_back(state.landing);
      const Point3D& d = state.dogleg;
      entity.controlPoints.push_back({state.landing.x + d.x * state.doglegLength,
                                      state.landing.y + d.y * state.doglegLength,
                                      state.landing.z + d.z * state.doglegLength});
      EndChain(entity, state);
    }
    state.where = Where::kContext;
    return;
  }
  if (code == 301 && state.where == Where::kContext) {
    state.where = Where::kOutside;
    return;
  }
  switch (state.where) {
  case Where::kContext:
    switch (code) {
    case 41: entity.height = m_reader.Real(tag); break;
    case 304:
      // A later text takes the place of the one before instead of being appended to it.
      entity.text.clear();
      AppendLimitedText(entity.text, tag.text, textCut);
      break;
    case 12: entity.p0.x = m_reader.Real(tag); break;
    case 22: entity.p0.y = m_reader.Real(tag); break;
    case 32: entity.p0.z = m_reader.Real(tag); break;
    default: break;
    }
    break;
  case Where::kLeader:
    switch (code) {
    case 10: state.landing.x = m_reader.Real(tag); break;
    case 20: state.landing.y = m_reader.Real(tag); break;
    case 30: state.landing.z = m_reader.Real(tag); break;
    case 11: state.dogleg.x = m_reader.Real(tag); break;
    case 21: state.dogleg.y = m_reader.Real(tag); break;
    case 31: state.dogleg.z = m_reader.Real(tag); break;
    case 40: state.doglegLength = m_reader.Real(tag); break;
    default: break;
    }
    break;
  case Where::kLine:
    switch (code) {
    // The x begins a vertex; y and z complete the last one in the list.
    case 10: entity.controlPoints.emplace_back().x = m_reader.Real(tag); break;
    case 20: Last(entity.controlPoints, tag).y = m_reader.Real(tag); break;
    case 30: Last(entity.controlPoints, tag).z = m_reader.Real(tag); break;
    default: break;
    }
    break;
  case Where::kOutside:
    break;
  }
}

// Reads VERTEX records up to SEQEND and sorts them by their flags into vertices, faces and those
// left out.
void DxfParser::ReadPolylineVertices(Entity& entity) {
  for (;;) {
    const std::string_view next = NextRecord(QStringLiteral("a POLYLINE"));
    if (next == "SEQEND") {
      SkipRecord();
      return;
    }
    if (next != "VERTEX")
      m_reader.Fail(QStringLiteral("A POLYLINE has no SEQEND."));
    PolylineVertex vertex;
    // The polyline's own widths apply unless the vertex states others, so they are set before its
    // tags are read.
    vertex.startWidth = entity.constantWidth;
    vertex.endWidth = entity.constantWidth;
    int flags = 0;
    int corners[4] = {};  // a polyface's face record: its vertices, numbered from 1
    Tag tag;
    bool textCut = false;  // a vertex has no texts
    while (NextInRecord(tag)) {
      if (const GroupCodeRow* row = FindCodeRow(CodeRowSet::kVertex, tag.code))
        ReadCodeRow(*row, tag, entity, textCut, &vertex);
      else if (tag.code >= 71 && tag.code <= 74)
        corners[tag.code - 71] = m_reader.Int(tag);
      else if (tag.code == 70)
        flags = m_reader.Int(tag);
    }
    // Spline frame points are not on the curve; mesh faces are no vertices.
    constexpr int kFrameControlPoint = 16;
    // 128 alone marks a face, while 128 with 64 (192) is a vertex of the mesh: masking 192 with
    // 192 gives 192, not 128, so it is kept as a vertex.
    constexpr int kFaceRecord = 128;
    if ((flags & kFrameControlPoint) == 0 && (flags & (kFaceRecord | 64)) != kFaceRecord)
      entity.vertices.push_back(vertex);
    // A polyface's faces: four vertex numbers each (0 none, negative an edge not shown).
    if ((flags & (kFaceRecord | 64)) == kFaceRecord)
      entity.knots.insert(entity.knots.end(), {double(corners[0]), double(corners[1]), double(corners[2]),
                                               double(corners[3])});
  }
}

}  // namespace

// No DxfReadError or bad_alloc from the parsing leaves this function. After either one the
// database is emptied, so that the caller never sees a drawing read by half.
FileResult ReadDxfData(QByteArrayView data, Database& database, ReadProgress* progress, ModelSpace modelSpace) {
  FileResult result;
  DxfParser parser(data, database, progress, modelSpace);
  try {
    parser.Run();
    if (progress)
      progress->Reached(data.size(), data.size());
    result.objects = qint64(database.ModelEntityCount());
  } catch (const DxfReadError& error) {
    database = Database();
    // A negative line number means that none is known, and the message then leaves it out.
    const QString where = error.line >= 0 ? QStringLiteral(" (line %1)").arg(error.line) : QString();
    // Both arguments go into one arg call, so a percent sign in the message is not taken for a
    // placeholder.
    result.Fail(QStringLiteral("The DXF file is damaged: %1%2").arg(error.message, where), error.offset);
  } catch (const std::bad_alloc&) {
    database = Database();
    result.Fail(QStringLiteral("The DXF file is too large to be read."));
  }
  return result;
}

// The bytes read here stay alive until ReadDxfData returns, as the parser works on views into
// them. If the file cannot be opened or read, the database is left as it was.
FileResult ReadDxfFile(const QString& path, Database& database, ReadProgress* progress, ModelSpace modelSpace) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    FileResult result;
    result.Fail(QStringLiteral("Unable to open %1: %2").arg(path, file.errorString()));
    return result;
  }
  QByteArray data;
  try {
    data = file.readAll();
  } catch (const std::bad_alloc&) {
    FileResult result;
    result.Fail(QStringLiteral("The DXF file is too large to be read."));
    return result;
  }
  // readAll returns what it could get and does not itself tell of an error, so a read that broke
  // off is noticed by this test.
  if (file.error() != QFileDevice::NoError) {
    FileResult result;
    result.Fail(QStringLiteral("Unable to read %1: %2").arg(path, file.errorString()));
    return result;
  }
  return ReadDxfData(data, database, progress, modelSpace);
}

}  // namespace dxf
