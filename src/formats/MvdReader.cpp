// The MVD drawing file: the header of section offsets, the reader's palette,
// built-in linetypes and by-layer records, and the order of the sections.
#include "formats/MvdReader.h"

#include "entities/CLayerTable.h"
#include "entities/CLinetypeMgr.h"
#include "entities/LinetypeFileLine.h"
#include "formats/DWGImport.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <cstring>

namespace {

// Three bytes an entry, handed to RGB in the order stored: entry n starts at byte 3n, so entry 255
// takes bytes 765 to 767, the last of the 768. GetColor depends on there being exactly 256
// entries.
constexpr std::array<quint8, 256 * 3> kPalette = {
    0,   0,   0,   0,   0,   128, 0,   128, 0,   0,   128, 128, 128, 0,   0,   128, 0,   128, 128, 128, 0,
    128, 128, 128, 192, 192, 192, 0,   0,   255, 0,   255, 0,   0,   255, 255, 255, 0,   0,   255, 0,   255,
    255, 255, 0,   255, 255, 255, 255, 255, 255, 240, 240, 255, 222, 222, 255, 207, 207, 255, 191, 191, 255,
    176, 176, 255, 158, 158, 255, 143, 143, 255, 128, 128, 255, 112, 112, 255, 94,  94,  255, 79,  79,  255,
    64,  64,  255, 46,  46,  255, 31,  31,  255, 15,  15,  255, 0,   0,   255, 0,   0,   237, 0,   0,   222,
    0,   0,   204, 0,   0,   186, 0,   0,   171, 0,   0,   153, 0,   0,   135, 0,   0,   120, 0,   0,   102,
    0,   0,   84,  0,   0,   69,  0,   0,   51,  0,   0,   33,  0,   0,   18,  0,   0,   0,   255, 255, 255,
    250, 240, 255, 247, 222, 255, 245, 207, 255, 240, 191, 255, 237, 176, 255, 232, 158, 255, 230, 143, 255,
    227, 128, 255, 222, 112, 255, 217, 94,  255, 214, 79,  255, 212, 64,  255, 207, 46,  255, 204, 31,  255,
    199, 15,  255, 196, 0,   255, 184, 0,   237, 171, 0,   222, 158, 0,   204, 143, 0,   186, 130, 0,   171,
    117, 0,   153, 105, 0,   135, 92,  0,   120, 79,  0,   102, 64,  0,   84,  51,  0,   69,  38,  0,   51,
    26,  0,   33,  13,  0,   18,  3,   3,   3,   252, 252, 252, 255, 240, 245, 255, 222, 237, 255, 207, 227,
    255, 191, 219, 255, 176, 209, 255, 158, 201, 255, 143, 194, 255, 128, 184, 255, 112, 176, 255, 94,  166,
    255, 79,  158, 255, 64,  148, 255, 46,  140, 255, 31,  130, 255, 15,  122, 247, 0,   115, 237, 0,   107,
    222, 0,   97,  204, 0,   92,  186, 0,   84,  171, 0,   74,  153, 0,   69,  135, 0,   61,  120, 0,   54,
    102, 0,   46,  84,  0,   38,  69,  0,   31,  51,  0,   23,  33,  0,   15,  18,  0,   8,   3,   3,   3,
    252, 252, 252, 255, 245, 240, 255, 232, 222, 255, 222, 207, 255, 212, 191, 255, 199, 176, 255, 191, 158,
    255, 179, 143, 255, 168, 128, 255, 158, 112, 255, 145, 94,  255, 135, 79,  255, 125, 64,  255, 115, 46,
    255, 102, 31,  255, 92,  15,  255, 82,  0,   237, 77,  0,   222, 71,  0,   204, 64,  0,   186, 61,  0,
    171, 54,  0,   153, 48,  0,   135, 43,  0,   120, 38,  0,   102, 33,  0,   84,  28,  0,   69,  20,  0,
    51,  15,  0,   33,  10,  0,   18,  5,   0,   5,   5,   5,   250, 250, 250, 252, 255, 240, 250, 255, 222,
    250, 255, 207, 247, 255, 191, 245, 255, 176, 245, 255, 158, 242, 255, 143, 242, 255, 128, 240, 255, 112,
    237, 255, 94,  237, 255, 79,  235, 255, 64,  232, 255, 46,  232, 255, 31,  230, 255, 15,  230, 255, 0,
    214, 237, 0,   199, 222, 0,   184, 204, 0,   166, 186, 0,   153, 171, 0,   138, 153, 0,   122, 135, 0,
    107, 120, 0,   92,  102, 0,   77,  84,  0,   61,  69,  0,   46,  51,  0,   31,  33,  0,   15,  18,  0,
    5,   5,   5,   250, 250, 250, 242, 255, 240, 227, 255, 222, 214, 255, 207, 199, 255, 191, 186, 255, 176,
    171, 255, 158, 158, 255, 143, 143, 255, 128, 130, 255, 112, 115, 255, 94,  102, 255, 79,  87,  255, 64,
    74,  255, 46,  59,  255, 31,  46,  255, 15,  31,  255, 0,   28,  237, 0,   26,  222, 0,   23,  204, 0,
    23,  186, 0,   20,  171, 0,   18,  153, 0,   15,  135, 0,   13,  120, 0,   13,  102, 0,   10,  84,  0,
    8,   69,  0,   5,   51,  0,   5,   33,  0,   3,   18,  0,   5,   5,   5,   250, 250, 250, 240, 255, 250,
    222, 255, 242, 207, 255, 237, 191, 255, 232, 176, 255, 227, 158, 255, 222, 143, 255, 214, 128, 255, 209,
    112, 255, 204, 94,  255, 199, 79,  255, 194, 64,  255, 186, 46,  255, 181, 31,  255, 176, 15,  255, 171,
    0,   255, 166, 0,   237, 153, 0,   222, 143, 0,   204, 130, 0,   186, 120, 0,   171, 110, 0,   153, 97,
    0,   135, 87,  0,   120, 77,  0,   102, 64,  0,   84,  54,  0,   69,  43,  0,   51,  33,  0,   33,  20,
    0,   18,  10,  8,   8,   8,   247, 247, 247, 240, 240, 240, 232, 232, 232, 224, 224, 224, 217, 217, 217,
    209, 209, 209, 199, 199, 199, 191, 191, 191, 184, 184, 184, 176, 176, 176, 168, 168, 168, 161, 161, 161,
    153, 153, 153, 143, 143, 143, 135, 135, 135, 128, 128, 128};

struct BuiltInLinetype {
  const char* name;
  std::vector<double> dashes;
};

// The position in this list is the linetype's number: the MVDRead constructor counts from 1, which
// makes DASHDOT, the fifth entry, number 5. An entry inserted or moved would renumber those after
// it, so the order must stay as it is.
const std::vector<BuiltInLinetype>& BuiltInLinetypes() {
  static const std::vector<BuiltInLinetype> kTypes = {
      {"TYPE___1", {0.87, -0.13}},
      {"TYPE___2", {0.65, -0.35}},
      {"TYPE___3", {0.5, -0.5}},
      {"TYPE___4", {0.35, -0.65}},
      {"DASHDOT", {0.6, -0.2, 0, -0.2}},
      {"TYPE___6", {0.6, -0.15, 0.1, -0.15}},
      {"DIVIDE", {0.6, -0.133, 0, -0.134, 0, -0.133}},
      {"TYPE___8", {0.6, -0.08, 0.08, -0.08, 0.08, -0.08}},
      {"DOT", {0, -0.1}},
      {"DASHED", {0.24, -0.08}},
      {"HIDDEN", {0.115, -0.05}},
      {"CENTER", {0.115, -0.07, 1.01, -0.07}},
      {"PHANTOM", {0.99, -0.05, 0.115, -0.05, 0.115, -0.05}},
      {"BORDER", {0.6, -0.2, 0.6, -0.2, 0, -0.2}},
      {"COLD___W", {0.85, -0.05, 0.05, -0.05}},
      {"HOT____W", {0.75, -0.05, 0.05, -0.05, 0.05, -0.05}},
      {"RETURN_W", {0.65, -0.05, 0.05, -0.05, 0.05, -0.05, 0.05, -0.05}},
      {"VENT____", {0.125, -0.08}},
      {"PL____X1", {1, -0.08, 0.13, -0.08, 0.13, -0.08}},
      {"PL____X2", {2, -0.08, 0.13, -0.08, 0.13, -0.08}},
      {"PL____X3", {3, -0.08, 0.13, -0.08, 0.13, -0.08}},
      {"CL____X1", {0.05, -0.05, 1.18, -0.05}},
      {"CL____X2", {0.05, -0.05, 2.35, -0.05}},
      {"CL____X3", {0.05, -0.05, 4.7, -0.05}},
      {"FL____X1", {0.3, -0.05, 0.05, -0.05, 0.05, -0.05, 0.05, -0.05}},
      {"FL____X2", {0.6, -0.05, 0.05, -0.05, 0.05, -0.05, 0.05, -0.05}},
      {"FL____X3", {1.2, -0.05, 0.05, -0.05, 0.05, -0.05, 0.05, -0.05}},
      {"PAVED_RD", {1.22, -0.08}},
      {"GRAVELRD", {0.72, -0.08}},
      {"DIRT__RD", {0.42, -0.08}},
      {"TIE_LINE", {0.05, -0.03}},
      {"DITS__X1", {0.01, -0.03}},
      {"DITS__X2", {0.01, -0.05}},
      {"DITS__X3", {0.01, -0.08}},
      {"DOTS__X1", {0, -0.05}},
      {"DOTS__X2", {0, -0.08}},
      {"DOTS__X3", {0, -0.13}},
      {"WATER_X1", {0.3, -0.08, 0.01, -0.08}},
      {"WATER_X2", {0.6, -0.08, 0.01, -0.08}},
      {"WATER_X3", {1.2, -0.08, 0.01, -0.08}},
      {"GAS___X1", {0.3, -0.08, 0.01, -0.08, 0.01, -0.08}},
      {"GAS___X2", {0.6, -0.08, 0.01, -0.08, 0.01, -0.08}},
      {"GAS___X3", {1.2, -0.08, 0.01, -0.08, 0.01, -0.08}},
      {"SAN___X1", {0.3, -0.08, 0.01, -0.08, 0.01, -0.08, 0.01, -0.08}},
      {"SAN___X2", {0.6, -0.08, 0.01, -0.08, 0.01, -0.08, 0.01, -0.08}},
      {"SAN___X3", {1.2, -0.08, 0.01, -0.08, 0.01, -0.08, 0.01, -0.08}},
      {"BORDR_X1", {0.3, -0.08, 0.3, -0.08, 0.01, -0.08}},
      {"BORDR_X2", {0.6, -0.08, 0.6, -0.08, 0.01, -0.08}},
      {"BORDR_X3", {1.2, -0.08, 1.2, -0.08, 0.01, -0.08}},
  };
  return kTypes;
}

constexpr int kHeaderValues = 18;
constexpr int kMaxFileDashes = 16;
// The dashes a program linetype takes of a file's record.
constexpr int kMaxProgramDashes = 15;
// A 33-byte name, a 2-byte number, a 1-byte unit, a 2-byte dash count and room for 16 doubles: 33
// + 2 + 1 + 2 + 128 = 166. The dash room is there whether it is used or not.
constexpr int kLinetypeEntryBytes = 166;
constexpr int kByLayerEntryBytes = 14;

// The sections are pairs of start and end offsets that begin at value 2. Index 0 is values 2 and
// 3, index 3 is values 8 and 9. The by-layer pair, values 16 and 17, is read directly by
// ReadSections, as it follows other rules.
struct Header {
  std::array<qint32, kHeaderValues> values{};
  // The section [start, end); empty when end is not past start. A section
  // that lies outside the file refuses it.
  [[nodiscard]] QByteArrayView Section(const QByteArray& file, int index, const char* what) const {
    // Widened to 64 bits so that the comparison with the file size and the subtraction below
    // cannot overflow.
    const qint64 start = values[size_t(2 + 2 * index)];
    const qint64 end = values[size_t(3 + 2 * index)];
    // Tested before the bounds, so a section the file marks as empty is not refused for its
    // offsets: a start of 500 with an end of 0 gives an empty view, even in a file of 100 bytes.
    if (end <= start)
      return {};
    if (start < 0 || end > file.size())
      throw MvdFormatError{QStringLiteral("The %1 section (bytes %2 to %3) lies outside the file of %4 bytes.")
                               .arg(QLatin1String(what))
                               .arg(start)
                               .arg(end)
                               .arg(file.size())};
    // The view borrows the file's bytes without a copy, so the QByteArray must outlive it and
    // every buffer made from it.
    return QByteArrayView(file).sliced(start, end - start);
  }
};

Header ReadHeader(const QByteArray& file) {
  MVDBuffer in(file);
  Header header;
  // Eighteen values of 4 bytes need 72 bytes. The check comes first so that a short file is
  // refused with a message about the header, not with the general one from Need.
  if (file.size() < kHeaderValues * 4)
    throw MvdFormatError{QStringLiteral("The file is too short for a drawing header.")};
  for (qint32& value : header.values)
    value = in.Int32();
  return header;
}

QString TrimmedLatin1(QByteArrayView bytes) { return QString::fromLatin1(bytes).trimmed(); }

}  // namespace

