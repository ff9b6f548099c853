// "ReSort Drawing", the dialog of "RS": the sort method (entity order, layer
// order or colour map print order), the eight entries of the entity order,
// component definitions, all tabs and their backwards redraw.
#pragma once

#include "controls/CDialogEx.h"

#include <array>

class QComboBox;

class CResortDrawingDialog : public CDialogEx {
  Q_OBJECT
public:
  static constexpr int kTemplateId = 335;
  static constexpr int kMethodGroup = 1347;
  static constexpr int kByEntity = 1387;
  static constexpr int kFirstEntityCombo = 1291;  // .. 1298
  static constexpr int kByLayer = 1392;
  static constexpr int kLayerAscending = 1378;
  static constexpr int kLayerDescending = 1379;
  static constexpr int kLayerCustom = 1380;
  static constexpr int kByPrintOrder = 1388;
  static constexpr int kColorMapName = 1221;
  static constexpr int kBrowse = 3;
  static constexpr int kDefinitions = 1272;
  static constexpr int kAllTabs = 1275;
  static constexpr int kBackwardsRedraw = 1507;
  static constexpr int kRedrawOn = 1284;
  static constexpr int kRedrawOff = 1285;
  static constexpr int kRedrawUnchanged = 1286;

  // singleTab disables "Sort All Tabs".
  explicit CResortDrawingDialog(bool singleTab, QWidget* parent = nullptr);

  // Entry values of the combos' items, in order.
  static const std::array<int, 10>& EntryValues();

  std::array<int, 8> m_entities{};
  bool m_byEntity = true;
  bool m_byLayer = false;
  bool m_byPrintOrder = false;
  int m_layerMethod = 1;
  QString m_colorMapName;
  bool m_definitions = true;
  bool m_allTabs = false;
  int m_backwardsRedraw = 2;  // 0 off, 1 on, 2 unchanged

  // Reads the settings into the members, and back.
  void LoadSettings(const Settings& configuration);
  void OK(Settings* configuration) override;
  void accept() override;

protected:
  void OnInitDialog() override;
  bool UpdateData(bool saveAndValidate) override;

private:
  void EnableGroups();
  void SetBackwardsRedraw(int value);
  void BrowseColorMap();

  std::array<QComboBox*, 8> m_combos{};
  bool m_singleTab;
};
