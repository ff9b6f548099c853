// The two move and copy dialogs of the layer manager: several selected
// layers spread by an offset, renumbered from a start or combined into one;
// one selected layer moved to a layer chosen from a list.
#pragma once

#include "controls/CDialogEx.h"
#include "layers/ui/LayerMove.h"

#include <vector>

class DrawingDocument;
class QCheckBox;
class CComboBoxLayerAutoEx;
class QLineEdit;
class QRadioButton;

class CLayerMoveDialog : public CDialogEx {
  Q_OBJECT
public:
  enum : int { kOffsetField = 1221, kStartField = 1222, kCombineField = 1223, kNameField = 1224 };
  enum : int { kOffsetRadio = 1378, kStartRadio = 1379, kCombineRadio = 1380 };
  CLayerMoveDialog(DrawingDocument& document, std::vector<int> layers, bool copy, QWidget* parent = nullptr);

  void SetMode(LayerMoveMode mode);
  [[nodiscard]] LayerMoveMode Mode() const { return m_mode; }
  void accept() override;

private:
  DrawingDocument& m_document;
  std::vector<int> m_layers;
  bool m_copy;
  LayerMoveMode m_mode = LayerMoveMode::kOffset;
  QLineEdit* m_offset = nullptr;
  QLineEdit* m_start = nullptr;
  QLineEdit* m_combine = nullptr;
  QLineEdit* m_name = nullptr;
};

class CLayerMoveSimpleDlg : public CDialogEx {
  Q_OBJECT
public:
  enum : int { kLayerCombo = 1344, kMoveName = 1272 };
  CLayerMoveSimpleDlg(DrawingDocument& document, int layer, bool copy, QWidget* parent = nullptr);

  // The chosen list entry as a layer; -1 when the text matches none.
  [[nodiscard]] int ChosenLayer() const;
  void accept() override;

private:
  DrawingDocument& m_document;
  int m_layer;
  bool m_copy;
  CComboBoxLayerAutoEx* m_combo = nullptr;
  QCheckBox* m_moveName = nullptr;
};

// The dialog for the selection (one layer: the simple one), shown modally;
// true after OK.
bool RunLayerMoveDialog(DrawingDocument& document, const std::vector<int>& layers, bool copy,
                        QWidget* parent);
