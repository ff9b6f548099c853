// The layer manager: a modeless tool window over the layer rows model. It
// lists the current drawing's layers and hands each button, menu entry and
// key to the model, then brings the rows and buttons up to date.
#pragma once

#include "controls/CDialogEx.h"

#include <memory>
#include <vector>

// Where the window's placement is kept between openings.
inline constexpr char kLayerManagerPlacementKey[] = "Dialog\\LayerMgr";

class CLayerListModel;
class CListBoxEx;
class CColourPicker;
class CEditEx;
class DrawingDocument;
class CommandHost;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPushButton;

class CLayerListDialog : public CDialogEx {
  Q_OBJECT
public:
  // Control ids of the template.
  enum : int {
    kList = 1281,
    kCurrent = 33111,
    kDisplay = 33112,
    kProtect = 33114,
    kLock = 33115,
    kNoPrint = 33116,
    kName = 33140,
    kByLayer = 33141,
    kPreview = 57672,
    kMove = 33368,
    kCopy = 33400,
    kErase = 33149,
    kSave = 33150,
    kOptions = 33292,
    kRefresh = 33293,
    kUndo = 57671,
    kHelp = 33151,
    kSearch = 1304,
    kSearchEdit = 1222,
    kFull = 1272,
    kShort = 1284,
    kData = 1303,
    kDisplayed = 1305,
    kAll = 1437,
    kOn = 1291,
    kOff = 1293,
    kProperties = 1347,
    kColorEdit = 1199,
    kColorButton = 1232,
    kColorClear = 1313,
    kLineTypeEdit = 1221,
    kLineTypeClear = 1314,
    kWidthEdit = 1224,
    kWidthClear = 1315,
    kApply = 1005,
    kGlobalColor = 1597,
    kGlobalType = 1599,
    kGlobalWidth = 1598,
    // Menu-only ids.
    kDisplayAll = 33154,
    kHideAll = 33289,
    kDisplayOnly = 33153,
    kDefLayers = 34960,
    kLayerStates = 34903,
    kSelectAll = 33311,
    kCopyStates = 33427,
    kPasteStates = 34877,
  };
  static constexpr int kTemplate = 241;

  // host may be null (no redraw or zoom requests then).
  CLayerListDialog(DrawingDocument& document, CommandHost* host, int commandId);
  ~CLayerListDialog() override;

  [[nodiscard]] CLayerListModel& Model() { return *m_model; }
  [[nodiscard]] CListBoxEx* List() const { return m_list; }
  [[nodiscard]] int CommandId() const { return m_commandId; }
  [[nodiscard]] bool IsPanelShown() const { return m_panelShown; }
  [[nodiscard]] CColourPicker* ColourButton() const { return m_colorButton; }
  // Runs a button or menu id as a click would.
  void RunId(int id);
  // Selects the rows of the layers, as a user's selection change would.
  void SelectLayers(const std::vector<int>& layers);
  // The row refill of every operation; keepSelection selects the old rows again.
  void FillList(bool keepSelection);
  // Rebuild, then the buttons (the frame's refresh after a dialog refresh request).
  void Refresh();
  // The right-click menu with its ids (for the list's context menu and tests).
  [[nodiscard]] std::unique_ptr<QMenu> MakeContextMenu();

protected:
  void OnInitDialog() override;
  bool GetToolTipText(int id, QString& text) override;
  void AdjustToolTipText(int id, QString& text) override;
  void keyPressEvent(QKeyEvent* event) override;
  // A key let go over the drawing goes to the view as typed there, so
  // commands can be typed while the manager has the keyboard.
  void keyReleaseEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

private:
  void BuildControls();
  QPushButton* AddButton(int id, const char* text, bool checkable);
  // The selection flags into the checked look, the panel values, the enabled buttons.
  void ApplyChanges();
  void OnSelectionChanged();
  // After a state button: the changed rows in place, or nothing when the model refilled.
  void FinishStateButton(bool refilled);
  void RewriteSelectedRows();
  void SetListMode(int mode);
  void ToggleSearch();
  void ShowPanel(bool on);
  void OnApply();
  void ShowLayerProperties();
  void OpenMoveDialog(bool copy);
  void EraseData();
  // The selected layers' objects written as a drawing of their own.
  void SaveData();
  void TogglePreview();
  void Redraw();
  void ZoomAll();

  DrawingDocument& m_document;
  CommandHost* m_host;
  int m_commandId;
  std::unique_ptr<CLayerListModel> m_model;
  CListBoxEx* m_list = nullptr;
  CEditEx* m_searchEdit = nullptr;
  QGroupBox* m_panel = nullptr;
  QLineEdit* m_colorEdit = nullptr;
  CColourPicker* m_colorButton = nullptr;
  // A colour chosen in the panel marks it edited, with the rows selected then.
  bool m_panelEdited = false;
  std::vector<int> m_editedLayers;
  QLineEdit* m_lineTypeEdit = nullptr;
  QLineEdit* m_widthEdit = nullptr;
  bool m_panelShown = false;
  bool m_filling = false;
};
