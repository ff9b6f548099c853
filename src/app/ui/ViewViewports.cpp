// The drawing view's layout viewports: the viewport under a point, the active
// viewport and its activation, picks through it with their temporary
// transforms, the snap object, the viewport border map and opening a file.
#include "app/CDrawingTabs.h"
#include "app/CVantroDoc.h"
#include "app/ui/CVantroView.h"
#include "app/ui/PickCandidates.h"
#include "commands/CCommandProcessor.h"
#include "config/Settings.h"
#include "entities/CLayerTable.h"
#include "components/xref/CXRef.h"
#include "config/Palette.h"
#include "entities/CLine.h"
#include "entities/CTextLine.h"
#include "layers/CViewport.h"
#include "layers/ViewportBorderMap.h"
#include "layers/ViewportEditBatch.h"
#include "layers/ui/LayoutViewportCommands.h"
#include "layers/ui/ViewportChange.h"
#include "platform/WaitCursor.h"
#include "util/ui/UserMessages.h"
#include "util/EntityTypeCodes.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The border map's outlines: wide, dashed, and colour 2 for references.
constexpr int kBorderMapWidth = 2;
constexpr int kBorderMapLineType = 3;
constexpr int kBorderMapXRefColor = 2;

// The banner strip's padding around its text, in pixels.
constexpr int kBannerPadX = 10;
constexpr int kBannerPadY = 3;

// The nearest object of the list closer than the limit (strictly), with its distance.
CDrawObject* NearestOf(const std::vector<CDrawObject*>& objects, const CFPoint& point, double limit, CFPoint& on,
                       double& distance) {
  CDrawObject* found = nullptr;
  // The limit itself is the first value to beat, so with no hit distance ends equal to the limit
  // and on keeps what the caller put there. Of two equally near objects the earlier one in the
  // list stays.
  distance = limit;
  for (CDrawObject* object : objects) {
    CFPoint nearest;
    const double d = object->DistanceToPoint(point, nearest);
    if (d < distance) {
      distance = d;
      on = nearest;
      found = object;
    }
  }
  return found;
}

}  // namespace

// A hit also becomes the processor's current object, while a miss leaves the current object as it
// was.
bool CVantroView::FindViewportAt(const CFPoint& point) {
  if (!m_document)
    return false;
  CViewport* found = ::FindViewportAt(*m_document, point);
  if (found && m_processor)
    m_processor->SetCurrentObject(found);
  return found != nullptr;
}

// The tabs hold the active viewport as an index into the current object array, not as a pointer,
// so it is looked up afresh on each call. When given, state gets 0 for a highlighted border and 1
// for a plain one; it is not written when the result is null, so callers preset it.
CViewport* CVantroView::GetActiveViewport(int* state) const {
  if (!m_document)
    return nullptr;
  const int index = m_document->GetDrawingTabs().GetActiveViewport();
  const CDrawObjectArray& objects = m_document->GetCurrentObjectArray();
  // The index is -1 when no viewport is active, and it may also lie past the end of a shorter
  // array; both count as no active viewport.
  if (index < 0 || index >= objects.GetSize())
    return nullptr;
  CViewport* viewport = AsViewport(objects[index]);
  if (viewport && state)
    *state = viewport->IsBorderHighlighted() ? 0 : 1;
  return viewport;
}

// With flag set, the active viewport is returned whenever the point lies in it. Without it the
// border must be highlighted as well.
CViewport* CVantroView::GetActiveViewportAt(const CFPoint& point, bool flag) const {
  int state = 1;
  CViewport* viewport = GetActiveViewport(&state);
  if (!viewport || !viewport->ContainsPoint(point))
    return nullptr;
  return flag || state == 0 ? viewport : nullptr;
}

int CVantroView::ActivateViewport(CViewport* viewport, bool on) {
  if (!viewport || !m_document)
    return 0;
  // Fetched before the activation call, so that the viewport active until now can still be redrawn
  // if the call makes another one active.
  CViewport* before = GetActiveViewport();
  const QString text = ::ActivateViewport(*m_document, viewport, on);
  // The same viewport switched on or off again is redrawn once, by the call below, and not twice.
  if (before && before != viewport)
    RedrawObject(before);
  RedrawObject(viewport);
  SetPrompt(text);
  ShowEditingBanner(true, on);
  return 1;
}

