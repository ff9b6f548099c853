// The line commands: points come in through the command's point input, the
// rubber band follows the cursor, and each segment is handed to the drawing
// in an undo level of its own.
#include "commands/draw/LineCommands.h"

#include "app/CVantroDoc.h"
#include "commands/CommandTable.h"
#include "config/Settings.h"
#include "drawing/AngleTexts.h"
#include "drawing/CUndoManager.h"
#include "drawing/LengthUnits.h"
#include "entities/CArc.h"
#include "entities/CDrawObject.h"
#include "entities/CLine.h"
#include "geometry/CFTransform.h"
#include "geometry/CircleConstructions.h"
#include "geometry/ScalarMath.h"
#include "macro/CMacroProcessor.h"
#include "util/CommandIds.h"
#include "util/InputState.h"
#include "util/NumberText.h"

#include <cmath>
#include <numbers>

IMPLEMENT_SERIAL(CLineCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CLine1Command, CLineCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CLineNoFilletCommand, CLineCommand, 1, ClassCategory::plain);

namespace {

constexpr double kSamePointTolerance = 1e-8;
constexpr int kLikeBearingKind = 10;  // ".=B": a line's angle and length
constexpr double kElevationTolerance = 1e-6;

CFPoint Plan(const Point3D& point) {
  return CFPoint(point.x, point.y);
}

}  // namespace

int CLineCommand::Start() {
  m_nStep = 0;
  // Macros draw without fillets: they have no fillet switch of their own yet.
  m_bFilletOn = GetMacroProcessor().IsActive() ? 0 : (GetSettingValues()->AutoFillet ? 1 : 0);
  m_filletRadius = GetSettingValues()->FilletRadius;
  return 0;
}

int CLine1Command::Start() {
  CLineCommand::Start();
  m_bFilletOn = 0;
  m_bSingle = 1;
  return 0;
}

int CLineNoFilletCommand::Start() {
  CLineCommand::Start();
  m_bFilletOn = 0;
  return 0;
}

void CLineCommand::OnCancel() {
  m_bCancelled = true;
  OnFinish();
}

void CLineCommand::OnFinish() {
  EraseRubberBand();
  // A polar entry left unused must not leave relative entry switched on.
  if (m_bPolarEntryPending) {
    m_bPolarEntryPending = false;
    GetSettingValues()->ManualEntryMode = m_nSavedManualEntryMode;
  }
  // Fillet mode: the segment after the last corner is still pending, and is
  // committed once however often the command is finished.
  if (m_bFilletOn && m_nStep >= 2 && !m_bPendingCommitted) {
    m_bPendingCommitted = true;
    CommitLine(Plan(m_previousPoint), Plan(m_startPoint));
  }
  CCommand::OnFinish();
}

QString CLineCommand::GetTitle() {
  if (IsCancelled())
    return QStringLiteral("Line - Aborted");
  return m_bSingle ? QStringLiteral("Single Line") : QStringLiteral("Line");
}

QString CLineCommand::GetPrompt() {
  QString prompt;
  if (m_bFilletOn)
    prompt = m_nStep == 0 ? QStringLiteral("Enter start point> ")
                          : QStringLiteral("Enter next point - _<ESC>.when.finished > ");
  else
    prompt = m_nStep == 0 ? QStringLiteral("Enter first point> ") : QStringLiteral("Enter end point> ");
  return prompt + GetInputText();
}

QString CLineCommand::GetOptionLine() {
  if (m_nStep <= 0)
    return m_bFilletOn ? QStringLiteral("Filleted") : QString();
  if (m_bPolarEntryPending)
    return QStringLiteral("[RET]=accept.Polar.Entry");
  const CFPoint start = Plan(m_startPoint);
  const CFPoint end = Plan(m_endPoint);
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

CCommandResult CLineCommand::OnPoint3D(const Point3D& point) {
  if (m_bPolarEntryPending) {
    m_bPolarEntryPending = false;
    GetSettingValues()->ManualEntryMode = m_nSavedManualEntryMode;
  }
  if (m_bFilletOn)
    return OnFilletPoint(Point3D{point.x, point.y, 0.0});
  if (NextStep() == 0) {
    m_startPoint = m_endPoint = point;
    DrawRubberLine(Plan(m_startPoint), Plan(m_startPoint));
    m_bRubberLineDrawn = true;
    return {};
  }
  EraseRubberBand();
  m_endPoint = point;
  if (!Point3DEqual(m_startPoint, m_endPoint, kSamePointTolerance) ||
      GetSettingValues()->AllowZeroLengthLines) {
    std::unique_ptr<CLine> line = BuildPreviewObject();
    const int layer = line->GetLayer();
    NewUndoLevel(kUndoAdd);
    AddNewObjectUndo(std::move(line), true);
    if (CVantroDoc* document = GetDocument())
      document->SetLayerUsed(layer, true);
  }
  if (m_bSingle)
    return CCommandResult(CCommandResult::kDone);
  m_startPoint = point;
  // A new step closes the edit record: each segment is its own undo step.
  SetStep(1);
  return {};
}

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
  if (refuseZeroLength && Point3DEqual(m_startPoint, m_endPoint, kSamePointTolerance) &&
      !GetSettingValues()->AllowZeroLengthLines)
    return {};
  if (!BuildFillet(Plan(m_previousPoint), Plan(m_startPoint), Plan(m_endPoint), m_filletRadius, false))
    return {};
  m_previousPoint = Point3D{m_filletArcEnd.x, m_filletArcEnd.y, 0.0};
  m_startPoint = m_endPoint;
  NewUndoLevel(kUndoAdd);
  const int layer = GetLayer();
  for (auto& piece : m_pieces)
    AddNewObjectUndo(std::move(piece), true);
  m_pieces.clear();
  if (CVantroDoc* document = GetDocument())
    document->SetLayerUsed(layer, true);
  return {};
}

