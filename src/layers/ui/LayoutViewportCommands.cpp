/*
 * Runs the viewport commands: a command takes the processor's current viewport, gathers a point or
 * value where it needs one, and changes the view through ChangeView. ChangeView swaps the viewport
 * for an altered copy, so m_viewport must be read afresh after it and points are clamped before
 * it. Start answers true when the command is finished and false when it waits for input, with
 * m_step telling which input comes next. The model-tab edit instead works through the shared state
 * of GetViewportModelEdit, which it fills on entry and LeaveViewportModelEdit uses to go back.
 */
#include "layers/ui/LayoutViewportCommands.h"

#include "app/CDrawingTabs.h"
#include "app/DrawingDocument.h"
#include "commands/CCommandProcessor.h"
#include "commands/CommandHost.h"
#include "config/Settings.h"
#include "config/Warnings.h"
#include "controls/CMyMessageBox.h"
#include "entities/CLayerTable.h"
#include "layers/CViewport.h"
#include "layers/ViewportEditBatch.h"
#include "layers/ui/ViewportChange.h"
#include "util/CommandIds.h"
#include "util/RegistryValues.h"
#include "util/UtilServices.h"
#include "util/ui/UserMessages.h"

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

// The base named here is the nearest one that itself has DECLARE_SERIAL.
// CLayoutViewportCommandBase and CLayoutViewportZoomStepCommand have none, so their direct
// children name CCommand; the pan-line, angle and edit commands name the serial command they
// derive from.
IMPLEMENT_SERIAL(CLayoutViewportZoomInCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CLayoutViewportZoomOutCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CLayoutViewportZoomAllCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CLayoutViewportZoomPreviousCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CLayoutViewportPanLineCommand, CLayoutViewportZoomWindowCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CLayoutViewportActivateCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CLayoutViewportZoomWindowCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CLayoutViewportPanCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CLayoutViewportZoomCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CLayoutViewportAngleCommand, CLayoutViewportZoomCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CViewportShowBorderCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CViewportLockZoomCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CViewportMapCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CRefreshViewportObjects, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CViewportEditCommand, CRefreshViewportObjects, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CLayoutViewportEditCommand, CCommand, 1, ClassCategory::plain);

namespace {

const QString kPickViewport = QStringLiteral("Pick Viewport> ");
const QString kViewportNotFound = QStringLiteral("Viewport not found, please try again.");
const QString kMisc = QStringLiteral("Misc");
const QString kUseCommandPrompts = QStringLiteral("VPUseCommandPrompts");

QString OnOff(bool on) {
  return on ? QStringLiteral("ON") : QStringLiteral("off");
}

// Off until it is first written: a missing registry value reads as 0, and a value other than 0
// counts as on.
bool UseCommandPrompts() {
  return ReadRegIntDefault(kMisc, kUseCommandPrompts, 0) != 0;
}

void SetUseCommandPrompts(bool on) {
  WriteRegInt(kMisc, kUseCommandPrompts, on ? 1 : 0);
}

// Holds the replaceable question in a function-local static, so it is constructed on first use and
// starts empty. An empty asker means the message box is used.
BatchConsentAsker& ConsentAsker() {
  static BatchConsentAsker asker;
  return asker;
}

ViewportPointRunner& PointRunner() {
  static ViewportPointRunner runner;
  return runner;
}

// The point dialog "Enter Point": use the centre, pick a point, or cancel.
ViewportPointChoice RunPointDialog(bool rotation) {
  QDialog dialog;
  dialog.setWindowTitle(rotation ? QStringLiteral("Enter Point") : QStringLiteral("Enter Center Point"));
  auto* layout = new QVBoxLayout(&dialog);
  auto* prompts = new QCheckBox(QStringLiteral("Use Command Prompts"), &dialog);
  auto* border = new QCheckBox(rotation ? QStringLiteral("Rotate Border") : QStringLiteral("Scale Border"), &dialog);
  // One pointer to member picks the setting that the second check box shows and writes, so the
  // rotation and the scale form share the code below.
  int Settings::*setting = rotation ? &Settings::VPRotateBorder : &Settings::VPScaleBorder;
  // The box gets its state before the signal is connected, so filling it in does not write the
  // setting back. Later toggles write at once, and the new value stays even if the dialog is then
  // cancelled.
  border->setChecked(GetSettingValues()->*setting != 0);
  QObject::connect(border, &QCheckBox::toggled, [setting](bool on) { GetSettingValues()->*setting = on ? 1 : 0; });
  auto* buttons = new QHBoxLayout;
  auto* centre = new QPushButton(QStringLiteral("Use Viewport Center"), &dialog);
  auto* pick = new QPushButton(QStringLiteral("Pick Point"), &dialog);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), &dialog);
  centre->setDefault(true);
  buttons->addWidget(centre);
  buttons->addWidget(pick);
  buttons->addWidget(cancel);
  layout->addWidget(prompts);
  layout->addWidget(border);
  layout->addLayout(buttons);
  // Cancel is the starting answer, so closing the window by its frame or by Escape gives the same
  // result as the Cancel button.
  ViewportPointChoice choice = ViewportPointChoice::kCancel;
  QObject::connect(centre, &QPushButton::clicked, [&] {
    choice = ViewportPointChoice::kUseCenter;
    dialog.accept();
  });
  QObject::connect(pick, &QPushButton::clicked, [&] {
    choice = ViewportPointChoice::kPickPoint;
    dialog.accept();
  });
  // Ticking this box is itself an answer: it turns the command prompts back on and closes the
  // dialog, leaving the user to pick the point at the prompt.
  QObject::connect(prompts, &QCheckBox::clicked, [&] {
    SetUseCommandPrompts(true);
    choice = ViewportPointChoice::kPickPoint;
    dialog.accept();
  });
  QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
  dialog.exec();
  return choice;
}

}  // namespace

