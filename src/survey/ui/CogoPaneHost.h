// Where the COGO window docks: the main frame's pane along its bottom edge.
// The frame installs itself; without a host the window always floats.
#pragma once

class QWidget;

class CogoPaneHost {
public:
  virtual ~CogoPaneHost() = default;
  virtual void ShowCogoPane(bool shown) = 0;
  [[nodiscard]] virtual bool IsCogoPaneVisible() const = 0;
  // The pane holds the window (docked), or gives it back (null).
  virtual void SetCogoPaneWidget(QWidget* window) = 0;
  // The window floats over this one.
  [[nodiscard]] virtual QWidget* CogoWindowParent() = 0;
};

// Not owned; null removes the host.
void SetCogoPaneHost(CogoPaneHost* host);
[[nodiscard]] CogoPaneHost* GetCogoPaneHost();
