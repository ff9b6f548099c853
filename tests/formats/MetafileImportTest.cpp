// Windows metafiles from a small generator, one record kind at a time: the
// primitives of each WMF and EMF record, signed coordinates, damaged files
// refused, the objects the drawing gets, and the drawn points against what
// wmf2svg and emf2svg-conv draw of the same files.
#include "entities/CArc.h"
#include "entities/CBezier.h"
#include "entities/CLine.h"
#include "formats/MetafileImport.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace metafile_import_test {

// Builds file bytes in little-endian order, whatever the host's own order. Each call returns the
// object itself so that fields can be chained in file order, and b is read off at the end of the
// chain.
struct Bytes {
  QByteArray b;
  // Only the low 16 bits are kept, so a negative number comes out as its two's complement: -100 is
  // written as 9C FF, which a reader gets back only by treating the word as signed.
  Bytes& U16(int v) {
    b += char(v & 0xFF);
    b += char((v >> 8) & 0xFF);
    return *this;
  }
  // Signed arguments wrap on conversion to quint32: -70000 is written as 0xFFFEEE90.
  Bytes& U32(quint32 v) {
    for (int i = 0; i < 4; ++i)
      b += char((v >> (8 * i)) & 0xFF);
    return *this;
  }
};

// A WMF record gives its size in 16-bit words, counting its own header: two words of size and one
// of function. An end record without parameters therefore has size 3 and takes 6 bytes.
QByteArray WmfRecord(int function, const std::vector<int>& params) {
  Bytes r;
  r.U32(quint32(3 + params.size())).U16(function);
  for (int p : params)
    r.U16(p & 0xFFFF);
  return r.b;
}

// A placeable WMF of the records (the end record added) over the box.
QByteArray Wmf(const QByteArray& records, int right = 2000, int bottom = 1000) {
  // Callers pass only drawing records; the end record has to come last because it closes the list.
  const QByteArray all = records + WmfRecord(0, {});
  Bytes header;
  // This placeable header is 22 bytes long with its checksum: key, handle, the box as left, top,
  // right, bottom, the units per inch and a reserved field.
  header.U32(0x9AC6CDD7).U16(0).U16(0).U16(0).U16(right).U16(bottom).U16(1000).U32(0);
  int checksum = 0;
  // The checksum is the XOR of the ten 16-bit words before it. The quint8 casts keep a byte of
  // 0x80 or more from being sign-extended into the upper bits.
  for (int i = 0; i < 10; ++i)
    checksum ^= quint8(header.b[2 * i]) | (quint8(header.b[2 * i + 1]) << 8);
  header.U16(checksum);
  Bytes standard;
  // The standard header is 18 bytes, and its file size is in words and leaves out the placeable
  // header. With the 22 bytes before it, the first record starts at byte 40, which the
  // damaged-file test relies on.
  standard.U16(1).U16(9).U16(0x0300).U32(quint32((18 + all.size()) / 2)).U16(1).U32(16).U16(0);
  return header.b + standard.b + all;
}

// Unlike WMF, the size is in bytes and includes the 8 bytes of type and size. EMF records are
// aligned to 4 bytes, so payloads should be a multiple of 4 long.
QByteArray EmfRecord(quint32 type, const QByteArray& payload) {
  return Bytes().U32(type).U32(quint32(8 + payload.size())).b + payload;
}

// Payload shared by the poly records: a bounds rectangle, left at zero here, the point count, then
// the points. The wide flag has to fit the record type it is used with, since 32-bit points take 8
// bytes and 16-bit points 4; narrow values outside 16 bits would wrap.
QByteArray EmfPoints(const std::vector<std::pair<int, int>>& points, bool wide) {
  Bytes b;
  b.U32(0).U32(0).U32(0).U32(0).U32(quint32(points.size()));
  for (const auto& [x, y] : points) {
    if (wide)
      b.U32(quint32(x)).U32(quint32(y));
    else
      b.U16(x).U16(y);
  }
  return b.b;
}

