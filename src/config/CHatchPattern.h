// Hatch patterns: one family of parallel dashed lines (CHatchLineDef), a named
// pattern (CHatchPattern), the program-wide pattern library
// (CHatchPatternArray) and the text grammar of pattern and list files.
#pragma once

#include "geometry/CFPoint.h"

#include <QString>
#include <QStringList>

#include <vector>

class CArchive;
struct FileResult;

// One family of parallel lines. x of the offset runs along the lines (the dash
// phase shift from one line to the next), y across them (the spacing).
struct CHatchLineDef {
  double angle = 0.0;  // radians
  CFPoint origin;
  CFPoint offset;
  // Positive drawn, negative a gap of that length, 0 a dot.
  std::vector<double> dashes;

  // int32 0, angle, origin, offset, int32 dash count, the dashes. A count the
  // input cannot hold raises CArchiveException.
  void Serialize(CArchive& ar);
  // Origin, offset and dashes divided: files that state their lengths in
  // units of a divisor.
  void DivideLengths(double divisor);
};

class CHatchPattern {
public:
  CHatchPattern() = default;
  explicit CHatchPattern(const QString& name) : m_name(name) {}

  [[nodiscard]] const QString& GetName() const { return m_name; }
  void SetName(const QString& name) { m_name = name; }
  [[nodiscard]] const QString& GetDescription() const { return m_description; }
  // Trailing blanks are dropped.
  void SetDescription(const QString& description);
  [[nodiscard]] const std::vector<CHatchLineDef>& GetLines() const { return m_lines; }
  void AddLine(const CHatchLineDef& line) { m_lines.push_back(line); }
  void RemoveAllLines() { m_lines.clear(); }

  // int32 0, name, description, int32 family count, the families.
  void Serialize(CArchive& ar);

  // The pattern file of the pattern's name in the folder: the header's
  // description and one family per further line; the name becomes upper case.
  // False (and no families) when the file cannot be read.
  bool ReadFile(const QString& folder);
  // Creates the folder and writes (replaces) the pattern file; false on failure.
  bool WriteFile(const QString& folder) const;
  bool WriteFileIfMissing(const QString& folder) const;
  // An older product's one-pattern file (one number a line): named after the
  // file. False when it cannot be read or is damaged (error then says why).
  bool ReadKestrinFile(const QString& path, QString* error = nullptr);
  // folder + name + ".zqh" as found on disk (case ignored).
  [[nodiscard]] QString FilePath(const QString& folder) const;

private:
  QString m_name;
  QString m_description;
  std::vector<CHatchLineDef> m_lines;
};

// The program's pattern library: patterns in insertion order and the folder
// pattern files were last loaded from.
class CHatchPatternArray {
public:
  [[nodiscard]] int GetSize() const { return int(m_patterns.size()); }
  [[nodiscard]] const CHatchPattern& GetAt(int index) const { return m_patterns[size_t(index)]; }
  [[nodiscard]] const std::vector<CHatchPattern>& Patterns() const { return m_patterns; }
  void Add(const CHatchPattern& pattern) { m_patterns.push_back(pattern); }
  void RemoveAll() { m_patterns.clear(); }

  // The first pattern whose name equals the file base name of the text, case
  // ignored; null when none.
  [[nodiscard]] const CHatchPattern* Find(const QString& name) const;
  [[nodiscard]] bool Contains(const QString& name) const;
  void RemoveByName(const QString& name);

  // int32 count, then the patterns. Reading appends.
  void Serialize(CArchive& ar);

  // Reads a list file (PAT syntax); a newer pattern replaces one of the same
  // name. When the file is missing and createWhenMissing is set, the program's
  // built-in list is copied there first. False when no file could be opened.
  bool LoadListFile(const QString& path, bool createWhenMissing);
  // Writes the pattern file of every pattern that has none in the folder.
  void WriteMissingFiles(const QString& folder) const;
  // When the folder differs from the one loaded last, it becomes the library's
  // folder and its pattern files the library does not know yet are appended.
  void LoadFolder(const QString& folder);
  // The same visit of the library's own folder.
  void ReloadFolder();
  [[nodiscard]] const QString& Folder() const { return m_folder; }
  // One pattern file the user chose; it replaces a pattern of its name. True
  // when it has at least one family; it then becomes the current pattern.
  bool LoadPatternFile(const QString& path);
  // Appends the patterns of other whose names are new here, and writes their
  // files into defaultFolder unless a file of that name exists.
  void MergePatterns(const CHatchPatternArray& other, const QString& defaultFolder);

  // Other products' hatch files into target: each file by its ending (ZQH,
  // HCH, PAT, HAT; others ignored); every pattern taken in replaces one of its
  // name and gets its pattern file in this library's folder. A file that is
  // missing or damaged adds nothing and is named in the result's warnings.
  FileResult ConvertFiles(CHatchPatternArray& target, const QStringList& files) const;
  // One older product's file; false (and a warning when it is damaged) when
  // it added nothing.
  bool ImportKestrinFile(const QString& path, FileResult& result);
  // Every pattern of a list file, replacing same-named ones.
  bool ImportPatFile(const QString& path, FileResult& result);
  // Another product's several-pattern file; false when it cannot be read.
  bool ImportMorvaneFile(const QString& path, FileResult& result);

private:
  void VisitFolder();

  std::vector<CHatchPattern> m_patterns;
  QString m_folder;
};

// The program's built-in list, copied to a missing "HATCHES.LST".
QString BuiltInHatchListPath();

// --- The text grammar shared by the pattern files

// The next pattern line from lines[index...]: leading blanks dropped, lines
// then starting with ';' skipped, a remark from the last ';' (past index 0) cut
// off. False at the end.
bool ReadPatternLine(const QStringList& lines, qsizetype& index, QString& out);
// The text before the first ';', trimmed, as the longest leading C-locale
// number; 0 when there is none.
double ParseNumberField(const QString& text);
// Parses one family line (angle in degrees, origin, offset, dashes) and
// appends the family; a family without dashes gets the solid dash 10000.
void ParsePatLine(CHatchPattern& pattern, const QString& line);
// The same with the fields origin x, origin y, angle, offset, dashes.
void ParseMorvaneLine(CHatchPattern& pattern, const QString& line);
// The pattern of a header and its family lines; false for fewer than two lines.
bool BuildMorvanePattern(const QStringList& lines, CHatchPattern& pattern);
// A family line's fields before each comma and the text after the last one;
// a comma at the very start of what remains counts as none.
void SplitFamilyFields(const QString& line, QStringList& fields, QString& rest);
// Fields 4 and 5 (the offset) and the dashes after them, the same in every
// syntax; a family without dashes gets the solid dash 10000.
void ParseFamilyOffsetAndDashes(const QStringList& fields, const QString& rest, CHatchLineDef& family);
// The patterns of list-file text (PAT syntax), each replacing an earlier one
// of its name.
void ParseListText(CHatchPatternArray& patterns, const QStringList& lines);

// Defined by the settings store, which owns the library.
CHatchPatternArray* GetHatchPatterns();
// The first pattern whose name equals the base name of the text without regard
// to case; null when none matches or the library does not exist.
const CHatchPattern* FindHatchPattern(const QString& name);
