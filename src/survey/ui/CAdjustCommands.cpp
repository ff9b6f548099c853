/*
 * Provides a letter menu for adjustments and the interactive adjustment of a traverse taken from
 * the selection. The menu stores the numbering choice in the settings and posts a further command
 * for T or S. The selection command goes from step 0, the starting leg, to step 1, the closing
 * point: TakeStartingLeg fills the legs, the point copies and the replace list, TakeClosingPoint
 * measures the misclosure and asks, and CommitAdjustment writes the report and changes the
 * drawing. The originals stay in place until that commit, and Finish is the cleanup shared by
 * cancel, finish and destruction.
 */
#include "survey/ui/CAdjustCommands.h"

#include "app/DrawingDocument.h"
#include "app/DrawingTransaction.h"
#include "commands/CommandRoutines.h"
#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "commands/ObjectPick.h"
#include "config/Settings.h"
#include "entities/CDrawObject.h"
#include "entities/CPointObject.h"
#include "platform/RuntimeClass.h"
#include "survey/CogoTexts.h"
#include "survey/ConnectedChains.h"
#include "survey/PointNumbers.h"
#include "survey/ui/CCogoDialogCommand.h"
#include "survey/ui/CogoReportRecords.h"
#include "survey/ui/TinCommands.h"
#include "util/CommandIds.h"
#include "util/UtilServices.h"
#include "util/ui/UserMessages.h"

#include <limits>


IMPLEMENT_SERIAL(CAdjustCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CSelectionAdjustTraverseCommand, CCommand, 1, ClassCategory::plain);

namespace {

// A misclosure this small needs no adjustment.
constexpr double kNoMisclosure = 1e-6;

QString NumberingText(int choice) {
  switch (choice) {
    case 0:
      return QStringLiteral("Keep");
    case 1:
      return QStringLiteral("Append.'A'");
    case 2:
      return QStringLiteral("New");
    default:
      return {};
  }
}

}  // namespace

// ---- "AJ"

bool CAdjustCommand::Start() {
  HideCogoWindowForPick();
  return false;
}

void CAdjustCommand::OnCancel() {
  // A posted sub-command picks next; ended on its own, the window comes back.
  if (!m_posted)
    RestoreCogoWindowAfterPick();
  CCommand::OnCancel();
}

void CAdjustCommand::OnFinish() {
  if (!m_posted)
    RestoreCogoWindowAfterPick();
  CCommand::OnFinish();
}

QString CAdjustCommand::GetPrompt() const {
  if (m_numberingOpen)
    return QStringLiteral("Adjusted.point.numbers.>>__[K]eep.existing   [A]ppend.'A'.to.existing   [N]ew");
  return QStringLiteral("[T]raverse  [S]ideshot > ") + GetInputText();
}

QString CAdjustCommand::GetOptionLine() const {
  if (m_numberingOpen)
    return {};
  return QStringLiteral("Adjusted.[P]oint.numbers.(.%1.)").arg(NumberingText(GetSettingValues()->COGO_AdjustPtNum));
}

// Returns whether the letter was used. T, S and P are tested first and work even while the
// numbering choice is open; K, A and N count only while it is open.
bool CAdjustCommand::TakeLetter(QChar letter) {
  if (m_posted)
    return false;
  switch (letter.toUpper().unicode()) {
    case u'T':
      // Set before the cancel is posted, because OnCancel reads it to leave the window hidden for
      // the command that follows.
      m_posted = true;
      PostCancelCommand();
      PostCommand(CommandIds::kDotAJT);
      return true;
    case u'S':
      m_posted = true;
      PostCancelCommand();
      PostCommand(CommandIds::kDotAJS1);
      return true;
    case u'P':
      m_numberingOpen = true;
      return true;
    default:
      break;
  }
  if (!m_numberingOpen)
    return false;
  switch (letter.toUpper().unicode()) {
    case u'K':
      GetSettingValues()->COGO_AdjustPtNum = 0;
      break;
    case u'A':
      GetSettingValues()->COGO_AdjustPtNum = 1;
      break;
    case u'N':
      GetSettingValues()->COGO_AdjustPtNum = 2;
      break;
    default:
      break;
  }
  // Any other letter also closes the choice, leaves the setting as it was and counts as used.
  m_numberingOpen = false;
  return true;
}