void CLineCommand::SetTrackingPoint(int index, const CFPoint& point) {
  const Point3D at{point.x, point.y, 0.0};
  if (m_bFilletOn) {
    OnFilletPoint(at, false);
    return;
  }
  if (index == 0)
    m_startPoint = at;
  else
    m_endPoint = at;
}

int CLineCommand::OnTextInput(const QString& text) {
  if (m_nLikePickPending || text.trimmed() == QLatin1String("=")) {
    QString typed = text;
    BeginTextInput(typed);
    OnLikeText(text.trimmed());
    EndTextInput(typed, 1);
    return 1;
  }
  return CCommand::OnTextInput(text);
}

void CLineCommand::OnLikeText(const QString& text) {
  if (!m_nLikePickPending) {
    m_nLikePickPending = 1;
    m_strPickedAngle.clear();
    m_strPickedLength.clear();
    PickValueLike(kLikeBearingKind);
    return;
  }
  // The pick types the angle first, then the length.
  if (m_strPickedAngle.isEmpty()) {
    m_strPickedAngle = text;
    return;
  }
  m_strPickedLength = text;
  TrimTrailingZeros(m_strPickedAngle);
  TrimTrailingZeros(m_strPickedLength);
  SetInputText(QStringLiteral("%1 ` %2%3").arg(m_strPickedLength, m_strPickedAngle, QChar(0x00B0)), true);
  m_nLikePickPending = 0;
  // Relative entry until the next point: Enter reads the line as a polar
  // point from the last point.
  if (!m_bPolarEntryPending)
    m_nSavedManualEntryMode = GetSettingValues()->ManualEntryMode;
  m_bPolarEntryPending = true;
  GetSettingValues()->ManualEntryMode = 0;
}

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

void CLineCommand::CommitLine(const CFPoint& a, const CFPoint& b) {
  LoadCurrentProperties();
  NewUndoLevel(kUndoAdd);
  AddNewObjectUndo(std::make_unique<CLine>(a, b, GetLayer(), GetColor(), GetWidth(), GetLinetype()), true);
  if (CVantroDoc* document = GetDocument())
    document->SetLayerUsed(GetLayer(), true);
}

void CLineCommand::XorDrawPieces() {
  CDrawObjectPtrArray pieces;
  for (const auto& piece : m_pieces)
    pieces.Add(piece.get());
  XorDrawObjects(pieces, CFTransform());
}

std::unique_ptr<CLine> CLineCommand::BuildPreviewObject() {
  if (m_bFilletOn)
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

void CLineCommand::OnMouseMove(unsigned /*flags*/, const CFPoint& point) {
  if (IsCancelled() || m_nStep <= 0)
    return;
  EraseRubberBand();
  if (m_bFilletOn) {
    const Point3D cursor{point.x, point.y, 0.0};
    m_endPoint = cursor;
    if (m_nStep == 1) {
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
    m_bRubberLineDrawn = true;
    return;
  }
  m_endPoint = Point3D{point.x, point.y, 0.0};
  LoadCurrentProperties();
  DrawRubberLine(Plan(m_startPoint), Plan(m_endPoint));
  m_bRubberLineDrawn = true;
}

void CLineCommand::EraseRubberBand() {
  if (m_bFilletOn) {
    if (m_bRubberLineDrawn)
      XorDrawPieces();
  } else if (m_nStep > 0 && m_bRubberLineDrawn) {
    DrawRubberLine(Plan(m_startPoint), Plan(m_endPoint));
  }
  m_bRubberLineDrawn = false;
}

void CLineCommand::GetPreviewObjects(CDrawObjectPtrArray& objects) {
  if (m_bFilletOn || m_nStep <= 0)
    return;
  // The copy stays the command's until the next query or the command's end.
  m_previewCopy = BuildPreviewObject();
  objects.Add(m_previewCopy.get());
}

void RegisterLineCommands(CCommandAlias& table) {
  using namespace CommandIds;
  table.AddCommand(QStringLiteral("LI"), kLI, QStringLiteral("Line (continuous)"), QStringLiteral("Draw"),
                   RUNTIME_CLASS(CLineCommand), 0);
  table.AddCommand(QStringLiteral("L1"), kL1, QStringLiteral("Line (single)"), QStringLiteral("Draw"),
                   RUNTIME_CLASS(CLine1Command), 0);
  table.AddName(QStringLiteral(".L0"), kDotL0, RUNTIME_CLASS(CLineNoFilletCommand));
  table.AddName(QStringLiteral(".L1"), kDotL1, RUNTIME_CLASS(CLineNoFilletCommand));
}
