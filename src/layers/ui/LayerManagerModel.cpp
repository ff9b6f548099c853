#include "layers/ui/LayerManagerModel.h"

#include "app/DrawingDocument.h"
#include "app/DrawingTransaction.h"
#include "config/Settings.h"
#include "config/Warnings.h"
#include "config/ui/MessageBoxRoutine.h"
#include "platform/MessageBoxService.h"
#include "drawing/CUndoManager.h"
#include "entities/CDrawObject.h"
#include "entities/CLayerTable.h"
#include "entities/DrawObjectArray.h"
#include "util/NumberText.h"
#include "util/UtilServices.h"

#include <algorithm>

namespace {

// Past this many selected rows a button refills the list once instead of rewriting each row.
constexpr size_t kRowsRewrittenInPlace = 10;

}  // namespace

QString FormatLayerRow(DrawingDocument& document, int layer) {
  const CLayerTable& table = document.GetLayerTable();
  int flags = document.GetLayerFlags(layer);
  const bool overrides = table.HasByLayerProps(layer);
  if (overrides)
    flags |= kLayerRowByLayer;
  QString label;
  table.GetLayerName(layer, label);
  QString text;
  text.append(QChar(overrides ? kLayerRowMarkerOverrides : kLayerRowMarker));
  text.append(QChar(flags & 0xFF));
  // An unnamed layer's label is its number: show it once.
  if (IsDigits(label))
    text.append(label);
  else
    text.append(QString::number(layer) + QLatin1Char(' ') + label);
  return text;
}

CLayerListModel::CLayerListModel(DrawingDocument& document)
    : m_document(document), m_launchTable(std::make_unique<CLayerTable>()) {
  m_launchTable->CopyFrom(document.GetLayerTable());
  m_launchLevel = document.GetUndoManager().GetLevel();
}

CLayerListModel::~CLayerListModel() = default;

void CLayerListModel::BuildRows(int listMode) {
  QStringList names;
  m_document.GetLayerNameList(names, false);
  if (!m_rows.empty() && listMode == m_listMode && !names.isEmpty())
    return;
  m_rows.clear();
  m_listMode = listMode;
  const CLayerTable& table = m_document.GetLayerTable();
  for (int layer = 0; layer < names.size(); ++layer) {
    if (!m_document.IsLayerListed(layer, names[layer], false))
      continue;
    CLayerRec row;
    row.label = names[layer];
    row.layer = layer;
    row.inUse = m_document.IsLayerInUse(layer) ? 1 : 0;
    row.isProtected = table.IsProtected(layer) ? 1 : 0;
    row.isLocked = table.IsLocked(layer) ? 1 : 0;
    row.isNoPrint = table.IsNoPrint(layer) ? 1 : 0;
    m_rows.push_back(row);
  }
  // The selection names rows: keep only those still there.
  std::erase_if(m_selected, [this](int row) { return row >= int(m_rows.size()); });
  if (m_focused >= int(m_rows.size()))
    m_focused = -1;
}

void CLayerListModel::Rebuild() {
  m_document.RecomputeLayerUse(0);
  BuildRows(-1);
  BuildRows(GetSettingValues()->ShortLayerList);
}

QStringList CLayerListModel::RowTexts() const {
  QStringList texts;
  texts.reserve(qsizetype(m_rows.size()));
  for (const CLayerRec& row : m_rows)
    texts.append(FormatLayerRow(m_document, row.layer));
  return texts;
}

int CLayerListModel::RowOf(int layer) const {
  const auto at = std::find_if(m_rows.begin(), m_rows.end(),
                               [layer](const CLayerRec& row) { return row.layer == layer; });
  return at == m_rows.end() ? -1 : int(at - m_rows.begin());
}

void CLayerListModel::Select(const std::vector<int>& rows, int focused) {
  m_selected.clear();
  for (const int row : rows) {
    if (row >= 0 && row < int(m_rows.size()))
      m_selected.push_back(row);
  }
  m_focused = focused >= 0 && focused < int(m_rows.size()) ? focused : -1;
}

