// The window of the window edits: its rubber band, its turned form and the
// objects it takes, asked of the view's selection grid.
#include "commands/edit/WindowEditBase.h"

#include "commands/CommandView.h"
#include "commands/TransformedCopies.h"
#include "config/AngleTexts.h"
#include "config/Settings.h"
#include "config/ValueText.h"
#include "config/Warnings.h"
#include "entities/CDrawObject.h"
#include "entities/CLayerTable.h"
#include "entities/DrawObjectArrayUtilities.h"
#include "geometry/LinesArcs.h"
#include "geometry/ScalarMath.h"
#include "util/CommandIds.h"
#include "util/InputState.h"

#include <cmath>
#include <numbers>

// Lets the user span a window in two steps and collects the objects it takes in m_selection.
// WindowPointInput advances the steps, TrackWindow redraws the band for the cursor, and
// FinishWindow searches by rectangle or by polygon. The turned form uses m_angle, which is derived
// from one stored angle shared by the window commands. Band and preview are erased by drawing them
// again, so the corners, mode, objects and transform they were drawn with may change only after
// the erase. ReplaceSelection and AddSelectionCopies finally commit copies of what was taken.
IMPLEMENT_SERIAL(CWindowBaseCommand, CCommand, 1, ClassCategory::plain);

namespace {

constexpr double kWindowAngleStep = 5.0 * std::numbers::pi / 180.0;
constexpr double kWindowAngleZero = 0.001;

// The window angle of the run: every window command starts from the last one used.
double& StoredWindowAngle() {
  // Static, so the angle outlives each command; callers write through the returned reference.
  static double angle = 0.0;
  return angle;
}

// Into [0, pi/2): a turned rectangle repeats every quarter turn.
double ReduceToQuarterTurn(double angle) {
  constexpr double kQuarter = std::numbers::pi / 2.0;
  // fmod keeps the sign of its argument, hence the correction below. For example, -5 degrees
  // becomes 355, and three quarter turns less leave 85.
  angle = std::fmod(angle, 2.0 * std::numbers::pi);
  if (angle < 0.0)
    angle += 2.0 * std::numbers::pi;
  while (angle >= kQuarter)
    angle -= kQuarter;
  return angle;
}

}  // namespace

void CWindowBaseCommand::ResetStoredWindowAngle() {
  StoredWindowAngle() = 0.0;
}

bool CWindowBaseCommand::Start() {
  // Always a rectangle first, at the angle the last window command left.
  m_rotated = false;
  UpdateAngle();
  return false;
}

void CWindowBaseCommand::OnCancel() {
  EraseRubberBand();
  // Puts back originals that HideSelection took off the view; it does nothing when none were
  // hidden.
  ShowSelection();
  CCommand::OnCancel();
}

void CWindowBaseCommand::EraseRubberBand() {
  EraseWindowBand();
  ErasePreview();
}

bool CWindowBaseCommand::OnChar(unsigned character) {
  // "=" matches the window to a picked line's angle; the text comes back typed.
  if (character != '=' || GetStep() >= 2)
    return false;
  // Marks the next text input as the answer to the posted command, so OnTextInput takes it as an
  // angle.
  m_likeAnglePending = true;
  PostCommand(CommandIds::kDotEqualsA);
  return true;
}

bool CWindowBaseCommand::OnTextInput(const QString& text) {
  if (m_likeAnglePending && GetStep() < 2) {
    m_likeAnglePending = false;
    bool ok = false;
    const double degrees = text.trimmed().toDouble(&ok);
    if (ok)
      SetWindowAngleDegrees(degrees);
    // The awaited text is used up even when it is not a number; the angle then stays as it was.
    return true;
  }
  return CCommand::OnTextInput(text);
}

bool CWindowBaseCommand::OnWheelModifier(const WheelInput& wheel) {
  // Once the window is finished the wheel does what it does in any command.
  if (GetStep() > 1)
    return CCommand::OnWheelModifier(wheel);
  if (!wheel.ctrl)
    return false;
  StepWindowAngle(wheel.delta);
  // The step has erased the band; the replayed move lets it be drawn at the new angle while the
  // mouse rests.
  ReplayMouseMove();
  return true;
}

