// The extents of a text line measured without a kept layout, against the
// images of the built glyphs' strokes, in the shipped fonts at several sizes,
// angles, slants, justifications and outer transforms; and measured from a
// table of its characters, against the layout.
#include "entities/CTextLine.h"

#include "entities/CFontChar.h"
#include "entities/CFontCharTable.h"
#include "entities/CFontsList.h"
#include "entities/CLine.h"
#include "entities/CNativeFont.h"
#include "entities/DrawObjectContext.h"
#include "entities/FontServices.h"
#include "entities/TextMeasureTable.h"
#include "geometry/GeomConstants.h"
#include "support/GeometryExpectations.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>

namespace {

// The union of every stroke of every built glyph under its own transform, and
// t: what the text covers, found the long way.
CFRect StrokeExtents(CTextLine& text, const CFTransform& t) {
  text.BuildGlyphs(nullptr, nullptr);
  CFRect box;
  bool any = false;
  for (const TextGlyph& glyph : text.GetGlyphs()) {
    CFontChar* definition = glyph.marker ? nullptr : GetFontCharTable().FindDefinition(glyph.name);
    if (definition == nullptr)
      continue;
    CFTransform placement;
    placement.Translate(glyph.point);
    const CFTransform xf = MultiplyTransforms(placement, text.GetGlyphTransform(t, &glyph));
    for (const auto& member : definition->Members()) {
      CFRect part;
      member->GetExtentsXf(part, xf);
      if (part.IsEmpty() && !part.hasPoints)
        continue;
      if (!any)
        box = part;
      else
        box.UnionRect(part);
      box.hasPoints = true;
      any = true;
    }
  }
  return box;
}

std::unique_ptr<CTextLine> MakeText(const QString& text, const QString& font, const CFSize& size, double angle,
                                    char justification, double slant) {
  auto line = std::make_unique<CTextLine>(text, font, 0, 7, size, angle, CFPoint(1234.5, -678.25));
  CTextSettings settings = line->GetSettings();
  settings.Slant = slant;
  line->SetSettings(settings);
  line->SetJustification(justification);
  return line;
}

struct FontScope {
  FontScope() : scope(context) { fonts.GetFontsList().Load(folder.path()); }
  TestDrawObjectContext context;
  ScopedDrawObjectContext scope;
  QTemporaryDir folder;
  ScopedFontServices fonts;
};

}  // namespace

TEST(TextLineExtents, MeasuredWithoutALayoutAsTheGlyphStrokesCover) {
  FontScope scope;
  const QString fonts[] = {QStringLiteral("MAIN"), QStringLiteral("ARIAL"), QStringLiteral("TEXT"),
                           QStringLiteral("ARCHITEK"), QStringLiteral("ENGINEER")};
  const QString texts[] = {
      QStringLiteral("1047"),
      QStringLiteral("SHOT 17"),
      QStringLiteral("gjpqy Wm"),                                       // descenders, wide letters
      QStringLiteral("N45") + QChar(0xB0) + QStringLiteral("30'15\"E"),  // degree sign
      QChar(0xB1) + QStringLiteral("0.02 ") + QChar(0x2300) + QStringLiteral("6"),  // diameter sign
      QStringLiteral("EL\t101.25"),           // a tab
      QStringLiteral("AB\rcde\r12"),          // lines of their own justification offsets
      QStringLiteral("|BOX| text\r"),         // box markers and a trailing break
      QStringLiteral("  .") + QChar(0xE9),    // blanks and an accented letter
  };
  struct Placement {
    CFSize size;
    double angle;
    char justification;
    double slant;
  };
  const Placement placements[] = {
      {CFSize(1.0, 1.0), 0.0, 'L', 0.0},
      {CFSize(0.08, 0.08), 0.0, 'R', 0.0},
      {CFSize(2.5, 1.25), 0.0, 'C', 0.25},
      {CFSize(0.08, 0.08), kPi / 4, 'L', 0.0},
      {CFSize(1.0, 1.0), 2 * kPi - kPi / 4, 'R', 0.4},
      {CFSize(3.0, 2.0), 2.0, 'C', 0.0},
  };
  CFTransform turned;
  turned.Scale(2.0, 2.0);
  turned.Rotate(0.3);
  turned.TranslateXY(-50.0, 20.0);
  const CFTransform* outers[] = {&GetIdentityMatrix(), &turned};

  for (const QString& font : fonts) {
    ASSERT_TRUE(GetFontsList().Contains(font)) << qPrintable(font);
    for (const QString& text : texts) {
      for (const Placement& p : placements) {
        for (const CFTransform* outer : outers) {
          SCOPED_TRACE(QStringLiteral("%1 \"%2\" size %3x%4 angle %5 %6 slant %7 %8")
                           .arg(font, text)
                           .arg(p.size.cx)
                           .arg(p.size.cy)
                           .arg(p.angle)
                           .arg(QChar::fromLatin1(p.justification))
                           .arg(p.slant)
                           .arg(outer->IsIdentity() ? QStringLiteral("plain") : QStringLiteral("turned"))
                           .toStdString());
          auto reference = MakeText(text, font, p.size, p.angle, p.justification, p.slant);
          const CFRect expected = StrokeExtents(*reference, *outer);
          ASSERT_FALSE(expected.IsEmpty());
          const double tol = 1e-9 * (1.0 + std::abs(expected.left) + std::abs(expected.top));

          auto measured = MakeText(text, font, p.size, p.angle, p.justification, p.slant);
          CFRect box;
          measured->GetExtentsXf(box, *outer);
          ExpectNearRect(box, expected, tol);
          // Measuring keeps no layout, so a drawing of many labels holds none.
          EXPECT_FALSE(measured->HasGlyphs());
          // Built glyphs answer the same.
          measured->BuildGlyphs(nullptr, nullptr);
          measured->InvalidateExtents();
          measured->GetExtentsXf(box, *outer);
          ExpectNearRect(box, expected, tol);
        }
      }
    }
  }
}