// ---- MVDBuffer

void MVDBuffer::Need(qsizetype count) const {
  // Compares with what is left rather than adding the count to the position, so a huge count
  // cannot overflow. A negative count is refused too, which keeps Bytes and Skip from moving
  // backwards. Callers check before they touch the data or the position.
  if (count < 0 || count > Remaining())
    throw MvdFormatError{QStringLiteral("A record announces %1 bytes where only %2 remain.")
                             .arg(count)
                             .arg(Remaining())};
}

// The narrowing cast brings the sign back: the bytes FF FF are read as 65535 and become -1.
int MVDBuffer::Int16() { return qint16(UInt16()); }

int MVDBuffer::UInt16() {
  Need(2);
  // The casts to quint8 keep a byte of 80 hex or more from being extended with its sign and
  // spoiling the other half. The bytes 34 12 give 1234 hex, 4660.
  const int value = quint8(m_data[m_pos]) | (quint8(m_data[m_pos + 1]) << 8);
  m_pos += 2;
  return value;
}

qint32 MVDBuffer::Int32() {
  Need(4);
  quint32 value = 0;
  // Runs from the last byte to the first, since the highest byte is stored last: 01 02 00 00 gives
  // 513. The shifts are done unsigned, and only the finished value is turned into a signed one.
  for (int i = 3; i >= 0; --i)
    value = (value << 8) | quint8(m_data[m_pos + i]);
  m_pos += 4;
  return qint32(value);
}

