// The cookie cutter: its boundary input, the cut method question and the cut
// itself, one change level for the drawing and the inside pieces on the clipboard.
#include "commands/edit/CCookieCutterCommand.h"

#include "app/DrawingDocument.h"
#include "app/DrawingTransaction.h"
#include "commands/CCommandProcessor.h"
#include "commands/CommandRows.h"
#include "commands/CommandView.h"
#include "commands/draw/CCircle2Command.h"
#include "commands/draw/CEllipseCommand.h"
#include "commands/draw/CRectCommand.h"
#include "commands/ObjectPick.h"
#include "config/Settings.h"
#include "config/ValueText.h"
#include "config/ui/MessageBoxRoutine.h"
#include "entities/CCircle.h"
#include "entities/CEllipse.h"
#include "entities/CFill.h"
#include "entities/CLine.h"
#include "entities/DrawObjectArrayUtilities.h"
#include "geometry/CFRect.h"
#include "geometry/CFTransform.h"
#include "entities/CLayerTable.h"
#include "layers/CViewport.h"
#include "commands/CMacroProcessor.h"
#include "images/ui/ClipboardCopyCommands.h"
#include "objectgeometry/CookieCutterDivision.h"
#include "platform/MessageBoxService.h"
#include "platform/RuntimeClass.h"
#include "platform/WaitCursor.h"
#include "util/CommandIds.h"
#include "util/EntityTypeCodes.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

// Runs as a small state machine around m_method, m_step and m_complete: a method is chosen, a
// boundary is gathered, and OnFinish does the cutting once m_complete is set. While m_child draws
// a circle, rectangle or ellipse, points, text and most keys go to it, and TakeShape then moves
// the result into m_drawn. Process turns the boundary into a CFill, divides the drawing's objects
// by it and hands the pieces to CommitDivision; a viewport goes through ProcessViewport instead.
// The rubber band is drawn by exclusive-or, so EraseRubberBand has to run before m_last, m_current
// or m_drawn change.
IMPLEMENT_SERIAL(CCookieCutterCommand, CCommand, 1, ClassCategory::plain);

namespace {

constexpr unsigned kBackspaceKey = 8;
constexpr unsigned kEnterKey = 13;
constexpr unsigned kEscapeKey = 27;
constexpr unsigned kDeleteKey = 127;
// A pick this near the first point in both coordinates closes the polygon.
constexpr double kCloseTolerance = 0.001;
// A boundary enclosing no more than this is refused.
constexpr double kMinBoundaryArea = 0.0001;

// Tests a square, not a circle: points 0.0009 apart in both x and y still match, although they lie
// about 0.0013 from each other.
bool IsNearInBoth(const CFPoint& a, const CFPoint& b) {
  return std::abs(a.x - b.x) < kCloseTolerance && std::abs(a.y - b.y) < kCloseTolerance;
}

// Has no notion of an empty rectangle, so callers start from the first real extents; joining onto
// a default one could drag in a place no object touches.
CFRect Joined(const CFRect& a, const CFRect& b) {
  return CFRect(std::min(a.left, b.left), std::min(a.bottom, b.bottom), std::max(a.right, b.right),
                std::max(a.top, b.top));
}

// The list does not own its objects: it is good only while the source array keeps them, so use it
// before any DeleteAll or DeleteAt on that array.
CDrawObjectPtrArray Borrowed(const CDrawObjectArray& objects) {
  CDrawObjectPtrArray list;
  for (const std::unique_ptr<CDrawObject>& object : objects)
    list.Add(object.get());
  return list;
}

}  // namespace

CCookieCutterCommand::CCookieCutterCommand() = default;
CCookieCutterCommand::~CCookieCutterCommand() = default;

// With "S" these are live objects of the drawing, to be copied and not freed; with the other
// methods they belong to m_drawn and vanish when that is emptied.
CDrawObjectPtrArray CCookieCutterCommand::BoundaryObjects() const {
  return m_method == QLatin1Char('S') ? m_picked : Borrowed(m_drawn);
}

