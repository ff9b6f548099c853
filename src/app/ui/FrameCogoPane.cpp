/*
 * Gives the main frame a fixed dock along its bottom edge for the COGO window and registers it as
 * the program's pane host for as long as the object lives. The dock starts hidden; placing a
 * window in it and showing the dock are separate calls. Taking the window out hands it back to the
 * frame as a hidden tool window.
 */
#include "app/ui/FrameCogoPane.h"

#include "app/ui/CMainFrame.h"

#include <QDockWidget>

FrameCogoPane::FrameCogoPane(CMainFrame& frame) : m_frame(frame) {
  m_dock = new QDockWidget(QStringLiteral("COGO Window"), &frame);
  m_dock->setObjectName(QStringLiteral("CogoPane"));
  m_dock->setAllowedAreas(Qt::BottomDockWidgetArea);
  m_dock->setFeatures(QDockWidget::NoDockWidgetFeatures);
  frame.addDockWidget(Qt::BottomDockWidgetArea, m_dock);
  m_dock->hide();
  SetCogoPaneHost(this);
}

FrameCogoPane::~FrameCogoPane() {
  // Another host may have been installed meanwhile; that one must stay.
  if (GetCogoPaneHost() == this)
    SetCogoPaneHost(nullptr);
}

void FrameCogoPane::ShowCogoPane(bool shown) {
  m_dock->setVisible(shown);
}

bool FrameCogoPane::IsCogoPaneVisible() const {
  // Asks for the dock's own hidden state, so a shown pane still counts as visible while the frame
  // itself is not on screen.
  return !m_dock->isHidden();
}

void FrameCogoPane::SetCogoPaneWidget(QWidget* window) {
  if (window == nullptr) {
    // The window leaves the pane without being deleted with it.
    if (QWidget* held = m_dock->widget()) {
      held->hide();
      held->setParent(&m_frame, Qt::Tool);
    }
    m_dock->setWidget(nullptr);
    return;
  }
  m_dock->setWidget(window);
  // Qt does not show a widget by itself when it is put into a dock that is already visible.
  window->show();
}

QWidget* FrameCogoPane::CogoWindowParent() {
  return &m_frame;
}
