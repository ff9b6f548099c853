// The frame's Custom and PlugIns menus and its empty-space popup.
#include "app/ui/FrameUserMenus.h"

#include "app/ui/CMainFrame.h"
#include "app/ui/CVantroView.h"
#include "app/ui/FrameMenus.h"
#include "commands/CCommandProcessor.h"
#include "commands/CQuickSelectCommand.h"
#include "commands/ObjectMenus.h"
#include "config/CConfiguration.h"
#include "config/Settings.h"
#include "macro/MacroText.h"
#include "platform/LocalText.h"
#include "platform/TextFile.h"
#include "util/FileHelpers.h"
#include "util/ObjectTypeNames.h"
#include "util/ShellPrograms.h"
#include "util/CommandIds.h"
#include "util/UtilServices.h"
#include "util/ui/UserMessages.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

namespace {

constexpr char kUserMenusObjectName[] = "FrameUserMenus";

// Macro files run by their contents; programs start with no arguments; the
// path is never spliced into a command text.
class ProgramPlugInRunner final : public PlugInRunner {
public:
  // The whole file is read first and then typed as one text, its lines joined by line feeds: lines
  // "A" and "B" become "A\nB". A file that can't be read types nothing.
  void RunMacroFile(const QString& path) override {
    QStringList lines;
    if (!ReadTextLines(path, lines)) {
      ShowMessage(QStringLiteral("File not found: %1").arg(path));
      return;
    }
    TypeMacroText(GetCommandProcessor(), lines.join(QLatin1Char('\n')));
  }
  void StartProgram(const QString& path) override {
    // The empty list is the program's arguments, so the path reaches the launcher alone and
    // unquoted.
    if (!CurrentShellLauncher().StartProgram(path, {}))
      ShowMessage(QStringLiteral("Could not start %1").arg(path));
  }
  void OpenDocument(const QString& path) override {
    // The result is kept, not just tested, because the failure text is made from both the path and
    // the code.
    const int result = ShellOpenDocument(path);
    if (result != kShellOk)
      ShowMessage(ShellOpenFailureText(path, result));
  }
};

// The top-level menu whose title contains the text (without "&"), last one first.
QAction* FindTopMenuItem(QMenuBar& bar, const QString& text) {
  const QList<QAction*> actions = bar.actions();
  // Walking from the end means that of two titles containing the text, the one further right wins.
  for (auto it = actions.rbegin(); it != actions.rend(); ++it) {
    // A translated menu keeps its English title beside the shown one.
    const QString english = (*it)->property(kEnglishMenuTitle).toString();
    // The "&" marks are removed before the search, since one inside the word would break the
    // match: "H&elp" is found as "Help". Case doesn't matter.
    if (QString(english.isEmpty() ? (*it)->text() : english).remove(QLatin1Char('&')).contains(text, Qt::CaseInsensitive))
      return *it;
  }
  // Callers may pass this null on as the "before" action; Qt then appends at the end of the bar.
  return nullptr;
}

// The quick select command when it is the running one.
CQuickSelectCommand* RunningQuickSelect() {
  // The id is compared first and the cast then confirms the class, so callers have a single
  // pointer to test. Look the command up again in each queued step: it may have ended since the
  // last turn of the event loop.
  CCommandProcessor& processor = GetCommandProcessor();
  if (processor.GetCurrentCommandId() != CommandIds::kQS)
    return nullptr;
  return dynamic_cast<CQuickSelectCommand*>(processor.GetCurrentCommand());
}

// The result of the read is not passed on, so a failed read raises no message here; callers that
// want one test FileExists first.
QStringList ReadUserMenuFile(const QString& path) {
  QStringList lines;
  ReadTextLines(path, lines);
  return lines;
}

}  // namespace

CustomCommandSource CurrentCustomCommands() {
  CustomCommandSource source;
  CConfiguration* configuration = GetConfiguration();
  source.entries = configuration->CustomCommands;
  // Slot 0 holds the function keys and the modifier lists follow one place later, so modifier list
  // 0 lands in slot 1. The loop stops at the shorter side: with four slots at most three modifier
  // lists are taken.
  source.keyLists[0] = configuration->FunctionKeyMacros;
  for (size_t i = 0; i < configuration->ModifierKeyMacros.size() && i + 1 < source.keyLists.size(); ++i)
    source.keyLists[i + 1] = configuration->ModifierKeyMacros[i];
  return source;
}

