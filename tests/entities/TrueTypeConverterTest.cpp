// TrueType conversion: contours to lines and parabolas, normalisation, and a
// whole face converted from fonts-dejavu-core.
#include "entities/TrueTypeConverter.h"

#include "entities/CFontChar.h"
#include "entities/CFontCharTable.h"
#include "entities/CFontsList.h"
#include "entities/CNativeFont.h"
#include "entities/FontServices.h"
#include "entities/DrawObjectContext.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cmath>

namespace {

// Tests TrueType conversion from single contours up to whole faces saved to disk. Hand-made
// contours go through AddContour into a character whose pieces are read back by type and vertex,
// and one such character is then normalised. The later tests select an installed DejaVu face
// first, since the converter needs one, then convert it and look at the font, the saved file or
// the font list. They therefore depend on those fonts being present on the machine.
constexpr const char* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The flag tells whether the contour passes through the point; a point made by Off only pulls the
// curve towards itself.
OutlinePoint On(double x, double y) { return {CFPoint(x, y), true}; }
OutlinePoint Off(double x, double y) { return {CFPoint(x, y), false}; }

// "L" for a line, "P" for a parabola, in order.
std::string Kinds(const CFontChar& definition) {
  std::string kinds;
  // Type code 16 is the parabola; other codes count as a line.
  for (const auto& member : definition.Members())
    kinds += member->GetTypeCode() == 16 ? 'P' : 'L';
  return kinds;
}

// In a parabola, vertex 1 is the control point and vertex 2 the end, which the two-control-point
// check relies on.
CFPoint VertexOf(const CFontChar& definition, int member, int vertex) {
  CFPoint p = definition.GetObjectAt(member)->Vertex(vertex);
  return p;
}

class TrueTypeConverterTest : public ::testing::Test {
protected:
  TrueTypeConverterTest() : m_scope(m_context) {}
  // Declared before the scope that refers to it, so it is built first and destroyed last.
  TestDrawObjectContext m_context;
  ScopedDrawObjectContext m_scope;
};

// The closing piece counts too: three points with one control point give a parabola and the line
// back, "PL". A repeated start point adds no piece of zero length. A contour that opens with a
// control point begins at its last point, so (0,0) curves by (1,1) to (2,0) and a line returns.
TEST_F(TrueTypeConverterTest, ContoursBecomeLinesAndOneParabolaPerSplinePiece) {
  const struct {
    const char* what;
    std::vector<OutlinePoint> contour;
    const char* kinds;
  } cases[] = {
      {"square", {On(0, 0), On(1, 0), On(1, 1), On(0, 1)}, "LLLL"},
      {"square ending at its start", {On(0, 0), On(1, 0), On(1, 1), On(0, 1), On(0, 0)}, "LLLL"},
      {"one control point", {On(0, 0), Off(1, 1), On(2, 0)}, "PL"},
      {"two control points", {On(0, 0), Off(1, 2), Off(3, 2), On(4, 0)}, "PPL"},
      {"closing spline", {On(0, 0), On(2, 0), Off(1, 2)}, "LP"},
      {"control points only", {Off(0, 1), Off(1, 0), Off(0, -1), Off(-1, 0)}, "PPPP"},
      {"starting with a control point", {Off(1, 1), On(2, 0), On(0, 0)}, "PL"},
  };
  for (const auto& c : cases) {
    CFontChar definition;
    CTrueTypeConverter::AddContour(c.contour, definition);
    EXPECT_EQ(Kinds(definition), c.kinds) << c.what;
    // Each piece starts where the one before it ended, and the last closes the contour.
    const qsizetype n = definition.GetObjectCount();
    // The index wraps, so the last piece is compared with the first and an open contour fails.
    for (qsizetype i = 0; i < n; ++i) {
      const auto& next = *definition.GetObjectAt((i + 1) % n);
      const auto& piece = *definition.GetObjectAt(i);
      CFPoint end, start;
      end = piece.Vertex(piece.GetVertexCount() - 1);
      start = next.Vertex(0);
      EXPECT_EQ(end, start) << c.what << " piece " << i;
    }
  }
  // Two control points: the pieces meet halfway between them.
  CFontChar two;
  // The missing joint is the middle of (1,2) and (3,2), which is (2,2): the first parabola ends
  // there and the second runs on to (4,0).
  CTrueTypeConverter::AddContour(std::vector<OutlinePoint>{On(0, 0), Off(1, 2), Off(3, 2), On(4, 0)}, two);
  EXPECT_EQ(VertexOf(two, 0, 1), CFPoint(1, 2));
  EXPECT_EQ(VertexOf(two, 0, 2), CFPoint(2, 2));
  EXPECT_EQ(VertexOf(two, 1, 2), CFPoint(4, 0));
}

TEST_F(TrueTypeConverterTest, NormalisingCentresAndScales) {
  CFontChar definition(QStringLiteral("X065"));
  // The box is 10 to 30 wide and 0 to 50 high. Its middle, 20, moves to 0 and everything is
  // divided by 50, so the sides become -10/50 = -0.2 and 0.2 and the top 1. Heights are scaled but
  // not centred, which keeps the baseline at 0.
  CTrueTypeConverter::AddContour(std::vector<OutlinePoint>{On(10, 0), On(30, 0), On(30, 50)}, definition);
  std::unique_ptr<CFontChar> unit = CTrueTypeConverter::NormaliseGlyph(definition, 50.0);
  const CFRect box = unit->GetExtents();
  EXPECT_DOUBLE_EQ(box.left, -0.2);
  EXPECT_DOUBLE_EQ(box.right, 0.2);
  EXPECT_DOUBLE_EQ(box.bottom, 0.0);
  EXPECT_DOUBLE_EQ(box.top, 1.0);
  EXPECT_EQ(unit->GetName(), QStringLiteral("X065"));
  // The height is a divisor, so zero, negative and non-finite values must throw rather than give a
  // distorted character.
  for (double bad : {0.0, -1.0, std::nan(""), double(INFINITY)})
    EXPECT_ANY_THROW(CTrueTypeConverter::NormaliseGlyph(definition, bad)) << bad;
}

TEST_F(TrueTypeConverterTest, ConvertsAWholeFaceToUnitHeight) {
  CTrueTypeConverter converter;
  ASSERT_TRUE(converter.SelectFile(QLatin1String(kDejaVuSans)));
  QString error;
  // The letter sets the scale: the height of "A" becomes 1 and the other characters keep their
  // proportion to it. The font name is stored in capitals.
  std::unique_ptr<CNativeFont> font = converter.ConvertTrueTypeFont(QStringLiteral("sans"), 'A', error);
  ASSERT_NE(font, nullptr) << qPrintable(error);
  EXPECT_EQ(font->GetName(), QStringLiteral("SANS"));
  EXPECT_EQ(font->GetCharCount(), 256);  // empty characters are stored too
  EXPECT_EQ(font->GetCodePage(), 1252);
  EXPECT_TRUE(font->IsFilled());

  CFontChar* a = font->GetChar('A');
  EXPECT_EQ(a->GetName(), QStringLiteral("SANS065"));
  const CFRect box = a->GetExtents();
  EXPECT_NEAR(box.Height(), 1.0, 1e-9);
  EXPECT_NEAR(box.bottom, 0.0, 1e-9);
  EXPECT_NEAR(box.left + box.right, 0.0, 1e-9);
  // A blank character exists but has no members, so its pointer can be used while its box has
  // nothing to measure.
  EXPECT_EQ(font->GetChar(' ')->GetObjectCount(), 0);
  EXPECT_GT(font->GetChar(0xC9)->GetExtents().top, 1.0);  // É: the accent stands above the capitals
  EXPECT_GT(font->GetChar(0x80)->GetObjectCount(), 0);    // the euro sign of code page 1252
  EXPECT_EQ(Kinds(*font->GetChar('o')).find('P') != std::string::npos, true);

  // The file is named after the font, SANS.zqf, and reading it back must give the same number of
  // characters and pieces.
  QTemporaryDir dir;
  ASSERT_TRUE(CTrueTypeConverter::SaveNativeFont(*font, dir.path(), error)) << qPrintable(error);
  std::unique_ptr<CNativeFont> read = CNativeFont::ReadFile(dir.filePath(QStringLiteral("SANS.zqf")));
  EXPECT_EQ(read->GetCharCount(), 256);
  EXPECT_EQ(read->GetChar('o')->GetObjectCount(), font->GetChar('o')->GetObjectCount());
}

TEST_F(TrueTypeConverterTest, FontNamesThatAreNoPlainFileNameAreRefused) {
  QTemporaryDir dir;
  QString error;
  for (const char* name : {"../UP", "SUB/DIR", "A:B", "WHAT?", "", " "}) {
    CNativeFont font{QString::fromLatin1(name)};
    EXPECT_FALSE(CTrueTypeConverter::SaveNativeFont(font, dir.path(), error)) << name;
    EXPECT_EQ(error, QStringLiteral("Invalid character in Filename: ") + QLatin1String(name));
  }
  EXPECT_TRUE(QDir(dir.path()).isEmpty());
  // "../UP" would land beside the folder, where the emptiness check above cannot see it.
  EXPECT_FALSE(QFileInfo::exists(dir.path() + QStringLiteral("/../UP.zqf")));
  // A space inside a name is accepted; a name that is just a space is not.
  CNativeFont plain(QStringLiteral("DEJAVU SANS"));
  EXPECT_TRUE(CTrueTypeConverter::SaveNativeFont(plain, dir.path(), error)) << qPrintable(error);
}

TEST_F(TrueTypeConverterTest, SizeLetterWithoutHeightOrOutOfRangeConvertsNothing) {
  CTrueTypeConverter converter;
  ASSERT_TRUE(converter.SelectFile(QLatin1String(kDejaVuSans)));
  QString error;
  // The space has no outline, so it gives no height to scale by.
  for (int letter : {int(' '), 0, 10, 128, 200, -1}) {
    EXPECT_EQ(converter.ConvertTrueTypeFont(QStringLiteral("X"), letter, error), nullptr) << letter;
    EXPECT_FALSE(error.isEmpty()) << letter;
  }
  converter.ConvertTrueTypeFont(QStringLiteral("X"), 200, error);
  EXPECT_EQ(error, QStringLiteral("Please enter a size\nbetween 0 and 255"));
}

TEST_F(TrueTypeConverterTest, BoldBuildsFromTheBoldFace) {
  CTrueTypeConverter regular, bold, missing;
  ASSERT_TRUE(regular.SelectFace(QStringLiteral("DejaVu Sans"), false, false));
  // The face is found whatever the case of its name.
  ASSERT_TRUE(bold.SelectFace(QStringLiteral("dejavu sans"), true, false));
  EXPECT_FALSE(missing.SelectFace(QStringLiteral("No Such Face Anywhere"), false, false));
  EXPECT_FALSE(missing.HasFace());
  QString error;
  std::unique_ptr<CNativeFont> thin = regular.ConvertTrueTypeFont(QStringLiteral("R"), 'A', error);
  std::unique_ptr<CNativeFont> thick = bold.ConvertTrueTypeFont(QStringLiteral("B"), 'A', error);
  ASSERT_TRUE(thin && thick);
  // Each font is scaled by its own "A", so the widths can be compared. An "l" is little more than
  // its stem, which makes its width a measure of boldness.
  EXPECT_GT(thick->GetChar('l')->GetExtents().Width(), 1.3 * thin->GetChar('l')->GetExtents().Width());
}

TEST_F(TrueTypeConverterTest, SeveralFacesAreNamedAfterTheirFacesAndListed) {
  ScopedFontServices fonts;
  QTemporaryDir dir;
  fonts.GetFontsList().Load(dir.path());
  // Loaded beforehand so the check below can show that converting empties the table of loaded
  // fonts.
  fonts.GetCharTable().AddFont(std::make_unique<CNativeFont>(QStringLiteral("OLD")));
  TrueTypeConvertRequest request;
  // The unknown face sits in the middle to show that a failure adds one error and the faces after
  // it are still converted.
  request.faces = {QStringLiteral("DejaVu Sans"), QStringLiteral("No Such Face Anywhere"), QStringLiteral("DejaVu Serif")};
  // Has no effect while several faces are requested; with a single face, further down, it names
  // the font.
  request.singleName = QStringLiteral("IGNORED");
  request.fontFolder = dir.path();
  QStringList errors;
  const QStringList names = CTrueTypeConverter::ConvertFaces(request, errors);
  EXPECT_EQ(names, (QStringList{"DEJAVU SANS", "DEJAVU SERIF"}));
  EXPECT_EQ(errors.size(), 1);
  EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("DEJAVU SERIF.zqf"))));
  EXPECT_TRUE(fonts.GetFontsList().Contains(QStringLiteral("dejavu sans")));
  EXPECT_FALSE(fonts.GetFontsList().Contains(QStringLiteral("NO SUCH FACE ANYWHERE")));
  EXPECT_TRUE(fonts.GetCharTable().GetLoadedFontNames().isEmpty());
  EXPECT_EQ(CTrueTypeConverter::ConvertedFontsMessage(names),
            QStringLiteral("2 fonts converted and saved.\n\nDEJAVU SANS\nDEJAVU SERIF\n"));

  request.faces = {QStringLiteral("DejaVu Sans")};
  request.singleName = QStringLiteral("mysans");
  EXPECT_EQ(CTrueTypeConverter::ConvertFaces(request, errors), QStringList{QStringLiteral("MYSANS")});

  // Fonts a drawing asks for never replace a file that is there, whatever its case.
  ASSERT_TRUE(QFile::remove(dir.filePath(QStringLiteral("MYSANS.zqf"))));
  QFile own(dir.filePath(QStringLiteral("mysans.zqf")));
  ASSERT_TRUE(own.open(QIODevice::WriteOnly | QIODevice::Truncate));
  own.write("mine");
  own.close();
  request.keepExisting = true;
  // The list still holds the error of the unknown face, which would spoil the count below.
  errors.clear();
  EXPECT_TRUE(CTrueTypeConverter::ConvertFaces(request, errors).isEmpty());
  EXPECT_EQ(errors.size(), 1);
  // On a file system that tells case apart, a second file could appear next to the lower-case one,
  // so both its absence and the old content are checked.
  EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("MYSANS.zqf"))));
  ASSERT_TRUE(own.open(QIODevice::ReadOnly));
  EXPECT_EQ(own.readAll(), QByteArray("mine"));
}

}  // namespace
