// Docked panels of the frame with a one-time initialisation and a layout hook.
#include "app/ui/CInitDialogBar.h"

#include <QMainWindow>

CInitDialogBar::CInitDialogBar(Qt::DockWidgetArea area, QWidget* parent) : QDockWidget(parent), m_area(area) {
  setFeatures(QDockWidget::NoDockWidgetFeatures);
  setTitleBarWidget(new QWidget(this));  // a bar, not a titled window
}

bool CInitDialogBar::Create(QMainWindow* frame, QWidget* content, int id) {
  if (!frame || !content)
    return false;
  m_id = id;
  setObjectName(QStringLiteral("DialogBar%1").arg(id));
  setWidget(content);
  frame->addDockWidget(m_area, this);
  return OnInitDialogBar();
}

bool CInitDialogBar::OnInitDialogBar() {
  m_initialised = true;
  return true;
}

void CInitDialogBar::RaiseBy100() {
  const QRect bar = geometry();
  setGeometry(bar.x(), bar.y() - 100, bar.width(), bar.height() + 100);
}

void CInitDialogBar::resizeEvent(QResizeEvent* event) {
  LayoutControls();
  QDockWidget::resizeEvent(event);
}
