// The blot-out box behind text: its outline (rounded only when upright, the
// rounding capped), and each text entity filling it before its characters;
// the characters of a filled font filled where they are large enough.
#include "entities/TextBlotOut.h"

#include "config/CConfiguration.h"
#include "config/Palette.h"
#include "display/CViewWorld.h"
#include "display/CWorldDC.h"
#include "entities/CFontChar.h"
#include "entities/CCircle.h"
#include "entities/CFontCharTable.h"
#include "entities/CMText.h"
#include "entities/CNativeFont.h"
#include "entities/CTextTable.h"
#include "entities/MTextTestSupport.h"
#include "geometry/GeomConstants.h"
#include "platform/RecordingDeviceContext.h"
#include "support/GeometryExpectations.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <algorithm>

namespace text_blot_out_test {

const CFPoint kBox[4] = {{0, 0}, {10, 0}, {10, 4}, {0, 4}};

TEST(TextBlotOutOutline, RoundsOnlyUprightBoxesAndCapsTheRounding) {
  const struct {
    const char* name;
    bool upright;
    int rounding;
    bool rounded;
    double radius;  // of the corners, half the rounding / 10 of the smaller side
  } cases[] = {
      {"no rounding", true, 0, false, 0},
      {"small", true, 1, true, 0.2},
      {"large", true, 3, true, 0.6},
      {"past the cap counts as 5", true, 9, true, 1.0},
      {"a turned box keeps its corners", false, 3, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<CFPoint> outline = TextBlotOutOutline(kBox, c.upright, c.rounding);
    if (!c.rounded) {
      ASSERT_EQ(outline.size(), 4u);
      for (int i = 0; i < 4; ++i)
        ExpectNearPoint(outline[size_t(i)], kBox[i]);
      continue;
    }
    ASSERT_GT(outline.size(), 4u);
    for (const CFPoint& p : outline) {
      EXPECT_GE(p.x, -kNearTolerance);
      EXPECT_LE(p.x, 10 + kNearTolerance);
      EXPECT_GE(p.y, -kNearTolerance);
      EXPECT_LE(p.y, 4 + kNearTolerance);
      // Near a corner every point keeps the corner's radius from it.
      const CFPoint centre(p.x < 5 ? c.radius : 10 - c.radius, p.y < 2 ? c.radius : 4 - c.radius);
      if ((p.x < c.radius || p.x > 10 - c.radius) && (p.y < c.radius || p.y > 4 - c.radius)) {
        EXPECT_NEAR(PointDistance(p, centre), c.radius, 1e-9);
      }
    }
    // The straight sides are whole: the bottom runs from radius to 10 - radius.
    const auto has = [&](const CFPoint& q) {
      return std::any_of(outline.begin(), outline.end(), [&](const CFPoint& p) { return PointDistance(p, q) < 1e-9; });
    };
    EXPECT_TRUE(has(CFPoint(10 - c.radius, 0)));
    EXPECT_TRUE(has(CFPoint(c.radius, 0)));
  }
}

class TextBlotOutDrawing : public ::testing::Test, public MTextFontFixture {
protected:
  TextBlotOutDrawing() {
    m_rounding = GetConfiguration()->BlotOutTextRoundedCorners;
    m_view.SetMargin(0);
    m_view.SetDeviceRect(RECT{0, 0, 1000, 1000});
    // Wide enough that no box is cut at the window.
    m_view.SetWorldRect(CFRect(-5, -5, 15, 15));
  }
  ~TextBlotOutDrawing() override { GetConfiguration()->BlotOutTextRoundedCorners = m_rounding; }

  // The filled polygons, and whether a line (a character's stroke) came after the first.
  std::vector<RecordingDeviceContext::Event> Fills(CDrawObject& object, bool& strokesAfter) {
    RecordingDeviceContext output{RECT{0, 0, 1000, 1000}};
    CWorldDC dc{output, m_view};
    object.DrawIt(&dc, CFTransform(), 0, 0);
    std::vector<RecordingDeviceContext::Event> fills;
    strokesAfter = false;
    for (const auto& e : output.Events()) {
      if (e.kind == RecordingDeviceContext::Kind::Polygons)
        fills.push_back(e);
      else if (e.kind == RecordingDeviceContext::Kind::Line && !fills.empty())
        strokesAfter = true;
    }
    return fills;
  }

  CViewWorld m_view;
  int m_rounding = 0;
};

TEST_F(TextBlotOutDrawing, EveryTextKindFillsItsBoxBeforeItsCharacters) {
  CTextSettings settings = Record();
  settings.BlotOutColor = 5;
  for (const int rounding : {0, 2}) {
    SCOPED_TRACE(rounding);
    GetConfiguration()->BlotOutTextRoundedCorners = rounding;
    const size_t corners = rounding == 0 ? 4u : 28u;

    CTextLine line;
    CTextSettings lineSettings = settings;
    lineSettings.BlotOut = 1;
    line.SetSettings(lineSettings);
    line.SetVertex(0, CFPoint(2, 2));
    line.SetText(QStringLiteral("ab"));

    CDrawObjectArray pieces;
    for (auto& piece : MakePieces(QStringLiteral("ab"), 5.0, settings))
      pieces.Add(std::move(piece));
    // A new multi-line text has the record's defaults: no colour of its own.
    CMText text(std::move(pieces), CFRect(0, 4, 6, 6));
    text.SetMaskOn(true);

    CTextTable table;
    table.SetSettings(settings);
    auto member = std::make_unique<CTextLine>();
    member->SetSettings(settings);
    member->SetVertex(0, CFPoint(1, 1));
    member->SetText(QStringLiteral("ab"));
    table.AddMember(std::move(member));
    table.SetMaskOn(true);

    for (CDrawObject* object : std::initializer_list<CDrawObject*>{&line, &text, &table}) {
      SCOPED_TRACE(object->GetTypeCode());
      bool strokesAfter = false;
      const auto fills = Fills(*object, strokesAfter);
      ASSERT_EQ(fills.size(), 1u);
      const COLORREF colour = object == &text ? GetConfiguration()->GetBackgroundColor() : ColorIndexToRGB(5);
      EXPECT_EQ(fills[0].fillColor, colour);
      EXPECT_EQ(fills[0].points.size(), corners);
      EXPECT_TRUE(strokesAfter);
    }
    // Without the switch nothing is filled.
    line.SetSettings(settings);
    bool strokesAfter = false;
    EXPECT_TRUE(Fills(line, strokesAfter).empty());
  }
  // Past the cap the setting is set back to 5.
  GetConfiguration()->BlotOutTextRoundedCorners = 8;
  CTextTable table;
  table.SetMaskOn(true);
  bool strokesAfter = false;
  Fills(table, strokesAfter);
  EXPECT_EQ(GetConfiguration()->BlotOutTextRoundedCorners, 5);
}

TEST_F(TextBlotOutDrawing, AFilledFontIsFilledWhenLargeEnoughAndSwitchedOn) {
  // FILL's "A" is a ring: a filled outline font.
  QTemporaryDir folder;
  auto font = std::make_unique<CNativeFont>(QStringLiteral("FILL"));
  auto definition = std::make_unique<CFontChar>();
  definition->AddObject(std::make_unique<CCircle>(CFPoint(0.5, 0.5), CFPoint(0.9, 0.5), 0, 0, 0, 0), true);
  definition->SetFilled(1);
  font->SetChar('A', std::move(definition));
  // A font without its characters 0 to 2 is replaced by the substitute.
  for (int code = 0; code < 3; ++code) {
    auto cell = std::make_unique<CFontChar>();
    cell->AddObject(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(1, 0), 0, 0, 0, 0), true);
    font->SetChar(code, std::move(cell));
  }
  const QString path = folder.path() + QLatin1Char('/');
  font->WriteFile(path + QStringLiteral("FILL.zqf"));
  GetFontsList().AddFont(QStringLiteral("FILL"));
  GetFontCharTable().EnsureFontLoaded(QStringLiteral("FILL"), path);

  Settings& settings = *GetSettingValues();
  const int fillDisplay = settings.FillDisplay;
  const int fontDisplay = settings.FilledFontDisplay;
  const struct {
    const char* name;
    bool filledText;
    int fontDisplay;
    double worldWidth;  // of the view, 1000 pixels wide
    bool filled;
  } cases[] = {
      {"large and switched on", true, 1, 20, true},
      {"the text is not filled", false, 1, 20, false},
      {"the display is off", true, 0, 20, false},
      {"too small on the screen", true, 1, 2000, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    settings.FillDisplay = 1;
    settings.FilledFontDisplay = c.fontDisplay;
    m_view.SetWorldRect(CFRect(-5, -5, c.worldWidth - 5, c.worldWidth - 5));
    CTextSettings record = Record();
    record.SetFontName(QStringLiteral("FILL"));
    record.CharSize = CFSize(2, 2);
    record.Filled = c.filledText ? 1 : 0;
    CTextLine text;
    text.SetSettings(record);
    text.SetVertex(0, CFPoint(1, 1));
    text.SetText(QStringLiteral("A"));
    bool strokesAfter = false;
    const auto fills = Fills(text, strokesAfter);
    ASSERT_EQ(fills.size(), c.filled ? 1u : 0u);
    if (c.filled) {
      EXPECT_EQ(fills[0].fillRule, WINDING);
      EXPECT_GT(fills[0].points.size(), 4u);
    }
  }
  settings.FillDisplay = fillDisplay;
  settings.FilledFontDisplay = fontDisplay;
}

}  // namespace text_blot_out_test
