/*
 * Reads WMF and EMF files into a flat list of primitives and builds drawing objects from them. The
 * extension picks the reader; its record walk feeds a Walk, which holds the current position and
 * pen colour that later records draw with. Records without a case are stepped over by their stated
 * size. A record that does not fit raises Damaged, which ReadMetafileBytes turns into a null
 * result and a message. Coordinates stay in file units until BuildMetafileObjects turns them up
 * and scales them.
 */
#include "formats/MetafileImport.h"

#include "entities/CArc.h"
#include "entities/CBezier.h"
#include "entities/CEllipse.h"
#include "entities/CLine.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr quint32 kPlaceableKey = 0x9AC6CDD7;
constexpr int kPlaceableHeaderBytes = 22;
constexpr int kStandardHeaderBytes = 18;
constexpr int kWmfVersion = 0x0300;
constexpr quint32 kEmfSignature = 0x464D4520;  // " EMF"
constexpr int kEmfHeaderMinimum = 88;
// Both formats are scaled by this alone: 500 file units become 2.0 in the drawing, whatever bounds
// or frame the file states.
constexpr double kUnitsPerInch = 250.0;
constexpr COLORREF kWhite = 0xFFFFFF;
// A metafile larger than this is not one.
constexpr qint64 kMaxFileSize = 512LL * 1024 * 1024;

// Caught only in ReadMetafileBytes, so the reading functions must run inside its try block. The
// text is what the user gets to see.
struct Damaged {
  QString text;
};

// Puts little-endian values together byte by byte, so neither the machine's byte order nor
// alignment matters. It keeps a reference, so the byte array must outlive it.
class Reader {
public:
  explicit Reader(const QByteArray& bytes) : m_bytes(bytes) {}
  [[nodiscard]] qsizetype Size() const { return m_bytes.size(); }
  [[nodiscard]] quint32 U32(qsizetype at) const {
    Need(at, 4);
    // Each byte becomes unsigned before it is widened. As a signed char, 0x80 would widen to
    // 0xFFFFFF80 and overwrite the bytes above it.
    return quint32(quint8(m_bytes[at])) | (quint32(quint8(m_bytes[at + 1])) << 8) |
           (quint32(quint8(m_bytes[at + 2])) << 16) | (quint32(quint8(m_bytes[at + 3])) << 24);
  }
  [[nodiscard]] qint32 I32(qsizetype at) const { return qint32(U32(at)); }
  [[nodiscard]] int U16(qsizetype at) const {
    Need(at, 2);
    return quint8(m_bytes[at]) | (quint8(m_bytes[at + 1]) << 8);
  }
  [[nodiscard]] int I16(qsizetype at) const { return qint16(U16(at)); }
  // A range may end exactly at the last byte. This checks against the file only; staying inside a
  // record is the task of the walkers' own checks.
  void Need(qsizetype at, qsizetype count) const {
    if (at < 0 || count < 0 || at + count > m_bytes.size())
      throw Damaged{QStringLiteral("A record reaches past the end of the metafile (byte %1 of %2).")
                        .arg(at + count)
                        .arg(m_bytes.size())};
  }

private:
  const QByteArray& m_bytes;
};

struct Point {
  double x = 0;
  double y = 0;
};

// What the records of one file build up.
class Walk {
public:
  std::vector<MetafilePrimitive> primitives;
  Point current;
  COLORREF color = 0;
  // Stays 1, for y growing downwards, unless a WMF window extent with a negative height is met.
  int needsYFlip = 1;
  // Filled from WMF coordinates only; an EMF takes its bounds from the header. Starting at 0, they
  // never go negative.
  int maxX = 0, maxY = 0;

