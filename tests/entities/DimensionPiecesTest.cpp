// The pieces every dimension shares: value texts in the dimension's own units,
// the text line of a dimension, the tolerance forms with their box and the
// seven arrowhead shapes.
#include "entities/DimensionPieces.h"

#include "display/CViewWorld.h"
#include "display/CWorldDC.h"
#include "entities/CLinDim.h"
#include "platform/DeviceContext.h"

#include <QImage>
#include "entities/DimensionTestSupport.h"

namespace {

// Supplies a dimension and its settings, and turns the pieces built from them into strings that
// can be compared. Tests edit m_settings and then call Request, which takes a snapshot of it.
class DimensionPiecesTest : public DimensionFontFixture {
protected:
  // A request for a horizontal linear dimension of the value, anchored at the origin.
  DimTextRequest Request(double value) {
    // The request keeps a pointer to this copy, not to m_settings. Later edits of m_settings do
    // not reach it, so settings must be changed before Request is called. A second call overwrites
    // the copy that an earlier request points to.
    m_settingsHolder = m_settings;
    DimTextRequest r;
    r.dimension = &m_dim;
    r.settings = &m_settingsHolder;
    r.typeCode = EntityType::kLinearDimension;
    r.measuredValue = value;
    r.measuredText = LinearDimValueText(value, m_settingsHolder, false);
    // The ends lie symmetrically about the origin, so centred text has x 0. The definition points
    // lie one unit below the line, which decides the side for text placed outside.
    r.dimEnd1 = CFPoint(-2.0, 0.0);
    r.dimEnd2 = CFPoint(2.0, 0.0);
    r.defPoint1 = CFPoint(-2.0, -1.0);
    r.defPoint2 = CFPoint(2.0, -1.0);
    return r;
  }

  // An empty slot becomes "-" and is not skipped, so a position in the list always means the same
  // slot. The arc length symbol appears as a fifth entry.
  static QStringList Texts(const DimTextPieces& pieces) {
    QStringList out;
    for (const auto& piece : pieces.pieces)
      out << (piece ? DescribePiece(*piece) : QStringLiteral("-"));
    return out;
  }

  // The box has five points, the last repeating the first. Joining neighbours gives four sides, so
  // the loop reads up to index 4 and the result also shows whether the outline closes.
  static QString Box(const DimTextPieces& pieces) {
    CDrawObjectArray corners;
    for (int i = 0; i < 4; ++i)
      corners.Add(std::make_unique<CLine>(pieces.box[size_t(i)], pieces.box[size_t(i) + 1], 0, 0, 0, 0));
    return DescribePieces(corners).join(QStringLiteral(" | "));
  }

  DimSettings m_settings = Settings();
  DimSettings m_settingsHolder;
  CLinDim m_dim;
};

}  // namespace

