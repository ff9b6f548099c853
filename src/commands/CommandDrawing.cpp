// The command base's drawing helpers: rubber shapes in exclusive-or on the
// drawing view, object drawing and highlighting, chain selection along
// touching ends, changes of a selection inside one undo level, and the
// refusal of equal points.
#include "commands/CCommand.h"

#include "app/DrawingDocument.h"
#include "app/DrawingTransaction.h"
#include "commands/CSelectionSet.h"
#include "commands/CommandHost.h"
#include "commands/CommandView.h"
#include "config/Settings.h"
#include "config/Warnings.h"
#include "drawing/CUndoManager.h"
#include "entities/CDrawObject.h"
#include "entities/CLayerTable.h"
#include "entities/EntityKinds.h"
#include "geometry/CFRect.h"
#include "geometry/CFTransform.h"
#include "commands/CMacroProcessor.h"
#include "platform/WaitCursor.h"
#include "util/InputState.h"
#include "util/UserFeedback.h"
#include "util/VirtualKeys.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Vertices of two triangle-mesh objects closer than this are shared.
constexpr double kSharedVertexTolerance = 0.00001;

// An exclusive-or draw slower than this counts as slow; two slow draws switch to boxes.
constexpr qint64 kSlowXorMilliseconds = 250;
constexpr int kSlowXorLimit = 2;

constexpr int kMinHDDragDensity = 1;
constexpr int kMaxHDDragDensity = 10;

CFPoint Along(const CFPoint& from, double angle, double length) {
  return CFPoint(from.x + length * std::cos(angle), from.y + length * std::sin(angle));
}

bool Near(const CFPoint& a, const CFPoint& b, double tolerance) {
  return std::hypot(a.x - b.x, a.y - b.y) <= tolerance;
}

}  // namespace

CommandView* CCommand::GetCommandView() const {
  return Host().GetView();
}

// ---- Rubber shapes

void CCommand::RememberRubberLine(const CFPoint& a, const CFPoint& b) {
  // Exclusive-or: the line drawn is the one remembered; drawing it again removed it.
  const bool erased = m_rubberLineDrawn && a == m_rubberStart && b == m_rubberEnd;
  m_rubberLineDrawn = !erased;
  m_rubberStart = a;
  m_rubberEnd = b;
}

bool CCommand::GetRubberLine(CFPoint& a, CFPoint& b) const {
  a = m_rubberStart;
  b = m_rubberEnd;
  return m_rubberLineDrawn;
}

void CCommand::DrawRubberLine(const CFPoint& a, const CFPoint& b) {
  if (CommandView* view = GetCommandView())
    view->XorLine(a, b, GetSettingValues()->RubberbandColor);
  RememberRubberLine(a, b);
}

void CCommand::DrawRubberSegment(const CFPoint& a, const CFPoint& b) {
  DrawRubberSegmentWide(a, b, false);
}

void CCommand::DrawRubberSegmentWide(const CFPoint& a, const CFPoint& b, bool wide) {
  if (CommandView* view = GetCommandView())
    view->XorSegment(a, b, wide);
  RememberRubberLine(a, b);
}

void CCommand::DrawRubberCircle(const CFPoint& a, const CFPoint& b) {
  if (CommandView* view = GetCommandView())
    view->XorCircle(a, b);
}

void CCommand::DrawRubberRect(const CFPoint& a, const CFPoint& b) {
  if (CommandView* view = GetCommandView())
    view->XorRect(a, b, GetSettingValues()->RubberbandColor);
}

void CCommand::DrawRubberBox(const CFPoint& corner, const CFPoint& farCorner, double angle) {
  const double width = std::fabs(farCorner.x - corner.x);
  const double height = std::fabs(farCorner.y - corner.y);
  const double quarter = std::numbers::pi / 2.0;
  std::vector<CFPoint> sides{corner};
  sides.push_back(Along(sides.back(), angle, width));
  sides.push_back(Along(sides.back(), angle + quarter, height));
  sides.push_back(Along(sides.back(), angle + std::numbers::pi, width));
  sides.push_back(Along(sides.back(), angle - quarter, height));
  DrawRubberPolyline(sides);
}

void CCommand::DrawRubberPolyline(const std::vector<CFPoint>& points) {
  CommandView* view = GetCommandView();
  if (!view)
    return;
  const COLORREF color = GetSettingValues()->RubberbandColor;
  for (size_t i = 1; i < points.size(); ++i)
    view->XorLine(points[i - 1], points[i], color);
}

