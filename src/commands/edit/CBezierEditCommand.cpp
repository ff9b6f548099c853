// Bezier and curve edit, and their rows.
#include "commands/edit/CBezierEditCommand.h"

#include "app/DrawingTransaction.h"
#include "commands/CommandRows.h"
#include "commands/CommandView.h"
#include "commands/ObjectPick.h"
#include "config/Settings.h"
#include "config/Warnings.h"
#include "config/ui/MessageBoxRoutine.h"
#include "entities/CBezier.h"
#include "entities/CComplexCurve.h"
#include "entities/CLine.h"
#include "geometry/CFTransform.h"
#include "platform/MessageBoxService.h"
#include "platform/RuntimeClass.h"
#include "util/CommandIds.h"
#include "util/EntityTypeCodes.h"

#include <cmath>

IMPLEMENT_SERIAL(CBezierEditCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CCurveEditCommand, CBezierEditCommand, 1, ClassCategory::plain);

namespace {

// Sections meet when the end of one lies this near the start of the other.
constexpr double kJoinTolerance = 0.001;
// Sections of a curve are neighbours within this.
constexpr double kSectionTolerance = 0.0001;
// The handle lines' linetype.
constexpr int kHandleLinetype = 9;

CDrawObjectPtrArray Borrowed(const CDrawObjectArray& objects) {
  CDrawObjectPtrArray list;
  for (const std::unique_ptr<CDrawObject>& object : objects)
    list.Add(object.get());
  return list;
}

CFPoint SwingOne(const CFPoint& joint, const CFPoint& direction, const CFPoint& handle) {
  const double d = PointDistance(joint, handle);
  const CFPoint a(joint.x + direction.x * d, joint.y + direction.y * d);
  const CFPoint b(joint.x - direction.x * d, joint.y - direction.y * d);
  return PointDistance(a, handle) < PointDistance(b, handle) ? a : b;
}

bool IsNear(const CFPoint& a, const CFPoint& b, double tolerance) {
  return PointDistance(a, b) < tolerance;
}

}  // namespace

CBezierEditCommand::CBezierEditCommand() = default;
CBezierEditCommand::~CBezierEditCommand() = default;

bool CBezierEditCommand::SwingHandles(const CFPoint& joint, const CFPoint& towards, CFPoint& first, CFPoint& second) {
  const double length = PointDistance(joint, towards);
  if (!(length > 0.0) || !std::isfinite(length))
    return false;
  const CFPoint direction((towards.x - joint.x) / length, (towards.y - joint.y) / length);
  first = SwingOne(joint, direction, first);
  second = SwingOne(joint, direction, second);
  return true;
}

QString CBezierEditCommand::GetPrompt() const {
  if (m_curveMode)
    return (m_step == 0 ? QStringLiteral("Click on curve (near adjacent nodes) to edit> ")
                        : QStringLiteral("Enter tangent new point location> ")) +
           GetInputText();
  if (m_step == 0)
    return QStringLiteral("Click on curve to edit> ") + GetInputText();
  if (m_step == 1)
    return QStringLiteral("Click on adjacent bezier to edit > ") + GetInputText();
  return QStringLiteral("Enter tangent new point location> ") + GetInputText();
}

void CBezierEditCommand::BuildPreview(const CFPoint& point) {
  m_preview.DeleteAll();
  if (m_working.GetSize() != 2)
    return;
  CFPoint joint;
  m_working.GetAt(0)->GetLastVertex(joint);
  (void)SwingHandles(joint, point, m_handle1, m_handle2);
  std::unique_ptr<CDrawObject> first = m_working.GetAt(0)->Clone();
  std::unique_ptr<CDrawObject> second = m_working.GetAt(1)->Clone();
  first->SetVertex(2, m_handle1);
  second->SetVertex(1, m_handle2);
  first->InvalidateExtents();
  second->InvalidateExtents();
  m_preview.Add(std::move(first));
  m_preview.Add(std::move(second));
  const COLORREF color = GetSettingValues()->RubberbandColor;
  m_preview.Add(std::make_unique<CLine>(m_handle1, joint, 0, color, 0, kHandleLinetype));
  m_preview.Add(std::make_unique<CLine>(joint, m_handle2, 0, color, 0, kHandleLinetype));
}

void CBezierEditCommand::ErasePreview() {
  if (!m_previewShown)
    return;
  CFTransform identity;
  identity.SetIdentity();
  XorDrawObjects(Borrowed(m_preview), identity);
  m_previewShown = false;
}

void CBezierEditCommand::OnMouseMove(unsigned /*flags*/, const CFPoint& point) {
  if (m_step != 2)
    return;
  ErasePreview();
  BuildPreview(point);
  CFTransform identity;
  identity.SetIdentity();
  XorDrawObjects(Borrowed(m_preview), identity);
  m_previewShown = true;
}

