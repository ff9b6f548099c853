// The text line entity and its layout: widths, spacing, blanks, justification,
// tabs and special characters in fonts written to a font folder and loaded on
// demand, font substitution, the glyph transform, extents, transforms,
// explosion, and the stored record (round trip in versions 3, 4 and 11 and
// the fix-ups on reading).
#include "entities/CTextLine.h"

#include "entities/CFontChar.h"
#include "config/Settings.h"
#include "config/TempSaver.h"
#include "display/CViewWorld.h"
#include "display/CWorldDC.h"
#include "entities/CFontCharTable.h"
#include "entities/CFontsList.h"
#include "entities/CLine.h"
#include "entities/CNativeFont.h"
#include "entities/DrawObjectArray.h"
#include "entities/DrawObjectContext.h"
#include "entities/DrawObjectTestSupport.h"
#include "entities/FontServices.h"
#include "entities/TrueTypeConverter.h"
#include "geometry/GeomConstants.h"
#include "platform/Exceptions.h"
#include "platform/RecordingDeviceContext.h"
#include "util/UtilServices.h"
#include "support/GeometryExpectations.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A character drawn as one stroke across its cell, from x = left to x = right.
std::unique_ptr<CFontChar> Stroke(double left, double right) {
  auto definition = std::make_unique<CFontChar>();
  definition->AddObject(std::make_unique<CLine>(CFPoint(left, 0.0), CFPoint(right, 1.0), 0, 0, 0, 0), true);
  return definition;
}

// A font file of strokes in the folder; texts load it on demand.
void WriteFont(const QString& folder, const QString& name, const std::vector<std::pair<int, double>>& widths,
               int codePage = 0) {
  auto font = std::make_unique<CNativeFont>(name);
  for (const auto& [code, width] : widths)
    font->SetChar(code, Stroke(code == 'C' ? 0.1 : 0.0, width));
  if (codePage != 0)
    font->GetChar('A')->SetCodePage(codePage);
  font->WriteFile(folder + name + QStringLiteral(".zqf"));
}

class CTextLineTest : public ::testing::Test {
protected:
  CTextLineTest() : m_scope(m_context) {
    const QString folder = m_folder.path() + QLatin1Char('/');
    // A 0.6, B 0.7, C from 0.1 to 0.6 (0.5 wide); no blank and no Z.
    WriteFont(folder, QStringLiteral("MAIN"), {{'A', 0.6}, {'B', 0.7}, {'C', 0.6}});
    WriteFont(folder, QStringLiteral("ROMAN"), {{'A', 0.9}, {0xB0, 0.3}});
    WriteFont(folder, QStringLiteral("OLDDOS"), {{'A', 0.6}, {0xF8, 0.4}}, 437);
    WriteFont(folder, QStringLiteral("NORDIC"), {{'A', 0.6}, {0xD8, 0.7}});  // its own letter 'Ø'
    m_fonts.GetFontsList().Load(folder);
    m_previousPrompt = SetPromptLineHandler([this](const QString& text) { m_prompts.append(text); });
  }
  ~CTextLineTest() override { SetPromptLineHandler(m_previousPrompt); }

  static std::unique_ptr<CTextLine> Text(const QString& text, const QString& font = QStringLiteral("MAIN")) {
    auto line = std::make_unique<CTextLine>(text, font, 0, 7, CFSize(1.0, 1.0), 0.0, CFPoint(0.0, 0.0));
    line->BuildGlyphs(nullptr, nullptr);
    return line;
  }

  static std::vector<CFPoint> GlyphPoints(const CTextLine& text) {
    std::vector<CFPoint> points;
    for (const TextGlyph& glyph : text.GetGlyphs())
      points.push_back(glyph.point);
    return points;
  }

  TestDrawObjectContext m_context;
  ScopedDrawObjectContext m_scope;
  QTemporaryDir m_folder;
  ScopedFontServices m_fonts;
  PromptLineFn m_previousPrompt;
  QStringList m_prompts;
};

// The default spacing is the single-precision 0.2 widened.
constexpr double kTextTol = 1e-6;

// Line ends may be carried one pixel further.
void ExpectNearPixel(const POINT& actual, const POINT& expected) {
  EXPECT_LE(std::abs(actual.x - expected.x), 1);
  EXPECT_LE(std::abs(actual.y - expected.y), 1);
}

}  // namespace

