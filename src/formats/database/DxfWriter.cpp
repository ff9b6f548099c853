// The DXF writer. R12 writes no handles, subclass markers or objects and
// turns the kinds it lacks into polylines; R2000 and later write the symbol
// tables, block records, layouts and dictionaries a reader expects, each
// record with its handle and owner.
#include "formats/database/DxfWriter.h"

#include "formats/database/DxfCurves.h"
#include "formats/database/DxfDimVariables.h"
#include "formats/database/DxfFiniteValues.h"
#include "formats/database/DxfGroupCodes.h"
#include "formats/database/DxfTagReader.h"
#include "geometry/AnglesOrientation.h"
#include "geometry/GeomConstants.h"
#include "platform/Windows1252.h"

#include <QHash>
#include <QSet>
#include <QSaveFile>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <functional>
#include <span>
#include <tuple>

namespace dxf {

namespace {

// Chords of an ellipse written as a polyline where the version has no ellipse.
constexpr int kEllipseChords = 72;
// Flatten multiplies this by the number of control points, not by knot spans: a spline with 4
// control points becomes 32 chords and at most 33 vertices.
constexpr int kSplineChordsPerSpan = 8;

// Turns pairs of group code and value into bytes in one growing buffer. The value methods write
// their code first through Code, so the two stay paired. The choice between text and binary is
// made in here, so the record methods of DxfFileWriter make the same calls for both forms.
class TagWriter {
public:
  TagWriter(bool binary, Version version) : m_binary(binary), m_version(version) {}

  // Returns the buffer itself, not a copy: Write joins the sentinel, header and body through it,
  // and WriteEntity cuts a rejected entity off its end.
  QByteArray& Bytes() { return m_out; }

  void Code(int code) {
    if (m_binary) {
      // Binary R12 stores a code in one byte and uses 255 as the escape for a longer one, so 255
      // itself must take the long form. Code 70 is the byte 46 hex, code 1001 the bytes FF E9 03.
      // From R2000 on a code takes two bytes whatever its size.
      if (m_version == Version::kR12) {
        if (code < 255) {
          m_out.append(char(code));
        } else {
          m_out.append(char(255));
          AppendRaw(std::uint16_t(code));
        }
      } else {
        AppendRaw(std::uint16_t(code));
      }
      return;
    }
    char buffer[8];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, code).ptr;
    // Text codes are right-aligned in three columns: 5 gets two blanks, 70 gets one, and for 330
    // or 1001 the count is zero or below, so nothing is added.
    for (qsizetype pad = 3 - (end - buffer); pad > 0; --pad)
      m_out.append(' ');
    m_out.append(buffer, end - buffer);
    m_out.append('\n');
  }

  // QString text goes through Encode for the version's character set. The char pointer overload
  // appends its bytes unchanged, so it must be given plain ASCII without line breaks.
  void Text(int code, const QString& text) { Bytes(code, Encode(text)); }
  void Text(int code, const char* text) { Bytes(code, QByteArray(text)); }

  void Real(int code, double value) {
    // No reader takes NaN or an infinity back: the writer's callers drop what holds one.
    if (!std::isfinite(value)) {
      // Noted as well as zeroed: the pair stays well formed, and callers can still tell.
      // WriteEntity compares the length of this list before and after an entity, and Write reports
      // what is left at the end.
      m_nonFinite.push_back(code);
      value = 0.0;
    }
    Code(code);
    if (m_binary) {
      AppendRaw(value);
      return;
    }
    char buffer[32];
    // Without a precision to_chars gives the shortest digits that read back as the same double,
    // and it ignores the locale, so no decimal comma can slip in. 1e20 gives "1e+20", which has an
    // e and stays as it is; 2.0 gives "2" and becomes "2.0".
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    m_out.append(buffer, end - buffer);
    // Plain readers want a decimal point in a real number.
    if (std::memchr(buffer, '.', size_t(end - buffer)) == nullptr &&
        std::memchr(buffer, 'e', size_t(end - buffer)) == nullptr)
      m_out.append(".0");
    m_out.append('\n');
  }

  void Int(int code, std::int64_t value) {
    Code(code);
    if (m_binary) {
      // A binary value has no length of its own: the reader derives its width from the code, so
      // the width must come from the code here too. A wrong one would shift all bytes after it.
      // Callers must keep to the range, as the cast drops high bits: 70000 under a 16-bit code
      // would be stored as 4464.
      switch (ValueTypeOf(code)) {
      case ValueType::kInt16: AppendRaw(std::int16_t(value)); break;
      case ValueType::kInt32: AppendRaw(std::int32_t(value)); break;
      case ValueType::kInt64: AppendRaw(std::int64_t(value)); break;
      case ValueType::kBool: m_out.append(char(value != 0)); break;
      default: AppendRaw(double(value)); break;
      }
      return;
    }
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    m_out.append(buffer, end - buffer);
    m_out.append('\n');
  }

  // Binary data as chunks of 127 bytes (hex digits in a text file).
  void Chunks(int code, const QByteArray& data) {
    constexpr qsizetype kChunk = 127;
    // Empty data writes nothing; 300 bytes make pieces of 127, 127 and 46. A binary piece starts
    // with its length in one byte, while a text piece becomes up to 254 hex digits.
    for (qsizetype at = 0; at < data.size(); at += kChunk) {
      const QByteArray piece = data.mid(at, kChunk);
      if (m_binary) {
        Code(code);
        m_out.append(char(piece.size()));
        m_out.append(piece);
      } else {
        Bytes(code, piece.toHex().toUpper());
      }
    }
  }

  // A handle is a string of upper-case hex digits in both forms: 255 is FF, and a binary file
  // holds those letters with a closing zero, not a number.
  void Handle(int code, std::uint64_t handle) {
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, handle, 16).ptr;
    Bytes(code, QByteArray(buffer, end - buffer).toUpper());
  }

  // The coordinates of a point stand ten codes apart: code 10 gives 10, 20 and 30, code 210 gives
  // 210, 220 and 230. withZ is false where the record has a two-dimensional point.
  void Point(int code, const Point3D& p, bool withZ = true) {
    Real(code, p.x);
    Real(code + 10, p.y);
    if (withZ)
      Real(code + 20, p.z);
  }

private:
  template <typename T>
  void AppendRaw(T value) {
    char raw[sizeof(T)];
    // Copies the bytes in memory order, which matches the format on a little-endian machine. T
    // decides how many bytes go out, which is why the callers cast to an exact type.
    std::memcpy(raw, &value, sizeof(T));  // little-endian, as the format
    m_out.append(raw, sizeof(T));
  }

  // The terminator separates values, a zero in binary and a line feed in text. The bytes must not
  // contain it themselves; for drawing texts Encode sees to that.
  void Bytes(int code, const QByteArray& bytes) {
    Code(code);
    m_out.append(bytes);
    m_out.append(m_binary ? '\0' : '\n');
  }

