// The boundary fill and hatch commands: points, picked curves and shapes
// make the boundary; the entity is built from it when the loop closes.
#include "commands/hatch/BoundaryCommands.h"

#include "app/DrawingDocument.h"
#include "commands/CCommandProcessor.h"
#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "commands/CommandView.h"
#include "commands/draw/CCircle2Command.h"
#include "commands/draw/CEllipseCommand.h"
#include "commands/draw/CRectCommand.h"
#include "commands/hatch/AreaCommandSupport.h"
#include "config/Settings.h"
#include "config/Warnings.h"
#include "config/ui/MessageBoxRoutine.h"
#include "entities/CCircle.h"
#include "entities/CEllipse.h"
#include "entities/CFill.h"
#include "entities/CHatch.h"
#include "entities/CLine.h"
#include "platform/MessageBoxService.h"
#include "platform/RuntimeClass.h"
#include "util/CommandIds.h"
#include "util/EntityTypeCodes.h"

#include <algorithm>

// Collects a chain of boundary pieces and turns it into a fill or hatch when the chain comes back
// to its start. Points add lines from m_chainEnd to m_current, pick mode adds a copy of a curve of
// the drawing, and at step 0 a child command can supply a whole circle, rectangle or ellipse
// instead. The pieces lie in m_boundary, with the picked originals at the same indexes in
// m_sources. OnFinish adds a missing last side and calls CreateEntity, where the subclass decides
// through MakeEntity what is built. While a child runs, most input and display calls are passed on
// to it.
IMPLEMENT_SERIAL(CBoundaryFillCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CBoundaryHatchCommand, CCommand, 1, ClassCategory::plain);

namespace {

// Two points closer than this in x and in y are one point of the boundary.
constexpr double kBoundaryPointTolerance = 0.001;

bool IsAt(const CFPoint& a, const CFPoint& b) { return a.IsEqual(b, kBoundaryPointTolerance); }

constexpr unsigned kBoundaryBackspace = 8;
constexpr unsigned kBoundaryDelete = 127;
constexpr unsigned kBoundaryEscape = 27;

}  // namespace

CBoundaryBaseCommand::CBoundaryBaseCommand() = default;
CBoundaryBaseCommand::~CBoundaryBaseCommand() = default;

// Puts back the state of an earlier run, so the same object can be started again. m_needsClosing
// stays true unless a child shape supplies the boundary.
bool CBoundaryBaseCommand::Start() {
  m_finishing = m_pickMode = m_afterUndo = m_firstIsPicked = m_bandShown = false;
  m_needsClosing = true;
  m_shape = Shape::kNone;
  m_child.reset();
  ClearPieces();
  SetStep(0);
  return false;
}

QString CBoundaryBaseCommand::GetTitle() const {
  if (m_child)
    return QStringLiteral("%1 - %2").arg(KindTitle(), m_child->GetTitle());
  return KindTitle();
}

QString CBoundaryBaseCommand::GetPrompt() const {
  if (m_child)
    return m_child->GetPrompt();
  if (m_pickMode)
    return QStringLiteral("Pick object> ") + GetInputText();
  return (m_step == 0 ? QStringLiteral("Enter first point> ") : QStringLiteral("Enter next point> ")) +
         GetInputText();
}

QString CBoundaryBaseCommand::GetOptionLine() const {
  if (m_child)
    return m_child->GetOptionLine();
  if (m_pickMode)
    return {};
  if (m_step == 0)
    return QStringLiteral("_or.define.boundary.by.entity..[C]ircle  [R]ectangle  [E]llipse");
  return QStringLiteral(
      "[PU].or.[NP].at.starting.point.to.finish -.<Backspace>.to.undo.pick  -..pick.o[B]ject");
}

bool CBoundaryBaseCommand::WantsCursorTracking() const {
  return m_child ? m_child->WantsCursorTracking() : m_step > 0;
}

CCommandResult CBoundaryBaseCommand::OnPointInput(const CFPoint& point) {
  if (m_child) {
    OnShapePoint(point);
    return {};
  }
  if (m_step == 0) {
    NextStep();
    // All three points start out equal, so AddPick sees a point on m_start and adds no line of
    // zero length. When a curve is picked instead, AddPick moves m_start to that curve's start.
    m_start = m_chainEnd = m_current = point;
    AddPick(point);
    m_chainEnd = GetChainEnd(point);
    DrawBand();
    return {};
  }
  // The band is taken off by drawing it once more, so this must come before its end points change.
  EraseRubberBand();
  m_current = point;
  AddPick(point);
  // AddPick may have ended the command; the chain end is then no longer needed.
  if (!m_finishing && !IsEnded())
    m_chainEnd = GetChainEnd(point);
  return {};
}