QByteArray Emf(const QByteArray& records) {
  // The end record's last field repeats its own size: 8 bytes of type and size plus three 4-byte
  // fields make 20.
  const QByteArray body = records + EmfRecord(14, Bytes().U32(0).U32(16).U32(20).b);
  Bytes h;
  // The header is itself the first record, of type 1 and 108 bytes, so the caller's first record
  // starts at byte 108. Adding or dropping a field here means changing both uses of 108 and the
  // offset in the damaged-file test.
  h.U32(1).U32(108).U32(0).U32(0).U32(2000).U32(1000).U32(0).U32(0).U32(5000).U32(2500);
  h.U32(0x464D4520).U32(0x10000).U32(quint32(108 + body.size())).U32(10).U16(2).U16(0);
  h.U32(0).U32(0).U32(0).U32(1024).U32(768).U32(320).U32(240).U32(0).U32(0).U32(0).U32(320000).U32(240000);
  return h.b + body;
}

// The colour is split into two words, low word first, with red in the lowest byte: 0x00FF then
// 0x0000 gives 0x0000FF. This creates the pen without selecting it.
QByteArray RedPenWmf() { return WmfRecord(0x02FA, {0, 1, 0, 0x00FF, 0x0000}); }
// An EMF names the handle it creates, here 1, and a later select record has to use the same
// number; in a WMF the handle follows from the order of creation.
QByteArray RedPenEmf() { return EmfRecord(38, Bytes().U32(1).U32(0).U32(1).U32(0).U32(0x0000FF).b); }

using Values = std::vector<double>;
// The comparable part of a MetafilePrimitive. In the cases below, kind 1 is a line from x, y to x,
// y, kind 3 an arc as start, centre, end, kind 4 an ellipse as its box, and kind 5 a cubic curve
// of four points.
struct Primitive {
  int kind;
  Values values;
};

// Type 2 reads the bytes as WMF and 3 as EMF. A failed read is recorded as a test failure and
// gives an empty list, leaving flip untouched. EXPECT is used because ASSERT can't return from a
// function that has a result.
std::vector<Primitive> PrimitivesOf(const QByteArray& bytes, int type, int* flip = nullptr) {
  QString error;
  const std::unique_ptr<MetafileData> data = ReadMetafileBytes(bytes, type, &error);
  EXPECT_NE(data, nullptr) << error.toStdString();
  std::vector<Primitive> list;
  if (!data)
    return list;
  if (flip)
    *flip = data->needsYFlip;
  // Values past valueCount don't belong to the primitive and are cut off, so that whole vectors
  // can be compared.
  for (const MetafilePrimitive& p : data->primitives)
    list.push_back({p.kind, Values(p.values.begin(), p.values.begin() + p.valueCount)});
  return list;
}

