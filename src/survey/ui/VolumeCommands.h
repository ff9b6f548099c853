// ".S3" (run by "VO" on a selection): the volume dialog over the selected surfaces,
// cut and fill between a base and a proposed surface, their records in the report
// list; "/VCR" and the dialog's "Report..." show those records and write them out.
#pragma once

#include "commands/CCommand.h"
#include "controls/CDialogEx.h"
#include "survey/CogoReport.h"
#include "survey/terrain/volumes/CutFillVolumes.h"

#include <QStringList>

#include <vector>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QWidget;

class CSelectionVolumeCommand : public CCommand {
  DECLARE_SERIAL(CSelectionVolumeCommand)

public:
  QString GetTitle() const override { return QStringLiteral("Compute Volume of Selected Surfaces"); }
  bool Start() override;

  // The dialog's Calculate: true, with the three texts and a report record, when the
  // surfaces overlap.
  bool CalculateVolumesByName(QString& cut, QString& fill, QString& area, const QString& baseName,
                              const QString& proposedName, double gridSize);
  // The dialog's Surface Labels: labels of the last calculation's grid, added as
  // one undoable step; false when none were made or the user stopped them.
  bool AddSurfaceLabels();

  std::vector<CDrawObject*> m_faces;
  QStringList m_names;
  VolumeCalculator m_calculator;

private:
  // A base surface from the visible border objects' vertices; false ends the command.
  bool OfferBorderBaseSurface();
};

class CVolumeDlg : public CDialogEx {
  Q_OBJECT

public:
  static constexpr int kTemplate = 465;
  CVolumeDlg(CSelectionVolumeCommand& command, QWidget* parent = nullptr);

  void ChooseBase(int entry);
  void ChooseProposed(int entry);
  void Calculate();
  // Asks the label text and layer, then places the labels.
  void PlaceLabels();
  void done(int result) override;

  QComboBox* m_base;
  QComboBox* m_proposed;
  QLineEdit* m_deltaX;
  QLineEdit* m_deltaY;
  QLineEdit* m_gridSize;
  QPushButton* m_calculate;
  QWidget* m_results;
  QLineEdit* m_cut;
  QLineEdit* m_fill;
  QLineEdit* m_area;
  QPushButton* m_labels;

private:
  void UpdateStates();
  void MeasureExtents();

  CSelectionVolumeCommand& m_command;
  bool m_basePending = true;
  bool m_proposedPending = true;
  QString m_measuredBase;
  QString m_measuredProposed;
};

class CVolumeCalcReportDlg : public CDialogEx {
  Q_OBJECT

public:
  static constexpr int kTemplate = 519;
  explicit CVolumeCalcReportDlg(const std::vector<CCogoData>& records, QWidget* parent = nullptr);

  // Writes every row of the grid to the report file; false (file unchanged) when it
  // cannot be written.
  bool WriteTextFile(const QString& path);
  void ViewTextFile();

  QTableWidget* m_grid;
};

class CVolumeCalcReportCommand : public CCommand {
  DECLARE_SERIAL(CVolumeCalcReportCommand)

public:
  QString GetTitle() const override { return QStringLiteral("Volume Calc Report"); }
  bool Start() override;
};
