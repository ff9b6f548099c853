// Mouse input of the drawing view: moves become cursor points, left and right
// buttons and double clicks go to the running command through the input
// target as world points.
#include "app/ui/CVantroView.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/FrameUserMenus.h"
#include "commands/CCommandProcessor.h"
#include "commands/CommandHost.h"
#include "commands/snaps/CSnapBaseCommand.h"
#include "commands/snaps/NearPointSnapCommands.h"
#include "commands/snaps/SnapOffsetCommand.h"
#include "commands/SnapOffsetNodes.h"
#include "commands/SideMenuTarget.h"
#include "commands/ViewInputTarget.h"
#include "components/GroupTables.h"
#include "config/CConfiguration.h"
#include "config/Settings.h"
#include "config/TempSaver.h"
#include "entities/CDrawObject.h"
#include "entities/EntityKinds.h"
#include "images/CBitmapObject.h"
#include "images/ui/ImageContextMenu.h"
#include "platform/DeviceContext.h"
#include "settings/digitizer/DigitizerState.h"
#include "settings/digitizer/ScreenTablet.h"
#include "survey/ui/CCogoDialogCommand.h"
#include "util/CommandIds.h"
#include "util/EntityTypeCodes.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QTabletEvent>
#include <QTimer>

#include <bit>
#include <optional>

namespace {

POINT PositionOf(const QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  return {p.x(), p.y()};
}

}  // namespace

unsigned CVantroView::FlagsOf(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) const {
  unsigned flags = 0;
  if (buttons & Qt::LeftButton)
    flags |= MK_LBUTTON;
  if (buttons & Qt::RightButton)
    flags |= MK_RBUTTON;
  if (buttons & Qt::MiddleButton)
    flags |= MK_MBUTTON;
  if (modifiers & Qt::ShiftModifier)
    flags |= MK_SHIFT;
  if (modifiers & Qt::ControlModifier)
    flags |= MK_CONTROL;
  return flags;
}

void CVantroView::mouseMoveEvent(QMouseEvent* event) {
  if (m_Magnifier.IsDragging()) {
    // The lens follows the pointer while the button is held.
    const POINT p = PositionOf(event);
    m_Magnifier.MoveLens(p.x, p.y, false);
    return;
  }
  TakeFocusOnMouseMove();
  if (OnPanMouseMove(FlagsOf(event->buttons(), event->modifiers()), PositionOf(event)))
    return;
  // The open side menu's highlight follows the pointer's height.
  if (m_sideMenu && GetConfiguration()->TandemCursor) {
    const POINT at = PositionOf(event);
    m_sideMenu->HoverAt(at.x, at.y - m_sideMenu->GetPreviewHeight() - 8);
  }
  OnMouseMove(FlagsOf(event->buttons(), event->modifiers()), PositionOf(event));
}

void CVantroView::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  // The cross stands where the pointer is; outside the view it goes, and a
  // repaint meanwhile does not draw it at the last place.
  ShowCursorMarks(false);
  m_haveCursor = false;
}

void CVantroView::mousePressEvent(QMouseEvent* event) {
  const unsigned flags = FlagsOf(event->buttons(), event->modifiers());
  // A plain click picks the side menu's highlighted row, as if it were typed.
  const bool plain = !(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier));
  if (plain && (event->button() == Qt::LeftButton || event->button() == Qt::MiddleButton) && m_sideMenu &&
      GetConfiguration()->TandemCursor && m_sideMenu->PickHighlighted())
    return;
  if (event->button() == Qt::LeftButton)
    OnLButtonDown(flags, PositionOf(event));
  else if (event->button() == Qt::RightButton) {
    if (!(event->modifiers() & Qt::AltModifier) || !OnAltRButtonDown(PositionOf(event)))
      OnRButtonDown(flags, PositionOf(event));
  } else if (event->button() == Qt::MiddleButton)
    OnMButtonDown(flags, PositionOf(event));
  else if (event->button() == Qt::BackButton)
    RunButtonMacro(4, flags);
  else if (event->button() == Qt::ForwardButton)
    RunButtonMacro(5, flags);
  m_mousePos = PositionOf(event);
}