// ---- Prompts

QString CCookieCutterCommand::GetTitle() const {
  if (m_child)
    return QStringLiteral("%1 - %2").arg(QStringLiteral("Cookie Cutter"), m_child->GetTitle());
  return QStringLiteral("Cookie Cutter");
}

QString CCookieCutterCommand::GetPrompt() const {
  if (m_child)
    return m_child->GetPrompt();
  // The braces mark the choice Enter takes. It comes from KK_Cut, which OnChar rewrites at each
  // answer, so the last choice becomes the next default.
  if (m_complete)
    return GetSettingValues()->KK_Cut ? QStringLiteral("Select.cut.method.:_{.c[U]t.objects.}   [C]opy.objects >")
                                      : QStringLiteral("Select.cut.method.:_c[U]t.objects   {.[C]opy.objects.} >");
  if (m_method == QLatin1Char('S'))
    return QStringLiteral("Select boundary objects - RET when finished");
  // The method question needs both a null m_method and step 0, which is why the ways back to it
  // reset m_method and, after a shape, the step as well.
  if (m_method.isNull() && m_step == 0)
    return QStringLiteral("Define boundary by which method: [L]ines  [C]ircle  [R]ectangle  [E]llipse  "
                          "[V]iewport!  [S]elect.boundary");
  if (m_method == QLatin1Char('V'))
    return QStringLiteral("Pick inside Viewport boundary> ") + GetInputText();
  return (m_step == 0 ? QStringLiteral("Enter first point of polyline boundary> ")
                      : QStringLiteral("Enter next point> ")) +
         GetInputText();
}

QString CCookieCutterCommand::GetOptionLine() const {
  if (m_child)
    return m_child->GetOptionLine();
  if (m_complete) {
    const Settings& s = *GetSettingValues();
    return QStringLiteral("[RET]=accept -- Options.>>.keep.[S]ource.boundary(%1)   keep.[P]aste.boundary(%2)   "
                          "[A]uto-paste(%3)")
        .arg(OnOffBlankText(s.KeepSourceBoundary), OnOffBlankText(s.KeepPasteBoundary),
             OnOffBlankText(s.ExecutePasteCommand));
  }
  if (m_step == 0 || m_method == QLatin1Char('S') || m_method == QLatin1Char('V'))
    return {};
  return QStringLiteral("[PU].to.finish - <Backspace> to undo pick");
}

// Index 0 sets the fixed end of the band and 1 its cursor end; other indices are ignored.
void CCookieCutterCommand::SetTrackingPoint(int index, const CFPoint& point) {
  if (index == 0)
    m_last = point;
  else if (index == 1)
    m_current = point;
}

bool CCookieCutterCommand::WantsCursorTracking() const {
  return m_child ? m_child->WantsCursorTracking() : (!m_complete && m_step > 0);
}

// ---- Boundary input

CCommandResult CCookieCutterCommand::OnPointInput(const CFPoint& point) {
  if (m_child) {
    // TakeShape destroys the child, so nothing after it here may use m_child.
    if (m_child->OnPointInput(point).IsDone())
      TakeShape();
    return {};
  }
  if (m_complete)
    return {};
  // Nothing is stored for a pick. The highlight itself is the record, and Enter later collects the
  // highlighted objects into m_picked.
  if (m_method == QLatin1Char('S')) {
    if (CommandView* view = GetCommandView())
      view->PickToggle(point, CommandIds::kKK);
    return {};
  }
  if (m_method == QLatin1Char('V')) {
    m_viewport = dynamic_cast<CViewport*>(PickObjectAt(*this, point, {EntityType::kViewport}));
    if (!m_viewport) {
      ShowMessageBox(QStringLiteral("Viewport not found - please try again"), MB_OK);
      return {};
    }
    // Set before EndCommand, because OnFinish throws an incomplete boundary away. A viewport skips
    // the cut or copy question: the pick ends the command at once.
    m_complete = true;
    EndCommand();
    return {};
  }
  // A point given at the method question chooses lines by itself. The three points start out
  // equal, so the band begins with no length.
  if (m_step == 0) {
    m_method = QLatin1Char('L');
    m_first = m_current = m_last = point;
    NextStep();
    return {};
  }
  // The band must go before the segment is added: AddSegment moves m_last and fills m_drawn, and
  // both decide which lines the erasing pass draws again.
  EraseRubberBand();
  AddSegment(point);
  // The segment ends at the picked point itself, not at m_first; OnFinish leaves a gap this small
  // without a closing side.
  if (IsNearInBoth(point, m_first))
    CompleteBoundary();
  return {};
}

