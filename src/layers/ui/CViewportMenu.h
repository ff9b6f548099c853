// ".VPOP": a small floating window that keeps the popup of viewport actions
// at hand for one viewport; each choice posts its command with the viewport
// as the command processor's current object, and the popup comes back.
#pragma once

#include "commands/CCommand.h"
#include "controls/CDialogEx.h"

#include <QPointer>
#include <QRect>

#include <functional>

class CCommandProcessor;
class CDrawObject;
class QMenu;

class CViewportMenu : public CDialogEx {
public:
  CViewportMenu(CCommandProcessor& processor, CDrawObject* viewport, QWidget* parent = nullptr);
  ~CViewportMenu() override;

  // The one open menu, or null; a closed menu that waits for its deletion is
  // not open.
  static CViewportMenu* Current();

  // The popup's items with their command ids (0 for a separator), in order.
  static QMenu* BuildPopup(QWidget* owner);
  // Shows the popup now (the timer calls it) and handles the choice.
  void ShowPopupNow();
  // What a choice does (0: dismissed without one).
  void OnChoice(quint32 id);
  [[nodiscard]] bool IsCollapsed() const { return m_collapsed; }
  void Collapse();
  void Expand();

  static constexpr int kPopupTimer = 1;

protected:
  void OnTimer(int id) override;
  void closeEvent(QCloseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;

private:
  CCommandProcessor& m_processor;
  CDrawObject* m_viewport;
  bool m_collapsed = false;
  QRect m_expandedGeometry;
};

// Tests answer the popup instead of the user (null restores QMenu::exec).
using ViewportMenuChooser = std::function<quint32(QMenu& popup)>;
void SetViewportMenuChooser(ViewportMenuChooser chooser);

class CLayoutViewportMenuCommand : public CCommand {
  DECLARE_SERIAL(CLayoutViewportMenuCommand)

public:
  [[nodiscard]] bool Start() override;
};
