// The layer table: layer sets, names, by-layer values, the editing rules and
// the layer limit. The layer-state texts and stored records are in
// LayerTableTexts.cpp.
#include "entities/CLayerTable.h"

#include "config/Settings.h"
#include "entities/CDrawObject.h"
#include "util/DistinctTexts.h"
#include "util/NumberText.h"

#include <QHash>

#include <algorithm>
#include <utility>

namespace {

// Keeps the state of a drawing's layers as bit sets and value lists, and answers from them what
// may be shown, edited, snapped to or added to. The per-layer queries and setters test the layer
// against the program-wide limit before touching a bit, so the limit must stay within the size of
// the sets. Names live in one list with two hash indexes and a small lookup cache beside it, and
// whatever changes the list must bring both up to date. The current layer and the editing switches
// are read from the shared settings, while the frame and the exemption lists are installed once
// for all tables.
LayerTableFrame g_neutralFrame;
LayerTableFrame* g_frame = nullptr;

// Does no range check: the caller must have made sure that the layer lies from 0 to kMaxLayerLimit
// - 1.
bool TestLayerBit(const LayerBits& bits, int layer) {
  return (bits[size_t(layer) / 8] >> (layer % 8)) & 1u;
}

const LayerRuleExemptions kNoExemptions;
// Borrowed, like the frame pointer: the installer keeps ownership, and the object must live until
// another one is installed.
const LayerRuleExemptions* g_exemptions = nullptr;

// The binary search gives right answers only for lists sorted in ascending order.
bool Contains(const std::vector<unsigned>& sorted, unsigned value) {
  return std::binary_search(sorted.begin(), sorted.end(), value);
}

// "7" and "007" name nothing on layer 7: they are its own number.
bool IsOwnNumber(const QString& name, int layer) { return IsDigits(name) && LeadingInteger(name) == layer; }

}  // namespace

int GetLayerLimit() { return tv::MaxLayerCount(); }

int SetLayerLimit(int value) {
  // A value outside the range changes nothing but is still returned, so the result does not tell
  // which limit is in force; GetLayerLimit does.
  if (value >= kMinLayerLimit && value <= kMaxLayerLimit)
    tv::SetMaxLayerCount(value);
  return value;
}

int GetAllLayerEdit() {
  return GetSettingValues()->AllLayerEdit;
}

void LayerRecordsFromBits(const LayerBits& bits, std::vector<LayerRecord>& records) {
  // The list gets an entry for each possible layer, whatever the present limit is; values other
  // than the flag start at zero.
  records.assign(size_t(kMaxLayerLimit), LayerRecord());
  for (int layer = 0; layer < kMaxLayerLimit; ++layer)
    records[size_t(layer)].Values[1] = TestLayerBit(bits, layer) ? 1 : 0;
}

void LayerBitsFromRecords(const std::vector<LayerRecord>& records, LayerBits& bits) {
  bits.fill(0);
  // A shorter list leaves the remaining layers' bits clear, and records beyond the last possible
  // layer are ignored.
  const int count = int(std::min<size_t>(records.size(), size_t(kMaxLayerLimit)));
  for (int layer = 0; layer < count; ++layer) {
    if (records[size_t(layer)].Values[1] != 0)
      bits[size_t(layer) / 8] |= quint8(1u << (layer % 8));
  }
}

const LayerRuleExemptions& GetLayerRuleExemptions() { return g_exemptions ? *g_exemptions : kNoExemptions; }

// Hand the returned pointer back in to restore the earlier lists; null stands for none.
const LayerRuleExemptions* SetLayerRuleExemptions(const LayerRuleExemptions* exemptions) {
  const LayerRuleExemptions* previous = g_exemptions;
  g_exemptions = exemptions;
  return previous;
}

LayerTableFrame& GetLayerTableFrame() { return g_frame ? *g_frame : g_neutralFrame; }

// Returns null when the neutral frame was active, and passing that null back in restores it.
LayerTableFrame* SetLayerTableFrame(LayerTableFrame* frame) {
  LayerTableFrame* previous = g_frame;
  g_frame = frame;
  return previous;
}

