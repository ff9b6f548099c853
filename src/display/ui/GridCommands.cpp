// The grid origin and size, cursor colour and cursor size commands.
#include "display/ui/GridCommands.h"

#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "commands/CommandView.h"
#include "commands/PickListDialogs.h"
#include "config/CConfiguration.h"
#include "config/LengthUnits.h"
#include "config/Palette.h"
#include "display/ViewWindow.h"
#include "display/ui/CoordinateDisplayCommand.h"
#include "platform/RuntimeClass.h"
#include "util/CommandIds.h"

// Lets the user set the grid's origin and size and the cursor's colour and size, and registers
// these commands. Each one reads a point or typed text, writes the shared CConfiguration and then
// has the view repaint the grid or drop the crosshair. The origin command suspends snapping while
// it runs, and the size command asks for X and then Y before it stores either.
IMPLEMENT_SERIAL(CGridOriginCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CGridSizeCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CCursorColorCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CCursorSizeCommand, CCommand, 1, ClassCategory::plain);

namespace {

// The view paints the grid with the drawing: a repaint shows the new grid
// and leaves nothing of the old one.
void RedrawGrid(const CCommand& command) {
  // A hidden grid has nothing to repaint.
  if (!GetConfiguration()->GridDisplay)
    return;
  if (auto* view = dynamic_cast<ViewWindow*>(command.GetCommandView()))
    view->RedrawAll();
}

// The crosshair is drawn again in its new colour or size at the next move.
void HideCrosshair(const CCommand& command) {
  if (CommandView* view = command.GetCommandView())
    view->HideCursorMarks();
}

}  // namespace

// ---- GO

CGridOriginCommand::~CGridOriginCommand() {
  // Restores the user's snapping however the command ends, but only if Start has saved it.
  if (m_started)
    SetSnapToGrid(*GetConfiguration(), m_snapToGrid);
}

bool CGridOriginCommand::Start() {
  // The origin is picked where the user points, not on the old grid.
  CConfiguration& c = *GetConfiguration();
  // Must be read before snapping is switched off below, or the destructor would restore 0.
  m_snapToGrid = c.SnapToGrid;
  m_started = true;
  SetSnapToGrid(c, 0);
  return false;
}

QString CGridOriginCommand::GetPrompt() const {
  return QStringLiteral("Enter Grid Origin point> ") + GetInputText();
}

QString CGridOriginCommand::GetOptionLine() const {
  const CConfiguration& c = *GetConfiguration();
  return QString::asprintf("Currently: [%1.7lf, %1.7lf]", c.GridOriginX, c.GridOriginY);
}

CCommandResult CGridOriginCommand::OnPointInput(const CFPoint& point) {
  m_origin = point;
  CConfiguration& c = *GetConfiguration();
  c.GridOriginX = point.x;
  c.GridOriginY = point.y;
  c.SetModifiedFlag(c.MarkModifiedOnChange);
  RedrawGrid(*this);
  return CCommandResult(CCommandResult::kDone);
}

// ---- GS

CGridSizeCommand::CGridSizeCommand() {
  // Works on copies, so the grid itself stays unchanged until both sizes are accepted.
  const CConfiguration& c = *GetConfiguration();
  m_x = c.GridSizeX;
  m_y = c.GridSizeY;
  SetDistancePickAllowed(true);
}

QString CGridSizeCommand::GetPrompt() const {
  const bool first = m_step == 0;
  return QStringLiteral("Enter %1 Grid size (%2) > %3")
      .arg(first ? QStringLiteral("X") : QStringLiteral("Y"), DistanceToText(first ? m_x : m_y, true),
           GetInputText());
}