int MVDBuffer::Byte() {
  Need(1);
  return quint8(m_data[m_pos++]);
}

// Hands out a view into the same data, not a copy. It is the way records of fixed size are cut
// out: the caller can put a second MVDBuffer over the view while this one already stands behind
// the record.
QByteArrayView MVDBuffer::Bytes(qsizetype count) {
  Need(count);
  const QByteArrayView bytes = m_data.sliced(m_pos, count);
  m_pos += count;
  return bytes;
}

double MVDBuffer::Double() {
  Need(8);
  double value = 0.0;
  // Copied rather than read through a pointer, because a record may start at any byte and a double
  // must be aligned.
  std::memcpy(&value, m_data.data() + m_pos, 8);  // the file and the machine are little-endian
  m_pos += 8;
  // An infinity or a NaN would pass through later arithmetic and comparisons unnoticed, so it is
  // stopped where it enters.
  if (!std::isfinite(value))
    throw MvdFormatError{QStringLiteral("A number of the file is not finite.")};
  return value;
}

double MVDBuffer::Single() {
  Need(4);
  float value = 0.0F;
  std::memcpy(&value, m_data.data() + m_pos, 4);
  m_pos += 4;
  if (!std::isfinite(value))
    throw MvdFormatError{QStringLiteral("A number of the file is not finite.")};
  return double(value);
}

