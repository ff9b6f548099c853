// The polyline command keeps its pieces to itself until it ends: they are
// shown with the rubber piece as one exclusive-or band, so nothing added to
// the drawing meanwhile (by a transparent command) is ever taken for a piece.
#include "commands/draw/CPolylineCommand.h"

#include "app/DrawingTransaction.h"
#include "config/ValueText.h"
#include "entities/CArc.h"
#include "entities/CComplexCurve.h"
#include "entities/CDrawObject.h"
#include "entities/CLine.h"
#include "geometry/ArcPrimitives.h"
#include "geometry/CFTransform.h"
#include "objectgeometry/PolylineJoin.h"
#include "util/CommandIds.h"

#include <cmath>

IMPLEMENT_SERIAL(CPolylineCommand, CCommand, 1, ClassCategory::plain);

namespace {

constexpr unsigned kPolylineBackspace = 8;
constexpr double kPolylineProvisionalBulge = -0.5;
constexpr double kPolylineElevationTolerance = 1e-6;

CFPoint PolylinePlan(const Point3D& point) {
  return CFPoint(point.x, point.y);
}

// The point's elevation goes onto the vertex only when it has one.
void WritePolylineElevation(CDrawObject& piece, int index, const Point3D& point) {
  if (std::fabs(point.z) > kPolylineElevationTolerance)
    piece.Set3DVertex(index, point.x, point.y, point.z);
}

// Every vertex of the piece at the point, with its elevation.
void WritePolylineElevationEverywhere(CDrawObject& piece, const Point3D& point) {
  for (int i = 0; i < piece.GetVertexCount(); ++i)
    WritePolylineElevation(piece, i, point);
}

Point3D PolylinePieceStart3D(const CDrawObject& piece) {
  Point3D p;
  piece.Get3DVertex(p, 0);
  return p;
}

Point3D PolylinePieceEnd3D(const CDrawObject& piece) {
  Point3D p;
  piece.Get3DVertex(p, piece.GetVertexCount() - 1);
  return p;
}

CFPoint PieceStart(const CDrawObject& piece) {
  CFPoint p = piece.Vertex(0);
  return p;
}

CFPoint PieceEnd(const CDrawObject& piece) {
  CFPoint p = piece.Vertex(piece.GetVertexCount() - 1);
  return p;
}

bool IsZeroLengthPiece(const CDrawObject& piece) {
  const CFPoint a = PieceStart(piece);
  const CFPoint b = PieceEnd(piece);
  return a.x == b.x && a.y == b.y;
}

}  // namespace

bool CPolylineCommand::Start() {
  m_step = 0;
  m_mode = kLineMode;
  return 0;
}

bool CPolylineCommand::OnCmdMsg(quint32 commandId) {
  // Pen up finishes the polyline.
  if (commandId != CommandIds::kPU)
    return false;
  EndCommand();
  return true;
}

void CPolylineCommand::OnCancel() {
  // Escape ends the polyline with what was placed; it never throws it away.
  OnFinish();
}

void CPolylineCommand::OnFinish() {
  EraseRubberBand();
  m_rubberPiece.reset();
  CommitPieces();
  CCommand::OnFinish();
}

void CPolylineCommand::CommitPieces() {
  if (m_committed || m_pieces.empty())
    return;
  m_committed = true;
  std::unique_ptr<CDrawObject> result;
  if (m_pieces.size() == 1) {
    result = std::move(m_pieces.front());
  } else {
    CDrawObjectPtrArray list;
    for (const auto& piece : m_pieces)
      list.Add(piece.get());
    result = JoinPieces(list);
  }
  DrawingTransaction change = BeginChange(kUndoAdd);
  if (result) {
    change.Add(std::move(result));
  } else {
    // Pieces that cannot be joined go in as they are: nothing drawn is lost.
    for (auto& piece : m_pieces)
      change.Add(std::move(piece));
  }
  m_pieces.clear();
  change.Commit();
}

