// The re-scale: two reference points and the distance they should have.
#include "commands/CSelectionRescaleCommand.h"

#include "app/DrawingDocument.h"
#include "commands/CSelectionSet.h"
#include "commands/TransformedCopies.h"
#include "config/LengthUnits.h"
#include "config/ValueText.h"
#include "entities/CDrawObject.h"

#include <cmath>

IMPLEMENT_SERIAL(CSelectionRescaleCommand, CCommand, 1, ClassCategory::plain);

void CSelectionRescaleCommand::OnCancel() {
  // At step 0 the selection still exists only as highlight marks in the layout, so it is gathered
  // from there. Later steps hold it in m_selection, which OnFinish unhighlights when nothing is
  // scaled.
  if (m_step == 0) {
    if (DrawingDocument* document = GetDocument()) {
      CDrawObjectPtrArray highlighted;
      CSelectionSet::Collect(document->GetCurrentObjectArray(), highlighted);
      UnhighlightObjects(highlighted);
    }
  }
  EraseRubberBand();
  CCommand::OnCancel();
}

void CSelectionRescaleCommand::OnFinish() {
  EraseRubberBand();
  // m_ready is set only once a distance has been read, so a command ended earlier falls to the
  // other branch. It is cleared before the commit so that a second finish cannot scale again.
  if (m_ready && !IsCancelled() && !m_selection.IsEmpty()) {
    m_ready = false;
    BuildTransform();
    const CFTransform transform = m_transform;
    CommitTransformedCopies(*this, m_selection, true, [&transform](const CDrawObject& object) {
      return CopyTransformed(object, transform);
    });
    ShowPromptMessage(QString::asprintf("Objects scaled by [%1.2lf]", m_factor));
  } else {
    UnhighlightObjects(m_selection);
  }
  CCommand::OnFinish();
}

QString CSelectionRescaleCommand::GetTitle() const {
  return QStringLiteral("Re-Scale");
}

// Measured in x and y only. Until the second point is picked both points are equal and the answer
// is 0.
double CSelectionRescaleCommand::ReferenceDistance() const {
  return std::hypot(m_cursor.x - m_first.x, m_cursor.y - m_first.y);
}

QString CSelectionRescaleCommand::GetPrompt() const {
  switch (m_step) {
    case 0:
      return QStringLiteral("Enter 1st Reference point> ") + GetInputText();
    case 1:
      return QStringLiteral("Enter 2nd Reference point> ") + GetInputText();
    case 2:
      return QStringLiteral("Enter Actual Distance (%1) > %2")
          .arg(DistanceToText(ReferenceDistance(), true), GetInputText());
    default:
      return {};
  }
}

CCommandResult CSelectionRescaleCommand::OnPointInput(const CFPoint& point) {
  if (m_step == 0) {
    m_first = m_cursor = point;
    // A selection handed over by SetSelection comes first; otherwise the highlighted objects are
    // taken, and with none the command is done.
    if (m_selection.IsEmpty() && !TakeHighlightedSelection(*this, m_selection))
      return CCommandResult(CCommandResult::kDone);
    NextStep();
    return {};
  }
  if (m_step == 1) {
    EraseRubberBand();
    m_cursor = point;
    SetDistancePickAllowed(true);
    NextStep();
    return {};
  }
  return CCommand::OnPointInput(point);
}

void CSelectionRescaleCommand::OnMouseMove(unsigned /*flags*/, const CFPoint& point) {
  if (m_step != 1)
    return;
  EraseRubberBand();
  DrawRubberLine(m_first, point);
}

// Erasing means drawing the same line once more, so it has to come before a new line is drawn or
// an end point changes.
void CSelectionRescaleCommand::EraseRubberBand() {
  CFPoint a;
  CFPoint b;
  if (GetRubberLine(a, b))
    DrawRubberLine(a, b);
}

bool CSelectionRescaleCommand::OnTextInput(const QString& text) {
  if (m_step != 2)
    return CCommand::OnTextInput(text);
  QString typed = text;
  BeginTextInput(typed);
  if (IsEscapeTyped())
    return false;
  if (GetDistanceInput(typed, m_actual)) {
    SetMacroLastValue(m_actual);
    double measured = ReferenceDistance();
    // Coincident reference points leave the size as it is.
    if (measured <= 0.0)
      measured = m_actual;
    // Points 4 apart with 10 typed give 10 / 4 = 2.5. Factor and flag are set before EndCommand
    // because OnFinish works from them.
    m_factor = m_actual / measured;
    m_ready = true;
    EndCommand();
  }
  EndTextInput(typed, 1);
  return true;
}

// Moves the first reference point to the origin, scales there and moves back, so that point stays
// put. With first point (2,3) and factor 2.5, (6,3) becomes (4,0), then (10,0), then (12,3).
void CSelectionRescaleCommand::BuildTransform() {
  m_transform.SetIdentity();
  m_transform.TranslateXY(-m_first.x, -m_first.y);
  m_transform.Scale(m_factor, m_factor);
  m_transform.Translate(m_first);
}
