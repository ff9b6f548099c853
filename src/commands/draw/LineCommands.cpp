// The line commands: points come in through the command's point input, the
// rubber band follows the cursor, and each segment (or fillet corner) is one
// committed change of the drawing.
#include "commands/draw/LineCommands.h"

#include "app/DrawingTransaction.h"
#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "config/AngleTexts.h"
#include "config/LengthUnits.h"
#include "config/Settings.h"
#include "entities/CArc.h"
#include "entities/CDrawObject.h"
#include "entities/CLine.h"
#include "geometry/CFTransform.h"
#include "geometry/CircleConstructions.h"
#include "geometry/ScalarMath.h"
#include "commands/CMacroProcessor.h"
#include "platform/RuntimeClass.h"
#include "util/CommandIds.h"
#include "util/InputState.h"
#include "util/NumberText.h"

#include <cmath>
#include <numbers>

// Turns a stream of points into committed lines, with or without a rounded corner between them. In
// plain mode OnPoint3D commits start to end and makes the end the next start. In fillet mode it
// hands the point to OnFilletPoint, which stays one segment behind, since a segment can be cut
// back only once the point after its corner is known; OnFinish commits the segment left over.
// Drawing the rubber band a second time removes it, so EraseRubberBand must run before the points
// or m_pieces it was drawn from change. The derived classes differ only in the switches their
// Start sets.
IMPLEMENT_SERIAL(CLineCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CLine1Command, CLineCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CLineNoFilletCommand, CLineCommand, 1, ClassCategory::plain);

namespace {

// Start and end equal within this make a zero-length segment, which plain mode commits only with
// AllowZeroLengthLines on.
constexpr double kSameLinePointTolerance = 1e-8;
constexpr int kLikeBearingKind = 10;  // ".=B": a line's angle and length
// An elevation within this of zero counts as flat, and the vertex gets no z of its own.
constexpr double kElevationTolerance = 1e-6;

CFPoint Plan(const Point3D& point) {
  return CFPoint(point.x, point.y);
}

}  // namespace

bool CLineCommand::Start() {
  m_step = 0;
  // Macros draw without fillets: they have no fillet switch of their own yet.
  m_filletOn = GetMacroProcessor().IsActive() ? 0 : (GetSettingValues()->AutoFillet ? 1 : 0);
  m_filletRadius = GetSettingValues()->FilletRadius;
  return 0;
}

// The base Start sets m_filletOn from the settings, so it must run before the overrides. m_single
// makes OnPoint3D report the command done after the second point.
bool CLine1Command::Start() {
  CLineCommand::Start();
  m_filletOn = 0;
  m_single = 1;
  return 0;
}

// Clearing the switch after the base Start is what keeps AutoFillet from rounding this chain.
bool CLineNoFilletCommand::Start() {
  CLineCommand::Start();
  m_filletOn = 0;
  return 0;
}

// Fillet mode's prompt names ESC as the way to finish, so a cancel goes through OnFinish too and
// the pending segment is still committed.
void CLineCommand::OnCancel() {
  m_cancelled = true;
  OnFinish();
}

// A pending segment needs two placed points, hence the step test below: at step 1 m_startPoint may
// be just the cursor position left by OnMouseMove, and must not be committed.
void CLineCommand::OnFinish() {
  EraseRubberBand();
  // A polar entry left unused must not leave relative entry switched on.
  if (m_polarEntryPending) {
    m_polarEntryPending = false;
    GetSettingValues()->ManualEntryMode = m_savedManualEntryMode;
  }
  // Fillet mode: the segment after the last corner is still pending, and is
  // committed once however often the command is finished.
  if (m_filletOn && m_step >= 2 && !m_pendingCommitted) {
    m_pendingCommitted = true;
    CommitLine(Plan(m_previousPoint), Plan(m_startPoint));
  }
  CCommand::OnFinish();
}

QString CLineCommand::GetTitle() const {
  if (IsCancelled())
    return QStringLiteral("Line - Aborted");
  return m_single ? QStringLiteral("Single Line") : QStringLiteral("Line");
}

QString CLineCommand::GetPrompt() const {
  QString prompt;
  if (m_filletOn)
    prompt = m_step == 0 ? QStringLiteral("Enter start point> ")
                         : QStringLiteral("Enter next point - _<ESC>.when.finished > ");
  else
    prompt = m_step == 0 ? QStringLiteral("Enter first point> ") : QStringLiteral("Enter end point> ");
  return prompt + GetInputText();
}

