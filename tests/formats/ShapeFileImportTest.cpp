// Compiled shape files from a small generator: the ".DAT" rows of lines,
// octant, fractional and bulge arcs and sub-shapes against hand-computed
// points, damaged files refused without a hang, the definitions of the
// import and the native font made from a shape font.
#include "components/CComponentDefinition.h"
#include "entities/CArc.h"
#include "entities/CFontChar.h"
#include "entities/CLine.h"
#include "entities/CNativeFont.h"
#include "entities/ShapeFontConverter.h"
#include "formats/ShapeFileImport.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace shape_file_import_test {

struct Shape {
  int number = 0;
  QByteArray name;
  QByteArray bytes;  // without the final end byte
};

void PutWord(QByteArray& out, int value) {
  out += char(value & 0xFF);
  out += char((value >> 8) & 0xFF);
}

// A shapes file; with `above` > 0 shape 0 carries the font information.
QByteArray ShapesFile(const std::vector<Shape>& shapes, int above, const char* signature = "AutoCAD-86 shapes 1.0",
                      int fontInfoEnd = 0) {
  std::vector<Shape> all;
  if (above > 0) {
    // Above, below, modes and the closing byte.
    QByteArray info;
    info += char(above & 0xFF);
    info += char(0);
    info += char(0);
    info += char(fontInfoEnd);
    all.push_back({0, "TESTFONT", info});
  }
  all.insert(all.end(), shapes.begin(), shapes.end());
  QByteArray out = QByteArray(signature) + "\r\n\x1A";
  PutWord(out, all.front().number);
  PutWord(out, all.back().number);
  PutWord(out, int(all.size()));
  QByteArray data;
  for (const Shape& shape : all) {
    QByteArray record = shape.name + '\0' + shape.bytes;
    if (shape.number != 0 || above <= 0)
      record += '\0';
    PutWord(out, shape.number);
    PutWord(out, int(record.size()));
    data += record;
  }
  return out + data;
}

struct Row {
  int code;
  double x;
  double y;
};

struct DatShape {
  int number = 0;
  std::vector<Row> rows;
};

struct Dat {
  int total = -1;
  std::vector<DatShape> shapes;
};

class ShapeFiles : public ::testing::Test {
protected:
  QString Write(const QString& name, const QByteArray& bytes) {
    const QString path = m_dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  }
  // Converts and reads the rows back; nullopt when the conversion failed.
  std::optional<Dat> Convert(const QByteArray& bytes) {
    const QString input = Write(QStringLiteral("in.shx"), bytes);
    const QString output = m_dir.filePath(QStringLiteral("in.DAT"));
    const QString scratch = m_dir.filePath(QStringLiteral("in.TMP"));
    QFile::remove(output);
    const int converted = ConvertShapeFile(input, output, scratch);
    EXPECT_FALSE(QFile::exists(scratch)) << "the scratch file is deleted";
    if (converted == 0) {
      EXPECT_FALSE(QFile::exists(output)) << "a refused file writes no output";
      return std::nullopt;
    }
    QFile file(output);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    QTextStream in(&file);
    Dat dat;
    dat.total = in.readLine().toInt();
    while (!in.atEnd()) {
      const QStringList header = in.readLine().split(QLatin1Char(','));
      DatShape shape{header[0].toInt(), {}};
      for (int i = 0, n = header[1].toInt(); i < n; ++i) {
        const QString line = in.readLine();
        const QStringList f = line.split(QLatin1Char(','));
        EXPECT_EQ(f[0].size(), 2) << "codes stand two characters wide: " << line.toStdString();
        shape.rows.push_back({f[0].trimmed().toInt(), f[1].toDouble(), f[2].toDouble()});
      }
      dat.shapes.push_back(shape);
    }
    return dat;
  }

  QTemporaryDir m_dir;
};

// The six-decimal form the rows are written in.
double Six(double value) { return FormatShapeCoordinate(value).toDouble(); }

void ExpectRows(const std::vector<Row>& actual, const std::vector<Row>& expected, const char* what) {
  ASSERT_EQ(actual.size(), expected.size()) << what;
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(actual[i].code, expected[i].code) << what << " row " << i;
    EXPECT_NEAR(actual[i].x, expected[i].x, 1e-9) << what << " row " << i;
    EXPECT_NEAR(actual[i].y, expected[i].y, 1e-9) << what << " row " << i;
  }
}

