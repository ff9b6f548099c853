// The headless drawing document: its life cycle, the drawing tabs it routes
// every accessor through, the file state and the defaults of its seams.
#include "app/CVantroDoc.h"

#include "app/AutoSaveSession.h"
#include "app/BoundXRefUndo.h"
#include "app/ScreenLabelCount.h"
#include "components/xref/XRefMgr.h"
#include "config/CConfiguration.h"
#include "display/CPenCache.h"
#include "display/CWorldDC.h"
#include "entities/CDrawObject.h"
#include "entities/CLayerTable.h"
#include "images/ImageKinds.h"
#include "survey/PointNumbers.h"
#include "util/CommandIds.h"
#include "util/EntityTypeCodes.h"

#include <QFileInfo>
#include <QScopeGuard>

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {

const QString kUntitledName = QStringLiteral("Untitled");

}  // namespace

CVantroDoc::CVantroDoc()
    : m_penCache(std::make_unique<CPenCache>()), m_tabs(std::make_unique<CDrawingTabs>(*this)) {
  // The image and OLE kinds lie above the factory: every program with a
  // document reads them.
  RegisterImageKinds();
  m_tabs->AddTab(kUntitledName, true, false, kPlainTab);
  m_extents = GetDefaultExtents();
  m_screenLabels = std::make_unique<ScreenLabelCount>();
}

CVantroDoc::~CVantroDoc() {
  m_closing = true;
  // Released here, while the document can still release the drawings' locks.
  m_tabs->RemoveAllTabs(true);
}

CLayerTable& CVantroDoc::GetLayerTable() {
  if (m_readingLayers)
    return *m_readingLayers;
  // A layout or view tab keeps layers of its own while the setting asks for
  // it; editing the model through a viewport uses the drawing's.
  const CConfiguration* configuration = GetConfiguration();
  if (configuration && configuration->MaintainSeparateLayoutLayers && !configuration->ViewportEditActive)
    return *m_tabs->GetCurrentTab().tables.layers;
  return GetDrawingLayerTable();
}

CLayerTable& CVantroDoc::GetDrawingLayerTable() {
  return *m_tabs->GetCurrentDrawingTab().tables.layers;
}

CLayerTable& CVantroDoc::GetLayerTableOf(int index) {
  return *m_tabs->GetTabRecord(index, false).tables.layers;
}

void CVantroDoc::AddIncomingMessage(const QString& text) { m_incoming.Add(text); }

bool CVantroDoc::UndoLastLevel(bool redo) {
  CUndoManager& undo = GetUndoManager();
  const int level = undo.GetLevel();
  CUndoRecord record;
  undo.FindRecord(record, redo ? level + 1 : level);
  UndoOutcome outcome;
  if (redo) {
    undo.Redo(WritableObjects(), &outcome);
  } else {
    CDrawObjectPtrArray restored;
    undo.Undo(WritableObjects(), restored, &outcome);
  }
  if (undo.GetLevel() == level)
    return false;
  RaiseUndoneChange(record.Kind, outcome);
  return true;
}

bool CVantroDoc::UneraseLastErase() {
  CUndoManager& undo = GetUndoManager();
  const auto erasedCount = [this] {
    const CDrawObjectArray& objects = WritableObjects();
    return std::count_if(objects.begin(), objects.end(), [](const std::unique_ptr<CDrawObject>& object) {
      return object->GetEraseUndoLevel() > 0;
    });
  };
  const auto before = erasedCount();
  UndoOutcome outcome;
  undo.Unerase(WritableObjects(), &outcome);
  if (erasedCount() == before)
    return false;
  RaiseUndoneChange(kUndoErase, outcome);
  return true;
}

void CVantroDoc::RaiseUndoneChange(int kind, UndoOutcome& outcome) {
  SetModifiedFlag(true);
  RecomputeLayerUse(-1);
  InvalidateExtents();
  DrawingChange change;
  change.kind = kind;
  change.level = GetUndoManager().GetLevel();
  change.shown = std::move(outcome.shown);
  change.hidden = std::move(outcome.hidden);
  change.fromUndo = true;
  RaiseChange(change);
}

