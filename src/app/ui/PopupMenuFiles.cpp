// The grammar of the menu files and the custom command and key sections that
// the menus share.
#include "app/ui/PopupMenuFiles.h"

#include "platform/LocalText.h"
#include "util/CommandIds.h"

#include <QAction>
#include <QMenu>

namespace {

using Kind = PopupMenuNode::Kind;

PopupMenuNode MenuFileSeparator() {
  PopupMenuNode node;
  node.kind = Kind::kSeparator;
  return node;
}

PopupMenuNode MenuFileItem(const QString& caption, quint32 id) {
  PopupMenuNode node;
  node.caption = caption;
  node.id = id;
  return node;
}

PopupMenuNode MenuFilePopup(const QString& caption) {
  PopupMenuNode node;
  node.kind = Kind::kPopup;
  node.caption = caption;
  return node;
}

bool MenuWordStarts(const QString& text, const char* word) {
  return text.startsWith(QLatin1String(word), Qt::CaseInsensitive);
}

bool MenuWordIs(const QString& text, const char* word) {
  return text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

QString StripSingleQuotes(QString text) {
  if (text.size() >= 2 && text.startsWith(QLatin1Char('\'')) && text.endsWith(QLatin1Char('\'')))
    return text.mid(1, text.size() - 2);
  return text;
}

QString BlanksLeftTrimmed(const QString& text) {
  qsizetype i = 0;
  while (i < text.size() && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')))
    ++i;
  return text.mid(i);
}

// A POPUP line's caption: what follows its keyword's first blank.
QString MenuPopupCaption(const QString& trimmed) {
  qsizetype blank = 0;
  while (blank < trimmed.size() && trimmed[blank] != QLatin1Char(' ') && trimmed[blank] != QLatin1Char('\t'))
    ++blank;
  return StripSingleQuotes(trimmed.mid(blank).trimmed());
}

bool IsMenuPopupKeyword(const QString& trimmed) { return MenuWordStarts(trimmed, "POPUP") || MenuWordStarts(trimmed, "FLYOUT"); }

// The menus open while a file is read; the bottom one is the menu being built.
// Each entry is a path of child indexes, so a growing vector never leaves one dangling.
class MenuFileStack {
public:
  explicit MenuFileStack(std::vector<PopupMenuNode>& root) : m_root(root) {}
  std::vector<PopupMenuNode>& Top() {
    std::vector<PopupMenuNode>* menu = &m_root;
    for (const size_t index : m_path)
      menu = &(*menu)[index].children;
    return *menu;
  }
  void Push(const QString& caption) {
    std::vector<PopupMenuNode>& top = Top();
    top.push_back(MenuFilePopup(caption));
    m_path.push_back(top.size() - 1);
  }
  void Pop() {
    if (!m_path.empty())
      m_path.pop_back();
  }

private:
  std::vector<PopupMenuNode>& m_root;
  std::vector<size_t> m_path;
};

struct MenuKeySection {
  const char* caption;
  const char* format;
};
constexpr MenuKeySection kKeySections[8] = {
    {"* FKeys", "[F%1]  %2"},          {"* Shft+FKeys", "[Shft+F%1]  %2"}, {"* Shft/Ctrl+FKeys", "[SC+F%1]  %2"},
    {"* Shft/Alt+FKeys", "[SA+F%1]  %2"}, {"* Ctrl+FKeys", "[Ctrl+F%1]  %2"}, {"* Ctrl+Letter", "[Ctrl+%1]  %2"},
    {"* Alt+FKeys", "[Alt+%1]  %2"},   {"* Alt+Letter", "[Alt+%1]  %2"},
};
constexpr int kKeyItemsPerSection = 12;
constexpr int kCaptionLength = 36;

// False (and nothing appended) when no entry is longer than one character.
bool AppendKeySection(std::vector<PopupMenuNode>& into, const QStringList& keys, const MenuKeySection& section) {
  if (std::none_of(keys.begin(), keys.end(), [](const QString& key) { return key.size() > 1; }))
    return false;
  PopupMenuNode popup = MenuFilePopup(QString::fromLatin1(section.caption));
  for (int j = 0; j < kKeyItemsPerSection && j < keys.size(); ++j) {
    const QString& entry = keys[j];
    if (entry.size() <= 1)
      continue;
    const qsizetype semicolon = entry.indexOf(QLatin1Char(';'));
    QString label = semicolon < 0 ? QString() : entry.mid(semicolon + 1).trimmed();
    if (label.isEmpty())
      label = semicolon < 0 ? entry : entry.left(semicolon);
    const QString caption = QString::fromLatin1(section.format).arg(j + 1).arg(label).left(kCaptionLength);
    popup.children.push_back(MenuFileItem(caption, PopupMenuIds::kFirstKeyItem + quint32(j)));
  }
  into.push_back(std::move(popup));
  return true;
}

void StoreMenuText(QStringList& texts, qsizetype position, const QString& text) {
  while (texts.size() <= position)
    texts.append(QString());
  texts[position] = text;
}

}  // namespace

QString PopupMenuModel::TextOf(quint32 id) const {
  if (id >= PopupMenuIds::kFirstCustomMenuItem && id < PopupMenuIds::kFirstCustomMenuItem + PopupMenuIds::kCustomMenuCapacity) {
    const qsizetype position = id - PopupMenuIds::kFirstCustomMenuItem;
    return position < customTexts.size() ? customTexts[position] : QString();
  }
  if (id >= PopupMenuIds::kFirstPopupItem && id <= PopupMenuIds::kLastPopupItem) {
    const qsizetype position = id - PopupMenuIds::kFirstPopupItem;
    return position < popupTexts.size() ? popupTexts[position] : QString();
  }
  return {};
}

bool SplitCustomCommandEntry(const QString& entry, QString& name, QString& text, QString& description) {
  name.clear();
  description.clear();
  text = entry;
  if (entry.size() < 2)
    return false;
  const qsizetype open = entry.indexOf(QLatin1Char('<'));
  const qsizetype close = open >= 0 ? entry.indexOf(QLatin1Char('>'), open + 1) : -1;
  if (open < 0 || close < 1)
    return true;
  name = entry.mid(open + 1, close - open - 1);
  text = entry.mid(close + 1);
  qsizetype semicolon = -1;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == QLatin1Char(';') && (i == 0 || text[i - 1] != QLatin1Char('\\'))) {
      semicolon = i;
      break;
    }
  }
  description = semicolon < 0 ? text : BlanksLeftTrimmed(text.mid(semicolon + 1));
  while (!description.isEmpty() && QStringLiteral(" \t;{").contains(description.back()))
    description.chop(1);
  return true;
}

