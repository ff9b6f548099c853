// The command base's point entry: typed and macro point texts turned into
// world points and delivered to the command processor's point input as if
// picked, so that every command receives them through OnPointInput.
#include "commands/CCommand.h"

#include "commands/CCommandProcessor.h"
#include "commands/CommandHost.h"
#include "commands/CommandRoutines.h"
#include "commands/CommandView.h"
#include "commands/CommandTable.h"
#include "commands/ActiveSnapView.h"
#include "commands/CMouseInfo.h"
#include "commands/CSnapPreviewTracker.h"
#include "config/Settings.h"
#include "config/ValueText.h"
#include "drawing/EntryTexts.h"
#include "geometry/CFRect.h"
#include "geometry/Point3D.h"
#include "commands/CMacroProcessor.h"
#include "util/CommandIds.h"
#include "util/ui/UserMessages.h"
#include "util/UtilServices.h"

#include <QMetaObject>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr std::array<quint32, 18> kNestableIds = {
    CommandIds::kNP, CommandIds::kCZ, CommandIds::kZW, CommandIds::kZA, CommandIds::kZP, CommandIds::kPA,
    CommandIds::kRD, CommandIds::kZU, CommandIds::kZB, CommandIds::kCR, CommandIds::kSL, CommandIds::kSM,
    CommandIds::kSI, CommandIds::kNL, CommandIds::kZM, CommandIds::kSN, CommandIds::kSP, CommandIds::kZL};
constexpr QChar kGrave = QChar(96);

AngleEntryMode EntryModeOf(CCommand& command) {
  AngleEntryMode mode;
  mode.dddmmssSetting = GetDddMmssEntrySetting();
  mode.dddmmss = command.GetAngleMode() != 0 || mode.dddmmssSetting;
  return mode;
}

// The first character after any "(" of a macro coordinate parameter.
bool IsCoordinateParameter(const QString& text) {
  if (text.contains(kGrave))
    return true;
  qsizetype i = 0;
  while (i < text.size() && text.at(i) == QLatin1Char('('))
    ++i;
  if (i >= text.size())
    return false;
  const QChar c = text.at(i);
  return c.isDigit() || c == QLatin1Char(' ') || c == QLatin1Char(',') || c == QLatin1Char('-') ||
         c == QLatin1Char('.') || c == QLatin1Char('$') || c == QLatin1Char('<');
}

// The drawing's base point: the reference of typed points in base-point mode.
CFPoint BasepointOf(const Settings& settings) {
  return CFPoint(settings.BasepointX, settings.BasepointY);
}

// The survey point a typed number names ("101p", or "101" in point-number
// mode) while the survey commands are shown. A number that names no point is
// left to the other readings (a direct distance), never read as the origin.
bool FindTypedSurveyPoint(DrawingDocument* document, const QString& text, Point3D& point) {
  return document && GetShowSurveyCommands() != 0 && ParsePointNumberText(*document, text, point);
}

}  // namespace

bool CCommand::IsNestableCommandId(quint32 commandId) {
  return std::find(kNestableIds.begin(), kNestableIds.end(), commandId) != kNestableIds.end();
}

CFPoint CCommand::GetEntryCursorPoint() const {
  if (CommandView* view = GetCommandView())
    return view->GetCursorPoint();
  return GetMacroProcessor().LastPickedPoint();
}

CFPoint CCommand::GetEntryLastPoint() const {
  if (CommandView* view = GetCommandView())
    return view->GetLastPoint();
  return GetMacroProcessor().LastPickedPoint();
}

CFPoint CCommand::ConvertManualEntryPoint(const CFPoint& point) const {
  const int mode = GetSettingValues()->ManualEntryMode;
  if (mode != 0 && mode != 2)
    return point;
  const CFPoint base = mode == 0 ? GetEntryLastPoint() : BasepointOf(*GetSettingValues());
  return CFPoint(base.x + point.x, base.y + point.y);
}

bool CCommand::CheckPointText(const QString& text, const CFPoint& point) {
  if (point.x != 0.0 && point.y != 0.0 && std::isfinite(point.x) && std::isfinite(point.y))
    return true;
  const qsizetype comma = text.indexOf(QLatin1Char(','), 1);
  if (comma < 1)
    return false;
  const QString y = text.mid(comma + 1).section(QLatin1Char(','), 0, 0);
  return CheckValueText(text.left(comma), point.x) && CheckValueText(y, point.y);
}