std::unique_ptr<CDrawObject> CPolylineCommand::JoinPieces(const CDrawObjectPtrArray& pieces) const {
  return JoinToPolyline(pieces);
}

QString CPolylineCommand::GetTitle() const {
  return QStringLiteral("Polyline");
}

QString CPolylineCommand::GetPrompt() const {
  const QString prompt =
      m_step == 0 ? QStringLiteral("Enter start point> ") : QStringLiteral("Enter next point > ");
  return prompt + GetInputText();
}

QString CPolylineCommand::GetOptionLine() const {
  return QStringLiteral(
             "_.[L]ine.mode(%1)   [A]rc.Tangent.mode(%2)   Arc.[M]idpoint.mode(%3)   ***   "
             "<Backspace>=Undo point / <PU> when finished")
      .arg(OnOffBlankText(m_mode == kLineMode), OnOffBlankText(m_mode == kTangentArcMode),
           OnOffBlankText(m_mode == kMidpointArcMode));
}

void CPolylineCommand::StartRubberPiece(const Point3D& point) {
  LoadCurrentProperties();
  const CFPoint at = PolylinePlan(point);
  if (m_mode == kLineMode)
    m_rubberPiece = std::make_unique<CLine>(at, at, GetLayer(), GetColor(), GetWidth(), GetLinetype());
  else
    m_rubberPiece = std::make_unique<CArc>(at, at, at, GetLayer(), GetColor(), GetWidth(), GetLinetype());
  WritePolylineElevationEverywhere(*m_rubberPiece, point);
}

CCommandResult CPolylineCommand::OnPointInput(const CFPoint& point) {
  return OnPointInputXY(Point3D{point.x, point.y, 0.0});
}

CCommandResult CPolylineCommand::OnPointInputXY(const Point3D& point) {
  if (m_step == 0) {
    NextStep();
    m_reference = PolylinePlan(point);
    StartRubberPiece(point);
    m_middlePending = m_mode == kMidpointArcMode;
    return {};
  }
  EraseRubberBand();
  m_reference = PolylinePlan(point);
  if (m_mode == kMidpointArcMode && m_middlePending) {
    m_middle = PolylinePlan(point);
    m_middlePending = false;
    UpdateRubberPiece(point);
  } else {
    UpdateRubberPiece(point);
    if (m_rubberPiece)
      m_pieces.push_back(std::move(m_rubberPiece));
    StartRubberPiece(point);
    m_middlePending = m_mode == kMidpointArcMode;
  }
  DrawBand();
  return {};
}

void CPolylineCommand::UpdateRubberPiece(const Point3D& point3d) {
  if (!m_rubberPiece)
    return;
  const Point3D start3d = PolylinePieceStart3D(*m_rubberPiece);
  BuildRubberPiece(PolylinePlan(point3d));
  // The piece keeps its start's elevation and takes the point's at its end.
  WritePolylineElevation(*m_rubberPiece, 0, start3d);
  WritePolylineElevation(*m_rubberPiece, m_rubberPiece->GetVertexCount() - 1, point3d);
}

