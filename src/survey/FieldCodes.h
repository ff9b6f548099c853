// The field code table ("FieldCodes.txt") and the code grammar of point
// descriptions: rows of up to seven comma-separated fields (Code, Label,
// Object, Layer, Color, LType, Width) held as text, the expansion of rows
// shared by several codes ("TREE*SHRUB"), the lookup of a code, the label
// field, the multi-code point lines and the line-work shortcut list.
#pragma once

#include "util/FileResult.h"

#include <QString>
#include <QStringList>

#include <vector>

struct PointFileRecord;

// Field numbers of a code row.
enum FieldCodeField {
  kCodeField = 0,
  kCodeLabelField = 1,
  kCodeObjectField = 2,
  kCodeLayerField = 3,
  kCodeColorField = 4,
  kCodeLinetypeField = 5,
  kCodeWidthField = 6,
};
inline constexpr int kCodeFieldCount = 7;

// Field n of a row, trimmed; empty when the row has fewer fields.
[[nodiscard]] QString CodeRowField(const QString& row, int field);
// "%s,%s,%s,%s,%s,%s,%s" of the seven fields.
[[nodiscard]] QString MakeCodeRow(const QString& code, bool labelOn, const QString& label, const QString& object,
                                  const QString& layer, int color, int linetype, int width);

// The text before the first blank, trimmed; the whole text when it has no
// blank or begins with one.
[[nodiscard]] QString CodeOfDescription(const QString& description);
// The code cut before its first "*" (a "*" at the very start stays).
[[nodiscard]] QString GroupCodeOf(const QString& code);
// The second blank-separated word of a description ("AB", "AR", ...); empty without one.
[[nodiscard]] QString LineWorkSuffixOf(const QString& description);

// Object kind names: a kind is an arc kind when it begins "Curve-Left" or
// "Curve-Right", a curve kind when it is an arc kind or begins "CV Curve".
[[nodiscard]] bool IsArcKindName(const QString& object);
[[nodiscard]] bool IsCurveKindName(const QString& object);
// The object kind names the Codes page offers, in their order.
[[nodiscard]] const QStringList& FieldCodeObjectNames();

// Rows whose code holds "*" are replaced by one copy per code that no row
// (nor an earlier "*" row) defines yet, after the rows kept.
void ExpandFieldCodes(QStringList& rows);
// The first row whose code (without double quotes) equals the code (without
// double quotes, cut at "*") ignoring case; else the last row whose text
// before its first blank equals it; else empty.
[[nodiscard]] QString FindCodeRow(const QStringList& rows, const QString& code);
// The label text after "^^" of the Label field; on when the part before it is "ON".
[[nodiscard]] QString ReadLabelField(const QString& row, bool& on);

// "FieldCodes.txt" in the data folder's "FieldToFinish" folder.
[[nodiscard]] QString FieldCodesFilePath();
// Reads the table and expands it. A missing file gives an empty table and no
// message; an unreadable one fails with the reason and leaves rows empty.
// Rows of more than seven fields and Color, LType or Width fields that are
// not whole numbers are reported with their line and kept as they stand.
FileResult ReadFieldCodes(const QString& path, QStringList& rows);
// Writes the rows whole (the old file stays when the write fails), after
// copying the old file to the ".bak" name when backup is set.
FileResult WriteFieldCodes(const QString& path, const QStringList& rows, bool backup);
// The rows of the Codes grid merged into the table when only the relevant
// rows were shown: each table row takes the grid row of its code, grid rows
// of new codes are appended; with showAll the grid rows are the table.
[[nodiscard]] QStringList MergeCodeRows(const QStringList& table, const QStringList& gridRows, bool showAll);

// Adds one row per description code ("Extract Codes") that no row holds as
// its code exactly and no row equals ignoring case; answers how many.
int ExtractCodes(QStringList& rows, const QStringList& descriptions);
// The rows shown with "Show Relevant Codes": per description in order, the
// first row whose code equals it ignoring case, else the code and six empty
// fields; each code once.
[[nodiscard]] QStringList RelevantCodeRows(const QStringList& rows, const QStringList& descriptions);

// Each record whose description joins several codes by "*" is followed by a
// copy per further code, described by that code (cut at its first blank) and
// numbered "-" and the source's number. copies, when given, marks the copies.
void ExpandMultiCodeRecords(std::vector<PointFileRecord>& records, std::vector<bool>* copies = nullptr);

// One step of a line-work shortcut list ("43,44,LI,67,68,44,CR"): the
// numbers before the next shortcut, the kind it names, and the rest of the
// text. False when no numbers were found. An unknown shortcut keeps the kind
// and puts the message in unknown.
bool ParseLineWorkCode(QString& text, QString& numbers, QString& kind, QString* unknown = nullptr);
[[nodiscard]] QString UnknownShortcutMessage();
