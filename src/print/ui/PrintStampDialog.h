// "Stamp Options": which parts the print stamp carries, where it goes and
// how large it is, with a preview of the text.
#pragma once

#include "controls/CDialogEx.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

class CPrintStampDialog : public CDialogEx {
  Q_OBJECT

public:
  // Opening switches the stamp on, as choosing its options means printing it.
  CPrintStampDialog(const QString& drawingPath, QWidget* parent = nullptr);

  // The preview's scale; 1 unless the caller knows the print's.
  void SetPreviewScale(double scale);
  [[nodiscard]] QString PreviewText() const;

  QCheckBox* FileNameBox() const { return m_fileName; }
  QCheckBox* TimeBox() const { return m_time; }
  QCheckBox* DateBox() const { return m_date; }
  QCheckBox* ScaleBox() const { return m_scale; }
  QComboBox* DateOrderList() const { return m_dateOrder; }
  QComboBox* LocationList() const { return m_location; }
  QComboBox* SizeList() const { return m_size; }

  // OK: the choices go to the settings.
  void accept() override;

private:
  void UpdatePreview();

  QString m_path;
  double m_previewScale = 1.0;
  QCheckBox* m_fileName = nullptr;
  QCheckBox* m_time = nullptr;
  QCheckBox* m_date = nullptr;
  QCheckBox* m_scale = nullptr;
  QComboBox* m_dateOrder = nullptr;
  QComboBox* m_location = nullptr;
  QComboBox* m_size = nullptr;
  QLineEdit* m_preview = nullptr;
};