// With an active viewport this switches it off, redraws it and clears the processor's current
// object. The banner is hidden in either case, since the mode passed to it is false.
void CVantroView::DeactivateViewport() {
  if (!m_document)
    return;
  if (CViewport* active = GetActiveViewport()) {
    ::ActivateViewport(*m_document, active, false);
    RedrawObject(active);
    if (m_processor)
      m_processor->SetCurrentObject(nullptr);
  } else {
    // Reached when the stored index leads to no viewport. Writing -1 drops an index that points at
    // nothing or at some other object.
    m_document->GetDrawingTabs().SetActiveViewport(-1);
  }
  ShowEditingBanner(true, false);
}

// The modes are ended one after another and the banner is synced last, because it is worked out
// from the state the earlier steps leave behind.
void CVantroView::EndViewportModes() {
  if (!m_document)
    return;
  // The flag is bound by reference, so the assignment below switches the map off for every reader
  // of ViewportBorderMapFlag, such as FindSnapObject and GetOverlayVertices.
  if (bool& map = ViewportBorderMapFlag(); map) {
    map = false;
    InvalidateDrawing();
  }
  if (GetActiveViewport() != nullptr)
    DeactivateViewport();
  // The model edit is a shared record that can belong to another document, so it is left only when
  // it names this view's document.
  if (const ViewportModelEdit& edit = GetViewportModelEdit(); edit.active && edit.document == m_document)
    LeaveViewportModelEdit(*m_document, m_processor);
  SyncEditingBanner();
}

// mode decides whether the banner ends up visible; show only forces the update through. With show
// false the call does nothing unless the model is being edited for this document, or the banner is
// already up and mode is set.
void CVantroView::ShowEditingBanner(bool show, bool mode) {
  ShowCursorMarks(false);
  const ViewportModelEdit& edit = GetViewportModelEdit();
  const bool inModel = m_document && edit.active && edit.document == m_document;
  if (!show && !inModel && !(m_bannerShown && mode))
    return;
  SetEditingBanner(mode, inModel);
}

void CVantroView::SetEditingBanner(bool shown, bool inModel) {
  // A null rectangle stands for a hidden banner, here and in the comparison below, so going from
  // hidden to hidden with the same text repaints nothing.
  const QRect before = m_bannerShown ? m_bannerRect : QRect();
  const QString beforeText = m_bannerText;
  m_bannerShown = shown;
  if (shown) {
    m_bannerText = inModel ? QStringLiteral("Editing Viewport in Model") : QStringLiteral("Viewport Active");
    const QFontMetrics metrics(font());
    // The strip is centred at the top edge. In a view 800 pixels wide, text of 100 pixels gives w
    // = 120 and a left edge at 400 - 60 = 340.
    const int w = metrics.horizontalAdvance(m_bannerText) + 2 * kBannerPadX;
    const int h = metrics.height() + 2 * kBannerPadY;
    // The side menu is a widget of its own beside the view, so it takes no client width.
    m_bannerRect = QRect(width() / 2 - w / 2, 0, w, h);
  }
  if (before == (shown ? m_bannerRect : QRect()) && beforeText == m_bannerText)
    return;
  // The old strip is repainted as well as the new one: the two texts differ in width, and a
  // shorter strip would leave the ends of the longer one on screen.
  if (!before.isNull())
    update(before);
  if (shown)
    update(m_bannerRect);
}

// Works the banner out from the document's state instead of from a caller's arguments, so it can
// be called after any change of mode.
void CVantroView::SyncEditingBanner() {
  if (!m_document)
    return;
  const ViewportModelEdit& edit = GetViewportModelEdit();
  const bool inModel = edit.active && edit.document == m_document;
  CDrawingTabs& tabs = m_document->GetDrawingTabs();
  const bool active = tabs.IsLayoutTab(tabs.GetCurrentIndex()) && GetActiveViewport() != nullptr;
  // The last condition matters when neither mode holds: a banner that is still up then has to go
  // through SetEditingBanner to be hidden.
  if (inModel || active || m_bannerShown)
    SetEditingBanner(inModel || active, inModel);
}

void CVantroView::PaintEditingBanner(QPainter& painter) {
  // Light on a black background, dark on any other.
  const bool black = m_backgroundColor == RGB(0, 0, 0);
  painter.fillRect(m_bannerRect, black ? QColor(220, 220, 220) : QColor(48, 48, 48));
  painter.setPen(black ? Qt::black : Qt::white);
  painter.setFont(font());
  painter.drawText(m_bannerRect, Qt::AlignCenter, m_bannerText);
}

