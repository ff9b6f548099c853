// "XRef Placement": the layer an external reference goes on and whether it
// is placed like a component or inserted at (0, 0) like a merged drawing.
#pragma once

#include "controls/CDialogEx.h"

#include <QStringList>

class CComboBoxLayerAutoEx;
class QRadioButton;

class CXRefPlacementDlg : public CDialogEx {
  Q_OBJECT
public:
  static constexpr int kTemplate = 505;
  static constexpr int kText = 1619;
  static constexpr int kLayer = 1291;
  static constexpr int kPlaceMode = 1378;
  static constexpr int kInsertMode = 1379;

  // The layers' labels, one per layer number.
  CXRefPlacementDlg(const QStringList& layerLabels, int currentLayer, bool placementMode, QWidget* parent = nullptr);

  // Runs it; true on OK with a layer of the list chosen.
  bool Ask();
  [[nodiscard]] int GetLayer() const { return m_layer; }
  [[nodiscard]] bool GetPlacementMode() const { return m_placementMode; }
  // Takes the controls' values; false, with a message, when the layer box
  // names no layer of the list.
  bool TakeValues();

private:
  CComboBoxLayerAutoEx* m_combo = nullptr;
  QRadioButton* m_place = nullptr;
  int m_layer = 0;
  bool m_placementMode = true;
};
