// The main window's command bars, their buttons, files and layout.
#include "settings/toolbars/CCommandBars.h"
#include "settings/toolbars/ToolbarIcons.h"

#include "commands/CCommandProcessor.h"
#include "commands/CommandTable.h"
#include "config/CConfiguration.h"
#include "platform/Registry.h"
#include "settings/toolbars/CTabbedToolbar.h"
#include "settings/toolbars/ToolbarResources.h"
#include "util/RegistryValues.h"

#include <QAction>
#include <QMainWindow>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <optional>

namespace {

// Not owned. InstallCommandBars sets it, and the destructor clears it only when it still points to
// the object being destroyed, so a later installed one stays.
CCommandBars* g_commandBars = nullptr;

// The id travels as a dynamic property, so plain toolbars and the tabbed one are searched alike. A
// bar without it reads as 0.
constexpr const char* kBarIdProperty = "barId";
// The style belongs to the tool button, not to its action; keeping a copy on the action lets
// CopyOriginalLooks pass it on to another bar.
constexpr const char* kStyleProperty = "buttonStyle";
const QString kLayoutValue = QStringLiteral("Layout");
// Qt refuses a saved layout whose version differs from this number.
constexpr int kLayoutVersion = 1;

bool IsCustomId(quint32 id) {
  return id >= quint32(CConfiguration::kFirstCustomCommandId) &&
         id < quint32(CConfiguration::kFirstCustomCommandId + CConfiguration::kCustomCommandCount);
}

struct CustomTexts {
  QString name;
  QString macro;
  QString description;
};

std::optional<CustomTexts> CustomCommandTexts(int n) {
  CustomTexts texts;
  if (!GetConfiguration()->ParseCustomCommand(n, texts.name, texts.macro, texts.description))
    return std::nullopt;
  return texts;
}

// Custom command 12 with no description and the macro "L" shows "L  <ID:12>".
QString CustomTooltip(const CustomTexts& texts, int n) {
  return (texts.description.isEmpty() ? texts.macro : texts.description) + QStringLiteral("  <ID:%1>").arg(n);
}

Qt::ToolButtonStyle QtStyleOf(ButtonStyle style) {
  switch (style) {
    case ButtonStyle::kCaption:
      return Qt::ToolButtonTextOnly;
    case ButtonStyle::kIcon:
      return Qt::ToolButtonIconOnly;
    case ButtonStyle::kIconAndCaption:
      break;
  }
  return Qt::ToolButtonTextBesideIcon;
}

// Separators are passed over because their empty data would read as id 0. Controls added by
// AddControl are not separators, so a search for 0 could find one of them.
QAction* FindAction(const QToolBar& bar, quint32 id) {
  for (QAction* action : bar.actions()) {
    if (!action->isSeparator() && action->data().toUInt() == id)
      return action;
  }
  return nullptr;
}

}  // namespace

CCommandBars* GetCommandBars() {
  return g_commandBars;
}

void InstallCommandBars(CCommandBars* bars) {
  g_commandBars = bars;
}

// The window is the QObject parent and so deletes this object along with itself.
CCommandBars::CCommandBars(QMainWindow& window, CommandSender sender)
    : QObject(&window), m_window(window), m_sender(std::move(sender)) {}

CCommandBars::~CCommandBars() {
  if (g_commandBars == this)
    g_commandBars = nullptr;
}

CTabbedToolbar& CCommandBars::AddTabbedToolbar() {
  // Built on the first call only; later calls return the same bar. Its buttons come from
  // MakeAction too, so their clicks reach the same sender.
  if (!m_tabbed) {
    m_tabbed = new CTabbedToolbar([this](quint32 id, QObject* parent) { return MakeAction(id, parent); }, &m_window);
    m_tabbed->setProperty(kBarIdProperty, kTabbedToolbarBarId);
    m_window.addToolBar(Qt::TopToolBarArea, m_tabbed);
    // First in the list, so loops over the bars meet the tabbed toolbar before the others.
    m_bars.insert(m_bars.begin(), m_tabbed);
  }
  return *m_tabbed;
}

