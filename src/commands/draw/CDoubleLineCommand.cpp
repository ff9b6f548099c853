// The double line keeps the pieces of the stretch it shows in one work list:
// moves draw it in exclusive-or, a point commits the stretch up to the corner
// before it, and the chains of the next stretch start where that corner ended.
#include "commands/draw/CDoubleLineCommand.h"

#include "app/DrawingTransaction.h"
#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "commands/draw/CDoubleLineSettingsCommand.h"
#include "config/Settings.h"
#include "entities/CArc.h"
#include "entities/CFill.h"
#include "entities/CLine.h"
#include "entities/DrawObjectArray.h"
#include "geometry/CFTransform.h"
#include "geometry/CircleConstructions.h"
#include "geometry/GeomConstants.h"
#include "geometry/LinesArcs.h"
#include "platform/RuntimeClass.h"
#include "util/CommandIds.h"

#include <cmath>

IMPLEMENT_SERIAL(CDoubleLineCommand, CCommand, 1, ClassCategory::plain);

namespace {

// Offset segments whose ends are closer than this go straight on.
constexpr double kStraightOnGap = 0.00001;

// One chain around a corner: the first segment ends at t1, the arc (when
// there is one) runs t1, middle, t2, and the second segment starts at t2.
struct RoundedCorner {
  CFPoint t1;
  CFPoint middle;
  CFPoint t2;
  bool arc = false;
};

bool RoundCorner(const CDoubleLineCommand::OffsetPath& path, double radius, RoundedCorner& out) {
  // No radius is a sharp corner: an arc through one point would be no arc.
  if (radius < kDirectionTolerance) {
    out.t1 = out.middle = out.t2 = path.corner;
    out.arc = false;
    return true;
  }
  CFPoint lineA1;
  CFPoint lineA2;
  CFPoint lineB1;
  CFPoint lineB2;
  if (!FilletLines(path.start, path.corner, path.start, path.corner, path.end, path.end, radius, lineA1,
                   lineA2, out.t1, out.middle, out.t2, lineB1, lineB2))
    return false;
  out.arc = true;
  return true;
}

}  // namespace

void CDoubleLineCommand::OffsetSegment(const CFPoint& a, const CFPoint& b, double d, CFPoint& a2,
                                       CFPoint& b2) {
  const double angle = PointAngle(a, b) + kHalfPi;
  PolarPoint(a2, a, d, angle);
  PolarPoint(b2, b, d, angle);
}

CDoubleLineCommand::OffsetPath CDoubleLineCommand::OffsetCorner(const CFPoint& p0, const CFPoint& p1,
                                                                const CFPoint& p2, double d) {
  OffsetPath path;
  CFPoint l1;
  CFPoint l2;
  OffsetSegment(p0, p1, d, path.start, l1);
  OffsetSegment(p1, p2, d, l2, path.end);
  double ta = 0.0;
  double tb = 0.0;
  if (IntersectLines(path.corner, path.start, l1, l2, path.end, ta, tb)) {
    // A crossing behind the start: the first segment is too short for this
    // offset at this corner.
    path.exists = ta > 0.0 || (ta == 0.0 && tb >= 0.0);
  } else {
    // Parallel offsets meet only when the path goes straight on.
    path.corner = l1;
    path.exists = PointDistance(l1, l2) < kStraightOnGap;
  }
  return path;
}

bool CDoubleLineCommand::Start() {
  const Settings& settings = *GetSettingValues();
  m_leftOffset = settings.LeftOffset;
  m_rightOffset = settings.RightOffset;
  m_solid = settings.SolidFill != 0;
  m_fillet = settings.AutoFillet != 0;
  m_filletRadius = settings.FilletRadius;
  return false;
}

