/*
 * Runs the popup loop of a small floating window bound to one viewport. A timer shows the popup,
 * OnChoice looks the chosen id up in kItems and posts the command with the viewport as current
 * object, then restarts the timer, closes the window or leaves it collapsed until the pointer
 * enters it. A single static pointer holds the open window, so running the command a second time
 * closes it. The viewport is looked up afresh before a command is posted, because a changed copy
 * may have taken its place.
 */
#include "layers/ui/CViewportMenu.h"

#include "app/DrawingDocument.h"
#include "commands/CCommandProcessor.h"
#include "commands/CommandHost.h"
#include "layers/CViewport.h"
#include "layers/ui/ViewportChange.h"
#include "util/CommandIds.h"

#include <QAction>
#include <QCursor>
#include <QGuiApplication>
#include <QCloseEvent>
#include <QMenu>
#include <QStyle>

IMPLEMENT_SERIAL(CLayoutViewportMenuCommand, CCommand, 1, ClassCategory::plain);

namespace {

const QString kMenuPlacement = QStringLiteral("Dialog\\ViewportMenu");

// What follows a choice: kClose posts nothing and closes; kPostAgain posts and brings the popup
// back; kCollapsePost shrinks the window, posts and waits for the pointer; kClosePost posts and
// then closes.
enum class ViewportMenuAction { kClose, kPostAgain, kCollapsePost, kClosePost };

struct ViewportMenuItem {
  const char* text;
  quint32 id;
  ViewportMenuAction action;
};

constexpr ViewportMenuItem kItems[] = {
    {"Keep Menu Open", CommandIds::kDotVPOP, ViewportMenuAction::kClose},
    {"Refresh Viewport Objects", CommandIds::kSlashVPUPDATE, ViewportMenuAction::kPostAgain},
    {nullptr, 0, ViewportMenuAction::kPostAgain},
    {"Activate Viewport", CommandIds::kActivateViewport, ViewportMenuAction::kPostAgain},
    {"Edit Viewport\tVE", CommandIds::kVE, ViewportMenuAction::kPostAgain},
    {"Show Border", CommandIds::kShowBorder, ViewportMenuAction::kPostAgain},
    {"Lock Zoom", CommandIds::kLockZoom, ViewportMenuAction::kPostAgain},
    {nullptr, 0, ViewportMenuAction::kPostAgain},
    {"Zoom All", CommandIds::kZoomAll, ViewportMenuAction::kPostAgain},
    {"Zoom In", CommandIds::kZoomIn, ViewportMenuAction::kPostAgain},
    {"Zoom Out", CommandIds::kZoomOut, ViewportMenuAction::kPostAgain},
    {"Zoom Window", CommandIds::kZoomWindow, ViewportMenuAction::kCollapsePost},
    {"Zoom Value", CommandIds::kZoomValue, ViewportMenuAction::kCollapsePost},
    {"Zoom Previous", CommandIds::kZoomPrevious, ViewportMenuAction::kPostAgain},
    {"Zoom View", CommandIds::kDotVPZV, ViewportMenuAction::kPostAgain},
    {"Pan", CommandIds::kPan, ViewportMenuAction::kCollapsePost},
    {"Pan Line", CommandIds::kPanLine, ViewportMenuAction::kCollapsePost},
    {nullptr, 0, ViewportMenuAction::kPostAgain},
    {"Edit in Model Tab\tED", CommandIds::kDotVPED, ViewportMenuAction::kClosePost},
    {"Layer Manager...\tVY", CommandIds::kVY, ViewportMenuAction::kClosePost},
    {"Viewport Manager...\tVQ", CommandIds::kVQ, ViewportMenuAction::kClosePost},
};

// QPointer turns null by itself when the widget is destroyed, so Current() cannot hand out a
// deleted menu.
QPointer<CViewportMenu>& OpenMenu() {
  static QPointer<CViewportMenu> menu;
  return menu;
}

ViewportMenuChooser& Chooser() {
  static ViewportMenuChooser chooser;
  return chooser;
}

}  // namespace

void SetViewportMenuChooser(ViewportMenuChooser chooser) {
  Chooser() = std::move(chooser);
}

CViewportMenu* CViewportMenu::Current() {
  return OpenMenu().data();
}