TEST_F(CTextLineTest, WidthsSpacingAndBlanks) {
  struct Case {
    const char* text;
    bool proportional;
    double length;
    std::vector<CFPoint> glyphs;
  };
  const Case cases[] = {
      // 0.6 + 0.2 + 0.7: no spacing after the last character.
      {"AB", true, 1.5, {{0, 0}, {0.8, 0}}},
      // C's box starts at 0.1: its origin stands 0.1 left of the pen.
      {"ACB", true, 2.2, {{0, 0}, {0.7, 0}, {1.5, 0}}},
      // The blank measures min(0.8, 0.5) but advances by 0.8 + 0.2.
      {"A B", true, 2.2, {{0, 0}, {0.8, 0}, {1.8, 0}}},
      // A character the font lacks counts 0.05 wide.
      {"AZB", true, 0.6 + 0.2 + 0.05 + 0.2 + 0.7, {{0, 0}, {0.8, 0}, {1.05, 0}}},
      // Fixed pitch: one character width each.
      {"ACB", false, 3.0, {{0, 0}, {1, 0}, {2, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto text = Text(QString());
    CTextSettings settings = text->GetSettings();
    settings.Proportional = c.proportional ? 1 : 0;
    settings.SpaceWidth = 0.8;
    text->SetSettings(settings);
    text->SetText(QString::fromLatin1(c.text));
    ASSERT_EQ(text->GetLineLengths().size(), 1u);
    EXPECT_NEAR(text->GetLineLengths()[0].length, c.length, kTextTol);
    ExpectNearPoints(GlyphPoints(*text), c.glyphs, kTextTol);
  }
}

TEST_F(CTextLineTest, JustificationPlacesEachLine) {
  // Line 0 "A" is 0.6 long, line 1 "BC" 0.7 + 0.2 + 0.5 = 1.4.
  struct Case {
    char justification;
    std::vector<CFPoint> glyphs;  // A, B, C
  };
  const Case cases[] = {
      {'L', {{0, 0}, {0, -1.5}, {0.8, -1.5}}},
      {'C', {{-0.3, 0}, {-0.7, -1.5}, {0.1, -1.5}}},
      {'R', {{-0.6, 0}, {-1.4, -1.5}, {-0.6, -1.5}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.justification);
    auto text = Text(QString());
    text->SetJustification(char(std::tolower(c.justification)));
    text->SetText(QStringLiteral("A\rBC"));
    ExpectNearPoints(GlyphPoints(*text), c.glyphs, kTextTol);
  }

  // Lines in the world: anchors scaled, turned and moved; the slant does not count.
  CTextLine text(QStringLiteral("A\rBC"), QStringLiteral("MAIN"), 0, 7, CFSize(2.0, 3.0), kPi / 2,
                 CFPoint(10.0, 20.0));
  text.SetJustification('R');
  QStringList lines;
  std::vector<CFPoint> anchors;
  text.GetLinesInWorld(lines, anchors);
  EXPECT_EQ(lines, QStringList({QStringLiteral("A"), QStringLiteral("BC")}));
  ExpectNearPoints(anchors, {{10, 20}, {14.5, 20}}, kTextTol);
  double length = 0.0;
  EXPECT_TRUE(text.GetLineLength(1, length));
  EXPECT_NEAR(length, 2.8, kTextTol);
  EXPECT_FALSE(text.GetLineLength(2, length));
}

TEST_F(CTextLineTest, TabsGoToColumnsOnlyForLeftText) {
  Settings& configuration = *GetSettingValues();
  CTemp::Saver<int> columns(&configuration.TabColumns);
  CTemp::Saver<int> width(&configuration.TabWidth);
  configuration.TabWidth = 8;
  struct Case {
    int columns;
    char justification;
    double bAt;  // where B stands, relative to A
  };
  const Case cases[] = {
      {1, 'L', 9.6},  // the next multiple of (1 + 0.2) x 8 after 0.8
      {0, 'L', 4.8},  // 0.8 + 4
      {1, 'R', 4.8},  // columns serve left-justified text only
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.columns * 10 + c.justification);
    configuration.TabColumns = c.columns;
    auto text = Text(QString());
    CTextSettings settings = text->GetSettings();
    settings.CharSpacing = 0.2;
    settings.Justification = c.justification;
    text->SetSettings(settings);
    text->SetText(QStringLiteral("A\tB"));
    const auto points = GlyphPoints(*text);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_NEAR(points[1].x - points[0].x, c.bAt, kTextTol);
    EXPECT_EQ(text->GetLineLengths().size(), 1u);
  }
  configuration.TabColumns = 1;
  auto text = Text(QString());
  EXPECT_NEAR(text->NextTabStop(1.0), 9.6, kTextTol);
  // A point on a stop goes on to the next one.
  EXPECT_NEAR(text->NextTabStop(text->NextTabStop(1.0)), 19.2, kTextTol);
}

TEST_F(CTextLineTest, SpecialCharactersUseTheFontOrTheBuiltInSet) {
  struct Case {
    const char* font;
    QChar sign;
    const char* name;
    double width;  // the special character adds its width without spacing
  };
  const Case cases[] = {
      {"MAIN", QChar(0xB0), "SPECIAL176", 0.3},   // degree: a ring of radius 0.15
      {"MAIN", QChar(0xB1), "SPECIAL177", 0.6},   // plus-minus
      {"MAIN", QChar(0x2300), "SPECIAL216", 0.9}, // diameter
      {"NORDIC", QChar(0x2300), "SPECIAL216", 0.9}, // the sign, though the font's 216 is the letter
      {"NORDIC", QChar(0xD8), "NORDIC216", 0.7},    // the letter
      {"ROMAN", QChar(0xB0), "ROMAN176", 0.3},    // the font's own degree sign
      {"OLDDOS", QChar(0xB0), "OLDDOS248", 0.4},  // a code page 437 font keeps it at 248
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto text = Text(QStringLiteral("A") + c.sign, QString::fromLatin1(c.font));
    ASSERT_EQ(text->GetGlyphs().size(), 2u);
    EXPECT_EQ(text->GetGlyphs()[1].name, QString::fromLatin1(c.name));
    const double a = text->GetGlyphs()[0].box.Width();
    EXPECT_NEAR(text->GetLineLengths()[0].length, a + 0.2 + c.width, 1e-6);
  }
  // The letter 'Ø' of a font without one is a letter still: an installed
  // face's, else the font's '?'; never the diameter sign.
  const auto letter = Text(QStringLiteral(u"A\u00D8"));
  ASSERT_EQ(letter->GetGlyphs().size(), 2u);
  const QString name = letter->GetGlyphs()[1].name;
  EXPECT_TRUE(name == QLatin1String("UNICODE216") || name == QLatin1String("MAIN063")) << name.toStdString();
  if (CTrueTypeConverter().SelectFaceFor(U'\u00D8')) {
    EXPECT_EQ(name, QLatin1String("UNICODE216"));
  }
}

// A character no byte of the font's code page holds is drawn from an
// installed face that has it, as one glyph of its own code (a surrogate pair
// one glyph too); one no face has is the font's '?'. The text's lines and its
// exploded characters keep the characters themselves.
TEST_F(CTextLineTest, CharactersPastTheCodePageAreDrawnFromAnInstalledFace) {
  if (!CTrueTypeConverter().SelectFaceFor(U'\u0416'))
    GTEST_SKIP() << "no installed TrueType face has Cyrillic";
  const QString typed = QStringLiteral(u"A\u0416\u20AC\U0010FFFD");
  auto text = Text(typed);
  const std::vector<TextGlyph>& glyphs = text->GetGlyphs();
  ASSERT_EQ(glyphs.size(), 4u);
  const struct {
    int code;
    const char* name;
  } expected[] = {{'A', "MAIN065"}, {0x416, "UNICODE1046"}, {0x80, "UNICODE8364"}, {0x10FFFD, "MAIN063"}};
  for (size_t i = 0; i < glyphs.size(); ++i) {
    EXPECT_EQ(glyphs[i].code, expected[i].code) << i;
    EXPECT_EQ(glyphs[i].name, QLatin1String(expected[i].name)) << i;
  }
  const CFontChar* cyrillic = GetFontCharTable().FindDefinition(QStringLiteral("UNICODE1046"));
  ASSERT_NE(cyrillic, nullptr);
  EXPECT_GT(cyrillic->GetObjectCount(), 0);
  // In the unit cell: about as high as a capital.
  EXPECT_NEAR(glyphs[1].box.Height(), 1.0, 0.1);
  EXPECT_GT(glyphs[2].point.x, glyphs[1].point.x + glyphs[1].box.Width() * 0.5)
      << "the next glyph follows it";
  QStringList lines;
  std::vector<CFPoint> anchors;
  text->GetLinesInWorld(lines, anchors);
  EXPECT_EQ(lines, QStringList{typed});
  CDrawObjectArray characters;
  text->Explode(characters);
  ASSERT_EQ(characters.GetSize(), 4);
  EXPECT_EQ(static_cast<const CTextLine&>(*characters[1]).GetText(), QStringLiteral(u"\u0416"));
  EXPECT_EQ(static_cast<const CTextLine&>(*characters[3]).GetText(), QStringLiteral(u"\U0010FFFD"))
      << "drawn as '?', still the character";
}

// A sign of the code page that the font has no character for (a dash and
// quotes in the stroke font) is drawn from an installed face, not left blank.
TEST_F(CTextLineTest, SignsOfTheCodePageTheFontLacksAreDrawnFromAnInstalledFace) {
  if (!CTrueTypeConverter().SelectFaceFor(U'\u00AB'))
    GTEST_SKIP() << "no installed TrueType face has quotes";
  const auto text = Text(QStringLiteral(u"A\u2014\u00AB\u00BB"));
  const std::vector<TextGlyph>& glyphs = text->GetGlyphs();
  ASSERT_EQ(glyphs.size(), 4u);
  const struct {
    unsigned char byte;
    const char* name;
  } signs[] = {{0x97, "UNICODE8212"}, {0xAB, "UNICODE171"}, {0xBB, "UNICODE187"}};
  for (size_t i = 0; i < std::size(signs); ++i) {
    SCOPED_TRACE(signs[i].name);
    ASSERT_EQ(GetFontCharTable().FindDefinition(CNativeFont::CharDefinitionName(QStringLiteral("MAIN"), signs[i].byte)),
              nullptr)
        << "the stroke font has this sign now: pick another";
    EXPECT_EQ(glyphs[i + 1].name, QLatin1String(signs[i].name));
    EXPECT_GT(glyphs[i + 1].box.Width(), 0.1);
  }
}

TEST_F(CTextLineTest, MissingFontsAreSubstitutedAndReported) {
  Settings& configuration = *GetSettingValues();
  CTemp::Saver<QString> substitute(&configuration.SubstituteFont);
  EXPECT_FALSE(GetFontCharTable().IsFontLoaded(QStringLiteral("MAIN")));

  configuration.SubstituteFont = QStringLiteral("GONE");
  auto missing = Text(QStringLiteral("AB"), QStringLiteral("Nope"));
  EXPECT_TRUE(missing->HasFallbackFont());
  EXPECT_EQ(missing->GetEffectiveFontName(), QStringLiteral("MAIN"));
  EXPECT_EQ(missing->GetGlyphs()[0].name, QStringLiteral("MAIN065"));
  EXPECT_TRUE(GetFontCharTable().IsFontLoaded(QStringLiteral("MAIN")));
  EXPECT_NEAR(missing->GetLineLengths()[0].length, 1.5, kTextTol);
  EXPECT_EQ(m_prompts,
            QStringList(QStringLiteral("[!!! Could not find NOPE on disk -- Substituting with MAIN -- "
                                       "Hint: Convert fonts with CT command !!!]")));
  // The record keeps the name it was given.
  EXPECT_EQ(missing->GetFontName(), QStringLiteral("Nope"));

  configuration.SubstituteFont = QStringLiteral("roman");
  EXPECT_EQ(Text(QStringLiteral("A"), QStringLiteral("Nope"))->GetGlyphs()[0].name,
            QStringLiteral("roman065"));
  EXPECT_EQ(FindSubstituteFont(QStringLiteral("OLDDOS")), QStringLiteral("OLDDOS"));
  EXPECT_EQ(FindSubstituteFont(QStringLiteral("GONE")), QStringLiteral("MAIN"));

  // A font listed in another case loads under the listed file.
  auto lower = Text(QStringLiteral("A"), QStringLiteral("roman"));
  EXPECT_FALSE(lower->HasFallbackFont());
  EXPECT_NEAR(lower->GetLineLengths()[0].length, 0.9, kTextTol);
}

TEST_F(CTextLineTest, GlyphTransformSlantsScalesTurnsAndMoves) {
  CTextLine text(QStringLiteral("A"), QStringLiteral("MAIN"), 0, 7, CFSize(2.0, 3.0), kPi / 2,
                 CFPoint(5.0, 1.0));
  CTextSettings settings = text.GetSettings();
  settings.Slant = 1.0;  // applied as pi/4
  text.SetSettings(settings);
  TextGlyph glyph;
  glyph.point = CFPoint(0.0, -1.5);
  CFPoint p;
  // One character height above the glyph's baseline leans one width right.
  TransformPoint(p, CFPoint(0.0, -0.5), text.GetGlyphTransform(GetIdentityMatrix(), &glyph));
  EXPECT_NEAR(p.x, 5.0 - 3.0 * -0.5, kTextTol);
  EXPECT_NEAR(p.y, 1.0 + 2.0 * 1.0, kTextTol);
  // Without a glyph (lines, boxes) there is no slant.
  TransformPoint(p, CFPoint(0.0, -0.5), text.GetGlyphTransform(GetIdentityMatrix()));
  EXPECT_NEAR(p.x, 6.5, kTextTol);
  EXPECT_NEAR(p.y, 1.0, kTextTol);
}

TEST_F(CTextLineTest, Extents) {
  // No visible character: the square of the height at 45 degrees, whatever the angle.
  for (const double angle : {0.0, 1.0}) {
    CTextLine empty(QString(), QStringLiteral("MAIN"), 0, 7, CFSize(1.0, 2.0), angle, CFPoint(0.0, 0.0));
    CFRect box;
    empty.GetExtents(box);
    EXPECT_NEAR(box.left, 0.0, kTextTol);
    EXPECT_NEAR(box.bottom, 0.0, kTextTol);
    EXPECT_NEAR(box.right, std::sqrt(2.0), kTextTol);
    EXPECT_NEAR(box.top, std::sqrt(2.0), kTextTol);
  }
  CTextLine text(QStringLiteral("AB"), QStringLiteral("MAIN"), 0, 7, CFSize(2.0, 3.0), 0.0,
                 CFPoint(1.0, 1.0));
  CFRect box;
  text.GetExtents(box);
  EXPECT_NEAR(box.left, 1.0, kTextTol);
  EXPECT_NEAR(box.right, 1.0 + 1.5 * 2.0, kTextTol);
  EXPECT_NEAR(box.top, 4.0, kTextTol);
  // Full cells reach from the baseline to the cell top.
  CTextLine low(QStringLiteral("AB"), QStringLiteral("MAIN"), 0, 7, CFSize(1.0, 1.0), 0.0, CFPoint(0.0, 0.0));
  const CFRect cells = low.GetCellExtentsXf(GetIdentityMatrix(), true);
  EXPECT_NEAR(cells.right, 1.5, kTextTol);
  EXPECT_NEAR(cells.top, 1.0, kTextTol);
  // A pure move keeps the cached extents valid and moved.
  CFTransform move;
  move.TranslateXY(10.0, 0.0);
  text.Transform(move);
  CFRect moved;
  ASSERT_TRUE(text.GetCachedExtents(moved, GetIdentityMatrix()));
  EXPECT_NEAR(moved.left, 11.0, kTextTol);
  // A text whose insertion point is not a number is marked invalid.
  CTextLine bad(QStringLiteral("A"), QStringLiteral("MAIN"), 0, 7, CFSize(1.0, 1.0), 0.0, CFPoint(NAN, 0.0));
  bad.GetExtents(box);
  EXPECT_EQ(bad.GetEraseState(), -2);
}

TEST_F(CTextLineTest, MirroringTurnsTheAngleAndTheWidth) {
  CTextLine text(QStringLiteral("A"), QStringLiteral("MAIN"), 0, 7, CFSize(1.0, 2.0), 0.5, CFPoint(3.0, 1.0));
  CFTransform mirror;
  mirror.Scale(-1.0, 1.0);
  text.Transform(mirror);
  EXPECT_NEAR(text.GetAngle(), 2 * kPi - 0.5, kTextTol);
  EXPECT_NEAR(text.GetTextSize().cx, -1.0, kTextTol);
  EXPECT_NEAR(text.GetTextSize().cy, 2.0, kTextTol);
  CFPoint insertion = text.Vertex(0);
  EXPECT_NEAR(insertion.x, -3.0, kTextTol);

  CFTransform turn;
  turn.Rotate(kPi / 2);
  turn.Scale(2.0, 2.0);
  CTextLine other(QStringLiteral("A"), QStringLiteral("MAIN"), 0, 7, CFSize(1.0, 2.0), 0.5,
                  CFPoint(1.0, 0.0));
  other.Transform(turn);
  EXPECT_NEAR(other.GetAngle(), 0.5 + kPi / 2, kTextTol);
  EXPECT_NEAR(other.GetTextSize().cy, 4.0, kTextTol);
  insertion = other.Vertex(0);
  EXPECT_NEAR(insertion.y, 2.0, kTextTol);
}

TEST_F(CTextLineTest, ExplodesLinesThenCharacters) {
  CTextLine text(QStringLiteral("A\rBC"), QStringLiteral("MAIN"), 3, 7, CFSize(2.0, 2.0), 0.0,
                 CFPoint(10.0, 0.0));
  CDrawObjectArray lines;
  text.Explode(lines);
  ASSERT_EQ(lines.GetSize(), 2);
  auto* second = dynamic_cast<CTextLine*>(lines[1]);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->GetText(), QStringLiteral("BC"));
  EXPECT_NEAR(second->GetTextSize().cy, 2.0, kTextTol);
  CFPoint at = second->Vertex(0);
  EXPECT_NEAR(at.y, -3.0, kTextTol);
  EXPECT_EQ(second->GetLayer(), 3);

  // One line of characters: one text each, landing on its glyph.
  CDrawObjectArray characters;
  second->Explode(characters);
  ASSERT_EQ(characters.GetSize(), 2);
  CFRect whole;
  second->GetExtents(whole);
  CFRect c;
  characters[1]->GetExtents(c);
  EXPECT_NEAR(c.right, whole.right, 1e-9);
  EXPECT_EQ(dynamic_cast<CTextLine*>(characters[1])->GetText(), QStringLiteral("C"));

  // Down to characters in one call.
  CDrawObjectArray all;
  text.ExplodeToCharacters(all);
  QStringList texts;
  for (const auto& piece : all)
    texts.append(dynamic_cast<CTextLine&>(*piece).GetText());
  EXPECT_EQ(texts, QStringList({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));

  // One character: the strokes of its definition.
  CDrawObjectArray strokes;
  characters[0]->Explode(strokes);
  ASSERT_EQ(strokes.GetSize(), 1);
  EXPECT_EQ(strokes[0]->GetTypeCode(), 2);
  CFRect stroke;
  strokes[0]->GetExtents(stroke);
  CFRect b;
  characters[0]->GetExtents(b);
  EXPECT_NEAR(stroke.left, b.left, 1e-9);
  EXPECT_NEAR(stroke.top, b.top, 1e-9);
}

TEST_F(CTextLineTest, RecordRoundTripThroughTheFactory) {
  CTextLine source(QStringLiteral("Hi \xB1 there\rsecond"), QStringLiteral("ROMAN"), 3, 12, CFSize(0.5, 1.25),
                   0.75, CFPoint(4.0, -2.0));
  CTextSettings settings = source.GetSettings();
  settings.Justification = 'C';
  settings.WordWrap = 1;
  settings.WrapBox = CFRect(0, 0, 8, 2);
  settings.BlotOut = 1;
  settings.BlotOutColor = 5;
  settings.Spare2 = 9;
  source.SetSettings(settings);
  CFRect extents;
  source.GetExtents(extents);

  for (const int version : {3, 4, 11}) {
    SCOPED_TRACE(version);
    const std::unique_ptr<CDrawObject> clone = source.Clone();
    CTextLine& copy = dynamic_cast<CTextLine&>(*clone);
    const QByteArray bytes = RecordOf(copy, version);
    // Versions below 9 know no word wrap: it is cleared in the object too.
    EXPECT_EQ(copy.GetSettings().WordWrap, version < 9 ? 0 : 1);
    std::unique_ptr<CDrawObject> read = CreateDrawObject(17);
    auto* text = dynamic_cast<CTextLine*>(read.get());
    ASSERT_NE(text, nullptr);
    read->SetFileVersion(version);
    LoadBytes(bytes, [&](CArchive& ar) { read->Serialize(ar); });
    EXPECT_EQ(text->GetText(), source.GetText());
    EXPECT_EQ(text->GetSettings().ToRaw(), copy.GetSettings().ToRaw());
    EXPECT_EQ(text->GetLayer(), 3);
    EXPECT_EQ(text->GetColorIndex(), 12);
    // The stored box gives extents before any font is loaded.
    CFRect cached;
    ASSERT_TRUE(text->GetCachedExtents(cached, GetIdentityMatrix()));
    EXPECT_EQ(cached, extents);
    EXPECT_EQ(RecordOf(*read, version), bytes);
  }
}

TEST_F(CTextLineTest, ReadingRepairsKnownBadValues) {
  struct Case {
    const char* what;
    void (*damage)(CTextSettings&);
    void (*check)(const CTextLine&);
  };
  const Case cases[] = {
      {"zero width", [](CTextSettings& s) { s.CharSize = CFSize(0.0, 2.5); },
       [](const CTextLine& t) { EXPECT_EQ(t.GetTextSize(), CFSize(2.5, 2.5)); }},
      {"empty font", [](CTextSettings& s) { s.SetFontName(QString()); },
       [](const CTextLine& t) { EXPECT_EQ(t.GetFontName(), QStringLiteral("MAIN")); }},
      {"aspect", [](CTextSettings& s) { s.Aspect = -5000.0; },
       [](const CTextLine& t) { EXPECT_EQ(t.GetSettings().Aspect, 1.0); }},
      {"blot-out", [](CTextSettings& s) { s.BlotOut = 7, s.BlotOutColor = 3; },
       [](const CTextLine& t) {
         EXPECT_EQ(t.GetBlotOut(), 0);
         EXPECT_EQ(t.GetBlotOutColor(), -1);
       }},
      {"colour from the record", [](CTextSettings& s) { s.ColorIndex = 30; },
       [](const CTextLine& t) { EXPECT_EQ(const_cast<CTextLine&>(t).GetColorIndex(), 30); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CTextLine source(QStringLiteral("A"), QStringLiteral("MAIN"), 0, 7, CFSize(1.0, 1.0), 0.0, CFPoint(0, 0));
    source.SetFileVersion(11);
    CTextSettings damaged = source.GetSettings();
    c.damage(damaged);
    const QByteArray bytes = StoreBytes([&](CArchive& ar) {
      source.CDrawObject::Serialize(ar);
      ar << source.GetText();
      damaged.Write(ar);
    });
    CTextLine read;
    read.SetFileVersion(11);
    LoadBytes(bytes, [&](CArchive& ar) { read.Serialize(ar); });
    c.check(read);
  }
}

TEST_F(CTextLineTest, MirroredTextStaysReadable) {
  Settings& configuration = *GetSettingValues();
  CTemp::Saver<int> trueMirror(&configuration.TextMirrorTrueMirror);
  CTemp::Saver<int> retain(&configuration.TextMirrorRetainJustification);
  configuration.TextMirrorTrueMirror = 0;
  // About the vertical line x = 5: "AB" (1.5 long) from 0 reads from 8.5 to 10,
  // either kept left-justified at 8.5 or turned right-justified at 10.
  CFTransform aboutVertical;
  aboutVertical.Scale(-1.0, 1.0);
  aboutVertical.TranslateXY(10.0, 0.0);
  struct Case {
    int retainJustification;
    char justification;
    CFPoint insertion;
  };
  for (const Case& c : {Case{1, 'L', {8.5, 0.0}}, Case{0, 'R', {10.0, 0.0}}}) {
    SCOPED_TRACE(c.retainJustification);
    configuration.TextMirrorRetainJustification = c.retainJustification;
    auto text = Text(QStringLiteral("AB"));
    text->Mirror(CFPoint(5, 0), CFPoint(5, 10), aboutVertical);
    EXPECT_NEAR(text->GetAngle(), 0.0, kTextTol);
    EXPECT_EQ(text->GetSettings().Justification, c.justification);
    CFPoint at = text->Vertex(0);
    EXPECT_NEAR(at.x, c.insertion.x, kTextTol);
    EXPECT_NEAR(at.y, c.insertion.y, kTextTol);
    CFRect box;
    text->GetExtents(box);
    EXPECT_NEAR(box.left, 8.5, kTextTol);
    EXPECT_NEAR(box.right, 10.0, kTextTol);
  }
  // About a horizontal line the text drops below it, still upright.
  configuration.TextMirrorRetainJustification = 0;
  CFTransform aboutHorizontal;
  aboutHorizontal.Scale(1.0, -1.0);
  auto text = Text(QStringLiteral("AB"));
  text->Mirror(CFPoint(0, 0), CFPoint(10, 0), aboutHorizontal);
  CFRect box;
  text->GetExtents(box);
  EXPECT_NEAR(text->GetAngle(), 0.0, kTextTol);
  EXPECT_EQ(text->GetSettings().Justification, 'L');
  EXPECT_NEAR(box.top, 0.0, kTextTol);
  EXPECT_NEAR(box.bottom, -1.0, kTextTol);
  EXPECT_NEAR(box.left, 0.0, kTextTol);
}

TEST_F(CTextLineTest, DrawsGlyphStrokesOrFastBaselines) {
  Settings& configuration = *GetSettingValues();
  CTemp::Saver<int> fast(&configuration.FastText);
  CTemp::Saver<double> threshold(&configuration.FastTextThreshold);
  CTemp::Saver<int> byLayer(&configuration.GlobalByLayer);
  configuration.FastText = 0;
  configuration.FastTextThreshold = 0.0;
  // The font's strokes must not ask the layers of the document they were read with.
  configuration.GlobalByLayer = 1;
  struct Screen {
    Screen() {
      view.SetMargin(0);
      view.SetDeviceRect(RECT{0, 0, 1000, 1000});
      view.SetWorldRect(CFRect(0, 0, 1000, 1000));
    }
    RecordingDeviceContext output{RECT{0, 0, 1000, 1000}};
    CViewWorld view;
    CWorldDC dc{output, view};
  };
  CTextLine text(QStringLiteral("AB\rA"), QStringLiteral("MAIN"), 0, 7, CFSize(20.0, 20.0), 0.0,
                 CFPoint(100.0, 500.0));
  {
    Screen screen;
    text.DrawIt(&screen.dc, CFTransform(), 0, 0);
    // One stroke per character, each across its cell.
    const auto lines = screen.output.Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1].from, screen.dc.WorldToDevice(CFPoint(116.0, 500.0)));
    ExpectNearPixel(lines[1].to, screen.dc.WorldToDevice(CFPoint(130.0, 520.0)));
    EXPECT_EQ(lines[2].from, screen.dc.WorldToDevice(CFPoint(100.0, 470.0)));
  }
  {
    // Box text: a frame half a character away from the glyphs between the
    // markers, and a divider at each inner marker.
    Screen screen;
    CTextLine boxed(QStringLiteral("|AB|"), QStringLiteral("MAIN"), 0, 7, CFSize(20.0, 20.0), 0.0,
                    CFPoint(100.0, 500.0));
    boxed.DrawIt(&screen.dc, CFTransform(), 0, 0);
    const auto lines = screen.output.Lines();
    ASSERT_EQ(lines.size(), 2u + 4u);
    // A stands at 0.25, B ends at 1.75: the frame runs from -0.25 to 2.25.
    EXPECT_EQ(lines[2].from, screen.dc.WorldToDevice(CFPoint(95.0, 490.0)));
    ExpectNearPixel(lines[2].to, screen.dc.WorldToDevice(CFPoint(145.0, 490.0)));
    screen.output.Clear();
    CTextLine divided(QStringLiteral("|A|B|"), QStringLiteral("MAIN"), 0, 7, CFSize(20.0, 20.0), 0.0,
                      CFPoint(100.0, 500.0));
    divided.DrawIt(&screen.dc, CFTransform(), 0, 0);
    EXPECT_EQ(screen.output.Lines().size(), 2u + 4u + 1u);
  }
  {
    // Below the fast-text threshold each line is one baseline stroke.
    configuration.FastTextThreshold = 1e9;
    Screen screen;
    text.DrawIt(&screen.dc, CFTransform(), 0, 0);
    const auto lines = screen.output.Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].from, screen.dc.WorldToDevice(CFPoint(100.0, 500.0)));
    ExpectNearPixel(lines[0].to, screen.dc.WorldToDevice(CFPoint(130.0, 500.0)));
    ExpectNearPixel(lines[1].to, screen.dc.WorldToDevice(CFPoint(112.0, 470.0)));
  }
}

// A font conversion empties the font table; texts drawn before, in their
// own font or on the substitute, load theirs again at their next drawing.
TEST_F(CTextLineTest, TextsLoadTheirFontAgainAfterTheTableWasEmptied) {
  Settings& configuration = *GetSettingValues();
  CTemp::Saver<int> fast(&configuration.FastText);
  CTemp::Saver<double> threshold(&configuration.FastTextThreshold);
  CTemp::Saver<int> byLayer(&configuration.GlobalByLayer);
  configuration.FastText = 0;
  configuration.FastTextThreshold = 0.0;
  configuration.GlobalByLayer = 1;
  const auto strokes = [](CTextLine& text) {
    RecordingDeviceContext output{RECT{0, 0, 1000, 1000}};
    CViewWorld view;
    view.SetMargin(0);
    view.SetDeviceRect(RECT{0, 0, 1000, 1000});
    view.SetWorldRect(CFRect(0, 0, 1000, 1000));
    CWorldDC dc{output, view};
    text.DrawIt(&dc, CFTransform(), 0, 0);
    return output.Lines().size();
  };
  for (const char* font : {"MAIN", "Nope"}) {
    SCOPED_TRACE(font);
    CTextLine text(QStringLiteral("AB"), QString::fromLatin1(font), 0, 7, CFSize(20.0, 20.0), 0.0,
                   CFPoint(100.0, 500.0));
    ASSERT_EQ(strokes(text), 2u);
    GetFontCharTable().RemoveAllFonts();
    EXPECT_EQ(strokes(text), 2u);
    EXPECT_TRUE(GetFontCharTable().IsFontLoaded(QStringLiteral("MAIN")));
  }
}

TEST_F(CTextLineTest, PlacesAlongSegmentsAndSplitsParagraphs) {
  struct Case {
    CFPoint p, q;
    char justification;
    double angle;
    CFPoint insertion;
  };
  const Case cases[] = {
      {{0, 0}, {10, 10}, 'l', kPi / 4, {0, 0}},
      {{10, 0}, {0, 0}, 'L', 0.0, {0, 0}},  // leftwards: turned to read upright
      {{10, 0}, {0, 0}, 'R', 0.0, {10, 0}},
      {{0, 0}, {0, -10}, 'C', kPi / 2, {0, -5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.justification);
    auto text = Text(QStringLiteral("AB"));
    EXPECT_NEAR(text->PlaceAlongSegment(c.p, c.q, c.justification, false), c.angle, kTextTol);
    EXPECT_NEAR(text->GetAngle(), c.angle, kTextTol);
    EXPECT_EQ(text->GetSettings().Justification, char(std::toupper(c.justification)));
    CFPoint at = text->Vertex(0);
    EXPECT_NEAR(at.x, c.insertion.x, kTextTol);
    EXPECT_NEAR(at.y, c.insertion.y, kTextTol);
  }

  CTextLine text(QStringLiteral("A\rB\r\rC"), QStringLiteral("MAIN"), 0, 7, CFSize(2.0, 2.0), 0.0,
                 CFPoint(1, 1));
  CDrawObjectArray paragraphs;
  text.SplitIntoLines(paragraphs, 2);
  ASSERT_EQ(paragraphs.GetSize(), 2);
  EXPECT_EQ(dynamic_cast<CTextLine*>(paragraphs[0])->GetText(), QStringLiteral("A\rB"));
  EXPECT_EQ(dynamic_cast<CTextLine*>(paragraphs[1])->GetText(), QStringLiteral("C"));
  CFPoint at = paragraphs[1]->Vertex(0);
  EXPECT_NEAR(at.y, 1.0 - 3 * 1.5 * 2.0, kTextTol);
  CDrawObjectArray lines;
  text.SplitIntoLines(lines, 0);
  EXPECT_EQ(lines.GetSize(), 4);
}

TEST_F(CTextLineTest, HitTestsUseTheGlyphBoxes) {
  auto text = Text(QStringLiteral("AB"));  // A covers 0..0.6, B 0.8..1.5, both 0..1 high
  struct Case {
    CFPoint p;
    double distance;
  };
  const Case cases[] = {
      {{0.3, 0.5}, 0.0},   // inside A's box
      {{0.7, 0.5}, 0.1},   // between the two boxes
      {{0.0, -2.0}, 2.0},  // below the insertion point
      {{3.5, 1.0}, 2.0},   // right of B
  };
  for (const Case& c : cases) {
    CFPoint nearest;
    EXPECT_NEAR(text->DistanceToPoint(c.p, nearest), c.distance, kTextTol) << c.p.x << "," << c.p.y;
  }
  EXPECT_TRUE(text->ContainsPoint(CFPoint(1.55, 0.5)));  // the extents grown by 0.1
  EXPECT_FALSE(text->ContainsPoint(CFPoint(1.7, 0.5)));
  EXPECT_TRUE(text->CrossesRect(GetIdentityMatrix(), CFRect(1.0, 0.5, 3.0, 3.0), 0));
  EXPECT_FALSE(text->CrossesRect(GetIdentityMatrix(), CFRect(5.0, 5.0, 6.0, 6.0), 0));
  EXPECT_TRUE(text->AnyVertexInRect(CFRect(-1.0, -1.0, 0.5, 0.5)));
  text->MarkErased(-1);
  EXPECT_FALSE(text->AnyVertexInRect(CFRect(-1.0, -1.0, 0.5, 0.5)));

  // Turning to right justification keeps the text where it was.
  auto kept = Text(QStringLiteral("AB"));
  kept->SetJustificationKeepEnd('r');
  CFPoint at = kept->Vertex(0);
  EXPECT_NEAR(at.x, 1.5, kTextTol);
  EXPECT_NEAR(kept->GetGlyphs()[0].point.x, -1.5, kTextTol);
}

// The shipped MAIN, copied into an empty font folder as on a first run.
TEST(TextLineInShippedMain, WidthsJustificationTabsAndSpecials) {
  TestDrawObjectContext context;
  ScopedDrawObjectContext scope(context);
  QTemporaryDir folder;
  ScopedFontServices fonts;
  fonts.GetFontsList().Load(folder.path());
  ASSERT_TRUE(fonts.GetFontsList().Contains(QStringLiteral("MAIN")));
  Settings& configuration = *GetSettingValues();
  CTemp::Saver<int> columns(&configuration.TabColumns);
  CTemp::Saver<int> tabWidth(&configuration.TabWidth);
  configuration.TabColumns = 1;
  configuration.TabWidth = 4;

  const auto boxOf = [](const TextGlyph& glyph) {
    return CFRect(glyph.point.x + glyph.box.left, glyph.point.y + glyph.box.bottom,
                  glyph.point.x + glyph.box.right, glyph.point.y + glyph.box.top);
  };
  CTextLine text(QStringLiteral("HE"), QStringLiteral("MAIN"), 0, 7, CFSize(1.0, 1.0), 0.0, CFPoint(0, 0));
  text.BuildGlyphs(nullptr, nullptr);
  ASSERT_EQ(text.GetGlyphs().size(), 2u);
  const CFRect h = boxOf(text.GetGlyphs()[0]);
  const CFRect e = boxOf(text.GetGlyphs()[1]);
  // Real characters of about a cell's height, each wider than the stand-in
  // width of a missing one, set apart by the spacing.
  for (const CFRect& box : {h, e}) {
    EXPECT_GT(box.Width(), 0.05);
    EXPECT_GT(box.Height(), 0.5);
    EXPECT_LT(box.Height(), 1.5);
  }
  EXPECT_NEAR(h.left, 0.0, 1e-9);
  EXPECT_NEAR(e.left - h.right, 0.2, 1e-6);
  EXPECT_NEAR(text.GetLineLengths()[0].length, e.right, 1e-6);

  // Right-justified: the last character ends on the insertion point.
  text.SetJustification('R');
  text.BuildGlyphs(nullptr, nullptr);
  EXPECT_NEAR(boxOf(text.GetGlyphs()[1]).right, 0.0, 1e-6);

  // A tab goes to the column of (1 + 0.2) x 4 = 4.8.
  text.SetJustification('L');
  text.SetText(QStringLiteral("H\tE"));
  EXPECT_NEAR(boxOf(text.GetGlyphs()[1]).left, 4.8, 1e-6);

  // The degree sign: the font's own or the built-in one, never nothing.
  text.SetText(QStringLiteral("1") + QChar(0xB0));
  ASSERT_EQ(text.GetGlyphs().size(), 2u);
  const QString degree = text.GetGlyphs()[1].name;
  EXPECT_TRUE(degree == QStringLiteral("MAIN176") || degree == QStringLiteral("SPECIAL176"))
      << qPrintable(degree);
  EXPECT_GT(text.GetGlyphs()[1].box.Width(), 0.0);
  EXPECT_GT(text.GetGlyphs()[1].box.bottom, 0.3);  // a raised sign
}

TEST_F(CTextLineTest, TruncatedRecordsAreRefused) {
  CTextLine source(QStringLiteral("AB\rC"), QStringLiteral("MAIN"), 0, 7, CFSize(1.0, 2.0), 0.5,
                   CFPoint(1, 2));
  const QByteArray bytes = RecordOf(source, 11);
  for (qsizetype cut = 0; cut < bytes.size(); cut += 5) {
    CTextLine read;
    read.SetFileVersion(11);
    EXPECT_THROW(LoadBytes(bytes.left(cut), [&](CArchive& ar) { read.Serialize(ar); }), CException) << cut;
  }
}
