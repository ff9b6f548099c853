// Substring tests that tell a formula or a macro variable reference from a plain value.
#include "util/FormulaTextTests.h"

#include "util/FormulaContext.h"

#include <algorithm>
#include <iterator>

namespace {

using L1 = QLatin1StringView;

template <std::size_t N>
bool ContainsAny(const QString& text, const L1 (&names)[N])
{
    return std::any_of(std::begin(names), std::end(names),
                       [&](L1 name) { return text.contains(name, Qt::CaseInsensitive); });
}

}  // namespace

// Leading blanks are not skipped here, so " $STR1" counts as a reference only after the caller has
// trimmed it.
bool IsStringVariableRef(const QString& text)
{
    return text.startsWith(L1("$STR"), Qt::CaseInsensitive) ||
           text.startsWith(L1("$GS("), Qt::CaseInsensitive) ||
           text.compare(L1("$OUTPUTFILE"), Qt::CaseInsensitive) == 0;
}

bool ExpandStringVariable(QString text, QString& expanded, CFormulaContext& context)
{
    if (text.contains(u','))
        return false;
    // Trailing blanks stay, so "$OUTPUTFILE " fails the whole-text comparison below. An all-blank
    // text becomes empty and is refused by the length check.
    const auto first = std::find_if(text.cbegin(), text.cend(), [](QChar c) { return !c.isSpace(); });
    text.remove(0, first - text.cbegin());
    // The bare "$S(" has three characters and stops here, while "$S(1" goes on to the prefix
    // tests.
    if (text.size() < 4)
        return false;
    // "$S(" is tested separately because IsStringVariableRef does not know it: "$S(1)" is expanded
    // although that function answers false for it.
    if (!IsStringVariableRef(text) && !text.startsWith(L1("$S("), Qt::CaseInsensitive))
        return false;
    context.SubstituteVariables(text);
    expanded = text;
    return true;
}

bool IsStringVariableText(const QString& text)
{
    // The answer does not depend on the substitution, so none is made.
    CFormulaContext noSubstitution;
    QString expanded;
    return ExpandStringVariable(text, expanded, noSubstitution);
}

bool ContainsIntegerVariable(const QString& text)
{
    // Both names are needed, since the "$" stands directly before the letter: "$GI1" does not
    // contain "$I".
    static constexpr L1 kNames[] = {L1("$I"), L1("$GI")};
    return ContainsAny(text, kNames);
}

bool ContainsPointVariable(const QString& text)
{
    static constexpr L1 kNames[] = {L1("$X"), L1("$Y"), L1("$GX"), L1("$GY"), L1("$VX"), L1("$VY")};
    return ContainsAny(text, kNames);
}

bool ContainsFormulaFunction(const QString& text)
{
    // The "(" must follow the name directly, so "$SIN (30)" is not found, whereas names listed
    // without one also match inside a longer word, as "$PI" does in "$PIPE".
    static constexpr L1 kFunctions[] = {
        L1("$I("),    L1("$GI("),  L1("$X("),   L1("$GX("),   L1("$VX("),  L1("$Y("),   L1("$GY("),
        L1("$VY("),   L1("$R("),   L1("$GR("),  L1("$ABS("),  L1("$RND("), L1("$ROUND("),
        L1("$SQR("),  L1("$SQT("), L1("$ATN("), L1("$LN("),   L1("$EXP("), L1("$SIN("),
        L1("$COS("),  L1("$TAN("), L1("$PNTX"), L1("$PNTY"),  L1("$FERR"), L1("$DERR"),
        L1("$PI"),    L1("$LIST"), L1("$VAL")};
    return ContainsAny(text, kFunctions);
}

QString CharToString(QChar c)
{
    return QString(c);
}