void CBoundaryBaseCommand::OnMouseMove(unsigned flags, const CFPoint& point) {
  if (m_child) {
    m_child->OnMouseMove(flags, point);
    return;
  }
  if (m_step < 1)
    return;
  EraseRubberBand();
  // Worked out anew for each cursor position, because after a single picked curve the chain can go
  // on from either end.
  m_chainEnd = GetChainEnd(point);
  m_current = point;
  DrawBand();
}

void CBoundaryBaseCommand::DrawBand() {
  if (m_finishing)
    return;
  DrawRubberLine(m_chainEnd, m_current);
  m_bandShown = true;
}

void CBoundaryBaseCommand::EraseRubberBand() {
  if (m_child) {
    m_child->EraseRubberBand();
    return;
  }
  CFPoint a;
  CFPoint b;
  // Drawing toggles the band, so without the flag an erase with no band on screen would put one
  // there.
  if (m_bandShown && GetRubberLine(a, b))
    DrawRubberLine(a, b);
  m_bandShown = false;
}

void CBoundaryBaseCommand::SetTrackingPoint(int index, const CFPoint& point) {
  if (index == 0)
    m_chainEnd = point;
  else if (index == 1)
    m_current = point;
}

void CBoundaryBaseCommand::GetPreviewObjects(CDrawObjectPtrArray& objects) {
  if (m_child) {
    m_child->GetPreviewObjects(objects);
    return;
  }
  // Lends plain pointers; the pieces stay owned by m_boundary.
  for (const auto& object : m_boundary)
    objects.Add(object.get());
}

void CBoundaryBaseCommand::OnViewPaint(CWorldDC& dc) {
  CCommand::OnViewPaint(dc);
  if (m_finishing || m_boundary.IsEmpty())
    return;
  // The pieces are not part of the drawing, so a repaint has to show them from here.
  if (CommandView* view = GetCommandView()) {
    CDrawObjectPtrArray shown;
    for (const auto& object : m_boundary)
      shown.Add(object.get());
    view->DrawObjectsHighlighted(shown, GetSettingValues()->HighlightColor);
  }
}

bool CBoundaryBaseCommand::OnChar(unsigned character) {
  if (m_child)
    return m_child->OnChar(character);
  const bool lineEmpty = GetInputText().isEmpty();
  // Backspace and Delete take back a piece when the input line is empty; otherwise they are left
  // to the text being typed. Space repeats the undo, but just directly after another one.
  if (((character == kBoundaryBackspace || character == kBoundaryDelete) && lineEmpty) ||
      (character == ' ' && m_afterUndo && lineEmpty)) {
    UndoLastPiece();
    return true;
  }
  // Any other key ends the repeat by Space.
  m_afterUndo = false;
  if (character == kBoundaryEscape && m_pickMode) {
    // Escape leaves pick mode; the command goes on.
    m_pickMode = false;
    return true;
  }
  const QChar letter = QChar(char16_t(character)).toUpper();
  if (letter == QLatin1Char('B')) {
    m_pickMode = true;
    return true;
  }
  // A shape is a whole boundary by itself, so it can be chosen only before the first point and
  // with nothing typed.
  if (m_step == 0 && lineEmpty) {
    if (letter == QLatin1Char('C')) {
      StartShape(Shape::kCircle);
      return true;
    }
    if (letter == QLatin1Char('R')) {
      StartShape(Shape::kRectangle);
      return true;
    }
    if (letter == QLatin1Char('E')) {
      StartShape(Shape::kEllipse);
      return true;
    }
  }
  return false;
}

bool CBoundaryBaseCommand::OnTextInput(const QString& text) {
  if (m_child)
    return m_child->OnTextInput(text);
  return CCommand::OnTextInput(text);
}

bool CBoundaryBaseCommand::OnCmdMsg(quint32 commandId) {
  // Pen up closes the boundary and ends the command.
  if (commandId != CommandIds::kPU || m_child)
    return false;
  EndCommand();
  return true;
}

bool CBoundaryBaseCommand::OnUndoInCommand() {
  // While a shape is being drawn its points are not pieces of this chain, so the undo is reported
  // as not handled.
  if (m_child)
    return false;
  UndoLastPiece();
  return true;
}

