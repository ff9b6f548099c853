// The formula parser: preprocessing of feet, inches, fractions and degree signs, a
// recursive-descent evaluator and the "$" functions.
#include "util/FormulaParser.h"

#include "geometry/GeomConstants.h"
#include "geometry/ScalarMath.h"
#include "util/FormulaContext.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <exception>
#include <iterator>
#include <string>

namespace {

// Function table order; the names are tried in this order, so the longer names that
// share a start with a shorter one ("$RND" and "$R", "$STR" and "$S") come first.
enum Function
{
    // Zero marks no match. Its name in the table is empty, and MatchFunction starts at 1 so that
    // the empty name cannot match everything.
    kNone,
    kAbs,
    kRnd,
    kRound,
    kSqr,
    kSqt,
    kAtn,
    kLn,
    kExp,
    kSin,
    kCos,
    kTan,
    kInteger,
    kReal,
    kVal,
    kPntX,
    kPntY,
    kPointX,
    kPointY,
    kGlobalInteger,
    kGlobalReal,
    kGlobalX,
    kGlobalY,
    kHistoryX,
    kHistoryY,
    kFErr,
    kDErr,
    kStr,
    kString,
    kGlobalString,
    kPiValue,
    kOutputFile,
    kList,
};

// The enumerator is the index into this table, so both lists must change together. Names are in
// capitals because MatchFunction folds only the input.
const char* const kFunctionNames[] = {
    "",     "$ABS", "$RND", "$ROUND", "$SQR",  "$SQT",  "$ATN", "$LN",  "$EXP",
    "$SIN", "$COS", "$TAN", "$I",     "$R",    "$VAL",  "$PNTX", "$PNTY", "$X",
    "$Y",   "$GI",  "$GR",  "$GX",    "$GY",   "$VX",   "$VY",  "$FERR", "$DERR",
    "$STR", "$S",   "$GS",  "$PI",    "$OUTPUTFILE", "$LIST",
};
// This catches a missing or surplus name but not a swapped pair, and it needs kList to remain the
// last enumerator.
static_assert(std::size(kFunctionNames) == kList + 1);

const char kDivisionByZero[] = " (Division by zero)";
const char kNoRootOfNegative[] = " (keine Wurzel aus neg. Zahl)";
const char kErrorCaught[] = " (Ein Error wurde abgefangen)";
const char kUserListOutOfRange[] = "User List index out of range (1 - 10)";
const int kLastUserList = 10;

bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Characters of a number: digits and points.
bool IsFormulaNumberChar(QChar c)
{
    return IsDigit(c) || c == u'.';
}

QString PositionError(int position)
{
    return QString::asprintf("Error an Position %d", position);
}

// x truncated toward zero; values beyond the int range saturate and NaN gives 0, so no
// index is undefined.
int TruncatedIndex(double x)
{
    if (std::isnan(x))
        return 0;
    // Both int limits are exact as doubles, and the cast below would be undefined for a value
    // beyond them.
    if (x >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (x <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(x);
}

// A run of digits and points read as a decimal number up to its second point.
double NumberValue(QStringView run)
{
    // from_chars needs plain chars. Narrowing each character loses nothing, since a run holds only
    // ASCII digits and points; "1.2.3" is copied as "1.2".
    std::string digits;
    digits.reserve(run.size());
    bool point = false;
    for (QChar c : run)
    {
        if (c == u'.')
        {
            if (point)
                break;
            point = true;
        }
        digits += static_cast<char>(c.unicode());
    }
    double value = 0.0;
    const char* first = digits.data();
    const char* last = first + digits.size();
    const auto [end, error] = std::from_chars(first, last, value);
    // The error does not tell overflow from underflow. A run has no exponent, so a nonzero digit
    // before the point means the number was too large.
    if (error == std::errc::result_out_of_range)
    {
        // Too large gives infinity and too small 0, as strtod does.
        const bool large = std::any_of(first, std::find(first, last, '.'),
                                       [](char d) { return d != '0'; });
        return large ? HUGE_VAL : 0.0;
    }
    // A run without digits, such as a single point, reads as 0.
    return error == std::errc() ? value : 0.0;
}

// Text variables may carry a unit ("12cm"); the trailing unit letters are dropped.
QString WithoutUnitLetters(QString text)
{
    while (text.endsWith(u'c') || text.endsWith(u'm'))
        text.chop(1);
    return text;
}

// Counts one level for as long as it lives, also when an exception unwinds it.
class LevelGuard
{
public:
    explicit LevelGuard(int& level) : m_level(level) { ++m_level; }
    ~LevelGuard() { --m_level; }
    LevelGuard(const LevelGuard&) = delete;
    LevelGuard& operator=(const LevelGuard&) = delete;

private:
    // Held by reference, so the counter must outlive the guard.
    int& m_level;
};

}  // namespace

CFormulaParser::CFormulaParser() : m_random(std::random_device{}())
{
    for (const char* name : kFunctionNames)
        m_functionNames.append(QString::fromLatin1(name));
}

CFormulaParser::~CFormulaParser() = default;

void CFormulaParser::SetContext(CFormulaContext* context)
{
    // Only the pointer is kept, so the context must live as long as it is set here. Null switches
    // back to the default answers of the base class.
    m_context = context;
}

CFormulaContext& CFormulaParser::Context() const
{
    static CFormulaContext none;
    return m_context ? *m_context : none;
}

void CFormulaParser::ClearError()
{
    // Evaluate sets the error position on failure but does not reset it on success, so an earlier
    // position stays visible until this call.
    m_errorPosition = 0;
}

// Rewrites the input into plain arithmetic, and the order of the steps matters. The feet step
// leaves a blank that the blank step turns into a plus, and inch marks must still stand between
// digits at that point. 5'6" becomes (5*12.0) 6", then (5*12.0)+6", then (5*12.0)+6, which is 66.
QString CFormulaParser::Preprocess(QString text)
{
    text = text.trimmed();
    if (text.startsWith(u'\'') && text.endsWith(u'\''))
        return text;

    while (text.endsWith(QChar(0xB0)))
        text.chop(1);

    // A leading minus negates the whole rest: -a+b reads as -(a-b), -2^2 as -(2^2).
    if (text.startsWith(u'-') && text.indexOf(u'(', 1) < 0)
    {
        // Swapping the signs cancels the outer minus for the later terms: -5+3 becomes -(5-3),
        // which is -2. The brackets also keep the minus away from a power; without them Unary
        // would bind it to the 2 of -2^2 and the result would be 4.
        QString rest = text.mid(1);
        for (QChar& c : rest)
        {
            if (c == u'+')
                c = u'-';
            else if (c == u'-')
                c = u'+';
        }
        text = QStringLiteral("-(") + rest + u')';
    }

    // Feet: each number before a "'" is bracketed with its mark, 5'6 becomes (5*12.0)+6.
    if (text.contains(u'\''))
    {
        QString out;
        out.reserve(text.size() * 2);
        for (qsizetype i = 0; i < text.size(); ++i)
        {
            const QChar c = text[i];
            if (c != u'\'')
            {
                out += c;
                continue;
            }
            qsizetype before = out.size() - 1;
            while (before >= 0 && IsFormulaNumberChar(out[before]))
                --before;
            out.insert(before <= 0 ? 0 : before + 1, u'(');
            out += QStringLiteral("')");
            // This blank separates feet from inches; the next step makes it a plus.
            if (i + 1 < text.size() && IsFormulaNumberChar(text[i + 1]))
                out += u' ';
        }
        // The marks are replaced only after the loop, so that the digits of 12.0 are not taken for
        // part of a number while it scans backwards.
        out.replace(u'\'', QStringLiteral("*12.0"));
        text = out.replace(QStringLiteral("  "), QStringLiteral(" "));
    }

    // A blank between two numbers adds them (6 1/2 is 6.5); other blanks go.
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i)
    {
        const QChar c = text[i];
        if (c != u' ')
        {
            out += c;
            continue;
        }
        // The test looks at the text kept so far, not at the previous input character. Of several
        // blanks between two numbers only the last one, directly before the digit, yields a plus.
        const bool afterOperand = !out.isEmpty() && (IsDigit(out.back()) || out.back() == u')');
        if (afterOperand && i + 1 < text.size() && IsDigit(text[i + 1]))
            out += u'+';
    }
    // Inch marks go last, so 5" 6 is 56 and not 5+6.
    return out.remove(u'"');
}

bool CFormulaParser::AtEnd() const
{
    // Positions count from 1: the token is expression[position - 1], and size + 1 is the end.
    // Position 0 stands before the first NextToken.
    return m_state.position > m_state.expression.size();
}

void CFormulaParser::NextToken()
{
    do
    {
        ++m_state.position;
        // The token is a null character at the end, so the parsing methods ask AtEnd before they
        // trust it.
        m_state.token = AtEnd() ? QChar() : m_state.expression[m_state.position - 1];
    } while (!AtEnd() && m_state.token == u' ');
}

double CFormulaParser::Evaluate(QString text, quint16& errorPosition, QString& errorText,
                                QString& resultText)
{
    // Read before the guard raises the count, so it is false for the outermost call and true for
    // one that comes through EvaluateText.
    const bool nested = m_evaluations > 0;
    LevelGuard evaluation(m_evaluations);
    double value = 0.0;
    m_state.errorText.clear();
    try
    {
        m_state.expression = Preprocess(std::move(text));
        if (m_state.expression.size() > kMaxExpressionLength)
        {
            // The first position a 16-bit position cannot reach: refused before parsing.
            m_errorPosition = kMaxExpressionLength + 1;
            m_state.errorText = PositionError(m_errorPosition);
        }
        else
        {
            m_state.position = 0;
            NextToken();
            value = Expression();
            // The grammar stops at the first character it cannot use. "2+3)" stops at position 4,
            // so the 5 is dropped, the result is 0 and the position goes in front of any message
            // collected so far.
            if (!AtEnd())
            {
                m_errorPosition = static_cast<quint16>(m_state.position);
                m_state.errorText.prepend(PositionError(m_state.position));
                value = 0.0;
            }
        }
        errorText = m_state.errorText;
    }
    catch (const DepthExceeded& e)
    {
        // The whole evaluation stops, including the ones that asked for a text function.
        if (nested)
            throw;
        // Only the outermost evaluation gets here. StateRestore has already put its messages back,
        // while the position counts within the expression where the limit was passed, which may be
        // the text of a variable.
        m_errorPosition = static_cast<quint16>(e.position);
        errorText = PositionError(e.position) + m_state.errorText;
        value = 0.0;
    }
    catch (const std::exception& e)
    {
        // Unlike the depth limit, this ends just the evaluation it arose in: a nested one returns
        // 0 and the formula around it goes on.
        errorText = QStringLiteral("Error in Calculation() weil ") +
                    QString::fromLocal8Bit(e.what());
        value = 0.0;
    }
    // Taken from the member, so an error inside a text function is reported here even when the
    // formula itself parsed to its end.
    errorPosition = m_errorPosition;

    int decimals = Context().MacroDecimalPlaces();
    if (decimals == 0)
        decimals = Context().DecimalValue();
    resultText = QString::asprintf("%1.*f", decimals, value);
    return value;
}

// The lowest level of the grammar: Expression calls Term, then Power, Unary and Primary, each
// binding tighter than the one before. Each expects the token to stand on its first character and
// leaves it on the first one it did not use.
double CFormulaParser::Expression()
{
    double value = Term();
    while (!AtEnd() && (m_state.token == u'+' || m_state.token == u'-'))
    {
        // The operator must be noted before NextToken replaces the token. The loop works from left
        // to right, so 10-4-3 is 3.
        const bool add = m_state.token == u'+';
        NextToken();
        const double term = Term();
        value = add ? value + term : value - term;
    }
    return value;
}

double CFormulaParser::Term()
{
    double value = Power();
    while (!AtEnd() && (m_state.token == u'*' || m_state.token == u'/'))
    {
        const bool multiply = m_state.token == u'*';
        NextToken();
        // A zero divisor leaves the value as it was and adds a message: 6/0 gives 6, with no error
        // position, and parsing goes on.
        const double factor = Power();
        if (multiply)
            value *= factor;
        else if (factor == 0.0)
            m_state.errorText += QLatin1String(kDivisionByZero);
        else
            value /= factor;
    }
    return value;
}

double CFormulaParser::Power()
{
    double value = Unary();
    // Powers also group from the left: 2^3^2 is 8^2, that is 64. The exponent goes through Unary,
    // so 2^-1 is 0.5.
    while (!AtEnd() && m_state.token == u'^')
    {
        NextToken();
        const double exponent = Unary();
        // No roots of negative numbers: a base of 0 or less takes only whole exponents.
        if (value > 0.0 || (std::floor(exponent) == exponent && std::fabs(exponent) > 1.0))
            value = std::pow(value, exponent);
        else
            m_state.errorText += QLatin1String(kNoRootOfNegative);
    }
    return value;
}

double CFormulaParser::Unary()
{
    if (!AtEnd() && m_state.token == u'-')
    {
        NextToken();
        // The minus covers just the next Primary, which lets a factor carry its own sign, as in
        // 2*-3.
        return -Primary();
    }
    return Primary();
}

double CFormulaParser::Primary()
{
    // A missing operand counts as 0, so "5+" gives 5.
    if (AtEnd())
        return 0.0;
    if (IsFormulaNumberChar(m_state.token))
        return Number();

    const bool parenthesis = m_state.token == u'(';
    // An unknown character gives 0 and is not consumed. Evaluate then finds the text unfinished
    // and reports that place: "2*x" fails at position 3.
    const int function = parenthesis ? kNone : MatchFunction();
    if (!parenthesis && function == kNone)
        return 0.0;

    // Brackets and function arguments both recurse through here. The depth is not part of the
    // state EvaluateText swaps out, so nested texts count toward the same limit and a string
    // variable that refers to itself ends in DepthExceeded instead of exhausting the stack.
    LevelGuard level(m_depth);
    if (m_depth > kMaxNestingDepth)
        throw DepthExceeded{m_state.position};

    if (parenthesis)
    {
        NextToken();
        const double value = Expression();
        // The closing bracket may be missing: "(2+3" gives 5.
        if (!AtEnd() && m_state.token == u')')
            NextToken();
        return value;
    }
    // Moves from the dollar sign to the last letter of the name, and NextToken goes on to the
    // argument. In "$SIN30" the position goes from 1 to 4, then to 5.
    m_state.position += m_functionNames[function].size() - 1;
    NextToken();
    // The argument is a single Primary, so $SQR3+1 is 10 and a negative argument needs brackets,
    // as in $ABS(-3). Functions that take none come this way too: in $PI*2 the star yields 0 and
    // stays in place for Term.
    const double x = Primary();
    return CallFunction(function, x);
}

double CFormulaParser::Number()
{
    const qsizetype start = m_state.position - 1;
    qsizetype end = start;
    while (end < m_state.expression.size() && IsFormulaNumberChar(m_state.expression[end]))
        ++end;
    const double value = NumberValue(QStringView(m_state.expression).mid(start, end - start));
    // The zero-based end is also the one-based position of the number's last character, so
    // NextToken lands just behind the run.
    m_state.position = static_cast<int>(end);
    NextToken();
    return value;
}

int CFormulaParser::MatchFunction() const
{
    if (m_state.token != u'$')
        return kNone;
    const QStringView rest = QStringView(m_state.expression).mid(m_state.position - 1);
    for (int function = 1; function < m_functionNames.size(); ++function)
    {
        const QString& name = m_functionNames[function];
        // Without this check the comparison below would read past the end of the expression.
        if (rest.size() < name.size())
            continue;
        bool same = true;
        for (qsizetype i = 0; i < name.size() && same; ++i)
        {
            // Only ASCII letters fold, so no other letter can spell a function name.
            char16_t c = rest[i].unicode();
            if (c >= u'a' && c <= u'z')
                c = static_cast<char16_t>(c - u'a' + u'A');
            same = c == name[i].unicode();
        }
        if (same)
            return function;
    }
    return kNone;
}

void CFormulaParser::DomainError()
{
    // Only a message is added. The caller still returns a value, parsing continues and the error
    // position does not change.
    m_state.errorText += QLatin1String(kErrorCaught);
}

double CFormulaParser::CallFunction(int function, double x)
{
    CFormulaContext& context = Context();
    // Computed for each function, even those that ignore it, which is fine for a huge or NaN
    // operand because TruncatedIndex saturates.
    int n = TruncatedIndex(x);
    switch (function)
    {
    case kAbs:
        return std::fabs(x);
    case kRnd:
    {
        // A zero range has no value: the operand stays x, reported like a domain error.
        if (n == 0)
        {
            // Operands between -1 and 1 end here as well: $RND0.5 truncates to 0 and returns 0.5.
            DomainError();
            return x;
        }
        // Widened first, since the absolute value of INT_MIN does not fit an int. $RND6 and
        // $RND(-6) both draw from 0 to 5.
        const long long range = std::llabs(static_cast<long long>(n));
        std::uniform_int_distribution<long long> draw(0, range - 1);
        return static_cast<double>(draw(m_random));
    }
    case kRound:
        return RoundToInt(x);
    case kSqr:
        return x * x;
    case kSqt:
        if (x < 0.0)
        {
            DomainError();
            return x;
        }
        return std::sqrt(x);
    // Angles are in degrees throughout: $ATN1 gives 45, and $SIN, $COS and $TAN convert their
    // operand to radians.
    case kAtn:
        return std::atan(x) * 180.0 / kPi;
    case kLn:
        if (x < 0.0)
        {
            DomainError();
            return x;
        }
        return std::log(x);
    case kExp:
        // A refused operand comes back unchanged: $EXP42 gives 42 and a message.
        if (x > 41.0)
        {
            DomainError();
            return x;
        }
        return std::exp(x);
    case kSin:
        return std::sin(x * kPi / 180.0);
    case kCos:
        return std::cos(x * kPi / 180.0);
    case kTan:
    {
        const double radians = x * kPi / 180.0;
        if (std::cos(radians) == 0.0)
        {
            DomainError();
            return radians;
        }
        return std::tan(radians);
    }
    case kInteger:
        // The index is passed on unchecked, because the context answers 0, (0, 0) or an empty text
        // for one outside its lists.
        return context.IntegerVariable(n);
    case kReal:
        return context.RealVariable(n);
    case kVal:
        return context.LastValue();
    case kPntX:
        return context.LastPickedPoint().x;
    case kPntY:
        return context.LastPickedPoint().y;
    case kPointX:
        return context.PointVariable(n).x;
    case kPointY:
        return context.PointVariable(n).y;
    case kGlobalInteger:
        return context.GlobalInteger(n);
    case kGlobalReal:
        return context.GlobalReal(n);
    case kGlobalX:
        return context.GlobalPoint(n).x;
    case kGlobalY:
        return context.GlobalPoint(n).y;
    case kHistoryX:
        return context.PointHistory(n).x;
    case kHistoryY:
        return context.PointHistory(n).y;
    case kFErr:
        return context.DataFileError();
    case kDErr:
        return context.EntryStatus();
    case kStr:
        // The stored text is evaluated as a formula of its own; x is the result only when that
        // text is empty.
        return EvaluateText(WithoutUnitLetters(context.LastString()), x);
    case kString:
        return EvaluateText(WithoutUnitLetters(context.StringVariable(n)), x);
    case kGlobalString:
        return EvaluateText(WithoutUnitLetters(context.GlobalString(n)), x);
    case kPiValue:
        return kPi;
    case kOutputFile:
        return EvaluateText(context.OutputFileText(), x);
    case kList:
        if (n < 0 || n > kLastUserList)
        {
            context.ShowMessage(QString::fromLatin1(kUserListOutOfRange));
            // Falling back to list 0 keeps the promise that the context is asked only for lists 0
            // to 10.
            n = 0;
        }
        return context.UserListCount(n);
    default:
        return 0.0;
    }
}

double CFormulaParser::EvaluateText(QString text, double x)
{
    text = text.trimmed();
    if (text.isEmpty())
    {
        // An empty text is reported by position alone, without a message.
        m_errorPosition = 1;
        return x;
    }
    // Its own expression, position and messages; only its error position is kept.
    struct StateRestore
    {
        State& state;
        State saved;
        // Runs on a normal return and when DepthExceeded passes through, so the outer formula
        // finds its expression and position again.
        ~StateRestore() { state = std::move(saved); }
    } restore{m_state, std::move(m_state)};
    // The move leaves the old position behind in m_state, so the nested evaluation starts from a
    // fresh one.
    m_state = State();

    // These three results are dropped, so a message such as a division by zero inside the text
    // does not reach the outer formula. The error position survives because Evaluate also keeps it
    // in m_errorPosition.
    quint16 position = 0;
    QString errorText;
    QString resultText;
    return Evaluate(std::move(text), position, errorText, resultText);
}
