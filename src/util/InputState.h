// Keyboard and mouse state from Qt, and the input that long operations poll:
// key presses and mouse-wheel turns recorded by an application event filter
// while the work runs (Qt cannot look into its queue of pending input).
#pragma once

#include "util/VirtualKeys.h"

#include <QList>
#include <QString>

// Flags of a mouse message.
inline constexpr unsigned MK_LBUTTON = 0x1;
inline constexpr unsigned MK_RBUTTON = 0x2;
inline constexpr unsigned MK_SHIFT = 0x4;
inline constexpr unsigned MK_CONTROL = 0x8;

// Installs the filter that follows keys and records input for long work; it
// runs from the first call on. The application calls it at start-up, so that
// key states are known from the first key; the recording scope installs it too.
void InstallInputStateFilter();

// Keyboard and mouse. The left and right button codes mean the primary and
// secondary buttons, as Qt reports them when the user swaps the buttons.
// IsKeyDown asks the window system where it can (modifier keys) and the
// events seen so far otherwise; the "state" functions follow the events
// delivered so far, like the thread's key state.
bool IsKeyDown(int virtualKey);
bool IsShiftDown();
bool IsCtrlDown();
bool IsAltDown();
bool IsKeyStateDown(int virtualKey);
bool IsMouseButtonDown();
bool IsLeftButtonDown();
// The flags of a mouse message for this moment (MK_LBUTTON for the left or
// the middle button); returns whether Shift is down.
bool GetMouseKeyFlags(unsigned& flags);
// End, Home and the arrows while neither Shift, Ctrl nor Alt is down.
bool IsNavigationKey(int virtualKey);
// F1 to F12.
bool IsFunctionKey(int virtualKey);
// Posts a press and a release of the key to the object that has the focus.
void PressKey(int virtualKey);

// While one lives, key presses and wheel turns of the user are held back
// instead of reaching the windows, the way they would wait in a queue while the
// program is busy. Key presses taken by the long work are gone; the rest are
// delivered when the outermost scope ends. A modal window opened meanwhile gets
// its input as usual; once the modal window of the start has closed, keys
// typed into any window are held.
class InputRecordingScope {
public:
  InputRecordingScope();
  ~InputRecordingScope();
  InputRecordingScope(const InputRecordingScope&) = delete;
  InputRecordingScope& operator=(const InputRecordingScope&) = delete;
};

struct RecordedKeyPress {
  int virtualKey = 0;
  bool ctrl = false;
};
// Takes the oldest key press held back by the recording; false when there is none.
bool TakeRecordedKeyPress(RecordedKeyPress& press);

// Takes the oldest held Escape (or Ctrl+C) and leaves every other key
// waiting; false when none was typed.
bool TakeRecordedEscape();
// The text of the key presses held back so far, in their order (a work's
// progress line shows what was typed ahead).
QString RecordedKeyText();
// A held key press as the view's typing takes it again.
struct HeldKeyPress {
  int key = 0;  // Qt's key code
  int modifiers = 0;
  QString text;
};
// Takes every key press held back so far, for the caller to hand on where
// the keys belong once its work is done (the window they were typed into
// may be closing); wheel turns stay.
QList<HeldKeyPress> TakeRecordedKeyPresses();

// The polls of long loops; a flag only ever goes from 0 to 1.
// While the flag is 0, takes the next recorded key press, whatever key it is;
// Escape or Ctrl+C set the flag.
void CheckEscape(int& flag);
// While the flag is 0, sets it when a wheel turn waits (it stays waiting).
void CheckMouseWheel(int& flag);

// Lets waiting events be handled (at most 100 rounds), sleeps, and again.
void PumpSleepPump(int milliseconds);
// Hands the text to the main frame's macro run once the current work returns
// to the event loop; an empty text runs nothing.
void PostMacroText(const QString& text);
