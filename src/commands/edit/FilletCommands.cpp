// The corner commands: two picks find the objects (a polyline through its
// piece nearest the pick), the geometry builds the replacements, and one
// change level erases the picked objects and adds what replaces them.
#include "commands/edit/FilletCommands.h"

#include "app/DrawingTransaction.h"
#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "commands/CommandView.h"
#include "objectgeometry/FilletGeometry.h"
#include "config/LengthUnits.h"
#include "config/Settings.h"
#include "config/Warnings.h"
#include "config/ui/MessageBoxRoutine.h"
#include "entities/CLine.h"
#include "entities/DrawObjectArray.h"
#include "geometry/GeomConstants.h"
#include "geometry/LinesArcs.h"
#include "objectgeometry/NumericalIntersection.h"
#include "platform/MessageBoxService.h"
#include "platform/RuntimeClass.h"
#include "util/CommandIds.h"
#include "util/EntityTypeCodes.h"

#include <algorithm>
#include <exception>

IMPLEMENT_SERIAL(CFilletCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CFillet3Command, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CChamferCommand, CCommand, 1, ClassCategory::plain);

namespace {

// Serves as the least fillet radius, the slack of the side test in ComputeChamfer and the least
// length of a chamfer line.
constexpr double kApart = 0.00001;

using Pieces = std::vector<std::unique_ptr<CDrawObject>>;

bool IsPolyline(const CDrawObject* object) {
  return object != nullptr && object->GetTypeCode() == EntityType::kComplexCurve && object->IsBulgePolyline();
}

bool IsLineOrPolyline(const CDrawObject* object) {
  return object != nullptr && (object->GetTypeCode() == EntityType::kLine || IsPolyline(object));
}

// The colour (exactly, by-layer or not), layer, linetype and width of source.
void CopyProperties(CDrawObject& target, CDrawObject& source) {
  // The match runs first so that the explicit calls below have the last word. Each by-layer flag
  // is compared only after the match and the colour are set, so it ends equal to the source's
  // whatever those calls did to it.
  target.MatchProperties(&source);
  target.SetColor(source.GetColor());
  if (target.IsColorByLayer() != source.IsColorByLayer())
    target.SetColorByLayer(source.IsColorByLayer());
  if (target.IsWidthByLayer() != source.IsWidthByLayer())
    target.SetWidthByLayer(source.IsWidthByLayer());
  if (target.IsLineTypeByLayer() != source.IsLineTypeByLayer())
    target.SetLineTypeByLayer(source.IsLineTypeByLayer());
}

// The part of a picked object that takes part: a polyline's piece nearest
// the pick (the explosion keeps the rest), else the object itself.
struct PickedPart {
  // Owns the pieces; empty for a line or an arc. Entries become null once TakeLeftovers has moved
  // them out.
  Pieces exploded;
  // Not owned: the picked object itself or an entry of exploded, so it is good only while this
  // struct and the drawing's object live.
  const CDrawObject* piece = nullptr;
  size_t index = 0;

  PickedPart(CDrawObject& object, CFPoint pick) {
    piece = &object;
    if (!IsPolyline(&object))
      return;
    CDrawObjectArray pieces;
    object.Explode(pieces);
    double best = 0.0;
    for (qsizetype i = 0; i < pieces.GetSize(); ++i) {
      CFPoint nearest;
      const double distance = pieces[i]->DistanceToPoint(pick, nearest);
      // best means nothing until one piece has been measured, so the empty test lets the first
      // piece in. After that only a strictly nearer one wins, and a pick on a shared corner takes
      // the earlier piece.
      if (exploded.empty() || distance < best) {
        best = distance;
        index = size_t(i);
      }
      exploded.push_back(nullptr);
    }
    // The nulls pushed above give every piece its place, filled here by index. Detaching from the
    // back leaves the positions still to be visited unchanged, so the piece order holds.
    for (qsizetype i = pieces.GetSize() - 1; i >= 0; --i)
      exploded[size_t(i)] = pieces.Detach(i);
    if (!exploded.empty())
      piece = exploded[index].get();
  }

