// Waiting until the display server has handled what this program sent it.
#pragma once

#include <QtGui/qwindowdefs.h>

// Sends every pending window request and, on X11, waits for a reply that
// comes only after the server handled them; elsewhere it only sends them.
void SyncWithDisplay();
// Gives the keyboard to a top-level window at once where no window manager
// runs on X11. Qt's own request carries the time of the program's last event,
// which the server ignores when another client changed the focus since.
// Elsewhere the window manager decides, and this does nothing.
void FocusWithoutWindowManager(WId window);