void CLayerListModel::SelectLayers(const std::vector<int>& layers) {
  std::vector<int> rows;
  for (const int layer : layers) {
    if (const int row = RowOf(layer); row >= 0)
      rows.push_back(row);
  }
  Select(rows, rows.empty() ? -1 : rows.back());
}

std::vector<int> CLayerListModel::SelectedLayers() const {
  std::vector<int> layers;
  layers.reserve(m_selected.size());
  for (const int row : m_selected)
    layers.push_back(m_rows[size_t(row)].layer);
  return layers;
}

bool CLayerListModel::IsCurrent(int layer) const {
  return layer == GetSettingValues()->CurrentLayer;
}

CLayerListModel::SelectionFlags CLayerListModel::GetSelectionFlags() const {
  SelectionFlags flags;
  const std::vector<int> layers = SelectedLayers();
  if (layers.empty())
    return flags;
  flags = {true, true, true, true, IsCurrent(layers.back())};
  const CLayerTable& table = m_document.GetLayerTable();
  for (const int layer : layers) {
    flags.displayed = flags.displayed && table.IsDisplayed(layer);
    flags.isProtected = flags.isProtected && table.IsProtected(layer);
    flags.locked = flags.locked && table.IsLocked(layer);
    flags.noPrint = flags.noPrint && table.IsNoPrint(layer);
  }
  return flags;
}

bool CLayerListModel::FinishRows(size_t changedRows) {
  if (m_selected.size() >= kRowsRewrittenInPlace) {
    ++m_refills;
    Rebuild();
    return true;
  }
  m_rowRewrites += int(changedRows);
  return false;
}

void CLayerListModel::SetCurrent() {
  if (m_focused < 0)
    return;
  const int layer = m_rows[size_t(m_focused)].layer;
  if (!IsCurrent(layer))
    m_document.SetCurrentLayer(layer);
}

bool CLayerListModel::ToggleDisplayed() {
  MarkChanged();
  const bool on = !GetSelectionFlags().displayed;
  size_t changed = 0;
  for (const int layer : SelectedLayers()) {
    if (IsCurrent(layer))
      continue;
    m_document.SetLayerDisplayed(layer, on);
    ++changed;
  }
  return FinishRows(changed);
}

bool CLayerListModel::ToggleProtected() {
  MarkChanged();
  const bool on = !GetSelectionFlags().isProtected;
  CLayerTable& table = m_document.GetLayerTable();
  size_t changed = 0;
  for (const int layer : SelectedLayers()) {
    if (table.IsLocked(layer)) {
      ShowWarning(QStringLiteral("A Locked Layer cannot be protected. It must be Unlocked first."),
                  &GetSettingValues()->WarningUnlockLayer);
      continue;
    }
    m_document.SetLayerProtected(layer, on);
    m_document.SetLayerLocked(layer, false);
    ++changed;
  }
  return FinishRows(changed);
}

bool CLayerListModel::ToggleLocked() {
  MarkChanged();
  const bool on = !GetSelectionFlags().locked;
  Settings* configuration = GetSettingValues();
  size_t changed = 0;
  for (const int layer : SelectedLayers()) {
    if (IsCurrent(layer) && !configuration->AddToLockedLayer) {
      ShowWarning(QStringLiteral("A Locked Layer cannot be made current."),
                  &configuration->WarningLockLayerMakeCurrentAttempt);
      continue;
    }
    if (!m_document.SetLayerLocked(layer, on))
      ShowMessageBox(DrawingDocument::CurrentLayerLockRefusal(), MB_OK);
    // The document refuses to lock the current layer: its protection stays.
    if (m_document.GetLayerTable().IsLocked(layer) == on)
      m_document.SetLayerProtected(layer, false);
    ++changed;
  }
  return FinishRows(changed);
}

bool CLayerListModel::ToggleNoPrint() {
  MarkChanged();
  const bool on = !GetSelectionFlags().noPrint;
  const std::vector<int> layers = SelectedLayers();
  for (const int layer : layers)
    m_document.SetLayerNoPrint(layer, on);
  return FinishRows(layers.size());
}

