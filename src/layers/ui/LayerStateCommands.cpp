// The layer state commands. The document keeps the rules that keep a drawing
// usable (the current layer stays displayed, unlocked and unprotected); these
// commands decide which value each entry sets.
#include "layers/ui/LayerStateCommands.h"

#include "app/DrawingDocument.h"
#include "commands/CommandHost.h"
#include "commands/CommandView.h"
#include "commands/PickListDialogs.h"
#include "config/Settings.h"
#include "config/Warnings.h"
#include "config/ui/MessageBoxRoutine.h"
#include "entities/CDrawObject.h"
#include "entities/CLayerTable.h"
#include "entities/DrawObjectArray.h"
#include "geometry/CFRect.h"
#include "platform/MessageBoxService.h"
#include "util/CommandIds.h"
#include "util/NumberText.h"

IMPLEMENT_SERIAL(CLayerShowHideCommand, CBaseLayerCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CLayerDisplayCommand, CLayerShowHideCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CLayerHideCommand, CLayerShowHideCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CLayerProtectLockCommand, CBaseLayerCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CLayerProtectCommand, CLayerProtectLockCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CLayerLockCommand, CLayerProtectLockCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CLayerCurrentCommand, CBaseLayerCommand, 1, ClassCategory::plain);

// ---- Display and hide

bool CLayerShowHideCommand::Start() {
  m_firstEntry = true;
  ShowLayerList();
  return false;
}

void CLayerShowHideCommand::OnCancel() {
  Host().ClearPromptMessage();
  CBaseLayerCommand::OnCancel();
}

void CLayerShowHideCommand::OnSingleLayer(int layer) {
  const bool shown = IsLayerShown(layer);
  // Typed from the keyboard, every entry after the first toggles its layer.
  const bool value = (!m_firstEntry && !IsMacroStarted()) ? !shown : ShowsLayers();
  if (m_firstEntry && shown == ShowsLayers()) {
    m_firstEntry = false;
    // A hidden layer named to hide shows its objects once, and stays hidden.
    if (!ShowsLayers()) {
      CDrawObjectPtrArray objects;
      CollectLayerObjects(layer, objects);
      if (CommandView* view = GetCommandView(); view && !objects.IsEmpty())
        view->DrawObjects(objects);
    }
    return;
  }
  m_firstEntry = false;
  ShowLayer(layer, value, GetSettingValues()->UpdateLayer != 0);
}

void CLayerShowHideCommand::OnAllLayers() {
  if (DrawingDocument* document = GetDocument())
    document->SetAllLayersDisplayed(ShowsLayers());
  RequestDialogRefresh();
  // The view shows the change now, as the layer manager's redraw does: the
  // redraw command sent below is refused while this command runs.
  if (CommandView* view = GetCommandView()) {
    CFRect visible;
    if (view->GetVisibleWorldRect(visible))
      view->RedrawWorldRect(visible);
  }
  SendCommand(CommandIds::kDotRD2);
  m_firstEntry = false;
}

QString CLayerDisplayCommand::GetPrompt() const {
  return QStringLiteral("Enter Layer(s) to display > %1").arg(GetInputText());
}

QString CLayerHideCommand::GetPrompt() const {
  return QStringLiteral("Enter Layer(s) to hide > %1").arg(GetInputText());
}

// ---- Protect and lock

bool CLayerProtectLockCommand::Start() {
  m_firstEntry = true;
  m_allOn = false;
  ShowLayerList();
  return false;
}

void CLayerProtectLockCommand::OnCancel() {
  Host().ClearPromptMessage();
  CBaseLayerCommand::OnCancel();
}

QString CLayerProtectCommand::GetPrompt() const {
  return QStringLiteral("Enter Layer(s) to Protect (-1=All) > %1").arg(GetInputText());
}

void CLayerProtectCommand::OnSingleLayer(int layer) {
  DrawingDocument* document = GetDocument();
  if (!document)
    return;
  const bool isProtected = document->IsLayerProtected(layer);
  if (m_firstEntry && isProtected) {
    m_firstEntry = false;
    return;
  }
  m_firstEntry = false;
  if (document->IsLayerLocked(layer)) {
    ShowWarning(QStringLiteral("A Locked Layer cannot be protected. It must be Unlocked first."),
                &GetSettingValues()->WarningUnlockLayer);
    return;
  }
  document->SetLayerProtected(layer, !isProtected);
  document->SetLayerLocked(layer, false);
}

void CLayerProtectCommand::OnAllLayers() {
  m_allOn = !m_allOn;
  if (DrawingDocument* document = GetDocument())
    document->SetAllLayersProtected(m_allOn);
  RequestDialogRefresh();
}

