// The layout print options panel: a caption-less tool window over the main
// window's tab bar while the print command runs with layout tabs. It edits
// the print keys of one or many tabs at once (a key that differs between the
// selected tabs shows as an indeterminate box and is left alone) and starts
// printing them. Its timers run on the print command's clock, so that none
// outlives the command. "Apply Tab Settings" chooses which of six settings
// the local "Apply" copies.
#pragma once

#include "controls/CDialogEx.h"
#include "print/BatchLayoutOptions.h"
#include "print/BatchPrintDialogs.h"

#include <QPointer>

#include <array>
#include <functional>
#include <vector>

class CPrint3Command;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QTabBar;
class QMenu;
class QPushButton;

// "Apply Tab Settings".
class CBatchPrintApplyDlg : public CDialogEx {
  Q_OBJECT

public:
  explicit CBatchPrintApplyDlg(const std::array<bool, size_t(ApplyItem::kCount)>& ticked, QWidget* parent = nullptr);
  [[nodiscard]] const ApplyTabChoice& Choice() const { return m_choice; }
  // "All": every box takes the opposite of the toggle's last state.
  void ToggleAll();
  void ApplyToAll() { Finish(true); }
  void ApplyToSelected() { Finish(false); }
  [[nodiscard]] QCheckBox* Box(ApplyItem item) const { return m_boxes[size_t(item)]; }

private:
  void Finish(bool toAll);
  ApplyTabChoice m_choice;
  bool m_all = false;
  std::array<QCheckBox*, size_t(ApplyItem::kCount)> m_boxes{};
};

class CBatchPrintLayoutDlg : public CDialogEx, public BatchLayoutPanel {
  Q_OBJECT

public:
  // The results posted to the command.
  static constexpr int kResultClose = 2;
  static constexpr int kResultPrint = 33174;

  CBatchPrintLayoutDlg(CPrint3Command& command, const LayoutPanelSetup& setup, QWidget* parent = nullptr);
  ~CBatchPrintLayoutDlg() override;

  // ---- BatchLayoutPanel
  void Reload() override;
  void OnPanelTimer(unsigned id) override;
  [[nodiscard]] std::vector<int> SelectedTabs() const override { return m_options.Selection(); }

  // ---- The buttons and boxes, as the user works them
  void SelectAll();
  void SelectLayouts();
  void PrintLayouts();
  void PrintSelected();
  // The user changed the list's selection.
  void OnListSelection(bool fromUser);
  // A per-tab box was clicked into the state.
  void ClickValue(LayoutKey key, bool on);
  void ClickWhiteBackground(bool on);
  void ChoosePrinterSetting(const QString& name);
  void ChooseColorMap(const QString& name);
  void ChoosePrinter(const QString& name);
  // The scale or LWM typed; false (told, nothing changed) for no positive number.
  bool TypeScale(const QString& text);
  bool TypeLineWidth(const QString& text);
  // The copy number typed; a positive count other than the current one waits for the copies timer.
  bool TypeCopies(const QString& text);
  void ApplyLocal();
  void ApplyToSelected();
  void ApplyToAll();
  void ApplyGlobal();
  void UpdatePreview();
  void SaveOptions();
  void EditColorMap();
  void StampOptions();
  void ClosePanel();
  // The presets menu: its entries (presets, separator, the edit entry).
  [[nodiscard]] QMenu* BuildPresetMenu();
  void ChoosePreset(const PrintScalePreset& preset);
  void EditPresets();

  // The question before the selection changes; false on Cancel.
  bool AskModified();
  [[nodiscard]] bool IsModified() const { return m_modified; }
  [[nodiscard]] const CBatchLayoutOptions& Options() const { return m_options; }
  [[nodiscard]] bool IsAutoPreview() const { return m_autoPreview; }
  [[nodiscard]] int ClosingCommand() const { return m_closing; }
  // Answers "Apply Tab Settings" in place of the dialog (tests).
  std::function<bool(ApplyTabChoice&)> askApplyTabSettings;

  [[nodiscard]] QListWidget* TabList() const { return m_list; }
  [[nodiscard]] QCheckBox* Box(LayoutKey key) const { return m_boxes[size_t(key)]; }
  [[nodiscard]] QCheckBox* PdfMultiPageBox() const { return m_pdfMultiPage; }
  [[nodiscard]] QCheckBox* PdfSaveAsBox() const { return m_pdfSaveAs; }
  [[nodiscard]] QLineEdit* ScaleEdit() const { return m_scale; }
  [[nodiscard]] QLineEdit* LineWidthEdit() const { return m_lwm; }
  [[nodiscard]] QGroupBox* LayoutGroup() const { return m_group; }
  [[nodiscard]] QPushButton* SaveOptionsButton() const { return m_saveOptions; }
  [[nodiscard]] QPushButton* PrintSelectedButton() const { return m_printSelected; }
  [[nodiscard]] QComboBox* PrinterList() const { return m_printers; }

protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void reject() override { ClosePanel(); }

private:
  void FillLists();
  void ShowState();
  void ApplyAndPreview(bool preview);
  void SchedulePreview();
  void RefreshPreview();
  void Place();
  void SelectRows(const std::vector<int>& tabs);
  [[nodiscard]] std::vector<int> ListSelection() const;
  void TakeSelection(const std::vector<int>& tabs, bool ask);
  void Post(int result);

  CPrint3Command& m_command;
  CBatchLayoutOptions m_options;
  QStringList m_names;
  bool m_pdfPrinter = false;
  bool m_modified = false;
  bool m_typed = false;
  bool m_autoPreview = true;
  bool m_showing = false;
  bool m_closed = false;
  int m_closing = 0;
  int m_pendingCopies = 0;
  int m_usePrintOrder = 0;

  QPointer<QTabBar> m_tabBar;  // the drawing tab bar the panel covers
  // The bar and the widgets it sits in: a move of any of them moves the bar on screen.
  std::vector<QPointer<QWidget>> m_barChain;
  QListWidget* m_list = nullptr;
  QGroupBox* m_group = nullptr;
  std::array<QCheckBox*, size_t(LayoutKey::kCount)> m_boxes{};
  QLineEdit* m_scale = nullptr;
  QLineEdit* m_lwm = nullptr;
  QComboBox* m_settings = nullptr;
  QComboBox* m_colorMaps = nullptr;
  QComboBox* m_printers = nullptr;
  QCheckBox* m_reverse = nullptr;
  QCheckBox* m_order = nullptr;
  QCheckBox* m_white = nullptr;
  QCheckBox* m_toFile = nullptr;
  QCheckBox* m_collate = nullptr;
  QCheckBox* m_pdfMultiPage = nullptr;
  QCheckBox* m_pdfSaveAs = nullptr;
  QCheckBox* m_autoPreviewBox = nullptr;
  // In the order of CBatchLayoutOptions::kGlobalBoxes.
  std::array<QCheckBox*, 5> m_globalBoxes{};
  QLineEdit* m_copies = nullptr;
  QPushButton* m_printSelected = nullptr;
  QPushButton* m_applySel = nullptr;
  QPushButton* m_applyAll = nullptr;
  QPushButton* m_saveOptions = nullptr;
};