void CBezierEditCommand::EraseRubberBand() {
  ErasePreview();
}

CCommandResult CBezierEditCommand::OnPointInput(const CFPoint& point) {
  if (m_step == 0) {
    CDrawObject* object = PickObjectAt(*this, point, m_curveMode ? std::vector<int>{EntityType::kComplexCurve}
                                                                 : std::vector<int>{EntityType::kBezier,
                                                                                    EntityType::kComplexCurve});
    if (object && object->GetTypeCode() == EntityType::kComplexCurve) {
      // A curve picked in "BE" is edited as "UE" would, on the same click.
      m_curveMode = true;
      if (TakeCurve(point))
        SetStep(2);
      return {};
    }
    if (!object) {
      ShowNotFoundWarning(QStringLiteral("Curve not found, please try again."));
      return {};
    }
    HighlightObject(object);
    m_picked.Add(object);
    m_working.Add(object->Clone());
    NextStep();
    return {};
  }
  if (m_step == 1) {
    // The first bezier is hidden for the look-up, so that only another is found.
    CDrawObject* firstPicked = m_picked.GetAt(0);
    firstPicked->SetEraseLevel(1);
    CDrawObject* object = PickObjectAt(*this, point, {EntityType::kBezier});
    firstPicked->SetEraseLevel(0);
    if (!object) {
      ShowNotFoundWarning(QStringLiteral("Bezier not found, please try again."));
      return {};
    }
    HighlightObject(object);
    m_picked.Add(object);
    m_working.Add(object->Clone());
    CDrawObject* a = m_working.GetAt(0);
    CDrawObject* b = m_working.GetAt(1);
    // As picked; the second reversed; the first reversed as well; the second back.
    bool joined = false;
    for (int attempt = 0; attempt < 4 && !joined; ++attempt) {
      if (attempt == 1 || attempt == 3)
        b->Reverse();
      else if (attempt == 2)
        a->Reverse();
      joined = IsNear(a->EndPoint(), b->StartPoint(), kJoinTolerance);
    }
    if (!joined) {
      ShowMessageBox(QStringLiteral("Could not find connected beziers."), MB_OK);
      ShowPicked();
      return CCommandResult(CCommandResult::kDone);
    }
    m_handle1 = a->Vertex(2);
    m_handle2 = b->Vertex(1);
    if (CommandView* view = GetCommandView())
      view->EraseObjects(m_picked);
    NextStep();
    return {};
  }
  ErasePreview();
  CommitCurve(point);
  return CCommandResult(CCommandResult::kDone);
}

bool CBezierEditCommand::TakeCurve(const CFPoint& point) {
  CDrawObject* object = PickObjectAt(*this, point, {EntityType::kComplexCurve});
  auto* curve = dynamic_cast<CComplexCurve*>(object);
  if (!curve) {
    ShowNotFoundWarning(QStringLiteral("Curve not found, please try again."));
    return false;
  }
  if (curve->GetCurveType() == CComplexCurve::kBulgePolyline) {
    ShowNotFoundWarning(QStringLiteral("Polyline not allowed, please try again."));
    return false;
  }
  // The sections of a copy; a contour's copy is taken apart as a plain curve.
  std::unique_ptr<CDrawObject> copy = curve->Clone();
  if (curve->IsContour())
    copy->SetXDataInt(QStringLiteral("ISCTR"), 0, 0);
  CDrawObjectArray pieces;
  copy->Explode(pieces);
  m_sections.DeleteAll();
  for (qsizetype i = 0; i < pieces.GetSize(); ++i)
    if (pieces.GetAt(i)->GetTypeCode() == EntityType::kBezier && pieces.GetAt(i)->GetVertexCount() == 4)
      m_sections.Add(pieces.GetAt(i)->Clone());
  // The picked section and the joint nearer the pick.
  int picked = -1;
  double best = 0.0;
  for (int i = 0; i < int(m_sections.GetSize()); ++i) {
    CFPoint nearest;
    const double d = m_sections.GetAt(i)->DistanceToPoint(point, nearest);
    if (picked < 0 || d < best) {
      picked = i;
      best = d;
    }
  }
  int previous = -1;
  int next = -1;
  if (picked >= 0) {
    const CFPoint start = m_sections.GetAt(picked)->StartPoint();
    const CFPoint end = m_sections.GetAt(picked)->EndPoint();
    for (int i = 0; i < int(m_sections.GetSize()) && (previous < 0 || next < 0); ++i) {
      if (i == picked)
        continue;
      if (previous < 0 && IsNear(m_sections.GetAt(i)->EndPoint(), start, kSectionTolerance))
        previous = i;
      if (next < 0 && IsNear(m_sections.GetAt(i)->StartPoint(), end, kSectionTolerance))
        next = i;
    }
    if (next >= 0 && previous >= 0 && PointDistance(end, point) > PointDistance(start, point))
      next = -1;
  }
  if (picked < 0 || (previous < 0 && next < 0)) {
    m_sections.DeleteAll();
    ShowNotFoundWarning(QStringLiteral("Adjacent curve sections not found, please try again."));
    return false;
  }
  m_edited[0] = next >= 0 ? picked : previous;
  m_edited[1] = next >= 0 ? next : picked;
  m_curve = curve;
  m_working.DeleteAll();
  m_working.Add(m_sections.GetAt(m_edited[0])->Clone());
  m_working.Add(m_sections.GetAt(m_edited[1])->Clone());
  m_handle1 = m_working.GetAt(0)->Vertex(2);
  m_handle2 = m_working.GetAt(1)->Vertex(1);
  // The curve's image goes; the sections that do not move stand for it.
  if (CommandView* view = GetCommandView()) {
    CDrawObjectPtrArray curveOnly;
    curveOnly.Add(curve);
    view->EraseObjects(curveOnly);
    CDrawObjectPtrArray still;
    for (int i = 0; i < int(m_sections.GetSize()); ++i)
      if (i != m_edited[0] && i != m_edited[1])
        still.Add(m_sections.GetAt(i));
    view->DrawObjects(still);
  }
  return true;
}