int CCommand::SplitPolarText(const QString& text, QString& distance, QString& angle) {
  return ::SplitPolarText(text, distance, angle);
}

int CCommand::ParseDistanceAngle(QString& text, CFPoint& out) {
  CFPoint read;
  const int answer = ParseDistanceAngleText(text, read, EntryModeOf(*this));
  if (answer < 0) {
    GetMacroProcessor().SetEntryStatus(1);
    return -1;
  }
  if (answer == 1) {
    out = read;
    text.clear();
  }
  return answer;
}

bool CCommand::ParsePolarText(double distance, const QString& text, CFPoint& out) {
  double degrees = 0.0;
  if (!ReadAngleField(text.mid(1), degrees, EntryModeOf(*this)))
    return false;
  out = PolarPoint(CFPoint(), distance, degrees);
  return true;
}

bool CCommand::ParseRelativeCoordinates(QString& text, CFPoint& out) {
  if (!ParseRelativeCoordinatesText(text, out))
    return false;
  text.clear();
  return true;
}

int CCommand::ParseCoordinateList(QString& text, std::vector<CFPoint>& points) {
  if (ParseCoordinateListText(text, points) != CoordinateList::pairs)
    return 0;  // the text stays for the next reader
  text.clear();
  return 1;
}

bool CCommand::ParsePoint3D(QString& text, CFPoint& out, double& elevation) {
  const CCommandProcessor* processor = GetProcessor();
  CCommand* top = processor ? processor->GetCurrentCommand() : nullptr;
  if (top && !top->IsPointStep())
    return false;
  Point3D point{};
  if (!ParseXYZText(text, point) && !FindTypedSurveyPoint(GetDocument(), text, point))
    return false;
  out = CFPoint(point.x, point.y);
  elevation = point.z;
  text.clear();
  return true;
}

void CCommand::PostPointInput(double x, double y, bool record, double z) {
  ++m_postedPoints;
  m_typedPoint = CFPoint(x, y);
  m_xTyped = m_yTyped = false;
  GetMacroProcessor().SetLastPoint(m_typedPoint, record);
  // Like a pick, the typed point is the reference of the next relative entry.
  if (CommandView* view = GetCommandView())
    view->SetCursorPoint(m_typedPoint, true);
  CCommandProcessor* processor = GetProcessor();
  if (!processor)
    return;
  // Posted: the command's text handler returns before its point arrives.
  processor->PostPointInput(MakePoint3D(x, y, z));
}

int CCommand::ParsePointText(const QString& typed) {
  if (typed.isEmpty() || typed == QLatin1String("="))
    return 0;
  // Every delivered point still has to pass the value check of its text.
  const auto deliver = [this, &typed](const CFPoint& point) {
    PostPointInput(point.x, point.y, true);
    return CheckPointText(typed, point) ? 1 : 0;
  };
  if (typed == QLatin1String("!"))
    return deliver(GetEntryCursorPoint());

  QString text = typed;
  // "@d<a": polar from the last point whatever the manual entry mode, as
  // "@dx,dy" is relative to it.
  const bool relativePolar = text.size() > 1 && text.startsWith(QLatin1Char('@')) &&
                             (text.contains(QLatin1Char('<')) || text.contains(kGrave));
  if (relativePolar)
    text.remove(0, 1);
  CFPoint polar;
  const int polarAnswer = ParseDistanceAngle(text, polar);
  if (polarAnswer < 0)
    return 0;
  if (polarAnswer == 2 && !relativePolar && text.trimmed().size() > 1) {
    // An angle alone: the polar point command takes the distance from a click.
    SetInputText(typed, false);
    SendCommand(CommandIds::kDotPOLARPOINT);
    return 1;
  }
  if (polarAnswer > 0) {
    const int mode = GetSettingValues()->ManualEntryMode;
    const CFPoint base = mode == 0 || relativePolar ? GetEntryLastPoint()
                         : mode == 2                ? BasepointOf(*GetSettingValues())
                                                    : CFPoint();
    return deliver(polarAnswer == 2 ? base : PolarPoint(base, polar.x, polar.y));
  }

  if (text.startsWith(QLatin1Char('@'))) {
    CFPoint offset;
    if (!ParseRelativeCoordinates(text, offset))
      return 0;
    Settings& configuration = *GetSettingValues();
    const int mode = configuration.ManualEntryMode;
    configuration.ManualEntryMode = mode == 0 ? 1 : 0;
    const CFPoint point = ConvertManualEntryPoint(offset);
    configuration.ManualEntryMode = mode;
    return deliver(point);
  }

  CFPoint point3d;
  double elevation = 0.0;
  // x,y,z, or a survey point number (a text without a comma).
  const bool threeValues = text.count(QLatin1Char(',')) == 2;
  if (threeValues || !text.contains(QLatin1Char(','))) {
    if (ParsePoint3D(text, point3d, elevation)) {
      // The elevation travels with the point to the commands that keep it.
      PostPointInput(point3d.x, point3d.y, true, elevation);
      return CheckPointText(typed, point3d) ? 1 : 0;
    }
    if (threeValues)
      return 0;
  }

  std::vector<CFPoint> points;
  switch (ParseCoordinateListText(text, points)) {
    case CoordinateList::refused:
      GetMacroProcessor().SetEntryStatus(1);
      return 0;
    case CoordinateList::leftOver:
      return 0;
    case CoordinateList::pairs:
      return deliver(ConvertManualEntryPoint(points.front()));
    case CoordinateList::loneX:
      break;
  }

  // While the auto-snap preview offers candidates the number is no point:
  // the snap decides.
  if (const CSnapPreviewTracker* tracker = GetActiveSnapTracker();
      tracker && !tracker->GetCandidates().empty())
    return 0;
  // A direct distance along the rubber band: from the last point toward the cursor.
  const double distance = points.front().x;
  CFPoint own;
  if (PointForDistance(distance, own))
    return deliver(own);
  return deliver(DirectDistancePoint(GetEntryLastPoint(), GetEntryCursorPoint(), distance));
}