void CVantroView::mouseReleaseEvent(QMouseEvent* event) {
  const unsigned flags = FlagsOf(event->buttons(), event->modifiers());
  if (event->button() == Qt::LeftButton)
    OnLButtonUp(flags, PositionOf(event));
  else if (event->button() == Qt::RightButton)
    OnRButtonUp(flags, PositionOf(event));
  else if (event->button() == Qt::MiddleButton)
    OnMButtonUp(flags, PositionOf(event));
}

namespace {

// The tablet button number of a pen or puck button: tip or left 0, middle 1,
// right 2, the further buttons from 3 in the order of their bits.
int TabletButtonOf(Qt::MouseButton button) {
  if (button == Qt::LeftButton)
    return 0;
  if (button == Qt::MiddleButton)
    return 1;
  if (button == Qt::RightButton)
    return 2;
  const auto bits = static_cast<quint32>(button);
  if (bits == 0)
    return -1;
  return std::countr_zero(bits);
}

}  // namespace

// A tablet mapped to the screen reaches the view as tablet events (screen
// positions only). While no event device carries the tablet and the tablet
// is in digitizer mode, its points take the digitizer's route in the inches
// of the screen they cover; else the event is left for the mouse events Qt
// makes of it.
void CVantroView::tabletEvent(QTabletEvent* event) {
  DigitizerState& digitizer = GetDigitizerState();
  if (!digitizer.TakesScreenTablet()) {
    event->ignore();
    return;
  }
  event->accept();
  const bool move = event->type() == QEvent::TabletMove;
  const int button = move ? -1 : TabletButtonOf(event->button());
  if (!move && button < 0)
    return;
  const ScreenTabletGeometry geometry = ScreenTabletGeometryOf(event->pointingDevice());
  digitizer.screenTabletRect = geometry.TabletRect();
  const QPoint at = event->position().toPoint();
  const POINT p{at.x(), at.y()};
  const CFPoint underPen = ClientToWorld(p);
  std::optional<CFPoint> moveTo;
  digitizer.OnScreenTablet(geometry.Inches(event->globalPosition()), underPen, button,
                           event->type() == QEvent::TabletPress, moveTo);
  // The pen already placed the system pointer: only the view's cursor follows.
  if (moveTo)
    OnMouseMove(0, *moveTo == underPen ? p : WorldToClient(*moveTo));
}

void CVantroView::TabletMiddleButton(const CFPoint& world, bool down) {
  const POINT p = m_world.WorldToDevice(world);
  if (down)
    OnMButtonDown(MK_MBUTTON, p);
  else
    OnMButtonUp(0, p);
}

void CVantroView::mouseDoubleClickEvent(QMouseEvent* event) {
  const unsigned flags = FlagsOf(event->buttons(), event->modifiers());
  if (event->button() == Qt::LeftButton)
    OnLButtonDblClk(flags, PositionOf(event));
  else if (event->button() == Qt::RightButton)
    OnRButtonDblClk(flags, PositionOf(event));
}

// The pointer over the view takes the keyboard back from another window of
// the program (a list, the tab bar, a modeless dialog), so that the next
// press is a pick and not only a change of focus. While another program has
// the keyboard, it keeps it.
void CVantroView::TakeFocusOnMouseMove() {
  if (hasFocus() || QApplication::activeWindow() == nullptr)
    return;
  const quint32 running = m_processor ? m_processor->GetCurrentCommandId() : 0;
  if (running == CommandIds::kDotX34 || running == CommandIds::kDotX50)
    return;
  if (running == 0 && IsCogoWindowOpen())
    return;
  if (const QWidget* focused = QApplication::focusWidget();
      focused && focused->window()->windowTitle().contains(QLatin1String("Help"), Qt::CaseInsensitive))
    return;
  if (!isActiveWindow())
    activateWindow();
  setFocus(Qt::MouseFocusReason);
}

void CVantroView::OnMouseMove(unsigned flags, POINT p) {
  if (p == m_lastMovePos)
    return;
  m_lastMovePos = p;
  if (m_skipMouseMoveOnce) {
    m_skipMouseMoveOnce = false;
    return;
  }
  if (m_painting)
    return;
  m_mousePos = p;
  if (m_skipNextMove) {
    m_skipNextMove = false;
    return;
  }
  const bool moved = !(p == m_lastTrackedPos);
  TrackMouse(flags, m_world.DeviceToWorld(p), moved);
  m_lastTrackedPos = p;
}

