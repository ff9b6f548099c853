// Dimensions of a foreign drawing: dimension styles to settings, the texts
// and number format read off a dimension's picture, rotated and aligned
// dimensions as linear dimensions, the other kinds and leaders as what they
// show; our dimensions written with styles and pictures, read back, and
// checked against the peer library.
#include "entities/CAngDim.h"
#include "entities/CLayerTable.h"
#include "entities/CLinDim.h"
#include "entities/CLinetypeMgr.h"
#include "entities/CRadDiaDim.h"
#include "entities/CTextLine.h"
#include "entities/DrawObjectArray.h"
#include "entities/DrawObjectContext.h"
#include "entities/LinetypeFileLine.h"
#include "formats/DWGDimensionConversion.h"
#include "formats/DWGExport.h"
#include "formats/dwg/DwgReader.h"
#include "formats/dwg/DwgWriter.h"
#include "formats/DWGExportDimensions.h"
#include "formats/DWGImport.h"
#include "formats/database/DxfDimVariables.h"
#include "formats/database/DxfReader.h"
#include "formats/database/DxfWriter.h"
#include "geometry/GeomConstants.h"
#include "support/GeometryExpectations.h"
#include "support/PeerScripts.h"
#include "util/EntityTypeCodes.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>

namespace dxf_dimensions_test {

// Checks dimensions in both directions around one fixture: a test fills db with records, Convert
// turns them into drawing objects, and the round-trip tests write objects or records out and read
// them in again. The peer tests run only where python with ezdxf is found. The order of the
// members matters: context is built before the scope that holds a reference to it and destroyed
// after it. Tests build a new Environment where blocks, styles or layers of one case must not show
// up in the next.
struct Environment {
  Environment() {
    // The constructor's body runs after the members are built, so the scope is already in force
    // when the linetype is added to the context's table.
    LinetypeFileLine continuous;
    continuous.Name = QStringLiteral("CONTINUOUS");
    context.Linetypes().AppendLinetype(continuous);
  }
  TestDrawObjectContext context;
  ScopedDrawObjectContext scope{context};
  CLayerTable layers;
  dxf::Database db;
  QTemporaryDir folder;

  // Fill db before calling this: it converts the records in memory, and "in.dxf" is only the name
  // handed on, no file being opened. The result holds the objects, so references into
  // content.objects last no longer than the returned value. Layers go into the fixture's own
  // table.
  ForeignDrawingContent Convert(DWGImportOptions options = {}) {
    DWGImportContext import(db, layers, context.Linetypes(), options, QStringLiteral("in.dxf"));
    ForeignDrawingContent content;
    ConvertDWGDatabase(import, content);
    return content;
  }
};

// Each case changes only the fields it is about on a default style record, then looks at the
// settings that come out. The cases also fix the unit numbers used through this file: 1 inches, 2
// feet, 3 millimetres, 6 feet and inches together.
TEST(DxfDimensionStyles, VariablesBecomeSettings) {
  // The style function sets up the input and the check function holds the expectations, so a case
  // can look at just the settings its variables touch.
  struct Case {
    const char* name;
    int unit;  // the import's unit
    std::function<void(dxf::DimStyleRecord&)> style;
    std::function<void(const DimSettings&)> check;
  };
  const Case cases[] = {
      {"decimal units in a millimetre drawing", 3, [](auto& s) { s.linearUnit = 2; },
       [](const DimSettings& d) {
         // Decimal units say nothing of the unit itself, so the import's unit, 3, replaces the 2
         // set before, and the number shows without a unit mark.
         EXPECT_EQ(d.DimUnit, 3);
         EXPECT_EQ(d.DimShowUnits, 0);
       }},
      {"architectural units", 1, [](auto& s) { s.linearUnit = 4; },
       [](const DimSettings& d) {
         // The style decides here, not the import: the drawing is read in inches, 1, yet the
         // result is feet and inches, 6, with its marks shown.
         EXPECT_EQ(d.DimUnit, 6);
         EXPECT_EQ(d.DimShowUnits, 1);
       }},
      {"desktop units leave the unit alone", 3, [](auto& s) { s.linearUnit = 6; },
       [](const DimSettings& d) {
         // 2 and 1 are the values set before the conversion. The import's unit is 3, so a
         // conversion that wrote the unit would be seen.
         EXPECT_EQ(d.DimUnit, 2);
         EXPECT_EQ(d.DimShowUnits, 1);
       }},
      {"equal tolerances are fixed", 1,
       [](auto& s) {
         s.tolerances = 1;
         s.tolPlus = 0.1;
         s.tolMinus = 0.1;
       },
       [](const DimSettings& d) {
         // Equal plus and minus values select kind 3, where the upper value alone is looked at.
         // Differing values give 2, limits 1, and neither 0.
         EXPECT_EQ(d.TextTol, 3);
         EXPECT_DOUBLE_EQ(d.TextTolUpper, 0.1);
       }},
      {"unequal tolerances are stacked", 1,
       [](auto& s) {
         s.tolerances = 1;
         s.tolPlus = 0.1;
         s.tolMinus = 0.2;
       },
       [](const DimSettings& d) {
         // 0.1 against 0.2 cannot be shown as one plus-or-minus value, so the kind is 2 and the
         // minus value arrives as the lower tolerance.
         EXPECT_EQ(d.TextTol, 2);
         EXPECT_DOUBLE_EQ(d.TextTolLower, 0.2);
       }},
      {"limits", 1, [](auto& s) { s.limits = 1; }, [](const DimSettings& d) { EXPECT_EQ(d.TextTol, 1); }},
      {"neither", 1, [](auto&) {}, [](const DimSettings& d) { EXPECT_EQ(d.TextTol, 0); }},
      {"scaled text in millimetres", 3,
       [](auto& s) {
         s.textHeight = 2.5;
         s.scale = 10.0;
         s.gap = 0.5;
       },
       [](const DimSettings& d) {
         // Settings hold inches: 2.5 mm is 0.0984 inches, and the style's scale of 10 makes it
         // 0.984. The gap goes the same way, 0.5 mm to 0.197 inches, so both the unit and the
         // scale must be applied, each once.
         EXPECT_DOUBLE_EQ(d.DimTextSize, 2.5 * 0.03937007874015748 * 10.0);
         EXPECT_DOUBLE_EQ(d.TextAboveOffset, 0.5 * 0.03937007874015748 * 10.0);
       }},
      {"a zero scale", 1, [](auto& s) { s.scale = 0.0; },
       [](const DimSettings& d) {
         // The scale is multiplied in as it stands. A zero is not replaced by 1, so arrow length
         // and extension offset come out as exactly 0.
         EXPECT_EQ(d.ArrowLength, 0.0);
         EXPECT_EQ(d.ExtOffset, 0.0);
       }},
      {"the first arrow block when the common one is empty", 1, [](auto& s) { s.arrowBlock1 = QStringLiteral("_ArchTick"); },
       [](const DimSettings& d) { EXPECT_EQ(d.ArrowType, 4); }},
      {"both dimension lines suppressed", 1,
       [](auto& s) {
         s.suppressDimLine1 = 1;
         s.suppressDimLine2 = 1;
       },
       [](const DimSettings& d) {
         // Only both halves suppressed together hide the dimension line. The arrow at each end
         // follows its own half.
         EXPECT_EQ(d.DimLineDisplay, 0);
         EXPECT_EQ(d.ArrowDisplay1, 0);
         EXPECT_EQ(d.ArrowDisplay2, 0);
       }},
      {"the first suppressed", 1, [](auto& s) { s.suppressDimLine1 = 1; },
       [](const DimSettings& d) {
         // With one half suppressed the line stays on, and just the arrow at that end goes, which
         // is why the line and the two arrows are checked apart.
         EXPECT_EQ(d.DimLineDisplay, 1);
         EXPECT_EQ(d.ArrowDisplay1, 0);
         EXPECT_EQ(d.ArrowDisplay2, 1);
       }},
      {"text above, extension lines", 1,
       [](auto& s) {
         s.textAbove = 2;
         s.suppressExt2 = 1;
       },
       [](const DimSettings& d) {
         // The style's value 2 is mapped, not copied: it becomes placement 1. Suppression is
         // turned round as well, so suppressExt2 = 1 switches the second extension line's display
         // to 0 and leaves the first at 1.
         EXPECT_EQ(d.TextPlacement, 1);
         EXPECT_EQ(d.ExtDisplay1, 1);
         EXPECT_EQ(d.ExtDisplay2, 0);
       }},
  };
  // One environment serves all cases, because the results land in a local settings object. The
  // import context is made anew for each case, since the unit reaches the conversion through its
  // options.
  Environment env;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DWGImportOptions options;
    options.unit = c.unit;
    DWGImportContext context(env.db, env.layers, env.context.Linetypes(), options, QStringLiteral("in.dxf"));
    dxf::DimStyleRecord style;
    c.style(style);
    DimSettings settings;
    // Known starting values, so that a setting left alone can be told from one written. No case
    // imports in unit 2, so a 2 found afterwards was not taken from the options.
    settings.DimUnit = 2;
    settings.DimShowUnits = 1;
    ConvertDWGDimensionStyles(context, settings, style);
    c.check(settings);
  }
}

