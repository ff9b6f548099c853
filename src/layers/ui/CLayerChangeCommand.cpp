// Layer change: the layer-driven selection in front of the property change.
#include "layers/ui/CLayerChangeCommand.h"

#include "commands/CCommandProcessor.h"
#include "commands/PickListDialogs.h"
#include "commands/ObjectPick.h"
#include "entities/CDrawObject.h"
#include "entities/CLayerTable.h"
#include "entities/DrawObjectArrayUtilities.h"
#include "layers/LayerEntry.h"

IMPLEMENT_SERIAL(CLayerChangeCommand, CChangeBaseCommand, 1, ClassCategory::plain);

// The values are reset before a layer argument is taken, because TakeLayers may gather new ones
// and move to step 1. The list opens only if the step is still 0 afterwards.
bool CLayerChangeCommand::Start() {
  ResetValues();
  // A layer row's menu gave the layer: its objects are the selection at once.
  if (CCommandProcessor* processor = GetProcessor()) {
    if (const std::optional<int> layer = processor->TakeLayerArgument())
      TakeLayers(QString::number(*layer));
  }
  if (m_step == 0)
    ShowListDialog(CommandListDialogs::kLayer);
  return false;
}

// Objects can be erased between selection and use, so the stored pointers are filtered each time
// they are needed.
CDrawObjectPtrArray CLayerChangeCommand::LiveObjects() const {
  CDrawObjectPtrArray live;
  for (CDrawObject* object : m_objects) {
    if (IsLiveObject(object))
      live.Add(object);
  }
  return live;
}

// After a match the objects already have their new look, and applying the chosen values as well
// would overwrite it.
void CLayerChangeCommand::OnFinish() {
  if (!m_matched)
    ApplyValues(LiveObjects());
  m_objects.RemoveAll();
  CChangeBaseCommand::OnFinish();
}

void CLayerChangeCommand::OnCancel() {
  // The highlight is removed while m_objects still names the selection; emptying the array first
  // would leave nothing to unhighlight.
  UnhighlightObjects(LiveObjects());
  m_objects.RemoveAll();
  ClearMacroEntityLists();
  CChangeBaseCommand::OnCancel();
}

QString CLayerChangeCommand::GetPrompt() const {
  if (m_step == 0)
    return QStringLiteral("Enter Layer to Change> %1").arg(GetInputText());
  const QString pending = GetPendingPrompt();
  return pending.isEmpty() ? GetOptionPrompt(false) : pending;
}

QString CLayerChangeCommand::GetOptionLine() const {
  return m_step == 0 ? QString() : GetAcceptOptionLine();
}

bool CLayerChangeCommand::OnChar(unsigned character) {
  return m_step == 0 ? false : OnOptionChar(character);
}

// A list replaces the layers kept so far, while a single layer is added to them. If 3 and 4 as a
// list select nothing, typing 7 next searches layers 3, 4 and 7.
void CLayerChangeCommand::TakeLayers(const QString& text) {
  std::vector<uint32_t> numbers;
  bool single = false;
  if (ClassifyLayerEntry(text, GetLayerLimit(), numbers) == LayerEntryKind::List) {
    m_layers.assign(numbers.begin(), numbers.end());
  } else {
    int layer = -1;
    const QString typed = numbers.size() == 1 ? QString::number(numbers.front()) : text;
    if (!GetLayerInput(typed, layer) || IsLikePickPending() || layer < 0)
      return;
    m_layers.push_back(layer);
    single = true;
  }
  CDrawObjectPtrArray objects;
  CollectObjectsOnLayers(objects, m_layers);
  // Filtering comes before the test for an empty selection, so objects that the filter takes out
  // cannot move the command on.
  ApplySelectionFilter(objects, false, false, GetCommandId());
  if (!objects.IsEmpty()) {
    m_objects = objects;
    HighlightObjects(m_objects);
    GatherValues(m_objects);
    SetStep(1);
  } else if (single) {
    // The last entry of m_layers is the layer just typed. A single layer goes on to step 1 even
    // without objects, whereas a list without objects stays at step 0.
    ShowPromptMessage(QStringLiteral("[No objects selected on layer: %1]").arg(m_layers.back()));
    SetStep(1);
  }
}

bool CLayerChangeCommand::OnTextInput(const QString& input) {
  if (m_step != 0)
    return OnOptionText(input, true, false);
  ListDialogs().CloseListDialogs();
  QString text = input;
  const int hasText = BeginTextInput(text);
  if (IsEscapeTyped())
    return false;  // the processor cancels the command
  if (hasText != 0)
    TakeLayers(text);
  EndTextInput(text, 1);
  return true;
}

CCommandResult CLayerChangeCommand::OnPointInput(const CFPoint& point) {
  // The first pick gives every selected object the picked object's look.
  if (m_step == 0 || m_matched || m_objects.IsEmpty())
    return {};
  // A pick that hits nothing changes no state, so the user can pick again.
  CDrawObject* source = PickEditObjectAt(*this, point);
  if (!source)
    return {};
  // The flag blocks a second match and tells OnFinish to skip ApplyValues.
  m_matched = true;
  MatchObjectsTo(source, LiveObjects());
  m_objects.RemoveAll();
  return {};
}
