// The snap distance command: which object, from where, and how far apart.
#include "commands/snaps/SnapDistanceCommand.h"

#include "app/DrawingDocument.h"
#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "commands/ActiveSnapView.h"
#include "commands/CMouseInfo.h"
#include "commands/CSnapPreviewTracker.h"
#include "commands/snaps/SnapObjectPick.h"
#include "config/Settings.h"
#include "display/CViewWorld.h"
#include "entities/CDrawObject.h"
#include "entities/DrawObjectArray.h"
#include "entities/EntityUnitText.h"
#include "platform/MessageBoxService.h"
#include "platform/RuntimeClass.h"
#include "util/CommandIds.h"
#include "util/EntityTypeCodes.h"

#include <algorithm>
#include <cmath>

// Takes two picks, an object and then a place on it, and makes the object sticky in the active
// snap tracker. NextStep tells OnPointInput which pick it has, and m_object carries the object
// from the first pick to the second. Typing D opens a side entry for the SnapDistanceValue
// setting; the pending option letters mark it, and the prompt, option line and text input all test
// them first.
IMPLEMENT_SERIAL(CSnapDistanceCommand, CCommand, 1, ClassCategory::plain);

namespace {

// Kinds that can be measured along: line, circle, arc, bezier, complex
// curve, parabola, ellipse and elliptical arc.
bool IsMeasuredType(int type) {
  using namespace EntityType;
  return type == kLine || type == kCircle || type == kArc || type == kBezier || type == kComplexCurve ||
         type == kParabola || type == kEllipse || type == kEllipticalArc;
}

// The nearest such object within the pick tolerance, from the top of the
// drawing order; null when none.
CDrawObject* FindMeasuredObject(DrawingDocument* doc, const CFPoint& p) {
  SnapPickRule rule;
  rule.leastInches = 0.01;
  rule.isKind = IsMeasuredType;
  // Lets the later drawn object win a tie, which is what makes the search favour the top.
  rule.firstDrawnOnTie = false;
  CFPoint on;
  // The point found on the object is dropped; callers need just the object.
  return FindSnapObjectNear(doc, p, rule, on);
}

}  // namespace

bool CSnapDistanceCommand::Start() {
  m_object = nullptr;
  m_lineOrArc = 0;
  return CCommand::Start();
}

QString CSnapDistanceCommand::GetOptionLine() const {
  // While a letter is pending the prompt asks for the value, so the options are hidden.
  if (!GetPendingOptionLetters().isEmpty())
    return {};
  return QStringLiteral("change.snap.[D]istance(%1)")
      .arg(DistanceToText(GetSettingValues()->SnapDistanceValue));
}

QString CSnapDistanceCommand::GetPrompt() const {
  const QString pending = GetPendingOptionLetters();
  if (pending == QLatin1String("D"))
    return QStringLiteral("Enter new Snap Distance(%1) > ")
               .arg(DistanceToText(GetSettingValues()->SnapDistanceValue)) +
           GetInputText();
  if (!pending.isEmpty())
    return {};
  if (m_step == 0)
    return QStringLiteral("Select object > ") + GetInputText();
  if (m_lineOrArc != 0)
    return QStringLiteral("Pick snap distance Starting point > ") + GetInputText();
  return QStringLiteral("Pick from which end point > ") + GetInputText();
}

bool CSnapDistanceCommand::OnChar(unsigned character) {
  // With a letter already pending, a further D is not taken as the option again.
  if ((character != 'D' && character != 'd') || !GetPendingOptionLetters().isEmpty())
    return false;
  SetPendingOptionLetters(QStringLiteral("D"));
  // Both bars depend on the pending letters, so both are refreshed after the change.
  UpdatePromptBar(kPromptBar, {});
  UpdatePromptBar(kOptionBar, {});
  return true;
}

CCommandResult CSnapDistanceCommand::OnPointInput(const CFPoint& point) {
  const int step = NextStep();
  if (step == 0) {
    m_object = FindMeasuredObject(GetDocument(), point);
    if (m_object == nullptr) {
      tv::MessageBox(QStringLiteral("Object not found - please try again."));
      // Rewinds both counters so that the next pick looks for an object again. Without this it
      // would arrive as step 1 and dereference a null m_object.
      SetStep(0);
      m_inputStep = 0;
      return {};
    }
    const int type = m_object->GetTypeCode();
    m_lineOrArc = type == EntityType::kLine || type == EntityType::kArc ? 1 : 0;
    return {};
  }
  if (step == 1) {
    if (CMouseInfo* mouse = GetActiveMouseInfo())
      mouse->TakeDragEnded();
    // With no active tracker the command still ends, but nothing becomes sticky.
    if (CSnapPreviewTracker* tracker = GetActiveSnapTracker())
      tracker->MakeObjectSticky(*m_object, point, 1);
    return CCommandResult(CCommandResult::kDone);
  }
  return {};
}

bool CSnapDistanceCommand::OnTextInput(const QString& text) {
  QString typed = text;
  BeginTextInput(typed);
  if (CancelIfEscape(IsEscapeTyped()) != 0)
    return true;
  if (GetPendingOptionLetters() == QLatin1String("D")) {
    double distance = GetSettingValues()->SnapDistanceValue;
    // Input that gives no distance leaves the setting as it was and the option pending, so the
    // user can type again.
    if (GetDistanceInput(typed.trimmed(), distance) != 0) {
      GetSettingValues()->SnapDistanceValue = distance;
      BackOutOption(typed, false);
    }
    EndTextInput(typed, 0);
    return true;
  }
  // The base class handles typed text for the two picks and gets the original text, not the copy
  // passed to BeginTextInput. At later steps the text is consumed without effect.
  if (GetInputStep() <= 1)
    return CCommand::OnTextInput(text);
  EndTextInput(typed, 0);
  return true;
}

constexpr CommandRow kSnapDistanceCommandRows[] = {
    {"SD", CommandIds::kSD, RUNTIME_CLASS(CSnapDistanceCommand), "Snap Distance", "Snaps", 8},
};
COMMAND_FAMILY(SnapDistanceCommand, CommandSet::kMain, kSnapDistanceCommandRows)
