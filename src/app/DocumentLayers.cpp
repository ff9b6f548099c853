// The document's layer operations: range checks, warnings and the current
// layer kept in step with the configuration, over the current tab's table.
#include "app/CVantroDoc.h"

#include "config/Settings.h"
#include "config/Warnings.h"
#include "entities/CDrawObject.h"
#include "entities/CLayerTable.h"
#include "util/NumberText.h"
#include "util/UtilServices.h"

#include <type_traits>

// Puts the settings' rules about the current layer on top of the per-layer marks kept in the
// current tab's layer table. Where a bulk change would hide, protect or lock every layer, the
// current one is put right afterwards. The in-use marks are rebuilt from the objects on demand: a
// stale flag makes the next query recount, and a snapshot of the bits tells whether open dialogs
// need a refresh. GetLayerFlags packs one layer's state into a byte, which the list filter and
// DecodeLayerFlags take apart again.
static_assert(std::is_same_v<LayerBits, std::array<quint8, 640>>, "the layer-use snapshot is a LayerBits");

namespace {

// Flags byte of the layer lists.
constexpr int kFlagCurrent = 0x01;
constexpr int kFlagDisplayed = 0x02;
constexpr int kFlagInUse = 0x04;
constexpr int kFlagProtected = 0x08;
constexpr int kFlagLocked = 0x10;
constexpr int kFlagNoPrint = 0x20;
constexpr int kFlagListed = 0x40;
constexpr int kFlagAlways = 0x80;

void RefuseOutOfRange(int layer, QString* refusal) {
  // Layers count from 0, so the highest one named in the text is the limit minus one.
  if (refusal)
    *refusal = QStringLiteral("Layer: %1 is out of range. (0 - %2)").arg(layer).arg(GetLayerLimit() - 1);
}

// Taken whole: a load that marks thousands of layers compares them at each.
LayerBits InUseBits(const CLayerTable& table) { return table.InUseBits(); }

// The name part of a list entry: a label "12 Walls" loses its number.
bool NameMatchesFilter(QString name, const QString& filter) {
  // Only the first blank splits the label: "12 Walls Outer" is compared as "Walls Outer".
  const qsizetype blank = name.indexOf(QLatin1Char(' '));
  if (blank >= 0)
    name = name.mid(blank + 1);
  // A bare number stands for an unnamed layer, which no filter text matches, not even a filter of
  // digits.
  if (name.isEmpty() || IsDigits(name))
    return false;
  const QStringList parts = filter.split(QLatin1Char('+'));
  if (parts.size() == 1)
    return name.contains(filter, Qt::CaseInsensitive);
  // Empty parts are skipped because every string contains the empty one. "wall++door" tests only
  // "wall" and "door", and a lone "+" matches nothing.
  for (const QString& part : parts) {
    if (!part.isEmpty() && name.contains(part, Qt::CaseInsensitive))
      return true;
  }
  return false;
}

}  // namespace

void CVantroDoc::GetLayerNameList(QStringList& list, bool labels) {
  const CLayerTable& table = GetLayerTable();
  const int limit = GetLayerLimit();
  list.clear();
  list.reserve(limit);
  QString text;
  // Every layer gets an entry, named or not, so that the position in the list is the layer number.
  for (int layer = 0; layer < limit; ++layer) {
    if (labels)
      table.GetLayerLabel(layer, text);
    else
      table.GetLayerName(layer, text);
    list.append(text);
  }
}

bool CVantroDoc::GetLayerName(int layer, QString& name, QString* refusal) {
  if (!CLayerTable::IsValidLayer(layer)) {
    RefuseOutOfRange(layer, refusal);
    return false;
  }
  return GetLayerTable().GetLayerName(layer, name);
}

int CVantroDoc::SetLayerName(int layer, const QString& name, bool warn, QString* refusal) {
  if (!CLayerTable::IsValidLayer(layer)) {
    RefuseOutOfRange(layer, refusal);
    return 0;
  }
  CLayerTable& table = GetLayerTable();
  if (name.isEmpty()) {
    // Removing a name that is not there returns 0, so 1 tells the caller that something changed.
    if (!table.HasName(layer))
      return 0;
    table.SetLayerName(layer, name);
    return 1;
  }
  const int owner = table.FindLayer(name);
  // The layer may itself be the owner: the search ignores case, so renaming "walls" to "Walls" on
  // the same layer has to pass.
  if (owner != -1 && owner != layer) {
    if (warn && refusal)
      *refusal = QStringLiteral("Layer name already exists: %1").arg(name);
    return 0;
  }
  table.SetLayerName(layer, name);
  return 1;
}

