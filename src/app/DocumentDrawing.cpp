// The document's drawing loop: the one place where object arrays become
// pixels (views, drag images, printing, previews, entities drawing parts),
// with its pen reuse, culling, placeholders and interruption by the user.
#include "app/CVantroDoc.h"
#include "app/DrawParams.h"
#include "config/Settings.h"
#include "config/Palette.h"
#include "display/CPenCache.h"
#include "display/CViewWorld.h"
#include "display/CWorldDC.h"
#include "display/DisplayContext.h"
#include "entities/CLinetypeMgr.h"
#include "entities/DrawObjectContext.h"
#include "entities/EntityKinds.h"
#include "platform/Exceptions.h"
#include "platform/InputPending.h"
#include "util/CommandIds.h"

#include <cmath>

namespace {

// Commands that take typed text: a key pressed while typing must not stop
// the redraw.
constexpr int kTextPlaceCommand = int(CommandIds::kTP);      // "TP"
constexpr int kTextMultiCommand = int(CommandIds::kMText);      // "TM"
constexpr int kMultiTextEditCommand = int(CommandIds::kDotMTE);  // ".MTE"

// Placement screen length: 0.015 inch, one pixel at 96 dots per inch.
constexpr double kPixelInches = 0.015;

// Depth of component placements being drawn, over every nested loop.
int g_componentDepth = 0;

// What the loop last selected a pen for. A default key means that no pen is known; the loop starts
// with one and returns to it after objects that select pens of their own.
struct PenKey {
  COLORREF color = static_cast<COLORREF>(-1);
  int width = -1;
  int linetype = -1;
  friend bool operator==(const PenKey&, const PenKey&) = default;
};

// Puts the view's end-pixel rule back after a thick object.
class ExactEndsScope {
public:
  // The old value is saved before the body changes it, and the destructor puts it back on every
  // way out, exceptions included. Without thick the scope changes nothing.
  ExactEndsScope(CViewWorld& view, bool thick) : m_view(view), m_saved(view.m_exactEnds) {
    if (thick)
      view.m_exactEnds = 1;
  }
  ~ExactEndsScope() { m_view.m_exactEnds = m_saved; }
  ExactEndsScope(const ExactEndsScope&) = delete;
  ExactEndsScope& operator=(const ExactEndsScope&) = delete;

private:
  CViewWorld& m_view;
  unsigned char m_saved;
};

// Raises the DC's m_subObjects flag while parts of an entity are drawn. Scopes may be nested: each
// puts back the value it found, so the flag drops only when the outermost one ends.
class SubObjectsScope {
public:
  explicit SubObjectsScope(CWorldDC& dc) : m_dc(dc), m_saved(dc.m_subObjects) { dc.m_subObjects = 1; }
  ~SubObjectsScope() { m_dc.m_subObjects = m_saved; }
  SubObjectsScope(const SubObjectsScope&) = delete;
  SubObjectsScope& operator=(const SubObjectsScope&) = delete;

private:
  CWorldDC& m_dc;
  int m_saved;
};

// The colour, width and linetype overrides met with the DC's inherited
// properties, both ways.
void MergeInherited(CWorldDC& dc, DrawParams& params) {
  // First direction: an override in params fills a DC property that is still unset, marked by
  // kNoInheritedColor or -1, so that nested loops on the same DC see it. A property the DC already
  // has is not replaced.
  if (params.hasColor && dc.GetInheritedColor() == kNoInheritedColor)
    dc.SetInheritedProperties(params.color, dc.GetInheritedWidth(), dc.GetLinetypeIndex());
  if (params.hasWidth && dc.GetInheritedWidth() == -1)
    dc.SetInheritedProperties(dc.GetInheritedColor(), params.width, dc.GetLinetypeIndex());
  CLinetypeMgr& linetypes = GetDrawObjectContext().GetLinetypeMgr();
  // The index is checked before the linetype's record is read; an invalid one never reaches the
  // DC.
  if (params.hasLinetype && dc.GetLinetypeIndex() == -1 && linetypes.IsValidIndex(params.linetype)) {
    dc.SetLinetypeIndex(params.linetype);
    dc.SetLinetypeName(linetypes.GetRecord(params.linetype)->Name);
  }

  // Second direction: what the DC inherited fills the overrides that params lacks. Where both were
  // set, each side keeps its own value.
  if (!params.hasColor && dc.GetInheritedColor() != kNoInheritedColor) {
    params.hasColor = 1;
    params.color = dc.GetInheritedColor();
  }
  if (!params.hasWidth && dc.GetInheritedWidth() > 0) {
    params.hasWidth = 1;
    params.width = dc.GetInheritedWidth();
  }
  // Linetype 0 is not taken over; the loop starts each object with 0 anyway, so the result is the
  // same.
  if (!params.hasLinetype && dc.GetLinetypeIndex() > 0) {
    params.hasLinetype = 1;
    params.linetype = dc.GetLinetypeIndex();
    if (linetypes.IsValidIndex(params.linetype))
      dc.SetLinetypeName(linetypes.GetRecord(params.linetype)->Name);
  }
}

}  // namespace

