// Tests on a typed text: is it a formula, a macro text-variable reference, or does it
// name integer or point variables. Letters are compared without regard to case.
#pragma once

#include <QString>

class CFormulaContext;

// "$STR..." or "$GS(..." at the start, or the whole text "$OUTPUTFILE".
bool IsStringVariableRef(const QString& text);

// For a text-variable reference ("$STR", "$S(", "$GS(", "$OUTPUTFILE") without a ",",
// puts the text with the macro variables substituted into expanded and returns true;
// otherwise returns false and leaves expanded unchanged.
bool ExpandStringVariable(QString text, QString& expanded, CFormulaContext& context);

// The answer of ExpandStringVariable, without expanding anything.
bool IsStringVariableText(const QString& text);

// "$I" or "$GI" anywhere.
bool ContainsIntegerVariable(const QString& text);

// "$X", "$Y", "$GX", "$GY", "$VX" or "$VY" anywhere.
bool ContainsPointVariable(const QString& text);

// A formula function name (with its "(" where it takes an argument) anywhere.
bool ContainsFormulaFunction(const QString& text);

QString CharToString(QChar c);