// A font loaded again under the same name is measured anew, never with the
// boxes of the characters it replaced.
TEST(TextLineExtents, FollowAFontLoadedAgain) {
  FontScope scope;
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("THIN.zqf"));
  const auto writeFont = [&](double width) {
    auto font = std::make_unique<CNativeFont>(QStringLiteral("THIN"));
    auto definition = std::make_unique<CFontChar>();
    definition->AddObject(std::make_unique<CLine>(CFPoint(0.0, 0.0), CFPoint(width, 1.0), 0, 0, 0, 0), true);
    font->SetChar('A', std::move(definition));
    font->WriteFile(path);
  };
  GetFontsList().ScanFolder(folder.path());
  for (const double width : {0.6, 0.9}) {
    SCOPED_TRACE(width);
    writeFont(width);
    GetFontCharTable().RemoveAllFonts();
    ASSERT_NE(GetFontCharTable().EnsureFontLoaded(QStringLiteral("THIN"), folder.path()), nullptr);
    for (const double angle : {0.0, kPi / 2}) {
      CTextLine text(QStringLiteral("AA"), QStringLiteral("THIN"), 0, 7, CFSize(1.0, 1.0), angle,
                     CFPoint(0.0, 0.0));
      CFRect box;
      text.GetExtents(box);
      // Two strokes set apart by the spacing of 0.2.
      const double length = 2 * width + 0.2;
      ExpectNearRect(box, angle == 0.0 ? CFRect(0.0, 0.0, length, 1.0) : CFRect(-1.0, 0.0, 0.0, length), 1e-6);
    }
  }
}