QToolBar* CCommandBars::AddToolbar(const QString& title, int barId, const std::vector<quint32>& ids, bool visible) {
  auto* bar = new QToolBar(title, &m_window);
  // Qt's saveState and restoreState recognise a toolbar by its object name. Titles therefore have
  // to differ from each other, and a changed title loses the saved place.
  bar->setObjectName(title);
  bar->setProperty(kBarIdProperty, barId);
  // An icon where the command has one, else the code: Qt draws the text of an icon-less button.
  bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
  for (const quint32 id : ids) {
    // MakeAction returns null for id 0, which leaves no button.
    if (QAction* action = MakeAction(id, bar))
      bar->addAction(action);
  }
  m_window.addToolBar(Qt::TopToolBarArea, bar);
  bar->setVisible(visible);
  m_bars.push_back(bar);
  return bar;
}

std::vector<QToolBar*> CCommandBars::Bars() const {
  return m_bars;
}

QToolBar* CCommandBars::FindBar(int barId) const {
  for (QToolBar* bar : m_bars) {
    if (BarId(*bar) == barId)
      return bar;
  }
  return nullptr;
}

bool CCommandBars::AddControl(QToolBar& bar, int controlId) {
  // Without a creator, or when it makes nothing for the id, the bar stays as it was and the result
  // is false.
  QWidget* control = m_controlCreator ? m_controlCreator(controlId, &bar) : nullptr;
  if (!control)
    return false;
  // The control's action carries no command id: the toolbar files and the
  // customise sheet see only the buttons.
  bar.addWidget(control);
  return true;
}

int CCommandBars::BarId(const QToolBar& bar) {
  return bar.property(kBarIdProperty).toInt();
}

std::vector<quint32> CCommandBars::BarCommandIds(const QToolBar& bar) {
  std::vector<quint32> ids;
  for (QAction* action : bar.actions()) {
    // The null test leaves out the controls of AddControl, which have an action but no command id.
    if (!action->isSeparator() && !action->data().isNull())
      ids.push_back(action->data().toUInt());
  }
  return ids;
}

void CCommandBars::ApplyLooks(QAction& action, quint32 id) const {
  if (IsCustomId(id)) {
    const int n = int(id) - CConfiguration::kFirstCustomCommandId;
    const std::optional<CustomTexts> texts = CustomCommandTexts(n);
    // A missing or nameless custom command shows its id, so the button does not end up blank.
    action.setText(texts && !texts->name.isEmpty() ? texts->name : QString::number(id));
    action.setToolTip(texts ? CustomTooltip(*texts, n) : QString());
    return;
  }
  const CCommandAlias& table = GetCommandProcessor().GetCommandTable();
  const QString code = table.GetShownCode(id);
  const CAlias* row = nullptr;
  const QString description = table.FindId(id, row) && row ? row->m_description : QString();
  // A command without a code shows its id number. The tooltip below joins description and code, as
  // in "Line (L)", and falls back to this text when there is no description.
  action.setText(code.isEmpty() ? QString::number(id) : code);
  // The common commands show an icon; the rest keep their code as caption.
  action.setIcon(ToolbarIcon(code));
  action.setToolTip(description.isEmpty() ? action.text() : description + QStringLiteral(" (") + code + u')');
}

QAction* CCommandBars::MakeAction(quint32 id, QObject* parent) {
  if (id == 0)
    return nullptr;
  auto* action = new QAction(parent);
  action->setData(id);
  ApplyLooks(*action, id);
  // With this object as the receiver, the connection ends when it is destroyed, even if the action
  // lives on. The id is copied, while the sender is looked at on each click.
  connect(action, &QAction::triggered, this, [this, id] {
    if (m_sender)
      m_sender(id);
  });
  return action;
}

void CCommandBars::SetButtonStyle(QToolBar& bar, QAction& action, ButtonStyle style) const {
  // Stored before the button is looked up, so the style is remembered even when the bar has no
  // button for the action. The action has to be in the bar already for the look to change at once.
  action.setProperty(kStyleProperty, int(style));
  if (auto* button = qobject_cast<QToolButton*>(bar.widgetForAction(&action)))
    button->setToolButtonStyle(QtStyleOf(style));
}

void CCommandBars::ToggleCommandBar(int barId) {
  for (QToolBar* bar : m_bars) {
    if (BarId(*bar) == barId)
      bar->setVisible(bar->isHidden());
  }
}

void CCommandBars::ShowCommandBar(int barId, bool show) {
  for (QToolBar* bar : m_bars) {
    if (BarId(*bar) == barId)
      bar->setVisible(show);
  }
}