CFPoint MVDBuffer::Point() {
  // Each call moves the cursor, so x must be read before y; separate statements make that order
  // plain.
  const double x = Double();
  const double y = Double();
  return {x, y};
}

void MVDBuffer::Skip(qsizetype count) {
  Need(count);
  m_pos += count;
}

void MVDBuffer::Seek(qsizetype pos) {
  // A position equal to the size is allowed: it leaves the cursor at the end, where AtEnd is true
  // and the next read throws.
  if (pos < 0 || pos > m_data.size())
    throw MvdFormatError{QStringLiteral("An offset (%1) lies outside its data of %2 bytes.").arg(pos).arg(m_data.size())};
  m_pos = pos;
}

QString MVDBuffer::Name(qsizetype width) {
  // The whole field is consumed whatever the length of the text, so the next value is found at its
  // fixed place. Bytes after the first zero are dropped; a field with no zero is taken at its full
  // width.
  const QByteArrayView field = Bytes(width);
  const qsizetype zero = field.indexOf('\0');
  return QString::fromLatin1(zero < 0 ? field : field.first(zero));
}

// ---- MVDRead

MVDRead::MVDRead(CLinetypeMgr* linetypes, CLayerTable* layers) : m_linetypeMgr(linetypes), m_layers(layers) {
  // Counting starts at 1 because 0 is the answer of GetLinetype for "no linetype". The built-in
  // types go in before anything is read from a file, so they win over file entries of the same
  // name.
  int number = 1;
  for (const BuiltInLinetype& type : BuiltInLinetypes())
    m_types.push_back({QString::fromLatin1(type.name), number++, 'D', type.dashes, 0});
}