TEST_F(DimensionPiecesTest, ValueTextsFollowTheDimensionUnits) {
  struct Case {
    const char* name;
    // Lambdas without captures convert to this plain function pointer. Each one edits a fresh
    // Settings(), so no case inherits changes from the one before.
    void (*setup)(DimSettings&);
    double value;
    bool tolerance;
    QString expected;
  };
  // Values go in as inches: 30 becomes 2'-6", and 1 becomes 25.40 millimetres. A multiplier of 2
  // turns 2.5 into 5.00, but a tolerance ignores it and shows three decimals. A secondary value
  // follows on its own line in parentheses.
  const Case cases[] = {
      {"decimal inches", [](DimSettings&) {}, 2.5, false, QStringLiteral("2.50")},
      {"inch mark", [](DimSettings& s) { s.DimShowUnits = 1; }, 2.5, false, QStringLiteral("2.50\"")},
      {"feet and inches",
       [](DimSettings& s) {
         s.DimUnit = 6;
         s.DimDecimalMode = 0;
         s.DimShowUnits = 1;
       },
       30.0, false, QStringLiteral("2'-6\"")},
      {"feet and inches without marks",
       [](DimSettings& s) {
         s.DimUnit = 6;
         s.DimDecimalMode = 0;
       },
       30.0, false, QStringLiteral("2-6")},
      {"millimetres", [](DimSettings& s) { s.DimUnit = 3; }, 1.0, false, QStringLiteral("25.40")},
      {"multiplier on the main value", [](DimSettings& s) { s.TextTolMult = 2.0; }, 2.5, false,
       QStringLiteral("5.00")},
      {"no multiplier on a tolerance", [](DimSettings& s) { s.TextTolMult = 2.0; }, 2.5, true,
       QStringLiteral("2.500")},
      {"secondary millimetres", [](DimSettings& s) { s.ShowSecondaryDimension = 1; }, 1.0, false,
       QStringLiteral("1.00\r\n(25.40)")},
  };
  // The drawing's own unit does not enter the dimension's text.
  CTemp::Saver<int> unit(&m_config.Unit);
  // Differs from the units the cases choose, so a text that used the drawing's unit would show up.
  // The saver restores the old value when the test ends.
  m_config.Unit = 5;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DimSettings s = Settings();
    c.setup(s);
    EXPECT_EQ(LinearDimValueText(c.value, s, c.tolerance), c.expected);
  }
  // Formatting must leave the drawing's unit as it found it.
  EXPECT_EQ(m_config.Unit, 5);

  DimSettings s = Settings();
  EXPECT_EQ(AngularDimValueText(kPi / 2.0, s, false, 0.0), QStringLiteral("90.00"));
  s.ArcLengthMode = 1;
  // In arc length mode the text is angle times radius without its sign: pi / 2 * 2.0 = 3.14, even
  // though the angle is negative.
  EXPECT_EQ(AngularDimValueText(-kPi / 2.0, s, false, 2.0), QStringLiteral("3.14"));
}

TEST_F(DimensionPiecesTest, TextLinesTakeTheDimensionLettering) {
  // Both an empty string and a lone "&" mean no text. The result is then null, so callers must
  // check it before use.
  EXPECT_EQ(MakeDimTextLine(QString(), m_settings, m_dim), nullptr);
  EXPECT_EQ(MakeDimTextLine(QStringLiteral("&"), m_settings, m_dim), nullptr);

  // A height of zero is raised to 0.00001, so the text line never gets a zero size.
  m_settings.DimTextSize = 0.0;
  m_settings.DimTextBold = 1;
  m_settings.DimTextSlant = 0.25;
  // The part colour counts once its flag is set. The layer, by contrast, comes from the dimension
  // itself.
  m_settings.PartColorSet[DimPart::kText] = 1;
  m_settings.PartColor[DimPart::kText] = 3;
  m_dim.SetLayer(4);
  const std::unique_ptr<CTextLine> text = MakeDimTextLine(QStringLiteral("12"), m_settings, m_dim);
  ASSERT_NE(text, nullptr);
  EXPECT_DOUBLE_EQ(text->GetTextSize().cy, 0.00001);
  EXPECT_EQ(text->GetSettings().Justification, 'C');
  EXPECT_EQ(text->GetSettings().Bold, 1);
  EXPECT_DOUBLE_EQ(text->GetSettings().Slant, 0.25);
  EXPECT_EQ(text->GetFontName(), QStringLiteral("DIMF"));
  EXPECT_EQ(text->GetLayer(), 4);
  EXPECT_EQ(text->GetColorIndex(), 3);
}

