// The state the formula parser reads from the macro processor and the settings,
// behind an interface so that the parser sits below the macro language.
#pragma once

#include "geometry/CFPoint.h"

#include <QString>

// The base class is the answer when no macro processor is there: every variable reads
// as 0, (0, 0) or the empty text, no macro decimal places are set and the decimal places
// are those of the default `DecimalValue`. The macro processor overrides all of it.
// Index arguments are whole numbers of any value; an index outside a list reads as 0,
// (0, 0) or the empty text.
class CFormulaContext
{
public:
    static constexpr int kDefaultDecimalValue = 4;

    virtual ~CFormulaContext() = default;

    // Variables of the running macro: $I, $R, $X/$Y, $S.
    [[nodiscard]] virtual int IntegerVariable(int /*n*/) const { return 0; }
    [[nodiscard]] virtual double RealVariable(int /*n*/) const { return 0.0; }
    [[nodiscard]] virtual CFPoint PointVariable(int /*n*/) const { return {}; }
    [[nodiscard]] virtual QString StringVariable(int /*n*/) const { return {}; }

    // Global variables: $GI, $GR, $GX/$GY, $GS.
    [[nodiscard]] virtual int GlobalInteger(int /*n*/) const { return 0; }
    [[nodiscard]] virtual double GlobalReal(int /*n*/) const { return 0.0; }
    [[nodiscard]] virtual CFPoint GlobalPoint(int /*n*/) const { return {}; }
    [[nodiscard]] virtual QString GlobalString(int /*n*/) const { return {}; }

    // $VX/$VY: the n-th most recent entered point, 0 being the latest (display units).
    [[nodiscard]] virtual CFPoint PointHistory(int /*n*/) const { return {}; }

    // $LIST: number of entries of user list n. The parser passes only 0 to 10.
    [[nodiscard]] virtual int UserListCount(int /*n*/) const { return 0; }

    // $STR: the last string result of a macro command.
    [[nodiscard]] virtual QString LastString() const { return {}; }
    // $OUTPUTFILE: the registry text "App\OutputFile" of the program's registry area.
    [[nodiscard]] virtual QString OutputFileText() const { return {}; }
    // $VAL: the result value of the last macro command.
    [[nodiscard]] virtual double LastValue() const { return 0.0; }
    // $PNTX/$PNTY: the last point picked for a macro (display units).
    [[nodiscard]] virtual CFPoint LastPickedPoint() const { return {}; }
    // $FERR: the data-file error flag.
    [[nodiscard]] virtual int DataFileError() const { return 0; }
    // $DERR: the entry status.
    [[nodiscard]] virtual int EntryStatus() const { return 0; }

    // Decimals of the parser's result text: the macro decimal places (0 = unset, 1 to 16)
    // win over the setting `DecimalValue`.
    [[nodiscard]] virtual int MacroDecimalPlaces() const { return 0; }
    [[nodiscard]] virtual int DecimalValue() const { return kDefaultDecimalValue; }

    // The macro processor's variable substitution (CMacroProcessor::SubstituteVariables);
    // without a macro processor the text stays as it is.
    virtual void SubstituteVariables(QString& /*text*/) {}

    // A message the user must see ("User List index out of range (1 - 10)"): the macro
    // processor shows it in a message box.
    virtual void ShowMessage(const QString& /*text*/) {}
};
