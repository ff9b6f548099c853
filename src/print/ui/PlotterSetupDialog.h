// "Plotter Setup": the plotter model and its paper from "Plotters.cfg", the
// output (serial or parallel port, plot file, spooler), the serial line, the
// pens and the plotter command file, stored as the plotter settings.
#pragma once

#include "controls/CDialogEx.h"
#include "print/PlotterModels.h"

#include <QString>

#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;

class CPlotterSetupDialog : public CDialogEx {
  Q_OBJECT

public:
  // Output buttons by port code; the spooler is our own extra one.
  static constexpr int kSpoolerButton = 11;

  CPlotterSetupDialog(std::vector<CPlotterInfo> models, const QString& plotFile, QWidget* parent = nullptr);

  [[nodiscard]] const QString& PlotFile() const { return m_plotFile; }

  [[nodiscard]] QListWidget* PlottersList() const { return m_plotters; }
  [[nodiscard]] QListWidget* PapersList() const { return m_papers; }
  [[nodiscard]] QButtonGroup* OutputButtons() const { return m_output; }
  [[nodiscard]] QLineEdit* DeviceField() const { return m_device; }
  [[nodiscard]] QLineEdit* FileField() const { return m_file; }
  [[nodiscard]] QLineEdit* QueueField() const { return m_queue; }
  [[nodiscard]] QComboBox* BaudList() const { return m_baud; }
  [[nodiscard]] QComboBox* DataBitsList() const { return m_dataBits; }
  [[nodiscard]] QComboBox* StopBitsList() const { return m_stopBits; }
  [[nodiscard]] QComboBox* ParityList() const { return m_parity; }
  [[nodiscard]] QLineEdit* PensField() const { return m_pens; }
  [[nodiscard]] QLineEdit* ThicknessField() const { return m_thickness; }
  [[nodiscard]] QLineEdit* CommandFileField() const { return m_commandFile; }
  [[nodiscard]] QCheckBox* CustomSizeBox() const { return m_custom; }
  [[nodiscard]] QLineEdit* WidthField() const { return m_width; }
  [[nodiscard]] QLineEdit* LengthField() const { return m_length; }

  // OK: the choices become the plotter settings; a value that is no number
  // is named and the dialog stays open with nothing changed.
  void accept() override;

private:
  void FillPapers();
  void PickModel(int row);
  void PickPaper(int row);
  void UpdateEnabling();
  void BrowseCommandFile();
  void BrowsePlotFile();

  std::vector<CPlotterInfo> m_models;
  CPlotterInfo m_record;
  QString m_plotFile;
  int m_resolution = 0;  // 0 V. High .. 3 Low, kept for OK
  bool m_opening = true;
  QListWidget* m_plotters = nullptr;
  QListWidget* m_papers = nullptr;
  QButtonGroup* m_output = nullptr;
  QLineEdit* m_device = nullptr;
  QLineEdit* m_file = nullptr;
  QLineEdit* m_queue = nullptr;
  QComboBox* m_baud = nullptr;
  QComboBox* m_dataBits = nullptr;
  QComboBox* m_stopBits = nullptr;
  QComboBox* m_parity = nullptr;
  QLineEdit* m_pens = nullptr;
  QLineEdit* m_thickness = nullptr;
  QLineEdit* m_commandFile = nullptr;
  QCheckBox* m_custom = nullptr;
  QLineEdit* m_width = nullptr;
  QLineEdit* m_length = nullptr;
};

// Reads the models (the data folder's "Plotters.cfg", else the program's
// own) and shows the dialog; true on OK, with plotFile taken from it.
bool RunPlotterSetupDialog(QString& plotFile);
