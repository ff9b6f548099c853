// Fuzzes the formula parser and the formula text tests. The input is UTF-8: the text
// before the first line break is evaluated; the rest is the text of string variable 2
// and of $STR, so nested text evaluations are fuzzed too.
#include "util/FormulaContext.h"
#include "util/FormulaParser.h"
#include "util/FormulaTextTests.h"

#include <cstddef>
#include <cstdint>

namespace {

class FuzzContext : public CFormulaContext
{
public:
    QString variableText;

    int IntegerVariable(int n) const override { return n; }
    double RealVariable(int n) const override { return n * 0.5; }
    CFPoint PointVariable(int n) const override { return {double(n), -double(n)}; }
    QString StringVariable(int n) const override
    {
        if (n == 1)
            return QStringLiteral("$S(1)+1");  // names itself
        return n == 2 ? variableText : QStringLiteral("5'6 1/2\"");
    }
    QString GlobalString(int n) const override
    {
        return n == 1 ? QStringLiteral("12cm") : QString();
    }
    CFPoint PointHistory(int n) const override { return {1.0 + n, 2.0 + n}; }
    int UserListCount(int n) const override { return n; }
    QString LastString() const override { return variableText; }
    QString OutputFileText() const override { return QStringLiteral("$PI"); }
    double LastValue() const override { return 2.5; }
    void SubstituteVariables(QString& text) override
    {
        text.replace(QStringLiteral("$STR"), variableText);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static CFormulaParser parser;
    static FuzzContext context;
    parser.SetContext(&context);

    const QString input =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const qsizetype lineBreak = input.indexOf(u'\n');
    const QString expression = lineBreak < 0 ? input : input.left(lineBreak);
    context.variableText = lineBreak < 0 ? QString() : input.mid(lineBreak + 1);

    quint16 position = 0;
    QString errorText;
    QString resultText;
    parser.ClearError();
    parser.Evaluate(expression, position, errorText, resultText);
    // A position error names the position the caller receives.
    const QString prefix = QStringLiteral("Error an Position ");
    if (errorText.startsWith(prefix))
    {
        qsizetype end = prefix.size();
        while (end < errorText.size() && errorText[end].isDigit())
            ++end;
        if (errorText.mid(prefix.size(), end - prefix.size()).toInt() != position)
            __builtin_trap();
    }

    QString expanded;
    ExpandStringVariable(expression, expanded, context);
    IsStringVariableText(expression);
    ContainsIntegerVariable(expression);
    ContainsPointVariable(expression);
    ContainsFormulaFunction(expression);
    return 0;
}
