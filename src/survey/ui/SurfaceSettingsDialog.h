// "Surface Settings": the colour, layer, width and linetype of new surface faces,
// shown from and stored into the drawing's surface settings.
#pragma once

#include "controls/CDialogEx.h"
#include "survey/terrain/surface/SurfaceTin.h"

class CColourPicker;
class DrawingDocument;
class QComboBox;
class QSpinBox;

class CSurfaceSettingsDlg : public CDialogEx {
  Q_OBJECT

public:
  static constexpr int kTemplate = 451;
  explicit CSurfaceSettingsDlg(DrawingDocument* document, QWidget* parent = nullptr);

  // Shows the settings; on OK stores the four values and answers true.
  bool Ask();

  int m_colorIndex = 0;
  int m_layer = 0;
  int m_width = 0;
  int m_lineType = 0;

private:
  DrawingDocument* m_document;
  QSpinBox* m_colorEdit;
  CColourPicker* m_colorButton;
  QComboBox* m_layers;
  QSpinBox* m_widthEdit;
  QSpinBox* m_lineTypeEdit;
  int m_shownLayer = 0;
};

// The face properties the surface settings give.
[[nodiscard]] SurfaceFaceStyle SurfaceStyleFromSettings();