// Returns a reference so that callers can both read and flip the flag. It is off at program start
// and is shared by all documents.
bool& ViewportBorderMapFlag() {
  static bool on = false;
  return on;
}


void SetBatchConsentAsker(BatchConsentAsker asker) {
  ConsentAsker() = std::move(asker);
}

// The installed asker decides if there is one; otherwise the user gets a yes/no box showing the
// path.
bool AskBatchConsent(const QString& path) {
  if (ConsentAsker())
    return ConsentAsker()(path);
  return AskYesNo(QStringLiteral("This drawing's viewport runs the edit batch file\n%1\n\nRun it?").arg(path));
}

void SetViewportPointRunner(ViewportPointRunner runner) {
  PointRunner() = std::move(runner);
}

// ---- Base

QString CLayoutViewportCommandBase::GetPrompt() const {
  return {};
}

// Stores the result even when it is null, so a viewport left from an earlier run is not used by
// mistake.
CViewport* CLayoutViewportCommandBase::TakeViewport() {
  m_viewport = CurrentViewport(GetProcessor());
  return m_viewport;
}

// The change works on the viewport handed to it, not on m_viewport. On success m_viewport moves to
// the replacement, so pointers or references taken earlier should not be used afterwards. On
// failure m_viewport stays as it was and the answer is false.
bool CLayoutViewportCommandBase::ChangeView(const std::function<bool(CViewport&)>& change) {
  DrawingDocument* document = GetDocument();
  if (!document || !m_viewport)
    return false;
  CViewport* changed = ChangeViewport(*document, m_viewport, change, GetProcessor());
  if (!changed)
    return false;
  m_viewport = changed;
  return true;
}

// Answers false without a viewport, so callers test TakeViewport first; the || in their conditions
// keeps that order.
bool CLayoutViewportCommandBase::RefusedByZoomLock() {
  if (!m_viewport || !m_viewport->IsZoomLocked())
    return false;
  ShowPromptMessage(QStringLiteral("[Viewport Zoom Lock is : ON]"));
  return true;
}

void CLayoutViewportCommandBase::Redraw() {
  SendCommand(CommandIds::kDotRD2);
}

// Needs m_viewport as it is before the change, so callers clamp first and pass the result into the
// change by value. Without a viewport the point comes back unaltered.
CFPoint CLayoutViewportCommandBase::Clamped(const CFPoint& point) const {
  return m_viewport ? m_viewport->ClampToBorder(point) : point;
}

