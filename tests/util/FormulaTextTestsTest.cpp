// Which typed texts are text-variable references, integer or point variables, or formulas.
#include "util/FormulaContext.h"
#include "util/FormulaTextTests.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Marks the text it was given, so a test sees what reached the substitution.
class BracketingContext : public CFormulaContext
{
public:
    void SubstituteVariables(QString& text) override { text = "[" + text + "]"; }
};

TEST(FormulaTextTests, StringVariableReferences)
{
    struct Case
    {
        const char* text;
        // Judged on the text exactly as typed: the leading blanks of "  $GS(2)" make it false,
        // while "$STR," is a reference although its comma keeps it from expanding. Neither flag
        // implies the other.
        bool reference;  // IsStringVariableRef
        // One flag serves both functions, so the test and the expansion must accept the same
        // texts.
        bool expands;    // ExpandStringVariable / IsStringVariableText
        const char* expanded;
    };
    const Case cases[] = {
        {"$str", true, true, "[$str]"},
        {"$STR+1", true, true, "[$STR+1]"},
        {"$gs(2)", true, true, "[$gs(2)]"},
        {"  $GS(2)", false, true, "[$GS(2)]"},
        {"$S(1)", false, true, "[$S(1)]"},
        {"$OutputFile", true, true, "[$OutputFile]"},
        {"$OUTPUTFILE2", false, false, ""},
        {"$S(1),2", false, false, ""},
        {"$STR,", true, false, ""},
        {"$S1", false, false, ""},
        {" $S(", false, false, ""},
        {"$I(1)", false, false, ""},
        {"", false, false, ""},
    };
    // The brackets show what was substituted: "  $GS(2)" comes back as "[$GS(2)]", so the blanks
    // are gone before the context sees the text.
    BracketingContext context;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(IsStringVariableRef(text), c.reference);
        EXPECT_EQ(IsStringVariableText(text), c.expands);
        // Filled beforehand, so that a refused text which still writes to its output is noticed.
        QString expanded = "unchanged";
        EXPECT_EQ(ExpandStringVariable(text, expanded, context), c.expands);
        EXPECT_EQ(expanded, c.expands ? QString::fromLatin1(c.expanded) : QString("unchanged"));
    }
}

TEST(FormulaTextTests, VariableAndFunctionNames)
{
    struct Case
    {
        const char* text;
        bool integer;
        bool point;
        bool function;
    };
    // The three answers are independent: "12+$i(3)" is both an integer variable and a function,
    // "$X" a point variable alone. "$SQT 16" without its parenthesis is nothing, yet "$val" counts
    // without one.
    const Case cases[] = {
        {"12+$i(3)", true, false, true},
        {"$GI(2)", true, false, true},
        {"$PI*2", false, false, true},
        {"$vx(0)", false, true, true},
        {"$gy(1)*2", false, true, true},
        {"$X", false, true, false},
        {"$SQT 16", false, false, false},
        {"$sqt(16)", false, false, true},
        {"$val", false, false, true},
        {"$S(1)", false, false, false},
        {"12'6 1/2", false, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(ContainsIntegerVariable(text), c.integer);
        EXPECT_EQ(ContainsPointVariable(text), c.point);
        EXPECT_EQ(ContainsFormulaFunction(text), c.function);
    }
}

TEST(FormulaTextTests, CharToStringKeepsTheNulCharacter)
{
    EXPECT_EQ(CharToString(u'$'), "$");
    // QChar() is U+0000. The string must have length one and not end at the NUL; the size is
    // asserted first because end[0] needs a character.
    const QString end = CharToString(QChar());
    ASSERT_EQ(end.size(), 1);
    EXPECT_EQ(end[0], QChar());
}

}  // namespace