TEST(ShapeCoordinates, SixDecimalsWithTrailingZerosRemoved) {
  EXPECT_EQ(FormatShapeCoordinate(0.5), QStringLiteral("0.5"));
  EXPECT_EQ(FormatShapeCoordinate(3.0), QStringLiteral("3.0"));
  EXPECT_EQ(FormatShapeCoordinate(-1.25), QStringLiteral("-1.25"));
  EXPECT_EQ(FormatShapeCoordinate(1.0 / 3.0), QStringLiteral("0.333333"));
  EXPECT_EQ(FormatShapeCoordinate(-1e-9), QStringLiteral("0.0"));
}

// Vectors at a quarter unit (above 4), pen moves, a zero displacement and a
// sub-shape, each shape centred in the 0.8 cell by its own width.
TEST_F(ShapeFiles, VectorsPenMovesAndSubShapesGiveTheirRows) {
  const std::vector<Shape> shapes{
      // Up one, right one (lengths 1 at scale 1/4), then a zero displacement.
      {65, "A", QByteArray("\x14\x10\x08\x00\x00", 5)},
      // Pen up, move right two, pen down, up 2 in direction 3 (0.5, 1).
      {66, "B", QByteArray("\x02\x20\x01\x23", 4)},
      // Only moves with the pen up: no rows, no record.
      {67, "C", QByteArray("\x02\x40", 2)},
      // Shape A, then right once more.
      {68, "D", QByteArray("\x07\x41\x10", 3)},
  };
  const std::optional<Dat> dat = Convert(ShapesFile(shapes, 4));
  ASSERT_TRUE(dat);
  ASSERT_EQ(dat->shapes.size(), 3u) << "the pen-up shape has no record";
  EXPECT_EQ(dat->total, 3 + 2 + 4);
  const double shiftA = (0.8 - 0.25) / 2;
  ExpectRows(dat->shapes[0].rows, {{0, shiftA, 0}, {-1, shiftA, 0.25}, {-1, shiftA + 0.25, 0.25}}, "A");
  // B starts at x 0.5, ends at x 0.75: width 0.25.
  const double shiftB = (0.8 - 0.25) / 2;
  ExpectRows(dat->shapes[1].rows, {{0, 0.5 + shiftB, 0}, {-1, 0.75 + shiftB, 0.5}}, "B");
  EXPECT_EQ(dat->shapes[2].number, 68);
  const double shiftD = (0.8 - 0.5) / 2;
  ExpectRows(dat->shapes[2].rows,
             {{0, shiftD, 0}, {-1, shiftD, 0.25}, {-1, shiftD + 0.25, 0.25}, {-1, shiftD + 0.5, 0.25}}, "D");
}

// Octant, fractional and bulge arcs: every chord end on the circle, the
// chord counts of the 4.5-degree rule, the turning direction kept.
TEST_F(ShapeFiles, ArcsAreWrittenAsChordsOnTheirCircles) {
  struct Case {
    const char* what;
    QByteArray bytes;
    double cx, cy, r;  // before the cell shift
    size_t rows;
    double yMin, yMax;  // where the chords may lie
  };
  const Case cases[] = {
      // Radius 4 (1 unit) from octant 0, span 0: a full circle in two halves.
      {"full circle", QByteArray("\x0A\x04\x00", 3), -1, 0, 1, 1 + 41 + 41, -1, 1},
      // Octants 0 to 2 counter-clockwise: a quarter from (0,0) to (-1,1).
      {"quarter", QByteArray("\x0A\x04\x02", 3), -1, 0, 1, 1 + 20 + 1, 0, 1},
      // Bulge 127 along x: a half circle below the chord (counter-clockwise).
      {"bulge +127", QByteArray("\x0C\x08\x00\x7F", 4), 1, 0, 1, 1 + 40 + 1, -1, 0},
      // Bulge -127: the same half circle above (clockwise).
      {"bulge -127", QByteArray("\x0C\x08\x00\x81", 4), 1, 0, 1, 1 + 40 + 1, 0, 1},
      // A fractional arc: radius 4, from octant 0 plus 128/256 to octant 1:
      // 22.5 to 45 degrees.
      {"fractional", QByteArray("\x0B\x80\x00\x00\x04\x01", 6), 0, 0, 1, 0, -1, 1},
  };
  for (const Case& c : cases) {
    const std::optional<Dat> dat = Convert(ShapesFile({{65, "A", c.bytes}}, 4));
    ASSERT_TRUE(dat) << c.what;
    ASSERT_EQ(dat->shapes.size(), 1u) << c.what;
    const std::vector<Row>& rows = dat->shapes[0].rows;
    double minX = 1e9, maxX = -1e9;
    for (const Row& row : rows) {
      minX = std::min(minX, row.x);
      maxX = std::max(maxX, row.x);
    }
    const double shift = std::round(((0.8 - (maxX - minX)) / 2) * 1e6) / 1e6;
    double cx = c.cx, cy = c.cy;
    if (std::string(c.what) == "fractional") {
      // The centre lies r behind the start point at 22.5 degrees.
      const double a = 22.5 * std::numbers::pi / 180;
      cx = -std::cos(a);
      cy = -std::sin(a);
      const double sweep = 45 - 22.5;
      EXPECT_EQ(rows.size(), size_t(1 + std::lround(sweep / 4.5) + 1)) << c.what;
    } else {
      EXPECT_EQ(rows.size(), c.rows) << c.what;
    }
    EXPECT_EQ(rows.front().code, 0) << c.what;
    EXPECT_EQ(rows.back().code, -3) << c.what;
    for (size_t i = 0; i < rows.size(); ++i) {
      EXPECT_NEAR(std::hypot(rows[i].x - shift - cx, rows[i].y - cy), c.r, 2e-6) << c.what << " row " << i;
      EXPECT_GE(rows[i].y, c.yMin - 1e-6) << c.what << " row " << i;
      EXPECT_LE(rows[i].y, c.yMax + 1e-6) << c.what << " row " << i;
      // A full circle is two half circles: the first ends at row 41.
      const bool halfEnd = std::string(c.what) == "full circle" && i == 41;
      if (i > 0 && i + 1 < rows.size()) {
        EXPECT_EQ(rows[i].code, halfEnd ? -3 : -2) << c.what << " row " << i;
      }
    }
  }
}