bool CAdjustCommand::OnChar(unsigned character) {
  // Spaces, control characters and codes that do not fit one UTF-16 unit are left to others; the
  // cast below would cut the latter short.
  if (character <= u' ' || character > 0xFFFF)
    return false;
  if (!TakeLetter(QChar(char16_t(character))))
    return false;
  // The letter has been acted on, so it must not stay in the input text that the prompt shows.
  SetInputText(QString(), false);
  return true;
}

bool CAdjustCommand::OnTextInput(const QString& text) {
  // A macro's letters come as text.
  const QString typed = text.trimmed();
  if (typed.isEmpty() || typed.at(0) < QChar(u' '))
    return CCommand::OnTextInput(text);
  if (!TakeLetter(typed.at(0))) {
    RefuseTypedInput(QStringLiteral("Type T, S or P"));
    return true;
  }
  return true;
}

// ---- ".S15"

CSelectionAdjustTraverseCommand::CSelectionAdjustTraverseCommand()
    : m_pointNumberMode(std::make_unique<CTemp::Saver<int>>(&GetSettingValues()->PtNumMode)) {
  // The member initialiser has already captured the user's mode, so this override lasts until
  // Finish resets the saver.
  GetSettingValues()->PtNumMode = 1;
}

CSelectionAdjustTraverseCommand::~CSelectionAdjustTraverseCommand() {
  Finish();
}

// Can be reached several times for one command, for instance from OnFinish and then the
// destructor; the flag lets the cleanup run once. The selection is cleared last, after the legs,
// leftovers and point copies are gone.
void CSelectionAdjustTraverseCommand::Finish() {
  if (m_finished)
    return;
  m_finished = true;
  RestoreCogoWindowAfterPick();
  m_pointNumberMode.reset();
  m_legs.DeleteAll();
  m_leftovers.DeleteAll();
  m_points.clear();
  ClearUsedSelection(*this, m_selected);
}

bool CSelectionAdjustTraverseCommand::Start() {
  if (GetDocument() == nullptr || !GetSelectedObjects(m_selected)) {
    Finish();
    return true;
  }
  // The numbering choice is read once here, so a later change of the setting does not affect a
  // running adjustment.
  m_renumber = GetSettingValues()->COGO_AdjustPtNum;
  SetStep(0);
  return false;
}

void CSelectionAdjustTraverseCommand::OnCancel() {
  Finish();
  CCommand::OnCancel();
}

void CSelectionAdjustTraverseCommand::OnFinish() {
  Finish();
  CCommand::OnFinish();
}

QString CSelectionAdjustTraverseCommand::GetPrompt() const {
  if (GetStep() == 0)
    return QStringLiteral("Pick starting leg of traverse> ") + GetInputText();
  return QStringLiteral("Enter closing point> ") + GetInputText();
}

QString CSelectionAdjustTraverseCommand::GetOptionLine() const {
  if (GetStep() == 0)
    return QStringLiteral("..or enter PtNum pair that defines leg ([ex: 101**102])");
  return {};
}

bool CSelectionAdjustTraverseCommand::OnTextInput(const QString& text) {
  if (!text.isEmpty() && text.at(0) < QChar(u' '))
    return CCommand::OnTextInput(text);
  const QString typed = text.trimmed();
  DrawingDocument* document = GetDocument();
  // Two point numbers joined by ** stand in for a pick on the leg, and are accepted only while the
  // starting leg is being asked for.
  if (GetStep() == 0 && document != nullptr && typed.contains(u"**")) {
    CFPoint first;
    CFPoint second;
    if (!ParsePointPairText(*document, typed, first, second)) {
      RefuseTypedInput(QStringLiteral("Point number pair not found: %1").arg(typed));
      return true;
    }
    // The pair must be stored before OnPointInput is called, since TakeStartingLeg reads it to
    // choose between matching by vertices and matching by distance.
    m_pairGiven = true;
    m_pairFirst = first;
    m_pairSecond = second;
    CFPoint pick;
    RelativePolarPoint(pick, first, second, 0.25 * PointDistance(first, second), 0.0);
    OnPointInput(pick);
    return true;
  }
  return CCommand::OnTextInput(text);
}

