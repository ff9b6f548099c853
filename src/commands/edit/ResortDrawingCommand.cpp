// The resort of the drawing.
#include "commands/edit/ResortDrawingCommand.h"

#include "app/CDrawingTabs.h"
#include "app/DrawParams.h"
#include "app/DrawingDocument.h"
#include "app/DrawingTransaction.h"
#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "commands/edit/BlotOutCommand.h"
#include "commands/edit/ResortDrawingDialog.h"
#include "components/CComponentDefinition.h"
#include "config/CConfiguration.h"
#include "config/ui/MessageBoxRoutine.h"
#include "drawing/CUndoManager.h"
#include "entities/CDrawObject.h"
#include "entities/CLayerTable.h"
#include "commands/CMacroProcessor.h"
#include "platform/InputPending.h"
#include "platform/MessageBoxService.h"
#include "platform/RuntimeClass.h"
#include "platform/WaitCursor.h"
#include "print/PenTableFile.h"
#include "util/CommandIds.h"
#include "util/ui/UserMessages.h"

#include <algorithm>
#include <unordered_map>

// Carries the resort from the user's settings to the changed drawing. Start turns away calls
// without a document or during viewport editing, then RunDialog takes the settings from the
// dialog, or straight from the configuration under a macro, and turns them into one ResortOptions
// value. That value goes unchanged to Resort for the current tab, to ResortDefinitions, and to
// ResortAllTabs, which calls Resort again in the other tabs. ResortObjects works out the order;
// the methods here carry it out, on clones inside a transaction for a tab and by moving ownership
// for a definition's members.
IMPLEMENT_SERIAL(CResortDrawingCommand, CCommand, 1, ClassCategory::plain);

namespace {

// The && keeps IsOn from being asked about an object that Supports has refused.
bool IsBlotOutObject(const CDrawObject& object) {
  return BlotOutState::Supports(object) && BlotOutState::IsOn(object);
}

}  // namespace

ResortOptions CResortDrawingCommand::OptionsFrom(const CConfiguration& c, int layerMethod) {
  ResortOptions options;
  options.entities = {c.ReSortEntity1, c.ReSortEntity2, c.ReSortEntity3, c.ReSortEntity4,
                      c.ReSortEntity5, c.ReSortEntity6, c.ReSortEntity7, c.ReSortEntity8};
  options.byPrintOrder = c.ReSortByPrintOrder != 0;
  // Print order beats layer order when both settings are on, and 0 tells ResortObjects not to sort
  // by layer. With only layer sorting on, a stored method of 5 becomes 3 and a stored 0 becomes 1.
  options.layerMethod = !options.byPrintOrder && c.ReSortByLayer != 0 ? std::clamp(layerMethod, 1, 3) : 0;
  return options;
}

