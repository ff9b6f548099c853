// The three-dimensional distance measure: the distance mode of the measure
// command with elevations.
#include "commands/measure/Measure3DCommand.h"

#include "commands/CommandView.h"
#include "config/AngleTexts.h"
#include "config/Settings.h"
#include "config/ConfigServices.h"
#include "config/LengthUnits.h"
#include "geometry/GeomConstants.h"
#include "commands/CMacroProcessor.h"
#include "util/ClipboardText.h"

#include <cmath>

IMPLEMENT_SERIAL(CMeasure3DCommand, CCommand, 1, ClassCategory::plain);

namespace {

constexpr char16_t kMeasure3DBackspace = 8;

CFPoint MeasurePlanPoint(const Point3D& p) {
  return CFPoint(p.x, p.y);
}

double MeasureSegment3D(const Point3D& a, const Point3D& b) {
  return PointDistance3D(a.x, a.y, a.z, b.x, b.y, b.z);
}

}  // namespace

QString MeasureBearingText(const CFPoint& a, const CFPoint& b) {
  double degrees = PointAngle(a, b) * kDegPerRad;
  // Clockwise from north.
  double azimuth = std::fmod(450.0 - degrees, 360.0);
  if (azimuth < 0.0)
    azimuth += 360.0;
  if (GetSettingValues()->BearingLabelMode)
    return BearingAngleText(azimuth, 0, false).trimmed();
  QChar northSouth = QLatin1Char('N');
  QChar eastWest = QLatin1Char('E');
  double angle = azimuth;
  if (azimuth > 90.0 && azimuth <= 180.0) {
    northSouth = QLatin1Char('S');
    angle = 180.0 - azimuth;
  } else if (azimuth > 180.0 && azimuth <= 270.0) {
    northSouth = QLatin1Char('S');
    eastWest = QLatin1Char('W');
    angle = azimuth - 180.0;
  } else if (azimuth > 270.0) {
    eastWest = QLatin1Char('W');
    angle = 360.0 - azimuth;
  }
  return northSouth + BearingAngleText(angle, 0, false).trimmed() + eastWest;
}

CMeasure3DCommand::CMeasure3DCommand() {
  if (GetShowSurveyCommands() != 0) {
    Settings& settings = *GetSettingValues();
    m_savedPtNumMode = settings.PtNumMode;
    settings.PtNumMode = 1;
    m_pointNumbersForced = true;
  }
}

CMeasure3DCommand::~CMeasure3DCommand() {
  if (m_pointNumbersForced)
    GetSettingValues()->PtNumMode = m_savedPtNumMode;
  GetConfigServices().SetVideoMenuPreviewSuspended(1);
}

bool CMeasure3DCommand::Start() {
  m_dx = m_dy = m_dz = m_horizontalAngle = m_verticalAngle = m_segment = 0.0;
  m_points.assign(1, Point3D{});
  return false;
}

QString CMeasure3DCommand::GetTitle() const {
  return QStringLiteral("%1  -  <Backspace>=Undo last point").arg(QStringLiteral("Measure 3D"));
}

QString CMeasure3DCommand::GetPrompt() const {
  return (GetInputStep() == 0 ? QStringLiteral("Enter first point> %1")
                              : QStringLiteral("Enter next point - <ESC> to complete > %1"))
      .arg(GetInputText());
}

bool CMeasure3DCommand::OnTextInput(const QString& text) {
  // Escape goes back to the processor, which cancels the measurement.
  if (!text.isEmpty() && text.at(0) == QChar(27))
    return false;
  return CCommand::OnTextInput(text);
}

bool CMeasure3DCommand::OnChar(unsigned character) {
  if (character == kMeasure3DBackspace && GetInputText().isEmpty())
    UndoLastPoint();
  return false;
}

