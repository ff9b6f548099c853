// What a file kind's reader needs of the drawing it reads into: the load's
// state, the tables and objects to fill, and the questions to ask. The
// document implements it; a reader never sees the rest of the document.
#pragma once

#include "platform/ColorRef.h"

#include <QString>

#include <functional>
#include <vector>

class CDrawObjectArray;
class CLayerTable;
class CLinetypeMgr;
class ComponentDefList;
class DocumentQuestions;
struct DrawingTables;
struct FileResult;
struct ForeignDrawingContent;
struct NamedView;

// The current properties imported line work takes.
struct LineWorkProperties {
  int layer = 0;
  COLORREF color = 0;
  int width = 1;
  int lineType = 0;
};

class DrawingReadTarget {
public:
  // How the read found the drawing. Until EndRead the load counts as refused.
  struct ReadStart {
    // Empties the drawing; run once the file was read whole (may be empty).
    std::function<void()> replace;
    bool merging = false;
    // The file's drawing replaces the drawing or fills an empty one.
    bool fresh = false;
    // Another drawing or its objects are open beside the one read into:
    // layout tabs of the file cannot join.
    bool tabsRefused = false;
  };

  virtual ~DrawingReadTarget() = default;

  virtual ReadStart BeginRead() = 0;
  // The read went well (its report told): the extents are found again and
  // the load is taken.
  virtual void EndRead() = 0;
  [[nodiscard]] virtual DocumentQuestions& Questions() const = 0;

  // The drawing's current layer table and linetypes, which the reader's
  // copies are made from and go back into.
  virtual CLayerTable& LayersToFill() = 0;
  virtual CLinetypeMgr& LinetypesToFill() = 0;
  virtual DrawingTables& TablesToFill() = 0;
  virtual std::vector<NamedView>& NamedViewsToFill() = 0;
  [[nodiscard]] virtual LineWorkProperties CurrentLineWork() = 0;

  // Definitions merge before the objects, so that placements find them.
  virtual void MergeReadDefinitions(ComponentDefList& definitions) = 0;
  // The objects join the current layout in one undo step (asked first
  // before locked layers); what the step says becomes warnings.
  virtual void AcceptReadObjects(CDrawObjectArray& objects, FileResult& result) = 0;
  virtual void AddReadLayout(const QString& name, CDrawObjectArray& objects) = 0;
  // The drawing now goes by the file's name, unmodified.
  virtual void NameAfterFile(const QString& path) = 0;
  virtual void MarkReadChanged() = 0;
  virtual void ZoomToReadExtents() = 0;
  virtual void StepReadProgress(qsizetype unit, qsizetype units, bool first) = 0;

  // The references of a foreign drawing load from where the file lies.
  virtual void LoadReferencesOfFile(const QString& path, FileResult& result) = 0;
  // Native copies of the DWG or DXF drawings a foreign drawing references,
  // written beside them (asked first), and its references pointed at them.
  virtual void WriteXRefNativeCopies(const QString& path, ForeignDrawingContent& content,
                                     FileResult& result) = 0;
  // The fonts a foreign drawing names that are missing here are converted,
  // told in its report.
  virtual void ConvertMissingFonts(const QString& path, ForeignDrawingContent& content,
                                   FileResult& result) = 0;

  // The native drawing road (the document's own format): reads, refuses or
  // applies; with readFrom that file is read and applied as path.
  [[nodiscard]] virtual FileResult LoadNativeDrawing(const QString& path, const QString& readFrom) = 0;
  // A newer auto-save copy the user chose to open instead; empty otherwise.
  virtual QString OfferAutoSaveCopy(const QString& path) = 0;
  // Without opening it: whether a native drawing file keeps layouts or view
  // tabs. Both false, and false answered, for anything that does not read.
  virtual bool ProbeNativeFile(const QString& path, bool& hasLayouts, bool& hasViewTabs) = 0;
};
