// ASCII point files: one point a line, fields split by one delimiter, in one
// of seven column layouts and one input unit. Proposing the format from a
// sample line, normalising lines to commas, reading a line into a point
// record, the unassigned-elevation rule, and the lines the export writes.
#pragma once

#include "survey/PointFileLines.h"
#include "util/FileResult.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QChar>
#include <QExplicitlySharedDataPointer>
#include <QSharedData>
#include <QString>
#include <QStringList>
#include <QVarLengthArray>

#include <optional>
#include <vector>

// Column layouts ("FormatIndex").
enum PointFileLayout {
  kLayoutNorthEast = 0,  // Pt, North, East, Elev, Desc
  kLayoutXYZDesc = 1,    // Pt, X, Y, Z, Desc
  kLayoutXYDesc = 2,     // Pt, X, Y, Desc
  kLayoutXYZ = 3,        // Pt, X, Y, Z
  kLayoutXY = 4,         // Pt, X, Y
  kLayoutBareXYZ = 5,    // X, Y, Z
  kLayoutBareXY = 6,     // X, Y
};
inline constexpr int kLayoutCount = 7;
inline constexpr int kInputUnitCount = 7;

// 0-based field of each value; -1 where the layout has none.
struct PointFileColumns {
  int number, x, y, z, description, count;
};
[[nodiscard]] const PointFileColumns& ColumnsOfLayout(int layout);
[[nodiscard]] QString LayoutText(int layout);
// Input units: "Inch", "Feet", "Mile", "Millimeter", "Centimeter", "Meter", "Kilometer".
[[nodiscard]] QString InputUnitText(int unit);
// Inches per file unit.
[[nodiscard]] double InputUnitFactor(int unit);
// The drawing unit ("Unit") that loading a file of this input unit sets.
[[nodiscard]] int DrawingUnitOfInputUnit(int unit);
// Delimiters by index: 0 comma, 1 tab, 2 space.
[[nodiscard]] QChar DelimiterOfIndex(int index);
[[nodiscard]] int IndexOfDelimiter(QChar delimiter);

struct PointFileFormat {
  int delimiterIndex = 0;
  int layout = kLayoutNorthEast;
  int unit = 1;
};

// The delimiter and layout a file's sample line (its second, or its only
// line) suggests; the stored layout decides where the sample cannot. A first
// field that is not a plain number is a point number, so a file numbered
// "A12" never loses its number column.
[[nodiscard]] PointFileFormat ProposePointFileFormat(const QStringList& lines, int storedLayout);
[[nodiscard]] PointFileFormat ProposePointFileFormat(const PointFileLines& lines, int storedLayout);

// Reads the file's lines; an unreadable file fails with the reason.
FileResult ReadPointFileLines(const QString& path, PointFileLines& lines);
FileResult ReadPointFileLines(const QString& path, QStringList& lines);

// The steps below change only the lines they must: a comma file of
// numbered lines keeps its bytes as read.
// Layouts without a number column get each line's index (from 0) in front,
// and become layouts 3 and 4.
void AddLineNumbers(PointFileLines& lines, PointFileFormat& format);
void AddLineNumbers(QStringList& lines, PointFileFormat& format);
// Runs of blanks or tabs collapse into one and the line is trimmed; then the
// delimiter becomes a comma.
void NormalizePointLines(PointFileLines& lines, QChar delimiter);
void NormalizePointLines(QStringList& lines, QChar delimiter);
// Point numbers of normalised lines. The file has them when the first field
// of its second line (its only line) names a point, else when its last line's
// does: a run of digits, or, as the format proposal reads "A12", any text that
// is no plain number. Without them every line j (from 0) gets base + j + 1 in
// front; with them and a base, each first field becomes its integer value
// plus the base. No base (the load command's) is none at all; an empty one
// counts as 0. Comments and blank lines keep their text. A number below 0 so
// made is named once in the warnings.
FileResult NumberPointLines(PointFileLines& lines, const std::optional<QString>& base);
FileResult NumberPointLines(QStringList& lines, const std::optional<QString>& base);

// The unassigned-elevation rule of the settings ("UseUnAssignedZValue",
// "UnAssignedZValue", "ZeroZisUnAssigned").
[[nodiscard]] bool IsAssignedElevation(const QString& text);