// ---- DrawParams and the draw-order buckets

DrawParams::DrawParams(DrawingDocument& document) {
  pixelSize = document.GetDrawingLoopHost().ScreenToWorldLength(kPixelInches);
  drawRect = document.GetDrawWorldRect();
  // GetLayoutDrawRect writes its results even when it returns false, so they land in locals first.
  // The layout's rectangle and pixel size replace the defaults only together.
  CFRect layoutRect;
  double layoutPixelSize = 0.0;
  if (document.GetLayoutDrawRect(layoutRect, layoutPixelSize)) {
    drawRect = layoutRect;
    pixelSize = layoutPixelSize;
  }
}

void DrawOrderBuckets::Add(CDrawObject& object) {
  // An explicit order wins over the on-top flag: order 2 goes to levels[1] even if the object is
  // drawn on top. An on-top object with an order outside 1 to 5 shares the last level with order
  // 5; the rest are normal.
  const int order = object.GetDrawOrder();
  if (order >= 1 && order <= 5)
    levels[size_t(order - 1)].Add(&object);
  else if (object.IsDrawnOnTop())
    levels[4].Add(&object);
  else
    normal.Add(&object);
}

void DrawOrderBuckets::Clear() {
  for (CDrawObjectPtrArray& level : levels)
    level.RemoveAll();
  normal.RemoveAll();
}

bool DrawOrderBuckets::IsEmpty() const {
  for (const CDrawObjectPtrArray& level : levels) {
    if (!level.IsEmpty())
      return false;
  }
  return normal.IsEmpty();
}

// ---- the document's drawing state

bool CVantroDoc::OrderObjectsForPrint(const CDrawObjectPtrArray& objects, CDrawObjectPtrArray& ordered) {
  return GetDrawingLoopHost().OrderObjectsForPrint(objects, ordered);
}

DrawingLoopHost& CVantroDoc::GetDrawingLoopHost() {
  // One default host is shared by all documents that have none of their own, so callers never need
  // to test for null.
  static DrawingLoopHost headless;
  return m_drawingLoopHost ? *m_drawingLoopHost : headless;
}

CPenCache& CVantroDoc::GetDrawingPenCache() {
  // The document's own cache is preferred; the display context's cache serves when there is none.
  if (CPenCache* cache = GetPenCache())
    return *cache;
  return GetDisplayContext().GetPenCache();
}

CFRect CVantroDoc::GetDrawWorldRect(const CWorldDC* dc) const {
  if (dc && m_drawWorldRectFromDC)
    return dc->GetWorldRect();
  return m_drawWorldRect;
}

bool CVantroDoc::GetLayoutDrawRect(CFRect& rect, double& pixelSize) const {
  // Both results are written whatever the return value; they count only if it is true.
  rect = m_layoutDrawRect;
  pixelSize = m_layoutPixelSize;
  return m_hasLayoutDrawRect;
}

void CVantroDoc::SetLayoutDrawRect(const CFRect& rect, double pixelSize) {
  m_layoutDrawRect = rect;
  m_layoutPixelSize = pixelSize;
  m_hasLayoutDrawRect = true;
}

double CVantroDoc::GetPixelSize(const CViewWorld& view) {
  // At 96 dots per inch, 96 * 0.015 = 1.44 is cut to 1 pixel; in a view with 10 pixels per unit
  // that makes 0.1 units. A view without a positive scale gives 0 instead of a division by zero.
  const double pixels = std::trunc(GetSettingValues()->ScreenDPI * kPixelInches);
  const double perUnit = view.GetPixelsPerUnitX();
  return perUnit > 0.0 ? pixels / perUnit : 0.0;
}

