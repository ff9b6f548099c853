/*
 * Turns a binary shape font into a text file of pen points, one block of rows for each shape that
 * draws something. ConvertShapeFile loads the input and runs Conversion twice: once without a
 * stream, so that a Refused fault surfaces early, and once writing rows to a scratch file.
 * Conversion reads the header into an index, then interprets the command bytes of each shape,
 * moving one current point and sending output through WritePoint, which drops repeats, counts rows
 * and tracks the x extent. WriteDatFile finally pairs the scratch rows with those counts and
 * widths, so both must stay in step and in the same order.
 */
#include "entities/ShapeFontConverter.h"

#include <QByteArray>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryFile>
#include <QTextStream>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <vector>

namespace {

using namespace shapefont;

// A shape file larger than this is not a shape file.
constexpr qint64 kMaxFileSize = 64 * 1024 * 1024;
constexpr double kDegrees = std::numbers::pi / 180.0;
// An offset of a fractional arc counts 1/256 of an octant.
constexpr double kOffsetDegrees = 0.1757813;
// Width of the cell each shape is centred in. A shape without rows reports this width.
constexpr double kCellWidth = 0.8;

// Thrown inside the conversion for every fault that refuses the file.
struct Refused {};

enum class FileKind { kShapes, kBigFont, kUnifont };

// The count covers the name and its zero byte as well as the command bytes, so the command length
// is known only once the name has been read.
struct IndexEntry {
  int number = 0;
  int count = 0;
  qint64 offset = 0;  // of the entry's data (its name), from the data start
};

struct Point {
  double x = 0.0;
  double y = 0.0;
};

// Steps for the 16 direction codes, counter-clockwise from the positive x axis. The larger
// component is 1 rather than the vector's length: byte 0x21 has length 2 and direction 1 and moves
// by (2, 1) before scaling.
constexpr std::array<Point, 16> kDirections{{{1, 0},
                                             {1, 0.5},
                                             {1, 1},
                                             {0.5, 1},
                                             {0, 1},
                                             {-0.5, 1},
                                             {-1, 1},
                                             {-1, 0.5},
                                             {-1, 0},
                                             {-1, -0.5},
                                             {-1, -1},
                                             {-0.5, -1},
                                             {0, -1},
                                             {0.5, -1},
                                             {1, -1},
                                             {1, -0.5}}};

// The unit vector of an octant; the diagonals as the file format rounds them.
Point OctantDirection(int octant) {
  constexpr double kDiagonal = 1.0 / 1.414214;
  switch (octant & 7) {
    case 0: return {1, 0};
    case 1: return {kDiagonal, kDiagonal};
    case 2: return {0, 1};
    case 3: return {-kDiagonal, kDiagonal};
    case 4: return {-1, 0};
    case 5: return {-kDiagonal, -kDiagonal};
    case 6: return {0, -1};
    default: return {kDiagonal, -kDiagonal};
  }
}

// Brings an angle into -180 to 180, both ends included: 270 becomes -90 and -270 becomes 90. Since
// half a turn may come out with either sign, ArcPiece corrects its sweep instead of comparing raw
// angles.
double NormalisedAngle(double degrees) {
  degrees = std::fmod(degrees, 360.0);
  if (degrees > 180.0)
    degrees -= 360.0;
  else if (degrees < -180.0)
    degrees += 360.0;
  return degrees;
}

// A bounded reader over the whole file.
class Bytes {
public:
  // Keeps a reference, so the byte array must outlive the reader.
  explicit Bytes(const QByteArray& data) : m_data(data) {}
  [[nodiscard]] bool AtEnd() const { return m_pos >= m_data.size(); }
  [[nodiscard]] qint64 Pos() const { return m_pos; }
  [[nodiscard]] qint64 Remaining() const { return m_data.size() - m_pos; }
  // Clamped, so an offset pointing past the data lands at the end and the next read reports
  // nothing.
  void Seek(qint64 pos) { m_pos = std::clamp<qint64>(pos, 0, m_data.size()); }
  std::optional<quint8> Byte() {
    if (AtEnd())
      return std::nullopt;
    return quint8(m_data[m_pos++]);
  }
  std::optional<int> Word() {
    // A single leftover byte is not consumed. The low byte comes first, so 0x34 0x12 reads as
    // 0x1234, and the quint8 casts stop a high byte from being sign-extended.
    if (Remaining() < 2)
      return std::nullopt;
    const int value = quint8(m_data[m_pos]) | (quint8(m_data[m_pos + 1]) << 8);
    m_pos += 2;
    return value;
  }
  // A name up to its zero byte; nullopt when the file ends first.
  std::optional<QByteArray> Name() {
    const qsizetype end = m_data.indexOf('\0', m_pos);
    if (end < 0) {
      m_pos = m_data.size();
      return std::nullopt;
    }
    QByteArray name = m_data.mid(m_pos, end - m_pos);
    m_pos = end + 1;
    return name;
  }
  QByteArray Take(qint64 count) {
    // Returns fewer bytes when the file is short. The count must not be negative: mid() would take
    // everything left and the position would move backwards, which is why callers clamp their
    // subtractions.
    count = std::min(count, Remaining());
    QByteArray bytes = m_data.mid(m_pos, count);
    m_pos += count;
    return bytes;
  }

private:
  const QByteArray& m_data;
  qint64 m_pos = 0;
};

struct ShapeResult {
  int number = 0;
  int rows = 0;
  double width = kCellWidth;
};

class Conversion {
public:
  Conversion(const QByteArray& data, QTextStream* scratch) : m_in(data), m_scratch(scratch) {}