void CBoundaryBaseCommand::OnCancel() {
  if (m_child) {
    // The child goes first: as long as m_child is set, EraseRubberBand below would reach the
    // child's band and not this command's.
    m_child->OnCancel();
    m_child.reset();
  }
  EraseRubberBand();
  if (CommandView* view = GetCommandView(); view && !m_boundary.IsEmpty()) {
    CDrawObjectPtrArray shown;
    for (const auto& object : m_boundary)
      shown.Add(object.get());
    // Must precede ClearPieces, which deletes the objects that shown points to.
    view->EraseObjects(shown);
    view->RedrawObjects(shown);
  }
  ClearPieces();
  CCommand::OnCancel();
}

void CBoundaryBaseCommand::OnFinish() {
  // Set before anything else, so that the AddSegment below neither highlights its line nor calls
  // EndCommand a second time.
  m_finishing = true;
  // With the points (0,0), (10,0) and (10,5) the chain ends at (10,5), so a third line back to
  // (0,0) is added. A child's shape skips this step.
  if (m_needsClosing && !m_boundary.IsEmpty()) {
    EraseRubberBand();
    // The loop is closed from where the chain ends.
    if (!IsAt(m_chainEnd, m_start)) {
      m_current = m_start;
      AddSegment();
    }
  }
  CreateEntity();
  if (CommandView* view = GetCommandView(); view && !m_boundary.IsEmpty()) {
    CDrawObjectPtrArray shown;
    for (const auto& object : m_boundary)
      shown.Add(object.get());
    view->RedrawObjects(shown);
  }
  ClearPieces();
  CCommand::OnFinish();
}

void CBoundaryBaseCommand::CreateEntity() {
  // Ending without any piece makes nothing and shows no warning.
  if (m_boundary.IsEmpty())
    return;
  std::unique_ptr<CBoundedAreaObject> area = MakeEntity();
  for (const auto& object : m_boundary)
    area->AddBoundaryObject(*object);
  // Read before the move, after which area is empty.
  const bool hatch = area->GetTypeCode() == EntityType::kHatch;
  ReportAreaOutcome(CommitAreaEntity(*this, std::move(area)), hatch);
}

// Example for the turn below: a curve picked from (0,0) to (10,0) sets m_start to (0,0). If the
// chain goes on from (0,0), the free end is (10,0), and m_start moves there. Without this the
// first line would start on m_start and the loop would have its closing point at the wrong end.
void CBoundaryBaseCommand::AddSegment() {
  // A first picked curve continued from its start end closes at its other end.
  if (m_boundary.GetSize() == 1 && m_firstIsPicked && IsAt(m_chainEnd, m_start))
    m_start = m_otherEnd;
  auto line = std::make_unique<CLine>(m_chainEnd, m_current, GetLayer(), GetColor(), GetWidth(), GetLinetype());
  CDrawObject* added = AddPiece(std::move(line), nullptr);
  // OnFinish is already running and goes on to build the entity itself.
  if (m_finishing)
    return;
  DrawObjectHighlighted(added);
  if (IsAt(m_current, m_start))
    EndCommand();
}