void CVantroView::TrackMouse(unsigned flags, const CFPoint& point, bool moved) {
  m_haveCursor = true;
  MakeActiveSnapView();
  // Grid snap stays out of the cursor's way while snap candidates are shown,
  // for this move only.
  CTemp::Saver<int> gridSaver(&GetSettingValues()->SnapToGrid);
  if (UpdateSnapHover(point))
    GetSettingValues()->SnapToGrid = 0;
  const CFPoint raw = GetSettingValues()->SnapToGrid ? CMouseInfo::GetGridPoint(point) : point;
  const bool tracking = m_inputTarget && m_inputTarget->WantsCursorTracking();
  EnsureImage();
  if (m_imageValid) {
    PainterDeviceContext output(m_image);
    m_mouseInfo.MoveTo(output, m_world, raw, tracking, moved);
    UpdateSnapPreview(output);
    ShowTouched(output);
  } else {
    // The paint that is due draws the marks at the new point.
    m_mouseInfo.SetRawPoint(raw);
    m_mouseInfo.SetCursorPoint(raw);
  }
  emit CursorMoved();
  if (!m_inputTarget)
    return;
  if (!m_inputTarget->WantsButtonDown())
    m_inputTarget->OnMouseMove(flags, m_mouseInfo.GetCursorPoint());
  if (!(flags & MK_LBUTTON) && m_inputTarget->OnSetCursor() == 0)
    m_commandHover = false;
}

void CVantroView::RefreshCursor() {
  m_skipNextMove = false;
  m_lastMovePos = {-1, -1};
  const bool painting = m_painting;
  m_painting = false;
  // The last position the view was told of stands for the system cursor,
  // which a synthetic or remote pointer need not move.
  OnMouseMove(FlagsOf(QGuiApplication::mouseButtons(), QGuiApplication::keyboardModifiers()), m_mousePos);
  m_painting = painting;
}

bool CVantroView::EndMouseDrag(Point3D& point) {
  const bool transparent = m_inputTarget && m_inputTarget->IsTransparent();
  const bool tracking = m_inputTarget && m_inputTarget->WantsCursorTracking();
  if (m_mouseInfo.IsDragging()) {
    ShowCursorMarks(false);
    m_mouseInfo.SetDragEnded(true);
    point = m_mouseInfo.TakeLockedPoint();
    const CFPoint p(point.x, point.y);
    m_mouseInfo.SetCursorPoint(p, true, point.z);
    m_mouseInfo.SetRawPoint(p);
    if (m_inputTarget && !m_inputTarget->WantsButtonDown())
      m_inputTarget->OnMouseMove(0, p);
    if (!tracking)
      m_mouseInfo.SetLastPickPoint(p);
    ShowCursorMarks(true);
  } else if (tracking) {
    EnsureValidImage();
    PainterDeviceContext output(m_image);
    m_mouseInfo.MoveTo(output, m_world, CFPoint(point.x, point.y), true, true);
    ShowTouched(output);
  }
  const CFPoint cursor = m_mouseInfo.GetCursorPoint();
  point = MakePoint3D(cursor.x, cursor.y, m_mouseInfo.GetCursorZ());
  return transparent;
}

int CVantroView::SendPointToCommand(Point3D point) {
  const bool transparent = EndMouseDrag(point);
  const CFPoint cursor = m_mouseInfo.GetCursorPoint();
  point = MakePoint3D(cursor.x, cursor.y, m_mouseInfo.GetCursorZ());
  if (!m_inputTarget)
    return 0;
  m_inputTarget->PointInput(point);
  const bool hadClick = m_inputTarget->TestAndSetClick();
  if (!transparent)
    m_mouseInfo.SetCursorPoint(cursor, hadClick, point.z);
  if (!transparent) {
    m_mouseInfo.ClearDragging();
    m_mouseInfo.SetDragEnded(false);
  }
  return transparent ? 1 : 0;
}