  // One pass over the file; the second writes rows to the scratch stream.
  void Run() {
    ReadHeader();
    // With font info the first index entry describes the font and is not a shape. A big font
    // leaves the index empty, so the loop below does nothing for it.
    const size_t first = m_hasFontInfo ? 1 : 0;
    for (size_t i = first; i < m_index.size(); ++i) {
      if (m_results.size() >= size_t(kMaxShapes))
        throw Refused{};
      const IndexEntry& entry = m_index[i];
      m_in.Seek(m_dataStart + entry.offset);
      const std::optional<QByteArray> name = m_in.Name();
      if (!name)
        break;  // a file cut inside a name keeps the shapes before it
      // Takes off the name and its zero byte: a count of 20 with a four-letter name leaves 15
      // command bytes.
      const qint64 left = entry.count - (name->size() + 1);
      // A nameless entry is passed over only in a file without font info; in a font it is
      // converted like the rest.
      if (name->isEmpty() && !m_hasFontInfo)
        continue;
      if (left > kMaxShapeBytes)
        throw Refused{};
      // A count smaller than the name gives a negative remainder, which becomes an empty shape: it
      // still gets a result, with no rows.
      QByteArray bytes = m_in.Take(std::max<qint64>(left, 0));
      InterpretShape(entry.number, std::move(bytes));
    }
  }

  [[nodiscard]] const std::vector<ShapeResult>& Results() const { return m_results; }

private:
  void ReadHeader() {
    QByteArray signature;
    // The signature runs to the 0x1A byte, or to the end of the data, with line breaks left out.
    // More than 32 characters refuse the file. Text that matches neither known signature selects
    // the plain shapes layout.
    while (const std::optional<quint8> ch = m_in.Byte()) {
      if (*ch == 0x1A)
        break;
      if (*ch == '\r' || *ch == '\n')
        continue;
      if (signature.size() >= 32)
        throw Refused{};
      signature += char(*ch);
    }
    const QString text = QString::fromLatin1(signature);
    if (text.compare(QLatin1String(kUnifontSignature), Qt::CaseInsensitive) == 0)
      m_kind = FileKind::kUnifont;
    else if (text.compare(QLatin1String(kBigFontSignature), Qt::CaseInsensitive) == 0)
      m_kind = FileKind::kBigFont;
    else
      m_kind = FileKind::kShapes;

    switch (m_kind) {
      case FileKind::kBigFont:
        // Its index and escape ranges are not read: no shape is converted.
        m_in.Word();
        m_in.Word();
        m_hasFontInfo = true;
        return;
      case FileKind::kUnifont: ReadUnifontHeader(); return;
      case FileKind::kShapes: ReadShapesHeader(); return;
    }
  }