// The frame is the QObject parent and so deletes this object. The object name must stay the one
// Of() searches for. The plug-ins folder is scanned here because BuildMenuBarMenus uses the
// families it finds without scanning.
FrameUserMenus::FrameUserMenus(CMainFrame& frame)
    : QObject(&frame), m_frame(frame), m_runner(std::make_unique<ProgramPlugInRunner>()) {
  setObjectName(QLatin1String(kUserMenusObjectName));
  m_families = ScanPlugInsFolder(GetConfiguration()->GetPlugInsFolder());
}

FrameUserMenus::~FrameUserMenus() = default;

FrameUserMenus* FrameUserMenus::Of(const QObject& frame) {
  // Only direct children of the frame are searched, which matches the parent given in the
  // constructor.
  return frame.findChild<FrameUserMenus*>(QLatin1String(kUserMenusObjectName), Qt::FindDirectChildrenOnly);
}

// A zero timer fires once control is back in the event loop, after the menu's signal has been
// delivered. With this object as context, a step still waiting is dropped when the object is
// destroyed. Steps must capture by value whatever may be gone by then.
void FrameUserMenus::Queue(std::function<void()> step) { QTimer::singleShot(0, this, std::move(step)); }

void FrameUserMenus::BuildMenuBarMenus() {
  QMenuBar& bar = *m_frame.menuBar();
  // Deleting a menu also takes its entry off the bar, and the QPointers turn null by themselves.
  // On the first call both are null and the deletes do nothing. This must not run from inside a
  // signal of these menus, which is why the refresh picks queue it.
  delete m_custom;
  delete m_plugIns;
  QAction* help = FindTopMenuItem(bar, QStringLiteral("Help"));

  const QString customPath = GetConfiguration()->GetDataFolder() + QStringLiteral("Custom.pop");
  QStringList lines = ReadUserMenuFile(customPath);
  // The defaults are added to the lines in hand as well as written to the file, so this same build
  // already shows them.
  if (CustomMenuNeedsDefaults(lines)) {
    lines += CustomMenuDefaultLines();
    WriteLines(customPath, lines, false);
  }
  // One snapshot of the configuration serves both models, so the two menus agree on the commands
  // and keys they show.
  const CustomCommandSource source = CurrentCustomCommands();
  m_customModel = BuildCustomMenuModel(lines, source);
  m_plugInsModel = BuildPlugInsMenuModel(m_families, source);

  m_custom = new QMenu(tv::LocalText(QStringLiteral("&Custom")), &bar);
  m_plugIns = new QMenu(tv::LocalText(QStringLiteral("&PlugIns")), &bar);
  FillMenu(*m_custom, m_customModel.nodes);
  FillMenu(*m_plugIns, m_plugInsModel.nodes);
  // Both go before the same action, so the second insertion lands between the first and Help:
  // Custom, PlugIns, Help.
  bar.insertMenu(help, m_custom);
  bar.insertMenu(help, m_plugIns);
  // A QMenu also emits triggered for the actions of its submenus, so one connection covers the
  // whole tree. Actions without data carry no id and are passed over. The model is the member as
  // it stands at the time of the pick, so menu and model must be replaced together.
  connect(m_custom, &QMenu::triggered, this, [this](QAction* action) {
    if (action->data().isValid())
      RunPick(m_customModel, action->data().toUInt());
  });
  connect(m_plugIns, &QMenu::triggered, this, [this](QAction* action) {
    if (action->data().isValid())
      RunPick(m_plugInsModel, action->data().toUInt());
  });
}

void FrameUserMenus::ReloadPlugInsMenu() {
  // The families are replaced before the rebuild, because the model's ids are looked up in them
  // later by RunPlugInId.
  m_families = ScanPlugInsFolder(GetConfiguration()->GetPlugInsFolder());
  BuildMenuBarMenus();
}

