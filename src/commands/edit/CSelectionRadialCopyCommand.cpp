// The radial copy: origin, degrees to span, number of total copies.
#include "commands/edit/CSelectionRadialCopyCommand.h"

#include "app/DrawingDocument.h"
#include "app/DrawingTransaction.h"
#include "commands/CSelectionSet.h"
#include "config/AngleTexts.h"
#include "config/Warnings.h"
#include "entities/CDrawObject.h"
#include "entities/CLayerTable.h"
#include "geometry/ScalarMath.h"
#include "commands/CMacroProcessor.h"
#include "platform/WaitCursor.h"

// Copies the selection in a ring or an arc about an origin. A point sets the origin, then the span
// is typed or kept with a click, and the typed total triggers MakeCopies directly from
// OnTextInput. m_span and m_totalCopies are shared by OnTextInput, MakeCopies and BuildRotation,
// and the total has to be adjusted for a partial span before the copies are made.
IMPLEMENT_SERIAL(CSelectionRadialCopyCommand, CCommand, 1, ClassCategory::plain);

namespace {

constexpr char16_t kRadialEscapeChar = 27;
constexpr double kFullTurnDegrees = 360.0;

}  // namespace

bool CSelectionRadialCopyCommand::Start() {
  if (DrawingDocument* document = GetDocument()) {
    const CLayerTable& layers = document->GetLayerTable();
    const unsigned id = GetCommandId();
    // Objects that are hidden, or whose layer is locked or protected for this command, are left
    // out. If that leaves none, or there is no document, the warning appears and Start returns
    // true.
    CSelectionSet::Collect(document->GetCurrentObjectArray(), m_selection, [&](CDrawObject& object) {
      const int layer = object.GetLayer();
      return layers.IsObjectDisplayed(object) && !layers.IsLockedFor(layer, id) &&
             !layers.IsProtectedFor(layer, id);
    });
  }
  if (!m_selection.IsEmpty())
    return false;
  ShowNotFoundWarning(QStringLiteral("No Objects are Selected"));
  return true;
}

QString CSelectionRadialCopyCommand::GetTitle() const {
  return QStringLiteral("Radial Copy");
}

QString CSelectionRadialCopyCommand::GetPrompt() const {
  switch (m_step) {
    case 0:
      return QStringLiteral("Select origin point> ") + GetInputText();
    case 1:
      return QStringLiteral("Enter degrees to span (%1) > %2")
          .arg(AngleToText(m_span, false), GetInputText());
    case 2:
      return QStringLiteral("Enter number of total copies (1-99) > %1").arg(GetInputText());
    default:
      return QStringLiteral(" ");
  }
}

CCommandResult CSelectionRadialCopyCommand::OnPointInput(const CFPoint& point) {
  // A point at the span step keeps the span shown; one at the count step has
  // no use and leaves the count to be typed.
  if (m_step == 0) {
    m_origin = point;
    SetAnglePickAllowed(true);
    NextStep();
  } else if (m_step == 1) {
    SetAnglePickAllowed(false);
    NextStep();
  }
  return {};
}

bool CSelectionRadialCopyCommand::OnTextInput(const QString& text) {
  if (!text.isEmpty() && text.at(0) == QChar(kRadialEscapeChar))
    return false;  // the processor cancels
  if (m_step == 0)
    return CCommand::OnTextInput(text);
  QString typed = text;
  BeginTextInput(typed);
  if (m_step == 1) {
    if (GetAngleInput(typed, m_span) != 0) {
      SetAnglePickAllowed(false);
      NextStep();
      ResetPromptCaret(true);
    }
    return true;
  }
  // The input overwrites m_totalCopies, so the old value is kept and put back when the new one is
  // below 1.
  const int total = m_totalCopies;
  if (m_step != 2 || GetIntInput(typed, m_totalCopies) == 0)
    return true;
  if (m_totalCopies < 1) {
    m_totalCopies = total;
    RefuseNotPositive(typed);
    return true;
  }
  // The macro processor gets the total as typed, so this comes before the decrement.
  GetMacroProcessor().SetValueInt(m_totalCopies);
  // Short of a full turn the selection is the first of the total.
  if (m_span != kFullTurnDegrees)
    --m_totalCopies;
  if (!m_selection.IsEmpty()) {
    const WaitCursor wait;
    MakeCopies();
  }
  NextStep();
  EndAfterInput(typed, 1);
  return true;
}

// Moves the origin to zero, turns, and moves back, so the origin stays fixed. The index + 1 keeps
// copy 0 off the selection itself.
void CSelectionRadialCopyCommand::BuildRotation(int index) {
  m_transform.SetIdentity();
  m_transform.TranslateXY(-m_origin.x, -m_origin.y);
  m_transform.Rotate(DegToRad(m_span / m_totalCopies * (index + 1)));
  m_transform.Translate(m_origin);
}

// For a total of 4, a span of 360 makes 3 copies at 90, 180 and 270 degrees. A span of 90 arrives
// here with the total already cut to 3 and makes copies at 30, 60 and 90. A typed total of 1 makes
// none, so BuildRotation never divides by the 0 that a partial span then leaves.
void CSelectionRadialCopyCommand::MakeCopies() {
  const int copies = m_span == kFullTurnDegrees ? m_totalCopies - 1 : m_totalCopies;
  DrawingTransaction change = BeginChange(kUndoAdd);
  for (int i = 0; i < copies; ++i) {
    BuildRotation(i);
    for (const CDrawObject* object : m_selection.Objects()) {
      // Each copy starts from the untouched original, so rounding does not build up from one copy
      // to the next.
      std::unique_ptr<CDrawObject> copy = object->Duplicate();
      copy->Transform(m_transform);
      change.Add(std::move(copy));
    }
  }
  change.Commit();
  SetMacroEntityList(change.GetAdded());
}

void CSelectionRadialCopyCommand::OnCancel() {
  UnhighlightObjects(m_selection);
  CCommand::OnCancel();
}

void CSelectionRadialCopyCommand::OnFinish() {
  UnhighlightObjects(m_selection);
  CCommand::OnFinish();
}