// True means the click was used up by the banner, even if the user answers no. While a command is
// running the banner takes no clicks, so they stay available to the command.
bool CVantroView::TakeEditingBannerClick(POINT p) {
  if (!m_bannerShown || !m_document || (m_processor && !m_processor->IsIdle()) || !m_bannerRect.contains(p.x, p.y))
    return false;
  const ViewportModelEdit& edit = GetViewportModelEdit();
  if (edit.active && edit.document == m_document) {
    // The question comes first and the edit is left only on a yes. The banner goes only if leaving
    // succeeded; otherwise it stays, as the mode does.
    if (AskYesNo(QStringLiteral("Would you like exit Editing Viewport in Model?")) &&
        LeaveViewportModelEdit(*m_document, m_processor)) {
      m_bannerShown = false;
      update(m_bannerRect);
    }
  } else if (AskYesNo(QStringLiteral("Would you like to De-Activate the Viewport?"))) {
    DeactivateViewport();
  }
  return true;
}

// The new state is the opposite of the viewport's own border highlight, whether or not the tabs
// name it as the active one.
int CVantroView::ToggleViewport(CViewport* viewport) {
  if (!viewport)
    return 0;
  return ActivateViewport(viewport, !viewport->IsBorderHighlighted());
}

// Does nothing outside a layout tab. Each highlighted viewport goes through the full
// ActivateViewport, in list order, with its redraw, prompt and banner.
void CVantroView::ActivateFlaggedViewports(const CDrawObjectPtrArray& objects) {
  if (!m_document || !m_document->GetDrawingTabs().IsLayoutTab(m_document->GetDrawingTabs().GetCurrentIndex()))
    return;
  for (CDrawObject* object : objects) {
    if (CViewport* viewport = AsViewport(object); viewport && viewport->IsBorderHighlighted())
      ActivateViewport(viewport, true);
  }
}

// An external reference counts like a viewport, so a layout holding only references also gives
// true. Erased objects do not count.
bool CVantroView::LayoutHasViewports() const {
  if (!m_document)
    return false;
  for (const auto& object : m_document->GetCurrentObjectArray()) {
    const int type = object->GetTypeCode();
    if (!object->IsErased() && (type == EntityType::kViewport || type == EntityType::kExternalReference))
      return true;
  }
  return false;
}

void CVantroView::InvalidateViewports() {
  if (!m_document)
    return;
  for (const auto& object : m_document->GetCurrentObjectArray()) {
    if (CViewport* viewport = AsViewport(object.get()))
      viewport->InvalidateContents();
  }
}

// Looks in stages and stops at the first that yields something: model objects seen through the
// active viewport, then the layout's own objects, then viewport borders and references, and last
// the kinds picked by their box. nearest is written only on a hit, in layout coordinates.
CDrawObject* CVantroView::PickInViewport(const CFPoint& point, double tolerance, CFPoint* nearest) {
  if (!m_document)
    return nullptr;
  CFPoint on = point;
  double distance = 0.0;
  // Inside the active viewport: the model objects it shows, in model units.
  if (CViewport* active = GetActiveViewportAt(point, true); active && active->GetScale() != 0.0) {
    // The search runs in model units, so the tolerance is divided by the scale: 0.5 on paper at
    // scale 0.02 reaches 25 model units. The absolute value keeps the limit positive for a
    // negative scale, and the zero test above guards the division.
    const CFPoint model = active->PaperToModelPoint(point);
    const CDrawObjectPtrArray& shown = active->GetShownObjects();
    const CLayerTable& layers = m_document->GetDrawingTabs().GetLayerTable(0);
    std::vector<CDrawObject*> candidates;
    for (CDrawObject* object : shown) {
      if (!object->IsErased() && layers.IsDisplayed(object->GetLayer()))
        candidates.push_back(object);
    }
    CDrawObject* found = NearestOf(candidates, model, tolerance / std::fabs(active->GetScale()), on, distance);
    if (found) {
      // The model object itself is moved into layout coordinates, so the caller can treat it like
      // any object of the layout. It stays there until UndoTempTransforms or ClearTempTransforms
      // moves it back.
      AddTempTransform(found, active->GetModelToPaperTransform(), active->GetPaperToModelTransform());
      if (nearest)
        *nearest = active->ModelToPaperPoint(on);
      return found;
    }
  }
  const CLayerTable& layers = m_document->GetLayerTable();
  const unsigned commandId = RunningCommandId();
  std::vector<CDrawObject*> all;
  CollectPickCandidates(point, kPickBoxReach * tolerance, GetSettingValues()->BackwardRedraw != 0, all);
  // Viewports and references are kept apart from the other objects, so that each group can be
  // searched in its own turn and not by distance alone.
  std::vector<CDrawObject*> main;
  std::vector<CDrawObject*> viewports;
  std::vector<CDrawObject*> references;
  for (CDrawObject* object : all) {
    if (object->IsErased() || !layers.IsObjectEditable(object->GetLayer(), commandId, false, false) ||
        !PickBoxReaches(*object, point, kPickBoxReach * tolerance))
      continue;
    const int type = object->GetTypeCode();
    if (type == EntityType::kViewport)
      viewports.push_back(object);
    else if (type == EntityType::kExternalReference)
      references.push_back(object);
    else
      main.push_back(object);
  }
  CDrawObject* found = NearestOf(main, point, tolerance, on, distance);
  // An ordinary object wins outright only within a tenth of the tolerance. With tolerance 0.5, a
  // line at 0.03 is taken, but a line at 0.2 gives way to a viewport within 0.5, even one farther
  // off. References are tried only when no viewport is in reach.
  if (!found || distance > tolerance / 10.0) {
    CFPoint other = point;
    double otherDistance = 0.0;
    CDrawObject* second = NearestOf(viewports, point, tolerance, other, otherDistance);
    if (!second)
      second = NearestOf(references, point, tolerance, other, otherDistance);
    if (second) {
      found = second;
      on = other;
    }
  }
  if (!found) {
    // Nothing lay within the tolerance, so the kinds that IsBoxedKind names get another chance:
    // the record weighs each of them and Best supplies both the object and the point on it.
    PickCandidates record(tolerance);
    record.m_enabled = 1;
    for (CDrawObject* object : all)
      if (PickCandidates::IsBoxedKind(object->GetTypeCode()))
        record.Consider(object, point);
    found = record.Best(on);
  }
  if (nearest && found)
    *nearest = on;
  return found;
}

