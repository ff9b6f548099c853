#include "app/ui/CMainFrame.h"

#include <QLabel>

CMainFrame::CMainFrame(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle(QStringLiteral("Trelvar"));
  setObjectName(QStringLiteral("MainFrame"));
  auto* body = new QLabel(this);
  body->setObjectName(QStringLiteral("DrawingArea"));
  body->setAutoFillBackground(true);
  setCentralWidget(body);
  resize(1024, 768);
}