QString CLayerLockCommand::GetPrompt() const {
  return QStringLiteral("Enter Layer(s) to Lock (-1=All) > %1").arg(GetInputText());
}

void CLayerLockCommand::OnSingleLayer(int layer) {
  DrawingDocument* document = GetDocument();
  if (!document)
    return;
  const bool wasLocked = document->IsLayerLocked(layer);
  if (m_firstEntry && wasLocked) {
    m_firstEntry = false;
    return;
  }
  m_firstEntry = false;
  // The document refuses to lock the current layer; the user is told.
  if (!document->SetLayerLocked(layer, !wasLocked))
    ShowMessageBox(DrawingDocument::CurrentLayerLockRefusal(), MB_OK);
  document->SetLayerProtected(layer, false);
  if (wasLocked)
    ShowWarning(QStringLiteral("Layer %1 has been un-locked").arg(layer),
                &GetSettingValues()->WarningUnlockLayer);
}

void CLayerLockCommand::OnAllLayers() {
  m_allOn = !m_allOn;
  if (DrawingDocument* document = GetDocument())
    document->SetAllLayersLocked(m_allOn);
  RequestDialogRefresh();
}

// ---- Current layer

bool CLayerCurrentCommand::Start() {
  ShowLayerList();
  return false;
}

void CLayerCurrentCommand::OnFinish() {
  SetInputText(QString(), true);
  CBaseLayerCommand::OnFinish();
}

QString CLayerCurrentCommand::GetPrompt() const {
  return QStringLiteral("Enter Current Layer ( %1 ) > %2")
      .arg(GetSettingValues()->CurrentLayer)
      .arg(GetInputText());
}

QString CLayerCurrentCommand::GetOptionLine() const {
  return QStringLiteral("<*<*[RET]=accept  [RClick].for.more.options  [Max]=%1").arg(GetLayerLimit());
}

namespace {

// A layer beyond the limit may raise the limit to the next step above it.
void OfferLayerLimitFor(int layer) {
  const int raised = (layer / kLayerLimitStep + 1) * kLayerLimitStep;
  if (layer < GetLayerLimit() || raised > kMaxLayerLimit)
    return;
  const QString question =
      QStringLiteral("Layer %1 is out of range.\n\nWould you like to increase the maximum layers to: %2 ?")
          .arg(layer)
          .arg(raised);
  if (ShowMessageBox(question, MB_YESNO) == IDYES)
    SetLayerLimit(raised);
}

}  // namespace

bool CLayerCurrentCommand::OnTextInput(const QString& input) {
  ListDialogs().CloseListDialogs();
  QString text = input;
  const int hasText = BeginTextInput(text);
  if (IsEscapeTyped())
    return false;  // the processor cancels the command
  DrawingDocument* document = GetDocument();
  Settings& settings = *GetSettingValues();
  int layer = settings.CurrentLayer;
  const QString entry = hasText == 0 ? QString() : text;
  // A number past the limit may raise it before the reader checks the range.
  if (document && IsDigits(entry.trimmed()) && document->GetLayerTable().FindLayer(entry.trimmed()) == -1) {
    bool isNumber = false;
    const int typed = ParseCInteger(entry.trimmed(), &isNumber);
    if (isNumber)
      OfferLayerLimitFor(typed);
  }
  const bool taken = GetLayerInput(entry, layer) != 0;
  bool isNumber = false;
  if (taken && layer < 0 && ParseCInteger(entry.trimmed(), &isNumber) < 0 && isNumber)
    RefuseLayerOutOfRange(entry);  // "-1" means every layer elsewhere; none can be current
  if (document && taken && !IsLikePickPending() && layer >= 0) {
    if (CLayerTable::IsValidLayer(layer)) {
      if (document->CanBeCurrent(layer)) {
        const bool hidden = !document->IsLayerDisplayed(layer);
        document->SetCurrentLayer(layer);  // shows a hidden layer
        if (hidden && settings.UpdateLayer != 0) {
          const CFRect area = document->GetLayerExtents(layer);
          if (CommandView* view = GetCommandView(); view && !area.IsEmpty())
            view->RedrawWorldRect(area);
        }
      } else {
        ShowWarning(QStringLiteral("Layer %1 is locked and cannot be made current").arg(layer),
                    &GetSettingValues()->WarningLockLayerMakeCurrentAttempt);
      }
      RequestDialogRefresh();
    }
  }
  if (text == QLatin1String("~"))
    ShowLayerList();
  EndAfterInput(text, 1);
  return true;
}