// A table of a text's characters measures one-line printable texts bit for
// bit as the text measures them laid out, over fonts, justifications, sizes,
// angles, slants, proportional and fixed spacing and insertions far and near;
// it declines what it does not measure, and a font table that changed.
TEST(TextLineExtents, MeasuredFromACharacterTableAsLaidOut) {
  FontScope scope;
  const QString fonts[] = {QStringLiteral("MAIN"), QStringLiteral("ARIAL"), QStringLiteral("ENGINEER")};
  const QString texts[] = {
      QStringLiteral("1047"),      QStringLiteral("SHOT 17"), QStringLiteral("gjpqy Wm"),
      QStringLiteral("(5001.5000 , 2000.0000)"), QStringLiteral(" .A "), QStringLiteral("-0.25"),
      QStringLiteral("!~{}"),      QStringLiteral("i"),
  };
  struct Placement {
    CFSize size;
    double angle;
    char justification;
    double slant;
    int proportional;
    double spacing;
  };
  const Placement placements[] = {
      {CFSize(1.0, 1.0), 0.0, 'L', 0.0, 1, 0.2},
      {CFSize(0.08, 0.08), 0.0, 'R', 0.0, 1, 0.0},
      {CFSize(2.5, 1.25), 0.0, 'C', 0.25, 0, 0.2},
      {CFSize(0.08, 0.08), kPi / 4, 'L', 0.0, 1, 0.35},
      {CFSize(1.0, 1.0), 2 * kPi - kPi / 4, 'R', 0.4, 1, 0.1},
      {CFSize(3.0, -2.0), 2.0, 'C', 0.0, 0, 0.0},
      {CFSize(240.0, 240.0), 0.0, 'M', 0.7, 1, 0.2},
      // Mirrored: image edges of -0 where a glyph touches its baseline or origin.
      {CFSize(1.0, -1.0), 0.0, 'L', 0.0, 0, 0.0},
      {CFSize(-1.0, 1.0), 0.0, 'L', 0.0, 1, 0.0},
  };
  // With zero and nonzero moves, glyph edges that land on 0 (-0.5 + a half
  // box), and survey coordinates.
  const CFPoint insertions[] = {CFPoint(1234.5, -678.25), CFPoint(0.0, -0.0), CFPoint(-6.1e6, 2.03e6),
                                CFPoint(1e-9, 3.3),        CFPoint(-0.5, -0.5), CFPoint(0.0, 7.0),
                                CFPoint(-3.0, 0.0),        CFPoint(5001.5, 2000.25), CFPoint(-0.0, -0.0),
                                CFPoint(-0.0, 2.0)};
  const auto bits = [](const CFRect& r) {
    return std::array{std::bit_cast<quint64>(r.left), std::bit_cast<quint64>(r.bottom),
                      std::bit_cast<quint64>(r.right), std::bit_cast<quint64>(r.top)};
  };
  for (const QString& font : fonts) {
    for (const Placement& p : placements) {
      SCOPED_TRACE(QStringLiteral("%1 size %2x%3 angle %4 %5 slant %6 proportional %7 spacing %8")
                       .arg(font)
                       .arg(p.size.cx)
                       .arg(p.size.cy)
                       .arg(p.angle)
                       .arg(QChar::fromLatin1(p.justification))
                       .arg(p.slant)
                       .arg(p.proportional)
                       .arg(p.spacing)
                       .toStdString());
      auto label = MakeText(QStringLiteral("A"), font, p.size, p.angle, p.justification, p.slant);
      CTextSettings settings = label->GetSettings();
      settings.Proportional = p.proportional;
      settings.CharSpacing = p.spacing;
      label->SetSettings(settings);
      (void)label->MeasureExtents();
      const TextMeasureTable table(*label);
      for (const QString& text : texts) {
        for (const CFPoint& at : insertions) {
          SCOPED_TRACE(QStringLiteral("\"%1\" at %2, %3").arg(text).arg(at.x).arg(at.y).toStdString());
          CFRect measured;
          ASSERT_TRUE(table.MeasureAt(text, at, measured));
          EXPECT_EQ(bits(measured), bits(label->MeasureTextAt(text, at)));
        }
      }
      // Texts the table leaves to the layout.
      CFRect untouched;
      for (const QString& text : {QString(), QStringLiteral("A|B"), QStringLiteral("A\rB"), QStringLiteral("A\tB"),
                                  QStringLiteral("caf") + QChar(0xE9), QChar(0xB0) + QStringLiteral("5")})
        EXPECT_FALSE(table.MeasureAt(text, CFPoint(1.0, 2.0), untouched)) << text.toStdString();
      EXPECT_FALSE(table.MeasureAt(QStringLiteral("A"), CFPoint(std::nan(""), 0.0), untouched));
    }
  }
  // Another font loaded changes the table: what was measured before is not trusted.
  auto label = MakeText(QStringLiteral("A"), fonts[0], CFSize(1.0, 1.0), 0.0, 'L', 0.0);
  (void)label->MeasureExtents();
  const TextMeasureTable table(*label);
  CFRect box;
  ASSERT_TRUE(table.MeasureAt(QStringLiteral("AB"), CFPoint(), box));
  ASSERT_NE(GetFontCharTable().EnsureFontLoaded(QStringLiteral("TEXT"), GetFontsList().GetFolder()), nullptr);
  EXPECT_FALSE(table.MeasureAt(QStringLiteral("AB"), CFPoint(), box));
}
