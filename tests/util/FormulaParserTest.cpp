// The formula parser: operators, units, every "$" function, error texts and positions,
// and the limits that keep hostile input from crashing or hanging it.
#include "util/FormulaContext.h"
#include "util/FormulaParser.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <cmath>
#include <limits>
#include <map>
#include <ostream>
#include <set>
#include <stdexcept>

namespace {

// A macro processor stand-in with a few variables of every kind.
class FakeContext : public CFormulaContext
{
public:
    // Entry 2 carries unit letters, 3 is blank and 4 cannot be parsed to its end. Entries 5 and 6
    // name themselves, 6 twice, to drive the evaluation into recursion.
    std::map<int, QString> strings = {{1, "3"},       {2, "12cm"},     {3, "  "},
                                      {4, "2+x"},     {5, "$S(5)"},    {6, "$S(6)+$S(6)"}};
    // Zero means that the macro sets no number of places, and then decimalValue decides.
    int macroDecimals = 0;
    int decimalValue = 4;
    bool throwOnValue = false;
    QStringList messages;

    // Indexes without a value read as zero, here and in the other variables, so a wrong index
    // shows up as a wrong sum in the table.
    int IntegerVariable(int n) const override { return n == 1 ? 7 : n == 3 ? 12 : 0; }
    double RealVariable(int n) const override { return n == 2 ? 2.5 : 0.0; }
    CFPoint PointVariable(int n) const override { return n == 1 ? CFPoint(3, 4) : CFPoint(); }
    QString StringVariable(int n) const override
    {
        const auto it = strings.find(n);
        return it == strings.end() ? QString() : it->second;
    }
    int GlobalInteger(int n) const override { return n == 1 ? 9 : 0; }
    double GlobalReal(int n) const override { return n == 1 ? 1.5 : 0.0; }
    CFPoint GlobalPoint(int n) const override { return n == 2 ? CFPoint(5, 6) : CFPoint(); }
    QString GlobalString(int n) const override { return n == 1 ? QStringLiteral("4") : QString(); }
    CFPoint PointHistory(int n) const override
    {
        // Each point of the history has different numbers, so a mixed-up index or coordinate is
        // noticed: $VX(0) is 10 and $VY(1) is 21.
        return n >= 0 && n < 2 ? CFPoint(10 + n, 20 + n) : CFPoint();
    }
    // The odd counts tell the lists apart, and list zero gives 1 and not 0, so falling back to it
    // is visible in a result.
    int UserListCount(int n) const override { return 2 * n + 1; }
    // The unit letter must be dropped before this text is evaluated, which gives 7.
    QString LastString() const override { return QStringLiteral("7m"); }
    QString OutputFileText() const override { return QStringLiteral("8"); }
    double LastValue() const override
    {
        if (throwOnValue)
            throw std::runtime_error("boom");
        return 42.5;
    }
    CFPoint LastPickedPoint() const override { return {1.25, -2.5}; }
    int DataFileError() const override { return 1; }
    int EntryStatus() const override { return 2; }
    int MacroDecimalPlaces() const override { return macroDecimals; }
    int DecimalValue() const override { return decimalValue; }
    // Messages are collected so that a test can check both their wording and their number.
    void ShowMessage(const QString& text) override { messages.append(text); }
};

// Gathers what one Evaluate() call delivers: the returned value and the three outputs it fills by
// reference.
struct Result
{
    double value;
    quint16 position;
    QString error;
    QString text;
};

class FormulaParserTest : public ::testing::Test
{
protected:
  // The parser is given the context's address. The context is declared first and therefore
  // destroyed last, so the pointer stays valid for as long as the parser lives.
  FormulaParserTest() { m_parser.SetContext(&m_context); }

  Result Run(const QString& expression, bool clear = true) {
    // The error position outlasts a call, so it is cleared by default to keep one expression from
    // marking the next.
    if (clear)
      m_parser.ClearError();
    Result r{};
    r.value = m_parser.Evaluate(expression, r.position, r.error, r.text);
    return r;
    }

