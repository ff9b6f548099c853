#include "survey/ui/CAdjustSideshotCommands.h"

#include "app/DrawingDocument.h"
#include "app/DrawingTransaction.h"
#include "commands/CommandHost.h"
#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "commands/ObjectPick.h"
#include "config/Settings.h"
#include "entities/CPointObject.h"
#include "geometry/Point3D.h"
#include "platform/RuntimeClass.h"
#include "survey/CogoTexts.h"
#include "survey/ConnectedChains.h"
#include "survey/PointNumbers.h"
#include "survey/TraverseAdjustObjects.h"
#include "survey/ui/CCogoDialogCommand.h"
#include "survey/ui/CogoReportRecords.h"
#include "survey/ui/TinCommands.h"
#include "util/CommandIds.h"
#include "util/EntityTypeCodes.h"
#include "util/ui/UserMessages.h"

#include <cmath>

IMPLEMENT_SERIAL(CAdjustSideshotPickCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CSelectionAdjustSideshotCommand, CCommand, 1, ClassCategory::plain);

namespace {

// A control point with a shorter correction has no adjustment data.
constexpr double kLeastAdjustment = 0.0001;
// The control point itself never moves.
constexpr double kSamePlace = 1e-6;
constexpr int kSelectionDelayMs = 50;

// Kept by document, place and number rather than by pointer: a control point
// erased, undone or replaced since reads as none.
struct ControlPointMemo {
  const DrawingDocument* document = nullptr;
  CFPoint location;
  QString number;
};

ControlPointMemo& Memo() {
  static ControlPointMemo memo;
  return memo;
}

double AdjustmentLength(const CDrawObject& point) {
  return std::hypot(point.GetXDataDouble(QStringLiteral("ADJX"), 0), point.GetXDataDouble(QStringLiteral("ADJY"), 0));
}

// The survey point exactly at the pick, else the nearest within the pick
// tolerance (a click that missed the snap).
CPointObject* SurveyPointAtPick(const CDrawObjectArray& objects, const CFPoint& pick) {
  CPointObject* point = nullptr;
  if (FindSurveyPointAt(objects, pick, point))
    return point;
  double best = PickToleranceFor(GetSettingValues()->Tolerance);
  for (const auto& object : objects) {
    CPointObject* candidate = AsLiveSurveyPoint(object.get());
    if (candidate == nullptr)
      continue;
    const double distance = PointDistance(candidate->Vertex(0), pick);
    if (distance <= best) {
      best = distance;
      point = candidate;
    }
  }
  return point;
}

}  // namespace

CPointObject* RememberedControlPoint(DrawingDocument& document) {
  const ControlPointMemo& memo = Memo();
  if (memo.document != &document)
    return nullptr;
  for (const auto& object : document.GetCurrentObjectArray()) {
    CPointObject* point = AsLiveSurveyPoint(object.get());
    if (point != nullptr && point->PointNumberText() == memo.number &&
        PointDistance(point->Vertex(0), memo.location) < kTraverseVertexTolerance)
      return point;
  }
  return nullptr;
}

void ForgetControlPoint() {
  Memo() = ControlPointMemo{};
}

// ---- ".AJS1"

CAdjustSideshotPickCommand::~CAdjustSideshotPickCommand() {
  RestoreCogoWindowAfterPick();
}

bool CAdjustSideshotPickCommand::Start() {
  ForgetControlPoint();
  return GetDocument() == nullptr;
}

CCommandResult CAdjustSideshotPickCommand::OnPointInput(const CFPoint& point) {
  DrawingDocument* document = GetDocument();
  if (document == nullptr || IsEnded())
    return {};
  ForgetControlPoint();
  CPointObject* control = SurveyPointAtPick(document->GetCurrentObjectArray(), point);
  if (control == nullptr) {
    RefuseTypedInput(QStringLiteral("No survey point there"));
    return {};
  }
  if (AdjustmentLength(*control) < kLeastAdjustment) {
    ShowMessage(QStringLiteral("Control point does not have adjustment data - pick another control point."));
    return {};
  }
  Memo() = {document, control->Vertex(0), control->PointNumberText()};
  Host().PostCommandLater(int(CommandIds::kDotAJS2), kSelectionDelayMs);
  EndCommand();
  return {};
}

// ---- ".S14"

CSelectionAdjustSideshotCommand::~CSelectionAdjustSideshotCommand() {
  ClearUsedSelection(*this, m_selected);
}

bool CSelectionAdjustSideshotCommand::Start() {
  if (GetDocument() == nullptr || !GetSelectedObjects(m_selected))
    return true;
  m_renumber = GetSettingValues()->COGO_AdjustPtNum;
  // Asked from a start the question box would open before the window painted.
  SetCommandTimer(kStartDelayMs);
  return false;
}