TEST_F(DimensionPiecesTest, ArrowheadShapes) {
  struct Case {
    int type;
    QStringList pieces;
  };
  // With size 0.25 and angle pi / 6 the sides end at 0.25 * cos 30° = 0.217 and 0.25 * sin 30° =
  // 0.125, opening from the tip towards the reference point (5, 0). The notch lies at half that
  // depth, 0.108. The slash is 0.25 long and centred on the point, and the circle's radius is half
  // the size. A fill comes first, so the outline is drawn over it.
  const Case cases[] = {
      {DimArrow::kNormalClosed,
       {"L 0.000,0.000 0.217,0.125", "L 0.000,0.000 0.217,-0.125", "L 0.217,0.125 0.217,-0.125"}},
      {DimArrow::kNormalFilled,
       {"type 14", "L 0.000,0.000 0.217,0.125", "L 0.000,0.000 0.217,-0.125", "L 0.217,0.125 0.217,-0.125"}},
      {DimArrow::kNormalOpen, {"L 0.000,0.000 0.217,0.125", "L 0.000,0.000 0.217,-0.125"}},
      {DimArrow::kNotched,
       {"type 14", "L 0.000,0.000 0.217,0.125", "L 0.000,0.000 0.217,-0.125", "L 0.217,0.125 0.108,0.000",
        "L 0.108,0.000 0.217,-0.125"}},
      {DimArrow::kSlash, {"L -0.108,-0.062 0.108,0.062"}},
      {DimArrow::kCircle, {"C 0.000,0.000 0.125"}},
      {DimArrow::kCircleFilled, {"type 14", "C 0.000,0.000 0.125"}},
  };
  const DimPen pen{0x0000FF, 2};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    CDrawObjectArray out;
    BuildArrowhead(out, CFPoint(0, 0), CFPoint(5, 0), c.type, 0.25, kPi / 6.0, 3, pen, false);
    EXPECT_EQ(DescribePieces(out), c.pieces);
    for (const auto& piece : out) {
      EXPECT_EQ(piece->GetColor(), pen.color);
      // Colour and layer are checked on every piece, the pen width on the outline pieces alone.
      if (piece->GetTypeCode() != EntityType::kFill) {
        EXPECT_EQ(piece->GetWidth(), pen.width);
      }
      EXPECT_EQ(piece->GetLayer(), 3);
    }
    // A drag image keeps the outline alone.
    CDrawObjectArray dragged;
    BuildArrowhead(dragged, CFPoint(0, 0), CFPoint(5, 0), c.type, 0.25, kPi / 6.0, 3, pen, true);
    QStringList outline = c.pieces;
    // The outline pieces must stay the same and in the same order, with just the fill gone.
    outline.removeAll(QStringLiteral("type 14"));
    EXPECT_EQ(DescribePieces(dragged), outline);
  }
  // Flipped outside, the sides open away from the reference.
  CDrawObjectArray out;
  // Adding pi to the angle mirrors both sides through the tip. The first side then points to 210°,
  // which is (-0.217, -0.125), so the lower side now comes first.
  BuildArrowhead(out, CFPoint(0, 0), CFPoint(5, 0), DimArrow::kNormalOpen, 0.25, kPi / 6.0 + kPi, 0, pen,
                 false);
  EXPECT_EQ(DescribePieces(out), (QStringList{"L 0.000,0.000 -0.217,-0.125", "L 0.000,0.000 -0.217,0.125"}));
}