  void ReadShapesHeader() {
    const std::optional<int> firstNumber = m_in.Word();
    const std::optional<int> lastNumber = m_in.Word();
    const std::optional<int> entries = m_in.Word();
    if (!firstNumber || !lastNumber || !entries)
      return;  // no shapes
    // A first number of 0 marks the first entry as font info.
    m_hasFontInfo = *firstNumber == 0;
    qint64 offset = 0;
    for (int i = 0; i < *entries; ++i) {
      const std::optional<int> number = m_in.Word();
      const std::optional<int> count = m_in.Word();
      // An index cut short keeps the complete entries read so far.
      if (!number || !count)
        break;
      m_index.push_back({*number, *count, offset});
      // Offsets are running sums of the counts, as the data blocks follow one another: counts of
      // 10 and 25 put the entries at 0, 10 and 35.
      offset += *count;
    }
    m_dataStart = m_in.Pos();
    if (!m_hasFontInfo || m_index.empty())
      return;
    m_in.Seek(m_dataStart);
    if (!m_in.Name())
      throw Refused{};
    ReadFontInfo(false);
  }

  void ReadUnifontHeader() {
    const std::optional<int> entries = m_in.Word();
    if (!entries || !m_in.Word())
      throw Refused{};
    const std::optional<int> length = m_in.Word();
    // The block's length must cover its six closing bytes and lie in the file.
    if (!length || *length < 6 || *length - 6 > m_in.Remaining())
      throw Refused{};
    // Skips all but the last six bytes of the block, the ones ReadFontInfo(true) reads: three
    // single bytes, a word and a closing zero.
    m_in.Take(*length - 6);
    m_dataStart = m_in.Pos();
    m_hasFontInfo = true;
    // Stands for the font info, so that entry 0 is skipped by Run here too, and CallSubShape has a
    // front entry to fall back on.
    m_index.push_back({0, 0, 0});
    m_in.Seek(m_dataStart + 6);
    // Relative to the data start: the six closing bytes plus the four-byte number and count of the
    // first shape. If that shape's count is 20, the next one's data is at 10 + 20 + 4 = 34.
    qint64 offset = 10;
    for (int i = 1; i < *entries; ++i) {
      const std::optional<int> number = m_in.Word();
      const std::optional<int> count = m_in.Word();
      if (!number || !count)
        break;
      m_index.push_back({*number, *count, offset});
      // In this layout each shape's data follows its own number and count, so it must be stepped
      // over to reach the next pair.
      m_in.Take(*count);
      offset += *count + 4;
    }
    m_in.Seek(m_dataStart);
    ReadFontInfo(true);
  }

  void ReadFontInfo(bool unifont) {
    const std::optional<quint8> above = m_in.Byte();
    const std::optional<quint8> below = m_in.Byte();
    const std::optional<quint8> modes = m_in.Byte();
    if (!above || !below || !modes)
      throw Refused{};
    // The unifont form has two more bytes before the closing zero.
    if (unifont && !m_in.Word())
      throw Refused{};
    const std::optional<quint8> end = m_in.Byte();
    // An "above" of 0 would scale every shape to infinity.
    if (!end || *end != 0 || *above == 0)
      throw Refused{};
    m_above = *above;
  }

  // --- one shape

