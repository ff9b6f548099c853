// Length texts in every unit (carries, fractions, leading zeros, marks, scale),
// typed lengths read back, and the area, volume and wrapper texts.
#include "config/LengthUnits.h"

#include "drawing/UnitSettingsScope.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

namespace {

enum { kInch = 1, kFeet = 2, kMM = 3, kCM = 4, kMeter = 5, kFeetInch = 6 };

TEST(LengthUnitsTest, FormatDistanceInEveryUnit) {
  struct Case {
    int unit;
    int decimal;  // DecimalMode
    int places;
    int leadingZeros;
    int marks;  // ShowUnits
    int dash;
    double inches;
    const char* text;
  };
  const Case cases[] = {
      // Feet and inches, fractional: the fraction of the inches, a carry at 12 inches.
      {kFeetInch, 0, 2, 1, 0, 1, 12.5, "1-0 1/2"},
      {kFeetInch, 0, 2, 1, 1, 1, 12.5, "1'-0 1/2\""},
      {kFeetInch, 0, 2, 0, 0, 1, 6.5, "6 1/2"},
      {kFeetInch, 0, 2, 1, 0, 1, 6.5, "0-6 1/2"},
      {kFeetInch, 0, 2, 1, 1, 0, 30.0, "2' 6\""},
      {kFeetInch, 0, 2, 1, 0, 1, 35.99, "3-0"},
      {kFeetInch, 0, 2, 0, 1, 1, 0.5, "1/2\""},
      {kFeetInch, 0, 2, 0, 1, 1, 0.0, "0\""},
      // Feet and inches, decimal: the carry is made on the rest as printed.
      {kFeetInch, 1, 2, 1, 0, 1, 47.999, "4-0.00"},
      {kFeetInch, 1, 2, 1, 1, 1, 63.25, "5'-3.25\""},
      {kFeetInch, 1, 2, 1, 0, 0, 63.25, "5 3.25"},
      {kFeetInch, 1, 2, 0, 1, 1, 3.5, "3.50\""},
      {kFeetInch, 1, 2, 0, 0, 1, 0.5, ".50"},
      // Inches.
      {kInch, 1, 2, 0, 0, 1, 0.5, ".50"},
      {kInch, 1, 2, 1, 0, 1, 0.5, "0.50"},
      {kInch, 1, 3, 1, 1, 1, 1.25, "1.250\""},
      {kInch, 0, 2, 1, 1, 1, 0.25, "1/4\""},
      {kInch, 0, 2, 1, 0, 1, 0.999, "1"},
      {kInch, 0, 2, 1, 0, 1, 1.53125, "1 9/16"},
      {kInch, 0, 2, 0, 0, 1, 0.03, "0"},
      {kInch, 1, 0, 1, 0, 1, -3.0, "-3"},
      {kInch, 1, 2, 1, 0, 1, -0.001, "-0.00"},
      {kInch, 1, 2, 0, 0, 1, -0.001, "-.00"},
      {kInch, 1, 0, 0, 1, 1, 0.0, "0\""},
      {kInch, 1, -3, 1, 0, 1, 2.0, "2.000"},  // places by magnitude
      // Feet.
      {kFeet, 1, 2, 1, 1, 1, 18.0, "1.50'"},
      {kFeet, 1, 2, 0, 0, 1, 6.0, ".50"},
      {kFeet, 0, 2, 1, 1, 1, 6.0, "0 1/2'"},
      {kFeet, 0, 2, 0, 1, 1, 6.0, "1/2'"},
      {kFeet, 0, 2, 1, 0, 1, 40.5, "3 3/8"},
      // Metric units are decimal even in fractional mode.
      {kMM, 1, 2, 1, 1, 1, 1.0, "25.40mm"},
      {kMM, 0, 1, 1, 0, 1, 1.0, "25.4"},
      {kMM, 1, 0, 0, 1, 1, 0.0, "0mm"},
      {kMM, 1, 2, 0, 1, 1, 0.01, ".25mm"},
      {kCM, 1, 2, 1, 1, 1, 1.0, "2.54cm"},
      {kMeter, 1, 2, 1, 1, 1, 100.0, "2.54m"},
      {kMeter, 1, 3, 0, 1, 1, -10.0, "-.254m"},
      // No unit: the inches unchanged, no suffix.
      {0, 1, 2, 1, 1, 1, 2.5, "2.50"},
  };
  for (const Case& item : cases) {
    SCOPED_TRACE(testing::Message() << "unit " << item.unit << ", " << item.inches << " -> " << item.text);
    UnitSettingsScope settings;
    CConfiguration& c = settings.c;
    c.Unit = item.unit;
    c.DecimalMode = item.decimal;
    c.LeadingZeros = item.leadingZeros;
    c.ShowUnits = item.marks;
    c.ShowDash = item.dash;
    EXPECT_EQ(c.FormatDistance(item.inches, item.places, false, false), QString::fromLatin1(item.text));
  }
}

// A distance that feet, whole inches or a fraction cannot count in an int,
// or no number at all (from a damaged file), is written in decimals; and a
// damaged count of decimals writes no more than a double has.
TEST(LengthUnitsTest, DistancesNoIntCountsAndDamagedDecimalsStayPlainNumbers) {
  const struct {
    int unit;
    int decimal;
    double inches;
    const char* text;
  } cases[] = {
      {kFeetInch, 0, 1e12, "1000000000000.00"}, {kFeetInch, 1, 1e12, "1000000000000.00"},
      {kInch, 0, 1e300, nullptr},               {kFeet, 0, -1.2e15, "-100000000000000.00"},
      {kInch, 0, std::nan(""), "nan"},          {kFeetInch, 0, INFINITY, "inf"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "unit " << c.unit << ", " << c.inches);
    UnitSettingsScope settings;
    settings.c.Unit = c.unit;
    settings.c.DecimalMode = c.decimal;
    settings.c.LeadingZeros = 1;
    settings.c.ShowUnits = 0;
    const QString text = settings.c.FormatDistance(c.inches, 2, false, false);
    if (c.text)
      EXPECT_EQ(text, QString::fromLatin1(c.text));
    else
      EXPECT_TRUE(text.endsWith(QLatin1String(".00"))) << text.toStdString();
  }
  int whole = 0, numerator = 0, denominator = 0, hasFraction = 0;
  UnitSettingsScope settings;
  for (const double value : {std::nan(""), 1e300, -1e300}) {
    settings.c.SplitFraction(value, whole, numerator, denominator, hasFraction);
    EXPECT_LE(std::abs(whole), 1000000000) << value;
  }
  UnitSettingsScope decimals;
  decimals.c.Unit = kInch;
  decimals.c.DecimalMode = 1;
  EXPECT_LE(decimals.c.FormatDistance(1.5, 471604255, false, false).size(), 50);
}

// The length text written without a text made answers exactly what the
// formatting answers wherever it answers: every unit, decimal and fractional
// mode, leading zeros on and off, places 0 to 8 (and given negative), signs,
// halves in the last place, tiny and huge values; it declines only feet and
// inches, halves rounded in the last place and huge values.
TEST(LengthUnitsTest, LengthCharsAsTheLengthText) {
  const double values[] = {0.0,        -0.0,         0.5,          -0.5,          0.125,       2.5,
                           0.005,      1.0 / 3.0,    0.1 + 0.2,    1e-11,         -1e-11,      -0.001,
                           1203.0,     60018.0,      24000.5625,   5001.49999999, 123456.789,  -98765.4321,
                           0.999999,   99.995,       1e14,         1e16,          12.0,        40.5};
  struct Mode {
    int unit;
    int decimal;
    int leadingZeros;
    int fractions;
    int threshold;
  };
  const Mode modes[] = {
      {kInch, 1, 1, 16, 0}, {kInch, 1, 0, 16, 0}, {kInch, 0, 1, 16, 0}, {kInch, 0, 0, 64, 0},
      {kFeet, 1, 1, 16, 0}, {kFeet, 0, 1, 8, 0},  {kFeet, 0, 0, 8, 0},  {kMM, 0, 1, 16, 0},
      {kCM, 1, 0, 16, 0},   {kMeter, 1, 1, 16, 0}, {0, 0, 0, 0, 0},     {0, 1, 1, 0, 0},
      {kFeetInch, 1, 1, 16, 0}, {kFeetInch, 1, 1, 16, 24}, {kFeetInch, 0, 0, 16, 24},
  };
  int answered = 0;
  int declined = 0;
  for (const Mode& mode : modes) {
    UnitSettingsScope settings;
    CConfiguration& c = settings.c;
    c.Unit = mode.unit;
    c.LeadingZeros = mode.leadingZeros;
    c.FractionalValue = mode.fractions;
    c.FeetInchThreshold = mode.threshold;
    for (const bool decimal : {mode.decimal != 0, true}) {
      for (const int places : {0, 1, 2, 3, 4, 8, -3}) {
        for (const double inches : values) {
          SCOPED_TRACE(testing::Message() << "unit " << mode.unit << " decimal " << decimal << " zeros "
                                          << mode.leadingZeros << " places " << places << " value " << inches);
          std::array<char16_t, 40> chars;
          const int length = c.FormatDistanceChars(inches, places, decimal, chars);
          if (length == 0) {
            // Feet and inches and huge values always take the text's own road.
            const bool feetInches = mode.unit == kFeetInch && std::fabs(inches) >= mode.threshold;
            declined += feetInches || std::fabs(inches) >= 1e14 ? 0 : 1;
            continue;
          }
          ++answered;
          EXPECT_EQ(QStringView(chars.data(), length).toString(),
                    c.FormatDistanceAs(inches, places, false, false, false, decimal));
        }
      }
    }
  }
  // Of the rest only the few halves in the last place are declined.
  EXPECT_GT(answered, 20 * declined) << answered << " answered, " << declined << " declined";
  // The plain cases are answered, and what is declined is declined.
  UnitSettingsScope settings;
  CConfiguration& c = settings.c;
  c.Unit = kInch;
  std::array<char16_t, 40> chars;
  EXPECT_EQ(c.FormatDistanceChars(1203.0, 2, true, chars), 7);
  EXPECT_EQ(c.FormatDistanceChars(0.125, 2, true, chars), 0);  // a half in the last place
  EXPECT_EQ(c.FormatDistanceChars(1e16, 2, true, chars), 0);
  EXPECT_EQ(c.FormatDistanceChars(1203.0, 2, true, std::span<char16_t>(chars.data(), 6)), 0);  // no room
  c.Unit = kFeetInch;
  EXPECT_EQ(c.FormatDistanceChars(30.0, 2, true, chars), 0);
}

TEST(LengthUnitsTest, TrimBlankAndUnitScale) {
  UnitSettingsScope settings;
  CConfiguration& c = settings.c;
  EXPECT_EQ(c.FormatDistance(2.0, 3, true, false), QStringLiteral("2.0"));
  EXPECT_EQ(c.FormatDistance(1.5, 3, true, false), QStringLiteral("1.5"));
  EXPECT_EQ(c.FormatDistance(120.0, 0, true, false), QStringLiteral("120"));  // no point: nothing trimmed
  c.ShowUnits = 1;
  c.Unit = kMM;
  EXPECT_EQ(c.FormatDistance(1.0, 2, false, true), QStringLiteral("25.40 mm"));
  c.LeadingZeros = 0;
  EXPECT_EQ(c.FormatDistance(0.0, 0, false, true), QStringLiteral("0 mm"));
  c.ShowUnits = 0;
  EXPECT_EQ(c.FormatDistance(1.0, 2, false, true), QStringLiteral("25.40 "));  // the blank even without a suffix

  // The scale enters the metric texts only; typing applies it in every unit.
  c.UnitScale = 2.0;
  EXPECT_EQ(c.FormatDistance(25.4, 0, false, false), QStringLiteral("323"));
  c.Unit = kInch;
  EXPECT_EQ(c.FormatDistance(25.4, 2, false, false), QStringLiteral("25.40"));
  EXPECT_DOUBLE_EQ(c.ParseDistance(QStringLiteral("25.4")), 50.8);
}

TEST(LengthUnitsTest, ParseDistance) {
  struct Case {
    int unit;
    double scale;
    const char* text;
    double inches;
  };
  const Case cases[] = {
      {kFeet, 1.0, "100mm", 3.937007874015748},
      {kMM, 1.0, "3'6\"", 42.0},  // marks are feet and inches in any unit
      {kInch, 1.0, "5'-3.25\"", 63.25},  // the dash joins, it does not subtract
      {kInch, 1.0, "-5' - 3 1/4\"", -63.25},
      {kFeet, 1.0, "4'-6", 54.0},
      {kMM, 1.0, "6\"", 6.0},
      {kMM, 2.0, "1/2\"", 0.5},  // a fraction beside a mark too, scale or not
      {kFeet, 1.0, "2", 24.0},
      {kMM, 1.0, "25.4", 1.0},
      {kCM, 1.0, "2.54", 1.0},
      {kMeter, 1.0, "0.0254", 1.0},
      {kFeetInch, 1.0, "7", 7.0},
      {kInch, 2.0, "25.4", 50.8},
      {kInch, 1.0, "6*2", 12.0},
      {kInch, 1.0, "1M ", 39.37007874015748},
      {kInch, 1.0, "2.54 CM", 1.0},
      {kMM, 2.0, "1km", 39370.07874015748},  // a suffix ignores unit and scale
      {kFeet, 1.0, "1a", 522720.0},
      {kInch, 1.0, "2)", 0.0},  // refused by the evaluator
      {kFeet, 1.0, "4#", 0.0},
      {kMM, 1.0, "abc", 0.0},
  };
  for (const Case& item : cases) {
    SCOPED_TRACE(testing::Message() << "unit " << item.unit << ", \"" << item.text << '"');
    UnitSettingsScope settings;
    settings.c.Unit = item.unit;
    settings.c.UnitScale = item.scale;
    const double inches = settings.c.ParseDistance(QString::fromLatin1(item.text));
    EXPECT_NEAR(inches, item.inches, 1e-12 * std::max(1.0, std::fabs(item.inches)));
    EXPECT_EQ(settings.c.ParseDistanceText(QString::fromLatin1(item.text)), inches);
  }
}

// Feet and inches under a unit scale: the texts shown ignore the scale, the
// marks read back to the same length, and a bare typed number is scaled inches.
TEST(LengthUnitsTest, FeetAndInchesUnderAUnitScale) {
  UnitSettingsScope settings;
  CConfiguration& c = settings.c;
  c.Unit = kFeetInch;
  c.UnitScale = 2.5;
  c.ShowUnits = 1;
  const struct {
    int decimal;  // DecimalMode
    double inches;
    const char* text;
  } cases[] = {
      {0, 30.0, "2'-6\""},
      {0, 12.5, "1'-0 1/2\""},
      {1, 63.25, "5'-3.25\""},
      {1, -47.25, "-3'-11.25\""},
  };
  for (const auto& item : cases) {
    SCOPED_TRACE(item.text);
    c.DecimalMode = item.decimal;
    const QString shown = c.FormatDistance(item.inches, 2, false, false);
    EXPECT_EQ(shown, QString::fromLatin1(item.text));
    EXPECT_DOUBLE_EQ(c.ParseDistance(shown), item.inches);
  }
  EXPECT_DOUBLE_EQ(c.ParseDistance(QStringLiteral("7")), 17.5);
}

// What a length text says is what typing it gives back. Under a unit scale only
// two kinds of text do: metric numbers without their suffix (written and read
// with the scale) and inches or feet with their marks (the scale enters neither).
// A typed suffix or a bare inch or foot number means that unit itself.
TEST(LengthUnitsTest, TextsReadBackInEveryUnit) {
  const double lengths[] = {0.0, 0.5, 12.75, 1234.5625, -47.25};
  for (int unit = kInch; unit <= kFeetInch; ++unit) {
    for (int marks = 0; marks <= 1; ++marks) {
      for (double scale : {1.0, 2.5}) {
        const bool metric = unit == kMM || unit == kCM || unit == kMeter;
        if (unit == kFeetInch && !marks)
          continue;  // "1 0.75" is not a length to type
        if (scale != 1.0 && metric == (marks != 0))
          continue;
        UnitSettingsScope settings(6);
        settings.c.Unit = unit;
        settings.c.UnitScale = scale;
        settings.c.ShowUnits = marks;
        for (int dash = 0; dash <= 1; ++dash) {
          settings.c.ShowDash = dash;
          for (double inches : lengths) {
            const QString text = DistanceToText(inches, marks != 0);
            SCOPED_TRACE(testing::Message() << "unit " << unit << " scale " << scale << ": " << text.toStdString());
            // Six places of a foot or a metre are coarser than of an inch.
            EXPECT_NEAR(settings.c.ParseDistance(text), inches, 1e-5 * std::max(1.0, std::fabs(inches)));
          }
        }
      }
    }
  }
}

TEST(LengthUnitsTest, WrappersHoldSettingsForOneCall) {
  UnitSettingsScope settings(3);
  CConfiguration& c = settings.c;
  EXPECT_EQ(DistanceToText(1.5, true), QStringLiteral("1.500\""));
  EXPECT_EQ(c.ShowUnits, 0);
  c.ShowUnits = 1;
  EXPECT_EQ(DistanceToText(1.5, false), QStringLiteral("1.500"));
  EXPECT_EQ(c.ShowUnits, 1);
  EXPECT_EQ(DistanceToTextPrec(1.5, 1, false), QStringLiteral("1.5"));
  c.MacroDecimalValue = 5;
  EXPECT_EQ(DistanceToTextMacroPrec(1.5, false), QStringLiteral("1.50000"));
  c.MacroDecimalValue = 1;
  EXPECT_EQ(DistanceToTextMacroPrec(1.5, false), QStringLiteral("1.500"));

  // Dimension texts: no scale, and inches below the threshold in feet and inches.
  c.Unit = kFeetInch;
  c.UnitScale = 2.0;
  c.ShowUnits = 0;
  c.DecimalValue = 2;
  EXPECT_EQ(FormatDistanceNoScale(6.0, true, 12), QStringLiteral("6.00\""));
  EXPECT_EQ(FormatDistanceNoScale(18.0, true, 12), QStringLiteral("1'-6.00\""));
  EXPECT_EQ(FormatDistanceNoScale(6.0, false, 0), QStringLiteral("0-6.00"));
  EXPECT_EQ(c.FeetInchThreshold, 0);
  EXPECT_EQ(c.UnitScale, 2.0);
  EXPECT_EQ(c.ShowUnits, 0);
  c.Unit = kMM;
  EXPECT_EQ(FormatDistanceNoScale(1.0, false, 0), QStringLiteral("25.40"));
  EXPECT_EQ(c.FormatDistance(1.0, 2, false, false), QStringLiteral("12.70"));

  // Paper sizes: physical lengths, scale and number format left out.
  c.DecimalMode = 0;
  EXPECT_EQ(PaperLengthToText(8.5), QStringLiteral("215.90mm"));
  c.Unit = kFeetInch;
  EXPECT_EQ(PaperLengthToText(8.5), QStringLiteral("8.50\""));
  EXPECT_EQ(c.Unit, kFeetInch);
  EXPECT_EQ(c.DecimalMode, 0);
  EXPECT_EQ(c.UnitScale, 2.0);
}

TEST(LengthUnitsTest, DisplayValueAndConversions) {
  UnitSettingsScope settings;
  CConfiguration& c = settings.c;
  c.Unit = kMM;
  c.UnitScale = 2.0;
  c.ShowUnits = 1;
  EXPECT_EQ(DisplayValueToText(12.5, true), QStringLiteral("12.50mm"));
  EXPECT_EQ(DisplayValueToText(12.5, false), QStringLiteral("12.50"));
  c.DecimalMode = 0;
  EXPECT_EQ(DisplayValueToText(12.5, true), QStringLiteral("12 1/2mm"));
  c.ShowUnits = 0;
  EXPECT_EQ(DisplayValueToText(12.5, true), QStringLiteral("12 1/2"));
  EXPECT_EQ(c.Unit, kMM);

  EXPECT_DOUBLE_EQ(InchesToUnits(2.0), 25.4);
  EXPECT_DOUBLE_EQ(AreaInchesToUnits(2.0), 2.0 * 25.4 / 2.0 * 25.4 / 2.0);
  const CFPoint point = PointInchesToUnits(CFPoint(2.0, -4.0));
  EXPECT_DOUBLE_EQ(point.x, 25.4);
  EXPECT_DOUBLE_EQ(point.y, -50.8);
}

TEST(LengthUnitsTest, AreasAndVolumes) {
  struct Case {
    int unit;
    double scale;
    double area;  // square inches
    const char* areaText;
    double volume;  // cubic inches
    const char* volumeText;
  };
  const Case cases[] = {
      {kInch, 1.0, 2.5, "2.50\"", 2.5, "2.50\""},
      {kFeet, 1.0, 288.0, "2.00'", 3456.0, "2.00'"},
      {kFeetInch, 1.0, 288.0, "2.00'", 3456.0, "2.00'"},  // written as feet
      {kMM, 1.0, 1.0, "645.16mm", 1.0, "16387.06mm"},
      {kMM, 2.0, 1.0, "161.29mm", 1.0, "8193.53mm"},  // the scale twice for areas, once for volumes
      {kCM, 1.0, 1.0, "6.45cm", 1.0, "16.39cm"},
      {kMeter, 1.0, 1550.0031, "1.00m", 61023.7441, "1.00m"},
  };
  for (const Case& item : cases) {
    SCOPED_TRACE(testing::Message() << "unit " << item.unit << " scale " << item.scale);
    UnitSettingsScope settings;
    CTemp::Saver<int> dimUnit(&settings.c.DimSettingsRecord.DimUnit);
    settings.c.Unit = item.unit;
    settings.c.UnitScale = item.scale;
    settings.c.ApplyToNF = 1;
    settings.c.DimSettingsRecord.DimUnit = kMM;
    EXPECT_EQ(AreaToText(item.area, true), QString::fromLatin1(item.areaText));
    EXPECT_EQ(VolumeToText(item.volume, true), QString::fromLatin1(item.volumeText));
    QString bare = QString::fromLatin1(item.areaText);
    while (!bare.back().isDigit())
      bare.chop(1);
    EXPECT_EQ(AreaToText(item.area, false), bare);
    EXPECT_EQ(settings.c.Unit, item.unit);
    EXPECT_EQ(settings.c.DimSettingsRecord.DimUnit, kMM);  // the dimension unit is left alone
  }
}

}  // namespace
