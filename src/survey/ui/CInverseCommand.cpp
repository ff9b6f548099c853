/*
 * Collects points into an outline and reports every leg as it is completed. Picked and typed
 * points meet in TakePoint, which starts the outline, adds a leg for ReportLeg to record, or, with
 * a selection, hands the pick to ReportTraverse. The outline's last element is a live point moved
 * by the mouse, so length, area and undo treat it apart from the entered ones. Cancel and finish
 * copy the length first, then EndOfCommand puts back the point number setting changed by the
 * constructor.
 */
#include "survey/ui/CInverseCommand.h"

#include "app/DrawingDocument.h"
#include "commands/CommandRoutines.h"
#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "commands/CommandView.h"
#include "commands/ObjectPick.h"
#include "config/ConfigServices.h"
#include "config/LengthUnits.h"
#include "config/Settings.h"
#include "config/ValueText.h"
#include "entities/CDrawObject.h"
#include "geometry/PolygonTests.h"
#include "commands/CMacroProcessor.h"
#include "platform/RuntimeClass.h"
#include "survey/CogoTexts.h"
#include "survey/TraverseAdjustObjects.h"
#include "survey/ui/CCogoDialogCommand.h"
#include "survey/ui/CogoReportRecords.h"
#include "survey/ui/TinCommands.h"
#include "util/ClipboardText.h"
#include "util/CommandIds.h"
#include "util/EntityTypeCodes.h"
#include "util/UtilServices.h"
#include "util/ui/UserMessages.h"

#include <cmath>
#include <limits>

IMPLEMENT_SERIAL(CInverseCommand, CCommand, 1, ClassCategory::plain);

namespace {

constexpr unsigned kBackspaceKey = 8;
constexpr unsigned kTabCharacter = 9;
// A leg end names the survey point standing this close to it.
constexpr double kNumberTolerance = 0.0001;
// The leg that comes back this close to the first point closes the outline.
constexpr double kCloseTolerance = 1e-6;

double Distance3D(const Point3D& a, const Point3D& b) {
  return PointDistance3D(a.x, a.y, a.z, b.x, b.y, b.z);
}

// Drops the elevation: report texts, point numbers and the area work in plan, while leg lengths
// and the closing test use all three coordinates.
CFPoint Flat(const Point3D& p) {
  return CFPoint(p.x, p.y);
}

}  // namespace

CInverseCommand::CInverseCommand() {
  ForcePointNumberMode();
}

CInverseCommand::~CInverseCommand() {
  EndOfCommand();
}

// The flag lets the setting be saved once; a second save would store the forced 1 as the user's
// value.
void CInverseCommand::ForcePointNumberMode() {
  if (m_pointNumbersForced)
    return;
  Settings& settings = *GetSettingValues();
  m_savedPtNumMode = settings.PtNumMode;
  settings.PtNumMode = 1;
  m_pointNumbersForced = true;
}

void CInverseCommand::RestorePointNumberMode() {
  if (!m_pointNumbersForced)
    return;
  GetSettingValues()->PtNumMode = m_savedPtNumMode;
  m_pointNumbersForced = false;
}

bool CInverseCommand::Start() {
  SetStep(0);
  m_option = u'D';
  m_legReported = false;
  m_firstLeg = true;
  m_closed = false;
  m_copied = false;
  m_reportLine.clear();
  // This single element is the live point, so TakePoint can write to m_outline.back() for the very
  // first point.
  m_outline.assign(1, Point3D{});
  m_selection.RemoveAll();
  // A selection at the start asks for the traverse report; none is no error.
  if (AnyObjectHighlighted())
    GetSelectedObjects(m_selection);
  return false;
}

// Called from OnCancel, OnFinish and the destructor; m_endDone lets the first call do the work and
// turns the later ones into no-ops.
void CInverseCommand::EndOfCommand() {
  if (m_endDone)
    return;
  m_endDone = true;
  RestorePointNumberMode();
  GetConfigServices().SetVideoMenuPreviewSuspended(1);
  ClearUsedSelection(*this, m_selection);
}

// ---- Ending

void CInverseCommand::CopyOutlineLength() {
  if (m_copied)
    return;
  m_copied = true;
  // The selection decides which length applies, so this has to run before EndOfCommand passes
  // m_selection to ClearUsedSelection.
  const double length = IsTraverseMode() ? m_traverseLength : OutlineLength();
  CopyTextToClipboard(m_option == u'D' ? DistanceToText(length, true) : QString(), false);
}