// ---- entry points

void CVantroDoc::DrawObjects(const CDrawObjectArray& objects, CWorldDC& dc, const CFTransform* transform,
                             const DrawParams& params) {
  // Replaces the caller's pixel size and draw rectangle by those of this DC's view. Callers whose
  // own values must count, such as a layout's, have to use DrawObjectArray.
  DrawParams copy = params;
  copy.pixelSize = GetPixelSize(dc.GetView());
  copy.drawRect = GetDrawWorldRect(&dc);
  DrawObjectArray(objects, dc, transform, copy);
}

void CVantroDoc::DrawObjects(const CDrawObjectPtrArray& objects, CWorldDC& dc, const CFTransform* transform,
                             const DrawParams& params) {
  DrawParams copy = params;
  copy.pixelSize = GetPixelSize(dc.GetView());
  copy.drawRect = GetDrawWorldRect(&dc);
  DrawObjectArray(objects, dc, transform, copy);
}

void CVantroDoc::DrawSubObjects(const CDrawObjectArray& objects, CWorldDC& dc, const CFTransform* transform,
                                const DrawParams& params) {
  const SubObjectsScope scope(dc);
  DrawObjects(objects, dc, transform, params);
}

void CVantroDoc::DrawSubObjects(const CDrawObjectPtrArray& objects, CWorldDC& dc,
                                const CFTransform* transform, const DrawParams& params) {
  const SubObjectsScope scope(dc);
  DrawObjects(objects, dc, transform, params);
}

void CVantroDoc::DrawObjectArray(const CDrawObjectArray& objects, CWorldDC& dc, const CFTransform* transform,
                                 DrawParams params) {
  // params was taken by value because the loop changes it, merging inherited properties and
  // counting overrides down; the caller's copy stays as it was.
  RunDrawingLoop(objects, dc, transform, params);
}

void CVantroDoc::DrawObjectArray(const CDrawObjectPtrArray& objects, CWorldDC& dc,
                                 const CFTransform* transform, DrawParams params) {
  RunDrawingLoop(objects, dc, transform, params);
}

void CVantroDoc::DrawBuckets(const DrawOrderBuckets& buckets, CWorldDC& dc, const DrawParams& params) {
  // Later buckets paint over earlier ones: orders 1 to 3 lie beneath the normal objects, orders 4
  // and 5 above them.
  const CDrawObjectPtrArray* order[] = {&buckets.levels[0], &buckets.levels[1], &buckets.levels[2],
                                        &buckets.normal,    &buckets.levels[3], &buckets.levels[4]};
  DrawingLoopHost& host = GetDrawingLoopHost();
  const InputPendingWatch watch;  // input during one bucket stops the later ones too
  for (const CDrawObjectPtrArray* bucket : order) {
    // A loop that was cut short leaves this flag set at the host, which keeps the remaining
    // buckets from being drawn.
    if (host.IsRedrawInterrupted())
      return;
    if (!bucket->IsEmpty())
      DrawObjects(*bucket, dc, &GetIdentityMatrix(), params);
  }
}

// ---- fast-display placeholder

bool CVantroDoc::DrawAsPlaceholder(CWorldDC& dc, CDrawObject& object, const CFRect& extents,
                                   double pixelSize) const {
  if (m_exactDrawing)
    return false;
  const EntityKindRow& kind = EntityKindOf(object);
  const KindPlaceholder placeholder = kind.DrawRules().placeholder;
  // A placement without extents has nothing to stand for.
  if (placeholder == KindPlaceholder::Never || (kind.draw == KindDraw::Placement && extents.IsEmpty()))
    return false;
  // With a pixel size of 0.1, an object of 0.05 by 0.08 becomes one pixel, and one of 0.05 by 3
  // becomes a line if its kind allows that. One of 2 by 3 returns false and is drawn in full by
  // the caller.
  const bool narrow = extents.Width() <= pixelSize;
  const bool low = extents.Height() <= pixelSize;
  if (narrow && low) {
    const POINT centre = dc.WorldToDevice(extents.CenterPoint());
    DeviceContext& output = dc.GetOutput();
    output.MoveTo(centre);
    output.LineTo(centre.x + 1, centre.y);  // the end pixel is left out: one pixel
    return true;
  }
  if (narrow != low && placeholder == KindPlaceholder::PixelOrLine) {
    // One side is no longer than a pixel, so the diagonal of the extents looks like the object
    // itself.
    dc.DrawLine(extents.GetMin(), extents.GetMax(), 1);
    return true;
  }
  return false;
}

