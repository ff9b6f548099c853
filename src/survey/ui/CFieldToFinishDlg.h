// The field-to-finish dialog: a coded point file in a grid ("Points"), the
// code table ("Codes"), the field-to-finish and label settings ("Settings")
// and a picture of what placing would build ("Preview"); "Place" hands the
// built objects to the drawing. This file is the frame: modes, tabs, page
// switching, timers and keys; each page keeps its own source file.
#pragma once

#include "controls/CDialogEx.h"
#include "survey/FieldToFinishExchange.h"
#include "survey/PointFiles.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class CColourPicker;
class CDrawObjectArray;
class CComboBoxLayerAutoEx;
class CNewGridCtrl;
class CPreview;
class CPreviewWindow;
class DrawingDocument;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QTabBar;
class QToolButton;

class CFieldToFinishDlg : public CDialogEx {
  Q_OBJECT

public:
  static constexpr int kTemplate = 434;
  static constexpr int kHelpId = 34717;
  // Control ids that the pages, the tests and the message wiring share.
  enum Control : int {
    kClose = 2,
    kSave = 3,
    kApplyCodeRow = 1005,
    kLabelList = 1282,
    kExtractCodes = 1290,
    kApply = 1291,
    kQuadrant = 1294,
    kUnitBox = 1295,
    kCmdCodes = 1296,
    kEditFile = 1293,
    kOpen = 1313,
    kTabs = 1343,
    kSettingsGroup = 1347,
    kUseFieldCodes = 1378,
    kManualLineWork = 1379,
    kSaveSettings = 1409,
    kLayerSetup = 1410,
    kCodeText = 1493,
    kCodeLabel = 1494,
    kCodeLinetype = 1501,
    kCodeWidth = 1502,
    kTypeBox = 1503,
    kCodeLayer = 1504,
    kPtSelector = 1512,
    kPtNumBase = 1531,
    kPreviewArea = 1539,
    kIncludePoints = 1303,
    kIncludeLabels = 1304,
    kCollectOrdered = 1305,
    kOverrideLayer = 1306,
    kOverrideLayerBox = 1350,
    kElevMarkerName = 1227,
    kChangeDescription = 1222,
    kEditDescription = 1307,
    kMoveLabelsToPointLayer = 1309,
    kElevMarker = 1279,
    kElevMarkerBrowse = 1428,
    kOrderedPoints = 1513,
    kAddToDrawing = 1514,
    kClearLineWork = 1518,
    kClearOrdered = 1519,
    kLineWorkCaption = 1629,
    kCodeColor = 2074,
    kCodePicker = 2075,
    kPlace = 33152,
  };
  // Timers of the dialog (the base's ids are far above these).
  enum Timer : int {
    kStartTimer = 0,
    kTrackTimer = 1,
    kOrderedPointsTimer = 2,
    kCodeFocusTimer = 3,
    kLabelSettingsTimer = 4,
    kPreviewTimer = 5,
    kReselectTimer = 6,
    kLabelKindTimer = 7,
  };

  explicit CFieldToFinishDlg(DrawingDocument& document,
                             FieldToFinishDialogMode mode = FieldToFinishDialogMode::kNormal,
                             QWidget* parent = nullptr);
  ~CFieldToFinishDlg() override;

  // Modal; IDOK or IDCANCEL. A scripted message service runs nothing.
  int Run();

  // ---- Frame (this file)
  [[nodiscard]] int CurrentPage() const { return m_page; }
  [[nodiscard]] int CodesPage() const { return m_codesPage; }
  [[nodiscard]] int SettingsPage() const { return m_settingsPage; }
  [[nodiscard]] int PreviewPage() const { return m_previewPage; }
  [[nodiscard]] QStringList TabTexts() const;
  [[nodiscard]] bool IsReadyForInput() const { return m_ready; }
  void BuildTabs();
  void ShowPage(int page);
  void SelectTab(int index);
  // The timers' work, also called by tests (no test waits for a timer).
  void FireTimer(int id) { OnTimer(id); }
  void OnEditFile();
  void OnCmdCodes();
  void OnUseFieldCodes();
  void OnManualLineWork();
  // Escape, "Close" and the close box: asks in the plain mode.
  void reject() override;

