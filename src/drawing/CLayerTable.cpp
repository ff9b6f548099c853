// The layer table: names, states, by-layer properties and the in-use set.
#include "drawing/CLayerTable.h"

// Keeps the layers' properties in a list indexed by layer number, which grows only as far as
// layers are written to. Readers go through Find, which adds nothing and gives null past the end;
// the getters turn that into a default such as -1, unlocked or displayed. Setters go through
// Touch, which grows the list, and they silently ignore a layer number that is not valid. A
// pointer from either is for immediate use, as a later Touch can move the entries.
const CLayerTable::Entry* CLayerTable::Find(int layer) const {
  if (layer < 0 || size_t(layer) >= m_entries.size())
    return nullptr;
  return &m_entries[size_t(layer)];
}

CLayerTable::Entry* CLayerTable::Touch(int layer) {
  if (!IsValidLayer(layer))
    return nullptr;
  // With 3 entries, touching layer 7 makes 8, and layers 3 to 6 get default entries as well.
  if (size_t(layer) >= m_entries.size())
    m_entries.resize(size_t(layer) + 1);
  return &m_entries[size_t(layer)];
}

int CLayerTable::FindLayer(const QString& name) const {
  // Unnamed entries hold an empty name, so an empty search would match the first of them. Of
  // several equal names the lowest layer wins.
  if (name.isEmpty())
    return -1;
  for (size_t i = 0; i < m_entries.size(); ++i) {
    if (m_entries[i].name.compare(name, Qt::CaseInsensitive) == 0)
      return int(i);
  }
  return -1;
}

bool CLayerTable::LookupLayerName(const QString& name, int& layer) const {
  // The caller's layer is overwritten with -1 when the name is not found.
  layer = FindLayer(name);
  return layer != -1;
}

int CLayerTable::LayerFromText(const QString& text) const {
  // Names go before numbers: if layer 3 is named "12", the text "12" gives layer 3, not layer 12.
  const int named = FindLayer(text.trimmed());
  if (named != -1)
    return named;
  bool ok = false;
  const int number = text.trimmed().toInt(&ok);
  return ok && IsValidLayer(number) ? number : -1;
}

void CLayerTable::GetLayerName(int layer, QString& name) const {
  // HasName is true only when an entry exists, so the result of Find can be used here without a
  // test.
  name = HasName(layer) ? Find(layer)->name : QString::number(layer);
}

bool CLayerTable::HasName(int layer) const {
  const Entry* entry = Find(layer);
  // A name that merely repeats the layer's own number counts as none: "5" on layer 5, but not "6"
  // on layer 5.
  return entry && !entry->name.isEmpty() && entry->name != QString::number(layer);
}

void CLayerTable::SetLayerName(int layer, const QString& name) {
  if (Entry* entry = Touch(layer))
    entry->name = name;
}

bool CLayerTable::SetCurrentLayer(int layer) {
  // A locked layer cannot become the current one; the old one then stays.
  if (!IsValidLayer(layer) || IsLocked(layer))
    return false;
  m_current = layer;
  return true;
}

bool CLayerTable::IsInUse(int layer) const {
  const Entry* entry = Find(layer);
  return entry && entry->inUse;
}

void CLayerTable::SetLayerUsed(int layer, bool used) {
  if (Entry* entry = Touch(layer))
    entry->inUse = used;
}

int CLayerTable::GetFirstFreeLayer() const {
  // Starts at 1, so 0 can mean that no layer is free. Any stored name makes a layer taken, even
  // one HasName does not count; its colour or locks do not matter.
  for (int layer = 1; layer < tv::MaxLayerCount(); ++layer) {
    const Entry* entry = Find(layer);
    if (!entry || (entry->name.isEmpty() && !entry->inUse))
      return layer;
  }
  return 0;
}

int CLayerTable::GetLayerColor(int layer) const {
  const Entry* entry = Find(layer);
  return entry ? entry->color : -1;
}

int CLayerTable::GetLayerLineType(int layer) const {
  const Entry* entry = Find(layer);
  return entry ? entry->lineType : -1;
}

int CLayerTable::GetLayerWidth(int layer) const {
  const Entry* entry = Find(layer);
  return entry ? entry->width : -1;
}

void CLayerTable::SetLayerColor(int layer, int colorIndex) {
  if (Entry* entry = Touch(layer))
    entry->color = colorIndex;
}

void CLayerTable::SetLayerLineType(int layer, int lineType) {
  if (Entry* entry = Touch(layer))
    entry->lineType = lineType;
}

void CLayerTable::SetLayerWidth(int layer, int width) {
  if (Entry* entry = Touch(layer))
    entry->width = width;
}

bool CLayerTable::IsDisplayed(int layer) const {
  const Entry* entry = Find(layer);
  // Find gives null for an invalid layer and for one never written to. Only the second is
  // displayed by default, so validity is tested as well.
  return IsValidLayer(layer) && (!entry || entry->displayed);
}

bool CLayerTable::IsProtected(int layer) const {
  const Entry* entry = Find(layer);
  return entry && entry->isProtected;
}

bool CLayerTable::IsLocked(int layer) const {
  const Entry* entry = Find(layer);
  return entry && entry->locked;
}

bool CLayerTable::IsNoPrint(int layer) const {
  const Entry* entry = Find(layer);
  return entry && entry->noPrint;
}

void CLayerTable::SetDisplayed(int layer, bool on) {
  if (Entry* entry = Touch(layer))
    entry->displayed = on;
}

void CLayerTable::SetProtected(int layer, bool on) {
  if (Entry* entry = Touch(layer))
    entry->isProtected = on;
}

void CLayerTable::SetLocked(int layer, bool on) {
  if (Entry* entry = Touch(layer))
    entry->locked = on;
}

void CLayerTable::SetNoPrint(int layer, bool on) {
  if (Entry* entry = Touch(layer))
    entry->noPrint = on;
}

// Layer 0 is a candidate here, and 0 is also the answer when every layer is locked.
int CLayerTable::FirstUnlockedLayer() {
  for (int layer = 0; layer < tv::MaxLayerCount(); ++layer) {
    if (!IsLocked(layer))
      return layer;
  }
  return 0;
}

// An unnamed layer gives an empty text here, while LayerLabel gives its number: for layer 5,
// nothing against "5".
QString CLayerTable::LayerName(int layer) const { return HasName(layer) ? Find(layer)->name : QString(); }

QString CLayerTable::LayerLabel(int layer) const {
  return HasName(layer) ? Find(layer)->name : QString::number(layer);
}