QString CLineCommand::GetOptionLine() const {
  if (m_step <= 0)
    return m_filletOn ? QStringLiteral("Filleted") : QString();
  if (m_polarEntryPending)
    return QStringLiteral("[RET]=accept.Polar.Entry");
  const CFPoint start = Plan(m_startPoint);
  const CFPoint end = Plan(m_endPoint);
  // The angle is in radians, so the 0.001 below is about 0.057 degrees: 359.95 degrees reads as 0,
  // 359.9 stays as it is.
  double angle = PointAngle(start, end);
  constexpr double kFullTurn = 2.0 * std::numbers::pi;
  if (angle >= kFullTurn)
    angle -= kFullTurn;
  // Just below a full turn reads as 0 rather than 360.
  if (DoublesEqual(angle, kFullTurn, 0.001))
    angle = 0.0;
  QString line = QStringLiteral(" -- D: %1    A: %2")
                     .arg(DistanceToText(std::hypot(end.x - start.x, end.y - start.y), true),
                          AngleToText(RadToDeg(angle), true));
  if (IsCtrlDown())
    line += QStringLiteral("   --  [Ctrl+Wheel] to toggle Cursor Free");
  return line;
}

CCommandResult CLineCommand::OnPointInput(const CFPoint& point) {
  return OnPoint3D(Point3D{point.x, point.y, 0.0});
}

// The first point to arrive uses up a polar entry, so the user's entry mode is put back before the
// point is handled. Fillet mode drops the elevation; only plain segments carry z.
CCommandResult CLineCommand::OnPoint3D(const Point3D& point) {
  if (m_polarEntryPending) {
    m_polarEntryPending = false;
    GetSettingValues()->ManualEntryMode = m_savedManualEntryMode;
  }
  if (m_filletOn)
    return OnFilletPoint(Point3D{point.x, point.y, 0.0});
  if (NextStep() == 0) {
    // Start and end are set alike and a line of no length is drawn, so the first mouse move has a
    // matching band to erase.
    m_startPoint = m_endPoint = point;
    DrawRubberLine(Plan(m_startPoint), Plan(m_startPoint));
    m_rubberLineDrawn = true;
    return {};
  }
  // The band on screen runs to the old m_endPoint, so it has to go before that is overwritten.
  EraseRubberBand();
  m_endPoint = point;
  if (!Point3DEqual(m_startPoint, m_endPoint, kSameLinePointTolerance) ||
      GetSettingValues()->AllowZeroLengthLines) {
    DrawingTransaction change = BeginChange(kUndoAdd);
    change.Add(BuildPreviewObject());
    change.Commit();
  }
  if (m_single)
    return CCommandResult(CCommandResult::kDone);
  // The chain goes on from the new point even when the segment was too short to be committed.
  m_startPoint = point;
  // A new step closes the edit record: each segment is its own undo step.
  SetStep(1);
  return {};
}

// Takes corners one behind. With AllowZeroLengthLines off, radius 2 and points (0,0), (10,0),
// (10,10): the first sets all three points; the second becomes both start and end, so the
// zero-length test returns early; the third commits the line (0,0)-(8,0) and the arc to (10,2).
// The pending segment is then (10,2)-(10,10), held in m_previousPoint and m_startPoint.
CCommandResult CLineCommand::OnFilletPoint(const Point3D& point, bool refuseZeroLength) {
  const int step = NextStep();
  if (step == 0) {
    m_previousPoint = m_startPoint = m_endPoint = point;
    return {};
  }
  if (step == 1)
    m_startPoint = point;
  EraseRubberBand();
  m_endPoint = point;
  if (refuseZeroLength && Point3DEqual(m_startPoint, m_endPoint, kSameLinePointTolerance) &&
      !GetSettingValues()->AllowZeroLengthLines)
    return {};
  if (!BuildFillet(Plan(m_previousPoint), Plan(m_startPoint), Plan(m_endPoint), m_filletRadius, false))
    return {};
  // The next segment begins where the arc ends, not at the corner. m_filletArcEnd is also written
  // by the mouse preview, so it is read right after this method's own successful build.
  m_previousPoint = Point3D{m_filletArcEnd.x, m_filletArcEnd.y, 0.0};
  m_startPoint = m_endPoint;
  DrawingTransaction change = BeginChange(kUndoAdd);
  for (auto& piece : m_pieces)
    change.Add(std::move(piece));
  // The entries have been moved from; a later mouse move that finds no fillet draws m_pieces as it
  // stands, so they must not stay in it.
  m_pieces.clear();
  change.Commit();
  return {};
}