// Four kinds come out of the names: 4 for ticks and obliques, 2 for open heads, 6 for dots and
// origins, 0 for the rest, the empty name among them. "rightangle" and "MYTICK" show that neither
// the leading underscore nor the usual letter case is needed, so blocks a drawing defines itself
// get a kind too.
TEST(DxfDimensionStyles, ArrowBlockNamesGiveArrowKinds) {
  const std::pair<const char*, int> cases[] = {
      {"_ArchTick", 4}, {"_Oblique", 4}, {"_Open", 2},   {"_Open30", 2},  {"_Open90", 2},     {"_Dot", 6},
      {"_DotSmall", 6}, {"_DotBlank", 6}, {"_Origin2", 6}, {"_Closed", 0}, {"_BoxFilled", 0}, {"", 0},
      {"rightangle", 2}, {"MYTICK", 4},
  };
  for (const auto& [name, type] : cases)
    EXPECT_EQ(DWGArrowTypeOfBlock(QString::fromUtf8(name)), type) << name;
}

// The style's post text is looked at first, and the dimension's own text counts only when the post
// text is blank. In the text chosen, "<>" stands for the measurement: what is before it becomes
// the prefix, what is behind it the suffix, and a text without "<>" replaces the measurement
// altogether. "R<>%%d" thus gives prefix "R" and suffix "°".
TEST(DxfDimensionStyles, PostTextOrOverrideGivePrefixSuffixAndReplacement) {
  struct Case {
    const char* post;
    const char* override;
    const char* prefix;
    const char* suffix;
    const char* replacement;
  };
  // Two spaces count as blank, so "  " hands over to "About <>". A bare "<>" is not blank: it
  // keeps "kept out" from being used although it gives no prefix, suffix or replacement itself.
  const Case cases[] = {
      {"<> mm", "ignored", "", " mm", ""},   {"%%c<>", "", "\u2300", "", ""},
      {"mm", "", "", "", "mm"},              {"", "<>", "", "", ""},
      {"", "%%c25", "", "", "\u230025"},     {"", "R<>%%d", "R", "\u00B0", ""},
      {"  ", "About <>", "About ", "", ""},  {"<>", "kept out", "", "", ""},
  };
  Environment env;
  DWGImportContext context(env.db, env.layers, env.context.Linetypes(), {}, QStringLiteral("in.dxf"));
  for (const Case& c : cases) {
    dxf::DimStyleRecord style;
    style.post = QString::fromUtf8(c.post);
    dxf::Entity dimension;
    dimension.text = QString::fromUtf8(c.override);
    DimSettings settings;
    // All three start as "old" because the conversion must write each of them, also when the
    // result is empty. A text left over from before would otherwise pass unnoticed.
    QString prefix = QStringLiteral("old"), suffix = QStringLiteral("old"), replacement = QStringLiteral("old");
    ConvertDWGDimensionTexts(context, settings, dimension, style, prefix, suffix, replacement);
    EXPECT_EQ(prefix, QString::fromUtf8(c.prefix)) << c.post << " / " << c.override;
    EXPECT_EQ(suffix, QString::fromUtf8(c.suffix)) << c.post << " / " << c.override;
    EXPECT_EQ(replacement, QString::fromUtf8(c.replacement)) << c.post << " / " << c.override;
  }
}

// The number format is read back from the text a picture shows. A plain number gives its count of
// decimals, foot and inch marks behind a number give the unit, and a fraction switches the mode to
// 0. What the text does not tell stays as it was: "12.375" gives 3 decimals, while "12'" keeps the
// 2 from before.
TEST(DxfDimensionStyles, ThePicturesTextGivesDecimalsUnitsAndFractions) {
  struct Case {
    const char* text;
    int decimalsBefore;
    int decimals;
    int decimalMode;
    int unit;  // the unit before is 3
    int showUnits;
    int dash;  // before: 0
    int fraction;  // before: 8
  };
  // Edge cases in this table: seven digits in "1.1234567" are not taken, so 2 stays. The mark in
  // "'5" stands before the digit and names no unit. For fractions the denominators 2 and 4 do not
  // decide the result: with 4 decimals before, 16 is expected, which is 2 to the 4th, and with 7
  // it is 64, not 128.
  const Case cases[] = {
      {"12.375", 2, 3, 1, 3, 0, 0, 8},         {"1.1234567", 2, 2, 1, 3, 0, 0, 8},
      {"4'-6\"", 2, 2, 1, 6, 1, 1, 8},         {"5\"", 2, 2, 1, 1, 1, 0, 8},
      {"12'", 2, 2, 1, 2, 1, 0, 8},            {"'5", 2, 2, 1, 3, 0, 0, 8},
      {"3 1/2\"", 4, 4, 0, 1, 1, 0, 16},       {"1/4", 7, 7, 0, 3, 0, 0, 64},
      // Marks and words after the number are no decimals.
      {"10.00\"", 4, 2, 1, 1, 1, 0, 8},         {"25 typ.", 4, 4, 1, 3, 0, 0, 8},
      {"R3. see 2.5", 4, 1, 1, 3, 0, 0, 8},
  };
  Environment env;
  DWGImportContext context(env.db, env.layers, env.context.Linetypes(), {}, QStringLiteral("in.dxf"));
  for (const Case& c : cases) {
    // The picture is built by hand with one text entity, which is all the reader needs to find the
    // number.
    dxf::BlockRecord block;
    dxf::Entity& text = block.entities.emplace_back();
    text.kind = dxf::EntityKind::kText;
    text.text = QString::fromUtf8(c.text);
    text.height = 0.25;
    DimSettings settings;
    // The unit, dash and fraction start at 3, 0 and 8, the values the table expects wherever a
    // text says nothing about them.
    settings.DimDecimalValue = c.decimalsBefore;
    settings.DimUnit = 3;
    settings.DimShowDash = 0;
    settings.DimFractionalValue = 8;
    ReadDWGDimensionBlockText(context, settings, &block);
    EXPECT_EQ(settings.DimDecimalValue, c.decimals) << c.text;
    EXPECT_EQ(settings.DimDecimalMode, c.decimalMode) << c.text;
    EXPECT_EQ(settings.DimUnit, c.unit) << c.text;
    EXPECT_EQ(settings.DimShowUnits, c.showUnits) << c.text;
    EXPECT_EQ(settings.DimShowDash, c.dash) << c.text;
    EXPECT_EQ(settings.DimFractionalValue, c.fraction) << c.text;
    // The tolerance's decimals follow the dimension's, also where the text gave none: for "25
    // typ." both are the 4 from before.
    EXPECT_EQ(settings.TextTolDecimalValue, c.decimals) << c.text;
    EXPECT_EQ(settings.TextDirection, 0) << c.text;
  }
}