  void Extend(double x, double y) {
    // As the format's bounds go: the largest coordinates below 32767 that were seen.
    if (x > maxX && x < 0x7FFF)
      maxX = int(x);
    if (y > maxY && y < 0x7FFF)
      maxY = int(y);
  }
  // The colour is copied at the moment of drawing, so a pen created later does not recolour
  // earlier lines.
  void Line(Point a, Point b) {
    MetafilePrimitive p;
    p.kind = MetafilePrimitive::kLine;
    p.valueCount = 4;
    p.color = color;
    p.values = {a.x, a.y, b.x, b.y};
    primitives.push_back(p);
  }
  // The copy does not check for room: the list must fit the primitive's value array. The longest
  // one used here has the 8 values of a Bezier segment.
  void Add(int kind, std::initializer_list<double> values) {
    MetafilePrimitive p;
    p.kind = kind;
    p.valueCount = int(values.size());
    p.color = color;
    std::copy(values.begin(), values.end(), p.values.begin());
    primitives.push_back(p);
  }
  // Three points give two lines, or three when closed. Two points that are closed give a line
  // there and one back; a single point gives none.
  void Lines(const std::vector<Point>& points, bool closed) {
    for (size_t i = 1; i < points.size(); ++i)
      Line(points[i - 1], points[i]);
    if (closed && points.size() >= 2)
      Line(points.back(), points.front());
  }
  // One cubic segment per three points after the first, each starting where
  // the last ended; points short of a whole segment are left out.
  void Beziers(const std::vector<Point>& p) {
    // Seven points make two segments, 0 to 3 and 3 to 6; an eighth point is left over and ignored.
    for (size_t i = 0; i + 3 < p.size(); i += 3)
      Add(MetafilePrimitive::kBezier,
          {p[i].x, p[i].y, p[i + 1].x, p[i + 1].y, p[i + 2].x, p[i + 2].y, p[i + 3].x, p[i + 3].y});
  }
  void Rectangle(double left, double top, double right, double bottom) {
    Line({left, top}, {right, top});
    Line({right, top}, {right, bottom});
    Line({right, bottom}, {left, bottom});
    Line({left, bottom}, {left, top});
  }
};

// A record is its size in 16-bit words, a function number, then its parameters. Function 0 ends
// the walk before its size is looked at. Without such a record the walk runs into the end of the
// file and throws.
void WalkWMFRecords(const Reader& in, qsizetype at, Walk& walk) {
  while (true) {
    const quint32 words = in.U32(at);
    const int function = in.U16(at + 4);
    if (function == 0)
      return;
    const qsizetype size = qsizetype(words) * 2;
    // Three words are the size and function fields alone. A smaller size could not hold them, and
    // 0 would keep the walk on the same record for good.
    if (words < 3)
      throw Damaged{QStringLiteral("A metafile record at byte %1 is %2 words long.").arg(at).arg(words)};
    in.Need(at, size);
    // Parameters are words from byte 6; points are signed 16-bit values.
    const auto word = [&](int index) { return in.I16(at + 6 + 2 * qsizetype(index)); };
    // The words after the 6-byte head: a record of 7 words has 14 bytes and so 4 parameters, just
    // what a rectangle needs.
    const int params = int((size - 6) / 2);
    const auto points = [&](int first, int count) {
      if (count < 0 || first + 2 * count > params)
        throw Damaged{QStringLiteral("A metafile record at byte %1 announces more points than it holds.").arg(at)};
      std::vector<Point> list;
      for (int i = 0; i < count; ++i) {
        list.push_back({double(word(first + 2 * i)), double(word(first + 2 * i + 1))});
        walk.Extend(list.back().x, list.back().y);
      }
      return list;
    };
    // `word` is only checked against the end of the file. This test keeps a case from taking the
    // next record's bytes as its own parameters.
    const auto need = [&](int count) {
      if (params < count)
        throw Damaged{QStringLiteral("A metafile record at byte %1 is too short.").arg(at)};
    };
    switch (function) {
      case 0x020C:  // window extent: height, width
        need(2);
        // A negative height means that y already grows upwards. A later extent with a positive
        // height does not turn the flip back on.
        if (word(0) < 0)
          walk.needsYFlip = 0;
        break;
      case 0x0214:  // move to: y, x
        need(2);
        walk.current = {double(word(1)), double(word(0))};
        walk.Extend(walk.current.x, walk.current.y);
        break;
      case 0x0213: {  // line to: y, x
        need(2);
        const Point to{double(word(1)), double(word(0))};
        // Drawn before the position moves, since the line starts at the old one.
        walk.Line(walk.current, to);
        walk.Extend(to.x, to.y);
        walk.current = to;
        break;
      }
      case 0x02FA:  // create pen: style, width x, width y, colour low, colour high
        need(5);
        // The words were read as signed. Without the quint16 cast a low word of 0xFFFF would
        // become 0xFFFFFFFF and fill the blue byte and the one above it; with it, it stays
        // 0x0000FFFF.
        walk.color = COLORREF(quint16(word(3))) | (COLORREF(quint16(word(4))) << 16);
        break;
      case 0x0324:  // polygon
      case 0x0325: {  // polyline
        need(1);
        walk.Lines(points(1, word(0)), function == 0x0324);
        break;
      }
      case 0x041B: {  // rectangle: bottom, right, top, left
        need(4);
        const double bottom = word(0), right = word(1), top = word(2), left = word(3);
        walk.Rectangle(left, top, right, bottom);
        walk.Extend(left, top);
        walk.Extend(right, bottom);
        break;
      }
      case 0x0418: {  // ellipse: bottom, right, top, left
        need(4);
        const double bottom = word(0), right = word(1), top = word(2), left = word(3);
        walk.Add(MetafilePrimitive::kEllipse, {left, top, right, bottom});
        walk.Extend(left, top);
        walk.Extend(right, bottom);
        break;
      }
      case 0x0817: {  // arc: end y, end x, start y, start x, bottom, right, top, left
        need(8);
        const int left = word(7), top = word(6), right = word(5), bottom = word(4);
        const double sx = word(3), sy = word(2), ex = word(1), ey = word(0);
        // Stored as start, centre and end. The centre is the middle of the box in whole units, so
        // a box from 10 to 15 has it at 12. The box's size is not kept: the radius later follows
        // from the start point.
        walk.Add(MetafilePrimitive::kArc,
                 {sx, sy, double(left + (right - left) / 2), double(top + (bottom - top) / 2), ex, ey});
        walk.Extend(sx, sy);
        walk.Extend(ex, ey);
        break;
      }
      default: break;
    }
    at += size;
  }
}