// ---- .VPZI, .VPZO, .VPZA, .VPZP

bool CLayoutViewportZoomStepCommand::Start() {
  // Both refusals answer true, which ends the command: with no viewport nothing is said, with a
  // locked one the prompt line explains.
  if (!TakeViewport() || RefusedByZoomLock())
    return true;
  // The subclass supplies only Step. The wrapper reports true whatever Step did, so a step counts
  // as a change even if the view ends up the same.
  ChangeView([this](CViewport& viewport) {
    Step(viewport);
    return true;
  });
  Redraw();
  return true;
}

void CLayoutViewportZoomInCommand::Step(CViewport& viewport) {
  viewport.ZoomIn();
}

void CLayoutViewportZoomOutCommand::Step(CViewport& viewport) {
  viewport.ZoomOut();
}

void CLayoutViewportZoomAllCommand::Step(CViewport& viewport) {
  viewport.ZoomAll();
}

void CLayoutViewportZoomPreviousCommand::Step(CViewport& viewport) {
  viewport.ZoomPrevious();
}

// ---- .VPAV

bool CLayoutViewportActivateCommand::Start() {
  DrawingDocument* document = GetDocument();
  if (!TakeViewport() || !document)
    return true;
  // The new state is the opposite of the present border highlight, and ActivateViewport gives back
  // the text for the prompt line.
  const QString status = ActivateViewport(*document, m_viewport, !m_viewport->IsBorderHighlighted());
  ShowPromptMessage(status);
  Redraw();
  return true;
}

// ---- .VPZW, .VPPL

bool CLayoutViewportZoomWindowCommand::Start() {
  if (!TakeViewport() || RefusedByZoomLock())
    return true;
  // A band flag left over from an earlier run would make the first erase draw a band instead of
  // removing one.
  m_bandDrawn = false;
  return false;
}

QString CLayoutViewportZoomWindowCommand::GetTitle() const {
  return IsPanLine() ? QStringLiteral("Viewport Pan Line") : QStringLiteral("Viewport Zoom Window");
}

QString CLayoutViewportZoomWindowCommand::GetPrompt() const {
  const QString typed = GetInputText();
  if (IsPanLine())
    return (m_step == 0 ? QStringLiteral("Enter start point> ") : QStringLiteral("Enter offset point> ")) + typed;
  return (m_step == 0 ? QStringLiteral("Enter first corner> ") : QStringLiteral("Enter next corner> ")) + typed;
}

// Drawing the same band a second time removes it, so this method both shows and erases, and
// m_bandDrawn flips with each call. m_first and m_second must therefore not change while a band is
// on screen.
void CLayoutViewportZoomWindowCommand::DrawBand() {
  if (IsPanLine())
    DrawRubberLine(m_first, m_second);
  else
    DrawRubberRect(m_first, m_second);
  m_bandDrawn = !m_bandDrawn;
}

void CLayoutViewportZoomWindowCommand::EraseRubberBand() {
  if (m_bandDrawn)
    DrawBand();
}

void CLayoutViewportZoomWindowCommand::OnMouseMove(unsigned /*flags*/, const CFPoint& point) {
  if (m_step != 1)
    return;
  // The old band goes before m_second changes, because erasing redraws it from the stored points.
  EraseRubberBand();
  m_second = Clamped(point);
  DrawBand();
}

CCommandResult CLayoutViewportZoomWindowCommand::OnPointInput(const CFPoint& point) {
  if (!m_viewport)
    return CCommandResult(CCommandResult::kDone);
  if (m_step == 0) {
    // Both ends start at the same point, so a band of no size is already on screen and the first
    // mouse move has a matching one to erase.
    m_first = m_second = Clamped(point);
    DrawBand();
    SetStep(1);
    return {};
  }
  EraseRubberBand();
  m_second = Clamped(point);
  // Plain copies go into the change, so it depends on neither the command's members nor its
  // current viewport pointer.
  const CFPoint a = m_first;
  const CFPoint b = m_second;
  const bool panLine = IsPanLine();
  ChangeView([=](CViewport& viewport) {
    if (panLine)
      viewport.PanByPaperLine(a, b);
    else
      viewport.ZoomToPaperWindow(a, b);
    return true;
  });
  Redraw();
  return CCommandResult(CCommandResult::kDone);
}