// A bulge below 127: the centre on the side of the chord the bulge's sign
// gives, the included angle four times atan(bulge / 127).
TEST_F(ShapeFiles, PartialBulgeArcsTurnAboutTheRightCentre) {
  const double b = 64.0 / 127.0;
  const double t = 2 * std::atan(1 / b) - std::numbers::pi / 2;
  const double sweep = 4 * std::atan(b) * 180 / std::numbers::pi;
  for (const int sign : {1, -1}) {
    QByteArray bytes("\x0C\x08\x00", 3);
    bytes += char(sign * 64);
    const std::optional<Dat> dat = Convert(ShapesFile({{65, "A", bytes}}, 4));
    ASSERT_TRUE(dat);
    const std::vector<Row>& rows = dat->shapes.at(0).rows;
    ASSERT_EQ(rows.size(), size_t(std::lround(sweep / 4.5) + 2));
    // Counter-clockwise from (0,0) to (2,0): the centre above, the arc below.
    const double cy = sign * std::tan(t);
    const double r = 1 / std::cos(t);
    const double shift = (0.8 - 2) / 2;
    for (const Row& row : rows) {
      EXPECT_NEAR(std::hypot(row.x - shift - 1, row.y - cy), r, 2e-6);
      EXPECT_LE(sign * row.y, 1e-6);
    }
    EXPECT_NEAR(rows.back().x - shift, 2.0, 1e-6);
  }
}

// A shape file without font information keeps the scale 1 and skips shapes
// without names; a signature in other letter case is still a shapes file.
TEST_F(ShapeFiles, FilesWithoutFontInformationKeepScaleOne) {
  const std::vector<Shape> shapes{{1, "", QByteArray("\x14", 1)}, {2, "TWO", QByteArray("\x14", 1)}};
  const std::optional<Dat> dat = Convert(ShapesFile(shapes, 0, "autocad-86 SHAPES 1.0"));
  ASSERT_TRUE(dat);
  ASSERT_EQ(dat->shapes.size(), 1u);
  EXPECT_EQ(dat->shapes[0].number, 2);
  ExpectRows(dat->shapes[0].rows, {{0, 0.4, 0}, {-1, 0.4, 1}}, "TWO");
}

// A unifont: the font block's length, entries with their own headers and
// sub-shape numbers of two bytes.
TEST_F(ShapeFiles, UnifontEntriesAndTwoByteSubShapes) {
  QByteArray out = QByteArray("AutoCAD-86 unifont 1.0\r\n\x1A");
  PutWord(out, 3);  // entries, with the font information
  PutWord(out, 0);
  const QByteArray fontName("UNI");
  PutWord(out, int(fontName.size() + 1 + 6));
  out += fontName + '\0';
  out += char(2);  // above
  out += char(0);
  out += char(0);
  PutWord(out, 0);
  out += char(0);
  const auto entry = [&](int number, const QByteArray& name, const QByteArray& bytes) {
    const QByteArray record = name + '\0' + bytes + '\0';
    PutWord(out, number);
    PutWord(out, int(record.size()));
    out += record;
  };
  entry(0x4E01, "ONE", QByteArray("\x10", 1));
  entry(0x4E02, "TWO", QByteArray("\x07\x4E\x01\x14", 4));
  const std::optional<Dat> dat = Convert(out);
  ASSERT_TRUE(dat);
  ASSERT_EQ(dat->shapes.size(), 2u);
  EXPECT_EQ(dat->shapes[1].number, 0x4E02);
  const double shift = (0.8 - 0.5) / 2;
  ExpectRows(dat->shapes[1].rows, {{0, shift, 0}, {-1, shift + 0.5, 0}, {-1, shift + 0.5, 0.5}}, "TWO");
}