bool CCommandBars::WriteToolbarFiles(const QString& folder) const {
  bool all = true;
  for (QToolBar* bar : m_bars) {
    if (bar == m_tabbed) {
      QStringList lines;
      for (const CToolbarInfo& tab : m_tabbed->CollectTabs())
        lines.push_back(TabFileLine(tab, ToolbarCommandTextOfId));
      // The call stands before "&& all" so that an earlier failure does not stop the remaining
      // files from being written.
      all = WriteToolbarFile(lines, folder, kTabbedToolbarFileName) && all;
    } else {
      // A title such as "Fill/Hatch" names one file, not a sub-folder.
      QString name = bar->windowTitle();
      // "Fill/Hatch" is saved under Fill_Hatch, while the line inside the file keeps the real
      // title.
      name.replace(u'/', u'_');
      all = WriteToolbarFile({BarFileLine(bar->windowTitle(), BarCommandIds(*bar))}, folder, name) && all;
    }
  }
  return all;
}

bool CCommandBars::LoadTabbedToolbar(const QString& folder) {
  if (!m_tabbed)
    return false;
  const std::optional<QStringList> lines = ReadToolbarFile(folder, kTabbedToolbarFileName);
  if (!lines)
    return false;
  // All lines are parsed before the old tabs go, and an unreadable file has already returned,
  // leaving the tabs in place. A file with no lines removes them all.
  std::vector<CToolbarInfo> tabs;
  for (const QString& line : *lines)
    tabs.push_back(CToolbarInfo::ParseLine(line, ToolbarCommandIdOfText));
  m_tabbed->RemoveAllTabs();
  for (std::size_t i = 0; i < tabs.size(); ++i)
    m_tabbed->InsertTab(int(i), tabs[i].name, tabs[i].ids);
  // The new buttons have only their standard looks so far; this gives them the texts, icons and
  // styles of the same commands on the other bars.
  CopyOriginalLooks();
  if (m_tabbed->TabCount() > 0)
    m_tabbed->Tabs().setCurrentIndex(0);
  return true;
}

bool CCommandBars::AddCommandToTab(const QString& folder, const QString& tabName, const QString& commandText) {
  std::optional<QStringList> lines = ReadToolbarFile(folder, kTabbedToolbarFileName);
  if (!lines)
    return false;
  bool changed = false;
  for (QString& line : *lines) {
    QStringList fields = SplitToolbarFields(line);
    // The first field is the tab's name and the rest are its commands. Adding "l" to a tab that
    // lists "L" changes nothing, as case is ignored.
    if (fields.value(0) != tabName || fields.mid(1).contains(commandText, Qt::CaseInsensitive))
      continue;
    // A text that names no command gives 0, and the line stays as it is.
    const quint32 id = ToolbarCommandIdOfText(commandText);
    if (id == 0)
      continue;
    // Without a tabbed toolbar only the file gets the command.
    if (m_tabbed)
      m_tabbed->AddCommandToTabBar(tabName, id);
    fields.push_back(commandText);
    line = JoinToolbarFields(fields);
    changed = true;
  }
  if (!changed)
    return false;
  WriteToolbarFile(*lines, folder, kTabbedToolbarFileName);
  RefreshCustomButtons();
  return true;
}

QToolBar* CCommandBars::RefreshCustomButton(quint32 id) {
  // Takes either a full command id or a bare custom number; values up to 35599 count as the number
  // itself.
  const int n = id > 35599 ? int(id) - CConfiguration::kFirstCustomCommandId : int(id);
  // Numbers 0 to 99 sit on one bar and those from 100 on the other: 42 looks in kCustomToolbarId,
  // 142 in kCustom100ToolbarId.
  QToolBar* bar = FindBar(n < 100 ? kCustomToolbarId : kCustom100ToolbarId);
  if (n < 0 || n >= CConfiguration::kCustomCommandCount || !bar)
    return bar;
  const std::optional<CustomTexts> texts = CustomCommandTexts(n);
  if (!texts)
    return bar;
  // Found by id: buttons of missing custom commands leave no gaps.
  if (QAction* action = FindAction(*bar, id)) {
    action->setText(texts->name);
    // An empty name leaves the button's style as it was.
    if (!texts->name.isEmpty())
      SetButtonStyle(*bar, *action, ButtonStyle::kIconAndCaption);
    action->setToolTip(CustomTooltip(*texts, n));
  }
  return bar;
}

void CCommandBars::RefreshCustomButtons() {
  RefreshCustomToolbar(kCustomToolbarId);
  RefreshCustomToolbar(kCustom100ToolbarId);
}