// ---- lifecycle

CLayerTable::CLayerTable() { Init(); }

// The layer is set after Init because the check needs a valid limit and cleared locks. A refused
// layer leaves the configured current layer as it was.
CLayerTable::CLayerTable(int currentLayer) {
  Init();
  SetCurrentLayer(currentLayer);
}

void CLayerTable::Init() {
  // The limit is shared by the whole program, so creating a table can change it. The clamp keeps a
  // valid layer's byte inside the 640-byte sets: the highest, 5119, lies in byte 639.
  tv::SetMaxLayerCount(std::clamp(GetLayerLimit(), kMinLayerLimit, kMaxLayerLimit));
  m_names.clear();
  // The list was emptied directly, not through SetLayerName, so indexes and cache would otherwise
  // still point at entries that are gone.
  IndexNames();
  ForgetRecentLookups();
  m_showAll = 0;
  m_saved = 0;
  m_ignoreLocks = 0;
  // Bits above the limit are set too, so layers that become valid when the limit grows start out
  // displayed.
  m_displayed.fill(0xFF);
  m_protected.fill(0);
  m_locked.fill(0);
  m_noPrint.fill(0);
  m_inUse.fill(0);
  ResetByLayerProps();
}

// Show-all, ignore-locks and the saved displayed set stay this table's own, and the frame is not
// told of the new display state.
void CLayerTable::CopyFrom(const CLayerTable& other) {
  m_displayed = other.m_displayed;
  m_inUse = other.m_inUse;
  m_protected = other.m_protected;
  m_locked = other.m_locked;
  m_noPrint = other.m_noPrint;
  m_byLayerColor = other.m_byLayerColor;
  m_byLayerLineType = other.m_byLayerLineType;
  m_byLayerWidth = other.m_byLayerWidth;
  m_exchangeStyles = other.m_exchangeStyles;
  for (const CLayerName& entry : other.m_names) {
    // Going through SetLayerName keeps the indexes in step, but it also means that no names are
    // copied while the frame freezes them.
    if (other.HasName(entry.Layer))
      SetLayerName(entry.Layer, entry.Name);
  }
}

// ---- layer sets

void CLayerTable::SetBit(LayerBits& bits, int layer, bool on) {
  if (!IsValidLayer(layer))
    return;
  // Layer 10 gives byte 1 and mask 0x04: setting ORs the mask in, clearing ANDs with 0xFB and
  // leaves the other seven layers alone.
  const quint8 mask = quint8(1u << (layer % 8));
  if (on)
    bits[size_t(layer) / 8] |= mask;
  else
    bits[size_t(layer) / 8] &= quint8(~mask);
}

bool CLayerTable::IsDisplayed(int layer) const {
  return IsValidLayer(layer) && (m_showAll != 0 || TestLayerBit(m_displayed, layer));
}

void CLayerTable::SetDisplayed(int layer, bool on) {
  // SetBit checks the range as well; the test here keeps the frame from being notified for a layer
  // that is ignored.
  if (!IsValidLayer(layer))
    return;
  SetBit(m_displayed, layer, on);
  GetLayerTableFrame().LayerDisplayChanged();
}

void CLayerTable::SetAllDisplayed(bool on) {
  m_displayed.fill(on ? 0xFF : 0);
  GetLayerTableFrame().AllLayersDisplayChanged();
}

bool CLayerTable::IsInUse(int layer) const { return IsValidLayer(layer) && TestLayerBit(m_inUse, layer); }
void CLayerTable::SetInUse(int layer, bool on) { SetBit(m_inUse, layer, on); }
void CLayerTable::ClearInUse() { m_inUse.fill(0); }

