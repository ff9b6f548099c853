// The cached accessors of the main frame, the view and the document.
#include "app/ui/ViewAccessors.h"

#include "app/ui/CMainFrame.h"
#include "app/ui/CVantroView.h"

#include <QApplication>
#include <QPointer>

namespace {

// Guarded pointers: a test (or a closing frame) that deletes the object
// leaves no dangling answer behind.
QPointer<CMainFrame> g_mainFrame;
QPointer<CVantroView> g_currentView;

}  // namespace

CMainFrame* GetMainFrame() {
  if (!g_mainFrame) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (auto* frame = qobject_cast<CMainFrame*>(widget)) {
        g_mainFrame = frame;
        break;
      }
    }
  }
  return g_mainFrame;
}

CVantroView* GetCurrentView() {
  if (!g_currentView) {
    if (CMainFrame* frame = GetMainFrame())
      g_currentView = frame->findChild<CVantroView*>();
  }
  return g_currentView;
}

DrawingDocument* GetCurrentDocument() {
  CVantroView* view = GetCurrentView();
  return view ? view->GetDocument() : nullptr;
}
