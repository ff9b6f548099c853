/*
 * Runs the text table dialog once and turns its result into a drawing change or a paste. Start
 * fills in default table settings, lets a table being reopened replace them, and shows the dialog
 * modally. An accepted result either takes the old table's place in a single transaction or goes
 * through the shared hand-over store to the paste command. Start returns true on every path, so
 * the command does not stay open for input.
 */
#include "components/ui/CBillOfMaterialCommand.h"

#include "app/DrawingDocument.h"
#include "app/DrawingTransaction.h"
#include "commands/CCommandProcessor.h"
#include "commands/CommandHost.h"
#include "commands/CommandRows.h"
#include "commands/PasteHandOver.h"
#include "components/CComponentDefinition.h"
#include "components/CComponentPlace.h"
#include "components/GroupTables.h"
#include "components/TextTables.h"
#include "components/ui/CBOMDlg.h"
#include "config/Settings.h"
#include "config/Palette.h"
#include "entities/DrawObjectArray.h"
#include "platform/RuntimeClass.h"
#include "util/CommandIds.h"
#include "util/ui/UserMessages.h"

IMPLEMENT_SERIAL(CBillOfMaterialCommand, CCommand, 1, ClassCategory::plain);

namespace {

constexpr int kPasteDelay = 250;

// The text table the command is started on: the object the view handed
// over (a double click on a table), else a highlighted one; none when neither.
CComponentPlace* StartedOnTable(CCommandProcessor* processor, const CDrawObjectArray& objects) {
  // The handed-over object is cleared before it is tested, so it is used up even when it turns out
  // to be erased or no text table.
  if (CDrawObject* held = processor ? processor->GetCurrentObject() : nullptr) {
    processor->SetCurrentObject(nullptr);
    if (!held->IsErased() && IsTextTable(*held))
      return static_cast<CComponentPlace*>(held);
  }
  // Runs from the end, so with several highlighted tables the one latest in the array is taken.
  for (qsizetype i = objects.GetSize() - 1; i >= 0; --i) {
    CDrawObject* object = objects.GetAt(i);
    if (object && !object->IsErased() && object->IsHighlighted() && IsTextTable(*object))
      return static_cast<CComponentPlace*>(object);
  }
  return nullptr;
}

}  // namespace

bool CBillOfMaterialCommand::Start() {
  DrawingDocument* document = GetDocument();
  if (!document)
    return true;
  const Settings& configuration = *GetSettingValues();
  const CTextSettings& text = configuration.TextSettingsRecord;
  TextTableData table;
  table.fontName = text.GetFontName();
  table.height = text.CharSize.cy;
  table.lineSpacing = text.LineSpacing;
  table.charSpacing = text.CharSpacing;
  table.textColor = text.ColorIndex;
  table.lineColor = NearestColorIndex(configuration.LineColor);
  table.type = kTextTable;
  CComponentPlace* old = StartedOnTable(GetProcessor(), document->GetObjects());
  // Dropping old after a failed read makes the rest of Start treat this as a new table, so the
  // unreadable one stays in the drawing.
  if (old && !ReadTextTableSettings(*old, table)) {
    ShowMessage(QStringLiteral("The table's stored rows could not be read; a new table is started."));
    old = nullptr;
  }

  CBOMDlg dialog(document->GetObjects(), table, old != nullptr, Host().GetViewWindow());
  // The name test asks the live document through a captured pointer, which is enough because the
  // dialog lives only within this call.
  dialog.SetPlacementTarget([document](const QString& name) { return document->HasComponentDefinition(name); },
                            GetLayerForNewComponents(configuration));
  if (dialog.exec() != QDialog::Accepted)
    return true;
  GroupPlacement& built = dialog.Built();
  // A placement is of no use without its definition, so either one missing ends the command with
  // the drawing unchanged.
  if (!built.placement || !built.definition)
    return true;
  if (old) {
    // In place of the old table, in one undo step.
    built.placement->SetVertex(0, old->GetInsertionPoint());
    built.placement->SetDocument(document);
    old->SetHighlighted(false);
    DrawingTransaction change = BeginChange(kUndoDefinitionChange);
    change.AddDefinition(std::move(built.definition), false);
    change.Erase(old);
    change.Add(std::move(built.placement));
    change.Commit();
    return true;
  }
  PasteHandOver& handOver = GetPasteHandOver();
  // Removes what an earlier hand-over may have left, so the paste gets just this table.
  handOver.Clear();
  handOver.objects.Add(std::move(built.placement));
  if (!handOver.definitions.Add(std::move(built.definition))) {
    // Takes the placement out again, since it would otherwise wait in the store without its
    // definition.
    handOver.Clear();
    ShowMessage(QStringLiteral("The table could not be handed to the placement, so nothing was placed."));
    return true;
  }
  // Posted last, once the store holds both parts, and not run from here, so Start returns first.
  Host().PostCommandLater(int(CommandIds::kDotPASTEMATRIXTT), kPasteDelay);
  return true;
}

// Both names lead to the same id and class, so a change to Start acts on both.
constexpr CommandRow kBillOfMaterialCommandRows[] = {
    {"TT", CommandIds::kTT, RUNTIME_CLASS(CBillOfMaterialCommand), "Text Table", "Text", 10, RowClaim::kTakesOver},
    {"/BOM", CommandIds::kTT, RUNTIME_CLASS(CBillOfMaterialCommand)},
};
COMMAND_FAMILY(BillOfMaterialCommands, CommandSet::kMain, kBillOfMaterialCommandRows)