// Step 0 reads X, step 1 reads Y. Enter keeps the size shown in the prompt.
bool CGridSizeCommand::OnTextInput(const QString& typed) {
  QString text = typed;
  const int state = BeginTextInput(text);
  if (IsEscapeTyped())
    return false;
  if (m_step == 0) {
    double value = m_x;
    if (state != 0 && GetDistanceInput(text, value) != 0) {
      // X is copied to Y as the new default: typing 5 and then pressing Enter gives a square grid
      // of 5 by 5.
      if (value > 0.0)
        m_x = m_y = value;
      else
        RefuseNotPositive(text);
    }
    // The letter D is no size, so the command stays at the X step.
    const bool pick = text.compare(QLatin1String("D"), Qt::CaseInsensitive) == 0;
    if (!pick && m_x > 0.0 && (state == 0 || value > 0.0))
      SetStep(1);
    UpdatePromptBar(kPromptBar, QString());
    EndTextInput(text, 1);
    return true;
  }
  double value = m_y;
  // Enter skips this check and keeps Y. Written as "not greater than zero", the test would also
  // turn away a value that is not a number.
  if (state != 0 && (GetDistanceInput(text, value) == 0 || !(value > 0.0))) {
    if (value <= 0.0)
      RefuseNotPositive(text);
    EndTextInput(text, 1);
    return true;  // asks for y again
  }
  m_y = value;
  // Both sizes are stored together, so Escape at the Y prompt leaves the old grid whole.
  GetConfiguration()->SetGridSize(m_x, m_y);
  RedrawGrid(*this);
  SetStep(2);
  EndCommand();
  EndTextInput(text, 1);
  return true;
}

// ---- CK

bool CCursorColorCommand::Start() {
  // The list is only a help; a number can also be typed, and both ways end in OnTextInput.
  ShowListDialog(CommandListDialogs::kColor);
  return false;
}

QString CCursorColorCommand::GetPrompt() const {
  const CConfiguration& c = *GetConfiguration();
  return QStringLiteral("Enter Cursor Color ( %1 ) > %2")
      .arg(c.FindColorIndex(c.CursorColor))
      .arg(GetInputText());
}

bool CCursorColorCommand::OnTextInput(const QString& typed) {
  // The text "~" must not close the colour list.
  if (typed != QLatin1String("~"))
    ListDialogs().CloseListDialogs();
  QString text = typed;
  BeginTextInput(text);
  if (CancelIfEscape(IsEscapeTyped()))
    return true;
  CConfiguration& c = *GetConfiguration();
  int number = c.FindColorIndex(c.CursorColor);
  if (GetColorInput(text, number) != 0) {
    // The crosshair is taken down before the colour changes, while it still matches what was
    // drawn.
    HideCrosshair(*this);
    SetCursorColor(c, ColorIndexToRGB(number));
  }
  // Ends the command whether or not a colour was read; an unread one leaves the old colour.
  EndAfterInput(text, 1);
  return true;
}

// ---- CU

QString CCursorSizeCommand::GetPrompt() const {
  return QStringLiteral("Enter Cursor Size ( %1 ) > %2")
      .arg(GetConfiguration()->CursorSize)
      .arg(GetInputText());
}

bool CCursorSizeCommand::OnTextInput(const QString& typed) {
  QString text = typed;
  BeginTextInput(text);
  if (IsEscapeTyped())
    return false;
  int size = GetConfiguration()->CursorSize;
  if (GetIntInput(text, size, 11) != 0) {
    HideCrosshair(*this);
    SetCursorSize(*GetConfiguration(), size);
  }
  EndAfterInput(text, 1);
  return true;
}

// DC is registered here too, although its class is declared in a header of its own.
constexpr CommandRow kGridCommandsRows[] = {
    {"GS", CommandIds::kGS, RUNTIME_CLASS(CGridSizeCommand), "Grid Size", "Grid"},
    {"GO", CommandIds::kGO, RUNTIME_CLASS(CGridOriginCommand), "Grid Origin", "Grid"},
    {"CU", CommandIds::kCU, RUNTIME_CLASS(CCursorSizeCommand), "Cursor Size", "Screen Display"},
    {"CK", CommandIds::kCK, RUNTIME_CLASS(CCursorColorCommand), "Cursor Color", "Screen Display"},
    {"DC", CommandIds::kDC, RUNTIME_CLASS(CDisplayCoordsCommand), "Coordinates Display", "Display"},
};
COMMAND_FAMILY(GridCommands, CommandSet::kMain, kGridCommandsRows)
