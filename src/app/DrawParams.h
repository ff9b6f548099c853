// What the document's drawing loop is given: the parameter record of one
// call, the view, main-frame and command state it reads (behind a seam with
// headless answers), and the draw-order buckets a redraw sorts objects into.
#pragma once

#include "entities/DrawObjectArray.h"
#include "geometry/CFRect.h"
#include "platform/ColorRef.h"

#include <QString>

#include <array>
#include <memory>

class CDrawObject;
class CDrawObjectPtrArray;
class DrawingDocument;

// The parameters of one drawing-loop call; the loop works on its own copy.
struct DrawParams {
  // All zero.
  DrawParams() = default;
  // The pixel size of the view (0.015 inch) and the document's draw
  // rectangle, or the document's layout draw rectangle and pixel size while
  // it holds one.
  explicit DrawParams(DrawingDocument& document);

  int showReferencePoints = 0;     // passed to each object's draw
  int showConstructionPoints = 0;  // passed to each object's draw
  int highlightAll = 0;            // every object in the highlight colour
  int eraseMode = 0;               // 0 draw; 1 erase; 2 erase with the second erase mark
  int keepInherited = 0;           // the DC's inherited properties stay set after the loop
  int noLayerMaps = 0;             // viewport and reference layer maps are not consulted
  int hasColor = 0;
  COLORREF color = 0;
  int hasWidth = 0;
  int width = 0;
  int hasLinetype = 0;
  int linetype = 0;        // linetype number
  CFRect drawRect;         // objects outside it are skipped while clipping
  double pixelSize = 0.0;  // objects no larger are drawn as a dot or a line
  // Component placements, in drawing order, that take the colour override.
  int componentOverrideCount = 0;
};

// Colour number, linetype number and width a layer map gives a layer; -1
// where the map has none.
struct LayerMapProperties {
  int color = -1;
  int linetype = -1;
  int width = -1;
};

// What the loop reads of the view, the main frame, the command processor
// and the layer maps. The defaults answer for a document without a view:
// nothing interrupted, no command, no tracking windows, no layer maps.
class DrawingLoopHost {
public:
  virtual ~DrawingLoopHost() = default;

  // The view's redraw-interrupted flag; the view repeats an interrupted redraw.
  [[nodiscard]] virtual bool IsRedrawInterrupted() const { return false; }
  virtual void SetRedrawInterrupted(bool /*on*/) {}
  // The view shows the print preview (highlighting is then left out).
  [[nodiscard]] virtual bool IsPrintPreviewShown() const { return false; }
  // World length of a screen length in inches through the view's transform; 0 without a view.
  [[nodiscard]] virtual double ScreenToWorldLength(double /*inches*/) const { return 0.0; }
  // The id of the running command; 0 for none.
  [[nodiscard]] virtual int GetCurrentCommandId() const { return 0; }
  // The main frame's flag set while the drawing-save command's file dialog is open.
  [[nodiscard]] virtual bool IsFileDialogOpen() const { return false; }
  // The world window the view shows; false without a view.
  virtual bool GetShownWorldWindow(CFRect& /*window*/) const { return false; }
  // The view shows the window (mode 0 repaints, 2 leaves it to the next paint).
  virtual void ShowWorldWindow(const CFRect& /*window*/, int /*mode*/) {}
  // The drawing is drawn again.
  virtual void RedrawView() {}
  // A message on the prompt line.
  virtual void ShowPromptText(const QString& /*text*/) {}
  // An object shown over the drawing for a moment; the host owns it then.
  virtual void FlashTemporaryObject(std::unique_ptr<CDrawObject> object);
  // The main frame's flag set while a viewport's model is edited in place.
  [[nodiscard]] virtual bool IsViewportEditActive() const { return false; }
  // The birds-eye window's drag state and its second state flag.
  [[nodiscard]] virtual int GetBirdsEyeDragState() const { return 0; }
  [[nodiscard]] virtual bool IsBirdsEyeSecondState() const { return false; }
  virtual void SetBirdsEyeDragState(int /*state*/) {}
  // The magnifier follows the mouse.
  [[nodiscard]] virtual bool IsMagnifierTracking() const { return false; }
  // Dispatches waiting messages, bounded; only the file preview's drawing asks.
  virtual void PumpWaitingMessages() {}
  // A viewport's or reference's own objects in the running print command's
  // colour order; false when they keep theirs.
  virtual bool OrderObjectsForPrint(const CDrawObjectPtrArray& /*objects*/, CDrawObjectPtrArray& /*ordered*/) {
    return false;
  }
  // The layer's entry in the active reference (xref) or viewport layer map.
  [[nodiscard]] virtual LayerMapProperties GetLayerMapProperties(bool /*xref*/, int /*layer*/) const {
    return {};
  }
};

// The draw-order buckets of a redraw: levels 1 to 3 lie under the objects
// without a draw order, levels 4 and 5 over them.
struct DrawOrderBuckets {
  // Objects kept behind go to level 1, those kept in front to level 5.
  void Add(CDrawObject& object);
  void Clear();
  [[nodiscard]] bool IsEmpty() const;

  std::array<CDrawObjectPtrArray, 5> levels;  // levels 1 to 5
  CDrawObjectPtrArray normal;
};