TEST_F(DimensionPiecesTest, FilledArrowheadsPaintTheirArea) {
  // 100 pixels a unit over -0.5..0.5; device y runs down from the top.
  const auto paint = [](int type, bool drag) {
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::black);
    PainterDeviceContext output(image);
    CViewWorld view;
    view.SetMargin(0);
    view.SetDeviceRect(RECT{0, 0, 100, 100});
    view.SetWorldRect(CFRect(-0.5, -0.5, 0.5, 0.5));
    CWorldDC dc(output, view);
    CDrawObjectArray out;
    BuildArrowhead(out, CFPoint(0, 0), CFPoint(5, 0), type, 0.4, kPi / 6.0, 0, DimPen{RGB(0, 255, 0), 0},
                   drag);
    for (const auto& piece : out)
      piece->DrawUnclipped(&dc, GetIdentityMatrix(), 0, 0);
    return image;
  };
  // Turns a world point into its pixel, with y reversed: (0.25, 0) is read at pixel (75, 50). The
  // mask drops the alpha byte so that colours compare as plain RGB.
  const auto at = [](const QImage& image, double x, double y) {
    return image.pixel(int((x + 0.5) * 100), int((0.5 - y) * 100)) & 0xFFFFFFu;
  };
  // Pure green has the same value whether red or blue comes first, so the pen's RGB() colour and
  // the image's pixel can be compared directly.
  const QRgb green = 0x00FF00u;
  struct Case {
    int type;
    CFPoint inside;  // well away from every outline
    bool filled;
  };
  // With size 0.4 a triangle's base is at x 0.346. On the notched shape at x 0.25 the filled strip
  // runs from about y 0.089 to 0.144, so the probe at 0.12 is inside it. The circles have radius
  // 0.2, and their probe is about 0.11 from the centre.
  const Case cases[] = {
      {DimArrow::kNormalFilled, CFPoint(0.25, 0.0), true},
      {DimArrow::kNormalClosed, CFPoint(0.25, 0.0), false},
      {DimArrow::kNotched, CFPoint(0.25, 0.12), true},
      {DimArrow::kCircleFilled, CFPoint(0.05, 0.1), true},
      {DimArrow::kCircle, CFPoint(0.05, 0.1), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    const QImage image = paint(c.type, false);
    EXPECT_EQ(at(image, c.inside.x, c.inside.y), c.filled ? green : 0u);
    EXPECT_EQ(at(image, -0.3, 0.3), 0u) << "outside the arrowhead";
    EXPECT_EQ(at(paint(c.type, true), c.inside.x, c.inside.y), 0u) << "a drag image is not filled";
  }
  // The notch stays open.
  EXPECT_EQ(at(paint(DimArrow::kNotched, false), 0.3, 0.0), 0u);
}

