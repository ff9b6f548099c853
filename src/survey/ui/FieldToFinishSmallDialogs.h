// The small dialogs of field-to-finish: "Component List" (a component of the
// component folder with its preview and an angle), "Layer Setup" (the eight
// layers it names, kept in "LayerDefaults.txt"), "Code Commands" (one of the
// four description commands) and "Add Objects To Drawing Confirmation".
#pragma once

#include "controls/CDialogEx.h"
#include "survey/FieldToFinishLists.h"

#include <QStringList>

#include <array>
#include <memory>

class CLayerTable;
class CPreview;
class CPreviewWindow;
class DrawingDocument;
class QDoubleSpinBox;
class QListWidget;
class QCheckBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;

class CCompListDlg : public CDialogEx {
  Q_OBJECT
public:
  static constexpr int kTemplate = 438;
  enum : int { kAngleField = 1221, kList = 1213, kPreviewFrame = 1302 };
  // The wheel turns the angle by 45 degrees while the dialog lives.
  explicit CCompListDlg(DrawingDocument& document, QWidget* parent = nullptr);
  ~CCompListDlg() override;

  // Lists the component folder and runs; IDOK with a name chosen.
  int Run();
  // The names of the ".zqc" files of the component folder, sorted.
  [[nodiscard]] static QStringList ComponentNames();
  // Draws the listed component (from its stored picture when that is newer).
  void ShowPreview(int row);

  QString m_name;               // without folder and extension
  double m_angle = 0.0;         // radians
  bool m_angleEnabled = true;   // off where only a marker is picked
  [[nodiscard]] QListWidget* List() const { return m_list; }

private:
  DrawingDocument& m_document;
  std::unique_ptr<CPreview> m_preview;
  CPreviewWindow* m_previewWindow = nullptr;
  QListWidget* m_list = nullptr;
  QDoubleSpinBox* m_angleField = nullptr;
  int m_previewed = -1;
  double m_savedWheelAngle = 0.0;
};

class CF2FLayerSetup : public CDialogEx {
  Q_OBJECT
public:
  static constexpr int kTemplate = 435;
  CF2FLayerSetup(CLayerTable& layers, const QString& defaultsPath, QWidget* parent = nullptr);

  // Reads the file and, with applyAtOnce, confirms without showing;
  // answers IDOK or IDCANCEL.
  int Run();
  // Names the layers and writes the file; false (the dialog stays, the
  // edits with it) when the file could not be written.
  bool Confirm();

  bool m_applyAtOnce = false;
  bool m_allRows = true;
  FieldLayerRows m_rows = DefaultFieldLayerRows();
  QString m_error;  // why the last Confirm failed

private:
  void FillFields();
  void ReadFields();

  CLayerTable& m_layers;
  QString m_path;
  std::array<QSpinBox*, kFieldLayerRows> m_numbers{};
  std::array<QLineEdit*, kFieldLayerRows> m_names{};
  std::array<QWidget*, kFieldLayerRows> m_rowWidgets{};
};

class CF2FCodeCommandsDlg : public CDialogEx {
  Q_OBJECT
public:
  static constexpr int kTemplate = 439;
  explicit CF2FCodeCommandsDlg(int command = kCodeArcBegin, QWidget* parent = nullptr);
  // The checked command: 11 AB, 12 AR, 13 ARL, 14 CL.
  [[nodiscard]] int Command() const;

private:
  std::array<QRadioButton*, 4> m_buttons{};
};

class CAddToListConfirmationDlg : public CDialogEx {
  Q_OBJECT
public:
  static constexpr int kTemplate = 2077;
  explicit CAddToListConfirmationDlg(QWidget* parent = nullptr);

  QString m_message;
  QString m_title;
  QStringList m_lines;
  bool m_okOnly = false;
  bool m_includePoints = true;
  bool m_includeLabels = true;
  bool m_pointsForced = false;

  // Fills the controls from the members and runs; on Yes reads the boxes back.
  int Run();

private:
  QCheckBox* m_pointsBox = nullptr;
  QCheckBox* m_labelsBox = nullptr;
};