// The formatting codes of the multi-line text must be gone before the number is read. "\A1;" holds
// a digit of its own, but the decimals have to come from "2.5", which has one.
TEST(DxfDimensionStyles, ThePicturesTextHeightInFeetAndAPictureWithoutText) {
  Environment env;
  DWGImportOptions feet;
  feet.unit = 2;
  DWGImportContext context(env.db, env.layers, env.context.Linetypes(), feet, QStringLiteral("in.dxf"));
  dxf::BlockRecord block;
  dxf::Entity& text = block.entities.emplace_back();
  text.kind = dxf::EntityKind::kMText;
  text.text = QStringLiteral("\\A1;2.5\\P");
  text.height = 0.18;
  text.p1 = {0.0, 1.0, 0.0};  // turned: aligned text
  DimSettings settings;
  settings.ArrowLength = 0.25;  // the style's, which the picture's text leaves alone
  ReadDWGDimensionBlockText(context, settings, &block);
  // The picture's height is in the drawing's unit, feet, and the setting in inches, so 0.18
  // becomes 2.16.
  EXPECT_DOUBLE_EQ(settings.DimTextSize, 0.18 * 12.0);
  EXPECT_DOUBLE_EQ(settings.ArrowLength, 0.25);
  EXPECT_EQ(settings.DimDecimalValue, 1);
  // The text's direction, p1, points along y instead of x, and this is what turns the direction
  // from 0 to 1.
  EXPECT_EQ(settings.TextDirection, 1);

  // A picture without any text still has an effect: the sizes are kept, but the decimal mode goes
  // from 0 to 1 and the units are switched off. The mode starts at 0 so that this change shows.
  DimSettings bare;
  bare.DimTextSize = 0.4;
  bare.ArrowLength = 0.25;
  bare.DimDecimalMode = 0;
  const dxf::BlockRecord empty;
  ReadDWGDimensionBlockText(context, bare, &empty);
  EXPECT_EQ(bare.DimTextSize, 0.4);
  EXPECT_EQ(bare.ArrowLength, 0.25);
  EXPECT_EQ(bare.DimDecimalMode, 1);
  EXPECT_EQ(bare.DimShowUnits, 0);
}

// Builds the dimension record most import tests start from: measured points (1,2) and (11,2), so
// the length is 10, and a dimension line through (11,6). Rotation is in degrees. An empty block
// name means the dimension has no picture.
dxf::Entity Dimension(int type, double rotation, const QString& block) {
  dxf::Entity entity;
  entity.kind = dxf::EntityKind::kDimension;
  entity.type = QStringLiteral("DIMENSION");
  // The kind shares this field with a flag, so a reader must mask the flag off before it compares
  // the kind. The tests pass 0 for rotated, 1 for aligned, 4 for radius and 5 for angular.
  entity.flags = type | 32;
  entity.rotation = rotation;
  entity.point13 = {1.0, 2.0, 0.0};
  entity.point14 = {11.0, 2.0, 0.0};
  entity.p0 = {11.0, 6.0, 0.0};
  entity.block = block;
  return entity;
}

// Rotations along an axis become the plain alignments whichever way they point: 0 and 180
// horizontal, 90 and 270 vertical, all with angle 0. Other rotations keep their angle, turned from
// degrees to radians. An aligned dimension takes its direction from its points, so the 30 degrees
// given with it must not turn up in the result.
TEST(DxfDimensionImport, RotatedAndAlignedDimensionsBecomeLinearDimensions) {
  struct Case {
    int type;
    double degrees;
    int alignment;
    double angle;
  };
  const Case cases[] = {
      {0, 180.0, LinearAlignment::kHorizontal, 0.0},    {0, 0.0, LinearAlignment::kHorizontal, 0.0},
      {0, 90.0, LinearAlignment::kVertical, 0.0},       {0, 270.0, LinearAlignment::kVertical, 0.0},
      {0, 0.5 * 180.0 / kPi, LinearAlignment::kAtAnAngle, 0.5}, {1, 30.0, LinearAlignment::kAligned, 0.0},
  };
  for (const Case& c : cases) {
    Environment env;
    dxf::BlockRecord& picture = env.db.blocks.emplace_back();
    picture.name = QStringLiteral("*D1");
    dxf::Entity& text = picture.entities.emplace_back();
    text.kind = dxf::EntityKind::kText;
    text.text = QStringLiteral("10.00");
    text.height = 0.2;
    // The dimension finds its picture by name, so the name here and the block's must be the same.
    env.db.entities.push_back(Dimension(c.type, c.degrees, picture.name));
    const ForeignDrawingContent content = env.Convert();
    ASSERT_EQ(content.objects.GetSize(), 1) << c.degrees;
    ASSERT_EQ(content.objects[0]->GetTypeCode(), EntityType::kLinearDimension);
    const auto& dim = static_cast<const CLinDim&>(*content.objects[0]);
    EXPECT_EQ(dim.GetDimSettings().DimDirection, c.alignment) << c.degrees;
    EXPECT_NEAR(dim.GetDimSettings().DimLineAngle, c.angle, 1e-12) << c.degrees;
    // The two decimals are those of the "10.00" in the picture.
    EXPECT_EQ(dim.GetDimSettings().DimDecimalValue, 2);
    // The points arrive in a fixed order: the two measured points first, then the one that places
    // the dimension line.
    ExpectNearPoint(dim.Vertex(0), CFPoint(1.0, 2.0));
    ExpectNearPoint(dim.Vertex(1), CFPoint(11.0, 2.0));
    ExpectNearPoint(dim.Vertex(2), CFPoint(11.0, 6.0));
    EXPECT_TRUE(content.definitions.IsEmpty()) << "the picture is no definition";
  }
}

// Without a picture the number shows as the file's style says: its decimal
// separator and the zeros it suppresses. The separator is read back from
// the DXF and DWG the export writes.
TEST(DxfDimensionImport, ANumberWithoutAPictureShowsAsTheFilesStyleSays) {
  // Value 8 drops zeros at the end, 4 the one in front, 12 both: 10.00 becomes "10", 0.50 becomes
  // ".50" and 0.25 with a comma ",25". Only a number that ends up as the program would write it,
  // "10.00", stays a live measurement. The others become fixed text.
  const struct {
    int zeros;  // DIMZIN
    char separator;
    double length;
    const char* kept;  // the replacement text; empty: the measurement
  } cases[] = {{0, '.', 10.0, ""},    {0, ',', 10.0, "10,00"}, {8, '.', 10.0, "10"},
               {8, ',', 9.5, "9,5"},  {4, '.', 0.5, ".50"},    {12, ',', 0.25, ",25"},
               {8, ',', 449.6, "449,6"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kept);
    Environment env;
    dxf::DimStyleRecord& style = env.db.dimStyles.emplace_back();
    style.name = QStringLiteral("COMMA");
    style.decimals = 2;
    style.zeroSuppression = c.zeros;
    style.decimalSeparator = c.separator;
    dxf::Entity dimension = Dimension(0, 0.0, QString());
    // The first point is at x = 1, so the length is a difference: for 449.6 the points are 1 and
    // 450.6. The subtraction may be off in its last binary digits, and rounding to two decimals
    // before the zeros are dropped is what gives "449,6".
    dimension.point14 = {1.0 + c.length, 2.0, 0.0};
    dimension.style = style.name;
    env.db.entities.push_back(dimension);
    const ForeignDrawingContent content = env.Convert();
    ASSERT_EQ(content.objects.GetSize(), 1);
    ASSERT_EQ(content.objects[0]->GetTypeCode(), EntityType::kLinearDimension);
    // An empty override is how a linear dimension says that it shows its measurement.
    EXPECT_EQ(static_cast<const CLinDim&>(*content.objects[0]).GetOverride(), QString::fromUtf8(c.kept));
  }
  // This second half leaves dimensions out and follows one style record, to see that a comma
  // survives the writers and readers themselves.
  const struct {
    dxf::Version version;
    bool dwg;
  } formats[] = {{dxf::Version::kR2018, false}, {dxf::Version::kR2000, true}, {dxf::Version::kR2018, true}};
  for (const auto& format : formats) {
    SCOPED_TRACE(format.dwg ? "DWG" : "DXF");
    dxf::Database written;
    dxf::DimStyleRecord& style = written.dimStyles.emplace_back();
    style.name = QStringLiteral("COMMA");
    style.decimalSeparator = ',';
    dxf::Database again;
    // The DWG writer needs somewhere to report kinds it leaves out. The list is not looked at
    // here.
    dwg::SkippedKinds skipped;
    const FileResult read =
        format.dwg ? dwg::ReadDwgData(dwg::WriteDwgData(written, format.version, skipped), again)
                   : dxf::ReadDxfData(dxf::WriteDxfData(written, {format.version, false}), again);
    ASSERT_TRUE(read) << read.ErrorText().toStdString();
    const dxf::DimStyleRecord* back = again.FindDimStyle(QStringLiteral("COMMA"));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->decimalSeparator, ',');
  }
}

