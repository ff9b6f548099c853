// State texts, value parsers, number lists, unit marks and the evaluation of
// typed values.
#include "config/CConfiguration.h"
#include "config/ValueText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Checks the helpers that turn settings into text and typed or stored text back into values: state
// words, configuration values, number lists, setting lines, unit marks, number formatting and
// expressions. Most cases sit at the edges, such as empty parts, surplus numbers, unknown units
// and values that round up to the next whole. Tests that need the current unit, the palette or the
// fraction precision set them on a local CConfiguration, so they share no state.
TEST(ValueText, StateTexts) {
  EXPECT_EQ(OnOffText(1), QStringLiteral("ON"));
  EXPECT_EQ(OnOffText(2), QStringLiteral("off"));
  EXPECT_EQ(OnOffBlankText(-1), QString());
  // Here 2 reads as ON, while OnOffText above turns the same 2 into off.
  EXPECT_EQ(OnOffBlankText(2), QStringLiteral("ON"));
  EXPECT_EQ(OnOffBlankText(0), QStringLiteral("off"));
  EXPECT_EQ(OnOffAutoText(2), QStringLiteral("Auto"));
  EXPECT_EQ(LayerLabelText(-2), QStringLiteral("_"));
  EXPECT_EQ(DescWithCmd(QStringLiteral("Size"), QStringLiteral("DI,Z")), QStringLiteral("Size<Cmd:DI,Z>"));
  EXPECT_EQ(DescWithCmd(QStringLiteral("Size"), QString()), QStringLiteral("Size"));
  EXPECT_EQ(CommandIdFromDescription(QStringLiteral("Beep <HID:70001>")), 70001);
  EXPECT_EQ(CommandIdFromDescription(QStringLiteral("none")), 0);
}

TEST(ValueText, ConfigurationValueParsers) {
  // Blanks, case and a closing semicolon are ignored, and 2 is kept as a third state. "10" giving
  // 0 shows that the whole text is compared, not its first character.
  const std::pair<const char*, int> booleans[] = {{" Yes ;", 1}, {"YES", 1}, {"on", 1}, {"1", 1}, {"TRUE;", 1},
                                                  {"2", 2},      {"false", 0}, {"", 0}, {"10", 0}};
  for (const auto& [text, value] : booleans)
    EXPECT_EQ(ParseCfgBool(QString::fromLatin1(text)), value) << text;

  CConfiguration c;
  c.InitDefaultPalette();
  // Degrees become radians: 90 / 57.29577951308232 = 1.5707963. Negative input gives 0, and so
  // does 400, yet 361 is still converted, so the upper limit is not 360.
  EXPECT_EQ(c.ParseCfgAngle(QStringLiteral("90")), 1.5707963267948966);
  EXPECT_EQ(c.ParseCfgAngle(QStringLiteral("400")), 0.0);
  EXPECT_EQ(c.ParseCfgAngle(QStringLiteral("-5")), 0.0);
  EXPECT_EQ(c.ParseCfgAngle(QStringLiteral("361")), 361.0 / 57.29577951308232);
  EXPECT_EQ(c.ParseCfgColor(QStringLiteral("12")), RGB(255, 0, 0));
  // An index past the palette falls back to entry 0.
  EXPECT_EQ(c.ParseCfgColor(QStringLiteral("300")), c.ColorTable[0]);
  // An empty part is skipped here, leaving two numbers; three real numbers are refused and give 0
  // for x.
  EXPECT_EQ(c.ParseCfgPoint(QStringLiteral("1.5,,2")).x, 1.5);
  EXPECT_EQ(c.ParseCfgPoint(QStringLiteral("1.5,,2")).y, 2.0);
  EXPECT_EQ(c.ParseCfgPoint(QStringLiteral("1,2,3")).x, 0.0);
}

