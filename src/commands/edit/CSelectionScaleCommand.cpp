// The selection scale: origin, then a dynamic point or typed X and Y factors.
#include "commands/edit/CSelectionScaleCommand.h"

#include "app/DrawingDocument.h"
#include "entities/CDrawObject.h"
#include "commands/CMacroProcessor.h"

#include <algorithm>
#include <cmath>

// Scales the selection about an origin, either evenly by cursor distance or by typed X and Y
// factors. Both ways end in m_appliedX and m_appliedY, from which BuildTransform makes the matrix
// for preview and commit alike. A dynamic pick or the typed Y factor raises m_ready, and OnFinish
// applies the scale only then. As the originals are ghosted once the origin is set, leaving
// without a commit redraws them.
IMPLEMENT_SERIAL(CSelectionScaleCommand, CCommand, 1, ClassCategory::plain);

namespace {

// Cursor distances and factors up to this give no dynamic factor.
constexpr double kDynamicScaleFloor = 1e-6;
// No preview image below this factor.
constexpr double kSmallestPreviewScale = 0.01;
// Factors whose sizes differ by this much scale unevenly (circles may become ellipses).
constexpr double kUnevenScaleDifference = 0.001;

}  // namespace

// Without a selection the command is given up only outside a macro; OnFinish tests again for an
// empty selection.
bool CSelectionScaleCommand::Start() {
  return !GetSelectedObjects(m_selection, true) && !GetMacroProcessor().IsActive();
}

void CSelectionScaleCommand::OnCancel() {
  EraseRubberBand();
  if (m_ghosted)
    RedrawObjects(m_selection, false);
  UnhighlightObjects(m_selection);
  CCommand::OnCancel();
}

void CSelectionScaleCommand::OnFinish() {
  EraseRubberBand();
  if (m_ready && !m_applied && !IsCancelled() && !m_selection.IsEmpty())
    ApplyScale();
  // A commit replaces the originals, so only an unapplied selection is redrawn and unhighlighted.
  if (!m_applied) {
    if (m_ghosted)
      RedrawObjects(m_selection, false);
    UnhighlightObjects(m_selection);
  }
  CCommand::OnFinish();
}

QString CSelectionScaleCommand::GetTitle() const {
  return QStringLiteral("Scale");
}

QString CSelectionScaleCommand::GetPrompt() const {
  switch (m_step) {
    case 0:
      return QStringLiteral("Select origin point> ") + GetInputText();
    case 1:
      return QStringLiteral("Select dynamic scale point or Enter X Scale> ") + GetInputText();
    case 2:
      // The bracketed number is the X factor, which Enter takes over for Y.
      return QString::asprintf("Enter Y Scale (%1.2f)> ", m_typedX) + GetInputText();
    default:
      return QStringLiteral(" ");
  }
}

CCommandResult CSelectionScaleCommand::OnPointInput(const CFPoint& point) {
  if (m_step == 0) {
    m_origin = m_cursor = point;
    const CFRect extents = DrawingDocument::GetObjectsExtents(m_selection);
    // The larger side is the length that stands for factor 1 in the dynamic scale.
    m_referenceSize = std::max(extents.Width(), extents.Height());
    GhostObjects(*this, m_selection);
    m_ghosted = true;
    NextStep();
    // OnMouseMove does nothing outside step 1, so the replay has to follow NextStep for the
    // preview to appear at once.
    ReplayMouseMove();
    return {};
  }
  if (m_step != 1)
    return {};
  m_cursor = point;
  UpdateDynamicScale();
  m_ready = true;
  return CCommandResult(CCommandResult::kDone);
}

// For a selection of 40 by 20, a cursor 60 from the origin gives 60 / 40 = 1.5 on both axes. A
// cursor on the origin, or a selection without size, leaves the previous factors in place.
void CSelectionScaleCommand::UpdateDynamicScale() {
  const double distance = std::hypot(m_cursor.x - m_origin.x, m_cursor.y - m_origin.y);
  if (distance <= kDynamicScaleFloor || m_referenceSize <= 0.0)
    return;
  const double factor = distance / m_referenceSize;
  if (factor > kDynamicScaleFloor)
    m_appliedX = m_appliedY = factor;
}

void CSelectionScaleCommand::OnMouseMove(unsigned /*flags*/, const CFPoint& point) {
  if (m_step != 1)
    return;
  EraseRubberBand();
  m_cursor = point;
  DrawRubberLine(m_origin, m_cursor);
  UpdateDynamicScale();
  BuildTransform();
  // Testing X alone is enough here, since the dynamic scale sets both factors alike.
  if (m_appliedX > kSmallestPreviewScale)
    m_preview.Show(*this, m_selection, m_transform);
}

void CSelectionScaleCommand::EraseRubberBand() {
  CFPoint a;
  CFPoint b;
  if (GetRubberLine(a, b))
    DrawRubberLine(a, b);
  m_preview.Erase(*this, m_selection);
}

bool CSelectionScaleCommand::OnTextInput(const QString& text) {
  if (m_step == 0)
    return CCommand::OnTextInput(text);
  QString typed = text;
  BeginTextInput(typed);
  if (IsEscapeTyped())
    return false;
  if (m_step == 1) {
    // Enter keeps the X factor typed before (1 at first).
    if (typed.isEmpty() || GetNonZeroInput(typed, m_typedX)) {
      // Mouse moves are ignored from step 2 on, so the dynamic preview has to be taken off now or
      // it would stay on screen.
      EraseRubberBand();
      m_appliedX = m_typedX;
      NextStep();
    }
  } else if (m_step == 2) {
    // X typed as 2 and then Enter gives 2 by 2; typing 3 instead gives 2 by 3. Input that is not
    // accepted leaves the command at this step.
    if (typed.isEmpty())
      m_typedY = m_typedX;
    if (typed.isEmpty() || GetNonZeroInput(typed, m_typedY)) {
      m_appliedX = m_typedX;
      m_appliedY = m_typedY;
      m_ready = true;
      NextStep();
      EndCommand();
    }
  }
  EndTextInput(typed, 1);
  return true;
}

// Scaling happens with the origin moved to zero, so the origin is the point that stays in place.
void CSelectionScaleCommand::BuildTransform() {
  m_transform.SetIdentity();
  m_transform.TranslateXY(-m_origin.x, -m_origin.y);
  m_transform.Scale(m_appliedX, m_appliedY);
  m_transform.Translate(m_origin);
}

void CSelectionScaleCommand::ApplyScale() {
  EraseRubberBand();
  BuildTransform();
  const CFTransform transform = m_transform;
  // Circles and arcs become ellipses under an uneven scale where the settings ask for it.
  const bool uneven = std::fabs(std::fabs(m_appliedX) - std::fabs(m_appliedY)) >= kUnevenScaleDifference;
  CommitTransformedCopies(*this, m_selection, true, [&transform, uneven](const CDrawObject& object) {
    return uneven ? object.CloneTransformed(transform) : CopyTransformed(object, transform);
  });
  // Tells OnFinish that the originals are replaced and must not be redrawn, and keeps a second
  // finish from scaling again.
  m_applied = true;
}