void AppendCustomCommandItems(std::vector<PopupMenuNode>& into, QStringList& texts, quint32& nextId,
                              const CustomCommandSource& source, bool withKeys) {
  const int first = int(nextId - PopupMenuIds::kFirstPopupItem);
  // The store keeps all its positions; empty ones past the last entry are
  // not scanned, so the file's items that follow keep ids of their own.
  qsizetype used = std::min<qsizetype>(source.entries.size(), PopupMenuIds::kCustomMenuCapacity);
  while (used > 0 && source.entries[used - 1].size() < 2)
    --used;
  const int scanned = int(used);
  std::vector<PopupMenuNode> groups;
  for (int k = std::max(first, 0); k < scanned; ++k) {
    QString name;
    QString text;
    QString description;
    if (!SplitCustomCommandEntry(source.entries[k], name, text, description))
      continue;
    QString group;
    const qsizetype open = description.indexOf(QLatin1String("{{"));
    const qsizetype close = open >= 0 ? description.indexOf(QLatin1String("}}"), open + 2) : -1;
    if (close > open) {
      group = description.mid(open + 2, close - open - 2);
      description = description.remove(open, close + 2 - open).trimmed();
    }
    const quint32 id = PopupMenuIds::kFirstPopupItem + quint32(k);
    StoreMenuText(texts, k, text);
    const QString caption =
        QStringLiteral("[%1] : %2").arg(group.isEmpty() ? name.toUpper() : name, description.left(kCaptionLength));
    if (group.isEmpty()) {
      into.push_back(MenuFileItem(caption, id));
      continue;
    }
    auto it = std::find_if(groups.begin(), groups.end(), [&group](const PopupMenuNode& popup) {
      return popup.caption.compare(group, Qt::CaseInsensitive) == 0;
    });
    if (it == groups.end())
      it = groups.insert(groups.end(), MenuFilePopup(group));
    it->children.push_back(MenuFileItem(caption, id));
  }
  // Each group goes to the top in turn, so the one made last stands first.
  for (PopupMenuNode& group : groups)
    into.insert(into.begin(), std::move(group));
  if (withKeys) {
    into.push_back(MenuFileSeparator());
    for (size_t i = 0; i < std::size(kKeySections); ++i)
      AppendKeySection(into, source.keyLists[i], kKeySections[i]);
    into.push_back(MenuFileSeparator());
    into.push_back(MenuFileItem(QStringLiteral("Edit Custom Commands..."), CommandIds::kSlashEDITCUSTOMCMDS));
  }
  nextId = std::max(nextId, PopupMenuIds::kFirstPopupItem + quint32(scanned));
}

