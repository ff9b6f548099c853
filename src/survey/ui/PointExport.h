// ".S9" (and "X3" through the selection) writes survey points into an ASCII
// point file: the options dialog (layout, starting number of unnumbered
// points, unit, decimals, unassigned elevations) and the export itself, also
// in append mode for a preset file.
#pragma once

#include "commands/CCommand.h"
#include "controls/CDialogEx.h"
#include "entities/DrawObjectArray.h"

#include <QString>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;

class CExportPointsOptionsDlg : public CDialogEx {
  Q_OBJECT

public:
  static constexpr int kTemplate = 468;
  explicit CExportPointsOptionsDlg(QWidget* parent = nullptr);

  // Shows the members and takes them back on OK; false on Cancel.
  bool Ask();

  QString m_startIndex = QStringLiteral("1");
  QString m_highest;  // shown when the drawing has numbered points
  bool m_mixed = false;
  bool m_northEast = true;
  bool m_appendComma = false;
  int m_unitIndex = 1;  // "Inch", "Feet", "Millimeter", "Centimeter", "Meter"
  int m_decimals = 2;
  bool m_useUnassigned = false;
  QString m_unassignedCode;
  bool m_zeroUnassigned = false;

private:
  QLineEdit* m_startEdit;
  QButtonGroup* m_layouts;
  QCheckBox* m_commaBox;
  QComboBox* m_units;
  QLineEdit* m_decimalEdit;
  QCheckBox* m_useUnassignedBox;
  QLineEdit* m_codeEdit;
  QCheckBox* m_zeroBox;
};

class CSelectionPointExportCommand : public CCommand {
  DECLARE_SERIAL(CSelectionPointExportCommand)

public:
  QString GetTitle() const override { return QStringLiteral("Export Points"); }
  bool Start() override;

  // A preset file (no file dialog) and append mode, for callers that export
  // objects of their own.
  CDrawObjectPtrArray m_objects;
  QString m_fileName;
  bool m_append = false;
};

// Inches per unit of the export's output units (0 Inch ... 4 Meter).
[[nodiscard]] double ExportUnitFactor(int unitIndex);
