// The percentage snap: an object, then a second pick or a typed percentage.
#include "commands/snaps/PercentSnapCommands.h"

#include "commands/CMouseInfo.h"
#include "commands/snaps/KindSnapPoints.h"
#include "config/Settings.h"
#include "config/Warnings.h"
#include "entities/CDrawObject.h"
#include "geometry/GeomConstants.h"
#include "util/EntityTypeCodes.h"
#include "util/NumberText.h"

#include <algorithm>
#include <cmath>

// Picks an object, then offers the percentage for change, and delivers the point when the command
// finishes. The first pick stores and highlights the object; a second pick or an accepted text
// ends the input, and OnFinish computes the point from the stored data. The percentage lives in
// the shared Settings, so a typed value stays for the next use of the snap.
IMPLEMENT_SERIAL(CSnapPercentageCommand, CSnapBaseCommand, 1, ClassCategory::plain);

bool SnapPercentPointOf(const CDrawObject& object, const CFPoint& nearest, double f, CFPoint& point) {
  if (!std::isfinite(f))
    return false;
  return KindPercentPoint(object, nearest, f, point) && std::isfinite(point.x) && std::isfinite(point.y);
}

CSnapPercentageCommand::~CSnapPercentageCommand() = default;

bool CSnapPercentageCommand::Start() {
  m_object = nullptr;
  m_span.reset();
  return CSnapBaseCommand::Start();
}

QString CSnapPercentageCommand::GetPrompt() const {
  if (m_step == 0)
    return QStringLiteral("Select object> ") + GetInputText();
  QString percent = FormatDecimal(GetSettingValues()->SnapPercentage, 4);
  TrimTrailingZeros(percent);
  return QStringLiteral("Change percentage (%1%) >").arg(percent) + GetInputText();
}

// The object belongs to the drawing, so it is redrawn and forgotten, not deleted. With no object
// held nothing is drawn, so a second call does no harm.
void CSnapPercentageCommand::ReleaseObject() {
  if (m_object != nullptr)
    DrawObject(m_object);
  m_object = nullptr;
  m_span.reset();
}

void CSnapPercentageCommand::OnCancel() {
  ReleaseObject();
  CSnapBaseCommand::OnCancel();
}

CCommandResult CSnapPercentageCommand::OnPointInput(const CFPoint& point) {
  if (CountMiss() != 0)
    return CCommandResult(CCommandResult::kDone);
  const int step = NextStep();
  if (step == 0) {
    m_pick = GetObjectPickPoint(point);
    m_object = FindObjectNear(m_pick, m_nearest);
    if (m_object == nullptr) {
      ShowObjectNotFoundWarning();
      SetStep(0);
      // Both step counters go back after a miss, so the next pick selects an object again.
      m_inputStep = 0;
      return {};
    }
    DrawObjectHighlighted(m_object);
    if (m_object->HasSegments())
      m_span = m_object->GetSegmentAt(m_pick);
    return {};
  }
  if (step == 1)
    return CCommandResult(CCommandResult::kDone);  // the processor's OnFinish delivers
  return {};
}

bool CSnapPercentageCommand::OnTextInput(const QString& text) {
  if (m_step != 1)
    return CSnapBaseCommand::OnTextInput(text);
  QString typed = text;
  if (BeginTextInput(typed) != 0 && CancelIfEscape(IsEscapeTyped()))
    return 1;
  // Starts from the current setting: with 50 stored, "25" stores 25, and an empty line keeps 50
  // and ends the input.
  double percent = GetSettingValues()->SnapPercentage;
  if (GetRealInput(typed.trimmed(), percent) != 0)
    GetSettingValues()->SnapPercentage = percent;
  else if (!typed.trimmed().isEmpty())
    return 1;  // refused: the percentage prompt stays
  EndAfterInput(typed, 1);
  return 1;
}

void CSnapPercentageCommand::OnFinish() {
  if (m_object != nullptr && !IsCancelled()) {
    // On a complex curve the percentage is measured along the picked span, not the whole curve.
    // The setting is in percent and the helper takes a fraction, so 25 becomes 0.25.
    const CDrawObject& measured = m_span ? *m_span : *m_object;
    CFPoint p;
    if (SnapPercentPointOf(measured, m_nearest, GetSettingValues()->SnapPercentage / 100.0, p))
      DeliverPoint(p);
  }
  // Runs after a cancel or a failed measurement too, so the highlight does not stay on the screen.
  // It must follow the computation, which still needs the object and its span.
  ReleaseObject();
  CSnapBaseCommand::OnFinish();
}