  // Every piece but the ones listed, in order; the object's own when none.
  void TakeLeftovers(Pieces& out, std::initializer_list<size_t> skip) {
    // With four pieces and index 1 skipped, pieces 0, 2 and 3 go to out. The skipped ones stay
    // owned here, so piece remains valid until the struct goes.
    for (size_t i = 0; i < exploded.size(); ++i) {
      if (std::find(skip.begin(), skip.end(), i) == skip.end())
        out.push_back(std::move(exploded[i]));
    }
  }
};

// One change level: the picked objects go, the new objects (all with the
// second object's properties) come, and the listed ones become the macro's
// entity list.
void CommitReplacement(CCommand& command, CDrawObject* first, CDrawObject* second, Pieces& before,
                       Pieces& listed, Pieces& after) {
  DrawingTransaction change = command.BeginChange(kUndoChange);
  change.Erase(first);
  if (second != first)
    change.Erase(second);
  // The order of the groups fixes the order of the added objects, which the macro list below
  // counts on. The second object has been erased by now but still supplies the properties.
  for (Pieces* group : {&before, &listed, &after}) {
    for (auto& object : *group) {
      CopyProperties(*object, *second);
      object->SetHighlighted(false);
      change.Add(std::move(object));
    }
  }
  change.Commit();
  const CDrawObjectPtrArray& added = change.GetAdded();
  CDrawObjectPtrArray macroList;
  // The listed objects start after the before group: with 3 leftovers and 3 results they are
  // entries 3 to 5. The vectors keep their sizes although their pointers have been moved out, and
  // the second test stops at the end of the added objects.
  for (qsizetype i = 0; i < qsizetype(listed.size()) && qsizetype(before.size()) + i < added.GetSize(); ++i)
    macroList.Add(added[qsizetype(before.size()) + i]);
  command.ClearMacroEntityLists();
  command.SetMacroEntityList(macroList);
}

// The picked objects back in their own colours after a failed attempt.
void ReleasePicks(CCommand& command, CDrawObject* first, CDrawObject* second) {
  command.UnhighlightObject(first);
  if (second != first)
    command.UnhighlightObject(second);
}

CDrawObject* FindAt(CCommand& command, CFPoint point, const std::vector<int>& types) {
  CommandView* view = command.GetCommandView();
  return view != nullptr ? view->FindObject(point, types) : nullptr;
}

// For a line from (0,0) to (10,0) picked at (2,0) the answer is (10,0). A pick equally far from
// both ends gives the end point.
CFPoint FarEnd(const CDrawObject& line, CFPoint pick) {
  const CFPoint start = line.StartPoint();
  const CFPoint end = line.EndPoint();
  return PointDistance(start, pick) <= PointDistance(end, pick) ? end : start;
}

}  // namespace

// ---- Fillet

bool CFilletCommand::IsFilletable(const CDrawObject* object) {
  return object != nullptr && (object->GetTypeCode() == EntityType::kLine ||
                               object->GetTypeCode() == EntityType::kArc || IsPolyline(object));
}

bool CFilletCommand::Start() {
  m_first = m_second = nullptr;
  return false;
}

void CFilletCommand::OnCancel() {
  ReleasePicks(*this, m_first, m_second);
  CCommand::OnCancel();
}

QString CFilletCommand::GetTitle() const {
  return QStringLiteral("Fillet");
}

QString CFilletCommand::GetPrompt() const {
  return (m_step == 0 ? QStringLiteral("Select 1st Line to Fillet> ")
                      : QStringLiteral("Select 2nd Line to Fillet> ")) +
         GetInputText();
}

QString CFilletCommand::GetOptionLine() const {
  if (m_first != nullptr || m_second != nullptr)
    return {};
  return QStringLiteral("[F]illet Radius = [%1]").arg(DistanceToText(GetSettingValues()->FilletRadius, true));
}

bool CFilletCommand::OnChar(unsigned character) {
  if (character != 'F' && character != 'f')
    return false;
  SendCommand(CommandIds::kFR);
  return true;
}