void CCommand::RefreshRubberBand() {
  if (CommandView* view = GetCommandView())
    view->HideCursorMarks();
}

void CCommand::ReplayMouseMove() {
  Host().ReplayMouseMove();
}

void CCommand::XorDrawObjects(const CDrawObjectPtrArray& objects, const CFTransform& transform) {
  CommandView* view = GetCommandView();
  if (!view)
    return;
  if (m_slowXorCount >= kSlowXorLimit) {
    view->XorObjects(objects, transform, true);
    return;
  }
  QElapsedTimer timer;
  timer.start();
  view->XorObjects(objects, transform, false);
  if (timer.elapsed() > kSlowXorMilliseconds)
    ++m_slowXorCount;
}

void CCommand::InvalidateWorldRect(const CFRect& rect) {
  CommandView* view = GetCommandView();
  if (!view)
    return;
  CFRect grown = rect;
  grown.NormalizeRect();
  grown.Inflate(1.0);
  view->RedrawWorldRect(grown);
}

void CCommand::RefreshDragMode() {
  const Settings* configuration = GetSettingValues();
  m_hdDrag = configuration->HDDrag && configuration->ShowDragImage;
  m_dragImageStale = true;
}

void CCommand::AdjustHDDragDensity(int direction) {
  Settings* configuration = GetSettingValues();
  int density = configuration->HDDragDensity + (direction > 0 ? -1 : 1);
  if (density < kMinHDDragDensity || density > kMaxHDDragDensity) {
    density = std::clamp(density, kMinHDDragDensity, kMaxHDDragDensity);
    PlayConfirmSound();
  }
  configuration->HDDragDensity = density;
  RefreshDragMode();
  Host().ReplayMouseMove();
}

// ---- Objects on the view

void CCommand::DrawObject(CDrawObject* object) {
  CommandView* view = GetCommandView();
  if (view && object)
    view->DrawObjects(CDrawObjectPtrArray(object));
}

void CCommand::DrawObjectHighlighted(CDrawObject* object) {
  CommandView* view = GetCommandView();
  if (view && object)
    view->DrawObjectsHighlighted(CDrawObjectPtrArray(object), GetSettingValues()->HighlightColor);
}

void CCommand::RedrawObjects(const CDrawObjectPtrArray& objects, bool all) {
  CommandView* view = GetCommandView();
  if (!view)
    return;
  if (all) {
    view->RedrawObjects(objects);
    return;
  }
  const CLayerTable* layers = GetLayerTable();
  CDrawObjectPtrArray shown;
  for (CDrawObject* object : objects.Objects()) {
    if (IsLiveObject(object) && (!layers || layers->IsObjectDisplayed(*object)))
      shown.Add(object);
  }
  view->RedrawObjects(shown);
}

bool CCommand::IsHighlightDrawable(CDrawObject* object) const {
  const CLayerTable* layers = GetLayerTable();
  return GetSettingValues()->Highlight && IsLiveObject(object) &&
         (!layers || layers->IsObjectDisplayed(*object));
}

void CCommand::HighlightObject(CDrawObject* object) {
  if (!object)
    return;
  object->SetHighlighted(true);
  if (GetSettingValues()->Highlight)
    DrawObjectHighlighted(object);
  GetMacroProcessor().SetEntityListToObject(object);
}

void CCommand::HighlightObjects(const CDrawObjectPtrArray& objects) {
  for (CDrawObject* object : objects.Objects())
    HighlightObject(object);
}

void CCommand::UnhighlightObject(CDrawObject* object) {
  if (!object)
    return;
  if (GetSettingValues()->Highlight) {
    if (CommandView* view = GetCommandView()) {
      const CDrawObjectPtrArray one(object);
      view->EraseObjects(one);
      // Drawn again in its own colour, not in the highlight.
      object->SetHighlighted(false);
      view->DrawObjects(one);
      return;
    }
  }
  object->SetHighlighted(false);
}

void CCommand::UnhighlightObjects(const CDrawObjectPtrArray& objects) {
  for (CDrawObject* object : objects.Objects())
    UnhighlightObject(object);
}

void CCommand::UnhighlightAllObjects() {
  DrawingDocument* document = GetDocument();
  if (!document)
    return;
  CDrawObjectPtrArray highlighted;
  CSelectionSet::Collect(document->GetCurrentObjectArray(), highlighted);
  UnhighlightObjects(highlighted);
}

void CCommand::SetMacroEntityList(const CDrawObjectPtrArray& objects) {
  GetMacroProcessor().SetEntityListFromArray(objects);
}

void CCommand::ClearMacroEntityLists() {
  GetMacroProcessor().ClearEntityLists();
}