  // ---- Points page (FieldToFinishPointsPage.cpp)
  bool OpenAsciiFile();
  bool ConfirmAsciiFormat(bool showDialog);
  void SetDelimiter(int index);
  void FillPointGrid();
  // Writes the lines to a chosen file; false when cancelled or when the file
  // could not be written (said, and the rows stay as they are).
  bool SaveAsciiFile();
  void AdjustPoints();
  void SelectPointsOfCode();
  void SelectAllRows();
  void SelectByPointSelector();
  // The rows' lines, each cell joined by ","; the grid's texts as they stand.
  [[nodiscard]] QStringList LinesFromGrid() const;
  [[nodiscard]] std::vector<int> SelectedRows() const;
  void SelectRows(const std::vector<int>& rows);
  [[nodiscard]] const QStringList& PointLines() const { return m_lines; }
  [[nodiscard]] const QString& PointFile() const { return m_pointFile; }
  [[nodiscard]] const PointFileFormat& Format() const { return m_format; }
  [[nodiscard]] CNewGridCtrl* Grid() const { return m_grid; }
  // "Pt Num Base": added to the file's point numbers when placing.
  void SetPointNumberBase(const QString& base) { m_pointNumberBase = base; }
  // Code menu and "Cmd Codes": the word of the command after the row's code.
  void ApplyCodeCommand(int command);

  // ---- Codes page (FieldToFinishCodesPage.cpp)
  void FillCodeGrid();
  void ApplyCodeRowEdit(int oldRow, int newRow);
  void OnCodeRowChanged(int oldRow, int newRow);
  void OnApplyCodeRow();
  void OnObjectTypeChanged();
  void FillTypeList();
  void DeleteCodeRows();
  // Writes the grid's rows into the table file (merged when only the relevant
  // codes are shown); false with the reason said when it cannot be written.
  bool WriteFieldCodes(bool backup);
  // "Show All Codes" on or off; the pending row edits are written first.
  void SetShowAllCodes(bool on);
  [[nodiscard]] bool ShowAllCodes() const { return m_showAllCodes; }
  [[nodiscard]] const QStringList& CodeRows() const { return m_codeRows; }
  [[nodiscard]] QString CodeGridRowText(int row) const;
  [[nodiscard]] QString TypeDefaultLayer(const QString& type) const;
  [[nodiscard]] static bool HasNoLineProperties(const QString& type);
  void SetCodesFile(const QString& path) { m_codesPath = path; }
  [[nodiscard]] const QString& CodesFile() const { return m_codesPath; }

  // ---- Settings page (FieldToFinishSettingsPage.cpp)
  [[nodiscard]] FieldToFinishDialogValues& Values() { return m_values; }
  void SelectLabelKinds(const std::vector<int>& kinds);
  void StoreLabelFields();
  void LoadLabelFields();
  void ApplyLabelFieldsToSelection();
  [[nodiscard]] QString LabelGroupCaption() const;
  [[nodiscard]] static QString ScaleCaption(double scale);
  void SetTextScale(double scale);
  void SetTextSize(double size);
  void SetActualSize(double size);
  void SetInputUnit(int index);
  void OnSaveSettings();
  // The one layer of everything placed while "Override Layer" is on; else -1.
  [[nodiscard]] int OverrideLayer() const;
  void SetSettingsFile(const QString& path) { m_settingsPath = path; }
  // Change-labels mode: the description and the two flags in before the run,
  // and out after OK.
  void SetLabelChange(const QString& description, bool editDescription, bool moveToPointLayer);
  [[nodiscard]] const QString& ChangeDescription() const { return m_changeDescription; }
  [[nodiscard]] bool EditDescription() const { return m_editDescription; }
  [[nodiscard]] bool MoveToPointLayer() const { return m_moveToPointLayer; }

  // ---- Manual line work (FieldToFinishLineWork.cpp)
  [[nodiscard]] bool IsManualLineWork() const { return !m_useFieldCodes; }
  // "Add to Drawing": the chosen points, or the shortcut list, built with the
  // chosen type into the objects kept in the dialog until "Place".
  void OnAddToDrawing();
  // The chosen points with the chosen type, after the confirmation; false
  // when the user said No.
  bool PlacePoints();
  // "43,44,LI,67,68,44,CR": each run of numbers with the type of its
  // shortcut; false when the text holds no run.
  bool ApplyLineWorkShortcuts(const QString& text);
  // "Clear": every object added so far goes, after a question.
  void OnClearLinework();
  // The selected rows' numbers appended to the ordered list, each once.
  void SyncOrderedPoints();
  [[nodiscard]] int AddedObjectCount() const;
  [[nodiscard]] int AddedPointCount() const { return m_addedPoints; }
  [[nodiscard]] QString OrderedPointsText() const;
  void UpdateAddToDrawing();

