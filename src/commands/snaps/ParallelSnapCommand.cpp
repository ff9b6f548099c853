// The parallel snap. It turns ortho off while it runs (a parallel is seldom
// square to the axes) and gives its point straight to the asking line command.
#include "commands/snaps/ParallelSnapCommand.h"

#include "commands/draw/CLineConstrainedTangentCommand.h"
#include "commands/draw/LineCommands.h"
#include "commands/snaps/PerpendicularTangentSnaps.h"
#include "config/Settings.h"
#include "config/ValueText.h"
#include "config/Warnings.h"
#include "entities/CDrawObject.h"
#include "geometry/LinesArcs.h"
#include "geometry/ScalarMath.h"
#include "util/EntityTypeCodes.h"
#include "util/CommandIds.h"

#include <cmath>

// Takes two picks: the first finds a line, the second is projected onto the parallel to it through
// the asking line's start point. A distance typed between them is kept in m_distance and applied
// at the second pick. The asking command must already have a point; otherwise the pick is handed
// to a newly posted command. Ortho is off from construction to destruction of the snap, whichever
// way it ends.
IMPLEMENT_SERIAL(CSnapParallelCommand, CSnapBaseCommand, 1, ClassCategory::plain);

namespace {

constexpr double kLeastDistance = 0.0001;
constexpr double kRayLength = 100.0;

}  // namespace

// The initialiser runs before the body, so the state is saved before it is cleared. This happens
// on construction, even when Start then ends the snap at once.
CSnapParallelCommand::CSnapParallelCommand() : m_savedOrtho(IsOrthoActive(*GetSettingValues())) {
  SetOrthoMode(*GetSettingValues(), 0);
}

CSnapParallelCommand::~CSnapParallelCommand() {
  SetOrthoMode(*GetSettingValues(), m_savedOrtho);
}

QString CSnapParallelCommand::GetPrompt() const {
  const int step = GetStep();
  const QString prompt = step == 0   ? QStringLiteral("Select line> ")
                         : step == 1 ? QStringLiteral("Enter the end point > ")
                                     : QStringLiteral("  ");
  return prompt + GetInputText();
}

// A snap started without an asking command has no line to serve, so it starts the stand-alone
// parallel command and ends.
bool CSnapParallelCommand::Start() {
  m_distance = 0.0;
  if (IsRepeatOfParent())
    return 1;
  if (GetParentCommand() == nullptr) {
    SendCommand(CommandIds::kDotPARALLEL);
    return 1;
  }
  return 0;
}

// After the line is picked, "5" is a distance, while "3,4" and "@5" are coordinates and go to the
// base class. Text that does not read resets the distance to 0, so the second pick decides again.
bool CSnapParallelCommand::OnTextInput(const QString& text) {
  if (GetStep() != 1 || text.trimmed().isEmpty() || text.contains(u',') || text.trimmed().startsWith(u'@'))
    return CSnapBaseCommand::OnTextInput(text);
  EraseRubberBand();
  m_distance = 0.0;
  double value = 0.0;
  if (GetDistanceInput(text, value) == 1 && std::isfinite(value))
    m_distance = value;
  SetInputText(QString(), true);
  return 1;
}

CCommandResult CSnapParallelCommand::OnPointInput(const CFPoint& point) {
  const CCommandResult done(CCommandResult::kDone);
  if (CountMiss() != 0)
    return done;
  CCommand* asking = GetParentCommand();
  const CFPoint pick = GetObjectPickPoint(point);
  if (asking == nullptr || asking->GetPointCount() == 0) {
    PostCommand(CommandIds::kDotPARALLEL);
    DeliverPoint(pick);
    return done;
  }
  const int step = NextStep();
  if (step == 1 && m_line)
    return OnSecondPick(pick);
  if (step != 0)
    return {};
  CFPoint nearest;
  CDrawObject* object = FindObjectNear(pick, nearest);
  if (object == nullptr || !AcceptObject(object)) {
    BeepUnlessExpert(0);
    return done;
  }
  // For a polyline the segment under the pick stands in for the whole object. The pointer owns
  // that segment and must live as long as the reference below.
  std::unique_ptr<CDrawObject> span = object->HasSegments() ? object->GetSegmentAt(pick) : nullptr;
  const CDrawObject& line = span ? *span : *object;
  // A line with equal ends is refused because it has no direction, and OnSecondPick would divide
  // by its zero length.
  if (line.GetTypeCode() != EntityType::kLine || line.Vertex(0) == line.Vertex(1)) {
    ShowNotFoundWarning(QStringLiteral("Object must be a line or polyline, please try again."));
    // Back to step 0, so the next pick is again taken as the line and not as the end point.
    SetStep(0);
    return {};
  }
  // A copy is needed since a segment is gone when this method returns and the second pick still
  // needs the line.
  m_line = line.Clone();
  // A command that takes the line (the window mirror's axis, the window
  // move's angle) is done with the snap; ortho it switched on stays on.
  if (asking->OnParallelLine(m_line.get())) {
    if (IsOrthoActive(*GetSettingValues()))
      m_savedOrtho = 1;
    return done;
  }
  return {};
}

CCommandResult CSnapParallelCommand::OnSecondPick(const CFPoint& pick) {
  const CCommandResult done(CCommandResult::kDone);
  CCommand* asking = GetParentCommand();
  // The constrained tangent line builds the parallel tangent itself from the pick.
  if (auto* tangentLine = dynamic_cast<CLineConstrainedTangentCommand*>(asking);
      tangentLine && asking->GetPointCount() == 2) {
    tangentLine->SetParallelLine(1, pick, m_line->Vertex(0), m_line->Vertex(1));
    DeliverPoint(pick);
    return done;
  }
  auto* lineCommand = dynamic_cast<CLineCommand*>(asking);
  if (lineCommand == nullptr || asking->GetPointCount() < 1) {
    // A command whose base point the snap does not know ends without a point.
    if (asking)
      asking->EndCommand();
    return done;
  }
  const Point3D& start = lineCommand->GetStartPoint();
  const CFPoint base(start.x, start.y);
  const CFPoint a = m_line->Vertex(0);
  const CFPoint b = m_line->Vertex(1);
  const double length = std::hypot(b.x - a.x, b.y - a.y);
  // A second point on the parallel, to give it a direction: with a picked line from (0,0) to
  // (3,4), length 5, and base (10,10) it is (70,90).
  const CFPoint ahead(base.x + kRayLength * (b.x - a.x) / length, base.y + kRayLength * (b.y - a.y) / length);
  CFPoint p;
  ProjectPointOnSegment(p, base, ahead, pick);
  if (!std::isfinite(p.x) || !std::isfinite(p.y))
    return done;
  // A distance within 0.0001 of zero counts as none typed, and the projected pick is then used as
  // it is.
  if (!DoublesEqual(m_distance, 0.0, kLeastDistance))
    asking->ApplySnapDistance(m_distance, p);
  asking->EraseRubberBand();
  // The point goes straight to the asking command instead of through DeliverPoint, so the snap
  // itself has to end that command once it reports done.
  if (asking->OnPointInput(p).IsDone())
    asking->EndCommand();
  return done;
}
