// The tab list: creation and removal of tabs, switching with the settings
// exchange, per-tab tables and flags, print lists and settings files.
#include "app/CDrawingTabs.h"

#include "config/CConfiguration.h"
#include "drawing/CUndoManager.h"
#include "entities/CDrawObject.h"
#include "platform/Exceptions.h"
#include "platform/TextFile.h"
#include "platform/Windows1252.h"

#include <QFile>
#include <QSaveFile>
#include <QScopeGuard>

#include <algorithm>

namespace {

const QString kStrippedPrompt =
    QStringLiteral("[Illegal characters were stripped from the string and replaced with underline charactor]");

bool SameText(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Whether the record answers to the name as FindTab compares it.
bool Matches(const CTabSettings& record, const QString& title) {
  // The title must already be cut by TabFileTitle. A drawing tab is known by its file title, any
  // other tab by its sub name, as it shares the drawing's name.
  return record.isDrawingTab ? SameText(TabFileTitle(record.name), title) : SameText(record.subName, title);
}

// One character per layer: '0' plus 1 displayed, 2 protected, 4 locked, 8
// not printed, as the configuration's "LayerStatus" value has it.
QString LayerStatusText(const CLayerTable& layers) {
  CConfiguration& configuration = *GetConfiguration();
  // The table answers the protected test only while this is on.
  const int activate = configuration.ActivateProtectedLayers;
  configuration.ActivateProtectedLayers = 1;
  // The guard puts the switch back on every way out, also when building the text throws.
  const auto restore = qScopeGuard([&] { configuration.ActivateProtectedLayers = activate; });
  QString status;
  configuration.LayerFlagsText(status, layers);
  return status;
}

}  // namespace

CDrawingTabs::CDrawingTabs(DrawingTabsOwner& owner) : m_owner(owner) {}

// The owner releases the drawings' locks itself before it goes.
CDrawingTabs::~CDrawingTabs() = default;

// Takes -1 as the current tab and throws when that is not valid either, as with an empty list. The
// message names the index that was passed, not the resolved one.
int CDrawingTabs::Resolve(int index) const {
  const int resolved = index == -1 ? m_current : index;
  if (!IsValid(resolved))
    throw CInvalidArgException(QStringLiteral("tab index %1").arg(index));
  return resolved;
}

CTabSettings& CDrawingTabs::Record(int index) { return *m_tabs[size_t(Resolve(index))]; }

const CTabSettings& CDrawingTabs::Record(int index) const { return *m_tabs[size_t(Resolve(index))]; }

// The record belongs to the caller until it is pushed to the list.
std::unique_ptr<CTabSettings> CDrawingTabs::NewRecord(const QString& name) {
  auto record = std::make_unique<CTabSettings>();
  record->Init(name, m_owner.GetUndoDocument());
  return record;
}

// The lock is given back by name before the record is released. A record released earlier does not
// give its lock back a second time, and layout and view tabs have none of their own to give.
void CDrawingTabs::DropRecord(std::unique_ptr<CTabSettings> record) {
  if (!record)
    return;
  if (!record->IsReleased() && record->isDrawingTab)
    m_owner.ReleaseLock(record->name);
  record->Release();
}

// The record leaves the list before its lock is released, so the owner never meets a half-removed
// tab there. m_current is not adjusted; each caller has to do that.
void CDrawingTabs::RemoveAt(int index) {
  std::unique_ptr<CTabSettings> record = std::move(m_tabs[size_t(index)]);
  m_tabs.erase(m_tabs.begin() + index);
  DropRecord(std::move(record));
}

// ---- Creation

int CDrawingTabs::AddTab(const QString& name, bool isDrawingTab, bool isLayout, int viewKind) {
  // The record is filled completely before it enters the list, and the tabs already there keep
  // their indexes because it goes to the end.
  std::unique_ptr<CTabSettings> record = NewRecord(name);
  record->viewKind = viewKind;
  record->isDrawingTab = isDrawingTab;
  record->isLayout = isLayout;
  if (record->MakeSettingsFileName())
    m_owner.ShowTabsPrompt(kStrippedPrompt);
  // Done while the old tab is still current: once m_current moves below, the settings and the
  // shown view could no longer be put to the right record.
  if (!m_tabs.empty()) {
    CTabSettings& current = GetCurrentTab();
    current.SaveSettings();
    current.RememberView(m_owner.GetShownViewRect(), m_owner.GetShownWindow());
  }
  // Layout and view tabs start with the drawing's layers.
  if (viewKind != kPlainTab || isLayout) {
    // The very first tab has no drawing to copy from and keeps the layers it was made with.
    if (!m_tabs.empty())
      record->tables.layers->CopyFrom(*GetCurrentDrawingTab().tables.layers);
  }
  m_tabs.push_back(std::move(record));
  m_current = GetCount() - 1;
  return m_current;
}

// Makes the drawing's tab first when none answers to its name, as the stored layout or view needs
// that tab's layers.
int CDrawingTabs::AddStoredTab(const QString& drawingName, const QString& subName, const QString& settingsText,
                               int viewKind) {
  if (FindTab(drawingName) < 0)
    AddTab(drawingName, true, false, kPlainTab);
  if (subName.isEmpty())
    return m_current;
  // The record carries the drawing's name, by which LayoutAndViewTabsOf later finds it as
  // belonging to that drawing.
  std::unique_ptr<CTabSettings> record = NewRecord(drawingName);
  QString sub = subName;
  // A sub name equal to the drawing's title would make both tabs answer to one name in FindTab, so
  // "-1" is added to it.
  if (SameText(sub, TabFileTitle(drawingName)))
    sub += QStringLiteral("-1");
  if (sub.endsWith(QLatin1Char('.')))
    sub.chop(1);
  record->subName = sub;
  record->isDrawingTab = false;
  record->viewKind = viewKind;
  // A stored tab without a view kind is taken as a layout.
  record->isLayout = viewKind == kPlainTab;
  // Like every layout and view tab it starts with the drawing's layers.
  const int drawing = FindTab(drawingName);
  if (drawing >= 0)
    record->tables.layers->CopyFrom(*GetTables(drawing).layers);
  if (record->MakeSettingsFileName())
    m_owner.ShowTabsPrompt(kStrippedPrompt);
  // QSaveFile replaces the old file only on commit, so a failed open or a short write leaves the
  // old content in place. The size is compared with the encoded bytes, not with the characters of
  // the text.
  QSaveFile file(record->settingsFile);
  const QByteArray settingsBytes = Windows1252::Encode(settingsText);
  if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && file.write(settingsBytes) == settingsBytes.size())
    file.commit();
  m_tabs.push_back(std::move(record));
  m_current = GetCount() - 1;
  return m_current;
}