int CVantroDoc::FindLayer(const QString& name) { return GetLayerTable().FindLayer(name); }

void CVantroDoc::SetCurrentLayer(int layer) {
  // Nothing is recorded before the checks: a refused layer never becomes current.
  if (!CLayerTable::IsValidLayer(layer))
    return;
  Settings* configuration = GetSettingValues();
  // A locked layer is refused before the table or the settings are touched, so the previous
  // current layer stays as it was.
  if (!CanBeCurrent(layer)) {
    ShowWarning(QStringLiteral("A Locked Layer cannot be made current."),
                &configuration->WarningLockLayerMakeCurrentAttempt);
    return;
  }
  CLayerTable& table = GetLayerTable();
  // New entities go to the current layer, so a hidden one is shown first; the extents are
  // invalidated only when the display really changes.
  if (!table.IsDisplayed(layer)) {
    InvalidateLayerExtents();
    table.SetDisplayed(layer, true);
  }
  configuration->CurrentLayer = layer;
  // The two layers follow independently, each under its own setting, and only after the new
  // current layer has passed the checks above.
  if (configuration->UseCurrentLayerForText)
    AssignUnlockedLayer(&configuration->TextSettingsRecord.Layer, layer);
  if (configuration->UseCurrentLayerForDims)
    AssignUnlockedLayer(&configuration->DimSettingsRecord.DimLayer, layer);
}

int CVantroDoc::GetFirstDisplayedLayer() { return GetLayerTable().FirstDisplayedLayer(); }

void CVantroDoc::EnsureCurrentLayerOn() {
  const int current = GetSettingValues()->CurrentLayer;
  CLayerTable& table = GetLayerTable();
  // A current layer number outside the range is left alone without a message.
  if (!CLayerTable::IsValidLayer(current) || table.IsDisplayed(current))
    return;
  table.SetDisplayed(current, true);
  ShowOnPromptLine(QStringLiteral("[Current Layer turned back ON.]"));
}

bool CVantroDoc::IsLayerDisplayed(int layer) { return GetLayerTable().IsDisplayed(layer); }
bool CVantroDoc::IsLayerProtected(int layer) { return GetLayerTable().IsProtected(layer); }
bool CVantroDoc::IsLayerLocked(int layer) { return GetLayerTable().IsLocked(layer); }
bool CVantroDoc::IsLayerNoPrint(int layer) { return GetLayerTable().IsNoPrint(layer); }

bool CVantroDoc::SetLayerDisplayed(int layer, bool on) {
  CLayerTable& table = GetLayerTable();
  // False also comes back when the layer already has the wanted state, so a caller cannot read it
  // as a refusal.
  if (!CLayerTable::IsValidLayer(layer) || table.IsDisplayed(layer) == on)
    return false;
  Settings* configuration = GetSettingValues();
  // Both cases below share one warning setting, but only the first stops here; the second warns
  // and goes on to hide the layer.
  if (!on && layer == configuration->CurrentLayer) {
    if (!configuration->HideCurrentLayerAllowed) {
      ShowWarning(QStringLiteral("Hiding current layer is not allowed."),
                  &configuration->WarningHideCurrentLayer);
      return false;
    }
    ShowWarning(
        QStringLiteral("Hiding current layer is ONLY allowed when AQ>HideCurrentLayerAllowed is set."),
        &configuration->WarningHideCurrentLayer);
  }
  InvalidateLayerExtents();
  table.SetDisplayed(layer, on);
  return true;
}

void CVantroDoc::SetAllLayersDisplayed(bool on) {
  InvalidateLayerExtents();
  CLayerTable& table = GetLayerTable();
  table.SetAllDisplayed(on);
  const Settings* configuration = GetSettingValues();
  // This has to follow the bulk change, which would otherwise hide the layer again. Switching all
  // off with layer 5 current leaves just layer 5 displayed, unless the setting allows hiding it.
  if (!configuration->HideCurrentLayerAllowed)
    table.SetDisplayed(configuration->CurrentLayer, true);
}

void CVantroDoc::SetAllLayersProtected(bool on) {
  CLayerTable& table = GetLayerTable();
  table.SetAllProtected(on);
  // The bulk call has just protected the current layer too, so it is released last.
  table.SetProtected(GetSettingValues()->CurrentLayer, false);
}

void CVantroDoc::SetLayerProtected(int layer, bool on) { GetLayerTable().SetProtected(layer, on); }

void CVantroDoc::SetAllLayersLocked(bool on) {
  CLayerTable& table = GetLayerTable();
  table.SetAllLocked(on);
  table.SetLocked(GetSettingValues()->CurrentLayer, false);
}

