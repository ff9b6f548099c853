// The notification-area icon, or the pop-up notice where there is none.
#include "app/ui/CSimpleTray.h"

#include "controls/CStatusBarMsgWnd.h"

#include <QSystemTrayIcon>

namespace {

// The static is built on the first call and returned by reference, so SetTrayQuery swaps the
// stored function in place. While it is empty, HasTray asks Qt.
CSimpleTray::TrayQuery& InstalledTrayQuery() {
  static CSimpleTray::TrayQuery query;
  return query;
}

bool HasTray() {
  return InstalledTrayQuery() ? InstalledTrayQuery()() : QSystemTrayIcon::isSystemTrayAvailable();
}

}  // namespace

CSimpleTray::TrayQuery CSimpleTray::SetTrayQuery(TrayQuery query) {
  return std::exchange(InstalledTrayQuery(), std::move(query));
}

CSimpleTray::CSimpleTray(QWidget* owner) : m_owner(owner) {}

CSimpleTray::~CSimpleTray() {
  Remove();
}

void CSimpleTray::Add() {
  // An Add refused here is not remembered: a later SetIcon only stores the icon, and Add has to be
  // called again to show it.
  if (m_icon.isNull() || m_added || !HasTray())
    return;
  m_tray = std::make_unique<QSystemTrayIcon>(m_icon);
  m_tray->setToolTip(m_tip);
  // m_activated is read at the click, so a handler set after Add still works. The connection ends
  // with the tray object, which Remove destroys.
  QObject::connect(m_tray.get(), &QSystemTrayIcon::activated, m_tray.get(), [this](QSystemTrayIcon::ActivationReason) {
    if (m_activated)
      m_activated();
  });
  m_tray->show();
  m_added = true;
}

void CSimpleTray::Remove() {
  if (!m_added)
    return;
  m_tray->hide();
  m_tray.reset();
  m_added = false;
}

void CSimpleTray::SetIcon(const QIcon& icon) {
  if (icon.isNull())
    return;
  m_icon = icon;
  if (m_added)
    m_tray->setIcon(icon);
}

void CSimpleTray::SetTip(const QString& tip) {
  m_tip = tip.left(kTipLength);
  if (m_added)
    m_tray->setToolTip(m_tip);
}

void CSimpleTray::ShowNotice(const QString& title, const QString& text) {
  if (m_added) {
    m_tray->showMessage(title, text, m_icon);
    return;
  }
  CStatusBarMsgWnd::Params params;
  // An empty title adds no line break, so the notice does not start with a blank line.
  params.text = title.isEmpty() ? text : title + QLatin1Char('\n') + text;
  auto* notice = new CStatusBarMsgWnd(m_owner, params);  // deletes itself after sliding back
  notice->PopUp();
}
