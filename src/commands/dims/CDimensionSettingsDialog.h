// CDimensionSettingsDialog, "Dimension Settings": one dimension settings
// record on three tab pages ("Dimension", "Units/Format/Text" and
// "Leader/Radial/Diameter"). The fields are those the prompt-line settings
// commands set; OK takes every field that reads, Cancel takes nothing.
#pragma once

#include "config/DimSettings.h"
#include "controls/CDialogEx.h"

class QTabWidget;
class QWidget;

class CDimensionSettingsDialog : public CDialogEx {
  Q_OBJECT

public:
  static constexpr int kTemplateId = 300;
  static constexpr int kTabs = 1343;
  // Controls without a field row of their own.
  static constexpr int kFont = 2100;
  static constexpr int kLayer = 2101;
  static constexpr int kUseCurrentLayer = 2102;
  static constexpr int kMode = 2103;
  static constexpr int kLeaderJustification = 2104;

  explicit CDimensionSettingsDialog(QWidget* parent = nullptr);

  // The record the dialog edits; the opener sets it before the dialog runs.
  void SetSettings(const DimSettings& settings);
  [[nodiscard]] const DimSettings& GetSettings() const { return m_settings; }
  // The mode and the current-layer switch the dialog shows beside the record.
  [[nodiscard]] int GetDimMode() const { return m_mode; }
  [[nodiscard]] int GetUseCurrentLayer() const { return m_useCurrentLayer; }

  // Takes the fields into the record (a field that does not read keeps its
  // value) and ends the dialog.
  void accept() override;

  static QWidget* DialogParent();

private:
  void FillControls();
  void ReadControls();

  QTabWidget* m_tabs = nullptr;
  DimSettings m_settings;
  int m_mode = 0;
  int m_useCurrentLayer = 0;
};
