// The program's objects on the offscreen platform for command tests: a
// document, a drawing view whose mouse and keys reach the command processor,
// the command table, and a command host over them. Tests type codes and keys,
// click world points and send menu ids as the user would, then read the
// document back.
#pragma once

#include "app/CVantroDoc.h"
#include "config/CConfiguration.h"
#include "config/TempSaver.h"
#include "geometry/CFPoint.h"
#include "geometry/CFRect.h"
#include "support/DocumentTestAccess.h"
#include "util/UtilServices.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <set>
#include <type_traits>
#include <utility>
#include <vector>

class CCommandProcessor;
class CVantroView;
class CommandView;
class ViewCommandView;
class ManualTimerClock;
class TestDrawObjectContext;
class TimerClock;
class ScopedDrawObjectContext;
struct CRuntimeClass;

class ProgramHarness {
public:
  // The view, 1000 by 750 pixels, shows the world from (0, 0) to (20, 15):
  // fifty pixels to the unit, so a click lands within 0.01 of its point.
  // Grid display and grid snap are off.
  ProgramHarness();
  ~ProgramHarness();
  ProgramHarness(const ProgramHarness&) = delete;
  ProgramHarness& operator=(const ProgramHarness&) = delete;

  CVantroDoc& Document() { return *m_doc; }
  CVantroView& View() { return *m_view; }
  // The view as the commands reach it through the host.
  CommandView& ViewForCommands();
  CCommandProcessor& Processor() { return *m_processor; }

  // A row of the harness's own copy of the program's command table; it takes
  // the code and the id over from earlier rows.
  void RegisterCommand(const QString& code, quint32 commandId, const CRuntimeClass* runtimeClass);

  // A setting changed until the harness ends.
  template <class T>
  void Set(T Settings::*setting, std::type_identity_t<T> value) {
    T* field = &(GetSettingValues()->*setting);
    m_savers.push_back(std::make_unique<CTemp::Saver<T>>(field));
    *field = value;
  }

  // Shows the world rectangle in the view and paints it.
  void ShowWorld(const CFRect& world);

  // ---- Input, each followed by ProcessEvents.
  // One key press on the view per character: "\r" is Enter, "\x1b" Escape,
  // "\b" Backspace, "\t" Tab.
  void Type(const QString& text);
  // The code, then Enter.
  void TypeCommand(const QString& code) { Type(code + QLatin1Char('\r')); }
  void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  void PressEscape() { PressKey(Qt::Key_Escape); }
  // The mouse to, or a click at, the view's pixel of the world point.
  void MoveTo(const CFPoint& world);
  void Click(const CFPoint& world, Qt::MouseButton button = Qt::LeftButton,
             Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  // A left double click as the platform delivers it: press, release,
  // double-click press, release.
  void DoubleClick(const CFPoint& world);
  // A wheel turn over the view's pixel of the world point (120 a notch away
  // from the user), with the modifiers held; the mouse moves there first.
  void Wheel(const CFPoint& world, int delta, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  // A press at one world point, a move with the button held and a release at the other.
  void Drag(const CFPoint& from, const CFPoint& to);
  // The world point of the pixel that MoveTo and Click use (before grid snap).
  CFPoint PixelPoint(const CFPoint& world) const;
  // A menu, command-bar or accelerator id as the main window hands it on;
  // true when the running command or the table took it.
  bool SendMenuId(quint32 commandId);
  // Moves the clocks of the command windows and of the dialogs made while the
  // harness lives on; due timers fire without waiting.
  void AdvanceTimers(int milliseconds);
  // Lets posted and queued events run: a few passes, never waiting.
  void ProcessEvents(int passes = 5);
  // Lets events run, waiting for more where none is due, until done() holds;
  // false when it still does not after the bound (generous: a failing test
  // ends, a slow machine never fails it).
  [[nodiscard]] bool ProcessEventsUntil(const std::function<bool()>& done, int boundMilliseconds = 60000);
  // Until the running macro has ended; false when it did not within the bound.
  [[nodiscard]] bool RunMacroToEnd(int boundMilliseconds = 60000);

  // ---- Reading back
  // The current layout's objects.
  CDrawObjectArray& Objects() { return DocumentTestAccess::Objects(*m_doc); }
  int ObjectCount() { return m_doc->GetObjectCount(); }
  // The name (else the number) of every layer.
  QStringList LayerNames();
  bool IsModified() const { return m_doc->IsModified(); }
  // Texts commands put on the prompt line, and run-log lines ("!CODE Start",
  // "!CODE End"), in order.
  const QStringList& Prompts() const { return m_prompts; }
  const QStringList& Log() const { return m_log; }
  // The texts of the keys commands handed on to the view, in order.
  [[nodiscard]] const QString& ReplayedKeys() const { return m_replayedKeys; }
  // Commands posted with a delay (id, milliseconds), in order; recorded, not run.
  const std::vector<std::pair<int, int>>& DelayedCommands() const { return m_delayed; }
  // Whether the host tells Shift as held while commands start.
  void SetShiftDown(bool down) { m_shiftDown = down; }
  // How often a command had the frame's update tray icon removed.
  [[nodiscard]] int UpdateTrayRemovals() const { return m_updateTrayRemovals; }
  // The print modes the commands asked of the frame, in order.
  [[nodiscard]] const std::vector<int>& PrintModes() const { return m_printModes; }

private:
  class Host;
  class Clock;
  class DialogClock;
  friend class Clock;
  using DialogClocks = std::set<ManualTimerClock*>;

  void EnsureFocus();

  std::vector<std::unique_ptr<CTemp::SaverBase>> m_savers;
  std::unique_ptr<TestDrawObjectContext> m_context;
  std::unique_ptr<ScopedDrawObjectContext> m_contextScope;
  // Before the processor: its commands' clocks and host calls reach them.
  std::set<Clock*> m_clocks;  // the live clocks of command windows
  // The live clocks of dialogs; shared, as a dialog deleted later may outlive the harness.
  std::shared_ptr<DialogClocks> m_dialogClocks = std::make_shared<DialogClocks>();
  std::function<std::unique_ptr<TimerClock>()> m_previousDialogClockFactory;
  QStringList m_prompts;
  QStringList m_log;
  QString m_replayedKeys;
  std::vector<std::pair<int, int>> m_delayed;
  int m_updateTrayRemovals = 0;
  bool m_shiftDown = false;
  std::vector<int> m_printModes;
  std::unique_ptr<CVantroDoc> m_doc;
  std::unique_ptr<Host> m_host;
  std::unique_ptr<CCommandProcessor> m_processor;
  MacroTextFn m_previousMacroRunner;  // macro texts are typed into this harness's processor
  std::unique_ptr<CVantroView> m_view;
  std::unique_ptr<ViewCommandView> m_commandView;
};
