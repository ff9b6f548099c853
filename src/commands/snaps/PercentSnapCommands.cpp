// The percentage snap: an object, then a second pick or a typed percentage.
#include "commands/snaps/PercentSnapCommands.h"

#include "commands/snaps/CMouseInfo.h"
#include "config/CConfiguration.h"
#include "config/Settings.h"
#include "config/Warnings.h"
#include "entities/CDrawObject.h"
#include "geometry/GeomConstants.h"
#include "util/EntityTypeCodes.h"
#include "util/NumberText.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_SERIAL(CSnapPercentageCommand, CSnapBaseCommand, 1, ClassCategory::plain);

namespace {

// An arc's start counts as its far end when it lies this close to it.
constexpr double kSameEnd = 0.00001;
// Length along a parameter span: five-point Gauss-Legendre on equal panels,
// far below drawing precision for the smooth speed of an elliptical arc.
constexpr int kLengthPanels = 64;
constexpr int kBisections = 64;
constexpr double kGaussNodes[] = {-0.9061798459386640, -0.5384693101056831, 0.0, 0.5384693101056831,
                                  0.9061798459386640};
constexpr double kGaussWeights[] = {0.2369268850561891, 0.4786286704993665, 0.5688888888888889,
                                    0.4786286704993665, 0.2369268850561891};

// The length from parameter 0 to u in units of the parameter speed; false
// where the object gives no direction.
bool LengthTo(const CDrawObject& object, double u, double& length) {
  length = 0.0;
  const double h = u / kLengthPanels;
  for (int i = 0; i < kLengthPanels; ++i) {
    for (int k = 0; k < 5; ++k) {
      CFPoint d;
      if (!object.DirectionAtParameter(d, h * (i + 0.5 + 0.5 * kGaussNodes[k])))
        return false;
      length += kGaussWeights[k] * std::hypot(d.x, d.y) * h * 0.5;
    }
  }
  return std::isfinite(length);
}

bool EllArcPoint(const CDrawObject& object, const CFPoint& nearest, double f, CFPoint& point) {
  if (f < 0.0 || f > 1.0)
    return false;
  std::unique_ptr<CDrawObject> copy = object.Clone();
  if (PointDistance(copy->StartPoint(), nearest) > PointDistance(copy->EndPoint(), nearest))
    copy->Reverse();
  // The constant factor between parameter and angle cancels in the fraction.
  double total = 0.0;
  if (!LengthTo(*copy, 1.0, total) || !(total > 0.0))
    return false;
  const double target = f * total;
  double lo = 0.0;
  double hi = 1.0;
  for (int i = 0; i < kBisections; ++i) {
    const double mid = (lo + hi) / 2;
    double length = 0.0;
    if (!LengthTo(*copy, mid, length))
      return false;
    (length < target ? lo : hi) = mid;
  }
  return copy->PointAtParameter(point, (lo + hi) / 2);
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