LayerBits CLayerTable::InUseBits() const {
  LayerBits bits = m_inUse;
  // A limit of 1030 keeps the low six bits of byte 128 (mask 0x3F) and zeroes from byte 129 on. At
  // a multiple of 8 no byte is shared, and skipping the mask also avoids indexing past the end at
  // 5120.
  const int limit = std::clamp(GetLayerLimit(), 0, int(bits.size()) * 8);
  if (limit % 8 != 0)
    bits[size_t(limit / 8)] &= quint8((1u << (limit % 8)) - 1);
  std::fill(bits.begin() + (limit + 7) / 8, bits.end(), quint8(0));
  return bits;
}

bool CLayerTable::IsProtected(int layer) const {
  // With the setting off the bits are kept, so the same layers are protected again once it is
  // turned on.
  return GetSettingValues()->ActivateProtectedLayers != 0 && IsValidLayer(layer) &&
         TestLayerBit(m_protected, layer);
}

void CLayerTable::SetProtected(int layer, bool on) { SetBit(m_protected, layer, on); }
void CLayerTable::SetAllProtected(bool on) { m_protected.fill(on ? 0xFF : 0); }

bool CLayerTable::IsLocked(int layer) const {
  return m_ignoreLocks == 0 && IsValidLayer(layer) && TestLayerBit(m_locked, layer);
}

void CLayerTable::SetLocked(int layer, bool on) { SetBit(m_locked, layer, on); }
void CLayerTable::SetAllLocked(bool on) { m_locked.fill(on ? 0xFF : 0); }

// Asks IsLocked rather than the bits, so the answer is false while locks are ignored.
bool CLayerTable::AnyLocked() const {
  for (int layer = 0; layer < GetLayerLimit(); ++layer) {
    if (IsLocked(layer))
      return true;
  }
  return false;
}

bool CLayerTable::IsNoPrint(int layer) const { return IsValidLayer(layer) && TestLayerBit(m_noPrint, layer); }
void CLayerTable::SetNoPrint(int layer, bool on) { SetBit(m_noPrint, layer, on); }
void CLayerTable::SetAllNoPrint(bool on) { m_noPrint.fill(on ? 0xFF : 0); }

// One copy is held: saving again before a restore replaces the earlier one.
void CLayerTable::SaveDisplayed() {
  m_savedDisplayed = m_displayed;
  m_saved = 1;
}

void CLayerTable::RestoreDisplayed() {
  if (!m_saved)
    return;
  m_displayed = m_savedDisplayed;
  m_saved = 0;
}

// ---- by-layer values

int CLayerTable::ListValue(const std::vector<int>& list, int layer) {
  return layer >= 0 && size_t(layer) < list.size() ? list[size_t(layer)] : -1;
}

// The value -2 means "leave as it is", whereas -1 is stored and removes the by-layer value.
void CLayerTable::SetListValue(std::vector<int>& list, int layer, int value) {
  if (value != -2 && layer >= 0 && size_t(layer) < list.size())
    list[size_t(layer)] = value;
}

bool CLayerTable::HasByLayerProps(int layer) const {
  return GetByLayerColor(layer) >= 0 || GetByLayerLineType(layer) >= 0 || GetByLayerWidth(layer) >= 0;
}

bool CLayerTable::AnyByLayerProps() const {
  // Runs to the highest possible layer, not to the limit, so values kept above the limit count as
  // well.
  for (int layer = 0; layer < kMaxLayerLimit; ++layer) {
    if (HasByLayerProps(layer))
      return true;
  }
  return false;
}

void CLayerTable::ResetByLayerProps() {
  m_byLayerColor.assign(size_t(kMaxLayerLimit), -1);
  m_byLayerLineType.assign(size_t(kMaxLayerLimit), -1);
  m_byLayerWidth.assign(size_t(kMaxLayerLimit), -1);
}

// ---- current layer

int CLayerTable::GetCurrentLayer() const {
  return GetSettingValues()->CurrentLayer;
}

