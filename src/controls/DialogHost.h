// What the dialog base asks of the program around it (the drawing view's
// place, context help, the pointer and keyboard): one replaceable seam with
// headless answers until the main frame installs its own.
#pragma once

#include <QPoint>
#include <QRect>

#include <Qt>

class DialogHost {
public:
  virtual ~DialogHost() = default;
  // The current drawing view's window rectangle on screen; empty when none.
  virtual QRect DrawingViewScreenRect() { return {}; }
  // Context help for a help topic number (the main frame opens the topic).
  virtual void ShowContextHelp(int /*helpId*/) {}
  virtual QPoint CursorPos();
  virtual Qt::KeyboardModifiers KeyboardModifiers();
  virtual Qt::MouseButtons MouseButtons();
};

// The host in use: the one installed last, else the headless one.
DialogHost& GetDialogHost();
// Installs a host (nullptr goes back to the headless one) and returns the
// previous one. The caller keeps ownership.
DialogHost* SetDialogHost(DialogHost* host);
