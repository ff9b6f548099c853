// The polar point: a typed direction, a clicked distance.
#include "commands/snaps/PolarPointCommand.h"

#include "commands/CommandHost.h"
#include "commands/ActiveSnapView.h"
#include "commands/CMouseInfo.h"
#include "config/Settings.h"
#include "display/CViewWorld.h"
#include "geometry/ScalarMath.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_SERIAL(CPolarPointCommand, CSnapBaseCommand, 1, ClassCategory::plain);

namespace {

constexpr QChar kGraveMark(u'`');
// How far the cursor is moved along the typed direction, in screen units.
constexpr double kDirectionPixels = 100.0;

}  // namespace

CPolarPointCommand::CPolarPointCommand()
    : m_savedOrthoMode(GetSettingValues()->OrthoMode), m_savedOrthoAngle(GetSettingValues()->OrthoAngle) {}

CPolarPointCommand::~CPolarPointCommand() {
  Settings& c = *GetSettingValues();
  c.OrthoMode = m_savedOrthoMode;
  c.OrthoAngle = m_savedOrthoAngle;
}

QString CPolarPointCommand::GetPrompt() const {
  return QStringLiteral("Enter Point to define distance> ") + GetInputText();
}

QString CPolarPointCommand::GetOptionLine() const {
  const CCommand* parent = GetParentCommand();
  return parent ? parent->GetOptionLine() : QString();
}

bool CPolarPointCommand::Start() {
  if (IsRepeatOfParent())
    return 1;
  const QString text = GetInputText().trimmed();
  qsizetype mark = text.indexOf(kGraveMark, 1);
  if (mark < 1)
    mark = text.indexOf(QLatin1Char('<'));
  if (mark < 0)
    return 1;
  const QString before = text.left(mark).trimmed();
  const bool distanceTyped =
      !before.isEmpty() && std::all_of(before.begin(), before.end(), [](QChar c) { return c.isDigit(); });
  if (distanceTyped) {
    // A complete polar entry needs no click.
    ParsePoint(text);
    SetInputText(QString(), true);
    return 1;
  }
  double degrees = 0.0;
  // "<a,@" from a macro: the angle ends at the comma, the user gives the distance.
  const QString angle = text.mid(mark + 1).section(QLatin1Char(','), 0, 0).trimmed();
  if (GetAngleInput(angle, degrees) != 1 || !std::isfinite(degrees))
    return 1;
  Settings& c = *GetSettingValues();
  c.OrthoMode = 1;
  c.OrthoAngle = DegToRad(degrees);
  // The cursor steps along the direction so that the rubber band shows it.
  CMouseInfo* mouse = GetActiveMouseInfo();
  const CViewWorld* world = GetActiveViewWorld();
  if (mouse != nullptr && world != nullptr && world->GetPixelsPerUnitX() > 0.0) {
    const double along = kDirectionPixels / world->GetPixelsPerUnitX();
    const CFPoint from = mouse->GetCursorPoint();
    const double a = c.OrthoAngle;
    const bool tracks = WantsCursorTracking();
    mouse->TrackMouse(*world, CFPoint(from.x + along * std::cos(a), from.y + along * std::sin(a)),
                      CMouseInfo::MoveContext{tracks, tracks});
  }
  SetInputText(QString(), true);
  return 0;
}

CCommandResult CPolarPointCommand::OnPointInput(const CFPoint& point) {
  DeliverPoint(point);
  return CCommandResult(CCommandResult::kDone);
}