CViewportMenu::CViewportMenu(CCommandProcessor& processor, CDrawObject* viewport, QWidget* parent)
    : CDialogEx(512, parent), m_processor(processor), m_viewport(viewport) {
  setWindowTitle(QStringLiteral(" Viewport Menu"));
  setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
  setAttribute(Qt::WA_DeleteOnClose);
  resize(180, 40);
  if (!RestorePlacement(kMenuPlacement, 0))
    move(QCursor::pos().x(), QCursor::pos().y());
  OpenMenu() = this;
  // The popup waits for the timer because the window is not on the screen yet: show() runs only
  // after this constructor.
  StartTimer(kPopupTimer, 100);
}

CViewportMenu::~CViewportMenu() {
  // Compared with this first: a closed menu is deleted later, and by then a new one may hold the
  // slot.
  if (OpenMenu() == this)
    OpenMenu() = nullptr;
}

void CViewportMenu::closeEvent(QCloseEvent* event) {
  CDialogEx::closeEvent(event);
  // WA_DeleteOnClose defers the deletion; clearing the slot here lets Start open a new menu in the
  // meantime.
  if (event->isAccepted() && OpenMenu() == this)
    OpenMenu() = nullptr;
}

QMenu* CViewportMenu::BuildPopup(QWidget* owner) {
  auto* popup = new QMenu(owner);
  for (const ViewportMenuItem& item : kItems) {
    if (!item.text) {
      popup->addSeparator();
      continue;
    }
    QAction* action = popup->addAction(QString::fromLatin1(item.text));
    action->setData(item.id);
  }
  return popup;
}

void CViewportMenu::OnTimer(int id) {
  if (id != kPopupTimer) {
    CDialogEx::OnTimer(id);
    return;
  }
  // One shot: OnChoice and enterEvent start the timer again where the popup is to come back.
  StopTimer(kPopupTimer);
  if (QGuiApplication::mouseButtons() == Qt::NoButton)
    ShowPopupNow();
}

void CViewportMenu::ShowPopupNow() {
  QMenu* popup = BuildPopup(this);
  quint32 id = 0;
  if (Chooser()) {
    id = Chooser()(*popup);
  } else {
    const QPoint at = mapToGlobal(QPoint(0, style()->pixelMetric(QStyle::PM_TitleBarHeight)));
    if (QAction* chosen = popup->exec(at))
      id = chosen->data().toUInt();
  }
  // The id has been read out by now; the chosen action belongs to the popup and is deleted with
  // it.
  delete popup;
  OnChoice(id);
}

void CViewportMenu::OnChoice(quint32 id) {
  // A dismissed popup gives id 0, which matches no item with text. The default then applies:
  // nothing is posted and the timer brings the popup back.
  ViewportMenuAction action = ViewportMenuAction::kPostAgain;
  for (const ViewportMenuItem& item : kItems) {
    if (item.text && item.id == id)
      action = item.action;
  }
  if (action == ViewportMenuAction::kClose) {
    close();
    return;
  }
  // After this action neither branch at the end applies, so no timer runs until enterEvent expands
  // the window.
  if (action == ViewportMenuAction::kCollapsePost)
    Collapse();
  if (id != 0) {
    // The viewport may have been replaced by a changed copy since the menu opened.
    DrawingDocument* document = m_processor.GetHost().GetDocument();
    CViewport* latest = document ? LatestViewport(*document, m_viewport) : nullptr;
    if (!latest) {
      close();
      return;
    }
    // Kept for the next choice, so that the search for the latest copy starts from this one.
    m_viewport = latest;
    m_processor.SetCurrentObject(latest);
    m_processor.GetHost().PostCommand(int(id));
  }
  if (action == ViewportMenuAction::kClosePost) {
    close();
    return;
  }
  if (action == ViewportMenuAction::kPostAgain)
    StartTimer(kPopupTimer, 10);
}

void CViewportMenu::Collapse() {
  if (m_collapsed)
    return;
  // Saved before the resize. The early return above keeps a second call from storing the shrunken
  // size as the full one.
  m_expandedGeometry = geometry();
  m_collapsed = true;
  resize(width(), 0);
}

void CViewportMenu::Expand() {
  if (!m_collapsed)
    return;
  m_collapsed = false;
  setGeometry(m_expandedGeometry);
}

void CViewportMenu::enterEvent(QEnterEvent* event) {
  if (m_collapsed) {
    Expand();
    StartTimer(kPopupTimer, 10);
  }
  CDialogEx::enterEvent(event);
}

bool CLayoutViewportMenuCommand::Start() {
  if (CViewportMenu* open = CViewportMenu::Current()) {
    open->close();
    return true;
  }
  CCommandProcessor* processor = GetProcessor();
  if (CViewport* viewport = CurrentViewport(processor)) {
    auto* menu = new CViewportMenu(*processor, viewport);
    menu->show();
  }
  return true;
}