// A remainder in C++ takes the sign of the number, hence the second step: -1 leaves -1, which
// becomes 255, while 256 becomes 0 and 300 becomes 44.
COLORREF MVDRead::GetColor(int number) const {
  // A floor modulo: negative numbers land inside the palette too.
  const int index = ((number % 256) + 256) % 256;
  return RGB(kPalette[size_t(index) * 3], kPalette[size_t(index) * 3 + 1], kPalette[size_t(index) * 3 + 2]);
}

// The three references are both input and output: the caller puts its own values in, and only
// those the record sets are replaced. The first record of kind 1 for the layer decides, and later
// ones for the same layer are not looked at. Without such a record nothing changes.
void MVDRead::GetByLayerProperties(int layer, int& color, int& linetype, int& width) const {
  for (const ByLayerStruct& entry : m_byLayer) {
    if (entry.kind != 1 || entry.layer != layer)
      continue;
    // Color 0 is a real palette entry and counts as set, whereas 0 for linetype or width means
    // "not set". A record with color 0, linetype 0 and width 3 turns 7, 1, 1 into 0, 1, 3.
    if (entry.color >= 0)
      color = entry.color;
    if (entry.linetype > 0)
      linetype = entry.linetype;
    if (entry.width > 0)
      width = entry.width;
    return;
  }
}

// Spaces around the name and its case are ignored on both sides, so " dashed" is the same linetype
// as "DASHED". ReadSections relies on this to let each name in once.
bool MVDRead::HasLinetypeName(const QString& name) const {
  const QString wanted = name.trimmed();
  return std::any_of(m_types.begin(), m_types.end(), [&wanted](const MVLT& type) {
    return type.name.trimmed().compare(wanted, Qt::CaseInsensitive) == 0;
  });
}