// A measurement the picture shows otherwise than the program writes its
// numbers (a decimal comma, zeros suppressed) is kept as the picture's text,
// through the export and the import again; one shown as the program writes
// it stays the live measurement.
TEST(DxfDimensionImport, ThePicturesOwnNumberSurvivesTheRoundTrip) {
  // The dimension measures 10 with two decimals, so "10.00" is what the program would write and is
  // not stored. "%%c10,5" is kept whole, sign included, even though it disagrees with the measured
  // length: the picture's text wins.
  const struct {
    const char* shown;
    const char* kept;  // the replacement text; empty: the measurement
  } cases[] = {{"10,00", "10,00"}, {"10", "10"}, {"10.00", ""}, {"%%c10,5", "\u230010,5"}};
  // The release name goes to the export options and the enumerator to the writer. The two must
  // name the same version in each row, since the database is built for the one and written as the
  // other.
  const struct {
    const char* release;
    dxf::Version version;
    bool dwg;
  } formats[] = {{"R12", dxf::Version::kR12, false},
                 {"R2018", dxf::Version::kR2018, false},
                 {"R2000", dxf::Version::kR2000, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    Environment env;
    dxf::BlockRecord& picture = env.db.blocks.emplace_back();
    picture.name = QStringLiteral("*D1");
    dxf::Entity& text = picture.entities.emplace_back();
    text.kind = dxf::EntityKind::kText;
    text.text = QString::fromUtf8(c.shown);
    text.height = 0.2;
    env.db.entities.push_back(Dimension(0, 0.0, picture.name));
    const QString kept = QString::fromUtf8(c.kept);
    const ForeignDrawingContent content = env.Convert();
    ASSERT_EQ(content.objects.GetSize(), 1);
    ASSERT_EQ(content.objects[0]->GetTypeCode(), EntityType::kLinearDimension);
    EXPECT_EQ(static_cast<const CLinDim&>(*content.objects[0]).GetOverride(), kept);
    for (const auto& format : formats) {
      SCOPED_TRACE(std::string(format.release) + (format.dwg ? " DWG" : " DXF"));
      // The same imported objects are exported again for each format, into a new database each
      // time, so nothing written for one format can help the next.
      dxf::Database written;
      DWGExportOptions options;
      options.version = QLatin1String(format.release);
      // Written as dimension records. Exploded into lines and texts, they could not come back as
      // linear dimensions.
      options.explodeDimensions = false;
      // Objects refer to layers by index, so the export must be given the very table the import
      // filled.
      DWGExportContext exportContext(written, env.layers, env.context.Linetypes(), options, QString());
      BuildDWGDatabase(exportContext, content.objects);
      // A second environment stands in for another session reading the file. Its scope opens
      // inside that of env and closes at the end of each pass, before env goes.
      Environment again;
      dwg::SkippedKinds skipped;
      const FileResult read =
          format.dwg ? dwg::ReadDwgData(dwg::WriteDwgData(written, format.version, skipped), again.db)
                     : dxf::ReadDxfData(dxf::WriteDxfData(written, {format.version, false}), again.db);
      ASSERT_TRUE(read) << read.ErrorText().toStdString();
      const ForeignDrawingContent back = again.Convert();
      ASSERT_EQ(back.objects.GetSize(), 1);
      ASSERT_EQ(back.objects[0]->GetTypeCode(), EntityType::kLinearDimension);
      const auto& dim = static_cast<const CLinDim&>(*back.objects[0]);
      EXPECT_EQ(dim.GetOverride(), kept);
      // For a live measurement the format must survive too, not just the empty override: two
      // decimals, as the first picture showed them.
      if (kept.isEmpty()) {
        EXPECT_EQ(dim.GetMeasurementText(0.0), QStringLiteral("10.00"));
      }
    }
  }
}

// Angular and radius dimensions dissolve into the contents of their picture, a line and a text
// each, and the leader into a curve along its points. That makes five objects: two pairs in the
// order of the dimensions, then the leader.
TEST(DxfDimensionImport, OtherKindsAndLeadersArriveAsWhatTheyShow) {
  Environment env;
  dxf::BlockRecord& picture = env.db.blocks.emplace_back();
  picture.name = QStringLiteral("*D3");
  dxf::Entity line;
  line.kind = dxf::EntityKind::kLine;
  // A colour by block is settled only when the picture is placed, from the dimension that shows
  // it. Both dimensions share this picture, but only the angular one is given colour 1.
  line.props.color = dxf::kColorByBlock;
  line.p1 = {4.0, 0.0, 0.0};
  picture.entities.push_back(line);
  dxf::Entity defpoint;
  defpoint.kind = dxf::EntityKind::kPoint;
  // Points on this layer only mark where the dimension was measured, and the conversion must leave
  // them out.
  defpoint.props.layer = QStringLiteral("DEFPOINTS");
  picture.entities.push_back(defpoint);
  dxf::Entity text;
  text.kind = dxf::EntityKind::kText;
  text.text = QStringLiteral("45%%d");
  text.height = 0.2;
  picture.entities.push_back(text);
  dxf::Entity angular = Dimension(5, 0.0, picture.name);
  angular.props.color = 1;
  env.db.entities.push_back(angular);
  env.db.entities.push_back(Dimension(4, 0.0, QStringLiteral("*D3")));  // a radius showing the same
  dxf::Entity leader;
  leader.kind = dxf::EntityKind::kLeader;
  leader.type = QStringLiteral("LEADER");
  leader.vertices = {{{0.0, 0.0, 0.0}}, {{2.0, 2.0, 0.0}}, {{5.0, 2.0, 0.0}}};
  env.db.entities.push_back(leader);
  const ForeignDrawingContent content = env.Convert();
  // Indexing the map adds a missing kind with count 0, so kinds that never arrived can be compared
  // like the others.
  std::map<int, int> kinds;
  for (qsizetype i = 0; i < content.objects.GetSize(); ++i)
    ++kinds[content.objects[i]->GetTypeCode()];
  EXPECT_EQ(kinds[EntityType::kLine], 2);
  EXPECT_EQ(kinds[EntityType::kTextLine], 2);
  EXPECT_EQ(kinds[EntityType::kPoint], 0) << "definition points are no picture";
  EXPECT_EQ(kinds[EntityType::kComplexCurve], 1) << "the leader's path";
  ASSERT_EQ(content.objects.GetSize(), 5);
  // The red part is in the lowest byte of the colour value, so the dimension's colour 1 reads as
  // 0x000000FF.
  EXPECT_EQ(content.objects[0]->GetColor(), 0x000000FFu) << "by block: the dimension's red";
  EXPECT_EQ(static_cast<const CTextLine&>(*content.objects[1]).GetText(), QStringLiteral("45\u00B0"));
  // The leader was pushed last and so has index 4. Its vertex 2 is the last of its three points.
  ExpectNearPoint(content.objects[4]->Vertex(2), CFPoint(5.0, 2.0));
}

// The picture holds a line and a dimension that shows the same picture, so following it would
// never end. Each level adds one line, hence as many objects as levels allowed, and the report
// names the DIMENSION where it stopped. Kind 4 is needed for this: a rotated dimension would
// become a linear one without its picture being entered.
TEST(DxfDimensionImport, APictureShowingItsOwnDimensionStopsAtTheNestingLimit) {
  Environment env;
  dxf::BlockRecord& picture = env.db.blocks.emplace_back();
  picture.name = QStringLiteral("*D1");
  dxf::Entity line;
  line.kind = dxf::EntityKind::kLine;
  line.p1 = {1.0, 0.0, 0.0};
  picture.entities.push_back(line);
  picture.entities.push_back(Dimension(4, 0.0, picture.name));
  env.db.entities.push_back(Dimension(4, 0.0, picture.name));
  const ForeignDrawingContent content = env.Convert();
  EXPECT_EQ(content.objects.GetSize(), dxf::kMaxBlockNesting);
  EXPECT_TRUE(content.report.contains(QLatin1String("DIMENSION"))) << content.report.toStdString();
}

// --- Our dimensions written and read back.

std::unique_ptr<CLinDim> MakeLinDim(CFPoint a, CFPoint b, CFPoint line, int alignment, double angle = 0.0) {
  // Vertices 0 and 1 are the measured points and vertex 2 lies on the dimension line. The angle is
  // in radians and matters for the alignment at an angle.
  auto dim = std::make_unique<CLinDim>();
  // This is a copy, so changes reach the dimension only through SetDimSettings.
  DimSettings settings = dim->GetDimSettings();
  settings.DimDirection = alignment;
  settings.DimLineAngle = angle;
  dim->SetDimSettings(settings);
  dim->SetVertex(0, a);
  dim->SetVertex(1, b);
  dim->SetVertex(2, line);
  return dim;
}

// One way of writing a file. The version is the release name as the export options take it, and
// the extension decides between DXF and DWG, because both export and import go by the path. DXF is
// the default, so rows for it may leave the extension out.
struct Format {
  const char* version;
  bool binary;
  const char* extension = "dxf";
};

class DxfDimensionRoundTrip : public ::testing::TestWithParam<Format> {};

// Five dimensions go through a file that is then read twice: first as plain records, to check
// pictures and style names, then through the import, to compare each object with the one it came
// from.
TEST_P(DxfDimensionRoundTrip, LinearDimensionsComeBackWithPointsAlignmentTextsAndStyles) {
  const Format format = GetParam();
  Environment env;
  CDrawObjectArray objects;
  objects.Add(MakeLinDim({0.0, 0.0}, {10.0, 0.0}, {5.0, 3.0}, LinearAlignment::kHorizontal));
  objects.Add(MakeLinDim({20.0, 0.0}, {20.0, 8.0}, {24.0, 4.0}, LinearAlignment::kVertical));
  objects.Add(MakeLinDim({30.0, 0.0}, {40.0, 3.0}, {33.0, 6.0}, LinearAlignment::kAtAnAngle, 0.5));
  // The line point is two units square to the measured direction: from (50,0) to (56,8) the
  // direction is (0.6,0.8), and (-1.6,1.2) added to the first point gives (48.4,1.2).
  auto aligned = MakeLinDim({50.0, 0.0}, {56.0, 8.0}, {48.4, 1.2}, LinearAlignment::kAligned);
  aligned->SetDimTexts(QString(), QStringLiteral("\u2300"), QStringLiteral(" mm"));
  objects.Add(std::move(aligned));
  auto replaced = MakeLinDim({0.0, 20.0}, {7.5, 20.0}, {3.0, 22.0}, LinearAlignment::kHorizontal);
  DimSettings bigger = replaced->GetDimSettings();
  // Only this dimension has other sizes, which forces a second style.
  bigger.ArrowLength *= 2.0;
  replaced->SetDimSettings(bigger);
  // The letter outside ASCII makes the text depend on the encoding, which differs between versions
  // before and after R2007.
  replaced->SetDimTexts(QStringLiteral("ñ typ."), QString(), QString());
  objects.Add(std::move(replaced));

  DWGExportOptions options;
  options.version = QLatin1String(format.version);
  options.binary = format.binary;
  options.explodeDimensions = false;
  const QString path = env.folder.filePath(QStringLiteral("dims.") + QLatin1String(format.extension));
  QString report;
  const FileResult written = WriteDWGFile(path, env.layers, env.context.Linetypes(), objects, options, report);
  ASSERT_TRUE(written) << written.ErrorText().toStdString();

  dxf::Database db;
  ASSERT_TRUE(IsDXFExportPath(path) ? dxf::ReadDxfFile(path, db) : dwg::ReadDwgFile(path, db));
  ASSERT_EQ(db.entities.size(), 5u);
  for (size_t i = 0; i < db.entities.size(); ++i) {
    EXPECT_EQ(db.entities[i].kind, dxf::EntityKind::kDimension);
    // Picture names count from 1 in the order of the objects, so the index shifted by one predicts
    // them.
    EXPECT_EQ(db.entities[i].block, QStringLiteral("__D%1").arg(i + 1));
    const dxf::BlockRecord* picture = db.FindBlock(db.entities[i].block);
    ASSERT_NE(picture, nullptr);
    EXPECT_FALSE(picture->entities.empty());
  }
  // The first four dimensions share DimStyle1 although their alignments, angles, prefix and suffix
  // differ: these belong to the single dimension and must not split a style. The doubled arrow of
  // the fifth does.
  EXPECT_EQ(db.entities[0].style, QStringLiteral("DimStyle1"));
  EXPECT_EQ(db.entities[3].style, QStringLiteral("DimStyle1")) << "equal settings share a style";
  EXPECT_EQ(db.entities[4].style, QStringLiteral("DimStyle2"));
  ASSERT_NE(db.FindDimStyle(QStringLiteral("DimStyle2")), nullptr);
  EXPECT_DOUBLE_EQ(db.FindDimStyle(QStringLiteral("DimStyle2"))->arrowSize,
                   2.0 * db.FindDimStyle(QStringLiteral("DimStyle1"))->arrowSize);

  // The import gets an empty layer table, so what it finds there comes from the file and not from
  // the export.
  CLayerTable layers;
  ForeignDrawingContent content;
  const FileResult read = ImportDWGDrawing(path, layers, env.context.Linetypes(), DWGImportOptions(), content);
  ASSERT_TRUE(read) << read.ErrorText().toStdString();
  // This has to stop the test on failure, because the loop below uses one index for both arrays.
  ASSERT_EQ(content.objects.GetSize(), objects.GetSize());
  EXPECT_TRUE(content.definitions.IsEmpty()) << "pictures make no definitions";
  for (qsizetype i = 0; i < objects.GetSize(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(content.objects[i]->GetTypeCode(), EntityType::kLinearDimension);
    const auto& before = static_cast<const CLinDim&>(*objects[i]);
    const auto& after = static_cast<const CLinDim&>(*content.objects[i]);
    for (int v = 0; v < 3; ++v)
      ExpectNearPoint(after.Vertex(v), before.Vertex(v), 1e-9);
    EXPECT_EQ(after.GetDimSettings().DimDirection, before.GetDimSettings().DimDirection);
    EXPECT_NEAR(after.GetDimSettings().DimLineAngle, before.GetDimSettings().DimLineAngle, 1e-9);
    EXPECT_EQ(after.GetPrefix(), before.GetPrefix());
    EXPECT_EQ(after.GetSuffix(), before.GetSuffix());
    EXPECT_EQ(after.GetOverride(), before.GetOverride());
    EXPECT_NEAR(after.GetDimSettings().DimTextSize, before.GetDimSettings().DimTextSize, 1e-9);
    EXPECT_NEAR(after.GetDimSettings().ArrowLength, before.GetDimSettings().ArrowLength, 1e-9);
    // R12 styles keep no decimals: a replaced text shows none to read.
    if (std::string(format.version) != "R12" || before.GetOverride().isEmpty()) {
      EXPECT_EQ(after.GetDimSettings().DimDecimalValue, before.GetDimSettings().DimDecimalValue);
    }
  }
}

// Each test of the suite runs once per row. Binary applies to DXF alone, so the DWG rows leave it
// off.
INSTANTIATE_TEST_SUITE_P(Versions, DxfDimensionRoundTrip,
                         ::testing::Values(Format{"R12", false}, Format{"R2000", false}, Format{"R2000", true},
                                           Format{"R2010", false}, Format{"R2018", false}, Format{"R2018", true},
                                           Format{"R2000", false, "dwg"}, Format{"R2018", false, "dwg"}),
                         [](const ::testing::TestParamInfo<Format>& info) {
                           // The test framework needs names that are unique and made of letters
                           // and digits. R2000 occurs three times, and the ending tells the runs
                           // apart: R2000asc, R2000bin and R2000dwg.
                           return std::string(info.param.version) +
                                  (std::string(info.param.extension) == "dwg" ? "dwg"
                                   : info.param.binary                        ? "bin"
                                                                              : "asc");
                         });

// A dimension's own variables and the header's, through the file and back.
dxf::WriteOptions WriteOptionsOf(const Format& format) {
  // A release name missing here makes at() throw, so a version added to either suite must be added
  // to this map as well.
  const std::map<std::string, dxf::Version> versions = {{"R12", dxf::Version::kR12},
                                                         {"R2000", dxf::Version::kR2000},
                                                         {"R2010", dxf::Version::kR2010},
                                                         {"R2018", dxf::Version::kR2018}};
  dxf::WriteOptions options;
  options.version = versions.at(format.version);
  options.binary = format.binary;
  return options;
}

// A dimension with variables of its own, and the header's, set away from the defaults.
dxf::Database DatabaseWithOverrides() {
  // Builds the input for the override tests. The text style and the arrow block are made first
  // because the overrides refer to them by name and versions after R12 store such references as
  // handles: without the records there would be nothing to point at.
  dxf::Database db;
  db.textStyles.push_back({QStringLiteral("Narrow"), QStringLiteral("romans.shx"), QString()});
  db.blocks.emplace_back().name = QStringLiteral("_Open");
  // These values differ from the overrides further down, for example "<> m" against "<> mm", so a
  // mix-up of header and dimension shows.
  dxf::DimStyleRecord& header = db.header.dimVariables;
  header.textHeight = 3.5;
  header.textAbove = 1;
  header.color = 3;
  header.post = QStringLiteral("<> m");
  header.arrowBlock = QStringLiteral("_Open");
  header.decimals = 2;
  header.textStyle = QStringLiteral("Narrow");
  dxf::Entity& dim = db.entities.emplace_back();
  dim.kind = dxf::EntityKind::kDimension;
  dim.type = QStringLiteral("DIMENSION");
  dim.style = QStringLiteral("Standard");
  dim.block = QStringLiteral("*D1");
  dxf::BlockRecord& picture = db.blocks.emplace_back();
  picture.name = dim.block;
  picture.flags = 1;
  dxf::Entity& line = picture.entities.emplace_back();
  line.kind = dxf::EntityKind::kLine;
  line.type = QStringLiteral("LINE");
  line.p1 = {10.0, 0.0, 0.0};
  // Each entry is a variable's code with a number or, for names and texts, a string. The arrow
  // block is given twice: code 5 names it as R12 does, 342 is the form of the later versions, and
  // each version should keep its own. No block has the name under 343, so that entry must vanish
  // when written.
  dim.dimOverrides = {{41, 0.75, {}},
                      {77, 1.0, {}},
                      {3, 0.0, QStringLiteral("<> mm")},
                      {5, 0.0, QStringLiteral("_Open")},
                      {271, 3.0, {}},
                      {342, 0.0, QStringLiteral("_Open")},
                      {340, 0.0, QStringLiteral("Narrow")},
                      {343, 0.0, QStringLiteral("NoSuchBlock")}};
  return db;
}

// Works on data in memory and takes only the version and the binary flag from the row. Eight
// overrides go in: six come back from the later versions, without 5 and 343, and four from R12,
// which are 41, 77, 3 and 5.
TEST_P(DxfDimensionRoundTrip, OverridesAndHeaderVariablesComeBack) {
  const Format format = GetParam();
  const bool modern = std::string(format.version) != "R12";
  dxf::Database back;
  const FileResult read = dxf::ReadDxfData(dxf::WriteDxfData(DatabaseWithOverrides(), WriteOptionsOf(format)), back);
  ASSERT_TRUE(read) << read.ErrorText().toStdString();
  ASSERT_EQ(back.entities.size(), 1u);
  // R12 knows no decimals and names blocks; later versions point at records
  // by handle, and a block the file lacks is left out.
  const std::vector<dxf::DimOverride> expected =
      modern ? std::vector<dxf::DimOverride>{{41, 0.75, {}},
                                             {77, 1.0, {}},
                                             {3, 0.0, QStringLiteral("<> mm")},
                                             {271, 3.0, {}},
                                             {342, 0.0, QStringLiteral("_Open")},
                                             {340, 0.0, QStringLiteral("Narrow")}}
             : std::vector<dxf::DimOverride>{
                   {41, 0.75, {}}, {77, 1.0, {}}, {3, 0.0, QStringLiteral("<> mm")}, {5, 0.0, QStringLiteral("_Open")}};
  const std::vector<dxf::DimOverride>& got = back.entities[0].dimOverrides;
  // The size must agree before the entries are compared by index. That comparison also requires
  // them to come back in the order they were given.
  ASSERT_EQ(got.size(), expected.size());
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].code, expected[i].code) << i;
    EXPECT_EQ(got[i].value, expected[i].value) << i;
    EXPECT_EQ(got[i].text, expected[i].text) << i;
  }
  // The style that applies is the named style with the dimension's own variables laid over it. The
  // header's variables take no part: its text height of 3.5 must not show here, which is why the
  // default height is expected.
  const dxf::DimStyleRecord effective = dxf::EffectiveDimStyle(back, back.entities[0]);
  EXPECT_EQ(effective.arrowSize, 0.75);
  EXPECT_EQ(effective.textAbove, 1);
  EXPECT_EQ(effective.post, QStringLiteral("<> mm"));
  EXPECT_EQ(effective.arrowBlock, QStringLiteral("_Open"));
  EXPECT_EQ(effective.textHeight, dxf::DimStyleRecord().textHeight) << "not overridden: the style's";

  const dxf::DimStyleRecord& h = back.header.dimVariables;
  EXPECT_EQ(h.textHeight, 3.5);
  EXPECT_EQ(h.textAbove, 1);
  EXPECT_EQ(h.color, 3);
  EXPECT_EQ(h.post, QStringLiteral("<> m"));
  EXPECT_EQ(h.arrowBlock, QStringLiteral("_Open"));
  // R12 has no place for the decimals or the text style, so these two return as the record's
  // defaults while the rest of the header survives.
  EXPECT_EQ(h.decimals, modern ? 2 : dxf::DimStyleRecord().decimals);
  EXPECT_EQ(h.textStyle, modern ? QStringLiteral("Narrow") : QString());
}

