// Tests of number texts: tests, parsing, fixed formats, format helpers and settings
// lines, all in the C locale whatever the process's locale.
#include "util/FormatText.h"
#include "util/NumberText.h"

#include <gtest/gtest.h>

#include <QTextStream>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>

// Checks the number helpers mostly through tables of input and expected result, with the failing
// text or case name printed on a mismatch. The parsers differ on purpose in what they accept: some
// stop at the first foreign character, others reject the whole text, so a case valid for one may
// fail for another. Formatting is compared as exact text, down to zeros and line ends. One test
// changes the process-wide locale and must put it back, because tests that run later in the
// process share it.
TEST(NumberTextTest, NumberTextTests) {
  struct Case {
    QString text;
    bool isNumber;
    bool isDigits;
  };
  // IsNumber looks at which characters occur and where a sign stands, not at whether the text
  // converts: "1.2.3" passes, while "1e5" and "1-2" fail.
  const std::vector<Case> cases = {
      {"-.5", true, false},
      {"+3", true, false},
      {"1.2.3", true, false},
      {"1e5", false, false},
      {"1-2", false, false},
      {"", false, false},
      {"007", true, true},
      {" 1", false, false},
      // Only ASCII digits count: an Arabic-Indic digit is no digit here.
      {QString(QChar(0x0663)), false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsNumber(c.text), c.isNumber) << c.text.toStdString();
    EXPECT_EQ(IsDigits(c.text), c.isDigits) << c.text.toStdString();
  }
  EXPECT_TRUE(IsDigitsOr("12-3", "-"));
  EXPECT_FALSE(IsDigitsOr("", "-"));
  // The text counts by its whole part, so "12.9" equals 12, but a letter after the digits rules
  // out a match.
  EXPECT_TRUE(IsNumberEqual(12, "12.9"));
  EXPECT_FALSE(IsNumberEqual(12, "12a"));
  EXPECT_TRUE(IsEvenNonZero(-4));
  EXPECT_FALSE(IsEvenNonZero(0));
}

TEST(NumberTextTest, ParseInteger) {
  struct Case {
    QString text;
    bool ok;
    int value;
  };
  // A space, comma or point ends the number and still succeeds, so "1,234" gives 1; a letter, a
  // plus sign or a leading tab fails. Values beyond the int range are clamped to its ends.
  const std::vector<Case> cases = {
      {"-12", true, -12},
      {"1 000", true, 1},
      {"12a", false, 0},
      {"1,234", true, 1},
      {"2.9", true, 2},
      {"", false, 0},
      {"+5", false, 0},
      {"\t5", false, 0},
      {"99999999999", true, 2147483647},
      {"-99999999999", true, -2147483647 - 1},
  };
  for (const Case& c : cases) {
    // No case expects 77, so a parser that left the output untouched on failure would be caught;
    // it has to store 0.
    int value = 77;
    EXPECT_EQ(ParseInteger(c.text, value), c.ok) << c.text.toStdString();
    EXPECT_EQ(value, c.value) << c.text.toStdString();
    EXPECT_EQ(IsNotInteger(c.text), !c.ok) << c.text.toStdString();
    EXPECT_EQ(ToInteger(c.text), c.value) << c.text.toStdString();
  }
  // Unlike ParseInteger, this skips leading blanks and tabs, takes a plus sign and ignores
  // trailing letters.
  EXPECT_EQ(LeadingInteger(" \t+42x"), 42);
  EXPECT_EQ(LeadingInteger("x42"), 0);
}

TEST(NumberTextTest, HexadecimalNumbers) {
  struct Case {
    QString text;
    bool ok;
    int value;
  };
  // Plain digits are read as decimal, so "12" is 12, but "12 ab" is read as hexadecimal up to the
  // space and gives 0x12, or 18. "FFFFFFFF" fills all 32 bits and comes back as -1.
  const std::vector<Case> cases = {
      {"0x1F", true, 31}, {"ff", true, 255}, {"12", true, 12}, {"FFFFFFFF", true, -1},
      {"", false, 0},     {"zz", false, 0},  {"0x", false, 0}, {"12 ab", true, 0x12},
  };
  for (const Case& c : cases) {
    int value = 77;
    EXPECT_EQ(ParseIntegerOrHex(c.text, value), c.ok) << c.text.toStdString();
    EXPECT_EQ(value, c.value) << c.text.toStdString();
  }
  EXPECT_EQ(ParseHex("1F"), 31);
  EXPECT_EQ(ParseHex(" 0X10"), 16);
  // Here -1 reports that no hexadecimal digit was found.
  EXPECT_EQ(ParseHex(""), -1);
  EXPECT_EQ(ParseHex("g"), -1);
}

