// Arc to bezier and bezier to arc commands, and their rows.
#include "commands/edit/ArcBezierCommands.h"

#include "app/DrawingTransaction.h"
#include "commands/CommandRows.h"
#include "commands/CommandView.h"
#include "commands/edit/ArcBezierDialogs.h"
#include "commands/ObjectPick.h"
#include "config/Settings.h"
#include "config/ValueText.h"
#include "config/Warnings.h"
#include "config/ui/MessageBoxRoutine.h"
#include "entities/CArc.h"
#include "entities/CBezier.h"
#include "entities/CLine.h"
#include "entities/CParabola.h"
#include "geometry/ArcBezierConversion.h"
#include "geometry/CFRect.h"
#include "platform/ColorRef.h"
#include "platform/MessageBoxService.h"
#include "platform/RuntimeClass.h"
#include "util/CommandIds.h"
#include "util/EntityTypeCodes.h"

#include <cmath>
#include <span>

// Replaces arcs by Bezier curves or parabolas, and such curves by arcs and lines, after showing
// the result and asking. "AB" gathers its objects from a pick or a window, while the two selection
// commands do their whole work inside Start. Either way a convert method fills m_preview with the
// new objects and m_originals with those they replace, and AcceptConversion swaps them in one
// change or drops the preview. OnViewPaint draws m_preview again if the view repaints while the
// question is open.
IMPLEMENT_SERIAL(CArcBezierCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CSelectionArcBezierCommand, CArcBezierCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CSelectionBezierArcCommand, CCommand, 1, ClassCategory::plain);

namespace {

constexpr COLORREF kPreviewColor = RGB(0, 0, 255);

// Gives a list of bare pointers for the drawing calls; the array keeps ownership and must outlive
// the list.
CDrawObjectPtrArray Borrowed(const CDrawObjectArray& objects) {
  CDrawObjectPtrArray list;
  for (const std::unique_ptr<CDrawObject>& object : objects)
    list.Add(object.get());
  return list;
}

// The curves of one arc, with its properties; none when the arc cannot be converted.
void AppendCurvesOfArc(const CArc& arc, BezierKind kind, CDrawObjectArray& out) {
  if (arc.GetVertexCount() < 3)
    return;
  // The arc's vertices are its start, a point on it and its end, in that order.
  const ArcThreePoints points{arc.Vertex(0), arc.Vertex(1), arc.Vertex(2)};
  const std::vector<CFPoint> controls = ArcToCurves(kind, points);
  const std::size_t n = std::size_t(ControlPointCount(kind));
  // Curves do not share control points: each takes its own n, 4 for a cubic and 3 for a parabola,
  // so 8 cubic points give curves at 0 and 4. An empty result adds nothing, which ConvertArcs
  // notices by the unchanged count.
  for (std::size_t i = 0; i + n <= controls.size(); i += n) {
    if (kind == BezierKind::kCubic)
      out.Add(std::make_unique<CBezier>(controls[i], controls[i + 1], controls[i + 2], controls[i + 3], arc.GetLayer(),
                                        arc.GetColor(), arc.GetWidth(), arc.GetLineType()));
    else
      out.Add(std::make_unique<CParabola>(controls[i], controls[i + 1], controls[i + 2], arc.GetLayer(),
                                          arc.GetColor(), arc.GetWidth(), arc.GetLineType()));
  }
}

// The cross product is the chord length times the middle point's distance from the chord, so the
// test asks whether that distance is within 1e-12 of the chord length and works at any scale. From
// (0,0) to (10,0), a middle of (5,1) gives 10 against 1e-10, an arc; (5,0) gives 0, a line.
// Coinciding ends give 0 on both sides and count as straight.
bool IsStraightStretch(const ArcThreePoints& arc) {
  const double cx = arc.end.x - arc.start.x;
  const double cy = arc.end.y - arc.start.y;
  const double cross = (arc.middle.x - arc.start.x) * cy - (arc.middle.y - arc.start.y) * cx;
  return std::abs(cross) <= 1e-12 * (cx * cx + cy * cy);
}

// The selection is unhighlighted; what the conversion replaced is gone and
// is not painted over again (that would wipe its replacement).
void LetSelectionGo(CCommand& command, const CDrawObjectPtrArray& selection) {
  // Objects the conversion erased are still written to here, so the committed change must keep
  // them in memory.
  CDrawObjectPtrArray live;
  for (CDrawObject* object : selection) {
    if (CCommand::IsLiveObject(object))
      live.Add(object);
    else
      object->SetHighlighted(false);
  }
  command.UnhighlightObjects(live);
  command.RedrawObjects(live, false);
}

}  // namespace

