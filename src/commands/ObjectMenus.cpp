// The object menus of the kinds, and the processor's builder of the menu of
// the object under the cursor.
#include "commands/ObjectMenus.h"

#include "commands/CCommandProcessor.h"
#include "commands/CSelectionSet.h"
#include "commands/CommandHost.h"
#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "commands/CommandView.h"
#include "config/Settings.h"
#include "entities/CDrawObject.h"
#include "entities/DrawObjectArray.h"
#include "platform/LocalText.h"
#include "util/CommandIds.h"
#include "util/EntityTypeCodes.h"

#include <QAction>
#include <QMenu>

#include <algorithm>
#include <initializer_list>

namespace {

using namespace EntityType;

// Turns rows of the command table into menu entries, for one drawing object or for the selection
// commands. ObjectMenuEntries filters kKindCommands by the object's type code and
// SelectionCommandEntries walks a command family; both pass through EntryOf, which drops an id the
// table cannot show. BuildObjectMenu looks up the object under the cursor, records it as the menu
// object, fills the menu handed in and adds the object to the selection, so that a command chosen
// there has something to act on.
struct KindCommand {
  quint32 id;
  std::initializer_list<int> kinds;  // empty: every kind
};

// In menu order: what any object takes, then the commands of some kinds.
const KindCommand kKindCommands[] = {
    {CommandIds::kMV, {}},
    {CommandIds::kCO, {}},
    {CommandIds::kRO, {}},
    {CommandIds::kSZ, {}},
    {CommandIds::kMI, {}},
    {CommandIds::kER, {}},
    {CommandIds::kCG, {}},
    {CommandIds::kTF, {}},
    {CommandIds::kTB, {}},
    {CommandIds::kOI, {}},
    {CommandIds::kOT, {kLine, kArc, kBezier, kCircle, kComplexCurve, kEllipse, kEllipticalArc, kParabola}},
    {CommandIds::kJN, {kLine, kArc, kBezier, kComplexCurve, kEllipticalArc}},
    {CommandIds::kVG, {kBezier, kComplexCurve, kParabola}},
    {CommandIds::kTG, {kTextLine}},
    {CommandIds::kUG, {kLinearDimension, kAngularDimension, kRadialDimension, kDiameterDimension, kLeader}},
    {CommandIds::kHG, {kHatch}},
    {CommandIds::kFG, {kFill}},
    {CommandIds::kMG, {kComponentPlacement}},
    {CommandIds::kEX, {kComponentPlacement, kComplexCurve, kLinearDimension, kAngularDimension, kRadialDimension,
                       kDiameterDimension, kHatch}},
};

// Fills entry only when it answers true. An id without a row, or with an empty description, leaves
// entry untouched, so callers test the answer before using it.
bool EntryOf(const CCommandAlias& table, quint32 id, ObjectMenuEntry& entry) {
  const CAlias* row = nullptr;
  if (!table.FindId(id, row) || row == nullptr || row->m_description.isEmpty())
    return false;
  // Qt draws the text after a tab in the shortcut column of a menu, so the codes line up beside
  // the descriptions.
  entry.caption = row->m_description + QLatin1Char('\t') + table.GetShownCode(id);
  entry.id = id;
  return true;
}

}  // namespace

std::vector<ObjectMenuEntry> ObjectMenuEntries(const CDrawObject& object, const CCommandAlias& table) {
  std::vector<ObjectMenuEntry> entries;
  const int kind = object.GetTypeCode();
  for (const KindCommand& command : kKindCommands) {
    // A kLine object passes the rows with an empty list and, of the others, just kOT and kJN; a
    // kHatch object passes kHG and kEX instead.
    const bool fits = command.kinds.size() == 0 ||
                      std::find(command.kinds.begin(), command.kinds.end(), kind) != command.kinds.end();
    ObjectMenuEntry entry;
    if (fits && EntryOf(table, command.id, entry))
      entries.push_back(std::move(entry));
  }
  return entries;
}

std::vector<ObjectMenuEntry> SelectionCommandEntries(const CCommandAlias& table) {
  std::vector<ObjectMenuEntry> entries;
  const CommandFamily* family = FindCommandFamily("SelectionCommands");
  if (family == nullptr)
    return entries;
  for (const CommandRow& row : family->rows) {
    ObjectMenuEntry entry;
    // A row needs both a selection value and a description to be listed.
    const bool listed = row.selection.has_value() && row.description != nullptr;
    // A code that another row took over is listed once, under its winner.
    if (listed && EntryOf(table, row.id, entry) &&
        std::none_of(entries.begin(), entries.end(), [&](const ObjectMenuEntry& e) { return e.id == row.id; }))
      entries.push_back(std::move(entry));
  }
  return entries;
}

QMenu* CCommandProcessor::BuildObjectMenu(QMenu& target) {
  CommandView* view = m_host->GetView();
  CDrawObject* object = view ? view->FindObject(view->GetCursorPoint(), {}) : nullptr;
  // Set before the null test, so a cursor over empty space also replaces the object of an earlier
  // menu.
  SetMenuObject(object);
  if (object == nullptr)
    return nullptr;
  const std::vector<ObjectMenuEntry> entries = ObjectMenuEntries(*object, *m_table);
  if (entries.empty())
    return nullptr;
  // The id travels as the action's data, because the caption is localized and cannot identify the
  // command.
  for (const ObjectMenuEntry& entry : entries)
    target.addAction(tv::LocalMenuText(entry.caption))->setData(entry.id);
  // The commands of the menu take it as their selection.
  if (CSelectionSet::Add(object) && GetSettingValues()->Highlight)
    view->DrawObjectsHighlighted(CDrawObjectPtrArray(object), GetSettingValues()->HighlightColor);
  return &target;
}
