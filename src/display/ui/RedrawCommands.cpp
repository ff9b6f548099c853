// The redraw commands.
#include "display/ui/RedrawCommands.h"

#include "app/DrawingDocument.h"
#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "commands/CommandView.h"
#include "display/ViewWindow.h"
#include "display/ui/ZoomCommands.h"
#include "config/Settings.h"
#include "config/TempSaver.h"
#include "entities/CDrawObject.h"
#include "entities/DrawObjectArray.h"
#include "geometry/CFTransform.h"
#include "platform/RuntimeClass.h"
#include "platform/WaitCursor.h"
#include "util/CommandIds.h"

// Repaints the whole view at once, or the part inside a rectangle picked with two corners. The
// window command draws a rubber rectangle between the picks, then hands the ordered rectangle to
// the virtual RedrawWindow. The text command reuses that picking and overrides only the last
// stage, where it erases and draws the touched objects itself.
IMPLEMENT_SERIAL(CRedrawCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CWindowRedrawCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CTextViewCommand, CWindowRedrawCommand, 1, ClassCategory::plain);

bool CRedrawCommand::Start() {
  if (ViewWindow* view = GetViewWindow(*this))
    view->RedrawAll();
  return true;
}

bool CWindowRedrawCommand::Start() {
  // The viewport editing's area (".WD2") comes with the layouts; it has nothing to redraw yet.
  return GetCommandId() == CommandIds::kDotWD2;
}

QString CWindowRedrawCommand::GetTitle() const {
  return QStringLiteral("Window Redraw");
}

void CWindowRedrawCommand::EraseRubberBand() {
  // Drawing the same rectangle a second time takes it off the screen, so m_first and m_second must
  // still hold the corners it was drawn with.
  if (m_rectDrawn)
    DrawRubberRect(m_first, m_second);
  m_rectDrawn = false;
}

void CWindowRedrawCommand::OnMouseMove(unsigned /*flags*/, const CFPoint& point) {
  if (m_step != 1)
    return;
  // The old rectangle goes before m_second changes; afterwards its corners would be lost and it
  // would stay on the screen.
  EraseRubberBand();
  m_second = point;
  DrawRubberRect(m_first, m_second);
  m_rectDrawn = true;
}

CCommandResult CWindowRedrawCommand::OnPointInput(const CFPoint& point) {
  // Zero marks the first pick. Both corners start there, so the rectangle begins without size and
  // follows the mouse.
  if (NextStep() == 0) {
    m_first = m_second = point;
    DrawRubberRect(m_first, m_second);
    m_rectDrawn = true;
    return {};
  }
  EraseRubberBand();
  m_second = point;
  CFRect rect(m_first.x, m_first.y, m_second.x, m_second.y);
  // The corners may come in any order: picks at (10, 2) and (4, 8) span x 4 to 10 and y 2 to 8.
  rect.NormalizeRect();
  RedrawWindow(rect);
  return CCommandResult(CCommandResult::kDone);
}

void CWindowRedrawCommand::RedrawWindow(const CFRect& rect) {
  if (CommandView* view = GetCommandView())
    view->RedrawWorldRect(rect);
}

QString CTextViewCommand::GetTitle() const {
  return QStringLiteral("Text View Window");
}

void CTextViewCommand::RedrawWindow(const CFRect& rect) {
  CommandView* view = GetCommandView();
  DrawingDocument* document = GetDocument();
  if (!view || !document)
    return;
  const WaitCursor wait;
  // Whatever its layer: text on a hidden layer is drawn only where it shows.
  CDrawObjectPtrArray taken;
  for (const auto& object : document->GetCurrentObjectArray()) {
    if (object->IsErased())
      continue;
    CFRect extents;
    object->GetExtentsXf(extents, GetIdentityMatrix());
    // Touching is enough: an object partly outside the window is taken and redrawn whole. The
    // array holds plain pointers to objects the document owns.
    if (extents.Intersects(rect))
      taken.Add(object.get());
  }
  if (taken.IsEmpty())
    return;
  view->EraseObjects(taken);
  // The saver must read FastText before it is set to 0, and puts the value back when the function
  // returns. The erase above still runs with the user's setting.
  const CTemp::Saver<int> fastText(&GetSettingValues()->FastText);
  GetSettingValues()->FastText = 0;
  view->DrawObjects(taken);
}

// The dotted codes share the classes of the plain ones; CWindowRedrawCommand::Start tells ".WD2"
// from "WD" by the command id.
constexpr CommandRow kRedrawCommandsRows[] = {
    {"RD", CommandIds::kRD, RUNTIME_CLASS(CRedrawCommand), "Redraw", "Zooms"},
    {".RD2", CommandIds::kDotRD2, RUNTIME_CLASS(CRedrawCommand)},
    {"WD", CommandIds::kWD, RUNTIME_CLASS(CWindowRedrawCommand), "Window Redraw", "Zooms"},
    {".WD2", CommandIds::kDotWD2, RUNTIME_CLASS(CWindowRedrawCommand)},
    {"TV", CommandIds::kTV, RUNTIME_CLASS(CTextViewCommand), "Text View", "Text"},
};
COMMAND_FAMILY(RedrawCommands, CommandSet::kMain, kRedrawCommandsRows)