bool CCommand::ConsumeMacroPause() {
  CMacroProcessor& macro = GetMacroProcessor();
  QString next;
  if (!macro.IsActive() || !macro.GetParam(next, 0) || next != QLatin1String("@@"))
    return false;
  macro.GetParam(next, 1);
  m_waitingForUser = true;
  SendCommand(CommandIds::kDotAtAt);
  SetMacroContinue(0);
  return true;
}

bool CCommand::ParseMacroPointParam(const QString& text, int& continueFlag) {
  if (!text.startsWith(kGrave) && !text.startsWith(QLatin1Char('<')))
    return false;
  CMacroProcessor& macro = GetMacroProcessor();
  QString next;
  if (!macro.GetParam(next, 0))
    return false;
  if (next == QLatin1String("@")) {
    macro.GetParam(next, 1);
    SetInputText(text + QStringLiteral(",@"), false);
    SendCommand(CommandIds::kDotPOLARPOINT);
    continueFlag = 0;
    return true;
  }
  if (next.compare(QLatin1String("SO"), Qt::CaseInsensitive) == 0) {
    // The snap that follows gives the distance along the direction.
    SetInputText(text, false);
    SendCommand(CommandIds::kDotPOLARPOINT);
    continueFlag = 1;
    return true;
  }
  QString distance;
  double value = 0.0;
  if (!next.isEmpty() && std::all_of(next.begin(), next.end(), [](QChar c) { return c.isDigit(); }))
    distance = next;
  else if (next.startsWith(QLatin1Char('$')) && ReadDistanceField(next, value))
    distance = QString::number(value, 'g', 17);
  else
    return false;
  const unsigned posted = m_postedPoints;
  // A text that delivers nothing is left to the unrecognised-parameter message.
  if (ParsePointText(text + QLatin1Char(',') + distance) == 0 && posted == m_postedPoints)
    return false;
  // The distance is this point's: left in the macro it would be the next point's x too.
  macro.GetParam(next, 1);
  continueFlag = 1;
  return true;
}