// Finds a part of a viewport or reference without moving it: unlike PickInViewport it records no
// temporary transform, so the object returned is still in its own coordinates. Any other kind of
// container gives null.
CDrawObject* CVantroView::FindObjectInside(CDrawObject& container, const CFPoint& point) {
  const double tolerance = GetPickTolerance();
  CFPoint on;
  double distance = 0.0;
  if (auto* viewport = dynamic_cast<CViewport*>(&container)) {
    if (viewport->GetScale() == 0.0)
      return nullptr;
    // The model objects the viewport shows, in model units.
    std::vector<CDrawObject*> shown;
    for (CDrawObject* object : viewport->GetShownObjects())
      if (!object->IsErased())
        shown.push_back(object);
    return NearestOf(shown, viewport->PaperToModelPoint(point), tolerance / std::fabs(viewport->GetScale()),
                     on, distance);
  }
  if (const auto* reference = dynamic_cast<const CXRef*>(&container)) {
    std::vector<CDrawObject*> members;
    reference->GetVisibleMembers(members);
    const CFTransform placement = reference->ComposePlacement(CFTransform());
    CDrawObject* found = nullptr;
    double best = tolerance;
    for (CDrawObject* member : members) {
      int part = 0;
      // The members stay untransformed and the placement goes into the distance call, so the
      // tolerance is used as it is and not divided by a scale as for viewports.
      const double d = member->DistanceToPointXf(placement, point, on, part);
      if (d < best) {
        best = d;
        found = member;
      }
    }
    return found;
  }
  return nullptr;
}

