// What the run keeps while a digitizer is in use: the tablet, its menus, the
// trace alignment, the last tablet point, and the packet route from the
// tablet to the running command (pointing, menu boxes, cursor).
#pragma once

#include "settings/digitizer/DigitizerMenus.h"
#include "settings/digitizer/TabletAlignment.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class DigitizerTablet;
struct TabletPacket;

// What a tablet packet does in the program; the view answers it.
class TabletPointSink {
public:
  virtual ~TabletPointSink() = default;
  virtual CFRect VisibleWorld() = 0;
  // Button 0 gives the running command a point; 1 and 2 act as the middle
  // and right mouse buttons there.
  virtual void TabletButton(int button, const CFPoint& world) = 0;
  // Button 1 let go: the middle button's release, which ends what its press began.
  virtual void TabletButtonReleased(int /*button*/, const CFPoint& /*world*/) {}
  virtual void MoveCursor(const CFPoint& world) = 0;
  virtual void RunMacro(const QString& macro) = 0;
  virtual void ShowPromptMessage(const QString& text) = 0;
  // The macro of tablet buttons 3 to 15 (button number + 1 in the button settings).
  virtual QString ButtonMacro(int /*number*/) { return {}; }
  virtual bool ShiftHeld() { return false; }
};

struct DigitizerState {
  DigitizerMenus menus;
  TabletAlignment alignment;
  // The last tablet point in inches, and whether one arrived since the
  // command that asks began waiting.
  CFPoint tabletPoint;
  bool tabletPointFresh = false;
  QString menuFolder;
  std::unique_ptr<DigitizerTablet> tablet;
  TabletPointSink* sink = nullptr;

  [[nodiscard]] bool HasTablet() const;
  [[nodiscard]] TabletMapping Mapping(const CFRect& visibleWorld) const;
  // One packet from the tablet: menus outside the active area, else the
  // pointing above; a packet outside the area moves nothing.
  void OnPacket(const TabletPacket& packet);
  // A tablet button (-1: a movement) at a world point, as the pointing
  // inside the active area takes it.
  void RoutePointing(const CFPoint& world, int button, bool pressed);
  // Whether the view takes the events of a tablet mapped to the screen:
  // only while no event device carries the tablet and the tablet is not in
  // mouse mode.
  [[nodiscard]] bool TakesScreenTablet() const;
  // A point of such a tablet, in its inches (see ScreenTablet), with the
  // world point under the pen: the same route as a packet's, where screen
  // mode without an active area points under the pen (the system already
  // maps the tablet to the screen). Not taken (false) in mouse mode; a
  // movement that points leaves its world point in moveTo for the view.
  bool OnScreenTablet(const CFPoint& inches, const CFPoint& underPen, int button, bool pressed,
                      std::optional<CFPoint>& moveTo);
  // The point a digitizing step takes: the raw tablet point when one
  // arrived, else the point given (typed).
  CFPoint TakeRawPoint(const CFPoint& given);

  // The whole tablet in inches when a tablet mapped to the screen is used
  // (empty until its first point).
  CFRect screenTabletRect;

private:
  // One tablet point: menus outside the active area, else the pointing; a
  // movement that points gives its world point back.
  std::optional<CFPoint> Route(const CFPoint& inches, int button, bool pressed, const CFPoint* underPen);
};

DigitizerState& GetDigitizerState();