// NextStep advances the step and answers the one it left, so a refused pick has to set the step
// back: a first click that finds nothing leaves step 1 behind, and SetStep(0) undoes it. A refused
// second pick goes back to 1 with m_first still held.
CCommandResult CFilletCommand::OnPointInput(const CFPoint& point) {
  static const std::vector<int> kTypes{EntityType::kLine, EntityType::kArc, EntityType::kComplexCurve};
  if (NextStep() == 0) {
    m_firstPick = point;
    CDrawObject* found = FindAt(*this, point, kTypes);
    if (IsFilletable(found)) {
      m_first = found;
      HighlightObject(found);
      return {};
    }
    if (found != nullptr)
      ShowNotFoundWarning(QStringLiteral("Object must be a Line, Polyline, or an Arc. Try again."));
    else
      ShowObjectNotFoundWarning();
    SetStep(0);
    return {};
  }
  m_secondPick = point;
  m_second = FindAt(*this, point, kTypes);
  // Two segments of one polyline are the same object and are refused too. OnSecondPick relies on
  // this when it takes the leftovers of both objects, leaving out just one piece of each.
  if (m_second != nullptr && m_second == m_first) {
    ShowNotFoundWarning(QStringLiteral("Same object picked, please try again."));
    m_second = nullptr;
    SetStep(1);
    return {};
  }
  if (!IsFilletable(m_second)) {
    if (m_second != nullptr)
      ShowNotFoundWarning(QStringLiteral("Object must be a Line or an Arc. Try again."));
    else
      ShowObjectNotFoundWarning();
    m_second = nullptr;
    SetStep(1);
    return {};
  }
  try {
    return OnSecondPick();
  } catch (const std::exception&) {
    ShowMessageBox(QStringLiteral("Fillet Exception."), MB_OK);
    return CCommandResult(CCommandResult::kDone);
  }
}

CCommandResult CFilletCommand::OnSecondPick() {
  const double radius = GetSettingValues()->FilletRadius;
  // Copies would carry the highlight of the picked object.
  ReleasePicks(*this, m_first, m_second);
  PickedPart first(*m_first, m_firstPick);
  PickedPart second(*m_second, m_secondPick);
  Pieces results;
  int count = FilletObjects(results, *first.piece, *second.piece, m_firstPick, m_secondPick, radius);
  if (count == 0) {
    // A line picked on the far side of the corner: try again from its other end.
    if (first.piece->GetTypeCode() == EntityType::kLine)
      m_firstPick = FarEnd(*first.piece, m_firstPick);
    else if (second.piece->GetTypeCode() == EntityType::kLine)
      m_secondPick = FarEnd(*second.piece, m_secondPick);
    // Only one pick has moved, the first one's when both are lines. A first line from (0,0) to
    // (10,0) picked at (2,0) is tried again as if picked at (10,0).
    count = FilletObjects(results, *first.piece, *second.piece, m_firstPick, m_secondPick, radius);
  }
  // Fewer than two resulting objects is a failure. The command ends before CommitReplacement, so
  // the picked objects stay in the drawing.
  if (count < 2) {
    ShowWarning(QStringLiteral("Fillet failed - objects may not intersect, or invalid fillet radius (FR)."),
                &GetSettingValues()->WarningFilletFailed);
    return CCommandResult(CCommandResult::kDone);
  }
  Pieces leftovers;
  first.TakeLeftovers(leftovers, {first.index});
  second.TakeLeftovers(leftovers, {second.index});
  Pieces none;
  CommitReplacement(*this, m_first, m_second, leftovers, results, none);
  // The objects are erased now; null pointers keep a later cancel from trying to unhighlight them.
  m_first = m_second = nullptr;
  return CCommandResult(CCommandResult::kDone);
}

// ---- Fillet through a point

bool CFillet3Command::Start() {
  m_first = m_second = nullptr;
  return false;
}

void CFillet3Command::OnCancel() {
  ReleasePicks(*this, m_first, m_second);
  CCommand::OnCancel();
}

QString CFillet3Command::GetTitle() const {
  return QStringLiteral("Fillet 3");
}

QString CFillet3Command::GetPrompt() const {
  switch (m_step) {
    case 0:
      return QStringLiteral("Select 1st Line> ") + GetInputText();
    case 1:
      return QStringLiteral("Select 2st Line> ") + GetInputText();
    case 2:
      return QStringLiteral("Snap to point on arc> ") + GetInputText();
    default:
      return {};
  }
}

