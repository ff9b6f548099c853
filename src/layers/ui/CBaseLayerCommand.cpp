// The shared reading of typed layer entries and the display change with its redraw.
#include "layers/ui/CBaseLayerCommand.h"

#include "app/DrawingDocument.h"
#include "commands/CommandHost.h"
#include "commands/CommandView.h"
#include "commands/NameListDialogs.h"
#include "commands/PickListDialogs.h"
#include "config/Settings.h"
#include "entities/CDrawObject.h"
#include "entities/CLayerTable.h"
#include "entities/DrawObjectArray.h"
#include "geometry/CFRect.h"
#include "layers/LayerEntry.h"
#include "commands/CMacroProcessor.h"
#include "util/FormulaTextTests.h"

IMPLEMENT_SERIAL(CBaseLayerCommand, CCommand, 1, ClassCategory::plain);

namespace {
constexpr unsigned kAmpersand = '&';
constexpr unsigned kTabKey = 9;
}  // namespace

// The setting is read once here, so a later change of it does not reach a command that already
// exists.
CBaseLayerCommand::CBaseLayerCommand() : m_listMode(GetSettingValues()->ShortLayerList) {}

QString CBaseLayerCommand::GetListOptionLine() {
  return QStringLiteral(
             "<*<*[RET]=accept  ([Shift+TAB].or  [*].or  [-1])=All  [RClick].for.more.options  "
             "[Tap_Shift_.key]=Set.Search.Box.Focus   [Max]=%1")
      .arg(GetLayerLimit());
}

bool CBaseLayerCommand::IsLayerShown(int layer) const {
  DrawingDocument* document = GetDocument();
  return document && document->IsLayerDisplayed(layer);
}

// The state is set even when redraw is false, because SetLayerDisplayed is called before that flag
// is tested. When it returns false, nothing is painted.
void CBaseLayerCommand::ShowLayer(int layer, bool show, bool redraw) {
  DrawingDocument* document = GetDocument();
  if (!document || !document->SetLayerDisplayed(layer, show) || !redraw)
    return;
  const CFRect area = document->GetLayerExtents(layer);
  if (CommandView* view = GetCommandView(); view && !area.IsEmpty())
    view->RedrawWorldRect(area);
}

void CBaseLayerCommand::ShowLayerList() {
  const CMacroProcessor& macro = GetMacroProcessor();
  if (!macro.IsActive() && !macro.IsListSuppressed())
    ShowListDialog(CommandListDialogs::kLayer);
}

void CBaseLayerCommand::RequestDialogRefresh() {
  if (DrawingDocument* document = GetDocument())
    document->RequestDialogRefresh(true);
}

// Appends to the array without emptying it first. The pointers are borrowed from the document's
// objects, so they must not be deleted through this array.
void CBaseLayerCommand::CollectLayerObjects(int layer, CDrawObjectPtrArray& objects) const {
  DrawingDocument* document = GetDocument();
  if (!document)
    return;
  for (const auto& object : document->GetCurrentObjectArray()) {
    if (IsLiveObject(object.get()) && object->GetLayer() == layer)
      objects.Add(object.get());
  }
}

// Returns false only for Escape. The order of the tests matters: Escape and Enter end the entry
// before its text is read as a layer, and "$" is expanded before the text is classified.
bool CBaseLayerCommand::HandleLayerEntry(const QString& input, bool endFlag) {
  QString text = input;
  const int hasText = BeginTextInput(text);
  Host().ClearPromptMessage();
  if (IsEscapeTyped()) {
    ListDialogs().CloseListDialogs();
    return false;  // the processor cancels the command
  }
  if (IsEnterTyped() || hasText == 0) {
    ListDialogs().CloseListDialogs();
    RequestDialogRefresh();
    EndCommand();
    return true;
  }
  // "=" only closes the lists here; the text then goes on through the steps below like any other
  // entry.
  if (text == QLatin1String("="))
    ListDialogs().CloseListDialogs();
  if (text.startsWith(QLatin1Char('$'))) {
    // The variable's value is a fresh entry (a list, all layers, one layer).
    QString expanded;
    // The comparison stops a variable whose value is its own name from calling this method again
    // without end. Text that cannot be expanded goes on as an ordinary entry.
    if (ExpandStringVariable(text, expanded, GetMacroProcessor()) && expanded != text)
      return HandleLayerEntry(expanded, endFlag);
  }
  std::vector<uint32_t> numbers;
  const LayerEntryKind kind = ClassifyLayerEntry(text, GetLayerLimit(), numbers);
  // Stays -1 unless one layer was read, and the list dialog then refreshes all its rows instead of
  // one.
  int changed = -1;
  if (kind == LayerEntryKind::All) {
    OnAllLayers();
  } else if (kind == LayerEntryKind::List) {
    FeedNumbersAsText(numbers);
  } else if (text.contains(QLatin1String("::"))) {
    // A layer of an external reference while none is edited in place.
    return true;
  } else {
    int layer = -1;
    // A single number found by the classifier replaces the typed text; otherwise the text itself
    // goes to the reader, for example as a layer name.
    const QString single = numbers.size() == 1 ? QString::number(numbers.front()) : text;
    // While a like pick is pending there is no layer to act on yet, so OnSingleLayer is not
    // called.
    if (GetLayerInput(single, layer) && layer >= 0 && !IsLikePickPending()) {
      OnSingleLayer(layer);
      changed = layer;
    }
  }
  // An open layer side menu shows the new state (one row, or all of them).
  if (CNameListDialog* list = ListDialogs().GetListDialog(CommandListDialogs::kLayer))
    list->RefreshLayerItem(changed);
  if (text == QLatin1String("~"))
    ShowLayerList();
  EndTextInput(text, endFlag ? 1 : 0);
  return true;
}

// The keys are turned into text and sent through OnTextInput, so they take the same path as a
// typed entry. The empty string for Tab counts as no text, which HandleLayerEntry treats as Enter.
// False means that the key was not used here.
bool CBaseLayerCommand::OnLayerListChar(unsigned character) {
  if (character == kAmpersand) {
    OnTextInput(QStringLiteral("*"));
    return true;
  }
  if (character == kTabKey) {
    OnTextInput(Host().IsShiftDown() ? QStringLiteral("*") : QString());
    return true;
  }
  return false;
}