  void InterpretShape(int number, QByteArray bytes) {
    m_buffer = std::move(bytes);
    m_at = 0;
    // One unit of the file becomes 1 / m_above, so a shape m_above units tall comes out 1.0 high.
    m_scale = 1.0 / m_above;
    m_current = {};
    // A point far from any ordinary one, so the first point of the shape is not taken for a
    // repeat.
    m_lastWritten = {-1000.0, -1000.0};
    m_penDown = true;
    m_newFigure = true;
    m_stackSize = 0;
    m_rows = 0;
    // The extents start inverted, so the first point written sets both.
    m_minX = 1000.0;
    m_maxX = -1000.0;
    m_subShapeCalls = 0;
    // Each shape gets its number line even if it draws nothing, because WriteDatFile reads one per
    // result.
    if (m_scratch)
      *m_scratch << number << '\n';
    // The size is read afresh on each turn, since CallSubShape replaces the buffer while the loop
    // runs.
    while (m_at < m_buffer.size()) {
      if (!Command(true))
        break;
    }
    ShapeResult result{number, m_rows, m_rows > 0 ? m_maxX - m_minX : kCellWidth};
    m_results.push_back(result);
  }

  std::optional<quint8> Next() {
    if (m_at >= m_buffer.size())
      return std::nullopt;
    return quint8(m_buffer[m_at++]);
  }
  // Past the end of the shape an operand reads as 0, so a command cut short still completes.
  int NextSigned() {
    const std::optional<quint8> b = Next();
    return b ? int(qint8(*b)) : 0;
  }
  int NextUnsigned() {
    const std::optional<quint8> b = Next();
    return b ? int(*b) : 0;
  }

  // One command; false at the end of the shape.
  bool Command(bool execute) {
    const std::optional<quint8> code = Next();
    if (!code)
      return false;
    // The high four bits are a length and the low four a direction. A length of 0 turns the low
    // bits into a command code instead.
    const int length = *code >> 4;
    const int direction = *code & 0x0F;
    if (length > 0) {
      if (execute)
        MoveBy({kDirections[size_t(direction)].x * length * m_scale, kDirections[size_t(direction)].y * length * m_scale});
      return true;
    }
    switch (direction) {
      case 0:
        return !execute;  // an end that is only skipped does not end the shape
      case 1:
        if (execute) {
          m_penDown = true;
          m_newFigure = true;
        }
        return true;
      case 2:
        if (execute)
          m_penDown = false;
        return true;
      case 3: {
        const int factor = NextUnsigned();
        // A factor of 0 is ignored, as it would make the scale infinite.
        if (execute && factor != 0)
          m_scale /= factor;
        return true;
      }
      case 4: {
        const int factor = NextUnsigned();
        if (execute)
          m_scale *= factor;
        return true;
      }
      case 5:
        // A push onto a full stack is dropped, and a pop from an empty one below leaves the point
        // alone.
        if (execute && m_stackSize < kStackPoints)
          m_stack[size_t(m_stackSize++)] = m_current;
        return true;
      case 6:
        if (execute && m_stackSize > 0) {
          // The return to the saved point draws nothing. The new figure makes the next stroke
          // begin with a start row there instead of a line from the old position.
          m_current = m_stack[size_t(--m_stackSize)];
          if (m_penDown)
            m_newFigure = true;
        }
        return true;
      case 7: {
        int number = NextUnsigned();
        // A unifont names its sub-shapes with two bytes, high byte first; the other layouts use
        // one.
        if (m_kind == FileKind::kUnifont)
          number = (number << 8) | NextUnsigned();
        if (execute)
          CallSubShape(number);
        return true;
      }
      case 8: {
        const int dx = NextSigned();
        const int dy = NextSigned();
        if (execute)
          MoveBy({dx * m_scale, dy * m_scale});
        return true;
      }
      case 9:
        // Pairs run up to a (0, 0) pair. The size check also ends the loop for a list that lacks
        // one.
        while (m_at < m_buffer.size()) {
          const int dx = NextSigned();
          const int dy = NextSigned();
          if (dx == 0 && dy == 0)
            break;
          if (execute)
            MoveBy({dx * m_scale, dy * m_scale});
        }
        return true;
      case 10: {
        const int radius = NextUnsigned();
        const int octants = NextUnsigned();
        if (execute)
          OctantArc(radius * m_scale, octants);
        return true;
      }
      case 11: {
        const int startOffset = NextUnsigned();
        const int endOffset = NextUnsigned();
        const int high = NextUnsigned();
        const int low = NextUnsigned();
        const int octants = NextUnsigned();
        if (execute)
          FractionalArc((high * 256 + low) * m_scale, startOffset, endOffset, octants);
        return true;
      }
      case 12: {
        const int dx = NextSigned();
        const int dy = NextSigned();
        if (dx == 0 && dy == 0)
          return true;
        const int bulge = NextSigned();
        if (execute)
          BulgeArc(dx, dy, bulge);
        return true;
      }
      case 13:
        while (m_at < m_buffer.size()) {
          const int dx = NextSigned();
          const int dy = NextSigned();
          // The closing pair has no bulge byte after it, so the test must come before the bulge is
          // read.
          if (dx == 0 && dy == 0)
            break;
          const int bulge = NextSigned();
          if (execute)
            BulgeArc(dx, dy, bulge);
        }
        return true;
      case 14:
        // Reads the following command without carrying it out: 0x08 with its two operands is
        // stepped over and the current point stays.
        if (execute)
          Command(false);
        return true;
      default:
        return true;
    }
  }