// ---- .VPPAN

bool CLayoutViewportPanCommand::Start() {
  // True ends the command, either for lack of a viewport or because of the zoom lock; otherwise it
  // waits for one point.
  return !TakeViewport() || RefusedByZoomLock();
}

QString CLayoutViewportPanCommand::GetTitle() const {
  return QStringLiteral("Viewport Pan");
}

QString CLayoutViewportPanCommand::GetPrompt() const {
  return QStringLiteral("Enter new Center point> ") + GetInputText();
}

CCommandResult CLayoutViewportPanCommand::OnPointInput(const CFPoint& point) {
  // Clamped against the viewport as it stands, before ChangeView replaces it.
  const CFPoint p = Clamped(point);
  ChangeView([p](CViewport& viewport) {
    viewport.CenterOnPaperPoint(p);
    return true;
  });
  Redraw();
  return CCommandResult(CCommandResult::kDone);
}

// ---- .VPZM, .VZM

bool CLayoutViewportZoomCommand::IsFromManager() const {
  // One class serves two command ids: .VZM takes its value from the viewport's pending zoom, while
  // .VPZM asks for it.
  return GetCommandId() == CommandIds::kDotVZM;
}

bool CLayoutViewportZoomCommand::Start() {
  if (!TakeViewport())
    return true;
  m_applied = false;
  m_managerPosted = false;
  if (!IsFromManager()) {
    // Enter at the value question keeps the viewport's present zoom.
    const double scale = m_viewport->GetScale();
    // The zoom value is the inverse of the scale: a scale of 0.02 is offered as 50.00 in the
    // prompt. A scale of 0 would divide by zero, so 1 is offered instead.
    m_zoomValue = scale != 0.0 ? 1.0 / scale : 1.0;
    return false;
  }
  // A pending zoom of 0 or less counts as not set and becomes 1.
  m_zoomValue = m_viewport->GetPendingZoom() > 0.0 ? m_viewport->GetPendingZoom() : 1.0;
  // The value is already known, so the command goes straight to the point step; OnPointInput and
  // OnChar do nothing useful at step 0.
  SetStep(1);
  if (m_viewport->GetUseCenter()) {
    ApplyAt(m_viewport->GetBorderRect().CenterPoint());
    return true;
  }
  return false;
}

QString CLayoutViewportZoomCommand::GetTitle() const {
  return QStringLiteral("Zoom Value");
}

QString CLayoutViewportZoomCommand::GetPrompt() const {
  const QString typed = GetInputText();
  if (m_step == 0)
    return QString::asprintf("Enter Zoom Value 1:  (%1.2lf) > ", m_zoomValue) + typed;
  return QStringLiteral("Enter new Center point> ") + typed;
}

QString CLayoutViewportZoomCommand::GetOptionLine() const {
  return QStringLiteral("[RET]=use.Viewport.Center.point   [U]se.command.prompts(%1)   [S]cale.Border(%2)")
      .arg(OnOff(UseCommandPrompts()), OnOff(GetSettingValues()->VPScaleBorder != 0));
}

// Takes the zoom value at step 0 and leaves later text to the base class. Typing 48 stores 48,
// which ApplyAt turns into a scale of 1/48; typing -2 stores 1, since only positive values are
// kept.
bool CLayoutViewportZoomCommand::OnTextInput(const QString& typed) {
  if (m_step != 0)
    return CCommand::OnTextInput(typed);
  QString text = typed;
  // Enter alone keeps the offered value and moves on to the point.
  if (text.trimmed().isEmpty()) {
    SetStep(1);
    UpdatePromptBar(kPromptBar, QString());
    return true;
  }
  double value = m_zoomValue;
  // Input that yields no usable number is consumed, but the step stays at 0, so the value question
  // remains open.
  if (BeginTextInput(text) != 0 && GetNonZeroInput(text, value) == 0) {
    EndTextInput(text, 1);
    return true;
  }
  m_zoomValue = value > 0.0 ? value : 1.0;
  SetStep(1);
  UpdatePromptBar(kPromptBar, QString());
  EndTextInput(text, 1);
  return true;
}