int MVDRead::GetLinetype(int number) {
  if (number <= 0 || number >= int(m_types.size()))
    return 0;
  auto found = std::find_if(m_types.begin(), m_types.end(), [number](const MVLT& type) { return type.number == number; });
  if (found == m_types.end())
    return 0;
  // The index is remembered in the entry, so the manager is asked once for a linetype that was
  // found or made. As 0 means "not made yet", a linetype that could not be made is tried again on
  // the next call.
  if (found->programLinetype != 0)
    return found->programLinetype;
  if (m_linetypeMgr == nullptr)
    return 0;
  int index = 0;
  // A linetype the manager already finds under this name is used as it is, whatever dashes the
  // file gives. Only an unknown name leads to a new one.
  if (m_linetypeMgr->FindLinetype(found->name, 0, index)) {
    found->programLinetype = index;
    return index;
  }
  LinetypeFileLine line;
  line.Name = found->name;
  line.Description = QStringLiteral(" ");
  // A file record can hold 16 dashes, one more than is passed on; the sixteenth is dropped.
  const size_t count = std::min<size_t>(found->dashes.size(), kMaxProgramDashes);
  for (size_t i = 0; i < count; ++i)
    line.Dashes.emplace_back(found->dashes[i]);
  m_linetypeMgr->AppendDrawingLinetype(std::move(line));
  // The new linetype's index is learned by looking its name up again. The name comes from the
  // entry, as the line has been moved from by now.
  found->programLinetype = m_linetypeMgr->FindLinetype(found->name, 0, index) ? index : 0;
  return found->programLinetype;
}

// The layer, linetype and by-layer tables are filled before the first object record is read, so
// that they are complete when records refer to them. An error thrown on the way leaves what was
// added so far in both targets; the caller has to discard it, as ReadMVDDrawing does.
void MVDRead::ReadSections(const QByteArray& file, ComponentDefList& definitions, CDrawObjectArray& objects) {
  const Header header = ReadHeader(file);

  // Layers and linetypes.
  if (const QByteArrayView section = header.Section(file, 3, "layer and linetype"); !section.isEmpty()) {
    MVDBuffer in(section);
    const int layerCount = in.UInt16();
    for (int i = 0; i < layerCount; ++i) {
      // A length of 0 or below means a layer without a name: no name bytes follow, but the 4 bytes
      // after the name are there all the same. A name of 5 characters makes an entry of 2 + 5 + 4
      // = 11 bytes.
      const int length = in.Int16();
      const QByteArrayView name = length > 0 ? in.Bytes(length) : QByteArrayView();
      in.Skip(4);
      // The layer's number is its place in the list, unnamed layers included, so a gap does not
      // shift the names after it.
      if (length > 0 && m_layers != nullptr)
        m_layers->AssignLayerName(i, TrimmedLatin1(name));
    }
    const int linetypeCount = in.UInt16();
    for (int i = 0; i < linetypeCount; ++i) {
      // The entry gets a buffer of its own, so the section moves on by 166 bytes however much of
      // the entry is used. With 4 dashes 70 bytes are read and the other 96 are passed over.
      MVDBuffer entry(in.Bytes(kLinetypeEntryBytes));
      MVLT type;
      type.name = entry.Name(kNameWidth);
      type.number = entry.Int16();
      type.unit = char(entry.Byte());
      // A count of -1 becomes 0 and a count of 20 becomes 16, which is just what the entry has
      // room for, so the loop cannot run past it.
      const int dashes = std::clamp(entry.Int16(), 0, kMaxFileDashes);
      for (int k = 0; k < dashes; ++k)
        type.dashes.push_back(entry.Double());
      // The first entry of a name stays, be it built in or from earlier in this section.
      if (!HasLinetypeName(type.name))
        m_types.push_back(std::move(type));
    }
  }

  // By-layer records, read whenever the two values differ.
  if (header.values[16] != header.values[17]) {
    const qint64 start = header.values[16];
    if (start < 0 || start > file.size())
      throw MvdFormatError{QStringLiteral("The by-layer section (byte %1) lies outside the file of %2 bytes.")
                               .arg(start)
                               .arg(file.size())};
    // The view runs to the end of the file, not to value 17: the number of records is given by the
    // count, and a count too large throws when the file is used up.
    MVDBuffer in(QByteArrayView(file).sliced(start));
    const int count = in.UInt16();
    for (int i = 0; i < count; ++i) {
      // Five 2-byte values take 10 of the 14 bytes. The last 4 are left unread, and the separate
      // buffer keeps them from shifting the next record.
      MVDBuffer entry(in.Bytes(kByLayerEntryBytes));
      ByLayerStruct record;
      record.kind = entry.Int16();
      record.layer = entry.Int16();
      record.color = entry.Int16();
      record.linetype = entry.Int16();
      record.width = entry.Int16();
      m_byLayer.push_back(record);
    }
  }

  // Component definitions.
  if (const QByteArrayView section = header.Section(file, 1, "component"); !section.isEmpty()) {
    MVDBuffer in(section);
    // The section holds no count of components; they follow one another until it is used up. Each
    // takes at least 37 bytes, the name and the object count, so the loop always moves forward.
    while (!in.AtEnd()) {
      auto definition = std::make_unique<CComponentDefinition>(in.Name(kNameWidth));
      const qint32 count = in.Int32();
      // Without this check a negative count would skip the loop below and pass for an empty
      // component, and the next name would be read from the wrong place.
      if (count < 0)
        throw MvdFormatError{QStringLiteral("The component \"%1\" announces %2 objects.")
                                 .arg(definition->GetName())
                                 .arg(count)};
      for (qint32 i = 0; i < count; ++i)
        ReadObjectRecord(in, definition->Members());
      definitions.Add(std::move(definition));
    }
  }

  // Objects.
  if (const QByteArrayView section = header.Section(file, 2, "object"); !section.isEmpty()) {
    MVDBuffer in(section);
    // Again there is no count, so the loop ends only when the records have used up the section.
    // ReadObjectRecord must therefore move the cursor or throw.
    while (!in.AtEnd())
      ReadObjectRecord(in, objects);
  }
}

