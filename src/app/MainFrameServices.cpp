// The main frame's layer sets, saved layer table, busy counter and
// dialog-refresh flag.
#include "app/MainFrameServices.h"

#include "app/DrawingDocument.h"
#include "app/ObjectQuickLists.h"
#include "config/Settings.h"

#include <algorithm>

namespace {

// Keeps layer on/off states as packed bits and moves them between layer tables, record lists and
// plain value lists. Separately it holds one saved layer table, which ending a reference edit
// either puts back or drops. Changes to the active document's table need a document to be set;
// without one those steps are skipped.
bool TestBit(const LayerBits& bits, int layer) { return (bits[size_t(layer) / 8] >> (layer % 8)) & 1u; }

// Layer 10 is bit 2 of byte 1, mask 4; the other seven bits of the byte keep their values.
void SetBit(LayerBits& bits, int layer, bool on) {
  const quint8 mask = quint8(1u << (layer % 8));
  if (on)
    bits[size_t(layer) / 8] |= mask;
  else
    bits[size_t(layer) / 8] &= quint8(~mask);
}

// The layers a list of this size speaks for.
int LayersOf(size_t size) { return int(std::min<size_t>(size, size_t(GetLayerLimit()))); }

}  // namespace

MainFrameServices::MainFrameServices(ObjectQuickLists& quickLists) : m_quickLists(quickLists) {
  m_sets[0].fill(0xFF);
  m_sets[1].fill(0xFF);
}

MainFrameServices::~MainFrameServices() = default;

void MainFrameServices::StoreLayerStates(const CLayerTable& table, LayerBits& set) {
  table.GetDisplayedBits(set);
  m_workingFilled = true;
}

CLayerTable* MainFrameServices::ApplyLayerStates(const LayerBits& set) {
  if (!m_document)
    return nullptr;
  CLayerTable& table = m_document->GetLayerTable();
  table.SetDisplayedBits(set);
  return &table;
}

int MainFrameServices::StoreWorkingLayerStates(const CLayerTable& table) {
  StoreLayerStates(table, m_sets[2]);
  // The bits do not say which layer is current, so it is remembered beside them.
  m_workingCurrentLayer = table.GetCurrentLayer();
  return m_workingCurrentLayer;
}

void MainFrameServices::SetWorkingLayerBits(const std::vector<LayerRecord>& records) {
  // Layers past the end of the list keep their earlier bits: a list of three changes only layers 0
  // to 2.
  for (int layer = 0; layer < LayersOf(records.size()); ++layer)
    SetBit(m_sets[2], layer, records[size_t(layer)].Values[1] != 0);
  m_workingFilled = true;
}

void MainFrameServices::SetWorkingLayerBits(const std::vector<int>& values) {
  for (int layer = 0; layer < LayersOf(values.size()); ++layer)
    SetBit(m_sets[2], layer, values[size_t(layer)] != 0);
  m_workingFilled = true;
}

void MainFrameServices::GetWorkingLayerBits(std::vector<LayerRecord>& records) const {
  // Records at or above the layer limit have no bit to read and keep their value.
  for (int layer = 0; layer < LayersOf(records.size()); ++layer)
    records[size_t(layer)].Values[1] = TestBit(m_sets[2], layer) ? 1 : 0;
}

void MainFrameServices::GetWorkingLayerBits(std::vector<int>& values) const {
  for (int layer = 0; layer < LayersOf(values.size()); ++layer)
    values[size_t(layer)] = TestBit(m_sets[2], layer) ? 1 : 0;
}

void MainFrameServices::SaveLayerTableCopy(const CLayerTable& table) {
  m_savedTable = std::make_unique<CLayerTable>();
  m_savedTable->CopyFrom(table);
  m_savedCurrentLayer = table.GetCurrentLayer();
  m_savedHideCurrentLayerAllowed = GetSettingValues()->HideCurrentLayerAllowed;
}

void MainFrameServices::RestoreLayerTableCopy(CLayerTable& table) {
  if (!m_savedTable)
    return;
  table.CopyFrom(*m_savedTable);
  // The hide setting remembered with the copy is not put back here; callers can read it through
  // its getter.
  GetSettingValues()->CurrentLayer = m_savedCurrentLayer;
  // Dropping the copy makes a second restore do nothing, so later layer changes are not
  // overwritten.
  m_savedTable.reset();
}

void MainFrameServices::ResetXRefStates(bool all) {
  CLayerTable* current = m_document ? &m_document->GetLayerTable() : nullptr;
  if (all) {
    ResetXRefObjects();
    // Must come before the two resets below, which clear both the copy and the flag tested here.
    if (m_savedForXRef && current)
      RestoreLayerTableCopy(*current);
    m_savedTable.reset();
    m_savedForXRef = false;
    ClearXRefEditValue();
  } else {
    m_savedForXRef = false;
    if (current)
      RestoreLayerTableCopy(*current);
  }
  m_quickLists.SyncQuickList(true);
}

bool MainFrameServices::IsBusy() {
  if (m_busyForced)
    return true;
  // Surplus decrements are forgotten: from -2 the count becomes 0, so the next increment gives 1
  // and reads busy instead of -1. While the force flag is on, this is not reached and the count
  // stays as it is.
  m_busyCount = std::max(m_busyCount, 0);
  return m_busyCount > 0;
}

void MainFrameServices::RequestDialogRefresh(bool on) {
  if (!IsCommandProcessorBusy())
    m_dialogRefresh = on;
}