  // Runs a sub-shape without recursion: its bytes are put in front of the unread rest of the
  // caller and reading restarts at 0. Nested calls work the same way, and the call count ends a
  // shape that calls itself. Position, scale and saved points carry over in both directions.
  void CallSubShape(int number) {
    if (++m_subShapeCalls > kMaxSubShapeCalls)
      throw Refused{};
    const bool wasUp = !m_penDown;
    auto found = std::find_if(m_index.begin(), m_index.end(),
                              [number](const IndexEntry& entry) { return entry.number == number; });
    // An unknown number uses the first entry. The index is not empty here, since the shape being
    // interpreted came from it.
    const IndexEntry& entry = found != m_index.end() ? *found : m_index.front();
    const qint64 returnTo = m_in.Pos();
    m_in.Seek(m_dataStart + entry.offset);
    QByteArray bytes;
    if (const std::optional<QByteArray> name = m_in.Name())
      bytes = m_in.Take(std::max<qint64>(entry.count - (name->size() + 1), 0));
    m_in.Seek(returnTo);
    // The end byte of the sub-shape has to go, or Command would stop there and the caller's
    // remaining bytes would not be drawn.
    if (!bytes.isEmpty() && bytes.back() == '\0')
      bytes.chop(1);
    const qint64 rest = m_buffer.size() - m_at;
    if (bytes.size() + rest > kMaxShapeBytes)
      throw Refused{};
    bytes += QByteArrayView(m_buffer).sliced(m_at);
    m_buffer = std::move(bytes);
    m_at = 0;
    // The sub-shape starts with the pen down whatever the caller had set. If the pen was up, a new
    // figure keeps the earlier move from being joined on.
    m_penDown = true;
    if (wasUp)
      m_newFigure = true;
  }

  void MoveBy(Point delta) {
    const Point start = m_current;
    m_current = {start.x + delta.x, start.y + delta.y};
    if (m_penDown)
      WriteSegment(start, m_current, -1);
  }

  void WriteSegment(Point start, Point end, int code) {
    // The start row is held back until something is drawn, so moves with the pen up leave no rows.
    if (m_newFigure) {
      WritePoint(start, 0);
      m_newFigure = false;
    }
    WritePoint(end, code);
  }