// Takes two object picks and then a point on the arc. The same polyline may be picked twice, which
// OnPointOnArc allows for. A curved polyline piece passes the test here and is turned down in
// ComputeFillet, where it is not a CLine.
CCommandResult CFillet3Command::OnPointInput(const CFPoint& point) {
  static const std::vector<int> kTypes{EntityType::kLine, EntityType::kComplexCurve};
  const int step = NextStep();
  if (step == 0 || step == 1) {
    (step == 0 ? m_firstPick : m_secondPick) = point;
    CDrawObject* found = FindAt(*this, point, kTypes);
    if (!IsLineOrPolyline(found)) {
      ShowObjectNotFoundWarning();
      SetStep(step);
      return {};
    }
    (step == 0 ? m_first : m_second) = found;
    HighlightObject(found);
    return {};
  }
  m_onArc = point;
  if (m_first != nullptr && m_second != nullptr) {
    try {
      OnPointOnArc();
    } catch (const std::exception&) {
      ShowMessageBox(QStringLiteral("Fillet Exception."), MB_OK);
    }
  }
  return CCommandResult(CCommandResult::kDone);
}

void CFillet3Command::OnPointOnArc() {
  ReleasePicks(*this, m_first, m_second);
  PickedPart first(*m_first, m_firstPick);
  PickedPart second(*m_second, m_secondPick);
  Pieces results;
  if (ComputeFillet(results, *first.piece, *second.piece, m_firstPick, m_secondPick, m_onArc) < 2) {
    ShowNotFoundWarning(QStringLiteral("Fillet could not be computed"));
    return;
  }
  Pieces leftovers;
  // With one polyline picked twice both parts hold the same pieces, so the leftovers come from the
  // first alone. Picks on segments 1 and 2 of four leave 0 and 3; taking leftovers from both parts
  // would add the remaining segments twice.
  if (m_first == m_second) {
    first.TakeLeftovers(leftovers, {first.index, second.index});
  } else {
    first.TakeLeftovers(leftovers, {first.index});
    second.TakeLeftovers(leftovers, {second.index});
  }
  Pieces none;
  CommitReplacement(*this, m_first, m_second, leftovers, results, none);
  m_first = m_second = nullptr;
}

int CFillet3Command::ComputeFillet(std::vector<std::unique_ptr<CDrawObject>>& results,
                                   const CDrawObject& first, const CDrawObject& second, CFPoint firstPick,
                                   CFPoint secondPick, CFPoint onArc) {
  results.clear();
  const auto* line1 = dynamic_cast<const CLine*>(&first);
  const auto* line2 = dynamic_cast<const CLine*>(&second);
  if (line1 == nullptr || line2 == nullptr)
    return 0;
  // The radius asks nothing of the lines' lengths: the infinite lines count.
  auto copy1 = first.Clone();
  auto copy2 = second.Clone();
  const double radius = FilletRadiusThroughPoint(*copy1, *copy2, onArc, firstPick, secondPick);
  // Written as a negation so that a radius that is not a number is refused along with zero and
  // tiny ones.
  if (!(radius > kApart))
    return 0;
  return FilletLineLine(results, *line1, *line2, firstPick, secondPick, radius);
}

// ---- Chamfer

void CChamferCommand::OnCancel() {
  ReleasePicks(*this, m_first, m_second);
  CCommand::OnCancel();
}

QString CChamferCommand::GetTitle() const {
  return QStringLiteral("Chamfer");
}

QString CChamferCommand::GetPrompt() const {
  return (m_step == 0 ? QStringLiteral("Select 1st Line to Chamfer> ")
                      : QStringLiteral("Select 2nd Line to Chamfer> ")) +
         GetInputText();
}

// Both steps share one test, and a refused pick returns to the step it was made in. The second
// object may be the first one again, since two segments of one polyline can form the corner.
CCommandResult CChamferCommand::OnPointInput(const CFPoint& point) {
  static const std::vector<int> kTypes{EntityType::kLine, EntityType::kComplexCurve};
  const int step = NextStep();
  (step == 0 ? m_firstPick : m_secondPick) = point;
  CDrawObject* found = FindAt(*this, point, kTypes);
  if (!IsLineOrPolyline(found)) {
    ShowNotFoundWarning(QStringLiteral("Object must be a Line or a Polyline. Try again."));
    SetStep(step);
    return {};
  }
  if (step == 0) {
    m_first = found;
    HighlightObject(found);
    return {};
  }
  m_second = found;
  try {
    OnSecondPick();
  } catch (const std::exception&) {
    ShowMessageBox(QStringLiteral("Chamfer Exception."), MB_OK);
  }
  return CCommandResult(CCommandResult::kDone);
}