// Switching the prompts on needs nothing more. Switching them off opens the point dialog at once:
// the centre answer applies the command, the pick answer returns true and leaves it waiting for a
// point, and cancel posts the command's cancellation.
bool CLayoutViewportZoomCommand::ToggleCommandPrompts() {
  const bool wasOn = UseCommandPrompts();
  SetUseCommandPrompts(!wasOn);
  if (!wasOn)
    return true;
  const ViewportPointChoice choice = PointRunner() ? PointRunner()(IsAngleCommand()) : RunPointDialog(IsAngleCommand());
  if (choice == ViewportPointChoice::kCancel) {
    PostCancelCommand();
    return false;
  }
  if (choice == ViewportPointChoice::kUseCenter && m_viewport)
    ApplyAt(m_viewport->GetBorderRect().CenterPoint());
  return true;
}

bool CLayoutViewportZoomCommand::OnChar(unsigned character) {
  // Single-key options count only while a point is awaited and nothing has been typed, so letters
  // inside typed text are left alone.
  if (m_step != 1 || !GetInputText().isEmpty() || !m_viewport)
    return false;
  const QChar c = QChar(char16_t(character));
  if (c == u'\r' || c == u'\n' || c == u'\t') {
    ApplyAt(m_viewport->GetBorderRect().CenterPoint());
    return true;
  }
  // The angle command leaves S unhandled, as its option line does not offer it.
  if (!IsAngleCommand() && (c == u's' || c == u'S')) {
    int& scaleBorder = GetSettingValues()->VPScaleBorder;
    scaleBorder = scaleBorder != 0 ? 0 : 1;
    UpdatePromptBar(kOptionBar, GetOptionLine());
    return true;
  }
  if (c == u'u' || c == u'U') {
    ToggleCommandPrompts();
    UpdatePromptBar(kOptionBar, GetOptionLine());
    return true;
  }
  return false;
}

// Reached from a picked point, the Enter key, the dialog's centre button or Start itself.
// m_applied lets only the first call through, so one command makes one change.
void CLayoutViewportZoomCommand::ApplyAt(const CFPoint& point) {
  if (m_applied)
    return;
  m_applied = true;
  const CFPoint p = Clamped(point);
  const double zoom = m_zoomValue > 0.0 ? m_zoomValue : 1.0;
  ChangeView([p, zoom](CViewport& viewport) {
    // The value applies whatever the lock; the lock stays as it was.
    const bool locked = viewport.IsZoomLocked();
    viewport.SetZoomLocked(false);
    // The point was picked in the view at its old scale, so the view is centred on it before the
    // scale changes.
    viewport.CenterOnPaperPoint(p);
    viewport.SetScale(1.0 / zoom);
    viewport.SetZoomLocked(locked);
    return true;
  });
  // Only the typed command redraws here; the manager's command goes on to bring the manager back.
  if (!IsFromManager())
    Redraw();
  PostManagerBack();
  EndCommand();
}

CCommandResult CLayoutViewportZoomCommand::OnPointInput(const CFPoint& point) {
  if (m_step == 0 || !m_viewport)
    return {};
  ApplyAt(point);
  return CCommandResult(CCommandResult::kDone);
}

// ApplyAt, OnFinish and OnCancel all come through here, and the flag keeps the manager from being
// posted twice. The delayed post lets the present command return first.
void CLayoutViewportZoomCommand::PostManagerBack() {
  if (m_managerPosted || !IsFromManager())
    return;
  m_managerPosted = true;
  if (CommandHost* host = GetProcessor() ? &GetProcessor()->GetHost() : nullptr)
    host->PostCommandLater(int(CommandIds::kVQ), 50);
}

void CLayoutViewportZoomCommand::OnFinish() {
  PostManagerBack();
  CLayoutViewportCommandBase::OnFinish();
}

void CLayoutViewportZoomCommand::OnCancel() {
  PostManagerBack();
  CLayoutViewportCommandBase::OnCancel();
}

// ---- .VPA, .VPB