void CInverseCommand::OnCancel() {
  EraseRubberBand();
  CopyOutlineLength();
  // Text gets into m_reportLine through ReportLeg alone, so a run without a leg, or one that
  // reported a traverse, ends without this message.
  if (!m_reportLine.isEmpty())
    ShowPromptMessage(m_reportLine + QStringLiteral("  -  type [GW] to see COGO report data"));
  EndOfCommand();
  CCommand::OnCancel();
}

void CInverseCommand::OnFinish() {
  EraseRubberBand();
  CopyOutlineLength();
  EndOfCommand();
  CCommand::OnFinish();
}

double CInverseCommand::OutlineLength() const {
  double length = 0.0;
  // Stops one short of the end to leave out the live point: three entered points make a size of 4,
  // so i takes 1 and 2 and two legs are summed.
  for (size_t i = 1; i + 1 < m_outline.size(); ++i)
    length += Distance3D(m_outline[i - 1], m_outline[i]);
  return length;
}

// ---- Prompt bars

QString CInverseCommand::GetTitle() const {
  if (m_option.isNull())
    return QStringLiteral("Inverse");
  if (m_option == u'D')
    return QStringLiteral("Inverse  -  <Backspace>=Undo last point");
  return {};
}

QString CInverseCommand::GetPrompt() const {
  if (GetStep() == 0 && IsTraverseMode())
    return QStringLiteral("Enter starting leg of traverse> ") + GetInputText();
  if (GetStep() == 0)
    return QStringLiteral("Enter first point> ") + GetInputText();
  return QStringLiteral("Enter next point - <ESC> to complete > ") + GetInputText();
}

QString CInverseCommand::GetOptionLine() const {
  if (GetStep() == 0 && !IsTraverseMode())
    return QStringLiteral("or.use.[S]election  .or.enter.Pt.Num.pair.(ex:101**102)");
  return m_reportLine;
}

// ---- Points

CCommandResult CInverseCommand::OnPointInput(const CFPoint& point) {
  TakePoint(Point3D{point.x, point.y, 0.0});
  return {};
}

CCommandResult CInverseCommand::OnPointInputXY(const Point3D& point) {
  TakePoint(point);
  return {};
}

void CInverseCommand::TakePoint(const Point3D& point) {
  // A closed outline refuses points too, because the cancel posted for it may still be waiting.
  if (m_option.isNull() || m_closed) {
    BeepUnlessExpert(0);
    return;
  }
  if (IsTraverseMode()) {
    // False means no traverse was found at the pick; the command stays at step 0 for another try.
    if (ReportTraverse(Flat(point)))
      EndCommand();
    return;
  }
  if (GetStep() == 0) {
    m_current = m_previous = m_legStart = m_legEnd = point;
    // The live slot becomes the entered point and a copy follows as the new live one, so one
    // entered point gives a size of 2.
    m_outline.back() = point;
    m_outline.push_back(point);
    FlashPoints({Flat(point)});
    SetStep(1);
    return;
  }
  EraseRubberBand();
  // The old end must move to m_legStart before m_legEnd is overwritten, or the leg would start and
  // end on the new point.
  m_legStart = m_legEnd;
  m_legEnd = m_current = point;
  m_legLength = Distance3D(m_previous, point);
  m_previous = point;
  m_legReported = true;
  m_outline.back() = point;
  m_outline.push_back(point);
  ReportLeg();
  if (m_closed)
    PostCancelCommand();
}

QString CInverseCommand::NumberAt(const Point3D& point) const {
  QString number;
  if (DrawingDocument* document = GetDocument())
    PickSurveyPointNumber(*document, Flat(point), kNumberTolerance, number);
  return number;
}