void CVantroDoc::UndoLastDefinition(int level) {
  // Newest first, so that redo finds the level's definitions at the end of the
  // undone list and puts them back in their order.
  while (auto last = m_definitions.TakeLastOfLevel(level)) {
    // A definition that replaced another gives it back at its old place.
    qsizetype index = 0;
    if (auto replaced = last->TakeReplaced(index))
      m_definitions.Insert(index, std::move(replaced));
    m_undoneDefinitions.Add(std::move(last));
  }
  // A bind's layers and its reference's record come back with its definitions.
  if (m_boundXRefs)
    m_boundXRefs->Undo(GetUndoManager(), level, GetLayerTable(), *GetXRefMgr());
}

void CVantroDoc::RedoLastDefinition(int level) {
  while (auto last = m_undoneDefinitions.TakeLastOfLevel(level)) {
    qsizetype index = 0;
    if (auto replaced = m_definitions.Take(last->GetName(), index))
      last->SetReplaced(std::move(replaced), index);
    m_definitions.Add(std::move(last));
  }
  if (m_boundXRefs)
    m_boundXRefs->Redo(GetUndoManager(), level, GetLayerTable(), *GetXRefMgr());
}

void CVantroDoc::DiscardUndoneDefinitions(int level) {
  m_undoneDefinitions.DeleteAboveLevel(level);
  if (m_boundXRefs)
    m_boundXRefs->DiscardAbove(GetUndoManager(), level);
}

void CVantroDoc::ForgetUndoLevels(const CUndoManager& undo) {
  if (m_boundXRefs)
    m_boundXRefs->Forget(undo);
}

// ---- Drawing tabs

void CVantroDoc::ParkTabValues(CTabSettings& left) const {
  left.extentsStale = m_extentsStale;
  left.cachedExtents = m_extents;
  left.tabValue = m_tabValue;
}

void CVantroDoc::TakeTabValues(const CTabSettings& entered) {
  m_extentsStale = entered.extentsStale;
  m_extents = entered.cachedExtents;
  m_tabValue = entered.tabValue;
  // The first counted entity was one of the array left behind.
  m_extentsFirstIndex = -1;
  m_extentsObjectCount = GetObjectCount();
  m_drawIndex = -1;
}

int CVantroDoc::AddTab(const QString& name, bool isDrawingTab) {
  // A drawing loaded just before (several files at the start) has not had
  // its extents asked yet: the record would keep those of the empty tab.
  if (!m_tabs->IsEmpty())
    ParkTabValues(m_tabs->GetCurrentTab());
  const int index = m_tabs->AddTab(name, isDrawingTab, false, kPlainTab);
  TakeTabValues(m_tabs->GetTabRecord(index, true));
  // The new tab is current: the title names its drawing, as after a switch.
  SetTitle(QFileInfo(GetDrawingName()).fileName());
  return index;
}

void CVantroDoc::SwitchDrawingTab(int from, int to) {
  BeforeTabSwitch(from, to);
  ParkTabValues(m_tabs->GetTabRecord(from, true));
  m_tabs->SetCurrentTab(to);
  TakeTabValues(m_tabs->GetTabRecord(to, true));
  // The title is the entered tab's drawing, with its own lock and modified marks.
  SetTitle(QFileInfo(GetDrawingName()).fileName());
  AfterTabSwitch();
}

bool CVantroDoc::VisitDrawingTab(int index, const std::function<void()>& work) {
  const int current = m_tabs->GetCurrentIndex();
  if (index == current) {
    work();
    return true;
  }
  // What SwitchDrawingTab exchanges, kept here instead: the visited tab
  // finds its own, the current one gets its own back.
  const bool extentsStale = m_extentsStale;
  const CFRect extents = m_extents;
  const int tabValue = m_tabValue;
  const int extentsFirstIndex = m_extentsFirstIndex;
  const int extentsObjectCount = m_extentsObjectCount;
  const int drawIndex = m_drawIndex;
  const auto back = qScopeGuard([&] {
    m_extentsStale = extentsStale;
    m_extents = extents;
    m_tabValue = tabValue;
    m_extentsFirstIndex = extentsFirstIndex;
    m_extentsObjectCount = extentsObjectCount;
    m_drawIndex = drawIndex;
    // A save in the visit set the mark by the visited tab.
    RefreshModifiedMark();
  });
  bool visited = false;
  m_tabs->VisitTab(index, [&] {
    // Not parked: the current tab's settings are still in place, and work
    // would take them for the visited tab's.
    if (m_tabs->GetCurrentIndex() != index)
      return;
    visited = true;
    TakeTabValues(m_tabs->GetTabRecord(index, true));
    work();
  });
  return visited;
}