bool CDoubleLineCommand::BuildCorner(const CFPoint& p0, const CFPoint& p1, const CFPoint& p2, bool noEnd) {
  const OffsetPath left = OffsetCorner(p0, p1, p2, m_leftOffset);
  const OffsetPath right = OffsetCorner(p0, p1, p2, -m_rightOffset);
  if (!left.exists || !right.exists)
    return false;
  RoundedCorner leftCorner;
  RoundedCorner rightCorner;
  if (m_fillet) {
    // Concentric arcs: the outer one is wider by the whole double line.
    const double inner = std::fabs(m_filletRadius);
    const double outer = inner + std::fabs(m_leftOffset) + std::fabs(m_rightOffset);
    const bool clockwise = PointBelowLine(p0, p1, p2, 0.0);
    if (!RoundCorner(left, clockwise ? outer : inner, leftCorner) ||
        !RoundCorner(right, clockwise ? inner : outer, rightCorner))
      return false;
  } else {
    leftCorner.t1 = leftCorner.t2 = left.corner;
    rightCorner.t1 = rightCorner.t2 = right.corner;
  }
  LoadCurrentProperties();
  const auto line = [this](const CFPoint& a, const CFPoint& b) {
    return std::make_unique<CLine>(a, b, GetLayer(), GetColor(), GetWidth(), GetLinetype());
  };
  m_pieces.clear();
  m_pieces.push_back(line(m_continuing ? m_prevEnd1 : left.start, leftCorner.t1));
  m_pieces.push_back(line(m_continuing ? m_prevEnd2 : right.start, rightCorner.t1));
  for (const RoundedCorner* corner : {&leftCorner, &rightCorner}) {
    if (corner->arc)
      m_pieces.push_back(std::make_unique<CArc>(corner->t1, corner->middle, corner->t2, GetLayer(),
                                                GetColor(), GetWidth(), GetLinetype()));
  }
  if (!noEnd) {
    m_pieces.push_back(line(leftCorner.t2, left.end));
    m_pieces.push_back(line(rightCorner.t2, right.end));
  }
  m_cornerEnd1 = leftCorner.t2;
  m_cornerEnd2 = rightCorner.t2;
  return true;
}

void CDoubleLineCommand::BuildStraightPair(const CFPoint& a, const CFPoint& b) {
  LoadCurrentProperties();
  m_pieces.clear();
  for (const double d : {m_leftOffset, -m_rightOffset}) {
    CFPoint a2;
    CFPoint b2;
    OffsetSegment(a, b, d, a2, b2);
    m_pieces.push_back(std::make_unique<CLine>(a2, b2, GetLayer(), GetColor(), GetWidth(), GetLinetype()));
  }
}

void CDoubleLineCommand::CommitPieces() {
  if (m_pieces.empty())
    return;
  DrawingTransaction change = BeginChange(kUndoAdd);
  if (m_solid)
    change.Add(MakeSolidStretch());
  else
    for (auto& piece : m_pieces)
      change.Add(std::move(piece));
  m_pieces.clear();
  change.Commit();
  SetCurrentLayer(GetLayer());
}

std::unique_ptr<CDrawObject> CDoubleLineCommand::MakeSolidStretch() const {
  // Two short lines across the double line close its start and its end.
  const std::size_t n = m_pieces.size();
  CFPoint firstStart;
  CFPoint secondStart;
  CFPoint lastButOneEnd;
  CFPoint lastEnd;
  m_pieces[0]->GetFirstVertex(firstStart);
  m_pieces[n > 1 ? 1 : 0]->GetFirstVertex(secondStart);
  m_pieces[n > 1 ? n - 2 : 0]->GetLastVertex(lastButOneEnd);
  m_pieces[n - 1]->GetLastVertex(lastEnd);
  auto fill = std::make_unique<CFill>();
  fill->SetColorIndex(GetSettingValues()->FillColor);
  fill->SetLayer(GetLayer());
  for (const auto& piece : m_pieces)
    fill->AddBoundaryObject(*piece);
  fill->AddBoundaryObject(CLine(firstStart, secondStart, GetLayer(), GetColor(), GetWidth(), GetLinetype()));
  fill->AddBoundaryObject(CLine(lastButOneEnd, lastEnd, GetLayer(), GetColor(), GetWidth(), GetLinetype()));
  fill->AssembleLoops();
  return fill;
}