bool CVantroDoc::SetLayerLocked(int layer, bool on) {
  // Only locking is refused; unlocking the current layer goes through.
  if (on && layer == GetSettingValues()->CurrentLayer)
    return false;
  GetLayerTable().SetLocked(layer, on);
  return true;
}

void CVantroDoc::SetLayerNoPrint(int layer, bool on) { GetLayerTable().SetNoPrint(layer, on); }

bool CVantroDoc::CanBeCurrent(int layer) {
  return !GetLayerTable().IsLocked(layer) || GetSettingValues()->AddToLockedLayer != 0;
}

bool CVantroDoc::IsLayerVisibleUnprotected(int layer) {
  const CLayerTable& table = GetLayerTable();
  return !table.IsProtected(layer) && table.IsDisplayed(layer);
}

bool CVantroDoc::IsLayerPickable(int layer) {
  const Settings* configuration = GetSettingValues();
  // With AllLayerEdit at 0 and layer 4 current, a displayed and unprotected layer 7 still cannot
  // be picked.
  return IsLayerVisibleUnprotected(layer) &&
         (configuration->AllLayerEdit == 1 || layer == configuration->CurrentLayer);
}

int CVantroDoc::GetLayerFlags(int layer) {
  // This query can recount the whole layout when the marks are stale; the other bits are plain
  // reads of the table.
  const bool inUse = IsLayerInUse(layer);
  const CLayerTable& table = GetLayerTable();
  // A current, displayed layer in use that is neither protected, locked nor kept from printing
  // gives 0x80 + 0x01 + 0x02 + 0x04 = 0x87.
  int flags = kFlagAlways;
  if (layer == GetSettingValues()->CurrentLayer)
    flags |= kFlagCurrent;
  if (table.IsDisplayed(layer))
    flags |= kFlagDisplayed;
  if (inUse)
    flags |= kFlagInUse;
  if (table.IsProtected(layer))
    flags |= kFlagProtected;
  if (table.IsLocked(layer))
    flags |= kFlagLocked;
  if (table.IsNoPrint(layer))
    flags |= kFlagNoPrint;
  // The table keeps its layer groups as bytes without lists to look in, so
  // no layer is reported as a list member yet.
  return flags;
}

void DocumentLayers::DecodeLayerFlags(int flags, int& current, int& displayed, int& inUse, int& isProtected,
                                      int& locked, int& noPrint, int& listed) {
  current = (flags & kFlagCurrent) ? 1 : 0;
  displayed = (flags & kFlagDisplayed) ? 1 : 0;
  inUse = (flags & kFlagInUse) ? 1 : 0;
  isProtected = (flags & kFlagProtected) ? 1 : 0;
  // The flags hold a single lock bit; the value 2 comes from the setting at the time of decoding,
  // so the same byte can decode differently after the setting changes.
  locked = (flags & kFlagLocked) ? (GetSettingValues()->AddToLockedLayer ? 2 : 1) : 0;
  noPrint = (flags & kFlagNoPrint) ? 1 : 0;
  listed = (flags & kFlagListed) ? 1 : 0;
}

bool CVantroDoc::IsLayerListed(int layer, const QString& name, bool ignoreCurrent) {
  const Settings* configuration = GetSettingValues();
  const QString filter = configuration->LayerFilterText;
  const int mode = configuration->ShortLayerList;
  // The common case leaves before GetLayerFlags, and so without a possible recount of the layers
  // in use.
  if (mode == 0 && filter.isEmpty())
    return true;
  const int flags = GetLayerFlags(layer);
  // With ignoreCurrent the current layer loses its exemption and is listed only if the mode's
  // other conditions hold.
  const bool current = !ignoreCurrent && (flags & kFlagCurrent);
  const bool inUse = flags & kFlagInUse;
  bool listed = false;
  switch (mode) {
    case 0:
      listed = true;
      break;
    case 1:
      listed = current || inUse || GetLayerTable().HasName(layer);
      break;
    case 2:
      listed = current || inUse;
      break;
    case 3:
      listed = current || (flags & kFlagDisplayed);
      break;
    // A mode outside 0 to 3 lists no layer at all, not even the current one.
    default:
      break;
  }
  // The name filter narrows what the mode let through and spares no one: the current layer drops
  // out too when its name does not match.
  if (!listed || filter.isEmpty())
    return listed;
  return NameMatchesFilter(name, filter);
}

void CVantroDoc::SetLayersDisplayed(const QStringList& names, bool on) {
  InvalidateLayerExtents();
  CLayerTable& table = GetLayerTable();
  for (const QString& name : names) {
    const int layer = table.LayerFromText(name);
    // Text that the table cannot resolve is passed over and the remaining names are still handled.
    if (layer >= 0)
      table.SetDisplayed(layer, on);
  }
  const Settings* configuration = GetSettingValues();
  // Restored after the loop, since the names may include the current layer.
  if (!configuration->HideCurrentLayerAllowed)
    table.SetDisplayed(configuration->CurrentLayer, true);
}