// Damaged files are refused (no output) or keep what came before the cut,
// and never hang or read past the file.
TEST_F(ShapeFiles, DamagedFilesAreRefusedWithoutAHang) {
  const QByteArray good = ShapesFile({{65, "A", QByteArray("\x14", 1)}, {66, "B", QByteArray("\x10", 1)}}, 4);
  EXPECT_TRUE(Convert(good));
  struct Case {
    const char* what;
    QByteArray bytes;
  };
  QByteArray unifontCut = QByteArray("AutoCAD-86 unifont 1.0\r\n\x1A");
  PutWord(unifontCut, 2);
  PutWord(unifontCut, 0);
  PutWord(unifontCut, 5000);  // a font block longer than the file
  unifontCut += "UNI";
  QByteArray bigSubShape;
  for (int i = 0; i < 200; ++i)
    bigSubShape += QByteArray("\x07\x41", 2);
  const Case refused[] = {
      {"signature over 32 characters", QByteArray(40, 'x') + "\x1A"},
      {"font information not ending in 0", ShapesFile({{65, "A", QByteArray("\x14", 1)}}, 4, "AutoCAD-86 shapes 1.0", 1)},
      {"above of 0", ShapesFile({{65, "A", QByteArray("\x14", 1)}}, 0x100)},  // the byte holds 0
      {"font information cut short", good.left(good.indexOf("TESTFONT") + 9)},
      {"unifont block past the end", unifontCut},
      {"a shape calling itself", ShapesFile({{65, "A", QByteArray("\x07\x41", 2)}}, 4)},
      {"sub-shapes growing past the buffer", ShapesFile({{65, "A", bigSubShape}}, 4)},
  };
  for (const Case& c : refused)
    EXPECT_FALSE(Convert(c.bytes)) << c.what;

  // Cut inside the second shape's name: the first is kept.
  const std::optional<Dat> cut = Convert(good.left(good.lastIndexOf("B")));
  ASSERT_TRUE(cut);
  ASSERT_EQ(cut->shapes.size(), 1u);
  EXPECT_EQ(cut->shapes[0].number, 65);

  // A big font converts no shape.
  const std::optional<Dat> big = Convert(QByteArray("AutoCAD-86 bigfont 1.0\r\n\x1A\x01\x00\x02\x00", 30));
  ASSERT_TRUE(big);
  EXPECT_TRUE(big->shapes.empty());
  EXPECT_EQ(big->total, 0);

  EXPECT_EQ(ConvertShapeFile(m_dir.filePath(QStringLiteral("missing.shx")), m_dir.filePath(QStringLiteral("x.DAT")),
                             m_dir.filePath(QStringLiteral("x.TMP"))),
            0);
}

// The import: one definition per shape named after the file and the number,
// lines with the default properties, arc paths of five or more points as one
// arc on layer 12 in colour 255, shorter ones as lines.
TEST_F(ShapeFiles, ImportMakesOneDefinitionPerShape) {
  const std::vector<Shape> shapes{
      {65, "A", QByteArray("\x14\x10", 2)},
      {7, "HALF", QByteArray("\x0C\x08\x00\x7F", 4)},
      {1234, "BIG", QByteArray("\x10", 1)},
  };
  const QString path = Write(QStringLiteral("gdt.shx"), ShapesFile(shapes, 4));
  ComponentDefList definitions;
  const FileResult result = ImportShapeFile(path, definitions);
  ASSERT_TRUE(result) << result.ErrorText().toStdString();
  ASSERT_EQ(definitions.GetSize(), 3);
  const CComponentDefinition* a = definitions.Find(QStringLiteral("gdt065"));
  ASSERT_NE(a, nullptr);
  ASSERT_EQ(a->Members().GetSize(), 2);
  const auto* first = dynamic_cast<const CLine*>(a->Members().GetAt(0));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetLayer(), 0);
  EXPECT_NEAR(first->Vertex(0).x, 0.275, 1e-9);
  EXPECT_NEAR(first->Vertex(1).y, 0.25, 1e-9);

  const CComponentDefinition* half = definitions.Find(QStringLiteral("gdt007"));
  ASSERT_NE(half, nullptr);
  ASSERT_EQ(half->Members().GetSize(), 1);
  const auto* arc = dynamic_cast<const CArc*>(half->Members().GetAt(0));
  ASSERT_NE(arc, nullptr);
  EXPECT_EQ(arc->GetLayer(), 12);
  EXPECT_EQ(arc->GetColor(), COLORREF(255));
  CFPoint centre;
  double radius = 0, start = 0, sweep = 0;
  ASSERT_TRUE(arc->GetArcData(centre, radius, start, sweep));
  // The half circle of radius 1 from x 0 to 2, shifted by (0.8 - 2) / 2.
  EXPECT_NEAR(radius, 1.0, 1e-5);
  EXPECT_NEAR(centre.x, 1.0 - 0.6, 1e-5);
  EXPECT_NEAR(centre.y, 0.0, 1e-5);
  EXPECT_NE(definitions.Find(QStringLiteral("gdt1234")), nullptr);

  ComponentDefList none;
  const FileResult missing = ImportShapeFile(m_dir.filePath(QStringLiteral("nothing.shx")), none);
  EXPECT_FALSE(missing);
  EXPECT_TRUE(missing.ErrorText().startsWith(QStringLiteral("Error Converting: ")));
  EXPECT_TRUE(none.IsEmpty());
}