bool CLayoutViewportAngleCommand::Start() {
  if (!TakeViewport())
    return true;
  // Start is not shared with the zoom command, so both one-time flags must be cleared here too.
  m_applied = false;
  m_managerPosted = false;
  m_zoomValue = m_viewport->GetPendingZoom() > 0.0 ? m_viewport->GetPendingZoom() : 1.0;
  // There is no value question: step 1 opens the point input and the option keys inherited from
  // the zoom command.
  SetStep(1);
  if (m_viewport->GetUseCenter()) {
    ApplyAt(m_viewport->GetBorderRect().CenterPoint());
    return true;
  }
  return false;
}

QString CLayoutViewportAngleCommand::GetTitle() const {
  return QStringLiteral("Viewport Rotation Angle");
}

QString CLayoutViewportAngleCommand::GetPrompt() const {
  return QStringLiteral("Enter rotation point> ") + GetInputText();
}

QString CLayoutViewportAngleCommand::GetOptionLine() const {
  return QStringLiteral("[RET]=use.Viewport.Center.point   [U]se.command.prompts(%1)").arg(OnOff(UseCommandPrompts()));
}

void CLayoutViewportAngleCommand::ApplyAt(const CFPoint& point) {
  if (m_applied)
    return;
  m_applied = true;
  const CFPoint p = Clamped(point);
  // Only .VPB also sets the scale; .VPA turns the view and leaves the zoom value unused.
  const bool withZoom = GetCommandId() == CommandIds::kDotVPB;
  const double zoom = m_zoomValue > 0.0 ? m_zoomValue : 1.0;
  // Read before the change, while m_viewport is still the viewport that carries the pending angle.
  const double angle = m_viewport ? m_viewport->GetPendingAngle() : 0.0;
  ChangeView([=](CViewport& viewport) {
    // The scale first: the model point under the rotation point is taken under it.
    if (withZoom)
      viewport.SetScale(1.0 / zoom);
    viewport.SetViewAngleAtPaperPoint(p, angle);
    return true;
  });
  Redraw();
  PostManagerBack();
  EndCommand();
}

// ---- .VPSB, .VPLZ, VB

bool CViewportShowBorderCommand::Start() {
  if (!TakeViewport())
    return true;
  ChangeView([](CViewport& viewport) {
    viewport.ShowBorder(!viewport.IsBorderShown());
    return true;
  });
  // ChangeView has moved m_viewport to the replacement, so the message reports the new state, or
  // the unchanged one if the change failed.
  ShowPromptMessage(QStringLiteral("Viewport Border is : %1").arg(m_viewport->IsBorderShown() ? "ON" : "off"));
  Redraw();
  return true;
}

bool CViewportLockZoomCommand::Start() {
  if (!TakeViewport())
    return true;
  ChangeView([](CViewport& viewport) {
    viewport.SetZoomLocked(!viewport.IsZoomLocked());
    return true;
  });
  ShowPromptMessage(QStringLiteral("Viewport Zoom Lock is : %1").arg(OnOff(m_viewport->IsZoomLocked())));
  return true;
}

// Flips a program-wide flag and needs no viewport, so it sends the redraw itself instead of using
// the viewport base class.
bool CViewportMapCommand::Start() {
  bool& on = ViewportBorderMapFlag();
  on = !on;
  ShowPromptMessage(QStringLiteral("Viewport Border Map is : %1").arg(OnOff(on)));
  SendCommand(CommandIds::kDotRD2);
  return true;
}

// ---- /VPUPDATE, VE

bool CRefreshViewportObjects::Start() {
  // With a current viewport the action runs at once; without one the command stays open and
  // OnPointInput looks for a viewport under the picked point.
  if (TakeViewport()) {
    Act(*m_viewport);
    return true;
  }
  return false;
}

QString CRefreshViewportObjects::GetTitle() const {
  return QStringLiteral("Refresh Viewport Objects");
}

CCommandResult CRefreshViewportObjects::OnPointInput(const CFPoint& point) {
  DrawingDocument* document = GetDocument();
  CViewport* found = document ? FindViewportAt(*document, point) : nullptr;
  // Only one pick is taken: a miss shows the warning and ends the command just as a hit does.
  if (found) {
    m_viewport = found;
    Act(*found);
  } else {
    ShowNotFoundWarning(kViewportNotFound);
  }
  return CCommandResult(CCommandResult::kDone);
}