void CCookieCutterCommand::OnMouseMove(unsigned flags, const CFPoint& point) {
  if (m_child) {
    m_child->OnMouseMove(flags, point);
    return;
  }
  if (m_complete || m_step < 1 || m_method != QLatin1Char('L'))
    return;
  EraseRubberBand();
  m_current = point;
  if (CommandView* view = GetCommandView()) {
    const COLORREF color = GetSettingValues()->RubberbandColor;
    view->XorLine(m_last, m_current, color);
    // The line back to the first point previews the closing side. Before any segment exists m_last
    // equals m_first, so it would cover the band exactly and the exclusive-or would wipe both out.
    if (!m_drawn.IsEmpty())
      view->XorLine(m_current, m_first, color);
  }
  m_bandShown = true;
}

// Erases by drawing the same lines a second time. This works only if the points, the colour and
// the emptiness of m_drawn are as they were when the band was drawn; m_bandShown keeps a second
// call from drawing it again.
void CCookieCutterCommand::EraseRubberBand() {
  if (m_child) {
    m_child->EraseRubberBand();
    return;
  }
  if (!m_bandShown)
    return;
  if (CommandView* view = GetCommandView()) {
    const COLORREF color = GetSettingValues()->RubberbandColor;
    view->XorLine(m_last, m_current, color);
    if (!m_drawn.IsEmpty())
      view->XorLine(m_current, m_first, color);
  }
  m_bandShown = false;
}

// Offers the child's objects alone; the finished pieces in m_drawn are painted by OnViewPaint.
void CCookieCutterCommand::GetPreviewObjects(CDrawObjectPtrArray& objects) {
  if (m_child)
    m_child->GetPreviewObjects(objects);
}

// A repaint of the drawing does not include the command's own pieces, so they are drawn over it
// again. m_finishing stops this while the command closes, or a repaint then would bring back the
// images just removed.
void CCookieCutterCommand::OnViewPaint(CWorldDC& dc) {
  CCommand::OnViewPaint(dc);
  if (!m_finishing && !m_drawn.IsEmpty())
    ShowBoundary(true);
}

void CCookieCutterCommand::ShowBoundary(bool highlighted) {
  CommandView* view = GetCommandView();
  if (!view || m_drawn.IsEmpty())
    return;
  const CDrawObjectPtrArray shown = Borrowed(m_drawn);
  if (highlighted) {
    view->DrawObjectsHighlighted(shown, GetSettingValues()->HighlightColor);
    return;
  }
  // The pieces were never in the drawing: their images go and what lay below comes back.
  CFRect box;
  // Marks that box holds nothing yet, so the first piece sets it and the later ones widen it.
  bool first = true;
  for (CDrawObject* piece : shown) {
    const CFRect r = piece->Extents();
    box = first ? r : Joined(box, r);
    first = false;
  }
  view->RedrawWorldRect(box);
}

void CCookieCutterCommand::AddSegment(const CFPoint& to) {
  auto line = std::make_unique<CLine>(m_last, to, GetLayer(), GetColor(), GetWidth(), GetLinetype());
  // Taken before the move, since the unique_ptr is null afterwards and the new line still has to
  // be drawn.
  CDrawObject* added = line.get();
  m_drawn.Add(std::move(line));
  if (CommandView* view = GetCommandView()) {
    CDrawObjectPtrArray shown;
    shown.Add(added);
    view->DrawObjectsHighlighted(shown, GetSettingValues()->HighlightColor);
  }
  m_last = to;
}

