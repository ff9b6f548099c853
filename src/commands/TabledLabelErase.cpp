/*
 * Reads table tags off labels about to be erased, queues them for the table edit and then erases
 * the objects. EraseReportingTabledLabels sets the order: the tags are collected and handed to the
 * command processor while the objects are still in the drawing, and the erase follows as one
 * transaction. The edit itself is only posted here. The confirm functions stand apart: they ask,
 * and for a selection also filter it, but they erase nothing, so their answer has to be taken
 * before the erase is called.
 */
#include "commands/TabledLabelErase.h"

#include "app/DrawingDocument.h"
#include "app/DrawingTransaction.h"
#include "commands/CCommand.h"
#include "commands/CCommandProcessor.h"
#include "commands/CommandHost.h"
#include "components/GroupTables.h"
#include "config/Settings.h"
#include "config/ui/MessageBoxRoutine.h"
#include "drawing/CUndoManager.h"
#include "entities/CDrawObject.h"
#include "entities/DrawObjectArray.h"
#include "platform/MessageBoxService.h"
#include "util/CommandIds.h"
#include "util/EntityTypeCodes.h"

#include <algorithm>

namespace {

const QString kTableRowName = QStringLiteral("BEARING_LABEL");

void Append(QString& tags, const QString& tag) {
  if (!tags.isEmpty())
    tags += QLatin1Char(',');
  tags += tag;
}

// The search runs from the end of the array, so the last match counts as the newest. Erased
// objects can still be in the array and are passed over.
CDrawObject* NewestTable(const CDrawObjectArray& objects, int kind) {
  for (qsizetype i = objects.GetSize() - 1; i >= 0; --i) {
    CDrawObject* object = objects.GetAt(i);
    int found = 0;
    if (object && !object->IsErased() && IsGroupTableName(*object, found) && found == kind)
      return object;
  }
  return nullptr;
}

const CDrawObject* FirstOfType(std::span<CDrawObject* const> objects, int type) {
  const auto found = std::find_if(objects.begin(), objects.end(), [type](const CDrawObject* object) {
    return object != nullptr && object->GetTypeCode() == type;
  });
  return found == objects.end() ? nullptr : *found;
}

// Only an explicit No refuses; any other result of the box lets the erase go on.
bool AskErase(const char* what) {
  const QString text = QStringLiteral("!!! Warning !!!\n\nYou are about to erase %1.\n\nYes = Erase it.\nNo = Do not "
                                      "erase it.")
                           .arg(QLatin1String(what));
  return ShowMessageBox(text, MB_YESNO) != IDNO;
}

}  // namespace

TabledLabelTags CollectTabledLabelTags(std::span<CDrawObject* const> objects) {
  TabledLabelTags tags;
  for (const CDrawObject* object : objects) {
    if (object == nullptr)
      continue;
    // A row is "LINE=L3,..." or "CURVE=C2,...": its first field names kind and tag.
    const QString row = object->GetXDataString(kTableRowName, 0);
    // For "CURVE=C2,..." the first field is "CURVE=C2", which splits into the key "CURVE" and the
    // tag "C2". An object without such a row, or a field without "=", gives an empty tag and is
    // skipped below.
    const QString first = row.section(QLatin1Char(','), 0, 0);
    const QString key = first.section(QLatin1Char('='), 0, 0).trimmed();
    const QString tag = first.section(QLatin1Char('='), 1).trimmed();
    if (tag.isEmpty())
      continue;
    if (key.compare(QLatin1String("CURVE"), Qt::CaseInsensitive) == 0)
      Append(tags.curves, tag);
    else if (key.compare(QLatin1String("LINE"), Qt::CaseInsensitive) == 0)
      Append(tags.lines, tag);
  }
  return tags;
}

void ReportTabledLabelsErased(CCommand& command, std::span<CDrawObject* const> objects) {
  DrawingDocument* document = command.GetDocument();
  CCommandProcessor* processor = command.GetProcessor();
  if (document == nullptr || processor == nullptr || GetShowSurveyCommands() == 0)
    return;
  const TabledLabelTags tags = CollectTabledLabelTags(objects);
  // The processor holds one table at a time: the curve table's edit takes it
  // first and hands the line table's on when it ends.
  for (const auto& [kind, kindTags] : {std::pair{kCurveTable, tags.curves}, std::pair{kLineTable, tags.lines}}) {
    if (kindTags.isEmpty())
      continue;
    CDrawObject* table = NewestTable(document->GetObjects(), kind);
    if (table == nullptr)
      continue;
    processor->QueueTableRemoval(table, kindTags);
  }
  // Posted once, after the loop, so that two queued tables do not start two edits.
  if (processor->HasTableRemoval())
    command.Host().PostCommand(int(CommandIds::kSlashEDITTABLE));
}

void EraseReportingTabledLabels(CCommand& command, std::span<CDrawObject* const> objects) {
  if (objects.empty())
    return;
  // This must come before the erase, because the table search ignores objects already erased.
  ReportTabledLabelsErased(command, objects);
  DrawingTransaction change = command.BeginChange(kUndoErase);
  for (CDrawObject* object : objects) {
    if (object == nullptr)
      continue;
    object->SetHighlighted(false);
    change.Erase(object);
  }
  change.Commit();
}

bool ConfirmEraseXRef(const CDrawObject& object) {
  return object.GetTypeCode() != EntityType::kExternalReference || AskErase("an XREF");
}

bool ConfirmEraseViewport(const CDrawObject& object) {
  return object.GetTypeCode() != EntityType::kViewport || AskErase("a Viewport");
}

bool ConfirmEraseXRefs(std::span<CDrawObject* const> objects) {
  const CDrawObject* first = FirstOfType(objects, EntityType::kExternalReference);
  return first == nullptr || ConfirmEraseXRef(*first);
}

bool ConfirmEraseViewports(std::span<CDrawObject* const> objects) {
  const CDrawObject* first = FirstOfType(objects, EntityType::kViewport);
  return first == nullptr || ConfirmEraseViewport(*first);
}

void ConfirmEraseSelection(CDrawObjectPtrArray& selection) {
  // "Keep" means kept in the drawing: the objects of this type leave the selection. The walk goes
  // backwards because RemoveAt shifts the later entries down; going forwards, removing entry 1
  // would move entry 2 into its place and the loop would step over it.
  const auto keep = [&selection](int type) {
    for (qsizetype i = selection.GetSize() - 1; i >= 0; --i) {
      CDrawObject* object = selection.GetAt(i);
      if (object->GetTypeCode() == type) {
        object->SetHighlighted(false);
        selection.RemoveAt(i);
      }
    }
  };
  if (!ConfirmEraseXRefs(selection.Objects()))
    keep(EntityType::kExternalReference);
  if (!ConfirmEraseViewports(selection.Objects()))
    keep(EntityType::kViewport);
}
