// The small modeless lists a command opens beside its prompt so that the user
// picks a name instead of typing it. One dialog class; each kind differs only
// in what it lists. A pick reaches the command as typed text.
#pragma once

#include "commands/SideMenuTarget.h"
#include "controls/CDialogEx.h"

#include <QStringList>

#include <functional>
#include <memory>

class CCommand;
class CColourPicker;
class CListBoxEx;
class CommandHost;
class DrawingDocument;
class QLineEdit;
class QListWidget;

class CNameListDialog : public CDialogEx, public SideMenuTarget {
  Q_OBJECT

public:
  // The one template every kind is made from.
  static constexpr int kTemplateId = 2052;
  // The panel's own timers: ready after the first 25 ms, the cursor band,
  // the first preview, a pick retried after a preview, the picked colour.
  enum Timer : int { kReadyPickTimer = 0, kCursorBandTimer = 1, kPreviewTimer = 2, kRetryPickTimer = 3,
                     kColourPickTimer = 4 };
  // A blank row that pads the list to the rows that fit.
  static const QString& BlankRow();

  CNameListDialog(QWidget* parent, int templateId);
  ~CNameListDialog() override;

  // Where a picked name goes (the command's typed text).
  void SetPickReceiver(std::function<void(const QString&)> receiver) { m_receiver = std::move(receiver); }
  // The drawing whose tables the kinds list; null lists none of them.
  void SetDocument(DrawingDocument* document) { m_document = document; }
  // The frame and view the panel docks against and hands keys to, asked
  // each time (the command's host can change while the panel is open).
  void SetHost(CommandHost* host) {
    m_hostOf = [host] { return host; };
  }
  void SetHostSource(std::function<CommandHost*()> source) { m_hostOf = std::move(source); }
  // The command the panel answers, asked each time; null without one.
  void SetOwnerSource(std::function<CCommand*()> source) { m_ownerOf = std::move(source); }
  [[nodiscard]] CCommand* OwnerCommand() const { return m_ownerOf ? m_ownerOf() : nullptr; }
  // The id of the command the panel answers (some kinds show more for some commands).
  void SetCommandId(quint32 id) { m_commandId = id; }
  // Opens the panel as the command's opener does: the tandem cursor on, the
  // panel registered with the view, filled, docked and padded. Once.
  void Open();
  [[nodiscard]] bool IsOpened() const { return m_opened; }
  // Fills the list again, keeping the search text and the top row.
  void Refresh();
  // Short or full list, palette or list: each kind gives the flag its meaning.
  [[nodiscard]] bool GetMode() const { return m_mode; }
  void OnListDialogToggle();
  // The names shown, after the search text (the padding rows left out).
  [[nodiscard]] QStringList GetShownNames() const;
  void SetSearchText(const QString& text);
  // Hands the name to the receiver, as a double-click or Enter on it does.
  void Pick(const QString& name);
  // The profile entry of the placement; empty for none.
  [[nodiscard]] virtual QString GetPlacementKey() const { return {}; }
  [[nodiscard]] CListBoxEx* List() const { return m_list; }
  // Picks are taken only once the panel is ready (25 ms after opening).
  [[nodiscard]] bool IsPickReady() const { return m_pickReady; }
  [[nodiscard]] int VisibleRowCount() const { return m_visibleRows; }
  // The row shown at the top of the list.
  [[nodiscard]] int TopIndex() const;
  void SetTopIndex(int row);

  // --- What the view hands on (SideMenuTarget)
  void HoverAt(int x, int y) override;
  bool PickHighlighted() override;
  void PageScroll(bool down) override;
  void SelectNext() override;
  void SelectPrevious() override;
  void WheelScroll(int delta, bool shift) override;
  [[nodiscard]] int GetPreviewHeight() const override { return 0; }

  // --- Operations the commands call
  // Follows what is typed on the command line: selects the first row that
  // begins like the text; answers the selected row's text.
  virtual QString MatchTypedText(const QString& text);
  virtual void RefreshLayerItem(int /*layer*/) {}
  int FocusSearch() override { return 0; }
  // The selected row handed to the command (a click, Enter or a timer).
  virtual void OnPick();
  // Docks against the view's right edge and places the list below the room above it.
  virtual void LayoutPanel();

