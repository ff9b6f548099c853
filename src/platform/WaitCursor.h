// The wait cursor shown for the life of a scope, for work the user waits on.
#pragma once

// Shows the wait cursor from construction to destruction; nests. Without a GUI
// application (a core application or none, as in tests) it does nothing.
class WaitCursor {
public:
  WaitCursor();
  ~WaitCursor();
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

private:
  bool m_shown;
};
