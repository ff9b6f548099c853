// The main frame's COGO pane: a dock along the bottom that the COGO window
// lies in while it is docked.
#pragma once

#include "survey/ui/CogoPaneHost.h"

class CMainFrame;
class QDockWidget;

class FrameCogoPane : public CogoPaneHost {
public:
  // Installs itself as the pane host; the frame outlives it.
  explicit FrameCogoPane(CMainFrame& frame);
  ~FrameCogoPane() override;
  FrameCogoPane(const FrameCogoPane&) = delete;
  FrameCogoPane& operator=(const FrameCogoPane&) = delete;

  void ShowCogoPane(bool shown) override;
  [[nodiscard]] bool IsCogoPaneVisible() const override;
  void SetCogoPaneWidget(QWidget* window) override;
  [[nodiscard]] QWidget* CogoWindowParent() override;

private:
  CMainFrame& m_frame;
  QDockWidget* m_dock = nullptr;  // owned by the frame
};