// Plain mode only stores the point. In fillet mode the index is ignored and each call counts as
// the next point, with its step and any commit.
void CLineCommand::SetTrackingPoint(int index, const CFPoint& point) {
  const Point3D at{point.x, point.y, 0.0};
  if (m_filletOn) {
    OnFilletPoint(at, false);
    return;
  }
  if (index == 0)
    m_startPoint = at;
  else
    m_endPoint = at;
}

// Moves the point along its ray from the start point until it lies at the distance. From (0,0), a
// point (3,4) and distance 10 give length 5 and f = 2, so (6,8). A point on the start has no
// direction and is left alone, as it is for a distance that is not finite.
void CLineCommand::ApplySnapDistance(double distance, CFPoint& point) {
  const CFPoint start = Plan(m_startPoint);
  const double length = std::hypot(point.x - start.x, point.y - start.y);
  if (!(length > 0.0) || !std::isfinite(distance))
    return;
  const double f = distance / length;
  point = CFPoint(start.x + (point.x - start.x) * f, start.y + (point.y - start.y) * f);
}

// Once "=" has been typed, texts go to OnLikeText until the angle and the length are both in;
// everything else takes the base class's way.
bool CLineCommand::OnTextInput(const QString& text) {
  if (m_likeTextsPending || text.trimmed() == QLatin1String("=")) {
    QString typed = text;
    BeginTextInput(typed);
    OnLikeText(text.trimmed());
    EndTextInput(typed, 1);
    return 1;
  }
  return CCommand::OnTextInput(text);
}

// Runs in three calls: "=" starts the pick, the next text is kept as the angle, the one after as
// the length. Texts 45 and 12.5 become the input "12.5 ` 45°". The flag is set and the old texts
// cleared before PickValueLike, so a text sent back during that call is already taken as the
// angle.
void CLineCommand::OnLikeText(const QString& text) {
  if (!m_likeTextsPending) {
    m_likeTextsPending = 1;
    m_pickedAngle.clear();
    m_pickedLength.clear();
    PickValueLike(kLikeBearingKind);
    return;
  }
  // The pick types the angle first, then the length.
  if (m_pickedAngle.isEmpty()) {
    m_pickedAngle = text;
    return;
  }
  m_pickedLength = text;
  TrimTrailingZeros(m_pickedAngle);
  TrimTrailingZeros(m_pickedLength);
  SetInputText(QStringLiteral("%1 ` %2%3").arg(m_pickedLength, m_pickedAngle, QChar(0x00B0)), true);
  m_likeTextsPending = 0;
  // Relative entry until the next point: Enter reads the line as a polar
  // point from the last point.
  if (!m_polarEntryPending)
    m_savedManualEntryMode = GetSettingValues()->ManualEntryMode;
  // The mode is saved only when no polar entry is pending; a second "=" would otherwise save the 0
  // set here and lose the user's own mode.
  m_polarEntryPending = true;
  GetSettingValues()->ManualEntryMode = 0;
}

// For (0,0), (10,0), (10,10) and radius 2 the pieces are the line to (8,0), the arc from there to
// (10,2) and, if asked for, the line on to (10,10). The sign of the radius is ignored. Success
// replaces m_pieces, so pieces on screen must be erased first.
bool CLineCommand::BuildFillet(const CFPoint& p1, const CFPoint& p2, const CFPoint& p3, double radius,
                               bool withSecond) {
  CFPoint lineA1;
  CFPoint lineA2;
  CFPoint tangentA;
  CFPoint middle;
  CFPoint tangentB;
  CFPoint lineB1;
  CFPoint lineB2;
  if (!FilletLines(p1, p2, p2, p2, p3, p3, std::fabs(radius), lineA1, lineA2, tangentA, middle, tangentB,
                   lineB1, lineB2))
    return false;
  m_filletArcEnd = tangentB;
  LoadCurrentProperties();
  m_pieces.clear();
  m_pieces.push_back(
      std::make_unique<CLine>(p1, tangentA, GetLayer(), GetColor(), GetWidth(), GetLinetype()));
  m_pieces.push_back(
      std::make_unique<CArc>(tangentA, middle, tangentB, GetLayer(), GetColor(), GetWidth(), GetLinetype()));
  if (withSecond)
    m_pieces.push_back(
        std::make_unique<CLine>(tangentB, p3, GetLayer(), GetColor(), GetWidth(), GetLinetype()));
  return true;
}