QString CVantroDoc::GetDrawingName() const {
  return m_tabs->GetCurrentDrawingTab().name;
}

void CVantroDoc::SetDrawingName(const QString& path) {
  if (!m_merging)
    m_tabs->RenameDrawing(GetCurrentDrawingIndex(), path);
}

int CVantroDoc::GetCurrentDrawingIndex() {
  const int current = m_tabs->GetCurrentIndex();
  return current >= 0 && m_tabs->IsDrawingTab(current) ? current : 0;
}

int CVantroDoc::AddStoredLayout(const QString& name, const QString& configText, CDrawObjectArray& objects,
                                bool disabled) {
  static const QString kStatusLine = QStringLiteral("\nLayerStatus = ");
  const int current = m_tabs->GetCurrentIndex();
  const qsizetype status = configText.indexOf(kStatusLine);
  // The settings go to the tab's settings file, the status to its own layers.
  const QString settings = status < 0 ? configText : configText.left(status);
  const int index = m_tabs->AddStoredTab(GetDrawingName(), name, settings, kPlainTab);
  CTabSettings& layout = m_tabs->GetTabRecord(index, true);
  // A layout that brings no settings starts with its drawing's, those in use
  // now: entered from another drawing's tab it would keep that one's.
  if (settings.trimmed().isEmpty())
    layout.SaveSettings();
  if (status >= 0)
    layout.tables.layers->ApplyLayerStatusText(configText.mid(status));
  layout.layoutDisabled = disabled ? 1 : 0;
  for (qsizetype i = 0; i < objects.GetSize(); ++i) {
    objects[i]->SetDocument(this);
    objects[i]->SetObjectId(int(i));
  }
  layout.m_objects = std::move(objects);
  objects = CDrawObjectArray();
  // An empty list got the drawing tab first.
  m_tabs->SelectIndex(current >= 0 ? current : 0);
  return index;
}

void CVantroDoc::RestoreViewTabs(const std::vector<ViewTab>& records) {
  const int current = m_tabs->GetCurrentIndex();
  const bool survey = GetShowSurveyCommands() != 0;
  for (const ViewTab& record : records) {
    // A tab needs a name to be told apart on the bar.
    if (record.name.trimmed().isEmpty())
      continue;
    const bool threeD = survey && record.name.startsWith(QLatin1String(" 3D"));
    const int index =
        m_tabs->AddStoredTab(GetDrawingName(), record.name, QString(), threeD ? kThreeDViewTab : kViewTab);
    CTabSettings& tab = m_tabs->GetTabRecord(index, true);
    tab.RememberView(record.rect);
    tab.viewSetting = record.setting;
  }
  m_tabs->SelectIndex(current >= 0 ? current : 0);
}

std::vector<ViewTab> CVantroDoc::ViewTabsToStore() {
  std::vector<ViewTab> stored = GetTables().viewTabs;
  std::vector<CViewTabInfo> open;
  m_tabs->GetViewTabInfos(open);
  for (const CViewTabInfo& view : open)
    stored.push_back({view.name, view.view, view.setting});
  return stored;
}

// ---- Contents

