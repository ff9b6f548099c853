// The picking form of copy: all copies are added in one undo level.
#include "commands/edit/CObjectCopyCommand.h"

#include "app/DrawingTransaction.h"
#include "commands/ObjectPick.h"
#include "config/Warnings.h"
#include "entities/CDrawObject.h"
#include "geometry/CFTransform.h"

// Clicks supply the object, the starting point and the offset point, and the last step takes the
// number of copies. The preview and OnFinish both place copies through ObjectCopyTranslation, so
// they land where they were shown. Nothing is added to the drawing before OnFinish.
IMPLEMENT_SERIAL(CObjectCopyCommand, CCommand, 1, ClassCategory::plain);

namespace {

// Copy number times lies that many offsets from the original: with times = 3, from (1,1) and to
// (3,2), the move is (6,3).
CFTransform ObjectCopyTranslation(int times, const CFPoint& from, const CFPoint& to) {
  CFTransform t;
  t.SetIdentity();
  t.TranslateXY(times * (to.x - from.x), times * (to.y - from.y));
  return t;
}

}  // namespace

QString CObjectCopyCommand::GetTitle() const {
  return QStringLiteral("Object Copy");
}

QString CObjectCopyCommand::GetPrompt() const {
  static const char* const kPrompts[] = {"Select object to copy> ", "Select starting point> ",
                                         "Select offset point> ", "Enter number of copies (1-99) > "};
  return QString::fromLatin1(kPrompts[m_step < 3 ? m_step : 3]) + GetInputText();
}

CCommandResult CObjectCopyCommand::OnPointInput(const CFPoint& point) {
  if (m_step == 0) {
    CDrawObject* object = PickEditObjectAt(*this, point);
    if (!object) {
      ShowObjectNotFoundWarning();
      return {};
    }
    m_picked = object;
    HighlightObject(object);
    m_origin = m_current = point;
    NextStep();
    return {};
  }
  if (m_step == 1) {
    m_origin = m_current = point;
    NextStep();
    return {};
  }
  if (m_step == 2) {
    // The band has to go before m_current changes, since erasing redraws it from the current
    // points.
    EraseRubberBand();
    m_current = point;
    NextStep();
    return {};
  }
  // A click at the number of copies ends with the current number.
  EndAfterInput(QString(), 1);
  return {};
}

bool CObjectCopyCommand::OnTextInput(const QString& input) {
  if (m_step != 3)
    return CCommand::OnTextInput(input);
  QString text = input;
  const int hasText = BeginTextInput(text);
  if (IsEscapeTyped()) {
    CancelIfEscape(true);
    return true;
  }
  // Empty input skips the parsing and keeps the current number; a refused number leaves the
  // command at this step.
  if (hasText != 0 && !GetIntInput(text, m_copies, 1)) {
    EndTextInput(text, 0);
    return true;
  }
  EndAfterInput(text, 1);
  return true;
}

// Drawn in XOR, so a second call with the same points and count removes what the first one drew.
void CObjectCopyCommand::DrawPreview() {
  DrawRubberLine(m_origin, m_current);
  for (int i = 1; i <= m_copies; ++i)
    XorDrawObjects(CDrawObjectPtrArray(m_picked), ObjectCopyTranslation(i, m_origin, m_current));
  m_previewShown = true;
}

void CObjectCopyCommand::OnMouseMove(unsigned /*flags*/, const CFPoint& point) {
  if (m_step != 2 || !m_picked)
    return;
  EraseRubberBand();
  m_current = point;
  DrawPreview();
}

void CObjectCopyCommand::EraseRubberBand() {
  if (!m_previewShown)
    return;
  DrawPreview();
  // DrawPreview sets the flag even when it is erasing, so it is cleared afterwards.
  m_previewShown = false;
}

void CObjectCopyCommand::OnCancel() {
  EraseRubberBand();
  if (m_picked && m_picked->IsHighlighted())
    UnhighlightObject(m_picked);
  CCommand::OnCancel();
}

void CObjectCopyCommand::OnFinish() {
  EraseRubberBand();
  // Below step 3 the offset is not settled, and finishing then adds no copies.
  if (m_picked && m_step >= 3) {
    if (m_picked->IsHighlighted())
      UnhighlightObject(m_picked);
    DrawingTransaction change = BeginChange(kUndoAdd);
    // Counting starts at 1 because a multiple of 0 would put a copy on top of the original.
    for (int i = 1; i <= m_copies; ++i) {
      std::unique_ptr<CDrawObject> copy = m_picked->Clone();
      copy->MarkErased(kEraseLive);
      copy->SetHighlighted(false);
      copy->Transform(ObjectCopyTranslation(i, m_origin, m_current));
      change.Add(std::move(copy));
    }
    change.Commit();
    SetMacroEntityList(change.GetAdded());
  }
  CCommand::OnFinish();
}