// The list is read in pairs, a variable's code and then its value, and a pair that does not fit is
// skipped whole. That matters for 999 and its value 5: if only the 999 were dropped, 5 would be
// taken for a code and 140 for its value, and the 2.5 would be lost.
TEST(DxfDimensionOverrides, DamagedOrForeignExtendedDataSetsOnlyWhatReadsRight) {
  // Another application's data, a value of the wrong kind, a variable not
  // kept, a nested list: only DIMTXT is taken.
  const QByteArray file =
      "0\nSECTION\n2\nENTITIES\n0\nDIMENSION\n8\n0\n3\nStandard\n70\n0\n"
      "1001\nOTHER\n1000\nDSTYLE\n1002\n{\n1070\n41\n1040\n9.0\n1002\n}\n"
      "1001\nACAD\n1000\nDSTYLE\n1002\n{\n1070\n41\n1000\ntext\n1070\n999\n1070\n5\n"
      "1070\n140\n1040\n2.5\n1002\n{\n1070\n144\n1040\n7.0\n1002\n}\n1002\n}\n"
      "0\nENDSEC\n0\nEOF\n";
  dxf::Database db;
  // Damaged extended data is no reason to refuse the file: the read succeeds and the entity is
  // kept.
  ASSERT_TRUE(dxf::ReadDxfData(file, db));
  ASSERT_EQ(db.entities.size(), 1u);
  ASSERT_EQ(db.entities[0].dimOverrides.size(), 1u);
  EXPECT_EQ(db.entities[0].dimOverrides[0].code, 140);
  EXPECT_EQ(db.entities[0].dimOverrides[0].value, 2.5);
  EXPECT_EQ(dxf::EffectiveDimStyle(db, db.entities[0]).textHeight, 2.5);
  // Code 41 appears twice, as 9.0 in the other application's data and with a text for its value.
  // The default arrow size shows that neither was used.
  EXPECT_EQ(dxf::EffectiveDimStyle(db, db.entities[0]).arrowSize, dxf::DimStyleRecord().arrowSize);
}

