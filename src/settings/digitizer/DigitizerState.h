// What the run keeps while a digitizer is in use: the tablet, its menus, the
// trace alignment, the last tablet point, and the packet route from the
// tablet to the running command (pointing, menu boxes, cursor).
#pragma once

#include "settings/digitizer/DigitizerMenus.h"
#include "settings/digitizer/TabletAlignment.h"

#include <QString>

#include <functional>
#include <memory>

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
  // The point a digitizing step takes: the raw tablet point when one
  // arrived, else the point given (typed).
  CFPoint TakeRawPoint(const CFPoint& given);
};

DigitizerState& GetDigitizerState();
