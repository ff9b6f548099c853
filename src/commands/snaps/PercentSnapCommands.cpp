// The percentage snap: an object, then a second pick or a typed percentage.
#include "commands/snaps/PercentSnapCommands.h"

#include "commands/snaps/CMouseInfo.h"
#include "config/CConfiguration.h"
#include "config/Settings.h"
#include "config/Warnings.h"
#include "entities/CDrawObject.h"
#include "entities/EntityTypeCodes.h"
#include "geometry/GeomConstants.h"
#include "util/NumberText.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_SERIAL(CSnapPercentageCommand, CSnapBaseCommand, 1, ClassCategory::plain);

namespace {

// An arc's start counts as its far end when it lies this close to it.
constexpr double kSameEnd = 0.00001;
// The length tolerance the Part's measure allows; tighter first.
constexpr double kLengthTolerance = 0.0001;
constexpr double kRelativeLengthTolerance = 1e-11;

bool EllArcPoint(const CDrawObject& object, const CFPoint& nearest, double f, CFPoint& point) {
  std::unique_ptr<CDrawObject> copy = object.Clone();
  if (PointDistance(copy->StartPoint(), nearest) > PointDistance(copy->EndPoint(), nearest))
    copy->Reverse();
  const double length = copy->GetLength();
  double parameter = 0.0;
  if (!copy->ParameterAtDistance(parameter, f * length, kRelativeLengthTolerance * std::max(1.0, length)) &&
      !copy->ParameterAtDistance(parameter, f * length, kLengthTolerance))
    return false;
  return copy->PointAtParameter(point, parameter);
}

}  // namespace

bool SnapPercentPointOf(const CDrawObject& object, const CFPoint& nearest, double f, CFPoint& point) {
  if (!std::isfinite(f))
    return false;
  bool found = false;
  switch (object.GetTypeCode()) {
    case EntityType::kEllipticalArc:
      found = EllArcPoint(object, nearest, f, point);
      break;
    case EntityType::kLine: {
      const CFPoint a = object.Vertex(0);
      const CFPoint b = object.Vertex(1);
      const CFPoint from = PointDistance(b, nearest) > PointDistance(a, nearest) ? a : b;
      const CFPoint to = from == a ? b : a;
      point = CFPoint(from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f);
      found = true;
      break;
    }
    case EntityType::kArc: {
      CFPoint end = object.Vertex(2);
      if (PointDistance(nearest, end) < PointDistance(nearest, object.Vertex(0)))
        end = object.Vertex(0);
      CFPoint centre;
      double radius = 0.0;
      double start = 0.0;
      double sweep = 0.0;
      if (!object.GetArcData(centre, radius, start, sweep))
        return false;
      CFPoint atStart;
      PolarPoint(atStart, centre, radius, start);
      if (PointDistance(atStart, end) < kSameEnd) {
        start += sweep;
        sweep = -sweep;
      }
      PolarPoint(point, centre, radius, start + f * sweep);
      found = true;
      break;
    }
    case EntityType::kCircle: {
      const CFPoint c = object.Vertex(0);
      PolarPoint(point, c, PointDistance(c, object.Vertex(1)), kTwoPi * f);
      found = true;
      break;
    }
    default:
      return false;
  }
  return found && std::isfinite(point.x) && std::isfinite(point.y);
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

void CSnapPercentageCommand::ReleaseObject() {
  if (m_object != nullptr)
    DrawObject(m_object);
  m_object = nullptr;
  m_span.reset();
}

void CSnapPercentageCommand::OnCancel() {
  ReleaseObject();
  CCommand::OnCancel();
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
    const CDrawObject& measured = m_span ? *m_span : *m_object;
    CFPoint p;
    if (SnapPercentPointOf(measured, m_nearest, GetSettingValues()->SnapPercentage / 100.0, p))
      DeliverPoint(p);
  }
  ReleaseObject();
  CSnapBaseCommand::OnFinish();
}