void CSelectionAdjustSideshotCommand::OnCommandTimer(unsigned id) {
  if (id != kTickTimer)
    return;
  AdjustSideshots();
  PostCancelCommand();
}

bool CSelectionAdjustSideshotCommand::AdjustSideshots() {
  DrawingDocument* document = GetDocument();
  if (document == nullptr)
    return false;
  CPointObject* control = RememberedControlPoint(*document);
  if (control == nullptr) {
    // Said, rather than nothing happening: the pick of ".AJS1" comes first.
    ShowMessage(QStringLiteral("No control point picked - pick one with AJ, S."));
    return false;
  }
  const double adjE = control->GetXDataDouble(QStringLiteral("ADJX"), 0);
  const double adjN = control->GetXDataDouble(QStringLiteral("ADJY"), 0);
  const QString tE = FormatCogoCoordinate(adjE);
  const QString tN = FormatCogoCoordinate(adjN);
  const CFPoint at = control->Vertex(0);
  const QString station = CoordinateReportText(control->PointNumberText(), at);
  const QString sentence =
      QStringLiteral("Sideshot from Control Point %1  Adjustment Northing: %2, Adjustment Easting: %3")
          .arg(station, tN, tE);
  if (!AskYesNo(sentence + QStringLiteral("\n\nMake Adjustment?")))
    return false;

  AddCogoReportLine(*document, kCogoHeading, QStringLiteral("Sideshot from CP, Adjustment N, Adjustment E"));
  CCogoData summary;
  summary.type = kCogoSideshotAdjust;
  summary.texts[kCogoFreeText] = QStringLiteral("%1, %2, %3").arg(station, tN, tE);
  AddCogoReportRecord(*document, summary, true);
  AddCogoReportLine(*document, qint32(CommandIds::kAJ), sentence);

  const CDrawObjectArray& objects = document->GetCurrentObjectArray();
  QString nextNumber = GetNextFreePointNumber(objects);
  CDrawObjectPtrArray replaced;
  CDrawObjectArray added;
  for (CDrawObject* object : m_selected.Objects()) {
    UnhighlightObject(object);
    if (object->IsErased() || object->GetTypeCode() != EntityType::kPoint ||
        PointDistance(object->Vertex(0), at) <= kSamePlace)
      continue;
    std::unique_ptr<CDrawObject> copy = object->Clone();
    copy->SetHighlighted(false);
    auto* point = static_cast<CPointObject*>(copy.get());
    const QString number = point->PointNumberText();
    QString suffix;
    if (!number.isEmpty()) {
      QString text;
      if (m_renumber == 1) {
        suffix = QStringLiteral("A");
        text = QStringLiteral("%1 is now #%1A").arg(number);
      } else if (m_renumber == 2) {
        point->SetPointNumber(nextNumber);
        text = QStringLiteral("%1 is now #%2").arg(number, nextNumber);
        nextNumber = NextPointNumber(nextNumber);
      }
      AddCogoReportLine(*document, kCogoHeading, QStringLiteral("Point#"));
      CCogoData record;
      record.type = kCogoSideshotAdjust;
      record.texts[kCogoFreeText] = text;
      AddCogoReportRecord(*document, record, true);
    }
    Point3D p;
    copy->Get3DVertex(p, 0);
    if (copy->Has3DVertex(0))
      copy->Set3DVertex(0, p.x + adjE, p.y + adjN, p.z);
    else
      copy->SetVertex(0, CFPoint(p.x + adjE, p.y + adjN));
    CDrawObjectArray labels;
    ReplaceAdjustedPointLabels(objects, *object, *copy, replaced, labels, suffix);
    replaced.Add(object);
    added.Add(std::move(copy));
    added.TakeAll(labels);
  }
  bool changed = false;
  if (!replaced.IsEmpty() && !added.IsEmpty()) {
    DrawingTransaction change = BeginChange(kUndoChange);
    change.Erase(replaced);
    change.Add(added);
    changed = change.Commit().level != 0;
    CloseEditScope();
  }
  AddCogoReportSeparator(*document);
  return changed;
}

constexpr CommandRow kAdjustSideshotCommandsRows[] = {
    {".AJS1", CommandIds::kDotAJS1, RUNTIME_CLASS(CAdjustSideshotPickCommand)},
    {".S14", CommandIds::kDotS14, RUNTIME_CLASS(CSelectionAdjustSideshotCommand)},
};
COMMAND_FAMILY(AdjustSideshotCommands, CommandSet::kSurvey, kAdjustSideshotCommandsRows)