void CCookieCutterCommand::RemoveLastSegment() {
  EraseRubberBand();
  // The first segment stays.
  if (m_method != QLatin1Char('L') || m_drawn.GetSize() <= 1)
    return;
  // Read before DeleteAt destroys the line; the box is what has to be repainted.
  const CFRect box = m_drawn.GetAt(m_drawn.GetSize() - 1)->Extents();
  m_drawn.DeleteAt(m_drawn.GetSize() - 1);
  m_current = m_last;
  // The end of the segment now last becomes the start of the next one. With picks A, B, C the
  // segments are AB and BC; dropping BC puts m_last back at B.
  m_drawn.GetAt(m_drawn.GetSize() - 1)->GetLastVertex(m_last);
  if (CommandView* view = GetCommandView()) {
    view->RedrawWorldRect(box);
    view->SetCursorPoint(m_last, false);
  }
  // Repainting the box can also wipe parts of the remaining segments that cross it, so they are
  // all highlighted again.
  ShowBoundary(true);
  SetInputText(QString(), true);
  ReplayMouseMove();
}

// Closes the input but not the command: GetPrompt now asks for the cut method, and OnChar ends the
// command on the answer. The "S" and "V" methods set m_complete themselves, having neither band
// nor pieces to show.
void CCookieCutterCommand::CompleteBoundary() {
  EraseRubberBand();
  m_complete = true;
  ShowBoundary(true);
}

// Each shape command is told not to add its result to the drawing, so that TakeShape can collect
// it. The last branch serves "R". m_method has to match the class created here, because TakeShape
// casts by it.
void CCookieCutterCommand::StartShape(QChar method) {
  m_method = method;
  if (method == QLatin1Char('C')) {
    auto circle = std::make_unique<CCircle2Command>();
    circle->SetAddToDrawing(false);
    m_child = std::move(circle);
  } else if (method == QLatin1Char('E')) {
    auto ellipse = std::make_unique<CEllipseCommand>();
    ellipse->SetAddToDrawing(false);
    m_child = std::move(ellipse);
  } else {
    auto rectangle = std::make_unique<CRectCommand>();
    rectangle->SetAddToDrawing(false);
    m_child = std::move(rectangle);
  }
  // It draws through the processor's view but has no id: its end is not this command's end.
  if (CCommandProcessor* processor = GetProcessor())
    m_child->AttachToProcessor(*processor);
  m_child->LoadCurrentProperties();
  (void)m_child->Start();
}

void CCookieCutterCommand::TakeShape() {
  // Moved out first, so that m_child is already null when CompleteBoundary runs and this command
  // answers for itself again. The child lives until the end of the function, long enough for its
  // result to be taken.
  const std::unique_ptr<CCommand> child = std::move(m_child);
  if (m_method == QLatin1Char('C')) {
    if (std::unique_ptr<CCircle> circle = static_cast<CCircle2Command*>(child.get())->TakeCircle())
      m_drawn.Add(std::move(circle));
  } else if (m_method == QLatin1Char('E')) {
    if (std::unique_ptr<CEllipse> ellipse = static_cast<CEllipseCommand*>(child.get())->TakeEllipse())
      m_drawn.Add(std::move(ellipse));
  } else {
    CDrawObjectPtrArray sides;
    child->GetPreviewObjects(sides);
    // The sides still belong to the child and go with it, hence clones.
    for (CDrawObject* side : sides)
      m_drawn.Add(side->Clone());
  }
  // The child ended without a shape: back to the method question.
  if (m_drawn.IsEmpty()) {
    m_method = QChar();
    SetStep(0);
    return;
  }
  CompleteBoundary();
}

// ---- Keys