TEST(MetafileRecords, EachRecordKindGivesItsPrimitives) {
  struct Case {
    const char* what;
    QByteArray file;
    int type;
    std::vector<Primitive> expected;
  };
  // WMF calls store their arguments last first: the rectangle's 40, 30, 10, 5 are bottom, right,
  // top, left, a line-to is y then x, and the arc's eight words are end, start and box, each
  // backwards. Polylines and polygons are the exception, with a count and then x, y pairs. EMF
  // records keep the natural order.
  const Case cases[] = {
      {"WMF polyline of three points", Wmf(RedPenWmf() + WmfRecord(0x0325, {3, 10, 20, 30, 20, 30, 40})), 2,
       {{1, {10, 20, 30, 20}}, {1, {30, 20, 30, 40}}}},
      {"WMF polygon closes", Wmf(WmfRecord(0x0324, {3, 0, 0, 10, 0, 10, 10})), 2,
       {{1, {0, 0, 10, 0}}, {1, {10, 0, 10, 10}}, {1, {10, 10, 0, 0}}}},
      {"WMF rectangle: top, right, bottom, left", Wmf(WmfRecord(0x041B, {40, 30, 10, 5})), 2,
       {{1, {5, 10, 30, 10}}, {1, {30, 10, 30, 40}}, {1, {30, 40, 5, 40}}, {1, {5, 40, 5, 10}}}},
      {"WMF move and two line-tos", Wmf(WmfRecord(0x0214, {5, 1}) + WmfRecord(0x0213, {5, 9}) +
                                        WmfRecord(0x0213, {8, 9})),
       2, {{1, {1, 5, 9, 5}}, {1, {9, 5, 9, 8}}}},
      {"WMF ellipse and arc", Wmf(WmfRecord(0x0418, {40, 30, 10, 5}) +
                                  WmfRecord(0x0817, {10, 20, 10, 0, 20, 20, 0, 0})),
       2, {{4, {5, 10, 30, 40}}, {3, {0, 10, 10, 10, 20, 10}}}},
      // Coordinates are signed: -100 stays -100, not 65436.
      {"WMF negative coordinates", Wmf(WmfRecord(0x0325, {2, -100, -50, 200, 300})), 2,
       {{1, {-100, -50, 200, 300}}}},
      // Every segment of the curve, each starting where the last ended.
      {"EMF poly-bezier of seven points", Emf(EmfRecord(85, EmfPoints({{0, 0}, {1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 9}, {9, 0}}, false))),
       3, {{5, {0, 0, 1, 2, 3, 4, 5, 6}}, {5, {5, 6, 7, 8, 9, 9, 9, 0}}}},
      {"EMF wide poly-bezier, two points short of a third segment",
       Emf(EmfRecord(2, EmfPoints({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 1}, {5, 1}, {-70000, 1}, {8, 8}, {9, 9}}, true))),
       3, {{5, {0, 0, 1, 0, 2, 0, 3, 0}}, {5, {3, 0, 4, 1, 5, 1, -70000, 1}}}},
      // The "to" forms start at the current position and leave it at the curve's end.
      {"EMF poly-bezier-to after a move, then a line-to",
       Emf(EmfRecord(27, Bytes().U32(1).U32(2).b) +
           EmfRecord(88, EmfPoints({{3, 4}, {5, 6}, {7, 8}, {9, 10}, {11, 12}, {13, 14}}, false)) +
           EmfRecord(54, Bytes().U32(20).U32(20).b)),
       3, {{5, {1, 2, 3, 4, 5, 6, 7, 8}}, {5, {7, 8, 9, 10, 11, 12, 13, 14}}, {1, {13, 14, 20, 20}}}},
      {"EMF wide poly-bezier-to",
       Emf(EmfRecord(27, Bytes().U32(0).U32(0).b) + EmfRecord(5, EmfPoints({{1, 1}, {2, 2}, {100000, 3}}, true))),
       3, {{5, {0, 0, 1, 1, 2, 2, 100000, 3}}}},
      // 32-bit points keep values beyond 16 bits and their sign.
      {"EMF wide polyline", Emf(EmfRecord(4, EmfPoints({{-70000, 5}, {100000, 40000}}, true))), 3,
       {{1, {-70000, 5, 100000, 40000}}}},
      {"EMF narrow polygon", Emf(EmfRecord(86, EmfPoints({{0, 0}, {4, 0}, {4, -3}}, false))), 3,
       {{1, {0, 0, 4, 0}}, {1, {4, 0, 4, -3}}, {1, {4, -3, 0, 0}}}},
      {"EMF move, line, ellipse, rectangle, arc",
       Emf(EmfRecord(27, Bytes().U32(1).U32(2).b) + EmfRecord(54, Bytes().U32(5).U32(6).b) +
           EmfRecord(42, Bytes().U32(0).U32(0).U32(4).U32(2).b) + EmfRecord(43, Bytes().U32(0).U32(0).U32(4).U32(2).b) +
           EmfRecord(45, Bytes().U32(0).U32(0).U32(10).U32(10).U32(10).U32(5).U32(0).U32(5).b)),
       3,
       {{1, {1, 2, 5, 6}},
        {4, {0, 0, 4, 2}},
        {1, {0, 0, 4, 0}},
        {1, {4, 0, 4, 2}},
        {1, {4, 2, 0, 2}},
        {1, {0, 2, 0, 0}},
        {3, {10, 5, 5, 5, 0, 5}}}},
  };
  for (const Case& c : cases) {
    const std::vector<Primitive> actual = PrimitivesOf(c.file, c.type);
    // The sizes must agree before the loop indexes both lists. ASSERT leaves the whole test, so a
    // wrong count also ends the cases after it.
    ASSERT_EQ(actual.size(), c.expected.size()) << c.what;
    for (size_t i = 0; i < actual.size(); ++i) {
      EXPECT_EQ(actual[i].kind, c.expected[i].kind) << c.what << " primitive " << i;
      // Exact equality works because the expected numbers are all whole and small enough for a
      // double to hold exactly.
      EXPECT_EQ(actual[i].values, c.expected[i].values) << c.what << " primitive " << i;
    }
  }
  // The pen colour is the one created last; a negative window height turns the y axis up.
  QString error;
  const auto red = ReadMetafileBytes(Wmf(RedPenWmf() + WmfRecord(0x0325, {2, 0, 0, 1, 1})), 2, &error);
  ASSERT_NE(red, nullptr);
  EXPECT_EQ(red->primitives.at(0).color, COLORREF(0x0000FF));
  EXPECT_EQ(red->needsYFlip, 1);
  // Starts at 1, so only a successful read that reports no flip can turn it to 0. The window
  // extent record holds height before width, hence -1000 first.
  int flip = 1;
  PrimitivesOf(Wmf(WmfRecord(0x020C, {-1000, 2000})), 2, &flip);
  EXPECT_EQ(flip, 0);
}