void CVantroView::OnLButtonDown(unsigned flags, POINT p) {
  if (m_ignoreButtons)
    return;
  m_pressFoundIdle = m_inputTarget == nullptr || m_inputTarget->IsIdle();
  if (m_doubleClickConsumed) {
    m_doubleClickConsumed = false;
    return;
  }
  if (!hasFocus()) {
    // The first press on an inactive view only takes the focus.
    setFocus(Qt::MouseFocusReason);
    return;
  }
  // A skipped move left the cursor behind the press (a typed point, say).
  const bool cursorBehind = !(p == m_lastTrackedPos);
  m_lastTrackedPos = {-999, -999};
  if (flags & MK_MBUTTON)
    return;
  // The auto pan command: the left button drags the drawing.
  if (GetSettingValues()->DragPanActive != 0) {
    BeginDragPan(MK_LBUTTON, p);
    setCursor(Qt::ClosedHandCursor);
    return;
  }
  if (m_magnifierMode) {
    m_Magnifier.OnLButtonDown(p.x, p.y);
    return;
  }
  if (TakePendingOffsetPick())
    return;
  if (TakeEditingBannerClick(p))
    return;
  if (m_inputTarget && m_inputTarget->WantsButtonDown()) {
    SendPointToCommand(Point3D{});
    return;
  }
  if (!m_commandHover && RunButtonMacro(1, flags))
    return;
  if (!rect().contains(p.x, p.y))
    return;
  if (cursorBehind && !m_mouseInfo.IsDragging())
    TrackMouse(flags, m_world.DeviceToWorld(p), true);
  MakeActiveSnapView();
  const CFPoint click = m_world.DeviceToWorld(p);
  Point3D snapped{};
  // A pending lock is the pick already; auto-snap does not replace it.
  if (!m_mouseInfo.IsDragging() && PickAutoSnap(click, snapped)) {
    const CFPoint at(snapped.x, snapped.y);
    // A command that does not track the cursor takes the cursor point.
    if (!m_inputTarget || !m_inputTarget->WantsCursorTracking()) {
      m_mouseInfo.SetRawPoint(at);
      m_mouseInfo.SetCursorPoint(at, false, snapped.z);
    }
    SendPointToCommand(snapped);
    return;
  }
  CFPoint world = click;
  if (GetSettingValues()->SnapToGrid)
    world = CMouseInfo::GetGridPoint(world);
  SendPointToCommand(MakePoint3D(world.x, world.y, 0.0));
}

void CVantroView::OnLButtonUp(unsigned flags, POINT p) {
  if (m_ignoreButtons)
    return;
  if (m_panning && m_panButton == MK_LBUTTON) {
    OnMButtonUp(flags, p);
    if (GetSettingValues()->DragPanActive != 0)
      setCursor(Qt::OpenHandCursor);
    return;
  }
  if (m_magnifierMode) {
    const bool shown = m_Magnifier.IsDragging();
    m_Magnifier.OnLButtonUp(p.x, p.y);
    if (shown)
      ToggleMagnifierMode();
    return;
  }
  const CFPoint world = m_world.DeviceToWorld(p);
  Point3D point = MakePoint3D(world.x, world.y, 0.0);
  // A snap run by this click locked its point and posted a press to deliver
  // it; the release must leave the lock for that press.
  if (!m_mouseInfo.IsLockHeldForPress())
    EndMouseDrag(point);
  if (m_inputTarget)
    m_inputTarget->OnLButtonUp(flags, point);
  m_commandHover = false;
  unsetCursor();
  RefreshCursor();
}

void CVantroView::OnLButtonDblClk(unsigned flags, POINT p) {
  if (flags & MK_MBUTTON)
    return;
  // The press of the double click goes nowhere once an object is edited.
  if (EditObjectAtCursor())
    return;
  if (m_inputTarget && !m_inputTarget->IsIdle() &&
      m_inputTarget->OnDoubleClick(m_mouseInfo.GetCursorPoint()) != 0)
    m_doubleClickConsumed = true;
  OnLButtonDown(flags, p);
}