  void WritePoint(Point point, int code) {
    // Drops a point within 1e-6 of the last one on both axes, along with its code. This also
    // applies to a start row, so a figure that begins where the last stroke ended simply
    // continues. Dropped points must not be counted, because WriteDatFile reads exactly m_rows
    // lines.
    if (std::abs(point.x - m_lastWritten.x) <= 1e-6 && std::abs(point.y - m_lastWritten.y) <= 1e-6)
      return;
    m_lastWritten = point;
    ++m_rows;
    m_minX = std::min(m_minX, point.x);
    m_maxX = std::max(m_maxX, point.x);
    if (m_scratch)
      *m_scratch << QStringLiteral("%1,%2,%3\n")
                        .arg(code, 2)
                        .arg(FormatShapeCoordinate(point.x), FormatShapeCoordinate(point.y));
  }

  // Bit 7 of the octants byte gives the direction, bits 4 to 6 the start octant and the low four
  // bits the span. 0x12 starts at octant 1 and spans 2, running from 45 to 135 degrees. A span of
  // 0 or 8 ends where it began, which ArcOutput draws as a full circle.
  void OctantArc(double radius, int octants) {
    const bool clockwise = (octants & 0x80) != 0;
    const int start = (octants >> 4) & 7;
    const int span = octants & 0x0F;
    // The remainder of a negative number is negative in C++, hence the added 8: start 1 less span
    // 2 is -1 and becomes octant 7.
    const int end = clockwise ? ((start - span) % 8 + 8) % 8 : (start + span) % 8;
    const Point from = OctantDirection(start);
    // The current point is the arc's start, so the centre lies one radius back from it.
    const Point centre{m_current.x - radius * from.x, m_current.y - radius * from.y};
    ArcOutput(centre, radius, 45.0 * start, 45.0 * end, clockwise);
  }

  void FractionalArc(double radius, int startOffset, int endOffset, int octants) {
    const bool clockwise = (octants & 0x80) != 0;
    const double s = clockwise ? -1.0 : 1.0;
    const int start = (octants >> 4) & 7;
    const int span = octants & 0x0F;
    const int end = clockwise ? ((start - span) % 8 + 8) % 8 : (start + span) % 8;
    int endOctant = end;
    // With an end offset the arc stops inside its last octant, so the angle counts from the
    // boundary before it. Start 1, span 2 and offset 128 give octant 2, and 90 + 22.5 = 112.5
    // degrees.
    if (endOffset != 0)
      endOctant = clockwise ? (end + 1) % 8 : (end + 7) % 8;
    const double startAngle = 45.0 * start + s * startOffset * kOffsetDegrees;
    const double endAngle = 45.0 * endOctant + s * endOffset * kOffsetDegrees;
    const Point centre{m_current.x - radius * std::cos(startAngle * kDegrees),
                       m_current.y - radius * std::sin(startAngle * kDegrees)};
    ArcOutput(centre, radius, startAngle, endAngle, clockwise);
  }

  void BulgeArc(int dx, int dy, int bulge) {
    const Point start = m_current;
    const Point end{start.x + dx * m_scale, start.y + dy * m_scale};
    // A zero bulge is a straight line, and going on would divide by zero below.
    if (bulge == 0) {
      MoveBy({end.x - start.x, end.y - start.y});
      return;
    }
    const double b = std::abs(bulge) / 127.0;
    // t is the angle between the chord and the radius at its end. A bulge of 127 gives b = 1, t =
    // 0 and a radius of half the chord, a semicircle. With b = 0.5, t is about 36.87 degrees, its
    // cosine 0.8 and the radius 0.625 of the chord.
    const double t = 2.0 * std::atan(1.0 / b) - std::numbers::pi / 2.0;
    const double chord = std::hypot(end.x - start.x, end.y - start.y);
    const double radius = (chord / 2.0) / std::cos(t);
    const bool clockwise = bulge < 0;
    // From the end toward the start (counter-clockwise) or from the start
    // toward the end (clockwise), turned clockwise by t.
    const Point from = clockwise ? start : end;
    const Point to = clockwise ? end : start;
    const double heading = std::atan2(to.y - from.y, to.x - from.x) - t;
    const Point centre{from.x + radius * std::cos(heading), from.y + radius * std::sin(heading)};
    const double startAngle = std::atan2(start.y - centre.y, start.x - centre.x) / kDegrees;
    const double endAngle = std::atan2(end.y - centre.y, end.x - centre.x) / kDegrees;
    ArcOutput(centre, radius, startAngle, endAngle, clockwise);
    // Set to the exact end point, so that rounding in the trigonometry does not build up along a
    // chain of arcs.
    m_current = end;
  }