CCommandResult CSelectionAdjustTraverseCommand::OnPointInput(const CFPoint& point) {
  // Input that arrives after the cleanup is ignored, as the legs and copies no longer exist.
  if (m_finished)
    return {};
  if (GetStep() == 0)
    TakeStartingLeg(point);
  else
    TakeClosingPoint(point);
  return {};
}

void CSelectionAdjustTraverseCommand::TakeStartingLeg(const CFPoint& pick) {
  DrawingDocument* document = GetDocument();
  if (document == nullptr) {
    EndCommand();
    return;
  }
  m_pick = pick;
  UnhighlightObjects(m_selected);
  CDrawObject* start = nullptr;
  if (m_pairGiven) {
    // A typed pair needs one object with a vertex near both points, and the first such object in
    // the selection is taken.
    for (CDrawObject* object : m_selected.Objects()) {
      if (IsTraverseLineWork(*object) && HasVertexNear(*object, m_pairFirst) && HasVertexNear(*object, m_pairSecond)) {
        start = object;
        break;
      }
    }
    // The first point of the pair becomes the pick, so the typing order sets the starting end:
    // 101**102 favours the end at 101, 102**101 the one at 102.
    m_pick = m_pairFirst;
  } else {
    // The limit starts at the pick tolerance and shrinks with each hit, leaving the nearest line
    // work; at equal distance the later object wins.
    double best = PickToleranceFor(GetSettingValues()->Tolerance);
    for (CDrawObject* object : m_selected.Objects()) {
      if (!IsTraverseLineWork(*object))
        continue;
      CFPoint on;
      const double distance = object->DistanceToPoint(pick, on);
      if (distance <= best) {
        best = distance;
        start = object;
      }
    }
  }
  if (start == nullptr) {
    ShowMessage(QStringLiteral("Starting leg not found."));
    EndCommand();
    return;
  }

  CDrawObjectPtrArray members;
  CollectTraverseMembers(m_selected.Objects(), start, members);
  HighlightObjects(members);
  UnhighlightObject(start);
  // Only the members that gave the traverse a leg are replaced: a spur off
  // it stays as it is, and a replaced member's pieces off the chain come back.
  if (!OrderTraverseLegs(members, m_legs, m_replace, m_leftovers)) {
    ShowMessage(QStringLiteral("Traverse could not be found."));
    EndCommand();
    return;
  }
  if (m_legs.GetSize() < 2 && !start->IsBulgePolyline()) {
    // One leg is no traverse: said rather than ending without a word.
    ShowMessage(QStringLiteral("No traverse specified."));
    EndCommand();
    return;
  }
  // The traverse starts at the end the user picked.
  CFPoint on;
  const double toFirst = m_legs[0]->DistanceToPoint(m_pick, on);
  const double toLast = m_legs[m_legs.GetSize() - 1]->DistanceToPoint(m_pick, on);
  // Ends that meet make a loop only with more than two legs. Otherwise the chain is open and is
  // reversed when the pick is nearer its last leg; equal distances keep the order.
  if (PointDistance(m_legs[0]->StartPoint(), m_legs[m_legs.GetSize() - 1]->EndPoint()) < kTraverseVertexTolerance &&
      m_legs.GetSize() > 2) {
    // A loop has no end to start from: it starts at the picked leg's end nearer the pick.
    StartLoopAt(m_legs, PickedLoopLeg(), m_pick);
  } else if (toLast < toFirst) {
    ReverseChain(m_legs);
  }

  // Numbered survey points on the traverse are replaced along with the line work. The original
  // pointer is only borrowed from the drawing, while the clone belongs to this command and takes
  // the corrections.
  for (const auto& object : document->GetCurrentObjectArray()) {
    CPointObject* point = AsNumberedSurveyPoint(object.get());
    if (point == nullptr || !IsTraverseVertex(m_legs, point->Vertex(0)))
      continue;
    m_replace.Add(point);
    TraversePointCopy copy{point, point->Clone(), false};
    copy.copy->SetHighlighted(false);
    // The position before adjustment is recorded on the copy now, while the original's coordinates
    // are at hand.
    copy.copy->SetXDataDouble(QStringLiteral("TRAVOPX"), 0, point->Vertex(0).x);
    copy.copy->SetXDataDouble(QStringLiteral("TRAVOPY"), 0, point->Vertex(0).y);
    m_points.push_back(std::move(copy));
  }
  SetStep(1);
}