// Turns the current record into the drawing's tab in place, so no index changes and the record
// keeps its tables and undo manager.
bool CDrawingTabs::ReuseEmptyTab(const QString& name) {
  if (!IsCurrentTabEmpty())
    return false;
  CTabSettings& record = Record(-1);
  record.name = name;
  record.subName.clear();
  record.isDrawingTab = true;
  record.isLayout = false;
  record.viewKind = kPlainTab;
  record.modified = record.changedSinceAutoSave = record.layoutChanged = false;
  // The old settings file goes with the new name.
  if (record.MakeSettingsFileName())
    m_owner.ShowTabsPrompt(kStrippedPrompt);
  // Comes after the new file name is made, so that the settings are stored under the new name.
  record.SaveSettings();
  return true;
}

// The last remaining tab is never removed, and an index out of range is ignored where Resolve
// would throw.
void CDrawingTabs::RemoveTab(int index) {
  const int at = index == -1 ? m_current : index;
  if (at < 0 || at >= GetCount() || GetCount() <= 1)
    return;
  RemoveAt(at);
  // With three tabs and the last one current, removing it leaves m_current at 2 with two tabs in
  // the list, so it steps back to 1.
  if (m_current >= GetCount())
    --m_current;
}

// The current tab is the one that survives, unless there is exactly one drawing tab; then the
// first tab does.
void CDrawingTabs::RemoveAllTabs(bool deleteLast) {
  if (CountDrawingTabs() == 1)
    m_current = 0;
  // Removes from the front until the current tab stands at 0. With five tabs and current 2, two go
  // here and the two behind it in the next loop.
  while (m_current > 0 && GetCount() > 1) {
    RemoveAt(0);
    --m_current;
  }
  while (GetCount() > 1)
    RemoveAt(GetCount() - 1);
  m_current = m_tabs.empty() ? -1 : 0;
  if (deleteLast && !m_tabs.empty()) {
    RemoveAt(0);
    m_current = -1;
  }
}