void CPolylineCommand::BuildRubberPiece(const CFPoint& point) {
  const CFPoint start = PieceStart(*m_rubberPiece);
  LoadCurrentProperties();
  auto makeArc = [&](const CFPoint& middle, const CFPoint& end) {
    m_rubberPiece =
        std::make_unique<CArc>(start, middle, end, GetLayer(), GetColor(), GetWidth(), GetLinetype());
  };
  if (m_mode == kLineMode) {
    m_rubberPiece = std::make_unique<CLine>(start, point, GetLayer(), GetColor(), GetWidth(), GetLinetype());
    return;
  }
  if (m_mode == kMidpointArcMode) {
    if (m_middlePending)
      m_rubberPiece =
          std::make_unique<CLine>(start, point, GetLayer(), GetColor(), GetWidth(), GetLinetype());
    else
      makeArc(m_middle, point);
    return;
  }
  CFPoint middle;
  ArcMidPointFromBulge(middle, start, point, kPolylineProvisionalBulge);
  makeArc(middle, point);
  if (m_pieces.empty())
    return;
  const CDrawObject& last = *m_pieces.back();
  CFPoint arcStart;
  CFPoint arcMiddle;
  CFPoint arcEnd;
  bool found = false;
  if (dynamic_cast<const CLine*>(&last)) {
    found =
        ArcTangentToLine(arcStart, arcMiddle, arcEnd, PieceStart(last), PieceEnd(last), point, m_reference);
  } else if (dynamic_cast<const CArc*>(&last)) {
    CFPoint lastMiddle = last.Vertex(1);
    found = ArcTangentToArc(arcStart, arcMiddle, arcEnd, PieceStart(last), lastMiddle, PieceEnd(last), point,
                            m_reference);
  }
  if (!found)
    return;
  m_reference = arcMiddle;
  m_rubberPiece =
      std::make_unique<CArc>(arcStart, arcMiddle, arcEnd, GetLayer(), GetColor(), GetWidth(), GetLinetype());
}

void CPolylineCommand::OnMouseMove(unsigned /*flags*/, const CFPoint& point) {
  if (m_step <= 0)
    return;
  EraseRubberBand();
  if (m_mode == kMidpointArcMode && m_middlePending)
    m_middle = point;
  UpdateRubberPiece(Point3D{point.x, point.y, 0.0});
  DrawBand();
}

void CPolylineCommand::DrawBand() {
  CDrawObjectPtrArray objects;
  for (const auto& piece : m_pieces)
    objects.Add(piece.get());
  if (m_rubberPiece && !IsZeroLengthPiece(*m_rubberPiece))
    objects.Add(m_rubberPiece.get());
  if (objects.GetSize() == 0)
    return;
  XorDrawObjects(objects, CFTransform());
  m_bandDrawn = true;
}

void CPolylineCommand::EraseRubberBand() {
  if (m_bandDrawn) {
    m_bandDrawn = false;
    DrawBand();
    m_bandDrawn = false;
  }
}

void CPolylineCommand::SetMode(int mode) {
  EraseRubberBand();
  if (mode != m_mode) {
    m_mode = mode;
    if (m_rubberPiece)
      StartRubberPiece(PolylinePieceStart3D(*m_rubberPiece));
    m_middlePending = mode == kMidpointArcMode;
  }
  DrawBand();
  ReplayMouseMove();
}

void CPolylineCommand::UndoLastPoint() {
  EraseRubberBand();
  if (!m_pieces.empty())
    m_pieces.pop_back();
  if (m_pieces.empty()) {
    m_rubberPiece.reset();
    SetStep(0);
    return;
  }
  const Point3D end3d = PolylinePieceEnd3D(*m_pieces.back());
  const CFPoint end = PolylinePlan(end3d);
  m_reference = end;
  LoadCurrentProperties();
  if (dynamic_cast<const CArc*>(m_pieces.back().get()))
    m_rubberPiece = std::make_unique<CArc>(end, end, end, GetLayer(), GetColor(), GetWidth(), GetLinetype());
  else
    m_rubberPiece = std::make_unique<CLine>(end, end, GetLayer(), GetColor(), GetWidth(), GetLinetype());
  WritePolylineElevationEverywhere(*m_rubberPiece, end3d);
  m_middlePending = m_mode == kMidpointArcMode;
  SetCursorPointTo(end);
  DrawBand();
}

bool CPolylineCommand::OnChar(unsigned character) {
  if (!GetInputText().isEmpty())
    return false;
  switch (QChar(character).toUpper().unicode()) {
    case 'L':
      SetMode(kLineMode);
      return true;
    case 'A':
    case 'T':
      SetMode(kTangentArcMode);
      return true;
    case 'M':
      SetMode(kMidpointArcMode);
      return true;
    case kPolylineBackspace:
      UndoLastPoint();
      return true;
    default:
      return false;
  }
}