  // ---- Preview and placing (FieldToFinishPreviewPage.cpp)
  void DrawPreview();
  // The objects "Place" would build from the rows (selected, else all).
  void BuildPreviewObjects(CDrawObjectArray& objects, QStringList& report, bool forPreview);
  void OnPlace();
  [[nodiscard]] QString PlaceCaption() const;
  [[nodiscard]] int PreviewObjectCount() const { return m_previewCount; }
  // True once "Place" put objects into the drawing.
  [[nodiscard]] bool Placed() const { return m_placed; }

protected:
  void OnInitDialog() override;
  void OnTimer(int id) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

private:
  // Frame
  void BuildWidgets();
  void BuildButtonRow();
  void SwitchPageControls(int newPage);
  void LayoutGrid();
  void UpdateCodesTab();
  void UpdatePlaceCaption();
  void WatchKeys(QWidget* root);
  bool HandleKey(QObject* target, QKeyEvent* key);
  void LoadFieldCodes();
  void StartNormal();
  void StartLabelSettings();
  // The close question of the plain mode, asked once; true to close.
  bool ConfirmClose();
  // Points page
  void BuildPointsControls();
  void ShowPointRows();
  [[nodiscard]] QString OpenFilter() const;
  void CheckExtension(const QString& path);
  [[nodiscard]] QString CommandRowText() const;
  void ShowGridMenu(int row, int col);
  // Codes page
  void BuildCodesControls();
  void ShowCodeEditors(bool show);
  void TrackCodeRow();
  void ReadCodesFromFile();
  [[nodiscard]] QStringList CodeGridRows() const;
  void FocusClickedEditor();
  // Settings page
  void BuildSettingsControls();
  void FillSettingsControls();
  void ReadSettingsControls();
  void FillLayerBoxes();
  void EnableTextSizeControls();
  void EnableLayerBoxes();
  void OnLabelListChanged();
  // Preview
  void BuildPreviewControls();
  // Manual line work
  void BuildLineWorkControls();
  void ShowLineWorkRow(bool show);
  void DropAddedObjects();
  void PlaceAdded();
  // The type the type box names; empty for none or its command entries.
  [[nodiscard]] QString ChosenType() const;
  // The type a build uses: "Points" when none is chosen and neither box is on.
  [[nodiscard]] QString BuildType(const QString& type) const;
  // The grid lines of the numbers in their order; numbers without a row go to missing.
  [[nodiscard]] QStringList LinesOfNumbers(const QStringList& numbers, QStringList* missing) const;
  // The lines for manual placing: by the ordered list, else the selected or all rows.
  [[nodiscard]] QStringList ManualLines(QStringList* missing) const;
  // Builds the lines with the type; the objects are appended to out.
  QStringList BuildManual(const QStringList& lines, const QString& type, CDrawObjectArray& out, bool preview);
  void OnCompListEntry(const QString& entry);
  void ChooseElevationMarker();
  void OnOverrideLayerChosen(int layer);

  DrawingDocument& m_document;
  FieldToFinishDialogMode m_mode;
  FieldToFinishDialogValues m_values;
  QString m_settingsPath;

  // Pages: -1 where a page is not offered.
  int m_page = 0;
  int m_codesPage = 1;
  int m_settingsPage = 2;
  int m_previewPage = 3;
  bool m_ready = false;
  bool m_pointsLeftLast = false;
  bool m_previewLeftLast = false;
  bool m_drawing = false;
  bool m_switching = false;
  bool m_useFieldCodes = true;
  bool m_closeConfirmed = false;

  // Points page
  QStringList m_lines;
  QStringList m_keptLines;  // the grid's lines when the Points page was left
  QString m_pointFile;
  PointFileFormat m_format;
  std::vector<int> m_rememberedSelection;
  bool m_fileDialogOpen = false;
  bool m_openedFile = false;
  int m_menuRow = -1;
  QString m_pointNumberBase;