// With two or more drawings only the current tab stays. With fewer, the first tab stays, and the
// current one too if there are layouts or views. Both arguments come back as positions in the list
// before the removal, while m_current is set for the list after it.
void CDrawingTabs::CloseOtherTabs(int& current, int& second) {
  const TabKinds kinds = GetTabKinds();
  second = (kinds.anyLayout || kinds.anyView) ? current : 0;
  int keep = 0;
  if (kinds.drawingTabs >= 2)
    keep = second = current;
  // Runs from the end, so a removal does not shift the tabs still to be visited, and keep and
  // second go on naming the right ones.
  for (int i = GetCount() - 1; i >= 0; --i) {
    if (i == keep || i == second)
      continue;
    m_tabs[size_t(i)]->markedForRemoval = true;
    RemoveAt(i);
  }
  m_current = 0;
  current = keep;
}

void CDrawingTabs::ReorderTabs(const QStringList& names) {
  // The current tab is remembered by its address, which stays the same while the records move
  // between the vectors.
  CTabSettings* currentRecord = IsValid(m_current) ? m_tabs[size_t(m_current)].get() : nullptr;
  std::vector<std::unique_ptr<CTabSettings>> ordered;
  ordered.reserve(m_tabs.size());
  for (const QString& name : names) {
    const QString title = TabFileTitle(name);
    // Records that cannot be told apart by name are taken in their old order.
    const auto found = std::find_if(m_tabs.begin(), m_tabs.end(),
                                    [&](const std::unique_ptr<CTabSettings>& r) { return r && Matches(*r, title); });
    if (found != m_tabs.end())
      ordered.push_back(std::move(*found));
  }
  // Tabs that no name asked for follow in their old order, so none is lost: A, B, C sorted by the
  // names C, A gives C, A, B.
  for (auto& record : m_tabs) {
    if (record)
      ordered.push_back(std::move(record));
  }
  m_tabs = std::move(ordered);
  for (int i = 0; i < GetCount(); ++i) {
    if (m_tabs[size_t(i)].get() == currentRecord)
      m_current = i;
  }
}

// Answers the indexes in ascending order, which RemoveLayoutAndViewTabsOf relies on. An index of a
// tab that is no drawing gives an empty list.
std::vector<int> CDrawingTabs::LayoutAndViewTabsOf(int drawingIndex) const {
  const CTabSettings& owner = Record(drawingIndex);
  std::vector<int> found;
  if (!owner.isDrawingTab)
    return found;
  for (int i = 0; i < GetCount(); ++i) {
    const CTabSettings& record = *m_tabs[size_t(i)];
    if ((record.isLayout || record.IsViewTab()) && !record.isDrawingTab && SameText(record.name, owner.name))
      found.push_back(i);
  }
  return found;
}

void CDrawingTabs::RemoveLayoutAndViewTabsOf(int drawingIndex) {
  const std::vector<int> going = LayoutAndViewTabsOf(drawingIndex);
  if (going.empty())
    return;
  // Both tabs are held by address, as their indexes can change with every removal.
  const CTabSettings* drawing = m_tabs[size_t(Resolve(drawingIndex))].get();
  const CTabSettings* current = IsValid(m_current) ? m_tabs[size_t(m_current)].get() : nullptr;
  // Removes from the highest index down, so the indexes still waiting in the list stay right. When
  // the current tab goes, its drawing takes its place.
  for (auto it = going.rbegin(); it != going.rend(); ++it) {
    if (m_tabs[size_t(*it)].get() == current)
      current = drawing;
    RemoveAt(*it);
  }
  for (int i = 0; i < GetCount(); ++i) {
    if (m_tabs[size_t(i)].get() == current)
      m_current = i;
  }
}

// The tab's name is not looked at: a named drawing without objects counts as empty too. Layouts
// with a sub name and views do not, so ReuseEmptyTab leaves them alone.
bool CDrawingTabs::IsCurrentTabEmpty() const {
  if (!IsValid(m_current))
    return false;
  const CTabSettings& record = *m_tabs[size_t(m_current)];
  return record.m_objects.IsEmpty() && record.subName.isEmpty() && record.viewKind == kPlainTab;
}

// ---- Switching