void CVantroDoc::DeleteContents() {
  // Its layouts and views go with the drawing's contents.
  m_tabs->RemoveLayoutAndViewTabsOf(GetCurrentDrawingIndex());
  const bool hadObjects = !GetCurrentObjectArray().IsEmpty();
  GetUndoManager().Reset(true);
  WritableObjects().DeleteAll();
  GetTables() = DrawingTables();
  m_screenLabels->Forget();
  m_extentsStale = false;
  m_extentsFirstIndex = -1;
  m_extentsObjectCount = 0;
  m_drawIndex = -1;
  // Definitions and fonts are the whole document's: only the last drawing takes them along.
  if (m_tabs->GetCount() <= 1) {
    m_definitions.DeleteAll();
    m_undoneDefinitions.DeleteAll();
    m_fontCharacters.DeleteAll();
    m_loadedFonts.clear();
  }
  ForgetMissingComponents();
  m_storedText.clear();
  m_loadedSettingsText.clear();
  m_loadedSchema = kOwnVersion;
  m_tabs->GetCurrentTab().modified = false;
  if (hadObjects && !m_closing)
    SyncQuickList();
  m_extents = GetDefaultExtents();
  m_tabValue = 1;
}

// ---- File state

QString CVantroDoc::GetPathName() const {
  const QString name = GetDrawingName();
  return name == kUntitledName ? QString() : name;
}

void CVantroDoc::SetPathName(const QString& path) {
  // An untitled drawing that takes the name of the file just saved: its
  // untitled copies hold no more than that file, and a crash must not offer them.
  CTabSettings& drawing = m_tabs->GetCurrentDrawingTab();
  AutoSaveSession* session = AutoSaveSession::OfRun();
  if (session && drawing.autoSaveSerial != 0 && GetPathName().isEmpty() && !path.isEmpty() &&
      path != kUntitledName &&
      session->ForgetUntitled(AutoSaveSession::UntitledName(drawing.autoSaveSerial), path))
    drawing.autoSaveSerial = 0;
  m_tabs->RenameDrawing(GetCurrentDrawingIndex(), path);
  if (!path.isEmpty() && IsRecentFileType(path))
    AddToRecentFileList(path);
  SetTitle(path.isEmpty() ? QString() : QFileInfo(path).fileName());
}

QString CVantroDoc::GetTitle() const {
  return m_title;
}

bool CVantroDoc::IsModified() const {
  return m_tabs->GetCurrentTab().modified;
}

void CVantroDoc::SetModifiedFlag(bool modified) {
  CTabSettings& tab = m_tabs->GetCurrentTab();
  tab.modified = modified;
  if (modified) {
    tab.changedSinceAutoSave = true;
    if (tab.isLayout)
      tab.layoutChanged = true;
  }
  RefreshModifiedMark();
}

void CVantroDoc::SetLayoutChanged(bool changed) {
  m_tabs->SetLayoutChanged(changed);
  SetLayoutChangedTimer(changed);
}

void CVantroDoc::ClearModifiedAfterSave() {
  m_tabs->GetCurrentDrawingTab().modified = false;
  m_tabs->GetCurrentTab().modified = false;
  for (const int layout : GetLayoutTabs()) {
    CTabSettings& tab = m_tabs->GetTabRecord(layout, true);
    tab.modified = false;
    tab.layoutChanged = false;
  }
  GetUndoManager().MarkSaved();
  RefreshModifiedMark();
}

// ---- Seams

QByteArray CVantroDoc::GetDrawingSettingsText() {
  CConfiguration* configuration = GetConfiguration();
  return configuration ? configuration->GetDrawingSettingsText() : QByteArray();
}

void CVantroDoc::ApplyDrawingSettingsText(const QByteArray& text) {
  CConfiguration* configuration = GetConfiguration();
  if (configuration && !configuration->SkipZQDSettings)
    configuration->ApplyDrawingSettings(text);
}

QString CVantroDoc::GetFontPath() {
  CConfiguration* configuration = GetConfiguration();
  return configuration ? configuration->GetFontPath() : QString();
}

// ---- Named views

std::vector<NamedView>& CVantroDoc::GetNamedViews(bool drawings) {
  return drawings ? m_tabs->GetCurrentDrawingTab().tables.namedViews
                  : m_tabs->GetCurrentTab().tables.namedViews;
}

bool CVantroDoc::AddNamedView(const QString& name, bool drawings, bool overwrite) {
  std::vector<NamedView>& views = GetNamedViews(drawings);
  const NamedView view{name, GetShownViewRect(), 0};
  for (NamedView& existing : views) {
    if (existing.name.compare(name, Qt::CaseInsensitive) != 0)
      continue;
    if (!overwrite)
      return false;
    existing = view;
    return true;
  }
  views.push_back(view);
  return true;
}