void CBoundaryBaseCommand::AddPick(const CFPoint& point) {
  if (!m_pickMode) {
    // The point that opens an empty chain lies on m_start and gives no line; the later ones do.
    if (m_step > 1 || !m_boundary.IsEmpty() || !IsAt(point, m_start))
      AddSegment();
    return;
  }
  // Pick mode lasts for one point. It is set again below just when the curve is refused.
  m_pickMode = false;
  using namespace EntityType;
  CommandView* view = GetCommandView();
  CDrawObject* found =
      view ? view->FindObject(point, {kLine, kArc, kBezier, kParabola, kComplexCurve, kEllipticalArc}) : nullptr;
  // A pick that hits no curve counts as an ordinary point.
  if (!found) {
    if (!m_boundary.IsEmpty() || !IsAt(point, m_start))
      AddSegment();
    return;
  }
  // A curve picked again leaves the boundary, as its highlight shows.
  if (const auto again = std::ranges::find(m_sources, found); again != m_sources.end()) {
    // The index serves both lists, as they are kept in step.
    const qsizetype index = again - m_sources.begin();
    // Taken by value first, because RemovePiece deletes the object whose area must be redrawn.
    const CFRect box = m_boundary.GetAt(index)->Extents();
    RemovePiece(index);
    InvalidateWorldRect(box);
    if (m_boundary.IsEmpty())
      m_firstIsPicked = false;
    return;
  }
  // The boundary works on its own copy. Both ends are read here, before the copy is moved into the
  // list.
  std::unique_ptr<CDrawObject> copy = found->Clone();
  const CFPoint copyStart = copy->StartPoint();
  const CFPoint copyEnd = copy->EndPoint();
  if (m_boundary.IsEmpty()) {
    m_start = copyStart;
    m_otherEnd = copyEnd;
    m_firstIsPicked = true;
  } else if (m_boundary.GetSize() == 1) {
    // With a first curve from (0,0) to (10,0), a second one touching (0,0) makes the loop close at
    // (10,0). One touching (10,0) leaves m_start at (0,0), and one touching neither is refused
    // with pick mode kept on.
    if (IsAt(copyStart, m_start) || IsAt(copyEnd, m_start)) {
      m_start = m_otherEnd;  // the chain turns round: the loop closes at the first curve's other end
    } else if (!IsAt(copyStart, m_otherEnd) && !IsAt(copyEnd, m_otherEnd)) {
      ShowMessageBox(QStringLiteral("The object must be connected to the boundary - please try again."), MB_OK);
      m_pickMode = true;
      return;
    }
  }
  CDrawObject* added = AddPiece(std::move(copy), found);
  if (m_finishing)
    return;
  DrawObjectHighlighted(added);
  // The count matters: m_start is the first picked curve's own start, so without it that pick
  // would end the command at once.
  if (m_boundary.GetSize() >= 3 && (IsAt(copyStart, m_start) || IsAt(copyEnd, m_start)))
    EndCommand();
}

// Finds the free end of the last piece, which is the end that does not touch the piece before it.
// Picked curves may run either way, so both ends are compared. p is the cursor or the point just
// given, and is returned when the last two pieces do not meet.
CFPoint CBoundaryBaseCommand::GetChainEnd(const CFPoint& p) const {
  const qsizetype count = m_boundary.GetSize();
  // Past the first point an empty chain (its pieces taken back) starts where the loop closes.
  if (count == 0)
    return m_step > 0 ? m_start : p;
  if (count == 1) {
    const CDrawObject& only = *m_boundary.GetAt(0);
    if (m_firstIsPicked) {
      const CFPoint a = only.StartPoint();
      const CFPoint b = only.EndPoint();
      // For a curve from (0,0) to (10,0) and p at (8,1) the distances are about 8.1 and 2.2, so
      // the chain goes on from (10,0). A tie gives the start.
      return PointDistance(p, b) < PointDistance(p, a) ? b : a;
    }
    return only.Vertex(1);
  }
  const CDrawObject& a = *m_boundary.GetAt(count - 2);
  const CDrawObject& b = *m_boundary.GetAt(count - 1);
  const CFPoint aStart = a.StartPoint();
  const CFPoint aEnd = a.EndPoint();
  const CFPoint bStart = b.StartPoint();
  const CFPoint bEnd = b.EndPoint();
  // After a piece from (0,0) to (10,0), one picked as (10,5) to (10,0) meets it with its end, so
  // the second test returns its start (10,5).
  if (IsAt(aEnd, bStart) || IsAt(aStart, bStart))
    return bEnd;
  if (IsAt(aEnd, bEnd) || IsAt(aStart, bEnd))
    return bStart;
  return p;
}

void CBoundaryBaseCommand::StartShape(Shape shape) {
  if (shape == Shape::kCircle) {
    auto circle = std::make_unique<CCircle2Command>();
    // The finished circle is to be collected by OnShapePoint, not added to the drawing as an
    // entity; the other two shapes do the same.
    circle->SetAddToDrawing(false);
    m_child = std::move(circle);
  } else if (shape == Shape::kEllipse) {
    auto ellipse = std::make_unique<CEllipseCommand>();
    ellipse->SetAddToDrawing(false);
    m_child = std::move(ellipse);
  } else {
    auto rectangle = std::make_unique<CRectCommand>();
    rectangle->SetAddToDrawing(false);
    m_child = std::move(rectangle);
  }
  // OnShapePoint casts the child by this value, so it must match the class made above.
  m_shape = shape;
  // It draws through the processor's view but has no id: its end is not a command's end.
  if (CCommandProcessor* processor = GetProcessor())
    m_child->AttachToProcessor(*processor);
  m_child->LoadCurrentProperties();
  (void)m_child->Start();
}