void CDrawingTabs::SetCurrentTab(int index) {
  const int target = Resolve(index);
  // During loading the tab left behind is neither saved nor asked for its view, and the previous
  // tab is not recorded.
  if (m_loading) {
    m_current = target;
    GetTabRecord(target, false).LoadSettings();
    return;
  }
  if (IsValid(m_current)) {
    // A switch to the tab itself remembers too: entering shows what was remembered.
    GetTabRecord(m_current, true).RememberView(m_owner.GetShownViewRect(), m_owner.GetShownWindow());
    // The old settings have to be saved before the target's are loaded over them. For a view tab
    // the record used here is the drawing's, while the view above is remembered in the view tab
    // itself.
    if (target != m_current)
      GetTabRecord(m_current, false).SaveSettings();
  }
  GetTabRecord(target, false).LoadSettings();
  m_previous = m_current;
  // Index 0 is left out, so the field keeps the last tab other than the first.
  if (target > 0)
    m_lastNonZero = target;
  m_current = target;
}

// Moves only the indexes. No settings are saved or loaded and the index is not checked, so the
// caller has to see to both.
void CDrawingTabs::SelectIndex(int index) {
  m_previous = m_current;
  if (index > 0)
    m_lastNonZero = index;
  m_current = index;
}

// Runs the work with another tab current and then returns, without touching the previous or last
// non-zero tab. The work must not remove or reorder tabs, as the way back uses the saved index and
// record.
bool CDrawingTabs::VisitTab(int index, const std::function<void()>& work) {
  const int target = Resolve(index);
  if (target == m_current || !IsValid(m_current)) {
    work();
    return true;
  }
  CTabSettings& current = GetTabRecord(m_current, false);
  // If the current settings cannot be saved, leaving would lose them. The work then runs on the
  // current tab, and false tells the caller so.
  if (!current.SaveSettings()) {
    work();
    return false;
  }
  const int savedCurrent = m_current;
  // Set up before the target is loaded, so the current tab also comes back when that load or the
  // work throws. The index goes back first, then the settings.
  const auto back = qScopeGuard([this, savedCurrent, &current] {
    m_current = savedCurrent;
    current.LoadSettings();
  });
  GetTabRecord(target, false).LoadSettings();
  m_current = target;
  work();
  return true;
}

int CDrawingTabs::GetLastNonZero() {
  // The stored index can outlive its tab when the list gets shorter, so it is checked when asked
  // for.
  if (!IsValid(m_lastNonZero))
    m_lastNonZero = -1;
  return m_lastNonZero;
}

// An empty list gives 0 and -1 with false, so a loop from first to last runs no round.
bool CDrawingTabs::GetIndexRange(int& first, int& last) const {
  first = 0;
  last = GetCount() - 1;
  return last >= first;
}

// ---- Fetching

CTabSettings& CDrawingTabs::GetTabRecord(int index, bool allowView) {
  if (m_tabs.empty())
    throw CInvalidArgException(QStringLiteral("no tabs"));
  const int at = index == -1 ? m_current : index;
  // Falls back to the first tab on a bad index, unlike Resolve, which throws; only an empty list
  // is an error here.
  if (!IsValid(at)) {
    m_tabs.front()->ownIndex = 0;
    return *m_tabs.front();
  }
  CTabSettings& record = *m_tabs[size_t(at)];
  // A view tab has no settings of its own to exchange, so the caller gets a drawing tab unless it
  // asks for the view. ownIndex is not set on that way out.
  if (record.viewKind != kPlainTab && !allowView)
    return GetCurrentDrawingTab();
  record.ownIndex = at;
  return record;
}

CTabSettings& CDrawingTabs::GetCurrentDrawingTab() {
  if (m_tabs.empty())
    throw CInvalidArgException(QStringLiteral("no tabs"));
  if (IsValid(m_current) && m_tabs[size_t(m_current)]->isDrawingTab)
    return *m_tabs[size_t(m_current)];
  // Stands in when the current tab is a layout or a view. CurrentDrawingIndex instead looks for
  // the drawing by name.
  return *m_tabs.front();
}

// Only a view tab answers for itself; for a layout the result is the current drawing tab.
CTabSettings& CDrawingTabs::GetOwnTab(int index) {
  CTabSettings& record = Record(index);
  return record.IsViewTab() ? record : GetCurrentDrawingTab();
}

// ---- Per-tab tables

CDrawObjectArray& CDrawingTabs::WritableObjectArray(int index) {
  CTabSettings& record = Record(index);
  if (record.viewKind == kPlainTab)
    return record.m_objects;
  // A view tab shows the objects of the tab its name finds.
  const int found = FindTab(record.name);
  // Only a plain tab's list is handed out for a view; if the name finds none, the view's own list
  // is used.
  if (found >= 0 && m_tabs[size_t(found)]->viewKind == kPlainTab)
    return m_tabs[size_t(found)]->m_objects;
  return record.m_objects;
}