  // Writes the arc's chords with the pen down; the current point becomes its
  // end; a new figure begins after it with the pen down.
  void ArcOutput(Point centre, double radius, double startAngle, double endAngle, bool clockwise) {
    const auto at = [&](double degrees) {
      return Point{centre.x + radius * std::cos(degrees * kDegrees), centre.y + radius * std::sin(degrees * kDegrees)};
    };
    startAngle = NormalisedAngle(startAngle);
    endAngle = NormalisedAngle(endAngle);
    if (!m_penDown) {
      m_current = at(endAngle);
      return;
    }
    // Equal angles mean a full circle. ArcPiece would see a sweep of 0, so the circle is drawn as
    // two halves.
    if (std::abs(startAngle - endAngle) <= 1e-10) {
      const double half = clockwise ? startAngle - 180.0 : startAngle + 180.0;
      ArcPiece(at, startAngle, half, clockwise);
      ArcPiece(at, half, endAngle, clockwise);
    } else {
      ArcPiece(at, startAngle, endAngle, clockwise);
    }
    m_newFigure = true;
  }

  template <class At>
  void ArcPiece(const At& at, double startAngle, double endAngle, bool clockwise) {
    startAngle = NormalisedAngle(startAngle);
    endAngle = NormalisedAngle(endAngle);
    double sweep = clockwise ? startAngle - endAngle : endAngle - startAngle;
    // Both angles lie within -180 to 180, so the difference is at least -360 and two turns are
    // enough. Counter-clockwise from 45 to -135 gives -180, then 180.
    for (int i = 0; i < 2 && sweep < 0.0; ++i)
      sweep += 360.0;
    if (sweep < 0.0)
      sweep = 0.0;
    // n inner points make n + 1 chords: 90 degrees gives n = 20 and 21 chords of about 4.29
    // degrees. A sweep of 2 degrees gives n = 0, a single chord.
    const int n = std::max(0, int(std::lround(sweep / 4.5)));
    const double step = (clockwise ? -sweep : sweep) / (n + 1);
    const Point first = at(startAngle);
    // An arc that starts away from the last written point needs its own start row, or it would be
    // joined to the previous stroke by a line.
    if (std::abs(first.x - m_lastWritten.x) > 0.005 || std::abs(first.y - m_lastWritten.y) > 0.005)
      m_newFigure = true;
    if (m_newFigure) {
      WritePoint(first, 0);
      m_newFigure = false;
    }
    // Inner arc points carry code -2 and the final one -3, apart from the -1 of straight segments.
    for (int i = 1; i <= n; ++i)
      WritePoint(at(startAngle + step * i), -2);
    m_current = at(startAngle + step * (n + 1));
    WritePoint(m_current, -3);
  }

  Bytes m_in;
  QTextStream* m_scratch = nullptr;
  FileKind m_kind = FileKind::kShapes;
  bool m_hasFontInfo = false;
  std::vector<IndexEntry> m_index;
  qint64 m_dataStart = 0;
  // Stays 1 in a file without font info, so its shapes keep the file's own units.
  int m_above = 1;
  std::vector<ShapeResult> m_results;

