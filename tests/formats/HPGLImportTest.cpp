// HPGL plot files read back as lines: the pen's moves in a table of texts,
// line ends inside commands, and the import into a drawing with its current
// properties.
#include "drawing/NativeDrawingSupport.h"
#include "formats/HPGLImport.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace hpgl_import_test {

using Moves = std::vector<std::array<double, 4>>;

Moves MovesOf(QByteArrayView text) {
  Moves moves;
  for (const HPGLMove& move : ParseHPGL(text))
    moves.push_back({move.from.x, move.from.y, move.to.x, move.to.y});
  return moves;
}

TEST(HPGLImport, PenMovesBecomeLinesInInches) {
  struct Case {
    const char* text;
    Moves moves;
  };
  const Case cases[] = {
      {"PU0,0;PD1016,0,1016,1016;", {{0, 0, 1, 0}, {1, 0, 1, 1}}},
      // Relative moves from where the pen stands.
      {"PU1016,1016;PR;PD508,0;", {{1, 1, 1.5, 1}}},
      // A mnemonic right after another: the one after PD is a command of its own.
      {"PD;PA1016,1016;", {{0, 0, 1, 1}}},
      // Letters run into numbers and commands into commands.
      {"PUPA0,0PD2032,0PU", {{0, 0, 2, 0}}},
      // Negative numbers are one token; blanks separate like commas.
      {"PU 1016 1016; PD -1016,-12;", {{1, 1, -1, -12 / 1016.0}}},
      // The input window, pens, line types, widths and speeds change no line.
      {"IN;IP0,0,4000,4000;SP2;LT;WU0;PW0.35,1;VS10,2;PU0,0;PD0,1016;", {{0, 0, 0, 1}}},
      // An IP without numbers leaves the next command alone.
      {"IP;PD1016,0;", {{0, 0, 1, 0}}},
      // Unknown mnemonics are dropped; their numbers are points of the current mode and pen.
      {"PD;XX1016,0;", {{0, 0, 1, 0}}},
      // Mixed absolute and relative plotting.
      {"PA;PU0,0;PD1016,0;PR;PD0,1016,-1016,0;PA;PD0,0;",
       {{0, 0, 1, 0}, {1, 0, 1, 1}, {1, 1, 0, 1}, {0, 1, 0, 0}}},
      // The pen stays up without PD.
      {"PU1016,0,2032,0;", {}},
      {"", {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MovesOf(c.text), c.moves) << c.text;
}

// The parameters of the commands that draw nothing are theirs up to each
// command's count: none becomes a point, and a command given fewer leaves the
// next command alone. The pen is down before them, so a stray point would
// draw a line of its own.
TEST(HPGLImport, ParametersOfCommandsThatDrawNothingNeverBecomePoints) {
  struct Case {
    const char* text;
    Moves moves;
  };
  const Case cases[] = {
      {"VS10,1;PD1016,0;", {{0, 0, 1, 0}}},
      {"PW0.35,1;PD1016,0;", {{0, 0, 1, 0}}},
      {"IP0,0,1000,1000;PD1016,0;", {{0, 0, 1, 0}}},
      {"PD;VS10,1;PA1016,0;", {{0, 0, 1, 0}}},
      {"PD;PW0.35,1;PA1016,0;", {{0, 0, 1, 0}}},
      {"PD;IP0,0,1000,1000;PA1016,0;", {{0, 0, 1, 0}}},
      {"PD;IP 0 0 1000 1000;PA1016,0;", {{0, 0, 1, 0}}},
      {"PD;VS 10,1;PA1016,0;", {{0, 0, 1, 0}}},
      {"PD;PW.35,1;PA1016,0;", {{0, 0, 1, 0}}},
      {"PD;LT2,4;PA1016,0;", {{0, 0, 1, 0}}},
      {"PD;SP1;WU0;PA1016,0;", {{0, 0, 1, 0}}},
      // Fewer parameters than the command may take: the next command is still one.
      {"VS10;PD1016,0;", {{0, 0, 1, 0}}},
      {"PW0.35;PD1016,0;", {{0, 0, 1, 0}}},
      {"IP0,0;PD1016,0;", {{0, 0, 1, 0}}},
      {"LT;PD1016,0;", {{0, 0, 1, 0}}},
      {"SP;PD1016,0;", {{0, 0, 1, 0}}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MovesOf(c.text), c.moves) << c.text;
}

// A coordinate of more digits than any plot holds saturates: it stays far
// out, more digits move it no further, and the next number is still its y.
TEST(HPGLImport, CoordinatesOfTwentyOrMoreDigitsSaturate) {
  const std::string nines(20, '9');
  const std::string more(40, '9');
  const std::string one = "1" + std::string(24, '0');
  const Moves far = MovesOf(("PD;PA" + nines + ",1016;").c_str());
  ASSERT_EQ(far.size(), 1u);
  EXPECT_GE(far[0][2], 1e12 / 1016.0);
  EXPECT_TRUE(std::isfinite(far[0][2]));
  EXPECT_EQ(far[0][3], 1.0);
  const struct {
    std::string text;
    double x;
  } cases[] = {
      {"PD;PA" + more + ",1016;", far[0][2]},
      {"PD;PA-" + nines + ",1016;", -far[0][2]},
  };
  for (const auto& c : cases) {
    const Moves moves = MovesOf(c.text.c_str());
    ASSERT_EQ(moves.size(), 1u) << c.text;
    EXPECT_EQ(moves[0][2], c.x) << c.text;
    EXPECT_EQ(moves[0][3], 1.0) << c.text;
  }
  const Moves big = MovesOf(("PD;PA" + one + ",1016;").c_str());
  ASSERT_EQ(big.size(), 1u);
  EXPECT_GE(big[0][2], 1e12 / 1016.0);
  EXPECT_EQ(big[0][3], 1.0);
}

// A line end is a separator: a point whose y stands on the next line keeps it,
// and a PU that ends a line lifts the pen.
TEST(HPGLImport, LineEndsSeparateTokens) {
  EXPECT_EQ(MovesOf("PU0,0;PD1016,\r\n1016;"), (Moves{{0, 0, 1, 1}}));
  EXPECT_EQ(MovesOf("PD1016,0\nPU\nPA2032,0\n"), (Moves{{0, 0, 1, 0}}));
}

class HPGLImportFile : public NativeFileFixture {};

TEST_F(HPGLImportFile, AnImportGivesLinesWithTheDrawingsCurrentProperties) {
  const QString path = Path(QStringLiteral("plot.plt"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("IN;SP2;PU0,0;PD1016,0,1016,1016;PU;\r\n");
  file.close();
  m_doc.GetLayerTable().SetCurrentLayer(3);
  const HPGLLineProperties properties{3, RGB(255, 0, 0), 2, 4};
  CDrawObjectArray objects;
  const FileResult result = ImportHPGLFile(path, properties, objects);
  ASSERT_TRUE(result);
  ASSERT_EQ(objects.GetSize(), 2);
  EXPECT_EQ(result.objects, 2);
  for (const auto& line : objects) {
    EXPECT_EQ(line->GetLayer(), 3);
    EXPECT_EQ(line->GetColor(), RGB(255, 0, 0)) << "a pen selection changes no colour";
    EXPECT_EQ(line->GetWidth(), 2);
    EXPECT_EQ(line->GetDrawLineType(), 4);
  }

  // Through the document's open: the file is known by its commands, and the
  // lines take the drawing's current properties.
  m_doc.SetCurrentColor(RGB(0, 0, 255));
  m_doc.SetCurrentWidth(3);
  ASSERT_TRUE(m_doc.OpenDrawingFile(path));
  ASSERT_EQ(m_doc.GetObjects().GetSize(), 2);
  EXPECT_EQ(m_doc.GetObjects().GetAt(0)->GetColor(), RGB(0, 0, 255));
  EXPECT_EQ(m_doc.GetObjects().GetAt(0)->GetWidth(), 3);
  EXPECT_EQ(m_doc.GetObjects().GetAt(0)->GetLayer(), 3);

  CDrawObjectArray none;
  EXPECT_FALSE(ImportHPGLFile(Path(QStringLiteral("missing.plt")), properties, none));
  EXPECT_EQ(none.GetSize(), 0);
}

}  // namespace hpgl_import_test