const CDrawObjectArray& CDrawingTabs::GetDrawingObjects(int index) {
  CTabSettings& record = Record(index);
  return record.isDrawingTab ? record.m_objects : m_tabs.front()->m_objects;
}

// Layouts and views have tables in their records too, but this answers the first tab's for them.
DrawingTables& CDrawingTabs::GetTables(int index) {
  CTabSettings& record = Record(index);
  return record.isDrawingTab ? record.tables : m_tabs.front()->tables;
}

CLayerTable& CDrawingTabs::GetLayerTable(int index) { return *GetTables(index).layers; }

CUndoManager& CDrawingTabs::GetUndoManager() {
  CTabSettings& record = Record(-1);
  // A layout without a view kind has its own undo manager; a view tab records in the drawing's.
  return record.viewKind == kPlainTab ? *record.undo : *GetCurrentDrawingTab().undo;
}

// ---- Kind queries

bool CDrawingTabs::IsDrawingTab(int index) { return Record(index).isDrawingTab; }

bool CDrawingTabs::IsLayoutTab(int index) { return Record(index).isLayout; }

int CDrawingTabs::GetViewKind(int index) { return Record(index).viewKind; }

bool CDrawingTabs::IsThreeDTab(int index) { return Record(index).viewKind == kThreeDViewTab; }

// The marks do not exclude each other: a 3D view sets both anyView and anyThreeD.
TabKinds CDrawingTabs::GetTabKinds() const {
  TabKinds kinds;
  for (const auto& record : m_tabs) {
    if (record->isDrawingTab)
      ++kinds.drawingTabs;
    if (record->isLayout)
      kinds.anyLayout = true;
    if (record->viewKind != kPlainTab)
      kinds.anyView = true;
    if (record->viewKind == kThreeDViewTab)
      kinds.anyThreeD = true;
  }
  return kinds;
}

int CDrawingTabs::CountDrawingTabs() const {
  return int(std::count_if(m_tabs.begin(), m_tabs.end(), [](const auto& r) { return r->isDrawingTab; }));
}

int CDrawingTabs::CountLayoutTabs() const {
  return int(std::count_if(m_tabs.begin(), m_tabs.end(), [](const auto& r) { return r->isLayout; }));
}

int CDrawingTabs::CountViewTabs() const {
  return int(std::count_if(m_tabs.begin(), m_tabs.end(), [](const auto& r) { return r->IsViewTab(); }));
}

bool CDrawingTabs::HasSecondTabLayout() const { return GetCount() > 1 && m_tabs[1]->isLayout; }

// ---- Names

int CDrawingTabs::FindTab(const QString& name) const {
  // Only titles are compared and the first match wins, so of two drawings with one title the
  // earlier tab is found. GetBPSByName compares whole names for that reason.
  const QString title = TabFileTitle(name);
  for (int i = 0; i < GetCount(); ++i) {
    if (Matches(*m_tabs[size_t(i)], title))
      return i;
  }
  return -1;
}

QString CDrawingTabs::GetTabLabel() {
  const CTabSettings& record = Record(-1);
  QString label = record.subName.isEmpty() ? TabFileTitle(record.name) : record.subName;
  // Dots become underlines, so "Part 1.2" is shown as "Part 1_2".
  label.replace(QLatin1Char('.'), QLatin1Char('_'));
  return label;
}

void CDrawingTabs::SetSubName(const QString& text) { Record(-1).subName = text; }

QStringList CDrawingTabs::GetDrawingTabNames() const {
  QStringList names;
  for (const auto& record : m_tabs) {
    if (record->isDrawingTab)
      names.append(record->name);
  }
  return names;
}

// Gives each tab the name that Matches knows it by, in tab order.
QStringList CDrawingTabs::GetTabNames() const {
  QStringList names;
  for (const auto& record : m_tabs)
    names.append(record->isDrawingTab ? record->name : record->subName);
  return names;
}

QStringList CDrawingTabs::GetLayoutNames() const {
  QStringList names;
  for (const auto& record : m_tabs) {
    if (record->isLayout)
      names.append(record->subName);
  }
  return names;
}

// Skips the first tab even if it is a layout.
int CDrawingTabs::GetLayoutNamesAfterFirst(QStringList& names) const {
  names.clear();
  for (int i = 1; i < GetCount(); ++i) {
    if (m_tabs[size_t(i)]->isLayout)
      names.append(m_tabs[size_t(i)]->subName);
  }
  return int(names.size());
}

