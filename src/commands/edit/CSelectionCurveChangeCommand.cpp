// Curve change of a selection, and its row.
#include "commands/edit/CSelectionCurveChangeCommand.h"

#include "app/DrawingTransaction.h"
#include "commands/CommandRows.h"
#include "entities/CComplexCurve.h"
#include "platform/RuntimeClass.h"
#include "util/CommandIds.h"

// Start finds the common curve type of the selection for the title and prompt, one key then
// replaces it with the wanted type, and OnFinish swaps the live objects for changed clones in one
// transaction. m_curveType therefore means the present type before the key and the chosen type
// after it; at -1 OnFinish changes nothing. Finishing and cancelling both release the selection
// through LetSelectionGo.
IMPLEMENT_SERIAL(CSelectionCurveChangeCommand, CCommand, 1, ClassCategory::plain);

namespace {

constexpr char16_t kEscapeKey = 27;
constexpr char16_t kEnterKey = 13;

// Both tables are indexed by curve type number, so their order has to follow the types 0 to 2.
const char* const kCurveTypeNames[] = {"Normal Curve Tension", "Tight Curve Tension", "Poly Line Segments"};
const char* const kCurveTypeItems[] = {"[N]ormal_Curve_Tension", "[T]ight_Curve_Tension", "[P]oly_Line_Segments"};

}  // namespace

bool CSelectionCurveChangeCommand::Start() {
  if (!GetSelectedObjects(m_selection))
    return true;
  m_started = true;
  m_curveType = -1;
  bool first = true;
  for (CDrawObject* object : m_selection) {
    const auto* curve = dynamic_cast<const CComplexCurve*>(object);
    // Other objects have no say in the common type. Curves of types 0, 1, 1 give 0, then -1, and
    // the third differs from -1 too, so it stays.
    if (!curve)
      continue;
    if (first)
      m_curveType = curve->GetCurveType();
    else if (curve->GetCurveType() != m_curveType)
      m_curveType = -1;
    first = false;
  }
  return false;
}

QString CSelectionCurveChangeCommand::GetTitle() const {
  if (!m_started)
    return {};
  const bool known = m_curveType >= 0 && m_curveType <= 2;
  return QStringLiteral("Change Curves - %1").arg(known ? QString::fromLatin1(kCurveTypeNames[m_curveType]) : QString());
}

QString CSelectionCurveChangeCommand::GetPrompt() const {
  QString prompt;
  for (int i = 0; i < 3; ++i) {
    const QString item = QString::fromLatin1(kCurveTypeItems[i]);
    prompt += QStringLiteral("   ") + (i == m_curveType ? HighlightOption(item) : item);
  }
  return prompt;
}

bool CSelectionCurveChangeCommand::OnChar(unsigned character) {
  // Every key becomes a text for OnTextInput, with Enter as the empty one.
  if (character == kEscapeKey)
    OnTextInput(QString(QChar(kEscapeKey)));
  else if (character == kEnterKey || character == '\n')
    OnTextInput(QString());
  else
    OnTextInput(QString(QChar(char16_t(character))));
  return true;
}

bool CSelectionCurveChangeCommand::OnTextInput(const QString& input) {
  QString text = input;
  BeginTextInput(text);
  // Cleared first, so Escape, Enter or an unknown letter cannot leave the old common type behind
  // for OnFinish to apply.
  m_curveType = -1;
  QChar letter;
  if (!IsEscapeTyped() && GetCharInput(text, letter, true) == 1) {
    if (letter == QLatin1Char('N'))
      m_curveType = CComplexCurve::kFitted;
    else if (letter == QLatin1Char('T'))
      m_curveType = CComplexCurve::kTensioned;
    else if (letter == QLatin1Char('P'))
      m_curveType = CComplexCurve::kBulgePolyline;
  }
  EndAfterInput(text, 1);
  return true;
}

void CSelectionCurveChangeCommand::OnFinish() {
  if (m_curveType >= 0) {
    DrawingTransaction change = BeginChange(kUndoChange);
    CDrawObjectPtrArray copies;
    for (CDrawObject* object : m_selection) {
      // The pointers were stored in Start and the user has had a turn since, so each is checked
      // before use.
      if (!IsLiveObject(object))
        continue;
      // Cleared before cloning, so the clone does not take over the highlight.
      object->SetHighlighted(false);
      std::unique_ptr<CDrawObject> copy = object->Clone();
      if (auto* curve = dynamic_cast<CComplexCurve*>(copy.get())) {
        curve->SetCurveType(m_curveType);
        curve->InvalidateExtents();
      }
      // Recorded before the move, which leaves copy null. Objects that are not complex curves are
      // replaced by plain clones as well.
      copies.Add(copy.get());
      change.Modify(object, std::move(copy));
    }
    change.Commit();
    SetMacroEntityList(copies);
  }
  LetSelectionGo();
  CCommand::OnFinish();
}

void CSelectionCurveChangeCommand::OnCancel() {
  LetSelectionGo();
  CCommand::OnCancel();
}

void CSelectionCurveChangeCommand::LetSelectionGo() {
  // After a change the list can still name replaced objects, so only the live ones are redrawn.
  CDrawObjectPtrArray live;
  for (CDrawObject* object : m_selection) {
    if (IsLiveObject(object))
      live.Add(object);
  }
  UnhighlightObjects(live);
  RedrawObjects(live, false);
  m_selection.RemoveAll();
}

namespace {

constexpr CommandRow kCurveChangeCommandsRows[] = {
    {".X41", CommandIds::kDotX41, RUNTIME_CLASS(CSelectionCurveChangeCommand)},
};

}  // namespace

COMMAND_FAMILY(CurveChangeCommands, CommandSet::kMain, kCurveChangeCommandsRows)