  // A timer of the panel (or of the base) fired.
  void OnTimer(int id) override;

protected:
  virtual void FillList(QStringList& names) const = 0;
  // The kind's buttons and settings brought up to date before the first fill.
  virtual void OnOpening() {}
  // Refills the list: the base fills it anew.
  virtual void ReloadList();
  virtual void LayoutButtons() {}
  virtual void ShowPreviewArea() {}
  virtual void AfterLayout() {}
  virtual void OnItemMenu(int /*row*/) {}
  virtual void OnModeToggled() {}
  // The search box's text changed: the base lists the names holding it.
  virtual void OnSearchTextChanged(const QString& /*text*/) { ApplySearch(); }
  virtual void UpdatePreview() {}
  // The rows the list shows for the names (the layer kind marks its rows).
  virtual void AddRows(const QStringList& names);
  // Whether the row is one of the kinds' names (not padding).
  [[nodiscard]] virtual QString ShownName(const QString& row) const { return row; }
  [[nodiscard]] DrawingDocument* Document() const { return m_document; }
  // The kind's mode as it starts (read from where the kind keeps it).
  void SetMode(bool mode) { m_mode = mode; }
  [[nodiscard]] CommandHost& Host() const;
  [[nodiscard]] quint32 CommandId() const { return m_commandId; }
  [[nodiscard]] QLineEdit* SearchBox() const { return m_search; }
  [[nodiscard]] const QStringList& Names() const { return m_names; }
  // The row under a list height (hover rule); -1 when it lies past the rows that fit.
  [[nodiscard]] int RowAtHeight(int y) const;
  void SelectRow(int row);
  [[nodiscard]] QString SelectedText() const;
  // The preview is being drawn: a pick waits for it.
  bool m_previewBusy = false;
  bool m_closing = false;

  bool AllowTranslucency() override { return false; }
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

private:
  void ApplySearch();
  void PadRows();
  // The list below the room above it, padded to the rows that now fit.
  void PlaceList();
  void CountVisibleRows();
  [[nodiscard]] int ItemHeight() const;
  [[nodiscard]] int ListClientHeight() const;
  void ApplyMenuFont();
  void KeepCursorInBand();
  // true when the key was handled here or handed to the view.
  bool HandleKey(QKeyEvent* event, bool fromSearchBox);
  void QueuePick();
  void Close();

  CListBoxEx* m_list = nullptr;
  QLineEdit* m_search = nullptr;
  QStringList m_names;
  std::function<void(const QString&)> m_receiver;
  DrawingDocument* m_document = nullptr;
  std::function<CommandHost*()> m_hostOf;
  std::function<CCommand*()> m_ownerOf;
  quint32 m_commandId = 0;
  bool m_mode = false;
  bool m_opened = false;
  bool m_pickReady = false;
  int m_visibleRows = 0;  // 0 until opened: no padding
  int m_savedTandemCursor = 0;
  int m_savedRestrictCursor = 0;
  QString m_lastMatched;
  // The left-edge drag: the width at its start and the press position.
  bool m_edgeDrag = false;
  int m_dragStartWidth = 0;
  int m_dragStartX = 0;
};

// A kind: its class, the placement entry and what it lists.
#define NAME_LIST_KIND(name, key)                                                  \
  class name : public CNameListDialog {                                            \
  public:                                                                          \
    name(QWidget* parent, int templateId) : CNameListDialog(parent, templateId) {} \
    QString GetPlacementKey() const override { return QStringLiteral(key); }       \
                                                                                   \
  protected:                                                                       \
    void FillList(QStringList& names) const override;                              \
  }

NAME_LIST_KIND(CWidthListDialog, "Dialog\\Width");
NAME_LIST_KIND(CSystemFontListDialog, "Dialog\\Font");
NAME_LIST_KIND(CHatchListDialog, "");
NAME_LIST_KIND(CViewListDialog, "Dialog\\NamedView");
NAME_LIST_KIND(CAtbListDialog, "Dialog\\Atb");
NAME_LIST_KIND(CJumpPointDialog, "Dialog\\UniversalPoint");
NAME_LIST_KIND(CPrintSettingsDialog, "Dialog\\PrintSettings");
NAME_LIST_KIND(CVariableDialog, "Dialog\\Variables");
NAME_LIST_KIND(CQuickListDialog, "Dialog\\QuickList");
NAME_LIST_KIND(CHatchSettingsDialog, "Dialog\\HatchSettings");

// The colours, with the value the command had as the preselected one.
// The colours, as a list or (palette mode, "ShowColorPalette") as the colour
// palette opened over the view with the panel hidden.
class CColorListDialog : public CNameListDialog {
public:
  CColorListDialog(QWidget* parent, int templateId, int preset = 0);
  QString GetPlacementKey() const override { return QStringLiteral("Dialog\\Color"); }
  [[nodiscard]] int GetPreset() const { return m_preset; }
  // Palette mode: the panel starts hidden, its palette shows instead.
  [[nodiscard]] static bool IsHideFlagSet();
  // The palette's picker; null in list mode until the palette was shown.
  [[nodiscard]] CColourPicker* Picker() const { return m_picker; }
  void OnTimer(int id) override;

protected:
  void FillList(QStringList& names) const override;
  void AfterLayout() override;
  void OnModeToggled() override;

private:
  void ShowPalette();
  void TakePaletteColour(int number);

  int m_preset;
  CColourPicker* m_picker = nullptr;
  QString m_pickedColour;
};

// The configuration files of the configuration folder, except the tabs' own.
class CCFGListDialog : public CNameListDialog {
public:
  CCFGListDialog(QWidget* parent, int templateId) : CNameListDialog(parent, templateId) {}
  QString GetPlacementKey() const override { return QStringLiteral("Dialog\\CFGList"); }
  // "Reset-CFG" is listed unless this is set.
  bool m_hideReset = false;

protected:
  void FillList(QStringList& names) const override;
};

// The kinds with a preview above the list.
#include "commands/SideMenuPreviews.h"