bool CDrawingTabs::IsLayoutNameUsed(const QString& name) {
  for (int i = 0; i < GetCount(); ++i) {
    const CTabSettings& record = *m_tabs[size_t(i)];
    // The current tab is left out, so a layout may keep its own name when it is renamed.
    if (i != m_current && record.isLayout && SameText(record.subName, name))
      return true;
  }
  return false;
}

std::vector<int> CDrawingTabs::GetLayoutTabsOf(int drawingIndex) const {
  const CTabSettings& drawing = Record(drawingIndex);
  std::vector<int> layouts;
  if (!drawing.isDrawingTab)
    return layouts;
  for (int i = 0; i < GetCount(); ++i) {
    const CTabSettings& record = *m_tabs[size_t(i)];
    if (record.isLayout && !record.isDrawingTab && SameText(record.name, drawing.name))
      layouts.push_back(i);
  }
  return layouts;
}

void CDrawingTabs::RenameDrawing(int drawingIndex, const QString& name) {
  CTabSettings& drawing = Record(drawingIndex);
  // The layouts and views are found by the drawing's old name, so the drawing itself is renamed
  // last. The settings files keep their names.
  for (const int tab : LayoutAndViewTabsOf(drawingIndex))
    m_tabs[size_t(tab)]->name = name;
  drawing.name = name;
}

// ---- View state

CFRect CDrawingTabs::GetEntryView(int index) {
  CTabSettings& record = Record(index);
  // Works once: the first call after the mark was set gives an empty rectangle, and the calls
  // after it give the saved view. Asking therefore changes the record.
  if (record.firstViewPending) {
    record.firstViewPending = false;
    return CFRect();
  }
  return record.savedView;
}

int CDrawingTabs::GetViewTabInfos(std::vector<CViewTabInfo>& infos) const {
  infos.clear();
  for (const auto& record : m_tabs) {
    if (record->IsViewTab())
      infos.push_back({record->subName, record->savedView, record->viewSetting});
  }
  return int(infos.size());
}

// ---- Flags

void CDrawingTabs::SetLayoutChanged(bool changed) { GetCurrentTab().layoutChanged = changed; }

// A change in one of the drawing's layouts or views counts as a change of the drawing. An index
// that is no drawing answers false instead of throwing.
bool CDrawingTabs::IsDrawingChangedSinceAutoSave(int drawingIndex) const {
  if (!IsValid(drawingIndex) || !m_tabs[size_t(drawingIndex)]->isDrawingTab)
    return false;
  if (m_tabs[size_t(drawingIndex)]->changedSinceAutoSave)
    return true;
  const std::vector<int> own = LayoutAndViewTabsOf(drawingIndex);
  return std::any_of(own.begin(), own.end(), [this](int i) { return m_tabs[size_t(i)]->changedSinceAutoSave; });
}

void CDrawingTabs::ClearDrawingChangedSinceAutoSave(int drawingIndex) {
  if (!IsValid(drawingIndex) || !m_tabs[size_t(drawingIndex)]->isDrawingTab)
    return;
  m_tabs[size_t(drawingIndex)]->changedSinceAutoSave = false;
  // Clears the same tabs that the query looks at; a mark left on a layout would keep the drawing
  // reported as changed.
  for (const int i : LayoutAndViewTabsOf(drawingIndex))
    m_tabs[size_t(i)]->changedSinceAutoSave = false;
}

// The current drawing comes first, the others in tab order: with 0, 2 and 5 changed and 2 current,
// the answer is 2, 0, 5.
std::vector<int> CDrawingTabs::DrawingsChangedSinceAutoSave() const {
  std::vector<int> changed;
  const int current = CurrentDrawingIndex();
  if (IsDrawingChangedSinceAutoSave(current))
    changed.push_back(current);
  for (int i = 0; i < GetCount(); ++i)
    if (i != current && IsDrawingChangedSinceAutoSave(i))
      changed.push_back(i);
  return changed;
}

// For a layout or view this is the tab of the drawing it belongs to, or 0 if none has that name.
// An empty list gives -1.
int CDrawingTabs::CurrentDrawingIndex() const {
  if (!IsValid(m_current))
    return m_tabs.empty() ? -1 : 0;
  const CTabSettings& current = *m_tabs[size_t(m_current)];
  if (current.isDrawingTab)
    return m_current;
  for (int i = 0; i < GetCount(); ++i)
    if (m_tabs[size_t(i)]->isDrawingTab && SameText(m_tabs[size_t(i)]->name, current.name))
      return i;
  return 0;
}

