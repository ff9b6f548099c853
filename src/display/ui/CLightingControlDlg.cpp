// The 3D Display Options dialog.
#include "display/ui/CLightingControlDlg.h"

#include "config/Settings.h"
#include "controls/CXPGroupBox.h"
#include "display/ui/CGLRenderer.h"
#include "display/ui/ThreeDViewTarget.h"
#include "platform/MessageBoxService.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

namespace {

// The grey ramp from black to white, one column per level; a wider control
// keeps its background to the right.
class GreyRamp : public QWidget {
public:
  // The minimum width of 256 gives each grey level from 0 to 255 its own column, so the ramp
  // reaches full white at its normal size.
  explicit GreyRamp(QWidget* parent) : QWidget(parent) { setMinimumSize(256, 20); }

protected:
  void paintEvent(QPaintEvent* /*event*/) override {
    QPainter painter(this);
    // Column i is filled with the grey of level i, so column 128 gets QColor(128, 128, 128). The
    // loop also stops at the right edge of a control narrower than 256 pixels.
    for (int i = 0; i < 256 && i < width(); ++i)
      painter.fillRect(i, 0, 1, height(), QColor(i, i, i));
  }
};

}  // namespace

CLightingControlDlg::CLightingControlDlg(CGLRenderer& renderer, std::function<void()> redraw, QWidget* parent)
    : CDialogEx(kTemplate, parent), m_renderer(renderer), m_redraw(std::move(redraw)) {
  // Kept for OnOK, which compares it with the new choice to decide whether the renderer must be
  // reset.
  m_adjustAtStart = GetSettingValues()->View3DAdjustUnassignedZ;
  setWindowTitle(QStringLiteral("3D Display Options"));
  auto* layout = new QVBoxLayout(this);

  auto* render = new CXPGroupBox(this);
  render->setTitle(QStringLiteral("Render Display"));
  SetItemId(render, kRenderGroup);
  auto* renderGrid = new QGridLayout(render);
  m_wireframeBox = new QCheckBox(QStringLiteral("Display Wireframe"), render);
  SetItemId(m_wireframeBox, kWireframeBox);
  m_edgesBox = new QCheckBox(QStringLiteral("Show Surface Edges"), render);
  SetItemId(m_edgesBox, kSurfaceEdgesBox);
  m_adjustBox = new QCheckBox(QStringLiteral("Unassigned Z to\nLowest Surface Z"), render);
  SetItemId(m_adjustBox, kAdjustZBox);
  renderGrid->addWidget(m_wireframeBox, 0, 0);
  renderGrid->addWidget(m_edgesBox, 1, 0);
  renderGrid->addWidget(m_adjustBox, 0, 1, 2, 1);
  layout->addWidget(render);

  auto* shading = new CXPGroupBox(this);
  shading->setTitle(QStringLiteral("Light Shading"));
  SetItemId(shading, kShadingGroup);
  auto* shadingBox = new QVBoxLayout(shading);
  auto* ramp = new GreyRamp(shading);
  SetItemId(ramp, kRamp);
  m_slider = new QSlider(Qt::Horizontal, shading);
  SetItemId(m_slider, kSlider);
  m_slider->setRange(0, 100);
  m_slider->setTickInterval(10);
  m_slider->setTickPosition(QSlider::TicksBelow);
  auto* ends = new QHBoxLayout;
  ends->addWidget(new QLabel(QStringLiteral("Darkest"), shading));
  ends->addStretch(1);
  ends->addWidget(new QLabel(QStringLiteral("Lightest"), shading));
  shadingBox->addWidget(ramp);
  shadingBox->addWidget(m_slider);
  shadingBox->addLayout(ends);
  layout->addWidget(shading);

  auto* buttons = new QHBoxLayout;
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  SetItemId(ok, IDOK);
  ok->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  SetItemId(cancel, IDCANCEL);
  buttons->addStretch(1);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);

  // The controls take their starting values before any signal is connected. Otherwise setValue and
  // setChecked would run the handlers, which write settings and redraw the view while the dialog
  // is still being built. A stored Lighting of 150 shows as 100.
  m_slider->setValue(std::clamp(GetSettingValues()->Lighting, 0, 100));
  m_wireframeBox->setChecked(m_renderer.m_wireframe);
  m_edgesBox->setChecked(m_renderer.m_showSurfaceEdges);
  // Surface edges can't be chosen while the wireframe is on. OnWireframe keeps the same rule for
  // later toggles, and the box keeps its check mark while it is disabled.
  m_edgesBox->setEnabled(!m_renderer.m_wireframe);
  m_adjustBox->setChecked(m_adjustAtStart != 0);

  // The slider and the two display boxes act through their handlers at once. The box for
  // unassigned elevations has no connection here, so its state is read in OnOK.
  connect(m_slider, &QSlider::valueChanged, this, [this](int position) { OnSliderMoved(position); });
  connect(m_edgesBox, &QCheckBox::toggled, this, [this](bool on) { OnSurfaceEdges(on); });
  connect(m_wireframeBox, &QCheckBox::toggled, this, [this](bool on) { OnWireframe(on); });
  connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
  connect(cancel, &QPushButton::clicked, this, [this] { done(IDCANCEL); });
}