bool CLayerTable::SetCurrentLayer(int layer) {
  // The lock test comes first, so a locked layer is refused even when it is already current. While
  // locks are ignored it is accepted.
  if (!IsValidLayer(layer) || IsLocked(layer))
    return false;
  Settings* configuration = GetSettingValues();
  // Returning here leaves the dimension and text layers untouched; they follow only a real change.
  if (configuration->CurrentLayer == layer)
    return true;
  configuration->CurrentLayer = layer;
  if (configuration->UseCurrentLayerForDims)
    configuration->DimSettingsRecord.DimLayer = layer;
  if (configuration->UseCurrentLayerForText)
    configuration->TextSettingsRecord.Layer = layer;
  return true;
}

void CLayerTable::SetAllLayerEdit(int on) {
  GetSettingValues()->AllLayerEdit = on;
}

// ---- names

int CLayerTable::NameEntry(int layer) const { return m_entryOfLayer.value(layer, -1); }

void CLayerTable::IndexNames() {
  m_entryOfLayer.clear();
  m_entriesOfName.clear();
  for (size_t i = 0; i < m_names.size(); ++i) {
    // If a list names a layer twice, its first entry is the one that counts.
    if (!m_entryOfLayer.contains(m_names[i].Layer))
      m_entryOfLayer.insert(m_names[i].Layer, int(i));
    IndexName(CaseBlindKey(m_names[i].Name), int(i));
  }
}

void CLayerTable::IndexName(const QString& key, int entry) {
  NameEntries& entries = m_entriesOfName[key];
  // The count must rise on each call, which is why it is incremented in the first operand. The
  // lowest index is kept as first, even when a renamed earlier entry joins a name later.
  if (entries.count++ == 0 || entry < entries.first)
    entries.first = entry;
}

// Expects m_names to hold the entry's new name already. With entries 2, 5 and 9 sharing a name,
// renaming 2 leaves count 2 and first 5, renaming 5 leaves count 1 and first 9, and renaming 9
// removes the key.
void CLayerTable::UnindexName(const QString& key, int entry) {
  const auto found = m_entriesOfName.find(key);
  if (found == m_entriesOfName.end())
    return;
  if (--found->count == 0) {
    m_entriesOfName.erase(found);
    return;
  }
  if (found->first != entry)
    return;
  // Only names held twice come here: the next entry of the name.
  for (size_t i = size_t(entry) + 1; i < m_names.size(); ++i) {
    if (CaseBlindKey(m_names[i].Name) == key) {
      found->first = int(i);
      return;
    }
  }
}

void CLayerTable::SetLayerName(int layer, const QString& name) {
  // Names of layers above the present limit are kept: the limit may grow
  // when the drawing's entities are read after its names.
  if (layer < 0 || layer >= kMaxLayerLimit || GetLayerTableFrame().AreLayerNamesFrozen())
    return;
  const QString stored = name.isEmpty() ? QString::number(layer) : name;
  const int entry = NameEntry(layer);
  if (entry >= 0) {
    const QString oldKey = CaseBlindKey(m_names[size_t(entry)].Name);
    const QString key = CaseBlindKey(stored);
    m_names[size_t(entry)].Name = stored;
    // A change of case alone keeps the key, so the index needs no update.
    if (key != oldKey) {
      UnindexName(oldKey, entry);
      IndexName(key, entry);
    }
  } else {
    m_names.push_back({layer, stored});
    m_entryOfLayer.insert(layer, int(m_names.size() - 1));
    IndexName(CaseBlindKey(stored), int(m_names.size() - 1));
  }
  // Needed for a new entry too, since the cache also holds "not found" answers.
  ForgetRecentLookups();
}

void CLayerTable::ReplaceNames(std::vector<CLayerName> names) {
  m_names = std::move(names);
  IndexNames();
  ForgetRecentLookups();
}

bool CLayerTable::HasName(int layer) const {
  const int entry = NameEntry(layer);
  if (entry < 0)
    return false;
  const QString& name = m_names[size_t(entry)].Name;
  return !name.isEmpty() && !IsOwnNumber(name, layer);
}

bool CLayerTable::GetLayerName(int layer, QString& name) const {
  const int entry = NameEntry(layer);
  // The stored text is handed out even when it is no proper name: "007" on layer 7 gives "007" and
  // false.
  name = entry >= 0 ? m_names[size_t(entry)].Name : QString::number(layer);
  return HasName(layer);
}

