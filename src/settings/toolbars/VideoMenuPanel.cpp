/*
 * Runs a single dockable menu panel through free functions that share one PanelState.
 * ShowVideoMenu creates the panel through CreatePanel, which wires its callbacks and has
 * LoadMenuFile read the menu file; CloseVideoMenu hides it and can destroy it. A host must be
 * installed first for the panel to be docked, and host callbacks are tested before use because
 * each may be empty. Row commands reach PreviewCommand, which shows a cached bitmap or draws the
 * component and stores the result for the next visit.
 */
#include "settings/toolbars/VideoMenuPanel.h"

#include "app/DrawingDocument.h"
#include "components/CComponentPlace.h"
#include "config/Palette.h"
#include "config/Settings.h"
#include "platform/ColorRef.h"
#include "controls/CPreview.h"
#include "controls/PreviewBitmapCache.h"
#include "controls/PreviewComponents.h"
#include "entities/DrawObjectArray.h"
#include "platform/WaitCursor.h"
#include "settings/toolbars/CVideoMenuDialog.h"
#include "settings/toolbars/VideoMenuFile.h"
#include "util/CommandIds.h"
#include "util/FileHelpers.h"
#include "util/PathHelpers.h"
#include "util/RegistryValues.h"
#include "util/ShellPrograms.h"
#include "util/UtilServices.h"
#include "util/ui/UserMessages.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QLayout>
#include <QMainWindow>
#include <QPointer>
#include <QScopeGuard>
#include <QTimer>
#include <QTreeWidget>

#include <utility>