int CCommand::ParsePoint(const QString& typed) {
  const QString text = typed.isEmpty() ? QStringLiteral("!") : typed;
  CMacroProcessor& macro = GetMacroProcessor();

  // A command name runs nested when it may.
  if (CCommandProcessor* processor = GetProcessor()) {
    const quint32 id = processor->GetCommandTable().GetCommandId(text.trimmed().toUpper());
    if (id != 0 && text != QLatin1String("!")) {
      SetMacroContinue(1);
      if (IsNestableCommandId(id)) {
        SendCommand(id);
        return 1;
      }
      ShowMessage(QStringLiteral("Error %1 is not a nested command").arg(text));
      Host().AbortAllMacros();
      return 0;
    }
  }

  if (!macro.IsActive()) {
    const unsigned posted = m_postedPoints;
    const int answer = ParsePointText(text);
    // A text that delivered nothing is told, with its line breaks as blanks.
    if (answer == 0 && posted == m_postedPoints && text != QLatin1String("="))
      RefuseTypedInput(QStringLiteral("Unrecognized Point Parameter  Parameter: %1").arg(text));
    SetMacroContinue(answer);
    return answer;
  }

  if (m_waitingForUser) {
    if (const int answer = ParsePointText(text)) {
      m_waitingForUser = false;
      SetMacroContinue(answer);
      return answer;
    }
  }

  if (int continueFlag = 0; !m_xTyped && ParseMacroPointParam(text, continueFlag)) {
    SetMacroContinue(continueFlag);
    return continueFlag;
  }
  if (text == QLatin1String("@")) {
    SendCommand(CommandIds::kDotAt);
    SetMacroContinue(0);
    return 0;
  }
  if (text == QLatin1String("@@")) {
    m_waitingForUser = true;
    SendCommand(CommandIds::kDotAtAt);
    SetMacroContinue(0);
    return 0;
  }
  if (text == QLatin1String("!")) {
    const CFPoint cursor = GetEntryCursorPoint();
    PostPointInput(cursor.x, cursor.y, false);
    macro.SetLastPoint(cursor, false);
    m_cursorPointTaken = true;
    SetMacroContinue(1);
    return 1;
  }
  if (IsCoordinateParameter(text)) {
    const qsizetype grave = text.indexOf(kGrave);
    bool both = false;
    if (grave >= 0) {
      double distance = 0.0;
      CFPoint point;
      if (ReadDistanceField(text.left(grave), distance) && ParsePolarText(distance, text.mid(grave), point)) {
        m_typedX = point.x;
        m_typedY = point.y;
        m_xTyped = m_yTyped = both = true;
      }
    } else if (!m_xTyped) {
      double x = 0.0;
      if (ReadDistanceField(text, x)) {
        m_typedX = x;
        m_xTyped = true;
        SetMacroContinue(1);
        return 0;
      }
    } else if (text.startsWith(QLatin1Char('<'))) {
      CFPoint point;
      if (ParsePolarText(m_typedX, text, point)) {
        m_typedX = point.x;
        m_typedY = point.y;
        m_yTyped = both = true;
      }
    } else {
      double y = 0.0;
      if (ReadDistanceField(text, y)) {
        m_typedY = y;
        m_yTyped = both = true;
      }
    }
    if (both) {
      const CFPoint point = ConvertManualEntryPoint(CFPoint(m_typedX, m_typedY));
      const bool record = !text.contains(QLatin1String("$VX"), Qt::CaseInsensitive) &&
                          !text.contains(QLatin1String("$VY"), Qt::CaseInsensitive);
      PostPointInput(point.x, point.y, record);
      SetMacroContinue(1);
      return 1;
    }
  }
  // The typed x survives an unrecognised y.
  ShowMessage(QStringLiteral("Macro Error: Unrecognized Point Parameter\n\nParameter: %1\n\nMacro Line: %2")
                  .arg(text, macro.GetCurrentLine()));
  Host().AbortAllMacros();
  SetMacroContinue(0);
  return 0;
}

void CCommand::SetCursorPointTo(const CFPoint& point) {
  CommandView* view = GetCommandView();
  if (!view)
    return;
  const CFPoint at = GetSettingValues()->SnapToGrid ? CMouseInfo::GetGridPoint(point) : point;
  view->SetCursorPoint(at, false);
}

void CCommand::TogglePerpendicularPoint(CFPoint& point, const CFPoint& other, const CFRect& rectangle) {
  if (m_perpendicularToggled) {
    point = m_perpendicularPoint;
    m_perpendicularToggled = false;
  } else {
    const double dx = other.x - point.x;
    const double dy = other.y - point.y;
    const double length2 = dx * dx + dy * dy;
    if (!(length2 > 0.0) || !std::isfinite(length2)) {
      ErrorBeep();
      return;
    }
    const CFPoint centre = rectangle.CenterPoint();
    const double t = ((centre.x - point.x) * dx + (centre.y - point.y) * dy) / length2;
    const CFPoint foot(point.x + t * dx, point.y + t * dy);
    m_perpendicularPoint = point;
    m_perpendicularToggled = true;
    point = CFPoint(2.0 * foot.x - centre.x, 2.0 * foot.y - centre.y);
  }
  m_dragImageStale = true;
  if (CommandView* view = GetCommandView())
    view->SetCursorPoint(point, false);
}
