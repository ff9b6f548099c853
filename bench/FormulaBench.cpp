// Formula evaluations per second: typed values and a long macro expression.
#include "util/FormulaParser.h"

#include <benchmark/benchmark.h>

namespace {

// Times one expression evaluated over and over by a single parser, whose error state is cleared
// before each pass. A position other than 0 after the loop marks the run as failed, and items per
// second reads as evaluations per second.
void Evaluate(benchmark::State& state, const QString& expression)
{
    CFormulaParser parser;
    quint16 position = 0;
    QString errorText;
    QString resultText;
    for (auto _ : state)
    {
        parser.ClearError();
        benchmark::DoNotOptimize(parser.Evaluate(expression, position, errorText, resultText));
    }
    if (position != 0)
        state.SkipWithError("the expression did not evaluate");
    state.SetItemsProcessed(state.iterations());
}

void BM_FormulaFeetAndInches(benchmark::State& state)
{
    Evaluate(state, QStringLiteral("5'6 1/2\""));
}
BENCHMARK(BM_FormulaFeetAndInches);

void BM_FormulaSine(benchmark::State& state)
{
    Evaluate(state, QStringLiteral("$SIN(30)*2+1"));
}
BENCHMARK(BM_FormulaSine);

// The repeated block is 56 characters long and ends in a plus, so 70 copies need the closing 0 as
// their last operand: 3,921 characters.
void BM_FormulaLongExpression(benchmark::State& state)
{
    // About 4,000 characters of mixed operators, parentheses, functions and lengths.
    const QString expression =
        QStringLiteral("(1.5+2*3.25-$ABS(-4)/2)^2+$SQT(16)*$COS(60)-3'4 1/2\"/12+").repeated(70) +
        QStringLiteral("0");
    state.SetLabel(QString::number(expression.size()).toStdString() + " characters");
    Evaluate(state, expression);
}
BENCHMARK(BM_FormulaLongExpression);

}  // namespace