// A line of the file as its record keeps it: a piece of a UTF-8 text that
// the records of one part of the file share (for an ASCII line the file's
// own bytes), so a load of millions of points holds about a byte a
// character, with no string and no allocation a line.
class PointSourceLine {
public:
  struct Text : public QSharedData {
    QByteArray bytes;
  };
  PointSourceLine() = default;
  // A line with a text of its own, held whole (of any length).
  explicit PointSourceLine(const QString& line);
  // The piece [from, from + size) of a shared text.
  PointSourceLine(const QExplicitlySharedDataPointer<Text>& text, qint32 from, qint32 size)
      : m_text(text), m_from(from), m_size(size) {}

  [[nodiscard]] QString ToString() const;
  // The first field (up to the first comma), trimmed.
  [[nodiscard]] QString FirstField() const;
  // Its UTF-8 bytes, not trimmed.
  [[nodiscard]] QByteArrayView FirstFieldBytes() const;

private:
  [[nodiscard]] QByteArrayView Bytes() const;
  static constexpr qint32 kWholeText = -1;
  QExplicitlySharedDataPointer<Text> m_text;
  qint32 m_from = 0;
  qint32 m_size = 0;
};

// One point of a normalised line. The texts that only the grid and label
// texts need are made from the line when asked, and so is the number of a
// record read from a file: a load of millions of points keeps one piece of
// text a point.
struct PointFileRecord {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
  bool hasElevation = false;  // an assigned elevation
  // Where the line's elevation and description stand, and the label
  // decimals of its elevation (packed beside the flag).
  qint8 elevationColumn = -1;
  qint8 descriptionColumn = -1;
  qint8 elevationDecimals = 2;
  int line = 0;         // 1-based line of the file
  QString description;  // the description field alone: the point's
  PointSourceLine source;  // the normalised line

  [[nodiscard]] QString Number() const;
  // The same without a text made for a number of the line: a view of the
  // record or of buffer, valid while both stay as they are.
  [[nodiscard]] QStringView NumberView(QVarLengthArray<char16_t, 32>& buffer) const;
  void SetNumber(const QString& text);
  // The number is the line's first field (as read), not a text of its own.
  void SetNumberFromSource() {
    m_numberFromSource = true;
    m_number.reset();
  }

  // With the label decimals when the file's elevation is a plain number, else as written.
  [[nodiscard]] QString ElevationText() const;
  // "x , y" as the file wrote them.
  [[nodiscard]] QString CoordinateText() const;
  // The grid's description: the further fields joined by blanks.
  [[nodiscard]] QString DescriptionCell() const;

private:
  // A number of its own is rare: a pointer a record, not a text.
  struct OwnNumber : public QSharedData {
    QString text;
  };
  bool m_numberFromSource = false;
  QExplicitlySharedDataPointer<OwnNumber> m_number;
};

// Reads the normalised lines of a layout: blank lines and comments ('#' or
// ';' first) are skipped; a line whose X or Y is not a number is left out
// and reported with its line number; nothing else is lost. elevDecimals
// formats the elevation text of assigned elevations. Large files are read
// on several threads. A record of a line of the file's bytes keeps a piece
// of them.
FileResult ReadPointRecords(const PointFileLines& lines, int layout, int unit, int elevDecimals,
                            std::vector<PointFileRecord>& records);
FileResult ReadPointRecords(const QStringList& lines, int layout, int unit, int elevDecimals,
                            std::vector<PointFileRecord>& records);

// ---- Export lines
struct ExportPoint {
  QString number;
  double x = 0.0, y = 0.0, z = 0.0;
  bool hasElevation = false;
  QString description;
};
// One line per point ("PtNum, North, East, Elev, Desc" when northEast, else
// "PtNum, X, Y, Z, Desc") with the decimals, trailing commas removed and one
// appended on request; values are in inches and written in the unit's factor.
[[nodiscard]] QString ExportPointLine(const ExportPoint& point, bool northEast, int decimals,
                                      double unitFactor, bool appendComma);
// Sorts lines by the integer value of their first field, keeping the order of equals.
void SortLinesByNumber(QStringList& lines);
// Writes the lines (after the file's own ones in append mode); fails with the reason.
FileResult WritePointFile(const QString& path, const QStringList& lines, bool append);

// The open filter of point files from the first eight entries of a
// comma-separated extension list ("ASC,TXT" lists *.ASC and *.TXT).
[[nodiscard]] QString AsciiOpenFilter(const QString& extensions);