namespace {

constexpr int kDefaultPanelWidth = 200;
const QString kPlacementKey = QStringLiteral("Dialog\\VideoMenu");
const QString kWidthValue = QStringLiteral("Width");

// Outlives individual panels and hosts. The QPointer turns null by itself if the window deletes
// the panel, so functions test it on entry instead of keeping a flag.
struct PanelState {
  VideoMenuHost host;
  QPointer<CVideoMenuDialog> panel;
  bool lastNative = false;  // the kind of the last panel of the run; page at start
  bool replacePending = false;
  bool widthApplied = false;  // the saved width, once per panel
  bool tipsHeld = false;
  bool previewBusy = false;  // a preview is being drawn
};

PanelState& State() {
  static PanelState state;
  return state;
}

QColor ToColour(COLORREF colour) {
  return {GetRValue(colour), GetGValue(colour), GetBValue(colour)};
}

void ApplyColours(CVideoMenuDialog& panel) {
  const Settings& settings = *GetSettingValues();
  // Equal text and background settings, for example both white, give black text instead of the
  // configured colour.
  panel.SetDefaultTextColour(ToColour(settings.MenuTextColor == settings.MenuBackgroundColor ? RGB(0, 0, 0)
                                                                                               : settings.MenuTextColor));
  panel.SetBackgroundColour(ToColour(settings.MenuBackgroundColor));
}

void SavePlacement(const CVideoMenuDialog& panel) {
  WriteRegInt(kPlacementKey, kWidthValue, panel.width());
}

void Post(int id) {
  if (State().host.postCommand)
    State().host.postCommand(id);
}

// Shows or hides the panel with the frame laid out at once, so that the view
// keeps the drawing's scale while it narrows or widens.
void SetPanelShown(CVideoMenuDialog& panel, bool shown, bool keepScale) {
  PanelState& state = State();
  // isHidden() differs from shown exactly when the panel is already in the wanted state: asked to
  // show (true) while not hidden (false), there is nothing to do.
  if (panel.isHidden() != shown)
    return;
  // The window is required as well as the callback, because its layout has to be run before the
  // scale is released again.
  const bool keep = keepScale && state.host.keepViewScale && state.host.window;
  if (keep)
    state.host.keepViewScale(true);
  panel.setVisible(shown);
  // std::exchange stands last in the condition, so the flag is used up only by a real show with a
  // window. Later shows keep the width the user has dragged. A stored width of 40 or less counts
  // as unusable and becomes 200.
  if (shown && state.host.window && !std::exchange(state.widthApplied, true)) {
    const int width = ReadRegIntDefault(kPlacementKey, kWidthValue, kDefaultPanelWidth);
    state.host.window->resizeDocks({&panel}, {width > 40 ? width : kDefaultPanelWidth}, Qt::Horizontal);
  }
  if (keep) {
    // Activating the layout makes the resize happen now, while the view still holds its scale.
    // Left to the event loop, it would come after keepViewScale(false) and the drawing could be
    // rescaled.
    if (QLayout* layout = state.host.window->layout())
      layout->activate();
    state.host.keepViewScale(false);
  }
}

void FocusView() {
  if (State().host.focusView)
    State().host.focusView();
}

// Builds a panel, fills it from the menu file and docks it hidden. The callbacks look up
// State().host when they run, so they follow a host installed later for the same window.
CVideoMenuDialog* CreatePanel() {
  PanelState& state = State();
  const WaitCursor wait;
  auto* panel = new CVideoMenuDialog([](const QString& text) { RunMacroText(text); },
                                     [](int number) { return ToColour(ColorIndexToRGB(number)); },
                                     state.host.window);
  panel->previewOn = GetSettingValues()->ShowVideoMenuPreview != 0;
  panel->popupOn = GetSettingValues()->ShowComponentPopupPreview != 0;
  ApplyColours(*panel);
  panel->ApplyMenuFont(GetSettingValues()->MenuFont, GetSettingValues()->MenuFontSize);
  // The focus moves first, so that the keys after this one go to the view directly; the key
  // already received is handed over by typeKey.
  panel->SetKeySink([](const QKeyEvent& key) {
    FocusView();
    if (State().host.typeKey)
      State().host.typeKey(key);
  });
  panel->SetTipSink([](const QString& note) {
    // A note passes only with a receiver, no hold, the tips setting on and no command running. A
    // host without isIdle counts as idle.
    const PanelState& now = State();
    if (now.host.showTip && !now.tipsHeld && GetSettingValues()->MenuTips != 0 &&
        (!now.host.isIdle || now.host.isIdle()))
      now.host.showTip(note);
  });
  CVideoMenuDialog::MenuActions actions;
  actions.edit = [] {
    const QString path = GetSettingValues()->MenuName;
    if (const int result = ShellOpenDocument(path); result != kShellOk)
      ShowMessage(ShellOpenFailureText(path, result));
  };
  // Queued: the panel whose menu asks is deleted on the way.
  actions.reload = [] {
    QTimer::singleShot(0, [] {
      // Closing clears the panel pointer at once, so the show that follows finds no panel and
      // CreatePanel reads the file. The reload argument plays no part on this route.
      CloseVideoMenu(true);
      ShowVideoMenu(1, true);
    });
  };
  actions.previewSwitched = [](bool on) { SetVideoMenuPreview(on); };
  actions.popupSwitched = [](bool on) { GetSettingValues()->ShowComponentPopupPreview = on ? 1 : 0; };
  actions.remove = [] { Post(int(CommandIds::kVX)); };
  actions.loadNew = [] { Post(int(CommandIds::kLV)); };
  actions.toggleOff = [] { Post(int(CommandIds::kVM)); };
  panel->SetMenuActions(std::move(actions));
  panel->SetPreviewSink([panel](const QString& command) { PreviewCommand(*panel, command); });
  // The cached pictures were drawn for the old width.
  panel->SetResizeSink([] { PreviewBitmapCache::ResetFolder(GetPreviewBitmapFile(QStringLiteral("x"), QStringLiteral("ZQC"), QStringLiteral("VM"))); });
  // A click leaves the keyboard with the view, so typing reaches the command line.
  QObject::connect(panel->Tree(), &QTreeWidget::itemClicked, panel, [] { FocusView(); });
  // The refusal is kept until the panel is docked and registered, and only then shown. A damaged
  // file therefore still leaves a panel, just without rows.
  const QString refusal = LoadMenuFile(*panel);
  if (state.host.window) {
    state.host.window->addDockWidget(Qt::RightDockWidgetArea, panel);
    // Shown by ShowVideoMenu, which keeps the view's scale on the way.
    panel->hide();
  }
  state.panel = panel;
  // A new panel has not had the saved width yet; its first show in SetPanelShown applies it.
  state.widthApplied = false;
  if (!refusal.isEmpty())
    ShowMessage(refusal);
  return panel;
}

}  // namespace

void InstallVideoMenuHost(VideoMenuHost host) {
  PanelState& state = State();
  // A panel belongs to the window it was docked on, so another window means deleting it, while the
  // old host is still in place. The same window keeps its panel and only swaps the callbacks.
  if (state.panel && state.host.window != host.window)
    delete state.panel.data();
  state.host = std::move(host);
  state.replacePending = false;
}

bool HasVideoMenuHost() {
  return State().host.window != nullptr;
}