void CLightingControlDlg::OnInitDialog() {
  CDialogEx::OnInitDialog();
  // The key must match the one OnOK saves under, or the dialog would not come back where it was
  // left.
  RestorePlacement(QStringLiteral("Dialog\\Lighting"), 0);
}

// The position lies between 0 and 100, the range set on the slider. The setting and the renderer
// are changed together and before the redraw, so the new frame shows the new light.
void CLightingControlDlg::OnSliderMoved(int position) {
  GetSettingValues()->Lighting = position;
  m_renderer.SetLighting(position);
  // The callback may be empty, and calling an empty std::function throws, so it is tested before
  // each use.
  if (m_redraw)
    m_redraw();
}

void CLightingControlDlg::OnSurfaceEdges(bool on) {
  m_renderer.m_showSurfaceEdges = on;
  if (m_redraw)
    m_redraw();
}

// The wireframe flag goes straight to the renderer, not into the settings. The edges box follows
// it so that the two choices stay consistent.
void CLightingControlDlg::OnWireframe(bool on) {
  m_renderer.m_wireframe = on;
  m_edgesBox->setEnabled(!on);
  if (m_redraw)
    m_redraw();
}

// The values are read from the controls again, so the result does not depend on the handlers
// having run. Everything is stored before the reset and the redraw, which both rely on the new
// values.
void CLightingControlDlg::OnOK() {
  Settings& settings = *GetSettingValues();
  settings.Lighting = m_slider->value();
  m_renderer.SetLighting(settings.Lighting);
  m_renderer.m_wireframe = m_wireframeBox->isChecked();
  m_renderer.m_showSurfaceEdges = m_edgesBox->isChecked();
  settings.View3DAdjustUnassignedZ = m_adjustBox->isChecked() ? 1 : 0;
  SavePlacement(QStringLiteral("Dialog\\Lighting"));
  // The rule for unassigned elevations is compiled into every list.
  if (settings.View3DAdjustUnassignedZ != m_adjustAtStart)
    m_renderer.Reset();
  // The redraw comes after a possible Reset, so the frame it asks for is built under the new
  // elevation rule.
  if (m_redraw)
    m_redraw();
  done(IDOK);
}

// The dialog runs through the message box service, which receives the title, the two button texts
// and a callback that runs exec(). The service's answer decides the result, and whatever differs
// from IDOK counts as not accepted.
bool CLightingControlDlg::Ask() {
  const tv::CustomMessageBox box{windowTitle(), windowTitle(), MB_OK,
                                 {QStringLiteral("OK"), QStringLiteral("Cancel")}, IDOK};
  return tv::CurrentMessageBoxService().ShowCustom(box, [this] { return exec(); }) == IDOK;
}

void RunLightingControlDialog(QWidget* parent) {
  // The active view is looked up at each redraw instead of being captured once, so no pointer to a
  // closed view is kept. Without an active view the values still change and nothing is redrawn.
  CLightingControlDlg dialog(GetThreeDRenderer(), [] {
    if (ThreeDViewTarget* view = ThreeDViewTarget::Active())
      view->Redraw();
  }, parent);
  dialog.Ask();
}