void CWindowBaseCommand::StepWindowAngle(int delta) {
  // Has to precede the changes below: DrawWindow looks at m_rotated to choose between the
  // rectangle and the four lines.
  EraseWindowBand();
  double& stored = StoredWindowAngle();
  if (m_rotated) {
    // Stepping down stops at zero, which the check below turns into the upright mode: from 3
    // degrees, one step down gives 0, so the window stands upright and 5 degrees is stored for the
    // next turn.
    stored = delta <= 0 ? std::max(0.0, stored - kWindowAngleStep) : stored + kWindowAngleStep;
    stored = ReduceToQuarterTurn(stored);
    if (std::fabs(stored) < kWindowAngleZero) {
      stored = kWindowAngleStep;
      m_rotated = false;
    }
  } else {
    // The first wheel step only switches the mode on. From a stored 0, a positive delta gives 5
    // degrees and a negative one -5, reduced to 85.
    m_rotated = true;
    // A larger stored angle stays: the turned mode comes back as last used.
    if (stored <= kWindowAngleStep + kWindowAngleZero)
      stored = ReduceToQuarterTurn(delta <= 0 ? -kWindowAngleStep : kWindowAngleStep);
  }
  UpdateAngle();
}

void CWindowBaseCommand::SetWindowAngleDegrees(double degrees) {
  EraseWindowBand();
  StoredWindowAngle() = DegToRad(degrees);
  UpdateAngle();
  // Tested on the reduced angle: 100 degrees gives a window turned by 10, while 0 gives an upright
  // one.
  m_rotated = std::fabs(m_angle) >= kWindowAngleZero;
}

void CWindowBaseCommand::UpdateAngle() {
  m_angle = ReduceToQuarterTurn(StoredWindowAngle());
}

QString CWindowBaseCommand::GetWindowOptionLine() const {
  if (GetStep() >= 2)
    return {};
  QString line = QStringLiteral("[Ctrl+Wheel] to use Rotated(%1) Window (%2)")
                     .arg(AngleToText(RadToDeg(m_angle), true), OnOffBlankText(m_rotated ? 1 : 0));
  if (m_rotated)
    line += QStringLiteral("  and to Inc/Dec angle");
  return line + QStringLiteral("  / or [=] to match line angle");
}

QString CWindowBaseCommand::GetWindowPrompt() const {
  if (GetStep() == 0)
    return QStringLiteral("Select first corner of window> ") + GetInputText();
  if (GetStep() == 1)
    return QStringLiteral("Select opposite corner of window> ") + GetInputText();
  return {};
}

// ---- The window

void CWindowBaseCommand::SetFirstCorner(const CFPoint& point) {
  // All corners start on the picked point. A turned window draws nothing yet; its band first
  // appears in TrackWindow.
  m_firstCorner = m_oppositeCorner = m_diagonalCorner = point;
  if (!m_rotated) {
    DrawRubberRect(m_firstCorner, m_oppositeCorner);
    m_bandShown = true;
  }
}

void CWindowBaseCommand::TrackWindow(const CFPoint& cursor) {
  // The old band goes first, while the corners still hold the values it was drawn with.
  EraseWindowBand();
  if (m_rotated)
    ComputeRotatedCorners(cursor);
  else
    m_oppositeCorner = cursor;
  DrawWindow();
  m_bandShown = true;
}

void CWindowBaseCommand::EraseWindowBand() {
  // Past the second step the band is no longer touched, so FinishWindow has to erase it before the
  // step advances.
  if (m_bandShown && GetStep() <= 1) {
    DrawWindow();
    m_bandShown = false;
  }
}

// The base line leaves the first corner at m_angle, and the cursor's foot on it is the second
// corner. With the first corner at (0, 0), 45 degrees and the cursor at (0, 10), the foot is (5,
// 5), the diagonal corner (0, 10) and the fourth corner (-5, 5).
void CWindowBaseCommand::ComputeRotatedCorners(const CFPoint& cursor) {
  CFPoint far;
  // Twice the cursor's distance, so the foot lies no further out than the middle of the base line.
  const double reach = 2.0 * std::hypot(cursor.x - m_firstCorner.x, cursor.y - m_firstCorner.y);
  PolarPoint(far, m_firstCorner, reach, m_angle);
  CFPoint foot;
  // The cursor on the first corner gives no base line: the corners stay.
  if (reach > 0.0 && PerpendicularFoot(foot, m_firstCorner, far, cursor)) {
    m_oppositeCorner = foot;
    m_diagonalCorner = cursor;
  }
}

CFPoint CWindowBaseCommand::FourthCorner() const {
  // The diagonal corner less the base line's vector.
  return CFPoint(m_diagonalCorner.x - (m_oppositeCorner.x - m_firstCorner.x),
                 m_diagonalCorner.y - (m_oppositeCorner.y - m_firstCorner.y));
}

void CWindowBaseCommand::DrawWindow() {
  if (!m_rotated) {
    DrawRubberRect(m_firstCorner, m_oppositeCorner);
    return;
  }
  const CFPoint fourth = FourthCorner();
  DrawRubberLine(m_firstCorner, m_oppositeCorner);
  DrawRubberLine(m_oppositeCorner, m_diagonalCorner);
  DrawRubberLine(m_diagonalCorner, fourth);
  DrawRubberLine(fourth, m_firstCorner);
}