void CDoubleLineCommand::FinishDoubleLine() {
  if (m_finished)
    return;
  m_finished = true;
  EraseRubberBand();
  m_pieces.clear();
  if (m_step < 2)
    return;
  BuildStraightPair(m_p0, m_p1);
  if (m_continuing) {
    m_pieces[0]->SetVertex(0, m_prevEnd1);
    m_pieces[1]->SetVertex(0, m_prevEnd2);
  }
  CommitPieces();
}

void CDoubleLineCommand::OnCancel() {
  // Escape keeps what was drawn, as pen up does.
  FinishDoubleLine();
  CCommand::OnCancel();
}

void CDoubleLineCommand::OnFinish() {
  FinishDoubleLine();
  CCommand::OnFinish();
}

bool CDoubleLineCommand::OnCmdMsg(quint32 commandId) {
  if (commandId != CommandIds::kPU)
    return false;
  EndCommand();
  return true;
}

QString CDoubleLineCommand::GetTitle() const {
  return QStringLiteral("Double Line");
}

QString CDoubleLineCommand::GetPrompt() const {
  const QString prompt =
      m_step == 0 ? QStringLiteral("Enter start point> ") : QStringLiteral("Enter next point > ");
  return prompt + GetInputText();
}

QString CDoubleLineCommand::GetOptionLine() const {
  return QStringLiteral("<ESC> or <PU> - when finished");
}

CCommandResult CDoubleLineCommand::OnPointInput(const CFPoint& point) {
  const int step = NextStep();
  if (step == 0) {
    m_p0 = m_p1 = m_p2 = point;
    return {};
  }
  EraseRubberBand();
  if (step == 1) {
    m_p1 = m_p2 = point;
    return {};
  }
  m_p2 = point;
  // A point where the corner cannot be formed is not taken: the next one is
  // tried against the same corner.
  if (!BuildCorner(m_p0, m_p1, m_p2, true))
    return {};
  m_prevEnd1 = m_cornerEnd1;
  m_prevEnd2 = m_cornerEnd2;
  m_continuing = true;
  m_p0 = m_p1;
  m_p1 = m_p2;
  CommitPieces();
  ReplayMouseMove();
  return {};
}

void CDoubleLineCommand::OnMouseMove(unsigned /*flags*/, const CFPoint& point) {
  if (m_step == 0 || m_finished)
    return;
  EraseRubberBand();
  if (m_step == 1) {
    m_p1 = m_p2 = point;
    BuildStraightPair(m_p0, m_p1);
  } else {
    // Where no corner exists the last pieces stay on show.
    m_p2 = point;
    BuildCorner(m_p0, m_p1, m_p2, false);
  }
  XorDrawPieces();
  m_bandDrawn = true;
}

void CDoubleLineCommand::XorDrawPieces() {
  CDrawObjectPtrArray pieces;
  for (const auto& piece : m_pieces)
    pieces.Add(piece.get());
  XorDrawObjects(pieces, CFTransform());
}

void CDoubleLineCommand::EraseRubberBand() {
  if (!m_bandDrawn)
    return;
  XorDrawPieces();
  m_bandDrawn = false;
}

constexpr CommandRow kDoubleLineCommandsRows[] = {
    WithMenu({"L2", CommandIds::kL2, RUNTIME_CLASS(CDoubleLineCommand), "Double Line", "Draw"},
             {FrameMenu::kDraw, 1, 40, "&Double Line"}),
    {"DB", CommandIds::kDB, RUNTIME_CLASS(CDoubleLineSettingsCommand), "Double Line settings", "Settings"},
};
COMMAND_FAMILY(DoubleLineCommands, CommandSet::kMain, kDoubleLineCommandsRows)