void CInverseCommand::ReportLeg() {
  DrawingDocument* document = GetDocument();
  if (GetStep() == 0 || !m_legReported || document == nullptr)
    return;
  const QString fromNumber = NumberAt(m_legStart);
  const QString toNumber = NumberAt(m_legEnd);
  CCogoData record;
  FillInverseRecord(record, fromNumber, Flat(m_legStart), toNumber, Flat(m_legEnd));
  AddCogoReportRecord(*document, record, true);
  // Later legs are tested against this start. UndoLastPoint never withdraws the first point, so it
  // stays valid after an undo.
  if (m_firstLeg) {
    m_traverseStart = m_legStart;
    m_firstLeg = false;
  }
  FlashPoints({Flat(m_legStart), Flat(m_legEnd)});
  m_reportLine = LineReportText(fromNumber, Flat(m_legStart), toNumber, Flat(m_legEnd));
  // The entered points (the live point left out) from the first one.
  if (m_outline.size() >= 4 && Distance3D(m_legEnd, m_traverseStart) <= kCloseTolerance) {
    // Size 4 means three entered points plus the live one, the fewest that can close: A, B and
    // back to A.
    std::vector<CFPoint> polygon;
    for (size_t i = 0; i + 1 < m_outline.size(); ++i)
      polygon.push_back(Flat(m_outline[i]));
    const double area = std::fabs(PolygonArea(polygon));
    if (area > 0.0) {
      CCogoData areaRecord;
      areaRecord.type = kCogoArea;
      areaRecord.texts[kCogoFreeText] = FormatCogoArea(area, true);
      AddCogoReportRecord(*document, areaRecord, true);
    }
    // Set even when the area is zero, as for A, B, A: the command still ends, but without an area
    // record.
    m_closed = true;
  }
  // A macro waiting for the user ("@@") is handed the whole outline.
  GetMacroProcessor().SetValue(InchesToUnits(m_waitingForUser ? OutlineLength() : m_legLength));
}

void CInverseCommand::FlashPoints(const std::vector<CFPoint>& points) {
  if (CommandView* view = GetCommandView())
    view->FlashPoints(points);
}

// Finds the selected object under the pick, orders the legs connected to it, then writes a record
// for each leg, the perimeter and, for a closed chain, the area. True makes TakePoint end the
// command, which is also the answer without a document.
bool CInverseCommand::ReportTraverse(const CFPoint& pick) {
  RestoreCogoWindowAfterPick();
  DrawingDocument* document = GetDocument();
  if (document == nullptr)
    return true;
  CDrawObject* hit = nullptr;
  // The limit starts at the pick tolerance and shrinks with each hit; of two equally near objects
  // the later one wins because of <=.
  double best = PickToleranceFor(GetSettingValues()->Tolerance);
  for (CDrawObject* object : m_selection.Objects()) {
    if (object->IsErased() || !IsTraverseLineWork(*object))
      continue;
    CFPoint on;
    const double distance = object->DistanceToPoint(pick, on);
    if (distance <= best) {
      best = distance;
      hit = object;
    }
  }
  CDrawObjectPtrArray members;
  CDrawObjectPtrArray used;
  CDrawObjectArray legs;
  CDrawObjectArray leftovers;
  if (hit != nullptr)
    CollectTraverseMembers(m_selection.Objects(), hit, members);
  if (hit == nullptr || !OrderTraverseLegs(members, legs, used, leftovers)) {
    ShowMessage(QStringLiteral("Object not found - try again."));
    return false;
  }
  // The traverse runs from the end of the picked leg nearer the pick.
  CDrawObject* picked = nullptr;
  // Searched again over the ordered legs, now without a tolerance, since the direction depends on
  // the leg and not on the selected object that was hit.
  best = std::numeric_limits<double>::max();
  for (const auto& leg : legs) {
    CFPoint on;
    const double distance = leg->DistanceToPoint(pick, on);
    if (distance < best) {
      best = distance;
      picked = leg.get();
    }
  }
  // With a leg from (0,0) to (10,0), a pick at (9,0) is 1 from the end and 9 from the start, so
  // the chain is turned round; a pick at (5,0) is a tie and keeps the order.
  if (picked != nullptr && PointDistance(pick, picked->EndPoint()) < PointDistance(pick, picked->StartPoint()))
    ReverseChain(legs);

  double total = 0.0;
  for (const auto& leg : legs) {
    total += leg->GetLength();
    const CFPoint start = leg->StartPoint();
    const CFPoint end = leg->EndPoint();
    const QString fromNumber = NumberAt(Point3D{start.x, start.y, 0.0});
    const QString toNumber = NumberAt(Point3D{end.x, end.y, 0.0});
    CCogoData record;
    if (leg->GetTypeCode() == EntityType::kArc) {
      record.type = kCogoCurve;
      record.texts[kCogoFreeText] = CurveReportText(fromNumber, start, leg->Vertex(1), toNumber, end);
    } else {
      FillInverseRecord(record, fromNumber, start, toNumber, end);
    }
    AddCogoReportRecord(*document, record, true);
  }
  // An open chain gets this record too; only the area needs the ends to meet.
  CCogoData perimeter;
  perimeter.type = kCogoPerimeter;
  perimeter.texts[kCogoFreeText] = FormatCogoDistance(total);
  AddCogoReportRecord(*document, perimeter, true);
  const double gap = PointDistance(legs[0]->StartPoint(), legs[legs.GetSize() - 1]->EndPoint());
  if (legs.GetSize() > 1 && gap <= GetSettingValues()->SeedFillGapTol) {
    const double area = ChainArea(legs);
    if (area > 0.0) {
      CCogoData areaRecord;
      areaRecord.type = kCogoArea;
      areaRecord.texts[kCogoFreeText] = FormatCogoArea(area, true);
      AddCogoReportRecord(*document, areaRecord, true);
    }
  }
  // Kept for CopyOutlineLength, because traverse mode enters no points into m_outline.
  m_traverseLength = total;
  GetMacroProcessor().SetValue(InchesToUnits(total));
  return true;
}

