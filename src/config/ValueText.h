// Small texts, parsers and tests that the settings store shares with the reader,
// the settings dialogs and the macro language: state texts, configuration
// value parsers, number lists, unit marks and the hand-over of values to the
// macro processor.
#pragma once

#include "geometry/CFPoint.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// --- State texts
QString OnOffText(int value);       // "ON" for 1, "off" otherwise
QString OnOffBlankText(int value);  // "" for -1, "ON" for other non-zero, "off" for 0
QString OnOffAutoText(int value);   // "Auto" for 2, "ON" for 1, "off" otherwise
// "_" for -1 and -2, else the layer's label in the current drawing.
QString LayerLabelText(int layer);
// The description followed by "<Cmd:tag>" when the tag is not empty.
QString DescWithCmd(const QString& description, const QString& tag);
// The help number named by a description: the "<Cmd:" tag's command (its first
// two letters, '~' removed) through the command-id lookup, else the "<HID:" number.
int CommandIdFromDescription(const QString& description);

// The command id of a two-letter command code; 0 when unknown. The command
// framework installs the lookup; until then every code is unknown.
using CommandIdLookupFn = int (*)(const QString& code);
CommandIdLookupFn SetCommandIdLookup(CommandIdLookupFn lookup);
int CommandIdOfCode(const QString& code);

// --- Lists as text: every item followed by ",", the last "," cut.
QString IntListText(const int* values, int count);
QString UIntArrayText(const std::vector<unsigned>& values);
QString PointListText(const CFPoint* points, int count);
QString DoubleListText(const double* values, int count);

// --- Configuration value parsers
int ParseCfgBool(const QString& value);
// Reads at most `capacity` pieces; returns the number read.
int ParseIntList(const QString& text, int* values, int capacity);
void ParseUIntList(const QString& text, std::vector<unsigned>& values);
int ParseDoubleList(const QString& text, double* values, int capacity);
// Pairs of pieces become points; a lone last piece is dropped. Returns the count.
int ParsePointList(const QString& text, CFPoint* points, int capacity);
// "key = value; comment": key trimmed and lower-cased, value trimmed; false
// unless exactly two pieces.
bool SplitSettingLine(const QString& line, QString& key, QString& value);
QString ValueAfterEquals(const QString& text);

// --- Tests
bool IsSetDouble(double value);  // differs from -99999 by 1 or more
bool IsSetInt(int value);
bool IsNonNegative(double value);
bool IsNotMinusOne(int value);
bool IsEmptyOrSemicolon(const QString& text);
bool IsNotDashLine(const QString& text);
bool ContainsStarSlashOrPoint(const QString& text);
bool UsesOnlyIGFunctions(const QString& text);
bool IsDimensionType(int typeCode);
bool IsTextComponentHatchOrDimension(int typeCode);
bool IsMetricUnitCode(int unit);

// --- Lengths and numbers as text
void StripLengthSuffix(QString& text);
double LengthSuffixFactor(QString& text);
bool HasUnitMark(const QString& text);
void RoundInchesToFoot(double& inches, int& feet, int places);
void CarryTwelveInches(int& inches, int& feet);
void ZeroTiny(double& value);
void TrimNumberZeros(QString& text);
double WrapAngle(double angle);
int YearOf(std::int64_t time);
int MonthOf(std::int64_t time);
std::int64_t CurrentTime64();

// --- Evaluation through the formula parser of the macro processor
bool EvaluateValueText(QString& text, double& value);
double EvaluateExpressionText(QString& text);

// --- The macro processor's last values and lists
void SetMacroLastValue(double value);
void SetMacroLastValueInt(int value);
void SetMacroLastString(const QString& text);
// x and y converted from internal units to the display unit first.
void SetMacroLastPoint(const CFPoint& point);
void SetMacroIntList(const QString& text);
void SetMacroStringList(const QString& text);

// --- Messages, logs and files
void BeepUnlessExpert(unsigned beepType);
void WriteSessionLog(const QString& text);
void WriteSessionLogAlways(const QString& text);
void LogStopwatchStart(const QString& text);
void LogStopwatchStop(const QString& text);
// Does nothing: the title is never changed this way.
void ShowTitleText(const QString& text);
bool CheckKeyPressed(int key);
bool FindKeyInFile(const QString& file, const QString& key, QString& value);
bool ReadFileText(const QString& file, QByteArray& text);