void FrameUserMenus::ShowEmptySpacePopup(const QPoint& globalPos) {
  const QString path = GetConfiguration()->GetDataFolder() + QStringLiteral("Default.pop");
  if (!FileExists(path)) {
    // The file is created empty and the popup still opens after the message, built from that file
    // and the current settings.
    WriteLines(path, {}, false);
    ShowMessage(QStringLiteral("File not found: %1\n\nDefault.pop created.").arg(path));
  }
  const PopupMenuModel model =
      BuildEmptySpaceMenuModel(ReadUserMenuFile(path), CurrentCustomCommands(), GetSettingValues()->DblClkEmptySpacePopup != 0);
  QMenu menu(&m_frame);
  FillMenu(menu, model.nodes);
  // The call blocks until the menu closes and gives null when it is dismissed. The local model
  // outlives it, and RunPick copies the text it needs before queuing.
  const QAction* chosen = menu.exec(globalPos);
  if (chosen != nullptr && chosen->data().isValid())
    RunPick(model, chosen->data().toUInt());
}

void InsertObjectMenu(QMenu& popup, QMenu& objectMenu, const QString& caption) {
  // The first action is taken before anything is inserted. Both insertions go in front of it, so a
  // popup of A, B becomes object menu, separator, A, B. With an empty popup the null makes both
  // append, in the same order.
  QAction* head = popup.actions().isEmpty() ? nullptr : popup.actions().front();
  objectMenu.setTitle(caption);
  popup.insertMenu(head, &objectMenu);
  popup.insertSeparator(head);
}

FrameUserMenus::QuickSelectPopup FrameUserMenus::MakeQuickSelectPopup() {
  const QString path = GetConfiguration()->GetDataFolder() + QStringLiteral("QuickSelect.pop");
  if (!FileExists(path)) {
    WriteLines(path, {}, false);
    ShowMessage(QStringLiteral("File not found: %1\n\nQuickSelect.pop created.").arg(path));
  }
  CCommandProcessor& processor = GetCommandProcessor();
  QuickSelectMenuParts parts;
  // Only caption and id are carried over; the picked id later comes back to RunQuickSelectPick and
  // is sent as a command.
  for (const ObjectMenuEntry& entry : SelectionCommandEntries(processor.GetCommandTable())) {
    PopupMenuNode node;
    node.caption = entry.caption;
    node.id = entry.id;
    parts.moreCommands.push_back(std::move(node));
  }
  // These two depend on the state at this moment, so the popup is built anew for each showing.
  parts.lastSelectionEnabled = RunningQuickSelect() != nullptr;
  parts.withOptions = processor.IsKnownCommandId(PopupMenuIds::kQuickSelectOptions);
  QuickSelectPopup popup;
  popup.model = BuildQuickSelectMenuModel(ReadUserMenuFile(path), CurrentCustomCommands(), parts);
  popup.menu = std::make_unique<QMenu>(&m_frame);
  FillMenu(*popup.menu, popup.model.nodes);
  // Owned by the popup, so it goes with it.
  auto* objectMenu = new QMenu(popup.menu.get());
  // A null answer means there is no object menu to show; the unused child is then deleted at once
  // instead of staying with the popup.
  if (processor.BuildObjectMenu(*objectMenu) != nullptr) {
    const QString name = GetObjectTypeName(processor.GetMenuObject());
    InsertObjectMenu(*popup.menu, *objectMenu, name.isEmpty() ? QStringLiteral("Object Menu") : name);
  } else {
    delete objectMenu;
  }
  return popup;
}

void FrameUserMenus::ShowQuickSelectPopup(const QPoint& globalPos) {
  QuickSelectPopup popup = MakeQuickSelectPopup();
  // The triggered item, of the popup or of a submenu.
  quint32 chosen = 0;
  // The lambda writes to a local by reference. That holds because the menu, and the connection
  // with it, ends within this method. Without a pick the value stays 0, which RunQuickSelectPick
  // takes as a dismissal.
  connect(popup.menu.get(), &QMenu::triggered, popup.menu.get(), [&chosen](QAction* action) {
    if (action->data().isValid())
      chosen = action->data().toUInt();
  });
  popup.menu->exec(globalPos);
  RunQuickSelectPick(popup.model, chosen);
}