  // The commands still to be run, with called sub-shapes spliced in; m_at is the read position
  // within them.
  QByteArray m_buffer;
  qsizetype m_at = 0;
  double m_scale = 1.0;
  Point m_current;
  Point m_lastWritten;
  bool m_penDown = true;
  bool m_newFigure = true;
  std::array<Point, kStackPoints> m_stack{};
  int m_stackSize = 0;
  int m_rows = 0;
  double m_minX = 1000.0;
  double m_maxX = -1000.0;
  int m_subShapeCalls = 0;
};

// The ".DAT" text from the scratch rows: each shape with rows under its
// number and count, its x moved to centre it in the cell.
bool WriteDatFile(QTextStream& scratch, const std::vector<ShapeResult>& results, const QString& outputPath) {
  // QSaveFile replaces the target only on commit, so a return before that leaves an existing
  // output file as it was.
  QSaveFile output(outputPath);
  if (!output.open(QIODevice::WriteOnly | QIODevice::Text))
    return false;
  QTextStream out(&output);
  qint64 total = 0;
  for (const ShapeResult& result : results)
    total += result.rows;
  out << total << '\n';
  // The stream has just been written to the end, so it is rewound and read through the same
  // object.
  scratch.seek(0);
  for (const ShapeResult& result : results) {
    bool ok = false;
    const int number = scratch.readLine().trimmed().toInt(&ok);
    if (!ok || number != result.number)
      break;
    if (result.rows > 0)
      out << result.number << ',' << result.rows << '\n';
    // Splits the spare width evenly: a shape 0.5 wide moves right by 0.15, and one 1.0 wide moves
    // left by 0.1.
    const double shift = (kCellWidth - result.width) / 2.0;
    for (int row = 0; row < result.rows; ++row) {
      const QStringList fields = scratch.readLine().split(QLatin1Char(','));
      if (fields.size() != 3)
        return false;
      const int code = fields[0].trimmed().toInt();
      const double x = fields[1].toDouble() + shift;
      const double y = fields[2].toDouble();
      out << QStringLiteral("%1,%2,%3\n").arg(code, 2).arg(FormatShapeCoordinate(x), FormatShapeCoordinate(y));
    }
  }
  // Flushed first, so that a failed write shows in the status before the file is committed.
  out.flush();
  return out.status() == QTextStream::Ok && output.commit();
}

}  // namespace

QString FormatShapeCoordinate(double value) {
  QString text = QString::number(value, 'f', 6);
  while (text.endsWith(QLatin1Char('0')) && text.size() >= 2 && text[text.size() - 2] != QLatin1Char('.'))
    text.chop(1);
  if (text == QLatin1String("-0.0"))
    text = QStringLiteral("0.0");
  return text;
}

// Returns 1 once the output is committed and 0 on any handled failure. An empty scratch path uses
// a temporary file. A named one is truncated and then deleted on success and refusal alike, so it
// must not point at a file worth keeping.
int ConvertShapeFile(const QString& inputPath, const QString& outputPath, const QString& scratchPath) {
  QFile input(inputPath);
  if (!input.open(QIODevice::ReadOnly) || input.size() > kMaxFileSize)
    return 0;
  const QByteArray data = input.readAll();
  input.close();

  std::unique_ptr<QFile> scratchFile;
  if (scratchPath.isEmpty()) {
    auto temporary = std::make_unique<QTemporaryFile>();
    if (!temporary->open())
      return 0;
    scratchFile = std::move(temporary);
  } else {
    scratchFile = std::make_unique<QFile>(scratchPath);
    if (!scratchFile->open(QIODevice::ReadWrite | QIODevice::Truncate | QIODevice::Text))
      return 0;
  }
  const auto removeScratch = [&]() {
    scratchFile->close();
    scratchFile->remove();
  };

  try {
    // The first pass finds every fault before anything is written.
    Conversion(data, nullptr).Run();
    QTextStream scratch(scratchFile.get());
    // A fresh object, so that nothing from the first pass carries over and the same bytes lead to
    // the same rows and results.
    Conversion second(data, &scratch);
    second.Run();
    scratch.flush();
    const bool written = WriteDatFile(scratch, second.Results(), outputPath);
    removeScratch();
    return written ? 1 : 0;
  } catch (const Refused&) {
    removeScratch();
    return 0;
  }
}