void CCommandBars::RefreshCustomToolbar(int barId) {
  const int base = barId == kCustom100ToolbarId ? 100 : 0;
  if (QToolBar* bar = FindBar(barId)) {
    // Missing buttons have to be made first, since the loop below only updates those it finds.
    EnsureCustomButtons(*bar, base);
    for (int i = 0; i < 100; ++i) {
      const std::optional<CustomTexts> texts = CustomCommandTexts(base + i);
      QAction* action = FindAction(*bar, quint32(CConfiguration::kFirstCustomCommandId + base + i));
      if (texts && action) {
        action->setText(texts->name);
        SetButtonStyle(*bar, *action, ButtonStyle::kIconAndCaption);
        action->setToolTip(CustomTooltip(*texts, base + i));
      }
    }
  }
  // Last, because the tabs copy what the loop has just set on the bar.
  CopyOriginalLooks();
}

void CCommandBars::EnsureCustomButtons(QToolBar& bar, int base) {
  // The buttons of the existing custom commands, in id order: a custom
  // command's button sits at its number's place among them.
  for (int i = 0; i < 100; ++i) {
    const quint32 id = quint32(CConfiguration::kFirstCustomCommandId + base + i);
    // An existing button is shown again rather than added twice.
    if (QAction* action = FindAction(bar, id)) {
      action->setVisible(true);
      continue;
    }
    if (!CustomCommandTexts(base + i))
      continue;
    QAction* action = MakeAction(id, &bar);
    // Left null when no button has a higher id, and insertAction then appends. With numbers 1 and
    // 4 on the bar, 3 goes before 4 and 7 goes to the end.
    QAction* before = nullptr;
    for (QAction* other : bar.actions()) {
      if (other->data().toUInt() > id) {
        before = other;
        break;
      }
    }
    bar.insertAction(before, action);
    // Only after the insertion does the bar have a tool button to style.
    SetButtonStyle(bar, *action, ButtonStyle::kIconAndCaption);
  }
}

// Gives each button in the tabs the look of the same command on another bar. The first bar in
// m_bars that has the command wins; the tabbed toolbar itself is skipped.
void CCommandBars::CopyOriginalLooks() {
  if (!m_tabbed)
    return;
  for (int t = 0; t < m_tabbed->TabCount(); ++t) {
    QToolBar* page = m_tabbed->TabPage(t);
    for (QAction* control : page->actions()) {
      const quint32 id = control->data().toUInt();
      for (QToolBar* bar : m_bars) {
        if (bar == m_tabbed)
          continue;
        // actions() returns a new list on each call, so one copy is kept for begin and end to
        // belong to the same list.
        const QList<QAction*> actions = bar->actions();
        const auto it = std::find_if(actions.begin(), actions.end(),
                                     [id](const QAction* a) { return a->data().toUInt() == id; });
        if (it == actions.end())
          continue;
        control->setText((*it)->text());
        control->setIcon((*it)->icon());
        control->setToolTip((*it)->toolTip());
        // Only actions that went through SetButtonStyle have this property; the others leave the
        // tab's button style alone.
        if (const QVariant style = (*it)->property(kStyleProperty); style.isValid())
          SetButtonStyle(*page, *control, ButtonStyle(style.toInt()));
        break;
      }
      // Custom commands are read from the configuration again, so those with no button on another
      // bar are current too, and an empty copied name becomes the id.
      if (IsCustomId(id))
        ApplyLooks(*control, id);
    }
  }
}

QByteArray CCommandBars::SaveLayout() const {
  return m_window.saveState(kLayoutVersion);
}

bool CCommandBars::RestoreLayout(const QByteArray& state) {
  // A layout of another version makes restoreState return false.
  return !state.isEmpty() && m_window.restoreState(state, kLayoutVersion);
}

void CCommandBars::SaveLayoutToRegistry(const QString& key) const {
  // The layout is binary and the registry value is text, hence Base64, which Latin-1 holds without
  // loss.
  tv::ProgramRegistry().WriteValue(kRegistryRoot + key, kLayoutValue,
                                   QString::fromLatin1(SaveLayout().toBase64()));
}

bool CCommandBars::RestoreLayoutFromRegistry(const QString& key) {
  const std::optional<QString> text = tv::ProgramRegistry().ReadValue(kRegistryRoot + key, kLayoutValue);
  if (!text)
    return false;
  // Damaged text is refused as a whole; without the abort option Qt would skip the bad characters
  // and hand altered bytes to RestoreLayout.
  const auto decoded = QByteArray::fromBase64Encoding(text->toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
  return decoded && RestoreLayout(*decoded);
}
