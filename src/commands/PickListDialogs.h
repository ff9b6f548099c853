// The pick lists a command keeps open beside its prompt: one slot per kind,
// opened on demand, toggled by TAB, all closed when the command ends. A pick
// in a list reaches the command as typed text.
#pragma once

#include <array>
#include <memory>

class CCommand;
class CNameListDialog;

// The layer list (kLayer) is the layer commands' own, above the framework:
// the start-up installs its maker; without one no layer list opens.
using LayerListMaker = std::unique_ptr<CNameListDialog> (*)(int templateId);
// Installs the maker (null: none) and returns the one it replaces.
LayerListMaker SetLayerListMaker(LayerListMaker maker);

class CommandListDialogs {
public:
  // Kinds 0 to 18; 10 and 11 share the configuration list.
  enum Kind {
    kColor = 0,
    kLayer,
    kLinetype,
    kWidth,
    kFont,
    kSystemFont,
    kHatch,
    kView,
    kComponent,
    kAttribute,
    kConfig,
    kConfigAlt,
    kJumpPoint,
    kPrintSettings,
    kVariable,
    kSnapshot,
    kMultiClipboard,
    kQuickList,
    kHatchSettings,
    kKindCount
  };

  explicit CommandListDialogs(CCommand& owner);
  ~CommandListDialogs();
  CommandListDialogs(const CommandListDialogs&) = delete;
  CommandListDialogs& operator=(const CommandListDialogs&) = delete;

  // 0 in expert mode (nothing opens); 1 otherwise, also for a kind above 18
  // or one already open. value presets the colour list.
  int ShowListDialog(int kind, int value = 0);
  // The kind asked for last (10 or 11 for the shared configuration list).
  [[nodiscard]] int GetLastListKind() const { return m_lastKind; }
  // The open dialog of the kind, or null.
  [[nodiscard]] CNameListDialog* GetListDialog(int kind) const;
  void CloseListDialog(int kind);
  void CloseListDialogs();
  // With the layer list open: its short/full mode flips (1); else 0.
  int ToggleLayerListMode();
  // With an empty command line and the colour list open: its mode flips (1); else 0.
  int ToggleColorListMode(bool commandLineEmpty);
  // With the linetype list open: its symbolic-only mode flips (1); else 0.
  int ToggleLinetypeListMode();

private:
  static int SlotOf(int kind) { return kind == kConfigAlt ? kConfig : kind; }
  std::unique_ptr<CNameListDialog> Create(int kind, int value) const;

  CCommand& m_owner;
  int m_lastKind = -1;
  std::array<std::unique_ptr<CNameListDialog>, kKindCount> m_slots;
};