bool CCookieCutterCommand::OnChar(unsigned character) {
  // The order of the blocks is the order of the states: a running shape, then the cut method
  // question, then object picking, then polygon input. Each block returns, so a letter means one
  // thing at a time: "C" is a circle at the first question and a copy at the last.
  if (m_child) {
    if (character == kEscapeKey) {
      // Escape leaves the shape; the method question comes back.
      m_child->OnCancel();
      m_child.reset();
      m_method = QChar();
      SetStep(0);
      return true;
    }
    return m_child->OnChar(character);
  }
  const QChar letter = QChar(char16_t(character)).toUpper();
  Settings& settings = *GetSettingValues();
  if (m_complete) {
    // Enter answers with the stored choice by passing its letter through this same function, so
    // both ways share one path.
    if (character == kEnterKey)
      return OnChar(settings.KK_Cut ? 'U' : 'C');
    if (letter == QLatin1Char('U') || letter == QLatin1Char('C')) {
      settings.KK_Cut = letter == QLatin1Char('U') ? 1 : 0;
      EndCommand();
      return true;
    }
    if (letter == QLatin1Char('S'))
      ToggleFlagValue(settings.KeepSourceBoundary);
    else if (letter == QLatin1Char('P'))
      ToggleFlagValue(settings.KeepPasteBoundary);
    else if (letter == QLatin1Char('A'))
      ToggleFlagValue(settings.ExecutePasteCommand);
    else if (letter == QLatin1Char('L'))
      TogglePreSelected();
    // Other keys are swallowed here so that they don't reach the input line; Escape is reported as
    // unhandled and left to the caller.
    return character != kEscapeKey;
  }
  if (m_method == QLatin1Char('S')) {
    if (character == kEscapeKey || character == kEnterKey) {
      // Both keys empty the list but only Enter fills it again, so Escape ends in the empty case
      // below and returns to the method question.
      m_picked.RemoveAll();
      if (character == kEnterKey) {
        if (DrawingDocument* document = GetDocument())
          for (const std::unique_ptr<CDrawObject>& object : document->GetCurrentObjectArray())
            if (IsLiveObject(object.get()) && object->IsHighlighted())
              m_picked.Add(object.get());
      }
      if (m_picked.IsEmpty()) {
        UnhighlightAllObjects();
        m_method = QChar();
      } else {
        m_complete = true;
      }
      return true;
    }
    return false;
  }
  const bool lineEmpty = GetInputText().isEmpty();
  // With text on the input line these keys are left to edit it. On an empty line they count as
  // handled even when no segment can be removed.
  if ((character == kBackspaceKey || character == kDeleteKey) && lineEmpty) {
    RemoveLastSegment();
    return true;
  }
  // Letters choose a method at the first question only, and only on an empty line, so that typed
  // input containing them gets through.
  if (m_method.isNull() && m_step == 0 && lineEmpty) {
    if (letter == QLatin1Char('L')) {
      m_method = letter;
      return true;
    }
    if (letter == QLatin1Char('C') || letter == QLatin1Char('R') || letter == QLatin1Char('E')) {
      StartShape(letter);
      return true;
    }
    if (letter == QLatin1Char('S') || letter == QLatin1Char('V')) {
      m_method = letter;
      return true;
    }
  }
  return false;
}

bool CCookieCutterCommand::OnTextInput(const QString& text) {
  if (m_child)
    return m_child->OnTextInput(text);
  return CCommand::OnTextInput(text);
}

// True means the undo was used up here, also when the one remaining segment stays. In the other
// states the undo is declined.
bool CCookieCutterCommand::OnUndoInCommand() {
  if (m_child || m_complete || m_method != QLatin1Char('L'))
    return false;
  RemoveLastSegment();
  return true;
}

bool CCookieCutterCommand::OnCmdMsg(quint32 commandId) {
  if (commandId != CommandIds::kPU || m_child)
    return false;
  OnPenUp();
  return true;
}