bool CDrawingTabs::AnyTabModified() const {
  return std::any_of(m_tabs.begin(), m_tabs.end(), [](const auto& r) { return r->modified; });
}

// The auto-save marks stay, so a change not yet copied is still seen by the next auto-save.
void CDrawingTabs::ClearAllModified() {
  for (auto& record : m_tabs) {
    record->modified = false;
    record->layoutChanged = false;
  }
}

void CDrawingTabs::SetActiveViewport(int index) {
  CTabSettings& current = Record(-1);
  const int old = current.activeViewport;
  current.activeViewport = index;
  if (m_current == 0)
    return;
  // While a viewport is active the first tab's settings are in use. On leaving they are saved to
  // that tab before the layout's own are loaded, as the load would overwrite them.
  if (index == -1 && old >= 0) {
    m_tabs.front()->SaveSettings();
    current.LoadSettings();
  } else if (index >= 0) {
    current.SaveSettings();
    m_tabs.front()->LoadSettings();
  }
}

// A tab that is no layout always answers 0, and SetLayoutDisabled leaves such a tab unchanged.
int CDrawingTabs::GetLayoutDisabled(int index) {
  const CTabSettings& record = Record(index);
  return record.isLayout ? record.layoutDisabled : 0;
}

void CDrawingTabs::SetLayoutDisabled(int index, int disabled) {
  CTabSettings& record = Record(index);
  if (record.isLayout)
    record.layoutDisabled = disabled;
}

void CDrawingTabs::GetDisplayedLayerBits(int index, LayerBits& bits) {
  // Reads the tab's own layers and not GetTables, so a layout answers with its own display state
  // and not the first tab's.
  Record(index).tables.layers->GetDisplayedBits(bits);
}

// ---- Print lists

void CDrawingTabs::SetPrintObjects(CDrawObjectArray objects, int index) {
  Record(index).printObjects = std::move(objects);
}

void CDrawingTabs::SetPrintObjects2(CDrawObjectArray objects, int index) {
  Record(index).printObjects2 = std::move(objects);
}

// Here -1 does not mean the current tab: it matches no index, so every list is emptied. True means
// that at least one list had objects.
bool CDrawingTabs::DeletePrintObjects(int exceptIndex) {
  bool deleted = false;
  for (int i = 0; i < GetCount(); ++i) {
    CDrawObjectArray& list = m_tabs[size_t(i)]->printObjects;
    if (i != exceptIndex && !list.IsEmpty()) {
      list.DeleteAll();
      deleted = true;
    }
  }
  return deleted;
}

bool CDrawingTabs::DeletePrintObjects2(int exceptIndex) {
  bool deleted = false;
  for (int i = 0; i < GetCount(); ++i) {
    CDrawObjectArray& list = m_tabs[size_t(i)]->printObjects2;
    if (i != exceptIndex && !list.IsEmpty()) {
      list.DeleteAll();
      deleted = true;
    }
  }
  return deleted;
}

void CDrawingTabs::ClearPrintLayers() {
  for (auto& record : m_tabs)
    record->printLayers.clear();
}

// ---- Settings files

bool CDrawingTabs::GetTabSettingsText(int index, QString& text) {
  const QString path = Record(index).settingsFile;
  // Cleared first, so a missing file leaves no text from an earlier call.
  text.clear();
  if (!QFile::exists(path))
    return false;
  const std::unique_ptr<CConfiguration> settings = OpenConfigurationFile(path);
  return settings->GetDrawingSettingsString(text) != 0;
}

bool CDrawingTabs::ReadTabSetting(int index, const QString& key, QString& value) {
  QStringList lines;
  if (!ReadTextLines(Record(index).settingsFile, lines))
    return false;
  const QString wanted = key.trimmed();
  // The first line with the key wins, in any letter case. The value argument is left as it was
  // when no line has the key.
  for (const QString& line : lines) {
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    if (equals < 0 || !SameText(line.left(equals).trimmed(), wanted))
      continue;
    QString rest = line.mid(equals + 1);
    // The rest after a semicolon is a comment: "PenTableName = fine.ctb ; default" gives
    // "fine.ctb".
    const qsizetype comment = rest.indexOf(QLatin1Char(';'));
    if (comment >= 0)
      rest.truncate(comment);
    value = rest.trimmed();
    return true;
  }
  return false;
}

bool CDrawingTabs::WriteTabSetting(int index, const QString& key, const QString& value) {
  return CConfiguration::SetSettingInConfigurationFile(Record(index).settingsFile, key, value) != 0;
}