// ---- the loop

template <class ObjectArray>
void CVantroDoc::RunDrawingLoop(const ObjectArray& objects, CWorldDC& dc, const CFTransform* transform,
                                DrawParams& params) {
  // The count is fixed here: objects appended while the loop runs are not drawn by it. An empty
  // array returns at once and leaves the DC's inherited properties alone.
  const qsizetype count = objects.GetSize();
  if (count == 0)
    return;

  // Preparation.
  const Settings& configuration = *GetSettingValues();
  DrawingLoopHost& host = GetDrawingLoopHost();
  InputPending& input = InputPending::Instance();
  const InputPendingWatch watch;
  CPenCache& pens = GetDrawingPenCache();
  const CFTransform& t = transform ? *transform : GetIdentityMatrix();
  CViewWorld& view = dc.GetView();

  if (m_previewDrawing) {
    const double pixels = std::trunc(configuration.ScreenDPI * kPixelInches);
    const double perUnit = view.GetPixelsPerUnitX();
    params.pixelSize = perUnit > 0.0 ? std::trunc(pixels / perUnit) : 0.0;
    // Must come before clip is copied from params below, or a preview would be culled against the
    // wrong window.
    params.drawRect = view.GetClipRect();
  }
  const bool ditheredHighlight = configuration.Dither != 0 && configuration.Highlight != 0;
  const bool eraseMarker = params.eraseMode == 2;
  const bool viewportMapActive = configuration.LayerPropertyMapActive != 0 || host.IsViewportEditActive();
  const bool xrefMapActive = configuration.XRefLayerPropertyMapActive != 0;

  CFRect clip = params.drawRect;
  bool screenClip = true;
  // Paper has its own area in place of the screen window. Clearing screenClip also turns off
  // placeholders and the one-object limit, so print and plot output is drawn in full.
  if (dc.IsPrinting()) {
    clip = dc.m_printArea;
    screenClip = false;
  } else if (dc.IsPlotting()) {
    clip = dc.m_plotArea;
    screenClip = false;
  }
  // An empty rectangle means "no window", as for unclipped drawing.
  const bool clipTest = dc.m_drawingLoop != 0 && !m_exactDrawing && !clip.IsEmpty();
  const bool notScreen = dc.IsPrinting() || dc.IsPlotting() || dc.m_highResolution;
  // Drawing the same thing twice with R2_NOTXORPEN restores the pixels. A pass cut short by input
  // would leave remains, so input is not polled in this mode.
  const bool xorMode = !notScreen && dc.GetOutput().GetROP2() == R2_NOTXORPEN;

  // Has to precede the loop, which reads its overrides from params and not from the DC.
  MergeInherited(dc, params);

  PenKey previousKey;
  const CPen* previousPen = nullptr;
  const int commandId = host.GetCurrentCommandId();
  const bool typingCommand =
      commandId == kTextPlaceCommand || commandId == kTextMultiCommand || commandId == kMultiTextEditCommand;
  const bool backward = configuration.BackwardRedraw != 0;
  const bool documentHighlightAll = m_highlightAll;

  qsizetype index = backward ? count - 1 : 0;
  bool stop = false;
  // The host's flag is read before each object, so an interruption noticed by a nested loop,
  // inside a component for instance, ends the outer loops as well.
  while (!stop && !host.IsRedrawInterrupted()) {
    // Drawing must never run past an array that changed under it.
    if (index < 0 || index >= objects.GetSize())
      throw CInvalidArgException(
          QStringLiteral("drawing loop index %1 of %2").arg(index).arg(objects.GetSize()));
    CDrawObject& object = *objects.GetAt(index);
    const EntityKindRow& kind = EntityKindOf(object);
    const KindDrawRules rules = kind.DrawRules();
    // While a file dialog is open, a screen loop handles a single object and then leaves.
    const bool oneObjectOnly = host.IsFileDialogOpen() && screenClip;

    // Interruption: the peeks leave the input to its receivers. A print or
    // plot is never cut short by input: it stops only through its abort.
    bool wheelStop = false;
    // Input is polled at indexes 0, 10, 20 and so on, and for every object in previews or for
    // kinds that ask for it.
    if (!xorMode && !dc.IsPrinting() && !dc.IsPlotting() && (index % 10 == 0 || rules.testInputEach || m_previewDrawing)) {
      if (const std::optional<PendingKeyPress> key = input.PeekKey()) {
        const bool shiftOrCtrl = (key->modifiers & (Qt::ShiftModifier | Qt::ControlModifier)) != 0;
        const bool ctrlTab = (key->modifiers & Qt::ControlModifier) && key->key == Qt::Key_Tab;
        // A plain key stops the redraw unless text is being typed or a file dialog is open.
        // Combinations with Shift or Ctrl let it go on, except Ctrl+Tab, which stops it in every
        // case.
        if ((!typingCommand && !shiftOrCtrl && !oneObjectOnly) || ctrlTab) {
          // Only stop is set, so the current object is still drawn before the loop ends; the wheel
          // and mouse cases below set wheelStop too and skip it.
          stop = true;
          host.SetRedrawInterrupted(true);
        }
      }
      if (input.IsWheelPending()) {
        stop = wheelStop = true;
        host.SetRedrawInterrupted(true);
      }
      if (host.GetBirdsEyeDragState() != 0 && !host.IsBirdsEyeSecondState() && input.MouseMovedBy(4, true)) {
        stop = wheelStop = true;
        host.SetRedrawInterrupted(true);
        host.SetBirdsEyeDragState(2);
      }
      if (host.IsMagnifierTracking() && input.MouseMovedBy(2, false)) {
        stop = wheelStop = true;
        host.SetRedrawInterrupted(true);
      }
      if (m_previewDrawing && input.PeekMouseMove())
        host.PumpWaitingMessages();
    }

    CFRect extents;
    // The extents are taken after the transform, as the clip rectangle is in the same space. The
    // placeholder test uses them again.
    object.GetExtentsXf(extents, t);
    const bool culled = clipTest && !extents.Intersects(clip);

    if (!culled && !wheelStop) {
      const int layer = object.GetLayer();
      COLORREF color = object.GetEffectiveColor();
      int width = object.GetEffectiveWidth();
      int linetype = 0;

      bool highlighted = params.highlightAll || documentHighlightAll;
      // Once the DC has no inherited colour, the override in params ends for the remaining objects
      // too.
      if (dc.GetInheritedColor() == kNoInheritedColor)
        params.hasColor = 0;
      // The highlight colour belongs to this object only.
      bool hasColor = params.hasColor != 0;
      COLORREF overrideColor = params.color;
      if (configuration.Highlight && (object.IsHighlighted() || highlighted) && !host.IsPrintPreviewShown()) {
        hasColor = true;
        overrideColor = ditheredHighlight ? configuration.BackgroundColor : configuration.HighlightColor;
        highlighted = true;
      }
      // Comes after the highlight so that erasing wins: an erased object gets the background
      // colour even if it is highlighted.
      if (object.IsErased() || params.eraseMode != 0) {
        hasColor = true;
        overrideColor = configuration.BackgroundColor;
      }
      if (hasColor)
        color = overrideColor;
      if (params.hasWidth)
        width = params.width;
      if (params.hasLinetype)
        linetype = params.linetype;

      // Highlighting and erasing skip the layer maps, which would otherwise replace the colour
      // chosen above.
      const bool mapped = (viewportMapActive || xrefMapActive) && !highlighted && params.eraseMode == 0;
      if (mapped && !params.noLayerMaps) {
        const LayerMapProperties map = host.GetLayerMapProperties(xrefMapActive, layer);
        // In each field of the map -1 means "not mapped". The object's own value is then used, not
        // the override from params.
        if (map.color != -1) {
          color = ColorIndexToRGB(map.color);
          hasColor = true;
        } else {
          color = object.GetEffectiveColor();
        }
        // The mapped values go to the DC so that the parts of a component inherit them through
        // MergeInherited. An unmapped colour is written as "none", or the previous object's colour
        // would carry over to this one.
        dc.SetInheritedProperties(map.color != -1 ? color : kNoInheritedColor, dc.GetInheritedWidth(),
                                  dc.GetLinetypeIndex());
        CLinetypeMgr& linetypes = GetDrawObjectContext().GetLinetypeMgr();
        if (map.linetype != -1) {
          linetype = map.linetype;
          dc.SetLinetypeIndex(linetype);
          if (linetypes.IsValidIndex(linetype))
            dc.SetLinetypeName(linetypes.GetRecord(linetype)->Name);
        } else {
          linetype = object.GetDrawLineType();
          dc.SetLinetypeIndex(-1);
        }
        width = map.width != -1 ? map.width : object.GetEffectiveWidth();
        dc.SetInheritedProperties(dc.GetInheritedColor(), map.width, dc.GetLinetypeIndex());
      }

      const PenKey key{color, width, linetype};
      // The pen is kept only if colour, width and linetype are unchanged and the DC still holds
      // the pen chosen last; drawing an object may have selected another one.
      if (mapped || key != previousKey || dc.GetSelectedPen() != previousPen) {
        previousPen = object.SelectPen(pens, PS_SOLID, width, color, layer, hasColor, params.eraseMode != 0);
        dc.SelectPen(previousPen);
      }

      // Lasts to the end of this block and so covers the placeholder as well as the full drawing.
      const ExactEndsScope thick(view, width > 1 && !notScreen);
      const bool placeholder =
          rules.placeholder != KindPlaceholder::Never && screenClip &&
          DrawAsPlaceholder(dc, object, extents, params.pixelSize);
      if (!placeholder) {
        // The object carries its drawing state only for this pass: these setters must run before
        // DrawIt, and the highlight and erase marks are cleared after it.
        object.SetDrawHighlightA(ditheredHighlight && highlighted);
        object.SetDrawHighlightB(highlighted);
        object.SetDrawErase(params.eraseMode);
        object.SetEraseDithered(eraseMarker);
        // In collecting mode the objects are listed by pointer instead of being drawn; the list
        // does not own them.
        if (dc.m_collectObjects) {
          if (dc.m_objectList)
            dc.m_objectList->Add(&object);
        } else if (kind.draw == KindDraw::Placement) {
          // The override is written into the placement itself for the time of DrawIt, so its own
          // colour is kept here and put back on both ways out. Otherwise drawing would change the
          // document.
          const COLORREF ownColor = object.GetColor();
          if (params.componentOverrideCount > 0 && (hasColor || color != kNoInheritedColor))
            object.SetColor(color);
          // DrawIt may run further loops that draw nested placements. The counter is shared by
          // them all, which is how the outermost placement is recognised.
          ++g_componentDepth;
          try {
            object.DrawIt(&dc, t, params.showReferencePoints, params.showConstructionPoints);
          } catch (...) {
            // Without this the depth would never return to 0 after an exception, and the reset
            // below would no longer happen.
            --g_componentDepth;
            object.SetColor(ownColor);
            throw;
          }
          // For a component inside another the depth falls from 2 to 1 and this reset is skipped;
          // it runs only when the outermost placement is finished.
          if (--g_componentDepth == 0)
            dc.SetInheritedProperties(kNoInheritedColor, -1, -1);
          object.SetColor(ownColor);
          // The count is the number of placements that still take the override colour; each one
          // drawn uses up one.
          if (params.componentOverrideCount > 0)
            --params.componentOverrideCount;
        } else {
          object.DrawIt(&dc, t, params.showReferencePoints, params.showConstructionPoints);
        }
        object.SetDrawHighlightB(false);
        object.SetDrawErase(0);
        object.SetEraseDithered(false);
      }
      // Kinds that select their own pens leave an unknown pen behind, so the key is forgotten and
      // the next object selects afresh.
      previousKey = rules.ownPens ? PenKey{} : key;
    }

    if (backward) {
      if (--index < 0)
        break;
    } else if (++index >= count) {
      break;
    }
    if (oneObjectOnly)
      break;
  }

  // Clears the inherited properties for the next drawing on this DC. They stay for XOR passes,
  // highlight-all, text, overrides still to be used, and callers that ask to keep them.
  if (!xorMode && !params.highlightAll && !params.keepInherited && !params.componentOverrideCount &&
      !dc.m_drawingText)
    dc.SetInheritedProperties(kNoInheritedColor, -1, -1);
}