// Works on the live viewport directly, not through ChangeView, so no copy is made. Subclasses
// override this to reuse the choice of viewport.
void CRefreshViewportObjects::Act(CViewport& viewport) {
  viewport.InvalidateContents();
  Redraw();
}

bool CViewportEditCommand::Start() {
  DrawingDocument* document = GetDocument();
  if (!document)
    return true;
  CDrawingTabs& tabs = document->GetDrawingTabs();
  // The active viewport is an index into the current object array, and a negative value means that
  // no edit is running. The same command thus ends a running edit or begins a new one.
  const int active = tabs.GetActiveViewport();
  const CDrawObjectArray& objects = document->GetCurrentObjectArray();
  if (active >= 0) {
    // The edit ends: the edited viewport is shown inactive again.
    CViewport* edited = active < objects.GetSize() ? AsViewport(objects[active]) : nullptr;
    // An index past the end, or one that is no longer a viewport, has nothing to deactivate, so
    // only the index is reset.
    if (edited)
      ShowPromptMessage(ActivateViewport(*document, edited, false));
    else
      tabs.SetActiveViewport(-1);
    Redraw();
    return true;
  }
  return CRefreshViewportObjects::Start();
}

QString CViewportEditCommand::GetTitle() const {
  return QStringLiteral("Viewport Edit");
}

// The current object is dropped first, so the viewport does not stay current after a cancel.
void CViewportEditCommand::OnCancel() {
  if (GetProcessor())
    GetProcessor()->SetCurrentObject(nullptr);
  CRefreshViewportObjects::OnCancel();
}

void CViewportEditCommand::Act(CViewport& /*viewport*/) {
  DrawingDocument* document = GetDocument();
  if (!document)
    return;
  // Edits reach the model through it: its view stays while they run.
  ChangeView([](CViewport& viewport) {
    // An already locked viewport needs no change; answering false declines it.
    if (viewport.IsZoomLocked())
      return false;
    viewport.SetZoomLocked(true);
    return true;
  });
  GetSettingValues()->ViewportSnap = 1;
  // Uses m_viewport, not the argument, because locking the zoom may just have replaced the
  // viewport that was passed in.
  ShowPromptMessage(ActivateViewport(*document, m_viewport, true));
  Redraw();
}

// ---- .VPED

bool LeaveViewportModelEdit(DrawingDocument& document, CCommandProcessor* processor) {
  ViewportModelEdit& edit = GetViewportModelEdit();
  if (!edit.active)
    return true;
  CDrawingTabs& tabs = document.GetDrawingTabs();
  bool restore = true;
  if (tabs.IsDrawingTab(tabs.GetCurrentIndex())) {
    CMyMessageBox2 box(CMyMessageBox2::kStackedTemplate);
    box.m_caption = QStringLiteral("Edit");
    box.m_message =
        QStringLiteral("You are about to leave Viewport Edit Mode. How would you like the layer states handled?");
    box.m_button1 = QStringLiteral("Keep layer states as is");
    box.m_button2 = QStringLiteral("Restore to previous model state");
    box.m_button3.clear();
    const int answer = box.DoModal();
    // Closing the box without choosing returns before anything is altered, so the edit stays
    // active and callers can give up the action that would have left it.
    if (answer != CMyMessageBox2::kButton1 && answer != CMyMessageBox2::kButton2)
      return false;
    restore = answer == CMyMessageBox2::kButton2;
  }
  // The states kept belong to the drawing the edit began in.
  if (restore && edit.document == &document) {
    tabs.GetLayerTable(0).SetDisplayedBits(edit.savedDisplayed);
    Settings& configuration = *GetSettingValues();
    configuration.CurrentLayer = edit.savedCurrentLayer;
    configuration.HideCurrentLayerAllowed = edit.savedHideCurrentLayerAllowed;
  }
  // Ending the edit lets the next .VPED save fresh states, and clearing the pointer avoids holding
  // on to a document that may be closed. Both happen even when the states were kept or belonged to
  // another document.
  edit.active = false;
  edit.document = nullptr;
  const QString released = QStringLiteral("Editing Viewport - released");
  document.ShowTimedMessage(released, 5000);
  ShowOnPromptLine(released);
  if (processor) {
    processor->SetCurrentObject(nullptr);
    processor->GetHost().PostCommandLater(int(CommandIds::kDotRD2), 0);
  }
  return true;
}