// Finds the leg at which a loop starts. With a pair it is the first leg touching both points; with
// a pick it is the nearest leg, the earlier one on a tie. Leg 0 is the answer when no leg of the
// pair matches.
qsizetype CSelectionAdjustTraverseCommand::PickedLoopLeg() const {
  qsizetype picked = 0;
  double best = std::numeric_limits<double>::max();
  for (qsizetype i = 0; i < m_legs.GetSize(); ++i) {
    const CDrawObject& leg = *m_legs[i];
    // A pair names its leg by both ends; the pick lies on its first point, where two legs meet.
    if (m_pairGiven) {
      if (HasVertexNear(leg, m_pairFirst) && HasVertexNear(leg, m_pairSecond))
        return i;
      continue;
    }
    CFPoint on;
    const double distance = leg.DistanceToPoint(m_pick, on);
    if (distance < best) {
      best = distance;
      picked = i;
    }
  }
  return picked;
}

void CSelectionAdjustTraverseCommand::TakeClosingPoint(const CFPoint& closing) {
  RestoreCogoWindowAfterPick();
  DrawingDocument* document = GetDocument();
  if (document == nullptr || m_legs.GetSize() < 2) {
    ShowMessage(QStringLiteral("No traverse specified."));
    EndCommand();
    return;
  }
  // A refused point leaves the step unchanged, so another closing point can be entered.
  if (!std::isfinite(closing.x) || !std::isfinite(closing.y)) {
    RefuseTypedInput(QStringLiteral("Not a point"));
    return;
  }
  m_closing = closing;
  const CDrawObjectArray& objects = document->GetCurrentObjectArray();
  if (!IsAtVisibleVertex(objects, document->GetLayerTable(), closing) &&
      AskYesNo(QStringLiteral("WARNING!  Selected point is not on drawing object - pick again?")))
    return;  // asked again
  // A survey point the adjustment does not replace confirms the closing point.
  CPointObject* there = nullptr;
  bool closingIsSurveyPoint = false;
  // CommitAdjustment leaves out the adjusted copy at a confirmed closing point. A point in the
  // replace list is about to be erased and therefore must not confirm it, or no point would remain
  // there.
  if (FindSurveyPointAt(objects, closing, there)) {
    closingIsSurveyPoint = true;
    for (CDrawObject* replaced : m_replace.Objects())
      closingIsSurveyPoint = closingIsSurveyPoint && replaced != there;
  }

  const TraverseMisclosure misclosure = MeasureMisclosure(TraverseLegsOf(m_legs), closing);
  // Written as a negation so that a closure that is not a number also stops here, before the
  // drawing or the report is touched.
  if (!(misclosure.closure > kNoMisclosure)) {
    ShowMessage(QStringLiteral("Traverse is already exactly on ending point - no error found."));
    EndCommand();
    return;
  }
  // Up to this answer only working copies exist, so a refusal ends the command with the drawing
  // unchanged.
  if (!AskYesNo(MisclosureQuestion(misclosure))) {
    EndCommand();
    return;
  }
  CommitAdjustment(misclosure, closingIsSurveyPoint);
  EndCommand();
}