bool CustomMenuNeedsDefaults(const QStringList& lines) {
  return lines.isEmpty() || (lines.size() == 1 && lines.front().isEmpty());
}

QStringList CustomMenuDefaultLines() {
  return {QStringLiteral("/CUSTOMCMDLIST; // remove leading ';' to insert list of Custom Commands"),
          QStringLiteral(";/CUSTOMCMDPOPUP; // remove leading ';' to insert list of Custom Commands in a Popup"),
          QStringLiteral("Zoom All,ZA;"),
          QStringLiteral("Zoom Out,ZO;"),
          QStringLiteral("POPUP Example Popup"),
          QStringLiteral("BEGIN"),
          QStringLiteral("\tDrawing Load,DL;"),
          QStringLiteral("\tDrawing Save,DS,!;"),
          QStringLiteral("END")};
}

PopupMenuModel BuildCustomMenuModel(const QStringList& lines, const CustomCommandSource& source) {
  PopupMenuModel model;
  MenuFileStack stack(model.nodes);
  quint32 nextPopupId = PopupMenuIds::kFirstPopupItem;
  for (const QString& line : lines) {
    const QString trimmed = line.trimmed();
    if (line.isEmpty() || MenuWordStarts(trimmed, "SEP")) {
      stack.Top().push_back(MenuFileSeparator());
      continue;
    }
    if (trimmed.startsWith(QLatin1Char(';')) || trimmed.isEmpty())
      continue;
    const qsizetype comma = line.indexOf(QLatin1Char(','));
    if (comma <= 0) {
      if (IsMenuPopupKeyword(trimmed))
        stack.Push(MenuPopupCaption(trimmed));
      else if (MenuWordIs(trimmed, "BEGIN"))
        continue;
      else if (MenuWordIs(trimmed, "END"))
        stack.Pop();
      else if (trimmed.contains(QLatin1String("customcmdlist"), Qt::CaseInsensitive))
        AppendCustomCommandItems(stack.Top(), model.popupTexts, nextPopupId, source, false);
      else if (trimmed.contains(QLatin1String("customcmdpopup"), Qt::CaseInsensitive)) {
        PopupMenuNode popup = MenuFilePopup(QStringLiteral("Custom Commands"));
        AppendCustomCommandItems(popup.children, model.popupTexts, nextPopupId, source, false);
        stack.Top().push_back(std::move(popup));
      }
      continue;
    }
    // Past the id range the items are left out.
    if (model.customTexts.size() >= PopupMenuIds::kCustomMenuCapacity)
      continue;
    const quint32 id = PopupMenuIds::kFirstCustomMenuItem + quint32(model.customTexts.size());
    model.customTexts.append(BlanksLeftTrimmed(line.mid(comma + 1)));
    stack.Top().push_back(MenuFileItem(line.left(comma).trimmed(), id));
  }
  model.nodes.push_back(MenuFileSeparator());
  model.nodes.push_back(MenuFileItem(QStringLiteral("Reload Custom Menu\t/RCM"), PopupMenuIds::kCustomRefresh));
  model.nodes.push_back(
      MenuFileItem(QStringLiteral("Edit Custom Commands..."), CommandIds::kSlashEDITCUSTOMCMDS));
  model.nodes.push_back(MenuFileItem(QStringLiteral("Edit Custom Menu (Custom.pop)..."), PopupMenuIds::kEditCustomPop));
  return model;
}

void AppendPopupFileItems(const QStringList& lines, std::vector<PopupMenuNode>& into, QStringList& texts,
                          quint32& nextId) {
  MenuFileStack stack(into);
  for (const QString& raw : lines) {
    const qsizetype semicolon = raw.indexOf(QLatin1Char(';'));
    const QString line = (semicolon < 0 ? raw : raw.left(semicolon)).trimmed();
    const qsizetype comma = line.indexOf(QLatin1Char(','));
    const QString caption = comma > 0 ? line.left(comma).trimmed() : QString();
    const QString text = comma > 0 ? BlanksLeftTrimmed(line.mid(comma + 1)) : QString();
    if (caption.isEmpty() || text.isEmpty()) {
      if (line.isEmpty() || MenuWordStarts(line, "SEPARATOR") || MenuWordStarts(line, "SEPERATOR"))
        stack.Top().push_back(MenuFileSeparator());
      else if (IsMenuPopupKeyword(line))
        stack.Push(MenuPopupCaption(line));
      else if (MenuWordIs(line, "END"))
        stack.Pop();
      continue;
    }
    if (nextId > PopupMenuIds::kLastPopupItem)
      continue;
    StoreMenuText(texts, nextId - PopupMenuIds::kFirstPopupItem, text);
    stack.Top().push_back(MenuFileItem(caption, nextId++));
  }
}