void CDrawingTabs::SetLayoutPrintNames(const QString& printerSettingsName, const QString& penTableName) {
  for (int i = 1; i < GetCount(); ++i) {
    if (!m_tabs[size_t(i)]->isLayout)
      continue;
    WriteTabSetting(i, QStringLiteral("PrinterSettingsName"), printerSettingsName);
    // An empty pen table name leaves the stored one in place, while the printer setting's name is
    // written even when empty.
    if (!penTableName.isEmpty())
      WriteTabSetting(i, QStringLiteral("PenTableName"), penTableName);
  }
}

bool CDrawingTabs::GetLayoutExport(const QString& /*drawingName*/, const QString& layoutName,
                                   CDrawObjectPtrArray& objects, QString& text) {
  for (int i = 0; i < GetCount(); ++i) {
    const CTabSettings& record = *m_tabs[size_t(i)];
    if (!record.isLayout || !SameText(record.subName, layoutName))
      continue;
    for (const auto& object : record.m_objects) {
      // The objects are added as plain pointers and stay owned by the tab, so the array is usable
      // only while the tab keeps them. What the array held before is not cleared.
      if (!object->IsErased())
        objects.Add(object.get());
    }
    text = GetLayoutConfigText(i);
    return true;
  }
  return false;
}

// The layer status comes from the tab's layers in memory and is added as the last line, after the
// lines of the settings file.
QString CDrawingTabs::GetLayoutConfigText(int index) {
  const CTabSettings& record = Record(index);
  QStringList lines;
  ReadTextLines(record.settingsFile, lines);
  return lines.join(QLatin1Char('\n')) +
         QStringLiteral("\nLayerStatus = %1").arg(LayerStatusText(*record.tables.layers));
}

// Gives back only the locks; the records stay in the list.
void CDrawingTabs::ReleaseDrawingLocks() {
  for (const auto& record : m_tabs) {
    if (record->isDrawingTab)
      m_owner.ReleaseLock(record->name);
  }
}

// ---- Batch print records

CBatchPrintSettings& CDrawingTabs::GetBPS(int index) {
  // An index that is no drawing gets one shared spare record, reset at each such call. What a
  // caller writes there lasts only until the next one.
  if (index < 0 || !IsValid(index) || !m_tabs[size_t(index)]->isDrawingTab) {
    m_scratchBPS.Reset();
    return m_scratchBPS;
  }
  CTabSettings& record = *m_tabs[size_t(index)];
  // Set at every call, so the record follows the drawing when it is renamed.
  record.batchPrint.Filename = record.name;
  return record.batchPrint;
}

CBatchPrintSettings& CDrawingTabs::GetBPSByName(const QString& path) {
  // The whole path: two drawings of one name in two folders are two tabs
  // with two records.
  for (int i = 0; i < GetCount(); ++i) {
    const CTabSettings& record = *m_tabs[size_t(i)];
    if (record.isDrawingTab && (record.name == path || JobFileDrawingName(record.name) == path))
      return GetBPS(i);
  }
  // A drawing that is not open still gets a record with default values and the path as its name.
  m_scratchBPS.Reset();
  m_scratchBPS.Filename = path;
  return m_scratchBPS;
}

void CDrawingTabs::SetBPS(int index, const CBatchPrintSettings& record) {
  if (IsValid(index) && m_tabs[size_t(index)]->isDrawingTab)
    m_tabs[size_t(index)]->batchPrint = record;
}

void CDrawingTabs::ApplyPendingBPS() {
  std::vector<int> drawings;
  for (int i = 0; i < GetCount(); ++i) {
    if (m_tabs[size_t(i)]->isDrawingTab)
      drawings.push_back(i);
  }
  const size_t pending = m_pendingBPS.size();
  // The drawing tabs opened last, in file order; more records than tabs
  // give the earliest records none.
  for (size_t i = 0; i < pending; ++i) {
    // With five drawings and two records, the records go to drawings 3 and 4. With one drawing and
    // three records the positions are -2, -1 and 0, so only the last record is used. The sizes are
    // made signed, as an unsigned difference would wrap round.
    const qsizetype at = qsizetype(drawings.size()) - qsizetype(pending) + qsizetype(i);
    if (at >= 0)
      SetBPS(drawings[size_t(at)], m_pendingBPS[i]);
  }
  // Emptied so that a second call does not put the same records on tabs opened later.
  m_pendingBPS.clear();
}
