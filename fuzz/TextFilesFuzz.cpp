// Reads arbitrary bytes as the small files and texts the program reads on
// its own: the key-assignment file (Macros.fil), hatch pattern files of
// every kind, linetype lists, attribute-definition files, point files,
// external-reference paths, world files and GeoTIFF tags, and text pasted
// into the multi-line text editor. Any input must end in values or the
// reader's refusal, never a crash, a hang or a sanitizer report. Point
// files take both roads: the other commands' list of texts and the load
// command's lines kept in the file's bytes, read on several threads. The first
// byte chooses the reader (its value modulo the count) and how it is called
// (the value divided by the count).
#include "FuzzEnvironment.h"
#include "components/CAttributeDefinitionList.h"
#include "components/xref/XRefPaths.h"
#include "config/CHatchPattern.h"
#include "entities/CMText.h"
#include "entities/CMTextGen.h"
#include "entities/DrawObjectContext.h"
#include "entities/LinetypeListFile.h"
#include "images/GeoReferencing.h"
#include "platform/Exceptions.h"
#include "survey/PointFiles.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>

namespace {

using Environment = fuzz::ProgramEnvironment;

enum Reader : int {
  kMacrosFile,
  kHatchFiles,
  kLinetypeLists,
  kAttributeDefinitions,
  kPointFiles,
  kXRefPaths,
  kWorldFiles,
  kGeoTiff,
  kPastedText,
  kReaderCount
};

void ReadMacros(const Environment& environment, const QByteArray& bytes, int how) {
  const QString path = environment.Write(QStringLiteral("Macros.fil"), bytes);
  CConfiguration configuration;
  configuration.SetDefaults();
  if (how & 1)
    configuration.ReadMacroOptions(path);
  else
    configuration.ReadMacrosFile(path);
}

void ReadHatches(const Environment& environment, const QByteArray& bytes, int how) {
  static const char* const kNames[] = {"in.zqh", "in.hch", "in.pat", "in.hat", "in.lst"};
  const QString path = environment.Write(QString::fromLatin1(kNames[how % 5]), bytes);
  // The files the library writes go to a folder of their own, emptied for each input.
  const QString folder = environment.home.filePath(QStringLiteral("hatches"));
  QDir(folder).removeRecursively();
  QDir().mkpath(folder);
  CHatchPatternArray patterns;
  patterns.LoadFolder(folder + QLatin1Char('/'));
  switch ((how / 5) % 4) {
    case 0: {
      CHatchPattern pattern;
      QString error;
      (void)pattern.ReadKestrinFile(path, &error);
      break;
    }
    case 1:
      (void)patterns.LoadListFile(path, false);
      break;
    case 2:
      (void)patterns.LoadPatternFile(path);
      break;
    default: {
      CHatchPatternArray target;
      (void)patterns.ConvertFiles(target, {path});
      break;
    }
  }
}

void ReadLinetypes(const Environment& environment, const QByteArray& bytes, int how) {
  const QString path = environment.Write(QStringLiteral("in.lst"), bytes);
  QStringList pieces;
  const bool symbolic = (how & 1) != 0;
  if (!ReadLinetypeListLines(path, symbolic ? kSymbolicListLineLimit : kPlainListLineLimit, pieces))
    return;
  if (symbolic)
    (void)ParseSymbolicLinetypeList(pieces);
  else
    (void)ParsePlainLinetypeList(pieces);
}

void ReadAttributes(const Environment& environment, const QByteArray& bytes) {
  const QString path = environment.Write(QStringLiteral("in.zqa"), bytes);
  CAttributeDefinitionList list;
  try {
    list.ReadAttributeDefinitionFile(path);
  } catch (const CException&) {
    // The reader's own refusal of a file it cannot read.
  }
}

// The steps of a point file after its lines are read, the same on both
// roads: the format proposed, numbers added, the points read.
template <typename Lines>
std::vector<PointFileRecord> ParsePointLines(Lines& lines, int how) {
  PointFileFormat format = ProposePointFileFormat(lines, how % kLayoutCount);
  AddLineNumbers(lines, format);
  NormalizePointLines(lines, DelimiterOfIndex(format.delimiterIndex));
  (void)NumberPointLines(lines, (how & 8) ? std::optional<QString>(QStringLiteral("100")) : std::nullopt);
  std::vector<PointFileRecord> records;
  (void)ReadPointRecords(lines, format.layout, format.unit, how % 17, records);
  return records;
}

// The load command's road: the file's bytes kept as its lines, repeated up
// to a count of lines that each step splits between several threads.
void LoadPoints(const Environment& environment, const QByteArray& bytes, int how) {
  QByteArray part = bytes;
  if (!part.endsWith('\n'))
    part.append('\n');
  constexpr qsizetype kLines = 16384;
  constexpr qsizetype kMostBytes = qsizetype(4) << 20;
  const qsizetype perPart = part.count('\n');
  const qsizetype times = std::clamp<qsizetype>((kLines + perPart - 1) / perPart, 1, kMostBytes / part.size());
  const QString path = environment.Write(QStringLiteral("in.txt"), part.repeated(times));
  PointFileLines lines;
  if (!ReadPointFileLines(path, lines))
    return;
  if (qsizetype(ParsePointLines(lines, how).size()) > lines.Size())
    std::abort();  // more points than lines
}

// The small road of the other commands (a list of texts); with how's bit 4 the load command's.
void ReadPoints(const Environment& environment, const QByteArray& bytes, int how) {
  if (how & 16) {
    LoadPoints(environment, bytes, how);
    return;
  }
  const QString path = environment.Write(QStringLiteral("in.txt"), bytes);
  QStringList lines;
  if (!ReadPointFileLines(path, lines))
    return;
  (void)ParsePointLines(lines, how);
}

// Three lines: the host drawing's path, the reference's stored path and the search folder.
void ResolvePaths(const Environment& environment, const QByteArray& bytes) {
  const QStringList parts = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
  const QString host = environment.home.filePath(parts.value(0));
  const QString stored = parts.value(1);
  (void)XRefFullPath(stored);
  (void)IsXRefNetworkPath(stored);
  (void)IsXRefDrivePath(stored);
  (void)SameXRefPath(stored, parts.value(0));
  QString found;
  (void)ResolveXRefPath(host, stored, environment.home.filePath(parts.value(2)), found);
  (void)XRefFileExistsCached(stored);
  ClearXRefSearchCache();
}

void ReadWorldFile(const Environment& environment, const QByteArray& bytes) {
  WorldFileValues values;
  (void)ReadWorldFileValues(environment.Write(QStringLiteral("in.tfw"), bytes), values);
}

void ReadGeoTiff(const Environment& environment, const QByteArray& bytes) {
  GeoTIFFRecord record;
  (void)ReadGeoTIFFFile(environment.Write(QStringLiteral("in.tif"), bytes), record);
}

// Pasted into an empty text or one with a box, then edited a little. A
// paste costs about a quarter of a millisecond a character under the
// sanitizers: longer texts would only slow the search.
constexpr qsizetype kMaxPastedBytes = 1024;

void PasteText(QByteArray bytes, int how) {
  bytes.truncate(kMaxPastedBytes);
  CMTextGen editor;
  if (how & 1)
    editor.SetBox(CFRect(0, 0, 10, 5));
  else
    editor.SetAnchor(CFPoint(1, 2));
  editor.PasteText(QString::fromUtf8(bytes));
  editor.MoveCursor(CMTextGen::kKeyHome, true);
  if (how & 2)
    editor.CutSelection();
  editor.PasteText(QString::fromUtf8(bytes.left(64)));
  editor.TypeChar(QChar(8));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Environment environment;
  if (size == 0)
    return 0;
  const int reader = data[0] % kReaderCount;
  const int how = data[0] / kReaderCount;
  const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
  switch (reader) {
    case kMacrosFile:
      ReadMacros(environment, bytes, how);
      break;
    case kHatchFiles:
      ReadHatches(environment, bytes, how);
      break;
    case kLinetypeLists:
      ReadLinetypes(environment, bytes, how);
      break;
    case kAttributeDefinitions:
      ReadAttributes(environment, bytes);
      break;
    case kPointFiles:
      ReadPoints(environment, bytes, how);
      break;
    case kXRefPaths:
      ResolvePaths(environment, bytes);
      break;
    case kWorldFiles:
      ReadWorldFile(environment, bytes);
      break;
    case kGeoTiff:
      ReadGeoTiff(environment, bytes);
      break;
    default:
      PasteText(bytes, how);
      break;
  }
  return 0;
}