  // UTF-8 from R2007 on; before, the code page with \U+XXXX for what it lacks.
  QByteArray Encode(const QString& text) const {
    QString clean = text;
    // A line break inside a value would end it early in a text file and make the reader take the
    // rest for a group code; a zero character would do the same in binary. CR and LF each become a
    // blank, so the pair leaves two.
    clean.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    clean.remove(QChar(0));
    if (StoresUtf8(m_version))
      return clean.toUtf8();
    QByteArray bytes;
    bytes.reserve(clean.size());
    for (const QChar c : clean) {
      if (c.unicode() < 0x80) {
        bytes.append(char(c.unicode()));
        continue;
      }
      // ASCII, the question mark included, was handled above, so a "?" here is taken to mean that
      // the code page lacks the character. The ideograph with the number 4E2D is then written as
      // \U+4E2D. The loop runs over UTF-16 units, so a character beyond FFFF becomes two such
      // escapes.
      const QByteArray one = Windows1252::Encode(QStringView(&c, 1));
      if (one == "?")
        bytes.append(QStringLiteral("\\U+%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper().toLatin1());
      else
        bytes.append(one);
    }
    return bytes;
  }

public:
  // The codes of the values that were not finite numbers (written as 0), in order.
  [[nodiscard]] const std::vector<int>& NonFinite() const { return m_nonFinite; }
  // count is the length the list had earlier. Cutting back to it drops just the codes noted since,
  // and has to go together with truncating the buffer.
  void ForgetNonFinite(size_t count) { m_nonFinite.resize(count); }

private:
  QByteArray m_out;
  bool m_binary;
  Version m_version;
  std::vector<int> m_nonFinite;
};

// Handles and owners of the fixed records of a drawing from R2000 on.
struct FixedHandles {
  // Counting starts at 1 because 0 stands for no handle or no owner throughout the writer. As New
  // only counts up, next is above the handles given so far, which $HANDSEED relies on.
  std::uint64_t next = 1;
  std::uint64_t New() { return next++; }
  std::uint64_t vportTable = 0, ltypeTable = 0, layerTable = 0, styleTable = 0, viewTable = 0, ucsTable = 0,
                appidTable = 0, dimstyleTable = 0, blockTable = 0;
  std::uint64_t modelRecord = 0, paperRecord = 0;
  std::uint64_t rootDictionary = 0, groupDictionary = 0, layoutDictionary = 0, modelLayout = 0, paperLayout = 0;
  std::vector<std::uint64_t> blockRecords;
  // Layouts after the first, which has the "*Paper_Space" record: their
  // LAYOUT objects and block records.
  std::vector<std::uint64_t> layoutObjects;
  // Both lists run in step: entry i of each belongs to layouts[i + 1] of the database, so three
  // layouts give two entries. In R12 they stay empty.
  std::vector<std::uint64_t> layoutRecords;
};

// Writes one database once. The body is built first and the header last, because the header needs
// results of the body. On the way the table methods fill the maps of layer and style handles, and
// the entity methods collect image definitions; later steps read both, so the order of calls in
// Write matters. The database and the skipped kinds are held by reference and must outlive the
// object.
class DxfFileWriter {
public:
  DxfFileWriter(const Database& database, const WriteOptions& options, SkippedKinds& skipped)
      : m_db(database),
        m_version(WrittenVersion(options.version)),
        m_modern(m_version != Version::kR12),
        m_body(options.binary, m_version),
        m_head(options.binary, m_version),
        m_binary(options.binary),
        m_skipped(skipped) {}

  QByteArray Write();

private:
  void PlanHandles();
  void WriteHeader(TagWriter& w);
  void WriteTables();
  void BeginTable(const char* name, std::uint64_t handle, int count);
  void EndTable() { m_body.Text(0, "ENDTAB"); }
  void BeginRecord(const char* type, std::uint64_t owner, const char* subclass);
  void WriteBlocks();
  // An external reference's block carries its flags and the file it names.
  void WriteBlockBoundary(const QString& name, const Point3D& base, std::uint64_t record, bool paper,
                          const std::vector<Entity>& entities, int flags = 0, const QString& xrefPath = QString());
  void WriteObjects();
  void WriteLayout(std::uint64_t handle, const QString& name, int order, std::uint64_t record);
  void WriteViewport(const Entity& entity, std::uint64_t owner);
  // R12 keeps a viewport's view in the "ACAD" application's "MVIEW" list.
  void WriteViewportR12(const Entity& entity);
  // The entity, or, when a value of it or derived from it is not a finite
  // number, nothing but its name in the skipped kinds.
  void WriteEntity(const Entity& entity, std::uint64_t owner);
  void WriteEntityRecords(const Entity& entity, std::uint64_t owner);
  // The kind's group-code rows, after the common codes; ownCode writes the
  // rows of the kind's own code.
  void WriteCodeRows(const Entity& entity, const std::function<void(const GroupCodeRow&)>& ownCode = {});
  // The rows of a set; vertex: the VERTEX record of a polyline entity.
  void WriteRows(std::span<const GroupCodeRow> rows, const Entity& entity, const PolylineVertex* vertex,
                 const std::function<void(const GroupCodeRow&)>& ownCode);
  // The record's handle (0 in R12).
  std::uint64_t WriteCommon(const char* type, const Entity& entity, std::uint64_t owner);
  void WriteText(const Entity& entity, std::uint64_t owner);
  const char* StandardStyle() const { return m_modern ? "Standard" : "STANDARD"; }
  // The entity's text style when the table holds it, else the standard one.
  QString StyleOf(const Entity& entity) const;
  void WritePolyline(const Entity& entity, const std::vector<PolylineVertex>& vertices, bool closed, bool threeD,
                     std::uint64_t owner);
  std::vector<PolylineVertex> Flatten(const Entity& entity) const;

  const Database& m_db;
  // Declared before m_modern and the two tag writers, whose initializers read it: members are
  // initialized in the order of declaration.
  Version m_version;
  bool m_modern;
  TagWriter m_body;
  TagWriter m_head;
  bool m_binary;
  SkippedKinds& m_skipped;
  FixedHandles m_h;
  // Text style handles by upper-cased name, for the dimension styles.
  QHash<QString, std::uint64_t> m_styleHandles;
  // Layer handles by upper-cased name, for the viewports' frozen layers.
  QHash<QString, std::uint64_t> m_layerHandles;
  // The handle of the entity written last.
  std::uint64_t m_lastHandle = 0;
  // Block record handles by upper-cased name, for the arrow blocks.
  QHash<QString, std::uint64_t> m_blockHandles;
  // The image dictionary and one image definition a file (by upper-cased
  // name), in the order first met.
  std::uint64_t m_imageDictionary = 0;
  struct ImageDefinition {
    QString file;
    Point3D pixels;
    std::uint64_t handle = 0;
  };
  // The list only grows, and its order stays, because m_imageDefinitionIndex stores positions in
  // it.
  std::vector<ImageDefinition> m_imageDefinitions;
  QHash<QString, size_t> m_imageDefinitionIndex;
  [[nodiscard]] bool HoldsImages() const;
  std::uint64_t ImageDefinitionOf(const Entity& image);
  void WriteImage(const Entity& entity, std::uint64_t owner);
  void WriteOleFrame(const Entity& entity, std::uint64_t owner);
  void WriteImageObjects();
  void WriteDimStyle(const DimStyleRecord& style);
  void WriteDimension(const Entity& entity, std::uint64_t owner);
  void WriteDimOverrides(const Entity& entity);
  // A text's spacing, in the extended data of this program's application.
  void WriteOwnData(const Entity& entity);
  // The name a dimension variable may store: an arrow block the file holds,
  // a text style the table holds; empty otherwise.
  QString StoredDimName(const DimVariable& variable, const QString& name) const;
  // The handle of a named arrow block or text style; 0 when absent.
  std::uint64_t DimHandle(const DimVariable& variable, const QString& name) const;
};

// Gives out ahead of time the handles that other records refer to before or apart from the record
// itself, such as owners, block records and layouts. Taken in the listed order, the fixed ones get
// 1 to 16, so the first block record gets 17, written as 11 in hex. In R12 this does not run: the
// fixed handles stay 0 and blockRecords stays empty.
void DxfFileWriter::PlanHandles() {
  for (std::uint64_t* table : {&m_h.vportTable, &m_h.ltypeTable, &m_h.layerTable, &m_h.styleTable, &m_h.viewTable,
                               &m_h.ucsTable, &m_h.appidTable, &m_h.dimstyleTable, &m_h.blockTable,
                               &m_h.modelRecord, &m_h.paperRecord, &m_h.rootDictionary, &m_h.groupDictionary,
                               &m_h.layoutDictionary, &m_h.modelLayout, &m_h.paperLayout})
    *table = m_h.New();
  for (size_t i = 0; i < m_db.blocks.size(); ++i) {
    m_h.blockRecords.push_back(m_h.New());
    // Keys are upper-cased so that names are found whatever their case. A later block with the
    // same upper-cased name replaces the entry of the earlier one.
    m_blockHandles.insert(m_db.blocks[i].name.toUpper(), m_h.blockRecords.back());
  }
  for (size_t i = 1; i < m_db.layouts.size(); ++i) {
    m_h.layoutObjects.push_back(m_h.New());
    m_h.layoutRecords.push_back(m_h.New());
  }
}

QByteArray DxfFileWriter::Write() {
  if (m_modern)
    PlanHandles();
  if (m_modern) {
    m_body.Text(0, "SECTION");
    m_body.Text(2, "CLASSES");
    // Has to be decided before any entity is written, as this section stands in front of them. A
    // nonzero m_imageDictionary later makes WriteObjects name the dictionary and WriteImageObjects
    // write it.
    if (HoldsImages()) {
      m_imageDictionary = m_h.New();
      // The classes an image and its definition are stored under.
      for (const auto& [record, name, entity] : {std::tuple{"IMAGEDEF", "AcDbRasterImageDef", false},
                                                 std::tuple{"IMAGE", "AcDbRasterImage", true}}) {
        m_body.Text(0, "CLASS");
        m_body.Text(1, record);
        m_body.Text(2, name);
        m_body.Text(3, "ISM");
        m_body.Int(90, entity ? 127 : 0);
        m_body.Int(280, 0);
        m_body.Int(281, entity ? 1 : 0);
      }
    }
    m_body.Text(0, "ENDSEC");
  }
  // The tables come before blocks and entities because they fill m_layerHandles and
  // m_styleHandles, which viewports and dimension overrides look up.
  WriteTables();
  WriteBlocks();
  m_body.Text(0, "SECTION");
  m_body.Text(2, "ENTITIES");
  VisitModelEntities(m_db, [this](const Entity& entity) {
    WriteEntity(entity, entity.props.paperSpace ? m_h.paperRecord : m_h.modelRecord);
  });
  // The first layout's entities are the paper space of this section; R12 has no other.
  if (!m_db.layouts.empty())
    for (const Entity& entity : m_db.layouts.front().entities)
      WriteEntity(entity, m_h.paperRecord);
  m_body.Text(0, "ENDSEC");
  // The objects come after the entities of all sections: the image definitions they write are
  // collected while the entities go out.
  if (m_modern)
    WriteObjects();
  m_body.Text(0, "EOF");
  // The header names the next free handle, known only now.
  QByteArray& out = m_head.Bytes();
  // The sentinel must be the first bytes of the file, since a reader recognizes a binary drawing
  // by it.
  if (m_binary)
    out.append(kBinarySentinel.data(), qsizetype(kBinarySentinel.size()));
  // Also needs the body for another reason: StoredDimName checks text styles against the map that
  // WriteTables has filled.
  WriteHeader(m_head);
  out.append(m_body.Bytes());
  // A header or table value that is not a finite number went out as 0.
  for (const TagWriter* writer : {&m_head, &m_body})
    for (const int code : writer->NonFinite())
      m_skipped.AddChanged(
          QStringLiteral("A value of group code %1 (not a finite number, written as 0)").arg(code));
  return out;
}

// A header variable is its name under code 9 followed by its value, so a condition that drops a
// variable has to drop both.
void DxfFileWriter::WriteHeader(TagWriter& w) {
  const Header& h = m_db.header;
  w.Text(0, "SECTION");
  w.Text(2, "HEADER");
  w.Text(9, "$ACADVER");
  w.Text(1, VersionText(m_version));
  if (m_modern) {
    w.Text(9, "$ACADMAINTVER");
    // 90 is a 32-bit code and 70 a 16-bit one, so the choice also changes the width of the value
    // in a binary file.
    w.Int(m_version >= Version::kR2018 ? 90 : 70, 6);
  }
  // Every version names it: R2007 and later store UTF-8 but still carry the
  // code page, and readers that miss it take the texts for Windows-1252 bytes.
  w.Text(9, "$DWGCODEPAGE");
  w.Text(3, "ANSI_1252");
  w.Text(9, "$INSBASE");
  w.Point(10, h.insertionBase);
  w.Text(9, "$EXTMIN");
  w.Point(10, h.extentsMin);
  w.Text(9, "$EXTMAX");
  w.Point(10, h.extentsMax);
  w.Text(9, "$LTSCALE");
  w.Real(40, h.linetypeScale);
  w.Text(9, "$TILEMODE");
  w.Int(70, 1);
  w.Text(9, "$PDMODE");
  w.Int(70, h.pointMode);
  w.Text(9, "$PDSIZE");
  w.Real(40, h.pointSize);
  w.Text(9, "$LUNITS");
  w.Int(70, h.lengthUnits);
  w.Text(9, "$LUPREC");
  w.Int(70, h.lengthPrecision);
  w.Text(9, "$CLAYER");
  w.Text(8, h.currentLayer);
  // Uses the same variable table as the dimension styles, but the code follows from the kind and
  // not from the row: reals go under 40, integers under 70, text styles under 7, texts and arrow
  // blocks under 1. An arrow block the database lacks is written as an empty name, so the variable
  // itself is still there.
  for (const DimVariable& variable : DimVariables()) {
    // The handle rows of the arrow blocks have name rows of their own.
    if ((variable.sinceR13 && !m_modern) || variable.kind == DimVariable::kBlockHandle)
      continue;
    w.Text(9, QLatin1String("$") + QLatin1String(variable.name));
    if (variable.kind == DimVariable::kReal)
      w.Real(40, DimVariableValue(h.dimVariables, variable));
    else if (variable.kind == DimVariable::kInt)
      w.Int(70, std::int64_t(DimVariableValue(h.dimVariables, variable)));
    else if (variable.kind == DimVariable::kStyleHandle)
      w.Text(7, StoredDimName(variable, h.dimVariables.*variable.text));
    else
      w.Text(1, variable.kind == DimVariable::kText ? h.dimVariables.*variable.text
                                                     : StoredDimName(variable, h.dimVariables.*variable.text));
  }
  if (m_modern) {
    w.Text(9, "$INSUNITS");
    w.Int(70, h.insertionUnits);
    w.Text(9, "$LWDISPLAY");
    w.Int(290, 1);
    w.Text(9, "$HANDSEED");
    // The body is complete by now, so next lies above all handles in use, and a program that adds
    // objects can start counting here.
    w.Handle(5, m_h.next);
  }
  w.Text(0, "ENDSEC");
}

// The count stands in front of the records, so a caller must know it beforehand. That is why
// WriteTables gathers linetypes, layers and dimension styles in lists first. Owner 0 says that a
// table belongs to no other record.
void DxfFileWriter::BeginTable(const char* name, std::uint64_t handle, int count) {
  m_body.Text(0, "TABLE");
  m_body.Text(2, name);
  if (m_modern) {
    m_body.Handle(5, handle);
    m_body.Handle(330, 0);
    m_body.Text(100, "AcDbSymbolTable");
  }
  m_body.Int(70, count);
}

// Draws its handle from m_h first, so a caller that needs to know it can read m_h.next directly
// before the call. A record whose handle was planned cannot be opened here, as it would get a
// second one.
void DxfFileWriter::BeginRecord(const char* type, std::uint64_t owner, const char* subclass) {
  m_body.Text(0, type);
  if (!m_modern)
    return;
  // Dimension styles keep their handle under 105.
  m_body.Handle(std::strcmp(type, "DIMSTYLE") == 0 ? 105 : 5, m_h.New());
  m_body.Handle(330, owner);
  m_body.Text(100, "AcDbSymbolTableRecord");
  m_body.Text(100, subclass);
}

void DxfFileWriter::WriteTables() {
  TagWriter& w = m_body;
  w.Text(0, "SECTION");
  w.Text(2, "TABLES");

  BeginTable("VPORT", m_h.vportTable, 1);
  BeginRecord("VPORT", m_h.vportTable, "AcDbViewportTableRecord");
  w.Text(2, "*ACTIVE");
  w.Int(70, 0);
  w.Point(10, {0.0, 0.0, 0.0}, false);
  w.Point(11, {1.0, 1.0, 0.0}, false);
  const Point3D& lo = m_db.header.extentsMin;
  const Point3D& hi = m_db.header.extentsMax;
  // Extents whose maximum lies below the minimum count as none, and the view is then 10 high
  // around the origin. For (0, 0) to (200, 100) the centre is (100, 50) and the height 100 * 1.1 =
  // 110. A drawing without height is treated as 1 high, giving 1.1, so that the view never shrinks
  // to zero.
  const bool hasExtents = hi.x >= lo.x && hi.y >= lo.y;
  w.Point(12, hasExtents ? Point3D{(lo.x + hi.x) / 2.0, (lo.y + hi.y) / 2.0, 0.0} : Point3D{}, false);
  w.Point(13, {0.0, 0.0, 0.0}, false);
  w.Point(14, {1.0, 1.0, 0.0}, false);
  w.Point(15, {1.0, 1.0, 0.0}, false);
  w.Point(16, {0.0, 0.0, 1.0});
  w.Point(17, {0.0, 0.0, 0.0});
  w.Real(40, hasExtents ? std::max(hi.y - lo.y, 1.0) * 1.1 : 10.0);
  w.Real(41, 1.5);
  w.Real(42, 50.0);
  w.Int(71, 0);
  w.Int(72, 100);
  w.Int(73, 1);
  w.Int(74, 3);
  w.Int(75, 0);
  w.Int(76, 0);
  w.Int(77, 0);
  w.Int(78, 0);
  EndTable();

  // Linetypes: the three every drawing has, then the drawing's own.
  std::vector<LinetypeRecord> linetypes;
  if (m_modern) {
    linetypes.push_back({QStringLiteral("ByBlock"), QString(), {}});
    linetypes.push_back({QStringLiteral("ByLayer"), QString(), {}});
  }
  linetypes.push_back({QStringLiteral("Continuous"), QStringLiteral("Solid line"), {}});
  // The fixed names are passed over in any spelling, or the table would hold them twice. In R12
  // this leaves out a ByBlock or ByLayer record of the drawing altogether.
  for (const LinetypeRecord& record : m_db.linetypes) {
    const QString upper = record.name.toUpper();
    if (upper != QLatin1String("BYBLOCK") && upper != QLatin1String("BYLAYER") && upper != QLatin1String("CONTINUOUS"))
      linetypes.push_back(record);
  }
  BeginTable("LTYPE", m_h.ltypeTable, int(linetypes.size()));
  for (const LinetypeRecord& record : linetypes) {
    BeginRecord("LTYPE", m_h.ltypeTable, "AcDbLinetypeTableRecord");
    w.Text(2, record.name);
    w.Int(70, 0);
    w.Text(3, record.description);
    w.Int(72, 65);
    w.Int(73, qint64(record.dashes.size()));
    // Gaps are negative dashes, and the pattern length counts them as well: 0.5 and -0.25 give
    // 0.75, where a plain sum would give 0.25. Under 49 the dashes keep their sign.
    double total = 0.0;
    for (const double dash : record.dashes)
      total += std::fabs(dash);
    w.Real(40, total);
    for (const double dash : record.dashes) {
      w.Real(49, dash);
      if (m_modern)
        w.Int(74, 0);
    }
  }
  EndTable();

  std::vector<LayerRecord> layers;
  // Layer 0 must exist because WriteBlockBoundary puts the BLOCK and ENDBLK records on it. When
  // the drawing has none, one is added in front with default values.
  if (!m_db.FindLayer(QStringLiteral("0")))
    layers.push_back({QStringLiteral("0")});
  layers.insert(layers.end(), m_db.layers.begin(), m_db.layers.end());
  BeginTable("LAYER", m_h.layerTable, int(layers.size()));
  for (const LayerRecord& layer : layers) {
    // m_h.next is the handle BeginRecord is about to take. Nothing may draw a handle between these
    // two lines, or viewports would freeze some other record. In R12 next does not move and the
    // stored numbers are not used.
    m_layerHandles.insert(layer.name.toUpper(), m_h.next);
    BeginRecord("LAYER", m_h.layerTable, "AcDbLayerTableRecord");
    w.Text(2, layer.name);
    // Bit 1 is frozen and bit 4 is locked, so a layer that is both gets 5.
    w.Int(70, (layer.frozen ? 1 : 0) | (layer.locked ? 4 : 0));
    // The sign of the color tells whether the layer is off, so the number must not be 0, which has
    // no sign. An off layer of color 7 gives -7, and one of color 0 gives -1 after clamping.
    const int color = std::clamp(layer.color, 1, 255);
    w.Int(62, layer.off ? -color : color);
    if (m_modern && layer.trueColor != kNoTrueColor)
      w.Int(420, layer.trueColor);
    w.Text(6, layer.linetype);
    if (m_modern) {
      // A layer without code 290 counts as plotted, so the code is needed just for one that is
      // not.
      if (!layer.plot)
        w.Int(290, 0);
      w.Int(370, layer.lineweight);
    }
  }
  EndTable();

  BeginTable("STYLE", m_h.styleTable, 1 + int(m_db.textStyles.size()));
  const auto style = [&](const QString& name, const QString& file, const QString& typeface) {
    // Read before BeginRecord for the same reason as the layer handles. The map also tells
    // StoredDimName whether a style exists, so it has to be filled in R12 too.
    m_styleHandles.insert(name.toUpper(), m_h.next);
    BeginRecord("STYLE", m_h.styleTable, "AcDbTextStyleTableRecord");
    w.Text(2, name);
    w.Int(70, 0);
    w.Real(40, 0.0);
    w.Real(41, 1.0);
    w.Real(50, 0.0);
    w.Int(71, 0);
    w.Real(42, 0.2);
    w.Text(3, file);
    w.Text(4, "");
    if (m_modern && !typeface.isEmpty()) {
      // The typeface of a TrueType font, with its pitch and family.
      w.Text(1001, "ACAD");
      w.Text(1000, typeface);
      w.Int(1071, 34);
    }
  };
  // The database's own STANDARD keeps its font; without one it is txt's.
  const TextStyleRecord* standardStyle = m_db.FindTextStyle(QStringLiteral("STANDARD"));
  // The standard style goes first, in the spelling of this version. The loop below passes over the
  // database's own STANDARD in any case, so it is not written a second time.
  style(QLatin1String(StandardStyle()), standardStyle ? standardStyle->fontFile : QStringLiteral("txt"),
        standardStyle ? standardStyle->typeface : QString());
  for (const TextStyleRecord& record : m_db.textStyles)
    if (record.name.compare(QLatin1String("STANDARD"), Qt::CaseInsensitive) != 0)
      style(record.name, record.fontFile, record.typeface);
  EndTable();

  BeginTable("VIEW", m_h.viewTable, 0);
  EndTable();
  BeginTable("UCS", m_h.ucsTable, 0);
  EndTable();

  BeginTable("APPID", m_h.appidTable, 2);
  // Extended data belongs under an application registered in this table: ACAD for fonts, dimension
  // overrides and R12 viewports, kOwnApplication for WriteOwnData. A further application needs a
  // name here and a higher count above.
  for (const char* application : {"ACAD", kOwnApplication}) {
    BeginRecord("APPID", m_h.appidTable, "AcDbRegAppTableRecord");
    w.Text(2, application);
    w.Int(70, 0);
  }
  EndTable();

  // The STYLE table had to come before this one: WriteDimStyle looks up the handle of a text style
  // in m_styleHandles, which is filled there.
  std::vector<const DimStyleRecord*> dimStyles;
  for (const DimStyleRecord& record : m_db.dimStyles)
    if (record.name.compare(QLatin1String("STANDARD"), Qt::CaseInsensitive) != 0)
      dimStyles.push_back(&record);
  BeginTable("DIMSTYLE", m_h.dimstyleTable, 1 + int(dimStyles.size()));
  if (m_modern)
    w.Text(100, "AcDbDimStyleTable");
  DimStyleRecord standard;
  standard.name = QLatin1String(m_modern ? "Standard" : "STANDARD");
  WriteDimStyle(standard);
  for (const DimStyleRecord* record : dimStyles)
    WriteDimStyle(*record);
  EndTable();

  if (m_modern) {
    BeginTable("BLOCK_RECORD", m_h.blockTable, int(m_db.blocks.size() + m_h.layoutRecords.size()) + 2);
    // Does not use BeginRecord, because these handles were planned and are named elsewhere as
    // owners and by layouts. layout is 0 for a block definition, which belongs to no layout.
    const auto record = [&](std::uint64_t handle, const QString& name, std::uint64_t layout) {
      w.Text(0, "BLOCK_RECORD");
      w.Handle(5, handle);
      w.Handle(330, m_h.blockTable);
      w.Text(100, "AcDbSymbolTableRecord");
      w.Text(100, "AcDbBlockTableRecord");
      w.Text(2, name);
      w.Handle(340, layout);
    };
    record(m_h.modelRecord, QStringLiteral("*Model_Space"), m_h.modelLayout);
    record(m_h.paperRecord, QStringLiteral("*Paper_Space"), m_h.paperLayout);
    // The numbering starts with the second layout: i = 0 is *Paper_Space0 and stands for
    // layouts[1]. WriteBlocks builds the same names in the same order, and the two must stay
    // alike.
    for (size_t i = 0; i < m_h.layoutRecords.size(); ++i)
      record(m_h.layoutRecords[i], QStringLiteral("*Paper_Space%1").arg(i), m_h.layoutObjects[i]);
    for (size_t i = 0; i < m_db.blocks.size(); ++i)
      record(m_h.blockRecords[i], m_db.blocks[i].name, 0);
    EndTable();
  }
  w.Text(0, "ENDSEC");
}

void DxfFileWriter::WriteDimStyle(const DimStyleRecord& style) {
  TagWriter& w = m_body;
  BeginRecord("DIMSTYLE", m_h.dimstyleTable, "AcDbDimStyleTableRecord");
  w.Text(2, style.name);
  w.Int(70, 0);
  // real, integer and text are pointers to members, so a row decides both the code and the field
  // of the style it is read from. Empty texts and names that are not found leave their code out.
  for (const DimVariable& variable : DimVariables()) {
    if (variable.sinceR13 && !m_modern)
      continue;  // these came with R13
    switch (variable.kind) {
    case DimVariable::kReal: w.Real(variable.code, style.*variable.real); break;
    case DimVariable::kInt: w.Int(variable.code, style.*variable.integer); break;
    case DimVariable::kText:
      if (!(style.*variable.text).isEmpty())
        w.Text(variable.code, style.*variable.text);
      break;
    case DimVariable::kBlockName:
      // From R13 on the blocks go by handle.
      if (const QString name = StoredDimName(variable, style.*variable.text); !m_modern && !name.isEmpty())
        w.Text(variable.code, name);
      break;
    case DimVariable::kBlockHandle:
    case DimVariable::kStyleHandle:
      if (const std::uint64_t handle = DimHandle(variable, style.*variable.text))
        w.Handle(variable.code, handle);
      break;
    }
  }
}

// A missing text style is replaced by the standard one, a missing arrow block by an empty name.
// The header writes that empty name, while styles and overrides leave the pair out.
QString DxfFileWriter::StoredDimName(const DimVariable& variable, const QString& name) const {
  if (variable.kind == DimVariable::kStyleHandle)
    return m_styleHandles.contains(name.toUpper()) ? name : QLatin1String(StandardStyle());
  return m_db.FindBlock(name) ? name : QString();
}

std::uint64_t DxfFileWriter::DimHandle(const DimVariable& variable, const QString& name) const {
  if (name.isEmpty())
    return 0;
  // value() gives 0 for a name the map lacks, and the callers take 0 as nothing to write.
  return (variable.kind == DimVariable::kStyleHandle ? m_styleHandles : m_blockHandles).value(name.toUpper());
}

void DxfFileWriter::WriteDimOverrides(const Entity& entity) {
  if (entity.dimOverrides.empty())
    return;
  TagWriter& w = m_body;
  w.Text(1001, "ACAD");
  w.Text(1000, "DSTYLE");
  w.Text(1002, "{");
  // An override is a pair, the code of the variable under 1070 and then its value, so whatever is
  // left out must be left out as a pair. A kReal override of code 41 and value 2.5 becomes 1070
  // with 41, then 1040 with 2.5. If all are left out, an empty pair of braces remains.
  for (const DimOverride& override : entity.dimOverrides) {
    const DimVariable* variable = FindDimVariable(override.code);
    // R12 names arrow blocks, later versions refer to them by handle, so either one passes over
    // the rows meant for the other. A code the variable table does not know is passed over as
    // well.
    if (!variable || (variable->sinceR13 && !m_modern) || (variable->IsHandle() && !m_modern) ||
        (variable->kind == DimVariable::kBlockName && m_modern))
      continue;
    switch (variable->kind) {
    case DimVariable::kReal:
      w.Int(1070, override.code);
      w.Real(1040, override.value);
      break;
    case DimVariable::kInt:
      w.Int(1070, override.code);
      w.Int(1070, std::int64_t(override.value));
      break;
    case DimVariable::kText:
      w.Int(1070, override.code);
      w.Text(1000, override.text);
      break;
    case DimVariable::kBlockName:
      if (const QString name = StoredDimName(*variable, override.text); !name.isEmpty()) {
        w.Int(1070, override.code);
        w.Text(1000, name);
      }
      break;
    case DimVariable::kBlockHandle:
    case DimVariable::kStyleHandle:
      if (const std::uint64_t handle = DimHandle(*variable, override.text)) {
        w.Int(1070, override.code);
        w.Handle(1005, handle);
      }
      break;
    }
  }
  w.Text(1002, "}");
}

void DxfFileWriter::WriteDimension(const Entity& entity, std::uint64_t owner) {
  WriteCommon("DIMENSION", entity, owner);
  WriteCodeRows(entity);
  // Extended data, the codes from 1000 up, has to close the record, so this comes after the code
  // rows.
  WriteDimOverrides(entity);
}

// Writes a whole block: its opening record, its entities and its closing record. The two boundary
// records draw handles of their own, but they and the entities name the same planned block record
// as owner. In R12 record is 0.
void DxfFileWriter::WriteBlockBoundary(const QString& name, const Point3D& base, std::uint64_t record, bool paper,
                                       const std::vector<Entity>& entities, int flags, const QString& xrefPath) {
  TagWriter& w = m_body;
  // BLOCK and ENDBLK open alike: a handle, the owning record, layer 0.
  const auto head = [&](const char* kind, const char* subclass) {
    w.Text(0, kind);
    if (m_modern) {
      w.Handle(5, m_h.New());
      w.Handle(330, record);
      w.Text(100, "AcDbEntity");
      if (paper)
        w.Int(67, 1);
    }
    w.Text(8, "0");
    if (m_modern)
      w.Text(100, subclass);
  };
  head("BLOCK", "AcDbBlockBegin");
  w.Text(2, name);
  w.Int(70, flags);
  w.Point(10, base);
  w.Text(3, name);
  w.Text(1, xrefPath);
  for (const Entity& entity : entities)
    WriteEntity(entity, record);
  head("ENDBLK", "AcDbBlockEnd");
}

void DxfFileWriter::WriteBlocks() {
  m_body.Text(0, "SECTION");
  m_body.Text(2, "BLOCKS");
  if (m_modern) {
    // These two blocks stay empty because their entities go to the ENTITIES section. The later
    // layouts have no place there, so their entities stand inside their blocks.
    WriteBlockBoundary(QStringLiteral("*Model_Space"), {}, m_h.modelRecord, false, {});
    WriteBlockBoundary(QStringLiteral("*Paper_Space"), {}, m_h.paperRecord, true, {});
    for (size_t i = 0; i < m_h.layoutRecords.size(); ++i)
      WriteBlockBoundary(QStringLiteral("*Paper_Space%1").arg(i), {}, m_h.layoutRecords[i], true,
                         m_db.layouts[i + 1].entities);
  }
  for (size_t i = 0; i < m_db.blocks.size(); ++i) {
    const BlockRecord& block = m_db.blocks[i];
    // blockRecords is empty in R12, so it must not be indexed there. An external reference gets
    // bit 4 and its path; any other block gets flags 0 and an empty path.
    WriteBlockBoundary(block.name, block.base, m_modern ? m_h.blockRecords[i] : 0, false, block.entities,
                       block.IsExternalReference() ? 4 : 0, block.IsExternalReference() ? block.xrefPath : QString());
  }
  m_body.Text(0, "ENDSEC");
}

// The object has two parts, the plot settings and the layout proper, and the subclass markers keep
// them apart: codes 1 and 70 occur in both with different meanings. Likewise the first 330 names
// the owning dictionary and the last one the block record, so the order of these lines must not
// change.
void DxfFileWriter::WriteLayout(std::uint64_t handle, const QString& name, int order, std::uint64_t record) {
  TagWriter& w = m_body;
  w.Text(0, "LAYOUT");
  w.Handle(5, handle);
  w.Handle(330, m_h.layoutDictionary);
  w.Text(100, "AcDbPlotSettings");
  w.Text(1, "");
  w.Text(2, "none_device");
  w.Text(4, "");
  w.Text(6, "");
  for (const int code : {40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 140, 141})
    w.Real(code, 0.0);
  w.Real(142, 1.0);
  w.Real(143, 1.0);
  w.Int(70, order == 0 ? 1712 : 688);
  w.Int(72, 0);
  w.Int(73, 0);
  w.Int(74, 5);
  w.Text(7, "");
  w.Int(75, 16);
  w.Real(147, 1.0);
  w.Real(148, 0.0);
  w.Real(149, 0.0);
  w.Text(100, "AcDbLayout");
  w.Text(1, name);
  w.Int(70, 1);
  w.Int(71, order);
  w.Point(10, {0.0, 0.0, 0.0}, false);
  w.Point(11, {12.0, 9.0, 0.0}, false);
  w.Point(12, {0.0, 0.0, 0.0});
  // With the minimum above the maximum the box is empty, so the layout claims no extents.
  w.Point(14, {1e20, 1e20, 1e20});
  w.Point(15, {-1e20, -1e20, -1e20});
  w.Real(146, 0.0);
  w.Point(13, {0.0, 0.0, 0.0});
  w.Point(16, {1.0, 0.0, 0.0});
  w.Point(17, {0.0, 1.0, 0.0});
  w.Int(76, 1);
  w.Handle(330, record);
}

void DxfFileWriter::WriteObjects() {
  TagWriter& w = m_body;
  w.Text(0, "SECTION");
  w.Text(2, "OBJECTS");
  // Only opens a dictionary. Its entries, a name under 3 and a handle under 350, belong to the
  // object opened last, so they must be written before the next object starts.
  const auto dictionary = [&](std::uint64_t handle, std::uint64_t owner) {
    w.Text(0, "DICTIONARY");
    w.Handle(5, handle);
    w.Handle(330, owner);
    w.Text(100, "AcDbDictionary");
    w.Int(281, 1);
  };
  dictionary(m_h.rootDictionary, 0);
  w.Text(3, "ACAD_GROUP");
  w.Handle(350, m_h.groupDictionary);
  if (m_imageDictionary != 0) {
    w.Text(3, "ACAD_IMAGE_DICT");
    w.Handle(350, m_imageDictionary);
  }
  w.Text(3, "ACAD_LAYOUT");
  w.Handle(350, m_h.layoutDictionary);
  // Starts new objects, so it has to wait until the root dictionary has all its entries; called
  // earlier, it would take the ACAD_LAYOUT entry away from the root.
  WriteImageObjects();
  // No entries follow, so the group dictionary is empty, but it must exist because the root names
  // its handle.
  dictionary(m_h.groupDictionary, m_h.rootDictionary);
  dictionary(m_h.layoutDictionary, m_h.rootDictionary);
  // Every drawing has a first paper layout, empty when the drawing has none.
  const QString first = m_db.layouts.empty() ? QStringLiteral("Layout1") : m_db.layouts.front().name;
  w.Text(3, first);
  w.Handle(350, m_h.paperLayout);
  for (size_t i = 0; i < m_h.layoutObjects.size(); ++i) {
    w.Text(3, m_db.layouts[i + 1].name);
    w.Handle(350, m_h.layoutObjects[i]);
  }
  w.Text(3, "Model");
  w.Handle(350, m_h.modelLayout);
  // The tab order is 0 for Model, 1 for the first paper layout and i + 2 for the rest, so
  // layouts[1] gets 2.
  WriteLayout(m_h.modelLayout, QStringLiteral("Model"), 0, m_h.modelRecord);
  WriteLayout(m_h.paperLayout, first, 1, m_h.paperRecord);
  for (size_t i = 0; i < m_h.layoutObjects.size(); ++i)
    WriteLayout(m_h.layoutObjects[i], m_db.layouts[i + 1].name, int(i) + 2, m_h.layoutRecords[i]);
  w.Text(0, "ENDSEC");
}

// entity.viewport must be set; WriteEntityRecords checks it before the call. The record is an
// ordinary VIEWPORT with the view added as extended data.
void DxfFileWriter::WriteViewportR12(const Entity& entity) {
  TagWriter& w = m_body;
  const ViewportData& v = *entity.viewport;
  Entity onPaper;  // a viewport stands in paper space whatever list held it
  onPaper.props = entity.props;
  onPaper.props.paperSpace = true;
  WriteCommon("VIEWPORT", onPaper, 0);
  WriteCodeRows(entity);  // its place on paper; its view follows
  w.Text(1001, "ACAD");
  w.Text(1000, "MVIEW");
  w.Text(1002, "{");
  w.Int(1070, 16);  // the list's version
  // Values in this list are known by position, as many share a code: 1040 carries the twist, the
  // height and the centre alike. None may be left out or moved, and both opening braces need their
  // closing ones.
  w.Point(1010, v.viewTarget);
  w.Point(1010, v.viewDirection);
  w.Real(1040, v.twist);
  w.Real(1040, v.viewHeight);
  w.Real(1040, v.viewCenter.x);
  w.Real(1040, v.viewCenter.y);
  w.Real(1040, 50.0);  // lens length
  w.Real(1040, 0.0);   // front and back clip
  w.Real(1040, 0.0);
  w.Int(1070, 0);     // view mode
  w.Int(1070, 1000);  // circle zoom
  w.Int(1070, 1);     // fast zoom
  w.Int(1070, 3);     // UCS icon
  w.Int(1070, 0);     // snap, grid, snap style and isometric plane
  w.Int(1070, 0);
  w.Int(1070, 0);
  w.Int(1070, 0);
  for (int i = 0; i < 7; ++i)  // snap angle, base and spacing, grid spacing
    w.Real(1040, i < 3 ? 0.0 : 1.0);
  w.Int(1070, 0);  // hidden lines in plots
  w.Text(1002, "{");
  // Layers go by name here, straight from the viewport, without the lookup in m_layerHandles that
  // the later form needs.
  for (const QString& layer : v.frozenLayers)
    w.Text(1003, layer);
  w.Text(1002, "}");
  w.Text(1002, "}");
}

void DxfFileWriter::WriteViewport(const Entity& entity, std::uint64_t owner) {
  TagWriter& w = m_body;
  const ViewportData& v = *entity.viewport;
  // Read before WriteCommon, which replaces m_lastHandle with the viewport's own handle. The
  // outline is taken to be the record written directly before, so the order of the entities
  // matters. 0 means that nothing was written yet.
  const std::uint64_t outline = m_lastHandle;
  WriteCommon("VIEWPORT", entity, owner);
  WriteCodeRows(entity, [&](const GroupCodeRow& row) {
    // One 331 pair goes out for each frozen layer found in the layer table; a name without a
    // record there has no handle and is left out. The other branch names the clip outline.
    if (row.code == 331) {
      for (const QString& layer : v.frozenLayers)
        if (const auto found = m_layerHandles.constFind(layer.toUpper()); found != m_layerHandles.constEnd())
          w.Handle(331, found.value());
    } else if (v.clipOutlineBefore && outline != 0) {
      w.Handle(340, outline);
    }
  });
}

// Opens an entity record: it draws the handle, remembers it in m_lastHandle and writes the
// property rows. Rows that need a handle come back to the function passed here, where code 5 gets
// the new handle and the others the owner. For VERTEX and SEQEND the callers pass a bare Entity
// with just its props set.
std::uint64_t DxfFileWriter::WriteCommon(const char* type, const Entity& entity, std::uint64_t owner) {
  TagWriter& w = m_body;
  w.Text(0, type);
  const std::uint64_t handle = m_modern ? m_h.New() : 0;
  m_lastHandle = handle;
  WriteRows(CodeRows(CodeRowSet::kProperties), entity, nullptr,
            [&](const GroupCodeRow& row) { w.Handle(row.code, row.code == 5 ? handle : owner); });
  return handle;
}

// An unknown style falls back to the standard one, and STANDARD in any case takes this version's
// spelling, so the name matches the STYLE table. Otherwise the spelling of the table is returned,
// not that of the entity.
QString DxfFileWriter::StyleOf(const Entity& entity) const {
  const TextStyleRecord* record = m_db.FindTextStyle(entity.style);
  if (!record || record->name.compare(QLatin1String("STANDARD"), Qt::CaseInsensitive) == 0)
    return QLatin1String(StandardStyle());
  return record->name;
}

// TEXT, ATTDEF and ATTRIB share the text part; the last two add their own.
void DxfFileWriter::WriteText(const Entity& entity, std::uint64_t owner) {
  const EntityKind kind = entity.kind;
  const char* type = kind == EntityKind::kText ? "TEXT" : kind == EntityKind::kAttribute ? "ATTRIB" : "ATTDEF";
  WriteCommon(type, entity, owner);
  WriteCodeRows(entity);
  WriteOwnData(entity);
}

// Both reals have the same code and are told apart by order alone, between first and blank second.
// This must run after the other codes of the entity. Without given spacing not even the
// application name is written.
void DxfFileWriter::WriteOwnData(const Entity& entity) {
  if (!entity.spacing.IsGiven())
    return;
  TagWriter& w = m_body;
  w.Text(1001, kOwnApplication);
  w.Real(1040, entity.spacing.between);
  w.Real(1040, entity.spacing.blank);
}

// Turns a curve into vertices for R12, which has neither ellipse nor spline. An entity that is not
// an ellipse is taken for a spline, so other kinds must not be passed.
std::vector<PolylineVertex> DxfFileWriter::Flatten(const Entity& entity) const {
  std::vector<PolylineVertex> vertices;
  if (entity.kind == EntityKind::kEllipse) {
    double p0 = WithoutManyTurns(entity.startAngle, kTwoPi);
    double p1 = WithoutManyTurns(entity.endAngle, kTwoPi);
    // Makes the end lie after the start: from 3/2 pi to 1/2 pi the end moves to 5/2 pi, a sweep of
    // pi. Equal angles become a full turn and not an empty curve.
    while (p1 <= p0)
      p1 += kTwoPi;
    // The number of chords follows the sweep: a full turn gets 72 and a sweep of pi gets 36, while
    // 0.1 computes 2 and is raised to 4. The loop takes in both ends, so there is one vertex more
    // than chords. A full ellipse thus returns to its start by itself, and the caller writes it as
    // not closed.
    const int chords = std::max(4, int(std::ceil(kEllipseChords * (p1 - p0) / kTwoPi)));
    for (int i = 0; i <= chords; ++i)
      vertices.push_back({EllipsePoint(entity, p0 + (p1 - p0) * i / chords)});
    return vertices;
  }
  // Where the curve cannot be evaluated, the fit points become the vertices, joined by straight
  // lines. Without fit points the list is empty.
  if (!IsValidSpline(entity)) {
    for (const Point3D& p : entity.fitPoints)
      vertices.push_back({p});
    return vertices;
  }
  double t0 = 0.0;
  double t1 = 0.0;
  SplineRange(entity, t0, t1);
  const int chords = int(entity.controlPoints.size()) * kSplineChordsPerSpan;
  for (int i = 0; i <= chords; ++i) {
    Point3D p;
    // A parameter for which no point can be computed is left out, and its neighbours are joined
    // directly.
    if (SplinePoint(entity, t0 + (t1 - t0) * i / chords, p))
      vertices.push_back({p});
  }
  return vertices;
}

void DxfFileWriter::WritePolyline(const Entity& entity, const std::vector<PolylineVertex>& vertices, bool closed,
                                  bool threeD, std::uint64_t owner) {
  // The header the rows are written from: its flags say closed and 3D.
  Entity header;
  header.kind = EntityKind::kPolyline;
  header.props = entity.props;
  // Built from the arguments and not copied from entity.flags: closed gives 1, 3D gives 8, and a
  // closed 3D polyline gets 9.
  header.flags = (closed ? 1 : 0) | (threeD ? 8 : 0);
  header.elevation = entity.elevation;
  header.constantWidth = entity.constantWidth;
  WriteCommon("POLYLINE", header, owner);
  WriteCodeRows(header);
  for (const PolylineVertex& v : vertices) {
    // A vertex shares the properties of its polyline except for the linetype. Its own rows are
    // chosen by the header and filled from v.
    Entity vertex;
    vertex.props = entity.props;
    vertex.props.linetype = QStringLiteral("BYLAYER");
    WriteCommon("VERTEX", vertex, owner);
    WriteRows(CodeRows(CodeRowSet::kVertex), header, &v, {});
  }
  // SEQEND ends the list of vertices. A reader goes on collecting them until it comes, so it is
  // written even when there are none.
  Entity end;
  end.props = entity.props;
  end.props.linetype = QStringLiteral("BYLAYER");
  WriteCommon("SEQEND", end, owner);
}

void DxfFileWriter::WriteCodeRows(const Entity& entity, const std::function<void(const GroupCodeRow&)>& ownCode) {
  WriteRows(EntityCodeRows(entity.kind), entity, nullptr, ownCode);
}

// Writes records from the group-code tables: a row holds the code and says where its value is
// found, and the order of the rows is the order in the file. A changed row thus changes the output
// without a change here; a new kind of value needs a new case.
void DxfFileWriter::WriteRows(std::span<const GroupCodeRow> rows, const Entity& entity, const PolylineVertex* vertex,
                              const std::function<void(const GroupCodeRow&)>& ownCode) {
  TagWriter& w = m_body;
  const auto coordinate = [](const Point3D& point, int axis) { return axis == 0 ? point.x : axis == 1 ? point.y : point.z; };
  const ViewportData* view = entity.viewport.get();
  for (const GroupCodeRow& row : rows) {
    if ((row.sinceR2000 && !m_modern) || !IsRowWritten(row, entity, vertex))
      continue;
    // Rows of a VERTEX record or of viewport data write nothing without one.
    if ((row.OfVertex() && !vertex) || (row.OfViewport() && !view))
      continue;
    switch (row.value) {
    case GroupCodeRow::kSubclass:
      if (m_modern)
        w.Text(100, row.subclass);
      break;
    case GroupCodeRow::kExtrusion:
      if (!IsUpward(entity.props.extrusion))
        w.Point(210, entity.props.extrusion);
      break;
    case GroupCodeRow::kExtrusionAlways: w.Point(210, entity.props.extrusion); break;
    case GroupCodeRow::kAttributesFollow:
      // The kInsert branch of WriteEntityRecords uses the same test to decide whether attributes
      // and a SEQEND follow. The two must agree, or a reader would wait for records that are not
      // there.
      if (!entity.attributes.empty())
        w.Int(66, 1);
      break;
    case GroupCodeRow::kCoordinate: w.Real(row.code, coordinate(entity.*row.point, row.axis)); break;
    case GroupCodeRow::kVertexCoordinate:
      // A row may ask for a vertex the entity does not have; the pair is then left out and not
      // filled with zeros.
      if (size_t(row.index) < entity.vertices.size())
        w.Real(row.code, coordinate(entity.vertices[size_t(row.index)].point, row.axis));
      break;
    case GroupCodeRow::kReal: w.Real(row.code, entity.*row.real); break;
    case GroupCodeRow::kInteger:
    case GroupCodeRow::kClosingFlags: w.Int(row.code, entity.*row.integer); break;
    case GroupCodeRow::kSwitch: w.Int(row.code, entity.*row.integer != 0 ? 1 : 0); break;
    case GroupCodeRow::kFlag: w.Int(row.code, entity.*row.flag ? 1 : 0); break;
    // Rounded first, then held to the range: 37.6 gives 38, 130 gives 100 and -5 gives 0.
    case GroupCodeRow::kPercent: w.Int(row.code, std::clamp(int(std::lround(entity.*row.real)), 0, 100)); break;
    case GroupCodeRow::kName:
    case GroupCodeRow::kText: w.Text(row.code, entity.*row.name); break;
    case GroupCodeRow::kContents: w.Text(row.code, entity.text); break;
    case GroupCodeRow::kTextStyle: w.Text(row.code, StyleOf(entity)); break;
    case GroupCodeRow::kDimensionStyle: {
      // The name is written in the spelling of the found record. A missing style falls back to the
      // standard one, which WriteTables puts into the file in any case.
      const DimStyleRecord* style = m_db.FindDimStyle(entity.*row.name);
      w.Text(row.code, style ? style->name : QLatin1String(m_modern ? "Standard" : "STANDARD"));
      break;
    }
    case GroupCodeRow::kFixedReal: w.Real(row.code, row.number); break;
    case GroupCodeRow::kFixedInteger: w.Int(row.code, std::int64_t(row.number)); break;
    case GroupCodeRow::kFixedText: w.Text(row.code, row.subclass); break;
    case GroupCodeRow::kVertexPoint: w.Real(row.code, coordinate(vertex->point, row.axis)); break;
    case GroupCodeRow::kVertexReal: w.Real(row.code, vertex->*row.vertexReal); break;
    case GroupCodeRow::kViewCoordinate: w.Real(row.code, coordinate(view->*row.viewPoint, row.axis)); break;
    case GroupCodeRow::kViewReal: w.Real(row.code, view->*row.viewReal); break;
    case GroupCodeRow::kViewInteger:
    case GroupCodeRow::kViewBits: w.Int(row.code, view->*row.viewInteger); break;
    case GroupCodeRow::kPropertyName: w.Text(row.code, entity.props.*row.propertyName); break;
    case GroupCodeRow::kPropertyInteger:
    case GroupCodeRow::kColorNumber:
    case GroupCodeRow::kTrueColor: w.Int(row.code, entity.props.*row.propertyInteger); break;
    case GroupCodeRow::kPropertyReal: w.Real(row.code, entity.props.*row.propertyReal); break;
    case GroupCodeRow::kPropertyFlag: w.Int(row.code, entity.props.*row.propertyFlag ? 1 : 0); break;
    case GroupCodeRow::kPropertyPoint: w.Real(row.code, coordinate(entity.props.*row.propertyPoint, row.axis)); break;
    // A kind whose table has such a row must pass a function, as calling an empty std::function
    // throws. The function tells its rows apart by their code and may write many pairs for one
    // row.
    case GroupCodeRow::kOwnCode: ownCode(row); break;
    }
  }
}

void DxfFileWriter::WriteEntity(const Entity& entity, std::uint64_t owner) {
  // Values stored in the entity are checked before anything is written, so here there is nothing
  // to take back.
  if (const QString value = FindNonFiniteValue(entity); !value.isEmpty()) {
    m_skipped.Add(NonFiniteEntityName(entity, value));
    return;
  }
  // A value the writing derives (a flattened curve's point) may overflow: the records are taken back.
  const qsizetype at = m_body.Bytes().size();
  // Together with the buffer length and the last handle this is the state to return to. Handles
  // drawn in the meantime are not given back: that leaves gaps in the numbering but no duplicates.
  const size_t nonFinite = m_body.NonFinite().size();
  const std::uint64_t lastHandle = m_lastHandle;
  WriteEntityRecords(entity, owner);
  // The list only grows while the records are written, so an equal length means that no value had
  // to be replaced by 0.
  if (m_body.NonFinite().size() == nonFinite)
    return;
  // The first code noted for this entity, read before the list is cut back.
  const int code = m_body.NonFinite()[nonFinite];
  // All records behind this point go at once, so an INSERT disappears with its attributes and a
  // polyline with its vertices, and no half entity stays in the file.
  m_body.Bytes().truncate(at);
  m_body.ForgetNonFinite(nonFinite);
  // Without this a viewport coming next could name a record as its outline that is no longer in
  // the file.
  m_lastHandle = lastHandle;
  m_skipped.Add(NonFiniteEntityName(entity, QStringLiteral("the value of its group code %1").arg(code)));
}

// Chooses the records for a kind and a version. A record is made of WriteCommon, the code rows of
// the kind and, at the end, any extended data. Some branches leave without writing, so a caller
// cannot count on output.
void DxfFileWriter::WriteEntityRecords(const Entity& entity, std::uint64_t owner) {
  TagWriter& w = m_body;
  switch (entity.kind) {
  case EntityKind::kLine:
    WriteCommon("LINE", entity, owner);
    WriteCodeRows(entity);
    break;
  case EntityKind::kPoint:
    WriteCommon("POINT", entity, owner);
    WriteCodeRows(entity);
    break;
  case EntityKind::kCircle:
  case EntityKind::kArc:
    WriteCommon(entity.kind == EntityKind::kArc ? "ARC" : "CIRCLE", entity, owner);
    WriteCodeRows(entity);
    break;
  case EntityKind::kEllipse:
    if (!m_modern) {
      // Written as a 3D polyline because an ellipse may lie in any plane, and flat vertices would
      // lose its heights.
      WritePolyline(entity, Flatten(entity), false, true, owner);
      break;
    }
    WriteCommon("ELLIPSE", entity, owner);
    WriteCodeRows(entity);
    break;
  case EntityKind::kLwPolyline:
    if (!m_modern) {
      WritePolyline(entity, entity.vertices, entity.closed, false, owner);
      break;
    }
    WriteCommon("LWPOLYLINE", entity, owner);
    WriteCodeRows(entity, [&](const GroupCodeRow& row) {
      // The rows left to this function are the vertex count, the closed flag and the vertices
      // themselves. The count must match the number of points that follow it.
      if (row.code == 90) {
        w.Int(90, qint64(entity.vertices.size()));
      } else if (row.code == 70) {
        w.Int(70, entity.closed ? 1 : 0);
      } else {
        for (const PolylineVertex& v : entity.vertices) {
          w.Real(10, v.point.x);
          w.Real(20, v.point.y);
          // The widths go out as a pair as soon as one is set, so a taper from 0.5 to 0 keeps its
          // zero end. A bulge of 0 is a straight segment and needs no code.
          if (v.startWidth != 0.0 || v.endWidth != 0.0) {
            w.Real(40, v.startWidth);
            w.Real(41, v.endWidth);
          }
          if (v.bulge != 0.0)
            w.Real(42, v.bulge);
        }
      }
    });
    break;
  case EntityKind::kPolyline:
    WritePolyline(entity, entity.vertices, entity.closed, (entity.flags & 8) != 0, owner);
    break;
  case EntityKind::kSpline:
    if (!m_modern) {
      WritePolyline(entity, Flatten(entity), false, true, owner);
      break;
    }
    WriteCommon("SPLINE", entity, owner);
    WriteCodeRows(entity, [&](const GroupCodeRow& row) {
      if (row.code == 70) {
        // Bit 4 says that the spline has weights: flags of 8 with weights give 12.
        w.Int(70, entity.flags | (entity.weights.empty() ? 0 : 4));
        return;
      }
      // A single row stands for all three counts, which go out together and ahead of the arrays.
      if (row.code == 72) {
        w.Int(72, qint64(entity.knots.size()));
        w.Int(73, qint64(entity.controlPoints.size()));
        w.Int(74, qint64(entity.fitPoints.size()));
        return;
      }
      // The remaining row writes the arrays, in the lengths announced before. An empty array
      // writes nothing.
      for (const double knot : entity.knots)
        w.Real(40, knot);
      for (const double weight : entity.weights)
        w.Real(41, weight);
      for (const Point3D& p : entity.controlPoints)
        w.Point(10, p);
      for (const Point3D& p : entity.fitPoints)
        w.Point(11, p);
    });
    break;
  case EntityKind::kInsert: {
    // The attributes and the closing SEQEND belong to the INSERT, so its handle is their owner and
    // not the one passed in.
    const std::uint64_t insert = WriteCommon("INSERT", entity, owner);
    WriteCodeRows(entity);
    if (entity.attributes.empty())
      break;
    for (const Entity& attribute : entity.attributes)
      WriteText(attribute, insert);
    Entity end;
    end.props = entity.props;
    end.props.linetype = QStringLiteral("BYLAYER");
    WriteCommon("SEQEND", end, insert);
    break;
  }
  case EntityKind::kText:
  case EntityKind::kAttributeDefinition:
  case EntityKind::kAttribute:
    WriteText(entity, owner);
    break;
  case EntityKind::kMText: {
    if (!m_modern)
      break;  // R12 has none
    WriteCommon("MTEXT", entity, owner);
    WriteCodeRows(entity, [&](const GroupCodeRow&) {
      // The contents in pieces of 250 characters, the last one under code 1.
      constexpr qsizetype kPiece = 250;
      qsizetype at = 0;
      // The test is > and not >=, so that something is left for code 1: 600 characters give 250
      // and 250 under 3 and 100 under 1, and exactly 250 go under 1 alone. An empty text still
      // writes an empty code 1.
      for (; entity.text.size() - at > kPiece; at += kPiece)
        w.Text(3, entity.text.mid(at, kPiece));
      w.Text(1, entity.text.mid(at));
    });
    WriteOwnData(entity);
    break;
  }
  case EntityKind::kHatch:
    if (!m_modern)
      break;  // R12 has none: the export writes their pieces
    WriteCommon("HATCH", entity, owner);
    WriteCodeRows(entity, [&](const GroupCodeRow& row) {
      // Under 78 go the pattern lines, each with the number of its dashes before the dashes. Any
      // other row left to this function stands for the boundary paths below.
      if (row.code == 78) {
        w.Int(78, qint64(entity.patternLines.size()));
        for (const HatchPatternLine& line : entity.patternLines) {
          w.Real(53, line.angle);
          w.Real(43, line.base.x);
          w.Real(44, line.base.y);
          w.Real(45, line.offset.x);
          w.Real(46, line.offset.y);
          w.Int(79, qint64(line.dashes.size()));
          for (double dash : line.dashes)
            w.Real(49, dash);
        }
        return;
      }
      w.Int(91, qint64(entity.loops.size()));
      for (const HatchLoop& loop : entity.loops) {
        // Only polyline paths are written.
        w.Int(92, loop.flags | 2);
        // Bulges count when there is one for each vertex and at least one is not zero. Comparing
        // the sizes also keeps loop.bulges[i] within range. Code 72 announces a 42 after every
        // vertex of the path, so zero bulges are then written too.
        const bool bulges = loop.bulges.size() == loop.vertices.size() &&
                            std::any_of(loop.bulges.begin(), loop.bulges.end(), [](double b) { return b != 0.0; });
        w.Int(72, bulges ? 1 : 0);
        w.Int(73, loop.closed ? 1 : 0);
        w.Int(93, qint64(loop.vertices.size()));
        for (size_t i = 0; i < loop.vertices.size(); ++i) {
          w.Real(10, loop.vertices[i].x);
          w.Real(20, loop.vertices[i].y);
          if (bulges)
            w.Real(42, loop.bulges[i]);
        }
        // The path names no source objects, but their count has to be there.
        w.Int(97, 0);
      }
    });
    break;
  case EntityKind::kDimension:
    WriteDimension(entity, owner);
    break;
  case EntityKind::kViewport:
    // Both methods dereference the viewport data, so an entity without it must not reach them and
    // writes nothing.
    if (entity.viewport && m_modern)
      WriteViewport(entity, owner);
    else if (entity.viewport)
      WriteViewportR12(entity);
    break;
  case EntityKind::kLeader: {
    // Fewer than two vertices make no line, so such a leader is passed over.
    if (!m_modern || entity.vertices.size() < 2)
      break;  // R12 has none
    WriteCommon("LEADER", entity, owner);
    WriteCodeRows(entity, [&](const GroupCodeRow&) {
      w.Int(76, qint64(entity.vertices.size()));
      for (const PolylineVertex& v : entity.vertices)
        w.Point(10, v.point);
    });
    break;
  }
  case EntityKind::kCorners: {
    const bool face = entity.type == QLatin1String("3DFACE");
    // Any type other than 3DFACE and TRACE goes out as SOLID.
    WriteCommon(face ? "3DFACE" : entity.type == QLatin1String("TRACE") ? "TRACE" : "SOLID", entity, owner);
    WriteCodeRows(entity);
    break;
  }
  case EntityKind::kImage:
    // The same test as in HoldsImages, and the two must stay alike: an image written here that the
    // other one missed would refer to a definition that is not in the file.
    if (m_modern && entity.type == QLatin1String("IMAGE"))
      WriteImage(entity, owner);
    break;
  case EntityKind::kOle:
    if (m_modern)
      WriteOleFrame(entity, owner);
    break;
  case EntityKind::kOther:
  case EntityKind::kProxy:
    break;  // kept by name only: nothing to write
  }
}

// Answers, before anything is written, whether an IMAGE will occur in model space, a block or a
// layout. A further list of entities given to WriteEntity would have to be searched here as well.
bool DxfFileWriter::HoldsImages() const {
  const auto any = [](const std::vector<Entity>& list) {
    return std::any_of(list.begin(), list.end(), [](const Entity& e) {
      return e.kind == EntityKind::kImage && e.type == QLatin1String("IMAGE");
    });
  };
  // Images are never packed: model space's are all among the entities.
  return any(m_db.entities) || std::any_of(m_db.blocks.begin(), m_db.blocks.end(),
                                           [&](const BlockRecord& b) { return any(b.entities); }) ||
         std::any_of(m_db.layouts.begin(), m_db.layouts.end(), [&](const LayoutRecord& l) { return any(l.entities); });
}

// The first image of a file sets the name and the pixel size of the definition; later ones with
// the same name in any case get the same handle. The index takes the size of the list before the
// push, which is the position of the new entry.
std::uint64_t DxfFileWriter::ImageDefinitionOf(const Entity& image) {
  const QString key = image.text.toUpper();
  if (const auto found = m_imageDefinitionIndex.constFind(key); found != m_imageDefinitionIndex.constEnd())
    return m_imageDefinitions[found.value()].handle;
  m_imageDefinitionIndex.insert(key, m_imageDefinitions.size());
  m_imageDefinitions.push_back({image.text, image.scale, m_h.New()});
  return m_imageDefinitions.back().handle;
}

// The image with its upright clip rectangle over the whole picture; p1 and
// majorAxis are the vectors of one pixel.
void DxfFileWriter::WriteImage(const Entity& entity, std::uint64_t owner) {
  TagWriter& w = m_body;
  const std::uint64_t definition = ImageDefinitionOf(entity);
  WriteCommon("IMAGE", entity, owner);
  WriteCodeRows(entity, [&](const GroupCodeRow& row) {
    if (row.code == 340) {
      w.Handle(340, definition);
      return;
    }
    w.Int(91, 2);
    // Pixel centres have whole coordinates, so the edges of the picture lie half a pixel further
    // out: 640 by 480 pixels run from (-0.5, -0.5) to (639.5, 479.5). Two opposite corners are
    // enough for a rectangle, hence the count of 2.
    w.Point(14, {-0.5, -0.5, 0.0}, false);
    w.Point(14, {entity.scale.x - 0.5, entity.scale.y - 0.5, 0.0}, false);
  });
}

void DxfFileWriter::WriteOleFrame(const Entity& entity, std::uint64_t owner) {
  TagWriter& w = m_body;
  WriteCommon("OLE2FRAME", entity, owner);
  WriteCodeRows(entity, [&](const GroupCodeRow&) {
    // Counts the raw bytes, not the hex digits of a text file, and has to come before the chunks.
    w.Int(90, entity.binary.size());
    w.Chunks(310, entity.binary);
  });
}

void DxfFileWriter::WriteImageObjects() {
  // Stays 0 unless HoldsImages found an image. WriteObjects makes the same test before naming the
  // dictionary in the root.
  if (m_imageDictionary == 0)
    return;
  TagWriter& w = m_body;
  w.Text(0, "DICTIONARY");
  w.Handle(5, m_imageDictionary);
  w.Handle(330, m_h.rootDictionary);
  w.Text(100, "AcDbDictionary");
  w.Int(281, 1);
  QStringList files;
  for (const ImageDefinition& d : m_imageDefinitions)
    files.append(d.file);
  // Runs in step with m_imageDefinitions, so index i means the same file in both. The entries
  // point ahead to the IMAGEDEF objects below, whose handles were drawn when the images were
  // written.
  const QStringList names = ImageDictionaryNames(files);
  for (size_t i = 0; i < m_imageDefinitions.size(); ++i) {
    w.Text(3, names[qsizetype(i)]);
    w.Handle(350, m_imageDefinitions[i].handle);
  }
  for (const ImageDefinition& d : m_imageDefinitions) {
    w.Text(0, "IMAGEDEF");
    w.Handle(5, d.handle);
    w.Handle(330, m_imageDictionary);
    w.Text(100, "AcDbRasterImageDef");
    w.Int(90, 0);
    w.Text(1, d.file);
    w.Real(10, d.pixels.x);
    w.Real(20, d.pixels.y);
    w.Real(11, 1.0);
    w.Real(21, 1.0);
    w.Int(280, 1);
    w.Int(281, 0);
  }
}

}  // namespace

// Makes a dictionary key for each file, in the order given: the folder and the last extension go,
// and a repeated name gets a number. C:\pics\Plan.png and d/plan.jpg give Plan and plan_2, since
// case makes no difference between keys.
QStringList ImageDictionaryNames(const QStringList& files) {
  QStringList out;
  QSet<QString> taken;
  for (const QString& file : files) {
    // lastIndexOf gives -1 when there is no separator, so a bare file name is kept whole by
    // mid(0). Both separators are tried, whatever the platform.
    const qsizetype slash = std::max(file.lastIndexOf(QLatin1Char('/')), file.lastIndexOf(QLatin1Char('\\')));
    QString base = file.mid(slash + 1);
    // A dot in first place is kept, as .png would otherwise become empty. Only the last extension
    // goes: plan.v2.png gives plan.v2.
    if (const qsizetype dot = base.lastIndexOf(QLatin1Char('.')); dot > 0)
      base.truncate(dot);
    // A path that ends in a separator leaves nothing, and an entry needs a name.
    if (base.isEmpty())
      base = QStringLiteral("IMAGE");
    QString name = base;
    // Counts up from 2 until the name is free, so a file that is itself called plan_2 does not
    // clash with a numbered one.
    for (int n = 2; taken.contains(name.toUpper()); ++n)
      name = QStringLiteral("%1_%2").arg(base).arg(n);
    taken.insert(name.toUpper());
    out.append(name);
  }
  return out;
}

Version WrittenVersion(Version requested) {
  // R13 and R14 have forms of their own this writer does not write; every
  // later version is written as chosen, in the form of the nearest one the
  // writer knows (R2004 as R2000, R2007 as R2010, R2013 as R2018).
  if (requested == Version::kR13 || requested == Version::kR14)
    return Version::kR2000;
  return requested;
}

namespace {

// One more of what: counted where the list has it, else added with one.
template <class Counts>
void CountIn(QStringList& names, Counts& counts, const QString& what) {
  // names and counts run in step: position i of one belongs to position i of the other, so the two
  // must grow together.
  if (const qsizetype at = names.indexOf(what); at >= 0) {
    ++counts[size_t(at)];
    return;
  }
  names.append(what);
  counts.push_back(1);
}

}  // namespace

void SkippedKinds::Add(const QString& kind) {
  CountIn(kinds, counts, kind);
}

// Takes what was written with a replaced value, whereas Add takes what was left out. The lists are
// separate because the two are reported in different words.
void SkippedKinds::AddChanged(const QString& what) {
  CountIn(changed, changedCounts, what);
}

// skipped may be null. The counts then go into a local that lives longer than the writer, which
// holds a reference to it.
QByteArray WriteDxfData(const Database& database, const WriteOptions& options, SkippedKinds* skipped) {
  SkippedKinds unasked;
  return DxfFileWriter(database, options, skipped ? *skipped : unasked).Write();
}

FileResult WriteDxfFile(const QString& path, const Database& database, const WriteOptions& options,
                        SkippedKinds* skipped) {
  FileResult result;
  SkippedKinds unasked;
  // When the caller passes skipped, unasked stays empty and the loops below add no warnings:
  // reporting is then up to the caller. All bytes are ready before the file is opened.
  const QByteArray data = WriteDxfData(database, options, skipped ? skipped : &unasked);
  for (qsizetype i = 0; i < unasked.kinds.size(); ++i)
    result.Warn(QStringLiteral("%1 %2 objects were not written.")
                    .arg(unasked.counts[size_t(i)])
                    .arg(unasked.kinds[i]));
  for (qsizetype i = 0; i < unasked.changed.size(); ++i)
    result.Warn(QStringLiteral("%1 %2 objects were written changed.")
                    .arg(unasked.changedCounts[size_t(i)])
                    .arg(unasked.changed[i]));
  // QSaveFile writes to a temporary file and puts it in place at commit, so a failed save leaves
  // an existing drawing as it was.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
    result.Fail(QStringLiteral("File NOT Saved - Unable to create %1: %2").arg(path, file.errorString()));
    return result;
  }
  // After a failed or short write commit is not reached, and the destructor discards the temporary
  // file.
  if (file.write(data) != data.size() || !file.commit()) {
    result.Fail(QStringLiteral("File NOT Saved - error saving file %1: %2").arg(path, file.errorString()));
    return result;
  }
  // The number comes from the database, not from the records written.
  result.objects = qint64(database.ModelEntityCount());
  return result;
}

}  // namespace dxf