TEST_F(DimensionPiecesTest, PlainTextsAndOverrides) {
  struct Case {
    const char* name;
    // The word override is special only in certain places of a declaration, so it is a valid
    // member name here and in DimTextRequest.
    QString override;
    QString prefix;
    QString suffix;
    int tolerance;
    QStringList texts;
    QString box;
  };
  // 0.5 high cells; the box grows by TextInlineOffset / 2 in all.
  const QString box250 =
      "L -1.025,-0.275 1.025,-0.275 | L 1.025,-0.275 1.025,0.275 | L 1.025,0.275 -1.025,0.275 | L "
      "-1.025,0.275 -1.025,-0.275";
  // Without a text the box collapses to the origin: four sides of length zero.
  const QString atOrigin =
      "L 0.000,0.000 0.000,0.000 | L 0.000,0.000 0.000,0.000 | L 0.000,0.000 0.000,0.000 | L 0.000,0.000 "
      "0.000,0.000";
  // An override replaces the whole text, so the prefix "A" does not appear before "AB". It also
  // turns off the max-min form, since there is no measured value left to vary. A case with an
  // empty box string leaves the box unchecked.
  const Case cases[] = {
      {"measured", {}, {}, {}, DimTolerance::kNone, {"T '2.50' 0.000,-0.250 0.0", "-", "-", "-"}, box250},
      {"prefix and suffix",
       {},
       "A",
       "B",
       DimTolerance::kNone,
       {"T 'A2.50B' 0.000,-0.250 0.0", "-", "-", "-"},
       {}},
      {"override", "AB", "A", {}, DimTolerance::kNone, {"T 'AB' 0.000,-0.250 0.0", "-", "-", "-"}, {}},
      {"no text", "&", {}, {}, DimTolerance::kNone, {"-", "-", "-", "-"}, atOrigin},
      {"hidden by code 1",
       QString(QChar(1)) + "AB",
       {},
       {},
       DimTolerance::kNone,
       {"-", "-", "-", "-"},
       atOrigin},
      {"max-min with an override is plain",
       "AB",
       {},
       {},
       DimTolerance::kMaxMin,
       {"T 'AB' 0.000,-0.250 0.0", "-", "-", "-"},
       {}},
      {"fixed",
       {},
       {},
       {},
       DimTolerance::kFixed,
       {"T '2.50\u00b10.010' 0.000,-0.250 0.0", "-", "-", "-"},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_settings.TextTol = c.tolerance;
    // Set for every case, although just the fixed form shows it, as ±0.010. The other cases prove
    // that it stays out of their texts.
    m_settings.TextTolFixed = 0.01;
    DimTextRequest r = Request(2.5);
    r.override = c.override;
    r.prefix = c.prefix;
    r.suffix = c.suffix;
    const DimTextPieces pieces = BuildDimTextPieces(r);
    EXPECT_EQ(Texts(pieces), c.texts);
    if (!c.box.isEmpty()) {
      EXPECT_EQ(Box(pieces), c.box);
    }
  }
}

TEST_F(DimensionPiecesTest, ToleranceLayouts) {
  // Unequal limits, so swapping them would change the texts: 2.5 gives 2.600 and 2.300.
  m_settings.TextTolUpper = 0.1;
  m_settings.TextTolLower = 0.2;
  {
    SCOPED_TRACE("max-min: two values above each other, the prefix touching them");
    m_settings.TextTol = DimTolerance::kMaxMin;
    DimTextRequest r = Request(2.5);
    r.prefix = QStringLiteral("A");
    const DimTextPieces pieces = BuildDimTextPieces(r);
    // The row (prefix 0.5, values 2.5) is centred on the upper value's former centre (0, 0.3).
    EXPECT_EQ(Texts(pieces), (QStringList{"T '2.600' 0.250,0.050 0.0", "T '2.300' 0.250,-0.550 0.0",
                                          "T 'A' -1.250,0.050 0.0", "-"}));
    // The prefix takes 0.5 and the five characters of a value 2.5. The row runs from -1.5 to 1.5,
    // which centres the prefix at -1.25 and the values at 0.25.
    EXPECT_DOUBLE_EQ(pieces.width, 3.0);
    // Compared with a tolerance because 1.1 has no exact binary form.
    EXPECT_NEAR(pieces.height, 1.1, 1e-12);
    EXPECT_EQ(Box(pieces),
              "L -1.525,-0.275 1.525,-0.275 | L 1.525,-0.275 1.525,0.875 | "
              "L 1.525,0.875 -1.525,0.875 | L -1.525,0.875 -1.525,-0.275");
  }
  {
    SCOPED_TRACE("stacked: the values beside the main text, the suffix after the wider one");
    m_settings.TextTol = DimTolerance::kStacked;
    DimTextRequest r = Request(2.5);
    r.suffix = QStringLiteral("B");
    const DimTextPieces pieces = BuildDimTextPieces(r);
    // Main text 2.0, tolerance values 3.0 and suffix 0.5 make a row of 5.5 from -2.75 to 2.75.
    // Their centres are therefore -1.75, 0.75 and 2.5.
    EXPECT_EQ(Texts(pieces), (QStringList{"T '2.50' -1.750,-0.250 0.0", "T '+0.100' 0.750,0.050 0.0",
                                          "T '-0.200' 0.750,-0.550 0.0", "T 'B' 2.500,-0.250 0.0"}));
    EXPECT_DOUBLE_EQ(pieces.width, 5.5);
    EXPECT_DOUBLE_EQ(pieces.height, 1.0);
  }
  {
    SCOPED_TRACE("a moved text carries its pieces and box");
    // The blocks share m_settings, so the stacked form of the previous block has to be switched
    // off first.
    m_settings.TextTol = DimTolerance::kNone;
    m_settings.TextOffsetX = 1.0;
    m_settings.TextOffsetY = 2.0;
    const DimTextPieces pieces = BuildDimTextPieces(Request(2.5));
    EXPECT_EQ(Texts(pieces), (QStringList{"T '2.50' 1.000,1.750 0.0", "-", "-", "-"}));
    // The first 30 characters cover the lower side of the box. Its corner moves from (-1.025,
    // -0.275) by (1, 2) to (-0.025, 1.725), the same shift as the text.
    EXPECT_EQ(Box(pieces).left(30), QStringLiteral("L -0.025,1.725 2.025,1.725 | L"));
  }
}

TEST_F(DimensionPiecesTest, TextAboveOrOutsideTheLine) {
  struct Case {
    int placement;
    CFPoint defPoint;
    QString text;
  };
  // Half a height plus TextAboveOffset off the line: 0.35.
  const Case cases[] = {
      {DimTextPlacement::kAboveLine, CFPoint(-2, -1), "T '2.50' 0.000,0.100 0.0"},
      {DimTextPlacement::kOutside, CFPoint(-2, -1), "T '2.50' 0.000,0.100 0.0"},
      {DimTextPlacement::kOutside, CFPoint(-2, 1), "T '2.50' 0.000,-0.600 0.0"},
      {DimTextPlacement::kOutside, CFPoint(-2, 0), "T '2.50' 0.000,0.100 0.0"},
  };
  // The text centre lies at 0.35 or -0.35, and the described point half a height lower, at 0.100
  // or -0.600. Outside means away from the definition point: one below the line puts the text
  // above and one above puts it below. A point on the line itself counts as below.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.placement);
    m_settings.TextPlacement = c.placement;
    DimTextRequest r = Request(2.5);
    // Replaces the first definition point alone; the second stays at (2, -1).
    r.defPoint1 = c.defPoint;
    const DimTextPieces pieces = BuildDimTextPieces(r);
    // The next line dereferences the piece, so a missing text must stop the test here.
    ASSERT_NE(pieces.pieces[0], nullptr);
    EXPECT_EQ(DescribePiece(*pieces.pieces[0]), c.text);
  }
}

