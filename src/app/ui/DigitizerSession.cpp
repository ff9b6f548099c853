/*
 * Links one process-wide digitizer state to three parties: the tablet that emits packets, the sink
 * that turns them into view and command calls, and the settings code that reads and writes tablet
 * menus. A packet enters through the connected lambda, goes to the state's OnPacket, and the state
 * reaches the program through its sink pointer. The session's constructor sets that pointer and
 * its destructor clears it, while the service functions work on the same state and cope with there
 * being no open tablet.
 */
#include "app/ui/DigitizerSession.h"

#include "app/ui/CVantroView.h"
#include "app/ui/ViewAccessors.h"
#include "commands/CCommandProcessor.h"
#include "config/CConfiguration.h"
#include "config/Settings.h"
#include "config/ui/MessageBoxRoutine.h"
#include "geometry/Point3D.h"
#include "macro/MacroText.h"
#include "platform/MessageBoxService.h"
#include "settings/digitizer/DigitizerState.h"
#include "settings/digitizer/DigitizerTablet.h"
#include "settings/digitizer/ScreenTablet.h"
#include "util/PathHelpers.h"

#include <QGuiApplication>
#include <QInputDevice>

namespace {

// The packets' way into the current view and the running command.
class FrameTabletSink final : public TabletPointSink {
public:
  // With no current view a one-by-one rectangle is returned, so the caller still gets an area with
  // a real width and height.
  CFRect VisibleWorld() override {
    CVantroView* view = GetCurrentView();
    return view ? view->GetVisibleWorldRect() : CFRect(0, 0, 1, 1);
  }
  // Button 0 enters a point at z = 0, button 1 starts a middle-button press in the view, and
  // button 2 acts as a right-button release. Other numbers do nothing.
  void TabletButton(int button, const CFPoint& world) override {
    if (button == 0) {
      GetCommandProcessor().PostPointInput(MakePoint3D(world.x, world.y, 0.0));
    } else if (button == 1) {
      if (CVantroView* view = GetCurrentView())
        view->TabletMiddleButton(world, true);
    } else if (button == 2) {
      GetCommandProcessor().OnRButtonUp(0, MakePoint3D(world.x, world.y, 0.0));
    }
  }
  // Only button 1 needs its release, to end the press that TabletButton began; buttons 0 and 2 are
  // complete on the press.
  void TabletButtonReleased(int button, const CFPoint& world) override {
    if (CVantroView* view = GetCurrentView(); view && button == 1)
      view->TabletMiddleButton(world, false);
  }
  void MoveCursor(const CFPoint& world) override {
    if (CVantroView* view = GetCurrentView())
      view->MoveCursorToWorldPoint(world);
  }
  void RunMacro(const QString& macro) override { TypeMacroText(GetCommandProcessor(), macro); }
  void ShowPromptMessage(const QString& text) override { GetCommandProcessor().ShowPromptMessage(text); }
  QString ButtonMacro(int number) override {
    // The modifiers are read at the moment of the call, so the same button can yield a different
    // macro while Shift, Ctrl or Alt is held.
    const Qt::KeyboardModifiers held = QGuiApplication::keyboardModifiers();
    return GetConfiguration()->GetButtonMacro(held.testFlag(Qt::ShiftModifier), held.testFlag(Qt::ControlModifier),
                                              held.testFlag(Qt::AltModifier), number, false);
  }
  bool ShiftHeld() override { return QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier); }
};

FrameTabletSink g_sink;

}  // namespace

DigitizerSession::DigitizerSession() {
  DigitizerState& state = GetDigitizerState();
  // Without an event device the view still routes a tablet mapped to the screen.
  state.sink = &g_sink;
  // The tablet stays local until it is open and connected. If Open fails it is destroyed on return
  // and state.tablet remains unset, which SetTabletContext checks for.
  auto tablet = std::make_unique<DigitizerTablet>();
  if (!tablet->Open())
    return;
  if (!tablet->ResolutionWarning().isEmpty())
    ShowMessageBox(tablet->ResolutionWarning(), MB_OK | MB_ICONWARNING);
  // The tablet is also the context object, so the connection ends with it. The lambda captures
  // nothing and fetches the state anew for each packet.
  QObject::connect(tablet.get(), &DigitizerTablet::PacketArrived, tablet.get(),
                   [](const TabletPacket& packet) {
                     DigitizerState& s = GetDigitizerState();
                     // Mouse mode read from the configuration after the tablet opened.
                     if (GetSettingValues()->DigitizerMode == 0) {
                       // The packet is dropped in this mode even when the state does not own the
                       // tablet yet.
                       if (s.tablet)
                         s.tablet->Disable();
                       return;
                     }
                     s.OnPacket(packet);
                   });
  // Moving the pointer leaves the tablet object at its address, so the connection made above still
  // holds.
  state.tablet = std::move(tablet);
}

DigitizerSession::~DigitizerSession() {
  DigitizerState& state = GetDigitizerState();
  state.sink = nullptr;
  state.tablet.reset();
}

namespace DigitizerServices {

bool TabletPresent() {
  return GetDigitizerState().HasTablet() || HasScreenTabletDevice(QInputDevice::devices());
}

void SetTabletContext(bool on) {
  DigitizerState& state = GetDigitizerState();
  if (!state.tablet)
    return;
  if (on)
    state.tablet->Enable();
  else
    state.tablet->Disable();
}

void WriteMenus(QString& out) {
  GetDigitizerState().menus.WriteSettings(out);
}

void SetMenuArea(int number, const int (&values)[3], const double (&corners)[4]) {
  GetDigitizerState().menus.SetAreaFromSetting(number, values, corners);
}

void LoadMenuFile(const QString& name) {
  if (!name.isEmpty())
    GetDigitizerState().menus.LoadMenuFile(NativePathFromStored(name));
}

}  // namespace DigitizerServices
