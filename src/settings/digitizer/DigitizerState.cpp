/*
 * Carries tablet points to the running program through the sink. Device packets enter by OnPacket,
 * points of a screen-mapped tablet by OnScreenTablet; both meet in Route, which notes the raw
 * point, then either looks up a menu box or turns the point into a world point. Route uses the
 * sink unchecked, so both entries test it first.
 */
#include "settings/digitizer/DigitizerState.h"

#include "config/Settings.h"
#include "settings/digitizer/DigitizerTablet.h"

namespace {

constexpr int kLastMacroButton = 15;
constexpr int kFirstMacroButton = 3;

}  // namespace

DigitizerState& GetDigitizerState() {
  static DigitizerState state;
  return state;
}

bool DigitizerState::HasTablet() const {
  return tablet && tablet->IsOpen();
}

TabletMapping DigitizerState::Mapping(const CFRect& visibleWorld) const {
  const Settings& s = *GetSettingValues();
  TabletMapping m;
  m.traceMode = s.TraceMode != 0;
  m.traceScale = s.TraceScale;
  m.alignment = alignment;
  m.activeArea = s.ActiveArea;
  // The screen rectangle counts only while no device is open. A tablet object that was never
  // opened answers from its default extents, 10000 counts at 1000 per inch, the same 10 by 10
  // inches as the fallback.
  if (!HasTablet() && !screenTabletRect.IsEmpty())
    m.tabletRect = screenTabletRect;
  else
    m.tabletRect = tablet ? tablet->GetTabletRect() : CFRect(0.0, 0.0, 10.0, 10.0);
  m.viewRect = visibleWorld;
  return m;
}

void DigitizerState::OnPacket(const TabletPacket& packet) {
  if (!tablet || !sink)
    return;
  if (const std::optional<CFPoint> move =
          Route(tablet->TabletPointInches(packet), packet.button, packet.pressed, nullptr))
    sink->MoveCursor(*move);
}

std::optional<CFPoint> DigitizerState::Route(const CFPoint& inches, int button, bool pressed,
                                             const CFPoint* underPen) {
  tabletPoint = inches;
  tabletPointFresh = true;
  const Settings& s = *GetSettingValues();
  if (RouteTabletPoint(s.ActiveArea, inches) == TabletRoute::kMenus) {
    DigMenuCell cell;
    if (!menus.FindMenuCell(inches, cell) || !cell.enabled)
      return std::nullopt;
    if (button >= 0 && pressed) {
      if (!cell.macro.isEmpty())
        sink->RunMacro(cell.macro);
    } else if (button < 0 && sink->ShiftHeld()) {
      // Indexes count from 0 but the message counts from 1: area 0, row 2, column 4 reads Menu=1,
      // Row=3, Col=5.
      sink->ShowPromptMessage(
          QString::asprintf("Menu=%d, Row=%d, Col=%d, Macro=", cell.area + 1, cell.row + 1, cell.column + 1) +
          cell.macro);
    }
    return std::nullopt;
  }
  // With trace mode or an active area the inches are mapped even when a point under the pen is
  // given.
  const CFPoint world = underPen && s.TraceMode == 0 && s.ActiveArea.IsEmpty()
                            ? *underPen
                            : TabletToWorld(inches, Mapping(sink->VisibleWorld()));
  if (button < 0)
    return world;
  RoutePointing(world, button, pressed);
  return std::nullopt;
}

void DigitizerState::RoutePointing(const CFPoint& world, int button, bool pressed) {
  if (!sink)
    return;
  if (button < 0) {
    sink->MoveCursor(world);
  } else if (!pressed) {
    if (button == 1)
      sink->TabletButtonReleased(button, world);
  } else if (button <= 2) {
    sink->TabletButton(button, world);
  } else if (button >= kFirstMacroButton && button <= kLastMacroButton) {
    // Tablet button 3 asks for macro 4, button 15 for macro 16.
    const QString macro = sink->ButtonMacro(button + 1);
    if (!macro.isEmpty())
      sink->RunMacro(macro);
  }
}

bool DigitizerState::TakesScreenTablet() const {
  return sink != nullptr && !HasTablet() && GetSettingValues()->DigitizerMode != 0;
}

bool DigitizerState::OnScreenTablet(const CFPoint& inches, const CFPoint& underPen, int button, bool pressed,
                                    std::optional<CFPoint>& moveTo) {
  moveTo.reset();
  if (!TakesScreenTablet())
    return false;
  moveTo = Route(inches, button, pressed, &underPen);
  return true;
}

CFPoint DigitizerState::TakeRawPoint(const CFPoint& given) {
  if (!tabletPointFresh)
    return given;
  // One tablet point serves one step: a second call before the next point returns what it was
  // given.
  tabletPointFresh = false;
  return tabletPoint;
}
