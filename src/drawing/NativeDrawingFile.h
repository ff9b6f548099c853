// The native files (drawings, components, fonts) as functions: the reader
// fills a content record, the writer takes what it writes, and both answer a
// FileResult instead of showing anything. The document calls them and applies
// the content; the fuzzers and tools call them directly.
#pragma once

#include "components/CComponentDefinition.h"
#include "drawing/DrawingTables.h"
#include "drawing/TablesSection.h"
#include "entities/DrawObjectArray.h"
#include "geometry/CFRect.h"
#include "util/FileResult.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class CLayerTable;

// Everything one native file holds, read before any of it reaches a document.
struct NativeFileContent {
  int readCode = 0;
  int schema = 0;
  QByteArray storedText;
  CFRect headerExtents;
  DrawingTables tables;
  TablesReadResult tablesResult;
  ComponentDefList definitions;
  CDrawObjectArray objects;
  std::vector<CDrawObjectArray> tabArrays;
  QStringList tabNames;  // as stored, "__DISABLED__" included
  // A file cut short inside an object list: the result fails, yet the tables,
  // the definitions and every object read whole before the cut are here, and
  // the caller may keep them when the user says so.
  bool cutInObjects = false;
  // False when the drawing's own list held no external reference.
  bool objectsMayHoldReferences = true;
};

// What the entities ask of their document while a file is read or written:
// the file's version and, while reading, the layer table being read. The
// document answers; without a host the entities see the current document as
// it is, so a caller without a document reads files of other versions
// through a host that sets the version its entities take.
class NativeFileHost {
public:
  virtual ~NativeFileHost() = default;
  // readingLayers is null while writing.
  virtual void BeginFileAccess(int schema, CLayerTable* readingLayers) = 0;
  virtual void EndFileAccess() = 0;
};

// The version new drawings are written in.
inline constexpr int kNativeOwnVersion = 11;
// Layout names of a disabled layout end with it (from version 10).
inline constexpr char kDisabledLayoutSuffix[] = "__DISABLED__";

struct NativeReadOptions {
  // Without them a drawing yields its tables and definitions only: the
  // layouts follow the objects and cannot be found without them.
  bool withObjects = true;
  TablesReadOptions tables;
  // The tables the file's tables are read over; empty tables when null.
  const DrawingTables* startTables = nullptr;
  NativeFileHost* host = nullptr;
  // Contents larger than this are inflated while they are read instead of at
  // once (tests lower it to read small drawings on that path).
  qint64 maxWholeContents = qint64(1) << 31;
  // Contents written in pieces from this size on are inflated a few pieces
  // ahead of the object list, over the pages of the pieces it has read
  // (measured: below a few hundred megabytes it saves nothing; tests lower it).
  qint64 recycleContentsFrom = qint64(256) << 20;
};

// Reads a whole native file of any kind into content; nothing else changes.
// A file that is not native, a damaged container or any fault inside the
// contents fails the result with the system's text (and the position it came
// to), and content is then to be thrown away, unless cutInObjects is set
// (see there). The object lists' notes (layer
// limit raised, objects moved) are the result's warnings; objects and
// storedObjects count the drawing's own list.
[[nodiscard]] FileResult ReadNativeFile(const QString& path, NativeFileContent& content,
                                        const NativeReadOptions& options = {});

struct NativeWriteInput {
  int type = 0;  // the header's type byte: the kind and version
  CFRect extents;
  QByteArray writerText;
  // A drawing's tables, written only for drawing type bytes.
  const DrawingTables* tables = nullptr;
  TablesWriteInput tablesInput;
  ComponentDefList* definitions = nullptr;
  // When set, the definitions written in place of the whole list (a drawing
  // stores those its objects place).
  const std::vector<CComponentDefinition*>* usedDefinitions = nullptr;
  // Not written for fonts; null writes no list.
  CDrawObjectPtrArray* objects = nullptr;
  // The layouts, for type bytes with a tab section: name, disabled mark and entities.
  QStringList tabNames;
  std::vector<bool> tabDisabled;
  std::vector<CDrawObjectPtrArray>* tabArrays = nullptr;
  NativeFileHost* host = nullptr;
  // Asked once the new file stands whole, just before it replaces the
  // target; false keeps the target as it was and fails the result without a
  // text (the question was the caller's).
  std::function<bool()> mayReplace;
};

// The refusal of a file name the writers do not write ("Invalid character in
// Filename: ..."); empty for a good name.
QString NativeFileNameProblem(const QString& path);

// Writes one native file through a temporary file that replaces the target
// only when complete. A refused name or a failure of the file fails the
// result with the system's text and leaves the target as it was; objects
// counts the entries of the objects list written.
[[nodiscard]] FileResult WriteNativeFile(const QString& path, NativeWriteInput& input);