void CCommand::CollectObjectsOnLayers(CDrawObjectPtrArray& objects, const std::vector<int>& layers) {
  DrawingDocument* document = GetDocument();
  if (!document)
    return;
  const CLayerTable& table = document->GetLayerTable();
  for (const std::unique_ptr<CDrawObject>& owned : document->GetObjects()) {
    CDrawObject* object = owned.get();
    const int layer = object->GetLayer();
    if (!IsLiveObject(object) || std::find(layers.begin(), layers.end(), layer) == layers.end())
      continue;
    if (!table.IsLocked(layer) && !table.IsProtectedFor(layer, GetCommandId()))
      objects.Add(object);
  }
}

// ---- Chain selection

void CCommand::StartChainSelect(CDrawObject* object) {
  m_chainCandidates.clear();
  if (DrawingDocument* document = GetDocument()) {
    const CLayerTable& layers = document->GetLayerTable();
    for (const std::unique_ptr<CDrawObject>& owned : document->GetObjects()) {
      if (IsLiveObject(owned.get()) && layers.IsObjectDisplayed(*owned))
        m_chainCandidates.push_back(owned.get());
    }
  }
  m_chainDepth = 0;
  m_chainEscape = false;
  ChainSelect(object);
  PlayConfirmSound();
}

void CCommand::ChainSelect(CDrawObject* object) {
  for (CDrawObject* candidate : m_chainCandidates) {
    if (m_chainEscape)
      return;
    // Adding takes unhighlighted objects, removing highlighted ones.
    if (candidate->IsHighlighted() != m_chainRemoving)
      continue;
    if (!ObjectsTouch(object, candidate) || !AcceptsObject(candidate))
      continue;
    if (m_chainRemoving) {
      candidate->SetHighlighted(false);
      if (IsHighlightDrawable(candidate))
        DrawObject(candidate);
    } else {
      candidate->SetHighlighted(true);
      if (IsHighlightDrawable(candidate))
        DrawObjectHighlighted(candidate);
    }
    ++m_chainDepth;
    ChainSelect(candidate);
    --m_chainDepth;
    // A branch follows one continuation; only the first call walks them all.
    if (m_chainDepth > 0)
      return;
  }
}

bool CCommand::IsChainCandidate(CDrawObject* object, CDrawObject* candidate) const {
  if (!object || !candidate || object == candidate)
    return false;
  return EntityKindOf(*candidate).chain;
}

bool CCommand::ObjectsTouch(CDrawObject* object, CDrawObject* candidate) {
  m_chainEscape = m_chainEscape || IsKeyDown(VK_ESCAPE);
  if (!IsChainCandidate(object, candidate))
    return false;
  if (object->IsSurfaceTriangle() && candidate->IsSurfaceTriangle()) {
    for (const CFPoint& a : object->Vertices()) {
      for (const CFPoint& b : candidate->Vertices()) {
        if (Near(a, b, kSharedVertexTolerance))
          return true;
      }
    }
    return false;
  }
  const double gap = GetSettingValues()->SeedFillGapTol;
  CFPoint start;
  CFPoint end;
  CFPoint candidateStart;
  CFPoint candidateEnd;
  object->GetFirstVertex(start);
  object->GetLastVertex(end);
  candidate->GetFirstVertex(candidateStart);
  candidate->GetLastVertex(candidateEnd);
  return Near(start, candidateStart, gap) || Near(end, candidateStart, gap) || Near(start, candidateEnd, gap) ||
         Near(end, candidateEnd, gap);
}

// ---- Changes and refusals

int CCommand::ModifyObjects(const CDrawObjectPtrArray& objects) {
  WaitCursor wait;
  if (objects.IsEmpty())
    return 0;
  DrawingTransaction change = BeginChange(kUndoChange);
  for (CDrawObject* object : objects) {
    std::unique_ptr<CDrawObject> copy = object->Clone();
    copy->MarkErased(kEraseLive);
    copy->SetHighlighted(false);
    ApplyToObject(copy.get());
    change.Modify(object, std::move(copy));
  }
  change.Commit();
  return 1;
}

int CCommand::RefuseEqualPoints(const CFPoint& a, const CFPoint& b, bool stepBack) {
  if (a != b)
    return 0;
  // On the prompt message line, which the destructor clears again.
  int style = kWarningPromptLine;
  ShowWarning(QStringLiteral("Points cannot be equal - please try again"), &style);
  if (stepBack)
    --m_step;
  m_equalPointsRefused = true;
  return 1;
}