TEST(MetafileRecords, DamagedFilesAreRefusedWithoutReadingPastTheData) {
  // Most of the damaged files start from this one or from the same generators, so each differs
  // from a well-formed file in a single respect.
  const QByteArray good = Wmf(WmfRecord(0x0325, {2, 0, 0, 1, 1}));
  QByteArray zeroSize = good;
  // Byte 40 is the size field of the first record, after headers of 22 and 18 bytes. With a size
  // of 0, a reader stepping by record size would never move on.
  zeroSize.replace(40, 4, Bytes().U32(0).b);
  QByteArray pastEnd = good;
  pastEnd.replace(40, 4, Bytes().U32(100000).b);
  QByteArray noEnd = good;
  // Six bytes are exactly the end record, so the data stops cleanly at a record boundary and only
  // the missing end can be the reason for refusal.
  noEnd.chop(6);
  // The count says 500 points while the record holds one pair; the record's own size is right, so
  // the count has to be checked against it.
  const QByteArray tooManyPoints = Wmf(WmfRecord(0x0325, {500, 0, 0}));
  const QByteArray emfTooManyPoints = Emf(EmfRecord(4, Bytes().U32(0).U32(0).U32(0).U32(0).U32(1000000).b));
  QByteArray emfBadSize = Emf(EmfRecord(4, EmfPoints({{0, 0}, {1, 1}}, true)));
  // The size field comes 4 bytes into the record after the 108-byte header. A size of 6 is less
  // than the type and size fields alone take up.
  emfBadSize.replace(108 + 4, 4, Bytes().U32(6).b);
  const struct {
    const char* what;
    QByteArray bytes;
    int type;
  } cases[] = {
      {"a record of size 0", zeroSize, 2},
      {"a record past the end", pastEnd, 2},
      {"no end record", noEnd, 2},
      {"more points than the record holds", tooManyPoints, 2},
      {"an EMF count past the record", emfTooManyPoints, 3},
      {"an EMF record of 6 bytes", emfBadSize, 3},
      {"not a metafile", QByteArray("hello metafile world"), 2},
      {"an EMF without its header", QByteArray(200, '\0'), 3},
  };
  // A refusal means both a null result and a message for the user.
  for (const auto& c : cases) {
    QString error;
    EXPECT_EQ(ReadMetafileBytes(c.bytes, c.type, &error), nullptr) << c.what;
    EXPECT_FALSE(error.isEmpty()) << c.what;
  }
  EXPECT_EQ(MetafileTypeFromExtension(QStringLiteral("PLAN.EMF")), 3);
  EXPECT_EQ(MetafileTypeFromExtension(QStringLiteral("plan.Wmf")), 2);
  EXPECT_EQ(MetafileOpen(QStringLiteral("/tmp/plan.png")), nullptr) << "neither kind by its name";
}