  // Codes page
  QStringList m_codeRows;
  QString m_codesPath;
  bool m_showAllCodes = false;
  int m_trackedRow = -1;
  int m_editorRow = -1;
  int m_clickedColumn = 0;

  // Preview
  int m_previewCount = 0;
  bool m_placed = false;
  std::unique_ptr<CPreview> m_preview;

  // Manual line work
  std::unique_ptr<CDrawObjectArray> m_added;
  int m_addedPoints = 0;
  QWidget* m_lineWorkRow = nullptr;
  QLineEdit* m_orderedPoints = nullptr;
  QCheckBox* m_collectOrdered = nullptr;
  QCheckBox* m_includePoints = nullptr;
  QCheckBox* m_includeLabels = nullptr;

  // Widgets
  QTabBar* m_tabs = nullptr;
  QStackedWidget* m_pageArea = nullptr;
  CNewGridCtrl* m_grid = nullptr;
  QWidget* m_codeStrip = nullptr;
  QLineEdit* m_codeText = nullptr;
  QLineEdit* m_codeLabel = nullptr;
  QComboBox* m_typeBox = nullptr;
  CComboBoxLayerAutoEx* m_codeLayer = nullptr;
  QSpinBox* m_codeColor = nullptr;
  QSpinBox* m_codeLinetype = nullptr;
  QSpinBox* m_codeWidth = nullptr;
  QGroupBox* m_settingsGroup = nullptr;
  CPreviewWindow* m_previewArea = nullptr;
  CPreviewWindow* m_labelPreview = nullptr;
  QRadioButton* m_useFieldCodesRadio = nullptr;
  QRadioButton* m_manualRadio = nullptr;
  QToolButton* m_helpButton = nullptr;
  QToolButton* m_videoButton = nullptr;
  // Settings page
  QListWidget* m_labelList = nullptr;
  QComboBox* m_quadrantBox = nullptr;
  QSpinBox* m_labelColor = nullptr;
  QDoubleSpinBox* m_offsetX = nullptr;
  QDoubleSpinBox* m_offsetY = nullptr;
  QLineEdit* m_textSize = nullptr;
  QLineEdit* m_actualSize = nullptr;
  QDoubleSpinBox* m_slant = nullptr;
  CComboBoxLayerAutoEx* m_labelLayer = nullptr;
  QComboBox* m_fontBox = nullptr;
  QCheckBox* m_rotateElev = nullptr;
  QCheckBox* m_elevMarker = nullptr;
  QLineEdit* m_elevMarkerName = nullptr;
  QSpinBox* m_elevDecimals = nullptr;
  QRadioButton* m_screenSize = nullptr;
  QRadioButton* m_worldSize = nullptr;
  QCheckBox* m_dynamicLabels = nullptr;
  QLineEdit* m_textScale = nullptr;
  QLabel* m_textScaleCaption = nullptr;
  QLineEdit* m_compScale = nullptr;
  QLabel* m_compScaleCaption = nullptr;
  QLineEdit* m_defaultCompScale = nullptr;
  QComboBox* m_unitBox = nullptr;
  CComboBoxLayerAutoEx* m_pointLayer = nullptr;
  CComboBoxLayerAutoEx* m_componentLayer = nullptr;
  CComboBoxLayerAutoEx* m_lineworkLayer = nullptr;
  QSpinBox* m_pointColor = nullptr;
  QSpinBox* m_lineworkColor = nullptr;
  QLineEdit* m_extensions = nullptr;
  QCheckBox* m_overrideLayer = nullptr;
  CComboBoxLayerAutoEx* m_overrideLayerBox = nullptr;
  bool m_overrideLayerOn = false;
  int m_overrideLayerNumber = -1;
  QLabel* m_labelGroupCaption = nullptr;
  // Change-labels mode
  QWidget* m_labelChangeRow = nullptr;
  QLineEdit* m_changeDescriptionEdit = nullptr;
  QCheckBox* m_editDescriptionBox = nullptr;
  QCheckBox* m_moveLabelsBox = nullptr;
  QString m_changeDescription;
  bool m_editDescription = false;
  bool m_moveToPointLayer = false;
  bool m_sizeEditing = false;
  int m_sizeTypedLast = 2;  // 1 text size, 2 actual size

  // Saved program settings, put back when the dialog goes.
  double m_savedWheel[4] = {};
  int m_savedUnit = 0;
};