    FakeContext m_context;
    CFormulaParser m_parser;
};

// One row of the table. Positions count from 1, and 0 means that no error position was set.
struct Case
{
    const char* expression;
    double value;
    const char* text;
    const char* error;
    int position;
};

const double kInf = std::numeric_limits<double>::infinity();

// Powers group from the left, so 2^3^2 is 8^2 = 64, and a leading minus applies after the power,
// so -2^2 is -4. Lengths come out in inches: 5'6" is 5 * 12 + 6 = 66, and 1'2 3/4" is 12 + 2 +
// 0.75 = 14.75. In the last row the text 2+x fails at its third character and counts as 0, so the
// sum is 1. The outer error text stays empty, but the inner position 3 remains.
const Case kCases[] = {
    // Operators, precedence and the leading minus rule.
    {"2+3*4", 14, "14.0000", "", 0},
    {"(2+3)*4", 20, "20.0000", "", 0},
    {"2^3^2", 64, "64.0000", "", 0},
    {"10/4", 2.5, "2.5000", "", 0},
    {"10-4-3", 3, "3.0000", "", 0},
    {"-2^2", -4, "-4.0000", "", 0},
    {"-5+2", -3, "-3.0000", "", 0},
    {"3*-2", -6, "-6.0000", "", 0},
    {"--5", -5, "-5.0000", "", 0},
    {"-2*-3+1", -2, "-2.0000", "", 0},
    {"2^-1", 0.5, "0.5000", "", 0},
    {"(2+3", 5, "5.0000", "", 0},
    {"1.2.3", 1.2, "1.2000", "", 0},
    {".5*4", 2, "2.0000", "", 0},
    {"", 0, "0.0000", "", 0},
    // Feet, inches, fractions and degrees.
    {"5'6\"", 66, "66.0000", "", 0},
    {"1'2 3/4\"", 14.75, "14.7500", "", 0},
    {"5'  6", 66, "66.0000", "", 0},
    {"-5'6", -66, "-66.0000", "", 0},
    {"6 1/2", 6.5, "6.5000", "", 0},
    {"5\" 6", 56, "56.0000", "", 0},
    {"  45\u00B0\u00B0 ", 45, "45.0000", "", 0},
    // Refused operations go on with the left operand or the base.
    {"7/0", 7, "7.0000", " (Division by zero)", 0},
    {"(-8)^(1/3)", -8, "-8.0000", " (keine Wurzel aus neg. Zahl)", 0},
    {"0^2", 0, "0.0000", "", 0},
    {"(-2)^3", -8, "-8.0000", "", 0},
    {"0^1", 0, "0.0000", " (keine Wurzel aus neg. Zahl)", 0},
    {"(-3)^1", -3, "-3.0000", " (keine Wurzel aus neg. Zahl)", 0},
    // Text not used up.
    {"2+x", 0, "0.0000", "Error an Position 3", 3},
    {"2+3)", 0, "0.0000", "Error an Position 4", 4},
    {"7/0+x", 0, "0.0000", "Error an Position 5 (Division by zero)", 5},
    {"1e5", 0, "0.0000", "Error an Position 2", 2},
    {"'5'", 0, "0.0000", "Error an Position 1", 1},
    {"x5'", 0, "0.0000", "Error an Position 2", 2},
    {"$FOO(1)", 0, "0.0000", "Error an Position 1", 1},
    // Mathematical functions; angles in degrees.
    {"$ABS(-3)", 3, "3.0000", "", 0},
    {"$RND(1)", 0, "0.0000", "", 0},
    {"$RND(0.5)", 0.5, "0.5000", " (Ein Error wurde abgefangen)", 0},
    {"$ROUND(2.5)", 3, "3.0000", "", 0},
    {"$ROUND(-2.5)", -3, "-3.0000", "", 0},
    {"$SQR(3)", 9, "9.0000", "", 0},
    {"$SQT(16)", 4, "4.0000", "", 0},
    {"$sqt(16)", 4, "4.0000", "", 0},
    {"$SQT 16", 4, "4.0000", "", 0},
    {"$SQT(-4)", -4, "-4.0000", " (Ein Error wurde abgefangen)", 0},
    {"$ATN(1)", 45, "45.0000", "", 0},
    {"$LN(1)", 0, "0.0000", "", 0},
    {"$LN(0)", -kInf, "-inf", "", 0},
    {"$LN(-1)", -1, "-1.0000", " (Ein Error wurde abgefangen)", 0},
    {"$EXP(0)", 1, "1.0000", "", 0},
    {"$EXP(42)", 42, "42.0000", " (Ein Error wurde abgefangen)", 0},
    {"$SIN(30)", 0.5, "0.5000", "", 0},
    {"$SIN(30)*2+1", 2, "2.0000", "", 0},
    {"$COS(60)", 0.5, "0.5000", "", 0},
    {"$TAN(45)", 1, "1.0000", "", 0},
    {"$PI*2", 6.283185307179586, "6.2832", "", 0},
    {"$PI(99)", 3.141592653589793, "3.1416", "", 0},
    // Macro state, indexes truncated toward zero.
    {"$I(1)", 7, "7.0000", "", 0},
    {"$I(1.9)", 7, "7.0000", "", 0},
    {"$I(99)", 0, "0.0000", "", 0},
    {"12+$i(3)", 24, "24.0000", "", 0},
    {"$R(2)", 2.5, "2.5000", "", 0},
    {"$X(1)+$Y(1)", 7, "7.0000", "", 0},
    {"$GI(1)", 9, "9.0000", "", 0},
    {"$GR(1)", 1.5, "1.5000", "", 0},
    {"$GX(2)*$GY(2)", 30, "30.0000", "", 0},
    {"$VX(0)", 10, "10.0000", "", 0},
    {"$VY(1)", 21, "21.0000", "", 0},
    {"$VAL", 42.5, "42.5000", "", 0},
    {"$PNTX-$PNTY", 3.75, "3.7500", "", 0},
    {"$FERR*10+$DERR", 12, "12.0000", "", 0},
    {"$LIST(3)", 7, "7.0000", "", 0},
    {"$LIST(11)", 1, "1.0000", "", 0},
    // Text variables are evaluated on their own, without their unit letters.
    {"$STR", 7, "7.0000", "", 0},
    {"$S(1)+2", 5, "5.0000", "", 0},
    {"$S(2)", 12, "12.0000", "", 0},
    {"$GS(1)", 4, "4.0000", "", 0},
    {"$OUTPUTFILE", 8, "8.0000", "", 0},
    {"$S(3)", 3, "3.0000", "", 1},
    {"$S(4)+1", 1, "1.0000", "", 3},
};

TEST_F(FormulaParserTest, EvaluatesTheTable)
{
    for (const Case& c : kCases)
    {
        // The trace adds the expression to each failure message, as otherwise all rows would
        // report the same place in the code.
        SCOPED_TRACE(c.expression);
        // The table holds a degree sign, so the text is converted explicitly from UTF-8.
        const Result r = Run(QString::fromUtf8(c.expression));
        EXPECT_DOUBLE_EQ(r.value, c.value);
        EXPECT_EQ(r.text, QLatin1String(c.text));
        EXPECT_EQ(r.error, QLatin1String(c.error));
        EXPECT_EQ(r.position, c.position);
    }
}

TEST_F(FormulaParserTest, ErrorPositionStaysUntilCleared)
{
    EXPECT_EQ(Run("2+x").position, 3);
    // This evaluation succeeds with an empty error text but still reports position 3 from the one
    // before. A caller that goes by the position has to call ClearError() first.
    const Result next = Run("1+1", false);
    EXPECT_EQ(next.value, 2);
    EXPECT_EQ(next.error, "");
    EXPECT_EQ(next.position, 3);
    EXPECT_EQ(Run("1+1").position, 0);
}

TEST_F(FormulaParserTest, ResultTextDecimals)
{
    EXPECT_EQ(Run("2/3").text, "0.6667");
    m_context.decimalValue = 2;
    EXPECT_EQ(Run("2/3").text, "0.67");
    // The macro's own number of places wins over the general one as soon as it is not zero: 6 is
    // used although decimalValue is 2.
    m_context.macroDecimals = 6;
    EXPECT_EQ(Run("2/3").text, "0.666667");
}

TEST_F(FormulaParserTest, WithoutContextVariablesReadZeroAndDecimalsAreTheDefault)
{
    // No context is set here, so each of the four variables must count as 0 without a pointer
    // being followed, and just the 1/3 remains.
    CFormulaParser bare;
    quint16 position = 0;
    QString error;
    QString text;
    EXPECT_EQ(bare.Evaluate("$I(1)+$VAL+$PNTX+$LIST(2)+1/3", position, error, text), 1.0 / 3);
    EXPECT_EQ(text, "0.3333");
    EXPECT_EQ(error, "");
    // An empty output file text is an empty operand.
    EXPECT_EQ(bare.Evaluate("$OUTPUTFILE(5)", position, error, text), 5);
    // The empty text leaves a position behind although (5) is then read as the value. The blank
    // $S(3) in the table behaves the same way.
    EXPECT_EQ(position, 1);
}

TEST_F(FormulaParserTest, RandomStaysInItsRange)
{
    std::set<double> seen;
    for (int i = 0; i < 300; ++i)
    {
        // The argument is cut to a whole number and its sign is ignored, so -6.7 draws from the
        // same range as 6, namely 0 to 5.
        for (const char* expression : {"$RND(6)", "$RND(-6.7)"})
        {
            const Result r = Run(expression);
            ASSERT_EQ(r.value, std::floor(r.value)) << expression;
            ASSERT_GE(r.value, 0) << expression;
            ASSERT_LE(r.value, 5) << expression;
            ASSERT_EQ(r.error, "");
            seen.insert(r.value);
        }
    }
    // With 600 draws from six numbers a missing one is practically impossible, so this shows that
    // both ends of the range are reached without making the test unreliable.
    EXPECT_EQ(seen.size(), 6u);
}

TEST_F(FormulaParserTest, UserListOutOfRangeIsShownAndCountsListZero)
{
    // Index -1 falls back to list zero, whose count is 2 * 0 + 1 = 1.
    EXPECT_EQ(Run("$LIST(-1)").value, 1);
    // Index 10 is the last valid one and must add no message, so the collected list holds the
    // single entry from the call above.
    EXPECT_EQ(Run("$LIST(10)").value, 21);
    EXPECT_EQ(m_context.messages, QStringList{"User List index out of range (1 - 10)"});
}

TEST_F(FormulaParserTest, ExceptionDuringEvaluationGivesZero)
{
  m_context.throwOnValue = true;
  // The exception is caught inside Evaluate(). The 1 already read is given up too, so the value is
  // 0 and not a partial sum.
  const Result r = Run("1+$VAL");
  EXPECT_EQ(r.value, 0);
  EXPECT_EQ(r.error, "Error in Calculation() weil boom");
  EXPECT_EQ(r.text, "0.0000");
  m_context.throwOnValue = false;
  // The same parser works again once the context stops throwing, 1 + 42.5 = 43.5, so no state of
  // the broken run is left over.
  EXPECT_EQ(Run("1+$VAL").value, 43.5);
}

TEST_F(FormulaParserTest, DeepNestingStopsWithAnErrorInsteadOfOverflowingTheStack)
{
    // The 60,000 parentheses are fewer than the longest expression allows, so it is the nesting
    // limit that stops them. The position names the first parenthesis beyond it.
    const Result parentheses = Run(QString(60000, u'(') + "1");
    EXPECT_EQ(parentheses.value, 0);
    EXPECT_EQ(parentheses.position, CFormulaParser::kMaxNestingDepth + 1);
    EXPECT_EQ(parentheses.error,
              QString::asprintf("Error an Position %d", CFormulaParser::kMaxNestingDepth + 1));

    // Each "$ABS" is four characters; the one past the limit is reported.
    const Result functions = Run(QString("$ABS").repeated(1000) + "1");
    EXPECT_EQ(functions.value, 0);
    // The functions within the limit take up 4 * kMaxNestingDepth characters, so the next "$"
    // stands one further on.
    EXPECT_EQ(functions.position, 4 * CFormulaParser::kMaxNestingDepth + 1);

    // A text variable that names itself, once and twice.
    for (const char* expression : {"$S(5)", "1+$S(6)"})
    {
        // The second text names itself twice, so a parser that went on after the first failure
        // would double its work at each level. The depth limit alone would then end the recursion
        // but not in a useful time.
        const Result r = Run(expression);
        EXPECT_EQ(r.value, 0) << expression;
        EXPECT_TRUE(r.error.startsWith("Error an Position")) << expression;
        EXPECT_NE(r.position, 0) << expression;
    }

    // The limit is not a leak: the parser is usable afterwards.
    EXPECT_EQ(Run(QString(CFormulaParser::kMaxNestingDepth, u'(') + "2").value, 2);
    // This input exceeds the length limit as well as the depth limit, so the test asks for some
    // position and leaves open which limit answers.
    const Result huge = Run(QString(100000, u'('));
    EXPECT_EQ(huge.value, 0);
    EXPECT_NE(huge.position, 0);
}

TEST_F(FormulaParserTest, LongestExpressionIsLimited)
{
    // "11+1+1...": 65,534 characters, the longest a 16-bit position reaches.
    const int ones = (CFormulaParser::kMaxExpressionLength - 2) / 2;
    // The text starts with two digits because pairs of "+1" behind a single one would give an odd
    // length. With 32,766 pairs it has 2 + 65,532 = 65,534 characters, and its value is 11 +
    // 32,766 = 32,777.
    const QString longest = "11" + QString("+1").repeated(ones);
    ASSERT_EQ(longest.size(), CFormulaParser::kMaxExpressionLength);
    const Result ok = Run(longest);
    EXPECT_EQ(ok.value, 11 + ones);
    EXPECT_EQ(ok.position, 0);

    // One more digit in front makes 65,535 characters. The refusal reports that number, the
    // largest a quint16 can hold, so the position does not wrap round to 0 and look like success.
    const Result tooLong = Run("1" + longest);
    EXPECT_EQ(tooLong.value, 0);
    EXPECT_EQ(tooLong.position, 65535);
    EXPECT_EQ(tooLong.error, "Error an Position 65535");

    // Blanks removed by the preprocessing do not count.
    const Result spaced = Run(QString(longest).insert(2, QString(10, u' ')));
    EXPECT_EQ(spaced.value, ok.value);
    EXPECT_EQ(spaced.position, 0);
}

}  // namespace