// The objects: inches at 250 units, turned up about the highest point, white as 0.
TEST(MetafileRecords, PrimitivesBecomeObjectsTurnedUp) {
  QString error;
  // The pen's words 0xFFFF and 0x00FF make 0xFFFFFF, white. The arc reads backwards as box (0, 0)
  // to (500, 500), start (0, 250), end (500, 250).
  const auto data = ReadMetafileBytes(
      Wmf(WmfRecord(0x02FA, {0, 1, 0, 0xFFFF, 0x00FF}) + WmfRecord(0x0325, {2, 0, 0, 500, 250}) +
          WmfRecord(0x0817, {250, 500, 250, 0, 500, 500, 0, 0})),
      2, &error);
  ASSERT_NE(data, nullptr) << error.toStdString();
  CDrawObjectArray objects;
  // The first of the three numbers is the layer that the line is checked for below.
  BuildMetafileObjects(*data, {3, 2, 1}, objects);
  ASSERT_EQ(objects.GetSize(), 2);
  const CDrawObject& line = *objects.GetAt(0);
  EXPECT_EQ(line.GetColor(), COLORREF(0)) << "white becomes colour 0";
  EXPECT_EQ(line.GetLayer(), 3);
  EXPECT_NEAR(line.Vertex(0).x, 0.0, 1e-12);
  // The expected heights follow (250 - y) / 250: the line's start at y 0 goes to 1 and its end at
  // y 250 to 0. Lengths come out at 250 units to the inch although the generated header says 1000,
  // so 500 units become 2.
  EXPECT_NEAR(line.Vertex(0).y, 1.0, 1e-12) << "the top of the file is the top of the drawing";
  EXPECT_NEAR(line.Vertex(1).x, 2.0, 1e-12);
  EXPECT_NEAR(line.Vertex(1).y, 0.0, 1e-12);
  // The arc from (0, 250) to (500, 250) about (250, 250), counter-clockwise as
  // it is seen: through the bottom of the picture.
  const auto* arc = dynamic_cast<const CArc*>(objects.GetAt(1));
  ASSERT_NE(arc, nullptr);
  CFPoint centre;
  double radius = 0, start = 0, sweep = 0;
  ASSERT_TRUE(arc->GetArcData(centre, radius, start, sweep));
  EXPECT_NEAR(centre.x, 1.0, 1e-9);
  EXPECT_NEAR(centre.y, 0.0, 1e-9);
  EXPECT_NEAR(radius, 1.0, 1e-9);
  // The sign of the sweep is left open here; the check of the middle vertex settles which half of
  // the circle is drawn.
  EXPECT_NEAR(std::fabs(sweep), M_PI, 1e-9);
  // The arc's lowest point, y 500 in the file, becomes (250 - 500) / 250 = -1. It lies below 0
  // because the turn is about 250, the largest y among the line's ends and the arc's start, centre
  // and end, not about the arc's bulge.
  EXPECT_NEAR(arc->Vertex(1).y, -1.0, 1e-9) << "its middle lies at the bottom";
}

// ---- Against the peers

QString Peer(const char* name) { return QStandardPaths::findExecutable(QString::fromLatin1(name)); }

// Every coordinate pair of the SVG's drawn elements, in order, with the
// number of straight and curved segments.
struct Drawn {
  std::vector<CFPoint> points;
  int lines = 0;
  int curves = 0;
};

