// CDimensionSettingsDialog, "Dimension Settings": one dimension settings
// record on the pages of its tab control, opened by "DQ" on the current
// settings and by the dimension change of a selection in change mode. Before
// it shows, the parameters that follow the command in a running macro are
// read as its own short commands; setting sets are loaded from and saved to
// the "Dims" folder of the configuration folder.
#pragma once

#include "config/DimSettings.h"
#include "controls/CDialogEx.h"

#include <QString>

class CDimSettingsTabCtrlEx;
class CSelectionDimChangeCommand;
class DrawingDocument;

class CDimensionSettingsDialog : public CDialogEx {
  Q_OBJECT

public:
  static constexpr int kTemplateId = 300;
  static constexpr int kTabs = 1343;
  static constexpr int kMatch = 3;
  static constexpr int kApply = 1005;
  static constexpr int kShowChanges = 1313;
  static constexpr int kMacroHelp = 1315;
  static constexpr int kLoadEnv = 1640;
  static constexpr int kSaveEnv = 1641;

  explicit CDimensionSettingsDialog(QWidget* parent = nullptr, DrawingDocument* document = nullptr);
  ~CDimensionSettingsDialog() override;

  // The record the dialog edits; the opener sets it before the dialog runs.
  void SetSettings(const DimSettings& settings);
  [[nodiscard]] const DimSettings& GetSettings() const { return m_settings; }
  // Change mode (the dimension change of a selection): the owner applies
  // Apply and Show Changes to its selection.
  void SetChangeMode(CSelectionDimChangeCommand* owner, bool leaderEdit, bool singleObject, int singleKind);
  [[nodiscard]] bool IsChangeMode() const { return m_changeMode; }
  [[nodiscard]] bool IsLeaderEdit() const { return m_leaderEdit; }
  [[nodiscard]] bool IsTextGiven() const { return m_textGiven; }
  [[nodiscard]] bool IsMatchRequested() const { return m_matchRequested; }
  [[nodiscard]] bool IsApplied() const { return m_applied; }
  [[nodiscard]] bool IsCollapsed() const { return m_collapsed; }
  [[nodiscard]] const QString& SetName() const { return m_setName; }
  // The tab control, made when the dialog is first shown (or by InitTabs).
  [[nodiscard]] CDimSettingsTabCtrlEx* Tabs() const { return m_tabs; }
  void InitTabs();

  // The dialog-macro commands of a running macro: 0 show the dialog, 1 do not.
  int RunMacroParameters();
  // A setting set into the dialog's record (fromMacro) or into the tab
  // control's working record and its pages; false when nothing was loaded.
  bool LoadDimSet(const QString& name, bool fromMacro);
  // The dialog's record (fromMacro) or the pages' values as a setting set;
  // false (with a message) when nothing was written.
  bool SaveDimSet(const QString& name, bool fromMacro);
  // The file of a set name inside the "Dims" folder; empty for a name that
  // leaves it (a folder part, "..").
  [[nodiscard]] static QString DimSetPath(const QString& name);
  [[nodiscard]] static QString DimSetFolder();
  [[nodiscard]] static QString MacroHelpText();

  // OK: the pages' record is taken (a field that does not read refuses the
  // OK with a message), the font is loaded into the drawing.
  void accept() override;
  void OnMatch();
  void OnApply();
  void OnShowChanges();
  void OnLoadEnv();
  void OnSaveEnv();

  static QWidget* DialogParent();
  // The drawing loads a dimension font it has not loaded yet, once; a font
  // without its file is no error (texts take the substitute).
  static void LoadFontIntoDrawing(DrawingDocument* document, const QString& name);

protected:
  void OnInitDialog() override;
  // An edit's wheel step asks for the typed values first (the current page's).
  bool UpdateData(bool saveAndValidate) override;
  void closeEvent(QCloseEvent* event) override;

private:
  void Collapse(bool collapse);
  void OnDimPartsMacro();

  CDimSettingsTabCtrlEx* m_tabs = nullptr;
  DrawingDocument* m_document = nullptr;
  DimSettings m_settings;
  QString m_setName;
  CSelectionDimChangeCommand* m_owner = nullptr;
  bool m_applied = false;
  bool m_collapsed = false;
  bool m_changeMode = false;
  bool m_leaderEdit = false;
  bool m_singleObject = false;
  int m_singleKind = 0;
  bool m_textGiven = false;
  bool m_matchRequested = false;
  int m_restoreHeight = 0;
};
