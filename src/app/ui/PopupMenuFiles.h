// The menus the user writes as text files: the Custom menu of the menu bar
// ("Custom.pop") and the two popups ("QuickSelect.pop", "Default.pop"). Each
// file becomes a tree of items; an item keeps the id it is picked by and the
// command text a pick runs.
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>
#include <vector>

class QMenu;

namespace PopupMenuIds {
inline constexpr quint32 kFirstPopupItem = 35600;
inline constexpr quint32 kLastPopupItem = 35798;
inline constexpr quint32 kEditQuickSelectPop = 35799;
inline constexpr quint32 kDoubleClickPopupToggle = 35800;
inline constexpr quint32 kEditDefaultPop = 35801;
inline constexpr quint32 kFirstKeyItem = 36000;
inline constexpr quint32 kFirstCustomMenuItem = 36600;
inline constexpr int kCustomMenuCapacity = 200;
inline constexpr quint32 kEditCustomPop = 34837;
inline constexpr quint32 kCustomRefresh = 34839;
inline constexpr quint32 kAutoSnap = 34820;
inline constexpr quint32 kAutoSnapOptions = 34843;
inline constexpr quint32 kLastSelection = 34704;
inline constexpr quint32 kQuickSelectOptions = 34706;
}  // namespace PopupMenuIds

struct PopupMenuNode {
  enum class Kind : quint8 { kItem, kSeparator, kPopup };
  Kind kind = Kind::kItem;
  QString caption;
  quint32 id = 0;                       // an item's
  bool checkable = false;
  bool checked = false;
  bool enabled = true;
  std::vector<PopupMenuNode> children;  // a popup's
};

// A menu built from a file, with the command texts its items run: the Custom
// menu's own items at id - 36600, popup and custom command items at id - 35600.
struct PopupMenuModel {
  std::vector<PopupMenuNode> nodes;
  QStringList customTexts;
  QStringList popupTexts;
  // The text a pick of the id runs; empty for an id without one.
  [[nodiscard]] QString TextOf(quint32 id) const;
};

// What the custom command items and key sections are made of.
struct CustomCommandSource {
  // One entry per custom command position: "<name>text;description".
  QStringList entries;
  // The eight key families in menu order (F keys, Shift, Shift/Ctrl,
  // Shift/Alt, Ctrl, Ctrl letters, Alt, Alt letters).
  std::array<QStringList, 8> keyLists;
};

// "<name>text;description" split as the configuration store does; false for
// an entry shorter than two characters.
bool SplitCustomCommandEntry(const QString& entry, QString& name, QString& text, QString& description);

// Appends the custom command items to `into` (texts at id - 35600 of
// `texts`); with keys, the key sections follow. `nextId` comes in as the
// first free popup id and leaves past every position up to the last entry.
void AppendCustomCommandItems(std::vector<PopupMenuNode>& into, QStringList& texts, quint32& nextId,
                              const CustomCommandSource& source, bool withKeys);

// The Custom menu from the lines of "Custom.pop", with its closing items.
PopupMenuModel BuildCustomMenuModel(const QStringList& lines, const CustomCommandSource& source);
// The lines a missing or empty "Custom.pop" is given, or the lines unchanged.
[[nodiscard]] bool CustomMenuNeedsDefaults(const QStringList& lines);
[[nodiscard]] QStringList CustomMenuDefaultLines();

// Appends the items of a popup file ("QuickSelect.pop", "Default.pop").
void AppendPopupFileItems(const QStringList& lines, std::vector<PopupMenuNode>& into, QStringList& texts,
                          quint32& nextId);

// The empty-space popup: custom commands, auto snap, the file's items, then
// the toggle and the edit item.
PopupMenuModel BuildEmptySpaceMenuModel(const QStringList& lines, const CustomCommandSource& source,
                                        bool doubleClickPopupOn);

// What the quick-select popup holds besides its file: the selection commands
// of "More Commands", whether "Last Selection" can act (quick select runs)
// and whether "Options..." has a command.
struct QuickSelectMenuParts {
  std::vector<PopupMenuNode> moreCommands;
  bool lastSelectionEnabled = false;
  bool withOptions = false;
};

// The quick-select popup after its object menu: custom commands with their
// key sections, the file's items, "Last Selection", "More Commands", the
// options and the edit item.
PopupMenuModel BuildQuickSelectMenuModel(const QStringList& lines, const CustomCommandSource& source,
                                         const QuickSelectMenuParts& parts);

// Fills a QMenu; every action carries its id as data.
void FillMenu(QMenu& menu, const std::vector<PopupMenuNode>& nodes);

// One line per node, indented by depth, for tests and logs:
// "item 35600 Zoom|ZA", "sep", "popup Views"; a disabled item ends in " (off)".
[[nodiscard]] QStringList DescribeMenu(const PopupMenuModel& model);
