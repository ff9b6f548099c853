// "3D Display Options": the ambient light, the wireframe and surface-edge
// display and the raising of unassigned elevations. The slider and the two
// display boxes act on the 3D view at once; OK stores the values.
#pragma once

#include "controls/CDialogEx.h"

#include <functional>

class CGLRenderer;
class QCheckBox;
class QSlider;

class CLightingControlDlg : public CDialogEx {
  Q_OBJECT
public:
  static constexpr int kTemplate = 461;
  static constexpr int kRenderGroup = 1347;
  static constexpr int kWireframeBox = 1284;
  static constexpr int kSurfaceEdgesBox = 1272;
  static constexpr int kAdjustZBox = 1303;
  static constexpr int kShadingGroup = 1348;
  static constexpr int kRamp = 1619;
  static constexpr int kSlider = 1525;

  // redraw renders the 3D view again after a change (none without a view).
  CLightingControlDlg(CGLRenderer& renderer, std::function<void()> redraw, QWidget* parent = nullptr);

  // Runs the dialog; true on OK.
  bool Ask();
  void OnOK();
  // What the controls do when the user works them.
  void OnSliderMoved(int position);
  void OnSurfaceEdges(bool on);
  void OnWireframe(bool on);

  [[nodiscard]] QSlider* Slider() const { return m_slider; }
  [[nodiscard]] QCheckBox* WireframeBox() const { return m_wireframeBox; }
  [[nodiscard]] QCheckBox* SurfaceEdgesBox() const { return m_edgesBox; }
  [[nodiscard]] QCheckBox* AdjustZBox() const { return m_adjustBox; }

protected:
  void OnInitDialog() override;

private:
  CGLRenderer& m_renderer;
  std::function<void()> m_redraw;
  int m_adjustAtStart = 0;
  QSlider* m_slider = nullptr;
  QCheckBox* m_wireframeBox = nullptr;
  QCheckBox* m_edgesBox = nullptr;
  QCheckBox* m_adjustBox = nullptr;
};

// Opens the dialog on the run's renderer over the window, redrawing the open 3D view.
void RunLightingControlDialog(QWidget* parent);
