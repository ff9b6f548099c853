// "Survey Point Options", the TAB dialog of "PT": number, description,
// elevation, which labels the next point gets, the two "ask after placing"
// switches and the point file the run's points are added to.
#pragma once

#include "controls/CDialogEx.h"

#include <QString>

class QCheckBox;
class QComboBox;
class QLineEdit;

class CTessalPointOptionsDlg : public CDialogEx {
  Q_OBJECT

public:
  static constexpr int kTemplate = 477;
  explicit CTessalPointOptionsDlg(QWidget* parent = nullptr);

  // Shows the members and takes them back on OK; false on Cancel.
  bool Ask();

  QString m_number;
  QString m_description;
  double m_elevation = 0.0;
  bool m_numberLabel = true;
  bool m_descriptionLabel = true;
  bool m_elevationLabel = true;
  bool m_coordinateLabel = true;
  bool m_noElevation = false;
  bool m_askElevation = false;
  bool m_askDescription = false;
  bool m_addPoints = false;
  QString m_pointFile;
  bool m_fromFile = false;

private:
  void ApplyEnabling();

  QLineEdit* m_numberEdit;
  QComboBox* m_descriptionBox;
  QLineEdit* m_elevationEdit;
  QCheckBox* m_boxes[8];
  QLineEdit* m_fileEdit;
};