bool CResortDrawingCommand::LoadPrintOrder(const QString& name, ResortOptions& options) {
  std::vector<PenTableItem> table;
  PenTableSwitches switches;
  int use = 0;
  bool reported = false;
  QString message;
  // A failed read leaves options.printOrder as it was, so the caller must stop on false rather
  // than sort with a list that does not belong to this color map.
  if (!LoadPenTable(name, GetConfiguration()->GetColorMapFolder(), table, switches, use, reported, &message)) {
    ShowMessageBox(message.isEmpty() ? QStringLiteral("Cannot read the color map \"%1\".").arg(name) : message,
                   MB_OK);
    return false;
  }
  options.printOrder.clear();
  for (const PenTableItem& item : table) {
    // Items with a negative print order stay out of the list, so they give ResortObjects no colour
    // pass.
    if (item.PrintOrder >= 0)
      options.printOrder.emplace_back(item.PrintOrder, item.Pen);
  }
  // Stable, so pens that share a print order keep their table order. Items (order 2, pen 1),
  // (order -1, pen 2), (order 1, pen 3) end as (1, 3), (2, 1).
  std::stable_sort(options.printOrder.begin(), options.printOrder.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  return true;
}

bool CResortDrawingCommand::Start() {
  DrawingDocument* document = GetDocument();
  if (!document)
    return true;
  if (document->GetDrawingLoopHost().IsViewportEditActive()) {
    ShowMessageBox(QStringLiteral("Resort Drawing not allowed while in Edit Mode"), MB_OK);
    return true;
  }
  RunDialog();
  return true;
}

// Relies on Start having found a document. Each way out must clear the title text set at the top.
void CResortDrawingCommand::RunDialog() {
  DrawingDocument* document = GetDocument();
  CConfiguration& configuration = *GetConfiguration();
  UpdatePromptBar(kTitleBar, QStringLiteral("Re-Sorting drawing..."));
  int layerMethod = configuration.ReSortLayerMethod;
  bool skip = false;
  CMacroProcessor& macro = GetMacroProcessor();
  QString parameter;
  // A running macro with "!" as its parameter bypasses the dialog; the stored settings then apply
  // as they stand, the layer method included.
  if (macro.IsActive() && macro.GetParam(parameter, 0) && parameter == QLatin1String("!")) {
    macro.GetParam(parameter, 1);
    skip = true;
  }
  if (!skip) {
    CResortDrawingDialog dialog(document->GetDrawingTabs().GetCount() <= 1);
    dialog.LoadSettings(configuration);
    // LoadSettings and OK both leave the layer method out, so it is handed over here and taken
    // back after the dialog is accepted.
    dialog.m_layerMethod = layerMethod;
    dialog.SuspendDigitizer();
    const int answer = dialog.exec();
    // The backwards-redraw boxes write their choice at once, as the user sees it.
    configuration.ReSortBRAllTabs = dialog.m_backwardsRedraw;
    if (answer != QDialog::Accepted) {
      UpdatePromptBar(kTitleBar, QString());
      return;
    }
    dialog.OK(&configuration);
    layerMethod = dialog.m_layerMethod;
  }
  ResortOptions options = OptionsFrom(configuration, layerMethod);
  if (options.byPrintOrder && !LoadPrintOrder(configuration.ReSortColorMapName, options)) {
    UpdatePromptBar(kTitleBar, QString());
    return;
  }
  // Copied to locals before any tab is switched, so the later steps keep to the answers given in
  // the starting tab.
  const bool sortDefinitions = configuration.ReSortDefinitionEntities != 0;
  const bool sortTabs = configuration.ReSortAllTabs != 0;
  const int backwardsRedraw = configuration.ReSortBRAllTabs;
  {
    // The block ends the wait cursor before ResortAllTabs puts its question to the user.
    const WaitCursor wait;
    Resort(options);
    if (sortDefinitions)
      ResortDefinitions(options);
    if (backwardsRedraw == 0 || backwardsRedraw == 1)
      configuration.BackwardRedraw = backwardsRedraw;
  }
  ResortAllTabs(options, sortTabs, backwardsRedraw);
  UpdatePromptBar(kTitleBar, QString());
  SendCommand(CommandIds::kDotRD2);
}

void CResortDrawingCommand::Resort(const ResortOptions& options) {
  DrawingDocument* document = GetDocument();
  CDrawObjectPtrArray objects;
  document->GetEditableObjects(objects, true);
  if (objects.IsEmpty())
    return;
  const CLayerTable& layers = document->GetLayerTable();
  const unsigned id = GetCommandId();
  // In layer mode the blot-outs come back in result.blotOuts, which the loop below does not visit,
  // so those objects are not replaced.
  const ResortResult result = ResortObjects(objects, options, IsBlotOutObject,
                                            [&layers, id](int layer) { return layers.IsLockedFor(layer, id); });
  // Copies appended in the new order replace the objects in one change level.
  DrawingTransaction change = BeginChange(kUndoChange);
  for (CDrawObject* object : result.output.Objects()) {
    std::unique_ptr<CDrawObject> copy = object->Clone();
    copy->SetHighlighted(false);
    object->SetHighlighted(false);
    change.Modify(object, std::move(copy));
  }
  change.Commit();
}

// The order is worked out on raw pointers and the owning pointers are moved afterwards, so members
// are not cloned and no transaction is opened; the modified flag alone marks the change. Layer
// locks play no part, as the predicate answers false for each layer.
void CResortDrawingCommand::ResortDefinitions(const ResortOptions& options) {
  DrawingDocument* document = GetDocument();
  bool changed = false;
  for (const auto& definition : document->GetDefinitions()) {
    CDrawObjectArray& members = definition->Members();
    if (members.GetSize() < 2)
      continue;
    CDrawObjectPtrArray source;
    for (const auto& member : members)
      source.Add(member.get());
    const ResortResult result = ResortObjects(source, options, IsBlotOutObject, [](int) { return false; });
    CDrawObjectPtrArray order;
    for (CDrawObject* object : result.blotOuts.Objects())
      order.Add(object);
    for (CDrawObject* object : result.output.Objects())
      order.Add(object);
    if (order.GetSize() != members.GetSize())
      continue;  // never drop a member
    // The array is emptied into a map keyed by address and refilled in the new order. Each pointer
    // may occur in order just once: a second at() would find an owner already moved from and add a
    // null member. The taken flags in ResortObjects ensure this.
    std::unordered_map<CDrawObject*, std::unique_ptr<CDrawObject>> owned;
    while (members.GetSize() > 0) {
      std::unique_ptr<CDrawObject> member = members.Detach(members.GetSize() - 1);
      CDrawObject* key = member.get();
      owned.emplace(key, std::move(member));
    }
    for (CDrawObject* object : order.Objects())
      members.Add(std::move(owned.at(object)));
    changed = true;
  }
  if (changed)
    document->SetModifiedFlag(true);
}

void CResortDrawingCommand::ResortAllTabs(const ResortOptions& options, bool sortTabs, int backwardsRedraw) {
  DrawingDocument* document = GetDocument();
  // With sortTabs off, a choice of 0 or 1 still visits the tabs just to set that value, while a
  // choice of 2 leaves nothing to do.
  const bool setRedraw = backwardsRedraw == 0 || backwardsRedraw == 1;
  if (!sortTabs && !setRedraw)
    return;
  CDrawingTabs& tabs = document->GetDrawingTabs();
  if (tabs.GetCount() <= 1)
    return;
  if (!AskYesNo(QStringLiteral("Are you sure you want to sort All tabs?\n\nHint: ESC will abort when resorting")))
    return;
  const int start = tabs.GetCurrentIndex();
  const InputPendingWatch watch;
  for (int index = 0; index < tabs.GetCount(); ++index) {
    if (index == start)
      continue;
    // The tab to leave is read afresh each time. With three tabs and start 1 the switches are 1 to
    // 0, 0 to 2 and, after the loop, 2 to 1.
    document->SwitchDrawingTab(tabs.GetCurrentIndex(), index);
    {
      const WaitCursor wait;
      // The options were read in the starting tab: every tab sorts alike.
      if (sortTabs)
        Resort(options);
      if (setRedraw)
        GetConfiguration()->BackwardRedraw = backwardsRedraw;
    }
    const std::optional<PendingKeyPress> key = InputPending::Instance().PeekKey();
    // Escape is looked for between tabs, so a tab once begun is finished. Clear drops the key
    // press, or the next pass would meet it again when the user chooses to go on. Tabs sorted
    // before an abort stay sorted.
    if (key && key->key == Qt::Key_Escape) {
      InputPending::Instance().Clear();
      if (AskYesNo(QStringLiteral("Abort sort, are you sure?")))
        break;
    }
  }
  if (tabs.GetCurrentIndex() != start)
    document->SwitchDrawingTab(tabs.GetCurrentIndex(), start);
}

namespace {

constexpr CommandRow kResortDrawingCommandRows[] = {
    {"RS", CommandIds::kRS, RUNTIME_CLASS(CResortDrawingCommand), "Resort Drawing", "Utility", 0},
};

}  // namespace

COMMAND_FAMILY(ResortDrawingCommand, CommandSet::kMain, kResortDrawingCommandRows)