// Finds the drawn elements with regular expressions instead of an XML parser, so it depends on
// double-quoted attributes and on pairs written as x,y. A file that can't be opened is recorded as
// a failure and gives an empty result.
Drawn ReadSvg(const QString& path) {
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
  const QString svg = QString::fromUtf8(file.readAll());
  Drawn drawn;
  static const QRegularExpression kPair(QStringLiteral("(-?[0-9.]+),(-?[0-9.]+)"));
  static const QRegularExpression kElement(QStringLiteral("<(polyline|path)[^>]*(points|d)=\"([^\"]*)\""));
  for (auto m = kElement.globalMatch(svg); m.hasNext();) {
    const auto e = m.next();
    const QString data = e.captured(3);
    // The points of all elements go into one list, so the number belonging to this element is the
    // growth since here.
    const qsizetype before = qsizetype(drawn.points.size());
    for (auto p = kPair.globalMatch(data); p.hasNext();) {
      const auto q = p.next();
      drawn.points.emplace_back(q.captured(1).toDouble(), q.captured(2).toDouble());
    }
    const qsizetype count = qsizetype(drawn.points.size()) - before;
    if (e.captured(1) == QLatin1String("polyline"))
      drawn.lines += int(count - 1);
    else {
      // A path's segments are counted by their command letters, so each must carry its own L or C.
      // The move adds a point but no segment, and a curve's control points land in the list along
      // with its end.
      drawn.lines += int(data.count(QLatin1Char('L')));
      drawn.curves += int(data.count(QLatin1Char('C')));
    }
  }
  return drawn;
}

// The list must not be empty. Starting from the first point rather than zero keeps the origin out
// of the box. Bottom is the smallest y, so with y running downwards it is the picture's upper
// edge; that does no harm as long as both sides are measured this way.
CFRect Extents(const std::vector<CFPoint>& points) {
  CFRect r(points.front().x, points.front().y, points.front().x, points.front().y);
  for (const CFPoint& p : points) {
    r.left = std::min(r.left, p.x);
    r.right = std::max(r.right, p.x);
    r.bottom = std::min(r.bottom, p.y);
    r.top = std::max(r.top, p.y);
  }
  return r;
}

// False if the program can't be started, runs for more than 60 seconds or ends with a nonzero exit
// code.
bool RunPeer(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  return process.waitForFinished(60000) && process.exitCode() == 0;
}

TEST(MetafilePeers, Wmf2svgDrawsThePolylinesWeRead) {
  const QString wmf2svg = Peer("wmf2svg");
  if (wmf2svg.isEmpty())
    GTEST_SKIP() << "wmf2svg is not installed (scripts/setup-deps --test installs libwmf-bin)";
  QTemporaryDir dir;
  // The pen is selected here as well as created, since a metafile player draws with the selected
  // pen. Four points and two points make three segments and one, so both sides should count 4
  // lines and 6 points.
  const QByteArray bytes = Wmf(RedPenWmf() + WmfRecord(0x012D, {0}) +
                               WmfRecord(0x0325, {4, 100, 200, 1500, 200, 1500, 900, 700, 600}) +
                               WmfRecord(0x0325, {2, 300, 300, 900, 800}));
  const QString in = dir.filePath(QStringLiteral("a.wmf"));
  QFile file(in);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
  // Closing flushes the buffered bytes to disk before the other program opens the file.
  file.close();
  const QString out = dir.filePath(QStringLiteral("a.svg"));
  ASSERT_TRUE(RunPeer(wmf2svg, {QStringLiteral("-o"), out, in}));
  const Drawn drawn = ReadSvg(out);

  const std::vector<Primitive> ours = PrimitivesOf(bytes, 2);
  ASSERT_EQ(int(ours.size()), drawn.lines) << "one line per drawn segment";
  std::vector<CFPoint> points;
  for (const Primitive& p : ours) {
    // Our lines carry both ends while the SVG lists a shared corner once, so a start equal to the
    // last point is dropped. The second polyline must not start where the first ends, or the two
    // would merge and the count fall short.
    if (points.empty() || points.back().x != p.values[0] || points.back().y != p.values[1])
      points.emplace_back(p.values[0], p.values[1]);
    points.emplace_back(p.values[2], p.values[3]);
  }
  // Guards the indexing below, and the extents too, which need at least one point.
  ASSERT_EQ(points.size(), drawn.points.size());
  // wmf2svg fits what is drawn into its picture, each axis inside the half
  // stroke it leaves at the edges: one scale and shift per axis map ours onto its points.
  const CFRect a = Extents(points), b = Extents(drawn.points);
  // The test's points must spread in both directions, or this would divide by zero; here they span
  // 1400 by 700.
  const double sx = (b.right - b.left) / (a.right - a.left);
  const double sy = (b.top - b.bottom) / (a.top - a.bottom);
  EXPECT_NEAR(sy / sx, 1.0, 2e-3) << "the picture keeps the drawing's proportions";
  for (size_t i = 0; i < points.size(); ++i) {
    // Each point is moved to our lower corner, scaled, and moved to the picture's corner. The
    // tolerance is a fraction of the picture's width, so it holds for whatever size wmf2svg
    // chooses.
    EXPECT_NEAR((points[i].x - a.left) * sx + b.left, drawn.points[i].x, 1e-5 * (b.right - b.left)) << i;
    EXPECT_NEAR((points[i].y - a.bottom) * sy + b.bottom, drawn.points[i].y, 1e-5 * (b.right - b.left)) << i;
  }
}