// The result is a clone owned by m_snapClone, not the drawing's object. It lives until the next
// call, which drops it first, so callers must neither delete nor keep it.
CDrawObject* CVantroView::FindSnapObject(const CFPoint& point, CFPoint& on, double& distance) {
  m_snapClone.reset();
  if (!m_document)
    return nullptr;
  if (ViewportBorderMapFlag()) {
    // The outlines are built on first need. If none is near enough, the search goes on with the
    // drawing's own objects.
    if (m_overlay.IsEmpty())
      BuildOverlay();
    std::vector<CDrawObject*> outlines;
    for (const auto& object : m_overlay)
      outlines.push_back(object.get());
    if (CDrawObject* hit = NearestOf(outlines, point, ScreenToWorldLength(0.1), on, distance)) {
      // Cloned because BuildOverlay and GetOverlayVertices empty the overlay, which would leave a
      // pointer to the outline dangling.
      m_snapClone = hit->Clone();
      return m_snapClone.get();
    }
  }
  const double tolerance = GetPickTolerance();
  const CLayerTable& layers = m_document->GetLayerTable();
  const unsigned commandId = RunningCommandId();
  std::vector<CDrawObject*> all;
  CollectPickCandidates(point, kPickBoxReach * tolerance, GetSettingValues()->BackwardRedraw != 0, all);
  std::vector<CDrawObject*> main;
  std::vector<CDrawObject*> viewports;
  std::vector<CDrawObject*> references;
  for (CDrawObject* object : all) {
    if (object->IsErased() || !layers.CanSnapToLayer(object->GetLayer(), commandId) ||
        !PickBoxReaches(*object, point, kPickBoxReach * tolerance))
      continue;
    const int type = object->GetTypeCode();
    (type == EntityType::kViewport ? viewports : type == EntityType::kExternalReference ? references : main).push_back(object);
  }
  // The groups are strictly ranked: an ordinary object anywhere within the tolerance beats a
  // viewport, and a viewport beats a reference. The tenth-of-tolerance rule of PickInViewport does
  // not apply. Each search sets distance anew, so it belongs to the last group tried.
  CDrawObject* hit = NearestOf(main, point, tolerance, on, distance);
  if (!hit)
    hit = NearestOf(viewports, point, tolerance, on, distance);
  if (!hit)
    hit = NearestOf(references, point, tolerance, on, distance);
  if (!hit)
    return nullptr;
  m_snapClone = hit->Clone();
  return m_snapClone.get();
}

void CVantroView::AddTempTransform(CDrawObject* object, const CFTransform& toLayout, const CFTransform& back) {
  if (!object)
    return;
  object->Transform(toLayout);
  // The entry starts as applied because the object was transformed just above. It keeps both
  // directions, so the move can be undone and redone without asking the viewport again.
  m_tempTransforms.push_back({object, toLayout, back, true});
}

// The entries stay in the list for RedoTempTransforms. The applied flag makes a second call
// harmless, since no object is moved back twice.
void CVantroView::UndoTempTransforms() {
  for (TempTransform& entry : m_tempTransforms) {
    if (entry.applied) {
      entry.object->Transform(entry.back);
      entry.applied = false;
    }
  }
}

void CVantroView::RedoTempTransforms() {
  for (TempTransform& entry : m_tempTransforms) {
    if (!entry.applied) {
      entry.object->Transform(entry.toLayout);
      entry.applied = true;
    }
  }
}

// Drops the first entry for the object without moving it back, so the object keeps the coordinates
// it has now and later undo calls pass it by.
void CVantroView::RemoveTempTransform(CDrawObject* object) {
  for (auto it = m_tempTransforms.begin(); it != m_tempTransforms.end(); ++it) {
    if (it->object == object) {
      m_tempTransforms.erase(it);
      return;
    }
  }
}

void CVantroView::ClearTempTransforms() {
  // The undo has to come first: clearing the list loses the back transforms, and the objects would
  // stay in layout coordinates.
  UndoTempTransforms();
  m_tempTransforms.clear();
}