void FrameUserMenus::RunQuickSelectPick(const PopupMenuModel& model, quint32 id) {
  using namespace PopupMenuIds;
  CCommandProcessor& processor = GetCommandProcessor();
  CQuickSelectCommand* quickSelect = RunningQuickSelect();
  // User lines are told apart by their id range, both ends included. An item without text ends
  // here and leaves a running quick select alone.
  if (id >= kFirstPopupItem && id <= kLastPopupItem) {
    const QString text = model.TextOf(id);
    if (text.isEmpty())
      return;
    if (quickSelect != nullptr) {
      // Its selection is left for the text's commands; the cancel comes first.
      quickSelect->SetEndedByMenu(true);
      // Looked up again when the step runs, as the command may have ended by itself in the
      // meantime.
      Queue([] {
        if (RunningQuickSelect() != nullptr)
          GetCommandProcessor().CancelCommand();
      });
    }
    // Queued after the cancel, so the text starts once the quick select is gone.
    Queue([text] { RunMacroText(text); });
    return;
  }
  if (id == kEditQuickSelectPop) {
    OpenDataFile(QStringLiteral("QuickSelect.pop"));
    return;
  }
  // Without a running quick select this id falls through to the tests below.
  if (id == kLastSelection && quickSelect != nullptr) {
    quickSelect->ReselectPrevious();
    return;
  }
  // Ids the processor doesn't know are not sent; like 0 they go on to the clean-up below.
  if (id != 0 && processor.IsKnownCommandId(id)) {
    Queue([this, id] { m_frame.SendCommand(int(id)); });
    return;
  }
  // Dismissed: the object the menu was about loses its highlight.
  if (CVantroView* view = m_frame.FindView())
    view->UnhighlightObjectOrAll(processor.GetMenuObject());
  // Cleared last, because the view needs the object for removing the highlight. The picks above
  // return earlier and leave it set.
  processor.SetMenuObject(nullptr);
}

void FrameUserMenus::RunPick(const PopupMenuModel& model, quint32 id) {
  using namespace PopupMenuIds;
  // The first range includes its last id, the second excludes its end: a capacity of 10 would
  // cover the first id and the nine after it.
  if ((id >= kFirstPopupItem && id <= kLastPopupItem) ||
      (id >= kFirstCustomMenuItem && id < kFirstCustomMenuItem + kCustomMenuCapacity)) {
    // A copy: the menu and its model are gone by the time the text runs.
    const QString text = model.TextOf(id);
    if (!text.isEmpty())
      Queue([text] { RunMacroText(text); });
    return;
  }
  // Ids in this range never reach the switch, so the reload and explore ids must lie outside it.
  if (id >= PlugInIds::kFirst && id <= PlugInIds::kLast) {
    Queue([this, id] { RunPlugInId(id); });
    return;
  }
  switch (id) {
    case kDoubleClickPopupToggle:
      // Any non-zero value becomes 0 and 0 becomes 1. ShowEmptySpacePopup reads the setting each
      // time, so the next popup follows it.
      GetSettingValues()->DblClkEmptySpacePopup = GetSettingValues()->DblClkEmptySpacePopup != 0 ? 0 : 1;
      return;
    case kEditDefaultPop:
      OpenDataFile(QStringLiteral("Default.pop"));
      return;
    case kEditQuickSelectPop:
      OpenDataFile(QStringLiteral("QuickSelect.pop"));
      return;
    case kEditCustomPop:
      OpenDataFile(QStringLiteral("Custom.pop"));
      return;
    case kCustomRefresh:
      // Run directly, this would delete the menu whose signal is still being handled.
      Queue([this] { BuildMenuBarMenus(); });
      return;
    case PlugInIds::kReload:
      Queue([this] { ReloadPlugInsMenu(); });
      return;
    case PlugInIds::kExploreFolder:
      m_runner->OpenDocument(GetConfiguration()->GetPlugInsFolder());
      return;
    default:
      // Whatever is left is taken as a command id and goes to the frame.
      Queue([this, id] { m_frame.SendCommand(int(id)); });
      return;
  }
}

void FrameUserMenus::RunPlugInId(quint32 id) {
  // The id is resolved when the step runs, against the families held then; an id no longer found
  // is ignored.
  const PlugInEntry* entry = FindPlugIn(m_families, id);
  if (entry == nullptr)
    return;
  // Tested here and not at the pick, since a command may have started in between.
  if (!GetCommandProcessor().IsIdle()) {
    ShowMessage(QStringLiteral("PlugIn Function Macro cannot be nested.\n\nCould not execute: <%1>").arg(entry->path));
    return;
  }
  // An installed override takes the place of the built-in runner for this call.
  RunPlugIn(*entry, m_runnerOverride ? *m_runnerOverride : *m_runner);
}

void FrameUserMenus::OpenDataFile(const QString& name) {
  m_runner->OpenDocument(GetConfiguration()->GetDataFolder() + name);
}