// The file's own bytes decide the kind, not the extension. A placeable file has its 22-byte header
// in front of the standard one of 18, so its records start at byte 40, otherwise at 18.
void ReadWMF(const Reader& in, MetafileData& data) {
  qsizetype records = 0;
  // The size is tested before each read, so a very short file is reported as no metafile, not as a
  // damaged one.
  if (in.Size() >= 4 && in.U32(0) == kPlaceableKey) {
    data.kind = MetafileData::kPlaceableWmf;
    records = kPlaceableHeaderBytes + kStandardHeaderBytes;
  } else if (in.Size() >= kStandardHeaderBytes && in.U16(4) == kWmfVersion) {
    data.kind = MetafileData::kPlainWmf;
    records = kStandardHeaderBytes;
  } else {
    throw Damaged{QStringLiteral("The file is not a Windows metafile.")};
  }
  Walk walk;
  WalkWMFRecords(in, records, walk);
  data.primitives = std::move(walk.primitives);
  data.needsYFlip = walk.needsYFlip;
  data.minX = 0;
  data.minY = 0;
  data.maxX = walk.maxX;
  data.maxY = walk.maxY;
}

void ReadEMF(const Reader& in, MetafileData& data) {
  // The size test comes first, as the signature lies at byte 40. A valid file opens with a record
  // of type 1, the header.
  if (in.Size() < kEmfHeaderMinimum || in.U32(0) != 1 || in.U32(40) != kEmfSignature)
    throw Damaged{QStringLiteral("The file is not an enhanced metafile.")};
  data.kind = MetafileData::kEmf;
  // The frame rectangle, in hundredths of a millimetre.
  data.minX = in.I32(24);
  data.minY = in.I32(28);
  data.maxX = in.I32(32);
  data.maxY = in.I32(36);
  Walk walk;
  // The walk starts on the header itself, which has no case and is stepped over like other
  // records. It ends at an end-of-file record or, without one, when the bytes run out.
  qsizetype at = 0;
  while (at < in.Size()) {
    const quint32 type = in.U32(at);
    const quint32 size = in.U32(at + 4);
    // Type and size alone take 8 bytes. A size of 0 would never move the walk on.
    if (size < 8 || size % 4 != 0)
      throw Damaged{QStringLiteral("An enhanced metafile record at byte %1 is %2 bytes long.").arg(at).arg(size)};
    in.Need(at, size);
    // The offset counts from the record's start and is checked against the record's own size, so a
    // short record cannot borrow bytes from the next.
    const auto i32 = [&](qsizetype offset) {
      if (offset + 4 > qsizetype(size))
        throw Damaged{QStringLiteral("An enhanced metafile record at byte %1 is too short.").arg(at)};
      return double(in.I32(at + offset));
    };
    // The points of a poly record: the count at byte 24, the points from 28.
    const auto points = [&](bool wide) {
      // Wide points take 8 bytes each, the others 4. The size test fails each record under 28
      // bytes, even if the count found there is 0, and it precedes the reserve, so a false count
      // cannot ask for a huge list.
      const quint32 count = in.U32(at + 24);
      const qsizetype bytes = qsizetype(count) * (wide ? 8 : 4);
      if (28 + bytes > qsizetype(size))
        throw Damaged{QStringLiteral("An enhanced metafile record at byte %1 announces more points than it holds.")
                          .arg(at)};
      std::vector<Point> list;
      list.reserve(count);
      for (quint32 i = 0; i < count; ++i) {
        const qsizetype p = at + 28 + qsizetype(i) * (wide ? 8 : 4);
        list.push_back(wide ? Point{double(in.I32(p)), double(in.I32(p + 4))}
                            : Point{double(in.I16(p)), double(in.I16(p + 2))});
      }
      return list;
    };
    switch (type) {
      case 2:
      case 85: walk.Beziers(points(type == 2)); break;  // poly-bezier
      case 5:
      case 88: {  // poly-bezier-to: the curve starts at the current position
        std::vector<Point> p = points(type == 5);
        // The list is never empty after this, which the index below relies on. Six points read
        // make 7 and move the position to index 6; five make 6 and move it to index 3; none leaves
        // the position where it was.
        p.insert(p.begin(), walk.current);
        walk.Beziers(p);
        // The position moves to the end of the last whole segment.
        walk.current = p[3 * ((p.size() - 1) / 3)];
        break;
      }
      case 3:
      case 86: walk.Lines(points(type == 3), true); break;
      case 4:
      case 87: walk.Lines(points(type == 4), false); break;
      case 27: walk.current = {i32(8), i32(12)}; break;
      case 38: walk.color = COLORREF(in.U32(at + 24)) & 0xFFFFFF; break;
      case 42: walk.Add(MetafilePrimitive::kEllipse, {i32(8), i32(12), i32(16), i32(20)}); break;
      case 43: walk.Rectangle(i32(8), i32(12), i32(16), i32(20)); break;
      case 45: {
        const double left = i32(8), top = i32(12), right = i32(16), bottom = i32(20);
        // Rounded down to whole units as the box's middle: 10 to 15 gives 12.5 and so 12.
        walk.Add(MetafilePrimitive::kArc, {i32(24), i32(28), std::floor(left + (right - left) / 2),
                                           std::floor(top + (bottom - top) / 2), i32(32), i32(36)});
        break;
      }
      case 54: {
        const Point to{i32(8), i32(12)};
        walk.Line(walk.current, to);
        walk.current = to;
        break;
      }
      // Moving to the end makes the loop condition fail; `continue` passes over the step by the
      // record's size.
      case 14: at = in.Size(); continue;  // end of file
      default: break;
    }
    at += size;
  }
  // Only the primitives are taken over: the bounds came from the header, and needsYFlip keeps the
  // value that MetafileData starts with.
  data.primitives = std::move(walk.primitives);
}

}  // namespace

