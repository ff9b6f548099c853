// "Surface Label Text": the text height and layer of the surface labels the
// volume dialog places, shown from and stored into the drawing's settings.
#pragma once

#include "controls/CDialogEx.h"

class DrawingDocument;
class QComboBox;
class QLineEdit;

class CSurfaceLabelTextDlg : public CDialogEx {
  Q_OBJECT

public:
  static constexpr int kTemplate = 520;
  enum ControlId { kTextSizeId = 1001, kLayerId = 1002 };
  explicit CSurfaceLabelTextDlg(DrawingDocument* document, QWidget* parent = nullptr);

  // Shows the settings; on OK stores "VolumeSurfaceLabelLayer" (the list's entry)
  // and "VolumeSurfaceLabelTextSize" and answers true.
  bool Ask();
  // The values into the controls, and the controls' values into the settings.
  void ShowValues();
  void StoreValues();

  double m_textSize = 0.0;
  int m_layer = 0;

private:
  DrawingDocument* m_document;
  QLineEdit* m_textSizeEdit;
  QComboBox* m_layers;
  int m_shownLayer = 0;
};
