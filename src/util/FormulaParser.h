// CFormulaParser: the one evaluator of typed values and macro expressions (arithmetic,
// feet and inches, mixed fractions and the "$" functions that read macro variables).
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <random>

class CFormulaContext;

class CFormulaParser
{
public:
    // Positions are 16-bit, so a longer text (after preprocessing) is refused as a whole.
    static constexpr int kMaxExpressionLength = 65534;
    // Nesting of parentheses, function arguments and text-function evaluations together.
    static constexpr int kMaxNestingDepth = 200;

    CFormulaParser();
    virtual ~CFormulaParser();

    CFormulaParser(const CFormulaParser&) = delete;
    CFormulaParser& operator=(const CFormulaParser&) = delete;

    // The macro processor installs itself here; not owned. nullptr reads every variable
    // as 0, (0, 0) or the empty text and writes results with the default decimals.
    void SetContext(CFormulaContext* context);

    // Returns the value of the text. errorPosition receives the parser's error position
    // (1-based, 0 = none), which only ClearError resets; errorText the messages of this
    // evaluation; resultText the value written with the current decimal places.
    double Evaluate(QString text, quint16& errorPosition, QString& errorText,
                    QString& resultText);

    void ClearError();

private:
    struct DepthExceeded
    {
        int position;
    };

    // What one evaluation parses; a text function's evaluation gets its own.
    struct State
    {
        QString expression;
        int position = 0;  // 1-based; past the end the token is the end mark
        QChar token;
        QString errorText;
    };

    [[nodiscard]] CFormulaContext& Context() const;
    static QString Preprocess(QString text);
    [[nodiscard]] bool AtEnd() const;
    void NextToken();

    double Expression();
    double Term();
    double Power();
    double Unary();
    double Primary();
    double Number();
    [[nodiscard]] int MatchFunction() const;
    double CallFunction(int function, double x);
    double EvaluateText(QString text, double x);
    void DomainError();

    QStringList m_functionNames;
    CFormulaContext* m_context = nullptr;
    State m_state;
    quint16 m_errorPosition = 0;
    int m_depth = 0;
    int m_evaluations = 0;
    std::mt19937 m_random;
};
