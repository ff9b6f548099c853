// "Color Map Table": edits the current pen table (colour or width rows:
// printed width, printed colour, print order), its print-order options, and
// loads and saves ".gpt" files. Works on a copy written back on OK or Apply.
#pragma once

#include "config/PenTableItem.h"
#include "controls/CDialogEx.h"
#include "print/PenTableFile.h"

#include <vector>

class CColourPicker;
class QLineEdit;
class QTableWidget;
class QLabel;

// The colour number of a colour popup's entry: the special entries -13 to
// -10 stand for colours 27, 23, 19 and 16; others are numbers already.
[[nodiscard]] int PopupColorNumber(int entry);

class CColorMapDialog : public CDialogEx {
  Q_OBJECT

public:
  // usedColors: the colours the drawing uses; empty shows all 256.
  explicit CColorMapDialog(std::vector<int> usedColors = {}, QWidget* parent = nullptr);

  // The row of the pen becomes current; its fields show it.
  void SelectPen(int pen);
  // Stores the fields into the current row (an empty colour keeps the drawing's).
  void UpdateRow();
  void SetColorMode(bool colors);
  void ClearOrder();
  void Apply();
  void Load();
  void Save();
  [[nodiscard]] const std::vector<PenTableItem>& GetWorkingTable() const { return m_table; }
  [[nodiscard]] QTableWidget* Grid() const { return m_grid; }

protected:
  void accept() override;

private:
  void WriteBack();
  void Refill();
  void LabelRow();
  [[nodiscard]] QString WidthText(double inches) const;
  [[nodiscard]] int RowCount() const;
  [[nodiscard]] int PenOfRow(int row) const;

  std::vector<PenTableItem> m_table;
  PenTableSwitches m_switches;
  std::vector<int> m_usedColors;
  bool m_colorMode = true;
  bool m_showAll = false;
  bool m_metric = true;
  bool m_useLwm = false;
  bool m_zeroWidthWarned = false;
  int m_pen = -1;
  QTableWidget* m_grid = nullptr;
  QLabel* m_rowLabel = nullptr;
  QLineEdit* m_width = nullptr;
  QLineEdit* m_color = nullptr;
  CColourPicker* m_colorButton = nullptr;
  QLineEdit* m_order = nullptr;
  QLineEdit* m_lwm = nullptr;
};