void CInverseCommand::UndoLastPoint() {
  EraseRubberBand();
  if (m_outline.size() <= 2 || GetStep() == 0)
    return;
  // [A, B, C, live] becomes [A, B, C]: C is now the live point and B the one before it. A size of
  // 2 is the first point alone, which stays.
  m_outline.pop_back();
  // The last entered point now follows the cursor; legs go on from the one before it.
  const Point3D before = m_outline[m_outline.size() - 2];
  // Both must go back: TakePoint takes the next leg's start from m_legEnd and its length from
  // m_previous.
  m_previous = m_legEnd = m_current = before;
  ReplayMouseMove();
}

void CInverseCommand::OnMouseMove(unsigned /*flags*/, const CFPoint& point) {
  // Traverse mode stays at step 0, so it gets no rubber line.
  if (GetStep() == 0 || m_outline.size() < 2)
    return;
  EraseRubberBand();
  m_current = Point3D{point.x, point.y, 0.0};
  m_outline.back() = m_current;
  DrawRubberLine(Flat(m_outline[m_outline.size() - 2]), point);
}

void CInverseCommand::EraseRubberBand() {
  CFPoint a;
  CFPoint b;
  if (GetRubberLine(a, b))
    DrawRubberLine(a, b);  // exclusive-or: drawn again, it is gone
}

// ---- Keys and typed text

bool CInverseCommand::OnChar(unsigned character) {
  const bool lineEmpty = GetInputText().isEmpty();
  // With text on the line the key is not taken here, so Backspace withdraws a point only when
  // nothing is typed.
  if (character == kBackspaceKey && lineEmpty) {
    UndoLastPoint();
    return true;
  }
  if (character == kTabCharacter && m_option == u'A') {
    EndCommand();
    return true;
  }
  return false;
}

bool CInverseCommand::OnTextInput(const QString& text) {
  if (!text.isEmpty() && text.at(0) < QChar(u' '))
    return false;  // Escape: the processor cancels
  const QString typed = text.trimmed();
  // Tests the untrimmed text, so a line of blanks does not count as a bare Enter.
  if (text.isEmpty()) {
    // Enter on an empty line ends the inverse rather than taking the cursor point.
    EndCommand();
    return true;
  }
  if (m_option.isNull()) {
    if (typed.isEmpty())
      return false;
    m_option = typed.at(0).toUpper();
    // Back in point entry, a macro pausing at "@@" leaves the points to the user.
    if (m_option == u'D')
      ConsumeMacroPause();
    return true;
  }
  if (GetStep() == 0 && !IsTraverseMode() && typed.compare(u"S", Qt::CaseInsensitive) == 0) {
    PostCancelCommand();
    PostCommand(CommandIds::kDotINS);
    return true;
  }
  if (m_option == u'A')
    return true;  // typed text is ignored
  DrawingDocument* document = GetDocument();
  if (document != nullptr && typed.contains(u"**")) {
    CFPoint first;
    CFPoint second;
    // Both numbers are resolved before either point is taken, so a failed pair leaves the outline
    // as it was. At step 0, "101**102" starts at 101 and reports the leg to 102.
    if (!ParsePointPairText(*document, typed, first, second)) {
      ShowPromptMessage(QStringLiteral("Point number pair not found: %1").arg(typed));
      ErrorBeep();
      return true;
    }
    TakePoint(Point3D{first.x, first.y, 0.0});
    TakePoint(Point3D{second.x, second.y, 0.0});
    FlashPoints({first, second});
    return true;
  }
  return CCommand::OnTextInput(text);
}

constexpr CommandRow kInverseCommandsRows[] = {
    {"IN", CommandIds::kIN, RUNTIME_CLASS(CInverseCommand), "Inverse", "COGO"},
};
COMMAND_FAMILY(InverseCommands, CommandSet::kSurvey, kInverseCommandsRows)
