// Layer erase: the objects stay in their layout marked erased at the new
// undo level, so one Undo brings every one of them back.
#include "layers/ui/CLayerEraseCommand.h"

#include "app/DrawingDocument.h"
#include "commands/PickListDialogs.h"
#include "commands/TabledLabelErase.h"
#include "config/Settings.h"
#include "entities/CDrawObject.h"
#include "entities/CLayerTable.h"
#include "entities/DrawObjectArrayUtilities.h"
#include "layers/LayerEntry.h"
#include "commands/CMacroProcessor.h"
#include "util/FormulaTextTests.h"

// Turns a typed layer entry into one erase of the objects on those layers. Start shows the layer
// list; OnTextInput resolves the text to layer numbers, keeps them in m_layers, gathers the
// matching objects in m_objects and ends the command. OnFinish then does the erasing, unless the
// command was cancelled. EraseLayer runs the same gather and erase steps for one layer without
// typed input.
IMPLEMENT_SERIAL(CLayerEraseCommand, CBaseLayerCommand, 1, ClassCategory::plain);

bool CLayerEraseCommand::Start() {
  ShowLayerList();
  return false;
}

QString CLayerEraseCommand::GetPrompt() const {
  return QStringLiteral("Enter Layer(s) to Erase > %1").arg(GetInputText());
}

void CLayerEraseCommand::CollectTypedLayers() {
  // Emptied first, so gathering again never lists an object twice.
  m_objects.RemoveAll();
  CollectObjectsOnLayers(m_objects, m_layers);
  ApplySelectionFilter(m_objects, false, false, GetCommandId());
}

void CLayerEraseCommand::EraseCollected() {
  if (m_objects.IsEmpty())
    return;
  EraseReportingTabledLabels(*this, m_objects.Objects());
  m_objects.RemoveAll();
}

void CLayerEraseCommand::EraseLayer(int layer) {
  m_layers = {layer};
  CollectTypedLayers();
  EraseCollected();
}

void CLayerEraseCommand::OnFinish() {
  if (!IsCancelled())
    EraseCollected();
  CBaseLayerCommand::OnFinish();
}

bool CLayerEraseCommand::OnTextInput(const QString& input) {
  if (m_step != 0 || IsEnded())
    return true;
  ListDialogs().CloseListDialogs();
  QString text = input;
  const int hasText = BeginTextInput(text);
  if (IsEscapeTyped())
    return false;  // the processor cancels the command: nothing is erased
  // An entry that starts with $ is expanded and handled as if the result had been typed. The
  // comparison with the old text stops a variable that expands to itself from recursing forever.
  if (text.startsWith(QLatin1Char('$'))) {
    QString expanded;
    if (ExpandStringVariable(text, expanded, GetMacroProcessor()) && expanded != text)
      return OnTextInput(expanded);
  }
  std::vector<uint32_t> numbers;
  const LayerEntryKind kind = ClassifyLayerEntry(hasText == 0 ? QString() : text, GetLayerLimit(), numbers);
  if (kind == LayerEntryKind::List) {
    m_layers.assign(numbers.begin(), numbers.end());
    CollectTypedLayers();
    EndCommand();
  } else if (kind != LayerEntryKind::All) {
    // "-1" and "*" name no layer here: every layer's objects are never erased by one word.
    int layer = GetSettingValues()->CurrentLayer;
    DrawingDocument* document = GetDocument();
    // A single parsed number replaces the raw text. An empty entry goes on as an empty string,
    // with layer preset to the current layer.
    const QString single = numbers.size() == 1 ? QString::number(numbers.front()) : text;
    if (GetLayerInput(hasText == 0 ? QString() : single, layer) && !IsLikePickPending() && layer >= 0 &&
        document && !document->IsLayerLocked(layer)) {
      m_layers.push_back(layer);
      CollectTypedLayers();
      EndCommand();
    }
  }
  EndTextInput(text, 1);
  return true;
}