void CBoundaryBaseCommand::OnShapePoint(const CFPoint& point) {
  if (!m_child->OnPointInput(point).IsDone())
    return;
  // Kept alive until its shape is taken: the rectangle's sides are its own.
  const std::unique_ptr<CCommand> child = std::move(m_child);
  // m_child is already empty here, so the calls that follow, EndCommand among them, act on this
  // command again.
  if (m_shape == Shape::kCircle) {
    if (std::unique_ptr<CCircle> circle = static_cast<CCircle2Command*>(child.get())->TakeCircle())
      AddPiece(std::move(circle), nullptr);
  } else if (m_shape == Shape::kEllipse) {
    if (std::unique_ptr<CEllipse> ellipse = static_cast<CEllipseCommand*>(child.get())->TakeEllipse())
      AddPiece(std::move(ellipse), nullptr);
  } else {
    CDrawObjectPtrArray sides;
    child->GetPreviewObjects(sides);
    // Cloned because the sides belong to the child, which is destroyed on return.
    for (CDrawObject* side : sides)
      AddPiece(side->Clone(), nullptr);
  }
  m_shape = Shape::kNone;
  // The shape is closed already, and m_start and m_chainEnd say nothing about it; OnFinish must
  // not add a line between them.
  m_needsClosing = false;
  EndCommand();
}

void CBoundaryBaseCommand::UndoLastPiece() {
  EraseRubberBand();
  if (!m_boundary.IsEmpty()) {
    // Taken before the removal, since the piece is deleted with it.
    const CFRect box = m_boundary.GetAt(m_boundary.GetSize() - 1)->Extents();
    RemovePiece(m_boundary.GetSize() - 1);
    InvalidateWorldRect(box);
  }
  if (m_boundary.IsEmpty()) {
    m_firstIsPicked = false;
    // With no piece left the next line starts from m_start again.
    m_chainEnd = m_start;
  } else {
    m_boundary.GetAt(m_boundary.GetSize() - 1)->GetLastVertex(m_chainEnd);
  }
  m_current = m_chainEnd;
  if (CommandView* view = GetCommandView())
    view->SetCursorPoint(m_chainEnd, false);
  SetInputText(QString(), true);
  // Lets Space take back the next piece.
  m_afterUndo = true;
  // Runs the mouse handling again so that the band returns from the new chain end.
  ReplayMouseMove();
}

// A null source marks a piece with no original in the drawing, such as a typed line. Sources are
// compared by address and not read through. The returned pointer is good until the piece is
// removed.
CDrawObject* CBoundaryBaseCommand::AddPiece(std::unique_ptr<CDrawObject> piece, const CDrawObject* source) {
  CDrawObject* added = piece.get();
  m_boundary.Add(std::move(piece));
  m_sources.push_back(source);
  return added;
}

// Both lists lose the same index; otherwise a second pick of a curve would remove the wrong piece.
void CBoundaryBaseCommand::RemovePiece(qsizetype index) {
  m_boundary.DeleteAt(index);
  m_sources.erase(m_sources.begin() + index);
}

void CBoundaryBaseCommand::ClearPieces() {
  m_boundary.DeleteAll();
  m_sources.clear();
}

// ---- The two kinds

std::unique_ptr<CBoundedAreaObject> CBoundaryFillCommand::MakeEntity() const {
  return MakeSettingsFill();
}

bool CBoundaryHatchCommand::Start() {
  // A missing pattern just warns here; the command starts all the same.
  if (!IsHatchPatternAvailable())
    WarnHatchPatternMissing();
  return CBoundaryBaseCommand::Start();
}

std::unique_ptr<CBoundedAreaObject> CBoundaryHatchCommand::MakeEntity() const {
  // False makes the y scale equal to the x scale.
  std::unique_ptr<CHatch> hatch = MakeSettingsHatch(false);
  if (const DrawingDocument* document = GetDocument())
    hatch->SetWidth(document->GetCurrentWidth());
  return hatch;
}

// Both rows share the menu value 7 and differ in the next one, 40 and 50.
constexpr CommandRow kBoundaryCommandsRows[] = {
    WithMenu({"BF", CommandIds::kBF, RUNTIME_CLASS(CBoundaryFillCommand), "Boundary Fill", "Fill"},
             {FrameMenu::kDraw, 7, 40, "Boundary Fill"}),
    WithMenu({"BH", CommandIds::kBH, RUNTIME_CLASS(CBoundaryHatchCommand), "Boundary Hatch", "Hatch"},
             {FrameMenu::kDraw, 7, 50, "Boundary Hatch"}),
};
COMMAND_FAMILY(BoundaryCommands, CommandSet::kMain, kBoundaryCommandsRows)