TEST_F(DimensionPiecesTest, ArcLengthSymbolBesideOrAboveTheText) {
  struct Case {
    int position;
    QStringList pieces;
    double width;
    double height;
  };
  // "3.14" is 2.0 by 0.5; TextInlineOffset 0.1.
  const Case cases[] = {
      {1,
       {"T '3.14' 0.550,-0.250 0.0", "-", "-", "-", "A -1.550,-0.250 -1.050,0.250 -0.550,-0.250"},
       3.1,
       0.5},
      {2, {"T '3.14' 0.000,-0.250 0.0", "-", "-", "-", "A -0.500,0.283 0.000,0.450 0.500,0.283"}, 2.0, 0.9},
  };
  // Beside the text, the symbol's 1.0, the gap of 0.1 and the text's 2.0 add up to 3.1, which
  // moves the text centre to 0.55. Above the text, the narrower symbol leaves the width at 2.0 and
  // only the height grows.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    m_settings.ArcLengthMode = 1;
    m_settings.AngularArcLengthSymbolPosition = c.position;
    DimTextRequest r = Request(kPi / 2.0);
    // Request fills in a linear dimension, so type, radius and text are replaced to describe an
    // arc: pi / 2 at radius 2.0 measures 3.14.
    r.typeCode = EntityType::kAngularDimension;
    r.radius = 2.0;
    r.measuredText = QStringLiteral("3.14");
    const DimTextPieces pieces = BuildDimTextPieces(r);
    EXPECT_EQ(Texts(pieces), c.pieces);
    EXPECT_NEAR(pieces.width, c.width, 1e-12);
    EXPECT_NEAR(pieces.height, c.height, 1e-12);
  }
}