bool CLayerTable::GetLayerLabel(int layer, QString& text) const {
  if (HasName(layer)) {
    // The number is filled in first and the name last, so a "%1" inside a name stays as it is.
    text = QStringLiteral("%1 %2").arg(layer).arg(m_names[size_t(NameEntry(layer))].Name);
    return true;
  }
  text = QString::number(layer);
  return false;
}

int CLayerTable::FindLayer(const QString& name) const {
  // The hash picks one of 16 slots, and a different name falling into the same slot replaces the
  // old answer. The comparison respects case, so another spelling is searched anew but finds the
  // same layer. Even this const method writes to the table.
  RecentLookup& recent = m_recentLookups[qHash(name) % kRecentLookups];
  if (recent.valid && recent.name == name)
    return recent.layer;
  const int layer = SearchLayer(name);
  recent = {name, layer, true};
  return layer;
}

void CLayerTable::ForgetRecentLookups() {
  for (RecentLookup& recent : m_recentLookups)
    recent.valid = false;
}

int CLayerTable::SearchLayer(const QString& name) const {
  const auto found = m_entriesOfName.constFind(CaseBlindKey(name));
  // Where several layers share a name, the earliest entry in the list wins, not the lowest layer
  // number.
  return found == m_entriesOfName.constEnd() ? -1 : m_names[size_t(found->first)].Layer;
}

bool CLayerTable::LookupLayerName(const QString& name, int& layer) const {
  layer = FindLayer(name);
  return layer != -1;
}

int CLayerTable::LayerFromText(const QString& text) const {
  // Names go before numbers: if layer 3 is named "12", the text "12" gives 3.
  const int named = FindLayer(text);
  if (named != -1)
    return named;
  if (IsDigits(text)) {
    const int number = LeadingInteger(text);
    // With a limit of 1024, "1024" gives 1024 and "1025" gives -1. The limit itself is no valid
    // layer, so a caller needing one must check.
    if (number <= GetLayerLimit())
      return number;
  }
  return -1;
}

int CLayerTable::LayerFromLabel(const QString& text, bool create) {
  const int named = FindLayer(text);
  if (named != -1)
    return named;
  if (IsDigits(text) && IsValidLayer(LeadingInteger(text)))
    return LeadingInteger(text);
  // "12 Walls" splits into "12" and "Walls". If layer 5 is already called Walls the result is 5
  // and the 12 is ignored; otherwise it is 12, which gets the name when create is set.
  const qsizetype blank = text.indexOf(QLatin1Char(' '));
  const QString namePart = blank >= 0 ? text.mid(blank + 1) : QString();
  const QString numberPart = blank >= 0 ? text.left(blank) : text;
  const int fromName = LayerFromText(namePart);
  // LayerFromText can answer the limit itself or a named layer above it, and neither is accepted
  // here.
  if (fromName >= 0 && fromName < GetLayerLimit())
    return fromName;
  if (namePart.isEmpty() && numberPart.isEmpty())
    return 0;
  const int number = LeadingInteger(numberPart);
  // A number out of range falls back to layer 0 without renaming it, and an
  // empty name part never clears an existing name.
  if (!IsValidLayer(number))
    return 0;
  if (create && !namePart.isEmpty())
    SetLayerName(number, namePart);
  return number;
}

int CLayerTable::FirstLayerWhere(bool skipCurrent, bool skipInUse) const {
  const int current = GetCurrentLayer();
  // Starts at 1 so that 0 can mean "none"; layer 0 itself is never offered.
  for (int layer = 1; layer < GetLayerLimit(); ++layer) {
    if (HasName(layer) || (skipCurrent && layer == current) || (skipInUse && IsInUse(layer)))
      continue;
    return layer;
  }
  return 0;
}