void CBezierEditCommand::CommitCurve(const CFPoint& point) {
  BuildPreview(point);
  if (m_preview.GetSize() < 2)
    return;
  if (!m_curveMode) {
    for (CDrawObject* picked : m_picked)
      picked->SetHighlighted(false);
    DrawingTransaction change = BeginChange(kUndoChange);
    change.Erase(m_picked);
    for (int i = 0; i < 2; ++i) {
      std::unique_ptr<CDrawObject> edited = m_preview.GetAt(i)->Clone();
      edited->SetHighlighted(false);
      change.Add(std::move(edited));
    }
    change.Commit();
    m_picked.RemoveAll();
    m_preview.DeleteAll();
    return;
  }
  // The curve rebuilt from its sections, the two edited ones in their places.
  const CDrawObject* edited[2] = {m_preview.GetAt(0), m_preview.GetAt(1)};
  std::unique_ptr<CDrawObject> rebuilt = m_curve->Clone();
  auto* curve = static_cast<CComplexCurve*>(rebuilt.get());
  curve->ClearVertices();
  for (int i = 0; i < int(m_sections.GetSize()); ++i) {
    const CDrawObject* section = i == m_edited[0] ? edited[0] : i == m_edited[1] ? edited[1] : m_sections.GetAt(i);
    curve->AddVertex(section->Vertex(0));
    curve->SetVertexFromBezier(i, *section);
  }
  curve->AddVertex(m_sections.GetAt(m_sections.GetSize() - 1)->EndPoint());
  curve->InvalidateExtents();
  DrawingTransaction change = BeginChange(kUndoChange);
  change.Modify(m_curve, std::move(rebuilt));
  change.Commit();
  m_curve = nullptr;
  m_sections.DeleteAll();
  m_preview.DeleteAll();
}

void CBezierEditCommand::ShowPicked() {
  CDrawObjectPtrArray live;
  for (CDrawObject* object : m_picked)
    if (IsLiveObject(object))
      live.Add(object);
  UnhighlightObjects(live);
  RedrawObjects(live, false);
  m_picked.RemoveAll();
}

void CBezierEditCommand::OnCancel() {
  ErasePreview();
  ShowPicked();
  if (m_curve && !m_sections.IsEmpty()) {
    // The stand-in sections go; the curve is drawn again.
    if (CommandView* view = GetCommandView()) {
      view->EraseObjects(Borrowed(m_sections));
      CDrawObjectPtrArray curveOnly;
      curveOnly.Add(m_curve);
      view->RedrawObjects(curveOnly);
    }
  }
  m_sections.DeleteAll();
  m_curve = nullptr;
  CCommand::OnCancel();
}

namespace {

constexpr CommandRow kBezierEditCommandsRows[] = {
    {"BE", CommandIds::kBE, RUNTIME_CLASS(CBezierEditCommand), "Bezier Edit", "Edit", 3},
    {"UE", CommandIds::kCurveEdit, RUNTIME_CLASS(CCurveEditCommand), "Curve Edit", "Edit", 4},
};

}  // namespace

COMMAND_FAMILY(BezierEditCommands, CommandSet::kMain, kBezierEditCommandsRows)