void CVantroView::BuildOverlay() {
  m_overlay.DeleteAll();
  m_overlayVertices.clear();
  if (!m_document)
    return;
  CDrawingTabs& tabs = m_document->GetDrawingTabs();
  const int current = tabs.GetCurrentIndex();
  const bool onLayout = tabs.IsLayoutTab(current);
  const QStringList tabNames = tabs.GetTabNames();
  const CTextSettings& text = GetSettingValues()->TextSettingsRecord;
  // One counter serves every BorderMapColor call of this build, for viewports and references
  // alike.
  int cycle = -1;
  std::vector<std::pair<CFPoint, int>> labelled;  // label places, with how many labels each holds
  const auto addLabel = [&](const CDrawObjectArray& outline, const QString& label, int color) {
    if (outline.IsEmpty() || outline[0]->GetVertexCount() == 0)
      return;
    // A label sits at the first vertex of its outline. Outlines that start at exactly the same
    // point share an entry whose count picks the rise, 0 for the first label and 1 for the second,
    // so that they need not land on each other.
    const CFPoint at = outline[0]->Vertex(0);
    auto place = std::find_if(labelled.begin(), labelled.end(), [&](const auto& seen) { return seen.first == at; });
    if (place == labelled.end())
      place = labelled.insert(labelled.end(), {at, 0});
    const double rise = BorderMapLabelRise(place->second++);
    m_overlay.Add(std::make_unique<CTextLine>(label, QString::fromLatin1(text.FontName), 0, color, text.CharSize, 0.0,
                                              CFPoint(at.x + 0.5, at.y + rise)));
  };
  const auto addOutline = [&](CDrawObjectArray& pieces, COLORREF color, const QString& label, int labelColor) {
    for (const auto& piece : pieces) {
      piece->SetColor(color);
      piece->SetWidth(kBorderMapWidth);
      piece->SetLineType(kBorderMapLineType);
    }
    // The label reads the first vertex of the pieces, so it has to be made before TakeAll hands
    // them to the overlay.
    addLabel(pieces, label, labelColor);
    m_overlay.TakeAll(pieces);
  };
  const auto addViewports = [&](const CDrawObjectArray& objects, bool inModel, const QString& layoutName) {
    for (const auto& object : objects) {
      CViewport* viewport = AsViewport(object.get());
      if (!viewport || viewport->IsErased())
        continue;
      CDrawObjectArray pieces;
      viewport->BuildBorderObjects(pieces, inModel);
      QString name;
      viewport->GetName(name);
      QString note = viewport->GetNote();
      // A note of just "#" counts as no note and stays out of the label.
      if (note == QStringLiteral("#"))
        note.clear();
      const int color = BorderMapColor(name, cycle);
      viewport->SetMapColor(color);
      addOutline(pieces, viewport->GetColor(),
                 BorderMapViewportLabel(name, layoutName, viewport->GetScale(), note), color);
    }
  };
  // A layout shows its own viewports. In the model the viewports of all layout tabs are outlined
  // together, each labelled with the name of its layout.
  if (onLayout) {
    addViewports(m_document->GetCurrentObjectArray(), false, tabNames.value(current));
  } else {
    for (int tab = 1; tab < tabs.GetCount(); ++tab) {
      if (tabs.IsLayoutTab(tab))
        addViewports(tabs.GetObjectArray(tab), true, tabNames.value(tab));
    }
  }
  // The references of the current layout, outlined by their extents.
  for (const auto& object : m_document->GetCurrentObjectArray()) {
    if (object->IsErased() || object->GetTypeCode() != EntityType::kExternalReference)
      continue;
    const auto* xref = static_cast<const CXRef*>(object.get());
    const CFRect box = xref->Extents();
    // Written as a negated test so that extents that are not numbers are skipped along with
    // inverted ones; every comparison with NaN is false.
    if (!(box.Width() >= 0.0 && box.Height() >= 0.0))
      continue;
    CDrawObjectArray pieces;
    const CFPoint corners[] = {{box.left, box.bottom}, {box.right, box.bottom}, {box.right, box.top}, {box.left, box.top}};
    // The remainder closes the box: the fourth line runs from corner 3 back to corner 0.
    for (int i = 0; i < 4; ++i)
      pieces.Add(std::make_unique<CLine>(corners[i], corners[(i + 1) % 4], 0, 0, 0, 0));
    const QString label = QStringLiteral("X-Ref: %1").arg(QFileInfo(xref->GetPath()).fileName());
    addOutline(pieces, ColorIndexToRGB(kBorderMapXRefColor), label, BorderMapColor(label, cycle));
  }
  for (const auto& object : m_overlay) {
    // Objects with a single vertex add nothing to the vertex list.
    if (object->GetVertexCount() > 1) {
      for (int i = 0; i < object->GetVertexCount(); ++i)
        m_overlayVertices.push_back(object->Vertex(i));
    }
  }
}

// Outside the border map mode the overlay is emptied first, so the list is empty too. Nothing is
// built here: in the mode it holds what the last BuildOverlay left.
const std::vector<CFPoint>& CVantroView::GetOverlayVertices() {
  if (!ViewportBorderMapFlag()) {
    m_overlay.DeleteAll();
    m_overlayVertices.clear();
  }
  return m_overlayVertices;
}

int CVantroView::OpenFile(const QString& path) {
  if (!m_document || path.isEmpty())
    return 0;
  WaitCursor wait;
  // The drawing is replaced only once the new file was read whole.
  DrawingDocument* document = m_document;
  // The callback only registers the clearing. It captures the document and not the view, and the
  // old contents go when the load calls it.
  CVantroDoc::Whole(document)->SetReplaceOnLoad([document] { document->DeleteContents(); });
  const bool opened = CVantroDoc::Whole(document)->OpenDrawingFile(path);
  if (opened)
    InvalidateViewports();
  return opened ? 1 : 0;
}