// Finishes an open polygon as it stands: after picks A, B, C there are two segments, and OnFinish
// adds the side from C to A. For picked objects it does the same as Enter.
void CCookieCutterCommand::OnPenUp() {
  if (m_child || m_complete)
    return;
  if (m_method == QLatin1Char('L') && !m_drawn.IsEmpty())
    CompleteBoundary();
  else if (m_method == QLatin1Char('S'))
    OnChar(kEnterKey);
}

// ---- End

void CCookieCutterCommand::TogglePreSelected() {
  if (!m_preSelected.IsEmpty()) {
    ReleasePreSelected();
    return;
  }
  DrawingDocument* document = GetDocument();
  if (!document)
    return;
  // The list may name objects that are gone: only those still in the layout
  // count, found there, never followed through the list.
  const std::vector<CDrawObject*>& listed = GetMacroProcessor().GetEntityList();
  // Holds addresses for comparison alone; the objects used below come from the document's own
  // array.
  const std::unordered_set<const CDrawObject*> wanted(listed.begin(), listed.end());
  const CLayerTable& layers = document->GetLayerTable();
  for (const std::unique_ptr<CDrawObject>& object : document->GetCurrentObjectArray())
    if (wanted.contains(object.get()) && IsLiveObject(object.get()) && layers.IsDisplayed(object->GetLayer()))
      m_preSelected.Add(object.get());
  if (m_preSelected.IsEmpty()) {
    ShowMessageBox(QStringLiteral("No objects pre-selected"), MB_OK);
    return;
  }
  // Process looks at this highlight, not at the list, to choose its candidates. The objects must
  // therefore stay highlighted until it has run.
  for (CDrawObject* object : m_preSelected)
    object->SetHighlighted(true);
  RedrawObjects(m_preSelected, false);
}

void CCookieCutterCommand::ReleasePreSelected() {
  if (m_preSelected.IsEmpty())
    return;
  // The highlight goes before the redraw, which would otherwise show it again, and the list is
  // emptied last because both calls need it.
  UnhighlightObjects(m_preSelected);
  RedrawObjects(m_preSelected, false);
  m_preSelected.RemoveAll();
}

void CCookieCutterCommand::OnCancel() {
  ReleasePreSelected();
  if (m_child) {
    m_child->OnCancel();
    m_child.reset();
  }
  EraseRubberBand();
  // Set before the images are removed, so that a repaint in between doesn't draw the pieces again.
  // ShowBoundary takes its box from m_drawn, so the pieces are deleted after it.
  m_finishing = true;
  ShowBoundary(false);
  m_drawn.DeleteAll();
  if (m_method == QLatin1Char('S')) {
    UnhighlightObjects(m_picked);
    RedrawObjects(m_picked, false);
  }
  m_picked.RemoveAll();
  CCommand::OnCancel();
}

void CCookieCutterCommand::OnFinish() {
  // Ended before the boundary was closed: the pieces are dropped and nothing is cut.
  if (!m_complete) {
    EraseRubberBand();
    m_finishing = true;
    ShowBoundary(false);
    m_drawn.DeleteAll();
  }
  if (!m_processed && m_complete) {
    // Set before the work starts, so a further call goes straight to the base class and cannot cut
    // twice.
    m_processed = true;
    m_finishing = true;
    EraseRubberBand();
    // A drawn polygon closes from its last point back to its first.
    if (m_method == QLatin1Char('L') && !IsNearInBoth(m_last, m_first))
      AddSegment(m_first);
    // The images go before Process, which may open message boxes, but the pieces themselves remain
    // until afterwards because they are the cutter.
    ShowBoundary(false);
    Process();
    // Comes after Process, which reads the highlight this takes away.
    ReleasePreSelected();
    m_drawn.DeleteAll();
  }
  CCommand::OnFinish();
}