PopupMenuModel BuildEmptySpaceMenuModel(const QStringList& lines, const CustomCommandSource& source,
                                        bool doubleClickPopupOn) {
  PopupMenuModel model;
  quint32 nextId = PopupMenuIds::kFirstPopupItem;
  PopupMenuNode custom = MenuFilePopup(QStringLiteral("Custom Cmds"));
  AppendCustomCommandItems(custom.children, model.popupTexts, nextId, source, true);
  model.nodes.push_back(std::move(custom));
  model.nodes.push_back(MenuFileItem(QStringLiteral("Auto Snap Mode"), PopupMenuIds::kAutoSnap));
  model.nodes.push_back(MenuFileItem(QStringLiteral("Auto Snap Options..."), PopupMenuIds::kAutoSnapOptions));
  model.nodes.push_back(MenuFileSeparator());
  AppendPopupFileItems(lines, model.nodes, model.popupTexts, nextId);
  PopupMenuNode toggle = MenuFileItem(QStringLiteral("Double Click empty space popup"), PopupMenuIds::kDoubleClickPopupToggle);
  toggle.checkable = true;
  toggle.checked = doubleClickPopupOn;
  model.nodes.push_back(std::move(toggle));
  model.nodes.push_back(MenuFileSeparator());
  model.nodes.push_back(MenuFileItem(QStringLiteral("** Edit Default.pop... **"), PopupMenuIds::kEditDefaultPop));
  return model;
}

PopupMenuModel BuildQuickSelectMenuModel(const QStringList& lines, const CustomCommandSource& source,
                                         const QuickSelectMenuParts& parts) {
  PopupMenuModel model;
  quint32 nextId = PopupMenuIds::kFirstPopupItem;
  PopupMenuNode custom = MenuFilePopup(QStringLiteral("Custom Commands"));
  AppendCustomCommandItems(custom.children, model.popupTexts, nextId, source, true);
  model.nodes.push_back(std::move(custom));
  model.nodes.push_back(MenuFileSeparator());
  AppendPopupFileItems(lines, model.nodes, model.popupTexts, nextId);
  model.nodes.push_back(MenuFileSeparator());
  PopupMenuNode last = MenuFileItem(QStringLiteral("Last Selection"), PopupMenuIds::kLastSelection);
  last.enabled = parts.lastSelectionEnabled;
  model.nodes.push_back(std::move(last));
  PopupMenuNode more = MenuFilePopup(QStringLiteral("More Commands"));
  more.children = parts.moreCommands;
  model.nodes.push_back(std::move(more));
  model.nodes.push_back(MenuFileSeparator());
  if (parts.withOptions)
    model.nodes.push_back(MenuFileItem(QStringLiteral("Options..."), PopupMenuIds::kQuickSelectOptions));
  model.nodes.push_back(MenuFileItem(QStringLiteral("** Edit QuickSelect.pop... **"), PopupMenuIds::kEditQuickSelectPop));
  return model;
}

void FillMenu(QMenu& menu, const std::vector<PopupMenuNode>& nodes) {
  for (const PopupMenuNode& node : nodes) {
    switch (node.kind) {
      case Kind::kSeparator:
        menu.addSeparator();
        break;
      case Kind::kPopup:
        FillMenu(*menu.addMenu(tv::LocalMenuText(node.caption)), node.children);
        break;
      case Kind::kItem: {
        QAction* action = menu.addAction(tv::LocalMenuText(node.caption));
        action->setData(node.id);
        action->setCheckable(node.checkable);
        action->setChecked(node.checked);
        action->setEnabled(node.enabled);
        break;
      }
    }
  }
}

namespace {
void DescribeMenuNodes(const std::vector<PopupMenuNode>& nodes, const PopupMenuModel& model, int depth, QStringList& out) {
  const QString indent(depth * 2, QLatin1Char(' '));
  for (const PopupMenuNode& node : nodes) {
    switch (node.kind) {
      case Kind::kSeparator:
        out.append(indent + QStringLiteral("sep"));
        break;
      case Kind::kPopup:
        out.append(indent + QStringLiteral("popup ") + node.caption);
        DescribeMenuNodes(node.children, model, depth + 1, out);
        break;
      case Kind::kItem:
        out.append(indent + QStringLiteral("item %1 %2|%3").arg(node.id).arg(node.caption, model.TextOf(node.id)) +
                   (node.enabled ? QString() : QStringLiteral(" (off)")));
        break;
    }
  }
}
}  // namespace

QStringList DescribeMenu(const PopupMenuModel& model) {
  QStringList out;
  DescribeMenuNodes(model.nodes, model, 0, out);
  return out;
}