QString LoadMenuFile(CVideoMenuDialog& panel) {
  Settings& configuration = *GetSettingValues();
  QString name = configuration.MenuName;
  // Once the panel holds rows, its own kind decides how more lines are parsed, whatever the new
  // name ends in. Only an empty panel takes its kind from the name.
  const bool native = panel.HoldsRows() ? panel.IsNativeMenu() : IsNativeMenuName(name);
  State().lastNative = native;
  // A path that no longer exists is tried again as its bare file name under MNUPath, and a changed
  // path goes back into the settings. Whether a file stands there shows only when it is read
  // below.
  if (!name.isEmpty() && !FileExists(name)) {
    QString moved = QFileInfo(name).fileName();
    MakeFullPath(configuration.MNUPath, moved);
    if (moved != name) {
      name = moved;
      SetMenuName(configuration, name);
    }
  }
  panel.SetMenuFileName(QFileInfo(name).fileName());
  if (name.isEmpty())
    return {};
  const WaitCursor wait;
  const VideoMenuFileLines file = ReadVideoMenuFile(name);
  // Only the damaged state carries a message. An unreadable file ends as quietly as an empty name,
  // with the panel's rows left as they were.
  if (file.status == VideoMenuFileLines::Status::kDamaged)
    return file.refusal;
  if (file.status != VideoMenuFileLines::Status::kRead)
    return {};
  if (native)
    panel.AppendTree(file.lines);
  else
    panel.AppendPages(file.lines);
  return {};
}

bool ShowVideoMenu(int mode, bool reload) {
  PanelState& state = State();
  // Taken before anything is created or closed, since the result describes the state before the
  // call.
  const bool existed = !state.panel.isNull();
  if (mode == 0) {
    if (state.panel)
      SetPanelShown(*state.panel, false, true);
    // The setting is switched off even when there was no panel to hide.
    SetVideoMenu(*GetSettingValues(), 0);
    FocusView();
    return existed;
  }
  if (mode != 1)
    return existed;
  CVideoMenuDialog* panel = state.panel;
  // Shift forces a rebuild: the old panel is closed with destroy, which saves its width, and the
  // new one reads that width back when shown.
  const bool fresh = panel == nullptr || (QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier);
  if (fresh) {
    if (panel != nullptr)
      CloseVideoMenu(true);
    panel = CreatePanel();
  } else {
    ApplyColours(*panel);
    // Loading appends, so the file's rows come after those the panel still holds.
    if (reload) {
      if (const QString refusal = LoadMenuFile(*panel); !refusal.isEmpty())
        ShowMessage(refusal);
    }
  }
  // A menu replacing another keeps the view as the new rows find it.
  SetPanelShown(*panel, true, !state.replacePending);
  SetVideoMenu(*GetSettingValues(), 1);
  FocusView();
  // Cleared only after SetPanelShown has used it, so the flag covers a single replacement.
  state.replacePending = false;
  return existed;
}

void CloseVideoMenu(bool destroy) {
  PanelState& state = State();
  if (!state.panel)
    return;
  // Hidden directly and not through SetPanelShown, so the view is not asked to keep its scale
  // here, and the show setting stays as it is.
  state.panel->hide();
  state.panel->ResetVideoMenu();
  if (destroy) {
    SavePlacement(*state.panel);
    if (state.host.window)
      state.host.window->removeDockWidget(state.panel);
    // Later: a close may come from the panel's own menu.
    state.panel->deleteLater();
    // Cleared at once although the object lives on until the event loop deletes it, so a show
    // right after this builds a new panel.
    state.panel = nullptr;
  }
}

bool IsVideoMenuVisible() {
  // Its own state: a frame not shown yet hides it too.
  return State().panel && !State().panel->isHidden();
}

CVideoMenuDialog* GetVideoMenu() {
  return State().panel;
}

void ResetVideoMenu() {
  if (CVideoMenuDialog* panel = State().panel)
    panel->ResetVideoMenu();
}

void GoToMenuPage(const QString& text) {
  if (CVideoMenuDialog* panel = State().panel)
    panel->GoToPage(text);
}

void TurnMenuPage(bool forward) {
  CVideoMenuDialog* panel = State().panel;
  if (!panel)
    return;
  const bool ctrl = QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier;
  if (forward)
    panel->NextPage(ctrl);
  else
    panel->PreviousPage(ctrl);
}

void SetVideoMenuPreview(bool on) {
  // Without a panel the setting stays unchanged too.
  if (CVideoMenuDialog* panel = State().panel) {
    panel->SetPreviewOn(on);
    GetSettingValues()->ShowVideoMenuPreview = on ? 1 : 0;
  }
}

void ApplyVideoMenuFont() {
  if (CVideoMenuDialog* panel = State().panel)
    panel->ApplyMenuFont(GetSettingValues()->MenuFont, GetSettingValues()->MenuFontSize);
}

void SetMenuTipsHold(bool hold) {
  State().tipsHeld = hold;
}

bool IsMenuReplacePending() {
  // The flag survives CloseVideoMenu(true), but it is reported only while a panel exists.
  return State().panel && State().replacePending;
}

void SetMenuReplacePending(bool on) {
  if (State().panel)
    State().replacePending = on;
}

bool IsNativeMenu() {
  if (CVideoMenuDialog* panel = State().panel; panel && panel->HoldsRows())
    return panel->IsNativeMenu();
  // LoadMenuFile records the kind on each load, so the answer outlasts the panel and also serves
  // one that holds no rows.
  return State().lastNative;
}

