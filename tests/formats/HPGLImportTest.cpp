// HPGL plot files read back as lines: the pen's moves in a table of texts,
// line ends inside commands, and the import into a drawing with its current
// properties.
#include "drawing/NativeDrawingSupport.h"
#include "formats/HPGLImport.h"

#include <QFile>

#include <gtest/gtest.h>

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