CCommandResult CMeasure3DCommand::OnPointInputXY(const Point3D& point) {
  if (NextStep() == 0) {
    m_current = m_previous = m_bearingStart = m_bearingEnd = point;
    m_points.back() = point;
    m_points.push_back(point);
    return {};
  }
  EraseBand();
  m_bearingStart = m_bearingEnd;
  m_bearingEnd = point;
  m_current = point;
  m_horizontalAngle = PointAngle(MeasurePlanPoint(m_previous), MeasurePlanPoint(point));
  m_verticalAngle = PointAngle(CFPoint(m_previous.x, m_previous.z), CFPoint(point.x, point.z));
  m_segment = MeasureSegment3D(m_previous, point);
  m_dx = point.x - m_previous.x;
  m_dy = point.y - m_previous.y;
  m_dz = point.z - m_previous.z;
  m_previous = point;
  SetStep(1);
  m_measured = true;
  m_points.back() = point;
  m_points.push_back(point);
  BuildResultText(true);
  return {};
}

void CMeasure3DCommand::OnMouseMove(unsigned /*flags*/, const CFPoint& point) {
  if (m_step != 1)
    return;
  EraseBand();
  m_current = Point3D{point.x, point.y, 0.0};
  m_points.back() = m_current;
  DrawBand();
}

void CMeasure3DCommand::UndoLastPoint() {
  EraseBand();
  if (m_points.size() > 2) {
    m_points.pop_back();
    m_previous = m_points[m_points.size() - 2];
    m_current = m_points.back();
  }
  ReplayMouseMove();
}

void CMeasure3DCommand::DrawBand() {
  CommandView* view = GetCommandView();
  const auto segment = [this, view](const CFPoint& a, const CFPoint& b) {
    if (view)
      view->XorSegment(a, b, true);
    m_band.emplace_back(a, b);
  };
  if (m_points.size() > 2) {
    for (size_t i = 0; i + 2 < m_points.size(); ++i)
      segment(MeasurePlanPoint(m_points[i]), MeasurePlanPoint(m_points[i + 1]));
  }
  segment(MeasurePlanPoint(m_previous), MeasurePlanPoint(m_current));
  m_rubberLineDrawn = true;
}

void CMeasure3DCommand::EraseBand() {
  CommandView* view = GetCommandView();
  for (const auto& [a, b] : m_band) {
    if (view)
      view->XorSegment(a, b, true);
  }
  m_band.clear();
  m_rubberLineDrawn = false;
}

void CMeasure3DCommand::EraseRubberBand() {
  if (m_step == 1)
    EraseBand();
}

void CMeasure3DCommand::OnViewPaint(CWorldDC& dc) {
  m_band.clear();
  m_rubberLineDrawn = false;
  CCommand::OnViewPaint(dc);
}

double CMeasure3DCommand::GetTotalLength() const {
  double total = 0.0;
  for (size_t i = 0; i + 2 < m_points.size(); ++i)
    total += MeasureSegment3D(m_points[i], m_points[i + 1]);
  return total;
}

QString CMeasure3DCommand::BuildResultText(bool final) const {
  if (!m_measured)
    return {};
  const double total = GetTotalLength();
  const auto length = [](double inches) { return DistanceToText(inches, true); };
  GetMacroProcessor().SetValue(InchesToUnits(m_waitingForUser ? total : m_segment));
  if (final)
    CopyTotalToClipboard();
  return QStringLiteral(
             "3D Seg Dist: %1  /  Bearing: %2  /  Total: %3  /  Delta: x%4, y%5, z%6  /  HAng: %7   "
             "VAng: %8")
      .arg(length(m_segment),
           MeasureBearingText(MeasurePlanPoint(m_bearingStart), MeasurePlanPoint(m_bearingEnd)),
           length(total), length(m_dx), length(m_dy), length(m_dz),
           RadiansToAngleText(m_horizontalAngle, true), RadiansToAngleText(m_verticalAngle, true));
}

void CMeasure3DCommand::CopyTotalToClipboard() const {
  if (GetSettingValues()->MeasureValueCopyToClipboard)
    CopyTextToClipboard(DistanceToText(GetTotalLength(), true), false);
}

void CMeasure3DCommand::OnCancel() {
  EraseBand();
  CopyTotalToClipboard();
  ShowPromptMessage(BuildResultText(false));
  CCommand::OnCancel();
}

void CMeasure3DCommand::OnFinish() {
  EraseBand();
  CopyTotalToClipboard();
  CCommand::OnFinish();
}