TEST(MetafilePeers, Emf2svgDrawsTheLinesAndCurvesWeRead) {
  const QString emf2svg = Peer("emf2svg-conv");
  if (emf2svg.isEmpty())
    GTEST_SKIP() << "emf2svg-conv is not installed (scripts/setup-deps --test installs emf2svg)";
  QTemporaryDir dir;
  // One record of each form: a narrow polyline of two segments, a narrow curve and a wide line, so
  // three lines and one curve are expected. The select record names handle 1, the one the pen was
  // created under.
  const QByteArray bytes =
      Emf(RedPenEmf() + EmfRecord(37, Bytes().U32(1).b) +
          EmfRecord(87, EmfPoints({{100, 200}, {1500, 200}, {1500, 900}}, false)) +
          EmfRecord(85, EmfPoints({{100, 100}, {400, 50}, {700, 500}, {1000, 300}}, false)) +
          EmfRecord(4, EmfPoints({{50, 950}, {1900, 20}}, true)));
  const QString in = dir.filePath(QStringLiteral("b.emf"));
  QFile file(in);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
  file.close();
  const QString out = dir.filePath(QStringLiteral("b.svg"));
  ASSERT_TRUE(RunPeer(emf2svg, {QStringLiteral("-i"), in, QStringLiteral("-o"), out}));
  const Drawn drawn = ReadSvg(out);

  const std::vector<Primitive> ours = PrimitivesOf(bytes, 3);
  int lines = 0, curves = 0;
  std::vector<CFPoint> points;
  for (const Primitive& p : ours) {
    (p.kind == MetafilePrimitive::kBezier ? curves : lines) += 1;
    // Takes every pair of a primitive, control points included, as ReadSvg does. Corners shared by
    // two lines appear twice, which doesn't matter because only the extents are compared.
    for (size_t i = 0; i + 1 < p.values.size(); i += 2)
      points.emplace_back(p.values[i], p.values[i + 1]);
  }
  EXPECT_EQ(lines, drawn.lines);
  EXPECT_EQ(curves, drawn.curves);
  // Its picture is the metafile's own frame, one unit to one: the extents agree.
  const CFRect a = Extents(points), b = Extents(drawn.points);
  // No scale or shift is applied, unlike for wmf2svg, so a wrong unit or offset shows directly.
  // Ours run from 50 to 1900 across and from 20 to 950 in y, both set by the wide line.
  EXPECT_NEAR(a.left, b.left, 1e-6);
  EXPECT_NEAR(a.right, b.right, 1e-6);
  EXPECT_NEAR(a.bottom, b.bottom, 1e-6);
  EXPECT_NEAR(a.top, b.top, 1e-6);
}

}  // namespace metafile_import_test