void CLayerListModel::SetSelectedDisplayed(bool on) {
  for (const int layer : SelectedLayers())
    m_document.SetLayerDisplayed(layer, on);
  Rebuild();
}

void CLayerListModel::DisplaySelectedOnly() {
  MarkChanged();
  Settings* configuration = GetSettingValues();
  const int current = configuration->CurrentLayer;
  // With no current layer the document's rule cannot keep one displayed.
  configuration->CurrentLayer = -1;
  const std::vector<int> layers = SelectedLayers();
  if (!layers.empty()) {
    CLayerTable& table = m_document.GetLayerTable();
    table.SetAllDisplayed(false);
    for (const int layer : layers)
      table.SetDisplayed(layer, true);
    m_document.InvalidateLayerExtents();
  }
  // Through the document, which shows the layer again when it was hidden.
  m_document.SetCurrentLayer(current);
  ShowOnPromptLine(QStringLiteral("[Selected layers displayed, current layer may NOT be displayed]"));
  Rebuild();
}

void CLayerListModel::SetAllDisplayed(bool on) {
  m_document.SetAllLayersDisplayed(on);
  Rebuild();
}

void CLayerListModel::SetPreview(bool on) {
  if (on == m_preview)
    return;
  m_preview = on;
  CLayerTable& table = m_document.GetLayerTable();
  if (on) {
    table.SaveDisplayed();
    ShowSelectionPreview();
    return;
  }
  table.RestoreDisplayed();
  m_document.InvalidateLayerExtents();
}

void CLayerListModel::ShowSelectionPreview() {
  if (!m_preview)
    return;
  CLayerTable& table = m_document.GetLayerTable();
  table.SetAllDisplayed(false);
  for (const int layer : SelectedLayers())
    table.SetDisplayed(layer, true);
  if (m_selected.size() == 1)
    SetCurrent();
  m_document.InvalidateLayerExtents();
}

void CLayerListModel::ApplyByLayer(const std::vector<int>& layers, int color, int lineType, int width) {
  CLayerTable& table = m_document.GetLayerTable();
  for (const int layer : layers) {
    table.SetByLayerColor(layer, color);
    table.SetByLayerLineType(layer, lineType);
    table.SetByLayerWidth(layer, width);
  }
  Rebuild();
}

int CLayerListModel::EraseData() {
  MarkChanged();
  const CLayerTable& table = m_document.GetLayerTable();
  std::vector<int> targets;
  for (const int layer : SelectedLayers()) {
    if (!table.IsLocked(layer))
      targets.push_back(layer);
  }
  CDrawObjectPtrArray objects;
  for (const std::unique_ptr<CDrawObject>& owned : m_document.GetObjects()) {
    CDrawObject* object = owned.get();
    const int layer = object->GetLayer();
    if (!object->IsErased() && std::find(targets.begin(), targets.end(), layer) != targets.end() &&
        !table.IsLockedFor(layer, 0))
      objects.Add(object);
  }
  const int count = int(objects.GetSize());
  if (count > 0) {
    DrawingTransaction change = m_document.BeginTransaction(kUndoErase);
    change.Erase(objects);
    change.Commit();
  }
  Rebuild();
  return count;
}

void CLayerListModel::UndoSinceLaunch() {
  if (!m_changed)
    return;
  if (m_document.GetUndoManager().GetLevel() > m_launchLevel)
    m_document.UndoLastLevel(false);
  // The copy only adds names: drop today's first, so a name that moved since
  // the launch is not left on two layers.
  CLayerTable& table = m_document.GetLayerTable();
  const std::vector<CLayerName> names = table.GetNames();
  for (const CLayerName& entry : names)
    table.SetLayerName(entry.Layer, QString());
  table.CopyFrom(*m_launchTable);
  m_document.InvalidateLayerExtents();
  Rebuild();
  if (m_document.GetUndoManager().GetLevel() <= m_launchLevel)
    m_changed = false;
}