// Until the answer is yes, only the screen changes: the originals are painted out and the preview
// painted in. Without a view the question is still asked. The originals list is emptied in the end
// whatever the answer, but its objects are not deleted here.
void AcceptConversion(CCommand& command, CDrawObjectPtrArray& originals, CDrawObjectArray& preview) {
  CommandView* view = command.GetCommandView();
  if (view) {
    view->EraseObjects(originals);
    view->DrawObjectsInColor(Borrowed(preview), kPreviewColor);
  }
  const bool accepted = ShowMessageBox(QStringLiteral("Accept?"), MB_YESNO | MB_ICONQUESTION) == IDYES;
  // The preview color goes from the screen before either outcome, so neither the new objects nor
  // the restored originals are drawn over it.
  if (view)
    view->EraseObjects(Borrowed(preview));
  if (accepted && !originals.IsEmpty() && !preview.IsEmpty()) {
    // Undo brings them back as they were before the selection, not highlighted.
    for (CDrawObject* original : originals)
      original->SetHighlighted(false);
    // Erasing and adding share one change, so a single undo takes back the whole conversion.
    DrawingTransaction change = command.BeginChange(kUndoChange);
    change.Erase(originals);
    change.Add(preview);
    change.Commit();
  } else {
    // A refusal destroys the new objects and paints the originals again, which had been wiped from
    // the screen but never from the drawing.
    preview.DeleteAll();
    command.RedrawObjects(originals, false);
  }
  originals.RemoveAll();
}

// ---- "AB"

bool CArcBezierCommand::Start() {
  CArcBezierDialog dialog(false);
  const int result = dialog.exec();
  // Any other dialog result, such as a cancel, leaves m_mode untouched and ends here without
  // asking for points.
  if (result != kObjectMode && result != kWindowMode)
    return true;
  m_mode = result;
  return false;
}

QString CArcBezierCommand::GetTitle() const {
  if (m_mode == kObjectMode)
    return QStringLiteral("(Object Arcs to Bezier) Select Bezier> ");
  if (m_step == 0)
    return QStringLiteral("(Window Arcs to Beziers) Select first corner of window> ");
  return QStringLiteral("(Window Arcs to Beziers) Select opposite corner of window> ");
}

// Object mode is over after one point, hit or miss. Window mode needs two, told apart by m_step;
// the second corner ends the command even when the window is empty.
CCommandResult CArcBezierCommand::OnPointInput(const CFPoint& point) {
  if (m_mode == kObjectMode) {
    CDrawObject* object = PickObjectAt(*this, point, {});
    if (!object) {
      BeepUnlessExpert(0);
      return CCommandResult(CCommandResult::kDone);
    }
    CDrawObjectPtrArray list;
    list.Add(object);
    ConvertArcs(list);
    return CCommandResult(CCommandResult::kDone);
  }
  if (m_step == 0) {
    // Both corners start out equal, so the first mouse move has a drawn rectangle to erase.
    m_firstCorner = m_secondCorner = point;
    DrawRubberRect(m_firstCorner, m_secondCorner);
    m_rectDrawn = true;
    NextStep();
    return {};
  }
  EraseRubberBand();
  // With a first corner at x = 10, a second at x = 2 also takes objects the window merely crosses;
  // one at x = 15 does not. Without a view the list stays empty and the warning appears.
  CDrawObjectPtrArray objects;
  // Drawn leftwards the window takes what it crosses too.
  if (CommandView* view = GetCommandView())
    view->SelectInRect(CFRect(m_firstCorner, point), point.x < m_firstCorner.x, objects);
  if (objects.IsEmpty())
    ShowNotFoundWarning(QStringLiteral("No Objects are Selected"));
  else
    ConvertArcs(objects);
  return CCommandResult(CCommandResult::kDone);
}

// Moves matter only between the two corners. The old rectangle is erased while m_secondCorner
// still holds the corner it was drawn with.
void CArcBezierCommand::OnMouseMove(unsigned /*flags*/, const CFPoint& point) {
  if (m_mode != kWindowMode || m_step != 1)
    return;
  EraseRubberBand();
  m_secondCorner = point;
  DrawRubberRect(m_firstCorner, m_secondCorner);
  m_rectDrawn = true;
}

// Erasing is drawing the same rectangle again, so without the flag a call with none on screen
// would leave one there.
void CArcBezierCommand::EraseRubberBand() {
  if (!m_rectDrawn)
    return;
  DrawRubberRect(m_firstCorner, m_secondCorner);
  m_rectDrawn = false;
}

void CArcBezierCommand::OnCancel() {
  EraseRubberBand();
  CCommand::OnCancel();
}

void CArcBezierCommand::OnViewPaint(CWorldDC& dc) {
  CCommand::OnViewPaint(dc);
  if (CommandView* view = GetCommandView(); view && !m_preview.IsEmpty())
    view->DrawObjectsInColor(Borrowed(m_preview), kPreviewColor);
}