// ---- Files

QString MvdReadErrorText(const QString& path) {
  return QStringLiteral("Error Reading: %1 - please send to Trelvar technical support").arg(path);
}

FileResult ReadMVDDrawing(const QString& path, CLayerTable& layers, CLinetypeMgr* linetypes,
                          ForeignDrawingContent& content) {
  FileResult result;
  // Cleared before the file is opened, so the caller finds nothing of an earlier drawing even if
  // this one cannot be opened.
  content = ForeignDrawingContent();
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    result.Fail(QStringLiteral("Error loading: %1").arg(path));
    return result;
  }
  const QByteArray bytes = file.readAll();
  // Layer names reach the caller only with a whole read.
  CLayerTable staged;
  // The copy starts with the caller's layers, so a layer the file does not name keeps the name it
  // had.
  staged.CopyFrom(layers);
  try {
    MVDRead reader(linetypes, &staged);
    reader.ReadSections(bytes, content.definitions, content.objects);
  } catch (const MvdFormatError& error) {
    // Definitions and objects were read straight into the content, so those that came before the
    // damage have to be thrown away here.
    content = ForeignDrawingContent();
    result.Fail(MvdReadErrorText(path) + QStringLiteral("\n\n") + error.text);
    return result;
  }
  layers.CopyFrom(staged);
  content.report = QStringLiteral("Morvane drawing %1\r\n%2 objects and %3 component definitions converted.")
                       .arg(QFileInfo(path).fileName())
                       .arg(content.objects.GetSize())
                       .arg(content.definitions.GetSize());
  result.objects = content.objects.GetSize();
  return result;
}

// Reads the header and one section only, no objects. The extents are assigned in a single step at
// the end, so they are unchanged whenever the answer is false.
bool GetMVDFileExtents(const QString& path, CFRect& extents) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return false;
  const QByteArray bytes = file.readAll();
  try {
    const Header header = ReadHeader(bytes);
    const QByteArrayView section = header.Section(bytes, 0, "drawing header");
    if (section.isEmpty())
      return false;
    MVDBuffer in(section);
    if (in.Int16() != 0)
      return false;
    // With the 2-byte value before and the two corners after, the section must have 2 + 12 + 32 =
    // 46 bytes. A shorter one throws and ends as false.
    in.Skip(12);
    const CFPoint a = in.Point();
    const CFPoint b = in.Point();
    // The corners may come in any order: (10, 2) and (3, 8) give a rectangle from (3, 2) to (10,
    // 8).
    extents = CFRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
    return true;
  } catch (const MvdFormatError&) {
    return false;
  }
}