// The export turns settings held in inches into the file's unit: a gap of 0.1 is written as 2.54,
// one of 0.3 as 7.62. The tick size is exactly 1 for arrow kind 4 and 0 for the others, without
// the factor.
TEST(DxfDimensionExport, SlashArrowsTickAndAboveLineTextTakesTheAboveGap) {
  Environment env;
  DWGExportOptions options;
  options.unitFactor = 25.4;  // millimetres
  DWGExportContext context(env.db, env.layers, env.context.Linetypes(), options, QStringLiteral("out.dxf"));
  struct Case {
    int arrow;
    int placement;
    double tick;
    double gap;  // inches
    int textAbove;
  };
  // Placement 0 takes the inline gap and no text above, and placement 1 the above gap. Placement 2
  // mixes the two: the text counts as above, but the gap is the inline one, 0.1.
  const Case cases[] = {{4, 0, 1.0, 0.1, 0}, {0, 1, 0.0, 0.3, 1}, {2, 2, 0.0, 0.1, 1}};
  for (const Case& c : cases) {
    DimSettings settings;
    settings.ArrowType = c.arrow;
    settings.TextPlacement = c.placement;
    settings.TextInlineOffset = 0.1;
    settings.TextAboveOffset = 0.3;
    dxf::DimStyleRecord record;
    FillDWGDimStyle(context, record, settings);
    EXPECT_EQ(record.tickSize, c.tick) << c.arrow;
    EXPECT_DOUBLE_EQ(record.gap, c.gap * 25.4) << c.placement;
    EXPECT_EQ(record.textAbove, c.textAbove) << c.placement;
  }
  // The loop filled loose records and added no style to the database, so numbering starts at 1
  // here. Two settings that differ in the font alone must share that style, and the fractional
  // mode is written as linear unit 5.
  DimSettings fractional;
  fractional.DimDecimalMode = 0;
  DimSettings otherFont = fractional;
  otherFont.SetFontNameString(QStringLiteral("Arial"));
  EXPECT_EQ(ExportDWGDimensionStyles(context, fractional), QStringLiteral("DimStyle1"));
  EXPECT_EQ(ExportDWGDimensionStyles(context, otherFont), QStringLiteral("DimStyle1")) << "fonts are not compared";
  EXPECT_EQ(env.db.dimStyles.front().linearUnit, 5);
}