int CLayerTable::FirstFreeLayer() const { return FirstLayerWhere(false, true); }
int CLayerTable::FirstUnnamedLayer() const { return FirstLayerWhere(false, false); }
int CLayerTable::FirstUnnamedOtherLayer() const { return FirstLayerWhere(true, false); }
int CLayerTable::FirstFreeOtherLayer() const { return FirstLayerWhere(true, true); }

int CLayerTable::FirstDisplayedLayer() const {
  for (int layer = 0; layer < GetLayerLimit(); ++layer) {
    if (IsDisplayed(layer))
      return layer;
  }
  return 0;
}

int CLayerTable::HighestLayerInUse() const {
  // Layer 0 is not tested: 0 is the answer whether it alone is in use or no layer is.
  for (int layer = GetLayerLimit() - 1; layer > 0; --layer) {
    if (IsInUse(layer))
      return layer;
  }
  return 0;
}

int CLayerTable::FirstUnlockedLayer(bool* unlockedZero) {
  if (unlockedZero)
    *unlockedZero = false;
  for (int layer = 0; layer < GetLayerLimit(); ++layer) {
    if (!IsLocked(layer))
      return layer;
  }
  // Reached only when locks are in effect and each layer below the limit is locked, so unlocking
  // layer 0 makes the returned layer usable.
  SetLocked(0, false);
  if (unlockedZero)
    *unlockedZero = true;
  return 0;
}

QString CLayerTable::LayerName(int layer) const {
  QString name;
  return GetLayerName(layer, name) ? name : QString();
}

QString CLayerTable::LayerLabel(int layer) const {
  QString name;
  return GetLayerName(layer, name) ? name : QString::number(layer);
}

// ---- rules

bool CLayerTable::IsObjectDisplayed(CDrawObject& object) const {
  const int count = object.GetPartCount();
  for (int part = 0; part < count; ++part) {
    const int layer = object.GetPartLayer(part);
    // The limit is not a valid layer and IsDisplayed would refuse it, so it needs its own test. An
    // object without parts is not displayed.
    if (layer == GetLayerLimit() || IsDisplayed(layer))
      return true;
  }
  return false;
}

bool CLayerTable::IsProtectedFor(int layer, unsigned commandId) const {
  // The current layer is exempt from protection for every command.
  return IsProtected(layer) && layer != GetCurrentLayer() && !Contains(GetLayerRuleExemptions().onProtected, commandId);
}

bool CLayerTable::IsLockedFor(int layer, unsigned commandId) const {
  return IsLocked(layer) && !Contains(GetLayerRuleExemptions().onLocked, commandId);
}

bool CLayerTable::CanEditOnLayer(int layer, unsigned /*commandId*/, bool force, bool force2) const {
  return GetSettingValues()->AllLayerEdit != 0 || layer == GetCurrentLayer() || force || force2;
}

// The order sets what force can override: it passes protection and the current-layer rule, but not
// a hidden layer or a lock that applies to the command.
bool CLayerTable::IsObjectEditable(int layer, unsigned commandId, bool force, bool force2) const {
  if (!IsDisplayed(layer) || IsLockedFor(layer, commandId))
    return false;
  if (force || force2)
    return true;
  if (IsProtectedFor(layer, commandId))
    return false;
  return CanEditOnLayer(layer, commandId, false, false);
}

bool CLayerTable::CanSnapToLayer(int layer, unsigned commandId) const {
  if (!IsDisplayed(layer))
    return false;
  const Settings* configuration = GetSettingValues();
  // Tested before locks and protection, so with this setting any displayed layer can be snapped
  // to.
  if (configuration->SnapNonEditLayer == 1)
    return true;
  if (IsLockedFor(layer, commandId) || IsProtectedFor(layer, commandId))
    return false;
  return configuration->AllLayerEdit == 1 || layer == GetCurrentLayer();
}

bool CLayerTable::CanAddToLayer(int layer) const {
  // No command is known here, so id 0 is asked and exemptions for other ids do not help. The range
  // is not tested: a layer outside it never counts as locked and gives true.
  return !IsLockedFor(layer, 0) || GetSettingValues()->AddToLockedLayer != 0;
}