void CSelectionAdjustTraverseCommand::CommitAdjustment(const TraverseMisclosure& misclosure,
                                                       bool closingIsSurveyPoint) {
  DrawingDocument& document = *GetDocument();
  const CDrawObjectArray& objects = document.GetCurrentObjectArray();
  AddCogoReportLine(document, kCogoHeading, TraverseAdjustHeading());
  CCogoData summary;
  summary.type = kCogoTraverseAdjust;
  summary.texts[kCogoFreeText] = TraverseAdjustRecordText(misclosure);
  AddCogoReportRecord(document, summary, true);

  // Must run while m_legs still holds the chain, because the loop below empties it.
  DistributeCorrections(m_legs, m_points, misclosure);
  CDrawObjectArray added;
  // Detaching from the back keeps the remaining indices valid, and inserting at the front restores
  // the order: legs A, B, C come off as C, B, A and end up as A, B, C.
  for (qsizetype i = m_legs.GetSize() - 1; i >= 0; --i) {
    std::unique_ptr<CDrawObject> leg = m_legs.Detach(i);
    leg->SetHighlighted(false);
    added.InsertAt(0, std::move(leg));
  }
  // Pieces of replaced members that lie off the chain are added back, since the erase below
  // removes those members whole.
  added.TakeAll(m_leftovers);

  QString nextNumber = GetNextFreePointNumber(objects);
  const QString suffix = m_renumber == 1 ? QStringLiteral("A") : QString();
  for (TraversePointCopy& working : m_points) {
    std::unique_ptr<CDrawObject> adjusted = working.copy->Clone();
    // The cast holds because the copy was cloned from a CPointObject in TakeStartingLeg.
    auto* adjustedPoint = static_cast<CPointObject*>(adjusted.get());
    // Read before a new number is set, as the report line shows both the old and the new one.
    const QString oldNumber = adjustedPoint->PointNumberText();
    if (m_renumber == 2) {
      adjustedPoint->SetPointNumber(nextNumber);
      nextNumber = NextPointNumber(nextNumber);
    }
    adjusted->SetHighlighted(false);
    CDrawObjectArray labels;
    ReplaceAdjustedPointLabels(objects, *working.original, *adjusted, m_replace, labels, suffix);
    // The closing point stands there already; a plain vertex or an unconfirmed pick keeps the adjusted point.
    if (closingIsSurveyPoint && PointDistance(adjusted->Vertex(0), m_closing) < kTraverseVertexTolerance)
      continue;
    // North comes from the Y value and east from the X value, the order the report text expects.
    const QString adjN = FormatCogoCoordinate(adjusted->GetXDataDouble(QStringLiteral("ADJY"), 0));
    const QString adjE = FormatCogoCoordinate(adjusted->GetXDataDouble(QStringLiteral("ADJX"), 0));
    AddCogoReportLine(document, kCogoHeading, AdjustedPointHeading());
    CCogoData record;
    record.type = kCogoTraverseAdjust;
    record.texts[kCogoFreeText] =
        AdjustedPointReportText(oldNumber, adjustedPoint->PointNumberText(), suffix, adjN, adjE);
    AddCogoReportRecord(document, record, true);
    added.Add(std::move(adjusted));
    added.TakeAll(labels);
  }
  AddCogoReportSeparator(document);

  // The erase and the additions are committed as one change. The clones and labels above were made
  // from the originals, so the erase has to come after them.
  DrawingTransaction change = BeginChange(kUndoChange);
  change.Erase(m_replace);
  change.Add(added);
  change.Commit();
  CloseEditScope();
  // The report is opened after the commit, when its records and the new objects are both in place.
  if (CCommandProcessor* processor = GetProcessor())
    ShowCogoReport(*processor, -1);
}

constexpr CommandRow kAdjustCommandsRows[] = {
    {"AJ", CommandIds::kAJ, RUNTIME_CLASS(CAdjustCommand), "Adjust Traverse/Sideshot", "Tessaline"},
    {".S15", CommandIds::kDotS15, RUNTIME_CLASS(CSelectionAdjustTraverseCommand)},
};
COMMAND_FAMILY(AdjustCommands, CommandSet::kSurvey, kAdjustCommandsRows)