// --- The peer library.

using dxf_peer_test::PeerPython;
using dxf_peer_test::RunScript;

class DxfDimensionPeer : public ::testing::TestWithParam<Format> {};

// The peer writes the file and our import reads it, so agreement does not rest on our own writer.
// The file holds four linear dimensions, which stay dimensions, and others that arrive as lines
// and texts.
TEST_P(DxfDimensionPeer, ThePeersDimensionsImportWithTheirKindsPointsAndTexts) {
  // Without the peer the test is reported as skipped, not as failed. The macro returns, so nothing
  // below runs.
  if (PeerPython().isEmpty())
    GTEST_SKIP() << "python3 with ezdxf is not installed (scripts/setup-deps --test installs python3-ezdxf)";
  const Format format = GetParam();
  const bool modern = std::string(format.version) != "R12";
  Environment env;
  const QString path = env.folder.filePath(QStringLiteral("peer.dxf"));
  QString output;
  ASSERT_EQ(RunScript(QStringLiteral("ezdxf_dimensions.py"),
                      {path, QLatin1String(format.version), QLatin1String(format.binary ? "bin" : "asc")}, output),
            0)
      << output.toStdString();
  ForeignDrawingContent content;
  const FileResult read = ImportDWGDrawing(path, env.layers, env.context.Linetypes(), DWGImportOptions(), content);
  ASSERT_TRUE(read) << read.ErrorText().toStdString();
  // These pointers belong to content.objects and are valid only while content is alive and
  // unchanged. They are in file order, which the expectations below rely on.
  std::vector<const CLinDim*> linear;
  std::map<int, int> kinds;
  for (qsizetype i = 0; i < content.objects.GetSize(); ++i) {
    ++kinds[content.objects[i]->GetTypeCode()];
    if (content.objects[i]->GetTypeCode() == EntityType::kLinearDimension)
      linear.push_back(static_cast<const CLinDim*>(content.objects[i]));
  }
  ASSERT_EQ(linear.size(), 4u);
  EXPECT_EQ(kinds[EntityType::kAngularDimension] + kinds[EntityType::kRadialDimension] +
                kinds[EntityType::kDiameterDimension] + kinds[EntityType::kLeader],
            0);
  // Lower bounds only: the peer decides how many lines and texts its pictures are made of.
  EXPECT_GE(kinds[EntityType::kLine], 2) << "the radius and diameter pictures";
  EXPECT_GE(kinds[EntityType::kTextLine], modern ? 3 : 2);
  // The pictures make no definitions; the arrowheads they place are blocks of the file.
  for (const auto& definition : content.definitions)
    EXPECT_TRUE(definition->GetName().startsWith(QLatin1Char('_'))) << definition->GetName().toStdString();

  // Dimensions carry their layer as an index, so the name is looked up once and the index
  // compared.
  const int dims = env.layers.FindLayer(QStringLiteral("Dims"));
  const struct {
    CFPoint a, b, line;
    int alignment;
    double angle;
  } expected[] = {
      {{0.0, 0.0}, {10.0, 0.0}, {0.0, 5.0}, LinearAlignment::kHorizontal, 0.0},
      {{15.0, 0.0}, {15.0, 8.0}, {20.0, 4.0}, LinearAlignment::kVertical, 0.0},
      {{30.0, 0.0}, {40.0, 3.0}, {30.0, 5.0}, LinearAlignment::kAtAnAngle, kPi / 6.0},
      // The peer writes its aligned dimension as one rotated along the measured points.
      {{50.0, 0.0}, {56.0, 8.0}, {48.4, 1.2}, LinearAlignment::kAtAnAngle, std::atan2(8.0, 6.0)},
  };
  for (size_t i = 0; i < linear.size(); ++i) {
    SCOPED_TRACE(i);
    const CLinDim& dim = *linear[i];
    ExpectNearPoint(dim.Vertex(0), expected[i].a);
    ExpectNearPoint(dim.Vertex(1), expected[i].b);
    // On the dimension line through the base point.
    const double angle = expected[i].alignment == LinearAlignment::kVertical ? kPi / 2.0 : expected[i].angle;
    const CFPoint p = dim.Vertex(2);
    // The peer may place the point anywhere along the dimension line, so only its distance from
    // the line is tested. For the horizontal case, angle 0, this leaves y against 5 and x is free.
    // For the vertical one the stored angle is 0, so a right angle is put in its place, which
    // leaves x against 20.
    EXPECT_NEAR((p.x - expected[i].line.x) * std::sin(angle) - (p.y - expected[i].line.y) * std::cos(angle), 0.0,
                1e-9);
    EXPECT_EQ(dim.GetDimSettings().DimDirection, expected[i].alignment);
    EXPECT_NEAR(dim.GetDimSettings().DimLineAngle, expected[i].angle, 1e-9);
    EXPECT_EQ(dim.GetLayer(), dims);
  }
  // The millimetre style: its post text, height and decimals.
  // The peer writes the style's post text only up to R2004.
  const bool post = !modern || std::string(format.version) == "R2000";
  EXPECT_EQ(linear[0]->GetSuffix(), post ? QStringLiteral(" mm") : QString());
  EXPECT_EQ(linear[0]->GetPrefix(), QString());
  EXPECT_DOUBLE_EQ(linear[0]->GetDimSettings().DimTextSize, 2.5);
  if (modern) {
    EXPECT_EQ(linear[0]->GetDimSettings().DimDecimalValue, 3);
  }
  EXPECT_EQ(linear[0]->GetDimSettings().TextPlacement, 1);
  EXPECT_EQ(linear[3]->GetPrefix(), QStringLiteral("\u2300")) << "the override's diameter code";
  // The fourth dimension overrides its extension offset, while the third uses the style as it is.
  // The two checks on the third show that the override did not change the style they share.
  EXPECT_DOUBLE_EQ(linear[3]->GetDimSettings().ExtOffset, 0.3) << "the dimension's own extension offset";
  EXPECT_EQ(linear[3]->GetDimSettings().TextPlacement, 1) << "the dimension's own text placement";
  EXPECT_DOUBLE_EQ(linear[2]->GetDimSettings().ExtOffset, linear[0]->GetDimSettings().ExtOffset) << "the style's";
  EXPECT_NE(linear[2]->GetDimSettings().ExtOffset, 0.3);
  dxf::Database db;
  // The header's variables are checked on the records, so the file is read a second time without
  // converting it.
  ASSERT_TRUE(dxf::ReadDxfFile(path, db));
  EXPECT_DOUBLE_EQ(db.header.dimVariables.arrowSize, 0.3);
}