// Looks at the last three characters, in either case. Here kPlaceableWmf is the answer for all
// other names and does not say that the file is placeable; MetafileOpen refuses on it.
int MetafileTypeFromExtension(const QString& fileName) {
  const QString last = fileName.right(3).toLower();
  if (last == QLatin1String("emf"))
    return MetafileData::kEmf;
  if (last == QLatin1String("wmf"))
    return MetafileData::kPlainWmf;
  return MetafileData::kPlaceableWmf;
}

// The type only chooses between the two readers. On damage the half-filled data is discarded, and
// `error` may be null if no message is wanted.
std::unique_ptr<MetafileData> ReadMetafileBytes(const QByteArray& bytes, int type, QString* error) {
  auto data = std::make_unique<MetafileData>();
  try {
    const Reader in(bytes);
    if (type == MetafileData::kEmf)
      ReadEMF(in, *data);
    else
      ReadWMF(in, *data);
  } catch (const Damaged& damaged) {
    if (error)
      *error = damaged.text;
    return nullptr;
  }
  return data;
}

std::unique_ptr<MetafileData> MetafileOpen(const QString& fileName, QString* error) {
  const int type = MetafileTypeFromExtension(fileName);
  // A name that ends in neither "wmf" nor "emf" is no metafile here.
  if (type == MetafileData::kPlaceableWmf) {
    if (error)
      *error = QStringLiteral("The file is not a Windows metafile.");
    return nullptr;
  }
  QFile file(fileName);
  // The size is tested before the read, so an oversized file is never loaded into memory.
  if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxFileSize) {
    if (error)
      *error = QStringLiteral("Error loading: %1").arg(fileName);
    return nullptr;
  }
  return ReadMetafileBytes(file.readAll(), type, error);
}