// The properties are loaded before the line is built, because its layer, color, width and linetype
// are read from the command.
void CLineCommand::CommitLine(const CFPoint& a, const CFPoint& b) {
  LoadCurrentProperties();
  DrawingTransaction change = BeginChange(kUndoAdd);
  change.Add(std::make_unique<CLine>(a, b, GetLayer(), GetColor(), GetWidth(), GetLinetype()));
  change.Commit();
}

// The list only borrows the pieces; m_pieces goes on owning them.
void CLineCommand::XorDrawPieces() {
  CDrawObjectPtrArray pieces;
  for (const auto& piece : m_pieces)
    pieces.Add(piece.get());
  XorDrawObjects(pieces, CFTransform());
}

// Each end gets its elevation separately, so a line may rise from a flat start. OnPoint3D can add
// the result unchecked because it has already branched off for fillet mode.
std::unique_ptr<CLine> CLineCommand::BuildPreviewObject() {
  if (m_filletOn)
    return nullptr;
  LoadCurrentProperties();
  auto line = std::make_unique<CLine>(Plan(m_startPoint), Plan(m_endPoint), GetLayer(), GetColor(),
                                      GetWidth(), GetLinetype());
  if (std::fabs(m_startPoint.z) > kElevationTolerance)
    line->Set3DVertex(0, m_startPoint.x, m_startPoint.y, m_startPoint.z);
  if (std::fabs(m_endPoint.z) > kElevationTolerance)
    line->Set3DVertex(1, m_endPoint.x, m_endPoint.y, m_endPoint.z);
  return line;
}

// Nothing follows the cursor before the first point. In fillet mode step 1 shows a single line to
// the cursor, moving m_startPoint with it; from step 2 on m_startPoint is the fixed corner and the
// preview shows both segments and the arc.
void CLineCommand::OnMouseMove(unsigned /*flags*/, const CFPoint& point) {
  if (IsCancelled() || m_step <= 0)
    return;
  EraseRubberBand();
  if (m_filletOn) {
    const Point3D cursor{point.x, point.y, 0.0};
    m_endPoint = cursor;
    if (m_step == 1) {
      m_startPoint = cursor;
      LoadCurrentProperties();
      m_pieces.clear();
      m_pieces.push_back(std::make_unique<CLine>(Plan(m_previousPoint), point, GetLayer(), GetColor(),
                                                 GetWidth(), GetLinetype()));
    } else {
      // Where no fillet exists the last pieces stay on show.
      BuildFillet(Plan(m_previousPoint), Plan(m_startPoint), point, m_filletRadius, true);
    }
    XorDrawPieces();
    m_rubberLineDrawn = true;
    return;
  }
  m_endPoint = Point3D{point.x, point.y, 0.0};
  LoadCurrentProperties();
  DrawRubberLine(Plan(m_startPoint), Plan(m_endPoint));
  m_rubberLineDrawn = true;
}

// Draws the same figure once more to remove it. The flag keeps a second call from putting the band
// back on screen.
void CLineCommand::EraseRubberBand() {
  if (m_filletOn) {
    if (m_rubberLineDrawn)
      XorDrawPieces();
  } else if (m_step > 0 && m_rubberLineDrawn) {
    DrawRubberLine(Plan(m_startPoint), Plan(m_endPoint));
  }
  m_rubberLineDrawn = false;
}

// The list gets a bare pointer, so a caller must not use it after the next query replaces
// m_previewCopy. Fillet mode returns early, as BuildPreviewObject would give null there.
void CLineCommand::GetPreviewObjects(CDrawObjectPtrArray& objects) {
  if (m_filletOn || m_step <= 0)
    return;
  // The copy stays the command's until the next query or the command's end.
  m_previewCopy = BuildPreviewObject();
  objects.Add(m_previewCopy.get());
}

// Both ".L0" and ".L1" create the same never-filleted command; of the four rows only "LI" has a
// menu entry.
constexpr CommandRow kLineCommandsRows[] = {
    WithMenu({"LI", CommandIds::kLI, RUNTIME_CLASS(CLineCommand), "Line (continuous)", "Draw"},
             {FrameMenu::kDraw, 1, 10, "&Line"}),
    {"L1", CommandIds::kL1, RUNTIME_CLASS(CLine1Command), "Line (single)", "Draw"},
    {".L0", CommandIds::kDotL0, RUNTIME_CLASS(CLineNoFilletCommand)},
    {".L1", CommandIds::kDotL1, RUNTIME_CLASS(CLineNoFilletCommand)},
};
COMMAND_FAMILY(LineCommands, CommandSet::kMain, kLineCommandsRows)