// Takes any mix of objects and skips those that are not arcs or no longer live. A setting of 1
// gives cubic curves, every other value quadratic ones.
void CArcBezierCommand::ConvertArcs(const CDrawObjectPtrArray& objects) {
  m_preview.DeleteAll();
  m_originals.RemoveAll();
  const BezierKind kind =
      GetSettingValues()->ArcBezierConversionValue == 1 ? BezierKind::kCubic : BezierKind::kQuadratic;
  for (CDrawObject* object : objects) {
    const auto* arc = dynamic_cast<const CArc*>(object);
    if (!arc || !IsLiveObject(object))
      continue;
    // An arc that yields no curve is not listed as an original, so accepting the others does not
    // erase it without a replacement.
    const qsizetype before = m_preview.GetSize();
    AppendCurvesOfArc(*arc, kind, m_preview);
    if (m_preview.GetSize() > before)
      m_originals.Add(object);
  }
  AcceptConversion(*this, m_originals, m_preview);
}

// ---- ".X9"

bool CSelectionArcBezierCommand::Start() {
  CDrawObjectPtrArray selection;
  if (!GetSelectedObjects(selection))
    return true;
  // Only the window-mode result converts; after any other the selection is still let go below.
  CArcBezierDialog dialog(true);
  if (dialog.exec() == kWindowMode)
    ConvertArcs(selection);
  LetSelectionGo(*this, selection);
  return true;
}

// ---- ".X8"

bool CSelectionBezierArcCommand::Start() {
  // An empty-handed selection ends the command before the dialog opens. The tolerance typed in the
  // dialog goes to the conversion unchanged.
  CDrawObjectPtrArray selection;
  if (!GetSelectedObjects(selection))
    return true;
  CBezierArcDialog dialog(true);
  if (dialog.exec() == CArcBezierCommand::kWindowMode)
    ConvertCurves(selection, dialog.m_tolerance);
  LetSelectionGo(*this, selection);
  return true;
}

void CSelectionBezierArcCommand::OnViewPaint(CWorldDC& dc) {
  CCommand::OnViewPaint(dc);
  if (CommandView* view = GetCommandView(); view && !m_preview.IsEmpty())
    view->DrawObjectsInColor(Borrowed(m_preview), kPreviewColor);
}

// The reverse of ConvertArcs: one curve may become several arcs and lines, each taking the curve's
// layer, color, width and linetype.
void CSelectionBezierArcCommand::ConvertCurves(const CDrawObjectPtrArray& objects, double tolerance) {
  m_preview.DeleteAll();
  m_originals.RemoveAll();
  for (CDrawObject* object : objects) {
    const int type = object->GetTypeCode();
    // The expected vertex count doubles as the type test: 4 for a Bezier, 3 for a parabola, 0 for
    // anything else, which is skipped. A curve with another count than its type needs is skipped
    // too.
    const int count = type == EntityType::kBezier ? 4 : type == EntityType::kParabola ? 3 : 0;
    if (count == 0 || object->GetVertexCount() != count || !IsLiveObject(object))
      continue;
    object->SetHighlighted(false);
    std::vector<CFPoint> controls;
    for (int i = 0; i < count; ++i)
      controls.push_back(object->Vertex(i));
    const std::vector<ArcThreePoints> arcs = CurveToArcs(tolerance, controls);
    for (const ArcThreePoints& arc : arcs) {
      // A straight stretch is no arc: three collinear points would make one of no length.
      if (IsStraightStretch(arc))
        m_preview.Add(std::make_unique<CLine>(arc.start, arc.end, object->GetLayer(), object->GetColor(),
                                              object->GetWidth(), object->GetLineType()));
      else
        m_preview.Add(std::make_unique<CArc>(arc.start, arc.middle, arc.end, object->GetLayer(), object->GetColor(),
                                             object->GetWidth(), object->GetLineType()));
    }
    // A curve that gave no arcs stays out of the originals and so remains in the drawing.
    if (!arcs.empty())
      m_originals.Add(object);
  }
  AcceptConversion(*this, m_originals, m_preview);
}

namespace {

// The two commands that work on a selection have bare rows, with neither description nor category.
constexpr CommandRow kArcBezierCommandsRows[] = {
    {"AB", CommandIds::kAB, RUNTIME_CLASS(CArcBezierCommand), "Arc to Bezier", "Utility", 0},
    {".X9", CommandIds::kDotX9, RUNTIME_CLASS(CSelectionArcBezierCommand)},
    {".X8", CommandIds::kDotX8, RUNTIME_CLASS(CSelectionBezierArcCommand)},
};

}  // namespace

COMMAND_FAMILY(ArcBezierCommands, CommandSet::kMain, kArcBezierCommandsRows)
