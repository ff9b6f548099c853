// "Batch Print Options": the open drawings beside the batch print record of
// one (or several) of them. The user edits the parameters, applies them to
// the selected or to all drawings, saves the set as a job file and can start
// printing from here.
#pragma once

#include "controls/CDialogEx.h"
#include "print/BatchPrintDialogs.h"

#include <functional>
#include <vector>

class CDrawingTabs;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;

class CBatchPrintOptionsDlg : public CDialogEx {
  Q_OBJECT

public:
  static constexpr int kPrintDrawings = 4;
  static constexpr int kPrintSelected = 33174;

  CBatchPrintOptionsDlg(CDrawingTabs& tabs, BatchOptionsSetup setup, QWidget* parent = nullptr);

  // 4 "Print Drawings", 33174 "Print Selected", else 0.
  [[nodiscard]] int ClosingCommand() const { return m_closing; }
  // The selected drawings (indexes of the names) when "Print Selected" closed it.
  [[nodiscard]] const std::vector<int>& SelectedForPrint() const { return m_printSelection; }
  [[nodiscard]] const std::vector<CBatchPrintSettings>& Records() const { return m_records; }
  [[nodiscard]] const QStringList& Names() const { return m_names; }
  // The tab of each name, in the list's order (the order a print takes).
  [[nodiscard]] const std::vector<int>& TabIndexes() const { return m_tabIndexes; }
  [[nodiscard]] const CBatchPrintSettings& Edited() const { return m_edited; }
  [[nodiscard]] bool IsModified() const { return m_modified; }
  [[nodiscard]] int CurrentIndex() const { return m_current; }

  // The buttons, as the user presses them; false where the fields held a
  // value that is no number (the user was told, nothing changed).
  bool Apply();
  bool ApplyToAll();
  bool SaveJobFile();
  void MoveUp();
  void MoveDown();
  void PrintDrawings();
  void PrintSelected();
  void accept() override;

  [[nodiscard]] QListWidget* List() const { return m_list; }
  [[nodiscard]] QGroupBox* Group() const { return m_group; }

private:
  void FillList();
  void ShowParameters();
  void UpdateControls();
  // The fields into the edited record; false (told) for a bad number.
  bool ApplyEdits();
  void StoreAll();
  void OnSelectionChanged();
  void MarkModified();
  void Move(int step);
  [[nodiscard]] std::vector<int> SelectedRows() const;
  // Yes applies, No discards; false for Cancel or a bad number on Yes.
  bool AskApplyModified(bool cancelKeepsOpen);

  CDrawingTabs& m_tabs;
  QStringList m_names;
  std::vector<int> m_tabIndexes;
  std::vector<CBatchPrintSettings> m_records;
  CBatchPrintSettings m_edited;
  int m_current = -1;
  bool m_pdf = false;
  bool m_modified = false;
  bool m_filling = false;
  int m_closing = 0;
  std::vector<int> m_printSelection;
  QString m_livePrinterSetting;
  QString m_livePrinter;

  QListWidget* m_list = nullptr;
  QGroupBox* m_group = nullptr;
  QCheckBox* m_override = nullptr;
  QCheckBox* m_useSetting = nullptr;
  QComboBox* m_settings = nullptr;
  QCheckBox* m_useColorMap = nullptr;
  QComboBox* m_colorMaps = nullptr;
  QCheckBox* m_useDevice = nullptr;
  QComboBox* m_printers = nullptr;
  QCheckBox* m_fit = nullptr;
  QComboBox* m_rotate = nullptr;
  QComboBox* m_black = nullptr;
  QComboBox* m_center = nullptr;
  QCheckBox* m_useLWM = nullptr;
  QLineEdit* m_lwm = nullptr;
  QCheckBox* m_useScale = nullptr;
  QLineEdit* m_scale = nullptr;
  QCheckBox* m_multiplier = nullptr;
  QCheckBox* m_printToFile = nullptr;
  QCheckBox* m_multiPage = nullptr;
  QCheckBox* m_useCopies = nullptr;
  QLineEdit* m_copies = nullptr;
  QCheckBox* m_collate = nullptr;
  QPushButton* m_apply = nullptr;
  QPushButton* m_up = nullptr;
  QPushButton* m_down = nullptr;
};
