// Set length: pick, then a length, radius or (for a line after "A") an angle.
#include "commands/edit/CSetLengthCommand.h"

#include "app/DrawingTransaction.h"
#include "commands/edit/KindSetLength.h"
#include "commands/ObjectPick.h"
#include "config/AngleTexts.h"
#include "config/Settings.h"
#include "config/LengthUnits.h"
#include "config/Warnings.h"
#include "entities/CArc.h"
#include "entities/CCircle.h"
#include "entities/CDrawObject.h"
#include "geometry/GeomConstants.h"
#include "util/EntityTypeCodes.h"

#include <cmath>

IMPLEMENT_SERIAL(CSetLengthCommand, CCommand, 1, ClassCategory::plain);

CSetLengthCommand::CSetLengthCommand() {
  // Typed numbers are lengths here, not point numbers.
  if (GetShowSurveyCommands() != 0) {
    Settings& configuration = *GetSettingValues();
    m_savedPtNumMode = configuration.PtNumMode;
    m_pointNumberSaved = true;
    configuration.PtNumMode = 0;
  }
}

CSetLengthCommand::~CSetLengthCommand() {
  if (m_pointNumberSaved)
    GetSettingValues()->PtNumMode = m_savedPtNumMode;
}

int CSetLengthCommand::GetObjectType() const {
  return m_object ? m_object->GetTypeCode() : 0;
}

void CSetLengthCommand::OnCancel() {
  if (m_object && IsLiveObject(m_object))
    DrawObject(m_object);
  CCommand::OnCancel();
}

QString CSetLengthCommand::GetTitle() const {
  return QStringLiteral("Set Length of Object");
}

QString CSetLengthCommand::GetPrompt() const {
  if (m_step == 0)
    return QStringLiteral("Select an object - end point nearest pick will move > ") + GetInputText();
  if (m_angleMode)
    return QStringLiteral("Enter Angle (%1) > ").arg(AngleToText(m_angle * 180.0 / kPi, false)) +
           GetInputText();
  const QString text = DistanceToText(m_length, true);
  if (GetObjectType() == EntityType::kCircle)
    return QStringLiteral("Enter Radius (%1) > ").arg(text) + GetInputText();
  return QStringLiteral("Enter Length (%1) > ").arg(text) + GetInputText();
}

QString CSetLengthCommand::GetOptionLine() const {
  if (m_step == 1 && !m_angleMode && GetObjectType() == EntityType::kLine)
    return QStringLiteral(".or.change.[A]ngle");
  return {};
}

CCommandResult CSetLengthCommand::OnPointInput(const CFPoint& point) {
  if (m_step == 0) {
    m_pick = point;
    m_object = PickObjectAt(*this, point, {EntityType::kLine, EntityType::kArc, EntityType::kCircle});
    if (!m_object) {
      ShowNotFoundWarning(
          QStringLiteral("Object must be a Line/Arc/Circle - object not found, please try again."));
      SetStep(0);
      return {};
    }
    DrawObjectHighlighted(m_object);
    m_length = m_object->GetLength();
    m_angle = m_object->GetAngle();
    if (const auto* circle = dynamic_cast<const CCircle*>(m_object))
      m_length = circle->GetRadius();
    NextStep();
    return {};
  }
  // A point without a typed value finishes without a change.
  if (m_new && IsLiveObject(m_object))
    CommitChange();
  return CCommandResult(CCommandResult::kDone);
}

bool CSetLengthCommand::OnChar(unsigned character) {
  if (m_step != 1 || m_angleMode || (character != 'A' && character != 'a') ||
      GetObjectType() != EntityType::kLine || !GetInputText().isEmpty())
    return false;
  m_angleMode = true;
  ResetPromptCaret(true);
  return true;
}

bool CSetLengthCommand::OnTextInput(const QString& text) {
  if (m_step == 0)
    return CCommand::OnTextInput(text);
  QString typed = text;
  BeginTextInput(typed);
  if (IsEscapeTyped())
    return false;
  double value = m_angleMode ? m_angle * 180.0 / kPi : m_length;
  const int taken = m_angleMode ? GetAngleInput(typed, value) : GetDistanceInput(typed, value);
  if (taken == 1 && OnDistanceValue(value) && IsLiveObject(m_object)) {
    CommitChange();
    NextStep();
    EndCommand();
  }
  EndTextInput(typed, 1);
  return true;
}

bool CSetLengthCommand::OnDistanceValue(double value) {
  if (m_step != 1 || !m_object)
    return false;
  // Only a line takes an angle; its length then stays.
  const double length = m_angleMode ? m_length : value;
  const std::optional<double> angle =
      m_angleMode ? std::optional<double>(value * kPi / 180.0) : std::nullopt;
  m_new = KindCopyWithLength(*m_object, length, m_pick, angle);
  return m_new != nullptr;
}

void CSetLengthCommand::CommitChange() {
  DrawingTransaction change = BeginChange(kUndoChange);
  change.Modify(m_object, std::move(m_new));
  change.Commit();
  SetMacroEntityList(change.GetAdded());
  m_object = nullptr;
}
