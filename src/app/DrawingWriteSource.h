// What a file kind's writer needs of the drawing it writes: what to write,
// the tables the objects name, and the questions before a file is replaced.
// The document implements it.
#pragma once

#include <QString>

#include <vector>

class CDrawObject;
class CLayerTable;
class CLinetypeMgr;
class ComponentDefList;
struct DWGExportLayout;
struct FileResult;
class XDataMgr;

class DrawingWriteSource {
public:
  virtual ~DrawingWriteSource() = default;

  // The drawing in the document's own format, a version 2 to 11 (the
  // native road: marks, lock and version copy after a save).
  [[nodiscard]] virtual FileResult SaveNativeDrawing(const QString& path, bool selectionOnly,
                                                     int version) = 0;
  // The live model objects (only the highlighted with selectionOnly) and
  // the layout tabs with theirs; a selection has no layouts.
  virtual void GatherForExport(bool selectionOnly, std::vector<const CDrawObject*>& objects,
                               std::vector<DWGExportLayout>& layouts) = 0;
  virtual CLayerTable& LayersToWrite() = 0;
  virtual CLinetypeMgr& LinetypesToWrite() = 0;
  virtual ComponentDefList& DefinitionsToWrite() = 0;
  // The drawing's extended data: the text styles it came with (ReceivedTextStyles).
  virtual const XDataMgr& DrawingDataToWrite() = 0;
  // Just before the file at path is replaced: false when the user keeps a
  // file changed on disk since.
  virtual bool MayReplaceOnDisk(const QString& path) = 0;
  // After a write to path (namesTheDrawing: the drawing now goes by it).
  virtual void NoteDiskStateAfterSave(const QString& path, bool namesTheDrawing) = 0;
};