// Exports one dimension of each kind, plus a second linear one, and lets the peer judge the file
// before our own import reads it back.
TEST_P(DxfDimensionPeer, DimensionsWeWritePassThePeersAudit) {
  if (PeerPython().isEmpty())
    GTEST_SKIP() << "python3 with ezdxf is not installed (scripts/setup-deps --test installs python3-ezdxf)";
  const Format format = GetParam();
  Environment env;
  CDrawObjectArray objects;
  objects.Add(MakeLinDim({0.0, 0.0}, {10.0, 0.0}, {5.0, 3.0}, LinearAlignment::kHorizontal));
  objects.Add(MakeLinDim({30.0, 0.0}, {40.0, 3.0}, {33.0, 6.0}, LinearAlignment::kAligned));
  auto radius = std::make_unique<CRadDiaDim>(true);
  auto diameter = std::make_unique<CRadDiaDim>(false);
  for (int v = 0; v < 2; ++v) {
    radius->SetVertex(v, v == 0 ? CFPoint(0.0, 30.0) : CFPoint(5.0, 30.0));
    diameter->SetVertex(v, v == 0 ? CFPoint(20.0, 30.0) : CFPoint(23.0, 34.0));
  }
  objects.Add(std::move(radius));
  objects.Add(std::move(diameter));
  auto angular = std::make_unique<CAngDim>();
  const CFPoint corners[] = {{40.0, 30.0}, {45.0, 30.0}, {40.0, 35.0}, {44.0, 34.0}};
  // Bounded by the dimension's own vertex count as well as by the four corners, so neither can be
  // overrun.
  for (int v = 0; v < angular->GetVertexCount() && v < 4; ++v)
    angular->SetVertex(v, corners[v]);
  objects.Add(std::move(angular));
  DWGExportOptions options;
  options.version = QLatin1String(format.version);
  options.binary = format.binary;
  options.explodeDimensions = false;
  const QString path = env.folder.filePath(QStringLiteral("ours.dxf"));
  QString report;
  ASSERT_TRUE(WriteDWGFile(path, env.layers, env.context.Linetypes(), objects, options, report));
  QString output;
  // A clean exit is not enough, since the peer can repair a file and carry on. Its output must
  // therefore be free of both "fixed:" and "warning:".
  EXPECT_EQ(RunScript(QStringLiteral("ezdxf_audit.py"), {path}, output), 0) << output.toStdString();
  EXPECT_FALSE(output.contains(QLatin1String("fixed:")) || output.contains(QLatin1String("warning:")))
      << "the peer repaired the file:\n" << output.toStdString();
  // The exact count catches a dimension dropped on the way, which an audit of what remains would
  // not notice.
  EXPECT_TRUE(output.contains(QLatin1String("entity: DIMENSION 5"))) << output.toStdString();

  // Read back, the linear ones stay dimensions and the others are what they show.
  CLayerTable layers;
  ForeignDrawingContent content;
  ASSERT_TRUE(ImportDWGDrawing(path, layers, env.context.Linetypes(), DWGImportOptions(), content));
  std::map<int, int> kinds;
  for (qsizetype i = 0; i < content.objects.GetSize(); ++i)
    ++kinds[content.objects[i]->GetTypeCode()];
  // The two linear dimensions survive as such. The other three come back as the contents of their
  // pictures, so each of them contributes at least one text.
  EXPECT_EQ(kinds[EntityType::kLinearDimension], 2);
  EXPECT_EQ(kinds[EntityType::kAngularDimension] + kinds[EntityType::kRadialDimension] +
                kinds[EntityType::kDiameterDimension],
            0);
  EXPECT_GE(kinds[EntityType::kTextLine], 3) << "each picture's text";
  EXPECT_TRUE(content.definitions.IsEmpty());
}

// Writes the records directly, without the export of drawing objects, so the audit is about the
// overrides and header variables themselves, including the entry whose block does not exist.
TEST_P(DxfDimensionPeer, OverridesAndHeaderVariablesWeWritePassThePeersAudit) {
  if (PeerPython().isEmpty())
    GTEST_SKIP() << "python3 with ezdxf is not installed (scripts/setup-deps --test installs python3-ezdxf)";
  Environment env;
  const QString path = env.folder.filePath(QStringLiteral("overrides.dxf"));
  ASSERT_TRUE(dxf::WriteDxfFile(path, DatabaseWithOverrides(), WriteOptionsOf(GetParam())));
  QString output;
  EXPECT_EQ(RunScript(QStringLiteral("ezdxf_audit.py"), {path}, output), 0) << output.toStdString();
  EXPECT_FALSE(output.contains(QLatin1String("fixed:")) || output.contains(QLatin1String("warning:")))
      << "the peer repaired the file:\n" << output.toStdString();
  EXPECT_TRUE(output.contains(QLatin1String("entity: DIMENSION 1"))) << output.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Versions, DxfDimensionPeer,
                         ::testing::Values(Format{"R12", false}, Format{"R2000", false}, Format{"R2010", true},
                                           Format{"R2018", false}),
                         [](const ::testing::TestParamInfo<Format>& info) {
                           return std::string(info.param.version) + (info.param.binary ? "bin" : "asc");
                         });

}  // namespace dxf_dimensions_test
