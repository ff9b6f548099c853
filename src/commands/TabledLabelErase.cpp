#include "commands/TabledLabelErase.h"

#include "app/CVantroDoc.h"
#include "commands/CCommand.h"
#include "commands/CCommandProcessor.h"
#include "commands/CommandHost.h"
#include "components/GroupTables.h"
#include "config/CConfiguration.h"
#include "entities/CDrawObject.h"
#include "entities/DrawObjectArray.h"
#include "util/CommandIds.h"

namespace {

const QString kTableRowName = QStringLiteral("BEARING_LABEL");

void Append(QString& tags, const QString& tag) {
  if (!tags.isEmpty())
    tags += QLatin1Char(',');
  tags += tag;
}

CDrawObject* NewestTable(const CDrawObjectArray& objects, int kind) {
  for (qsizetype i = objects.GetSize() - 1; i >= 0; --i) {
    CDrawObject* object = objects.GetAt(i);
    int found = 0;
    if (object && !object->IsErased() && IsGroupTableName(*object, found) && found == kind)
      return object;
  }
  return nullptr;
}

}  // namespace

TabledLabelTags CollectTabledLabelTags(std::span<CDrawObject* const> objects) {
  TabledLabelTags tags;
  for (const CDrawObject* object : objects) {
    if (object == nullptr)
      continue;
    // A row is "LINE=L3,..." or "CURVE=C2,...": its first field names kind and tag.
    const QString row = object->GetXDataString(kTableRowName, 0);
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
  CVantroDoc* document = command.GetDocument();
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
  if (processor->HasTableRemoval())
    command.Host().PostCommand(int(CommandIds::kSlashEDITTABLE));
}