bool CVantroView::EditObjectAtCursor() {
  if (m_processor == nullptr)
    return false;
  const quint32 running = m_processor->GetCurrentCommandId();
  const bool quickSelect = running == CommandIds::kQS;
  // Idle: the first press of the double click only took the focus.
  const bool idle = m_processor->IsIdle();
  if (!idle && running != CommandIds::kLI && running != CommandIds::kDotL1 && !quickSelect)
    return false;
  const CFPoint at = m_mouseInfo.GetCursorPoint();
  CDrawObject* object = FindAnyObject(at);
  if (object == nullptr) {
    // Empty space: the user's popup, when asked for. A line under way (its
    // command ran before this double click) goes on as a double click
    // always took it.
    if (GetSettingValues()->DblClkEmptySpacePopup == 0 || (!quickSelect && !idle && !m_pressFoundIdle))
      return false;
    if (!PostEmptySpacePopup(WorldToClient(at)))
      return false;
    if (!quickSelect && !idle)
      m_processor->CancelCommand();
    return true;
  }
  if (idle)
    return false;
  // The kinds edited in place so far: multi-line text and the table groups.
  quint32 edit = 0;
  int table = 0;
  if (object->GetTypeCode() == EntityType::kMultiLineText)
    edit = CommandIds::kDotMTE;
  else if (IsGroupTableName(*object, table))
    edit = table == kTextTable ? CommandIds::kTT
           : table == kLineTable || table == kCurveTable ? CommandIds::kSlashEDITTABLE
                                                          : 0;
  if (edit == 0) {
    switch (EntityKindOf(*object).doubleClick) {
      // Texts, leaders and dimensions: their text in the quick editor.
      case KindDoubleClick::QuickEdit:
        edit = CommandIds::kQE;
        break;
      // Kinds with an editor of their own: not built here yet.
      case KindDoubleClick::OwnEditor:
        return false;
      // It says that it cannot be opened here.
      case KindDoubleClick::Open:
        edit = CommandIds::kDotOLEOPEN;
        break;
      case KindDoubleClick::Menu:
        // The line the first click began goes; quick select keeps its picks.
        if (!quickSelect) {
          m_processor->CancelCommand();
          FlashObject(*object);
        }
        return PostQuickSelectMenu(WorldToClient(at));
    }
  }
  if (!quickSelect)
    m_processor->CancelCommand();
  m_processor->SetCurrentObject(object);
  m_processor->SetCurrentObjectPickPoint(at);
  m_processor->GetHost().PostCommand(int(edit));
  return true;
}

bool CVantroView::ShowImageMenuAtCursor(POINT p) {
  if (m_processor == nullptr || !IsIdle())
    return false;
  CDrawObject* object = FindObject(m_mouseInfo.GetCursorPoint(), {EntityType::kRasterImage}, false, false);
  if (object == nullptr || object->GetTypeCode() != EntityType::kRasterImage)
    return false;
  auto* image = static_cast<CBitmapObject*>(object);
  const std::unique_ptr<QMenu> menu = MakeImageContextMenu(*image);
  // Held while the menu is open: an image that leaves the drawing meanwhile is dropped.
  m_processor->SetCurrentObject(image);
  // The triggered item, of the menu or a submenu.
  quint32 chosen = 0;
  QObject::connect(menu.get(), &QMenu::triggered, menu.get(), [&chosen](QAction* action) {
    if (action->data().isValid())
      chosen = action->data().toUInt();
  });
  menu->exec(mapToGlobal(QPoint(p.x, p.y)));
  if (chosen != 0 && m_processor->GetCurrentObject() == image)
    RunImageMenuChoice(*m_processor, *image, chosen);
  else
    m_processor->SetCurrentObject(nullptr);
  return true;
}

// With no command running, a right click where no object lies pops the
// menu of the user's "Default.pop".
bool CVantroView::ShowEmptySpaceMenuAtCursor(POINT p) {
  if (m_processor == nullptr || !IsIdle() || FindAnyObject(m_mouseInfo.GetCursorPoint()) != nullptr)
    return false;
  FrameUserMenus* menus = window() ? FrameUserMenus::Of(*window()) : nullptr;
  if (menus == nullptr)
    return false;
  menus->ShowEmptySpacePopup(mapToGlobal(QPoint(p.x, p.y)));
  return true;
}