TEST(ValueText, NumberLists) {
  int ints[3] = {9, 9, 9};
  // Unlike in a point, an empty part counts as 0 and overwrites the old 9. The 7 is dropped
  // because the array holds three values, which is also the count returned.
  EXPECT_EQ(ParseIntList(QStringLiteral("4,,6,7"), ints, 3), 3);
  EXPECT_EQ(ints[0], 4);
  EXPECT_EQ(ints[1], 0);
  EXPECT_EQ(ints[2], 6);
  EXPECT_EQ(IntListText(ints, 3), QStringLiteral("4,0,6"));

  double reals[2] = {};
  // Only one value is read, so the second keeps the 0 it was initialised with.
  EXPECT_EQ(ParseDoubleList(QStringLiteral("1.5"), reals, 2), 1);
  EXPECT_EQ(DoubleListText(reals, 2), QStringLiteral("1.5000000,0.0000000"));

  CFPoint points[2];
  EXPECT_EQ(ParsePointList(QStringLiteral("1,2,3"), points, 2), 1);  // the lone 3 is dropped
  EXPECT_EQ(points[0].y, 2.0);
  EXPECT_EQ(ParsePointList(QStringLiteral("1,2,3,4,5,6"), points, 2), 2);

  std::vector<unsigned> values;
  ParseUIntList(QStringLiteral("3,,5"), values);
  EXPECT_EQ(values, (std::vector<unsigned>{3, 0, 5}));
  EXPECT_EQ(UIntArrayText(values), QStringLiteral("3,0,5"));
}

TEST(ValueText, SettingLines) {
  QString key;
  QString value;
  // The comment after the semicolon is cut before equals signs are counted; otherwise its "= x"
  // would make this line as invalid as "a = b = c". The key comes back in lower case.
  ASSERT_TRUE(SplitSettingLine(QStringLiteral(" TabColor = 4 ; comment = x"), key, value));
  EXPECT_EQ(key, QStringLiteral("tabcolor"));
  EXPECT_EQ(value, QStringLiteral("4"));
  EXPECT_FALSE(SplitSettingLine(QStringLiteral("a = b = c"), key, value));
  EXPECT_FALSE(SplitSettingLine(QStringLiteral("novalue"), key, value));
  EXPECT_EQ(ValueAfterEquals(QStringLiteral("a = b=c ")), QStringLiteral("b=c"));
  // With no key before the equals sign the text comes back whole.
  EXPECT_EQ(ValueAfterEquals(QStringLiteral("=x")), QStringLiteral("=x"));
}

TEST(ValueText, Tests) {
  EXPECT_FALSE(IsSetDouble(-99999.5));
  EXPECT_TRUE(IsSetDouble(-99998.0));
  EXPECT_FALSE(IsSetInt(-99999));
  EXPECT_TRUE(UsesOnlyIGFunctions(QStringLiteral(" ($i1+$G2)")));
  EXPECT_FALSE(UsesOnlyIGFunctions(QStringLiteral("$R1")));
  // A dollar sign with no letter after it doesn't count as a foreign function.
  EXPECT_TRUE(UsesOnlyIGFunctions(QStringLiteral("5$")));
  EXPECT_TRUE(IsDimensionType(23));
  EXPECT_FALSE(IsDimensionType(12));
  EXPECT_TRUE(IsTextComponentHatchOrDimension(15));
  EXPECT_FALSE(IsTextComponentHatchOrDimension(1));
}

TEST(ValueText, UnitMarksAndSuffixes) {
  CConfiguration c;
  c.ShowUnits = 0;
  c.Unit = 2;
  EXPECT_EQ(c.UnitSuffix(0), QString());
  // The argument 1 asks for the mark even though ShowUnits is off; an unknown unit such as 9 still
  // gives none.
  EXPECT_EQ(c.UnitSuffix(1), QStringLiteral("'"));
  c.ShowUnits = 1;
  c.Unit = 6;
  EXPECT_EQ(c.UnitSuffix(0), QStringLiteral("\""));
  c.Unit = 9;
  EXPECT_EQ(c.UnitSuffix(1), QString());

  struct Case {
    int unit;
    const char* text;
    int result;
  };
  // A mark in the text overrides the current unit, except that unit 6 stays 6 for both feet and
  // inch marks. Text without a mark keeps the current unit, and a mark in front of the number is
  // ignored.
  const Case cases[] = {{2, "3'", 2},  {6, "3'4\"", 6}, {6, "4\"", 6}, {1, "3'", 2},  {1, "4\"", 1},
                        {1, "25mm", 3}, {1, "2cm", 4},   {1, "2m", 5},  {3, "12", 3}, {1, "'5", 1}};
  for (const Case& item : cases) {
    c.Unit = item.unit;
    EXPECT_EQ(c.UnitFromText(QString::fromLatin1(item.text)), item.result) << item.text;
  }

  QString text = QStringLiteral("12mm ");
  // The factor is 1 / 25.4, and the suffix is removed from the caller's text together with the
  // trailing blank.
  EXPECT_EQ(LengthSuffixFactor(text), 0.03937007874015748);
  EXPECT_EQ(text, QStringLiteral("12"));
  text = QStringLiteral("2a");
  EXPECT_EQ(LengthSuffixFactor(text), 522720.0);
  text = QStringLiteral("7");
  EXPECT_EQ(LengthSuffixFactor(text), 1.0);
  EXPECT_EQ(text, QStringLiteral("7"));
  text = QStringLiteral(" 3KM ");
  StripLengthSuffix(text);
  EXPECT_EQ(text, QStringLiteral("3"));
  EXPECT_TRUE(HasUnitMark(QStringLiteral("3'")));
  EXPECT_FALSE(HasUnitMark(QStringLiteral("1/2\"")));
  EXPECT_FALSE(HasUnitMark(QStringLiteral("12")));
}

