// The header variables, classes and object map of a DWG file.
#include "formats/dwg/DwgSectionReaders.h"

#include "formats/dwg/DwgStreams.h"

#include <array>
#include <cstring>

namespace dwg {

namespace {

using Sentinel = std::array<std::uint8_t, 16>;
constexpr Sentinel kHeaderSentinel = {0xCF, 0x7B, 0x1F, 0x23, 0xFD, 0xDE, 0x38, 0xA9,
                                      0x5F, 0x7C, 0x68, 0xB8, 0x4E, 0x6D, 0x33, 0x5F};
constexpr Sentinel kClassesSentinel = {0x8D, 0xA1, 0xC4, 0xB8, 0xC4, 0xA9, 0xF8, 0xC5,
                                       0xC0, 0xDC, 0xF4, 0x5F, 0xE7, 0xCF, 0xB6, 0x8A};

// The data of a section that starts with its sentinel and size and ends with
// its CRC: the bit range of the data.
struct SectionData {
  // Counted from the start of the section's bytes, sentinel included; endBit is the first bit of
  // the CRC.
  qint64 startBit = 0;
  qint64 endBit = 0;
};

// Checks mark, size and CRC before a value is read, and throws through Fail or CheckMatches when
// one is wrong.
SectionData OpenSection(const Sections& sections, const QByteArray& bytes, const Sentinel& sentinel,
                        const char* name) {
  const QString what = QLatin1String(name);
  // The least a section can hold is its mark, a size and a CRC. The length is tested first, so the
  // comparison stays inside the bytes.
  if (bytes.size() < 16 + 4 + 2 ||
      std::memcmp(bytes.constData(), sentinel.data(), sentinel.size()) != 0)
    Fail(QStringLiteral("The %1 section does not begin with its mark.").arg(what));
  BitReader reader(bytes, 16 * 8);
  const qint64 size = std::uint32_t(reader.RL());
  // R2010 and later may store a high word of the size.
  if ((sections.version >= dxf::Version::kR2010 && sections.maintenanceVersion > 3) ||
      sections.version >= dxf::Version::kR2018)
    (void)reader.RL();
  // Byte 20, or 24 when the high word was read.
  const qint64 dataStart = reader.ByteOffset();
  // Subtracting keeps a huge size from overflowing. When the bytes end before the data could
  // start, the right side is negative and even a size of 0 fails.
  if (size > bytes.size() - dataStart - 2)
    Fail(QStringLiteral("The %1 section says it is longer than it is.").arg(what));
  // The check leaves out the mark but takes in the size words, as FinishSection writes it.
  const QByteArrayView checked(bytes.constData() + 16, qsizetype(dataStart - 16 + size));
  const auto stored = std::uint16_t(std::uint8_t(bytes[qsizetype(dataStart + size)]) |
                                    (std::uint8_t(bytes[qsizetype(dataStart + size + 1)]) << 8));
  CheckMatches(Crc8(checked, 0xC0C1), stored, QStringLiteral("The %1 section is damaged (its check does not match).").arg(what));
  // With the data at byte 20 and a size of 100, bits 160 to 960.
  return {dataStart * 8, (dataStart + size) * 8};
}

// A BD takes a varying number of bits, so each must be decoded to find the next; BitReader::Skip
// serves only for plain bits.
void SkipBD(BitReader& r, int count) {
  for (int i = 0; i < count; ++i)
    (void)r.BD();
}

}  // namespace

QString CodePageName(int number) {
  // The place in the list is the number stored in the file, 30 being ANSI_1252, so the order must
  // stay and new names go at the end.
  static const char* const kNames[] = {
      "",         "ASCII",     "ISO8859_1", "ISO8859_2", "ISO8859_3", "ISO8859_4", "ISO8859_5", "ISO8859_6",
      "ISO8859_7", "ISO8859_8", "ISO8859_9", "DOS437",    "DOS850",    "DOS852",    "DOS855",    "DOS857",
      "DOS860",   "DOS861",    "DOS863",    "DOS864",    "DOS865",    "DOS869",    "DOS932",    "MACINTOSH",
      "BIG5",     "KSC5601",   "JOHAB",     "DOS866",    "ANSI_1250", "ANSI_1251", "ANSI_1252", "GB2312",
      "ANSI_1253", "ANSI_1254", "ANSI_1255", "ANSI_1256", "ANSI_1257", "ANSI_874",  "ANSI_932",  "ANSI_936",
      "ANSI_949", "ANSI_950",  "ANSI_1361", "ANSI_1200", "ANSI_1258"};
  // A file that names no page is read as ANSI_1252; the empty first entry is therefore not
  // returned.
  if (number == 0)
    return QStringLiteral("ANSI_1252");
  // The list ends at 44, so 45 becomes "DWG code page 45": the number stays visible to whoever
  // reads the name.
  if (number < 0 || number >= int(std::size(kNames)))
    return QStringLiteral("DWG code page %1").arg(number);
  return QLatin1String(kNames[number]);
}

// ReadOwnSections makes one decoder and passes it to the header, the classes and the objects; the
// readers below make their own when given null.
dxf::CodePageTexts TextsOf(const Sections& sections) {
  // From R2007 on the texts are UTF-16 whatever page the header names.
  return sections.version >= dxf::Version::kR2007 ? dxf::CodePageTexts()
                                                   : dxf::CodePageTexts(CodePageName(sections.codePage));
}

// The variables have no tags: only order and version tell them apart. A value that is not kept
// must still be read with its right type, or everything after it is read from the wrong bit.
// Throws when the section fails its checks.
HeaderValues ReadHeaderVariables(const Sections& sections, dxf::CodePageTexts* texts) {
  using V = dxf::Version;
  const V v = sections.version;
  // Declared outside the condition so that it lasts as long as the streams that are given its
  // address.
  dxf::CodePageTexts own;
  if (!texts)
    texts = &(own = TextsOf(sections));
  const SectionData data = OpenSection(sections, sections.header, kHeaderSentinel, "header");
  Streams s(v, sections.header, data.startBit, data.endBit, texts);
  BitReader& r = s.Data();
  if (v >= V::kR2007) {
    // The count includes its own 32 bits, so it is added to the start of the data and not to the
    // current position. From bit 160, a count of 1032 puts the handles at bit 1192.
    const qint64 bits = std::uint32_t(r.RL());
    s.SplitAt(data.startBit + bits, data.endBit);
  }
  // Before R2007 the handles stand in the data.
  const auto handle = [&]() { return v >= V::kR2007 ? s.Handle() : r.HandleValue(0); };
  const bool r13r14 = v <= V::kR14;
  HeaderValues values;
  dxf::Header& h = values.header;
  h.version = QString::fromLatin1(sections.versionText);
  h.codePage = CodePageName(sections.codePage);
  if (v >= V::kR2013)
    (void)r.BLL();
  SkipBD(r, 4);
  // From R2007 on the texts have their own stream. Unwanted ones are read too, since one left out
  // would give DIMPOST, further down, the wrong string.
  for (int i = 0; i < 4; ++i)
    (void)s.Text();
  (void)r.BL();
  (void)r.BL();
  if (r13r14)
    (void)r.BS();
  // Unwanted handles are read for the same reason: from R2007 on they keep the handle stream in
  // step.
  if (v < V::kR2004)
    (void)handle();
  // Flags are one bit each, so a run of unwanted ones is skipped by its count.
  r.Skip(2);  // DIMASO, DIMSHO
  if (r13r14)
    r.Skip(1);
  r.Skip(7);  // PLINEGEN to LIMCHECK
  if (r13r14)
    r.Skip(1);
  if (v >= V::kR2004)
    r.Skip(1);
  r.Skip(4);  // USRTIMER to SPLFRAME
  if (r13r14)
    r.Skip(2);
  r.Skip(2);  // MIRRTEXT, WORLDVIEW
  if (r13r14)
    r.Skip(1);
  r.Skip(3);  // TILEMODE, PLIMCHECK, VISRETAIN
  if (r13r14)
    r.Skip(1);
  r.Skip(2);  // DISPSILH, PELLIPSE
  (void)r.BS();  // PROXYGRAPHICS
  if (r13r14)
    (void)r.BS();
  (void)r.BS();  // TREEDEPTH
  h.lengthUnits = r.BS();
  h.lengthPrecision = r.BS();
  (void)r.BS();  // AUNITS
  (void)r.BS();  // AUPREC
  if (r13r14)
    (void)r.BS();
  (void)r.BS();  // ATTMODE
  if (r13r14)
    (void)r.BS();
  h.pointMode = r.BS();
  if (r13r14)
    (void)r.BS();
  if (v >= V::kR2004)
    for (int i = 0; i < 3; ++i)
      (void)r.BL();
  // 19 shorts in all, each of varying length.
  for (int i = 0; i < 5 + 14; ++i)  // USERI1-5, SPLINESEGS to TEXTQLTY
    (void)r.BS();
  h.linetypeScale = r.BD();
  SkipBD(r, 6);  // TEXTSIZE to ANGBASE
  h.pointSize = r.BD();
  // 13 doubles: the counts follow the groups named at the end of the line, the last three being
  // FACETRES, CMLSCALE and CELTSCALE.
  SkipBD(r, 1 + 5 + 4 + 3);  // PLINEWID, USERR1-5, CHAMFERA-D, FACETRES, CMLSCALE, CELTSCALE
  (void)s.Text();  // MENUNAME
  for (int i = 0; i < 4; ++i)
    (void)r.BL();
  if (v >= V::kR2004)
    for (int i = 0; i < 3; ++i)
      (void)r.BL();
  for (int i = 0; i < 4; ++i)
    (void)r.BL();
  (void)s.Color();  // CECOLOR
  (void)r.HandleValue(0);  // HANDSEED, always in the data
  // HANDSEED above is read from the data directly, so from R2007 on this is the first handle taken
  // from the handle stream.
  values.currentLayer = handle();
  (void)handle();  // TEXTSTYLE
  (void)handle();  // CELTYPE
  if (v >= V::kR2007)
    (void)handle();
  (void)handle();  // DIMSTYLE
  (void)handle();  // CMLSTYLE
  if (v >= V::kR2000)
    (void)r.BD();
  // Paper space: INSBASE, EXTMIN, EXTMAX, LIMMIN, LIMMAX, ELEVATION, UCS.
  (void)r.BD3();
  (void)r.BD3();
  (void)r.BD3();
  (void)r.RD2();
  (void)r.RD2();
  (void)r.BD();
  for (int i = 0; i < 3; ++i)
    (void)r.BD3();
  (void)handle();
  // From R2000 on each space adds further UCS values, ending in six points; the block for model
  // space below repeats the pattern.
  if (v >= V::kR2000) {
    (void)handle();
    (void)r.BS();
    (void)handle();
    for (int i = 0; i < 6; ++i)
      (void)r.BD3();
  }
  // Model space stores the same run as paper space before it. Only the insertion base and the
  // extents of this second run are kept.
  h.insertionBase = r.BD3();
  h.extentsMin = r.BD3();
  h.extentsMax = r.BD3();
  (void)r.RD2();
  (void)r.RD2();
  (void)r.BD();
  for (int i = 0; i < 3; ++i)
    (void)r.BD3();
  (void)handle();
  // The dimension variables come in two layouts: R13 and R14 put flags and small numbers before
  // the sizes, R2000 and later after them. Each field is filled by the branch of its version.
  dxf::DimStyleRecord& d = h.dimVariables;
  if (v >= V::kR2000) {
    (void)handle();
    (void)r.BS();
    (void)handle();
    for (int i = 0; i < 6; ++i)
      (void)r.BD3();
    // R13 and R14 store this text after the sizes instead, with the arrow names.
    d.post = s.Text();
    (void)s.Text();  // DIMAPOST
  }
  if (r13r14) {
    d.tolerances = r.B();
    d.limits = r.B();
    d.textInsideHorizontal = r.B();
    d.textOutsideHorizontal = r.B();
    d.suppressExt1 = r.B();
    d.suppressExt2 = r.B();
    r.Skip(4);  // DIMALT, DIMTOFL, DIMSAH, DIMTIX
    d.suppressOutsideLine = r.B();
    (void)r.RC();  // DIMALTD
    // A byte here, a short from R2000 on.
    d.zeroSuppression = r.RC();
    d.suppressDimLine1 = r.B();
    d.suppressDimLine2 = r.B();
    (void)r.RC();  // DIMTOLJ
    (void)r.RC();  // DIMJUST
    (void)r.RC();  // DIMFIT
    r.Skip(1);     // DIMUPT
    for (int i = 0; i < 3; ++i)
      (void)r.RC();  // DIMTZIN, DIMALTZ, DIMALTTZ
    d.textAbove = r.RC();
    (void)r.BS();  // DIMUNIT
    (void)r.BS();  // DIMAUNIT
    d.decimals = r.BS();
    for (int i = 0; i < 3; ++i)
      (void)r.BS();  // DIMTDEC, DIMALTU, DIMALTTD
    // Its place in R13 and R14; from R2000 on it comes with the arrows' handles below.
    values.dimTextStyle = handle();
  }
  // From here the sizes are common to all versions, with additions of later ones in between.
  d.scale = r.BD();
  d.arrowSize = r.BD();
  d.extOffset = r.BD();
  (void)r.BD();  // DIMDLI
  d.extExtension = r.BD();
  (void)r.BD();  // DIMRND
  (void)r.BD();  // DIMDLE
  d.tolPlus = r.BD();
  d.tolMinus = r.BD();
  if (v >= V::kR2007) {
    SkipBD(r, 2);
    (void)r.BS();
    (void)s.Color();
  }
  // The counterpart of the R13 and R14 flags above; here textAbove comes before zeroSuppression,
  // and both are shorts.
  if (v >= V::kR2000) {
    d.tolerances = r.B();
    d.limits = r.B();
    d.textInsideHorizontal = r.B();
    d.textOutsideHorizontal = r.B();
    d.suppressExt1 = r.B();
    d.suppressExt2 = r.B();
    d.textAbove = r.BS();
    d.zeroSuppression = r.BS();
    d.angularZeroSuppression = r.BS();
  }
  if (v >= V::kR2007)
    (void)r.BS();
  d.textHeight = r.BD();
  (void)r.BD();  // DIMCEN
  d.tickSize = r.BD();
  (void)r.BD();  // DIMALTF
  d.linearFactor = r.BD();
  (void)r.BD();  // DIMTVP
  (void)r.BD();  // DIMTFAC
  d.gap = r.BD();
  if (r13r14) {
    d.post = s.Text();
    (void)s.Text();
    // R13 and R14 name the arrow blocks by text. From R2000 on they are handles, left in
    // values.dimArrows and still to be resolved against the objects read.
    d.arrowBlock = s.Text();
    d.arrowBlock1 = s.Text();
    d.arrowBlock2 = s.Text();
  }
  if (v >= V::kR2000) {
    (void)r.BD();  // DIMALTRND
    r.Skip(1);     // DIMALT
    (void)r.BS();  // DIMALTD
    r.Skip(3);     // DIMTOFL, DIMSAH, DIMTIX
    d.suppressOutsideLine = r.B();
  }
  // The first of three colours is kept; the other two are read past.
  d.color = s.Color();
  (void)s.Color();
  (void)s.Color();
  if (v >= V::kR2000) {
    // The decimals stand here from R2000 on, and with the early flags in R13 and R14.
    d.angularDecimals = r.BS();
    d.decimals = r.BS();
    for (int i = 0; i < 4; ++i)
      (void)r.BS();  // DIMTDEC, DIMALTU, DIMALTTD, DIMAUNIT
    (void)r.BS();    // DIMFRAC
    d.linearUnit = r.BS();
    d.decimalSeparator = r.BS();
    (void)r.BS();  // DIMTMOVE
    (void)r.BS();  // DIMJUST
    d.suppressDimLine1 = r.B();
    d.suppressDimLine2 = r.B();
    for (int i = 0; i < 4; ++i)
      (void)r.BS();  // DIMTOLJ, DIMTZIN, DIMALTZ, DIMALTTZ
    r.Skip(1);       // DIMUPT
    (void)r.BS();    // DIMATFIT
  }
  if (v >= V::kR2007)
    r.Skip(1);
  if (v >= V::kR2010) {
    r.Skip(1);
    (void)r.BD();
    (void)s.Text();
    (void)r.BD();
    (void)s.Text();
  }
  if (v >= V::kR2000) {
    // The order is fixed: text style, leader arrow, then the dimension arrows in the order of the
    // array.
    values.dimTextStyle = handle();
    values.dimLeaderArrow = handle();
    for (std::uint64_t& arrow : values.dimArrows)
      arrow = handle();
  }
  if (v >= V::kR2007)
    for (int i = 0; i < 3; ++i)
      (void)handle();
  if (v >= V::kR2000) {
    (void)r.BS();
    (void)r.BS();
  }
  // The handles of the table controls, by which the tables are found among the objects read. The
  // four unwanted ones must be read to reach the dimension styles.
  values.blockControl = handle();
  values.layerControl = handle();
  values.styleControl = handle();
  values.linetypeControl = handle();
  (void)handle();  // VIEW
  (void)handle();  // UCS
  (void)handle();  // VPORT
  (void)handle();  // APPID
  values.dimStyleControl = handle();
  if (v <= V::kR2000)
    (void)handle();  // VIEWPORT ENTITY HEADER
  (void)handle();    // ACAD_GROUP
  (void)handle();    // ACAD_MLINESTYLE
  // The root dictionary, present in every version read here.
  values.namedObjects = handle();
  if (v >= V::kR2000) {
    (void)r.BS();
    (void)r.BS();
    (void)s.Text();
    (void)s.Text();
    // Before R2000 this and the insertion units below keep the defaults of their types.
    values.layoutDictionary = handle();
    (void)handle();
    (void)handle();
    if (v >= V::kR2004) {
      (void)handle();
      (void)handle();
    }
    if (v >= V::kR2007) {
      (void)handle();
      if (v >= V::kR2013)
        (void)handle();
    }
    (void)r.BL();  // the lineweight and display flags
    // The last variable needed; the rest of the section is left unread.
    h.insertionUnits = r.BS();
  }
  return values;
}

// Returns the classes in file order. Throws when the section fails its checks or holds too many
// classes.
std::vector<ClassRecord> ReadClasses(const Sections& sections, dxf::CodePageTexts* texts) {
  using V = dxf::Version;
  const V v = sections.version;
  dxf::CodePageTexts own;
  if (!texts)
    texts = &(own = TextsOf(sections));
  const SectionData data = OpenSection(sections, sections.classes, kClassesSentinel, "classes");
  Streams s(v, sections.classes, data.startBit, data.endBit, texts);
  BitReader& r = s.Data();
  // Negative means that no last number is stored, as before R2004; the loop then ends by the data
  // alone.
  int lastNumber = -1;
  if (v >= V::kR2007) {
    // Counted from the start of the data, as in the header.
    const qint64 bits = std::uint32_t(r.RL());
    s.SplitAt(data.startBit + bits, data.endBit);
  }
  if (v >= V::kR2004) {
    // If it is 502 and the classes are numbered 500, 501 and 502, the loop stops after the third,
    // even if bits remain.
    lastNumber = r.BS();
    (void)r.RC();
    (void)r.RC();
    (void)r.B();
  }
  std::vector<ClassRecord> classes;
  // The classes run to the end of the data (its last byte padding; from R2007
  // on to the texts), from R2004 on at most to the last class number.
  while (r.Remaining() > 8 && (lastNumber < 0 || classes.empty() || classes.back().number < lastNumber)) {
    // Filled in place; the loop's condition looks at the number of this last record before reading
    // another.
    ClassRecord& record = classes.emplace_back();
    record.number = r.BS();
    (void)r.BS();  // proxy flags
    (void)s.Text();
    record.cppName = s.Text();
    record.dxfName = s.Text();
    record.wasProxy = r.B();
    const int itemClass = r.BS();
    // 0x1F2 marks a class whose objects are entities; any other value counts as not one.
    record.isEntity = itemClass == 0x1F2;
    if (v >= V::kR2004)
      for (int i = 0; i < 5; ++i)
        (void)r.BL();
    // Class numbers are 16 bits wide. The limit also ends the loop for data that would yield
    // records without end: the 65536th class fails.
    if (classes.size() > 0xFFFF)
      Fail(QStringLiteral("The classes section holds more classes than a drawing can."));
  }
  return classes;
}

// The map is a run of parts, each a size, pairs of handle and offset, and a CRC. The places come
// back in the map's order, which is not sorted or freed of duplicates here.
std::vector<ObjectPlace> ReadObjectMap(const Sections& sections) {
  const QByteArray& bytes = sections.handles;
  std::vector<ObjectPlace> places;
  qsizetype at = 0;
  for (;;) {
    // The map must end with an empty part; running out of bytes before it is a failure.
    if (at + 2 > bytes.size())
      Fail(QStringLiteral("The object map ends without its last part."));
    // High byte first, unlike the sizes of the other sections. It counts its own two bytes but not
    // the CRC.
    const int size = (std::uint8_t(bytes[at]) << 8) | std::uint8_t(bytes[at + 1]);
    // A part of nothing but its size ends the map; its CRC is not looked at.
    if (size == 2)
      break;
    // The two extra bytes are the CRC, so the reads below stay inside the map.
    if (size < 2 || at + size + 2 > bytes.size())
      Fail(QStringLiteral("A part of the object map is longer than the map."), at);
    // High byte first too, where OpenSection takes the low byte first.
    const auto stored = std::uint16_t((std::uint8_t(bytes[at + size]) << 8) | std::uint8_t(bytes[at + size + 1]));
    CheckMatches(Crc8(QByteArrayView(bytes.constData() + at, size), 0xC0C1), stored,
                 QStringLiteral("The object map is damaged (its check does not match)."), at);
    // Spans the pairs alone, between the size and the CRC.
    BitReader r(bytes, qint64(at + 2) * 8, qint64(at + size) * 8);
    // Both sums start again from zero in each part. The pairs are differences: (5, 100) and (1,
    // -20) place handle 5 at 100 and handle 6 at 80.
    std::uint64_t handle = 0;
    qint64 offset = 0;
    while (r.Remaining() > 0) {
      // The handle's difference is unsigned, the offset's signed, since objects need not lie in
      // the order of their handles.
      handle += r.MC();
      // A sum past 64 bits places the object nowhere in any file.
      if (__builtin_add_overflow(offset, r.MCSigned(), &offset))
        Fail(QStringLiteral("The object map places object %1 outside the file.").arg(handle, 0, 16), at);
      places.push_back({handle, offset});
    }
    // A part of size 20 takes 22 bytes with its CRC.
    at += size + 2;
  }
  return places;
}

}  // namespace dwg