TEST(NumberTextTest, ToDoubleReadsTheLeadingNumber) {
  EXPECT_DOUBLE_EQ(ToDouble("  2.5mm"), 2.5);
  EXPECT_DOUBLE_EQ(ToDouble("-1e3"), -1000.0);
  EXPECT_DOUBLE_EQ(ToDouble("2,5"), 2.0);
  EXPECT_DOUBLE_EQ(ToDouble("abc"), 0.0);
  EXPECT_DOUBLE_EQ(ToDouble(""), 0.0);
}

TEST(NumberTextTest, LeadingDecimalReadsOnlyDecimalNotation) {
  // An exponent mark without digits is dropped, so "4e+" is 4. "0x1A" stops at the x and gives 0,
  // and a value too large for a double gives 0 rather than infinity.
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"  2.5mm", 2.5}, {"+.5", 0.5}, {"-1.5E+2x", -150.0}, {"4e", 4.0},    {"4e+", 4.0},
      {"5.", 5.0},      {"-", 0.0},   {".", 0.0},           {"-.e3", 0.0},  {"", 0.0},
      {"0x1A", 0.0},    {"nan", 0.0}, {"-inf", 0.0},        {"1e400", 0.0}, {"2,5", 2.0},
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(LeadingDecimal(QString::fromLatin1(c.text)), c.value) << c.text;
}