TEST(ValueText, NumbersAsText) {
  QString text = QStringLiteral("2.5000");
  TrimNumberZeros(text);
  EXPECT_EQ(text, QStringLiteral("2.5"));
  text = QStringLiteral("2.000");
  TrimNumberZeros(text);
  // A whole number keeps two zeros after the point, while 200 has no point and stays untouched.
  EXPECT_EQ(text, QStringLiteral("2.00"));
  text = QStringLiteral("200");
  TrimNumberZeros(text);
  EXPECT_EQ(text, QStringLiteral("200"));

  double inches = 11.9999;
  int feet = 3;
  // At two decimals 11.9999 becomes 12.00, which carries into the feet: 3 becomes 4 and the inches
  // 0.
  RoundInchesToFoot(inches, feet, 2);
  EXPECT_EQ(feet, 4);
  EXPECT_EQ(inches, 0.0);

  EXPECT_EQ(WrapAngle(7.0), 7.0 - 2 * 3.141592653589793);
  // Exactly one full turn is left alone and not wrapped to 0.
  EXPECT_EQ(WrapAngle(2 * 3.141592653589793), 2 * 3.141592653589793);
  EXPECT_EQ(WrapAngle(-7.0), -7.0 + 2 * 3.141592653589793);
  // A text or component rotation typed as 1e20 wraps at once instead of hanging.
  for (const double huge : {1e20, -1e20, 1e300}) {
    const double wrapped = WrapAngle(huge);
    EXPECT_LE(std::fabs(wrapped), 2 * 3.141592653589793) << huge;
  }
  EXPECT_TRUE(std::isnan(WrapAngle(std::numeric_limits<double>::infinity())));

  CConfiguration c;
  c.FractionalValue = 16;
  struct Case {
    double value;
    int whole, numerator, denominator, has;
  };
  // With sixteenths, 2.5 is 8/16, reduced to 1/2. 2.99 gives 15.84, rounded to 16/16, so the whole
  // part rises to 3 while 1/1 stays in the outputs; the last field tells whether there is a
  // fraction to show.
  const Case cases[] = {{2.5, 2, 1, 2, 1}, {2.0, 2, 0, 16, 0}, {2.99, 3, 1, 1, 0}, {0.0625, 0, 1, 16, 1}};
  for (const Case& item : cases) {
    int whole, numerator, denominator, has;
    c.SplitFraction(item.value, whole, numerator, denominator, has);
    EXPECT_EQ(whole, item.whole) << item.value;
    EXPECT_EQ(numerator, item.numerator) << item.value;
    EXPECT_EQ(denominator, item.denominator) << item.value;
    EXPECT_EQ(has, item.has) << item.value;
  }
}

TEST(ValueText, EvaluatingTypedValues) {
  struct Case {
    const char* typed;
    const char* text;
    double value;
  };
  // A plain number keeps its typed form, including the zero in 2.50. A null text means only that
  // the expression must have been replaced.
  const Case cases[] = {{"12", "12", 12.0}, {"2.50", "2.50", 2.5}, {"6/2", nullptr, 3.0}};
  for (const Case& item : cases) {
    QString text = QString::fromLatin1(item.typed);
    double value = 0;
    EXPECT_TRUE(EvaluateValueText(text, value)) << item.typed;
    EXPECT_EQ(value, item.value) << item.typed;
    if (item.text)
      EXPECT_EQ(text, QString::fromLatin1(item.text)) << item.typed;
    else
      EXPECT_NE(text, QString::fromLatin1(item.typed));
  }
  QString bad = QStringLiteral("2+x");
  double value = 0;
  EXPECT_FALSE(EvaluateValueText(bad, value));
  // A failed evaluation leaves the typed text as it was.
  EXPECT_EQ(bad, QStringLiteral("2+x"));
}

}  // namespace