bool IsComponentCommand(const QString& command) {
  // The text may stand anywhere in the command, not just at its start: "LB,door" matches "lb,",
  // and so does a longer macro containing it.
  return command.contains(QLatin1String("cp,"), Qt::CaseInsensitive) ||
         command.contains(QLatin1String("lb,"), Qt::CaseInsensitive) ||
         command.contains(QLatin1String("lo,b"), Qt::CaseInsensitive);
}

namespace {

// The popup shows "<bitmap>_small.bmp", drawn from the placement when it is
// missing or cannot be used.
void ShowPopup(CVideoMenuDialog& panel, DrawingDocument& document, CComponentPlace& placement,
               const QString& bitmap, const QString& source) {
  CPreviewWindow& popup = *panel.PopupPreview();
  // Drops the four characters of the extension: "a.bmp" becomes "a_small.bmp".
  const QString small = bitmap.left(bitmap.size() - 4) + QStringLiteral("_small.bmp");
  QImage& picture = popup.Picture();
  const QImage cached =
      PreviewBitmapCache::LoadFresh(small, source, picture.size(), PreviewBitmapCache::MissingSource::kFresh);
  if (!cached.isNull()) {
    // Scaling to the picture's current size keeps the popup's dimensions whatever size the cached
    // file has.
    picture = cached.convertToFormat(QImage::Format_RGB32).scaled(picture.size());
  } else {
    CPreview pane(document);
    CDrawObjectPtrArray objects;
    objects.Add(&placement);
    if (!pane.DrawObjectsPreview(popup, objects, kPreviewReferencePoints)) {
      panel.HidePopupPreview();
      return;
    }
    PreviewBitmapCache::Store(popup.Picture(), small);
  }
  panel.lastPopupBitmap = small;
  panel.ShowPopupPreview();
}

}  // namespace

void PreviewCommand(CVideoMenuDialog& panel, const QString& command) {
  PanelState& state = State();
  if ((!panel.previewOn && !panel.popupOn) || !panel.PreviewArea())
    return;
  CPreviewWindow& area = *panel.PreviewArea();
  DrawingDocument* document = state.host.document ? state.host.document() : nullptr;
  // Shared by the exits that have no component to show. Without a document there is no CPreview to
  // clear with, so the area is filled white.
  const auto clear = [&] {
    panel.HidePopupPreview();
    if (document)
      CPreview(*document).Clear(area);
    else
      area.Picture().fill(Qt::white);
    area.update();
  };
  if (!document || !IsComponentCommand(command)) {
    clear();
    return;
  }
  // Whatever reading the component wrote on the prompt line goes, drawn or not.
  const auto clearPrompt = qScopeGuard([&state] {
    if (state.host.clearPrompt)
      state.host.clearPrompt();
  });
  // Returns without clearing, so a picture already shown stays while a command runs or another
  // preview is being drawn.
  if (state.previewBusy || (state.host.isIdle && !state.host.isIdle()))
    return;
  std::unique_ptr<CComponentPlace> placement;
  const QString key = ComponentFromMacro(*document, command, placement, false);
  if (key.isEmpty() || !placement) {
    clear();
    return;
  }
  state.previewBusy = true;
  // Resets the flag on every way out; left set, it would block all later previews.
  const auto notBusy = qScopeGuard([&state] { state.previewBusy = false; });
  const QString bitmap = GetPreviewBitmapFile(key, QStringLiteral("ZQC"), QStringLiteral("VM"));
  // The component's own file, against which the age of the cached bitmap is judged.
  const QString source = GetSettingValues()->ComponentPath + placement->GetName() + QStringLiteral(".zqc");
  QImage& picture = area.Picture();
  const QImage cached =
      PreviewBitmapCache::LoadFresh(bitmap, source, picture.size(), PreviewBitmapCache::MissingSource::kFresh);
  if (!cached.isNull()) {
    picture = cached.convertToFormat(QImage::Format_RGB32).scaled(picture.size());
    area.update();
    panel.lastBitmap = bitmap;
    // The popup appears only on this cached path. A component's first preview draws and stores the
    // large bitmap with the popup hidden; the next visit finds it and comes here.
    if (panel.popupOn)
      ShowPopup(panel, *document, *placement, bitmap, source);
  } else {
    panel.HidePopupPreview();
    // Store answers with an empty string on success. If drawing or storing fails, lastBitmap is
    // emptied so that it never names a file that was not written.
    CPreview pane(*document);
    CDrawObjectPtrArray objects;
    objects.Add(placement.get());
    // A failed drawing is never cached.
    if (pane.DrawObjectsPreview(area, objects, kPreviewReferencePoints) &&
        PreviewBitmapCache::Store(area.Picture(), bitmap).isEmpty())
      panel.lastBitmap = bitmap;
    else
      panel.lastBitmap.clear();
  }
}