TEST(ShapeDatRows, ArcPathsOfFewerThanFivePointsOrDegenerateBecomeLines) {
  struct Case {
    const char* what;
    std::vector<CFPoint> path;
    int arcs;
    int lines;
  };
  const double s = std::sqrt(0.5);
  const Case cases[] = {
      {"four points", {{1, 0}, {s, s}, {0, 1}, {-s, s}}, 0, 3},
      {"five on a circle", {{1, 0}, {s, s}, {0, 1}, {-s, s}, {-1, 0}}, 1, 0},
      {"five on a line", {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}, 0, 4},
      {"one point", {{0, 0}}, 0, 0},
  };
  for (const Case& c : cases) {
    CComponentDefinition definition(QStringLiteral("x"));
    AddShapePath(definition, c.path);
    int arcs = 0, lines = 0;
    for (const auto& member : definition.Members()) {
      arcs += dynamic_cast<const CArc*>(member.get()) != nullptr;
      lines += dynamic_cast<const CLine*>(member.get()) != nullptr;
    }
    EXPECT_EQ(arcs, c.arcs) << c.what;
    EXPECT_EQ(lines, c.lines) << c.what;
  }
}

// A shape font becomes a native font whose characters hold the shapes'
// strokes; the font file reads back with the same strokes.
TEST_F(ShapeFiles, ShapeFontBecomesANativeFont) {
  const std::vector<Shape> shapes{{65, "A", QByteArray("\x14\x10", 2)}, {300, "OUT", QByteArray("\x10", 1)}};
  const QString path = Write(QStringLiteral("simplex.shx"), ShapesFile(shapes, 4));
  ComponentDefList definitions;
  ASSERT_TRUE(ImportShapeFile(path, definitions));
  std::unique_ptr<CNativeFont> font = MakeShapeFont(QStringLiteral("simplex"), QStringLiteral("simplex"), definitions);
  EXPECT_EQ(font->GetName(), QStringLiteral("SIMPLEX"));
  EXPECT_EQ(font->GetCharCount(), 1) << "shape 300 lies outside the font's codes";
  const QString fontPath = m_dir.filePath(QStringLiteral("SIMPLEX.zqf"));
  font->WriteFile(fontPath);
  std::unique_ptr<CNativeFont> read = CNativeFont::ReadFile(fontPath);
  ASSERT_NE(read, nullptr);
  const CFontChar* a = read->GetChar(65);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->GetName(), QStringLiteral("SIMPLEX065"));
  ASSERT_EQ(a->Members().GetSize(), 2);
  const double x = (0.8 - 0.25) / 2;
  const double expected[2][4] = {{x, 0, x, 0.25}, {x, 0.25, x + 0.25, 0.25}};
  for (int i = 0; i < 2; ++i) {
    const CDrawObject* stroke = a->Members().GetAt(i);
    EXPECT_NEAR(stroke->Vertex(0).x, expected[i][0], 1e-9);
    EXPECT_NEAR(stroke->Vertex(0).y, expected[i][1], 1e-9);
    EXPECT_NEAR(stroke->Vertex(1).x, expected[i][2], 1e-9);
    EXPECT_NEAR(stroke->Vertex(1).y, expected[i][3], 1e-9);
  }
}

}  // namespace shape_file_import_test