std::unique_ptr<CDrawObject> CCookieCutterCommand::CopyOfBoundaryPiece(const CDrawObject& piece) const {
  std::unique_ptr<CDrawObject> copy = piece.Clone();
  // A drawn boundary takes the current properties; a picked one keeps its own.
  if (m_method != QLatin1Char('S')) {
    const Settings& s = *GetSettingValues();
    copy->SetColor(s.LineColor);
    copy->SetLayer(s.CurrentLayer);
    copy->SetWidth(s.LineWidth);
    copy->SetLineType(s.LineType);
  }
  // A picked piece is highlighted while it is copied, and its copy must not carry that into the
  // drawing or the clipboard.
  copy->SetHighlighted(false);
  return copy;
}

void CCookieCutterCommand::Process() {
  if (m_method == QLatin1Char('V')) {
    ProcessViewport();
    return;
  }
  const CDrawObjectPtrArray boundary = BoundaryObjects();
  CFill cutter;
  for (CDrawObject* piece : boundary)
    cutter.AddBoundaryObject(*piece);
  cutter.AssembleLoops();
  // Written as a negated comparison so that an area that is not a number is refused too. A 0.02 by
  // 0.02 square has 0.0004 and passes; 0.01 by 0.005 has 0.00005 and does not.
  if (!(cutter.Boundary().GetArea() > kMinBoundaryArea)) {
    ShowMessageBox(QStringLiteral("Invalid cutting boundary."), MB_OK | MB_ICONEXCLAMATION);
    UnhighlightAllObjects();
    return;
  }
  DrawingDocument* document = GetDocument();
  if (!document)
    return;
  CookieCutterDivision division;
  {
    const WaitCursor wait;
    CDrawObjectPtrArray candidates;
    // With a pre-selection only highlighted objects are candidates; without one, every live object
    // of the current array is.
    const bool preSelectedOnly = !m_preSelected.IsEmpty();
    for (const std::unique_ptr<CDrawObject>& object : document->GetCurrentObjectArray())
      if (IsLiveObject(object.get()) && (!preSelectedOnly || object->IsHighlighted()))
        candidates.Add(object.get());
    // Only what this command may edit, through the active selection filter, which it then disarms.
    ApplySelectionFilter(candidates, true, false, CommandIds::kKK);
    DivideByCookieCutter(cutter, boundary, candidates, division);
  }
  // Checked before CommitDivision, so a cancelled run changes neither the clipboard nor the
  // drawing.
  if (division.cancelled) {
    ShowMessageBox(QStringLiteral("Cookie Cutter Canceled."), MB_OK);
    return;
  }
  CommitDivision(division, boundary);
}