// False means that an upright window took nothing, after the warning. A turned window answers true
// even when its selection is empty, so later steps must cope with that.
bool CWindowBaseCommand::FinishWindow(const CFPoint& point, bool touching) {
  EraseWindowBand();
  m_selection.RemoveAll();
  if (m_rotated) {
    BuildPolygon(point);
    SelectInPolygon(touching);
    return true;
  }
  m_polygon.clear();
  m_oppositeCorner = point;
  m_windowRect = CFRect(m_firstCorner, m_oppositeCorner);
  if (CommandView* view = GetCommandView())
    view->SelectInRect(m_windowRect, touching, m_selection);
  ApplySelectionFilter(m_selection, false, false, GetCommandId());
  if (m_selection.IsEmpty()) {
    ShowNotFoundWarning(QStringLiteral("No Objects are Selected"));
    return false;
  }
  return true;
}

void CWindowBaseCommand::BuildPolygon(const CFPoint& point) {
  ComputeRotatedCorners(point);
  // The corners follow each other round the rectangle; in another order the sides would cross.
  m_polygon = {m_firstCorner, m_oppositeCorner, m_diagonalCorner, FourthCorner()};
}

void CWindowBaseCommand::SelectInPolygon(bool touching) {
  CDrawObjectPtrArray found;
  if (CommandView* view = GetCommandView())
    view->SelectInPolygon(m_polygon, touching, found);
  // Only what the command may edit: the polygon search leaves the layer locks to us.
  const CLayerTable* layers = GetLayerTable();
  const unsigned id = GetCommandId();
  for (CDrawObject* object : found) {
    const int layer = object->GetLayer();
    // Without a layer table no object is held back.
    if (!layers || (!layers->IsLockedFor(layer, id) && !layers->IsProtectedFor(layer, id)))
      m_selection.Add(object);
  }
}

// True means the point was used by the window, also when an empty result ended the command. False,
// from step 2 on, leaves the point to the caller.
bool CWindowBaseCommand::WindowPointInput(const CFPoint& point, bool touching) {
  if (GetStep() == 0) {
    SetFirstCorner(point);
    NextStep();
    return true;
  }
  if (GetStep() != 1)
    return false;
  if (!FinishWindow(point, touching)) {
    EndCommand();
    return true;
  }
  NextStep();
  return true;
}

// ---- Previews

void CWindowBaseCommand::HideSelection() {
  if (CommandView* view = GetCommandView(); view && !m_selection.IsEmpty())
    view->EraseObjects(m_selection);
  // Set even when there was nothing to erase; ShowSelection checks the view and the selection
  // again before it draws.
  m_selectionHidden = true;
}

void CWindowBaseCommand::ShowSelection() {
  if (!m_selectionHidden)
    return;
  m_selectionHidden = false;
  if (CommandView* view = GetCommandView(); view && !m_selection.IsEmpty())
    view->DrawObjects(m_selection);
}

void CWindowBaseCommand::ShowPreview(const CDrawObjectPtrArray& objects, const CFTransform& transform,
                                     const CFPoint& a, const CFPoint& b) {
  ErasePreview();
  DrawRubberLine(a, b);
  // Objects and transform are kept because ErasePreview has to repeat exactly this drawing.
  m_previewObjects = objects;
  m_previewTransform = transform;
  if (GetSettingValues()->ShowDragImage)
    XorDrawObjects(m_previewObjects, m_previewTransform);
  m_previewShown = true;
}

void CWindowBaseCommand::ErasePreview() {
  if (!m_previewShown)
    return;
  CFPoint a;
  CFPoint b;
  if (GetRubberLine(a, b))
    DrawRubberLine(a, b);
  if (GetSettingValues()->ShowDragImage)
    XorDrawObjects(m_previewObjects, m_previewTransform);
  m_previewShown = false;
}

// ---- The change

CDrawObjectPtrArray CWindowBaseCommand::ReplaceSelection(const MakeCopy& makeCopy) {
  return CommitCopies(makeCopy, true);
}

CDrawObjectPtrArray CWindowBaseCommand::AddSelectionCopies(const MakeCopy& makeCopy) {
  return CommitCopies(makeCopy, false);
}

CDrawObjectPtrArray CWindowBaseCommand::CommitCopies(const MakeCopy& makeCopy, bool replace) {
  // A window that took nothing opens no undo level.
  if (m_selection.IsEmpty())
    return {};
  // The replaced objects go from the drawing: nothing hidden is shown again.
  if (replace)
    m_selectionHidden = false;
  else
    ShowSelection();
  // The hidden state is settled before this call: originals that stay in the drawing are visible
  // again by now, and those being replaced are no longer marked for redrawing by a later
  // ShowSelection.
  return CommitTransformedCopies(*this, m_selection, replace, makeCopy);
}