bool CVantroView::PostQuickSelectMenu(POINT p) {
  auto* frame = qobject_cast<CMainFrame*>(window());
  if (frame == nullptr || FrameUserMenus::Of(*frame) == nullptr)
    return false;
  const QPoint global = mapToGlobal(QPoint(p.x, p.y));
  QTimer::singleShot(0, frame, [frame, global] { frame->OnQuickSelectMenu(global); });
  return true;
}

bool CVantroView::PostEmptySpacePopup(POINT p) {
  const QPoint global = mapToGlobal(QPoint(p.x, p.y));
  if (m_emptySpacePopupHandler) {
    QTimer::singleShot(0, this, [this, global] {
      if (m_emptySpacePopupHandler)
        m_emptySpacePopupHandler(global);
    });
    return true;
  }
  FrameUserMenus* menus = window() ? FrameUserMenus::Of(*window()) : nullptr;
  if (menus == nullptr)
    return false;
  QTimer::singleShot(0, menus, [menus, global] { menus->ShowEmptySpacePopup(global); });
  return true;
}

void CVantroView::OnRButtonDown(unsigned flags, POINT p) {
  if (!m_inputTarget)
    return;
  if (m_inputTarget->OnRButtonDown(flags, p))
    return;
  if (m_inputTarget->OnRightClick(2))
    return;
  if (ShowImageMenuAtCursor(p))
    return;
  if (ShowEmptySpaceMenuAtCursor(p))
    return;
  // With no command running, a right click on an object pops its quick-select menu.
  if (m_processor != nullptr && IsIdle() && FindAnyObject(m_mouseInfo.GetCursorPoint()) != nullptr &&
      PostQuickSelectMenu(p))
    return;
  if (m_inputTarget->WantsButtonDown()) {
    SendPointToCommand(Point3D{});
    return;
  }
  RunButtonMacro(GetConfiguration()->MouseButtonMacroNumber(3), flags);
}

bool CVantroView::OnAltRButtonDown(POINT p) {
  if (m_processor == nullptr || GetSettingValues()->SnapOffsetAltB3 == 0)
    return false;
  const CFPoint world = m_world.DeviceToWorld(p);
  if (dynamic_cast<CSnapBaseCommand*>(m_processor->GetCurrentCommand()) != nullptr) {
    // The snap takes the click as its point; its delivery shows the nodes.
    m_processor->SetPendingOffsetPick(1, world);
    SendPointToCommand(MakePoint3D(world.x, world.y, 0.0));
    return true;
  }
  m_mouseInfo.SetRawPoint(world);
  m_processor->RunCommandId(CommandIds::kDotSF);
  return true;
}

bool CVantroView::TakePendingOffsetPick() {
  if (m_processor == nullptr || m_processor->GetPendingOffsetPick() == 0)
    return false;
  ShowCursorMarks(false);
  // Without a snapped point (the snap found none) the pick itself stands.
  CFPoint at = m_processor->GetPendingOffsetPoint();
  if (m_mouseInfo.IsDragging()) {
    const Point3D locked = m_mouseInfo.TakeLockedPoint();
    at = CFPoint(locked.x, locked.y);
    m_mouseInfo.ClearDragging();
  }
  if (GetSettingValues()->SnapOffsetAutoAlignAngleToObject != 0) {
    CFPoint pick = m_processor->GetPendingOffsetPoint();
    AlignOffsetToNearObject(*m_processor, pick);
  }
  m_processor->SetPendingOffsetPick(0, CFPoint());
  ShowOffsetNodesAt(at);
  ShowCursorMarks(true);
  return true;
}

void CVantroView::OnRButtonUp(unsigned flags, POINT p) {
  const CFPoint world = m_world.DeviceToWorld(p);
  Point3D point = MakePoint3D(world.x, world.y, 0.0);
  if (!m_mouseInfo.IsLockHeldForPress())
    EndMouseDrag(point);
  if (m_inputTarget)
    m_inputTarget->OnRButtonUp(flags, point);
}

void CVantroView::OnRButtonDblClk(unsigned flags, POINT p) {
  RefreshCursor();
  OnRButtonDown(flags, p);
}