void CCookieCutterCommand::ProcessViewport() {
  // The pointer was kept since the pick, so the viewport is checked again before use.
  if (!IsLiveObject(m_viewport))
    return;
  if (ShowMessageBox(QStringLiteral("The Viewport's objects will explode in-place, and the Viewport object will be "
                                    "removed.\n\nContinue?"),
                     MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  // The viewport's content, cut in the model by its border mapped there.
  CDrawObjectArray content;
  // Clones, since the division and the later transform work on them while the objects the viewport
  // shows stay as they are.
  for (CDrawObject* object : m_viewport->GetShownObjects())
    if (object && !object->IsErased())
      content.Add(object->Clone());
  // Emptied first so that the border alone forms the cutter. OnFinish deletes the border pieces
  // afterwards.
  m_drawn.DeleteAll();
  m_viewport->BuildBorderObjects(m_drawn, true);
  CFill cutter;
  for (const std::unique_ptr<CDrawObject>& piece : m_drawn)
    cutter.AddBoundaryObject(*piece);
  cutter.AssembleLoops();
  if (!(cutter.Boundary().GetArea() > kMinBoundaryArea)) {
    ShowMessageBox(QStringLiteral("Invalid cutting boundary."), MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  CookieCutterDivision division;
  {
    const WaitCursor wait;
    DivideByCookieCutter(cutter, Borrowed(m_drawn), Borrowed(content), division);
  }
  if (division.cancelled) {
    ShowMessageBox(QStringLiteral("Cookie Cutter Canceled."), MB_OK);
    return;
  }
  // What the viewport showed comes to the paper where it was shown.
  const CFTransform toPaper = m_viewport->GetModelToPaperTransform();
  for (const std::unique_ptr<CDrawObject>& piece : division.inside)
    piece->Transform(toPaper);
  // Removing the viewport and adding the pieces share one transaction, so one undo restores both.
  // The outside pieces are dropped, and neither the clipboard nor the cut or copy choice plays a
  // part.
  DrawingTransaction change = BeginChange(kUndoChange);
  change.Erase(m_viewport);
  change.Add(division.inside);
  change.Commit();
}

// The clipboard comes first and the drawing second, so a failed copy can still leave without any
// change.
void CCookieCutterCommand::CommitDivision(CookieCutterDivision& division, const CDrawObjectPtrArray& boundary) {
  const Settings& s = *GetSettingValues();
  const bool selected = m_method == QLatin1Char('S');
  // Added before the box is measured, so the boundary counts in the extents and goes to the
  // clipboard with the pieces.
  if (s.KeepPasteBoundary)
    for (CDrawObject* piece : boundary)
      division.inside.Add(CopyOfBoundaryPiece(*piece));
  if (!division.inside.IsEmpty()) {
    const CDrawObjectPtrArray inside = Borrowed(division.inside);
    // Starts from the first object, which exists because the list is not empty. Extents
    // (2,3)-(5,4) and (1,6)-(2,8) join to (1,3)-(5,8), whose minimum corner goes with the copy.
    CFRect box = inside[0]->Extents();
    for (CDrawObject* object : inside)
      box = Joined(box, object->Extents());
    const ClipboardCopyResult copied = CopyObjectsToClipboard(*GetDocument(), inside, box.GetMin());
    if (!copied.ok) {
      // Without the clipboard a cut would lose the inside pieces: the drawing stays as it is.
      ShowMessageBox(copied.message.isEmpty() ? QStringLiteral("Error saving file.") : copied.message,
                     MB_OK | MB_ICONEXCLAMATION);
      if (selected) {
        UnhighlightObjects(m_picked);
        RedrawObjects(m_picked, false);
      }
      return;
    }
  }
  if (s.KK_Cut && !division.touched.IsEmpty() && !division.outside.IsEmpty()) {
    // Picked boundary objects are in the drawing already, so only the command's own pieces are
    // added, in the same transaction as the cut.
    if (s.KeepSourceBoundary && !selected)
      for (CDrawObject* piece : boundary)
        division.outside.Add(CopyOfBoundaryPiece(*piece));
    DrawingTransaction change = BeginChange(kUndoChange);
    change.Erase(division.touched);
    change.Add(division.outside);
    change.Commit();
  } else {
    division.outside.DeleteAll();
    // No cut was made, so a kept boundary becomes a change of its own, recorded as an addition.
    if (s.KeepSourceBoundary && !selected && !boundary.IsEmpty()) {
      DrawingTransaction change = BeginChange(kUndoAdd);
      for (CDrawObject* piece : boundary)
        change.Add(CopyOfBoundaryPiece(*piece));
      change.Commit();
    }
  }
  if (!division.inside.IsEmpty())
    ShowPromptMessage(QStringLiteral("[Objects copied to the clipboard - <KP> to paste]"));
  if (selected) {
    UnhighlightObjects(m_picked);
    RedrawObjects(m_picked, false);
  }
  // Posted as the last step, when the clipboard is filled and the drawing change is committed.
  if (s.ExecutePasteCommand && !division.inside.IsEmpty())
    PostCommand(CommandIds::kKP);
}

namespace {

// The row ties the typed name to the id and the class. The same id is handed to PickToggle and
// ApplySelectionFilter above, so these must stay in step.
constexpr CommandRow kCookieCutterCommandsRows[] = {
    {"KK", CommandIds::kKK, RUNTIME_CLASS(CCookieCutterCommand), "Cookie Cutter", "Modify", 6},
};

}  // namespace

COMMAND_FAMILY(CookieCutterCommands, CommandSet::kMain, kCookieCutterCommandsRows)