void BuildMetafileObjects(const MetafileData& metafile, const MetafileObjectProperties& properties,
                          CDrawObjectArray& objects) {
  // The top of the drawing: the largest y any primitive reaches, so that the
  // drawing turned up sits where it was.
  double bottom = 0.0;
  // Goes over all pairs, arc centres and Bezier control points included. Starting at 0, the result
  // is 0 if all y are negative.
  for (const MetafilePrimitive& p : metafile.primitives) {
    const int pairs = p.kind == MetafilePrimitive::kEllipse ? 2 : p.valueCount / 2;
    for (int i = 0; i < pairs; ++i)
      bottom = std::max(bottom, p.values[size_t(2 * i + 1)]);
  }
  // With a bottom of 500, y = 100 becomes 400 / 250 = 1.6 and y = 500 becomes 0. A file that needs
  // no flip is only scaled.
  const bool flip = metafile.needsYFlip != 0;
  const auto at = [&](double x, double y) {
    return CFPoint(x / kUnitsPerInch, (flip ? bottom - y : y) / kUnitsPerInch);
  };
  const int layer = properties.layer;
  for (const MetafilePrimitive& p : metafile.primitives) {
    const COLORREF color = p.color == kWhite ? 0 : p.color;
    const auto& v = p.values;
    switch (p.kind) {
      case MetafilePrimitive::kLine:
        objects.Add(std::make_unique<CLine>(at(v[0], v[1]), at(v[2], v[3]), layer, color, properties.width,
                                            properties.lineType));
        break;
      case MetafilePrimitive::kArc: {
        // Start, centre and end: the arc runs counter-clockwise as it is seen
        // (turned up, as the file draws it), from the start's direction to
        // the end's, on the circle through the start.
        const CFPoint start = at(v[0], v[1]);
        const CFPoint centre = at(v[2], v[3]);
        const CFPoint end = at(v[4], v[5]);
        const double radius = std::hypot(start.x - centre.x, start.y - centre.y);
        // A start on the centre gives neither a radius nor a direction, so no arc is made.
        if (!(radius > 0.0))
          break;
        const double a0 = std::atan2(start.y - centre.y, start.x - centre.x);
        // The difference of the two directions may be negative. A start at 90 degrees and an end
        // at 0 give -90 and so a sweep of 270, with the middle at 225. Equal directions become a
        // full turn, not an empty arc.
        double sweep = std::atan2(end.y - centre.y, end.x - centre.x) - a0;
        while (sweep <= 0.0)
          sweep += 2.0 * std::numbers::pi;
        const double middle = a0 + sweep / 2.0;
        const double a1 = a0 + sweep;
        // The middle and last points are computed on the circle through the start, so the file's
        // end point gives only a direction and may lie off that circle.
        const CFPoint mid(centre.x + radius * std::cos(middle), centre.y + radius * std::sin(middle));
        const CFPoint last(centre.x + radius * std::cos(a1), centre.y + radius * std::sin(a1));
        objects.Add(std::make_unique<CArc>(start, mid, last, layer, color, properties.width, properties.lineType));
        break;
      }
      case MetafilePrimitive::kEllipse: {
        const CFPoint a = at(v[0], v[1]);
        const CFPoint b = at(v[2], v[3]);
        const double cx = (a.x + b.x) / 2.0, cy = (a.y + b.y) / 2.0;
        // The corners may come in either order, and the flip swaps top and bottom, so the sides
        // are sorted before use. A box without width or height makes no ellipse.
        const double top = std::max(a.y, b.y), low = std::min(a.y, b.y);
        const double left = std::min(a.x, b.x), right = std::max(a.x, b.x);
        if (!(right > left) || !(top > low))
          break;
        objects.Add(std::make_unique<CEllipse>(CFPoint(left, cy), CFPoint(right, cy), CFPoint(cx, top),
                                               CFPoint(cx, low), layer, color, properties.width,
                                               properties.lineType));
        break;
      }
      case MetafilePrimitive::kBezier:
        objects.Add(std::make_unique<CBezier>(at(v[0], v[1]), at(v[2], v[3]), at(v[4], v[5]), at(v[6], v[7]), layer,
                                              color, properties.width, properties.lineType));
        break;
      default: break;
    }
  }
}

// The objects are built in a list of their own and handed over at the end, so a file that cannot
// be read leaves the caller's array as it was. The count is taken before the hand-over.
FileResult ImportMetafile(const QString& path, const MetafileObjectProperties& properties,
                          CDrawObjectArray& objects) {
  FileResult result;
  QString error;
  const std::unique_ptr<MetafileData> metafile = MetafileOpen(path, &error);
  if (!metafile) {
    result.Fail(error.isEmpty() ? QStringLiteral("Error loading: %1").arg(path) : error + QStringLiteral("\n\n") + path);
    return result;
  }
  CDrawObjectArray built;
  BuildMetafileObjects(*metafile, properties, built);
  result.objects = built.GetSize();
  objects.TakeAll(built);
  return result;
}
