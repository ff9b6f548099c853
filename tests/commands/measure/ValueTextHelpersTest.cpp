// The value texts: integers and doubles, lengths with the macro decimal places,
// angles in every style, areas in every unit, and typed texts read through the
// macro language.
#include "commands/measure/ValueTextHelpers.h"

#include "config/ConfigServices.h"
#include "drawing/UnitSettingsScope.h"
#include "commands/CMacroProcessor.h"
#include "support/QStringPrinter.h"
#include "util/FormulaParser.h"

#include <gtest/gtest.h>

#include <cmath>

namespace value_text_helpers_test {

// Checks the conversion between values and text in both directions: numbers, lengths, areas and
// angles into text, and typed expressions or macro variables into results. The formatting tests
// set unit fields through the scope's c member before calling a helper, because the helpers take
// only the value and find the units in shared settings. The numbers here go straight into the Unit
// field. The last two tests also change the one macro processor, so they save its values first and
// put them back at the end.
enum { kInch = 1, kFeet = 2, kMM = 3, kCM = 4, kMeter = 5, kFeetInch = 6 };

TEST(ValueTextHelpersTest, NumbersAndFlags) {
  EXPECT_EQ(IntToCString(-5), QStringLiteral("-5"));
  EXPECT_EQ(IntToCString(0), QStringLiteral("0"));
  EXPECT_EQ(DoubleToCString(2.0), QStringLiteral("2.000000"));
  EXPECT_EQ(DoubleToCString(-0.25), QStringLiteral("-0.250000"));
  // A flag of -1 prints as 1, so the text shows true or false and not the integer passed in.
  EXPECT_EQ(BoolToCString(-1), QStringLiteral("1"));
  EXPECT_EQ(BoolToCString(0), QStringLiteral("0"));
  EXPECT_TRUE(EmptyCString().isEmpty());
}

TEST(ValueTextHelpersTest, DistanceTakesTheLargerOfTheTwoDecimalPlaces) {
  struct Case {
    int places;
    int macroPlaces;
    const char* text;
  };
  // The larger count is on a different side in the last two rows: 2 and 5 give five decimals, 6
  // and 3 give six. Using just one of the settings would fail a row.
  const Case cases[] = {
      {2, 0, "1.50"},
      {2, 5, "1.50000"},
      {6, 3, "1.500000"},
  };
  for (const Case& c : cases) {
    UnitSettingsScope units(c.places);
    units.c.MacroDecimalValue = c.macroPlaces;
    EXPECT_EQ(DistanceToCString(1.5), QString::fromLatin1(c.text)) << c.places << " " << c.macroPlaces;
  }
}

TEST(ValueTextHelpersTest, DistanceAngleAndAreaInEveryUnitAndStyle) {
  struct Case {
    int unit;
    int decimalMode;
    int showUnits;
    double inches;
    const char* distance;
    double squareInches;
    const char* area;
  };
  // Inputs are inches and square inches. Feet divide by 12 and 144, so 30 becomes 2.50 and 288
  // becomes 2.00. Millimetres multiply by 25.4 and by its square, 645.16. Areas carry the same
  // single mark as lengths, and under feet-inch they print as decimal feet: 216 / 144 = 1.50.
  const Case cases[] = {
      {kInch, 1, 0, 30.0, "30.00", 144.0, "144.00"},
      {kInch, 1, 1, 30.0, "30.00\"", 144.0, "144.00\""},
      {kFeet, 1, 0, 30.0, "2.50", 288.0, "2.00"},
      {kFeet, 1, 1, 30.0, "2.50'", 288.0, "2.00'"},
      {kFeetInch, 1, 1, 30.0, "2'-6.00\"", 288.0, "2.00'"},
      // Fractions for lengths, never for areas.
      {kFeetInch, 0, 0, 30.5, "2-6 1/2", 216.0, "1.50"},
      {kInch, 0, 0, 1.25, "1 1/4", 1.25, "1.25"},
      {kMM, 1, 0, 1.0, "25.40", 1.0, "645.16"},
      {kCM, 1, 0, 1.0, "2.54", 1.0, "6.45"},
      {kMeter, 1, 0, 100.0, "2.54", 10000.0, "6.45"},
  };
  for (const Case& c : cases) {
    UnitSettingsScope units(2);
    units.c.Unit = c.unit;
    units.c.DecimalMode = c.decimalMode;
    units.c.ShowUnits = c.showUnits;
    EXPECT_EQ(DistanceToCString(c.inches), QString::fromLatin1(c.distance)) << "unit " << c.unit;
    EXPECT_EQ(AreaToCString(c.squareInches), QString::fromLatin1(c.area)) << "unit " << c.unit;
  }
}

TEST(ValueTextHelpersTest, AngleInEveryStyle) {
  struct Case {
    int style;  // AngularDegree
    int showUnits;
    double degrees;
    QString text;
  };
  const QChar deg(176);
  // Half a degree is 30 minutes and a quarter is 15, hence 45:30:00 and 270:15:00. Showing units
  // adds the degree sign in style 1 but nothing in style 0, while style 2 has its marks even with
  // units off.
  const Case cases[] = {
      {1, 0, 45.5, QStringLiteral("45.50")},
      {1, 1, 45.5, QStringLiteral("45.50") + deg},
      {0, 0, 45.5, QStringLiteral("45:30:00")},
      {2, 0, 45.5, QStringLiteral("45") + deg + QStringLiteral("30'00\"")},
      {0, 1, 270.25, QStringLiteral("270:15:00")},
  };
  for (const Case& c : cases) {
    UnitSettingsScope units(2);
    units.c.AngularDegree = c.style;
    units.c.ShowUnits = c.showUnits;
    // The helper takes radians, so the degrees are converted first. The tiny rounding this brings
    // must not surface as 45:29:59.
    EXPECT_EQ(AngleToCString(c.degrees * M_PI / 180.0), c.text) << "style " << c.style;
  }
}

// The parser reads the macro processor's variables only with its context installed.
struct ParserContextScope {
  ParserContextScope() { GetConfigServices().FormulaParser().SetContext(&GetMacroProcessor()); }
  // Clears the context instead of bringing back an earlier one, so two of these scopes must not be
  // nested.
  ~ParserContextScope() { GetConfigServices().FormulaParser().SetContext(nullptr); }
};

TEST(ValueTextHelpersTest, ExpressionsGoThroughTheFormulaParserOnly) {
  UnitSettingsScope units(2);
  ParserContextScope context;
  // A refused expression gives 0.0, the same as a true zero, so this nonzero result shows that the
  // parser is really at work.
  EXPECT_DOUBLE_EQ(EvaluateExpression(QStringLiteral("2*3+1")), 7.0);
  // An unmatched closing parenthesis is refused (an open one the parser closes itself).
  EXPECT_DOUBLE_EQ(EvaluateExpression(QStringLiteral("2*3+1)")), 0.0);
  // A text that looks like a command or a file stays a refused expression.
  EXPECT_DOUBLE_EQ(EvaluateExpression(QStringLiteral("rm -rf /tmp/x")), 0.0);
  CMacroProcessor& macro = GetMacroProcessor();
  const double oldValue = macro.LastValue();
  macro.SetValue(2.5);
  EXPECT_DOUBLE_EQ(EvaluateExpression(QStringLiteral("$VAL*2")), 5.0);
  // The checks above are EXPECT, which carries on after a failure, so this line still runs. An
  // ASSERT would return early and leave 2.5 for later tests.
  macro.SetValue(oldValue);
}

TEST(ValueTextHelpersTest, MacroVariableTextsExpandOnlyFromADollarSign) {
  UnitSettingsScope units(2);
  ParserContextScope context;
  CMacroProcessor& macro = GetMacroProcessor();
  const double oldValue = macro.LastValue();
  const QString oldString = macro.LastString();
  macro.SetValue(12.25);
  macro.SetStringResult(QStringLiteral("Angle: 90.00"));

  QString empty;
  ExpandMacroVariableText(empty);
  EXPECT_TRUE(empty.isEmpty());
  // The dollar sign has to come first: this text contains $VAL but starts with a letter, so it
  // stays as typed.
  QString plain = QStringLiteral("VAL $VAL");
  ExpandMacroVariableText(plain);
  EXPECT_EQ(plain, QStringLiteral("VAL $VAL"));
  QString value = QStringLiteral("$VAL");
  ExpandMacroVariableText(value);
  // Compared as a number, so the count of decimals in the expanded text is left open.
  EXPECT_DOUBLE_EQ(value.toDouble(), 12.25) << value.toStdString();
  QString text = QStringLiteral("$STR");
  ExpandMacroVariableText(text);
  EXPECT_EQ(text, QStringLiteral("Angle: 90.00"));

  // Global string variables stay texts; the index may be an expression.
  const QStringList oldGlobals = macro.GlobalStrings();
  // The index counts from zero, so 2 picks the third entry. The second spelling checks lower case
  // and an index worked out as 1+1.
  macro.GlobalStrings() = {QStringLiteral("zero"), QStringLiteral("one"), QStringLiteral("N 45 E")};
  for (const char* typed : {"$GS(2)", "$gs(1+1)"}) {
    QString global = QString::fromLatin1(typed);
    ExpandMacroVariableText(global);
    EXPECT_EQ(global, QStringLiteral("N 45 E")) << typed;
  }
  // Index 7 is past the three entries, and the typed text is then emptied, not left standing.
  QString outside = QStringLiteral("$GS(7)");
  ExpandMacroVariableText(outside);
  EXPECT_TRUE(outside.isEmpty());
  // A sum of string variables is a number for the parser.
  QString sum = QStringLiteral("$GS(1)+2");
  ExpandMacroVariableText(sum);
  EXPECT_NE(sum, QStringLiteral("one"));
  macro.GlobalStrings() = oldGlobals;

  macro.SetValue(oldValue);
  macro.SetStringResult(oldString);
}

}  // namespace value_text_helpers_test