bool CVantroDoc::DeleteNamedView(const QString& name, bool drawings) {
  std::vector<NamedView>& views = GetNamedViews(drawings);
  const auto found = std::find_if(views.begin(), views.end(), [&](const NamedView& view) {
    return view.name.compare(name, Qt::CaseInsensitive) == 0;
  });
  if (found == views.end())
    return false;
  views.erase(found);
  return true;
}

// ---- Helpers of the redraw

bool CVantroDoc::IsRedrawExemptCommand(unsigned commandId) {
  return commandId == CommandIds::kTP || commandId == CommandIds::kMText || commandId == CommandIds::kDotMTE;
}

bool CVantroDoc::PointMovedEnough(int x, int y, int tolerance) {
  // One remembered point for the whole run, as the redraw shares it.
  static int lastX = std::numeric_limits<int>::min() / 2;
  static int lastY = std::numeric_limits<int>::min() / 2;
  if (std::abs(x - lastX) < tolerance && std::abs(y - lastY) < tolerance)
    return false;
  lastX = x;
  lastY = y;
  return true;
}

bool CVantroDoc::DrawTinyObject(CWorldDC& dc, CDrawObject& object, const CFRect& rect,
                                double pixelSize) const {
  const int code = object.GetTypeCode();
  if (m_previewDrawing || code == EntityType::kTextLine ||
      (code == EntityType::kComponentPlacement && rect.IsEmpty()))
    return false;
  const bool wide = std::abs(rect.Width()) > pixelSize;
  const bool high = std::abs(rect.Height()) > pixelSize;
  if (!wide && !high) {
    // One pixel: a line to the next pixel.
    POINT centre = dc.WorldToDevice(rect.CenterPoint());
    const CFPoint from = dc.DeviceToWorld(centre);
    ++centre.x;
    dc.DrawSegmentUnclipped(from, dc.DeviceToWorld(centre));
    return true;
  }
  if (wide != high && code != EntityType::kLine && code != EntityType::kBezier &&
      code != EntityType::kComponentPlacement && code != EntityType::kParabola) {
    dc.DrawSegmentUnclipped(rect.GetMin(), rect.GetMax());
    return true;
  }
  return false;
}

CFRect CVantroDoc::GetDrawingSizeRect() {
  return GetDefaultExtents();
}

void CVantroDoc::StoreViewState(int number, const CFRect& rect, double value) {
  m_storedViewNumber = number;
  m_storedViewRect = rect;
  m_storedViewValue = value;
}

void CVantroDoc::GetStoredViewState(int& number, CFRect& rect, double& value) const {
  number = m_storedViewNumber;
  rect = m_storedViewRect;
  value = m_storedViewValue;
}

// ---- Changes

void CVantroDoc::AddChangeListener(DrawingChangeListener* listener) {
  if (listener &&
      std::find(m_changeListeners.begin(), m_changeListeners.end(), listener) == m_changeListeners.end())
    m_changeListeners.push_back(listener);
}

void CVantroDoc::RemoveChangeListener(DrawingChangeListener* listener) {
  std::erase(m_changeListeners, listener);
}

SurveyPointIndex& CVantroDoc::GetSurveyPointIndex() {
  if (!m_surveyPoints)
    m_surveyPoints = std::make_unique<SurveyPointIndex>();
  return *m_surveyPoints;
}

void CVantroDoc::RaiseChange(DrawingChange& change) {
  // Undo and redo bring objects back by their erase marks alone, and a change
  // may edit objects where they lie: a viewport's cached list of the model
  // learns of either from the new stamp.
  WritableDrawingArray().SetStamp(NextArrayStamp());
  if (m_surveyPoints)
    m_surveyPoints->Follow(GetCurrentObjectArray(), change.shown);
  FollowExtents(change);
  SyncQuickList();
  // A listener may leave while it hears of the change.
  const std::vector<DrawingChangeListener*> listeners = m_changeListeners;
  for (DrawingChangeListener* listener : listeners) {
    if (std::find(m_changeListeners.begin(), m_changeListeners.end(), listener) != m_changeListeners.end())
      listener->OnDrawingChanged(change);
  }
}
