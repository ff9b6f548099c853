// The window move.
#include "commands/edit/CWindowMoveCommand.h"

#include "config/CConfiguration.h"
#include "entities/CDrawObject.h"
#include "entities/EntityTypeCodes.h"

IMPLEMENT_SERIAL(CWindowMoveCommand, CWindowBaseCommand, 1, ClassCategory::plain);

QString CWindowMoveCommand::GetPrompt() const {
  if (GetStep() < 2)
    return GetWindowPrompt();
  return (GetStep() == 2 ? QStringLiteral("Select starting point> ")
                         : QStringLiteral("Select offset point> ")) +
         GetInputText();
}

void CWindowMoveCommand::BuildTranslation() {
  m_transform.SetIdentity();
  m_transform.TranslateXY(m_target.x - m_diagonalCorner.x, m_target.y - m_diagonalCorner.y);
}

CCommandResult CWindowMoveCommand::OnPointInput(const CFPoint& point) {
  if (WindowPointInput(point, false))
    return {};
  if (GetStep() == 2) {
    m_diagonalCorner = m_target = point;
    NextStep();
    return {};
  }
  ErasePreview();
  m_target = point;
  BuildTranslation();
  const CFTransform transform = m_transform;
  ReplaceSelection([&transform](const CDrawObject& object) {
    std::unique_ptr<CDrawObject> copy = object.Clone();
    copy->Transform(transform);
    return copy;
  });
  return CCommandResult(CCommandResult::kDone);
}

void CWindowMoveCommand::OnMouseMove(unsigned /*flags*/, const CFPoint& point) {
  if (GetStep() == 1) {
    TrackWindow(point);
    return;
  }
  if (GetStep() < 3)
    return;
  m_target = point;
  BuildTranslation();
  ShowPreview(m_selection, m_transform, m_diagonalCorner, m_target);
}

bool CWindowMoveCommand::OnParallelLine(const CDrawObject* line) {
  if (line == nullptr || line->GetTypeCode() != EntityType::kLine || GetStep() != 3)
    return false;
  CConfiguration& configuration = *GetConfiguration();
  if (!m_orthoModeSaver) {
    m_orthoModeSaver.emplace(&configuration.OrthoMode);
    m_orthoAngleSaver.emplace(&configuration.OrthoAngle);
  }
  configuration.OrthoAngle = line->GetAngle();
  configuration.SetOrthoMode(1);
  return true;
}