TEST(NumberTextTest, SmallArithmetic) {
  // The quotient 2.99992 counts as 3 although a plain floor would give 2, so values a hair below a
  // multiple are taken up to it. 1.4 / 0.5 = 2.8 still floors to 2, giving 1.0.
  EXPECT_DOUBLE_EQ(FloorToMultiple(1.49996, 0.5), 1.5);
  EXPECT_DOUBLE_EQ(FloorToMultiple(1.4, 0.5), 1.0);
  EXPECT_DOUBLE_EQ(FloorToMultiple(-0.2, 0.5), -0.5);
  // The product is cut toward zero: 8.7 becomes 8 and -8.7 becomes -8. 8,000,000,000 exceeds the
  // int range and is clamped.
  EXPECT_EQ(ScaleToInt(3, 2.9), 8);
  EXPECT_EQ(ScaleToInt(-3, 2.9), -8);
  EXPECT_EQ(ScaleToInt(2'000'000'000, 4.0), 2147483647);
  // Any non-zero flag turns to 0 first; the second call gives 1 because the first one changed the
  // variable itself.
  int flag = 5;
  EXPECT_EQ(ToggleFlag(flag), 0);
  EXPECT_EQ(ToggleFlag(flag), 1);
}

TEST(NumberTextTest, FixedFormats) {
  struct Case {
    const char* name;
    QString text;
    QString expected;
  };
  // The padding goes in front of the finished number, sign included, which is why -1 reads "0-1".
  // The trimmed form rounds to four decimals and then drops zeros, but keeps one digit after the
  // point.
  const std::vector<Case> cases = {
      {"two digits", TwoDigitText(7), "07"},
      {"two digits negative", TwoDigitText(-1), "0-1"},
      {"two digits wide", TwoDigitText(123), "123"},
      {"three digits 5", ThreeDigitText(5), "005"},
      {"three digits 42", ThreeDigitText(42), "042"},
      {"three digits 123", ThreeDigitText(123), "123"},
      {"four decimals", FormatDouble4(2.0 / 3.0), "0.6667"},
      {"decimals", FormatDecimal(1234.5678, 3), "1234.568"},
      {"no decimals", FormatFixed(2.4, 0), "2"},
      {"trimmed whole", FormatDoubleTrimmed(3), "3.0"},
      {"trimmed rounded", FormatDoubleTrimmed(0.12345), "0.1235"},
      {"trimmed negative", FormatDoubleTrimmed(-1.25), "-1.25"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.text, c.expected) << c.name;

  // Zeros are removed only behind a decimal point, so "100" stays whole, and the last digit after
  // the point stays even when it is 0.
  const std::vector<std::pair<QString, QString>> zeros = {
      {"1.500", "1.5"}, {"2.000", "2.0"}, {"100", "100"}, {"100.0", "100.0"}, {"0.0010", "0.001"},
  };
  for (const auto& [text, expected] : zeros) {
    QString trimmed = text;
    TrimTrailingZeros(trimmed);
    EXPECT_EQ(trimmed, expected) << text.toStdString();
  }
}

TEST(NumberTextTest, BoolWords) {
  // The result is a number, not just a truth value: "2" stays 2. Case is ignored, a leading blank
  // is not, and unknown words give 0.
  const std::vector<std::pair<QString, int>> cases = {
      {"YES", 1}, {"True", 1}, {"1", 1}, {"2", 2}, {"on", 0}, {" yes", 0}, {"", 0}, {"no", 0},
  };
  for (const auto& [word, value] : cases)
    EXPECT_EQ(ParseBoolText(word), value) << word.toStdString();
}

TEST(NumberTextTest, SettingsLines) {
  QString out;
  QTextStream file(&out);
  // Only 0 and 1 are written as words; another value such as 2 is kept as a number. The separator
  // and remark appear only when the remark is not empty.
  WriteBoolSetting(file, "Grid", 2, "x");
  WriteBoolSetting(file, "Snap", 0, "");
  WriteBoolSetting(file, "Ortho", 1, "");
  WriteIntSetting(file, "Unit", -3, "");
  WriteDoubleSetting(file, "Scale", 0.1, "ratio");
  WriteTextSetting(file, "Font", "MAIN", "");
  file.flush();
  EXPECT_EQ(out,
            "Grid = 2;     x\n"
            "Snap = FALSE\n"
            "Ortho = TRUE\n"
            "Unit = -3\n"
            "Scale = 0.10000000;     ratio\n"
            "Font = MAIN\n");
}

TEST(NumberTextTest, FormatHelpers) {
  struct Case {
    const char* name;
    QString text;
    QString expected;
  };
  // Values fill placeholders from left to right, and a placeholder left without a value stays as
  // text, as "%5s" does. 1.005 prints as 1.00 because its nearest double lies slightly below the
  // half.
  const std::vector<Case> cases = {
      {"text", FormatStr("< %s >", "Layer 1"), "< Layer 1 >"},
      {"two texts", FormatStr2("%s - %s", "Boundary", "Pick"), "Boundary - Pick"},
      {"four texts", FormatStr4("%s%s%s%s", "a", "b", "c", "d"), "abcd"},
      {"integer", FormatInt("[%d]", -5), "[-5]"},
      {"padded integers", FormatInt2("%03d:%-3d|", 7, 42), "007:42 |"},
      {"doubles", FormatDouble2("%1.2lf,%g", 1.005, 0.5), "1.00,0.5"},
      {"mixed", FormatValues3("%s=%d (%.1f)", "Width", 3, 2.26), "Width=3 (2.3)"},
      {"five", FormatValues5("%d%d%d%d%d", 1, 2, 3, 4, 5), "12345"},
      {"windows length", FormatInt("%I64d", 12), "12"},
      {"unsigned 32 bits", FormatInt2("%u %X", -1, -1), "4294967295 FFFFFFFF"},
      {"character", FormatInt("%c", 0xB0), QString(QChar(0xB0))},
      {"precision on text", FormatStr("%.3s|%5s", "abcdef"), "abc|%5s"},
      {"percent", FormatDouble("%.0f%%", 12.4), "12%"},
      // A placeholder that does not match its value converts it, never reads garbage.
      {"text for integer", FormatStr("%d", "42abc"), "42"},
      {"integer for text", FormatInt("%s", 7), "7"},
      {"integer for real", FormatInt("%.1f", 3), "3.0"},
      {"missing value", FormatInt("%d %d", 1), "1 %d"},
      {"unsupported", FormatInt("%n%p", 1), "%n%p"},
      {"trailing percent", FormatInt("50%", 1), "50%"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.text, c.expected) << c.name;
}

// Numbers must read and write the same in a locale with a decimal comma.
TEST(NumberTextTest, NumbersIgnoreTheProcessLocale) {
  // Copied into a string because later setlocale calls may overwrite the storage that the returned
  // pointer refers to.
  const std::string previous = std::setlocale(LC_ALL, nullptr);
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
    GTEST_SKIP() << "locale de_DE.UTF-8 is not installed";
  // Restoring in a destructor also covers an early exit from the test. It is declared after the
  // skip because a failed setlocale leaves the locale unchanged.
  struct Restore {
    std::string locale;
    ~Restore() { std::setlocale(LC_ALL, locale.c_str()); }
  } restore{previous};

  EXPECT_EQ(FormatDouble4(1.5), "1.5000");
  EXPECT_EQ(FormatDecimal(-2.26, 1), "-2.3");
  // The fixed form is the printf form it replaced, sign of zero, halves and all.
  for (const double value : {0.0, -0.0, 0.125, -0.125, 2.675, 1e21, -123456.789, 5e-7,
                             std::numeric_limits<double>::infinity(), std::nan("")}) {
    for (const int decimals : {0, 1, 2, 4, 8}) {
      // QString::asprintf formats in the C locale, so it stays a valid reference while the process
      // uses a decimal comma.
      EXPECT_EQ(FormatDecimal(value, decimals), QString::asprintf("%1.*f", decimals, value))
          << value << " " << decimals;
    }
  }
  EXPECT_EQ(FormatDouble("%g", 0.5), "0.5");
  // A reader that followed the German locale would swap these results, taking "2.5" as 2 and "2,5"
  // as 2.5.
  EXPECT_DOUBLE_EQ(ToDouble("2.5"), 2.5);
  EXPECT_DOUBLE_EQ(ToDouble("2,5"), 2.0);
  QString out;
  QTextStream file(&out);
  WriteDoubleSetting(file, "Scale", 0.5, "");
  file.flush();
  EXPECT_EQ(out, "Scale = 0.50000000\n");
}

// Typed numbers read in the C locale with no group separators, so that a
// typed point "400,300" is never the number 400300.
TEST(NumberTextTest, CNumbersTakeNoGroupSeparators) {
  struct Case {
    const char* text;
    bool isNumber;
    double number;
    bool isInteger;
  };
  // Blanks around a number are allowed, but the whole text must be used up. "-2.5e3" is a whole
  // value yet no integer, since its text has a point and an exponent. 1e308 still fits a double;
  // 1e309 does not and is refused.
  const Case cases[] = {{"400", true, 400.0, true},     {"-2.5e3", true, -2500.0, false},
                        {" 7 ", true, 7.0, true},        {"400,300", false, 0.0, false},
                        {"1,000", false, 0.0, false},    {"1,000.5", false, 0.0, false},
                        {"3,5", false, 0.0, false},      {"abc", false, 0.0, false},
                        {"", false, 0.0, false},         {"1e309", false, 0.0, false},
                        {"-1e309", false, 0.0, false},   {"inf", false, 0.0, false},
                        {"nan", false, 0.0, false},      {"1e308", true, 1e308, false}};
  for (const Case& c : cases) {
    const QString text = QString::fromLatin1(c.text);
    // Preset to the opposite of the expected answer, so the check fails if the parser does not set
    // the flag.
    bool ok = !c.isNumber;
    const double number = ParseCNumber(text, &ok);
    EXPECT_EQ(ok, c.isNumber) << c.text;
    if (c.isNumber) {
      EXPECT_EQ(number, c.number) << c.text;
    }
    ok = !c.isInteger;
    const int integer = ParseCInteger(text, &ok);
    EXPECT_EQ(ok, c.isInteger) << c.text;
    if (c.isInteger) {
      EXPECT_EQ(integer, int(c.number)) << c.text;
    }
  }
}