bool CLayoutViewportEditCommand::Start() {
  DrawingDocument* document = GetDocument();
  if (!TakeViewport() || !document)
    return true;
  CViewport& viewport = *m_viewport;
  // The visibility list and the layer are copied out now, because they are needed after the tab
  // switch, when the layout's objects are no longer current.
  const std::vector<bool> shown = viewport.GetLayerVisibility();
  const int layer = viewport.GetLayer();
  ViewportModelEdit& edit = GetViewportModelEdit();
  edit.modelWindow = viewport.GetModelWindow();
  CDrawingTabs& tabs = document->GetDrawingTabs();
  // Table 0 is the drawing tab's, the same one that LeaveViewportModelEdit restores.
  CLayerTable& drawingLayers = tabs.GetLayerTable(0);
  // An in-place edit in progress ends first.
  if (const int active = tabs.GetActiveViewport(); active >= 0) {
    const CDrawObjectArray& objects = document->GetCurrentObjectArray();
    if (CViewport* edited = active < objects.GetSize() ? AsViewport(objects[active]) : nullptr)
      (void)ActivateViewport(*document, edited, false);
    else
      tabs.SetActiveViewport(-1);
  }
  // The model's states from before the first edit, for the way back ("ED").
  if (!edit.active || edit.document != document) {
    // Saved only when no edit is active for this document. Going from one viewport's edit straight
    // to another's keeps the states from before the first, not the layers that the first edit had
    // set.
    drawingLayers.GetDisplayedBits(edit.savedDisplayed);
    edit.savedCurrentLayer = GetSettingValues()->CurrentLayer;
    edit.savedHideCurrentLayerAllowed = GetSettingValues()->HideCurrentLayerAllowed;
    edit.document = document;
    edit.active = true;
  }
  const ViewportEditBatch batch = RunViewportEditBatchFile(viewport, drawingLayers, QDir::tempPath());
  // A path from an earlier edit must not survive, so it is cleared first. The new one is kept if
  // it needs no consent or the user agrees; refusing drops only the batch, and the edit still goes
  // on.
  edit.batchPath.clear();
  if (!batch.path.isEmpty() && (!batch.needsConsent || AskBatchConsent(batch.templatePath)))
    edit.batchPath = batch.path;
  edit.pending = true;
  if (tabs.GetCurrentIndex() != 0)
    document->SwitchDrawingTab(tabs.GetCurrentIndex(), 0);
  m_viewport = nullptr;  // the layout's objects are no longer the current ones
  // Applies the viewport's visibility layer by layer; layers beyond the end of its list keep their
  // present state.
  for (size_t i = 0; i < shown.size(); ++i)
    drawingLayers.SetDisplayed(int(i), shown[i]);
  Settings& configuration = *GetSettingValues();
  configuration.CurrentLayer = layer;
  // When hiding the current layer is not allowed it is turned on here, so the question below comes
  // up only when hiding is allowed.
  if (configuration.HideCurrentLayerAllowed == 0)
    drawingLayers.SetDisplayed(layer, true);
  if (!drawingLayers.IsDisplayed(layer)) {
    CMyMessageBox2 box(CMyMessageBox2::kRowTemplate);
    box.m_caption = QStringLiteral("Edit Viewport");
    box.m_message = QStringLiteral("The Viewport's current layer is hidden.");
    box.m_button1 = QStringLiteral("Keep current layer hidden");
    box.m_button2 = QStringLiteral("Display current layer");
    box.m_button3.clear();
    // Any other answer, closing the box included, leaves the layer hidden.
    if (box.DoModal() == CMyMessageBox2::kButton2)
      drawingLayers.SetDisplayed(layer, true);
  }
  // Posted with a delay, so it runs after this command has returned and the tab and layer changes
  // are in place.
  if (CCommandProcessor* processor = GetProcessor())
    processor->GetHost().PostCommandLater(int(CommandIds::kDotZMVP), 250);
  return true;
}