void CChamferCommand::OnSecondPick() {
  const double distance1 = GetSettingValues()->ChamferDist1;
  const double distance2 = GetSettingValues()->ChamferDist2;
  ReleasePicks(*this, m_first, m_second);
  PickedPart first(*m_first, m_firstPick);
  PickedPart second(*m_second, m_secondPick);
  CFPoint kept1;
  CFPoint chamfer1;
  CFPoint kept2;
  CFPoint chamfer2;
  // A polyline's arc piece is no line: cutting it would turn it into one.
  if (first.piece->GetTypeCode() != EntityType::kLine || second.piece->GetTypeCode() != EntityType::kLine ||
      !ComputeChamfer(*first.piece, m_firstPick, *second.piece, m_secondPick, distance1, distance2, kept1,
                      chamfer1, kept2, chamfer2))
    return;
  Pieces lines;
  lines.push_back(std::make_unique<CLine>(kept1, chamfer1));
  lines.push_back(std::make_unique<CLine>(kept2, chamfer2));
  // With both distances 0 the two chamfer points fall on the crossing, so the lines simply meet
  // there and no third line of zero length is added.
  if (PointDistance(chamfer1, chamfer2) > kApart)
    lines.push_back(std::make_unique<CLine>(chamfer1, chamfer2));
  Pieces leftovers;
  if (m_first == m_second) {
    first.TakeLeftovers(leftovers, {first.index, second.index});
  } else {
    first.TakeLeftovers(leftovers, {first.index});
    second.TakeLeftovers(leftovers, {second.index});
  }
  Pieces none;
  // Here the leftovers follow the new lines, unlike in the fillets, so the lines are the first
  // objects added. The macro list still holds just the two cut lines and the chamfer line, if
  // there is one.
  CommitReplacement(*this, m_first, m_second, none, lines, leftovers);
  m_first = m_second = nullptr;
}

// Example: the first line (0,0) to (10,0) is picked at (3,0) with distance 2, the second line
// (10,0) to (10,10) at (10,6) with distance 1. They cross at (10,0). The first keeps (0,0) and is
// cut at (8,0), the second keeps (10,10) and is cut at (10,1).
bool CChamferCommand::ComputeChamfer(const CDrawObject& first, CFPoint firstPick, const CDrawObject& second,
                                     CFPoint secondPick, double firstDistance, double secondDistance,
                                     CFPoint& firstKept, CFPoint& firstChamfer, CFPoint& secondKept,
                                     CFPoint& secondChamfer) {
  const CFPoint a1 = first.StartPoint();
  const CFPoint a2 = first.EndPoint();
  const CFPoint b1 = second.StartPoint();
  const CFPoint b2 = second.EndPoint();
  CFPoint crossing;
  // The kept and chamfer points are written only past this test, so a caller must not use them
  // after a false answer.
  if (!IntersectLines(crossing, a1, a2, b1, b2))
    return false;
  CFPoint footA;
  CFPoint footB;
  // A pick may lie a little off its line, so its foot on the line is what gets compared with the
  // crossing.
  ProjectPointOnSegment(footA, a1, a2, firstPick);
  ProjectPointOnSegment(footB, b1, b2, secondPick);
  // A foot between the start and the crossing keeps the start, else the end is kept. A foot on the
  // crossing itself, within kApart, also keeps the start.
  firstKept = IsInSegmentBox(a1, crossing, footA, kApart) ? a1 : a2;
  secondKept = IsInSegmentBox(b1, crossing, footB, kApart) ? b1 : b2;
  RelativePolarPoint(firstChamfer, crossing, firstKept, firstDistance, 0.0);
  RelativePolarPoint(secondChamfer, crossing, secondKept, secondDistance, 0.0);
  return true;
}

// FI and CH also get a place on the Modify menu; F3 has none.
constexpr CommandRow kFilletCommandsRows[] = {
    WithMenu({"FI", CommandIds::kFI, RUNTIME_CLASS(CFilletCommand), "Fillet", "Edit"},
             {FrameMenu::kModify, 7, 10, "&Fillet"}),
    WithMenu({"CH", CommandIds::kCH, RUNTIME_CLASS(CChamferCommand), "Chamfer", "Edit"},
             {FrameMenu::kModify, 7, 30, "C&hamfer"}),
    {"F3", CommandIds::kF3, RUNTIME_CLASS(CFillet3Command), "Fillet from POC", "Tessaline", 4},
};
COMMAND_FAMILY(FilletCommands, CommandSet::kMain, kFilletCommandsRows)