void CVantroDoc::RedrawLayerObjects(int layer, bool on) {
  // Holds plain pointers to objects that the current array owns, so it must not outlive this call.
  CDrawObjectPtrArray onLayer;
  for (const auto& object : GetCurrentObjectArray()) {
    if (object && !object->IsErased() && object->IsOnLayer(layer))
      onLayer.Add(object.get());
  }
  if (onLayer.GetSize() > 0)
    DrawLayerObjects(onLayer, on);
}

void CVantroDoc::CopyLockedLayersTo(CLayerTable& target) {
  CLayerTable& source = GetLayerTable();
  // The locked set itself, also while the source ignores its locks.
  const int ignoreLocks = source.GetIgnoreLocks();
  source.SetIgnoreLocks(0);
  for (int layer = 0; layer < GetLayerLimit(); ++layer)
    target.SetLocked(layer, source.IsLocked(layer));
  // Put back so that the source goes on treating its locks as before; a return added between the
  // two calls would leave the setting changed.
  source.SetIgnoreLocks(ignoreLocks);
}

void CVantroDoc::RefreshLayerUseSnapshot() { m_layerUseSnapshot = InUseBits(GetLayerTable()); }

void CVantroDoc::SetLayerUsed(int layer, bool on) {
  if (!CanBeCurrent(layer))
    return;
  // Taken right before the change, so that the comparison below sees this call's effect alone.
  // Marking a layer that is already marked asks for no refresh.
  RefreshLayerUseSnapshot();
  CLayerTable& table = GetLayerTable();
  table.SetInUse(layer, on);
  if (InUseBits(table) != m_layerUseSnapshot)
    RequestDialogRefresh(true);
  RefreshLayerUseSnapshot();
}

void CVantroDoc::RecomputeLayerUse(int start) {
  CLayerTable& table = GetLayerTable();
  // A start of 0 or more only adds marks: with start 200 the objects from index 200 on are counted
  // in, and layers marked earlier stay marked.
  if (start < 0) {
    table.ClearInUse();
    start = 0;
  }
  const CDrawObjectArray& objects = GetCurrentObjectArray();
  for (qsizetype i = start; i < objects.GetSize(); ++i) {
    CDrawObject* object = objects.GetAt(i);
    if (object && !object->IsErased())
      object->MarkLayerUsed(table);
  }
  m_layerUseStale = false;
}

bool CVantroDoc::IsLayerInUse(int layer) {
  // Callers of this query need not recount themselves; setting the stale flag is enough.
  if (m_layerUseStale)
    RecomputeLayerUse(-1);
  return GetLayerTable().IsInUse(layer);
}

void CVantroDoc::RecomputeLayerUseFor(const CDrawObjectPtrArray& objects) {
  CLayerTable& table = GetLayerTable();
  table.ClearInUse();
  for (CDrawObject* object : objects) {
    if (object && !object->IsErased())
      object->MarkLayerUsed(table);
  }
  // The snapshot must be refreshed after this comparison; taken earlier, it would equal the table
  // and the set would never count as changed.
  m_layerUseStale = InUseBits(table) != m_layerUseSnapshot;
  RequestDialogRefresh(m_layerUseStale);
  RefreshLayerUseSnapshot();
}

void CVantroDoc::UnnameAllInObjects() {
  // Erased objects are not skipped here, unlike when layers are marked in use.
  for (const auto& object : GetCurrentObjectArray()) {
    if (object)
      object->ClearLayerNameIfSame(QString());
  }
}

void CVantroDoc::UnnameLayerInObjects(int layer, QString name) {
  if (name.isEmpty()) {
    QString own;
    // For an unnamed layer the table hands back the number as text and returns false; that number
    // must not be taken for a name to clear.
    if (CLayerTable::IsValidLayer(layer) && GetLayerTable().GetLayerName(layer, own))
      name = own;
  }
  if (name.isEmpty())
    return;
  for (const auto& object : GetCurrentObjectArray()) {
    if (object)
      object->ClearLayerNameIfSame(name);
  }
}

void CVantroDoc::UnnameLayer(int layer, bool refresh) {
  // The objects come first because the name to clear is looked up in the table. Once SetLayerName
  // has removed it, the lookup would find nothing and the objects would keep the old name.
  UnnameLayerInObjects(layer, QString());
  SetLayerName(layer, QString(), true);
  if (refresh)
    RequestDialogRefresh(true);
}
